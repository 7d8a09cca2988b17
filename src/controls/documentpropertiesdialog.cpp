/*
 * Builds a resizable dialog with an HTML window above a Close button. The constructor creates the
 * dialog first, then its controls, and centres last, because fitting the sizer changes the size.
 */
#include "controls/documentpropertiesdialog.h"

#include "controls/pvhtmlwindow.h"
#include "foundation/ui/displayscale.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(pvDocumentPropertiesDialog, wxDialog);

pvDocumentPropertiesDialog::pvDocumentPropertiesDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                                       const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, title, pos, size, style);
    CreateControls();
    Centre(wxBOTH);
}

bool pvDocumentPropertiesDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                        const wxSize& size, long style)
{
    return wxDialog::Create(parent, id, title, pos, size, style | wxRESIZE_BORDER, wxDialogNameStr);
}

pvHtmlWindow* pvDocumentPropertiesDialog::CreateHtmlWindow(wxWindow* parent, long style)
{
    // The parent owns the window; m_htmlWindow only refers to it. A style of 0 falls back to the
    // themed border.
    m_htmlWindow = new pvHtmlWindow(parent, wxID_ANY, wxDefaultPosition,
                                    wxScaleSizeForDPI(wxSize(500, 380), this), style ? style : long(wxBORDER_THEME));
    m_htmlWindow->SetBorders(10);
    return m_htmlWindow;
}

void pvDocumentPropertiesDialog::CreateControls()
{
    CreateHtmlWindow(this, wxBORDER_THEME);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_htmlWindow, 1, wxEXPAND | wxALL, wxScaleForDPI(5, this));
    // wxID_CANCEL lets wxDialog's own handling close the dialog, for the button and for Escape
    // alike.
    auto* close = new wxButton(this, wxID_CANCEL, _("Close"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
    sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, wxScaleForDPI(10, this));
    close->SetDefault();
    close->SetFocus();

    SetAutoLayout(true);
    SetSizer(sizer);
    Layout();
    // Fit replaces the size given to the constructor, and SetSizeHints then stops the user from
    // shrinking the dialog below what the controls need.
    sizer->Fit(this);
    sizer->SetSizeHints(this);
}
