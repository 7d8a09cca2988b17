#include "controls/chooserparent.h"

#include <wx/dialog.h>
#include <wx/frame.h>

wxWindow* wxFindChooserParent(wxWindow* window)
{
    for (wxWindow* ancestor = window ? window->GetParent() : nullptr; ancestor; ancestor = ancestor->GetParent())
    {
        if (wxDynamicCast(ancestor, wxDialog) || wxDynamicCast(ancestor, wxFrame))
            return ancestor;
    }
    return nullptr;
}
