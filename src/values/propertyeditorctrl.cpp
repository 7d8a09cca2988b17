/*
 * Shows a set of typed properties as rows of a property grid and writes edits back into them.
 * SetEditorData commits any open edit, clears the grid and runs UpdateProperty for the properties,
 * which finds or makes a row, fills it and sets its editor and state. A user's change comes back
 * as a grid event; TransferValueFromGrid converts the row to the property's own type and
 * ApplyPropertyValue stores it, notifies the data object and refreshes the rows. Rows and
 * properties are matched by label alone, so labels must be unique within a set. The data object is
 * borrowed and never deleted here.
 */
#include "values/propertyeditorctrl.h"
#include "foundation/kindcast.h"

#include "foundation/text/textclean.h"
#include "foundation/ui/displayscale.h"

#include <wx/textctrl.h>
#include <wx/settings.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/translation.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxPropertyEditorCtrlEvent, wxNotifyEvent);
wxDEFINE_EVENT(wxEVT_PROPERTY_EDITOR_CHANGED, wxPropertyEditorCtrlEvent);
wxDEFINE_EVENT(wxEVT_PROPERTY_EDITOR_SELECTED, wxPropertyEditorCtrlEvent);

wxIMPLEMENT_DYNAMIC_CLASS(wxPropertyGridEx, wxPropertyGrid);
wxIMPLEMENT_DYNAMIC_CLASS(wxPGComboBoxAndButtonEditor, wxPGComboBoxEditor);
wxIMPLEMENT_DYNAMIC_CLASS(wxDecimalFloatProperty, wxFloatProperty);
// Abstract for the run-time class system: unlike the classes above, this one cannot be created by
// name.
wxIMPLEMENT_ABSTRACT_CLASS(wxPropertyEditorCtrl, wxPanel);

// The grid events and the clicks of the button in a row's editor rise from child windows to this
// panel, so the entries accept any id.
wxBEGIN_EVENT_TABLE(wxPropertyEditorCtrl, wxPanel)
    EVT_PG_CHANGED(wxID_ANY, wxPropertyEditorCtrl::OnPropertyGridChanged)
    EVT_PG_SELECTED(wxID_ANY, wxPropertyEditorCtrl::OnPropertyGridSelected)
    EVT_PG_DOUBLE_CLICK(wxID_ANY, wxPropertyEditorCtrl::OnPropertyGridDoubleClick)
    EVT_BUTTON(wxID_ANY, wxPropertyEditorCtrl::OnButton)
wxEND_EVENT_TABLE()

