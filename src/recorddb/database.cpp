/*
 * Stores named values in records, copies queries, and passes table and cursor calls on to a
 * replaceable back end. A call on a record set goes through BackEnd() to its database's back end,
 * which gets the record set itself as an argument and can keep cursor state in its data pointer;
 * calls on the facade go straight to the same back end. The back end points back to the facade, so
 * a reported error ends up as the facade's last error level. SetInterface has to come before any
 * forwarded call, since without a back end those calls return only their fallback values. Data
 * events take a separate path, from the facade directly to the registered handlers.
 */
#include "recorddb/database.h"

#include "recorddb/datacommand.h"
#include "recorddb/storedcounts.h"
#include "foundation/files/datastreams.h"
#include "foundation/kindcast.h"
#include "values/objectset.h"
#include "values/typedstream.h"

#include <wx/cmdproc.h>
#include <wx/datstrm.h>
#include <wx/event.h>
#include <wx/log.h>
#include <wx/stream.h>

#include <algorithm>
#include <memory>
#include <set>

// The back end is registered as abstract because it has pure virtual operations, so wxWidgets
// cannot create one by class name. The three classes below can be created that way, which requires
// each to keep a default constructor.
wxIMPLEMENT_ABSTRACT_CLASS(wbDatabaseInterface, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wbDatabase, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wbRecordSet, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wbRecord, wxObject);

// ---------------------------------------------------------------------------------------------------
// Records and queries

void wbRecord::Clear()
{
    // Values, facets and change marks are emptied together, so no mark is left naming a value that
    // is gone.
    m_values.clear();
    m_facets.Clear();
    m_changed.clear();
}

// Values are keyed by name: a present value is overwritten where it stands and keeps its index, a
// new name goes to the end. The change marks are not touched here; they are set through
// SetChanged.
void wbRecord::SetValue(const wxVariant& value)
{
    // The copy is made before the lookup, so the argument may even be a value this record already
    // holds. The name is set on it explicitly because FindValue matches on nothing else.
    wxVariant copy = wxDeepCopyVariant(value);
    copy.SetName(value.GetName());
    if (wxVariant* present = FindValue(value.GetName()))
        *present = copy;
    else
        m_values.push_back(std::make_unique<wxVariant>(copy));
}

// An absent name gives a null variant, so a caller that must tell it from a stored null value has
// to use FindValueIndex. Otherwise the caller gets a copy, and changing that does not change the
// record.
wxVariant wbRecord::GetValue(const wxString& name) const
{
    const wxVariant* value = FindValue(name);
    return value ? wxDeepCopyVariant(*value) : wxVariant();
}

// Searches linearly for an exact, case-sensitive match and returns the first. SetValue adds a name
// only when this search fails, so it never creates a second entry.
int wbRecord::FindValueIndex(const wxString& name) const
{
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i]->GetName() == name)
            return static_cast<int>(i);
    return -1;
}

// The pointer leads to the stored value itself, not to a copy. Each value has its own heap
// allocation, so the pointer survives the adding of other values, but not the removal of this one
// or Clear.
wxVariant* wbRecord::FindValue(const wxString& name) const
{
    const int index = FindValueIndex(name);
    return index < 0 ? nullptr : m_values[static_cast<size_t>(index)].get();
}

bool wbRecord::RemoveValue(const wxString& name)
{
    const int index = FindValueIndex(name);
    if (index < 0)
        return false;
    // Later values move down by one: removing index 1 of three puts the former index 2 at index 1.
    // Indexes obtained earlier must be looked up again.
    m_values.erase(m_values.begin() + index);
    return true;
}

void wbRecord::SetChanged(const wxString& name, bool changed)
{
    // The comparison is case-sensitive, as in FindValueIndex. Testing for presence first keeps
    // each name in the list at most once, so a single RemoveAt is enough to clear a mark.
    const int index = m_changed.Index(name, true, false);
    if (changed && index == wxNOT_FOUND)
        m_changed.push_back(name);
    else if (!changed && index != wxNOT_FOUND)
        m_changed.RemoveAt(static_cast<size_t>(index));
}

bool wbRecord::IsChanged(const wxString& name) const
{
    return m_changed.Index(name, true, false) != wxNOT_FOUND;
}

