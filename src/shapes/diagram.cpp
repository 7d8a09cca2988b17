/*
 * Keeps the shapes of a diagram in one list whose order is the drawing order, so a later shape
 * covers an earlier one. The list can hold child shapes as well as top-level ones, but drawing and
 * deleting start from the shapes without a parent. It does not own the shapes: the destructor
 * frees only the list, so DeleteAllShapes has to run first if the shapes are to go too.
 */
#include "shapes/diagram.h"

#include "shapes/shape.h"
#include "shapes/shapecanvas.h"

#include <wx/cursor.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxDiagram, wxObject);

wxDiagram::wxDiagram()
    : m_diagramCanvas(nullptr), m_quickEditMode(false), m_snapToGrid(true), m_gridSpacing(5.0),
      m_mouseTolerance(3), m_shapeList(new wxList) {}

wxDiagram::~wxDiagram() { delete m_shapeList; }

void wxDiagram::DrawShapes(wxDC& dc) {
  if (!m_shapeList) return;
  // The canvas's own cursor comes back afterwards, so that a cursor a drag has set (a line end
  // being re-attached) survives the redraws the drag causes.
  wxCursor previous;
  if (m_diagramCanvas) {
    previous = m_diagramCanvas->GetCursor();
    m_diagramCanvas->SetCursor(*wxHOURGLASS_CURSOR);
  }
  for (wxNode* node = m_shapeList->GetFirst(); node; node = node->GetNext()) {
    auto* shape = static_cast<wxShape*>(node->GetData());
    if (!shape->GetParent()) shape->Draw(dc);
  }
  if (m_diagramCanvas) m_diagramCanvas->SetCursor(previous.IsOk() ? previous : *wxSTANDARD_CURSOR);
}

void wxDiagram::ClearDevice(wxDC& dc) { dc.Clear(); }

void wxDiagram::DrawRubberBand(wxDC& dc, double x1, double y1, double x2, double y2) {
  dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const int left = static_cast<int>(x1), top = static_cast<int>(y1);
  const int right = static_cast<int>(x2), bottom = static_cast<int>(y2);
  wxPoint points[5] = {wxPoint(left, top), wxPoint(right, top), wxPoint(right, bottom), wxPoint(left, bottom),
                       wxPoint(left, top)};
  dc.DrawLines(5, points);
}

void wxDiagram::AddShape(wxShape* object, wxShape* addAfter) {
  if (!m_shapeList || m_shapeList->Find(object)) return;
  // The shape lands right after addAfter. When addAfter is null, last or not in the list, it is
  // appended and so drawn on top.
  wxNode* after = addAfter ? m_shapeList->Find(addAfter) : nullptr;
  if (after && after->GetNext())
    m_shapeList->Insert(after->GetNext(), object);
  else
    m_shapeList->Append(object);
  object->SetCanvas(m_diagramCanvas);
}

void wxDiagram::InsertShape(wxShape* object) {
  if (!m_shapeList) return;
  // Insert puts the shape at the head of the list, beneath all others. Unlike AddShape this does
  // not look for a duplicate, so the shape must not be in the list already.
  m_shapeList->Insert(object);
  object->SetCanvas(m_diagramCanvas);
}

void wxDiagram::RemoveShape(wxShape* object) {
  if (!m_shapeList) return;
  // Only unlinks the node; the shape lives on, and deleting it is up to the caller.
  m_shapeList->DeleteObject(object);
  object->OnRemoveFromDiagram();
}

void wxDiagram::RemoveAllShapes() {
  if (m_shapeList) m_shapeList->Clear();
}

void wxDiagram::DeleteAllShapes() {
  if (!m_shapeList) return;
  // Deleting a composite takes its children out of the list too, so the walk starts again from
  // the head after every deletion.
  bool deleted = true;
  while (deleted) {
    deleted = false;
    for (wxNode* node = m_shapeList->GetFirst(); node; node = node->GetNext()) {
      auto* shape = static_cast<wxShape*>(node->GetData());
      if (shape->GetParent()) continue;
      // Unlinked before it is deleted, because RemoveShape still calls a method of the shape.
      RemoveShape(shape);
      delete shape;
      deleted = true;
      break;
    }
  }
}

void wxDiagram::ShowAllShapes(bool show) {
  if (!m_shapeList) return;
  for (wxNode* node = m_shapeList->GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->Show(show);
}

// Adding a half before truncating takes a positive coordinate to the nearest grid line: with
// spacing 5, 12 gives trunc(2.9) = 2 and so 10, while 13 gives trunc(3.1) = 3 and so 15.
void wxDiagram::SnapPoint(double* x, double* y) {
  if (!m_snapToGrid) return;
  *x = m_gridSpacing * std::trunc(*x / m_gridSpacing + 0.5);
  *y = m_gridSpacing * std::trunc(*y / m_gridSpacing + 0.5);
}

wxShape* wxDiagram::FindShapeById(long id) {
  if (!m_shapeList) return nullptr;
  for (wxNode* node = m_shapeList->GetFirst(); node; node = node->GetNext()) {
    auto* shape = static_cast<wxShape*>(node->GetData());
    if (shape->GetId() == id) return shape;
  }
  return nullptr;
}

void wxDiagram::RecentreShapes(wxDC& dc) {
  if (!m_shapeList) return;
  for (wxNode* node = m_shapeList->GetFirst(); node; node = node->GetNext())
    static_cast<wxShape*>(node->GetData())->Recentre(dc);
}
