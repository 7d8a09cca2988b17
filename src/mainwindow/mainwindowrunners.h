// The dialogs the outliner's card panes ask for that live with the main window or the outline's
// structure dialogs: the writing timer (the card editor's stopwatch), the script keywords editor, and
// the card panes' refresh after the keyword lists changed.
//
// Contract: the program installs them once before the application starts and removes them (false)
// before it ends. Installing twice changes nothing.
#pragma once

void qmInstallMainWindowRunners(bool install);

class wxWindow;
// The card editor's stopwatch: the writing timer dialog of the main window holding the owner (else the
// primary one), in card-timing mode when asked.
void qmRunCardTimerDialog(wxWindow* owner, bool cardTiming);
