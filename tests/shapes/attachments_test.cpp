/*
 * Tests where lines attach to shapes and how simple shapes measure and draw themselves. Sides are
 * numbered 0 top, 1 right, 2 bottom and 3 left, and a shape's position is its centre, from which
 * the expected coordinates are worked out. Geometry is checked by numbers, drawing by reading
 * single pixels from a bitmap canvas. Lines and shapes are mostly locals that refer to each other,
 * so the tests detach the lines before they end.
 */
#include "shapetestsupport.h"

#include <cmath>

TEST_F(ShapeLibraryTest, AttachmentNumbering) {
  wxRectangleShape shape(100, 50);
  EXPECT_EQ(shape.GetNumberOfAttachments(), 4);
  EXPECT_TRUE(shape.AttachmentIsValid(3));
  EXPECT_FALSE(shape.AttachmentIsValid(4));
  // With custom points the count is the highest id plus one, so ids 0 and 7 give 8. Validity looks
  // for the id itself, which is why 5 is refused although it is below the count.
  shape.GetAttachments().Append(new wxAttachmentPoint(0, 0, 0));
  shape.GetAttachments().Append(new wxAttachmentPoint(7, 0, 0));
  EXPECT_EQ(shape.GetNumberOfAttachments(), 8);
  EXPECT_FALSE(shape.AttachmentIsValid(5));
  EXPECT_TRUE(shape.AttachmentIsValid(7));

  const double pi = 3.14159265358979323846;
  struct Case {
    double rotation;
    int logical, physical;
  };
  // Each quarter turn adds one to the logical number, modulo 4: side 3 after a half turn is (3 +
  // 2) mod 4 = 1. A rotation of 1.0 is no quarter turn and leaves the number alone.
  for (const Case& c : {Case{0, 0, 0}, Case{pi / 2, 0, 1}, Case{pi / 2, 3, 0}, Case{pi, 3, 1}, Case{3 * pi / 2, 2, 1},
                        Case{1.0, 2, 2}}) {
    shape.SetRotation(c.rotation);
    EXPECT_EQ(shape.LogicalToPhysicalAttachment(c.logical), c.physical) << c.rotation;
    EXPECT_EQ(shape.PhysicalToLogicalAttachment(c.physical), c.logical) << c.rotation;
  }
}

TEST_F(ShapeLibraryTest, StandardPositionsWithAndWithoutSpacing) {
  wxRectangleShape shape(100, 50);
  shape.SetX(200);
  shape.SetY(100);
  shape.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
  double x, y;
  // Without spacing all three lines share the middle of the top side, at y = 100 - 25 = 75.
  shape.SetSpaceAttachments(false);
  for (int nth = 0; nth < 3; ++nth) {
    ASSERT_TRUE(shape.GetAttachmentPosition(0, &x, &y, nth, 3));
    EXPECT_DOUBLE_EQ(x, 200);
    EXPECT_DOUBLE_EQ(y, 75);
  }
  // With spacing, three lines cut the side of 100 into four parts of 25, starting at x = 150: the
  // first sits at 175, the second at 200.
  shape.SetSpaceAttachments(true);
  shape.GetAttachmentPosition(0, &x, &y, 1, 3);
  EXPECT_DOUBLE_EQ(x, 200);
  shape.GetAttachmentPosition(0, &x, &y, 0, 3);
  EXPECT_DOUBLE_EQ(x, 175);
  shape.GetAttachmentPosition(1, &x, &y, 0, 1);
  EXPECT_DOUBLE_EQ(x, 250);
  EXPECT_DOUBLE_EQ(y, 100);
  EXPECT_FALSE(shape.GetAttachmentPosition(9, &x, &y));

  // A shadow makes the attachment geometry larger to the right and downwards.
  shape.SetShadowMode(SHADOW_RIGHT);
  // The right side was at 250 before the shadow was set; it now lies 3 units further out.
  shape.GetAttachmentPosition(1, &x, &y, 0, 1);
  EXPECT_DOUBLE_EQ(x, 253);

  // Sides 0 and 2 run horizontally and sides 1 and 3 vertically, so side 0 compares x, where a tie
  // counts as in order, and side 1 compares y. An unknown side answers false.
  EXPECT_TRUE(shape.AttachmentSortTest(0, wxRealPoint(1, 0), wxRealPoint(1, 5)));
  EXPECT_FALSE(shape.AttachmentSortTest(1, wxRealPoint(0, 2), wxRealPoint(5, 1)));
  EXPECT_FALSE(shape.AttachmentSortTest(9, wxRealPoint(0, 0), wxRealPoint(1, 1)));
}

