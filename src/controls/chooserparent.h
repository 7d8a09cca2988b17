// Where the library's small controls open their choosers (colour, font, picture file): on the nearest
// dialog or frame that holds them, so the chooser stays above the window the user is working in.
#pragma once

class wxWindow;

// The nearest ancestor of the window (not the window itself) that is a dialog or a frame; null when
// there is none, and the chooser then opens without a parent.
wxWindow* wxFindChooserParent(wxWindow* window);
