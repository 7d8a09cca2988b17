/*
 * Lays out, draws and edits a rectangle split into horizontal text bands, one per region, stacked
 * from the top down in list order. The regions' stored vertical proportions are the shared state:
 * drawing, SetRegionSizes and GetBoundaryPositions each walk them with a running y that is clamped
 * at the bottom edge. Attachment points are read from the sizes and offsets that SetRegionSizes
 * stores in the regions, so it has to run after a change of size or proportion and before lines
 * are moved. A drag of a boundary handle ends by rewriting two proportions, then reformats the
 * text, resizes the regions and moves the links.
 */
#include "shapes/dividedshape.h"
#include "foundation/kindcast.h"

#include "shapes/lineshape.h"
#include "shapes/shapecanvas.h"
#include "shapes/shapeutils.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>

#include <algorithm>

// The macro creates objects through the default constructor, so each constructor argument needs a
// default value.
wxIMPLEMENT_DYNAMIC_CLASS(wxDividedShape, wxRectangleShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxDividedShapeControlPoint, wxControlPoint);

namespace {
// Gives null for an index past the end. A negative int cast to size_t becomes huge and so gives
// null too.
wxShapeRegion* DividedRegionAt(wxList& regions, size_t index) {
  return index < regions.GetCount() ? static_cast<wxShapeRegion*>(regions.Item(index)->GetData()) : nullptr;
}
}  // namespace

wxDividedShape::wxDividedShape(double width, double height) : wxRectangleShape(width, height) { ClearRegions(); }

void wxDividedShape::OnDraw(wxDC& dc) { wxRectangleShape::OnDraw(dc); }

void wxDividedShape::OnDrawContents(wxDC& dc) {
  const size_t n = m_regions.GetCount();
  // Drawing takes an equal share for a region never given one; a proportion of 0 stays 0.
  const double defaultProportion = n > 0 ? 1.0 / static_cast<double>(n) : 0.0;
  // The y of the current band's top. With height 100, the top at 0 and proportions 0.3 and 0.7,
  // the bands run 0 to 30 and 30 to 100, and their texts are centred at 15 and 65.
  double currentY = m_ypos - m_height / 2;
  const double maxY = m_ypos + m_height / 2;
  const double leftX = m_xpos - m_width / 2, rightX = m_xpos + m_width / 2;
  if (m_pen) dc.SetPen(*m_pen);
  if (m_textColour.IsOk()) dc.SetTextForeground(m_textColour);
  if (m_brush) dc.SetTextBackground(m_brush->GetColour());
  // A disabled label also suppresses the lines between the bands, since both are drawn in the loop
  // below.
  if (GetDisableLabel()) return;
  const double margin = 2.0;
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  for (wxNode* node = m_regions.GetFirst(); node; node = node->GetNext()) {
    auto* region = static_cast<wxShapeRegion*>(node->GetData());
    if (region->GetFont()) dc.SetFont(*region->GetFont());
    dc.SetTextForeground(region->GetActualColourObject());
    double px, proportion;
    region->GetProportion(&px, &proportion);
    if (proportion < 0.0) proportion = defaultProportion;
    const double y = currentY + m_height * proportion;
    // Proportions may add up to more than 1; the band that would pass the bottom is cut there, and
    // those after it get no height.
    const double actualY = std::min(maxY, y);
    DrawTextLines(dc, &region->GetFormattedText(), m_xpos, currentY + (actualY - currentY) / 2,
                  m_width - 2 * margin, actualY - currentY - 2 * margin, region->GetFormatMode());
    // The last region has no line under it, as the rectangle's outline is there already, and a
    // boundary beyond the bottom is not drawn. The 0.5 below rounds to the nearest pixel for
    // coordinates that are not negative.
    if (y <= maxY && node->GetNext()) {
      if (wxPen* regionPen = region->GetActualPen()) {
        dc.SetPen(*regionPen);
        dc.DrawLine(static_cast<int>(leftX + 0.5), static_cast<int>(y + 0.5), static_cast<int>(rightX + 0.5),
                    static_cast<int>(y + 0.5));
      }
    }
    currentY = actualY;
  }
}

