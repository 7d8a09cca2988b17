/*
 * Checks the outliner's notebook page, its general and report tabs and the encodings dialog
 * against the settings, the stored configuration and the calls they make on the program. The host
 * supplies settings and a store read from text, the hooks record requests to outliner windows, and
 * a services object points the report code at the live template folder. A test prepares settings
 * and templates, opens the dialog, changes controls and calls TransferDataFromWindow on one tab in
 * place of OK. Hooks and services install themselves globally and undo it when destroyed, so they
 * are declared after the host and before the dialog fixture.
 */
#include "preferences/encodingsdialog.h"
#include "preferences/plotweavepage.h"
#include "preferences/preferencesdialog.h"
#include "preferences/reportpage.h"

#include "preferences/preferencestesthost.h"
#include "toolhost/toolhooks.h"
#include "foundation/encodings/charsets.h"
#include "outline/model/services.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <tuple>

namespace
{
// The lookup searches the children of the given window, so passing one tab keeps the search inside
// it. A wrong id or class gives null, which the callers do not test for.
template <class T>
T* PlotweavePageControl(wxWindow* window, int id)
{
    return wxDynamicCast(window->FindWindow(id), T);
}

// An outline view as the model sees it: it counts the rebuilds of its outline tree.
class PlotweavePageTestView : public wxView, public qmPlotweaveViewLink
{
public:
    // The tests here need no sheet, level or card, so these stay null and the rebuild counter is
    // the part that matters.
    qmPlotweaveSheet* GetCurrentSheet() const override { return nullptr; }
    qmPlotweaveLevel* GetCurrentLevel() const override { return nullptr; }
    qmPlotweaveCard* GetCurrentCard() const override { return nullptr; }
    wxWindow* GetViewFrame() const override { return nullptr; }
    void OnDraw(wxDC*) override {}
    void RebuildOutlineTree() override { ++treeRebuilds; }
    int treeRebuilds = 0;
};

// A main window with an outliner window (itself) that shows the test view.
class PlotweavePageOutlineFrame : public qmPreferencesTestFrame
{
public:
    // The frame plays its own outliner window. The cast is needed because the method is const but
    // must hand out a window that can be changed, and GetOutlineView later recognises the frame by
    // its type.
    wxWindow* GetPlotweaveWindow() const override { return const_cast<PlotweavePageOutlineFrame*>(this); }
    // A member, so it lives exactly as long as the frame. It has no document.
    PlotweavePageTestView view;
};

// What the pages ask of the outliner's windows, recorded.
class PlotweavePageTestHooks : public qmToolWindowHooks
{
public:
    PlotweavePageTestHooks() { qmSetToolWindowHooks(this); }
    ~PlotweavePageTestHooks() override { qmSetToolWindowHooks(nullptr); }

    wxView* GetOutlineView(wxWindow* window) override
    {
        // Any other window, and null as well, fails the cast and gives no view, so a plain main
        // window has no tree to rebuild.
        auto* frame = dynamic_cast<PlotweavePageOutlineFrame*>(window);
        return frame ? &frame->view : nullptr;
    }
    void ApplyCardEditorSettings(qmMainFrame* frame, bool screenplay, bool selector) override
    {
        // The tests compare these in order, so the sequence in which main windows are visited is
        // part of what is checked.
        cardEditorCalls.emplace_back(frame, screenplay, selector);
    }
    void RefreshReportWindows(bool setFontSize, bool invalidateCache) override
    {
        reportRefreshes.emplace_back(setFontSize, invalidateCache);
    }

