/*
 * Drives a shown canvas with synthetic mouse events and checks what the shape handlers make of
 * them: a changed selection, or a command on the document's processor. The tests note the command
 * count before a gesture and compare it afterwards, then look at the geometry, in several cases
 * again after Undo and Redo. The fixture ties frame, canvas and diagram together and must take
 * them apart in a fixed order. The last test submits a command directly, without the mouse.
 */
#include "collage/collagecommands.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/collageview.h"
#include "collage/shapehandler.h"
#include "collagetestsupport.h"
#include "shapes/controlpoint.h"
#include "shapes/shapecanvas.h"

#include <wx/frame.h>

#include <cmath>
#include <memory>

namespace
{
// A shown canvas on a collage document with a view: the handler's gestures through real mouse events.
class CollageHandlerTest : public CollageHeadlessTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the document it provides is used below.
        CollageHeadlessTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, wxT("collage"), wxPoint(0, 0), wxSize(520, 440));
        canvas = new wxShapeCanvas(frame, wxID_ANY, wxDefaultPosition, wxSize(500, 400));
        canvas->SetBackgroundColour(*wxWHITE);
        // Canvas and diagram refer to each other, so both links are set here and both are cleared
        // in TearDown before the frame goes.
        canvas->SetDiagram(document->GetDiagram());
        document->GetDiagram()->SetCanvas(canvas);
        frame->Show();
        // Yields until the window is really on screen, but at most 50 times, so a display that
        // never shows it cannot hang the test.
        for (int i = 0; i < 50 && !canvas->IsShownOnScreen(); ++i)
            wxYield();
    }
    void TearDown() override
    {
        // A test that stops in the middle of a drag may leave the mouse captured, and a window
        // must not be destroyed while it holds the capture.
        if (canvas->HasCapture())
            canvas->ReleaseMouse();
        // Selection and commands go before the shapes, since commands are built from shape
        // pointers and should not outlive what they refer to.
        view->SelectAll(false);
        document->GetCommandProcessor().ClearCommands();
        document->GetDiagram()->DeleteAllShapes();
        document->GetDiagram()->SetCanvas(nullptr);
        canvas->SetDiagram(nullptr);
        // Destroy only schedules a frame for deletion; the yield gives pending events a turn
        // before the base class tears down the rest.
        frame->Destroy();
        wxYield();
        CollageHeadlessTest::TearDown();
    }

    qmRectangleShape* AddBox(double x, double y) { return CollageTestAdd<qmRectangleShape>(document.get(), x, y); }
    qmLineShape* Connect(wxShape* from, wxShape* to) { return CollageTestConnect(document.get(), from, to); }
    // Hands the event to the canvas synchronously, so its effects can be checked right after the
    // call. Coordinates are cut to whole pixels, 107.5 becoming 107, and Shift is the only
    // modifier passed on.
    void SendMouse(wxEventType type, double x, double y, bool leftHeld = false, bool rightHeld = false,
                   int modifiers = 0)
    {
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetPosition(wxPoint(static_cast<int>(x), static_cast<int>(y)));
        event.m_leftDown = leftHeld || type == wxEVT_LEFT_DOWN;
        event.m_rightDown = rightHeld || type == wxEVT_RIGHT_DOWN;
        event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    void Click(double x, double y, int modifiers = 0)
    {
        SendMouse(wxEVT_LEFT_DOWN, x, y, true, false, modifiers);
        SendMouse(wxEVT_LEFT_UP, x, y, false, false, modifiers);
    }
    // Presses, moves in four equal steps and releases at the end point. From x 100 to 140 the
    // motions come at 110, 120, 130 and 140, so the first one already lies a quarter of the way
    // along. With release false the gesture stays open for the caller to finish.
    void Drag(bool right, double x1, double y1, double x2, double y2, bool release = true)
    {
        SendMouse(right ? wxEVT_RIGHT_DOWN : wxEVT_LEFT_DOWN, x1, y1, !right, right);
        for (int step = 1; step <= 4; ++step)
            SendMouse(wxEVT_MOTION, x1 + (x2 - x1) * step / 4, y1 + (y2 - y1) * step / 4, !right, right);
        if (release)
            SendMouse(right ? wxEVT_RIGHT_UP : wxEVT_LEFT_UP, x2, y2);
    }
    size_t CommandCount() { return document->GetCommandProcessor().GetCommands().GetCount(); }
    // Needs a current command, so the tests assert the command count before they ask for the name.
    wxString LastName() { return document->GetCommandProcessor().GetCurrentCommand()->GetName(); }

    wxFrame* frame = nullptr;
    wxShapeCanvas* canvas = nullptr;
};
} // namespace

