/*
 * Counts seconds down or up, reports to registered listeners and shows the time as digits. Two
 * clocks work side by side: m_timer only says when to look, while a stop watch over the steady
 * clock says how much time has passed, so late ticks do not add up to an error. Starting, pausing,
 * resuming and stopping must therefore act on both. Events go through Broadcast and SendEvent to
 * the listeners in list order, and wxTimerCtrl turns those it receives into digits.
 */
#include "controls/countdowntimer.h"

#include <algorithm>
#include <chrono>

// Allocated in this order at start-up.
wxDEFINE_EVENT(wxEVT_COUNTDOWN_TICK, wxCountdownEvent);
wxDEFINE_EVENT(wxEVT_COUNTDOWN_FINISHED, wxCountdownEvent);
wxDEFINE_EVENT(wxEVT_COUNTDOWN_STARTED, wxCountdownEvent);
wxDEFINE_EVENT(wxEVT_COUNTDOWN_STOPPED, wxCountdownEvent);

wxIMPLEMENT_DYNAMIC_CLASS(wxCountdownEvent, wxEvent);

wxCountdownEvent::wxCountdownEvent()
    : wxEvent(0, -1), m_remaining(-1), m_elapsed(0), m_countdown(true), m_listener(nullptr)
{
}

wxCountdownEvent::wxCountdownEvent(int id, wxEventType type, int remaining, int elapsed, bool countdown)
    : wxEvent(id, type), m_remaining(remaining), m_elapsed(elapsed), m_countdown(countdown), m_listener(nullptr)
{
}

// ---------------------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(wxCountdownTimer, wxEvtHandler)
    EVT_TIMER(wxID_ANY, wxCountdownTimer::OnTimer)
wxEND_EVENT_TABLE()

wxCountdownTimer::wxCountdownTimer()
    : m_countdown(true), m_paused(false), m_duration(0), m_remainingAtPause(0), m_watchStart(0),
      m_watchElapsedAtPause(0), m_watchPauseCount(1), m_id(wxID_ANY)
{
    // The stop watch starts paused at 0, so a fresh timer reports no elapsed time.
}

wxCountdownTimer::~wxCountdownTimer()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
    // The list holds bare pointers it does not own, so a listener must be removed before it is
    // destroyed.
    m_listeners.clear();
}

