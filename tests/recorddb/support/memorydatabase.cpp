/*
 * Keeps database tables in memory and offers them in two ways: directly by table name and row
 * index, and through record sets that hold a cursor. OpenRecordSet() attaches the cursor, and the
 * other record set calls need it. Moving copies a stored row into the cursor's buffer, SetValue()
 * changes only that buffer, and Update() writes the changed columns back. Position -1 lies before
 * the first row, and a position equal to the row count lies past the last. Problems are reported
 * through false, -1 or null results.
 */
#include "recorddb/support/memorydatabase.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

// Does not look for an existing table of that name; with duplicates, FindTable() returns the one
// added first. The returned pointer stays valid while other tables are added, since the vector
// holds pointers, and ends when the table is deleted.
qmMemoryDBInterface::Table* qmMemoryDBInterface::AddTable(const wxString& name, const wxString& schemaName)
{
    m_tables.push_back(std::make_unique<Table>());
    m_tables.back()->name = name;
    m_tables.back()->schemaName = schemaName;
    return m_tables.back().get();
}

// Compares names with case, so "Props" and "props" are two tables.
qmMemoryDBInterface::Table* qmMemoryDBInterface::FindTable(const wxString& name)
{
    for (const auto& table : m_tables)
        if (table->name == name)
            return table.get();
    return nullptr;
}

// Each pair is a column name and its text. For an unknown table nothing is added, and no failure
// is passed on.
void qmMemoryDBInterface::AddTextRecord(const wxString& table,
                                        std::initializer_list<std::pair<const char*, const char*>> values)
{
    wbRecord record;
    for (const auto& value : values)
        record.SetValue(value.first, value.second);
    AppendRecord(table, record);
}

qmMemoryDBInterface::StoredRecord* qmMemoryDBInterface::NewStoredRecord()
{
    auto* record = new StoredRecord;
    // Serials keep counting up across all tables and are not given out again after a row is
    // deleted. Bookmarks depend on that.
    record->serial = m_nextSerial++;
    return record;
}

// Shared bounds check for the row functions: null for an unknown table or an index outside 0 to
// size - 1. The pointer is good until that row is deleted.
qmMemoryDBInterface::StoredRecord* qmMemoryDBInterface::RecordAt(const wxString& table, int index)
{
    Table* found = FindTable(table);
    if (!found || index < 0 || index >= static_cast<int>(found->records.size()))
        return nullptr;
    return found->records[static_cast<size_t>(index)].get();
}

bool qmMemoryDBInterface::Open(wbDatabase* database, const wxString& WXUNUSED(name))
{
    SetDatabase(database);
    return true;
}

bool qmMemoryDBInterface::Close(wbDatabase* WXUNUSED(database))
{
    // The counter belongs to the caller and is optional. The tables are left in place by closing.
    if (m_closeCounter)
        ++*m_closeCounter;
    return true;
}

wbSchema* qmMemoryDBInterface::GetTableSchema(const wxString& table)
{
    Table* found = FindTable(table);
    // A table stores only the name of its schema, so the schema must be in m_schemas to be found.
    return found ? m_schemas.FindSchema(found->schemaName) : nullptr;
}

bool qmMemoryDBInterface::GetTableNames(wxArrayString& names)
{
    // Names are appended; what the array already held stays.
    for (const auto& table : m_tables)
        names.push_back(table->name);
    return true;
}

bool qmMemoryDBInterface::CreateTable(const wxString& table, wbSchema* schema)
{
    if (!schema)
        return false;
    // Keeps the schema's name and not the pointer. GetTableSchema() finds the table's schema only
    // if m_schemas has one of that name.
    AddTable(table, schema->GetName());
    return true;
}

bool qmMemoryDBInterface::ClearTable(const wxString& table)
{
    Table* found = FindTable(table);
    if (!found)
        return false;
    // The table and its schema name remain. The serial counter is not reset, so a bookmark from
    // before cannot match a new row.
    found->records.clear();
    return true;
}

bool qmMemoryDBInterface::DeleteTable(const wxString& table)
{
    for (auto it = m_tables.begin(); it != m_tables.end(); ++it)
        if ((*it)->name == table)
        {
            m_tables.erase(it);
            // Returns at once because erase() has made the iterator invalid.
            return true;
        }
    return false;
}

