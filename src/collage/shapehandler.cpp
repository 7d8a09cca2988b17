/*
 * Turns mouse gestures on a collage shape into selection changes, drag outlines and commands on
 * the document. While a drag runs only feedback is drawn; at its end a full copy of the shape
 * receives the new place, size or attachment, and the copy and the original go together into a
 * command state that is submitted to the document. A left drag relies on its begin step, which
 * stores the pointer offset and the starting centre in shared state that the later steps read, so
 * only one can run at a time. Free functions near the end finish label drags, attach the handler
 * to a shape and look up its label.
 */
#include "collage/shapehandler.h"

#include "collage/collagecommands.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collagemodule.h"
#include "collage/collageshapes.h"
#include "collage/collageview.h"
#include "collage/propertiesdialog.h"
#include "foundation/kindcast.h"
#include "shapes/controlpoint.h"
#include "shapes/lineshape.h"
#include "shapes/polygonshape.h"
#include "shapes/shapecanvas.h"
#include "shapes/shapedragstate.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmShapeEvtHandler, wxShapeEvtHandler);

namespace
{
// One left drag of a shape at a time: where its centre was when the drag began.
double g_collageDragStartX = 0.0;
double g_collageDragStartY = 0.0;

enum
{
    kCollageDragBegin,
    kCollageDragMove,
    kCollageDragEnd
};

// The copy is taken off the canvas because it only describes a new state. Whoever makes one must
// pass it to a command or delete it, as EndLinePointDrag does when nothing moved.
wxShape* CollageHandlerFullCopy(wxShape* shape)
{
    wxShape* copy = shape->CreateNewCopy(true, true);
    if (copy)
        copy->SetCanvas(nullptr);
    return copy;
}

// Looks at the position alone and accepts an arrowhead of any name, unlike
// qmCollageShapeData::FindNormalArrowHead.
bool CollageLineHasArrowAt(wxLineShape* line, int position)
{
    for (wxNode* node = line->GetArrows().GetFirst(); node; node = node->GetNext())
        if (static_cast<wxArrowHead*>(node->GetData())->GetPosition() == position)
            return true;
    return false;
}

void CollageHandlerReleaseMouse(wxShapeCanvas* canvas)
{
    // The toolkit does not allow a window to release a capture it does not hold, hence the test.
    // It also makes a second call harmless.
    if (canvas && canvas->HasCapture())
        canvas->ReleaseMouse();
}
} // namespace

qmCollageDocument* qmCanvasCollageDocument(wxShapeCanvas* canvas)
{
    // Gives null for a missing canvas and for a canvas whose diagram is not a collage's, so
    // callers need just one test.
    auto* diagram = canvas ? qmDynamicCast<qmDiagram>(canvas->GetDiagram()) : nullptr;
    return diagram ? diagram->GetDocument() : nullptr;
}

void qmCollageResetCanvasDrag(wxShapeCanvas* canvas)
{
    // The shared drag state is cleared even without a canvas. OnRightClick and EditProperties call
    // this before a menu or a modal dialog takes over the mouse, so that no half-finished drag is
    // left behind.
    qmCurrentShapeDrag().Reset();
    if (!canvas)
        return;
    // The canvas abandons its drag on a lost mouse; the same event ends it here.
    wxMouseCaptureLostEvent lost(canvas->GetId());
    lost.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(lost);
    // Comes last, for the case that the canvas still holds the capture after handling the event.
    CollageHandlerReleaseMouse(canvas);
}

wxPoint qmCollageCanvasToWindow(wxShapeCanvas* canvas, double x, double y)
{
    int scrollX = 0;
    int scrollY = 0;
    canvas->GetScrollPixelOffset(&scrollX, &scrollY);
    double scaleX = 1.0;
    double scaleY = 1.0;
    scaleX = canvas->GetScaleX();
    scaleY = canvas->GetScaleY();
    // The scroll offset is already in pixels, so it is subtracted after scaling: at scale 2 with
    // 50 pixels scrolled, x 100 lands at 2 * 100 - 50 = 150.
    return wxPoint(static_cast<int>(scaleX * x) - scrollX, static_cast<int>(scaleY * y) - scrollY);
}

