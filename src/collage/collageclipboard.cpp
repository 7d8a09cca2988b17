/*
 * Copies shapes between diagrams and turns diagrams into pictures. Copy and Paste both run DoCopy,
 * which picks the shapes, duplicates them, reconnects the lines among the duplicates and calls
 * three hooks: start, add and end. The base class adds a duplicate to the target at once; the
 * collage's class, pasting into a document, gathers them in one pending command that lives from
 * the start hook to the end hook and is submitted there. For a picture the shapes' bounds are
 * united, the size is checked, and the drawing is made while a guard object hides the editing
 * marks.
 */
#include "collage/collageclipboard.h"

#include "collage/collagecommands.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageview.h"
#include "foundation/kindcast.h"
#include "shapes/controlpoint.h"
#include "shapes/lineshape.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>

#include <unordered_map>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(wxDiagramClipboard, wxDiagram);
wxIMPLEMENT_DYNAMIC_CLASS(qmCollageClipboard, wxDiagramClipboard);

namespace
{
bool CollageClipboardPictureFits(const wxRect& rect)
{
    // The area is multiplied in long long: 50000 by 50000 is 2,500,000,000, more than a 32-bit int
    // holds.
    return rect.width > 0 && rect.height > 0 && rect.width <= qmCOLLAGE_MAX_PICTURE_EXTENT &&
           rect.height <= qmCOLLAGE_MAX_PICTURE_EXTENT &&
           static_cast<long long>(rect.width) * rect.height <= qmCOLLAGE_MAX_PICTURE_PIXELS;
}

// The shape rectangles are truncated, but the shapes round their outlines to the nearest pixel, so an
// outline can lie one pixel right of or below its rectangle: every picture of shapes is two pixels wider
// and higher than their bounds, or the right and bottom edges of the outermost shapes would be cut off.
wxRect CollagePictureRect(const wxRect& bounds)
{
    // The corner stays where it was and only the right and bottom grow: 100 by 50 at (10, 20)
    // becomes 102 by 52 at (10, 20). Drawing can therefore take its origin from the plain bounds.
    return wxRect(bounds.x, bounds.y, bounds.width + 2, bounds.height + 2);
}

void CollageClipboardAllocationProblem(int width, int height)
{
    wxMessageBox(wxString::Format(_("Sorry, could not allocate clipboard bitmap (%dx%d)"), width, height),
                 _("Clipboard copy problem"), wxOK | wxCENTRE);
}

// A picture shows the drawing, never the editing marks: handles and line labels are hidden and the
// shapes draw no handles while it is made, and everything is put back as it was afterwards. Nothing is
// selected or deselected for it, since that would make and delete handles in the very list being drawn,
// and the picture would then depend on what happens to be selected.
class CollageClipboardPlainDrawing
{
public:
    explicit CollageClipboardPlainDrawing(wxDiagram* diagram)
    {
        // Every shape is classified before any flag changes, so that the walk sees the list as it is.
        for (wxNode* node = diagram->GetShapeList()->GetFirst(); node; node = node->GetNext())
        {
            auto* shape = static_cast<wxShape*>(node->GetData());
            if (!qmIsCollageDrawingShape(shape))
            {
                if (shape->IsShown())
                    m_hiddenMarks.push_back(shape);
            }
            else if (shape->GetDrawHandles())
                m_quietShapes.push_back(shape);
        }
        for (wxShape* mark : m_hiddenMarks)
            mark->Show(false);
        for (wxShape* shape : m_quietShapes)
            shape->SetDrawHandles(false);
    }
    // Restores just what the two lists hold, so a mark that was hidden before, or a shape that
    // drew no handles before, stays that way. The lists are plain pointers: no shape may be
    // deleted while this object lives.
    ~CollageClipboardPlainDrawing()
    {
        for (wxShape* mark : m_hiddenMarks)
            mark->Show(true);
        for (wxShape* shape : m_quietShapes)
            shape->SetDrawHandles(true);
    }
    // A copy would restore the marks when it went out of scope, possibly in the middle of the
    // drawing.
    CollageClipboardPlainDrawing(const CollageClipboardPlainDrawing&) = delete;
    CollageClipboardPlainDrawing& operator=(const CollageClipboardPlainDrawing&) = delete;

private:
    std::vector<wxShape*> m_hiddenMarks;
    std::vector<wxShape*> m_quietShapes;
};

bool CollageClipboardDraw(wxDiagram* diagram, wxBitmap& bitmap, const wxRect& bounds)
{
    // Made before the first return, so the marks come back on every way out, also when the DC
    // cannot be used.
    CollageClipboardPlainDrawing plain(diagram);
    wxMemoryDC dc(bitmap);
    if (!dc.IsOk())
        return false;
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Moves the top left of the bounds to the bitmap's corner: with bounds at (120, 80), a point
    // drawn at (120, 80) lands on pixel (0, 0).
    dc.SetDeviceOrigin(-bounds.x, -bounds.y);
    diagram->DrawShapes(dc);
    // The bitmap is taken out of the DC so that the caller is free to use it elsewhere.
    dc.SelectObject(wxNullBitmap);
    return true;
}
} // namespace

