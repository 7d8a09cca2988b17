/*
 * Decides where a clicked HTML link goes, and supplies font sizes and a blank page to HTML
 * windows. A click arrives in OnLinkClicked, which asks wxRouteHtmlLink. That derives a browser
 * address from the link's scheme and either opens it through wxShellOpen or answers Window, the
 * one answer on which the base class follows the link itself.
 */
#include "controls/pvhtmlwindow.h"

#include "foundation/text/fontcolour.h"
#include "foundation/ui/shellopen.h"

#include <wx/log.h>
#include <wx/settings.h>

namespace {

const int kHtmlFontSizeRows[5][7] = {
    {5, 6, 8, 9, 10, 12, 16},   {6, 7, 9, 10, 12, 14, 18},   {7, 8, 10, 12, 16, 22, 30},
    {9, 10, 12, 14, 18, 20, 34}, {10, 12, 14, 16, 20, 24, 38},
};

} // namespace

wxString wxGetHtmlBrowserAddress(const wxString& href)
{
    const int colon = href.Find(':');
    if (colon == wxNOT_FOUND)
        return wxString();
    const wxString scheme = href.Left(colon);
    if (scheme == "http" || scheme == "externalhttp")
        return "http:" + href.Mid(colon + 1);
    if (scheme == "https")
        return href;
    if (scheme == "externalhttps")
        return "https:" + href.Mid(colon + 1);
    return wxString();
}

wxHtmlLinkRoute wxRouteHtmlLink(const wxString& href)
{
    // Tested first, because an empty link also yields an empty browser address and would otherwise
    // be routed to the window.
    if (href.empty())
        return wxHtmlLinkRoute::Nothing;
    const wxString address = wxGetHtmlBrowserAddress(href);
    if (address.empty())
        return wxHtmlLinkRoute::Window;
    wxShellOpen(address);
    return wxHtmlLinkRoute::Browser;
}

const int* wxGetHtmlFontSizeRow(int row)
{
    if (row < 0 || row > 4)
        return nullptr;
    return kHtmlFontSizeRows[row];
}

bool wxSetHtmlFontSizeRow(wxHtmlWindow* window, int row)
{
    const int* sizes = wxGetHtmlFontSizeRow(row);
    if (!window || !sizes)
        return false;
    window->SetFonts(wxEmptyString, wxEmptyString, sizes);
    return true;
}

wxString wxGetBlankHtmlPage()
{
    const wxString colour = wxColourToHexString(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    return "<HTML><HEAD></HEAD><BODY BGCOLOR=\"#" + colour + "\"></BODY></HTML>";
}

wxIMPLEMENT_CLASS(pvHtmlWindow, wxHtmlWindow);

bool pvHtmlWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxHtmlWindow::Create(parent, id, pos, size, style, "htmlWindow"))
        return false;
    SetBorders(10);
    return true;
}

void pvHtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    if (wxRouteHtmlLink(link.GetHref()) == wxHtmlLinkRoute::Window)
        wxHtmlWindow::OnLinkClicked(link);
}

bool pvHtmlWindow::ScrollToAnchorQuietly(const wxString& anchor)
{
    // Silences logging until this object goes out of scope at the return.
    wxLogNull quiet;
    const bool found = ScrollToAnchor(anchor);
    if (found)
    {
        int x = 0, y = 0;
        GetViewStart(&x, &y);
        // Positions are in scroll units and -1 leaves the horizontal position alone: an anchor at
        // 12 ends up with the view starting at 11. At 0 there is no step above to show.
        if (y > 0)
            Scroll(-1, y - 1);
    }
    return found;
}
