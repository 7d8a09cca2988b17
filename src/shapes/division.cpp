/*
 * Implements the rectangular divisions that tile a composite, together with their drag handle and
 * popup menu. Each division points to a neighbour on each of its four sides, null where there is
 * none, and these links decide which edges are drawn and which divisions are resized together.
 * Divide halves a division and relinks the neighbours; dragging the handle resizes the division
 * itself, then ResizeAdjoining makes the divisions across that edge follow, first as a test and
 * then for real. Mouse events that a division does not handle itself go to the parent composite,
 * with the attachment worked out again for the parent.
 */
#include "shapes/composite.h"
#include "foundation/kindcast.h"

#include "shapes/shapecanvas.h"
#include "shapes/shapedragstate.h"
#include "shapes/shapeutils.h"

#include <wx/dc.h>
#include <wx/msgdlg.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxDivisionShape, wxCompositeShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxDivisionControlPoint, wxControlPoint);

namespace {
// The division's own attachment number means nothing to the parent, so the parent is hit-tested at
// the same point. The 0 set first stands when there is no parent.
void PassDivisionMouseToParent(wxShape& division, double x, double y, int* attachment) {
  double distance = 0.0;
  *attachment = 0;
  if (division.GetParent()) division.GetParent()->HitTest(x, y, attachment, &distance);
}
}  // namespace

// The pens point at the shared stock pen of wxWidgets, which must not be deleted through these
// members.
wxDivisionShape::wxDivisionShape()
    : m_leftSidePen(const_cast<wxPen*>(wxBLACK_PEN)), m_topSidePen(const_cast<wxPen*>(wxBLACK_PEN)), m_leftSideColour(wxT("BLACK")),
      m_topSideColour(wxT("BLACK")), m_leftSideStyle(wxT("Solid")), m_topSideStyle(wxT("Solid")) {
  // OP_DRAG_LEFT is absent, so by default the left-drag handlers below pass the drag to the parent
  // and the composite moves as a whole.
  SetSensitivityFilter(OP_CLICK_LEFT | OP_CLICK_RIGHT | OP_DRAG_RIGHT);
  SetCentreResize(false);
  SetAttachmentMode(ATTACHMENT_MODE_EDGE);
  ClearRegions();
}

void wxDivisionShape::OnDraw(wxDC& dc) {
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const int x1 = static_cast<int>(m_xpos - m_width / 2), y1 = static_cast<int>(m_ypos - m_height / 2);
  const int x2 = static_cast<int>(m_xpos + m_width / 2), y2 = static_cast<int>(m_ypos + m_height / 2);
  // A line is drawn only where a neighbour exists, and only on the left and top. The right and
  // bottom edges are left to the division on the other side, so a shared edge is not drawn twice
  // and the outer border is not drawn here.
  if (m_leftSide && m_leftSidePen) {
    dc.SetPen(*m_leftSidePen);
    dc.DrawLine(x1, y2 - 1, x1, y1);
  }
  if (m_topSide && m_topSidePen) {
    dc.SetPen(*m_topSidePen);
    dc.DrawLine(x1, y1, x2, y1);
  }
}

void wxDivisionShape::OnDrawContents(wxDC& dc) { wxCompositeShape::OnDrawContents(dc); }

void wxDivisionShape::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {
  // This test has to agree in the begin, move and end handlers; otherwise the parent would see
  // only part of a drag.
  if (!(m_sensitivity & OP_DRAG_LEFT)) {
    int parentAttachment;
    PassDivisionMouseToParent(*this, x, y, &parentAttachment);
    if (m_parent) m_parent->GetEventHandler()->OnDragLeft(draw, x, y, keys, parentAttachment);
    return;
  }
  wxShape::OnDragLeft(draw, x, y, keys, attachment);
}

void wxDivisionShape::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  if (!(m_sensitivity & OP_DRAG_LEFT)) {
    int parentAttachment;
    PassDivisionMouseToParent(*this, x, y, &parentAttachment);
    if (m_parent) m_parent->GetEventHandler()->OnBeginDragLeft(x, y, keys, parentAttachment);
    return;
  }
  // Kept for OnEndDragLeft, which passes the starting centre to OnBeforeMove.
  m_oldX = m_xpos;
  m_oldY = m_ypos;
  wxShape::OnBeginDragLeft(x, y, keys, attachment);
}

