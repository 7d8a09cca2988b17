// The suite's HTML window for pages that may link to the web: web links open in the writer's
// browser instead of inside the window; it also offers an empty page in the panel colour and
// five preset font-size rows. The rich-text style lists' description window derives from it.
#pragma once

#include <wx/html/htmlwin.h>

// Links whose scheme is exactly "http" or "externalhttp" open "http:" and the rest of the address
// in the browser, "https" links open unchanged there; the page shown does not change. Every other
// link loads in the window as in wxHtmlWindow. (The rule is the one of pvHtmlWindow.)
class wxEnhancedHtmlWindow : public wxHtmlWindow
{
public:
    wxEnhancedHtmlWindow() = default;
    wxEnhancedHtmlWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE)
    {
        Create(parent, id, pos, size, style);
    }
    // Window name "htmlWindow", page borders of 10 pixels.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE);

    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

    // Row 0 (smallest) to 4 of the font sizes; row 2 is wxHTML's usual sizes. Any other row
    // changes nothing.
    void SetFontSizeLevel(int row);
    void SetFontSizes(int row) { SetFontSizeLevel(row); }

    // An empty page in the button-face colour.
    void ShowBlankPage();
};
