#include "canvastestsupport.h"

#include "shapes/composite.h"
#include "shapes/dividedshape.h"

namespace {

class CompositeCanvasTest : public ShapeCanvasTest {
 protected:
  // A 200 x 100 container centred on (150, 100), split into a left and a right half, on the canvas.
  wxCompositeShape* AddSplitContainer() {
    diagram.SetSnapToGrid(false);
    auto* composite = new wxCompositeShape;
    composite->SetSize(200, 100);
    composite->SetX(150);
    composite->SetY(100);
    composite->Show(true);
    canvas->AddShape(composite);
    composite->MakeContainer();
    static_cast<wxDivisionShape*>(composite->GetDivisions().GetFirst()->GetData())->Divide(wxHORIZONTAL);
    return composite;
  }
  wxDivisionShape* Division(wxCompositeShape* composite, size_t i) {
    return static_cast<wxDivisionShape*>(composite->GetDivisions().Item(i)->GetData());
  }
};

TEST_F(CompositeCanvasTest, DraggingInsideADivisionMovesTheWholeCompositeWithAPaintedOutline) {
  wxCompositeShape* composite = AddSplitContainer();
  wxDivisionShape* right = Division(composite, 1);
  ASSERT_TRUE(diagram.GetShapeList()->Member(right));
  canvas->Refresh();
  canvas->RenderFrame();

  // Divisions do not take left drags: the drag goes to the composite, whose outline follows.
  SendMouse(wxEVT_LEFT_DOWN, 200, 100);
  SendMouse(wxEVT_MOTION, 210, 110, true);
  SendMouse(wxEVT_MOTION, 230, 140, true);
  ASSERT_TRUE(canvas->HasDragFeedback());
  wxBitmap during = canvas->RenderFrame();
  // The drag began at the first motion, (210, 110): the outline is 20 right and 30 down, its left
  // side at x = 70 between y = 80 and 180.
  int outline = 0;
  for (int x = 69; x <= 71; ++x) outline += DarkPixelsInColumn(during, x, 90, 170);
  EXPECT_GT(outline, 6);
  EXPECT_DOUBLE_EQ(composite->GetX(), 150);  // nothing moves before the release

  SendMouse(wxEVT_LEFT_UP, 230, 140);
  EXPECT_FALSE(canvas->HasDragFeedback());
  EXPECT_DOUBLE_EQ(composite->GetX(), 170);
  EXPECT_DOUBLE_EQ(composite->GetY(), 130);
  EXPECT_DOUBLE_EQ(right->GetX(), 220);
  EXPECT_DOUBLE_EQ(right->GetY(), 130);
}

TEST_F(CompositeCanvasTest, DraggingADivisionHandleMovesTheSharedEdge) {
  wxCompositeShape* composite = AddSplitContainer();
  wxDivisionShape* left = Division(composite, 0);
  wxDivisionShape* right = Division(composite, 1);
  composite->Select(true);
  // The left half's one handle sits on its right edge, at (150, 100).
  ASSERT_EQ(left->GetControlPoints().GetCount(), 1u);
  auto* handle = static_cast<wxShape*>(left->GetControlPoints().GetFirst()->GetData());
  EXPECT_DOUBLE_EQ(handle->GetX(), 150);
  canvas->Refresh();
  canvas->RenderFrame();

  LeftDrag(150, 100, 120, 100);
  EXPECT_DOUBLE_EQ(left->GetWidth(), 70);
  EXPECT_DOUBLE_EQ(right->GetX() - right->GetWidth() / 2, 120);
  EXPECT_DOUBLE_EQ(right->GetWidth(), 130);

  // Past the composite's right edge: both halves stay as they were.
  LeftDrag(120, 100, 300, 100);
  EXPECT_DOUBLE_EQ(left->GetWidth(), 70);
  EXPECT_DOUBLE_EQ(right->GetWidth(), 130);
  composite->Select(false);
}

TEST_F(CompositeCanvasTest, ABoundaryDragOfADividedShapeShowsALineAcrossIt) {
  diagram.SetSnapToGrid(false);
  auto* shape = new wxDividedShape(120, 90);
  for (int i = 0; i < 3; ++i) {
    auto* region = new wxShapeRegion;
    region->SetProportions(0.0, 1.0 / 3.0);
    shape->AddRegion(region);
  }
  shape->SetX(150);
  shape->SetY(150);
  shape->SetSize(120, 90);
  shape->Show(true);
  canvas->AddShape(shape);
  shape->Select(true);
  canvas->Refresh();
  canvas->RenderFrame();

  // The first boundary at y = 105 + 30; dragged to 120.
  SendMouse(wxEVT_LEFT_DOWN, 150, 135);
  SendMouse(wxEVT_MOTION, 150, 128, true);
  SendMouse(wxEVT_MOTION, 150, 120, true);
  ASSERT_TRUE(canvas->HasDragFeedback());
  wxBitmap during = canvas->RenderFrame();
  const wxImage image = during.ConvertToImage();
  int dark = 0;
  for (int x = 100; x <= 200; ++x) dark += image.GetRed(x, 120) + image.GetGreen(x, 120) + image.GetBlue(x, 120) < 384;
  EXPECT_GT(dark, 10);
  SendMouse(wxEVT_LEFT_UP, 150, 120);
  double px, proportion;
  static_cast<wxShapeRegion*>(shape->GetRegions().GetFirst()->GetData())->GetProportion(&px, &proportion);
  EXPECT_NEAR(proportion, 15.0 / 90.0, 1e-9);
  shape->Select(false);
}

}  // namespace
