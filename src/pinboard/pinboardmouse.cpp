// The board control's mouse: clicks, moves, resizes, rubber bands, drag to scroll and the hover timer.
#include "pinboard/boarddata.h"
#include "pinboard/commands.h"
#include "pinboard/pinboardctrl.h"
#include "foundation/ui/windowlookup.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// A band dragged up or left has a negative size while dragging; as a selection it is the same rectangle.
wxRect PinboardNormalisedBand(const wxRect& band)
{
    wxRect rect = band;
    if (rect.width < 0)
    {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

// The top-left corner stays fixed and the opposite corner follows the pointer. With the note at x
// 100 and the pointer at x 90 the width is max(5, -10) = 5, so dragging past the corner cannot
// make the size negative.
wxSize PinboardResizedSize(const wxPoint& pt, const wxRect& rect)
{
    return wxSize(std::max(5, pt.x - rect.x), std::max(5, pt.y - rect.y));
}
} // namespace

// The axes are tested apart, and both tests begin to pass at three pixels: a move of (2, -2) is
// still a click, (0, -3) is a drag.
bool wxPinboardCtrl::PassedDragThreshold(const wxPoint& from, const wxPoint& to) const
{
    return std::abs(to.x - from.x) > 2 || std::abs(to.y - from.y) >= 3;
}

// Captures nest in wxWidgets, so a second one would need a second release; asking HasCapture first
// keeps it to one.
void wxPinboardCtrl::CaptureTheMouse()
{
    if (!HasCapture())
        CaptureMouse();
    m_mouseCaptured = true;
}

void wxPinboardCtrl::ReleaseTheMouse()
{
    if (m_mouseCaptured && HasCapture())
    {
        // Cleared before the release, so that code run by the release already finds the flag down.
        m_mouseCaptured = false;
        ReleaseMouse();
    }
    m_mouseCaptured = false;
}

// m_dragRect is in board coordinates; the result is in client coordinates, and empty outside band
// mode. A band of (300, 200, -40, 30) is normalised to (260, 200, 40, 30), and with the view at
// (100, 50) the result is (158, 148, 44, 34).
wxRect wxPinboardCtrl::GetBandClientRect() const
{
    if (m_dragMode != wxPINBOARD_DRAG_BAND)
        return wxRect();
    wxRect band = PinboardNormalisedBand(m_dragRect);
    band.Offset(-GetViewStartInPixels());
    // The frame's pen reaches one pixel past the rectangle on the right and bottom.
    return band.Inflate(2);
}

void wxPinboardCtrl::RefreshBandArea(const wxRect& before)
{
    // The shapes under the band are unchanged: only the places the band leaves and takes are painted again,
    // and the paint handler draws the band over the notes while a band is being dragged.
    const wxRect after = GetBandClientRect();
    // An empty rectangle stands for no band, and then the other one alone counts; with both empty
    // nothing is painted.
    wxRect area = before.IsEmpty() ? after : (after.IsEmpty() ? before : before.Union(after));
    area.Intersect(wxRect(GetClientSize()));
    if (!area.IsEmpty())
        RefreshRect(area, false);
}

// The position in m_dragRect is the pressed corner and stays put; the size is the signed distance
// from there to pt. The area shown so far has to be read before the size changes, or the old frame
// would stay on the screen.
void wxPinboardCtrl::SetBandCorner(const wxPoint& pt)
{
    const wxRect before = GetBandClientRect();
    m_dragRect.width = pt.x - m_dragRect.x;
    m_dragRect.height = pt.y - m_dragRect.y;
    RefreshBandArea(before);
}

// The band is drawn in board coordinates, so the dc must already be shifted by the scroll
// position.
void wxPinboardCtrl::DrawBand(wxDC& dc) const
{
    if (m_dragMode != wxPINBOARD_DRAG_BAND)
        return;
    // A white line under a black dotted one: the frame shows on light and dark boards and on pictures alike.
    const wxRect band = PinboardNormalisedBand(m_dragRect);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(band);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.DrawRectangle(band);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

// Finds the note under the pointer and hands the event to the handler for the current state. The
// release of a double click has to be caught before the ordinary release, which would run EndDrag
// and OnClick once more.
void wxPinboardCtrl::OnMouseEvent(wxMouseEvent& event)
{
    if (event.ButtonDown())
        SetFocus();
    if (!m_board)
    {
        event.Skip();
        return;
    }
    // Client position plus scroll position: (40, 30) in a view that starts at (100, 200) is (140,
    // 230) on the board.
    const wxPoint pt = event.GetPosition() + GetViewStartInPixels();
    m_lastMousePoint = pt;
    wxPinboardShape* shape = HitTest(pt);
    // A hover counts for the note it began on. Over another note or bare board the wait is
    // dropped, and HandleFreeMotion can start a new one.
    if (m_hoverTimer.IsRunning() && shape != m_hoverShape)
    {
        m_hoverTimer.Stop();
        m_hoverShape = nullptr;
    }
    // A tip shown for the note under the pointer (an icon's word that its program is starting, shown at the
    // double click) stays over the release of that click; the pointer leaving the note takes it away.
    if (IsToolTipShown() && shape != m_hoverShape && shape != m_toolTipShape)
        HideToolTip();
    if (event.ButtonDown())
    {
        ShowWindowInParentNotebooks(this);
        HideToolTip();
    }

    if (event.ButtonDClick())
    {
        m_releaseEndsDoubleClick = event.LeftDClick();
        EndEdits();
        if (m_draggedShape)
            EndDrag(pt, event);
        // Looked up again, because ending the edit and the drag can change which note lies at this
        // point.
        OnDoubleClick(HitTest(m_lastMousePoint), m_lastMousePoint);
        return;
    }
    if (event.LeftDown())
    {
        // Forgets a double click whose release did not arrive; otherwise the release of this press
        // would be swallowed.
        m_releaseEndsDoubleClick = false;
        HandleLeftDown(event, pt, shape);
        return;
    }
    if (event.RightDown())
    {
        EndEdits();
        CancelDrag();
        m_dragMode = wxPINBOARD_DRAG_NONE;
        // The cancel cleared the captured flag; a capture still held is given back all the same.
        if (HasCapture())
            ReleaseMouse();
        event.Skip();
        return;
    }
    if (event.LeftUp() && m_releaseEndsDoubleClick)
    {
        // The release of a double click's second press: the double click has done its work, and the note it
        // acted on stays current with what it showed (an icon's word that its program is starting).
        m_releaseEndsDoubleClick = false;
        return;
    }
    if (event.LeftUp())
    {
        EndDrag(pt, event);
        if (wxPinboardShape* released = HitTest(pt))
            released->OnClick(this);
        return;
    }
    if (event.Dragging() && m_dragMode != wxPINBOARD_DRAG_NONE)
    {
        HandleDragMotion(pt);
        return;
    }
    if (event.Entering() || event.Leaving())
        return;
    if (event.Moving())
        HandleFreeMotion(pt, shape);
    event.Skip();
    // A pressed note takes no capture until it passes the threshold, so its release can happen
    // outside the window. The pointer then comes back with no button down and the press still
    // pending, and the cancel ends it.
    if (m_draggedShape)
        CancelDrag();
}

// Prepares what HandleDragMotion and EndDrag go on with: for a note the start point, the mode and
// the notes to move, for bare board a band or a scroll. Nothing moves yet.
void wxPinboardCtrl::HandleLeftDown(wxMouseEvent& event, const wxPoint& pt, wxPinboardShape* shape)
{
    EndEdits();
    if (shape)
    {
        // Has to be read before SelectShape below changes it.
        m_pressedShapeWasSelected = shape->IsSelected();
        const wxPinboardShapes& selection = m_board->GetSelection();
        // A lone selected current note gives way to the newly pressed one. With two or more
        // selected the selection stays, so that a group can be dragged by one of its notes.
        if (!event.ControlDown() && selection.GetCount() == 1 && selection.Item(0) != shape &&
            selection.Item(0) == GetCurrentShape())
            DeselectAll();
        m_board->SelectShape(shape, true);
        SetCurrentShape(shape);
        // A note is still held from an earlier press: this press finishes that one and starts
        // nothing itself.
        if (m_draggedShape)
        {
            EndDrag(pt, event);
            return;
        }
        m_draggedShape = shape;
        m_dragStart = pt;
        // With Ctrl neither a resize nor a move is prepared; the release then toggles the
        // selection in EndDrag.
        if (event.ControlDown())
            return;
        if (shape->CanResize() && shape->HitTest(pt, m_board) == wxPINBOARD_HIT_GRIP)
        {
            SetCursor(wxCursor(wxCURSOR_SIZENWSE));
            m_dragMode = wxPINBOARD_DRAG_RESIZING;
            // The rectangle before the resize, kept unchanged until the end: sizes are measured
            // from its corner, and the undo state is built from it.
            m_dragRect = shape->GetRect(m_board);
            CaptureTheMouse();
        }
        else if (shape->CanMove())
        {
            // The capture waits until the threshold is passed, so a plain click does without one.
            m_dragMode = wxPINBOARD_DRAG_PRESSED_NOTE;
            m_board->CheckSelection();
            m_draggedShapes.Empty();
            m_board->GetShapesToMove(shape, m_draggedShapes);
            // Each step of the move adds the whole distance to these positions, so steps cannot
            // add up to an error, and the undo state puts the notes back here.
            for (wxPinboardShape* dragged : m_draggedShapes)
                dragged->SetDragStartPosition(dragged->GetPosition());
            m_dragRect = GetShapesRect(m_draggedShapes);
            m_board->CheckSelection();
        }
        return;
    }
    // Ctrl swaps the two meanings of a drag: with m_dragToScroll set, a plain drag scrolls and a
    // Ctrl drag draws a band; with it clear, the other way round.
    const bool scroll = m_dragToScroll != event.ControlDown();
    if (scroll)
    {
        m_dragMode = wxPINBOARD_DRAG_PRESSED_SCROLL;
        // Kept in client coordinates, because the board point under a still pointer changes while
        // the view scrolls.
        m_scrollStartClient = event.GetPosition();
        m_scrollStartView = GetViewStartInPixels();
        AdjustScrollbars(1);
    }
    else
        m_dragMode = wxPINBOARD_DRAG_PRESSED_BOARD;
    m_dragRect = wxRect(pt, wxSize(0, 0));
    SetFocus();
    CaptureTheMouse();
}

// Moves a pressed state on to its active state once the threshold is passed. A note or band takes
// its first step in the same call; a scroll starts with the next motion.
void wxPinboardCtrl::HandleDragMotion(const wxPoint& pt)
{
    const wxPoint moved = pt - m_dragStart;
    switch (m_dragMode)
    {
    case wxPINBOARD_DRAG_RESIZING:
        if (m_draggedShape)
        {
            const wxSize size = PinboardResizedSize(pt, m_dragRect);
            // The true passed to OnSizeChanged marks a passing size; EndDrag calls it with false
            // for the last one.
            m_draggedShape->SetSize(size);
            m_draggedShape->OnSizeChanged(size, true);
            Refresh(false);
        }
        break;
    case wxPINBOARD_DRAG_PRESSED_NOTE:
        if (!PassedDragThreshold(m_dragStart, pt))
            break;
        m_dragMode = wxPINBOARD_DRAG_MOVING;
        CaptureTheMouse();
        // A single note is raised while it moves; a group keeps its stacking order.
        if (m_draggedShapes.GetCount() == 1)
            BringToFront(m_draggedShapes.Item(0), false);
        // fall through: the first step of the move
        [[fallthrough]];
    case wxPINBOARD_DRAG_MOVING:
        // Only the places the notes leave and take are drawn again.
        for (wxPinboardShape* dragged : m_draggedShapes)
        {
            dragged->Refresh(m_board);
            dragged->SetPosition(dragged->GetDragStartPosition() + moved);
            dragged->Refresh(m_board);
        }
        break;
    case wxPINBOARD_DRAG_PRESSED_BOARD:
        if (!PassedDragThreshold(m_dragRect.GetPosition(), pt))
            break;
        // Has to be set before SetBandCorner, since GetBandClientRect gives an empty area in other
        // modes.
        m_dragMode = wxPINBOARD_DRAG_BAND;
        SetBandCorner(pt);
        break;
    case wxPINBOARD_DRAG_BAND:
        SetBandCorner(pt);
        break;
    case wxPINBOARD_DRAG_PRESSED_SCROLL:
        if (PassedDragThreshold(m_scrollStartClient, pt - GetViewStartInPixels()))
            m_dragMode = wxPINBOARD_DRAG_SCROLLING;
        break;
    case wxPINBOARD_DRAG_SCROLLING:
        // The board follows the pointer: with the view at 200, pressed at client x 100 and now at
        // 70, it scrolls to 200 + 100 - 70 = 230.
        ScrollToPosition(m_scrollStartView + m_scrollStartClient - (pt - GetViewStartInPixels()));
        break;
    default:
        break;
    }
}

void wxPinboardCtrl::HandleFreeMotion(const wxPoint& pt, wxPinboardShape* shape)
{
    const bool onGrip = shape && shape->CanResize() && shape->HitTest(pt, m_board) == wxPINBOARD_HIT_GRIP;
    SetCursor(onGrip ? wxCursor(wxCURSOR_SIZENWSE) : m_cursor);
    // Motion within the note does not restart a running timer, so the delay counts from the first
    // motion that started it.
    if (!IsEditingNote() && !m_editingCaption && !IsToolTipShown() && shape && m_toolTipsEnabled &&
        !m_hoverTimer.IsRunning())
    {
        m_hoverShape = shape;
        m_hoverTimer.StartOnce(m_hoverDelay);
    }
}

// Finishes whatever the drag mode says was going on; the pressed states, which never passed the
// threshold, end as a click. The event serves for the Ctrl key alone.
bool wxPinboardCtrl::EndDrag(const wxPoint& pt, wxMouseEvent& event)
{
    SetCursor(m_cursor);
    if (!m_board)
        return false;
    switch (m_dragMode)
    {
    case wxPINBOARD_DRAG_MOVING:
    {
        m_dragMode = wxPINBOARD_DRAG_NONE;
        wxPinboardShape* dragged = m_draggedShape;
        SetCurrentShape(dragged);
        if (dragged)
            m_board->SelectShape(dragged, true);
        ReleaseTheMouse();
        // The steps have already moved the notes; this sets the final positions and records them
        // as a command. It needs the list, so the list is emptied afterwards.
        MoveShapes(m_draggedShapes, pt);
        AdjustScrollbars(5);
        Refresh(false);
        m_draggedShape = nullptr;
        m_draggedShapes.Empty();
        m_board->SetModified(true);
        return true;
    }
    case wxPINBOARD_DRAG_BAND:
    {
        // Read while the mode is still band. After the mode is reset the new area is empty, so the
        // refresh below wipes the whole old frame.
        const wxRect shown = GetBandClientRect();
        m_dragMode = wxPINBOARD_DRAG_NONE;
        ReleaseTheMouse();
        m_dragRect.width = pt.x - m_dragRect.x;
        m_dragRect.height = pt.y - m_dragRect.y;
        RefreshBandArea(shown);
        const wxRect band = PinboardNormalisedBand(m_dragRect);
        DeselectAll();
        for (wxPinboardShape* shape : m_board->GetShapes())
        {
            const wxRect rect = shape->GetRect(m_board);
            // A note must lie wholly inside. The right edge counts as a pixel: in a band from x 0
            // with width 100, a note at x 60 fits with width 40 (last pixel 99) but not with 41.
            if (shape->IsShown() && band.Contains(rect.GetTopLeft()) && band.Contains(rect.GetBottomRight()))
                m_board->SelectShape(shape, true);
        }
        Refresh(false);
        return true;
    }
    case wxPINBOARD_DRAG_RESIZING:
    {
        wxPinboardShape* shape = m_draggedShape;
        m_dragMode = wxPINBOARD_DRAG_NONE;
        m_draggedShape = nullptr;
        if (!shape)
            return false;
        SetCurrentShape(shape);
        const wxSize size = PinboardResizedSize(pt, m_dragRect);
        shape->SetSize(size);
        shape->OnSizeChanged(size, false);
        ReleaseTheMouse();
        Refresh(false);
        // The note already has its new size, so the old state is a clone with the old rectangle
        // put back.
        wxPinboardShape* before = shape->Clone();
        before->SetPosition(m_dragRect.GetPosition());
        before->SetSize(m_dragRect.GetSize());
        wxPinboardSubmit(m_board, new wxPinboardCommand(_("Resize Note"), m_board,
                                                        new wxPinboardCommandState(wxPINBOARD_STATE_CHANGE, before, shape),
                                                        true));
        return true;
    }
    case wxPINBOARD_DRAG_SCROLLING:
        m_dragMode = wxPINBOARD_DRAG_NONE;
        ReleaseTheMouse();
        AdjustScrollbars(5);
        return true;
    default:
        break;
    }

    // A click: on a note, or on empty board (which deselects everything without Ctrl).
    m_dragMode = wxPINBOARD_DRAG_NONE;
    wxPinboardShape* shape = m_draggedShape;
    if (!event.ControlDown())
        DeselectAll(shape);
    ReleaseTheMouse();
    // Read before SetCurrentShape runs, for the caption test below.
    wxPinboardShape* currentBefore = m_previousCurrentShape;
    SetCurrentShape(shape);
    if (shape)
    {
        // The place of the press decides, not that of the release, which may be a pixel or two
        // away.
        const int region = shape->HitTest(m_dragStart, m_board);
        BringToFront(shape, true);
        // Ctrl-click toggles the note against its state before the press (the press itself selected it).
        if (event.ControlDown())
            m_board->SelectShape(shape, !m_pressedShapeWasSelected);
        else
            m_board->SelectShape(shape, true);
        shape->Refresh(m_board);
        if (!event.ControlDown())
        {
            // A click outside the caption activates the note. On the caption, the note must have
            // been current before for its edit to begin, so a first click just selects it.
            if (region != wxPINBOARD_HIT_CAPTION)
                ActivateShape(shape);
            else if (currentBefore == shape)
                BeginCaptionEdit(shape);
        }
    }
    m_draggedShape = nullptr;
    m_draggedShapes.Empty();
    return true;
}

void wxPinboardCtrl::CancelDrag()
{
    SetCursor(m_cursor);
    m_mouseCaptured = false;
    const int mode = m_dragMode;
    // Mode and band area are saved first, because the area can no longer be had once the mode is
    // reset.
    const wxRect shownBand = GetBandClientRect();
    m_dragMode = wxPINBOARD_DRAG_NONE;
    switch (mode)
    {
    case wxPINBOARD_DRAG_PRESSED_NOTE:
        if (m_draggedShape)
        {
            m_draggedShape->SetShown(true);
            m_draggedShape->Refresh(m_board);
        }
        m_draggedShape = nullptr;
        m_draggedShapes.Empty();
        break;
    case wxPINBOARD_DRAG_MOVING:
        for (wxPinboardShape* dragged : m_draggedShapes)
            dragged->SetShown(true);
        m_draggedShape = nullptr;
        m_draggedShapes.Empty();
        // The notes stay where the last step put them and no command records that, so the board is
        // marked changed here.
        if (m_board)
            m_board->SetModified(true);
        Refresh(false);
        break;
    case wxPINBOARD_DRAG_BAND:
        RefreshBandArea(shownBand);
        break;
    default:
        AdjustScrollbars(5);
        break;
    }
}

bool wxPinboardCtrl::MoveShapes(wxPinboardShapes& shapes, const wxPoint& pt)
{
    if (!m_board || shapes.IsEmpty())
        return false;
    // Starts without a state and gets one for each note, so moving a group is a single command.
    auto* command = new wxPinboardCommand(_("Move Note"), m_board, nullptr, true);
    const wxPoint moved = pt - m_dragStart;
    for (wxPinboardShape* shape : shapes)
    {
        // At least 6 pixels must stay in reach: a note 100 wide dropped at x -97 ends at 3 and
        // goes to x 0, while at -94 it ends at 6 and stays.
        wxPoint pos = shape->GetDragStartPosition() + moved;
        const wxSize size = shape->GetSize();
        // A note never gets lost off the top or left edge of the board.
        if (pos.x + size.x < 6)
            pos.x = 0;
        if (pos.y + size.y < 6)
            pos.y = 0;
        shape->SetPosition(pos);
        wxPinboardShape* before = shape->Clone();
        before->SetPosition(shape->GetDragStartPosition());
        command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_CHANGE, before, shape));
    }
    return wxPinboardSubmit(m_board, command);
}
