/*
 * Turns the chosen shapes of a collage into commands. Two records of the choice are used:
 * m_selection, in the order the shapes were chosen, and the selected mark on the diagram's shapes,
 * read by GetSelectedShapes in diagram order. An edit makes a detached copy of a shape, changes
 * the copy, pairs it with the original in a qmCollageCommandState and submits one qmCollageCommand
 * for the whole choice. Cutting passes no copy, and a new line has no original. BringToFront
 * bypasses the commands and reorders the diagram directly.
 */
#include "collage/collageview.h"

#include "collage/collagecommands.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/shapehandler.h"
#include "foundation/kindcast.h"
#include "shapes/controlpoint.h"
#include "shapes/lineshape.h"
#include "shapes/shapecanvas.h"

#include <wx/colordlg.h>
#include <wx/frame.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmCollageView, pmView);

namespace
{
// Guards ChangePointSize against itself: the point-size box's events can arrive while it runs.
bool g_collageChangingPointSize = false;

// A null shape gives false. A child shape is left out, because it goes with its parent.
bool CollageViewIsTopLevelDrawingShape(wxShape* shape)
{
    return shape && !shape->GetParent() && qmIsCollageDrawingShape(shape);
}

// A full copy of a shape with its handler, detached from every canvas.
wxShape* CollageViewCopy(wxShape* shape)
{
    // With no canvas set, the caller can change the copy's size, font or points without the change
    // being drawn.
    wxShape* copy = shape->CreateNewCopy(true, true);
    if (copy)
        copy->SetCanvas(nullptr);
    return copy;
}
} // namespace

qmCollageView* qmFindCollageView(qmCollageDocument* document)
{
    return document ? qmDynamicCast<qmCollageView>(document->GetView()) : nullptr;
}

// The timer names the view as its owner, so its events arrive through the view's event table.
qmCollageView::qmCollageView() : pmView(wxT("Collage")), m_pointSizeTimer(this)
{
}

qmCollageView::~qmCollageView()
{
    m_pointSizeTimer.Stop();
}

qmCollageDocument* qmCollageView::GetCollageDocument() const
{
    return qmDynamicCast<qmCollageDocument>(GetDocument());
}

// ---- Selection ----

void qmCollageView::SelectShape(wxShape* shape, bool select)
{
    // The list holds a shape at most once, so a repeated select changes nothing, and DeleteObject
    // ignores a shape that is not in it. Only the list is kept here; the mark on the shape itself
    // is set by shape->Select.
    if (!shape)
        return;
    if (select)
    {
        if (!m_selection.Find(shape))
            m_selection.Append(shape);
    }
    else
        m_selection.DeleteObject(shape);
}

void qmCollageView::GetSelectedShapes(wxList& list, wxClassInfo* kind)
{
    // Matches are appended to whatever the list already holds, so callers pass an empty one. Child
    // shapes and labels are passed over even when marked as selected.
    qmCollageDocument* document = GetCollageDocument();
    if (!document)
        return;
    for (wxNode* node = document->GetDiagram()->GetShapeList()->GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        if (shape->GetParent() || qmDynamicCast<wxLabelShape>(shape) || !shape->IsSelected())
            continue;
        if (kind && !shape->IsKindOf(kind))
            continue;
        list.Append(shape);
    }
}

wxShape* qmCollageView::GetFirstSelectedShape()
{
    // First here means first in diagram order, which need not be the shape chosen first.
    wxList list;
    GetSelectedShapes(list);
    return list.GetFirst() ? static_cast<wxShape*>(list.GetFirst()->GetData()) : nullptr;
}

void qmCollageView::SelectAll(bool select)
{
    qmCollageDocument* document = GetCollageDocument();
    if (!document)
        return;
    if (select)
    {
        // Selecting adds handles to the diagram's list: walk a copy of it.
        std::vector<wxShape*> shapes;
        for (wxNode* node = document->GetDiagram()->GetShapeList()->GetFirst(); node; node = node->GetNext())
            shapes.push_back(static_cast<wxShape*>(node->GetData()));
        for (wxShape* shape : shapes)
        {
            if (!CollageViewIsTopLevelDrawingShape(shape))
                continue;
            if (!shape->IsSelected())
                shape->Select(true);
            SelectShape(shape, true);
        }
    }
    else
    {
        // The marked shapes are collected first, because taking a mark off can change the
        // diagram's list as the handles go.
        wxList selected;
        GetSelectedShapes(selected);
        for (wxNode* node = selected.GetFirst(); node; node = node->GetNext())
            static_cast<wxShape*>(node->GetData())->Select(false);
        // Nothing stays chosen, also a shape the list kept that the diagram no longer shows as selected.
        m_selection.Clear();
    }
    RepaintCanvas();
}

