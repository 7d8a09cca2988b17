// The report templates as a writer manages them: Plotweave > Report Preferences..., "Browse and Edit...",
// a template deleted in the manager. What the manager did is done at once, so the outliner's Report pane
// follows it whatever button then closes the preferences.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "outline/cards/reportpane.h"
#include "outline/model/document.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "outline/reports/templatemanager.h"
#include "preferences/reportpage.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/listbox.h>

namespace
{
const int kReportTemplatesPreferencesCommand = 4655;

wxChoice* ReportTemplatesPaneChoice()
{
    return wxDynamicCast(wxWindow::FindWindowById(qmID_REPORT_TEMPLATE_CHOICE, &qmProgramMainFrame()), wxChoice);
}

// A template of the writer's own beside the default, made the current one and shown in the Report pane.
qmPlotweaveReport* ReportTemplatesAddCurrent(const wxString& name)
{
    qmPlotweaveReport* base = qmPlotweaveReport::GetTemplate(0);
    if (!base)
        return nullptr;
    auto* added = new qmPlotweaveReport(name, wxEmptyString);
    added->CopyStyles(*base);
    qmPlotweaveReport::AddTemplate(added);
    if (!added->SaveTemplate())
        return nullptr;
    qmGetReportServices().SetCurrentReportTemplateName(name);
    qmGetToolWindowHooks().RefreshReportWindows(false, true);
    return added;
}
} // namespace

// The current template "Harbour cut" deleted in the manager (Delete, Yes), then Cancel in the manager and
// Cancel in the preferences: the file is gone and the Report pane offers and shows the template that is
// current now, not the deleted one.
TEST_F(WriterFirstHour, ATemplateDeletedInTheManagerLeavesTheReportPaneAtOnce)
{
    ASSERT_TRUE(qmProgramShowOutline());
    const wxString name = wxT("Harbour cut");
    qmPlotweaveReport* added = ReportTemplatesAddCurrent(name);
    ASSERT_TRUE(added);
    const wxString file = qmGetReportServices().GetReportTemplateDir() + wxT("/") + name + wxT(".pvt");
    ASSERT_TRUE(wxFileName::FileExists(file));
    wxChoice* paneChoice = ReportTemplatesPaneChoice();
    ASSERT_TRUE(paneChoice);
    ASSERT_EQ(name, paneChoice->GetStringSelection());

    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog& preferences) {
        wxWindow* browse = preferences.FindWindow(qmPlotweaveReportSettingsPage::ID_BROWSE_AND_EDIT);
        ASSERT_TRUE(browse) << "the preferences open on the report page";
        qmClickWindow(browse);
        qmSettleWindows();
        qmClickWindow(preferences.FindWindow(wxID_CANCEL));
        qmSettleWindows();
    });
    qmAnswerWithRealEvents(answers, [&name](wxDialog& manager) {
        auto* list = wxDynamicCast(manager.FindWindow(qmPlotweaveReportDialog::ID_REPORT_TEMPLATE_LIST), wxListBox);
        ASSERT_TRUE(list);
        // Opened on the current template: its row is the one selected.
        ASSERT_EQ(name, list->GetStringSelection());
        qmClickWindow(manager.FindWindow(qmPlotweaveReportDialog::ID_REPORT_DELETE));
        qmSettleWindows();
        qmClickWindow(manager.FindWindow(qmPlotweaveReportDialog::ID_REPORT_CANCEL));
        qmSettleWindows();
    });
    answers.Answer(wxID_YES);
    EXPECT_TRUE(qmProgramCommand(kReportTemplatesPreferencesCommand));
    qmSettleWindows();
    ASSERT_EQ(3u, answers.GetShownCount());
    EXPECT_EQ(wxT("Really delete this report template?"), answers.GetShown()[2].message);
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    EXPECT_FALSE(wxFileName::FileExists(file));
    EXPECT_EQ(nullptr, qmPlotweaveReport::FindTemplate(name));
    const wxString current = qmGetReportServices().GetCurrentReportTemplateName();
    EXPECT_NE(name, current);
    paneChoice = ReportTemplatesPaneChoice();
    ASSERT_TRUE(paneChoice);
    EXPECT_EQ(wxNOT_FOUND, paneChoice->FindString(name)) << "the pane still offers the deleted template";
    EXPECT_EQ(current, paneChoice->GetStringSelection());
}
