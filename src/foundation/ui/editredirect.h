// Routes the standard edit commands to whichever window currently does the editing.
#pragma once
#include <wx/event.h>

class wxWindow;

// Handles cut, copy, paste, clear, select all, undo and redo (menu commands and their update-UI
// queries) by passing them to the target window. Without a target, or when the target does not
// handle the event, the event is skipped so the normal handler chain goes on.
class pvEditRedirectionEvtHandler : public wxEvtHandler
{
public:
    pvEditRedirectionEvtHandler() = default;

    void SetTarget(wxWindow* target) { m_target = target; }
    wxWindow* GetTarget() const { return m_target; }

    void OnCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

private:
    bool Forward(wxEvent& event);

    wxWindow* m_target = nullptr; // not owned
    // A command event passed to the target travels up its parents; when this handler sits on one
    // of them the event would come straight back here.
    bool m_forwarding = false;

    wxDECLARE_EVENT_TABLE();
};
