/*
 * Builds a scrolled preferences page with two sections and carries out the clearing its button
 * asks for. The constructor goes through Create, which makes the window, then the controls, then
 * fits the page to its sizer. The box for saving histories is tied to a field of the shared
 * settings, while the four clear boxes are tied to bools of the page itself, so what to clear is
 * not part of the settings. The button handler and the update handler read the boxes directly and
 * so need CreateControls to have run.
 */
#include "preferences/privacypage.h"

#include "preferences/preferencespage.h"
#include "toolhost/accessors.h"
#include "toolhost/addressbookaccess.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

// Creating the class by name at run time uses the default constructor, so an object made that way
// has no window until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(qmPrivacySettingsPage, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(qmPrivacySettingsPage, wxScrolledWindow)
    EVT_BUTTON(ID_CLEAR_NOW, qmPrivacySettingsPage::OnClearNow)
    EVT_UPDATE_UI(ID_CLEAR_NOW, qmPrivacySettingsPage::OnUpdateClearNow)
wxEND_EVENT_TABLE()

qmPrivacySettingsPage::qmPrivacySettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    Create(parent, id, pos, size, style);
}

bool qmPrivacySettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    // The window has to exist by now, because the controls are made as its children.
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

bool qmPrivacySettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}

void qmPrivacySettingsPage::CreateControls()
{
    const int border = qmPREFERENCES_BORDER;
    qmSettings* settings = qmPreferencesSettings();
    wxSizer* sections = qmPreferencesBeginPage(this);

    qmPreferencesAddHeading(this, sections, _("Privacy preferences"));
    auto* histories = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(histories, 1, wxEXPAND);
    histories->Add(new wxStaticText(this, wxID_STATIC,
                                    _("Clear this option if you do not wish file histories to be saved between "
                                      "sessions.")),
                   0, wxALL, border);
    // The helper gets the address of the settings field itself, not of a copy. Without a settings
    // object it gets nullptr, so the page can still be built and shown.
    histories->Add(qmPreferencesMakeCheckBox(this, ID_SAVE_HISTORIES, _("&Save file histories"),
                                             _("Clear to avoid saving histories."),
                                             settings ? &settings->m_saveFileHistories : nullptr),
                   0, wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Clear items"));
    auto* clear = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(clear, 1, wxEXPAND);
    clear->Add(new wxStaticText(this, wxID_STATIC, _("Choose the items to clear, and press Clear Now.")), 0, wxALL,
               border);
    auto* boxes = new wxBoxSizer(wxVERTICAL);
    clear->Add(boxes, 0, wxEXPAND);
    // The four clear boxes are kept in members because OnClearNow and OnUpdateClearNow ask them
    // for their state.
    m_clearHistoriesBox = qmPreferencesMakeCheckBox(this, ID_CLEAR_HISTORIES, _("Clear file &histories"),
                                                    _("Check to include file histories in cleared items."),
                                                    &m_clearHistories);
    boxes->Add(m_clearHistoriesBox, 0, wxALL, border);
    m_clearFavouritesBox = qmPreferencesMakeCheckBox(this, ID_CLEAR_FAVOURITES, _("Clear &Favourites"),
                                                     _("Check to include Favourites in cleared items."),
                                                     &m_clearFavourites);
    boxes->Add(m_clearFavouritesBox, 0, wxALL, border);
    m_clearImageCacheBox = qmPreferencesMakeCheckBox(this, ID_CLEAR_IMAGE_CACHE, _("Clear &image cache"),
                                                     _("Check to include cached images in cleared items."),
                                                     &m_clearImageCache);
    boxes->Add(m_clearImageCacheBox, 0, wxALL, border);
    m_clearAddressesBox = qmPreferencesMakeCheckBox(this, ID_CLEAR_ADDRESSES,
                                                    _("Clear Plotweave mail wizard &addresses"),
                                                    _("Check to include email addresses in cleared items."),
                                                    &m_clearAddresses);
    boxes->Add(m_clearAddressesBox, 0, wxALL, border);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    clear->Add(buttonRow, 0, wxEXPAND);
    // This stretch spacer and the one after the button share the spare width equally, which
    // centres the button.
    buttonRow->AddStretchSpacer();
    auto* clearNow = new wxButton(this, ID_CLEAR_NOW, _("Clear &Now"));
    qmPreferencesSetHelp(clearNow, _("Click to clear the checked items."));
    buttonRow->Add(clearNow, 0, wxALL, border);
    buttonRow->AddStretchSpacer();
}

// Works from what is ticked on screen, so the page's bools need not be transferred first. The
// boxes stay ticked afterwards.
void qmPrivacySettingsPage::OnClearNow(wxCommandEvent& /*event*/)
{
    {
        // The inner block ends the busy cursor before the message box opens; otherwise the user
        // would answer it under an hourglass.
        wxBusyCursor busy;
        qmApplicationServices* services = qmFindApplicationServices();
        if (m_clearHistoriesBox->GetValue() && services)
            services->ClearFileHistories();
        if (m_clearFavouritesBox->GetValue() && services)
            services->ClearFavourites();
        if (m_clearImageCacheBox->GetValue() && services)
            services->ClearImageCache();
        // The addresses are reached through their own accessor, so this step does not depend on
        // the application services as the three above do.
        if (m_clearAddressesBox->GetValue())
            qmGetAddressBookAccess().Clear();
    }
    wxMessageBox(_("Clear operation completed."), _("Privacy Preferences"), wxOK | wxICON_INFORMATION,
                 GetDialogParent(this));
}

void qmPrivacySettingsPage::OnUpdateClearNow(wxUpdateUIEvent& event)
{
    // One ticked box is enough to enable the button; with all four clear it is greyed.
    event.Enable(m_clearHistoriesBox->GetValue() || m_clearFavouritesBox->GetValue() ||
                 m_clearImageCacheBox->GetValue() || m_clearAddressesBox->GetValue());
}

// Hands the page out as a plain wxWindow. The parent owns it, as with other wxWidgets child
// windows, so the caller does not delete it.
wxWindow* qmMakePrivacySettingsPage(wxWindow* parent, wxWindowID id)
{
    return new qmPrivacySettingsPage(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
}
