// Escape closes the open list of a combo control wherever the writer's keys are.
//
// The toolkit's own combo control (the paragraph-style box of every editor toolbar) gives the keys to its
// list while the list is open, and neither the list nor the box acts on Escape there: the list stayed
// drawn over the window until the next click elsewhere. The native combo boxes close their lists
// themselves; their keys never come here while a list is open.
#pragma once

class wxComboCtrl;
class wxKeyEvent;
class wxWindow;

// The combo control whose list is open and holds the control (or is the control's own box), or null.
wxComboCtrl* qmOpenComboListOf(wxWindow* control);

// Closes the open list of the combo control, leaving the box's choice as it was before the list opened
// (an entry only highlighted with the arrow keys is not taken); whether a list was open.
bool qmCancelComboList(wxComboCtrl* combo);

// A plain Escape on an open combo list closes that list; whether it did (the key then goes no further, so
// the dialog or window under it stays as it is). Asked by the program's event filter (dialogenter.h)
// before any window hears the key.
bool qmComboListTakesEscape(const wxKeyEvent& key);
