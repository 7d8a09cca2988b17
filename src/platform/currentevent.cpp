/*
 * Answers from GTK's own record of the event being dispatched.
 */
#include "platform/currentevent.h"

#include <gtk/gtk.h>

bool qmHandlingKeyPress()
{
    // GTK returns a copy, freed below.
    GdkEvent* event = gtk_get_current_event();
    if (!event)
        return false;
    const bool keyPress = gdk_event_get_event_type(event) == GDK_KEY_PRESS;
    gdk_event_free(event);
    return keyPress;
}

unsigned long qmCurrentEventTime()
{
    return gtk_get_current_event_time();
}