    std::vector<std::tuple<qmMainFrame*, bool, bool>> cardEditorCalls;
    std::vector<std::pair<bool, bool>> reportRefreshes;
};

// The reports read their templates folder from the live settings, as in the program.
class PlotweavePageReportServices : public qmReportServices
{
public:
    // Replaces the services used by the report code until destruction. The settings are held by
    // reference and must outlive this object.
    explicit PlotweavePageReportServices(qmSettings& settings) : m_settings(settings)
    {
        m_previous = qmSetReportServices(this);
    }
    ~PlotweavePageReportServices() override
    {
        // Puts back whatever was installed before, which may be null.
        qmSetReportServices(m_previous);
        // The loaded templates are shared by all reports, so they are dropped here to keep one
        // test's templates out of the next.
        qmPlotweaveReport::DeleteTemplates();
    }
    // Read from the settings on each call, so a folder changed by the page counts at the next load
    // without installing new services.
    wxString GetReportTemplateDir() const override { return m_settings.GetReportTemplateDir(); }
    wxString GetDefaultReportTemplateDir() const override { return m_settings.GetDefaultReportTemplateDir(); }

private:
    qmSettings& m_settings;
    qmReportServices* m_previous = nullptr;
};

// The group and key here are addressed as one path in the store, for example
// "General/WordsPerPage".
const char* const PlotweavePageStore = "[General]\nShowPrintSelectionsDialog=1\nExtraSceneTimingPrecision=0\n"
                                       "IncludeHiddenPlotweaveInStatistics=1\nWordsPerPage=600\n";

// A preferences dialog with the outliner's page, initialised as ShowModal would.
struct PlotweavePageDialog
{
    // Only registers the page. The dialog waits for Open, because it takes over the settings as
    // they are at that moment.
    PlotweavePageDialog() { qmRegisterPreferencesPage(wxT("Plotweave"), &qmMakePlotweaveSettingsPage); }
    ~PlotweavePageDialog()
    {
        // Harmless if Open was never called, since the pointer is still null then.
        delete dialog;
        qmRegisterPreferencesPage(wxT("Plotweave"), nullptr);
    }
    // Meant to be called once for each fixture, as the destructor deletes just the dialog opened
    // last.
    qmSettingsDialog* Open()
    {
        dialog = new qmSettingsDialog(nullptr, nullptr);
        dialog->InitDialog();
        return dialog;
    }
    // Searches the open dialog, so Open must come first. The result is null if the page was not
    // built.
    qmPlotweaveSettingsPage* Page() const
    {
        return wxDynamicCast(dialog->FindWindow(qmPlotweaveSettingsPage::ID_PAGE), qmPlotweaveSettingsPage);
    }
    wxWindow* General() const { return dialog->FindWindow(qmPlotweaveSettingsPage::ID_GENERAL_TAB); }
    qmSettingsDialog* dialog = nullptr;
};
} // namespace

TEST(PlotweavePreferencesPage, NotebookHasFourTabsSelectedByTitleWithTheirHelp)
{
    qmPreferencesTestHost host(PlotweavePageStore);
    PlotweavePageDialog fixture;
    qmSettingsDialog* dialog = fixture.Open();
    qmPlotweaveSettingsPage* page = fixture.Page();
    ASSERT_NE(nullptr, page);
    wxNotebook* notebook = page->GetNotebook();
    EXPECT_EQ(qmPlotweaveSettingsPage::ID_NOTEBOOK, notebook->GetId());
    EXPECT_EQ("notebook", notebook->GetName());
    // The ids are written out as numbers instead of constants, so a shifted enumeration fails
    // here. The order of the rows is the order of the tabs.
    const struct
    {
        const char* title;
        int id;
    } tabs[] = {{"General", 2062}, {"Appearance", 2078}, {"Report", 2105}, {"Formatting", 2129}};
    // Stops the test on a wrong count, because the loop below would otherwise ask for tabs that do
    // not exist.
    ASSERT_EQ(4u, notebook->GetPageCount());
    for (size_t tab = 0; tab < 4; ++tab)
    {
        EXPECT_EQ(tabs[tab].title, notebook->GetPageText(tab));
        EXPECT_EQ(tabs[tab].id, notebook->GetPage(tab)->GetId());
    }

    // The page is chosen before the tab, since a tab title is looked up within the selected page.
    ASSERT_TRUE(dialog->SelectPage("Plotweave"));
    ASSERT_TRUE(dialog->SelectSubPage("Report"));
    // Indexes start at zero, so 2 is the third tab, and the help topic must be that tab's own.
    EXPECT_EQ(2, notebook->GetSelection());
    EXPECT_EQ(1039, dialog->GetSelectedHelpTopic());
}

