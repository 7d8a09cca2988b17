/*
 * Checks how a container window places an editor and its bars, passes on focus and paints what
 * surrounds the page. The fixture builds a container of a fixed size inside a hidden frame, and
 * the tests set options, trigger a layout and compare rectangles or pixels. Layout has to come
 * before painting, because the painted lines follow the rectangles it computed. The last test
 * instead uses a visible frame and real size events. Windows belong to their parents, so
 * destroying the frame ends whatever a test left behind.
 */
#include "controls/editorcontainer.h"

#include "controls/dropshadow.h"
#include "foundation/ui/displayscale.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

#include <memory>

namespace {

// An editor that reports a chosen best size and counts how often it is resized and focused.
class Editor : public wxWindow
{
public:
    explicit Editor(wxWindow* parent) : wxWindow(parent, wxID_ANY) {}
    wxSize best{50, 50};
    int resizes = 0;
    int focused = 0;
    // Counts the request itself, so the tests do not depend on whether the window system really
    // grants focus to a window in a hidden frame.
    void SetFocus() override
    {
        ++focused;
        wxWindow::SetFocus();
    }

protected:
    wxSize DoGetBestSize() const override { return best; }
    // Counts every size request that reaches the window, even one that repeats the current
    // rectangle; this is how a needless resize is noticed.
    void DoSetSize(int x, int y, int width, int height, int flags) override
    {
        ++resizes;
        wxWindow::DoSetSize(x, y, width, height, flags);
    }
};

// Opens the container's hooks to the tests: margins feeds the room wanted for a side area, and
// sideArea and positioned record what the layout reports back.
class Container : public wxEditorContainerWindow
{
public:
    using wxEditorContainerWindow::wxEditorContainerWindow;
    wxSize margins{0, 0};
    wxRect sideArea;
    int positioned = 0;
    wxSize GetEditorMargins() override { return margins; }
    void OnEditorPositioned(wxRect& area) override
    {
        sideArea = area;
        ++positioned;
    }
    // What the container paints over a canvas of the given colour.
    wxImage Paint(const wxColour& under = *wxBLACK)
    {
        // The inner block ends the memory DC before the conversion, because a bitmap should not be
        // read while a DC still has it selected.
        wxBitmap canvas(GetClientSize(), 24);
        {
            wxMemoryDC dc(canvas);
            // Lines land on whole pixels only without smoothing.
            if (wxGraphicsContext* gc = dc.GetGraphicsContext())
                gc->SetAntialiasMode(wxANTIALIAS_NONE);
            dc.SetBackground(wxBrush(under));
            dc.Clear();
            PaintContainer(dc);
        }
        return canvas.ConvertToImage();
    }
};

wxColour ContainerPixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Top-level windows are ended with Destroy rather than delete, so that events still pending for
// them can be dealt with first.
struct FrameCloser
{
    void operator()(wxFrame* f) const { f->Destroy(); }
};

// A frame holding a host window, so that the container keeps the size each test gives it.
class EditorContainer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.reset(new wxFrame(nullptr, wxID_ANY, "container test", wxDefaultPosition, wxSize(1200, 800)));
        // As the frame's only child, the host is the one stretched to the client area; a container
        // placed directly in the frame would be resized in its stead.
        host = new wxWindow(frame.get(), wxID_ANY);
    }

    // Builds a container of the given size without calling LayoutWindows; tests do that themselves
    // or pass true to AddBar. The editor member refers to the editor made last, and is not changed
    // when withEditor is false, so it must not be used after such a call.
    Container* Make(const wxSize& pane, int flags = 0, bool withEditor = true)
    {
        auto* c = new Container(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, flags);
        c->SetSize(0, 0, pane.x, pane.y);
        if (withEditor)
        {
            editor = new Editor(c);
            c->SetEditorWindow(editor);
        }
        return c;
    }

    // The width of 10 is a placeholder that the layout stretches to the full width; only the
    // height counts. A bar is not in the container's list until AddBar is called.
    wxWindow* Bar(wxWindow* parent, int height, bool shown = true)
    {
        auto* bar = new wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(10, height));
        bar->Show(shown);
        return bar;
    }

    std::unique_ptr<wxFrame, FrameCloser> frame;
    wxWindow* host = nullptr;
    Editor* editor = nullptr;
};

} // namespace

