/*
 * Carries out, undoes and redoes edits to the notes on a board. A command runs its states in order
 * and undoes them in reverse; each state moves a note between itself and the board, or swaps two
 * versions of one. The pointers say who owns a note: one in m_keptShape is deleted with the state,
 * one in m_boardShape is left to the board. A state gets its board when a command takes it in, and
 * can change nothing before that. The static refresh flag carries a state's wish for a full
 * repaint back to the running command.
 */
#include "pinboard/commands.h"

#include "pinboard/boarddata.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/shape.h"

#include <algorithm>

wxIMPLEMENT_CLASS(wxPinboardCommandState, wxObject);

bool wxPinboardCommandState::sm_refreshNeeded = false;

wxPinboardCommandState::wxPinboardCommandState(int kind, wxPinboardShape* keptShape, wxPinboardShape* boardShape)
    : m_keptShape(keptShape), m_boardShape(boardShape), m_kind(kind)
{
}

wxPinboardCommandState::~wxPinboardCommandState()
{
    delete m_keptShape;
}

// Serves both do and undo, as each run leaves the previous version in m_keptShape: with A on the
// board and B kept, one run gives B on the board and A kept, the next gives A back. The contents
// are copied into the same board object, so pointers to it in the selection and in other states
// stay valid.
bool wxPinboardCommandState::SwapVersions(int kind)
{
    if (!m_boardShape || !m_keptShape || !m_board)
        return false;
    wxPinboardCtrl* ctrl = m_board->GetCtrl();
    wxPinboardShape* copy = m_boardShape->Clone();
    m_boardShape->CopyFrom(*m_keptShape);
    delete m_keptShape;
    m_keptShape = copy;
    m_keptShape->SetOnBoard(false, ctrl);
    // The selection list decides, whatever selected flag came over with the other version.
    m_boardShape->SetSelected(m_board->GetSelection().Contains(m_boardShape));
    m_board->SetModified(true);
    m_boardShape->OnSizeChanged(m_boardShape->GetSize(), false);
    if (m_boardShape->IsCaptionShown() && m_boardShape->GetCaptionHeight() == 0)
        m_boardShape->ShowCaption(true, m_board);
    if (kind == wxPINBOARD_STATE_CHANGE_CAPTION)
    {
        m_boardShape->UpdateCaption(ctrl);
        // After the swap the kept note holds the earlier caption, so this fires only when the text
        // differs.
        if (m_boardShape->GetCaption() != m_keptShape->GetCaption())
            m_boardShape->OnCaptionChanged(ctrl);
    }
    else if (kind == wxPINBOARD_STATE_CHANGE_CONTENT)
        m_boardShape->UpdateContent(ctrl);
    sm_refreshNeeded = true;
    return true;
}

// Does a delete or undoes an add. The note leaves the selection and the current-shape slot before
// it leaves the list, so neither points to a note that is off the board; from then on the state
// owns it.
bool wxPinboardCommandState::TakeOffBoard(bool refreshShape)
{
    if (!m_boardShape || !m_board)
        return false;
    wxPinboardShape* shape = m_boardShape;
    if (shape->IsSelected() || m_board->GetSelection().Contains(shape))
        m_board->SelectShape(shape, false);
    if (m_board->GetCurrentShape() == shape)
        m_board->SetCurrentShape(nullptr);
    shape->SetOnBoard(false, m_board->GetCtrl());
    if (refreshShape)
        shape->Refresh(m_board);
    m_board->GetShapes().Remove(shape);
    m_keptShape = shape;
    m_boardShape = nullptr;
    m_board->SetModified(true);
    if (!refreshShape)
        sm_refreshNeeded = true;
    return true;
}

bool wxPinboardCommandState::PutOnBoard(bool restore)
{
    if (!m_keptShape || !m_board)
        return false;
    wxPinboardShape* shape = m_keptShape;
    // Clearing the pointer hands the note over to the board: the state's destructor would
    // otherwise delete a note in use.
    m_keptShape = nullptr;
    m_boardShape = shape;
    m_board->AddShape(shape);
    m_board->SetModified(true);
    if (restore)
        shape->SetOnBoard(true, m_board->GetCtrl());
    if (shape->IsCaptionShown() && shape->GetCaptionHeight() == 0)
        shape->ShowCaption(true, m_board);
    if (!restore)
        shape->SetOnBoard(true, m_board->GetCtrl());
    shape->Refresh(m_board);
    return true;
}

