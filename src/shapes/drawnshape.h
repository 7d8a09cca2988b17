// Recorded drawings. A pseudo-metafile is a list of drawing operations around an origin that plays
// on any device context at any offset, and scales, moves and turns; pens recorded as "outline" and
// brushes recorded as "fill" are replaced at play time by those of the shape that shows it, so one
// recording takes the colours of every shape. A drawn shape shows such a recording, with one for
// each quarter turn.
#pragma once

#include "shapes/basicshapes.h"

#include <wx/gdicmn.h>
#include <wx/list.h>
#include <wx/object.h>

#include <vector>

class wxPseudoMetaFile;
class wxDrawnShape;
class wxXMetaFile;

// Operation codes.
enum {
  DRAWOP_SET_PEN = 1,
  DRAWOP_SET_BRUSH = 2,
  DRAWOP_SET_FONT = 3,
  DRAWOP_SET_TEXT_COLOUR = 4,
  DRAWOP_SET_BK_COLOUR = 5,
  DRAWOP_SET_BK_MODE = 6,
  DRAWOP_SET_CLIPPING_RECT = 7,
  DRAWOP_DESTROY_CLIPPING_RECT = 8,
  DRAWOP_DRAW_LINE = 20,
  DRAWOP_DRAW_POLYLINE = 21,
  DRAWOP_DRAW_POLYGON = 22,
  DRAWOP_DRAW_RECT = 23,
  DRAWOP_DRAW_ROUNDED_RECT = 24,
  DRAWOP_DRAW_ELLIPSE = 25,
  DRAWOP_DRAW_POINT = 26,
  DRAWOP_DRAW_ARC = 27,
  DRAWOP_DRAW_TEXT = 28,
  DRAWOP_DRAW_SPLINE = 29,
  DRAWOP_DRAW_ELLIPTIC_ARC = 30
};

// Flags of DrawPolygon: the polygon is the drawing's outline; its points become attachment points.
enum { oglMETAFLAGS_OUTLINE = 1, oglMETAFLAGS_ATTACHMENTS = 2 };

class wxDrawOp : public wxObject {
 public:
  explicit wxDrawOp(int theOp) : m_op(theOp) {}
  int GetOp() const { return m_op; }

  virtual void Scale(double xScale, double yScale) {}
  virtual void Translate(double x, double y) {}
  virtual void Rotate(double x, double y, double theta, double sinTheta, double cosTheta) {}
  virtual void Play(wxDC& dc, double xoffset, double yoffset) = 0;
  virtual wxDrawOp* Copy(wxPseudoMetaFile* newImage) = 0;
  // Only polygons answer these two.
  virtual bool DrawOutline(wxDC& dc, double x, double y, double width, double height, double oldWidth,
                           double oldHeight) {
    return false;
  }
  virtual bool FindPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3,
                                  double xOffset, double yOffset, int attachmentMode) {
    return false;
  }

 protected:
  int m_op;
};

// Pens, brushes, fonts (by index into the metafile's GDI objects), colours and the background mode.
class wxOpSetGDI : public wxDrawOp {
 public:
  wxOpSetGDI(int theOp, wxPseudoMetaFile* theImage, int theGdiIndex, int theMode = 0);
  void Play(wxDC& dc, double xoffset, double yoffset) override;
  wxDrawOp* Copy(wxPseudoMetaFile* newImage) override;

  int m_gdiIndex;
  wxPseudoMetaFile* m_image;
  unsigned char m_r, m_g, m_b;
  int m_mode;
};

class wxOpSetClipping : public wxDrawOp {
 public:
  wxOpSetClipping(int theOp, double theX1, double theY1, double theX2, double theY2);
  void Play(wxDC& dc, double xoffset, double yoffset) override;
  wxDrawOp* Copy(wxPseudoMetaFile* newImage) override;
  void Scale(double xScale, double yScale) override;
  void Translate(double x, double y) override;

  double m_x1, m_y1, m_x2, m_y2;
};

