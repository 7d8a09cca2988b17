// The New Plotweave Project wizard walked with the keyboard alone, as a writer walks it: Ctrl+N, Return on
// "New Project", the names typed wherever the focus stands, Alt+N (and Alt+B) between the pages and Alt+F
// or Return on "Finished!". After every page change the focus must stand on the page now shown: when it
// stayed on a control of the page just hidden, the writer's typing went into that hidden field and the
// page's mnemonics and Return were lost.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "app/setupwizard.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/newfiledialog.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/importexport/exportwizard.h"
#include "outline/structure/newprojectwizard.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

namespace
{
// Where the keyboard focus stands, for the failure messages.
std::string WizardFocusDescribe(const wxWindow* focus)
{
    if (!focus)
        return "nowhere";
    return std::string(wxString(focus->GetClassInfo()->GetClassName()).utf8_str()) + " id " + std::to_string(focus->GetId()) +
           " \"" + std::string(focus->GetLabel().utf8_str()) + "\"";
}

// The focus stands on a control of the page shown, visible on screen; or, for a page without a field, on
// the default button (Next or Finish).
::testing::AssertionResult WizardFocusIsOnShownPage(const wxWizard& wizard, bool pageHasField = true)
{
    const wxWindow* focus = wxWindow::FindFocus();
    if (!pageHasField && focus && focus == wizard.FindWindow(wxID_FORWARD))
        return ::testing::AssertionSuccess();
    const wxWizardPage* page = wizard.GetCurrentPage();
    for (const wxWindow* window = focus; window; window = window->GetParent())
        if (window == page)
        {
            if (focus->IsShownOnScreen())
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "the focus is on a hidden control: " << WizardFocusDescribe(focus);
        }
    return ::testing::AssertionFailure() << "the focus is not on the page shown but on "
                                         << WizardFocusDescribe(focus);
}

// A key pressed in the wizard and the page it must lead to shown, the focus on that page.
void WizardFocusPressAndExpect(wxWizard& wizard, int key, int modifiers, wxWizardPage* expected, const char* step,
                               bool pageHasField = true)
{
    qmPressKey(key, modifiers);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return wizard.GetCurrentPage() == expected; }))
        << step << ": the page did not change";
    qmSettleWindows();
    EXPECT_TRUE(WizardFocusIsOnShownPage(wizard, pageHasField)) << step;
}

struct WizardFocusWalk
{
    const char* projectName;
    const char* trackName;
    int finishKey;
    int finishModifiers;
};

// The wizard walked as the writer does; returns once the wizard has finished (or the script gave up).
void WizardFocusRunWizard(wxDialog& shown, const WizardFocusWalk& walk)
{
    auto* wizard = wxDynamicCast(&shown, qmNewPlotweaveProjectWizard);
    ASSERT_TRUE(wizard) << "not the wizard: " << shown.GetClassInfo()->GetClassName();
    qmSettleWindows();
    ASSERT_EQ(static_cast<wxWizardPage*>(wizard->GetNamePage()), wizard->GetCurrentPage());
    EXPECT_TRUE(WizardFocusIsOnShownPage(*wizard)) << "the first page";
    EXPECT_EQ(wizard->FindWindow(qmNewPlotweaveProjectWizard::ID_PROJECT_NAME), wxWindow::FindFocus())
        << "the project name is the first field";
    qmTypeText(wxString::FromUTF8(walk.projectName));

    WizardFocusPressAndExpect(*wizard, 'n', wxMOD_ALT, wizard->GetTemplatePage(), "Alt+N from the name");
    WizardFocusPressAndExpect(*wizard, 'n', wxMOD_ALT, wizard->GetStructurePage(), "Alt+N from the template");
    WizardFocusPressAndExpect(*wizard, 'n', wxMOD_ALT, wizard->GetPlotweavePage(), "Alt+N from the structure");
    // Back and forth again: the way back hides a page too.
    WizardFocusPressAndExpect(*wizard, 'b', wxMOD_ALT, wizard->GetStructurePage(), "Alt+B from the tracks");
    WizardFocusPressAndExpect(*wizard, 'n', wxMOD_ALT, wizard->GetPlotweavePage(), "Alt+N to the tracks again");
    EXPECT_EQ(wizard->FindWindow(qmNewPlotweaveProjectWizard::ID_FIRST_TRACK), wxWindow::FindFocus())
        << "the first track's field is the first field";
    qmTypeText(wxString::FromUTF8(walk.trackName));

    WizardFocusPressAndExpect(*wizard, 'n', wxMOD_ALT, wizard->GetFinalPage(), "Alt+N from the tracks");
    qmPressKey(walk.finishKey, walk.finishModifiers);
    EXPECT_TRUE(qmProgramSettleUntil([wizard] { return !wizard->IsModal(); })) << "the key did not finish the wizard";

    // What was typed went where the writer saw it go, none of it into a hidden field.
    auto* name = wxDynamicCast(wizard->FindWindow(qmNewPlotweaveProjectWizard::ID_PROJECT_NAME), wxTextCtrl);
    auto* track = wxDynamicCast(wizard->FindWindow(qmNewPlotweaveProjectWizard::ID_FIRST_TRACK), wxTextCtrl);
    ASSERT_TRUE(name && track);
    EXPECT_EQ(wxString::FromUTF8(walk.projectName), name->GetValue());
    EXPECT_EQ(wxString::FromUTF8(walk.trackName), track->GetValue());
}

