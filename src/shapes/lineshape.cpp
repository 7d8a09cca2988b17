/*
 * Draws and edits a line that joins two shapes: a list of points, arrowheads, and three text
 * regions for the middle, start and end. When a joined shape or a handle moves, OnMoveLink works
 * out both ends from the shapes, stores them with SetEndPositions, and hands the new midpoint to
 * Move. Selecting the line puts a label shape over each region that has text and gives each point
 * a handle; drags on these come back to the line, which changes its points or region offsets.
 * Points are shared by pointer between the list and the handles, so code that rebuilds the list
 * must refresh the handles too. Changes are bracketed by Refresh calls, since the area has to be
 * invalidated both where the line was and where it now is.
 */
#include "shapes/lineshape.h"
#include "foundation/kindcast.h"

#include "shapes/drawnshape.h"
#include "shapes/shapecanvas.h"
#include "shapes/shapeutils.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <vector>

// These give wxWidgets its run-time class information. The second argument must match the real
// base class, and each class needs a default constructor so that it can be created by name.
wxIMPLEMENT_DYNAMIC_CLASS(wxLineShape, wxShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxLabelShape, wxRectangleShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxLineControlPoint, wxControlPoint);

namespace {
// Gives null for a negative or too large index, so callers test the result instead of checking the
// range themselves.
wxShapeRegion* LineRegionAt(wxList& regions, int i) {
  if (i < 0 || static_cast<size_t>(i) >= regions.GetCount()) return nullptr;
  return static_cast<wxShapeRegion*>(regions.Item(static_cast<size_t>(i))->GetData());
}

int LineRound(double value) { return static_cast<int>(value + 0.5); }

// Aligns p with q: a steep segment becomes vertical, a flat one horizontal.
void StraightenLinePoint(wxRealPoint& p, const wxRealPoint& q) {
  // Equal x values mean the segment is already vertical, and going on would divide by zero.
  const double dx = p.x - q.x;
  if (dx == 0.0) return;
  // For p (10, 0) and q (12, 8) the slope is 4, so p.x becomes 12. A slope of exactly 1 counts as
  // flat and changes y instead. Only p moves; q is the fixed reference.
  if (std::fabs((p.y - q.y) / dx) > 1.0)
    p.x = q.x;
  else
    p.y = q.y;
}

// Largest distance from a segment that still counts as a hit, on either side of it. The test in
// HitTest is strict, so a distance of exactly 4 misses.
const double kLineHitWidth = 4.0;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Arrowheads

wxIMPLEMENT_DYNAMIC_CLASS(wxArrowHead, wxObject);

// Takes ownership of mf, which the destructor deletes, so the caller must not delete it or give it
// to a second head. An arrowId of -1 asks for a fresh id.
wxArrowHead::wxArrowHead(WXTYPE type, int end, double size, double dist, const wxString& name,
                         wxPseudoMetaFile* mf, long arrowId)
    : m_arrowType(type), m_arrowEnd(end), m_xOffset(dist), m_yOffset(0.0), m_spacing(5.0), m_arrowSize(size),
      m_arrowName(name), m_metaFile(mf), m_id(arrowId == -1 ? NewShapeId() : arrowId) {}

// The metafile is cloned because each head deletes its own; sharing the pointer would free it
// twice. The copy gets a new id, so an id search does not confuse it with the original.
wxArrowHead::wxArrowHead(const wxArrowHead& toCopy)
    : wxObject(), m_arrowType(toCopy.m_arrowType), m_arrowEnd(toCopy.m_arrowEnd), m_xOffset(toCopy.m_xOffset),
      m_yOffset(toCopy.m_yOffset), m_spacing(toCopy.m_spacing), m_arrowSize(toCopy.m_arrowSize),
      m_arrowName(toCopy.m_arrowName), m_metaFile(toCopy.m_metaFile ? new wxPseudoMetaFile(*toCopy.m_metaFile) : nullptr),
      m_id(NewShapeId()) {}

wxArrowHead::~wxArrowHead() { delete m_metaFile; }

// For a metafile head the drawing is scaled along with the number. The factor comes from the width
// and is used for both axes, which keeps the proportions: a width of 20 and a size of 10 scale
// both by 0.5.
void wxArrowHead::SetSize(double size) {
  m_arrowSize = size;
  if (m_arrowType != ARROW_METAFILE || !m_metaFile) return;
  const double oldWidth = m_metaFile->GetWidth();
  // A drawing without width gives no factor to scale by; the new size is still stored.
  if (oldWidth == 0.0) return;
  const double scale = size / oldWidth;
  if (scale != 1.0) m_metaFile->Scale(scale, scale);
}

// ---------------------------------------------------------------------------------------------
// Construction, copying, destruction

wxLineShape::wxLineShape()
    : m_from(nullptr), m_to(nullptr), m_attachmentFrom(0), m_attachmentTo(0), m_lineControlPoints(nullptr),
      m_labelObjects{nullptr, nullptr, nullptr}, m_isSpline(false), m_maintainStraightLines(false),
      m_alignmentStart(0), m_alignmentEnd(0) {
  // The line answers to clicks but is not dragged as a whole; its form is changed through its
  // handles and labels.
  m_sensitivity = OP_CLICK_LEFT | OP_CLICK_RIGHT;
  m_draggable = false;
  ClearRegions();
  // The order matters: region 0 is the middle, 1 the start and 2 the end. GetRegionAnchor and
  // m_labelObjects use the same indexes, so a changed order would put texts at the wrong place.
  for (const wxChar* name : {wxT("Middle"), wxT("Start"), wxT("End")}) {
    auto* region = new wxShapeRegion;
    region->SetName(name);
    region->SetSize(150, 50);
    m_regions.Append(region);
  }
}

wxLineShape::~wxLineShape() {
  if (m_lineControlPoints) {
    ClearPointList(*m_lineControlPoints);
    delete m_lineControlPoints;
    m_lineControlPoints = nullptr;
  }
  // Handles left on the canvas would point at a line that is gone.
  if (m_controlPoints.GetCount() > 0) DeleteControlPoints();
  DeleteLabelShapes();
  RemoveArrowHeadsAt(-1);
}

// Each label is deselected and taken off the canvas before it is deleted, so that the canvas is
// not left with a pointer to it. The loop variable is a reference, so setting it to null clears
// the slot itself and a later Select can build a new label.
void wxLineShape::DeleteLabelShapes() {
  for (wxLabelShape*& label : m_labelObjects) {
    if (!label) continue;
    if (label->IsSelected()) label->Select(false);
    if (m_canvas) label->RemoveFromCanvas(m_canvas);
    delete label;
    label = nullptr;
  }
}

// Copies from this line into the argument. If the target is not a line, just the part that wxShape
// copies is carried over.
void wxLineShape::Copy(wxShape& copy) {
  wxShape::Copy(copy);
  auto* line = qmDynamicCast<wxLineShape>(&copy);
  if (!line) return;
  // The shape copy replaced the target's regions: its label shapes, kept for its next selection, stand
  // for the new regions of their index, not for the deleted ones.
  for (int i = 0; i < 3; ++i)
    if (wxLabelShape* label = line->m_labelObjects[i]) label->m_shapeRegion = LineRegionAt(line->m_regions, i);
  // The copy refers to the same two end shapes. Nothing in this method enters it in their line
  // lists, so that is left to the caller.
  line->m_from = m_from;
  line->m_to = m_to;
  line->m_attachmentFrom = m_attachmentFrom;
  line->m_attachmentTo = m_attachmentTo;
  line->m_isSpline = m_isSpline;
  line->m_maintainStraightLines = m_maintainStraightLines;
  line->m_alignmentStart = m_alignmentStart;
  line->m_alignmentEnd = m_alignmentEnd;
  // The target's old points are freed before its list is replaced. The new list gets its own point
  // objects, because each line deletes its points in its destructor.
  if (line->m_lineControlPoints) {
    ClearPointList(*line->m_lineControlPoints);
    delete line->m_lineControlPoints;
    line->m_lineControlPoints = nullptr;
  }
  if (m_lineControlPoints) {
    line->m_lineControlPoints = new wxRealPointList;
    for (wxRealPointList::Node* node = m_lineControlPoints->GetFirst(); node; node = node->GetNext())
      line->m_lineControlPoints->Append(new wxRealPoint(*node->GetData()));
  }
  // The target's own heads go first, or the copied ones would be added to them. Each copied head
  // has its own id and its own metafile.
  line->RemoveArrowHeadsAt(-1);
  for (wxNode* node = m_arcArrows.GetFirst(); node; node = node->GetNext())
    line->m_arcArrows.Append(new wxArrowHead(*static_cast<wxArrowHead*>(node->GetData())));
}

// Labels stay with the line between selections, so they have to follow it to the new canvas as
// well.
void wxLineShape::SetCanvas(wxShapeCanvas* canvas) {
  wxShape::SetCanvas(canvas);
  for (wxLabelShape* label : m_labelObjects)
    if (label) label->SetCanvas(canvas);
}

// The line leaves both shapes' lists before the pointers are cleared, since the pointers are the
// way to those lists. Afterwards OnMoveLink returns at once and the points stay where they are.
void wxLineShape::Unlink() {
  if (m_to) m_to->GetLines().DeleteObject(this);
  if (m_from) m_from->GetLines().DeleteObject(this);
  m_to = nullptr;
  m_from = nullptr;
}

// Takes the labels off the canvas but keeps the objects, unlike DeleteLabelShapes, so that a later
// selection can use them again.
void wxLineShape::OnRemoveFromDiagram() {
  for (wxLabelShape* label : m_labelObjects) {
    if (!label) continue;
    if (label->IsSelected()) label->Select(false);
    if (m_canvas) label->RemoveFromCanvas(m_canvas);
  }
}

// ---------------------------------------------------------------------------------------------
// Points

void wxLineShape::CreateLinePoints(int count) {
  // The old points are deleted here, so a handle's m_point taken from the old list must not be
  // used until ResetControlPoints has given it a new one.
  if (m_lineControlPoints) {
    ClearPointList(*m_lineControlPoints);
    delete m_lineControlPoints;
  }
  m_lineControlPoints = new wxRealPointList;
  // An x of -999 marks a point as not yet placed. SetEndPositions fills in the two ends, and
  // PlaceUnsetLinePoints gives the points between them a position.
  for (int i = 0; i < count; ++i) m_lineControlPoints->Append(new wxRealPoint(-999, -999));
}

// Also sets the line's own position to the middle between the ends, whatever the points between
// them do: ends (0, 0) and (100, 40) give (50, 20). Without points, nothing changes, not even the
// position.
void wxLineShape::SetEndPositions(double x1, double y1, double x2, double y2) {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() == 0) return;
  wxRealPoint* first = m_lineControlPoints->GetFirst()->GetData();
  wxRealPoint* last = m_lineControlPoints->GetLast()->GetData();
  first->x = x1;
  first->y = y1;
  last->x = x2;
  last->y = y2;
  m_xpos = (x1 + x2) / 2;
  m_ypos = (y1 + y2) / 2;
}

