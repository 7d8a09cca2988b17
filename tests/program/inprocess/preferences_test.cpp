// A writer changes the preferences from the main window: the dialog opens on the page of the tool in
// front, Cancel leaves every setting as it was, OK keeps the change and applies it to the open windows.
#include "inprocess/programsession.h"
#include "inprocess/toolbarclicks.h"

#include "app/quillmereapp.h"
#include "controls/customisabletoolbar.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/maintab.h"
#include "dialogs/commandeditorpanel.h"
#include "preferences/appearancepage.h"
#include "preferences/generalpage.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "preferences/plotweaveappearancepage.h"
#include "preferences/plotweavepage.h"
#include "preferences/preferencesdialog.h"
#include "preferences/privacypage.h"
#include "projects/projectmanager.h"
#include "toolhost/settings.h"
#include "toolhost/toolhooks.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/config.h>
#include <wx/spinctrl.h>

#include <functional>
#include <map>
#include <vector>
#include "controls/editorcontainer.h"
#include <wx/filefn.h>
#include <wx/image.h>
#include <utility>

namespace
{
const int kPreferencesCommand = 4602;
const int kPreferencesShowOutliner = 3501;

// Inside the dialog's modal loop: notes the page it opened on, goes to "Appearance", puts the report
// limit at the width and leaves with the button.
void PreferencesEditReportWidth(qmDialogAnswerer& answers, wxString& openedOn, int width, int button)
{
    qmAnswerWithRealEvents(answers, [&openedOn, width, button](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        wxBookCtrlBase* book = dialog->GetBookCtrl();
        openedOn = book->GetPageText(book->GetSelection());
        dialog->SelectPage(_("Appearance"));
        qmSettleWindows();
        auto* spin = wxDynamicCast(dialog->FindWindow(qmGlobalAppearanceSettingsPage::ID_MAX_REPORT_WIDTH), wxSpinCtrl);
        ASSERT_TRUE(spin);
        spin->SetValue(width);
        qmClickWindow(dialog->FindWindow(button));
        qmSettleWindows();
    });
}
} // namespace

TEST(WriterPreferences, CancelKeepsTheSettingsAndOkChangesThem)
{
    qmProgramCommand(kPreferencesShowOutliner);
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    const int before = settings->m_maxReportWidth;
    const int changed = before == 800 ? 700 : 800;

    wxString openedOn;
    {
        qmDialogAnswerer answers;
        PreferencesEditReportWidth(answers, openedOn, changed, wxID_CANCEL);
        EXPECT_TRUE(qmProgramCommand(kPreferencesCommand));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ("Plotweave", openedOn);
    EXPECT_EQ(before, settings->m_maxReportWidth);

    {
        qmDialogAnswerer answers;
        PreferencesEditReportWidth(answers, openedOn, changed, wxID_OK);
        EXPECT_TRUE(qmProgramCommand(kPreferencesCommand));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(changed, settings->m_maxReportWidth);
    qmProgramSettleUntil([] { return false; }, 5);
    settings->m_maxReportWidth = before;
}

// With a project open, the writer turns on the screenplay controls on the outliner's General tab and
// sets the words per page: OK shows the controls in the open card editor at once and stores the key.
TEST_F(WriterFirstHour, OutlinerPreferencesReachTheOpenCardEditor)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    settings->m_showScreenplayControls = false;
    qmGetToolWindowHooks().ApplyCardEditorSettings(&qmProgramMainFrame(), true, false);
    wxWindow* location = qmProgramMainFrame().FindWindow(qmID_CARD_LOCATION_COMBO);
    ASSERT_TRUE(location);
    EXPECT_FALSE(location->IsShown());

    wxString openedOn;
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&openedOn](wxDialog& shown) {
            auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
            ASSERT_TRUE(dialog);
            openedOn = dialog->GetBookCtrl()->GetPageText(dialog->GetBookCtrl()->GetSelection());
            ASSERT_TRUE(dialog->SelectSubPage(_("General")));
            qmSettleWindows();
            wxWindow* box = dialog->FindWindow(qmPlotweaveGeneralSettingsPage::ID_SHOW_SCREENPLAY_CONTROLS);
            auto* words = wxDynamicCast(dialog->FindWindow(qmPlotweaveGeneralSettingsPage::ID_WORDS_PER_PAGE), wxSpinCtrl);
            ASSERT_TRUE(box);
            ASSERT_TRUE(words);
            qmClickWindow(box);
            words->SetValue(450);
            qmSettleWindows();
            qmClickWindow(dialog->FindWindow(wxID_OK));
            qmSettleWindows();
        });
        EXPECT_TRUE(qmProgramCommand(kPreferencesCommand));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ("Plotweave", openedOn);
    EXPECT_TRUE(settings->m_showScreenplayControls);
    EXPECT_TRUE(location->IsShown());
    wxConfigBase* config = pmProjectManager::GetProjectManager()->GetConfig();
    EXPECT_EQ(450, config->ReadLong("General/WordsPerPage", 0));

    settings->m_showScreenplayControls = false;
    qmGetToolWindowHooks().ApplyCardEditorSettings(&qmProgramMainFrame(), true, false);
    config->Write("General/WordsPerPage", 600);
}

