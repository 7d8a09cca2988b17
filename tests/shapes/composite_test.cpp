/*
 * Exercises shape constraints, composite layout and resizing, the splitting and dragging of
 * divisions, and the bands of divided shapes, without putting the shapes in a canvas window. Small
 * helpers build shapes from a centre and a size; the tests then change them through the public
 * calls and compare centres and edges with values worked out by hand. Loose shapes are held by
 * smart pointers, while shapes added to a composite are left to it unless they are removed again.
 * The constraint type table exists while the shape library is initialised, so the fixtures derive
 * from the library fixture. Drags are simulated by calling the handles' own begin, drag and end
 * hooks in that order.
 */
#include "shapetestsupport.h"

#include "shapes/composite.h"
#include "shapes/dividedshape.h"

#include <wx/menu.h>

#include <cmath>

namespace {

class CompositeShapeTest : public ShapeLibraryTest {};

// A child that counts how often its composite asks it to constrain itself.
class CountingChildShape : public wxRectangleShape {
 public:
  CountingChildShape() : wxRectangleShape(10, 10) {}
  // Returning false reports that nothing moved, so this child never keeps the layout loop running
  // by itself; the count then shows the rounds caused by the constraints around it.
  bool Constrain() override {
    ++rounds;
    return false;
  }
  int rounds = 0;
};

// Opens the division menu's construction to the tests without showing it.
class MenuDivisionShape : public wxDivisionShape {
 public:
  using wxDivisionShape::MakePopupMenu;
};

// Makes the composite build its divisions as the menu-opening subclass. The casts in the menu test
// depend on this override, both for the first division and for the one that a split adds.
class MenuCompositeShape : public wxCompositeShape {
 public:
  wxDivisionShape* OnCreateDivision() override { return new MenuDivisionShape; }
};

// Takes the centre, not a corner. The caller owns the result and must either hold it in a smart
// pointer or hand it to a composite.
wxRectangleShape* MakeCompositeChild(double x, double y, double w, double h) {
  auto* shape = new wxRectangleShape(w, h);
  shape->SetX(x);
  shape->SetY(y);
  return shape;
}

// The list holds untyped data, so the cast relies on the division list containing nothing but
// divisions. The index must be below the division count, because the node is dereferenced
// unchecked.
wxDivisionShape* DivisionAt(wxCompositeShape& composite, size_t i) {
  return static_cast<wxDivisionShape*>(composite.GetDivisions().Item(i)->GetData());
}

// A container of 200 x 100 centred on (100, 50), with its one division.
void MakeCompositeContainer(wxCompositeShape& composite) {
  // Size and position are set before MakeContainer because the first division takes its extent
  // from the composite. With this centre the box runs from 0 to 200 across and 0 to 100 down, so
  // edge positions in the tests can be read as plain offsets.
  composite.SetSize(200, 100);
  composite.SetX(100);
  composite.SetY(50);
  composite.MakeContainer();
}

TEST_F(CompositeShapeTest, ConstraintTypeTableLivesWithTheLibrary) {
  ASSERT_EQ(OGLConstraintTypes().GetCount(), 15u);
  const struct {
    int type;
    const char* name;
    const char* phrase;
  } rows[] = {{1, "Centre vertically", "centred vertically w.r.t."},
              {3, "Centre", "centred w.r.t."},
              {8, "Top-aligned", "aligned to the top of"},
              {15, "Right-midaligned", "centred on the right of"}};
  for (const auto& row : rows) {
    const wxOGLConstraintType* found = OGLFindConstraintType(row.type);
    // Stops the test on a missing type, since the next lines dereference the pointer.
    ASSERT_TRUE(found) << row.type;
    EXPECT_EQ(found->m_name, row.name);
    EXPECT_EQ(found->m_phrase, row.phrase);
  }
  // Cleaning up must empty the table, and initialising must refill it to the same 15 entries, not
  // add to old ones. The second call also leaves the library ready for use again, as the test
  // found it.
  CleanUpShapeLibrary();
  EXPECT_EQ(OGLConstraintTypes().GetCount(), 0u);
  InitializeShapeLibrary();
  EXPECT_EQ(OGLConstraintTypes().GetCount(), 15u);
}

TEST_F(CompositeShapeTest, EachConstraintTypePlacesAgainstTheConstrainingShape) {
  // Constraining 100 x 50 at (200, 100); constrained 20 x 10; spacing (5, 3).
  const struct {
    int type;
    // Expected centre of the constrained shape. Left-of gives 200 - 50 - 10 - 5 = 135: the base's
    // centre less its half width, the placed shape's half width and the spacing. The midaligned
    // types put the centre right on the edge and ignore the spacing, as with 100 - 25 = 75 for the
    // top. A 0 marks the axis that the constraint must leave at its starting value.
    double x, y;
  } cases[] = {{gyCONSTRAINT_LEFT_OF, 200 - 50 - 10 - 5, 0},   {gyCONSTRAINT_RIGHT_OF, 200 + 50 + 10 + 5, 0},
               {gyCONSTRAINT_ABOVE, 0, 100 - 25 - 5 - 3},      {gyCONSTRAINT_BELOW, 0, 100 + 25 + 5 + 3},
               {gyCONSTRAINT_ALIGNED_TOP, 0, 100 - 25 + 5 + 3}, {gyCONSTRAINT_ALIGNED_BOTTOM, 0, 100 + 25 - 5 - 3},
               {gyCONSTRAINT_ALIGNED_LEFT, 200 - 50 + 10 + 5, 0}, {gyCONSTRAINT_ALIGNED_RIGHT, 200 + 50 - 10 - 5, 0},
               {gyCONSTRAINT_MIDALIGNED_TOP, 0, 75},           {gyCONSTRAINT_MIDALIGNED_BOTTOM, 0, 125},
               {gyCONSTRAINT_MIDALIGNED_LEFT, 150, 0},         {gyCONSTRAINT_MIDALIGNED_RIGHT, 250, 0}};
  for (const auto& c : cases) {
    std::unique_ptr<wxRectangleShape> base(MakeCompositeChild(200, 100, 100, 50));
    std::unique_ptr<wxRectangleShape> placed(MakeCompositeChild(0, 0, 20, 10));
    wxList constrained;
    // The list holds bare pointers; the smart pointers above keep ownership and outlive the
    // constraint.
    constrained.Append(placed.get());
    wxOGLConstraint constraint(c.type, base.get(), constrained);
    EXPECT_EQ(constraint.m_constraintName, "noname");
    constraint.SetSpacing(5, 3);
    EXPECT_TRUE(constraint.Evaluate()) << c.type;
    EXPECT_DOUBLE_EQ(placed->GetX(), c.x) << c.type;
    EXPECT_DOUBLE_EQ(placed->GetY(), c.y) << c.type;
    // Evaluate returns whether it moved something. A second call must return false, or a layout
    // that repeats until nothing changes would never settle.
    EXPECT_FALSE(constraint.Evaluate()) << c.type;  // settled
    placed->SetX(placed->GetX() + 0.4);              // within half a unit counts as there
    EXPECT_FALSE(constraint.Evaluate()) << c.type;
  }
}

TEST_F(CompositeShapeTest, CentringConstraintsStackShapesEvenly) {
  // Three shapes 20 high in a 100 high shape: gaps of 10. With spacing 5 in a 10 x 10 shape they do
  // not fit and are stacked at the spacing around the centre.
  const struct {
    int type;
    double size, spacing;
    // Expected centres. For the 100 unit base, the free space is 100 - 3 * 20 = 40, shared over
    // four gaps of 10, so the first centre is -50 + 10 + 10 = -30 and the next ones follow 30
    // apart. For the small base, the stack is 3 * 20 + 2 * 5 = 70 long and starts at -35, giving
    // centres at -25, 0 and 25. The 7s are the starting value on the axis that is not centred.
    double xs[3], ys[3];
  } cases[] = {
      {gyCONSTRAINT_CENTRED_VERTICALLY, 100, 0, {7, 7, 7}, {-30, 0, 30}},
      {gyCONSTRAINT_CENTRED_HORIZONTALLY, 100, 0, {-30, 0, 30}, {7, 7, 7}},
      {gyCONSTRAINT_CENTRED_BOTH, 10, 5, {-25, 0, 25}, {-25, 0, 25}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<wxRectangleShape> base(MakeCompositeChild(0, 0, c.size, c.size));
    std::vector<std::unique_ptr<wxRectangleShape>> shapes;
    wxList constrained;
    for (int i = 0; i < 3; ++i) {
      shapes.emplace_back(MakeCompositeChild(7, 7, 20, 20));
      constrained.Append(shapes.back().get());
    }
    wxOGLConstraint constraint(c.type, base.get(), constrained);
    constraint.SetSpacing(c.spacing, c.spacing);
    EXPECT_TRUE(constraint.Evaluate());
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(shapes[i]->GetX(), c.xs[i], 1e-9) << c.type << " " << i;
      EXPECT_NEAR(shapes[i]->GetY(), c.ys[i], 1e-9) << c.type << " " << i;
    }
  }
}

TEST_F(CompositeShapeTest, RecomputeSettlesOrGivesUpAfterFiveHundredRounds) {
  {
    wxCompositeShape composite;
    wxRectangleShape* a = MakeCompositeChild(0, 0, 40, 40);
    wxRectangleShape* b = MakeCompositeChild(0, 0, 20, 20);
    composite.AddChild(a);
    composite.AddChild(b);
    // The first shape constrains and the second is moved: b goes to the right of a, at 20 + 10 =
    // 30 with no spacing set.
    composite.AddConstraint(gyCONSTRAINT_RIGHT_OF, a, b);
    EXPECT_TRUE(composite.Recompute());
    EXPECT_DOUBLE_EQ(b->GetX(), 30);
    // The composite's box is the children's box.
    EXPECT_DOUBLE_EQ(composite.GetWidth(), 60);
    EXPECT_DOUBLE_EQ(composite.GetX(), 10);
  }
  {
    // Each below the other: no layout satisfies both.
    wxCompositeShape composite;
    wxRectangleShape* a = MakeCompositeChild(0, 0, 20, 20);
    wxRectangleShape* b = MakeCompositeChild(0, 0, 20, 20);
    auto* counter = new CountingChildShape;
    composite.AddChild(a);
    composite.AddChild(b);
    composite.AddChild(counter);
    // The first constraint puts b below a and the second puts a below b, so every round pushes the
    // pair further down and reports a change. Recompute therefore stops at its limit and returns
    // false.
    wxOGLConstraint* first = composite.AddConstraint(gyCONSTRAINT_BELOW, a, b);
    wxOGLConstraint* second = composite.AddConstraint(gyCONSTRAINT_BELOW, b, a);
    EXPECT_NE(first->m_constraintId, 0);
    EXPECT_NE(first->m_constraintId, second->m_constraintId);
    EXPECT_FALSE(composite.Recompute());
    // The counter is asked once per round, so its count is the number of rounds run.
    EXPECT_EQ(counter->rounds, 500);

    wxCompositeShape* owner = nullptr;
    // Constraints are looked up by id, which is why the ids must be nonzero and distinct. The
    // second argument receives the composite that holds the match.
    EXPECT_EQ(composite.FindConstraint(second->m_constraintId, &owner), second);
    EXPECT_EQ(owner, &composite);
    // Removing a child drops the constraints it constrained.
    composite.RemoveChild(b);
    // The constraint that moved b is gone, but the one that moves a still names b as its
    // constraining shape. It is dropped through a below, before b is deleted.
    EXPECT_EQ(composite.GetConstraints().GetCount(), 1u);
    EXPECT_FALSE(b->GetParent());
    composite.DeleteConstraintsInvolvingChild(a);
    EXPECT_TRUE(composite.GetConstraints().IsEmpty());
    // RemoveChild detaches b without deleting it, so it now belongs to the test.
    delete b;
  }
}

TEST_F(CompositeShapeTest, MovingACompositeMovesItsChildren) {
  wxCompositeShape composite;
  wxRectangleShape* child = MakeCompositeChild(10, 20, 5, 5);
  composite.AddChild(child);
  // Setting the coordinates directly does not carry the child along, so it stays at (10, 20) and
  // becomes an offset from the origin. Move then shifts it by the same (100, 50) as the composite.
  composite.SetX(0);
  composite.SetY(0);
  composite.Move(100, 50);
  EXPECT_DOUBLE_EQ(child->GetX(), 110);
  EXPECT_DOUBLE_EQ(child->GetY(), 70);
  // A recursive resize scales the children's offsets and sizes.
  composite.SetWidth(100);
  composite.SetHeight(100);
  // Width and height were set to 100 by calls that leave the child alone, so this resize scales by
  // 2 across and 0.5 down. The child's offset (10, 20) becomes (20, 10) around the centre (100,
  // 50), and its 5 x 5 size becomes 10 x 2.5.
  composite.SetSize(200, 50);
  EXPECT_DOUBLE_EQ(child->GetX(), 120);
  EXPECT_DOUBLE_EQ(child->GetY(), 60);
  EXPECT_DOUBLE_EQ(child->GetWidth(), 10);
  EXPECT_DOUBLE_EQ(child->GetHeight(), 2.5);
}

TEST_F(CompositeShapeTest, SplittingADivisionHalvesIt) {
  const struct {
    int direction;
    // Size shared by both halves, then the centre of the first and of the second. A vertical split
    // stacks them: 200 x 100 becomes two of 200 x 50, centred at y = 25 and 75. A horizontal split
    // puts them side by side.
    double w, h, x1, y1, x2, y2;
    int handle1, handle2;
  } cases[] = {
      {wxVERTICAL, 200, 50, 100, 25, 100, 75, DIVISION_SIDE_BOTTOM, DIVISION_SIDE_TOP},
      {wxHORIZONTAL, 100, 100, 50, 50, 150, 50, DIVISION_SIDE_RIGHT, DIVISION_SIDE_LEFT},
  };
  for (const auto& c : cases) {
    wxCompositeShape composite;
    MakeCompositeContainer(composite);
    ASSERT_EQ(composite.GetDivisions().GetCount(), 1u);
    wxDivisionShape* first = DivisionAt(composite, 0);
    EXPECT_DOUBLE_EQ(first->GetWidth(), 200);
    EXPECT_EQ(first->GetSensitivityFilter(), 11);
    ASSERT_TRUE(first->Divide(c.direction));
    ASSERT_EQ(composite.GetDivisions().GetCount(), 2u);
    // The original division keeps the upper or left half, and the new one is appended after it.
    wxDivisionShape* second = DivisionAt(composite, 1);
    for (wxDivisionShape* d : {first, second}) {
      EXPECT_DOUBLE_EQ(d->GetWidth(), c.w);
      EXPECT_DOUBLE_EQ(d->GetHeight(), c.h);
    }
    EXPECT_DOUBLE_EQ(first->GetX(), c.x1);
    EXPECT_DOUBLE_EQ(first->GetY(), c.y1);
    EXPECT_DOUBLE_EQ(second->GetX(), c.x2);
    EXPECT_DOUBLE_EQ(second->GetY(), c.y2);
    // Both handles lie on the edge the halves share, so the pair names opposite sides of one
    // boundary.
    EXPECT_EQ(first->GetHandleSide(), c.handle1);
    EXPECT_EQ(second->GetHandleSide(), c.handle2);
    // The split must link the halves in both directions, because dragging the shared edge has to
    // reach the neighbour through these links.
    if (c.direction == wxVERTICAL) {
      EXPECT_EQ(first->GetBottomSide(), second);
      EXPECT_EQ(second->GetTopSide(), first);
    } else {
      EXPECT_EQ(first->GetRightSide(), second);
      EXPECT_EQ(second->GetLeftSide(), first);
    }
    EXPECT_TRUE(composite.ContainsDivision(second));
    EXPECT_EQ(second->GetParent(), &composite);
  }
}

TEST_F(CompositeShapeTest, AdjustingAnEdgeKeepsTheOppositeOne) {
  // A division over (0, 0) - (100, 50); each case starts from it.
  const struct {
    const char* name;
    // The flag asks for a trial run: true reports whether the move would be accepted, false
    // carries it out.
    bool (wxDivisionShape::*adjust)(double, bool);
    // Absolute coordinate of the edge, not a distance to move it. A position level with the
    // opposite edge is refused too, as in "left past right" at 100, so a division cannot shrink to
    // zero width.
    double position;
    bool accepted;
    double x1, y1, x2, y2;
  } cases[] = {
      {"left in", &wxDivisionShape::AdjustLeft, 20, true, 20, 0, 100, 50},
      {"left past right", &wxDivisionShape::AdjustLeft, 100, false, 0, 0, 100, 50},
      {"top out", &wxDivisionShape::AdjustTop, -10, true, 0, -10, 100, 50},
      {"top past bottom", &wxDivisionShape::AdjustTop, 60, false, 0, 0, 100, 50},
      {"right out", &wxDivisionShape::AdjustRight, 150, true, 0, 0, 150, 50},
      {"right past left", &wxDivisionShape::AdjustRight, 0, false, 0, 0, 100, 50},
      {"bottom in", &wxDivisionShape::AdjustBottom, 30, true, 0, 0, 100, 30},
      {"bottom past top", &wxDivisionShape::AdjustBottom, -5, false, 0, 0, 100, 50},
  };
  for (const auto& c : cases) {
    wxDivisionShape division;
    division.SetSize(100, 50);
    division.Move(50, 25);
    EXPECT_EQ((division.*c.adjust)(c.position, true), c.accepted) << c.name;
    EXPECT_DOUBLE_EQ(division.GetWidth(), 100) << c.name;  // a test changes nothing
    // The real call must agree with the trial. An accepted one moves a single edge: "left in" at
    // 20 leaves the right edge at 100, so the width becomes 80 and the centre 60. A refused one
    // leaves the four edges as they were.
    EXPECT_EQ((division.*c.adjust)(c.position, false), c.accepted) << c.name;
    EXPECT_DOUBLE_EQ(division.GetX() - division.GetWidth() / 2, c.x1) << c.name;
    EXPECT_DOUBLE_EQ(division.GetY() - division.GetHeight() / 2, c.y1) << c.name;
    EXPECT_DOUBLE_EQ(division.GetX() + division.GetWidth() / 2, c.x2) << c.name;
    EXPECT_DOUBLE_EQ(division.GetY() + division.GetHeight() / 2, c.y2) << c.name;
  }
}

TEST_F(CompositeShapeTest, DivisionHandleDragIsUndoneWhenItWouldCrossOrLeave) {
  // Three divisions side by side, A | B | C, made by splitting A, then B.
  wxCompositeShape composite;
  MakeCompositeContainer(composite);
  wxDivisionShape* a = DivisionAt(composite, 0);
  a->Divide(wxHORIZONTAL);  // A 0..100, B 100..200
  wxDivisionShape* b = DivisionAt(composite, 1);
  b->Divide(wxHORIZONTAL);  // B 100..150, C 150..200
  ASSERT_DOUBLE_EQ(b->GetWidth(), 50);
  ASSERT_EQ(a->GetHandleSide(), DIVISION_SIDE_RIGHT);

  const struct {
    const char* name;
    // Where the handle on A's right edge is released. B spans 100 to 150 and the parent 0 to 200,
    // so 120 fits, 170 lies beyond B, 230 lies beyond the parent and -10 lies left of A itself.
    double x;
    bool accepted;
  } cases[] = {{"into the neighbour", 120, true},
               {"past the neighbour's far edge", 170, false},
               {"past the parent's edge", 230, false},
               {"past its own left edge", -10, false}};
  for (const auto& c : cases) {
    // An accepted drag changes both divisions, so each case first restores A to 0..100 and B to
    // 100..150. The handle is made afterwards because it is placed from the current size.
    a->SetSize(100, 100);
    a->Move(50, 50);
    b->SetSize(50, 100);
    b->Move(125, 50);
    a->MakeRequiredControlPoints();
    ASSERT_EQ(a->GetControlPoints().GetCount(), 1u);
    auto* handle = static_cast<wxControlPoint*>(a->GetControlPoints().GetFirst()->GetData());
    EXPECT_DOUBLE_EQ(handle->GetX(), 100);
    handle->OnBeginDragLeft(100, 50);
    handle->OnDragLeft(true, c.x, 50);
    handle->OnEndDragLeft(c.x, 50);
    // An accepted drag moves the shared edge for both: A grows to 120 wide while B keeps its right
    // edge at 150 and shrinks to 30. A refused one must put both back, not just A.
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(a->GetWidth(), c.x) << c.name;
      EXPECT_DOUBLE_EQ(b->GetX() - b->GetWidth() / 2, c.x) << c.name;
      EXPECT_DOUBLE_EQ(b->GetX() + b->GetWidth() / 2, 150) << c.name;
    } else {
      EXPECT_DOUBLE_EQ(a->GetWidth(), 100) << c.name;
      EXPECT_DOUBLE_EQ(a->GetX(), 50) << c.name;
      EXPECT_DOUBLE_EQ(b->GetWidth(), 50) << c.name;
      EXPECT_DOUBLE_EQ(b->GetX(), 125) << c.name;
    }
    // Removes the handle so that the next case again finds exactly one.
    a->DeleteControlPoints();
  }
}

