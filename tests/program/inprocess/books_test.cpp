// A writer keeps a journal and a notebook: makes a new book, types today's entry (a page), saves, closes
// the book, opens it again from the application and finds the words; then exports chosen entries as
// HTML, text and OpenDocument text. Over a longer journal the writer opens the index, jumps to an entry,
// looks at the book's properties and turns the journal into a help book.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookindex.h"
#include "books/bookkeys.h"
#include "books/booktoolwindows.h"
#include "books/journalview.h"
#include "books/notebookview.h"
#include "mainwindow/mainframe.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/zipstrm.h>
#include <wx/wfstream.h>

namespace
{
// Goes from the main frame to the tool's container and from there, through the hooks, to the book
// window. The result is null when the container is missing or its window is of another class, so
// each scenario asserts it before use.
qmBookToolWindow* BooksScenarioWindow(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// Types the text at the end of the page editor as the writer's keys would change it.
void BooksScenarioType(qmBookWindow* window, const wxString& text)
{
    // WriteText changes the control directly and sends no key events. It writes at the caret,
    // hence the move to the end first, which keeps words already on the page in front of the new
    // ones.
    wxRichTextCtrl* editor = window->GetRichTextEditor();
    editor->SetFocus();
    editor->SetInsertionPointEnd();
    editor->WriteText(text);
    qmProgramSettleUntil([] { return true; }, 5);
}
} // namespace

TEST_F(WriterFirstHour, KeepsAJournalEntryAcrossClosingAndReopening)
{
    qmBookToolWindow* window = BooksScenarioWindow(true);
    ASSERT_TRUE(window) << "the journal tool page is there";
    const wxString path = qmProgramHomeDir().File(wxT("Diary.qmj"));
    ASSERT_TRUE(window->OpenBook(path, true)) << "a new journal is made where none was";
    auto* view = wxDynamicCast(window->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->GetCurrentEntry());
    EXPECT_EQ(qmFormatJournalKey(wxDateTime::Now()), view->GetCurrentEntry()->GetName()) << "it opens at today";

    BooksScenarioType(window, wxT("The rain stopped at noon."));
    EXPECT_TRUE(view->GetCurrentEntry()->IsModified());
    // Saved before closing, so this scenario tests Save itself; the notebook scenario leaves the
    // saving to CloseBook.
    ASSERT_TRUE(view->GetDocument()->Save());
    ASSERT_TRUE(window->CloseBook(false));
    EXPECT_FALSE(window->GetView());

    ASSERT_TRUE(qmProgramApp().OpenJournal(path, true)) << "the application opens journals in the tool";
    // The view has to be fetched again: closing the book took the earlier one away, and the old
    // pointer must not be used.
    view = wxDynamicCast(window->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    EXPECT_NE(wxNOT_FOUND, window->GetRichTextEditor()->GetValue().Find(wxT("The rain stopped at noon.")));

    // Export today's entry in the three forms.
    wxArrayString names;
    // One name with one flag limits the three exports below to today's entry.
    names.Add(view->GetCurrentEntry()->GetName());
    wxArrayInt flags;
    flags.Add(1);
    const wxString html = qmProgramHomeDir().File(wxT("Diary.html"));
    const wxString text = qmProgramHomeDir().File(wxT("Diary.txt"));
    const wxString odt = qmProgramHomeDir().File(wxT("Diary.odt"));
    ASSERT_TRUE(view->WriteBookHtml(html, qmBOOK_HTML_EMBED_PICTURES, names, flags));
    ASSERT_TRUE(view->ExportText(text, names, flags));
    ASSERT_TRUE(view->ExportOdt(odt, 0, names, flags));
    // The sentence has no markup characters and is plain ASCII, so the same bytes can be searched
    // for in the HTML and in the text file.
    EXPECT_NE(std::string::npos, qmReadFileBytes(html).find("The rain stopped at noon."));
    EXPECT_NE(std::string::npos, qmReadFileBytes(text).find("The rain stopped at noon."));
    wxFileInputStream file(odt);
    wxZipInputStream zip(file);
    bool hasContent = false;
    // An OpenDocument file is a zip archive. GetNextEntry hands over an entry the caller must
    // free, and null after the last one, so the pointer in the condition both frees the entries
    // and ends the loop.
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()})
        hasContent = hasContent || entry->GetName() == wxT("content.xml");
    EXPECT_TRUE(hasContent);
    EXPECT_TRUE(window->CloseBook(false));
}

