// A connector: a polyline (or spline) through line points from one shape to another. Its ends follow
// the shapes' outlines or attachment points whenever either shape moves; it carries arrowheads, and
// three text regions ("Middle", "Start", "End") that the user can drag as label shapes while the
// line is selected; a selected line shows a handle on each point.
#pragma once

#include "shapes/basicshapes.h"
#include "shapes/controlpoint.h"

#include <wx/colour.h>

class wxPseudoMetaFile;
class wxDiagram;
class wxLabelShape;
class wxLineControlPoint;

// Arrowhead kinds and positions.
enum { ARROW_NONE = 0, ARROW_HOLLOW_CIRCLE = 1, ARROW_FILLED_CIRCLE = 2, ARROW_ARROW = 3, ARROW_METAFILE = 20 };
enum { ARROW_POSITION_START = 0, ARROW_POSITION_END = 1, ARROW_POSITION_MIDDLE = 2, ARROW_POSITION_ANY = -1 };
// Alignment bits of a line end.
enum { LINE_ALIGNMENT_HORIZ = 1, LINE_ALIGNMENT_VERT = 0, LINE_ALIGNMENT_TO_NEXT_HANDLE = 2, LINE_ALIGNMENT_NONE = 0 };

class wxArrowHead : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxArrowHead);

 public:
  // Owns `mf`; an id of -1 takes a new one.
  wxArrowHead(WXTYPE type = 0, int end = 0, double size = 0.0, double dist = 0.0,
              const wxString& name = wxEmptyString, wxPseudoMetaFile* mf = nullptr, long arrowId = -1);
  // A copy always takes a new id.
  wxArrowHead(const wxArrowHead& toCopy);
  wxArrowHead& operator=(const wxArrowHead&) = delete;
  ~wxArrowHead() override;

  WXTYPE GetType() const { return m_arrowType; }
  int GetPosition() const { return m_arrowEnd; }
  void SetPosition(int pos) { m_arrowEnd = pos; }
  double GetXOffset() const { return m_xOffset; }
  double GetYOffset() const { return m_yOffset; }
  double GetSpacing() const { return m_spacing; }
  double GetSize() const { return m_arrowSize; }
  wxString GetName() const { return m_arrowName; }
  void SetXOffset(double x) { m_xOffset = x; }
  void SetYOffset(double y) { m_yOffset = y; }
  void SetSpacing(double sp) { m_spacing = sp; }
  void SetName(const wxString& name) { m_arrowName = name; }
  wxPseudoMetaFile* GetMetaFile() const { return m_metaFile; }
  long GetId() const { return m_id; }
  void SetId(long id) { m_id = id; }
  // A metafile head scales its drawing so that its width follows the size.
  void SetSize(double size);

 private:
  WXTYPE m_arrowType;
  int m_arrowEnd;
  double m_xOffset;
  double m_yOffset;
  double m_spacing;
  double m_arrowSize;
  wxString m_arrowName;
  wxPseudoMetaFile* m_metaFile;
  long m_id;
};

class wxLineShape : public wxShape {
  wxDECLARE_DYNAMIC_CLASS(wxLineShape);

 public:
  wxLineShape();
  ~wxLineShape() override;

  void OnDraw(wxDC& dc) override;
  void OnDrawContents(wxDC& dc) override;
  bool OnBeforeMove(double x, double y, double oldX, double oldY, bool display = true) override;
  void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override {}
  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override {}
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override {}
  void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
  void OnDrawControlPoints(wxDC& dc) override;
  void OnMoveLink(bool moveControlPoints = true) override;
  void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
  void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
  void GetBoundingBoxSize(double* width, double* height) override;
  void SetCanvas(wxShapeCanvas* canvas) override;
  void Unlink() override;
  void MakeControlPoints() override;
  void ResetControlPoints() override;
  void OnRemoveFromDiagram() override;
  void Select(bool select = true, wxDC* dc = nullptr) override;
  bool HitTest(double x, double y, int* attachment, double* distance) override;
  void FormatText(wxDC& dc, const wxString& s, int regionId = 0) override;
  bool IsDraggable() override { return false; }
  void Copy(wxShape& copy) override;
  // The area of every point, arrowhead and label text: a line's box is not centred on its position.
  void Refresh(wxShapeCanvas* canvas = nullptr) override;

