/*
 * Places handles around a shape and turns the dragging of one into a new size. A handle passes its
 * drag to its shape's event handler. OnSizingBeginDragLeft records the sides that stay put and the
 * starting size in the shared drag state, each step stores a new size and centre there and shows
 * just an outline, and OnSizingEndDragLeft applies the last step to the shape, so the begin call
 * must come first. ComputeHandleOffsets, MakeControlPoints and ResetControlPoints depend on one
 * common order of the eight handles.
 */
#include "shapes/controlpoint.h"
#include "foundation/kindcast.h"

#include "shapes/shapecanvas.h"
#include "shapes/shapedragstate.h"
#include "shapes/shapekinds.h"
#include "shapes/shapeutils.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxControlPoint, wxRectangleShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxPolygonControlPoint, wxControlPoint);

// ---------------------------------------------------------------------------------------------
// Handles

wxControlPoint::wxControlPoint(wxShapeCanvas* canvas, wxShape* object, double size, double the_xoffset,
                               double the_yoffset, int the_type)
    : wxRectangleShape(size, size), m_type(the_type), m_xoffset(the_xoffset), m_yoffset(the_yoffset),
      m_shape(object), m_oldCursor(nullptr) {
  m_canvas = canvas;
  m_pen = g_oglBlackPen;
  m_brush = const_cast<wxBrush*>(wxBLACK_BRUSH);
  m_visible = true;
  // Placed at once, not only when drawn, so that the canvas finds a handle before the next paint.
  if (m_shape) {
    m_xpos = m_shape->GetX() + m_xoffset;
    m_ypos = m_shape->GetY() + m_yoffset;
  }
}

void wxControlPoint::OnDraw(wxDC& dc) {
  // The position is derived again from the shape at each draw, so the handles follow a shape that
  // has moved; it takes a change of size to need new offsets.
  if (m_shape) {
    m_xpos = m_shape->GetX() + m_xoffset;
    m_ypos = m_shape->GetY() + m_yoffset;
  }
  wxRectangleShape::OnDraw(dc);
}

void wxControlPoint::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {
  if (m_shape) m_shape->GetEventHandler()->OnSizingDragLeft(this, draw, x, y, keys, attachment);
}

void wxControlPoint::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  if (m_shape) m_shape->GetEventHandler()->OnSizingBeginDragLeft(this, x, y, keys, attachment);
}

void wxControlPoint::OnEndDragLeft(double x, double y, int keys, int attachment) {
  if (m_shape) m_shape->GetEventHandler()->OnSizingEndDragLeft(this, x, y, keys, attachment);
}

bool wxControlPoint::GetAttachmentPosition(int, double* x, double* y, int, int, wxLineShape*) {
  *x = m_xpos;
  *y = m_ypos;
  return true;
}

wxPolygonControlPoint::wxPolygonControlPoint(wxShapeCanvas* canvas, wxShape* object, double size,
                                             wxRealPoint* vertex, double the_xoffset, double the_yoffset)
    : wxControlPoint(canvas, object, size, the_xoffset, the_yoffset, 0), m_polygonVertex(vertex),
      m_originalSize(0.0, 0.0), m_originalDistance(0.0), m_newSize(0.0, 0.0) {}

// Both dimensions scale by one ratio, so the proportions stay. With a starting size of 100 by 60
// and a starting distance of 50, a mouse 75 from the centre gives 1.5, hence 150 by 90. The
// starting distance must be above zero.
void wxPolygonControlPoint::CalculateNewSize(double x, double y) {
  if (!m_shape) return;
  const double dx = x - m_shape->GetX(), dy = y - m_shape->GetY();
  const double distance = std::sqrt(dx * dx + dy * dy);
  m_newSize.x = distance / m_originalDistance * m_originalSize.x;
  m_newSize.y = distance / m_originalDistance * m_originalSize.y;
}

void wxPolygonControlPoint::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {
  wxControlPoint::OnDragLeft(draw, x, y, keys, attachment);
}

void wxPolygonControlPoint::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  wxControlPoint::OnBeginDragLeft(x, y, keys, attachment);
}

void wxPolygonControlPoint::OnEndDragLeft(double x, double y, int keys, int attachment) {
  wxControlPoint::OnEndDragLeft(x, y, keys, attachment);
}

// ---------------------------------------------------------------------------------------------
// The shape's handles

void wxShape::ComputeHandleOffsets(double offsetsX[8], double offsetsY[8]) {
  double maxX, maxY, minX, minY;
  GetBoundingBoxSizeWithShadow(&maxX, &maxY);
  GetBoundingBoxSize(&minX, &minY);
  // Four units outside the box; a shadow pushes the right and bottom handles further out.
  const double wide = minX + kShapeHandleSize + 2;
  const double high = minY + kShapeHandleSize + 2;
  // For a box of 100 by 60 without a shadow the offsets are 54 and 34 either way, which leaves one
  // unit between the box and a handle 6 wide. If a shadow adds 5 to the width, right becomes 59
  // while left stays -54.
  const double top = -high / 2, bottom = high / 2 + (maxY - minY);
  const double left = -wide / 2, right = wide / 2 + (maxX - minX);
  // Clockwise from the top left corner: even slots are corners, odd ones the middles of sides. The
  // kinds in MakeControlPoints follow the same order.
  const double xs[8] = {left, 0, right, right, right, 0, left, left};
  const double ys[8] = {top, top, top, 0, bottom, bottom, bottom, 0};
  std::copy(xs, xs + 8, offsetsX);
  std::copy(ys, ys + 8, offsetsY);
}

