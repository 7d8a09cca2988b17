// Undoable board edits. A command holds per-note records (states) that each do and undo one change:
// kinds 100, 104 and 105 swap a note with its kept other version, 101 deletes, 102 and 103 add, 106 to
// 110 change nothing. A command submitted with the already-done flag (a move the mouse already made)
// skips only its first do. Do and Undo never end open edits, which would submit a command while this
// one runs: callers end them first (wxPinboardSubmit and its siblings, boarddata.h).
#pragma once

#include <wx/cmdproc.h>
#include <wx/object.h>

#include <vector>

class wxPinboardData;
class wxPinboardShape;

enum
{
    wxPINBOARD_STATE_CHANGE = 100,
    wxPINBOARD_STATE_DELETE = 101,
    wxPINBOARD_STATE_ADD_OLD = 102,
    wxPINBOARD_STATE_ADD = 103,
    wxPINBOARD_STATE_CHANGE_CAPTION = 104,
    wxPINBOARD_STATE_CHANGE_CONTENT = 105
};

class wxPinboardCommandState : public wxObject
{
public:
    wxPinboardCommandState(int kind = wxPINBOARD_STATE_CHANGE, wxPinboardShape* keptShape = nullptr,
                           wxPinboardShape* boardShape = nullptr);
    ~wxPinboardCommandState() override;

    bool Do();
    bool Undo();

    int GetKind() const { return m_kind; }
    wxPinboardShape* GetKeptShape() const { return m_keptShape; }
    wxPinboardShape* GetBoardShape() const { return m_boardShape; }
    void SetBoard(wxPinboardData* board) { m_board = board; }

    // Shared by every command: set when a record changed what the board shows.
    static bool sm_refreshNeeded;

private:
    bool SwapVersions(int kind);
    bool TakeOffBoard(bool refreshShape);
    bool PutOnBoard(bool restore);

    wxPinboardShape* m_keptShape;
    wxPinboardShape* m_boardShape;
    wxPinboardData* m_board = nullptr;
    int m_kind;

    wxDECLARE_CLASS(wxPinboardCommandState);
};

class wxPinboardCommand : public wxCommand
{
public:
    wxPinboardCommand(const wxString& name, wxPinboardData* board, wxPinboardCommandState* state = nullptr,
                      bool alreadyDone = false);
    ~wxPinboardCommand() override;

    void AddState(wxPinboardCommandState* state);
    void InsertState(wxPinboardCommandState* state);
    wxPinboardCommandState* FindState(wxPinboardShape* shape) const;
    const std::vector<wxPinboardCommandState*>& GetStates() const { return m_states; }

    bool Do() override;
    bool Undo() override;

private:
    bool Finish();

    wxPinboardData* m_board;
    std::vector<wxPinboardCommandState*> m_states;
    bool m_alreadyDone;
};
