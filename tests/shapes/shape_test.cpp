/*
 * Checks shapes by driving real objects and reading back their state: handler chains, copying,
 * flags, parent links, hit testing, text regions and drawing. A recording handler placed in front
 * of a shape notes each hook and passes it on, so a test can compare the order of calls with the
 * effect on the shape. Shapes, lines and parents are mostly locals that hold raw pointers to one
 * another, so tests that link them take the links apart before the scope ends. Tests that need
 * text extents or pixels use a bitmap canvas, and read the pixels once the bitmap is released from
 * its device context.
 */
#include "shapetestsupport.h"

#include <cmath>
#include <vector>

namespace {

// Records the hooks that reach it and can refuse moves.
class RecordingShapeHandler : public wxShapeEvtHandler {
  // The class info declared here is what lets wxDynamicCast recognise this handler on the copied
  // shape.
  wxDECLARE_DYNAMIC_CLASS(RecordingShapeHandler);

 public:
  RecordingShapeHandler() = default;
  bool OnBeforeMove(double x, double y, double oldX, double oldY, bool display) override {
    calls.push_back("before");
    // The refusal is returned before the base call, so the shape behind this handler never hears
    // of the move.
    if (!allowMove) return false;
    return wxShapeEvtHandler::OnBeforeMove(x, y, oldX, oldY, display);
  }
  void OnAfterMove(double x, double y, double oldX, double oldY, bool display) override {
    calls.push_back("after");
    wxShapeEvtHandler::OnAfterMove(x, y, oldX, oldY, display);
  }
  void OnMoveLinks() override {
    calls.push_back("links");
    wxShapeEvtHandler::OnMoveLinks();
  }
  // The cast relies on the copy being of this same class. Just the tag is carried over, so a
  // copied handler starts with an empty call list and moves allowed.
  void CopyData(wxShapeEvtHandler& copy) override { static_cast<RecordingShapeHandler&>(copy).tag = tag; }

  bool allowMove = true;
  int tag = 0;
  std::vector<std::string> calls;
};
wxIMPLEMENT_DYNAMIC_CLASS(RecordingShapeHandler, wxShapeEvtHandler);

// Counts the left clicks that reach a shape, to see them passed up from a child.
class ClickCountingRectangle : public wxRectangleShape {
 public:
  ClickCountingRectangle() : wxRectangleShape(100, 100) {}
  void OnLeftClick(double x, double y, int keys, int attachment) override { ++clicks; }
  int clicks = 0;
};

// Puts the handler in front of the shape: events reach the handler first, and its base class
// methods pass them to the previous handler, which is the shape itself. The handler must come from
// new, as the shape ends up deleting it.
void AttachShapeHandler(wxShape& shape, wxShapeEvtHandler* handler) {
  handler->SetPreviousHandler(&shape);
  handler->SetShape(&shape);
  shape.SetEventHandler(handler);
}

}  // namespace

TEST_F(ShapeLibraryTest, HandlerChainForwardsAndEnds) {
  wxRectangleShape shape(10, 10);
  EXPECT_EQ(shape.GetEventHandler(), &shape);
  EXPECT_EQ(shape.GetPreviousHandler(), nullptr);
  shape.OnDelete();  // a shape that is its own handler is not deleted

  wxShapeEvtHandler bare;
  // With no previous handler to ask, the end of the chain permits the move.
  EXPECT_TRUE(bare.OnBeforeMove(1, 2, 3, 4, true));

  auto* handler = new RecordingShapeHandler;
  AttachShapeHandler(shape, handler);
  shape.Move(5, 6);
  // The links are moved before the after hook runs, so that hook sees lines already in their new
  // place.
  EXPECT_EQ(handler->calls, (std::vector<std::string>{"before", "links", "after"}));
  EXPECT_EQ(shape.GetX(), 5);

  handler->calls.clear();
  handler->allowMove = false;
  shape.Move(50, 60);
  // A refusal ends the move at once: neither of the other hooks runs and the position stays at (5,
  // 6).
  EXPECT_EQ(handler->calls, (std::vector<std::string>{"before"}));
  EXPECT_EQ(shape.GetX(), 5);
  EXPECT_EQ(shape.GetY(), 6);

  handler->SetClientObject(new wxStringClientData("data"));
  EXPECT_NE(handler->GetClientObject(), nullptr);
  // The shape's destructor deletes its separate handler (a leak checker would see it otherwise).
}

