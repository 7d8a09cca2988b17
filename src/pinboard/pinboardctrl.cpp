#include "pinboard/pinboardctrl.h"

#include "pinboard/imageshape.h"

#include "controls/colourswatch.h"
#include "foundation/files/appfunctions.h"
#include "foundation/files/fileops.h"
#include "foundation/files/shell.h"
#include "foundation/kindcast.h"
#include "foundation/text/textescapes.h"
#include "images/imageblock.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "pinboard/boarddata.h"
#include "pinboard/commands.h"
#include "pinboard/pinboardtooltip.h"
#include "projects/frameworkutils.h"
#include "toolhost/accessors.h"

#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/filefn.h>
#include <wx/fontdlg.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <climits>
#include <unordered_map>
#include <vector>

wxIMPLEMENT_CLASS(wxPinboardCtrl, wxScrolledWindow);
wxIMPLEMENT_CLASS(wxPinboardCaptionTextCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(wxPinboardCtrl, wxScrolledWindow)
    EVT_MOUSE_EVENTS(wxPinboardCtrl::OnMouseEvent)
    EVT_SIZE(wxPinboardCtrl::OnSize)
    EVT_PAINT(wxPinboardCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(wxPinboardCtrl::OnEraseBackground)
    EVT_CHAR(wxPinboardCtrl::OnChar)
    EVT_IDLE(wxPinboardCtrl::OnIdle)
    EVT_MOUSE_CAPTURE_CHANGED(wxPinboardCtrl::OnMouseCaptureChanged)
    EVT_MOUSE_CAPTURE_LOST(wxPinboardCtrl::OnMouseCaptureLost)
    EVT_CONTEXT_MENU(wxPinboardCtrl::OnContextMenu)
    EVT_TIMER(wxID_ANY, wxPinboardCtrl::OnTimer)
    EVT_KILL_FOCUS(wxPinboardCtrl::OnKillFocus)
    EVT_MENU(wxID_PROPERTIES, wxPinboardCtrl::OnProperties)
    EVT_UPDATE_UI(wxID_PROPERTIES, wxPinboardCtrl::OnUpdateProperties)
    EVT_MENU(wxID_PINBOARD_SLIDESHOW, wxPinboardCtrl::OnToggleSlideshow)
    EVT_UPDATE_UI(wxID_PINBOARD_SLIDESHOW, wxPinboardCtrl::OnUpdateToggleSlideshow)
wxEND_EVENT_TABLE()

// ---- Caption editor ----

wxPinboardCaptionTextCtrl::wxPinboardCaptionTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style, wxDefaultValidator, wxT("text"))
{
    Bind(wxEVT_CHAR, &wxPinboardCaptionTextCtrl::OnChar, this);
    Bind(wxEVT_KILL_FOCUS, &wxPinboardCaptionTextCtrl::OnKillFocus, this);
    Bind(wxEVT_TEXT, &wxPinboardCaptionTextCtrl::OnTextChanged, this);
}

void wxPinboardCaptionTextCtrl::OnTextChanged(wxCommandEvent& event)
{
    // The editor is emptied and filled between edits, when it belongs to no note.
    if (m_board && m_shape)
    {
        m_board->SetModified(true);
        m_board->OnBoardModified();
    }
    event.Skip();
}

void wxPinboardCaptionTextCtrl::OnChar(wxKeyEvent& event)
{
    wxPinboardCtrl* ctrl = m_board ? m_board->GetCtrl() : nullptr;
    if (!ctrl)
    {
        event.Skip();
        return;
    }
    if (event.GetKeyCode() == WXK_RETURN)
        ctrl->EndCaptionEdit(m_shape, false);
    else if (event.GetKeyCode() == WXK_CANCEL)
        ctrl->EndCaptionEdit(m_shape, true);
    else
        event.Skip();
}

void wxPinboardCaptionTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    wxPinboardCtrl* ctrl = m_board ? m_board->GetCtrl() : nullptr;
    if (m_shape && ctrl)
        ctrl->EndCaptionEdit(m_shape, false);
}

// ---- Construction ----

wxPinboardCtrl::wxPinboardCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

void wxPinboardCtrl::Init()
{
    m_board = nullptr;
    m_ownLook.m_backgroundStyle = wxT("Colour");
    m_dragMode = wxPINBOARD_DRAG_NONE;
    m_draggedShape = nullptr;
    m_editedShape = nullptr;
    m_textEditor = nullptr;
    m_captionEditor = nullptr;
    m_mouseCaptured = false;
    m_backgroundMenu = nullptr;
    m_shapeMenu = nullptr;
    m_contextMenuShape = nullptr;
    m_previousCurrentShape = nullptr;
    m_menuPoint = wxPoint(-1, -1);
    m_editingCaption = false;
    m_dragToScroll = false;
    m_fitScrollbars = true;
    m_defaultCaptionState = true;
    m_toolTip = nullptr;
    m_hoverDelay = 1000;
    m_toolTipsEnabled = false;
    m_hoverTimer.SetOwner(this);
    m_hoverShape = nullptr;
    m_nextShapePosition = wxPoint(-1, -1);
    m_cursor = wxCursor(wxCURSOR_HAND);
}

