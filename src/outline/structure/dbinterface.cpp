/*
 * Presents the tables of an open document as a database: table calls work on the document's record
 * objects directly, while record-set calls go through a cursor kept in the record set's data. The
 * cursor holds a position, the column names and a buffer with a copy of the current record's
 * values. Open the record set first; moves and finds then refill the buffer, SetValue changes only
 * the buffer, and Update or CloseRecordSet writes the changed columns into the table record.
 * Positions run from -1 (before the first record) to the record count (past the last). Writing
 * values does not mark the document modified; SetTableModified does that.
 */
#include "outline/structure/dbinterface.h"
#include "foundation/kindcast.h"

#include "outline/model/document.h"
#include "outline/model/objectstables.h"

#include <wx/log.h>

#include <algorithm>
#include <cstdint>

// The run-time class information lets GetCursor check with a dynamic cast that a record set's data
// really is this cursor type.
wxIMPLEMENT_DYNAMIC_CLASS(qmSimpleDBRecordSetData, wxObject);
wxIMPLEMENT_CLASS(qmPlotweaveDBInterface, wbDatabaseInterface);

namespace
{
// The identity of a record object as a bookmark holds it.
long DBInterfaceRecordIdentity(const qmObjectWithProperties* record)
{
    // The identity is the object's address, so a bookmark follows its record when others are
    // inserted or deleted before it. It means something only while that object exists.
    return static_cast<long>(reinterpret_cast<std::intptr_t>(record));
}

// Each property of the table record into the record (a value of the same name replaced, else appended).
void DBInterfaceCopyToRecord(const qmObjectWithProperties& source, wbRecord& record)
{
    const pvProperties& properties = source.GetProperties();
    // Values already in the record under names the source lacks are left there, so a caller
    // wanting an exact copy clears the record first, as LoadCurrentRecord does.
    for (size_t i = 0; i < properties.GetCount(); i++)
        record.SetValue(properties.GetProperty(i)->GetVariant());
}

// Each value of the record into the table record's property of its name (added when absent).
void DBInterfaceCopyFromRecord(const wbRecord& record, qmObjectWithProperties& target)
{
    for (size_t i = 0; i < record.GetCount(); i++)
        target.SetPropertyValue(*record.GetValueAt(i));
}

// Replaces a property's value, keeping the property's name.
void DBInterfaceAssignValue(pvProperty& property, const wxVariant& value)
{
    // Assigning a wxVariant also takes over the name of the assigned value, and the property is
    // found by that name. The name is therefore copied beforehand and put back; otherwise a
    // nameless value would make the column unreachable.
    const wxString name = property.GetName();
    property.GetVariant() = value;
    property.GetVariant().SetName(name);
}

// The equality test shared by FindRecord and Find. A missing property or a null stored value does
// not match, and wxVariant compares types too, so a stored string "5" is not equal to the long 5.
bool DBInterfaceRecordMatches(const qmObjectWithProperties& record, const wxString& column, const wxVariant& value)
{
    const pvProperty* property = record.GetProperties().FindProperty(column);
    return property && !property->GetVariant().IsNull() && property->GetVariant() == value;
}
} // namespace

// The document pointer is kept for later lookups, so the document must stay alive as long as the
// interface is used. A null document is accepted: table lookups then find nothing.
qmPlotweaveDBInterface::qmPlotweaveDBInterface(qmPlotweaveDocument* document)
{
    Init();
    m_document = document;
}

void qmPlotweaveDBInterface::Init()
{
    m_document = nullptr;
}

// ---- Database

bool qmPlotweaveDBInterface::Open(wbDatabase* database, const wxString& WXUNUSED(name))
{
    // The tables already live in the document, so opening only links the database object to this
    // interface. Create, Close and IsOpen have nothing to do and report success for the same
    // reason.
    SetDatabase(database);
    return true;
}

bool qmPlotweaveDBInterface::Create(wbDatabase* WXUNUSED(database), const wxString& WXUNUSED(name))
{
    return true;
}

bool qmPlotweaveDBInterface::Close(wbDatabase* WXUNUSED(database))
{
    return true;
}

bool qmPlotweaveDBInterface::IsOpen(wbDatabase* WXUNUSED(database))
{
    return true;
}

