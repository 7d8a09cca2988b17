// One switch for every tool tip the program shows.
#pragma once

// The toolkit's own switch (wxToolTip::Enable) no longer reaches GTK: GTK 3 ignores its setting for tool
// tips, so the tips of toolbar tools and of any control that was given one kept showing with the
// writer's "Show tooltips" cleared. This switches them all, the windows made later included, at once:
// while off, no widget of the program answers GTK's question for a tip, and the texts stay where they
// are for when it is switched on again.
void qmShowToolTips(bool show);

// Takes away every tool tip on screen now. GTK leaves a tip drawn while the pointer does not move, and a
// modal dialog or message box that opens takes the pointer's events from the window below, so a tip of a
// toolbar under the pointer would stay over the page for as long as the dialog is up.
void qmHideShownToolTips();
