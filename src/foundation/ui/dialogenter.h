// Enter in a dialog presses its default button wherever the writer's keys are.
//
// GTK gives Enter to the focused control: a check box or radio button ticks, a choice opens its list, a
// spin box or slider keeps it, so the dialog's default button never hears it there; and a one-line text box
// does not press it either: the entry is set to activate the window's default, and the toolkit's default is
// the default button, but Return, passed on by wxWidgets, never activates it. These functions let the
// dialog catch Enter first and press its default button (or, where none is named, its OK) unless the
// control has a use of its own for Enter: a button presses itself, a text box of several lines starts a
// line, a box made with wxTE_PROCESS_ENTER does its own thing, and the parts of a bigger control (a grid's
// editor, a list's label editor) belong to it.
#pragma once

class wxDialog;
class wxWindow;

// Whether Enter on the control, in its dialog, is the writer's Enter for the dialog's default button.
bool qmControlGivesEnterToDialog(wxWindow* control);

// Presses the dialog's default button (else its affirmative one, OK) when it has one enabled and shown;
// whether it did.
bool qmPressDialogDefault(wxDialog* dialog);

// Opts one dialog in: Enter presses its default button as above, and also on a list box, which takes
// Enter before the dialog sees it and reports it as a double click; a double click that no handler of
// the list took reaches the dialog, and when it came from a key it answers as Enter does elsewhere.
void qmEnterPressesDefault(wxDialog* dialog);

// Every dialog of the program, modal or not, answers Enter as qmEnterPressesDefault does (but for the
// list box, whose double click a dialog may handle in its own event table), and hears Escape also from a
// control inside a panel that blocks the propagation of events (so Escape cancels it from every control).
// A control that loses the focus because it was switched off hands it on to the next control (else to the
// dialog's cancelling button), so the dialog keeps hearing the keys. The same filter closes an open combo
// list on Escape (comboescape.h) and holds interface updates of multi-line fields off screen
// (hiddentextupdate.h).
// Installed once for the program's life; install false removes it.
void qmInstallEnterPressesDefault(bool install);
