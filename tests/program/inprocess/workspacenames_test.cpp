// Workspaces named as writers name them: a "/" and letters beyond ASCII in the name, added on the home
// window's Workspaces page, kept whole through two exits and starts, beside a workspace whose name differs
// from it only in letter case.
#include "inprocess/programsession.h"

#include "desktop/home/homewindow.h"
#include "desktop/home/workspaces.h"
#include "filesets/filesetsinstall.h"
#include "filesets/workspaces.h"
#include "mainwindow/mainframe.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace
{
void WorkspaceNamesClick(wxWindow* page, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(page->FindWindow(id));
    page->ProcessWindowEvent(click);
}

wxString WorkspaceNamesField(wxWindow* page, int id)
{
    return static_cast<wxTextCtrl*>(page->FindWindow(id))->GetValue();
}

// What a start shows after an exit: the list read from its file, in a new Workspaces page, with the
// named workspace chosen; its scrapbook and pinboard fields.
std::pair<wxString, wxString> WorkspaceNamesShownAfterRestart(qmFileConfigurations& list, const wxString& name)
{
    qmWorkspacesPanel::SetWorkspaceList(&list);
    auto* frame = new wxFrame(&qmProgramMainFrame(), wxID_ANY, wxT("Organizer"), wxDefaultPosition, wxSize(420, 640));
    auto* page = new qmWorkspacesPanel(frame);
    std::pair<wxString, wxString> fields;
    if (page->GetWorkspaceChoice()->SetStringSelection(name))
    {
        wxCommandEvent choose(wxEVT_COMBOBOX, qmWorkspacesPanel::ID_WORKSPACE_CHOICE);
        choose.SetEventObject(page->GetWorkspaceChoice());
        page->ProcessWindowEvent(choose);
        fields = {WorkspaceNamesField(page, qmWorkspacesPanel::ID_WORKSPACE_SCRAPBOOK),
                  WorkspaceNamesField(page, qmWorkspacesPanel::ID_WORKSPACE_PINBOARD)};
    }
    frame->Destroy();
    qmWorkspacesPanel::SetWorkspaceList(nullptr);
    return fields;
}
} // namespace

TEST_F(WriterFirstHour, AWorkspaceNamedWithASlashKeepsItsFilesThroughTwoRestarts)
{
    const wxString name = wxString::FromUTF8("Salt Road / \xC3\x86r\xC3\xB8");
    const wxString scrapbook = qmProgramHomeDir().File(wxT("Salt/Research.qms"));
    const wxString pinboard = qmProgramHomeDir().File(wxT("Salt/Board.qmp"));
    qmFileConfigurations* workspaces = qmGetProgramWorkspaces();
    ASSERT_NE(nullptr, workspaces);
    const size_t before = workspaces->GetCount();

    qmHomeWindow* home = qmProgramShowHomePage(qmHomeWindow::PAGE_WORKSPACES);
    ASSERT_NE(nullptr, home) << "View > Home";
    auto* page = wxDynamicCast(home->GetWorkspaces(), qmWorkspacesPanel);
    ASSERT_NE(nullptr, page);

    qmDialogAnswerer answers;
    answers.Answer([&name](wxDialog* dialog) {
        static_cast<wxTextEntryDialog*>(dialog)->SetValue(name);
        return int(wxID_OK);
    });
    WorkspaceNamesClick(page, qmWorkspacesPanel::ID_WORKSPACE_ADD);
    ASSERT_NE(nullptr, workspaces->FindConfiguration(name));
    static_cast<wxTextCtrl*>(page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_SCRAPBOOK))->SetValue(scrapbook);
    static_cast<wxTextCtrl*>(page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_PINBOARD))->SetValue(pinboard);

    // "salt road / ærø" is another name; the configuration would have taken both for one group.
    const wxString lower = name.Lower();
    const wxString journal = qmProgramHomeDir().File(wxT("Salt/Days.qmj"));
    answers.Answer([&lower](wxDialog* dialog) {
        static_cast<wxTextEntryDialog*>(dialog)->SetValue(lower);
        return int(wxID_OK);
    });
    WorkspaceNamesClick(page, qmWorkspacesPanel::ID_WORKSPACE_ADD);
    ASSERT_EQ(before + 2, workspaces->GetCount());
    ASSERT_NE(nullptr, workspaces->FindConfiguration(lower));
    workspaces->FindConfiguration(lower)->m_journal = journal;
    EXPECT_EQ(0u, answers.GetPendingCount());

    // Exit, start, exit again without touching it, start again: the same workspace each time.
    ASSERT_TRUE(qmSaveFileSetLists());
    qmFileConfigurations firstStart;
    ASSERT_TRUE(firstStart.Load());
    EXPECT_EQ(std::make_pair(scrapbook, pinboard), WorkspaceNamesShownAfterRestart(firstStart, name));
    ASSERT_TRUE(firstStart.Save());
    qmFileConfigurations secondStart;
    ASSERT_TRUE(secondStart.Load());
    EXPECT_EQ(before + 2, secondStart.GetCount());
    EXPECT_EQ(std::make_pair(scrapbook, pinboard), WorkspaceNamesShownAfterRestart(secondStart, name));
    ASSERT_NE(nullptr, secondStart.FindConfiguration(lower));
    EXPECT_EQ(journal, secondStart.FindConfiguration(lower)->m_journal);
    EXPECT_TRUE(secondStart.FindConfiguration(lower)->m_scrapbook.empty());

    // Deleted again on the page, so later scenarios find the list as it was.
    for (const wxString& added : {name, lower})
    {
        page->GetWorkspaceChoice()->SetStringSelection(added);
        wxCommandEvent choose(wxEVT_COMBOBOX, qmWorkspacesPanel::ID_WORKSPACE_CHOICE);
        choose.SetEventObject(page->GetWorkspaceChoice());
        page->ProcessWindowEvent(choose);
        WorkspaceNamesClick(page, qmWorkspacesPanel::ID_WORKSPACE_DELETE);
        EXPECT_EQ(nullptr, workspaces->FindConfiguration(added));
    }
    ASSERT_TRUE(qmSaveFileSetLists());
    home->GetNotebook()->SetSelection(qmHomeWindow::PAGE_FAVOURITES);
}

