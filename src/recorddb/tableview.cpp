/*
 * Builds and runs the scrolled form through which one record of a table is read and edited. The
 * view makes a control with a bound validator for each visible schema column, and the validators
 * read through GetValue and write through SetValue, which turns a write into a data command on the
 * database's command processor. SetTable comes first and leaves no record chosen; SetCurrentRecord
 * then fills the fields, and ReleaseCurrentRecord writes them back and empties them. Everything
 * hinges on the shared m_recordSet and m_currentRecord, where -1 means no record. The form window
 * owns the view, which is also its pushed event handler, and paints the panel and label tabs
 * behind the fields.
 */
#include "recorddb/tableview.h"
#include "controls/spinwidth.h"
#include "foundation/kindcast.h"

#include "recorddb/art.h"
#include "recorddb/datacommand.h"
#include "recorddb/mediasetctrl.h"
#include "recorddb/recordterms.h"
#include "recorddb/validators.h"
#include "values/objectsetctrl.h"
#include "platform/multilinetext.h"

#include <wx/checkbox.h>
#include <wx/scrolwin.h>
#include <wx/cmdproc.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxDEFINE_EVENT(wbEVT_VIEW_HEADER_HTML, wbViewEvent);
wxIMPLEMENT_DYNAMIC_CLASS(wbViewEvent, wxNotifyEvent);
wxIMPLEMENT_ABSTRACT_CLASS(wbViewTableBase, wxEvtHandler);
wxIMPLEMENT_CLASS(wbViewTableScrolledForm, wbViewTableBase);
wxIMPLEMENT_CLASS(wbViewTableScrolledFormWindow, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(wbViewTableScrolledForm, wbViewTableBase)
    EVT_WB_DATA(wbViewTableScrolledForm::OnDataEvent)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wbViewTableScrolledFormWindow, wxScrolledWindow)
    EVT_RIGHT_DOWN(wbViewTableScrolledFormWindow::OnRightDown)
    EVT_PAINT(wbViewTableScrolledFormWindow::OnPaint)
wxEND_EVENT_TABLE()

wxSize wbViewTableScrolledForm::sm_htmlWindowSize(-1, 70);

