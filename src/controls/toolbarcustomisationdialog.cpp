/*
 * Edits toolbar descriptions in place: the choice picks a position, and the check boxes and the
 * tool list change the description at that position at once. An accepted edit also records the
 * position in a combined list and in the list for its kind of change, which the name queries later
 * match through the manager. Handlers look the description up from the choice's current row, so
 * rows and manager positions must keep the same order while the dialog is in use. The manager is
 * held by plain pointer and not deleted here.
 */
#include "controls/toolbarcustomisationdialog.h"

#include "controls/toolbarcustomisation.h"
#include "controls/toolchecklistbox.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxToolBarCustomisationDialog, wxDialog);

// The tool list sends its toggle as a command event, which climbs from the list to this dialog;
// wxID_ANY accepts it whatever id the list has.
wxBEGIN_EVENT_TABLE(wxToolBarCustomisationDialog, wxDialog)
    EVT_CHOICE(wxToolBarCustomisationDialog::ID_TOOLBAR_CHOICE, wxToolBarCustomisationDialog::OnToolBarChoice)
    EVT_CHECKBOX(wxToolBarCustomisationDialog::ID_SHOW_TOOLBAR, wxToolBarCustomisationDialog::OnShowToolBar)
    EVT_CHECKBOX(wxToolBarCustomisationDialog::ID_SHOW_LABELS, wxToolBarCustomisationDialog::OnShowLabels)
    EVT_UPDATE_UI(wxToolBarCustomisationDialog::ID_SHOW_LABELS, wxToolBarCustomisationDialog::OnUpdateShowLabels)
    EVT_CHECKLISTBOX(wxID_ANY, wxToolBarCustomisationDialog::OnToolToggled)
wxEND_EVENT_TABLE()

wxToolBarCustomisationDialog::wxToolBarCustomisationDialog(wxToolBarCustomisationManager* manager, wxWindow* parent,
                                                           wxWindowID id, const wxString& caption,
                                                           const wxPoint& pos, const wxSize& size, long style)
{
    Create(manager, parent, id, caption, pos, size, style);
}

bool wxToolBarCustomisationDialog::Create(wxToolBarCustomisationManager* manager, wxWindow* parent, wxWindowID id,
                                          const wxString& caption, const wxPoint& pos, const wxSize& size,
                                          long style)
{
    m_manager = manager;
    // The context-help extra style gives no title-bar button on GTK; it is kept for the help
    // key and for other platforms.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    // Needs the extra style already set, since wxWidgets reads the context-help flag while
    // creating the window.
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Follows SetSizeHints, which fits the window to its sizer; centring earlier would use the old
    // size.
    Centre(wxBOTH);
    return true;
}

