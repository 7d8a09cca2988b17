// Board commands through the board's processor: each record kind done, undone and redone; the
// already-done flag; selection and deletion; the clipboard; caption editing on a real control.
#include "pinboard/boarddata.h"
#include "pinboard/commands.h"
#include "pinboard/pinboardctrl.h"
#include "testnote.h"

#include "support/logcapture.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/frame.h>

namespace
{
// Counts the hook that documents use to learn of every change.
class CountingPinboardData : public wxPinboardData
{
public:
    // Counts and does nothing else, so the number can be compared directly with the number of
    // commands run.
    void OnBoardModified() override { ++modifiedCalls; }
    int modifiedCalls = 0;
};

// Puts the note straight onto the board and past the command processor, so the history stays
// empty. The returned pointer is for looking at the note while the board holds it.
qmTestPinboardNote* AddPinboardTestNote(wxPinboardData& board, const wxString& body, const wxPoint& pos)
{
    auto* note = new qmTestPinboardNote(body);
    note->SetPosition(pos);
    note->SetSize(wxSize(50, 40));
    board.AddShape(note);
    return note;
}

// Joins the bodies in board order, so one string shows both which notes are there and how they are
// stacked: "bdac" has b at the bottom and c on top. The cast is unchecked, so the board may hold
// nothing but test notes.
wxString PinboardBodies(wxPinboardData& board)
{
    wxString bodies;
    for (wxPinboardShape* shape : board.GetShapes())
        bodies += static_cast<qmTestPinboardNote*>(shape)->m_body;
    return bodies;
}
} // namespace

TEST(PinboardCommandTest, EachKindDoesUndoesAndRedoes)
{
    struct KindCase
    {
        int kind;
        wxString afterDo, afterUndo;
    };
    // Board "ab"; the record acts on note "b" (change: its kept version "B"; add: a new note "c").
    const KindCase cases[] = {
        {wxPINBOARD_STATE_CHANGE, "aB", "ab"},         {wxPINBOARD_STATE_DELETE, "a", "ab"},
        {wxPINBOARD_STATE_ADD_OLD, "abc", "ab"},       {wxPINBOARD_STATE_ADD, "abc", "ab"},
        {wxPINBOARD_STATE_CHANGE_CAPTION, "aB", "ab"}, {wxPINBOARD_STATE_CHANGE_CONTENT, "aB", "ab"},
        {106, "ab", "ab"},                             {110, "ab", "ab"},
    };
    for (const KindCase& c : cases)
    {
        CountingPinboardData board;
        AddPinboardTestNote(board, "a", wxPoint(0, 0));
        qmTestPinboardNote* b = AddPinboardTestNote(board, "b", wxPoint(10, 10));
        wxPinboardShape* kept = nullptr;
        wxPinboardShape* onBoard = nullptr;
        // Which pointers a record needs depends on its kind: a delete names just the note on the
        // board, an add just the new note, and a change needs both.
        if (c.kind == wxPINBOARD_STATE_DELETE || c.kind >= 106)
            onBoard = b;
        else if (c.kind == wxPINBOARD_STATE_ADD || c.kind == wxPINBOARD_STATE_ADD_OLD)
            kept = new qmTestPinboardNote("c");
        else
        {
            kept = new qmTestPinboardNote("B");
            onBoard = b;
        }
        // Cleared after the setup, so that only the command can set the flag again.
        board.SetModified(false);
        ASSERT_TRUE(wxPinboardSubmit(&board, new wxPinboardCommand("Test", &board,
                                                                   new wxPinboardCommandState(c.kind, kept, onBoard))));
        EXPECT_EQ(PinboardBodies(board), c.afterDo) << c.kind;
        EXPECT_TRUE(board.IsModified()) << c.kind;
        board.SetModified(false);
        ASSERT_TRUE(wxPinboardUndo(&board));
        EXPECT_EQ(PinboardBodies(board), c.afterUndo) << c.kind;
        // Undo counts as a change of its own and does not bring back the unmodified state.
        EXPECT_TRUE(board.IsModified()) << c.kind;
        ASSERT_TRUE(wxPinboardRedo(&board));
        EXPECT_EQ(PinboardBodies(board), c.afterDo) << c.kind;
        // One call each for do, undo and redo; adding the notes and clearing the flag must not
        // call the hook.
        EXPECT_EQ(board.modifiedCalls, 3) << c.kind;
        for (wxPinboardShape* shape : board.GetShapes())
            EXPECT_EQ(shape->GetBoardData(), &board);
    }
}