TEST_F(EditorContainer, DefaultsAndCreation)
{
    Container* c = Make({600, 400}, wxEDITOR_CONTAINER_SEPARATOR);
    EXPECT_EQ(c->GetName(), "panel");
    EXPECT_TRUE(c->HasFlag(wxFULL_REPAINT_ON_RESIZE));
    EXPECT_EQ(c->GetContainerFlags(), wxEDITOR_CONTAINER_SEPARATOR);
    // The expected rectangles further down rest on this default page width of 400.
    EXPECT_EQ(c->GetMaxPageWidth(), 400);
    EXPECT_TRUE(c->GetUseBackgroundColour());
    EXPECT_EQ(c->GetSurroundColour(), *wxWHITE);
    EXPECT_EQ(c->GetBorderStyle(), 0);
    EXPECT_EQ(c->GetBorderColour(), wxGetThemedBorderColour());
    EXPECT_EQ(c->GetSeparatorColour(), wxColour(172, 168, 153));
    EXPECT_FALSE(c->AcceptsFocus());
    // A container that was never created or laid out already answers that it is filled.
    EXPECT_TRUE(wxEditorContainerWindow().IsFilled());

    c->InitBorderStyle();
    EXPECT_EQ(c->GetBorderStyle(), wxEDITOR_CONTAINER_BORDER_THEME);

    Container* quiet = Make({600, 400}, wxEDITOR_CONTAINER_NO_FULL_REPAINT);
    EXPECT_FALSE(quiet->HasFlag(wxFULL_REPAINT_ON_RESIZE));
}

TEST_F(EditorContainer, LayoutExamples)
{
    // A centred page keeps 5 px free above and below: in 1000 x 600 it starts at x (1000 - 400) /
    // 2 = 300 and is 600 - 10 = 590 tall. An outer frame takes 1 px from each side, so a 402 px
    // pane has exactly 400 left and is filled. A side area of 100 px leaves 500 px, split into
    // gaps of 166: the area starts at 166 and the editor at 166 + 100 + 166 = 432. In the narrow
    // pane the gaps shrink to 5, and the editor gets 400 - 110 - 5 = 285.
    const struct
    {
        const char* what;
        wxSize pane;
        int border;
        bool neverCentre, useBest;
        wxSize best, margins;
        wxRect editor;
        bool filled;
        wxRect side;
    } cases[] = {
        {"1000 px pane: a 400 px page", {1000, 600}, 0, false, false, {}, {}, {300, 5, 400, 590}, false, {}},
        {"400 px pane: filled", {400, 300}, 0, false, false, {}, {}, {0, 0, 400, 300}, true, {}},
        {"never centred", {1000, 600}, 0, true, false, {}, {}, {0, 0, 1000, 600}, true, {}},
        {"best size", {1000, 600}, 0, false, true, {200, 100}, {}, {400, 250, 200, 100}, false, {}},
        {"best size beyond the room", {1000, 300}, 0, false, true, {2000, 2000}, {}, {5, 5, 990, 290}, false, {}},
        {"outer frame, wide", {1000, 600}, wxEDITOR_CONTAINER_BORDER_OUTER, false, false, {}, {},
         {299, 6, 400, 588}, false, {}},
        {"outer frame, 402 px fills", {402, 300}, wxEDITOR_CONTAINER_BORDER_OUTER, false, false, {}, {},
         {1, 1, 400, 298}, true, {}},
        {"side area", {1000, 600}, 0, false, false, {}, {100, 50}, {432, 5, 400, 590}, false, {166, 5, 100, 50}},
        {"side area in a narrow pane", {400, 300}, 0, false, false, {}, {100, 50}, {110, 5, 285, 290}, false,
         {5, 5, 100, 50}},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.what);
        Container* c = Make(t.pane);
        c->SetBorderStyle(t.border);
        c->SetNeverCentre(t.neverCentre);
        c->SetUseBestSize(t.useBest);
        editor->best = t.best;
        c->margins = t.margins;
        c->LayoutWindows();
        EXPECT_EQ(c->GetEditorRect(), t.editor);
        EXPECT_EQ(editor->GetRect(), t.editor);
        EXPECT_EQ(c->IsFilled(), t.filled);
        // The hook runs for a centred page only. A count of exactly 1 also requires that neither
        // Make nor the setters above positioned the page before the explicit layout.
        EXPECT_EQ(c->positioned, t.filled ? 0 : 1);
        if (t.margins.x > 0)
        {
            EXPECT_EQ(c->sideArea, t.side);
        }
        // Takes the editor along as its child, so the pointer is stale until the next Make.
        c->Destroy();
    }
}

