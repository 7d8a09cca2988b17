#include "platform/toolbarlayout.h"

#include <gtk/gtk.h>
#include <wx/toolbar.h>

namespace
{
void ToolBarLayoutFitItem(GtkWidget* widget, gpointer)
{
    if (GTK_IS_TOOL_ITEM(widget))
        gtk_tool_item_set_homogeneous(GTK_TOOL_ITEM(widget), FALSE);
}
} // namespace

void qmFitToolBarItemsToContent(wxToolBar* toolBar)
{
    GtkToolbar* native = toolBar ? toolBar->GTKGetToolbar() : nullptr;
    if (native)
        gtk_container_foreach(GTK_CONTAINER(native), ToolBarLayoutFitItem, nullptr);
}