bool wxPinboardCommandState::Do()
{
    switch (m_kind)
    {
    case wxPINBOARD_STATE_CHANGE:
    case wxPINBOARD_STATE_CHANGE_CAPTION:
    case wxPINBOARD_STATE_CHANGE_CONTENT:
        return SwapVersions(m_kind);
    case wxPINBOARD_STATE_DELETE:
        return TakeOffBoard(false);
    case wxPINBOARD_STATE_ADD_OLD:
    case wxPINBOARD_STATE_ADD:
        return PutOnBoard(false);
    default:
        return true;
    }
}

bool wxPinboardCommandState::Undo()
{
    switch (m_kind)
    {
    case wxPINBOARD_STATE_CHANGE:
    case wxPINBOARD_STATE_CHANGE_CAPTION:
    case wxPINBOARD_STATE_CHANGE_CONTENT:
        return SwapVersions(m_kind);
    case wxPINBOARD_STATE_DELETE:
        return PutOnBoard(true);
    case wxPINBOARD_STATE_ADD_OLD:
    case wxPINBOARD_STATE_ADD:
        return TakeOffBoard(true);
    default:
        return true;
    }
}

// ---- Commands ----

wxPinboardCommand::wxPinboardCommand(const wxString& name, wxPinboardData* board, wxPinboardCommandState* state,
                                     bool alreadyDone)
    : wxCommand(true, name), m_board(board), m_alreadyDone(alreadyDone)
{
    if (state)
        AddState(state);
}

wxPinboardCommand::~wxPinboardCommand()
{
    for (wxPinboardCommandState* state : m_states)
        delete state;
}

void wxPinboardCommand::AddState(wxPinboardCommandState* state)
{
    state->SetBoard(m_board);
    m_states.push_back(state);
}

// A state put in front runs first in Do and last in Undo.
void wxPinboardCommand::InsertState(wxPinboardCommandState* state)
{
    state->SetBoard(m_board);
    m_states.insert(m_states.begin(), state);
}

// Compares both pointers, because a deleted note moves from one to the other.
wxPinboardCommandState* wxPinboardCommand::FindState(wxPinboardShape* shape) const
{
    for (wxPinboardCommandState* state : m_states)
        if (state->GetBoardShape() == shape || state->GetKeptShape() == shape)
            return state;
    return nullptr;
}

bool wxPinboardCommand::Finish()
{
    wxPinboardCtrl* ctrl = m_board->GetCtrl();
    if (ctrl)
    {
        ctrl->AdjustScrollbars(5);
        // A note deleted or moved takes its tip along at once, not only at the next idle time: another
        // note may already lie where it was.
        ctrl->KeepToolTipWithItsShape();
    }
    m_board->SetModified(true);
    m_board->CheckSelection();
    return true;
}

bool wxPinboardCommand::Do()
{
    if (!m_board)
        return false;
    m_board->OnBoardModified();
    // The edit is already on the board, so the first run only clears the flag; a redo after an
    // undo runs the states.
    if (m_alreadyDone)
    {
        m_alreadyDone = false;
        return true;
    }
    bool refresh = false;
    for (wxPinboardCommandState* state : m_states)
    {
        // Cleared before each state because the flag is shared by all commands; refresh gathers
        // the answers, so several changed notes cost one full repaint.
        wxPinboardCommandState::sm_refreshNeeded = false;
        if (!state->Do())
            return false;
        if (m_board->GetCtrl())
            m_board->GetCtrl()->OnStateDone(true, state);
        refresh = refresh || wxPinboardCommandState::sm_refreshNeeded;
    }
    if (m_board->GetCtrl())
        m_board->GetCtrl()->OnCommandDone(true, this);
    if (refresh && m_board->GetCtrl())
        m_board->GetCtrl()->Refresh(false);
    return Finish();
}

bool wxPinboardCommand::Undo()
{
    if (!m_board)
        return false;
    m_board->OnBoardModified();
    bool refresh = false;
    for (auto it = m_states.rbegin(); it != m_states.rend(); ++it)
    {
        wxPinboardCommandState::sm_refreshNeeded = false;
        if (!(*it)->Undo())
            return false;
        if (m_board->GetCtrl())
            m_board->GetCtrl()->OnStateDone(false, *it);
        refresh = refresh || wxPinboardCommandState::sm_refreshNeeded;
    }
    if (m_board->GetCtrl())
        m_board->GetCtrl()->OnCommandDone(false, this);
    if (refresh && m_board->GetCtrl())
        m_board->GetCtrl()->Refresh(false);
    return Finish();
}
