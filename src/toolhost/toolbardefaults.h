// The toolbars a writer may customise, by the names under which their customisations are stored, and
// the tools that supply each toolbar's default items.
//
// Contract: a tool built into the program installs its filler (qmSetToolBarDefaultItems) before the
// application registers the toolbars at start-up (qmQuillmereApp::ApplyToolBarCustomisations); a
// toolbar whose tool installed none is registered empty. The fillers are plain functions, so they may
// be installed before the application object exists.
#pragma once

#include <wx/string.h>

class wxToolBarCustomisationInfo;

enum
{
    qmCUSTOMISABLE_TOOLBAR_COUNT = 10
};
// In the order of registration: "Main Toolbar", "Plotweave", "Card Content", "Notes Text Editor",
// "Notes Image Editor", "Desktop Text Editor", "Text Scrap", "Scrapbook", "Pinboard Text Editor",
// "Pinboard".
extern const wxChar* const qmCustomisableToolBarNames[qmCUSTOMISABLE_TOOLBAR_COUNT];

// Adds a toolbar's default items to its description.
using qmToolBarDefaultItems = void (*)(wxToolBarCustomisationInfo& info);

// Installs the filler for the named toolbar (null removes it); returns the previous one.
qmToolBarDefaultItems qmSetToolBarDefaultItems(const wxString& toolBarName, qmToolBarDefaultItems filler);
// The installed filler, or null.
qmToolBarDefaultItems qmGetToolBarDefaultItems(const wxString& toolBarName);
