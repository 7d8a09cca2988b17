// A file that is not a book, chosen in the journal's or the notebook's Open: the writer is told so, the
// book that was open stays open with the page being typed, nothing is made beside the file, and the tool's
// last book (which the next start and the tool's icon open) stays the writer's book.
#include "inprocess/programsession.h"

#include "books/bookdocument.h"
#include "books/booktoolwindows.h"
#include "mainwindow/mainframe.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/richtext/richtextctrl.h>
#include "mainwindow/newfiledialog.h"
#include "outline/model/document.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"

namespace
{
qmBookToolWindow* OpenFailureBookWindow(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

wxString OpenFailureLastFile(const wxString& kind)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetStringSetting(kind + wxT("/LastFile"), wxEmptyString) : wxString();
}

// The book opened in its tool, brought forward, and a line typed into its page with real clicks and keys;
// null when any of it did not happen.
qmBookToolWindow* OpenFailureTypedBook(bool journal, const wxString& path)
{
    qmBookToolWindow* window = OpenFailureBookWindow(journal);
    if (!window || !window->OpenBook(path, true))
        return nullptr;
    qmProgramBringToFront(window);
    wxRichTextCtrl* editor = window->GetRichTextEditor();
    if (!editor)
        return nullptr;
    // A click whose press went to what an earlier step left (a grab, a closing popup) leaves the keys
    // elsewhere; the hand clicks again.
    for (int click = 0; click < 2 && wxWindow::FindFocus() != editor; ++click)
    {
        qmClickWindow(editor);
        qmProgramWaitUntil([editor] { return wxWindow::FindFocus() == editor; }, 3000);
    }
    if (wxWindow::FindFocus() != editor)
        return nullptr;
    qmTypeText(wxT("A typed line"));
    return qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("A typed line"); }, 50) ? window
                                                                                                   : nullptr;
}
} // namespace

TEST_F(WriterFirstHour, AFileThatIsNoBookLeavesTheOpenBookAndTheLastBookAlone)
{
    for (const bool journal : {true, false})
    {
        SCOPED_TRACE(journal ? "journal" : "notebook");
        const wxString kind = journal ? wxT("Journal") : wxT("Notebook");
        const wxString extension = journal ? wxT(".qmj") : wxT(".qmn");
        const wxString writers = qmProgramHomeDir().File(wxT("Writer") + extension);
        qmBookToolWindow* window = OpenFailureTypedBook(journal, writers);
        ASSERT_TRUE(window) << "the book did not open or take the typed line";
        wxRichTextCtrl* editor = window->GetRichTextEditor();
        ASSERT_EQ(writers, OpenFailureLastFile(kind));

        // Twenty-three bytes that are no book, chosen in the page menu's Open.
        const wxString bad = qmProgramHomeDir().Write(wxT("bad") + extension, std::string("not a book file at all!"));
        const wxString badFolder = qmProgramHomeDir().File(wxT("bad.dat"));
        {
            // What the page menu's Open does with the file chosen in its chooser. (Answering the real chooser
            // here depended on what earlier scenarios left in it, and failed only in the whole run.)
            qmDialogAnswerer answers;
            answers.Answer(wxID_OK);
            EXPECT_EQ(nullptr, window->OpenBook(bad, false));
            ASSERT_EQ(1u, answers.GetShownCount());
            EXPECT_EQ(wxT("Sorry, this is not a valid book file.\n") + bad, answers.GetShown()[0].message);
            EXPECT_EQ(0, answers.GetUnexpectedCount());
        }
        qmBookDocument* open = window->GetBookDocument();
        ASSERT_TRUE(open) << "the writer's book was closed for a file that is no book";
        EXPECT_EQ(writers, open->GetFilename());
        EXPECT_EQ(editor, window->GetRichTextEditor());
        EXPECT_TRUE(editor->IsShown());
        EXPECT_EQ(wxT("A typed line"), editor->GetValue());
        qmClickWindow(editor);
        qmTypeText(wxT(" and more"));
        qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("A typed line and more"); }, 50);
        EXPECT_EQ(wxT("A typed line and more"), editor->GetValue()) << "the page takes no typing";
        EXPECT_EQ(writers, OpenFailureLastFile(kind)) << "the file that is no book became the last book";
        EXPECT_FALSE(wxDirExists(badFolder)) << "a data folder was made for the file that is no book";

        // With no book open, the same file: refused, nothing made, the last book still the writer's.
        ASSERT_TRUE(window->CloseBook(true));
        {
            qmDialogAnswerer answers;
            answers.Answer(wxID_OK);
            EXPECT_EQ(nullptr, window->OpenBook(bad, false));
            EXPECT_EQ(1u, answers.GetShownCount());
        }
        EXPECT_EQ(nullptr, window->GetBookDocument());
        EXPECT_EQ(writers, OpenFailureLastFile(kind));
        EXPECT_FALSE(wxDirExists(badFolder));
        wxRemoveFile(bad);
    }
}

