/*
 * Drives the general and appearance pages of the preferences dialog, and the small editor size
 * dialog, without showing them modally. Each test sets up a test host with its settings and store,
 * changes controls directly, then calls TransferDataFromWindow or clicks a button, as OK would.
 * The results are read from the settings, the store, the recorded messages and the counters of the
 * test frames. The host has to exist before the frames and dialogs, which work on it.
 */
#include "preferences/appearancepage.h"
#include "preferences/editorsizedialog.h"
#include "preferences/generalpage.h"
#include "preferences/preferencesdialog.h"

#include "preferences/preferencestesthost.h"
#include "controls/colourswatch.h"
#include "controls/fontselector.h"
#include "foundation/text/fontcolour.h"
#include "richtext/editor/richtextctrlex.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/tooltip.h>

#include <functional>

namespace
{
// Finds a control by its id among the window's descendants. The result is null when the id is
// unknown or the control is of another class, and callers use it unchecked, so both must match the
// page.
template <class T>
T* PagesControl(wxWindow* window, int id)
{
    return wxDynamicCast(window->FindWindow(id), T);
}

// Main windows that count what the pages apply; deleted with the fixture.
struct PagesTwoFrames
{
    // Only the first frame is made known to the manager. The second shows which changes go to the
    // main window alone and which reach the other windows too.
    explicit PagesTwoFrames(qmPreferencesTestHost& host) : m_host(host)
    {
        first = new qmPreferencesTestFrame;
        second = new qmPreferencesTestFrame;
        host.manager.SetFrame(first);
    }
    // The manager lets go of the first frame before it is deleted, so it is not left with a
    // dangling pointer. Declare this after the host: it is then destroyed first, while the
    // reference to the host is still valid.
    ~PagesTwoFrames()
    {
        m_host.manager.SetFrame(nullptr);
        delete first;
        delete second;
    }
    qmPreferencesTestFrame* first;
    qmPreferencesTestFrame* second;

private:
    qmPreferencesTestHost& m_host;
};

// Fixes the starting language and Plotweave choice, so that picking another value is certain to be
// a change.
const char* const PagesStore = "[Misc]\nLanguageName=English (U.K.)\n[General]\nPlotweaveOnly=0\n";
} // namespace

TEST(GeneralPreferencesPage, RestartNoticesShowOncePerChangeInOrder)
{
    qmPreferencesTestHost host(PagesStore);
    qmSettingsDialog dialog(nullptr, nullptr);
    dialog.InitDialog();
    qmGeneralSettingsPage* page = dialog.GetGeneralPage();
    // Answers the message boxes the page raises and records them, so that the test does not wait
    // for a user.
    qmDialogAnswerer answerer;

    PagesControl<wxChoice>(page, qmGeneralSettingsPage::ID_LANGUAGE)->SetStringSelection("Deutsch");
    EXPECT_TRUE(page->TransferDataFromWindow());
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("The application will need to be restarted to reflect the new language choice.",
              answerer.GetShown()[0].message);
    EXPECT_EQ("Quillmere Test", answerer.GetShown()[0].title);
    EXPECT_EQ("Deutsch", host.Store().Read("Misc/LanguageName", ""));

    // The same choice again is no change.
    EXPECT_TRUE(page->TransferDataFromWindow());
    // The page compares with the choice it last applied, so the count stays at 1.
    EXPECT_EQ(1u, answerer.GetShownCount());

    // Going back to the first language is a change again, since Deutsch was applied in between.
    // With the check box that makes two more notices, 1 + 2 = 3, the language first.
    PagesControl<wxChoice>(page, qmGeneralSettingsPage::ID_LANGUAGE)->SetStringSelection("English (U.K.)");
    PagesControl<wxCheckBox>(page, qmGeneralSettingsPage::ID_PLOTWEAVE_ONLY)->SetValue(true);
    EXPECT_TRUE(page->TransferDataFromWindow());
    ASSERT_EQ(3u, answerer.GetShownCount());
    EXPECT_EQ("The application will need to be restarted to reflect the new language choice.",
              answerer.GetShown()[1].message);
    EXPECT_EQ("The application will need to be restarted to reflect the new Plotweave-only choice.",
              answerer.GetShown()[2].message);
    EXPECT_TRUE(host.Store().ReadBool("General/PlotweaveOnly", false));
}