TEST_F(EditorContainer, BarsStackAndReserveTheSeparator)
{
    {
        SCOPED_TRACE("bars at the bottom");
        Container* c = Make({300, 300}, wxEDITOR_CONTAINER_BARS_AT_BOTTOM);
        wxWindow* first = Bar(c, 30);
        wxWindow* second = Bar(c, 20);
        c->AddBar(first);
        // Only this second call lays out, and it has to place both bars. The first one added sits
        // at the very bottom, at 300 - 30 = 270, and the next is stacked above it at 250.
        c->AddBar(second, true);
        EXPECT_EQ(first->GetRect(), wxRect(0, 270, 300, 30));
        EXPECT_EQ(second->GetRect(), wxRect(0, 250, 300, 20));
        EXPECT_EQ(editor->GetRect(), wxRect(0, 0, 300, 250));
    }
    const struct
    {
        const char* what;
        int flags;
        wxSize pane;
        // The 30 px bar and a 1 px line take 31. Centred, the 5 px margin follows, giving y 36 and
        // height 600 - 31 - 10 = 559. Filled, the line costs its pixel only when the flag asks for
        // it always.
        wxRect editor;
    } separators[] = {
        {"separator when centred, wide", wxEDITOR_CONTAINER_SEPARATOR_WHEN_CENTRED, {1000, 600}, {300, 36, 400, 559}},
        {"separator when centred, filled", wxEDITOR_CONTAINER_SEPARATOR_WHEN_CENTRED, {300, 600}, {0, 30, 300, 570}},
        {"separator always, filled", wxEDITOR_CONTAINER_SEPARATOR, {300, 600}, {0, 31, 300, 569}},
        {"separator at the bottom", wxEDITOR_CONTAINER_SEPARATOR | wxEDITOR_CONTAINER_BARS_AT_BOTTOM, {300, 600},
         {0, 0, 300, 569}},
    };
    for (const auto& t : separators)
    {
        SCOPED_TRACE(t.what);
        Container* c = Make(t.pane, t.flags);
        wxWindow* hidden = Bar(c, 40, false);
        c->AddBar(hidden);
        c->AddBar(Bar(c, 30), true);
        EXPECT_EQ(c->GetEditorRect(), t.editor);
        EXPECT_EQ(hidden->GetSize().y, 40); // a hidden bar is left alone and takes no room
        c->Destroy();
    }
    {
        SCOPED_TRACE("bars inside the editor");
        Container* c = Make({400, 300}, wxEDITOR_CONTAINER_SEPARATOR);
        editor->SetSize(0, 0, 400, 300);
        // These bars are children of the editor, so their rectangles are in its coordinates and
        // they lie over its top instead of pushing it down.
        wxWindow* inner1 = Bar(editor, 25);
        wxWindow* inner2 = Bar(editor, 15);
        c->AddBar(inner1);
        c->AddBar(inner2, true);
        EXPECT_EQ(inner1->GetRect(), wxRect(0, 0, 400, 25));
        EXPECT_EQ(inner2->GetRect(), wxRect(0, 25, 400, 15));
        // Bars of the editor reserve nothing in the container, not even a separator line.
        EXPECT_EQ(c->GetEditorRect(), wxRect(0, 0, 400, 300));
    }
    {
        SCOPED_TRACE("no editor");
        Container* c = Make({1000, 300}, 0, false);
        wxWindow* bar = Bar(c, 30);
        c->AddBar(bar, true);
        EXPECT_EQ(bar->GetRect(), wxRect(0, 0, 1000, 30));
        // Without an editor the bars are still laid out, but the pane does not count as filled.
        EXPECT_FALSE(c->IsFilled());
    }
}

