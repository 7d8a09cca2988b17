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
} // namespace

TEST_F(WriterFirstHour, AFileThatIsNoBookLeavesTheOpenBookAndTheLastBookAlone)
{
    for (const bool journal : {true, false})
    {
        SCOPED_TRACE(journal ? "journal" : "notebook");
        const wxString kind = journal ? wxT("Journal") : wxT("Notebook");
        const wxString extension = journal ? wxT(".qmj") : wxT(".qmn");
        qmBookToolWindow* window = OpenFailureBookWindow(journal);
        ASSERT_TRUE(window);
        const wxString writers = qmProgramHomeDir().File(wxT("Writer") + extension);
        ASSERT_TRUE(window->OpenBook(writers, true));
        qmProgramBringToFront(window);
        wxRichTextCtrl* editor = window->GetRichTextEditor();
        ASSERT_TRUE(editor);
        qmClickWindow(editor);
        qmTypeText(wxT("A typed line"));
        ASSERT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("A typed line"); }, 50));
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
