#pragma once

#include <vector>

class wxWindow;

// The given top-level windows in the order the window system stacks them on screen, the front one first.
// A lookup at a screen point must take the window the writer sees there: the program's own list of
// top-level windows is in the order they were made, so with two main windows over each other the one
// made last would answer for the one in front. Windows the window system does not show (hidden ones, or
// every one on a display that is not X11) follow the stacked ones in the order given.
std::vector<wxWindow*> qmStackTopLevelWindowsFrontFirst(const std::vector<wxWindow*>& windows);
