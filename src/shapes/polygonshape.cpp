/*
 * Draws, hit-tests, resizes, rotates and edits a shape whose outline is a list of vertices held
 * relative to its position. Two lists work together: the current points, and reference points with
 * their own width and height, from which SetSize and the drag outline scale. Edits to single
 * vertices change the current points and then call UpdateReferencePoints, so that both lists keep
 * pairing up. A selected shape has one handle per vertex, and each handle points at its vertex, so
 * handles must be rebuilt or reset when the points change. Dragging a handle only shows an
 * outline; the shape changes when the drag ends.
 */
#include "shapes/polygonshape.h"
#include "foundation/kindcast.h"

#include "shapes/controlpoint.h"
#include "shapes/shapecanvas.h"
#include "shapes/shapedragstate.h"
#include "shapes/shapeutils.h"

#include <wx/dc.h>

#include <cmath>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(wxPolygonShape, wxShape);

namespace {
wxRealPoint* PolygonPointOf(wxRealPointList::Node* node) { return node->GetData(); }

// The list holds bare pointers, so the points are deleted one by one before the list. The pointer
// is taken by reference and ends up null, which makes a second call harmless.
void DeletePolygonPointList(wxRealPointList*& list) {
  if (!list) return;
  for (wxRealPointList::Node* node = list->GetFirst(); node; node = node->GetNext()) delete PolygonPointOf(node);
  delete list;
  list = nullptr;
}

// Copies the points themselves, so the two lists can be changed and deleted separately. A null
// list gives an empty one, not null.
wxRealPointList* CopyPolygonPointList(const wxRealPointList* list) {
  auto* copy = new wxRealPointList;
  if (list)
    for (wxRealPointList::Node* node = list->GetFirst(); node; node = node->GetNext()) copy->Append(new wxRealPoint(*PolygonPointOf(node)));
  return copy;
}

// Rounded points of a list, for drawing.
std::vector<wxPoint> RoundedPolygonPoints(const wxRealPointList* list, double scaleX = 1.0, double scaleY = 1.0) {
  std::vector<wxPoint> points;
  if (!list) return points;
  points.reserve(list->GetCount());
  for (wxRealPointList::Node* node = list->GetFirst(); node; node = node->GetNext()) {
    const wxRealPoint* p = PolygonPointOf(node);
    points.emplace_back(static_cast<int>(p->x * scaleX + 0.5), static_cast<int>(p->y * scaleY + 0.5));
  }
  return points;
}
}  // namespace

// Tells whether the segment from (x1, y1) to (x2, y2) meets an edge of the outline. Three distinct
// vertices give the edges 0-1, 1-2 and 2-0; if a fourth repeats the first, the edge 3-0 is left
// out.
bool PolylineHitTest(double n, double xvec[], double yvec[], double x1, double y1, double x2, double y2) {
  const int count = static_cast<int>(n);
  for (int i = 0; i < count; ++i) {
    const int next = (i + 1 < count) ? i + 1 : 0;
    // The closing edge only when the polyline is not closed already.
    if (next == 0 && (count < 2 || (xvec[0] == xvec[count - 1] && yvec[0] == yvec[count - 1]))) break;
    // Both ratios start at 1.0 again for each edge; a first ratio that is still 1.0 after the call
    // counts as no crossing.
    double ratioAlongSegment = 1.0, ratioAlongEdge = 1.0;
    IntersectSegments(x1, y1, x2, y2, xvec[i], yvec[i], xvec[next], yvec[next], &ratioAlongSegment, &ratioAlongEdge);
    if (ratioAlongSegment != 1.0) return true;
  }
  return false;
}

wxPolygonShape::wxPolygonShape()
    : m_points(nullptr), m_originalPoints(nullptr), m_boundWidth(0.0), m_boundHeight(0.0), m_originalWidth(0.0),
      m_originalHeight(0.0) {}

wxPolygonShape::~wxPolygonShape() { ClearPoints(); }

// Takes ownership of `points`, which becomes the reference list, while the current points are a
// deep copy. The old lists are deleted first, so `points` must not be one of this shape's own
// lists.
void wxPolygonShape::Create(wxRealPointList* points) {
  ClearPoints();
  // Null gives two empty lists instead of null ones, and the stored sizes stay as they were.
  if (!points) {
    m_originalPoints = new wxRealPointList;
    m_points = new wxRealPointList;
    return;
  }
  m_originalPoints = points;
  m_points = CopyPolygonPointList(points);
  // The box has to be measured before its size is stored as the reference size.
  CalculateBoundingBox();
  m_originalWidth = m_boundWidth;
  m_originalHeight = m_boundHeight;
  SetDefaultRegionSize();
}