void wxToolBarCustomisationDialog::CreateControls()
{
    const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
    const wxSize spacer = ConvertDialogToPixels(wxSize(3, 3));

    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxEXPAND | wxALL, border);

    auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(choiceRow, 0, wxEXPAND);
    auto* choiceColumn = new wxBoxSizer(wxVERTICAL);
    choiceRow->Add(choiceColumn, 0, wxALIGN_CENTER_VERTICAL);
    choiceColumn->Add(new wxStaticText(this, wxID_STATIC, _("&Toolbar:")), 0, wxLEFT | wxRIGHT | wxTOP, border);
    m_toolBarChoice = new wxChoice(this, ID_TOOLBAR_CHOICE, wxDefaultPosition,
                                   wxSize(ConvertDialogToPixels(wxSize(200, 0)).x, -1));
    choiceColumn->Add(m_toolBarChoice, 1, wxEXPAND | wxALL, border);

    inner->Add(spacer.x, spacer.y, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

    auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(checkRow, 0, wxEXPAND);
    m_showToolBarCheck = new wxCheckBox(this, ID_SHOW_TOOLBAR, _("&Show this toolbar"));
    m_showToolBarCheck->SetValue(false);
    checkRow->Add(m_showToolBarCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_showLabelsCheck = new wxCheckBox(this, ID_SHOW_LABELS, _("Show &labels"));
    m_showLabelsCheck->SetValue(false);
    checkRow->Add(m_showLabelsCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    inner->Add(spacer.x, spacer.y, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

    inner->Add(new wxStaticText(this, wxID_STATIC, _("T&ools:")), 0, wxLEFT | wxRIGHT | wxTOP, border);
    // Takes the spare height when the user enlarges the dialog: in this vertical sizer it alone
    // has a proportion of 1.
    m_toolList = new wxToolCheckListBox(this, ID_TOOL_LIST, wxDefaultPosition,
                                        ConvertDialogToPixels(wxSize(67, 135)));
    inner->Add(m_toolList, 1, wxEXPAND | wxALL, border);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttonRow, 0, wxEXPAND);
    buttonRow->Add(spacer.x, spacer.y, 1);
    auto* close = new wxButton(this, wxID_OK, _("Close"));
    close->SetDefault();
    buttonRow->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    if (!m_manager || m_manager->GetCount() == 0)
        return;
    // Rows show translated names but are appended in manager order, so row 2 stands for the
    // description at position 2.
    for (const auto* info : m_manager->GetInfos())
        m_toolBarChoice->Append(wxGetTranslation(info->GetName()));
    // The search takes the untranslated name. An empty name or a failed search gives -1, which
    // becomes position 0; the early return above ensures that position exists.
    const int initial = m_initialToolBarName.empty() ? -1 : m_manager->FindInfoIndex(m_initialToolBarName);
    SelectToolBar(initial == -1 ? 0 : initial);
}

void wxToolBarCustomisationDialog::SelectToolBar(int position)
{
    if (!m_manager || position < 0 || position >= m_manager->GetCount())
        return;
    wxToolBarCustomisationInfo* info = m_manager->GetInfo(position);
    // SetSelection sends no choice event, so this cannot call back into OnToolBarChoice.
    if (m_toolBarChoice->GetSelection() != position)
        m_toolBarChoice->SetSelection(position);
    m_toolList->SetInfo(info);
    m_showToolBarCheck->SetValue(info->IsShown());
    // A description that forbids labels shows an unticked, disabled box even if its stored label
    // flag is true; the flag itself is left alone.
    const bool allowsLabels = info->GetLabelsAllowed();
    m_showLabelsCheck->SetValue(allowsLabels && info->GetUsingLabels());
    m_showLabelsCheck->Enable(allowsLabels);
}

int wxToolBarCustomisationDialog::GetSelectedPosition() const
{
    if (!m_manager || !m_toolBarChoice)
        return wxNOT_FOUND;
    const int position = m_toolBarChoice->GetSelection();
    return position >= 0 && position < m_manager->GetCount() ? position : wxNOT_FOUND;
}

bool wxToolBarCustomisationDialog::SelectedAllowsLabels() const
{
    const int position = GetSelectedPosition();
    return position != wxNOT_FOUND && m_manager->GetInfo(position)->GetLabelsAllowed();
}

// Both lists keep positions unique: toggling two tools of toolbar 1 leaves a single 1 in each.
// Nothing is removed when the user reverses an edit, so a toolbar put back as it was still counts
// as changed.
void wxToolBarCustomisationDialog::RecordChange(wxArrayInt& specific)
{
    const int position = GetSelectedPosition();
    if (position == wxNOT_FOUND)
        return;
    if (m_changed.Index(position) == wxNOT_FOUND)
        m_changed.Add(position);
    if (specific.Index(position) == wxNOT_FOUND)
        specific.Add(position);
}

bool wxToolBarCustomisationDialog::HasPosition(const wxArrayInt& record, const wxString& name) const
{
    const int position = m_manager ? m_manager->FindInfoIndex(name) : wxNOT_FOUND;
    return position != wxNOT_FOUND && record.Index(position) != wxNOT_FOUND;
}

wxArrayString wxToolBarCustomisationDialog::GetChangedToolBarNames() const
{
    wxArrayString names;
    // Skips positions past the end, in case the manager holds fewer descriptions than when they
    // were recorded.
    for (int position : m_changed)
        if (m_manager && position < m_manager->GetCount())
            names.Add(m_manager->GetInfo(position)->GetName());
    return names;
}

void wxToolBarCustomisationDialog::OnToolBarChoice(wxCommandEvent& event)
{
    SelectToolBar(event.GetSelection());
}

void wxToolBarCustomisationDialog::OnShowToolBar(wxCommandEvent& event)
{
    const int position = GetSelectedPosition();
    if (position == wxNOT_FOUND)
        return;
    m_manager->GetInfo(position)->SetShown(event.IsChecked());
    RecordChange(m_shownChanged);
}

void wxToolBarCustomisationDialog::OnShowLabels(wxCommandEvent& event)
{
    // Passing this test also proves the selection is valid, so the position is used below without
    // another check.
    if (!SelectedAllowsLabels())
        return;
    m_manager->GetInfo(GetSelectedPosition())->SetUsingLabels(event.IsChecked());
    RecordChange(m_labelsChanged);
}

// wxWidgets sends this repeatedly in idle time, so the box follows the selection and is disabled
// when nothing is selected.
void wxToolBarCustomisationDialog::OnUpdateShowLabels(wxUpdateUIEvent& event)
{
    event.Enable(SelectedAllowsLabels());
}

void wxToolBarCustomisationDialog::OnToolToggled(wxCommandEvent& WXUNUSED(event))
{
    // The list has already flipped the item's flag when this arrives, so only the record is left
    // to make. It is filed under the toolbar selected in the choice, which SelectToolBar keeps in
    // step with the list.
    RecordChange(m_toolsChanged);
}