// Appends an empty row and then fills it, so the row holds just the values in the record. Missing
// columns get no defaults here; ConformRecordToSchema() adds those.
int qmMemoryDBInterface::AppendRecord(const wxString& table, const wbRecord& record)
{
    const int index = AppendEmptyRecord(table);
    if (index >= 0)
        SetRecordValues(table, index, record);
    return index;
}

// The new row has no values at all, so SetFieldValue() fails on it until SetRecordValues() or
// ConformRecordToSchema() has put the column there.
int qmMemoryDBInterface::AppendEmptyRecord(const wxString& table)
{
    Table* found = FindTable(table);
    if (!found)
        return -1;
    found->records.emplace_back(NewStoredRecord());
    return static_cast<int>(found->records.size()) - 1;
}

int qmMemoryDBInterface::InsertRecord(const wxString& table, int position, const wbRecord& record)
{
    const int index = InsertEmptyRecord(table, position);
    if (index >= 0)
        SetRecordValues(table, index, record);
    return index;
}

int qmMemoryDBInterface::InsertEmptyRecord(const wxString& table, int position)
{
    Table* found = FindTable(table);
    if (!found)
        return -1;
    // A position equal to the row count has no row to push aside, so the new one goes at the end.
    // With 3 rows, position 3 becomes index 3, while position 1 moves the old rows 1 and 2 to 2
    // and 3.
    if (position < 0 || position >= static_cast<int>(found->records.size()))
        found->records.emplace_back(NewStoredRecord());
    else
        found->records.emplace(found->records.begin() + position, NewStoredRecord());
    return position;
}

bool qmMemoryDBInterface::DeleteRecords(const wxString& table, int first, int count)
{
    Table* found = FindTable(table);
    if (!found)
        return false;
    const int size = static_cast<int>(found->records.size());
    // Having nothing to delete counts as success; only an unknown table fails.
    if (first < 0 || first >= size || count <= 0)
        return true;
    // Limits the count to the rows that are left: with 5 rows, first 3 and count 10, n is 2 and
    // rows 3 and 4 go. Subtracting also avoids the overflow that first + count could cause.
    const int n = std::min(count, size - first);
    found->records.erase(found->records.begin() + first, found->records.begin() + first + n);
    return true;
}

// Returns -1 for an unknown table, which keeps it apart from an empty one with 0.
int qmMemoryDBInterface::GetTableRecordCount(const wxString& table)
{
    Table* found = FindTable(table);
    return found ? static_cast<int>(found->records.size()) : -1;
}

bool qmMemoryDBInterface::SetRecordValues(const wxString& table, int index, const wbRecord& record)
{
    StoredRecord* stored = RecordAt(table, index);
    if (!stored)
        return false;
    // Merges by column name: columns the record does not mention keep their stored values.
    for (size_t i = 0; i < record.GetCount(); ++i)
        stored->values.SetValue(*record.GetValueAt(i));
    return true;
}

bool qmMemoryDBInterface::GetRecordValues(const wxString& table, int index, wbRecord& record)
{
    StoredRecord* stored = RecordAt(table, index);
    if (!stored)
        return false;
    // The caller's record is not cleared first, so values under other names stay in it.
    for (size_t i = 0; i < stored->values.GetCount(); ++i)
        record.SetValue(*stored->values.GetValueAt(i));
    return true;
}

bool qmMemoryDBInterface::SetFieldValue(const wxString& table, int index, const wxString& columnName,
                                        const wxVariant& value)
{
    StoredRecord* stored = RecordAt(table, index);
    // Changes a value that is already there and does not add a column.
    if (!stored || !stored->values.HasValue(columnName))
        return false;
    // The record files a value under the variant's own name, which may differ from the column
    // asked for, so a copy is renamed before it is stored.
    wxVariant named(value);
    named.SetName(columnName);
    stored->values.SetValue(named);
    return true;
}