// The open project's own look: a wider card on the outliner's Appearance tab reaches the project, which
// is then to be saved.
TEST_F(WriterFirstHour, OutlinerAppearanceChangesTheOpenProject)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    document->Modify(false);
    const int width = document->GetVisualProperties().GetCardWidth() + 20;
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [width](wxDialog& shown) {
            auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
            ASSERT_TRUE(dialog);
            ASSERT_TRUE(dialog->SelectSubPage(_("Appearance")));
            qmSettleWindows();
            auto* spin = wxDynamicCast(dialog->FindWindow(qmPlotweaveAppearanceSettingsPage::ID_CARD_WIDTH), wxSpinCtrl);
            ASSERT_TRUE(spin);
            spin->SetValue(width);
            qmClickWindow(dialog->FindWindow(wxID_OK));
            qmSettleWindows();
        });
        EXPECT_TRUE(qmProgramCommand(kPreferencesCommand));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(width, document->GetVisualProperties().GetCardWidth());
    EXPECT_TRUE(document->IsModified());
    document->Modify(false);
}

// The writer clears the file histories from the Privacy page and then cancels the dialog: what was
// cleared stays cleared, and the unticked "Save file histories" is put back. The four last pages are
// the real ones.
TEST_F(WriterFirstHour, PrivacyClearsTheHistoriesAndCancelKeepsTheSetting)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_NE(nullptr, manager);
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_NE(nullptr, settings);
    const bool savedHistories = settings->m_saveFileHistories;
    manager->GetFileHistory().AddFileToHistory(qmProgramHomeDir().File(wxT("Old scraps.qms")));
    ASSERT_GT(manager->GetFileHistory().GetCount(), 0u);

    qmDialogAnswerer answers;
    std::vector<wxString> pageClasses;
    std::map<int, bool> helpersShown;
    answers.Answer([&](wxDialog* shown) {
        auto* dialog = wxDynamicCast(shown, qmSettingsDialog);
        if (!dialog)
            return int(wxID_CANCEL);
        dialog->InitDialog();
        for (int id : {2145, 2194, 2198, 2205})
            if (wxWindow* page = dialog->FindWindow(id))
                pageClasses.push_back(page->GetClassInfo()->GetClassName());
        dialog->SelectPage(_("Privacy"));
        wxDynamicCast(dialog->FindWindow(qmPrivacySettingsPage::ID_SAVE_HISTORIES), wxCheckBox)
            ->SetValue(!savedHistories);
        wxDynamicCast(dialog->FindWindow(qmPrivacySettingsPage::ID_CLEAR_HISTORIES), wxCheckBox)->SetValue(true);
        qmClickButton(dialog, qmPrivacySettingsPage::ID_CLEAR_NOW);
        // The Helpers page offers the viewers only: editing a file goes through the editors' own settings.
        dialog->SelectPage(_("Helpers"));
        qmSettleWindows();
        for (int id : {wxCommandEditorPanel::ID_VIEWERS, wxCommandEditorPanel::ID_CONFIGURE_VIEWERS})
            helpersShown[id] = dialog->FindWindow(id) && dialog->FindWindow(id)->IsShown();
        for (int id : {wxCommandEditorPanel::ID_EDITORS, wxCommandEditorPanel::ID_CONFIGURE_EDITORS})
            helpersShown[id] = dialog->FindWindow(id) && dialog->FindWindow(id)->IsShown();
        qmClickButton(dialog, wxID_CANCEL);
        return int(wxID_CANCEL);
    });
    answers.Answer(wxID_OK); // "Clear operation completed."
    EXPECT_TRUE(qmProgramCommand(kPreferencesCommand));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ("Clear operation completed.", answers.GetShown()[1].message);
    EXPECT_EQ((std::vector<wxString>{"qmScrapbookSettingsPage", "qmBrowserSettingsPage", "qmPrivacySettingsPage",
                                     "qmHelperCommandsPage"}),
              pageClasses);
    EXPECT_EQ(0u, manager->GetFileHistory().GetCount());
    EXPECT_EQ(savedHistories, settings->m_saveFileHistories);
    EXPECT_EQ((std::map<int, bool>{{wxCommandEditorPanel::ID_VIEWERS, true},
                                   {wxCommandEditorPanel::ID_CONFIGURE_VIEWERS, true},
                                   {wxCommandEditorPanel::ID_EDITORS, false},
                                   {wxCommandEditorPanel::ID_CONFIGURE_EDITORS, false}}),
              helpersShown);
}