void wxDivisionShape::OnEndDragLeft(double x, double y, int keys, int attachment) {
  // Capture is released before the branch, so it is given up whether the drag is handled here or
  // by the parent.
  if (m_canvas && m_canvas->HasCapture()) m_canvas->ReleaseMouse();
  if (!(m_sensitivity & OP_DRAG_LEFT)) {
    int parentAttachment;
    PassDivisionMouseToParent(*this, x, y, &parentAttachment);
    if (m_parent) m_parent->GetEventHandler()->OnEndDragLeft(x, y, keys, parentAttachment);
    return;
  }
  if (m_canvas) m_canvas->ClearDragFeedback();
  // Adding the drag offset turns the mouse position into the shape's position. Snapping comes
  // afterwards, so it is the shape and not the mouse that lands on the grid.
  double xx = x + qmCurrentShapeDrag().offsetX, yy = y + qmCurrentShapeDrag().offsetY;
  if (m_canvas) m_canvas->Snap(&xx, &yy);
  // The children follow from where the drag began; the division's own box moves with them.
  if (GetEventHandler()->OnBeforeMove(xx, yy, m_oldX, m_oldY, true)) {
    m_xpos = xx;
    m_ypos = yy;
  }
  // Runs even if OnBeforeMove refused, when the handle and links are simply placed for the
  // unchanged position.
  ResetControlPoints();
  MoveLinks();
  if (m_canvas && !m_canvas->GetQuickEditMode()) m_canvas->Refresh(true);
}

void wxDivisionShape::OnRightClick(double x, double y, int keys, int attachment) {
  // Ctrl opens the division's own menu; a plain right click belongs to the parent and is dropped
  // if there is none.
  if (keys & KEY_CTRL) {
    PopupMenu(x, y);
    return;
  }
  if (!m_parent) return;
  int parentAttachment;
  PassDivisionMouseToParent(*this, x, y, &parentAttachment);
  m_parent->GetEventHandler()->OnRightClick(x, y, keys, parentAttachment);
}

// Goes straight to the rectangle's resizing and bypasses the composite level in between.
void wxDivisionShape::SetSize(double w, double h, bool recursive) { wxRectangleShape::SetSize(w, h, recursive); }

void wxDivisionShape::Copy(wxShape& copy) {
  wxCompositeShape::Copy(copy);
  auto* target = qmDynamicCast<wxDivisionShape>(&copy);
  if (!target) return;
  target->m_leftSideStyle = m_leftSideStyle;
  target->m_topSideStyle = m_topSideStyle;
  target->m_leftSideColour = m_leftSideColour;
  target->m_topSideColour = m_topSideColour;
  // Only the pointers are copied, so both divisions use the same pen objects afterwards.
  target->m_leftSidePen = m_leftSidePen;
  target->m_topSidePen = m_topSidePen;
  target->m_handleSide = m_handleSide;
  // The sides are mapped by the parent composite's copy, which knows every division's copy.
}

// ---------------------------------------------------------------------------------------------
// The handle

void wxDivisionShape::HandleOffset(double* x, double* y, int* kind) {
  double w, h;
  // Offsets are from the division's centre: for a 100 by 60 box the left side gives (-50, 0) and
  // the bottom (0, 30). Left and right keep the horizontal kind set above, and a division without
  // a handle side gets (0, 0).
  GetBoundingBoxSize(&w, &h);
  *x = *y = 0.0;
  *kind = CONTROL_POINT_HORIZONTAL;
  switch (m_handleSide) {
    case DIVISION_SIDE_LEFT: *x = -w / 2; break;
    case DIVISION_SIDE_TOP:
      *y = -h / 2;
      *kind = CONTROL_POINT_VERTICAL;
      break;
    case DIVISION_SIDE_RIGHT: *x = w / 2; break;
    case DIVISION_SIDE_BOTTOM:
      *y = h / 2;
      *kind = CONTROL_POINT_VERTICAL;
      break;
    default: break;
  }
}

// The rectangle's usual sizing handles are not made; a division has at most the one handle on its
// handle side.
void wxDivisionShape::MakeControlPoints() { MakeRequiredControlPoints(); }

void wxDivisionShape::MakeRequiredControlPoints() {
  // The check for an empty list lets this be called repeatedly without adding a second handle.
  if (m_handleSide == DIVISION_SIDE_NONE || !m_controlPoints.IsEmpty()) return;
  double x, y;
  int kind;
  HandleOffset(&x, &y, &kind);
  auto* handle = new wxDivisionControlPoint(m_canvas, this, kShapeHandleSize, x, y, kind);
  if (m_canvas) m_canvas->AddShape(handle);
  m_controlPoints.Append(handle);
}

