#include "projects/htmlprinting.h"

#include "platform/toplevelshow.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/print.h>
#include <wx/toplevel.h>

#include <algorithm>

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

wxRect pmHtmlEasyPrinting::GetPreviewRect(wxWindow* parent)
{
    wxWindow* over = parent ? wxGetTopLevelParent(parent) : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    const int displayIndex = over ? wxDisplay::GetFromWindow(over) : wxNOT_FOUND;
    const wxRect area = wxDisplay(displayIndex == wxNOT_FOUND ? 0u : unsigned(displayIndex)).GetClientArea();
    // A page at a readable zoom and the toolbar's controls at their own sizes, never more than the screen.
    const wxSize size(std::min(area.width, std::max(area.width * 3 / 4, 700)),
                      std::min(area.height, std::max(area.height * 7 / 8, 560)));
    const wxRect centreOf = over && over->IsShown() ? over->GetScreenRect() : area;
    wxRect rect(centreOf.GetPosition() + (centreOf.GetSize() - size) / 2, size);
    rect.x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - size.x));
    rect.y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - size.y));
    return rect;
}

bool pmHtmlEasyPrinting::DoPreview(wxHtmlPrintout* printout1, wxHtmlPrintout* printout2)
{
    // The preview owns both printouts, also when it cannot be made.
    auto* preview = new wxPrintPreview(printout1, printout2, GetPrintData());
    if (!preview->IsOk())
    {
        delete preview;
        return false;
    }
    wxWindow* parent = GetParentWindow();
    auto* frame = new wxPreviewFrame(preview, parent, GetName() + _(" Preview"));
    frame->Initialize();
    qmPlaceBeforeFirstShow(frame, GetPreviewRect(parent));
    frame->Show(true);
    return true;
}
