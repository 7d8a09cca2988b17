/*
 * Builds the form that edits one column definition and moves values between the controls and the
 * panel's own copy of the column. Six plain fields travel through validators bound to the m_field
 * members; the lists, choices, range and default value are moved by hand in the two transfer
 * overrides. Once the controls exist, SetColumn copies a column, binds the validators and shows
 * it, and TransferDataFromWindow writes the edits back to the copy. Which fields are enabled is
 * worked out separately, in update events.
 */
#include "recorddb/columneditorpanel.h"

#include "values/objectset.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/cshelp.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/valgen.h>

#include <climits>
#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(wbColumnEditorPanel, wxPanel);

bool wbColumnEditorPanel::sm_showToolTips = true;

// The setters do not touch the enabled state. wxWidgets sends update events in idle time and the
// handlers work the state out afresh, so a new column or new flags show without further calls.
wxBEGIN_EVENT_TABLE(wbColumnEditorPanel, wxPanel)
    EVT_COMBOBOX(ID_TYPE, wbColumnEditorPanel::OnTypeSelected)
    EVT_BUTTON(ID_ADD_CHOICE, wbColumnEditorPanel::OnAddChoice)
    EVT_BUTTON(ID_DELETE_CHOICE, wbColumnEditorPanel::OnDeleteChoice)
    EVT_UPDATE_UI(ID_COLUMN_NAME, wbColumnEditorPanel::OnUpdateEditableUnprotected)
    EVT_UPDATE_UI(ID_DISPLAY_NAME, wbColumnEditorPanel::OnUpdateEditableUnprotected)
    EVT_UPDATE_UI(ID_COLUMN_HELP, wbColumnEditorPanel::OnUpdateEditableUnprotected)
    EVT_UPDATE_UI(ID_TYPE, wbColumnEditorPanel::OnUpdateEditableUnprotected)
    EVT_UPDATE_UI(ID_DEFAULT_VALUE, wbColumnEditorPanel::OnUpdateEditable)
    EVT_UPDATE_UI(ID_CONSTRAINT, wbColumnEditorPanel::OnUpdateEditable)
    EVT_UPDATE_UI(ID_MINIMUM, wbColumnEditorPanel::OnUpdateEditableUnprotected)
    EVT_UPDATE_UI(ID_MAXIMUM, wbColumnEditorPanel::OnUpdateEditableUnprotected)
    EVT_UPDATE_UI(ID_CHOICES, wbColumnEditorPanel::OnUpdateEditable)
    EVT_UPDATE_UI(ID_ADD_CHOICE, wbColumnEditorPanel::OnUpdateEditable)
    EVT_UPDATE_UI(ID_DELETE_CHOICE, wbColumnEditorPanel::OnUpdateDeleteChoice)
    EVT_UPDATE_UI(ID_VISIBLE, wbColumnEditorPanel::OnUpdateVisible)
wxEND_EVENT_TABLE()

void wbEnsureHelpProvider()
{
    // wxWidgets takes over the provider passed to Set and deletes it at exit. One that the
    // application installed earlier stays in use.
    if (!wxHelpProvider::Get())
        wxHelpProvider::Set(new wxSimpleHelpProvider);
}

void wbSetControlHelp(wxWindow* control, const wxString& help, bool showToolTips)
{
    if (!control || help.empty())
        return;
    // SetHelpText stores the text with the current provider and would lose it if there were none,
    // so the provider comes first.
    wbEnsureHelpProvider();
    control->SetHelpText(help);
    if (showToolTips)
        control->SetToolTip(help);
}