TEST_F(ShapeLibraryTest, LinesAtAShape) {
  wxRectangleShape a(100, 50), b(100, 50);
  wxLineShape l1, l2, l3;
  a.AddLine(&l1, &b, 0, 2);
  a.AddLine(&l2, &b, 0, 2);
  // The position applies to a's list alone; b still appends the line, so it is last there.
  a.AddLine(&l3, &b, 1, 2, 0);  // first in a's list
  EXPECT_EQ(a.GetLinePosition(&l3), 0);
  EXPECT_EQ(a.GetLinePosition(&l2), 2);
  EXPECT_EQ(b.GetLinePosition(&l3), 2);
  EXPECT_EQ(l3.GetFrom(), &a);
  EXPECT_EQ(l3.GetTo(), &b);
  EXPECT_EQ(l3.GetAttachmentFrom(), 1);
  EXPECT_EQ(a.GetAttachmentLineCount(0), 2);
  EXPECT_EQ(b.GetAttachmentLineCount(2), 3);

  // Only l2 is named. The lines on side 0 are rearranged with l2 first and the unnamed l1 after
  // it, while l3 on side 1 keeps its place.
  wxList order;
  order.Append(&l2);
  a.SortLines(0, order);
  EXPECT_EQ(a.GetLinePosition(&l3), 0);
  EXPECT_EQ(a.GetLinePosition(&l2), 1);
  EXPECT_EQ(a.GetLinePosition(&l1), 2);

  // This ordering ignores sides: named lines come first, and the rest follow in their old order,
  // giving l1, l3, l2.
  wxList ordering;
  ordering.Append(&l1);
  a.ApplyAttachmentOrdering(ordering);
  EXPECT_EQ(a.GetLinePosition(&l1), 0);
  EXPECT_EQ(a.GetLinePosition(&l3), 1);

  // Removing a line at one end detaches it from both shapes.
  a.RemoveLine(&l1);
  EXPECT_EQ(a.GetLines().GetCount(), 2u);
  EXPECT_EQ(b.GetLines().GetCount(), 2u);
  // The answer is the same as for the first line, so 0 does not prove that a line is attached.
  EXPECT_EQ(a.GetLinePosition(&l1), 0);  // absent answers 0
  a.RemoveLine(&l2);
  a.RemoveLine(&l3);
}

TEST_F(ShapeLibraryTest, MoveLineToNewAttachment) {
  wxRectangleShape a(100, 50), b(100, 50);
  b.SetX(300);
  wxLineShape line;
  line.CreateLinePoints(2);
  a.AddLine(&line, &b, 1, 3);
  EXPECT_FALSE(b.MoveLineToNewAttachment(&line, 300, -24));  // mode none
  b.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
  EXPECT_FALSE(b.MoveLineToNewAttachment(&line, 0, 0));  // not on b
  // b is centred on (300, 0) and 50 high, so y = -24 is just inside its top edge and selects side
  // 0.
  EXPECT_TRUE(b.MoveLineToNewAttachment(&line, 300, -24));
  EXPECT_EQ(line.GetAttachmentTo(), 0);
  a.RemoveLine(&line);
}

