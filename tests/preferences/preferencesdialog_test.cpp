/*
 * Checks the preferences dialog as a whole: page order and ids, selection of pages and tabs, help
 * topics, and what OK and Cancel do to the live settings. Each test creates a
 * qmPreferencesTestHost first, because the dialog works on the settings of the installed host. It
 * then either constructs qmSettingsDialog and clicks its buttons, or goes through a runner, where
 * a qmDialogAnswerer reads and closes the dialog while it shows. Tests that need tabs register the
 * two tabbed pages before any dialog is made. Results are read back from the host's settings,
 * recorded calls and store.
 */
#include "preferences/preferencesdialog.h"

#include "preferences/appearancepage.h"
#include "preferences/generalpage.h"
#include "preferences/preferencestesthost.h"
#include "dialogs/advancedsettingspanel.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/cshelp.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

namespace
{
// A page with a notebook of tabs, as the Plotweave and Pinboards pages bring them.
wxWindow* MakePreferencesTabbedPage(wxWindow* parent, wxWindowID id, std::initializer_list<const char*> tabs)
{
    auto* page = new wxPanel(parent, id);
    auto* notebook = new wxNotebook(page, wxID_ANY);
    // The order of the list fixes the tab indices the cases rely on: "Report" of the Plotweave
    // page is tab 1 and "Formatting" tab 3.
    for (const char* tab : tabs)
        notebook->AddPage(new wxPanel(notebook), tab);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND);
    page->SetSizer(sizer);
    return page;
}

wxWindow* MakeTestPlotweavePage(wxWindow* parent, wxWindowID id)
{
    return MakePreferencesTabbedPage(parent, id, {"General", "Report", "Appearance", "Formatting"});
}

wxWindow* MakeTestPinboardsPage(wxWindow* parent, wxWindowID id)
{
    return MakePreferencesTabbedPage(parent, id, {"General", "Appearance", "Word Lists"});
}

// Registers the two tabbed pages while it lives.
struct PreferencesTabbedPages
{
    // Has to be constructed before the dialog whose pages it supplies. The destructor passes null
    // under the same two names, so the makers of one test do not carry over into the next test of
    // the process.
    PreferencesTabbedPages()
    {
        qmRegisterPreferencesPage("Plotweave", &MakeTestPlotweavePage);
        qmRegisterPreferencesPage("Pinboards", &MakeTestPinboardsPage);
    }
    ~PreferencesTabbedPages()
    {
        qmRegisterPreferencesPage("Plotweave", nullptr);
        qmRegisterPreferencesPage("Pinboards", nullptr);
    }
};

// Looks at direct children only and returns the first book, which fits MakePreferencesTabbedPage,
// where the notebook sits right under the page. The result is null for a page without one, and the
// callers use it unchecked.
wxBookCtrlBase* PreferencesPageNotebook(wxWindow* page)
{
    for (wxWindow* child : page->GetChildren())
        if (auto* book = wxDynamicCast(child, wxBookCtrlBase))
            return book;
    return nullptr;
}

wxString PreferencesSelectedTitle(qmSettingsDialog* dialog)
{
    wxBookCtrlBase* book = dialog->GetBookCtrl();
    return book->GetPageText(book->GetSelection());
}

// wxWidgets deletes windows closed with Destroy() at idle time. No event loop runs between the
// cases, so one idle pass is made by hand to clear such windows away.
void PreferencesFinishIdle()
{
    wxTheApp->ProcessIdle();
}
} // namespace

