// The board control under Xvfb, driven by mouse and key events sent to it as the toolkit sends them:
// clicks, Ctrl-clicks, moves, resizes, bands, the Delete key, captions, dropped files, new-note places
// and tool tips.
#include "pinboard/boarddata.h"
#include "pinboard/commands.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/pinboardtooltip.h"
#include "pinboard/scalingeditor.h"
#include "testnote.h"

#include "pinboard/labelshape.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <functional>
#include <wx/dcclient.h>
#include <wx/cmdproc.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>

#include <gtk/gtk.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// A control that records dropped pictures instead of making picture notes.
class RecordingPinboardCtrl : public wxPinboardCtrl
{
public:
    using wxPinboardCtrl::wxPinboardCtrl;
    bool AddPictureFromFile(const wxString& filename) override
    {
        dropped.push_back(filename);
        dropPoints.push_back(GetMenuPoint());
        return true;
    }
    // Parts of the window asked to be drawn again (an empty rectangle: the whole window).
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override
    {
        refreshed.push_back(rect ? *rect : wxRect());
        wxPinboardCtrl::Refresh(eraseBackground, rect);
    }
    // Draws the notes as a paint of the given board area would.
    void DrawShapesWithin(wxDC& dc, const wxRegion& update)
    {
        m_paintUpdate = &update;
        DrawShapes(dc);
        m_paintUpdate = nullptr;
    }
    std::vector<wxString> dropped;
    std::vector<wxPoint> dropPoints;
    std::vector<wxRect> refreshed;
};

// A note that records, by its body, each time it is drawn.
class DrawCountingTestNote : public qmTestPinboardNote
{
public:
    DrawCountingTestNote(const wxString& body, std::vector<wxString>* drawn) : qmTestPinboardNote(body), m_drawn(drawn)
    {
    }
    bool Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr) override
    {
        m_drawn->push_back(m_body);
        return qmTestPinboardNote::Draw(dc, board, drawFlags, pos);
    }

private:
    std::vector<wxString>* m_drawn;
};

class PinboardCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "board");
        ctrl = new RecordingPinboardCtrl(frame);
        frame->SetClientSize(600, 400);
        frame->Show();
        ctrl->SetBoard(&board);
        board.SetCtrl(ctrl);
        qmSettleWindows();
    }
    void TearDown() override
    {
        if (ctrl->HasCapture())
            ctrl->ReleaseMouse();
        board.SetCtrl(nullptr);
        ctrl->SetBoard(nullptr);
        frame->Destroy();
        qmSettleWindows();
    }
    qmTestPinboardNote* Note(const wxString& body, const wxRect& rect)
    {
        auto* note = new qmTestPinboardNote(body);
        note->SetPosition(rect.GetPosition());
        note->SetSize(rect.GetSize());
        board.AddShape(note);
        return note;
    }
    void Mouse(wxEventType type, const wxPoint& at, bool ctrlDown = false, bool leftHeld = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(ctrl);
        event.m_controlDown = ctrlDown;
        event.m_leftDown = leftHeld || type == wxEVT_LEFT_DOWN;
        ctrl->GetEventHandler()->ProcessEvent(event);
    }
    void Click(const wxPoint& at, bool ctrlDown = false)
    {
        Mouse(wxEVT_LEFT_DOWN, at, ctrlDown);
        Mouse(wxEVT_LEFT_UP, at, ctrlDown);
    }
    void Drag(const wxPoint& from, const wxPoint& to, bool ctrlDown = false)
    {
        Mouse(wxEVT_LEFT_DOWN, from, ctrlDown);
        Mouse(wxEVT_MOTION, (from + to) / 2, ctrlDown, true);
        Mouse(wxEVT_MOTION, to, ctrlDown, true);
        Mouse(wxEVT_LEFT_UP, to, ctrlDown);
    }
    void Key(int code)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(event);
    }
    wxString UndoName() const
    {
        wxCommand* command = board.GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }

    wxFrame* frame = nullptr;
    RecordingPinboardCtrl* ctrl = nullptr;
    wxPinboardData board;
};
} // namespace

