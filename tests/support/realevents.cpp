#include "realevents.h"

#include "dialoganswerer.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

void qmSettleWindows(int rounds)
{
    for (int i = 0; i < rounds; ++i)
        wxTheApp->Yield(true);
}

namespace {

void MovePointerInto(wxWindow* window)
{
    // Without a window manager the X server gives the keyboard to the window under the pointer.
    wxUIActionSimulator sim;
    sim.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(4, 4));
    qmSettleWindows();
}

} // namespace

namespace {

// Runs the script once inside the dialog's modal loop, with the dialog on screen and the pointer over it.
void RunScriptInModalLoop(wxDialog& dialog, const std::function<void(wxDialog&)>& script)
{
    dialog.CallAfter([&dialog, script]() {
        qmSettleWindows();
        dialog.Raise();
        MovePointerInto(&dialog);
        script(dialog);
        qmSettleWindows();
        // Whatever the script left open ends here: one more round of events, then give up.
        if (dialog.IsModal())
            dialog.CallAfter([&dialog]() {
                if (dialog.IsModal())
                    dialog.EndModal(wxID_ABORT);
            });
    });
}

} // namespace

int qmRunModalWithRealEvents(wxDialog& dialog, const std::function<void(wxDialog&)>& script)
{
    RunScriptInModalLoop(dialog, script);
    return dialog.ShowModal();
}

void qmAnswerWithRealEvents(qmDialogAnswerer& answerer, const std::function<void(wxDialog&)>& script)
{
    answerer.Answer([script](wxDialog* dialog) {
        RunScriptInModalLoop(*dialog, script);
        return qmDialogAnswerer::SHOW_DIALOG;
    });
}

namespace {

void MovePointerToScreen(const wxPoint& at)
{
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    qmSettleWindows(5);
}

void MovePointerTo(wxWindow* window, const wxPoint& at)
{
    MovePointerToScreen(at == wxDefaultPosition ? window->GetScreenRect().GetPosition() + window->GetSize() / 2
                                                : window->ClientToScreen(at));
}

// Waits for the program's next piece of work (an X event, a timer, an idle task), at most timeoutMs, and does
// it: a blocking wait, so a held button costs no busy loop.
void RealEventsWaitForWork(unsigned timeoutMs)
{
    bool woken = false;
    const guint wake = g_timeout_add(
        timeoutMs,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &woken);
    g_main_context_iteration(nullptr, TRUE);
    if (!woken)
        g_source_remove(wake);
}

// Runs the program's events for a bounded number of rounds, each waiting a little for the X server's answer to
// what was just sent. The rounds run through an event loop of their own: wxYield refuses to run inside another
// yield, and a held button is let go from whatever loop the program runs by then, a menu's inside a yield
// among them.
void RealEventsRunRounds(int rounds = 8)
{
    wxGUIEventLoop own;
    for (int i = 0; i < rounds; ++i)
    {
        own.YieldFor(wxEVT_CATEGORY_ALL);
        RealEventsWaitForWork(10);
    }
    own.YieldFor(wxEVT_CATEGORY_ALL);
}

// A hand holds a pressed button about 100 ms. The program's events run meanwhile; letGo (the moves of a drag,
// the release) is called once that time has passed, from whatever loop the program runs then: a menu or a
// popup that the press opened runs its own, and the release reaches it there, as a person's does.
void RealEventsHold(const std::function<void()>& letGo)
{
    bool done = false;
    wxTimer hand;
    hand.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (done)
            return;
        done = true;
        letGo();
    });
    hand.StartOnce(100);
    // Bounded: a press whose road never lets the loop run again fails the test instead of hanging it.
    const wxLongLong giveUp = wxGetLocalTimeMillis() + 5000;
    while (!done && wxGetLocalTimeMillis() < giveUp)
    {
        wxGUIEventLoop own;
        own.YieldFor(wxEVT_CATEGORY_ALL);
        if (!done)
            RealEventsWaitForWork(20);
    }
    if (!done)
    {
        hand.Stop();
        done = true;
        letGo();
    }
}

