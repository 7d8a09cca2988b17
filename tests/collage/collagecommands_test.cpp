/*
 * Runs the collage's editing commands without a window and checks both the drawing and the command
 * each edit leaves behind. A test places shapes with Add and Connect, which leave nothing to undo,
 * then either selects some and calls the view or hands a prepared state to Submit. The results are
 * read from the shapes themselves and from LastCommand, and Processor steps back and forth through
 * the history. Select comes before a view action that works on the selection, and its order
 * matters, since the first selected shape is the reference for aligning and the start of new
 * lines.
 */
#include "collage/bulkadd.h"
#include "collage/collagecommands.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/collageview.h"
#include "collage/shapehandler.h"
#include "collagetestsupport.h"

#include <memory>
#include <vector>

namespace
{
// A collage document with a view that has no windows: the commands work as they do on screen, without
// a canvas to repaint.
class CollageCommandsTest : public CollageHeadlessTest
{
protected:
    // T is the concrete shape class, so a test can call that class's own members on the result
    // without a cast.
    template <typename T> T* Add(double x, double y, const wxString& label = wxEmptyString)
    {
        return CollageTestAdd<T>(document.get(), x, y, label);
    }
    qmLineShape* Connect(wxShape* from, wxShape* to) { return CollageTestConnect(document.get(), from, to); }
    // Submits a command with a single state, bypassing the view. For a move, saved carries the new
    // values and onCanvas is the shape in the diagram that takes them.
    void Submit(int kind, wxShape* saved, wxShape* onCanvas, const wxString& name)
    {
        qmSubmitCollageCommand(document.get(), new qmCollageCommand(name, document.get(),
                                                                    new qmCollageCommandState(kind, saved, onCanvas)));
    }
    wxCommandProcessor& Processor() { return document->GetCommandProcessor(); }
    // The cast is unchecked, so this is valid only while the current command is a collage command.
    // After an undo the current command is the one before, or null when none is left.
    qmCollageCommand* LastCommand() { return static_cast<qmCollageCommand*>(Processor().GetCurrentCommand()); }
};

// Gives the line's place in the shape's own list, or wxNOT_FOUND when the shape does not have it.
int CollageLineIndex(wxShape* shape, wxShape* line)
{
    return shape->GetLines().IndexOf(line);
}
} // namespace

TEST_F(CollageCommandsTest, CutTakesTheLinesFirstAndUndoPutsThemBackWhereTheyWere)
{
    auto* a = Add<qmRectangleShape>(50, 50, wxT("A"));
    auto* b = Add<qmRectangleShape>(300, 50, wxT("B"));
    auto* c = Add<qmRectangleShape>(50, 300, wxT("C"));
    qmLineShape* ab = Connect(a, b);
    qmLineShape* other = Connect(c, b);
    qmLineShape* ac = Connect(a, c);
    // b's lines: ab, other; c's lines: other, ac. Cutting a takes ab and ac.
    document->Modify(false);
    // The modified flag was cleared after the shapes were built, so finding it set later can only
    // come from the cut.
    wxList cut;
    cut.Append(a);
    view->CutShapes(cut);
    qmCollageCommand* command = LastCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetName(), wxT("Cut"));
    // The states are ab, ac and then a: lines are detached while the shapes at their ends are
    // still in the diagram.
    ASSERT_EQ(command->GetStates().size(), 3u);
    EXPECT_NE(wxDynamicCast(command->GetStates()[0]->GetShapeOnCanvas(), wxLineShape), nullptr);
    EXPECT_NE(wxDynamicCast(command->GetStates()[1]->GetShapeOnCanvas(), wxLineShape), nullptr);
    EXPECT_EQ(command->GetStates()[2]->GetShapeOnCanvas(), a);
    EXPECT_EQ(Shapes(), (std::vector<wxShape*>{b, c, other}));
    EXPECT_EQ(b->GetLines().GetCount(), 1u);
    EXPECT_TRUE(document->IsModified());

    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(Shapes().size(), 6u);
    // After the cut b holds only other, at index 0. Appending ab on undo would put it at 1, so
    // index 0 shows that the old position was stored and used.
    EXPECT_EQ(CollageLineIndex(b, ab), 0);
    EXPECT_EQ(CollageLineIndex(b, other), 1);
    EXPECT_EQ(CollageLineIndex(c, other), 0);
    EXPECT_EQ(CollageLineIndex(c, ac), 1);
    EXPECT_EQ(ab->GetFrom(), a);
    EXPECT_EQ(ac->GetTo(), c);
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(Shapes().size(), 3u);
}