TEST(PreferencesDialog, PagesInTreeOrderWithTheirIds)
{
    // Declared before the dialog, so that it is installed when the dialog is built and is
    // destroyed after it.
    qmPreferencesTestHost host;
    qmSettingsDialog dialog(nullptr, nullptr);
    wxBookCtrlBase* book = dialog.GetBookCtrl();
    const char* titles[] = {"General", "Appearance", "Desktop", "Plotweave", "Scrapbooks", "Pinboards",
                            "Books", "Spelling", "Browser", "Privacy", "Helpers", "Advanced"};
    // Runs parallel to the titles: index 3 pairs "Plotweave" with 2060. The ids have gaps, so they
    // can't be computed from the index.
    const int ids[] = {2001, 2023, 2039, 2060, 2145, 2158, 2180, 2186, 2194, 2198, 2205, 2208};
    // No tabbed pages are registered here, yet "Plotweave" and "Pinboards" still count and keep
    // their places. The count is asserted because the loop below fetches pages 0 to 11.
    ASSERT_EQ(12u, book->GetPageCount());
    for (size_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(titles[i], book->GetPageText(i));
        EXPECT_EQ(ids[i], book->GetPage(i)->GetId()) << titles[i];
    }
    EXPECT_EQ(0, book->GetSelection());
    EXPECT_EQ(2000, dialog.GetId());
    EXPECT_EQ("Quillmere Preferences", dialog.GetTitle());
    ASSERT_TRUE(dialog.GetAdvancedSettingsPanel());
    EXPECT_EQ(2209, dialog.GetAdvancedSettingsPanel()->GetId());
    // Compares addresses, not contents: the advanced panel edits the live settings object itself,
    // which is why Cancel has something to undo.
    EXPECT_EQ(&host.settings.GetAdvancedSettings(),
              static_cast<void*>(dialog.GetAdvancedSettingsPanel()->GetDocument()));
    EXPECT_EQ(&dialog, wxDynamicCast(dialog.GetGeneralPage()->GetParent()->GetParent(), qmSettingsDialog));
}

TEST(PreferencesDialog, TheRunnerSelectsPagesAndTabsByExactTitle)
{
    qmPreferencesTestHost host;
    PreferencesTabbedPages pages;
    struct Case
    {
        const char* page;
        const char* subPage;
        const char* shownPage;
        // Expected selection in the Plotweave page's notebook, even when another page shows:
        // "Scrapbooks" with "Formatting" gives 3.
        int plotweaveTab;
    } cases[] = {
        {"", "", "General", 0},
        {"Pinboards", "", "Pinboards", 0},
        {"Plotweave", "Report", "Plotweave", 1},
        {"general", "", "General", 0},
        {"Nowhere", "Nothing", "General", 0},
        // The sub-page is always a tab of the Plotweave page, whichever page shows.
        {"Scrapbooks", "Formatting", "Scrapbooks", 3},
    };
    for (const Case& c : cases)
    {
        wxString shown;
        // Start values that no case expects: if the dialog never appears, the comparisons after
        // the run fail instead of passing by chance.
        int tab = -1;
        wxString title;
        int id = 0;
        qmDialogAnswerer answerer;
        // Everything is read inside the callback, while the dialog is still up; after the runner
        // returns there may be no dialog left to ask.
        answerer.Answer([&](wxDialog* dialog) {
            auto* preferences = wxDynamicCast(dialog, qmSettingsDialog);
            if (!preferences)
                return wxID_CANCEL;
            shown = PreferencesSelectedTitle(preferences);
            tab = PreferencesPageNotebook(preferences->GetBookCtrl()->GetPage(3))->GetSelection();
            title = preferences->GetTitle();
            id = preferences->GetId();
            return wxID_CANCEL;
        });
        qmRunPreferencesDialog(host.settings, c.page, c.subPage, nullptr, nullptr);
        PreferencesFinishIdle();
        EXPECT_EQ(c.shownPage, shown) << c.page;
        EXPECT_EQ(c.plotweaveTab, tab) << c.page << "/" << c.subPage;
        EXPECT_EQ("Quillmere Preferences", title);
        EXPECT_EQ(2000, id);
    }
}

