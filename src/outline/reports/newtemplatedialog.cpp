/*
 * Drives a dialog in which the user names a new report template and picks an existing one as its
 * base. Create builds the window, then the controls, then the list of base templates. Validators
 * tie the text box to m_name and the choice to m_baseIndex, so those two members hold what the
 * user entered only after TransferDataFromWindow has run. OnOkClick runs it, checks the name and
 * keeps the dialog open until the name passes.
 */
#include "outline/reports/newtemplatedialog.h"
#include "outline/reports/report.h"

#include "outline/structure/structurehelp.h"

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmNewReportStyleDialog, wxDialog);

// The buttons have ids of their own instead of wxID_OK and wxID_CANCEL, so the built-in wxDialog
// handling of those ids does not run for them. The handlers must transfer the data and end the
// dialog themselves.
wxBEGIN_EVENT_TABLE(qmNewReportStyleDialog, wxDialog)
    EVT_BUTTON(ID_NEW_REPORT_STYLE_OK, qmNewReportStyleDialog::OnOkClick)
    EVT_BUTTON(ID_NEW_REPORT_STYLE_CANCEL, qmNewReportStyleDialog::OnCancelClick)
    EVT_BUTTON(ID_NEW_REPORT_STYLE_HELP, qmNewReportStyleDialog::OnHelpClick)
wxEND_EVENT_TABLE()

namespace
{
// The keystroke validator, IsAcceptableName and the warning text all read this list, so a change
// here reaches all three.
const wxChar* const NewReportStyleExcluded = wxS("-\\&#$\"'`*?!/<>.{}():;");
} // namespace

// Makes no window, as two-step creation and the dynamic class need; Create has to follow before
// the dialog is shown.
qmNewReportStyleDialog::qmNewReportStyleDialog() = default;

qmNewReportStyleDialog::qmNewReportStyleDialog(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

bool qmNewReportStyleDialog::Create(wxWindow* parent, const wxString& title)
{
    // Context help is an extra style that has to be set before the window is created, so this line
    // must stay ahead of wxDialog::Create.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialog")))
        return false;
    // The choice must exist before FillBaseChoice can fill it, and fitting comes last, when the
    // controls and their texts are in place.
    CreateControls();
    FillBaseChoice();
    qmFitStructureDialog(this);
    return true;
}

const wxChar* qmNewReportStyleDialog::GetExcludedCharacters()
{
    return NewReportStyleExcluded;
}

bool qmNewReportStyleDialog::IsAcceptableName(const wxString& name)
{
    // Space is 0x20 and therefore allowed: "Act One" passes, while "Act/One" fails at the slash
    // and a tab fails as a control character.
    const wxString excluded(NewReportStyleExcluded);
    for (wxUniChar c : name)
        if (excluded.Find(c) != wxNOT_FOUND || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

void qmNewReportStyleDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, 5105,
                              _("Please enter a name for the report template, and choose") + wxS("\n") +
                                  _("a template to base the new template on.")),
             0, wxALIGN_LEFT | wxALL, 5);
    top->Add(10, 10, 0, 0, 0);

    auto* fields = new wxFlexGridSizer(2, 2, 0, 0);
    top->Add(fields, 0, wxGROW | wxALL, 5);
    fields->Add(new wxStaticText(this, 5105, _("&Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Keystrokes cannot enter the excluded characters; a pasted name is checked when OK is pressed.
    wxTextValidator validator(wxFILTER_EXCLUDE_CHAR_LIST, &m_name);
    // The text control keeps its own clone of the validator, so the excluded characters must be
    // set before the control is made. The clone still points to m_name.
    validator.SetCharExcludes(NewReportStyleExcluded);
    m_nameField = new wxTextCtrl(this, ID_NEW_REPORT_STYLE_NAME, wxEmptyString, wxDefaultPosition,
                                 wxSize(FromDIP(80), -1), 0, validator);
    qmSetStructureControlHelp(m_nameField, _("Enter the template name here."));
    fields->Add(m_nameField, 1, wxGROW | wxALL, 5);
    fields->Add(new wxStaticText(this, 5105, _("&Based on:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The generic validator stores the selected position, not the text, in m_baseIndex. The choice
    // starts empty and is filled later by FillBaseChoice.
    m_baseChoice = new wxChoice(this, ID_NEW_REPORT_STYLE_BASE, wxDefaultPosition, wxSize(FromDIP(100), -1), 0,
                                nullptr, 0, wxGenericValidator(&m_baseIndex));
    qmSetStructureControlHelp(m_baseChoice, _("Select the base template."));
    fields->Add(m_baseChoice, 1, wxGROW | wxALL, 5);
    // Columns count from 0, so the extra width goes to the fields and not to their labels.
    fields->AddGrowableCol(1);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxGROW | wxALL, 5);
    buttons->AddStretchSpacer();
    qmAddStructureButtons(this, buttons,
                          { { ID_NEW_REPORT_STYLE_OK, _("OK"), _("Confirms creation of the new report template.") },
                            { ID_NEW_REPORT_STYLE_CANCEL, _("Cancel"),
                              _("Cancels creation of the new report template.") },
                            { ID_NEW_REPORT_STYLE_HELP, _("&Help"), _("Shows detailed help for this dialog.") } },
                          wxALL, 5);
    qmSetStructureDefaultButton(this, ID_NEW_REPORT_STYLE_OK);
    m_nameField->SetFocus();
}

void qmNewReportStyleDialog::FillBaseChoice()
{
    if (!m_baseChoice)
        return;
    m_baseChoice->Clear();
    // The choice is unsorted and filled in list order, so item i is template i and the selected
    // position works directly as a list index. Only the shown text is translated;
    // GetBaseTemplateName answers the stored name.
    for (size_t i = 0; i < qmPlotweaveReport::GetTemplateCount(); i++)
        m_baseChoice->Append(wxGetTranslation(qmPlotweaveReport::GetTemplateName(static_cast<int>(i))));
    // With three templates, indexes 0 to 2 are selected and 3 leaves the choice without a
    // selection, as does an empty list.
    if (m_baseIndex >= 0 && m_baseIndex < static_cast<int>(m_baseChoice->GetCount()))
        m_baseChoice->SetSelection(m_baseIndex);
}

wxString qmNewReportStyleDialog::GetBaseTemplateName() const
{
    return qmPlotweaveReport::GetTemplateName(m_baseIndex);
}

void qmNewReportStyleDialog::OnOkClick(wxCommandEvent& WXUNUSED(event))
{
    // Until this call m_name still holds its previous value, so both checks below depend on it
    // coming first.
    if (!TransferDataFromWindow())
        return;
    // The keystroke filter lets pasted text through: the whole name is checked here.
    if (!IsAcceptableName(m_name))
    {
        wxMessageBox(wxString::Format(_("A template name cannot contain any of these characters: %s"),
                                      NewReportStyleExcluded),
                     _("Invalid name"), wxOK | wxICON_WARNING, this);
        return;
    }
    // The comparison is with the names the list holds, not with the translated texts shown in the
    // choice.
    if (qmPlotweaveReport::FindTemplate(m_name))
    {
        wxMessageBox(_("Please choose a unique report template name."), _("Duplicate name"), wxOK | wxICON_WARNING,
                     this);
        return;
    }
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

void qmNewReportStyleDialog::OnCancelClick(wxCommandEvent& WXUNUSED(event))
{
    SetReturnCode(wxID_CANCEL);
    EndDialog(wxID_CANCEL);
}

void qmNewReportStyleDialog::OnHelpClick(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
