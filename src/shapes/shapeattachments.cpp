// Attachment points of shapes, the lines at them and the branches drawn for branching shapes.
#include "shapes/lineshape.h"
#include "shapes/shape.h"
#include "shapes/shapecanvas.h"
#include "shapes/shapeutils.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

namespace {
const double kAttachmentPi = 3.14159265358979323846;

// The quarter turn of a rotation: 0 to 3, or -1 when it is not close to one.
int AttachmentQuarterTurns(double rotation) {
  // The loop compares the rotation with 0, π/2, π and 3π/2 only. A rotation of 3π/2 gives 3, while
  // a full turn of 2π or a negative angle matches none of them and gives -1, so callers need an
  // angle within one turn.
  for (int q = 0; q < 4; ++q)
    if (ApproxEqual(rotation, q * kAttachmentPi / 2, 0.00001)) return q;
  return -1;
}

// A linear search in which the first point with a matching id wins. The pointer still belongs to
// the list, so it must not be deleted or kept past ClearAttachments.
wxAttachmentPoint* FindCustomAttachment(const wxList& points, int attachment) {
  for (wxNode* node = points.GetFirst(); node; node = node->GetNext()) {
    auto* point = static_cast<wxAttachmentPoint*>(node->GetData());
    if (point->m_id == attachment) return point;
  }
  return nullptr;
}
}  // namespace

// This is an upper bound for ids, not a count of points: the highest id plus one, and at least 4.
// Custom ids 0 and 6 give 7, so a loop up to this number also meets ids that do not exist;
// ExistingAttachments gives the real ones.
int wxShape::GetNumberOfAttachments() const {
  if (m_attachmentPoints.GetCount() == 0) return 4;
  int maxN = 3;
  for (wxNode* node = m_attachmentPoints.GetFirst(); node; node = node->GetNext())
    maxN = std::max(maxN, static_cast<wxAttachmentPoint*>(node->GetData())->m_id);
  return maxN + 1;
}

std::vector<int> wxShape::ExistingAttachments() const {
  std::vector<int> ids;
  if (m_attachmentPoints.GetCount() == 0) return {0, 1, 2, 3};
  for (wxNode* node = m_attachmentPoints.GetFirst(); node; node = node->GetNext())
    ids.push_back(static_cast<wxAttachmentPoint*>(node->GetData())->m_id);
  std::sort(ids.begin(), ids.end());
  // std::unique drops only equal neighbours, so the sort has to come first. Ids 5, 1, 5 become 1,
  // 5, 5 and then 1, 5.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// Custom points replace the four default sides altogether: once there is one, ids 0 to 3 are valid
// only if a point carries them.
bool wxShape::AttachmentIsValid(int attachment) const {
  if (m_attachmentPoints.GetCount() == 0) return attachment >= 0 && attachment < 4;
  return FindCustomAttachment(m_attachmentPoints, attachment) != nullptr;
}

// The shape owns its points. The loop frees them and Clear then drops the list nodes, which would
// otherwise point at freed memory.
void wxShape::ClearAttachments() {
  for (wxNode* node = m_attachmentPoints.GetFirst(); node; node = node->GetNext())
    delete static_cast<wxAttachmentPoint*>(node->GetData());
  m_attachmentPoints.Clear();
}

// Scales the custom offsets by the ratio of the new size to the current one. It reads the current
// size from the bounding box, so it has to run before the shape takes its new size. Going from
// width 100 to 150 moves an offset of 20 to 30.
void wxShape::SetAttachmentSize(double w, double h) {
  double width, height;
  GetBoundingBoxSize(&width, &height);
  // A side of zero length has no ratio, so offsets along it stay as they are.
  const double scaleX = width == 0.0 ? 1.0 : w / width;
  const double scaleY = height == 0.0 ? 1.0 : h / height;
  for (wxNode* node = m_attachmentPoints.GetFirst(); node; node = node->GetNext()) {
    auto* point = static_cast<wxAttachmentPoint*>(node->GetData());
    point->m_x *= scaleX;
    point->m_y *= scaleY;
  }
}

// Turns a side as numbered on the unrotated shape into the side where it now lies. With one
// quarter turn side 0 becomes 1, and side 3 becomes 4, which wraps to 0. For sides 0 to 3 the sum
// is at most 6, so one subtraction is enough. At a rotation that is no quarter turn the number
// passes through unchanged.
int wxShape::LogicalToPhysicalAttachment(int logicalAttachment) const {
  const int q = AttachmentQuarterTurns(m_rotation);
  if (q < 0) return logicalAttachment;
  int i = logicalAttachment + q;
  if (i > 3) i -= 4;
  return i;
}

// The inverse of LogicalToPhysicalAttachment for sides 0 to 3: with one quarter turn, side 0
// becomes -1 and wraps to 3.
int wxShape::PhysicalToLogicalAttachment(int physicalAttachment) const {
  const int q = AttachmentQuarterTurns(m_rotation);
  if (q < 0) return physicalAttachment;
  int i = physicalAttachment - q;
  if (i < 0) i += 4;
  return i;
}

// Picks the rule by attachment mode: the shape's centre, the tip of the nth branch, or a place on
// the edge. Branching mode ignores noArcs and line, as it counts the lines itself. For any other
// mode the result is false and x and y are not written.
bool wxShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth, int noArcs, wxLineShape* line) {
  if (m_attachmentMode == ATTACHMENT_MODE_NONE) {
    *x = m_xpos;
    *y = m_ypos;
    return true;
  }
  if (m_attachmentMode == ATTACHMENT_MODE_BRANCHING) {
    wxRealPoint pt, stemPt;
    GetBranchingAttachmentPoint(attachment, nth, pt, stemPt);
    *x = pt.x;
    *y = pt.y;
    return true;
  }
  if (m_attachmentMode == ATTACHMENT_MODE_EDGE) return GetStandardAttachmentPosition(attachment, x, y, nth, noArcs, line);
  return false;
}