TEST(PlotweavePreferencesPage, GeneralTabShowsTheStoreAndSettings)
{
    qmPreferencesTestHost host(PlotweavePageStore);
    // This value comes from the settings object, while the words per page and the first three
    // boxes come from the store text, so the tab is shown to read both.
    host.settings.m_autoSaveDuration = 7;
    PlotweavePageDialog fixture;
    fixture.Open();
    wxWindow* general = fixture.General();
    EXPECT_EQ(600, PlotweavePageControl<wxSpinCtrl>(general, qmPlotweaveGeneralSettingsPage::ID_WORDS_PER_PAGE)->GetValue());
    EXPECT_TRUE(PlotweavePageControl<wxCheckBox>(general, qmPlotweaveGeneralSettingsPage::ID_INCLUDE_HIDDEN_TRACKS)->GetValue());
    EXPECT_TRUE(PlotweavePageControl<wxCheckBox>(general, qmPlotweaveGeneralSettingsPage::ID_PRINT_SELECTIONS)->GetValue());
    EXPECT_FALSE(PlotweavePageControl<wxCheckBox>(general, qmPlotweaveGeneralSettingsPage::ID_SCENE_TIMING_PRECISION)->GetValue());
    EXPECT_EQ(7, PlotweavePageControl<wxSpinCtrl>(general, qmPlotweaveGeneralSettingsPage::ID_AUTO_SAVE_MINUTES)->GetValue());
    // The label keeps the ampersand that marks the access key, so it belongs to the expected text.
    EXPECT_EQ("Show rozudivid and ta&g selector above summary",
              PlotweavePageControl<wxCheckBox>(general, qmPlotweaveGeneralSettingsPage::ID_SHOW_TRACK_SELECTOR)->GetLabel());

    auto* spin = PlotweavePageControl<wxSpinCtrl>(general, qmPlotweaveGeneralSettingsPage::ID_PRINT_SIZE);
    EXPECT_EQ(1, spin->GetMin());
    EXPECT_EQ(30, spin->GetMax());
    PlotweavePageControl<wxSpinCtrl>(general, qmPlotweaveGeneralSettingsPage::ID_WORDS_PER_PAGE)->SetValue(250);
    PlotweavePageControl<wxCheckBox>(general, qmPlotweaveGeneralSettingsPage::ID_SCENE_TIMING_PRECISION)->SetValue(true);
    // Transfers this tab alone; the other tabs write nothing.
    EXPECT_TRUE(general->TransferDataFromWindow());
    // The fallbacks 0 and false differ from the expected values, so a missing key fails instead of
    // passing by chance.
    EXPECT_EQ(250, host.Store().ReadLong("General/WordsPerPage", 0));
    EXPECT_TRUE(host.Store().ReadBool("General/ExtraSceneTimingPrecision", false));
}

