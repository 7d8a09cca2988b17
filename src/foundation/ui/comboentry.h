#pragma once

#include <wx/string.h>

class wxComboBox;

// Gives the entry at index the new text. When the entry is the one chosen, the box shows the new text
// too: GTK keeps the old text in the box of a chosen entry whose text changes under it, and choosing the
// same entry again does not redraw it.
void qmRenameComboEntry(wxComboBox* box, int index, const wxString& text);
