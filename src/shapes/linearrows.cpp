/*
 * Keeps and draws the arrowheads of a line, and finds and draws the hops where lines cross. Heads
 * live in m_arcArrows, whose order decides how they stack: DrawArrowHeads walks the list, works
 * out each head's offset and hands it to DrawArrowHead, which turns it into a tip and a direction
 * on the end segment. Crossings work in two steps: FindCrossings fills m_crossings and notes the
 * background colour, then DrawCrossings paints from those records alone.
 */
#include "shapes/diagram.h"
#include "foundation/kindcast.h"
#include "shapes/drawnshape.h"
#include "shapes/lineshape.h"
#include "shapes/shapecanvas.h"
#include "shapes/shapeutils.h"

#include <wx/dc.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {
// The point `distance` back from `from` toward `to`; a very short way counts as 0.01 long.
wxRealPoint ArrowPointBack(const wxRealPoint& from, const wxRealPoint& to, double distance) {
  // The 0.01 floor keeps the division finite when the points coincide, and the result is then
  // `from` itself. Going 4 back from (10, 0) toward (0, 0) gives (6, 0).
  double length = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
  if (length < 0.01) length = 0.01;
  return wxRealPoint(from.x + distance * (to.x - from.x) / length, from.y + distance * (to.y - from.y) / length);
}

