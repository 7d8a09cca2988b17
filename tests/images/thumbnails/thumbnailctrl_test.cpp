// The thumbnail grid under Xvfb: geometry, hit testing, scrolling, painting of the visible rows only,
// selection through mouse and key events with the order of the events they send, tags and sorting.
#include "images/thumbnails/thumbnailctrl.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/rawbmp.h>

#include <string>
#include <vector>

namespace {

// Counts the cells the control draws.
class CountingCtrl : public wxThumbnailCtrl
{
public:
    CountingCtrl(wxWindow* parent, long style) : wxThumbnailCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), style) {}
    bool DrawItemBackground(int index, wxDC& dc, const wxRect& rect, const wxRect& imageRect, int flags) override
    {
        // The index is noted before the base class draws, so the vector holds the drawing order
        // and the picture stays as it would be without the counting.
        drawn.push_back(index);
        return wxThumbnailCtrl::DrawItemBackground(index, dc, rect, imageRect, flags);
    }
    std::vector<int> drawn;
};

// One event as the frame received it. The values are copied because the event object does not
// outlive the handler call.
struct Recorded
{
    wxEventType type;
    int index;
    int flags;
};

// There is no SetUp: each test calls Make with the style and item count it needs. Tests that call
// Make in a loop must delete the frame and null the pointer at the end of each round, or the
// earlier frame would be left behind.
class ThumbnailCtrlTest : public ::testing::Test
{
protected:
    void Make(long style = wxTHUMB_TEXT_LABEL | wxTHUMB_MULTIPLE_SELECT, int items = 12)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("thumbs"));
        // The frame is the parent and so owns the control. Deleting the frame also ends m_ctrl,
        // which must not be used again before the next Make.
        m_ctrl = new CountingCtrl(m_frame, style);
        m_frame->SetClientSize(400, 300);
        m_frame->Show();
        // The size is set directly instead of waiting for the frame's own layout, since the
        // expected rectangles in the tests count on a width of 400.
        m_ctrl->SetSize(0, 0, 400, 300);
        for (int i = 0; i < items; i++)
            m_ctrl->Append(new wxThumbnailItem(wxString::Format(wxT("/pictures/p%02d.png"), i)));
        for (const wxEventTypeTag<wxThumbnailEvent>& type : {wxEVT_THUMBNAIL_ITEM_SELECTED, wxEVT_THUMBNAIL_ITEM_DESELECTED,
                                 wxEVT_THUMBNAIL_LEFT_CLICK, wxEVT_THUMBNAIL_MIDDLE_CLICK,
                                 wxEVT_THUMBNAIL_RIGHT_CLICK, wxEVT_THUMBNAIL_LEFT_DCLICK, wxEVT_THUMBNAIL_RETURN})
            m_frame->Bind(type, [this](wxThumbnailEvent& e) {
                m_events.push_back({e.GetEventType(), e.GetIndex(), e.GetFlags()});
                EXPECT_EQ(e.GetEventObject(), m_ctrl);
                EXPECT_EQ(e.GetId(), m_ctrl->GetId());
            });
    }
    void TearDown() override
    {
        // Loops that clean up after themselves leave a null pointer here, and deleting null does
        // nothing.
        delete m_frame;
    }

    wxPoint CentreOf(int index)
    {
        wxRect rect;
        // Passing true asks for the place in the window with scrolling taken into account, which
        // is what a mouse position means.
        EXPECT_TRUE(m_ctrl->GetItemRect(index, rect, true));
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    void Mouse(wxEventType type, int index, bool shift = false, bool ctrl = false, bool alt = false)
    {
        MouseAt(type, CentreOf(index), shift, ctrl, alt);
    }
    bool MouseAt(wxEventType type, const wxPoint& pt, bool shift = false, bool ctrl = false, bool alt = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(pt);
        event.SetShiftDown(shift);
        event.SetControlDown(ctrl);
        event.SetAltDown(alt);
        event.SetEventObject(m_ctrl);
        event.SetId(m_ctrl->GetId());
        // ProcessEvent runs the handlers before it returns, so selection and recorded events can
        // be checked right after the call. The result is true when a handler passed the event on
        // with Skip, false when it was kept.
        m_ctrl->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }
    bool Key(int code, bool shift = false, bool ctrl = false)
    {
        // A char event carries the translated key, so the same helper serves WXK codes and plain
        // letters such as 'a'.
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.SetShiftDown(shift);
        event.SetControlDown(ctrl);
        event.SetEventObject(m_ctrl);
        m_ctrl->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }
    // The events as "s3 d5 c3" (selected, deselected, left click, right click r, double click k, middle m,
    // return n).
    std::string Trace()
    {
        std::string out;
        for (const Recorded& r : m_events)
        {
            // A type without a letter would show as '?' and fail the comparison instead of
            // vanishing from the trace.
            char c = '?';
            if (r.type == wxEVT_THUMBNAIL_ITEM_SELECTED)
                c = 's';
            else if (r.type == wxEVT_THUMBNAIL_ITEM_DESELECTED)
                c = 'd';
            else if (r.type == wxEVT_THUMBNAIL_LEFT_CLICK)
                c = 'c';
            else if (r.type == wxEVT_THUMBNAIL_RIGHT_CLICK)
                c = 'r';
            else if (r.type == wxEVT_THUMBNAIL_LEFT_DCLICK)
                c = 'k';
            else if (r.type == wxEVT_THUMBNAIL_MIDDLE_CLICK)
                c = 'm';
            else if (r.type == wxEVT_THUMBNAIL_RETURN)
                c = 'n';
            if (!out.empty())
                out += ' ';
            // The right side is a std::string, so the letter is joined to it and not added as a
            // number: a selection and then a left click on item 3 give "s3 c3".
            out += c + std::to_string(r.index);
        }
        // Reading the trace empties the record, so the next call reports later events alone. Tests
        // that look into m_events must do so before calling this.
        m_events.clear();
        return out;
    }
    std::vector<int> Selections() const
    {
        // The order is kept as the control holds it, the order of selecting and not of position,
        // and the tests compare it exactly.
        const wxArrayInt& s = m_ctrl->GetSelections();
        return std::vector<int>(s.begin(), s.end());
    }
    // Selects exactly these, in order, without events.
    void Preselect(std::initializer_list<int> indices)
    {
        // The item selected last becomes the anchor for later shift clicks, so the order of the
        // indices matters to callers.
        m_ctrl->ClearSelections();
        for (int i : indices)
            m_ctrl->Select(i, true);
    }

    wxFrame* m_frame = nullptr;
    CountingCtrl* m_ctrl = nullptr;
    std::vector<Recorded> m_events;
};

