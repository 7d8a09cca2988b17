#include "canvastestsupport.h"

#include "shapes/controlpoint.h"
#include "shapes/polygonshape.h"

#include <wx/dcclient.h>

namespace {

// A rectangle that counts how often it is drawn.
class CountingRectangle : public wxRectangleShape {
 public:
  CountingRectangle() : wxRectangleShape(60, 40) {}
  void OnDraw(wxDC& dc) override {
    ++draws;
    wxRectangleShape::OnDraw(dc);
  }
  int draws = 0;
};

// A line stand-in that hits within 3 units of its horizontal centre line.
class HorizontalTestLine : public wxLineShape {
 public:
  HorizontalTestLine(double x1, double x2, double y) {
    CreateLinePoints(2);
    SetEndPositions(x1, y, x2, y);
    Show(true);
  }
  bool HitTest(double x, double y, int* attachment, double* distance) override {
    double x1, y1, x2, y2;
    GetEndPositions(&x1, &y1, &x2, &y2);
    if (x < x1 || x > x2 || std::fabs(y - y1) > 3) return false;
    *attachment = 0;
    *distance = std::fabs(y - y1);
    return true;
  }
};

TEST_F(ShapeCanvasTest, AClickReachesTheShapeAndAReleaseOnAnotherShapeIsNoClick) {
  wxRectangleShape* a = AddRectangle(100, 100, 60, 40);
  wxRectangleShape* b = AddRectangle(250, 100, 60, 40);
  auto* handlerA = new RecordingCanvasShapeHandler(a);
  auto* handlerB = new RecordingCanvasShapeHandler(b);
  SendMouse(wxEVT_LEFT_DOWN, 100, 100);
  SendMouse(wxEVT_LEFT_UP, 100, 100);
  EXPECT_EQ(handlerA->calls, std::vector<std::string>{"click"});

  handlerA->calls.clear();
  SendMouse(wxEVT_LEFT_DOWN, 100, 100);
  SendMouse(wxEVT_LEFT_UP, 250, 100);  // no motion came between: still a button event
  EXPECT_TRUE(handlerA->calls.empty());
  EXPECT_TRUE(handlerB->calls.empty());

  // The empty canvas gets its own click; a double click there does nothing.
  SendMouse(wxEVT_LEFT_DOWN, 20, 250);
  SendMouse(wxEVT_LEFT_UP, 20, 250);
  SendMouse(wxEVT_LEFT_DCLICK, 20, 250);
  EXPECT_EQ(canvas->calls, std::vector<std::string>{"click"});
}

TEST_F(ShapeCanvasTest, SmallMotionsStartNoDragAndTheFirstLargerOneDoes) {
  wxRectangleShape* shape = AddRectangle(100, 100, 60, 40);
  auto* handler = new RecordingCanvasShapeHandler(shape);
  SendMouse(wxEVT_LEFT_DOWN, 100, 100);
  SendMouse(wxEVT_MOTION, 103, 103, true);  // 3 pixels on both axes: not yet
  EXPECT_TRUE(handler->calls.empty());
  SendMouse(wxEVT_MOTION, 104, 100, true);
  EXPECT_EQ(handler->calls, std::vector<std::string>{"begin"});
  SendMouse(wxEVT_MOTION, 105, 100, true);  // small steps continue a running drag
  EXPECT_EQ(handler->calls, (std::vector<std::string>{"begin", "erase", "drag"}));
  EXPECT_TRUE(canvas->HasCapture());
  SendMouse(wxEVT_LEFT_UP, 110, 100);
  EXPECT_EQ(handler->calls, (std::vector<std::string>{"begin", "erase", "drag", "erase", "end"}));
  EXPECT_FALSE(canvas->HasCapture());
  EXPECT_FALSE(canvas->HasDragFeedback());
  // The shape keeps its offset from the point where the drag began (104): 106, snapped to 105.
  EXPECT_DOUBLE_EQ(shape->GetX(), 105.0);
}

TEST_F(ShapeCanvasTest, TheMovingOutlineIsDrawnAtPaintTimeOverAnImageThatIsNotRedrawn) {
  auto* shape = new CountingRectangle;
  shape->SetBrush(wxTheBrushList->FindOrCreateBrush(*wxRED));
  shape->SetX(100);
  shape->SetY(100);
  shape->Show(true);
  canvas->AddShape(shape);
  canvas->Refresh();
  wxBitmap before = canvas->RenderFrame();
  const int drawsBefore = shape->draws;
  EXPECT_EQ(FramePixel(before, 100, 100), *wxRED);
  EXPECT_EQ(DarkPixelsInColumn(before, 270, 100, 200), 0);

  // The drag begins at (104, 100), 4 units right of the centre; at (300, 150) the 60 x 40 outline
  // is centred on (296, 150), snapped to (295, 150): its left side runs down x = 265.
  SendMouse(wxEVT_LEFT_DOWN, 100, 100);
  SendMouse(wxEVT_MOTION, 104, 100, true);
  SendMouse(wxEVT_MOTION, 200, 120, true);
  SendMouse(wxEVT_MOTION, 300, 150, true);
  ASSERT_TRUE(canvas->HasDragFeedback());
  wxBitmap during = canvas->RenderFrame();
  int dotted = 0;
  for (int x = 264; x <= 266; ++x) dotted += DarkPixelsInColumn(during, x, 134, 166);
  EXPECT_GT(dotted, 6);
  EXPECT_LT(dotted, 3 * 33);                                  // dotted, not solid
  EXPECT_EQ(FramePixel(during, 100, 100), *wxRED);           // the shape still where it was
  EXPECT_EQ(DarkPixelsInColumn(during, 165, 115, 145), 0);   // no outline left at an earlier place
  EXPECT_EQ(shape->draws, drawsBefore);                      // feedback only: the image was reused

  SendMouse(wxEVT_LEFT_UP, 300, 150);
  wxBitmap after = canvas->RenderFrame();
  EXPECT_GT(shape->draws, drawsBefore);
  EXPECT_DOUBLE_EQ(shape->GetX(), 295.0);
  EXPECT_EQ(FramePixel(after, 295, 150), *wxRED);
  EXPECT_EQ(FramePixel(after, 100, 100), *wxWHITE);
  int left = 0;
  for (int x = 264; x <= 266; ++x) left += DarkPixelsInColumn(after, x, 134, 166);
  EXPECT_GE(left, 30);  // now the shape's solid side
}

TEST_F(ShapeCanvasTest, RepaintingPartOfTheImageKeepsTheShapesElsewhere) {
  wxRectangleShape* left = AddRectangle(80, 80, 40, 40);
  wxRectangleShape* right = AddRectangle(300, 200, 40, 40);
  canvas->Refresh();
  canvas->RenderFrame();
  right->SetBrush(wxTheBrushList->FindOrCreateBrush(*wxBLUE));
  right->Refresh();  // only its own area
  wxBitmap frameShot = canvas->RenderFrame();
  EXPECT_EQ(FramePixel(frameShot, 300, 200), *wxBLUE);
  EXPECT_EQ(FramePixel(frameShot, 80, 80), *wxRED);
  (void)left;
}

TEST_F(ShapeCanvasTest, ALineThatCannotBeDraggedHandsTheDragToTheCanvas) {
  auto* line = new HorizontalTestLine(50, 250, 100);
  canvas->AddShape(line);
  LeftDrag(100, 100, 200, 200);
  EXPECT_EQ(canvas->calls.front(), "begin");
  EXPECT_EQ(canvas->calls.back(), "end");
  EXPECT_FALSE(canvas->HasCapture());
}

TEST_F(ShapeCanvasTest, FindShapePrefersALineOverAShapeThatWhollyContainsIt) {
  wxRectangleShape* big = AddRectangle(150, 100, 280, 100);
  auto* line = new HorizontalTestLine(50, 250, 100);
  canvas->AddShape(line);
  wxRectangleShape* small = AddRectangle(150, 100, 20, 20);
  int attachment = -1;
  EXPECT_EQ(canvas->FindShape(150, 101, &attachment), small);  // small does not contain the line
  EXPECT_EQ(canvas->FindShape(100, 101, &attachment), line);   // big does
  EXPECT_EQ(canvas->FindShape(100, 130, &attachment), big);
  EXPECT_EQ(canvas->FindShape(100, 101, &attachment, wxCLASSINFO(wxRectangleShape)), big);
  EXPECT_EQ(canvas->FindShape(150, 101, &attachment, nullptr, small), line);
  EXPECT_EQ(canvas->FindShape(390, 280, &attachment), nullptr);

  // Sensitivity: a child that takes no clicks hands them to its parent.
  small->SetParent(big);
  big->GetChildren().Append(small);
  small->SetSensitivityFilter(OP_DRAG_LEFT);
  EXPECT_EQ(canvas->FindFirstSensitiveShape(150, 101, &attachment, OP_CLICK_LEFT), big);
  big->SetSensitivityFilter(0);
  EXPECT_EQ(canvas->FindFirstSensitiveShape(150, 101, &attachment, OP_CLICK_LEFT), nullptr);
  big->GetChildren().DeleteObject(small);
  small->SetParent(nullptr);

  EXPECT_TRUE(WhollyContains(big, small));
  EXPECT_FALSE(WhollyContains(small, big));
}

TEST_F(ShapeCanvasTest, HandlesSitFourUnitsOutsideAndResizeTheShape) {
  wxRectangleShape* shape = AddRectangle(150, 150, 100, 50);
  shape->Select(true);
  ASSERT_EQ(shape->GetControlPoints().GetCount(), 8u);
  const double expected[8][2] = {{-54, -29}, {0, -29}, {54, -29}, {54, 0}, {54, 29}, {0, 29}, {-54, 29}, {-54, 0}};
  const int kinds[8] = {3, 1, 3, 2, 3, 1, 3, 2};
  int i = 0;
  for (wxNode* node = shape->GetControlPoints().GetFirst(); node; node = node->GetNext(), ++i) {
    auto* handle = static_cast<wxControlPoint*>(node->GetData());
    EXPECT_DOUBLE_EQ(handle->m_xoffset, expected[i][0]) << i;
    EXPECT_DOUBLE_EQ(handle->m_yoffset, expected[i][1]) << i;
    EXPECT_EQ(handle->m_type, kinds[i]) << i;
  }
  // Handles are drawn: a black square at the right-hand one.
  canvas->Refresh();
  EXPECT_EQ(FramePixel(canvas->RenderFrame(), 204, 150), *wxBLACK);
  // They are found before the shape.
  int attachment;
  auto* right = static_cast<wxControlPoint*>(shape->GetControlPoints().Item(3)->GetData());
  EXPECT_EQ(canvas->FindShape(204, 150, &attachment), right);

  // Dragging the right-hand handle 70 units right of the centre: 140 wide, the height kept.
  SendMouse(wxEVT_LEFT_DOWN, 204, 150);
  SendMouse(wxEVT_MOTION, 214, 150, true);
  SendMouse(wxEVT_MOTION, 220, 150, true);
  ASSERT_TRUE(canvas->HasDragFeedback());
  EXPECT_GT(DarkPixelsInColumn(canvas->RenderFrame(), 220, 128, 172) +
                DarkPixelsInColumn(canvas->RenderFrame(), 219, 128, 172), 5);
  SendMouse(wxEVT_LEFT_UP, 220, 150);
  EXPECT_DOUBLE_EQ(shape->GetWidth(), 140.0);
  EXPECT_DOUBLE_EQ(shape->GetHeight(), 50.0);
  EXPECT_DOUBLE_EQ(shape->GetX(), 150.0);
  EXPECT_FALSE(canvas->HasDragFeedback());
  EXPECT_DOUBLE_EQ(right->m_xoffset, 74.0);  // the handles moved out with the shape
  shape->Select(false);
  EXPECT_EQ(shape->GetControlPoints().GetCount(), 0u);
  EXPECT_EQ(diagram.GetCount(), 1);
}

TEST_F(ShapeCanvasTest, SizingMathsWithAndWithoutCentreResize) {
  const struct {
    bool centreResize, aspect, fixedWidth;
    int handle;  // index in the handle list
    double x, y;
    double width, height, centreX, centreY;
  } cases[] = {
      {true, true, false, 3, 70, 0, 140, 70, 0, 0},      // right-hand, aspect kept
      {true, false, false, 3, 70, 0, 140, 50, 0, 0},     // right-hand, height kept
      {true, false, false, 4, 70, 40, 140, 80, 0, 0},    // corner: both follow
      {true, false, true, 4, 70, 40, 100, 80, 0, 0},     // fixed width
      {false, false, false, 4, 80, 40, 130, 65, 15, 7.5},  // corner from the top-left fixed point
      {false, false, false, 5, 80, 60, 100, 85, 0, 17.5},  // bottom side: width kept
  };
  for (const auto& c : cases) {
    wxRectangleShape shape(100, 50);
    shape.SetCentreResize(c.centreResize);
    shape.SetMaintainAspectRatio(c.aspect);
    shape.SetFixedSize(c.fixedWidth, false);
    shape.MakeControlPoints();  // no canvas: in the list only
    auto* handle = static_cast<wxControlPoint*>(shape.GetControlPoints().Item(c.handle)->GetData());
    shape.GetEventHandler()->OnSizingBeginDragLeft(handle, handle->GetX(), handle->GetY());
    shape.GetEventHandler()->OnSizingDragLeft(handle, true, c.x, c.y);
    shape.GetEventHandler()->OnSizingEndDragLeft(handle, c.x, c.y);
    EXPECT_DOUBLE_EQ(shape.GetWidth(), c.width) << c.handle << " " << c.x;
    EXPECT_DOUBLE_EQ(shape.GetHeight(), c.height) << c.handle << " " << c.x;
    EXPECT_DOUBLE_EQ(shape.GetX(), c.centreX);
    EXPECT_DOUBLE_EQ(shape.GetY(), c.centreY);
    shape.DeleteControlPoints();
  }
}

TEST_F(ShapeCanvasTest, PolygonHandleDragShowsTheScaledOutlineAndResizes) {
  auto* polygon = new wxPolygonShape;
  auto* points = new wxRealPointList;
  for (const wxRealPoint& p : {wxRealPoint(-40, -40), wxRealPoint(40, -40), wxRealPoint(40, 40), wxRealPoint(-40, 40)})
    points->Append(new wxRealPoint(p));
  polygon->Create(points);
  polygon->SetX(150);
  polygon->SetY(150);
  polygon->Show(true);
  canvas->AddShape(polygon);
  polygon->Select(true);
  ASSERT_EQ(polygon->GetControlPoints().GetCount(), 4u);
  // The bottom-right vertex: the drag begins 44,44 off the centre and ends 60,60 off it, so the
  // square grows from 80 to 80 x 60 / 44 (an outline with its left side near x = 95).
  SendMouse(wxEVT_LEFT_DOWN, 190, 190);
  SendMouse(wxEVT_MOTION, 194, 194, true);
  SendMouse(wxEVT_MOTION, 210, 210, true);
  wxBitmap during = canvas->RenderFrame();
  int dark = 0;
  for (int x = 94; x <= 97; ++x) dark += DarkPixelsInColumn(during, x, 110, 190);
  EXPECT_GT(dark, 10);
  SendMouse(wxEVT_LEFT_UP, 210, 210);
  double w, h;
  polygon->GetBoundingBoxSize(&w, &h);
  EXPECT_NEAR(w, 80.0 * 60 / 44, 1e-9);
  EXPECT_NEAR(h, 80.0 * 60 / 44, 1e-9);
  polygon->Select(false);
}

TEST_F(ShapeCanvasTest, LosingTheMouseAbandonsTheDrag) {
  wxRectangleShape* shape = AddRectangle(100, 100, 60, 40);
  SendMouse(wxEVT_LEFT_DOWN, 100, 100);
  SendMouse(wxEVT_MOTION, 200, 100, true);
  ASSERT_TRUE(canvas->HasDragFeedback());
  wxMouseCaptureLostEvent lost(canvas->GetId());
  lost.SetEventObject(canvas);
  canvas->GetEventHandler()->ProcessEvent(lost);
  if (canvas->HasCapture()) canvas->ReleaseMouse();  // a synthesised loss leaves the real capture
  EXPECT_FALSE(canvas->HasDragFeedback());
  SendMouse(wxEVT_MOTION, 250, 100, true);
  SendMouse(wxEVT_LEFT_UP, 250, 100);
  EXPECT_DOUBLE_EQ(shape->GetX(), 100.0);  // nothing of the drag applied
  EXPECT_FALSE(canvas->HasDragFeedback());
  wxBitmap frameShot = canvas->RenderFrame();
  EXPECT_EQ(DarkPixelsInColumn(frameShot, 220, 80, 120), 0);
}

TEST_F(ShapeCanvasTest, WithoutADiagramMouseEventsDoNothingAndPaintingShowsTheBackground) {
  AddRectangle(100, 100, 60, 40);
  canvas->SetDiagram(nullptr);
  SendMouse(wxEVT_LEFT_DOWN, 100, 100);
  SendMouse(wxEVT_MOTION, 200, 100, true);
  SendMouse(wxEVT_LEFT_UP, 200, 100);
  canvas->Refresh();
  wxBitmap frameShot = canvas->RenderFrame();
  EXPECT_EQ(FramePixel(frameShot, 100, 100), *wxWHITE);
  EXPECT_TRUE(canvas->calls.empty());
  int attachment;
  EXPECT_EQ(canvas->FindShape(100, 100, &attachment), nullptr);
}

TEST_F(ShapeCanvasTest, BufferIsReusedWhenLargeEnoughAndRefusesEmptySizes) {
  EXPECT_FALSE(canvas->EnsureBufferSize(wxSize(0, 10)));
  EXPECT_FALSE(canvas->EnsureBufferSize(wxSize(10, -1)));
  EXPECT_TRUE(canvas->EnsureBufferSize(wxSize(500, 400)));
  EXPECT_TRUE(canvas->EnsureBufferSize(wxSize(100, 100)));
  EXPECT_TRUE(canvas->EnsureBufferSize());
  int x = -1, y = -1;
  canvas->GetScrollPixelOffset(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  double sx = 12.4, sy = 2.6;
  canvas->Snap(&sx, &sy);
  EXPECT_DOUBLE_EQ(sx, 10.0);
  EXPECT_DOUBLE_EQ(sy, 5.0);
}

TEST_F(ShapeCanvasTest, ScrolledCanvasConvertsMousePositionsToDiagramUnits) {
  canvas->SetScrollbars(10, 10, 100, 100);
  canvas->Scroll(5, 3);
  wxRectangleShape* shape = AddRectangle(150, 130, 60, 40);
  auto* handler = new RecordingCanvasShapeHandler(shape);
  SendMouse(wxEVT_LEFT_DOWN, 100, 100);  // client (100, 100) is diagram (150, 130)
  SendMouse(wxEVT_LEFT_UP, 100, 100);
  EXPECT_EQ(handler->calls, std::vector<std::string>{"click"});
}

}  // namespace