TEST_F(CompositeShapeTest, DivisionMenuEnablesEdgesByTheSides) {
  MenuCompositeShape composite;
  MakeCompositeContainer(composite);
  auto* first = static_cast<MenuDivisionShape*>(DivisionAt(composite, 0));

  std::unique_ptr<wxMenu> menu(first->MakePopupMenu());
  ASSERT_EQ(menu->GetMenuItemCount(), 5u);
  EXPECT_EQ(menu->GetLabelText(DIVISION_MENU_SPLIT_HORIZONTALLY), "Split horizontally");
  // A lone division has no neighbour on its left or top, so there is no shared edge to edit there.
  EXPECT_FALSE(menu->IsEnabled(DIVISION_MENU_EDIT_LEFT_EDGE));
  EXPECT_FALSE(menu->IsEnabled(DIVISION_MENU_EDIT_TOP_EDGE));

  // The menu's "Split vertically" command divides the division it was made for.
  wxCommandEvent command(wxEVT_MENU, DIVISION_MENU_SPLIT_VERTICALLY);
  // Sends the command straight to the menu, so the handler runs without the menu being shown.
  menu->ProcessEvent(command);
  ASSERT_EQ(composite.GetDivisions().GetCount(), 2u);
  std::unique_ptr<wxMenu> lower(static_cast<MenuDivisionShape*>(DivisionAt(composite, 1))->MakePopupMenu());
  // After the vertical split the lower half has the upper one above it and still nothing to its
  // left.
  EXPECT_FALSE(lower->IsEnabled(DIVISION_MENU_EDIT_LEFT_EDGE));
  EXPECT_TRUE(lower->IsEnabled(DIVISION_MENU_EDIT_TOP_EDGE));
}

