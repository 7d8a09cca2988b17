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

// The name the slim toolbars carry; one style rule for the whole screen picks them out by it.
constexpr const char* kSlimToolBarName = "quillmere-slim-toolbar";

void ToolBarLayoutInstallSlimStyle(GdkScreen* screen)
{
    static bool installed = false;
    if (installed || !screen)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider,
                                    "#quillmere-slim-toolbar button { padding: 2px 3px; min-width: 0; min-height: 0; }",
                                    -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
    installed = true;
}
} // namespace

void qmFitToolBarItemsToContent(wxToolBar* toolBar)
{
    GtkToolbar* native = toolBar ? toolBar->GTKGetToolbar() : nullptr;
    if (native)
        gtk_container_foreach(GTK_CONTAINER(native), ToolBarLayoutFitItem, nullptr);
}

void qmUseSlimToolButtons(wxToolBar* toolBar)
{
    GtkToolbar* native = toolBar ? toolBar->GTKGetToolbar() : nullptr;
    if (!native)
        return;
    ToolBarLayoutInstallSlimStyle(gtk_widget_get_screen(GTK_WIDGET(native)));
    gtk_widget_set_name(GTK_WIDGET(native), kSlimToolBarName);
}
