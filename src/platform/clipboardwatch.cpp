#include "platform/clipboardwatch.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

void qmSyncDisplay()
{
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_sync(display);
}

bool qmClipboardWatch::Start(std::function<void()> onChange)
{
    Stop();
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return false;
#ifdef GDK_WINDOWING_X11
    // Without XFixes an X server tells nobody of a new selection owner.
    if (GDK_IS_X11_DISPLAY(display) && !gdk_display_supports_selection_notification(display))
        return false;
#endif
    GtkClipboard* clipboard = gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD);
    if (!clipboard)
        return false;
    m_onChange = std::move(onChange);
    m_clipboard = clipboard;
    m_handler = g_signal_connect(clipboard, "owner-change", G_CALLBACK(&qmClipboardWatch::OnOwnerChange), this);
    return m_handler != 0;
}

void qmClipboardWatch::Stop()
{
    if (m_handler != 0 && m_clipboard)
        g_signal_handler_disconnect(m_clipboard, m_handler);
    m_handler = 0;
    m_clipboard = nullptr;
    m_onChange = nullptr;
}

void qmClipboardWatch::OnOwnerChange(void* /*clipboard*/, void* event, void* watch)
{
    auto* self = static_cast<qmClipboardWatch*>(watch);
    const auto* change = static_cast<const GdkEventOwnerChange*>(event);
    // A program that empties the clipboard (or exits while owning it) leaves no owner behind;
    // setting new content makes a new owner, which is the change callers want to hear of.
    if (!change || !change->owner || !self->m_onChange)
        return;
    self->m_onChange();
}
