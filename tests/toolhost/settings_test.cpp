/*
 * Tests how settings are read from a key store, filled with defaults, copied and written back,
 * along with the window table, path helpers and private file store they rest on. Most tests build
 * a store from configuration text, load settings from it, and save into a second, empty store, so
 * that what is found there can only come from the save. The running marker ties the two steps
 * together: a load sets it to 1 and a save sets it to 0. A load that finds it already at 1 may
 * conclude that the last run ended badly.
 */
#include "toolhost/settings.h"
#include "toolhost/settingsfixture.h"
#include "toolhost/settingshost.h"
#include "toolhost/settingsstore.h"
#include "toolhost/userfolders.h"

#include "projects/projectmanager.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sstream.h>

#include <sys/stat.h>

#include <memory>
#include <set>
#include <string>

namespace
{
// Adds the full name of every entry under a group, then calls itself for each child group. The
// leading slash is dropped, so Bold in /Highlighting/Cue becomes Highlighting/Cue/Bold, and
// entries at the root have no prefix.
void SettingsTestCollectKeys(wxConfigBase& store, const wxString& group, std::set<std::string>& keys)
{
    store.SetPath(group);
    wxString name;
    long cookie = 0;
    for (bool more = store.GetFirstEntry(name, cookie); more; more = store.GetNextEntry(name, cookie))
        keys.insert(std::string((group == wxT("/") ? wxString() : group.Mid(1) + wxT("/")).utf8_str()) +
                    std::string(name.utf8_str()));
    // The child names are gathered before any recursion, because the calls below change the
    // store's current path and the enumeration works on that path.
    wxArrayString groups;
    for (bool more = store.GetFirstGroup(name, cookie); more; more = store.GetNextGroup(name, cookie))
        groups.push_back(name);
    for (const wxString& child : groups)
        SettingsTestCollectKeys(store, (group == wxT("/") ? wxString() : group) + wxT("/") + child, keys);
    // Leaves the store at its root, so that later relative reads such as General/AutoSave resolve
    // as the tests expect.
    store.SetPath(wxT("/"));
}

// Returns a sorted set, so two stores can be compared without regard to the order of their
// entries.
std::set<std::string> SettingsTestKeys(wxConfigBase& store)
{
    std::set<std::string> keys;
    SettingsTestCollectKeys(store, wxT("/"), keys);
    return keys;
}
} // namespace

TEST_F(SettingsFixture, FirstLoadOfAnEmptyStoreWritesExactlyTheToolDefaults)
{
    auto store = Store();
    auto settings = LoadedSettings(*store);

    // The whole set is compared, so a default that is no longer written fails the test just as a
    // new, unlisted key does.
    const std::set<std::string> expected = {
        "Aesthetics/JournalFont", "Aesthetics/NotebookFont", "Aesthetics/ScrapsFont", "General/UseToolTips",
        "General/ShowDesktopTooltips", "General/ShowDesktopCloseButton", "General/ViewMultipleProjects",
        "General/ExtraButtonSpace", "General/PromptForTitle", "General/GroupAutoPaste", "General/UseAutoPaste",
        "General/ShowArchiveCautionMessage", "General/ShowDefaultFileSetMessage", "General/UseImagePreviews",
        "General/PlotweaveOnly", "General/SavePinboardOnExit", "General/AlwaysAddFileToFavourites",
        "General/IncludeHiddenPlotweaveInStatistics", "Import/ImportFromPVK", "Import/ImportToExistingProject",
        "General/WordsPerPage", "Pinboard/ScalePictureMode", "Pinboard/ScalePictureMax", "Names/UserNames",
        "General/ShowTipOnStartUp", "General/ShowCookieOnStartUp", "General/ShowTechTipOnStartUp",
        "General/ShowWritingTipOnStartUp", "General/ExtraSceneTimingPrecision", "General/SetupWizardRunLastVersion",
        "Search/SearchUnderSelection", "Search/SearchIgnoreCase", "Search/SearchTitlesOnly",
        "Spelling/DictionarySearchPath", "Spelling/Language", "General/ShowTaskBarIcon",
        "General/DoubleCopyInterval", "General/AutoSave", "General/AutoSaveInterval", "General/ShowStatusBar",
        "General/TimerMinutes", "General/ShowPrintSelectionsDialog",
        "General/ShowBookAndScrapbookPrintSelectionsDialog", "Windows/SlideshowX", "Windows/SlideshowY",
        "Windows/SlideshowWidth", "Windows/SlideshowHeight", "Windows/ImageBrowserX", "Windows/ImageBrowserY",
        "Windows/ImageBrowserWidth", "Windows/ImageBrowserHeight", "Windows/ImageBrowserSashSize",
        "Windows/HelpDialogWidth", "Windows/HelpDialogHeight", "Windows/HelpDialogX", "Windows/HelpDialogY",
        "ProjectFileHistory/noProjects", "Browser/UseInternalBrowser", "URLDocument/ShowPagesImmediately",
        "Misc/RunningProgram"};
    EXPECT_EQ(SettingsTestKeys(*store), expected);
    // Each numeric read passes a fallback that differs from the expected value. A missing key
    // therefore fails here and cannot pass by accident.
    EXPECT_EQ(store->Read(wxT("Misc/RunningProgram"), 0L), 1);
    EXPECT_EQ(store->Read(wxT("General/DoubleCopyInterval"), 0L), 300);
    EXPECT_EQ(store->Read(wxT("General/UseAutoPaste"), 1L), 0);
    EXPECT_EQ(store->Read(wxT("General/SavePinboardOnExit"), 0L), 1);
    EXPECT_EQ(store->Read(wxT("Windows/ImageBrowserX"), 0L), -1);
    EXPECT_EQ(store->Read(wxT("Spelling/Language"), wxString()), wxT("English (United Kingdom)"));
    // The marker read above was written by this very load. The store held none before, so it must
    // not count as a bad exit.
    EXPECT_FALSE(m_host.HasAbnormalLastExit());
    EXPECT_TRUE(wxDirExists(settings->m_documentDir));
    EXPECT_EQ(settings->m_documentDir, m_dir.File("Documents/Quillmere Documents"));
    EXPECT_EQ(settings->m_dictionarySearchPath, settings->GetDictionariesDir());
    EXPECT_EQ(settings->m_editorBackgroundBitmapFile, settings->GetBackgroundsDir() + wxT("/DefaultPlotweave.jpg"));
    EXPECT_EQ(m_host.GetDictionaryLanguage(), wxT("English (United Kingdom)"));
}

