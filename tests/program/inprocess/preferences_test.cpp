// A writer changes the appearance preferences from the main window: the dialog opens on the page of the
// tool in front, Cancel leaves every setting as it was, OK keeps the change.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "mainwindow/mainframe.h"
#include "preferences/appearancepage.h"
#include "preferences/preferencesdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/spinctrl.h>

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