bool wxShape::GetStandardAttachmentPosition(int attachment, double* x, double* y, int nth, int noArcs,
                                            wxLineShape* line) {
  // Custom points are stored as offsets from the centre, so they follow the shape when it moves.
  // An unknown id still fills in the centre but returns false, so a caller can tell it from a real
  // point.
  if (m_attachmentPoints.GetCount() > 0) {
    if (wxAttachmentPoint* point = FindCustomAttachment(m_attachmentPoints, attachment)) {
      *x = m_xpos + point->m_x;
      *y = m_ypos + point->m_y;
      return true;
    }
    *x = m_xpos;
    *y = m_ypos;
    return false;
  }
  double w, h;
  GetBoundingBoxSizeWithShadow(&w, &h);
  const double left = m_xpos - w / 2, right = m_xpos + w / 2, top = m_ypos - h / 2, bottom = m_ypos + h / 2;
  wxRealPoint pt;
  // The sides run clockwise from the top: 0 top, 1 right, 2 bottom, 3 left. The box is not turned
  // here, so the logical side must first be mapped to the side it occupies now.
  switch (LogicalToPhysicalAttachment(attachment)) {
    case 0: pt = CalcSimpleAttachment(wxRealPoint(left, top), wxRealPoint(right, top), nth, noArcs, line); break;
    case 1: pt = CalcSimpleAttachment(wxRealPoint(right, top), wxRealPoint(right, bottom), nth, noArcs, line); break;
    case 2: pt = CalcSimpleAttachment(wxRealPoint(left, bottom), wxRealPoint(right, bottom), nth, noArcs, line); break;
    case 3: pt = CalcSimpleAttachment(wxRealPoint(left, top), wxRealPoint(left, bottom), nth, noArcs, line); break;
    default: return false;
  }
  *x = pt.x;
  *y = pt.y;
  return true;
}

bool wxShape::GetAttachmentPositionEdge(int attachment, double* x, double* y, int nth, int noArcs,
                                        wxLineShape* line) {
  const int oldMode = m_attachmentMode;
  // GetAttachmentPosition chooses by m_attachmentMode, so the mode is switched for this one call
  // to get the point on the edge instead of a branch tip. It has to be put back before returning,
  // since drawing and line placement read the same field.
  if (m_attachmentMode == ATTACHMENT_MODE_BRANCHING) m_attachmentMode = ATTACHMENT_MODE_EDGE;
  const bool found = GetAttachmentPosition(attachment, x, y, nth, noArcs, line);
  m_attachmentMode = oldMode;
  return found;
}