TEST(PlotweavePreferencesPage, GeneralOkAppliesOnlyWhatChangedToEveryMainWindow)
{
    qmPreferencesTestHost host(PlotweavePageStore);
    PlotweavePageTestHooks hooks;
    // The order of creation matters: the recorded calls are expected for this frame first and the
    // plain one second.
    auto* outlineFrame = new PlotweavePageOutlineFrame;
    auto* plainFrame = new qmPreferencesTestFrame;
    PlotweavePageDialog fixture;
    fixture.Open();
    wxWindow* general = fixture.General();

    // Nothing touched: only the document limit, which OK always sets.
    EXPECT_TRUE(general->TransferDataFromWindow());
    EXPECT_TRUE(hooks.cardEditorCalls.empty());
    EXPECT_EQ(0, outlineFrame->view.treeRebuilds);
    EXPECT_TRUE(host.printSizes.empty());
    // With a single window the limit is one document. Each later OK adds another entry to this
    // list.
    EXPECT_EQ(std::vector<int>{1}, host.documentLimits);

    PlotweavePageControl<wxCheckBox>(general, qmPlotweaveGeneralSettingsPage::ID_SHOW_SCREENPLAY_CONTROLS)->SetValue(true);
    PlotweavePageControl<wxSpinCtrl>(general, qmPlotweaveGeneralSettingsPage::ID_PRINT_SIZE)->SetValue(14);
    PlotweavePageControl<wxCheckBox>(general, qmPlotweaveGeneralSettingsPage::ID_MULTIPLE_WINDOWS)->SetValue(true);
    EXPECT_TRUE(general->TransferDataFromWindow());
    ASSERT_EQ(2u, hooks.cardEditorCalls.size());
    // The first flag stands for the screenplay controls and the second for the selector. Only the
    // first was touched, so the call reads true, false.
    EXPECT_EQ(std::make_tuple(outlineFrame->AsMainFrame(), true, false), hooks.cardEditorCalls[0]);
    EXPECT_EQ(std::make_tuple(plainFrame->AsMainFrame(), true, false), hooks.cardEditorCalls[1]);
    EXPECT_TRUE(host.settings.m_showScreenplayControls);
    EXPECT_EQ(std::vector<int>{14}, host.printSizes);
    EXPECT_EQ(0, outlineFrame->view.treeRebuilds);
    // Allowing several windows raises the limit from 1 to 10000.
    EXPECT_EQ((std::vector<int>{1, 10000}), host.documentLimits);

    // Emptied so that the indexes below refer to the third OK.
    hooks.cardEditorCalls.clear();
    PlotweavePageControl<wxCheckBox>(general, qmPlotweaveGeneralSettingsPage::ID_SHOW_TRACK_SELECTOR)->SetValue(false);
    PlotweavePageControl<wxCheckBox>(general, qmPlotweaveGeneralSettingsPage::ID_FLATTEN_SCENES)->SetValue(false);
    EXPECT_TRUE(general->TransferDataFromWindow());
    ASSERT_EQ(2u, hooks.cardEditorCalls.size());
    // The flags tell which setting changed, not its value: the selector has just been switched
    // off, yet its flag is true, and the screenplay flag is false although those controls are
    // still on.
    EXPECT_EQ(std::make_tuple(outlineFrame->AsMainFrame(), false, true), hooks.cardEditorCalls[0]);
    // Flattening scenes is what rebuilds the tree. The earlier OK changed other options and left
    // the count at 0.
    EXPECT_EQ(1, outlineFrame->view.treeRebuilds);
    EXPECT_EQ(std::vector<int>{14}, host.printSizes);
    // The limit is sent again although it did not change, unlike the print size, which stays at
    // its single entry.
    EXPECT_EQ((std::vector<int>{1, 10000, 10000}), host.documentLimits);

    // Made with new, so they are deleted by hand while the hooks and the host still exist.
    delete outlineFrame;
    delete plainFrame;
}

TEST(PlotweaveReportPage, SizeRowsShowTheSettingsAndOkRegeneratesOnlyForShownChanges)
{
    qmPreferencesTestHost host(PlotweavePageStore);
    qmTempDir folder;
    // A fresh folder must be set before the templates are loaded, or the load would use another
    // one.
    host.settings.m_customReportTemplateDir = folder.Path();
    PlotweavePageReportServices services(host.settings);
    // Needs the services above to be installed, because they supply the folder.
    qmPlotweaveReport::LoadTemplates();
    PlotweavePageTestHooks hooks;
    // The sizes are indexes into the rows of buttons. The two differ, so a page that mixed up the
    // rows would fail.
    host.settings.m_reportSize = 2;
    host.settings.m_exportedReportSize = 4;
    PlotweavePageDialog fixture;
    fixture.Open();
    qmPlotweaveReportSettingsPage* page = fixture.Page()->GetReportPage();

    EXPECT_TRUE(page->GetDisplayedSizeButton(2)->GetValue());
    EXPECT_EQ("Normal", page->GetDisplayedSizeButton(2)->GetLabel());
    EXPECT_TRUE(page->GetExportedSizeButton(4)->GetValue());
    EXPECT_EQ("Huge", page->GetExportedSizeButton(4)->GetLabel());
    EXPECT_EQ("Default", page->GetTemplateChoice()->GetStringSelection());
    EXPECT_EQ(folder.Path(), page->GetFolderCtrl()->GetValue());

    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_TRUE(hooks.reportRefreshes.empty());
    EXPECT_EQ("Default", host.settings.m_reportStyle);

    // Neither the exported size nor auto-regeneration shows in the panes.
    page->GetExportedSizeButton(0)->SetValue(true);
    // Changed together with the exported size, so this OK must store both and still ask for no
    // refresh.
    PlotweavePageControl<wxCheckBox>(page, qmPlotweaveReportSettingsPage::ID_AUTO_REGENERATE)->SetValue(false);
    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_TRUE(hooks.reportRefreshes.empty());
    EXPECT_EQ(0, host.settings.m_exportedReportSize);
    EXPECT_FALSE(host.settings.m_autoGenerateReport);

    page->GetDisplayedSizeButton(3)->SetValue(true);
    EXPECT_TRUE(page->TransferDataFromWindow());
    // A new displayed size sets the fonts again and also discards the cached reports, hence true
    // for both.
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{{true, true}}), hooks.reportRefreshes);
    EXPECT_EQ(3, host.settings.m_reportSize);

    PlotweavePageControl<wxChoice>(page, qmPlotweaveReportSettingsPage::ID_SCOPE)->SetSelection(2);
    EXPECT_TRUE(page->TransferDataFromWindow());
    // A new scope changes what the report contains but not its letters, so the added pair is
    // false, true. The first pair is left over from the size change.
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{{true, true}, {false, true}}), hooks.reportRefreshes);

    // The encodings dialog opens over the outliner's page, which holds the notebook.
    qmDialogAnswerer answerer;
    // Runs when the dialog is shown, and the returned id becomes its answer. If no dialog appeared
    // these checks would never run, which is why the count is tested afterwards.
    answerer.Answer([&](wxDialog* dialog) {
        EXPECT_EQ(qmEncodingsDialog::ID_DIALOG, dialog->GetId());
        EXPECT_EQ("File Encodings", dialog->GetTitle());
        EXPECT_EQ(fixture.Page(), dialog->GetParent());
        return wxID_CANCEL;
    });
    EXPECT_TRUE(qmClickButton(page, qmPlotweaveReportSettingsPage::ID_EDIT_ENCODINGS));
    EXPECT_EQ(1u, answerer.GetShownCount());
}