TEST(PreferencesDialog, HelpTopicOfEachPageAndTab)
{
    qmPreferencesTestHost host;
    PreferencesTabbedPages pages;
    qmSettingsDialog dialog(nullptr, nullptr);
    wxBookCtrlBase* book = dialog.GetBookCtrl();
    // Within a tabbed page the topic follows the tab: Plotweave starts at 1037, so tab 3 gives
    // 1040, and Pinboards starts at 1045, so tab 2 gives 1047.
    struct Case
    {
        int page;
        int tab; // -1: the page has no tabs
        int topic; // 0: no help
    } cases[] = {
        {0, -1, 1033}, {1, -1, 1034}, {2, -1, 1035}, {3, 0, 1037}, {3, 1, 1038}, {3, 3, 1040},
        {4, -1, 1043}, {5, 0, 1045}, {5, 2, 1047}, {6, -1, 1048}, {7, -1, 1049}, {8, -1, 1052},
        {9, -1, 1053}, {10, -1, 1054}, {11, -1, 0},
    };
    for (const Case& c : cases)
    {
        book->SetSelection(c.page);
        if (c.tab >= 0)
            PreferencesPageNotebook(book->GetPage(c.page))->SetSelection(c.tab);
        // Emptied before each click, so the vector can be compared with the one topic this page
        // should give.
        host.helpTopics.clear();
        ASSERT_TRUE(qmClickButton(&dialog, wxID_HELP));
        if (c.topic)
            EXPECT_EQ(std::vector<int>{c.topic}, host.helpTopics) << c.page << "/" << c.tab;
        else
            EXPECT_TRUE(host.helpTopics.empty()) << c.page;
    }
}

TEST(PreferencesDialog, CancelPutsEveryLiveSettingBackButThePictureChoosersFolder)
{
    qmPreferencesTestHost host;
    // Chosen to differ from what the restore button sets (500 for the width, an empty colour), so
    // that putting them back can be told from leaving them alone.
    host.settings.m_maxReportWidth = 800;
    host.settings.m_restrictReportWidth = false;
    host.settings.SetAdvancedString("Card label text colour", "FF0000");
    host.settings.m_showSplashScreen = true;
    host.settings.m_imageBrowserPath = wxT("/pictures/old");
    {
        qmSettingsDialog dialog(nullptr, nullptr);
        dialog.InitDialog();
        // The picture chooser a background swatch opens remembers where the writer looked.
        host.settings.m_imageBrowserPath = wxT("/pictures/Icons");
        // The restore button and the advanced grid change the live settings at once.
        ASSERT_TRUE(qmClickButton(dialog.GetAppearancePage(), qmGlobalAppearanceSettingsPage::ID_RESTORE_ORIGINAL_SETTINGS));
        auto* document = dialog.GetAdvancedSettingsPanel()->GetDocument();
        ASSERT_TRUE(document);
        host.settings.SetAdvancedLong("Card update interval", 12345);
        // Proves that the live settings really changed before Cancel; without it the checks at the
        // end would also pass if the button did nothing.
        EXPECT_EQ(500, host.settings.m_maxReportWidth);
        EXPECT_EQ("", host.settings.GetAdvancedString("Card label text colour"));
        // A page's transfer writes the live settings too.
        wxDynamicCast(dialog.FindWindow(qmGeneralSettingsPage::ID_SHOW_SPLASH_SCREEN), wxCheckBox)->SetValue(false);
        dialog.GetGeneralPage()->TransferDataFromWindow();
        EXPECT_FALSE(host.settings.m_showSplashScreen);

        ASSERT_TRUE(qmClickButton(&dialog, wxID_CANCEL));
        EXPECT_EQ(wxID_CANCEL, dialog.GetReturnCode());
    }
    // Read after the dialog is destroyed, so its destructor can't have written anything over the
    // restored values unnoticed.
    EXPECT_EQ(800, host.settings.m_maxReportWidth);
    EXPECT_FALSE(host.settings.m_restrictReportWidth);
    EXPECT_EQ("FF0000", host.settings.GetAdvancedString("Card label text colour"));
    EXPECT_NE(12345, host.settings.GetAdvancedLong("Card update interval"));
    EXPECT_TRUE(host.settings.m_showSplashScreen);
    // Where the picture chooser last looked is no preference: Cancel keeps it, as it keeps its place and size.
    EXPECT_EQ(wxT("/pictures/Icons"), host.settings.m_imageBrowserPath);
}

