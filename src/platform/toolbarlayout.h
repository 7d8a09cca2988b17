// How GTK lays out the tools of a toolbar.
#pragma once

class wxToolBar;

// GTK gives every tool of a toolbar the width of its widest one, so one long label ("Bookshelf")
// widens every button and pushes the last tools into the overflow menu. This lets each tool, separator
// and control take the width of its own content. Call it after Realize, each time the toolbar is filled.
void qmFitToolBarItemsToContent(wxToolBar* toolBar);

// Theme padding makes each tool button of a toolbar more than twice as wide as its 16-pixel picture, so
// a toolbar of many small tools plus a few boxes loses its last items off a window of ordinary width.
// This gives the buttons of this toolbar only a thin padding. Call it once, after the toolbar exists.
void qmUseSlimToolButtons(wxToolBar* toolBar);