// Without points the ends are reported as zeros, so the outputs are set on each path and callers
// may use them unchecked.
void wxLineShape::GetEndPositions(double* x1, double* y1, double* x2, double* y2) {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() == 0) {
    *x1 = *y1 = *x2 = *y2 = 0;
    return;
  }
  const wxRealPoint* first = m_lineControlPoints->GetFirst()->GetData();
  const wxRealPoint* last = m_lineControlPoints->GetLast()->GetData();
  *x1 = first->x;
  *y1 = first->y;
  *x2 = last->x;
  *y2 = last->y;
}

// The ends must be placed beforehand, since the midpoint is taken from them. With ends (0, 0) and
// (100, 40), all unset points between land on (50, 20), on top of each other.
void wxLineShape::PlaceUnsetLinePoints() {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() == 0) return;
  const wxRealPoint first = *m_lineControlPoints->GetFirst()->GetData();
  const wxRealPoint last = *m_lineControlPoints->GetLast()->GetData();
  for (wxRealPointList::Node* node = m_lineControlPoints->GetFirst()->GetNext(); node; node = node->GetNext()) {
    wxRealPoint* point = node->GetData();
    // Just x is tested for the marker, so a real point must not have an x of exactly -999.
    if (point->x == -999) {
      point->x = (first.x + last.x) / 2;
      point->y = (first.y + last.y) / 2;
    }
  }
}

// Splits the last segment in the middle and returns the zero-based index of the new point: a line
// of two points grows to three and returns 1. With fewer than two points there is no segment to
// split, and -1 comes back. No handle is made for the new point here.
int wxLineShape::InsertLinePoint() {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() < 2) return -1;
  Refresh();
  wxRealPointList::Node* lastNode = m_lineControlPoints->GetLast();
  const wxRealPoint* last = lastNode->GetData();
  const wxRealPoint* secondLast = lastNode->GetPrevious()->GetData();
  m_lineControlPoints->Insert(lastNode, new wxRealPoint((last->x + secondLast->x) / 2, (last->y + secondLast->y) / 2));
  Refresh();
  return static_cast<int>(m_lineControlPoints->GetCount()) - 2;
}