TEST_F(CollageHandlerTest, ClicksSelectAndShiftClicksToggle)
{
    auto* a = AddBox(100, 100);
    auto* b = AddBox(300, 100);
    // Counted after the boxes are added, so that whatever adding them submits is left out of the
    // comparison.
    const size_t commands = CommandCount();
    Click(100, 100);
    EXPECT_TRUE(a->IsSelected());
    Click(300, 100);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    Click(100, 100, wxMOD_SHIFT);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(view->GetSelection().GetCount(), 2u);
    Click(300, 100, wxMOD_SHIFT);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(view->GetSelection().GetCount(), 1u);
    // Selecting is not an undoable step: four clicks leave the command history as it was.
    EXPECT_EQ(CommandCount(), commands);
}

TEST_F(CollageHandlerTest, DraggingMovesEverySelectedShapeInOneCommand)
{
    auto* a = AddBox(100, 100);
    auto* b = AddBox(300, 100);
    auto* c = AddBox(100, 300);
    qmLineShape* bent = Connect(a, b);
    // Inserting a point gives the line three, with index 1 as the bend; it is then pulled up to y
    // 40.
    bent->InsertLinePoint();
    wxRealPoint* bend = bent->GetLineControlPoints()->Item(1)->GetData();
    bend->y = 40;
    const double bendX = bend->x;
    qmLineShape* straight = Connect(a, c);
    view->SelectAll(true);
    // The lines are deselected both on the shape and in the view, leaving the three boxes. The
    // bent line must still travel with them, because both its ends move.
    straight->Select(false);
    bent->Select(false);
    view->SelectShape(straight, false);
    view->SelectShape(bent, false);
    const size_t commands = CommandCount();
    Drag(false, 100, 100, 140, 130);
    ASSERT_EQ(CommandCount(), commands + 1);
    EXPECT_EQ(LastName(), wxT("Move"));
    auto* command = static_cast<qmCollageCommand*>(document->GetCommandProcessor().GetCurrentCommand());
    EXPECT_EQ(command->GetStates().size(), 4u) << "three boxes and the bent line";
    // The drag starts at the first motion (110, 107.5); the drop is snapped to the diagram's grid of 5.
    EXPECT_DOUBLE_EQ(a->GetX(), 130.0);
    // The pointer goes from 107, the cut-off first motion, to 130. That is 23 down, and 123 snaps
    // to 125.
    EXPECT_DOUBLE_EQ(a->GetY(), 125.0);
    EXPECT_DOUBLE_EQ(b->GetX(), 330.0);
    EXPECT_DOUBLE_EQ(c->GetY(), 325.0);
    // Fetched again instead of reusing the earlier pointer, so the check does not depend on the
    // command keeping the same point object. The bend shifts by the same snapped offset as the
    // boxes: 40 + 25 = 65.
    wxRealPoint* moved = bent->GetLineControlPoints()->Item(1)->GetData();
    EXPECT_DOUBLE_EQ(moved->x, bendX + 30);
    EXPECT_DOUBLE_EQ(moved->y, 65.0);
    EXPECT_FALSE(canvas->HasDragFeedback());
    document->GetCommandProcessor().Undo();
    EXPECT_DOUBLE_EQ(a->GetX(), 100.0);
    EXPECT_DOUBLE_EQ(b->GetX(), 300.0);
}

TEST_F(CollageHandlerTest, RightDragDrawsALineOnlyOntoAShape)
{
    auto* a = AddBox(100, 100);
    auto* b = AddBox(300, 100);
    const size_t commands = CommandCount();
    // The boxes are 100 x 50, so the second one ends at y 125 and a release at y 250 misses it.
    Drag(true, 100, 100, 300, 250);
    EXPECT_EQ(CommandCount(), commands) << "released over the background";
    Drag(true, 100, 100, 300, 100);
    ASSERT_EQ(CommandCount(), commands + 1);
    EXPECT_EQ(LastName(), wxT("Line"));
    ASSERT_EQ(a->GetLines().GetCount(), 1u);
    auto* line = static_cast<wxLineShape*>(a->GetLines().GetFirst()->GetData());
    EXPECT_EQ(line->GetTo(), b);
    // The drawn line has to be of the collage's own line class, not just a plain wxLineShape.
    EXPECT_NE(wxDynamicCast(line, qmLineShape), nullptr);
}

TEST_F(CollageHandlerTest, LosingTheMouseInTheMiddleOfADragAppliesNothing)
{
    auto* a = AddBox(100, 100);
    const size_t commands = CommandCount();
    // The button is left down, so the drag is still under way when the capture is lost.
    Drag(false, 100, 100, 200, 200, false);
    EXPECT_TRUE(canvas->HasDragFeedback());
    wxMouseCaptureLostEvent lost(canvas->GetId());
    canvas->GetEventHandler()->ProcessEvent(lost);
    // The late release must not count as a drop, as the drag has already been called off.
    SendMouse(wxEVT_LEFT_UP, 200, 200);
    EXPECT_EQ(CommandCount(), commands);
    EXPECT_DOUBLE_EQ(a->GetX(), 100.0);
    EXPECT_FALSE(canvas->HasDragFeedback());
}