void wxDivisionShape::ResetControlPoints() { ResetRequiredControlPoints(); }

void wxDivisionShape::ResetRequiredControlPoints() {
  wxNode* node = m_controlPoints.GetFirst();
  if (!node) return;
  auto* handle = static_cast<wxControlPoint*>(node->GetData());
  double x, y;
  int kind;
  HandleOffset(&x, &y, &kind);
  // Only the position is refreshed. The kind is fixed when the handle is made, so a change between
  // a horizontal and a vertical side needs a new handle.
  handle->m_xoffset = x;
  handle->m_yoffset = y;
  handle->SetX(m_xpos + x);
  handle->SetY(m_ypos + y);
}

void wxDivisionControlPoint::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  // Saved before the base class starts the drag, as OnEndDragLeft restores this geometry when the
  // drag is refused.
  m_originalX = m_shape->GetX();
  m_originalY = m_shape->GetY();
  m_shape->GetBoundingBoxSize(&m_originalW, &m_originalH);
  wxControlPoint::OnBeginDragLeft(x, y, keys, attachment);
}

void wxDivisionControlPoint::OnEndDragLeft(double x, double y, int keys, int attachment) {
  // The base class finishes its own drag first, so the division's edges read below are those after
  // it, and a refusal has to undo them.
  wxControlPoint::OnEndDragLeft(x, y, keys, attachment);
  auto* division = qmDynamicCast<wxDivisionShape>(m_shape);
  auto* parent = division ? qmDynamicCast<wxCompositeShape>(division->GetParent()) : nullptr;
  if (!division || !parent) return;

  const double px1 = parent->GetX() - parent->GetWidth() / 2, py1 = parent->GetY() - parent->GetHeight() / 2;
  const double px2 = parent->GetX() + parent->GetWidth() / 2, py2 = parent->GetY() + parent->GetHeight() / 2;
  const double dx1 = division->GetX() - division->GetWidth() / 2, dy1 = division->GetY() - division->GetHeight() / 2;
  const double dx2 = division->GetX() + division->GetWidth() / 2, dy2 = division->GetY() + division->GetHeight() / 2;

  const int side = division->GetHandleSide();
  const bool horizontal = side == DIVISION_SIDE_LEFT || side == DIVISION_SIDE_RIGHT;
  const double position = horizontal ? x : y;
  bool inside = false;
  switch (side) {
    // The new edge must lie strictly inside the parent and must not reach the division's opposite
    // edge. Landing exactly on either is refused.
    case DIVISION_SIDE_LEFT: inside = x > px1 && x < px2 && x < dx2; break;
    case DIVISION_SIDE_TOP: inside = y > py1 && y < py2 && y < dy2; break;
    case DIVISION_SIDE_RIGHT: inside = x > px1 && x < px2 && x > dx1; break;
    case DIVISION_SIDE_BOTTOM: inside = y > py1 && y < py2 && y > dy1; break;
    default: break;
  }
  // Every neighbour is tried before any is changed, so a refused drag changes nothing.
  if (inside && division->ResizeAdjoining(side, position, true)) {
    division->ResizeAdjoining(side, position, false);
  } else {
    // Size first, then position, both from the values saved in OnBeginDragLeft.
    division->SetSize(m_originalW, m_originalH);
    division->Move(m_originalX, m_originalY);
  }
  if (wxShapeCanvas* canvas = division->GetCanvas()) canvas->Refresh(true);
}

// ---------------------------------------------------------------------------------------------
// Splitting and adjusting