namespace
{
// Category rows get names of their own, so that a property labelled like a category still finds its row.
const wxString kCategoryRowPrefix = wxS("\x01category:");

// Guards against re-entry from notification handlers, across all controls.
bool s_transferring = false;
// Kept apart from s_transferring because TransferValueFromGrid holds that flag while it calls
// ApplyPropertyValue; with one shared flag the storing step would refuse its own caller.
bool s_applying = false;

bool IsChoiceKind(const wxString& kind)
{
    return kind == wxS("choice");
}

// The kind "multilinechoice" is also in the multi-line list below: it gets an editable choice row,
// and its text has line breaks restored when it is read back.
bool IsEditableChoiceKind(const wxString& kind)
{
    return kind == wxS("editablechoice") || kind == wxS("editablechoicefilename") || kind == wxS("multilinechoice");
}

bool IsMultiLineKind(const wxString& kind)
{
    return kind == wxS("multiline") || kind == wxS("multilinechoice") || kind == wxS("stringlist");
}

wxString TranslateText(const wxString& text)
{
    // Empty text is not looked up, because in gettext catalogues the empty string is the key of
    // the catalogue's header, which would then appear as a label.
    return text.empty() ? text : wxString(wxGetTranslation(text));
}

// Gives one result for each input in the same order, so a position in the translated list is also
// the position of the stored text. FillChoiceRow and TransferValueFromGrid rely on this.
wxArrayString TranslateAll(const wxArrayString& texts)
{
    wxArrayString result;
    result.reserve(texts.size());
    for (const wxString& text : texts)
        result.push_back(TranslateText(text));
    return result;
}

// The variant data comparisons assert on a foreign type.
bool SameVariant(const wxVariant& a, const wxVariant& b)
{
    // Null equals only null, and it is settled first so that the type and value tests below see
    // real data. A long 1 and a bool true count as different because their types differ.
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull();
    return a.GetType() == b.GetType() && a == b;
}

// Setting a grid value also refreshes an open editor by default, so rows whose value has not
// changed are left alone when all rows are refreshed.
void SetRowValue(wxPGProperty* row, const wxVariant& value)
{
    if (!SameVariant(row->GetValue(), value))
        row->SetValue(value);
}

// Null, or a type that cannot be converted, gives 0; a double of 2.7 gives 2. The double and bool
// versions below start from 0.0 and false in the same way.
long VariantLong(const wxVariant& value)
{
    long result = 0;
    if (!value.IsNull())
        value.Convert(&result);
    return result;
}

double VariantDouble(const wxVariant& value)
{
    double result = 0.0;
    if (!value.IsNull())
        value.Convert(&result);
    return result;
}

bool VariantBool(const wxVariant& value)
{
    bool result = false;
    if (!value.IsNull())
        value.Convert(&result);
    return result;
}

// The row's place among its parent's children, counted there: the grid's own index is kept per display
// mode and does not follow rows placed at the top level between categories.
int RowPositionInParent(const wxPGProperty* row)
{
    const wxPGProperty* parent = row->GetParent();
    if (!parent)
        return wxNOT_FOUND;
    for (unsigned int i = 0; i < parent->GetChildCount(); i++)
        if (parent->Item(i) == row)
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

// RowKindOf picks the kind, and RowClassOf, MakeRow and FillRow each switch on it, so a new kind
// has to be added to all four.
enum RowKind
{
    ROW_CHOICE,
    ROW_EDITABLE_CHOICE,
    ROW_IMAGE,
    ROW_INT,
    ROW_FLOAT,
    ROW_BOOL,
    ROW_STRING
};

// The editor kind is tested before the value's type for choices and images: a long with kind
// "choice" becomes a choice row holding a position, not a number row. From the integer test on,
// either the kind or the type is enough, so a long without an editor kind still gets a number row.
RowKind RowKindOf(const wbProperty* property)
{
    const wxString& kind = property->GetEditorKind();
    const wxString type = property->GetValue().GetType();
    if (IsChoiceKind(kind))
        return ROW_CHOICE;
    if (IsEditableChoiceKind(kind))
        return ROW_EDITABLE_CHOICE;
    if (kind == wxS("image"))
        return ROW_IMAGE;
    if (kind == wxS("integer") || type == wxS("long"))
        return ROW_INT;
    if (kind == wxS("float") || type == wxS("double"))
        return ROW_FLOAT;
    if (kind == wxS("bool") || type == wxS("bool"))
        return ROW_BOOL;
    return ROW_STRING;
}

// Must name exactly the class that MakeRow creates for the same kind. EnsureRow compares the two,
// and a mismatch would replace the row at each update.
wxClassInfo* RowClassOf(RowKind kind)
{
    switch (kind)
    {
    case ROW_CHOICE:
        return wxCLASSINFO(wxEnumProperty);
    case ROW_EDITABLE_CHOICE:
    case ROW_IMAGE:
        return wxCLASSINFO(wxEditEnumProperty);
    case ROW_INT:
        return wxCLASSINFO(wxIntProperty);
    case ROW_FLOAT:
        return wxCLASSINFO(wxDecimalFloatProperty);
    case ROW_BOOL:
        return wxCLASSINFO(wxBoolProperty);
    case ROW_STRING:
        break;
    }
    return wxCLASSINFO(wxStringProperty);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

bool wxPropertyGridEx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                              const wxString& name)
{
    if (!wxPropertyGrid::Create(parent, id, pos, size, style, name))
        return false;
    // The line, caption and margin colours are set by hand only under a dark colour scheme;
    // otherwise the grid keeps its own.
    if (wxIsDarkColourScheme())
    {
        const wxColour grey(80, 80, 80);
        SetLineColour(grey);
        SetCaptionBackgroundColour(grey);
        SetMarginColour(grey);
    }
    // The chosen row is edited from the keys, as a row of any list edited in place: F2 and Enter open its
    // editor (the grid has no key of its own for that, so Enter in a dialog went on to close it as OK), and a
    // character typed on the row starts the edit with it.
    for (int key : {int(WXK_F2), int(WXK_RETURN), int(WXK_NUMPAD_ENTER)})
        AddActionTrigger(wxPG_ACTION_EDIT, key);
    // A handler bound this way runs before the grid's own event table, which is why OnCharOnRow
    // has to skip the characters it does not use.
    Bind(wxEVT_CHAR, &wxPropertyGridEx::OnCharOnRow, this);
    return true;
}

void wxPropertyGridEx::OnCharOnRow(wxKeyEvent& event)
{
    wxPGProperty* row = GetSelection();
    const wxChar typed = event.GetUnicodeKey();
    // Typing starts an edit only when the grid itself has the focus; in an open editor the text
    // box gets the keys directly. Control characters and Delete are not text. Shift is let through
    // for capitals, while another modifier makes the key a command: Shift+A starts an edit and
    // Ctrl+C passes on.
    if (!row || row->IsCategory() || !row->IsEnabled() || row->HasFlag(wxPG_PROP_READONLY) ||
        wxWindow::FindFocus() != this || typed == WXK_NONE || typed < WXK_SPACE || typed == WXK_DELETE ||
        (event.GetModifiers() & ~wxMOD_SHIFT) != 0)
    {
        event.Skip();
        return;
    }
    // Selecting with focus opens the row's editor and moves the focus there, which the test below
    // checks before anything is written.
    SelectProperty(row, true);
    // Null when the row's editor is not a plain text box, such as a check box; the character is
    // then passed on.
    auto* text = wxDynamicCast(GetEditorControl(), wxTextCtrl);
    if (!text || wxWindow::FindFocus() != text)
    {
        event.Skip();
        return;
    }
    // What is typed takes the place of the value, as in a table's cell.
    text->SelectAll();
    // Writing over the selection replaces the old text, leaves the caret after the new character
    // and sends a text event, so the grid knows that the editor has changed.
    text->WriteText(wxString(typed));
}

bool wxDecimalFloatProperty::StringToValue(wxVariant& variant, const wxString& text, int argFlags) const
{
    // The grid's own reading follows the locale and refuses a number typed with the other separator.
    wxString normalised = text;
    // A comma always counts as the decimal separator: "1,5" becomes "1.5" and gives 1.5, and
    // "1,234" gives 1.234. Text with both marks, such as "1,234.5", turns into "1.234.5", fails to
    // parse and goes to the base class as it was typed.
    normalised.Trim(true).Trim(false);
    normalised.Replace(wxS(","), wxS("."));
    double number = 0.0;
    if (normalised.empty() || !normalised.ToCDouble(&number))
        return wxFloatProperty::StringToValue(variant, text, argFlags);
    // The grid reads false as "value unchanged", so typing the number already held causes no
    // change event.
    if (!variant.IsNull() && variant.GetType() == wxS("double") && variant.GetDouble() == number)
        return false;
    variant = number;
    return true;
}

wxString wxPGComboBoxAndButtonEditor::GetName() const
{
    return wxS("ComboBoxAndButton");
}

wxPGWindowList wxPGComboBoxAndButtonEditor::CreateControls(wxPropertyGrid* propgrid, wxPGProperty* property,
                                                          const wxPoint& pos, const wxSize& size) const
{
    // The button is a square two pixels lower than the row, at its right end, and the combo box
    // takes what is left. In a cell 200 wide and 22 high the side is 20, the button starts at 180
    // from the left, and the combo box is 180 wide.
    const int side = size.y - 2;
    wxWindow* button = propgrid->GenerateEditorButton(pos, size);
    int buttonWidth = side;
    if (button)
    {
        button->SetSize(pos.x + size.x - side, pos.y + 1, side, side);
        // The width is read back after sizing, so that the combo box stops where the button really
        // begins even if the button did not take the requested size.
        buttonWidth = button->GetSize().x;
    }
    wxPGWindowList windows =
        wxPGComboBoxEditor::CreateControls(propgrid, property, pos, wxSize(size.x - buttonWidth, size.y));
    // Making the button the secondary window ties it to the combo box as one editor, so the grid
    // handles and removes the two together.
    if (button)
    {
        button->Show();
        windows.SetSecondary(button);
    }
    return windows;
}

// Registers the editor once and gives out the same object after that, so editors can be compared
// by pointer in SetRowEditor. The grid's list of editors owns it, so it is not deleted here.
wxPGEditor* wxRegisterComboBoxAndButtonEditor()
{
    static wxPGEditor* s_editor = nullptr;
    if (!s_editor)
        s_editor = wxPropertyGrid::RegisterEditorClass(new wxPGComboBoxAndButtonEditor);
    return s_editor;
}

// ---------------------------------------------------------------------------------------------------------

void wxPropertyEditorCtrl::Init()
{
    // Null pointers stand for "not created" and "nothing loaded"; methods that may run in either
    // state test for them first.
    m_grid = nullptr;
    m_data = nullptr;
    m_rowColour1 = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    m_rowColour2 = wxColour(240, 240, 240);
    m_readOnly = false;
    m_labelColumnMoved = false;
}

wxPropertyEditorCtrl::~wxPropertyEditorCtrl()
{
    // The grid goes after this object; events it sends while going must find no data.
    m_data = nullptr;
}

bool wxPropertyEditorCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                  long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    SetInitialSize(size);
    // The grid is a child of this panel, so it can only be made once the panel's own window
    // exists.
    CreateControls();
    return true;
}

void wxPropertyEditorCtrl::CreateControls()
{
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    long gridStyle = wxTAB_TRAVERSAL;
    if (GetWindowStyle() & wxPROPERTY_EDITOR_NO_MARGIN)
        gridStyle |= wxPG_HIDE_MARGIN;
    m_grid = new wxPropertyGridEx(this, wxID_ANY, wxPoint(0, 0), wxSize(50, 50), gridStyle, wxS("wxPropertyGrid"));
    // The button editor has to be registered before a row asks for it. Further controls get the
    // editor that is already there.
    wxRegisterComboBoxAndButtonEditor();
    sizer->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 0);
    // The grid is made small and fills its place only when laid out; a column fitted before that is
    // held to the small width, so the names are fitted again once the grid has its size (after its own
    // size handler has taken it), until the writer moves the line.
    m_grid->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skipped first, so that the grid's own size handling still runs; without it the grid
        // would not lay itself out.
        event.Skip();
        if (!m_labelColumnMoved)
            CallAfter([this] {
                // Tested again because the writer may have dragged the line between the queuing of
                // this call and its running.
                if (!m_labelColumnMoved)
                    FitLabelColumn();
            });
    });
    m_grid->Bind(wxEVT_PG_COL_END_DRAG, [this](wxPropertyGridEvent& event) {
        m_labelColumnMoved = true;
        event.Skip();
    });
    SetAutoLayout(true);
    SetSizer(sizer);
    Layout();
}