void wxDividedShape::OnRightClick(double x, double y, int keys, int attachment) {
  if (keys & KEY_CTRL)
    EditRegions();
  else
    wxRectangleShape::OnRightClick(x, y, keys, attachment);
}

void wxDividedShape::SetSize(double w, double h, bool recursive) {
  // Called while m_width and m_height still hold the old size.
  SetAttachmentSize(w, h);
  m_width = w;
  m_height = h;
  SetRegionSizes();
}

void wxDividedShape::SetRegionSizes() {
  const size_t n = m_regions.GetCount();
  if (n == 0) return;
  const double defaultProportion = 1.0 / static_cast<double>(n);
  double currentY = m_ypos - m_height / 2;
  const double maxY = m_ypos + m_height / 2;
  for (wxNode* node = m_regions.GetFirst(); node; node = node->GetNext()) {
    auto* region = static_cast<wxShapeRegion*>(node->GetData());
    double px, proportion;
    region->GetProportion(&px, &proportion);
    // Zero counts as unset here, as well as a negative value, so a region sized by this method has
    // a height whenever the shape has one.
    if (proportion <= 0.0) proportion = defaultProportion;
    const double sizeY = proportion * m_height;
    const double actualY = std::min(maxY, currentY + sizeY);
    region->SetSize(m_width, sizeY);
    // The offset is stored relative to the shape's centre, so moving the shape leaves it valid.
    // With height 100 and proportions 0.3 and 0.7 the offsets are -35 and 15.
    region->SetPosition(0.0, currentY + (actualY - currentY) / 2 - m_ypos);
    currentY = actualY;
  }
}

void wxDividedShape::EditRegions() {
  wxMessageBox(_("EditRegions() is unimplemented."), _("OGL"), wxOK, m_canvas);
}

void wxDividedShape::GetBoundaryPositions(std::vector<double>& edges) {
  edges.clear();
  double currentY = m_ypos - m_height / 2;
  const double maxY = m_ypos + m_height / 2;
  // The result has one entry more than there are regions: region i lies between edges[i] and
  // edges[i + 1]. Without regions it holds the top alone.
  edges.push_back(currentY);
  for (wxNode* node = m_regions.GetFirst(); node; node = node->GetNext()) {
    double px, proportion;
    static_cast<wxShapeRegion*>(node->GetData())->GetProportion(&px, &proportion);
    currentY = std::min(maxY, currentY + m_height * proportion);
    edges.push_back(currentY);
  }
}

// ---------------------------------------------------------------------------------------------
// Attachments: 0 the top, n + 1 the bottom, 1..n the right side at each region, n + 2..2n + 1 the
// left side at regions n..1.