void wxPolygonShape::ClearPoints() {
  DeletePolygonPointList(m_points);
  DeletePolygonPointList(m_originalPoints);
}

// An added or removed vertex changes the number of handles needed, and a handle may still point at
// a deleted vertex, so the handles are made anew rather than reset.
void wxPolygonShape::RemakeHandlesWhenSelected() {
  if (!m_selected) return;
  DeleteControlPoints();
  MakeControlPoints();
}

// Puts a new vertex halfway between vertex `pos` and the one after it, wrapping from the last to
// the first. In a square, `pos` 1 gives a new vertex 2, while `pos` 3 gives a point between
// vertices 3 and 0, appended at the end.
void wxPolygonShape::AddPolygonPoint(int pos) {
  if (!m_points || m_points->GetCount() == 0) return;
  const int count = static_cast<int>(m_points->GetCount());
  wxRealPointList::Node* node =
      (pos >= 0 && pos < count) ? m_points->Item(static_cast<size_t>(pos)) : m_points->GetFirst();
  wxRealPointList::Node* nextNode = node->GetNext() ? node->GetNext() : m_points->GetFirst();
  const wxRealPoint* first = PolygonPointOf(node);
  const wxRealPoint* second = PolygonPointOf(nextNode);
  auto* point = new wxRealPoint((first->x + second->x) / 2.0, (first->y + second->y) / 2.0);
  if (pos >= 0 && pos < count - 1)
    m_points->Insert(m_points->Item(static_cast<size_t>(pos + 1)), point);
  else
    m_points->Append(point);
  // The reference must gain the new vertex too, since SetSize pairs the two lists by position.
  UpdateReferencePoints();
  RemakeHandlesWhenSelected();
}

// A position outside the list is ignored. The point is deleted separately because erasing the node
// does not free it.
void wxPolygonShape::DeletePolygonPoint(int pos) {
  if (!m_points || pos < 0 || pos >= static_cast<int>(m_points->GetCount())) return;
  wxRealPointList::Node* node = m_points->Item(static_cast<size_t>(pos));
  delete PolygonPointOf(node);
  m_points->Erase(node);
  UpdateReferencePoints();
  RemakeHandlesWhenSelected();
}

namespace {
// The extent of the points, from a start of 10000 and -10000 on each axis.
void PolygonPointExtent(const wxRealPointList& points, double* left, double* top, double* right, double* bottom) {
  *left = 10000;
  *top = 10000;
  *right = -10000;
  *bottom = -10000;
  for (wxRealPointList::Node* node = points.GetFirst(); node; node = node->GetNext()) {
    const wxRealPoint* p = node->GetData();
    if (p->x < *left) *left = p->x;
    if (p->x > *right) *right = p->x;
    if (p->y < *top) *top = p->y;
    if (p->y > *bottom) *bottom = p->y;
  }
}
}  // namespace

// Measures only the extent of the current points; where they lie relative to the shape's position
// plays no part.
void wxPolygonShape::CalculateBoundingBox() {
  if (!m_points) return;
  double left, top, right, bottom;
  PolygonPointExtent(*m_points, &left, &top, &right, &bottom);
  m_boundWidth = right - left;
  m_boundHeight = bottom - top;
}

// Moves the vertices so that the middle of their box lies on the shape's position, and moves the
// position by the same amount, so nothing shifts on the canvas. Vertices from x = -10 to 30 have
// their middle at 10: they become -20 to 20, and m_xpos grows by 10.
void wxPolygonShape::CalculatePolygonCentre() {
  if (!m_points) return;
  double left, top, right, bottom;
  PolygonPointExtent(*m_points, &left, &top, &right, &bottom);
  const double centreX = left + (right - left) / 2.0, centreY = top + (bottom - top) / 2.0;
  for (wxRealPointList::Node* node = m_points->GetFirst(); node; node = node->GetNext()) {
    wxRealPoint* p = node->GetData();
    p->x -= centreX;
    p->y -= centreY;
  }
  m_xpos += centreX;
  m_ypos += centreY;
}

