#pragma once

class wxEvent;

// Keeps the idle interface updates away from multi-line text fields that are not on screen (a page of a
// notebook not shown, a pane hidden). GTK's text view can crash when its sensitivity changes while it is
// not shown (inside its cursor layout), and a field no writer sees needs no update: it takes its state
// at the first idle time after it is shown. Whether the event is such an update, to be ignored (neither
// handled nor applied); asked by the program's event filter (dialogenter.h).
bool qmHoldUpdateUntilShown(const wxEvent& event);