void wxShape::MakeControlPoints() {
  static const int kinds[8] = {CONTROL_POINT_DIAGONAL, CONTROL_POINT_VERTICAL,   CONTROL_POINT_DIAGONAL,
                               CONTROL_POINT_HORIZONTAL, CONTROL_POINT_DIAGONAL, CONTROL_POINT_VERTICAL,
                               CONTROL_POINT_DIAGONAL, CONTROL_POINT_HORIZONTAL};
  double xs[8], ys[8];
  ComputeHandleOffsets(xs, ys);
  for (int i = 0; i < 8; ++i) {
    auto* handle = new wxControlPoint(m_canvas, this, kShapeHandleSize, xs[i], ys[i], kinds[i]);
    if (m_canvas) m_canvas->AddShape(handle);
    // The handle is now known to both the canvas and this list. Nothing here clears an older set,
    // so that must be deleted first or the shape ends up with two.
    m_controlPoints.Append(handle);
  }
}

void wxShape::ResetControlPoints() {
  ResetRequiredControlPoints();
  if (m_controlPoints.GetCount() < 1) return;
  double xs[8], ys[8];
  ComputeHandleOffsets(xs, ys);
  int i = 0;
  for (wxNode* node = m_controlPoints.GetFirst(); node && i < 8; node = node->GetNext(), ++i) {
    auto* handle = qmDynamicCast<wxControlPoint>(node->GetData());
    // An entry of another class is skipped but still uses up its slot, so the handles after it
    // keep their own offsets.
    if (!handle) continue;
    handle->m_xoffset = xs[i];
    handle->m_yoffset = ys[i];
    handle->SetX(m_xpos + xs[i]);
    handle->SetY(m_ypos + ys[i]);
  }
}

void wxShape::DeleteControlPoints(wxDC* dc) {
  for (wxNode* node = m_controlPoints.GetFirst(); node; node = node->GetNext()) {
    auto* handle = static_cast<wxShape*>(node->GetData());
    // The repaint is requested and the canvas lets go of the handle while the object still exists;
    // deleting it first would leave both calls with a dangling pointer.
    handle->Refresh();
    if (m_canvas) m_canvas->RemoveShape(handle);
    delete handle;
  }
  m_controlPoints.Clear();
  // The walk stops at a division, so shapes inside it keep their handles. OnDrawControlPoints
  // stops at the same place.
  if (qmShapeIsDivision(this)) return;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->DeleteControlPoints(dc);
}

