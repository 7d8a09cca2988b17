// Builds the file sets and workspaces into the program: File > Workspaces lists the workspaces and
// opens the one chosen, and the default workspace ("General/DefaultConfiguration") opens at start in
// place of the last documents. The main window's Backup Manager command opens the file sets dialog. It
// also installs the print selections and the export wizard of the books and the scrapbook.
//
// The two lists are loaded from the user data folder on first use (the folder is known only once the
// application has started) and saved when changed through qmSaveFileSetLists and at uninstall.
#pragma once

class qmFileSets;
class qmFileConfiguration;
class qmFileConfigurations;

// Install before the application starts; uninstall after it ended. Installing twice is harmless.
void qmInstallFileSets(bool install);

// The program's lists, loaded on first use; null while not installed.
qmFileSets* qmGetProgramFileSets();
qmFileConfigurations* qmGetProgramWorkspaces();
// Opens the workspace's files through the application (false without one).
bool qmOpenProgramWorkspace(const qmFileConfiguration& configuration);
// Saves both lists; false (logged) when one could not be written.
bool qmSaveFileSetLists();
