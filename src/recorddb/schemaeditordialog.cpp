/*
 * Edits one wbSchema through a list of its columns, a choice of key column and a panel with the
 * details of the selected column. m_selection ties these together: it is the row in the list, the
 * index into the schema's columns and the column the panel was loaded from. A column command
 * commits the controls with TransferDataFromWindow, changes the schema, then rebuilds the list and
 * the key choice and selects a column again. The commit has to come first, because it copies the
 * panel onto the column at m_selection, while the rebuild reloads the controls from the schema.
 */
#include "recorddb/schemaeditordialog.h"
#include "dialogs/contexthelpmode.h"

#include "recorddb/schema.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cshelp.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wbSchemaEditorDialog, wxScrollingDialog);

// Shared by the dialogs of this class and read in CreateControls, so a change reaches dialogs
// built later, not one already open.
bool wbSchemaEditorDialog::sm_showToolTips = true;

// Rename and Delete share one update handler because both need an unprotected selected column. The
// key choice has no entry: TransferDataFromWindow picks up its selection at the next commit.
wxBEGIN_EVENT_TABLE(wbSchemaEditorDialog, wxScrollingDialog)
    EVT_BUTTON(ID_MORE, wbSchemaEditorDialog::OnMoreDetails)
    EVT_UPDATE_UI(ID_MORE, wbSchemaEditorDialog::OnUpdateMore)
    EVT_UPDATE_UI(ID_DESCRIPTION, wbSchemaEditorDialog::OnUpdateDescription)
    EVT_LISTBOX(ID_COLUMN_LIST, wbSchemaEditorDialog::OnColumnSelected)
    EVT_BUTTON(ID_ADD_COLUMN, wbSchemaEditorDialog::OnNewColumn)
    EVT_UPDATE_UI(ID_ADD_COLUMN, wbSchemaEditorDialog::OnUpdateAddColumn)
    EVT_BUTTON(ID_RENAME_COLUMN, wbSchemaEditorDialog::OnRenameColumn)
    EVT_UPDATE_UI(ID_RENAME_COLUMN, wbSchemaEditorDialog::OnUpdateUnprotectedColumn)
    EVT_BUTTON(ID_DELETE_COLUMN, wbSchemaEditorDialog::OnDeleteColumn)
    EVT_UPDATE_UI(ID_DELETE_COLUMN, wbSchemaEditorDialog::OnUpdateUnprotectedColumn)
    EVT_BUTTON(ID_MOVE_UP, wbSchemaEditorDialog::OnMoveColumnUp)
    EVT_UPDATE_UI(ID_MOVE_UP, wbSchemaEditorDialog::OnUpdateMoveUp)
    EVT_BUTTON(ID_MOVE_DOWN, wbSchemaEditorDialog::OnMoveColumnDown)
    EVT_UPDATE_UI(ID_MOVE_DOWN, wbSchemaEditorDialog::OnUpdateMoveDown)
    EVT_BUTTON(wxID_OK, wbSchemaEditorDialog::OnOK)
wxEND_EVENT_TABLE()

void wbSchemaEditorDialog::Init()
{
    // The nulls matter before Create has run: the transfer methods test the choice and the panel,
    // and GetSelectedColumn tests the schema.
    m_nameField = nullptr;
    m_moreButton = nullptr;
    m_keyColumnChoice = nullptr;
    m_descriptionField = nullptr;
    m_columnList = nullptr;
    m_columnEditor = nullptr;
    m_schema = nullptr;
    // -1 stands for no column; GetSelectedColumn turns it into null.
    m_selection = -1;
    m_keyColumnIndex = 0;
    m_flags = 0;
}