TEST_F(ShapeLibraryTest, BranchGeometryAndDrawing) {
  wxRectangleShape shape(100, 50);
  shape.SetX(100);
  shape.SetY(100);
  shape.SetAttachmentMode(ATTACHMENT_MODE_BRANCHING);
  shape.SetBranchStyle(BRANCHING_ATTACHMENT_NORMAL | BRANCHING_ATTACHMENT_BLOB);
  wxRectangleShape other(10, 10);
  wxLineShape l1, l2;
  shape.AddLine(&l1, &other, 0, 0);

  wxRealPoint root, neck, s1, s2, pt, stem;
  ASSERT_TRUE(shape.GetBranchingAttachmentInfo(0, root, neck, s1, s2));
  // The root is the middle of the top side, 100 - 25 = 75. The neck reaches 10 units up to 65, and
  // the stem another 10 to 55.
  EXPECT_EQ(root, wxRealPoint(100, 75));
  EXPECT_EQ(neck, wxRealPoint(100, 65));
  // Side 1 has no lines, so there is no branch to describe.
  EXPECT_FALSE(shape.GetBranchingAttachmentInfo(1, root, neck, s1, s2));
  shape.GetBranchingAttachmentPoint(0, 0, pt, stem);
  EXPECT_EQ(pt, wxRealPoint(100, 55));
  EXPECT_EQ(stem, wxRealPoint(100, 65));

  {
    // One line: the neck and one stem, no blob.
    ShapeTestCanvasBitmap canvas;
    shape.DrawBranchesAtAttachment(canvas.dc, 0);
    EXPECT_EQ(canvas.PixelAt(100, 60), *wxBLACK);
    EXPECT_EQ(canvas.PixelAt(102, 65), *wxWHITE);
  }
  shape.AddLine(&l2, &other, 0, 0);
  shape.GetBranchingAttachmentPoint(0, 1, pt, stem);
  // Two stems stand 10 apart around the neck, at x = 95 and x = 105.
  EXPECT_EQ(pt, wxRealPoint(105, 55));
  {
    ShapeTestCanvasBitmap canvas;
    shape.DrawBranchesAtAttachment(canvas.dc, 0);
    EXPECT_EQ(canvas.PixelAt(96, 66), *wxBLACK);  // blob around the first stem foot
  }
  // Branch drawing walks the attachments that exist, whatever their ids.
  shape.GetAttachments().Append(new wxAttachmentPoint(2000000000, 0, 0));
  ShapeTestCanvasBitmap canvas;
  // A loop up to the highest id would take two billion steps here, so the test finishes in
  // reasonable time only if the existing points are walked.
  shape.OnDrawBranches(canvas.dc, false);
  shape.RemoveLine(&l1);
  shape.RemoveLine(&l2);
}

