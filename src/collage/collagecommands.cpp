/*
 * Carries out and takes back changes to a collage's shapes. A caller fills a command with states
 * and hands it to qmSubmitCollageCommand; the processor runs the states front to back, and back to
 * front for undo. A cut or add state passes one shape object between the diagram and itself, and
 * owns it while m_savedState holds it. The other kinds exchange the contents of the shape on the
 * canvas with the saved version, so one step serves as both do and undo. A removed line has its
 * ends put back after unlinking, so that it can be joined again.
 */
#include "collage/collagecommands.h"

#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/collageview.h"
#include "collage/shapehandler.h"
#include "foundation/kindcast.h"
#include "shapes/lineshape.h"
#include "shapes/shapecanvas.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

wxIMPLEMENT_CLASS(qmCollageCommandState, wxObject);

namespace
{
// Falls back to 0 for a missing end or a line not in the list, so the result can be used as a list
// position without a check.
int CollageIndexOfLine(wxShape* shape, wxLineShape* line)
{
    if (!shape)
        return 0;
    const int index = shape->GetLines().IndexOf(line);
    return index == wxNOT_FOUND ? 0 : index;
}

// A detached shape goes without telling a canvas it was never on.
void CollageDeleteDetached(wxShape* shape)
{
    // A done add and an undone cut leave the state with no saved shape, so null is an ordinary
    // case here.
    if (!shape)
        return;
    shape->SetCanvas(nullptr);
    delete shape;
}
} // namespace

// Needs a collage handler, since the label text comes from it; a null shape or one with another
// kind of handler is left as it is.
void qmCollageFormatLabel(wxShape* shape)
{
    auto* handler = shape ? qmDynamicCast<qmShapeEvtHandler>(shape->GetEventHandler()) : nullptr;
    if (!handler)
        return;
    if (wxShapeCanvas* canvas = shape->GetCanvas())
    {
        wxClientDC dc(canvas);
        canvas->PrepareDC(dc);
        shape->FormatText(dc, handler->GetLabel(), 0);
        return;
    }
    // Without a canvas the text is measured on a small picture, as it would be on the screen.
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    shape->FormatText(dc, handler->GetLabel(), 0);
}

// Only the line knows its ends at this point: neither shape's line list names it until DoAdd joins
// it through AddLine. The caller owns the line until it is given to a state.
qmLineShape* qmMakeCollageLine(qmCollageDocument* document, wxShape* from, wxShape* to, int attachmentFrom,
                               int attachmentTo)
{
    auto* line = new qmLineShape;
    line->CreateLinePoints(2);
    line->AssignNewIds();
    qmAttachShapeHandler(line);
    if (document)
    {
        qmCollageShapeData defaults = document->GetDefaultShapeData();
        defaults.ApplyToShape(line);
    }
    line->SetFrom(from);
    line->SetTo(to);
    line->SetAttachments(attachmentFrom, attachmentTo);
    return line;
}

// Takes over the command whatever happens: without a document it is deleted here, otherwise it
// belongs to the processor, which runs it at once. The caller must not touch the command after a
// false result.
bool qmSubmitCollageCommand(qmCollageDocument* document, qmCollageCommand* command)
{
    if (!document || !command)
    {
        delete command;
        return false;
    }
    return document->GetCommandProcessor().Submit(command, true);
}

// ---- States ----

qmCollageCommandState::qmCollageCommandState(int commandId, wxShape* savedState, wxShape* shapeOnCanvas)
    : m_savedState(savedState), m_shapeOnCanvas(shapeOnCanvas), m_commandId(commandId)
{
}

qmCollageCommandState::~qmCollageCommandState()
{
    CollageDeleteDetached(m_savedState);
}

// Depends on the numeric order of the ids: 20004 to 20009 and 20013 to 20019 are swaps, while the
// adds at 20002, 20003, 20021 and 20022 fall outside. A new id placed inside either range becomes
// a swap without further code.
bool qmCollageCommandState::IsSwap() const
{
    return (m_commandId >= qmCOLLAGE_STATE_EDIT_PROPERTIES && m_commandId <= qmCOLLAGE_STATE_ARROWS) ||
           (m_commandId >= qmCOLLAGE_STATE_CHANGE_LINE_ORDER && m_commandId <= qmCOLLAGE_STATE_MOVE_LINE_POINT);
}

void qmCollageCommandState::MarkAndRepaint()
{
    if (m_document)
    {
        if (!m_document->IsModified())
            m_document->Modify(true);
        m_document->RefreshCanvas();
    }
    if (m_shapeOnCanvas && m_shapeOnCanvas->GetCanvas())
        m_shapeOnCanvas->GetCanvas()->Refresh(true);
}

