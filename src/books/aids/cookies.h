// The "Cookies" tool page: one writing quotation at a time, a random page of the cookies help book
// (tip file 1) shown as a card centred on a field of the button-shadow colour. Space, Enter or a click on
// the field draws a new one; a click on a web or mail link in a quotation opens it in the browser or mail
// program, and nothing else a page names is ever opened.
#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/html/htmlwin.h>
#include <wx/window.h>

// Sent up the window chain by a quotations page once a new quotation is shown: the card's height follows
// the text, so a host that sizes the page by its card (the desktop board) lays it out again.
wxDECLARE_EVENT(qmEVT_QUOTATION_SHOWN, wxCommandEvent);

class qmCookieHtmlWindow : public wxHtmlWindow
{
public:
    qmCookieHtmlWindow() = default;
    qmCookieHtmlWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxHW_SCROLLBAR_NEVER | wxBORDER_NONE);

    // The page's links: http, https and mailto targets, cut at "#", go to the desktop launcher; any
    // other target is only logged. The view never follows a link itself.
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

protected:
    void OnChar(wxKeyEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(qmCookieHtmlWindow);
    wxDECLARE_EVENT_TABLE();
};

class qmCookieContainerWindow : public wxWindow
{
public:
    qmCookieContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = 0);

    // Draws a quotation other than the one on show and lays the card out around it.
    void ShowNewQuotation();
    void ShowRandomQuotation() { ShowNewQuotation(); }

    // The card's place in a client area: as wide as the editors may be (less the margins in a narrow
    // window), as high as its content plus 14 (at most the client height less the margins), centred.
    static wxRect CalculateQuotationRect(const wxSize& client, int maxWidth, int margin, int contentHeight);
    // The height of the quotation as laid out at the card's width, the card's padding not included.
    int GetContentHeight() const;
    qmCookieHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }

    void OnSize(wxSizeEvent& event);

protected:
    void OnLeftDown(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnIgnoredMouse(wxMouseEvent& event);

private:
    void LayoutQuotation();

    qmCookieHtmlWindow* m_htmlWindow = nullptr;
    wxString m_shownQuotation;

    wxDECLARE_CLASS(qmCookieContainerWindow);
    wxDECLARE_EVENT_TABLE();
};
