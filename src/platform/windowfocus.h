#pragma once

class wxWindow;

// Makes the window the one that takes the keys in its own top-level window without bringing that
// window forward. On GTK, wxWindow::SetFocus also activates the window's top-level window, so a
// control focused behind a modeless dialog would take the keys the writer meant for the dialog.
// The window gets the keys once the writer goes back to its top-level window. False when the window
// has no top-level window or no widget to focus (the caller may use SetFocus then).
bool qmFocusWithinTopLevel(wxWindow* window);
