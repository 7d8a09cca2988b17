#pragma once

class wxWindow;

// Makes the window the one that takes the keys in its own top-level window without bringing that
// window forward. On GTK, wxWindow::SetFocus also activates the window's top-level window, so a
// control focused behind a modeless dialog would take the keys the writer meant for the dialog.
// The window gets the keys once the writer goes back to its top-level window. False when the window
// has no top-level window or no widget to focus (the caller may use SetFocus then).
bool qmFocusWithinTopLevel(wxWindow* window);

// Gives the keys to the window's first native part that takes them (of a group of radio buttons the
// one chosen, as Tab reaches it): for a control made of several native widgets, such as a radio box,
// whose own SetFocus does not reach them on GTK once it has been moved to another parent. False when
// no part takes the keys (the window not shown yet, or none that can).
bool qmFocusFirstNativePart(wxWindow* window);

// Whether a shown native part of the top-level window takes its keys. wxWidgets names the window it was
// last asked to focus even when the toolkit could not focus it (a page holding nothing that takes keys),
// and then key presses reach no handler of the program; the toolkit's own answer says so.
bool qmTopLevelTakesKeys(wxWindow* topLevel);