  // Nothing calls it; it answers false.
  virtual bool OnPointQuery() { return false; }
  virtual bool OnMoveLinePoint(wxLineControlPoint* lpt, const wxRealPoint& pt);
  virtual bool OnBeforeLabelMove(wxLabelShape* label, double x, double y, double oldX, double oldY,
                                 bool display = true);
  virtual void SetEndPositions(double x1, double y1, double x2, double y2);
  virtual void GetEndPositions(double* x1, double* y1, double* x2, double* y2);
  virtual wxShape* GetFrom() { return m_from; }
  virtual wxShape* GetTo() { return m_to; }
  virtual int GetAttachmentFrom() { return m_attachmentFrom; }
  virtual int GetAttachmentTo() { return m_attachmentTo; }
  virtual void SetFrom(wxShape* object) { m_from = object; }
  virtual void SetTo(wxShape* object) { m_to = object; }
  virtual void DrawArrowHeads(wxDC& dc);
  virtual wxLabelShape* CreateLabelShape(wxLineShape* parent, wxShapeRegion* region, double w, double h);
  virtual void StraightenSegments();
  virtual void CreateLinePoints(int count);
  // A point halfway between the last two, before the last; answers its list position.
  virtual int InsertLinePoint();
  // Removes the second-to-last point; false below three points.
  virtual bool RemoveLinePoint();
  virtual void PlaceUnsetLinePoints();
  virtual void FindLineOrder(wxShape* image, int* nth, int* noArcs, bool incoming);

  void SetAttachments(int fromAttach, int toAttach) {
    m_attachmentFrom = fromAttach;
    m_attachmentTo = toAttach;
  }
  void SetAttachmentFrom(int attach) { m_attachmentFrom = attach; }
  void SetAttachmentTo(int attach) { m_attachmentTo = attach; }
  void ComputeEndPoints(double* fromX, double* fromY, double* toX, double* toY);
  // Where region `i`'s text is anchored: the middle of segment count/2 - 1, the first point, the last.
  void GetRegionAnchor(int i, double* x, double* y);
  void DrawLabelRegion(wxDC& dc, wxShapeRegion* region, double x, double y);
  // 2 middle, 1 end, 0 start: the arrowhead position nearest to (x, y).
  int ClassifyLinePosition(double x, double y);
  wxRealPointList* GetLineControlPoints() { return m_lineControlPoints; }
  // The line point next to the end at `shape`; null when the line has no such point.
  wxRealPoint* GetPointNextToEnd(wxShape* shape);
  void SetEndAlignmentHorizontal(bool isEnd, bool horizontal);
  bool IsEndAlignmentHorizontal(bool isEnd) const;
  void SetEndAlignmentType(bool isEnd, int type);
  int GetEndAlignmentType(bool isEnd) const;
  int GetAlignmentStart() const { return m_alignmentStart; }
  int GetAlignmentEnd() const { return m_alignmentEnd; }
  void SetAlignmentStart(int alignment) { m_alignmentStart = alignment; }
  void SetAlignmentEnd(int alignment) { m_alignmentEnd = alignment; }
  // The width the line needs for its arrowheads; also lays the line out from (0, 0) along x.
  double ComputeMinimumWidth();
  void SetSpline(bool spline) { m_isSpline = spline; }
  bool IsSpline() const { return m_isSpline; }
  void SetMaintainStraightLines(bool ml) { m_maintainStraightLines = ml; }
  bool GetMaintainStraightLines() const { return m_maintainStraightLines; }
  wxLabelShape* GetLabelShape(int i) const { return (i >= 0 && i < 3) ? m_labelObjects[i] : nullptr; }

