/*
 * Groups child shapes so that they are drawn, moved, resized and copied as one, and arranges them
 * by constraints. The child list owns its shapes; divisions are children noted in a second list,
 * and constraints are owned by the composite but only point at shapes. Layout runs from Recompute,
 * which repeats Constrain until nothing changes, and each round first fits the box around the
 * children. Dragging shows only an outline from the remembered press point, and the children move
 * once the button is released.
 */
#include "shapes/composite.h"
#include "foundation/kindcast.h"

#include "shapes/shapecanvas.h"
#include "shapes/shapeutils.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxCompositeShape, wxRectangleShape);

namespace {
// More rounds than any layout that can settle needs; contradicting constraints stop here.
const int kCompositeMaxRounds = 500;

// Looks up the copy made of a shape during the current copying. Null means either that there was
// no original or that it has no copy recorded, and callers must handle both.
wxShape* CompositeMappedCopy(wxShape* original) {
  if (!original) return nullptr;
  auto& mapping = ShapeCopyMapping();
  const auto found = mapping.find(original);
  return found == mapping.end() ? nullptr : found->second;
}
}  // namespace

wxCompositeShape::wxCompositeShape() : wxRectangleShape(10.0, 10.0), m_oldX(m_xpos), m_oldY(m_ypos) {}

wxCompositeShape::~wxCompositeShape() {
  // Constraints go first because they point at children that are deleted below. The divisions list
  // is only cleared, since its shapes are also in m_children and would otherwise be deleted twice.
  for (wxNode* node = m_constraints.GetFirst(); node; node = node->GetNext())
    delete static_cast<wxOGLConstraint*>(node->GetData());
  m_constraints.Clear();
  m_divisions.Clear();
  // A child's destructor takes it out of the list, so the head is taken until none is left.
  while (wxNode* node = m_children.GetFirst()) {
    auto* child = static_cast<wxShape*>(node->GetData());
    // Links are undone, and the child is taken from the list and loses its parent, before it is
    // deleted, so its destructor finds no composite to report back to.
    child->Unlink();
    m_children.DeleteNode(node);
    child->SetParent(nullptr);
    delete child;
  }
}

// The composite has no body of its own: only a shadow is painted here, and without one nothing is.
// The visible parts come from the children in OnDrawContents.
void wxCompositeShape::OnDraw(wxDC& dc) {
  if (m_shadowMode == SHADOW_NONE) return;
  const double x1 = m_xpos - m_width / 2, y1 = m_ypos - m_height / 2;
  if (m_shadowBrush) dc.SetBrush(*m_shadowBrush);
  dc.SetPen(g_oglTransparentPen ? *g_oglTransparentPen : *wxTRANSPARENT_PEN);
  const int x = static_cast<int>(x1 + m_shadowOffsetX), y = static_cast<int>(y1 + m_shadowOffsetY);
  if (m_cornerRadius != 0.0)
    dc.DrawRoundedRectangle(x, y, static_cast<int>(m_width), static_cast<int>(m_height),
                            ShapeCornerRadiusInUnits(m_cornerRadius, m_width, m_height));
  else
    dc.DrawRectangle(x, y, static_cast<int>(m_width), static_cast<int>(m_height));
}

void wxCompositeShape::OnDrawContents(wxDC& dc) {
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext()) {
    auto* child = static_cast<wxShape*>(node->GetData());
    child->Draw(dc);
    child->DrawLinks(dc);
  }
  // The composite's own contents come after the children, so they end up on top.
  wxRectangleShape::OnDrawContents(dc);
}

bool wxCompositeShape::OnBeforeMove(double x, double y, double oldX, double oldY, bool display) {
  // Children hold absolute positions, so each is shifted by the composite's own travel: a move
  // from 100 to 130 takes a child at 90 to 120.
  const double dx = x - oldX, dy = y - oldY;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext()) {
    auto* child = static_cast<wxShape*>(node->GetData());
    child->Erase();
    child->Move(child->GetX() + dx, child->GetY() + dy, display);
  }
  return true;
}

void wxCompositeShape::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  // The press point is kept so that the later drag steps can measure the mouse's travel from it.
  // It must be set before OnDragLeft is called below.
  m_oldX = x;
  m_oldY = y;
  Erase();
  if (!m_canvas) return;
  m_canvas->ClearDragFeedback();
  OnDragLeft(true, x, y, keys, attachment);
  if (!m_canvas->HasCapture()) m_canvas->CaptureMouse();
}