// A change exchanges values between the shape in the diagram and a saved copy, so pointers to the
// shape stay valid through do, undo and redo.
TEST_F(CollageCommandsTest, SwapsChangeTheSameObjectBothWays)
{
    auto* a = Add<qmRectangleShape>(50, 50, wxT("A"));
    // The copy takes the target position (120, 80) while a stays at (50, 50) until the command
    // runs.
    wxShape* moved = a->CreateNewCopy();
    moved->SetX(120);
    moved->SetY(80);
    Submit(qmCOLLAGE_STATE_MOVE, moved, a, wxT("Move"));
    EXPECT_DOUBLE_EQ(a->GetX(), 120.0);
    EXPECT_EQ(Shapes(), (std::vector<wxShape*>{a}));
    ASSERT_TRUE(Processor().Undo());
    EXPECT_DOUBLE_EQ(a->GetX(), 50.0);
    EXPECT_EQ(qmShapeLabel(a), wxT("A"));
    ASSERT_TRUE(Processor().Redo());
    EXPECT_DOUBLE_EQ(a->GetY(), 80.0);
    EXPECT_EQ(Shapes(), (std::vector<wxShape*>{a}));
    // The shape keeps its settings through the swaps.
    EXPECT_EQ(a->GetBranchStyle(), BRANCHING_ATTACHMENT_NORMAL | BRANCHING_ATTACHMENT_BLOB);

    Select({a});
    view->ChangeColour(*wxGREEN);
    EXPECT_EQ(a->GetBrush()->GetColour(), *wxGREEN);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_DOUBLE_EQ(a->GetX(), 120.0);
    view->ChangePointSize(17);
    EXPECT_EQ(a->GetFont(0)->GetPointSize(), 17);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), wxT("Point size"));
    // Two steps back take off the point size and then the colour; the earlier move stays done.
    Processor().Undo();
    Processor().Undo();
    EXPECT_NE(a->GetBrush()->GetColour(), *wxGREEN);
}