void qmCollageView::RepaintCanvas(bool eraseBackground)
{
    if (qmCollageDocument* document = GetCollageDocument())
        if (wxShapeCanvas* canvas = document->GetDiagram()->GetCanvas())
            canvas->Refresh(eraseBackground);
}

void qmCollageView::SelectionParts(wxList* lines, wxList* others)
{
    // Splits m_selection in the order of choice; a null list means the caller has no use for that
    // part.
    for (wxNode* node = m_selection.GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        if (qmDynamicCast<wxLineShape>(shape))
        {
            if (lines)
                lines->Append(shape);
        }
        else if (others)
            others->Append(shape);
    }
}

// ---- Commands ----

void qmCollageView::CutShapes(wxList& shapes)
{
    qmCollageDocument* document = GetCollageDocument();
    if (!document || shapes.IsEmpty())
        return;
    auto* command = new qmCollageCommand(_("Cut"), document);
    for (wxNode* node = shapes.GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        auto* state = new qmCollageCommandState(qmCOLLAGE_STATE_CUT, nullptr, shape);
        // Lines are inserted ahead of the other states and shapes are added behind, so a line is
        // dealt with before the shapes it may join. Given shape A, line L and shape B, the states
        // are L, A, B.
        if (qmDynamicCast<wxLineShape>(shape))
            command->InsertState(state);
        else
            command->AddState(state);
    }
    command->RemoveLines();
    qmSubmitCollageCommand(document, command);
}

void qmCollageView::OnChangeColour()
{
    wxList selected;
    GetSelectedShapes(selected);
    if (selected.IsEmpty())
        return;
    wxColourData data;
    data.SetChooseFull(true);
    // Only a single shape has one colour to start from; with several the dialog opens with its
    // default colour.
    if (selected.GetCount() == 1)
    {
        auto* shape = static_cast<wxShape*>(selected.GetFirst()->GetData());
        if (shape->GetBrush())
            data.SetColour(shape->GetBrush()->GetColour());
    }
    // Done before the modal dialog opens, since a mouse release during it would not reach the
    // canvas.
    qmCollageResetCanvasDrag(GetCanvas());
    wxColourDialog dialog(GetFrame(), &data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    ChangeColour(dialog.GetColourData().GetColour());
}

void qmCollageView::ChangeColour(const wxColour& colour)
{
    qmCollageDocument* document = GetCollageDocument();
    wxList selected;
    GetSelectedShapes(selected);
    if (!document || selected.IsEmpty())
        return;
    // The brush belongs to wxTheBrushList and is shared by the copies, so it is not deleted here.
    wxBrush* brush = wxTheBrushList->FindOrCreateBrush(colour, wxBRUSHSTYLE_SOLID);
    auto* command = new qmCollageCommand(_("Change colour"), document);
    for (wxNode* node = selected.GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        wxShape* copy = CollageViewCopy(shape);
        copy->SetBrush(brush);
        command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_CHANGE_COLOUR, copy, shape));
    }
    qmSubmitCollageCommand(document, command);
}

void qmCollageView::ChangePointSize(int pointSize)
{
    // A nested call returns before it builds anything; otherwise the events of the box would add a
    // second command for the same change.
    if (g_collageChangingPointSize)
        return;
    qmCollageDocument* document = GetCollageDocument();
    wxList selected;
    GetSelectedShapes(selected);
    if (!document || selected.IsEmpty())
        return;
    g_collageChangingPointSize = true;
    auto* command = new qmCollageCommand(_("Point size"), document);
    for (wxNode* node = selected.GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        wxShape* copy = CollageViewCopy(shape);
        // Only the size changes: family, style, weight, underline and face come from the shape's
        // own font, or from wxNORMAL_FONT when it has no valid one. The new font is owned by
        // wxTheFontList, not by the copy.
        wxFont* old = copy->GetFont(0);
        const wxFont base = old && old->IsOk() ? *old : *wxNORMAL_FONT;
        copy->SetFont(wxTheFontList->FindOrCreateFont(pointSize, base.GetFamily(), base.GetStyle(), base.GetWeight(),
                                                      base.GetUnderlined(), base.GetFaceName()),
                      0);
        command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_POINT_SIZE, copy, shape));
    }
    qmSubmitCollageCommand(document, command);
    // The flag stays up until the submit has returned, which covers events raised while the
    // command runs.
    g_collageChangingPointSize = false;
}

