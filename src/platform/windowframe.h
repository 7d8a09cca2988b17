#pragma once

class wxTopLevelWindow;

// Lets the window manager and the writer give a window another size than its content asks for. GTK
// sizes a window that may not be resized to what its content asks for, whatever size the program set,
// so a dialog cut down to fit the screen has to be resizable to keep that size. Call it before the
// window is sized for the screen: a size given while it was not resizable is its least size otherwise.
void qmAllowWindowResize(wxTopLevelWindow* window);