TEST(GeneralPreferencesPage, OkAppliesToolTabsDocumentLimitAndPictureFormat)
{
    qmPreferencesTestHost host(PagesStore);
    PagesTwoFrames frames(host);
    host.settings.m_useMultipleWindows = true;
    qmSettingsDialog dialog(nullptr, nullptr);
    dialog.InitDialog();
    qmGeneralSettingsPage* page = dialog.GetGeneralPage();
    qmDialogAnswerer answerer;

    struct Case
    {
        const char* format;
        int type;
    } cases[] = {{"JPG", wxBITMAP_TYPE_JPEG}, {"TIF", wxBITMAP_TYPE_TIFF}, {"BMP", wxBITMAP_TYPE_BMP},
                 {"PNG", wxBITMAP_TYPE_PNG}};
    // Each round applies the whole page. The picture type is then asked of both the settings host
    // and the rich text control, which must agree.
    for (const Case& c : cases)
    {
        PagesControl<wxChoice>(page, qmGeneralSettingsPage::ID_IMAGE_FORMAT)->SetStringSelection(c.format);
        EXPECT_TRUE(page->TransferDataFromWindow());
        EXPECT_EQ(c.format, host.settings.m_imageTypePreference);
        EXPECT_EQ(c.type, qmGetSettingsHost().GetPastedPictureType()) << c.format;
        EXPECT_EQ(c.type, wxRichTextCtrlEx::GetPastedPictureType()) << c.format;
    }
    // The document limit is passed on at each transfer, changed or not: four rounds leave four
    // entries of 10000. The tool tabs were not touched in those rounds, so the frame heard nothing
    // of them.
    EXPECT_EQ(std::vector<int>(4, 10000), host.documentLimits);
    EXPECT_TRUE(frames.first->toolTabs.empty());

    PagesControl<wxCheckBox>(page, qmGeneralSettingsPage::ID_USE_TOOL_TABS)->SetValue(true);
    PagesControl<wxCheckBox>(page, qmGeneralSettingsPage::ID_SHOW_TOOL_TIPS)->SetValue(false);
    EXPECT_TRUE(page->TransferDataFromWindow());
    // Five transfers have run by now, but only the one that changed the choice is passed on, and
    // only to the main window.
    EXPECT_EQ(std::vector<bool>{true}, frames.first->toolTabs);
    EXPECT_TRUE(frames.second->toolTabs.empty());
    EXPECT_FALSE(host.settings.m_showToolTips);
    // Tool tips are switched for the whole process, so they are turned on again for the tests that
    // follow.
    wxToolTip::Enable(true);
    // Neither the language nor the Plotweave choice changed, so no restart notice was due.
    EXPECT_EQ(0u, answerer.GetShownCount());
}

TEST(GeneralPreferencesPage, CustomiseToolbarsOpensTheMainWindowsCustomisation)
{
    qmPreferencesTestHost host(PagesStore);
    PagesTwoFrames frames(host);
    qmSettingsDialog dialog(nullptr, nullptr);
    ASSERT_TRUE(qmClickButton(dialog.GetGeneralPage(), qmGeneralSettingsPage::ID_CUSTOMISE_TOOLBARS));
    // One request, with an empty string as its argument.
    EXPECT_EQ(std::vector<wxString>{""}, frames.first->customisations);
}

namespace
{
// One edit on the page and the number of calls each window should then have counted. The name of
// the change labels a failed check.
struct AppearanceCase
{
    const char* change;
    std::function<void(wxWindow* page, qmSettings& settings)> edit;
    int fonts;       // journal and notebook fonts re-applied on each window
    int appearance;  // window appearance re-applied
    int plotweave;   // outline fonts re-applied
};

// Puts the font straight into the selector's data, which raises no event, so the page has to pick
// it up when it transfers.
void AppearanceSetFont(wxWindow* page, int id, int size)
{
    auto* selector = PagesControl<wxFontSelectorCtrl>(page, id);
    selector->GetFontData().SetChosenFont(
        wxFont(size, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "DejaVu Serif"));
}
} // namespace