bool wxDivisionShape::Divide(int direction) {
  auto* parent = qmDynamicCast<wxCompositeShape>(m_parent);
  if (!parent) return false;
  // Taken before any resizing, since the placement of both halves further down depends on the old
  // left, top and size.
  const double x1 = m_xpos - m_width / 2, y1 = m_ypos - m_height / 2;
  const double oldWidth = m_width, oldHeight = m_height;
  if (IsSelected()) Select(false);

  wxDivisionShape* added = parent->OnCreateDivision();
  added->Show(true);
  Erase();
  // wxVERTICAL puts the new division below this one; any other value puts it to the right.
  if (direction == wxVERTICAL) {
    // A horizontal line through the middle: what adjoined this division's bottom adjoins the new one.
    for (wxNode* node = parent->GetDivisions().GetFirst(); node; node = node->GetNext()) {
      auto* other = static_cast<wxDivisionShape*>(node->GetData());
      if (other->GetTopSide() == this) other->SetTopSide(added);
    }
    added->SetTopSide(this);
    // The new division takes over the old bottom neighbour before m_bottomSide is overwritten. In
    // the other order it would become its own neighbour.
    added->SetBottomSide(m_bottomSide);
    added->SetLeftSide(m_leftSide);
    added->SetRightSide(m_rightSide);
    m_bottomSide = added;
    // The two handles face each other across the new edge, so it can be dragged from either half.
    m_handleSide = DIVISION_SIDE_BOTTOM;
    added->SetHandleSide(DIVISION_SIDE_TOP);
  } else {
    // Divisions that had this one on their left now touch the right half. The new division is not
    // in the list yet, so the loop does not meet it.
    for (wxNode* node = parent->GetDivisions().GetFirst(); node; node = node->GetNext()) {
      auto* other = static_cast<wxDivisionShape*>(node->GetData());
      if (other->GetLeftSide() == this) other->SetLeftSide(added);
    }
    added->SetLeftSide(this);
    added->SetRightSide(m_rightSide);
    added->SetTopSide(m_topSide);
    added->SetBottomSide(m_bottomSide);
    m_rightSide = added;
    m_handleSide = DIVISION_SIDE_RIGHT;
    added->SetHandleSide(DIVISION_SIDE_LEFT);
  }
  // A division belongs to two lists of the parent: the divisions, which the neighbour searches
  // walk, and the children.
  parent->GetDivisions().Append(added);
  // Placed after the picture the container shows, under the content, so that the content still
  // gets the mouse first.
  parent->AddChild(added, parent->FindContentChild());
  if (direction == wxVERTICAL) {
    // The centres lie at a quarter and three quarters of the old height. A division 80 high with
    // its top at 0 becomes two of 40, centred at 20 and 60.
    SetSize(oldWidth, oldHeight / 2);
    Move(m_xpos, y1 + oldHeight / 4);
    added->SetSize(oldWidth, oldHeight / 2);
    added->Move(m_xpos, y1 + 3 * oldHeight / 4);
  } else {
    // The same along x: a width of 100 starting at 0 gives centres 25 and 75.
    SetSize(oldWidth / 2, oldHeight);
    Move(x1 + oldWidth / 4, m_ypos);
    added->SetSize(oldWidth / 2, oldHeight);
    added->Move(x1 + 3 * oldWidth / 4, m_ypos);
  }
  // The handles of a selected parent were made before the split, so they are deleted and built
  // again.
  if (parent->IsSelected()) {
    parent->DeleteControlPoints();
    parent->MakeControlPoints();
    parent->MakeRequiredControlPoints();
  }
  if (m_canvas) m_canvas->Refresh(true);
  return true;
}

// Moves one edge to `position`, keeping the opposite edge: `low` is the left or top edge, which must stay
// before the opposite one, a high edge after it.
bool wxDivisionShape::AdjustEdge(bool horizontal, bool low, double position, bool test) {
  const double centre = horizontal ? m_xpos : m_ypos;
  const double extent = horizontal ? m_width : m_height;
  // The edge that stays put, worked out from the centre and the size. With width 100 centred at
  // 50, moving the left edge to 20 keeps 100 fixed and gives width 80 and centre 60.
  const double fixed = low ? centre + extent / 2 : centre - extent / 2;
  // Equality is refused as well, so an adjusted division never ends up with zero or negative size.
  if (low ? position >= fixed : position <= fixed) return false;
  // A test stops here, before anything changes.
  if (test) return true;
  const double size = low ? fixed - position : position - fixed;
  const double middle = (fixed + position) / 2;
  if (horizontal) {
    SetSize(size, m_height);
    Move(middle, m_ypos);
  } else {
    SetSize(m_width, size);
    Move(m_xpos, middle);
  }
  if (m_canvas) m_canvas->Refresh(true);
  return true;
}

bool wxDivisionShape::AdjustLeft(double left, bool test) { return AdjustEdge(true, true, left, test); }
bool wxDivisionShape::AdjustTop(double top, bool test) { return AdjustEdge(false, true, top, test); }
bool wxDivisionShape::AdjustRight(double right, bool test) { return AdjustEdge(true, false, right, test); }
bool wxDivisionShape::AdjustBottom(double bottom, bool test) { return AdjustEdge(false, false, bottom, test); }