// File > New Project for a kind whose new document cannot be made (a file in a folder that takes none,
// a project whose questions the writer cancels): the writer is told why, and what was open in that tool
// stays open as it was, with the page being typed.
namespace
{
const int kNewFailureShowOutliner = 3501;

} // namespace

TEST_F(WriterFirstHour, ANewBookThatCannotBeMadeLeavesTheOpenBookOpen)
{
    for (const bool journal : {true, false})
    {
        SCOPED_TRACE(journal ? "journal" : "notebook");
        const wxString kind = journal ? wxT("Journal") : wxT("Notebook");
        const wxString extension = journal ? wxT(".qmj") : wxT(".qmn");
        const wxString writers = qmProgramHomeDir().File(wxT("KeptWhenNewFails") + extension);
        qmBookToolWindow* window = OpenFailureTypedBook(journal, writers);
        ASSERT_TRUE(window) << "the book did not open or take the typed line";
        wxRichTextCtrl* editor = window->GetRichTextEditor();
        ASSERT_EQ(writers, OpenFailureLastFile(kind));

        {
            // File > New with the book's page in front asks for the new book's file at once.
            qmDialogAnswerer answers;
            // Nothing can be made in /proc, whoever runs the tests: the book's data folder is refused first.
            answers.Answer(qmAnswerFileChooser(wxT("/proc/nope") + extension));
            answers.Answer(wxID_OK);
            EXPECT_TRUE(qmProgramCommand(wxID_NEW));
            ASSERT_EQ(2u, answers.GetShownCount()) << answers.GetShown()[0].className;
            EXPECT_EQ(wxT("Sorry, could not create the folder /proc/nope.dat."), answers.GetShown()[1].message);
            EXPECT_EQ(0, answers.GetUnexpectedCount());
        }
        qmBookDocument* open = window->GetBookDocument();
        ASSERT_TRUE(open) << "the writer's book was closed for a book that could not be made";
        EXPECT_EQ(writers, open->GetFilename());
        EXPECT_EQ(editor, window->GetRichTextEditor());
        EXPECT_TRUE(editor->IsShownOnScreen());
        EXPECT_EQ(wxT("A typed line"), editor->GetValue());
        qmClickWindow(editor);
        qmTypeText(wxT(" and more"));
        qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("A typed line and more"); }, 50);
        EXPECT_EQ(wxT("A typed line and more"), editor->GetValue()) << "the page takes no typing";
        EXPECT_EQ(writers, OpenFailureLastFile(kind));

        ASSERT_TRUE(window->CloseBook(true));
    }
}

// The pinboard's New: a board file that cannot be written is refused before the board on screen closes.
TEST_F(WriterFirstHour, ANewPinboardThatCannotBeWrittenLeavesTheOpenBoard)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const wxString kept = qmProgramHomeDir().File(wxT("KeptBoard.qmp"));
    qmPinboardDocument* board = qmProgramNewPinboard(window, kept);
    ASSERT_TRUE(board);
    // File > New with the outliner in front, where "New Project" offers every kind.
    ASSERT_TRUE(qmProgramCommand(kNewFailureShowOutliner));
    {
        qmDialogAnswerer answers;
        answers.Answer(qmNewFileDialog::ID_PINBOARD);
        answers.Answer(qmAnswerFileChooser(wxT("/proc/nope.qmp")));
        answers.Answer(wxID_OK);
        EXPECT_TRUE(qmProgramCommand(wxID_NEW));
        ASSERT_EQ(3u, answers.GetShownCount());
        EXPECT_EQ(wxT("Sorry, the pinboard file /proc/nope.qmp could not be created. Please try another."),
                  answers.GetShown()[2].message);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(board, window->GetDocument()) << "the board on screen was closed for one that could not be made";
    EXPECT_EQ(kept, window->GetDocument() ? window->GetDocument()->GetFilename() : wxString());
    EXPECT_FALSE(wxFileExists(wxT("/proc/nope.qmp")));
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// The outliner's New: cancelling the new project's questions keeps the project that was open (saved, so
// that its closing would ask nothing).
TEST_F(WriterFirstHour, CancellingANewProjectKeepsTheOpenProject)
{
    qmPlotweaveDocument* project = qmProgramShowOutline();
    ASSERT_TRUE(project);
    const wxString path = qmProgramHomeDir().File(wxT("KeptStory.pvk"));
    project->SetFilename(path, true);
    project->SetDocumentSaved(true);
    ASSERT_TRUE(project->Save());
    ASSERT_FALSE(project->IsModified());
    {
        qmDialogAnswerer answers;
        answers.Answer(qmNewFileDialog::ID_PLOTWEAVE);
        answers.Answer(wxID_CANCEL); // the new project's first question
        EXPECT_TRUE(qmProgramCommand(wxID_NEW));
        EXPECT_EQ(2u, answers.GetShownCount());
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(project, qmProgramOutline()) << "the open project was closed for a new one the writer cancelled";
    EXPECT_EQ(path, project->GetFilename());
    EXPECT_FALSE(project->IsModified());
}