TEST_F(EditorContainer, BarList)
{
    Container* c = Make({300, 300});
    wxWindow* a = Bar(c, 10);
    wxWindow* b = Bar(c, 10);
    wxWindow* stranger = Bar(c, 10);
    EXPECT_TRUE(c->AddBar(a));
    EXPECT_TRUE(c->AddBar(b));
    // Adding a bar twice succeeds but does not list it again, so the count stays at 2.
    EXPECT_TRUE(c->AddBar(a));
    EXPECT_EQ(c->GetBarCount(), 2);
    EXPECT_EQ(c->GetBar(0), a);
    EXPECT_EQ(c->GetBar(1), b);
    EXPECT_EQ(c->GetBar(2), nullptr);
    EXPECT_EQ(c->GetBar(-1), nullptr);
    EXPECT_TRUE(c->HasBar(b));
    EXPECT_FALSE(c->HasBar(stranger));

    EXPECT_FALSE(c->RemoveBar(stranger, true));
    // The second argument says whether the window is destroyed as well, the third whether to lay
    // out afterwards.
    EXPECT_TRUE(c->RemoveBar(a, false));
    EXPECT_EQ(c->GetBarCount(), 1);
    EXPECT_EQ(a->GetParent(), c); // kept alive

    // Removal lays out only when asked: the editor then takes the room of the removed bar.
    c->LayoutWindows();
    EXPECT_EQ(editor->GetRect(), wxRect(0, 10, 300, 290));
    c->AddBar(a, true);
    EXPECT_EQ(editor->GetRect(), wxRect(0, 20, 300, 280));
    EXPECT_TRUE(c->RemoveBar(a, false, true));
    EXPECT_EQ(editor->GetRect(), wxRect(0, 10, 300, 290));

    // The id is read first because b may be gone after ClearBars. The check accepts both outcomes,
    // a window waiting for destruction or one already deleted, and uses b only as an address.
    wxWindowID bId = b->GetId();
    EXPECT_TRUE(c->ClearBars(true));
    EXPECT_EQ(c->GetBarCount(), 0);
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(b) || c->FindWindow(bId) == nullptr);
}

TEST_F(EditorContainer, EditorResizedOnlyWhenItsPlaceChanges)
{
    Container* c = Make({1000, 600});
    c->LayoutWindows();
    // The first layout may resize the editor; this baseline leaves those calls out, so that only
    // the repeated layout is judged.
    const int after = editor->resizes;
    c->LayoutWindows();
    c->Update();
    EXPECT_EQ(editor->resizes, after);

    // A size event lays out again.
    c->SetSize(0, 0, 800, 600);
    // Sent by hand so that the handler runs at once, without waiting for the window system. The
    // page moves to (800 - 400) / 2 = 200.
    wxSizeEvent size(wxSize(800, 600), c->GetId());
    size.SetEventObject(c);
    c->GetEventHandler()->ProcessEvent(size);
    EXPECT_EQ(editor->GetRect(), wxRect(200, 5, 400, 590));

    c->ShowEditor(false);
    EXPECT_FALSE(editor->IsShown());
    c->ShowEditor(true);
    EXPECT_TRUE(editor->IsShown());
}

TEST_F(EditorContainer, BestSizeIsMeasuredFromTheScrollOrigin)
{
    class Scrolled : public wxScrolledWindow
    {
    public:
        explicit Scrolled(wxWindow* parent) : wxScrolledWindow(parent, wxID_ANY) {}
        // Starts at a position no scrolled window reports, so a measurement that never happened
        // would show. It is mutable because DoGetBestSize is const.
        mutable wxPoint measuredAt{-1, -1};

    protected:
        wxSize DoGetBestSize() const override
        {
            measuredAt = GetViewStart();
            return wxSize(321, 123);
        }
    };
    Container* c = Make({1000, 600}, 0, false);
    auto* scrolled = new Scrolled(c);
    scrolled->SetScrollbars(10, 10, 100, 100);
    scrolled->Scroll(3, 4);
    ASSERT_EQ(scrolled->GetViewStart(), wxPoint(3, 4));
    c->SetEditorWindow(scrolled);
    EXPECT_EQ(c->GetEditorBestSize(), wxSize(321, 123));
    EXPECT_EQ(c->GetEditorMinSize(), wxSize(321, 123));
    // Scrolling shifts child windows, which could distort a measured size. The view therefore has
    // to be at the origin during the measurement and back at (3, 4) afterwards.
    EXPECT_EQ(scrolled->measuredAt, wxPoint(0, 0));
    EXPECT_EQ(scrolled->GetViewStart(), wxPoint(3, 4));
}

