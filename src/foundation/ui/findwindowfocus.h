// A modeless find window (Find Text, Find and Replace, the Search window) shows what it finds in another
// window: the match is selected there and its control becomes the focus of that window, so that the
// caret waits at the match when the writer goes back. While the find window stays in front, the keys
// stay with it: a second Enter finds the next match and never types over the one found.
//
// Contract: a find step (one event of the find window) runs inside a qmFindWindowKeepsKeys scope of
// that window, and focuses the control it selected with qmFocusFoundText, never with SetFocus, which
// would bring the control's window forward.
#pragma once

#include <wx/weakref.h>
#include <wx/window.h>

class wxTopLevelWindow;

// The control takes the keys when its own window is in front; behind another window it becomes its
// window's focus without bringing that window forward.
void qmFocusFoundText(wxWindow* control);

// For one find step: a find window in front when the step began is in front with the keys when it
// ends, whatever the step brought forward meanwhile (a tool page shown, a card opened in its panes).
class qmFindWindowKeepsKeys
{
public:
    explicit qmFindWindowKeepsKeys(wxTopLevelWindow* findWindow);
    ~qmFindWindowKeepsKeys();
    qmFindWindowKeepsKeys(const qmFindWindowKeepsKeys&) = delete;
    qmFindWindowKeepsKeys& operator=(const qmFindWindowKeepsKeys&) = delete;

private:
    wxWeakRef<wxTopLevelWindow> m_findWindow;
    // The find window's control that had the keys, or null.
    wxWeakRef<wxWindow> m_focus;
};