bool qmMemoryDBInterface::SetFieldValueAt(const wxString& table, int index, int columnPosition,
                                          const wxVariant& value)
{
    StoredRecord* stored = RecordAt(table, index);
    // The position counts the values in the stored row, which need not follow the schema's column
    // order. Negative positions are stopped before GetValueAt().
    wxVariant* present = stored && columnPosition >= 0 ? stored->values.GetValueAt(columnPosition) : nullptr;
    if (!present)
        return false;
    // Assigning a wxVariant takes over the source's name as well, so the column name is saved and
    // put back afterwards.
    const wxString name = present->GetName();
    *present = value;
    present->SetName(name);
    return true;
}

bool qmMemoryDBInterface::GetFieldValue(const wxString& table, int index, const wxString& columnName,
                                        wxVariant& value)
{
    StoredRecord* stored = RecordAt(table, index);
    // A null value still counts as present here, while GetFieldValueAt() returns false for one. On
    // failure both leave the output untouched.
    if (!stored || !stored->values.HasValue(columnName))
        return false;
    value = stored->values.GetValue(columnName);
    return true;
}

bool qmMemoryDBInterface::GetFieldValueAt(const wxString& table, int index, int columnPosition, wxVariant& value)
{
    StoredRecord* stored = RecordAt(table, index);
    wxVariant* present = stored && columnPosition >= 0 ? stored->values.GetValueAt(columnPosition) : nullptr;
    if (!present || present->IsNull())
        return false;
    value = *present;
    return true;
}

// Returns the index of the first match and passes over rows without the column. wxVariant compares
// types too, so the text "5" does not match the number 5, and a null value matches a stored null.
int qmMemoryDBInterface::FindRecord(const wxString& table, const wxString& columnName, const wxVariant& value)
{
    Table* found = FindTable(table);
    if (!found)
        return -1;
    for (size_t i = 0; i < found->records.size(); ++i)
    {
        const wxVariant* present = found->records[i]->values.FindValue(columnName);
        if (present && *present == value)
            return static_cast<int>(i);
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// Record sets

qmMemoryRecordSetData* qmMemoryDBInterface::Cursor(wbRecordSet* recordSet) const
{
    // Gives null for a null record set, for one that has no data and for data of another type.
    return recordSet ? dynamic_cast<qmMemoryRecordSetData*>(recordSet->GetData()) : nullptr;
}

// Writes *table only once the name check has passed, so callers must start with a null pointer and
// test both results.
qmMemoryRecordSetData* qmMemoryDBInterface::CheckedCursor(wbRecordSet* recordSet, Table** table)
{
    if (!recordSet || !CheckTableName(recordSet->GetTableName()))
        return nullptr;
    if (table)
        *table = FindTable(recordSet->GetTableName());
    return Cursor(recordSet);
}

bool qmMemoryDBInterface::OpenRecordSet(wbRecordSet* recordSet)
{
    if (!recordSet)
        return false;
    if (recordSet->GetQuery().GetType() != wbQUERY_TYPE_ALL_IN_TABLE)
    {
        ReportError(_("Only wbQUERY_TYPE_ALL_IN_TABLE is supported."), 3);
        return false;
    }
    if (!CheckTableName(recordSet->GetTableName()))
        return false;
    auto* cursor = new qmMemoryRecordSetData;
    // Attached before the first row is loaded, because LoadCurrentRecord() reaches the cursor
    // through the record set.
    recordSet->SetData(cursor);
    Table* table = FindTable(recordSet->GetTableName());
    const wbSchema* schema = GetTableSchema(recordSet->GetTableName());
    if (!table || !schema)
        return false;
    // Column names are collected, in schema order, only when the table has rows; for an empty one
    // this block is skipped and nothing is loaded.
    if (!table->records.empty())
    {
        cursor->m_position = 0;
        for (size_t i = 0; i < schema->GetColumns().GetCount(); ++i)
            cursor->m_columnNames.push_back(schema->GetColumns().GetColumn(i)->GetName());
        LoadCurrentRecord(recordSet);
    }
    return true;
}

bool qmMemoryDBInterface::CloseRecordSet(wbRecordSet* recordSet)
{
    // Must come before the cursor is dropped, since the unsaved changes are in its buffer.
    Update(recordSet);
    if (recordSet)
        recordSet->SetData(nullptr);
    return false;
}

bool qmMemoryDBInterface::AddNew(wbRecordSet* recordSet)
{
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, nullptr);
    if (!cursor)
        return false;
    // The new row goes right after the current one: from position 1 it becomes row 2 and the old
    // row 2 becomes 3. From -1 it becomes row 0. Loading it replaces the buffer, so call Update()
    // first to keep pending changes.
    const int position = cursor->m_position + 1;
    if (InsertEmptyRecord(recordSet->GetTableName(), position) < 0)
        return false;
    cursor->m_position = position;
    return LoadCurrentRecord(recordSet);
}

bool qmMemoryDBInterface::DeleteCurrent(wbRecordSet* recordSet)
{
    Table* table = nullptr;
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, &table);
    if (!cursor || !table || cursor->m_position < 0 ||
        cursor->m_position >= static_cast<int>(table->records.size()))
        return false;
    table->records.erase(table->records.begin() + cursor->m_position);
    const int count = static_cast<int>(table->records.size());
    // The following row moves into the freed place, so the position normally stays. After deleting
    // the last of 3 rows, position 2 becomes 1; after deleting the only row it becomes -1 and the
    // buffer is emptied.
    if (cursor->m_position >= count)
        cursor->m_position = count - 1;
    if (cursor->m_position >= 0)
        return LoadCurrentRecord(recordSet);
    cursor->m_buffer.Clear();
    return true;
}