// Makes the current outline the new basis for scaling. If a reference 100 wide has been stretched
// to 200, the reference width is 200 afterwards, and a later SetSize to 300 scales by 1.5 instead
// of 3.
void wxPolygonShape::UpdateReferencePoints() {
  if (!m_originalPoints) m_originalPoints = new wxRealPointList;
  for (wxRealPointList::Node* node = m_originalPoints->GetFirst(); node; node = node->GetNext()) delete PolygonPointOf(node);
  m_originalPoints->Clear();
  if (m_points)
    for (wxRealPointList::Node* node = m_points->GetFirst(); node; node = node->GetNext())
      m_originalPoints->Append(new wxRealPoint(*PolygonPointOf(node)));
  CalculateBoundingBox();
  m_originalWidth = m_boundWidth;
  m_originalHeight = m_boundHeight;
}

void wxPolygonShape::GetBoundingBoxSize(double* width, double* height) {
  *width = m_boundWidth;
  *height = m_boundHeight;
}

// The factor from the reference to a wanted extent: 150 over a reference of 100 gives 1.5. The
// negated test also sends a negative or NaN reference to 1.
double wxPolygonShape::ReferenceScale(double extent, double reference) {
  // A flat reference (all vertices on one line) cannot be scaled across; that axis stays as it is.
  if (!(reference > 0.0)) return 1.0;
  // The absolute value keeps a negative extent from mirroring the outline: -50 over 100 gives 0.5.
  return std::fabs(extent / reference);
}

// Scales from the reference points and not from the current ones, so rounding errors do not build
// up over repeated resizes, and an outline shrunk to zero can be enlarged again. The attachment
// points are resized even when there are no vertices.
void wxPolygonShape::SetSize(double x, double y, bool recursive) {
  SetAttachmentSize(x, y);
  if (!m_points) return;
  // The two lists must pair up vertex for vertex; when they do not, the current points are the
  // only trustworthy ones.
  if (!m_originalPoints || m_originalPoints->GetCount() != m_points->GetCount()) UpdateReferencePoints();
  const double scaleX = ReferenceScale(x, m_originalWidth), scaleY = ReferenceScale(y, m_originalHeight);
  wxRealPointList::Node* reference = m_originalPoints->GetFirst();
  for (wxRealPointList::Node* node = m_points->GetFirst(); node && reference; node = node->GetNext(), reference = reference->GetNext()) {
    wxRealPoint* p = PolygonPointOf(node);
    const wxRealPoint* r = PolygonPointOf(reference);
    p->x = r->x * scaleX;
    p->y = r->y * scaleY;
  }
  m_boundWidth = std::fabs(x);
  m_boundHeight = std::fabs(y);
  SetDefaultRegionSize();
}

// Fills two arrays, paired by index, with the vertices in canvas coordinates. Old contents are
// dropped, and without a point list both stay empty.
void wxPolygonShape::AbsoluteVertices(std::vector<double>* xs, std::vector<double>* ys) const {
  xs->clear();
  ys->clear();
  if (!m_points) return;
  for (wxRealPointList::Node* node = m_points->GetFirst(); node; node = node->GetNext()) {
    xs->push_back(m_xpos + PolygonPointOf(node)->x);
    ys->push_back(m_ypos + PolygonPointOf(node)->y);
  }
}

// Decides first whether the point is inside, and only then looks for the nearest attachment. Both
// outputs are left untouched when the answer is false.
bool wxPolygonShape::HitTest(double x, double y, int* attachment, double* distance) {
  if (!m_points || m_points->GetCount() == 0) return false;
  const size_t count = m_points->GetCount();
  std::vector<double> xs, ys;
  AbsoluteVertices(&xs, &ys);
  // Inside only when rays in all four directions leave through an edge.
  const double endsX[4] = {x, x + 1000, x, x - 1000};
  // An edge must be met within 1000 units in each direction. A point in the open notch of a U has
  // no edge above it, so it counts as outside.
  const double endsY[4] = {y - 1000, y, y + 1000, y};
  for (int ray = 0; ray < 4; ++ray)
    if (!PolylineHitTest(static_cast<double>(count), xs.data(), ys.data(), x, y, endsX[ray], endsY[ray]))
      return false;

  // The vertices and the custom points; a custom id read from a file may be huge, so the numbers
  // below it are not walked.
  std::vector<int> candidates;
  for (int a = 0; a < static_cast<int>(count); ++a) candidates.push_back(a);
  for (wxNode* node = m_attachmentPoints.GetFirst(); node; node = node->GetNext())
    candidates.push_back(static_cast<wxAttachmentPoint*>(node->GetData())->m_id);
  // These starting values are also the answer when no candidate yields a position: attachment 0 at
  // distance 999999, still with a true result.
  int nearest = 0;
  double nearestDistance = 999999.0;
  for (int a : candidates) {
    double ax, ay;
    if (GetAttachmentPositionEdge(a, &ax, &ay)) {
      const double d = std::sqrt((ax - x) * (ax - x) + (ay - y) * (ay - y));
      if (d < nearestDistance) {
        nearestDistance = d;
        nearest = a;
      }
    }
  }
  *attachment = nearest;
  *distance = nearestDistance;
  return true;
}

