// Asking the writer for one whole number within limits, with the toolkit's number dialog.
#pragma once

#include <wx/string.h>

class wxWindow;

// The number after OK, read from the dialog's spin control (which holds it even when the dialog was closed
// without its own OK handler); -1 when cancelled or outside minimum..maximum.
long qmAskNumber(wxWindow* parent, const wxString& message, const wxString& prompt, const wxString& caption,
                 long value, long minimum, long maximum);