bool wxPinboardCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ApplyBackgroundColour();
    SetCursor(m_cursor);
    if (size.x > 0 && size.y > 0)
        m_buffer.Create(size.x, size.y);
    return true;
}

wxPinboardCtrl::~wxPinboardCtrl()
{
    m_hoverTimer.Stop();
    delete m_backgroundMenu;
    delete m_shapeMenu;
    if (m_toolTip)
    {
        wxPinboardToolTip* tip = m_toolTip;
        m_toolTip = nullptr;
        tip->Destroy();
    }
    DeleteShapeContextMenu();
    if (m_board && m_board->GetCtrl() == this)
        m_board->SetCtrl(nullptr);
}

void wxPinboardCtrl::CreateDropTarget()
{
    SetDropTarget(new wxPinboardFileDropTarget(this));
}

wxPinboardVisualProperties& wxPinboardCtrl::GetVisualProperties()
{
    return m_board ? m_board->GetVisualProperties() : m_ownLook;
}

void wxPinboardCtrl::SetBackgroundMenu(wxMenu* menu)
{
    delete m_backgroundMenu;
    m_backgroundMenu = menu;
}

void wxPinboardCtrl::SetShapeMenu(wxMenu* menu)
{
    delete m_shapeMenu;
    m_shapeMenu = menu;
}

// ---- Painting ----

void wxPinboardCtrl::EnsureBuffer()
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    if (!m_buffer.IsOk() || m_buffer.GetWidth() < client.x || m_buffer.GetHeight() < client.y)
        m_buffer.Create(client.x, client.y);
}

void wxPinboardCtrl::OnSize(wxSizeEvent& event)
{
    if (m_board)
        EnsureBuffer();
    event.Skip();
}

void wxPinboardCtrl::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    EnsureBuffer();
    if (!m_buffer.IsOk())
    {
        wxPaintDC unbuffered(this);
        return;
    }
    wxBufferedPaintDC dc(this, m_buffer);
    PrepareDC(dc);
    DrawBackground(dc, true);
    if (m_board)
    {
        // Only notes meeting the damaged part are drawn: a move or an edit repaints a few notes, not the board.
        wxRegion update = GetUpdateRegion();
        const wxPoint view = GetViewStartInPixels();
        update.Offset(view.x, view.y);
        m_paintUpdate = update.IsEmpty() ? nullptr : &update;
        DrawShapes(dc);
        m_paintUpdate = nullptr;
        DrawBand(dc);
    }
}

void wxPinboardCtrl::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
}

void wxPinboardCtrl::DrawBackground(wxDC& dc, bool prepared)
{
    wxPinboardVisualProperties& look = GetVisualProperties();
    const wxRect visible = GetVisibleRect();
    const wxPoint oldOrigin = dc.GetDeviceOrigin();
    if (!prepared)
        dc.SetDeviceOrigin(-visible.x, -visible.y);
    // A picture background whose picture is not loaded (none chosen, gone, damaged) is painted in the
    // background colour: painting nothing would leave deleted notes and old slides on screen.
    if (wxColourSwatchTypeFromString(look.m_backgroundStyle) == wxCOLOUR_SWATCH_BITMAP && look.m_backgroundBitmap.IsOk())
    {
        // Tiles start at the board origin, so they stay fixed to the board under scrolling.
        pmTileBitmap(wxRect(0, 0, visible.GetRight() + 1, visible.GetBottom() + 1), dc, look.m_backgroundBitmap);
    }
    else
    {
        dc.SetBrush(wxBrush(look.m_backgroundColour, wxBRUSHSTYLE_SOLID));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(wxRect(visible).Inflate(1));
        dc.SetBrush(wxNullBrush);
        dc.SetPen(wxNullPen);
    }
    if (look.m_logoBitmap.IsOk())
    {
        const wxSize virtualSize = GetVirtualSize();
        const int x = std::max(0, (virtualSize.x - look.m_logoBitmap.GetWidth()) / 2);
        const int y = std::max(0, (virtualSize.y - look.m_logoBitmap.GetHeight()) / 2);
        dc.DrawBitmap(look.m_logoBitmap, x, y, true);
    }
    if (!prepared)
        dc.SetDeviceOrigin(oldOrigin.x, oldOrigin.y);
}

void wxPinboardCtrl::DrawShapes(wxDC& dc)
{
    if (!m_board)
        return;
    for (wxPinboardShape* shape : m_board->GetShapes())
    {
        if (!shape->IsShown())
            continue;
        if (m_paintUpdate && m_paintUpdate->Contains(shape->GetRect(m_board)) == wxOutRegion)
            continue;
        int flags = shape->IsSelected() ? wxPINBOARD_DRAW_SELECTED : 0;
        if (shape == m_board->GetCurrentShape())
            flags |= wxPINBOARD_DRAW_CURRENT;
        shape->Draw(dc, m_board, flags);
    }
}

// ---- Editing ----