void wxCompositeShape::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {
  if (!m_canvas) return;
  if (!draw) {
    m_canvas->ClearDragFeedback();
    return;
  }
  double xx = x, yy = y;
  m_canvas->Snap(&xx, &yy);
  // The outline stands at the centre plus the snapped travel: centre 200, press at 190 and mouse
  // snapped to 230 give 240.
  m_canvas->AddOutlineFeedback(this, m_xpos + xx - m_oldX, m_ypos + yy - m_oldY, m_width, m_height);
}

void wxCompositeShape::OnEndDragLeft(double x, double y, int keys, int attachment) {
  if (m_canvas) {
    // Capture and outline are dropped before the draggable test, so they do not linger when the
    // event is handed to the parent.
    if (m_canvas->HasCapture()) m_canvas->ReleaseMouse();
    m_canvas->ClearDragFeedback();
  }
  if (!m_draggable) {
    if (m_parent) m_parent->GetEventHandler()->OnEndDragLeft(x, y, keys, 0);
    return;
  }
  double xx = x, yy = y;
  if (m_canvas) m_canvas->Snap(&xx, &yy);
  // The same sum as for the outline, so the shape lands where the outline last stood for that
  // mouse position.
  Move(m_xpos + xx - m_oldX, m_ypos + yy - m_oldY);
  if (m_canvas && !m_canvas->GetQuickEditMode()) m_canvas->Refresh(true);
}

// Acts only with Ctrl held. The first division in list order that is hit gets the click, and the
// search ends there.
void wxCompositeShape::OnRightClick(double x, double y, int keys, int attachment) {
  if (!(keys & KEY_CTRL)) return;
  for (wxNode* node = m_divisions.GetFirst(); node; node = node->GetNext()) {
    auto* division = static_cast<wxDivisionShape*>(node->GetData());
    int hitAttachment = 0;
    double distance = 0.0;
    if (division->HitTest(x, y, &hitAttachment, &distance)) {
      division->GetEventHandler()->OnRightClick(x, y, keys, hitAttachment);
      return;
    }
  }
}

void wxCompositeShape::SetSize(double w, double h, bool recursive) {
  SetAttachmentSize(w, h);
  // The scales must be taken before the new size is stored. The divisor is at least 1, so a
  // composite of zero width does not cause a division by zero.
  const double xScale = w / std::max(1.0, GetWidth());
  const double yScale = h / std::max(1.0, GetHeight());
  SetWidth(w);
  SetHeight(h);
  if (recursive) {
    for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext()) {
      auto* child = static_cast<wxShape*>(node->GetData());
      child->Show(false);
      // Distances from the centre are scaled: when the width goes from 100 to 200, a child 20 to
      // the right of the centre moves to 40.
      child->Move(m_xpos + (child->GetX() - m_xpos) * xScale, m_ypos + (child->GetY() - m_ypos) * yScale);
      child->Show(true);
      double cw, ch;
      child->GetBoundingBoxSize(&cw, &ch);
      // A child with a fixed width or height keeps that dimension, though its position is still
      // scaled.
      child->SetSize(child->GetFixedWidth() ? cw : cw * xScale, child->GetFixedHeight() ? ch : ch * yScale);
    }
  }
  SetDefaultRegionSize();
}