void wxPropertyEditorCtrl::SetEditorData(wxPropertyEditorData* data)
{
    // Comes first, while the old rows and the old data are still joined, so that an unfinished
    // edit lands in the set it was made in and not in the new one.
    CommitChanges();
    if (m_grid)
        m_grid->Clear();
    m_data = nullptr;
    if (!data || !m_grid)
        return;

    // Invisible properties stay in the data (owners save them) and only get no row.
    m_data = data;
    // Frozen until all rows are in, so the grid does not redraw for each of them.
    m_grid->Freeze();
    const wxList& list = data->m_properties.GetList();
    if (HasPrebuiltCategories())
    {
        BuildCategories();
        for (const wxString& name : m_categoryNames)
        {
            // The heading goes in before its properties because PlaceNewRow looks it up by name to
            // position them. The properties that follow are then appended after it, in list order.
            m_grid->AppendIn(m_grid->GetRoot(), new wxPropertyCategory(TranslateText(name), kCategoryRowPrefix + name));
            for (auto node = list.GetFirst(); node; node = node->GetNext())
            {
                wbProperty* property = static_cast<wbProperty*>(node->GetData());
                const wxString& category = property->GetCategory();
                // A property without a category belongs under the heading "Properties";
                // PlaceNewRow applies the same rule and the two must agree.
                if (category == name || (category.empty() && name == wxS("Properties")))
                    UpdateProperty(property, true);
            }
        }
    }
    else
    {
        for (auto node = list.GetFirst(); node; node = node->GetNext())
            UpdateProperty(static_cast<wbProperty*>(node->GetData()), true);
    }
    // Done after the rows exist, since the width comes from their labels.
    FitLabelColumn();
    m_grid->Thaw();
}