TEST_F(ShapeLibraryTest, SimpleShapeSizesAndPerimeters) {
  wxRectangleShape rect(10, 10);
  // The rectangle raises each side to at least 1, whereas the ellipse below stores even a negative
  // height as given.
  rect.SetSize(0.5, -3);
  EXPECT_EQ(rect.GetWidth(), 1);
  EXPECT_EQ(rect.GetHeight(), 1);
  wxEllipseShape ellipse(10, 10);
  ellipse.SetSize(0.5, -3);
  EXPECT_EQ(ellipse.GetWidth(), 0.5);
  EXPECT_EQ(ellipse.GetHeight(), -3);
  wxCircleShape circle(20);
  EXPECT_TRUE(circle.GetMaintainAspectRatio());
  double x, y;
  // Both points coincide, so there is no direction to follow; the answer is the centre.
  circle.GetPerimeterPoint(0, 0, 0, 0, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  circle.GetPerimeterPoint(0, 0, 0, 100, &x, &y);
  EXPECT_DOUBLE_EQ(y, 10);

  wxRectangleShape box(100, 50);
  box.GetPerimeterPoint(0, 0, 200, 0, &x, &y);
  EXPECT_NEAR(x, 50, 1e-9);
  wxEllipseShape oval(100, 50);
  oval.GetPerimeterPoint(0, 0, 200, 0, &x, &y);
  EXPECT_NEAR(x, 50, 1e-9);
  oval.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
  oval.SetSpaceAttachments(false);
  oval.GetAttachmentPosition(0, &x, &y);
  EXPECT_NEAR(x, 0, 1e-9);
  EXPECT_NEAR(y, -25, 1e-9);
  oval.GetAttachmentPosition(3, &x, &y);
  EXPECT_NEAR(x, -50, 1e-9);

  // Custom points scale with the shape.
  wxRectangleShape scaled(100, 50);
  scaled.GetAttachments().Append(new wxAttachmentPoint(0, 10, 10));
  scaled.SetSize(200, 25);
  auto* p = static_cast<wxAttachmentPoint*>(scaled.GetAttachments().GetFirst()->GetData());
  // Each axis scales on its own: the width doubles, 10 to 20, and the height halves, 10 to 5.
  EXPECT_EQ(p->m_x, 20);
  EXPECT_EQ(p->m_y, 5);

  wxShape* copy = oval.CreateNewCopy();
  ASSERT_TRUE(copy->IsKindOf(wxCLASSINFO(wxEllipseShape)));
  EXPECT_EQ(static_cast<wxEllipseShape*>(copy)->GetWidth(), 100);
  // The copy belongs to the caller.
  delete copy;
}

TEST_F(ShapeLibraryTest, SimpleShapesDraw) {
  // A negative radius is a fraction of the shorter side, 0.3 x 50 = 15; a positive one is taken in
  // units.
  EXPECT_DOUBLE_EQ(ShapeCornerRadiusInUnits(-0.3, 100, 50), 15);
  EXPECT_DOUBLE_EQ(ShapeCornerRadiusInUnits(8, 100, 50), 8);
  {
    ShapeTestCanvasBitmap canvas;
    wxRectangleShape rect(100, 50);
    rect.SetX(100);
    rect.SetY(100);
    rect.SetBrush(const_cast<wxBrush*>(wxRED_BRUSH));
    rect.SetShadowMode(SHADOW_RIGHT);
    rect.Show(true);
    rect.Draw(canvas.dc);
    EXPECT_EQ(canvas.PixelAt(100, 100), wxColour(255, 0, 0));
    EXPECT_EQ(canvas.PixelAt(100, 75), *wxBLACK);      // outline
    // The shape covers 50 to 150 across and 75 to 125 down, so this pixel lies outside it on both
    // axes.
    EXPECT_EQ(canvas.PixelAt(153, 128), *wxBLACK);     // shadow beyond the shape
    EXPECT_EQ(canvas.PixelAt(52, 128), *wxWHITE);      // shadow only right and down
  }
  {
    // A rounded corner leaves the corner pixel empty; a pen of width 0 draws no outline.
    ShapeTestCanvasBitmap canvas;
    wxRectangleShape rect(100, 50);
    rect.SetX(100);
    rect.SetY(100);
    rect.SetCornerRadius(-0.3);
    wxPen zero(*wxBLACK, 0);
    rect.SetPen(&zero);
    rect.SetBrush(const_cast<wxBrush*>(wxRED_BRUSH));
    rect.Show(true);
    rect.Draw(canvas.dc);
    // One pixel inside the corner at (50, 75), which a radius of 15 cuts away.
    EXPECT_EQ(canvas.PixelAt(51, 76), *wxWHITE);
    EXPECT_EQ(canvas.PixelAt(100, 75), wxColour(255, 0, 0));
  }
  {
    ShapeTestCanvasBitmap canvas;
    wxEllipseShape ellipse(100, 50);
    ellipse.SetX(100);
    ellipse.SetY(100);
    ellipse.SetBrush(const_cast<wxBrush*>(wxRED_BRUSH));
    ellipse.Show(true);
    ellipse.Draw(canvas.dc);
    EXPECT_EQ(canvas.PixelAt(100, 100), wxColour(255, 0, 0));
    // Inside the bounding box but outside the curve, which tells an ellipse from a filled
    // rectangle.
    EXPECT_EQ(canvas.PixelAt(52, 77), *wxWHITE);
  }
}
