/*
 * Checks the geometry of wxPolygonShape on shapes without a canvas, then the drawing of
 * wxBitmapShape. A polygon holds two lists, its present points and a reference: Create fills both,
 * resizing computes the points from the reference, and adding, deleting or rotating changes the
 * two together. Points are relative to the shape's centre, so the position is added only for
 * attachments, hits, perimeter points and drawing. Most expected numbers follow from one triangle,
 * 100 wide and 66.66 high.
 */
#include "shapetestsupport.h"

#include "shapes/bitmapshape.h"
#include "shapes/controlpoint.h"
#include "shapes/polygonshape.h"

#include <cmath>

namespace {

// The list stores pointers, so each point is allocated separately. The result goes straight to
// Create, and no test frees it.
wxRealPointList* PolygonTestPoints(std::initializer_list<wxRealPoint> points) {
  auto* list = new wxRealPointList;
  for (const wxRealPoint& p : points) list->Append(new wxRealPoint(p));
  return list;
}

// Returns a copy, so the value stays usable when the list changes later. The index must exist.
wxRealPoint PolygonTestPointAt(wxRealPointList* list, size_t i) { return *list->Item(i)->GetData(); }

class PolygonTest : public ShapeLibraryTest {
 protected:
  // With y growing downwards, vertex 0 is the top, 1 the lower right and 2 the lower left. The
  // bounding box is centred on the origin.
  void MakeTriangle(wxPolygonShape& polygon) {
    polygon.Create(PolygonTestPoints({{0, -33.33}, {50, 33.33}, {-50, 33.33}}));
  }
};

TEST_F(PolygonTest, CreateMeasuresTheTriangleAndNumbersAttachmentsLikeVertices) {
  wxPolygonShape polygon;
  MakeTriangle(polygon);
  double w, h;
  polygon.GetBoundingBoxSize(&w, &h);
  EXPECT_DOUBLE_EQ(w, 100.0);
  EXPECT_NEAR(h, 66.66, 1e-9);
  EXPECT_DOUBLE_EQ(polygon.GetOriginalWidth(), 100.0);
  EXPECT_EQ(polygon.GetNumberOfAttachments(), 3);
  EXPECT_TRUE(polygon.AttachmentIsValid(2));
  EXPECT_FALSE(polygon.AttachmentIsValid(3));
  polygon.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
  polygon.SetX(100);
  polygon.SetY(100);
  double x, y;
  // In edge mode attachment 1 is vertex 1: (50, 33.33) moved by the position (100, 100).
  ASSERT_TRUE(polygon.GetAttachmentPosition(1, &x, &y));
  EXPECT_DOUBLE_EQ(x, 150.0);
  EXPECT_NEAR(y, 133.33, 1e-9);

  wxPolygonShape empty;
  // Without points the count is still 1, yet attachment 0 is not valid, so the count alone does
  // not tell whether an attachment can be used.
  EXPECT_EQ(empty.GetNumberOfAttachments(), 1);
  EXPECT_FALSE(empty.AttachmentIsValid(0));
  // A null list is accepted and leaves an empty list behind, not a null one.
  empty.Create(nullptr);
  EXPECT_EQ(empty.GetPoints()->GetCount(), 0u);
}

TEST_F(PolygonTest, AddAndDeletePointsKeepTheReferenceInStep) {
  wxPolygonShape polygon;
  MakeTriangle(polygon);
  // The new point is the middle of (-50, 33.33) and (0, -33.33), which is (-25, 0).
  polygon.AddPolygonPoint(2);  // between the third and the first vertex, appended
  ASSERT_EQ(polygon.GetPoints()->GetCount(), 4u);
  EXPECT_DOUBLE_EQ(PolygonTestPointAt(polygon.GetPoints(), 3).x, -25.0);
  EXPECT_DOUBLE_EQ(PolygonTestPointAt(polygon.GetPoints(), 3).y, 0.0);
  // The middle of (0, -33.33) and (50, 33.33) is (25, 0). It takes index 1 and pushes the later
  // vertices up by one.
  polygon.AddPolygonPoint(0);  // between the first and the second, inserted after the first
  EXPECT_DOUBLE_EQ(PolygonTestPointAt(polygon.GetPoints(), 1).x, 25.0);
  // The reference must grow with the points, because resizing pairs the two lists entry by entry.
  EXPECT_EQ(polygon.GetOriginalPoints()->GetCount(), 5u);
  polygon.AddPolygonPoint(99);  // no point there: the first point's successor
  EXPECT_EQ(polygon.GetPoints()->GetCount(), 6u);

  polygon.DeletePolygonPoint(1);
  polygon.DeletePolygonPoint(42);  // nothing there
  EXPECT_EQ(polygon.GetPoints()->GetCount(), 5u);
  EXPECT_EQ(polygon.GetOriginalPoints()->GetCount(), 5u);
}

TEST_F(PolygonTest, SetSizeScalesFromTheReferenceByAbsoluteRatios) {
  wxPolygonShape polygon;
  MakeTriangle(polygon);
  // The ratios are |-100| / 100 = 1 and 50 / 66.66, so vertex 1 goes from (50, 33.33) to (50, 25).
  // The negative width does not mirror the shape.
  polygon.SetSize(-100, 50);
  double w, h;
  polygon.GetBoundingBoxSize(&w, &h);
  EXPECT_DOUBLE_EQ(w, 100.0);
  EXPECT_DOUBLE_EQ(h, 50.0);
  EXPECT_DOUBLE_EQ(PolygonTestPointAt(polygon.GetPoints(), 1).x, 50.0);
  EXPECT_NEAR(PolygonTestPointAt(polygon.GetPoints(), 1).y, 25.0, 1e-9);
  // Repeated resizing starts from the reference each time.
  for (int i = 0; i < 20; ++i) polygon.SetSize(37.0 + i, 11.0 + i);
  polygon.SetSize(200, 66.66);
  EXPECT_DOUBLE_EQ(PolygonTestPointAt(polygon.GetPoints(), 1).x, 100.0);
  EXPECT_NEAR(PolygonTestPointAt(polygon.GetPoints(), 0).y, -33.33, 1e-9);
}

TEST_F(PolygonTest, SetSizeSurvivesMismatchedListsAndAFlatReference) {
  wxPolygonShape polygon;
  MakeTriangle(polygon);
  // A reference list that no longer pairs up with the points is rebuilt from the points.
  delete polygon.GetOriginalPoints()->GetLast()->GetData();
  polygon.GetOriginalPoints()->Erase(polygon.GetOriginalPoints()->GetLast());
  // The rebuilt reference is again 100 by 66.66, so both factors are 2 and vertex 2 moves from -50
  // to -100.
  polygon.SetSize(200, 133.32);
  EXPECT_EQ(polygon.GetOriginalPoints()->GetCount(), 3u);
  EXPECT_DOUBLE_EQ(PolygonTestPointAt(polygon.GetPoints(), 2).x, -100.0);

  // All vertices on one horizontal line: no height to scale from, so y stays as it is.
  wxPolygonShape flat;
  flat.Create(PolygonTestPoints({{-10, 0}, {10, 0}}));
  // The width scales by 40 / 20 = 2, but the height of the reference is 0 and cannot be a divisor.
  flat.SetSize(40, 30);
  EXPECT_DOUBLE_EQ(PolygonTestPointAt(flat.GetPoints(), 1).x, 20.0);
  EXPECT_DOUBLE_EQ(PolygonTestPointAt(flat.GetPoints(), 1).y, 0.0);
  // Catches the NaN or infinity that a division by the zero height would put into the points.
  EXPECT_TRUE(std::isfinite(PolygonTestPointAt(flat.GetPoints(), 0).y));
}

TEST_F(PolygonTest, HitTestNeedsAnEdgeInAllFourDirections) {
  wxPolygonShape polygon;
  MakeTriangle(polygon);
  polygon.SetX(100);
  polygon.SetY(100);
  int attachment = -1;
  double distance = 0;
  // Relative to the centre this is (0, 10), where the triangle reaches 32.5 to either side.
  EXPECT_TRUE(polygon.HitTest(100, 110, &attachment, &distance));
  EXPECT_FALSE(polygon.HitTest(60, 75, &attachment, &distance));  // inside the box, outside the triangle
  EXPECT_FALSE(polygon.HitTest(300, 100, &attachment, &distance));
  polygon.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
  // The nearest vertex is number 1 at (150, 133.33), about 22 units away.
  ASSERT_TRUE(polygon.HitTest(130, 125, &attachment, &distance));
  EXPECT_EQ(attachment, 1);  // nearest vertex

  // The first corner is not repeated at the end, so the side from (0, 10) back to (0, 0) exists
  // only if the function closes the figure itself. The first segment crosses just that side.
  double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10};
  EXPECT_TRUE(PolylineHitTest(4.0, xs, ys, 5, 5, -20, 5));   // crosses the closing edge
  EXPECT_FALSE(PolylineHitTest(4.0, xs, ys, 2, 2, 8, 8));    // stays inside
}