// Ctrl+N, Return on "New Project", the wizard walked, the project made with the typed names and closed.
void WizardFocusMakeProject(const WizardFocusWalk& walk)
{
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings);
    const bool showedWizard = settings->m_showNewProjectWizard;
    settings->m_showNewProjectWizard = true;
    {
        {
            qmDialogAnswerer answers;
            // "New Project" with Plotweave chosen, as it comes: Return.
            qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
                EXPECT_TRUE(wxDynamicCast(&shown, qmNewFileDialog)) << shown.GetClassInfo()->GetClassName();
                qmPressKey(WXK_RETURN);
            });
            qmAnswerWithRealEvents(answers, [&walk](wxDialog& shown) { WizardFocusRunWizard(shown, walk); });
            qmMainFrame& frame = qmProgramMainFrame();
            frame.Raise();
            frame.SetFocus();
            qmSettleWindows();
            qmPressKey('N', wxMOD_CONTROL);
            EXPECT_TRUE(qmProgramSettleUntil([&answers] { return answers.GetShownCount() >= 2 && qmProgramOutline(); }));
            ASSERT_EQ(2u, answers.GetShownCount());
            EXPECT_EQ(0, answers.GetUnexpectedCount());
        }
        qmPlotweaveDocument* document = qmProgramOutline();
        ASSERT_TRUE(document) << "no project was made";
        EXPECT_EQ(wxString::FromUTF8(walk.projectName), document->GetProjectName());
        qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
        ASSERT_TRUE(sheet && sheet->GetFirstLevel());
        ASSERT_EQ(1, sheet->GetFirstLevel()->GetTrackCount());
        EXPECT_EQ(wxString::FromUTF8(walk.trackName), sheet->GetFirstLevel()->GetTrack(0)->GetName());

        qmDialogAnswerer closing;
        closing.SetFallback(wxID_NO);
        qmProgramCommand(wxID_CLOSE);
        qmSettleWindows();
    }
    settings->m_showNewProjectWizard = showedWizard;
}
} // namespace

TEST_F(WriterFirstHour, TheNewProjectWizardWalkedWithKeysKeepsTheFocusOnThePageShown)
{
    const WizardFocusWalk walks[] = {
        {"Harbour Lights", "Gulls", 'f', wxMOD_ALT},
        {"Quay", "Tides", WXK_RETURN, 0},
    };
    for (const WizardFocusWalk& walk : walks)
    {
        SCOPED_TRACE(walk.projectName);
        WizardFocusMakeProject(walk);
    }
}

// On a small screen the wizard's pages are made scrollable as it first shows; the first field keeps the
// keys through that.
TEST_F(WriterFirstHour, OnASmallScreenTheNewProjectWizardKeepsTheKeysInItsFields)
{
    if (wxGetClientDisplayRect().height > 400)
        GTEST_SKIP() << "needs a screen at most 400 pixels high";
    WizardFocusMakeProject({"Netbook", "Ferry", 'f', wxMOD_ALT});
}

