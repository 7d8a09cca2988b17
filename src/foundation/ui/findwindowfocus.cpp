/*
 * Moves the focus to found text while keeping the find window in front. The scope object notes the
 * window and its focused control when a step begins, and its destructor brings both back if the
 * step took the keys elsewhere.
 */
#include "foundation/ui/findwindowfocus.h"

#include "platform/windowfocus.h"

#include <wx/toplevel.h>

namespace
{
bool FindWindowFocusIsInside(const wxWindow* window, const wxWindow* top)
{
    return window && top && wxGetTopLevelParent(const_cast<wxWindow*>(window)) == top;
}
} // namespace

void qmFocusFoundText(wxWindow* control)
{
    if (!control)
        return;
    auto* top = wxDynamicCast(wxGetTopLevelParent(control), wxTopLevelWindow);
    // Plain SetFocus remains for an active window, and for when the platform call reports failure.
    if (top && !top->IsActive() && qmFocusWithinTopLevel(control))
        return;
    control->SetFocus();
}

qmFindWindowKeepsKeys::qmFindWindowKeepsKeys(wxTopLevelWindow* findWindow)
{
    if (!findWindow || !findWindow->IsShown() || !findWindow->IsActive())
        return;
    // Stays null when the find window was not in front, which turns the destructor into a no-op.
    m_findWindow = findWindow;
    wxWindow* focus = wxWindow::FindFocus();
    if (FindWindowFocusIsInside(focus, findWindow))
        m_focus = focus;
}

qmFindWindowKeepsKeys::~qmFindWindowKeepsKeys()
{
    wxTopLevelWindow* findWindow = m_findWindow;
    if (!findWindow || !findWindow->IsShown() || findWindow->IsBeingDeleted())
        return;
    // wxWidgets reports a focus asked for at once, before the window manager has moved anything.
    if (FindWindowFocusIsInside(wxWindow::FindFocus(), findWindow))
        return;
    findWindow->Raise();
    // The weak reference is null if the control was destroyed during the step; the window itself
    // then takes the focus.
    wxWindow* focus = m_focus;
    (focus ? focus : static_cast<wxWindow*>(findWindow))->SetFocus();
}