// ---- Tables

qmObjectsTable* qmPlotweaveDBInterface::GetTable(const wxString& table)
{
    // A null result stands for both "no document" and "no such table"; the methods below rely on
    // it for their failure results.
    return m_document ? m_document->GetTable(table) : nullptr;
}

// Makes a blank record for a table without adding it; the caller must hand it to the table. Null
// means the table takes no new records. For "Story" an error is also logged, so appending,
// inserting and AddNew fail there.
qmObjectWithProperties* qmPlotweaveDBInterface::NewRecordObject(const wxString& table)
{
    if (table == "Story")
    {
        wxLogError(_("Cannot create new records of type Story."));
        return nullptr;
    }
    // Custom tables are looked up in the document, so a name that belongs to no table gets no
    // record object.
    if (table == "Characters" || table == "Locations" ||
        (m_document && m_document->GetCustomTables().FindTable(table)))
        return new qmObjectWithProperties;
    return nullptr;
}

bool qmPlotweaveDBInterface::TableExists(const wxString& table)
{
    return GetTable(table) != nullptr;
}

wbSchema* qmPlotweaveDBInterface::GetSchema(const wxString& schemaName)
{
    return m_document ? m_document->FindSchema(schemaName) : nullptr;
}

wbSchema* qmPlotweaveDBInterface::GetTableSchema(const wxString& table)
{
    // A built-in table's schema has the table's own name, while a custom table stores the name of
    // its schema. A custom table without a schema name gives null, and OpenRecordSet fails for it.
    if (qmPlotweaveDocument::IsBuiltInTableName(table))
        return GetSchema(table);
    const qmObjectsTable* custom = m_document ? m_document->GetCustomTables().FindTable(table) : nullptr;
    if (custom && !custom->GetSchemaName().empty())
        return GetSchema(custom->GetSchemaName());
    return nullptr;
}

bool qmPlotweaveDBInterface::GetTableNames(wxArrayString& names)
{
    // Names are appended to what the array already holds, unlike GetSchemaNames, which empties it
    // first. Without a document the three built-in names are still listed.
    names.Add("Characters");
    names.Add("Locations");
    names.Add("Story");
    if (m_document)
        m_document->GetCustomTables().GetTableNames(names, wxEmptyString);
    return true;
}

bool qmPlotweaveDBInterface::GetSchemaNames(wxArrayString& names)
{
    names.clear();
    if (!m_document)
        return true;
    const wbSchemas& schemas = m_document->GetSchemas();
    // Schemas may share a name; each name is listed once, at its first occurrence. The comparison
    // is case-sensitive, so names differing only in case are both listed.
    for (size_t i = 0; i < schemas.GetCount(); i++)
        if (names.Index(schemas.GetSchema(i)->GetName(), true) == wxNOT_FOUND)
            names.Add(schemas.GetSchema(i)->GetName());
    return true;
}

bool qmPlotweaveDBInterface::CreateTable(const wxString& table, wbSchema* schema)
{
    // A second table under a name already taken could never be reached by that name.
    if (!m_document || table.empty() || TableExists(table))
        return false;
    qmObjectsTable* created = new qmObjectsTable;
    created->SetName(table);
    // The table remembers its schema by name, not by pointer, and GetTableSchema looks the name up
    // again on each call. The schema must therefore be in the document under that name to be
    // found.
    created->SetSchemaName(schema ? schema->GetName() : wxString());
    m_document->GetCustomTables().AddTable(created);
    m_document->Modify(true);
    return true;
}

bool qmPlotweaveDBInterface::OpenTable(const wxString& table)
{
    return TableExists(table);
}

bool qmPlotweaveDBInterface::CloseTable(const wxString& WXUNUSED(table))
{
    return true;
}

bool qmPlotweaveDBInterface::IsTableOpen(const wxString& table)
{
    return TableExists(table);
}

bool qmPlotweaveDBInterface::ClearTable(const wxString& table)
{
    qmObjectsTable* found = GetTable(table);
    if (!found)
        return false;
    // Removes the records but keeps the table itself, so its name and its schema name stay usable.
    found->Clear();
    return true;
}