TEST(AppearancePreferencesPage, OkReappliesOnlyWhatChanged)
{
    // Each edit must differ from the starting value, or nothing would be re-applied. The margin,
    // the centred line and the foreground touch all three groups; the journal font touches only
    // the journal and notebook fonts; the others touch only the window appearance.
    const AppearanceCase cases[] = {
        {"nothing", [](wxWindow*, qmSettings&) {}, 0, 0, 0},
        {"scraps font", [](wxWindow* page, qmSettings&) { AppearanceSetFont(page, 2032, 21); }, 0, 1, 0},
        {"journal font", [](wxWindow* page, qmSettings&) { AppearanceSetFont(page, 2031, 23); }, 1, 0, 0},
        {"margin", [](wxWindow* page, qmSettings&) { PagesControl<wxSpinCtrl>(page, 2037)->SetValue(9); }, 1, 1, 1},
        {"centred line", [](wxWindow* page, qmSettings&) { PagesControl<wxCheckBox>(page, 2038)->SetValue(true); },
         1, 1, 1},
        {"foreground", [](wxWindow* page, qmSettings&) { PagesControl<wxCheckBox>(page, 2033)->SetValue(true); },
         1, 1, 1},
        {"report width", [](wxWindow* page, qmSettings&) { PagesControl<wxSpinCtrl>(page, 2025)->SetValue(640); },
         0, 1, 0},
        {"fill style", [](wxWindow* page, qmSettings&) { PagesControl<wxChoice>(page, 2028)->SetSelection(0); },
         0, 1, 0},
    };
    for (const AppearanceCase& c : cases)
    {
        // A new host, frames and dialog for each case, so the counters start at zero and no edit
        // carries over.
        qmPreferencesTestHost host;
        PagesTwoFrames frames(host);
        qmSettingsDialog dialog(nullptr, nullptr);
        dialog.InitDialog();
        qmGlobalAppearanceSettingsPage* page = dialog.GetAppearancePage();
        c.edit(page, host.settings);
        EXPECT_TRUE(page->TransferDataFromWindow()) << c.change;
        // Both windows must be reached, although the manager knows only the first.
        for (qmPreferencesTestFrame* frame : {frames.first, frames.second})
        {
            EXPECT_EQ(c.fonts, frame->journalFonts) << c.change;
            EXPECT_EQ(c.fonts, frame->notebookFonts) << c.change;
            EXPECT_EQ(c.appearance, frame->editorSettings) << c.change;
            EXPECT_EQ(c.plotweave, frame->plotweaveFonts) << c.change;
        }
        // The page compares with what it last applied: a second OK applies nothing more.
        EXPECT_TRUE(page->TransferDataFromWindow());
        // The counts are totals, so after the second OK a margin change must still show 1 and not
        // 2.
        EXPECT_EQ(c.appearance, frames.first->editorSettings) << c.change;
        EXPECT_EQ(c.fonts, frames.first->journalFonts) << c.change;
    }
}

TEST(AppearancePreferencesPage, JournalFontIsStoredForTheNotebookToo)
{
    qmPreferencesTestHost host;
    qmSettingsDialog dialog(nullptr, nullptr);
    dialog.InitDialog();
    AppearanceSetFont(dialog.GetAppearancePage(), 2031, 17);
    EXPECT_TRUE(dialog.GetAppearancePage()->TransferDataFromWindow());
    // One selector serves both: the journal and notebook entries must hold the same font text,
    // which converts back to the size and face chosen.
    const wxString journal = host.Store().Read("Aesthetics/JournalFont", "");
    EXPECT_EQ(journal, host.Store().Read("Aesthetics/NotebookFont", ""));
    EXPECT_EQ(17, StringToFont(journal).GetPointSize());
    EXPECT_EQ("DejaVu Serif", StringToFont(journal).GetFaceName());

    // The stored fonts come back into the selectors with the next dialog.
    qmSettingsDialog again(nullptr, nullptr);
    // The selectors are filled here from what the first dialog stored.
    again.InitDialog();
    EXPECT_EQ(17, again.GetAppearancePage()->GetJournalFont().GetPointSize());
}

