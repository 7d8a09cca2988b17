/*
 * Supplies the preferences pages with the live settings and the configuration store, and with
 * builders for their sizers, headings and bound controls. A page starts with
 * qmPreferencesBeginPage and adds its headings and rows to the sizer that returns. Controls are
 * bound by giving validators the addresses of fields, mostly in the live settings, so the object
 * that holds the fields must outlive the controls. No state is kept here between calls.
 */
#include "preferences/preferencespage.h"

#include "controls/spinwidth.h"
#include "toolhost/appcolourswatch.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "projects/projectmanager.h"
#include "foundation/ui/labelfont.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/valgen.h>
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
    // The switch is read once, when the control gets its help, so turning tool tips on or off
    // later does not reach controls that already exist.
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
    qmSetLabelFont(heading, bold);
    row->Add(heading, 0, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
    row->Add(new wxStaticLine(parent, wxID_STATIC), 1, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
}

wxSpinCtrl* qmPreferencesMakeSpin(wxWindow* parent, wxWindowID id, int minimum, int maximum, int width)
{
    // qmCreateSpinCtrl takes the width before the range, while this function takes it last.
    return qmCreateSpinCtrl(parent, id, width, minimum, maximum, 0);
}

wxSizer* qmPreferencesBeginPage(wxWindow* page)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(outer);
    auto* sections = new wxBoxSizer(wxVERTICAL);
    outer->Add(sections, 1, wxEXPAND | wxALL, qmPREFERENCES_OUTER_BORDER);
    return sections;
}

wxSizer* qmPreferencesIndentedRow(wxSizer* sections)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sections->Add(row, 0, wxEXPAND);
    // This 5 by 5 spacer adds to a control's own border: with a border of 5 the control starts 10
    // pixels in, while heading text starts at 5.
    row->Add(qmPREFERENCES_BORDER, qmPREFERENCES_BORDER);
    return row;
}

wxCheckBox* qmPreferencesMakeCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& help,
                                      bool* field)
{
    auto* box = new wxCheckBox(parent, id, label);
    box->SetValue(false);
    if (!help.empty())
        qmPreferencesSetHelp(box, help);
    // The validator keeps the field's address, not its value, so the field must live as long as
    // the box.
    if (field)
        box->SetValidator(wxGenericValidator(field));
    return box;
}

void qmPreferencesAddFillControls(wxWindow* parent, wxSizer* row, wxWindowID choiceId, wxWindowID swatchId,
                                  wxChoice*& choice, wxColourSwatch*& swatch)
{
    wxArrayString styles;
    styles.Add(_("Colour"));
    styles.Add(_("Bitmap"));
    choice = new wxChoice(parent, choiceId, wxDefaultPosition, wxDefaultSize, styles);
    choice->SetSelection(0);
    qmPreferencesSetHelp(choice, _("Choose between a plain colour and a tile bitmap for the window background."));
    row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
    swatch = new qmColourSwatch(parent, swatchId, wxColour(90, 144, 218));
    qmPreferencesSetHelp(swatch, _("Click on this to choose a new background colour or tile bitmap."));
    row->Add(swatch, 1, wxEXPAND | wxALL, qmPREFERENCES_BORDER);
    // Bound only now because the choice's validator needs the finished swatch. Without live
    // settings both controls stay unbound and keep their starting values.
    if (qmSettings* settings = qmPreferencesSettings())
    {
        choice->SetValidator(wxColourSwatchTypeValidator(&settings->m_editorBackgroundStyle, swatch));
        swatch->SetValidator(wxColourSwatchValidator(&settings->m_editorBackgroundColour,
                                                     &settings->m_editorBackgroundBitmap,
                                                     &settings->m_editorBackgroundBitmapFile));
    }
}

qmMainFrame* qmPreferencesFindDocumentFrame(const qmPlotweaveDocument* document)
{
    // Without this test a frame that has no outline document would compare equal to null and be
    // returned as a match.
    if (!document)
        return nullptr;
    for (qmMainFrame* frame : qmGetMainFrames())
    {
        qmMainFrameInterface* access = qmMainFrameAccess(frame);
        if (access && access->GetPlotweaveDocument() == document)
            return frame;
    }
    return nullptr;
}
