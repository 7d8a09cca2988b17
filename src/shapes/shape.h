// The base of everything placed on a diagram canvas: geometry and appearance, the parent/child
// hierarchy, text regions, attachment points with their connected lines and branches. Changes never
// draw directly; they invalidate areas of the canvas, which repaints the whole diagram.
#pragma once

#include "shapes/shapeevthandler.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <unordered_map>
#include <vector>

// A list of points (pairs of doubles), each allocated on its own and owned by the list's user.
WX_DECLARE_LIST(wxRealPoint, wxRealPointList);

// Forward declarations are enough here because these types appear in this header just as pointers
// and references; code that calls through them must include their own headers.
class wxShapeCanvas;
class wxLineShape;
class wxStringList;

// Format bits of regions.
enum {
  // Zero, so it cannot be tested with a bitwise and; compare the whole mode with it. The other
  // values are separate bits that can be combined: centring both ways is 1 | 2 = 3, and adding
  // size-to-contents gives 7.
  FORMAT_NONE = 0,
  FORMAT_CENTRE_HORIZ = 1,
  FORMAT_CENTRE_VERT = 2,
  FORMAT_SIZE_TO_CONTENTS = 4
};
// Modifier bits the canvas passes to the mouse hooks.
enum { KEY_SHIFT = 1, KEY_CTRL = 2 };
// Sensitivity bits.
enum { OP_CLICK_LEFT = 1, OP_CLICK_RIGHT = 2, OP_DRAG_LEFT = 4, OP_DRAG_RIGHT = 8, OP_ALL = 15 };
// Attachment modes.
enum { ATTACHMENT_MODE_NONE = 0, ATTACHMENT_MODE_EDGE = 1, ATTACHMENT_MODE_BRANCHING = 2 };
// Branch style bits.
enum { BRANCHING_ATTACHMENT_NORMAL = 1, BRANCHING_ATTACHMENT_BLOB = 2 };
// Shadow modes.
enum { SHADOW_NONE = 0, SHADOW_LEFT = 1, SHADOW_RIGHT = 2 };

// One line of a region's text with its place inside the region's box.
class wxShapeTextLine : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxShapeTextLine);

 public:
  // Both coordinates and the text have defaults, so this also serves as the default constructor
  // that wxWidgets needs to create the class through its run-time type information.
  wxShapeTextLine(double x = 0.0, double y = 0.0, const wxString& text = wxEmptyString)
      : m_x(x), m_y(y), m_line(text) {}

  double GetX() const { return m_x; }
  double GetY() const { return m_y; }
  void SetX(double x) { m_x = x; }
  void SetY(double y) { m_y = y; }
  void SetText(const wxString& text) { m_line = text; }
  wxString GetText() const { return m_line; }

 private:
  double m_x;
  double m_y;
  wxString m_line;
};