void wbRecord::Copy(const wbRecord& other)
{
    // Without this test, copying a record onto itself would clear the very values it is about to
    // read.
    if (this == &other)
        return;
    m_facets.Copy(other.m_facets);
    m_values.clear();
    for (const auto& value : other.m_values)
        SetValue(*value);
}

void wbQuery::Copy(const wbQuery& other)
{
    if (this == &other)
        return;
    m_tableName = other.m_tableName;
    m_columns = other.m_columns;
    m_columnName = other.m_columnName;
    // The value goes through wxDeepCopyVariant, as record values do, instead of plain assignment,
    // which would share the variant's reference-counted data between both queries.
    m_value = wxDeepCopyVariant(other.m_value);
    m_text = other.m_text;
    m_type = other.m_type;
}

void wbQuery::Clear()
{
    m_tableName.clear();
    m_columns.clear();
    m_columnName.clear();
    m_value = wxVariant();
    m_text.clear();
    m_type = wbQUERY_TYPE_NONE;
}

// ---------------------------------------------------------------------------------------------------
// Back end: the operations with an implementation of their own

bool wbDatabaseInterface::GetTableNamesForSchema(const wxString& schemaName, wxArrayString& names)
{
    // The tables are listed into a local array because the caller's array is only appended to and
    // may already hold names.
    wxArrayString tables;
    GetTableNames(tables);
    for (const wxString& table : tables)
    {
        const wbSchema* schema = GetTableSchema(table);
        // A table without a schema is skipped. Finding no match is not a failure: the result is
        // still true and the array is unchanged.
        if (schema && schema->GetName() == schemaName)
            names.push_back(table);
    }
    return true;
}

bool wbDatabaseInterface::GetSchemaNames(wxArrayString& names)
{
    names.clear();
    wxArrayString tables;
    GetTableNames(tables);
    std::set<wxString> listed;
    for (const wxString& table : tables)
    {
        const wbSchema* schema = GetTableSchema(table);
        // The set only answers whether a name was seen; the array keeps the order of first
        // appearance. Tables with the schemas B, A, B give B, A.
        if (schema && listed.insert(schema->GetName()).second)
            names.push_back(schema->GetName());
    }
    return true;
}

bool wbDatabaseInterface::ConformTableToSchema(const wxString& table)
{
    wbSchema* schema = GetTableSchema(table);
    if (!schema)
        return false;
    // A temporary record set over the whole table serves only to learn the record count; the
    // conforming below works by index.
    wbRecordSet recordSet(m_database, wbQuery(table, wbQUERY_TYPE_ALL_IN_TABLE));
    if (!OpenRecordSet(&recordSet))
        return false;
    const int count = GetRecordCount(&recordSet);
    CloseRecordSet(&recordSet);
    // The close above went directly to the back end and not through wbRecordSet::Close, so the
    // cursor data is dropped here, before any record is changed.
    recordSet.SetData(nullptr);
    bool conformed = true;
    // The call stands before the && so that a failure does not stop the loop: with results true,
    // false, true all three records are tried and the answer is false. An empty table gives true.
    for (int index = 0; index < count; ++index)
        conformed = ConformRecordToSchema(table, index, schema) && conformed;
    return conformed;
}

// Passing this back end along sends each value through its WriteVariant, so a derived class can
// change the value format without replacing the record layout. ReadRecord does the same with
// ReadVariant.
bool wbDatabaseInterface::WriteRecord(wbRecordSet* WXUNUSED(recordSet), const wbRecord& record,
                                      wxOutputStream& stream)
{
    return wbWriteRecordValues(record, stream, this);
}

bool wbDatabaseInterface::ReadRecord(wbRecordSet* WXUNUSED(recordSet), wbRecord& record, wxInputStream& stream)
{
    return wbReadRecordValues(record, stream, this);
}

// This and ReadVariant are two halves of one format; an override of one needs a matching override
// of the other, or stored records can no longer be read.
bool wbDatabaseInterface::WriteVariant(const wxVariant& value, wxOutputStream& stream,
                                       wxDataOutputStream& dataStream)
{
    return wxWriteVariant(value, stream, dataStream);
}

bool wbDatabaseInterface::ReadVariant(wxVariant& value, wxInputStream& stream, wxDataInputStream& dataStream)
{
    return wxReadVariant(value, stream, dataStream);
}