// Works in three passes: children, then constraints, then the sides of divisions. The later passes
// translate pointers through the mapping, so each child must have its copy recorded before they
// start.
void wxCompositeShape::Copy(wxShape& copy) {
  wxRectangleShape::Copy(copy);
  auto* target = qmDynamicCast<wxCompositeShape>(&copy);
  if (!target) return;
  auto& mapping = ShapeCopyMapping();
  // The composite records itself too, since a constraint may name it as the constraining shape.
  mapping[this] = target;

  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext()) {
    auto* child = static_cast<wxShape*>(node->GetData());
    wxShape* childCopy = child->CreateNewCopy(false, false);
    if (!childCopy) continue;
    if (childCopy->GetId() == 0) childCopy->SetId(NewShapeId());
    childCopy->SetParent(target);
    target->m_children.Append(childCopy);
    // Keeps the copy's division list parallel to the original's; the third pass relies on
    // divisions being mapped as well.
    if (m_divisions.Member(child)) target->m_divisions.Append(childCopy);
    mapping[child] = childCopy;
  }

  for (wxNode* node = m_constraints.GetFirst(); node; node = node->GetNext()) {
    auto* constraint = static_cast<wxOGLConstraint*>(node->GetData());
    wxShape* constraining = CompositeMappedCopy(constraint->m_constrainingObject);
    wxList constrained;
    for (wxNode* n = constraint->m_constrainedObjects.GetFirst(); n; n = n->GetNext())
      if (wxShape* mapped = CompositeMappedCopy(static_cast<wxShape*>(n->GetData()))) constrained.Append(mapped);
    // Without a copy of the constraining shape the constraint is left out. Constrained shapes that
    // have no copy are merely missing from the new list.
    if (!constraining) continue;
    auto* constraintCopy = new wxOGLConstraint(constraint->m_constraintType, constraining, constrained);
    // The copy keeps the original's id, so the same id finds the matching constraint in either
    // composite.
    constraintCopy->m_constraintId = constraint->m_constraintId;
    if (!constraint->m_constraintName.empty()) constraintCopy->m_constraintName = constraint->m_constraintName;
    constraintCopy->SetSpacing(constraint->m_xSpacing, constraint->m_ySpacing);
    target->m_constraints.Append(constraintCopy);
  }

  for (wxNode* node = m_divisions.GetFirst(); node; node = node->GetNext()) {
    auto* division = static_cast<wxDivisionShape*>(node->GetData());
    auto* divisionCopy = qmDynamicCast<wxDivisionShape>(CompositeMappedCopy(division));
    if (!divisionCopy) continue;
    // A side without a neighbour, or whose neighbour was not copied, becomes null, so the copy
    // never points back into the original's divisions.
    const auto side = [](wxDivisionShape* original) {
      return qmDynamicCast<wxDivisionShape>(CompositeMappedCopy(original));
    };
    divisionCopy->SetLeftSide(side(division->GetLeftSide()));
    divisionCopy->SetTopSide(side(division->GetTopSide()));
    divisionCopy->SetRightSide(side(division->GetRightSide()));
    divisionCopy->SetBottomSide(side(division->GetBottomSide()));
  }
}

// The composite takes ownership, as its destructor deletes the children. The child joins the
// canvas only if the composite is already on one.
void wxCompositeShape::AddChild(wxShape* child, wxShape* addAfter) {
  m_children.Append(child);
  child->SetParent(this);
  if (m_canvas) {
    // Taken off first so that it lands where it is asked for, not where it already stood.
    if (addAfter) child->RemoveFromCanvas(m_canvas);
    child->AddToCanvas(m_canvas, addAfter);
  }
}

// Takes the child out of all three lists but does not delete it; from here on it belongs to the
// caller.
void wxCompositeShape::RemoveChild(wxShape* child) {
  m_children.DeleteObject(child);
  m_divisions.DeleteObject(child);
  RemoveChildFromConstraints(child);
  child->SetParent(nullptr);
}

void wxCompositeShape::RemoveChildFromConstraints(wxShape* child) {
  wxNode* node = m_constraints.GetFirst();
  while (node) {
    // Fetched first, because the node may be deleted before the loop moves on.
    wxNode* next = node->GetNext();
    auto* constraint = static_cast<wxOGLConstraint*>(node->GetData());
    constraint->m_constrainedObjects.DeleteObject(child);
    if (constraint->m_constrainingObject == child) constraint->m_constrainingObject = nullptr;
    // A constraint cannot work without its constraining shape and is deleted. One that only lost a
    // constrained shape stays, even if its list is now empty.
    if (!constraint->m_constrainingObject) {
      delete constraint;
      m_constraints.DeleteNode(node);
    }
    node = next;
  }
}

// Stricter than RemoveChildFromConstraints: a constraint goes as soon as the child appears on
// either side of it, even if other shapes are constrained by it.
void wxCompositeShape::DeleteConstraintsInvolvingChild(wxShape* child) {
  wxNode* node = m_constraints.GetFirst();
  while (node) {
    wxNode* next = node->GetNext();
    auto* constraint = static_cast<wxOGLConstraint*>(node->GetData());
    if (constraint->m_constrainingObject == child || constraint->m_constrainedObjects.Member(child)) {
      delete constraint;
      m_constraints.DeleteNode(node);
    }
    node = next;
  }
}

// The composite owns the constraint from here on and deletes it in its destructor. An id of 0
// means none was given, so a new one is assigned.
wxOGLConstraint* wxCompositeShape::AddConstraint(wxOGLConstraint* constraint) {
  m_constraints.Append(constraint);
  if (constraint->m_constraintId == 0) constraint->m_constraintId = NewShapeId();
  return constraint;
}

wxOGLConstraint* wxCompositeShape::AddConstraint(int type, wxShape* constraining, wxList& constrained) {
  return AddConstraint(new wxOGLConstraint(type, constraining, constrained));
}