// Clearing the selection with validation closes the open editor and takes over its value, which
// reaches the data through OnPropertyGridChanged. Callers that drop or change the data call this
// first.
void wxPropertyEditorCtrl::CommitChanges()
{
    if (m_grid && m_grid->GetSelection())
        m_grid->ClearSelection(true);
    // Queued events are handled now, while m_data still points to the data they concern. Handlers
    // of other pending events run here as well, so a caller must not count on unrelated state
    // staying as it was.
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
}

void wxPropertyEditorCtrl::SelectProperty(const wxString& label, bool focus)
{
    if (!m_grid)
        return;
    wxPGProperty* row = m_grid->GetPropertyByName(label);
    if (!row || row->IsCategory())
        return;
    // Selecting a row can open an editor that takes the focus. When the caller does not want that,
    // the focused window is remembered and gets the focus back afterwards.
    wxWindow* focused = focus ? nullptr : wxWindow::FindFocus();
    m_grid->SelectProperty(row, focus);
    if (focused && focused != wxWindow::FindFocus())
        focused->SetFocus();
}

wbProperty* wxPropertyEditorCtrl::GetSelectedProperty(wxPGProperty** row) const
{
    wxPGProperty* selected = m_grid ? m_grid->GetSelection() : nullptr;
    // Filled in before the checks, so the caller learns of a selected row even when no property
    // matches it.
    if (row)
        *row = selected;
    if (!selected || !m_data)
        return nullptr;
    return m_data->FindPropertyByLabel(selected->GetLabel());
}

// MakeRow uses the label as the row's name as well, so the lookup goes by label. A category row is
// refused, since it stands for no property.
wxPGProperty* wxPropertyEditorCtrl::FindRow(const wbProperty* property) const
{
    if (!property || !m_grid)
        return nullptr;
    wxPGProperty* row = m_grid->GetPropertyByName(property->GetLabel());
    return row && !row->IsCategory() ? row : nullptr;
}

// The heading is made when the first property needs it, so a category without rows does not show
// up.
wxPGProperty* wxPropertyEditorCtrl::FindOrAddCategoryRow(const wxString& label)
{
    if (wxPGProperty* row = m_grid->GetPropertyByName(kCategoryRowPrefix + label))
        return row;
    return m_grid->AppendIn(m_grid->GetRoot(), new wxPropertyCategory(label, kCategoryRowPrefix + label));
}

// One job each: where a new row goes, which row class fits, what the row shows, which editor it uses, and
// whether it can be edited. UpdateProperty only strings them together.

void wxPropertyEditorCtrl::UpdateProperty(wbProperty* property, bool initial)
{
    if (!property || !m_grid || !property->IsVisible())
        return;
    bool created = false;
    wxPGProperty* row = EnsureRow(property, created);
    if (!row)
        return;
    // Filling comes first because it also decides whether the row needs an editor with a button; a
    // null result means the row's own editor.
    SetRowEditor(row, FillRow(row, property, created));
    if (initial)
    {
        // The colour depends on the row's position, so it can only be asked for once the row is in
        // the grid. Refreshes leave it as it was.
        const wxColour colour = GetRowColour(property);
        if (colour.IsOk())
            m_grid->SetPropertyBackgroundColour(row, colour);
    }
    SetRowState(row, property);
}

// Finds the place for a row in one of three layouts: inside a category row, at the top level after
// a prebuilt heading, or at the end of the grid. An index of -1 means append to the parent, and
// false means the property gets no row.
bool wxPropertyEditorCtrl::PlaceNewRow(const wbProperty* property, wxPGProperty*& parent, int& index)
{
    parent = m_grid->GetRoot();
    index = -1;
    if (HasCategories())
    {
        // A property without a category joins the first registered one, or "Miscellaneous" when
        // none is registered.
        wxString categoryLabel;
        if (!property->GetCategory().empty())
            categoryLabel = GetCategoryLabel(property->GetCategory());
        else
            categoryLabel = m_categoryLabels.empty() ? wxString(wxS("Miscellaneous")) : m_categoryLabels[0];
        parent = FindOrAddCategoryRow(categoryLabel);
        return true;
    }
    if (!HasPrebuiltCategories())
        return true;

    // Rows stand at the top level after their category row, not inside it, so that the alternating
    // colours count across the whole grid. A row made later (a property that became visible) goes
    // after the last row of its category rather than at the end of the grid.
    const wxString name = property->GetCategory().empty() ? wxString(wxS("Properties")) : property->GetCategory();
    wxPGProperty* category = m_grid->GetPropertyByName(kCategoryRowPrefix + name);
    // Without its category the property has no place in this view.
    if (!category)
        return false;
    const unsigned int count = parent->GetChildCount();
    unsigned int position = category->GetIndexInParent() + 1;
    // Walks to the next heading. With the top level holding heading A, two rows and heading B, a
    // new row for A stops at position 3 and goes in before B. A row for B runs to the end, so the
    // index stays -1 and the row is appended.
    while (position < count && !parent->Item(position)->IsCategory())
        position++;
    if (position < count)
        index = static_cast<int>(position);
    return true;
}