bool wbDatabaseInterface::ReportError(const wxString& message, int level)
{
    // Level -1 logs the message but leaves the earlier level standing. A back end not attached to
    // a database can still log.
    if (level != -1 && m_database)
        m_database->SetLastErrorLevel(level);
    // The message is passed as an argument, not as the format, so a percent sign in it is printed
    // and not interpreted.
    wxLogError(wxS("%s"), message);
    return true;
}

bool wbDatabaseInterface::CheckTableName(const wxString& table)
{
    // The empty name is tested first so that it gets its own message and TableExists is never
    // asked about it.
    if (table.empty())
    {
        ReportError(_("Table name must be specified."), 2);
        return false;
    }
    if (!TableExists(table))
    {
        ReportError(_("Table name is invalid."), 2);
        return false;
    }
    return true;
}

// A record of two values becomes the 32-bit count 2 followed by two value records. When a value
// fails, the count and the earlier values are already in the stream, so the caller must discard
// that output.
bool wbWriteRecordValues(const wbRecord& record, wxOutputStream& stream, wbDatabaseInterface* backEnd)
{
    // UTF-8 is named here and in wbReadRecordValues, so stored text does not depend on the locale
    // of the machine that wrote it.
    wxDataOutputStream data(stream, wxConvUTF8);
    // The range is tested before the cast to 32 bits, which would silently cut off a larger count.
    // A refusal here writes nothing.
    if (!wxFitsStoredLong(static_cast<long long>(record.GetCount())))
        return false;
    data.Write32(static_cast<wxUint32>(record.GetCount()));
    for (size_t i = 0; i < record.GetCount(); ++i)
    {
        const wxVariant& value = *record.GetValueAt(i);
        const bool written = backEnd ? backEnd->WriteVariant(value, stream, data) : wxWriteVariant(value, stream, data);
        if (!written)
            return false;
    }
    // Write32 returns no result, so a failed write of the count shows only in the state of the
    // stream.
    return stream.IsOk();
}

