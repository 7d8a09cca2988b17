/*
 * Lets a user step through, add, delete and rename the records of one table from a bar of buttons
 * and a choice of record names, above a form that shows the current record. The container builds
 * both halves and hands them the same view, database and table name before the controller
 * attaches. Edits go out as data commands and come back as data events, which rebuild the name
 * list and reselect. The current record is held as a position in the sorted choice, not as a
 * record set index, so each selection looks the name up again.
 */
#include "recorddb/tablecontroller.h"

#include "recorddb/database.h"
#include "recorddb/datacommand.h"
#include "recorddb/recordterms.h"
#include "recorddb/tableview.h"
#include "recorddb/validators.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/toplevel.h>

#include <algorithm>

// These macros give run-time type information only: no creator is registered, so wxWidgets cannot
// make the classes by name.
wxIMPLEMENT_ABSTRACT_CLASS(wbViewTableController, wxEvtHandler);
wxIMPLEMENT_ABSTRACT_CLASS(wbViewTableControllerBasic, wbViewTableController);
wxIMPLEMENT_CLASS(wbViewTableControllerSimple, wbViewTableControllerBasic);
wxIMPLEMENT_CLASS(wbViewTableControllerWindow, wxPanel);
wxIMPLEMENT_CLASS(wbTableViewContainerSimple, wxPanel);
wxIMPLEMENT_CLASS(wxTableViewContainerWindow, wxEditorContainerWindow);

// Commands are bound both as button and as menu events, so a menu item with the same id reaches
// the same handler. The table works for the bar because the controller is pushed onto the window
// as an event handler.
wxBEGIN_EVENT_TABLE(wbViewTableControllerBasic, wbViewTableController)
    EVT_BUTTON(wbID_ADD_RECORD, wbViewTableControllerBasic::OnAdd)
    EVT_MENU(wbID_ADD_RECORD, wbViewTableControllerBasic::OnAdd)
    EVT_BUTTON(wbID_DELETE_RECORD, wbViewTableControllerBasic::OnDelete)
    EVT_MENU(wbID_DELETE_RECORD, wbViewTableControllerBasic::OnDelete)
    EVT_BUTTON(wbID_RENAME_RECORD, wbViewTableControllerBasic::OnRename)
    EVT_MENU(wbID_RENAME_RECORD, wbViewTableControllerBasic::OnRename)
    EVT_UPDATE_UI(wbID_ADD_RECORD, wbViewTableControllerBasic::OnUpdateAdd)
    EVT_UPDATE_UI(wbID_DELETE_RECORD, wbViewTableControllerBasic::OnUpdateDelete)
    EVT_UPDATE_UI(wbID_RENAME_RECORD, wbViewTableControllerBasic::OnUpdateRename)
    EVT_CHOICE(wbID_RECORD_CHOICE, wbViewTableControllerBasic::OnChoice)
    EVT_WB_DATA(wbViewTableControllerBasic::OnDataEvent)
    EVT_BUTTON(wbID_PREVIOUS_RECORD, wbViewTableControllerBasic::OnPrevious)
    EVT_MENU(wbID_PREVIOUS_RECORD, wbViewTableControllerBasic::OnPrevious)
    EVT_BUTTON(wbID_NEXT_RECORD, wbViewTableControllerBasic::OnNext)
    EVT_MENU(wbID_NEXT_RECORD, wbViewTableControllerBasic::OnNext)
    EVT_BUTTON(wbID_FIRST_RECORD, wbViewTableControllerBasic::OnFirst)
    EVT_MENU(wbID_FIRST_RECORD, wbViewTableControllerBasic::OnFirst)
    EVT_BUTTON(wbID_LAST_RECORD, wbViewTableControllerBasic::OnLast)
    EVT_MENU(wbID_LAST_RECORD, wbViewTableControllerBasic::OnLast)
    EVT_UPDATE_UI(wbID_RECORD_CHOICE, wbViewTableControllerBasic::OnUpdateChoice)
    EVT_UPDATE_UI(wbID_PREVIOUS_RECORD, wbViewTableControllerBasic::OnUpdatePrevious)
    EVT_UPDATE_UI(wbID_NEXT_RECORD, wbViewTableControllerBasic::OnUpdateNext)
    EVT_UPDATE_UI(wbID_FIRST_RECORD, wbViewTableControllerBasic::OnUpdateFirst)
    EVT_UPDATE_UI(wbID_LAST_RECORD, wbViewTableControllerBasic::OnUpdateLast)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wbViewTableControllerWindow, wxPanel)
    EVT_PAINT(wbViewTableControllerWindow::OnPaint)
    EVT_SIZE(wbViewTableControllerWindow::OnSize)
    EVT_IDLE(wbViewTableControllerWindow::OnIdle)