TEST_F(ShapeLibraryTest, CopiesShareLinesAndRewireOneHandler) {
  wxRectangleShape shape(100, 50);
  shape.SetId(42);
  shape.SetX(10);
  shape.SetRotation(1.5);
  shape.SetShadowMode(SHADOW_RIGHT);
  shape.SetTextMargins(9, 9);
  shape.SetBranchStyle(BRANCHING_ATTACHMENT_BLOB);
  shape.SetSelectedFlag(true);
  shape.SetRegionName("r", 0);
  shape.GetAttachments().Append(new wxAttachmentPoint(7, 1, 2));
  wxRectangleShape other(10, 10);
  wxLineShape line;
  // Registers the line with both shapes, giving the copy a line list to take over.
  shape.AddLine(&line, &other);
  auto* handler = new RecordingShapeHandler;
  handler->tag = 7;
  AttachShapeHandler(shape, handler);

  wxShape* copy = shape.CreateNewCopy();
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->IsKindOf(wxCLASSINFO(wxRectangleShape)));
  EXPECT_EQ(static_cast<wxRectangleShape*>(copy)->GetWidth(), 100);
  EXPECT_EQ(copy->GetId(), 42);
  EXPECT_EQ(copy->GetX(), 10);
  EXPECT_EQ(copy->GetRotation(), 1.5);
  EXPECT_EQ(copy->GetShadowMode(), SHADOW_RIGHT);
  // The 9 set above is gone and the copy has the default margin of 5. Branch style and selection
  // fall back to their defaults in the same way.
  EXPECT_EQ(copy->GetTextMarginX(), 5);  // not copied
  EXPECT_EQ(copy->GetBranchStyle(), BRANCHING_ATTACHMENT_NORMAL);
  EXPECT_FALSE(copy->IsSelected());
  EXPECT_EQ(copy->GetRegionName(0), "r");
  EXPECT_TRUE(copy->AttachmentIsValid(7));
  ASSERT_EQ(copy->GetLines().GetCount(), 1u);
  // The copy's list holds the same line object, not a duplicate of it.
  EXPECT_EQ(copy->GetLines().GetFirst()->GetData(), &line);

  auto* newHandler = wxDynamicCast(copy->GetEventHandler(), RecordingShapeHandler);
  ASSERT_NE(newHandler, nullptr);
  EXPECT_NE(newHandler, handler);
  EXPECT_EQ(newHandler->tag, 7);
  // The new handler must point at the copy. If it still pointed at the original, events sent to
  // the copy would move or draw the wrong shape.
  EXPECT_EQ(newHandler->GetPreviousHandler(), copy);
  EXPECT_EQ(newHandler->GetShape(), copy);
  EXPECT_EQ(copy->GetPreviousHandler(), nullptr);
  // The line is a local that the original still uses, so the copy's list is emptied first and its
  // destructor finds no line to act on.
  copy->GetLines().Clear();
  delete copy;
  // The line is declared after the shape and so is destroyed before it. Removing it here keeps the
  // shape from holding a dangling pointer.
  shape.RemoveLine(&line);
}

TEST_F(ShapeLibraryTest, FlagsRotationAndHierarchy) {
  wxRectangleShape shape(10, 10);
  shape.SetSensitivityFilter(OP_CLICK_LEFT);
  // The & binds tighter than &&, so this reads as draggable and having the drag bit in the filter.
  EXPECT_FALSE(shape.IsDraggable() && shape.GetSensitivityFilter() & OP_DRAG_LEFT);
  shape.SetDraggable(true);
  // Dragging adds its own bit and later removes just that bit, leaving the click bit alone both
  // times.
  EXPECT_EQ(shape.GetSensitivityFilter(), OP_CLICK_LEFT | OP_DRAG_LEFT);
  shape.SetDraggable(false);
  EXPECT_EQ(shape.GetSensitivityFilter(), OP_CLICK_LEFT);

  const double twoPi = 6.283185307179586;
  struct Case {
    double in, stored;
  };
  // Rotate stores the given angle instead of adding it to the last one, and shifts it by at most
  // one turn. So 7.0 becomes about 0.717 and -1.0 about 5.283, while 13.0 becomes about 6.717,
  // which is still more than a full turn.
  for (const Case& c : {Case{7.0, 7.0 - twoPi}, Case{-1.0, twoPi - 1.0}, Case{13.0, 13.0 - twoPi}, Case{1.0, 1.0}}) {
    shape.Rotate(0, 0, c.in);
    EXPECT_DOUBLE_EQ(shape.GetRotation(), c.stored) << c.in;
  }

  wxRectangleShape parent(50, 50), child(5, 5);
  // The link has two halves: the child list serves the walks downwards, such as Show and
  // HasDescendant, and the parent pointer serves those upwards.
  parent.GetChildren().Append(&child);
  child.SetParent(&parent);
  EXPECT_EQ(child.GetTopAncestor(), &parent);
  EXPECT_TRUE(parent.HasDescendant(&child));
  EXPECT_FALSE(child.HasDescendant(&parent));
  parent.Show(true);
  EXPECT_TRUE(child.IsShown());
  parent.SetSelectedFlag(true);
  EXPECT_TRUE(child.IsAncestorSelected());
  EXPECT_EQ(parent.GetBackgroundBrush().GetColour(), *wxWHITE);

  // A child not sensitive to left clicks passes them to its parent.
  ClickCountingRectangle clickParent;
  wxRectangleShape clickChild(5, 5);
  clickChild.SetParent(&clickParent);
  clickChild.SetSensitivityFilter(0);
  clickChild.OnLeftClick(1, 1, 0, 0);
  EXPECT_EQ(clickParent.clicks, 1);
  clickChild.SetSensitivityFilter(OP_ALL);
  clickChild.OnLeftClick(1, 1, 0, 0);
  // The child now takes the click itself, so the parent's count stays at 1.
  EXPECT_EQ(clickParent.clicks, 1);
  // Both links are undone while all four shapes still exist, so no destructor follows a pointer to
  // a shape already gone.
  clickChild.SetParent(nullptr);
  parent.GetChildren().Clear();
  child.SetParent(nullptr);
}

