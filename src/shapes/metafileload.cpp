// Turning the records of a Windows metafile into the operations of a pseudo-metafile.
#include "shapes/drawnshape.h"
#include "shapes/xmetafile.h"

#include <wx/brush.h>
#include <wx/filefn.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <cmath>

namespace {

// Each cast keeps the low byte of a parameter, so a value of 256 would become 0. The caller
// appends the new operation to the image's list.
wxOpSetGDI* MakeMetafileColourOp(int op, wxPseudoMetaFile* image, const wxMetaRecord& record) {
  auto* setter = new wxOpSetGDI(op, image, 0);
  setter->m_r = static_cast<unsigned char>(record.param1);
  setter->m_g = static_cast<unsigned char>(record.param2);
  setter->m_b = static_cast<unsigned char>(record.param3);
  return setter;
}

// The operation a SELECTOBJECT record gives: decided by the kind of the object it selects.
wxDrawOp* MakeMetafileSelectOp(wxPseudoMetaFile* image, wxXMetaFile& metafile, long index) {
  // The index comes from the file, so it is checked before the lookup; one outside the object list
  // gives null, and the loader then adds no operation.
  if (index < 0 || static_cast<size_t>(index) >= metafile.GetGdiObjects().GetCount()) return nullptr;
  auto* object = static_cast<wxMetaRecord*>(metafile.GetGdiObjects().Item(static_cast<size_t>(index))->GetData());
  // The operation stores the number rather than the object. The same number has to find the
  // matching entry in the image's own object list, which the loader fills record by record.
  const int gdiIndex = static_cast<int>(index);
  if (object->GetPen()) return new wxOpSetGDI(DRAWOP_SET_PEN, image, gdiIndex);
  if (object->GetBrush()) return new wxOpSetGDI(DRAWOP_SET_BRUSH, image, gdiIndex);
  if (object->GetFont()) return new wxOpSetGDI(DRAWOP_SET_FONT, image, gdiIndex);
  // An object with neither pen, brush nor font, such as a palette, selects nothing here.
  return nullptr;
}

}  // namespace

// A file that is missing or cannot be read gives false before the image has been touched.
bool wxPseudoMetaFile::LoadWindowsMetafile(const wxString& file, double width, double* height) {
  if (!wxFileExists(file)) return false;
  wxXMetaFile metafile;
  if (!metafile.ReadFromFile(file)) return false;
  return LoadFromXMetaFile(metafile, width, height);
}

