// Installs what the updates library gives the running program (the drive selection at start-up, the
// main window's Mobile Preferences and update check, the review of a saved crash report) and removes it again; the program calls it before the application starts and after it ended.
#pragma once

void qmInstallUpdates(bool install);
