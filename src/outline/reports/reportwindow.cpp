/*
 * Displays report pages, splits link targets into pieces and passes clicks to one handler shared
 * by every report window. OnLinkClicked only forwards to that handler, which can call back into
 * LoadLinkTarget for ordinary page loading. The splitter is a separate function with no window
 * involved, built on a position that each piece moves past its colon.
 */
#include "outline/reports/reportwindow.h"

#include "foundation/text/fontcolour.h"
#include "outline/model/outlinemodel.h"

#include <wx/log.h>
#include <wx/settings.h>

namespace
{
qmReportLinkHandler g_reportLinkHandler = nullptr;

// Whether a character other than a colon remains from the position on.
bool ReportLinkHasMore(const wxString& target, size_t position)
{
    for (size_t i = position; i < target.length(); ++i)
        if (target[i] != ':')
            return true;
    return false;
}

// The text from the position up to the next colon; the position moves past that colon (or to the end).
wxString ReportLinkNextPiece(const wxString& target, size_t& position)
{
    if (position >= target.length())
        return wxString();
    const size_t colon = target.find(':', position);
    wxString piece;
    if (colon == wxString::npos)
    {
        piece = target.substr(position);
        position = target.length();
    }
    else
    {
        piece = target.substr(position, colon - position);
        position = colon + 1;
    }
    return piece;
}
} // namespace

qmReportLinkPieces qmSplitReportLink(const wxString& target)
{
    qmReportLinkPieces pieces;
    if (target.empty())
        return pieces;
    // For "a:b::c" the kind is "a", the rest "b::c", the value "b", the third piece empty and the
    // fourth "c". For "a:b::" only colons follow the value, so there is no third piece. Text after
    // a fourth piece appears in rest alone.
    pieces.valid = true;
    size_t position = 0;
    pieces.kind = ReportLinkNextPiece(target, position);
    // Without a colon the kind is the whole target, and length + 1 would start beyond its end.
    if (target.find(':') != wxString::npos)
        pieces.rest = target.substr(pieces.kind.length() + 1);
    pieces.value = ReportLinkNextPiece(target, position);
    if (ReportLinkHasMore(target, position))
    {
        pieces.hasThird = true;
        pieces.third = ReportLinkNextPiece(target, position);
        if (ReportLinkHasMore(target, position))
        {
            pieces.hasFourth = true;
            pieces.fourth = ReportLinkNextPiece(target, position);
        }
    }
    return pieces;
}

qmReportLinkHandler qmSetReportLinkHandler(qmReportLinkHandler handler)
{
    qmReportLinkHandler previous = g_reportLinkHandler;
    g_reportLinkHandler = handler;
    return previous;
}

qmPlotweaveReportWindow::qmPlotweaveReportWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : wxHtmlWindow(parent, id, pos, size, style, wxS("htmlWindow"))
{
    SetBorders(PAGE_BORDERS);
}

qmPlotweaveReportWindow::~qmPlotweaveReportWindow() = default;

void qmPlotweaveReportWindow::SetBaseFontSize(int step)
{
    SetStandardFonts(BASE_FONT_SIZE + step);
}

wxString qmPlotweaveReportWindow::GetBlankPageHtml(const wxColour& background)
{
    return wxS("<HTML><HEAD></HEAD><BODY BGCOLOR=\"#") + ColourToHexString(background).Upper() +
           wxS("\"></BODY></HTML>");
}

void qmPlotweaveReportWindow::ShowBlankPage()
{
    SetPage(GetBlankPageHtml(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
}

bool qmPlotweaveReportWindow::ScrollToAnchor(const wxString& anchor)
{
    bool found;
    {
        // The base class logs a warning for an unknown anchor; the inner block ends the silence
        // straight after the search.
        wxLogNull quiet;
        found = wxHtmlWindow::ScrollToAnchor(anchor);
    }
    if (found)
    {
        int x = 0, y = 0;
        GetViewStart(&x, &y);
        // GetViewStart and Scroll both count in scroll units; at the top there is no unit left to
        // step back.
        if (y > 0)
            Scroll(x, y - 1);
    }
    return found;
}

bool qmPlotweaveReportWindow::ScrollToCard(const qmPlotweaveCard* card)
{
    if (!card)
        return false;
    // Card 12 is sought as "card12", so the page must carry anchors of exactly this form.
    return ScrollToAnchor(wxString::Format(wxS("card%d"), card->GetId()));
}

void qmPlotweaveReportWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    if (g_reportLinkHandler)
        g_reportLinkHandler(this, link);
}

void qmPlotweaveReportWindow::LoadLinkTarget(const wxHtmlLinkInfo& link)
{
    // Names the base class explicitly: a virtual call would return to the handler and recurse
    // without end.
    wxHtmlWindow::OnLinkClicked(link);
}
