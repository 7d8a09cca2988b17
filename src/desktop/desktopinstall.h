#pragma once

// Installs (true) or removes (false) the desktop's part of the program: the Tools menu's entries
// and the running of the desktop's tools from the main window's command range.
void qmInstallDesktop(bool install);