TEST(PinboardCommandTest, OrderAlreadyDoneAndCurrentNote)
{
    wxPinboardData board;
    qmTestPinboardNote* a = AddPinboardTestNote(board, "a", wxPoint(0, 0));
    qmTestPinboardNote* b = AddPinboardTestNote(board, "b", wxPoint(0, 0));
    qmTestPinboardNote* c = AddPinboardTestNote(board, "c", wxPoint(0, 0));
    AddPinboardTestNote(board, "d", wxPoint(0, 0));

    // Deleting a selection; undo puts the notes back on top, last deleted first.
    board.SelectShape(c, true);
    board.SelectShape(a, true);
    board.DeleteSelection();
    EXPECT_EQ(PinboardBodies(board), "bd");
    EXPECT_EQ(board.GetCommandProcessor()->GetCurrentCommand()->GetName(), "Delete Notes");
    EXPECT_TRUE(board.GetSelection().IsEmpty());
    EXPECT_FALSE(a->IsSelected());
    wxPinboardUndo(&board);
    // The notes were selected and deleted as c, then a. Undo runs backwards and appends a first,
    // then c, which turns "bd" into "bdac" and not into the first order "abcd".
    EXPECT_EQ(PinboardBodies(board), "bdac");

    // The current note alone.
    board.SetCurrentShape(b);
    // With an empty selection the current note is deleted instead, under the singular command
    // name.
    board.DeleteSelection();
    EXPECT_EQ(board.GetCommandProcessor()->GetCurrentCommand()->GetName(), "Delete Note");
    EXPECT_EQ(board.GetCurrentShape(), nullptr);
    EXPECT_EQ(PinboardBodies(board), "dac");

    // A move the mouse already made: the first do is skipped, a redo after an undo moves again.
    a->SetPosition(wxPoint(100, 100));
    // The note is already at its new place, so the kept version must be a copy with the old
    // position.
    auto* oldPlace = static_cast<qmTestPinboardNote*>(a->Clone());
    oldPlace->SetPosition(wxPoint(0, 0));
    // The final true marks the change as already made. Without it the first do would swap the old
    // position back in and put the note at (0, 0).
    wxPinboardSubmit(&board, new wxPinboardCommand("Move Note", &board,
                                                   new wxPinboardCommandState(wxPINBOARD_STATE_CHANGE, oldPlace, a), true));
    EXPECT_EQ(a->GetPosition(), wxPoint(100, 100));
    wxPinboardUndo(&board);
    EXPECT_EQ(a->GetPosition(), wxPoint(0, 0));
    wxPinboardRedo(&board);
    EXPECT_EQ(a->GetPosition(), wxPoint(100, 100));

    // A change record done twice gives the first version back.
    auto* other = new qmTestPinboardNote("x");
    wxPinboardCommandState state(wxPINBOARD_STATE_CHANGE, other, c);
    // Used without a command around it, the record has to be told its board before Do.
    state.SetBoard(&board);
    ASSERT_TRUE(state.Do());
    EXPECT_EQ(c->m_body, "x");
    ASSERT_TRUE(state.Do());
    // Doing a change swaps the contents of the kept note and the note on the board, so the same
    // step serves as its own undo. The pointer c stays valid throughout; just what it holds
    // changes.
    EXPECT_EQ(c->m_body, "c");

    // Undoing the add of the current note leaves no current note.
    auto* added = new qmTestPinboardNote("n");
    wxPinboardSubmit(&board, new wxPinboardCommand("New", &board, new wxPinboardCommandState(wxPINBOARD_STATE_ADD, added)));
    // The undo takes this note off the board, so the board must drop its pointer to it as well.
    board.SetCurrentShape(added);
    wxPinboardUndo(&board);
    EXPECT_EQ(board.GetCurrentShape(), nullptr);
}

