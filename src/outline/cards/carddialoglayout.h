// The layout the card dialogs share: a column under a bold heading and a wrapped explanation, and the
// OK, Cancel and Help row pushed to the right with OK as the default button.
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxBoxSizer;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// Gives the dialog its sizer and answers the column to fill; the explanation wraps at wrapWidth pixels
// (scaled for the display).
wxBoxSizer* qmStartCardDialogColumn(wxWindow* dialog, const wxString& heading, const wxString& explanation,
                                    int wrapWidth);
void qmAddCardDialogButtons(wxWindow* dialog, wxBoxSizer* column);
