// The standard styles that new rich-text documents of the journal, notebook, scrapbook, desktop and
// pinboard start from: ten paragraph styles and three list styles.
#pragma once

#include <wx/defs.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;

// Appends the styles to the sheet (which must not be null); nothing is removed first, so a caller that
// resets a sheet deletes its styles before calling. baseSize is the point size of "Normal"; -1 leaves
// "Normal" without a size. The other sizes are fixed.
void CreateDefaultStyleSheet(wxRichTextStyleSheet* sheet, int baseSize = 12);