wxOGLConstraint* wxCompositeShape::AddConstraint(int type, wxShape* constraining, wxShape* constrained) {
  wxList list;
  list.Append(constrained);
  return AddConstraint(new wxOGLConstraint(type, constraining, list));
}

// Searches this composite first and then nested ones, depth first. The owner is set to the
// composite that holds the constraint and is left untouched when nothing is found.
wxOGLConstraint* wxCompositeShape::FindConstraint(long id, wxCompositeShape** owner) {
  for (wxNode* node = m_constraints.GetFirst(); node; node = node->GetNext()) {
    auto* constraint = static_cast<wxOGLConstraint*>(node->GetData());
    if (constraint->m_constraintId == id) {
      if (owner) *owner = this;
      return constraint;
    }
  }
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext()) {
    auto* child = qmDynamicCast<wxCompositeShape>(node->GetData());
    if (!child) continue;
    if (wxOGLConstraint* found = child->FindConstraint(id, owner)) return found;
  }
  return nullptr;
}

void wxCompositeShape::DeleteConstraint(wxOGLConstraint* constraint) {
  // Deleted only if it was in this composite's list, so passing a constraint of a nested composite
  // does nothing.
  if (m_constraints.DeleteObject(constraint)) delete constraint;
}

void wxCompositeShape::CalculateSize() {
  double maxX = -999999.9, maxY = -999999.9, minX = 999999.9, minY = 999999.9;
  bool any = false;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext()) {
    auto* child = static_cast<wxShape*>(node->GetData());
    // Nested composites must settle their own size before they are measured here.
    child->CalculateSize();
    double w, h;
    child->GetBoundingBoxSizeWithShadow(&w, &h);
    maxX = std::max(maxX, child->GetX() + w / 2);
    minX = std::min(minX, child->GetX() - w / 2);
    maxY = std::max(maxY, child->GetY() + h / 2);
    minY = std::min(minY, child->GetY() - h / 2);
    any = true;
  }
  // Without children the extremes would give a box of minus two million; the size stays.
  if (!any) return;
  // The box is fitted around the children and the centre follows: children spanning 0 to 40 and 30
  // to 100 give a width of 100 and a centre of 50. The position is set directly instead of through
  // Move, which would shift the children as well.
  m_width = maxX - minX;
  m_height = maxY - minY;
  m_xpos = minX + m_width / 2;
  m_ypos = minY + m_height / 2;
}

// One layout round: refit the box, let the children arrange themselves, then apply this
// composite's constraints. No loop stops at the first change, so everything gets its turn in each
// round.
bool wxCompositeShape::Constrain() {
  CalculateSize();
  bool changed = false;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext())
    if (static_cast<wxShape*>(node->GetData())->Constrain()) changed = true;
  for (wxNode* node = m_constraints.GetFirst(); node; node = node->GetNext())
    if (static_cast<wxOGLConstraint*>(node->GetData())->Evaluate()) changed = true;
  return changed;
}

bool wxCompositeShape::Recompute() {
  bool changed = true;
  // A settled layout needs one extra round to prove it: changes in rounds one and two mean that
  // round three reports none and ends the loop. The result is false if the limit was reached while
  // things were still changing.
  for (int round = 0; changed && round < kCompositeMaxRounds; ++round) changed = Constrain();
  return !changed;
}

void wxCompositeShape::MakeContainer() {
  wxDivisionShape* division = OnCreateDivision();
  m_divisions.Append(division);
  // Added before it is sized and moved, so the division already has its parent, and its canvas if
  // there is one. It starts out covering the whole composite, and Recompute then settles the
  // layout.
  AddChild(division);
  division->SetSize(m_width, m_height);
  division->Move(m_xpos, m_ypos);
  Recompute();
  division->Show(true);
}

wxDivisionShape* wxCompositeShape::OnCreateDivision() { return new wxDivisionShape; }

// Gives the first child that is not a division, or null when there are only divisions or no
// children at all.
wxShape* wxCompositeShape::FindContentChild() {
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext()) {
    auto* child = static_cast<wxShape*>(node->GetData());
    if (!m_divisions.Member(child)) return child;
  }
  return nullptr;
}

// Also looks inside nested composites at any depth, so a division counts as contained even when it
// is not a direct child.
bool wxCompositeShape::ContainsDivision(wxDivisionShape* division) {
  if (m_divisions.Member(division)) return true;
  for (wxNode* node = m_children.GetFirst(); node; node = node->GetNext()) {
    auto* child = qmDynamicCast<wxCompositeShape>(node->GetData());
    if (child && child->ContainsDivision(division)) return true;
  }
  return false;
}