bool qmMemoryDBInterface::MoveNext(wbRecordSet* recordSet)
{
    Table* table = nullptr;
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, &table);
    if (!cursor || !table)
        return false;
    const int count = static_cast<int>(table->records.size());
    if (cursor->m_position >= count)
        return false;
    // May step past the last row: with 3 rows, moving from 2 to 3 succeeds, and the next call
    // returns false.
    ++cursor->m_position;
    if (cursor->m_position < count)
        LoadCurrentRecord(recordSet);
    return true;
}

bool qmMemoryDBInterface::MovePrevious(wbRecordSet* recordSet)
{
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, nullptr);
    if (!cursor)
        return false;
    --cursor->m_position;
    // Stepping back from row 0 reaches the place before the first row. That is a successful move
    // with an empty buffer.
    if (cursor->m_position < 0)
    {
        cursor->m_buffer.Clear();
        return true;
    }
    return LoadCurrentRecord(recordSet);
}

bool qmMemoryDBInterface::MoveLast(wbRecordSet* recordSet)
{
    if (!recordSet || !TableExists(recordSet->GetTableName()))
        return false;
    // An empty table gives 0 - 1 = -1, the place before the first row, which MoveTo() accepts.
    return MoveTo(recordSet, GetTableRecordCount(recordSet->GetTableName()) - 1);
}

bool qmMemoryDBInterface::MoveTo(wbRecordSet* recordSet, int position)
{
    Table* table = nullptr;
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, &table);
    if (!cursor || !table)
        return false;
    // Staying on the same row does not reload it, so unsaved changes in the buffer survive.
    if (cursor->m_position == position)
        return true;
    const int count = static_cast<int>(table->records.size());
    // A position equal to the count is allowed and means past the end; it has no row, so the
    // buffer is emptied below.
    if (position > count)
        return false;
    cursor->m_position = position;
    if (position == count)
        cursor->m_buffer.Clear();
    else if (position >= 0)
        LoadCurrentRecord(recordSet);
    return true;
}

bool qmMemoryDBInterface::MoveToBookmark(wbRecordSet* recordSet, const wxVariant& bookmark)
{
    Table* table = nullptr;
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, &table);
    // The cursor must be on a row before it can jump, and only a bookmark of type long, as
    // GetBookmark() makes, is accepted.
    if (!cursor || !table || cursor->m_position < 0 ||
        cursor->m_position >= static_cast<int>(table->records.size()) || bookmark.GetType() != wxS("long"))
        return false;
    // Searches by serial and not by index, so a bookmark follows its row. If the row was at index
    // 2 and row 0 is deleted, it is found at index 1. A deleted row is not found, and the cursor
    // stays put.
    for (size_t i = 0; i < table->records.size(); ++i)
        if (table->records[i]->serial == bookmark.GetLong())
        {
            cursor->m_position = static_cast<int>(i);
            return LoadCurrentRecord(recordSet);
        }
    return false;
}

