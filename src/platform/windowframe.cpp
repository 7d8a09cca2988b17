#include "platform/windowframe.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

void qmAllowWindowResize(wxTopLevelWindow* window)
{
    if (!window)
        return;
    window->SetWindowStyleFlag(window->GetWindowStyleFlag() | wxRESIZE_BORDER);
    GtkWidget* widget = window->GetHandle();
    if (!widget || !GTK_IS_WINDOW(widget))
        return;
    gtk_window_set_resizable(GTK_WINDOW(widget), TRUE);
    // The toolkit pins a window that may not be resized with a size request at every size it is given;
    // left in place, that request stays the window's least size.
    gtk_widget_set_size_request(widget, -1, -1);
}