bool qmPlotweaveDBInterface::DeleteTable(const wxString& table)
{
    // Built-in tables cannot be deleted; only custom tables go further.
    if (!m_document || qmPlotweaveDocument::IsBuiltInTableName(table))
        return false;
    qmObjectsTable* custom = m_document->GetCustomTables().FindTable(table);
    if (!custom)
        return false;
    // The table is taken out of the collection before it is destroyed, so the collection never
    // holds a pointer to a deleted table.
    m_document->GetCustomTables().RemoveTable(custom);
    delete custom;
    return true;
}

// ---- Records by index

qmObjectWithProperties* qmPlotweaveDBInterface::GetTableRecord(qmObjectsTable* table, int index)
{
    // The negative test must come before the cast: -1 as size_t would be a huge number. Cursor
    // positions can be passed here unchecked, since both -1 and the record count give null.
    if (!table || index < 0 || static_cast<size_t>(index) >= table->GetRecordCount())
        return nullptr;
    return table->GetRecord(static_cast<size_t>(index));
}

qmObjectWithProperties* qmPlotweaveDBInterface::GetRecordAt(const wxString& table, int index)
{
    return GetTableRecord(GetTable(table), index);
}

int qmPlotweaveDBInterface::AppendRecord(const wxString& table, const wbRecord& record)
{
    // Adds an empty record first and then fills it through its index, so a table that refuses new
    // records returns -1 before any value is copied.
    const int index = AppendEmptyRecord(table);
    if (index < 0)
        return -1;
    SetRecordValues(table, index, record);
    return index;
}

int qmPlotweaveDBInterface::AppendEmptyRecord(const wxString& table)
{
    qmObjectsTable* found = GetTable(table);
    if (!found)
        return -1;
    // The table is checked before the record is created, so no record object is left without an
    // owner when the name is unknown.
    qmObjectWithProperties* record = NewRecordObject(table);
    if (!record)
        return -1;
    // The count before adding is the index of the new last record: with 3 records the new one gets
    // index 3.
    const int index = static_cast<int>(found->GetRecordCount());
    found->AddRecord(record);
    return index;
}

int qmPlotweaveDBInterface::InsertRecord(const wxString& table, int position, const wbRecord& record)
{
    const int index = InsertEmptyRecord(table, position);
    if (index < 0)
        return -1;
    SetRecordValues(table, index, record);
    return index;
}

int qmPlotweaveDBInterface::InsertEmptyRecord(const wxString& table, int position)
{
    qmObjectsTable* found = GetTable(table);
    if (!found)
        return -1;
    qmObjectWithProperties* record = NewRecordObject(table);
    if (!record)
        return -1;
    // A negative position inserts at the front. Callers must go on with the returned index rather
    // than the position they asked for, as InsertRecord and AddNew do.
    return static_cast<int>(found->InsertRecord(position < 0 ? 0 : static_cast<size_t>(position), record));
}

bool qmPlotweaveDBInterface::DeleteRecords(const wxString& table, int first, int count)
{
    qmObjectsTable* found = GetTable(table);
    if (!found)
        return false;
    // A negative first index or a count below 1 deletes nothing but still returns true; false
    // means only that the table was not found.
    if (first >= 0 && count > 0)
        found->DeleteRecords(static_cast<size_t>(first), static_cast<size_t>(count));
    return true;
}

int qmPlotweaveDBInterface::GetTableRecordCount(const wxString& table)
{
    const qmObjectsTable* found = GetTable(table);
    // -1 tells a missing table from an empty one, which gives 0. MoveLast uses this difference.
    return found ? static_cast<int>(found->GetRecordCount()) : -1;
}

bool qmPlotweaveDBInterface::SetRecordValues(const wxString& table, int index, const wbRecord& record)
{
    qmObjectWithProperties* target = GetRecordAt(table, index);
    if (!target)
        return false;
    // Columns the record does not mention keep their values, and unknown ones are added as new
    // properties. SetFieldValue differs here: it fails when the property does not exist yet.
    DBInterfaceCopyFromRecord(record, *target);
    return true;
}

bool qmPlotweaveDBInterface::GetRecordValues(const wxString& table, int index, wbRecord& record)
{
    const qmObjectWithProperties* source = GetRecordAt(table, index);
    if (!source)
        return false;
    DBInterfaceCopyToRecord(*source, record);
    return true;
}

