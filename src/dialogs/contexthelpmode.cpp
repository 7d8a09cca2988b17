#include "dialogs/contexthelpmode.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace
{
class qmContextHelpMode;
qmContextHelpMode* g_contextHelpMode = nullptr;

// Watches every event while the help pointer is on. The toolkit's own help mode captures the mouse
// and spins a loop of its own until a click reaches the captured window; under GTK the click goes to
// the window under the pointer instead, so that loop never ends. Filtering the program's events
// needs no capture and no loop of its own.
class qmContextHelpMode : public wxEventFilter
{
public:
    explicit qmContextHelpMode(wxWindow* top) : m_top(top)
    {
        wxEvtHandler::AddFilter(this);
        wxSetCursor(wxCursor(wxCURSOR_QUESTION_ARROW));
    }
    ~qmContextHelpMode() override { wxEvtHandler::RemoveFilter(this); }

    bool IsActive() const { return m_active; }

    // Restores the pointer at once; the filter itself goes once the event under way is handled, as
    // the toolkit may still be walking its list of filters.
    void End(wxWindow* helpFor = nullptr)
    {
        if (!m_active)
            return;
        m_active = false;
        if (g_contextHelpMode == this)
            g_contextHelpMode = nullptr;
        wxSetCursor(wxNullCursor);
        wxWeakRef<wxWindow> target(helpFor);
        const wxPoint at = wxGetMousePosition();
        qmContextHelpMode* self = this;
        wxTheApp->CallAfter([self, target, at] {
            delete self;
            if (target)
            {
                wxHelpEvent help(wxEVT_HELP, target->GetId(), at, wxHelpEvent::Origin_HelpButton);
                help.SetEventObject(target.get());
                target->GetEventHandler()->ProcessEvent(help);
            }
        });
    }

    int FilterEvent(wxEvent& event) override
    {
        if (!m_active)
            return Event_Skip;
        const wxEventType type = event.GetEventType();
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (!m_top)
        {
            End();
            return Event_Skip;
        }
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK)
        {
            // A click on a window of this top-level window picks it; its release is swallowed too,
            // so the window does nothing of what a click does.
            if (window && wxGetTopLevelParent(window) == m_top.get())
            {
                m_picked = window;
                m_pressed = true;
                return Event_Processed;
            }
            End();
            return Event_Skip;
        }
        if (type == wxEVT_LEFT_UP)
        {
            if (!m_pressed)
                return Event_Skip;
            wxWindow* picked = m_picked.get();
            End(picked);
            return Event_Processed;
        }
        if (type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_AUX1_DOWN ||
            type == wxEVT_AUX2_DOWN)
        {
            End();
            return Event_Processed;
        }
        if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN)
        {
            const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
            End();
            // Escape only ends the mode; any other key also does what it does.
            return key == WXK_ESCAPE ? Event_Processed : Event_Skip;
        }
        if (type == wxEVT_MENU_OPEN || type == wxEVT_MENU || type == wxEVT_CLOSE_WINDOW ||
            (type == wxEVT_ACTIVATE_APP && !static_cast<wxActivateEvent&>(event).GetActive()) ||
            (type == wxEVT_DESTROY && window == m_top.get()))
            End();
        return Event_Skip;
    }

private:
    wxWeakRef<wxWindow> m_top;
    wxWeakRef<wxWindow> m_picked;
    bool m_pressed = false;
    bool m_active = true;
};
} // namespace

void qmBeginContextHelp(wxWindow* window)
{
    qmEndContextHelp();
    wxWindow* top = window ? wxGetTopLevelParent(window) : wxTheApp->GetTopWindow();
    if (!top)
        return;
    g_contextHelpMode = new qmContextHelpMode(top);
}

bool qmIsInContextHelp()
{
    return g_contextHelpMode && g_contextHelpMode->IsActive();
}

void qmEndContextHelp()
{
    if (g_contextHelpMode)
        g_contextHelpMode->End();
}

void qmUseContextHelpMode(wxButton* button)
{
    // Bound handlers run before the button's own table, which would start the toolkit's mode.
    button->Bind(wxEVT_BUTTON, [button](wxCommandEvent&) { qmBeginContextHelp(button->GetParent()); });
}