TEST_F(WriterFirstHour, KeepsANotebookPageAcrossClosingAndReopening)
{
    qmBookToolWindow* window = BooksScenarioWindow(false);
    ASSERT_TRUE(window) << "the notebook tool page is there";
    const wxString path = qmProgramHomeDir().File(wxT("Ideas.qmn"));
    ASSERT_TRUE(window->OpenBook(path, true));
    auto* view = wxDynamicCast(window->GetView(), qmNotebookView);
    ASSERT_TRUE(view);
    EXPECT_EQ(wxT("001"), view->GetCurrentEntryName());
    // Writing on the second page makes the reopening check mean something: a notebook that merely
    // started at its first page would show 001, not 002. The entry name is padded to three digits,
    // while the caption has the bare number.
    ASSERT_TRUE(view->GoToNextPage());
    BooksScenarioType(window, wxT("A lighthouse keeper who cannot swim."));
    EXPECT_EQ(wxT("Ideas, Page 2"), view->GetPageCaption());
    ASSERT_TRUE(window->CloseBook(false)) << "closing saves the modified book";

    ASSERT_TRUE(qmProgramApp().OpenNotebook(path, true));
    view = wxDynamicCast(window->GetView(), qmNotebookView);
    ASSERT_TRUE(view);
    EXPECT_EQ(wxT("002"), view->GetCurrentEntryName()) << "the notebook reopens at the last page shown";
    EXPECT_NE(wxNOT_FOUND, window->GetRichTextEditor()->GetValue().Find(wxT("A lighthouse keeper who cannot swim.")));
    EXPECT_TRUE(window->CloseBook(false));
}

TEST_F(WriterFirstHour, FindsAnEntryThroughTheIndexAndMakesAHelpBook)
{
    qmBookToolWindow* window = BooksScenarioWindow(true);
    ASSERT_TRUE(window);
    const wxString path = qmProgramHomeDir().File(wxT("Travels.qmj"));
    ASSERT_TRUE(window->OpenBook(path, true));
    auto* view = wxDynamicCast(window->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    // Fixed dates give known keys and a known order. The 14th and 15th get words; the 16th is
    // opened and left blank, so the writer has left both written days before the index is asked
    // for.
    ASSERT_TRUE(view->GoToDate(wxDateTime(14, wxDateTime::Jul, 2021)));
    BooksScenarioType(window, wxT("Crossed the border at dawn."));
    ASSERT_TRUE(view->GoToDate(wxDateTime(15, wxDateTime::Jul, 2021)));
    // The characters &, < and > have a meaning in HTML, so the index must escape them for its text
    // to read back as typed.
    BooksScenarioType(window, wxT("Rain & fog <all day>."));
    ASSERT_TRUE(view->GoToDate(wxDateTime(16, wxDateTime::Jul, 2021)));

    // The index from the book's own menu command, then a jump to the first day.
    wxCommandEvent index(wxEVT_MENU, qmID_BOOK_INDEX);
    index.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(index);
    auto* frame = wxDynamicCast(view->GetIndexFrame(), qmBookIndexFrame);
    ASSERT_TRUE(frame) << "the index opens over the page";
    const wxString listed = frame->GetHtmlWindow()->ToText();
    EXPECT_NE(wxNOT_FOUND, listed.Find(wxT("Crossed the border at dawn.")));
    EXPECT_NE(wxNOT_FOUND, listed.Find(wxT("Rain & fog <all day>.")));
    // The link's target is the entry's key, year-month-day. The frame goes away as a result, so
    // the pointer to it must not be used after this call.
    frame->GetHtmlWindow()->OnLinkClicked(wxHtmlLinkInfo(wxT("2021-07-14")));
    qmProgramSettleUntil([&] { return view->GetIndexFrame() == nullptr; });
    EXPECT_FALSE(view->GetIndexFrame()) << "following a link closes the index";
    EXPECT_EQ(wxT("2021-07-14"), view->GetCurrentEntryName());
    EXPECT_NE(wxNOT_FOUND, window->GetRichTextEditor()->GetValue().Find(wxT("Crossed the border at dawn.")));

    // The properties window from the main window's command, with the journal in front.
    qmProgramCommand(3503);
    qmDialogAnswerer answers;
    // The answer is queued before the command runs, because a modal dialog holds the command until
    // it is answered.
    answers.Answer(wxID_CANCEL);
    EXPECT_TRUE(qmProgramCommand(1255));
    // Stops the scenario unless a dialog was shown, since the next line reads the first one.
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(wxT("Journal Properties"), answers.GetShown()[0].title);

    // The journal as a help book: a page per day with writing, under its date.
    const wxString help = qmProgramHomeDir().File(wxT("Travels.htb"));
    // Empty arrays name no entries, and the whole journal is exported: both written days are
    // expected in the archive.
    ASSERT_TRUE(view->ExportHelp(help, false, 0, wxArrayString(), wxArrayInt()));
    wxFileInputStream file(help);
    wxZipInputStream zip(file);
    wxArrayString names;
    wxString contents;
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()})
    {
        names.Add(entry->GetName());
        if (entry->GetName() == wxT("Travels.hhc"))
        {
            std::string bytes;
            char buffer[4096];
            // Reads the current entry in pieces until nothing comes: 5000 bytes would arrive as
            // 4096, then 904, then 0. The pieces are joined before decoding, as a UTF-8 character
            // may be split between two of them.
            while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
                bytes.append(buffer, zip.LastRead());
            contents = wxString::FromUTF8(bytes.c_str());
        }
    }
    // Sorting makes the comparison independent of the order in the archive. Travels1.htm and
    // Travels2.htm match the two days with words; the blank 16th adds no third.
    names.Sort();
    EXPECT_EQ(wxT("Travels.hhc Travels.hhp Travels.htm Travels1.htm Travels2.htm"), wxJoin(names, ' '));
    EXPECT_NE(wxNOT_FOUND, contents.Find(qmJournalHeadingForKey(wxT("2021-07-15"))));
    EXPECT_TRUE(window->CloseBook(false));
}