// Removes the point before the last one, so both ends survive; a line of two points is left alone
// and false is returned. The point is deleted separately because the list holds plain pointers and
// erasing a node does not free it.
bool wxLineShape::RemoveLinePoint() {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() < 3) return false;
  Refresh();
  wxRealPointList::Node* secondLast = m_lineControlPoints->GetLast()->GetPrevious();
  delete secondLast->GetData();
  m_lineControlPoints->Erase(secondLast);
  return true;
}

// Returns the point itself, not a copy, so writing through it bends the line. Any shape other than
// m_to is taken as the start. On a line of two points the result is the opposite end, and on a
// loop it is the neighbour of the last point.
wxRealPoint* wxLineShape::GetPointNextToEnd(wxShape* shape) {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() < 2) return nullptr;
  wxRealPointList::Node* node = (shape == m_to) ? m_lineControlPoints->GetLast()->GetPrevious()
                                                : m_lineControlPoints->GetFirst()->GetNext();
  return node ? node->GetData() : nullptr;
}

// The alignment value of an end holds two independent bits, this one and the one for the next
// handle. Each setter changes its own bit and keeps the other.
void wxLineShape::SetEndAlignmentHorizontal(bool isEnd, bool horizontal) {
  int& alignment = isEnd ? m_alignmentEnd : m_alignmentStart;
  alignment = horizontal ? (alignment | LINE_ALIGNMENT_HORIZ) : (alignment & ~LINE_ALIGNMENT_HORIZ);
}

bool wxLineShape::IsEndAlignmentHorizontal(bool isEnd) const {
  return ((isEnd ? m_alignmentEnd : m_alignmentStart) & LINE_ALIGNMENT_HORIZ) != 0;
}

// Any type other than LINE_ALIGNMENT_TO_NEXT_HANDLE clears that bit, and the horizontal setting
// stays as it was.
void wxLineShape::SetEndAlignmentType(bool isEnd, int type) {
  int& alignment = isEnd ? m_alignmentEnd : m_alignmentStart;
  alignment = (type == LINE_ALIGNMENT_TO_NEXT_HANDLE) ? (alignment | LINE_ALIGNMENT_TO_NEXT_HANDLE)
                                                      : (alignment & ~LINE_ALIGNMENT_TO_NEXT_HANDLE);
}

int wxLineShape::GetEndAlignmentType(bool isEnd) const {
  return (isEnd ? m_alignmentEnd : m_alignmentStart) & LINE_ALIGNMENT_TO_NEXT_HANDLE;
}

// The two ends stay put, so a line of two points has nothing to straighten.
void wxLineShape::StraightenSegments() {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() <= 2) return;
  Refresh();
  wxRealPointList::Node* last = m_lineControlPoints->GetLast();
  wxRealPointList::Node* secondLast = last->GetPrevious();
  // The last segment goes first because its far end is fixed; then each inner point is aligned
  // with the one before it. From (0, 0), (40, 5), (45, 50), (100, 60), the third point becomes
  // (45, 60), the second (40, 0), and then the third (40, 60). All three segments are now level or
  // upright.
  StraightenLinePoint(*secondLast->GetData(), *last->GetData());
  for (wxRealPointList::Node* node = m_lineControlPoints->GetFirst()->GetNext(); node && node != last;
       node = node->GetNext())
    StraightenLinePoint(*node->GetData(), *node->GetPrevious()->GetData());
  Refresh();
}

// Compares the distances to the midpoint and to both ends. On a line from (0, 0) to (100, 0), x =
// 20 is nearest the start, x = 30 the middle and x = 80 the end.
int wxLineShape::ClassifyLinePosition(double x, double y) {
  double startX, startY, endX, endY;
  GetEndPositions(&startX, &startY, &endX, &endY);
  const double dM = std::hypot(x - m_xpos, y - m_ypos);
  const double dS = std::hypot(x - startX, y - startY);
  const double dE = std::hypot(x - endX, y - endY);
  // The middle has to be strictly nearer than both ends. A tie between the ends goes to the end of
  // the line.
  if (dM < dS && dE > dM) return ARROW_POSITION_MIDDLE;
  return dE <= dS ? ARROW_POSITION_END : ARROW_POSITION_START;
}

// Finds this line's place among those that share its attachment on the shape, so that they can be
// spread out. If it comes third there, nth is 2 and noArcs 3. The order is that of the shape's
// line list; nth stays -1 if the line is not found.
void wxLineShape::FindLineOrder(wxShape* image, int* nth, int* noArcs, bool incoming) {
  *nth = -1;
  *noArcs = 0;
  if (!image) return;
  const int attachment = (image == m_to) ? m_attachmentTo : m_attachmentFrom;
  int count = 0;
  for (wxNode* node = image->GetLines().GetFirst(); node; node = node->GetNext()) {
    auto* line = static_cast<wxLineShape*>(node->GetData());
    // The two tests are separate because a loop may have both ends on one attachment. It then
    // counts twice, and incoming tells which of the two places is wanted.
    if (line->GetFrom() == image && line->GetAttachmentFrom() == attachment) {
      if (line == this && !incoming) *nth = count;
      ++count;
    }
    if (line->GetTo() == image && line->GetAttachmentTo() == attachment) {
      if (line == this && incoming) *nth = count;
      ++count;
    }
  }
  *noArcs = count;
}

// Does more than measure: it also lays the line flat from the origin at the computed width. Two
// heads of size 10 with a spacing of 5 need 25, which times 1.4 gives 35.
double wxLineShape::ComputeMinimumWidth() {
  double minWidth = 0.0;
  for (wxNode* node = m_arcArrows.GetFirst(); node; node = node->GetNext()) {
    auto* arrow = static_cast<wxArrowHead*>(node->GetData());
    minWidth += arrow->GetSize();
    // Spacing goes between heads, so the last one adds none.
    if (node->GetNext()) minWidth += arrow->GetSpacing();
  }
  minWidth *= 1.4;
  // A line without heads still needs some length to be visible.
  if (minWidth <= 0.0) minWidth = 20.0;
  SetEndPositions(0.0, 0.0, minWidth, 0.0);
  PlaceUnsetLinePoints();
  return minWidth;
}

// ---------------------------------------------------------------------------------------------
// Following the shapes