namespace
{
// How many widgets inside the window would bring up a tip if the pointer rested on them now: GTK asks
// each widget that has one, as it does on a hover, and shows the tip when the answer is yes.
void ToolTipSettingCountOffers(GtkWidget* widget, gpointer data)
{
    if (gtk_widget_get_has_tooltip(widget))
    {
        GtkTooltip* tooltip = GTK_TOOLTIP(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
        gboolean shown = FALSE;
        g_signal_emit_by_name(widget, "query-tooltip", 1, 1, FALSE, tooltip, &shown);
        g_object_unref(tooltip);
        if (shown)
            ++*static_cast<int*>(data);
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), ToolTipSettingCountOffers, data);
}

int ToolTipSettingOffers(wxWindow* window)
{
    int offers = 0;
    if (window && window->GetHandle())
        ToolTipSettingCountOffers(window->GetHandle(), &offers);
    return offers;
}

// Options > General, a real click on "Show tooltips", then OK.
void ToolTipSettingToggle()
{
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(_("General")));
        qmSettleWindows();
        wxWindow* box = dialog->FindWindow(qmGeneralSettingsPage::ID_SHOW_TOOL_TIPS);
        ASSERT_TRUE(box && box->IsShownOnScreen());
        qmClickWindow(box);
        qmSettleWindows();
        qmClickWindow(dialog->FindWindow(wxID_OK));
        qmSettleWindows();
    });
    EXPECT_TRUE(qmProgramCommand(kPreferencesCommand));
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}
} // namespace

// A writer clears "Show tooltips" on the General page of the preferences: from OK on, no toolbar tool
// and no control shows its tip when hovered, and after a restart neither; ticked again, they all do.
TEST_F(WriterFirstHour, ClearingShowTooltipsSilencesEveryTipAtOnceAndAfterARestart)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->m_showToolTips);

    // The main toolbar, the outliner's toolbar (its tools and its level box) and the outline's whole window.
    const struct
    {
        const char* name;
        std::function<wxWindow*()> window;
    } rows[] = {
        {"main toolbar", [] { return static_cast<wxWindow*>(qmProgramMainFrame().m_mainToolBar); }},
        {"outliner toolbar",
         [] {
             auto* window = wxDynamicCast(qmProgramMainFrame().GetPlotweaveWindow(), qmPlotweaveWindow);
             return window ? static_cast<wxWindow*>(window->GetWindows().GetToolBar()) : nullptr;
         }},
        {"outliner", [] { return qmProgramMainFrame().GetPlotweaveWindow(); }},
    };
    const auto expectOffers = [&rows](bool offered, const char* when) {
        for (const auto& row : rows)
        {
            wxWindow* window = row.window();
            ASSERT_TRUE(window) << row.name;
            if (offered)
                EXPECT_GT(ToolTipSettingOffers(window), 0) << row.name << " " << when;
            else
                EXPECT_EQ(0, ToolTipSettingOffers(window)) << row.name << " " << when;
        }
    };
    expectOffers(true, "before any change");

    ToolTipSettingToggle();
    EXPECT_FALSE(settings->m_showToolTips);
    expectOffers(false, "after OK with the box cleared");

    qmProgramRestartPreferences();
    EXPECT_FALSE(qmProgramApp().GetSettings()->m_showToolTips);
    expectOffers(false, "after a restart");

    ToolTipSettingToggle();
    EXPECT_TRUE(qmProgramApp().GetSettings()->m_showToolTips);
    expectOffers(true, "after OK with the box ticked again");
}

