// Widths of small value boxes (combo boxes, choices) in tool bars and panels.
#pragma once

class wxWindow;

// Gives the filled box the given width, or more where the toolkit needs more to show its widest entry:
// GTK's drop-down button takes about 50 pixels of a box, so a box sized for its digits alone shows none of
// them. Call it after the entries are in; a tool bar holding the box must be realized again when it
// answers true (the width changed).
bool qmWidenToShowEntries(wxWindow* box, int width);
