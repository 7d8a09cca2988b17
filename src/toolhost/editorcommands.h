// The program's registry of viewer and editor commands: which program views or edits which kind of
// file. It opens files with the desktop's associated program, so a "Default" command never runs a
// program named by a file. The application owns the one in use (qmSettingsHost::GetEditorCommandManager);
// the preferences edit a copy of it.
#pragma once

#include "dialogs/editorcommandmanager.h"

// The menu ids the application hands the manager for its popup menu of commands.
enum
{
    qmEDITOR_COMMAND_FIRST_MENU_ID = 16000,
    qmEDITOR_COMMAND_LAST_MENU_ID = 16100
};

class qmEditorCommandManager : public wxEditorCommandManager
{
public:
    qmEditorCommandManager();
    bool OpenWithSystem(const wxString& fileName) override;
    bool OpenWithDefaultApp(const wxString& fileName) { return OpenWithSystem(fileName); }
};
