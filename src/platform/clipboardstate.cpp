#include "platform/clipboardstate.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <wx/clipbrd.h>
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

namespace
{
// The formats the one read of clipboard text takes (UTF-8 first, then the older Latin-1 form): what the
// checks accept, so that nothing counts as text that the read then cannot take.
std::vector<wxDataFormat> ClipboardTextFormats()
{
    wxTextDataObject data;
    std::vector<wxDataFormat> formats(data.GetFormatCount(wxDataObject::Set));
    if (!formats.empty())
        data.GetAllFormats(formats.data(), wxDataObject::Set);
    return formats;
}

// Opens the clipboard for the time of one check or read unless the caller holds it open already.
class ClipboardTextOpener
{
public:
    ClipboardTextOpener() : m_own(!wxTheClipboard->IsOpened()), m_open(!m_own || wxTheClipboard->Open()) {}
    ~ClipboardTextOpener()
    {
        if (m_own && m_open)
            wxTheClipboard->Close();
    }
    bool IsOpen() const { return m_open; }

private:
    bool m_own;
    bool m_open;
};
} // namespace

bool qmClipboardOffersText()
{
    const std::vector<GdkAtom>& targets = ClipboardStateTargets();
    for (const wxDataFormat& format : ClipboardTextFormats())
        if (ClipboardStateHasAtom(targets, format.GetFormatId()))
            return true;
    return false;
}

bool qmClipboardHasText()
{
    ClipboardTextOpener opener;
    if (!opener.IsOpen())
        return false;
    for (const wxDataFormat& format : ClipboardTextFormats())
        if (wxTheClipboard->IsSupported(format))
            return true;
    return false;
}

bool qmReadClipboardText(wxString& text)
{
    ClipboardTextOpener opener;
    if (!opener.IsOpen())
        return false;
    bool offered = false;
    for (const wxDataFormat& format : ClipboardTextFormats())
        offered = offered || wxTheClipboard->IsSupported(format);
    if (!offered)
        return false;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data))
        return false;
    text = data.GetText();
    return true;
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
