/*
 * Lets the writer choose, edit, add, rename, delete and load workspaces on one scrolling page. The
 * controls carry validators that point straight into the selected workspace, so moving to another
 * one means writing the fields back, rebinding them and filling them again; SetConfiguration does
 * this in a fixed order. While it fills the fields, m_updating keeps their text events from
 * writing half-changed data. The workspace box and the default box list the same names, the second
 * shifted by one for "<None>", and adding, renaming and deleting keep the two in step. The default
 * workspace is stored as a name through the project manager.
 */
#include "desktop/home/workspaces.h"

#include "filesets/filesetsinstall.h"
#include "filesets/workspaces.h"
#include "foundation/files/appfunctions.h"
#include "foundation/files/paths.h"
#include "foundation/ui/comboentry.h"
#include "foundation/ui/helppopup.h"
#include "images/chosenpathfiledialog.h"
#include "projects/projectmanager.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/servicehooks.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/settings.h>
#include <wx/textdlg.h>
#include <wx/valgen.h>

namespace
{
// Shows the entry at index in a workspace box, or no name at all for wxNOT_FOUND: the toolkit's box keeps
// showing the text of an entry deleted under it (the last workspace's name after its deletion) when only
// its selection is cleared, and a read-only box takes no text that is not one of its entries.
void WorkspacesShowEntry(wxComboBox* box, int index)
{
    box->SetSelection(index);
    // The qualified call goes past the combo box's own handling of text, and ChangeValue raises no
    // text event.
    if (index == wxNOT_FOUND)
        box->wxTextEntry::ChangeValue(wxEmptyString);
}

// Holds a workspace name or "<None>", not a position, so renaming or deleting the default
// workspace has to write it again.
const wxChar* const kWorkspacesDefaultKey = wxT("General/DefaultConfiguration");

// Stored as it stands (the start-up compares with it), so not translated.
wxString WorkspacesNoneEntry()
{
    return wxT("<None>");
}
}

// Set while SetConfiguration runs, so that a call coming back into it through an event returns at
// once. It is static and so shared by all panels: a switch running in one of them blocks a switch
// in another.
bool qmWorkspacesPanel::sm_settingConfiguration = false;
// A list that stands in for the program's own when it is set. Only the pointer is kept, and
// nothing here deletes the list.
qmFileConfigurations* qmWorkspacesPanel::sm_list = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(qmWorkspacesPanel, wxScrolledWindow);

