// Puts the writing aids into the program: the tip dialog and the tip books, the writing timer, the writing
// prompts for the main window's commands, and the "Cookies" (3505) and "Names" (3506) tool pages.
//
// Contract: install once the tools the aids sit on are installed (the outliner's tool-window hooks); the
// aids answer what is theirs and pass every other question to what was installed before them.
// Uninstall before the program ends; uninstalling puts those installations back.
#pragma once

void qmInstallWritingAids(bool install);