// Returns a row that belongs to no grid yet; the grid takes ownership when EnsureRow adds it.
// Number, bool and text rows get their value here, so FillRow skips it for new rows. Choice and
// image rows are made without a value and depend on FillRow.
wxPGProperty* wxPropertyEditorCtrl::MakeRow(const wbProperty* property) const
{
    const wxString label = property->GetLabel();
    const wxVariant& value = property->GetValue();
    switch (RowKindOf(property))
    {
    case ROW_CHOICE:
    {
        wxPGChoices choices(TranslateAll(property->GetChoices()));
        return new wxEnumProperty(label, label, choices);
    }
    case ROW_EDITABLE_CHOICE:
    case ROW_IMAGE:
    {
        wxPGChoices choices;
        return new wxEditEnumProperty(label, label, choices, wxString());
    }
    case ROW_INT:
        return new wxIntProperty(label, label, VariantLong(value));
    case ROW_FLOAT:
        return new wxDecimalFloatProperty(label, label, VariantDouble(value));
    case ROW_BOOL:
        return new wxBoolProperty(label, label, VariantBool(value));
    case ROW_STRING:
        break;
    }
    // The row holds one line of text, so line breaks are shown in escaped form.
    return new wxStringProperty(label, label, wxEscapeLineBreaks(value.MakeString()));
}

wxPGProperty* wxPropertyEditorCtrl::EnsureRow(wbProperty* property, bool& created)
{
    created = false;
    wxPGProperty* row = FindRow(property);
    // The exact class is compared, so a property that turned from text into a number gets a new
    // row, while one that only changed its value keeps the old one.
    if (row && row->GetClassInfo() == RowClassOf(RowKindOf(property)))
        return row;
    created = true;
    // The value's type or the editor kind changed: the row takes the class that fits, in its place.
    if (row)
        return m_grid->ReplaceProperty(row, MakeRow(property));
    wxPGProperty* parent = nullptr;
    int index = -1;
    // Can fail only in the layout with prebuilt headings. The created flag is already true by
    // then, so the caller has to test the row itself.
    if (!PlaceNewRow(property, parent, index))
        return nullptr;
    if (index < 0)
        return m_grid->AppendIn(parent, MakeRow(property));
    return m_grid->Insert(parent, index, MakeRow(property));
}

// Brings the row's choices and value up to date and returns the editor with a button that it
// needs, or null when its default editor will do.
const wxPGEditor* wxPropertyEditorCtrl::FillRow(wxPGProperty* row, wbProperty* property, bool created)
{
    const wxVariant& value = property->GetValue();
    switch (RowKindOf(property))
    {
    case ROW_CHOICE:
        FillChoiceRow(row, property, created);
        return HasEditButton(property) ? wxRegisterComboBoxAndButtonEditor() : nullptr;
    case ROW_EDITABLE_CHOICE:
    case ROW_IMAGE:
    {
        // Both kinds show free text with suggestions. They differ in where the suggestions come
        // from and in that an image row always asks for the button.
        const bool image = RowKindOf(property) == ROW_IMAGE;
        wxArrayString choices;
        if (image)
        {
            if (m_data)
                m_data->GetImageNames(choices);
        }
        else
            choices = m_data ? m_data->GetChoices(property) : property->GetChoices();
        row->SetChoices(wxPGChoices(choices));
        SetRowValue(row, wxVariant(wxEscapeLineBreaks(value.MakeString())));
        return image || HasEditButton(property) ? wxRegisterComboBoxAndButtonEditor() : nullptr;
    }
    case ROW_INT:
        // A new row already got this value in MakeRow, so only an existing one is updated; the
        // other plain kinds do the same.
        if (!created)
            SetRowValue(row, wxVariant(VariantLong(value)));
        return nullptr;
    case ROW_FLOAT:
        if (!created)
            SetRowValue(row, wxVariant(VariantDouble(value)));
        return nullptr;
    case ROW_BOOL:
        if (!created)
            SetRowValue(row, wxVariant(VariantBool(value)));
        // Shows the value as a check box instead of a list of two words.
        m_grid->SetPropertyAttribute(row, wxPG_BOOL_USE_CHECKBOX, true, wxPG_RECURSE);
        return nullptr;
    case ROW_STRING:
        break;
    }
    if (!created)
        SetRowValue(row, wxVariant(wxEscapeLineBreaks(value.MakeString())));
    return HasEditButton(property) ? wxPGEditor_TextCtrlAndButton : nullptr;
}

void wxPropertyEditorCtrl::FillChoiceRow(wxPGProperty* row, wbProperty* property, bool WXUNUSED(created))
{
    const wxArrayString translated = TranslateAll(property->GetChoices());
    wxPGChoices choices(translated);
    const wxVariant& value = property->GetValue();
    // The stored value is looked up among the choices as the user reads them: translated, with real line
    // breaks on both sides. A value that is not among them (an older file, a choice since removed) is
    // shown as its text, as an extra entry after the choices, rather than as an empty row; choosing an
    // offered entry replaces it.
    const bool byPosition = value.GetType() == wxS("long");
    // With three choices, a stored position 1 selects the second one. A stored position 7 is
    // unknown and adds an entry "7" with the value 7. An unknown text adds itself with the value
    // 3, the first number past the choices.
    long index = wxNOT_FOUND;
    wxString shown;
    if (byPosition)
    {
        index = VariantLong(value);
        shown = wxString::Format(wxS("%ld"), index);
    }
    else
    {
        shown = TranslateText(value.MakeString());
        // The comparison is case-sensitive, so a text that differs only in case counts as unknown
        // and is shown as an extra entry.
        index = translated.Index(shown, true);
    }
    // The sign is tested before the cast, because a negative number would turn into a huge
    // unsigned one.
    const bool known = index >= 0 && static_cast<size_t>(index) < translated.size();
    if (!known)
    {
        // A number keeps its own value, which no position of the choices has; a text takes the next position.
        if (!byPosition)
            index = static_cast<long>(translated.size());
        choices.Add(wxEscapeLineBreaks(shown), static_cast<int>(index));
    }
    row->SetChoices(choices);
    // Set after the choices, since the number only has a meaning within the list just installed.
    SetRowValue(row, wxVariant(index));
}

