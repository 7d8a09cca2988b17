/*
 * Edits a set of structure definitions through a list on the left and one level panel on the
 * right. The panel works on a copy: ShowDefinition loads a definition into it, and ApplyPanel
 * copies the edits back into the definition at m_currentIndex. That index therefore has to name
 * the definition the panel holds, or be -1 when there is none to write back to. Each handler that
 * changes the selection or the set applies or drops the panel's edits before the index moves.
 * Closing applies the panel a last time and saves the set.
 */
#include "outline/structure/standardstructuresdialog.h"

#include "outline/structure/levelstructurepanel.h"
#include "outline/structure/structurehelp.h"
#include "outline/structure/structuretemplates.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmStandardLevelStructureDialog, wxScrollingDialog);

wxBEGIN_EVENT_TABLE(qmStandardLevelStructureDialog, wxScrollingDialog)
    EVT_LISTBOX(qmStandardLevelStructureDialog::ID_DEFINITION_LIST, qmStandardLevelStructureDialog::OnDefinitionSelected)
    EVT_BUTTON(qmStandardLevelStructureDialog::ID_ADD, qmStandardLevelStructureDialog::OnAdd)
    EVT_BUTTON(qmStandardLevelStructureDialog::ID_RENAME, qmStandardLevelStructureDialog::OnRename)
    EVT_UPDATE_UI(qmStandardLevelStructureDialog::ID_RENAME, qmStandardLevelStructureDialog::OnUpdateNeedsSelection)
    EVT_BUTTON(qmStandardLevelStructureDialog::ID_DELETE, qmStandardLevelStructureDialog::OnDelete)
    EVT_UPDATE_UI(qmStandardLevelStructureDialog::ID_DELETE, qmStandardLevelStructureDialog::OnUpdateNeedsSelection)
    EVT_BUTTON(wxID_CANCEL, qmStandardLevelStructureDialog::OnClose)
    EVT_BUTTON(wxID_HELP, qmStandardLevelStructureDialog::OnHelp)
wxEND_EVENT_TABLE()

qmStandardLevelStructureDialog::qmStandardLevelStructureDialog()
    : m_definitionList(nullptr), m_structurePanel(nullptr), m_templates(nullptr), m_currentIndex(-1)
{
}

qmStandardLevelStructureDialog::qmStandardLevelStructureDialog(qmStructureTemplates* templates, wxWindow* parent,
                                                               wxWindowID id, const wxString& caption,
                                                               const wxPoint& pos, const wxSize& size, long style)
    : qmStandardLevelStructureDialog()
{
    Create(templates, parent, id, caption, pos, size, style);
}