bool wxPinboardCtrl::ActivateShape(wxPinboardShape* shape)
{
    if (!shape || !m_board)
        return false;
    HideToolTip();
    EndEdits();
    BringToFront(shape, true);
    SetCurrentShape(shape);
    m_board->SelectShape(shape, true);
    // The editor opens over the note, so its corner must be in view: a new note may lie below the view
    // where the board grew. Only the direction that hides it scrolls, so that the view's left edge, and
    // with it the places of later new notes, stays where it was.
    const wxRect view = GetVisibleRect();
    const wxPoint corner = shape->GetPosition();
    if (m_fitScrollbars && !view.Contains(corner))
    {
        wxPoint target = view.GetPosition();
        if (corner.y < view.y || corner.y > view.GetBottom())
            target.y = std::max(0, corner.y - 10);
        if (corner.x < view.x || corner.x > view.GetRight())
            target.x = std::max(0, corner.x - 10);
        ScrollToPosition(target);
    }
    return shape->BeginEdit(this, m_board);
}

bool wxPinboardCtrl::EndTextEdit(wxPinboardShape* shape, bool cancel)
{
    if (!shape)
        return false;
    if (shape == m_editedShape)
        m_editedShape = nullptr;
    return shape->EndEdit(this, m_board, cancel);
}

bool wxPinboardCtrl::BeginCaptionEdit(wxPinboardShape* shape)
{
    if (!shape || !m_board)
        return false;
    HideToolTip();
    EndEdits();
    m_editingCaption = true;
    return shape->BeginEditCaption(this, m_board);
}

bool wxPinboardCtrl::EndCaptionEdit(wxPinboardShape* shape, bool cancel)
{
    if (m_editingCaption && shape)
    {
        // Cleared first: ending moves the focus, whose loss would end the edit a second time.
        m_editingCaption = false;
        shape->EndEditCaption(this, m_captionEditor ? m_captionEditor->GetBoardData() : m_board, cancel);
    }
    m_editingCaption = false;
    return true;
}

bool wxPinboardCtrl::EndCaptionEdit(bool cancel)
{
    return EndCaptionEdit(m_captionEditor ? m_captionEditor->GetShape() : nullptr, cancel);
}

void wxPinboardCtrl::EndEdits()
{
    if (m_editingCaption)
        EndCaptionEdit(false);
    if (m_editedShape)
        EndTextEdit(m_editedShape, false);
}

bool wxPinboardCtrl::KeepEditedNoteText()
{
    return m_editedShape && m_editedShape->KeepEditorText(this, m_board);
}

bool wxPinboardCtrl::IsEditingNote() const
{
    return m_textEditor && m_textEditor->IsShown();
}

// ---- Geometry and scrolling ----

wxRect wxPinboardCtrl::GetVisibleRect() const
{
    return wxRect(GetViewStartInPixels(), GetClientSize());
}

void wxPinboardCtrl::ApplyBackgroundColour()
{
    SetBackgroundColour(GetVisualProperties().m_backgroundColour);
}

wxRect wxPinboardCtrl::GetShapesExtent() const
{
    wxRect extent;
    if (m_board)
        for (wxPinboardShape* shape : m_board->GetShapes())
            if (shape->IsShown())
                extent.Union(shape->GetRect(m_board));
    extent.width += 4;
    extent.height += 4;
    return extent;
}

void wxPinboardCtrl::AdjustScrollbars(int pixelsPerUnit)
{
    if (!m_fitScrollbars)
        return;
    EnableScrolling(true, true);
    if (!m_board)
    {
        SetScrollbars(0, 0, 0, 0);
        return;
    }
    pixelsPerUnit = std::max(1, pixelsPerUnit);
    const wxRect extent = GetShapesExtent();
    const int unitsX = static_cast<int>(std::lround(double(extent.x + extent.width - 1) / pixelsPerUnit));
    const int unitsY = static_cast<int>(std::lround(double(extent.y + extent.height - 1) / pixelsPerUnit));
    const wxPoint start = GetViewStartInPixels();
    SetScrollbars(pixelsPerUnit, pixelsPerUnit, unitsX, unitsY, start.x / pixelsPerUnit, start.y / pixelsPerUnit,
                  false);
}

void wxPinboardCtrl::ScrollWindow(int dx, int dy, const wxRect* WXUNUSED(rect))
{
    // The toolkit's own scrolling shifts every child window, hidden ones too, and GTK refuses to place a
    // hidden widget with a critical warning; the board is drawn whole from its buffer anyway.
    for (wxWindow* child : GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            child->Move(child->GetPosition() + wxPoint(dx, dy));
    Refresh(false);
}

void wxPinboardCtrl::EnsureShapeVisible(wxPinboardShape* shape)
{
    if (!m_fitScrollbars || !m_board || !shape)
        return;
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitX <= 0 || unitY <= 0)
        return;
    const wxPoint start = GetViewStartInPixels();
    const wxSize client = GetClientSize();
    const wxSize virtualSize = GetVirtualSize();
    const wxRect rect = shape->GetRect(m_board);
    wxPoint target = start;
    if (rect.x < start.x || rect.GetRight() > start.x + client.x)
        target.x = std::min(rect.x, virtualSize.x - client.x);
    if (rect.y < start.y || rect.GetBottom() > start.y + client.y)
        target.y = std::min(rect.y, virtualSize.y - client.y);
    if (target == start)
        return;
    SetScrollbars(unitX, unitY, virtualSize.x / unitX, virtualSize.y / unitY,
                  static_cast<int>(std::lround(double(std::max(0, target.x)) / unitX)),
                  static_cast<int>(std::lround(double(std::max(0, target.y)) / unitY)));
}