TEST_F(CollageHandlerTest, ResizingByACornerIsOneUndoableStepKeepingTheOppositeCorner)
{
    auto* a = AddBox(200, 200);  // 100 x 50: corners at (150, 175) and (250, 225)
    // The handles belong to a selected shape, so the box is selected before its corner can be
    // dragged.
    Click(200, 200);
    ASSERT_TRUE(a->IsSelected());
    const size_t commands = CommandCount();
    // The bottom-right handle.
    Drag(false, 250, 225, 290, 245);
    ASSERT_EQ(CommandCount(), commands + 1);
    EXPECT_EQ(LastName(), wxT("Size"));
    double w = 0, h = 0;
    a->GetBoundingBoxSize(&w, &h);
    // The corner moves 40 right, making the width about 140 and the centre about 220, so the left
    // edge stays at 220 - 70 = 150.
    EXPECT_NEAR(a->GetX() - w / 2, 150.0, 1e-6);
    EXPECT_NEAR(a->GetY() - h / 2, 175.0, 1e-6);
    EXPECT_NEAR(w, 140.0, 1.0);
    document->GetCommandProcessor().Undo();
    a->GetBoundingBoxSize(&w, &h);
    EXPECT_DOUBLE_EQ(w, 100.0);
    EXPECT_DOUBLE_EQ(a->GetX(), 200.0);
}