// --------------------------------------------------------------------------------------------------
// Geometry

TEST_F(ThumbnailCtrlTest, CellSizeFollowsImageSizeMarginAndTextHeight)
{
    Make(wxTHUMB_TEXT_LABEL, 0);
    const int th = m_ctrl->GetTextHeight();
    ASSERT_GT(th, 0);
    // The width is the 80 pixel image plus 3 on both sides. Each label line adds its own height
    // and another 3 to a height of 86, so one line gives 80 + th + 9.
    EXPECT_EQ(m_ctrl->GetThumbnailSize(), wxSize(86, 80 + th + 9));
    // The text height depends on the font of the machine, so the plain number is checked only
    // where it applies: 80 + 13 + 9 = 102.
    if (th == 13)
    {
        EXPECT_EQ(m_ctrl->GetThumbnailSize(), wxSize(86, 102));
    }

    // This control lives on the stack but has the frame as parent. It is destroyed when the test
    // body ends, before TearDown deletes the frame, so it is not deleted twice.
    wxThumbnailCtrl withExtension(m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                                  wxTHUMB_TEXT_LABEL | wxTHUMB_EXTENSION_LABEL);
    // Two label lines of 13 would give 80 + 26 + 12 = 118.
    EXPECT_EQ(withExtension.GetThumbnailSize(), wxSize(86, 80 + 2 * th + 12));

    m_ctrl->SetThumbnailImageSize(wxSize(120, 60));
    EXPECT_EQ(m_ctrl->GetThumbnailSize(), wxSize(126, 60 + th + 9));
}

TEST_F(ThumbnailCtrlTest, CellsWrapAtTheClientWidth)
{
    Make(wxTHUMB_TEXT_LABEL, 6);
    // A vertical scroll bar would narrow the client area and could change the wrapping, so the
    // full width is confirmed before any position is computed.
    ASSERT_EQ(m_ctrl->GetClientSize().x, 400);
    const int h = m_ctrl->GetThumbnailSize().y;
    int row = -1, col = -1;
    // With 4 cells per row, item 5 falls in row 5 / 4 = 1 and column 5 % 4 = 1. Indices 6 and -1
    // lie just outside the six items and must be refused.
    ASSERT_TRUE(m_ctrl->GetRowCol(5, m_ctrl->GetClientSize(), row, col));
    EXPECT_EQ(row, 1); // 400 / 89 = 4 cells per row
    EXPECT_EQ(col, 1);
    EXPECT_FALSE(m_ctrl->GetRowCol(6, m_ctrl->GetClientSize(), row, col));
    EXPECT_FALSE(m_ctrl->GetRowCol(-1, m_ctrl->GetClientSize(), row, col));
    // Narrower than one cell still gives one cell per row.
    ASSERT_TRUE(m_ctrl->GetRowCol(5, wxSize(50, 300), row, col));
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, 0);

    wxRect rect;
    ASSERT_TRUE(m_ctrl->GetItemRect(5, rect, false));
    // Cells start 89 apart, 86 for the cell and 3 for the gap, after a first gap of 3. With a
    // height of 102, item 5 is at x = 92, y = 108.
    EXPECT_EQ(rect, wxRect(3 + 89, 3 + (3 + h), 86, h));
    wxRect image;
    ASSERT_TRUE(m_ctrl->GetItemRectImage(5, image, false));
    // The image is centred in the cell and then moved up by half a text line. With a height of 102
    // and text of 13, that is 108 + 11 - 6 = 113, both halves rounded down.
    EXPECT_EQ(image, wxRect(rect.x + 3, rect.y + (h - 80) / 2 - m_ctrl->GetTextHeight() / 2, 80, 80));
    EXPECT_FALSE(m_ctrl->GetItemRect(6, rect, false));
}

TEST_F(ThumbnailCtrlTest, HitTestFindsCellsAndIgnoresTheGaps)
{
    Make(wxTHUMB_TEXT_LABEL, 6);
    const int h = m_ctrl->GetThumbnailSize().y;
    // The points lie on both sides of each edge. Cell 0 covers x from 3 to 88, so 89 to 91 are gap
    // and 92 starts cell 1. In row 1 the third column would be item 6, which does not exist, so a
    // point there must miss although it is inside the grid.
    struct Case
    {
        wxPoint pt;
        int expected; // -1: nothing
    } cases[] = {
        {{3, 3}, 0},                     // top left pixel of the first cell
        {{88, 3 + h - 1}, 0},            // its bottom right pixel
        {{89, 10}, -1},                  // the gap between cells 0 and 1
        {{92, 10}, 1},                   // first pixel of cell 1
        {{1, 10}, -1},                   // the gap at the left edge
        {{50, 3 + h + 1}, -1},           // the gap between rows
        {{3 + 89 + 5, 3 + h + 3 + 5}, 5},
        {{3 + 4 * 89 + 2, 10}, -1},      // right of the last column
        {{3 + 2 * 89 + 5, 3 + h + 8}, -1}, // below the last item, in row 1
        {{10, 3 + 2 * (h + 3) + 5}, -1},  // below the last row
    };
    for (const Case& c : cases)
    {
        int index = -1;
        const bool hit = m_ctrl->HitTest(c.pt, index);
        EXPECT_EQ(hit, c.expected != -1) << c.pt.x << "," << c.pt.y;
        // The index is compared only after a hit, so nothing is demanded of it when the point
        // misses.
        if (hit)
        {
            EXPECT_EQ(index, c.expected) << c.pt.x << "," << c.pt.y;
        }
    }
}

