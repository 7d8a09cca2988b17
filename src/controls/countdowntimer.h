// The writing timer: counts a stretch of writing time down from a number of seconds (or up from zero),
// wakes five times a second and tells its listeners, and the LED display of minutes and seconds that
// follows it.
//
// Caller's contract: listeners are not owned; each removes itself (RemoveListener) before it is destroyed.
// Events reach the listeners synchronously and in list order, with the event's listener field naming the
// handler it is addressed to. A listener may remove itself or another listener while it handles an event:
// the walk goes on over the others still listed.
#pragma once

#include "controls/lednumber.h"

#include <wx/event.h>
#include <wx/longlong.h>
#include <wx/timer.h>

#include <vector>

class wxCountdownEvent : public wxEvent
{
public:
    // Event type -1, id 0, remaining -1, elapsed 0, counting down, no listener.
    wxCountdownEvent();
    wxCountdownEvent(int id, wxEventType type, int remaining, int elapsed, bool countdown);
    wxCountdownEvent(const wxCountdownEvent& event) = default;

    wxEvent* Clone() const override { return new wxCountdownEvent(*this); }

    int GetRemaining() const { return m_remaining; }
    int GetElapsed() const { return m_elapsed; }
    bool IsCountdown() const { return m_countdown; }
    wxEvtHandler* GetListener() const { return m_listener; }

    // Seconds.
    int m_remaining;
    int m_elapsed;
    bool m_countdown;
    // The handler this delivery is addressed to.
    wxEvtHandler* m_listener;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxCountdownEvent);
};

wxDECLARE_EVENT(wxEVT_COUNTDOWN_TICK, wxCountdownEvent);
wxDECLARE_EVENT(wxEVT_COUNTDOWN_FINISHED, wxCountdownEvent);
wxDECLARE_EVENT(wxEVT_COUNTDOWN_STARTED, wxCountdownEvent);
wxDECLARE_EVENT(wxEVT_COUNTDOWN_STOPPED, wxCountdownEvent);

typedef void (wxEvtHandler::*wxCountdownEventFunction)(wxCountdownEvent&);
#define wxCountdownEventHandler(func) wxEVENT_HANDLER_CAST(wxCountdownEventFunction, func)
#define EVT_COUNTDOWN_TICK(id, fn) wx__DECLARE_EVT1(wxEVT_COUNTDOWN_TICK, id, wxCountdownEventHandler(fn))
#define EVT_COUNTDOWN_FINISHED(id, fn) wx__DECLARE_EVT1(wxEVT_COUNTDOWN_FINISHED, id, wxCountdownEventHandler(fn))
#define EVT_COUNTDOWN_STARTED(id, fn) wx__DECLARE_EVT1(wxEVT_COUNTDOWN_STARTED, id, wxCountdownEventHandler(fn))
#define EVT_COUNTDOWN_STOPPED(id, fn) wx__DECLARE_EVT1(wxEVT_COUNTDOWN_STOPPED, id, wxCountdownEventHandler(fn))

// States: idle (after construction, a finish or a stop), running, paused. Started and stopped are told to
// the listeners, with a tick at every notification and finished when a countdown runs out; pausing and
// resuming are silent.
class wxCountdownTimer : public wxEvtHandler
{
public:
    // The notification interval in milliseconds.
    static constexpr int Interval = 200;

    wxCountdownTimer();
    ~wxCountdownTimer() override;
    wxCountdownTimer(const wxCountdownTimer&) = delete;
    wxCountdownTimer& operator=(const wxCountdownTimer&) = delete;

    // Both restart a running timer; both answer true.
    bool StartCountdown(int seconds, int id, const wxString& name, const wxString& message);
    bool StartCountUp(int id, const wxString& name, const wxString& message);
    // False, changing nothing, unless running and not paused. A countdown with no time left goes idle.
    bool Pause();
    // False unless paused; continues the elapsed time where the pause stopped it.
    bool Resume();
    // Always tells the listeners, even when idle; always true.
    bool Stop();

    bool IsRunning() const { return m_timer.IsRunning(); }
    bool IsPaused() const { return m_paused; }
    bool IsCountdown() const { return m_countdown; }
    const wxString& GetName() const { return m_name; }
    const wxString& GetMessage() const { return m_message; }
    int GetId() const { return m_id; }

    // While paused the time kept by the pause; 0 when idle and in a count-up.
    int GetRemainingSeconds() const;
    long GetRemainingMilliseconds() const;
    int GetElapsedSeconds() const;
    long GetElapsedMilliseconds() const;
    int GetDuration() const { return m_duration; }
    bool GetDuration(int& minutes, int& seconds) const;
    // The remaining minutes padded with "0" to the width, and the seconds to two digits.
    bool GetRemainingTimeStrings(wxString& minutes, wxString& seconds, int minutesWidth) const;

    // A handler already listed keeps its place.
    void AddListener(wxEvtHandler* handler);
    void InsertListener(wxEvtHandler* handler);
    bool RemoveListener(wxEvtHandler* handler);
    const std::vector<wxEvtHandler*>& GetListeners() const { return m_listeners; }

    // Hands the event to every listener in list order, naming each in the event's listener field.
    void SendEvent(wxCountdownEvent& event);

    // Read directly by the writing-timer dialog.
    bool m_countdown;
    bool m_paused;
    wxString m_name;
    wxString m_message;

protected:
    // The notification: a tick, or finished when a countdown has no time left.
    void OnTimer(wxTimerEvent& event);
    // The clock the stop watch reads, in milliseconds from any fixed point; monotonic.
    virtual wxLongLong GetClockMilliseconds() const;

private:
    bool Start(bool countdown, int seconds, int id, const wxString& name, const wxString& message);
    void StartTimer();
    void Broadcast(wxEventType type, int remaining, int elapsed);

    // A stop watch over GetClockMilliseconds, paused by counting as wxStopWatch is.
    void WatchStart();
    void WatchPause();
    void WatchResume();

    int m_duration;
    int m_remainingAtPause;
    wxTimer m_timer;
    wxLongLong m_watchStart;
    wxLongLong m_watchElapsedAtPause;
    int m_watchPauseCount;
    std::vector<wxEvtHandler*> m_listeners;
    int m_id;

    wxDECLARE_EVENT_TABLE();
};

// The minutes and seconds of the writing timer as LED digits. As a listener of the countdown timer it shows
// the remaining time of a countdown and the elapsed time of a count-up; a left click is passed up as a
// button click with the display's id.
class wxTimerCtrl : public wxLEDNumberCtrl
{
public:
    wxTimerCtrl() = default;
    wxTimerCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLED_ALIGN_LEFT)
    {
        Create(parent, id, pos, size, style);
    }

    // Shows "000 00" at once.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLED_ALIGN_LEFT);

    // Minutes padded with "0" to the width (wider minutes are not cut), a space, seconds in two digits.
    static wxString FormatTime(int seconds, int minutesWidth);
    void SetTime(int seconds, int minutesWidth);

protected:
    void OnCountdownEvent(wxCountdownEvent& event);
    void OnLeftDown(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
