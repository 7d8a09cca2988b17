/*
 * Writes help texts into one field of a frame's status bar and uses a one-shot timer to bring the
 * default text back. SetFrame has to come first, since without a shown status bar nothing is
 * written. A running timer doubles as the sign that a help text is waiting to be replaced.
 */
#include "foundation/ui/statusbarhelper.h"

#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/window.h>

wxBEGIN_EVENT_TABLE(wxStatusBarHelper, wxEvtHandler)
    EVT_TIMER(wxID_ANY, wxStatusBarHelper::OnTimer)
wxEND_EVENT_TABLE()

wxStatusBarHelper::wxStatusBarHelper()
    : m_timer(new wxTimer(this, wxWindow::NewControlId()))
{
}

wxStatusBarHelper::~wxStatusBarHelper()
{
    delete m_timer;
}

wxStatusBar* wxStatusBarHelper::GetShownStatusBar() const
{
    if (!m_frame)
        return nullptr;
    wxStatusBar* bar = m_frame->GetStatusBar();
    if (!bar || !bar->IsShown())
        return nullptr;
    return bar;
}

void wxStatusBarHelper::ShowInField(const wxString& text)
{
    wxStatusBar* bar = GetShownStatusBar();
    if (!bar)
        return;
    bar->SetStatusText(text, m_field);
    bar->Update();
}

void wxStatusBarHelper::ShowHelpText(const wxString& text)
{
    wxStatusBar* bar = GetShownStatusBar();
    if (!bar)
        return;
    // Comes before the empty case, as SetDefaultText shows nothing while the timer runs.
    StopTimer();
    if (!text.empty())
    {
        bar->SetStatusText(text, m_field);
        if (!m_defaultText.empty())
            StartTimer();
    }
    else
    {
        SetDefaultText(m_defaultText);
    }
    bar->Update();
}

void wxStatusBarHelper::SetDefaultText(const wxString& text)
{
    m_defaultText = text;
    if (m_timer->IsRunning())
        return;
    ShowInField(text);
}

void wxStatusBarHelper::StartTimer()
{
    // Seconds to milliseconds: the initial 10 becomes 10000.
    m_timer->Start(m_timeout * 1000, wxTIMER_ONE_SHOT);
}

void wxStatusBarHelper::StopTimer()
{
    if (m_timer->IsRunning())
        m_timer->Stop();
}

void wxStatusBarHelper::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    // The default text may have been emptied since the start; the help text then stays.
    if (!m_defaultText.empty())
        ShowInField(m_defaultText);
}