void wxPropertyEditorCtrl::SetRowEditor(wxPGProperty* row, const wxPGEditor* buttonEditor)
{
    // The editor follows the button decision, which a read-only switch or the data may change.
    const wxPGEditor* wanted = buttonEditor ? buttonEditor : row->DoGetEditorClass();
    // Setting the editor only on a real change leaves an editor that is already right untouched
    // during a refresh.
    if (row->GetEditorClass() != wanted)
        m_grid->SetPropertyEditor(row, wanted);
}

void wxPropertyEditorCtrl::SetRowState(wxPGProperty* row, wbProperty* property)
{
    // Read-only overrides the data's own answer. Without data a row counts as enabled.
    const bool enabled = !m_readOnly && (!m_data || m_data->IsPropertyEnabled(property));
    if (row->IsEnabled() != enabled)
        m_grid->EnableProperty(row, enabled);
    m_grid->RefreshProperty(row);
}

wxColour wxPropertyEditorCtrl::GetRowColour(wbProperty* property) const
{
    // A colour that the data gives for the property's name wins over the alternating ones.
    wxColour colour = m_data ? m_data->GetPropertyColour(property->GetName()) : wxColour();
    if (!colour.IsOk())
    {
        if (wxPGProperty* row = FindRow(property))
        {
            const int index = RowPositionInParent(row);
            // Odd positions take the first colour and even ones the second. With a heading at
            // position 0, its first property at 1 gets m_rowColour1 and the next one at 2 gets
            // m_rowColour2.
            colour = (index == wxNOT_FOUND || index % 2 == 1) ? m_rowColour1 : m_rowColour2;
        }
    }
    return colour.IsOk() ? colour : m_rowColour1;
}

void wxPropertyEditorCtrl::RefreshProperties()
{
    if (!m_data)
        return;
    // Goes through the properties rather than the rows, so a property that has become visible
    // since loading gets its row here.
    const int count = m_data->GetPropertyCount();
    for (int i = 0; i < count; ++i)
        UpdateProperty(m_data->GetNthProperty(i), false);
}

// Bool rows give fixed words because the grid's own text for them can be translated, while
// TransferValueFromGrid compares with "true". Other rows give their full text rather than a
// shortened display form.
wxString wxPropertyEditorCtrl::GetRowText(wxPGProperty* row) const
{
    if (row->GetClassInfo() == wxCLASSINFO(wxBoolProperty))
    {
        bool flag = false;
        const wxVariant value = row->GetValue();
        if (!value.IsNull())
            value.Convert(&flag);
        return flag ? wxS("true") : wxS("false");
    }
    return row->GetValueAsString(wxPG_FULL_VALUE);
}

void wxPropertyEditorCtrl::TransferValueFromGrid(wbProperty* property)
{
    // The flag turns a nested call into a no-op, so a notification sent while a value is being
    // stored cannot start a second transfer.
    if (s_transferring || !m_data || !property)
        return;
    wxPGProperty* row = FindRow(property);
    if (!row)
        return;
    s_transferring = true;

    const wxString& kind = property->GetEditorKind();
    // The type of the stored value decides the conversion, so an edit does not change a property's
    // type whatever text was typed.
    const wxString type = property->GetValue().GetType();
    wxString text = GetRowText(row);
    bool haveIndex = false;
    long index = 0;
    // A choice stored by position is read from the row's value, since its text is only the label.
    // A choice stored as text is shown translated, so both lists are passed on to get back from
    // the shown entry to the stored one.
    if (type == wxS("long") && IsChoiceKind(kind))
    {
        index = VariantLong(row->GetValue());
        haveIndex = true;
    }
    else if (IsChoiceKind(kind) && !property->GetChoices().empty())
        text = wxMapStringByIndex(text, TranslateAll(property->GetChoices()), property->GetChoices());
    // For the multi-line kinds the row's single line is turned back into text with real line
    // breaks.
    if (IsMultiLineKind(kind))
        text = wxUnescapeLineBreaks(text);

    // Starts as a copy so that the variant's name is kept; the assignments below replace only the
    // content. The property's own value does not change until ApplyPropertyValue stores the
    // result.
    wxVariant newValue = property->GetValue();
    if (type == wxS("bool"))
        newValue = (text == wxS("1") || text == wxS("true"));
    else if (type == wxS("long"))
    {
        // Text that is not a whole number, such as "12abc", is stored as 0.
        if (!haveIndex && !text.ToLong(&index))
            index = 0;
        newValue = index;
    }
    else if (type == wxS("double"))
        newValue = wxParseDecimalNumber(text);
    else
    {
        newValue = text;
        // A value that had no name takes the property's, so it can still be identified once it is
        // apart from the property.
        if (newValue.GetName().empty())
            newValue.SetName(property->GetName());
    }

    ApplyPropertyValue(m_data, property, newValue);
    s_transferring = false;
}