// A renamed workspace shows its new name in both boxes that had it chosen (the workspace and the
// default workspace), not only in their lists.
TEST_F(WriterFirstHour, ARenamedWorkspaceShowsItsNewNameInBothBoxes)
{
    qmFileConfigurations* workspaces = qmGetProgramWorkspaces();
    ASSERT_NE(nullptr, workspaces);
    qmHomeWindow* home = qmProgramShowHomePage(qmHomeWindow::PAGE_WORKSPACES);
    ASSERT_NE(nullptr, home) << "View > Home";
    auto* page = wxDynamicCast(home->GetWorkspaces(), qmWorkspacesPanel);
    ASSERT_NE(nullptr, page);
    wxComboBox* chosen = page->GetWorkspaceChoice();
    wxComboBox* byDefault = page->GetDefaultWorkspaceChoice();

    qmDialogAnswerer answers;
    const auto typeName = [&answers](const wxString& name) {
        answers.Answer([name](wxDialog* dialog) {
            static_cast<wxTextEntryDialog*>(dialog)->SetValue(name);
            return int(wxID_OK);
        });
    };
    typeName(wxT("Trip"));
    WorkspaceNamesClick(page, qmWorkspacesPanel::ID_WORKSPACE_ADD);
    ASSERT_NE(nullptr, workspaces->FindConfiguration(wxT("Trip")));
    ASSERT_TRUE(byDefault->SetStringSelection(wxT("Trip")));
    wxCommandEvent chooseDefault(wxEVT_COMBOBOX, qmWorkspacesPanel::ID_WORKSPACE_DEFAULT);
    chooseDefault.SetEventObject(byDefault);
    page->ProcessWindowEvent(chooseDefault);
    EXPECT_EQ(wxT("Trip"), chosen->GetValue());
    EXPECT_EQ(wxT("Trip"), byDefault->GetValue());

    typeName(wxT("Voyage"));
    WorkspaceNamesClick(page, qmWorkspacesPanel::ID_WORKSPACE_RENAME);
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    ASSERT_NE(nullptr, workspaces->FindConfiguration(wxT("Voyage")));
    EXPECT_EQ(wxT("Voyage"), chosen->GetValue());
    EXPECT_EQ(wxT("Voyage"), chosen->GetStringSelection());
    EXPECT_EQ(wxT("Voyage"), byDefault->GetValue());
    EXPECT_EQ(wxT("Voyage"), byDefault->GetStringSelection());

    // Back to the list as it was: the default too.
    WorkspaceNamesClick(page, qmWorkspacesPanel::ID_WORKSPACE_DELETE);
    EXPECT_EQ(nullptr, workspaces->FindConfiguration(wxT("Voyage")));
    EXPECT_EQ(wxT("<None>"), byDefault->GetValue());
    ASSERT_TRUE(qmSaveFileSetLists());
    home->GetNotebook()->SetSelection(qmHomeWindow::PAGE_FAVOURITES);
}
