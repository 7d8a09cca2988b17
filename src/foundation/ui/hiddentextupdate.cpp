/*
 * Recognises update-UI events whose source is a multi-line text control not currently shown on
 * screen.
 */
#include "foundation/ui/hiddentextupdate.h"

#include <wx/event.h>
#include <wx/textctrl.h>

bool qmHoldUpdateUntilShown(const wxEvent& event)
{
    if (event.GetEventType() != wxEVT_UPDATE_UI)
        return false;
    auto* text = wxDynamicCast(event.GetEventObject(), wxTextCtrl);
    return text && text->IsMultiLine() && !text->IsShownOnScreen();
}