// Looks for another checked property in the same exclusive group. The given property is passed
// over, so this still works after its new value has been stored. Without a group or data there is
// nothing to find.
wbProperty* wxPropertyEditorCtrl::FindCheckedGroupMember(wbProperty* property) const
{
    const wxString& group = property->GetExclusiveGroup();
    if (group.empty() || !m_data)
        return nullptr;
    const int count = m_data->GetPropertyCount();
    for (int i = 0; i < count; ++i)
    {
        wbProperty* other = m_data->GetNthProperty(i);
        // The type is tested before GetBool, which expects a bool; a group member of another type
        // is passed over.
        if (other && other != property && other->GetExclusiveGroup() == group &&
            other->GetValue().GetType() == wxS("bool") && other->GetValue().GetBool())
            return other;
    }
    return nullptr;
}

// The order matters to the data object: it hears of the change before it happens, then of each
// property changed along with it, then of the edited property, and once at the end of the whole.
// The last argument of PropertyChanged is true only for the property the user edited.
void wxPropertyEditorCtrl::ApplyPropertyValue(wxPropertyEditorData* data, wbProperty* property,
                                              const wxVariant& newValue)
{
    if (s_applying || !data || !property)
        return;
    s_applying = true;

    // Has to be a copy taken before the store, because GetValue returns a reference to what is
    // about to be overwritten.
    const wxVariant oldValue = property->GetValue();
    data->PropertyChanging(property, oldValue, newValue);
    property->GetValue() = newValue;

    if (wbProperty* checked = FindCheckedGroupMember(property))
    {
        // The old value is kept for the same reason, so the notification can report it.
        const wxVariant checkedOld = checked->GetValue();
        checked->GetValue() = false;
        data->PropertyChanged(checked, checkedOld, false);
    }

    wxArrayString visited;
    PropagateLinkedValues(property, data, visited);

    data->PropertyChanged(property, oldValue, true);
    data->PropertiesChanged();
    // The rows are refreshed only when the changed data is the set on show. All of them are
    // updated, because the change may have switched others or altered what is enabled.
    if (data == m_data)
        RefreshProperties();
    s_applying = false;
}

// Gives a bool property's state to the bool properties it links to, and on from each of those. The
// visited names end cycles: if A links to B and B to A, setting A sets B, and B then passes over
// A.
void wxPropertyEditorCtrl::PropagateLinkedValues(wbProperty* property, wxPropertyEditorData* data,
                                                 wxArrayString& visited)
{
    if (!property || !data || property->GetValue().GetType() != wxS("bool"))
        return;
    // Noted before the loop, so that a link back to this property is already refused. It also
    // means that a property reached by two paths is set and reported once.
    visited.push_back(property->GetName());
    const bool flag = property->GetValue().GetBool();
    for (const wxString& name : property->GetLinkedProperties())
    {
        if (visited.Index(name, true) != wxNOT_FOUND)
            continue;
        wbProperty* linked = data->FindProperty(name);
        if (!linked || linked->GetValue().GetType() != wxS("bool"))
            continue;
        const wxVariant old = linked->GetValue();
        linked->GetValue() = flag;
        data->PropertyChanged(linked, old, false);
        PropagateLinkedValues(linked, data, visited);
    }
}

wxWindow* wxPropertyEditorCtrl::GetDialogParent()
{
    wxWindow* window = this;
    while (window && (qmDynamicCast<wxDialog>(window) || qmDynamicCast<wxFrame>(window)))
        window = window->GetParent();
    return window;
}

// Starts at the control itself and climbs to the nearest dialog or frame. The result is null when
// there is none, and EditSelectedProperty then passes no parent window.
wxWindow* wxPropertyEditorCtrl::GetDialogOrFrame()
{
    for (wxWindow* window = this; window; window = window->GetParent())
        if (qmDynamicCast<wxDialog>(window) || qmDynamicCast<wxFrame>(window))
            return window;
    return nullptr;
}

// A read-only control and a property without an editor kind have no button, whatever the data
// says. Otherwise the data decides, and without data each kind but "choice" gets one.
bool wxPropertyEditorCtrl::HasEditButton(wbProperty* property) const
{
    if (m_readOnly || !property || property->GetEditorKind().empty())
        return false;
    if (m_data)
        return m_data->HasEditButton(property);
    return !IsChoiceKind(property->GetEditorKind());
}

bool wxPropertyEditorCtrl::HasEditButtonForSelection() const
{
    // No selection gives a null property, for which the answer is false.
    return HasEditButton(GetSelectedProperty());
}

bool wxPropertyEditorCtrl::EditSelectedProperty(wxWindow* window)
{
    if (!m_data)
        return false;
    wxPGProperty* row = nullptr;
    wbProperty* property = GetSelectedProperty(&row);
    if (!row || !HasEditButton(property))
        return false;

    // Only a choice stored as a position is exchanged with the editor as a number. Everything else
    // goes as text.
    const bool byIndex = IsChoiceKind(property->GetEditorKind()) && property->GetValue().GetType() == wxS("long");
    wxVariant current;
    // The starting value is taken from the row and not from the property, so the editor opens with
    // what the user sees in the grid.
    if (byIndex)
        current = wxVariant(VariantLong(row->GetValue()), property->GetName());
    else
        current = wxVariant(GetRowText(row), property->GetName());

    wxVariant result;
    // False leaves both the row and the property as they were.
    if (!m_data->EditProperty(window ? wxGetTopLevelParent(window) : nullptr, property, current, result))
        return false;

    // The result goes into the row first, so that it then takes the same conversion path as a
    // typed value.
    if (byIndex)
        m_grid->SetPropertyValue(row, VariantLong(result));
    else
        m_grid->SetPropertyValueString(row, result.MakeString());
    // Setting a row from code sends no change event, so the transfer that OnPropertyGridChanged
    // does for typed edits has to be called here.
    TransferValueFromGrid(property);
    return true;
}