namespace
{
const int TableViewControlStyleBits = 0x1B0;

// Null for a child without a record validator, such as the HTML header, so callers must test the
// result.
wbValidatorBase* BoundRecordValidator(wxWindow* window)
{
    return qmDynamicCast<wbValidatorBase>(window->GetValidator());
}

// The size a column asks for, replacing the default only when it is not -1 by -1.
wxSize TableViewControlSize(const wbColumnDefinition& column, const wxSize& fallback)
{
    // The fallback is taken whole or not at all: with a fallback of (-1, 200), a column asking for
    // width 300 and height -1 gets (300, -1), not (300, 200).
    const wxSize requested(column.GetControlWidth(), column.GetControlHeight());
    return requested == wxDefaultSize ? fallback : requested;
}

// The column's display name as the user reads it; the column name when it has none.
wxString TableViewColumnLabel(const wbColumnDefinition& column)
{
    const wxString label = wxGetTranslation(column.GetDisplayName());
    return label.empty() ? column.GetName() : label;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

wbViewTableBase::wbViewTableBase(int style) : m_style(style) {}

// The database must drop its references before m_recordSet, a member of this object, is destroyed
// along with the view.
wbViewTableBase::~wbViewTableBase()
{
    LetRecordSetGo();
    delete m_layoutPlugin;
}

// Undoes both ties to the database: the commands in the undo history that hold the address of
// m_recordSet, and the handler registration made by SetTable. Does nothing without a database, so
// the destructor may call it again after ClearTable.
void wbViewTableBase::LetRecordSetGo()
{
    if (!m_database)
        return;
    m_database->ForgetRecordSetCommands(&m_recordSet);
    m_database->RemoveHandler(this);
}

// Takes ownership of the plugin and deletes the one before it. Setting the same pointer again
// keeps it alive, and null returns the form to its built-in controls.
void wbViewTableBase::SetLayoutPlugin(wbViewTableLayoutPlugin* plugin)
{
    if (plugin != m_layoutPlugin)
        delete m_layoutPlugin;
    m_layoutPlugin = plugin;
}

// Null without a database or a table name, so callers have to test the result.
wbSchema* wbViewTableBase::GetSchema() const
{
    return m_database && !m_tableName.empty() ? m_database->GetTableSchema(m_tableName) : nullptr;
}

// Undo routing and wheel handling are added here, after the control is made, so controls from a
// layout plugin get them as well as the built-in ones.
wxWindow* wbViewTableBase::CreateColumnControl(wbSchema* schema, wxWindow* parent, wxSizer* sizer,
                                               const wxString& columnName)
{
    if (!m_database)
        return nullptr;
    wxWindow* control = DoCreateColumnControl(parent, sizer, m_database, schema, m_tableName, columnName);
    if (control)
    {
        RouteFieldUndo(control);
        KeepWheelForTheForm(control);
    }
    return control;
}

// Walks down into the children too, since a composite control may hold such fields inside it.
void wbViewTableBase::KeepWheelForTheForm(wxWindow* control)
{
    // The toolkit turns a choice, a combo box or a number field to its next value under the mouse wheel:
    // a writer scrolling down the form would change the record's fields unseen (an empty Gender became
    // "Male", and was saved). Over these fields the wheel scrolls the form, as it does everywhere else on it.
    if (wxDynamicCast(control, wxChoice) || wxDynamicCast(control, wxComboBox) || wxDynamicCast(control, wxSpinCtrl))
        control->Bind(wxEVT_MOUSEWHEEL, [control](wxMouseEvent& event) {
            // The nearest scrolled ancestor is the one that scrolls. The event is never skipped,
            // even when nothing scrolls, because skipping would hand it to the field and change
            // its value.
            wxScrolledWindow* form = nullptr;
            for (wxWindow* up = control->GetParent(); up && !form; up = up->GetParent())
                form = wxDynamicCast(up, wxScrolledWindow);
            if (!form || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() == 0)
                return;
            int x = 0, y = 0;
            form->GetViewStart(&x, &y);
            // One notch up (rotation 120, delta 120) at 3 lines per action gives 3, so a view
            // start of 10 becomes 7. Rotation towards the user is negative and raises the position
            // instead.
            const int lines = event.GetWheelRotation() / event.GetWheelDelta() * std::max(1, event.GetLinesPerAction());
            // The floor at 0 matters because Scroll reads -1 as "leave this direction alone" and
            // not as the top.
            form->Scroll(x, std::max(0, y - lines));
        });
    for (wxWindow* child : control->GetChildren())
        KeepWheelForTheForm(child);
}

// The bound handlers capture the view as well as the control, so the view has to outlive its
// controls; the form window's destructor destroys the children first for that reason.
void wbViewTableBase::RouteFieldUndo(wxWindow* control)
{
    // The toolkit's text fields answer Undo and Redo themselves before anything else hears them, and under
    // GTK they keep no history: the record edits made in the field would be greyed out right where the
    // writer made them. The field's own handlers come after these.
    if (wxDynamicCast(control, wxTextCtrl) || wxDynamicCast(control, wxComboBox))
    {
        control->Bind(wxEVT_UPDATE_UI, [this, control](wxUpdateUIEvent& event) { OnFieldUpdateUndo(control, event, true); },
                      wxID_UNDO);
        control->Bind(wxEVT_UPDATE_UI, [this, control](wxUpdateUIEvent& event) { OnFieldUpdateUndo(control, event, false); },
                      wxID_REDO);
        control->Bind(wxEVT_MENU, [this, control](wxCommandEvent& event) { OnFieldUndo(control, event, true); },
                      wxID_UNDO);
        control->Bind(wxEVT_MENU, [this, control](wxCommandEvent& event) { OnFieldUndo(control, event, false); },
                      wxID_REDO);
    }
    for (wxWindow* child : control->GetChildren())
        RouteFieldUndo(child);
}

void wbViewTableBase::OnFieldUpdateUndo(wxWindow* control, wxUpdateUIEvent& event, bool undo)
{
    wxCommandProcessor* processor = m_database ? m_database->GetCommandProcessor() : nullptr;
    if (!processor)
    {
        // Without a command processor there is no record history, so the toolkit's own answer is
        // let through.
        event.Skip();
        return;
    }
    // A typed text not yet written is the next thing Undo takes back; Redo waits until it is written.
    const wbValidatorBase* validator = BoundRecordValidator(control);
    const bool pending = validator && validator->IsModified();
    // With an empty history and a typed but unwritten text, Undo is enabled and Redo is not. Once
    // the text is written, the processor alone decides.
    event.Enable(undo ? processor->CanUndo() || pending : processor->CanRedo() && !pending);
    event.SetText(undo ? processor->GetUndoMenuLabel() : processor->GetRedoMenuLabel());
}

void wbViewTableBase::OnFieldUndo(wxWindow* control, wxCommandEvent& event, bool undo)
{
    wxCommandProcessor* processor = m_database ? m_database->GetCommandProcessor() : nullptr;
    if (!processor)
    {
        event.Skip();
        return;
    }
    // The pending text is written before the history is stepped, so that Undo meets it as the
    // latest edit and does not take back an older one while the typed text still stands in the
    // field.
    if (wbValidatorBase* validator = BoundRecordValidator(control))
        validator->TransferIfModified();
    if (undo)
        processor->Undo();
    else
        processor->Redo();
}

// Commits typed edits while the record stays shown, unlike ReleaseCurrentRecord, which also lets
// the record go.
void wbViewTableBase::TransferModified()
{
    if (m_window)
        TransferModified(m_window);
}

// Goes depth first through all descendants, asking a child's validator before going below it. The
// window passed in is not asked itself.
void wbViewTableBase::TransferModified(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (wbValidatorBase* validator = BoundRecordValidator(child))
            validator->TransferIfModified();
        TransferModified(child);
    }
}

void wbViewTableBase::ResetControls()
{
    if (m_window)
        ResetControls(m_window);
}

// Empties the fields without writing anything, so edits have to be committed beforehand, as
// ReleaseCurrentRecord does.
void wbViewTableBase::ResetControls(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (wbValidatorBase* validator = BoundRecordValidator(child))
            validator->ResetWindow();
        ResetControls(child);
    }
}