bool qmPlotweaveDBInterface::SetFieldValue(const wxString& table, int index, const wxString& columnName,
                                           const wxVariant& value)
{
    qmObjectWithProperties* target = GetRecordAt(table, index);
    pvProperty* property = target ? target->GetProperties().FindProperty(columnName) : nullptr;
    if (!property)
        return false;
    DBInterfaceAssignValue(*property, value);
    return true;
}

bool qmPlotweaveDBInterface::SetFieldValueAt(const wxString& table, int index, int columnPosition,
                                             const wxVariant& value)
{
    qmObjectWithProperties* target = GetRecordAt(table, index);
    // The position counts the record's own properties, not the schema's columns, so one position
    // may mean different columns in records whose properties differ in order or number.
    if (!target || columnPosition < 0 || static_cast<size_t>(columnPosition) >= target->GetProperties().GetCount())
        return false;
    DBInterfaceAssignValue(*target->GetProperties().GetProperty(static_cast<size_t>(columnPosition)), value);
    return true;
}

bool qmPlotweaveDBInterface::GetFieldValue(const wxString& table, int index, const wxString& columnName,
                                           wxVariant& value)
{
    const qmObjectWithProperties* source = GetRecordAt(table, index);
    const pvProperty* property = source ? source->GetProperties().FindProperty(columnName) : nullptr;
    if (!property)
        return false;
    // A null value is copied out and counts as success here, whereas GetFieldValueAt returns false
    // for a null and leaves the caller's value untouched.
    value = property->GetVariant();
    return true;
}

bool qmPlotweaveDBInterface::GetFieldValueAt(const wxString& table, int index, int columnPosition, wxVariant& value)
{
    const qmObjectWithProperties* source = GetRecordAt(table, index);
    if (!source || columnPosition < 0 || static_cast<size_t>(columnPosition) >= source->GetProperties().GetCount())
        return false;
    const wxVariant& stored = source->GetProperties().GetProperty(static_cast<size_t>(columnPosition))->GetVariant();
    if (stored.IsNull())
        return false;
    value = stored;
    return true;
}

bool qmPlotweaveDBInterface::ReservedFieldOperation(const wxString& WXUNUSED(table), int WXUNUSED(index),
                                                    wxVariant& WXUNUSED(first), wxVariant& WXUNUSED(second))
{
    return false;
}

int qmPlotweaveDBInterface::FindRecord(const wxString& table, const wxString& columnName, const wxVariant& value)
{
    const qmObjectsTable* found = GetTable(table);
    if (!found)
        return -1;
    // The list is walked by node with the index counted alongside, which avoids searching the list
    // from its start for each record. The first match in table order wins.
    int index = 0;
    for (wxList::compatibility_iterator node = found->GetRecords().GetFirst(); node; node = node->GetNext(), index++)
        if (DBInterfaceRecordMatches(*static_cast<qmObjectWithProperties*>(node->GetData()), columnName, value))
            return index;
    return -1;
}

bool qmPlotweaveDBInterface::SetTableModified(const wxString& WXUNUSED(table), bool WXUNUSED(modified))
{
    if (m_document)
    {
        // Change is tracked for the document as a whole, so the table name plays no part. The
        // pending refresh is set along with it.
        m_document->Modify(true);
        m_document->SetPendingRefresh(true);
    }
    return true;
}

bool qmPlotweaveDBInterface::IsTableModified(const wxString& WXUNUSED(table))
{
    return false;
}

// ---- Record sets

qmSimpleDBRecordSetData* qmPlotweaveDBInterface::GetCursor(wbRecordSet* recordSet)
{
    // Null when the record set is not open or its data is of another class. This lookup does not
    // check the table name; methods that touch the table use GetCheckedCursor.
    return recordSet ? qmDynamicCast<qmSimpleDBRecordSetData>(recordSet->GetData()) : nullptr;
}

qmSimpleDBRecordSetData* qmPlotweaveDBInterface::GetCheckedCursor(wbRecordSet* recordSet)
{
    if (!recordSet || !CheckTableName(recordSet->GetTableName()))
        return nullptr;
    return GetCursor(recordSet);
}