// Selection is kept twice, as a flag on the shape and in the view, and both must agree. A document
// without a view has just the flag to change.
void qmCollageCommandState::DeselectShape(wxShape* shape)
{
    if (shape->IsSelected())
        shape->Select(false);
    if (qmCollageView* view = qmFindCollageView(m_document))
        view->SelectShape(shape, false);
}

void qmCollageCommandState::SelectShape(wxShape* shape)
{
    if (!shape->IsSelected())
        shape->Select(true);
    if (qmCollageView* view = qmFindCollageView(m_document))
        view->SelectShape(shape, true);
}

// Goes through the canvas when the shape has one and straight to the document's diagram otherwise,
// which is how a document without a view is edited.
void qmCollageCommandState::RemoveFromDiagram(wxShape* shape)
{
    if (wxShapeCanvas* canvas = shape->GetCanvas())
        canvas->RemoveShape(shape);
    else if (m_document)
        m_document->GetDiagram()->RemoveShape(shape);
}

void qmCollageCommandState::AddToDiagram(wxShape* shape)
{
    if (m_document)
        m_document->GetDiagram()->AddShape(shape);
}

bool qmCollageCommandState::Do()
{
    switch (m_commandId)
    {
    case qmCOLLAGE_STATE_CUT: DoCut(); break;
    case qmCOLLAGE_STATE_ADD_SHAPE:
    case qmCOLLAGE_STATE_ADD_SHAPE_SELECT:
    case qmCOLLAGE_STATE_ADD_LINE:
    case qmCOLLAGE_STATE_ADD_LINE_SELECT: DoAdd(); break;
    default:
        if (IsSwap())
            Swap();
        break;
    }
    return true;
}

bool qmCollageCommandState::Undo()
{
    switch (m_commandId)
    {
    case qmCOLLAGE_STATE_CUT: UndoCut(); break;
    case qmCOLLAGE_STATE_ADD_SHAPE:
    case qmCOLLAGE_STATE_ADD_SHAPE_SELECT:
    case qmCOLLAGE_STATE_ADD_LINE:
    case qmCOLLAGE_STATE_ADD_LINE_SELECT: UndoAdd(); break;
    default:
        if (IsSwap())
            Swap();
        break;
    }
    return true;
}

void qmCollageCommandState::DoCut()
{
    wxShape* shape = m_shapeOnCanvas;
    if (!shape)
        return;
    auto* line = qmDynamicCast<wxLineShape>(shape);
    wxShape* from = line ? line->GetFrom() : nullptr;
    wxShape* to = line ? line->GetTo() : nullptr;
    const int attachmentFrom = line ? line->GetAttachmentFrom() : 0;
    const int attachmentTo = line ? line->GetAttachmentTo() : 0;
    if (line)
    {
        // Read while the line is still in both lists. A line that is second of three at its from
        // shape gives 1, and undo puts it back at 1 rather than at the end.
        m_linePositionFrom = CollageIndexOfLine(from, line);
        m_linePositionTo = CollageIndexOfLine(to, line);
    }
    DeselectShape(shape);
    shape->Unlink();
    RemoveFromDiagram(shape);
    // The state now owns the removed shape. m_shapeOnCanvas still points to it, but the destructor
    // deletes through m_savedState alone, so it goes once.
    m_savedState = shape;
    if (line)
    {
        // The removed line keeps its ends, so that undo can join it again where it was.
        line->SetFrom(from);
        line->SetTo(to);
        line->SetAttachments(attachmentFrom, attachmentTo);
        // The lines that remain at both ends are laid out again now that this one is gone.
        if (from)
            from->MoveLinks();
        if (to)
            to->MoveLinks();
    }
    MarkAndRepaint();
}

// Leaves marking and repainting to qmCollageCommand::Undo, which does it for states that are not
// swaps. The shape comes back unselected.
void qmCollageCommandState::UndoCut()
{
    wxShape* shape = m_savedState;
    if (!shape)
        return;
    AddToDiagram(shape);
    m_shapeOnCanvas = shape;
    m_savedState = nullptr;
    if (auto* line = qmDynamicCast<wxLineShape>(shape))
    {
        wxShape* from = line->GetFrom();
        wxShape* to = line->GetTo();
        // A line that lacks an end goes back into the diagram without being joined to anything.
        if (from && to)
        {
            from->AddLine(line, to, line->GetAttachmentFrom(), line->GetAttachmentTo(), m_linePositionFrom,
                          m_linePositionTo);
            from->MoveLinks();
            to->MoveLinks();
        }
    }
    shape->Show(true);
}

