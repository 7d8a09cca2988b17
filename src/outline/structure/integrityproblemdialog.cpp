/*
 * Shows an integrity report in a modal dialog and turns the user's answer into wxID_OK or
 * wxID_CANCEL. qmInstallIntegrityProblemDialog hands a function pointer to the model's services,
 * and a call through it builds the dialog on the stack, which runs Init, Create and CreateControls
 * in that order. The report travels from the caller into m_details and from there into the text
 * box, which is what the copy button reads.
 */
#include "outline/structure/integrityproblemdialog.h"

#include "outline/model/services.h"
#include "outline/structure/structurehelp.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Creating the class by name at run time uses the default constructor, so that constructor has to
// stay; Create must follow it before the dialog can be shown.
wxIMPLEMENT_DYNAMIC_CLASS(qmIntegrityProblemDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmIntegrityProblemDialog, wxDialog)
    EVT_BUTTON(qmIntegrityProblemDialog::ID_COPY_INFO, qmIntegrityProblemDialog::OnCopyInfo)
wxEND_EVENT_TABLE()

wxString qmGetSupportEmailAddress()
{
    // Until the maker publishes an address, one under the reserved example domain.
    return "support@veltrane.example";
}

qmIntegrityProblemDialog::qmIntegrityProblemDialog()
{
    Init();
}

qmIntegrityProblemDialog::qmIntegrityProblemDialog(const wxString& details, wxWindow* parent, wxWindowID id,
                                                   const wxString& caption, const wxPoint& pos, const wxSize& size,
                                                   long style)
{
    Init();
    Create(details, parent, id, caption, pos, size, style);
}

void qmIntegrityProblemDialog::Init()
{
    // OnCopyInfo tests this pointer, so it has to be null until CreateControls has made the box.
    m_detailsBox = nullptr;
    m_details.clear();
}

bool qmIntegrityProblemDialog::Create(const wxString& details, wxWindow* parent, wxWindowID id,
                                      const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    m_details = details;
    // Set before the window exists, because the context help style takes effect only at creation.
    // SetExtraStyle replaces the whole set, so the event blocking that dialogs have by default is
    // named again.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    CreateControls();
    qmFitStructureDialog(this);
    return true;
}

void qmIntegrityProblemDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    qmAddStructureHeading(this, body, _("Internal integrity problem"),
                          wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));

    wxStaticText* explanation = new wxStaticText(
        this, wxID_STATIC,
        wxString::Format(
            _("Sorry, the last operation caused a problem in the structure of this project. Press Ignore to ignore "
              "the problem, or Fix to attempt to fix it. You can get back to the previous state by clicking on "
              "Ignore and then Undo.\n\nPlease record the last few operations you did with this project, and copy "
              "the following debug information, a description of what you were doing, and the pvk file itself, to "
              "%s. All information will be treated in strictest confidence. Thank you!"),
            qmGetSupportEmailAddress()));
    // Breaks the text into lines of at most 400 pixels; unwrapped, each paragraph would ask for
    // its full width and stretch the dialog.
    explanation->Wrap(400);
    body->Add(explanation, 0, wxALIGN_LEFT | wxALL, 5);

    body->Add(new wxStaticText(this, wxID_STATIC, _("&Debug details:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP,
              5);
    m_detailsBox = new qmMultiLineTextCtrl(this, ID_DETAILS, wxEmptyString, wxDefaultPosition, wxSize(-1, 150),
                                  wxTE_MULTILINE);
    qmSetStructureControlHelp(m_detailsBox, _("About the problem"));
    // Proportion 1 gives the box the extra height when the user enlarges the dialog.
    body->Add(m_detailsBox, 1, wxEXPAND | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    qmAddStructureButtons(this, buttons,
                          {{ID_COPY_INFO, _("&Copy Info to Clipboard"),
                            _("Copy the debug information to the clipboard.")}},
                          wxALL, 5);
    buttons->AddStretchSpacer();
    // The standard identifiers let wxDialog's own handlers end the modal loop, so neither button
    // needs an entry in the event table.
    qmAddStructureButtons(this, buttons,
                          {{wxID_CANCEL, _("&Ignore"), _("Ignore the problem and continue.")},
                           {wxID_OK, _("&Fix"), _("Try to fix the problem and continue.")}},
                          wxALL, 5);

    m_detailsBox->SetValue(m_details);
}

bool qmIntegrityProblemDialog::ShowToolTips()
{
    return qmStructureUseToolTips();
}

void qmIntegrityProblemDialog::OnCopyInfo(wxCommandEvent& WXUNUSED(event))
{
    // The box is tested first, so the clipboard is never opened on a path that skips the Close
    // below.
    if (!m_detailsBox || !wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    if (!wxTheClipboard->SetData(new wxTextDataObject(m_detailsBox->GetValue())))
        wxMessageBox(_("Sorry, could not add text to the clipboard."), _("Message"), wxOK | wxCENTRE);
    wxTheClipboard->Close();
}

namespace
{
int IntegrityProblemDialogShow(const wxString& report, wxWindow* parent, const wxString& title, const wxSize& size,
                               long style)
{
    qmIntegrityProblemDialog dialog(report, parent, wxID_ANY, title, wxDefaultPosition, size, style);
    // Folds every result other than wxID_OK into wxID_CANCEL, so the caller has two answers to
    // handle.
    return dialog.ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}
} // namespace

void qmInstallIntegrityProblemDialog()
{
    qmSetIntegrityProblemDialogShower(&IntegrityProblemDialogShow);
}