TEST(PlotweaveReportPage, TemplateFolderChangesOnlyForADifferentFolderLetterCaseCounting)
{
    qmPreferencesTestHost host(PlotweavePageStore);
    qmTempDir root;
    // The names differ only in letter case, so they are two folders only where the file system
    // tells case apart.
    const wxString first = root.File("Templates");
    const wxString second = root.File("templates");
    wxMkdir(first);
    wxMkdir(second);
    host.settings.m_customReportTemplateDir = first;
    PlotweavePageReportServices services(host.settings);
    qmPlotweaveReport::LoadTemplates();
    // Stored in the first folder only, so that changing folders makes it disappear.
    qmPlotweaveReport screenplay(wxT("Screenplay"));
    screenplay.CreateDefaultParagraphStyles();
    screenplay.CreateDefaultElementStyles();
    ASSERT_TRUE(screenplay.SaveTemplate());
    // Loaded a second time because the template was saved after the first load. The list then
    // holds "Default" and "Screenplay".
    qmPlotweaveReport::LoadTemplates();
    host.settings.m_reportStyle = wxT("Screenplay");
    PlotweavePageTestHooks hooks;
    PlotweavePageDialog fixture;
    fixture.Open();
    qmPlotweaveReportSettingsPage* page = fixture.Page()->GetReportPage();
    ASSERT_EQ(2u, page->GetTemplateChoice()->GetCount());
    EXPECT_EQ("Screenplay", page->GetTemplateChoice()->GetStringSelection());

    // Choosing the folder already in use must do nothing: no refresh, and the same two templates.
    page->SetTemplateFolder(first);
    EXPECT_TRUE(hooks.reportRefreshes.empty());
    EXPECT_EQ(2u, qmPlotweaveReport::GetTemplateCount());

    // Only "Default" is made in the other folder: the stored template is gone, so "Default" is chosen.
    page->SetTemplateFolder(second);
    EXPECT_EQ(second, host.settings.m_customReportTemplateDir);
    // The folder change asks for a refresh with neither new fonts nor a discarded cache.
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{{false, false}}), hooks.reportRefreshes);
    ASSERT_EQ(1u, page->GetTemplateChoice()->GetCount());
    EXPECT_EQ("Default", page->GetTemplateChoice()->GetStringSelection());

    page->SetTemplateFolder(host.settings.GetDefaultReportTemplateDir());
    // The default folder is stored as an empty custom folder, not as its path.
    EXPECT_TRUE(host.settings.m_customReportTemplateDir.empty());
}

