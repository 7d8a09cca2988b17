/*
 * Renames one combo box entry in place and selects it again if it was chosen; a null box or an
 * index out of range changes nothing.
 */
#include "foundation/ui/comboentry.h"

#include <wx/combobox.h>

void qmRenameComboEntry(wxComboBox* box, int index, const wxString& text)
{
    if (!box || index < 0 || unsigned(index) >= box->GetCount())
        return;
    const bool chosen = box->GetSelection() == index;
    box->SetString(unsigned(index), text);
    if (!chosen)
        return;
    // Clearing the selection first makes the next call a real change.
    box->SetSelection(wxNOT_FOUND);
    box->SetSelection(index);
}
