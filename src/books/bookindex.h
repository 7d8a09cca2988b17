// The entry index of a journal or notebook: a borderless frame laid over the book window's page, listing
// the entries with links and the start of their text. Following a link shows that entry; the index closes
// then, when "Close" is clicked, or when it loses the activation. A view has at most one open.
#pragma once

#include <wx/frame.h>
#include <wx/html/htmlwin.h>

class qmBookView;

class qmBookIndexHtmlWindow : public wxHtmlWindow
{
public:
    explicit qmBookIndexHtmlWindow(wxWindow* parent);
    // "close" closes the index; any other target is an entry name, shown before the index closes.
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
};

class qmBookIndexFrame : public wxFrame
{
public:
    // Opens over the view's book window with the view's contents page; parent and style are not used
    // (the frame has no parent and floats above everything without a taskbar entry).
    qmBookIndexFrame(qmBookView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);

    qmBookView* GetView() const { return m_view; }
    qmBookIndexHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }

    // The index's screen rectangle over a book window whose client origin is at origin on the screen.
    static wxRect PlaceOverPage(const wxPoint& origin, const wxRect& pageRect);

private:
    void OnCloseWindow(wxCloseEvent& event);
    void OnActivate(wxActivateEvent& event);

    qmBookIndexHtmlWindow* m_htmlWindow = nullptr;
    qmBookView* m_view = nullptr;
    wxDECLARE_EVENT_TABLE();
};