TEST(PlotweaveReportPage, CancelledTemplateManagerKeepsTheWritersTemplate)
{
    qmPreferencesTestHost host(PlotweavePageStore);
    qmTempDir folder;
    host.settings.m_customReportTemplateDir = folder.Path();
    PlotweavePageReportServices services(host.settings);
    qmPlotweaveReport::LoadTemplates();
    // Two templates are saved so that the chosen one need not be the first in the list.
    for (const char* name : {"Alpha", "Screenplay"})
    {
        qmPlotweaveReport report(name);
        report.CreateDefaultParagraphStyles();
        report.CreateDefaultElementStyles();
        ASSERT_TRUE(report.SaveTemplate());
    }
    qmPlotweaveReport::LoadTemplates();
    // If "Screenplay" stood first, a page that fell back to the first entry would look the same as
    // one that kept the choice.
    ASSERT_NE(0, qmPlotweaveReport::FindTemplateIndex("Screenplay"));
    host.settings.m_reportStyle = wxT("Screenplay");
    PlotweavePageTestHooks hooks;
    PlotweavePageDialog fixture;
    fixture.Open();
    qmPlotweaveReportSettingsPage* page = fixture.Page()->GetReportPage();

    qmDialogAnswerer answerer;
    // Queued before the click, because the manager is shown while the click is being handled.
    answerer.Answer(wxID_CANCEL);
    EXPECT_TRUE(qmClickButton(page, qmPlotweaveReportSettingsPage::ID_BROWSE_AND_EDIT));
    EXPECT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Screenplay", page->GetTemplateChoice()->GetStringSelection());
    // The style is the same as before, so the refresh recorded below can come only from the
    // manager having been opened.
    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_EQ("Screenplay", host.settings.m_reportStyle);
    // The manager may have changed templates, so the panes are regenerated all the same.
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{{false, true}}), hooks.reportRefreshes);
}

TEST(EncodingsDialog, StoredNamesShowTheirEncodingAndOkStoresTheMappersName)
{
    qmPreferencesTestHost host;
    // Each row gives the name in the settings, the description it selects and the name written by
    // OK. "SHIFT-JIS", for example, selects the row for code page 932 and is stored as
    // "WINDOWS-932".
    const struct
    {
        const char* stored;
        const char* shown;
        const char* storedOnOk;
    } cases[] = {
        {"utf-8", "Unicode 8 bit (UTF-8)", "UTF-8"},
        {"default", "Default encoding", "default"},
        {"ISO-8859-1", "Western European (ISO-8859-1)", "ISO-8859-1"},
        {"windows-1252", "Windows Western European (CP 1252)", "WINDOWS-1252"},
        // The alias is one encoding with its code page.
        {"SHIFT-JIS", "Windows Japanese (CP 932) or Shift-JIS", "WINDOWS-932"},
        // Names that name nothing keep UTF-8 rather than turning exports into Latin-1 or the locale's.
        {"", "Unicode 8 bit (UTF-8)", "UTF-8"},
        {"no-such-encoding", "Unicode 8 bit (UTF-8)", "UTF-8"},
    };
    for (const auto& entry : cases)
    {
        host.settings.m_htmlEncoding = entry.stored;
        // A new dialog for each row, because the stored name is turned into a selection when the
        // dialog is initialised.
        qmEncodingsDialog dialog(nullptr);
        dialog.InitDialog();
        auto* html = PlotweavePageControl<wxChoice>(&dialog, qmEncodingsDialog::ID_HTML_ENCODING);
        // One entry for each known encoding, so the list neither drops nor adds any.
        EXPECT_EQ(GetEncodingDescriptions().size(), html->GetCount());
        EXPECT_EQ(entry.shown, html->GetStringSelection()) << entry.stored;
        EXPECT_TRUE(dialog.TransferDataFromWindow());
        // OK is pressed without a choice being made, so even an untouched dialog rewrites the
        // name: "utf-8" comes back as "UTF-8".
        EXPECT_EQ(entry.storedOnOk, host.settings.m_htmlEncoding) << entry.stored;
    }

    // Chosen and stored, the code page reopens on itself.
    host.settings.m_textEncoding = "utf-8";
    {
        qmEncodingsDialog dialog(nullptr);
        dialog.InitDialog();
        auto* text = PlotweavePageControl<wxChoice>(&dialog, qmEncodingsDialog::ID_TEXT_ENCODING);
        text->SetStringSelection("Windows Japanese (CP 932) or Shift-JIS");
        EXPECT_TRUE(dialog.TransferDataFromWindow());
        EXPECT_EQ("WINDOWS-932", host.settings.m_textEncoding);
    }
    // Starts from the name just stored, which shows that what OK writes can be read back to the
    // same entry.
    qmEncodingsDialog reopened(nullptr);
    reopened.InitDialog();
    EXPECT_EQ("Windows Japanese (CP 932) or Shift-JIS",
              PlotweavePageControl<wxChoice>(&reopened, qmEncodingsDialog::ID_TEXT_ENCODING)->GetStringSelection());
    // Cancel writes nothing.
    PlotweavePageControl<wxChoice>(&reopened, qmEncodingsDialog::ID_TEXT_ENCODING)->SetSelection(0);
    // The selection was moved to the first entry, so the old name survives only if Cancel skips
    // the transfer.
    qmClickButton(&reopened, wxID_CANCEL);
    EXPECT_EQ("WINDOWS-932", host.settings.m_textEncoding);
}

