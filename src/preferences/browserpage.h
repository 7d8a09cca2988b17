// The "Browser" preferences page: the embedded browser, URL scraps going to their page at once, and the
// search engine, each bound straight to its key of the configuration store.
#pragma once

#include <wx/scrolwin.h>

class qmBrowserSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmBrowserSettingsPage);

public:
    enum
    {
        ID_PAGE = 2194,
        ID_USE_INTERNAL_BROWSER = 2195,
        ID_SHOW_PAGES_IMMEDIATELY = 2196,
        ID_SEARCH_ENGINE = 2197
    };

    qmBrowserSettingsPage() = default;
    qmBrowserSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();
};

wxWindow* qmMakeBrowserSettingsPage(wxWindow* parent, wxWindowID id);