void qmCollageView::OnToggleArrow()
{
    // The tool has already flipped when its command arrives, so its state is the one wanted, not
    // the one before the press.
    ToggleArrows(IsArrowToolOn());
}

void qmCollageView::ToggleArrows(bool on)
{
    qmCollageDocument* document = GetCollageDocument();
    wxList lines;
    GetSelectedShapes(lines, wxCLASSINFO(wxLineShape));
    if (!document || lines.IsEmpty())
        return;
    const qmCollageShapeData& defaults = document->GetDefaultShapeData();
    auto* command = new qmCollageCommand(on ? _("Arrow on") : _("Arrow off"), document);
    for (wxNode* node = lines.GetFirst(); node; node = node->GetNext())
    {
        auto* line = static_cast<wxLineShape*>(node->GetData());
        // Lines already in the wanted state are left out. With arrowheads on one of three lines,
        // switching on makes states for the other two only.
        const bool hasArrows = !line->GetArrows().IsEmpty();
        if (on == hasArrows)
            continue;
        auto* copy = static_cast<wxLineShape*>(CollageViewCopy(line));
        if (on)
        {
            // A default position of 0 stands for the middle; other values are one above the
            // position passed on, so 3 becomes 2. The default shape is stored one below the arrow
            // type, so 0 becomes 1.
            const int end = defaults.arrowPosition != 0 ? defaults.arrowPosition - 1 : ARROW_POSITION_MIDDLE;
            copy->AddArrowHead(static_cast<WXTYPE>(defaults.arrowShape + 1), end, 10.0, 0.0, wxT("Normal arrowhead"),
                               nullptr, -1);
        }
        else
            copy->RemoveArrowHeadsAt(ARROW_POSITION_ANY);
        command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_ARROWS, copy, line));
    }
    qmSubmitCollageCommand(document, command);
}

void qmCollageView::OnAlign(int commandId)
{
    qmCollageDocument* document = GetCollageDocument();
    std::vector<wxShape*> shapes;
    for (wxNode* node = m_selection.GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        if (!shape->GetParent() && !qmDynamicCast<wxLineShape>(shape))
            shapes.push_back(shape);
    }
    if (!document || shapes.empty())
        return;
    // The order of m_selection matters: its first shape that is neither a child nor a line is the
    // reference. It stays where it is, so the loop below starts at 1.
    wxShape* reference = shapes.front();
    const double x0 = reference->GetX();
    const double y0 = reference->GetY();
    double w0 = 0.0;
    double h0 = 0.0;
    reference->GetBoundingBoxSize(&w0, &h0);
    auto* command = new qmCollageCommand(_("Align"), document);
    for (size_t i = 1; i < shapes.size(); ++i)
    {
        wxShape* shape = shapes[i];
        double w = 0.0;
        double h = 0.0;
        shape->GetBoundingBoxSize(&w, &h);
        wxShape* copy = CollageViewCopy(shape);
        double x = shape->GetX();
        double y = shape->GetY();
        switch (commandId)
        {
        // x and y are centres, so an edge is half a size away. A reference at x 100 with width 40
        // has its left edge at 80; a shape of width 20 then goes to 100 - 20 + 10 = 90, which puts
        // its left edge at 80 too.
        case qmID_COLLAGE_ALIGN_LEFT: x = x0 - w0 / 2.0 + w / 2.0; break;
        case qmID_COLLAGE_ALIGN_RIGHT: x = x0 + w0 / 2.0 - w / 2.0; break;
        case qmID_COLLAGE_ALIGN_BOTTOM: y = y0 + h0 / 2.0 - h / 2.0; break;
        case qmID_COLLAGE_ALIGN_TOP: y = y0 - h0 / 2.0 + h / 2.0; break;
        // Horizontally here means an equal x, so the centres end up above one another; the
        // vertical case gives an equal y.
        case qmID_COLLAGE_ALIGN_HORIZONTALLY: x = x0; break;
        case qmID_COLLAGE_ALIGN_VERTICALLY: y = y0; break;
        case qmID_COLLAGE_COPY_SIZE: copy->SetSize(w0, h0, true); break;
        default: break;
        }
        copy->SetX(x);
        copy->SetY(y);
        command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_ALIGN, copy, shape));
    }
    qmSubmitCollageCommand(document, command);
}

