// Sizing handles. A selected shape shows small squares on the canvas; dragging one with the left
// button resizes the shape. The handle passes its drag to the sizing hooks of its shape's handler
// chain, so an application handler sees a resize before the shape does.
#pragma once

#include "shapes/basicshapes.h"

class wxCursor;

// Kinds of handles: the middle of a top or bottom side, of a left or right side, a corner, a
// polygon vertex; lines use the last three (their to end, their from end, an inner point).
enum {
  CONTROL_POINT_VERTICAL = 1,
  CONTROL_POINT_HORIZONTAL = 2,
  CONTROL_POINT_DIAGONAL = 3,
  CONTROL_POINT_ENDPOINT_TO = 4,
  CONTROL_POINT_ENDPOINT_FROM = 5,
  CONTROL_POINT_LINE = 6
};

// The size of every handle the library makes.
constexpr double kShapeHandleSize = 6.0;

class wxControlPoint : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxControlPoint);

 public:
  wxControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* object = nullptr, double size = 0.0,
                 double the_xoffset = 0.0, double the_yoffset = 0.0, int the_type = 0);

  void OnDraw(wxDC& dc) override;
  void OnDrawContents(wxDC& dc) override {}
  void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int noArcs = 1,
                             wxLineShape* line = nullptr) override;
  int GetNumberOfAttachments() const override { return 1; }


  int m_type;
  double m_xoffset;
  double m_yoffset;
  wxShape* m_shape;
  wxCursor* m_oldCursor;
};

class wxPolygonControlPoint : public wxControlPoint {
  wxDECLARE_DYNAMIC_CLASS(wxPolygonControlPoint);

 public:
  wxPolygonControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* object = nullptr, double size = 0.0,
                        wxRealPoint* vertex = nullptr, double the_xoffset = 0.0, double the_yoffset = 0.0);

  void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;

  // The polygon's size for the mouse at (x, y): the starting size scaled by the ratio of the mouse's
  // distance from the centre to the starting distance.
  virtual void CalculateNewSize(double x, double y);

  wxRealPoint GetNewSize() const { return m_newSize; }

  wxRealPoint* m_polygonVertex;
  wxRealPoint m_originalSize;
  double m_originalDistance;
  wxRealPoint m_newSize;
};