wxWindow* wbViewTableBase::DoCreateColumnControl(wxWindow* parent, wxSizer* sizer, wbDatabase* database,
                                                 wbSchema* schema, const wxString& tableName,
                                                 const wxString& columnName)
{
    // The plugin has the first say, and a null from it means the built-in control is used. A
    // control it does make is returned at once, so the plugin itself must add it to the sizer,
    // with the room for the label tab.
    if (m_layoutPlugin)
        if (wxWindow* made = m_layoutPlugin->CreateColumnControl(parent, sizer, database, schema, tableName,
                                                                 columnName))
            return made;
    // A null schema or an unknown column name ends here, before anything is added to the sizer.
    const wbColumnDefinition* column = schema ? schema->GetColumns().FindColumn(columnName) : nullptr;
    if (!column)
        return nullptr;
    const wxString label = TableViewColumnLabel(*column);
    // Room for the label tab the form window paints above the control.
    sizer->Add(20, 20);

    // By default a control takes spare height and the full width; the cases below withdraw either
    // for fields that should keep their size.
    int proportion = 1;
    int expand = wxEXPAND;
    const wxSize size(column->GetControlWidth(), column->GetControlHeight());
    wxWindow* control = nullptr;
    switch (column->GetType())
    {
    // The constraint picks the kind of field. The validators are temporaries, which is fine
    // because a window keeps its own clone of the validator it is given.
    case wbCOLUMN_TYPE_TEXT:
        if (column->GetConstraint() == wbCONSTRAINT_CHOICE)
            control = new wxChoice(parent, wxID_ANY, wxDefaultPosition, size, column->GetChoices(), 0,
                                   wbChoiceValidator(this, column, columnName), wxS("choice"));
        else if (column->GetConstraint() == wbCONSTRAINT_EDITABLE_CHOICE)
            control = new wxComboBox(parent, wxID_ANY, wxString(), wxDefaultPosition, size, column->GetChoices(),
                                     0, wbChoiceValidator(this, column, columnName), wxS("comboBox"));
        else if (column->GetConstraint() == wbCONSTRAINT_MULTILINE)
            control = new qmMultiLineTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition,
                                     TableViewControlSize(*column, wxSize(-1, 200)), wxTE_MULTILINE,
                                     wbTextValidator(this, column, columnName), wxS("text"));
        else
            control = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition,
                                     TableViewControlSize(*column, wxDefaultSize), 0,
                                     wbTextValidator(this, column, columnName), wxS("text"));
        // Only a multi-line text gains from extra height; the single-line kinds stretch in width
        // alone.
        if (column->GetConstraint() != wbCONSTRAINT_MULTILINE)
            proportion = 0;
        break;
    // Number fields neither stretch nor grow.
    case wbCOLUMN_TYPE_LONG:
    case wbCOLUMN_TYPE_LONG_ALIKE:
        proportion = 0;
        expand = 0;
        if (column->GetConstraint() == wbCONSTRAINT_INTEGER_RANGE)
        {
            // A range given the wrong way round (Min 12, Max left empty) is the same range: the toolkit's
            // number field takes no minimum above its maximum and would show nothing.
            const int low = std::min(column->GetIntegerRangeMin(), column->GetIntegerRangeMax());
            const int high = std::max(column->GetIntegerRangeMin(), column->GetIntegerRangeMax());
            control = qmCreateSpinCtrl(parent, wxID_ANY, 100, low, high, low);
            control->SetValidator(wbIntegerRangeValidator(this, column, columnName));
        }
        else
        {
            control = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition,
                                     TableViewControlSize(*column, wxSize(100, -1)), 0, wxDefaultValidator,
                                     wxS("text"));
            control->SetValidator(wbTextValidator(this, column, columnName));
        }
        break;
    case wbCOLUMN_TYPE_BOOL:
        // Escaping keeps an ampersand visible: "R&D" is passed as "R&&D" and is not read as
        // marking a shortcut letter.
        control = new wxCheckBox(parent, wxID_ANY, wxControl::EscapeMnemonics(label), wxDefaultPosition, size, 0,
                                 wxDefaultValidator,
                                 wxS("check"));
        control->SetValidator(wbBoolValidator(this, column, columnName));
        proportion = 0;
        break;
    case wbCOLUMN_TYPE_MEDIASET:
    case wbCOLUMN_TYPE_IMAGE:
    {
        // Both column types share one control and one validator, and differ only in this mode
        // flag.
        const long mode = column->GetType() == wbCOLUMN_TYPE_MEDIASET ? wxMEDIASET_BUTTONS : wxMEDIASET_SINGLE;
        auto* mediaSet = new wxMediaSetCtrl(parent, wxID_ANY, wxDefaultPosition, size,
                                            wxBORDER_NONE | TableViewControlStyleBits | mode);
        mediaSet->SetValidator(wbMediaSetValidator(this, column, columnName));
        mediaSet->SetArt(wbGetDefaultArt());
        control = mediaSet;
        break;
    }
    case wbCOLUMN_TYPE_OBJECTSET:
        control = new wxObjectSetCtrl(parent, wxID_ANY, wxDefaultPosition, size,
                                      wxBORDER_NONE | TableViewControlStyleBits);
        control->SetValidator(wbObjectSetValidator(this, column, columnName));
        break;
    default:
        return nullptr;
    }
    sizer->Add(control, proportion, expand | wxALL, 5);
    return control;
}

