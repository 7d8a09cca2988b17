#include "platform/toplevelshow.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/bookctrl.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>
#include <gdk/gdkx.h>

#include <algorithm>

void qmSizeBeforeFirstShow(wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget) || gtk_widget_get_realized(widget) || window->IsShown())
        return;
    // The toolkit wants the preferred size asked before it allocates; the window never gets less than its
    // minimum. The size wxWidgets keeps includes the window manager's frame, the allocation does not.
    GtkRequisition minimum;
    GtkRequisition natural;
    gtk_widget_get_preferred_size(widget, &minimum, &natural);
    const wxSize outer = window->GetSize();
    GtkAllocation allocation;
    allocation.x = 0;
    allocation.y = 0;
    allocation.width = std::max(minimum.width, outer.x - window->m_decorSize.left - window->m_decorSize.right);
    allocation.height = std::max(minimum.height, outer.y - window->m_decorSize.top - window->m_decorSize.bottom);
    gtk_widget_size_allocate(widget, &allocation);
}

void qmPlaceBeforeFirstShow(wxTopLevelWindow* window, const wxRect& rect)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget) || window->IsShown())
        return;
    if (rect.width > 0 && rect.height > 0)
        window->SetSize(rect.GetSize());
    if (rect.GetPosition() == wxDefaultPosition)
    {
        qmSizeBeforeFirstShow(window);
        return;
    }
    const wxPoint titleBar(rect.x + std::min(rect.width, 100) / 2, rect.y + 10);
    if (wxDisplay::GetFromPoint(titleBar) == wxNOT_FOUND)
        window->CentreOnParent();
    else
        window->Move(rect.GetPosition());
    const wxPoint place = window->GetPosition();
    gtk_window_move(GTK_WINDOW(widget), place.x, place.y);
    qmSizeBeforeFirstShow(window);
}

namespace
{
// Sends each window of the tree below (the window included) a size event at the size it has, parents
// first, so that sizers, books and containers place their children before the toolkit shows them. A
// window below its best size (a page that no book has sized yet) is left as it is: its children keep
// the sizes they were made at rather than being squeezed into it. Leaves have nothing to lay out.
void TopLevelShowLayOutTree(wxWindow* window)
{
    if (!window || window->GetChildren().empty())
        return;
    const wxSize size = window->GetSize();
    const wxSize best = window->GetBestSize();
    if (!window->IsTopLevel() && (size.x < best.x || size.y < best.y))
        return;
    window->SendSizeEvent();
    // The toolkit's own notebook places every page, the ones behind too, at the size of the page in
    // front, and wxWidgets sizes none of them: they get that size here.
    if (auto* book = wxDynamicCast(window, wxBookCtrlBase); book && book->GetCurrentPage())
    {
        const wxRect front = book->GetCurrentPage()->GetRect();
        for (size_t index = 0; index < book->GetPageCount(); ++index)
            if (wxWindow* page = book->GetPage(index); page && page->GetRect() != front)
                page->SetSize(front);
    }
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            TopLevelShowLayOutTree(child);
}

// The window system destroyed a top-level window's window behind the program's back (a window manager or a
// tool that ends windows rather than asking them to close). GTK would destroy the widget under wxWidgets,
// which goes on holding it: a window kept for reuse (Find Text, Search) would come back at its next showing
// as an empty frame that takes no keys. Instead the widget lets go of the dead window, so that a new one is
// made when it is next shown, and the window is asked to close, as the close box asks it.
gboolean TopLevelShowDestroyedOutside(GtkWidget* widget, GdkEvent*, gpointer data)
{
    auto* window = static_cast<wxTopLevelWindow*>(data);
    if (window->IsBeingDeleted())
        return FALSE;
    window->Hide();
    gtk_widget_unrealize(widget);
    wxWeakRef<wxTopLevelWindow> alive(window);
    window->CallAfter([alive] {
        if (alive && !alive->IsBeingDeleted())
            alive->Close();
    });
    return TRUE;
}

void TopLevelShowSurviveOutsideDestroy(wxWindow* window)
{
    static const char* const connected = "qm-destroyed-outside";
    auto* topLevel = wxDynamicCast(window, wxTopLevelWindow);
    GtkWidget* widget = topLevel ? topLevel->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget) || g_object_get_data(G_OBJECT(widget), connected))
        return;
    g_object_set_data(G_OBJECT(widget), connected, topLevel);
    g_signal_connect(widget, "destroy-event", G_CALLBACK(TopLevelShowDestroyedOutside), topLevel);
}