TEST_F(PolygonTest, PerimeterPointTakesTheVertexOnAVerticalLine) {
  wxPolygonShape polygon;
  MakeTriangle(polygon);
  polygon.SetX(100);
  polygon.SetY(100);
  double x, y;
  ASSERT_TRUE(polygon.GetPerimeterPoint(100, 100, 100, 0, &x, &y));  // straight up: the top vertex
  EXPECT_DOUBLE_EQ(x, 100.0);
  EXPECT_NEAR(y, 66.67, 1e-9);
  // At y = 100 the right side is at x = 125, halfway between (100, 66.67) and (150, 133.33). The
  // test only asks for a point between the centre and the rightmost vertex.
  ASSERT_TRUE(polygon.GetPerimeterPoint(100, 100, 300, 100, &x, &y));  // toward the right
  EXPECT_GT(x, 100.0);
  EXPECT_LT(x, 150.0);
}

TEST_F(PolygonTest, RotateTurnsPointsAndReferenceAndRecentres) {
  wxPolygonShape polygon;
  polygon.Create(PolygonTestPoints({{-20, -10}, {20, -10}, {20, 10}, {-20, 10}}));
  // A quarter turn swaps the 40 by 20 box to 20 by 40.
  polygon.Rotate(0, 0, M_PI / 2);
  double w, h;
  polygon.GetBoundingBoxSize(&w, &h);
  EXPECT_NEAR(w, 20.0, 1e-9);
  EXPECT_NEAR(h, 40.0, 1e-9);
  // The sign fixes the direction of the turn: (-20, -10) goes to x = 10 here, and the opposite
  // turn would give -10.
  EXPECT_NEAR(PolygonTestPointAt(polygon.GetOriginalPoints(), 0).x, 10.0, 1e-9);
  EXPECT_DOUBLE_EQ(polygon.GetRotation(), M_PI / 2);
}

