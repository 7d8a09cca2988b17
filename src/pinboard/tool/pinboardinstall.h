// Builds the pinboard tool into the program: its page in the main window, its documents for the
// application (File > Open, the command line, recent pinboards, crash recovery) and its toolbars.
#pragma once

void qmInstallPinboardTool(bool install);
