#include "platform/clipboardstate.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <wx/dataobj.h>
#include <wx/time.h>

#include <algorithm>
#include <vector>

namespace
{
// Where the display reports no new owners, how often a reading update handler sends a new request.
const long kClipboardStatePollMs = 1000;

struct ClipboardStateData
{
    GtkClipboard* clipboard = nullptr;
    bool started = false;
    bool watching = false; // the display reports each new owner of the clipboard
    bool pending = false;  // a request is out
    bool again = false;    // the owner changed while the request was out: its answer is stale
    bool current = false;  // an answer arrived since the last request
    wxLongLong lastRequest = 0;
    std::vector<GdkAtom> targets;
};

// Never destroyed: GTK may still answer a request while the program ends.
ClipboardStateData& ClipboardStateGet()
{
    static auto* state = new ClipboardStateData;
    return *state;
}

void ClipboardStateRequest();

void ClipboardStateReceived(GtkClipboard* /*clipboard*/, GdkAtom* atoms, gint count, gpointer /*data*/)
{
    ClipboardStateData& state = ClipboardStateGet();
    state.pending = false;
    if (state.again)
    {
        state.again = false;
        ClipboardStateRequest();
        return;
    }
    state.targets.clear();
    if (atoms && count > 0)
        state.targets.assign(atoms, atoms + count);
    state.current = true;
}

void ClipboardStateRequest()
{
    ClipboardStateData& state = ClipboardStateGet();
    if (!state.clipboard)
        return;
    state.current = false;
    if (state.pending)
    {
        state.again = true;
        return;
    }
    // Set before the request: GTK answers at once, inside the call, when this program owns the clipboard.
    state.pending = true;
    state.lastRequest = wxGetLocalTimeMillis();
    gtk_clipboard_request_targets(state.clipboard, &ClipboardStateReceived, nullptr);
}

// An emptied clipboard is a change too: its answer lists nothing.
void ClipboardStateOwnerChanged(GtkClipboard* /*clipboard*/, GdkEvent* /*event*/, gpointer /*data*/)
{
    ClipboardStateRequest();
}

void ClipboardStateStart()
{
    ClipboardStateData& state = ClipboardStateGet();
    if (state.started)
        return;
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return; // no display yet: a later reading tries again
    state.started = true;
    state.clipboard = gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD);
    if (!state.clipboard)
        return;
    state.watching = true;
#ifdef GDK_WINDOWING_X11
    // Without XFixes an X server tells nobody of a new selection owner.
    if (GDK_IS_X11_DISPLAY(display) && !gdk_display_supports_selection_notification(display))
        state.watching = false;
#endif
    if (state.watching)
        g_signal_connect(state.clipboard, "owner-change", G_CALLBACK(&ClipboardStateOwnerChanged), nullptr);
    ClipboardStateRequest();
}

// The targets of the last answer; sends a new request first where no notices come and the last is old.
const std::vector<GdkAtom>& ClipboardStateTargets()
{
    ClipboardStateStart();
    ClipboardStateData& state = ClipboardStateGet();
    if (state.clipboard && !state.watching && !state.pending)
    {
        const wxLongLong now = wxGetLocalTimeMillis();
        if (now - state.lastRequest >= kClipboardStatePollMs || now < state.lastRequest)
            ClipboardStateRequest();
    }
    return state.targets;
}

bool ClipboardStateHasAtom(const std::vector<GdkAtom>& targets, GdkAtom atom)
{
    return std::find(targets.begin(), targets.end(), atom) != targets.end();
}
} // namespace

bool qmClipboardOffers(const wxDataFormat& format)
{
    return ClipboardStateHasAtom(ClipboardStateTargets(), format.GetFormatId());
}

bool qmClipboardOffersText()
{
    const std::vector<GdkAtom>& targets = ClipboardStateTargets();
    return ClipboardStateHasAtom(targets, wxDataFormat(wxDF_UNICODETEXT).GetFormatId()) ||
           ClipboardStateHasAtom(targets, wxDataFormat(wxDF_TEXT).GetFormatId()) ||
           (!targets.empty() && gtk_targets_include_text(const_cast<GdkAtom*>(targets.data()), int(targets.size())));
}

bool qmClipboardOffersBitmap()
{
    const std::vector<GdkAtom>& targets = ClipboardStateTargets();
    return ClipboardStateHasAtom(targets, wxDataFormat(wxDF_BITMAP).GetFormatId()) ||
           (!targets.empty() && gtk_targets_include_image(const_cast<GdkAtom*>(targets.data()), int(targets.size()), FALSE));
}

void qmForgetClipboardContent()
{
    ClipboardStateStart();
    ClipboardStateGet().targets.clear();
    ClipboardStateRequest();
}

void qmRefreshClipboardState()
{
    ClipboardStateStart();
    ClipboardStateRequest();
}

bool qmIsClipboardStateCurrent()
{
    ClipboardStateStart();
    return ClipboardStateGet().current;
}