void wxPinboardCtrl::ScrollToStart(bool left)
{
    if (!m_fitScrollbars)
        return;
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const int x = left || unitX <= 0
                      ? 0
                      : static_cast<int>(std::lround(double(std::max(0, GetVirtualSize().x - GetClientSize().x)) / unitX));
    Scroll(x, 0);
}

void wxPinboardCtrl::ScrollToPosition(const wxPoint& pt)
{
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    Scroll(unitX > 0 ? std::max(0, pt.x) / unitX : 0, unitY > 0 ? std::max(0, pt.y) / unitY : 0);
}

wxPoint wxPinboardCtrl::GetViewStartInPixels() const
{
    int x = 0, y = 0, unitX = 0, unitY = 0;
    GetViewStart(&x, &y);
    GetScrollPixelsPerUnit(&unitX, &unitY);
    return wxPoint(x * unitX, y * unitY);
}

// ---- Selection and order ----

void wxPinboardCtrl::DeselectAll(wxPinboardShape* except)
{
    if (!m_board)
        return;
    m_board->CheckSelection();
    const wxPinboardShapes selected = m_board->GetSelection();
    for (wxPinboardShape* shape : selected)
    {
        if (shape == except)
            continue;
        m_board->SelectShape(shape, false);
        shape->Refresh(m_board);
    }
}

void wxPinboardCtrl::SelectAll()
{
    if (!m_board)
        return;
    for (wxPinboardShape* shape : m_board->GetShapes())
        if (shape->IsShown())
            m_board->SelectShape(shape, true);
    Refresh(false);
}

void wxPinboardCtrl::BringToFront(wxPinboardShape* shape, bool refresh)
{
    if (!m_board || !shape)
        return;
    wxPinboardShapes& shapes = m_board->GetShapes();
    if (shapes.IsEmpty() || shapes.Item(shapes.GetCount() - 1) == shape || !shapes.Contains(shape))
        return;
    shapes.Remove(shape);
    shapes.Add(shape, m_board);
    if (refresh)
        shape->Refresh(m_board);
}

void wxPinboardCtrl::SendToBack(wxPinboardShape* shape, bool refresh)
{
    if (!m_board || !shape)
        return;
    wxPinboardShapes& shapes = m_board->GetShapes();
    if (shapes.IsEmpty() || shapes.Item(0) == shape || !shapes.Contains(shape))
        return;
    wxPinboardShapes reordered;
    reordered.Append(shape);
    for (wxPinboardShape* other : shapes)
        if (other != shape)
            reordered.Append(other);
    shapes.Empty();
    for (wxPinboardShape* other : reordered)
        shapes.Append(other);
    if (refresh)
        shape->Refresh(m_board);
}

void wxPinboardCtrl::UpdateShapesLayout()
{
    if (m_board)
        for (wxPinboardShape* shape : m_board->GetShapes())
            shape->UpdateLayout(this);
}

void wxPinboardCtrl::UpdateCaptionHeights()
{
    if (m_board)
        for (wxPinboardShape* shape : m_board->GetShapes())
            shape->CalculateCaptionHeight(m_board);
}

void wxPinboardCtrl::DetachShapes()
{
    if (m_board)
        for (wxPinboardShape* shape : m_board->GetShapes())
            shape->SetOnBoard(false, this);
}

wxRect wxPinboardCtrl::GetShapesRect(const wxPinboardShapes& shapes) const
{
    wxRect rect;
    for (wxPinboardShape* shape : shapes)
        rect.Union(shape->GetRect(m_board));
    return rect;
}

void wxPinboardCtrl::SetCurrentShape(wxPinboardShape* shape)
{
    if (!m_board)
        return;
    wxPinboardShape* old = m_board->GetCurrentShape();
    m_previousCurrentShape = old;
    if (old == shape)
        return;
    m_board->SetCurrentShape(shape);
    // The tip shown for the current note says where the keys are; it goes when they move on.
    if (old && old == GetToolTipShape())
        HideToolTip();
    if (old)
        old->Refresh(m_board);
    if (shape)
        shape->Refresh(m_board);
}

wxPinboardShape* wxPinboardCtrl::GetCurrentShape() const
{
    return m_board ? m_board->GetCurrentShape() : nullptr;
}

wxPinboardShape* wxPinboardCtrl::HitTest(const wxPoint& pt) const
{
    if (!m_board)
        return nullptr;
    const wxPinboardShapes& shapes = m_board->GetShapes();
    for (size_t i = shapes.GetCount(); i-- > 0;)
    {
        wxPinboardShape* shape = shapes.Item(i);
        if (shape->IsShown() && shape->HitTest(pt, m_board) != wxPINBOARD_HIT_NONE)
            return shape;
    }
    return nullptr;
}

