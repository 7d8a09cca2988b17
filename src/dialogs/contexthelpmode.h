// The help pointer: a mode in which the next click on a window asks that window for its help instead
// of doing what the click does.
#pragma once

class wxWindow;
class wxButton;

// Starts the help pointer over the top-level window that holds `window`: the pointer becomes a
// question arrow and the next click on a window inside it shows that window's help (the toolkit's help
// event, which walks up to the first window that has help). Escape, a click elsewhere, another key,
// a menu, a command or the window's closing end the mode. Returns at once: the program's own event
// loop keeps running, so nothing waits for a click that may never come.
void qmBeginContextHelp(wxWindow* window);
// Whether the help pointer is on.
bool qmIsInContextHelp();
// Ends the help pointer, if on, without showing anything.
void qmEndContextHelp();
// Makes the button (a dialog's "?" button) start the help pointer above over its dialog, in place of
// the toolkit's own help mode.
void qmUseContextHelpMode(wxButton* button);