// Preferences > Appearance > "Restore Original Settings": what it shows reaches the windows only at OK,
// at once and with a background picture the program ships; Cancel leaves every window as it was.
namespace
{
const int kAppearancePreferencesCommand = 4602;

void AppearanceCollectContainers(wxWindow* window, std::vector<wxEditorContainerWindow*>& found)
{
    if (auto* container = wxDynamicCast(window, wxEditorContainerWindow))
        found.push_back(container);
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            AppearanceCollectContainers(child, found);
}

// The width every editor pane of the main window is limited to now.
std::vector<int> AppearancePaneWidths()
{
    std::vector<wxEditorContainerWindow*> containers;
    AppearanceCollectContainers(&qmProgramMainFrame(), containers);
    std::vector<int> widths;
    for (wxEditorContainerWindow* container : containers)
        widths.push_back(container->GetMaxPageWidth());
    return widths;
}

// In the preferences opened from the View menu, on the Appearance page: the other windows' limit typed as
// the writer types it, "Restore Original Settings" clicked, then the dialog left with the button.
void AppearanceTypeRestoreAndLeave(qmDialogAnswerer& answers, const wxString& typedWidth, int button,
                                   int* shownAfterRestore)
{
    qmAnswerWithRealEvents(answers, [typedWidth, button, shownAfterRestore](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(_("Appearance")));
        qmSettleWindows();
        auto* spin = wxDynamicCast(dialog->FindWindow(qmGlobalAppearanceSettingsPage::ID_MAX_EDITOR_WIDTH), wxSpinCtrl);
        ASSERT_TRUE(spin);
        if (!typedWidth.empty())
        {
            // Into the digits, clear of the field's padding and of the spin's buttons; the point is worked out
            // on screen, as the pointer goes there.
            qmProgramWaitUntil([spin] { return spin->IsShownOnScreen(); });
            const wxRect onScreen = spin->GetScreenRect();
            qmClickWindow(spin, spin->ScreenToClient(wxPoint(onScreen.x + 24, onScreen.y + onScreen.height / 2)));
            ASSERT_EQ(spin, wxWindow::FindFocus());
            qmPressKey('A', wxMOD_CONTROL);
            qmTypeText(typedWidth);
            qmSettleWindows();
            EXPECT_EQ(typedWidth, spin->GetTextValue());
        }
        qmClickWindow(dialog->FindWindow(qmGlobalAppearanceSettingsPage::ID_RESTORE_ORIGINAL_SETTINGS));
        qmSettleWindows();
        if (shownAfterRestore)
            *shownAfterRestore = spin->GetValue();
        qmClickWindow(dialog->FindWindow(button));
        qmSettleWindows();
    });
}
} // namespace

TEST_F(WriterFirstHour, RestoreThenCancelLeavesTheWindowsAsTheyWere)
{
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->m_restrictEditorWidth);
    const int width = settings->m_maxEditorWidth;
    const std::vector<int> widths = AppearancePaneWidths();
    ASSERT_FALSE(widths.empty());
    wxConfigBase* store = pmProjectManager::GetProjectManager()->GetConfig();
    const wxString journalFont = store->Read(wxT("Aesthetics/JournalFont"), wxT("none"));

    int shown = 0;
    {
        qmDialogAnswerer answers;
        AppearanceTypeRestoreAndLeave(answers, wxT("300"), wxID_CANCEL, &shown);
        EXPECT_TRUE(qmProgramCommand(kAppearancePreferencesCommand));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(500, shown) << "the restore shows the built-in width";
    EXPECT_EQ(width, settings->m_maxEditorWidth);
    EXPECT_EQ(widths, AppearancePaneWidths()) << "the panes took a width the writer cancelled";
    EXPECT_EQ(journalFont, store->Read(wxT("Aesthetics/JournalFont"), wxT("none")));
}

TEST_F(WriterFirstHour, RestoreThenOkShowsTheShippedBackgroundAtOnce)
{
    qmQuillmereApp& app = qmProgramApp();
    qmSettings* settings = app.GetSettings();
    ASSERT_TRUE(settings);
    qmSettings before;
    before = *settings;
    // The writer's own picture, a small red one, on screen behind every editor pane.
    wxImage red(8, 8);
    red.SetRGB(wxRect(0, 0, 8, 8), 255, 0, 0);
    const wxString own = qmProgramHomeDir().File(wxT("OwnBackground.png"));
    ASSERT_TRUE(red.SaveFile(own, wxBITMAP_TYPE_PNG));
    settings->m_editorBackgroundStyle = wxT("Bitmap");
    settings->m_editorBackgroundBitmapFile = own;
    settings->m_editorBackgroundBitmap = wxBitmap(red);
    qmProgramMainFrame().ApplyEditorSettings();
    ASSERT_EQ(wxSize(8, 8), app.GetEditorBackgroundBitmap().GetSize());

    {
        qmDialogAnswerer answers;
        AppearanceTypeRestoreAndLeave(answers, wxString(), wxID_OK, nullptr);
        EXPECT_TRUE(qmProgramCommand(kAppearancePreferencesCommand));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_TRUE(wxFileExists(settings->m_editorBackgroundBitmapFile))
        << settings->m_editorBackgroundBitmapFile << " is not a picture the program ships";
    EXPECT_EQ(settings->GetBackgroundsDir(), wxPathOnly(settings->m_editorBackgroundBitmapFile));
    const wxBitmap& onScreen = app.GetEditorBackgroundBitmap();
    ASSERT_TRUE(onScreen.IsOk()) << "no picture behind the panes after the restore";
    EXPECT_EQ(wxImage(settings->m_editorBackgroundBitmapFile).GetSize(), onScreen.GetSize())
        << "the writer's old picture stayed on screen";

    *settings = before;
    qmProgramMainFrame().ApplyEditorSettings();
}