qmShapeEvtHandler::qmShapeEvtHandler(wxShapeEvtHandler* previous, wxShape* shape, const wxString& label)
    : wxShapeEvtHandler(previous, shape), m_label(label)
{
}

void qmShapeEvtHandler::CopyData(wxShapeEvtHandler& copy)
{
    // The base class copies its own part first; the label follows only if the other handler is
    // also of this kind and has a place for it.
    wxShapeEvtHandler::CopyData(copy);
    if (auto* handler = qmDynamicCast<qmShapeEvtHandler>(&copy))
        handler->m_label = m_label;
}

wxShapeCanvas* qmShapeEvtHandler::Canvas() const
{
    return GetShape() ? GetShape()->GetCanvas() : nullptr;
}

qmCollageDocument* qmShapeEvtHandler::Document() const
{
    // Null as soon as the shape has no canvas, which the drag endings take as a reason to make no
    // command.
    return qmCanvasCollageDocument(Canvas());
}

qmCollageView* qmShapeEvtHandler::View() const
{
    return qmFindCollageView(Document());
}

// ---- Clicks ----

void qmShapeEvtHandler::OnLeftClick(double, double, int keys, int)
{
    // The text tool comes first and opens the properties whatever keys are held. Otherwise a plain
    // click selects this shape alone, Shift or Ctrl toggles it within the selection, and other key
    // flags leave the selection alone.
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = Canvas();
    qmCollageView* view = View();
    if (!shape || !canvas)
        return;
    canvas->SetFocus();
    // Clicking a line makes the arrow tool show whether that line has an arrowhead in the middle.
    if (auto* line = qmDynamicCast<wxLineShape>(shape))
        if (view)
            view->SetArrowToolState(CollageLineHasArrowAt(line, ARROW_POSITION_MIDDLE));
    if (view && view->GetCurrentTool() == qmID_COLLAGE_TEXT_TOOL)
    {
        if (wxFont* font = shape->GetFont(0))
            view->ShowPointSize(font->GetPointSize());
        EditProperties();
        return;
    }
    if (keys == 0)
    {
        // The old selection must be cleared before this shape is selected, or the clearing would
        // take this shape with it.
        if (view)
            view->SelectAll(false);
        shape->Select(true);
        canvas->Refresh(true);
        if (view)
            view->SelectShape(shape, true);
    }
    else if (keys & (KEY_SHIFT | KEY_CTRL))
    {
        const bool select = !shape->IsSelected();
        shape->Select(select);
        if (view)
            view->SelectShape(shape, select);
        canvas->Refresh(true);
    }
}

void qmShapeEvtHandler::OnLeftDoubleClick(double, double, int, int)
{
    EditProperties();
}

void qmShapeEvtHandler::OnRightClick(double x, double y, int, int)
{
    wxShapeCanvas* canvas = Canvas();
    qmCollageModule* module = qmCollageModule::Get();
    if (!canvas || !module || !module->GetShapeMenu())
        return;
    const wxPoint point = qmCollageCanvasToWindow(canvas, x, y);
    qmCollageResetCanvasDrag(canvas);
    wxMenu* menu = module->GetShapeMenu();
    // The menu belongs to the module and not to one shape, so the clicked shape is stored in it
    // anew each time before it opens.
    menu->SetClientData(GetShape());
    canvas->PopupMenu(menu, point);
}

// ---- Moving ----

