/*
 * Records drawing calls as a list of operations that can be replayed on a device context, scaled,
 * moved, turned, measured and copied. The recording methods append to m_ops and Draw plays the
 * records in order, so a pen, brush, font or clipping record affects the drawing records after it.
 * Pen, brush and font records hold an index into m_gdiObjects, and m_outlineColours and
 * m_fillColours list the indices that the metafile's own outline pen or fill brush replaces at
 * play time, so these lists must change together. The metafile owns its records but not the pens,
 * brushes and fonts.
 */
#include "shapes/drawnshape.h"
#include "foundation/kindcast.h"

#include "shapes/shapeutils.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxPseudoMetaFile, wxObject);

namespace {
// Metafile coordinates become device integers by adding 0.5 and truncating toward zero.
int MetafileRound(double value) { return static_cast<int>(value + 0.5); }

const double kMetafileDegreesPerRadian = 57.29577951308232;
const double kMetafileRadiansPerDegree = 0.017453292519943295;

// Turns the point in place about (x, y). Both differences are taken before *px is written, because
// the new y also needs the old x. With sine 1 and cosine 0 about the origin, (10, 0) becomes (0,
// 10).
void TurnMetafilePoint(double x, double y, double sinTheta, double cosTheta, double* px, double* py) {
  const double dx = *px - x, dy = *py - y;
  *px = x + cosTheta * dx - sinTheta * dy;
  *py = y + sinTheta * dx + cosTheta * dy;
}

bool MetafileListHas(const std::vector<int>& list, int index) {
  return std::find(list.begin(), list.end(), index) != list.end();
}

// Gives null for an index outside the list or an empty slot, and Play then leaves the device
// context's current pen, brush or font as it is.
template <class T>
T* MetafileGdiObjectAt(wxList& objects, int index) {
  if (index < 0 || static_cast<size_t>(index) >= objects.GetCount()) return nullptr;
  wxObject* object = static_cast<wxObject*>(objects.Item(static_cast<size_t>(index))->GetData());
  return object ? qmDynamicCast<T>(object) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Operations

wxOpSetGDI::wxOpSetGDI(int theOp, wxPseudoMetaFile* theImage, int theGdiIndex, int theMode)
    : wxDrawOp(theOp), m_gdiIndex(theGdiIndex), m_image(theImage), m_r(0), m_g(0), m_b(0), m_mode(theMode) {}

// The offsets are ignored because these records change drawing state and have no position. Indices
// are looked up in m_image at play time, so a later change of its outline pen or fill brush shows
// at the next Draw.
void wxOpSetGDI::Play(wxDC& dc, double, double) {
  switch (m_op) {
    case DRAWOP_SET_PEN:
      if (MetafileListHas(m_image->m_outlineColours, m_gdiIndex)) {
        // An index listed as outline colour never falls back to the recorded pen: while no outline
        // pen is set, the device context keeps the pen it has.
        if (m_image->m_outlinePen) dc.SetPen(*m_image->m_outlinePen);
      } else if (wxPen* pen = MetafileGdiObjectAt<wxPen>(m_image->m_gdiObjects, m_gdiIndex)) {
        dc.SetPen(*pen);
      }
      break;
    case DRAWOP_SET_BRUSH:
      // The outline list is checked before the fill list, so an index in both is painted in the
      // outline colour. The brush comes from wxTheBrushList, which keeps it, so it must not be
      // deleted here.
      if (MetafileListHas(m_image->m_outlineColours, m_gdiIndex)) {
        if (m_image->m_outlinePen)
          dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(m_image->m_outlinePen->GetColour(), wxBRUSHSTYLE_SOLID));
      } else if (MetafileListHas(m_image->m_fillColours, m_gdiIndex)) {
        if (m_image->m_fillBrush) dc.SetBrush(*m_image->m_fillBrush);
      } else if (wxBrush* brush = MetafileGdiObjectAt<wxBrush>(m_image->m_gdiObjects, m_gdiIndex)) {
        dc.SetBrush(*brush);
      }
      break;
    case DRAWOP_SET_FONT:
      if (wxFont* font = MetafileGdiObjectAt<wxFont>(m_image->m_gdiObjects, m_gdiIndex)) dc.SetFont(*font);
      break;
    case DRAWOP_SET_TEXT_COLOUR: dc.SetTextForeground(wxColour(m_r, m_g, m_b)); break;
    case DRAWOP_SET_BK_COLOUR: dc.SetTextBackground(wxColour(m_r, m_g, m_b)); break;
    case DRAWOP_SET_BK_MODE: dc.SetBackgroundMode(m_mode); break;
    default: break;
  }
}

// The copy must point at newImage, since Play reads the object and colour lists through that
// pointer. The colour channels are not constructor arguments and are carried over by hand.
wxDrawOp* wxOpSetGDI::Copy(wxPseudoMetaFile* newImage) {
  auto* op = new wxOpSetGDI(m_op, newImage, m_gdiIndex, m_mode);
  op->m_r = m_r;
  op->m_g = m_g;
  op->m_b = m_b;
  return op;
}

wxOpSetClipping::wxOpSetClipping(int theOp, double theX1, double theY1, double theX2, double theY2)
    : wxDrawOp(theOp), m_x1(theX1), m_y1(theY1), m_x2(theX2), m_y2(theY2) {}

// m_x2 and m_y2 are a width and a height, so the offset is added to the corner alone.
void wxOpSetClipping::Play(wxDC& dc, double xoffset, double yoffset) {
  if (m_op == DRAWOP_SET_CLIPPING_RECT)
    dc.SetClippingRegion(MetafileRound(m_x1 + xoffset), MetafileRound(m_y1 + yoffset), MetafileRound(m_x2),
                         MetafileRound(m_y2));
  else if (m_op == DRAWOP_DESTROY_CLIPPING_RECT)
    dc.DestroyClippingRegion();
}

wxDrawOp* wxOpSetClipping::Copy(wxPseudoMetaFile*) { return new wxOpSetClipping(m_op, m_x1, m_y1, m_x2, m_y2); }

void wxOpSetClipping::Scale(double xScale, double yScale) {
  m_x1 *= xScale;
  m_y1 *= yScale;
  m_x2 *= xScale;
  m_y2 *= yScale;
}

// Only the corner moves; the size in m_x2 and m_y2 must stay as it is.
void wxOpSetClipping::Translate(double x, double y) {
  m_x1 += x;
  m_y1 += y;
}

// The meaning of the coordinates depends on the operation. m_x2 and m_y2 are the end of a line,
// the start of an arc, or the width and height of a box. m_x3 and m_y3 are the end of an arc, or
// the start and end angles in radians of an elliptic arc; they start at 0 and the recording method
// fills them in afterwards. Play, Scale, Translate, Rotate and GetBounds must all agree on this.
wxOpDraw::wxOpDraw(int theOp, double theX1, double theY1, double theX2, double theY2, double radius,
                   const wxString& s)
    : wxDrawOp(theOp), m_x1(theX1), m_y1(theY1), m_x2(theX2), m_y2(theY2), m_x3(0.0), m_y3(0.0), m_radius(radius),
      m_textString(s) {}

void wxOpDraw::Play(wxDC& dc, double xoffset, double yoffset) {
  const int x1 = MetafileRound(m_x1 + xoffset), y1 = MetafileRound(m_y1 + yoffset);
  switch (m_op) {
    case DRAWOP_DRAW_LINE:
      dc.DrawLine(x1, y1, MetafileRound(m_x2 + xoffset), MetafileRound(m_y2 + yoffset));
      break;
    case DRAWOP_DRAW_RECT: dc.DrawRectangle(x1, y1, MetafileRound(m_x2), MetafileRound(m_y2)); break;
    case DRAWOP_DRAW_ROUNDED_RECT:
      dc.DrawRoundedRectangle(x1, y1, MetafileRound(m_x2), MetafileRound(m_y2), m_radius);
      break;
    case DRAWOP_DRAW_ELLIPSE: dc.DrawEllipse(x1, y1, MetafileRound(m_x2), MetafileRound(m_y2)); break;
    case DRAWOP_DRAW_POINT: dc.DrawPoint(x1, y1); break;
    // The record keeps the centre in its first point, while DrawArc expects start, end and then
    // centre.
    case DRAWOP_DRAW_ARC:
      dc.DrawArc(MetafileRound(m_x2 + xoffset), MetafileRound(m_y2 + yoffset), MetafileRound(m_x3 + xoffset),
                 MetafileRound(m_y3 + yoffset), x1, y1);
      break;
    case DRAWOP_DRAW_TEXT: dc.DrawText(m_textString, x1, y1); break;
    case DRAWOP_DRAW_ELLIPTIC_ARC: {
      // An arc of an ellipse without height has no point the device context can place (it asserts):
      // a drawing scaled down that far shows nothing of it.
      const int width = MetafileRound(m_x2), height = MetafileRound(m_y2);
      // The test is on the rounded size, so a height of 0.4, which rounds to 0, already skips the
      // arc. Angles go from radians to whole degrees: 1.5708 becomes 90.
      if (width != 0 && height != 0)
        dc.DrawEllipticArc(x1, y1, width, height, MetafileRound(m_x3 * kMetafileDegreesPerRadian),
                           MetafileRound(m_y3 * kMetafileDegreesPerRadian));
      break;
    }
    default: break;
  }
}

// The constructor does not take the third point, so it is copied separately; without it an arc
// would lose its end or its angles.
wxDrawOp* wxOpDraw::Copy(wxPseudoMetaFile*) {
  auto* op = new wxOpDraw(m_op, m_x1, m_y1, m_x2, m_y2, m_radius, m_textString);
  op->m_x3 = m_x3;
  op->m_y3 = m_y3;
  return op;
}

void wxOpDraw::Scale(double scaleX, double scaleY) {
  m_x1 *= scaleX;
  m_y1 *= scaleY;
  m_x2 *= scaleX;
  m_y2 *= scaleY;
  // For an elliptic arc the third pair holds angles, which must not change with size.
  if (m_op != DRAWOP_DRAW_ELLIPTIC_ARC) {
    m_x3 *= scaleX;
    m_y3 *= scaleY;
  }
  // There is a single corner radius, and it follows the horizontal scale: a radius of 5 scaled by
  // 2 across and 3 down becomes 10.
  m_radius *= scaleX;
}

void wxOpDraw::Translate(double x, double y) {
  m_x1 += x;
  m_y1 += y;
  // Lines and arcs keep further absolute points, which must move with the first one. For boxes the
  // second pair is a size, and for an elliptic arc the third pair is angles, so those stay.
  if (m_op == DRAWOP_DRAW_LINE) {
    m_x2 += x;
    m_y2 += y;
  } else if (m_op == DRAWOP_DRAW_ARC) {
    m_x2 += x;
    m_y2 += y;
    m_x3 += x;
    m_y3 += y;
  }
}

void wxOpDraw::Rotate(double x, double y, double theta, double sinTheta, double cosTheta) {
  switch (m_op) {
    case DRAWOP_DRAW_LINE:
      TurnMetafilePoint(x, y, sinTheta, cosTheta, &m_x1, &m_y1);
      TurnMetafilePoint(x, y, sinTheta, cosTheta, &m_x2, &m_y2);
      break;
    case DRAWOP_DRAW_ARC:
      TurnMetafilePoint(x, y, sinTheta, cosTheta, &m_x1, &m_y1);
      TurnMetafilePoint(x, y, sinTheta, cosTheta, &m_x2, &m_y2);
      TurnMetafilePoint(x, y, sinTheta, cosTheta, &m_x3, &m_y3);
      break;
    case DRAWOP_DRAW_RECT:
    case DRAWOP_DRAW_ROUNDED_RECT:
    case DRAWOP_DRAW_ELLIPSE:
    case DRAWOP_DRAW_ELLIPTIC_ARC: {
      // A box keeps its meaning only for quarter turns, which is how drawn shapes turn.
      double ax = m_x1, ay = m_y1, bx = m_x1 + m_x2, by = m_y1 + m_y2;
      TurnMetafilePoint(x, y, sinTheta, cosTheta, &ax, &ay);
      TurnMetafilePoint(x, y, sinTheta, cosTheta, &bx, &by);
      m_x1 = std::min(ax, bx);
      m_y1 = std::min(ay, by);
      m_x2 = std::fabs(bx - ax);
      m_y2 = std::fabs(by - ay);
      if (m_op == DRAWOP_DRAW_ELLIPTIC_ARC) {
        // The device context measures arc angles counter-clockwise: the arc turns with its points.
        m_x3 += theta;
        m_y3 += theta;
      }
      break;
    }
    default: break;
  }
}

// Copies the points, so the caller may free its array afterwards. A negative count is treated as
// zero and gives an empty record, which Play skips.
wxOpPolyDraw::wxOpPolyDraw(int theOp, int n, const wxRealPoint* thePoints)
    : wxDrawOp(theOp), m_noPoints(std::max(n, 0)), m_points(thePoints, thePoints + std::max(n, 0)) {}

void wxOpPolyDraw::Play(wxDC& dc, double xoffset, double yoffset) {
  // A record of one point, from a metafile or a caller, has nothing the device context can draw.
  if (!ShapePointsDrawable(m_points.size())) return;
  std::vector<wxPoint> points;
  points.reserve(m_points.size());
  const int n = static_cast<int>(m_points.size());
  // DrawSpline has no offset arguments, so the offset goes into each point before rounding.
  if (m_op == DRAWOP_DRAW_SPLINE) {
    for (const wxRealPoint& p : m_points)
      points.emplace_back(MetafileRound(p.x + xoffset), MetafileRound(p.y + yoffset));
    dc.DrawSpline(n, points.data());
    return;
  }
  // Lines and polygons are given their points without the offset, which is handed to the device
  // context separately.
  for (const wxRealPoint& p : m_points) points.emplace_back(MetafileRound(p.x), MetafileRound(p.y));
  if (m_op == DRAWOP_DRAW_POLYLINE)
    dc.DrawLines(n, points.data(), MetafileRound(xoffset), MetafileRound(yoffset));
  else if (m_op == DRAWOP_DRAW_POLYGON)
    dc.DrawPolygon(n, points.data(), MetafileRound(xoffset), MetafileRound(yoffset), wxODDEVEN_RULE);
}

// The points are self-contained, so unlike a pen or brush record this one needs no link to the new
// metafile.
wxDrawOp* wxOpPolyDraw::Copy(wxPseudoMetaFile*) {
  return new wxOpPolyDraw(m_op, static_cast<int>(m_points.size()), m_points.data());
}

void wxOpPolyDraw::Scale(double scaleX, double scaleY) {
  for (wxRealPoint& p : m_points) {
    p.x *= scaleX;
    p.y *= scaleY;
  }
}

void wxOpPolyDraw::Translate(double x, double y) {
  for (wxRealPoint& p : m_points) {
    p.x += x;
    p.y += y;
  }
}

void wxOpPolyDraw::Rotate(double x, double y, double, double sinTheta, double cosTheta) {
  for (wxRealPoint& p : m_points) TurnMetafilePoint(x, y, sinTheta, cosTheta, &p.x, &p.y);
}

// Draws the points as an unfilled polygon at (x, y), scaled from the old size to the given one,
// and leaves m_points unchanged. The pen is whatever the caller has selected.
bool wxOpPolyDraw::DrawOutline(wxDC& dc, double x, double y, double width, double height, double oldWidth,
                               double oldHeight) {
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // An old extent of zero gives a scale of 1 rather than a division by zero. The absolute value
  // keeps a negative width from mirroring the outline: -50 against an old 100 gives 0.5.
  const double scaleX = oldWidth != 0.0 ? std::fabs(width / oldWidth) : 1.0;
  const double scaleY = oldHeight != 0.0 ? std::fabs(height / oldHeight) : 1.0;
  std::vector<wxPoint> points;
  points.reserve(m_points.size());
  for (const wxRealPoint& p : m_points)
    points.emplace_back(MetafileRound(p.x * scaleX), MetafileRound(p.y * scaleY));
  if (ShapePointsDrawable(points.size()))
    dc.DrawPolygon(static_cast<int>(points.size()), points.data(), MetafileRound(x), MetafileRound(y),
                   wxODDEVEN_RULE);
  return true;
}

bool wxOpPolyDraw::FindPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3,
                                      double xOffset, double yOffset, int attachmentMode) {
  // A vertical line may run exactly through a vertex on the centre axis, so such a vertex is taken
  // directly. With y1 = 0, y2 = 50, a vertex (0, 20) and a yOffset of 100, the result is y = 120.
  // The vertex must lie on the side the line heads for, and the first match wins.
  if (attachmentMode == ATTACHMENT_MODE_NONE && x2 == x1 && !m_points.empty()) {
    for (const wxRealPoint& p : m_points) {
      if (p.x != 0.0) continue;
      if ((y1 < y2 && p.y > 0.0) || (y1 > y2 && p.y < 0.0)) {
        *x3 = xOffset;
        *y3 = yOffset + p.y;
        return true;
      }
    }
  }
  // Otherwise the points are made absolute with the offsets, and FindPolylineEnd works out where
  // the line meets the outline.
  std::vector<double> xs, ys;
  for (const wxRealPoint& p : m_points) {
    xs.push_back(p.x + xOffset);
    ys.push_back(p.y + yOffset);
  }
  FindPolylineEnd(static_cast<int>(xs.size()), xs.data(), ys.data(), x1, y1, x2, y2, x3, y3);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The metafile

wxPseudoMetaFile::wxPseudoMetaFile()
    : m_rotateable(true), m_width(0.0), m_height(0.0), m_outlineOp(-1), m_outlinePen(nullptr), m_fillBrush(nullptr),
      m_currentRotation(0.0) {}

// Delegating to the default constructor first gives every member a value before Copy calls Clear
// on this object. Copy is not const but only reads its source, hence the cast.
wxPseudoMetaFile::wxPseudoMetaFile(const wxPseudoMetaFile& mf) : wxPseudoMetaFile() {
  const_cast<wxPseudoMetaFile&>(mf).Copy(*this);
}

wxPseudoMetaFile::~wxPseudoMetaFile() { Clear(); }

// The records are deleted, while the pens, brushes and fonts are merely dropped from the list.
// Both colour lists go as well, since their entries are indices into m_gdiObjects and would
// otherwise point at objects recorded later.
void wxPseudoMetaFile::Clear() {
  for (wxNode* node = m_ops.GetFirst(); node; node = node->GetNext()) delete static_cast<wxDrawOp*>(node->GetData());
  m_ops.Clear();
  m_gdiObjects.Clear();
  m_outlineColours.clear();
  m_fillColours.clear();
  m_outlineOp = -1;
}

void wxPseudoMetaFile::Draw(wxDC& dc, double xoffset, double yoffset) {
  for (wxNode* node = m_ops.GetFirst(); node; node = node->GetNext())
    static_cast<wxDrawOp*>(node->GetData())->Play(dc, xoffset, yoffset);
}

void wxPseudoMetaFile::Scale(double sx, double sy) {
  for (wxNode* node = m_ops.GetFirst(); node; node = node->GetNext())
    static_cast<wxDrawOp*>(node->GetData())->Scale(sx, sy);
  m_width *= sx;
  m_height *= sy;
}

// Works from the current m_width and m_height, so these must be up to date, for example from
// CalculateSize. From a width of 50 to 100 the factor is 2, and Scale then stores 100. A zero
// extent is left unscaled.
void wxPseudoMetaFile::ScaleTo(double w, double h) {
  const double sx = m_width != 0.0 ? w / m_width : 1.0;
  const double sy = m_height != 0.0 ? h / m_height : 1.0;
  Scale(sx, sy);
}

void wxPseudoMetaFile::Translate(double x, double y) {
  for (wxNode* node = m_ops.GetFirst(); node; node = node->GetNext())
    static_cast<wxDrawOp*>(node->GetData())->Translate(x, y);
}

// theta is the absolute angle wanted, and the records are turned by the difference from the
// current one: at 0.5, a request for 1.5 turns them by 1. Asking for the same angle again does
// nothing, so repeated calls add no rounding. m_width and m_height are not updated here.
void wxPseudoMetaFile::Rotate(double x, double y, double theta) {
  const double delta = theta - m_currentRotation;
  if (delta == 0.0) return;
  const double sinDelta = std::sin(delta), cosDelta = std::cos(delta);
  for (wxNode* node = m_ops.GetFirst(); node; node = node->GetNext())
    static_cast<wxDrawOp*>(node->GetData())->Rotate(x, y, delta, sinDelta, cosDelta);
  m_currentRotation = theta;
}

void wxPseudoMetaFile::GetBounds(double* boundMinX, double* boundMinY, double* boundMaxX, double* boundMaxY) {
  // The extremes start out reversed, so the first included point replaces them all. Coordinates
  // are expected to lie within these starting values.
  double minX = 99999.9, minY = 99999.9, maxX = -99999.9, maxY = -99999.9;
  auto include = [&](double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  };
  for (wxNode* node = m_ops.GetFirst(); node; node = node->GetNext()) {
    auto* op = static_cast<wxDrawOp*>(node->GetData());
    const int code = op->GetOp();
    // This relies on the drawing codes being contiguous from DRAWOP_DRAW_LINE to
    // DRAWOP_DRAW_SPLINE. The code also decides the casts below, which have no runtime check, so a
    // new drawing code must match the class it is cast to.
    if (code < DRAWOP_DRAW_LINE || code > DRAWOP_DRAW_SPLINE) continue;
    if (code == DRAWOP_DRAW_POLYLINE || code == DRAWOP_DRAW_POLYGON || code == DRAWOP_DRAW_SPLINE) {
      for (const wxRealPoint& p : static_cast<wxOpPolyDraw*>(op)->m_points) include(p.x, p.y);
      continue;
    }
    auto* draw = static_cast<wxOpDraw*>(op);
    switch (code) {
      case DRAWOP_DRAW_LINE:
        include(draw->m_x1, draw->m_y1);
        include(draw->m_x2, draw->m_y2);
        break;
      case DRAWOP_DRAW_RECT:
      case DRAWOP_DRAW_ROUNDED_RECT:
      case DRAWOP_DRAW_ELLIPSE:
        include(draw->m_x1, draw->m_y1);
        include(draw->m_x1 + draw->m_x2, draw->m_y1 + draw->m_y2);
        break;
      case DRAWOP_DRAW_ARC:
        include(draw->m_x1, draw->m_y1);
        include(draw->m_x2, draw->m_y2);
        break;
      default: include(draw->m_x1, draw->m_y1); break;
    }
  }
  *boundMinX = minX;
  *boundMinY = minY;
  *boundMaxX = maxX;
  *boundMaxY = maxY;
}

// shape may be null, in which case only the metafile's own size is updated.
void wxPseudoMetaFile::CalculateSize(wxDrawnShape* shape) {
  double minX, minY, maxX, maxY;
  GetBounds(&minX, &minY, &maxX, &maxY);
  m_width = maxX - minX;
  m_height = maxY - minY;
  if (shape) {
    shape->SetWidth(m_width);
    shape->SetHeight(m_height);
  }
}

void wxPseudoMetaFile::Copy(wxPseudoMetaFile& copy) {
  // Without this test, copying onto itself would clear the source before it is read.
  if (&copy == this) return;
  // Clearing comes first because it resets m_outlineOp and the lists that are filled below.
  copy.Clear();
  copy.m_currentRotation = m_currentRotation;
  copy.m_width = m_width;
  copy.m_height = m_height;
  copy.m_rotateable = m_rotateable;
  copy.m_fillBrush = m_fillBrush;
  copy.m_outlinePen = m_outlinePen;
  copy.m_outlineOp = m_outlineOp;
  // Pens, brushes and fonts are shared: neither metafile owns them.
  for (wxNode* node = m_gdiObjects.GetFirst(); node; node = node->GetNext()) copy.m_gdiObjects.Append(node->GetData());
  // Each record is duplicated with the target as its image. The object list is copied in the same
  // order, so the indices in the records and colour lists stay valid.
  for (wxNode* node = m_ops.GetFirst(); node; node = node->GetNext())
    copy.m_ops.Append(static_cast<wxDrawOp*>(node->GetData())->Copy(&copy));
  copy.m_outlineColours = m_outlineColours;
  copy.m_fillColours = m_fillColours;
}

void wxPseudoMetaFile::DrawLine(const wxPoint& pt1, const wxPoint& pt2) {
  m_ops.Append(new wxOpDraw(DRAWOP_DRAW_LINE, pt1.x, pt1.y, pt2.x, pt2.y));
}

void wxPseudoMetaFile::DrawRectangle(const wxRect& rect) {
  m_ops.Append(new wxOpDraw(DRAWOP_DRAW_RECT, rect.x, rect.y, rect.width, rect.height));
}

void wxPseudoMetaFile::DrawRoundedRectangle(const wxRect& rect, double radius) {
  m_ops.Append(new wxOpDraw(DRAWOP_DRAW_ROUNDED_RECT, rect.x, rect.y, rect.width, rect.height, radius));
}

// The centre is stored first, then the start, and the end goes into the third point. Play puts
// them back in the order the device context wants.
void wxPseudoMetaFile::DrawArc(const wxPoint& centrePt, const wxPoint& startPt, const wxPoint& endPt) {
  auto* op = new wxOpDraw(DRAWOP_DRAW_ARC, centrePt.x, centrePt.y, startPt.x, startPt.y);
  op->m_x3 = endPt.x;
  op->m_y3 = endPt.y;
  m_ops.Append(op);
}

// The angles come in degrees and are kept in radians, the unit Rotate uses for theta; Play
// converts them back.
void wxPseudoMetaFile::DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle) {
  auto* op = new wxOpDraw(DRAWOP_DRAW_ELLIPTIC_ARC, rect.x, rect.y, rect.width, rect.height);
  op->m_x3 = startAngle * kMetafileRadiansPerDegree;
  op->m_y3 = endAngle * kMetafileRadiansPerDegree;
  m_ops.Append(op);
}

