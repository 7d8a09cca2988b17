/*
 * Holds the shape library's shared pens, brush and font, and the calculations for text, outlines,
 * arrows, colours and ids. Region text takes three steps: WrapText splits it into strings, a
 * layout function stores an offset for each line, and DrawTextLines turns the offsets back into
 * positions, so layout and drawing must get the same mode bits and box size. Of those bits, 1
 * centres across, 2 centres down and 4 turns off wrapping at the width. The drawing objects exist
 * only between InitializeShapeLibrary and CleanUpShapeLibrary; the id counter lasts as long as the
 * process.
 */
#include "shapes/shapeutils.h"

#include "shapes/composite.h"
#include "shapes/shape.h"

#include <wx/choicdlg.h>
#include <wx/ctrlsub.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <atomic>
#include <cmath>

wxFont* g_oglNormalFont = nullptr;
wxPen* g_oglBlackPen = nullptr;
wxPen* g_oglWhiteBackgroundPen = nullptr;
wxPen* g_oglTransparentPen = nullptr;
wxBrush* g_oglWhiteBackgroundBrush = nullptr;
wxPen* g_oglBlackForegroundPen = nullptr;

void InitializeShapeLibrary() {
  // Makes a second call replace the objects instead of leaking them. Pointers taken from the
  // globals earlier dangle after that.
  CleanUpShapeLibrary();
  g_oglNormalFont = new wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString);
  g_oglBlackPen = new wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID);
  g_oglWhiteBackgroundPen = new wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID);
  g_oglTransparentPen = new wxPen(*wxTRANSPARENT_PEN);
  g_oglWhiteBackgroundBrush = new wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID);
  g_oglBlackForegroundPen = new wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID);
  OGLInitializeConstraintTypes();
}

void CleanUpShapeLibrary() {
  delete g_oglNormalFont;
  g_oglNormalFont = nullptr;
  delete g_oglBlackPen;
  g_oglBlackPen = nullptr;
  delete g_oglWhiteBackgroundPen;
  g_oglWhiteBackgroundPen = nullptr;
  delete g_oglTransparentPen;
  g_oglTransparentPen = nullptr;
  delete g_oglWhiteBackgroundBrush;
  g_oglWhiteBackgroundBrush = nullptr;
  delete g_oglBlackForegroundPen;
  g_oglBlackForegroundPen = nullptr;
  OGLCleanUpConstraintTypes();
}

// ---------------------------------------------------------------------------------------------
// Text of regions

namespace {
// A word list entry that stands for a forced line break rather than a word.
const wxString kShapeWrapBreakMarker = wxString(wxUniChar(0xFFFF));
}  // namespace

// Works in two passes: the text is cut into words and break markers, then words are joined until
// the measured line is too wide. The device context must already have the font that will be used
// for drawing. The caller owns the returned list.
wxStringList* WrapText(wxDC& dc, const wxString& text, double width, double height, int formatMode) {
  wxArrayString words;
  wxString word;
  const size_t n = text.length();
  for (size_t i = 0; i < n; ++i) {
    const wxUniChar c = text[i];
    if (c == ' ') {
      words.Add(word);
      word.clear();
    } else if (c == '\n') {
      words.Add(word);
      words.Add(kShapeWrapBreakMarker);
      word.clear();
    } else if (c == '\r') {
      words.Add(word);
      words.Add(kShapeWrapBreakMarker);
      word.clear();
      ++i;  // the line feed that follows
    } else if (c == '%') {
      // The two characters %n are a line break. Any other pair starting with % is taken whole, so
      // in "%%n" the second % cannot start a break and the text stays as it is.
      if (i + 1 < n && text[i + 1] == 'n') {
        words.Add(word);
        words.Add(kShapeWrapBreakMarker);
        word.clear();
        ++i;
      } else if (i + 1 < n) {
        word += c;
        word += text[i + 1];
        ++i;
      } else {
        word += c;
      }
    } else {
      word += c;
    }
  }
  words.Add(word);

  auto* lines = new wxStringList;
  wxString line;
  for (const wxString& w : words) {
    if (w == kShapeWrapBreakMarker) {
      lines->Add(line.wc_str());
      line.clear();
      continue;
    }
    // Kept so that the line can be closed without the word that made it too wide. If it is empty,
    // the word alone exceeds the width and gets a line to itself, uncut.
    const wxString before = line;
    if (!line.empty()) line += ' ';
    line += w;
    wxCoord lineWidth = 0, lineHeight = 0;
    dc.GetTextExtent(line, &lineWidth, &lineHeight);
    if (lineWidth > width && !(formatMode & 4)) {
      if (!before.empty()) lines->Add(before.wc_str());
      line = w;
    }
  }
  // An empty rest adds no line, so "a\n" gives one line, while "a\n\nb" gives three with an empty
  // one in the middle.
  if (!line.empty()) lines->Add(line.wc_str());
  return lines;
}

