/*
 * Edits a scrap that holds a web address: an address row, a description and, when the embedded
 * browser exists and its setting is on, a page window inside the panel. The Go button and Enter
 * both reach the panel's address handler, which hands the event to the view; the view either loads
 * the page in the panel or skips the event, so that the base panel's own handler runs. Choosing a
 * scrap takes a shorter path, straight from the view to the page window. Settings are read from
 * the project manager at each use, while the page window and toggle button are decided once, when
 * the controls are made.
 */
#include "scrapbook/urlscrapview.h"
#include "foundation/kindcast.h"

#include "foundation/ui/helppopup.h"
#include "projects/containers.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/embeddedbrowser.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmURLView, pmURLView);
wxIMPLEMENT_DYNAMIC_CLASS(qmURLPanel, pmURLPanel);

namespace
{
const wxChar* const kUrlViewInternalBrowserKey = wxT("Browser/UseInternalBrowser");
// Governs only the page load when a scrap is chosen; the Go button and Enter work without regard
// to it.
const wxChar* const kUrlViewShowPagesKey = wxT("URLDocument/ShowPagesImmediately");
const wxChar* const kUrlViewShowDescriptionKey = wxT("URLDocument/ShowDescription");

// The label names what a click will do, not the present state: with the description shown it reads
// "Hide Description".
wxString UrlViewToggleLabel(bool descriptionShown)
{
    return descriptionShown ? _("Hide Description") : _("Show Description");
}

bool UrlViewToolTipsWanted()
{
    qmApplicationServices* services = qmFindApplicationServices();
    return !services || services->UseToolTips();
}
} // namespace

// Gives true when there is no project manager or the read fails, so these settings count as on
// until one is stored as off. The value is set again after a failed read in case the call changed
// it.
bool qmReadURLViewSetting(const wxString& key)
{
    bool value = true;
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
    {
        if (!manager->ReadBool(key, value))
            value = true;
    }
    return value;
}

// ---------------------------------------------------------------------------------------------------
// qmURLView

pmURLPanel* qmURLView::CreatePanel(wxWindow* parent)
{
    // SelectDocument and OnShowAddress cast the panel to qmURLPanel and load no page if that
    // fails, so the panel made here must stay of that class.
    return new qmURLPanel(this, parent, wxID_ANY);
}

bool qmURLView::CreateWindows(wxWindow* parent)
{
    if (!pmURLView::CreateWindows(parent))
        return false;
    if (pmViewContainerWindow* container = GetViewContainer())
        container->SetView(this);
    return true;
}

void qmURLView::SelectDocument(pmDocument* document)
{
    auto* link = qmDynamicCast<pmURLDocument>(document);
    auto* panel = qmDynamicCast<qmURLPanel>(GetURLPanel());
    if (!link || !panel || !panel->GetBrowser())
        return;
    // The scrap this panel shows goes to the address as the writer sees it in the field, typed and not
    // yet kept included.
    const wxString address = link == GetDocument() && panel->GetAddressCtrl() ? panel->GetAddressCtrl()->GetValue()
                                                                              : link->GetAddress();
    // With this setting off the page window keeps whatever it showed before.
    if (!qmReadURLViewSetting(kUrlViewShowPagesKey))
        return;
    // A link with no address yet has no page: the window is emptied rather than go on showing the page
    // of the scrap chosen before, under this scrap's empty field.
    panel->ShowInBrowser(address.empty() ? wxString(wxT("about:blank")) : address);
}

