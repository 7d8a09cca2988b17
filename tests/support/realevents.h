#pragma once
#include <wx/gdicmn.h>
#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class qmDialogAnswerer;
class wxDialog;
class wxWindow;

// Drives windows the way a person does, for tests under Xvfb: real key presses and mouse clicks go
// through the X server (wxUIActionSimulator) and reach the controls as the user's would, default
// buttons, focus and all. Every click and drag holds the button down about 100 ms, with the program's
// events running, before it lets go: a press and release in one instant would hide what the release ends
// (a menu opened by the press that the release closes).

// Processes pending events for a bounded number of rounds (never waits for time to pass).
void qmSettleWindows(int rounds = 20);

// Runs dialog.ShowModal() in a real modal loop; `script` is called once, inside that loop, with the
// dialog on screen and the pointer over it (so that it receives the keys). A dialog the script has
// not closed ends with wxID_ABORT when the loop has nothing left to do, so a fault fails the test
// instead of hanging it. Returns ShowModal's result.
int qmRunModalWithRealEvents(wxDialog& dialog, const std::function<void(wxDialog&)>& script);
// The same for a dialog that the code under test shows (a native file chooser, which only real input
// fills): queues an answer that lets the dialog show itself and runs the script inside its modal loop.
void qmAnswerWithRealEvents(qmDialogAnswerer& answerer, const std::function<void(wxDialog&)>& script);

// A left click (or double click) in the middle of the window, or at a point of its client area.
void qmClickWindow(wxWindow* window, const wxPoint& at = wxDefaultPosition, int modifiers = 0);
void qmDoubleClickWindow(wxWindow* window, const wxPoint& at = wxDefaultPosition);
// The same clicks at a point of the screen, for what is no window of the toolkit's: the program's icon in
// the desktop's notification area, whose window the notification area holds. afterRelease as below.
void qmClickScreen(const wxPoint& at);
void qmDoubleClickScreen(const wxPoint& at);
void qmRightClickScreen(const wxPoint& at, const std::function<void()>& afterRelease);
// A right click (press and release) in the middle of the window, or at a point of its client area.
void qmRightClickWindow(wxWindow* window, const wxPoint& at = wxDefaultPosition);
// The same click, with afterRelease called once the button is up, from the loop the program runs then: when the
// press opened a menu that stayed, from the menu's own loop, where keys and clicks reach the menu.
void qmRightClickWindow(wxWindow* window, const wxPoint& at, const std::function<void()>& afterRelease);
// A real right click at the point that should open a context menu. Once the button is up, the keys are
// pressed in the menu that is open then (Down, Return: its first item chosen); a menu still open after them
// gets Escape. Returns the labels of the menu that stayed open after the release: none when no menu opened
// or the release closed it.
wxArrayString qmRightClickMenu(wxWindow* window, const wxPoint& at, const std::vector<int>& keys);
// The left button pressed at one point of the window's client area, the pointer moved to the other in a few
// steps, and the button released there: a drag, or a band drawn over what lies between. Modifier keys
// (wxMOD_SHIFT, ...) are held from before the press until after the release.
void qmDragInWindow(wxWindow* window, const wxPoint& from, const wxPoint& to, int modifiers = 0);
// The same drag, with whileHeld called after the last move and before the release: what the window shows
// while the button is still down.
void qmDragInWindow(wxWindow* window, const wxPoint& from, const wxPoint& to, int modifiers,
                    const std::function<void()>& whileHeld);
// A key press and release, with modifiers held (wxMOD_SHIFT, ...).
void qmPressKey(int keyCode, int modifiers = 0);
void qmTypeText(const wxString& text);
