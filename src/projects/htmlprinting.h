// Handing an HTML page to the program's HTML printer, for every tool that prints or previews one.
#pragma once

#include <wx/string.h>

class wxHtmlEasyPrinting;

// How a print or preview handed to the HTML printer ended.
enum class pmPrintOutcome
{
    Done,
    // The writer cancelled the print dialog: nothing went wrong, and nothing is to be reported.
    Cancelled,
    Failed,
};

// Prints (print true) or previews the HTML file with the printer. A print the writer cancels in the print
// dialog comes back as Cancelled, never as a failure.
pmPrintOutcome pmSendHtmlFile(wxHtmlEasyPrinting& printer, const wxString& path, bool print);

// The report of a failed job: "Sorry, printing failed." or "Sorry, preview failed.", shown under
// pmPrintProblemCaption.
wxString pmPrintFailureText(bool print);
wxString pmPrintProblemCaption();