bool qmShapeEvtHandler::PassLeftDragToParent(int step, bool draw, double x, double y, int keys)
{
    // True means the caller must stop: this shape does not take left drags itself, and the step
    // has gone to its parent or, without a parent, is dropped. False means the shape handles the
    // drag on its own.
    wxShape* shape = GetShape();
    if (shape->GetSensitivityFilter() & OP_DRAG_LEFT)
        return false;
    wxShape* parent = shape->GetParent();
    if (!parent)
        return true;
    int attachment = 0;
    double distance = 0.0;
    // Called for the attachment only; whether the point hits the parent is not asked, and the
    // attachment stays 0 if the test does not set it.
    parent->HitTest(x, y, &attachment, &distance);
    wxShapeEvtHandler* handler = parent->GetEventHandler();
    switch (step)
    {
    case kCollageDragBegin: handler->OnBeginDragLeft(x, y, keys, attachment); break;
    case kCollageDragMove: handler->OnDragLeft(draw, x, y, keys, attachment); break;
    case kCollageDragEnd: handler->OnEndDragLeft(x, y, keys, attachment); break;
    }
    return true;
}

void qmShapeEvtHandler::ShowMoveFeedback(double x, double y)
{
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = Canvas();
    // Adding the offset turns the pointer position into the shape's centre. A shape centred at
    // 100,100 and grabbed at 110,105 has offset -10,-5, so a pointer at 160,125 gives 150,120
    // before snapping, and without a snap dx is 50 and dy is 20.
    double xx = x + qmCurrentShapeDrag().offsetX;
    double yy = y + qmCurrentShapeDrag().offsetY;
    canvas->Snap(&xx, &yy);
    const double dx = xx - g_collageDragStartX;
    const double dy = yy - g_collageDragStartY;
    double w = 0.0;
    double h = 0.0;
    shape->GetBoundingBoxSizeWithShadow(&w, &h);
    canvas->AddOutlineFeedback(shape, xx, yy, w, h);
    wxDiagram* diagram = canvas->GetDiagram();
    for (wxNode* node = diagram ? diagram->GetShapeList()->GetFirst() : nullptr; node; node = node->GetNext())
    {
        auto* other = static_cast<wxShape*>(node->GetData());
        // The other selected shapes get the same dx and dy and are not snapped one by one, so the
        // group keeps its spacing. Lines get no outline of their own.
        if (other == shape || !other->IsSelected() || qmDynamicCast<wxLineShape>(other) ||
            !qmIsCollageDrawingShape(other))
            continue;
        other->GetBoundingBoxSize(&w, &h);
        canvas->AddOutlineFeedback(other, other->GetX() + dx, other->GetY() + dy, w, h);
    }
}

void qmShapeEvtHandler::OnBeginDragLeft(double x, double y, int keys, int)
{
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = Canvas();
    // The middle test does work as well as answer: it forwards the step to the parent. It
    // therefore stands before the canvas test, and a child shape without a canvas still passes the
    // step on.
    if (!shape || PassLeftDragToParent(kCollageDragBegin, false, x, y, keys) || !canvas)
        return;
    // Centre minus pointer, kept for the whole drag, so the shape does not jump to put its centre
    // under the pointer.
    qmCurrentShapeDrag().offsetX = shape->GetX() - x;
    qmCurrentShapeDrag().offsetY = shape->GetY() - y;
    g_collageDragStartX = shape->GetX();
    g_collageDragStartY = shape->GetY();
    canvas->ClearDragFeedback();
    ShowMoveFeedback(x, y);
    // The capture keeps moves and the button release coming when the pointer leaves the window.
    // Captures are stacked, so a second one would need a second release.
    if (!canvas->HasCapture())
        canvas->CaptureMouse();
}

void qmShapeEvtHandler::OnDragLeft(bool draw, double x, double y, int keys, int)
{
    wxShapeCanvas* canvas = Canvas();
    if (!GetShape() || PassLeftDragToParent(kCollageDragMove, draw, x, y, keys) || !canvas)
        return;
    if (draw)
        ShowMoveFeedback(x, y);
    else
        canvas->ClearDragFeedback();
}

