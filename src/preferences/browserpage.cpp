/*
 * Builds a page of two check boxes and a text field that are tied by validators directly to
 * configuration entries, with no settings object or member variable between them. Create makes the
 * window and then the controls, and the values move whenever the validators are run.
 */
#include "preferences/browserpage.h"

#include "preferences/preferencespage.h"
#include "projects/configvalidator.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmBrowserSettingsPage, wxScrolledWindow);

qmBrowserSettingsPage::qmBrowserSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    Create(parent, id, pos, size, style);
}

bool qmBrowserSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmBrowserSettingsPage::CreateControls()
{
    const int border = qmPREFERENCES_BORDER;
    wxSizer* sections = qmPreferencesBeginPage(this);
    qmPreferencesAddHeading(this, sections, _("Browser preferences"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(column, 1, wxEXPAND);
    auto* explanation = new wxStaticText(
        this, wxID_STATIC, _("These preferences determine web browser behaviour in the Web tool and in URL scraps."));
    // Breaks the text at 300 pixels; as one long line it would set the minimum width of the whole
    // page.
    explanation->Wrap(300);
    column->Add(explanation, 0, wxALL, border);
    // The last argument is null because no settings field backs this box; its validator is
    // attached further down.
    wxCheckBox* internal = qmPreferencesMakeCheckBox(
        this, ID_USE_INTERNAL_BROWSER, _("Use an &embedded browser"),
        _("Check to use an embedded browser (requires application restart)."), nullptr);
    column->Add(internal, 0, wxALL, border);
    wxCheckBox* immediately = qmPreferencesMakeCheckBox(this, ID_SHOW_PAGES_IMMEDIATELY,
                                                        _("Show &URL scrap's web page immediately"),
                                                        _("Check to go to the web page when showing a URL scrap."),
                                                        nullptr);
    column->Add(immediately, 0, wxALL, border);
    column->Add(new wxStaticText(this, wxID_STATIC, _("&Search engine:")), 0, wxALL, border);
    auto* engine = new wxTextCtrl(this, ID_SEARCH_ENGINE, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
    qmPreferencesSetHelp(engine, _("The URL of the preferred search engine."));
    column->Add(engine, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);

    // Without a configuration the controls still appear, but they have no validators, so they load
    // and store nothing.
    if (wxConfigBase* config = qmPreferencesConfig())
    {
        // The validator kind must suit the control: yes/no for the check boxes, text for the
        // search engine.
        internal->SetValidator(wxConfigValidator(wxT("Browser/UseInternalBrowser"), wxCONFIG_VALIDATOR_YES_NO, config));
        immediately->SetValidator(
            wxConfigValidator(wxT("URLDocument/ShowPagesImmediately"), wxCONFIG_VALIDATOR_YES_NO, config));
        engine->SetValidator(wxConfigValidator(wxT("Misc/SearchEngine"), wxCONFIG_VALIDATOR_TEXT, config));
    }
}

// Returns the page as a plain wxWindow, so callers need not know its class. The parent window owns
// it and deletes it with its other children.
wxWindow* qmMakeBrowserSettingsPage(wxWindow* parent, wxWindowID id)
{
    return new qmBrowserSettingsPage(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
}
