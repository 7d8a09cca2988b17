// The shapes shown on one shape canvas, in drawing order (later shapes are drawn over earlier
// ones), with the canvas's grid and drag settings. The diagram owns its list, not the shapes in it:
// DeleteAllShapes destroys them, otherwise whoever removes a shape owns it.
#pragma once

#include <wx/list.h>
#include <wx/object.h>

class wxDC;
class wxShape;
class wxShapeCanvas;

class wxDiagram : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxDiagram);

 public:
  wxDiagram();
  ~wxDiagram() override;
  wxDiagram(const wxDiagram&) = delete;
  wxDiagram& operator=(const wxDiagram&) = delete;

  // Draws every top-level shape; children are drawn by their parents.
  virtual void DrawShapes(wxDC& dc);
  virtual void ClearDevice(wxDC& dc);
  // A dotted selection rectangle between the two corners.
  virtual void DrawRubberBand(wxDC& dc, double x1, double y1, double x2, double y2);
  // After `addAfter` when it is in the list and not last, else at the end; a shape already in the
  // list stays where it is and keeps its canvas.
  virtual void AddShape(wxShape* object, wxShape* addAfter = nullptr);
  // At the front, drawn under all others.
  virtual void InsertShape(wxShape* object);
  // Takes the shape out of the list without deleting it, then tells the shape.
  virtual void RemoveShape(wxShape* object);
  virtual void RemoveAllShapes();
  virtual void DeleteAllShapes();
  virtual void ShowAllShapes(bool show);

  void SetCanvas(wxShapeCanvas* canvas) { m_diagramCanvas = canvas; }
  wxShapeCanvas* GetCanvas() const { return m_diagramCanvas; }
  wxList* GetShapeList() const { return m_shapeList; }
  void SetQuickEditMode(bool mode) { m_quickEditMode = mode; }
  bool GetQuickEditMode() const { return m_quickEditMode; }
  void SetSnapToGrid(bool snap) { m_snapToGrid = snap; }
  bool GetSnapToGrid() const { return m_snapToGrid; }
  void SetGridSpacing(double spacing) { m_gridSpacing = spacing; }
  double GetGridSpacing() const { return m_gridSpacing; }
  void SetMouseTolerance(int tolerance) { m_mouseTolerance = tolerance; }
  int GetMouseTolerance() const { return m_mouseTolerance; }
  int GetCount() const { return m_shapeList ? static_cast<int>(m_shapeList->GetCount()) : 0; }

  // Moves the point onto the grid when snapping is on.
  void SnapPoint(double* x, double* y);
  wxShape* FindShapeById(long id);
  void RecentreShapes(wxDC& dc);

 protected:
  wxShapeCanvas* m_diagramCanvas;
  bool m_quickEditMode;
  bool m_snapToGrid;
  double m_gridSpacing;
  int m_mouseTolerance;
  wxList* m_shapeList;
};