void qmShapeEvtHandler::OnEndDragLeft(double x, double y, int keys, int)
{
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = Canvas();
    // Released before any of the early returns below, so that none of them can leave the mouse
    // captured.
    CollageHandlerReleaseMouse(canvas);
    if (!shape || PassLeftDragToParent(kCollageDragEnd, false, x, y, keys) || !canvas)
        return;
    canvas->ClearDragFeedback();
    qmCollageDocument* document = Document();
    if (!document)
        return;
    // Same offset and same snapping as in ShowMoveFeedback, so the shape lands where its outline
    // was last shown for this point.
    double dropX = x + qmCurrentShapeDrag().offsetX;
    double dropY = y + qmCurrentShapeDrag().offsetY;
    canvas->Snap(&dropX, &dropY);
    const double dx = dropX - g_collageDragStartX;
    const double dy = dropY - g_collageDragStartY;

    // One command collects the dragged shape, the bent lines and the other selected shapes, so the
    // whole move is a single step for the document.
    auto* command = new qmCollageCommand(_("Move"), document);
    // The copy gets the new centre while the original stays where it is; the command needs both.
    wxShape* moved = CollageHandlerFullCopy(shape);
    moved->SetX(dropX);
    moved->SetY(dropY);
    command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_MOVE, moved, shape));
    wxList& shapes = *document->GetDiagram()->GetShapeList();
    for (wxNode* node = shapes.GetFirst(); node; node = node->GetNext())
    {
        auto* line = qmDynamicCast<wxLineShape>(static_cast<wxShape*>(node->GetData()));
        // Two control points are just the ends of a line, so there is no bend to carry along. A
        // line with only one end in the selection is passed over too, since its points cannot move
        // with both shapes.
        if (!line || !line->GetFrom() || !line->GetTo() || !line->GetFrom()->IsSelected() ||
            !line->GetTo()->IsSelected() || !line->GetLineControlPoints() ||
            line->GetLineControlPoints()->GetCount() <= 2)
            continue;
        // A bent line between two moving shapes keeps its shape: every point moves with them.
        auto* copy = static_cast<wxLineShape*>(CollageHandlerFullCopy(line));
        for (wxRealPointList::Node* point = copy->GetLineControlPoints()->GetFirst(); point; point = point->GetNext())
        {
            // Points hold absolute positions, so each is shifted: with dx 50 and dy 20 a point at
            // 40,60 goes to 90,80. Only the copy's points are changed.
            point->GetData()->x += dx;
            point->GetData()->y += dy;
        }
        command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_MOVE_LINE_POINT, copy, line));
        line->Erase();
    }
    for (wxNode* node = shapes.GetFirst(); node; node = node->GetNext())
    {
        auto* other = static_cast<wxShape*>(node->GetData());
        // Must stay the same test as in ShowMoveFeedback, so that the shapes outlined during the
        // drag are the ones that move.
        if (other == shape || !other->IsSelected() || qmDynamicCast<wxLineShape>(other) ||
            !qmIsCollageDrawingShape(other))
            continue;
        wxShape* copy = CollageHandlerFullCopy(other);
        copy->SetX(other->GetX() + dx);
        copy->SetY(other->GetY() + dy);
        command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_MOVE, copy, other));
    }
    qmSubmitCollageCommand(document, command);
}

// ---- Drawing a line ----

void qmShapeEvtHandler::ShowLineFeedback(double x, double y)
{
    // Callers have already checked the shape and the canvas. The centre is only a starting value,
    // which the attachment's point on the edge replaces.
    wxShape* shape = GetShape();
    double startX = shape->GetX();
    double startY = shape->GetY();
    shape->GetAttachmentPositionEdge(m_dragAttachment, &startX, &startY, 0, 1);
    Canvas()->AddLineFeedback(startX, startY, x, y);
}

void qmShapeEvtHandler::OnBeginDragRight(double x, double y, int, int attachment)
{
    wxShapeCanvas* canvas = Canvas();
    if (!GetShape() || !canvas)
        return;
    // Remembered because the later steps of the drag ignore the attachment they are given; both
    // the feedback and the finished line start from this one.
    m_dragAttachment = attachment;
    canvas->ClearDragFeedback();
    ShowLineFeedback(x, y);
    if (!canvas->HasCapture())
        canvas->CaptureMouse();
}

