/*
 * Sets up the collage's shape kinds on top of the general shape classes. Most constructors apply
 * the shared attachment and resize defaults and then their own pen, brush or outline; the
 * semicircle records its drawing once per quarter turn. Picture shapes render each new size from
 * the stored file bytes, with a file-wide flag stopping the resize that showing the result sets
 * off. Lines create their labels through an overridden factory, so the end of a label drag is
 * first offered to the collage.
 */
#include "collage/collageshapes.h"

#include "collage/shapehandler.h"
#include "foundation/files/streamcopy.h"
#include "foundation/kindcast.h"

#include <wx/brush.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/pen.h>

#include <cmath>

// The second argument must name the direct base, since the run-time class tests follow it.
// Creation by name also needs a constructor callable without arguments; qmLabelShape has one
// because all its parameters have defaults.
wxIMPLEMENT_DYNAMIC_CLASS(qmRectangleShape, wxRectangleShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmRoundedRectangleShape, wxRectangleShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmEllipseShape, wxEllipseShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmCircleShape, wxCircleShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmCircleShadowShape, wxCircleShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmTriangleShape, wxPolygonShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmOctagonShape, wxPolygonShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmSemiCircleShape, wxDrawnShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmGroupShape, wxRectangleShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmTextBoxShape, qmRectangleShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmBitmapShape, wxBitmapShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmLabelShape, wxLabelShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmLineShape, wxLineShape);

namespace
{
// The toolkit declares its stock pens and brushes const while the shape setters take plain
// pointers. These objects are shared by the whole program, so nothing may be changed through the
// result.
wxPen* CollageStockPen(const wxPen* pen) { return const_cast<wxPen*>(pen); }
wxBrush* CollageStockBrush(const wxBrush* brush) { return const_cast<wxBrush*>(brush); }

// A point list from pairs of offsets; the polygon takes ownership.
wxRealPointList* CollagePolygonPoints(std::initializer_list<wxRealPoint> points)
{
    auto* list = new wxRealPointList;
    // The list holds pointers, so each point gets its own heap copy; the initialiser list is gone
    // after the call.
    for (const wxRealPoint& point : points)
        list->Append(new wxRealPoint(point));
    return list;
}

// Guards qmBitmapShape::SetSize against itself: showing the rendered bitmap resizes the shape again.
bool g_collageBitmapResizing = false;
} // namespace

wxBrush* qmCollageGreyBrush()
{
    // The brush list owns the brush and hands out the same one for the same colour and style, so
    // callers must not delete it.
    return wxTheBrushList->FindOrCreateBrush(wxColour(220, 220, 220), wxBRUSHSTYLE_SOLID);
}

void qmApplyCollageShapeDefaults(wxShape* shape)
{
    shape->SetAttachmentMode(ATTACHMENT_MODE_BRANCHING);
    shape->SetBranchStyle(BRANCHING_ATTACHMENT_NORMAL | BRANCHING_ATTACHMENT_BLOB);
    shape->SetCentreResize(false);
}

qmRectangleShape::qmRectangleShape() : wxRectangleShape(100.0, 50.0)
{
    qmApplyCollageShapeDefaults(this);
}

qmRoundedRectangleShape::qmRoundedRectangleShape() : wxRectangleShape(100.0, 50.0)
{
    qmApplyCollageShapeDefaults(this);
    // On the initial 100 x 50 box this is a radius of 0.3 * 50 = 15.
    SetCornerRadius(-0.3);
}

qmEllipseShape::qmEllipseShape() : wxEllipseShape(100.0, 50.0)
{
    qmApplyCollageShapeDefaults(this);
    SetPen(CollageStockPen(wxBLACK_PEN));
}

qmCircleShape::qmCircleShape() : wxCircleShape(60.0)
{
    qmApplyCollageShapeDefaults(this);
    SetPen(CollageStockPen(wxBLACK_PEN));
    SetSize(60.0, 60.0, true);
}

qmCircleShadowShape::qmCircleShadowShape() : wxCircleShape(60.0)
{
    qmApplyCollageShapeDefaults(this);
    SetPen(CollageStockPen(wxBLACK_PEN));
    SetSize(60.0, 60.0, true);
    SetShadowMode(SHADOW_RIGHT, false);
}

qmTriangleShape::qmTriangleShape()
{
    qmApplyCollageShapeDefaults(this);
    const double third = 100.0 / 3.0;
    // The outline is centred on the origin, 100 wide and about 66.7 high. As y grows downwards,
    // the point at -33.3 is the apex and the base lies at +33.3.
    Create(CollagePolygonPoints({{0.0, -third}, {50.0, third}, {-50.0, third}}));
}

