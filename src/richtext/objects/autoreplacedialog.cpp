/*
 * Builds and runs the dialog that edits an auto-replace database in place, with one page for the
 * rules and one for the quote settings. Edits to rules and quote characters go into the database
 * as they happen, while the enable check boxes are copied through validators when the dialog opens
 * and when Close is pressed. Leaving by Escape or the close box therefore drops check box changes
 * on settings, but keeps the rest. List row i always stands for database item i, and the handlers
 * rely on this. The m_updating flag marks changes made by the code, so that handlers do not take
 * them for user edits.
 */
#include "richtext/objects/autoreplacedialog.h"
#include "foundation/kindcast.h"

#include "richtext/objects/autoreplace.h"
#include "richtext/objects/dialoghelp.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/cshelp.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/richtext/richtextsymboldlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/validate.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextAutoReplaceEditorDialog, wxDialog);

// The Close button carries wxID_OK and has no entry here, so its click reaches wxDialog's own
// handler, which validates, copies the check boxes back through their validators and ends the
// dialog. An entry for wxID_OK that did not skip the event would lose those settings.
wxBEGIN_EVENT_TABLE(wxRichTextAutoReplaceEditorDialog, wxDialog)
    EVT_LISTBOX(ID_ITEM_LIST, wxRichTextAutoReplaceEditorDialog::OnSelectItem)
    EVT_CHECKLISTBOX(ID_ITEM_LIST, wxRichTextAutoReplaceEditorDialog::OnToggleItem)
    EVT_BUTTON(ID_ADD, wxRichTextAutoReplaceEditorDialog::OnAdd)
    EVT_BUTTON(ID_DELETE, wxRichTextAutoReplaceEditorDialog::OnDelete)
    EVT_UPDATE_UI(ID_DELETE, wxRichTextAutoReplaceEditorDialog::OnUpdateNeedsSelection)
    EVT_TEXT(ID_REPLACE, wxRichTextAutoReplaceEditorDialog::OnReplaceText)
    EVT_UPDATE_UI(ID_REPLACE, wxRichTextAutoReplaceEditorDialog::OnUpdateNeedsSelection)
    EVT_TEXT(ID_WITH, wxRichTextAutoReplaceEditorDialog::OnWithText)
    EVT_UPDATE_UI(ID_WITH, wxRichTextAutoReplaceEditorDialog::OnUpdateNeedsSelection)
    EVT_BUTTON(ID_SYMBOL, wxRichTextAutoReplaceEditorDialog::OnInsertSymbol)
    EVT_UPDATE_UI(ID_SYMBOL, wxRichTextAutoReplaceEditorDialog::OnUpdateNeedsSelection)
    EVT_BUTTON(ID_SINGLE_START, wxRichTextAutoReplaceEditorDialog::OnSingleStart)
    EVT_BUTTON(ID_SINGLE_END, wxRichTextAutoReplaceEditorDialog::OnSingleEnd)
    EVT_BUTTON(ID_SINGLE_RESET, wxRichTextAutoReplaceEditorDialog::OnSingleReset)
    EVT_BUTTON(ID_DOUBLE_START, wxRichTextAutoReplaceEditorDialog::OnDoubleStart)
    EVT_BUTTON(ID_DOUBLE_END, wxRichTextAutoReplaceEditorDialog::OnDoubleEnd)
    EVT_BUTTON(ID_DOUBLE_RESET, wxRichTextAutoReplaceEditorDialog::OnDoubleReset)
    EVT_BUTTON(wxID_HELP, wxRichTextAutoReplaceEditorDialog::OnHelp)
    EVT_UPDATE_UI(wxID_HELP, wxRichTextAutoReplaceEditorDialog::OnUpdateHelp)
    EVT_CHAR_HOOK(wxRichTextAutoReplaceEditorDialog::OnCharHook)
    EVT_CLOSE(wxRichTextAutoReplaceEditorDialog::OnCloseWindow)
wxEND_EVENT_TABLE()

int wxRichTextAutoReplaceEditorDialog::sm_helpTopic = -1;
// Shared by all instances of the dialog. Null means that no help object is set: tooltips are then
// shown and the Help button stays disabled. The topic above has to differ from -1 as well before
// help can be opened.
wxRichTextObjectDialogHelp* wxRichTextAutoReplaceEditorDialog::sm_helpInfo = nullptr;

