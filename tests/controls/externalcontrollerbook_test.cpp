/*
 * Drives a wxExternalControllerBook inside a shown frame and checks which page is selected and
 * visible, which selection events reach the frame and where the pages are laid out. The fixture
 * writes the events as text into a shared log and can veto a change, so a test clears the log just
 * before the step whose events it wants to compare. The pages are panels with a best size chosen
 * by the test, which makes the book's own best size predictable. Lookups by text and window, the
 * forwarding of help requests and the gap above the pages are checked through the same fixture.
 */
#include "controls/externalcontrollerbook.h"

#include <gtest/gtest.h>
#include <wx/cshelp.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include <vector>

namespace {

// A page with a fixed best size.
class ControllerBookTestPage : public wxPanel
{
public:
    ControllerBookTestPage(wxWindow* parent, const wxSize& best) : wxPanel(parent), m_best(best) {}

protected:
    // Answering with a fixed value keeps the platform's own measuring out of it, so the sizes the
    // book computes can be compared exactly.
    wxSize DoGetBestSize() const override { return m_best; }

private:
    wxSize m_best;
};

class ControllerBookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "book", wxDefaultPosition, wxSize(400, 300));
        book = new wxExternalControllerBook(frame, 55);
        book->SetSize(0, 0, 300, 200);
        frame->Show();
        // Bound on the frame and not on the book: the events arrive here by propagating up from
        // the book, and the object and id still have to be the book's.
        frame->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
            log.push_back(wxString::Format("changing %d->%d", event.GetOldSelection(), event.GetSelection()));
            EXPECT_EQ(event.GetEventObject(), book);
            EXPECT_EQ(event.GetId(), 55);
            // The log line is written before the veto, so a refused change still leaves its
            // "changing" entry.
            if (veto)
                event.Veto();
        });
        frame->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
            log.push_back(wxString::Format("changed %d->%d", event.GetOldSelection(), event.GetSelection()));
        });
    }
    // Destroying the frame takes the book and the pages that are still its children along.
    void TearDown() override { frame->Destroy(); }
    wxWindow* NewPage(const wxSize& best = wxSize(10, 10)) { return new ControllerBookTestPage(book, best); }

    wxFrame* frame = nullptr;
    wxExternalControllerBook* book = nullptr;
    std::vector<wxString> log;
    bool veto = false;
};

} // namespace

TEST_F(ControllerBookTest, SelectionEventsInOrderWithVeto)
{
    wxWindow* first = NewPage();
    ASSERT_TRUE(book->AddPage(first, "First"));
    EXPECT_EQ(book->GetSelection(), -1) << "the first page without the select flag stays hidden";
    EXPECT_FALSE(first->IsShown());
    EXPECT_EQ(book->GetCurrentPageWindow(), nullptr);
    EXPECT_TRUE(log.empty());

    wxWindow* second = NewPage();
    wxWindow* third = NewPage();
    book->AddPage(second, "Second");
    book->AddPage(third, "Third");
    // The return value is the selection before the call, so -1 here means that no page was
    // selected, not that the call failed.
    EXPECT_EQ(book->SetSelection(1), -1);
    EXPECT_EQ(log, (std::vector<wxString>{"changing -1->1", "changed -1->1"}));
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(second->GetRect(), wxRect(wxPoint(0, 0), book->GetClientSize())) << "the page fills the client area";

    log.clear();
    EXPECT_EQ(book->SetSelection(1), 1) << "the current page: nothing sent";
    EXPECT_TRUE(log.empty());

    veto = true;
    // A vetoed call returns the old index 1, just as a successful one would. Whether the change
    // happened shows in the missing "changed" entry and in the selection below.
    EXPECT_EQ(book->SetSelection(2), 1);
    EXPECT_EQ(log, (std::vector<wxString>{"changing 1->2"}));
    EXPECT_EQ(book->GetSelection(), 1);
    EXPECT_TRUE(second->IsShown());
    EXPECT_FALSE(third->IsShown());

    log.clear();
    EXPECT_EQ(book->ChangeSelection(2), 1);
    EXPECT_TRUE(log.empty()) << "ChangeSelection sends nothing";
    EXPECT_EQ(book->GetCurrentPageWindow(), third);
    EXPECT_FALSE(second->IsShown());
    // Three pages have the indices 0 to 2. 7 and 3 lie beyond them and give -1, although page 2 is
    // selected at this point.
    EXPECT_EQ(book->SetSelection(7), -1);
    EXPECT_EQ(book->ChangeSelection(3), -1);
}

