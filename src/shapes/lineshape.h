// A connector between two shapes: the part of the line that the shapes' attachment code relies on
// (its two ends, their attachment numbers, its points and how its ends are aligned).
#pragma once

#include "shapes/shape.h"

class wxLineShape : public wxShape {
  wxDECLARE_DYNAMIC_CLASS(wxLineShape);

 public:
  wxLineShape();
  ~wxLineShape() override;

  void GetBoundingBoxSize(double* width, double* height) override;
  bool IsDraggable() override { return false; }

  virtual void SetEndPositions(double x1, double y1, double x2, double y2);
  virtual void GetEndPositions(double* x1, double* y1, double* x2, double* y2);
  virtual wxShape* GetFrom() { return m_from; }
  virtual wxShape* GetTo() { return m_to; }
  virtual int GetAttachmentFrom() { return m_attachmentFrom; }
  virtual int GetAttachmentTo() { return m_attachmentTo; }
  virtual void SetFrom(wxShape* object) { m_from = object; }
  virtual void SetTo(wxShape* object) { m_to = object; }
  virtual void CreateLinePoints(int count);

  void SetAttachments(int fromAttach, int toAttach) {
    m_attachmentFrom = fromAttach;
    m_attachmentTo = toAttach;
  }
  void SetAttachmentFrom(int attach) { m_attachmentFrom = attach; }
  void SetAttachmentTo(int attach) { m_attachmentTo = attach; }
  wxRealPointList* GetLineControlPoints() { return m_lineControlPoints; }
  // The line point next to the end at `shape`; null when the line has no such point.
  wxRealPoint* GetPointNextToEnd(wxShape* shape);
  void SetEndAlignmentHorizontal(bool isEnd, bool horizontal);
  bool IsEndAlignmentHorizontal(bool isEnd) const;
  void SetEndAlignmentType(bool isEnd, int type);
  int GetEndAlignmentType(bool isEnd) const;

 protected:
  wxShape* m_from;
  wxShape* m_to;
  int m_attachmentFrom;
  int m_attachmentTo;
  wxRealPointList* m_lineControlPoints;
  int m_alignmentStart;
  int m_alignmentEnd;
};
