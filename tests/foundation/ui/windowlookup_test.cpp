// Lookups over the window tree: notebook pages, enclosing notebooks, ancestry and hit testing.
#include "foundation/ui/windowlookup.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>

namespace {

// Owns one top-level frame for the length of a test. Windows that a test creates with plain new
// belong to their wx parents, so destroying the frame takes them along and no test deletes them
// itself.
struct FrameGuard
{
    // The frame starts hidden, so a test that depends on visibility has to call Show() itself.
    explicit FrameGuard(const wxSize& size = wxSize(400, 300))
        : frame(new wxFrame(nullptr, wxID_ANY, "lookup", wxPoint(20, 20), size))
    {
    }
    // Destroy() instead of delete lets wx free the frame once its pending events are done with.
    ~FrameGuard() { frame->Destroy(); }
    wxFrame* frame;
};

} // namespace

TEST(WindowLookup, BookPagesByTextIdAndWindow)
{
    FrameGuard g;
    wxNotebook* book = new wxNotebook(g.frame, wxID_ANY);
    // The ids are explicit so that the lookup by id has something to find; 7003 below belongs to
    // no page.
    wxPanel* first = new wxPanel(book, 7001);
    wxPanel* second = new wxPanel(book, 7002);
    book->AddPage(first, "Notes");
    book->AddPage(second, "Cards");

    EXPECT_EQ(1, FindBookPageByText(book, "Cards"));
    // Titles must match whole and in case: "cards" and the prefix "Card" give -1, while "Cards"
    // gives its zero-based index 1.
    EXPECT_EQ(-1, wxFindBookPageByText(book, "cards"));
    EXPECT_EQ(-1, wxFindBookPageByText(book, "Card"));
    EXPECT_EQ(0, wxFindBookPageById(book, 7001));
    EXPECT_EQ(-1, wxFindBookPageById(book, 7003));
    EXPECT_EQ(1, FindBookPageIndex(book, second));
    EXPECT_EQ(-1, wxFindBookPageIndex(book, g.frame));

    // The button sits two levels below the book, so the lookup has to climb from button to second
    // to book.
    wxButton* button = new wxButton(second, wxID_ANY, "b");
    EXPECT_EQ(book, FindParentBookCtrl(button));
    EXPECT_EQ(book, wxFindParentBookCtrl(first));
    // The climb begins with the window itself, so a book is its own enclosing book.
    EXPECT_EQ(book, wxFindParentBookCtrl(book));
    EXPECT_EQ(nullptr, wxFindParentBookCtrl(g.frame));
    // A wxNotebook is no wxAuiNotebook, so the search for the latter passes it by and ends with
    // null.
    EXPECT_EQ(nullptr, wxFindParentAuiNotebook(button));

    EXPECT_TRUE(IsAncestorOf(g.frame, button));
    // A window counts as its own ancestor, a sibling page does not, and a null descendant gives
    // false.
    EXPECT_TRUE(wxIsAncestorOf(button, button));
    EXPECT_FALSE(wxIsAncestorOf(first, button));
    EXPECT_FALSE(wxIsAncestorOf(g.frame, nullptr));
}

TEST(WindowLookup, ShowWindowInNestedAuiNotebooksSelectsEveryPage)
{
    FrameGuard g;
    wxAuiNotebook* outer = new wxAuiNotebook(g.frame, wxID_ANY);
    outer->AddPage(new wxPanel(outer), "Start");
    wxAuiNotebook* inner = new wxAuiNotebook(outer, wxID_ANY);
    outer->AddPage(inner, "Tools");
    inner->AddPage(new wxPanel(inner), "Timer");
    wxPanel* page = new wxPanel(inner);
    inner->AddPage(page, "Names");
    wxButton* button = new wxButton(page, wxID_ANY, "deep");
    // Both books start on page 0, so the index 1 expected in each at the end can only come from
    // the call under test.
    outer->SetSelection(0);
    inner->SetSelection(0);

    EXPECT_EQ(1, FindAuiNotebookPageByText(outer, "Tools"));
    EXPECT_EQ(-1, wxFindAuiNotebookPageByText(outer, "tools"));
    EXPECT_EQ(inner, FindParentAuiNotebook(button));
    EXPECT_EQ(outer, wxFindParentAuiNotebook(outer));

    // The climb must go on past the first notebook: page is index 1 in inner, and inner is itself
    // index 1 in outer.
    ShowWindowInParentNotebooks(button);
    EXPECT_EQ(1, outer->GetSelection());
    EXPECT_EQ(1, inner->GetSelection());
}

TEST(WindowLookup, ShownWindowOfClassAndModalDialogs)
{
    FrameGuard g;
    wxPanel* panel = new wxPanel(g.frame);
    wxButton* hidden = new wxButton(panel, wxID_ANY, "hidden");
    hidden->Hide();
    wxButton* shown = new wxButton(panel, wxID_ANY, "shown");
    // The second button's own flag says shown, but the frame above it is still hidden, so nothing
    // is found.
    EXPECT_EQ(nullptr, FindShownWindowOfClass(g.frame, wxCLASSINFO(wxButton)));
    g.frame->Show();
    // The hidden button is the earlier child, so it has to be skipped to reach this one.
    EXPECT_EQ(shown, wxFindShownWindowOfClass(g.frame, wxCLASSINFO(wxButton)));
    // The starting window is examined too, and derived classes match: a frame is a wxWindow, so it
    // is returned before its children.
    EXPECT_EQ(g.frame, wxFindShownWindowOfClass(g.frame, wxCLASSINFO(wxWindow)));
    EXPECT_FALSE(wxIsModalDialogShown());
}