// A dialog on screen that has just been given a larger minimum (a part of it shown, then the dialog fitted
// to it, as More >> does) is reported at its earlier size until the window manager answers the resize, at
// once on an idle machine, later on a busy one. Laid out there, the controls of the part just shown would be
// placed below their minimum sizes, and GTK complains ("gtk_box_gadget_distribute: assertion 'size >= 0'
// failed") for every one of them. Its content is laid out at its minimum instead, the part outside the
// window coming into sight with the new size. A minimum larger than the screen is no passing state (the
// window manager never grants it), so such a dialog is left to its own layout.
bool TopLevelShowLayOutAtLeastAtMinimum(wxWindow* window)
{
    auto* dialog = wxDynamicCast(window, wxDialog);
    if (!dialog || !dialog->IsShown() || !dialog->GetSizer())
        return false;
    const wxSize least = dialog->GetMinSize();
    const wxSize size = dialog->GetSize();
    if (least.x <= 0 || least.y <= 0 || (size.x >= least.x && size.y >= least.y))
        return false;
    const int display = wxDisplay::GetFromWindow(dialog);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    if (least.x > screen.width || least.y > screen.height)
        return false;
    const wxSize client = dialog->GetClientSize();
    const wxSize content = dialog->GetSizer()->GetMinSize();
    dialog->GetSizer()->SetDimension(wxPoint(0, 0),
                                     wxSize(std::max(client.x, content.x), std::max(client.y, content.y)));
    return true;
}

class TopLevelShowLayoutFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (m_layingOut)
            return Event_Skip;
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_SHOW && type != wxEVT_SIZE)
            return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (!window || window->IsBeingDeleted())
            return Event_Skip;
        if (type == wxEVT_SIZE && window->IsTopLevel() && TopLevelShowLayOutAtLeastAtMinimum(window))
            return Event_Processed;
        if (window->IsTopLevel())
            TopLevelShowSurviveOutsideDestroy(window);
        // A child shown (a book's page, a pane, a bar) is placed by the toolkit at the next layout pass; a
        // top-level window gets its size event just before its first showing, when the toolkit places it.
        const bool childShown = type == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown()
                                && !window->IsTopLevel();
        const bool topLevelToShow = type == wxEVT_SIZE && window->IsTopLevel() && !window->IsShown();
        if (!childShown && !topLevelToShow)
            return Event_Skip;
        m_layingOut = true;
        TopLevelShowLayOutTree(window);
        m_layingOut = false;
        return Event_Skip;
    }

private:
    bool m_layingOut = false;
};

// The list of a choice dialog is made as low as its rows (one or two rows when a project has one other
// sheet), and the toolkit, laying its scroll bar out in that little height, complains
// ("gtk_box_gadget_distribute: assertion 'size >= 0' failed in GtkScrollbar"). The list gets room for several
// rows; whether it was lower, so that the dialog is fitted again.
bool TopLevelShowGiveChoiceListRoom(wxDialog* dialog)
{
    static const int kChoiceListLeastHeight = 150;
    if (!wxDynamicCast(dialog, wxAnyChoiceDialog))
        return false;
    bool grown = false;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* list = wxDynamicCast(child, wxListBox); list && list->GetSize().y < kChoiceListLeastHeight)
        {
            list->SetMinSize(wxSize(std::max(list->GetMinSize().x, list->GetSize().x), kChoiceListLeastHeight));
            grown = true;
        }
    return grown;
}

