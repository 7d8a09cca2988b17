/*
 * Shows a diagram in a scrolled window and turns mouse events into clicks and drags on its shapes.
 * Painting has two layers: a bitmap of the diagram, redrawn only where it is dirty or wholly after
 * a scroll, zoom or resize, and the drag feedback drawn on top at each paint. Mouse events go
 * through the states in m_dragState and end at the event handler of the shape found, or at the
 * canvas's own hooks. Feedback items and m_draggedShape hold plain pointers, so a shape must be
 * dropped with RemoveShape or ForgetShape before it is destroyed.
 */
#include "shapes/shapecanvas.h"
#include "foundation/kindcast.h"

#include "shapes/diagram.h"
#include "shapes/lineshape.h"
#include "shapes/shape.h"
#include "shapes/shapedragstate.h"
#include "shapes/shapekinds.h"
#include "shapes/shapeutils.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeCanvas, wxScrolledWindow);

// All mouse events arrive at one handler, which has to call Skip on those it leaves to the
// scrolled window, such as the wheel.
wxBEGIN_EVENT_TABLE(wxShapeCanvas, wxScrolledWindow)
  EVT_PAINT(wxShapeCanvas::OnPaint)
  EVT_ERASE_BACKGROUND(wxShapeCanvas::OnEraseBackground)
  EVT_MOUSE_EVENTS(wxShapeCanvas::OnMouseEvent)
  EVT_MOUSE_CAPTURE_LOST(wxShapeCanvas::OnMouseCaptureLost)
wxEND_EVENT_TABLE()

wxShapeCanvas::wxShapeCanvas()
    : m_shapeDiagram(nullptr), m_dragState(0), m_oldDragX(0), m_oldDragY(0), m_firstDragX(0), m_firstDragY(0),
      m_checkTolerance(true), m_draggedShape(nullptr), m_draggedAttachment(0), m_imageAllDirty(true),
      m_imageScaleX(1.0), m_imageScaleY(1.0) {}

wxShapeCanvas::wxShapeCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style | wxVSCROLL | wxHSCROLL, name), m_shapeDiagram(nullptr),
      m_dragState(0), m_oldDragX(0), m_oldDragY(0), m_firstDragX(0), m_firstDragY(0), m_checkTolerance(true),
      m_draggedShape(nullptr), m_draggedAttachment(0), m_imageAllDirty(true), m_imageScaleX(1.0),
      m_imageScaleY(1.0) {
  // The paint handler covers the window itself with the buffered image, so the system must not
  // clear the background first; that would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // A default size of -1, -1 makes this use the client size. If it fails here no harm is done, as
  // DrawFrame tries again at each paint.
  EnsureBufferSize(size);
}

wxShapeCanvas::~wxShapeCanvas() = default;

// ---------------------------------------------------------------------------------------------
// The diagram

void wxShapeCanvas::AddShape(wxShape* object, wxShape* addAfter) {
  if (m_shapeDiagram) m_shapeDiagram->AddShape(object, addAfter);
}

void wxShapeCanvas::InsertShape(wxShape* object) {
  if (m_shapeDiagram) m_shapeDiagram->InsertShape(object);
}

void wxShapeCanvas::RemoveShape(wxShape* object) {
  // A shape that leaves in the middle of a drag takes the drag with it.
  ForgetShape(object);
  // The order matters: ForgetShape still reads the shape to work out which area to repaint.
  if (m_shapeDiagram) m_shapeDiagram->RemoveShape(object);
}

bool wxShapeCanvas::GetQuickEditMode() { return m_shapeDiagram && m_shapeDiagram->GetQuickEditMode(); }

void wxShapeCanvas::Redraw(wxDC& dc) {
  if (m_shapeDiagram) m_shapeDiagram->DrawShapes(dc);
}

void wxShapeCanvas::PaintBackground(wxDC& dc, bool) {
  // Clear fills with the background brush, not with the one set by SetBrush.
  dc.SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  dc.Clear();
}

void wxShapeCanvas::Snap(double* x, double* y) {
  if (m_shapeDiagram) m_shapeDiagram->SnapPoint(x, y);
}

void wxShapeCanvas::GetScrollPixelOffset(int* x, int* y) const {
  // The view start is in scroll units, so it is multiplied by the unit size: 3 units of 10 pixels
  // give 30.
  int startX = 0, startY = 0, unitX = 0, unitY = 0;
  GetViewStart(&startX, &startY);
  GetScrollPixelsPerUnit(&unitX, &unitY);
  *x = startX * unitX;
  *y = startY * unitY;
}