bool wxDivisionShape::ResizeAdjoining(int side, double newPos, bool test) {
  auto* parent = qmDynamicCast<wxCompositeShape>(m_parent);
  // Without a composite parent there are no neighbours to refuse the move.
  if (!parent) return true;
  // Several divisions may touch one side while this one's own pointer for it names a single
  // neighbour, so the whole list is searched for those that point back here.
  for (wxNode* node = parent->GetDivisions().GetFirst(); node; node = node->GetNext()) {
    auto* other = static_cast<wxDivisionShape*>(node->GetData());
    bool adjusted = true;
    switch (side) {
      case DIVISION_SIDE_LEFT:
        // Moving this left edge moves the right edge of whatever lies to the left; the other cases
        // mirror this.
        if (other->m_rightSide == this) adjusted = other->AdjustRight(newPos, test);
        break;
      case DIVISION_SIDE_TOP:
        if (other->m_bottomSide == this) adjusted = other->AdjustBottom(newPos, test);
        break;
      case DIVISION_SIDE_RIGHT:
        if (other->m_leftSide == this) adjusted = other->AdjustLeft(newPos, test);
        break;
      case DIVISION_SIDE_BOTTOM:
        if (other->m_topSide == this) adjusted = other->AdjustTop(newPos, test);
        break;
      default: break;
    }
    // A test stops at the first refusal. The real pass ignores the result and carries on, which is
    // why callers test first.
    if (!adjusted && test) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The division menu

wxBEGIN_EVENT_TABLE(OGLPopupDivisionMenu, wxMenu)
  EVT_MENU_RANGE(DIVISION_MENU_SPLIT_HORIZONTALLY, DIVISION_MENU_EDIT_TOP_EDGE, OGLPopupDivisionMenu::OnMenu)
wxEND_EVENT_TABLE()

OGLPopupDivisionMenu::OGLPopupDivisionMenu() {
  // The event table handles one range of ids, from the first item here to the last, so a new item
  // needs an id within that range to reach OnMenu.
  Append(DIVISION_MENU_SPLIT_HORIZONTALLY, _("Split horizontally"));
  Append(DIVISION_MENU_SPLIT_VERTICALLY, _("Split vertically"));
  AppendSeparator();
  Append(DIVISION_MENU_EDIT_LEFT_EDGE, _("Edit left edge"));
  Append(DIVISION_MENU_EDIT_TOP_EDGE, _("Edit top edge"));
}

void OGLPopupDivisionMenu::OnMenu(wxCommandEvent& event) {
  // MakePopupMenu stores the division here; without it no command has a target.
  auto* division = static_cast<wxDivisionShape*>(GetClientData());
  if (!division) return;
  switch (event.GetId()) {
    case DIVISION_MENU_SPLIT_HORIZONTALLY: division->Divide(wxHORIZONTAL); break;
    case DIVISION_MENU_SPLIT_VERTICALLY: division->Divide(wxVERTICAL); break;
    case DIVISION_MENU_EDIT_LEFT_EDGE: division->EditEdge(DIVISION_SIDE_LEFT); break;
    case DIVISION_MENU_EDIT_TOP_EDGE: division->EditEdge(DIVISION_SIDE_TOP); break;
    default: break;
  }
}

wxMenu* wxDivisionShape::MakePopupMenu() {
  // The caller owns the returned menu. Its edge items are enabled under the same neighbour
  // condition that OnDraw uses to draw those edges.
  auto* menu = new OGLPopupDivisionMenu;
  menu->SetClientData(this);
  menu->Enable(DIVISION_MENU_EDIT_LEFT_EDGE, m_leftSide != nullptr);
  menu->Enable(DIVISION_MENU_EDIT_TOP_EDGE, m_topSide != nullptr);
  return menu;
}

void wxDivisionShape::PopupMenu(double x, double y) {
  if (!m_canvas) return;
  wxMenu* menu = MakePopupMenu();
  // Diagram units to window pixels: zoom, then scrolling.
  const wxPoint at = m_canvas->CalcScrolledPosition(
      wxPoint(static_cast<int>(x * m_canvas->GetScaleX()), static_cast<int>(y * m_canvas->GetScaleY())));
  // PopupMenu returns only once the menu is dismissed, so it can be deleted straight after. As an
  // example of the position, at scale 2 the point (30, 40) becomes (60, 80) before the scroll
  // offset is taken off.
  m_canvas->PopupMenu(menu, at);
  delete menu;
}

void wxDivisionShape::EditEdge(int side) {
  wxMessageBox(_("EditEdge() not implemented"), _("OGL"), wxOK, m_canvas);
}