qmOctagonShape::qmOctagonShape()
{
    qmApplyCollageShapeDefaults(this);
    SetPen(CollageStockPen(wxBLACK_PEN));
    SetBrush(qmCollageGreyBrush());
    // Splits each 50-unit side of the box into thirds: the flat edges run from -8.33 to 8.33, and
    // each corner is cut back by 16.67 both ways.
    const double cut = 25.0 / 3.0;
    Create(CollagePolygonPoints({{-cut, -25.0},
                                 {cut, -25.0},
                                 {25.0, -cut},
                                 {25.0, cut},
                                 {cut, 25.0},
                                 {-cut, 25.0},
                                 {-25.0, cut},
                                 {-25.0, -cut}}));
}

// This and the next two overrides go past the polygon's versions to those of wxShape. They belong
// together: a count taken from one class and positions from the other would disagree.
bool qmOctagonShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth, int noArcs,
                                           wxLineShape* line)
{
    return wxShape::GetAttachmentPosition(attachment, x, y, nth, noArcs, line);
}

int qmOctagonShape::GetNumberOfAttachments() const
{
    return wxShape::GetNumberOfAttachments();
}

bool qmOctagonShape::AttachmentIsValid(int attachment) const
{
    return wxShape::AttachmentIsValid(attachment);
}

qmSemiCircleShape::qmSemiCircleShape()
{
    qmApplyCollageShapeDefaults(this);
    struct Orientation
    {
        wxRect extent;
        // The box of the whole circle, of which only half is drawn. At index 0 it spans y from -25
        // to 75, so the centre is at (0, 25), on the flat side, and the arc's top touches y = -25.
        wxRect arc;
        // Angles are in degrees, counter-clockwise from three o'clock: 0 to 180 is the upper half,
        // 270 to 90 the right half.
        double from;
        double to;
        wxPoint flatStart;
        wxPoint flatEnd;
    };
    // The elliptic arc does not count towards a recording's bounds: the invisible extent rectangle fixes them.
    const Orientation orientations[] = {
        {{-50, -25, 100, 50}, {-50, -25, 100, 100}, 0.0, 180.0, {-50, 25}, {50, 25}},
        {{-25, -50, 50, 100}, {-75, -50, 100, 100}, 270.0, 90.0, {-25, -50}, {-25, 50}},
        {{-50, -25, 100, 50}, {-50, -75, 100, 100}, 180.0, 0.0, {-50, -25}, {50, -25}},
        {{-25, -50, 50, 100}, {-25, -50, 100, 100}, 90.0, 270.0, {25, -50}, {25, 50}},
    };
    wxBrush* grey = qmCollageGreyBrush();
    for (int index = 0; index < 4; ++index)
    {
        const Orientation& orientation = orientations[index];
        // Chooses the recording that the following drawing calls go into.
        SetCurrentAngle(index);
        SetRecordedPen(CollageStockPen(wxTRANSPARENT_PEN), false);
        SetRecordedBrush(CollageStockBrush(wxTRANSPARENT_BRUSH), false);
        DrawRectangle(orientation.extent);
        SetRecordedPen(CollageStockPen(wxBLACK_PEN), false);
        SetRecordedBrush(grey, false);
        DrawEllipticArc(orientation.arc, orientation.from, orientation.to);
        DrawLine(orientation.flatStart, orientation.flatEnd);
        GetMetaFile(index).CalculateSize(this);
    }
    // The loop leaves the last recording selected, with an extent of 50 x 100. Going back to the
    // first and measuring again gives the new shape its 100 x 50.
    SetCurrentAngle(0);
    GetMetaFile(0).CalculateSize(this);
}

qmGroupShape::qmGroupShape() : wxRectangleShape(100.0, 100.0)
{
    SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT));
    SetBrush(CollageStockBrush(wxTRANSPARENT_BRUSH));
}

