#include "canvastestsupport.h"

namespace {

class LineCanvasTest : public ShapeCanvasTest {
 protected:
  wxLineShape* Connect(wxShape* from, wxShape* to, int points = 2) {
    auto* line = new wxLineShape;
    line->CreateLinePoints(points);
    from->AddLine(line, to);
    line->Show(true);
    canvas->AddShape(line);
    line->GetEventHandler()->OnMoveLink();
    return line;
  }
  wxLineShape* FreeLine(double x1, double y1, double x2, double y2) {
    auto* line = new wxLineShape;
    line->CreateLinePoints(2);
    line->SetEndPositions(x1, y1, x2, y2);
    line->Show(true);
    canvas->AddShape(line);
    return line;
  }
  void TearDown() override {
    // Lines first, deselected, so that no handle or label outlives its line.
    for (wxNode* node = diagram.GetShapeList()->GetFirst(); node; node = node->GetNext()) {
      auto* shape = static_cast<wxShape*>(node->GetData());
      if (shape->IsSelected() && shape->IsKindOf(wxCLASSINFO(wxLineShape))) {
        shape->Select(false);
        node = diagram.GetShapeList()->GetFirst();
      }
    }
    ShapeCanvasTest::TearDown();
  }
};

TEST_F(LineCanvasTest, ANearerLineWinsOnEitherSide) {
  FreeLine(50, 100, 250, 100);
  wxLineShape* lower = FreeLine(50, 105, 250, 105);
  int attachment;
  // 3.5 below the first line (its negative side) and 1.5 above the second.
  EXPECT_EQ(canvas->FindShape(150, 103.5, &attachment), lower);
}

TEST_F(LineCanvasTest, HandlesSitOnThePointsAndOnlyOnACanvas) {
  wxLineShape offCanvas;
  offCanvas.CreateLinePoints(2);
  offCanvas.MakeControlPoints();
  EXPECT_EQ(offCanvas.GetControlPoints().GetCount(), 0u);

  wxLineShape* line = FreeLine(50, 100, 250, 100);
  line->Select(true);
  ASSERT_EQ(line->GetControlPoints().GetCount(), 2u);
  auto* first = static_cast<wxLineControlPoint*>(line->GetControlPoints().GetFirst()->GetData());
  auto* last = static_cast<wxLineControlPoint*>(line->GetControlPoints().GetLast()->GetData());
  EXPECT_EQ(first->m_type, CONTROL_POINT_ENDPOINT_FROM);
  EXPECT_EQ(last->m_type, CONTROL_POINT_ENDPOINT_TO);
  EXPECT_DOUBLE_EQ(last->GetX(), 250.0);
  canvas->Refresh();
  EXPECT_EQ(FramePixel(canvas->RenderFrame(), 250, 101), *wxBLACK);
  line->Select(false);
  EXPECT_EQ(line->GetControlPoints().GetCount(), 0u);
}

TEST_F(LineCanvasTest, DraggingAnInnerHandleBendsTheLineOnTheGrid) {
  wxRectangleShape* a = AddRectangle(60, 150, 40, 40);
  wxRectangleShape* b = AddRectangle(300, 150, 40, 40);
  wxLineShape* line = Connect(a, b, 3);
  line->Select(true);
  ASSERT_EQ(line->GetControlPoints().GetCount(), 3u);
  auto* inner = static_cast<wxLineControlPoint*>(line->GetControlPoints().Item(1)->GetData());
  EXPECT_EQ(inner->m_type, CONTROL_POINT_LINE);
  const double x0 = inner->GetX(), y0 = inner->GetY();
  SendMouse(wxEVT_LEFT_DOWN, x0, y0);
  SendMouse(wxEVT_MOTION, x0 + 10, y0 - 20, true);
  const wxRealPoint during = *line->GetLineControlPoints()->Item(1)->GetData();
  EXPECT_DOUBLE_EQ(std::fmod(during.x, 5.0), 0.0);
  EXPECT_DOUBLE_EQ(std::fmod(during.y, 5.0), 0.0);
  SendMouse(wxEVT_MOTION, 181, 62, true);
  SendMouse(wxEVT_LEFT_UP, 181, 62);
  const wxRealPoint after = *line->GetLineControlPoints()->Item(1)->GetData();
  EXPECT_DOUBLE_EQ(after.x, 180.0);
  EXPECT_DOUBLE_EQ(after.y, 60.0);
  // The ends followed: they face the bent point now.
  EXPECT_LT(line->GetLineControlPoints()->GetFirst()->GetData()->y, 150.0);
  EXPECT_FALSE(canvas->HasCapture());
}

TEST_F(LineCanvasTest, DraggingAnEndHandleReattachesOnlyOverItsShape) {
  wxRectangleShape* a = AddRectangle(60, 150, 40, 40);
  wxRectangleShape* b = AddRectangle(300, 150, 60, 60);
  b->SetAttachmentMode(ATTACHMENT_MODE_EDGE);
  wxLineShape* line = Connect(a, b);
  line->SetAttachmentTo(3);  // the left side
  line->GetEventHandler()->OnMoveLink();
  line->Select(true);
  auto* end = static_cast<wxLineControlPoint*>(line->GetControlPoints().GetLast()->GetData());
  const double x0 = end->GetX(), y0 = end->GetY();
  EXPECT_DOUBLE_EQ(x0, 270.0);

  // Released outside the shape: nothing changes.
  SendMouse(wxEVT_LEFT_DOWN, x0, y0);
  SendMouse(wxEVT_MOTION, x0 - 10, y0 + 40, true);
  SendMouse(wxEVT_LEFT_UP, 200, 250);
  EXPECT_EQ(line->GetAttachmentTo(), 3);

  // Released over the shape's bottom side: attached there.
  end = static_cast<wxLineControlPoint*>(line->GetControlPoints().GetLast()->GetData());
  SendMouse(wxEVT_LEFT_DOWN, end->GetX(), end->GetY());
  SendMouse(wxEVT_MOTION, end->GetX() + 10, end->GetY() + 10, true);
  SendMouse(wxEVT_LEFT_UP, 300, 176);
  EXPECT_EQ(line->GetAttachmentTo(), 2);
  EXPECT_DOUBLE_EQ(line->GetLineControlPoints()->GetLast()->GetData()->y, 180.0);
}

TEST_F(LineCanvasTest, LabelsAppearWithSelectionAndDragTheirText) {
  wxLineShape* line = FreeLine(50, 150, 250, 150);
  {
    wxClientDC dc(canvas);
    line->FormatText(dc, "middle", 0);
  }
  line->Select(true);
  wxLabelShape* label = line->GetLabelShape(0);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->IsShown());
  EXPECT_DOUBLE_EQ(label->GetX(), 150.0);
  EXPECT_NE(diagram.GetShapeList()->Find(label), nullptr);

