/*
 * Gives the simple shapes their size, outline, drawing and line end points. Positions are centres,
 * so drawing first works out the left and top edges by taking off half the size. A shape with a
 * shadow paints it before its body, so the body covers the overlap. Resizing passes the new size
 * to the attachments, stores it and then resets the text region, while copying runs from the base
 * class down to the fields each kind adds.
 */
#include "shapes/basicshapes.h"
#include "foundation/kindcast.h"

#include "shapes/shapeutils.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxRectangleShape, wxShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxTextShape, wxRectangleShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxEllipseShape, wxShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxCircleShape, wxEllipseShape);

// A radius of zero or more is already in drawing units. A negative one is scaled by the shorter
// side: -0.25 on an 80 by 40 box gives 0.25 * 40 = 10.
double ShapeCornerRadiusInUnits(double radius, double width, double height) {
  if (radius >= 0) return radius;
  return -radius * std::min(std::fabs(width), std::fabs(height));
}

namespace {
// Selects the shape's pen (a width of 0 means no outline) and brush.
void SelectShapePenAndBrush(wxDC& dc, wxPen* pen, wxBrush* brush) {
  // A null pen or brush leaves whatever the context has selected, which after a shadow is the
  // shadow's pen or brush.
  if (pen) {
    if (pen->GetWidth() == 0)
      dc.SetPen(g_oglTransparentPen ? *g_oglTransparentPen : *wxTRANSPARENT_PEN);
    else
      dc.SetPen(*pen);
  }
  if (brush) dc.SetBrush(*brush);
}

// Adding a half before the cast rounds positive coordinates to the nearest unit: 10.4 gives 10 and
// 10.5 gives 11.
wxCoord RoundShapeCoord(double value) { return static_cast<wxCoord>(value + 0.5); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Rectangle

wxRectangleShape::wxRectangleShape(double width, double height)
    : m_width(width), m_height(height), m_cornerRadius(0.0) {
  SetDefaultRegionSize();
}

void wxRectangleShape::GetBoundingBoxSize(double* width, double* height) {
  *width = m_width;
  *height = m_height;
}

bool wxRectangleShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) {
  double w, h;
  GetBoundingBoxSizeWithShadow(&w, &h);
  // Only the outer point (x2, y2) and the centre decide the end; x1 and y1 are not used. The box
  // includes the shadow, so lines stop at the shadow's extent.
  FindRectangleEnd(w, h, m_xpos, m_ypos, x2, y2, x3, y3);
  return true;
}

void wxRectangleShape::SetSize(double x, double y, bool recursive) {
  // Called while m_width and m_height still hold the old size, so the old and new sizes can both
  // be seen at this point.
  SetAttachmentSize(x, y);
  // Neither side goes below 1, so a resize to 0 or a negative value still leaves a box.
  m_width = std::max(x, 1.0);
  m_height = std::max(y, 1.0);
  SetDefaultRegionSize();
}

void wxRectangleShape::Copy(wxShape& copy) {
  wxShape::Copy(copy);
  // A target of another kind gets only the base fields; the cast then gives null and the rest is
  // skipped.
  if (auto* rect = qmDynamicCast<wxRectangleShape>(&copy)) {
    rect->m_width = m_width;
    rect->m_height = m_height;
    rect->m_cornerRadius = m_cornerRadius;
  }
}

void wxRectangleShape::OnDraw(wxDC& dc) {
  const double left = m_xpos - m_width / 2, top = m_ypos - m_height / 2;
  const double radius = ShapeCornerRadiusInUnits(m_cornerRadius, m_width, m_height);
  // Shared by shadow and body so that both get the same size and corners and differ only in
  // position. With a centre of 100 and a width of 40, left is 80, and a shadow offset of 6 draws
  // the shadow from 86.
  auto drawBox = [&](double x, double y) {
    if (m_cornerRadius != 0.0)
      dc.DrawRoundedRectangle(RoundShapeCoord(x), RoundShapeCoord(y), RoundShapeCoord(m_width),
                              RoundShapeCoord(m_height), radius);
    else
      dc.DrawRectangle(RoundShapeCoord(x), RoundShapeCoord(y), RoundShapeCoord(m_width), RoundShapeCoord(m_height));
  };
  if (m_shadowMode != SHADOW_NONE) {
    if (m_shadowBrush) dc.SetBrush(*m_shadowBrush);
    dc.SetPen(g_oglTransparentPen ? *g_oglTransparentPen : *wxTRANSPARENT_PEN);
    drawBox(left + m_shadowOffsetX, top + m_shadowOffsetY);
  }
  SelectShapePenAndBrush(dc, m_pen, m_brush);
  drawBox(left, top);
}

// ---------------------------------------------------------------------------------------------
// Text box

wxTextShape::wxTextShape(double width, double height) : wxRectangleShape(width, height) {
  SetDefaultRegionSize();
}

void wxTextShape::Copy(wxShape& copy) { wxRectangleShape::Copy(copy); }

// ---------------------------------------------------------------------------------------------
// Ellipse and circle

wxEllipseShape::wxEllipseShape(double width, double height) : m_width(width), m_height(height) {
  SetDefaultRegionSize();
}

void wxEllipseShape::GetBoundingBoxSize(double* width, double* height) {
  *width = m_width;
  *height = m_height;
}

bool wxEllipseShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) {
  double w, h;
  GetBoundingBoxSizeWithShadow(&w, &h);
  // The line is followed from the outer point (x2, y2) inwards to (x1, y1), against the box
  // including the shadow.
  IntersectEllipse(m_xpos, m_ypos, w, h, x2, y2, x1, y1, x3, y3);
  return true;
}

