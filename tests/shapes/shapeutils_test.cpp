/*
 * Checks the free functions under the shapes: text wrapping and layout, line geometry, colour
 * texts, fonts, list filling, the point size dialog and the id counter. Expected text positions
 * are worked out from extents measured on the same canvas, so they hold for whatever font the
 * platform supplies. The geometry and colour tests are tables of plain numbers and run without
 * starting the library, while the tests that need its fonts and pens use the fixture. Lists of
 * text lines do not own their entries here, so those tests delete the lines themselves.
 */
#include "shapetestsupport.h"

#include "foundation/text/fontcolour.h"
#include "support/dialoganswerer.h"

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textdlg.h>

#include <cmath>
#include <vector>

namespace {

// Copies the wrapped lines into a vector that can be compared with ==, then deletes the list,
// which belongs to the caller. The height of 1000 is the same for every call, so the cases vary
// just width and mode.
std::vector<wxString> WrapToVector(wxDC& dc, const wxString& text, double width, int mode) {
  wxStringList* list = WrapText(dc, text, width, 1000, mode);
  std::vector<wxString> out;
  for (wxStringList::compatibility_iterator n = list->GetFirst(); n; n = n->GetNext()) out.emplace_back(n->GetData());
  delete list;
  return out;
}

}  // namespace

TEST_F(ShapeLibraryTest, LibraryObjectsAreMadeAndReleased) {
  ASSERT_NE(g_oglNormalFont, nullptr);
  EXPECT_EQ(g_oglNormalFont->GetPointSize(), 10);
  EXPECT_EQ(g_oglNormalFont->GetFamily(), wxFONTFAMILY_SWISS);
  EXPECT_EQ(g_oglBlackPen->GetColour(), *wxBLACK);
  EXPECT_EQ(g_oglBlackPen->GetWidth(), 1);
  EXPECT_EQ(g_oglWhiteBackgroundBrush->GetColour(), *wxWHITE);
  EXPECT_EQ(g_oglTransparentPen->GetStyle(), wxPENSTYLE_TRANSPARENT);
  // The foreground pen is a separate object from the black pen, not a second name for it.
  EXPECT_NE(g_oglBlackForegroundPen, g_oglBlackPen);
  // The fixture cleans up again after the test, so cleaning up twice must be harmless. Resetting
  // the pointers to null is what these checks look for.
  CleanUpShapeLibrary();
  EXPECT_EQ(g_oglNormalFont, nullptr);
  EXPECT_EQ(g_oglBlackPen, nullptr);
  EXPECT_EQ(g_oglTransparentPen, nullptr);
}

