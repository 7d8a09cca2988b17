// A page window for tests that records what it was asked to show, installed as the program's embedded
// browser for as long as it lives (the one before comes back after it).
#pragma once

#include "toolhost/embeddedbrowser.h"

#include <wx/panel.h>

#include <vector>

class qmFakeWebBrowser : public qmEmbeddedWebBrowser
{
public:
    qmFakeWebBrowser() { m_previous = qmSetEmbeddedWebBrowser(this); }
    ~qmFakeWebBrowser() override { qmSetEmbeddedWebBrowser(m_previous); }
    qmFakeWebBrowser(const qmFakeWebBrowser&) = delete;
    qmFakeWebBrowser& operator=(const qmFakeWebBrowser&) = delete;

    wxWindow* CreateBrowserWindow(wxWindow* parent, wxWindowID id) override
    {
        return new wxPanel(parent, id, wxDefaultPosition, wxSize(200, 200));
    }
    bool ShowURL(wxWindow*, const wxString& address) override
    {
        m_shown.push_back(address);
        return true;
    }
    // The last address shown, empty before the first.
    wxString LastShown() const { return m_shown.empty() ? wxString() : m_shown.back(); }

    std::vector<wxString> m_shown;

private:
    qmEmbeddedWebBrowser* m_previous = nullptr;
};