// Notes the toolkit's next button release, whichever widget (a window of the program's, a menu, a popup)
// it reaches.
class RealEventsReleaseWatch
{
public:
    RealEventsReleaseWatch()
        : m_signal(g_signal_lookup("button-release-event", GTK_TYPE_WIDGET)),
          m_hook(g_signal_add_emission_hook(m_signal, 0, &RealEventsReleaseWatch::OnRelease, this, nullptr))
    {
    }
    ~RealEventsReleaseWatch() { g_signal_remove_emission_hook(m_signal, m_hook); }
    RealEventsReleaseWatch(const RealEventsReleaseWatch&) = delete;
    RealEventsReleaseWatch& operator=(const RealEventsReleaseWatch&) = delete;

    // Runs the program's events until the release has come, at most timeoutMs: on a loaded machine the X
    // server's answer takes its time, and a click whose press and release are not yet handled has not yet
    // moved the focus nor done what it does.
    void WaitForRelease(unsigned timeoutMs)
    {
        const wxLongLong giveUp = wxGetLocalTimeMillis() + timeoutMs;
        while (!m_seen && wxGetLocalTimeMillis() < giveUp)
        {
            wxGUIEventLoop own;
            own.YieldFor(wxEVT_CATEGORY_ALL);
            if (!m_seen)
                RealEventsWaitForWork(20);
        }
    }

private:
    static gboolean OnRelease(GSignalInvocationHint*, guint, const GValue*, gpointer watch)
    {
        static_cast<RealEventsReleaseWatch*>(watch)->m_seen = true;
        return TRUE;
    }

    guint m_signal;
    gulong m_hook;
    bool m_seen = false;
};

// A press held about 100 ms, then released; afterRelease is called once the release is handled, from the same
// loop (inside the menu the press opened, when it stayed). The first click of a double click goes on at
// once after its release, so that the second press comes within the double-click time.
void RealEventsHeldClick(wxUIActionSimulator& sim, int button, const std::function<void()>& afterRelease,
                         bool waitForRelease = true)
{
    sim.MouseDown(button);
    RealEventsHold([&] {
        RealEventsReleaseWatch release;
        sim.MouseUp(button);
        if (waitForRelease)
            release.WaitForRelease(3000);
        RealEventsRunRounds();
        if (afterRelease)
            afterRelease();
    });
}

// Modifier keys held over a click or a drag, as a writer's Ctrl+click or Shift+drag.
void RealEventsHoldModifiers(wxUIActionSimulator& sim, int modifiers, bool down)
{
    const int keys[][2] = {{wxMOD_CONTROL, WXK_CONTROL}, {wxMOD_SHIFT, WXK_SHIFT}, {wxMOD_ALT, WXK_ALT}};
    for (const auto& key : keys)
        if (modifiers & key[0])
        {
            if (down)
                sim.KeyDown(key[1]);
            else
                sim.KeyUp(key[1]);
        }
}

} // namespace

void qmClickWindow(wxWindow* window, const wxPoint& at, int modifiers)
{
    MovePointerTo(window, at);
    wxUIActionSimulator sim;
    RealEventsHoldModifiers(sim, modifiers, true);
    RealEventsHeldClick(sim, wxMOUSE_BTN_LEFT, std::function<void()>());
    RealEventsHoldModifiers(sim, modifiers, false);
    qmSettleWindows();
}

void qmClickScreen(const wxPoint& at)
{
    MovePointerToScreen(at);
    wxUIActionSimulator sim;
    RealEventsHeldClick(sim, wxMOUSE_BTN_LEFT, std::function<void()>());
    qmSettleWindows();
}

void qmRightClickScreen(const wxPoint& at, const std::function<void()>& afterRelease)
{
    MovePointerToScreen(at);
    wxUIActionSimulator sim;
    RealEventsHeldClick(sim, wxMOUSE_BTN_RIGHT, afterRelease);
    qmSettleWindows();
}

void qmRightClickWindow(wxWindow* window, const wxPoint& at)
{
    qmRightClickWindow(window, at, std::function<void()>());
}