TEST_F(ControllerBookTest, RemovingPagesKeepsTheSelectionOnTheSamePage)
{
    wxWindow* pages[] = {NewPage(), NewPage(), NewPage()};
    book->AddPage(pages[0], "A");
    book->AddPage(pages[1], "B", true);
    book->AddPage(pages[2], "C");
    // Drops whatever adding B with the select flag has logged, so that the comparison below sees
    // the removal alone.
    log.clear();

    // Removing the selected one of three selects page 0, with events.
    EXPECT_TRUE(book->RemovePage(1));
    EXPECT_EQ(book->GetSelection(), 0);
    // The old index in the events is -1 and not 1: the removed page has stopped being the
    // selection before page 0 is chosen.
    EXPECT_EQ(log, (std::vector<wxString>{"changing -1->0", "changed -1->0"}));
    EXPECT_EQ(book->GetPageText(1), "C");
    // RemovePage takes the page out of the book but leaves the window alive, so the test destroys
    // it. After DeletePage the test must not do so.
    pages[1]->Destroy();

    // Removing a page before the selected one moves the index down silently.
    book->SetSelection(1);
    log.clear();
    // A and C are left and C is selected at index 1. Deleting A moves C to index 0, and as the
    // same window stays selected no event is due.
    EXPECT_TRUE(book->DeletePage(0));
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(book->GetCurrentPageWindow(), pages[2]);
    EXPECT_TRUE(pages[2]->IsShown());
    EXPECT_TRUE(log.empty());

    EXPECT_FALSE(book->RemovePage(5));
    EXPECT_FALSE(book->DeletePage(5));
    EXPECT_TRUE(book->DeletePage(0));
    EXPECT_EQ(book->GetSelection(), -1) << "removing the only page";
    EXPECT_EQ(book->GetPageCount(), 0u);
    // With no pages there is no next one, in place of a wrapped index.
    EXPECT_EQ(book->GetNextPage(true), -1);

    book->AddPage(NewPage(), "X", true);
    book->AddPage(NewPage(), "Y");
    // X is selected and Y hidden here, so the selection, the current window and the stored texts
    // must all be reset together.
    EXPECT_TRUE(book->DeleteAllPages());
    EXPECT_EQ(book->GetSelection(), -1);
    EXPECT_EQ(book->GetCurrentPageWindow(), nullptr);
    EXPECT_EQ(book->FindPageByText("X"), -1);
}

