/*
 * Checks recorded drawings, first a metafile on its own and then the shape that holds several of
 * them. The tests record operations around (0, 0), scale, move, turn or copy the recording, and
 * then either read the stored operations back through the two helpers or play them on a bitmap and
 * look at single pixels. In a drawn shape the current angle selects the recording that takes new
 * operations, so tests that fill more than one set it back to 0 before they resize or rotate.
 */
#include "shapetestsupport.h"

#include "shapes/drawnshape.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>

namespace {

class PseudoMetaFileTest : public ShapeLibraryTest {};

// Collects the codes in list order, so that one comparison checks both which operations were
// recorded and their sequence.
std::vector<int> MetafileCodes(wxPseudoMetaFile& metafile) {
  std::vector<int> codes;
  for (wxNode* node = metafile.GetOps().GetFirst(); node; node = node->GetNext())
    codes.push_back(static_cast<wxDrawOp*>(node->GetData())->GetOp());
  return codes;
}

// The cast is unchecked: i must be below the operation count and name an operation stored as
// wxOpDraw. Polygons and splines are wxOpPolyDraw, and pen or brush changes are other kinds again,
// so they can't be read this way.
wxOpDraw* MetafileDrawOp(wxPseudoMetaFile& metafile, size_t i) {
  return static_cast<wxOpDraw*>(metafile.GetOps().Item(i)->GetData());
}

TEST_F(PseudoMetaFileTest, EveryRecordingOperationAppendsItsCode) {
  wxPseudoMetaFile metafile;
  wxPoint pts[3] = {wxPoint(0, 0), wxPoint(10, 0), wxPoint(10, 10)};
  wxPen pen(*wxRED);
  wxBrush brush(*wxGREEN);
  wxFont font(*wxNORMAL_FONT);
  metafile.DrawLine(wxPoint(1, 2), wxPoint(3, 4));
  metafile.DrawRectangle(wxRect(1, 2, 3, 4));
  metafile.DrawRoundedRectangle(wxRect(1, 2, 3, 4), 2.5);
  metafile.DrawArc(wxPoint(0, 0), wxPoint(5, 0), wxPoint(0, 5));
  metafile.DrawEllipticArc(wxRect(0, 0, 10, 10), 90, 180);
  metafile.DrawEllipse(wxRect(0, 0, 10, 5));
  metafile.DrawPoint(wxPoint(7, 8));
  metafile.DrawText("hello", wxPoint(1, 1));
  metafile.DrawLines(3, pts);
  metafile.DrawPolygon(3, pts);
  metafile.DrawSpline(3, pts);
  metafile.SetClippingRect(wxRect(0, 0, 5, 5));
  metafile.DestroyClippingRect();
  metafile.SetPen(&pen, true);
  metafile.SetBrush(&brush, true);
  metafile.SetFont(&font);
  metafile.SetTextColour(*wxBLUE);
  metafile.SetBackgroundColour(*wxWHITE);
  metafile.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The codes follow the order of the calls above, not numeric order: the line gives 20, the
  // rectangle 23, and so on down to the background mode with 6. A call added above needs its code
  // at the same place here.
  EXPECT_EQ(MetafileCodes(metafile),
            (std::vector<int>{20, 23, 24, 27, 30, 25, 26, 28, 21, 22, 29, 7, 8, 1, 2, 3, 4, 5, 6}));
  // The pen, brush and font each add one object; the colours and the background mode add none. The
  // two colour lists hold positions in this object list, not in the operations: the pen flagged
  // true is object 0 and the brush flagged true is object 1.
  EXPECT_EQ(metafile.GetGDIObjects().GetCount(), 3u);
  EXPECT_EQ(metafile.GetOutlineColours(), std::vector<int>{0});
  EXPECT_EQ(metafile.GetFillColours(), std::vector<int>{1});
  EXPECT_NEAR(MetafileDrawOp(metafile, 4)->m_x3, M_PI / 2, 1e-12);  // degrees kept as radians
  EXPECT_DOUBLE_EQ(MetafileDrawOp(metafile, 2)->m_radius, 2.5);
  EXPECT_EQ(MetafileDrawOp(metafile, 7)->m_textString, "hello");
  // The polygon above was drawn without the outline flag, so no operation is the outline, which -1
  // stands for.
  EXPECT_EQ(metafile.GetOutlineOp(), -1);

  metafile.Clear();
  EXPECT_FALSE(metafile.HasOperations());
  EXPECT_TRUE(metafile.GetOutlineColours().empty());
}

TEST_F(PseudoMetaFileTest, APolygonFlaggedAsOutlineBecomesTheOutlineAndALaterOneReplacesIt) {
  wxPseudoMetaFile metafile;
  wxPoint pts[3] = {wxPoint(0, 0), wxPoint(10, 0), wxPoint(10, 10)};
  metafile.DrawPolygon(3, pts, oglMETAFLAGS_OUTLINE);
  // The outline is kept as an index into the operations. The first polygon is operation 0, the
  // line is 1, and the second polygon, at 2, takes over.
  EXPECT_EQ(metafile.GetOutlineOp(), 0);
  metafile.DrawLine(wxPoint(0, 0), wxPoint(1, 1));
  metafile.DrawPolygon(3, pts, oglMETAFLAGS_OUTLINE);
  EXPECT_EQ(metafile.GetOutlineOp(), 2);
}

TEST_F(PseudoMetaFileTest, BoundsCoverDrawingOperationsOnly) {
  wxPseudoMetaFile arcOnly;
  arcOnly.DrawEllipticArc(wxRect(0, 0, 10, 10), 0, 90);
  double minX, minY, maxX, maxY;
  arcOnly.GetBounds(&minX, &minY, &maxX, &maxY);
  // The elliptic arc adds nothing to the bounds, so GetBounds hands back its starting values, a
  // minimum above the maximum. A caller has to expect this inverted box when nothing was measured.
  EXPECT_DOUBLE_EQ(minX, 99999.9);
  EXPECT_DOUBLE_EQ(maxY, -99999.9);

  wxPseudoMetaFile metafile;
  metafile.DrawRectangle(wxRect(-10, -5, 20, 10));
  metafile.DrawLine(wxPoint(-30, 0), wxPoint(0, 40));
  metafile.SetClippingRect(wxRect(-500, -500, 1000, 1000));
  metafile.CalculateSize(nullptr);
  // The rectangle spans x -10 to 10 and y -5 to 5, the line x -30 to 0 and y 0 to 40. Together
  // that is 10 + 30 = 40 wide and 40 + 5 = 45 high; had the clipping rectangle counted, both would
  // be 1000.
  EXPECT_DOUBLE_EQ(metafile.GetWidth(), 40.0);
  EXPECT_DOUBLE_EQ(metafile.GetHeight(), 45.0);
}

TEST_F(PseudoMetaFileTest, ScaleTranslateAndRotate) {
  wxPseudoMetaFile metafile;
  metafile.DrawLine(wxPoint(10, 0), wxPoint(20, 0));
  metafile.DrawEllipticArc(wxRect(0, 0, 10, 10), 0, 90);
  // SetSize only states the present size, which ScaleTo divides by: 40 / 20 doubles x and 10 / 10
  // leaves y alone, so the line's end goes from 20 to 40.
  metafile.SetSize(20, 10);
  metafile.ScaleTo(40, 10);
  EXPECT_DOUBLE_EQ(MetafileDrawOp(metafile, 0)->m_x2, 40.0);
  EXPECT_NEAR(MetafileDrawOp(metafile, 1)->m_y3, M_PI / 2, 1e-12);  // arc angles are not scaled
  EXPECT_DOUBLE_EQ(metafile.GetWidth(), 40.0);

  wxPseudoMetaFile empty;  // a size of 0 leaves that direction unscaled
  empty.DrawLine(wxPoint(1, 1), wxPoint(2, 2));
  empty.ScaleTo(50, 50);
  EXPECT_DOUBLE_EQ(MetafileDrawOp(empty, 0)->m_x2, 2.0);

  metafile.Translate(5, 7);
  EXPECT_DOUBLE_EQ(MetafileDrawOp(metafile, 0)->m_x1, 25.0);
  EXPECT_DOUBLE_EQ(MetafileDrawOp(metafile, 0)->m_y2, 7.0);

  // A quarter turn about the origin takes (x, y) to (-y, x), so the start at (25, 7) lands on (-7,
  // 25). The angle is absolute, not added to the former one, which is why repeating the call has
  // no effect.
  metafile.Rotate(0, 0, M_PI / 2);
  EXPECT_NEAR(MetafileDrawOp(metafile, 0)->m_x1, -7.0, 1e-9);
  EXPECT_NEAR(MetafileDrawOp(metafile, 0)->m_y1, 25.0, 1e-9);
  metafile.Rotate(0, 0, M_PI / 2);  // already there: nothing changes
  EXPECT_NEAR(MetafileDrawOp(metafile, 0)->m_y1, 25.0, 1e-9);
  EXPECT_DOUBLE_EQ(metafile.GetCurrentRotation(), M_PI / 2);
}

TEST_F(PseudoMetaFileTest, PlaysAtAnOffsetWithTheShowingShapesPenAndBrush) {
  wxPseudoMetaFile metafile;
  wxPen recordedPen(*wxGREEN, 1);
  wxBrush recordedBrush(*wxGREEN);
  metafile.SetPen(&recordedPen, true);
  metafile.SetBrush(&recordedBrush, true);
  metafile.DrawRectangle(wxRect(-20, -20, 40, 40));
  wxPen blue(*wxBLUE, 1);
  wxBrush red(*wxRED);
  // These replace the recorded green pen and brush only because both were recorded with the flag
  // true.
  metafile.SetOutlinePen(&blue);
  metafile.SetFillBrush(&red);
  ShapeTestCanvasBitmap bitmap;
  // The left edge falls at 100.4 - 20 = 80.4 and is drawn in column 80, so column 79 must still be
  // white.
  metafile.Draw(bitmap.dc, 100.4, 100.4);
  EXPECT_EQ(bitmap.PixelAt(100, 100), *wxRED);
  EXPECT_EQ(bitmap.PixelAt(80, 100), *wxBLUE);
  EXPECT_EQ(bitmap.PixelAt(79, 100), *wxWHITE);

  // A copy shares the pens and brushes and plays the same.
  wxPseudoMetaFile copy(metafile);
  // The copy holds the very same pointer, not a duplicate pen.
  EXPECT_EQ(copy.GetGDIObjects().GetFirst()->GetData(), &recordedPen);
  EXPECT_EQ(copy.GetOutlineColours(), metafile.GetOutlineColours());
  ShapeTestCanvasBitmap copied;
  copy.Draw(copied.dc, 100, 100);
  EXPECT_EQ(copied.PixelAt(100, 100), *wxRED);
}

// The device context asserts on a line, polygon or curve of fewer than two points (a metafile may hold
// one) and on an elliptic arc without height (a drawing scaled down to nothing): such a figure draws
// nothing, while one of two points or of some height still draws.
TEST_F(PseudoMetaFileTest, DegenerateFiguresDrawNothing) {
  for (const int op : {DRAWOP_DRAW_POLYLINE, DRAWOP_DRAW_POLYGON, DRAWOP_DRAW_SPLINE}) {
    for (const int count : {0, 1, 2}) {
      // The array has two points in each pass; count alone tells the figure how many to take.
      const wxRealPoint points[2] = {wxRealPoint(-40, 0), wxRealPoint(40, 0)};
      wxOpPolyDraw figure(op, count, points);
      ShapeTestCanvasBitmap bitmap;
      bitmap.dc.SetPen(*wxBLACK_PEN);
      figure.Play(bitmap.dc, 100, 100);
      EXPECT_EQ(count == 2, bitmap.DarkNear(100, 100)) << op << " of " << count;
      ShapeTestCanvasBitmap outline;
      outline.dc.SetPen(*wxBLACK_PEN);
      // The new size and the old size are both 80 x 10, so the outline is drawn unscaled and must
      // give the same result as Play.
      figure.DrawOutline(outline.dc, 100, 100, 80, 10, 80, 10);
      EXPECT_EQ(count == 2, outline.DarkNear(100, 100)) << op << " of " << count;
    }
  }
  for (const double height : {0.0, 0.3, 40.0}) {
    wxPseudoMetaFile metafile;
    metafile.DrawEllipticArc(wxRect(-20, -20, 40, 40), 0.0, M_PI);
    // The arc's box is 40 high, so the factors 0, 0.0075 and 1 leave heights of 0, 0.3 and 40.
    metafile.Scale(1.0, height / 40.0);
    ShapeTestCanvasBitmap bitmap;
    bitmap.dc.SetPen(*wxBLACK_PEN);
    metafile.Draw(bitmap.dc, 100, 100);
    // No point of the ellipse is more than 20 units from the centre, so a reach of 25 finds the
    // arc wherever it runs.
    EXPECT_EQ(height > 1.0, bitmap.DarkNear(100, 100, 25)) << height;
  }
}

// ---------------------------------------------------------------------------------------------
// Drawn shapes

class DrawnShapeTest : public ShapeLibraryTest {};

TEST_F(DrawnShapeTest, TakesItsShapesColoursWithoutRecordingAgain) {
  wxDrawnShape shape;
  // Pen and brush must be recorded before the rectangle, and flagged true, for the later SetBrush
  // calls to change its colour.
  shape.SetRecordedPen(g_oglBlackPen, true);
  shape.SetRecordedBrush(const_cast<wxBrush*>(wxWHITE_BRUSH), true);
  shape.DrawRectangle(wxRect(-30, -20, 60, 40));
  shape.CalculateSize();
  EXPECT_DOUBLE_EQ(shape.GetWidth(), 60.0);
  shape.SetX(100);
  shape.SetY(100);
  shape.Show(true);
  wxBrush red(*wxRED);
  shape.SetBrush(&red);
  ShapeTestCanvasBitmap bitmap;
  shape.Draw(bitmap.dc);
  EXPECT_EQ(bitmap.PixelAt(100, 100), *wxRED);
  wxBrush green(*wxGREEN);
  shape.SetBrush(&green);
  shape.Draw(bitmap.dc);
  EXPECT_EQ(bitmap.PixelAt(100, 100), *wxGREEN);

  // A shadow plays the drawing again, offset, in the shadow brush.
  shape.SetShadowMode(SHADOW_RIGHT);
  ShapeTestCanvasBitmap shadowed;
  shape.Draw(shadowed.dc);
  // The rectangle ends at x = 130 and y = 120, so this pixel lies outside the drawing itself and
  // only the shifted copy can darken it.
  EXPECT_EQ(shadowed.PixelAt(133, 124), *wxBLACK);
}

TEST_F(DrawnShapeTest, SetSizeScalesEveryRecordedTurnAndAZeroSizeScalesNothing) {
  wxDrawnShape shape;
  shape.DrawLine(wxPoint(-50, 0), wxPoint(50, 0));
  // New operations now go to the second recording; the first keeps its horizontal line.
  shape.SetCurrentAngle(1);
  shape.DrawLine(wxPoint(0, -50), wxPoint(0, 50));
  shape.SetCurrentAngle(0);
  // Both factors are 2, so the ends at 50 become 100 in either recording, and a recording never
  // used stays empty.
  shape.SetSize(200, 100);  // from 100 x 50
  EXPECT_DOUBLE_EQ(MetafileDrawOp(shape.GetMetaFile(0), 0)->m_x2, 100.0);
  EXPECT_DOUBLE_EQ(MetafileDrawOp(shape.GetMetaFile(1), 0)->m_y2, 100.0);
  EXPECT_FALSE(shape.GetMetaFile(2).HasOperations());

  wxDrawnShape empty;
  empty.SetWidth(0);
  empty.SetHeight(0);
  empty.DrawLine(wxPoint(1, 1), wxPoint(2, 2));
  // There is no old size to divide by, so the drawing stays as recorded while the shape still
  // takes the new size.
  empty.SetSize(30, 40);
  EXPECT_DOUBLE_EQ(MetafileDrawOp(empty.GetMetaFile(0), 0)->m_x2, 2.0);
  EXPECT_DOUBLE_EQ(empty.GetWidth(), 30.0);
}

TEST_F(DrawnShapeTest, RotateChoosesTheRecordingForTheTurn) {
  wxDrawnShape shape;
  shape.DrawRectangle(wxRect(-50, -25, 100, 50));
  shape.GetMetaFile(0).SetRotateable(false);
  shape.Rotate(0, 0, M_PI / 2);  // metafile 1 is empty: back to 0, which may not turn
  EXPECT_EQ(shape.GetCurrentAngle(), 0);
  EXPECT_DOUBLE_EQ(shape.GetRotation(), 0.0);

  shape.SetCurrentAngle(1);
  shape.DrawRectangle(wxRect(-25, -50, 50, 100));
  // Back to 0, so that it is Rotate and not this setter that selects recording 1 below.
  shape.SetCurrentAngle(0);
  shape.Rotate(0, 0, 1.5707963267948966);
  EXPECT_EQ(shape.GetCurrentAngle(), 1);
  EXPECT_DOUBLE_EQ(shape.GetWidth(), 50.0);
  EXPECT_DOUBLE_EQ(shape.GetHeight(), 100.0);
  shape.Rotate(0, 0, 0.3);  // not a quarter turn: the first recording, turned
  EXPECT_EQ(shape.GetCurrentAngle(), 0);
}

TEST_F(DrawnShapeTest, OutlinePolygonGivesOutlinePerimeterAndAttachments) {
  wxDrawnShape shape;
  wxPoint diamond[4] = {wxPoint(0, -25), wxPoint(50, 0), wxPoint(0, 25), wxPoint(-50, 0)};
  shape.DrawPolygon(4, diamond, oglMETAFLAGS_OUTLINE | oglMETAFLAGS_ATTACHMENTS);
  // The attachments flag makes one attachment of each vertex of the diamond.
  EXPECT_EQ(shape.GetAttachments().GetCount(), 4u);
  shape.SetX(100);
  shape.SetY(100);
  double x, y;
  ASSERT_TRUE(shape.GetPerimeterPoint(100, 100, 100, 300, &x, &y));  // straight down from the centre
  EXPECT_DOUBLE_EQ(x, 100.0);
  EXPECT_DOUBLE_EQ(y, 125.0);

  ShapeTestCanvasBitmap bitmap;
  bitmap.dc.SetPen(*wxBLACK_PEN);
  shape.OnDrawOutline(bitmap.dc, 100, 100, 200, 100);  // twice the shape's 100 x 50
  // The height factor is 100 / 50 = 2, so the vertex 25 above the centre is drawn at 100 - 50 =
  // 50.
  EXPECT_TRUE(bitmap.DarkNear(100, 50));  // the top vertex, scaled
  EXPECT_FALSE(bitmap.DarkNear(10, 55));  // the plain outline's corner stays empty
  EXPECT_EQ(bitmap.PixelAt(100, 100), *wxWHITE);

  wxDrawnShape copy;
  shape.Copy(copy);
  // The outline index has to travel with the operations, or the copy would lose its diamond
  // outline.
  EXPECT_EQ(copy.GetMetaFile(0).GetOutlineOp(), 0);
  EXPECT_EQ(copy.GetMetaFile(0).GetOps().GetCount(), 1u);
}

}  // namespace
