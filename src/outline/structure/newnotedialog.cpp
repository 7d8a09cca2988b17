/*
 * Asks for the title of a new note and whether it holds text or an image. Create builds the
 * controls, and the transfer methods carry the kind between m_noteKind and the two radio buttons.
 * The title has no such field: GetNoteTitle reads it straight from the text box. OnOK closes the
 * dialog with wxID_OK only once a title has been entered.
 */
#include "outline/structure/newnotedialog.h"

#include "outline/structure/structurehelp.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmNewNoteDialog, wxDialog);

// Handling wxID_OK here replaces the closing behaviour of wxDialog, which lets OnOK keep the
// dialog open. Cancel has no entry and is left to wxDialog.
wxBEGIN_EVENT_TABLE(qmNewNoteDialog, wxDialog)
    EVT_BUTTON(wxID_OK, qmNewNoteDialog::OnOK)
    EVT_TEXT_ENTER(qmNewNoteDialog::ID_NOTE_TITLE, qmNewNoteDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmNewNoteDialog::OnHelp)
wxEND_EVENT_TABLE()

qmNewNoteDialog::qmNewNoteDialog() = default;

qmNewNoteDialog::qmNewNoteDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool qmNewNoteDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    // Set before the window is created, because the context help style has no effect on the title
    // bar afterwards.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    CreateControls();
    // Fits the dialog to its contents and makes that the minimum size; centring follows because it
    // depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void qmNewNoteDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    qmAddStructureHeading(this, body, _("New Note"), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    body->Add(new wxStaticText(this, wxID_STATIC, _("&Title:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    // Enter in the title answers as OK does: the title is all most notes need.
    m_titleField = new wxTextCtrl(this, ID_NOTE_TITLE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER);
    qmSetStructureControlHelp(m_titleField, _("The title of the new note."));
    body->Add(m_titleField, 0, wxEXPAND | wxALL, 5);

    // wxRB_GROUP starts a group that the image button below joins, so selecting one clears the
    // other.
    m_textNoteButton = new wxRadioButton(this, ID_TEXT_NOTE, _("T&ext note"), wxDefaultPosition, wxDefaultSize,
                                         wxRB_GROUP);
    m_textNoteButton->SetValue(true);
    qmSetStructureControlHelp(m_textNoteButton, _("Click to create a text note."));
    body->Add(m_textNoteButton, 0, wxALIGN_LEFT | wxALL, 5);
    m_imageNoteButton = new wxRadioButton(this, ID_IMAGE_NOTE, _("&Image note"));
    m_imageNoteButton->SetValue(false);
    qmSetStructureControlHelp(m_imageNoteButton, _("Click to create an image note."));
    body->Add(m_imageNoteButton, 0, wxALIGN_LEFT | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    qmAddStructureButtons(this, buttons,
                          {{wxID_OK, _("OK"), _("Click to create a new note.")},
                           {wxID_CANCEL, _("Cancel"), _("Click to cancel this operation.")},
                           {wxID_HELP, _("&Help"), _("Click for more help.")}},
                          wxALL, 5);
}

wxString qmNewNoteDialog::GetNoteTitle() const
{
    // Gives an empty title while the text box has not been created.
    return m_titleField ? m_titleField->GetValue() : wxString();
}

bool qmNewNoteDialog::TransferDataToWindow()
{
    // A kind other than these two leaves the buttons as they are, which after CreateControls means
    // text note. The states are set by hand because the buttons carry no validators.
    if (m_textNoteButton && m_imageNoteButton && (m_noteKind == TEXT_NOTE || m_noteKind == IMAGE_NOTE))
    {
        m_textNoteButton->SetValue(m_noteKind == TEXT_NOTE);
        m_imageNoteButton->SetValue(m_noteKind == IMAGE_NOTE);
    }
    return true;
}

bool qmNewNoteDialog::TransferDataFromWindow()
{
    // One button is enough to decide, as the two exclude each other: with the image button
    // selected, the text button reads false and the kind becomes IMAGE_NOTE. Without a button,
    // m_noteKind keeps its value.
    if (m_textNoteButton)
        m_noteKind = m_textNoteButton->GetValue() ? TEXT_NOTE : IMAGE_NOTE;
    return true;
}

bool qmNewNoteDialog::ShowToolTips()
{
    return qmStructureUseToolTips();
}

void qmNewNoteDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    // Stores the kind before the title is checked, so m_noteKind follows the buttons even when the
    // dialog stays open. The result can be ignored because this transfer has no failing path.
    TransferDataFromWindow();
    if (!GetNoteTitle().empty())
    {
        SetReturnCode(wxID_OK);
        EndDialog(wxID_OK);
        return;
    }
    // Reached only with an empty title; the dialog stays open after the message and the chosen
    // kind is kept.
    wxMessageBox(_("Please enter a note title."), _("New Note"), wxOK | wxICON_EXCLAMATION, this);
}

void qmNewNoteDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
