#include "preferences/preferencespage.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "projects/projectmanager.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/window.h>

qmSettings* qmPreferencesSettings()
{
    return qmGetSettingsHost().GetSettings();
}

wxConfigBase* qmPreferencesConfig()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetConfig() : nullptr;
}

bool qmPreferencesShowToolTips()
{
    const qmSettings* settings = qmPreferencesSettings();
    return settings ? settings->m_showToolTips : true;
}

void qmPreferencesSetHelp(wxWindow* control, const wxString& text)
{
    control->SetHelpText(text);
    if (qmPreferencesShowToolTips())
        control->SetToolTip(text);
}

void qmPreferencesAddHeading(wxWindow* parent, wxSizer* sizer, const wxString& text)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND);
    auto* heading = new wxStaticText(parent, wxID_STATIC, text);
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    heading->SetFont(bold);
    row->Add(heading, 0, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
    row->Add(new wxStaticLine(parent, wxID_STATIC), 1, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
}

wxSpinCtrl* qmPreferencesMakeSpin(wxWindow* parent, wxWindowID id, int minimum, int maximum, int width)
{
    auto* spin = new wxSpinCtrl(parent, id, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, minimum,
                                maximum, 0);
    spin->SetValue(0);
    const wxSize best = spin->GetBestSize();
    if (best.x < width)
        spin->SetMinSize(wxSize(width, best.y));
    return spin;
}
