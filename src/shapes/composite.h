// Composite shapes: a shape made of child shapes that layout constraints place against each other,
// and the divisions that tile a composite's box into cells whose inner edges can be dragged.
//
// The constraint types are a table the library makes in InitializeShapeLibrary and releases in
// CleanUpShapeLibrary; a constraint evaluated outside that window still places its shapes, it only
// has no name to show.
#pragma once

#include "shapes/basicshapes.h"
#include "shapes/controlpoint.h"

#include <wx/list.h>
#include <wx/menu.h>

class wxDivisionShape;

// Constraint types.
enum {
  gyCONSTRAINT_CENTRED_VERTICALLY = 1,
  gyCONSTRAINT_CENTRED_HORIZONTALLY = 2,
  gyCONSTRAINT_CENTRED_BOTH = 3,
  gyCONSTRAINT_LEFT_OF = 4,
  gyCONSTRAINT_RIGHT_OF = 5,
  gyCONSTRAINT_ABOVE = 6,
  gyCONSTRAINT_BELOW = 7,
  gyCONSTRAINT_ALIGNED_TOP = 8,
  gyCONSTRAINT_ALIGNED_BOTTOM = 9,
  gyCONSTRAINT_ALIGNED_LEFT = 10,
  gyCONSTRAINT_ALIGNED_RIGHT = 11,
  gyCONSTRAINT_MIDALIGNED_TOP = 12,
  gyCONSTRAINT_MIDALIGNED_BOTTOM = 13,
  gyCONSTRAINT_MIDALIGNED_LEFT = 14,
  gyCONSTRAINT_MIDALIGNED_RIGHT = 15
};

// Sides of a division, also which side carries its handle.
enum { DIVISION_SIDE_NONE = 0, DIVISION_SIDE_LEFT = 1, DIVISION_SIDE_TOP = 2, DIVISION_SIDE_RIGHT = 3,
       DIVISION_SIDE_BOTTOM = 4 };

// Commands of the division menu.
enum { DIVISION_MENU_SPLIT_HORIZONTALLY = 1, DIVISION_MENU_SPLIT_VERTICALLY = 2, DIVISION_MENU_EDIT_LEFT_EDGE = 3,
       DIVISION_MENU_EDIT_TOP_EDGE = 4 };

// A row of the constraint-type table.
class wxOGLConstraintType : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxOGLConstraintType);

 public:
  wxOGLConstraintType(int type = 0, const wxString& name = wxEmptyString, const wxString& phrase = wxEmptyString)
      : m_type(type), m_name(name), m_phrase(phrase) {}

  int m_type;
  wxString m_name;
  wxString m_phrase;
};

// The table, keyed by type; empty outside InitializeShapeLibrary .. CleanUpShapeLibrary.
wxList& OGLConstraintTypes();
const wxOGLConstraintType* OGLFindConstraintType(int type);
void OGLInitializeConstraintTypes();
void OGLCleanUpConstraintTypes();

// Places each constrained shape against the constraining one.
class wxOGLConstraint : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxOGLConstraint);

 public:
  wxOGLConstraint() = default;
  wxOGLConstraint(int type, wxShape* constraining, wxList& constrained);
  ~wxOGLConstraint() override = default;

  // True when it moved a shape; shapes are moved without repainting.
  bool Evaluate();
  void SetSpacing(double x, double y) {
    m_xSpacing = x;
    m_ySpacing = y;
  }
  // Positions within half a unit count as equal, so rounding never keeps a layout from settling.
  bool Equals(double a, double b) const;

  int m_constraintType = 0;
  double m_xSpacing = 0.0;
  double m_ySpacing = 0.0;
  long m_constraintId = 0;
  wxString m_constraintName;
  wxShape* m_constrainingObject = nullptr;
  wxList m_constrainedObjects;

 private:
  bool EvaluateStacking(bool alongX, bool alongY);
};

class wxCompositeShape : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxCompositeShape);

 public:
  wxCompositeShape();
  ~wxCompositeShape() override;
  wxCompositeShape(const wxCompositeShape&) = delete;
  wxCompositeShape& operator=(const wxCompositeShape&) = delete;

  void OnDraw(wxDC& dc) override;
  void OnDrawContents(wxDC& dc) override;
  bool OnBeforeMove(double x, double y, double oldX, double oldY, bool display = true) override;
  void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
  void SetSize(double w, double h, bool recursive = true) override;
  void Copy(wxShape& copy) override;
  void CalculateSize() override;
  bool Constrain() override;
  bool Recompute() override;

  virtual void AddChild(wxShape* child, wxShape* addAfter = nullptr);
  virtual void RemoveChild(wxShape* child);
  void DeleteConstraintsInvolvingChild(wxShape* child);
  wxOGLConstraint* AddConstraint(wxOGLConstraint* constraint);
  wxOGLConstraint* AddConstraint(int type, wxShape* constraining, wxList& constrained);
  wxOGLConstraint* AddConstraint(int type, wxShape* constraining, wxShape* constrained);
  // Its own constraints first, then those of child composites, depth first; `owner` receives the
  // composite that holds the one found.
  wxOGLConstraint* FindConstraint(long id, wxCompositeShape** owner = nullptr);
  void DeleteConstraint(wxOGLConstraint* constraint);

  // Makes the composite a container: one division covering it.
  void MakeContainer();
  virtual wxDivisionShape* OnCreateDivision();
  // The first child that is not a division.
  wxShape* FindContentChild();
  bool ContainsDivision(wxDivisionShape* division);

  wxList& GetConstraints() { return m_constraints; }
  wxList& GetDivisions() { return m_divisions; }

 protected:
  void RemoveChildFromConstraints(wxShape* child);

  double m_oldX, m_oldY;
  wxList m_constraints;
  wxList m_divisions;
};