TEST_F(ShapeLibraryTest, HitTestBoxesAndAttachments) {
  wxRectangleShape tiny(1, 1);
  int attachment = -1;
  double distance = 0;
  // Smaller than 4 counts as 4, plus 4: the box reaches 4 units from the centre, inclusive.
  EXPECT_TRUE(tiny.HitTest(4, 4, &attachment, &distance));
  EXPECT_FALSE(tiny.HitTest(4.01, 0, &attachment, &distance));
  EXPECT_EQ(attachment, 0);
  // This is still the distance from (4, 4), the square root of 16 + 16. The miss at (4.01, 0) left
  // both outputs as they were.
  EXPECT_NEAR(distance, std::sqrt(32.0), 1e-9);  // mode none: every attachment is the centre

  wxRectangleShape rect(100, 50);
  rect.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
  EXPECT_TRUE(rect.HitTest(51, 0, &attachment, &distance));
  EXPECT_EQ(attachment, 1);
  // The box is 104 by 54 with the margin, so it reaches 52 and 27 from the centre and this corner
  // just counts.
  EXPECT_TRUE(rect.HitTest(-52, 27, &attachment, &distance));
  EXPECT_FALSE(rect.HitTest(-52.5, 0, &attachment, &distance));

  // A custom point with a huge id from a file must not make hit testing walk every number.
  rect.GetAttachments().Append(new wxAttachmentPoint(0, 0, -25));
  rect.GetAttachments().Append(new wxAttachmentPoint(2000000000, 50, 0));
  // The count is the highest id plus one, not the number of points in the list.
  EXPECT_EQ(rect.GetNumberOfAttachments(), 2000000001);
  EXPECT_TRUE(rect.HitTest(49, 1, &attachment, &distance));
  // The point at (50, 0) is about 1.4 away from (49, 1), far nearer than the one at (0, -25).
  EXPECT_EQ(attachment, 2000000000);
}