TEST_F(EditorContainer, FocusGoesToTheEnabledEditor)
{
    Container* c = Make({400, 300});
    c->SetFocus();
    EXPECT_EQ(editor->focused, 1);
    // A disabled editor, and later a hidden container, must not pass the focus on, so the count
    // stays at 1.
    editor->Disable();
    c->SetFocus();
    EXPECT_EQ(editor->focused, 1);
    editor->Enable();
    c->Hide();
    c->SetFocus();
    EXPECT_EQ(editor->focused, 1);
}

TEST_F(EditorContainer, PaintsTheSurroundAndFrameOfACentredPage)
{
    Container* c = Make({1000, 600});
    c->InitBorderStyle();
    c->LayoutWindows();
    wxImage image = c->Paint();
    const wxColour border = wxGetThemedBorderColour();
    EXPECT_EQ(ContainerPixelAt(image, 10, 10), *wxWHITE);
    EXPECT_EQ(ContainerPixelAt(image, 999, 599), *wxWHITE);
    EXPECT_EQ(ContainerPixelAt(image, 300, 5), *wxWHITE); // the editor window covers its page
    // The page covers x 300 to 699 and y 5 to 594, so its 1 px frame runs along x 299 and 700 and
    // y 4 and 595. One pixel further out is plain surround again.
    EXPECT_EQ(ContainerPixelAt(image, 299, 4), border);
    EXPECT_EQ(ContainerPixelAt(image, 700, 595), border);
    EXPECT_EQ(ContainerPixelAt(image, 500, 4), border);
    EXPECT_EQ(ContainerPixelAt(image, 298, 4), *wxWHITE);

    // Without the colour the surround is a tiled picture, or nothing at all.
    wxImage tile(16, 16);
    tile.SetRGB(wxRect(0, 0, 16, 16), 10, 200, 10);
    c->SetUseBackgroundColour(false);
    c->SetBackgroundBitmap(wxBitmap(tile));
    image = c->Paint();
    EXPECT_EQ(ContainerPixelAt(image, 10, 10), wxColour(10, 200, 10));
    EXPECT_EQ(ContainerPixelAt(image, 990, 590), wxColour(10, 200, 10));
    c->SetBackgroundBitmap(wxNullBitmap);
    // With neither colour nor picture the black canvas shows through.
    EXPECT_EQ(ContainerPixelAt(c->Paint(), 10, 10), *wxBLACK);

    // A ready drop shadow replaces the frame.
    wxDropShadowRenderer shadow;
    wxImage corner(6, 6);
    corner.SetRGB(wxRect(0, 0, 6, 6), 200, 0, 200);
    shadow.SetBitmap(wxDROP_SHADOW_TOP_LEFT, wxBitmap(corner));
    c->SetUseBackgroundColour(true);
    c->SetDropShadowRenderer(&shadow);
    image = c->Paint();
    // The 6 x 6 corner touches the page from outside and ends at (299, 4). No top edge picture is
    // set, so (500, 4) would show the border colour if the frame were still drawn.
    EXPECT_EQ(ContainerPixelAt(image, 299, 4), wxColour(200, 0, 200));
    EXPECT_EQ(ContainerPixelAt(image, 500, 4), *wxWHITE);
    // The container lives until the fixture destroys the frame, longer than this local renderer,
    // so the pointer is withdrawn first.
    c->SetDropShadowRenderer(nullptr);
}

