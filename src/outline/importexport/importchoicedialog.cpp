/*
 * Asks with two radio buttons where an import comes from and remembers the answer for the next
 * time. CreateControls lays out the window, ties each button to one flag through a validator and
 * then loads the remembered answer into the flags, which wxWidgets copies to the buttons when the
 * dialog is shown. On confirmation TransferDataFromWindow copies the buttons back into the flags
 * and stores the outline-file one.
 */
#include "outline/importexport/importchoicedialog.h"

#include "outline/importexport/importdialogsupport.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveImportChoiceDialog, wxDialog);

qmPlotweaveImportChoiceDialog::qmPlotweaveImportChoiceDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                             const wxPoint& pos, const wxSize& size, long style)
{
    // The flags need values before Create, because the controls built there are bound to them.
    Init();
    Create(parent, id, caption, pos, size, style);
}

void qmPlotweaveImportChoiceDialog::Init()
{
    m_fromOutlineFile = true;
    m_fromTextFile = false;
}

bool qmPlotweaveImportChoiceDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
{
    return qmImportDialogCreate(this, parent, id, caption, pos, size, style, [this]() { CreateControls(); });
}

void qmPlotweaveImportChoiceDialog::CreateControls()
{
    const bool tips = qmImportDialogUseToolTips();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    body->Add(qmImportDialogHeading(this, _("Plotweave Import")), 0, wxALIGN_LEFT | wxALL, 5);
    body->Add(new wxStaticText(this, wxID_STATIC, _("Where would you like to import from?")), 0,
              wxALIGN_LEFT | wxALL, 5);
    body->Add(5, 5, 0, wxALL, 5);

    auto* indented = new wxBoxSizer(wxHORIZONTAL);
    body->Add(indented, 0, wxEXPAND);
    indented->Add(5, 5, 0, wxALL, 5);
    auto* choices = new wxBoxSizer(wxVERTICAL);
    indented->Add(choices, 1, wxEXPAND);

    // The validator keeps the address of the flag, so the flag has to live as long as the button;
    // both calls pass members of the dialog. The first button opens the radio group with
    // wxRB_GROUP, and the second joins it by passing no style.
    const auto addChoice = [&](int id, const wxString& label, const wxString& help, const wxString& note,
                               long style, bool* flag) {
        auto* radio = new wxRadioButton(this, id, label, wxDefaultPosition, wxDefaultSize, style);
        qmImportDialogSetHelp(radio, help, tips);
        radio->SetValidator(wxGenericValidator(flag));
        choices->Add(radio, 0, wxALIGN_LEFT | wxALL, 5);
        auto* noteRow = new wxBoxSizer(wxHORIZONTAL);
        choices->Add(noteRow, 0, wxEXPAND);
        noteRow->Add(5, 5, 0, wxALL, 5);
        noteRow->Add(new wxStaticText(this, wxID_STATIC, note), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return radio;
    };
    addChoice(ID_FROM_OUTLINE_FILE, _("From a Plotweave file"), _("Select to import from a Plotweave (.pvk) file."),
              _("You will be able to choose what elements to import."), wxRB_GROUP, &m_fromOutlineFile)
        ->SetValue(true);
    addChoice(ID_FROM_TEXT_FILE, _("From a formatted text file"), _("Select to import from a formatted text file."),
              _("You will be able to choose how to import the text."), 0, &m_fromTextFile);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    qmImportDialogSetHelp(ok, _("Click to confirm your selection."), tips);
    ok->SetDefault();
    buttons->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    qmImportDialogSetHelp(cancel, _("Click to cancel this operation."), tips);
    buttons->AddButton(cancel);
    buttons->Realize();
    body->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // These values replace the preset SetValue(true) once they are transferred to the buttons. The
    // second flag is the negation of the first, so exactly one button comes on: a stored false
    // gives false and true, the text file.
    m_fromOutlineFile = qmImportDialogReadDefaultedBool(wxS("Import/ImportFromPVK"));
    m_fromTextFile = !m_fromOutlineFile;
}

bool qmPlotweaveImportChoiceDialog::TransferDataFromWindow()
{
    // The base call comes first because it fills the flags from the buttons; stored before it, the
    // setting would be the old answer.
    wxDialog::TransferDataFromWindow();
    qmImportDialogWriteBool(wxS("Import/ImportFromPVK"), m_fromOutlineFile);
    return true;
}