bool wxDividedShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth, int noArcs,
                                           wxLineShape* line) {
  const int n = static_cast<int>(m_regions.GetCount());
  const int total = 2 * n + 2;
  // Without an attachment mode, or with an id outside the region scheme, the plain rectangle
  // decides.
  if (m_attachmentMode == ATTACHMENT_MODE_NONE || attachment < 0 || attachment >= total)
    return wxRectangleShape::GetAttachmentPosition(attachment, x, y, nth, noArcs, line);
  const double left = m_xpos - m_width / 2, right = m_xpos + m_width / 2;
  const double top = m_ypos - m_height / 2, bottom = m_ypos + m_height / 2;
  wxRealPoint from, to;
  if (attachment == 0 || attachment == n + 1) {
    const double edgeY = attachment == 0 ? top : bottom;
    from = wxRealPoint(left, edgeY);
    to = wxRealPoint(right, edgeY);
  } else {
    const bool isLeft = attachment > n + 1;
    // Left ids run upwards from the bottom, so they are mirrored. With 3 regions total is 8: ids 1
    // to 3 are regions 0 to 2 on the right, 4 is the bottom, 5 is region 2 on the left and 7 is
    // region 0.
    const int index = isLeft ? total - attachment - 1 : attachment - 1;
    wxShapeRegion* region = DividedRegionAt(m_regions, static_cast<size_t>(index));
    if (!region) {
      *x = m_xpos;
      *y = m_ypos;
      return false;
    }
    double rx, ry;
    region->GetPosition(&rx, &ry);
    const double edgeX = isLeft ? left : right;
    // The region's offset is from the shape's centre, hence the added m_ypos. It is current only
    // once SetRegionSizes has run.
    from = wxRealPoint(edgeX, m_ypos + ry - region->GetHeight() / 2);
    to = wxRealPoint(edgeX, m_ypos + ry + region->GetHeight() / 2);
  }
  // The shape base spreads lines along a side, or aligns one with its next point, the same way.
  const wxRealPoint pt = CalcSimpleAttachment(from, to, nth, noArcs, line);
  *x = pt.x;
  *y = pt.y;
  return true;
}

bool wxDividedShape::AttachmentIsValid(int attachment) const {
  const int total = 2 * static_cast<int>(m_regions.GetCount()) + 2;
  if (attachment >= total) return wxRectangleShape::AttachmentIsValid(attachment);
  return attachment >= 0;
}

int wxDividedShape::GetNumberOfAttachments() const {
  // The result is the highest id plus one, not a count of points: 3 regions give 8, and an extra
  // attachment point with id 10 raises that to 11.
  int maxId = 2 * static_cast<int>(m_regions.GetCount()) + 1;
  for (wxNode* node = m_attachmentPoints.GetFirst(); node; node = node->GetNext())
    maxId = std::max(maxId, static_cast<wxAttachmentPoint*>(node->GetData())->m_id);
  return maxId + 1;
}

// ---------------------------------------------------------------------------------------------
// Handles

void wxDividedShape::MakeControlPoints() {
  wxRectangleShape::MakeControlPoints();
  MakeRequiredControlPoints();
}

void wxDividedShape::MakeRequiredControlPoints() {
  std::vector<double> edges;
  GetBoundaryPositions(edges);
  // One handle per boundary between regions: edges 1 .. n - 1.
  for (size_t i = 1; i + 1 < edges.size(); ++i) {
    auto* handle = new wxDividedShapeControlPoint(m_canvas, this, static_cast<int>(i - 1), kShapeHandleSize, 0.0,
                                                  edges[i] - m_ypos, 0);
    // The handle is listed twice, in the canvas's shapes and in this shape's control points.
    if (m_canvas) m_canvas->AddShape(handle);
    m_controlPoints.Append(handle);
  }
}

void wxDividedShape::ResetControlPoints() {
  // Only the boundary handles, n - 1 of them, when the shape base made none of its own.
  const size_t n = m_regions.GetCount();
  // Written as count + 1 > n because n - 1 would wrap around for an unsigned n of 0.
  if (m_controlPoints.GetCount() + 1 > n)
    wxRectangleShape::ResetControlPoints();
  else
    ResetRequiredControlPoints();
}

void wxDividedShape::ResetRequiredControlPoints() {
  std::vector<double> edges;
  GetBoundaryPositions(edges);
  for (wxNode* node = m_controlPoints.GetFirst(); node; node = node->GetNext()) {
    // The list can also hold the rectangle's own sizing handles, which are skipped here.
    auto* handle = qmDynamicCast<wxDividedShapeControlPoint>(node->GetData());
    if (!handle || handle->regionIndex < 0 || static_cast<size_t>(handle->regionIndex) + 1 >= edges.size())
      continue;
    const double y = edges[static_cast<size_t>(handle->regionIndex) + 1];
    // The offset and the absolute position describe the same point and have to be changed
    // together.
    handle->m_xoffset = 0.0;
    handle->m_yoffset = y - m_ypos;
    handle->SetX(m_xpos);
    handle->SetY(y);
  }
}