// A text region: the raw text, its lines, font, colour, format and place.
class wxShapeRegion : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxShapeRegion);

 public:
  wxShapeRegion();
  // Copying is written out by hand and assignment is deleted because the region holds a list of
  // pointers. A plain member-by-member copy would leave two regions pointing at the same line
  // objects.
  wxShapeRegion(const wxShapeRegion& region);
  wxShapeRegion& operator=(const wxShapeRegion&) = delete;
  ~wxShapeRegion() override;

  // Replaces the raw text and nothing else. The lines in m_formattedText still describe the
  // previous text until they are cleared or the text is formatted again.
  void SetText(const wxString& text) { m_regionText = text; }
  // Stores the pointer without copying the font or deleting the previous one, so the font has to
  // stay alive for as long as the region may use it.
  void SetFont(wxFont* font) { m_font = font; }
  void SetMinSize(double w, double h) {
    m_minWidth = w;
    m_minHeight = h;
  }
  // The minimum size is not applied here: with a minimum of 20 by 10, SetSize(5, 5) still stores 5
  // by 5. A caller that wants the minimum respected has to compare first.
  void SetSize(double w, double h) {
    m_width = w;
    m_height = h;
  }
  void SetPosition(double x, double y) {
    m_x = x;
    m_y = y;
  }
  void SetProportions(double x, double y) {
    m_regionProportionX = x;
    m_regionProportionY = y;
  }
  void SetFormatMode(int mode) { m_formatMode = mode; }
  void SetName(const wxString& name) { m_regionName = name; }
  void SetColour(const wxString& name);
  // Sets the colour object but leaves the name in m_textColour alone, so GetColour can go on
  // returning the name of an earlier colour after this call.
  void SetActualColourObject(const wxColour& colour) { m_actualColourObject = colour; }
  void SetPenColour(const wxString& name);
  void SetPenStyle(int style) {
    m_penStyle = style;
    // The cached pen belongs to the old style. Clearing the pointer together with the style keeps
    // that pen from lingering; the pen object itself is not deleted here.
    m_actualPenObject = nullptr;
  }

  wxString GetText() const { return m_regionText; }
  wxFont* GetFont() const { return m_font; }
  // The results are written through the pointers without a check, here and in the three getters of
  // the same form below, so both arguments must point to real variables.
  void GetMinSize(double* w, double* h) const {
    *w = m_minWidth;
    *h = m_minHeight;
  }
  void GetProportion(double* x, double* y) const {
    *x = m_regionProportionX;
    *y = m_regionProportionY;
  }
  void GetSize(double* w, double* h) const {
    *w = m_width;
    *h = m_height;
  }
  void GetPosition(double* x, double* y) const {
    *x = m_x;
    *y = m_y;
  }
  int GetFormatMode() const { return m_formatMode; }
  wxString GetName() const { return m_regionName; }
  wxString GetColour() const { return m_textColour; }
  wxColour GetActualColourObject();
  // Hands out the region's own list, not a copy. Adding or removing lines through the reference
  // changes the region at once, and the reference must not be kept beyond the region's life.
  wxList& GetFormattedText() { return m_formattedText; }
  wxString GetPenColour() const { return m_penColour; }
  int GetPenStyle() const { return m_penStyle; }
  wxPen* GetActualPen();
  double GetWidth() const { return m_width; }
  double GetHeight() const { return m_height; }

  void ClearText();

 private:
  wxString m_regionText;
  wxList m_formattedText;
  wxFont* m_font;
  double m_minHeight;
  double m_minWidth;
  double m_width;
  double m_height;
  double m_x;
  double m_y;
  double m_regionProportionX;
  double m_regionProportionY;
  int m_formatMode;
  wxString m_regionName;
  wxString m_textColour;
  wxColour m_actualColourObject;
  wxString m_penColour;
  int m_penStyle;
  // Null means that no pen is held for the current pen settings, which is the state SetPenStyle
  // leaves behind.
  wxPen* m_actualPenObject;
};

// A custom attachment point: its number and its offset from the shape's centre.
class wxAttachmentPoint : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxAttachmentPoint);

 public:
  wxAttachmentPoint(int id = 0, double x = 0.0, double y = 0.0) : m_id(id), m_x(x), m_y(y) {}

  // An identifier, not an index into the shape's list of points. Ids may have gaps, so a point has
  // to be looked up by comparing this value.
  int m_id;
  // Being relative to the centre, the offset stays the same when the shape moves. In an unrotated
  // shape centred at (100, 50), an offset of (10, -5) puts the point at (110, 45).
  double m_x;
  double m_y;
};

// A shape is itself an event handler and also holds a pointer to one, so another handler can be
// put in front of it to change its behaviour without deriving a new class. The hooks whose names
// begin with On are the replaceable behaviour, while the other virtual functions are operations
// that callers invoke on the shape.
class wxShape : public wxShapeEvtHandler {
  // The abstract form of the macro registers the class without a way to create it by name, as the
  // pure virtual GetBoundingBoxSize requires. A concrete derived class needs the dynamic form and
  // a default constructor to be creatable.
  wxDECLARE_ABSTRACT_CLASS(wxShape);

 public:
  // The canvas may be null, so a shape can be built first and placed on a canvas later; code that
  // uses GetCanvas has to allow for null. The explicit keyword stops a canvas pointer from
  // silently turning into a shape where that could apply.
  explicit wxShape(wxShapeCanvas* canvas = nullptr);
  ~wxShape() override;