namespace {
// Measures every line; answers the line height of the last measurement.
double MeasureShapeTextLineWidths(wxDC& dc, wxList* lines, std::vector<double>& widths) {
  double lineHeight = 0;
  for (wxNode* node = lines->GetFirst(); node; node = node->GetNext()) {
    auto* line = static_cast<wxShapeTextLine*>(node->GetData());
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(line->GetText(), &w, &h);
    widths.push_back(w);
    lineHeight = h;
  }
  return lineHeight;
}

// Offsets are relative to the centre (x, y) in a centred direction, and to the left or top edge of
// the box otherwise.
void LayoutShapeTextLinesImpl(wxDC& dc, wxList* lines, double x, double y, double width, double height,
                              int formatMode, bool alwaysCentre) {
  if (!lines || lines->GetCount() == 0) return;
  std::vector<double> widths;
  const double lineHeight = MeasureShapeTextLineWidths(dc, lines, widths);
  const double total = lineHeight * lines->GetCount();
  double top = y - height / 2;
  // Three lines of height 20 in a box of height 100 start at y - 50 + 20 = y - 30. A block taller
  // than the box starts at its top edge, unless alwaysCentre lets it stick out equally above and
  // below.
  if (alwaysCentre || total < height) top += (height - total) / 2;
  size_t i = 0;
  for (wxNode* node = lines->GetFirst(); node; node = node->GetNext(), ++i) {
    auto* line = static_cast<wxShapeTextLine*>(node->GetData());
    if (formatMode & 2)
      line->SetY(top + i * lineHeight - y);
    else
      line->SetY(i * lineHeight);
    if (formatMode & 1) {
      double left = x - width / 2;
      if (alwaysCentre || widths[i] < width) left += (width - widths[i]) / 2;
      line->SetX(left - x);
    } else {
      line->SetX(0);
    }
  }
}
}  // namespace

void LayoutTextLines(wxDC& dc, wxList* lines, double x, double y, double width, double height, int formatMode) {
  LayoutShapeTextLinesImpl(dc, lines, x, y, width, height, formatMode, false);
}

// Mode 3 sets both centring bits.
void LayoutTextLinesCentred(wxDC& dc, wxList* lines, double x, double y, double width, double height) {
  LayoutShapeTextLinesImpl(dc, lines, x, y, width, height, 3, true);
}

// Gives the widest line and the summed line heights without moving any line; an empty or null list
// gives zero for both.
void MeasureTextLines(wxDC& dc, wxList* lines, double x, double y, double width, double height,
                      double* actualWidth, double* actualHeight) {
  *actualWidth = 0;
  *actualHeight = 0;
  if (!lines || lines->GetCount() == 0) return;
  std::vector<double> widths;
  const double lineHeight = MeasureShapeTextLineWidths(dc, lines, widths);
  for (double w : widths) *actualWidth = std::max(*actualWidth, w);
  *actualHeight = lineHeight * lines->GetCount();
}