TEST(WindowLookup, WindowAtPointHonoursDepthAndHiddenWindows)
{
    FrameGuard g;
    wxPanel* panel = new wxPanel(g.frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    wxButton* button = new wxButton(panel, wxID_ANY, "hit", wxPoint(10, 10), wxSize(80, 30));
    // Has the same rectangle as the first button, so only visibility decides which of the two is
    // hit.
    wxButton* hiddenOver = new wxButton(panel, wxID_ANY, "over", wxPoint(10, 10), wxSize(80, 30));
    hiddenOver->Hide();
    g.frame->Show();
    g.frame->Update();

    const wxPoint inButton = button->GetScreenPosition() + wxPoint(5, 5);
    EXPECT_EQ(button, wxFindChildWindowAtPoint(g.frame, inButton, false, -1));
    // The last argument limits the depth: 0 stops at the frame, 1 reaches the panel, 2 the button,
    // and -1 sets no limit.
    EXPECT_EQ(g.frame, wxFindChildWindowAtPoint(g.frame, inButton, false, 0));
    EXPECT_EQ(panel, wxFindChildWindowAtPoint(g.frame, inButton, false, 1));
    EXPECT_EQ(button, wxFindChildWindowAtPoint(g.frame, inButton, false, 2));
    // Hidden windows count only when asked for; the last child is searched first.
    EXPECT_EQ(hiddenOver, wxFindChildWindowAtPoint(g.frame, inButton, true, -1));

    // Inside the panel but clear of the button, which ends at 90 x 40 in panel coordinates.
    const wxPoint inPanelOnly = panel->GetScreenPosition() + wxPoint(200, 150);
    EXPECT_EQ(panel, wxFindChildWindowAtPoint(g.frame, inPanelOnly, false, -1));
    // The right and bottom edges lie outside.
    const wxPoint edge = button->GetScreenPosition() + wxPoint(80, 5);
    // The button is 80 wide, so offsets 0 to 79 belong to it and 80 is the first one outside; the
    // panel answers.
    EXPECT_EQ(panel, wxFindChildWindowAtPoint(g.frame, edge, false, -1));

    EXPECT_EQ(button, wxFindWindowAtPointEx(inButton, false, -1));
    // The button's own flag is unchanged, but a hidden starting window ends the search.
    g.frame->Hide();
    EXPECT_EQ(nullptr, wxFindChildWindowAtPoint(g.frame, inButton, false, -1));
}

// Two windows over each other, the older one brought to the front: the point belongs to the window in
// front, as the writer sees it (the newest window answered, whatever lay over it).
TEST(WindowLookup, WindowAtPointTakesTheWindowInFront)
{
    // Both guards use the same default position and size, which is what lays the frames over each
    // other.
    FrameGuard older;
    FrameGuard newer;
    wxPanel* olderPanel = new wxPanel(older.frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    wxPanel* newerPanel = new wxPanel(newer.frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    older.frame->Show();
    newer.frame->Show();
    // The raise reaches the window system before the lookup's own questions to it.
    const auto settle = [] { wxYield(); };
    settle();
    const wxPoint point = olderPanel->GetScreenPosition() + wxPoint(50, 50);
    // A window manager may place frames elsewhere. The point would then lie in one panel only and
    // the stacking checks would prove nothing, so the test stops here.
    ASSERT_EQ(point, newerPanel->GetScreenPosition() + wxPoint(50, 50)) << "the windows must lie over each other";

    EXPECT_EQ(newerPanel, wxFindWindowAtPointEx(point, false, -1));
    // Raising changes the stacking while the order of creation stays the same, so the two can be
    // told apart.
    older.frame->Raise();
    settle();
    EXPECT_EQ(olderPanel, wxFindWindowAtPointEx(point, false, -1));
    newer.frame->Raise();
    settle();
    EXPECT_EQ(newerPanel, wxFindWindowAtPointEx(point, false, -1));
}

TEST(WindowLookup, SelectedNotebookPageIsPreferred)
{
    FrameGuard g;
    wxNotebook* book = new wxNotebook(g.frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    wxPanel* first = new wxPanel(book);
    wxPanel* second = new wxPanel(book);
    book->AddPage(first, "one");
    book->AddPage(second, "two");
    book->SetSelection(0);
    g.frame->Show();
    g.frame->Update();
    // Both pages fill the same area of the book, so this one point serves for either selection.
    const wxPoint inPage = first->GetScreenPosition() + wxPoint(5, 5);
    // Hidden windows are asked for here, so the unselected page is a candidate as well, and the
    // selection has to decide between them.
    EXPECT_EQ(first, wxFindChildWindowAtPoint(g.frame, inPage, true, -1));
    book->SetSelection(1);
    EXPECT_EQ(second, wxFindChildWindowAtPoint(g.frame, inPage, true, -1));
}