TEST_F(EditorContainer, PaintsLinesButNoSurroundWhenFilled)
{
    {
        SCOPED_TRACE("filled pane");
        Container* c = Make({400, 300});
        c->InitBorderStyle();
        c->LayoutWindows();
        const wxImage image = c->Paint();
        for (const wxPoint& p : {wxPoint(0, 0), wxPoint(399, 299), wxPoint(200, 150)})
            EXPECT_EQ(ContainerPixelAt(image, p.x, p.y), *wxBLACK);
    }
    const wxColour separator(172, 168, 153);
    {
        SCOPED_TRACE("separator under the bars while centred");
        Container* c = Make({1000, 600}, wxEDITOR_CONTAINER_SEPARATOR_WHEN_CENTRED);
        c->AddBar(Bar(c, 30), true);
        EXPECT_EQ(ContainerPixelAt(c->Paint(), 800, 30), separator);
        // At 300 px the page fills the pane, and the line of the centred state has to disappear.
        c->SetSize(0, 0, 300, 600);
        c->LayoutWindows();
        EXPECT_EQ(ContainerPixelAt(c->Paint(), 200, 30), *wxBLACK);
    }
    {
        SCOPED_TRACE("separator above bars at the bottom");
        Container* c = Make({300, 300}, wxEDITOR_CONTAINER_SEPARATOR | wxEDITOR_CONTAINER_BARS_AT_BOTTOM);
        c->AddBar(Bar(c, 30));
        c->AddBar(Bar(c, 20));
        c->AddBar(Bar(c, 20, false), true);
        // The last shown bar is the 20 px one at y 250; the line goes just above it.
        const wxImage image = c->Paint();
        EXPECT_EQ(ContainerPixelAt(image, 150, 249), separator);
        EXPECT_EQ(ContainerPixelAt(image, 150, 248), *wxBLACK);
    }
    {
        SCOPED_TRACE("outer frame");
        Container* c = Make({402, 300});
        c->SetBorderStyle(wxEDITOR_CONTAINER_BORDER_OUTER);
        c->LayoutWindows();
        wxImage image = c->Paint();
        EXPECT_EQ(ContainerPixelAt(image, 0, 150), separator);
        EXPECT_EQ(ContainerPixelAt(image, 401, 150), separator);
        EXPECT_EQ(ContainerPixelAt(image, 200, 0), separator);
        EXPECT_EQ(ContainerPixelAt(image, 200, 299), separator);
        EXPECT_EQ(ContainerPixelAt(image, 200, 150), *wxBLACK);
        // The outer frame encloses only the room below the bar: its top line moves from y 0 to y
        // 30, and the editor keeps 300 - 30 - 2 = 268 px of height.
        c->AddBar(Bar(c, 30), true);
        image = c->Paint();
        EXPECT_EQ(ContainerPixelAt(image, 200, 30), separator);
        EXPECT_EQ(ContainerPixelAt(image, 200, 0), *wxBLACK);
        EXPECT_EQ(c->GetEditorRect(), wxRect(1, 31, 400, 268));
    }
}

// The window system's own size events, as when the user drags the frame's edge.
TEST(EditorContainerResizing, BarsInsideTheEditorFollowItsNewWidthAtOnce)
{
    std::unique_ptr<wxFrame, FrameCloser> frame(
        new wxFrame(nullptr, wxID_ANY, "resizing", wxPoint(0, 0), wxSize(1000, 400)));
    // A frame's only child fills its client area.
    auto* c = new Container(frame.get(), wxID_ANY);
    c->SetMaxPageWidth(400);
    // The border makes the client area narrower than the window, so a bar sized by the outer width
    // would fail the check below.
    auto* editor = new wxScrolledWindow(c, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    c->SetEditorWindow(editor);
    auto* bar = new wxWindow(editor, wxID_ANY, wxDefaultPosition, wxSize(10, 24));
    c->AddBar(bar);
    frame->Show();
    // With a page width of 400, these widths switch from centred to filled at 380 and back to
    // centred at 900.
    for (int width : {1000, 380, 900, 600})
    {
        SCOPED_TRACE(width);
        frame->SetClientSize(width, 400);
        // The test never calls LayoutWindows; the events handled here have to do it. Several
        // rounds let a resize that causes further size events settle.
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield(true);
        ASSERT_EQ(c->GetClientSize().x, width);
        EXPECT_EQ(bar->GetSize().x, editor->GetClientSize().x);
        EXPECT_EQ(bar->GetPosition(), wxPoint(0, 0));
    }
}