TEST(AppearancePreferencesPage, RestoreShowsTheBuiltInWindowAppearance)
{
    qmPreferencesTestHost host;
    PagesTwoFrames frames(host);
    // These start away from the built-in values, so that the restore has something to change: the
    // width goes from 800 to 500, the cleared box is ticked again, and the fill moves from Colour,
    // entry 0, to entry 1.
    host.settings.m_maxReportWidth = 800;
    host.settings.m_restrictEditorWidth = false;
    host.settings.m_editorBackgroundStyle = "Colour";
    qmSettingsDialog dialog(nullptr, nullptr);
    dialog.InitDialog();
    qmGlobalAppearanceSettingsPage* page = dialog.GetAppearancePage();
    EXPECT_EQ(800, PagesControl<wxSpinCtrl>(page, 2025)->GetValue());

    ASSERT_TRUE(qmClickButton(page, qmGlobalAppearanceSettingsPage::ID_RESTORE_ORIGINAL_SETTINGS));
    EXPECT_EQ(500, PagesControl<wxSpinCtrl>(page, 2025)->GetValue());
    EXPECT_EQ(500, PagesControl<wxSpinCtrl>(page, 2027)->GetValue());
    EXPECT_TRUE(PagesControl<wxCheckBox>(page, 2024)->GetValue());
    EXPECT_TRUE(PagesControl<wxCheckBox>(page, 2026)->GetValue());
    EXPECT_EQ(1, PagesControl<wxChoice>(page, 2028)->GetSelection());
    // The restore's own first transfer applied nothing new; the reset values reach the windows at OK.
    EXPECT_EQ(0, frames.first->editorSettings);
    EXPECT_TRUE(page->TransferDataFromWindow());
    // Several values were reset, yet each window is refreshed once.
    EXPECT_EQ(1, frames.first->editorSettings);
    EXPECT_EQ(1, frames.second->editorSettings);
}

// With the flag true the dialog edits the editor width and its restriction, with false those of
// the reports. Starting from 450 and 550, entering 700 gives 700 and 550 in the first round, 450
// and 700 in the second.
TEST(EditorSizeDialog, EditsTheLimitItsFlagChooses)
{
    for (bool otherWindows : {true, false})
    {
        qmPreferencesTestHost host;
        PagesTwoFrames frames(host);
        // Two different widths, so that the check below tells which one the dialog loaded.
        host.settings.m_maxEditorWidth = 450;
        host.settings.m_maxReportWidth = 550;
        qmEditorSizePropertiesDialog dialog(otherWindows, nullptr);
        EXPECT_EQ("Window Appearance Properties", dialog.GetTitle());
        dialog.InitDialog();
        EXPECT_EQ(otherWindows ? 450 : 550, dialog.GetWidthSpin()->GetValue());

        dialog.GetWidthSpin()->SetValue(700);
        dialog.GetRestrictCheckBox()->SetValue(false);
        dialog.GetFillChoice()->SetSelection(0);
        ASSERT_TRUE(qmClickButton(&dialog, wxID_OK));
        EXPECT_EQ(otherWindows ? 700 : 450, host.settings.m_maxEditorWidth);
        EXPECT_EQ(otherWindows ? 550 : 700, host.settings.m_maxReportWidth);
        // Only the chosen restriction is cleared; the other keeps its starting value, true.
        EXPECT_EQ(!otherWindows, host.settings.m_restrictEditorWidth);
        EXPECT_EQ(otherWindows, host.settings.m_restrictReportWidth);
        // The fill style is shared: whichever limit is edited, entry 0 is stored here as Colour.
        EXPECT_EQ("Colour", host.settings.m_editorBackgroundStyle);
        EXPECT_EQ(1, frames.first->editorSettings);
        EXPECT_EQ(1, frames.second->editorSettings);
    }
}

TEST(EditorSizeDialog, CancelWritesNothingAndHelpShowsItsTopic)
{
    qmPreferencesTestHost host;
    PagesTwoFrames frames(host);
    qmEditorSizePropertiesDialog dialog(true, nullptr);
    dialog.InitDialog();
    dialog.GetWidthSpin()->SetValue(900);
    ASSERT_TRUE(qmClickButton(&dialog, wxID_HELP));
    // Help asks for its topic once and leaves the dialog in use, so Cancel can still be clicked.
    EXPECT_EQ(std::vector<int>{1126}, host.helpTopics);
    ASSERT_TRUE(qmClickButton(&dialog, wxID_CANCEL));
    // The starting width is still there: the 900 typed above is dropped, and no window is
    // refreshed.
    EXPECT_EQ(500, host.settings.m_maxEditorWidth);
    EXPECT_EQ(0, frames.first->editorSettings);
}
