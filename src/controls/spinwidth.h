// A spin box made at the width a dialog asks for without losing its arrow
// buttons.
#pragma once

#include <wx/spinctrl.h>

// Creates a spin box at least `width` pixels wide. Where the toolkit needs more
// room for the number field and both arrow buttons than `width`, the box keeps
// the width it needs: a box squeezed below it shows half a minus button and no
// plus button, and the writer cannot step the value with the mouse.
wxSpinCtrl *qmCreateSpinCtrl(wxWindow *parent, wxWindowID id, int width,
                             int minimum, int maximum, int initial,
                             long style = wxSP_ARROW_KEYS);