TEST(PreferencesDialog, OkWithoutChangesShowsNoNoticeAndReappliesNothing)
{
    qmPreferencesTestHost host("[Misc]\nLanguageName=English (U.K.)\n[General]\nPlotweaveOnly=0\n");
    qmPreferencesTestFrame* frame = new qmPreferencesTestFrame;
    host.manager.SetFrame(frame);
    {
        qmDialogAnswerer answerer;
        qmSettingsDialog dialog(nullptr, nullptr);
        dialog.InitDialog();
        ASSERT_TRUE(qmClickButton(&dialog, wxID_OK));
        EXPECT_EQ(0u, answerer.GetShownCount());
    }
    EXPECT_EQ(0, frame->editorSettings);
    // The counters only go up, so a sum of 0 means that none of the three fonts was applied.
    EXPECT_EQ(0, frame->journalFonts + frame->notebookFonts + frame->plotweaveFonts);
    EXPECT_TRUE(frame->toolTabs.empty());
    // Unlike the frame's settings, these two are passed on even when nothing changed: one call
    // each, with a document limit of 1.
    EXPECT_EQ(1, host.toolTipApplications);
    EXPECT_EQ(std::vector<int>{1}, host.documentLimits);
    // The fonts are written at every OK, the notebook's as the journal's.
    wxString journal, notebook;
    EXPECT_TRUE(host.Store().Read("Aesthetics/JournalFont", &journal));
    EXPECT_TRUE(host.Store().Read("Aesthetics/NotebookFont", &notebook));
    EXPECT_EQ(journal, notebook);
    EXPECT_TRUE(host.Store().HasEntry("Aesthetics/ScrapsFont"));
    // The manager has to let go of the frame before it is deleted, or it would keep a dangling
    // pointer.
    host.manager.SetFrame(nullptr);
    delete frame;
}

TEST(PreferencesDialog, TheInstalledRunnerOpensTheDialogFromTheSettings)
{
    qmPreferencesTestHost host;
    qmInstallPreferences(true);
    EXPECT_TRUE(qmHasPreferencesDialog());
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_CANCEL);
    host.settings.ShowPreferencesDialog("Appearance", "", nullptr, nullptr);
    PreferencesFinishIdle();
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("qmSettingsDialog", answerer.GetShown()[0].className);
    qmInstallPreferences(false);
    EXPECT_FALSE(qmHasPreferencesDialog());
    // With the runner taken out the same call shows nothing, so the count stays at the 1 reached
    // above.
    host.settings.ShowPreferencesDialog("Appearance", "", nullptr, nullptr);
    EXPECT_EQ(1u, answerer.GetShownCount());
}

TEST(PreferencesDialog, ControlsGetToolTipsOnlyWhileTheSettingIsOn)
{
    qmPreferencesTestHost host;
    // Help texts live in the help provider, as in the program.
    wxHelpProvider* previous = wxHelpProvider::Set(new wxSimpleHelpProvider);
    for (bool on : {false, true})
    {
        // Set before the dialog is built, and each value gets a dialog of its own. The help text
        // is there both times; only the tool tip depends on the setting.
        host.settings.m_showToolTips = on;
        qmSettingsDialog dialog(nullptr, nullptr);
        wxWindow* splash = dialog.FindWindow(qmGeneralSettingsPage::ID_SHOW_SPLASH_SCREEN);
        ASSERT_TRUE(splash);
        EXPECT_EQ("Check to show the splash screen on startup.", splash->GetHelpText());
        EXPECT_EQ(on, splash->GetToolTip() != nullptr);
    }
    // Set returns the provider it replaces, so this line puts the previous one back and deletes
    // the one created for the test.
    delete wxHelpProvider::Set(previous);
}
