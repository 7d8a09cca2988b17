/*
 * Gives the toolkit's HTML window a fixed name and border, and sends each clicked link through a
 * shared routing function before the page may change.
 */
#include "dialogs/enhancedhtmlwindow.h"

#include "controls/pvhtmlwindow.h"

bool wxEnhancedHtmlWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                  long style)
{
    if (!wxHtmlWindow::Create(parent, id, pos, size, style, "htmlWindow"))
        return false;
    SetBorders(10);
    return true;
}

void wxEnhancedHtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    // Only the Window route goes on to the base class, which loads the target.
    if (wxRouteHtmlLink(link.GetHref()) == wxHtmlLinkRoute::Window)
        wxHtmlWindow::OnLinkClicked(link);
}

void wxEnhancedHtmlWindow::SetFontSizeLevel(int row)
{
    wxSetHtmlFontSizeRow(this, row);
}

void wxEnhancedHtmlWindow::ShowBlankPage()
{
    SetPage(wxGetBlankHtmlPage());
}