wxEND_EVENT_TABLE()

namespace
{
// Both flags are shared by all controllers in the program: while one is selecting, a nested call
// of the same method returns false, even on another controller.
bool s_controllerSelectChoiceItemActive = false;
bool s_controllerSelectRecordActive = false;

// In pixels. Below this width of the choice, FitButtons starts to hide buttons.
const int ControllerMinimumChoiceWidth = 60;

// Writes a command to the facade's command processor, or runs it directly where there is none.
void SubmitControllerCommand(wbDatabase* database, wbDataCommand* command)
{
    // Submit takes ownership of the command, and the true argument keeps it for undo once it has
    // succeeded. Without a processor the command runs once, cannot be undone and is deleted here.
    // Callers must not touch the command afterwards in either case.
    if (wxCommandProcessor* processor = database->GetCommandProcessor())
        processor->Submit(command, true);
    else
    {
        command->Do();
        delete command;
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

wbViewTableController::wbViewTableController()
    : m_recordTerm(_("record")), m_addPrompt(_("Enter the name of the %s to add.")),
      m_deletePrompt(_("Are you sure you want to delete %s?")), m_renamePrompt(_("Enter the new name for %s."))
{
}

// Unregisters so that the database does not send events to a destroyed handler. The database must
// therefore outlive an attached controller; Detach sets the pointer to null, which makes this step
// a no-op.
wbViewTableController::~wbViewTableController()
{
    if (m_database)
        m_database->RemoveHandler(this);
}

// Each prompt is a format string with one %s. The add prompt receives the record term, the delete
// and rename prompts the name of the record, so a replacement has to keep a single text
// placeholder.
void wbViewTableController::SetPrompts(const wxString& addPrompt, const wxString& deletePrompt,
                                       const wxString& renamePrompt)
{
    m_addPrompt = addPrompt;
    m_deletePrompt = deletePrompt;
    m_renamePrompt = renamePrompt;
}

void wbViewTableController::GetPrompts(wxString& addPrompt, wxString& deletePrompt, wxString& renamePrompt) const
{
    addPrompt = m_addPrompt;
    deletePrompt = m_deletePrompt;
    renamePrompt = m_renamePrompt;
}

// ---------------------------------------------------------------------------------------------------------

wbViewTableControllerBasic::wbViewTableControllerBasic(int flags)
{
    m_flags = flags;
}

// Clear(true) also deletes the windows in the sizer, so the pointer to the choice must be dropped
// with them. The sizer itself stays, and CreateControls can fill it again.
bool wbViewTableControllerBasic::DestroyControls()
{
    if (m_window && m_window->GetSizer())
    {
        m_window->GetSizer()->Clear(true);
        m_choice = nullptr;
        m_window->SetVirtualSize(m_window->GetBestVirtualSize());
    }
    return true;
}

// The base condition of all the update handlers below: a database that is open and a view to show
// its records.
bool wbViewTableControllerBasic::IsOpen() const
{
    return m_database && m_view && m_database->IsOpen();
}

// Counts the records of the view's record set, not the items of the choice; 0 without a view.
int wbViewTableControllerBasic::GetRecordCount() const
{
    return m_view ? m_view->GetRecordSet().GetRecordCount() : 0;
}

// Null without a database, so a null result also tells callers that there is no database to send a
// command to.
wbSchema* wbViewTableControllerBasic::GetSchema() const
{
    return m_database ? m_database->GetTableSchema(m_tableName) : nullptr;
}

wxWindow* wbViewTableControllerBasic::GetDialogParent() const
{
    return m_window ? wxGetTopLevelParent(m_window) : nullptr;
}

// Finds the record whose key equals the name and returns its record set position, or -1. Needs a
// view. The search moves the record set, so the old place is bookmarked first. With alwaysGoBack
// the bookmark is restored whatever it holds; otherwise only when it is set.
int wbViewTableControllerBasic::FindKeyPosition(const wxString& keyColumn, const wxString& name, bool alwaysGoBack)
{
    wbRecordSet& records = m_view->GetRecordSet();
    wxVariant bookmark;
    records.GetBookmark(bookmark);
    const bool found = records.FindFirst(wbQuery(m_tableName, keyColumn, wxVariant(name)));
    const int position = found ? records.GetPosition() : -1;
    // A null variant or a long 0 counts as no bookmark. Without alwaysGoBack the record set then
    // stays where the search left it.
    const bool bookmarkSet = !bookmark.IsNull() && !(bookmark.GetType() == wxS("long") && bookmark.GetLong() == 0);
    if (alwaysGoBack || bookmarkSet)
        records.MoveToBookmark(bookmark);
    return position;
}

// Shows the record named by a choice item. For records b, a, C the sorted choice reads C, a, b:
// position 0 gives the name C, which is found at record index 2, and the view is sent to 2 while
// m_currentRecord becomes 0. False means only that a selection was already running; an invalid
// position or a lack of view, choice or schema changes nothing and returns true.
bool wbViewTableControllerBasic::SelectChoiceItem(int position)
{
    wbReentryGuard guard(s_controllerSelectChoiceItemActive);
    if (!guard.Entered())
        return false;
    if (!m_view || !m_choice || position < 0 || position >= static_cast<int>(m_choice->GetCount()))
        return true;
    const wxString name = m_choice->GetString(position);
    if (name.empty())
        return true;
    const wbSchema* schema = GetSchema();
    if (!schema)
        return true;
    const int index = FindKeyPosition(schema->GetKeyColumn(), name, false);
    m_view->SetCurrentRecord(m_tableName, index);
    // Setting the selection from code sends no choice event, so OnChoice does not run again from
    // here.
    if (m_choice->GetSelection() != position)
        m_choice->SetSelection(position);
    m_currentRecord = position;
    return true;
}

// The reverse of SelectChoiceItem: takes a record set index, moves the view there, then reads the
// key back to find the matching choice item.
bool wbViewTableControllerBasic::SelectRecord(int recordIndex)
{
    wbReentryGuard guard(s_controllerSelectRecordActive);
    if (!guard.Entered())
        return false;
    if (m_view)
        m_view->SetCurrentRecord(m_tableName, recordIndex);
    const wbSchema* schema = GetSchema();
    if (!schema || !m_view)
        return true;
    wxVariant key;
    if (m_view->GetValue(schema->GetKeyColumn(), key) && m_choice)
    {
        // Keys may differ only in case, so the item is looked up exactly.
        const int position = m_choice->FindString(key.MakeString(), true);
        // When the key is not in the choice, the shown item stays but m_currentRecord becomes -1
        // (wxNOT_FOUND), which disables Delete, Rename, Previous and Next.
        if (position != wxNOT_FOUND && position != m_choice->GetSelection())
            m_choice->SetSelection(position);
        m_currentRecord = position;
    }
    return true;
}

// The view, database and table name must be set before this call, since the list is filled from
// them at once. The result is true even when the list could not be filled.
bool wbViewTableControllerBasic::Attach()
{
    if (m_database)
        m_database->AddHandler(this);
    RefreshRecordList();
    return true;
}

// Clearing the pointer keeps the destructor from unregistering a second time and makes IsOpen
// false, which disables every control that has an update handler.
bool wbViewTableControllerBasic::Detach()
{
    if (m_database)
        m_database->RemoveHandler(this);
    m_database = nullptr;
    if (m_choice)
        m_choice->Clear();
    return true;
}

// Rebuilds the choice from the keys of all records and selects the first item. Callers that want
// another record shown must select it after this call, not before. Needs a choice, even a
// controller whose bar has only buttons: without one it returns false and selects nothing.
bool wbViewTableControllerBasic::RefreshRecordList()
{
    if (!m_choice || !m_database || m_tableName.empty() || !m_view)
        return false;
    m_choice->Clear();
    const wbSchema* schema = GetSchema();
    if (!schema)
    {
        wxLogError(_("Could not find schema for table %s"), m_tableName);
        return false;
    }
    // A schema can name its records, and the term then appears in prompts and captions. Without
    // the facet the previous term stays.
    const wxString term = schema->GetFacets().GetFacetString(wxS("record-term-singular"));
    if (!term.empty())
        m_recordTerm = term;

    wbRecordSet& records = m_view->GetRecordSet();
    const int count = records.GetRecordCount();
    wxArrayString names;
    names.reserve(count);
    // The loop moves the record set's own position, so the place it had before the refresh is
    // lost; the selection at the end sets a new one.
    for (int i = 0; i < count; ++i)
    {
        wxVariant key;
        if (records.MoveTo(i) && records.GetValue(schema->GetKeyColumn(), key))
            names.push_back(key.MakeString());
    }
    // Plain code-unit order: upper-case letters before lower-case ones.
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    // Freezing holds back repainting while the items are added.
    m_choice->Freeze();
    m_choice->Append(names);
    m_choice->Thaw();
    if (count == 0)
        m_currentRecord = -1;
    else
        SelectChoiceItem(0);
    return true;
}

// Asks for a name, refuses one that is in use and submits the insertion. The choice is not touched
// here: the insertion event refreshes the list and selects the new record.
bool wbViewTableControllerBasic::AddRecord()
{
    const wbSchema* schema = GetSchema();
    if (!schema || !m_view)
        return false;
    const wxString message = wxString::Format(m_addPrompt, m_recordTerm);
    const wxString caption = wxString::Format(_("New %s"), wbCapitaliseWords(m_recordTerm));
    const wxString name =
        wxGetTextFromUser(message, caption, wxString(), GetDialogParent(), wxDefaultCoord, wxDefaultCoord, true);
    wbRecordSet& records = m_view->GetRecordSet();
    // Update has to come before the duplicate search, which moves the record set away from the
    // current record.
    if (m_currentRecord != -1)
        records.Update();
    // wxGetTextFromUser returns an empty text both for Cancel and for an empty entry, so both end
    // here.
    if (name.empty())
        return false;
    if (FindKeyPosition(schema->GetKeyColumn(), name, false) != -1)
    {
        wxMessageBox(_("Sorry, that name is already in use."), _("New Record"), wxOK | wxICON_INFORMATION,
                     GetDialogParent());
        return false;
    }
    wbRecord record;
    // The schema prepares the record first; the key is set afterwards so that the entered name is
    // the one that stays.
    schema->InitRecord(record);
    record.SetValue(schema->GetKeyColumn(), name);
    // The index just past the last record: with 3 records at 0 to 2 the new one is added at 3.
    const int index = m_database->GetTableRecordCount(m_tableName);
    SubmitControllerCommand(m_database, new wbDataCommand(wxGetTranslation(wxS("Add")) + wxS(" ") + name,
                                                          wbDATA_COMMAND_ADD_RECORD, m_database, &records, index,
                                                          record));
    return true;
}

// m_currentRecord only tells whether something is selected. The record to delete is the one at the
// record set's position, because the choice is sorted and its positions differ from record
// indexes.
bool wbViewTableControllerBasic::DeleteRecord()
{
    const wbSchema* schema = GetSchema();
    if (!schema || !m_view || m_currentRecord == -1)
        return false;
    wbRecordSet& records = m_view->GetRecordSet();
    const int index = records.GetPosition();
    wxVariant key;
    if (!records.GetValue(schema->GetKeyColumn(), key))
        return false;
    const wxString name = key.MakeString();
    const wxString message = wxString::Format(m_deletePrompt, name);
    const wxString caption = wxString::Format(_("Delete %s"), wbCapitaliseWords(m_recordTerm));
    if (wxMessageBox(message, caption, wxYES_NO | wxICON_QUESTION, GetDialogParent()) != wxYES)
        return false;
    SubmitControllerCommand(m_database, new wbDataCommand(wxGetTranslation(wxS("Delete")) + wxS(" ") + name,
                                                          wbDATA_COMMAND_DELETE_RECORD, m_database, &records, index));
    return true;
}

// Renaming is an ordinary value change on the key column, so it goes through the same command as
// any edit of a field.
bool wbViewTableControllerBasic::RenameRecord()
{
    const wbSchema* schema = GetSchema();
    if (!schema || !m_view)
        return false;
    wbRecordSet& records = m_view->GetRecordSet();
    wxVariant key;
    if (!records.GetValue(schema->GetKeyColumn(), key))
        return false;
    // Taken before the duplicate search below moves the record set, so that the command still
    // refers to the record being renamed.
    const int index = records.GetPosition();
    const wxString oldName = key.MakeString();
    const wxString message = wxString::Format(m_renamePrompt, oldName);
    const wxString caption = wxString::Format(_("Edit %s Name"), wbCapitaliseWords(m_recordTerm));
    const wxString name =
        wxGetTextFromUser(message, caption, oldName, GetDialogParent(), wxDefaultCoord, wxDefaultCoord, true);
    if (name.empty() || name == oldName)
        return false;
    records.Update();
    // The position is always restored here, so a refused name leaves the record set on the record
    // that was being renamed.
    if (FindKeyPosition(schema->GetKeyColumn(), name, true) != -1)
    {
        wxMessageBox(_("Sorry, that name is already in use."), caption, wxOK | wxICON_INFORMATION,
                     GetDialogParent());
        return false;
    }
    SubmitControllerCommand(m_database, new wbDataCommand(wxGetTranslation(wxS("Edit")) + wxS(" ") + name,
                                                          wbDATA_COMMAND_SET_VALUE, m_database, &records, index,
                                                          schema->GetKeyColumn(), wxVariant(name)));
    return true;
}

void wbViewTableControllerBasic::OnAdd(wxCommandEvent& WXUNUSED(event))
{
    AddRecord();
}

void wbViewTableControllerBasic::OnDelete(wxCommandEvent& WXUNUSED(event))
{
    DeleteRecord();
}

void wbViewTableControllerBasic::OnRename(wxCommandEvent& WXUNUSED(event))
{
    RenameRecord();
}

// The chosen name is looked up in the record set and selected by its index. Update comes first
// because the search moves away from the record being left.
void wbViewTableControllerBasic::OnChoice(wxCommandEvent& WXUNUSED(event))
{
    if (!m_database || m_tableName.empty() || !m_choice || !m_view)
        return;
    const wxString name = m_choice->GetStringSelection();
    const wbSchema* schema = GetSchema();
    if (!schema)
        return;
    m_view->GetRecordSet().Update();
    const int index = FindKeyPosition(schema->GetKeyColumn(), name, true);
    if (index != -1)
        SelectRecord(index);
}

// Previous and Next step through the sorted names, so neighbours here need not be neighbours in
// the record set.
void wbViewTableControllerBasic::OnPrevious(wxCommandEvent& WXUNUSED(event))
{
    if (m_database && m_view && m_currentRecord > 0)
        SelectChoiceItem(m_currentRecord - 1);
}

void wbViewTableControllerBasic::OnNext(wxCommandEvent& WXUNUSED(event))
{
    // With 3 records the last position is 2, so Next stops there; -1 means that nothing is
    // selected.
    if (m_database && m_view && m_currentRecord != -1 && m_currentRecord < GetRecordCount() - 1)
        SelectChoiceItem(m_currentRecord + 1);
}

// First and Last do not need a current record, only a table that is not empty, so they also work
// after the selection has been dropped.
void wbViewTableControllerBasic::OnFirst(wxCommandEvent& WXUNUSED(event))
{
    if (m_database && m_view && GetRecordCount() > 0)
        SelectChoiceItem(0);
}

void wbViewTableControllerBasic::OnLast(wxCommandEvent& WXUNUSED(event))
{
    const int count = GetRecordCount();
    if (m_database && m_view && count > 0)
        SelectChoiceItem(count - 1);
}

// Adding needs no current record, since an empty table must be able to take its first one.
void wbViewTableControllerBasic::OnUpdateAdd(wxUpdateUIEvent& event)
{
    event.Enable(IsOpen());
}

void wbViewTableControllerBasic::OnUpdateDelete(wxUpdateUIEvent& event)
{
    event.Enable(IsOpen() && m_currentRecord != -1);
}

void wbViewTableControllerBasic::OnUpdateRename(wxUpdateUIEvent& event)
{
    event.Enable(IsOpen() && m_currentRecord != -1);
}

void wbViewTableControllerBasic::OnUpdateChoice(wxUpdateUIEvent& event)
{
    event.Enable(IsOpen() && GetRecordCount() > 0);
}

void wbViewTableControllerBasic::OnUpdatePrevious(wxUpdateUIEvent& event)
{
    event.Enable(IsOpen() && m_currentRecord > 0);
}

void wbViewTableControllerBasic::OnUpdateNext(wxUpdateUIEvent& event)
{
    event.Enable(IsOpen() && m_currentRecord != -1 && m_currentRecord < GetRecordCount() - 1);
}

void wbViewTableControllerBasic::OnUpdateFirst(wxUpdateUIEvent& event)
{
    event.Enable(IsOpen() && GetRecordCount() > 0);
}

void wbViewTableControllerBasic::OnUpdateLast(wxUpdateUIEvent& event)
{
    event.Enable(IsOpen() && GetRecordCount() > 0);
}

// Keeps the list and the view in step with changes to the table, whether they come from this
// controller's commands or from elsewhere. Events for other tables of the same database are
// ignored.
void wbViewTableControllerBasic::OnDataEvent(wbDataEvent& event)
{
    if (event.GetTableName() != m_tableName)
        return;
    switch (event.GetKind())
    {
    case wbDATA_RECORD_INSERTED:
        // The order matters: the refresh selects the first item, and only then can the inserted
        // record be made current.
        RefreshRecordList();
        SelectRecord(event.GetRecordIndex());
        break;
    case wbDATA_RECORD_DELETED:
        // The view lets go of the deleted record before the refresh selects another one.
        m_currentRecord = -1;
        if (m_view)
            m_view->ReleaseCurrentRecord();
        RefreshRecordList();
        if (GetRecordCount() > 0)
            SelectChoiceItem(0);
        break;
    case wbDATA_VALUE_CHANGED:
    {
        const wbSchema* schema = GetSchema();
        // Only the key column supplies the names in the choice, so other columns need no new list.
        if (schema && event.GetColumnName() == schema->GetKeyColumn())
        {
            RefreshRecordList();
            SelectChoiceItem(m_currentRecord);
        }
        break;
    }
    // The current record is given up before the change. Until a new selection, Delete, Rename,
    // Previous and Next stay disabled.
    case wbDATA_ABOUT_TO_CHANGE:
        if (m_view)
            m_view->ReleaseCurrentRecord();
        m_currentRecord = -1;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------

bool wbViewTableControllerSimple::CreateControls()
{
    m_controlsCreated = 1;
    wxWindow* window = m_window;
    if (!window)
        return false;
    // An existing sizer is reused, so controls are added after whatever it already holds.
    wxSizer* sizer = window->GetSizer();
    if (!sizer)
    {
        sizer = new wxBoxSizer(wxHORIZONTAL);
        window->SetSizer(sizer);
    }
    if (m_flags & wbCONTROLLER_CHOICE)
    {
        m_choice = new wxChoice(window, wbID_RECORD_CHOICE, wxDefaultPosition, wxDefaultSize, wxArrayString(), 0,
                                wxDefaultValidator, wxS("choice"));
        // Proportion 1 gives the choice all the width that the buttons leave, which is why
        // FitButtons can judge the space by the width of the choice.
        sizer->Add(m_choice, 1, wxALL, 5);
    }
    // The table order is the order of the buttons from left to right. Labels are translated when
    // the button is made.
    const struct
    {
        int flag;
        int id;
        const char* label;
    } buttons[] = {{wbCONTROLLER_PREVIOUS, wbID_PREVIOUS_RECORD, "<"}, {wbCONTROLLER_NEXT, wbID_NEXT_RECORD, ">"},
                   {wbCONTROLLER_FIRST, wbID_FIRST_RECORD, "|<"},      {wbCONTROLLER_LAST, wbID_LAST_RECORD, ">|"},
                   {wbCONTROLLER_ADD, wbID_ADD_RECORD, "Add"},         {wbCONTROLLER_DELETE, wbID_DELETE_RECORD, "Delete"},
                   {wbCONTROLLER_RENAME, wbID_RENAME_RECORD, "Rename"}};
    for (const auto& button : buttons)
    {
        if (!(m_flags & button.flag))
            continue;
        auto* made = new wxButton(window, button.id, wxGetTranslation(button.label), wxDefaultPosition, wxDefaultSize,
                                  wxBU_EXACTFIT, wxDefaultValidator, wxS("button"));
        // Rename comes last in the row, so it alone gets a right margin.
        sizer->Add(made, 0, (button.id == wbID_RENAME_RECORD ? wxRIGHT : 0) | wxTOP | wxBOTTOM, 5);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------

bool wbViewTableControllerWindow::Create(wbViewTableController* controller, wxWindow* parent, wxWindowID id,
                                         const wxPoint& pos, const wxSize& size, long style)
{
    // Stored before the panel is created, so the destructor deletes the controller even when
    // creation fails.
    m_controller = controller;
    if (!wxPanel::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    if (m_controller)
    {
        // Pushed on top of the window's handlers, the controller sees the events of the buttons
        // and the choice first. SetWindow must come before CreateControls, which needs the window
        // as parent.
        PushEventHandler(m_controller);
        m_controller->SetWindow(this);
    }
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    return true;
}

// The window owns the controller. It is taken off the handler chain without being deleted (false),
// so that the chain holds no dead handler, and deleted afterwards.
wbViewTableControllerWindow::~wbViewTableControllerWindow()
{
    if (m_controller && GetEventHandler() == m_controller)
        PopEventHandler(false);
    delete m_controller;
}

void wbViewTableControllerWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxBLACK_PEN);
    // A line along the bottom edge separates the bar from the form: at height 30 it is drawn at y
    // 29.
    dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
}

// Only notes that a fit is due. The work waits for idle time, so a run of size events costs one
// fit, and Skip lets the panel lay out its sizer first.
void wbViewTableControllerWindow::OnSize(wxSizeEvent& event)
{
    m_layoutPending = true;
    event.Skip();
}

void wbViewTableControllerWindow::OnIdle(wxIdleEvent& event)
{
    if (m_layoutPending && GetSizer())
        FitButtons();
    event.Skip();
}

// Without a choice the result is a width that passes the minimum, so the choice never causes a
// button to be hidden.
int wbViewTableControllerWindow::GetChoiceWidth() const
{
    const wxChoice* choice = m_controller ? m_controller->GetChoice() : nullptr;
    return choice ? choice->GetSize().x : 1000;
}

// Hidden buttons count as fitting. A shown one must lie wholly within the window and be at least 4
// wide, which catches buttons squeezed to almost nothing: in a window 200 wide, a button at x 170
// with width 40 reaches 210 and fails.
bool wbViewTableControllerWindow::AllButtonsFit(const std::vector<wxWindow*>& buttons) const
{
    const wxRect inside(wxPoint(0, 0), GetSize());
    return std::all_of(buttons.begin(), buttons.end(), [&](const wxWindow* button) {
        return !button->IsShown() || (inside.Contains(button->GetRect()) && button->GetSize().x >= 4);
    });
}

// Shows all buttons again, then hides them one by one in the order of the table until the choice
// is wide enough and the rest fit.
void wbViewTableControllerWindow::FitButtons()
{
    wxSizer* sizer = GetSizer();
    if (!sizer || !m_controller)
        return;
    // The order in which buttons give way: the least used first.
    const std::pair<int, int> order[] = {{wbCONTROLLER_RENAME, wbID_RENAME_RECORD}, {wbCONTROLLER_DELETE, wbID_DELETE_RECORD},
                                         {wbCONTROLLER_ADD, wbID_ADD_RECORD},       {wbCONTROLLER_LAST, wbID_LAST_RECORD},
                                         {wbCONTROLLER_FIRST, wbID_FIRST_RECORD},   {wbCONTROLLER_PREVIOUS, wbID_PREVIOUS_RECORD},
                                         {wbCONTROLLER_NEXT, wbID_NEXT_RECORD}};
    std::vector<wxWindow*> buttons;
    for (const auto& entry : order)
        if (m_controller->GetFlags() & entry.first)
            if (wxWindow* button = FindWindow(entry.second))
                buttons.push_back(button);

    // Buttons hidden by an earlier fit come back first; otherwise a window made wider would never
    // regain them.
    bool shownAny = false;
    for (wxWindow* button : buttons)
        if (!button->IsShown())
        {
            sizer->Show(button, true);
            shownAny = true;
        }
    if (GetChoiceWidth() >= ControllerMinimumChoiceWidth && !shownAny)
    {
        m_layoutPending = false;
        return;
    }
    // The widths measured below are stale until the buttons shown again have been laid out.
    if (shownAny)
        Layout();
    int width = GetChoiceWidth();
    for (wxWindow* button : buttons)
    {
        // Once everything fits, the remaining buttons are passed over. If the choice is 40 wide
        // and Rename takes 50 plus its margin of 5, hiding Rename widens the choice to 95, and
        // Delete stays if the buttons fit.
        if (width >= ControllerMinimumChoiceWidth && AllButtonsFit(buttons))
            continue;
        sizer->Show(button, false);
        Layout();
        width = GetChoiceWidth();
    }
    m_layoutPending = false;
}

// ---------------------------------------------------------------------------------------------------------

bool wbTableViewContainerSimple::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                        long style, int controllerFlags, int viewStyle)
{
    if (!wxPanel::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    m_controllerWindow = CreateControllerWindow(this, controllerFlags);
    // The sizer leaves out a hidden window, so the form takes the whole height while the
    // controller goes on working.
    if (controllerFlags & wbCONTROLLER_HIDDEN)
        m_controllerWindow->Hide();
    m_formWindow = CreateFormWindow(this, viewStyle);
    m_formWindow->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_controllerWindow, 0, wxEXPAND, 0);
    sizer->Add(m_formWindow, 1, wxEXPAND, 0);
    SetSizer(sizer);
    return true;
}

wbViewTableControllerWindow* wbTableViewContainerSimple::CreateControllerWindow(wxWindow* parent,
                                                                                int controllerFlags)
{
    // The new window takes ownership of the controller and becomes its window; only after that can
    // CreateControls add the choice and buttons.
    auto* controller = new wbViewTableControllerSimple(controllerFlags);
    auto* window = new wbViewTableControllerWindow(controller, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    controller->CreateControls();
    return window;
}

wbViewTableScrolledFormWindow* wbTableViewContainerSimple::CreateFormWindow(wxWindow* parent,
                                                                            int WXUNUSED(viewStyle))
{
    auto* window = new wbViewTableScrolledFormWindow(new wbViewTableScrolledForm(0), parent, wxID_ANY,
                                                     wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // Create replaces this white with the button face colour as soon as the window is returned.
    window->SetBackgroundColour(*wxWHITE);
    return window;
}

wbViewTableBase* wbTableViewContainerSimple::GetView() const
{
    return m_formWindow ? m_formWindow->GetView() : nullptr;
}

wbViewTableController* wbTableViewContainerSimple::GetController() const
{
    return m_controllerWindow ? m_controllerWindow->GetController() : nullptr;
}

// The view gets its table before the controller attaches, because attaching fills the list and
// selects the first record through the view. False when either half is missing.
bool wbTableViewContainerSimple::SetTable(wbDatabase* database, const wxString& tableName)
{
    wbViewTableBase* view = GetView();
    wbViewTableController* controller = GetController();
    if (!view || !controller)
        return false;
    view->SetTable(database, tableName);
    controller->SetView(view);
    controller->SetDatabase(database);
    controller->SetTableName(tableName);
    controller->Attach();
    m_formWindow->Layout();
    return true;
}

bool wbTableViewContainerSimple::DetachTable()
{
    if (wbViewTableBase* view = GetView())
        view->ClearTable();
    if (wbViewTableController* controller = GetController())
        controller->Detach();
    return true;
}

bool wbTableViewContainerSimple::RefreshRecordList()
{
    if (wbViewTableController* controller = GetController())
        controller->RefreshRecordList();
    return true;
}

bool wbTableViewContainerSimple::UpdateView()
{
    // Modified values are transferred first, since the refresh goes through all records and ends
    // on the first name.
    if (wbViewTableBase* view = GetView())
        view->TransferModified();
    RefreshRecordList();
    Refresh();
    return true;
}

// ---------------------------------------------------------------------------------------------------------

bool wxTableViewContainerWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                        long style, int controllerFlags, int viewStyle)
{
    if (!wxEditorContainerWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, 0))
        return false;
    m_container = new wbTableViewContainerSimple(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                                 controllerFlags, viewStyle);
    SetEditorWindow(m_container);
    LayoutWindows();
    // A static setting of the form class, so it is not limited to this container.
    wbViewTableScrolledForm::SetHtmlWindowSize(-1, 50);
    // Replaces the button face colour that the container gave its form, so that the form looks
    // like a document window here.
    m_container->GetFormWindow()->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    return true;
}