TEST_F(ShapeLibraryTest, TextRegions) {
  wxShapeRegion region;
  EXPECT_EQ(region.GetFormatMode(), 3);
  EXPECT_EQ(region.GetColour(), "BLACK");
  EXPECT_EQ(region.GetFont(), g_oglNormalFont);
  double px, py;
  region.GetProportion(&px, &py);
  EXPECT_EQ(px, -1.0);
  region.SetColour("no such colour");
  // An unknown colour name falls back to black.
  EXPECT_EQ(region.GetActualColourObject(), *wxBLACK);
  region.SetColour("RED");
  EXPECT_EQ(region.GetActualColourObject(), wxColour(255, 0, 0));
  region.SetPenColour("Invisible");
  // The exact spelling "Invisible" means no pen at all. The lower-case form is treated as an
  // ordinary colour name and does give a pen.
  EXPECT_EQ(region.GetActualPen(), nullptr);
  region.SetPenColour("invisible");
  EXPECT_NE(region.GetActualPen(), nullptr);
  region.GetFormattedText().Append(new wxShapeTextLine(1, 2, "x"));
  region.SetName("n");
  wxShapeRegion copy(region);
  EXPECT_EQ(copy.GetName(), "n");
  ASSERT_EQ(copy.GetFormattedText().GetCount(), 1u);
  // The copy has its own line objects with equal content, so either region can free its lines
  // without harming the other.
  EXPECT_NE(copy.GetFormattedText().GetFirst()->GetData(), region.GetFormattedText().GetFirst()->GetData());
  EXPECT_EQ(static_cast<wxShapeTextLine*>(copy.GetFormattedText().GetFirst()->GetData())->GetY(), 2);

  wxRectangleShape shape(100, 50);
  shape.AddRegion(new wxShapeRegion);
  shape.AddRegion(new wxShapeRegion);
  shape.NameRegions("a");
  // Naming twice gives the same names, as the second pass replaces the first. The shape begins
  // with one region, so the two added make indexes 0 to 2.
  shape.NameRegions("a");
  EXPECT_EQ(shape.GetRegionName(0), "a.0");
  EXPECT_EQ(shape.GetRegionName(2), "a.2");
  EXPECT_EQ(shape.GetRegionId("a.1"), 1);
  EXPECT_EQ(shape.GetRegionId("A.1"), -1);
  int id = -1;
  EXPECT_EQ(shape.FindRegion("a.2", &id), &shape);
  EXPECT_EQ(id, 2);
  // An index past the last region gives a neutral value: 0, null or an empty string.
  EXPECT_EQ(shape.GetFormatMode(9), 0);
  EXPECT_EQ(shape.GetFont(9), nullptr);
  EXPECT_EQ(shape.GetTextColour(9), "");
}

TEST_F(ShapeLibraryTest, FormatTextSizesAndSkipsMissingRegions) {
  ShapeTestCanvasBitmap canvas;
  wxRectangleShape shape(100, 50);
  // There is no region 1 yet, so the call leaves size, text and formatted flag untouched.
  shape.FormatText(canvas.dc, "hello", 1);
  EXPECT_EQ(shape.GetWidth(), 100);
  EXPECT_EQ(static_cast<wxShapeRegion*>(shape.GetRegions().GetFirst()->GetData())->GetText(), "");
  EXPECT_FALSE(shape.GetFormatted());

  shape.FormatText(canvas.dc, "hello world", 0);
  auto* region = static_cast<wxShapeRegion*>(shape.GetRegions().GetFirst()->GetData());
  EXPECT_EQ(region->GetText(), "hello world");
  EXPECT_EQ(region->GetFormattedText().GetCount(), 1u);
  EXPECT_TRUE(shape.GetFormatted());

  // Size to contents with one region: the shape takes the text's extent plus the margins.
  shape.SetFormatMode(FORMAT_SIZE_TO_CONTENTS | 3);
  shape.FormatText(canvas.dc, "hi", 0);
  wxCoord w, h;
  canvas.dc.GetTextExtent("hi", &w, &h);
  // The 10 is the default margin of 5 on both sides.
  EXPECT_EQ(shape.GetWidth(), w + 10);
  EXPECT_EQ(shape.GetHeight(), h + 10);

  // With two regions it does not run.
  wxRectangleShape two(100, 50);
  two.SetFormatMode(FORMAT_SIZE_TO_CONTENTS | 3);
  two.AddRegion(new wxShapeRegion);
  two.FormatText(canvas.dc, "hi", 0);
  EXPECT_EQ(two.GetWidth(), 100);

  shape.AddText("plain");
  // New text has not been laid out, so the formatted flag is dropped until the next FormatText.
  EXPECT_FALSE(shape.GetFormatted());
}

TEST_F(ShapeLibraryTest, DrawContentsDrawsTheFirstRegion) {
  ShapeTestCanvasBitmap canvas;
  wxTextShape shape(160, 60);
  shape.SetX(100);
  shape.SetY(100);
  shape.Show(true);
  shape.FormatText(canvas.dc, "MMMM", 0);
  shape.Draw(canvas.dc);
  // The bitmap has to be released from the device context before it is converted to an image.
  canvas.dc.SelectObject(wxNullBitmap);
  wxImage image = canvas.bitmap.ConvertToImage();
  int ink = 0;
  // A 160 by 60 shape centred on (100, 100) covers x from 20 to 180 and y from 70 to 130.
  for (int y = 70; y < 130; ++y)
    for (int x = 20; x < 180; ++x) ink += image.GetRed(x, y) < 128;
  EXPECT_GT(ink, 0);
  // A text shape draws no outline.
  EXPECT_EQ(image.GetRed(20, 70), 255);
}
