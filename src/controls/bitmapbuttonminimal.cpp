/*
 * Registers the button with the library's run-time type information, so that it can be created by
 * class name.
 */
#include "controls/bitmapbuttonminimal.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxBitmapButtonMinimal, wxBitmapButton);