// Moves the record set back to the shown record before reading, since a search may have left it
// elsewhere. With no current record the position is left as it is.
bool wbViewTableBase::GetValue(const wxString& columnName, wxVariant& value)
{
    // The record set is shared with the controller's searches; the validators read the current record.
    if (m_currentRecord != -1 && m_recordSet.GetPosition() != m_currentRecord)
        m_recordSet.MoveTo(m_currentRecord);
    return m_recordSet.GetValue(columnName, value);
}

// True means the write must not go on, and the user has been told. Only the key column is checked.
bool wbViewTableBase::RefuseKeyInUse(const wxString& columnName, const wxVariant& value)
{
    const wbSchema* schema = GetSchema();
    if (!schema || schema->GetKeyColumn() != columnName || !m_database)
        return false;
    const int holder = m_database->FindRecord(m_recordSet.GetTableName(), columnName, value);
    // With "Anna" at 0 and "Ben" at 1 and record 1 shown, writing "Anna" finds 0 and is refused,
    // while writing "Ben" finds 1, the record itself, and passes. This needs the database's record
    // index to equal the position in the view's record set, which holds all records of the table.
    if (holder == -1 || holder == m_currentRecord)
        return false;
    wxMessageBox(_("Sorry, that name is already in use."),
                 wxString::Format(_("Edit %s Name"), wbCapitaliseWords(wbGetRecordTerm(*schema))),
                 wxOK | wxICON_INFORMATION, m_window ? wxGetTopLevelParent(m_window) : nullptr);
    return true;
}