// ---------------------------------------------------------------------------------------------
// Finding shapes

bool WhollyContains(wxShape* contains, wxShape* contained) {
  // A shape's position is its centre, so half the size is taken to each side. Equal edges count as
  // contained, and a shape therefore contains itself.
  double w1, h1, w2, h2;
  contains->GetBoundingBoxSizeWithShadow(&w1, &h1);
  contained->GetBoundingBoxSizeWithShadow(&w2, &h2);
  const double left1 = contains->GetX() - w1 / 2, top1 = contains->GetY() - h1 / 2;
  const double right1 = contains->GetX() + w1 / 2, bottom1 = contains->GetY() + h1 / 2;
  const double left2 = contained->GetX() - w2 / 2, top2 = contained->GetY() - h2 / 2;
  const double right2 = contained->GetX() + w2 / 2, bottom2 = contained->GetY() + h2 / 2;
  return left1 <= left2 && top1 <= top2 && right2 <= right1 && bottom2 <= bottom1;
}

// Makes two passes over the list, both from its end, so that later shapes win over earlier ones.
// The first finds the nearest line, the second the first other shape hit, which is returned unless
// it must yield to that line. A miss sets the attachment to 0, but without a diagram it is not
// written at all.
wxShape* wxShapeCanvas::FindShape(double x, double y, int* attachment, wxClassInfo* info, wxShape* notImage) {
  if (!m_shapeDiagram || !m_shapeDiagram->GetShapeList()) return nullptr;
  wxList& shapes = *m_shapeDiagram->GetShapeList();
  auto passesFilters = [&](wxShape* shape) {
    if (!shape->IsShown()) return false;
    if (info && !shape->IsKindOf(info)) return false;
    // Leaves out a shape together with everything inside it.
    if (notImage && (notImage == shape || notImage->HasDescendant(shape))) return false;
    return true;
  };

  // Lines first: the nearest one, so that a line over a shape can still be picked.
  double nearestDistance = 100000.0;
  int nearestAttachment = 0;
  wxShape* nearestLine = nullptr;
  for (wxNode* node = shapes.GetLast(); node; node = node->GetPrevious()) {
    auto* shape = static_cast<wxShape*>(node->GetData());
    if (!shape->IsKindOf(wxCLASSINFO(wxLineShape)) || !passesFilters(shape)) continue;
    double distance = 0.0;
    int hitAttachment = 0;
    // The comparison is strict, so of two lines at the same distance the one later in the list is
    // kept.
    if (shape->HitTest(x, y, &hitAttachment, &distance) && distance < nearestDistance) {
      nearestLine = shape;
      nearestDistance = distance;
      nearestAttachment = hitAttachment;
    }
  }

  for (wxNode* node = shapes.GetLast(); node; node = node->GetPrevious()) {
    auto* shape = static_cast<wxShape*>(node->GetData());
    if (!passesFilters(shape) || shape->IsKindOf(wxCLASSINFO(wxLineShape))) continue;
    // A plain composite is never the answer itself. FindFirstSensitiveShape can still reach it
    // from a child by going up the parents.
    if (qmShapeIsComposite(shape) && !qmShapeIsDivision(shape)) continue;
    double distance = 0.0;
    int hitAttachment = 0;
    if (!shape->HitTest(x, y, &hitAttachment, &distance)) continue;
    // A shape that holds the line (or a division, which tiles its composite) yields to the line.
    if (nearestLine && (qmShapeIsDivision(shape) || WhollyContains(shape, nearestLine))) continue;
    *attachment = hitAttachment;
    return shape;
  }
  *attachment = nearestAttachment;
  return nearestLine;
}

// Finds the shape at the point and, if it does not react to op, climbs to the nearest ancestor
// that does. One shared bit between the filter and op is enough. With no such shape the result is
// null and newAttachment is not written.
wxShape* wxShapeCanvas::FindFirstSensitiveShape(double x, double y, int* newAttachment, int op) {
  int attachment = 0;
  wxShape* shape = FindShape(x, y, &attachment);
  if (!shape) return nullptr;
  if (!(shape->GetSensitivityFilter() & op)) {
    wxShape* ancestor = shape->GetParent();
    while (ancestor && !(ancestor->GetSensitivityFilter() & op)) ancestor = ancestor->GetParent();
    shape = ancestor;
  }
  if (shape) {
    double distance = 0.0;
    // The attachment from FindShape belongs to the shape hit first, which may be a child, so the
    // shape finally chosen is tested again.
    shape->HitTest(x, y, newAttachment, &distance);
  }
  return shape;
}