// Three outcomes: an empty address ends the command with nothing done, an address for the page
// window is handled here, and the rest is skipped on to the base panel. The setting is tested
// beside the window because it can be turned off after the panel was built.
void qmURLView::OnShowAddress(wxCommandEvent& event)
{
    auto* panel = qmDynamicCast<qmURLPanel>(GetURLPanel());
    const wxString address = panel && panel->GetAddressCtrl() ? panel->GetAddressCtrl()->GetValue() : wxString();
    if (address.empty())
        return;
    if (panel->GetBrowser() && qmReadURLViewSetting(kUrlViewInternalBrowserKey))
    {
        // Exactly as typed: the page window completes addresses itself.
        panel->ShowInBrowser(address);
        return;
    }
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------
// qmURLPanel

wxBEGIN_EVENT_TABLE(qmURLPanel, pmURLPanel)
    EVT_BUTTON(pmID_URL_GO, qmURLPanel::OnAddressCommand)
    EVT_TEXT_ENTER(pmID_URL_ADDRESS, qmURLPanel::OnAddressCommand)
    EVT_BUTTON(qmID_URL_TOGGLE_DESCRIPTION, qmURLPanel::OnToggleDescription)
    EVT_SIZE(qmURLPanel::OnSize)
wxEND_EVENT_TABLE()

qmURLPanel::qmURLPanel(pmURLView* view, wxWindow* parent, wxWindowID id) : pmURLPanel(view, parent, id) {}

wxString qmURLPanel::GetHelpPopupHtml()
{
    qmHelpPopupText popup(_("Web Scrap"), qmHELP_POPUP_CLOSE_BUTTON);
    popup.SetBody(_("Store a web address in this scrap. You can use the internal web browser to view the "
                    "referenced page."));
    popup.AddHelpLink(1007);
    return popup.ToHtml();
}

bool qmURLPanel::CreateControls()
{
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    qmEmbeddedWebBrowser* browserMaker = qmGetEmbeddedWebBrowser();
    // True only with a non-null browserMaker, which is why CreateBrowserWindow is called further
    // down with no check of its own.
    const bool internalBrowser = browserMaker && qmReadURLViewSetting(kUrlViewInternalBrowserKey);
    const bool descriptionShown = qmReadURLViewSetting(kUrlViewShowDescriptionKey);

    // Creation order is also the tab order: address, Go, toggle, description, page.
    m_addressLabel = new wxStaticText(this, qmID_URL_ADDRESS_LABEL, _("Address:"), wxDefaultPosition,
                                      wxDefaultSize, 0, "staticText");
    // Without wxTE_PROCESS_ENTER the field sends no text-enter event, and Enter would not reach
    // OnAddressCommand.
    m_addressCtrl = new pmURLTextCtrl(this, pmID_URL_ADDRESS, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxTE_PROCESS_ENTER);
    m_addressCtrl->SetHelpText(_("Enter your URL here."));
    wxFont bold = m_addressCtrl->GetFont();
    if (bold.IsOk())
    {
        bold.SetWeight(wxFONTWEIGHT_BOLD);
        m_addressCtrl->SetFont(bold);
    }
    m_goButton = new wxBitmapButton(this, pmID_URL_GO,
                                    wxArtProvider::GetBitmap(wxART_GO_FORWARD, wxART_BUTTON, wxSize(16, 16)),
                                    wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, "button");
    m_goButton->SetHelpText(_("Click to show this address in the browser."));
    if (internalBrowser)
    {
        m_toggleButton = new wxButton(this, qmID_URL_TOGGLE_DESCRIPTION, UrlViewToggleLabel(descriptionShown));
        m_toggleButton->SetHelpText(_("Click to show or hide the description window."));
    }
    m_descriptionLabel = new wxStaticText(this, qmID_URL_DESCRIPTION_LABEL, _("Description:"), wxDefaultPosition,
                                          wxDefaultSize, 0, "staticText");
    m_descriptionCtrl = new pmURLDescriptionTextCtrl(this, pmID_URL_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                                     wxSize(-1, 50), wxTE_MULTILINE | wxTE_RICH2);
    m_descriptionCtrl->SetHelpText(_("Type a description of the URL here."));
    if (internalBrowser)
        m_browser = browserMaker->CreateBrowserWindow(this, qmID_URL_BROWSER);

    if (UrlViewToolTipsWanted())
    {
        // Tooltips repeat the help texts, so those must be set before this loop. The toggle button
        // may be null here.
        for (wxWindow* window : {static_cast<wxWindow*>(m_addressCtrl), static_cast<wxWindow*>(m_goButton),
                                 static_cast<wxWindow*>(m_toggleButton), static_cast<wxWindow*>(m_descriptionCtrl)})
            if (window)
                window->SetToolTip(window->GetHelpText());
    }
    const wxString help = GetHelpPopupHtml();
    SetHelpText(help);
    if (m_browser)
        m_browser->SetHelpText(help);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* addressRow = new wxBoxSizer(wxHORIZONTAL);
    addressRow->Add(m_addressLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    addressRow->Add(m_addressCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    addressRow->Add(m_goButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    if (m_toggleButton)
        addressRow->Add(m_toggleButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(addressRow, 0, wxEXPAND);
    top->Add(m_descriptionLabel, 0, wxALL, 5);
    // With a page window the description keeps its height and the page takes the rest.
    top->Add(m_descriptionCtrl, m_browser ? 0 : 1, wxEXPAND | wxALL, 5);
    if (m_browser)
        top->Add(m_browser, 1, wxEXPAND | wxALL, 5);
    // The sizer must be set first: ApplyDescriptionSetting finds the rows through GetSizer().
    SetSizer(top);
    ApplyDescriptionSetting(descriptionShown);
    return true;
}

// Hiding the rows through the sizer also gives up their space, but only a new layout moves the
// other controls into it.
void qmURLPanel::ApplyDescriptionSetting(bool shown)
{
    if (wxSizer* sizer = GetSizer())
    {
        sizer->Show(m_descriptionLabel, shown);
        sizer->Show(m_descriptionCtrl, shown);
    }
    LayoutControls();
}

void qmURLPanel::LayoutControls()
{
    if (GetSizer())
        GetSizer()->Layout();
    Layout();
}

// Flips the stored setting, not the visible state: stored true gives shown false, which is written
// back, the label becomes "Show Description" and both description rows vanish.
void qmURLPanel::OnToggleDescription(wxCommandEvent&)
{
    const bool shown = !qmReadURLViewSetting(kUrlViewShowDescriptionKey);
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->WriteBool(kUrlViewShowDescriptionKey, shown);
    if (m_toggleButton)
        m_toggleButton->SetLabel(UrlViewToggleLabel(shown));
    ApplyDescriptionSetting(shown);
}

// Returns false when the panel has no page window or the browser service is gone.
bool qmURLPanel::ShowInBrowser(const wxString& address)
{
    qmEmbeddedWebBrowser* browserMaker = qmGetEmbeddedWebBrowser();
    return m_browser && browserMaker && browserMaker->ShowURL(m_browser, address);
}

void qmURLPanel::OnAddressCommand(wxCommandEvent& event)
{
    // The view decides first; what it passes on reaches the framework panel's own handler.
    auto* view = qmDynamicCast<qmURLView>(GetView());
    if (!view)
    {
        event.Skip();
        return;
    }
    // Clears the skip flag so that only a Skip() inside OnShowAddress sends the event further.
    event.Skip(false);
    view->OnShowAddress(event);
}

void qmURLPanel::OnSize(wxSizeEvent& event)
{
    LayoutControls();
    // Lets the base classes handle the size event too.
    event.Skip();
}
