#include "foundation/ui/comboescape.h"

#include "foundation/kindcast.h"

#include <wx/combo.h>
#include <wx/event.h>
#include <wx/window.h>

wxComboCtrl* qmOpenComboListOf(wxWindow* control)
{
    // The list's pop-up window is a child of the box, so the walk passes one top-level window on its way;
    // it ends at the next one (the dialog or frame that holds the box).
    bool passedPopup = false;
    for (wxWindow* walk = control; walk; walk = walk->GetParent())
    {
        if (auto* combo = qmDynamicCast<wxComboCtrl>(walk))
            return combo->IsPopupShown() ? combo : nullptr;
        if (walk->IsTopLevel())
        {
            if (passedPopup)
                return nullptr;
            passedPopup = true;
        }
    }
    return nullptr;
}

bool qmCancelComboList(wxComboCtrl* combo)
{
    if (!combo || !combo->IsPopupShown())
        return false;
    // Closing hands the list's current entry to the box: the entry the box showed goes back first.
    if (wxComboPopup* popup = combo->GetPopupControl())
        popup->SetStringValue(combo->GetValue());
    combo->Dismiss();
    return true;
}

bool qmComboListTakesEscape(const wxKeyEvent& key)
{
    if (key.GetKeyCode() != WXK_ESCAPE || key.HasAnyModifiers())
        return false;
    // While a list is open the keys are with the list, whose window is a pop-up of its own above the box.
    wxWindow* control = qmDynamicCast<wxWindow>(key.GetEventObject());
    if (!control)
        control = wxWindow::FindFocus();
    return qmCancelComboList(qmOpenComboListOf(control));
}