void qmCollageCommandState::DoAdd()
{
    wxShape* shape = m_savedState;
    if (!shape)
        return;
    // Ownership passes to the diagram. The shape is added before the steps below because showing
    // it, laying out its label and moving it work with the canvas it gets there.
    m_shapeOnCanvas = shape;
    m_savedState = nullptr;
    AddToDiagram(shape);
    const bool isLine = m_commandId == qmCOLLAGE_STATE_ADD_LINE || m_commandId == qmCOLLAGE_STATE_ADD_LINE_SELECT;
    auto* line = isLine ? qmDynamicCast<wxLineShape>(shape) : nullptr;
    if (line)
    {
        wxShape* from = line->GetFrom();
        wxShape* to = line->GetTo();
        // A pasted line comes already joined, in its copied order; it is joined only when it is not.
        if (from && to && from->GetLines().IndexOf(line) == wxNOT_FOUND)
            from->AddLine(line, to, line->GetAttachmentFrom(), line->GetAttachmentTo(), -1, -1);
        line->Show(true);
        // Moving an end to where it already stands makes its lines follow, which gives the new
        // line its proper end points.
        if (from)
            from->Move(from->GetX(), from->GetY());
        if (to)
            to->Move(to->GetX(), to->GetY());
    }
    else
    {
        shape->Show(true);
        // A new shape's label is laid out now that the shape has its canvas: without it the label
        // would only show after its properties had been confirmed once more.
        if (!qmShapeLabel(shape).empty())
            qmCollageFormatLabel(shape);
        shape->Move(shape->GetX(), shape->GetY());
    }
    if (m_commandId == qmCOLLAGE_STATE_ADD_SHAPE_SELECT || m_commandId == qmCOLLAGE_STATE_ADD_LINE_SELECT)
        SelectShape(shape);
    MarkAndRepaint();
}

void qmCollageCommandState::UndoAdd()
{
    wxShape* shape = m_shapeOnCanvas;
    if (!shape)
        return;
    auto* line = qmDynamicCast<wxLineShape>(shape);
    wxShape* from = line ? line->GetFrom() : nullptr;
    wxShape* to = line ? line->GetTo() : nullptr;
    const int attachmentFrom = line ? line->GetAttachmentFrom() : 0;
    const int attachmentTo = line ? line->GetAttachmentTo() : 0;
    DeselectShape(shape);
    RemoveFromDiagram(shape);
    shape->Unlink();
    if (line)
    {
        // Unlinking has taken the line out of its ends' lists. With the ends named on the line
        // again, a redo finds them in DoAdd, sees that the line is not in the list and joins it
        // once more.
        line->SetFrom(from);
        line->SetTo(to);
        line->SetAttachments(attachmentFrom, attachmentTo);
    }
    m_savedState = shape;
    m_shapeOnCanvas = nullptr;
}