wxLongLong wxCountdownTimer::GetClockMilliseconds() const
{
    // The steady clock does not jump when the system time is changed. Its values mean something
    // only as differences.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return wxLongLong(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void wxCountdownTimer::WatchStart()
{
    m_watchPauseCount = 0;
    m_watchStart = GetClockMilliseconds();
    m_watchElapsedAtPause = 0;
}

void wxCountdownTimer::WatchPause()
{
    // Pauses nest, and only the first one records the elapsed time. A Stop after a Pause therefore
    // keeps the figure of the Pause.
    if (m_watchPauseCount++ == 0)
        m_watchElapsedAtPause = GetClockMilliseconds() - m_watchStart;
}

void wxCountdownTimer::WatchResume()
{
    // Moves the start so that the pause does not count: with 5000 ms elapsed and the clock now at
    // 60000, the start becomes 55000 and counting goes on from 5000.
    if (m_watchPauseCount > 0 && --m_watchPauseCount == 0)
        m_watchStart = GetClockMilliseconds() - m_watchElapsedAtPause;
}

long wxCountdownTimer::GetElapsedMilliseconds() const
{
    const wxLongLong elapsed = m_watchPauseCount > 0 ? m_watchElapsedAtPause : GetClockMilliseconds() - m_watchStart;
    return elapsed.ToLong();
}

int wxCountdownTimer::GetElapsedSeconds() const
{
    return static_cast<int>(GetElapsedMilliseconds() / 1000);
}

int wxCountdownTimer::GetRemainingSeconds() const
{
    // Tested first, because m_timer is stopped during a pause and the next test would answer 0.
    if (m_paused)
        return m_remainingAtPause;
    if (!m_timer.IsRunning())
        return 0;
    // Elapsed seconds are rounded down, so the remainder is rounded up: 60 seconds with 1500 ms
    // gone gives 59, where GetRemainingMilliseconds gives 58500.
    return std::max(0, m_duration - GetElapsedSeconds());
}

long wxCountdownTimer::GetRemainingMilliseconds() const
{
    if (m_paused)
        return m_remainingAtPause * 1000L;
    if (!m_timer.IsRunning())
        return 0;
    return std::max(0L, m_duration * 1000L - GetElapsedMilliseconds());
}

bool wxCountdownTimer::GetDuration(int& minutes, int& seconds) const
{
    minutes = m_duration / 60;
    seconds = m_duration % 60;
    return true;
}

bool wxCountdownTimer::GetRemainingTimeStrings(wxString& minutes, wxString& seconds, int minutesWidth) const
{
    const int remaining = GetRemainingSeconds();
    // The star takes the least width from minutesWidth: 125 seconds at width 3 gives "002" and
    // "05". More digits than that are not cut.
    minutes = wxString::Format(wxS("%0*d"), minutesWidth, remaining / 60);
    seconds = wxString::Format(wxS("%02d"), remaining % 60);
    return true;
}

void wxCountdownTimer::AddListener(wxEvtHandler* handler)
{
    // A handler listed twice would get each event twice.
    if (std::find(m_listeners.begin(), m_listeners.end(), handler) == m_listeners.end())
        m_listeners.push_back(handler);
}

void wxCountdownTimer::InsertListener(wxEvtHandler* handler)
{
    // The new handler hears events before those already listed; one that is listed already keeps
    // its place.
    if (std::find(m_listeners.begin(), m_listeners.end(), handler) == m_listeners.end())
        m_listeners.insert(m_listeners.begin(), handler);
}

bool wxCountdownTimer::RemoveListener(wxEvtHandler* handler)
{
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), handler);
    if (found == m_listeners.end())
        return false;
    m_listeners.erase(found);
    return true;
}

void wxCountdownTimer::SendEvent(wxCountdownEvent& event)
{
    // A listener may remove itself or others while it handles the event: walk a copy, and skip those no
    // longer listed, which may already be gone.
    const std::vector<wxEvtHandler*> snapshot = m_listeners;
    for (wxEvtHandler* listener : snapshot)
    {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
            continue;
        // The same event object serves the whole walk, so m_listener is set anew for each
        // receiver.
        event.m_listener = listener;
        listener->ProcessEvent(event);
    }
}

void wxCountdownTimer::Broadcast(wxEventType type, int remaining, int elapsed)
{
    wxCountdownEvent event(m_id, type, remaining, elapsed, m_countdown);
    SendEvent(event);
}

void wxCountdownTimer::StartTimer()
{
    // An id of -1 makes the timer take a unique one; the events keep -1.
    m_timer.SetOwner(this, m_id);
    m_timer.Start(Interval, wxTIMER_CONTINUOUS);
}

bool wxCountdownTimer::Start(bool countdown, int seconds, int id, const wxString& name, const wxString& message)
{
    // A count still running is replaced without a stopped event.
    if (m_timer.IsRunning())
        m_timer.Stop();
    m_countdown = countdown;
    m_name = name;
    m_message = message;
    m_duration = seconds;
    m_remainingAtPause = seconds;
    m_id = id;
    m_paused = false;
    // The timer must run before the broadcast, since GetRemainingSeconds answers 0 for a stopped
    // one. With both clocks started, a countdown of 90 seconds announces 90 remaining and 0
    // elapsed.
    StartTimer();
    WatchStart();
    Broadcast(wxEVT_COUNTDOWN_STARTED, GetRemainingSeconds(), GetElapsedSeconds());
    return true;
}

bool wxCountdownTimer::StartCountdown(int seconds, int id, const wxString& name, const wxString& message)
{
    return Start(true, seconds, id, name, message);
}