// Controls that make sense only for a selected workspace share OnUpdateNeedsWorkspace, which greys
// them together. The box for closing projects is not among them because it edits a program
// setting, and the default choice works without a selection too.
wxBEGIN_EVENT_TABLE(qmWorkspacesPanel, wxScrolledWindow)
    EVT_COMBOBOX(ID_WORKSPACE_CHOICE, qmWorkspacesPanel::OnWorkspaceSelected)
    EVT_BUTTON(ID_WORKSPACE_LOAD_NOW, qmWorkspacesPanel::OnLoadNow)
    EVT_UPDATE_UI(ID_WORKSPACE_LOAD_NOW, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_BUTTON(ID_WORKSPACE_ADD, qmWorkspacesPanel::OnAddWorkspace)
    EVT_UPDATE_UI(ID_WORKSPACE_ADD, qmWorkspacesPanel::OnUpdateAddWorkspace)
    EVT_BUTTON(ID_WORKSPACE_DELETE, qmWorkspacesPanel::OnDeleteWorkspace)
    EVT_UPDATE_UI(ID_WORKSPACE_DELETE, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_BUTTON(ID_WORKSPACE_RENAME, qmWorkspacesPanel::OnRenameWorkspace)
    EVT_UPDATE_UI(ID_WORKSPACE_RENAME, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_TEXT(ID_WORKSPACE_SCRAPBOOK, qmWorkspacesPanel::OnFileNameChanged)
    EVT_UPDATE_UI(ID_WORKSPACE_SCRAPBOOK, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_TEXT(ID_WORKSPACE_NOTEBOOK, qmWorkspacesPanel::OnFileNameChanged)
    EVT_UPDATE_UI(ID_WORKSPACE_NOTEBOOK, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_TEXT(ID_WORKSPACE_JOURNAL, qmWorkspacesPanel::OnFileNameChanged)
    EVT_UPDATE_UI(ID_WORKSPACE_JOURNAL, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_TEXT(ID_WORKSPACE_STORY, qmWorkspacesPanel::OnFileNameChanged)
    EVT_UPDATE_UI(ID_WORKSPACE_STORY, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_TEXT(ID_WORKSPACE_PINBOARD, qmWorkspacesPanel::OnFileNameChanged)
    EVT_UPDATE_UI(ID_WORKSPACE_PINBOARD, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_BUTTON(ID_WORKSPACE_BROWSE_SCRAPBOOK, qmWorkspacesPanel::OnBrowseScrapbook)
    EVT_UPDATE_UI(ID_WORKSPACE_BROWSE_SCRAPBOOK, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_BUTTON(ID_WORKSPACE_BROWSE_NOTEBOOK, qmWorkspacesPanel::OnBrowseNotebook)
    EVT_UPDATE_UI(ID_WORKSPACE_BROWSE_NOTEBOOK, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_BUTTON(ID_WORKSPACE_BROWSE_JOURNAL, qmWorkspacesPanel::OnBrowseJournal)
    EVT_UPDATE_UI(ID_WORKSPACE_BROWSE_JOURNAL, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_BUTTON(ID_WORKSPACE_BROWSE_STORY, qmWorkspacesPanel::OnBrowseStory)
    EVT_UPDATE_UI(ID_WORKSPACE_BROWSE_STORY, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_BUTTON(ID_WORKSPACE_BROWSE_PINBOARD, qmWorkspacesPanel::OnBrowsePinboard)
    EVT_UPDATE_UI(ID_WORKSPACE_BROWSE_PINBOARD, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_CHECKBOX(ID_WORKSPACE_RELATIVE, qmWorkspacesPanel::OnRelativeClicked)
    EVT_UPDATE_UI(ID_WORKSPACE_RELATIVE, qmWorkspacesPanel::OnUpdateNeedsWorkspace)
    EVT_CHECKBOX(ID_WORKSPACE_CLOSE_PROJECTS, qmWorkspacesPanel::OnCloseProjectsClicked)
    EVT_BUTTON(ID_WORKSPACE_CHANGE_DRIVE, qmWorkspacesPanel::OnChangeDrive)
    EVT_UPDATE_UI(ID_WORKSPACE_CHANGE_DRIVE, qmWorkspacesPanel::OnUpdateChangeDrive)
    EVT_COMBOBOX(ID_WORKSPACE_DEFAULT, qmWorkspacesPanel::OnDefaultWorkspaceSelected)
    EVT_BUTTON(wxID_HELP, qmWorkspacesPanel::OnHelp)
wxEND_EVENT_TABLE()

qmWorkspacesPanel::qmWorkspacesPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

// The list is fetched before the controls are made because CreateControls ends by showing its
// first workspace. A list given through SetWorkspaceList therefore has to be in place before the
// page is created.
bool qmWorkspacesPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    m_list = GetWorkspaceList();
    if (!wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

// Adds the width of a vertical scroll bar to what the sizer needs, so that the bar, when it
// appears, takes no room from the controls. With a sizer minimum of 300 and a bar of 16 the page
// asks for at least 316. The height is left alone, since the page can scroll.
wxSize qmWorkspacesPanel::DoGetBestSize() const
{
    wxSize best = wxScrolledWindow::DoGetBestSize();
    if (wxSizer* sizer = GetSizer())
        best.x = wxMax(best.x, sizer->GetMinSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
    return best;
}

// The caller keeps the list alive for as long as panels use it; null returns to the program's
// workspaces.
void qmWorkspacesPanel::SetWorkspaceList(qmFileConfigurations* list)
{
    sm_list = list;
}

// The result can be null when neither list exists, so the users of m_list test it first.
qmFileConfigurations* qmWorkspacesPanel::GetWorkspaceList()
{
    return sm_list ? sm_list : qmGetProgramWorkspaces();
}

// Asks the application's services when there are any, and otherwise falls back to this class's own
// setting.
bool qmWorkspacesPanel::ShowToolTips()
{
    const qmApplicationServices* services = qmFindApplicationServices();
    return services ? services->UseToolTips() : GetToolTipsSetting();
}

// The order at the end matters: the settings are bound and shown first, and only then is a
// workspace selected, because selecting one begins by reading every bound control back.
void qmWorkspacesPanel::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    outer->Add(sizer, 1, wxEXPAND | wxALL, 2);

    const auto addLabel = [this, sizer](const wxString& text) {
        sizer->Add(new wxStaticText(this, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, 0, wxT("staticText")),
                   0, wxLEFT | wxRIGHT | wxTOP, 5);
    };
    const auto makeButton = [this](int id, const wxString& text, const wxString& help) {
        auto* button = new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                                    wxDefaultValidator, wxT("button"));
        qmSetControlHelp(button, help);
        return button;
    };
    const auto makeChoice = [this](int id, const wxString& help) {
        auto* choice = new wxComboBox(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxArrayString(),
                                      wxCB_READONLY, wxDefaultValidator, wxT("comboBox"));
        // As wide as the file fields at least, never as wide as the longest name: the page's width sets
        // the organizer's least width, and a long name is cut in its box instead.
        choice->SetMinSize(wxSize(150, -1));
        qmSetControlHelp(choice, help);
        return choice;
    };

    addLabel(_("&Workspace:"));
    m_workspaceChoice = makeChoice(ID_WORKSPACE_CHOICE, _("The known workspaces."));
    sizer->Add(m_workspaceChoice, 0, wxEXPAND | wxALL, 5);

    auto* commands = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(commands, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    commands->Add(makeButton(ID_WORKSPACE_LOAD_NOW, _("Load Now"), _("Click to load the files in this workspace.")),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    commands->AddStretchSpacer();
    commands->Add(makeButton(ID_WORKSPACE_ADD, _("&Add"), _("Click to create a new workspace.")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 2);
    commands->Add(makeButton(ID_WORKSPACE_DELETE, _("&Delete"), _("Click to delete the selected workspace.")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 2);
    commands->Add(makeButton(ID_WORKSPACE_RENAME, _("&Rename"), _("Click to rename the selected workspace.")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 2);

    // Builds a caption, a stretching field and its browse button, and returns the field so that it
    // can be bound to a workspace later. The field starts without a validator, so transfers pass
    // over it until BindWorkspace gives it one.
    const auto addFileRow = [&](const wxString& label, int fieldId, const wxString& fieldHelp, int browseId,
                                const wxString& browseHelp) {
        addLabel(label);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
        auto* field = new wxTextCtrl(this, fieldId, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0,
                                     wxDefaultValidator, wxT("text"));
        qmSetControlHelp(field, fieldHelp);
        row->Add(field, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        row->Add(makeButton(browseId, wxT("..."), browseHelp), 0, wxALIGN_CENTER_VERTICAL);
        return field;
    };
    m_scrapbookCtrl = addFileRow(_("&Scrapbook:"), ID_WORKSPACE_SCRAPBOOK, _("The location of the scrapbook file."),
                                 ID_WORKSPACE_BROWSE_SCRAPBOOK, _("Click to browse for a scrapbook file."));
    m_notebookCtrl = addFileRow(_("&Notebook:"), ID_WORKSPACE_NOTEBOOK, _("The location of the notebook file."),
                                ID_WORKSPACE_BROWSE_NOTEBOOK, _("Click to browse for a notebook file."));
    m_journalCtrl = addFileRow(_("&Journal:"), ID_WORKSPACE_JOURNAL, _("The location of the journal file."),
                               ID_WORKSPACE_BROWSE_JOURNAL, _("Click to browse for a journal file."));
    m_storyCtrl = addFileRow(_("&Story:"), ID_WORKSPACE_STORY, _("The location of the Plotweave file."),
                             ID_WORKSPACE_BROWSE_STORY, _("Click to browse for a Plotweave file."));
    m_pinboardCtrl = addFileRow(_("&Pinboard:"), ID_WORKSPACE_PINBOARD, _("The location of the pinboard file."),
                                ID_WORKSPACE_BROWSE_PINBOARD, _("Click to browse for a pinboard file."));

    m_closeProjectsCtrl = new wxCheckBox(this, ID_WORKSPACE_CLOSE_PROJECTS, _("Cl&ose all projects before loading"),
                                         wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, wxT("check"));
    qmSetControlHelp(m_closeProjectsCtrl, _("Check to close all projects before loading a workspace."));
    sizer->Add(m_closeProjectsCtrl, 0, wxALL, 5);
    m_relativeCtrl = new wxCheckBox(this, ID_WORKSPACE_RELATIVE, _("&File names relative to external drive"),
                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, wxT("check"));
    qmSetControlHelp(m_relativeCtrl, _("Check to allow files to be loaded from any drive."));
    sizer->Add(m_relativeCtrl, 0, wxALL, 5);

    auto* driveRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(driveRow, 0, wxEXPAND | wxALL, 5);
    driveRow->Add(new wxStaticText(this, wxID_STATIC, _("External &drive:"), wxDefaultPosition, wxDefaultSize, 0,
                                   wxT("staticText")),
                  0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // Read-only: the drive changes only through the button beside it, and OnChangeDrive then
    // refreshes this field.
    m_externalDriveCtrl = new wxTextCtrl(this, ID_WORKSPACE_EXTERNAL_DRIVE, wxEmptyString, wxDefaultPosition,
                                         wxSize(80, -1), wxTE_READONLY, wxDefaultValidator, wxT("text"));
    qmSetControlHelp(m_externalDriveCtrl, _("The nominated external drive, if any"));
    driveRow->Add(m_externalDriveCtrl, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    driveRow->Add(makeButton(ID_WORKSPACE_CHANGE_DRIVE, _("Chan&ge"), _("Click to change the mobile drive.")), 0,
                  wxALIGN_CENTER_VERTICAL);

    addLabel(_("&Default workspace:"));
    auto* defaultRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(defaultRow, 0, wxEXPAND | wxALL, 5);
    m_defaultChoice = makeChoice(ID_WORKSPACE_DEFAULT, _("Select the workspace to load on startup."));
    defaultRow->Add(m_defaultChoice, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    defaultRow->Add(makeButton(wxID_HELP, _("&Help"), _("Click for more help.")), 0, wxALIGN_CENTER_VERTICAL);

    // The two settings are bound for the life of the page.
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    // A generic validator keeps the address it is given and not a copy of the value, so the
    // settings object must outlive this page. Without settings the box works on the panel's own
    // m_closeProjects, and the choice lasts no longer than the panel.
    m_closeProjectsCtrl->SetValidator(
        wxGenericValidator(settings ? &settings->m_clearProjectsBeforeLoadingWorkspace : &m_closeProjects));
    // Filled before the transfer below, which copies it into the field. It has to be a member
    // because the validator goes on using its address.
    m_externalDrive = qmGetSettingsHost().GetExternalDrive();
    m_externalDriveCtrl->SetValidator(wxGenericValidator(&m_externalDrive));
    // Must come before RefreshWorkspaces. SetConfiguration starts by reading the controls back,
    // and a new check box is unchecked: with the setting at true, leaving out this transfer would
    // write false over it.
    TransferDataToWindow();

    if (ShowToolTips())
        SetToolTip(_("A workspace is a collection of files that can be loaded in a single operation, for example "
                     "from an external drive."));
    qmHelpPopupText help(_("Workspaces"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("Define and load workspaces here."));
    help.AddHelpLink(1130);
    SetHelpText(help.ToHtml());
    SetScrollRate(10, 10);

    // Starts on the first workspace; with an empty or absent list nothing is bound and the boxes
    // are filled with "<None>" alone.
    RefreshWorkspaces(m_list && m_list->GetCount() > 0 ? m_list->GetConfiguration(0) : nullptr);
}

// ---- The choices and the edited workspace ----

void qmWorkspacesPanel::RefreshWorkspaces(qmFileConfiguration* workspace)
{
    // Rebuilds both boxes from the list and then shows the stored default. A null workspace means
    // that only the boxes are refilled and the binding of the fields is not touched.
    m_workspaceChoice->Clear();
    m_defaultChoice->Clear();
    // "<None>" takes position 0, so the workspace at position n of the first box is at n + 1 here.
    // With workspaces A and B, B is entry 1 there and entry 2 here. Renaming and deleting count on
    // this shift.
    m_defaultChoice->Append(WorkspacesNoneEntry());
    for (size_t index = 0; m_list && index < m_list->GetCount(); ++index)
    {
        const wxString& name = m_list->GetConfiguration(index)->m_name;
        m_workspaceChoice->Append(name);
        m_defaultChoice->Append(name);
    }

    wxString value;
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->ReadString(kWorkspacesDefaultKey, &value);
    // The stored name is matched without regard to case. An empty value or a name no longer in the
    // list shows "<None>", but the stored setting is not changed by that.
    const int found = value.empty() ? wxNOT_FOUND : m_defaultChoice->FindString(value, false);
    m_defaultChoice->SetSelection(found == wxNOT_FOUND ? 0 : found);

    if (workspace)
        SetConfiguration(workspace, true);
}

// Makes the workspace, or none for null, the one being edited. The old workspace must still be
// alive when this is called, because its last edits are written into it before the fields are
// bound to the new one.
void qmWorkspacesPanel::SetConfiguration(qmFileConfiguration* workspace, bool selectInChoice)
{
    if (sm_settingConfiguration)
        return;
    sm_settingConfiguration = true;

    // The fields may hold edits the previous workspace has not taken yet.
    TransferDataFromWindow();
    // Callers pass false when the box already shows the right entry, as after a choice by the
    // writer, or when they put the box in order themselves, as deletion does. A null workspace
    // blanks the box.
    if (selectInChoice)
    {
        const int index = workspace ? m_workspaceChoice->FindString(workspace->m_name, true) : wxNOT_FOUND;
        WorkspacesShowEntry(m_workspaceChoice, index);
    }

    m_workspace = workspace;
    // Filling one field may raise a text event while the others still show the old workspace.
    // Without this flag, setting the scrapbook name would make OnFileNameChanged copy the old
    // notebook name into the new workspace.
    m_updating = true;
    BindWorkspace(workspace);
    TransferDataToWindow();
    m_updating = false;

    sm_settingConfiguration = false;
}

// Points the validators at the members of the workspace; SetValidator replaces the one a control
// had. It moves no data for a workspace, so TransferDataToWindow has to follow.
void qmWorkspacesPanel::BindWorkspace(qmFileConfiguration* workspace)
{
    wxTextCtrl* const fields[] = { m_scrapbookCtrl, m_notebookCtrl, m_journalCtrl, m_storyCtrl, m_pinboardCtrl };
    if (!workspace)
    {
        // The default validator stands for no validator, so the controls lose their hold on the
        // former workspace and later transfers skip them. For that reason they are emptied by hand
        // here.
        for (wxTextCtrl* field : fields)
        {
            field->SetValidator(wxDefaultValidator);
            field->ChangeValue(wxEmptyString);
        }
        m_relativeCtrl->SetValidator(wxDefaultValidator);
        m_relativeCtrl->SetValue(false);
        return;
    }
    // Paired with the fields by position: a file kind added to one array needs its partner at the
    // same place in the other, or a field would edit the wrong name.
    wxString* const values[] = { &workspace->m_scrapbook, &workspace->m_notebook, &workspace->m_journal,
                                 &workspace->m_story, &workspace->m_pinboard };
    for (size_t index = 0; index < WXSIZEOF(fields); ++index)
        fields[index]->SetValidator(wxGenericValidator(values[index]));
    m_relativeCtrl->SetValidator(wxGenericValidator(&workspace->m_relative));
}

// Finds the workspace by its name, which works because AskWorkspaceName refuses a name the list
// already has. An empty selection that matches nothing leaves the page as it is.
void qmWorkspacesPanel::OnWorkspaceSelected(wxCommandEvent& /*event*/)
{
    if (!m_list)
        return;
    if (qmFileConfiguration* workspace = m_list->FindConfiguration(m_workspaceChoice->GetStringSelection()))
        SetConfiguration(workspace, false);
}

// Writes each change at once, so loading a workspace needs no separate step to collect the fields.
// The transfer covers every control with a validator, not just the one that changed, and is
// therefore held back while the page is being filled.
void qmWorkspacesPanel::OnFileNameChanged(wxCommandEvent& /*event*/)
{
    if (!m_updating)
        TransferDataFromWindow();
}

void qmWorkspacesPanel::OnUpdateNeedsWorkspace(wxUpdateUIEvent& event)
{
    event.Enable(m_workspace != nullptr);
}

void qmWorkspacesPanel::OnUpdateAddWorkspace(wxUpdateUIEvent& event)
{
    // Without the program's list of workspaces there is nowhere to add one.
    event.Enable(m_list != nullptr);
}

void qmWorkspacesPanel::OnLoadNow(wxCommandEvent& /*event*/)
{
    if (!m_workspace)
        return;
    // The application reports each file it cannot open.
    qmOpenProgramWorkspace(*m_workspace);
}

// ---- Adding, renaming, deleting ----

bool qmWorkspacesPanel::AskWorkspaceName(const wxString& message, const wxString& caption, const wxString& initial,
                                         wxString& name)
{
    // Returns true only for a name that was confirmed, is not empty, differs from the initial one
    // and is not in the list. The name may have been overwritten even when the result is false, so
    // callers use it only after true.
    wxWindow* parent = GetTopLevelParentWindow(this);
    wxTextEntryDialog dialog(parent, message, caption, initial, wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetValue();
    // An unchanged name in a rename ends quietly; without this test the search below would find
    // the workspace itself and report a duplicate. When adding, the initial name is empty, so an
    // empty answer goes on to the warning.
    if (name == initial && !initial.empty())
        return false;
    // The workspaces file keeps one group per name, so a nameless workspace could not be kept.
    if (name.empty())
    {
        qmMessageBox(_("Sorry, a workspace needs a name."), caption, wxOK | wxICON_WARNING, parent);
        return false;
    }
    if (m_list && m_list->FindConfiguration(name))
    {
        qmMessageBox(_("Sorry, a workspace with this name already exists."), caption, wxOK | wxICON_WARNING, parent);
        return false;
    }
    return true;
}

void qmWorkspacesPanel::OnAddWorkspace(wxCommandEvent& /*event*/)
{
    wxString name;
    if (!m_list || !AskWorkspaceName(_("New workspace name:"), _("Add Workspace"), wxEmptyString, name))
        return;
    auto* workspace = new qmFileConfiguration(name);
    // The workspace joins the list and both boxes before it is selected, because SetConfiguration
    // looks its name up in the box. Going to the end of both boxes keeps the shift of one between
    // them.
    m_list->Append(workspace);
    m_workspaceChoice->Append(name);
    m_defaultChoice->Append(name);
    SetConfiguration(workspace, true);
    UpdateWorkspaceMenus();
}

void qmWorkspacesPanel::OnRenameWorkspace(wxCommandEvent& /*event*/)
{
    const int selection = m_workspaceChoice->GetSelection();
    if (selection == wxNOT_FOUND || !m_workspace)
        return;
    const wxString old = m_workspaceChoice->GetString(selection);
    wxString name;
    if (!AskWorkspaceName(_("Workspace name:"), _("Edit Workspace"), old, name))
        return;

    // The object stays the same and only its name changes, so the validators bound to its other
    // members remain valid and need no rebinding.
    m_workspace->m_name = name;
    qmRenameComboEntry(m_workspaceChoice, selection, name);

    // The default choice lists the workspaces in the same order after its "<None>".
    const bool wasDefault = m_defaultChoice->GetStringSelection() == old;
    // The third workspace, for example, is at selection 2 in the first box and at 3 here. Whether
    // it was the default had to be asked before this entry gets its new text, since the comparison
    // uses the old name.
    const int defaultIndex = selection + 1;
    if (defaultIndex < int(m_defaultChoice->GetCount()))
        qmRenameComboEntry(m_defaultChoice, defaultIndex, name);
    // The selection is put back if the renaming moved it. SetSelection raises no selection event,
    // so the new name is written explicitly; otherwise the setting would go on naming a workspace
    // that is no longer there.
    if (wasDefault)
    {
        if (m_defaultChoice->GetSelection() != defaultIndex)
            m_defaultChoice->SetSelection(defaultIndex);
        WriteDefaultWorkspace(name);
    }
    UpdateWorkspaceMenus();
}

// Takes the workspace out of the list, unbinds the controls from it, and only then deletes it. It
// then repairs the two boxes and the stored default, and moves on to the first workspace left.
void qmWorkspacesPanel::OnDeleteWorkspace(wxCommandEvent& /*event*/)
{
    const int selection = m_workspaceChoice->GetSelection();
    if (selection == wxNOT_FOUND || !m_workspace || !m_list)
        return;
    qmFileConfiguration* workspace = m_workspace;
    // Copied, because the comparison with the default comes after the object is gone.
    const wxString name = workspace->m_name;
    m_list->RemoveConfiguration(workspace);
    // Has to run before the deletion: the switch writes the fields into the old workspace one last
    // time and then drops the validators that point into it. Deleting first would leave them
    // writing into freed memory.
    SetConfiguration(nullptr, false);
    m_workspaceChoice->Delete(selection);
    WorkspacesShowEntry(m_workspaceChoice, wxNOT_FOUND);
    delete workspace;

    // Read before the entry is removed, since removing it may change or clear the selection.
    const wxString defaultName = m_defaultChoice->GetStringSelection();
    const int defaultIndex = selection + 1;
    if (defaultIndex < int(m_defaultChoice->GetCount()))
        m_defaultChoice->Delete(defaultIndex);
    if (defaultName == name)
    {
        m_defaultChoice->SetSelection(0);
        WriteDefaultWorkspace(WorkspacesNoneEntry());
    }
    else
    {
        // Looks the default up again by name because its position can have moved: with "<None>",
        // A, B and C, deleting A takes C from 3 to 2. The setting is not written, as the name is
        // still the same.
        const int kept = m_defaultChoice->FindString(defaultName, true);
        m_defaultChoice->SetSelection(kept == wxNOT_FOUND ? 0 : kept);
    }

    // With no workspace left the page stays unbound, and the update handlers grey the controls
    // that need one.
    if (m_list->GetCount() > 0)
        SetConfiguration(m_list->GetConfiguration(0), true);
    UpdateWorkspaceMenus();
}

// Without a project manager nothing is stored, and the default box alone shows the choice.
void qmWorkspacesPanel::WriteDefaultWorkspace(const wxString& name)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->WriteString(kWorkspacesDefaultKey, name);
}

// Each main frame has its own menu of workspace names, so all of them are told after an addition,
// a renaming or a deletion. Frames that give no interface are passed over.
void qmWorkspacesPanel::UpdateWorkspaceMenus()
{
    for (qmMainFrame* frame : qmGetMainFrames())
        if (qmMainFrameInterface* access = qmMainFrameAccess(frame))
            access->UpdateWorkspacesMenu();
}

// The text itself is stored, "<None>" included, in the same form that RefreshWorkspaces looks up.
void qmWorkspacesPanel::OnDefaultWorkspaceSelected(wxCommandEvent& /*event*/)
{
    WriteDefaultWorkspace(m_defaultChoice->GetStringSelection());
}

// ---- The file names ----

void qmWorkspacesPanel::Browse(wxTextCtrl* field, const wxString& title, const wxString& wildcard)
{
    // Opens the chooser where the current file is: "/home/me/book.qms" gives the folder "/home/me"
    // and the file "book.qms". With an empty field, or a bare file name, the folder is empty and
    // qmChooserStartFolder settles where to begin.
    const wxString current = field->GetValue();
    wxString folder, file;
    if (!current.empty())
    {
        const wxFileName name(current);
        folder = name.GetPath();
        file = name.GetFullName();
    }
    wxChosenPathFileDialog dialog(GetTopLevelParentWindow(this), title, qmChooserStartFolder(folder), file, wildcard,
                                  wxFD_OPEN,
                                  wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetChosenPath();
    // SetValue is used for its text event, which takes the path through OnFileNameChanged into the
    // workspace. ChangeValue would show the path without storing it.
    if (!path.empty())
        field->SetValue(path);
}

void qmWorkspacesPanel::OnBrowseScrapbook(wxCommandEvent& /*event*/)
{
    Browse(m_scrapbookCtrl, _("Scrapbook File"), _("Scrapbook files (*.qms)|*.qms"));
}

void qmWorkspacesPanel::OnBrowseNotebook(wxCommandEvent& /*event*/)
{
    Browse(m_notebookCtrl, _("Notebook File"), _("Notebook files (*.qmn)|*.qmn"));
}

void qmWorkspacesPanel::OnBrowseJournal(wxCommandEvent& /*event*/)
{
    Browse(m_journalCtrl, _("Journal File"), _("Journal files (*.qmj)|*.qmj"));
}

void qmWorkspacesPanel::OnBrowseStory(wxCommandEvent& /*event*/)
{
    Browse(m_storyCtrl, _("Plotweave File"), _("Plotweave files (*.pvk)|*.pvk"));
}

void qmWorkspacesPanel::OnBrowsePinboard(wxCommandEvent& /*event*/)
{
    Browse(m_pinboardCtrl, _("Pinboard File"), _("Pinboard files (*.qmp)|*.qmp"));
}

// The result says whether the relative flag may change, not whether names were converted. It is
// true for a workspace without files, after an answer of No and after a conversion, and false
// after Cancel or without a prefix. The caller makes sure that a workspace is selected.
bool qmWorkspacesPanel::ConvertFileNames(bool relative)
{
    if (m_workspace->IsEmpty())
        return true;
    wxWindow* parent = GetTopLevelParentWindow(this);
    const wxString caption = relative ? _("Make Relative") : _("Make Absolute");
    const wxString question =
        relative ? _("Do you want to enter a prefix to remove from the file names (Yes), or will you edit the file "
                     "names manually (No)?")
                 : _("Do you want to enter a prefix to add to the file names (Yes), or will you edit the file names "
                     "manually (No)?");
    const int answer = qmMessageBox(question, caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, parent);
    if (answer == wxCANCEL)
        return false;
    if (answer != wxYES)
        return true;
    const wxString prompt = relative ? _("Please enter prefix to remove from file names to make them relative.")
                                     : _("Please enter prefix to add to file names to make them absolute.");
    const wxString prefix = wxGetTextFromUser(prompt, caption, wxEmptyString, parent, wxDefaultCoord, wxDefaultCoord, true);
    // wxGetTextFromUser gives an empty string for Cancel as well as for an empty entry, so both
    // call the change off.
    if (prefix.empty())
        return false;
    // A name that cannot be converted stays as it is; the writer can still edit it by hand.
    if (relative)
        m_workspace->MakeRelative(prefix);
    else
        m_workspace->MakeAbsolute(prefix);
    return true;
}

void qmWorkspacesPanel::OnRelativeClicked(wxCommandEvent& /*event*/)
{
    if (!m_workspace)
        return;
    // Typing reached the workspace already; the box holds its new state, the workspace the old one.
    const bool relative = m_relativeCtrl->GetValue();
    // When the writer calls it off, the box and the flag both go back to the state before the
    // click, so they agree whatever was transferred in the meantime. Setting a check box from code
    // raises no click event, so this handler does not run again.
    if (!ConvertFileNames(relative))
    {
        m_relativeCtrl->SetValue(!relative);
        m_workspace->m_relative = !relative;
        return;
    }
    // Set before the transfer, which also fills the check box from this flag: with the old value
    // still in place, the box would jump back to its state before the click. The transfer is
    // needed to show the names the conversion may have changed.
    m_workspace->m_relative = relative;
    m_updating = true;
    TransferDataToWindow();
    m_updating = false;
}

// ---- The settings that go with workspaces ----

void qmWorkspacesPanel::OnCloseProjectsClicked(wxCommandEvent& /*event*/)
{
    // Transfers this one box as soon as it is clicked, so the setting is current when a workspace
    // is loaded next and no other control is involved.
    if (wxValidator* validator = m_closeProjectsCtrl->GetValidator())
        validator->TransferFromWindow();
}

void qmWorkspacesPanel::OnChangeDrive(wxCommandEvent& /*event*/)
{
    qmGetMainWindowServiceHooks().ShowMobilePreferences(GetTopLevelParentWindow(this), 20300,
                                                        _("Mobile Preferences"), wxSize(400, 300),
                                                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    // The member is renewed together with the field because the field's validator is bound to it;
    // with the member left old, the next TransferDataToWindow would show the former drive again.
    m_externalDrive = qmGetSettingsHost().GetExternalDrive();
    m_externalDriveCtrl->ChangeValue(m_externalDrive);
}

void qmWorkspacesPanel::OnUpdateChangeDrive(wxUpdateUIEvent& event)
{
    // Without the mobile preferences built in, the button is greyed rather than doing nothing.
    event.Enable(qmGetMainWindowServiceHooks().HasMobilePreferences());
}

// Opens the same topic, 1130, that the page's help popup links to; without application services
// the button does nothing.
void qmWorkspacesPanel::OnHelp(wxCommandEvent& /*event*/)
{
    if (qmApplicationServices* services = qmFindApplicationServices())
        services->ShowHelpTopic(1130, this);
}
