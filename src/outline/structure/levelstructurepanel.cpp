/*
 * Lets the user change a structure definition level by level while keeping the list box in step
 * with it. SetDefinition copies the host's definition into m_definition, and TransferDataToWindow
 * then fills the list and the two text boxes. The button handlers change the levels in
 * m_definition at once, whereas the name and description get there only through
 * TransferDataFromWindow. A list row and the level it shows share the same index, so a handler
 * that adds, removes or renames a level must update the list too.
 */
#include "outline/structure/levelstructurepanel.h"

#include "foundation/files/appfunctions.h"
#include "outline/structure/leveldetailsdialog.h"
#include "outline/structure/structurehelp.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmLevelStructurePanel, wxPanel);

wxBEGIN_EVENT_TABLE(qmLevelStructurePanel, wxPanel)
    EVT_BUTTON(qmLevelStructurePanel::ID_EDIT, qmLevelStructurePanel::OnEdit)
    EVT_UPDATE_UI(qmLevelStructurePanel::ID_EDIT, qmLevelStructurePanel::OnUpdateEdit)
    EVT_BUTTON(qmLevelStructurePanel::ID_INSERT, qmLevelStructurePanel::OnInsert)
    EVT_BUTTON(qmLevelStructurePanel::ID_APPEND, qmLevelStructurePanel::OnAppend)
    EVT_BUTTON(qmLevelStructurePanel::ID_DELETE, qmLevelStructurePanel::OnDelete)
    EVT_UPDATE_UI(qmLevelStructurePanel::ID_DELETE, qmLevelStructurePanel::OnUpdateDelete)
wxEND_EVENT_TABLE()

qmLevelStructurePanel::qmLevelStructurePanel()
{
    Init();
}

