// The tool pages of the main window: their window ids, and the untranslated names of the outliner's panes.
#pragma once

#include <wx/string.h>

// Window ids of the tool pages (the pinboard's page has none of its own).
enum
{
    qmID_HOME_WINDOW = 3500,
    qmID_PLOTWEAVE_WINDOW = 3501,
    qmID_SCRAPBOOK_WINDOW = 3502,
    qmID_JOURNAL_WINDOW = 3503,
    qmID_NOTEBOOK_WINDOW = 3504,
    qmID_COOKIES_WINDOW = 3505,
    qmID_NAME_GENERATOR_WINDOW = 3506,
    qmID_WEB_BROWSER_WINDOW = 3507,
    qmID_BOOKSHELF_WINDOW = 3509,
    // The command that shows the pinboard; the pinboard's page has no id of its own.
    qmID_PINBOARD_COMMAND = 3510,
    qmID_MAIN_FRAME = 4501,
    qmID_FILE_HISTORY_BASE = 6108
};

// The untranslated name of the outliner pane whose translated caption is the given one ("Outline",
// "Notes", "Summary", ...); a caption of no pane comes back unchanged.
wxString qmPaneNameForCaption(const wxString& caption);