class wxOpDraw : public wxDrawOp {
 public:
  wxOpDraw(int theOp, double theX1, double theY1, double theX2, double theY2, double radius = 0.0,
           const wxString& s = wxEmptyString);
  void Play(wxDC& dc, double xoffset, double yoffset) override;
  wxDrawOp* Copy(wxPseudoMetaFile* newImage) override;
  void Scale(double scaleX, double scaleY) override;
  void Translate(double x, double y) override;
  void Rotate(double x, double y, double theta, double sinTheta, double cosTheta) override;

  double m_x1, m_y1, m_x2, m_y2, m_x3, m_y3;
  double m_radius;
  wxString m_textString;
};

class wxOpPolyDraw : public wxDrawOp {
 public:
  wxOpPolyDraw(int theOp, int n, const wxRealPoint* thePoints);
  void Play(wxDC& dc, double xoffset, double yoffset) override;
  wxDrawOp* Copy(wxPseudoMetaFile* newImage) override;
  void Scale(double scaleX, double scaleY) override;
  void Translate(double x, double y) override;
  void Rotate(double x, double y, double theta, double sinTheta, double cosTheta) override;
  bool DrawOutline(wxDC& dc, double x, double y, double width, double height, double oldWidth,
                   double oldHeight) override;
  bool FindPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3, double xOffset,
                          double yOffset, int attachmentMode) override;

  int m_noPoints;
  std::vector<wxRealPoint> m_points;
};

class wxPseudoMetaFile : public wxObject {
  wxDECLARE_DYNAMIC_CLASS(wxPseudoMetaFile);

 public:
  wxPseudoMetaFile();
  wxPseudoMetaFile(const wxPseudoMetaFile& mf);
  wxPseudoMetaFile& operator=(const wxPseudoMetaFile&) = delete;
  ~wxPseudoMetaFile() override;

  // Recording; integer coordinates are kept as doubles.
  virtual void DrawLine(const wxPoint& pt1, const wxPoint& pt2);
  virtual void DrawRectangle(const wxRect& rect);
  virtual void DrawRoundedRectangle(const wxRect& rect, double radius);
  virtual void DrawArc(const wxPoint& centrePt, const wxPoint& startPt, const wxPoint& endPt);
  virtual void DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle);
  virtual void DrawEllipse(const wxRect& rect);
  virtual void DrawPoint(const wxPoint& pt);
  virtual void DrawText(const wxString& text, const wxPoint& pt);
  virtual void DrawLines(int n, wxPoint pts[]);
  // `flags` bit oglMETAFLAGS_OUTLINE makes this polygon the outline.
  virtual void DrawPolygon(int n, wxPoint pts[], int flags = 0);
  virtual void DrawSpline(int n, wxPoint pts[]);
  virtual void SetClippingRect(const wxRect& rect);
  virtual void DestroyClippingRect();
  // Pens and brushes are not owned; an outline pen or fill brush is replaced at play time.
  virtual void SetPen(wxPen* pen, bool isOutline = false);
  virtual void SetBrush(wxBrush* brush, bool isFill = false);
  virtual void SetFont(wxFont* font);
  virtual void SetTextColour(const wxColour& colour);
  virtual void SetBackgroundColour(const wxColour& colour);
  virtual void SetBackgroundMode(int mode);

  void Clear();
  void Draw(wxDC& dc, double xoffset, double yoffset);
  void Scale(double sx, double sy);
  void ScaleTo(double w, double h);
  void Translate(double x, double y);
  // Turns the drawing to `theta` about (x, y); nothing when it is already there.
  void Rotate(double x, double y, double theta);
  void GetBounds(double* minX, double* minY, double* maxX, double* maxY);
  // The size becomes the extent of the bounds, and the shape (when given) takes it too.
  void CalculateSize(wxDrawnShape* shape);
  void Copy(wxPseudoMetaFile& copy);
  bool HasOperations() const { return m_ops.GetCount() > 0; }
  // Appends the drawing of a Windows metafile file, centred on the origin when the file has a
  // placeable box and then scaled to `width` (height receives the scaled box height). False when the
  // file is missing or is not a whole metafile; nothing is added then.
  bool LoadWindowsMetafile(const wxString& file, double width, double* height);
  // The same from records already read.
  bool LoadFromXMetaFile(wxXMetaFile& metafile, double width, double* height);

  void SetRotateable(bool rot) { m_rotateable = rot; }
  bool GetRotateable() const { return m_rotateable; }
  void SetSize(double w, double h) {
    m_width = w;
    m_height = h;
  }
  double GetWidth() const { return m_width; }
  double GetHeight() const { return m_height; }
  void SetFillBrush(wxBrush* brush) { m_fillBrush = brush; }
  wxBrush* GetFillBrush() const { return m_fillBrush; }
  void SetOutlinePen(wxPen* pen) { m_outlinePen = pen; }
  wxPen* GetOutlinePen() const { return m_outlinePen; }
  void SetOutlineOp(int op) { m_outlineOp = op; }
  int GetOutlineOp() const { return m_outlineOp; }
  wxList& GetOps() { return m_ops; }
  wxList& GetGDIObjects() { return m_gdiObjects; }
  std::vector<int>& GetOutlineColours() { return m_outlineColours; }
  std::vector<int>& GetFillColours() { return m_fillColours; }
  double GetCurrentRotation() const { return m_currentRotation; }

 private:
  void AddGdiOp(int op, wxObject* object);

 public:
  bool m_rotateable;
  double m_width;
  double m_height;
  wxList m_ops;
  wxList m_gdiObjects;
  int m_outlineOp;
  wxPen* m_outlinePen;
  wxBrush* m_fillBrush;
  std::vector<int> m_outlineColours;
  std::vector<int> m_fillColours;
  double m_currentRotation;
};