void qmRightClickWindow(wxWindow* window, const wxPoint& at, const std::function<void()>& afterRelease)
{
    MovePointerTo(window, at);
    wxUIActionSimulator sim;
    RealEventsHeldClick(sim, wxMOUSE_BTN_RIGHT, afterRelease);
    qmSettleWindows();
}

namespace {

// Follows the popup menus that open and close anywhere in the program, whichever window shows them.
class RealEventsMenuWatch : public wxEventFilter
{
public:
    RealEventsMenuWatch() { wxEvtHandler::AddFilter(this); }
    ~RealEventsMenuWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU_OPEN || type == wxEVT_MENU_CLOSE)
        {
            wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu();
            if (type == wxEVT_MENU_OPEN && !m_open && menu)
                m_open = menu;
            else if (type == wxEVT_MENU_CLOSE && menu == m_open)
                m_open = nullptr;
        }
        return Event_Skip;
    }
    wxMenu* OpenMenu() const { return m_open; }

private:
    wxMenu* m_open = nullptr;
};

} // namespace

wxArrayString qmRightClickMenu(wxWindow* window, const wxPoint& at, const std::vector<int>& keys)
{
    RealEventsMenuWatch watch;
    wxArrayString labels;
    qmRightClickWindow(window, at, [&] {
        wxMenu* menu = watch.OpenMenu();
        if (!menu)
            return;
        for (const wxMenuItem* item : menu->GetMenuItems())
            labels.Add(item->GetItemLabelText());
        for (int key : keys)
            qmPressKey(key);
        RealEventsRunRounds();
        if (watch.OpenMenu())
            qmPressKey(WXK_ESCAPE); // a menu the keys did not close goes, so that the scenario goes on
    });
    qmSettleWindows();
    return labels;
}

namespace {

// A double click where the pointer is.
void RealEventsDoubleClickHere()
{
    wxUIActionSimulator sim;
    // Both presses held as a hand holds them; the second follows the first release at once, well inside the
    // double-click time.
    RealEventsHeldClick(sim, wxMOUSE_BTN_LEFT, std::function<void()>(), false);
    RealEventsHeldClick(sim, wxMOUSE_BTN_LEFT, std::function<void()>());
    qmSettleWindows();
}

} // namespace

void qmDoubleClickWindow(wxWindow* window, const wxPoint& at)
{
    MovePointerTo(window, at);
    RealEventsDoubleClickHere();
}

void qmDoubleClickScreen(const wxPoint& at)
{
    MovePointerToScreen(at);
    RealEventsDoubleClickHere();
}

void qmDragInWindow(wxWindow* window, const wxPoint& from, const wxPoint& to, int modifiers)
{
    qmDragInWindow(window, from, to, modifiers, std::function<void()>());
}

void qmDragInWindow(wxWindow* window, const wxPoint& from, const wxPoint& to, int modifiers,
                    const std::function<void()>& whileHeld)
{
    MovePointerTo(window, from);
    wxUIActionSimulator sim;
    RealEventsHoldModifiers(sim, modifiers, true);
    sim.MouseDown();
    RealEventsHold([&] {
        const int steps = 5;
        for (int step = 1; step <= steps; ++step)
        {
            sim.MouseMove(window->ClientToScreen(
                wxPoint(from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps)));
            RealEventsRunRounds();
        }
        if (whileHeld)
            whileHeld();
        RealEventsReleaseWatch release;
        sim.MouseUp();
        release.WaitForRelease(3000);
        // The release is handled before the keys come up, as under a hand: a drop that asks the keyboard which
        // keys are down (not the mouse event) sees them still held.
        RealEventsRunRounds();
    });
    qmSettleWindows();
    RealEventsHoldModifiers(sim, modifiers, false);
    qmSettleWindows();
}

void qmPressKey(int keyCode, int modifiers)
{
    wxUIActionSimulator sim;
    sim.Char(keyCode, modifiers);
    qmSettleWindows();
}

void qmTypeText(const wxString& text)
{
    wxUIActionSimulator sim;
    sim.Text(text.utf8_str());
    qmSettleWindows();
}
