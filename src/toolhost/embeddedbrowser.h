// The web page window a tool may embed (a web link scrap shows its page in one). The program's Web
// tool provides it once that tool is built in; until something is installed, tools behave as with the
// internal browser turned off and send addresses to the desktop's browser.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class wxWindow;

class qmEmbeddedWebBrowser
{
public:
    virtual ~qmEmbeddedWebBrowser() = default;
    // A new browser window, a child of parent with the id; null when none can be made.
    virtual wxWindow* CreateBrowserWindow(wxWindow* parent, wxWindowID id) = 0;
    // Shows the address in a window this object made.
    virtual bool ShowURL(wxWindow* browser, const wxString& address) = 0;
};

// Not owned; null takes it away. Returns the previous one.
qmEmbeddedWebBrowser* qmSetEmbeddedWebBrowser(qmEmbeddedWebBrowser* browser);
qmEmbeddedWebBrowser* qmGetEmbeddedWebBrowser();
