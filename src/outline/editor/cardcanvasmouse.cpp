// The card canvas's mouse: clicks on cards and headers, dragging cards (whole columns with Shift), the
// rubber band, moving section dividers and scrolling while dragging.
//
// Feedback (the band, the divider bar, the dragged cards' image) is state of the canvas that the paint
// handler draws over the back buffer; nothing is drawn on a client or screen DC, which GTK 3 and Wayland
// do not allow outside a paint handler. While only the feedback moves, the grid and the cards are not
// drawn again: the paint handler copies them from the back buffer.
//
// The outline changes only through undoable commands. A click, a cancelled drag or a drop that moves
// nothing submits none, so the document's modified mark stays as it was.
#include "outline/editor/cardcanvas.h"

#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "foundation/ui/windowlookup.h"
#include "outline/editor/columnsegment.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <wx/dcmemory.h>
#include "outline/editor/dragimage.h"

#include <algorithm>
#include <map>

namespace
{
// How far outside the client area the pointer still scrolls the view while dragging.
const int CanvasMouseScrollZone = 100;
// The idle wake-up modes of the application: every 2000 ms, and every 100 ms while scrolling.
const int CanvasMouseWakeSlow = 1;
const int CanvasMouseWakeFast = 2;

bool CanvasMouseEditInPlace()
{
    return qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/EditInPlace"), false);
}

void CanvasMouseSetWakeUpMode(int mode)
{
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->SetWakeUpMode(mode);
}

// The first shown track's index, or -1.
int CanvasMouseFirstShownTrack(const qmPlotweaveLevel* level)
{
    for (int index = 0; index < level->GetTrackCount(); ++index)
        if (const qmPlotweaveTrack* track = level->GetTrack(index); track && track->IsShownInWindow())
            return index;
    return -1;
}

// The level above, when the level has one (the index is checked before the sheet is asked).
qmPlotweaveLevel* CanvasMouseParentLevel(const qmPlotweaveSheet* sheet, const qmPlotweaveLevel* level)
{
    if (!sheet || !level)
        return nullptr;
    const int index = level->GetLevelNumber() - 1;
    return index >= 0 && index < sheet->GetLevelCount() ? sheet->GetLevel(index) : nullptr;
}

// The column in use at the index, or null: GetColumn answers for spare column objects too.
const qmPlotweaveColumn* CanvasMouseColumn(const qmPlotweaveColumns& columns, int index)
{
    return index >= 0 && index < columns.GetCount() ? columns.GetColumn(index) : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Dispatch

void qmPlotweaveEditorWindow::OnMouseEvent(wxMouseEvent& event)
{
    // 1. Input during the start of the program is ignored.
    if (qmApplicationServices* app = qmFindApplicationServices(); app && app->IsInitialising())
        return;
    if (!event.Moving())
        RestartBlinking();
    // 2. The wheel scrolls as usual; a right press without a position is a keyboard's context menu.
    if (event.GetEventType() == wxEVT_MOUSEWHEEL ||
        (event.RightDown() && event.GetPosition() == wxDefaultPosition))
    {
        event.Skip();
        return;
    }
    // 3.
    const wxPoint point = event.GetPosition() + GetScrollOrigin();
    const bool button = event.ButtonDown() || event.ButtonUp() || event.ButtonDClick();
    if (event.ButtonDown())
        wxShowWindowInNotebooks(this);
    const wxPoint previous = m_lastMousePoint;
    if (event.ButtonDown() || event.ButtonUp() || event.Moving() || event.Dragging())
        m_lastMousePoint = point;
    // 4.
    if (!m_outlineWindow || !GetView() || !GetDocument() || !m_sheet || !m_level)
    {
        event.Skip();
        return;
    }
    // 5.
    if (button && m_outlineWindow->GetWindows().GetCurrentEditorWindow() != this)
        SetFocus();

    if (event.LeftDClick())
        OnLeftDoubleClick(point, previous);
    else if (event.LeftDown())
        OnLeftDown(point, previous, event);
    else if (event.RightDown())
        OnRightDown(point, previous, event);
    else if (event.LeftUp() || event.MiddleDClick() || event.RightDClick())
        OnLeftUp(point, previous, event);
    else if (event.Dragging())
        OnDrag(point, event);
    else if (event.Entering() || event.Leaving())
        event.Skip();
    else if (m_pressedCard)
        CancelMouseOperation(previous);
    else if (event.Moving())
    {
        int column = -1;
        const bool divider = HitTestRegion(point, column) == 8 && column > 0;
        SetCursor(wxCursor(divider ? wxCURSOR_SIZEWE : wxCURSOR_HAND));
    }
    else
        event.Skip();
}

void qmPlotweaveEditorWindow::OnLeftDoubleClick(const wxPoint& point, const wxPoint& previous)
{
    qmPlotweaveDocument* document = GetDocument();
    qmPlotweaveView* view = GetView();
    CancelMouseOperation(previous);
    int column = -1;
    const int code = HitTestRegion(point, column);
    if (code == 5 || code == 10)
    {
        // Collapse the section of a strip, expand a collapsed section's bar.
        qmPlotweaveLevel* parent = CanvasMouseParentLevel(m_sheet, m_level);
        const int parentColumn = parent ? parent->GetColumns().FindColumnForChild(column, false) : -1;
        if (parentColumn < 0 || !CanvasMouseColumn(parent->GetColumns(), parentColumn))
            return;
        m_sheet->SetColumnExpanded(parent, parentColumn, code == 10);
        CloseCardEditors();
        m_level->LayoutColumns(document, this, true);
        UpdateScrollbars();
        if (qmPlotweaveCard* current = m_level->GetFocusCard(); current && !current->IsShown(m_level))
            SetCurrentCard(nullptr, false, true, false);
        Refresh(false);
        return;
    }
    if (code == 8 || code == 9)
    {
        view->InsertColumns(column - 1, 1);
        return;
    }
    int track = 0;
    int cell = 0;
    const int hit = document->HitTest(m_level, point, track, cell, false, 0);
    if (hit == qmGRID_HIT_COLUMN || hit == qmGRID_HIT_RIGHT)
        view->NewCardAt(track, cell);
}

void qmPlotweaveEditorWindow::OnLeftDown(const wxPoint& point, const wxPoint& previous, const wxMouseEvent& event)
{
    qmPlotweaveDocument* document = GetDocument();
    bool inMasterRow = false;
    if (qmPlotweaveCard* card = GetCardAtPoint(point, inMasterRow))
    {
        SetCurrentCard(card, false, true, false);
        if (CanvasMouseEditInPlace())
            CloseCardEditors();
        // A press whose release never came ends as that release would have.
        if (m_pressedCard)
        {
            OnLeftUp(point, previous, event);
            return;
        }
        m_pressPoint = point;
        m_mouseMode = qmCANVAS_MOUSE_CARD_PRESSED;
        m_pressedCard = card;
        m_pressedInMasterRow = inMasterRow;
        delete m_dragImage;
        m_dragImage = new qmPlotweaveDragImage(this);
        qmPlotweaveCardList cards;
        document->GetSelectionWithCard(m_level, card, cards);
        m_draggedCards.assign(cards.begin(), cards.end());
        m_dragRect = wxRect();
        for (qmPlotweaveCard* dragged : m_draggedCards)
        {
            const wxRect rect = dragged->GetRect(document, m_level, inMasterRow);
            m_dragRect = m_dragRect.IsEmpty() ? rect : m_dragRect.Union(rect);
        }
        return;
    }
    int column = -1;
    const int code = HitTestRegion(point, column);
    if (code == 3 || code == 4)
    {
        StartColumnLabelEdit(column);
        m_mouseMode = qmCANVAS_MOUSE_HEADER_PRESSED;
        return;
    }
    CloseCardEditors();
    SetFocus();
    if (code == 8)
    {
        m_mouseMode = qmCANVAS_MOUSE_DIVIDER_PRESSED;
        m_dividerColumn = column;
        return;
    }
    CommitColumnLabelEdit();
    int track = -1;
    if (HitTestTrackLine(point, track) == 6 && track >= 0 && track < m_level->GetTrackCount())
    {
        m_sheet->SetSelectedTrack(track);
        if (qmPlotweaveTracksLabelWindow* labels = GetTracksLabelWindow())
            labels->Refresh();
    }
    m_dragRect = wxRect(point, wxSize(0, 0));
    m_mouseMode = qmCANVAS_MOUSE_BAND_ARMED;
    CaptureMouseOnce();
}

void qmPlotweaveEditorWindow::TakeContextCardAt(const wxPoint& point)
{
    qmPlotweaveDocument* document = GetDocument();
    bool inMasterRow = false;
    qmPlotweaveCard* card = GetCardAtPoint(point, inMasterRow);
    document->SetContextCard(card);
    document->SetContextFlag(inMasterRow);
    if (card)
    {
        SetCurrentCard(card, false, true, false);
        if (!CanvasMouseEditInPlace())
            EditCard(card, false);
    }
}

void qmPlotweaveEditorWindow::OnRightDown(const wxPoint& point, const wxPoint& previous, const wxMouseEvent& event)
{
    qmPlotweaveDocument* document = GetDocument();
    CancelMouseOperation(previous);
    m_mouseMode = qmCANVAS_MOUSE_IDLE;
    ReleaseMouseIfCaptured();
    TakeContextCardAt(point);
    int track = 0;
    int column = 0;
    const int hit = document->HitTest(m_level, point, track, column, false, 0);
    if (hit & qmGRID_HIT_NOTHING)
        track = column = 0;
    document->SetContextLevel(track);
    document->SetContextColumn(column);
    if (event.ControlDown())
    {
        // Ctrl + right click makes a card, without the menu.
        if (hit != qmGRID_HIT_NOTHING)
            if (qmPlotweaveView* view = GetView())
                view->NewCardAt(track, column);
        return;
    }
    PopupContextMenu(point);
}

void qmPlotweaveEditorWindow::OnDrag(const wxPoint& point, const wxMouseEvent& event)
{
    switch (m_mouseMode)
    {
    case qmCANVAS_MOUSE_DIVIDER_PRESSED:
        SetDividerBar(true, point.x);
        CaptureMouseOnce();
        m_mouseMode = qmCANVAS_MOUSE_DIVIDER_MOVING;
        break;
    case qmCANVAS_MOUSE_DIVIDER_MOVING:
        SetDividerBar(true, point.x);
        break;
    case qmCANVAS_MOUSE_CARD_PRESSED:
    {
        if (!event.LeftIsDown())
        {
            m_mouseMode = qmCANVAS_MOUSE_IDLE;
            ReleaseMouseIfCaptured();
            break;
        }
        if (!IsBeyondDragThreshold(m_pressPoint, point))
            break;
        m_mouseMode = qmCANVAS_MOUSE_DRAGGING_CARDS;
        m_dragHotSpot = m_pressPoint - m_dragRect.GetTopLeft();
        ReleaseMouseIfCaptured();
        // The cards leave their cells: only the image shows them while they are dragged.
        for (qmPlotweaveCard* card : m_draggedCards)
        {
            card->SetDrawn(false);
            RefreshCard(card);
        }
        Update();
        // The capture keeps the motion coming while the pointer is outside the window (auto-scroll).
        CaptureMouseOnce();
        SetDragImagePosition(true, m_pressPoint - GetScrollOrigin());
        break;
    }
    case qmCANVAS_MOUSE_DRAGGING_CARDS:
    {
        wxPoint constrained = point;
        ConstrainDragPoint(constrained);
        SetDragImagePosition(true, constrained - GetScrollOrigin());
        UpdateAutoScroll(event.GetPosition());
        break;
    }
    case qmCANVAS_MOUSE_BAND_ARMED:
        if (!IsBeyondDragThreshold(m_dragRect.GetTopLeft(), point))
            break;
        m_dragRect.SetSize(wxSize(point.x - m_dragRect.x, point.y - m_dragRect.y));
        m_mouseMode = qmCANVAS_MOUSE_BAND;
        SetBandShown(true);
        break;
    case qmCANVAS_MOUSE_BAND:
    {
        const wxRect before = GetBandWindowRect();
        m_dragRect.SetSize(wxSize(point.x - m_dragRect.x, point.y - m_dragRect.y));
        RefreshFeedback(before, GetBandWindowRect());
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Release and cancel

void qmPlotweaveEditorWindow::OnLeftUp(const wxPoint& point, const wxPoint& WXUNUSED(previous),
                                       const wxMouseEvent& event)
{
    SetCursor(wxCursor(wxCURSOR_HAND));
    if (m_autoScrollDirection != 0)
        CanvasMouseSetWakeUpMode(CanvasMouseWakeSlow);
    m_autoScrollDirection = 0;
    switch (m_mouseMode)
    {
    case qmCANVAS_MOUSE_IDLE:
        ReleaseMouseIfCaptured();
        break;
    case qmCANVAS_MOUSE_BAND_ARMED:
    case qmCANVAS_MOUSE_HEADER_PRESSED:
        // A click on the empty grid or on a header: nothing is current or selected any more.
        m_mouseMode = qmCANVAS_MOUSE_IDLE;
        ReleaseMouseIfCaptured();
        SetCurrentCard(nullptr, false, true, false);
        OpenCardInEditor(nullptr, false);
        DeselectAllExcept(nullptr);
        break;
    case qmCANVAS_MOUSE_CARD_PRESSED:
        ClickCard(event);
        break;
    case qmCANVAS_MOUSE_DRAGGING_CARDS:
        DropCards(point, event);
        break;
    case qmCANVAS_MOUSE_BAND:
        m_mouseMode = qmCANVAS_MOUSE_IDLE;
        ReleaseMouseIfCaptured();
        SetBandShown(false);
        SelectCardsInBand();
        break;
    case qmCANVAS_MOUSE_DIVIDER_PRESSED:
    case qmCANVAS_MOUSE_DIVIDER_MOVING:
    {
        SetDividerBar(false);
        m_mouseMode = qmCANVAS_MOUSE_IDLE;
        ReleaseMouseIfCaptured();
        const int target = GetDocument()->FindColumnAtX(m_level, point.x);
        MoveDivider(m_dividerColumn, target);
        break;
    }
    default:
        m_mouseMode = qmCANVAS_MOUSE_IDLE;
        ReleaseMouseIfCaptured();
        break;
    }
}

void qmPlotweaveEditorWindow::ClickCard(const wxMouseEvent& event)
{
    qmPlotweaveDocument* document = GetDocument();
    qmPlotweaveCard* card = m_pressedCard;
    m_mouseMode = qmCANVAS_MOUSE_IDLE;
    if (!card)
        return;
    const bool adding = event.ShiftDown() || event.ControlDown() || event.MetaDown();
    if (!event.ControlDown() && !event.ShiftDown())
        DeselectAllExcept(card);
    card->SetDrawn(true);
    const int zone = card->HitTest(m_pressPoint, document, m_level, m_pressedInMasterRow);
    if (zone == qmCARD_HIT_TOP || adding)
    {
        document->SetCardSelected(m_level, card, !card->IsSelected());
        RefreshCard(card);
    }
    ReleaseMouseIfCaptured();
    // The card opens in the panes, but the keys come to the canvas: Copy, Cut, Paste, Delete and the arrows
    // act on the cards the writer just clicked. Enter or a click in a pane starts typing; a card edited in
    // place takes the keys itself.
    SetFocus();
    if (zone != qmCARD_HIT_TOP)
        EditCard(card, CanvasMouseEditInPlace());
    SetCurrentCard(card, false, true, false);
    delete m_dragImage;
    m_dragImage = nullptr;
    m_pressedCard = nullptr;
    m_draggedCards.clear();
    if (zone == qmCARD_HIT_LINK)
    {
        // At the pointer.
        if (wxMenu* links = BuildLinkMenu(card))
            qmPopupCardCanvasMenu(this, links, wxDefaultPosition);
    }
}

void qmPlotweaveEditorWindow::CancelMouseOperation(const wxPoint& WXUNUSED(point))
{
    SetCursor(wxCursor(wxCURSOR_HAND));
    if (m_autoScrollDirection != 0)
        CanvasMouseSetWakeUpMode(CanvasMouseWakeSlow);
    m_autoScrollDirection = 0;
    // The mode goes first: releasing the capture may bring a capture event back here.
    const int mode = m_mouseMode;
    m_mouseMode = qmCANVAS_MOUSE_IDLE;
    switch (mode)
    {
    case qmCANVAS_MOUSE_CARD_PRESSED:
        if (m_pressedCard)
        {
            m_pressedCard->SetDrawn(true);
            RefreshCard(m_pressedCard);
        }
        delete m_dragImage;
        m_dragImage = nullptr;
        m_pressedCard = nullptr;
        m_draggedCards.clear();
        m_pressedInMasterRow = false;
        break;
    case qmCANVAS_MOUSE_DRAGGING_CARDS:
        // Nothing moved, so the document keeps its modified mark as it was.
        EndCardDrag();
        m_pressedCard = nullptr;
        m_draggedCards.clear();
        m_pressedInMasterRow = false;
        break;
    case qmCANVAS_MOUSE_DIVIDER_MOVING:
        SetDividerBar(false);
        break;
    case qmCANVAS_MOUSE_BAND:
        SetBandShown(false);
        break;
    default:
        break;
    }
    // Every operation that took the capture gives it back here; a capture left behind would keep every
    // mouse event of the program on this canvas.
    ReleaseMouseIfCaptured();
}

void qmPlotweaveEditorWindow::EndCardDrag()
{
    SetDragImagePosition(false);
    delete m_dragImage;
    m_dragImage = nullptr;
    for (qmPlotweaveCard* card : m_draggedCards)
    {
        card->SetDrawn(true);
        RefreshCard(card);
    }
    ReleaseMouseIfCaptured();
}

void qmPlotweaveEditorWindow::CaptureMouseOnce()
{
    if (m_mouseCaptured)
        return;
    m_mouseCaptured = true;
    if (!HasCapture())
        CaptureMouse();
}

void qmPlotweaveEditorWindow::ReleaseMouseIfCaptured()
{
    if (!m_mouseCaptured)
        return;
    m_mouseCaptured = false;
    if (HasCapture())
        ReleaseMouse();
}

void qmPlotweaveEditorWindow::OnCaptureChanged(wxMouseCaptureChangedEvent& event)
{
    if (event.GetCapturedWindow() == this)
        return;
    // Another window took the capture: whatever was going on ends without a change.
    m_mouseCaptured = false;
    if (m_mouseMode != qmCANVAS_MOUSE_IDLE)
        CancelMouseOperation(m_lastMousePoint);
}

void qmPlotweaveEditorWindow::OnCaptureLost(wxMouseCaptureLostEvent& WXUNUSED(event))
{
    // The system took the capture away (another application, a grab); wxWidgets asks every capturing
    // window to handle this.
    m_mouseCaptured = false;
    if (m_mouseMode != qmCANVAS_MOUSE_IDLE)
        CancelMouseOperation(m_lastMousePoint);
}

// ---------------------------------------------------------------------------------------------------
// The rubber band

void qmPlotweaveEditorWindow::SelectCardsInBand()
{
    qmPlotweaveDocument* document = GetDocument();
    wxRect band = qmNormalisedRect(m_dragRect);
    m_dragRect = band;
    DeselectAllExcept(nullptr);
    const bool master = qmPlotweaveDocument::ShowMasterTrack();
    for (qmPlotweaveTrack* track : m_level->GetTracks())
    {
        if (!track->IsShownInWindow())
            continue;
        for (qmPlotweaveCard* card : track->GetCards())
        {
            if (!card->IsShown(m_level))
                continue;
            bool inside = band.Contains(card->GetRect(document, m_level, false));
            if (!inside && master)
                inside = band.Contains(card->GetRect(document, m_level, true));
            if (inside)
            {
                document->SetCardSelected(m_level, card, true);
                RefreshCard(card);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Dragging cards

void qmPlotweaveEditorWindow::ConstrainDragPoint(wxPoint& point) const
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level || !m_pressedCard || (document->GetVisualProperties().GetLayoutMode() & qmLAYOUT_WRAP))
        return;
    const int height = document->GetVisualProperties().GetCardHeight();
    const int fromTop = m_pressPoint.y - m_pressedCard->GetRect(document, m_level, m_pressedInMasterRow).y;
    int top = 0;
    int bottom = 0;
    if (m_pressedInMasterRow)
    {
        // The block cannot leave the master row.
        top = document->CalcTrackY(m_level, 0, true) - height / 2;
        bottom = top + height;
    }
    else
    {
        const int first = CanvasMouseFirstShownTrack(m_level);
        if (first < 0)
            return;
        top = document->CalcTrackY(m_level, first, false) - height / 2;
        bottom = document->CalcTrackY(m_level, m_level->GetLastShownTrackRow(), false) + height / 2 + 10;
    }
    if (point.y - fromTop < top)
        point.y = top + fromTop;
    if (point.y - fromTop + height > bottom)
        point.y = bottom - height + fromTop;
}

void qmPlotweaveEditorWindow::DropCards(const wxPoint& point, const wxMouseEvent& event)
{
    qmPlotweaveDocument* document = GetDocument();
    // 1.
    m_mouseMode = qmCANVAS_MOUSE_IDLE;
    SetDragImagePosition(false);
    delete m_dragImage;
    m_dragImage = nullptr;
    for (qmPlotweaveCard* card : m_draggedCards)
        card->SetDrawn(true);
    ReleaseMouseIfCaptured();
    qmPlotweaveCard* pressed = m_pressedCard;
    if (!document || !m_level || !m_sheet)
    {
        m_pressedCard = nullptr;
        m_draggedCards.clear();
        m_pressedInMasterRow = false;
        return;
    }
    // 2.
    if (DropOnPinboard(point))
    {
        m_pressedCard = nullptr;
        m_draggedCards.clear();
        m_pressedInMasterRow = false;
        SetCurrentCard(nullptr, false, true, false);
        return;
    }
    bool handedToModel = false;
    if (pressed)
    {
        // 3. Where the pressed card's top-left corner lands.
        const wxPoint target =
            pressed->GetPosition(document, m_level, m_pressedInMasterRow) + (point - m_pressPoint);
        int track = 0;
        int column = 0;
        const int code = document->HitTest(m_level, target, track, column, false, 20);
        // 4. and 5.
        if (!event.ShiftDown())
            handedToModel = MoveDraggedCards(pressed, code, track, column);
        else if (!(code & qmGRID_HIT_NOTHING))
            MoveDraggedColumns(column);
    }
    // 6. The cards show in their cells again; a move's command repaints by itself.
    if (!handedToModel)
        Refresh(false);
    // 7.
    m_pressedCard = nullptr;
    m_draggedCards.clear();
    m_pressedInMasterRow = false;
    if (pressed && m_level->ContainsCard(pressed))
    {
        Update();
        if (m_level->GetFocusCard() != pressed)
        {
            SetCurrentCard(pressed, false, true, false);
            EnsureCardVisible(pressed, false);
        }
        SetFocus();
        EditCard(pressed, CanvasMouseEditInPlace());
    }
}

bool qmPlotweaveEditorWindow::MoveDraggedCards(qmPlotweaveCard* pressed, int code, int track, int column)
{
    qmPlotweaveDocument* document = GetDocument();
    const bool master = m_pressedInMasterRow;
    const int lastShown = m_level->GetLastShownTrackRow();
    // Dropped on its own cell, below the last shown track or off the grid: nothing moves.
    if ((track == pressed->GetRow() || master) && column == pressed->GetColumn())
        return false;
    if (!master && track > lastShown)
        return false;
    if (code & qmGRID_HIT_NOTHING)
        return false;
    const int columnOffset = column - pressed->GetColumn();
    const int trackOffset = master ? 0 : track - pressed->GetRow();
    qmPlotweaveCardList cards;
    for (qmPlotweaveCard* card : m_draggedCards)
    {
        cards.Append(card);
        const int target = card->GetRow() + trackOffset;
        if (target < 0 || (!master && target > lastShown))
        {
            const qmPlotweaveServices& services = qmGetPlotweaveServices();
            services.ShowMessageBox(_("Sorry, this would move a card to an invalid position."),
                                    services.GetMessageTitle(), wxOK | wxICON_INFORMATION,
                                    wxGetTopLevelParent(this));
            return false;
        }
    }
    int insertAt = 0;
    int insertCount = 0;
    if (!document->CanMoveCardsBy(m_level, cards, columnOffset, trackOffset))
    {
        // The target cells are taken: room is made for the whole block first.
        int lowest = 0;
        int highest = 0;
        int lowestRow = 0;
        int highestRow = 0;
        document->GetCardListBounds(cards, lowest, highest, lowestRow, highestRow);
        insertAt = lowest;
        insertCount = highest - lowest + 1;
    }
    return document->MoveCards(m_level, pressed, cards, track, column, insertAt, master, insertCount);
}

void qmPlotweaveEditorWindow::MoveDraggedColumns(int column)
{
    qmPlotweaveDocument* document = GetDocument();
    const qmPlotweaveColumns& columns = m_level->GetColumns();
    qmPlotweaveLevel* parent = CanvasMouseParentLevel(m_sheet, m_level);
    // With a level above, a column leaves its section only while the section keeps a column.
    int targetParent = -1;
    std::map<int, int> children;
    if (parent)
    {
        const int inSection = column >= columns.GetCount() ? columns.GetCount() - 1 : column;
        targetParent = parent->GetColumns().FindColumnForChild(inSection, false);
        const qmPlotweaveColumns& parentColumns = parent->GetColumns();
        for (int index = 0; index < parentColumns.GetCount(); ++index)
        {
            const qmColumnRange range = parentColumns.GetColumnRange(index);
            children[index] = range.GetHigh() >= range.GetLow() && range.GetLow() >= 0
                                  ? range.GetHigh() - range.GetLow() + 1
                                  : 0;
        }
    }
    std::vector<int> sources;
    for (const qmPlotweaveCard* card : m_draggedCards)
    {
        const int source = card->GetColumn();
        if (source == column || !CanvasMouseColumn(columns, source) ||
            std::find(sources.begin(), sources.end(), source) != sources.end())
            continue;
        if (parent)
        {
            const int sourceParent = parent->GetColumns().FindColumnForChild(source, false);
            if (sourceParent != targetParent)
            {
                if (children[sourceParent] <= 1)
                    continue;
                --children[sourceParent];
            }
        }
        sources.push_back(source);
    }
    if (sources.empty())
        return;
    qmPlotweaveSegment root;
    root.Build(m_sheet);
    if (!root.MoveColumnsTo(m_sheet->GetLevelCount(), m_level->GetLevelNumber(), sources, column))
        return;
    auto* command = new qmPlotweaveCommand(_("Move Columns"), document, m_sheet, m_level);
    root.AddMoveStates(m_sheet, command);
    // A move that changes nothing leaves no step to undo and no modified mark.
    if (command->GetStates().empty())
    {
        delete command;
        return;
    }
    document->SubmitCommand(command);
}

bool qmPlotweaveEditorWindow::DropOnPinboard(const wxPoint& WXUNUSED(point))
{
    // The program has no pinboard tool window yet, so no pinboard can take the cards.
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Section dividers

void qmPlotweaveEditorWindow::MoveDivider(int divider, int target)
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level || !m_sheet)
        return;
    const int count = m_level->GetColumns().GetCount();
    if (divider == target || divider < 1 || divider >= count || target <= 0 || target >= count)
        return;
    qmPlotweaveLevel* parent = CanvasMouseParentLevel(m_sheet, m_level);
    if (!parent)
        return;
    // The divider is the left edge of the right section's first column; the left section holds the
    // column before it.
    const qmPlotweaveColumns& parentColumns = parent->GetColumns();
    const int right = parentColumns.FindColumnForChild(divider, true);
    const int left = parentColumns.FindColumnForChild(divider - 1, false);
    if (right < 0 || left < 0 || right == left || !CanvasMouseColumn(parentColumns, right) ||
        !CanvasMouseColumn(parentColumns, left))
        return;
    const int lowLeft = parentColumns.GetColumnRange(left).GetLow();
    const int highRight = parentColumns.GetColumnRange(right).GetHigh();
    // The left section keeps at least one column, the right one at least two.
    if (!(lowLeft < target && target < highRight))
        return;
    auto* command = new qmPlotweaveCommand(_("Move Divider"), document, m_sheet, parent);
    auto* state = new qmPlotweaveCommandState(qmRECORD_COLUMN_RANGES);
    command->AddState(state);
    qmPlotweaveRangeSnapshot& snapshot = state->GetRangeSnapshot();
    snapshot.Capture(parentColumns);
    snapshot.SetLevelNumber(parent->GetLevelNumber());
    qmColumnRangeArray& ranges = snapshot.GetRanges();
    if (left >= int(ranges.size()) || right >= int(ranges.size()))
    {
        delete command;
        return;
    }
    ranges[left].Set(lowLeft, target - 1);
    ranges[right].Set(target, highRight);
    document->SubmitCommand(command);
}

// ---------------------------------------------------------------------------------------------------
// Scrolling while dragging

bool qmPlotweaveEditorWindow::GetAutoScrollZone(const wxPoint& point, int& direction) const
{
    const wxSize client = GetClientSize();
    if (client.GetWidth() < point.x && point.x < client.GetWidth() + CanvasMouseScrollZone)
        direction = 2;
    else if (-CanvasMouseScrollZone < point.x && point.x <= -1)
        direction = 1;
    else if (-CanvasMouseScrollZone < point.y && point.y <= -1)
        direction = 3;
    else if (client.GetHeight() < point.y && point.y < client.GetHeight() + CanvasMouseScrollZone)
        direction = 4;
    else
        direction = 0;
    return direction != 0;
}

void qmPlotweaveEditorWindow::UpdateAutoScroll(const wxPoint& point)
{
    int direction = 0;
    if (!GetAutoScrollZone(point, direction))
    {
        CanvasMouseSetWakeUpMode(CanvasMouseWakeSlow);
        m_autoScrollDirection = 0;
        return;
    }
    CanvasMouseSetWakeUpMode(CanvasMouseWakeFast);
    if (direction != m_autoScrollDirection)
        m_lastAutoScrollTime = qmCardCanvasNow();
    m_autoScrollDirection = direction;
    // The idle handler's timer takes the steps from here on.
    wxWakeUpIdle();
}