bool wxCountdownTimer::StartCountUp(int id, const wxString& name, const wxString& message)
{
    return Start(false, 0, id, name, message);
}

void wxCountdownTimer::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    const int remaining = GetRemainingSeconds();
    const int elapsed = GetElapsedSeconds();
    // A count-up has duration 0 and thus 0 remaining at each tick, so without the test of the
    // direction it would finish at once.
    if (remaining <= 0 && m_countdown)
    {
        // The stop watch runs on, so the finish can still say how long the writer kept going.
        m_timer.Stop();
        Broadcast(wxEVT_COUNTDOWN_FINISHED, remaining, elapsed);
        return;
    }
    Broadcast(wxEVT_COUNTDOWN_TICK, remaining, elapsed);
}

bool wxCountdownTimer::Pause()
{
    if (!m_timer.IsRunning() || m_paused)
        return false;
    m_timer.Stop();
    WatchPause();
    m_paused = true;
    if (!m_countdown)
        return true;
    // Calculated directly, because GetRemainingSeconds would now return the old
    // m_remainingAtPause. A duration of 90 seconds with 30500 ms elapsed stores 60.
    m_remainingAtPause = std::max(0, m_duration - GetElapsedSeconds());
    if (m_remainingAtPause == 0)
        m_paused = false;
    return true;
}

bool wxCountdownTimer::Resume()
{
    if (!m_paused || m_timer.IsRunning())
        return false;
    m_paused = false;
    // Begins a full new interval, while WatchResume carries on the elapsed time from before the
    // pause.
    StartTimer();
    WatchResume();
    return true;
}

bool wxCountdownTimer::Stop()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
    // Freezes the elapsed time for the event and for later queries. The remaining time sent is 0,
    // because the timer is stopped and m_paused is cleared.
    WatchPause();
    m_paused = false;
    Broadcast(wxEVT_COUNTDOWN_STOPPED, GetRemainingSeconds(), GetElapsedSeconds());
    return true;
}

// ---------------------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(wxTimerCtrl, wxLEDNumberCtrl)
    EVT_COUNTDOWN_TICK(wxID_ANY, wxTimerCtrl::OnCountdownEvent)
    EVT_COUNTDOWN_STARTED(wxID_ANY, wxTimerCtrl::OnCountdownEvent)
    EVT_COUNTDOWN_FINISHED(wxID_ANY, wxTimerCtrl::OnCountdownEvent)
    EVT_COUNTDOWN_STOPPED(wxID_ANY, wxTimerCtrl::OnCountdownEvent)
    EVT_LEFT_DOWN(wxTimerCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

bool wxTimerCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    const bool created = wxLEDNumberCtrl::Create(parent, id, pos, size, style);
    if (!created)
        return false;
    SetInitialSize(size);
    SetDigitText(FormatTime(0, 3), false);
    Refresh(false);
    Update();
    return created;
}

wxString wxTimerCtrl::FormatTime(int seconds, int minutesWidth)
{
    // A blank separates the groups: 125 seconds at width 3 gives "002 05".
    return wxString::Format(wxS("%0*d %02d"), minutesWidth, seconds / 60, seconds % 60);
}

void wxTimerCtrl::SetTime(int seconds, int minutesWidth)
{
    SetDigitText(FormatTime(seconds, minutesWidth), true);
}

void wxTimerCtrl::OnCountdownEvent(wxCountdownEvent& event)
{
    // A countdown shows what is left and a count-up what has passed, so stopping a countdown puts
    // the display at zero.
    SetTime(event.m_countdown ? event.m_remaining : event.m_elapsed, 3);
}

void wxTimerCtrl::OnLeftDown(wxMouseEvent& WXUNUSED(event))
{
    // A press on the display acts like a button; as a command event it also travels up to the
    // parent windows.
    wxCommandEvent clicked(wxEVT_BUTTON, GetId());
    clicked.SetEventObject(this);
    GetEventHandler()->ProcessEvent(clicked);
}
