// Handing an HTML page to the program's HTML printer, for every tool that prints or previews one.
#pragma once

#include <wx/html/htmprint.h>
#include <wx/string.h>

// The program's HTML printer. Its preview window comes up at a sensible size over the window that asked
// for it: the toolkit's own preview window was shown before it had a size, so GTK laid its buttons out at
// a placeholder size (warnings on the standard error stream) and took that first size for a move to the
// screen's corner, where the small window stayed.
class pmHtmlEasyPrinting : public wxHtmlEasyPrinting
{
public:
    explicit pmHtmlEasyPrinting(const wxString& name = wxT("Printing"), wxWindow* parentWindow = nullptr)
        : wxHtmlEasyPrinting(name, parentWindow)
    {
    }

    // The preview window's outer rectangle: most of the screen that shows the parent (the main window when
    // there is none), centred over the parent.
    static wxRect GetPreviewRect(wxWindow* parent);

protected:
    bool DoPreview(wxHtmlPrintout* printout1, wxHtmlPrintout* printout2) override;
};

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
