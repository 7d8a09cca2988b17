/*
 * Shows a recorded drawing as a shape that can be resized, turned and recoloured. It holds four
 * recordings, one per quarter turn, and m_currentAngle picks the one that recording calls write to
 * and that drawing and perimeter queries read, so a caller selects the angle before recording into
 * it. Rotate switches to a recording made for the new angle or turns the first one, while size
 * changes and moves go to every recording that has operations. Without an outline operation that
 * answers, the rectangle base class does.
 */
#include "shapes/drawnshape.h"
#include "foundation/kindcast.h"

#include "shapes/shapeutils.h"

#include <wx/dc.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxDrawnShape, wxRectangleShape);

wxDrawnShape::wxDrawnShape() : wxRectangleShape(100.0, 50.0), m_currentAngle(0) {}

void wxDrawnShape::OnDraw(wxDC& dc) {
  wxPseudoMetaFile& metafile = m_metafiles[m_currentAngle];
  // The shadow is played first so that the shape covers it. Both passes use the same recording,
  // and the colours set for the shadow stay in it until the lines below replace them.
  if (m_shadowMode != SHADOW_NONE) {
    if (m_shadowBrush) metafile.SetFillBrush(m_shadowBrush);
    metafile.SetOutlinePen(g_oglTransparentPen);
    metafile.Draw(dc, m_xpos + m_shadowOffsetX, m_ypos + m_shadowOffsetY);
  }
  // The recording's outline and fill take the shape's colours.
  metafile.SetOutlinePen(m_pen);
  metafile.SetFillBrush(m_brush);
  metafile.Draw(dc, m_xpos, m_ypos);
}

namespace {
// Gives the operation marked as outline, or null when the stored index falls outside the operation
// list, as a negative one does. The pointer comes from the recording's list and is good only while
// that operation stays there.
wxDrawOp* DrawnShapeOutlineOp(wxPseudoMetaFile& metafile) {
  const int index = metafile.GetOutlineOp();
  if (index < 0 || static_cast<size_t>(index) >= metafile.GetOps().GetCount()) return nullptr;
  return static_cast<wxDrawOp*>(metafile.GetOps().Item(static_cast<size_t>(index))->GetData());
}
}  // namespace

void wxDrawnShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h) {
  if (wxDrawOp* outline = DrawnShapeOutlineOp(m_metafiles[m_currentAngle]))
    if (outline->DrawOutline(dc, x, y, w, h, m_width, m_height)) return;
  wxRectangleShape::OnDrawOutline(dc, x, y, w, h);
}

bool wxDrawnShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) {
  if (wxDrawOp* outline = DrawnShapeOutlineOp(m_metafiles[m_currentAngle]))
    if (outline->FindPerimeterPoint(x1, y1, x2, y2, x3, y3, m_xpos, m_ypos, m_attachmentMode)) return true;
  return wxRectangleShape::GetPerimeterPoint(x1, y1, x2, y2, x3, y3);
}

void wxDrawnShape::CalculateSize() { m_metafiles[m_currentAngle].CalculateSize(this); }

void wxDrawnShape::SetSize(double w, double h, bool recursive) {
  SetAttachmentSize(w, h);
  // The factors need the old size, so they are taken before m_width and m_height change: going
  // from 100 to 150 wide gives 1.5. A zero side has no ratio and scales by 1.0.
  const double scaleX = m_width == 0.0 ? 1.0 : w / m_width;
  const double scaleY = m_height == 0.0 ? 1.0 : h / m_height;
  for (wxPseudoMetaFile& metafile : m_metafiles)
    if (metafile.HasOperations()) metafile.Scale(scaleX, scaleY);
  m_width = w;
  m_height = h;
  SetDefaultRegionSize();
}

void wxDrawnShape::Scale(double sx, double sy) {
  for (wxPseudoMetaFile& metafile : m_metafiles) {
    // CalculateSize also writes to the shape, so an empty recording is passed over and cannot set
    // the size.
    if (!metafile.HasOperations()) continue;
    metafile.Scale(sx, sy);
    metafile.CalculateSize(this);
  }
}

void wxDrawnShape::Translate(double x, double y) {
  for (wxPseudoMetaFile& metafile : m_metafiles) {
    if (!metafile.HasOperations()) continue;
    metafile.Translate(x, y);
    metafile.CalculateSize(this);
  }
}