bool qmMemoryDBInterface::GetBookmark(wbRecordSet* recordSet, wxVariant& bookmark)
{
    // Set first, so that the caller gets a long 0 when there is no current row.
    bookmark = 0L;
    Table* table = nullptr;
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, &table);
    if (!cursor || !table || cursor->m_position < 0 ||
        cursor->m_position >= static_cast<int>(table->records.size()))
        return false;
    bookmark = table->records[static_cast<size_t>(cursor->m_position)]->serial;
    return true;
}

bool qmMemoryDBInterface::Find(wbRecordSet* recordSet, const wbQuery& query, int direction)
{
    if (query.GetType() != wbQUERY_TYPE_BY_COL)
    {
        ReportError(_("Only wbQUERY_TYPE_BY_COL supported for Find."), 3);
        return false;
    }
    Table* table = nullptr;
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, &table);
    if (!cursor || !table || table->records.empty())
        return false;
    const int count = static_cast<int>(table->records.size());
    int start = 0, step = 1;
    // 0 searches forward from the first row, 1 backward from the last, 2 forward after the current
    // row and 3 backward before it. With 5 rows and the cursor on 2, direction 2 tries rows 3 and
    // 4, and direction 3 tries 1 and 0.
    switch (direction)
    {
    case 0: start = 0; step = 1; break;
    case 1: start = count - 1; step = -1; break;
    case 2: start = cursor->m_position + 1; step = 1; break;
    case 3: start = cursor->m_position - 1; step = -1; break;
    default: return false;
    }
    // A start outside the table, such as going on from the last row, skips the loop. Without a
    // match the cursor and buffer are unchanged.
    for (int i = start; i >= 0 && i < count; i += step)
    {
        const wxVariant* value = table->records[static_cast<size_t>(i)]->values.FindValue(query.GetColumnName());
        // Null values never match here, unlike in FindRecord().
        if (value && !value->IsNull() && *value == query.GetValue())
        {
            cursor->m_position = i;
            return LoadCurrentRecord(recordSet);
        }
    }
    return false;
}

bool qmMemoryDBInterface::IsEof(wbRecordSet* recordSet)
{
    qmMemoryRecordSetData* cursor = Cursor(recordSet);
    // In an empty table position -1 is not past the end, since -1 is less than 0; IsBof() is true
    // there instead.
    return cursor && cursor->m_position >= GetRecordSetSize(recordSet);
}

bool qmMemoryDBInterface::IsBof(wbRecordSet* recordSet)
{
    qmMemoryRecordSetData* cursor = Cursor(recordSet);
    return cursor && cursor->m_position == -1;
}

int qmMemoryDBInterface::GetPosition(wbRecordSet* recordSet)
{
    qmMemoryRecordSetData* cursor = Cursor(recordSet);
    // Also -1 when there is no cursor, a case in which IsBof() returns false.
    return cursor ? cursor->m_position : -1;
}

int qmMemoryDBInterface::GetRecordSetSize(wbRecordSet* recordSet)
{
    // Gives 0 and not -1 for an unknown table, unlike GetTableRecordCount().
    if (!recordSet || !CheckTableName(recordSet->GetTableName()))
        return 0;
    return GetTableRecordCount(recordSet->GetTableName());
}

bool qmMemoryDBInterface::ConformRecordToSchema(const wxString& table, int index, wbSchema* schema)
{
    StoredRecord* stored = RecordAt(table, index);
    if (!stored || !schema)
        return false;
    // The index advances only when a value is kept, because a removal moves the next value into
    // its place. With a, b, c and a schema of a and c, b goes at index 1 and c is then checked at
    // 1.
    for (size_t i = 0; i < stored->values.GetCount();)
    {
        // A copy of the name, which is still needed while the value that holds it is being
        // removed.
        const wxString name = stored->values.GetValueAt(i)->GetName();
        if (!schema->GetColumns().FindColumn(name))
            stored->values.RemoveValue(name);
        else
            ++i;
    }
    for (size_t i = 0; i < schema->GetColumns().GetCount(); ++i)
    {
        const wbColumnDefinition* column = schema->GetColumns().GetColumn(i);
        // Values already present are kept as they are, without a change of type. Only missing
        // columns get the default, under the column's name.
        if (stored->values.HasValue(column->GetName()))
            continue;
        wxVariant value = column->GetDefaultValue();
        value.SetName(column->GetName());
        stored->values.SetValue(value);
    }
    return true;
}

