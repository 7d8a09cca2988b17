// What the scenarios of windows that remember their place share: a count of the toolkit's complaints
// while a window is opened, and the writer's drag of a window to another place.
#pragma once

#include "inprocess/programsession.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// Counts every critical (and, unless asked for criticals only, every warning) of the toolkit's domains
// while it lives, but those whose text holds one of the given parts. The toolkit sends most of its
// complaints through the structured log, which no log handler sees and which goes straight to stderr: so
// stderr is caught as well, and handed on whole when the count ends.
class qmToolkitComplaints
{
public:
    explicit qmToolkitComplaints(bool criticalsOnly = false, std::vector<std::string> leftOut = {})
        : m_criticalsOnly(criticalsOnly), m_leftOut(std::move(leftOut))
    {
        const int levels = G_LOG_LEVEL_CRITICAL | (criticalsOnly ? 0 : G_LOG_LEVEL_WARNING);
        for (const char* domain : kDomains)
            m_handlers.push_back(g_log_set_handler(
                domain, GLogLevelFlags(levels | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION), &Count, this));
        std::fflush(stderr);
        m_caught = std::tmpfile();
        m_savedStderr = m_caught ? dup(STDERR_FILENO) : -1;
        if (m_savedStderr >= 0)
            dup2(fileno(m_caught), STDERR_FILENO);
    }
    ~qmToolkitComplaints()
    {
        for (size_t i = 0; i < m_handlers.size(); ++i)
            g_log_remove_handler(kDomains[i], m_handlers[i]);
        const std::string caught = ReadCaught();
        if (m_savedStderr >= 0)
        {
            dup2(m_savedStderr, STDERR_FILENO);
            close(m_savedStderr);
            std::fputs(caught.c_str(), stderr);
        }
        if (m_caught)
            std::fclose(m_caught);
    }
    qmToolkitComplaints(const qmToolkitComplaints&) = delete;
    qmToolkitComplaints& operator=(const qmToolkitComplaints&) = delete;

    int GetCount() const
    {
        std::string first;
        return m_count + CountCaught(first);
    }
    std::string GetFirst() const
    {
        std::string first;
        CountCaught(first);
        return m_count > 0 ? m_first : first;
    }

private:
    static void Count(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer self)
    {
        auto* complaints = static_cast<qmToolkitComplaints*>(self);
        const std::string text = message ? message : "";
        if (complaints->IsLeftOut(text))
            return;
        if (complaints->m_count++ == 0)
            complaints->m_first = std::string(domain ? domain : "") + ": " + (message ? message : "");
    }

    bool IsLeftOut(const std::string& text) const
    {
        for (const std::string& part : m_leftOut)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::string ReadCaught() const
    {
        std::string text;
        if (!m_caught)
            return text;
        std::fflush(stderr);
        const long end = std::ftell(m_caught);
        std::rewind(m_caught);
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, m_caught)) > 0)
            text.append(buffer, read);
        std::fseek(m_caught, end < 0 ? 0 : end, SEEK_SET);
        return text;
    }

    // Lines such as "(program:12): Gtk-CRITICAL **: 10:00:00.000: message" of the domains counted.
    int CountCaught(std::string& first) const
    {
        const std::string text = ReadCaught();
        int count = 0;
        size_t start = 0;
        while (start < text.size())
        {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            for (const char* domain : kDomains)
            {
                const std::string critical = std::string(domain) + "-CRITICAL **";
                const std::string warning = std::string(domain) + "-WARNING **";
                const bool counted = line.find("): " + critical) != std::string::npos
                                     || (!m_criticalsOnly && line.find("): " + warning) != std::string::npos);
                if (counted && !IsLeftOut(line))
                {
                    if (count++ == 0)
                        first = line;
                    break;
                }
            }
        }
        return count;
    }

    static constexpr const char* kDomains[] = {"Gtk", "Gdk", "GLib-GObject", "GLib"};
    bool m_criticalsOnly;
    std::vector<std::string> m_leftOut;
    std::vector<guint> m_handlers;
    int m_count = 0;
    std::string m_first;
    std::FILE* m_caught = nullptr;
    int m_savedStderr = -1;
};

// Moves the window as the writer's drag does, and waits until the toolkit reports it there.
inline void qmDragTopLevel(wxTopLevelWindow* window, const wxPoint& where)
{
    gtk_window_move(GTK_WINDOW(window->GetHandle()), where.x, where.y);
    qmProgramSettleUntil([window, where] { return window->GetPosition() == where; });
}