class wxDrawnShape : public wxRectangleShape {
  wxDECLARE_DYNAMIC_CLASS(wxDrawnShape);

 public:
  wxDrawnShape();

  void OnDraw(wxDC& dc) override;
  void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
  bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
  void CalculateSize() override;
  void SetSize(double w, double h, bool recursive = true) override;
  void Copy(wxShape& copy) override;
  void Rotate(double x, double y, double theta) override;
  double GetRotation() const override { return m_rotation; }

  // Recording into the current metafile.
  virtual void DrawLine(const wxPoint& pt1, const wxPoint& pt2);
  virtual void DrawRectangle(const wxRect& rect);
  virtual void DrawRoundedRectangle(const wxRect& rect, double radius);
  virtual void DrawArc(const wxPoint& centrePt, const wxPoint& startPt, const wxPoint& endPt);
  virtual void DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle);
  virtual void DrawEllipse(const wxRect& rect);
  virtual void DrawPoint(const wxPoint& pt);
  virtual void DrawText(const wxString& text, const wxPoint& pt);
  virtual void DrawLines(int n, wxPoint pts[]);
  // `flags` bit oglMETAFLAGS_ATTACHMENTS also makes one attachment point per polygon point.
  virtual void DrawPolygon(int n, wxPoint pts[], int flags = 0);
  virtual void DrawSpline(int n, wxPoint pts[]);
  virtual void SetClippingRect(const wxRect& rect);
  virtual void DestroyClippingRect();
  virtual void SetRecordedPen(wxPen* pen, bool isOutline = false);
  virtual void SetRecordedBrush(wxBrush* brush, bool isFill = false);
  virtual void SetRecordedFont(wxFont* font);
  virtual void SetRecordedTextColour(const wxColour& colour);
  virtual void SetRecordedBackgroundColour(const wxColour& colour);
  virtual void SetRecordedBackgroundMode(int mode);

  // 0 no turn, 1 a quarter turn, 2 a half turn, 3 three quarters.
  void SetCurrentAngle(int angle) { m_currentAngle = (angle >= 0 && angle < 4) ? angle : 0; }
  int GetCurrentAngle() const { return m_currentAngle; }
  wxPseudoMetaFile& GetMetaFile(int which = 0) { return m_metafiles[(which >= 0 && which < 4) ? which : 0]; }
  void Scale(double sx, double sy);
  void Translate(double x, double y);
  // Fills the unturned drawing from a Windows metafile file at the shape's width; the shape's
  // height becomes the drawing's.
  bool LoadWindowsMetafile(const wxString& file);

 private:
  wxPseudoMetaFile m_metafiles[4];
  int m_currentAngle;
};
