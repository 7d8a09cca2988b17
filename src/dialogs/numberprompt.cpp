/*
 * Runs the toolkit's number dialog and folds both cancelling and an out-of-range number into -1.
 */
#include "dialogs/numberprompt.h"

#include <wx/numdlg.h>
#include <wx/spinctrl.h>

long qmAskNumber(wxWindow* parent, const wxString& message, const wxString& prompt, const wxString& caption,
                 long value, long minimum, long maximum)
{
    wxNumberEntryDialog dialog(parent, message, prompt, caption, value, minimum, maximum);
    if (dialog.ShowModal() != wxID_OK)
        return -1;
    long number = dialog.GetValue();
    for (wxWindow* child : dialog.GetChildren())
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(child))
            number = spin->GetValue();
    // With limits 1 to 10, 12 gives -1. Limits that include -1 would make that answer look like a
    // cancel.
    return (number < minimum || number > maximum) ? -1 : number;
}