bool wbReadRecordValues(wbRecord& record, wxInputStream& stream, wbDatabaseInterface* backEnd)
{
    wxDataInputStream data(stream, wxConvUTF8);
    wxUint32 count = 0;
    // The count comes from the input, so it is checked against the cap and the smallest size of a
    // value record before the loop relies on it.
    if (!wbReadStoredCount(stream, data, wbRECORD_MAX_VALUES, wbSTORED_VALUE_RECORD_MIN_BYTES, count))
        return false;
    // Values are collected here first and reach the record only when all were read. If the third
    // of five is damaged, the first two are dropped and the record stays as it was.
    std::vector<wxVariant> values;
    for (wxUint32 i = 0; i < count; ++i)
    {
        wxVariant value;
        const bool read = backEnd ? backEnd->ReadVariant(value, stream, data) : wxReadVariant(value, stream, data);
        if (!read || wxIsDataStreamDamaged(data))
            return false;
        values.push_back(value);
    }
    // This merges instead of replacing the whole record: a record with A and B that reads B and C
    // ends with A, the new B and C. If the input repeats a name, the last value wins.
    for (const wxVariant& value : values)
        record.SetValue(value);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Facade

wbDatabase::~wbDatabase()
{
    // Runs while the facade's members still exist, so the back end can call back into the facade
    // as it closes.
    DeleteInterface();
}

void wbDatabase::SetInterface(wbDatabaseInterface* backEnd)
{
    // Null is accepted and leaves the facade without a back end. The back pointer set below is
    // what lets ReportError store its level in this facade.
    m_interface = backEnd;
    if (m_interface)
        m_interface->SetDatabase(this);
}

void wbDatabase::DeleteInterface()
{
    if (!m_interface)
        return;
    // Closing comes before deletion because it needs a live back end. Clearing the pointer
    // afterwards makes a second call do nothing and turns later forwarded calls into their
    // fallback results.
    if (m_interface->IsOpen(this))
        m_interface->Close(this);
    delete m_interface;
    m_interface = nullptr;
}

// The pointer test stands first in each of these expressions, so short-circuiting keeps a null
// back end from being called.
bool wbDatabase::Open(const wxString& name) { return m_interface && m_interface->Open(this, name); }
bool wbDatabase::Create(const wxString& name) { return m_interface && m_interface->Create(this, name); }
bool wbDatabase::Close() { return m_interface && m_interface->Close(this); }
bool wbDatabase::IsOpen() { return m_interface && m_interface->IsOpen(this); }
bool wbDatabase::Commit() { return m_interface && m_interface->IsOpen(this) && m_interface->Commit(); }
bool wbDatabase::TableExists(const wxString& table) { return m_interface && m_interface->TableExists(table); }

wbSchema* wbDatabase::GetSchema(const wxString& schemaName)
{
    return m_interface ? m_interface->GetSchema(schemaName) : nullptr;
}

wbSchema* wbDatabase::GetTableSchema(const wxString& table)
{
    return m_interface ? m_interface->GetTableSchema(table) : nullptr;
}

bool wbDatabase::GetTableNames(wxArrayString& names) { return m_interface && m_interface->GetTableNames(names); }

bool wbDatabase::GetTableNamesForSchema(const wxString& schemaName, wxArrayString& names)
{
    return m_interface && m_interface->GetTableNamesForSchema(schemaName, names);
}

bool wbDatabase::GetSchemaNames(wxArrayString& names) { return m_interface && m_interface->GetSchemaNames(names); }

bool wbDatabase::CreateTable(const wxString& table, wbSchema* schema)
{
    return m_interface && m_interface->CreateTable(table, schema);
}

bool wbDatabase::OpenTable(const wxString& table) { return m_interface && m_interface->OpenTable(table); }
bool wbDatabase::CloseTable(const wxString& table) { return m_interface && m_interface->CloseTable(table); }
bool wbDatabase::IsTableOpen(const wxString& table) { return m_interface && m_interface->IsTableOpen(table); }
bool wbDatabase::ClearTable(const wxString& table) { return m_interface && m_interface->ClearTable(table); }
bool wbDatabase::DeleteTable(const wxString& table) { return m_interface && m_interface->DeleteTable(table); }

// The fallback is 0 for the adding operations too; IsAttached tells a missing back end from a 0
// the back end returned itself.
int wbDatabase::AppendRecord(const wxString& table, const wbRecord& record)
{
    return m_interface ? m_interface->AppendRecord(table, record) : 0;
}

int wbDatabase::AppendEmptyRecord(const wxString& table)
{
    return m_interface ? m_interface->AppendEmptyRecord(table) : 0;
}

int wbDatabase::InsertRecord(const wxString& table, int position, const wbRecord& record)
{
    return m_interface ? m_interface->InsertRecord(table, position, record) : 0;
}

int wbDatabase::InsertEmptyRecord(const wxString& table, int position)
{
    return m_interface ? m_interface->InsertEmptyRecord(table, position) : 0;
}

bool wbDatabase::DeleteRecords(const wxString& table, int first, int count)
{
    return m_interface && m_interface->DeleteRecords(table, first, count);
}

int wbDatabase::GetTableRecordCount(const wxString& table)
{
    return m_interface ? m_interface->GetTableRecordCount(table) : 0;
}

bool wbDatabase::SetRecordValues(const wxString& table, int index, const wbRecord& record)
{
    return m_interface && m_interface->SetRecordValues(table, index, record);
}

bool wbDatabase::GetRecordValues(const wxString& table, int index, wbRecord& record)
{
    return m_interface && m_interface->GetRecordValues(table, index, record);
}

bool wbDatabase::SetFieldValue(const wxString& table, int index, const wxString& columnName, const wxVariant& value)
{
    return m_interface && m_interface->SetFieldValue(table, index, columnName, value);
}

bool wbDatabase::SetFieldValueAt(const wxString& table, int index, int columnPosition, const wxVariant& value)
{
    return m_interface && m_interface->SetFieldValueAt(table, index, columnPosition, value);
}

bool wbDatabase::GetFieldValue(const wxString& table, int index, const wxString& columnName, wxVariant& value)
{
    return m_interface && m_interface->GetFieldValue(table, index, columnName, value);
}

bool wbDatabase::GetFieldValueAt(const wxString& table, int index, int columnPosition, wxVariant& value)
{
    return m_interface && m_interface->GetFieldValueAt(table, index, columnPosition, value);
}

bool wbDatabase::ReservedFieldOperation(const wxString& table, int index, wxVariant& first, wxVariant& second)
{
    return m_interface && m_interface->ReservedFieldOperation(table, index, first, second);
}

// The fallback is -1 here because record indexes start at 0, so 0 would look like a match on the
// first record.
int wbDatabase::FindRecord(const wxString& table, const wxString& columnName, const wxVariant& value)
{
    return m_interface ? m_interface->FindRecord(table, columnName, value) : -1;
}

bool wbDatabase::SetTableModified(const wxString& table, bool modified)
{
    return m_interface && m_interface->SetTableModified(table, modified);
}

bool wbDatabase::IsTableModified(const wxString& table)
{
    return m_interface && m_interface->IsTableModified(table);
}

bool wbDatabase::ReportError(const wxString& message, int level)
{
    return m_interface && m_interface->ReportError(message, level);
}

void wbDatabase::AddHandler(wxEvtHandler* handler)
{
    // Null is ignored, and a handler registered twice is still called once per event. Handlers are
    // not owned, so one must be removed before it is destroyed.
    if (handler && std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end())
        m_handlers.push_back(handler);
}

void wbDatabase::RemoveHandler(wxEvtHandler* handler)
{
    // Removing a handler that is not registered changes nothing.
    m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), handler), m_handlers.end());
}