wxRealPoint wxShape::CalcSimpleAttachment(const wxRealPoint& pt1, const wxRealPoint& pt2, int nth, int noArcs,
                                          wxLineShape* line) {
  // Tells which end of the line is meant, as each end has its own alignment type. A line with both
  // ends on this shape is treated by its "to" end.
  const bool isEnd = line && line->GetTo() == this;
  const bool alignedToHandle = line && line->GetEndAlignmentType(isEnd) == 2;
  wxRealPoint* next = alignedToHandle ? line->GetPointNextToEnd(this) : nullptr;
  wxRealPoint pt;
  // Two points at the same height describe a top or bottom side, so x varies; otherwise the side
  // is taken as vertical and y varies. Unspaced lines all meet in the middle. A line aligned to
  // its handle takes the coordinate of its next point, clamped to the side so that it stays on the
  // shape. The others are spread evenly: on a side from 0 to 100 with three lines, nth 0, 1 and 2
  // land at 25, 50 and 75, leaving both corners free.
  if (ApproxEqual(pt1.y, pt2.y, 0.00001)) {
    const double low = std::min(pt1.x, pt2.x), high = std::max(pt1.x, pt2.x);
    pt.y = pt1.y;
    if (!m_spaceAttachments)
      pt.x = low + (high - low) / 2;
    else if (alignedToHandle && next)
      pt.x = std::min(high, std::max(low, next->x));
    else
      pt.x = low + (high - low) * (nth + 1) / (noArcs + 1);
  } else {
    const double low = std::min(pt1.y, pt2.y), high = std::max(pt1.y, pt2.y);
    pt.x = pt1.x;
    if (!m_spaceAttachments)
      pt.y = low + (high - low) / 2;
    else if (alignedToHandle && next)
      pt.y = std::min(high, std::max(low, next->y));
    else
      pt.y = low + (high - low) * (nth + 1) / (noArcs + 1);
  }
  return pt;
}