wxRect qmCollageShapeRect(wxShape* shape)
{
    double w = 0.0;
    double h = 0.0;
    shape->GetBoundingBoxSizeWithShadow(&w, &h);
    // Right and bottom start from the already truncated left and top. With the centre at x = 100
    // and a width of 50.5, left is 74.75, cut to 74, and right is 124.5, cut to 124, which gives a
    // width of 50.
    const int left = static_cast<int>(shape->GetX() - w / 2.0);
    const int top = static_cast<int>(shape->GetY() - h / 2.0);
    const int right = static_cast<int>(left + w);
    const int bottom = static_cast<int>(top + h);
    return wxRect(left, top, right - left, bottom - top);
}

// The rectangle goes in as well as out: one of zero width and height counts as "nothing yet" and
// is replaced by the first shape's, any other is extended. A null diagram leaves it unchanged.
void qmCollageUniteShapeRects(wxDiagram* diagram, wxRect& rect)
{
    for (wxNode* node = diagram ? diagram->GetShapeList()->GetFirst() : nullptr; node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        if (!qmIsCollageDrawingShape(shape))
            continue;
        const wxRect shapeRect = qmCollageShapeRect(shape);
        if (rect.width == 0 && rect.height == 0)
            rect = shapeRect;
        else
        {
            // Taken before x and y move, since GetRight and GetBottom are counted from them. Both
            // name the last pixel inside, hence the + 1 below: x 0 to 9 united with x 20 to 29
            // gives the width 29 - 0 + 1 = 30.
            const int right = std::max(rect.GetRight(), shapeRect.GetRight());
            const int bottom = std::max(rect.GetBottom(), shapeRect.GetBottom());
            rect.x = std::min(rect.x, shapeRect.x);
            rect.y = std::min(rect.y, shapeRect.y);
            rect.width = right - rect.x + 1;
            rect.height = bottom - rect.y + 1;
        }
    }
}

bool RenderDiagramToBitmap(wxDiagram* diagram, wxBitmap& bitmap, double)
{
    if (!diagram || diagram->GetCount() == 0)
        return false;
    wxRect bounds;
    qmCollageUniteShapeRects(diagram, bounds);
    const wxRect picture = CollagePictureRect(bounds);
    // The size is tested before Create, so a bitmap over the limits is never asked for. Both
    // failures give the message, unlike the empty diagram above.
    if (!CollageClipboardPictureFits(picture) || !bitmap.Create(picture.width, picture.height))
    {
        CollageClipboardAllocationProblem(picture.width, picture.height);
        return false;
    }
    return CollageClipboardDraw(diagram, bitmap, bounds);
}

// ---- The diagram clipboard ----

wxDiagramClipboard::~wxDiagramClipboard()
{
    DeleteAllShapes();
}

