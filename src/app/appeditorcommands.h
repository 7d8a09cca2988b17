// The application's viewer and editor commands: which program views or edits which kind of file.
//
// qmEditorCommandManager opens files with the desktop's associated program, so a "Default" command
// never runs a program named by a file. The application owns one; it is loaded at start-up from
// "commands.dat" in the user data folder, completed with the program's four default file types, and
// written back there at the end of a run.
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

// Adds, in order, each of "HTML files", "Text files", "Image files" and "PDF files" the manager has no
// type of that name for, with its extensions, media type and default viewer and editor.
void qmAddDefaultFileTypes(wxEditorCommandManager& manager);
// Loads the file when it exists (a damaged file leaves the manager as it was), then adds the missing
// defaults.
void qmLoadEditorCommandsFrom(wxEditorCommandManager& manager, const wxString& path);