// True when pt2 lies level with pt1 or further along the side, by x on the top and bottom and by y
// on the left and right. MoveLineToNewAttachment uses it to find the slot for a line.
bool wxShape::AttachmentSortTest(int attachmentPoint, const wxRealPoint& pt1, const wxRealPoint& pt2) {
  switch (LogicalToPhysicalAttachment(attachmentPoint)) {
    case 0:
    case 2: return pt2.x >= pt1.x;
    case 1:
    case 3: return pt2.y >= pt1.y;
    default: return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Lines

namespace {
void InsertLineAt(wxList& lines, wxLineShape* line, int position) {
  // Position -1 means "no preference": a line already in the list keeps its place.
  if (position == -1) {
    if (!lines.Member(line)) lines.Append(line);
    return;
  }
  // The line is taken out before the position is applied, so the position counts the other lines
  // only and the line cannot appear twice. Moving a to 2 in a, b, c leaves b, c; 2 is then past
  // the end, so a is appended.
  lines.DeleteObject(line);
  if (position >= 0 && static_cast<size_t>(position) < lines.GetCount())
    lines.Insert(lines.Item(static_cast<size_t>(position)), line);
  else
    lines.Append(line);
}
}  // namespace

// Enters the line in the lists of both shapes and then sets its ends, so the two views agree. The
// positions matter because list order decides the order of lines along a side. Without another
// shape the line has only its "from" end attached.
void wxShape::AddLine(wxLineShape* line, wxShape* other, int attachFrom, int attachTo, int positionFrom,
                      int positionTo) {
  InsertLineAt(m_lines, line, positionFrom);
  if (other) InsertLineAt(other->GetLines(), line, positionTo);
  line->SetFrom(this);
  line->SetTo(other);
  line->SetAttachments(attachFrom, attachTo);
}

void wxShape::RemoveLine(wxLineShape* line) {
  wxShape* other = (line->GetFrom() == this) ? line->GetTo() : line->GetFrom();
  // For a line from this shape to itself the other end is this shape too, and the single removal
  // below is enough. The line's own end pointers are left as they are.
  if (other && other != this) other->GetLines().DeleteObject(line);
  m_lines.DeleteObject(line);
}

int wxShape::GetLinePosition(wxLineShape* line) {
  const int index = m_lines.IndexOf(line);
  // An absent line gives 0, the same as the first one, so the result does not show whether the
  // line is attached.
  return index == wxNOT_FOUND ? 0 : index;
}

int wxShape::GetAttachmentLineCount(int attachment) {
  int count = 0;
  for (wxNode* node = m_lines.GetFirst(); node; node = node->GetNext()) {
    auto* line = static_cast<wxLineShape*>(node->GetData());
    // The two ends are joined by "or", so a line that starts and finishes at this same attachment
    // counts once.
    if ((line->GetFrom() == this && line->GetAttachmentFrom() == attachment) ||
        (line->GetTo() == this && line->GetAttachmentTo() == attachment))
      ++count;
  }
  return count;
}

// Attachment -1 draws the lines at every attachment. An invisible shape returns before the
// recursion, so the links of its children are not drawn either.
void wxShape::DrawLinks(wxDC& dc, int attachment, bool recurse) {
  if (!m_visible) return;
  for (wxNode* node = m_lines.GetFirst(); node; node = node->GetNext()) {
    auto* line = static_cast<wxLineShape*>(node->GetData());
    if (attachment == -1 || (line->GetFrom() == this && line->GetAttachmentFrom() == attachment) ||
        (line->GetTo() == this && line->GetAttachmentTo() == attachment))
      line->Draw(dc);
  }
  if (!recurse) return;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->DrawLinks(dc, attachment, recurse);
}

// Reorders the lines of one attachment and leaves the rest in their relative order, ahead of the
// sorted ones. If a and b are at the attachment, m_lines is a, x, b and linesToSort is b, a, the
// result is x, b, a.
void wxShape::SortLines(int attachment, wxList& linesToSort) {
  wxList atAttachment;
  for (wxNode* node = m_lines.GetFirst(); node;) {
    // Erase frees the node, so the next one must be fetched first.
    wxNode* next = node->GetNext();
    auto* line = static_cast<wxLineShape*>(node->GetData());
    if ((line->GetTo() == this && line->GetAttachmentTo() == attachment) ||
        (line->GetFrom() == this && line->GetAttachmentFrom() == attachment)) {
      atAttachment.Append(line);
      m_lines.Erase(node);
    }
    node = next;
  }
  for (wxNode* node = linesToSort.GetFirst(); node; node = node->GetNext()) {
    // Only lines just taken out may go back in, and each is struck off once used. A foreign or
    // repeated entry in linesToSort therefore adds nothing.
    if (atAttachment.Member(node->GetData())) {
      m_lines.Append(node->GetData());
      atAttachment.DeleteObject(node->GetData());
    }
  }
  // Lines that linesToSort does not name are put back here; without this they would be lost from
  // the shape.
  for (wxNode* node = atAttachment.GetFirst(); node; node = node->GetNext()) m_lines.Append(node->GetData());
}

// Like SortLines, but for the whole list: with lines a, b, c, the ordering c, z, a gives c, a, b.
// Unknown z is ignored and the unnamed b keeps a place at the end.
void wxShape::ApplyAttachmentOrdering(wxList& ordering) {
  wxList remaining;
  for (wxNode* node = m_lines.GetFirst(); node; node = node->GetNext()) remaining.Append(node->GetData());
  m_lines.Clear();
  for (wxNode* node = ordering.GetFirst(); node; node = node->GetNext()) {
    if (remaining.Member(node->GetData())) {
      m_lines.Append(node->GetData());
      remaining.DeleteObject(node->GetData());
    }
  }
  for (wxNode* node = remaining.GetFirst(); node; node = node->GetNext()) m_lines.Append(node->GetData());
}

// Finds the attachment under the point, builds an ordering with the line in its new slot and hands
// both to the event handler. Nothing on the shape changes here; OnChangeAttachment does that. It
// returns false when the mode has no attachments or the point misses the shape.
bool wxShape::MoveLineToNewAttachment(wxLineShape* to, double x, double y) {
  if (m_attachmentMode == ATTACHMENT_MODE_NONE) return false;
  int newAttachment = 0;
  double distance = 0;
  if (!HitTest(x, y, &newAttachment, &distance)) return false;
  const int oldAttachment = (to->GetTo() == this) ? to->GetAttachmentTo() : to->GetAttachmentFrom();

  wxList newOrdering;
  for (wxNode* node = m_lines.GetFirst(); node; node = node->GetNext())
    if (node->GetData() != to) newOrdering.Append(node->GetData());

  bool found = false;
  // A point far beyond the top left, so that the first comparison with "previous" succeeds and the
  // line can go in front.
  wxRealPoint previous(-99999.9, -99999.9);
  const wxRealPoint target(x, y);
  for (wxNode* node = newOrdering.GetFirst(); node && !found; node = node->GetNext()) {
    auto* line = static_cast<wxLineShape*>(node->GetData());
    const bool endsHere = (line->GetTo() == this && line->GetAttachmentTo() == oldAttachment) ||
                          (line->GetFrom() == this && line->GetAttachmentFrom() == oldAttachment);
    if (!endsHere) continue;
    double sx, sy, ex, ey;
    line->GetEndPositions(&sx, &sy, &ex, &ey);
    const wxRealPoint here = (line->GetTo() == this) ? wxRealPoint(ex, ey) : wxRealPoint(sx, sy);
    // The slot is found where the target lies between the last end passed and this one. With ends
    // at x 20 and 60 and a target at 40, the end at 20 is passed and the line goes in before the
    // one at 60.
    if (AttachmentSortTest(newAttachment, target, here) && AttachmentSortTest(newAttachment, previous, target)) {
      newOrdering.Insert(node, to);
      found = true;
    } else {
      previous = here;
    }
  }
  if (!found) newOrdering.Append(to);
  GetEventHandler()->OnChangeAttachment(newAttachment, to, newOrdering);
  return true;
}

// The new attachment and order are stored before MoveLinks, so that the lines are placed by the
// new values.
void wxShape::OnChangeAttachment(int attachment, wxLineShape* line, wxList& ordering) {
  if (line->GetTo() == this)
    line->SetAttachmentTo(attachment);
  else
    line->SetAttachmentFrom(attachment);
  ApplyAttachmentOrdering(ordering);
  MoveLinks();
  if (m_canvas) m_canvas->Refresh(true);
}

// ---------------------------------------------------------------------------------------------
// Branches

wxRealPoint wxShape::GetBranchingAttachmentRoot(int attachment) {
  // The root is the middle of the side, measured with the shadow so that the branch starts outside
  // it.
  double w, h;
  GetBoundingBoxSizeWithShadow(&w, &h);
  switch (LogicalToPhysicalAttachment(attachment)) {
    case 0: return wxRealPoint(m_xpos, m_ypos - h / 2);
    case 1: return wxRealPoint(m_xpos + w / 2, m_ypos);
    case 2: return wxRealPoint(m_xpos, m_ypos + h / 2);
    case 3: return wxRealPoint(m_xpos - w / 2, m_ypos);
    default: return wxRealPoint(0, 0);
  }
}

// Works out the trunk of the branches: the neck runs outwards from the root, and the shoulders
// span a bar centred on its end. With a spacing of 10 and four lines the bar is 30 long, 15 to
// each side of the root.
bool wxShape::GetBranchingAttachmentInfo(int attachment, wxRealPoint& root, wxRealPoint& neck,
                                         wxRealPoint& shoulder1, wxRealPoint& shoulder2) {
  const int physical = LogicalToPhysicalAttachment(attachment);
  const int lineCount = GetAttachmentLineCount(attachment);
  // Without lines there is nothing to branch, and the output points are left untouched.
  if (lineCount == 0) return false;
  const double total = static_cast<double>(m_branchSpacing) * (lineCount - 1);
  root = GetBranchingAttachmentRoot(attachment);
  switch (physical) {
    case 0:
    case 2:
      neck.x = m_xpos;
      neck.y = (physical == 0) ? root.y - m_branchNeckLength : root.y + m_branchNeckLength;
      shoulder1 = wxRealPoint(root.x - total / 2, neck.y);
      shoulder2 = wxRealPoint(root.x + total / 2, neck.y);
      break;
    case 1:
    case 3:
      neck.x = (physical == 1) ? root.x + m_branchNeckLength : root.x - m_branchNeckLength;
      neck.y = root.y;
      shoulder1 = wxRealPoint(neck.x, neck.y - total / 2);
      shoulder2 = wxRealPoint(neck.x, neck.y + total / 2);
      break;
    default: break;
  }
  return true;
}

// Gives the tip of the nth branch and the foot of its stem on the shoulder bar. With the root at x
// 100, four lines and a spacing of 10, the bar starts at 85 and n = 2 lies at 105. n counts from
// 0.
bool wxShape::GetBranchingAttachmentPoint(int attachment, int n, wxRealPoint& pt, wxRealPoint& stemPt) {
  const int physical = LogicalToPhysicalAttachment(attachment);
  // GetBranchingAttachmentInfo writes nothing for an attachment without lines, so these need
  // starting values.
  wxRealPoint root(0, 0), neck(0, 0), shoulder1(0, 0), shoulder2(0, 0);
  GetBranchingAttachmentInfo(attachment, root, neck, shoulder1, shoulder2);
  switch (physical) {
    case 0:
      pt = wxRealPoint(shoulder1.x + n * m_branchSpacing, neck.y - m_branchStemLength);
      stemPt = wxRealPoint(pt.x, neck.y);
      break;
    case 1:
      pt = wxRealPoint(neck.x + m_branchStemLength, shoulder1.y + n * m_branchSpacing);
      stemPt = wxRealPoint(neck.x, pt.y);
      break;
    case 2:
      pt = wxRealPoint(shoulder1.x + n * m_branchSpacing, neck.y + m_branchStemLength);
      stemPt = wxRealPoint(pt.x, neck.y);
      break;
    case 3:
      pt = wxRealPoint(neck.x - m_branchStemLength, shoulder1.y + n * m_branchSpacing);
      stemPt = wxRealPoint(neck.x, pt.y);
      break;
    default: break;
  }
  return true;
}

void wxShape::DrawBranchesAtAttachment(wxDC& dc, int attachment, bool erase) {
  // Erasing only asks for a repaint; the branches are drawn again by a later call with erase
  // false.
  if (erase) {
    Refresh();
    return;
  }
  const int count = GetAttachmentLineCount(attachment);
  if (count == 0) return;
  wxRealPoint root, neck, shoulder1, shoulder2;
  GetBranchingAttachmentInfo(attachment, root, neck, shoulder1, shoulder2);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.DrawLine(static_cast<wxCoord>(root.x), static_cast<wxCoord>(root.y), static_cast<wxCoord>(neck.x),
              static_cast<wxCoord>(neck.y));
  // With a single line both shoulders fall on the neck, so there is no bar to draw.
  if (count > 1)
    dc.DrawLine(static_cast<wxCoord>(shoulder1.x), static_cast<wxCoord>(shoulder1.y),
                static_cast<wxCoord>(shoulder2.x), static_cast<wxCoord>(shoulder2.y));
  for (int i = 0; i < count; ++i) {
    wxRealPoint pt, stemPt;
    GetBranchingAttachmentPoint(attachment, i, pt, stemPt);
    dc.DrawLine(static_cast<wxCoord>(stemPt.x), static_cast<wxCoord>(stemPt.y), static_cast<wxCoord>(pt.x),
                static_cast<wxCoord>(pt.y));
    // The blob marks where a stem leaves the bar; half its size of 6 is subtracted to centre it
    // there.
    if ((m_branchStyle & BRANCHING_ATTACHMENT_BLOB) && count > 1)
      dc.DrawEllipse(static_cast<wxCoord>(stemPt.x - 3.0), static_cast<wxCoord>(stemPt.y - 3.0), 6, 6);
  }
}

void wxShape::OnDrawBranches(wxDC& dc, bool erase) {
  if (m_attachmentMode != ATTACHMENT_MODE_BRANCHING) return;
  for (int i : ExistingAttachments()) DrawBranchesAtAttachment(dc, i, erase);
}