// ---------------------------------------------------------------------------------------------
// Painting

bool wxShapeCanvas::EnsureBufferSize(const wxSize& requested) {
  const wxSize size = (requested.x == -1 && requested.y == -1) ? GetClientSize() : requested;
  // A window without area needs no buffer; DrawFrame then draws nothing.
  if (size.x <= 0 || size.y <= 0) return false;
  const double scale = GetContentScaleFactor();
  // The bitmap is kept while it covers the window, so shrinking costs nothing and it may be larger
  // than the client area. Once either side is too small it is made anew at exactly the requested
  // size: from 800 by 600, a window of 900 by 500 gives 900 by 500.
  if (!m_bufferBitmap.IsOk() || m_bufferBitmap.GetLogicalWidth() < size.x ||
      m_bufferBitmap.GetLogicalHeight() < size.y) {
    // Lets go of the old bitmap before the new one is allocated, so that both need not be in
    // memory at once.
    m_bufferBitmap = wxBitmap();
    m_bufferBitmap.CreateWithDIPSize(size, scale);
    // A new bitmap holds no picture yet, so a partial update would leave the rest of it undefined.
    m_imageAllDirty = true;
  }
  return m_bufferBitmap.IsOk();
}

// Marks the cached image as well as the window. Without the first part a repaint would only copy
// the old picture again. Changes to the diagram have to come through here, while feedback uses
// RefreshClientOnly.
void wxShapeCanvas::Refresh(bool eraseBackground, const wxRect* rect) {
  if (rect)
    m_imageDirty.Union(*rect);
  else
    m_imageAllDirty = true;
  wxScrolledWindow::Refresh(eraseBackground, rect);
}

// Converts an area of the diagram to client pixels, with corners in any order. It rounds outwards
// and adds a margin, so that no edge is cut off. At zoom 1.5 and scrolled by 30, a range of 25 to
// 45 becomes 37.5 to 67.5, then 37 to 68, then 7 to 38, and with the margin 5 to 40.
void wxShapeCanvas::RefreshDiagramArea(double left, double top, double right, double bottom) {
  int scrollX = 0, scrollY = 0;
  GetScrollPixelOffset(&scrollX, &scrollY);
  const double scaleX = GetScaleX(), scaleY = GetScaleY();
  const int margin = 2;
  const int l = static_cast<int>(std::floor(std::min(left, right) * scaleX)) - scrollX - margin;
  const int t = static_cast<int>(std::floor(std::min(top, bottom) * scaleY)) - scrollY - margin;
  const int r = static_cast<int>(std::ceil(std::max(left, right) * scaleX)) - scrollX + margin;
  const int b = static_cast<int>(std::ceil(std::max(top, bottom) * scaleY)) - scrollY + margin;
  // RefreshRect ends in the Refresh override above, so the image is marked dirty too.
  RefreshRect(wxRect(wxPoint(l, t), wxPoint(r, b)), true);
}

// Calls the base class directly, past the override, so the window repaints but the diagram image
// stays valid. This is what keeps feedback cheap during a drag.
void wxShapeCanvas::RefreshClientOnly(const wxRect& rect) { wxScrolledWindow::Refresh(false, &rect); }