bool wbDatabase::NotifyHandlers(wbDataEvent& event)
{
    // A handler may register or deregister handlers while it runs; those changes apply to later events.
    const std::vector<wxEvtHandler*> handlers = m_handlers;
    for (wxEvtHandler* handler : handlers)
    {
        // Removal takes effect within the current pass too, since a removed handler may already be
        // destroyed. With A, B, C registered, if A removes B, then B is skipped and C is still
        // called. A handler added meanwhile is not in the snapshot and waits for the next event.
        if (std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end())
            continue;
        // Each handler gets its own copy, so what one changes in the event reaches neither the
        // next handler nor the caller.
        wbDataEvent copy(event);
        handler->ProcessEvent(copy);
    }
    return true;
}

bool wbDatabase::SendDataEvent(int kind, const wxString& table, int index, const wxString& columnName)
{
    // The event can live on the stack because every handler has run by the time NotifyHandlers
    // returns. The result does not tell whether any handler processed it.
    wbDataEvent event(kind, this, table, index, columnName);
    return NotifyHandlers(event);
}

bool wbDatabase::ForgetRecordSetCommands(wbRecordSet* recordSet)
{
    if (!m_commandProcessor || !recordSet)
        return false;
    for (wxList::compatibility_iterator node = m_commandProcessor->GetCommands().GetFirst(); node;
         node = node->GetNext())
    {
        // The history may hold other kinds of command; the cast gives null for those and they are
        // passed over.
        const wbDataCommand* command = qmDynamicCast<wbDataCommand>(node->GetData());
        if (command && command->GetRecordSet() == recordSet)
        {
            // Clears the whole history, not just the matching command. The processor deletes its
            // commands in doing so, which leaves the node and the command pointer invalid, so the
            // function must return at once.
            m_commandProcessor->ClearCommands();
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Record sets

wbRecordSet::~wbRecordSet()
{
    // Only the data is freed; the back end is not told. Close is the call that gives it the chance
    // to finish first.
    delete m_data;
}

void wbRecordSet::SetData(wxObject* data)
{
    // Setting the same pointer again must do nothing; otherwise the object would be deleted and
    // then kept as a dangling pointer.
    if (data == m_data)
        return;
    delete m_data;
    m_data = data;
}

void wbRecordSet::Assign(const wbRecordSet& other)
{
    if (this == &other)
        return;
    m_database = other.m_database;
    m_query = other.m_query;
    // The old data belonged to the previous query. The other's data is not taken over, because
    // each record set deletes its own, so this one has to be opened afresh.
    SetData(nullptr);
}

// Looked up anew on each call and not cached, so a back end replaced or deleted in the facade is
// noticed by the next operation.
wbDatabaseInterface* wbRecordSet::BackEnd() const
{
    return m_database ? m_database->GetInterface() : nullptr;
}

bool wbRecordSet::Open()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->OpenRecordSet(this);
}

bool wbRecordSet::Close()
{
    // The order matters: the back end is fetched while the database is still known and closes the
    // set while its data still exists; only then are the data and the database let go. A second
    // Close finds no database and returns false.
    wbDatabaseInterface* backEnd = BackEnd();
    if (!m_database)
        return false;
    if (backEnd)
        backEnd->CloseRecordSet(this);
    SetData(nullptr);
    m_database = nullptr;
    return true;
}

bool wbRecordSet::AddNew()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->AddNew(this);
}

bool wbRecordSet::Delete()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->DeleteCurrent(this);
}