void wxPseudoMetaFile::DrawEllipse(const wxRect& rect) {
  m_ops.Append(new wxOpDraw(DRAWOP_DRAW_ELLIPSE, rect.x, rect.y, rect.width, rect.height));
}

void wxPseudoMetaFile::DrawPoint(const wxPoint& pt) { m_ops.Append(new wxOpDraw(DRAWOP_DRAW_POINT, pt.x, pt.y, 0, 0)); }

void wxPseudoMetaFile::DrawText(const wxString& text, const wxPoint& pt) {
  m_ops.Append(new wxOpDraw(DRAWOP_DRAW_TEXT, pt.x, pt.y, 0, 0, 0, text));
}

namespace {
// A null array or a count of zero or less gives an empty list, which the polygon, polyline and
// spline records accept.
std::vector<wxRealPoint> MetafileRealPoints(int n, const wxPoint pts[]) {
  std::vector<wxRealPoint> points;
  for (int i = 0; pts && i < n; ++i) points.emplace_back(pts[i].x, pts[i].y);
  return points;
}
}  // namespace

void wxPseudoMetaFile::DrawLines(int n, wxPoint pts[]) {
  const std::vector<wxRealPoint> points = MetafileRealPoints(n, pts);
  m_ops.Append(new wxOpPolyDraw(DRAWOP_DRAW_POLYLINE, static_cast<int>(points.size()), points.data()));
}