// The reference is centred on (100, 100) and measures 100 by 50, so it spans 50 to 150 across and
// 75 to 125 down. The other shape is 40 by 20: its centre goes to 50 + 20 = 70 for left, 150 - 20
// = 130 for right, 75 + 10 = 85 for top and 125 - 10 = 115 for bottom.
TEST_F(CollageCommandsTest, AlignAndCopySizeFollowTheFirstSelectedShape)
{
    auto* reference = Add<qmRectangleShape>(100, 100);
    reference->SetSize(100, 50);
    auto* other = Add<qmRectangleShape>(300, 260);
    other->SetSize(40, 20);
    auto* line = Connect(reference, other);
    const struct
    {
        int id;
        double x, y, w, h;
    } cases[] = {
        {qmID_COLLAGE_ALIGN_LEFT, 70, 260, 40, 20},   {qmID_COLLAGE_ALIGN_RIGHT, 130, 260, 40, 20},
        {qmID_COLLAGE_ALIGN_BOTTOM, 300, 115, 40, 20}, {qmID_COLLAGE_ALIGN_TOP, 300, 85, 40, 20},
        {qmID_COLLAGE_ALIGN_HORIZONTALLY, 100, 260, 40, 20}, {qmID_COLLAGE_ALIGN_VERTICALLY, 300, 100, 40, 20},
        {qmID_COLLAGE_COPY_SIZE, 300, 260, 100, 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        Select({reference, line, other});
        view->OnAlign(c.id);
        EXPECT_EQ(LastCommand()->GetName(), wxT("Align"));
        // Only the other shape gets a state; the reference and the selected line are left out.
        EXPECT_EQ(LastCommand()->GetStates().size(), 1u);
        double w = 0, h = 0;
        other->GetBoundingBoxSize(&w, &h);
        EXPECT_DOUBLE_EQ(other->GetX(), c.x);
        EXPECT_DOUBLE_EQ(other->GetY(), c.y);
        EXPECT_DOUBLE_EQ(w, c.w);
        EXPECT_DOUBLE_EQ(h, c.h);
        // Undoing puts the shape back at (300, 260) with its old size, which the next case starts
        // from.
        Processor().Undo();
        EXPECT_DOUBLE_EQ(other->GetX(), 300.0);
    }
    // A single shape besides lines: an "Align" command that changes nothing.
    Select({reference, line});
    // An empty command still enters the history, so a changed pointer proves that one was
    // submitted.
    const wxCommand* before = Processor().GetCurrentCommand();
    view->OnAlign(qmID_COLLAGE_ALIGN_LEFT);
    ASSERT_NE(Processor().GetCurrentCommand(), before);
    EXPECT_EQ(LastCommand()->GetName(), wxT("Align"));
    EXPECT_TRUE(LastCommand()->GetStates().empty());
}

TEST_F(CollageCommandsTest, ArrowsGoOnAndOffSelectedLines)
{
    auto* a = Add<qmRectangleShape>(50, 50);
    auto* b = Add<qmRectangleShape>(300, 50);
    qmLineShape* line = Connect(a, b);
    Select({line});
    document->GetDefaultShapeData().arrowPosition = 0;
    view->ToggleArrows(true);
    EXPECT_EQ(LastCommand()->GetName(), wxT("Arrow on"));
    ASSERT_EQ(line->GetArrows().GetCount(), 1u);
    auto* arrow = static_cast<wxArrowHead*>(line->GetArrows().GetFirst()->GetData());
    EXPECT_EQ(arrow->GetPosition(), ARROW_POSITION_MIDDLE);
    EXPECT_EQ(arrow->GetType(), ARROW_ARROW);
    EXPECT_EQ(arrow->GetName(), wxT("Normal arrowhead"));
    // Again: every line has its arrowhead, so the command changes nothing but is stored.
    view->ToggleArrows(true);
    EXPECT_EQ(LastCommand()->GetName(), wxT("Arrow on"));
    EXPECT_TRUE(LastCommand()->GetStates().empty());
    view->ToggleArrows(false);
    EXPECT_EQ(line->GetArrows().GetCount(), 0u);
    // This takes back only the removal, so the arrowhead from the first command returns.
    Processor().Undo();
    EXPECT_EQ(line->GetArrows().GetCount(), 1u);
}

// What is selected decides the result: several shapes give lines, a shape with a line gives that
// line another point, and a single shape gives nothing.
TEST_F(CollageCommandsTest, NewLinesRunFromTheFirstSelectedShape)
{
    auto* a = Add<qmRectangleShape>(50, 50, wxT("A"));
    auto* b = Add<qmRectangleShape>(300, 50, wxT("B"));
    auto* c = Add<qmRectangleShape>(300, 300, wxT("C"));
    const size_t before = Processor().GetCommands().GetCount();
    Select({a});
    view->OnNewLineOrLinePoint();
    EXPECT_EQ(Processor().GetCommands().GetCount(), before) << "one shape and no line: nothing";

    Select({a, b, c});
    view->OnNewLineOrLinePoint();
    EXPECT_EQ(LastCommand()->GetName(), wxT("New line"));
    ASSERT_EQ(a->GetLines().GetCount(), 2u);
    auto* toB = static_cast<wxLineShape*>(a->GetLines().GetFirst()->GetData());
    auto* toC = static_cast<wxLineShape*>(a->GetLines().GetLast()->GetData());
    EXPECT_EQ(toB->GetTo(), b);
    EXPECT_EQ(toC->GetTo(), c);
    EXPECT_NE(wxDynamicCast(toB->GetEventHandler(), qmShapeEvtHandler), nullptr);

    // With a as the only shape there is no second end for a new line, so a keeps two lines while
    // toB goes from two points to three.
    Select({a, toB});
    view->OnNewLineOrLinePoint();
    EXPECT_EQ(LastCommand()->GetName(), wxT("New line and line point"));
    EXPECT_EQ(toB->GetLineControlPoints()->GetCount(), 3u);
    EXPECT_EQ(a->GetLines().GetCount(), 2u);
    Select({toB});
    view->OnCutLinePoint();
    EXPECT_EQ(toB->GetLineControlPoints()->GetCount(), 2u);
    view->OnStraightenLines();
    EXPECT_EQ(LastCommand()->GetName(), wxT("Straighten lines"));

    // The four steps are straightening, cutting the point, adding the point and the new lines.
    // Both lines came from one command, so the last undo removes them together.
    Processor().Undo();
    Processor().Undo();
    Processor().Undo();
    Processor().Undo();
    EXPECT_EQ(a->GetLines().GetCount(), 0u);
    EXPECT_EQ(Shapes().size(), 3u);
}

// The front of the drawing is the end of the shape list, and the back is its beginning.
TEST_F(CollageCommandsTest, FrontAndBackChangeTheOrderAndMarkTheCollage)
{
    auto* a = Add<qmRectangleShape>(50, 50);
    auto* b = Add<qmRectangleShape>(60, 60);
    document->Modify(false);
    Select({a});
    view->BringToFront(true);
    EXPECT_EQ(Shapes().back(), a);
    EXPECT_TRUE(document->IsModified());
    Select({a});
    view->BringToFront(false);
    EXPECT_EQ(Shapes().front(), a);
    EXPECT_EQ(Shapes()[1], b);
}

TEST_F(CollageCommandsTest, BulkAddIsOneStepWithEachLineAfterItsShape)
{
    // Blank lines give no label, the final line break adds none, and the space before B is kept.
    const wxArrayString labels = qmCollageBulkAddLabels(wxT("A\n\n B\nC\n"));
    ASSERT_EQ(labels.GetCount(), 3u);
    EXPECT_EQ(labels[1], wxT(" B"));
    EXPECT_EQ(labels[2], wxT("C"));
    // A, B, C linked to the first: the states A, B, line A-B, C, line A-C.
    ASSERT_TRUE(view->BulkAdd(qmCollageBulkAddLabels(wxT("A\nB\nC")), wxT("Rectangle"),
                              wxT("Link first item to all the others")));
    EXPECT_EQ(LastCommand()->GetName(), wxT("Add items"));
    const auto& states = LastCommand()->GetStates();
    ASSERT_EQ(states.size(), 5u);
    // A line can be joined only once both its shapes exist, so each line's state directly follows
    // the shape it leads to.
    const int kinds[] = {qmCOLLAGE_STATE_ADD_SHAPE, qmCOLLAGE_STATE_ADD_SHAPE, qmCOLLAGE_STATE_ADD_LINE,
                         qmCOLLAGE_STATE_ADD_SHAPE, qmCOLLAGE_STATE_ADD_LINE};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(states[i]->GetCommandId(), kinds[i]) << i;
    wxShape* a = states[0]->GetShapeOnCanvas();
    EXPECT_EQ(qmShapeLabel(a), wxT("A"));
    EXPECT_EQ(a->GetLines().GetCount(), 2u);
    Processor().Undo();
    EXPECT_TRUE(Shapes().empty());
    // Without labels there is nothing to add, and the call reports false.
    EXPECT_FALSE(view->BulkAdd(wxArrayString(), wxT("Text"), wxT("No linking")));
}