void DrawTextLines(wxDC& dc, wxList* lines, double x, double y, double width, double height, int formatMode) {
  // Mirrors the origins chosen by the layout: the centre for a centred direction, the edge for the
  // other.
  const double baseX = (formatMode & 1) ? x : x - width / 2;
  const double baseY = (formatMode & 2) ? y : y - height / 2;
  dc.SetClippingRegion(static_cast<wxCoord>(x - width / 2), static_cast<wxCoord>(y - height / 2),
                       static_cast<wxCoord>(width + 1), static_cast<wxCoord>(height + 1));
  if (lines) {
    for (wxNode* node = lines->GetFirst(); node; node = node->GetNext()) {
      auto* line = static_cast<wxShapeTextLine*>(node->GetData());
      dc.DrawText(line->GetText(), static_cast<wxCoord>(line->GetX() + baseX + 0.5),
                  static_cast<wxCoord>(line->GetY() + baseY + 0.5));
    }
  }
  // This removes clipping altogether, so a caller with a clipping region of its own has to set it
  // again.
  dc.DestroyClippingRegion();
}

// ---------------------------------------------------------------------------------------------
// Geometry

bool ApproxEqual(double a, double b, double tolerance) {
  // The comparison is strict: values exactly one tolerance apart are unequal, and a tolerance of
  // zero never matches.
  return a < b + tolerance && a > b - tolerance && b < tolerance + a && b > a - tolerance;
}

// The ratios tell how far along each segment the crossing lies; both stay 1 when there is none.
// For (0,0)-(10,0) and (4,-2)-(4,2), d is 40 and the ratios are 16/40 = 0.4 and 0.5.
void IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double* ratio1, double* ratio2) {
  *ratio1 = 1.0;
  *ratio2 = 1.0;
  const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  // Parallel segments, and very short ones, have a determinant near zero and count as not
  // crossing.
  if (std::fabs(d) < 0.005) return;
  const double r1 = ((x3 - x1) * (y4 - y3) + (y1 - y3) * (x4 - x3)) / d;
  if (!(r1 > 0 && r1 < 1)) return;
  double r2;
  if (std::fabs(y4 - y3) < 0.005)
    r2 = (x1 - x3 + (x2 - x1) * r1) / (x4 - x3);
  else
    r2 = ((y2 - y1) * r1 + y1 - y3) / (y4 - y3);
  // The end of the second segment is excluded, so a corner shared by two outline segments belongs
  // to the one that starts there.
  if (r2 >= 0 && r2 < 1) {
    *ratio1 = r1;
    *ratio2 = r2;
  }
}

// Finds the crossing nearest to (x1, y1) by keeping the smallest ratio. If nothing is crossed, the
// ratio stays 1 and the answer is (x2, y2).
void FindPolylineEnd(int count, const double* xs, const double* ys, double x1, double y1, double x2, double y2,
                     double* x3, double* y3) {
  double best = 1.0;
  for (int i = 0; i + 1 < count; ++i) {
    double r1, r2;
    IntersectSegments(x1, y1, x2, y2, xs[i], ys[i], xs[i + 1], ys[i + 1], &r1, &r2);
    if (r1 < best) best = r1;
  }
  // Closes an outline whose last point does not repeat the first.
  if (count > 1 && (xs[0] != xs[count - 1] || ys[0] != ys[count - 1])) {
    double r1, r2;
    IntersectSegments(x1, y1, x2, y2, xs[count - 1], ys[count - 1], xs[0], ys[0], &r1, &r2);
    if (r1 < best) best = r1;
  }
  *x3 = x1 + best * (x2 - x1);
  *y3 = y1 + best * (y2 - y1);
}

