// A journal day or notebook page whose file cannot be written (a folder stands in its place): Ctrl+PgUp
// asks in the File Saving Problem dialog, and Cancel there keeps the writer on the page with her words,
// still to be saved; once the place can be written, the same key saves the page and moves on.
#include "inprocess/programsession.h"

#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/booktoolwindows.h"
#include "books/bookview.h"
#include "books/journalview.h"
#include "books/notebookview.h"
#include "dialogs/filesaveproblemdialog.h"
#include "mainwindow/mainframe.h"
#include "projects/document.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>

namespace
{
qmBookToolWindow* BookSaveCancelWindow(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// The File Saving Problem dialog answered with its "Cancel" choice and OK; anything else asked fails.
void BookSaveCancelAnswerCancel(qmDialogAnswerer& answers)
{
    answers.Answer([](wxDialog* shown) {
        auto* problem = wxDynamicCast(shown, wxFileSaveProblemDialog);
        auto* cancel =
            problem ? wxDynamicCast(problem->FindWindow(wxFileSaveProblemDialog::ID_CANCEL), wxRadioButton) : nullptr;
        if (!cancel)
        {
            ADD_FAILURE() << "asked: \"" << shown->GetTitle() << "\"";
            return int(wxID_CANCEL);
        }
        cancel->SetValue(true);
        return int(wxID_OK);
    });
}
} // namespace

TEST_F(WriterFirstHour, CancelInTheSavingProblemOfABookPageKeepsTheWriterOnThePage)
{
    for (const bool isJournal : {true, false})
    {
        SCOPED_TRACE(isJournal ? "journal" : "notebook");
        qmBookToolWindow* window = BookSaveCancelWindow(isJournal);
        ASSERT_TRUE(window);
        // Named apart from every other scenario's files: the book's data folder must be this scenario's own.
        const wxString bookPath =
            qmProgramHomeDir().File(isJournal ? wxT("Unwritten page.qmj") : wxT("Unwritten page.qmn"));
        ASSERT_TRUE(window->OpenBook(bookPath, true));
        ASSERT_TRUE(qmProgramCommand(isJournal ? 3503 : 3504));
        qmSettleWindows();
        qmBookView* view = window->GetView();
        ASSERT_TRUE(view);
        auto* journal = wxDynamicCast(view, qmJournalView);
        auto* notebook = wxDynamicCast(view, qmNotebookView);
        ASSERT_TRUE(isJournal ? journal->GoToDate(wxDateTime(14, wxDateTime::Mar, 2024)) : notebook->GoToPage(3));
        const wxString start = view->GetCurrentEntryName();
        qmBookEntry* entry = view->GetCurrentEntry();
        ASSERT_TRUE(entry);

        // The writer's words typed into the page, and a folder where the page's file would go.
        wxRichTextCtrl* editor = window->GetRichTextEditor();
        ASSERT_TRUE(editor && editor->IsShownOnScreen());
        qmClickWindow(editor);
        qmTypeText(wxT("Tide out"));
        qmSettleWindows();
        ASSERT_TRUE(entry->IsModified()) << "typing left the page unmodified";
        const wxString pageFile = entry->GetFilePath(view->GetBookDocument());
        ASSERT_TRUE(wxFileName::Mkdir(pageFile, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));

        {
            qmDialogAnswerer answers;
            BookSaveCancelAnswerCancel(answers);
            qmPressKey(WXK_PAGEUP, wxMOD_CONTROL);
            qmSettleWindows();
            EXPECT_EQ(1u, answers.GetShownCount()) << "the failed save asked nothing";
        }
        EXPECT_EQ(start, view->GetCurrentEntryName()) << "Cancel did not stop the move";
        EXPECT_EQ(entry, view->GetCurrentEntry());
        EXPECT_TRUE(entry->IsModified()) << "Cancel took the page for saved";
        EXPECT_NE(wxNOT_FOUND, editor->GetValue().Find(wxT("Tide out"))) << "the page lost its words";

        // The place can be written again: the same key saves the page and moves on.
        ASSERT_TRUE(wxFileName::Rmdir(pageFile));
        {
            qmDialogAnswerer answers;
            qmPressKey(WXK_PAGEUP, wxMOD_CONTROL);
            qmSettleWindows();
            EXPECT_EQ(0u, answers.GetShownCount());
        }
        EXPECT_NE(start, view->GetCurrentEntryName()) << "Ctrl+PgUp stayed on the page";
        EXPECT_TRUE(wxFileExists(pageFile)) << "the page was not saved on leaving it";
        EXPECT_TRUE(window->CloseBook(true));
    }
}

// The same Cancel in a text scrap's Check Spelling, which writes the scrap before checking it: the check
// stops and the words typed stay in the scrap, still to be saved (the check went on and read the scrap back
// from its file).
TEST_F(WriterFirstHour, CancelInTheSavingProblemOfATextScrapsSpellingCheckKeepsItsWords)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Unwritten scrap.qms"));
    ASSERT_NE(nullptr, project);
    qmPressKey('T', wxMOD_CONTROL | wxMOD_ALT);
    ASSERT_TRUE(qmProgramSettleUntil([project] { return project->GetRootNode()->GetChildren().GetCount() == 1; }));
    auto* scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), qmRichTextScrap);
    ASSERT_NE(nullptr, scrap);
    ASSERT_TRUE(qmProgramSettleUntil([scrap] { return scrap->GetView() != nullptr; }));
    qmTypeText(wxT("Gulls over the evenning quay"));
    qmSettleWindows();
    auto* view = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    ASSERT_TRUE(view && view->GetEditor());
    const wxString file = scrap->GetFullPath();
    ASSERT_FALSE(file.empty());
    if (wxFileExists(file))
        ASSERT_TRUE(wxRemoveFile(file));
    ASSERT_TRUE(wxFileName::Mkdir(file, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    scrap->Modify(true);

    {
        qmDialogAnswerer answers;
        BookSaveCancelAnswerCancel(answers);
        wxCommandEvent spelling(wxEVT_MENU, 4815);
        view->ProcessEvent(spelling);
        qmSettleWindows();
        EXPECT_EQ(1u, answers.GetShownCount()) << "the failed save asked nothing, or the check went on";
    }
    EXPECT_NE(wxNOT_FOUND, view->GetEditor()->GetValue().Find(wxT("Gulls over the evenning quay")))
        << "the scrap lost its words: " << view->GetEditor()->GetValue();
    EXPECT_NE(wxNOT_FOUND, scrap->GetText().Find(wxT("Gulls"))) << "the scrap lost its words";
    EXPECT_TRUE(scrap->IsModified()) << "Cancel took the scrap for saved";

    ASSERT_TRUE(wxFileName::Rmdir(file));
    qmProgramSaveAndCloseAll();
}
