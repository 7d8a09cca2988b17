// Failures the writer must hear of, told on screen and not only in the log file: a recent project that
// has since been deleted, chosen from each tool's recent list, and a workspace whose files are gone,
// loaded from the home window's Workspaces page.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "desktop/home/homewindow.h"
#include "desktop/home/workspaces.h"
#include "filesets/filesetsinstall.h"
#include "filesets/workspaces.h"
#include "mainwindow/mainframe.h"
#include "outline/model/document.h"
#include "pinboard/tool/pinboardwindow.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"
#include "toolhost/toolwindows.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filehistory.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace
{
qmBookToolWindow* WriterMessagesBookWindow(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// The message boxes shown that name the text.
int WriterMessagesBoxesNaming(const qmDialogAnswerer& answers, const wxString& text)
{
    int count = 0;
    for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
        if (shown.message.Find(text) != wxNOT_FOUND)
            ++count;
    return count;
}

bool WriterMessagesHistoryHolds(const wxFileHistory& history, const wxString& path)
{
    for (size_t i = 0; i < history.GetCount(); ++i)
        if (history.GetHistoryFile(i) == path)
            return true;
    return false;
}
} // namespace

// Each tool's File > Recent list, given a project deleted since it was listed: the entry leaves the list and
// one box says that the file is gone; nothing else is opened or closed for it.
TEST_F(WriterFirstHour, EveryRecentListSaysThatAProjectDeletedSinceIsGone)
{
    qmPinboardWindow* pinboard = qmProgramPinboardWindow();
    qmBookToolWindow* journal = WriterMessagesBookWindow(true);
    qmBookToolWindow* notebook = WriterMessagesBookWindow(false);
    pmProjectManager* scrapbooks = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(pinboard && pinboard->GetDocManager() && journal && notebook && scrapbooks);
    const struct
    {
        const char* list;
        wxFileHistory* history;
        int command;
        const char* file;
    } kLists[] = {
        {"Recent Plotweave", &qmProgramMainFrame().GetFileHistory(), qmID_FILE_HISTORY_BASE, "Gone/Harbour.pvk"},
        {"Recent Scrapbooks", &scrapbooks->GetFileHistory(), scrapbooks->GetFileHistory().GetBaseId(),
         "Gone/Research.qms"},
        {"Recent Journals", journal->GetFileHistory(), 4300, "Gone/Days.qmj"},
        {"Recent Notebooks", notebook->GetFileHistory(), 4100, "Gone/Ideas.qmn"},
        {"Recent Pinboards", pinboard->GetDocManager()->GetFileHistory(), qmID_PINBOARD_RECENT_FIRST,
         "Gone/Board.qmp"},
    };
    for (const auto& row : kLists)
    {
        SCOPED_TRACE(row.list);
        ASSERT_TRUE(row.history);
        const wxString gone = qmProgramHomeDir().File(row.file);
        ASSERT_FALSE(wxFileExists(gone));
        row.history->AddFileToHistory(gone);
        ASSERT_EQ(gone, row.history->GetHistoryFile(0));
        const size_t listed = row.history->GetCount();

        qmDialogAnswerer answers;
        answers.SetFallback(wxID_OK);
        ASSERT_TRUE(qmProgramCommand(row.command));
        qmSettleWindows();
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ(1, WriterMessagesBoxesNaming(answers, wxT("The file '") + gone + wxT("' doesn't exist")))
            << answers.GetShown()[0].message;
        EXPECT_FALSE(WriterMessagesHistoryHolds(*row.history, gone));
        EXPECT_EQ(listed - 1, row.history->GetCount());
    }
}

// Load Now on the Workspaces page of a workspace whose journal and pinboard were deleted: one box names
// both files and the workspace, with where to mend the paths.
TEST_F(WriterFirstHour, LoadNowNamesEachFileOfTheWorkspaceThatIsGone)
{
    const wxString name = wxT("Salt Road");
    const wxString journal = qmProgramHomeDir().File(wxT("Deleted/Days.qmj"));
    const wxString pinboard = qmProgramHomeDir().File(wxT("Deleted/Board.qmp"));
    qmFileConfigurations* workspaces = qmGetProgramWorkspaces();
    ASSERT_NE(nullptr, workspaces);

    qmHomeWindow* home = qmProgramShowHomePage(qmHomeWindow::PAGE_WORKSPACES);
    ASSERT_NE(nullptr, home) << "View > Home";
    auto* page = wxDynamicCast(home->GetWorkspaces(), qmWorkspacesPanel);
    ASSERT_NE(nullptr, page);
    qmSettleWindows();

    {
        qmDialogAnswerer answers;
        answers.Answer([&name](wxDialog* dialog) {
            static_cast<wxTextEntryDialog*>(dialog)->SetValue(name);
            return int(wxID_OK);
        });
        qmClickWindow(page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_ADD));
        qmSettleWindows();
        ASSERT_EQ(0u, answers.GetPendingCount());
    }
    ASSERT_NE(nullptr, workspaces->FindConfiguration(name));
    static_cast<wxTextCtrl*>(page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_JOURNAL))->SetValue(journal);
    static_cast<wxTextCtrl*>(page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_PINBOARD))->SetValue(pinboard);
    qmSettleWindows();

    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_OK);
        wxWindow* loadNow = page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_LOAD_NOW);
        ASSERT_TRUE(loadNow && loadNow->IsShownOnScreen() && loadNow->IsEnabled());
        qmClickWindow(loadNow);
        qmSettleWindows();
        ASSERT_EQ(1u, answers.GetShownCount());
        const wxString message = answers.GetShown()[0].message;
        EXPECT_NE(wxNOT_FOUND, message.Find(wxString::Format(wxT("Could not find journal %s in workspace %s."),
                                                              journal, name)))
            << message;
        EXPECT_NE(wxNOT_FOUND, message.Find(wxString::Format(wxT("Could not find pinboard file %s in workspace %s."),
                                                              pinboard, name)))
            << message;
        EXPECT_NE(wxNOT_FOUND, message.Find(wxT("Please check your paths in File Manager/Workspaces."))) << message;
    }

    // Deleted again, so later scenarios find the list as it was.
    page->GetWorkspaceChoice()->SetStringSelection(name);
    wxCommandEvent choose(wxEVT_COMBOBOX, qmWorkspacesPanel::ID_WORKSPACE_CHOICE);
    choose.SetEventObject(page->GetWorkspaceChoice());
    page->ProcessWindowEvent(choose);
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_YES);
        qmClickWindow(page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_DELETE));
        qmSettleWindows();
    }
    EXPECT_EQ(nullptr, workspaces->FindConfiguration(name));
    ASSERT_TRUE(qmSaveFileSetLists());
    home->GetNotebook()->SetSelection(qmHomeWindow::PAGE_FAVOURITES);
}

// The save question on closing a changed outline is captioned with the program's name, as every other
// document's question is, not with a name of its own that carries the version.
TEST_F(WriterFirstHour, TheSaveQuestionOfAChangedOutlineIsCaptionedWithTheProgramsName)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmProgramNewCards(1);
    ASSERT_TRUE(qmProgramOutline()->IsModified());
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_CANCEL);
        qmProgramCommand(wxID_CLOSE);
        qmSettleWindows();
        ASSERT_EQ(1u, answers.GetShownCount()) << "no question was asked";
        EXPECT_TRUE(answers.GetShown()[0].message.StartsWith(wxT("Do you want to save changes to")))
            << answers.GetShown()[0].message;
        EXPECT_EQ(wxT("Quillmere"), answers.GetShown()[0].title);
    }
    ASSERT_TRUE(qmProgramOutline()) << "Cancel closed the outline";
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}
