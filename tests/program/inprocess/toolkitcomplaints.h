// What the scenarios of windows that remember their place share: a count of the toolkit's complaints
// while a window is opened, and the writer's drag of a window to another place.
#pragma once

#include "inprocess/programsession.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

// Counts every critical (and, unless asked for criticals only, every warning) of the toolkit's domains
// while it lives, but those whose text holds one of the given parts.
class qmToolkitComplaints
{
public:
    explicit qmToolkitComplaints(bool criticalsOnly = false, std::vector<std::string> leftOut = {})
        : m_leftOut(std::move(leftOut))
    {
        const int levels = G_LOG_LEVEL_CRITICAL | (criticalsOnly ? 0 : G_LOG_LEVEL_WARNING);
        for (const char* domain : kDomains)
            m_handlers.push_back(g_log_set_handler(
                domain, GLogLevelFlags(levels | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION), &Count, this));
    }
    ~qmToolkitComplaints()
    {
        for (size_t i = 0; i < m_handlers.size(); ++i)
            g_log_remove_handler(kDomains[i], m_handlers[i]);
    }
    qmToolkitComplaints(const qmToolkitComplaints&) = delete;
    qmToolkitComplaints& operator=(const qmToolkitComplaints&) = delete;

    int GetCount() const { return m_count; }
    const std::string& GetFirst() const { return m_first; }

private:
    static void Count(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer self)
    {
        auto* complaints = static_cast<qmToolkitComplaints*>(self);
        const std::string text = message ? message : "";
        for (const std::string& part : complaints->m_leftOut)
            if (text.find(part) != std::string::npos)
                return;
        if (complaints->m_count++ == 0)
            complaints->m_first = std::string(domain ? domain : "") + ": " + (message ? message : "");
    }

    static constexpr const char* kDomains[] = {"Gtk", "Gdk", "GLib-GObject", "GLib"};
    std::vector<std::string> m_leftOut;
    std::vector<guint> m_handlers;
    int m_count = 0;
    std::string m_first;
};

// Moves the window as the writer's drag does, and waits until the toolkit reports it there.
inline void qmDragTopLevel(wxTopLevelWindow* window, const wxPoint& where)
{
    gtk_window_move(GTK_WINDOW(window->GetHandle()), where.x, where.y);
    qmProgramSettleUntil([window, where] { return window->GetPosition() == where; });
}
