// Real clicks on the tools of a toolbar, where the toolkit shows them: a tool that the bar's height hides
// or that another window covers takes no click, as for the writer.
#pragma once

#include "support/realevents.h"

#include <wx/toolbar.h>

#include <gtk/gtk.h>

// The rectangle of the tool (or control) with the id in the bar's client area, as the toolkit lays it out;
// an empty rectangle when the bar has no such tool or the toolkit gave it no room.
inline wxRect qmToolBarToolRect(wxToolBar* bar, int id)
{
    GtkWidget* widget = bar ? bar->GetHandle() : nullptr;
    const int position = bar ? bar->GetToolPos(id) : wxNOT_FOUND;
    // The toolkit's toolbar sits in a box of wxWidgets' own.
    GtkWidget* toolbar = widget;
    while (toolbar && !GTK_IS_TOOLBAR(toolbar) && GTK_IS_BIN(toolbar))
        toolbar = gtk_bin_get_child(GTK_BIN(toolbar));
    if (!toolbar || !GTK_IS_TOOLBAR(toolbar) || position == wxNOT_FOUND)
        return wxRect();
    GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(toolbar), position);
    if (!item || !gtk_widget_get_mapped(GTK_WIDGET(item)))
        return wxRect();
    int x = 0;
    int y = 0;
    if (!gtk_widget_translate_coordinates(GTK_WIDGET(item), widget, 0, 0, &x, &y))
        return wxRect();
    GtkAllocation allocation;
    gtk_widget_get_allocation(GTK_WIDGET(item), &allocation);
    return wxRect(x, y, allocation.width, allocation.height).Intersect(wxRect(bar->GetClientSize()));
}

// A real left click in the middle of the tool; false (and no click) when the toolkit shows no such tool.
inline bool qmClickToolBarTool(wxToolBar* bar, int id)
{
    const wxRect rect = qmToolBarToolRect(bar, id);
    if (rect.width < 2 || rect.height < 2)
        return false;
    qmClickWindow(bar, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    return true;
}