bool wxPinboardCtrl::GetShapesToActOn(wxPinboardShapes& shapes) const
{
    if (m_contextMenuShape)
        shapes.Append(m_contextMenuShape);
    else if (GetCurrentShape())
        shapes.Append(GetCurrentShape());
    if (m_board)
        for (wxPinboardShape* shape : m_board->GetSelection())
            if (!shapes.Contains(shape))
                shapes.Append(shape);
    return !shapes.IsEmpty();
}

bool wxPinboardCtrl::OnDoubleClick(wxPinboardShape* shape, const wxPoint& WXUNUSED(pt))
{
    return shape && shape->Activate(this);
}

namespace
{
// The cascade of new notes, in view coordinates: each spot 100 pixels to the right of the last and 10
// lower; a row that reaches the right edge goes on 110 lower at the left. The bottom edge is the
// caller's business.
wxPoint PinboardNextCascadeSpot(const wxPoint& last, const wxSize& size)
{
    const wxPoint next(last.x + 100, last.y + 10);
    return next.x >= size.x - 100 ? wxPoint(100, last.y + 110) : next;
}

// The height of a note's first line of text, measured once for each font the notes use in turn.
class PinboardFirstLineHeight
{
public:
    int Of(wxPinboardShape* shape)
    {
        const wxFont font = shape->GetFont();
        if (!font.IsOk())
            return kLeastLineHeight;
        if (!m_font.IsOk() || font != m_font)
        {
            wxScreenDC dc;
            dc.SetFont(font);
            m_font = font;
            m_height = std::max(dc.GetCharHeight(), kLeastLineHeight);
        }
        return m_height;
    }

private:
    static constexpr int kLeastLineHeight = 20;
    wxFont m_font;
    int m_height = kLeastLineHeight;
};

// The strips of a note that tell it from the others: its caption where it shows one and its first line
// of text, below a caption on top, since that is what the writer reads of a note lying under others.
std::vector<wxRect> PinboardNoteHeadStrips(wxPinboardShape* shape, wxPinboardData* board, int lineHeight)
{
    // The text is drawn 2 pixels inside the note's content.
    const int textMargin = 2;
    const wxRect note = shape->GetRect(board);
    const bool captionShown = shape->IsCaptionShown();
    const bool captionBelow = captionShown && (shape->GetStyle() & wxPINBOARD_SHAPE_CAPTION_BOTTOM);
    const int above = captionShown && !captionBelow ? shape->GetCaptionHeight() : 0;
    std::vector<wxRect> strips{wxRect(note.x, note.y, note.width, std::min(note.height, above + textMargin + lineHeight))};
    if (captionBelow)
    {
        const int height = std::min(note.height, shape->GetCaptionHeight());
        strips.push_back(wxRect(note.x, note.y + note.height - height, note.width, height));
    }
    return strips;
}

// The head strips of the shown notes (captions and first lines), filed under the squares of a coarse grid
// they touch, so that whether a new note would cover one is answered from the few squares the new note
// spans instead of from every note of the board.
class PinboardCaptionGrid
{
public:
    explicit PinboardCaptionGrid(wxPinboardData* board)
    {
        if (!board)
            return;
        PinboardFirstLineHeight lineHeight;
        for (wxPinboardShape* shape : board->GetShapes())
            if (shape->IsShown())
                for (const wxRect& strip : PinboardNoteHeadStrips(shape, board, lineHeight.Of(shape)))
                    Add(strip);
        for (const wxRect& strip : m_wide)
            m_bottom = std::max(m_bottom, strip.GetBottom());
    }

private:
    void Add(const wxRect& strip)
    {
        if (strip.IsEmpty())
            return;
        const long long squares = (long long)(Square(strip.GetRight()) - Square(strip.x) + 1) *
                                  (Square(strip.GetBottom()) - Square(strip.y) + 1);
        if (squares > kMostSquaresPerStrip)
        {
            m_wide.push_back(strip);
            return;
        }
        m_strips.push_back(strip);
        ForEachSquare(strip, [this](long long key) { m_squares[key].push_back(m_strips.size() - 1); });
        m_bottom = std::max(m_bottom, strip.GetBottom());
    }

public:
    bool Covers(const wxRect& note) const
    {
        for (const wxRect& strip : m_wide)
            if (strip.Intersects(note))
                return true;
        bool covered = false;
        ForEachSquare(note, [this, &note, &covered](long long key) {
            if (covered)
                return;
            const auto found = m_squares.find(key);
            if (found == m_squares.end())
                return;
            for (size_t index : found->second)
                if (m_strips[index].Intersects(note))
                {
                    covered = true;
                    return;
                }
        });
        return covered;
    }

    // The lowest pixel row of any strip; below it nothing is covered.
    int GetBottom() const { return m_bottom; }

private:
    static constexpr int kSquare = 128;
    // A strip wider than this many squares (a huge note) is checked against every new note instead.
    static constexpr long long kMostSquaresPerStrip = 256;

    // Rounds down for negative coordinates too (a note may lie left of or above the board's origin).
    static int Square(int coordinate)
    {
        return coordinate >= 0 ? coordinate / kSquare : -((-coordinate - 1) / kSquare) - 1;
    }