TEST_F(PinboardCtrlTest, WindowPaintingAndScrollbars)
{
    EXPECT_EQ(ctrl->GetName(), "panel");
    EXPECT_TRUE(ctrl->AcceptsFocus());
    Note("a", wxRect(10, 10, 100, 80));
    Note("b", wxRect(700, 500, 100, 80));
    ctrl->AdjustScrollbars(5);
    EXPECT_EQ(ctrl->GetVirtualSize(), wxSize(805, 585));
    // A loaded display may take a few rounds before the window is exposed and painted.
    for (int round = 0; round < 50 && !ctrl->GetBuffer().IsOk(); ++round)
    {
        ctrl->Refresh();
        ctrl->Update();
        qmSettleWindows(2);
    }
    ASSERT_TRUE(ctrl->GetBuffer().IsOk());
    EXPECT_GE(ctrl->GetBuffer().GetWidth(), ctrl->GetClientSize().x);
    EXPECT_GE(ctrl->GetBuffer().GetHeight(), ctrl->GetClientSize().y);
    EXPECT_EQ(ctrl->HitTest(wxPoint(50, 50)), board.GetShapes().Item(0));
    EXPECT_EQ(ctrl->HitTest(wxPoint(300, 300)), nullptr);

    ctrl->ScrollToPosition(wxPoint(101, 52));
    EXPECT_EQ(ctrl->GetViewStartInPixels(), wxPoint(100, 50));
    EXPECT_EQ(ctrl->GetVisibleRect().GetPosition(), wxPoint(100, 50));
    ctrl->ScrollToStart(true);
    EXPECT_EQ(ctrl->GetViewStartInPixels(), wxPoint(0, 0));

    // New notes cascade, restart at the bottom, and go to the menu point while one is set.
    ctrl->SetSize(400, 400);
    std::vector<wxPoint> places;
    for (int i = 0; i < 6; ++i)
        places.push_back(ctrl->GetNewShapePosition());
    const std::vector<wxPoint> expected = {{100, 100}, {200, 110}, {100, 220}, {200, 230}, {100, 100}, {200, 110}};
    EXPECT_EQ(places, expected);
    ctrl->SetMenuPoint(wxPoint(33, 44));
    EXPECT_EQ(ctrl->GetNewShapePosition(), wxPoint(33, 44));

    board.SetCtrl(nullptr);
    ctrl->SetBoard(nullptr);
    ctrl->AdjustScrollbars(5);
    int unitX = 0, unitY = 0;
    ctrl->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 0);
    EXPECT_EQ(ctrl->HitTest(wxPoint(50, 50)), nullptr);
    ctrl->Refresh();
    ctrl->Update();
    ctrl->SetBoard(&board);
    board.SetCtrl(ctrl);
}

// A picture background without its picture (none chosen, or the file gone or damaged) is painted in the
// background colour: left unpainted, the board kept deleted notes and old slides on screen.
TEST_F(PinboardCtrlTest, APictureBackgroundWithoutItsPicturePaintsTheColour)
{
    wxPinboardVisualProperties& look = ctrl->GetVisualProperties();
    look.m_backgroundColour = wxColour(200, 30, 40);
    for (const wxString& style : {wxString(wxT("Colour")), wxString(wxT("Bitmap"))})
    {
        SCOPED_TRACE(style);
        look.m_backgroundStyle = style;
        look.m_backgroundBitmap = wxNullBitmap;
        wxBitmap target(60, 40);
        {
            wxMemoryDC dc(target);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            ctrl->DrawBackground(dc, false);
        }
        wxImage drawn = target.ConvertToImage();
        EXPECT_EQ(wxColour(drawn.GetRed(30, 20), drawn.GetGreen(30, 20), drawn.GetBlue(30, 20)), look.m_backgroundColour);
    }
}

// New notes pile on no other note: taken spots of the cascade are skipped, and once every visible spot
// holds a note the cascade goes on below, where the scrollbars reach it.
TEST_F(PinboardCtrlTest, NewNotesSkipTakenSpotsAndGrowTheBoard)
{
    ctrl->SetSize(400, 400); // visible spots: (100,100), (200,110), (100,220), (200,230)
    board.GetVisualProperties().m_shapeSize = wxSize(100, 80); // new notes are as large as these
    Note("moved near the second spot", wxRect(203, 106, 100, 80));
    std::vector<wxPoint> places;
    for (int i = 0; i < 8; ++i)
    {
        places.push_back(ctrl->GetNewShapePosition());
        Note(wxString::Format("n%d", i), wxRect(places.back(), wxSize(100, 80)));
    }
    const std::vector<wxPoint> expected = {{100, 100}, {100, 220}, {200, 230}, {100, 340},
                                           {200, 350}, {100, 460}, {200, 470}, {100, 580}};
    EXPECT_EQ(places, expected);
    ctrl->AdjustScrollbars(5);
    EXPECT_GE(ctrl->GetVirtualSize().y, 580 + 80);

    // A spot whose note went elsewhere is found again before the board grows further.
    board.GetShapes().Item(2)->SetPosition(wxPoint(900, 900));
    EXPECT_EQ(ctrl->GetNewShapePosition(), wxPoint(100, 220));
}

// A word tile is as large as its word in the board's note font: after a larger font (Pinboard > Font...,
// the preferences, the editor's size keys) the word ran past the tile's frame.
TEST_F(PinboardCtrlTest, WordTilesFitTheirWordAgainWhenTheNoteFontChanges)
{
    const wxString word = wxT("harbour");
    auto extent = [this, &word](const wxFont& font) {
        wxClientDC dc(ctrl);
        dc.SetFont(font);
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(word, &w, &h);
        return wxSize(w + 6, h + 2);
    };
    const wxFont small(wxFontInfo(9).Family(wxFONTFAMILY_ROMAN));
    const wxFont large(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN));
    board.GetVisualProperties().m_shapeFont = small;
    auto* tile = new wxSimpleLabelPinboardShape(word);
    tile->SetPosition(wxPoint(10, 10));
    tile->SetSize(extent(small));
    board.AddShape(tile);
    ASSERT_LT(extent(small).x, extent(large).x);

    board.GetVisualProperties().m_shapeFont = large;
    ApplyBoardLookChange(&board, nullptr, nullptr, nullptr, true, false);
    EXPECT_EQ(tile->GetSize(), extent(large));
    EXPECT_EQ(tile->GetPosition(), wxPoint(10, 10));

    // Back to the smaller font: the tile shrinks with its word.
    board.GetVisualProperties().m_shapeFont = small;
    ApplyBoardLookChange(&board, nullptr, nullptr, nullptr, true, false);
    EXPECT_EQ(tile->GetSize(), extent(small));
}

