// A rectangle whose text regions are stacked in horizontal bands, each taking its share of the
// height (the region's vertical proportion), with a handle on every boundary that drags it.
#pragma once

#include "shapes/basicshapes.h"
#include "shapes/controlpoint.h"

class wxDividedShape : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxDividedShape);

 public:
  wxDividedShape(double width = 0.0, double height = 0.0);

  void OnDraw(wxDC& dc) override;
  void OnDrawContents(wxDC& dc) override;
  void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
  void SetSize(double w, double h, bool recursive = true) override;
  void MakeControlPoints() override;
  void ResetControlPoints() override;
  void MakeRequiredControlPoints() override;
  void ResetRequiredControlPoints() override;
  bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int noArcs = 1,
                             wxLineShape* line = nullptr) override;
  bool AttachmentIsValid(int attachment) const override;
  int GetNumberOfAttachments() const override;

  // Gives each region the full width and its band of the height, its offset at the band's middle.
  void SetRegionSizes();
  void EditRegions();

  // The top and bottom of each band as the handles and their drag see them: the stored proportions
  // as they are, no band passing the bottom.
  void GetBoundaryPositions(std::vector<double>& edges);
};

// A handle on the boundary below region `regionIndex`.
class wxDividedShapeControlPoint : public wxControlPoint {
  wxDECLARE_DYNAMIC_CLASS(wxDividedShapeControlPoint);

 public:
  wxDividedShapeControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* object = nullptr, int region = 0,
                             double size = 0.0, double xoffset = 0.0, double yoffset = 0.0, int type = 0)
      : wxControlPoint(canvas, object, size, xoffset, yoffset, type), regionIndex(region) {}

  void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;

  int regionIndex;

 private:
  void ShowBoundaryFeedback(double y);
};