  // Arrowheads, in drawing order.
  wxList& GetArrows() { return m_arcArrows; }
  wxArrowHead* AddArrowHead(WXTYPE type = ARROW_ARROW, int end = ARROW_POSITION_END, double arrowSize = 10.0,
                            double xOffset = 0.0, const wxString& name = wxEmptyString,
                            wxPseudoMetaFile* mf = nullptr, long arrowId = -1);
  // Keeps the heads of one position in the order of `referenceList` (matched by name).
  bool InsertArrowHeadInOrder(wxArrowHead* arrow, wxList& referenceList, int end);
  wxArrowHead* FindArrowHeadAt(int position, const wxString& name);
  wxArrowHead* FindArrowHeadById(long arrowId);
  bool RemoveArrowHeadAt(int position, const wxString& name);
  bool RemoveArrowHeadByName(const wxString& name);
  bool RemoveArrowHeadById(long arrowId);
  void RemoveArrowHeadsAt(int position = -1);
  void DrawArrowHead(wxDC& dc, wxArrowHead* arrow, double xOffset, bool proportionalOffset);

 protected:
  wxShape* m_from;
  wxShape* m_to;
  int m_attachmentFrom;
  int m_attachmentTo;
  wxRealPointList* m_lineControlPoints;
  wxList m_arcArrows;
  wxLabelShape* m_labelObjects[3];
  bool m_isSpline;
  bool m_maintainStraightLines;
  int m_alignmentStart;
  int m_alignmentEnd;

 private:
  void DeleteLabelShapes();
  // The box of region i's text on the canvas; false when the region shows no text.
  bool LabelRegionBox(int i, double* left, double* top, double* right, double* bottom);
  // The end of the line at `end` (true: the to end) computed toward `towards`.
  void ComputeOneEnd(bool toEnd, const wxRealPoint& towards, double* x, double* y);
  wxRealPoint ReferencePointOf(wxShape* shape, bool toEnd);
};

// A label: the draggable stand-in for one of a line's text regions while the line is selected.
class wxLabelShape : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxLabelShape);

 public:
  wxLabelShape(wxLineShape* parent = nullptr, wxShapeRegion* region = nullptr, double w = 0.0, double h = 0.0);

  void OnDraw(wxDC& dc) override;
  void OnDrawContents(wxDC& dc) override {}
  void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
  void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
  bool OnBeforeMove(double x, double y, double oldX, double oldY, bool display = true) override;

  wxLineShape* GetLine() const { return m_lineShape; }
  wxShapeRegion* GetRegion() const { return m_shapeRegion; }

 private:
  // A line whose regions are replaced by a copy points its labels at the new ones.
  friend class wxLineShape;
  wxLineShape* m_lineShape;
  wxShapeRegion* m_shapeRegion;
};

// A handle on a line point: kind 4 the to end, 5 the from end, 6 an inner point.
class wxLineControlPoint : public wxControlPoint {
  wxDECLARE_DYNAMIC_CLASS(wxLineControlPoint);

 public:
  wxLineControlPoint(wxShapeCanvas* theCanvas = nullptr, wxShape* object = nullptr, double size = 0.0,
                     double x = 0.0, double y = 0.0, int the_type = 0);

  void OnDraw(wxDC& dc) override;
  void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;

  wxRealPoint* m_point;
  double m_startX;
  double m_startY;
};

// One crossing of two lines' segments.
class wxLineCrossing : public wxObject {
 public:
  wxLineCrossing() = default;
  wxRealPoint m_pt1, m_pt2;  // the first line's segment
  wxRealPoint m_pt3, m_pt4;  // the second line's segment
  wxRealPoint m_intersect;
  wxLineShape* m_lineShape1 = nullptr;
  wxLineShape* m_lineShape2 = nullptr;
};

// The crossings of a diagram's lines, found afresh for every redraw and marked with a small hop.
class wxLineCrossings : public wxObject {
 public:
  wxLineCrossings() = default;
  ~wxLineCrossings() override;
  wxLineCrossings(const wxLineCrossings&) = delete;
  wxLineCrossings& operator=(const wxLineCrossings&) = delete;

  // Every crossing is recorded twice, once from each line.
  void FindCrossings(wxDiagram& diagram);
  void DrawCrossings(wxDC& dc);
  void ClearCrossings();
  wxList& GetCrossings() { return m_crossings; }
  // The colour that paints out the line under a hop: the canvas's background, found by
  // FindCrossings; white when the diagram has no canvas (drawing into a picture).
  void SetBackgroundColour(const wxColour& colour) { m_background = colour; }

 private:
  wxList m_crossings;
  wxColour m_background = *wxWHITE;
};
