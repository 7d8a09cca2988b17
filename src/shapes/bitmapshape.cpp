/*
 * Draws a bitmap centred on the shape's position and keeps the rectangle's size equal to the
 * bitmap's, whichever way a resize is asked for.
 */
#include "shapes/bitmapshape.h"
#include "foundation/kindcast.h"

#include <wx/dc.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxBitmapShape, wxRectangleShape);

wxBitmapShape::wxBitmapShape() : wxRectangleShape(100.0, 50.0) {}

void wxBitmapShape::OnDraw(wxDC& dc) {
  if (!m_bitmap.IsOk()) return;
  // Centred by the bitmap's own size: a centre of 100 and a width of 31 give 85.
  const int x = static_cast<int>(m_xpos - m_bitmap.GetWidth() / 2.0 + 0.5);
  const int y = static_cast<int>(m_ypos - m_bitmap.GetHeight() / 2.0 + 0.5);
  dc.DrawBitmap(m_bitmap, x, y, true);
}

void wxBitmapShape::SetSize(double w, double h, bool recursive) {
  if (m_bitmap.IsOk()) {
    w = m_bitmap.GetWidth();
    h = m_bitmap.GetHeight();
  }
  SetAttachmentSize(w, h);
  m_width = w;
  m_height = h;
  SetDefaultRegionSize();
}

void wxBitmapShape::Copy(wxShape& copy) {
  wxRectangleShape::Copy(copy);
  if (auto* target = qmDynamicCast<wxBitmapShape>(&copy)) {
    // Goes through the setter, so the copy's size is matched to the bitmap too.
    target->SetBitmap(m_bitmap);
    target->SetFilename(m_filename);
  }
}

void wxBitmapShape::SetBitmap(const wxBitmap& bitmap) {
  m_bitmap = bitmap;
  // An invalid bitmap is stored but leaves the previous size in place.
  if (m_bitmap.IsOk()) SetSize(m_bitmap.GetWidth(), m_bitmap.GetHeight());
}