// Finds where the line from (x1, y1) toward (x2, y2) leaves the outline, working on the vertices
// in canvas coordinates except in the vertical case below.
bool wxPolygonShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) {
  if (!m_points) return false;
  // On a vertical line, a vertex straight above or below the centre is itself the answer, chosen
  // by the direction of the line. With m_ypos 100 and a vertex at (0, -20), a line going from y =
  // 100 to 50 ends at y = 80.
  if (m_attachmentMode == ATTACHMENT_MODE_NONE && x2 == x1) {
    for (wxRealPointList::Node* node = m_points->GetFirst(); node; node = node->GetNext()) {
      const wxRealPoint* p = PolygonPointOf(node);
      if (p->x != 0.0) continue;
      if ((y1 < y2 && p->y > 0.0) || (y1 > y2 && p->y < 0.0)) {
        *x3 = m_xpos + p->x;
        *y3 = m_ypos + p->y;
        return true;
      }
    }
  }
  const size_t count = m_points->GetCount();
  std::vector<double> xs, ys;
  AbsoluteVertices(&xs, &ys);
  FindPolylineEnd(static_cast<int>(count), xs.data(), ys.data(), x1, y1, x2, y2, x3, y3);
  return true;
}

// The points stay relative to the shape, and its position is passed as the drawing offset. The
// shadow comes first so that the body covers it.
void wxPolygonShape::OnDraw(wxDC& dc) {
  std::vector<wxPoint> points = RoundedPolygonPoints(m_points);
  if (!ShapePointsDrawable(points.size())) return;
  const int n = static_cast<int>(points.size());
  if (m_shadowMode != SHADOW_NONE) {
    if (m_shadowBrush) dc.SetBrush(*m_shadowBrush);
    // The shadow is filled without an outline.
    dc.SetPen(g_oglTransparentPen ? *g_oglTransparentPen : *wxTRANSPARENT_PEN);
    dc.DrawPolygon(n, points.data(), static_cast<int>(m_shadowOffsetX + m_xpos + 0.5),
                   static_cast<int>(m_shadowOffsetY + m_ypos + 0.5), wxODDEVEN_RULE);
  }
  // A pen that is invalid or has width 0 means no outline. A null pen leaves whichever pen the
  // device context has at that moment.
  if (m_pen) {
    if (!m_pen->IsOk() || m_pen->GetWidth() == 0)
      dc.SetPen(g_oglTransparentPen ? *g_oglTransparentPen : *wxTRANSPARENT_PEN);
    else
      dc.SetPen(*m_pen);
  }
  if (m_brush) dc.SetBrush(*m_brush);
  dc.DrawPolygon(n, points.data(), static_cast<int>(m_xpos + 0.5), static_cast<int>(m_ypos + 0.5), wxODDEVEN_RULE);
}

// Draws what the shape would look like at size w by h without changing it. It scales the reference
// points by the same factors as SetSize, so the outline matches the later result.
void wxPolygonShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h) {
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  std::vector<wxPoint> points =
      RoundedPolygonPoints(m_originalPoints, ReferenceScale(w, m_originalWidth), ReferenceScale(h, m_originalHeight));
  if (!ShapePointsDrawable(points.size())) return;
  dc.DrawPolygon(static_cast<int>(points.size()), points.data(), static_cast<int>(x + 0.5),
                 static_cast<int>(y + 0.5), wxODDEVEN_RULE);
}

