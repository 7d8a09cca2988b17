// Puts the writing aids into the program: the tip dialog and the tip books, the writing timer, the writing
// prompts for the main window's commands, and the "Cookies" (3505) and "Names" (3506) tool pages.
//
// Contract: the aids add their hooks beside the other tools' and answer only what is theirs; uninstall
// before the program ends.
#pragma once

void qmInstallWritingAids(bool install);