void wxPseudoMetaFile::DrawPolygon(int n, wxPoint pts[], int flags) {
  const std::vector<wxRealPoint> points = MetafileRealPoints(n, pts);
  m_ops.Append(new wxOpPolyDraw(DRAWOP_DRAW_POLYGON, static_cast<int>(points.size()), points.data()));
  // m_outlineOp is the position of the polygon just appended, so the third record gives 2. A later
  // polygon with the flag replaces it. Inserting or removing earlier records would make it point
  // at the wrong one.
  if (flags & oglMETAFLAGS_OUTLINE) m_outlineOp = static_cast<int>(m_ops.GetCount()) - 1;
}

void wxPseudoMetaFile::DrawSpline(int n, wxPoint pts[]) {
  const std::vector<wxRealPoint> points = MetafileRealPoints(n, pts);
  m_ops.Append(new wxOpPolyDraw(DRAWOP_DRAW_SPLINE, static_cast<int>(points.size()), points.data()));
}

void wxPseudoMetaFile::SetClippingRect(const wxRect& rect) {
  m_ops.Append(new wxOpSetClipping(DRAWOP_SET_CLIPPING_RECT, rect.x, rect.y, rect.width, rect.height));
}

void wxPseudoMetaFile::DestroyClippingRect() {
  m_ops.Append(new wxOpSetClipping(DRAWOP_DESTROY_CLIPPING_RECT, 0.0, 0.0, 0.0, 0.0));
}

