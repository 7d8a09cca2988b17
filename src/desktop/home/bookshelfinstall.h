#pragma once

// Installs (true) or removes (false) the bookshelf's part of the desktop: the main window's bookshelf pane
// is the desktop's bookshelf window, the writer's own books join it whenever the main window builds it,
// and the PLAINA tag is kept in the program.
void qmInstallBookshelf(bool install);
