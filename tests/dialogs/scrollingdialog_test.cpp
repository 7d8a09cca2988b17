/*
 * Exercises the layout adaptation that makes an oversized dialog usable: its content moves into a
 * scrolled window, while a row of buttons can stay outside it. Most tests build a dialog sized
 * relative to the first display's work area, show it with an answer already prepared, and then
 * inspect the adaptation flag, the sizer tree and the resulting size. The adapter and the
 * adaptation switch are process-wide, so a test that changes either one has to restore it before
 * the next test runs. The later tests call the adapter's steps by hand and check the settings
 * helper with and without a dialog.
 */
#include "dialogs/scrollingdialog.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Closes the dialog however a test ends.
struct DialogCloser
{
    // Top-level windows are destroyed rather than deleted, because wxWidgets may still hold events
    // for them; Destroy puts off the actual deletion until those are handled.
    void operator()(wxDialog* d) const { d->Destroy(); }
};
using DialogPtr = std::unique_ptr<wxScrollingDialog, DialogCloser>;

// The part of the first display that panels and taskbars leave free. The tests derive their limits
// from it at run time, so no screen size is written into them.
wxRect WorkArea()
{
    return wxDisplay(0u).GetClientArea();
}

// Without a parent, sizer or explicit size, so the returned pointer is the sole owner and a caller
// decides what makes the dialog too large.
DialogPtr NewDialog()
{
    return DialogPtr(new wxScrollingDialog(nullptr, wxID_ANY, "Test"));
}

// A dialog whose content needs the given size, with an OK/Cancel row under it.
DialogPtr ContentDialog(const wxSize& content)
{
    DialogPtr d = NewDialog();
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* panel = new wxPanel(d.get(), wxID_ANY);
    panel->SetMinSize(content);
    // Added first on purpose: tests reach this panel as item 0 of the sizer to change its minimum
    // size, and ScrolledContent looks in the same slot after adaptation.
    top->Add(panel, 1, wxEXPAND);
    top->Add(d->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    // The dialog is not fitted here, so its own size and the size its sizer needs remain two
    // separate inputs that a test can set independently.
    d->SetSizer(top);
    return d;
}

// Reads the result of an adaptation: the scrolled window sits first in the new top sizer. Null
// means no sizer, an empty one, or a first item that is not a scrolled window, such as the plain
// panel ContentDialog puts there.
wxScrolledWindow* ScrolledContent(wxDialog* d)
{
    wxSizer* top = d->GetSizer();
    // The index is cast because a literal 0 could also be a null window or sizer pointer, which
    // would make the GetItem call ambiguous.
    if (!top || top->GetItemCount() == 0 || !top->GetItem(size_t(0))->GetWindow())
        return nullptr;
    return wxDynamicCast(top->GetItem(size_t(0))->GetWindow(), wxScrolledWindow);
}

int ShowModalAnswered(wxDialog* d)
{
    // The answer has to be in place before ShowModal, which does not return until the dialog has
    // been closed.
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    return d->ShowModal();
}

// Counts adaptations while it is installed, and puts the previous adapter back afterwards.
class CountingAdapter : public wxStandardDialogLayoutAdapter
{
public:
    // Installing hands back the adapter that was active, which the destructor reinstalls. Nested
    // instances therefore have to go out of scope in reverse order, as local variables do.
    CountingAdapter() { m_previous = wxSetDialogLayoutAdapter(this); }
    ~CountingAdapter() override { wxSetDialogLayoutAdapter(m_previous); }
    bool DoLayoutAdaptation(wxDialog* dialog) override
    {
        // Counted before the work is done, so the number tells how often an adaptation was
        // started, whatever it returned. A dialog that fits does not get this far.
        ++count;
        return wxStandardDialogLayoutAdapter::DoLayoutAdaptation(dialog);
    }
    int count = 0;

private:
    wxDialogLayoutAdapter* m_previous;
};

} // namespace

// Pins the defaults the other tests start from: adaptation switched on, a scrolling adapter
// installed, and a new dialog at level 3 in mode 0.
TEST(ScrollingDialog, ProcessWideStateAtStart)
{
    EXPECT_TRUE(wxGetDialogLayoutAdaptation());
    ASSERT_NE(wxGetDialogLayoutAdapter(), nullptr);
    // IsKindOf also accepts a class derived from the scrolling adapter, so only the kind of
    // adapter is fixed, not its exact class.
    EXPECT_TRUE(wxGetDialogLayoutAdapter()->IsKindOf(wxCLASSINFO(wxScrollingDialogLayoutAdapter)));

    DialogPtr d = NewDialog();
    EXPECT_EQ(d->GetDialog(), d.get());
    EXPECT_EQ(d->GetAdaptationLevel(), 3);
    EXPECT_EQ(d->GetAdaptationMode(), 0);
    EXPECT_FALSE(d->IsAdaptationDone());
    EXPECT_EQ(d->GetName(), "dialog");
    EXPECT_STREQ(d->GetClassInfo()->GetClassName(), L"wxScrollingDialog");
}