void wxDividedShapeControlPoint::ShowBoundaryFeedback(double y) {
  if (!m_canvas || !m_shape) return;
  double w, h;
  m_shape->GetBoundingBoxSize(&w, &h);
  // Clearing first leaves a single line on show while the mouse moves.
  m_canvas->ClearDragFeedback();
  m_canvas->AddLineFeedback(m_shape->GetX() - w / 2, y, m_shape->GetX() + w / 2, y);
}

void wxDividedShapeControlPoint::OnBeginDragLeft(double x, double y, int keys, int attachment) {
  ShowBoundaryFeedback(y);
  if (m_canvas && !m_canvas->HasCapture()) m_canvas->CaptureMouse();
}

void wxDividedShapeControlPoint::OnDragLeft(bool draw, double x, double y, int keys, int attachment) {
  if (draw)
    ShowBoundaryFeedback(y);
  else if (m_canvas)
    m_canvas->ClearDragFeedback();
}

void wxDividedShapeControlPoint::OnEndDragLeft(double x, double y, int keys, int attachment) {
  if (m_canvas) {
    // The mouse is released and the feedback cleared before the checks below, so a refused drag
    // leaves neither behind.
    if (m_canvas->HasCapture()) m_canvas->ReleaseMouse();
    m_canvas->ClearDragFeedback();
  }
  auto* divided = qmDynamicCast<wxDividedShape>(m_shape);
  if (!divided) return;
  std::vector<double> edges;
  divided->GetBoundaryPositions(edges);
  const size_t upper = static_cast<size_t>(regionIndex);
  if (regionIndex < 0 || upper + 2 >= edges.size()) return;
  // The boundary may move only within the two regions it separates.
  const double upperTop = edges[upper], lowerBottom = edges[upper + 2];
  // Strict limits keep both new proportions above 0, which SetRegionSizes would otherwise replace
  // with an equal share.
  if (!(y > upperTop && y < lowerBottom)) return;
  const double height = divided->GetHeight();
  if (height <= 0.0) return;
  wxShapeRegion* above = DividedRegionAt(divided->GetRegions(), upper);
  wxShapeRegion* below = DividedRegionAt(divided->GetRegions(), upper + 1);
  if (!above || !below) return;
  double aboveX, belowX, unused;
  above->GetProportion(&aboveX, &unused);
  below->GetProportion(&belowX, &unused);
  // The pair keeps its combined share, so the other boundaries stay put. With height 100 and edges
  // 0, 30 and 100, a drop at 40 gives 0.4 and 0.6. The horizontal proportions are written back
  // unchanged.
  above->SetProportions(aboveX, (y - upperTop) / height);
  below->SetProportions(belowX, (lowerBottom - y) / height);
  m_yoffset = y - divided->GetY();
  SetY(y);

  const auto formatAll = [divided](wxDC& dc) {
    int index = 0;
    for (wxNode* node = divided->GetRegions().GetFirst(); node; node = node->GetNext(), ++index)
      divided->FormatText(dc, static_cast<wxShapeRegion*>(node->GetData())->GetText(), index);
  };
  if (m_canvas) {
    wxClientDC dc(m_canvas);
    m_canvas->PrepareDC(dc);
    formatAll(dc);
  } else {
    // Without a canvas a memory DC is used for the text; it needs a bitmap selected into it before
    // it can be used.
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    formatAll(dc);
  }
  divided->SetRegionSizes();
  // Comes after SetRegionSizes because GetAttachmentPosition reads the regions' new heights and
  // offsets.
  divided->MoveLinks();
  if (m_canvas) m_canvas->Refresh(true);
}
