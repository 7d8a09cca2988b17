/*
 * Builds a scrolling panel with a one-line name field above a multi-line description field.
 * Construction has two steps: Create makes the window, then CreateControls adds the sizers and
 * fields. The full constructor simply calls Create, while after the default constructor both field
 * pointers stay null until Create is called.
 */
#include "outline/cards/sheetidentification.h"

#include "toolhost/windowhelpers.h"
#include "platform/multilinetext.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmBasicSheetProperties, wxScrolledWindow);

namespace
{
void SheetIdentificationHelp(wxWindow* window, const wxString& help)
{
    window->SetHelpText(help);
    // The help text is set in either case. The setting is read once, while the control is being
    // built, so changing it later does not alter this control.
    if (GetToolTipsSetting())
        window->SetToolTip(help);
}
} // namespace

qmBasicSheetProperties::qmBasicSheetProperties(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool qmBasicSheetProperties::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                    long style)
{
    if (!wxScrolledWindow::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    CreateControls();
    // Scrolls only when the dialog is made smaller than the fields need.
    SetScrollRate(5, 5);
    // Fitting needs the sizer installed by CreateControls; before that call GetSizer() would
    // return null.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void qmBasicSheetProperties::CreateControls()
{
    SheetIdentificationHelp(this, _("Basic sheet properties."));

    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    // The window owns the sizer from here on, and through it the nested ones.
    SetSizer(panelSizer);
    auto* borderSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(borderSizer, 1, wxEXPAND | wxALL, 5);
    auto* fields = new wxBoxSizer(wxVERTICAL);
    borderSizer->Add(fields, 1, wxEXPAND);

    fields->Add(new wxStaticText(this, wxID_STATIC, _("&Sheet name:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    m_nameCtrl = new wxTextCtrl(this, ID_SHEET_NAME, wxEmptyString);
    SheetIdentificationHelp(m_nameCtrl, _("The editable sheet name."));
    fields->Add(m_nameCtrl, 0, wxEXPAND | wxALL, 5);

    fields->Add(5, 5, 0);

    fields->Add(new wxStaticText(this, wxID_STATIC, _("Sheet &description:")), 0,
                wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    m_descriptionCtrl =
        new qmMultiLineTextCtrl(this, ID_SHEET_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    SheetIdentificationHelp(m_descriptionCtrl, _("A description for this sheet."));
    fields->Add(m_descriptionCtrl, 1, wxEXPAND | wxALL, 5);
}