TEST_F(SettingsFixture, DefaultsNeverReplaceStoredValuesAndKeysMatchWithoutCase)
{
    // The first key is stored with a small u in Startup, while the code asks for StartUp. The
    // lookup must find the 0 despite this and not write the default beside it.
    auto store = Store("[General]\nShowTipOnStartup=0\nWordsPerPage=250\n[Windows]\n[Names]\nUserNames=Ann\n");
    LoadedSettings(*store);
    EXPECT_EQ(store->Read(wxT("General/ShowTipOnStartUp"), 1L), 0);
    EXPECT_EQ(store->Read(wxT("General/WordsPerPage"), 0L), 250);
    EXPECT_EQ(store->Read(wxT("Names/UserNames"), wxString()), wxT("Ann"));
    const std::set<std::string> keys = SettingsTestKeys(*store);
    EXPECT_EQ(keys.count("General/ShowTipOnStartUp"), 0u); // the stored spelling stays the one entry
}

TEST_F(SettingsFixture, StoredTextsLoadIntoMembersAndSaveBack)
{
    // The text mixes good values with ones that need correcting. A display policy of 5 falls back
    // to 0, while an order policy of 1 is kept. Empty paths give way to defaults, and the 5 for
    // the journal flag counts as on.
    auto store = Store("[Style]\n"
                       "CardDisplayPolicy=5\n"
                       "CardOrderPolicy=1\n"
                       "BackgroundColour=a1b2c3\n"
                       "EditWindowFont=9,74,90,90,0,Old Face\n"
                       "SummaryWindowFont=14,74,93,92,1,DejaVu Sans\n"
                       "CardDisplayMatchingNames=Ann,Bob\n"
                       "EditorBackgroundBitmap=\n"
                       "EditorMargin=7\n"
                       "[Misc]\n"
                       "LoadLastJournal=5\n"
                       "ReportStyle=Plain\n"
                       "PreviousLanguage=57\n"
                       "FrameStatus=3\n"
                       "ImageTypePreference=JPG\n"
                       "[Spelling]\n"
                       "DictionarySearchPath=\n"
                       "DictionaryLanguage=English (U.S.)\n"
                       "[Pinboard]\n"
                       "ShapeWidth=321\n"
                       "ShapeBackgroundColour=00ff00\n"
                       "[Theme]\n"
                       "UsePanelColour=1\n"
                       "[Highlighting/Cue]\n"
                       "Bold=1\n"
                       "[AdvancedSettings]\n"
                       "Card update interval=250\n"
                       "Never declared=3\n");
    auto settings = LoadedSettings(*store);

    const qmPlotweaveVisualProperties& look = settings->m_visualProperties;
    EXPECT_EQ(look.m_cardDisplayPolicy, 0);
    EXPECT_EQ(look.m_cardOrderPolicy, 1);
    EXPECT_EQ(look.m_backgroundColour, wxColour(0xa1, 0xb2, 0xc3));
    // The font text 14,74,93,92,1,DejaVu Sans is taken apart by commas: the first number is the
    // point size, the fifth is the underline, and the face name, which may hold spaces, comes
    // last.
    EXPECT_EQ(look.m_summaryWindowFont.GetPointSize(), 14);
    EXPECT_EQ(look.m_summaryWindowFont.GetFaceName(), wxT("DejaVu Sans"));
    EXPECT_EQ(look.m_summaryWindowFont.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(look.m_summaryWindowFont.GetUnderlined());
    EXPECT_EQ(look.GetMatchingNamesText(), wxT("Ann,Bob"));
    EXPECT_EQ(settings->m_editorMargin, 7);
    EXPECT_EQ(settings->m_editorBackgroundBitmapFile, settings->GetBackgroundsDir() + wxT("/DefaultPlotweave.jpg"));
    EXPECT_TRUE(settings->m_loadLastJournal);
    EXPECT_EQ(settings->m_reportStyle, wxT("Plain"));
    EXPECT_EQ(settings->m_previousLanguage, 57);
    EXPECT_EQ(settings->m_frameStatus, 3);
    EXPECT_EQ(m_host.GetPastedPictureType(), wxBITMAP_TYPE_JPEG);
    EXPECT_EQ(settings->m_dictionarySearchPath, settings->GetDictionariesDir());
    EXPECT_EQ(m_host.GetDictionaryLanguage(), wxT("English (U.S.)"));
    // Only the width was stored, so the height keeps its default of 200.
    EXPECT_EQ(settings->m_pinboardVisualProperties.m_shapeSize, wxSize(321, 200));
    EXPECT_EQ(settings->m_pinboardVisualProperties.m_shapeBackgroundColour, wxColour(0, 255, 0));
    EXPECT_TRUE(settings->m_usePanelColour);
    qmParagraphStyle* cue = settings->FindParagraphStyle(wxT("Cue"));
    ASSERT_NE(cue, nullptr);
    // The store sets only the bold flag of this style. The capitals and the indent of 80 come from
    // the built-in style, so loading changes single fields and does not rebuild the style.
    EXPECT_TRUE(cue->m_bold);
    EXPECT_TRUE(cue->m_caps);
    EXPECT_EQ(cue->m_leftIndent, 80);
    EXPECT_EQ(settings->GetAdvancedLong(wxT("Card update interval")), 250);
    // An advanced setting that was not declared beforehand is ignored, not added to the list.
    EXPECT_EQ(settings->m_advancedSettings.GetSettings().FindProperty(wxT("Never declared")), nullptr);

    auto saved = Store();
    settings->Save(*saved);
    // Colours are written in capitals, though they may be read in either case: a1b2c3 comes back
    // as A1B2C3.
    EXPECT_EQ(saved->Read(wxT("Style/BackgroundColour"), wxString()), wxT("A1B2C3"));
    EXPECT_EQ(saved->Read(wxT("Style/SummaryWindowFont"), wxString()), wxT("14,74,93,92,1,DejaVu Sans"));
    // Some keys are not written by a save. The edit window font was present in the loaded text and
    // still does not appear here.
    EXPECT_FALSE(saved->Exists(wxT("Style/EditWindowFont")));
    EXPECT_FALSE(saved->Exists(wxT("Spelling/Language")));
    EXPECT_FALSE(saved->Exists(wxT("Files/LastIconImportFolder")));
    EXPECT_EQ(saved->Read(wxT("Spelling/DictionaryLanguage"), wxString()), wxT("English (U.S.)"));
    // The flag was loaded from a 5 and is written as a plain 1, so the odd value does not survive
    // a round trip.
    EXPECT_EQ(saved->Read(wxT("Misc/LoadLastJournal"), wxString()), wxT("1"));
    EXPECT_EQ(saved->Read(wxT("Style/CardDisplayMatchingNames"), wxString()), wxT("Ann,Bob"));
    EXPECT_EQ(saved->Read(wxT("AdvancedSettings/Card update interval"), 0L), 250);
    // A save resets the marker, so the next load does not take this run for a crash. The fallback
    // of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(saved->Read(wxT("Misc/RunningProgram"), -1L), 0);
    EXPECT_EQ(saved->Read(wxT("Misc/Language"), 0L), m_host.GetLanguageId());

    int highlightingKeys = 0;
    // Searching backwards from position 0 can only match at the start of the key, which makes this
    // a prefix test.
    for (const std::string& key : SettingsTestKeys(*saved))
        highlightingKeys += key.rfind("Highlighting/", 0) == 0 ? 1 : 0;
    EXPECT_EQ(highlightingKeys, 54);

    // What the save wrote loads into the same values.
    auto again = LoadedSettings(*saved);
    EXPECT_EQ(again->m_visualProperties.m_summaryWindowFont, look.m_summaryWindowFont);
    EXPECT_EQ(again->m_visualProperties.m_backgroundColour, look.m_backgroundColour);
    EXPECT_EQ(again->m_pinboardVisualProperties.m_shapeSize, wxSize(321, 200));
}

TEST_F(SettingsFixture, CrashMarkerRaisesTheNoticeOnlyWithALoadLastFlagOn)
{
    // The notice needs both the marker at 1 and at least one load-last flag on. The first row has
    // the marker with all five flags off and gives no notice, and the second differs only in the
    // journal flag and gives one. The last two rows store no flags, so the journal flag takes its
    // default, on.
    const struct
    {
        const char* text;
        bool notice;
        long savedLoadLastJournal;
    } cases[] = {
        {"[Misc]\nRunningProgram=1\nLoadLastDocument=0\nLoadLastScrapbook=0\nLoadLastJournal=0\n"
         "LoadLastNotebook=0\nLoadLastPinboard=0\n",
         false, 0},
        {"[Misc]\nRunningProgram=1\nLoadLastDocument=0\nLoadLastScrapbook=0\nLoadLastJournal=1\n"
         "LoadLastNotebook=0\nLoadLastPinboard=0\n",
         true, 1},
        {"[Misc]\nRunningProgram=0\n", false, 1},
        {"", false, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The host is shared by all rows, so a notice raised by one would otherwise still be set
        // for the next.
        m_host.SetAbnormalLastExit(false);
        auto store = Store(c.text);
        auto settings = LoadedSettings(*store);
        EXPECT_EQ(m_host.HasAbnormalLastExit(), c.notice);
        // The start opens nothing of the last run, but the flags stay the writer's choices, as the
        // preferences show them and the save writes them.
        EXPECT_EQ(settings->IsLoadLastSuspended(), c.notice);
        EXPECT_EQ(settings->m_loadLastJournal, c.savedLoadLastJournal != 0);
        // Whatever the store held, loading leaves the marker at 1 for the time the program runs.
        EXPECT_EQ(store->Read(wxT("Misc/RunningProgram"), 0L), 1);
        auto saved = Store();
        settings->Save(*saved);
        EXPECT_EQ(saved->Read(wxT("Misc/LoadLastJournal"), -1L), c.savedLoadLastJournal);
    }
}

// Paper width goes with height, and the top margin goes with the left one. Half a pair must leave
// the printing data untouched.
TEST_F(SettingsFixture, PrintingKeysApplyOnlyInPairs)
{
    wxHtmlEasyPrinting printing(wxT("test"), nullptr);
    m_host.m_printing = &printing;
    const wxSize paperBefore = printing.GetPageSetupData()->GetPaperSize();
    const wxPoint topLeftBefore = printing.GetPageSetupData()->GetMarginTopLeft();
    // Each of the three keys lacks its partner, so none of them may have an effect.
    auto lone = Store("[Printing]\nPaperWidth=100\nMarginTop=9\nMarginRight=8\n");
    LoadedSettings(*lone);
    EXPECT_EQ(printing.GetPageSetupData()->GetPaperSize(), paperBefore);
    EXPECT_EQ(printing.GetPageSetupData()->GetMarginTopLeft(), topLeftBefore);

    auto pairs = Store("[Printing]\nPaperWidth=100\nPaperHeight=150\nMarginTop=9\nMarginLeft=7\n");
    auto settings = LoadedSettings(*pairs);
    EXPECT_EQ(printing.GetPageSetupData()->GetPaperSize(), wxSize(100, 150));
    // A point is given as left and then top, so the stored top of 9 and left of 7 appear as (7,
    // 9).
    EXPECT_EQ(printing.GetPageSetupData()->GetMarginTopLeft(), wxPoint(7, 9));
    auto saved = Store();
    settings->Save(*saved);
    EXPECT_EQ(saved->Read(wxT("Printing/MarginLeft"), 0L), 7);
    // The host holds a plain pointer to a local object, so it is cleared before that object goes
    // out of scope.
    m_host.m_printing = nullptr;
}

TEST_F(SettingsFixture, DrivePathsAreStoredRelativeToTheDriveAndLoadedAbsolute)
{
    // The drive is now mounted somewhere other than the folder stored in the text. The current
    // mount point must win over the old one.
    m_host.m_drive = wxT("/media/usb");
    // After both levels of escaping, the stored folder is Books, one backslash, Out. The load
    // turns the backslash into a slash and puts the drive in front, giving /media/usb/Books/Out.
    auto store = Store("[Misc]\nLastExternalDrive=/media/old\n[Files]\nExportDir=Books\\\\Out\nTemplateFilename=/abs/t.txt\n");
    auto settings = LoadedSettings(*store);
    EXPECT_EQ(settings->m_exportDir, wxT("/media/usb/Books/Out"));
    EXPECT_EQ(settings->m_templateFilename, wxT("/abs/t.txt"));
    auto saved = Store();
    settings->Save(*saved);
    // The save takes the drive off again, so the folder can be found under another mount point.
    // The template lies outside the drive and stays absolute.
    EXPECT_EQ(saved->Read(wxT("Files/ExportDir"), wxString()), wxT("Books/Out"));
    EXPECT_EQ(saved->Read(wxT("Files/TemplateFilename"), wxString()), wxT("/abs/t.txt"));
    EXPECT_EQ(saved->Read(wxT("Misc/LastExternalDrive"), wxString()), wxT("/media/usb"));
}

// Covers the round trip of a preferences dialog: copy the settings, change the copy, assign it
// back. Values that belong to the running program are neither copied nor overwritten.
TEST_F(SettingsFixture, CopyKeepsTheMembersAPreferencesCopyMustNotChange)
{
    auto store = Store("[Misc]\nFrameStatus=3\nPreviousLanguage=57\n");
    auto settings = LoadedSettings(*store);
    settings->m_lastFile = wxT("/docs/story.pvk");
    settings->m_windowSettings.SetEntry(wxT("Content"), false, wxSize(1, 2));

    // The copy starts with no last file, no frame status and an empty window table, but it gets
    // its own nine paragraph styles.
    qmSettings copy(*settings);
    EXPECT_EQ(copy.m_frameStatus, 0);
    EXPECT_TRUE(copy.m_lastFile.empty());
    EXPECT_EQ(copy.m_windowSettings.GetCount(), 0);
    EXPECT_EQ(copy.m_paragraphStyles.GetCount(), 9u);
    // Different pointers show that the styles are duplicated. With shared ones, a change made in
    // the copy would reach the original before the assignment.
    EXPECT_NE(copy.FindParagraphStyle(wxT("Cue")), settings->FindParagraphStyle(wxT("Cue")));

    copy.m_reportStyle = wxT("Changed");
    copy.FindParagraphStyle(wxT("Cue"))->m_bold = true;
    copy.SetAdvancedLong(wxT("Card update interval"), 42);
    *settings = copy;
    EXPECT_EQ(settings->m_reportStyle, wxT("Changed"));
    EXPECT_TRUE(settings->FindParagraphStyle(wxT("Cue"))->m_bold);
    EXPECT_EQ(settings->GetAdvancedLong(wxT("Card update interval")), 42);
    // These members had been empty or zero in the copy. That they keep their old values shows that
    // the assignment skips them and does not clear them.
    EXPECT_EQ(settings->m_lastFile, wxT("/docs/story.pvk"));
    EXPECT_EQ(settings->m_frameStatus, 3);
    EXPECT_EQ(settings->m_previousLanguage, 57);
    // The table still holds its ten entries, and the hidden state set before the copy is kept.
    EXPECT_EQ(settings->m_windowSettings.GetCount(), 10);
    EXPECT_FALSE(settings->m_windowSettings.GetShown(settings->m_windowSettings.FindEntry(wxT("Content"))));
}

// A title becomes a file name by dropping certain characters and then adding a number until the
// name is free.
TEST_F(SettingsFixture, NewProjectFileNamesSkipTakenNamesAndRemovedCharacters)
{
    qmSettings settings;
    settings.m_documentDir = m_dir.Path();
    m_dir.Write("My Story.pvk", "x");
    m_dir.Write("My Story1.pvk", "x");
    // The colon and question mark go, leaving My Story. That name and the one ending in 1 are
    // taken, so 2 is the first free number.
    EXPECT_EQ(settings.MakeNewProjectFilename(wxT("My: Story?")), m_dir.File("My Story2.pvk"));
    EXPECT_EQ(settings.m_lastFile, m_dir.File("My Story2.pvk"));
    // Nothing is left of this title once its characters are dropped, so a fixed name takes its
    // place.
    EXPECT_EQ(settings.MakeNewProjectFilename(wxT("?!.")), m_dir.File("Untitled.pvk"));
    // The hyphen and the space are kept but the underscore is dropped.
    EXPECT_EQ(settings.MakeNewProjectFilename(wxT("a-b c_d")), m_dir.File("a-b cd.pvk"));
    // Without a document folder, the new file goes to the program's own folder.
    settings.m_documentDir.clear();
    EXPECT_EQ(settings.MakeNewProjectFilename(wxT("x")), wxT("/opt/quillmere/x.pvk"));
}

TEST_F(SettingsFixture, DefaultStylesAdvancedSettingsAndDerivedValues)
{
    qmSettings settings;
    settings.Init();
    const char* const names[] = {"Scene Heading", "Cue",          "Dialogue",       "Action", "Parenthetical",
                                 "Transition In", "Transition Out", "Comment", "Annotation link"};
    // The list order matters, since the names are compared one by one, and the count after the
    // loop shows that none is missing.
    size_t i = 0;
    for (wxList::compatibility_iterator node = settings.m_paragraphStyles.GetFirst(); node; node = node->GetNext())
        EXPECT_EQ(static_cast<qmParagraphStyle*>(node->GetData())->m_name, names[i++]);
    EXPECT_EQ(i, 9u);
    // Unlike the store's keys, style names must match in case.
    EXPECT_EQ(settings.FindParagraphStyle(wxT("dialogue")), nullptr);
    const qmParagraphStyle* out = settings.FindParagraphStyle(wxT("Transition Out"));
    EXPECT_EQ(out->m_alignment, wxT("Right justified"));
    EXPECT_EQ(out->m_nextStyle, wxT("Cue"));
    EXPECT_EQ(settings.FindParagraphStyle(wxT("Scene Heading"))->m_headingLevel, 4);
    EXPECT_EQ(settings.FindParagraphStyle(wxT("Comment"))->m_description,
              wxT("Style for comments, within curly braces."));

    const wbProperties& advanced = settings.m_advancedSettings.GetSettings();
    ASSERT_EQ(advanced.GetCount(), 5u);
    const wbProperty* colour = advanced.FindProperty(wxT("Card label text colour"));
    EXPECT_EQ(colour->GetCategory(), wxT("Colours"));
    EXPECT_EQ(colour->GetEditorKind(), wxT("colour"));
    EXPECT_EQ(advanced.FindProperty(wxT("Pixels per scroll increment"))->GetCategory(), wxT("Scrolling"));
    const wbProperty* interval = advanced.FindProperty(wxT("Card update interval"));
    EXPECT_EQ(interval->GetCategory(), wxT("Options"));
    EXPECT_NE(interval->GetHelp().Find(wxT("interval in milliseconds")), wxNOT_FOUND);
    EXPECT_EQ(settings.GetAdvancedLong(wxT("Card update interval")), 100);
    // No text is set for this colour, and the result is an invalid colour, not black. Callers can
    // tell that nothing was chosen.
    EXPECT_FALSE(settings.GetOutlineBackgroundColour().IsOk());
    settings.SetAdvancedString(wxT("Project outline text colour"), wxT("102030"));
    // The text is read as three pairs of hexadecimal digits for red, green and blue, so 102030
    // gives 0x10, 0x20 and 0x30.
    EXPECT_EQ(settings.GetOutlineTextColour(), wxColour(0x10, 0x20, 0x30));
    // Asking for an unknown name gives 0 and does not fail, so a misspelt name goes unnoticed by
    // the caller.
    EXPECT_EQ(settings.GetAdvancedLong(wxT("missing")), 0);

    // Two folders joined by a semicolon: the installed dictionaries come first, then those of the
    // settings.
    EXPECT_EQ(settings.GetDictionarySearchPath(),
              wxT("/opt/quillmere/Dictionaries;") + settings.GetDictionariesDir());
    EXPECT_EQ(settings.GetReportTemplateDir(), settings.GetTemplatesDir());
    EXPECT_EQ(settings.GetTemplatesDir(), GetUserDataDir() + wxT("/Templates"));
    EXPECT_EQ(settings.m_windowSettings.GetCount(), 10);
    EXPECT_EQ(settings.m_pinboardVisualProperties.m_backgroundFilename,
              settings.GetBackgroundsDir() + wxT("/blue_paint.jpg"));

    // Moves two values off their defaults, so the reset below has to bring back 500 and the bitmap
    // style. It also empties the outline text colour set earlier, which shows that advanced
    // settings are included.
    settings.m_maxEditorWidth = 900;
    settings.m_editorBackgroundStyle = wxT("Colour");
    settings.ResetAppearanceDefaults();
    EXPECT_EQ(settings.m_maxEditorWidth, 500);
    EXPECT_EQ(settings.m_editorBackgroundStyle, wxT("Bitmap"));
    EXPECT_TRUE(settings.GetAdvancedString(wxT("Project outline text colour")).empty());
}

TEST_F(SettingsFixture, HelpCompilerFolderComesFromTheSettingOrThePath)
{
    qmSettings settings;
    const wxString tools = m_dir.File("tools");
    m_dir.Write("tools/chmcmd", "#!/bin/sh\n");
    // The first folder in the path does not exist and must be passed over to reach the one that
    // holds the tool.
    qmScopedEnv path(wxT("PATH"), wxT("/nonexistent:") + tools);
    EXPECT_EQ(settings.FindHtmlHelpWorkshopDir(), tools);
    // The folder found through the path is also remembered in the setting.
    EXPECT_EQ(settings.m_htmlHelpAppDir, tools);
    qmScopedEnv none(wxT("PATH"), wxT("/nonexistent"));
    // This folder exists, but the tool lies one level below it, in tools. A set folder is thus not
    // returned unless the tool is directly inside it.
    settings.m_htmlHelpAppDir = m_dir.Path();
    EXPECT_TRUE(settings.FindHtmlHelpWorkshopDir().empty());
}

TEST(WindowSettingsTest, LoadUpdatesKnownEntriesOnlyAndTheTableHoldsTwenty)
{
    // The table must have its default entries before a load, because a load only updates names
    // that it already knows.
    qmWindowSettings table;
    table.AddDefaultEntries();
    // The stored count is far larger than the four entries that follow, so the load must not use
    // it as the size of the table. Unknown names are skipped, and of the two entries for Image the
    // later one wins, giving 31 by 32.
    wxStringInputStream input(wxT("[Windows/Settings]\nCount=2000000000\n"
                                  "Name0=Content\nWidth0=11\nHeight0=12\nShown0=0\n"
                                  "Name1=Unknown\nWidth1=1\nHeight1=1\n"
                                  "Name2=Image\nWidth2=21\nHeight2=22\n"
                                  "Name3=Image\nWidth3=31\nHeight3=32\nShown3=0\n"));
    wxFileConfig store(input);
    table.Load(store);
    EXPECT_EQ(table.GetCount(), 10);
    const int content = table.FindEntry(wxT("Content"));
    EXPECT_EQ(table.GetSize(content), wxSize(11, 12));
    EXPECT_FALSE(table.GetShown(content));
    EXPECT_EQ(table.GetSize(table.FindEntry(wxT("Image"))), wxSize(31, 32));
    // Names are matched with regard to case, and -1 reports that there is no such entry.
    EXPECT_EQ(table.FindEntry(wxT("content")), -1);

    wxStringInputStream empty(wxT(""));
    wxFileConfig saved(empty);
    table.Save(saved);
    EXPECT_EQ(saved.Read(wxT("Windows/Settings/Count"), 0L), 10);
    EXPECT_EQ(saved.Read(wxT("Windows/Settings/Name7"), wxString()), wxT("CardEditWindowPos"));
    // A width of -1 is written out as it stands. The fallback of 0 shows that the value was really
    // stored.
    EXPECT_EQ(saved.Read(wxT("Windows/Settings/Width9"), 0L), -1);

    // Ten default entries and these ten fill the table to its limit of 20, so the next one is
    // refused and the count stays as it is.
    for (int i = 10; i < 20; ++i)
        EXPECT_TRUE(table.AddEntry(wxString::Format(wxT("Extra%d"), i), true, wxSize(1, 1)));
    EXPECT_FALSE(table.AddEntry(wxT("TwentyFirst"), true, wxSize(1, 1)));
    EXPECT_EQ(table.GetCount(), 20);
    // The last valid index is 19, so 20 is turned down with -1 even though the table is full.
    EXPECT_EQ(table.SetEntryAt(20, true, wxSize(1, 1)), -1);
}

TEST(UserFoldersTest, DrivePathsFollowTheMountPoint)
{
    const struct
    {
        const char* path;
        const char* drive;
        const char* relative;
    } relativeCases[] = {
        {"/media/usb/Books/a.qmn", "/media/usb", "Books/a.qmn"},
        {"/media/usb/Books/a.qmn", "/media/usb/", "Books/a.qmn"},
        {"/media/usb2/a.qmn", "/media/usb", "/media/usb2/a.qmn"},
        {"/media/USB/a.qmn", "/media/usb", "/media/USB/a.qmn"},
        {"Books/a.qmn", "/media/usb", "Books/a.qmn"},
        {"/media/usb/a.qmn", "/", "/media/usb/a.qmn"},
        {"", "/media/usb", ""},
    };
    for (const auto& c : relativeCases)
        EXPECT_EQ(MakePathRelativeToDrive(c.path, c.drive), wxString(c.relative)) << c.path << " " << c.drive;

    wxString path = wxT("Books\\a.qmn");
    // The path is changed in place. The second argument is the current drive, and the third, the
    // drive of the last run, is used only when the second is empty.
    MakePathAbsoluteFromDrive(path, wxEmptyString, wxT("/media/old"));
    EXPECT_EQ(path, wxT("/media/old/Books/a.qmn"));
    path = wxT("Books/a.qmn");
    MakePathAbsoluteFromDrive(path, wxT("/media/usb"), wxT("/media/old"));
    EXPECT_EQ(path, wxT("/media/usb/Books/a.qmn"));
    path = wxT("/abs\\x");
    // An absolute path gets no drive in front, but its backslashes are still turned into slashes.
    MakePathAbsoluteFromDrive(path, wxT("/media/usb"), wxEmptyString);
    EXPECT_EQ(path, wxT("/abs/x"));

    EXPECT_EQ(qmUserDataDirFor(true, wxT("/media/usb/Quillmere/settings.cnf")), wxT("/media/usb/Quillmere"));
    // The folder of a file at the root is / itself and not an empty text.
    EXPECT_EQ(qmUserDataDirFor(true, wxT("/settings.cnf")), wxT("/"));
    EXPECT_EQ(qmDefaultImageFolderFor(true, wxT("/media/usb"), wxT("/opt/q")), wxT("/media/usb/Documents"));
    // With no drive known, the third argument serves as the base.
    EXPECT_EQ(qmDefaultImageFolderFor(true, wxEmptyString, wxT("/opt/q")), wxT("/opt/q/Documents"));
}

TEST(UserFoldersTest, UserDataFolderIsMadePrivate)
{
    qmTempDir dir;
    // Points the user's data folder into the temporary one, so the test does not touch the real
    // one.
    qmScopedEnv data(wxT("XDG_DATA_HOME"), dir.File("xdg"));
    const wxString folder = qmUserDataDirFor(false, wxEmptyString);
    EXPECT_TRUE(folder.StartsWith(dir.File("xdg/"))) << folder;
    // Asking for the folder is enough to create it, so callers need no step of their own.
    ASSERT_TRUE(wxDirExists(folder));
    struct stat info;
    ASSERT_EQ(stat(folder.fn_str(), &info), 0);
    // The mask keeps only the permission bits, since the mode also holds the file type. Only the
    // owner may enter the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SettingsStoreTest, FlushWritesThePrivateFileWholeAndTheStoreReadsItBack)
{
    qmTempDir dir;
    const wxString path = dir.File("settings.cnf");
    {
        qmSettingsStore store(path);
        store.Write(wxT("Misc/RunningProgram"), 1L);
        // The dollar sign tests the read further down: configuration classes in wxWidgets expand
        // environment variables in texts by default, which would alter this file name.
        store.Write(wxT("Files/LastFile"), wxT("/home/ann/$HOME/story.pvk"));
        ASSERT_TRUE(store.Flush());
        const std::string text = qmReadFileBytes(path);
        EXPECT_NE(text.find("RunningProgram=1"), std::string::npos) << text;
        struct stat info;
        ASSERT_EQ(stat(path.fn_str(), &info), 0);
        // The settings file may be read and written by its owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // This write is not followed by a flush. The reopened store reads 0, so the change reached
        // the file when the first store was destroyed at the end of this block.
        store.Write(wxT("Misc/RunningProgram"), 0L);
    }
    qmSettingsStore reopened(path);
    EXPECT_EQ(reopened.Read(wxT("Misc/RunningProgram"), -1L), 0);
    EXPECT_EQ(reopened.Read(wxT("Files/LastFile"), wxString()), wxT("/home/ann/$HOME/story.pvk"));
}