TEST_F(CompositeShapeTest, CopyRelinksChildrenConstraintsAndSides) {
  wxCompositeShape composite;
  MakeCompositeContainer(composite);
  DivisionAt(composite, 0)->Divide(wxVERTICAL);
  // Added after the two divisions, so a and b are children 2 and 3; the checks on the copied
  // constraint rely on that order.
  wxRectangleShape* a = MakeCompositeChild(0, 0, 10, 10);
  wxRectangleShape* b = MakeCompositeChild(0, 0, 10, 10);
  composite.AddChild(a);
  composite.AddChild(b);
  wxOGLConstraint* constraint = composite.AddConstraint(gyCONSTRAINT_LEFT_OF, a, b);
  constraint->SetSpacing(4, 2);

  std::unique_ptr<wxShape> copied(composite.CreateNewCopy());
  auto* copy = wxDynamicCast(copied.get(), wxCompositeShape);
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->GetChildren().GetCount(), 4u);
  ASSERT_EQ(copy->GetDivisions().GetCount(), 2u);
  // Each copied child must point at the copy as its parent and must not be one of the original's
  // children, or the two composites would share shapes.
  for (wxNode* node = copy->GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* child = static_cast<wxShape*>(node->GetData());
    EXPECT_EQ(child->GetParent(), copy);
    EXPECT_FALSE(composite.GetChildren().Member(child));
  }
  wxDivisionShape* upper = DivisionAt(*copy, 0);
  wxDivisionShape* lower = DivisionAt(*copy, 1);
  // The side links must lead to the copied divisions and not back to the originals.
  EXPECT_EQ(upper->GetBottomSide(), lower);
  EXPECT_EQ(lower->GetTopSide(), upper);
  EXPECT_EQ(upper->GetHandleSide(), DIVISION_SIDE_BOTTOM);
  ASSERT_EQ(copy->GetConstraints().GetCount(), 1u);
  auto* copiedConstraint = static_cast<wxOGLConstraint*>(copy->GetConstraints().GetFirst()->GetData());
  // The id survives copying, while the shapes the constraint refers to are swapped for their
  // counterparts in the copy.
  EXPECT_EQ(copiedConstraint->m_constraintId, constraint->m_constraintId);
  EXPECT_EQ(copiedConstraint->m_constrainingObject, copy->GetChildren().Item(2)->GetData());
  EXPECT_EQ(copiedConstraint->m_constrainedObjects.GetFirst()->GetData(), copy->GetChildren().Item(3)->GetData());
  EXPECT_DOUBLE_EQ(copiedConstraint->m_xSpacing, 4);
}