// A new note never covers the caption (or, without one, the top line) of a note already there: a note
// 10 pixels below a cascade spot was not counted as taken and was hidden by the new note over it.
TEST_F(PinboardCtrlTest, NewNotesLeaveTheCaptionsOfOthersInSight)
{
    ctrl->SetSize(400, 400);
    board.GetVisualProperties().m_shapeSize = wxSize(100, 80);
    Note("first", wxRect(100, 100, 100, 80));
    qmTestPinboardNote* below = Note("10 px below the second spot", wxRect(200, 120, 100, 80));
    const wxPoint place = ctrl->GetNewShapePosition();
    const wxRect newNote(place, wxSize(100, 80));
    EXPECT_FALSE(newNote.Intersects(wxRect(100, 100, 100, 20))) << place.x << "," << place.y;
    EXPECT_FALSE(newNote.Intersects(wxRect(200, 120, 100, 20))) << place.x << "," << place.y;

    // A shown caption is kept in sight whole, however high it is.
    below->SetStyle(wxPINBOARD_SHAPE_CAPTION_TOP);
    below->SetCaptionHeight(40);
    below->SetPosition(wxPoint(100, 190));
    const wxPoint next = ctrl->GetNewShapePosition();
    EXPECT_FALSE(wxRect(next, wxSize(100, 80)).Intersects(wxRect(100, 190, 100, 40))) << next.x << "," << next.y;
}

// Below a shown caption the note's first line of text stays in sight too: a note 20 pixels lower than
// another and half across it left the caption alone but covered the line under it.
TEST_F(PinboardCtrlTest, NewNotesLeaveTheFirstLineBelowACaptionInSight)
{
    ctrl->SetSize(400, 400); // the first spot: (100,100)
    board.GetVisualProperties().m_shapeSize = wxSize(100, 80);
    qmTestPinboardNote* above = Note("above the first spot", wxRect(150, 80, 100, 80));
    above->SetStyle(wxPINBOARD_SHAPE_CAPTION_TOP);
    above->SetCaptionHeight(15);
    above->SetFont(*wxNORMAL_FONT);
    wxClientDC dc(ctrl);
    dc.SetFont(*wxNORMAL_FONT);
    const wxRect firstLine(150, 80 + 15, 100, 2 + dc.GetCharHeight());
    const wxPoint place = ctrl->GetNewShapePosition();
    EXPECT_FALSE(wxRect(place, wxSize(100, 80)).Intersects(firstLine)) << place.x << "," << place.y;
}

// Scrolling the board with an editor kept hidden between edits made GTK complain about placing a hidden
// widget; a shown editor still travels with the board.
TEST_F(PinboardCtrlTest, ScrollingMovesShownChildrenAndLeavesHiddenOnesAlone)
{
    Note("far", wxRect(900, 900, 100, 80));
    ctrl->AdjustScrollbars(5);
    auto* hidden = new wxWindow(ctrl, wxID_ANY, wxPoint(10, 10), wxSize(50, 50));
    hidden->Hide();
    auto* shown = new wxWindow(ctrl, wxID_ANY, wxPoint(100, 100), wxSize(50, 50));
    qmSettleWindows();
    int criticals = 0;
    const guint handler = g_log_set_handler(
        "Gtk", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) { ++*static_cast<int*>(count); }, &criticals);
    ctrl->ScrollToPosition(wxPoint(0, 200));
    qmSettleWindows();
    g_log_remove_handler("Gtk", handler);
    EXPECT_EQ(criticals, 0);
    EXPECT_EQ(ctrl->GetViewStartInPixels(), wxPoint(0, 200));
    EXPECT_EQ(shown->GetPosition(), wxPoint(100, -100));
    hidden->Destroy();
    shown->Destroy();
}

TEST_F(PinboardCtrlTest, ClicksSelectActivateAndOpenTheCaptionEditor)
{
    qmTestPinboardNote* a = Note("a", wxRect(10, 10, 100, 80));
    qmTestPinboardNote* b = Note("b", wxRect(200, 10, 100, 80));
    Click(wxPoint(50, 50));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(board.GetCurrentShape(), a);
    EXPECT_EQ(a->m_beginEdits, 1);

    // Ctrl-click adds without activating; a plain click selects alone.
    Click(wxPoint(250, 50), true);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(b->m_beginEdits, 0);
    Click(wxPoint(250, 50), true);
    EXPECT_FALSE(b->IsSelected());
    Click(wxPoint(250, 50));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());

    // Empty board: everything deselected.
    Click(wxPoint(500, 300));
    EXPECT_TRUE(board.GetSelection().IsEmpty());

    // A click on the caption of the current note edits the caption instead of activating the note.
    b->SetStyle(wxPINBOARD_SHAPE_CAPTION_TOP);
    b->SetCaptionHeight(16);
    b->SetCaption("Cap");
    Click(wxPoint(250, 50));
    const int edits = b->m_beginEdits;
    Click(wxPoint(250, 15));
    EXPECT_EQ(b->m_beginEdits, edits);
    EXPECT_TRUE(ctrl->IsEditingCaption());
    ASSERT_NE(ctrl->GetCaptionEditor(), nullptr);
    EXPECT_TRUE(ctrl->GetCaptionEditor()->IsShown());
    ctrl->EndEdits();
    EXPECT_EQ(UndoName(), "Edit Caption");
}