wxRealPoint wxLineShape::ReferencePointOf(wxShape* shape, bool toEnd) {
  // Without attachments a line aims at the centre of the shape.
  if (shape->GetAttachmentMode() == ATTACHMENT_MODE_NONE) return wxRealPoint(shape->GetX(), shape->GetY());
  int nth = 0, noArcs = 0;
  FindLineOrder(shape, &nth, &noArcs, toEnd);
  // The values start at the centre, which stands if GetAttachmentPosition writes nothing.
  double x = shape->GetX(), y = shape->GetY();
  shape->GetAttachmentPosition(toEnd ? m_attachmentTo : m_attachmentFrom, &x, &y, nth, noArcs, this);
  return wxRealPoint(x, y);
}

// With attachments the end sits on the attachment point and towards is ignored. Otherwise it is
// put where the ray from the shape's centre to towards meets the outline. The shape at that end
// must exist; ComputeEndPoints checks this for both ends.
void wxLineShape::ComputeOneEnd(bool toEnd, const wxRealPoint& towards, double* x, double* y) {
  wxShape* shape = toEnd ? m_to : m_from;
  if (shape->GetAttachmentMode() != ATTACHMENT_MODE_NONE) {
    const wxRealPoint attachment = ReferencePointOf(shape, toEnd);
    *x = attachment.x;
    *y = attachment.y;
    return;
  }
  *x = shape->GetX();
  *y = shape->GetY();
  shape->GetPerimeterPoint(shape->GetX(), shape->GetY(), towards.x, towards.y, x, y);
}

void wxLineShape::ComputeEndPoints(double* fromX, double* fromY, double* toX, double* toY) {
  // The outputs are left untouched here, so a caller must set them beforehand or check both shapes
  // itself, as OnMoveLink does.
  if (!m_from || !m_to) return;
  const size_t count = m_lineControlPoints ? m_lineControlPoints->GetCount() : 0;
  if (count < 3) {
    // Each end aims at the other shape's attachment point or centre, never at the other end.
    const wxRealPoint fromReference = ReferencePointOf(m_from, false);
    const wxRealPoint toReference = ReferencePointOf(m_to, true);
    ComputeOneEnd(false, toReference, fromX, fromY);
    ComputeOneEnd(true, fromReference, toX, toY);
    return;
  }
  // On a bent line each end aims at the point next to it, so the outline is met in the direction
  // in which the line really leaves the shape.
  const wxRealPoint second = *m_lineControlPoints->GetFirst()->GetNext()->GetData();
  const wxRealPoint secondLast = *m_lineControlPoints->GetLast()->GetPrevious()->GetData();
  ComputeOneEnd(false, second, fromX, fromY);
  ComputeOneEnd(true, secondLast, toX, toY);
}

// Brings the line back into contact with its shapes after one of them, or a point, has moved. A
// line that lacks a shape at either end is left as it is.
void wxLineShape::OnMoveLink(bool moveControlPoints) {
  if (!m_from || !m_to) return;
  if (m_lineControlPoints && m_lineControlPoints->GetCount() > 2) PlaceUnsetLinePoints();
  // The old place is repainted too: the canvas redraws only what is invalidated.
  Refresh();
  // Taken before SetEndPositions overwrites the position, so that a loop can be shifted by the
  // difference.
  const double oldX = m_xpos, oldY = m_ypos;
  double fromX = 0, fromY = 0, toX = 0, toY = 0;
  // Twice: an end aligned to the next handle depends on the point the first pass moved.
  ComputeEndPoints(&fromX, &fromY, &toX, &toY);
  SetEndPositions(fromX, fromY, toX, toY);
  ComputeEndPoints(&fromX, &fromY, &toX, &toY);
  SetEndPositions(fromX, fromY, toX, toY);

  // When a shape with a loop moves, both ends follow it but the points between would stay behind.
  // They are shifted by as much as the midpoint moved: from (50, 20) to (60, 20) adds 10 to each
  // x. The drag handlers pass false, so a point under the mouse is not pushed away from it.
  if (m_from == m_to && m_from->GetAttachmentMode() != ATTACHMENT_MODE_NONE && moveControlPoints &&
      m_lineControlPoints && (m_xpos != oldX || m_ypos != oldY)) {
    // A loop on one shape keeps its form.
    const double dx = m_xpos - oldX, dy = m_ypos - oldY;
    for (wxRealPointList::Node* node = m_lineControlPoints->GetFirst(); node; node = node->GetNext()) {
      // Both ends were already placed above; shifting them too would pull them off the shape.
      if (node == m_lineControlPoints->GetFirst() || node == m_lineControlPoints->GetLast()) continue;
      node->GetData()->x += dx;
      node->GetData()->y += dy;
    }
  }
  Move(m_xpos, m_ypos);
}

