#pragma once

class wxDialog;
class wxWindow;

// Keeps a modal dialog modal for as long as it is shown, and the windows it lives in alive under it.
//
// - GTK makes a modal dialog modal by a grab, and drops the grab for good the moment the dialog is made
//   insensitive. wxWidgets disables every window, the open modal dialog among them, while an
//   application-modal progress box runs inside that dialog's loop (and for wxSafeYield, wxBusyInfo ...)
//   and enables them again afterwards, without the grab: from then on the windows behind the "modal"
//   dialog took clicks again, a Close among them that destroyed the dialog under its own loop. Here the
//   innermost modal dialog gets its grab back as soon as it is enabled again, and whenever a modal dialog
//   shown over it ends.
// - A top-level window with an open modal dialog inside it (its own or one of its children's, by parent)
//   does not close: a close that may be refused is refused and the dialog brought to the front; a forced
//   close waits until the last such dialog has ended. A dialog made on the stack with the window as parent
//   is otherwise destroyed with the window while its ShowModal still runs.
//
// - A window made insensitive while such a box runs gets its keyboard focus back when it is enabled
//   again (GTK drops the focus of a widget made insensitive and restores none): a dialog takes Escape and
//   Return again after a progress box, without a click or Tab first.
//
// Installed once for the program's life (install false removes it).
void qmInstallModalGuard(bool install);

// Whether a modal dialog is open whose parent chain reaches the window (the dialog itself not counted).
bool qmHasOpenModalDialogWithin(const wxWindow* window);

// Whether the toolkit sends the program's input to the dialog alone (it holds the grab), as a modal
// dialog in front does.
bool qmDialogHoldsInput(const wxDialog* dialog);

// Lets the toolkit's own timers of a file chooser inside the dialog run; for a dialog answered by a modal
// hook without ever being shown, just before the hook closes it. GTK's chooser starts a short timer when
// its name field changes (the dialog fills in the default name as it is made) and the timer holds no
// reference to the chooser: closed before the timer runs while a background read of its folder still
// keeps the chooser alive, the chooser loses its inner widgets, and the timer then reaches its freed file
// list, with a toolkit assertion in whatever runs the event loop next. A shown chooser outlives the timer.
// Returns at once for a dialog without a chooser.
void qmLetChooserTimersRun(wxDialog* dialog);

// The GTK file chooser widget inside the window (a wxFileDialog's), null for none.
typedef struct _GtkWidget GtkWidget;
GtkWidget* qmFindFileChooserWidget(wxWindow* window);
