// A workspace as the application opens it, and the start-up step through which the tool that keeps
// the workspaces opens the default one.
#pragma once
#include <wx/string.h>

// A workspace: a name and the five files it opens together (an empty path leaves the tool alone).
// The paths are as stored: relative ones lie on the external drive.
struct qmWorkspaceFiles
{
    wxString name;
    wxString scrapbook;
    wxString outline;
    wxString journal;
    wxString notebook;
    wxString pinboard;
};

// Called by the application once at start, before the last documents would reopen: true when it
// opened a workspace, which then takes their place. Null (the default) opens nothing.
using qmStartupWorkspaceOpener = bool (*)();
void qmSetStartupWorkspaceOpener(qmStartupWorkspaceOpener opener);
qmStartupWorkspaceOpener qmGetStartupWorkspaceOpener();