bool qmStandardLevelStructureDialog::Create(qmStructureTemplates* templates, wxWindow* parent, wxWindowID id,
                                            const wxString& caption, const wxPoint& pos, const wxSize& size,
                                            long style)
{
    // Set before the controls are built, because CreateControls ends by filling the list from the
    // set.
    m_templates = templates;
    m_currentIndex = -1;
    // Keeps command events of this dialog's controls from travelling on to the parent window's
    // handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxScrollingDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void qmStandardLevelStructureDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    qmAddStructureHeading(this, body, _("Structure Definitions"), GetFont());
    body->Add(new wxStaticText(this, wxID_STATIC, _("Edit the standard structure definitions here.")), 0,
              wxALIGN_LEFT | wxALL, 5);

    wxBoxSizer* halves = new wxBoxSizer(wxHORIZONTAL);
    body->Add(halves, 1, wxEXPAND);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    halves->Add(left, 0, wxEXPAND);
    left->Add(new wxStaticText(this, wxID_STATIC, _("&Structure definitions:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_definitionList = new wxListBox(this, ID_DEFINITION_LIST, wxDefaultPosition, wxSize(150, -1), 0, nullptr,
                                     wxLB_SINGLE);
    qmSetStructureControlHelp(m_definitionList, _("Lists the structure definitions."));
    left->Add(m_definitionList, 1, wxEXPAND | wxALL, 5);
    wxBoxSizer* listButtons = new wxBoxSizer(wxHORIZONTAL);
    left->Add(listButtons, 0, wxALIGN_LEFT);
    qmAddStructureButtons(this, listButtons,
                          {{ID_ADD, _("&Add"), _("Click to add a structure definition.")},
                           {ID_RENAME, _("&Rename"), _("Click to rename the selected structure definition.")},
                           {ID_DELETE, _("&Delete"), _("Click to delete the selected structure definition.")}},
                          wxALL, 3, wxBU_EXACTFIT);

    m_structurePanel = new qmLevelStructurePanel(qmLEVEL_STRUCTURE_SHOW_DESCRIPTION, this, ID_STRUCTURE_PANEL,
                                                 wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
    halves->Add(m_structurePanel, 1, wxEXPAND | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // Close carries wxID_CANCEL, so Escape and the close box reach OnClose through the same button
    // event. Being the one candidate in a dialog without OK, it also becomes the default button.
    qmAddStructureButtons(this, buttons,
                          {{wxID_CANCEL, _("Close"), _("Click to close this dialog and save changes.")},
                           {wxID_HELP, _("&Help"), _("Click to get help on this dialog.")}},
                          wxALL, 5);

    // Comes last, as it needs both the list and the panel. The index is still -1, so the
    // ApplyPanel inside it writes nothing.
    RefreshList(true);
}

bool qmStandardLevelStructureDialog::ShowToolTips()
{
    return qmStructureUseToolTips();
}

// Does nothing when there is no set, when the index is -1 or out of range, or when the panel has
// nothing loaded; callers can therefore call it at any time after the controls exist.
void qmStandardLevelStructureDialog::ApplyPanel()
{
    qmStructureDefinition* current = m_templates ? m_templates->GetDefinition(m_currentIndex) : nullptr;
    if (!current || !m_structurePanel->IsLoaded())
        return;
    // The controls' contents must reach the panel's own definition first, or the copy below would
    // miss what was typed last.
    m_structurePanel->TransferDataFromWindow();
    // Copies into the existing object, so the definition keeps its place in the set and pointers
    // to it stay valid, which OnRename depends on.
    current->Copy(m_structurePanel->GetDefinition());
}

// Replaces the panel's contents without saving them, so pending edits must be applied beforehand.
// An index outside the set leaves list, panel and current index as they were.
void qmStandardLevelStructureDialog::ShowDefinition(int index)
{
    const qmStructureDefinition* definition = m_templates ? m_templates->GetDefinition(index) : nullptr;
    if (!definition)
        return;
    // Selecting in code sends no list box event, so OnDefinitionSelected is not entered again from
    // here.
    m_definitionList->SetSelection(index);
    m_structurePanel->SetDefinition(*definition, true);
    m_currentIndex = index;
}

void qmStandardLevelStructureDialog::RefreshList(bool selectFirst)
{
    // Must run while m_currentIndex still matches the panel; further down the panel is reloaded or
    // cleared and the index changes.
    ApplyPanel();
    m_definitionList->Clear();
    wxArrayString names;
    if (m_templates)
        m_templates->GetNames(names);
    if (!names.empty())
        m_definitionList->Append(names);
    if (selectFirst && !names.empty())
    {
        ShowDefinition(0);
        return;
    }
    // With nothing shown the index goes to -1 as well; otherwise the next ApplyPanel could address
    // a definition the panel no longer holds. Callers passing false follow up with ShowDefinition.
    m_structurePanel->Clear();
    m_currentIndex = -1;
}

void qmStandardLevelStructureDialog::OnDefinitionSelected(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_definitionList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // The list already marks the new row while m_currentIndex still names the old one. Going from
    // row 0 to row 2, the edits are written to definition 0, and then definition 2 is shown and
    // the index becomes 2.
    ApplyPanel();
    ShowDefinition(selection);
}

void qmStandardLevelStructureDialog::OnAdd(wxCommandEvent& WXUNUSED(event))
{
    const wxString caption = _("New Level Definition");
    const wxString name = wxGetTextFromUser(_("Please enter a name for the new definition:"), caption,
                                            wxEmptyString, this);
    // Cancelling the prompt also gives an empty name, so both cases end here without a message.
    if (name.empty() || !m_templates)
        return;
    // Names are kept distinct because other code, such as FindDefinitionByName and Merge,
    // identifies a definition by its name alone.
    if (m_templates->FindDefinitionByName(name))
    {
        wxMessageBox(_("Sorry, this name has already been used."), caption, wxOK | wxICON_INFORMATION, this);
        return;
    }
    // The set takes ownership of the new definition. It is appended, so existing indexes hold and
    // the refresh below still applies the panel to the right one.
    m_templates->AddDefinition(new qmStructureDefinition(name, wxEmptyString));
    RefreshList(false);
    // The new definition is the last: with three before, the count is now 4 and index 3 is shown.
    ShowDefinition(m_templates->GetCount() - 1);
}

void qmStandardLevelStructureDialog::OnRename(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_definitionList->GetSelection();
    qmStructureDefinition* definition = m_templates ? m_templates->GetDefinition(selection) : nullptr;
    if (!definition)
        return;
    const wxString caption = _("Rename Level Definition");
    const wxString name = wxGetTextFromUser(_("Please enter a new name for the definition:"), caption,
                                            definition->GetName(), this);
    // An unchanged name has to leave before the duplicate check, which would otherwise find the
    // definition itself and report its name as taken.
    if (name.empty() || name == definition->GetName())
        return;
    if (m_templates->FindDefinitionByName(name))
    {
        wxMessageBox(_("Sorry, this name has already been used."), caption, wxOK | wxICON_INFORMATION, this);
        return;
    }
    // The panel's pending edits are taken first, and the panel then shows the renamed definition, so
    // that applying it during the refresh keeps the new name (its name box would give the old one back).
    ApplyPanel();
    // ApplyPanel above copies the panel's whole definition, name included, so the new name has to
    // be set after it.
    definition->SetName(name);
    m_structurePanel->SetDefinition(*definition, true);
    RefreshList(false);
    // Renaming does not move a definition, so the old row number still points to it after the list
    // is refilled.
    ShowDefinition(selection);
}

void qmStandardLevelStructureDialog::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    // The null test covers update events that arrive before the list has been created.
    event.Enable(m_definitionList && m_definitionList->GetSelection() != wxNOT_FOUND);
}

void qmStandardLevelStructureDialog::OnDelete(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_definitionList->GetSelection();
    qmStructureDefinition* definition = m_templates ? m_templates->GetDefinition(selection) : nullptr;
    if (!definition)
        return;
    // Forgetting the current index drops the panel's pending edits with the definition.
    m_currentIndex = -1;
    // Later definitions move up by one. Had the index been kept while deleting 1 of 0, 1 and 2,
    // the refresh would have copied the deleted definition's contents over the former 2.
    m_templates->RemoveDefinition(definition, true);
    RefreshList(true);
}

// Needs a set: m_templates is used unchecked, and OnClose tests it before calling.
bool qmStandardLevelStructureDialog::SaveWithRetry()
{
    while (!m_templates->Save())
    {
        const wxString message =
            wxString::Format(_("Sorry, could not write to %s.\nTry again?"), qmStructureTemplates::GetFilePath());
        if (wxMessageBox(message, _("File Saving Problem"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return false;
    }
    return true;
}

// The dialog ends whether or not the save succeeded; answering No to the retry question stops the
// attempts, not the closing.
void qmStandardLevelStructureDialog::OnClose(wxCommandEvent& WXUNUSED(event))
{
    // Has to precede the save, or edits to the definition still on show would be missing from the
    // file.
    ApplyPanel();
    if (m_templates)
        SaveWithRetry();
    SetReturnCode(wxID_CANCEL);
    EndDialog(wxID_CANCEL);
}

void qmStandardLevelStructureDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