// ---------------------------------------------------------------------------------------------
// Divided shapes

class DividedShapeTest : public ShapeLibraryTest {
 protected:
  // Three regions over 90 x 120 at (60, 80), with the given proportion each.
  void MakeBands(wxDividedShape& shape, double proportion) {
    for (int i = 0; i < 3; ++i) {
      auto* region = new wxShapeRegion;
      // A proportion of zero or below leaves the region as constructed, which is how a test asks
      // for the default sharing.
      if (proportion > 0) region->SetProportions(0.0, proportion);
      shape.AddRegion(region);
    }
    shape.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    shape.SetX(60);
    shape.SetY(80);
    // The size comes last, when all three regions are there to share it. The shape then spans 15
    // to 105 across and 20 to 140 down.
    shape.SetSize(90, 120);
  }
};

TEST_F(DividedShapeTest, RegionsLeftAtTheirConstructedProportionShareTheHeight) {
  wxDividedShape shape;
  MakeBands(shape, -1);
  // Region positions are relative to the shape's centre: 120 / 3 = 40 per band, so the centres lie
  // at -40, 0 and 40.
  const double centres[3] = {-40, 0, 40};
  for (int i = 0; i < 3; ++i) {
    auto* region = static_cast<wxShapeRegion*>(shape.GetRegions().Item(i)->GetData());
    EXPECT_DOUBLE_EQ(region->GetWidth(), 90);
    EXPECT_DOUBLE_EQ(region->GetHeight(), 40);
    double x, y;
    region->GetPosition(&x, &y);
    EXPECT_DOUBLE_EQ(y, centres[i]);
  }
  // Drawn as three bands: lines at the two boundaries, none in the middle of a band.
  ShapeTestCanvasBitmap canvas(160, 160);
  // Black lines on a white fill, so that dark pixels inside the shape can only come from the
  // boundaries.
  shape.SetPen(g_oglBlackPen);
  shape.SetBrush(const_cast<wxBrush*>(wxWHITE_BRUSH));
  shape.Show(true);
  shape.Draw(canvas.dc);
  // Bands of 40 from the top at 20 put the boundaries at 60 and 100; 80 is the middle of the
  // second band.
  EXPECT_TRUE(canvas.DarkNear(60, 60));
  EXPECT_TRUE(canvas.DarkNear(60, 100));
  EXPECT_FALSE(canvas.DarkNear(60, 80, 2));

  // Attachments: 2n + 2, top, right at each region, bottom, left from the bottom region up.
  EXPECT_EQ(shape.GetNumberOfAttachments(), 8);
  const struct {
    int attachment;
    // Region i is attachment 1 + i on the right and 7 - i on the left. The top region is thus 1
    // and 7, both at y = 40, and the bottom region 3 and 5, both at y = 120.
    double x, y;
  } points[] = {{0, 60, 20}, {1, 105, 40}, {3, 105, 120}, {4, 60, 140}, {5, 15, 120}, {7, 15, 40}};
  for (const auto& p : points) {
    double x, y;
    ASSERT_TRUE(shape.GetAttachmentPosition(p.attachment, &x, &y)) << p.attachment;
    EXPECT_DOUBLE_EQ(x, p.x) << p.attachment;
    EXPECT_DOUBLE_EQ(y, p.y) << p.attachment;
  }
}

