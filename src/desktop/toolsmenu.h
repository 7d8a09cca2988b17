#pragma once
#include <wx/string.h>

#include <vector>

class wxMenu;
class qmTool;

// The first id of the tool pages' fixed entries of the Tools menu.
const int qmTOOLS_MENU_HOME_ID = 3500;

// Appends the Tools menu: the tool pages' fixed entries, then, when there are tools at all, a
// separator and every tool that is not one of those pages. tools come in the order the menu shows
// them (by caption); hidden tools are listed too.
void qmAppendToolsMenuEntries(wxMenu* menu, const std::vector<const qmTool*>& tools);

// An HTML table of the tools shown on the desktop, in the given order: each title a plain link
// that carries the title, then the tool's description as HTML.
wxString qmMakeToolsTablePage(const std::vector<const qmTool*>& tools);
