#include "platform/tooltipswitch.h"

#include <gtk/gtk.h>
#include <wx/tooltip.h>

#include <set>

namespace
{
bool s_toolTipSwitchOn = true;

// GTK shows a tip only when the widget under the pointer (or one of its parents) answers its
// "query-tooltip" with true. Answering false for all of them, while the switch is off, is the one place
// that every tip passes, whichever widget, toolbar or window it belongs to.
gboolean ToolTipSwitchQuery(GtkWidget* widget, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip, gpointer)
{
    if (!s_toolTipSwitchOn)
        return FALSE;
    gboolean shown = FALSE;
    g_signal_chain_from_overridden_handler(widget, x, y, keyboard, tooltip, &shown);
    return shown;
}

void ToolTipSwitchInstall()
{
    // GLib lets a default handler be replaced only for types below the one that defines the signal, so
    // it is replaced for every direct kind of widget (each covers all kinds below it). Naming a kind
    // registers it and its parents: those that GTK would register only on first use are named here, so
    // that none is missed; a kind registered later still is taken at the next switch.
    for (GType kind : {GTK_TYPE_CONTAINER, GTK_TYPE_LABEL, GTK_TYPE_IMAGE, GTK_TYPE_ENTRY, GTK_TYPE_RANGE,
                       GTK_TYPE_SEPARATOR, GTK_TYPE_PROGRESS_BAR, GTK_TYPE_SPINNER, GTK_TYPE_DRAWING_AREA,
                       GTK_TYPE_CALENDAR, GTK_TYPE_CELL_VIEW, GTK_TYPE_SWITCH, GTK_TYPE_LEVEL_BAR, GTK_TYPE_INVISIBLE})
        g_type_ensure(kind);
    static std::set<GType> overridden;
    guint count = 0;
    GType* kinds = g_type_children(GTK_TYPE_WIDGET, &count);
    for (guint i = 0; i < count; i++)
        if (overridden.insert(kinds[i]).second)
            g_signal_override_class_handler("query-tooltip", kinds[i], G_CALLBACK(ToolTipSwitchQuery));
    g_free(kinds);
}
} // namespace

void qmShowToolTips(bool show)
{
    ToolTipSwitchInstall();
    s_toolTipSwitchOn = show;
    wxToolTip::Enable(show);
}

void qmHideShownToolTips()
{
    // GTK shows each tip in a popup window of its own kind among the program's top-level windows; hiding
    // that window is what GTK itself does when the pointer leaves the widget (it holds no other state
    // about the tip being shown), so the next tip shows as usual.
    const GType tipWindowKind = g_type_from_name("GtkTooltipWindow");
    if (!tipWindowKind)
        return;
    GList* windows = gtk_window_list_toplevels();
    for (GList* entry = windows; entry; entry = entry->next)
    {
        GtkWidget* window = GTK_WIDGET(entry->data);
        if (G_TYPE_CHECK_INSTANCE_TYPE(window, tipWindowKind) && gtk_widget_get_visible(window))
            gtk_widget_hide(window);
    }
    g_list_free(windows);
}
