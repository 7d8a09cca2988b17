/*
 * Builds two listings of the desktop tools: the entries of the Tools menu and an HTML table. The
 * menu starts with a fixed set of pages and goes on with the tools whose location isn't one of
 * those pages, so a page isn't offered twice. The table takes no account of the fixed pages and
 * goes by each tool's own show flag instead. Both keep the order of the vector they are given,
 * pass over null pointers and translate titles at the moment of building.
 */
#include "desktop/toolsmenu.h"

#include "desktop/tool.h"

#include <wx/control.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace
{
// The texts are marked with wxTRANSLATE, which only makes them known to the message catalogue; the
// translation itself happens when the menu is filled, in the language then active.
struct ToolsMenuPageEntry
{
    int id;
    const char* label;
    const char* help;
};

const ToolsMenuPageEntry kToolsMenuPageEntries[] = {
    {3500, wxTRANSLATE("&Home\tCtrl+1"), wxTRANSLATE("Shows the home window")},
    {3501, wxTRANSLATE("&Plotweave\tCtrl+2"), wxTRANSLATE("Shows the Plotweave window")},
    {3502, wxTRANSLATE("S&crapbook\tCtrl+3"), wxTRANSLATE("Shows the Scrapbook window")},
    {3503, wxTRANSLATE("&Journal\tCtrl+4"), wxTRANSLATE("Shows the Journal window")},
    {3504, wxTRANSLATE("&Notebook\tCtrl+5"), wxTRANSLATE("Shows the Notebook window")},
    {3510, wxTRANSLATE("&Pinboard\tCtrl+6"), wxTRANSLATE("Shows the Pinboard window")},
    {3507, wxTRANSLATE("&Web\tCtrl+7"), wxTRANSLATE("Shows the Web browser")},
};

// The fixed entries above already open these pages, so tools that run them are not listed twice.
const char* const kToolsMenuPageLocations[] = {"tool:plotweave", "tool:scraps",   "tool:notebook",
                                               "tool:journal",   "tool:pinboard", "tool:web"};

// The comparison is exact and case-sensitive. The home entry has no location in the list, so a
// tool can't be left out on its account.
bool IsToolsMenuPageLocation(const wxString& location)
{
    for (const char* page : kToolsMenuPageLocations)
        if (location == page)
            return true;
    return false;
}

// An empty string must not be looked up: gettext catalogues keep their header under the empty key,
// and that text would appear as the title.
wxString ToolsMenuTranslation(const wxString& text)
{
    return text.empty() ? text : wxString(wxGetTranslation(text));
}

// For text inside an element or a double-quoted attribute.
wxString ToolsTableEscaped(const wxString& text)
{
    wxString escaped = text;
    // The ampersand has to go first. Done last, it would escape the entities made by the other
    // steps: "<" would become "&lt;" and then "&amp;lt;".
    escaped.Replace(wxT("&"), wxT("&amp;"));
    escaped.Replace(wxT("<"), wxT("&lt;"));
    escaped.Replace(wxT(">"), wxT("&gt;"));
    escaped.Replace(wxT("\""), wxT("&quot;"));
    return escaped;
}
} // namespace

void qmAppendToolsMenuEntries(wxMenu* menu, const std::vector<const qmTool*>& tools)
{
    if (!menu)
        return;
    for (const ToolsMenuPageEntry& entry : kToolsMenuPageEntries)
        menu->Append(entry.id, ToolsMenuTranslation(entry.label), ToolsMenuTranslation(entry.help));
    // Leaves the menu without a separator at its end when there are no tools.
    if (tools.empty())
        return;
    menu->AppendSeparator();
    for (const qmTool* tool : tools)
    {
        if (!tool || IsToolsMenuPageLocation(tool->m_location))
            continue;
        const wxString title = ToolsMenuTranslation(tool->m_title);
        // A tool's title is the writer's (or a book's) own text: an "&" in it is a letter, not a mnemonic.
        menu->Append(tool->m_commandId, wxControl::EscapeMnemonics(title), _("Runs") + wxT(" ") + title);
    }
}

wxString qmMakeToolsTablePage(const std::vector<const qmTool*>& tools)
{
    wxString page = wxT("<font size=+0><center><table align=center>\n");
    for (const qmTool* tool : tools)
    {
        if (!tool || !tool->m_showInQuill)
            continue;
        // The link carries the stored title and only the visible text is translated, so the link
        // target stays the same in every language. The description is HTML already and goes in
        // unescaped.
        page << wxT("<---- ROW ----->\n<tr>\n") << wxString::Format(wxT("<td width=%d"), 40)
             << wxT(" valign=center align=center>\n</td>\n") << wxT("<td align=left><b>")
             << wxT("<plaina href=\"") << ToolsTableEscaped(tool->m_title) << wxT("\">")
             << ToolsTableEscaped(ToolsMenuTranslation(tool->m_title)) << wxT("</plaina>") << wxT("</b><br>")
             << tool->m_description << wxT("</td>") << wxT("</tr>\n");
    }
    page << wxT("</table></center></font>\n");
    return page;
}