TEST_F(ThumbnailCtrlTest, EmptyControlHasNoScrollRangeAndNoSelection)
{
    // Forty items at no more than 4 per row need at least ten rows, far more than 300 pixels, so
    // there is a scroll range for Clear to remove.
    Make(wxTHUMB_TEXT_LABEL, 40);
    int ppuX = 0, ppuY = 0;
    m_ctrl->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    EXPECT_EQ(ppuY, 10);
    m_ctrl->Clear();
    m_ctrl->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    EXPECT_EQ(ppuY, 0);
    EXPECT_EQ(m_ctrl->GetSelection(), -1);
    EXPECT_EQ(m_ctrl->GetCount(), 0);
}

TEST_F(ThumbnailCtrlTest, EnsureVisibleScrollsTheWholeCellIntoView)
{
    Make(wxTHUMB_TEXT_LABEL, 60);
    const int clientHeight = m_ctrl->GetClientSize().y;
    // The scroll bar takes width, so the number of cells per row is asked for and not assumed.
    const int perRow = m_ctrl->GetCellsPerRow();
    const int below = perRow * 6; // row 6 lies well below a 300 pixel high window
    wxRect rect;
    m_ctrl->EnsureVisible(below);
    ASSERT_TRUE(m_ctrl->GetItemRect(below, rect, true));
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.y + rect.height + 3, clientHeight); // the gap under the cell is in view too
    // Scrolling goes in steps of 10 pixels, so up to 9 may be left over. With cells 102 high and a
    // client height of 300, row 6 and its gap end at 738; 44 steps bring that to 298, while 43
    // would cut it off and 45 would leave too much.
    EXPECT_GT(rect.y + rect.height + 3 + 10, clientHeight); // and it is at the bottom, not far above
    const int startBefore = m_ctrl->GetViewStart().y;

    m_ctrl->EnsureVisible(below); // already visible: no scrolling
    EXPECT_EQ(m_ctrl->GetViewStart().y, startBefore);

    m_ctrl->EnsureVisible(perRow); // row 1, now above the view: its top comes to the top edge
    ASSERT_TRUE(m_ctrl->GetItemRect(perRow, rect, true));
    EXPECT_GE(rect.y, 0);
    // The same step size applies at the top. With cells 102 high, row 1 starts at 108, and 10
    // steps of 10 leave it 8 pixels below the edge.
    EXPECT_LT(rect.y, 10);

    // The last row can be scrolled into view completely.
    m_ctrl->EnsureVisible(59);
    ASSERT_TRUE(m_ctrl->GetItemRect(59, rect, true));
    EXPECT_LE(rect.y + rect.height, clientHeight);
}

TEST_F(ThumbnailCtrlTest, FreezeDefersLayoutToTheMatchingThaw)
{
    Make(wxTHUMB_TEXT_LABEL, 0);
    // Freezing nests. After two calls the first Thaw must still leave the layout alone, which
    // shows as a scroll unit of 0, and the second one sets it up.
    m_ctrl->Freeze();
    m_ctrl->Freeze();
    for (int i = 0; i < 30; i++)
        m_ctrl->Append(new wxThumbnailItem(wxString::Format(wxT("/x/%d.png"), i)));
    int ppuX = 0, ppuY = 0;
    m_ctrl->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    EXPECT_EQ(ppuY, 0);
    m_ctrl->Thaw();
    m_ctrl->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    EXPECT_EQ(ppuY, 0);
    m_ctrl->Thaw();
    m_ctrl->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    EXPECT_EQ(ppuY, 10);
    int unitsX = 0, unitsY = 0;
    m_ctrl->GetVirtualSize(&unitsX, &unitsY);
    // Division rounded up, so a partly filled last row counts: 30 items at 4 per row give 33 / 4 =
    // 8 rows. With cells 102 high the virtual height must then be at least 8 * 105 + 3 = 843.
    const int rows = (30 + m_ctrl->GetCellsPerRow() - 1) / m_ctrl->GetCellsPerRow();
    EXPECT_GE(unitsY, rows * (3 + m_ctrl->GetThumbnailSize().y) + 3);
    m_ctrl->Thaw(); // an unmatched Thaw does nothing
    EXPECT_FALSE(m_ctrl->IsFrozen());
}