void qmShapeEvtHandler::OnDragRight(bool draw, double x, double y, int, int)
{
    wxShapeCanvas* canvas = Canvas();
    if (!GetShape() || !canvas)
        return;
    if (draw)
        ShowLineFeedback(x, y);
    else
        canvas->ClearDragFeedback();
}

void qmShapeEvtHandler::OnEndDragRight(double x, double y, int, int)
{
    wxShapeCanvas* canvas = Canvas();
    CollageHandlerReleaseMouse(canvas);
    if (!GetShape() || !canvas)
        return;
    canvas->ClearDragFeedback();
    int targetAttachment = 0;
    wxShape* target = canvas->FindFirstSensitiveShape(x, y, &targetAttachment, OP_DRAG_RIGHT);
    // Letting go over empty canvas, a line or a line's handle draws nothing: a new line must end
    // on a shape that accepts right drags.
    if (!target || qmDynamicCast<wxLineShape>(target) || qmDynamicCast<wxLineControlPoint>(target))
        return;
    qmCollageDocument* document = Document();
    if (!document)
        return;
    // The line is only built here. The state carries it as the new shape with null for the
    // original, as there is nothing for it to replace.
    qmLineShape* line = qmMakeCollageLine(document, GetShape(), target, m_dragAttachment, targetAttachment);
    qmSubmitCollageCommand(document, new qmCollageCommand(_("Line"), document,
                                                          new qmCollageCommandState(qmCOLLAGE_STATE_ADD_LINE, line,
                                                                                    nullptr)));
}

// ---- Sizing and attachments ----

void qmShapeEvtHandler::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment)
{
    wxShape* shape = GetShape();
    if (!shape)
        return;
    // Lines leave before anything is released or cleared, because their handles move points and do
    // not set a width and height.
    if (auto* line = qmDynamicCast<wxLineShape>(shape))
    {
        EndLinePointDrag(line, pt, x, y, keys, attachment);
        return;
    }
    wxShapeCanvas* canvas = Canvas();
    CollageHandlerReleaseMouse(canvas);
    if (canvas)
        canvas->ClearDragFeedback();
    qmCollageDocument* document = Document();
    if (!document)
        return;
    wxShape* copy = CollageHandlerFullCopy(shape);
    auto* polygonCopy = qmDynamicCast<wxPolygonShape>(copy);
    auto* polygonHandle = qmDynamicCast<wxPolygonControlPoint>(pt);
    if (polygonCopy && polygonHandle)
    {
        // A polygon's handle works out the size from the drop point itself, so the size in the
        // shared drag state is not used for it.
        polygonHandle->CalculateNewSize(x, y);
        const wxRealPoint size = polygonHandle->GetNewSize();
        polygonCopy->SetSize(size.x, size.y, true);
        polygonCopy->CalculateBoundingBox();
        polygonCopy->CalculatePolygonCentre();
        polygonCopy->ResetControlPoints();
    }
    else
    {
        // For other shapes the pointer position is not used here: size and centre are those the
        // drag has left in the shared state, so that state must not be reset before this point.
        const qmShapeDragState& state = qmCurrentShapeDrag();
        copy->SetSize(state.newWidth, state.newHeight, true);
        // A shape that resizes about its centre keeps that centre, so only other shapes take the
        // new one.
        if (!shape->GetCentreResize())
        {
            copy->SetX(state.newCentreX);
            copy->SetY(state.newCentreY);
        }
    }
    qmSubmitCollageCommand(document, new qmCollageCommand(_("Size"), document,
                                                          new qmCollageCommandState(qmCOLLAGE_STATE_SIZE, copy,
                                                                                    shape)));
}