bool qmPlotweaveDBInterface::OpenRecordSet(wbRecordSet* recordSet)
{
    if (!recordSet)
        return false;
    // The record set always covers a whole table in table order; selecting by a column value is
    // left to Find.
    if (recordSet->GetQuery().GetType() != wbQUERY_TYPE_ALL_IN_TABLE)
    {
        ReportError(_("Only wbQUERY_TYPE_ALL_IN_TABLE is supported."), 3);
        return false;
    }
    if (!CheckTableName(recordSet->GetTableName()))
        return false;
    qmSimpleDBRecordSetData* cursor = new qmSimpleDBRecordSetData;
    // The cursor must be attached before LoadCurrentRecord runs, because that method gets it back
    // from the record set.
    recordSet->SetData(cursor);
    const qmObjectsTable* table = GetTable(recordSet->GetTableName());
    const wbSchema* schema = GetTableSchema(recordSet->GetTableName());
    if (!table || !schema)
        return false;
    if (table->GetRecordCount() > 0)
    {
        cursor->m_position = 0;
        // The column names are a snapshot of the schema at opening; later schema changes do not
        // reach GetColumnCount and GetColumnName of this record set.
        const wbColumnDefinitions& columns = schema->GetColumns();
        for (size_t i = 0; i < columns.GetCount(); i++)
            cursor->m_columnNames.Add(columns.GetColumn(i)->GetName());
        LoadCurrentRecord(recordSet);
    }
    return true;
}

bool qmPlotweaveDBInterface::CloseRecordSet(wbRecordSet* recordSet)
{
    if (!recordSet)
        return false;
    // Pending buffer changes are written before the cursor is detached, since the buffer belongs
    // to the cursor. The result is ignored: with no current record there is nothing to write, and
    // closing still succeeds.
    Update(recordSet);
    recordSet->SetData(nullptr);
    return true;
}

bool qmPlotweaveDBInterface::AddNew(wbRecordSet* recordSet)
{
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    if (!cursor)
        return false;
    // The new record goes right after the current one: from position 1 it is inserted at 2, and
    // from -1 at the front. Loading it replaces the buffer, so call Update first to keep changes
    // made to the old record.
    const int index = InsertEmptyRecord(recordSet->GetTableName(), cursor->m_position + 1);
    if (index < 0)
        return false;
    cursor->m_position = index;
    LoadCurrentRecord(recordSet);
    return true;
}

bool qmPlotweaveDBInterface::DeleteCurrent(wbRecordSet* recordSet)
{
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    qmObjectsTable* table = cursor ? GetTable(recordSet->GetTableName()) : nullptr;
    qmObjectWithProperties* record = GetTableRecord(table, cursor ? cursor->m_position : -1);
    if (!record)
        return false;
    // RemoveRecord only detaches the record, so it is deleted here; bookmarks to it are then void.
    table->RemoveRecord(record);
    delete record;
    // The cursor stays at its index, which now holds the following record, or steps back when the
    // last one went. Of 3 records, deleting at 1 stays at 1, deleting at 2 moves to 1; deleting a
    // sole record gives -1 and an empty buffer.
    const int count = static_cast<int>(table->GetRecordCount());
    if (cursor->m_position >= count)
        cursor->m_position = count - 1;
    if (cursor->m_position >= 0)
        LoadCurrentRecord(recordSet);
    else
        cursor->m_buffer.Clear();
    return true;
}

bool qmPlotweaveDBInterface::MoveNext(wbRecordSet* recordSet)
{
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    if (!cursor)
        return false;
    // The step past the last record succeeds, and only the next one fails. With 3 records, a move
    // from 2 to 3 returns true and makes IsEof true; a further call returns false.
    const int count = GetRecordCount(recordSet);
    if (cursor->m_position >= count)
        return false;
    cursor->m_position++;
    // Past the last record the buffer keeps the last values.
    if (cursor->m_position < count)
        LoadCurrentRecord(recordSet);
    return true;
}

bool qmPlotweaveDBInterface::MovePrevious(wbRecordSet* recordSet)
{
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    // Nothing lies before "before the first record".
    if (!cursor || cursor->m_position <= -1)
        return false;
    // Moving from record 0 to -1 succeeds, empties the buffer and makes IsBof true. From the
    // position past the end it returns to the last record and loads it.
    cursor->m_position--;
    if (cursor->m_position < 0)
        cursor->m_buffer.Clear();
    else
        LoadCurrentRecord(recordSet);
    return true;
}

