#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// Gives a top-level window that was never shown the size it is about to be shown at, before it is shown.
// Under a window manager that reports its frame extents, wxGTK realises such a window at the toolkit's
// placeholder size of 1 x 1 and shows it once the extents arrive; a window with a toolbar, scroll bars or
// boxed controls is then laid out at that size for a moment, which writes GTK criticals ("extra_space >= 0",
// "Negative content height") to stderr, and the first configure event, sent at the placeholder, is taken
// for a move to the screen's corner. With its size given first, the window is laid out at its own size
// from the start. Nothing for a window already shown or realised.
void qmSizeBeforeFirstShow(wxTopLevelWindow* window);

// Puts a top-level window that is about to be shown where the writer left it: rect is its outer
// rectangle (frame included, as GetRect gives it) and is kept, then the window is given its size as
// qmSizeBeforeFirstShow gives it. The place is handed to the toolkit here: a place given when a dialog
// is made stays with wxWidgets alone, and so does a move to the place wxWidgets believes the window at
// already, so the window manager would put the window where it likes. A place whose title bar lies on no
// screen (a screen since unplugged) gives way to the window centred over its parent; with no place
// (wxDefaultPosition) the window manager places it. Nothing for a window already shown.
void qmPlaceBeforeFirstShow(wxTopLevelWindow* window, const wxRect& rect);

// Lays out every window that the toolkit is about to show at the sizes wxWidgets gives it. A window that
// is hidden (a dialog before its first showing, a page behind another page) gets no size events under
// GTK, so the controls inside it keep the sizes they were made at; once shown, the toolkit places them at
// those sizes before wxWidgets lays them out, and a notebook or scroll bar placed below its minimum writes
// GTK criticals ("gtk_box_gadget_distribute: assertion 'size >= 0' failed") to stderr. Installed once for
// the program's life (install false removes it): every window shown is laid out from the top down first,
// and a modal dialog is also given its size before its first showing (qmSizeBeforeFirstShow). Every
// top-level window shown also survives the window system destroying its window from outside: it lets go of
// the dead window, is asked to close as its close box asks, and gets a new window when shown again.
void qmInstallLayoutBeforeShow(bool install);

// Waits, at most the milliseconds, until a top-level window just shown stands on screen where it will stay:
// mapped, and maximised when maximised was asked and a window manager that maximises runs. A window manager
// maps, places and maximises a window some time after the program showed it; a dialog shown over the window
// meanwhile is centred on the place the window had before (the screen's corner, where a maximised window
// is first put). Returns at once for a hidden or iconised window.
void qmWaitUntilInPlace(wxTopLevelWindow* window, bool maximised, int milliseconds);