TEST(ScrollingDialog, AdaptsFromTheWorkAreaSizeOn)
{
    const wxRect area = WorkArea();
    struct Case
    {
        const char* what;
        wxSize content;   // what the sizer needs
        wxSize current;   // the dialog's own size before showing (default: none set)
        bool adapted;
        int directions; // in which the dialog does not fit when first shown
        int scrolls;    // in which it still does not fit once fitted to its sizer
    };
    // The limit is inclusive: with a work area 1000 pixels high, a dialog of 1000 is adapted and
    // one of 999 is left alone. Either the sizer's need or the dialog's current size can trigger
    // it.
    const Case cases[] = {
        {"sizer exactly as tall as the work area", {200, area.height}, wxDefaultSize, true, wxVERTICAL, wxVERTICAL},
        {"sizer one pixel lower", {200, area.height - 60}, wxDefaultSize, false, 0, 0},
        // Adapted, but fitting it to its sizer makes it small enough: nothing scrolls.
        {"small sizer, dialog as tall as the work area", {200, 100}, {300, area.height}, true, wxVERTICAL, 0},
        {"small sizer, dialog one pixel lower", {200, 100}, {300, area.height - 1}, false, 0, 0},
        {"sizer as wide as the work area", {area.width, 100}, wxDefaultSize, true, wxHORIZONTAL, wxHORIZONTAL},
        {"both", {area.width + 50, area.height + 50}, wxDefaultSize, true, wxBOTH, wxBOTH},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DialogPtr d = ContentDialog(c.content);
        // The case is recognised by its pointer, not its text; c refers to the array element
        // itself, so this is true for the second case.
        if (c.what == cases[1].what)
        {
            // The row of buttons adds to the sizer's height: make the whole sizer one pixel lower.
            const int rest = d->GetSizer()->GetMinSize().y - c.content.y;
            // Example: with a work area of 1000 the content starts at 940. If the sizer then needs
            // 990, the row takes 50, and the panel is set to 1000 - 1 - 50 = 949, which brings the
            // whole sizer to 999.
            d->GetSizer()->GetItem(size_t(0))->GetWindow()->SetMinSize({200, area.height - 1 - rest});
            ASSERT_EQ(d->GetSizer()->GetMinSize().y, area.height - 1);
        }
        // Set after the sizer, so that the dialog can be larger than its content needs and its
        // current size alone causes the adaptation.
        if (c.current != wxDefaultSize)
            d->SetSize(c.current);
        wxSize windowSize, displaySize;
        // Asked before the show, while the layout is still the original one. The result combines
        // wxVERTICAL and wxHORIZONTAL as bits, 0 meaning that the dialog fits, and the call also
        // fills in both sizes.
        EXPECT_EQ(wxStandardDialogLayoutAdapter::DoMustScroll(d.get(), windowSize, displaySize), c.directions);
        EXPECT_EQ(displaySize, area.GetSize());

        EXPECT_EQ(ShowModalAnswered(d.get()), wxID_OK);
        EXPECT_EQ(d->IsAdaptationDone(), c.adapted);
        wxScrolledWindow* scrolled = ScrolledContent(d.get());
        // A scrolled window is there exactly when the dialog was adapted, even in the case where
        // nothing is left to scroll after fitting.
        EXPECT_EQ(scrolled != nullptr, c.adapted);
        // Scrolled to fit with the window manager's frame, which the dialog's size does not count yet.
        const wxSize frame = wxScrollingDialogLayoutAdapter::GetUncountedDecorations(d.get());
        // The size is checked only in a direction that still overflows, since that is where the
        // work area decides it; in the other direction it follows from the content.
        if (c.scrolls & wxVERTICAL)
        {
            EXPECT_EQ(d->GetSize().y, area.height - frame.y);
        }
        if (c.scrolls & wxHORIZONTAL)
        {
            EXPECT_EQ(d->GetSize().x, area.width - frame.x);
        }
        if (scrolled)
        {
            int xRate = 0, yRate = 0;
            scrolled->GetScrollPixelsPerUnit(&xRate, &yRate);
            // A scroll rate of 0 turns scrolling off in that direction, so the rates show which
            // way the content can move. The small sizer in a tall dialog ends with 0 for both.
            EXPECT_EQ(xRate, (c.scrolls & wxHORIZONTAL) ? 10 : 0);
            EXPECT_EQ(yRate, (c.scrolls & wxVERTICAL) ? 10 : 0);
        }
    }
}