void qmShapeEvtHandler::EndLinePointDrag(wxLineShape* line, wxControlPoint* pt, double x, double y, int keys,
                                         int attachment)
{
    auto* handle = qmDynamicCast<wxLineControlPoint>(pt);
    qmCollageDocument* document = Document();
    wxRealPoint* point = handle ? handle->m_point : nullptr;
    wxRealPointList* points = line->GetLineControlPoints();
    // The index, not the pointer, identifies the point further down: the copied line has points of
    // its own, and the one at the same index is the dragged one's counterpart.
    const int index = point && points ? points->IndexOf(point) : wxNOT_FOUND;
    if (!handle || handle->m_type != CONTROL_POINT_LINE || index == wxNOT_FOUND || !document)
    {
        // An end handle re-attaches its end through OnChangeAttachment, which makes its own command.
        line->OnSizingEndDragLeft(pt, x, y, keys, attachment);
        return;
    }
    // The line's own ending puts the point at the snapped drop and lays the line out through it; that line
    // is what the command keeps. The line then goes back to how it stood before the drag, and the command
    // moves it, so that the collage is marked, the move can be undone and it is saved.
    const wxRealPoint start(handle->m_startX, handle->m_startY);
    line->OnSizingEndDragLeft(pt, x, y, keys, attachment);
    // Must be taken between the line's own ending and the reset below, the only time the line is
    // laid out through the dropped point.
    auto* moved = static_cast<wxLineShape*>(CollageHandlerFullCopy(line));
    // The handle and the control point hold separate coordinates, so both are put back before the
    // line is laid out again.
    handle->SetX(start.x);
    handle->SetY(start.y);
    point->x = start.x;
    point->y = start.y;
    line->GetEventHandler()->OnMoveLink(false);
    const wxRealPoint* dropped = moved->GetLineControlPoints()->Item(static_cast<size_t>(index))->GetData();
    // The point came back to where it started, for instance through snapping. No command is made,
    // so the copy has no owner and is deleted here.
    if (dropped->x == start.x && dropped->y == start.y)
    {
        delete moved;
        return;
    }
    qmSubmitCollageCommand(document, new qmCollageCommand(_("Move line point"), document,
                                                          new qmCollageCommandState(
                                                              qmCOLLAGE_STATE_MOVE_LINE_POINT, moved, line)));
}

void qmShapeEvtHandler::OnEndSize(double, double)
{
    qmCollageFormatLabel(GetShape());
}

void qmShapeEvtHandler::OnChangeAttachment(int attachment, wxLineShape* line, wxList& ordering)
{
    wxShape* shape = GetShape();
    qmCollageDocument* document = Document();
    if (!shape || !line || !document)
        return;
    auto* command = new qmCollageCommand(_("Change attachment"), document);
    auto* lineCopy = static_cast<wxLineShape*>(CollageHandlerFullCopy(line));
    // This shape is one of the line's ends, and the test finds out which. For a line that joins a
    // shape to itself the far end is the one changed.
    if (line->GetTo() == shape)
        lineCopy->SetAttachmentTo(attachment);
    else
        lineCopy->SetAttachmentFrom(attachment);
    command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_CHANGE_ATTACHMENT, lineCopy, line));
    // The shape has a state of its own because the order of the lines at its attachments changes
    // along with the line's end; both go in one command so that they stay in step.
    wxShape* shapeCopy = CollageHandlerFullCopy(shape);
    shapeCopy->ApplyAttachmentOrdering(ordering);
    command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_CHANGE_LINE_ORDER, shapeCopy, shape));
    qmSubmitCollageCommand(document, command);
}

// ---- Properties ----

bool qmShapeEvtHandler::EditProperties()
{
    wxShape* shape = GetShape();
    qmCollageDocument* document = Document();
    if (!shape || !document)
        return false;
    qmCollageResetCanvasDrag(Canvas());
    qmCollageView* view = View();
    qmCollageShapePropertiesDialog dialog;
    dialog.GetShapeData().ReadFromShape(shape);
    dialog.Create(view ? static_cast<wxWindow*>(view->GetFrame()) : nullptr, wxID_ANY, _("Shape Properties"));
    // The content page stays for both kinds of shape; only the appearance or the line page goes.
    dialog.DeletePage(qmDynamicCast<wxLineShape>(shape) ? qmCollageShapePropertiesDialog::kAppearancePage
                                                        : qmCollageShapePropertiesDialog::kLinePage);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The values are applied to a copy, so the shape on the canvas stays untouched by the dialog
    // and changes only through the command.
    wxShape* copy = CollageHandlerFullCopy(shape);
    dialog.GetShapeData().ApplyToShape(copy);
    return qmSubmitCollageCommand(document, new qmCollageCommand(_("Edit properties"), document,
                                                                 new qmCollageCommandState(
                                                                     qmCOLLAGE_STATE_EDIT_PROPERTIES, copy, shape)));
}