// The answer is the highest number plus one, not a count of attachments: four vertices and a
// custom point with id 9 give 10. Numbers in between may be unused, which AttachmentIsValid tells.
int wxPolygonShape::GetNumberOfAttachments() const {
  int maxN = m_points ? static_cast<int>(m_points->GetCount()) - 1 : 0;
  for (wxNode* node = m_attachmentPoints.GetFirst(); node; node = node->GetNext()) {
    const auto* point = static_cast<wxAttachmentPoint*>(node->GetData());
    if (point->m_id > maxN) maxN = point->m_id;
  }
  return maxN + 1;
}

// In edge mode a vertex number answers with the vertex itself, whatever `nth` and `noArcs` say, so
// lines sharing that attachment meet in one point. The base class handles the rest, including
// custom points.
bool wxPolygonShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth, int noArcs,
                                           wxLineShape* line) {
  if (m_attachmentMode == ATTACHMENT_MODE_EDGE && m_points && attachment >= 0 &&
      attachment < static_cast<int>(m_points->GetCount())) {
    const wxRealPoint* p = PolygonPointOf(m_points->Item(static_cast<size_t>(attachment)));
    *x = p->x + m_xpos;
    *y = p->y + m_ypos;
    return true;
  }
  return wxShape::GetAttachmentPosition(attachment, x, y, nth, noArcs, line);
}

// Valid numbers are the vertex indices and the ids of the custom points; a shape without a point
// list accepts neither.
bool wxPolygonShape::AttachmentIsValid(int attachment) const {
  if (!m_points) return false;
  if (attachment >= 0 && attachment < static_cast<int>(m_points->GetCount())) return true;
  for (wxNode* node = m_attachmentPoints.GetFirst(); node; node = node->GetNext())
    if (static_cast<wxAttachmentPoint*>(node->GetData())->m_id == attachment) return true;
  return false;
}

// The handles are appended in vertex order, which ResetControlPoints relies on. Without a canvas
// they are still made and kept in the shape's own list.
void wxPolygonShape::MakeControlPoints() {
  if (!m_points) return;
  for (wxRealPointList::Node* node = m_points->GetFirst(); node; node = node->GetNext()) {
    wxRealPoint* vertex = PolygonPointOf(node);
    auto* handle = new wxPolygonControlPoint(m_canvas, this, kShapeHandleSize, vertex, vertex->x, vertex->y);
    if (m_canvas) m_canvas->AddShape(handle);
    m_controlPoints.Append(handle);
  }
}

// Walks vertices and handles in step and ties each handle to its vertex again, with fresh offsets
// and position. It stops at the end of the shorter list and makes no handles, so a changed vertex
// count needs RemakeHandlesWhenSelected.
void wxPolygonShape::ResetControlPoints() {
  if (!m_points) return;
  wxNode* handleNode = m_controlPoints.GetFirst();
  for (wxRealPointList::Node* node = m_points->GetFirst(); node && handleNode; node = node->GetNext(), handleNode = handleNode->GetNext()) {
    wxRealPoint* vertex = PolygonPointOf(node);
    auto* handle = qmDynamicCast<wxPolygonControlPoint>(handleNode->GetData());
    if (!handle) continue;
    handle->m_xoffset = vertex->x;
    handle->m_yoffset = vertex->y;
    handle->m_polygonVertex = vertex;
    handle->SetX(m_xpos + vertex->x);
    handle->SetY(m_ypos + vertex->y);
  }
}

// A target of another kind receives only what the base class copies. A polygon loses its own
// points first and then gets deep copies, so the two shapes share no vertices.
void wxPolygonShape::Copy(wxShape& copy) {
  wxShape::Copy(copy);
  auto* polygon = qmDynamicCast<wxPolygonShape>(&copy);
  if (!polygon) return;
  polygon->ClearPoints();
  polygon->m_points = CopyPolygonPointList(m_points);
  polygon->m_originalPoints = CopyPolygonPointList(m_originalPoints);
  polygon->m_boundWidth = m_boundWidth;
  polygon->m_boundHeight = m_boundHeight;
  polygon->m_originalWidth = m_originalWidth;
  polygon->m_originalHeight = m_originalHeight;
}