// Carries the points along with the line's position, then moves the selected labels after them.
// The points go first because the label anchors are computed from them. The result is true on
// every path, so the line does not refuse a move.
bool wxLineShape::OnBeforeMove(double x, double y, double oldX, double oldY, bool display) {
  const double dx = x - oldX, dy = y - oldY;
  // OnMoveLink gives Move a position that it has already stored, and the points must not be
  // shifted a second time for it.
  if (m_lineControlPoints && !(dx == 0.0 && dy == 0.0)) {
    for (wxRealPointList::Node* node = m_lineControlPoints->GetFirst(); node; node = node->GetNext()) {
      node->GetData()->x += dx;
      node->GetData()->y += dy;
    }
  }
  for (int i = 0; i < 3; ++i) {
    wxLabelShape* label = m_labelObjects[i];
    wxShapeRegion* region = LineRegionAt(m_regions, i);
    // Labels that are not selected need no move here, as Select places them again when the line is
    // next selected.
    if (!label || !region || !label->IsSelected()) continue;
    double anchorX, anchorY, offsetX, offsetY;
    GetRegionAnchor(i, &anchorX, &anchorY);
    region->GetPosition(&offsetX, &offsetY);
    label->Erase();
    label->Move(anchorX + offsetX, anchorY + offsetY);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void wxLineShape::GetRegionAnchor(int i, double* x, double* y) {
  *x = m_xpos;
  *y = m_ypos;
  // Without points the anchor stays at the line's position, set just above.
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() == 0) return;
  const wxRealPoint* point = nullptr;
  switch (i) {
    case 0: {
      const int count = static_cast<int>(m_lineControlPoints->GetCount());
      // Picks the middle segment, or the one before the middle if the segments are even in number.
      // Four points give index 1, the segment from the second to the third; three points give
      // index 0. With a single point the result would be -1, so it is raised to 0 and the point
      // serves as both ends.
      const int index = std::max(count / 2 - 1, 0);
      wxRealPointList::Node* node = m_lineControlPoints->Item(static_cast<size_t>(index));
      const wxRealPoint* start = node->GetData();
      const wxRealPoint* end = node->GetNext() ? node->GetNext()->GetData() : start;
      *x = (start->x + end->x) / 2;
      *y = (start->y + end->y) / 2;
      return;
    }
    case 1: point = m_lineControlPoints->GetFirst()->GetData(); break;
    case 2: point = m_lineControlPoints->GetLast()->GetData(); break;
    // An index without an anchor of its own keeps the line's position.
    default: return;
  }
  *x = point->x;
  *y = point->y;
}

// Takes its pen and brush from the members, which is how OnDrawOutline gets a dotted version from
// the same code. If either is null, the device context keeps what it had.
void wxLineShape::OnDraw(wxDC& dc) {
  if (!m_lineControlPoints || !ShapePointsDrawable(m_lineControlPoints->GetCount())) return;
  if (m_pen) dc.SetPen(*m_pen);
  if (m_brush) dc.SetBrush(*m_brush);
  std::vector<wxPoint> points;
  points.reserve(m_lineControlPoints->GetCount());
  for (wxRealPointList::Node* node = m_lineControlPoints->GetFirst(); node; node = node->GetNext())
    points.emplace_back(LineRound(node->GetData()->x), LineRound(node->GetData()->y));
  const int n = static_cast<int>(points.size());
  // A curve needs a point between the ends; with two points the line is drawn straight even if it
  // is a spline.
  if (m_isSpline && n > 2)
    dc.DrawSpline(n, points.data());
  else
    dc.DrawLines(n, points.data());
  // The end pixel that a polyline leaves out.
  dc.DrawPoint(points.back());
  // Metafile heads draw with the current pen; a dashed one would break them up.
  if (m_pen && m_pen->IsOk() && m_pen->GetStyle() != wxPENSTYLE_SOLID)
    dc.SetPen(*wxThePenList->FindOrCreatePen(m_pen->GetColour(), 1, wxPENSTYLE_SOLID));
  DrawArrowHeads(dc);
}

void wxLineShape::OnDrawContents(wxDC& dc) {
  // Labels can be switched off for the whole line; OnSizingEndDragLeft switches them on again.
  if (GetDisableLabel()) return;
  for (int i = 0; i < 3; ++i) {
    wxShapeRegion* region = LineRegionAt(m_regions, i);
    if (!region) continue;
    double x, y;
    GetRegionAnchor(i, &x, &y);
    DrawLabelRegion(dc, region, x, y);
  }
}

// The arguments x and y are the region's anchor, and its position is the offset from there to the
// label's centre. With anchor (100, 50), offset (0, -20) and size 60 by 20, the patch starts at
// (70, 20). A region without formatted lines draws no patch, so the line stays unbroken.
void wxLineShape::DrawLabelRegion(wxDC& dc, wxShapeRegion* region, double x, double y) {
  if (GetDisableLabel() || region->GetFormattedText().GetCount() == 0) return;
  double offsetX, offsetY, w, h;
  region->GetPosition(&offsetX, &offsetY);
  region->GetSize(&w, &h);
  const double xp = x + offsetX, yp = y + offsetY;
  // The text stands on a clear patch over the line.
  const wxBrush background = GetBackgroundBrush();
  dc.SetPen(GetBackgroundPen());
  dc.SetBrush(background);
  if (region->GetFont()) dc.SetFont(*region->GetFont());
  dc.DrawRectangle(LineRound(xp - w / 2), LineRound(yp - h / 2), LineRound(w), LineRound(h));
  if (m_pen) dc.SetPen(*m_pen);
  dc.SetTextForeground(region->GetActualColourObject());
  dc.SetTextBackground(background.GetColour());
  DrawTextLines(dc, &region->GetFormattedText(), xp, yp, w, h, region->GetFormatMode());
}

// Swaps the pen and brush members for the length of one OnDraw call. They must be put back
// afterwards, or the line would stay dotted. The call goes through the event handler so that a
// replaced OnDraw also shapes the outline.
void wxLineShape::OnDrawOutline(wxDC& dc, double, double, double, double) {
  wxPen* oldPen = m_pen;
  wxBrush* oldBrush = m_brush;
  m_pen = wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT);
  m_brush = const_cast<wxBrush*>(wxTRANSPARENT_BRUSH);
  GetEventHandler()->OnDraw(dc);
  m_pen = oldPen;
  m_brush = oldBrush;
}

void wxLineShape::OnDrawControlPoints(wxDC& dc) {
  if (m_drawHandles && m_selected)
    for (wxLabelShape* label : m_labelObjects)
      if (label && label->IsShown()) label->Draw(dc);
  // Comes after the labels, so that the line's handles are drawn on top of them.
  wxShape::OnDrawControlPoints(dc);
}

// Invalidates the area the line covers now, so it has to be called before a change as well as
// after it. A canvas passed in takes the place of the line's own.
void wxLineShape::Refresh(wxShapeCanvas* canvas) {
  wxShapeCanvas* target = canvas ? canvas : m_canvas;
  if (!target || !m_lineControlPoints || m_lineControlPoints->GetCount() == 0) return;
  // The limits start inside out, so the first point included replaces all four.
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  auto include = [&](double l, double t, double r, double b) {
    left = std::min(left, l);
    top = std::min(top, t);
    right = std::max(right, r);
    bottom = std::max(bottom, b);
  };
  for (wxRealPointList::Node* node = m_lineControlPoints->GetFirst(); node; node = node->GetNext())
    include(node->GetData()->x, node->GetData()->y, node->GetData()->x, node->GetData()->y);
  // Arrowheads reach out by their size and sideways shift; a crossing hop by 4.
  double reach = 4.0;
  for (wxNode* node = m_arcArrows.GetFirst(); node; node = node->GetNext()) {
    auto* arrow = static_cast<wxArrowHead*>(node->GetData());
    // A head of size 10 shifted sideways by -3 reaches 13. A metafile 25 wide raises that to 25.
    // The largest reach among the heads is then used on all four sides.
    double extent = arrow->GetSize() + std::fabs(arrow->GetYOffset());
    if (arrow->GetMetaFile())
      extent = std::max(extent, std::max(arrow->GetMetaFile()->GetWidth(), arrow->GetMetaFile()->GetHeight()));
    reach = std::max(reach, extent);
  }
  left -= reach;
  top -= reach;
  right += reach;
  bottom += reach;
  // Labels are added after the margin, since their boxes are complete and need none.
  for (int i = 0; i < 3; ++i) {
    double l, t, r, b;
    if (LabelRegionBox(i, &l, &t, &r, &b)) include(l, t, r, b);
  }
  target->RefreshDiagramArea(left, top, right, bottom);
}

