#include "platform/modalguard.h"
#include "platform/tooltipswitch.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

namespace
{
class ModalGuardHook;
class ModalGuardCloseFilter;

ModalGuardHook* g_modalGuardHook = nullptr;
ModalGuardCloseFilter* g_modalGuardCloseFilter = nullptr;

// The dialogs whose ShowModal began, in that order. One that a hook answered without showing it, or that
// has ended, is passed over (IsModal is false) and dropped when the next dialog ends.
std::vector<wxWeakRef<wxDialog>> g_modalGuardDialogs;
// Windows whose forced close came while a modal dialog was open inside them.
std::vector<wxWeakRef<wxWindow>> g_modalGuardDeferredCloses;

bool ModalGuardIsOpen(const wxDialog* dialog)
{
    return dialog && dialog->IsModal() && !dialog->IsBeingDeleted();
}

wxDialog* ModalGuardInnermost()
{
    for (auto it = g_modalGuardDialogs.rbegin(); it != g_modalGuardDialogs.rend(); ++it)
        if (ModalGuardIsOpen(it->get()))
            return it->get();
    return nullptr;
}

wxDialog* ModalGuardInnermostWithin(const wxWindow* window)
{
    for (auto it = g_modalGuardDialogs.rbegin(); it != g_modalGuardDialogs.rend(); ++it)
    {
        wxDialog* dialog = it->get();
        if (!ModalGuardIsOpen(dialog) || dialog == window)
            continue;
        for (const wxWindow* parent = dialog->GetParent(); parent; parent = parent->GetParent())
            if (parent == window)
                return dialog;
    }
    return nullptr;
}

// Gives the innermost modal dialog the grab GTK took from it when it was disabled. Nothing while it is
// still disabled (a progress box runs over it) or while another window holds the input (a dialog shown
// over it, an open menu).
void ModalGuardRestoreGrab()
{
    wxDialog* dialog = ModalGuardInnermost();
    GtkWidget* widget = dialog ? dialog->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget) || !dialog->IsShown() || !gtk_widget_get_visible(widget)
        || !gtk_widget_is_sensitive(widget) || gtk_widget_has_grab(widget))
        return;
    if (gtk_window_group_get_current_grab(gtk_window_get_group(GTK_WINDOW(widget))))
        return;
    gtk_grab_add(widget);
}

void ModalGuardStateChanged(GtkWidget* widget, GtkStateFlags previous, gpointer)
{
    if (g_modalGuardHook && (previous & GTK_STATE_FLAG_INSENSITIVE) && gtk_widget_is_sensitive(widget))
        ModalGuardRestoreGrab();
}

void ModalGuardWatchSensitivity(wxDialog* dialog)
{
    static const char* const connected = "qm-modal-guard";
    GtkWidget* widget = dialog->GetHandle();
    if (!widget || !GTK_IS_WINDOW(widget) || g_object_get_data(G_OBJECT(widget), connected))
        return;
    g_object_set_data(G_OBJECT(widget), connected, dialog);
    g_signal_connect(widget, "state-flags-changed", G_CALLBACK(ModalGuardStateChanged), nullptr);
}

// A top-level window made insensitive (an application-modal progress box, wxSafeYield, a busy box) loses
// its keyboard focus: GTK takes the focus from every widget that becomes insensitive and gives it back to
// none when the window is enabled again, so a dialog no longer saw Escape or Return afterwards. The
// widget that had the focus is remembered when the window goes insensitive and given the focus again
// when it comes back, or the first control that takes it when that one is gone or disabled.
const char* const kModalGuardFocusKey = "qm-modal-guard-focus";
guint g_modalGuardStateSignal = 0;
gulong g_modalGuardStateHook = 0;