TEST_F(DividedShapeTest, DraggingABoundaryResharesTheTwoRegions) {
  wxDividedShape shape;
  MakeBands(shape, 1.0 / 3.0);
  shape.MakeControlPoints();
  // Eight sizing handles and two boundary handles.
  ASSERT_EQ(shape.GetControlPoints().GetCount(), 10u);
  // The boundary handles follow the eight sizing handles, so index 8 is the boundary between
  // regions 0 and 1, at y = 20 + 40 = 60.
  auto* boundary = wxDynamicCast(shape.GetControlPoints().Item(8)->GetData(), wxDividedShapeControlPoint);
  ASSERT_TRUE(boundary);
  EXPECT_EQ(boundary->regionIndex, 0);
  EXPECT_NEAR(boundary->GetY(), 60, 1e-9);

  // Reads the vertical share from the region on every call, so it sees the effect of the latest
  // drag.
  const auto proportion = [&shape](int i) {
    double x, y;
    static_cast<wxShapeRegion*>(shape.GetRegions().Item(i)->GetData())->GetProportion(&x, &y);
    return y;
  };
  // Outside the two regions it separates: nothing changes.
  boundary->OnBeginDragLeft(60, 60);
  // Regions 0 and 1 cover 20 to 100, so a release at 110 falls outside them.
  boundary->OnEndDragLeft(60, 110);
  EXPECT_NEAR(proportion(0), 1.0 / 3.0, 1e-9);
  // To a quarter of the height from the top.
  boundary->OnBeginDragLeft(60, 60);
  boundary->OnDragLeft(true, 60, 50);
  boundary->OnEndDragLeft(60, 50);
  // (50 - 20) / 120 = 0.25. Region 1 gains what region 0 loses, which keeps their sum at two
  // thirds and leaves region 2 untouched.
  EXPECT_NEAR(proportion(0), 0.25, 1e-9);
  EXPECT_NEAR(proportion(1), 2.0 / 3.0 - 0.25, 1e-9);
  EXPECT_NEAR(proportion(2), 1.0 / 3.0, 1e-9);
  // The same handle object is still in place after the drag and has followed the boundary. Region
  // 1 now runs from 50 to 100, hence the height of 50 below.
  EXPECT_NEAR(boundary->GetY(), 50, 1e-9);
  auto* second = static_cast<wxShapeRegion*>(shape.GetRegions().Item(1)->GetData());
  EXPECT_NEAR(second->GetHeight(), 50, 1e-9);
  shape.DeleteControlPoints();
}

}  // namespace
