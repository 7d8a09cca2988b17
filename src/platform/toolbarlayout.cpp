#include "platform/toolbarlayout.h"

#include <gtk/gtk.h>
#include <wx/toolbar.h>

#include <utility>

namespace
{
void ToolBarLayoutFitItem(GtkWidget* widget, gpointer)
{
    if (GTK_IS_TOOL_ITEM(widget))
        gtk_tool_item_set_homogeneous(GTK_TOOL_ITEM(widget), FALSE);
}

// What a toolbar's catcher of right presses keeps, freed with the toolbar's widget.
struct ToolBarRightPresses
{
    GtkGesture* gesture = nullptr;
    std::function<void(int, int)> onPress;
};

void ToolBarRightPressesFree(gpointer data)
{
    auto* presses = static_cast<ToolBarRightPresses*>(data);
    g_object_unref(presses->gesture);
    delete presses;
}

void ToolBarRightPressed(GtkGestureMultiPress* gesture, gint, gdouble, gdouble, gpointer data)
{
    GdkEventSequence* sequence = gtk_gesture_single_get_current_sequence(GTK_GESTURE_SINGLE(gesture));
    const GdkEvent* event = gtk_gesture_get_last_event(GTK_GESTURE(gesture), sequence);
    gdouble x = 0, y = 0;
    if (!event || !gdk_event_get_root_coords(event, &x, &y))
        return;
    // Claimed, the press reaches no tool below: a tool's own right-click handling would answer it twice.
    gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
    static_cast<ToolBarRightPresses*>(data)->onPress(int(x), int(y));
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

void qmCatchToolBarRightPresses(wxToolBar* toolBar, std::function<void(int screenX, int screenY)> onPress)
{
    // The outermost widget of the toolbar: in the capture phase it sees every press before the widgets
    // inside it, disabled ones included.
    GtkWidget* outer = toolBar ? toolBar->GetHandle() : nullptr;
    if (!outer || !onPress)
        return;
    auto* presses = new ToolBarRightPresses;
    presses->onPress = std::move(onPress);
    presses->gesture = gtk_gesture_multi_press_new(outer);
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(presses->gesture), GDK_BUTTON_SECONDARY);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(presses->gesture), GTK_PHASE_CAPTURE);
    g_signal_connect(presses->gesture, "pressed", G_CALLBACK(ToolBarRightPressed), presses);
    g_object_set_data_full(G_OBJECT(outer), "quillmere-right-presses", presses, ToolBarRightPressesFree);
}