// Turns a field's new value into an undoable command on the current record. False means that there
// is no database or that the key was refused; the command's own outcome is not reported.
bool wbViewTableBase::SetValue(const wxString& columnName, const wxVariant& value)
{
    if (!m_database)
        return false;
    // Two records with one key could no longer be told apart in the record list.
    if (RefuseKeyInUse(columnName, value))
    {
        // Refills the fields from the record, so the refused name does not stay on show as if it
        // had been stored.
        TransferAllToWindow();
        return false;
    }
    const wbSchema* schema = GetSchema();
    const wxString displayName = schema ? schema->GetColumnDisplayName(columnName) : columnName;
    const wxString name = wxGetTranslation(wxS("Edit")) + wxS(" ") + displayName;
    // The command keeps the address of m_recordSet and may sit in the history for long, which is
    // why LetRecordSetGo has to run before the view goes.
    auto* command = new wbDataCommand(name, wbDATA_COMMAND_SET_VALUE, m_database, &m_recordSet, m_currentRecord,
                                      columnName, value);
    // Submit hands the command over to the processor, which then deletes it; it must not be
    // touched afterwards.
    if (wxCommandProcessor* processor = m_database->GetCommandProcessor())
        processor->Submit(command, true);
    else
    {
        // Without a processor the change is made at once, cannot be undone, and the command is
        // deleted here.
        command->Do();
        delete command;
    }
    return true;
}

// False when there is no window or no current record, so it can be called freely from event
// handlers.
bool wbViewTableBase::TransferAllToWindow()
{
    return m_window && m_currentRecord != -1 && m_window->TransferDataToWindow();
}

// ---------------------------------------------------------------------------------------------------------

bool wbViewTableScrolledForm::SetTable(wbDatabase* database, const wxString& tableName)
{
    // No record is current until SetCurrentRecord is called, so the fields built below start
    // without a record's values.
    m_currentRecord = -1;
    m_database = database;
    m_tableName = tableName;
    m_recordSet.SetDatabase(database);
    m_recordSet.SetQuery(wbQuery(tableName, wbQUERY_TYPE_ALL_IN_TABLE));
    m_recordSet.Open();
    // The registration lasts until LetRecordSetGo, reached through ClearTable or the destructor.
    if (database)
        database->AddHandler(this);
    return BuildForm(database, tableName);
}

// Does not write pending edits back and leaves the controls standing: call ReleaseCurrentRecord
// first to keep the edits, and DestroyControls to empty the form.
bool wbViewTableScrolledForm::ClearTable()
{
    // Has to come before m_database is cleared, because it needs that pointer to find the commands
    // and the registration.
    LetRecordSetGo();
    m_recordSet.Close();
    m_database = nullptr;
    m_tableName.clear();
    m_currentRecord = -1;
    return true;
}

// Replaces all controls with those for the table's visible columns. Without a window, database or
// table name the old controls stay; a table without a schema leaves the form empty, since they are
// gone by then.
bool wbViewTableScrolledForm::BuildForm(wbDatabase* database, const wxString& tableName)
{
    if (!m_window || !database || tableName.empty())
        return false;
    DestroyControls();
    wbSchema* schema = database->GetTableSchema(tableName);
    if (!schema)
        return false;
    // The top sizer is made once and reused: DestroyControls empties it but does not remove it.
    wxSizer* top = m_window->GetSizer();
    if (!top)
    {
        top = new wxBoxSizer(wxVERTICAL);
        m_window->SetSizer(top);
    }
    if (m_style & wbVIEW_TABLE_HTML_HEADER)
    {
        m_htmlWindow = new wxHtmlWindow(m_window, wxID_ANY, wxDefaultPosition, sm_htmlWindowSize,
                                        wxHW_SCROLLBAR_NEVER, wxS("htmlWindow"));
        m_htmlWindow->SetBackgroundColour(m_window->GetBackgroundColour());
        m_htmlWindow->SetBorders(5);
        top->Add(m_htmlWindow, 0, wxEXPAND | wxALL, 5);
    }
    // Two grid columns, of which only the first grows. Each visible schema column fills one row:
    // its box, then an empty cell.
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(0);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    const wbColumnDefinitions& columns = schema->GetColumns();
    for (size_t i = 0; i < columns.GetCount(); ++i)
    {
        const wbColumnDefinition* column = columns.GetColumn(i);
        if (!column->IsVisible())
            continue;
        auto* box = new wxBoxSizer(wxVERTICAL);
        // Centring as well would only be overridden by the expansion (and is refused by the sizer).
        grid->Add(box, 1, wxEXPAND, 0);
        // A column type without a control gives null, and its row then holds no field.
        if (wxWindow* control = CreateColumnControl(schema, m_window, box, column->GetName()))
        {
            control->SetToolTip(wxGetTranslation(column->GetHelp()));
            // The key column, which names the record in the record list, stands out in bold.
            if (column->GetName() == schema->GetKeyColumn())
            {
                wxFont font = control->GetFont().IsOk() ? control->GetFont() : *wxNORMAL_FONT;
                font.SetWeight(wxFONTWEIGHT_BOLD);
                control->SetFont(font);
            }
        }
        // Fills the second cell of the row; without it the next box would land beside this one.
        grid->Add(0, 0);
    }
    // Recomputes the virtual size from the new content, on which the scroll bars depend.
    m_window->FitInside();
    return true;
}

