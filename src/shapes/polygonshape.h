// A shape outlined by vertices (offsets from its centre). Resizing scales from reference points
// rather than from the current ones, so repeated resizing never accumulates rounding.
#pragma once

#include "shapes/shape.h"

#include <vector>

class wxPolygonShape : public wxShape {
  wxDECLARE_DYNAMIC_CLASS(wxPolygonShape);

 public:
  wxPolygonShape();
  ~wxPolygonShape() override;

  // Takes ownership of `points` (may be null: both lists start empty).
  virtual void Create(wxRealPointList* points);
  virtual void ClearPoints();
  // A vertex halfway between the one at `pos` and the next (the first after the last).
  virtual void AddPolygonPoint(int pos = 0);
  virtual void DeletePolygonPoint(int pos = 0);
  // Moves the centre to the middle of the vertices' extent.
  virtual void CalculatePolygonCentre();

  void CalculateBoundingBox();
  // The current points become the reference for later resizing.
  void UpdateReferencePoints();

  void GetBoundingBoxSize(double* width, double* height) override;
  void SetSize(double x, double y, bool recursive = true) override;
  bool HitTest(double x, double y, int* attachment, double* distance) override;
  bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
  void OnDraw(wxDC& dc) override;
  void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
  int GetNumberOfAttachments() const override;
  bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int noArcs = 1,
                             wxLineShape* line = nullptr) override;
  bool AttachmentIsValid(int attachment) const override;
  void MakeControlPoints() override;
  void ResetControlPoints() override;
  void Copy(wxShape& copy) override;
  void Rotate(double x, double y, double theta) override;
  void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
  void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;

    wxRealPointList* GetPoints() const { return m_points; }
  wxRealPointList* GetOriginalPoints() const { return m_originalPoints; }
  double GetOriginalWidth() const { return m_originalWidth; }
  double GetOriginalHeight() const { return m_originalHeight; }
  void SetOriginalWidth(double w) { m_originalWidth = w; }
  void SetOriginalHeight(double h) { m_originalHeight = h; }

 private:
  // The scale from the reference extent to `extent`: 1 for an empty reference extent.
  static double ReferenceScale(double extent, double reference);
  void ShowPolygonSizingOutline(wxControlPoint* pt);
  void RemakeHandlesWhenSelected();
  // The vertices on the canvas: the centre plus each point.
  void AbsoluteVertices(std::vector<double>* xs, std::vector<double>* ys) const;

  wxRealPointList* m_points;
  wxRealPointList* m_originalPoints;
  double m_boundWidth;
  double m_boundHeight;
  double m_originalWidth;
  double m_originalHeight;
};

// True when the segment (x1, y1)-(x2, y2) crosses an edge of the closed polyline.
bool PolylineHitTest(double n, double xvec[], double yvec[], double x1, double y1, double x2, double y2);