TEST(PinboardCommandTest, SelectionChecksAndClipboard)
{
    wxPinboardData board;
    qmTestPinboardNote* a = AddPinboardTestNote(board, "a", wxPoint(0, 0));
    qmTestPinboardNote* b = AddPinboardTestNote(board, "b", wxPoint(0, 0));
    qmTestPinboardNote* c = AddPinboardTestNote(board, "c", wxPoint(0, 0));
    board.SelectShape(b, true);
    board.SelectShape(c, true);
    // Selecting b a second time must not add a second entry.
    board.SelectShape(b, true);
    EXPECT_EQ(board.GetSelection().GetCount(), 2u);
    wxPinboardShapes toMove;
    // The note being dragged comes first, followed by the rest of the selection. A dragged note
    // that is not selected, as with a below, moves alone.
    board.GetShapesToMove(c, toMove);
    ASSERT_EQ(toMove.GetCount(), 2u);
    EXPECT_EQ(toMove.Item(0), c);
    EXPECT_EQ(toMove.Item(1), b);
    wxPinboardShapes single;
    board.GetShapesToMove(a, single);
    EXPECT_EQ(single.GetCount(), 1u);

    // Two stray entries, one check: the message once.
    board.GetShapes().Remove(b);
    board.GetShapes().Remove(c);
    {
        qmLogCapture log;
        EXPECT_FALSE(board.CheckSelection());
        EXPECT_EQ(log.GetEntries().size(), 2u);
        EXPECT_TRUE(log.Contains("Corrected a selection inconsistency."));
        EXPECT_TRUE(board.GetSelection().IsEmpty());
        // The first check emptied the selection, so a second one finds nothing to correct.
        EXPECT_TRUE(board.CheckSelection());
    }
    // Notes removed from the list by hand are no longer the board's to delete. They are freed
    // after the check because the selection still pointed to them until then.
    delete b;
    delete c;

    wxPinboardClipboard clipboard;
    // A copy time of -1 means that nothing has been copied yet.
    EXPECT_EQ(clipboard.GetCopyTime(), -1);
    clipboard.CopyShapes(&board);
    EXPECT_GT(clipboard.GetCopyTime(), 0);
    ASSERT_EQ(clipboard.GetCount(), 1u);
    EXPECT_NE(clipboard.Item(0), a);
    // A clipboard note is a copy of its own and belongs to no board.
    EXPECT_EQ(clipboard.Item(0)->GetBoardData(), nullptr);
    clipboard.CopyShape(a);
    // Copying again replaces the earlier content instead of adding to it.
    EXPECT_EQ(clipboard.GetCount(), 1u);
}

TEST(PinboardCommandTest, CaptionEditsOnAControl)
{
    wxFrame frame(nullptr, wxID_ANY, "board");
    auto* ctrl = new wxPinboardCtrl(&frame);
    frame.SetClientSize(400, 300);
    frame.Show();
    wxPinboardData board;
    // Board and control point to each other, so both links have to be set here and cleared at the
    // end.
    board.SetCtrl(ctrl);
    ctrl->SetBoard(&board);
    qmTestPinboardNote* note = AddPinboardTestNote(board, "a", wxPoint(20, 20));
    note->SetSize(wxSize(120, 80));
    note->SetCaption("Old");
    wxCommandProcessor* processor = board.GetCommandProcessor();

    // Cancelled after typing: the caption and the history stay.
    ASSERT_TRUE(ctrl->BeginCaptionEdit(note));
    // The note had a caption text but no caption style; starting the edit turns the caption on and
    // gives it a height.
    EXPECT_TRUE(note->IsCaptionShown());
    EXPECT_GT(note->GetCaptionHeight(), 0);
    wxPinboardCaptionTextCtrl* editor = ctrl->GetCaptionEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetName(), "text");
    EXPECT_EQ(editor->GetValue(), "Old");
    editor->ChangeValue("Typed");
    // True cancels the edit and false commits it.
    ctrl->EndCaptionEdit(true);
    EXPECT_EQ(note->GetCaption(), "Old");
    EXPECT_FALSE(processor->CanUndo());
    // The editor is hidden and not destroyed, which is why the same pointer is used again for the
    // later edits.
    EXPECT_FALSE(editor->IsShown());

    // An unchanged caption committed is still one "Edit Caption" command.
    ctrl->BeginCaptionEdit(note);
    ctrl->EndCaptionEdit(false);
    ASSERT_TRUE(processor->CanUndo());
    EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Edit Caption");

    // A changed caption, undone and redone; an edit left open is recorded before the next command.
    ctrl->BeginCaptionEdit(note);
    editor->ChangeValue("New");
    // Submitting first ends the open edit, so the history gets "Edit Caption" and then the delete.
    // The first undo therefore brings the note back with "New", and the second one restores "Old".
    wxPinboardSubmit(&board, new wxPinboardCommand("Delete Note", &board,
                                                   new wxPinboardCommandState(wxPINBOARD_STATE_DELETE, nullptr, note)));
    EXPECT_EQ(board.GetShapes().GetCount(), 0u);
    wxPinboardUndo(&board);
    ASSERT_EQ(board.GetShapes().GetCount(), 1u);
    EXPECT_EQ(note->GetCaption(), "New");
    wxPinboardUndo(&board);
    EXPECT_EQ(note->GetCaption(), "Old");
    wxPinboardRedo(&board);
    EXPECT_EQ(note->GetCaption(), "New");
    // The board is destroyed before the frame, as it was declared later, so the control must not
    // keep a pointer to it.
    board.SetCtrl(nullptr);
    ctrl->SetBoard(nullptr);
}
