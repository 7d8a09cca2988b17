// The main window's writing aids: the writing prompt (a random subject inserted into the journal or the
// notebook, optionally followed by a timed writing period on the application's countdown timer), the
// writing-timer dialog and the tips shown at start-up.
//
// The dialogs, the book windows and the tip provider come with the journal and notebook tools; the main
// window reaches them through qmWritingAidHooks (toolhost/writingaidhooks.h). Until those tools add their
// answers no book is open, so the prompt only tells the writer to open a book and the timer and tip
// windows do not appear.
#pragma once

#include "toolhost/writingaidhooks.h"

#include <wx/string.h>

// The finish message of a timed writing period on the prompt (HTML; the prompt is escaped).
wxString qmWritingPromptFinishMessage(int minutes, const wxString& prompt);
