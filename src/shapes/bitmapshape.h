// A picture on the canvas: a rectangle whose size follows its bitmap.
#pragma once

#include "shapes/basicshapes.h"

#include <wx/bitmap.h>

class wxBitmapShape : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxBitmapShape);

 public:
  wxBitmapShape();

  void OnDraw(wxDC& dc) override;
  // A valid bitmap decides the size; the arguments count only without one.
  void SetSize(double w, double h, bool recursive = true) override;
  void Copy(wxShape& copy) override;

  void SetBitmap(const wxBitmap& bitmap);
  wxBitmap& GetBitmap() { return m_bitmap; }
  void SetFilename(const wxString& filename) { m_filename = filename; }
  wxString GetFilename() const { return m_filename; }

 private:
  wxBitmap m_bitmap;
  wxString m_filename;
};
