/*
 * Gives the command manager its menu id range and opens files through the desktop's associated
 * program.
 */
#include "toolhost/editorcommands.h"

#include "foundation/ui/shellopen.h"

qmEditorCommandManager::qmEditorCommandManager()
{
    SetMenuIdRange(qmEDITOR_COMMAND_FIRST_MENU_ID, qmEDITOR_COMMAND_LAST_MENU_ID);
}

bool qmEditorCommandManager::OpenWithSystem(const wxString& fileName)
{
    return wxOpenFileWithAssociatedApp(fileName, wxEmptyString, false);
}
