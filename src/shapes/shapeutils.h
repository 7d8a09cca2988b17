// Free helpers of the diagram shape library: the library-wide pens, brushes and font, the text of
// shape regions (wrapping, layout, measuring, drawing), line geometry and the colour texts that the
// collage file writes.
#pragma once

#include <wx/colour.h>
#include <wx/list.h>
#include <wx/string.h>

class wxDC;
class wxFont;
class wxPen;
class wxBrush;
class wxWindow;
class wxItemContainer;
class wxStringList;
class wxRealPointList;

// Library-wide objects, valid between InitializeShapeLibrary and CleanUpShapeLibrary.
extern wxFont* g_oglNormalFont;
extern wxPen* g_oglBlackPen;
extern wxPen* g_oglWhiteBackgroundPen;
extern wxPen* g_oglTransparentPen;
extern wxBrush* g_oglWhiteBackgroundBrush;
extern wxPen* g_oglBlackForegroundPen;

void InitializeShapeLibrary();
void CleanUpShapeLibrary();

// Text of regions; `lines` holds wxShapeTextLine objects.
wxStringList* WrapText(wxDC& dc, const wxString& text, double width, double height, int formatMode);
void LayoutTextLines(wxDC& dc, wxList* lines, double x, double y, double width, double height, int formatMode);
void LayoutTextLinesCentred(wxDC& dc, wxList* lines, double x, double y, double width, double height);
void MeasureTextLines(wxDC& dc, wxList* lines, double x, double y, double width, double height,
                      double* actualWidth, double* actualHeight);
void DrawTextLines(wxDC& dc, wxList* lines, double x, double y, double width, double height, int formatMode);

// Geometry.
bool ApproxEqual(double a, double b, double tolerance = 0.00001);
void IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double* ratio1, double* ratio2);
void FindPolylineEnd(int count, const double* xs, const double* ys, double x1, double y1, double x2, double y2,
                     double* x3, double* y3);
void FindRectangleEnd(double width, double height, double centreX, double centreY, double fromX, double fromY,
                      double* x3, double* y3);
void PointAlongLine(double distance, double x1, double y1, double x2, double y2, double* x, double* y);
void ComputeArrowTriangle(double x1, double y1, double x2, double y2, double length, double halfWidth,
                          double* tipX, double* tipY, double* corner1X, double* corner1Y,
                          double* corner2X, double* corner2Y);
void IntersectEllipse(double centreX, double centreY, double width, double height, double x1, double y1,
                      double x2, double y2, double* x3, double* y3);
void ComputeCentroid(wxRealPointList& points, double* x, double* y);
// Whether a device context can draw a polyline, polygon or spline of this many points: it draws
// through two at least and asserts on fewer, so a figure of one point is skipped.
inline bool ShapePointsDrawable(size_t count) { return count >= 2; }

// The collage file's colour texts. Kept in a namespace of their own: the foundation has lenient
// global readers of the same names, while these answer black for any text not exactly six long.
namespace qmshapes {
wxColour HexStringToColour(const wxString& text);
wxString ColourToHexString(const wxColour& colour);
unsigned int HexPairToByte(const wxChar* pair);
void ByteToHexPair(unsigned int value, char* text);
}  // namespace qmshapes

wxFont* MatchFont(int pointSize);
int AskPointSize(int defaultSize, wxWindow* parent = nullptr);
void FillControlWithStrings(wxItemContainer* control, wxStringList* strings);

// Ids of shapes, arrowheads and constraints come from this process-wide counter rather than the
// toolkit's window-id counter, so that ids read from a file cannot disturb window ids.
long NewShapeId();
void RegisterShapeId(long id);
