// The window that shows a diagram. Shapes ask it to add, insert and remove them and to repaint
// areas; the diagram and the mouse handling live with the canvas.
#pragma once

#include <wx/scrolwin.h>

class wxShape;

class wxShapeCanvas : public wxScrolledWindow {
  wxDECLARE_DYNAMIC_CLASS(wxShapeCanvas);

 public:
  wxShapeCanvas() = default;
  wxShapeCanvas(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE | wxVSCROLL | wxHSCROLL,
                const wxString& name = wxT("shapeCanvas"));

  virtual void AddShape(wxShape* object, wxShape* addAfter = nullptr);
  virtual void InsertShape(wxShape* object);
  virtual void RemoveShape(wxShape* object);
  // The point snapped to the diagram's grid; unchanged without a grid.
  virtual void Snap(double* x, double* y) {}
};
