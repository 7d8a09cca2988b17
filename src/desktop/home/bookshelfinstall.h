#pragma once

// Installs (true) or removes (false) the bookshelf's part of the desktop: the writer's own books join the
// bookshelf whenever the main window builds it, and the PLAINA tag is kept in the program.
void qmInstallBookshelf(bool install);