// The setup wizard from the View menu, on the same wizard base: Return from its folder field leads on,
// the closing page (no field) has the focus on Finish, and Alt+F finishes.
TEST_F(WriterFirstHour, TheSetupWizardWalkedWithKeysKeepsTheFocusOnThePageShown)
{
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
        auto* wizard = wxDynamicCast(&shown, qmSetupWizard);
        ASSERT_TRUE(wizard) << "not the setup wizard: " << shown.GetClassInfo()->GetClassName();
        qmSettleWindows();
        wxWizardPage* first = wizard->GetCurrentPage();
        ASSERT_TRUE(first);
        EXPECT_EQ(wizard->FindWindow(qmSetupWizard::ID_FOLDER_TEXT), wxWindow::FindFocus())
            << "the folder is the first field";
        wxWizardPage* last = first->GetNext();
        ASSERT_TRUE(last);
        WizardFocusPressAndExpect(*wizard, WXK_RETURN, 0, last, "Return from the settings", false);
        WizardFocusPressAndExpect(*wizard, 'b', wxMOD_ALT, first, "Alt+B from the closing page");
        WizardFocusPressAndExpect(*wizard, 'n', wxMOD_ALT, last, "Alt+N to the closing page", false);
        qmPressKey('f', wxMOD_ALT);
        EXPECT_TRUE(qmProgramSettleUntil([wizard] { return !wizard->IsModal(); })) << "Alt+F did not finish";
    });
    EXPECT_TRUE(qmProgramApp().RunSetupWizard(&qmProgramMainFrame())) << "the wizard was not finished";
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

// The outline's Export wizard (Ctrl+E) on a small screen: its first field is a radio box of formats, made
// scrollable with its page as the wizard first shows. The keys must reach the format, not the Help button.
TEST_F(WriterFirstHour, OnASmallScreenTheExportWizardOpensWithTheKeysOnItsFormat)
{
    if (wxGetClientDisplayRect().height > 400)
        GTEST_SKIP() << "needs a screen at most 400 pixels high";
    ASSERT_TRUE(qmProgramShowOutline());
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings && settings->WriteKeyedString(wxT("Misc/ShowExportWizard"), wxT("1")));
    ASSERT_TRUE(settings->WriteKeyedString(wxT("Misc/ExportFilterIndex"), wxT("0")));

    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
        auto* wizard = wxDynamicCast(&shown, qmPlotweaveExportWizard);
        ASSERT_TRUE(wizard) << "not the export wizard: " << shown.GetClassInfo()->GetClassName();
        // The window manager activates the wizard a moment after it is shown, as the writer sees it come.
        EXPECT_TRUE(qmProgramSettleUntil([wizard] { return wizard->IsActive(); })) << "the wizard was not activated";
        qmSettleWindows();
        ASSERT_EQ(static_cast<wxWizardPage*>(wizard->GetFormatPage()), wizard->GetCurrentPage());
        EXPECT_TRUE(WizardFocusIsOnShownPage(*wizard)) << "the format page";
        wxRadioBox* format = wizard->GetFormatPage()->GetFormatRadioBox();
        ASSERT_TRUE(format);
        ASSERT_EQ(0, format->GetSelection());
        // Down and Space choose the next format, as they do where the wizard fits the screen.
        qmPressKey(WXK_DOWN);
        qmPressKey(WXK_SPACE);
        EXPECT_TRUE(qmProgramSettleUntil([format] { return format->GetSelection() == 1; }))
            << "Down did not reach the formats; the focus is on " << WizardFocusDescribe(wxWindow::FindFocus());
        qmPressKey(WXK_ESCAPE);
        EXPECT_TRUE(qmProgramSettleUntil([wizard] { return !wizard->IsModal(); })) << "Escape did not cancel";
    });
    qmMainFrame& frame = qmProgramMainFrame();
    frame.Raise();
    qmSettleWindows();
    qmPressKey('E', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&answers] { return answers.GetShownCount() >= 1; }));
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}