TEST_F(ShapeLibraryTest, WrapTextTable) {
  ShapeTestCanvasBitmap canvas;
  // Measured at run time so that the narrow cases are exactly one unit too small for "a b",
  // whatever the font.
  wxCoord aw, ah, bothW, bothH;
  canvas.dc.GetTextExtent("a", &aw, &ah);
  canvas.dc.GetTextExtent("a b", &bothW, &bothH);
  struct Case {
    const char* text;
    double width;
    int mode;
    std::vector<wxString> lines;
  };
  // One unit short splits "a b" at the space, unless mode 4 is set, which keeps it on one line. A
  // line feed, a carriage return with line feed, and %n each break the line, while a % followed by
  // anything else or by nothing stays as text. A word wider than the box is kept whole. Two breaks
  // in a row give an empty line, but empty text gives no lines at all.
  const std::vector<Case> cases = {
      {"a b", 1000, 0, {"a b"}},
      {"a b", static_cast<double>(bothW) - 1, 0, {"a", "b"}},
      {"a b", static_cast<double>(bothW) - 1, 4, {"a b"}},
      {"a%nb", 1000, 0, {"a", "b"}},
      {"a%", 1000, 0, {"a%"}},
      {"a%xb", 1000, 0, {"a%xb"}},
      {"a\r\nb", 1000, 0, {"a", "b"}},
      {"a\n\nb", 1000, 0, {"a", "", "b"}},
      {"longword", 1, 0, {"longword"}},
      {"", 1000, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapToVector(canvas.dc, c.text, c.width, c.mode), c.lines) << c.text;
}

TEST_F(ShapeLibraryTest, LayoutAndMeasureTextLines) {
  ShapeTestCanvasBitmap canvas;
  wxList lines;
  lines.Append(new wxShapeTextLine(0, 0, "ab"));
  lines.Append(new wxShapeTextLine(0, 0, "abcdef"));
  wxCoord wShort, wLong, lh;
  canvas.dc.GetTextExtent("ab", &wShort, &lh);
  canvas.dc.GetTextExtent("abcdef", &wLong, &lh);
  double aw, ah;
  // The width is that of the widest line and the height is the sum of the line heights.
  MeasureTextLines(canvas.dc, &lines, 0, 0, 100, 100, &aw, &ah);
  EXPECT_DOUBLE_EQ(aw, wLong);
  EXPECT_DOUBLE_EQ(ah, 2.0 * lh);

  // Positions are relative to the centre of the box, so its left and top edges lie at -50. Mode 3
  // centres on both axes, and each line is centred by its own width while the block is centred by
  // its total height.
  LayoutTextLines(canvas.dc, &lines, 50, 50, 100, 100, 3);
  auto* first = static_cast<wxShapeTextLine*>(lines.GetFirst()->GetData());
  auto* second = static_cast<wxShapeTextLine*>(lines.GetLast()->GetData());
  EXPECT_DOUBLE_EQ(first->GetX(), -50 + (100 - wShort) / 2.0);
  EXPECT_DOUBLE_EQ(first->GetY(), -50 + (100 - 2.0 * lh) / 2);
  EXPECT_DOUBLE_EQ(second->GetY(), first->GetY() + lh);

  // Without centring the first line starts at (0, 0) and the next lies one line height below. The
  // half-box offset of -50 is not applied.
  LayoutTextLines(canvas.dc, &lines, 50, 50, 100, 100, 0);
  EXPECT_DOUBLE_EQ(first->GetX(), 0);
  EXPECT_DOUBLE_EQ(second->GetY(), lh);

  // Centred layout moves lines even when they are wider than the box.
  LayoutTextLinesCentred(canvas.dc, &lines, 0, 0, 4, 4);
  // The text is wider than the 4 units available, so the slack is negative and the line starts to
  // the left of the box.
  EXPECT_DOUBLE_EQ(second->GetX(), -2 + (4 - static_cast<double>(wLong)) / 2);

  wxList empty;
  // An empty list must still write both outputs, as they hold the sizes from the earlier call.
  MeasureTextLines(canvas.dc, &empty, 0, 0, 10, 10, &aw, &ah);
  EXPECT_EQ(aw, 0);
  EXPECT_EQ(ah, 0);
  for (wxNode* n = lines.GetFirst(); n; n = n->GetNext()) delete n->GetData();
}

TEST_F(ShapeLibraryTest, DrawTextLinesClipsToTheBox) {
  ShapeTestCanvasBitmap canvas;
  canvas.dc.SetTextForeground(*wxBLACK);
  wxList lines;
  // Twenty wide letters cannot fit in 20 units, so ink would spill to the right without clipping.
  lines.Append(new wxShapeTextLine(0, 0, "WWWWWWWWWWWWWWWWWWWW"));
  DrawTextLines(canvas.dc, &lines, 50, 50, 20, 20, 0);
  canvas.dc.SelectObject(wxNullBitmap);
  wxImage image = canvas.bitmap.ConvertToImage();
  bool inkInside = false, inkOutside = false;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool ink = image.GetRed(x, y) < 128;
      // A 20 by 20 box centred on (50, 50) spans 40 to 60 on both axes, with both ends counted as
      // inside.
      const bool inside = x >= 40 && x <= 60 && y >= 40 && y <= 60;
      if (ink && inside) inkInside = true;
      if (ink && !inside) inkOutside = true;
    }
  EXPECT_TRUE(inkInside);
  EXPECT_FALSE(inkOutside);
  for (wxNode* n = lines.GetFirst(); n; n = n->GetNext()) delete n->GetData();
}

