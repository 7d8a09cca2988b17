/*
 * Edits a private copy of a command list through one set of fields that is rebound to whichever
 * command is selected. SelectCommand is the hub: it writes the fields back to the command bound so
 * far, then points their validators straight at the members of the new one. Row numbers in the
 * list box double as indexes into m_commands, so adding, deleting and renaming change both
 * together. Adding and deleting first call SelectCommand(-1), so that no validator points into the
 * array while it changes. Create copies the commands before it builds the controls, because
 * building them ends by filling the list from that copy.
 */
#include "dialogs/commandeditordialog.h"

#include "foundation/files/paths.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/valgen.h>

bool wxCommandEditorDialog::ms_showToolTips = true;
// Shared by the dialogs of the class and kept after one closes, so an owner that destroys its
// handler has to reset this to null first.
wxCommandEditorHelpHandler* wxCommandEditorDialog::ms_helpHandler = nullptr;
int wxCommandEditorDialog::ms_helpTopicId = 0;

wxIMPLEMENT_DYNAMIC_CLASS(wxCommandEditorDialog, wxScrollingDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(wxCommandEditorDialog, wxScrollingDialog)
    EVT_LISTBOX(ID_COMMAND_LIST, wxCommandEditorDialog::OnCommandSelected)
    EVT_BUTTON(ID_ADD_COMMAND, wxCommandEditorDialog::OnAddCommand)
    EVT_BUTTON(ID_DELETE_COMMAND, wxCommandEditorDialog::OnDeleteCommand)
    EVT_BUTTON(ID_RENAME_COMMAND, wxCommandEditorDialog::OnRenameCommand)
    EVT_BUTTON(ID_BROWSE_COMMAND, wxCommandEditorDialog::OnBrowse)
    EVT_BUTTON(wxID_HELP, wxCommandEditorDialog::OnHelp)
    EVT_UPDATE_UI_RANGE(ID_DELETE_COMMAND, ID_BROWSE_COMMAND, wxCommandEditorDialog::OnUpdateEditable)
    EVT_UPDATE_UI(ID_SHOW_COMMAND, wxCommandEditorDialog::OnUpdateShowCommand)
    EVT_UPDATE_UI(wxID_HELP, wxCommandEditorDialog::OnUpdateHelp)
wxEND_EVENT_TABLE()
// clang-format on

wxCommandEditorDialog::wxCommandEditorDialog()
{
    Init();
}

wxCommandEditorDialog::wxCommandEditorDialog(const wxEditorCommandArray& commands, const wxString& heading,
                                             wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(commands, heading, parent, id, caption, pos, size, style);
}

void wxCommandEditorDialog::Init()
{
    m_headingText = nullptr;
    m_commandList = nullptr;
    m_nameField = nullptr;
    m_commandField = nullptr;
    m_showCheckBox = nullptr;
}

bool wxCommandEditorDialog::Create(const wxEditorCommandArray& commands, const wxString& heading, wxWindow* parent,
                                   wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    m_commands = commands;
    m_heading = heading;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxScrollingDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // SetSizeHints fits the dialog to its contents and makes that the minimum size, so the size
    // passed to Create does not last. Centring follows because it needs the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

bool wxCommandEditorDialog::ShowToolTips()
{
    return ms_helpHandler ? ms_helpHandler->ShowToolTips() : ms_showToolTips;
}

// The tool-tip switch is read while the control is being built, so changing it later affects
// dialogs created afterwards, not an open one. The help text is set either way.
void wxCommandEditorDialog::SetCommandEditorTip(wxWindow* window, const wxString& tip)
{
    window->SetHelpText(tip);
    if (ShowToolTips())
        window->SetToolTip(tip);
}

wxButton* wxCommandEditorDialog::MakeTippedButton(int id, const wxString& label, const wxString& tip)
{
    auto* button = new wxButton(this, id, label);
    SetCommandEditorTip(button, tip);
    return button;
}

void wxCommandEditorDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* content = new wxBoxSizer(wxVERTICAL);
    outer->Add(content, 1, wxGROW | wxALL, ConvertDialogToPixels(wxSize(3, 0)).x);
    const int gap = ConvertDialogToPixels(wxSize(3, 0)).x;

    m_headingText = new wxStaticText(this, wxID_STATIC, _("Editing commands for XXX"));
    content->Add(m_headingText, 0, wxALIGN_LEFT | wxALL, gap);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    content->Add(listRow, 1, wxGROW | wxALL, gap);
    // Without wxLB_SORT the rows stay in the order they were appended, which keeps row i equal to
    // m_commands[i]. A sorted list would bind the fields to the wrong command.
    m_commandList = new wxListBox(this, ID_COMMAND_LIST, wxDefaultPosition,
                                  wxSize(-1, ConvertDialogToPixels(wxSize(0, 74)).y), 0, nullptr, wxLB_SINGLE);
    SetCommandEditorTip(m_commandList, _("Available commands for this file type and role (editing or viewing)."));
    listRow->Add(m_commandList, 1, wxGROW | wxALL, gap);

    auto* buttonColumn = new wxBoxSizer(wxVERTICAL);
    listRow->Add(buttonColumn, 0, wxALIGN_TOP | wxALL, 0);
    for (wxButton* button : {MakeTippedButton(ID_ADD_COMMAND, _("&Add"), _("Click to add a new command.")),
                             MakeTippedButton(ID_DELETE_COMMAND, _("&Delete"), _("Click to delete a command.")),
                             MakeTippedButton(ID_RENAME_COMMAND, _("&Rename"), _("Click to rename the selected command."))})
        buttonColumn->Add(button, 0, wxGROW | wxALL, gap);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    content->Add(grid, 0, wxGROW | wxALL, 0);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
    // Read-only because a name has to change through OnRenameCommand, which checks for duplicates
    // and updates the list row as well.
    m_nameField = new wxTextCtrl(this, ID_COMMAND_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    SetCommandEditorTip(m_nameField, _("A descriptive name for this command."));
    grid->Add(m_nameField, 1, wxGROW | wxALL, gap);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("C&ommand:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
    auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(commandRow, 1, wxGROW | wxALL, 0);
    m_commandField = new wxTextCtrl(this, ID_COMMAND_TEXT, wxEmptyString, wxDefaultPosition,
                                    wxSize(ConvertDialogToPixels(wxSize(200, 0)).x, -1));
    SetCommandEditorTip(m_commandField, _("The editor or viewer program."));
    commandRow->Add(m_commandField, 1, wxGROW | wxALL, gap);
    auto* browse = MakeTippedButton(ID_BROWSE_COMMAND, _("&Browse"), _("Click to browse for an application."));
    commandRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);

    m_showCheckBox = new wxCheckBox(this, ID_SHOW_COMMAND, _("&Show this command"));
    SetCommandEditorTip(m_showCheckBox, _("Check to activate this command."));
    content->Add(m_showCheckBox, 0, wxALIGN_LEFT | wxALL, gap);

    auto* buttonRow = new wxStdDialogButtonSizer;
    content->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, gap);
    buttonRow->AddButton(MakeTippedButton(wxID_OK, _("OK"), _("Click to confirm your changes.")));
    buttonRow->AddButton(MakeTippedButton(wxID_CANCEL, _("Cancel"), _("Click to cancel your changes.")));
    buttonRow->AddButton(MakeTippedButton(wxID_HELP, _("&Help"), _("Shows help on this dialog.")));
    buttonRow->Realize();

    m_headingText->SetLabelText(m_heading);
    // Has to come last: it reaches SelectCommand, which uses the three fields without testing them
    // for null.
    FillCommandList();
}

// Runs the fields' validators, which write through their pointers into the command bound at the
// moment. An unbound field has no validator and is skipped, so calling this before the first
// selection or after SelectCommand(-1) does nothing.
void wxCommandEditorDialog::SaveShownCommand()
{
    for (wxWindow* field : {static_cast<wxWindow*>(m_nameField), static_cast<wxWindow*>(m_commandField),
                            static_cast<wxWindow*>(m_showCheckBox)})
        if (field && field->GetValidator())
            field->GetValidator()->TransferFromWindow();
}

// Saving comes first because replacing a validator drops the pointer to the old command, and with
// it the edits made in the fields. Selecting the same position again therefore loses nothing: the
// values are saved and read back.
void wxCommandEditorDialog::SelectCommand(int position)
{
    SaveShownCommand();
    if (position < 0 || static_cast<size_t>(position) >= m_commands.GetCount())
    {
        // The base validator clones to nothing, so the fields end up unbound.
        m_nameField->SetValidator(wxDefaultValidator);
        m_commandField->SetValidator(wxDefaultValidator);
        m_showCheckBox->SetValidator(wxDefaultValidator);
        m_nameField->ChangeValue(wxEmptyString);
        m_commandField->ChangeValue(wxEmptyString);
        m_showCheckBox->SetValue(false);
        return;
    }
    wxEditorCommand& command = m_commands[static_cast<size_t>(position)];
    // The validators hold addresses inside this array element, so it must neither move nor go away
    // while bound. SetValidator clones the temporary but does not fill the control, hence the
    // explicit transfers below.
    m_nameField->SetValidator(wxGenericValidator(&command.m_title));
    m_commandField->SetValidator(wxGenericValidator(&command.m_command));
    m_showCheckBox->SetValidator(wxGenericValidator(&command.m_enabled));
    m_nameField->GetValidator()->TransferToWindow();
    m_commandField->GetValidator()->TransferToWindow();
    m_showCheckBox->GetValidator()->TransferToWindow();
}

void wxCommandEditorDialog::FillCommandList()
{
    SelectCommand(-1);
    m_commandList->Clear();
    for (size_t i = 0; i < m_commands.GetCount(); ++i)
        m_commandList->Append(m_commands[i].GetTitle());
    if (!m_commands.IsEmpty())
    {
        // Selecting a row in code sends no event, so SelectCommand has to be called as well.
        m_commandList->SetSelection(0);
        SelectCommand(0);
    }
}

void wxCommandEditorDialog::OnCommandSelected(wxCommandEvent& event)
{
    SelectCommand(event.GetSelection());
}

// Compares with the list rows, whose texts match the titles in m_commands: with "Gedit" in the
// list, "gedit" is found and refused.
bool wxCommandEditorDialog::RefuseDuplicateName(const wxString& name)
{
    if (m_commandList->FindString(name, false) == wxNOT_FOUND)
        return false;
    wxMessageBox(_("A command with this name already exists. Please choose another name."), _("New Command"),
                 wxOK | wxICON_EXCLAMATION, this);
    return true;
}

void wxCommandEditorDialog::OnAddCommand(wxCommandEvent& WXUNUSED(event))
{
    const wxString name =
        wxGetTextFromUser(_("Please enter a new command name"), _("New Command"), wxEmptyString, this);
    if (name.empty() || RefuseDuplicateName(name))
        return;

    // Adding may move the array's elements, so the fields are unbound, and their edits saved,
    // beforehand.
    SelectCommand(-1);
    wxEditorCommand command;
    command.SetTitle(name);
    m_commands.Add(command);
    // Both were extended at the end, so the returned row is also the new command's index: with
    // three commands before, it is 3 in both.
    const int position = m_commandList->Append(name);
    m_commandList->SetSelection(position);
    SelectCommand(position);
}

void wxCommandEditorDialog::OnDeleteCommand(wxCommandEvent& WXUNUSED(event))
{
    const int position = m_commandList->GetSelection();
    if (position == wxNOT_FOUND)
        return;
    // Only a Yes deletes: closing the question is not consent.
    const int answer = wxMessageBox(wxString::Format(_("Delete %s?"), m_commandList->GetString(position)),
                                    _("Delete Command"), wxYES_NO | wxICON_QUESTION, this);
    if (answer != wxYES)
        return;

    // Without unbinding, the next save would write through the validators into the removed
    // command.
    SelectCommand(-1);
    m_commands.RemoveAt(static_cast<size_t>(position));
    m_commandList->Delete(static_cast<unsigned>(position));
    if (m_commandList->GetCount() > 0)
    {
        m_commandList->SetSelection(0);
        SelectCommand(0);
    }
}

void wxCommandEditorDialog::OnRenameCommand(wxCommandEvent& WXUNUSED(event))
{
    const int position = m_commandList->GetSelection();
    if (position == wxNOT_FOUND)
        return;
    wxEditorCommand& command = m_commands[static_cast<size_t>(position)];
    const wxString name =
        wxGetTextFromUser(_("Please enter a new command name"), _("Rename Command"), command.GetTitle(), this);
    if (name.empty())
        return;
    // The entry itself matches a change of case only, which is refused like any other duplicate.
    if (name != command.GetTitle() && RefuseDuplicateName(name))
        return;

    m_commandList->SetString(static_cast<unsigned>(position), name);
    // The field must follow the new name: it is bound to the title, so the next SaveShownCommand
    // would otherwise copy the old name back over it. ChangeValue does this without a text event.
    m_nameField->ChangeValue(name);
    command.SetTitle(name);
}

void wxCommandEditorDialog::OnBrowse(wxCommandEvent& WXUNUSED(event))
{
    // Programs on Linux have no extension to filter by.
    const wxFileName current(m_commandField->GetValue());
    wxFileDialog dialog(this, _("Choose a command"), qmChooserStartFolder(current.GetPath()), current.GetFullName(),
                        _("All files (*)|*"),
                        wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    // The choice goes into the field; the command itself gets it at the next save, just like typed
    // text.
    if (dialog.ShowModal() == wxID_OK)
        m_commandField->SetValue(dialog.GetPath());
}

void wxCommandEditorDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    if (ms_helpHandler)
        ms_helpHandler->ShowHelp(ms_helpTopicId, this);
}

// The event table sends the ids from 21503 to 21507 here: Delete, Rename, the name, the command
// line and Browse. A control given an id in that range falls under the same rule. A default
// command fails the type test, so these are disabled for it.
void wxCommandEditorDialog::OnUpdateEditable(wxUpdateUIEvent& event)
{
    const int position = m_commandList ? m_commandList->GetSelection() : wxNOT_FOUND;
    event.Enable(position != wxNOT_FOUND && static_cast<size_t>(position) < m_commands.GetCount() &&
                 m_commands[static_cast<size_t>(position)].GetType() != wxEDITOR_COMMAND_DEFAULT);
}

// Asks for a selection but not for a type, because a default command may be switched off.
void wxCommandEditorDialog::OnUpdateShowCommand(wxUpdateUIEvent& event)
{
    event.Enable(m_commandList && m_commandList->GetSelection() != wxNOT_FOUND);
}

void wxCommandEditorDialog::OnUpdateHelp(wxUpdateUIEvent& event)
{
    event.Enable(ms_helpTopicId != 0);
}