// Opens the editor for the property that the data object names. True only says that the property
// was found: the result of the edit is not looked at, so it is true after a cancelled edit as
// well.
bool wxPropertyEditorCtrl::EditPropertyFromData(wxPropertyEditorData* data)
{
    if (!data)
        return false;
    wbProperty* property = data->FindProperty(data->GetPropertyToEdit());
    if (!property || data->GetPropertyIndex(property) < 0)
        return false;
    SelectProperty(property->GetLabel(), false);
    EditSelectedProperty(GetDialogParent());
    return true;
}

// Moves the dividing line as far left as the labels allow without cutting them off, child rows
// included.
void wxPropertyEditorCtrl::FitLabelColumn()
{
    if (m_grid)
        m_grid->SetSplitterLeft(true);
}

void wxPropertyEditorCtrl::Clear()
{
    // As in SetEditorData, an open edit has to be stored before the rows and the data pointer go.
    CommitChanges();
    if (m_grid)
        m_grid->Clear();
    m_data = nullptr;
}

wbProperty* wxPropertyEditorCtrl::GetProperty(int index) const
{
    // An index out of range, or no data, gives null, so callers can probe without asking for the
    // count.
    if (!m_data || index < 0 || index >= m_data->GetPropertyCount())
        return nullptr;
    return m_data->GetNthProperty(index);
}

void wxPropertyEditorCtrl::AddCategory(const wxString& name, const wxString& label)
{
    // Names and labels are parallel lists: the entry at one position in both is one category, so
    // both must always grow and shrink together.
    m_categoryNames.push_back(name);
    m_categoryLabels.push_back(label.empty() ? name : label);
}

wxString wxPropertyEditorCtrl::GetCategoryLabel(const wxString& name) const
{
    const int index = m_categoryNames.Index(name, true);
    // An unregistered name serves as its own label, so a lookup never comes back empty for a name
    // that was given. GetCategoryName treats labels the same way.
    return index == wxNOT_FOUND ? name : m_categoryLabels[index];
}

wxString wxPropertyEditorCtrl::GetCategoryName(const wxString& label) const
{
    const int index = m_categoryLabels.Index(label, true);
    return index == wxNOT_FOUND ? label : m_categoryNames[index];
}

void wxPropertyEditorCtrl::ClearCategories()
{
    m_categoryNames.clear();
    m_categoryLabels.clear();
}

// Collects the categories of the visible properties in the order they first appear: "Size",
// "Look", "Size" gives two headings, Size and then Look. Whatever was registered before is
// dropped.
void wxPropertyEditorCtrl::BuildCategories()
{
    ClearCategories();
    if (!m_data)
        return;
    for (auto node = m_data->m_properties.GetList().GetFirst(); node; node = node->GetNext())
    {
        const wbProperty* property = static_cast<wbProperty*>(node->GetData());
        const wxString& category = property->GetCategory();
        if (property->IsVisible() && !category.empty() && m_categoryNames.Index(category, true) == wxNOT_FOUND)
            AddCategory(category);
    }
}

// The event is handled before this returns, so its data only has to live for the length of the
// call. The property may be null when no property has the label, and listeners have to allow for
// that.
void wxPropertyEditorCtrl::SendEvent(wxEventType type, const wxString& label, wbProperty* property, bool* processed)
{
    wxPropertyEditorCtrlEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetPropertyName(label);
    event.SetProperty(property);
    const bool handled = GetEventHandler()->ProcessEvent(event);
    if (processed)
        *processed = handled;
}

void wxPropertyEditorCtrl::OnPropertyGridChanged(wxPropertyGridEvent& event)
{
    if (!m_data)
        return;
    wxPGProperty* row = event.GetProperty();
    const wxString label = row ? row->GetLabel() : wxString();
    if (label.empty())
        return;
    wbProperty* property = m_data->FindPropertyByLabel(label);
    // The value is stored before the event goes out, so listeners already find the new value in
    // the property.
    if (property)
        TransferValueFromGrid(property);
    SendEvent(wxEVT_PROPERTY_EDITOR_CHANGED, label, property);
}

void wxPropertyEditorCtrl::OnPropertyGridSelected(wxPropertyGridEvent& event)
{
    wxPGProperty* row = event.GetProperty();
    if (!m_data || !row || row->GetLabel().empty())
    {
        event.Skip();
        return;
    }
    bool processed = false;
    SendEvent(wxEVT_PROPERTY_EDITOR_SELECTED, row->GetLabel(), m_data->FindPropertyByLabel(row->GetLabel()),
              &processed);
    // If no listener took the event, the grid's own event is passed on so that parent windows can
    // still react to it.
    if (!processed)
        event.Skip();
}

void wxPropertyEditorCtrl::OnPropertyGridDoubleClick(wxPropertyGridEvent& event)
{
    // The result is ignored: a row without an edit button simply does nothing more on a double
    // click.
    EditSelectedProperty(GetDialogOrFrame());
}

void wxPropertyEditorCtrl::OnButton(wxCommandEvent& event)
{
    if (!m_data)
    {
        event.Skip();
        return;
    }
    // The click does not say which row it belongs to, but only the selected row has an editor and
    // a button, so the selection is the right one to edit.
    EditSelectedProperty(GetDialogOrFrame());
}
