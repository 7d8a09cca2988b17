#include "shapetestsupport.h"

#include "shapes/diagram.h"

#include <vector>

namespace {

// Notes when it leaves a diagram and when it draws.
class DiagramProbeShape : public wxRectangleShape {
 public:
  explicit DiagramProbeShape(long id = 0) : wxRectangleShape(10, 10) {
    SetId(id);
    Show(true);
  }
  void OnRemoveFromDiagram() override { ++removals; }
  void OnDraw(wxDC& dc) override { ++draws; }
  int removals = 0;
  int draws = 0;
};

std::vector<wxShape*> DiagramOrder(wxDiagram& diagram) {
  std::vector<wxShape*> order;
  for (wxNode* node = diagram.GetShapeList()->GetFirst(); node; node = node->GetNext())
    order.push_back(static_cast<wxShape*>(node->GetData()));
  return order;
}

class DiagramTest : public ShapeLibraryTest {};

TEST_F(DiagramTest, StartsWithSnappingOnSpacingFiveToleranceThreeAndQuickEditOff) {
  wxDiagram diagram;
  EXPECT_TRUE(diagram.GetSnapToGrid());
  EXPECT_DOUBLE_EQ(diagram.GetGridSpacing(), 5.0);
  EXPECT_EQ(diagram.GetMouseTolerance(), 3);
  EXPECT_FALSE(diagram.GetQuickEditMode());
  EXPECT_EQ(diagram.GetCount(), 0);
  EXPECT_EQ(diagram.GetCanvas(), nullptr);
}

TEST_F(DiagramTest, AddShapePlacesAfterAGivenShapeOrAppendsAndNeverDuplicates) {
  wxDiagram diagram;
  DiagramProbeShape a, b, c, d, stranger;
  diagram.AddShape(&a);
  diagram.AddShape(&b);
  diagram.AddShape(&c, &a);  // between a and b
  EXPECT_EQ(DiagramOrder(diagram), (std::vector<wxShape*>{&a, &c, &b}));
  diagram.AddShape(&d, &b);  // after the last: appended
  EXPECT_EQ(DiagramOrder(diagram), (std::vector<wxShape*>{&a, &c, &b, &d}));
  diagram.RemoveShape(&d);
  diagram.AddShape(&d, &stranger);  // after a shape not in the diagram: appended
  EXPECT_EQ(DiagramOrder(diagram), (std::vector<wxShape*>{&a, &c, &b, &d}));

  // A shape already there keeps its place and its canvas.
  auto* canvas = reinterpret_cast<wxShapeCanvas*>(&diagram);  // only compared, never used
  a.SetCanvas(canvas);
  diagram.AddShape(&a, &d);
  EXPECT_EQ(DiagramOrder(diagram), (std::vector<wxShape*>{&a, &c, &b, &d}));
  EXPECT_EQ(a.GetCanvas(), canvas);
  a.SetCanvas(nullptr);

  diagram.InsertShape(&stranger);
  EXPECT_EQ(DiagramOrder(diagram).front(), &stranger);
  diagram.RemoveAllShapes();
  EXPECT_EQ(diagram.GetCount(), 0);
  EXPECT_EQ(a.removals + b.removals + c.removals, 0);  // not told, not deleted
}

TEST_F(DiagramTest, RemoveShapeTellsTheShape) {
  wxDiagram diagram;
  DiagramProbeShape a, b;
  diagram.AddShape(&a);
  diagram.AddShape(&b);
  diagram.RemoveShape(&a);
  EXPECT_EQ(a.removals, 1);
  EXPECT_EQ(DiagramOrder(diagram), (std::vector<wxShape*>{&b}));
}

TEST_F(DiagramTest, DeleteAllShapesDeletesTopLevelShapesOnlyAndParentsTakeTheirChildren) {
  // A parent that owns its child, as a composite does: deleting it deletes the child, which leaves
  // the diagram on its own way out.
  class OwningParent : public DiagramProbeShape {
   public:
    ~OwningParent() override {
      for (wxNode* node = GetChildren().GetFirst(); node;) {
        wxNode* next = node->GetNext();
        delete static_cast<wxShape*>(node->GetData());
        node = next;
      }
    }
  };
  wxDiagram diagram;
  auto* parent = new OwningParent;
  auto* child = new DiagramProbeShape;
  parent->GetChildren().Append(child);
  child->SetParent(parent);
  auto* loner = new DiagramProbeShape;
  diagram.AddShape(child);  // the child stands first: it must be skipped, not deleted directly
  diagram.AddShape(parent);
  diagram.AddShape(loner);
  // Without a canvas nothing takes the child out of the list when its parent deletes it; this
  // handler does, as the canvas would.
  struct ChildRemover : wxShapeEvtHandler {
    wxDiagram* diagram = nullptr;
    void OnDelete() override {
      diagram->GetShapeList()->DeleteObject(GetShape());
      wxShapeEvtHandler::OnDelete();
    }
  };
  auto* remover = new ChildRemover;
  remover->diagram = &diagram;
  remover->SetShape(child);
  remover->SetPreviousHandler(child);
  child->SetEventHandler(remover);

  diagram.DeleteAllShapes();
  EXPECT_EQ(diagram.GetCount(), 0);
}

TEST_F(DiagramTest, SnapPointRoundsToTheGridTowardZero) {
  wxDiagram diagram;
  const struct {
    double in, out;
  } cases[] = {{7.4, 5.0}, {7.6, 10.0}, {-7.4, 0.0}, {12.5, 15.0}, {-2.4, 0.0}, {0.0, 0.0}};
  for (const auto& c : cases) {
    double x = c.in, y = c.in;
    diagram.SnapPoint(&x, &y);
    EXPECT_DOUBLE_EQ(x, c.out) << c.in;
    EXPECT_DOUBLE_EQ(y, c.out) << c.in;
  }
  diagram.SetSnapToGrid(false);
  double x = 7.4, y = -2.4;
  diagram.SnapPoint(&x, &y);
  EXPECT_DOUBLE_EQ(x, 7.4);
  EXPECT_DOUBLE_EQ(y, -2.4);
}

TEST_F(DiagramTest, FindsShapesByIdAndDrawsTopLevelShapesWithoutACanvas) {
  wxDiagram diagram;
  DiagramProbeShape a(11), b(12), child(13);
  child.SetParent(&a);
  diagram.AddShape(&a);
  diagram.AddShape(&b);
  diagram.AddShape(&child);
  EXPECT_EQ(diagram.FindShapeById(12), &b);
  EXPECT_EQ(diagram.FindShapeById(99), nullptr);

  ShapeTestCanvasBitmap bitmap;
  diagram.DrawShapes(bitmap.dc);
  EXPECT_EQ(a.draws, 1);
  EXPECT_EQ(b.draws, 1);
  EXPECT_EQ(child.draws, 0);  // drawn by its parent, not by the diagram
  child.SetParent(nullptr);

  diagram.ShowAllShapes(false);
  diagram.DrawShapes(bitmap.dc);
  EXPECT_EQ(a.draws, 1);
  EXPECT_FALSE(b.IsShown());
  diagram.RemoveAllShapes();
}

TEST_F(DiagramTest, RubberBandIsADottedRectangle) {
  wxDiagram diagram;
  ShapeTestCanvasBitmap bitmap;
  diagram.DrawRubberBand(bitmap.dc, 20.9, 30.9, 120.2, 80.7);
  int black = 0;
  for (int x = 20; x <= 120; ++x) black += bitmap.DarkNear(x, 30, 0) || bitmap.DarkNear(x, 31, 0);
  EXPECT_GT(black, 20);
  EXPECT_LT(black, 100);  // dotted, not solid
  EXPECT_EQ(bitmap.PixelAt(70, 55), *wxWHITE);  // not filled
}

}  // namespace
