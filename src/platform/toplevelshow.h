#pragma once

class wxTopLevelWindow;

// Gives a top-level window that was never shown the size it is about to be shown at, before it is shown.
// Under a window manager that reports its frame extents, wxGTK realises such a window at the toolkit's
// placeholder size of 1 x 1 and shows it once the extents arrive; a window with a toolbar, scroll bars or
// boxed controls is then laid out at that size for a moment, which writes GTK criticals ("extra_space >= 0",
// "Negative content height") to stderr. With its size given first, the window is laid out at its own size
// from the start. Nothing for a window already shown or realised.
void qmSizeBeforeFirstShow(wxTopLevelWindow* window);