namespace
{
// The leading whole number of a text (strtol's reading, clamped to 32 bits); 0 when there is none.
int ColumnPanelLeadingInteger(const wxString& text)
{
    const std::string utf8(text.utf8_str());
    // strtol stops at the first character that is no digit: "12 px" gives 12, "px" gives 0. Where
    // long has 64 bits, "3000000000" comes back whole and is cut to 2147483647 below; without that
    // the cast would change the value.
    long value = std::strtol(utf8.c_str(), nullptr, 10);
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    return static_cast<int>(value);
}

// The leading real number of a text in the C form; 0.0 when there is none.
double ColumnPanelLeadingReal(const wxString& text)
{
    double value = 0.0;
    // ToCDouble succeeds only when the whole text is a number. "3 kg" fails here, and strtod then
    // takes the leading 3.
    if (text.ToCDouble(&value))
        return value;
    const std::string utf8(text.utf8_str());
    return std::strtod(utf8.c_str(), nullptr);
}

wxStaticText* ColumnPanelLabel(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_STATIC, text);
}
} // namespace

// Both constructors run this before any window exists. The null pointers matter: the transfers and
// BindFieldValidators test them to see whether CreateControls has run. The tables are cleared
// before they are filled, so another run would not double the entries.
void wbColumnEditorPanel::Init()
{
    m_nameField = m_displayNameField = m_helpField = nullptr;
    m_defaultValueField = m_minimumField = m_maximumField = m_widthField = m_heightField = nullptr;
    m_typeList = m_constraintList = m_choicesBox = nullptr;
    m_visibleCheckBox = nullptr;
    m_hasColumn = false;
    m_flags = 0;
    m_typeValues.clear();
    m_typeLabels.clear();
    m_constraintValues.clear();
    m_constraintLabels.clear();
    // The order of these calls fixes the list positions: position 2 of the type list stands for
    // wbCOLUMN_TYPE_BOOL.
    AddType(wbCOLUMN_TYPE_TEXT, _("String"));
    AddType(wbCOLUMN_TYPE_LONG, _("Integer"));
    AddType(wbCOLUMN_TYPE_BOOL, _("Boolean"));
    AddType(wbCOLUMN_TYPE_IMAGE, _("Image"));
    AddType(wbCOLUMN_TYPE_MEDIASET, _("Media set"));
    AddConstraint(wbCONSTRAINT_NONE, _("None"));
    AddConstraint(wbCONSTRAINT_CHOICE, _("Choice"));
    AddConstraint(wbCONSTRAINT_EDITABLE_CHOICE, _("Editable choice"));
    AddConstraint(wbCONSTRAINT_MULTILINE, _("Multiline"));
    AddConstraint(wbCONSTRAINT_INTEGER_RANGE, _("Integer range"));
    AddConstraint(wbCONSTRAINT_DOUBLE_RANGE, _("Double range"));
    AddConstraint(wbCONSTRAINT_DATE_RANGE, _("Date range"));
}