void wxShapeCanvas::UpdateDiagramImage() {
  const wxPoint viewStart = GetViewStart();
  const wxSize clientSize = GetClientSize();
  // The image holds one view of the diagram at client position 0, 0. After a scroll, zoom or
  // resize none of its pixels can be relied on.
  if (viewStart != m_imageViewStart || GetScaleX() != m_imageScaleX || GetScaleY() != m_imageScaleY ||
      clientSize != m_imageClientSize)
    m_imageAllDirty = true;
  if (!m_imageAllDirty && m_imageDirty.IsEmpty()) return;

  // Needs a valid bitmap, which is why DrawFrame calls EnsureBufferSize first.
  wxMemoryDC dc(m_bufferBitmap);
  // The dirty region is in client pixels, so it is set as a device region, unaffected by the scale
  // and origin that DoPrepareDC sets next.
  if (!m_imageAllDirty) dc.SetDeviceClippingRegion(m_imageDirty);
  DoPrepareDC(dc);
  PaintBackground(dc, true);
  if (m_shapeDiagram) Redraw(dc);
  // The bitmap must be out of the memory dc before DrawFrame draws it onto another one.
  dc.SelectObject(wxNullBitmap);

  // The marks are cleared and the view recorded only once the image is drawn, so that the next
  // call compares against what the bitmap really shows.
  m_imageAllDirty = false;
  m_imageDirty.Clear();
  m_imageViewStart = viewStart;
  m_imageScaleX = GetScaleX();
  m_imageScaleY = GetScaleY();
  m_imageClientSize = clientSize;
}

void wxShapeCanvas::DrawFrame(wxDC& dc) {
  if (!EnsureBufferSize()) return;
  UpdateDiagramImage();
  // Drawn before DoPrepareDC because the image is already scrolled and scaled; doing it afterwards
  // would apply both twice.
  dc.DrawBitmap(m_bufferBitmap, 0, 0);
  if (m_feedback.empty()) return;
  // Feedback is kept in diagram coordinates, so the dc needs the scroll offset and zoom for it.
  DoPrepareDC(dc);
  DrawFeedback(dc);
  // Gives the dc back to the caller in plain client pixels.
  dc.SetUserScale(1.0, 1.0);
  dc.SetDeviceOrigin(0, 0);
}

void wxShapeCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DrawFrame(dc);
}

// ---------------------------------------------------------------------------------------------
// Drag feedback

void wxShapeCanvas::DrawFeedback(wxDC& dc) {
  const wxPen dotted(*wxBLACK, 1, wxPENSTYLE_DOT);
  for (const FeedbackItem& item : m_feedback) {
    // Set again for each item, because an outline handler or the rubber band may have changed the
    // pen or brush.
    dc.SetPen(dotted);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    switch (item.kind) {
      case FeedbackItem::kOutline:
        item.shape->GetEventHandler()->OnDrawOutline(dc, item.x, item.y, item.w, item.h);
        break;
      case FeedbackItem::kLine:
        // For lines w and h hold the second end, not a size. Adding 0.5 before the cast rounds to
        // the nearest unit, so 10.6 becomes 11 instead of 10.
        dc.DrawLine(static_cast<int>(item.x + 0.5), static_cast<int>(item.y + 0.5), static_cast<int>(item.w + 0.5),
                    static_cast<int>(item.h + 0.5));
        break;
      case FeedbackItem::kPolygon: {
        std::vector<wxPoint> points;
        for (const wxRealPoint& p : item.points)
          points.emplace_back(static_cast<int>(p.x + 0.5), static_cast<int>(p.y + 0.5));
        if (ShapePointsDrawable(points.size())) dc.DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
        break;
      }
      case FeedbackItem::kRubberBand:
        if (m_shapeDiagram)
          m_shapeDiagram->DrawRubberBand(dc, item.x, item.y, item.w, item.h);
        break;
    }
  }
}