// A line's inner handle dragged and dropped: the bend is one command that marks the collage, goes with
// Undo and comes back with Redo. A drop on the grid point the drag started from changes nothing and makes
// no command.
TEST_F(CollageHandlerTest, DraggingALinesInnerHandleIsOneUndoableCommand)
{
    auto* a = AddBox(100, 100);
    auto* b = AddBox(400, 100);
    qmLineShape* line = Connect(a, b);
    line->InsertLinePoint();
    ASSERT_EQ(line->GetLineControlPoints()->GetCount(), 3u);
    // Reads the point afresh and returns a copy, so each check sees the line's present state even
    // if Undo or Redo swapped the point objects.
    const auto bend = [line] { return *line->GetLineControlPoints()->Item(1)->GetData(); };
    // The line joins the tops of the boxes, on the grid.
    const double y0 = bend().y;
    ASSERT_DOUBLE_EQ(bend().x, 250.0);
    // The expected y0 + 60 holds exactly only if y0 is itself a multiple of the grid step of 5.
    ASSERT_DOUBLE_EQ(std::fmod(y0, 5.0), 0.0);
    Click(200, y0);
    ASSERT_TRUE(line->IsSelected());
    ASSERT_EQ(line->GetControlPoints().GetCount(), 3u);
    // Clears the flag so that the later IsModified check can only be met by the drag's command.
    document->Modify(false);
    const size_t commands = CommandCount();

    // The drop is off the grid on purpose: 262 snaps to 260 and y0 + 61 to y0 + 60.
    Drag(false, 250, y0, 262, y0 + 61);
    ASSERT_EQ(CommandCount(), commands + 1);
    EXPECT_EQ(LastName(), wxT("Move line point"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_DOUBLE_EQ(bend().x, 260.0);
    EXPECT_DOUBLE_EQ(bend().y, y0 + 60);
    EXPECT_FALSE(canvas->HasCapture());
    ASSERT_TRUE(line->IsSelected());
    ASSERT_EQ(line->GetControlPoints().GetCount(), 3u);
    EXPECT_DOUBLE_EQ(static_cast<wxShape*>(line->GetControlPoints().Item(1)->GetData())->GetY(), y0 + 60)
        << "the handle stands on the moved point";

    document->GetCommandProcessor().Undo();
    EXPECT_DOUBLE_EQ(bend().x, 250.0);
    EXPECT_DOUBLE_EQ(bend().y, y0);
    document->GetCommandProcessor().Redo();
    EXPECT_DOUBLE_EQ(bend().y, y0 + 60);

    // Away and back to the same grid point.
    Drag(false, 260, y0 + 60, 261, y0 + 59);
    EXPECT_EQ(CommandCount(), commands + 1);
    EXPECT_DOUBLE_EQ(bend().y, y0 + 60);
}

// A selected line's label dragged aside moves the line's text region through one command; undone and
// redone, the label that shows stands for the line's region of the moment, at its place.
TEST_F(CollageHandlerTest, MovingALinesLabelIsOneUndoableCommand)
{
    auto* a = AddBox(100, 300);
    auto* b = AddBox(400, 300);
    qmLineShape* line = Connect(a, b);
    static_cast<qmShapeEvtHandler*>(line->GetEventHandler())->SetLabel(wxT("Chase"));
    qmCollageFormatLabel(line);
    // Looks the region up on every call, because the command may replace the region object and a
    // stored pointer would then be stale.
    const auto region = [line] { return static_cast<wxShapeRegion*>(line->GetRegions().GetFirst()->GetData()); };
    const double y0 = line->GetLineControlPoints()->GetFirst()->GetData()->y;
    // Clicks the line well to the left of the label's centre at x 250; the label shape is fetched
    // only once the line is selected.
    Click(180, y0);
    ASSERT_TRUE(line->IsSelected());
    wxLabelShape* label = line->GetLabelShape(0);
    ASSERT_NE(label, nullptr);
    ASSERT_DOUBLE_EQ(label->GetX(), 250.0);
    ASSERT_DOUBLE_EQ(label->GetY(), y0);
    document->Modify(false);
    const size_t commands = CommandCount();

    // Grabbed at its centre and let go 60 higher; the drag takes it from the first motion, 15 up, so the
    // label lands 45 higher.
    Drag(false, 250, y0, 250, y0 - 60);
    ASSERT_EQ(CommandCount(), commands + 1);
    EXPECT_EQ(LastName(), wxT("Move label"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(canvas->HasCapture());
    double offsetX = 0, offsetY = 0;
    region()->GetPosition(&offsetX, &offsetY);
    // The region's position is an offset from its place on the line, so a purely vertical drag
    // leaves x at 0 and a move upwards makes y negative.
    EXPECT_DOUBLE_EQ(offsetX, 0.0);
    EXPECT_DOUBLE_EQ(offsetY, -45.0);
    EXPECT_EQ(label->GetRegion(), region());
    EXPECT_DOUBLE_EQ(label->GetY(), y0 - 45);

    document->GetCommandProcessor().Undo();
    region()->GetPosition(&offsetX, &offsetY);
    EXPECT_DOUBLE_EQ(offsetY, 0.0);
    EXPECT_EQ(label->GetRegion(), region());
    EXPECT_DOUBLE_EQ(label->GetY(), y0);
    document->GetCommandProcessor().Redo();
    region()->GetPosition(&offsetX, &offsetY);
    EXPECT_DOUBLE_EQ(offsetY, -45.0);
    EXPECT_EQ(label->GetRegion(), region());
    EXPECT_DOUBLE_EQ(label->GetY(), y0 - 45);
}

// Shape Properties that give a shape another width take its lines along, as a move does: a widened shape's
// line began inside it, a narrowed one's in mid-air. Undo puts the line back on the old outline.
TEST_F(CollageHandlerTest, AWidthChangedInThePropertiesTakesTheLinesAlong)
{
    auto* a = CollageTestAdd<qmRectangleShape>(document.get(), 100, 100, wxT("A"));
    auto* b = CollageTestAdd<qmRectangleShape>(document.get(), 500, 100, wxT("B"));
    // Lines that meet the outline where the line between the centres crosses it.
    a->SetAttachmentMode(ATTACHMENT_MODE_NONE);
    b->SetAttachmentMode(ATTACHMENT_MODE_NONE);
    qmLineShape* line = CollageTestConnect(document.get(), a, b);
    ASSERT_NE(nullptr, line);
    // Moving the shape onto its own position has it place its line's ends, so the starting value
    // measured next is up to date.
    a->Move(100, 100);
    double width = 0, height = 0;
    a->GetBoundingBoxSize(&width, &height);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    line->GetEndPositions(&x1, &y1, &x2, &y2);
    const double startBefore = x1;
    ASSERT_NEAR(100.0 + width / 2, startBefore, 2.0) << "the line leaves the shape's right side";

    // Only the copy is resized here. The shape on the diagram takes the new width when the
    // submitted command runs, which gets both the copy and the shape it applies to.
    wxShape* widened = a->CreateNewCopy();
    widened->SetSize(width + 120, height);
    qmSubmitCollageCommand(document.get(), new qmCollageCommand(wxT("Edit properties"), document.get(),
                                                                new qmCollageCommandState(qmCOLLAGE_STATE_EDIT_PROPERTIES, widened, a)));
    double widenedWidth = 0;
    a->GetBoundingBoxSize(&widenedWidth, &height);
    ASSERT_NEAR(width + 120, widenedWidth, 1.0);
    line->GetEndPositions(&x1, &y1, &x2, &y2);
    // The centre stays at x 100, so 120 more width pushes the right side, and with it the line's
    // start, 60 further out.
    EXPECT_NEAR(100.0 + widenedWidth / 2, x1, 2.0) << "the line still begins where the old outline was";

    ASSERT_TRUE(document->GetCommandProcessor().Undo());
    line->GetEndPositions(&x1, &y1, &x2, &y2);
    EXPECT_NEAR(startBefore, x1, 2.0);
}