// Both output pointers must be valid, as they are set to zero even on a miss. For a 100 x 100
// group centred at (200, 200) the left border is x = 150: a click at (153, 200) hits, one at (160,
// 200) passes through.
bool qmGroupShape::HitTest(double x, double y, int* attachment, double* distance)
{
    *attachment = 0;
    *distance = 0.0;
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxSize(&width, &height);
    const double tolerance = 4.0;
    const double left = GetX() - width / 2.0;
    const double right = GetX() + width / 2.0;
    const double top = GetY() - height / 2.0;
    const double bottom = GetY() + height / 2.0;
    const bool nearTopOrBottom = std::abs(y - top) <= tolerance || std::abs(y - bottom) <= tolerance;
    const bool nearLeftOrRight = std::abs(x - left) <= tolerance || std::abs(x - right) <= tolerance;
    // The tolerance reaches outwards from the sides but not diagonally from a corner: with that
    // same group, (148, 200) is a hit and (148, 148) is not.
    return (left <= x && x <= right && nearTopOrBottom) || (top <= y && y <= bottom && nearLeftOrRight);
}

qmTextBoxShape::qmTextBoxShape()
{
    SetPen(CollageStockPen(wxTRANSPARENT_PEN));
    SetBrush(CollageStockBrush(wxTRANSPARENT_BRUSH));
    // The base constructor has already set branching attachments; this replaces them for text
    // boxes.
    SetAttachmentMode(ATTACHMENT_MODE_NONE);
}

qmBitmapShape::qmBitmapShape()
{
    qmApplyCollageShapeDefaults(this);
}

bool qmBitmapShape::RenderBitmap(int width, int height)
{
    wxImage image;
    bool decoded = false;
    {
        wxLogNull quiet;  // bytes from a file may name no known picture type or not decode
        decoded = m_imageBlock.Load(image) && image.IsOk();
    }
    if (!decoded)
        return false;
    // Only both sides at -1 mean the picture's own size. A single -1 goes through the checks below
    // and is refused as less than 1.
    if (!(width == -1 && height == -1))
    {
        // Sizes come from files too: a size no screen shows, or beyond what a decoded picture may hold, is
        // refused instead of allocated.
        if (width < 1 || height < 1 || width > qmCOLLAGE_MAX_PICTURE_SIDE || height > qmCOLLAGE_MAX_PICTURE_SIDE ||
            !qmPictureSizeIsSane(width, height))
            return false;
        image.Rescale(width, height, wxIMAGE_QUALITY_NORMAL);
    }
    SetBitmap(wxBitmap(image));
    return GetBitmap().IsOk();
}

int qmCollagePictureSide(double side)
{
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. 120.7 gives 120, while 0.5, 10000.5 and a NaN, which fails both comparisons, give
    // 0.
    return side >= 1.0 && side <= qmCOLLAGE_MAX_PICTURE_SIDE ? static_cast<int>(side) : 0;
}

void qmBitmapShape::SetSize(double width, double height, bool recursive)
{
    if (g_collageBitmapResizing)
    {
        wxBitmapShape::SetSize(width, height, recursive);
        return;
    }
    g_collageBitmapResizing = true;
    // Must run before the size is stored, since the nested resize sets the bitmap's whole-pixel
    // size. The result is ignored on purpose of the size: if nothing can be rendered, the old
    // bitmap stays and the shape still takes the new size.
    RenderBitmap(qmCollagePictureSide(width), qmCollagePictureSide(height));
    SetAttachmentSize(width, height);
    // Keeps the exact size asked for: at a width of 120.7 the bitmap is 120 pixels wide, but the
    // shape stays 120.7.
    m_width = width;
    m_height = height;
    SetDefaultRegionSize();
    g_collageBitmapResizing = false;
}

void qmBitmapShape::Copy(wxShape& copy)
{
    wxBitmapShape::Copy(copy);
    // Without the bytes a copy would have nothing to render from at its next resize. A target of
    // another kind gets only what the base copies.
    if (auto* target = qmDynamicCast<qmBitmapShape>(&copy))
        target->m_imageBlock = m_imageBlock;
}

qmLabelShape::qmLabelShape(wxLineShape* parent, wxShapeRegion* region, double width, double height)
    : wxLabelShape(parent, region, width, height)
{
}

void qmLabelShape::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    // On a collage the drop is a command on the line, marked, undoable and saved like every other edit.
    if (!qmCollageEndLabelDrag(this, x, y))
        wxLabelShape::OnEndDragLeft(x, y, keys, attachment);
}

qmLineShape::qmLineShape()
{
    SetFormatMode(FORMAT_CENTRE_HORIZ | FORMAT_SIZE_TO_CONTENTS, 0);
}

wxLabelShape* qmLineShape::CreateLabelShape(wxLineShape* parent, wxShapeRegion* region, double width, double height)
{
    // Labels made through this factory are qmLabelShape objects, which is what brings their drags
    // to the override above.
    return new qmLabelShape(parent, region, width, height);
}
