// How every tool reaches the running program's main window and a parent for its dialogs.
//
// The main window class lives in a library above this one, so it is only named here: a main window
// registers itself (qmRegisterMainFrame) as it is constructed and removes itself
// (qmUnregisterMainFrame) as it is destroyed; until then, and after it, every accessor answers null.
// Registration stands in for the run-time class test: a window counts as a main window exactly while
// it is registered, subclasses included. Everything here runs on the user-interface thread.
#pragma once

class qmMainFrame;
class qmPlotweaveDocument;
class wxFrame;
class wxWindow;

// window is the main window as a wxFrame (the same object as mainFrame). Registering twice keeps one
// record; unregistering an unknown frame does nothing.
void qmRegisterMainFrame(qmMainFrame* mainFrame, wxFrame* window);
void qmUnregisterMainFrame(qmMainFrame* mainFrame);
// The registered main window that holds the window: the window itself or a parent of it inside the
// same top-level window (an undocked pane counts as inside the main window it came from); else null,
// also for a dialog or a frame of its own that only belongs to a main window.
qmMainFrame* qmMainFrameOfWindow(const wxWindow* window);
// The window of a registered main window, else null.
wxFrame* qmMainFrameWindow(const qmMainFrame* mainFrame);

// The project manager's frame when it is a main window; null before the main window exists, after
// it is gone, and whenever the manager's frame is some other frame.
qmMainFrame* GetMainFrame();
// The main window that holds the window, also from inside an undocked pane (whose floating frame
// leads back to the pane's place in the main window); else the application's top window when that
// is a main window; else null.
qmMainFrame* FindMainFrame(wxWindow* window);
// The parent for a dialog or message box: the top-level window holding the focused window, else the
// one holding the given window (may be null), else the main window (may be null).
wxWindow* GetDialogParent(wxWindow* window);

// The outline document shown in the main window that holds the window; null when there is no such
// main window, it has no outline editor or no document is shown.
qmPlotweaveDocument* FindPlotweaveDocument(wxWindow* window);
// The outline editor window answers for a main window through this finder, installed when that
// editor is built into the program; without one FindPlotweaveDocument answers null.
using qmPlotweaveDocumentFinder = qmPlotweaveDocument* (*)(qmMainFrame* mainFrame);
void qmSetPlotweaveDocumentFinder(qmPlotweaveDocumentFinder finder);
