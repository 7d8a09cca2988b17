/*
 * Manages a set of schemas and the tables that use them, and reports the outcome as lists of
 * added, changed and deleted names. Create takes two copies of the schemas: the commands work on
 * one, the other stays as the starting point, and GetSchemaEdits compares the two by name. Tables
 * live in pairs of arrays, a table name and its schema name at the same index, with a snapshot
 * taken at the end of CreateControls. Adding or editing a schema opens a schema editor made by
 * MakeSchemaEditor, and its result is kept after OK.
 */
#include "recorddb/schemaseditordialog.h"
#include "dialogs/contexthelpmode.h"

#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "recorddb/columneditorpanel.h"
#include "recorddb/schemaeditordialog.h"

#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(wbCommonHtmlWindow, wxHtmlWindow);
wxIMPLEMENT_DYNAMIC_CLASS(wbSchemasEditorDialog, wxDialog);

// MakeSchemaEditor hands this setting on to the schema editor, so the two dialogs agree on
// tooltips.
bool wbSchemasEditorDialog::sm_showToolTips = true;

// OK and Cancel have no entries and fall to wxDialog's own handling. The edits are not applied
// anywhere on OK; they are worked out when GetSchemaEdits is called.
wxBEGIN_EVENT_TABLE(wbSchemasEditorDialog, wxDialog)
    EVT_LISTBOX(ID_SCHEMA_LIST, wbSchemasEditorDialog::OnSchemaSelected)
    EVT_BUTTON(ID_ADD_SCHEMA, wbSchemasEditorDialog::OnNewSchema)
    EVT_UPDATE_UI(ID_ADD_SCHEMA, wbSchemasEditorDialog::OnUpdateAddSchema)
    EVT_BUTTON(ID_EDIT_SCHEMA, wbSchemasEditorDialog::OnEditSchema)
    EVT_UPDATE_UI(ID_EDIT_SCHEMA, wbSchemasEditorDialog::OnUpdateEditSchema)
    EVT_BUTTON(ID_DELETE_SCHEMA, wbSchemasEditorDialog::OnDeleteSchema)
    EVT_UPDATE_UI(ID_DELETE_SCHEMA, wbSchemasEditorDialog::OnUpdateDeleteSchema)
    EVT_BUTTON(ID_ADD_TABLE, wbSchemasEditorDialog::OnNewTable)
    EVT_UPDATE_UI(ID_ADD_TABLE, wbSchemasEditorDialog::OnUpdateAddTable)
    EVT_BUTTON(ID_DELETE_TABLE, wbSchemasEditorDialog::OnDeleteTable)
    EVT_UPDATE_UI(ID_DELETE_TABLE, wbSchemasEditorDialog::OnUpdateDeleteTable)
wxEND_EVENT_TABLE()

// ---------------------------------------------------------------------------------------------------
// Description view

wbCommonHtmlWindow::wbCommonHtmlWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    // A border is chosen if the caller named none. The style passed by CreateControls holds scroll
    // bar bits alone, so the description view gets one from here; an explicit wxBORDER_NONE is
    // kept, as it sets a bit of the mask.
    if ((style & wxBORDER_MASK) == 0)
        style |= wxUITheme::AreVisualThemesActive() ? static_cast<long>(wxGetDefaultThemedBorder())
                                                     : static_cast<long>(wxBORDER_SUNKEN);
    Create(parent, id, pos, size, style, wxS("htmlWindow"));
}

// The address alone decides: \"#notes\" opens, \"page.htm\" is blocked. Blocking keeps the view on
// the description that ShowSchemaDescription put there.
wxHtmlOpeningStatus wbCommonHtmlWindow::OnOpeningURL(wxHtmlURLType WXUNUSED(type), const wxString& url,
                                                     wxString* WXUNUSED(redirect)) const
{
    // Only a jump within the text itself is let through.
    return url.StartsWith(wxS("#")) ? wxHTML_OPEN : wxHTML_BLOCK;
}

// ---------------------------------------------------------------------------------------------------
// Schemas editor

