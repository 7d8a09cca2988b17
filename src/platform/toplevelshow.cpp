#include "platform/toplevelshow.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <algorithm>

void qmSizeBeforeFirstShow(wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget) || gtk_widget_get_realized(widget) || window->IsShown())
        return;
    // The toolkit wants the preferred size asked before it allocates; the window never gets less than its
    // minimum. The size wxWidgets keeps includes the window manager's frame, the allocation does not.
    GtkRequisition minimum;
    GtkRequisition natural;
    gtk_widget_get_preferred_size(widget, &minimum, &natural);
    const wxSize outer = window->GetSize();
    GtkAllocation allocation;
    allocation.x = 0;
    allocation.y = 0;
    allocation.width = std::max(minimum.width, outer.x - window->m_decorSize.left - window->m_decorSize.right);
    allocation.height = std::max(minimum.height, outer.y - window->m_decorSize.top - window->m_decorSize.bottom);
    gtk_widget_size_allocate(widget, &allocation);
}

void qmPlaceBeforeFirstShow(wxTopLevelWindow* window, const wxRect& rect)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget) || window->IsShown())
        return;
    if (rect.width > 0 && rect.height > 0)
        window->SetSize(rect.GetSize());
    if (rect.GetPosition() == wxDefaultPosition)
    {
        qmSizeBeforeFirstShow(window);
        return;
    }
    const wxPoint titleBar(rect.x + std::min(rect.width, 100) / 2, rect.y + 10);
    if (wxDisplay::GetFromPoint(titleBar) == wxNOT_FOUND)
        window->CentreOnParent();
    else
        window->Move(rect.GetPosition());
    const wxPoint place = window->GetPosition();
    gtk_window_move(GTK_WINDOW(widget), place.x, place.y);
    qmSizeBeforeFirstShow(window);
}
