// The web link scrap's view: the framework's address-and-description panel with a web page window
// below it, where the page of the address is shown inside the scrap, and a button that folds the
// description away to give the page more room.
//
// Settings (a missing value counts as true):
// - "Browser/UseInternalBrowser": read when a panel is made (whether it gets a browser and the fold
//   button) and on every address command; a panel without a browser sends addresses to the desktop.
//   Without an installed browser (qmGetEmbeddedWebBrowser) every panel is made without one.
// - "URLDocument/ShowPagesImmediately": whether showing a scrap loads its page at once.
// - "URLDocument/ShowDescription": whether the description is shown; the fold button writes it.
#pragma once

#include "projects/urldocument.h"

class wxButton;

enum
{
    qmID_URL_TOGGLE_DESCRIPTION = 3601,
    qmID_URL_DESCRIPTION_LABEL = 3600,
    qmID_URL_BROWSER = 3602,
    qmID_URL_ADDRESS_LABEL = 5105
};

class qmURLView : public pmURLView
{
public:
    qmURLView() = default;

    bool CreateWindows(wxWindow* parent) override;
    // With "URLDocument/ShowPagesImmediately" and a browser, the scrap's page is shown at once.
    void SelectDocument(pmDocument* document) override;
    // The address button and Enter: shown in the browser when there is one and the setting allows;
    // nothing for an empty address; otherwise the framework's handling (the desktop's browser).
    void OnShowAddress(wxCommandEvent& event);

protected:
    pmURLPanel* CreatePanel(wxWindow* parent) override;

private:
    wxDECLARE_DYNAMIC_CLASS(qmURLView);
};

class qmURLPanel : public pmURLPanel
{
public:
    qmURLPanel() = default;
    qmURLPanel(pmURLView* view, wxWindow* parent, wxWindowID id);

    bool CreateControls() override;
    void OnToggleDescription(wxCommandEvent& event);

    // Null without the internal browser.
    wxWindow* GetBrowser() const { return m_browser; }
    wxButton* GetToggleButton() const { return m_toggleButton; }
    bool ShowInBrowser(const wxString& address);

    static wxString GetHelpPopupHtml();

protected:
    void LayoutControls() override;

private:
    void OnAddressCommand(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    // Shows or hides the description label and field as the setting says.
    void ApplyDescriptionSetting(bool shown);

    wxButton* m_toggleButton = nullptr;
    wxWindow* m_browser = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmURLPanel);
    wxDECLARE_EVENT_TABLE();
};

// A setting of the web link view; a missing value counts as true.
bool qmReadURLViewSetting(const wxString& key);