    template <typename Visit>
    static void ForEachSquare(const wxRect& rect, Visit visit)
    {
        for (int column = Square(rect.x); column <= Square(rect.GetRight()); ++column)
            for (int row = Square(rect.y); row <= Square(rect.GetBottom()); ++row)
                visit((long long)column << 32 ^ (long long)(unsigned int)row);
    }

    std::vector<wxRect> m_strips;
    std::vector<wxRect> m_wide;
    std::unordered_map<long long, std::vector<size_t>> m_squares;
    int m_bottom = INT_MIN;
};
} // namespace

wxPoint wxPinboardCtrl::GetNewShapePosition()
{
    const wxPoint start = GetViewStartInPixels();
    if (m_menuPoint != wxPoint(-1, -1))
        return start + m_menuPoint;
    const wxSize size = GetSize();
    const PinboardCaptionGrid captions(m_board);
    wxSize noteSize = m_board ? m_board->GetVisualProperties().m_shapeSize : wxSize();
    if (noteSize.x <= 0 || noteSize.y <= 0)
        noteSize = wxSize(100, 100);
    // A spot is free when a note of the default size put there covers no other note's caption or first
    // line: later notes lie over earlier ones, and a note whose head is covered can be neither read nor
    // picked.
    auto isFree = [&](const wxPoint& pos) { return !captions.Covers(wxRect(start + pos, noteSize)); };
    auto wrapAtBottom = [&size](const wxPoint& pt) { return pt.y >= size.y - 100 ? wxPoint(100, 100) : pt; };

    // The cascade over the visible area goes on from the last spot, restarting at the top, and skips the
    // spots that are not free.
    wxPoint pos = m_nextShapePosition == wxPoint(-1, -1)
                      ? wxPoint(100, 100)
                      : wrapAtBottom(PinboardNextCascadeSpot(m_nextShapePosition, size));
    const wxPoint first = pos;
    bool found = isFree(pos);
    for (int restarts = 0; !found && restarts < 2;)
    {
        pos = PinboardNextCascadeSpot(pos, size);
        if (pos.y >= size.y - 100)
        {
            pos = wxPoint(100, 100);
            ++restarts;
        }
        if (pos == first)
            break;
        found = isFree(pos);
    }
    // No visible spot is free: the cascade goes on below the visible area, and the board grows. Every
    // spot below the lowest caption is free, and each step goes at least 10 pixels lower, so the walk ends.
    if (!found)
    {
        pos = wxPoint(100, 100);
        while (!isFree(pos) && start.y + pos.y <= captions.GetBottom())
            pos = PinboardNextCascadeSpot(pos, size);
    }
    m_nextShapePosition = pos;
    return start + pos;
}

// ---- Keys, idle, menus and note commands ----

void wxPinboardCtrl::SetCanFocus(bool WXUNUSED(canFocus))
{
    // The toolkit is told the board takes the focus even once it holds focusable children (see SetFocus).
    wxScrolledWindow::SetCanFocus(true);
}

void wxPinboardCtrl::OnChar(wxKeyEvent& event)
{
    // Only Delete is the board's own; every other key goes on to the menus' shortcuts, and a Delete with
    // nothing to delete does too.
    wxPinboardShapes shapes;
    if (event.GetKeyCode() != WXK_DELETE || !m_board || !GetShapesToActOn(shapes))
    {
        event.Skip();
        return;
    }
    auto* command = new wxPinboardCommand(shapes.GetCount() == 1 ? _("Delete Note") : _("Delete Notes"), m_board);
    for (wxPinboardShape* shape : shapes)
        command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_DELETE, nullptr, shape));
    wxPinboardSubmit(m_board, command);
}

void wxPinboardCtrl::OnIdle(wxIdleEvent& event)
{
    KeepToolTipWithItsShape();
    if (m_board)
        for (wxPinboardShape* shape : m_board->GetShapes())
            if (shape->IsShown())
                shape->OnIdle();
    event.Skip();
}

void wxPinboardCtrl::OnMouseCaptureChanged(wxMouseCaptureChangedEvent& WXUNUSED(event))
{
    if (m_dragMode != wxPINBOARD_DRAG_NONE)
        CancelDrag();
}

void wxPinboardCtrl::OnMouseCaptureLost(wxMouseCaptureLostEvent& WXUNUSED(event))
{
    if (m_dragMode != wxPINBOARD_DRAG_NONE)
        CancelDrag();
}

void wxPinboardCtrl::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint screen = event.GetPosition();
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    const wxPoint client = ScreenToClient(screen);
    const wxPoint pt = client + GetViewStartInPixels();
    wxPinboardShape* shape = HitTest(pt);
    m_contextMenuShape = shape;
    if (shape)
    {
        wxMouseEvent mouse(wxEVT_RIGHT_DOWN);
        mouse.SetPosition(client);
        if (shape->ShowContextMenu(mouse, pt, this))
        {
            m_contextMenuShape = nullptr;
            return;
        }
    }
    wxMenu* menu = shape ? m_shapeMenu : m_backgroundMenu;
    if (!menu)
    {
        m_contextMenuShape = nullptr;
        event.Skip();
        return;
    }
    m_menuPoint = client;
    PopupMenu(menu, client);
    m_contextMenuShape = nullptr;
    m_menuPoint = wxPoint(-1, -1);
}