// `theta` is the absolute angle in radians, and the points turn only by the difference from the
// present one: with m_rotation at 0.5, a `theta` of 1.2 turns them by 0.7.
void wxPolygonShape::Rotate(double x, double y, double theta) {
  const double delta = theta - m_rotation;
  const double cosTheta = std::cos(delta), sinTheta = std::sin(delta);
  auto turn = [&](double& px, double& py) {
    // Both old coordinates are saved because the new y depends on the old x, which the first
    // assignment overwrites.
    const double x1 = px, y1 = py;
    px = x + (x1 - x) * cosTheta - (y1 - y) * sinTheta;
    py = y + (x1 - x) * sinTheta + (y1 - y) * cosTheta;
  };
  for (wxNode* node = m_attachmentPoints.GetFirst(); node; node = node->GetNext()) {
    auto* point = static_cast<wxAttachmentPoint*>(node->GetData());
    turn(point->m_x, point->m_y);
  }
  if (m_points)
    for (wxRealPointList::Node* node = m_points->GetFirst(); node; node = node->GetNext()) turn(PolygonPointOf(node)->x, PolygonPointOf(node)->y);
  // The reference points turn too; otherwise the next SetSize would bring back the outline as it
  // was before the rotation.
  if (m_originalPoints)
    for (wxRealPointList::Node* node = m_originalPoints->GetFirst(); node; node = node->GetNext())
      turn(PolygonPointOf(node)->x, PolygonPointOf(node)->y);
  m_rotation = theta;
  // A turned outline may no longer be centred on the position. The handles are reset last, since
  // they read both the position and the shifted vertices.
  CalculatePolygonCentre();
  CalculateBoundingBox();
  ResetControlPoints();
}

// ---------------------------------------------------------------------------------------------
// Resizing by a vertex handle

void wxPolygonShape::ShowPolygonSizingOutline(wxControlPoint* pt) {
  auto* handle = qmDynamicCast<wxPolygonControlPoint>(pt);
  if (!handle || !m_canvas) return;
  m_canvas->AddOutlineFeedback(this, m_xpos, m_ypos, handle->GetNewSize().x, handle->GetNewSize().y);
}

// Stores the distance from the centre and the size at the start of the drag in the handle, then
// shows the first outline.
void wxPolygonShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment) {
  auto* handle = qmDynamicCast<wxPolygonControlPoint>(pt);
  if (!handle) return;
  Erase();
  const double dx = x - m_xpos, dy = y - m_ypos;
  handle->m_originalDistance = std::sqrt(dx * dx + dy * dy);
  // A press exactly on the centre stores a tiny distance, so the handle never starts from zero.
  if (handle->m_originalDistance == 0.0) handle->m_originalDistance = 0.0001;
  double w, h;
  GetBoundingBoxSize(&w, &h);
  handle->m_originalSize = wxRealPoint(w, h);
  // The new size must be known before the outline is shown, because ShowPolygonSizingOutline reads
  // it from the handle.
  handle->CalculateNewSize(x, y);
  if (m_canvas) {
    m_canvas->ClearDragFeedback();
    ShowPolygonSizingOutline(pt);
    // With the mouse captured, the drag goes on when the pointer leaves the window.
    if (!m_canvas->HasCapture()) m_canvas->CaptureMouse();
  }
}

void wxPolygonShape::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys, int attachment) {
  auto* handle = qmDynamicCast<wxPolygonControlPoint>(pt);
  if (!handle) return;
  // The size is updated even without a canvas or with `draw` false, because the end of the drag
  // takes it from the handle.
  handle->CalculateNewSize(x, y);
  if (!m_canvas) return;
  if (draw)
    ShowPolygonSizingOutline(pt);
  else
    m_canvas->ClearDragFeedback();
}

void wxPolygonShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment) {
  auto* handle = qmDynamicCast<wxPolygonControlPoint>(pt);
  if (m_canvas) {
    // The capture is released before the handle is checked, so a control point of another kind
    // cannot leave the mouse captured.
    if (m_canvas->HasCapture()) m_canvas->ReleaseMouse();
    m_canvas->ClearDragFeedback();
  }
  if (!handle) return;
  if (keys & KEY_CTRL) {
    // The shape keeps its points, which become the new reference.
    CalculateBoundingBox();
    UpdateReferencePoints();
  } else {
    // The size is the one last calculated by the begin or drag step; the x and y passed here are
    // not used.
    SetSize(handle->GetNewSize().x, handle->GetNewSize().y);
  }
  // Centring may change m_xpos and m_ypos, so the handles are reset and Move is called only
  // afterwards, with the new position.
  CalculateBoundingBox();
  CalculatePolygonCentre();
  Recompute();
  ResetControlPoints();
  Move(m_xpos, m_ypos);
  if (m_canvas) m_canvas->Refresh(true);
}
