// The window that shows a diagram. It turns the mouse into clicks and drags on shapes or on the
// empty canvas, and paints the diagram through an image it keeps between paints.
//
// Drag feedback (a shape's moving outline, a resize outline, a rubber band) is state of the canvas,
// not drawing: a hook's "erase" step clears the feedback, its "draw" step adds items, and the paint
// handler draws the items over the diagram image. Only the feedback's area is repainted while the
// mouse moves; the shapes are drawn again only where something invalidated the canvas (Refresh), or
// after scrolling, zooming or resizing.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/region.h>
#include <wx/scrolwin.h>

#include <vector>

class wxDiagram;
class wxShape;

class wxShapeCanvas : public wxScrolledWindow {
  wxDECLARE_DYNAMIC_CLASS(wxShapeCanvas);

 public:
  // Unusable until created: class-name creation has no parent to create the window in.
  wxShapeCanvas();
  wxShapeCanvas(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_SIMPLE,
                const wxString& name = wxT("shapeCanvas"));
  ~wxShapeCanvas() override;

  void SetDiagram(wxDiagram* diagram) { m_shapeDiagram = diagram; }
  wxDiagram* GetDiagram() const { return m_shapeDiagram; }

  // Hooks for the empty canvas (and for shapes that cannot be dragged); they do nothing here.
  virtual void OnLeftClick(double x, double y, int keys = 0) {}
  virtual void OnRightClick(double x, double y, int keys = 0) {}
  virtual void OnDragLeft(bool draw, double x, double y, int keys = 0) {}
  virtual void OnBeginDragLeft(double x, double y, int keys = 0) {}
  virtual void OnEndDragLeft(double x, double y, int keys = 0) {}
  virtual void OnDragRight(bool draw, double x, double y, int keys = 0) {}
  virtual void OnBeginDragRight(double x, double y, int keys = 0) {}
  virtual void OnEndDragRight(double x, double y, int keys = 0) {}

  // The shape under the point: the nearest line first, then the topmost other shape unless it
  // wholly contains that line. `info` restricts the class; `notImage` excludes a shape and its
  // descendants.
  virtual wxShape* FindShape(double x, double y, int* attachment, wxClassInfo* info = nullptr,
                             wxShape* notImage = nullptr);
  virtual void AddShape(wxShape* object, wxShape* addAfter = nullptr);
  virtual void InsertShape(wxShape* object);
  virtual void RemoveShape(wxShape* object);
  virtual bool GetQuickEditMode();
  virtual void Redraw(wxDC& dc);
  virtual void PaintBackground(wxDC& dc, bool erase);

  // The point snapped to the diagram's grid; unchanged without a grid or a diagram.
  void Snap(double* x, double* y);
  // The scroll position in pixels.
  void GetScrollPixelOffset(int* x, int* y) const;
  // Makes the image at least `size` large ((-1, -1): the client size); false for an empty size.
  bool EnsureBufferSize(const wxSize& size = wxSize(-1, -1));
  // The shape under the point, or its nearest ancestor, that handles any of `op`'s bits.
  wxShape* FindFirstSensitiveShape(double x, double y, int* newAttachment, int op);

  // Invalidates an area given in diagram units (scroll and zoom applied), with room for the pen.
  void RefreshDiagramArea(double left, double top, double right, double bottom);
  // Invalidating an area also marks the diagram image there as out of date.
  void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

  // Drag feedback, in logical canvas units.
  void ClearDragFeedback();
  // An outline drawn by the shape's first handler (OnDrawOutline) centred on (x, y).
  void AddOutlineFeedback(wxShape* shape, double x, double y, double w, double h);
  void AddLineFeedback(double x1, double y1, double x2, double y2);
  void AddPolygonFeedback(const std::vector<wxRealPoint>& points);
  void AddRubberBandFeedback(double x1, double y1, double x2, double y2);
  bool HasDragFeedback() const { return !m_feedback.empty(); }
  // Drops the feedback that belongs to a shape that is going away.
  void ForgetShape(wxShape* shape);

  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event) {}
  void OnMouseEvent(wxMouseEvent& event);
  void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

 protected:
  // One paint: brings the diagram image up to date, copies it to `dc` and draws the feedback.
  void DrawFrame(wxDC& dc);
  // Abandons the drag in progress: nothing of it is applied.
  void AbandonDrag();

  wxDiagram* m_shapeDiagram;
  int m_dragState;
  double m_oldDragX, m_oldDragY;
  double m_firstDragX, m_firstDragY;
  bool m_checkTolerance;
  wxShape* m_draggedShape;
  int m_draggedAttachment;
  wxBitmap m_bufferBitmap;

 private:
  struct FeedbackItem {
    enum Kind { kOutline, kLine, kPolygon, kRubberBand } kind;
    wxShape* shape;
    double x, y, w, h;
    std::vector<wxRealPoint> points;
  };
  void AddFeedback(FeedbackItem item);
  void DrawFeedback(wxDC& dc);
  wxRect FeedbackClientRect(const FeedbackItem& item) const;
  void RefreshClientOnly(const wxRect& rect);
  void UpdateDiagramImage();
  void LogicalMousePosition(const wxMouseEvent& event, double* x, double* y) const;
  // The drag steps go to the dragged shape's handler chain, or to the canvas's own hooks.
  void DispatchBeginDrag(bool right, double x, double y, int keys);
  void DispatchDrag(bool right, bool draw, double x, double y, int keys);
  void DispatchEndDrag(bool right, double x, double y, int keys);

  std::vector<FeedbackItem> m_feedback;
  // Where the diagram image is out of date, in client pixels; all of it when m_imageAllDirty.
  wxRegion m_imageDirty;
  bool m_imageAllDirty;
  wxPoint m_imageViewStart;
  double m_imageScaleX, m_imageScaleY;
  wxSize m_imageClientSize;

  wxDECLARE_EVENT_TABLE();
};

// True when the shape's box (with shadow) lies inside the container's box (with shadow).
bool WhollyContains(wxShape* contains, wxShape* contained);
