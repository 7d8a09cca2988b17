#pragma once

class qmToolsDB;

// Installs (true) or removes (false) the desktop's part of the program: the Tools menu's entries
// and the running of the desktop's tools from the main window's command range. Removing saves the
// desktop when it changed and destroys the database.
void qmInstallDesktop(bool install);

// The program's one desktop database: made and loaded from "Desktop.db" on first use while the
// desktop is installed; otherwise the one installed with qmSetToolsDB (null without one).
qmToolsDB* qmDesktopToolsDB();
