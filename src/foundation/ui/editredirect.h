// Routes the standard edit commands to whichever window or handler currently does the editing.
#pragma once
#include <wx/event.h>

// Handles cut, copy, paste, clear, select all, undo and redo (menu commands and their update-UI
// queries) by passing them to the target: any event handler (a document manager, say), or a window
// through its event handler. Without a target, or when the target does not handle the event, the
// event is skipped so the normal handler chain goes on.
class pvEditRedirectionEvtHandler : public wxEvtHandler
{
public:
    pvEditRedirectionEvtHandler() = default;

    // A window is given as its GetEventHandler(), so that handlers pushed on it take part.
    void SetTarget(wxEvtHandler* target) { m_target = target; }
    wxEvtHandler* GetTarget() const { return m_target; }

    void OnCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

private:
    bool Forward(wxEvent& event);

    wxEvtHandler* m_target = nullptr; // not owned
    // A command event passed to the target travels up its parents; when this handler sits on one
    // of them the event would come straight back here.
    bool m_forwarding = false;

    wxDECLARE_EVENT_TABLE();
};