TEST(ShapeGeometry, ApproxEqualAndSegments) {
  EXPECT_TRUE(ApproxEqual(1.0, 1.000001));
  EXPECT_FALSE(ApproxEqual(1.0, 1.1));
  EXPECT_TRUE(ApproxEqual(1.0, 1.05, 0.1));

  // The eight numbers are the end points of two segments. The results are the fractions along each
  // one where they cross, and 1 and 1 stand for no crossing. In the first case the crossing at (5,
  // 0) is halfway along both, giving 0.5 and 0.5.
  struct Case {
    double s[8];
    double r1, r2;
  };
  const Case cases[] = {
      {{0, 0, 10, 0, 5, -5, 5, 5}, 0.5, 0.5},
      {{0, 0, 10, 0, 0, 1, 10, 1}, 1, 1},      // parallel
      {{0, 0, 10, 0, 20, -5, 20, 5}, 1, 1},    // beyond the first segment
      {{0, 0, 10, 10, 0, 10, 10, 0}, 0.5, 0.5},
      {{0, 0, 10, 0, 5, 1, 5, 11}, 1, 1},      // second segment misses
  };
  for (const Case& c : cases) {
    // Starting from 0 shows that the function writes its results even when the segments do not
    // meet.
    double r1 = 0, r2 = 0;
    IntersectSegments(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7], &r1, &r2);
    EXPECT_NEAR(r1, c.r1, 1e-9);
    EXPECT_NEAR(r2, c.r2, 1e-9);
  }
}