double ArrowDistance(const wxRealPoint& a, const wxRealPoint& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// The direction of the line from `ref` to `tip` for a metafile head; false for coordinates that
// are not numbers.
bool MetafileArrowRotation(const wxRealPoint& tip, const wxRealPoint& ref, double* theta) {
  if (tip.x == ref.x) {
    if (ref.y > tip.y)
      *theta = 4.712388975;
    else if (ref.y < tip.y)
      *theta = 1.570796325;
    else if (ref.y == tip.y)
      *theta = 0.0;
    else
      return false;
    return true;
  }
  // atan covers only -pi/2 to pi/2, so pi is added when the tip lies left of ref, and a full turn
  // when the angle would be negative. Tip (0, 0) and ref (10, 10) have slope 1: 0.785 + 3.142 =
  // 3.927. Only a NaN reaches the last else.
  const double s = (tip.y - ref.y) / (tip.x - ref.x);
  if (tip.x > ref.x && ref.y <= tip.y)
    *theta = std::atan(s);
  else if (tip.x < ref.x)
    *theta = std::atan(s) + 3.14159265;
  else if (tip.x > ref.x && ref.y > tip.y)
    *theta = std::atan(s) + 6.2831853;
  else
    return false;
  return true;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The line's arrowheads

wxArrowHead* wxLineShape::AddArrowHead(WXTYPE type, int end, double arrowSize, double xOffset, const wxString& name,
                                       wxPseudoMetaFile* mf, long arrowId) {
  auto* arrow = new wxArrowHead(type, end, arrowSize, xOffset, name, mf, arrowId);
  // Appending puts the new head behind the earlier stacked ones at its position. The list holds
  // the same pointer that is returned, and the Remove methods delete it.
  m_arcArrows.Append(arrow);
  return arrow;
}

// Places a head where the reference list has its name, by walking both lists together. With
// reference A, B, C and heads A, C here at `end`, B goes in before C. An empty reference list
// returns false and the head is not added; a name the reference lacks is appended and still
// returns true.
bool wxLineShape::InsertArrowHeadInOrder(wxArrowHead* arrow, wxList& referenceList, int end) {
  if (referenceList.GetCount() == 0) return false;
  const wxString targetName = arrow->GetName();
  wxNode* refNode = referenceList.GetFirst();
  if (static_cast<wxArrowHead*>(refNode->GetData())->GetName() == targetName) {
    m_arcArrows.Insert(arrow);
    return true;
  }
  wxNode* currNode = m_arcArrows.GetFirst();
  while (refNode && currNode) {
    auto* refArrow = static_cast<wxArrowHead*>(refNode->GetData());
    auto* currArrow = static_cast<wxArrowHead*>(currNode->GetData());
    // A head of this line that the reference also holds is passed over.
    if (currArrow->GetPosition() == end && currArrow->GetName() == refArrow->GetName())
      currNode = currNode->GetNext();
    if (refArrow->GetName() == targetName) {
      if (currNode)
        m_arcArrows.Insert(currNode, arrow);
      else
        m_arcArrows.Append(arrow);
      return true;
    }
    refNode = refNode->GetNext();
  }
  m_arcArrows.Append(arrow);
  return true;
}

// Position -1 matches a head anywhere; among several matches the first in list order is returned.
wxArrowHead* wxLineShape::FindArrowHeadAt(int position, const wxString& name) {
  for (wxNode* node = m_arcArrows.GetFirst(); node; node = node->GetNext()) {
    auto* arrow = static_cast<wxArrowHead*>(node->GetData());
    if ((position == -1 || position == arrow->GetPosition()) && arrow->GetName() == name) return arrow;
  }
  return nullptr;
}

wxArrowHead* wxLineShape::FindArrowHeadById(long arrowId) {
  for (wxNode* node = m_arcArrows.GetFirst(); node; node = node->GetNext()) {
    auto* arrow = static_cast<wxArrowHead*>(node->GetData());
    if (arrow->GetId() == arrowId) return arrow;
  }
  return nullptr;
}

namespace {
// Shared by the three single-head removals. It returns at the first match, so later duplicates
// stay, and the loop does not step on from the erased node.
template <class Match>
bool RemoveFirstArrowHead(wxList& arrows, Match match) {
  for (wxNode* node = arrows.GetFirst(); node; node = node->GetNext()) {
    auto* arrow = static_cast<wxArrowHead*>(node->GetData());
    if (!match(*arrow)) continue;
    delete arrow;
    arrows.Erase(node);
    return true;
  }
  return false;
}
}  // namespace

bool wxLineShape::RemoveArrowHeadAt(int position, const wxString& name) {
  return RemoveFirstArrowHead(m_arcArrows, [&](const wxArrowHead& arrow) {
    return (position == -1 || position == arrow.GetPosition()) && arrow.GetName() == name;
  });
}

bool wxLineShape::RemoveArrowHeadByName(const wxString& name) {
  return RemoveFirstArrowHead(m_arcArrows, [&](const wxArrowHead& arrow) { return arrow.GetName() == name; });
}

bool wxLineShape::RemoveArrowHeadById(long arrowId) {
  return RemoveFirstArrowHead(m_arcArrows, [&](const wxArrowHead& arrow) { return arrow.GetId() == arrowId; });
}

// Removes every head at the position, or all heads for -1; any value other than these and the
// three known positions changes nothing.
void wxLineShape::RemoveArrowHeadsAt(int position) {
  if (position != -1 && position != ARROW_POSITION_START && position != ARROW_POSITION_END &&
      position != ARROW_POSITION_MIDDLE)
    return;
  for (wxNode* node = m_arcArrows.GetFirst(); node;) {
    wxNode* next = node->GetNext();
    auto* arrow = static_cast<wxArrowHead*>(node->GetData());
    if (position == -1 || arrow->GetPosition() == position) {
      delete arrow;
      m_arcArrows.Erase(node);
    }
    node = next;
  }
}

void wxLineShape::DrawArrowHeads(wxDC& dc) {
  // Each position has its own running offset, the length already taken by earlier heads. Two end
  // heads of size 10 and spacing 5 stand 0 and 15 back from the end.
  double startOffset = 0.0, endOffset = 0.0, middleOffset = 0.0;
  for (wxNode* node = m_arcArrows.GetFirst(); node; node = node->GetNext()) {
    auto* arrow = static_cast<wxArrowHead*>(node->GetData());
    switch (arrow->GetPosition()) {
      case ARROW_POSITION_START:
      case ARROW_POSITION_END: {
        double& running = arrow->GetPosition() == ARROW_POSITION_START ? startOffset : endOffset;
        // A start or end head with its own x offset is placed at that fraction of the segment and
        // takes no room in the stack; exactly 0.0 means stacked.
        if (arrow->GetXOffset() == 0.0) {
          DrawArrowHead(dc, arrow, running, false);
          running += arrow->GetSize() + arrow->GetSpacing();
        } else {
          DrawArrowHead(dc, arrow, arrow->GetXOffset(), true);
        }
        break;
      }
      case ARROW_POSITION_MIDDLE:
        // Further middle heads stack back from the first, as start and end heads do; the heads'
        // own offsets stay as they are.
        DrawArrowHead(dc, arrow, middleOffset, false);
        middleOffset += arrow->GetSize() + arrow->GetSpacing();
        break;
      default: break;
    }
  }
}

void wxLineShape::DrawArrowHead(wxDC& dc, wxArrowHead* arrow, double xOffset, bool proportionalOffset) {
  // The neighbours of the first and last points are read below, so there must be at least two
  // points.
  if (!m_lineControlPoints || m_lineControlPoints->GetCount() < 2) return;
  const wxRealPoint first = *m_lineControlPoints->GetFirst()->GetData();
  const wxRealPoint second = *m_lineControlPoints->GetFirst()->GetNext()->GetData();
  const wxRealPoint last = *m_lineControlPoints->GetLast()->GetData();
  const wxRealPoint secondLast = *m_lineControlPoints->GetLast()->GetPrevious()->GetData();

  wxRealPoint tip, ref;
  double offset = xOffset;
  switch (arrow->GetPosition()) {
    case ARROW_POSITION_START:
      if (proportionalOffset) offset *= ArrowDistance(first, second);
      tip = ArrowPointBack(first, second, offset);
      ref = second;
      break;
    case ARROW_POSITION_END:
      if (proportionalOffset) offset *= ArrowDistance(last, secondLast);
      tip = ArrowPointBack(last, secondLast, offset);
      ref = secondLast;
      break;
    case ARROW_POSITION_MIDDLE: {
      // The middle is that of the last segment, not of the whole line.
      const wxRealPoint middle((secondLast.x + last.x) / 2, (secondLast.y + last.y) / 2);
      if (proportionalOffset) offset *= ArrowDistance(secondLast, middle);
      tip = ArrowPointBack(middle, secondLast, offset);
      ref = secondLast;
      break;
    }
    default: return;
  }

  // The sideways shift comes from a plain arctangent, so its side depends on the line's direction.
  wxRealPoint shift(0.0, 0.0);
  if (arrow->GetYOffset() != 0.0) {
    // Equal x is handled apart to avoid dividing by zero. atan gives one angle for opposite
    // directions, so a level line gets the shift (0, -offset) whichever way it runs.
    const double theta = (tip.x == ref.x) ? 1.570796325 : std::atan((tip.y - ref.y) / (tip.x - ref.x));
    shift = wxRealPoint(arrow->GetYOffset() * std::sin(theta), -arrow->GetYOffset() * std::cos(theta));
  }
  const wxRealPoint tipShifted(tip.x + shift.x, tip.y + shift.y), refShifted(ref.x + shift.x, ref.y + shift.y);
  const double size = arrow->GetSize();

  switch (arrow->GetType()) {
    case ARROW_HOLLOW_CIRCLE:
    case ARROW_FILLED_CIRCLE: {
      const double radius = size / 2;
      // The centre lies one radius back so that the rim meets the tip: tip (100, 0), ref (0, 0)
      // and size 10 give centre (95, 0) and a box from (90, -5).
      const wxRealPoint centre = ArrowPointBack(tipShifted, refShifted, radius);
      if (m_pen) dc.SetPen(*m_pen);
      if (arrow->GetType() == ARROW_HOLLOW_CIRCLE)
        dc.SetBrush(GetBackgroundBrush());
      else if (m_brush)
        dc.SetBrush(*m_brush);
      dc.DrawEllipse(static_cast<int>(centre.x - radius), static_cast<int>(centre.y - radius), static_cast<int>(size),
                     static_cast<int>(size));
      break;
    }
    case ARROW_ARROW: {
      double length = ArrowDistance(tipShifted, refShifted);
      if (length < 0.01) length = 0.01;
      // (ux, uy) is the unit vector toward the tip, and (-uy, ux) is square to it. Tip (100, 0),
      // ref (0, 0) and size 9 give base (91, 0) and corners (91, 3) and (91, -3).
      const double ux = (tipShifted.x - refShifted.x) / length, uy = (tipShifted.y - refShifted.y) / length;
      const double baseX = tipShifted.x - size * ux, baseY = tipShifted.y - size * uy;
      const double sideX = -uy * size / 3, sideY = ux * size / 3;
      wxPoint points[4] = {wxPoint(static_cast<int>(tipShifted.x), static_cast<int>(tipShifted.y)),
                           wxPoint(static_cast<int>(baseX + sideX), static_cast<int>(baseY + sideY)),
                           wxPoint(static_cast<int>(baseX - sideX), static_cast<int>(baseY - sideY)),
                           wxPoint(static_cast<int>(tipShifted.x), static_cast<int>(tipShifted.y))};
      if (m_pen) dc.SetPen(*m_pen);
      if (m_brush) dc.SetBrush(*m_brush);
      dc.DrawPolygon(4, points, 0, 0, wxODDEVEN_RULE);
      break;
    }
    case ARROW_METAFILE: {
      wxPseudoMetaFile* metafile = arrow->GetMetaFile();
      if (!metafile) break;
      double theta = 0.0;
      if (!MetafileArrowRotation(tip, ref, &theta)) {
        // Coordinates that are not numbers: this head cannot be placed, the others still can.
        wxLogDebug("Unknown arrowhead rotation case in lines");
        break;
      }
      // The drawing's origin goes half its width behind the tip. Direction and centre use the
      // unshifted points, so the sideways shift is added when drawing.
      const wxRealPoint centre = ArrowPointBack(tip, ref, metafile->GetWidth() / 2);
      if (metafile->GetRotateable()) metafile->Rotate(0.0, 0.0, theta);
      metafile->Draw(dc, centre.x + shift.x, centre.y + shift.y);
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------
// Crossings

wxLineCrossings::~wxLineCrossings() { ClearCrossings(); }

void wxLineCrossings::ClearCrossings() {
  for (wxNode* node = m_crossings.GetFirst(); node; node = node->GetNext())
    delete static_cast<wxLineCrossing*>(node->GetData());
  m_crossings.Clear();
}

namespace {
struct CrossingSegment {
  wxLineShape* line;
  // Counts all shapes in the diagram's list, not just lines, so the values can have gaps.
  int lineIndex;
  int segmentIndex;
  wxRealPoint a, b;
  double minX, minY, maxX, maxY;
};

struct FoundCrossing {
  // Where the record stands in the every-line, every-segment order.
  int lineIndex1, segmentIndex1, lineIndex2, segmentIndex2;
  wxLineCrossing* crossing;
};

// A crossing of s1's segment by s2's, seen from s1; null when they do not cross.
wxLineCrossing* CrossSegments(const CrossingSegment& s1, const CrossingSegment& s2) {
  // Both start at 1.0, which the test below takes as no crossing. ratio1 is the position along s1:
  // 0.3 on (0, 0) to (10, 0) puts the crossing at (3, 0).
  double ratio1 = 1.0, ratio2 = 1.0;
  IntersectSegments(s1.a.x, s1.a.y, s1.b.x, s1.b.y, s2.a.x, s2.a.y, s2.b.x, s2.b.y, &ratio1, &ratio2);
  if (!(ratio1 > -1.0 && ratio1 < 1.0)) return nullptr;
  auto* crossing = new wxLineCrossing;
  // Points 1 and 2 are the segment on which DrawCrossings puts the hop, so the argument order
  // matters.
  crossing->m_pt1 = s1.a;
  crossing->m_pt2 = s1.b;
  crossing->m_pt3 = s2.a;
  crossing->m_pt4 = s2.b;
  crossing->m_intersect = wxRealPoint(s1.a.x + ratio1 * (s1.b.x - s1.a.x), s1.a.y + ratio1 * (s1.b.y - s1.a.y));
  crossing->m_lineShape1 = s1.line;
  crossing->m_lineShape2 = s2.line;
  return crossing;
}
}  // namespace

// Rebuilds the list from the current control points. The records keep copies of the coordinates,
// so after lines move this must run again before DrawCrossings shows the change.
void wxLineCrossings::FindCrossings(wxDiagram& diagram) {
  ClearCrossings();
  m_background = diagram.GetCanvas() ? diagram.GetCanvas()->GetBackgroundColour() : *wxWHITE;
  if (!diagram.GetShapeList()) return;

  std::vector<CrossingSegment> segments;
  int lineIndex = 0;
  for (wxNode* node = diagram.GetShapeList()->GetFirst(); node; node = node->GetNext(), ++lineIndex) {
    auto* line = qmDynamicCast<wxLineShape>(node->GetData());
    if (!line || !line->GetLineControlPoints()) continue;
    int segmentIndex = 0;
    for (wxRealPointList::Node* p = line->GetLineControlPoints()->GetFirst(); p && p->GetNext();
         p = p->GetNext(), ++segmentIndex) {
      const wxRealPoint a = *p->GetData(), b = *p->GetNext()->GetData();
      segments.push_back(CrossingSegment{line, lineIndex, segmentIndex, a, b, std::min(a.x, b.x), std::min(a.y, b.y),
                                         std::max(a.x, b.x), std::max(a.y, b.y)});
    }
  }

  // Only segments whose boxes overlap can cross: sweeping the boxes from left to right finds those
  // pairs without comparing every segment with every other.
  std::vector<size_t> order(segments.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t l, size_t r) { return segments[l].minX < segments[r].minX; });
  std::vector<FoundCrossing> found;
  for (size_t i = 0; i < order.size(); ++i) {
    const CrossingSegment& s1 = segments[order[i]];
    // Boxes come in order of their left edge, so the first one starting past s1.maxX ends the
    // loop: with s1 from 0 to 10, boxes starting at 4 and 10 are tested and 11 stops it. Boxes
    // that only touch still count.
    for (size_t j = i + 1; j < order.size() && segments[order[j]].minX <= s1.maxX; ++j) {
      const CrossingSegment& s2 = segments[order[j]];
      // A line never crosses itself.
      if (s1.line == s2.line || s2.minY > s1.maxY || s2.maxY < s1.minY) continue;
      // The pair is tried both ways, so it can leave two records, one for a hop on each line.
      if (wxLineCrossing* c = CrossSegments(s1, s2))
        found.push_back(FoundCrossing{s1.lineIndex, s1.segmentIndex, s2.lineIndex, s2.segmentIndex, c});
      if (wxLineCrossing* c = CrossSegments(s2, s1))
        found.push_back(FoundCrossing{s2.lineIndex, s2.segmentIndex, s1.lineIndex, s1.segmentIndex, c});
    }
  }
  // The sweep finds pairs by their x position; sorting by the indexes restores the order of the
  // diagram's list, which is also the painting order.
  std::sort(found.begin(), found.end(), [](const FoundCrossing& l, const FoundCrossing& r) {
    return std::tie(l.lineIndex1, l.segmentIndex1, l.lineIndex2, l.segmentIndex2) <
           std::tie(r.lineIndex1, r.segmentIndex1, r.lineIndex2, r.segmentIndex2);
  });
  for (const FoundCrossing& f : found) m_crossings.Append(f.crossing);
}

void wxLineCrossings::DrawCrossings(wxDC& dc) {
  // DrawArc fills its sector with the current brush, so a transparent one leaves just the curve.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const wxPen background(m_background, 1, wxPENSTYLE_SOLID);
  for (wxNode* node = m_crossings.GetFirst(); node; node = node->GetNext()) {
    auto* crossing = static_cast<wxLineCrossing*>(node->GetData());
    // Along the segment's own direction, so the hop sits on the line whichever way it runs.
    const double dx = crossing->m_pt2.x - crossing->m_pt1.x, dy = crossing->m_pt2.y - crossing->m_pt1.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A segment without length has no direction and would divide by zero.
    if (length == 0.0) continue;
    // Half the hop, 4 units long: a segment from (0, 0) to (10, 0) crossed at (5, 0) gets an arc
    // from (1, 0) to (9, 0).
    const double ox = 4.0 * dx / length, oy = 4.0 * dy / length;
    const double cx = crossing->m_intersect.x, cy = crossing->m_intersect.y;
    // Rounded, not truncated: truncating moves the ends of a rising segment off its pixels.
    const wxPoint start(static_cast<int>(std::floor(cx - ox + 0.5)), static_cast<int>(std::floor(cy - oy + 0.5)));
    const wxPoint end(static_cast<int>(std::floor(cx + ox + 0.5)), static_cast<int>(std::floor(cy + oy + 0.5)));
    const wxPoint centre(static_cast<int>(std::floor(cx + 0.5)), static_cast<int>(std::floor(cy + 0.5)));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawArc(start, end, centre);
    // Drawn in the background colour between the arc's ends, this wipes out the stretch of line
    // that the hop replaces.
    dc.SetPen(background);
    dc.DrawLine(start, end);
  }
}
