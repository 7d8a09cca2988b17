/*
 * Hands the standard edit commands and their update-UI queries to the current target, so that menu
 * items act on, and take their state from, whatever is being edited. Both kinds of event pass
 * through one guarded forwarding step, and are skipped when it reports that nothing handled them.
 */
#include "foundation/ui/editredirect.h"

#include <wx/window.h>

// A command needs an entry in both halves; with the first alone it would run, but its menu item's
// state would not follow the target.
wxBEGIN_EVENT_TABLE(pvEditRedirectionEvtHandler, wxEvtHandler)
    EVT_MENU(wxID_CUT, pvEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_COPY, pvEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_PASTE, pvEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_CLEAR, pvEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_SELECTALL, pvEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_UNDO, pvEditRedirectionEvtHandler::OnCommand)
    EVT_MENU(wxID_REDO, pvEditRedirectionEvtHandler::OnCommand)
    EVT_UPDATE_UI(wxID_CUT, pvEditRedirectionEvtHandler::OnUpdateUI)
    EVT_UPDATE_UI(wxID_COPY, pvEditRedirectionEvtHandler::OnUpdateUI)
    EVT_UPDATE_UI(wxID_PASTE, pvEditRedirectionEvtHandler::OnUpdateUI)
    EVT_UPDATE_UI(wxID_CLEAR, pvEditRedirectionEvtHandler::OnUpdateUI)
    EVT_UPDATE_UI(wxID_SELECTALL, pvEditRedirectionEvtHandler::OnUpdateUI)
    EVT_UPDATE_UI(wxID_UNDO, pvEditRedirectionEvtHandler::OnUpdateUI)
    EVT_UPDATE_UI(wxID_REDO, pvEditRedirectionEvtHandler::OnUpdateUI)
wxEND_EVENT_TABLE()

bool pvEditRedirectionEvtHandler::Forward(wxEvent& event)
{
    // False for an event that has come back makes the inner call skip it, so it moves on instead
    // of circling.
    if (!m_target || m_forwarding)
        return false;
    m_forwarding = true;
    const bool processed = m_target->ProcessEvent(event);
    m_forwarding = false;
    return processed;
}

void pvEditRedirectionEvtHandler::OnCommand(wxCommandEvent& event)
{
    if (!Forward(event))
        event.Skip();
}

void pvEditRedirectionEvtHandler::OnUpdateUI(wxUpdateUIEvent& event)
{
    if (!Forward(event))
        event.Skip();
}