// From (30,0) towards a 20 by 10 box centred on (0,0), the right side is met at ratio 2/3, giving
// (10,0). A start inside the box crosses nothing and yields the centre.
void FindRectangleEnd(double width, double height, double centreX, double centreY, double fromX, double fromY,
                      double* x3, double* y3) {
  const double left = centreX - width / 2, right = centreX + width / 2;
  const double top = centreY - height / 2, bottom = centreY + height / 2;
  const double xs[5] = {left, left, right, right, left};
  const double ys[5] = {top, bottom, bottom, top, top};
  FindPolylineEnd(5, xs, ys, fromX, fromY, centreX, centreY, x3, y3);
}

// The distance is not limited to the segment: 10 along (0,0)-(3,4), which is 5 long, gives (6,8),
// and a negative value goes back beyond the start.
void PointAlongLine(double distance, double x1, double y1, double x2, double y2, double* x, double* y) {
  const double len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  if (len == 0) {
    *x = x1;
    *y = y1;
    return;
  }
  *x = x1 + distance * (x2 - x1) / len;
  *y = y1 + distance * (y2 - y1) / len;
}

void ComputeArrowTriangle(double x1, double y1, double x2, double y2, double length, double halfWidth,
                          double* tipX, double* tipY, double* corner1X, double* corner1Y,
                          double* corner2X, double* corner2Y) {
  // The lower limit prevents a division by zero; for coinciding points the direction is then zero
  // and all three corners fall on the tip.
  const double len = std::max(0.01, std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)));
  const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  *tipX = x2;
  *tipY = y2;
  // The base corners lie on either side of this point, along the perpendicular (-uy, ux). For
  // (0,0)-(10,0), length 4 and half width 2, they are (6,2) and (6,-2).
  const double bx = x2 - length * ux, by = y2 - length * uy;
  *corner1X = bx + halfWidth * -uy;
  *corner1Y = by + halfWidth * ux;
  *corner2X = bx - halfWidth * -uy;
  *corner2Y = by - halfWidth * ux;
}

void IntersectEllipse(double cx, double cy, double width, double height, double x1, double y1, double x2,
                      double y2, double* x3, double* y3) {
  const double a = width / 2, b = height / 2;
  // A nearly vertical line has no usable slope, so y comes straight from the ellipse equation, on
  // the side facing (x1, y1) when that point is outside.
  if (std::fabs(x1 - x2) < 0.05) {
    *x3 = x1;
    const double root = std::sqrt(std::max(0.0, b * b - b * b * (x1 - cx) * (x1 - cx) / (a * a)));
    *y3 = (y2 > y1) ? cy - root : cy + root;
    return;
  }
  // Putting the line into the ellipse equation gives Qx² + Px + R = 0. The line counts as endless;
  // if it misses, (x2, y2) is returned. Otherwise a start at or right of the centre takes the
  // larger root: from (30,0) to the centre (0,0) of a 20 by 10 ellipse, x is 0.2 / 0.02 = 10.
  const double k = (y2 - y1) / (x2 - x1);
  const double e = y1 - cy;
  const double a2 = a * a, b2 = b * b;
  const double P = 2 * k * e / b2 - 2 * cx / a2 - 2 * x1 * k * k / b2;
  const double Q = 1 / a2 + k * k / b2;
  const double R = cx * cx / a2 + x1 * x1 * k * k / b2 - 2 * x1 * k * e / b2 + e * e / b2 - 1;
  const double disc = P * P - 4 * Q * R;
  if (disc < 0) {
    *x3 = x2;
    *y3 = y2;
    return;
  }
  *x3 = (x1 >= cx) ? (-P + std::sqrt(disc)) / (2 * Q) : (-P - std::sqrt(disc)) / (2 * Q);
  *y3 = y1 + (*x3 - x1) * k;
}