void wxDrawnShape::Rotate(double x, double y, double theta) {
  static const double quarterTurns[4] = {0.0, 1.5707963267948966, 3.141592653589793, 4.71238898038469};
  int index = 0;
  // An angle within 0.0001 of a quarter turn picks that recording, so 1.5708 picks index 1. Other
  // angles, and quarter turns with nothing recorded, fall back to recording 0, the only one turned
  // by calculation.
  for (int i = 0; i < 4; ++i)
    if (std::fabs(theta - quarterTurns[i]) < 0.0001) index = i;
  if (!m_metafiles[index].HasOperations()) index = 0;
  m_currentAngle = index;
  if (index == 0) {
    if (!m_metafiles[0].GetRotateable()) return;
    m_metafiles[0].Rotate(x, y, theta);
  }
  // Recording 0 takes the absolute angle, but the attachment points already stand at m_rotation,
  // so they move by the difference only: from 0.5 to 1.5 they turn by 1.0.
  const double delta = theta - m_rotation;
  const double cosDelta = std::cos(delta), sinDelta = std::sin(delta);
  for (wxNode* node = m_attachmentPoints.GetFirst(); node; node = node->GetNext()) {
    auto* point = static_cast<wxAttachmentPoint*>(node->GetData());
    // Both offsets are read before either coordinate is written, since each new coordinate needs
    // both old ones.
    const double px = point->m_x - x, py = point->m_y - y;
    point->m_x = x + px * cosDelta - py * sinDelta;
    point->m_y = y + px * sinDelta + py * cosDelta;
  }
  m_rotation = theta;
  m_metafiles[m_currentAngle].CalculateSize(this);
}

void wxDrawnShape::Copy(wxShape& copy) {
  wxRectangleShape::Copy(copy);
  auto* drawn = qmDynamicCast<wxDrawnShape>(&copy);
  if (!drawn) return;
  for (int i = 0; i < 4; ++i) m_metafiles[i].Copy(drawn->m_metafiles[i]);
  drawn->m_currentAngle = m_currentAngle;
}

void wxDrawnShape::DrawLine(const wxPoint& pt1, const wxPoint& pt2) { m_metafiles[m_currentAngle].DrawLine(pt1, pt2); }
void wxDrawnShape::DrawRectangle(const wxRect& rect) { m_metafiles[m_currentAngle].DrawRectangle(rect); }
void wxDrawnShape::DrawRoundedRectangle(const wxRect& rect, double radius) {
  m_metafiles[m_currentAngle].DrawRoundedRectangle(rect, radius);
}
void wxDrawnShape::DrawArc(const wxPoint& centrePt, const wxPoint& startPt, const wxPoint& endPt) {
  m_metafiles[m_currentAngle].DrawArc(centrePt, startPt, endPt);
}
void wxDrawnShape::DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle) {
  m_metafiles[m_currentAngle].DrawEllipticArc(rect, startAngle, endAngle);
}
void wxDrawnShape::DrawEllipse(const wxRect& rect) { m_metafiles[m_currentAngle].DrawEllipse(rect); }
void wxDrawnShape::DrawPoint(const wxPoint& pt) { m_metafiles[m_currentAngle].DrawPoint(pt); }
void wxDrawnShape::DrawText(const wxString& text, const wxPoint& pt) { m_metafiles[m_currentAngle].DrawText(text, pt); }
void wxDrawnShape::DrawLines(int n, wxPoint pts[]) { m_metafiles[m_currentAngle].DrawLines(n, pts); }
void wxDrawnShape::DrawPolygon(int n, wxPoint pts[], int flags) {
  if (flags & oglMETAFLAGS_ATTACHMENTS) {
    // The polygon's points replace the earlier attachments and are numbered by their index, 0 to n
    // - 1.
    ClearAttachments();
    for (int i = 0; i < n; ++i) m_attachmentPoints.Append(new wxAttachmentPoint(i, pts[i].x, pts[i].y));
  }
  m_metafiles[m_currentAngle].DrawPolygon(n, pts, flags);
}
void wxDrawnShape::DrawSpline(int n, wxPoint pts[]) { m_metafiles[m_currentAngle].DrawSpline(n, pts); }
void wxDrawnShape::SetClippingRect(const wxRect& rect) { m_metafiles[m_currentAngle].SetClippingRect(rect); }
void wxDrawnShape::DestroyClippingRect() { m_metafiles[m_currentAngle].DestroyClippingRect(); }
void wxDrawnShape::SetRecordedPen(wxPen* pen, bool isOutline) { m_metafiles[m_currentAngle].SetPen(pen, isOutline); }
void wxDrawnShape::SetRecordedBrush(wxBrush* brush, bool isFill) {
  m_metafiles[m_currentAngle].SetBrush(brush, isFill);
}
void wxDrawnShape::SetRecordedFont(wxFont* font) { m_metafiles[m_currentAngle].SetFont(font); }
void wxDrawnShape::SetRecordedTextColour(const wxColour& colour) { m_metafiles[m_currentAngle].SetTextColour(colour); }
void wxDrawnShape::SetRecordedBackgroundColour(const wxColour& colour) {
  m_metafiles[m_currentAngle].SetBackgroundColour(colour);
}
void wxDrawnShape::SetRecordedBackgroundMode(int mode) { m_metafiles[m_currentAngle].SetBackgroundMode(mode); }