TEST_F(PinboardCtrlTest, MovingResizingAndBands)
{
    qmTestPinboardNote* a = Note("a", wxRect(10, 10, 50, 40));
    qmTestPinboardNote* b = Note("b", wxRect(100, 10, 50, 40));
    qmTestPinboardNote* c = Note("c", wxRect(200, 10, 50, 40));
    qmTestPinboardNote* d = Note("d", wxRect(300, 100, 50, 40));
    for (wxPinboardShape* shape : {static_cast<wxPinboardShape*>(a), static_cast<wxPinboardShape*>(b),
                                   static_cast<wxPinboardShape*>(c)})
        board.SelectShape(shape, true);

    // One of three selected notes dragged: all three move, as one command.
    Drag(wxPoint(120, 20), wxPoint(140, 70));
    EXPECT_EQ(a->GetPosition(), wxPoint(30, 60));
    EXPECT_EQ(b->GetPosition(), wxPoint(120, 60));
    EXPECT_EQ(c->GetPosition(), wxPoint(220, 60));
    EXPECT_EQ(UndoName(), "Move Note");
    wxPinboardUndo(&board);
    EXPECT_EQ(a->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(c->GetPosition(), wxPoint(200, 10));
    wxPinboardRedo(&board);
    EXPECT_EQ(c->GetPosition(), wxPoint(220, 60));

    // Within the threshold nothing moves; an unselected note moves alone and comes to the front.
    Click(wxPoint(500, 300));
    Drag(wxPoint(310, 110), wxPoint(312, 112));
    EXPECT_EQ(d->GetPosition(), wxPoint(300, 100));
    Click(wxPoint(500, 300));
    ctrl->SendToBack(d, false);
    EXPECT_EQ(board.GetShapes().Item(0), d);
    Drag(wxPoint(310, 110), wxPoint(-40, 110));
    EXPECT_EQ(board.GetShapes().Item(board.GetShapes().GetCount() - 1), d);
    // Wholly off the left edge it goes to x = 0; partly visible it stays.
    EXPECT_EQ(d->GetPosition(), wxPoint(0, 100));
    Drag(wxPoint(10, 110), wxPoint(5, 110));
    EXPECT_EQ(d->GetPosition(), wxPoint(-5, 100));

    // Resizing by the grip stops at 5 x 5 and undoes to the old rectangle.
    Click(wxPoint(500, 300));
    const wxRect before = a->GetRect(&board);
    Drag(wxPoint(before.GetRight() - 1, before.GetBottom() - 1), wxPoint(before.x - 20, before.y - 20));
    EXPECT_EQ(a->GetSize(), wxSize(5, 5));
    EXPECT_EQ(UndoName(), "Resize Note");
    wxPinboardUndo(&board);
    EXPECT_EQ(a->GetRect(&board), before);

    // A band selects the notes wholly inside it, whichever way it is dragged.
    Click(wxPoint(500, 300));
    Drag(wxPoint(25, 55), wxPoint(260, 105));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    Click(wxPoint(500, 300));
    Drag(wxPoint(260, 105), wxPoint(25, 55));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_EQ(ctrl->GetDragMode(), wxPINBOARD_DRAG_NONE);

    // A right press cancels a drag in progress.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(500, 300));
    Mouse(wxEVT_RIGHT_DOWN, wxPoint(500, 300));
    EXPECT_EQ(ctrl->GetDragMode(), wxPINBOARD_DRAG_NONE);
}

TEST_F(PinboardCtrlTest, DeleteKeyCaptionsAndColours)
{
    qmTestPinboardNote* a = Note("a", wxRect(10, 10, 50, 40));
    qmTestPinboardNote* b = Note("b", wxRect(100, 10, 50, 40));
    Note("c", wxRect(200, 10, 50, 40));
    Key(WXK_DELETE);
    EXPECT_FALSE(board.GetCommandProcessor()->CanUndo());

    // The current note and the selected one go in one command, the current note first.
    board.SelectShape(b, true);
    ctrl->SetCurrentShape(a);
    Key(WXK_DELETE);
    EXPECT_EQ(board.GetShapes().GetCount(), 1u);
    EXPECT_EQ(UndoName(), "Delete Notes");
    wxPinboardUndo(&board);
    ASSERT_EQ(board.GetShapes().GetCount(), 3u);
    EXPECT_EQ(board.GetShapes().Item(1), b);
    EXPECT_EQ(board.GetShapes().Item(2), a);
    ctrl->SetCurrentShape(a);
    Key(WXK_DELETE);
    EXPECT_EQ(UndoName(), "Delete Note");
    wxPinboardUndo(&board);

    // Captions: with nothing targeted only the board's default flips; else the targeted notes flip.
    ctrl->SetCurrentShape(nullptr);
    board.ClearSelection();
    b->SetSelected(false);
    EXPECT_TRUE(ctrl->AreCaptionsShown());
    ctrl->ToggleCaptions();
    EXPECT_FALSE(ctrl->AreCaptionsShown());
    EXPECT_FALSE(a->IsCaptionShown());
    ctrl->SetCurrentShape(a);
    ctrl->ToggleCaptions();
    EXPECT_TRUE(a->IsCaptionShown());
    EXPECT_FALSE(b->IsCaptionShown());
    EXPECT_TRUE(ctrl->AreCaptionsShown());
}

// The colour and font dialogs: answered without being shown, the handler sets what the user would have
// chosen (the colour in the native chooser, which the toolkit reads it back from). With no note targeted the board's default changes outside the history and the board becomes
// modified (it would otherwise never be saved); with notes one undoable command changes them.
TEST_F(PinboardCtrlTest, NoteColourAndFontThroughTheirDialogs)
{
    struct Case
    {
        const char* label;
        bool font;
        int targeted; // 0 nothing, 1 the current note, 2 current and one more selected
        int answer;
    };
    const Case cases[] = {
        {"colour, nothing targeted", false, 0, wxID_OK},   {"colour, one note", false, 1, wxID_OK},
        {"colour, two notes", false, 2, wxID_OK},          {"colour, cancelled", false, 1, wxID_CANCEL},
        {"font, nothing targeted", true, 0, wxID_OK},      {"font, one note", true, 1, wxID_OK},
        {"font, two notes", true, 2, wxID_OK},             {"font, cancelled", true, 0, wxID_CANCEL},
    };
    const wxColour chosenColour(12, 34, 56);
    const wxFont chosenFont(wxFontInfo(23).Family(wxFONTFAMILY_ROMAN));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        board.GetShapes().Clear();
        board.ClearSelection();
        board.SetCurrentShape(nullptr);
        board.GetCommandProcessor()->ClearCommands();
        board.SetModified(false);
        board.GetVisualProperties().m_shapeBackgroundColour = *wxWHITE;
        board.GetVisualProperties().m_shapeFont = wxFont(wxFontInfo(9));
        qmTestPinboardNote* a = Note("a", wxRect(10, 10, 50, 40));
        qmTestPinboardNote* b = Note("b", wxRect(100, 10, 50, 40));
        a->SetBackgroundColour(*wxYELLOW);
        b->SetBackgroundColour(*wxGREEN);
        a->SetFont(wxFont(wxFontInfo(11)));
        if (c.targeted >= 1)
            ctrl->SetCurrentShape(a);
        if (c.targeted == 2)
            board.SelectShape(b, true);

        qmDialogAnswerer answerer;
        wxString title;
        wxColour startColour;
        int startSize = 0;
        answerer.Answer([&](wxDialog* dialog) {
            title = dialog->GetTitle();
            if (auto* colours = dynamic_cast<wxColourDialog*>(dialog))
            {
                startColour = colours->GetColourData().GetColour();
                EXPECT_TRUE(colours->GetColourData().GetChooseFull());
                // The toolkit reads the answer back from the native chooser.
                const GdkRGBA rgba = {12 / 255.0, 34 / 255.0, 56 / 255.0, 1.0};
                G_GNUC_BEGIN_IGNORE_DEPRECATIONS
                GtkWidget* selection =
                    gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(dialog->GetHandle()));
                gtk_color_selection_set_current_rgba(GTK_COLOR_SELECTION(selection), &rgba);
                G_GNUC_END_IGNORE_DEPRECATIONS
            }
            if (auto* fonts = dynamic_cast<wxFontDialog*>(dialog))
            {
                startSize = fonts->GetFontData().GetInitialFont().GetPointSize();
                fonts->GetFontData().SetChosenFont(chosenFont);
            }
            return c.answer;
        });
        const bool result = c.font ? ctrl->ChooseFont() : ctrl->ChooseBackgroundColour();
        ASSERT_EQ(answerer.GetShownCount(), 1u);
        EXPECT_EQ(result, c.answer == wxID_OK);
        if (c.font)
            EXPECT_EQ(startSize, c.targeted == 1 ? 11 : 9);
        else
        {
            EXPECT_EQ(title, "Note Background Colour");
            EXPECT_EQ(startColour, c.targeted == 1 ? *wxYELLOW : *wxWHITE);
        }

        const bool changesDefault = c.answer == wxID_OK && c.targeted != 1;
        const bool changesNotes = c.answer == wxID_OK && c.targeted != 0;
        const wxPinboardVisualProperties& look = board.GetVisualProperties();
        if (c.font)
            EXPECT_EQ(look.m_shapeFont.GetPointSize(), changesDefault ? 23 : 9);
        else
            EXPECT_EQ(look.m_shapeBackgroundColour, changesDefault ? chosenColour : *wxWHITE);
        EXPECT_EQ(board.IsModified(), changesDefault || changesNotes);
        EXPECT_EQ(board.GetCommandProcessor()->CanUndo(), changesNotes);
        if (!changesNotes)
            continue;
        EXPECT_EQ(UndoName(), c.font ? "Change Font" : "Change Background Colour");
        if (c.font)
            EXPECT_EQ(a->GetFont().GetPointSize(), 23);
        else
            EXPECT_EQ(a->GetBackgroundColour(), chosenColour);
        EXPECT_EQ(b->GetBackgroundColour(), c.targeted == 2 && !c.font ? chosenColour : *wxGREEN);
        wxPinboardUndo(&board);
        EXPECT_EQ(a->GetBackgroundColour(), *wxYELLOW);
        EXPECT_EQ(a->GetFont().GetPointSize(), 11);
        EXPECT_EQ(b->GetBackgroundColour(), *wxGREEN);
    }
}