// This is the mean of the vertices, not the centre of the area, so a repeated closing point counts
// twice. An empty list gives (0, 0).
void ComputeCentroid(wxRealPointList& points, double* x, double* y) {
  double sx = 0, sy = 0;
  const size_t n = points.GetCount();
  for (wxRealPointList::compatibility_iterator node = points.GetFirst(); node; node = node->GetNext()) {
    wxRealPoint* p = node->GetData();
    sx += p->x;
    sy += p->y;
  }
  *x = n ? sx / n : 0;
  *y = n ? sy / n : 0;
}

// ---------------------------------------------------------------------------------------------
// Colours and small helpers

namespace qmshapes {

// Expects digits or capital A to F and checks nothing: "3F" gives 3 * 16 + 15 = 63.
unsigned int HexPairToByte(const wxChar* pair) {
  auto half = [](wxChar c) -> unsigned int { return c <= 64 ? c - 48 : c - 55; };
  return (half(pair[0]) << 4) + half(pair[1]);
}

// Needs room for three characters and uses only the low eight bits of the value.
void ByteToHexPair(unsigned int value, char* text) {
  static const char digits[] = "0123456789ABCDEF";
  text[0] = digits[(value >> 4) & 0xF];
  text[1] = digits[value & 0xF];
  text[2] = 0;
}

wxColour HexStringToColour(const wxString& text) {
  // Any other length yields black, which a caller cannot tell from "000000".
  if (text.length() != 6) return wxColour(0, 0, 0);
  const wxString s = text;
  wxChar pair[2];
  unsigned int rgb[3];
  for (int i = 0; i < 3; ++i) {
    pair[0] = s[2 * i];
    pair[1] = s[2 * i + 1];
    rgb[i] = HexPairToByte(pair) & 0xFF;
  }
  return wxColour(rgb[0], rgb[1], rgb[2]);
}

wxString ColourToHexString(const wxColour& colour) {
  char text[3];
  wxString out;
  ByteToHexPair(colour.Red(), text);
  out += text;
  ByteToHexPair(colour.Green(), text);
  out += text;
  ByteToHexPair(colour.Blue(), text);
  out += text;
  return out;
}

}  // namespace qmshapes

// The font belongs to wxTheFontList, so callers must not delete it.
wxFont* MatchFont(int pointSize) {
  return wxTheFontList->FindOrCreateFont(pointSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                                         false, wxEmptyString);
}

int AskPointSize(int defaultSize, wxWindow* parent) {
  const wxString answer = wxGetTextFromUser(_("Enter point size"), _("Font size"),
                                            wxString::Format("%d", defaultSize > 0 ? defaultSize : 10), parent);
  // Cancelling also gives an empty answer, so it ends quietly with 0, the value for no size
  // chosen.
  if (answer.empty()) return 0;
  long size = 0;
  if (answer.ToLong(&size) && size >= 1 && size <= 40) return static_cast<int>(size);
  wxMessageBox(_("Invalid point size!"), _("Error"), wxOK, parent);
  return 0;
}

void FillControlWithStrings(wxItemContainer* control, wxStringList* strings) {
  if (!control) return;
  control->Clear();
  if (!strings) return;
  for (wxStringList::compatibility_iterator node = strings->GetFirst(); node; node = node->GetNext()) {
    const wxChar* s = node->GetData();
    // A null entry still adds an empty item, which keeps positions in the control equal to those
    // in the list.
    control->Append(s ? wxString(s) : wxString());
  }
}

namespace {
// The highest id handed out or registered so far; the first new id is 1.
std::atomic<long> g_shapeIdCounter{0};
}

long NewShapeId() { return ++g_shapeIdCounter; }

// Only ever raises the counter: with it at 5, registering 9 makes the next new id 10, and
// registering 3 changes nothing. A failed exchange reloads current, so the loop compares again
// with what another thread stored.
void RegisterShapeId(long id) {
  long current = g_shapeIdCounter.load();
  while (id > current && !g_shapeIdCounter.compare_exchange_weak(current, id)) {
  }
}
