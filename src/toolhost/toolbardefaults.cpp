/*
 * Keeps a table from toolbar name to the function that supplies its default items, so that tools
 * can register theirs before the toolbars are set up.
 */
#include "toolhost/toolbardefaults.h"

#include "controls/toolbarcustomisation.h"

#include <map>

const wxChar* const qmCustomisableToolBarNames[qmCUSTOMISABLE_TOOLBAR_COUNT] = {
    wxT("Main Toolbar"),        wxT("Plotweave"),  wxT("Card Content"), wxT("Notes Text Editor"),
    wxT("Notes Image Editor"),  wxT("Desktop Text Editor"), wxT("Text Scrap"), wxT("Scrapbook"),
    wxT("Pinboard Text Editor"), wxT("Pinboard"),
};

namespace
{
// Built on first use, so a filler installed during static initialisation finds the map ready.
std::map<wxString, qmToolBarDefaultItems>& ToolBarDefaultFillers()
{
    static std::map<wxString, qmToolBarDefaultItems> s_fillers;
    return s_fillers;
}
}

qmToolBarDefaultItems qmSetToolBarDefaultItems(const wxString& toolBarName, qmToolBarDefaultItems filler)
{
    // Read before the map changes, or the caller would get back the filler just installed.
    qmToolBarDefaultItems previous = qmGetToolBarDefaultItems(toolBarName);
    if (filler)
        ToolBarDefaultFillers()[toolBarName] = filler;
    else
        ToolBarDefaultFillers().erase(toolBarName);
    return previous;
}

qmToolBarDefaultItems qmGetToolBarDefaultItems(const wxString& toolBarName)
{
    // Uses find because operator[] would add a null entry for an unknown name.
    const auto found = ToolBarDefaultFillers().find(toolBarName);
    return found == ToolBarDefaultFillers().end() ? nullptr : found->second;
}
