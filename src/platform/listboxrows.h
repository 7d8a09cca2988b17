#pragma once

class wxListBox;

// The height in pixels that the list box needs to show every one of its rows without a scroll bar, its
// frame included, as the toolkit measures the rows now (font and theme); 0 when the toolkit cannot tell.
// The toolkit's own best size guesses a row from the font alone and stops at a few rows, so a list sized
// from it shows a scroll bar over a handful of entries.
int qmListBoxHeightForAllRows(wxListBox* list);
