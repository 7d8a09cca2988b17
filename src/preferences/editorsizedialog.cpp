/*
 * Edits a window's width limit and the fill beside it, with the width controls bound by validators
 * straight to members of the live settings, so there is no copy in between. Construction builds
 * and binds the controls, the transfer at showing time loads them, and OK writes them back before
 * the main windows are told to apply them. Without a settings object the dialog still opens, with
 * its width controls unbound.
 */
#include "preferences/editorsizedialog.h"

#include "preferences/preferencespage.h"
#include "toolhost/accessors.h"
#include "toolhost/appcolourswatch.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

wxIMPLEMENT_CLASS(qmEditorSizePropertiesDialog, wxScrollingDialog);

wxBEGIN_EVENT_TABLE(qmEditorSizePropertiesDialog, wxScrollingDialog)
    EVT_BUTTON(wxID_OK, qmEditorSizePropertiesDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmEditorSizePropertiesDialog::OnHelp)
wxEND_EVENT_TABLE()

qmEditorSizePropertiesDialog::qmEditorSizePropertiesDialog() = default;

// The flag is stored before the body runs because CreateControls reads it to choose which settings
// members to bind.
qmEditorSizePropertiesDialog::qmEditorSizePropertiesDialog(bool otherWindows, wxWindow* parent, wxWindowID id,
                                                           const wxString& title, const wxPoint& pos,
                                                           const wxSize& size, long style)
    : m_otherWindows(otherWindows)
{
    // The extra styles are set before Create, as the context help button has to be known when the
    // window is made. Recursive validation carries transfers into nested child windows, and
    // blocked events keep this dialog's commands from reaching its parent.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxScrollingDialog::Create(parent, id, title.empty() ? _("Window Appearance Properties") : title, pos, size,
                              style);
    CreateControls();
    // The sizer's minimum becomes both the size and the lower limit of the dialog, so centring has
    // to wait until after this.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void qmEditorSizePropertiesDialog::CreateControls()
{
    qmSettings* settings = qmPreferencesSettings();
    const int border = qmPREFERENCES_BORDER;
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* sections = new wxBoxSizer(wxVERTICAL);
    outer->Add(sections, 1, wxEXPAND | wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Window appearance preferences"));
    auto* intro = new wxStaticText(this, wxID_STATIC,
                                   _("Set a maximum width for the inner window, or clear the checkbox to have it "
                                     "expand to fit the available space."));
    intro->Wrap(340);
    sections->Add(intro, 0, wxALL, border);

    auto* widthRow = new wxBoxSizer(wxHORIZONTAL);
    sections->Add(widthRow, 0, wxEXPAND);
    m_restrictCheckBox = new wxCheckBox(this, ID_RESTRICT_WIDTH, _("&Restrict window to at most"));
    m_restrictCheckBox->SetValue(false);
    qmPreferencesSetHelp(m_restrictCheckBox, _("Check to restrict the width of other windows."));
    widthRow->Add(m_restrictCheckBox, 0, centred, border);
    m_widthSpin = qmPreferencesMakeSpin(this, ID_MAX_WIDTH, 0, 10000, 70);
    qmPreferencesSetHelp(m_widthSpin, _("The maximum width in pixels."));
    widthRow->Add(m_widthSpin, 0, centred, border);
    widthRow->Add(new wxStaticText(this, wxID_STATIC, _("pixels wide")), 0, centred, border);

    sections->Add(new wxStaticText(this, wxID_STATIC, _("Specify how the remaining space will be filled.")), 0,
                  wxALL, border);
    auto* fillRow = new wxBoxSizer(wxHORIZONTAL);
    sections->Add(fillRow, 0, wxEXPAND);
    fillRow->Add(new wxStaticText(this, wxID_STATIC, _("Fill remaining &space with:")), 0, centred, border);
    qmPreferencesAddFillControls(this, fillRow, ID_FILL_STYLE, ID_FILL_SWATCH, m_fillChoice, m_fillSwatch);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    qmPreferencesSetHelp(ok, _("Click to confirm your changes."));
    buttons->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    qmPreferencesSetHelp(cancel, _("Click to cancel your changes."));
    buttons->AddButton(cancel);
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    qmPreferencesSetHelp(help, _("Click for further help."));
    buttons->AddButton(help);
    // AddButton just records each button by its id; Realize places them in the platform's order,
    // so it must follow the last AddButton.
    buttons->Realize();
    outer->Add(buttons, 0, wxEXPAND | wxALL, border);

    if (!settings)
        return;
    // Both validators must follow the same flag: true pairs m_restrictEditorWidth with
    // m_maxEditorWidth, false pairs m_restrictReportWidth with m_maxReportWidth. They hold
    // pointers into the settings, which therefore have to outlive the dialog.
    m_restrictCheckBox->SetValidator(
        wxGenericValidator(m_otherWindows ? &settings->m_restrictEditorWidth : &settings->m_restrictReportWidth));
    m_widthSpin->SetValidator(
        wxGenericValidator(m_otherWindows ? &settings->m_maxEditorWidth : &settings->m_maxReportWidth));
}

// The event is not skipped, so the base class does not handle OK as well; storing, applying and
// closing all happen here.
void qmEditorSizePropertiesDialog::OnOK(wxCommandEvent&)
{
    TransferDataFromWindow();
    // ApplyEditorSettings takes no values, so the settings must already hold the new ones. A frame
    // that offers no interface is passed over.
    for (qmMainFrame* frame : qmGetMainFrames())
        if (qmMainFrameInterface* window = qmMainFrameAccess(frame))
            window->ApplyEditorSettings();
    // EndModal is valid just inside a ShowModal loop. A modeless dialog is hidden, not destroyed,
    // and its return code can still be read.
    if (IsModal())
        EndModal(wxID_OK);
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void qmEditorSizePropertiesDialog::OnHelp(wxCommandEvent&)
{
    qmGetPreferencesHost().ShowHelpTopic(HelpTopic, this);
}

bool qmEditorSizePropertiesDialog::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}
