#include "platform/windowfocus.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

bool qmFocusWithinTopLevel(wxWindow* window)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || top == window || !GTK_IS_WINDOW(top->GetHandle()))
        return false;
    // The widget that wxWidgets itself gives the focus to: the client area of a window it draws, else the
    // native control's focus widget.
    GtkWidget* widget = window->m_wxwindow ? window->m_wxwindow : window->m_focusWidget;
    if (!widget)
        widget = window->GetHandle();
    if (!widget || !gtk_widget_get_can_focus(widget))
        return false;
    gtk_window_set_focus(GTK_WINDOW(top->GetHandle()), widget);
    return true;
}