bool wbSchemaEditorDialog::Create(int flags, wbSchema* schema, wxWindow* parent, wxWindowID id,
                                  const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // The schema is kept by pointer and not copied, so it has to outlive its use here. Flags and
    // schema are stored before CreateControls, which reads both.
    m_flags = flags;
    m_schema = schema;
    m_selection = -1;
    m_keyColumnIndex = 0;
    // The extra styles are set before the window exists because the context help button is decided
    // at creation. wxWS_EX_VALIDATE_RECURSIVELY carries the base class transfers down into the
    // column editor panel, which TransferDataFromWindow counts on before it copies the panel's
    // column.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wbEnsureHelpProvider();
    if (!wxScrollingDialog::Create(parent, id, caption, pos, size, style))
        return false;
    SetName(wxS("dialog"));
    CreateControls();
    // Fits the dialog to its contents and makes that its smallest size, so the size passed in
    // gives way to it. Centring comes afterwards because it depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

// Builds the left half with name, key and description, the right half with the columns and their
// panel, then the button row. Validators and data come last, since RefreshColumnList uses the list
// and the panel as soon as it runs.
void wbSchemaEditorDialog::CreateControls()
{
    const bool tips = ShowToolTips();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    top->Add(outer, 1, wxEXPAND | wxALL, 5);
    auto* halves = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(halves, 1, wxEXPAND);
    auto* left = new wxBoxSizer(wxVERTICAL);
    halves->Add(left, 0, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    halves->Add(right, 1, wxEXPAND);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(nameRow, 0, wxEXPAND);
    auto* nameBox = new wxBoxSizer(wxVERTICAL);
    nameRow->Add(nameBox, 0, wxALIGN_CENTER_VERTICAL);
    nameBox->Add(new wxStaticText(this, wxID_STATIC, _("Schema &name:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // Read-only and without a validator: it shows the translated name, and that text must not find
    // its way back into the schema.
    m_nameField = new wxTextCtrl(this, ID_SCHEMA_NAME, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                 wxTE_READONLY);
    nameBox->Add(m_nameField, 0, wxEXPAND | wxALL, 5);
    // Though hidden, the box still takes part in the transfers, so the schema's locked flag
    // travels through it and comes back unchanged.
    auto* lockedBox = new wxCheckBox(this, ID_LOCKED, _("&Locked for user editing"));
    lockedBox->SetValue(false);
    lockedBox->Show(false);
    nameRow->Add(lockedBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_moreButton = new wxButton(this, ID_MORE, _("&More..."));
    wbSetControlHelp(m_moreButton, _("Click to edit further schema details."), tips);
    nameRow->Add(m_moreButton, 0, wxALIGN_BOTTOM | wxALL, 5);

    auto* keyBox = new wxBoxSizer(wxVERTICAL);
    left->Add(keyBox, 0, wxEXPAND);
    keyBox->Add(new wxStaticText(this, wxID_STATIC, _("&Key column:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_keyColumnChoice = new wxChoice(this, ID_KEY_COLUMN, wxDefaultPosition, wxSize(150, -1));
    wbSetControlHelp(m_keyColumnChoice, _("The column that will be the key for this schema."), tips);
    keyBox->Add(m_keyColumnChoice, 0, wxALL, 5);

    left->Add(new wxStaticText(this, wxID_STATIC, _("&Description:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_descriptionField = new qmMultiLineTextCtrl(this, ID_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxSize(-1, 60),
                                        wxTE_MULTILINE);
    left->Add(m_descriptionField, 1, wxEXPAND | wxALL, 5);

    right->Add(new wxStaticText(this, wxID_STATIC, _("&Columns:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    right->Add(listRow, 1, wxEXPAND);
    auto* listBox = new wxBoxSizer(wxVERTICAL);
    listRow->Add(listBox, 1, wxEXPAND);
    m_columnList = new wxListBox(this, ID_COLUMN_LIST, wxDefaultPosition, wxSize(200, 110), 0, nullptr, wxLB_SINGLE);
    wbSetControlHelp(m_columnList, _("Available columns"), tips);
    listBox->Add(m_columnList, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
    struct ColumnButton
    {
        int id;
        wxString label;
        wxString help;
        int borders;
    };
    // A button without a top border relies on the bottom border of the one above it, which keeps
    // the gaps at 5 pixels instead of 10.
    const ColumnButton columnButtons[] = {
        {ID_ADD_COLUMN, _("&Add"), _("Add a column."), wxALL},
        {ID_RENAME_COLUMN, _("&Rename"), _("Rename the selected column."), wxLEFT | wxRIGHT | wxBOTTOM},
        {ID_DELETE_COLUMN, _("Dele&te"), _("Delete the selected column."), wxLEFT | wxRIGHT | wxBOTTOM},
        {ID_MOVE_UP, _("Move &Up"), _("Move the selected column up."), wxALL},
        {ID_MOVE_DOWN, _("Move Do&wn"), _("Move the selected column down."), wxLEFT | wxRIGHT | wxBOTTOM},
    };
    for (const ColumnButton& spec : columnButtons)
    {
        // Extra space sets the two move buttons apart from the ones that change the set of
        // columns.
        if (spec.id == ID_MOVE_UP)
            buttons->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL, 5);
        auto* button = new wxButton(this, spec.id, spec.label);
        wbSetControlHelp(button, spec.help, tips);
        buttons->Add(button, 0, wxEXPAND | spec.borders, 5);
    }

    // The setting is static in the panel class, so it is passed on before the panel is
    // constructed.
    wbColumnEditorPanel::SetShowToolTips(tips);
    m_columnEditor = new wbColumnEditorPanel(this, ID_COLUMN_EDITOR, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL | wxNO_BORDER);
    right->Add(m_columnEditor, 0, wxEXPAND);

    outer->Add(0, 0, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(buttonRow, 0, wxEXPAND);
    // With proportion 1 this spacer takes the spare width and pushes the buttons to the right.
    buttonRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const struct
    {
        int id;
        wxString label;
        wxString help;
    } dialogButtons[] = {{wxID_OK, _("OK"), _("Confirm changes.")},
                         {wxID_CANCEL, _("Cancel"), _("Cancel changes.")},
                         {wxID_HELP, _("&Help"), _("Get help on this dialog")}};
    for (const auto& spec : dialogButtons)
    {
        auto* button = new wxButton(this, spec.id, spec.label);
        wbSetControlHelp(button, spec.help, tips);
        buttonRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    auto* helpButton = new wxContextHelpButton(this);
    qmUseContextHelpMode(helpButton);
    buttonRow->Add(helpButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The validators are bound to the members themselves, so a transfer reads and writes m_locked
    // and m_description directly. The key choice has none, because its rows are shifted by one
    // against the columns and are mapped by hand.
    lockedBox->SetValidator(wxGenericValidator(&m_locked));
    m_descriptionField->SetValidator(wxGenericValidator(&m_description));
    if (m_schema)
        m_nameField->SetValue(wxGetTranslation(m_schema->GetName()));
    m_columnEditor->SetFlags(GetFlags());
    // This loads the first column while the key choice is still empty, so TransferDataToWindow
    // selects nothing there. RefreshKeyColumnChoice then fills the choice and selects the key, and
    // therefore has to come second.
    RefreshColumnList(-1);
    RefreshKeyColumnChoice();
}

// The range test covers -1 as well as an index left over from a longer list. The pointer leads
// into the schema's own columns, so changes through it change the schema, and it dies with the
// column.
wbColumnDefinition* wbSchemaEditorDialog::GetSelectedColumn() const
{
    if (!m_schema || m_selection < 0 || m_selection >= static_cast<int>(m_schema->GetColumns().GetCount()))
        return nullptr;
    return m_schema->GetColumns().GetColumn(static_cast<size_t>(m_selection));
}

// Copies the schema into the members first and then lets the validators show them. Text typed
// since the last commit is overwritten, which is why the commands commit beforehand.
bool wbSchemaEditorDialog::TransferDataToWindow()
{
    m_keyColumnIndex = 0;
    if (m_schema)
    {
        // Row 0 of the choice is blank, so the key's row is its column index plus one: a key at
        // index 2 gives row 3. A name that matches no column leaves 0.
        const int keyIndex = m_schema->GetColumns().FindColumnIndex(m_schema->GetKeyColumn());
        if (keyIndex >= 0)
            m_keyColumnIndex = keyIndex + 1;
        m_description = m_schema->GetDescription();
        m_locked = m_schema->IsLocked();
    }
    wxScrollingDialog::TransferDataToWindow();
    // The choice may still list the columns of before a command; an index it lacks selects nothing.
    if (m_keyColumnChoice)
        m_keyColumnChoice->SetSelection(m_keyColumnIndex < static_cast<int>(m_keyColumnChoice->GetCount())
                                            ? m_keyColumnIndex
                                            : wxNOT_FOUND);
    return true;
}

// Commits the controls into the schema. The validators run first, because they fill the
// description and locked members that are written to the schema below.
bool wbSchemaEditorDialog::TransferDataFromWindow()
{
    wxScrollingDialog::TransferDataFromWindow();
    if (m_keyColumnChoice)
        m_keyColumnIndex = m_keyColumnChoice->GetSelection();
    if (!m_schema)
        return true;
    m_schema->SetDescription(m_description);
    m_schema->SetLocked(m_locked);
    wbColumnDefinition* selected = GetSelectedColumn();
    // A panel without a loaded column is skipped; copying it would overwrite the selected
    // definition with unrelated content.
    if (selected && m_columnEditor && m_columnEditor->HasColumn())
        selected->Copy(m_columnEditor->GetColumn());
    // The key is stored by name, so the row is turned back into a column: with 4 columns, row 3
    // gives the name of column 2. Row 0 clears the key. wxNOT_FOUND meets neither condition and
    // leaves the schema's key as it was.
    const int columnCount = static_cast<int>(m_schema->GetColumns().GetCount());
    if (m_keyColumnIndex == 0)
        m_schema->SetKeyColumn(wxEmptyString);
    else if (m_keyColumnIndex >= 1 && m_keyColumnIndex <= columnCount)
        m_schema->SetKeyColumn(m_schema->GetColumns().GetColumn(static_cast<size_t>(m_keyColumnIndex - 1))->GetName());
    return true;
}

void wbSchemaEditorDialog::RefreshColumnList(int selection)
{
    // The panel is marked as holding no column because m_selection may soon mean a different one;
    // a commit in between would otherwise copy the old details onto it.
    if (m_columnEditor)
    {
        m_columnEditor->TransferDataFromWindow();
        m_columnEditor->SetHasColumn(false);
    }
    // Rows are appended in the order of the schema's columns. The list must stay unsorted, since a
    // row number is used directly as a column index.
    m_columnList->Clear();
    const size_t count = m_schema ? m_schema->GetColumns().GetCount() : 0;
    for (size_t i = 0; i < count; ++i)
        m_columnList->Append(m_schema->GetColumns().GetColumn(i)->GetName());
    if (count == 0)
    {
        m_selection = -1;
        return;
    }
    // With 3 columns, both -1 and 5 fall back to 0.
    if (selection < 0 || selection >= static_cast<int>(count))
        selection = 0;
    // Setting the selection from code sends no list box event, so m_selection and the panel are
    // updated here by hand.
    m_columnList->SetSelection(selection);
    m_selection = selection;
    m_columnEditor->SetColumn(*m_schema->GetColumns().GetColumn(static_cast<size_t>(selection)));
    TransferDataToWindow();
}

void wbSchemaEditorDialog::RefreshKeyColumnChoice()
{
    m_keyColumnChoice->Clear();
    // The blank first row stands for no key and shifts the columns to rows 1 and up.
    m_keyColumnChoice->Append(wxString());
    if (!m_schema)
        return;
    for (size_t i = 0; i < m_schema->GetColumns().GetCount(); ++i)
        m_keyColumnChoice->Append(m_schema->GetColumns().GetColumn(i)->GetName());
    if (m_schema->GetKeyColumn().empty())
    {
        m_keyColumnChoice->SetSelection(0);
        return;
    }
    const int keyIndex = m_schema->GetColumns().FindColumnIndex(m_schema->GetKeyColumn());
    // A key that names no present column leaves the choice without a selection, and a commit in
    // that state keeps the stored name.
    m_keyColumnChoice->SetSelection(keyIndex >= 0 ? keyIndex + 1 : wxNOT_FOUND);
}

void wbSchemaEditorDialog::SelectColumn(int index, bool commitFirst)
{
    // This has to run before m_selection changes: the panel still holds the previous column, and
    // the commit writes it to whichever column m_selection denotes.
    if (commitFirst)
        TransferDataFromWindow();
    m_selection = index;
    wbColumnDefinition* column = GetSelectedColumn();
    if (column)
        m_columnEditor->SetColumn(*column);
    else
    {
        m_selection = -1;
        m_columnEditor->ClearColumn();
    }
    TransferDataToWindow();
}

// OnMoreDetails ignores the answer and refreshes nothing afterwards, so an override that changes
// the schema has to reload the controls itself.
bool wbSchemaEditorDialog::EditSchemaDetails(wxWindow* WXUNUSED(parent), int WXUNUSED(flags),
                                             wbSchema* WXUNUSED(schema))
{
    return false;
}

void wbSchemaEditorDialog::RefreshColumnsAndKey(int selection)
{
    // The list goes first because it ends in TransferDataToWindow, which may meet the old rows of
    // the choice. Refilling the choice afterwards settles its selection.
    RefreshColumnList(selection);
    RefreshKeyColumnChoice();
}

void wbSchemaEditorDialog::SelectColumnNamed(const wxString& name)
{
    // Called after a rebuild that loaded the first column. Nothing is committed here, as the
    // callers did that before they changed the schema.
    const int index = m_columnList->FindString(name, false);
    if (index == wxNOT_FOUND)
        return;
    m_columnList->SetSelection(index);
    m_selection = index;
    m_columnEditor->SetColumn(*m_schema->GetColumns().GetColumn(static_cast<size_t>(index)));
    TransferDataToWindow();
}

// Needs a schema, which both callers have made sure of. Cancel and an empty entry both come back
// as an empty string, and the callers then change nothing.
wxString wbSchemaEditorDialog::AskForNewColumnName(const wxString& caption, const wxString& current)
{
    const wxString name = wxGetTextFromUser(_("Enter a new column name"), caption, current, this);
    if (name.empty())
        return wxString();
    if (m_schema->GetColumns().FindColumn(name))
    {
        wxMessageBox(_("Sorry, that name was already taken."), caption, wxOK | wxICON_INFORMATION, this);
        return wxString();
    }
    return name;
}

void wbSchemaEditorDialog::OnMoreDetails(wxCommandEvent& WXUNUSED(event))
{
    EditSchemaDetails(this, m_flags, m_schema);
}

void wbSchemaEditorDialog::OnColumnSelected(wxCommandEvent& event)
{
    SelectColumn(event.GetSelection(), true);
}

void wbSchemaEditorDialog::OnNewColumn(wxCommandEvent& WXUNUSED(event))
{
    if (!m_schema)
        return;
    const wxString name = AskForNewColumnName(_("New Column"), wxEmptyString);
    if (name.empty())
        return;
    // Typed text is saved before the rebuild reloads the controls. The new column then passes to
    // the schema's columns by pointer and is not deleted here. The key stays as it is, so a first
    // column still has to be chosen as key before OK.
    TransferDataFromWindow();
    auto* column = new wbColumnDefinition(name, wxEmptyString, wxVariant(wxString()), wbCOLUMN_TYPE_TEXT,
                                          wbCONSTRAINT_NONE);
    column->SetDisplayName(name);
    m_schema->GetColumns().AddColumn(column);
    RefreshColumnsAndKey(-1);
    SelectColumnNamed(name);
}

void wbSchemaEditorDialog::OnRenameColumn(wxCommandEvent& WXUNUSED(event))
{
    wbColumnDefinition* column = GetSelectedColumn();
    if (!column)
        return;
    const wxString name = AskForNewColumnName(_("Rename Column"), column->GetName());
    if (name.empty())
        return;
    // The old name is kept because the key refers to its column by name: when the key \"Id\"
    // becomes \"Code\", the schema's key has to follow. The commit comes before SetName because
    // the panel still holds the column as it was loaded, before the rename.
    const wxString oldName = column->GetName();
    TransferDataFromWindow();
    column->SetName(name);
    if (m_schema->GetKeyColumn() == oldName)
        m_schema->SetKeyColumn(name);
    RefreshColumnsAndKey(-1);
    SelectColumnNamed(name);
}

void wbSchemaEditorDialog::OnDeleteColumn(wxCommandEvent& WXUNUSED(event))
{
    wbColumnDefinition* column = GetSelectedColumn();
    if (!column)
        return;
    // Without its column the stored key name would match nothing, so the user has to choose
    // another key first.
    if (column->GetName() == m_schema->GetKeyColumn())
    {
        wxMessageBox(_("Please select another key column before deleting this one."), _("Delete Column"),
                     wxOK | wxICON_INFORMATION, this);
        return;
    }
    const wxString question = wxString::Format(_("Delete column definition \"%s\"?"), column->GetName());
    if (wxMessageBox(question, _("Delete Column"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TransferDataFromWindow();
    // RemoveColumn takes the definition out of the schema, and the delete then frees it; in the
    // other order the columns would hold a dead pointer. The selection is reset because its index
    // now belongs to the following column or to none.
    m_schema->GetColumns().RemoveColumn(column);
    delete column;
    m_selection = -1;
    RefreshColumnsAndKey(-1);
}

void wbSchemaEditorDialog::MoveSelectedColumn(int offset)
{
    wbColumnDefinition* column = GetSelectedColumn();
    if (!column)
        return;
    // With 3 columns and row 2 selected, an offset of 1 gives 3, which is out of range, so nothing
    // happens.
    const int target = m_selection + offset;
    if (target < 0 || target >= static_cast<int>(m_schema->GetColumns().GetCount()))
        return;
    // Commits while m_selection still matches the column. Refreshing with the target row
    // afterwards keeps the moved column selected.
    TransferDataFromWindow();
    m_schema->GetColumns().MoveColumn(column, static_cast<size_t>(target));
    RefreshColumnsAndKey(target);
}

void wbSchemaEditorDialog::OnMoveColumnUp(wxCommandEvent& WXUNUSED(event))
{
    MoveSelectedColumn(-1);
}

void wbSchemaEditorDialog::OnMoveColumnDown(wxCommandEvent& WXUNUSED(event))
{
    MoveSelectedColumn(1);
}

void wbSchemaEditorDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    // The commit comes before the test so that a key just picked in the choice counts. When the
    // test fails the dialog stays open, with the other edits already in the schema.
    TransferDataFromWindow();
    if (m_schema && !m_schema->GetKeyColumn().empty())
    {
        SetReturnCode(wxID_OK);
        EndDialog(wxID_OK);
        return;
    }
    wxMessageBox(_("Please select a key column."), _("Schema Editor"), wxOK | wxICON_EXCLAMATION, this);
}

void wbSchemaEditorDialog::OnUpdateMore(wxUpdateUIEvent& event)
{
    event.Enable((GetFlags() & wbSCHEMA_EDITOR_DETAILS) != 0);
}

void wbSchemaEditorDialog::OnUpdateDescription(wxUpdateUIEvent& event)
{
    const wbColumnDefinition* column = GetSelectedColumn();
    event.Enable((GetFlags() & wbSCHEMA_EDITOR_EDIT_SCHEMA) != 0 && column && !column->IsProtected());
}

void wbSchemaEditorDialog::OnUpdateAddColumn(wxUpdateUIEvent& event)
{
    event.Enable((GetFlags() & wbSCHEMA_EDITOR_ADD_COLUMN) != 0);
}

void wbSchemaEditorDialog::OnUpdateUnprotectedColumn(wxUpdateUIEvent& event)
{
    const wbColumnDefinition* column = GetSelectedColumn();
    // The dialog's flags play no part here; the protection of the selected column decides.
    event.Enable(column && !column->IsProtected());
}

void wbSchemaEditorDialog::OnUpdateMoveUp(wxUpdateUIEvent& event)
{
    event.Enable(GetSelectedColumn() && m_selection > 0);
}

void wbSchemaEditorDialog::OnUpdateMoveDown(wxUpdateUIEvent& event)
{
    // A selected column implies a schema, so the count can be read without another test. With 3
    // columns, row 2 gives 3 < 3 and disables the button.
    event.Enable(GetSelectedColumn() && m_selection + 1 < static_cast<int>(m_schema->GetColumns().GetCount()));
}