// A modal dialog is about to be shown: under a window manager that reports its frame extents wxWidgets
// sends it no size event first, so it is laid out and given its size here, before its first showing.
class TopLevelShowModalLayout : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        if (dialog)
            TopLevelShowSurviveOutsideDestroy(dialog);
        if (dialog && !dialog->IsShown() && dialog->GetHandle())
        {
            TopLevelShowLayOutTree(dialog);
            if (TopLevelShowGiveChoiceListRoom(dialog) && dialog->GetSizer())
            {
                dialog->GetSizer()->SetSizeHints(dialog);
                TopLevelShowLayOutTree(dialog);
            }
            qmSizeBeforeFirstShow(dialog);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

TopLevelShowLayoutFilter* g_topLevelShowLayoutFilter = nullptr;
TopLevelShowModalLayout* g_topLevelShowModalLayout = nullptr;
} // namespace

void qmInstallLayoutBeforeShow(bool install)
{
    if (install && !g_topLevelShowLayoutFilter)
    {
        g_topLevelShowLayoutFilter = new TopLevelShowLayoutFilter;
        wxEvtHandler::AddFilter(g_topLevelShowLayoutFilter);
        g_topLevelShowModalLayout = new TopLevelShowModalLayout;
        g_topLevelShowModalLayout->Register();
    }
    else if (!install && g_topLevelShowLayoutFilter)
    {
        wxEvtHandler::RemoveFilter(g_topLevelShowLayoutFilter);
        delete g_topLevelShowLayoutFilter;
        g_topLevelShowLayoutFilter = nullptr;
        g_topLevelShowModalLayout->Unregister();
        delete g_topLevelShowModalLayout;
        g_topLevelShowModalLayout = nullptr;
    }
}

void qmWaitUntilInPlace(wxTopLevelWindow* window, bool maximised, int milliseconds)
{
    if (!window || !window->IsShown() || window->IsIconized() || !window->GetHandle())
        return;
    GtkWidget* widget = window->GetHandle();
    // Without a window manager (or one that does not maximise) nothing will maximise it.
    GdkScreen* screen = gtk_widget_get_screen(widget);
    const bool canMaximise =
        screen && GDK_IS_X11_SCREEN(screen) &&
        gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_WM_STATE_MAXIMIZED_VERT"));
    const bool waitForMaximise = maximised && canMaximise;
    const auto inPlace = [&] {
        GdkWindow* gdk = gtk_widget_get_window(widget);
        if (!gdk || !gdk_window_is_viewable(gdk))
            return false;
        if (!waitForMaximise)
            return true;
        if ((gdk_window_get_state(gdk) & GDK_WINDOW_STATE_MAXIMIZED) == 0)
            return false;
        // The maximised state may be told before the new size: a box centred then stands on the old place.
        GdkDisplay* display = gdk_window_get_display(gdk);
        GdkMonitor* monitor = display ? gdk_display_get_monitor_at_window(display, gdk) : nullptr;
        if (!monitor)
            return true;
        GdkRectangle area, frame;
        gdk_monitor_get_workarea(monitor, &area);
        gdk_window_get_frame_extents(gdk, &frame);
        return frame.width * 10 >= area.width * 9 && frame.height * 10 >= area.height * 8;
    };
    const gint64 deadline = g_get_monotonic_time() + gint64(milliseconds) * 1000;
    while (!inPlace() && g_get_monotonic_time() < deadline)
    {
        // Wakes the blocking iteration should nothing come from the display meanwhile.
        bool woken = false;
        const guint wake = g_timeout_add(
            10,
            [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &woken);
        g_main_context_iteration(nullptr, TRUE);
        if (!woken)
            g_source_remove(wake);
    }
    // The size that came with the place reaches the window's widgets before the dialog asks for it.
    while (g_main_context_pending(nullptr) && g_get_monotonic_time() < deadline)
        g_main_context_iteration(nullptr, FALSE);
}