void qmCollageView::OnNewLineOrLinePoint()
{
    qmCollageDocument* document = GetCollageDocument();
    wxList lines;
    wxList others;
    SelectionParts(&lines, &others);
    if (!document || (lines.IsEmpty() && others.IsEmpty()))
        return;
    wxString name;
    if (!lines.IsEmpty() && !others.IsEmpty())
        name = _("New line and line point");
    else if (others.IsEmpty())
        name = _("New line point");
    else
        name = _("New line");
    auto* command = new qmCollageCommand(name, document);
    for (wxNode* node = lines.GetFirst(); node; node = node->GetNext())
    {
        auto* line = static_cast<wxLineShape*>(node->GetData());
        auto* copy = static_cast<wxLineShape*>(CollageViewCopy(line));
        copy->InsertLinePoint();
        command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_NEW_LINE_POINT, copy, line));
    }
    if (others.GetCount() > 1)
    {
        // The shape chosen first is the hub: with A, B and C chosen in that order, lines A-B and
        // A-C are made, and none between B and C. The null original marks a shape that is new to
        // the diagram.
        auto* hub = static_cast<wxShape*>(others.GetFirst()->GetData());
        for (wxNode* node = others.GetFirst()->GetNext(); node; node = node->GetNext())
            command->AddState(new qmCollageCommandState(
                qmCOLLAGE_STATE_ADD_LINE, qmMakeCollageLine(document, hub, static_cast<wxShape*>(node->GetData()), 0, 0),
                nullptr));
    }
    else if (lines.IsEmpty())
    {
        // One shape and no line gives nothing to do. The command was not submitted, so it is
        // deleted here.
        delete command;
        return;
    }
    qmSubmitCollageCommand(document, command);
}

void qmCollageView::OnCutLinePoint()
{
    qmCollageDocument* document = GetCollageDocument();
    wxList lines;
    SelectionParts(&lines, nullptr);
    if (!document || lines.IsEmpty())
        return;
    auto* command = new qmCollageCommand(_("Cut line point"), document);
    for (wxNode* node = lines.GetFirst(); node; node = node->GetNext())
    {
        auto* line = static_cast<wxLineShape*>(node->GetData());
        // Only the copy handed to the command is changed; the original line keeps its points.
        auto* copy = static_cast<wxLineShape*>(CollageViewCopy(line));
        copy->RemoveLinePoint();
        command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_CUT_LINE_POINT, copy, line));
    }
    qmSubmitCollageCommand(document, command);
}

void qmCollageView::OnStraightenLines()
{
    qmCollageDocument* document = GetCollageDocument();
    wxList lines;
    SelectionParts(&lines, nullptr);
    if (!document || lines.IsEmpty())
        return;
    auto* command = new qmCollageCommand(_("Straighten lines"), document);
    for (wxNode* node = lines.GetFirst(); node; node = node->GetNext())
    {
        auto* line = static_cast<wxLineShape*>(node->GetData());
        auto* copy = static_cast<wxLineShape*>(CollageViewCopy(line));
        copy->StraightenSegments();
        command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_STRAIGHTEN, copy, line));
    }
    qmSubmitCollageCommand(document, command);
}

void qmCollageView::BringToFront(bool toFront)
{
    qmCollageDocument* document = GetCollageDocument();
    if (!document)
        return;
    wxDiagram* diagram = document->GetDiagram();
    bool changed = false;
    for (wxNode* node = m_selection.GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        if (!CollageViewIsTopLevelDrawingShape(shape))
            continue;
        wxShapeCanvas* canvas = shape->GetCanvas();
        // Handles are drawn over their shape: they are made again after it moved in the order.
        const bool selected = shape->IsSelected();
        if (selected)
            shape->Select(false);
        // The shape is taken out and put back at one end of the list, and the canvas noted above
        // is set again in case leaving the diagram cleared it. With A then B chosen, bringing to
        // front ends in A, B, so B lies on top; sending to back starts the list with B, A.
        diagram->RemoveShape(shape);
        if (toFront)
            diagram->AddShape(shape);
        else
            diagram->InsertShape(shape);
        shape->SetCanvas(canvas);
        if (selected)
            shape->Select(true);
        changed = true;
    }
    // The order is stored in the file: without the mark it would be lost when the scrap is left.
    if (changed && !document->IsModified())
        document->Modify(true);
    RepaintCanvas(false);
}