bool wxDiagramClipboard::Copy(wxDiagram* source)
{
    // The previous copies go first, so the clipboard holds one selection at a time. The new ones
    // keep the ids of their originals.
    DeleteAllShapes();
    return DoCopy(source, this, false, 0.0, 0.0);
}

bool wxDiagramClipboard::Paste(wxDiagram* target, double offsetX, double offsetY)
{
    // The clipboard's own shapes are only read, so they can be pasted repeatedly, with new ids
    // each time.
    return DoCopy(this, target, true, offsetX, offsetY);
}

// Works in three passes: shapes, then lines, which need the duplicates of both their ends, then
// the order of the lines at each shape.
bool wxDiagramClipboard::DoCopy(wxDiagram* source, wxDiagram* target, bool newIds, double offsetX, double offsetY)
{
    if (!source || !target)
        return false;
    const bool fromClipboard = source == this;
    // From the clipboard everything but editing marks is taken, from another diagram only what is
    // selected. A selected line also needs both its ends selected, or its copy would have nothing
    // to connect to.
    const auto wanted = [fromClipboard](wxShape* shape) {
        if (!qmIsCollageDrawingShape(shape))
            return false;
        if (fromClipboard)
            return true;
        if (!shape->IsSelected())
            return false;
        auto* line = qmDynamicCast<wxLineShape>(shape);
        return !line || (line->GetFrom() && line->GetTo() && line->GetFrom()->IsSelected() && line->GetTo()->IsSelected());
    };
    std::vector<wxShape*> shapes;
    std::vector<wxLineShape*> lines;
    for (wxNode* node = source->GetShapeList()->GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        if (!wanted(shape))
            continue;
        if (auto* line = qmDynamicCast<wxLineShape>(shape))
            lines.push_back(line);
        else
            shapes.push_back(shape);
    }
    // Called after the choice is made, because the collage's version clears a selection.
    OnStartCopy(target);
    // Keyed by the source shape's address: one copy per shape of this operation.
    std::unordered_map<wxShape*, wxShape*> copies;
    for (wxShape* shape : shapes)
    {
        wxShape* copy = shape->CreateNewCopy(true, true);
        if (!copy)
            continue;
        copy->SetCanvas(nullptr);
        // The copy may have taken over its source's selected flag and lines. The lines are
        // connected afresh in the next pass, to the duplicates only.
        copy->SetSelectedFlag(false);
        copy->GetLines().Clear();
        if (newIds)
            copy->AssignNewIds();
        copies[shape] = copy;
        copy->SetX(copy->GetX() + offsetX);
        copy->SetY(copy->GetY() + offsetY);
        OnAddShape(target, copy);
    }
    for (wxLineShape* line : lines)
    {
        const auto from = copies.find(line->GetFrom());
        const auto to = copies.find(line->GetTo());
        // An end whose duplicate could not be made is not in the map, and its lines are left out
        // with it.
        if (from == copies.end() || to == copies.end())
            continue;
        auto* copy = qmDynamicCast<wxLineShape>(line->CreateNewCopy(true, true));
        if (!copy)
            continue;
        copy->SetCanvas(nullptr);
        copy->SetSelectedFlag(false);
        // Lines are entered too, because the last pass looks them up.
        copies[line] = copy;
        if (newIds)
            copy->AssignNewIds();
        // A copied bent line keeps its shape beside the moved copies instead of running back to the
        // original's bends.
        for (wxRealPointList::Node* point = copy->GetLineControlPoints() ? copy->GetLineControlPoints()->GetFirst()
                                                                         : nullptr;
             point; point = point->GetNext())
        {
            point->GetData()->x += offsetX;
            point->GetData()->y += offsetY;
        }
        from->second->AddLine(copy, to->second, copy->GetAttachmentFrom(), copy->GetAttachmentTo(), -1, -1);
        OnAddShape(target, copy);
    }
    for (wxShape* shape : shapes)
    {
        const auto copy = copies.find(shape);
        if (copy == copies.end())
            continue;
        // The second pass connected lines in the order of the source diagram, which need not be
        // their order at this shape. If the shape lists lines C, A, B and B was not copied, the
        // duplicate gets the copies of C and A, in that order.
        wxList ordering;
        for (wxNode* node = shape->GetLines().GetFirst(); node; node = node->GetNext())
        {
            const auto lineCopy = copies.find(static_cast<wxShape*>(node->GetData()));
            if (lineCopy != copies.end())
                ordering.Append(lineCopy->second);
        }
        if (!ordering.IsEmpty())
            copy->second->ApplyAttachmentOrdering(ordering);
    }
    // Comes after the ordering, since the collage's version submits the finished shapes here.
    OnEndCopy(target);
    return true;
}