void wxPinboardCtrl::ToggleCaptions()
{
    if (!m_board)
        return;
    wxPinboardShapes shapes;
    GetShapesToActOn(shapes);
    const bool boardWide = !m_contextMenuShape && !GetCurrentShape() && m_board->GetSelection().GetCount() != 1;
    if (boardWide)
        m_defaultCaptionState = !m_defaultCaptionState;
    for (wxPinboardShape* shape : shapes)
    {
        shape->ShowCaption(boardWide ? m_defaultCaptionState : !shape->IsCaptionShown(), m_board);
        shape->OnCaptionChanged(this);
    }
    if (shapes.IsEmpty())
        return;
    // The file keeps each note's caption, and the switch changes it outside the history: only the modified
    // flag gets it saved.
    m_board->SetModified(true);
    m_board->OnBoardModified();
    Refresh(false);
}

bool wxPinboardCtrl::AreCaptionsShown() const
{
    if (m_contextMenuShape)
        return m_contextMenuShape->IsCaptionShown();
    if (GetCurrentShape())
        return GetCurrentShape()->IsCaptionShown();
    if (m_board && m_board->GetSelection().GetCount() == 1)
        return m_board->GetSelection().Item(0)->IsCaptionShown();
    return m_defaultCaptionState;
}

void wxPinboardCtrl::SubmitNoteChanges(const wxString& name, const wxPinboardShapes& shapes, const wxColour* colour,
                                       const wxFont* font)
{
    auto* command = new wxPinboardCommand(name, m_board);
    for (wxPinboardShape* shape : shapes)
    {
        wxPinboardShape* copy = shape->Clone();
        if (colour)
            copy->SetBackgroundColour(*colour);
        if (font)
            copy->SetFont(*font);
        command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_CHANGE_CAPTION, copy, shape));
    }
    wxPinboardSubmit(m_board, command);
}

bool wxPinboardCtrl::ChooseBackgroundColour()
{
    if (!m_board)
        return false;
    wxPinboardShapes shapes;
    GetShapesToActOn(shapes);
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(shapes.GetCount() == 1 ? shapes.Item(0)->GetBackgroundColour()
                                          : m_board->GetVisualProperties().m_shapeBackgroundColour);
    wxColourDialog dialog(GetTopLevelParentWindow(this), &data);
    dialog.SetTitle(_("Note Background Colour"));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour colour = dialog.GetColourData().GetColour();
    if (shapes.GetCount() != 1)
    {
        // The board's default is changed outside the history, so only the modified flag gets it saved.
        m_board->GetVisualProperties().m_shapeBackgroundColour = colour;
        m_board->SetModified(true);
    }
    if (!shapes.IsEmpty())
        SubmitNoteChanges(_("Change Background Colour"), shapes, &colour, nullptr);
    return true;
}

bool wxPinboardCtrl::ChooseFont()
{
    if (!m_board)
        return false;
    wxPinboardShapes shapes;
    GetShapesToActOn(shapes);
    wxFontData data;
    const wxFont start = shapes.GetCount() == 1 ? shapes.Item(0)->GetFont() : wxFont();
    data.SetInitialFont(start.IsOk() ? start : m_board->GetVisualProperties().m_shapeFont);
    wxFontDialog dialog(GetTopLevelParentWindow(this), data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxFont font = dialog.GetFontData().GetChosenFont();
    if (shapes.GetCount() != 1)
    {
        m_board->GetVisualProperties().m_shapeFont = font;
        m_board->SetModified(true);
    }
    if (!shapes.IsEmpty())
        SubmitNoteChanges(_("Change Font"), shapes, nullptr, &font);
    return true;
}

void wxPinboardCtrl::OnProperties(wxCommandEvent& WXUNUSED(event))
{
    wxPinboardShape* target = m_contextMenuShape ? m_contextMenuShape : GetCurrentShape();
    if (target && target->HasProperties())
        target->EditProperties(this, GetTopLevelParentWindow(this));
}

void wxPinboardCtrl::OnUpdateProperties(wxUpdateUIEvent& event)
{
    wxPinboardShape* target = m_contextMenuShape ? m_contextMenuShape : GetCurrentShape();
    event.Enable(target && target->HasProperties());
}

namespace
{
// The picture note the slideshow switch works on: the context-menu note, else the current note.
wxImagePinboardShape* PinboardSlideshowTarget(wxPinboardShape* contextShape, wxPinboardShape* current)
{
    if (auto* picture = qmDynamicCast<wxImagePinboardShape>(contextShape))
        return picture;
    return qmDynamicCast<wxImagePinboardShape>(current);
}
} // namespace

void wxPinboardCtrl::OnToggleSlideshow(wxCommandEvent& WXUNUSED(event))
{
    wxImagePinboardShape* target = PinboardSlideshowTarget(m_contextMenuShape, GetCurrentShape());
    if (!target)
        return;
    if (target->IsSlideshowRunning())
        target->StopSlideshow();
    else
        target->StartSlideshow();
}

void wxPinboardCtrl::OnUpdateToggleSlideshow(wxUpdateUIEvent& event)
{
    wxImagePinboardShape* target = PinboardSlideshowTarget(m_contextMenuShape, GetCurrentShape());
    event.Check(target && target->IsSlideshowRunning());
    event.Enable(target && (target->GetMode() & wxPINBOARD_IMAGE_SLIDESHOW));
}

bool wxPinboardCtrl::AddPictureFromFile(const wxString& filename)
{
    auto* note = new wxImagePinboardShape;
    if (note->AddFromFile(filename, m_board, this, m_defaultCaptionState))
        return true;
    delete note;
    return false;
}

// ---- Dropped files ----

bool wxPinboardCtrl::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames)
{
    const wxSize client = GetClientSize();
    wxArrayString unreadable;
    for (wxString name : filenames)
    {
        if (GetFilenameExtension(name).Lower() == wxT("lnk"))
            name = ResolveShortcutFile(name);
        if (name.empty() || !wxFileExists(name))
            continue;
        if (client.x < x + 50)
            x = 50;
        if (client.y < y + 50)
            y = 50;
        if (wxImageBlock::DetermineImageType(name) == -1)
            continue;
        m_menuPoint = wxPoint(x, y);
        if (!AddPictureFromFile(name))
            unreadable.Add(name);
        x += 50;
        y += 50;
    }
    // Later new notes cascade again instead of piling up at the drop point.
    m_menuPoint = wxPoint(-1, -1);
    // Said once the drop is over: the source of the drag waits while the drop is handled.
    if (!unreadable.empty())
        CallAfter([this, unreadable] {
            ReportUnreadablePictures(unreadable, _("Insert Picture"), wxGetTopLevelParent(this));
        });
    return true;
}

