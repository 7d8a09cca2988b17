// What the program installs around the application object before the start and removes after the end:
// the main window maker, the outline editor, the outline imports, the main window's command runners and the main toolbar's
// items. The program and the tests of the whole program both use it, so that they start the same program.
#pragma once

void qmInstallProgramParts(bool install);
