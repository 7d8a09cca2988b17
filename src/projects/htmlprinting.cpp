#include "projects/htmlprinting.h"

#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/print.h>

namespace
{
// The printer keeps the end of the last print in a class-wide value: a print that fails before it
// reaches the print dialog must not be read as the cancel of an earlier one.
struct PrintingLastError : wxPrinterBase
{
    static void Clear() { sm_lastError = wxPRINTER_NO_ERROR; }
};
} // namespace

pmPrintOutcome pmSendHtmlFile(wxHtmlEasyPrinting& printer, const wxString& path, bool print)
{
    if (!print)
        return printer.PreviewFile(path) ? pmPrintOutcome::Done : pmPrintOutcome::Failed;
    PrintingLastError::Clear();
    if (printer.PrintFile(path))
        return pmPrintOutcome::Done;
    return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? pmPrintOutcome::Cancelled : pmPrintOutcome::Failed;
}

wxString pmPrintFailureText(bool print)
{
    return print ? _("Sorry, printing failed.") : _("Sorry, preview failed.");
}

wxString pmPrintProblemCaption()
{
    return _("Printing Problem");
}