// ---- Tool tips ----

void wxPinboardCtrl::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    if (m_hoverShape && HitTest(m_lastMousePoint) == m_hoverShape)
        ShowToolTipForShape(m_hoverShape);
}

void wxPinboardCtrl::ShowToolTipForShape(wxPinboardShape* shape)
{
    if (shape)
        ShowToolTipBesideShape(shape, shape->GetToolTip());
}

void wxPinboardCtrl::ShowToolTipBesideShape(wxPinboardShape* shape, const wxString& text)
{
    if (!shape || text.empty())
        return;
    const wxPoint view = GetViewStartInPixels();
    const wxPoint screen = ClientToScreen(shape->GetPosition() - view);
    ShowToolTip(text, wxRect(screen, shape->GetSize()));
    m_toolTipShape = shape;
    m_toolTipShapeRect = shape->GetRect(m_board);
    m_toolTipViewStart = view;
}

void wxPinboardCtrl::KeepToolTipWithItsShape()
{
    if (!IsToolTipShown())
    {
        m_toolTipShape = nullptr;
        return;
    }
    wxPinboardShape* shape = m_toolTipShape;
    if (!shape)
        return;
    // The pointer is only compared until the board is known to hold it still.
    const bool onBoard = m_board && m_board->GetShapes().Contains(shape) && shape->IsShown();
    if (!onBoard || shape->GetRect(m_board) != m_toolTipShapeRect || GetViewStartInPixels() != m_toolTipViewStart ||
        !IsShownOnScreen())
        HideToolTip();
}

void wxPinboardCtrl::OnKillFocus(wxFocusEvent& event)
{
    // A tip the keys brought up goes with them; one the pointer brought up goes when the pointer leaves.
    if (GetToolTipShape() && GetToolTipShape() == GetCurrentShape())
        HideToolTip();
    event.Skip();
}

void wxPinboardCtrl::ShowToolTip(const wxString& text, const wxRect& screenRect)
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!m_toolTip)
        m_toolTip = new wxPinboardToolTip(this, GetDialogParent(this));
    m_toolTip->SetHtml(MakeToolTipHtml(text));
    m_toolTip->Position(screenRect);
    m_toolTip->StartHideTimer();
    m_toolTip->Show();
    // Whoever shows a tip for a note ties it to the note afterwards (ShowToolTipBesideShape).
    m_toolTipShape = nullptr;
    if (focus && focus != wxWindow::FindFocus())
        focus->SetFocus();
}

void wxPinboardCtrl::HideToolTip()
{
    m_hoverTimer.Stop();
    m_toolTipShape = nullptr;
    if (m_toolTip && m_toolTip->IsShown())
        m_toolTip->Hide();
}

bool wxPinboardCtrl::IsToolTipShown() const
{
    return m_toolTip && m_toolTip->IsShown();
}

wxString wxPinboardCtrl::MakeToolTipHtml(const wxString& text) const
{
    // A page is known by its body tag, with or without attributes (the help popup pages colour it).
    const wxString lower = text.Lower();
    for (size_t at = lower.find(wxT("<body")); at != wxString::npos; at = lower.find(wxT("<body"), at + 1))
    {
        const size_t after = at + 5;
        if (after < lower.length() && (lower[after] == wxT('>') || wxIsspace(lower[after])))
            return text;
    }
    wxString escaped = text;
    EscapeXmlText(escaped);
    escaped.Replace(wxT("\n"), wxT("<P>\n"));
    return wxT("<html><body><font size=-1>") + escaped + wxT("</font></body></html>");
}