// The object is appended before the record is made, so the count minus one is its index. Setting
// the same object twice uses two slots, which lets each use be marked as outline or fill on its
// own.
void wxPseudoMetaFile::AddGdiOp(int op, wxObject* object) {
  m_gdiObjects.Append(object);
  m_ops.Append(new wxOpSetGDI(op, this, static_cast<int>(m_gdiObjects.GetCount()) - 1));
}

void wxPseudoMetaFile::SetPen(wxPen* pen, bool isOutline) {
  AddGdiOp(DRAWOP_SET_PEN, pen);
  // Relies on AddGdiOp having just appended the pen, so the last index belongs to it. Play will
  // then use the metafile's outline pen in its place.
  if (isOutline) m_outlineColours.push_back(static_cast<int>(m_gdiObjects.GetCount()) - 1);
}

void wxPseudoMetaFile::SetBrush(wxBrush* brush, bool isFill) {
  AddGdiOp(DRAWOP_SET_BRUSH, brush);
  if (isFill) m_fillColours.push_back(static_cast<int>(m_gdiObjects.GetCount()) - 1);
}

void wxPseudoMetaFile::SetFont(wxFont* font) { AddGdiOp(DRAWOP_SET_FONT, font); }

// The index 0 is a filler: colour records take their value from m_r, m_g and m_b and never look
// into m_gdiObjects.
void wxPseudoMetaFile::SetTextColour(const wxColour& colour) {
  auto* op = new wxOpSetGDI(DRAWOP_SET_TEXT_COLOUR, this, 0);
  op->m_r = colour.Red();
  op->m_g = colour.Green();
  op->m_b = colour.Blue();
  m_ops.Append(op);
}

void wxPseudoMetaFile::SetBackgroundColour(const wxColour& colour) {
  auto* op = new wxOpSetGDI(DRAWOP_SET_BK_COLOUR, this, 0);
  op->m_r = colour.Red();
  op->m_g = colour.Green();
  op->m_b = colour.Blue();
  m_ops.Append(op);
}

void wxPseudoMetaFile::SetBackgroundMode(int mode) { m_ops.Append(new wxOpSetGDI(DRAWOP_SET_BK_MODE, this, 0, mode)); }