namespace
{
class PropertiesTestNote : public qmTestPinboardNote
{
public:
    using qmTestPinboardNote::qmTestPinboardNote;
    bool HasProperties() const override { return true; }
    bool EditProperties(wxWindow* window, wxWindow* parent) override
    {
        edits.push_back({window, parent});
        return true;
    }
    std::vector<std::pair<wxWindow*, wxWindow*>> edits;
};
} // namespace

// The properties command is the toolkit's standard one; it reaches the context-menu note, else the current
// note, and only notes that have properties enable it.
TEST_F(PinboardCtrlTest, PropertiesCommandReachesTheTargetedNote)
{
    static_assert(wxID_PROPERTIES == 5041, "the board's properties command is 5041");
    auto* plain = Note("plain", wxRect(10, 10, 50, 40));
    auto* withProperties = new PropertiesTestNote("p");
    withProperties->SetPosition(wxPoint(100, 10));
    withProperties->SetSize(wxSize(50, 40));
    board.AddShape(withProperties);

    auto enabled = [&]() {
        wxUpdateUIEvent update(5041);
        update.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(update);
        return update.GetEnabled();
    };
    auto run = [&]() {
        wxCommandEvent command(wxEVT_MENU, 5041);
        command.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(command);
    };
    EXPECT_FALSE(enabled());
    ctrl->SetCurrentShape(plain);
    EXPECT_FALSE(enabled());
    run();
    ctrl->SetCurrentShape(withProperties);
    EXPECT_TRUE(enabled());
    run();
    ASSERT_EQ(withProperties->edits.size(), 1u);
    EXPECT_EQ(withProperties->edits[0].first, ctrl);
    EXPECT_EQ(withProperties->edits[0].second, frame);
    // The context-menu note wins over the current note.
    ctrl->SetContextMenuShape(plain);
    EXPECT_FALSE(enabled());
    ctrl->SetContextMenuShape(nullptr);
}

