// The simple shape kinds: rectangles (also the base of handles, pictures and labels), text boxes,
// ellipses and circles.
#pragma once

#include "shapes/shape.h"

class wxRectangleShape : public wxShape {
  wxDECLARE_DYNAMIC_CLASS(wxRectangleShape);

 public:
  wxRectangleShape(double width = 0.0, double height = 0.0);

  void GetBoundingBoxSize(double* width, double* height) override;
  bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
  void OnDraw(wxDC& dc) override;
  void SetSize(double x, double y, bool recursive = true) override;
  void Copy(wxShape& copy) override;

  void SetCornerRadius(double radius) { m_cornerRadius = radius; }
  double GetCornerRadius() const { return m_cornerRadius; }
  double GetWidth() const { return m_width; }
  double GetHeight() const { return m_height; }
  void SetWidth(double w) { m_width = w; }
  void SetHeight(double h) { m_height = h; }

 protected:
  double m_width;
  double m_height;
  double m_cornerRadius;
};

class wxTextShape : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxTextShape);

 public:
  wxTextShape(double width = 0.0, double height = 0.0);

  void OnDraw(wxDC& dc) override {}
  void Copy(wxShape& copy) override;
};

class wxEllipseShape : public wxShape {
  wxDECLARE_DYNAMIC_CLASS(wxEllipseShape);

 public:
  wxEllipseShape(double width = 0.0, double height = 0.0);

  void GetBoundingBoxSize(double* width, double* height) override;
  bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
  void OnDraw(wxDC& dc) override;
  void SetSize(double x, double y, bool recursive = true) override;
  void Copy(wxShape& copy) override;
  bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int noArcs = 1,
                             wxLineShape* line = nullptr) override;

  double GetWidth() const { return m_width; }
  double GetHeight() const { return m_height; }
  void SetWidth(double w) { m_width = w; }
  void SetHeight(double h) { m_height = h; }

 protected:
  double m_width;
  double m_height;
};

class wxCircleShape : public wxEllipseShape {
  wxDECLARE_DYNAMIC_CLASS(wxCircleShape);

 public:
  wxCircleShape(double diameter = 0.0);

  bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
  void Copy(wxShape& copy) override;
};

// The rounded-rectangle radius the device context should get: a negative radius is a fraction of
// the shorter side, computed here so that screen, memory bitmaps and printing draw the same corners.
double ShapeCornerRadiusInUnits(double radius, double width, double height);
