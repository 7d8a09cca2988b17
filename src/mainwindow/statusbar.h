// The main window's status bar: menu and tool help in field 0 and the writing timer's digits in field 2.
//
// Contract: with a timer display the bar listens to the application's countdown timer from its creation
// to its destruction, so the digits follow the timer without anyone forwarding its events.
#pragma once
#include <wx/statusbr.h>

class wxTimerCtrl;

class cnStatusBar : public wxStatusBar
{
public:
    cnStatusBar(wxWindow* parent, bool withTimer);
    ~cnStatusBar() override;

    wxTimerCtrl* GetTimerDisplay() const { return m_timerDisplay; }

private:
    // Keeps the timer display in field 2, inset by 2 pixels on every side.
    void OnSize(wxSizeEvent& event);
    // A click on the digits opens the writing timer of the main window that holds the bar.
    void OnTimerDisplayClick(wxMouseEvent& event);

    wxTimerCtrl* m_timerDisplay = nullptr;

    wxDECLARE_EVENT_TABLE();
};