// ---- Line labels ----

bool qmCollageEndLabelDrag(wxLabelShape* label, double x, double y)
{
    wxLineShape* line = label ? label->GetLine() : nullptr;
    wxShapeCanvas* canvas = label ? label->GetCanvas() : nullptr;
    qmCollageDocument* document = qmCanvasCollageDocument(canvas);
    const int index = line && label->GetRegion() ? line->GetRegions().IndexOf(label->GetRegion()) : wxNOT_FOUND;
    // False tells the caller that this was not a draggable region label of a collage line. Nothing
    // has been changed by then and the mouse has not been released, so the caller can still end
    // the drag in another way.
    if (!document || index == wxNOT_FOUND || !(label->GetSensitivityFilter() & OP_DRAG_LEFT))
        return false;
    CollageHandlerReleaseMouse(canvas);
    canvas->ClearDragFeedback();
    double dropX = x + qmCurrentShapeDrag().offsetX;
    double dropY = y + qmCurrentShapeDrag().offsetY;
    canvas->Snap(&dropX, &dropY);
    // The label stands for its region of the line: its centre for the region's offset from the region's
    // anchor, its size for the region's size. A copy of the line gets them, laid out as a moved label is.
    double anchorX = 0.0;
    double anchorY = 0.0;
    line->GetRegionAnchor(index, &anchorX, &anchorY);
    auto* moved = static_cast<wxLineShape*>(CollageHandlerFullCopy(line));
    auto* region = static_cast<wxShapeRegion*>(moved->GetRegions().Item(static_cast<size_t>(index))->GetData());
    region->SetSize(label->GetWidth(), label->GetHeight());
    // A region's position is relative to its anchor: with the anchor at 200,100 and the label
    // dropped at 230,90 it becomes 30,-10.
    region->SetPosition(dropX - anchorX, dropY - anchorY);
    if (!region->GetText().empty())
    {
        // Laying out text needs a device context to measure with. The copied line has no canvas,
        // so the label's canvas supplies one, prepared for its scrolling and scale.
        wxClientDC dc(canvas);
        canvas->PrepareDC(dc);
        moved->FormatText(dc, region->GetText(), index);
    }
    return qmSubmitCollageCommand(document, new qmCollageCommand(_("Move label"), document,
                                                                 new qmCollageCommandState(
                                                                     qmCOLLAGE_STATE_MOVE_LINE_POINT, moved, line)));
}

// ---- Attaching ----

qmShapeEvtHandler* qmAttachShapeHandler(wxShape* shape, const wxString& label)
{
    if (!shape)
        return nullptr;
    // A handler the shape had before is replaced; the shape itself stays the chain's last link.
    wxShapeEvtHandler* old = shape->GetEventHandler();
    // The shape is passed twice because it is an event handler itself: once as the next link of
    // the chain and once as the shape served.
    auto* handler = new qmShapeEvtHandler(shape, shape, label);
    shape->SetEventHandler(handler);
    // A shape can be its own handler, and deleting that would delete the shape. The new handler is
    // already set, so the shape does not point to a deleted one.
    if (old && old != shape)
        delete old;
    return handler;
}

wxString qmShapeLabel(wxShape* shape)
{
    // An empty result can mean an empty label, no shape or a handler of another kind; callers
    // cannot tell these apart.
    auto* handler = shape ? qmDynamicCast<qmShapeEvtHandler>(shape->GetEventHandler()) : nullptr;
    return handler ? handler->GetLabel() : wxString();
}
