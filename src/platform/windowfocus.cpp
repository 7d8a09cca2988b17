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

namespace
{
// The first widget under the root, depth first, that takes the keys; of a group of radio buttons the
// one chosen, as Tab reaches it. found[0]: the part; found[1]: a radio button not chosen, should no
// other part take the keys.
void qmFindNativeFocusPart(GtkWidget* widget, gpointer data)
{
    auto* found = static_cast<GtkWidget**>(data);
    if (found[0] || !gtk_widget_get_visible(widget) || !gtk_widget_is_sensitive(widget))
        return;
    if (gtk_widget_get_can_focus(widget))
    {
        if (GTK_IS_RADIO_BUTTON(widget) && !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)))
        {
            if (!found[1])
                found[1] = widget;
            return;
        }
        found[0] = widget;
        return;
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), qmFindNativeFocusPart, data);
}
} // namespace

bool qmFocusFirstNativePart(wxWindow* window)
{
    GtkWidget* root = window ? window->GetHandle() : nullptr;
    if (!root)
        return false;
    GtkWidget* found[2] = {nullptr, nullptr};
    qmFindNativeFocusPart(root, found);
    GtkWidget* part = found[0] ? found[0] : found[1];
    if (!part)
        return false;
    gtk_widget_grab_focus(part);
    return gtk_widget_is_focus(part);
}

bool qmTopLevelTakesKeys(wxWindow* topLevel)
{
    GtkWidget* handle = topLevel ? topLevel->GetHandle() : nullptr;
    if (!handle || !GTK_IS_WINDOW(handle))
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(handle));
    return focus && gtk_widget_get_mapped(focus);
}
