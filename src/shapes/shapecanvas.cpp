#include "shapes/shapecanvas.h"

#include "shapes/shape.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeCanvas, wxScrolledWindow);

wxShapeCanvas::wxShapeCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name) {}

void wxShapeCanvas::AddShape(wxShape* object, wxShape* addAfter) { object->SetCanvas(this); }

void wxShapeCanvas::InsertShape(wxShape* object) { object->SetCanvas(this); }

void wxShapeCanvas::RemoveShape(wxShape* object) {}