qmLevelStructurePanel::qmLevelStructurePanel(int displayFlags, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
{
    // Must run before Create, which stores the control pointers that Init would set back to null.
    Init();
    Create(displayFlags, parent, id, pos, size, style);
}

void qmLevelStructurePanel::Init()
{
    m_nameRow = nullptr;
    m_nameText = nullptr;
    m_descriptionRow = nullptr;
    m_descriptionText = nullptr;
    m_levelList = nullptr;
    m_displayFlags = 0;
    // Keeps Edit and Delete disabled until SetDefinition has supplied a definition.
    m_loaded = false;
}

bool qmLevelStructurePanel::Create(int displayFlags, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    m_displayFlags = displayFlags;
    // On failure the control pointers stay null, because CreateControls has not run.
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmLevelStructurePanel::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    m_nameRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_nameRow, 0, wxEXPAND);
    m_nameRow->Add(new wxStaticText(this, wxID_STATIC, _("Structure definition &name:")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The validator holds a pointer to m_nameValue, so typing alone changes neither that string
    // nor m_definition; the text moves when the panel's transfer methods run.
    m_nameText = new wxTextCtrl(this, ID_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxGenericValidator(&m_nameValue));
    qmSetStructureControlHelp(m_nameText, _("The name of this definition."));
    m_nameRow->Add(m_nameText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_descriptionRow = new wxBoxSizer(wxVERTICAL);
    top->Add(m_descriptionRow, 0, wxEXPAND);
    m_descriptionRow->Add(new wxStaticText(this, wxID_STATIC, _("Descr&iption:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_descriptionText = new qmMultiLineTextCtrl(this, ID_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxSize(-1, 50),
                                       wxTE_MULTILINE, wxGenericValidator(&m_descriptionValue));
    qmSetStructureControlHelp(m_descriptionText, _("The description for this definition."));
    m_descriptionRow->Add(m_descriptionText, 0, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticText(this, wxID_STATIC, _("&Levels:")), 0, wxALIGN_LEFT | wxALL, 5);
    wxBoxSizer* listRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(listRow, 1, wxEXPAND);
    // Single selection lets GetSelectedIndex answer with one index, and without a sort style the
    // rows stay in level order.
    m_levelList = new wxListBox(this, ID_LEVEL_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    qmSetStructureControlHelp(m_levelList, _("The levels in the definition."));
    listRow->Add(m_levelList, 1, wxEXPAND | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(buttons, 0, wxALIGN_TOP);
    qmAddStructureButtons(this, buttons,
                          {{ID_EDIT, _("&Edit"), _("Click to edit the definition.")},
                           {ID_INSERT, _("&Insert"), _("Click to insert a new level.")},
                           {ID_APPEND, _("&Append"), _("Click to add a new level.")},
                           {ID_DELETE, _("&Delete"), _("Click to delete the selected level.")}},
                          wxEXPAND | wxALL, 5);
    // Comes last because it needs the sizer and both rows in place.
    ShowRows();
}

void qmLevelStructurePanel::ShowRows()
{
    wxSizer* top = GetSizer();
    // Hiding a row hides the controls in it, but they still exist, so Clear and the transfers can
    // use them whatever the flags are. With flags 0x2, the test against 0x1 gives 0 and hides the
    // name, while the test against 0x2 gives 2 and shows the description.
    top->Show(m_nameRow, (m_displayFlags & qmLEVEL_STRUCTURE_SHOW_NAME) != 0, true);
    top->Show(m_descriptionRow, (m_displayFlags & qmLEVEL_STRUCTURE_SHOW_DESCRIPTION) != 0, true);
    Layout();
}

void qmLevelStructurePanel::SetDefinition(const qmStructureDefinition& definition, bool refresh)
{
    m_loaded = true;
    m_definition.Copy(definition);
    // Without a refresh the list goes on showing the former rows until TransferDataToWindow is
    // called.
    if (refresh)
        TransferDataToWindow();
}

void qmLevelStructurePanel::Clear()
{
    m_loaded = false;
    m_levelList->Clear();
    // ChangeValue, unlike SetValue, sends no text event, so emptying the box does not look like
    // typing.
    m_nameText->ChangeValue(wxEmptyString);
    m_descriptionText->ChangeValue(wxEmptyString);
}

// Appends in level order, so row i stands for level i. Clearing the list also drops the selection,
// which leaves Edit and Delete disabled until the user picks a row again.
void qmLevelStructurePanel::RefreshLevelList()
{
    m_levelList->Clear();
    for (int i = 0; i < m_definition.GetLevelCount(); i++)
        m_levelList->Append(m_definition.GetLevel(i)->GetSectionName());
}

bool qmLevelStructurePanel::TransferDataToWindow()
{
    RefreshLevelList();
    // Both strings must be set before the base call, whose validators copy them into the text
    // boxes.
    m_nameValue = m_definition.GetName();
    m_descriptionValue = m_definition.GetDescription();
    return wxPanel::TransferDataToWindow();
}

bool qmLevelStructurePanel::TransferDataFromWindow()
{
    // The base call has the validators fill the two strings first; if it fails, the definition
    // keeps its former name and description.
    if (!wxPanel::TransferDataFromWindow())
        return false;
    m_definition.SetName(m_nameValue);
    m_definition.SetDescription(m_descriptionValue);
    return true;
}

bool qmLevelStructurePanel::ShowToolTips()
{
    return qmStructureUseToolTips();
}

int qmLevelStructurePanel::GetSelectedIndex() const
{
    const int selection = m_levelList->GetSelection();
    // The upper bound matters when the list is older than the definition: with row 3 selected and
    // only three levels, 3 < 3 fails and the result is wxNOT_FOUND instead of an index past the
    // end.
    return selection >= 0 && selection < m_definition.GetLevelCount() ? selection : wxNOT_FOUND;
}

bool qmLevelStructurePanel::EditLevelInDialog(qmLevelDefinition& level)
{
    qmLevelDetailsDialog dialog(&level, GetTopLevelParentWindow(this), qmLevelDetailsDialog::ID_LEVEL_DETAILS_DIALOG,
                                _("Level Properties"), wxDefaultPosition, wxSize(400, 300),
                                wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    return dialog.ShowModal() == wxID_OK;
}

void qmLevelStructurePanel::OnEdit(wxCommandEvent& WXUNUSED(event))
{
    const int index = GetSelectedIndex();
    if (index == wxNOT_FOUND)
        return;
    qmLevelDefinition* selected = m_definition.GetLevel(index);
    // An OK press refused for an empty name has already written into the level, and a later Cancel
    // does not take that back. Editing a copy keeps such leftovers out of m_definition.
    qmLevelDefinition working(*selected);
    if (!EditLevelInDialog(working))
        return;
    // The lookup runs only for a changed name, since an unchanged one would find the selected
    // level itself and be refused as a duplicate. A refusal drops the whole working copy,
    // including the other settings edited with it.
    const bool renamed = working.GetSectionName() != selected->GetSectionName();
    if (renamed && m_definition.FindLevelByName(working.GetSectionName()))
    {
        wxMessageBox(_("Sorry, this name already exists."), _("Edit Level"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    selected->Copy(working);
    // The list shows nothing but names, so rewriting one row is enough and avoids the rebuild that
    // would lose the selection.
    if (renamed)
        m_levelList->SetString(index, selected->GetSectionName());
}

void qmLevelStructurePanel::OnUpdateEdit(wxUpdateUIEvent& event)
{
    event.Enable(m_loaded && GetSelectedIndex() != wxNOT_FOUND);
}

// The new level lives on the stack until the dialog and the name check have passed, so both early
// returns leave nothing to free. The pointer in before stays valid meanwhile, as the dialog
// touches only the working level.
void qmLevelStructurePanel::AddNewLevel(qmLevelDefinition* before)
{
    qmLevelDefinition working;
    if (!EditLevelInDialog(working))
        return;
    if (m_definition.FindLevelByName(working.GetSectionName()))
    {
        wxMessageBox(_("Sorry, this name already exists."), _("New Level"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    m_definition.InsertLevel(new qmLevelDefinition(working), before);
    // Inserting before index 1 of three levels moves the old levels 1 and 2 to 2 and 3, so
    // numbering follows the insertion.
    m_definition.RenumberLevels();
    RefreshLevelList();
}

void qmLevelStructurePanel::OnInsert(wxCommandEvent& WXUNUSED(event))
{
    const int index = GetSelectedIndex();
    // With no row selected, Insert does the same as Append.
    AddNewLevel(index == wxNOT_FOUND ? nullptr : m_definition.GetLevel(index));
}

void qmLevelStructurePanel::OnAppend(wxCommandEvent& WXUNUSED(event))
{
    AddNewLevel(nullptr);
}

void qmLevelStructurePanel::OnDelete(wxCommandEvent& WXUNUSED(event))
{
    const int index = GetSelectedIndex();
    if (index == wxNOT_FOUND)
        return;
    // Refuses to remove the last level, so deleting here cannot leave the definition without
    // levels.
    if (m_definition.GetLevelCount() == 1)
    {
        wxMessageBox(_("Sorry, you cannot delete all levels."), _("Level Deletion"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    m_definition.RemoveLevel(m_definition.GetLevel(index), true);
    m_definition.RenumberLevels();
    RefreshLevelList();
}

void qmLevelStructurePanel::OnUpdateDelete(wxUpdateUIEvent& event)
{
    // A sole remaining level does not disable the button; OnDelete explains the refusal in a
    // message instead.
    event.Enable(m_loaded && GetSelectedIndex() != wxNOT_FOUND);
}