bool wxDiagramClipboard::OnStartCopy(wxDiagram*)
{
    return true;
}

bool wxDiagramClipboard::OnEndCopy(wxDiagram*)
{
    return true;
}

bool wxDiagramClipboard::OnAddShape(wxDiagram* target, wxShape* shape)
{
    target->AddShape(shape);
    // Copies kept in the clipboard stay unselected; selecting is for the diagram pasted into.
    if (target != this)
        shape->Select(true);
    return true;
}

void wxDiagramClipboard::GetBoundingRect(wxRect& rect)
{
    qmCollageUniteShapeRects(this, rect);
}

bool wxDiagramClipboard::CopyToClipboard(double)
{
    if (!HasShapes())
        return false;
    wxRect bounds;
    GetBoundingRect(bounds);
    const wxRect picture = CollagePictureRect(bounds);
    wxBitmap bitmap;
    if (!CollageClipboardPictureFits(picture) || !bitmap.Create(picture.width, picture.height))
    {
        CollageClipboardAllocationProblem(picture.width, picture.height);
        return false;
    }
    if (!CollageClipboardDraw(this, bitmap, bounds))
        return false;
    if (!wxTheClipboard->IsOpened() && wxTheClipboard->Open())
    {
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
        wxTheClipboard->Close();
    }
    return true;
}

// ---- The collage's clipboard ----

bool qmCollageClipboard::OnStartCopy(wxDiagram* target)
{
    // Filling the clipboard itself needs neither a command nor a change to any view's selection.
    if (target == this)
        return true;
    auto* diagram = qmDynamicCast<qmDiagram>(target);
    qmCollageDocument* document = diagram ? diagram->GetDocument() : nullptr;
    if (qmCollageView* view = qmFindCollageView(document))
    {
        // The old selection goes, so that after the paste only the new shapes are selected.
        view->SelectAll(false);
        view->GetSelection().Clear();
    }
    delete m_pendingCommand;
    // Without a document there is no command, and OnAddShape falls back to adding each shape
    // directly.
    m_pendingCommand = document ? new qmCollageCommand(_("Paste"), document) : nullptr;
    return true;
}

bool qmCollageClipboard::OnAddShape(wxDiagram* target, wxShape* shape)
{
    if (target == this || !m_pendingCommand)
        return wxDiagramClipboard::OnAddShape(target, shape);
    // DoCopy hands over all shapes before the first line, so in the command the states of a line's
    // ends come before its own.
    const int kind =
        qmDynamicCast<wxLineShape>(shape) ? qmCOLLAGE_STATE_ADD_LINE_SELECT : qmCOLLAGE_STATE_ADD_SHAPE_SELECT;
    m_pendingCommand->AddState(new qmCollageCommandState(kind, shape, nullptr));
    return true;
}

bool qmCollageClipboard::OnEndCopy(wxDiagram* target)
{
    if (target == this || !m_pendingCommand)
        return true;
    qmCollageCommand* command = m_pendingCommand;
    // The member is cleared before the submit, so the clipboard no longer points to a command it
    // has given away.
    m_pendingCommand = nullptr;
    // A paste that produced no shapes is dropped instead of being submitted as an empty command.
    if (command->GetStates().empty())
        delete command;
    else
        qmSubmitCollageCommand(command->GetDocument(), command);
    return true;
}
