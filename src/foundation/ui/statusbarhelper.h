// Shows help texts in a frame's status bar and puts the frame's own text back a little later.
#pragma once
#include <wx/event.h>
#include <wx/string.h>

class wxFrame;
class wxStatusBar;
class wxTimer;
class wxTimerEvent;

class wxStatusBarHelper : public wxEvtHandler
{
public:
    wxStatusBarHelper();
    ~wxStatusBarHelper() override;

    // A non-empty text stays until the timeout (when a default text is set); an empty one puts the
    // default text back at once.
    void ShowHelpText(const wxString& text);
    // The frame's own text; shown now unless a help text is on display.
    void SetDefaultText(const wxString& text);
    const wxString& GetDefaultText() const { return m_defaultText; }

    void StartTimer();
    void StopTimer();
    void OnTimer(wxTimerEvent& event);

    void SetFrame(wxFrame* frame) { m_frame = frame; }
    wxFrame* GetFrame() const { return m_frame; }
    void SetField(int field) { m_field = field; }
    int GetField() const { return m_field; }
    void SetTimeout(int seconds) { m_timeout = seconds; }
    int GetTimeout() const { return m_timeout; }
    wxTimer& GetTimer() { return *m_timer; }

private:
    // The frame's status bar when there is one and it is shown.
    wxStatusBar* GetShownStatusBar() const;
    void ShowInField(const wxString& text);

    wxTimer* m_timer;
    int m_field = 0;
    wxFrame* m_frame = nullptr; // not owned
    wxString m_defaultText;
    int m_timeout = 10;

    wxDECLARE_EVENT_TABLE();
};