bool qmMemoryDBInterface::Update(wbRecordSet* recordSet)
{
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, nullptr);
    StoredRecord* stored = cursor ? RecordAt(recordSet->GetTableName(), cursor->m_position) : nullptr;
    if (!stored)
        return false;
    // Writes just the columns marked by SetValue(), so other stored values changed directly in the
    // meantime are not overwritten with older ones from the buffer.
    for (const wxString& name : cursor->m_buffer.GetChangedColumns())
        stored->values.SetValue(cursor->m_buffer.GetValue(name));
    // Without this, a later Update() would write the same values again.
    cursor->m_buffer.ClearChanged();
    return true;
}

bool qmMemoryDBInterface::LoadCurrentRecord(wbRecordSet* recordSet)
{
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, nullptr);
    StoredRecord* stored = cursor ? RecordAt(recordSet->GetTableName(), cursor->m_position) : nullptr;
    if (!stored)
        return false;
    // The buffer is a copy, so edits do not reach the stored row before Update(), and loading
    // discards those not yet saved. If there is no row at the position, the function has already
    // returned and the buffer is as it was.
    cursor->m_buffer.Clear();
    cursor->m_buffer.Copy(stored->values);
    return true;
}

bool qmMemoryDBInterface::SetValue(wbRecordSet* recordSet, const wxString& columnName, const wxVariant& value)
{
    qmMemoryRecordSetData* cursor = Cursor(recordSet);
    if (!cursor || cursor->m_position == -1)
        return false;
    wxVariant named(value);
    named.SetName(columnName);
    cursor->m_buffer.SetValue(named);
    // Update() looks only at marked columns and would pass over the new value without this.
    cursor->m_buffer.SetChanged(columnName, true);
    return true;
}

bool qmMemoryDBInterface::GetValue(wbRecordSet* recordSet, const wxString& columnName, wxVariant& value)
{
    qmMemoryRecordSetData* cursor = Cursor(recordSet);
    if (!cursor || cursor->m_position == -1)
        return false;
    // Read from the buffer, so it shows changes that are not yet saved; GetRecord() reads the
    // stored row and does not.
    value = cursor->m_buffer.GetValue(columnName);
    return true;
}

bool qmMemoryDBInterface::SetRecord(wbRecordSet* recordSet, const wbRecord& record)
{
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, nullptr);
    if (!cursor || cursor->m_position == -1)
        return false;
    // Goes into the buffer and the stored row together, so no Update() is needed for these values.
    cursor->m_buffer.Copy(record);
    return SetRecordValues(recordSet->GetTableName(), cursor->m_position, record);
}

bool qmMemoryDBInterface::GetRecord(wbRecordSet* recordSet, wbRecord& record)
{
    qmMemoryRecordSetData* cursor = CheckedCursor(recordSet, nullptr);
    if (!cursor || cursor->m_position == -1)
        return false;
    return GetRecordValues(recordSet->GetTableName(), cursor->m_position, record);
}

int qmMemoryDBInterface::GetColumnCount(wbRecordSet* recordSet)
{
    qmMemoryRecordSetData* cursor = Cursor(recordSet);
    // Counts the names collected at opening, so later schema changes do not show until the record
    // set is opened again.
    return cursor ? static_cast<int>(cursor->m_columnNames.size()) : 0;
}

wxString qmMemoryDBInterface::GetColumnName(wbRecordSet* recordSet, int position)
{
    qmMemoryRecordSetData* cursor = Cursor(recordSet);
    if (!cursor || position < 0 || position >= static_cast<int>(cursor->m_columnNames.size()))
        return wxString();
    return cursor->m_columnNames[static_cast<size_t>(position)];
}