// Finds the box around an item in diagram coordinates and converts it to client pixels. It must
// cover all that DrawFeedback paints for the item, or traces stay on screen once it is removed, so
// a new kind of item needs a case in both.
wxRect wxShapeCanvas::FeedbackClientRect(const FeedbackItem& item) const {
  double left = 0, top = 0, right = 0, bottom = 0;
  auto include = [&](double x, double y, bool first) {
    // The first point sets the box. Starting from zeros would stretch it to the diagram's origin.
    if (first) {
      left = right = x;
      top = bottom = y;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };
  switch (item.kind) {
    case FeedbackItem::kOutline: {
      // For outlines x and y are the centre and w and h the size. The absolute value keeps the
      // corners in order if a size is negative.
      include(item.x - std::fabs(item.w) / 2, item.y - std::fabs(item.h) / 2, true);
      include(item.x + std::fabs(item.w) / 2, item.y + std::fabs(item.h) / 2, false);
      // A line draws itself as its outline, wherever its points lie.
      auto* line = qmDynamicCast<wxLineShape>(item.shape);
      if (line && line->GetLineControlPoints()) {
        for (wxRealPointList::compatibility_iterator node = line->GetLineControlPoints()->GetFirst(); node;
             node = node->GetNext())
          include(node->GetData()->x, node->GetData()->y, false);
      }
      break;
    }
    case FeedbackItem::kLine:
    case FeedbackItem::kRubberBand:
      include(item.x, item.y, true);
      // For these kinds w and h are the second corner.
      include(item.w, item.h, false);
      break;
    case FeedbackItem::kPolygon: {
      bool first = true;
      for (const wxRealPoint& p : item.points) {
        include(p.x, p.y, first);
        first = false;
      }
      break;
    }
  }
  const double scaleX = GetScaleX(), scaleY = GetScaleY();
  // Scaling gives pixels within the whole scrolled area, and CalcScrolledPosition takes off the
  // scroll offset. Floor and ceil round outwards.
  const wxPoint topLeft =
      CalcScrolledPosition(wxPoint(static_cast<int>(std::floor(left * scaleX)), static_cast<int>(std::floor(top * scaleY))));
  const wxPoint bottomRight = CalcScrolledPosition(
      wxPoint(static_cast<int>(std::ceil(right * scaleX)), static_cast<int>(std::ceil(bottom * scaleY))));
  // Room for the pen and for an application handler that draws a little outside the box.
  const int margin = 4;
  return wxRect(wxPoint(topLeft.x - margin, topLeft.y - margin),
                wxPoint(bottomRight.x + margin, bottomRight.y + margin));
}

void wxShapeCanvas::AddFeedback(FeedbackItem item) {
  m_feedback.push_back(std::move(item));
  // The argument has been moved from, so the rectangle is taken from the stored copy.
  RefreshClientOnly(FeedbackClientRect(m_feedback.back()));
}

void wxShapeCanvas::ClearDragFeedback() {
  // The areas come from the items themselves, so they are refreshed before the list is emptied.
  for (const FeedbackItem& item : m_feedback) RefreshClientOnly(FeedbackClientRect(item));
  m_feedback.clear();
}

void wxShapeCanvas::AddOutlineFeedback(wxShape* shape, double x, double y, double w, double h) {
  // DrawFeedback calls the shape's handler without a test, so an outline without a shape must not
  // get into the list.
  if (!shape) return;
  AddFeedback(FeedbackItem{FeedbackItem::kOutline, shape, x, y, w, h, {}});
}

void wxShapeCanvas::AddLineFeedback(double x1, double y1, double x2, double y2) {
  // The second end goes into the w and h fields, as DrawFeedback and FeedbackClientRect expect for
  // lines and rubber bands.
  AddFeedback(FeedbackItem{FeedbackItem::kLine, nullptr, x1, y1, x2, y2, {}});
}

void wxShapeCanvas::AddPolygonFeedback(const std::vector<wxRealPoint>& points) {
  AddFeedback(FeedbackItem{FeedbackItem::kPolygon, nullptr, 0, 0, 0, 0, points});
}

void wxShapeCanvas::AddRubberBandFeedback(double x1, double y1, double x2, double y2) {
  AddFeedback(FeedbackItem{FeedbackItem::kRubberBand, nullptr, x1, y1, x2, y2, {}});
}

// Removes every trace of a shape that is about to go: its outlines, and the drag if it is the
// dragged one. Only this very shape is compared, so its children need a call of their own. Unlike
// AbandonDrag it leaves the cursor and the other feedback alone.
void wxShapeCanvas::ForgetShape(wxShape* shape) {
  const auto owned = [shape](const FeedbackItem& item) { return item.shape == shape; };
  if (std::any_of(m_feedback.begin(), m_feedback.end(), owned)) {
    // The areas are worked out while the items and the shape still exist; the erase below comes
    // after.
    for (const FeedbackItem& item : m_feedback)
      if (owned(item)) RefreshClientOnly(FeedbackClientRect(item));
    m_feedback.erase(std::remove_if(m_feedback.begin(), m_feedback.end(), owned), m_feedback.end());
  }
  if (m_draggedShape == shape) {
    m_draggedShape = nullptr;
    // State 0 makes further moves with the button held count as no drag, so they do not go on to
    // the canvas's hooks.
    m_dragState = 0;
    m_checkTolerance = true;
  }
}

// ---------------------------------------------------------------------------------------------
// The mouse

void wxShapeCanvas::LogicalMousePosition(const wxMouseEvent& event, double* x, double* y) const {
  // Goes from client pixels to diagram units by adding the scroll offset and then dividing by the
  // zoom: a mouse at 50, scrolled by 30 at zoom 2, is at 40. A zoom of 0 skips the division.
  const wxPoint unscrolled = CalcUnscrolledPosition(event.GetPosition());
  const double scaleX = GetScaleX(), scaleY = GetScaleY();
  *x = scaleX != 0.0 ? unscrolled.x / scaleX : unscrolled.x;
  *y = scaleY != 0.0 ? unscrolled.y / scaleY : unscrolled.y;
}

// Ends a drag without a button release. No end-drag hook is called, so all that a drag leaves
// behind is reset here: the state, the shared drag data, the feedback and the cursor.
void wxShapeCanvas::AbandonDrag() {
  m_dragState = 0;
  m_checkTolerance = true;
  m_draggedShape = nullptr;
  qmCurrentShapeDrag().Reset();
  ClearDragFeedback();
  SetCursor(*wxSTANDARD_CURSOR);
}

void wxShapeCanvas::OnMouseCaptureLost(wxMouseCaptureLostEvent&) { AbandonDrag(); }

void wxShapeCanvas::DispatchBeginDrag(bool right, double x, double y, int keys) {
  // Without a dragged shape the drag belongs to the canvas, and its own hooks are called.
  // Otherwise the shape's handler gets the attachment found when the button went down, even if the
  // mouse has left it since.
  if (!m_draggedShape) {
    if (right)
      OnBeginDragRight(x, y, keys);
    else
      OnBeginDragLeft(x, y, keys);
    return;
  }
  wxShapeEvtHandler* handler = m_draggedShape->GetEventHandler();
  if (right)
    handler->OnBeginDragRight(x, y, keys, m_draggedAttachment);
  else
    handler->OnBeginDragLeft(x, y, keys, m_draggedAttachment);
}

// The draw flag tells the handler whether to take away the picture at the old position or show one
// at the new. OnMouseEvent calls this in such pairs.
void wxShapeCanvas::DispatchDrag(bool right, bool draw, double x, double y, int keys) {
  if (!m_draggedShape) {
    if (right)
      OnDragRight(draw, x, y, keys);
    else
      OnDragLeft(draw, x, y, keys);
    return;
  }
  wxShapeEvtHandler* handler = m_draggedShape->GetEventHandler();
  if (right)
    handler->OnDragRight(draw, x, y, keys, m_draggedAttachment);
  else
    handler->OnDragLeft(draw, x, y, keys, m_draggedAttachment);
}

void wxShapeCanvas::DispatchEndDrag(bool right, double x, double y, int keys) {
  if (!m_draggedShape) {
    if (right)
      OnEndDragRight(x, y, keys);
    else
      OnEndDragLeft(x, y, keys);
    return;
  }
  wxShapeEvtHandler* handler = m_draggedShape->GetEventHandler();
  if (right)
    handler->OnEndDragRight(x, y, keys, m_draggedAttachment);
  else
    handler->OnEndDragLeft(x, y, keys, m_draggedAttachment);
}

// A press sets state 1 or 3, the first move beyond the tolerance raises it to 2 or 4, and a
// release returns it to 0. A release in state 2 or 4 ends a drag; otherwise it can be a click.
// Tolerance and drags come first, so a button event reaches the shape search only when it does not
// finish a drag.
void wxShapeCanvas::OnMouseEvent(wxMouseEvent& event) {
  // A view may detach its diagram while events are still on their way.
  if (!m_shapeDiagram) {
    event.Skip();
    return;
  }
  double x, y;
  LogicalMousePosition(event, &x, &y);
  int keys = 0;
  if (event.ShiftDown()) keys |= KEY_SHIFT;
  if (event.ControlDown()) keys |= KEY_CTRL;

  const bool dragging = event.Dragging();
  if (dragging && m_checkTolerance) {
    // In pixels on screen, whatever the zoom.
    const int dx = std::abs(static_cast<int>(static_cast<int>(x - m_firstDragX) * GetScaleX()));
    const int dy = std::abs(static_cast<int>(static_cast<int>(y - m_firstDragY) * GetScaleY()));
    const int tolerance = m_shapeDiagram->GetMouseTolerance();
    // Small moves are swallowed, so a shaky click stays a click. At zoom 2 a move of 3 units is 6
    // pixels and passes a tolerance of 5. Once passed, the test is off until the drag ends, so the
    // mouse may return to its starting point.
    if (dx <= tolerance && dy <= tolerance) return;
    m_checkTolerance = false;
  }

  if (dragging || event.LeftUp() || event.RightUp()) {
    // States 1 and 2 belong to the left button, 3 and 4 to the right one.
    const bool right = m_dragState >= 3;
    // The first real move only begins the drag; dragging proper starts with the next event,
    // measured from the position stored here.
    if (dragging && (m_dragState == 1 || m_dragState == 3)) {
      ++m_dragState;
      // A shape that cannot be dragged hands its drag to the canvas's own hooks.
      if (m_draggedShape && !m_draggedShape->IsDraggable()) m_draggedShape = nullptr;
      DispatchBeginDrag(right, x, y, keys);
      m_oldDragX = x;
      m_oldDragY = y;
      return;
    }
    if (dragging && (m_dragState == 2 || m_dragState == 4)) {
      // First the old position with draw false, then the new one with draw true. The old position
      // must be exactly the one last drawn, which is why it is stored after each step.
      DispatchDrag(right, false, m_oldDragX, m_oldDragY, keys);
      DispatchDrag(right, true, x, y, keys);
      m_oldDragX = x;
      m_oldDragY = y;
      return;
    }
    if ((event.LeftUp() && m_dragState == 2) || (event.RightUp() && m_dragState == 4)) {
      // The state is cleared before the handlers run, so an event that arrives during them finds
      // no drag under way. m_draggedShape must stay until afterwards, because both calls use it to
      // find their target.
      m_dragState = 0;
      m_checkTolerance = true;
      DispatchDrag(right, false, m_oldDragX, m_oldDragY, keys);
      DispatchEndDrag(right, x, y, keys);
      m_draggedShape = nullptr;
      return;
    }
  }

  // Plain moves, the wheel and drags with no press on record end here and go on to the base class.
  if (!event.IsButton()) {
    event.Skip();
    return;
  }
  m_checkTolerance = true;
  int attachment = 0;
  wxShape* shape = FindShape(x, y, &attachment);
  if (shape) {
    wxShapeEvtHandler* handler = shape->GetEventHandler();
    if (event.LeftDown()) {
      // A press calls no handler yet. It only notes shape, attachment and position, since the next
      // events decide between click and drag. The return keeps m_draggedShape from being cleared
      // at the end.
      m_draggedShape = shape;
      m_draggedAttachment = attachment;
      m_dragState = 1;
      m_firstDragX = x;
      m_firstDragY = y;
      return;
    }
    if (event.LeftUp()) {
      // A press on one shape and a release on another is no click.
      if (shape == m_draggedShape) handler->OnLeftClick(x, y, keys, attachment);
      m_dragState = 0;
    } else if (event.LeftDClick()) {
      // m_draggedShape is cleared below, so the release that follows a double click matches no
      // pressed shape and gives no extra click.
      handler->OnLeftDoubleClick(x, y, keys, attachment);
      m_dragState = 0;
    } else if (event.RightDown()) {
      m_draggedShape = shape;
      m_draggedAttachment = attachment;
      m_dragState = 3;
      m_firstDragX = x;
      m_firstDragY = y;
      return;
    } else if (event.RightUp()) {
      if (shape == m_draggedShape) handler->OnRightClick(x, y, keys, attachment);
      m_dragState = 0;
    } else {
      // Other buttons leave the pressed shape and the drag state alone.
      return;
    }
  } else {
    // Over empty canvas a press also sets the state, but m_draggedShape is cleared at the end, so
    // the drag that follows goes to the canvas's own hooks.
    if (event.LeftDown()) {
      m_dragState = 1;
      m_firstDragX = x;
      m_firstDragY = y;
    } else if (event.LeftUp()) {
      OnLeftClick(x, y, keys);
      m_dragState = 0;
    } else if (event.RightDown()) {
      m_dragState = 3;
      m_firstDragX = x;
      m_firstDragY = y;
    } else if (event.RightUp()) {
      OnRightClick(x, y, keys);
      m_dragState = 0;
    } else {
      return;
    }
  }
  // Reached after clicks and after presses on empty canvas. A press on a shape has returned before
  // this point, as its pointer must last until the release.
  m_draggedShape = nullptr;
}