// Gives the box in diagram coordinates, centred on the anchor plus the offset. On false the
// outputs are not set, so the result must be tested before they are read.
bool wxLineShape::LabelRegionBox(int i, double* left, double* top, double* right, double* bottom) {
  wxShapeRegion* region = LineRegionAt(m_regions, i);
  if (!region || region->GetFormattedText().GetCount() == 0) return false;
  double x, y, offsetX, offsetY, w, h;
  GetRegionAnchor(i, &x, &y);
  region->GetPosition(&offsetX, &offsetY);
  region->GetSize(&w, &h);
  *left = x + offsetX - w / 2;
  *top = y + offsetY - h / 2;
  *right = x + offsetX + w / 2;
  *bottom = y + offsetY + h / 2;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Geometry

void wxLineShape::GetBoundingBoxSize(double* width, double* height) {
  // Measures the points alone; heads and labels are left out, unlike in Refresh. A level line
  // therefore has a height of 0.
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() == 0) {
    *width = *height = 0.0;
    return;
  }
  double minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
  for (wxRealPointList::Node* node = m_lineControlPoints->GetFirst(); node; node = node->GetNext()) {
    const wxRealPoint* p = node->GetData();
    minX = std::min(minX, p->x);
    maxX = std::max(maxX, p->x);
    minY = std::min(minY, p->y);
    maxY = std::max(maxY, p->y);
  }
  *width = maxX - minX;
  *height = maxY - minY;
}

