#include "foundation/ui/hiddentextupdate.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/textctrl.h>

namespace
{
class HiddenTextUpdateGuard : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_UPDATE_UI)
            return Event_Skip;
        // Ignored, the update is neither handled nor applied: the field keeps its state until shown.
        auto* text = wxDynamicCast(event.GetEventObject(), wxTextCtrl);
        if (text && text->IsMultiLine() && !text->IsShownOnScreen())
            return Event_Ignore;
        return Event_Skip;
    }
};

HiddenTextUpdateGuard* g_hiddenTextUpdateGuard = nullptr;
} // namespace

void qmInstallHiddenTextUpdateGuard(bool install)
{
    if (install && !g_hiddenTextUpdateGuard)
    {
        g_hiddenTextUpdateGuard = new HiddenTextUpdateGuard;
        wxEvtHandler::AddFilter(g_hiddenTextUpdateGuard);
    }
    else if (!install && g_hiddenTextUpdateGuard)
    {
        wxEvtHandler::RemoveFilter(g_hiddenTextUpdateGuard);
        delete g_hiddenTextUpdateGuard;
        g_hiddenTextUpdateGuard = nullptr;
    }
}