// Keys typed into the caption editor, as the toolkit sends them: Escape neither commits nor cancels,
// Return commits, the Cancel key restores the caption, and leaving the editor commits.
TEST_F(PinboardCtrlTest, CaptionEditorKeys)
{
    qmTestPinboardNote* note = Note("a", wxRect(20, 20, 120, 80));
    note->SetCaption("Old");
    auto type = [&](int code) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.SetEventObject(ctrl->GetCaptionEditor());
        ctrl->GetCaptionEditor()->GetEventHandler()->ProcessEvent(key);
    };
    struct Case
    {
        int key;
        bool stillEditing;
        const char* caption;
    };
    const Case cases[] = {{WXK_ESCAPE, true, "Old"}, {WXK_RETURN, false, "New"}, {WXK_CANCEL, false, "Old"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        note->SetCaption("Old");
        ASSERT_TRUE(ctrl->BeginCaptionEdit(note));
        ctrl->GetCaptionEditor()->ChangeValue("New");
        type(c.key);
        EXPECT_EQ(ctrl->IsEditingCaption(), c.stillEditing);
        if (c.stillEditing)
            ctrl->EndCaptionEdit(true);
        EXPECT_EQ(note->GetCaption(), c.caption);
    }
    ASSERT_TRUE(ctrl->BeginCaptionEdit(note));
    ctrl->GetCaptionEditor()->ChangeValue("Left");
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    lost.SetEventObject(ctrl->GetCaptionEditor());
    ctrl->GetCaptionEditor()->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(ctrl->IsEditingCaption());
    EXPECT_EQ(note->GetCaption(), "Left");
}

// The tip sits right of the note with a gap, goes left of it when it would pass the control's right
// edge, and is pulled up and in so that it stays inside the control.
TEST_F(PinboardCtrlTest, ToolTipPlacement)
{
    ctrl->SetClientSize(600, 400);
    qmSettleWindows();
    ctrl->ShowToolTip("tip", wxRect(0, 0, 10, 10));
    wxPinboardToolTip* tip = ctrl->GetToolTipWindow();
    ASSERT_NE(tip, nullptr);
    const wxSize size = tip->GetSize();
    EXPECT_EQ(tip->GetClientSize().x, 150);
    const wxRect area = ctrl->GetScreenRect();
    ASSERT_GT(area.width, size.x * 2 + 100);

    tip->Position(wxRect(area.x + 20, area.y + 30, 60, 40));
    EXPECT_EQ(tip->GetPosition(), wxPoint(area.x + 20 + 60 + 10 - 1, area.y + 30));

    const wxRect nearRight(area.GetRight() - 70, area.y + 30, 60, 40);
    tip->Position(nearRight);
    EXPECT_EQ(tip->GetPosition().x, nearRight.x - 10 - size.x);

    const wxRect nearBottom(area.x + 20, area.GetBottom() - 5, 60, 40);
    tip->Position(nearBottom);
    EXPECT_EQ(tip->GetPosition().y + size.y, area.GetBottom());
    EXPECT_LT(tip->GetPosition().y, nearBottom.y);
    ctrl->HideToolTip();
}

