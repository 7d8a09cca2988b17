#include "platform/windowstack.h"

#include <wx/window.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <utility>

namespace
{
// The children of an X window, bottom first; empty when the window is gone.
std::vector<Window> WindowStackChildren(Display* display, Window window, Window* parent)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (XQueryTree(display, window, &root, &up, &children, &count))
    {
        result.assign(children, children + count);
        if (parent)
            *parent = up;
    }
    if (children)
        XFree(children);
    return result;
}

// The child of the root window that holds the X window: the window manager's frame around it, or the
// window itself without one. 0 when it cannot be found.
Window WindowStackRootChild(Display* display, Window root, Window window)
{
    // Frames nest a few levels at most; the bound only guards against a tree that changes under the walk.
    for (int depth = 0; window && depth < 16; ++depth)
    {
        Window parent = 0;
        WindowStackChildren(display, window, &parent);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}
} // namespace

std::vector<wxWindow*> qmStackTopLevelWindowsFrontFirst(const std::vector<wxWindow*>& windows)
{
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    if (!gdkDisplay || !GDK_IS_X11_DISPLAY(gdkDisplay))
        return windows;
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    const Window root = DefaultRootWindow(display);

    gdk_x11_display_error_trap_push(gdkDisplay);
    const std::vector<Window> stack = WindowStackChildren(display, root, nullptr);
    // (place in the stack from the front, place in the given list); unstacked windows sort last.
    std::vector<std::pair<std::pair<size_t, size_t>, wxWindow*>> keyed;
    for (size_t i = 0; i < windows.size(); ++i)
    {
        size_t fromFront = stack.size();
        GtkWidget* widget = windows[i] ? windows[i]->GetHandle() : nullptr;
        GdkWindow* gdkWindow = widget && gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
        if (gdkWindow && GDK_IS_X11_WINDOW(gdkWindow))
        {
            const Window frame = WindowStackRootChild(display, root, gdk_x11_window_get_xid(gdkWindow));
            const auto found = std::find(stack.begin(), stack.end(), frame);
            if (frame && found != stack.end())
                fromFront = stack.size() - 1 - static_cast<size_t>(found - stack.begin());
        }
        keyed.push_back({{fromFront, i}, windows[i]});
    }
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);

    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<wxWindow*> ordered;
    for (const auto& entry : keyed)
        ordered.push_back(entry.second);
    return ordered;
}