class wxDivisionShape : public wxCompositeShape {
  wxDECLARE_DYNAMIC_CLASS(wxDivisionShape);

 public:
  wxDivisionShape();

  void OnDraw(wxDC& dc) override;
  void OnDrawContents(wxDC& dc) override;
  // Moving: the children follow by the same offset, as in any composite.
  void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
  // A division is sized by its edges, never by what it holds.
  void CalculateSize() override {}
  void SetSize(double w, double h, bool recursive = true) override;
  void MakeControlPoints() override;
  void ResetControlPoints() override;
  void MakeRequiredControlPoints() override;
  void ResetRequiredControlPoints() override;
  void Copy(wxShape& copy) override;

  // Splits in two: wxVERTICAL (8) adds a division below, any other direction one to the right.
  bool Divide(int direction);
  // Moves one edge to `position`; false when it would pass the opposite edge. With `test` only asks.
  bool AdjustLeft(double left, bool test);
  bool AdjustTop(double top, bool test);
  bool AdjustRight(double right, bool test);
  bool AdjustBottom(double bottom, bool test);
  // Moves the opposite edge of every division that adjoins this one across `side`.
  bool ResizeAdjoining(int side, double newPos, bool test);
  void PopupMenu(double x, double y);
  void EditEdge(int side);

  void SetLeftSide(wxDivisionShape* shape) { m_leftSide = shape; }
  void SetTopSide(wxDivisionShape* shape) { m_topSide = shape; }
  void SetRightSide(wxDivisionShape* shape) { m_rightSide = shape; }
  void SetBottomSide(wxDivisionShape* shape) { m_bottomSide = shape; }
  wxDivisionShape* GetLeftSide() const { return m_leftSide; }
  wxDivisionShape* GetTopSide() const { return m_topSide; }
  wxDivisionShape* GetRightSide() const { return m_rightSide; }
  wxDivisionShape* GetBottomSide() const { return m_bottomSide; }
  void SetHandleSide(int side) { m_handleSide = side; }
  int GetHandleSide() const { return m_handleSide; }
  void SetLeftSidePen(wxPen* pen) { m_leftSidePen = pen; }
  wxPen* GetLeftSidePen() const { return m_leftSidePen; }
  void SetTopSidePen(wxPen* pen) { m_topSidePen = pen; }
  wxPen* GetTopSidePen() const { return m_topSidePen; }
  void SetLeftSideColour(const wxString& colour) { m_leftSideColour = colour; }
  void SetTopSideColour(const wxString& colour) { m_topSideColour = colour; }
  void SetLeftSideStyle(const wxString& style) { m_leftSideStyle = style; }
  void SetTopSideStyle(const wxString& style) { m_topSideStyle = style; }
  wxString GetLeftSideColour() const { return m_leftSideColour; }
  wxString GetTopSideColour() const { return m_topSideColour; }
  wxString GetLeftSideStyle() const { return m_leftSideStyle; }
  wxString GetTopSideStyle() const { return m_topSideStyle; }

 protected:
  // The menu PopupMenu shows, with its edge items enabled by the sides; the caller deletes it.
  wxMenu* MakePopupMenu();

 private:
  void HandleOffset(double* x, double* y, int* kind);
  bool AdjustEdge(bool horizontal, bool low, double position, bool test);

  wxDivisionShape* m_leftSide = nullptr;
  wxDivisionShape* m_rightSide = nullptr;
  wxDivisionShape* m_topSide = nullptr;
  wxDivisionShape* m_bottomSide = nullptr;
  int m_handleSide = DIVISION_SIDE_NONE;
  wxPen* m_leftSidePen;
  wxPen* m_topSidePen;
  wxString m_leftSideColour;
  wxString m_topSideColour;
  wxString m_leftSideStyle;
  wxString m_topSideStyle;
};

// The handle of a division, on its handle side: dragging it moves that edge and the adjoining edges
// of the neighbours, or puts everything back when the new edge would leave the parent or cross a
// neighbour.
class wxDivisionControlPoint : public wxControlPoint {
  wxDECLARE_DYNAMIC_CLASS(wxDivisionControlPoint);

 public:
  wxDivisionControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* object = nullptr, double size = 0.0,
                         double xoffset = 0.0, double yoffset = 0.0, int type = 0)
      : wxControlPoint(canvas, object, size, xoffset, yoffset, type) {}

  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;

 private:
  double m_originalX = 0.0, m_originalY = 0.0, m_originalW = 0.0, m_originalH = 0.0;
};

// The popup menu of a division; its client data is the division.
class OGLPopupDivisionMenu : public wxMenu {
 public:
  OGLPopupDivisionMenu();
  void OnMenu(wxCommandEvent& event);

 private:
  wxDECLARE_EVENT_TABLE();
};