TEST_F(PinboardCtrlTest, DroppedFilesAndToolTips)
{
    wxInitAllImageHandlers();
    qmTempDir dir;
    wxImage image(4, 4);
    std::vector<wxString> pictures;
    for (const char* name : {"one.png", "two.png", "three.png"})
    {
        pictures.push_back(dir.File(name));
        image.SaveFile(pictures.back(), wxBITMAP_TYPE_PNG);
    }
    const wxString text = dir.Write("notes.txt", "words");
    ctrl->SetClientSize(200, 300);
    wxArrayString files;
    files.push_back(pictures[0]);
    files.push_back(text);
    files.push_back(dir.File("missing.png"));
    files.push_back(pictures[1]);
    files.push_back(pictures[2]);
    EXPECT_TRUE(ctrl->OnDropFiles(10, 10, files));
    ASSERT_EQ(ctrl->dropped.size(), 3u);
    EXPECT_EQ(ctrl->dropPoints[0], wxPoint(10, 10));
    EXPECT_EQ(ctrl->dropPoints[1], wxPoint(60, 60));
    EXPECT_EQ(ctrl->dropPoints[2], wxPoint(110, 110));
    ctrl->dropped.clear();
    ctrl->dropPoints.clear();
    files.clear();
    files.push_back(pictures[0]);
    files.push_back(pictures[1]);
    ctrl->OnDropFiles(120, 10, files);
    ASSERT_EQ(ctrl->dropPoints.size(), 2u);
    EXPECT_EQ(ctrl->dropPoints[0], wxPoint(120, 10));
    EXPECT_EQ(ctrl->dropPoints[1], wxPoint(50, 60));

    EXPECT_EQ(ctrl->MakeToolTipHtml("a < b\nnext"),
              "<html><body><font size=-1>a &lt; b<P>\nnext</font></body></html>");
    // A page, whether its body tag carries attributes or not (the help popup pages of the desktop's
    // icons give it a colour), is shown as it is, never as its source.
    for (const char* page : {"<HTML><BODY>as is</BODY></HTML>", "<html><body bgcolor=\"#FFFFE1\"><b>Tools</b></body></html>",
                             "<html><body\ntext=\"#000000\">as is</body></html>"})
        EXPECT_EQ(ctrl->MakeToolTipHtml(page), page);
    EXPECT_EQ(ctrl->MakeToolTipHtml("<bodyguard>"), "<html><body><font size=-1>&lt;bodyguard&gt;</font></body></html>");

    // The hover timer starts over a note with a tip; its tick shows the tip beside the note.
    qmTestPinboardNote* note = Note("a", wxRect(10, 10, 60, 40));
    note->SetToolTip("A tip\nof two lines");
    ctrl->EnableToolTips(true);
    Mouse(wxEVT_MOTION, wxPoint(30, 30));
    EXPECT_TRUE(ctrl->GetHoverTimer().IsRunning());
    ctrl->GetHoverTimer().Stop();
    wxTimerEvent tick(ctrl->GetHoverTimer());
    ctrl->GetEventHandler()->ProcessEvent(tick);
    ASSERT_NE(ctrl->GetToolTipWindow(), nullptr);
    EXPECT_TRUE(ctrl->IsToolTipShown());
    EXPECT_EQ(ctrl->GetToolTipWindow()->GetHtmlWindow()->GetName(), "htmlWindow");
    EXPECT_GE(ctrl->GetToolTipWindow()->GetClientSize().x, 150);
    Mouse(wxEVT_LEFT_DOWN, wxPoint(300, 200));
    EXPECT_FALSE(ctrl->IsToolTipShown());
    Mouse(wxEVT_LEFT_UP, wxPoint(300, 200));
}

