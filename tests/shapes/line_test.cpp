/*
 * Checks the lines that join shapes: where their ends land, how points are edited, hit tests,
 * labels, arrowheads and the hops drawn where lines cross. The base fixture makes and owns the
 * boxes and lines; the arrowhead fixture reuses it as it is, and the crossing fixture adds a
 * diagram that only refers to the lines. A typical test builds a line, triggers OnMoveLink, Draw
 * or FindCrossings, and compares points or pixels with values worked out by hand. At teardown the
 * diagram lets go first, then lines are unlinked and deleted, and the boxes go last.
 */
#include "shapetestsupport.h"

#include "shapes/diagram.h"
#include "shapes/drawnshape.h"

#include <cmath>
#include <limits>

#include <wx/log.h>

namespace {

// Keeps the shapes and lines of a test alive until TearDown. The makers return plain pointers into
// the two lists, so a test must not delete what it gets from them.
class LineShapeTest : public ShapeLibraryTest {
 protected:
  // A rectangle at (x, y) that the line test owns.
  wxRectangleShape* Box(double x, double y, double w = 40, double h = 40) {
    auto* shape = new wxRectangleShape(w, h);
    shape->SetX(x);
    shape->SetY(y);
    owned.emplace_back(shape);
    return shape;
  }
  wxLineShape* Connect(wxShape* from, wxShape* to, int points = 2, int attachFrom = 0, int attachTo = 0) {
    auto* line = new wxLineShape;
    // The points have to exist before the line is moved, but they have no useful positions yet: a
    // test calls OnMoveLink to bring the ends onto the shapes.
    line->CreateLinePoints(points);
    from->AddLine(line, to, attachFrom, attachTo);
    lines.emplace_back(line);
    return line;
  }
  // Makes a line that joins no shapes. The list needs at least two points, since the first and
  // last are read back as the ends.
  wxLineShape* Free(std::initializer_list<wxRealPoint> points) {
    auto* line = new wxLineShape;
    line->CreateLinePoints(static_cast<int>(points.size()));
    size_t i = 0;
    for (const wxRealPoint& p : points) *line->GetLineControlPoints()->Item(i++)->GetData() = p;
    // Setting the ends to the values they already have is not idle: SetEndPositions also works out
    // the line's centre, which writing the points directly does not. Ends at (0, 0) and (100, 50),
    // for instance, give the centre (50, 25).
    double x1, y1, x2, y2;
    line->GetEndPositions(&x1, &y1, &x2, &y2);
    line->SetEndPositions(x1, y1, x2, y2);
    lines.emplace_back(line);
    return line;
  }
  // Returns a copy of the point, so changing the result does not move the line; to move a point,
  // write through GetData() as Free does.
  static wxRealPoint PointOf(wxLineShape* line, size_t i) { return *line->GetLineControlPoints()->Item(i)->GetData(); }
  void TearDown() override {
    // Every line is unlinked while all shapes still exist. Only then are the lines and after them
    // the shapes destroyed, so neither refers to something already gone.
    for (auto& line : lines) line->Unlink();
    lines.clear();
    owned.clear();
    ShapeLibraryTest::TearDown();
  }
  std::vector<std::unique_ptr<wxShape>> owned;
  std::vector<std::unique_ptr<wxLineShape>> lines;
};

TEST_F(LineShapeTest, StartsWithThreeNamedRegionsAndTakesOnlyClicks) {
  wxLineShape line;
  EXPECT_EQ(line.GetSensitivityFilter(), OP_CLICK_LEFT | OP_CLICK_RIGHT);
  EXPECT_FALSE(line.IsDraggable());
  ASSERT_EQ(line.GetNumberOfTextRegions(), 3);
  EXPECT_EQ(line.GetRegionName(0), "Middle");
  EXPECT_EQ(line.GetRegionName(1), "Start");
  EXPECT_EQ(line.GetRegionName(2), "End");
  EXPECT_DOUBLE_EQ(static_cast<wxShapeRegion*>(line.GetRegions().GetFirst()->GetData())->GetWidth(), 150.0);
  line.CreateLinePoints(3);
  // A new point holds -999 until it is given a place.
  EXPECT_DOUBLE_EQ(PointOf(&line, 1).x, -999.0);
  line.SetEndPositions(0, 0, 100, 50);
  EXPECT_DOUBLE_EQ(line.GetX(), 50.0);
  EXPECT_DOUBLE_EQ(line.GetY(), 25.0);
  // Only the point still at -999 is filled in, halfway between the ends: (0 + 100) / 2 = 50 and (0
  // + 50) / 2 = 25.
  line.PlaceUnsetLinePoints();
  EXPECT_DOUBLE_EQ(PointOf(&line, 1).x, 50.0);
  EXPECT_DOUBLE_EQ(PointOf(&line, 1).y, 25.0);
}

TEST_F(LineShapeTest, TwoPointEndsRunAlongTheLineOfCentresOrAimAtTheOtherAttachment) {
  wxRectangleShape* a = Box(100, 100);
  wxRectangleShape* b = Box(300, 100);
  wxLineShape* line = Connect(a, b);
  line->GetEventHandler()->OnMoveLink();
  // Each box reaches 20 units either side of its centre, so the line runs from 100 + 20 to 300 -
  // 20.
  EXPECT_DOUBLE_EQ(PointOf(line, 0).x, 120.0);
  EXPECT_DOUBLE_EQ(PointOf(line, 0).y, 100.0);
  EXPECT_DOUBLE_EQ(PointOf(line, 1).x, 280.0);

  // The to shape uses attachments: its end is its top attachment, and the from end aims there.
  b->SetAttachmentMode(ATTACHMENT_MODE_EDGE);
  line->SetAttachmentTo(0);
  line->GetEventHandler()->OnMoveLink();
  EXPECT_DOUBLE_EQ(PointOf(line, 1).x, 300.0);
  EXPECT_DOUBLE_EQ(PointOf(line, 1).y, 80.0);
  EXPECT_DOUBLE_EQ(PointOf(line, 0).x, 120.0);
  // The line from the centre (100, 100) to the attachment at (300, 80) rises 20 in 200. At the
  // box's right side, 20 units along, it has risen 2, so y is 98 and not 100.
  EXPECT_DOUBLE_EQ(PointOf(line, 0).y, 98.0);
}

TEST_F(LineShapeTest, ThreePointLineMeetsEachShapeOnTheSideFacingTheInnerPoint) {
  wxRectangleShape* a = Box(100, 100);
  wxRectangleShape* b = Box(100, 300);
  wxLineShape* line = Connect(a, b, 3);
  *line->GetLineControlPoints()->Item(1)->GetData() = wxRealPoint(0, 150);
  line->GetEventHandler()->OnMoveLink();
  // From (100, 100) towards (0, 150) the line drops 1 for every 2 it goes left, so it leaves the
  // left side, 20 units out, at y = 110.
  EXPECT_DOUBLE_EQ(PointOf(line, 0).x, 80.0);
  EXPECT_DOUBLE_EQ(PointOf(line, 0).y, 110.0);
  // From (100, 300) towards (0, 150) the direction is steeper, so the top side is met first, 20
  // units up: x = 100 - 20 * 100 / 150 = 86.667.
  EXPECT_NEAR(PointOf(line, 2).x, 86.6667, 1e-4);
  EXPECT_DOUBLE_EQ(PointOf(line, 2).y, 280.0);
  EXPECT_DOUBLE_EQ(PointOf(line, 1).x, 0.0);  // the inner point stays
}

TEST_F(LineShapeTest, ALoopWithAttachmentsKeepsItsFormWhenItsShapeMoves) {
  for (bool attachments : {true, false}) {
    wxRectangleShape* a = Box(100, 100);
    if (attachments) a->SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    // Both ends join the same box, at attachments 1 and 2, with one inner point giving the loop
    // its form.
    wxLineShape* line = Connect(a, a, 3, 1, 2);
    line->GetEventHandler()->OnMoveLink();  // placed first, so that only the shape's move counts
    *line->GetLineControlPoints()->Item(1)->GetData() = wxRealPoint(160, 160);
    a->Move(150, 120);
    // The box moves by (50, 20). With attachments the inner point goes along, from (160, 160) to
    // (210, 180); without them it stays.
    EXPECT_DOUBLE_EQ(PointOf(line, 1).x, attachments ? 210.0 : 160.0) << attachments;
    EXPECT_DOUBLE_EQ(PointOf(line, 1).y, attachments ? 180.0 : 160.0) << attachments;
  }
}

TEST_F(LineShapeTest, PointEditingTables) {
  wxLineShape* two = Free({{0, 0}, {100, 0}});
  // A line can't drop below two points, so the call refuses and leaves it as it was.
  EXPECT_FALSE(two->RemoveLinePoint());
  EXPECT_EQ(two->InsertLinePoint(), 1);
  // The new point goes into the middle of the segment, and the old end moves up to index 2.
  EXPECT_DOUBLE_EQ(PointOf(two, 1).x, 50.0);
  EXPECT_DOUBLE_EQ(PointOf(two, 2).x, 100.0);
  EXPECT_DOUBLE_EQ(PointOf(two, 0).x, 0.0);

  wxLineShape* four = Free({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
  EXPECT_TRUE(four->RemoveLinePoint());
  ASSERT_EQ(four->GetLineControlPoints()->GetCount(), 3u);
  EXPECT_DOUBLE_EQ(PointOf(four, 1).x, 10.0);  // the third point went
  EXPECT_DOUBLE_EQ(PointOf(four, 2).x, 30.0);

  wxLineShape* straight = Free({{0, 0}, {100, 0}});
  straight->StraightenSegments();
  EXPECT_DOUBLE_EQ(PointOf(straight, 1).y, 0.0);
  wxLineShape* bent = Free({{0, 0}, {20, 20}, {30, 80}, {100, 90}});
  bent->StraightenSegments();
  EXPECT_DOUBLE_EQ(PointOf(bent, 1).y, 0.0);    // reached at 45 degrees: takes its predecessor's y
  EXPECT_DOUBLE_EQ(PointOf(bent, 2).x, 20.0);   // steep: takes its predecessor's x
  // Since the ends are left alone, the last segment may still slant after straightening.
  EXPECT_DOUBLE_EQ(PointOf(bent, 3).x, 100.0);  // the ends never move
  EXPECT_DOUBLE_EQ(PointOf(bent, 0).y, 0.0);
}

TEST_F(LineShapeTest, ClassifiesPositionsAndCountsLinesAtAnAttachment) {
  wxLineShape* line = Free({{0, 0}, {100, 0}});
  // The nearest of the centre and the two ends decides: x = 95 is 5 from the end but 45 from the
  // centre.
  EXPECT_EQ(line->ClassifyLinePosition(50, 0), ARROW_POSITION_MIDDLE);
  EXPECT_EQ(line->ClassifyLinePosition(95, 0), ARROW_POSITION_END);
  EXPECT_EQ(line->ClassifyLinePosition(5, 0), ARROW_POSITION_START);

  wxRectangleShape* lonely = Box(0, 0);
  // The starting value 7 is one that the call can't give here, so the checks prove that both
  // results are written even for a shape with no lines.
  int nth = 7, count = 7;
  line->FindLineOrder(lonely, &nth, &count, false);
  EXPECT_EQ(nth, -1);
  EXPECT_EQ(count, 0);

  wxRectangleShape* a = Box(100, 100);
  wxRectangleShape* b = Box(300, 100);
  wxLineShape* first = Connect(a, b, 2, 1, 3);
  wxLineShape* second = Connect(b, a, 2, 0, 1);  // ends at a's attachment 1
  // The last argument says which end of the line is meant: true for the end that arrives at the
  // shape, false for the one that leaves it. Lines of both directions count together at an
  // attachment, and the numbering starts at 0 in the order they were added.
  second->FindLineOrder(a, &nth, &count, true);
  EXPECT_EQ(nth, 1);
  EXPECT_EQ(count, 2);
  first->FindLineOrder(a, &nth, &count, false);
  EXPECT_EQ(nth, 0);
}

TEST_F(LineShapeTest, HitTestUsesTheDistanceFromTheSegmentOnEitherSide) {
  // The repeated point must neither cause a division by a zero length nor stop the search before
  // the last segment, where (250, 50) lies.
  wxLineShape* line = Free({{0, 100}, {200, 100}, {200, 100}, {300, 0}});  // with a segment of no length
  // The limit is 4 units and is exclusive: 3.9 hits and 4.0 misses on either side. Being near is
  // not enough, though: (-2, 100) is only 2 units from the start, and (350, -50) is exactly in
  // line with the last segment, yet both lie beyond an end and miss.
  const struct {
    double x, y;
    bool hit;
  } cases[] = {{100, 103.9, true}, {100, 96.1, true}, {100, 104.0, false}, {100, 96.0, false},
               {-2, 100, false},   {250, 50, true},   {350, -50, false}};
  for (const auto& c : cases) {
    int attachment = -1;
    double distance = -1;
    EXPECT_EQ(line->HitTest(c.x, c.y, &attachment, &distance), c.hit) << c.x << "," << c.y;
    if (c.hit) {
      // The distance was set to -1 before the call, so this also shows that a hit fills it in, and
      // without a sign for the side.
      EXPECT_GE(distance, 0.0);
    }
  }
  int attachment;
  double distance;
  ASSERT_TRUE(line->HitTest(100, 97, &attachment, &distance));
  EXPECT_NEAR(distance, 3.0, 1e-9);

  wxLineShape empty;
  // With no points there is no segment to measure, and the answer is a plain miss.
  EXPECT_FALSE(empty.HitTest(0, 0, &attachment, &distance));
}

TEST_F(LineShapeTest, LabelRegionsHitAndDrawOnAClearPatch) {
  wxLineShape* line = Free({{0, 100}, {200, 100}});
  ShapeTestCanvasBitmap bitmap(300, 200);
  wxShapeRegion* middle = static_cast<wxShapeRegion*>(line->GetRegions().GetFirst()->GetData());
  middle->SetSize(0, 0);
  line->FormatText(bitmap.dc, "label", 0);
  EXPECT_DOUBLE_EQ(middle->GetWidth(), 100.0);  // an empty region size becomes 100 x 50
  // The region's position is relative to the middle of the line at (100, 100), so its centre moves
  // to (100, 60). With a size of 100 x 50 it covers x 50 to 150 and y 35 to 85.
  middle->SetPosition(0, -40);
  int attachment;
  double distance;
  EXPECT_TRUE(line->HitTest(100, 60, &attachment, &distance));  // inside the region, off the line

  line->SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, 1));
  line->Show(true);
  line->Draw(bitmap.dc);
  EXPECT_TRUE(bitmap.DarkNear(20, 100));
  // The patch is the background (white without a canvas); the text is dark somewhere inside.
  int dark = 0;
  // The scanned area lies inside the label's patch and stays 30 units above the line, so any dark
  // pixel found here belongs to the text.
  for (int x = 60; x <= 140; ++x)
    for (int y = 50; y <= 70; ++y) dark += bitmap.DarkNear(x, y, 0);
  EXPECT_GT(dark, 5);
  line->SetDisableLabel(true);
  ShapeTestCanvasBitmap plain(300, 200);
  line->Draw(plain.dc);
  dark = 0;
  for (int x = 60; x <= 140; ++x)
    for (int y = 50; y <= 70; ++y) dark += plain.DarkNear(x, y, 0);
  // The same area on a new bitmap must be empty, which shows that the flag suppresses the text and
  // not just its patch.
  EXPECT_EQ(dark, 0);
}

TEST_F(LineShapeTest, CopyDuplicatesPointsAndHeadsWithNewIdsButNotLabels) {
  wxLineShape* line = Free({{0, 0}, {50, 50}, {100, 0}});
  wxArrowHead* head = line->AddArrowHead(ARROW_ARROW, ARROW_POSITION_END, 10, 0, "Normal arrowhead");
  line->SetSpline(true);
  line->SetEndAlignmentHorizontal(true, true);
  wxLineShape copy;
  line->Copy(copy);
  ASSERT_EQ(copy.GetLineControlPoints()->GetCount(), 3u);
  // The points are separate objects, so moving one in the copy leaves the first line as it is.
  EXPECT_NE(copy.GetLineControlPoints()->GetFirst()->GetData(), line->GetLineControlPoints()->GetFirst()->GetData());
  EXPECT_DOUBLE_EQ(PointOf(&copy, 1).y, 50.0);
  ASSERT_EQ(copy.GetArrows().GetCount(), 1u);
  auto* copiedHead = static_cast<wxArrowHead*>(copy.GetArrows().GetFirst()->GetData());
  EXPECT_NE(copiedHead->GetId(), head->GetId());
  EXPECT_EQ(copiedHead->GetName(), "Normal arrowhead");
  EXPECT_TRUE(copy.IsSpline());
  EXPECT_TRUE(copy.IsEndAlignmentHorizontal(true));
  EXPECT_EQ(copy.GetLabelShape(0), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Arrowheads

class ArrowHeadTest : public LineShapeTest {};

TEST_F(ArrowHeadTest, HeadsAreFoundInsertedInOrderAndRemoved) {
  wxLineShape* line = Free({{0, 0}, {100, 0}});
  // A line without heads still reports a minimum width of 20.
  EXPECT_DOUBLE_EQ(line->ComputeMinimumWidth(), 20.0);
  wxArrowHead* a = line->AddArrowHead(ARROW_ARROW, ARROW_POSITION_START, 10, 0, "a");
  line->AddArrowHead(ARROW_FILLED_CIRCLE, ARROW_POSITION_END, 8, 0, "Normal arrowhead");
  // The two sizes and the one gap of 5 between them add up to 23, and the factor 1.4 makes that
  // 32.2.
  EXPECT_DOUBLE_EQ(line->ComputeMinimumWidth(), 1.4 * (10 + 5 + 8));
  // Position -1 matches a head at any position; with a definite position, as in the next check,
  // both position and name must fit.
  EXPECT_EQ(line->FindArrowHeadAt(-1, "Normal arrowhead")->GetPosition(), ARROW_POSITION_END);
  EXPECT_EQ(line->FindArrowHeadAt(ARROW_POSITION_START, "Normal arrowhead"), nullptr);
  EXPECT_EQ(line->FindArrowHeadById(a->GetId()), a);

  wxList reference;
  auto* newHead = new wxArrowHead(ARROW_ARROW, ARROW_POSITION_START, 10, 0, "b");
  // The empty reference list doesn't name the head, so the call fails and adds nothing. The head
  // still belongs to the test, which is why it can be offered again below.
  EXPECT_FALSE(line->InsertArrowHeadInOrder(newHead, reference, ARROW_POSITION_START));
  EXPECT_EQ(line->GetArrows().GetCount(), 2u);
  wxArrowHead refA(ARROW_ARROW, 0, 10, 0, "a"), refB(ARROW_ARROW, 0, 10, 0, "b");
  reference.Append(&refA);
  reference.Append(&refB);
  EXPECT_TRUE(line->InsertArrowHeadInOrder(newHead, reference, ARROW_POSITION_START));
  // After "a", which the reference puts first, and before the end head.
  EXPECT_EQ(line->GetArrows().Item(1)->GetData(), newHead);

  wxLineShape* bare = Free({{0, 0}, {10, 0}});
  auto* appended = new wxArrowHead(ARROW_ARROW, 0, 10, 0, "b");
  // The reference puts "a" before "b", but this line has no "a", so the new head simply becomes
  // the only one.
  EXPECT_TRUE(bare->InsertArrowHeadInOrder(appended, reference, 0));
  EXPECT_EQ(bare->GetArrows().GetCount(), 1u);

  // No head stands at position 5, so all three stay.
  line->RemoveArrowHeadsAt(5);
  EXPECT_EQ(line->GetArrows().GetCount(), 3u);
  EXPECT_TRUE(line->RemoveArrowHeadByName("b"));
  EXPECT_FALSE(line->RemoveArrowHeadById(-42));
  EXPECT_TRUE(line->RemoveArrowHeadAt(ARROW_POSITION_END, "Normal arrowhead"));
  // Only "a" is left by now, and -1 clears heads at every position.
  line->RemoveArrowHeadsAt(-1);
  EXPECT_EQ(line->GetArrows().GetCount(), 0u);
}

TEST_F(ArrowHeadTest, CopiesTakeNewIdsAndMetafileHeadsScaleWithTheirSize) {
  wxArrowHead head(ARROW_ARROW, ARROW_POSITION_END, 10, 0, "x", nullptr, 4711);
  EXPECT_EQ(head.GetId(), 4711);
  EXPECT_DOUBLE_EQ(head.GetSpacing(), 5.0);
  wxArrowHead copy(head);
  // The copy draws a fresh id even though the first head was given its own explicitly.
  EXPECT_NE(copy.GetId(), head.GetId());
  EXPECT_EQ(copy.GetName(), "x");

  auto* metafile = new wxPseudoMetaFile;
  metafile->DrawLine(wxPoint(-10, 0), wxPoint(10, 0));
  metafile->SetSize(20, 4);
  wxArrowHead drawn(ARROW_METAFILE, ARROW_POSITION_END, 20, 0, "m", metafile);
  // The head works on the metafile it was handed and not on a copy, so the new width of 30 can be
  // read through the test's own pointer.
  drawn.SetSize(30);
  EXPECT_DOUBLE_EQ(metafile->GetWidth(), 30.0);
  wxArrowHead drawnCopy(drawn);
  // A copied head gets its own metafile, already at the new size; sharing one would let a resize
  // of either head change both.
  EXPECT_NE(drawnCopy.GetMetaFile(), metafile);
  EXPECT_DOUBLE_EQ(drawnCopy.GetMetaFile()->GetWidth(), 30.0);
}

TEST_F(ArrowHeadTest, StackedAndProportionalHeadsSitWhereTheyShould) {
  // Two filled circles at the end, 10 then 8 across with spacing 5: the first touches the last
  // point, the second's tip lies 15 units back.
  wxLineShape* line = Free({{20, 100}, {180, 100}});
  line->SetBrush(wxTheBrushList->FindOrCreateBrush(*wxRED));
  line->AddArrowHead(ARROW_FILLED_CIRCLE, ARROW_POSITION_END, 10);
  line->AddArrowHead(ARROW_FILLED_CIRCLE, ARROW_POSITION_END, 8);
  line->Show(true);
  ShapeTestCanvasBitmap bitmap;
  line->Draw(bitmap.dc);
  // The first circle spans 170 to 180 with its centre at 175. After the gap of 5 the second spans
  // 157 to 165 with its centre at 161, so 167 falls in the gap and 152 lies behind both.
  EXPECT_EQ(bitmap.PixelAt(175, 100), *wxRED);
  EXPECT_EQ(bitmap.PixelAt(161, 100), *wxRED);
  EXPECT_NE(bitmap.PixelAt(167, 100), *wxRED);
  EXPECT_NE(bitmap.PixelAt(152, 100), *wxRED);

  // xOffset 0.5 on a 40-unit segment: proportional, the tip 20 back from the last point.
  wxLineShape* shortLine = Free({{100, 100}, {140, 100}});
  shortLine->SetBrush(wxTheBrushList->FindOrCreateBrush(*wxRED));
  shortLine->AddArrowHead(ARROW_FILLED_CIRCLE, ARROW_POSITION_END, 10, 0.5);
  shortLine->Show(true);
  ShapeTestCanvasBitmap second;
  shortLine->Draw(second.dc);
  // With its tip at 140 - 20 = 120 the circle spans 110 to 120, centre 115. The pixel at 135 is
  // where the centre would be without the offset.
  EXPECT_EQ(second.PixelAt(115, 100), *wxRED);
  EXPECT_NE(second.PixelAt(135, 100), *wxRED);

  // Kinds that draw nothing.
  wxLineShape* none = Free({{100, 100}, {140, 100}});
  none->AddArrowHead(4, ARROW_POSITION_END, 10);
  none->AddArrowHead(ARROW_METAFILE, ARROW_POSITION_END, 10);  // without a metafile
  none->Show(true);
  ShapeTestCanvasBitmap third;
  none->Draw(third.dc);
  // This spot is beside the line, where a head of size 10 would reach, but the line itself at y =
  // 100 stays outside the 1-unit search.
  EXPECT_FALSE(third.DarkNear(137, 104, 1));
}

TEST_F(ArrowHeadTest, MetafileHeadsTurnWithTheLastSegment) {
  // Y grows downwards, so angles grow clockwise on the screen. Keep the shortened constants:
  // 1.570796325 differs from a full-precision pi / 2 by about 1.8e-9, more than the 1e-9 allowed
  // below, so M_PI would make these cases fail.
  const struct {
    wxRealPoint from, to;
    double rotation;
  } cases[] = {
      {{100, 50}, {100, 150}, 1.570796325},                          // down the screen
      {{100, 150}, {100, 50}, 4.712388975},                          // up
      {{50, 150}, {150, 50}, std::atan(-1.0) + 6.2831853},           // right and up
      {{150, 100}, {50, 100}, std::atan(0.0) + 3.14159265},          // left
      {{50, 100}, {150, 120}, std::atan(0.2)},                       // right and down
  };
  for (const auto& c : cases) {
    wxLineShape* line = Free({c.from, c.to});
    auto* metafile = new wxPseudoMetaFile;
    metafile->DrawLine(wxPoint(-5, 0), wxPoint(5, 0));
    metafile->SetSize(10, 2);
    line->AddArrowHead(ARROW_METAFILE, ARROW_POSITION_END, 10, 0, "m", metafile);
    line->Show(true);
    ShapeTestCanvasBitmap bitmap;
    line->Draw(bitmap.dc);
    // Drawing the line turns the metafile itself, so the angle can be read from it afterwards.
    EXPECT_NEAR(metafile->GetCurrentRotation(), c.rotation, 1e-9) << c.to.x << "," << c.to.y;
  }

  // Coordinates that are not numbers skip that head and leave the program running.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  wxLineShape* broken = Free({{0, 0}, {nan, nan}});
  auto* metafile = new wxPseudoMetaFile;
  metafile->DrawLine(wxPoint(-5, 0), wxPoint(5, 0));
  metafile->SetSize(10, 2);
  broken->AddArrowHead(ARROW_METAFILE, ARROW_POSITION_END, 10, 0, "m", metafile);
  // Silences log messages until the end of the scope, so it has to stand before the drawing call.
  wxLogNull quiet;
  ShapeTestCanvasBitmap bitmap;
  broken->DrawArrowHeads(bitmap.dc);
  // The angle is still at its initial 0, which shows that the head was skipped before any turn was
  // applied.
  EXPECT_DOUBLE_EQ(metafile->GetCurrentRotation(), 0.0);
}

// ---------------------------------------------------------------------------------------------
// Crossings

class LineCrossingTest : public LineShapeTest {
 protected:
  void TearDown() override {
    // The diagram only refers to the lines, and the base class is about to delete them, so it has
    // to forget them first.
    diagram.RemoveAllShapes();
    LineShapeTest::TearDown();
  }
  wxLineShape* Add(std::initializer_list<wxRealPoint> points) {
    wxLineShape* line = Free(points);
    diagram.AddShape(line);
    return line;
  }
  wxDiagram diagram;
};

TEST_F(LineCrossingTest, FindsEachCrossingTwiceAndNothingElse) {
  wxLineShape* a = Add({{0, 100}, {200, 100}});
  wxLineShape* b = Add({{100, 0}, {100, 200}});
  Add({{0, 150}, {200, 150.001}});   // parallel to a, nearly: crosses b only
  Add({{300, 0}, {400, 100}, {300, 100}, {400, 0}});  // crosses itself only
  auto* empty = new wxLineShape;  // no points: skipped
  lines.emplace_back(empty);
  diagram.AddShape(empty);
  diagram.AddShape(Box(500, 500));  // not a line

  wxLineCrossings crossings;
  crossings.FindCrossings(diagram);
  // Each line in turn is compared with the others: a finds b, b finds a and the near-parallel
  // line, and that line finds b. That gives 4, with a and b in the first two entries, once in each
  // order.
  ASSERT_EQ(crossings.GetCrossings().GetCount(), 4u);
  auto* first = static_cast<wxLineCrossing*>(crossings.GetCrossings().GetFirst()->GetData());
  auto* second = static_cast<wxLineCrossing*>(crossings.GetCrossings().Item(1)->GetData());
  EXPECT_EQ(first->m_lineShape1, a);
  EXPECT_EQ(first->m_lineShape2, b);
  EXPECT_DOUBLE_EQ(first->m_intersect.x, 100.0);
  EXPECT_DOUBLE_EQ(first->m_intersect.y, 100.0);
  EXPECT_EQ(second->m_lineShape1, b);
  EXPECT_EQ(second->m_lineShape2, a);
  EXPECT_DOUBLE_EQ(second->m_intersect.y, 100.0);
  crossings.ClearCrossings();
  EXPECT_EQ(crossings.GetCrossings().GetCount(), 0u);
}

TEST_F(LineCrossingTest, TouchingAtTheFirstSegmentsStartIsNoCrossingButAtTheSecondsIs) {
  // c starts on d: seen from c that is t = 0 (no crossing); seen from d it is u = 0 (a crossing).
  wxLineShape* c = Add({{100, 100}, {100, 200}});
  wxLineShape* d = Add({{0, 100}, {200, 100}});
  wxLineCrossings crossings;
  crossings.FindCrossings(diagram);
  ASSERT_EQ(crossings.GetCrossings().GetCount(), 1u);
  auto* only = static_cast<wxLineCrossing*>(crossings.GetCrossings().GetFirst()->GetData());
  EXPECT_EQ(only->m_lineShape1, d);
  EXPECT_EQ(only->m_lineShape2, c);

  wxDiagram parallel;
  wxLineShape* p = Free({{0, 0}, {100, 0}});
  wxLineShape* q = Free({{50, 0}, {150, 0}});  // overlapping, parallel
  // These two lines were made with Free rather than Add so that they stand only in this local
  // diagram and not in the fixture's.
  parallel.AddShape(p);
  parallel.AddShape(q);
  crossings.FindCrossings(parallel);
  // Overlapping parallel lines have no single meeting point and give nothing. The count of 0 also
  // shows that FindCrossings drops the result of the search before it.
  EXPECT_EQ(crossings.GetCrossings().GetCount(), 0u);
  parallel.RemoveAllShapes();
}

TEST_F(LineCrossingTest, TheHopLiesOnTheLineAndPaintsOutThePieceUnderIt) {
  for (bool rising : {false, true}) {
    // Without this the second pass would still contain the first pass's lines and find their
    // crossings too.
    diagram.RemoveAllShapes();
    // A segment running right and down, then one running right and up, crossed by a vertical one.
    wxLineShape* slanted = rising ? Add({{50, 150}, {150, 50}}) : Add({{50, 50}, {150, 150}});
    wxLineShape* vertical = Add({{100, 20}, {100, 180}});
    ShapeTestCanvasBitmap bitmap;
    // The tint makes a hop painted out in white visible as an error, so it must match the colour
    // given to the crossings below.
    bitmap.dc.SetBackground(wxBrush(wxColour(200, 220, 255)));
    bitmap.dc.Clear();
    slanted->Show(true);
    vertical->Show(true);
    // The lines have to be drawn before the crossings, since DrawCrossings paints over pixels
    // already there.
    diagram.DrawShapes(bitmap.dc);
    wxLineCrossings crossings;
    crossings.FindCrossings(diagram);
    crossings.SetBackgroundColour(wxColour(200, 220, 255));
    crossings.DrawCrossings(bitmap.dc);
    // The slanted line's own pixels 2 units either side of the crossing are painted out (light),
    // in the background colour: nothing near the hop is white.
    const int along = rising ? -2 : 2;
    // These are points on the slanted line: (102, 102) and (98, 98) when it falls, (102, 98) and
    // (98, 102) when it rises.
    for (const wxPoint& p : {wxPoint(102, 100 + along), wxPoint(98, 100 - along)}) {
      const wxColour c = bitmap.PixelAt(p.x, p.y);
      // The background adds up to 200 + 220 + 255 = 675 and black to 0, so 450 separates the two
      // with room for blended pixels.
      EXPECT_GT(c.Red() + c.Green() + c.Blue(), 450) << rising << " " << p.x;
    }
    for (int dy = -5; dy <= 5; ++dy)
      for (int dx = -5; dx <= 5; ++dx) EXPECT_NE(bitmap.PixelAt(100 + dx, 100 + dy), *wxWHITE);
    // The hop itself is drawn, and the line goes on beyond it.
    EXPECT_TRUE(bitmap.DarkNear(100 - 3, 100 - 3 * (rising ? -1 : 1), 1) || bitmap.DarkNear(100 + 3, 100 + 3 * (rising ? -1 : 1), 1));
    // Twenty units right of the crossing the line is at y = 120 when falling and 80 when rising,
    // well clear of the hop.
    EXPECT_TRUE(bitmap.DarkNear(120, rising ? 80 : 120)) << rising;
  }
}

}  // namespace
