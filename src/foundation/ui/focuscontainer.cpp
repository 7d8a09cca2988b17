/*
 * Stops a container window from accepting the keyboard focus; null is ignored.
 */
#include "foundation/ui/focuscontainer.h"

#include <wx/window.h>

void qmFocusPassesToChildren(wxWindow* container)
{
    if (container)
        container->SetCanFocus(false);
}