// Converts the records in one pass, then centres and scales the result to `width`. The height
// follows from the proportions: a 200 by 100 box loaded at width 50 has a factor of 0.25 and a
// height of 25.
bool wxPseudoMetaFile::LoadFromXMetaFile(wxXMetaFile& metafile, double width, double* height) {
  // A LINETO record names only its end point, so the start has to be remembered from the last
  // MOVETO or LINETO.
  double currentX = 0.0, currentY = 0.0;
  for (wxNode* node = metafile.GetRecords().GetFirst(); node; node = node->GetNext()) {
    const auto& record = *static_cast<wxMetaRecord*>(node->GetData());
    const double p1 = record.param1, p2 = record.param2, p3 = record.param3, p4 = record.param4;
    wxDrawOp* op = nullptr;
    switch (record.function) {
      case wxMETA_CREATEPENINDIRECT: m_gdiObjects.Append(record.GetPen()); break;
      case wxMETA_CREATEBRUSHINDIRECT: m_gdiObjects.Append(record.GetBrush()); break;
      case wxMETA_CREATEFONTINDIRECT: m_gdiObjects.Append(record.GetFont()); break;
      case wxMETA_CREATEPALETTE:
      case wxMETA_CREATEBRUSH:
      case wxMETA_DIBCREATEPATTERNBRUSH:
      case wxMETA_CREATEPATTERNBRUSH:
      case wxMETA_CREATEBITMAPINDIRECT:
      case wxMETA_CREATEBITMAP:
      case wxMETA_CREATEREGION:
        // An empty entry keeps the indices of both object lists in step.
        m_gdiObjects.Append(static_cast<wxObject*>(nullptr));
        break;
      case wxMETA_SELECTOBJECT: op = MakeMetafileSelectOp(this, metafile, record.param2); break;
      case wxMETA_SETBKMODE: op = new wxOpSetGDI(DRAWOP_SET_BK_MODE, this, 0, static_cast<int>(record.param1)); break;
      case wxMETA_SETBKCOLOR: op = MakeMetafileColourOp(DRAWOP_SET_BK_COLOUR, this, record); break;
      case wxMETA_SETTEXTCOLOR: op = MakeMetafileColourOp(DRAWOP_SET_TEXT_COLOUR, this, record); break;
      case wxMETA_MOVETO:
        currentX = p1;
        currentY = p2;
        break;
      case wxMETA_LINETO:
        op = new wxOpDraw(DRAWOP_DRAW_LINE, currentX, currentY, p1, p2);
        currentX = p1;
        currentY = p2;
        break;
      // The record holds two opposite corners, while the operation takes a corner and an extent:
      // corners (10, 20) and (50, 80) become (10, 20) with size 40 by 60.
      case wxMETA_RECTANGLE: op = new wxOpDraw(DRAWOP_DRAW_RECT, p1, p2, p3 - p1, p4 - p2); break;
      case wxMETA_ELLIPSE: op = new wxOpDraw(DRAWOP_DRAW_ELLIPSE, p1, p2, p3 - p1, p4 - p2); break;
      case wxMETA_ROUNDRECT:
        op = new wxOpDraw(DRAWOP_DRAW_ROUNDED_RECT, p1, p2, p3 - p1, p4 - p2, static_cast<double>(record.param5));
        break;
      case wxMETA_SETPIXEL: op = new wxOpDraw(DRAWOP_DRAW_POINT, p1, p2, 0.0, 0.0); break;
      case wxMETA_TEXTOUT:
        op = new wxOpDraw(DRAWOP_DRAW_TEXT, p1, p2, 0.0, 0.0, 0.0, record.text ? *record.text : wxString());
        break;
      case wxMETA_POLYGON:
      case wxMETA_POLYLINE:
        if (record.points)
          op = new wxOpPolyDraw(record.function == wxMETA_POLYGON ? DRAWOP_DRAW_POLYGON : DRAWOP_DRAW_POLYLINE,
                                static_cast<int>(record.param1), record.points);
        break;
      default: break;
    }
    // Creation records, MOVETO and unhandled functions leave `op` null and add nothing to the
    // drawing.
    if (op) m_ops.Append(op);
  }

  // The box may run in either direction on an axis, so the extents are taken as absolute values.
  const double w = std::fabs(metafile.right - metafile.left);
  const double h = std::fabs(metafile.bottom - metafile.top);
  // Drawings whose box starts at the origin end up centred on it.
  if (HasOperations()) Translate(-w / 2, -h / 2);
  // A box without width cannot give a factor, as the division below would be by zero. The
  // operations stay unscaled, `*height` is left as it was, and the load still counts as
  // successful.
  if (w == 0.0) {
    m_width = 0.0;
    return true;
  }
  // One factor serves both axes, which keeps the proportions of the drawing.
  const double factor = width / w;
  for (wxNode* node = m_ops.GetFirst(); node; node = node->GetNext())
    static_cast<wxDrawOp*>(node->GetData())->Scale(factor, factor);
  if (height) *height = factor * h;
  m_width = width;
  m_height = factor * h;
  return true;
}

// The shape's present width is the target. Its height is overwritten with the one that fits the
// drawing's proportions.
bool wxDrawnShape::LoadWindowsMetafile(const wxString& file) {
  return m_metafiles[0].LoadWindowsMetafile(file, m_width, &m_height);
}