TEST_F(PolygonTest, CopyDuplicatesBothLists) {
  wxPolygonShape polygon;
  MakeTriangle(polygon);
  // Resizing before the copy makes the two lists differ, 100 against 50 at vertex 1, so a copy
  // that filled both from one list would show.
  polygon.SetSize(200, 100);
  wxPolygonShape copy;
  polygon.Copy(copy);
  ASSERT_NE(copy.GetPoints(), polygon.GetPoints());
  EXPECT_DOUBLE_EQ(PolygonTestPointAt(copy.GetPoints(), 1).x, 100.0);
  EXPECT_DOUBLE_EQ(PolygonTestPointAt(copy.GetOriginalPoints(), 1).x, 50.0);
  EXPECT_DOUBLE_EQ(copy.GetOriginalWidth(), 100.0);
}

TEST_F(PolygonTest, VertexHandleResizesOrWithControlKeepsThePointsAsReference) {
  wxPolygonShape polygon;
  MakeTriangle(polygon);
  polygon.MakeControlPoints();  // no canvas: the handles live only in the list
  ASSERT_EQ(polygon.GetControlPoints().GetCount(), 3u);
  // wxDynamicCast gives null for another class, so the assertion below also checks the type of the
  // handle.
  auto* handle = wxDynamicCast(polygon.GetControlPoints().GetFirst()->GetData(), wxPolygonControlPoint);
  ASSERT_NE(handle, nullptr);
  EXPECT_DOUBLE_EQ(handle->m_yoffset, -33.33);

  // Dragging from 10 units off the centre to 20 units doubles the size.
  polygon.GetEventHandler()->OnSizingBeginDragLeft(handle, 0, -10);
  polygon.GetEventHandler()->OnSizingDragLeft(handle, true, 0, -20);
  polygon.GetEventHandler()->OnSizingEndDragLeft(handle, 0, -20);
  double w, h;
  polygon.GetBoundingBoxSize(&w, &h);
  EXPECT_NEAR(w, 200.0, 1e-9);
  EXPECT_NEAR(h, 133.32, 1e-9);
  // A plain drag changes only the points; the reference keeps its width of 100 for the next
  // resize.
  EXPECT_DOUBLE_EQ(polygon.GetOriginalWidth(), 100.0);
  // The handles followed their vertices.
  EXPECT_NEAR(handle->m_yoffset, -66.66, 1e-9);

  // A press on the centre itself starts from a tiny distance instead of dividing by zero.
  polygon.GetEventHandler()->OnSizingBeginDragLeft(handle, 0, 0);
  EXPECT_DOUBLE_EQ(handle->m_originalDistance, 0.0001);

  // Control held: the shape keeps its size and its points become the reference.
  polygon.GetEventHandler()->OnSizingBeginDragLeft(handle, 0, -10);
  // Without Control, 40 against 10 would mean four times the size. With it the width stays 200 and
  // becomes the new reference width.
  polygon.GetEventHandler()->OnSizingEndDragLeft(handle, 0, -40, KEY_CTRL);
  polygon.GetBoundingBoxSize(&w, &h);
  EXPECT_NEAR(w, 200.0, 1e-9);
  EXPECT_NEAR(polygon.GetOriginalWidth(), 200.0, 1e-9);
  // The handle belongs to the list being cleared, so this comes after its last use.
  polygon.DeleteControlPoints();
}