TEST(ScrollingDialog, VerticalScrollingLeavesRoomForTheScrollBar)
{
    const wxRect area = WorkArea();
    // A dialog more than 20 pixels narrower than the work area gets 20 more; exactly 20 narrower, none.
    for (int narrower : {300, 21, 20})
    {
        SCOPED_TRACE(narrower);
        // The width of 600 serves only to measure what the dialog adds around its content; the
        // real width is set below. The assertion on the fitted width fails if the button row or
        // anything else makes the measurement wrong.
        DialogPtr d = ContentDialog({600, area.height + 100});
        d->Fit();
        const int extra = d->GetSize().x - 600; // what the frame adds
        const int contentWidth = area.width - narrower - extra;
        d->GetSizer()->GetItem(size_t(0))->GetWindow()->SetMinSize({contentWidth, area.height + 100});
        d->Fit();
        const int fitted = d->GetSize().x;
        ASSERT_EQ(fitted, area.width - narrower);

        ShowModalAnswered(d.get());
        ASSERT_TRUE(d->IsAdaptationDone());
        EXPECT_EQ(d->GetSize().y, area.height - wxScrollingDialogLayoutAdapter::GetUncountedDecorations(d.get()).y);
        // Never wider than the work area leaves beside the window manager's frame.
        const int frameWidth = wxScrollingDialogLayoutAdapter::GetUncountedDecorations(d.get()).x;
        // Example: in a work area 1920 wide with a frame of 10, a dialog 300 narrower goes from
        // 1620 to 1640. One 21 narrower would go from 1899 to 1919 but is capped at 1910, and one
        // 20 narrower stays at 1900.
        EXPECT_EQ(d->GetSize().x, std::min(narrower > 20 ? fitted + 20 : fitted, area.width - frameWidth));
        // The adapted size is also the minimum, so the dialog cannot be made smaller than the room
        // worked out for its scrolled content.
        EXPECT_EQ(d->GetMinSize(), d->GetSize());
    }
}

// Before the window manager has framed a window, GTK does not count the title bar and borders in a
// dialog's size: the adapted dialog leaves room for them, so that its buttons stay on the screen.
TEST(ScrollingDialog, TheWholeAdaptedWindowWithItsFrameFitsTheWorkArea)
{
    const wxRect area = WorkArea();
    for (const wxSize content : {wxSize(300, area.height), wxSize(300, area.height * 2), wxSize(area.width * 2, 200)})
    {
        SCOPED_TRACE(content.y);
        DialogPtr d = ContentDialog(content);
        const wxSize frame = wxScrollingDialogLayoutAdapter::GetUncountedDecorations(d.get());
        // No window manager frames the test's windows: an allowance stands for the frame.
        EXPECT_GE(frame.y, 20);
        EXPECT_GT(frame.x, 0);
        ShowModalAnswered(d.get());
        ASSERT_TRUE(d->IsAdaptationDone());
        // The frame is added by hand because the dialog's own size leaves it out; position and sum
        // together give the rectangle the user would see.
        const wxRect whole(d->GetPosition(), d->GetSize() + frame);
        EXPECT_TRUE(area.Contains(whole)) << whole.x << "," << whole.y << " " << whole.width << "x" << whole.height;
        EXPECT_LE(d->GetMinSize().y, d->GetSize().y);
        // The buttons are inside the dialog's client area.
        wxWindow* ok = d->FindWindow(wxID_OK);
        ASSERT_TRUE(ok);
        // The button is still a child of the dialog, so its rectangle is in the dialog's client
        // coordinates and can be compared directly with the client size.
        EXPECT_LE(ok->GetRect().GetBottom(), d->GetClientSize().y);
    }
}

// On screen, not only as set before the show: GTK grows a dialog that may not be resized to what its
// content asks for, so the adapted dialog would come out as tall as the screen again, frame and buttons
// past its bottom edge. Each dialog, every time one opens.
TEST(ScrollingDialog, TheAdaptedDialogOnScreenKeepsTheSizeThatFits)
{
    const wxRect area = WorkArea();
    for (int opening : {1, 2})
        for (const wxSize content : {wxSize(300, area.height * 2), wxSize(area.width * 2, 200)})
        {
            SCOPED_TRACE(testing::Message() << "opening " << opening << ", content " << content.x << "x" << content.y);
            DialogPtr d = ContentDialog(content);
            // A dialog without a resizable border is the case in which GTK imposes its own size,
            // so the test would prove nothing if the default style included one.
            ASSERT_FALSE(d->HasFlag(wxRESIZE_BORDER));
            d->Show(true);
            // The window system applies sizes asynchronously. Pending events are handled first so
            // that the values read below are those on screen, not just the ones requested.
            qmSettleWindows();
            ASSERT_TRUE(d->IsAdaptationDone());
            const wxSize frame = wxScrollingDialogLayoutAdapter::GetUncountedDecorations(d.get());
            const wxRect whole(d->GetPosition(), d->GetSize() + frame);
            EXPECT_TRUE(area.Contains(whole)) << whole.x << "," << whole.y << " " << whole.width << "x" << whole.height;
            wxWindow* ok = d->FindWindow(wxID_OK);
            ASSERT_TRUE(ok);
            EXPECT_LE(ok->GetRect().GetBottom(), d->GetClientSize().y);
            EXPECT_LE(ok->GetRect().GetRight(), d->GetClientSize().x);
            d->Show(false);
        }
}