bool wbViewTableScrolledForm::DestroyControls()
{
    if (!m_window)
        return false;
    if (wxSizer* sizer = m_window->GetSizer())
    {
        // Deletes the child windows in the sizer, the HTML header among them, so m_htmlWindow must
        // be cleared right after or UpdateHeader would use a dead window.
        sizer->Clear(true);
        m_htmlWindow = nullptr;
        m_window->SetVirtualSize(m_window->GetBestVirtualSize());
    }
    m_window->Refresh(true);
    return true;
}

bool wbViewTableScrolledForm::SetCurrentRecord(const wxString& WXUNUSED(tableName), int index)
{
    // The old record is released while it is still current, so its edits go to it and not to the
    // new one. Choosing the index already shown skips this and just refills the fields.
    if (m_currentRecord != -1 && index != m_currentRecord)
        ReleaseCurrentRecord();
    m_currentRecord = index;
    // The header event hands out the record set itself, so it has to stand on the new record
    // before UpdateHeader runs.
    m_recordSet.MoveTo(index);
    if (index != -1)
        TransferAllToWindow();
    UpdateHeader();
    return true;
}

bool wbViewTableScrolledForm::ReleaseCurrentRecord()
{
    if (m_currentRecord != -1)
    {
        // Must run before m_currentRecord becomes -1, because SetValue puts that index into each
        // command. The result is not looked at: the record is let go even when a field refuses its
        // value.
        if (m_window)
            m_window->TransferDataFromWindow();
        m_currentRecord = -1;
        ResetControls();
    }
    UpdateHeader();
    return true;
}

// Asks for the header's HTML by event and shows what the handler put into m_html. Needs both the
// header style and an existing header window.
void wbViewTableScrolledForm::UpdateHeader()
{
    if (!m_htmlWindow || !(m_style & wbVIEW_TABLE_HTML_HEADER) || !m_window)
        return;
    wbViewEvent event(wbEVT_VIEW_HEADER_HTML, m_window->GetId());
    event.SetEventObject(this);
    event.m_htmlWindow = m_htmlWindow;
    event.m_recordSet = &m_recordSet;
    event.m_tableName = m_recordSet.GetTableName();
    // The view's own handlers are offered the event first, then the window's handler chain. If
    // none takes it, the header keeps the page it has.
    if (!ProcessEvent(event) && !m_window->GetEventHandler()->ProcessEvent(event))
        return;
    m_htmlWindow->SetPage(event.m_html);
}

// Brings the form up to date after changes made by commands, undo and redo included. Only changed
// records and values refill the fields, but every kind of data event marks the table it names as
// modified.
void wbViewTableScrolledForm::OnDataEvent(wbDataEvent& event)
{
    if (event.GetKind() == wbDATA_RECORD_CHANGED || event.GetKind() == wbDATA_VALUE_CHANGED)
    {
        TransferAllToWindow();
        UpdateHeader();
    }
    if (m_database)
        m_database->SetTableModified(event.GetTableName(), true);
}

// ---------------------------------------------------------------------------------------------------------