void wbSchemasEditorDialog::Init()
{
    m_schemaList = nullptr;
    m_descriptionView = nullptr;
    m_tableList = nullptr;
    m_flags = 0;
    // Holds class information and not an object, so a class derived from wbSchemaEditorDialog can
    // take its place. It needs a default constructor, because MakeSchemaEditor builds the editor
    // through CreateObject.
    m_schemaEditorClass = wxCLASSINFO(wbSchemaEditorDialog);
}

bool wbSchemasEditorDialog::Create(int flags, const wbSchemas& schemas, wxWindow* parent, wxWindowID id,
                                   const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    m_flags = flags;
    // The first copy stays untouched as the basis for GetSchemaEdits, while the second takes the
    // user's changes. The caller's schemas are not written to.
    m_initialSchemas.Copy(schemas);
    m_workingSchemas.Copy(schemas);
    m_schemaList = nullptr;
    m_descriptionView = nullptr;
    m_tableList = nullptr;
    // Set before creation, when the context help style is read. Recursive validation is not asked
    // for, since this dialog attaches no validators.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wbEnsureHelpProvider();
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxS("dialog")))
        return false;
    CreateControls();
    // The dialog is fitted to its contents before it is centred, as centring needs the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void wbSchemasEditorDialog::CreateControls()
{
    const bool tips = ShowToolTips();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    top->Add(outer, 1, wxEXPAND | wxALL, 5);
    outer->Add(new wxStaticText(this, wxID_STATIC, _("You can manage your schemas and tables here.")), 0,
               wxALIGN_LEFT | wxALL, 5);
    outer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL, 5);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(columns, 1, wxEXPAND);
    outer->Add(0, 0, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* bottom = new wxBoxSizer(wxVERTICAL);
    outer->Add(bottom, 0, wxEXPAND);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(buttonRow, 0, wxEXPAND);

    // Gives the buttons made here the same 5 pixel border and a help text that follows the tooltip
    // setting; the flags decide which sides the border covers.
    auto addButton = [this, tips](wxSizer* sizer, int id, const wxString& label, const wxString& help, int flags) {
        auto* button = new wxButton(this, id, label);
        wbSetControlHelp(button, help, tips);
        sizer->Add(button, 0, flags, 5);
        return button;
    };

    auto* schemaColumn = new wxBoxSizer(wxVERTICAL);
    columns->Add(schemaColumn, 1, wxEXPAND);
    schemaColumn->Add(new wxStaticText(this, wxID_STATIC, _("&Schemas:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* schemaRow = new wxBoxSizer(wxHORIZONTAL);
    schemaColumn->Add(schemaRow, 1, wxEXPAND);
    auto* schemaLists = new wxBoxSizer(wxVERTICAL);
    schemaRow->Add(schemaLists, 1, wxEXPAND);
    m_schemaList = new wxListBox(this, ID_SCHEMA_LIST, wxDefaultPosition, wxSize(200, 100), 0, nullptr, wxLB_SINGLE);
    wbSetControlHelp(m_schemaList, _("The available schemas."), tips);
    schemaLists->Add(m_schemaList, 1, wxEXPAND | wxALL, 5);
    // Proportion 0 keeps this view at its height of 60, so extra height goes to the schema list
    // above it.
    m_descriptionView = new wbCommonHtmlWindow(this, ID_DESCRIPTION, wxDefaultPosition, wxSize(200, 60),
                                               wxHW_SCROLLBAR_AUTO | wxHSCROLL | wxVSCROLL);
    wbSetControlHelp(m_descriptionView, _("A description of the selected schema."), tips);
    schemaLists->Add(m_descriptionView, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* schemaButtons = new wxBoxSizer(wxVERTICAL);
    schemaRow->Add(schemaButtons, 0);
    addButton(schemaButtons, ID_ADD_SCHEMA, _("&Add"), _("Add a new schema."), wxEXPAND | wxALL);
    addButton(schemaButtons, ID_EDIT_SCHEMA, _("&Edit"), _("Edit the selected schema."), wxEXPAND | wxALL);
    addButton(schemaButtons, ID_DELETE_SCHEMA, _("De&lete"), _("Delete the selected schema."), wxEXPAND | wxALL);
    schemaButtons->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* tableColumn = new wxBoxSizer(wxVERTICAL);
    columns->Add(tableColumn, 1, wxEXPAND);
    tableColumn->Add(new wxStaticText(this, wxID_STATIC, _("Ta&bles:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* tableRow = new wxBoxSizer(wxHORIZONTAL);
    tableColumn->Add(tableRow, 1, wxEXPAND);
    auto* tableLists = new wxBoxSizer(wxVERTICAL);
    tableRow->Add(tableLists, 1, wxEXPAND);
    m_tableList = new wxListBox(this, ID_TABLE_LIST, wxDefaultPosition, wxSize(200, -1), 0, nullptr, wxLB_SINGLE);
    wbSetControlHelp(m_tableList, _("The available tables."), tips);
    tableLists->Add(m_tableList, 1, wxEXPAND | wxALL, 5);
    auto* tableButtons = new wxBoxSizer(wxVERTICAL);
    tableRow->Add(tableButtons, 0);
    addButton(tableButtons, ID_ADD_TABLE, _("A&dd"), _("Add a new table."), wxEXPAND | wxALL);
    addButton(tableButtons, ID_DELETE_TABLE, _("Dele&te"), _("Delete the selected table."),
              wxALIGN_CENTER_HORIZONTAL | wxALL);

    // The spacer takes the spare width, which pushes the buttons to the right.
    buttonRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    addButton(buttonRow, wxID_OK, _("OK"), _("Confirm changes."), wxALIGN_CENTER_VERTICAL | wxALL);
    addButton(buttonRow, wxID_CANCEL, _("Cancel"), _("Cancel changes."), wxALIGN_CENTER_VERTICAL | wxALL);
    addButton(buttonRow, wxID_HELP, _("&Help"), _("Shows help for this dialog."), wxALIGN_CENTER_VERTICAL | wxALL);
    auto* helpButton = new wxContextHelpButton(this);
    qmUseContextHelpMode(helpButton);
    buttonRow->Add(helpButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    RefreshSchemaList();
    RefreshTableList();
    // The snapshot fixes which tables count as already there: those passed to AddTable before
    // Create belong to it, and one added later is reported as new. Both arrays are copied so that
    // names and schemas stay paired.
    m_initialTableNames = m_tableNames;
    m_initialTableSchemaNames = m_tableSchemaNames;
}

// The two arrays grow together, which keeps a table and its schema at the same index. Neither
// duplicates nor the list box are dealt with here; OnNewTable checks the name beforehand and
// appends the row itself.
void wbSchemasEditorDialog::AddTable(const wxString& tableName, const wxString& schemaName)
{
    m_tableNames.push_back(tableName);
    m_tableSchemaNames.push_back(schemaName);
}

void wbSchemasEditorDialog::RemoveTable(int index)
{
    if (index < 0 || index >= static_cast<int>(m_tableNames.size()))
        return;
    // Both arrays lose the same index. With Books, Films and Maps using schemas One, Two and
    // Three, removing index 1 leaves Books with One and Maps with Three; skipping one array would
    // pair Maps with Two.
    m_tableNames.RemoveAt(static_cast<size_t>(index));
    m_tableSchemaNames.RemoveAt(static_cast<size_t>(index));
}

wxString wbSchemasEditorDialog::GetTableSchema(const wxString& tableName) const
{
    // The search is case-sensitive and starts at the front. An unknown table gives an empty
    // string.
    const int index = m_tableNames.Index(tableName, true, false);
    return index == wxNOT_FOUND ? wxString() : m_tableSchemaNames[static_cast<size_t>(index)];
}

// The same lookup in the snapshot, which lets GetSchemaEdits tell a kept table from one made again
// with another schema.
wxString wbSchemasEditorDialog::InitialTableSchema(const wxString& tableName) const
{
    const int index = m_initialTableNames.Index(tableName, true, false);
    return index == wxNOT_FOUND ? wxString() : m_initialTableSchemaNames[static_cast<size_t>(index)];
}

// Searches the listed tables first, then the taken ones, which the table list does not show but
// which still hold on to their schemas. The first match is returned, and an empty string means
// that no table was found.
wxString wbSchemasEditorDialog::FindTableUsingSchema(const wxString& schemaName) const
{
    const int index = m_tableSchemaNames.Index(schemaName, true, false);
    if (index != wxNOT_FOUND)
        return m_tableNames[static_cast<size_t>(index)];
    const int taken = m_takenTableSchemaNames.Index(schemaName, true, false);
    return taken == wxNOT_FOUND ? wxString() : m_takenTableNames[static_cast<size_t>(taken)];
}

// The row number is the index into the working schemas, because the list is filled in their order.
// The text of the row would not do for a lookup, since it is translated. The pointer leads into
// the working set and is dead once that schema is deleted.
wbSchema* wbSchemasEditorDialog::GetSelectedSchema() const
{
    if (!m_schemaList)
        return nullptr;
    const int selection = m_schemaList->GetSelection();
    if (selection < 0 || selection >= static_cast<int>(m_workingSchemas.GetCount()))
        return nullptr;
    return m_workingSchemas.GetSchema(static_cast<size_t>(selection));
}

void wbSchemasEditorDialog::RefreshSchemaList()
{
    m_schemaList->Clear();
    for (size_t i = 0; i < m_workingSchemas.GetCount(); ++i)
        m_schemaList->Append(wxGetTranslation(m_workingSchemas.GetSchema(i)->GetName()));
    // With no schemas left the description is emptied, or it would go on showing the one just
    // deleted.
    if (m_schemaList->IsEmpty())
    {
        ShowSchemaDescription(-1);
        return;
    }
    // Selecting from code sends no event, so the description is shown by a direct call. A rebuild
    // ends on the first schema; a caller that wants another selects it afterwards.
    m_schemaList->SetSelection(0);
    ShowSchemaDescription(0);
}

void wbSchemasEditorDialog::RefreshTableList()
{
    m_tableList->Clear();
    // Rows follow the order of m_tableNames, which lets OnDeleteTable use the row number as an
    // array index.
    for (const wxString& name : m_tableNames)
        m_tableList->Append(wxGetTranslation(name));
    if (!m_tableList->IsEmpty())
        m_tableList->SetSelection(0);
}

void wbSchemasEditorDialog::ShowSchemaDescription(int index)
{
    if (!m_descriptionView)
        return;
    // Takes -1 as well as an index past the end, and blanks the view for both.
    if (index < 0 || index >= static_cast<int>(m_workingSchemas.GetCount()))
    {
        m_descriptionView->SetPage(wxString());
        return;
    }
    // SetPage reads the text as HTML, so markup in a description is rendered and not shown
    // literally.
    m_descriptionView->SetPage(wxGetTranslation(m_workingSchemas.GetSchema(static_cast<size_t>(index))->GetDescription()));
}

// Builds an editor in two steps: the default constructor through the class information, then
// Create with the schema. The answer is null without a class or when the object is of another
// kind. The caller keeps ownership of the schema and has to call Destroy on the editor.
wbSchemaEditorDialog* wbSchemasEditorDialog::MakeSchemaEditor(int flags, wbSchema* schema)
{
    wxObject* made = m_schemaEditorClass ? m_schemaEditorClass->CreateObject() : nullptr;
    wbSchemaEditorDialog* editor = qmDynamicCast<wbSchemaEditorDialog>(made);
    if (!editor)
    {
        // An object of the wrong kind is freed here; deleting null does nothing, so the case
        // without an object needs no test.
        delete made;
        return nullptr;
    }
    // Set before Create, because the editor reads the setting while it builds its controls.
    wbSchemaEditorDialog::SetShowToolTips(ShowToolTips());
    editor->Create(flags, schema, this, wxID_ANY, _("Edit Schema"), wxDefaultPosition, wxSize(400, 300),
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    return editor;
}

void wbSchemasEditorDialog::OnSchemaSelected(wxCommandEvent& event)
{
    ShowSchemaDescription(event.GetSelection());
}

void wbSchemasEditorDialog::OnNewSchema(wxCommandEvent& WXUNUSED(event))
{
    const wxString name = wxGetTextFromUser(_("Enter a new schema name"), _("New Schema"), wxEmptyString, this);
    if (name.empty())
        return;
    // Names have to be unique because GetSchemaEdits matches the initial and the working schemas
    // by name.
    if (m_workingSchemas.FindSchema(name))
    {
        wxMessageBox(_("Sorry, that name was already taken."), _("New Schema"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    // The unique_ptr frees the new schema on Cancel or when no editor could be made. The editor
    // works on it directly, without a copy, since dropping the whole schema undoes everything.
    auto schema = std::make_unique<wbSchema>(name, wxEmptyString);
    // A new schema is edited with the full set of flags, whatever flags this dialog was given.
    wbSchemaEditorDialog* editor = MakeSchemaEditor(wbSCHEMA_EDITOR_ALL, schema.get());
    if (!editor)
        return;
    if (editor->ShowModal() == wxID_OK)
    {
        // release hands the schema to the working set; without it the schema would be freed at the
        // end of the method while still listed there.
        m_workingSchemas.AddSchema(schema.release());
        RefreshSchemaList();
        if (!m_schemaList->IsEmpty())
        {
            // The refresh selected the first row, so the selection moves to the last one: with 4
            // schemas that is row 3.
            const int last = static_cast<int>(m_schemaList->GetCount()) - 1;
            m_schemaList->SetSelection(last);
            ShowSchemaDescription(last);
        }
    }
    // ShowModal leaves the window in existence when it returns, so it is disposed of here after OK
    // and Cancel alike.
    editor->Destroy();
}

void wbSchemasEditorDialog::OnEditSchema(wxCommandEvent& WXUNUSED(event))
{
    wbSchema* schema = GetSelectedSchema();
    if (!schema)
        return;
    // The editor changes its schema while the user works, so it gets a copy; on Cancel the copy is
    // dropped and the working schema stays as it was.
    wbSchema copy(*schema);
    wbSchemaEditorDialog* editor = MakeSchemaEditor(GetFlags(), &copy);
    if (!editor)
        return;
    // Copies into the existing object, so the schema keeps its place in the working set and its
    // row in the list.
    if (editor->ShowModal() == wxID_OK)
        schema->Copy(copy);
    editor->Destroy();
}

void wbSchemasEditorDialog::OnDeleteSchema(wxCommandEvent& WXUNUSED(event))
{
    wbSchema* schema = GetSelectedSchema();
    if (!schema)
        return;
    // A table without its schema could no longer show its records, so a schema in use stays.
    const wxString usedBy = FindTableUsingSchema(schema->GetName());
    if (!usedBy.empty())
    {
        wxMessageBox(wxString::Format(_("The schema %s is used by the table %s. Delete the table first."),
                                      schema->GetName(), wxGetTranslation(usedBy)),
                     _("Delete Schema"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    const wxString question = wxString::Format(_("Delete schema %s?"), schema->GetName());
    if (wxMessageBox(question, _("Delete Schema"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The pointer must not be used after this call, so the name was read for the question before
    // it. The initial set still has the schema, which is how GetSchemaEdits finds the deletion.
    m_workingSchemas.DeleteSchema(schema);
    RefreshSchemaList();
}

void wbSchemasEditorDialog::OnNewTable(wxCommandEvent& WXUNUSED(event))
{
    const wxString name = wxGetTextFromUser(_("Enter a new table name"), _("New Table"), wxEmptyString, this);
    if (name.empty())
        return;
    // The taken names are not in the list but are refused as well. The comparison is
    // case-sensitive, so Books and books count as two tables.
    if (m_tableNames.Index(name, true, false) != wxNOT_FOUND || m_takenTableNames.Index(name, true, false) != wxNOT_FOUND)
    {
        wxMessageBox(_("Sorry, that name was already taken."), _("New Table"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    // The table is tied to the schema selected at this moment, by name; without a selected schema
    // nothing is added.
    const wbSchema* schema = GetSelectedSchema();
    if (!schema || schema->GetName().empty())
        return;
    AddTable(name, schema->GetName());
    // Appended at the end like the array entries, so row and array index still agree.
    m_tableList->Append(name);
}

void wbSchemasEditorDialog::OnDeleteTable(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_tableList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString question = wxString::Format(_("Delete table %s?"), m_tableList->GetString(selection));
    if (wxMessageBox(question, _("Delete Table"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The arrays change first, because the refresh rebuilds the list from them.
    RemoveTable(selection);
    RefreshTableList();
}

// Compares the start with the present state and keeps no log of steps: a schema added and deleted
// again leaves no trace, and one deleted and made again under its name counts as changed if it
// differs. The reference leads to a member that the next call clears and refills.
wbSchemaEdits& wbSchemasEditorDialog::GetSchemaEdits()
{
    m_schemaEdits.Clear();
    // Going through the initial schemas finds the deleted and the changed ones.
    for (size_t i = 0; i < m_initialSchemas.GetCount(); ++i)
    {
        const wbSchema* initial = m_initialSchemas.GetSchema(i);
        const wbSchema* working = m_workingSchemas.FindSchema(initial->GetName());
        if (!working)
            m_schemaEdits.GetDeletedSchemas().push_back(initial->GetName());
        else if (!working->IsEqual(*initial))
            m_schemaEdits.GetChangedSchemas().push_back(initial->GetName());
    }
    // A second pass over the working set is needed for the added schemas, since the first pass
    // does not come across them.
    for (size_t i = 0; i < m_workingSchemas.GetCount(); ++i)
    {
        const wxString& name = m_workingSchemas.GetSchema(i)->GetName();
        if (!m_initialSchemas.FindSchema(name))
            m_schemaEdits.GetAddedSchemas().push_back(name);
    }
    // A table deleted and made again under its old name with another schema is a new table: reporting it
    // in neither list would drop the change.
    for (size_t i = 0; i < m_initialTableNames.size(); ++i)
    {
        const int now = m_tableNames.Index(m_initialTableNames[i], true, false);
        // The test for wxNOT_FOUND stands first so that -1 is not used as an index. If Books used
        // One and now uses Two, it is listed as deleted here and as added in the next loop.
        if (now == wxNOT_FOUND || m_tableSchemaNames[static_cast<size_t>(now)] != m_initialTableSchemaNames[i])
            m_schemaEdits.GetDeletedTables().push_back(m_initialTableNames[i]);
    }
    for (size_t i = 0; i < m_tableNames.size(); ++i)
    {
        const int before = m_initialTableNames.Index(m_tableNames[i], true, false);
        if (before == wxNOT_FOUND || InitialTableSchema(m_tableNames[i]) != m_tableSchemaNames[i])
            m_schemaEdits.GetAddedTables().push_back(m_tableNames[i]);
    }
    return m_schemaEdits;
}

void wbSchemasEditorDialog::OnUpdateAddSchema(wxUpdateUIEvent& event)
{
    event.Enable((GetFlags() & wbSCHEMA_EDITOR_ADD_SCHEMA) != 0 && GetSelectedSchema() != nullptr);
}

void wbSchemasEditorDialog::OnUpdateEditSchema(wxUpdateUIEvent& event)
{
    // Both conditions count: the flag that permits editing and a selected schema to work on.
    event.Enable((GetFlags() & wbSCHEMA_EDITOR_EDIT_SCHEMA) != 0 && GetSelectedSchema() != nullptr);
}

void wbSchemasEditorDialog::OnUpdateDeleteSchema(wxUpdateUIEvent& event)
{
    event.Enable((GetFlags() & wbSCHEMA_EDITOR_DELETE_SCHEMA) != 0 && GetSelectedSchema() != nullptr);
}

void wbSchemasEditorDialog::OnUpdateAddTable(wxUpdateUIEvent& event)
{
    // A schema has to be selected because the new table takes its schema from that selection.
    event.Enable(m_schemaList && m_schemaList->GetSelection() != wxNOT_FOUND);
}

void wbSchemasEditorDialog::OnUpdateDeleteTable(wxUpdateUIEvent& event)
{
    event.Enable(m_tableList && m_tableList->GetSelection() != wxNOT_FOUND);
}