TEST(ScrollingDialog, AdaptsOncePerDialogAndNotWhenHidden)
{
    const wxRect area = WorkArea();
    CountingAdapter adapter;

    DialogPtr d = ContentDialog({200, area.height + 40});
    // Hiding goes through the same Show method, so this checks that only a real show starts an
    // adaptation, even though the content is already too tall.
    d->Show(false);
    EXPECT_EQ(adapter.count, 0);
    EXPECT_FALSE(d->IsAdaptationDone());

    ShowModalAnswered(d.get());
    EXPECT_EQ(adapter.count, 1);
    EXPECT_TRUE(d->IsAdaptationDone());
    wxScrolledWindow* scrolled = ScrolledContent(d.get());
    ASSERT_NE(scrolled, nullptr);

    // Three more calls on an adapted dialog must leave both the count and the scrolled window as
    // they were; a second adaptation would wrap the scrolled content once more.
    ShowModalAnswered(d.get());
    d->Show(true);
    d->Show(false);
    EXPECT_EQ(adapter.count, 1);
    EXPECT_EQ(ScrolledContent(d.get()), scrolled);
    EXPECT_EQ(scrolled->GetParent(), d.get());

    // A modeless show adapts as well.
    DialogPtr modeless = ContentDialog({200, area.height + 40});
    modeless->Show(true);
    EXPECT_EQ(adapter.count, 2);
    EXPECT_NE(ScrolledContent(modeless.get()), nullptr);
    modeless->Show(false);

    // A dialog that fits is checked again at each show, and adapted once it no longer fits.
    DialogPtr growing = ContentDialog({200, 100});
    ShowModalAnswered(growing.get());
    EXPECT_FALSE(growing->IsAdaptationDone());
    growing->GetSizer()->GetItem(size_t(0))->GetWindow()->SetMinSize({200, area.height + 10});
    ShowModalAnswered(growing.get());
    EXPECT_TRUE(growing->IsAdaptationDone());
    // One adaptation for each of the three dialogs: the first modal one, the modeless one, and the
    // growing one at its second show. Its first show added nothing because it still fitted.
    EXPECT_EQ(adapter.count, 3);
}

// Each block takes content that would otherwise be adapted, or a dialog lacking the size or the
// sizer for it, and checks the one condition that decides.
TEST(ScrollingDialog, ModeLevelSwitchAndAdapterDecide)
{
    const wxRect area = WorkArea();
    const wxSize tall(200, area.height + 40);
    {
        DialogPtr d = ContentDialog(tall);
        d->SetAdaptationMode(wxDIALOG_HELPER_ADAPT_NEVER);
        EXPECT_FALSE(d->CanAdaptLayout());
        ShowModalAnswered(d.get());
        EXPECT_FALSE(d->IsAdaptationDone());
        EXPECT_EQ(ScrolledContent(d.get()), nullptr);
    }
    {
        DialogPtr d = ContentDialog(tall);
        d->SetAdaptationLevel(0);
        EXPECT_FALSE(d->CanAdaptLayout());
    }
    {
        DialogPtr d = ContentDialog(tall);
        // Setting the flag by hand has the same effect as a finished adaptation: the adapter
        // leaves the dialog alone even though its content is still too tall.
        d->SetAdaptationDone(true);
        EXPECT_FALSE(d->CanAdaptLayout());
    }
    {
        DialogPtr fits = ContentDialog({200, 100});
        EXPECT_FALSE(fits->CanAdaptLayout());
        // Too tall by its own size, but without a sizer there is no layout that could be moved
        // into a scrolled window.
        DialogPtr noSizer = NewDialog();
        noSizer->SetSize(300, area.height + 10);
        EXPECT_FALSE(noSizer->CanAdaptLayout());
    }
    // Switches adaptation off for the whole process until it is enabled again below. The checks in
    // between are all EXPECT, which do not leave the function on failure, so the switch is always
    // turned back on.
    wxDialog::EnableLayoutAdaptation(false);
    {
        DialogPtr d = ContentDialog(tall);
        EXPECT_FALSE(d->CanAdaptLayout());
        // The dialog's own mode takes precedence over the process-wide switch, so this one is
        // adapted even while adaptation is disabled.
        d->SetAdaptationMode(wxDIALOG_HELPER_ADAPT_ALWAYS);
        EXPECT_TRUE(d->CanAdaptLayout());
        ShowModalAnswered(d.get());
        EXPECT_TRUE(d->IsAdaptationDone());
    }
    wxDialog::EnableLayoutAdaptation(true);
    {
        // With no adapter installed, every query and request has to come back false and a show has
        // to work unadapted. The old adapter is kept here to be reinstalled at the end of the
        // block.
        wxDialogLayoutAdapter* standard = wxSetDialogLayoutAdapter(nullptr);
        DialogPtr d = ContentDialog(tall);
        EXPECT_FALSE(d->CanAdaptLayout());
        EXPECT_FALSE(d->AdaptLayout());
        ShowModalAnswered(d.get());
        EXPECT_EQ(ScrolledContent(d.get()), nullptr);
        // The returned null also shows that nothing installed another adapter in the meantime.
        EXPECT_EQ(wxSetDialogLayoutAdapter(standard), nullptr);
    }
}

