#include "platform/modalguard.h"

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
} // namespace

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
    }
    else if (!install && g_modalGuardHook)
    {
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
