// The Web tool: a page of the main window with a toolbar and an address entry over a web view, for
// looking things up without leaving the program; the page shown can become a web link scrap of the
// current scrapbook project. The web engine (home/webengine.h) is made only when the page is first shown
// or asked for its view; where it cannot start, the page says that the web is not available.
#pragma once

#include <wx/textctrl.h>
#include <wx/window.h>

class WXDLLIMPEXP_FWD_CORE wxToolBar;
class qmWebEngine;

// The rules of the window that need no browser.
// "http://" in front of an address that has neither "://" nor "file:".
void EnsureUrlScheme(wxString& address);
// The address Search goes to from the "Misc/SearchEngine" setting; empty when the setting is empty.
wxString qmWebSearchAddress(const wxString& searchEngineSetting);
// Whether the idle synchronisation puts the browser's location into the entry: only while the entry
// has no focus, and only for a location that is neither the one left by the window's last navigation
// nor already in the entry (so what the writer typed stays until the page really changes).
bool qmWebEntryFollowsBrowser(bool entryHasFocus, const wxString& location, const wxString& previousLocation,
                              const wxString& entryText);

// Whether a web view can be made in this session (loads the engine module the first time).
bool qmWebEngineAvailable();

// An address entry that selects all its text when it gets the focus, so typing replaces the address.
class cnURLTextCtrl : public wxTextCtrl
{
public:
    cnURLTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

private:
    void OnSetFocus(wxFocusEvent& event);
};

class qmWebBrowserWindow : public wxWindow
{
public:
    enum
    {
        ID_WEB_HOME = 3700,
        ID_WEB_BACK = 3701,
        ID_WEB_FORWARD = 3702,
        ID_WEB_STOP = 3703,
        ID_WEB_OPEN_URL = 3704,
        ID_WEB_RELOAD = 3705,
        ID_WEB_GO = 3706,
        ID_WEB_SEARCH = 3707,
        ID_WEB_ADDRESS = 3708,
        ID_WEB_BROWSER = 3709,
        ID_WEB_SHOW_IN_BROWSER = 3710,
        ID_WEB_MAKE_URL_SCRAP = 3711
    };

    qmWebBrowserWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxNO_BORDER);

    // Shows the address (entry and browser; a page not shown yet loads it once it is shown). True.
    bool OpenUrl(const wxString& address);
    bool ShowURL(const wxString& address) { return OpenUrl(address); }
    // The localised "quillhome.htm" of the program folder.
    virtual bool LoadHomePage();

    // The web view, made now if the page has none yet; null without a web engine.
    wxWindow* GetBrowser();
    wxToolBar* GetToolBar() const { return m_toolBar; }
    cnURLTextCtrl* GetAddressCtrl() const { return m_urlTextCtrl; }
    const wxString& GetPreviousLocation() const { return m_previousLocation; }

    void OnOpenUrl(wxCommandEvent& event);
    void OnBack(wxCommandEvent& event);
    void OnForward(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnHome(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnShowInBrowser(wxCommandEvent& event);
    void OnMakeUrlScrap(wxCommandEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnGoToAddress(wxCommandEvent& event);
    // Kept unconnected: the idle synchronisation keeps the entry current instead.
    void OnBeforeNavigate(wxCommandEvent& event);
    void OnUpdateAlways(wxUpdateUIEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnToolEnter(wxCommandEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnShow(wxShowEvent& event);

private:
    void CreateToolBar();
    // Makes the web view (once) and loads the address waiting for it; says so in the page when the
    // engine cannot start.
    void MakeBrowser();
    void PlaceBrowser();
    void RememberLocation();
    void Navigate(const wxString& address);
    wxString CurrentLocation() const;

    wxWindow* m_browser = nullptr;
    qmWebEngine* m_engine = nullptr;
    bool m_browserTried = false;
    // What the page shows in place of the view when there is no engine.
    wxWindow* m_unavailable = nullptr;
    // The address to load once the view is made.
    wxString m_pendingAddress;
    wxToolBar* m_toolBar = nullptr;
    cnURLTextCtrl* m_urlTextCtrl = nullptr;
    wxString m_previousLocation;
    // Where the address entry starts on the toolbar.
    int m_entryLeft = 0;
};

// Installs (true) or removes the Web tool: its tool page and the browser of web link scraps.
void qmInstallWebTool(bool install);