TEST(EncodingsDialog, CharacterSetsLanguagesAndTheByteOrderMark)
{
    qmPreferencesTestHost host;
    host.settings.m_chmContentsEncoding = 0;
    host.settings.m_chmContentsLanguage = 2048;
    host.settings.m_textEncodingUseBOM = false;
    {
        qmEncodingsDialog dialog(nullptr);
        dialog.InitDialog();
        auto* charset = PlotweavePageControl<wxChoice>(&dialog, qmEncodingsDialog::ID_CHM_CHARSET);
        auto* language = PlotweavePageControl<wxChoice>(&dialog, qmEncodingsDialog::ID_CHM_LANGUAGE);
        // The sizes of both lists are fixed here, so adding or removing an entry means changing
        // these numbers.
        EXPECT_EQ(16u, charset->GetCount());
        EXPECT_EQ(211u, language->GetCount());
        EXPECT_EQ("UTF-8", charset->GetStringSelection());
        EXPECT_EQ("System Default Language", language->GetStringSelection());
        charset->SetStringSelection("ANSI");
        language->SetStringSelection("Albanian (Albania)");
        PlotweavePageControl<wxCheckBox>(&dialog, qmEncodingsDialog::ID_USE_BOM)->SetValue(true);
        EXPECT_TRUE(dialog.TransferDataFromWindow());
    }
    // "ANSI" and "UTF-8" share the value 0. Choosing "ANSI" therefore stores 0 again, and the
    // reopened dialog shows "UTF-8".
    EXPECT_EQ(0, host.settings.m_chmContentsEncoding);
    EXPECT_EQ(1052, host.settings.m_chmContentsLanguage);
    EXPECT_TRUE(host.settings.m_textEncodingUseBOM);
    {
        qmEncodingsDialog dialog(nullptr);
        dialog.InitDialog();
        EXPECT_EQ("UTF-8", PlotweavePageControl<wxChoice>(&dialog, qmEncodingsDialog::ID_CHM_CHARSET)->GetStringSelection());
    }

    // Values outside the tables show no selection and are kept.
    host.settings.m_chmContentsEncoding = 77;
    host.settings.m_chmContentsLanguage = 99999;
    qmEncodingsDialog dialog(nullptr);
    dialog.InitDialog();
    // With 77 there is no entry to select. OK then has to skip the field, since the index for no
    // selection would lead outside the table.
    EXPECT_EQ(wxNOT_FOUND, PlotweavePageControl<wxChoice>(&dialog, qmEncodingsDialog::ID_CHM_CHARSET)->GetSelection());
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(77, host.settings.m_chmContentsEncoding);
    EXPECT_EQ(99999, host.settings.m_chmContentsLanguage);

    // Help does not show a window here; the host notes the topic that was asked for.
    qmClickButton(&dialog, wxID_HELP);
    EXPECT_EQ(std::vector<int>{1041}, host.helpTopics);
}
