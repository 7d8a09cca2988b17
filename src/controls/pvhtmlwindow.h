// HTML windows whose web links open in the writer's browser, and the rules they share with the
// dialogs library's wxEnhancedHtmlWindow: which links leave the window, the five font-size rows,
// and the empty page in the panel colour.
#pragma once

#include <wx/html/htmlwin.h>

// What a clicked link does. "http:" and "externalhttp:" links (scheme compared exactly, so
// "HTTP:" is no web link) open "http:" followed by the rest of the address in the browser;
// "https:" links open unchanged in the browser (the window cannot load them). Anything else is
// left to the window.
enum class wxHtmlLinkRoute
{
    Nothing, // an empty address: nothing to do
    Browser, // opened (or offered) to the desktop's browser
    Window   // the window should follow it itself
};
// The address handed to the browser for a link, or empty when the link is not a web link.
wxString wxGetHtmlBrowserAddress(const wxString& href);
// Applies the rule: hands web links to the desktop (wxShellOpen) and says what the window must do.
wxHtmlLinkRoute wxRouteHtmlLink(const wxString& href);

// Points sizes of the seven HTML font sizes for a row 0 (smallest) to 4; row 2 is wxHTML's own
// default. Null for any other row.
const int* wxGetHtmlFontSizeRow(int row);
// Sets the window's fonts to the default faces with the row's sizes; false (nothing changed) for
// a row outside 0 to 4.
bool wxSetHtmlFontSizeRow(wxHtmlWindow* window, int row);

// An empty page whose body has the button-face colour:
// <HTML><HEAD></HEAD><BODY BGCOLOR="#RRGGBB"></BODY></HTML>
wxString wxGetBlankHtmlPage();

// An HTML window that sends web links to the browser instead of following them, with page
// borders of 10 pixels.
class pvHtmlWindow : public wxHtmlWindow
{
    wxDECLARE_CLASS(pvHtmlWindow);

public:
    pvHtmlWindow() = default;
    pvHtmlWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE)
    {
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE);

    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

    // Scrolls to the anchor without the warning wxHtmlWindow logs for a missing one; a found anchor
    // is shown one step below the top. Logging is left as it was. True when the anchor exists.
    bool ScrollToAnchorQuietly(const wxString& anchor);

    // Row 0 (smallest) to 4; any other row changes nothing.
    void SetFontSizeLevel(int level) { wxSetHtmlFontSizeRow(this, level); }
    void ShowBlankPage() { SetPage(wxGetBlankHtmlPage()); }
};