  // Hooks: the shape's default behaviour.
  void OnDraw(wxDC& dc) override {}
  void OnDrawContents(wxDC& dc) override;
  void OnDrawBranches(wxDC& dc, bool erase = false) override;
  void OnMoveLinks() override;
  void OnErase(wxDC& dc) override {}
  // In this and the other mouse hooks, keys is a combination of the KEY_ bits: 0 means no
  // modifier, and Shift with Ctrl is 1 | 2 = 3. Test it with a bitwise and rather than for
  // equality.
  void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
  void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override {}
  void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
  void OnSize(double x, double y) override {}
  // The base class answers true for whatever position it is given, so it sets no condition of its
  // own on a move.
  bool OnBeforeMove(double x, double y, double oldX, double oldY, bool display = true) override { return true; }
  // Receives the old position beside the new one, so an override can work out the distance moved:
  // from oldX = 10 to x = 25 is a shift of 15.
  void OnAfterMove(double x, double y, double oldX, double oldY, bool display = true) override {}
  void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
  void OnDragRight(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnBeginDragRight(double x, double y, int keys = 0, int attachment = 0) override;
  void OnEndDragRight(double x, double y, int keys = 0, int attachment = 0) override;
  void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
  void OnDrawControlPoints(wxDC& dc) override;
  void OnMoveLink(bool moveControlPoints = true) override {}
  void OnChangeAttachment(int attachment, wxLineShape* line, wxList& ordering) override;
  // Resizing by a handle (wxControlPoint): an outline of the new size follows the mouse as canvas
  // feedback, and the release applies the size.
  void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0, int attachment = 0) override;
  void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
  void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;