TEST_F(ThumbnailCtrlTest, ItemListKeepsSelectionAndTagsOnTheirItems)
{
    Make(wxTHUMB_TEXT_LABEL | wxTHUMB_MULTIPLE_SELECT, 5);
    Preselect({1, 3, 4});
    m_ctrl->Tag(4, true);
    // Indices above the deleted one move down by one: selection 1, 3, 4 becomes 1, 2, 3 and the
    // tag on 4 becomes 3. The file name check shows that index 3 is still the tagged item.
    m_ctrl->Delete(2);
    EXPECT_EQ(Selections(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(m_ctrl->IsTagged(3));
    EXPECT_FALSE(m_ctrl->IsTagged(4));
    EXPECT_EQ(m_ctrl->GetItem(3)->GetFilename(), wxT("/pictures/p04.png"));

    // Inserting at the front moves each selected and tagged index up by one. The focus item does
    // not follow and is unset afterwards.
    m_ctrl->Insert(new wxThumbnailItem(wxT("/pictures/new.png")), 0);
    EXPECT_EQ(Selections(), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(m_ctrl->IsTagged(4));
    EXPECT_EQ(m_ctrl->GetFocusItem(), -1);
    EXPECT_EQ(m_ctrl->GetItem(5), nullptr);
    EXPECT_EQ(m_ctrl->GetItem(-1), nullptr);

    // Backslashes and slashes count as the same separator in this lookup, but upper and lower case
    // are told apart.
    EXPECT_EQ(m_ctrl->FindItemForFilename(wxT("\\pictures\\p04.png")), 4);
    EXPECT_EQ(m_ctrl->FindItemForFilename(wxT("/pictures/P04.png")), -1);
}

// --------------------------------------------------------------------------------------------------
// Painting

TEST_F(ThumbnailCtrlTest, PaintingVisitsOnlyTheCellsInTheUpdateRegion)
{
    Make(wxTHUMB_TEXT_LABEL, 2000);
    const wxSize client = m_ctrl->GetClientSize();
    wxBitmap bitmap(client.x, client.y);
    wxMemoryDC dc(bitmap);
    // Shifts the drawing origin by the scroll position, which PaintItems relies on; the update
    // region stays in window coordinates.
    m_ctrl->PrepareDC(dc);

    m_ctrl->drawn.clear();
    m_ctrl->PaintItems(dc, wxRegion(0, 0, client.x, client.y));
    const int perRow = m_ctrl->GetCellsPerRow();
    // An upper bound on the rows in view. With cells 102 high and a client height of 300 it is 297
    // / 105 + 1 = 3, and one spare row is allowed, so at most 16 of the 2000 items may be drawn.
    const int rowsShown = (client.y - 3) / (3 + m_ctrl->GetThumbnailSize().y) + 1;
    EXPECT_LE((int)m_ctrl->drawn.size(), perRow * (rowsShown + 1));
    ASSERT_FALSE(m_ctrl->drawn.empty());
    EXPECT_EQ(m_ctrl->drawn.front(), 0);

    // Scrolled to the end: the last item is drawn, nothing from the top.
    m_ctrl->EnsureVisible(1999);
    m_ctrl->drawn.clear();
    wxMemoryDC dc2(bitmap);
    // The view has scrolled since the first pass, so the origin has to be set for the new
    // position.
    m_ctrl->PrepareDC(dc2);
    m_ctrl->PaintItems(dc2, wxRegion(0, 0, client.x, client.y));
    ASSERT_FALSE(m_ctrl->drawn.empty());
    EXPECT_EQ(m_ctrl->drawn.back(), 1999);
    EXPECT_GT(m_ctrl->drawn.front(), 1900);

    // A region covering one cell draws that cell only.
    wxRect rect;
    ASSERT_TRUE(m_ctrl->GetItemRect(1999, rect, true));
    m_ctrl->drawn.clear();
    // The 4 by 4 patch starts 5 pixels inside the cell, so it touches neither a gap nor a
    // neighbour.
    m_ctrl->PaintItems(dc2, wxRegion(rect.x + 5, rect.y + 5, 4, 4));
    EXPECT_EQ(m_ctrl->drawn, std::vector<int>{1999});
}

namespace {
// Each call converts the whole bitmap, which is fine for small ones. The bitmap must no longer be
// selected into a device context when it is read.
wxColour PixelAt(const wxBitmap& bitmap, int x, int y)
{
    wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
} // namespace

TEST_F(ThumbnailCtrlTest, CellsShowTagOutlineTickAndPressedSelection)
{
    Make(wxTHUMB_TEXT_LABEL | wxTHUMB_MULTIPLE_SELECT, 3);
    const wxSize cell = m_ctrl->GetThumbnailSize();
    wxBitmap bitmap(cell.x, cell.y);
    const wxRect rect(0, 0, cell.x, cell.y);
    const wxRect image(3, 3, 80, 80);
    const wxColour blue(0, 0, 255);

    // The tag outline has to take the place of either border style, so the same pixels are checked
    // for both.
    for (int style : {wxTHUMB_BORDER_3D, wxTHUMB_BORDER_LINE})
    {
        m_ctrl->SetThumbnailBorderStyle(style);
        {
            // The inner block ends the device context, which finishes the drawing and releases the
            // bitmap before its pixels are read.
            wxMemoryDC dc(bitmap);
            // The item is drawn directly with flags made by hand, so the control's own tags and
            // selection need not be set.
            m_ctrl->GetItem(0)->DrawBackground(dc, m_ctrl, rect, image, wxTHUMB_ITEM_TAGGED, 0);
        }
        EXPECT_EQ(PixelAt(bitmap, 0, 10), blue) << style;           // left edge
        EXPECT_EQ(PixelAt(bitmap, cell.x - 1, 10), blue) << style;  // right edge
        EXPECT_EQ(PixelAt(bitmap, 10, cell.y - 1), blue) << style;  // bottom edge
        // The tick sits in the top right corner inside the margin: row 6 has columns 2-7 blue.
        const int tickX = cell.x - 3 - 11;
        // For a cell 86 wide the tick starts at x = 72. Its column 3 is at 75 and must be blue,
        // while column 0 at 72 must still show the background.
        EXPECT_EQ(PixelAt(bitmap, tickX + 3, 3 + 5), blue) << style;
        EXPECT_EQ(PixelAt(bitmap, tickX + 0, 3 + 5), m_ctrl->GetThumbnailBackgroundColour()) << style;
    }

    m_ctrl->SetThumbnailBorderStyle(wxTHUMB_BORDER_3D);
    {
        wxMemoryDC dc(bitmap);
        m_ctrl->GetItem(0)->DrawBackground(dc, m_ctrl, rect, image, wxTHUMB_ITEM_SELECTED, 0);
    }
    EXPECT_EQ(PixelAt(bitmap, 0, 10), *wxBLACK);               // pressed in: dark top and left
    EXPECT_EQ(PixelAt(bitmap, 10, 0), *wxBLACK);
    EXPECT_EQ(PixelAt(bitmap, cell.x - 1, 10), *wxWHITE);      // light right and bottom
    EXPECT_EQ(PixelAt(bitmap, 10, cell.y - 1), *wxWHITE);
    // This point is well inside the image area, where the selection fill shows because only the
    // background is drawn.
    EXPECT_EQ(PixelAt(bitmap, 40, 40), m_ctrl->GetUnfocusedSelectionColour());
}

// --------------------------------------------------------------------------------------------------
// Mouse selection and event order

TEST_F(ThumbnailCtrlTest, ClicksChangeTheSelectionAndReportEachChangeInOrder)
{
    // A plain click first deselects the others, then reports the clicked item as selected even if
    // it already was, then sends the click. Ctrl toggles one item. Shift replaces the selection
    // with the run from the anchor to the click in walking order, so anchor 4 and click 1 give 4,
    // 3, 2, 1; items dropped that way, such as 9 in the forward case, send no deselect event.
    // Shift moves the focus but not the anchor.
    struct Case
    {
        const char* name;
        long style;
        std::vector<int> before;
        int anchor; // -1: none
        int click;
        bool shift, ctrl;
        std::vector<int> after;
        const char* events;
        int anchorAfter, focusAfter;
    } cases[] = {
        {"plain click", wxTHUMB_MULTIPLE_SELECT, {1, 5}, 5, 3, false, false, {3}, "d1 d5 s3 c3", 3, 3},
        {"plain click on the only selection", wxTHUMB_MULTIPLE_SELECT, {4}, 4, 4, false, false, {4}, "s4 c4", 4, 4},
        {"ctrl click on a selected item", wxTHUMB_MULTIPLE_SELECT, {2, 7}, 7, 2, false, true, {7}, "d2 c2", 2, 2},
        {"ctrl click adds", wxTHUMB_MULTIPLE_SELECT, {2}, 2, 7, false, true, {2, 7}, "s7 c7", 7, 7},
        {"shift click forward", wxTHUMB_MULTIPLE_SELECT, {9, 2}, 2, 6, true, false, {2, 3, 4, 5, 6},
         "s2 s3 s4 s5 s6 c6", 2, 6},
        {"shift click backward", wxTHUMB_MULTIPLE_SELECT, {4}, 4, 1, true, false, {4, 3, 2, 1}, "s4 s3 s2 s1 c1", 4, 1},
        {"shift click without anchor", wxTHUMB_MULTIPLE_SELECT, {}, -1, 5, true, false, {5}, "s5 c5", 5, 5},
        {"shift click on the anchor", wxTHUMB_MULTIPLE_SELECT, {8, 3}, 3, 3, true, false, {3}, "s3 c3", 3, 3},
        {"single selection ignores ctrl", 0, {1}, 1, 6, false, true, {6}, "d1 s6 c6", 6, 6},
        {"single selection ignores shift", 0, {1}, 1, 6, true, false, {6}, "d1 s6 c6", 6, 6},
    };
    for (const Case& c : cases)
    {
        // Adds the case name to any failure in this round, since the checks below are the same for
        // each case.
        SCOPED_TRACE(c.name);
        // A fresh window per case keeps the anchor and focus of one case out of the next.
        Make(wxTHUMB_TEXT_LABEL | c.style, 12);
        m_ctrl->ClearSelections();
        for (int i : c.before)
            m_ctrl->Select(i, true);
        if (c.anchor == -1)
        {
            m_ctrl->ClearSelections();
            ASSERT_TRUE(c.before.empty());
        }
        else
        {
            // Make the anchor the given item while keeping the selection order.
            ASSERT_EQ(m_ctrl->GetFirstSelection(), c.anchor);
        }
        m_events.clear();
        Mouse(wxEVT_LEFT_DOWN, c.click, c.shift, c.ctrl);
        EXPECT_EQ(Selections(), c.after);
        EXPECT_EQ(Trace(), c.events);
        EXPECT_EQ(m_ctrl->GetFirstSelection(), c.anchorAfter);
        EXPECT_EQ(m_ctrl->GetFocusItem(), c.focusAfter);
        // The last selection is the item acted on, even when a ctrl click has just deselected it,
        // as with item 2 in the third case.
        EXPECT_EQ(m_ctrl->GetLastSelection(), c.click);
        delete m_frame;
        // Without this, TearDown would delete the same frame a second time.
        m_frame = nullptr;
    }
}

TEST_F(ThumbnailCtrlTest, ShiftClicksExtendFromTheSameAnchor)
{
    Make();
    Mouse(wxEVT_LEFT_DOWN, 4);
    Mouse(wxEVT_LEFT_DOWN, 7, true);
    Mouse(wxEVT_LEFT_DOWN, 2, true);
    // The second shift click starts again from 4 and replaces the run 4 to 7, so 5, 6 and 7 are
    // gone. Had the anchor moved to 7, the run would have started there.
    EXPECT_EQ(Selections(), (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(m_ctrl->GetFirstSelection(), 4);
}

TEST_F(ThumbnailCtrlTest, ClicksOutsideCellsChangeNothing)
{
    Make();
    Preselect({2});
    m_events.clear();
    const int h = m_ctrl->GetThumbnailSize().y;
    // Left presses and double clicks are kept by the control even where there is no cell, while a
    // right press in a gap goes on to other handlers.
    EXPECT_FALSE(MouseAt(wxEVT_LEFT_DOWN, wxPoint(89, 10)));           // gap: not skipped
    EXPECT_TRUE(MouseAt(wxEVT_RIGHT_DOWN, wxPoint(50, 3 + h + 1)));    // gap: passed on
    EXPECT_FALSE(MouseAt(wxEVT_LEFT_DCLICK, wxPoint(395, 10)));
    EXPECT_EQ(Selections(), std::vector<int>{2});
    EXPECT_EQ(Trace(), "");
}

TEST_F(ThumbnailCtrlTest, RightMiddleAndDoubleClicksLeaveTheSelection)
{
    Make();
    Preselect({2});
    m_events.clear();
    // Nobody handles the right click here except the recorder, which does not skip: handled.
    EXPECT_FALSE(MouseAt(wxEVT_RIGHT_DOWN, CentreOf(5)));
    // The right click moves the focus to item 5 without selecting it, so focus and selection now
    // differ.
    EXPECT_EQ(m_ctrl->GetFocusItem(), 5);
    Mouse(wxEVT_MIDDLE_DOWN, 6, false, false, true);
    Mouse(wxEVT_LEFT_DCLICK, 7);
    // The record is inspected here because the Trace call below clears it.
    EXPECT_EQ(m_events.size(), 3u);
    EXPECT_EQ(m_events[1].flags, wxTHUMB_ALT_DOWN);
    EXPECT_EQ(Trace(), "r5 m6 k7");
    EXPECT_EQ(Selections(), std::vector<int>{2});
    EXPECT_FALSE(m_ctrl->IsSelected(5));
}

TEST_F(ThumbnailCtrlTest, ClickEventsCarryTheModifierFlags)
{
    Make();
    Mouse(wxEVT_LEFT_DOWN, 1, true, true, true);
    // Stops the test before front and back are called, which are undefined on an empty vector.
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back().type, wxEVT_THUMBNAIL_LEFT_CLICK);
    EXPECT_EQ(m_events.back().flags, wxTHUMB_SHIFT_DOWN | wxTHUMB_CTRL_DOWN | wxTHUMB_ALT_DOWN);
    EXPECT_EQ(m_events.front().flags, 0); // selection events carry none
}

// --------------------------------------------------------------------------------------------------
// Keys

TEST_F(ThumbnailCtrlTest, NavigationKeysMoveThroughTheGrid)
{
    Make(wxTHUMB_TEXT_LABEL | wxTHUMB_MULTIPLE_SELECT, 14);
    const int perRow = m_ctrl->GetCellsPerRow();
    // The table below is written for rows of four: 0-3, 4-7, 8-11 and the short row 12-13.
    ASSERT_EQ(perRow, 4);
    // Whole rows that fit in the window, but never less than one. With cells 102 high and a client
    // height of 300 that is 300 / 105 = 2, so page down from item 0 reaches min(13, 2 * 4) = 8.
    const int perPage = std::max(1, m_ctrl->GetClientSize().y / (3 + m_ctrl->GetThumbnailSize().y));
    // An arrow that would leave the grid keeps the item where it is: down from 11 would be 15, so
    // it stays 11. Paging stops at the ends instead, so page up from 1 goes to 0.
    struct Case
    {
        int from;
        int key;
        int expected; // the selected item afterwards
    } cases[] = {
        {5, WXK_RIGHT, 6},  {5, WXK_LEFT, 4},   {5, WXK_DOWN, 9},     {5, WXK_UP, 1},
        {13, WXK_RIGHT, 13}, {0, WXK_LEFT, 0},  {12, WXK_DOWN, 12},   {2, WXK_UP, 2},
        {11, WXK_DOWN, 11}, {6, WXK_HOME, 0},   {6, WXK_END, 13},
        {13, WXK_PAGEDOWN, 13}, {1, WXK_PAGEUP, 0},
        {0, WXK_PAGEDOWN, std::min(13, perPage * perRow)},
    };
    for (const Case& c : cases)
    {
        m_ctrl->ClearSelections();
        m_ctrl->Select(c.from, true);
        Key(c.key);
        EXPECT_EQ(Selections(), std::vector<int>{c.expected}) << c.from << " key " << c.key;
    }
}

TEST_F(ThumbnailCtrlTest, FirstNavigationKeySelectsTheFirstItem)
{
    // With nothing selected yet the direction does not matter: even End goes to item 0 and not to
    // item 7.
    for (int key : {WXK_END, WXK_DOWN, WXK_LEFT})
    {
        Make(wxTHUMB_TEXT_LABEL | wxTHUMB_MULTIPLE_SELECT, 8);
        m_events.clear();
        Key(key);
        EXPECT_EQ(Selections(), std::vector<int>{0}) << key;
        EXPECT_EQ(Trace(), "s0");
        delete m_frame;
        m_frame = nullptr;
    }
}

TEST_F(ThumbnailCtrlTest, ShiftAndCtrlKeysExtendAndToggle)
{
    Make(wxTHUMB_TEXT_LABEL | wxTHUMB_MULTIPLE_SELECT, 12);
    Mouse(wxEVT_LEFT_DOWN, 1);
    m_events.clear();
    Key(WXK_RIGHT, true);
    Key(WXK_RIGHT, true);
    EXPECT_EQ(Selections(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_ctrl->GetFirstSelection(), 1);
    // Each shifted key selects the whole run from the anchor again, so the first reports 1 and 2
    // and the second reports 1, 2 and 3.
    EXPECT_EQ(Trace(), "s1 s2 s1 s2 s3");
    // The focus is on item 3 after the shifted keys, and one row down is 3 + 4 = 7.
    Key(WXK_DOWN, false, true); // toggles 7, keeps the rest
    EXPECT_EQ(Selections(), (std::vector<int>{1, 2, 3, 7}));
}

TEST_F(ThumbnailCtrlTest, ReturnSendsItsEventAndOtherKeysPassOn)
{
    Make();
    Preselect({3});
    m_events.clear();
    // Return is kept by the control. Its event carries -1 instead of the selected index, so a
    // receiver has to ask the control for the selection.
    EXPECT_FALSE(Key(WXK_RETURN));
    EXPECT_EQ(Trace(), "n-1");
    EXPECT_TRUE(Key('a'));
    EXPECT_EQ(Trace(), "");
}

TEST_F(ThumbnailCtrlTest, NavigationInAnEmptyControlDoesNothing)
{
    Make(wxTHUMB_TEXT_LABEL, 0);
    // A false result tells the caller that the key led to no move.
    EXPECT_FALSE(m_ctrl->Navigate(WXK_DOWN, 0));
}

// --------------------------------------------------------------------------------------------------
// Batch selection, tags and the Select All command

TEST_F(ThumbnailCtrlTest, BatchSelectionsSetAnchorAndFocus)
{
    Make(wxTHUMB_TEXT_LABEL | wxTHUMB_MULTIPLE_SELECT, 10);
    // The range may be given in either order and leaves out its upper end: 6 and 2 select 2 to 5.
    // The focus goes to the second argument.
    m_ctrl->SelectRange(6, 2);
    EXPECT_EQ(Selections(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(m_ctrl->GetFocusItem(), 2);
    // Deselecting follows the same rule, so 3 and 5 take away 3 and 4 and leave item 5 selected.
    m_ctrl->SelectRange(3, 5, false);
    EXPECT_EQ(Selections(), (std::vector<int>{2, 5}));

    // Items already selected keep their place at the front and the rest are added behind them, so
    // the order is not simply 0 to 9.
    m_ctrl->SelectAll();
    EXPECT_EQ(m_ctrl->GetSelections().size(), 10u);
    EXPECT_EQ(m_ctrl->GetSelection(), 2); // the earliest still selected
    EXPECT_EQ(m_ctrl->GetFocusItem(), 9);
    m_ctrl->SelectNone();
    EXPECT_TRUE(Selections().empty());
    // Clearing the selection does not clear the anchor, so a later shift click would still start
    // from 9.
    EXPECT_EQ(m_ctrl->GetFirstSelection(), 9);

    m_ctrl->Tag(4, true);
    // Tagging twice must leave one entry; otherwise a single untagging would not be enough.
    m_ctrl->Tag(4, true);
    EXPECT_EQ(m_ctrl->GetTags().size(), 1u);
    m_ctrl->Tag(4, false);
    EXPECT_FALSE(m_ctrl->IsTagged(4));
    m_ctrl->SetFocusItem(20); // beyond the count: ignored
    EXPECT_EQ(m_ctrl->GetFocusItem(), 9);
}

TEST_F(ThumbnailCtrlTest, SelectAllCommandIsEnabledOnlyWithItemsAndSendsNoItemEvents)
{
    Make(wxTHUMB_TEXT_LABEL | wxTHUMB_MULTIPLE_SELECT, 0);
    wxUpdateUIEvent update(wxID_SELECTALL);
    update.SetEventObject(m_ctrl);
    m_ctrl->GetEventHandler()->ProcessEvent(update);
    EXPECT_FALSE(update.GetEnabled());

    for (int i = 0; i < 3; i++)
        m_ctrl->Append(new wxThumbnailItem(wxString::Format(wxT("/a/%d.png"), i)));
    // A new event is used so that the answer given for the empty control cannot carry over.
    wxUpdateUIEvent update2(wxID_SELECTALL);
    m_ctrl->GetEventHandler()->ProcessEvent(update2);
    EXPECT_TRUE(update2.GetEnabled());

    m_events.clear();
    wxCommandEvent command(wxEVT_MENU, wxID_SELECTALL);
    m_ctrl->GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(Selections(), (std::vector<int>{0, 1, 2}));
    // The command selects quietly, so code that follows the selection through item events is not
    // told about this change.
    EXPECT_EQ(Trace(), "");
}

// --------------------------------------------------------------------------------------------------
// Sorting

TEST_F(ThumbnailCtrlTest, NumbersAtTheEndOfFileNames)
{
    // The number is the run of digits right before the extension, or at the end when there is
    // none. In "2012-05" that is 05, the dash not being a sign, and digits in a folder name do not
    // count. A run too long for an int stops at 2147483647.
    struct Case
    {
        const char* name;
        bool has;
        int number;
    } cases[] = {
        {"img12.jpg", true, 12},         {"img.jpg", false, 0},  {"2012-05.png", true, 5},
        {"/dir7/photo.png", false, 0},   {"007", true, 7},       {"x99999999999999.png", true, 2147483647},
    };
    for (const Case& c : cases)
    {
        int number = -1;
        EXPECT_EQ(wxThumbnailCtrl::GetNumberFromFilename(c.name, number), c.has) << c.name;
        // The number is looked at only when one was found, so its value after a failed search is
        // left open.
        if (c.has)
        {
            EXPECT_EQ(number, c.number) << c.name;
        }
    }
}

namespace {
// Lists the names in the control's present order without their folders, which keeps the expected
// lists short.
std::vector<std::string> Names(wxThumbnailCtrl* ctrl)
{
    std::vector<std::string> names;
    for (int i = 0; i < ctrl->GetCount(); i++)
        names.push_back(wxFileName(ctrl->GetItem(i)->GetFilename()).GetFullName().ToStdString());
    return names;
}
} // namespace

TEST_F(ThumbnailCtrlTest, SortModesOrderTheItems)
{
    // Names compare without regard to case, so a2 comes before B10. Numbers compare by value, 1,
    // 2, 10, and a name without one sorts as the largest: last going up, first going down. For
    // types, the two GIF files keep c before d1 in both directions, so descending is not a plain
    // reversal of ascending.
    struct Case
    {
        int mode;
        std::vector<std::string> expected;
    } cases[] = {
        {wxTHUMB_SORT_NAME_ASC, {"a2.jpg", "B10.png", "c.gif", "d1.GIF"}},
        {wxTHUMB_SORT_NAME_DESC, {"d1.GIF", "c.gif", "B10.png", "a2.jpg"}},
        {wxTHUMB_SORT_NUMBER_ASC, {"d1.GIF", "a2.jpg", "B10.png", "c.gif"}},
        {wxTHUMB_SORT_NUMBER_DESC, {"c.gif", "B10.png", "a2.jpg", "d1.GIF"}},
        {wxTHUMB_SORT_TYPE_ASC, {"c.gif", "d1.GIF", "a2.jpg", "B10.png"}},
        {wxTHUMB_SORT_TYPE_DESC, {"B10.png", "a2.jpg", "c.gif", "d1.GIF"}},
        {wxTHUMB_SORT_NONE, {"c.gif", "d1.GIF", "a2.jpg", "B10.png"}},
    };
    for (const Case& c : cases)
    {
        Make(wxTHUMB_TEXT_LABEL, 0);
        for (const char* name : {"B10.png", "a2.jpg", "c.gif", "d1.GIF"})
            m_ctrl->Append(new wxThumbnailItem(wxString(wxT("/p/")) + name));
        m_ctrl->SortItems(wxTHUMB_SORT_TYPE_ASC); // a known order for mode 0, which keeps it
        m_ctrl->SortItems(c.mode);
        EXPECT_EQ(Names(m_ctrl), c.expected) << "mode " << c.mode;
        EXPECT_EQ(m_ctrl->GetSortMode(), c.mode);
        delete m_frame;
        m_frame = nullptr;
    }
}

TEST_F(ThumbnailCtrlTest, SortByTimePutsUnreadableTimesLastAndKeepsAStrictOrder)
{
    qmTempDir dir;
    Make(wxTHUMB_TEXT_LABEL | wxTHUMB_MULTIPLE_SELECT, 0);
    const time_t base = 1600000000;
    // Files whose times cannot be read are mixed in; with a comparison that called them equal to
    // everything the order of the others would be left to chance.
    std::vector<std::string> expected;
    for (int i = 0; i < 40; i++)
    {
        const wxString name = wxString::Format(wxT("f%02d.png"), i);
        if (i % 3 == 0)
        {
            // The name is added but no file is written, so its time cannot be read. The index in
            // the control still equals i, since each round adds one item.
            m_ctrl->Append(new wxThumbnailItem(dir.File(wxT("gone-") + name)));
            continue;
        }
        const wxString path = dir.Write(name, "x");
        // Times fall as i grows: f01 gets base + 3900 and f38 gets base + 200. The files are thus
        // added newest first, and ascending order has to turn them round.
        wxDateTime when((time_t)(base + (40 - i) * 100));
        ASSERT_TRUE(wxFileName(path).SetTimes(nullptr, &when, nullptr));
        m_ctrl->Append(new wxThumbnailItem(path));
    }
    for (int i = 39; i >= 0; i--)
        if (i % 3 != 0)
            expected.push_back(wxString::Format(wxT("f%02d.png"), i).ToStdString());

    m_ctrl->Select(7, true); // some readable file: find it again after the sort
    // The name is remembered because the index changes with the sort. Item 7 has a file, as 7 % 3
    // is 1.
    const wxString selected = m_ctrl->GetItem(7)->GetFilename();
    m_ctrl->SortItems(wxTHUMB_SORT_TIME_ASC);
    std::vector<std::string> names = Names(m_ctrl);
    // Of the 40 items 26 have files, and these must fill the front; the other 14 are checked by
    // name below.
    names.resize(expected.size());
    EXPECT_EQ(names, expected);
    for (int i = (int)expected.size(); i < m_ctrl->GetCount(); i++)
        EXPECT_TRUE(m_ctrl->GetItem(i)->GetFilename().Contains(wxT("gone-")));
    ASSERT_EQ(m_ctrl->GetSelections().size(), 1u);
    EXPECT_EQ(m_ctrl->GetItem(m_ctrl->GetSelection())->GetFilename(), selected);

    m_ctrl->SortItems(wxTHUMB_SORT_TIME_DESC);
    names = Names(m_ctrl);
    // Descending order puts the items without a time first, so the files are now the last 26
    // entries.
    std::vector<std::string> newestFirst(names.end() - expected.size(), names.end());
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(newestFirst, expected);
}

TEST_F(ThumbnailCtrlTest, SortingKeepsSelectionAndTagsOnTheirItems)
{
    Make(wxTHUMB_TEXT_LABEL | wxTHUMB_MULTIPLE_SELECT, 0);
    for (const char* name : {"e.png", "d.png", "c.png", "b.png", "a.png"})
        m_ctrl->Append(new wxThumbnailItem(wxString(wxT("/p/")) + name));
    m_ctrl->Select(0, true); // e.png
    m_ctrl->Tag(1, true);    // d.png
    m_ctrl->SortItems(wxTHUMB_SORT_NAME_ASC);
    // The five names were added in reverse, so e.png moves from index 0 to 4 and d.png from 1 to
    // 3. Selection, focus, anchor and tag must be renumbered to match.
    EXPECT_EQ(Selections(), std::vector<int>{4});
    EXPECT_EQ(m_ctrl->GetFocusItem(), 4);
    EXPECT_EQ(m_ctrl->GetFirstSelection(), 4);
    EXPECT_TRUE(m_ctrl->IsTagged(3));
    EXPECT_EQ(m_ctrl->GetTags().size(), 1u);
    EXPECT_EQ(m_ctrl->GetItem(4)->GetState(), 1);
    // This pointer is shared by the whole class. It must be null again after a sort, or it would
    // outlive the control it points to.
    EXPECT_EQ(wxThumbnailCtrl::GetSortingCtrl(), nullptr);
}

} // namespace
