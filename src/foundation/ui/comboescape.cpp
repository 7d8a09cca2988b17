#include "foundation/ui/comboescape.h"

#include "foundation/kindcast.h"

#include <wx/combo.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/window.h>

namespace
{
// Sees every key press of the program before the focused control does: while a list is open the keys
// are with the list, whose window is a pop-up of its own above the box.
class ComboListEscapeFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_CHAR_HOOK)
            return Event_Skip;
        const auto& key = static_cast<const wxKeyEvent&>(event);
        if (key.GetKeyCode() != WXK_ESCAPE || key.HasAnyModifiers())
            return Event_Skip;
        wxWindow* control = qmDynamicCast<wxWindow>(event.GetEventObject());
        if (!control)
            control = wxWindow::FindFocus();
        return qmCancelComboList(qmOpenComboListOf(control)) ? Event_Processed : Event_Skip;
    }
};

ComboListEscapeFilter* g_comboListEscapeFilter = nullptr;
} // namespace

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

void qmInstallComboListEscape(bool install)
{
    if (install && !g_comboListEscapeFilter)
    {
        g_comboListEscapeFilter = new ComboListEscapeFilter;
        wxEvtHandler::AddFilter(g_comboListEscapeFilter);
    }
    else if (!install && g_comboListEscapeFilter)
    {
        wxEvtHandler::RemoveFilter(g_comboListEscapeFilter);
        delete g_comboListEscapeFilter;
        g_comboListEscapeFilter = nullptr;
    }
}
