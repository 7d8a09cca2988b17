// How GTK lays out the tools of a toolbar, and where it sends a right click on one.
#pragma once

#include <functional>

class wxToolBar;

// GTK gives every tool of a toolbar the width of its widest one, so one long label ("Bookshelf")
// widens every button and pushes the last tools into the overflow menu. This lets each tool, separator
// and control take the width of its own content. Call it after Realize, each time the toolbar is filled.
void qmFitToolBarItemsToContent(wxToolBar* toolBar);

// Theme padding makes each tool button of a toolbar more than twice as wide as its 16-pixel picture, so
// a toolbar of many small tools plus a few boxes loses its last items off a window of ordinary width.
// This gives the buttons of this toolbar only a thin padding. Call it once, after the toolbar exists.
void qmUseSlimToolButtons(wxToolBar* toolBar);

// GTK gives a right press on a toolbar to the tool's own button (a tool right-click event at most), swallows
// one on a disabled tool, and keeps one on the bar's empty end in a window of its own: the toolbar window
// never sees a mouse event of it. This calls onPress (with the point in screen coordinates) for every right
// press anywhere on the toolbar, before the tool under it sees it, and the press goes no further. onPress runs
// while the press is the event being handled, so a menu it pops up knows the held button and stays open on
// its release (deferred, the menu would close on it). Call it once, after the toolbar exists; what it sets
// up goes with the toolbar.
void qmCatchToolBarRightPresses(wxToolBar* toolBar, std::function<void(int screenX, int screenY)> onPress);