TEST(ScrollingDialog, ButtonRowFoundOrGathered)
{
    const wxRect area = WorkArea();
    struct Case
    {
        const char* what;
        int level;
        // Adds the layout under the tall content; returns nothing.
        std::function<void(wxScrollingDialog*, wxSizer*)> build;
        std::vector<int> rowIds; // buttons expected in the row outside the scrolled window
        int border;
    };
    const auto button = [](wxWindow* parent, int id) { return new wxButton(parent, id, wxString::Format("b%d", id)); };
    // The cases separate the levels: a plain horizontal row with a main button is taken at level 2
    // but not at level 1, and buttons scattered in another kind of sizer are gathered at level 3
    // but not at level 2.
    const Case cases[] = {
        {"standard row two sizers deep", 3,
         [](wxScrollingDialog* d, wxSizer* top) {
             // The row's new border is the sum of those passed on the way down: 5 around the outer
             // sizer and 3 above the inner one, with nothing on the row itself, make 8.
             auto* outer = new wxBoxSizer(wxVERTICAL);
             auto* inner = new wxBoxSizer(wxVERTICAL);
             top->Add(outer, 0, wxALL, 5);
             outer->Add(inner, 0, wxTOP, 3);
             inner->Add(d->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, 0, 0);
         },
         {wxID_OK, wxID_CANCEL}, 8},
        {"standard row in the top sizer without border sides", 3,
         [](wxScrollingDialog* d, wxSizer* top) {
             // A border of 7 without any side flag has no effect and is not counted, and a row
             // left with none gets 5.
             top->Add(d->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, 0, 7);
         },
         {wxID_OK, wxID_CANCEL}, 5},
        {"loose buttons in a grid", 3,
         [button](wxScrollingDialog* d, wxSizer* top) {
             // Only OK and Cancel leave the grid; 42 is neither a standard id nor registered as a
             // main button, so it scrolls with the content. The new row has a border of 5, not the
             // grid's 4.
             auto* grid = new wxGridSizer(2);
             grid->Add(button(d, wxID_OK));
             grid->Add(button(d, 42));
             grid->Add(button(d, wxID_CANCEL));
             top->Add(grid, 0, wxALL, 4);
         },
         {wxID_OK, wxID_CANCEL}, 5},
        {"loose buttons at level 2", 2,
         [button](wxScrollingDialog* d, wxSizer* top) {
             auto* grid = new wxGridSizer(2);
             grid->Add(button(d, wxID_OK));
             grid->Add(button(d, wxID_CANCEL));
             top->Add(grid);
         },
         {}, 0},
        {"horizontal row holding a main button id", 2,
         [button](wxScrollingDialog* d, wxSizer* top) {
             // Registering 42 is what qualifies the row. The row is then kept whole, so 43 stays
             // outside the scrolled window too, although it is not a main button itself.
             d->GetMainButtonIds().Add(42);
             auto* row = new wxBoxSizer(wxHORIZONTAL);
             row->Add(button(d, 42));
             row->Add(button(d, 43));
             top->Add(row, 0, wxLEFT, 2);
         },
         {42, 43}, 2},
        {"horizontal row at level 1", 1,
         [button](wxScrollingDialog* d, wxSizer* top) {
             auto* row = new wxBoxSizer(wxHORIZONTAL);
             row->Add(button(d, wxID_OK));
             top->Add(row, 0, wxLEFT, 2);
         },
         {}, 0},
        {"no standard button anywhere", 3,
         [button](wxScrollingDialog* d, wxSizer* top) {
             // The same id as in the earlier row, but not registered here, so the row is treated
             // as ordinary content and everything scrolls.
             auto* row = new wxBoxSizer(wxHORIZONTAL);
             row->Add(button(d, 42));
             top->Add(row);
         },
         {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DialogPtr d = NewDialog();
        d->SetAdaptationLevel(c.level);
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* first = new wxStaticText(d.get(), wxID_ANY, "first");
        auto* tall = new wxPanel(d.get(), wxID_ANY);
        tall->SetMinSize({200, area.height + 10});
        top->Add(first);
        top->Add(tall, 1, wxEXPAND);
        // The layout under test goes below the tall panel, so the dialog overflows in every case,
        // whatever buttons are added.
        c.build(d.get(), top);
        d->SetSizer(top);

        ShowModalAnswered(d.get());
        ASSERT_TRUE(d->IsAdaptationDone());
        wxScrolledWindow* scrolled = ScrolledContent(d.get());
        ASSERT_NE(scrolled, nullptr);
        wxSizer* newTop = d->GetSizer();
        // Without a button row the scrolled window is the only item. This is an assertion because
        // the second item is fetched further down.
        ASSERT_EQ(newTop->GetItemCount(), c.rowIds.empty() ? 1u : 2u);
        EXPECT_EQ(newTop->GetItem(size_t(0))->GetProportion(), 1);

        std::vector<int> outside;
        // Whatever is still a direct child of the dialog was left outside. Both id lists are
        // sorted since the order of standard buttons differs between platforms.
        for (wxWindow* child : d->GetChildren())
            if (child != scrolled)
                outside.push_back(child->GetId());
        std::sort(outside.begin(), outside.end());
        std::vector<int> expected = c.rowIds;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(outside, expected);

        if (!c.rowIds.empty())
        {
            wxSizerItem* row = newTop->GetItem(size_t(1));
            ASSERT_NE(row->GetSizer(), nullptr);
            EXPECT_EQ(row->GetBorder(), c.border);
            EXPECT_EQ(row->GetFlag() & wxALL, wxALL);
            std::vector<int> inRow;
            // A standard button row also contains spacers, which have no window and are skipped.
            for (wxSizerItem* item : row->GetSizer()->GetChildren())
                if (item->GetWindow())
                    inRow.push_back(item->GetWindow()->GetId());
            std::sort(inRow.begin(), inRow.end());
            EXPECT_EQ(inRow, expected);
        }
        // The moved controls keep their order, so that tab traversal does too.
        ASSERT_GE(scrolled->GetChildren().size(), 2u);
        EXPECT_EQ(scrolled->GetChildren()[0], first);
        EXPECT_EQ(scrolled->GetChildren()[1], tall);
    }
}

TEST(ScrollingDialog, BookPagesScrollInsteadOfTheDialog)
{
    // A dialog whose content is a book control: its pages become scrollable, its buttons stay put.
    class BookDialog : public wxScrollingDialog
    {
    public:
        BookDialog() : wxScrollingDialog(nullptr, wxID_ANY, "Book") {}
        // Naming the notebook as the content is what directs the adaptation to its pages. It needs
        // the dialog as its parent, so it is created after construction and the pointer is null
        // until then.
        wxWindow* GetScrollableContentWindow() const override { return book; }
        wxNotebook* book = nullptr;
    };
    const wxRect area = WorkArea();
    std::unique_ptr<BookDialog, DialogCloser> d(new BookDialog);
    d->book = new wxNotebook(d.get(), wxID_ANY);

    // The three pages stand for three treatments: one with a sizer gets wrapped, one that is
    // already a scrolled window is reused, and one without a sizer is skipped.
    auto* sized = new wxPanel(d->book);
    auto* sizedContent = new wxPanel(sized);
    sizedContent->SetMinSize({200, area.height + 30});
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(sizedContent, 1, wxEXPAND);
    sized->SetSizer(pageSizer);
    d->book->AddPage(sized, "sized");

    auto* alreadyScrolled = new wxScrolledWindow(d->book);
    d->book->AddPage(alreadyScrolled, "scrolled");
    auto* bare = new wxPanel(d->book);
    d->book->AddPage(bare, "bare");

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(d->book, 1, wxEXPAND);
    top->Add(d->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    d->SetSizer(top);

    ShowModalAnswered(d.get());
    ASSERT_TRUE(d->IsAdaptationDone());
    // The dialog keeps its own layout; the sized page now holds a scrolled window with its controls.
    EXPECT_EQ(d->GetSizer(), top);
    EXPECT_EQ(d->FindWindow(wxID_OK)->GetParent(), d.get());
    ASSERT_EQ(sized->GetChildren().size(), 1u);
    auto* pageScroller = wxDynamicCast(sized->GetChildren()[0], wxScrolledWindow);
    ASSERT_NE(pageScroller, nullptr);
    // The page's control and its sizer have both moved to the new scrolled window, which is now
    // the page's only child.
    EXPECT_EQ(sizedContent->GetParent(), pageScroller);
    EXPECT_EQ(pageScroller->GetSizer(), pageSizer);
    int xRate = 0, yRate = 0;
    pageScroller->GetScrollPixelsPerUnit(&xRate, &yRate);
    EXPECT_EQ(yRate, 10);
    // A page that already scrolls keeps its place and gets the scroll rate; one without a sizer is left alone.
    EXPECT_EQ(d->book->GetPage(1), alreadyScrolled);
    alreadyScrolled->GetScrollPixelsPerUnit(&xRate, &yRate);
    EXPECT_EQ(yRate, 10);
    EXPECT_TRUE(bare->GetChildren().empty());
    EXPECT_EQ(d->GetSize().y, area.height - wxScrollingDialogLayoutAdapter::GetUncountedDecorations(d.get()).y);
}

// Without a dialog the helper stores the settings itself. Attaching one passes them on, later
// changes reach the dialog directly, and after detaching they can still be read from the helper.
TEST(ScrollingDialog, HelperWithoutADialogKeepsItsSettingsAndHandsThemOver)
{
    wxDialogHelper helper;
    EXPECT_EQ(helper.GetDialog(), nullptr);
    EXPECT_EQ(helper.GetAdaptationLevel(), 3);
    helper.SetAdaptationLevel(1);
    helper.SetAdaptationMode(wxDIALOG_HELPER_ADAPT_NEVER);
    helper.SetAdaptationDone(true);
    helper.GetMainButtonIds().Add(42);
    EXPECT_EQ(helper.GetAdaptationLevel(), 1);
    EXPECT_EQ(helper.GetAdaptationMode(), 2);
    EXPECT_TRUE(helper.IsAdaptationDone());
    EXPECT_TRUE(helper.IsMainButtonId(42));
    // With no dialog to work on, both calls have to return false instead of failing.
    EXPECT_FALSE(helper.CanAdaptLayout());
    EXPECT_FALSE(helper.AdaptLayout());

    std::unique_ptr<wxDialog, DialogCloser> dialog(new wxDialog(nullptr, wxID_ANY, "Plain"));
    helper.SetDialog(dialog.get());
    EXPECT_EQ(dialog->GetLayoutAdaptationLevel(), 1);
    // The two classes use different constants for the mode, so the helper's "never" has to arrive
    // as the dialog's "disabled".
    EXPECT_EQ(dialog->GetLayoutAdaptationMode(), wxDIALOG_ADAPTATION_MODE_DISABLED);
    EXPECT_TRUE(dialog->GetLayoutAdaptationDone());
    EXPECT_TRUE(dialog->IsMainButtonId(42));

    helper.SetAdaptationLevel(2);
    EXPECT_EQ(dialog->GetLayoutAdaptationLevel(), 2);
    helper.SetDialog(nullptr);
    // Level 2 was set while the dialog was attached, so reading it here shows that detaching does
    // not fall back to the level 1 stored earlier.
    EXPECT_EQ(helper.GetAdaptationLevel(), 2);
    EXPECT_TRUE(helper.IsMainButtonId(42));
}

TEST(ScrollingDialog, AdapterStepsUnderTheirOtherNames)
{
    // The adaptation done by hand, step by step, through the names the adapter also answers to.
    const wxRect area = WorkArea();
    wxScrollingDialogLayoutAdapter adapter;
    DialogPtr d = NewDialog();
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* tall = new wxPanel(d.get(), wxID_ANY);
    tall->SetMinSize({200, area.height + 10});
    top->Add(tall, 1, wxEXPAND);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    top->Add(outer, 0, wxALL, 5);
    outer->Add(d->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxTOP, 3);
    auto* loose = new wxGridSizer(2);
    auto* help = new wxButton(d.get(), wxID_HELP, "Help");
    auto* other = new wxButton(d.get(), 42, "Other");
    loose->Add(help);
    loose->Add(other);
    top->Add(loose);
    d->SetSizer(top);

    EXPECT_TRUE(adapter.CanAdaptLayout(d.get()));
    wxSize windowSize, displaySize;
    EXPECT_EQ(adapter.MustScroll(d.get(), windowSize, displaySize), wxVERTICAL);
    EXPECT_TRUE(adapter.IsStandardButton(d.get(), help));
    EXPECT_FALSE(adapter.IsStandardButton(d.get(), other));
    {
        // Exactly these ids count as standard buttons.
        wxPanel spare(d.get());
        for (int id : {wxID_OK, wxID_CANCEL, wxID_APPLY, wxID_YES, wxID_NO, wxID_SAVE, wxID_HELP, wxID_CONTEXT_HELP,
                       wxID_CLOSE, wxID_FIND, wxID_ABORT, wxID_RETRY, wxID_IGNORE})
        {
            wxButton probe(&spare, id, "probe");
            // The expected ids are written as numbers, so a constant whose value changes shows up
            // as a failure instead of passing unnoticed.
            const bool standard = id == 5100 || id == 5101 || id == 5102 || id == 5103 || id == 5104 || id == 5003
                                  || id == 5009 || id == 5112;
            EXPECT_EQ(adapter.IsStandardButton(d.get(), &probe), standard) << "id " << id;
        }
    }
    d->GetMainButtonIds().Add(42);
    // The dialog is both a wxDialog and a wxDialogHelper; the casts pick the overload, and both
    // have to see the id just registered.
    EXPECT_TRUE(adapter.IsStandardButton(static_cast<wxDialogHelper*>(d.get()), other));
    EXPECT_TRUE(adapter.IsStandardButton(static_cast<wxDialog*>(d.get()), other));

    wxScrolledWindow* scrolled = adapter.CreateScrolledWindow(d.get());
    int border = 0;
    // Starts from an accumulated border of 0 and adds the borders met on the way down: 5 of the
    // outer sizer and 3 above the row give 8.
    wxSizer* row = adapter.FindButtonRow(true, d.get(), top, border, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(border, 8);
    EXPECT_TRUE(adapter.IsButtonRowSizer(d.get(), static_cast<wxBoxSizer*>(row)));
    int count = 0;
    auto* gathered = new wxStdDialogButtonSizer;
    // Takes the Help button and 42, the latter only because it was registered above, and empties
    // the grid. OK and Cancel are not counted among the two.
    EXPECT_TRUE(adapter.CollectLooseButtons(d.get(), gathered, top, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(loose->GetItemCount(), 0u);
    // This sizer was never given to a window, so it has to be freed here. Deleting a sizer does
    // not destroy the windows in it, and both buttons remain children of the dialog.
    delete gathered;

    // The row is passed in so that its buttons are left behind: OK keeps the dialog as its parent,
    // while the panel and Help move.
    adapter.MoveControlsToScrolledWindow(d.get(), scrolled, row);
    EXPECT_EQ(tall->GetParent(), scrolled);
    EXPECT_EQ(help->GetParent(), scrolled);
    EXPECT_EQ(d->FindWindow(wxID_OK)->GetParent(), d.get());

    auto* newTop = new wxBoxSizer(wxVERTICAL);
    // The false keeps the old sizer alive. By default SetSizer deletes the one it replaces, but
    // top is handed to the scrolled window next.
    d->SetSizer(newTop, false);
    // Given its sizer first, so that the scrolled window's size takes in its content.
    scrolled->SetSizer(top);
    newTop->Add(scrolled, 1, wxEXPAND, 0);
    newTop->Add(row, 0, wxEXPAND | wxALL, border);
    EXPECT_TRUE(adapter.FitToDisplay(d.get(), scrolled));
    // The full work area, without the deduction for the frame that a complete adaptation makes;
    // this step on its own does not leave that room.
    EXPECT_EQ(d->GetSize().y, area.height);
    // The list form takes several scrolled windows at once, as a book with more than one page
    // needs. The list does not own them.
    wxWindowList windows;
    windows.Append(scrolled);
    EXPECT_TRUE(wxScrollingDialogLayoutAdapter::DoFitToDisplay(d.get(), windows));

    // The other names of the whole adaptation, on a fresh dialog.
    DialogPtr whole = ContentDialog({200, area.height + 10});
    EXPECT_TRUE(adapter.AdaptLayout(whole.get()));
    EXPECT_TRUE(whole->IsAdaptationDone());
    EXPECT_NE(ScrolledContent(whole.get()), nullptr);
    // The cast selects the helper overload, which a bare null pointer could not do, and a null
    // helper has to be answered with false.
    EXPECT_FALSE(adapter.CanAdaptLayout(static_cast<wxDialogHelper*>(nullptr)));

    // Moving controls without an adapter instance.
    auto* from = new wxPanel(d.get());
    auto* to = new wxPanel(d.get());
    auto* child = new wxStaticText(from, wxID_ANY, "moved");
    wxScrollingDialogLayoutAdapter::DoMoveControls(from, to);
    EXPECT_EQ(child->GetParent(), to);
}

TEST(ScrollingDialog, ContentWindowFromEitherFormOfTheOverride)
{
    // The adaptation finds the content window whether a dialog overrides the const form or not.
    class ConstForm : public wxScrollingDialog
    {
    public:
        ConstForm() : wxScrollingDialog(nullptr, wxID_ANY, "const") {}
        wxWindow* GetScrollableContentWindow() const override { return content; }
        wxWindow* content = nullptr;
    };
    // Overrides the form without const instead, and GetContentWindow has to find this one too.
    class PlainForm : public wxScrollingDialog
    {
    public:
        PlainForm() : wxScrollingDialog(nullptr, wxID_ANY, "plain") {}
        wxWindow* GetScrollableContentWindow() override { return content; }
        wxWindow* content = nullptr;
    };
    std::unique_ptr<ConstForm, DialogCloser> constForm(new ConstForm);
    constForm->content = new wxPanel(constForm.get());
    std::unique_ptr<PlainForm, DialogCloser> plainForm(new PlainForm);
    plainForm->content = new wxPanel(plainForm.get());

    EXPECT_EQ(constForm->GetContentWindow(), constForm->content);
    EXPECT_EQ(static_cast<wxDialogHelper*>(constForm.get())->GetScrollableContentWindow(), constForm->content);
    EXPECT_EQ(plainForm->GetContentWindow(), plainForm->content);
    EXPECT_EQ(static_cast<wxDialogHelper*>(plainForm.get())->GetScrollableContentWindow(), plainForm->content);
    // A dialog that overrides neither form reports no content window. The temporary lives until
    // the end of the statement, so the call is made on a live dialog.
    EXPECT_EQ(NewDialog()->GetContentWindow(), nullptr);
}