TEST_F(PolygonTest, DrawsFilledOddEvenAndItsOutlineFromTheReference) {
  wxPolygonShape polygon;
  polygon.Create(PolygonTestPoints({{-40, -40}, {40, -40}, {40, 40}, {-40, 40}}));
  polygon.SetX(100);
  polygon.SetY(100);
  wxBrush red(wxColour(255, 0, 0));
  polygon.SetBrush(&red);
  polygon.Show(true);
  ShapeTestCanvasBitmap bitmap;
  polygon.Draw(bitmap.dc);
  EXPECT_EQ(bitmap.PixelAt(100, 100), wxColour(255, 0, 0));
  EXPECT_TRUE(bitmap.DarkNear(100, 60));

  ShapeTestCanvasBitmap outline;
  outline.dc.SetPen(*wxBLACK_PEN);
  // The square is 80 wide, so 40 halves it and the top edge lies at 100 - 20 = 80. The shape's own
  // size stays as it was.
  polygon.OnDrawOutline(outline.dc, 100, 100, 40, 40);  // half the reference size
  EXPECT_TRUE(outline.DarkNear(100, 80));
  EXPECT_EQ(outline.PixelAt(100, 100), *wxWHITE);  // transparent inside
}

// A polygon of one point (a collage file may hold one) or a line of one control point draws nothing
// instead of raising the device context's assertion.
TEST_F(PolygonTest, FiguresOfOnePointDrawNothing) {
  wxPolygonShape polygon;
  polygon.Create(PolygonTestPoints({{5, 5}}));
  polygon.SetX(100);
  polygon.SetY(100);
  polygon.Show(true);
  ShapeTestCanvasBitmap bitmap;
  polygon.Draw(bitmap.dc);
  polygon.OnDrawOutline(bitmap.dc, 100, 100, 40, 40);

  wxLineShape line;
  // Starting from no points and appending one gives a line of exactly one point.
  line.CreateLinePoints(0);
  line.GetLineControlPoints()->Append(new wxRealPoint(100, 100));
  line.Show(true);
  line.Draw(bitmap.dc);
  EXPECT_FALSE(bitmap.DarkNear(105, 105, 3));
}

// ---------------------------------------------------------------------------------------------
// Pictures

class BitmapShapeTest : public ShapeLibraryTest {};

TEST_F(BitmapShapeTest, SizeFollowsAValidBitmapAndDrawsWithItsMask) {
  wxBitmapShape shape;
  EXPECT_DOUBLE_EQ(shape.GetWidth(), 100.0);
  EXPECT_DOUBLE_EQ(shape.GetHeight(), 50.0);
  // The size can be set freely only while there is no bitmap; once one is set, the request for 200
  // by 200 below changes nothing.
  shape.SetSize(30, 20);  // no bitmap: free
  EXPECT_DOUBLE_EQ(shape.GetWidth(), 30.0);

  wxImage image(65, 32);
  image.SetRGB(wxRect(0, 0, 65, 32), 0, 0, 255);
  // The ten leftmost columns get the mask colour, so they must let the background through.
  image.SetRGB(wxRect(0, 0, 10, 32), 255, 0, 255);
  image.SetMaskColour(255, 0, 255);
  shape.SetBitmap(wxBitmap(image));
  EXPECT_DOUBLE_EQ(shape.GetWidth(), 65.0);
  shape.SetSize(200, 200);
  EXPECT_DOUBLE_EQ(shape.GetWidth(), 65.0);
  EXPECT_DOUBLE_EQ(shape.GetHeight(), 32.0);

  shape.SetX(100);
  shape.SetY(100);
  shape.Show(true);
  ShapeTestCanvasBitmap bitmap;
  shape.OnDraw(bitmap.dc);
  // Left edge at trunc(100 - 32.5 + 0.5) = 68.
  EXPECT_EQ(bitmap.PixelAt(67, 100), *wxWHITE);
  EXPECT_EQ(bitmap.PixelAt(70, 100), *wxWHITE);  // masked strip
  // The picture covers columns 68 to 132. The masked strip takes 68 to 77, which makes 78 the
  // first blue column and 133 the first one outside.
  EXPECT_EQ(bitmap.PixelAt(78, 100), wxColour(0, 0, 255));
  EXPECT_EQ(bitmap.PixelAt(132, 100), wxColour(0, 0, 255));
  EXPECT_EQ(bitmap.PixelAt(133, 100), *wxWHITE);

  shape.SetFilename("picture.png");
  wxBitmapShape copy;
  // The copy must carry the bitmap as well as the file name, since its width of 65 comes from the
  // bitmap.
  shape.Copy(copy);
  EXPECT_EQ(copy.GetFilename(), "picture.png");
  EXPECT_DOUBLE_EQ(copy.GetWidth(), 65.0);
  EXPECT_TRUE(copy.GetBitmap().IsOk());
}

}  // namespace