void wxShape::OnDrawControlPoints(wxDC& dc) {
  if (!m_drawHandles) return;
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.SetPen(*wxBLACK_PEN);
  for (wxNode* node = m_controlPoints.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->Draw(dc);
  if (qmShapeIsDivision(this)) return;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->GetEventHandler()->OnDrawControlPoints(dc);
}

// ---------------------------------------------------------------------------------------------
// Resizing by a handle

namespace {
// The new size and centre for the mouse at (x, y) while `pt` is dragged; stored in the drag state.
void ComputeHandleSizingStep(wxShape& shape, const wxControlPoint& pt, double x, double y, int keys) {
  qmShapeDragState& state = qmCurrentShapeDrag();
  double bWidth, bHeight;
  shape.GetBoundingBoxSize(&bWidth, &bHeight);
  double newWidth = 0.0, newHeight = 0.0, centreX = shape.GetX(), centreY = shape.GetY();

  if (shape.GetCentreResize()) {
    newWidth = 2.0 * std::fabs(x - shape.GetX());
    // Height in proportion to the width; the cases below replace it unless the proportions are to
    // be kept. A box of 100 by 50 with the mouse 80 to the side of its centre becomes 160 by 80.
    newHeight = bWidth != 0.0 ? bHeight * newWidth / bWidth : 0.0;
    switch (pt.m_type) {
      case CONTROL_POINT_VERTICAL:
        newHeight = 2.0 * std::fabs(y - shape.GetY());
        if (shape.GetMaintainAspectRatio())
          newWidth = bHeight != 0.0 ? bWidth * newHeight / bHeight : 0.0;
        else
          newWidth = bWidth;
        break;
      case CONTROL_POINT_HORIZONTAL:
        if (!shape.GetMaintainAspectRatio()) newHeight = bHeight;
        break;
      case CONTROL_POINT_DIAGONAL:
        if (!(keys & KEY_SHIFT)) newHeight = 2.0 * std::fabs(y - shape.GetY());
        break;
      default: newHeight = 2.0 * std::fabs(y - shape.GetY()); break;
    }
  } else {
    // Sorting the mouse against the fixed side keeps the size from going negative: once dragged
    // past that side, the shape opens out beyond it.
    double x1 = std::min(state.fixedX, x), x2 = std::max(state.fixedX, x);
    double y1 = std::min(state.fixedY, y), y2 = std::max(state.fixedY, y);
    if (pt.m_type == CONTROL_POINT_HORIZONTAL) {
      y1 = state.fixedY;
      y2 = state.fixedY + state.startHeight;
    } else if (pt.m_type == CONTROL_POINT_VERTICAL) {
      x1 = state.fixedX;
      x2 = state.fixedX + state.startWidth;
    } else if (pt.m_type == CONTROL_POINT_DIAGONAL && ((keys & KEY_SHIFT) || shape.GetMaintainAspectRatio())) {
      // The width decides and the height follows: a start of 100 by 50 dragged to a width of 160
      // gets d = 80. Whether the fixed side lies above the centre tells which of top and bottom is
      // recomputed.
      const double d = state.startWidth != 0.0 ? state.startHeight / state.startWidth * (x2 - x1) : 0.0;
      if (state.fixedY < shape.GetY())
        y2 = y1 + d;
      else
        y1 = y2 - d;
    }
    newWidth = x2 - x1;
    newHeight = y2 - y1;
    if (pt.m_type == CONTROL_POINT_VERTICAL && shape.GetMaintainAspectRatio())
      newWidth = bHeight != 0.0 ? bWidth * newHeight / bHeight : 0.0;
    if (pt.m_type == CONTROL_POINT_HORIZONTAL && shape.GetMaintainAspectRatio())
      newHeight = bWidth != 0.0 ? bHeight * newWidth / bWidth : 0.0;
    // Taken after the proportions have adjusted the sizes and measured from x1 and y1, so a width
    // that follows the height grows to the right and the left side stays where it was.
    centreX = x1 + newWidth / 2;
    centreY = y1 + newHeight / 2;
  }
  state.newWidth = shape.GetFixedWidth() ? bWidth : newWidth;
  state.newHeight = shape.GetFixedHeight() ? bHeight : newHeight;
  state.newCentreX = centreX;
  state.newCentreY = centreY;
}

void ShowHandleSizingOutline(wxShape& shape) {
  const qmShapeDragState& state = qmCurrentShapeDrag();
  if (shape.GetCanvas())
    shape.GetCanvas()->AddOutlineFeedback(&shape, state.newCentreX, state.newCentreY, state.newWidth,
                                          state.newHeight);
}
}  // namespace

void wxShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment) {
  if (m_canvas && !m_canvas->HasCapture()) m_canvas->CaptureMouse();
  qmShapeDragState& state = qmCurrentShapeDrag();
  double bWidth, bHeight;
  GetBoundingBoxSize(&bWidth, &bHeight);
  // The side opposite the handle stays put. For a centre at 100 and a width of 80, a handle on the
  // right fixes x at 60 and one on the left fixes it at 140.
  state.fixedX = pt->GetX() < m_xpos ? m_xpos + bWidth / 2 : m_xpos - bWidth / 2;
  state.fixedY = pt->GetY() < m_ypos ? m_ypos + bHeight / 2 : m_ypos - bHeight / 2;
  // A handle in the middle of a side changes one direction only. For the other, the step starts
  // from the top or left recorded here and adds the starting height or width.
  if (pt->m_type == CONTROL_POINT_HORIZONTAL) state.fixedY = m_ypos - bHeight / 2;
  if (pt->m_type == CONTROL_POINT_VERTICAL) state.fixedX = m_xpos - bWidth / 2;
  state.startWidth = bWidth;
  state.startHeight = bHeight;
  // Fills in the new size at once, so a release without any drag in between has values to apply.
  ComputeHandleSizingStep(*this, *pt, x, y, keys);
  if (m_canvas) m_canvas->ClearDragFeedback();
  ShowHandleSizingOutline(*this);
}

void wxShape::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys, int attachment) {
  ComputeHandleSizingStep(*this, *pt, x, y, keys);
  if (!draw) {
    if (m_canvas) m_canvas->ClearDragFeedback();
    return;
  }
  ShowHandleSizingOutline(*this);
}

// The mouse position passed in is not used: size and centre come from the last step stored in the
// drag state.
void wxShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment) {
  if (m_canvas) {
    if (m_canvas->HasCapture()) m_canvas->ReleaseMouse();
    m_canvas->ClearDragFeedback();
  }
  const qmShapeDragState& state = qmCurrentShapeDrag();
  Recompute();
  ResetControlPoints();
  // Erased while the shape still has its old size and place, since SetSize and Move below
  // overwrite both.
  Erase();
  SetSize(state.newWidth, state.newHeight);
  if (m_centreResize)
    Move(m_xpos, m_ypos);
  else
    Move(state.newCentreX, state.newCentreY);
  double width, height;
  GetBoundingBoxSizeWithShadow(&width, &height);
  GetEventHandler()->OnEndSize(width, height);
  if (m_canvas) m_canvas->Refresh(true);
}