TEST_F(ControllerBookTest, LookUpsSizesAndHelp)
{
    wxWindow* small = NewPage(wxSize(50, 120));
    wxWindow* wide = NewPage(wxSize(220, 40));
    book->AddPage(small, "Notes", true);
    book->AddPage(wide, "Search");
    EXPECT_EQ(book->FindPageByText("Search"), 1);
    // The search compares the whole text and its case, so neither "search" nor "Sea" finds
    // "Search".
    EXPECT_EQ(book->FindPageByText("search"), -1);
    EXPECT_EQ(book->FindPageByText("Sea"), -1);
    EXPECT_EQ(book->FindPage(wide), 1);
    EXPECT_TRUE(book->SetPageText(1, "Find"));
    EXPECT_EQ(book->GetPageText(1), "Find");
    EXPECT_EQ(book->HitTest(wxPoint(10, 10)), -1);
    EXPECT_TRUE(book->HasMultiplePages());
    // Width and height are the largest over both pages taken separately: 220 from the wide one and
    // 120 from the small one, a size that neither page has.
    EXPECT_EQ(book->GetBestSize(), wxSize(220, 120));
    // Two pages allow the positions 0 to 2, so position 5 is refused and the page count stays at
    // two for the wrapping checks below.
    EXPECT_FALSE(book->InsertPage(5, NewPage(), "Too far"));
    EXPECT_FALSE(book->AddPage(nullptr, "Null"));

    EXPECT_EQ(book->GetNextPage(true), 1);
    EXPECT_EQ(book->GetNextPage(false), 1) << "wraps backwards from page 0";
    book->ChangeSelection(1);
    EXPECT_EQ(book->GetNextPage(true), 0);
    EXPECT_EQ(book->GetNextPage(false), 0);

    book->SetSize(0, 0, 260, 150);
    EXPECT_EQ(small->GetSize(), book->GetClientSize()) << "hidden pages follow the size too";
    EXPECT_EQ(book->GetClientSize().x, 260 - (book->GetSize().x - book->GetClientSize().x));

    // A help request for the book reaches the selected page.
    int pageHelps = 0;
    wxObject* seenObject = nullptr;
    wide->Bind(wxEVT_HELP, [&](wxHelpEvent& event) {
        ++pageHelps;
        seenObject = event.GetEventObject();
    });
    // The request is dressed up as one from the book. ProcessEvent runs the handlers before it
    // returns, so the counter can be read right away, and the page must see itself as the event
    // object, not the book.
    wxHelpEvent request(wxEVT_HELP, book->GetId(), wxDefaultPosition, wxHelpEvent::Origin_Keyboard);
    request.SetEventObject(book);
    book->GetEventHandler()->ProcessEvent(request);
    EXPECT_EQ(pageHelps, 1);
    EXPECT_EQ(seenObject, wide);

    // Differs from the request above in its origin and position; the origin alone decides that the
    // page is left out.
    wxHelpEvent button(wxEVT_HELP, book->GetId(), wxPoint(5, 5), wxHelpEvent::Origin_HelpButton);
    button.SetEventObject(book);
    book->GetEventHandler()->ProcessEvent(button);
    EXPECT_EQ(pageHelps, 1) << "the help button points at no page";
}

TEST_F(ControllerBookTest, TopGapMovesEveryPageDownAndBack)
{
    wxWindow* shown = NewPage(wxSize(80, 60));
    wxWindow* hidden = NewPage(wxSize(40, 90));
    book->AddPage(shown, "Home", true);
    book->AddPage(hidden, "Outline");
    // Taken while the gap is off; the later rectangles are all derived from this size.
    const wxSize client = book->GetClientSize();
    EXPECT_FALSE(book->GetTopGap());
    EXPECT_EQ(book->GetBestSize(), wxSize(80, 90));

    book->SetTopGap(true);
    // The top edge moves from 0 to 2 and the height shrinks by the same 2, so the bottom edge
    // stays in place. The hidden page has to follow too, or it would appear in the wrong place
    // when selected.
    for (wxWindow* page : {shown, hidden})
        EXPECT_EQ(page->GetRect(), wxRect(0, 2, client.x, client.y - 2));
    // The largest width is 80 and the largest height 90; the gap adds 2 to the height alone.
    EXPECT_EQ(book->GetBestSize(), wxSize(80, 92)) << "the gap counts in the book's size";
    EXPECT_EQ(book->CalcSizeFromPage(wxSize(10, 10)), wxSize(10, 12));

    // A page added or selected while the gap is on takes the page area too.
    wxWindow* added = NewPage();
    book->AddPage(added, "Web", true);
    EXPECT_EQ(added->GetRect(), wxRect(0, 2, client.x, client.y - 2));

    // The loop includes the page that was added while the gap was on and so has not yet been laid
    // out without it.
    book->SetTopGap(false);
    for (wxWindow* page : {shown, hidden, added})
        EXPECT_EQ(page->GetRect(), wxRect(wxPoint(0, 0), client));
}
