// The small left and right arrows of search-result buttons.
#pragma once

#include <wx/bitmap.h>

class wxWindow;

// The art providers' "wxART_LEFT_ARROW" or "wxART_RIGHT_ARROW" at 9 by 10 pixels scaled for the window;
// when they have none, a plain drawn triangle of that size.
wxBitmap wxGetSmallArrowBitmap(bool pointsLeft, wxWindow* window);