// Its own inverse, so Do and Undo both call it. With a width of 100 on the canvas and 150 saved,
// the first call leaves 150 on the canvas and 100 saved, and the second turns that back.
void qmCollageCommandState::Swap()
{
    wxShape* shape = m_shapeOnCanvas;
    if (!shape || !m_savedState)
        return;
    // Compared before the contents are exchanged, because the shape then takes over the saved
    // version's mode.
    const bool modesDiffer = shape->GetAttachmentMode() != m_savedState->GetAttachmentMode();
    const bool wasSelected = shape->IsSelected();
    // Deselected first, so that the copy made below does not carry the selected state into the
    // saved version.
    if (wasSelected)
        shape->Select(false);
    // For these kinds the old drawing is taken off while the shape still has its old outline.
    if (m_commandId == qmCOLLAGE_STATE_SIZE || m_commandId == qmCOLLAGE_STATE_CHANGE_LINE_ORDER ||
        m_commandId == qmCOLLAGE_STATE_CHANGE_ATTACHMENT || m_commandId == qmCOLLAGE_STATE_EDIT_PROPERTIES)
        shape->Erase();

    // The order matters: the present contents are copied out before the saved ones overwrite them.
    // The shape object itself stays, so lines, the view and other states that point to it remain
    // valid, while the saved shape is a new object after each swap.
    wxShape* current = shape->CreateNewCopy(true, true);
    m_savedState->CopyWithHandler(*shape);
    CollageDeleteDetached(m_savedState);
    m_savedState = current;

    const bool moved = m_commandId == qmCOLLAGE_STATE_MOVE || m_commandId == qmCOLLAGE_STATE_ALIGN;
    if (moved || modesDiffer)
    {
        shape->Move(shape->GetX(), shape->GetY());
        qmCollageFormatLabel(shape);
    }
    switch (m_commandId)
    {
    case qmCOLLAGE_STATE_CHANGE_LINE_ORDER: shape->MoveLinks(); break;
    // The attachments belong to the line, but the layout is done by the shapes at its ends, so
    // both are asked to place their lines again.
    case qmCOLLAGE_STATE_CHANGE_ATTACHMENT:
        if (auto* line = qmDynamicCast<wxLineShape>(shape))
        {
            if (line->GetFrom())
                line->GetFrom()->MoveLinks();
            if (line->GetTo())
                line->GetTo()->MoveLinks();
        }
        break;
    case qmCOLLAGE_STATE_SIZE:
    {
        double width = 0.0;
        double height = 0.0;
        shape->GetBoundingBoxSize(&width, &height);
        shape->SetSize(width, height, true);
        shape->Move(shape->GetX(), shape->GetY());
        shape->Show(true);
        if (wxShapeEvtHandler* handler = shape->GetEventHandler())
            handler->OnEndSize(width, height);
        break;
    }
    case qmCOLLAGE_STATE_EDIT_PROPERTIES:
        // The properties may have given the shape another width or height: its lines follow its new
        // outline, as after a move, instead of ending inside it or in mid-air.
        shape->Move(shape->GetX(), shape->GetY());
        qmCollageFormatLabel(shape);
        break;
    case qmCOLLAGE_STATE_POINT_SIZE: qmCollageFormatLabel(shape); break;
    // Moves and aligns were dealt with above the switch; the remaining kinds, such as colours,
    // arrows and line points, need no more than the repaint below.
    default: break;
    }
    // Only the shape is selected again, not through SelectShape, because the view's selection
    // still names the same object.
    if (wasSelected)
        shape->Select(true);
    MarkAndRepaint();
}

// ---- Commands ----

qmCollageCommand::qmCollageCommand(const wxString& name, qmCollageDocument* document, qmCollageCommandState* state)
    : wxCommand(true, name), m_document(document)
{
    if (state)
        AddState(state);
}

qmCollageCommand::~qmCollageCommand()
{
    for (qmCollageCommandState* state : m_states)
        delete state;
}

// The state learns its document here, and needs it to reach the diagram and the view. The command
// owns the state from now on.
void qmCollageCommand::AddState(qmCollageCommandState* state)
{
    state->SetDocument(m_document);
    m_states.push_back(state);
}

void qmCollageCommand::InsertState(qmCollageCommandState* state)
{
    state->SetDocument(m_document);
    m_states.insert(m_states.begin(), state);
}

bool qmCollageCommand::RefersTo(wxShape* shape) const
{
    return std::any_of(m_states.begin(), m_states.end(), [shape](const qmCollageCommandState* state) {
        return state->GetShapeOnCanvas() == shape || state->GetSavedState() == shape;
    });
}

// Must run before the command is submitted, while the shapes still have their lines and the
// inserted states can still be carried out.
void qmCollageCommand::RemoveLines()
{
    // The states as they are now: the cut states inserted below need no lines of their own.
    const std::vector<qmCollageCommandState*> states = m_states;
    for (qmCollageCommandState* state : states)
    {
        wxShape* shape = state->GetShapeOnCanvas();
        // A shape waiting to be added is held as the saved one, so its state has nothing on the
        // canvas to look through.
        if (!shape)
            continue;
        for (wxNode* node = shape->GetLines().GetFirst(); node; node = node->GetNext())
        {
            auto* line = static_cast<wxShape*>(node->GetData());
            // The check covers m_states with the states just inserted, not the copy being walked,
            // so a line met in the lists of both its ends is cut once. Cutting A and B joined by L
            // gives L, A, B, and undo brings back B, A, L.
            if (!RefersTo(line))
                InsertState(new qmCollageCommandState(qmCOLLAGE_STATE_CUT, nullptr, line));
        }
    }
}

bool qmCollageCommand::Do()
{
    for (qmCollageCommandState* state : m_states)
        if (!state->Do())
            return false;
    return true;
}

bool qmCollageCommand::Undo()
{
    for (auto it = m_states.rbegin(); it != m_states.rend(); ++it)
    {
        qmCollageCommandState* state = *it;
        state->Undo();
        // A swap has already marked and repainted by itself; undoing a cut or an add has not.
        if (!state->IsSwap())
            state->MarkAndRepaint();
    }
    return true;
}