bool wbViewTableScrolledFormWindow::Create(wbViewTableBase* view, wxWindow* parent, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size, long style)
{
    // Stored before the window is created, so the view is owned, and deleted by the destructor,
    // even when creation fails.
    m_view = view;
    if (!wxScrolledWindow::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    if (m_view)
    {
        // As a pushed handler the view sees the window's events before the window's own event
        // table does.
        PushEventHandler(m_view);
        m_view->SetWindow(this);
    }
    // One scroll unit is 10 pixels; the wheel handler of the fields counts in these units.
    SetScrollRate(10, 10);
    return true;
}

wbViewTableScrolledFormWindow::~wbViewTableScrolledFormWindow()
{
    // The controls go first, while the view they report to still exists.
    DestroyChildren();
    // Popped without deleting, as the delete follows below. The view is popped only when it is the
    // topmost handler, so a handler pushed above it must be removed before the window is
    // destroyed.
    if (m_view && GetEventHandler() == m_view)
        PopEventHandler(false);
    delete m_view;
    delete m_contextMenu;
}

// The window owns the menu and deletes the one it replaces; null removes it, and right clicks are
// then passed on.
void wbViewTableScrolledFormWindow::SetContextMenu(wxMenu* menu)
{
    if (menu != m_contextMenu)
        delete m_contextMenu;
    m_contextMenu = menu;
}

void wbViewTableScrolledFormWindow::OnRightDown(wxMouseEvent& event)
{
    if (!m_contextMenu)
    {
        event.Skip();
        return;
    }
    // Lets the menu's handlers find the form it was opened on.
    m_contextMenu->SetClientData(this);
    PopupMenu(m_contextMenu, event.GetPosition());
}

void wbViewTableScrolledFormWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // The DC is not shifted for scrolling: the children's positions used for drawing are client
    // coordinates that already move with the scrolled form.
    wxPaintDC dc(this);
    PaintForm(dc);
}

void wbViewTableScrolledFormWindow::PaintForm(wxDC& dc)
{
    const wbArt& art = wbGetDefaultArt();
    dc.SetPen(wxPen(art.m_lineColour, 1, wxPENSTYLE_SOLID));
    dc.SetFont(art.m_labelFont);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.SetTextForeground(art.m_labelTextColour);

    wxRect all;
    bool any = false;
    // The panel spans the direct children that are bound to a column, so the HTML header stays
    // outside it.
    for (wxWindow* child : GetChildren())
        if (BoundRecordValidator(child))
        {
            all = any ? all.Union(child->GetRect()) : child->GetRect();
            any = true;
        }
    if (!any)
        return;
    // Half a text line plus 5 pixels, the space kept above a field for its label tab: 13 for a
    // character height of 16.
    const int b = dc.GetCharHeight() / 2 + 5;
    // With b at 13, fields covering (11, 40, 300, 400) give a panel at (5, 21) of 312 by 425: 6
    // pixels of margin on each side, and the tab space on top.
    const wxRect panel(all.x - 6, all.y - b - 6, all.width + 12, all.height + b + 12);
    dc.SetBrush(wxBrush(art.m_panelColour));
    dc.DrawRoundedRectangle(panel, 8);

    dc.SetBrush(wxBrush(art.m_labelBackgroundColour));
    bool first = true;
    for (wxWindow* child : GetChildren())
    {
        if (qmDynamicCast<wxScrollBar>(child) || qmDynamicCast<wxStaticText>(child) ||
            qmDynamicCast<wxHtmlWindow>(child))
            continue;
        const wbValidatorBase* validator = BoundRecordValidator(child);
        const wbColumnDefinition* column = validator ? validator->GetColumnDefinition() : nullptr;
        // Check boxes carry their own label.
        if (!column || column->GetType() == wbCOLUMN_TYPE_BOOL)
            continue;
        const wxString label = TableViewColumnLabel(*column);
        wxCoord w = 0, t = 0;
        dc.GetTextExtent(label, &w, &t);
        const wxPoint at = child->GetPosition();
        // The line on which the label is centred. For a topmost field at y 40 and b 13 it is 21,
        // the panel's upper edge, so the first label needs no dividing line of its own.
        const int d = at.y - b - 6;
        if (!first)
            dc.DrawLine(panel.x, d, panel.x + panel.width, d);
        first = false;
        // With d at 21 and a text height of 16, the tab runs from y 10 to 32 and ends 8 pixels
        // above a field at 40. The text starts 6 pixels inside the tab, and the 12 added to the
        // width leave the same on its right.
        dc.DrawRoundedRectangle(at.x + 14, d - t / 2 - 3, w + 12, t + 6, 4);
        dc.DrawText(label, at.x + 20, d - t / 2);
    }
    // Deselects the pen and brush made here, so the caller's DC does not go on using them.
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}