bool wbRecordSet::MoveNext()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->MoveNext(this);
}

bool wbRecordSet::MovePrevious()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->MovePrevious(this);
}

bool wbRecordSet::MoveFirst()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->MoveFirst(this);
}

bool wbRecordSet::MoveLast()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->MoveLast(this);
}

bool wbRecordSet::MoveTo(int position)
{
    // Below -1 there is nothing to stand on; later moves would read outside the records.
    if (position < -1)
        return false;
    // Only the lower limit is tested here. With three records, -1 to 3 are the valid positions,
    // and a request for 5 is left for the back end to judge.
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->MoveTo(this, position);
}

bool wbRecordSet::MoveToBookmark(const wxVariant& bookmark)
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->MoveToBookmark(this, bookmark);
}

bool wbRecordSet::GetBookmark(wxVariant& bookmark)
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->GetBookmark(this, bookmark);
}

// The query given here is a search condition for this call; the record set's own query stays as it
// is.
bool wbRecordSet::Find(const wbQuery& query, int direction)
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->Find(this, query, direction);
}

// Without a back end this is false, not true, so a loop that runs until the end would never stop
// on a detached record set. Check the result of Open before such a loop.
bool wbRecordSet::IsEof()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->IsEof(this);
}

bool wbRecordSet::IsBof()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->IsBof(this);
}

bool wbRecordSet::IsOpen()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->IsRecordSetOpen(this);
}

// The fallback -1 is also the position before the first record, so it does not by itself show that
// the database is missing.
int wbRecordSet::GetPosition()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd ? backEnd->GetPosition(this) : -1;
}

int wbRecordSet::GetRecordSetSize()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd ? backEnd->GetRecordSetSize(this) : 0;
}

int wbRecordSet::GetRecordCount()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd ? backEnd->GetRecordCount(this) : 0;
}

bool wbRecordSet::CanUpdate()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->CanUpdate(this);
}

bool wbRecordSet::Update()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->Update(this);
}

bool wbRecordSet::LoadCurrentRecord()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->LoadCurrentRecord(this);
}

bool wbRecordSet::SetValue(const wxString& columnName, const wxVariant& value)
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->SetValue(this, columnName, value);
}

// This and the typed setters below wrap the value in a variant named after the column, the name by
// which records look values up, and then share the single path through SetValue.
bool wbRecordSet::SetValueText(const wxString& columnName, const wxString& text)
{
    return SetValue(columnName, wxVariant(text, columnName));
}

bool wbRecordSet::SetValueLong(const wxString& columnName, long value)
{
    return SetValue(columnName, wxVariant(value, columnName));
}

bool wbRecordSet::SetValueDouble(const wxString& columnName, double value)
{
    return SetValue(columnName, wxVariant(value, columnName));
}

bool wbRecordSet::SetValueDateTime(const wxString& columnName, const wxDateTime& value)
{
    return SetValue(columnName, wxVariant(value, columnName));
}

bool wbRecordSet::GetValue(const wxString& columnName, wxVariant& value)
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->GetValue(this, columnName, value);
}

bool wbRecordSet::SetRecord(const wbRecord& record)
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->SetRecord(this, record);
}

bool wbRecordSet::GetRecord(wbRecord& record)
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->GetRecord(this, record);
}

// Writes the record passed in, not the one under the cursor, but still needs an attached database.
// wbWriteRecordValues does the default work without one.
bool wbRecordSet::WriteRecord(const wbRecord& record, wxOutputStream& stream)
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->WriteRecord(this, record, stream);
}

bool wbRecordSet::ReadRecord(wbRecord& record, wxInputStream& stream)
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd && backEnd->ReadRecord(this, record, stream);
}

// The fallback is -1, unlike the 0 of the record counts, so a missing back end differs from a
// count of zero columns.
int wbRecordSet::GetColumnCount()
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd ? backEnd->GetColumnCount(this) : -1;
}

wxString wbRecordSet::GetColumnName(int position)
{
    wbDatabaseInterface* backEnd = BackEnd();
    return backEnd ? backEnd->GetColumnName(this, position) : wxString();
}