// The window holds the reference to the remembered widget as its own data, so the reference goes with
// the window when it ends before it is enabled again (a dialog destroyed under a progress box), and a
// widget taken from the window meanwhile stays a valid object until then.
void ModalGuardForgetFocus(GtkWidget* window)
{
    g_object_set_data(G_OBJECT(window), kModalGuardFocusKey, nullptr);
}

void ModalGuardRememberFocus(GtkWidget* window)
{
    if (GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window)))
        g_object_set_data_full(G_OBJECT(window), kModalGuardFocusKey, g_object_ref(focus), g_object_unref);
    else
        ModalGuardForgetFocus(window);
}

void ModalGuardGiveFocusBack(GtkWidget* window)
{
    // Taken off the window with its reference, which is dropped here.
    auto* saved = static_cast<GtkWidget*>(g_object_steal_data(G_OBJECT(window), kModalGuardFocusKey));
    if (gtk_window_get_focus(GTK_WINDOW(window)))
    {
        // Something took the focus meanwhile: that stays.
    }
    else if (saved && gtk_widget_is_ancestor(saved, window) && gtk_widget_is_sensitive(saved) &&
             gtk_widget_is_visible(saved) && gtk_widget_get_can_focus(saved))
        gtk_widget_grab_focus(saved);
    else
        gtk_widget_child_focus(window, GTK_DIR_TAB_FORWARD);
    if (saved)
        g_object_unref(saved);
}

gboolean ModalGuardGiveFocusBackWhenIdle(gpointer data)
{
    auto* window = static_cast<GtkWidget*>(data);
    if (gtk_widget_is_sensitive(window) && gtk_widget_get_visible(window))
        ModalGuardGiveFocusBack(window);
    g_object_unref(window);
    return G_SOURCE_REMOVE;
}

gboolean ModalGuardToplevelStateHook(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 2)
        return TRUE;
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    if (!widget || !GTK_IS_WINDOW(widget) || !gtk_widget_is_toplevel(widget))
        return TRUE;
    const auto previous = static_cast<GtkStateFlags>(g_value_get_flags(&values[1]));
    const bool wasInsensitive = (previous & GTK_STATE_FLAG_INSENSITIVE) != 0;
    const bool isInsensitive = !gtk_widget_is_sensitive(widget);
    if (!wasInsensitive && isInsensitive)
        ModalGuardRememberFocus(widget);
    else if (wasInsensitive && !isInsensitive)
        // The window is told first and its controls after it, so they are still insensitive here.
        g_idle_add(ModalGuardGiveFocusBackWhenIdle, g_object_ref(widget));
    return TRUE;
}

void ModalGuardWatchToplevelFocus(bool watch)
{
    if (watch && !g_modalGuardStateHook)
    {
        g_modalGuardStateSignal = g_signal_lookup("state-flags-changed", GTK_TYPE_WIDGET);
        if (g_modalGuardStateSignal)
            g_modalGuardStateHook =
                g_signal_add_emission_hook(g_modalGuardStateSignal, 0, ModalGuardToplevelStateHook, nullptr, nullptr);
    }
    else if (!watch && g_modalGuardStateHook)
    {
        g_signal_remove_emission_hook(g_modalGuardStateSignal, g_modalGuardStateHook);
        g_modalGuardStateHook = 0;
    }
}

// The forced closes that waited for a dialog that has now ended are made, each once nothing modal is
// open inside its window any more.
void ModalGuardCloseWhatWaited()
{
    std::vector<wxWeakRef<wxWindow>> waiting;
    waiting.swap(g_modalGuardDeferredCloses);
    for (const wxWeakRef<wxWindow>& window : waiting)
    {
        if (!window || window->IsBeingDeleted())
            continue;
        if (qmHasOpenModalDialogWithin(window.get()))
        {
            g_modalGuardDeferredCloses.push_back(window);
            continue;
        }
        wxWeakRef<wxWindow> alive(window);
        wxTheApp->CallAfter([alive] {
            if (alive && !alive->IsBeingDeleted())
                alive->Close(true);
        });
    }
}

class ModalGuardHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        // A tip of the window below would stay drawn over it while the dialog holds the pointer.
        qmHideShownToolTips();
        if (dialog)
        {
            g_modalGuardDialogs.emplace_back(dialog);
            ModalGuardWatchSensitivity(dialog);
        }
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override
    {
        g_modalGuardDialogs.erase(std::remove_if(g_modalGuardDialogs.begin(), g_modalGuardDialogs.end(),
                                                 [dialog](const wxWeakRef<wxDialog>& entry) {
                                                     return entry.get() == dialog || !ModalGuardIsOpen(entry.get());
                                                 }),
                                  g_modalGuardDialogs.end());
        ModalGuardRestoreGrab();
        if (!g_modalGuardDeferredCloses.empty() && wxTheApp)
            ModalGuardCloseWhatWaited();
    }
};

class ModalGuardCloseFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_CLOSE_WINDOW)
            return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        wxDialog* inside = window ? ModalGuardInnermostWithin(window) : nullptr;
        if (!inside)
            return Event_Skip;
        auto& close = static_cast<wxCloseEvent&>(event);
        if (close.CanVeto())
            close.Veto();
        else if (std::none_of(g_modalGuardDeferredCloses.begin(), g_modalGuardDeferredCloses.end(),
                              [window](const wxWeakRef<wxWindow>& waiting) { return waiting.get() == window; }))
            g_modalGuardDeferredCloses.emplace_back(window);
        inside->Raise();
        return Event_Processed;
    }
};

GtkWidget* ModalGuardFindChooserWidget(GtkWidget* widget)
{
    if (!widget || GTK_IS_FILE_CHOOSER_WIDGET(widget))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = ModalGuardFindChooserWidget(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}
} // namespace

GtkWidget* qmFindFileChooserWidget(wxWindow* window)
{
    return window ? ModalGuardFindChooserWidget(window->GetHandle()) : nullptr;
}

void qmLetChooserTimersRun(wxDialog* dialog)
{
    GtkWidget* chooser = qmFindFileChooserWidget(dialog);
    if (!chooser)
        return;
    // The loop sleeps until its next source is due; a timer of our own bounds the wait, should a source of
    // the chooser come back for ever or wait on something that never comes.
    bool givenUp = false;
    const guint deadline = g_timeout_add(
        5000,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &givenUp);
    while (!givenUp && g_main_context_find_source_by_user_data(nullptr, chooser))
        g_main_context_iteration(nullptr, TRUE);
    if (!givenUp)
        g_source_remove(deadline);
}

bool qmHasOpenModalDialogWithin(const wxWindow* window)
{
    return window && ModalGuardInnermostWithin(window) != nullptr;
}

bool qmDialogHoldsInput(const wxDialog* dialog)
{
    GtkWidget* widget = dialog ? const_cast<wxDialog*>(dialog)->GetHandle() : nullptr;
    return widget && gtk_widget_has_grab(widget);
}

void qmInstallModalGuard(bool install)
{
    if (install && !g_modalGuardHook)
    {
        g_modalGuardHook = new ModalGuardHook;
        g_modalGuardHook->Register();
        g_modalGuardCloseFilter = new ModalGuardCloseFilter;
        wxEvtHandler::AddFilter(g_modalGuardCloseFilter);
        ModalGuardWatchToplevelFocus(true);
    }
    else if (!install && g_modalGuardHook)
    {
        ModalGuardWatchToplevelFocus(false);
        wxEvtHandler::RemoveFilter(g_modalGuardCloseFilter);
        delete g_modalGuardCloseFilter;
        g_modalGuardCloseFilter = nullptr;
        g_modalGuardHook->Unregister();
        delete g_modalGuardHook;
        g_modalGuardHook = nullptr;
        g_modalGuardDialogs.clear();
        g_modalGuardDeferredCloses.clear();
    }
}
