// A dialog of tabs answers the mouse on its buttons whichever tab the writer looked at: View >
// Properties..., a click on each tab in turn, then a click on "Close" closes it. The cause was a page
// taller than its notebook, running over the button; no dialog of tabs lets a page out of its notebook.
#include "inprocess/programsession.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>

namespace
{
const int kDocumentPropertiesCommand = 1255;
const int kImportImagesCommand = 1256;

// The first book control below the window, or null.
wxBookCtrlBase* NotebookDialogClicksBook(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* book = wxDynamicCast(child, wxBookCtrlBase))
            return book;
        if (wxBookCtrlBase* inner = NotebookDialogClicksBook(child))
            return inner;
    }
    return nullptr;
}

// A click in the middle of the tab of the page, as a writer picks it.
void NotebookDialogClicksTab(wxBookCtrlBase* book, size_t page)
{
    for (int x = 2; x < book->GetSize().x; x += 4)
        for (int y = 2; y < 40 && y < book->GetSize().y; y += 4)
        {
            long flags = 0;
            if (book->HitTest(wxPoint(x, y), &flags) == int(page))
            {
                // The middle of the tab: from the first hit, along the row to the last.
                int right = x;
                while (book->HitTest(wxPoint(right + 1, y), &flags) == int(page))
                    ++right;
                qmClickWindow(book, wxPoint((x + right) / 2, y + 6));
                qmSettleWindows();
                return;
            }
        }
    ADD_FAILURE() << "no tab found for page " << page;
}
} // namespace

namespace
{
// Every shown page of every book control inside the window lies inside its book.
void NotebookDialogClicksExpectPagesInside(wxWindow* window, const wxString& dialog)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        if (auto* book = wxDynamicCast(child, wxBookCtrlBase))
            for (size_t i = 0; i < book->GetPageCount(); ++i)
            {
                wxWindow* page = book->GetPage(i);
                if (page && page->IsShown())
                    EXPECT_TRUE(book->GetScreenRect().Contains(page->GetScreenRect()))
                        << dialog << ", page \"" << book->GetPageText(i) << "\": " << page->GetSize().x << "x"
                        << page->GetSize().y << " in a book of " << book->GetSize().x << "x" << book->GetSize().y;
            }
        NotebookDialogClicksExpectPagesInside(child, dialog);
    }
}

// Shows every page of the dialog's books in turn and checks where the pages lie; the number of books.
int NotebookDialogClicksWalk(wxWindow* window, const wxString& dialog)
{
    int books = 0;
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        if (auto* book = wxDynamicCast(child, wxBookCtrlBase))
        {
            ++books;
            for (size_t i = 0; i < book->GetPageCount(); ++i)
            {
                book->SetSelection(i);
                qmSettleWindows();
                NotebookDialogClicksExpectPagesInside(book->GetParent(), dialog);
                books += NotebookDialogClicksWalk(book->GetPage(i), dialog);
            }
        }
        else
            books += NotebookDialogClicksWalk(child, dialog);
    }
    return books;
}
} // namespace

TEST_F(WriterFirstHour, NoDialogOfTabsLetsAPageOutOfItsNotebook)
{
    ASSERT_TRUE(qmProgramShowOutline());
    const struct
    {
        const char* dialog;
        int command;
    } dialogs[] = {
        {"Project Properties", kDocumentPropertiesCommand},
        {"Sheet Properties", 4619},
        {"Auto-Replace Preferences", 14019},
        {"Import Images", kImportImagesCommand},
    };
    for (const auto& row : dialogs)
    {
        if (row.command == kImportImagesCommand)
            ASSERT_TRUE(qmProgramNewScrapbook(wxT("Tabs.qms")));
        SCOPED_TRACE(row.dialog);
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&row](wxDialog& shown) {
            EXPECT_GT(NotebookDialogClicksWalk(&shown, row.dialog), 0) << "the dialog has tabs";
            shown.EndModal(wxID_CANCEL);
        });
        EXPECT_TRUE(qmProgramCommand(row.command));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    qmProgramSaveAndCloseAll();
}

TEST_F(WriterFirstHour, PropertiesClosesOnAClickOfCloseWhicheverTabWasShown)
{
    ASSERT_TRUE(qmProgramShowOutline());
    for (size_t tab : {size_t(1), size_t(0)})
    {
        SCOPED_TRACE(tab);
        qmDialogAnswerer answers;
        int closedWith = wxID_NONE;
        qmAnswerWithRealEvents(answers, [tab, &closedWith](wxDialog& shown) {
            wxBookCtrlBase* book = NotebookDialogClicksBook(&shown);
            ASSERT_TRUE(book);
            ASSERT_LT(tab, book->GetPageCount());
            NotebookDialogClicksTab(book, book->GetPageCount() - 1);
            NotebookDialogClicksTab(book, tab);
            ASSERT_EQ(int(tab), book->GetSelection());
            wxWindow* close = shown.FindWindow(wxID_CANCEL);
            ASSERT_TRUE(close);
            qmClickWindow(close);
            qmSettleWindows();
            closedWith = shown.IsModal() ? wxID_NONE : shown.GetReturnCode();
        });
        EXPECT_TRUE(qmProgramCommand(kDocumentPropertiesCommand));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        EXPECT_EQ(wxID_CANCEL, closedWith) << "the click on Close ended the dialog";
    }
}