  // A click on the label is a click on the line.
  auto* handler = new RecordingCanvasShapeHandler(line);
  SendMouse(wxEVT_LEFT_DOWN, 150, 140);
  SendMouse(wxEVT_LEFT_UP, 150, 140);
  EXPECT_EQ(handler->calls, std::vector<std::string>{"click"});

  // Dragging the label moves the text: the region keeps the offset from its anchor. The drag
  // begins at (150, 120), 30 above the label's centre, and ends at (150, 100): the label at 130.
  SendMouse(wxEVT_LEFT_DOWN, 150, 140);
  SendMouse(wxEVT_MOTION, 150, 120, true);
  SendMouse(wxEVT_MOTION, 150, 100, true);
  SendMouse(wxEVT_LEFT_UP, 150, 100);
  double offsetX, offsetY;
  static_cast<wxShapeRegion*>(line->GetRegions().GetFirst()->GetData())->GetPosition(&offsetX, &offsetY);
  EXPECT_DOUBLE_EQ(offsetX, 0.0);
  EXPECT_DOUBLE_EQ(offsetY, -20.0);

  line->Select(false);
  EXPECT_EQ(line->GetLabelShape(0), label);  // kept allocated
  EXPECT_FALSE(label->IsShown());
  EXPECT_EQ(diagram.GetShapeList()->Find(label), nullptr);

  // Without handles a label draws nothing.
  line->SetDrawHandles(false);
  ShapeTestCanvasBitmap bitmap;
  label->Show(true);
  label->Draw(bitmap.dc);
  EXPECT_FALSE(bitmap.DarkNear(static_cast<int>(label->GetX() - label->GetWidth() / 2), static_cast<int>(label->GetY()), 1));
  label->Show(false);
}

// Copying another version of a line onto it replaces its regions: the label it keeps between selections
// stands for the new region of its index when it shows again, at that region's place and size.
TEST_F(LineCanvasTest, ALabelKeptBetweenSelectionsFollowsTheRegionsACopyBrings) {
  wxLineShape* line = FreeLine(50, 150, 250, 150);
  {
    wxClientDC dc(canvas);
    line->FormatText(dc, "middle", 0);
  }
  line->Select(true);
  wxLabelShape* label = line->GetLabelShape(0);
  ASSERT_NE(label, nullptr);
  line->Select(false);

  wxLineShape other;
  line->Copy(other);
  auto* otherRegion = static_cast<wxShapeRegion*>(other.GetRegions().GetFirst()->GetData());
  otherRegion->SetSize(60, 30);
  otherRegion->SetPosition(0, -40);
  other.Copy(*line);
  auto* region = static_cast<wxShapeRegion*>(line->GetRegions().GetFirst()->GetData());
  EXPECT_EQ(label->GetRegion(), region);

  line->Select(true);
  EXPECT_EQ(line->GetLabelShape(0), label);
  EXPECT_EQ(label->GetRegion(), region);
  EXPECT_DOUBLE_EQ(label->GetWidth(), 60.0);
  EXPECT_DOUBLE_EQ(label->GetHeight(), 30.0);
  EXPECT_DOUBLE_EQ(label->GetY(), 110.0);
}

}  // namespace