void wxEllipseShape::SetSize(double x, double y, bool recursive) {
  SetAttachmentSize(x, y);
  // Unlike the rectangle, the size is stored as given, with no minimum of 1.
  m_width = x;
  m_height = y;
  SetDefaultRegionSize();
}

void wxEllipseShape::Copy(wxShape& copy) {
  wxShape::Copy(copy);
  if (auto* ellipse = qmDynamicCast<wxEllipseShape>(&copy)) {
    ellipse->m_width = m_width;
    ellipse->m_height = m_height;
  }
}

void wxEllipseShape::OnDraw(wxDC& dc) {
  if (m_shadowMode != SHADOW_NONE) {
    if (m_shadowBrush) dc.SetBrush(*m_shadowBrush);
    dc.SetPen(g_oglTransparentPen ? *g_oglTransparentPen : *wxTRANSPARENT_PEN);
    // Coordinates are truncated here, where the rectangle rounds: a left edge of 10.7 is drawn at
    // 10.
    dc.DrawEllipse(static_cast<wxCoord>(m_xpos - m_width / 2 + m_shadowOffsetX),
                   static_cast<wxCoord>(m_ypos - m_height / 2 + m_shadowOffsetY), static_cast<wxCoord>(m_width),
                   static_cast<wxCoord>(m_height));
  }
  SelectShapePenAndBrush(dc, m_pen, m_brush);
  dc.DrawEllipse(static_cast<wxCoord>(m_xpos - m_width / 2), static_cast<wxCoord>(m_ypos - m_height / 2),
                 static_cast<wxCoord>(m_width), static_cast<wxCoord>(m_height));
}

// Finds where a line meets the curve itself instead of the bounding box. Branching mode is left to
// the base class, and without attachments every line goes to the centre.
bool wxEllipseShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth, int noArcs,
                                           wxLineShape* line) {
  if (m_attachmentMode == ATTACHMENT_MODE_BRANCHING)
    return wxShape::GetAttachmentPosition(attachment, x, y, nth, noArcs, line);
  if (m_attachmentMode == ATTACHMENT_MODE_NONE) {
    *x = m_xpos;
    *y = m_ypos;
    return true;
  }
  const double left = m_xpos - m_width / 2, top = m_ypos - m_height / 2;
  // Physical sides are 0 top, 1 right, 2 bottom and 3 left. The logical number is translated
  // first, and again below where the two opposite sides are told apart.
  switch (LogicalToPhysicalAttachment(attachment)) {
    case 0:
    case 2: {
      // Spaced lines divide the width evenly and keep off the ends: with left 0, width 100 and
      // three lines, nth 0, 1 and 2 give 25, 50 and 75.
      const double px = m_spaceAttachments ? left + (nth + 1) * m_width / (noArcs + 1) : m_xpos;
      const double farY = (LogicalToPhysicalAttachment(attachment) == 0) ? m_ypos - m_height - 500
                                                                          : m_ypos + m_height + 500;
      // A vertical line from a point well outside the ellipse to the height of its centre must
      // cross the near half of the curve, and that crossing is the attachment point.
      IntersectEllipse(m_xpos, m_ypos, m_width, m_height, px, farY, px, m_ypos, x, y);
      return true;
    }
    case 1:
    case 3: {
      // The same even spacing as above, measured down the height, with a horizontal line then run
      // towards the centre.
      const double py = m_spaceAttachments ? top + (nth + 1) * m_height / (noArcs + 1) : m_ypos;
      const double farX = (LogicalToPhysicalAttachment(attachment) == 1) ? m_xpos + m_width + 500
                                                                          : m_xpos - m_width - 500;
      IntersectEllipse(m_xpos, m_ypos, m_width, m_height, farX, py, m_xpos, py, x, y);
      return true;
    }
    default: return wxShape::GetAttachmentPosition(attachment, x, y, nth, noArcs, line);
  }
}

wxCircleShape::wxCircleShape(double diameter) : wxEllipseShape(diameter, diameter) {
  SetMaintainAspectRatio(true);
}

bool wxCircleShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) {
  // Every point of the edge is one radius from the centre, so no ellipse intersection is needed.
  // The shadow is not counted here, unlike for the ellipse.
  PointAlongLine(m_width / 2, m_xpos, m_ypos, x2, y2, x3, y3);
  return true;
}

void wxCircleShape::Copy(wxShape& copy) { wxEllipseShape::Copy(copy); }