bool qmPlotweaveDBInterface::MoveFirst(wbRecordSet* recordSet)
{
    return MoveTo(recordSet, 0);
}

bool qmPlotweaveDBInterface::MoveLast(wbRecordSet* recordSet)
{
    const int count = recordSet ? GetTableRecordCount(recordSet->GetTableName()) : -1;
    if (count < 0)
        return false;
    // For an empty table this asks for position -1, before the first record.
    return MoveTo(recordSet, count - 1);
}

bool qmPlotweaveDBInterface::MoveTo(wbRecordSet* recordSet, int position)
{
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    if (!cursor)
        return false;
    // Moving to the current position does not reload the record, so values set but not yet written
    // stay in the buffer.
    if (position == cursor->m_position)
        return true;
    const int count = GetRecordCount(recordSet);
    // Both end positions are allowed: with 3 records, -1 to 3 are valid, and 4 or -2 leaves the
    // cursor where it was.
    if (position > count || position < -1)
        return false;
    cursor->m_position = position;
    if (position >= 0 && position < count)
        LoadCurrentRecord(recordSet);
    else if (position == count)
        cursor->m_buffer.Clear();
    return true;
}

bool qmPlotweaveDBInterface::MoveToBookmark(wbRecordSet* recordSet, const wxVariant& bookmark)
{
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    if (!cursor)
        return false;
    const qmObjectsTable* table = GetTable(recordSet->GetTableName());
    const int count = table ? static_cast<int>(table->GetRecordCount()) : 0;
    // The cursor must stand on a record for the jump to be tried; before the first or past the
    // last record it is refused.
    if (cursor->m_position < 0 || cursor->m_position >= count)
        return false;
    long identity = 0;
    // 0 is the value GetBookmark leaves on failure, so such a bookmark is refused before the
    // search.
    if (bookmark.IsNull() || !bookmark.Convert(&identity) || identity == 0)
        return false;
    int index = 0;
    // The identity is only compared with those of the records present and never turned back into a
    // pointer, so a bookmark to a record no longer in the table is not followed.
    for (wxList::compatibility_iterator node = table->GetRecords().GetFirst(); node; node = node->GetNext(), index++)
    {
        if (DBInterfaceRecordIdentity(static_cast<qmObjectWithProperties*>(node->GetData())) == identity)
        {
            cursor->m_position = index;
            LoadCurrentRecord(recordSet);
            return true;
        }
    }
    return false;
}

bool qmPlotweaveDBInterface::GetBookmark(wbRecordSet* recordSet, wxVariant& bookmark)
{
    bookmark = wxVariant(0L);
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    if (!cursor)
        return false;
    const qmObjectWithProperties* record = GetRecordAt(recordSet->GetTableName(), cursor->m_position);
    if (!record)
        return false;
    bookmark = wxVariant(DBInterfaceRecordIdentity(record));
    return true;
}

bool qmPlotweaveDBInterface::Find(wbRecordSet* recordSet, const wbQuery& query, int direction)
{
    if (query.GetType() != wbQUERY_TYPE_BY_COL)
    {
        ReportError(_("Only wbQUERY_TYPE_BY_COL supported for Find."), 3);
        return false;
    }
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    const qmObjectsTable* table = cursor ? GetTable(recordSet->GetTableName()) : nullptr;
    const int count = table ? static_cast<int>(table->GetRecordCount()) : 0;
    if (count == 0)
        return false;
    // Directions 0 and 1 search from the first record forwards and from the last backwards; 2 and
    // 3 go on from the current record, leaving it out so that repeated calls advance. At position
    // 2 of 5 records, 2 tries 3 and 4, while 3 tries 1 and 0.
    int start, step;
    switch (direction)
    {
    case 0: start = 0, step = 1; break;
    case 1: start = count - 1, step = -1; break;
    case 2: start = cursor->m_position + 1, step = 1; break;
    case 3: start = cursor->m_position - 1, step = -1; break;
    default: return false;
    }
    // Continuing forwards from the last record or backwards from the first leaves no record to
    // try; this also keeps the index passed to Item valid.
    if (start < 0 || start >= count)
        return false;
    // One walk of the list from the starting record, in either direction.
    wxList::compatibility_iterator node = table->GetRecords().Item(static_cast<size_t>(start));
    // Index and node must move together, as the index becomes the cursor position on a match.
    // Without a match, the cursor and its buffer stay as they were.
    for (int index = start; node; index += step, node = step > 0 ? node->GetNext() : node->GetPrevious())
    {
        if (DBInterfaceRecordMatches(*static_cast<qmObjectWithProperties*>(node->GetData()), query.GetColumnName(),
                                     query.GetValue()))
        {
            cursor->m_position = index;
            LoadCurrentRecord(recordSet);
            return true;
        }
    }
    return false;
}

