/*
 * Walks the whole window tree below the given window and gives each tree control, list box and
 * HTML view a minimum size, enlarging those that are smaller.
 */
#include "foundation/ui/helpwindowlists.h"

#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include <algorithm>

namespace
{
// The smallest size at which GTK draws a list's scroll bars without complaint.
const wxSize kHelpWindowListFloor(60, 60);
} // namespace

void qmKeepHelpListsDrawable(wxWindow* window)
{
    if (!window)
        return;
    for (wxWindow* child : window->GetChildren())
    {
        if (wxDynamicCast(child, wxTreeCtrl) || wxDynamicCast(child, wxListBox) || wxDynamicCast(child, wxHtmlWindow))
        {
            const wxSize size = child->GetSize();
            child->SetMinSize(kHelpWindowListFloor);
            // Each side is raised on its own: 20 by 200 becomes 60 by 200.
            if (size.x < kHelpWindowListFloor.x || size.y < kHelpWindowListFloor.y)
                child->SetSize(
                    wxSize(std::max(size.x, kHelpWindowListFloor.x), std::max(size.y, kHelpWindowListFloor.y)));
        }
        // Runs for matching children too, since they may hold further windows.
        qmKeepHelpListsDrawable(child);
    }
}