bool wbColumnEditorPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void wbColumnEditorPanel::CreateControls()
{
    const bool tips = ShowToolTips();
    const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    const int fieldFlags = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL;

    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    top->Add(outer, 1, wxEXPAND);
    // Items fill the two columns from left to right, so each row must add one label and one field.
    // Several controls in a row go into a sizer that counts as the field.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    outer->Add(grid, 0, wxEXPAND | wxALL, 5);

    grid->Add(ColumnPanelLabel(this, _("C&olumn name:")), 0, labelFlags, 5);
    m_nameField = new wxTextCtrl(this, ID_COLUMN_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    wbSetControlHelp(m_nameField, _("The real name of the column."), tips);
    grid->Add(m_nameField, 1, fieldFlags, 5);

    grid->Add(ColumnPanelLabel(this, _("Displa&y name:")), 0, labelFlags, 5);
    m_displayNameField = new wxTextCtrl(this, ID_DISPLAY_NAME);
    wbSetControlHelp(m_displayNameField, _("The name that will be displayed to the user."), tips);
    grid->Add(m_displayNameField, 0, fieldFlags, 5);

    grid->Add(ColumnPanelLabel(this, _("Column &help:")), 0, labelFlags, 5);
    m_helpField = new wxTextCtrl(this, ID_COLUMN_HELP);
    wbSetControlHelp(m_helpField, _("Help text for this column."), tips);
    grid->Add(m_helpField, 0, fieldFlags, 5);

    // The read-only lists start empty and are filled from the tables below, so that no initial text has to
    // be one of their entries.
    grid->Add(ColumnPanelLabel(this, _("&Type:")), 0, labelFlags, 5);
    m_typeList = new wxComboBox(this, ID_TYPE, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY);
    wbSetControlHelp(m_typeList, _("The type of the column."), tips);
    grid->Add(m_typeList, 0, fieldFlags, 5);

    grid->Add(ColumnPanelLabel(this, _("Default &value:")), 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL,
              5);
    m_defaultValueField = new wxTextCtrl(this, ID_DEFAULT_VALUE);
    wbSetControlHelp(m_defaultValueField, _("The default column value."), tips);
    grid->Add(m_defaultValueField, 0, fieldFlags, 5);

    grid->Add(ColumnPanelLabel(this, _("Con&straint:")), 0, labelFlags, 5);
    auto* constraintRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(constraintRow, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    m_constraintList = new wxComboBox(this, ID_CONSTRAINT, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      nullptr, wxCB_READONLY);
    wbSetControlHelp(m_constraintList, _("An optional constraint."), tips);
    constraintRow->Add(m_constraintList, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    constraintRow->Add(ColumnPanelLabel(this, _("Min:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    m_minimumField = new wxTextCtrl(this, ID_MINIMUM, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
    wbSetControlHelp(m_minimumField, _("Minimum value."), tips);
    constraintRow->Add(m_minimumField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    constraintRow->Add(ColumnPanelLabel(this, _("Max:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    m_maximumField = new wxTextCtrl(this, ID_MAXIMUM, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
    if (tips)
        m_maximumField->SetToolTip(_("Maximum value."));
    constraintRow->Add(m_maximumField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    grid->Add(ColumnPanelLabel(this, _("Cho&ices:")), 0, labelFlags, 5);
    auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(choiceRow, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    m_choicesBox = new wxComboBox(this, ID_CHOICES, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxCB_DROPDOWN);
    wbSetControlHelp(m_choicesBox, _("An optional list of possible values."), tips);
    choiceRow->Add(m_choicesBox, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* addChoice = new wxButton(this, ID_ADD_CHOICE, wxS("+"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    if (tips)
        addChoice->SetToolTip(_("Add a choice."));
    choiceRow->Add(addChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* deleteChoice =
        new wxButton(this, ID_DELETE_CHOICE, wxS("-"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    if (tips)
        deleteChoice->SetToolTip(_("Delete a choice."));
    choiceRow->Add(deleteChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);

    grid->Add(ColumnPanelLabel(this, _("Si&ze:")), 0, labelFlags, 5);
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(sizeRow, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    sizeRow->Add(ColumnPanelLabel(this, _("Width:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    m_widthField = new wxTextCtrl(this, ID_WIDTH, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    wbSetControlHelp(m_widthField, _("The control width. Use -1 for a default width."), tips);
    sizeRow->Add(m_widthField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizeRow->Add(ColumnPanelLabel(this, _("Height:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    m_heightField = new wxTextCtrl(this, ID_HEIGHT, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    wbSetControlHelp(m_heightField, _("The control height. Use -1 for a default height."), tips);
    sizeRow->Add(m_heightField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* visibleRow = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(visibleRow, 0, wxEXPAND);
    visibleRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_visibleCheckBox = new wxCheckBox(this, ID_VISIBLE, _("&Visible to user"));
    m_visibleCheckBox->SetValue(false);
    wbSetControlHelp(m_visibleCheckBox, _("This column is visible to the user if checked."), tips);
    visibleRow->Add(m_visibleCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_typeList->Clear();
    // The labels go in table order into a list that does not sort, so a list position is also the
    // index into m_typeValues. Sorting the list would make GetTypeFromIndex answer the wrong code.
    for (const wxString& label : m_typeLabels)
        m_typeList->Append(label);
    m_constraintList->Clear();
    for (const wxString& label : m_constraintLabels)
        m_constraintList->Append(label);
}

void wbColumnEditorPanel::BindFieldValidators(bool bind)
{
    // Without controls nothing is bound, and Create does not bind later. A column set before
    // Create is kept but not shown; SetColumn has to run again once the controls exist.
    if (!m_nameField)
        return;
    if (bind)
    {
        m_nameField->SetValidator(wxGenericValidator(&m_fieldName));
        m_displayNameField->SetValidator(wxGenericValidator(&m_fieldDisplayName));
        m_helpField->SetValidator(wxGenericValidator(&m_fieldHelp));
        m_visibleCheckBox->SetValidator(wxGenericValidator(&m_fieldVisible));
        // The width and height are numbers edited as text, and the validator converts them: -1 is
        // shown as "-1", and an empty text is read as 0.
        m_widthField->SetValidator(wxGenericValidator(&m_fieldWidth));
        m_heightField->SetValidator(wxGenericValidator(&m_fieldHeight));
        return;
    }
    // Cloning wxDefaultValidator yields null, so these fields end up with no validator and the
    // panel's transfers pass them by.
    for (wxWindow* field : std::initializer_list<wxWindow*>{m_nameField, m_displayNameField, m_helpField,
                                                           m_visibleCheckBox, m_widthField, m_heightField})
        field->SetValidator(wxDefaultValidator);
}

void wbColumnEditorPanel::CopyFieldsFromColumn()
{
    m_fieldName = m_column.GetName();
    m_fieldDisplayName = m_column.GetDisplayName();
    m_fieldHelp = m_column.GetHelp();
    m_fieldVisible = m_column.IsVisible();
    m_fieldWidth = m_column.GetControlWidth();
    m_fieldHeight = m_column.GetControlHeight();
}

// Valid only after the base class transfer has read the controls; before that the members still
// hold the values last shown.
void wbColumnEditorPanel::CopyFieldsToColumn()
{
    m_column.SetName(m_fieldName);
    m_column.SetDisplayName(m_fieldDisplayName);
    m_column.SetHelp(m_fieldHelp);
    m_column.SetVisible(m_fieldVisible);
    m_column.SetControlWidth(m_fieldWidth);
    m_column.SetControlHeight(m_fieldHeight);
}

void wbColumnEditorPanel::SetColumn(const wbColumnDefinition& column)
{
    // The copy is replaced without reading the controls, so edits to the previous column are lost
    // unless the owner has called TransferDataFromWindow and fetched GetColumn. The flag and
    // validators must be set before the transfer, or the plain fields would not be filled.
    m_column.Copy(column);
    m_hasColumn = true;
    BindFieldValidators(true);
    TransferDataToWindow();
}

void wbColumnEditorPanel::ClearColumn()
{
    m_hasColumn = false;
    // Unbinding comes before the transfer, which would otherwise write the old member values into
    // the fields. m_column keeps its old contents, so ask HasColumn before using it.
    BindFieldValidators(false);
    TransferDataToWindow();
}

bool wbColumnEditorPanel::TransferDataToWindow()
{
    if (m_hasColumn)
        CopyFieldsFromColumn();
    // The validators read the m_field members, so those have to be filled before this call.
    wxPanel::TransferDataToWindow();
    if (!m_choicesBox)
        return true;
    m_choicesBox->Clear();
    if (!m_hasColumn)
        return true;

    const wxArrayString& choices = m_column.GetChoices();
    for (const wxString& choice : choices)
        m_choicesBox->Append(choice);
    const wxVariant& defaultValue = m_column.GetStoredDefaultValue();
    const wxString defaultText = defaultValue.IsNull() ? wxString() : defaultValue.MakeString();
    if (!choices.empty() && !defaultText.empty())
    {
        // The default is also shown as the selected choice. The match is exact, case included:
        // with the choices "red" and "green", a default of "green" selects position 1 and "Green"
        // selects nothing.
        const int index = choices.Index(defaultText, true, false);
        if (index != wxNOT_FOUND)
            m_choicesBox->SetSelection(index);
    }
    // The code is turned into its label and the label is looked up in the list. A code missing
    // from the table has an empty label, and the second test keeps that from selecting an entry.
    const int typeIndex = m_typeList->FindString(GetTypeLabel(m_column.GetType()), true);
    if (typeIndex != wxNOT_FOUND && !GetTypeLabel(m_column.GetType()).empty())
        m_typeList->SetSelection(typeIndex);
    const int constraintIndex = m_constraintList->FindString(GetConstraintLabel(m_column.GetConstraint()), true);
    if (constraintIndex != wxNOT_FOUND && !GetConstraintLabel(m_column.GetConstraint()).empty())
        m_constraintList->SetSelection(constraintIndex);
    WriteRange();
    WriteDefaultValue();
    return true;
}

bool wbColumnEditorPanel::TransferDataFromWindow()
{
    wxPanel::TransferDataFromWindow();
    if (!m_hasColumn || !m_choicesBox)
        return true;
    CopyFieldsToColumn();
    // Only the entries of the list become choices. Text typed into the box without using the add
    // button is not among them.
    wxArrayString choices;
    for (unsigned i = 0; i < m_choicesBox->GetCount(); ++i)
        choices.push_back(m_choicesBox->GetString(i));
    m_column.SetChoices(choices);
    // ReadRange and ReadDefaultValue decide how to read their texts by the column's constraint and
    // type, so the new ones must be stored first. After a change from String to Integer, a default
    // of "12 px" is thus stored as the number 12.
    m_column.SetType(GetTypeFromIndex(m_typeList->GetSelection()));
    m_column.SetConstraint(GetConstraintFromIndex(m_constraintList->GetSelection()));
    ReadRange();
    ReadDefaultValue();
    return true;
}

int wbColumnEditorPanel::GetTypeFromIndex(int index) const
{
    // A list without a selection gives -1, which the test catches before the cast would turn it
    // into a huge index.
    return index >= 0 && index < static_cast<int>(m_typeValues.size()) ? m_typeValues[static_cast<size_t>(index)] : 0;
}

int wbColumnEditorPanel::GetConstraintFromIndex(int index) const
{
    return index >= 0 && index < static_cast<int>(m_constraintValues.size())
               ? m_constraintValues[static_cast<size_t>(index)]
               : 0;
}

wxString wbColumnEditorPanel::GetTypeLabel(int type) const
{
    for (size_t i = 0; i < m_typeValues.size(); ++i)
        if (m_typeValues[i] == type)
            return m_typeLabels[i];
    return wxString();
}

wxString wbColumnEditorPanel::GetConstraintLabel(int constraint) const
{
    for (size_t i = 0; i < m_constraintValues.size(); ++i)
        if (m_constraintValues[i] == constraint)
            return m_constraintLabels[i];
    return wxString();
}

void wbColumnEditorPanel::AddType(int type, const wxString& label)
{
    // The two arrays run in parallel, so a code and its label are pushed together. CreateControls
    // copies the labels into the list, so entries have to be added before it runs.
    m_typeValues.push_back(type);
    m_typeLabels.push_back(label);
}

void wbColumnEditorPanel::AddConstraint(int constraint, const wxString& label)
{
    m_constraintValues.push_back(constraint);
    m_constraintLabels.push_back(label);
}

void wbColumnEditorPanel::WriteRange()
{
    // Both texts start empty, so a constraint without a range blanks the two fields instead of
    // leaving the limits of the column shown before.
    wxString minimum, maximum;
    switch (m_column.GetConstraint())
    {
    case wbCONSTRAINT_INTEGER_RANGE:
        minimum = wxString::Format(wxS("%d"), m_column.GetIntegerRangeMin());
        maximum = wxString::Format(wxS("%d"), m_column.GetIntegerRangeMax());
        break;
    case wbCONSTRAINT_DOUBLE_RANGE:
        // FromCDouble writes a decimal point in every locale, here with six decimals: 2.5 shows as
        // "2.500000". That is the form ToCDouble accepts when ReadRange reads it back.
        minimum = wxString::FromCDouble(m_column.GetDoubleRangeMin(), 6);
        maximum = wxString::FromCDouble(m_column.GetDoubleRangeMax(), 6);
        break;
    case wbCONSTRAINT_DATE_RANGE:
        minimum = wbFormatColumnDate(m_column.GetDateRangeMin());
        maximum = wbFormatColumnDate(m_column.GetDateRangeMax());
        break;
    default:
        break;
    }
    m_minimumField->ChangeValue(minimum);
    m_maximumField->ChangeValue(maximum);
}

void wbColumnEditorPanel::ReadRange()
{
    // All three kinds of range are reset before the chosen one is read, so none outlives a change
    // of constraint: going from an integer range of 1 to 10 to None leaves 0 and 0 in the column.
    m_column.SetIntegerRangeMin(0);
    m_column.SetIntegerRangeMax(0);
    m_column.SetDoubleRangeMin(0.0);
    m_column.SetDoubleRangeMax(0.0);
    m_column.SetDateRangeMin(wxDateTime());
    m_column.SetDateRangeMax(wxDateTime());
    const wxString minimum = m_minimumField->GetValue();
    const wxString maximum = m_maximumField->GetValue();
    switch (m_column.GetConstraint())
    {
    case wbCONSTRAINT_INTEGER_RANGE:
        m_column.SetIntegerRangeMin(ColumnPanelLeadingInteger(minimum));
        m_column.SetIntegerRangeMax(ColumnPanelLeadingInteger(maximum));
        break;
    case wbCONSTRAINT_DOUBLE_RANGE:
        m_column.SetDoubleRangeMin(ColumnPanelLeadingReal(minimum));
        m_column.SetDoubleRangeMax(ColumnPanelLeadingReal(maximum));
        break;
    case wbCONSTRAINT_DATE_RANGE:
    {
        wxDateTime date;
        // A text that does not parse leaves this limit at the invalid date set above. The same
        // holds for the maximum.
        if (wbParseColumnDate(minimum, date))
            m_column.SetDateRangeMin(date);
        date = wxDateTime();
        if (wbParseColumnDate(maximum, date))
            m_column.SetDateRangeMax(date);
        break;
    }
    default:
        break;
    }
}

void wbColumnEditorPanel::WriteDefaultValue()
{
    const wxVariant& value = m_column.GetStoredDefaultValue();
    wxString text;
    switch (m_column.GetType())
    {
    case wbCOLUMN_TYPE_TEXT:
    case wbCOLUMN_TYPE_LONG:
    case wbCOLUMN_TYPE_LONG_ALIKE:
    case wbCOLUMN_TYPE_DOUBLE:
    case wbCOLUMN_TYPE_BOOL:
    case wbCOLUMN_TYPE_DATETIME:
        if (value.IsNull())
            break;
        // The value's own type decides the form, not the column's. True is written as "1", which
        // ReadDefaultValue reads as true again, and false as "0", which it reads as false.
        if (value.GetType() == wxS("datetime"))
            text = wbFormatColumnDate(value.GetDateTime());
        else if (value.GetType() == wxS("bool"))
            text = value.GetBool() ? wxS("1") : wxS("0");
        else
            text = value.MakeString();
        break;
    default:
        break;
    }
    m_defaultValueField->ChangeValue(text);
}

void wbColumnEditorPanel::ReadDefaultValue()
{
    const wxString text = m_defaultValueField->GetValue();
    wxVariant value;
    switch (m_column.GetType())
    {
    case wbCOLUMN_TYPE_TEXT:
        value = text;
        break;
    case wbCOLUMN_TYPE_LONG:
    case wbCOLUMN_TYPE_LONG_ALIKE:
        value = static_cast<long>(ColumnPanelLeadingInteger(text));
        break;
    case wbCOLUMN_TYPE_DOUBLE:
        value = ColumnPanelLeadingReal(text);
        break;
    case wbCOLUMN_TYPE_BOOL:
    {
        // "Yes" and "TRUE" count as true in any case, as does "1"; other texts, the empty one
        // included, give false.
        const wxString lower = text.Lower();
        value = lower == wxS("yes") || lower == wxS("true") || text == wxS("1");
        break;
    }
    case wbCOLUMN_TYPE_MEDIASET:
    case wbCOLUMN_TYPE_OBJECTSET:
    case wbCOLUMN_TYPE_IMAGE:
        wxMakeObjectSetVariant(value);
        break;
    case wbCOLUMN_TYPE_DATETIME:
        // An empty text leaves the variant null, whereas the number types turn an empty text into
        // 0.
        if (!text.empty())
        {
            wxDateTime date;
            wbParseColumnDate(text, date);
            value = date;
        }
        break;
    default:
        value = m_column.GetDefaultValue();
        break;
    }
    // The value taken over in the default case can carry a name, which is cleared here so that the
    // column's default is stored without one.
    value.SetName(wxEmptyString);
    m_column.SetDefaultValue(value);
}

void wbColumnEditorPanel::OnTypeSelected(wxCommandEvent& WXUNUSED(event))
{
    // The validator is null until SetColumn has bound the fields and again after ClearColumn; the
    // text of the height field is then left alone.
    wxValidator* heightValidator = m_heightField->GetValidator();
    if (heightValidator)
        heightValidator->TransferFromWindow();
    // The code at the selection decides, so the rule holds whatever language the labels are shown in.
    const int type = GetTypeFromIndex(m_typeList->GetSelection());
    const bool picture = type == wbCOLUMN_TYPE_MEDIASET || type == wbCOLUMN_TYPE_OBJECTSET || type == wbCOLUMN_TYPE_IMAGE;
    // Picking a type replaces the height, even one typed by hand: Image gives 180, and going back
    // to String gives -1, the default height. The type itself reaches the column only at the next
    // TransferDataFromWindow.
    m_fieldHeight = picture ? 180 : -1;
    m_column.SetControlHeight(m_fieldHeight);
    if (heightValidator)
        heightValidator->TransferToWindow();
}

void wbColumnEditorPanel::OnAddChoice(wxCommandEvent& WXUNUSED(event))
{
    const wxString value = wxGetTextFromUser(_("Enter a choice value"), _("New Choice Value"), wxEmptyString, this);
    // Cancelling the dialog also gives an empty text, so it adds nothing. Duplicates are not
    // looked for, and the column learns of the new entry only at the next TransferDataFromWindow.
    if (!value.empty())
        m_choicesBox->Append(value);
}

void wbColumnEditorPanel::OnDeleteChoice(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_choicesBox->GetSelection();
    if (selection != wxNOT_FOUND)
        m_choicesBox->Delete(static_cast<unsigned>(selection));
}

void wbColumnEditorPanel::OnUpdateEditableUnprotected(wxUpdateUIEvent& event)
{
    event.Enable(IsEditableUnprotected());
}

void wbColumnEditorPanel::OnUpdateEditable(wxUpdateUIEvent& event)
{
    // The protected flag plays no part here: the default value, constraint and choices of a
    // protected column can still be changed, while its name, type and limits cannot.
    event.Enable(IsEditable());
}

void wbColumnEditorPanel::OnUpdateDeleteChoice(wxUpdateUIEvent& event)
{
    event.Enable(m_hasColumn && m_choicesBox && m_choicesBox->GetSelection() != wxNOT_FOUND);
}

void wbColumnEditorPanel::OnUpdateVisible(wxUpdateUIEvent& event)
{
    // Either bit is enough, and protection does not count. With m_flags at 0x0100 alone the check
    // box is enabled while the display name and type stay disabled, because 0x0100 & 0x0080 is 0.
    event.Enable(m_hasColumn && (m_flags & (wbSCHEMA_EDITOR_EDIT_COLUMN | wbSCHEMA_EDITOR_EDIT_VISIBILITY)) != 0);
}