bool qmPlotweaveDBInterface::IsEof(wbRecordSet* recordSet)
{
    const qmSimpleDBRecordSetData* cursor = GetCursor(recordSet);
    // The count is taken afresh on each call, so records added or removed through the table
    // methods change the answer.
    return cursor && cursor->m_position >= GetRecordCount(recordSet);
}

bool qmPlotweaveDBInterface::IsBof(wbRecordSet* recordSet)
{
    const qmSimpleDBRecordSetData* cursor = GetCursor(recordSet);
    return cursor && cursor->m_position == -1;
}

bool qmPlotweaveDBInterface::IsRecordSetOpen(wbRecordSet* recordSet)
{
    return GetCursor(recordSet) != nullptr;
}

int qmPlotweaveDBInterface::GetPosition(wbRecordSet* recordSet)
{
    const qmSimpleDBRecordSetData* cursor = GetCursor(recordSet);
    // -1 is returned both before the first record and when the record set is not open;
    // IsRecordSetOpen tells them apart.
    return cursor ? cursor->m_position : -1;
}

int qmPlotweaveDBInterface::GetRecordSetSize(wbRecordSet* recordSet)
{
    if (!recordSet || !CheckTableName(recordSet->GetTableName()))
        return 0;
    // The -1 for a missing table becomes 0, so the cursor methods can compare positions with the
    // count directly.
    return std::max(0, GetTableRecordCount(recordSet->GetTableName()));
}

int qmPlotweaveDBInterface::GetRecordCount(wbRecordSet* recordSet)
{
    return GetRecordSetSize(recordSet);
}

bool qmPlotweaveDBInterface::ConformRecordToSchema(const wxString& table, int index, wbSchema* schema)
{
    qmObjectWithProperties* record = GetRecordAt(table, index);
    if (!record || !schema)
        return false;
    pvProperties& properties = record->GetProperties();
    const wbColumnDefinitions& columns = schema->GetColumns();
    // Removal does not advance the index, because the next property slides into the freed place.
    // With properties A, X, B and columns A, B, C, X goes at index 1, B is then checked at 1 and
    // kept, and C is added below.
    for (size_t i = 0; i < properties.GetCount();)
    {
        pvProperty* property = properties.GetProperty(i);
        if (columns.FindColumn(property->GetName()))
        {
            i++;
            continue;
        }
        properties.RemoveProperty(property);
        delete property;
    }
    // Missing columns are appended with the schema's default value, named after the column so that
    // they can be found. Existing values are not changed, and the properties are not put into
    // schema order.
    for (size_t i = 0; i < columns.GetCount(); i++)
    {
        const wbColumnDefinition* column = columns.GetColumn(i);
        if (properties.FindProperty(column->GetName()))
            continue;
        wxVariant value = column->GetDefaultValue();
        value.SetName(column->GetName());
        properties.AddProperty(new pvProperty(value));
    }
    return true;
}

bool qmPlotweaveDBInterface::CanUpdate(wbRecordSet* WXUNUSED(recordSet))
{
    return true;
}

bool qmPlotweaveDBInterface::Update(wbRecordSet* recordSet)
{
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    qmObjectWithProperties* record = cursor ? GetRecordAt(recordSet->GetTableName(), cursor->m_position) : nullptr;
    if (!record)
        return false;
    // Only columns marked by SetValue are written, so other values changed in the table since
    // loading are not overwritten. Clearing the marks afterwards keeps a second Update from
    // writing them again.
    const wxArrayString changed = cursor->m_buffer.GetChangedColumns();
    for (const wxString& column : changed)
        record->SetProperty(column, cursor->m_buffer.GetValue(column));
    cursor->m_buffer.ClearChanged();
    return true;
}

