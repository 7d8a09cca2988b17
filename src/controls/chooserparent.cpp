/*
 * Climbs from the window's parent, so a dialog passed in yields the dialog or frame above it, not
 * itself.
 */
#include "controls/chooserparent.h"
#include "foundation/kindcast.h"

#include <wx/dialog.h>
#include <wx/frame.h>

wxWindow* wxFindChooserParent(wxWindow* window)
{
    for (wxWindow* ancestor = window ? window->GetParent() : nullptr; ancestor; ancestor = ancestor->GetParent())
    {
        // The nearest match wins: a panel in a dialog owned by a frame gives the dialog.
        if (qmDynamicCast<wxDialog>(ancestor) || qmDynamicCast<wxFrame>(ancestor))
            return ancestor;
    }
    return nullptr;
}