TEST(ShapeGeometry, EndsAlongLines) {
  const double xs[] = {-10, 10, 10, -10};
  const double ys[] = {-10, -10, 10, 10};
  double x, y;
  // The line from the centre to (100, 0) leaves the square through its right side at x = 10.
  FindPolylineEnd(4, xs, ys, 0, 0, 100, 0, &x, &y);  // closing edge is included
  EXPECT_NEAR(x, 10, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  // With no edge crossed, the far end of the line is returned unchanged.
  FindPolylineEnd(4, xs, ys, 50, 50, 60, 60, &x, &y);  // meets no edge
  EXPECT_DOUBLE_EQ(x, 60);
  EXPECT_DOUBLE_EQ(y, 60);

  // The sizes are full width and height, so the edges lie 50 and 25 from the centre.
  FindRectangleEnd(100, 50, 0, 0, 200, 0, &x, &y);
  EXPECT_NEAR(x, 50, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  FindRectangleEnd(100, 50, 0, 0, 0, -200, &x, &y);
  EXPECT_NEAR(x, 0, 1e-9);
  EXPECT_NEAR(y, -25, 1e-9);

  // The line is 50 long, so 5 units along it is a tenth of the way: (3, 4).
  PointAlongLine(5, 0, 0, 30, 40, &x, &y);
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_DOUBLE_EQ(y, 4);
  // A line of no length has no direction, so the start point is returned instead of dividing by
  // zero.
  PointAlongLine(5, 7, 8, 7, 8, &x, &y);
  EXPECT_DOUBLE_EQ(x, 7);
  EXPECT_DOUBLE_EQ(y, 8);

  double tx, ty, c1x, c1y, c2x, c2y;
  // The tip stays at the end of the line. The base lies 4 back, at x = 6, with its corners 2 to
  // either side.
  ComputeArrowTriangle(0, 0, 10, 0, 4, 2, &tx, &ty, &c1x, &c1y, &c2x, &c2y);
  EXPECT_DOUBLE_EQ(tx, 10);
  EXPECT_DOUBLE_EQ(c1x, 6);
  EXPECT_DOUBLE_EQ(c1y, 2);
  EXPECT_DOUBLE_EQ(c2y, -2);

  // A vertical line has no finite slope, so it needs its own check. The result is on the side the
  // line comes from, here the top at half the height.
  IntersectEllipse(0, 0, 100, 50, 0, -600, 0, 0, &x, &y);  // vertical from above
  EXPECT_NEAR(y, -25, 1e-9);
  IntersectEllipse(0, 0, 100, 50, 600, 0, 0, 0, &x, &y);
  EXPECT_NEAR(x, 50, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  IntersectEllipse(0, 0, 100, 50, -600, 0, 0, 0, &x, &y);
  EXPECT_NEAR(x, -50, 1e-9);

  wxRealPointList points;
  points.Append(new wxRealPoint(0, 0));
  points.Append(new wxRealPoint(4, 2));
  ComputeCentroid(points, &x, &y);
  EXPECT_DOUBLE_EQ(x, 2);
  EXPECT_DOUBLE_EQ(y, 1);
  ClearPointList(points);
  EXPECT_EQ(points.GetCount(), 0u);
}

TEST(ShapeColours, HexTexts) {
  EXPECT_EQ(qmshapes::HexStringToColour("FF8000"), wxColour(255, 128, 0));
  // A text that is not exactly six hex digits long gives black, which covers short forms, empty
  // text and a leading #.
  EXPECT_EQ(qmshapes::HexStringToColour("FFF"), wxColour(0, 0, 0));
  EXPECT_EQ(qmshapes::HexStringToColour(""), wxColour(0, 0, 0));
  EXPECT_EQ(qmshapes::HexStringToColour("#FF8000"), wxColour(0, 0, 0));
  EXPECT_EQ(qmshapes::ColourToHexString(wxColour(0, 128, 255)), "0080FF");
  EXPECT_EQ(qmshapes::ColourToHexString(*wxWHITE), "FFFFFF");
  EXPECT_EQ(qmshapes::HexPairToByte(wxT("7F")), 127u);
  // Two digits and the terminating null. 171 is 10 * 16 + 11, hence AB.
  char pair[3];
  qmshapes::ByteToHexPair(171, pair);
  EXPECT_STREQ(pair, "AB");
}

TEST(ShapeColours, WritingAgreesWithTheFoundation) {
  // Components below 16 are included because they need a leading zero: (1, 2, 3) must be written
  // as 010203.
  const wxColour colours[] = {wxColour(0, 0, 0), wxColour(255, 255, 255), wxColour(1, 2, 3),
                              wxColour(0, 128, 255), wxColour(171, 205, 239), wxColour(16, 15, 160)};
  for (const wxColour& c : colours) {
    EXPECT_EQ(qmshapes::ColourToHexString(c), wxColourToHexString(c));
    EXPECT_EQ(qmshapes::HexStringToColour(qmshapes::ColourToHexString(c)), c);
  }
}

TEST_F(ShapeLibraryTest, MatchFontAndFillControl) {
  wxFont* font = MatchFont(14);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetPointSize(), 14);
  EXPECT_EQ(font->GetFamily(), wxFONTFAMILY_SWISS);

  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
  auto* list = new wxListBox(frame, wxID_ANY);
  // An entry already present shows that filling replaces the content and does not append to it.
  list->Append("old");
  wxStringList strings;
  strings.Add(wxT("one"));
  strings.Add(wxT("two"));
  FillControlWithStrings(list, &strings);
  ASSERT_EQ(list->GetCount(), 2u);
  EXPECT_EQ(list->GetString(1), "two");
  // A null list just empties the control.
  FillControlWithStrings(list, nullptr);
  EXPECT_EQ(list->GetCount(), 0u);
  frame->Destroy();
}

TEST(ShapeDialogs, AskPointSize) {
  // Builds an answer that types the value into a text entry dialog and presses OK. The value is
  // captured by copy, as the answer runs after this call has returned. Any other kind of dialog is
  // closed with OK and left as it is.
  auto answerWith = [](const wxString& value) {
    return [value](wxDialog* dialog) {
      auto* entry = wxDynamicCast(dialog, wxTextEntryDialog);
      if (entry) entry->SetValue(value);
      return static_cast<int>(wxID_OK);
    };
  };
  {
    qmDialogAnswerer answerer;
    answerer.Answer(answerWith("12"));
    EXPECT_EQ(AskPointSize(10), 12);
  }
  {
    qmDialogAnswerer answerer;
    // The value 41 is refused, which brings up an error message, so a second answer must be queued
    // for that. The result is then 0.
    answerer.Answer(answerWith("41")).Answer(wxID_OK);
    EXPECT_EQ(AskPointSize(10), 0);
    ASSERT_EQ(answerer.GetShownCount(), 2u);
    EXPECT_EQ(answerer.GetShown()[0].title, "Font size");
    EXPECT_EQ(answerer.GetShown()[1].message, "Invalid point size!");
    EXPECT_EQ(answerer.GetShown()[1].title, "Error");
  }
  {
    qmDialogAnswerer answerer;
    answerer.Answer(answerWith(""));
    EXPECT_EQ(AskPointSize(0), 0);
    // Empty input gives 0 without an error message, so one dialog is the full count.
    EXPECT_EQ(answerer.GetShownCount(), 1u);
  }
}

TEST(ShapeIds, CounterRegistersFileIds) {
  const long first = NewShapeId();
  EXPECT_GT(NewShapeId(), first);
  // The counter moves up to the registered id, and the next new id is one more than that.
  RegisterShapeId(first + 1000000000000L);
  EXPECT_EQ(NewShapeId(), first + 1000000000001L);
  RegisterShapeId(5);  // an older id never moves the counter back
  EXPECT_GT(NewShapeId(), first + 1000000000001L);
}
