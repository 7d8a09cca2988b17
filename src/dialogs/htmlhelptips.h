// Context help shown as small pop-ups: formatted HTML tips for help texts that contain "<html",
// the toolkit's plain tip window for any other text. wxHtmlToolTip is the general HTML pop-up
// behind them, which the main window also uses for tool tips of its own.
#pragma once

#include <wx/cshelp.h>
#include <wx/html/htmlwin.h>
#include <wx/popupwin.h>
#include <wx/timer.h>

class wxHtmlHelpProvider;

// A pop-up showing HTML, as narrow as its text allows up to a maximum width, that hides itself
// after a timeout, on Escape or on a close request, and may destroy itself when hidden.
class wxHtmlToolTip : public wxPopupWindow
{
    wxDECLARE_CLASS(wxHtmlToolTip);
    wxDECLARE_EVENT_TABLE();

public:
    wxHtmlToolTip() { Init(); }
    // A pop-up over the owner's top-level window.
    explicit wxHtmlToolTip(wxWindow* owner);
    ~wxHtmlToolTip() override;

    // Member defaults: maximum width 150, gap 10, timeout 5000 ms, kept when hidden.
    void Init();

    // Shows the text and sizes the tip to it.
    void SetHTML(const wxString& text);
    // Beside the rectangle (screen coordinates), inside the owner's rectangle or, without owner,
    // the work area of the display.
    void PlaceNextTo(const wxRect& rect);
    // Shows the tip and (re)starts its one-shot timer.
    void Popup();
    // Stops the timer and hides the tip; destroys it (at the next event-loop turn) when it
    // destroys itself on hiding.
    bool Hide();

    void SetMaxWidth(int width) { m_maxWidth = width; } // pixels at 96 dots per inch
    int GetMaxWidth() const { return m_maxWidth; }
    void SetTimeout(int milliseconds) { m_timeout = milliseconds; }
    int GetTimeout() const { return m_timeout; }
    void SetOwnerWindow(wxWindow* owner) { m_owner = owner; }
    wxWindow* GetOwnerWindow() const { return m_owner; }
    void SetHtmlWindow(wxHtmlWindow* window) { m_htmlWindow = window; }
    wxHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }
    void SetDestroyOnHide(bool destroy) { m_destroyOnHide = destroy; }
    bool GetDestroyOnHide() const { return m_destroyOnHide; }
    const wxTimer& GetTimer() const { return m_timer; }

    // Hides the tip now and destroys it once the events under way are handled, so that it may be
    // called from the tip's own handlers and those of its HTML window.
    void DestroyLater();

    virtual void CreateHtmlWindow();

protected:
    // The pop-up itself, over the owner's top-level window.
    bool CreatePopup(wxWindow* owner);
    // The HTML window as CreateHtmlWindow makes it, of the given class, at the given width.
    void SetUpHtmlWindow(wxHtmlWindow* window);

    void OnClose(wxCloseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnChar(wxKeyEvent& event);

    wxHtmlWindow* m_htmlWindow;
    wxWindow* m_owner;
    int m_maxWidth;
    int m_gap;
    wxTimer m_timer;
    int m_timeout;
    bool m_destroyOnHide;
};

// The HTML tip shown by wxHtmlHelpProvider; its links go back to the provider. While it lives it
// may be the current help tip (wxGetCurrentHelpTip); destroying it clears that.
class wxHtmlContextHelpToolTip : public wxHtmlToolTip
{
    wxDECLARE_CLASS(wxHtmlContextHelpToolTip);

public:
    wxHtmlContextHelpToolTip(wxHtmlHelpProvider* provider, wxWindow* window);
    ~wxHtmlContextHelpToolTip() override;

    void CreateHtmlWindow() override;
    wxHtmlHelpProvider* GetProvider() const { return m_provider; }

private:
    wxHtmlHelpProvider* m_provider;
};

// The HTML window inside a help tip: links go to the provider, any key closes the tip.
class wxHtmlContextHelpWindow : public wxHtmlWindow
{
    wxDECLARE_CLASS(wxHtmlContextHelpWindow);
    wxDECLARE_EVENT_TABLE();

public:
    wxHtmlContextHelpWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
        : wxHtmlWindow(parent, id, pos, size, style, "htmlWindow")
    {
    }

    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

protected:
    void OnChar(wxKeyEvent& event);
};

// The context-help provider. The application derives its own, answering whether tool tips are on
// and handling the help links, and installs it with wxHelpProvider::Set. Help texts are kept per
// window and per id as by wxSimpleHelpProvider.
class wxHtmlHelpProvider : public wxSimpleHelpProvider
{
public:
    wxHtmlHelpProvider() = default;
    // Destroys the current HTML help tip.
    ~wxHtmlHelpProvider() override;

    // Help asked at a point: the first help text from the deepest shown window under it upwards,
    // up to its top-level window; otherwise the window's own help text.
    wxString GetHelp(const wxWindowBase* window) override;
    // Shows the help text in a tip, replacing the previous one; false for an empty text. Ordinary
    // tool tips are off while it runs.
    bool ShowHelp(wxWindowBase* window) override;

    // Whether the application's ordinary tool tips are on.
    virtual bool UseToolTips() = 0;
    // A link in an HTML help tip was clicked.
    virtual void OnLinkClicked(wxHtmlToolTip* tip, const wxHtmlLinkInfo& link) = 0;
};

// Switches the ordinary tool tips off while it lives, when the provider says they are on.
class wxToolTipSuspender
{
public:
    explicit wxToolTipSuspender(wxHtmlHelpProvider* provider);
    ~wxToolTipSuspender();
    wxToolTipSuspender(const wxToolTipSuspender&) = delete;
    wxToolTipSuspender& operator=(const wxToolTipSuspender&) = delete;

private:
    bool m_suspended;
};

// The HTML help tip shown now, or none.
wxHtmlToolTip* wxGetCurrentHelpTip();
void wxSetCurrentHelpTip(wxHtmlToolTip* tip);
// Takes the current HTML help tip off the screen and destroys it.
void wxDismissCurrentHelpTip();
// The plain help tip shown now (the toolkit's tip window), or none.
wxWindow* wxGetCurrentPlainHelpTip();