// A tip belongs to its note: whatever deletes, moves or re-arranges the note, or takes the keys from it, takes the
// tip along, so that it never stands beside another note that took the place. Another note's change leaves it.
TEST_F(PinboardCtrlTest, ANotesTipGoesWithTheNote)
{
    qmTestPinboardNote* tipped = Note("tipped", wxRect(10, 10, 60, 40));
    qmTestPinboardNote* other = Note("other", wxRect(200, 10, 60, 40));
    tipped->SetToolTip("the tipped note");
    const auto moveBy = [this](wxPinboardShape* shape, const wxPoint& by) {
        // A move submitted as a later arrangement does it: the note is put at its new place, the record keeps the old.
        wxPinboardShape* before = shape->Clone();
        shape->SetPosition(shape->GetPosition() + by);
        wxPinboardSubmit(&board, new wxPinboardCommand("Arrange", &board,
                                                       new wxPinboardCommandState(wxPINBOARD_STATE_CHANGE, before, shape),
                                                       true));
    };
    const struct
    {
        const char* change;
        std::function<void()> make;
        bool tipStays;
    } rows[] = {
        {"the note deleted with the Delete key", [&] { Key(WXK_DELETE); }, false},
        {"the note moved by an arrangement", [&] { moveBy(tipped, wxPoint(0, 95)); }, false},
        {"another note made current", [&] { ctrl->SetCurrentShape(other); }, false},
        {"another note moved", [&] { moveBy(other, wxPoint(0, 95)); }, true},
        // The release of the double click that showed the tip, over the note itself.
        {"the double click's button let go over the note",
         [&] {
             const wxPoint middle = tipped->GetPosition() + wxSize(tipped->GetSize().x / 2, tipped->GetSize().y / 2);
             Mouse(wxEVT_LEFT_DCLICK, middle);
             // What the double click showed, as an icon shows that its program is starting.
             ctrl->ShowToolTipForShape(tipped);
             Mouse(wxEVT_LEFT_UP, middle);
         },
         true},
        {"the pointer gone to another note",
         [&] { Mouse(wxEVT_MOTION, other->GetPosition() + wxSize(other->GetSize().x / 2, other->GetSize().y / 2)); },
         false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.change);
        ctrl->DeselectAll();
        board.SelectShape(tipped, true);
        ctrl->SetCurrentShape(tipped);
        ctrl->ShowToolTipForShape(tipped);
        ASSERT_TRUE(ctrl->IsToolTipShown());
        ASSERT_EQ(tipped, ctrl->GetToolTipShape());
        row.make();
        qmSettleWindows(3);
        EXPECT_EQ(row.tipStays, ctrl->IsToolTipShown());
        if (!board.GetShapes().Contains(tipped))
            wxPinboardUndo(&board);
        ctrl->HideToolTip();
    }
}

TEST_F(PinboardCtrlTest, PaintingDrawsOnlyNotesMeetingTheUpdateAndADragRefreshesOnlyTheNotesPlaces)
{
    std::vector<wxString> drawn;
    const struct
    {
        const char* body;
        wxRect rect;
    } notes[] = {{"a", wxRect(10, 10, 50, 40)}, {"b", wxRect(100, 10, 50, 40)}, {"c", wxRect(300, 200, 50, 40)}};
    for (const auto& note : notes)
    {
        auto* shape = new DrawCountingTestNote(note.body, &drawn);
        shape->SetPosition(note.rect.GetPosition());
        shape->SetSize(note.rect.GetSize());
        board.AddShape(shape);
    }

    wxBitmap bitmap(600, 400);
    wxMemoryDC dc(bitmap);
    const struct
    {
        wxRegion update;
        std::vector<wxString> expected;
    } cases[] = {
        {wxRegion(wxRect(0, 0, 600, 400)), {"a", "b", "c"}},
        {wxRegion(wxRect(20, 20, 5, 5)), {"a"}},
        {wxRegion(wxRect(55, 0, 60, 20)), {"a", "b"}},  // overlapping two notes in part
        {wxRegion(wxRect(400, 300, 100, 50)), {}},      // empty board area
        {wxRegion(wxRect(320, 210, 2, 2)), {"c"}},
    };
    for (const auto& c : cases)
    {
        drawn.clear();
        ctrl->DrawShapesWithin(dc, c.update);
        EXPECT_EQ(drawn, c.expected) << c.update.GetBox().x << "," << c.update.GetBox().y;
    }
    // A paint without an update area (a whole redraw) draws every note.
    drawn.clear();
    ctrl->DrawShapes(dc);
    EXPECT_EQ(drawn.size(), 3u);

    // One drag step asks to repaint only the note's old and new places, never the whole window.
    wxPinboardShape* a = board.GetShapes().Item(0);
    Mouse(wxEVT_LEFT_DOWN, wxPoint(20, 20));
    Mouse(wxEVT_MOTION, wxPoint(40, 40), false, true);
    const wxRect before = a->GetRect(&board);
    ctrl->refreshed.clear();
    Mouse(wxEVT_MOTION, wxPoint(60, 50), false, true);
    const wxRect after = a->GetRect(&board);
    EXPECT_NE(before, after);
    ASSERT_FALSE(ctrl->refreshed.empty());
    for (const wxRect& rect : ctrl->refreshed)
    {
        EXPECT_FALSE(rect.IsEmpty()) << "a drag step repainted the whole window";
        EXPECT_TRUE(rect == before || rect == after) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    }
    EXPECT_NE(std::find(ctrl->refreshed.begin(), ctrl->refreshed.end(), before), ctrl->refreshed.end());
    EXPECT_NE(std::find(ctrl->refreshed.begin(), ctrl->refreshed.end(), after), ctrl->refreshed.end());
    Mouse(wxEVT_LEFT_UP, wxPoint(60, 50));
    EXPECT_EQ(a->GetPosition(), wxPoint(50, 40));
}