bool qmPlotweaveDBInterface::LoadCurrentRecord(wbRecordSet* recordSet)
{
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    const qmObjectWithProperties* record =
        cursor ? GetRecordAt(recordSet->GetTableName(), cursor->m_position) : nullptr;
    // Without a record at the position the buffer is left untouched; callers that want it empty
    // there clear it themselves.
    if (!record)
        return false;
    // Clearing first removes columns that the previous record had and this one lacks. Values set
    // but not yet written are lost as well, so Update must come before a move.
    cursor->m_buffer.Clear();
    DBInterfaceCopyToRecord(*record, cursor->m_buffer);
    return true;
}

bool qmPlotweaveDBInterface::SetValue(wbRecordSet* recordSet, const wxString& columnName, const wxVariant& value)
{
    qmSimpleDBRecordSetData* cursor = GetCursor(recordSet);
    if (!cursor || cursor->m_position == -1)
        return false;
    // The value is copied because it is renamed: the buffer files values by their own name, and
    // the caller's variant may have another or none. The change mark is what makes Update write
    // the column.
    wxVariant named(value);
    named.SetName(columnName);
    cursor->m_buffer.SetValue(named);
    cursor->m_buffer.SetChanged(columnName);
    return true;
}

bool qmPlotweaveDBInterface::GetValue(wbRecordSet* recordSet, const wxString& columnName, wxVariant& value)
{
    const qmSimpleDBRecordSetData* cursor = GetCursor(recordSet);
    if (!cursor || cursor->m_position == -1)
        return false;
    // Reads the buffer, so it returns values set but not yet written; GetRecord reads the table
    // record and does not see them.
    value = cursor->m_buffer.GetValue(columnName);
    return true;
}

bool qmPlotweaveDBInterface::SetRecord(wbRecordSet* recordSet, const wbRecord& record)
{
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    if (!cursor || cursor->m_position == -1)
        return false;
    // Unlike SetValue, this writes to the table record at once, without waiting for Update. The
    // buffer gets the same values so that later reads agree.
    cursor->m_buffer.Copy(record);
    qmObjectWithProperties* target = GetRecordAt(recordSet->GetTableName(), cursor->m_position);
    if (!target)
        return false;
    DBInterfaceCopyFromRecord(record, *target);
    return true;
}

bool qmPlotweaveDBInterface::GetRecord(wbRecordSet* recordSet, wbRecord& record)
{
    qmSimpleDBRecordSetData* cursor = GetCheckedCursor(recordSet);
    const qmObjectWithProperties* source =
        cursor && cursor->m_position != -1 ? GetRecordAt(recordSet->GetTableName(), cursor->m_position) : nullptr;
    if (!source)
        return false;
    DBInterfaceCopyToRecord(*source, record);
    return true;
}

int qmPlotweaveDBInterface::GetColumnCount(wbRecordSet* recordSet)
{
    const qmSimpleDBRecordSetData* cursor = GetCursor(recordSet);
    return cursor ? static_cast<int>(cursor->m_columnNames.size()) : 0;
}

wxString qmPlotweaveDBInterface::GetColumnName(wbRecordSet* recordSet, int position)
{
    const qmSimpleDBRecordSetData* cursor = GetCursor(recordSet);
    // A position outside the list gives an empty name rather than an error.
    if (!cursor || position < 0 || static_cast<size_t>(position) >= cursor->m_columnNames.size())
        return wxEmptyString;
    return cursor->m_columnNames[static_cast<size_t>(position)];
}

// ---- Installation

wbDatabaseInterface* qmMakePlotweaveDBInterface(qmPlotweaveDocument* document)
{
    return new qmPlotweaveDBInterface(document);
}

void qmInstallPlotweaveDBInterface()
{
    // Registers only the function; an interface is created when the factory is called with a
    // document. Call this before databases are to be made through the factory.
    qmSetPlotweaveDatabaseFactory(&qmMakePlotweaveDBInterface);
}
