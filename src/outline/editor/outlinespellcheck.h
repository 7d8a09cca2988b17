// What the outline editor installs for the spelling dialog and the outline's text panes: the card place
// the spelling dialog shows, and the view's effective style sheet rebuilt after a pane's styles change.
#pragma once

// Called by qmInstallPlotweaveEditor; false removes what it installed.
void qmInstallOutlineSpellingAndStyles(bool install);
