// Real clicks on the tools of a toolbar, where the toolkit shows them: a tool that the bar's height hides
// or that another window covers takes no click, as for the writer.
#pragma once

#include "inprocess/programsession.h"
#include "support/realevents.h"

#include <wx/toolbar.h>

#include <gtk/gtk.h>

// The toolkit's own toolbar inside the bar (it sits in a box of wxWidgets' own), or null.
inline GtkWidget* qmToolBarWidget(wxToolBar* bar)
{
    GtkWidget* toolbar = bar ? bar->GetHandle() : nullptr;
    while (toolbar && !GTK_IS_TOOLBAR(toolbar) && GTK_IS_BIN(toolbar))
        toolbar = gtk_bin_get_child(GTK_BIN(toolbar));
    return toolbar && GTK_IS_TOOLBAR(toolbar) ? toolbar : nullptr;
}

// Whether the toolkit has laid the bar out at the width the program gave it: on screen, as wide as the
// bar, with its first tool placed. The toolkit places the tools at its next layout pass after the bar is
// shown or resized, not at once: a bar just brought to the front has none of them on screen yet.
inline bool qmToolBarLaidOut(wxToolBar* bar)
{
    GtkWidget* toolbar = qmToolBarWidget(bar);
    if (!toolbar || !gtk_widget_get_mapped(toolbar) || !bar->IsShownOnScreen())
        return false;
    if (gtk_widget_get_allocated_width(toolbar) != bar->GetClientSize().x)
        return false;
    GtkToolItem* first = gtk_toolbar_get_nth_item(GTK_TOOLBAR(toolbar), 0);
    return !first || gtk_widget_get_mapped(GTK_WIDGET(first));
}

// The rectangle of the tool (or control) with the id in the bar's client area, as the toolkit lays it out
// once it has laid the bar out; an empty rectangle when the bar has no such tool or the toolkit gave it
// no room.
inline wxRect qmToolBarToolRect(wxToolBar* bar, int id)
{
    GtkWidget* widget = bar ? bar->GetHandle() : nullptr;
    const int position = bar ? bar->GetToolPos(id) : wxNOT_FOUND;
    GtkWidget* toolbar = qmToolBarWidget(bar);
    if (!toolbar || position == wxNOT_FOUND)
        return wxRect();
    qmProgramWaitUntil([bar] { return qmToolBarLaidOut(bar); });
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
