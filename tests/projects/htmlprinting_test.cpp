#include "projects/htmlprinting.h"

#include <gtest/gtest.h>
#include <wx/html/htmprint.h>
#include <wx/print.h>

#include <vector>

namespace
{
// Ends each print as a print dialog would have ended it, without showing one.
struct PrintEnd : wxPrinterBase
{
    static void Set(wxPrinterError error) { sm_lastError = error; }
};

class StandInPrinter : public wxHtmlEasyPrinting
{
public:
    bool m_printed = true;
    // Set by the print as the printer sets it; untouched for a print that fails before any dialog.
    bool m_setsEnd = true;
    wxPrinterError m_end = wxPRINTER_NO_ERROR;
    bool m_previewed = true;
    int m_jobs = 0;

protected:
    bool DoPrint(wxHtmlPrintout*) override
    {
        ++m_jobs;
        if (m_setsEnd)
            PrintEnd::Set(m_end);
        return m_printed;
    }
    bool DoPreview(wxHtmlPrintout* first, wxHtmlPrintout* second) override
    {
        ++m_jobs;
        delete first;
        delete second;
        return m_previewed;
    }
};

struct PrintCase
{
    const char* name;
    bool print;
    bool succeeds;
    bool setsEnd;
    wxPrinterError end;
    pmPrintOutcome expected;
};
} // namespace

TEST(HtmlPrinting, ACancelledPrintIsToldApartFromAFailure)
{
    const std::vector<PrintCase> cases = {
        {"printed", true, true, true, wxPRINTER_NO_ERROR, pmPrintOutcome::Done},
        {"print dialog cancelled", true, false, true, wxPRINTER_CANCELLED, pmPrintOutcome::Cancelled},
        {"printer error", true, false, true, wxPRINTER_ERROR, pmPrintOutcome::Failed},
        // A cancel left over from the print before must not hide this one's failure.
        {"failed before any dialog", true, false, false, wxPRINTER_NO_ERROR, pmPrintOutcome::Failed},
        {"previewed", false, true, false, wxPRINTER_NO_ERROR, pmPrintOutcome::Done},
        {"preview failed after a cancelled print", false, false, false, wxPRINTER_NO_ERROR, pmPrintOutcome::Failed},
    };
    StandInPrinter printer;
    for (const PrintCase& job : cases)
    {
        SCOPED_TRACE(job.name);
        // Every job follows a cancelled print.
        PrintEnd::Set(wxPRINTER_CANCELLED);
        printer.m_printed = printer.m_previewed = job.succeeds;
        printer.m_setsEnd = job.setsEnd;
        printer.m_end = job.end;
        const int before = printer.m_jobs;
        EXPECT_EQ(job.expected, pmSendHtmlFile(printer, wxT("page.htm"), job.print));
        EXPECT_EQ(before + 1, printer.m_jobs);
    }
    EXPECT_EQ(pmPrintFailureText(true), wxT("Sorry, printing failed."));
    EXPECT_EQ(pmPrintFailureText(false), wxT("Sorry, preview failed."));
    EXPECT_EQ(pmPrintProblemCaption(), wxT("Printing Problem"));
}