// A point hits if it is inside a label box or close to a segment. The outputs are written only
// when the result is true, and the first segment that fits decides, even if a later one is nearer.
bool wxLineShape::HitTest(double x, double y, int* attachment, double* distance) {
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() == 0) return false;
  bool labelHit = false;
  for (int i = 0; i < 3 && !labelHit; ++i) {
    double l, t, r, b;
    labelHit = LabelRegionBox(i, &l, &t, &r, &b) && x > l && x < r && y > t && y < b;
  }
  bool firstTested = true;
  for (wxRealPointList::Node* node = m_lineControlPoints->GetFirst(); node && node->GetNext(); node = node->GetNext()) {
    const wxRealPoint* p1 = node->GetData();
    const wxRealPoint* p2 = node->GetNext()->GetData();
    const double dx = p2->x - p1->x, dy = p2->y - p1->y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A segment of no length has no direction to measure from.
    if (length == 0.0) continue;
    const double ax = x - p1->x, ay = y - p1->y;
    // The distance is the offset's magnitude, so a nearer line wins on either side.
    const double offset = std::fabs((ax * dy - ay * dx) / length);
    // The position along the segment comes from the dot product and offset from the cross product.
    // For a segment from (0, 0) to (100, 0), the point (30, 3) has offset 3 and along 30, a hit.
    // The point (103, 0) has along 103, beyond the end, and misses.
    const double along = (ax * dx + ay * dy) / length;
    // A label hit is reported with the first segment that can be measured, so its distance is that
    // to the segment's straight line and may be large.
    if ((offset < kLineHitWidth && along >= 0.0 && along <= length) || (firstTested && labelHit)) {
      *attachment = 0;
      *distance = offset;
      return true;
    }
    // Reached just for measured segments, so segments without length at the start do not use up
    // the label's turn.
    firstTested = false;
  }
  // Gets here when no segment had a length to measure, for example when all points coincide.
  if (labelHit) {
    *attachment = 0;
    *distance = 0.0;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Text

void wxLineShape::FormatText(wxDC& dc, const wxString& s, int regionId) {
  // The old lines must go first, because the new ones are appended to the same list.
  ClearText(regionId);
  wxShapeRegion* region = LineRegionAt(m_regions, regionId);
  if (!region) return;
  region->SetText(s);
  if (region->GetFont()) dc.SetFont(*region->GetFont());
  double w, h;
  region->GetSize(&w, &h);
  // A region with a zero side could not hold any text, so it gets a usable size before wrapping.
  if ((w == 0 || h == 0) && !s.empty()) {
    w = 100;
    h = 50;
    region->SetSize(w, h);
  }
  // The text wraps 5 units inside the region: a region of 100 by 50 leaves 95 by 45.
  wxStringList* lines = WrapText(dc, s, w - 5, h - 5, region->GetFormatMode());
  for (wxStringList::compatibility_iterator node = lines->GetFirst(); node; node = node->GetNext())
    region->GetFormattedText().Append(new wxShapeTextLine(0.0, 0.0, wxString(node->GetData())));
  // The list belongs to this method once WrapText returns it. Its strings were copied into the
  // text lines, so it can go.
  delete lines;

  if (region->GetFormatMode() & FORMAT_SIZE_TO_CONTENTS) {
    double actualW, actualH;
    MeasureTextLines(dc, &region->GetFormattedText(), m_xpos, m_ypos, w, h, &actualW, &actualH);
    if (actualW != w || actualH != h) {
      // Uses regionId as an index into three slots, so it has to be 0, 1 or 2 here.
      wxLabelShape* label = m_labelObjects[regionId];
      const bool wasSelected = label && label->IsSelected();
      if (label) {
        // The label is deselected while its size changes and selected again below, so that its
        // selection is renewed for the new size. Erase comes before SetSize, while the label still
        // knows its old extent.
        if (wasSelected) label->Select(false);
        label->Erase();
        label->SetSize(actualW, actualH);
      }
      region->SetSize(actualW, actualH);
      if (label) {
        if (wasSelected) label->Select(true);
        label->Refresh();
      }
      // The layout below has to use the fitted size, not the one the text was wrapped to.
      w = actualW;
      h = actualH;
    }
  }
  LayoutTextLines(dc, &region->GetFormattedText(), m_xpos, m_ypos, w, h, region->GetFormatMode());
  m_formatted = true;
}

// ---------------------------------------------------------------------------------------------
// Selection and handles

wxLabelShape* wxLineShape::CreateLabelShape(wxLineShape* parent, wxShapeRegion* region, double w, double h) {
  // The caller owns the new label. Select keeps it in m_labelObjects, from where DeleteLabelShapes
  // frees it.
  return new wxLabelShape(parent, region, w, h);
}

void wxLineShape::Select(bool select, wxDC* dc) {
  wxShape::Select(select, dc);
  if (select) {
    for (int i = 0; i < 3; ++i) {
      wxShapeRegion* region = LineRegionAt(m_regions, i);
      // A region without text gets no label, so there is no empty box to pick up.
      if (!region || region->GetFormattedText().GetCount() == 0) continue;
      double w, h, x, y, offsetX, offsetY;
      region->GetSize(&w, &h);
      GetRegionAnchor(i, &x, &y);
      region->GetPosition(&offsetX, &offsetY);
      // Labels are made on first need and kept when the line is deselected, so later selections
      // find them in the slot.
      if (!m_labelObjects[i]) m_labelObjects[i] = CreateLabelShape(this, region, w, h);
      wxLabelShape* label = m_labelObjects[i];
      // A label kept from an earlier selection takes the size its region has now.
      if (label->GetWidth() != w || label->GetHeight() != h) label->SetSize(w, h);
      if (m_canvas) label->AddToCanvas(m_canvas);
      label->Show(true);
      label->Move(x + offsetX, y + offsetY);
      // Selecting the label also makes it follow the line, as OnBeforeMove passes over labels that
      // are not selected.
      label->Select(true, dc);
    }
  } else {
    for (wxLabelShape* label : m_labelObjects) {
      if (!label) continue;
      label->Select(false, dc);
      // Erased while still shown and on the canvas; after the next two steps it would have no
      // place to erase from.
      label->Erase();
      label->Show(false);
      if (m_canvas) label->RemoveFromCanvas(m_canvas);
    }
  }
  Refresh();
}

// Makes one handle per point, in the order of the points, which ResetControlPoints depends on.
// Without a canvas there is nothing to put handles on.
void wxLineShape::MakeControlPoints() {
  if (!m_canvas || !m_lineControlPoints || m_lineControlPoints->GetCount() == 0) return;
  wxRealPointList::Node* first = m_lineControlPoints->GetFirst();
  wxRealPointList::Node* last = m_lineControlPoints->GetLast();
  for (wxRealPointList::Node* node = first; node; node = node->GetNext()) {
    wxRealPoint* point = node->GetData();
    const int kind = node == first ? CONTROL_POINT_ENDPOINT_FROM
                                   : (node == last ? CONTROL_POINT_ENDPOINT_TO : CONTROL_POINT_LINE);
    auto* handle = new wxLineControlPoint(m_canvas, this, kShapeHandleSize, point->x, point->y, kind);
    // The handle refers to the line's own point, so a drag changes the line directly. The pointer
    // is valid as long as that point stays in the list.
    handle->m_point = point;
    m_canvas->AddShape(handle);
    m_controlPoints.Append(handle);
  }
}

// Pairs handles and points by order and stops at the shorter list. It neither adds nor removes
// handles, so after a change in the number of points they have to be made anew.
void wxLineShape::ResetControlPoints() {
  if (!m_canvas || !m_lineControlPoints || m_controlPoints.GetCount() == 0) return;
  wxNode* handleNode = m_controlPoints.GetFirst();
  for (wxRealPointList::Node* node = m_lineControlPoints->GetFirst(); node && handleNode;
       node = node->GetNext(), handleNode = handleNode->GetNext()) {
    auto* handle = qmDynamicCast<wxLineControlPoint>(handleNode->GetData());
    if (!handle) continue;
    handle->SetX(node->GetData()->x);
    handle->SetY(node->GetData()->y);
    // The pointer is renewed as well as the position, because the list may have been rebuilt with
    // new points.
    handle->m_point = node->GetData();
  }
}

void wxLineShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment) {
  auto* handle = qmDynamicCast<wxLineControlPoint>(pt);
  if (!handle || !m_canvas) return;
  // With the mouse captured, the drag goes on outside the window. OnSizingEndDragLeft releases it.
  if (!m_canvas->HasCapture()) m_canvas->CaptureMouse();
  if (handle->m_type == CONTROL_POINT_LINE && handle->m_point) {
    // The starting place is kept so that the end of the drag can go back to it. It must be read
    // before the snapped position is written to the point.
    handle->m_startX = handle->m_point->x;
    handle->m_startY = handle->m_point->y;
    m_canvas->Snap(&x, &y);
    handle->SetX(x);
    handle->SetY(y);
    handle->m_point->x = x;
    handle->m_point->y = y;
    GetEventHandler()->OnMoveLink(false);
  } else if (handle->m_type == CONTROL_POINT_ENDPOINT_FROM || handle->m_type == CONTROL_POINT_ENDPOINT_TO) {
    // An end handle changes the cursor and leaves the points alone; the new attachment is chosen
    // when the button is released.
    m_canvas->SetCursor(wxCursor(wxCURSOR_BULLSEYE));
    handle->m_oldCursor = const_cast<wxCursor*>(wxSTANDARD_CURSOR);
  }
  Refresh();
}

// For an inner point the handle and the point move together to the snapped place, and OnMoveLink
// then turns the ends towards it. Dragging an end handle changes no point here.
void wxLineShape::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys, int attachment) {
  auto* handle = qmDynamicCast<wxLineControlPoint>(pt);
  if (!handle || !m_canvas) return;
  if (handle->m_type == CONTROL_POINT_LINE && handle->m_point) {
    m_canvas->Snap(&x, &y);
    handle->SetX(x);
    handle->SetY(y);
    handle->m_point->x = x;
    handle->m_point->y = y;
  }
  // The line itself follows; only its own area is repainted.
  GetEventHandler()->OnMoveLink(false);
  Refresh();
}

void wxLineShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment) {
  auto* handle = qmDynamicCast<wxLineControlPoint>(pt);
  if (!handle || !m_canvas) return;
  if (m_canvas->HasCapture()) m_canvas->ReleaseMouse();
  SetDisableLabel(false);
  if (handle->m_type == CONTROL_POINT_LINE && handle->m_point) {
    m_canvas->Snap(&x, &y);
    // The point goes back to where the drag began, and OnMoveLinePoint then makes the whole move
    // in one step. That method thus finds the old place in the handle and the new one in its
    // argument.
    handle->SetX(handle->m_startX);
    handle->SetY(handle->m_startY);
    handle->m_point->x = handle->m_startX;
    handle->m_point->y = handle->m_startY;
    OnMoveLinePoint(handle, wxRealPoint(x, y));
  } else if (handle->m_type == CONTROL_POINT_ENDPOINT_FROM || handle->m_type == CONTROL_POINT_ENDPOINT_TO) {
    if (handle->m_oldCursor) m_canvas->SetCursor(*handle->m_oldCursor);
    wxShape* end = handle->m_type == CONTROL_POINT_ENDPOINT_FROM ? m_from : m_to;
    // The shape at that end chooses the attachment for the place where the button was released. An
    // end without a shape has none to choose.
    if (end) end->MoveLineToNewAttachment(this, x, y);
  }
  m_canvas->Refresh();
}