namespace {

// Moves one flag of the settings record between it and a check box, through the record's accessors.
class AutoReplaceFlagValidator : public wxValidator
{
public:
    using Getter = bool (wxRichTextAutoReplaceProperties::*)() const;
    using Setter = void (wxRichTextAutoReplaceProperties::*)(bool);

    // Keeps only the pointer to the record, so the record has to outlive the validator and its
    // clones.
    AutoReplaceFlagValidator(wxRichTextAutoReplaceProperties* props, Getter get, Setter set)
        : m_props(props), m_get(get), m_set(set) {}
    // SetValidator stores a clone, which is why the pages can pass a temporary. The copy has to
    // carry the record and both accessors, or the clone held by the check box would have nothing
    // to read or write.
    AutoReplaceFlagValidator(const AutoReplaceFlagValidator& other)
        : wxValidator(), m_props(other.m_props), m_get(other.m_get), m_set(other.m_set)
    {
        SetWindow(other.GetWindow());
    }
    wxObject* Clone() const override { return new AutoReplaceFlagValidator(*this); }
    // Both states of a check box are acceptable, so this check never keeps the dialog open.
    bool Validate(wxWindow*) override { return true; }
    // Runs when the dialog is initialised and replaces the placeholder false given to the check
    // box at creation. If the window is not a check box nothing is moved, and the result is still
    // true so that the transfer of the other controls goes on.
    bool TransferToWindow() override
    {
        if (auto* check = qmDynamicCast<wxCheckBox>(GetWindow()))
            check->SetValue((m_props->*m_get)());
        return true;
    }
    // Runs when the dialog is accepted with Close. Until then the record keeps its old flag, which
    // is what lets Escape discard a changed check box.
    bool TransferFromWindow() override
    {
        if (auto* check = qmDynamicCast<wxCheckBox>(GetWindow()))
            (m_props->*m_set)(check->GetValue());
        return true;
    }

private:
    wxRichTextAutoReplaceProperties* m_props;
    // Pointers to member functions let this one class serve all three flags: the rules, the single
    // quotes and the double quotes.
    Getter m_get;
    Setter m_set;
};

// Gives the text of a list row. The whole phrase is translatable, so a rule from "(c)" to "©"
// reads "(c) becomes ©" in English. A newly added item shows the phrase with nothing on either
// side.
wxString AutoReplaceDialogRowText(const wxRichTextAutoReplaceItem& item)
{
    return wxString::Format(_("%s becomes %s"), item.GetTarget(), item.GetReplacement());
}

// Makes the heading of a page in bold, taking size, family and style from the system's default
// interface font so that it fits the other controls.
wxStaticText* AutoReplaceDialogHeading(wxWindow* parent, const wxString& text)
{
    auto* heading = new wxStaticText(parent, wxID_STATIC, text);
    const wxFont base = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    qmSetLabelFont(heading, wxFont(base.GetPointSize(), base.GetFamily(), base.GetStyle(), wxFONTWEIGHT_BOLD));
    return heading;
}

// This and the next three functions share one signature, so PickQuote can be handed the one that
// matches the clicked button and needs no knowledge of which quote it sets.
void AutoReplaceStoreSingleStart(wxRichTextAutoReplaceDatabase& db, const wxString& value)
{
    db.GetProperties().SetSingleQuoteStartString(value);
}
void AutoReplaceStoreSingleEnd(wxRichTextAutoReplaceDatabase& db, const wxString& value)
{
    db.GetProperties().SetSingleQuoteEndString(value);
}
void AutoReplaceStoreDoubleStart(wxRichTextAutoReplaceDatabase& db, const wxString& value)
{
    db.GetProperties().SetDoubleQuoteStartString(value);
}
void AutoReplaceStoreDoubleEnd(wxRichTextAutoReplaceDatabase& db, const wxString& value)
{
    db.GetProperties().SetDoubleQuoteEndString(value);
}

} // namespace