  virtual void GetBoundingBoxSizeWithShadow(double* width, double* height);
  // Pure virtual, so a concrete shape has to supply its plain size. The variant that takes the
  // shadow into account has an implementation in this class and need not be overridden.
  virtual void GetBoundingBoxSize(double* width, double* height) = 0;
  virtual bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3);
  virtual void SetCanvas(wxShapeCanvas* canvas);
  virtual void AddToCanvas(wxShapeCanvas* canvas, wxShape* addAfter = nullptr);
  virtual void InsertInCanvas(wxShapeCanvas* canvas);
  virtual void RemoveFromCanvas(wxShapeCanvas* canvas);
  virtual void Unlink() {}
  virtual void MakeControlPoints();
  virtual void DeleteControlPoints(wxDC* dc = nullptr);
  virtual void ResetControlPoints();
  virtual void OnRemoveFromDiagram() {}
  virtual void MakeRequiredControlPoints();
  virtual void ResetRequiredControlPoints();
  // The base class has nothing to lay out, so it reports success without doing any work.
  virtual bool Recompute() { return true; }
  virtual void CalculateSize() {}
  virtual void Select(bool select = true, wxDC* dc = nullptr);
  virtual void SetHighlight(bool highlight = true, bool recurse = false);
  virtual bool IsHighlighted() const { return m_highlighted; }
  // Reads this shape's own flag. Selection of a parent is a separate question, answered by
  // IsAncestorSelected, and highlighting is held in another flag that may be set independently.
  virtual bool IsSelected() const { return m_selected; }
  virtual bool IsAncestorSelected() const;
  virtual bool HitTest(double x, double y, int* attachment, double* distance);
  virtual void Refresh(wxShapeCanvas* canvas = nullptr);
  virtual void Show(bool show);
  // Reflects this shape's own flag without consulting the parent, so a child can report true while
  // its parent is hidden.
  virtual bool IsShown() const { return m_visible; }
  virtual void Move(double x, double y, bool display = true);
  virtual void Erase();
  virtual void Draw(wxDC& dc);
  virtual void Flash();
  virtual void MoveLinks();
  virtual void DrawContents(wxDC& dc);
  virtual void SetSize(double x, double y, bool recursive = true);
  virtual void SetAttachmentSize(double x, double y);
  virtual bool Constrain() { return false; }
  // The region number defaults to 0 in this and many of the text functions below, so code that
  // names no region keeps working on the same one.
  virtual void FormatText(wxDC& dc, const wxString& text, int regionId = 0);
  virtual void SetFormatMode(int mode, int regionId = 0);
  virtual int GetFormatMode(int regionId = 0) const;
  virtual void SetFont(wxFont* font, int regionId = 0);
  virtual wxFont* GetFont(int regionId = 0) const;
  virtual void SetTextColourObject(const wxColour& colour, int regionId = 0);
  virtual void SetTextColour(const wxString& colour, int regionId = 0);
  virtual wxString GetTextColour(int regionId = 0) const;
  virtual wxColour GetTextColourObject(int regionId = 0) const;
  // Counts the regions held directly by this shape; those of its children are not included.
  virtual int GetNumberOfTextRegions() const { return static_cast<int>(m_regions.GetCount()); }
  virtual void SetRegionName(const wxString& name, int regionId = 0);
  virtual wxString GetRegionName(int regionId);
  virtual int GetRegionId(const wxString& name);
  virtual void NameRegions(const wxString& parentName = wxEmptyString);
  // Puts the pointer itself at the end of the list, with no test for null or for a region already
  // present. Pass a heap-allocated region that belongs to no other shape. Appending leaves the
  // order of the existing regions unchanged.
  virtual void AddRegion(wxShapeRegion* region) { m_regions.Append(region); }
  virtual void ClearRegions();
  // The result has two parts, the shape returned and the region number written through regionId,
  // because a region number has meaning only within the shape that holds the region.
  virtual wxShape* FindRegion(const wxString& name, int* regionId);
  virtual void FindRegionNames(wxStringList& list);
  virtual void ClearText(int regionId = 0);
  // nth counts from zero among noArcs lines that share the attachment, so the defaults 0 and 1
  // describe a line that has the attachment to itself.
  virtual bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int noArcs = 1,
                                     wxLineShape* line = nullptr);
  virtual int GetNumberOfAttachments() const;
  virtual wxList& GetAttachments() { return m_attachmentPoints; }
  // Custom ids can have gaps, so a number below the attachment count is not proof that the point
  // exists. With custom points 2 and 9, for example, 5 names none of them.
  virtual bool AttachmentIsValid(int attachment) const;
  virtual bool GetAttachmentPositionEdge(int attachment, double* x, double* y, int nth = 0, int noArcs = 1,
                                         wxLineShape* line = nullptr);
  virtual wxRealPoint CalcSimpleAttachment(const wxRealPoint& pt1, const wxRealPoint& pt2, int nth, int noArcs,
                                           wxLineShape* line);
  virtual bool AttachmentSortTest(int attachmentPoint, const wxRealPoint& pt1, const wxRealPoint& pt2);
  // The default of -1 lies outside the standard numbers 0 to 3 and stands for no particular
  // attachment.
  virtual void DrawLinks(wxDC& dc, int attachment = -1, bool recurse = false);
  virtual bool MoveLineToNewAttachment(wxLineShape* to, double x, double y);
  virtual void SortLines(int attachment, wxList& linesToSort);
  virtual wxRealPoint GetBranchingAttachmentRoot(int attachment);
  virtual bool GetBranchingAttachmentInfo(int attachment, wxRealPoint& root, wxRealPoint& neck,
                                          wxRealPoint& shoulder1, wxRealPoint& shoulder2);
  virtual bool GetBranchingAttachmentPoint(int attachment, int n, wxRealPoint& attachmentPoint,
                                           wxRealPoint& stemPoint);
  virtual int GetAttachmentLineCount(int attachment);
  virtual void DrawBranchesAtAttachment(wxDC& dc, int attachment, bool erase = false);
  // This function and the next convert in opposite directions between two numberings of the same
  // attachments. Keep track of which one a value is in, since both are plain ints and the compiler
  // cannot catch a mix-up.
  virtual int PhysicalToLogicalAttachment(int physicalAttachment) const;
  virtual int LogicalToPhysicalAttachment(int logicalAttachment) const;
  virtual bool IsDraggable() { return true; }
  virtual void Copy(wxShape& copy);
  virtual void Rotate(double x, double y, double theta);
  virtual double GetRotation() const { return m_rotation; }
  // Records the angle and nothing more: size, children and attachment points stay as they are.
  // Rotate is the operation that also takes a centre of rotation.
  virtual void SetRotation(double rotation) { m_rotation = rotation; }

  // Identity and copying.
  void AssignNewIds();
  void SetId(long id) { m_id = id; }
  long GetId() const { return m_id; }
  void CopyWithHandler(wxShape& copy);
  // Pass false for resetMapping when copying a part in the middle of a larger copy. Emptying the
  // mapping at that point would lose the pairs already recorded, and links to those originals
  // could no longer be carried over to their copies.
  wxShape* CreateNewCopy(bool resetMapping = true, bool recompute = true);

  // Chain.
  void SetEventHandler(wxShapeEvtHandler* handler) { m_eventHandler = handler; }
  wxShapeEvtHandler* GetEventHandler() const { return m_eventHandler; }

  // Hierarchy and canvas.
  wxShape* GetParent() const { return m_parent; }
  // Sets one half of the relation. The parent's list of children is not touched, so the caller has
  // to keep that list in step when linking or unlinking a shape.
  void SetParent(wxShape* parent) { m_parent = parent; }
  wxShape* GetTopAncestor();
  bool HasDescendant(wxShape* image);
  wxList& GetChildren() { return m_children; }
  wxShapeCanvas* GetCanvas() const { return m_canvas; }

  // Geometry.
  double GetX() const { return m_xpos; }
  double GetY() const { return m_ypos; }
  // Stores the coordinate alone: no move hook runs, no connected line follows and no area of the
  // canvas is invalidated. Use Move to relocate a shape that is already on show.
  void SetX(double x) { m_xpos = x; }
  void SetY(double y) { m_ypos = y; }

  // Appearance.
  void SetPen(wxPen* pen) { m_pen = pen; }
  // Keeps the bare pointer and does not delete the brush it replaces. The brush may therefore be
  // shared between shapes, but must outlive its use by them.
  void SetBrush(wxBrush* brush) { m_brush = brush; }
  wxPen* GetPen() const { return m_pen; }
  wxBrush* GetBrush() const { return m_brush; }
  wxPen GetBackgroundPen();
  wxBrush GetBackgroundBrush();
  void SetShadowMode(int mode, bool redraw = false);
  int GetShadowMode() const { return m_shadowMode; }
  void SetShadowBrush(wxBrush* brush) { m_shadowBrush = brush; }
  wxBrush* GetShadowBrush() const { return m_shadowBrush; }
  void SetShadowOffsets(int x, int y) {
    m_shadowOffsetX = x;
    m_shadowOffsetY = y;
  }
  int GetShadowOffsetX() const { return m_shadowOffsetX; }
  int GetShadowOffsetY() const { return m_shadowOffsetY; }
  void SetTextMargins(int x, int y) {
    m_textMarginX = x;
    m_textMarginY = y;
  }
  int GetTextMarginX() const { return m_textMarginX; }
  int GetTextMarginY() const { return m_textMarginY; }
  void SetDisableLabel(bool disable) { m_disableLabel = disable; }
  bool GetDisableLabel() const { return m_disableLabel; }
  bool GetFormatted() const { return m_formatted; }

  // Behaviour flags.
  void SetSensitivityFilter(int sens = OP_ALL, bool recursive = false);
  // A mask of the OP_ bits. Left click with left drag is 1 + 4 = 5, and 5 & OP_CLICK_RIGHT is 0,
  // so right clicks are excluded; OP_ALL, 15, is the sum of the four bits.
  int GetSensitivityFilter() const { return m_sensitivity; }
  void SetDraggable(bool drag, bool recursive = false);
  // Despite their names the parameters are not coordinates: x fixes the width and y fixes the
  // height, each independently of the other.
  void SetFixedSize(bool x, bool y) {
    m_fixedWidth = x;
    m_fixedHeight = y;
  }
  void GetFixedSize(bool* x, bool* y) const {
    *x = m_fixedWidth;
    *y = m_fixedHeight;
  }
  bool GetFixedWidth() const { return m_fixedWidth; }
  bool GetFixedHeight() const { return m_fixedHeight; }
  void SetCentreResize(bool cr) { m_centreResize = cr; }
  bool GetCentreResize() const { return m_centreResize; }
  void SetMaintainAspectRatio(bool ar) { m_maintainAspectRatio = ar; }
  bool GetMaintainAspectRatio() const { return m_maintainAspectRatio; }
  void SetDrawHandles(bool drawH);
  bool GetDrawHandles() const { return m_drawHandles; }
  wxList& GetControlPoints() { return m_controlPoints; }

  // Text.
  wxList& GetRegions() { return m_regions; }
  void AddText(const wxString& text);
  void SetDefaultRegionSize();
  void Recentre(wxDC& dc);
  // Changes the flag without laying out any text, so setting it to true does not bring the lines
  // of a region up to date.
  void SetFormatted(bool formatted) { m_formatted = formatted; }
  // Stores a name for the shape itself, unlike SetRegionName, which takes a region number.
  void SetShapeRegionName(const wxString& name) { m_regionName = name; }

  // Attachments and lines.
  void SetAttachmentMode(int mode) { m_attachmentMode = mode; }
  // The modes are alternatives, not bits, so compare with equality; 3 is not an edge mode combined
  // with a branching one.
  int GetAttachmentMode() const { return m_attachmentMode; }
  void SetSpaceAttachments(bool sp) { m_spaceAttachments = sp; }
  bool GetSpaceAttachments() const { return m_spaceAttachments; }
  void ClearAttachments();
  wxList& GetLines() { return m_lines; }
  // A position of -1 cannot be a place in a list, so it means that the caller has chosen none for
  // that end of the line.
  void AddLine(wxLineShape* line, wxShape* other, int attachFrom = 0, int attachTo = 0, int positionFrom = -1,
               int positionTo = -1);
  void RemoveLine(wxLineShape* line);
  int GetLinePosition(wxLineShape* line);
  void ApplyAttachmentOrdering(wxList& ordering);
  // Branch lengths and spacing are whole numbers although the rest of the geometry uses doubles,
  // so a fraction is cut off on the way in: 7.5 becomes 7.
  void SetBranchNeckLength(int len) { m_branchNeckLength = len; }
  int GetBranchNeckLength() const { return m_branchNeckLength; }
  void SetBranchStemLength(int len) { m_branchStemLength = len; }
  int GetBranchStemLength() const { return m_branchStemLength; }
  void SetBranchSpacing(int len) { m_branchSpacing = len; }
  int GetBranchSpacing() const { return m_branchSpacing; }
  // Unlike the attachment mode, the style is made of bits: the normal style together with the blob
  // is 1 | 2 = 3.
  void SetBranchStyle(long style) { m_branchStyle = style; }
  long GetBranchStyle() const { return m_branchStyle; }

  // Changes the flag without creating or removing handles and without repainting. Select is the
  // operation to use when the change should be visible.
  void SetSelectedFlag(bool selected) { m_selected = selected; }

 protected:
  wxShapeEvtHandler* m_eventHandler;
  bool m_formatted;
  double m_xpos, m_ypos;
  wxPen* m_pen;
  wxBrush* m_brush;
  wxFont* m_font;
  // The text colour is held both as an object and as a name, so code that changes one has to
  // consider whether the other still agrees.
  wxColour m_textColour;
  wxString m_textColourName;
  wxShapeCanvas* m_canvas;
  wxList m_lines;
  wxList m_text;  // unused text list of old files; regions hold the text
  wxList m_controlPoints;
  wxList m_regions;
  wxList m_attachmentPoints;
  bool m_visible;
  bool m_disableLabel;
  long m_id;
  bool m_selected;
  bool m_highlighted;
  double m_rotation;
  int m_sensitivity;
  bool m_draggable;
  int m_attachmentMode;
  bool m_spaceAttachments;
  bool m_fixedWidth;
  bool m_fixedHeight;
  bool m_centreResize;
  bool m_drawHandles;
  wxList m_children;
  // Null for a shape without a parent, so code that climbs the hierarchy has to test it at each
  // step.
  wxShape* m_parent;
  int m_formatMode;
  int m_shadowMode;
  wxBrush* m_shadowBrush;
  int m_shadowOffsetX;
  int m_shadowOffsetY;
  int m_textMarginX;
  int m_textMarginY;
  wxString m_regionName;
  bool m_maintainAspectRatio;
  int m_branchNeckLength;
  int m_branchStemLength;
  int m_branchSpacing;
  long m_branchStyle;

 private:
  // Standard edge positions, without the branching detour.
  bool GetStandardAttachmentPosition(int attachment, double* x, double* y, int nth, int noArcs,
                                     wxLineShape* line);
  // The attachment numbers that exist: 0 to 3, or the ids of the custom points. Loops visit these
  // rather than every number below GetNumberOfAttachments, which a file can make huge.
  std::vector<int> ExistingAttachments() const;
  // No attachment number is taken, as such a number refers to the points of the shape that was hit
  // and would mean something else on the parent.
  void PassMouseToParent(int kind, bool draw, double x, double y, int keys);
  // Puts the moving outline for the mouse at (x, y) on the canvas.
  void ShowDragOutline(double x, double y);
  // The offsets of the eight sizing handles, in their list order.
  void ComputeHandleOffsets(double offsetsX[8], double offsetsY[8]);
};

// Deletes every point held in the list and empties it.
void ClearPointList(wxRealPointList& list);

// The library's copy mapping: while a composite is copied, each original shape and its copy, so that
// constraints and division sides can be linked to the copies. CreateNewCopy empties it when asked.
std::unordered_map<wxShape*, wxShape*>& ShapeCopyMapping();