// The old area is invalidated before the point changes, and the ends are worked out again after
// it. False means there was no point to move.
bool wxLineShape::OnMoveLinePoint(wxLineControlPoint* lpt, const wxRealPoint& pt) {
  if (!lpt || !lpt->m_point) return false;
  Refresh();
  lpt->SetX(pt.x);
  lpt->SetY(pt.y);
  lpt->m_point->x = pt.x;
  lpt->m_point->y = pt.y;
  GetEventHandler()->OnMoveLink(true);
  if (m_canvas) m_canvas->Refresh();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Labels

bool wxLineShape::OnBeforeLabelMove(wxLabelShape* label, double x, double y, double oldX, double oldY,
                                    bool display) {
  // A label without a region has nothing to update, and its move is allowed.
  wxShapeRegion* region = label->GetRegion();
  if (!region) return true;
  Refresh();
  // The label's size is taken over too, so a label that was resized by its handles resizes the
  // region and the text wraps again.
  region->SetSize(label->GetWidth(), label->GetHeight());
  int index = 0;
  wxNode* node = m_regions.GetFirst();
  // Finds the region's index, which selects the anchor. If it is not in the list, index ends as
  // the number of regions.
  while (node && node->GetData() != region) {
    node = node->GetNext();
    ++index;
  }
  double anchorX, anchorY;
  GetRegionAnchor(index, &anchorX, &anchorY);
  // Stored relative to the anchor, so the text keeps its place beside the line when the line
  // moves. With the anchor at (100, 50), a label moved to (110, 30) gives (10, -20).
  region->SetPosition(x - anchorX, y - anchorY);
  // Set before FormatText, which may resize and redraw the label and needs it at its new place.
  label->SetX(x);
  label->SetY(y);
  if (!region->GetText().empty()) {
    if (m_canvas) {
      wxClientDC dc(m_canvas);
      m_canvas->PrepareDC(dc);
      FormatText(dc, region->GetText(), index);
    } else {
      // Text can be measured only with a device context. Without a canvas a bitmap of one pixel
      // provides one, as nothing is drawn on it.
      wxBitmap scratch(1, 1);
      wxMemoryDC dc(scratch);
      FormatText(dc, region->GetText(), index);
    }
  }
  Refresh();
  return true;
}

// Holds plain pointers to the line and to one of its regions and owns neither. The line deletes
// its labels, and Copy points them to the new regions when the old ones are replaced.
wxLabelShape::wxLabelShape(wxLineShape* parent, wxShapeRegion* region, double w, double h)
    : wxRectangleShape(w, h), m_lineShape(parent), m_shapeRegion(region) {
  SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT));
}

void wxLabelShape::OnDraw(wxDC& dc) {
  // The frame is an editing aid, so it disappears together with the line's handles.
  if (m_lineShape && !m_lineShape->GetDrawHandles()) return;
  // The position is the centre, while the drawing calls want the upper left corner.
  const double x1 = m_xpos - m_width / 2, y1 = m_ypos - m_height / 2;
  if (m_pen) {
    if (!m_pen->IsOk() || m_pen->GetWidth() == 0)
      dc.SetPen(g_oglTransparentPen ? *g_oglTransparentPen : *wxTRANSPARENT_PEN);
    else
      dc.SetPen(*m_pen);
  }
  // Without a fill the text that the line draws beneath the frame stays readable.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  if (m_cornerRadius > 0.0)
    dc.DrawRoundedRectangle(LineRound(x1), LineRound(y1), LineRound(m_width), LineRound(m_height), m_cornerRadius);
  else
    dc.DrawRectangle(LineRound(x1), LineRound(y1), LineRound(m_width), LineRound(m_height));
}

// A click on a label counts as a click on its line and goes through the line's event handler, so
// replaced handlers see it too.
void wxLabelShape::OnLeftClick(double x, double y, int keys, int attachment) {
  if (m_lineShape) m_lineShape->GetEventHandler()->OnLeftClick(x, y, keys, attachment);
}

void wxLabelShape::OnRightClick(double x, double y, int keys, int attachment) {
  if (m_lineShape) m_lineShape->GetEventHandler()->OnRightClick(x, y, keys, attachment);
}

// The line decides whether the label may move and records the new offset in the region. A label
// without a line moves freely.
bool wxLabelShape::OnBeforeMove(double x, double y, double oldX, double oldY, bool display) {
  if (!m_lineShape) return true;
  return m_lineShape->OnBeforeLabelMove(this, x, y, oldX, oldY, display);
}

// ---------------------------------------------------------------------------------------------
// Line handles

wxLineControlPoint::wxLineControlPoint(wxShapeCanvas* theCanvas, wxShape* object, double size, double x, double y,
                                       int the_type)
    : wxControlPoint(theCanvas, object, size, 0.0, 0.0, the_type), m_point(nullptr), m_startX(0.0), m_startY(0.0) {
  // The base class is given zeros, and the position of the line's point is stored here.
  // MakeControlPoints then connects the handle to that point.
  m_xpos = x;
  m_ypos = y;
}

// Draws a plain rectangle, passing over the drawing of wxControlPoint.
void wxLineControlPoint::OnDraw(wxDC& dc) { wxRectangleShape::OnDraw(dc); }

// The three drag methods hand the event to the line and pass the handle along, so the line knows
// which point is meant.
void wxLineControlPoint::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {
  if (m_shape) m_shape->GetEventHandler()->OnSizingDragLeft(this, draw, x, y, keys, attachment);
}

// Has to come before the other two in a drag, since the line stores the starting place in the
// handle here and the end of the drag reads it.
void wxLineControlPoint::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  if (m_shape) m_shape->GetEventHandler()->OnSizingBeginDragLeft(this, x, y, keys, attachment);
}

void wxLineControlPoint::OnEndDragLeft(double x, double y, int keys, int attachment) {
  if (m_shape) m_shape->GetEventHandler()->OnSizingEndDragLeft(this, x, y, keys, attachment);
}