// The database must not be null, because both pages read its settings while they are built. It
// must also outlive the dialog: the validators keep a pointer to its settings record and the
// handlers write to its items.
bool wxRichTextAutoReplaceEditorDialog::Create(wxRichTextAutoReplaceDatabase* database, wxWindow* parent,
                                               wxWindowID id, const wxString& caption, const wxPoint& pos,
                                               const wxSize& size, long style)
{
    // Has to come before CreateControls, which fills the pages from the database.
    m_database = database;
    // The context-help style only takes effect when set before the window is created. Recursive
    // validation is needed because the check boxes sit on panels inside the notebook, not directly
    // in the dialog; without it their validators would not be reached. Blocking events keeps
    // command events from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, caption, pos, size, style, wxS("dialog"));
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

// Tooltips are on by default; only a registered help object can turn them off.
bool wxRichTextAutoReplaceEditorDialog::ShowToolTips()
{
    return !sm_helpInfo || sm_helpInfo->ShowToolTips();
}

// Uses one text for both context help and tooltip. The help text is set in every case, so context
// help has it even when tooltips are off.
void wxRichTextAutoReplaceEditorDialog::SetAutoReplaceDialogHelp(wxWindow* window, const wxString& help)
{
    window->SetHelpText(help);
    if (ShowToolTips())
        window->SetToolTip(help);
}

// Builds the page with the rule list and the two fields that edit the selected rule. The list and
// the fields are only created here; CreateControls fills them once both pages exist.
wxWindow* wxRichTextAutoReplaceEditorDialog::CreateReplacePage(wxWindow* parent)
{
    wxRichTextAutoReplaceProperties& props = m_database->GetProperties();
    auto* page = new wxPanel(parent, ID_REPLACE_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    sizer->Add(AutoReplaceDialogHeading(page, _("Auto-replace replaces text as you type.")), 0, wxALL, 5);
    sizer->Add(new wxStaticLine(page, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    m_enableCheck = new wxCheckBox(page, ID_ENABLE, _("Ena&ble auto-replace"));
    m_enableCheck->SetValue(false);
    // The validator gets the address of the record inside the database, not a copy, so accepting
    // the dialog changes the database directly.
    m_enableCheck->SetValidator(AutoReplaceFlagValidator(&props, &wxRichTextAutoReplaceProperties::GetAutoReplaceEnabled,
                                                         &wxRichTextAutoReplaceProperties::SetAutoReplaceEnabled));
    SetAutoReplaceDialogHelp(m_enableCheck, _("Enables or disables automatic replacements as you type."));
    sizer->Add(m_enableCheck, 0, wxALL, 5);
    sizer->Add(new wxStaticText(page, wxID_STATIC, _("&Auto-replace items:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    // The only row with a stretch factor, so extra height goes to the list.
    sizer->Add(listRow, 1, wxEXPAND);
    // Single selection matters: the fields, Delete and the symbol button act on the one row that
    // GetSelectedRow returns. The list is also unsorted, which keeps row numbers equal to database
    // indexes.
    m_itemList = new wxCheckListBox(page, ID_ITEM_LIST, wxDefaultPosition,
                                    page->ConvertDialogToPixels(wxSize(187, 111)), 0, nullptr, wxLB_SINGLE);
    SetAutoReplaceDialogHelp(m_itemList, _("The replacements currently defined."));
    listRow->Add(m_itemList, 1, wxEXPAND | wxALL, 5);
    auto* listButtons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(listButtons, 0, wxALL, 5);
    auto* add = new wxButton(page, ID_ADD, _("&Add"));
    SetAutoReplaceDialogHelp(add, _("Adds an auto-replace item."));
    listButtons->Add(add, 0, wxBOTTOM, 5);
    auto* remove = new wxButton(page, ID_DELETE, _("&Delete"));
    SetAutoReplaceDialogHelp(remove, _("Deletes the selected replacement definition."));
    listButtons->Add(remove, 0);

    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(fields, 0, wxEXPAND | wxALL, 5);
    fields->Add(new wxStaticText(page, wxID_STATIC, _("&Replace:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_replaceField = new wxTextCtrl(page, ID_REPLACE);
    SetAutoReplaceDialogHelp(m_replaceField, _("The string to be replaced."));
    fields->Add(m_replaceField, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    fields->Add(new wxStaticText(page, wxID_STATIC, _("&With:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_withField = new wxTextCtrl(page, ID_WITH);
    SetAutoReplaceDialogHelp(m_withField, _("The replacement string."));
    fields->Add(m_withField, 1, wxALIGN_CENTER_VERTICAL);
    auto* symbol = new wxButton(page, ID_SYMBOL, _("..."), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    SetAutoReplaceDialogHelp(symbol, _("Click to insert a symbol."));
    fields->Add(symbol, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    return page;
}

// Builds the page with two alike groups, single and double quotes, from a table. Each group has a
// check box, a start and an end button whose labels show the current strings, and a reset button.
wxWindow* wxRichTextAutoReplaceEditorDialog::CreateQuotesPage(wxWindow* parent)
{
    wxRichTextAutoReplaceProperties& props = m_database->GetProperties();
    auto* page = new wxPanel(parent, ID_QUOTES_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    sizer->Add(AutoReplaceDialogHeading(page, _("Specify how quotation marks will be replaced as you type.")), 0,
               wxALL, 5);
    sizer->Add(new wxStaticLine(page, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // The width is in dialog units and so follows the font; -1 leaves the height to the button's
    // default.
    const wxSize quoteSize = page->ConvertDialogToPixels(wxSize(27, -1));

    // One row of the table describing a group. The getter and setter feed the validator, and
    // startButton and endButton point to the dialog members that receive the created buttons.
    struct QuoteGroup
    {
        int checkId;
        wxString checkLabel;
        wxString checkHelp;
        AutoReplaceFlagValidator::Getter get;
        AutoReplaceFlagValidator::Setter set;
        int startId, endId, resetId;
        wxString startLabel, endLabel, startHelp, endHelp;
        wxButton** startButton;
        wxButton** endButton;
        wxString startValue, endValue;
    };
    // The quote strings are read as stored, so a button is blank when its string is empty. Later
    // changes reach the buttons through PickQuote and ResetQuotes, which set label and database
    // together.
    const QuoteGroup groups[] = {
        {ID_SINGLE_ENABLE, _("&Replace single quotation marks"), _("Enables or disables single quote replacement."),
         &wxRichTextAutoReplaceProperties::GetSingleQuoteReplacementEnabled,
         &wxRichTextAutoReplaceProperties::SetSingleQuoteReplacementEnabled, ID_SINGLE_START, ID_SINGLE_END,
         ID_SINGLE_RESET, _("&Start single quote:"), _("&End single quote:"),
         _("Specify the single quote start replacement."), _("Specify the single quote end replacement."),
         &m_singleStartButton, &m_singleEndButton, props.GetSingleQuoteStartString(),
         props.GetSingleQuoteEndString()},
        {ID_DOUBLE_ENABLE, _("Replace &double quotation marks"), _("Enables or disables double quote replacement."),
         &wxRichTextAutoReplaceProperties::GetDoubleQuoteReplacementEnabled,
         &wxRichTextAutoReplaceProperties::SetDoubleQuoteReplacementEnabled, ID_DOUBLE_START, ID_DOUBLE_END,
         ID_DOUBLE_RESET, _("St&art double quote:"), _("E&nd double quote:"),
         _("Specify the double quote start replacement."), _("Specify the double quote end replacement."),
         &m_doubleStartButton, &m_doubleEndButton, props.GetDoubleQuoteStartString(),
         props.GetDoubleQuoteEndString()},
    };
    for (const QuoteGroup& group : groups)
    {
        auto* check = new wxCheckBox(page, group.checkId, group.checkLabel);
        check->SetValue(false);
        check->SetValidator(AutoReplaceFlagValidator(&props, group.get, group.set));
        SetAutoReplaceDialogHelp(check, group.checkHelp);
        sizer->Add(check, 0, wxALL, 5);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(row, 0, wxLEFT, 15);
        // Two columns, label and button, so the start quote takes the first row and the end quote
        // the second.
        auto* grid = new wxFlexGridSizer(2, 5, 5);
        row->Add(grid, 0, wxALL, 5);
        grid->Add(new wxStaticText(page, wxID_STATIC, group.startLabel), 0, wxALIGN_CENTER_VERTICAL);
        *group.startButton = new wxButton(page, group.startId, group.startValue, wxDefaultPosition, quoteSize);
        SetAutoReplaceDialogHelp(*group.startButton, group.startHelp);
        grid->Add(*group.startButton, 0);
        grid->Add(new wxStaticText(page, wxID_STATIC, group.endLabel), 0, wxALIGN_CENTER_VERTICAL);
        *group.endButton = new wxButton(page, group.endId, group.endValue, wxDefaultPosition, quoteSize);
        SetAutoReplaceDialogHelp(*group.endButton, group.endHelp);
        grid->Add(*group.endButton, 0);
        // The labels differ only in the access key, S for the single quotes and T for the double
        // ones.
        auto* reset = new wxButton(page, group.resetId, group.resetId == ID_SINGLE_RESET ? _("Re&set") : _("Rese&t"));
        SetAutoReplaceDialogHelp(reset, _("Resets to the default settings."));
        row->Add(reset, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    return page;
}

// Builds the notebook and the buttons, then fills the list. The pages come first because FillList
// and ShowItem use controls that CreateReplacePage makes.
void wxRichTextAutoReplaceEditorDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* notebook = new wxNotebook(this, ID_NOTEBOOK);
    top->Add(notebook, 1, wxEXPAND | wxALL, 5);
    notebook->AddPage(CreateReplacePage(notebook), _("Replace"));
    notebook->AddPage(CreateQuotesPage(notebook), _("Custom Quotes"));

    auto* buttons = new wxStdDialogButtonSizer;
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    SetAutoReplaceDialogHelp(help, _("Shows help on this dialog."));
    buttons->AddButton(help);
    // Labelled Close but given wxID_OK, since that id is what triggers the transfer of the check
    // boxes into the settings.
    auto* close = new wxButton(this, wxID_OK, _("Close"));
    SetAutoReplaceDialogHelp(close, _("Closes this dialog."));
    buttons->AddButton(close);
    // The standard button sizer places its buttons in the platform's order only when realized, so
    // this has to follow the last AddButton.
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);

    FillList();
    if (m_itemList->GetCount() > 0)
    {
        // Selecting from code sends no selection event, so ShowItem has to be called by hand to
        // fill the fields. With an empty list nothing is selected, and the update handlers disable
        // the fields.
        m_itemList->SetSelection(0);
        ShowItem(0);
    }
    m_itemList->SetFocus();
}

// With no Cancel button the toolkit would take the close box and Escape for a click on Close and keep the
// check boxes; they leave without passing them through the validators instead.
void wxRichTextAutoReplaceEditorDialog::OnCloseWindow(wxCloseEvent& WXUNUSED(event))
{
    EndDialog(wxID_CANCEL);
}

void wxRichTextAutoReplaceEditorDialog::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
    {
        // Goes through the close event and so through OnCloseWindow, giving Escape and the close
        // box the same result.
        Close();
        return;
    }
    // Other keys, and Escape with a modifier, must be passed on or the controls would not receive
    // them.
    event.Skip();
}

// Rebuilds the rows in database order, which sets up the match between row and index. Clearing
// also drops the selection, so the caller has to select a row and call ShowItem afterwards.
void wxRichTextAutoReplaceEditorDialog::FillList()
{
    m_updating = true;
    m_itemList->Clear();
    for (size_t i = 0; i < m_database->GetCount(); ++i)
    {
        const wxRichTextAutoReplaceItem* item = m_database->GetItem(i);
        const unsigned int row = static_cast<unsigned int>(m_itemList->Append(AutoReplaceDialogRowText(*item)));
        m_itemList->Check(row, item->GetEnabled());
    }
    m_updating = false;
}

// Puts the rule at the index into the two fields, or empties them for a negative index or one past
// the end.
void wxRichTextAutoReplaceEditorDialog::ShowItem(int index)
{
    // SetValue sends a text event just as typing does. Without the flag, OnReplaceText and
    // OnWithText would answer by writing to the selected rule and its row while the fields are
    // still being filled.
    m_updating = true;
    const wxRichTextAutoReplaceItem* item = index >= 0 ? m_database->GetItem(static_cast<size_t>(index)) : nullptr;
    m_replaceField->SetValue(item ? item->GetTarget() : wxString());
    m_withField->SetValue(item ? item->GetReplacement() : wxString());
    m_updating = false;
}

// Also gives wxNOT_FOUND before the list exists, so update events that arrive while the controls
// are being built do no harm.
int wxRichTextAutoReplaceEditorDialog::GetSelectedRow() const
{
    return m_itemList ? m_itemList->GetSelection() : wxNOT_FOUND;
}

void wxRichTextAutoReplaceEditorDialog::OnSelectItem(wxCommandEvent& WXUNUSED(event))
{
    if (!m_updating)
        ShowItem(GetSelectedRow());
}

void wxRichTextAutoReplaceEditorDialog::OnToggleItem(wxCommandEvent& event)
{
    if (m_updating)
        return;
    // The row comes from the event rather than the selection, because the toggled check mark may
    // belong to a row that is not selected.
    const int row = event.GetInt();
    wxRichTextAutoReplaceItem* item = row >= 0 ? m_database->GetItem(static_cast<size_t>(row)) : nullptr;
    // Takes effect in the database at once, unlike the check boxes that have validators.
    if (item)
        item->SetEnabled(m_itemList->IsChecked(static_cast<unsigned int>(row)));
}

// Appends an empty, enabled rule and puts the cursor in the target field, so the user can type it
// straight away. With three rules before, the list then has four rows and row 3 is selected.
void wxRichTextAutoReplaceEditorDialog::OnAdd(wxCommandEvent& WXUNUSED(event))
{
    m_database->AddItem(wxRichTextAutoReplaceItem());
    FillList();
    const int last = static_cast<int>(m_itemList->GetCount()) - 1;
    m_itemList->SetSelection(last);
    ShowItem(last);
    m_replaceField->SetFocus();
}

void wxRichTextAutoReplaceEditorDialog::OnDelete(wxCommandEvent& WXUNUSED(event))
{
    const int row = GetSelectedRow();
    if (row == wxNOT_FOUND)
        return;
    // Holds off the selection and text handlers while the item and its row are removed, since
    // between the two calls the rows and the database do not match.
    m_updating = true;
    m_database->DeleteItem(static_cast<size_t>(row));
    m_itemList->Delete(static_cast<unsigned int>(row));
    const int count = static_cast<int>(m_itemList->GetCount());
    // Keeps the selection at the same place, or moves it to the new last row. Deleting row 0 of
    // three leaves two and selects row 0, the former row 1; deleting row 2 of three gives min(2,
    // 1) = 1. Deleting the only row leaves no selection.
    const int next = count == 0 ? wxNOT_FOUND : std::min(row, count - 1);
    if (next == wxNOT_FOUND)
        m_itemList->SetSelection(wxNOT_FOUND);
    else
        m_itemList->SetSelection(next);
    m_updating = false;
    // Called after the flag is cleared because ShowItem sets and clears it itself. With
    // wxNOT_FOUND it empties both fields.
    ShowItem(next);
}

// Shared by Delete, both fields and the symbol button, none of which has a rule to act on without
// a selection.
void wxRichTextAutoReplaceEditorDialog::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    event.Enable(GetSelectedRow() != wxNOT_FOUND);
}

// Stores the target on every change of the text, so there is no separate step to confirm an edit.
// The event is ignored while code fills the field or when no row is selected.
void wxRichTextAutoReplaceEditorDialog::OnReplaceText(wxCommandEvent& event)
{
    const int row = GetSelectedRow();
    if (m_updating || row == wxNOT_FOUND)
        return;
    wxRichTextAutoReplaceItem* item = m_database->GetItem(static_cast<size_t>(row));
    item->SetTarget(event.GetString());
    m_itemList->SetString(static_cast<unsigned int>(row), AutoReplaceDialogRowText(*item));
    // Sets the mark again from the item, so the row shows the right state even where changing its
    // text resets the mark.
    m_itemList->Check(static_cast<unsigned int>(row), item->GetEnabled());
}

// Does for the replacement what OnReplaceText does for the target, including setting the check
// mark again.
void wxRichTextAutoReplaceEditorDialog::OnWithText(wxCommandEvent& event)
{
    const int row = GetSelectedRow();
    if (m_updating || row == wxNOT_FOUND)
        return;
    wxRichTextAutoReplaceItem* item = m_database->GetItem(static_cast<size_t>(row));
    item->SetReplacement(event.GetString());
    m_itemList->SetString(static_cast<unsigned int>(row), AutoReplaceDialogRowText(*item));
    m_itemList->Check(static_cast<unsigned int>(row), item->GetEnabled());
}

// Opens the symbol picker on the first character of the given text. Returns an empty string when
// the user cancels or has chosen nothing, which the callers take as "change nothing".
wxString wxRichTextAutoReplaceEditorDialog::PickSymbol(const wxString& initial)
{
    wxSymbolPickerDialog picker(initial.Left(1), wxEmptyString, wxEmptyString, this, wxID_ANY, _("Symbols"),
                                wxDefaultPosition, wxSize(400, 300),
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxCLOSE_BOX);
    if (picker.ShowModal() == wxID_OK && picker.HasSelection())
        return picker.GetSymbol();
    return wxString();
}

void wxRichTextAutoReplaceEditorDialog::OnInsertSymbol(wxCommandEvent& WXUNUSED(event))
{
    const wxString symbol = PickSymbol(m_withField->GetValue());
    // Inserts at the cursor, or over the selected text, instead of replacing the whole field. The
    // text event this sends reaches OnWithText, which stores the new replacement, so nothing is
    // saved here.
    if (!symbol.empty())
        m_withField->WriteText(symbol);
}

// Lets the user choose a new quote, starting from the one on the button's label. The label and the
// stored string are changed together, and neither changes when the picker gives nothing.
void wxRichTextAutoReplaceEditorDialog::PickQuote(wxButton* button,
                                                  void (*store)(wxRichTextAutoReplaceDatabase&, const wxString&))
{
    const wxString symbol = PickSymbol(button->GetLabel());
    if (symbol.empty())
        return;
    button->SetLabel(symbol);
    store(*m_database, symbol);
}

// Puts back the curly quotes, U+2018 and U+2019 for single or U+201C and U+201D for double, on the
// buttons and in the database. The characters are stored explicitly rather than as empty strings,
// so the buttons show them. The enable check box is not changed.
void wxRichTextAutoReplaceEditorDialog::ResetQuotes(wxButton* start, wxButton* end, bool single)
{
    const wxString startQuote(wxChar(single ? 0x2018 : 0x201C));
    const wxString endQuote(wxChar(single ? 0x2019 : 0x201D));
    start->SetLabel(startQuote);
    end->SetLabel(endQuote);
    if (single)
    {
        AutoReplaceStoreSingleStart(*m_database, startQuote);
        AutoReplaceStoreSingleEnd(*m_database, endQuote);
    }
    else
    {
        AutoReplaceStoreDoubleStart(*m_database, startQuote);
        AutoReplaceStoreDoubleEnd(*m_database, endQuote);
    }
}

void wxRichTextAutoReplaceEditorDialog::OnSingleStart(wxCommandEvent& WXUNUSED(event))
{
    PickQuote(m_singleStartButton, &AutoReplaceStoreSingleStart);
}

void wxRichTextAutoReplaceEditorDialog::OnSingleEnd(wxCommandEvent& WXUNUSED(event))
{
    PickQuote(m_singleEndButton, &AutoReplaceStoreSingleEnd);
}

void wxRichTextAutoReplaceEditorDialog::OnSingleReset(wxCommandEvent& WXUNUSED(event))
{
    ResetQuotes(m_singleStartButton, m_singleEndButton, true);
}

void wxRichTextAutoReplaceEditorDialog::OnDoubleStart(wxCommandEvent& WXUNUSED(event))
{
    PickQuote(m_doubleStartButton, &AutoReplaceStoreDoubleStart);
}

void wxRichTextAutoReplaceEditorDialog::OnDoubleEnd(wxCommandEvent& WXUNUSED(event))
{
    PickQuote(m_doubleEndButton, &AutoReplaceStoreDoubleEnd);
}

void wxRichTextAutoReplaceEditorDialog::OnDoubleReset(wxCommandEvent& WXUNUSED(event))
{
    ResetQuotes(m_doubleStartButton, m_doubleEndButton, false);
}

void wxRichTextAutoReplaceEditorDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    // Needs both the help object and a topic, the same condition under which OnUpdateHelp enables
    // the button.
    if (sm_helpInfo && sm_helpTopic != -1)
        sm_helpInfo->ShowHelp(sm_helpTopic, this);
}

void wxRichTextAutoReplaceEditorDialog::OnUpdateHelp(wxUpdateUIEvent& event)
{
    event.Enable(sm_helpInfo != nullptr && sm_helpTopic != -1);
}
