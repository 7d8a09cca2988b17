// An in-memory back end for the record database tests. It behaves as the outline's back end does: record
// sets only for wbQUERY_TYPE_ALL_IN_TABLE, Find only for wbQUERY_TYPE_BY_COL, the table-name tests with
// their messages, positions from -1 to the record count, and bookmarks that are record serials.
#pragma once

#include "recorddb/database.h"

#include <memory>
#include <vector>

// What a record set holds while it is open over this back end.
class qmMemoryRecordSetData : public wxObject
{
public:
    // The cursor starts before the first record, so a record set that has just opened stands on no
    // record until it is moved, and 0 is the first record.
    int m_position = -1;
    wbRecord m_buffer;
    wxArrayString m_columnNames;
};

// One object plays two parts. Table calls name a table and a record index, while record-set calls
// find a qmMemoryRecordSetData through Cursor and work at its position. Both reach the same stored
// records, so a change made through one is seen by the other, and an insert or a delete by index
// can shift what a cursor's position means.
class qmMemoryDBInterface : public wbDatabaseInterface
{
public:
    struct StoredRecord
    {
        // A serial stays with its record when an insert or a delete shifts the indexes, which is
        // why a bookmark can find the record again where a saved position could not.
        long serial = 0;
        wbRecord values;
    };
    struct Table
    {
        wxString name;
        wxString schemaName;
        // The records sit behind pointers, so a StoredRecord keeps its address when the vector
        // grows or shifts; a pointer to one goes bad when that record is erased.
        std::vector<std::unique_ptr<StoredRecord>> records;
    };

    qmMemoryDBInterface() = default;
    // The destructor writes through the pointer given to WatchLifetime, so that flag has to
    // outlive this object. With no flag set, nothing is written.
    ~qmMemoryDBInterface() override
    {
        if (m_deletedFlag)
            *m_deletedFlag = true;
    }
    // Lets a test see the closes and the deletion of a back end it no longer owns.
    void WatchLifetime(int* closes, bool* deleted)
    {
        // Both pointers are borrowed and are not freed here; the variables belong to the test.
        m_closeCounter = closes;
        m_deletedFlag = deleted;
    }

    // Test set-up: schemas are owned here; a table names its schema.
    wbSchemas& GetSchemas() { return m_schemas; }
    // The table belongs to m_tables, so the caller must not delete the returned pointer.
    Table* AddTable(const wxString& name, const wxString& schemaName);
    Table* FindTable(const wxString& name);
    // Appends a record with one text value per pair of name and text.
    void AddTextRecord(const wxString& table, std::initializer_list<std::pair<const char*, const char*>> values);
    int GetModifiedCount() const { return m_modifiedCount; }
    // Changes what IsOpen reports without going through Open or Close, so a test can present a
    // closed back end.
    void SetOpen(bool open) { m_open = open; }

    bool Open(wbDatabase* database, const wxString& name) override;
    // Reports success and changes nothing, m_open included; tables come from AddTable or
    // CreateTable.
    bool Create(wbDatabase* database, const wxString& name) override { return true; }
    bool Close(wbDatabase* database) override;
    // One flag answers for the whole back end; the database passed in is not looked at.
    bool IsOpen(wbDatabase* database) override { return m_open; }
    bool TableExists(const wxString& table) override { return FindTable(table) != nullptr; }
    wbSchema* GetSchema(const wxString& schemaName) override { return m_schemas.FindSchema(schemaName); }
    wbSchema* GetTableSchema(const wxString& table) override;
    bool GetTableNames(wxArrayString& names) override;
    bool CreateTable(const wxString& table, wbSchema* schema) override;
    // Tables have no open state of their own: opening one succeeds exactly when it exists, and
    // IsTableOpen still says true after CloseTable.
    bool OpenTable(const wxString& table) override { return TableExists(table); }
    bool CloseTable(const wxString& table) override { return true; }
    bool IsTableOpen(const wxString& table) override { return TableExists(table); }
    bool ClearTable(const wxString& table) override;
    bool DeleteTable(const wxString& table) override;
    int AppendRecord(const wxString& table, const wbRecord& record) override;
    int AppendEmptyRecord(const wxString& table) override;
    int InsertRecord(const wxString& table, int position, const wbRecord& record) override;
    int InsertEmptyRecord(const wxString& table, int position) override;
    bool DeleteRecords(const wxString& table, int first, int count) override;
    int GetTableRecordCount(const wxString& table) override;
    bool SetRecordValues(const wxString& table, int index, const wbRecord& record) override;
    bool GetRecordValues(const wxString& table, int index, wbRecord& record) override;
    bool SetFieldValue(const wxString& table, int index, const wxString& columnName,
                       const wxVariant& value) override;
    bool SetFieldValueAt(const wxString& table, int index, int columnPosition, const wxVariant& value) override;
    bool GetFieldValue(const wxString& table, int index, const wxString& columnName, wxVariant& value) override;
    bool GetFieldValueAt(const wxString& table, int index, int columnPosition, wxVariant& value) override;
    bool ReservedFieldOperation(const wxString& table, int index, wxVariant& first, wxVariant& second) override
    {
        return false;
    }
    int FindRecord(const wxString& table, const wxString& columnName, const wxVariant& value) override;
    bool SetTableModified(const wxString& table, bool modified) override
    {
        // Counts calls, not changes of state: setting true and then false gives 2, and the table
        // name kept is that of the last call. IsTableModified does not read either, so it stays
        // false.
        ++m_modifiedCount;
        m_lastModifiedTable = table;
        return true;
    }
    const wxString& GetLastModifiedTable() const { return m_lastModifiedTable; }
    bool IsTableModified(const wxString& table) override { return false; }

    bool OpenRecordSet(wbRecordSet* recordSet) override;
    bool CloseRecordSet(wbRecordSet* recordSet) override;
    bool AddNew(wbRecordSet* recordSet) override;
    bool DeleteCurrent(wbRecordSet* recordSet) override;
    bool MoveNext(wbRecordSet* recordSet) override;
    bool MovePrevious(wbRecordSet* recordSet) override;
    // Shares MoveTo with the other position moves, so an empty table and a closed record set are
    // dealt with there.
    bool MoveFirst(wbRecordSet* recordSet) override { return MoveTo(recordSet, 0); }
    bool MoveLast(wbRecordSet* recordSet) override;
    bool MoveTo(wbRecordSet* recordSet, int position) override;
    bool MoveToBookmark(wbRecordSet* recordSet, const wxVariant& bookmark) override;
    bool GetBookmark(wbRecordSet* recordSet, wxVariant& bookmark) override;
    bool Find(wbRecordSet* recordSet, const wbQuery& query, int direction) override;
    bool IsEof(wbRecordSet* recordSet) override;
    bool IsBof(wbRecordSet* recordSet) override;
    // A record set counts as open for as long as it has a cursor; no separate flag is kept that
    // could disagree.
    bool IsRecordSetOpen(wbRecordSet* recordSet) override { return Cursor(recordSet) != nullptr; }
    int GetPosition(wbRecordSet* recordSet) override;
    int GetRecordSetSize(wbRecordSet* recordSet) override;
    int GetRecordCount(wbRecordSet* recordSet) override { return GetRecordSetSize(recordSet); }
    bool ConformRecordToSchema(const wxString& table, int index, wbSchema* schema) override;
    bool CanUpdate(wbRecordSet* recordSet) override { return true; }
    bool Update(wbRecordSet* recordSet) override;
    bool LoadCurrentRecord(wbRecordSet* recordSet) override;
    bool SetValue(wbRecordSet* recordSet, const wxString& columnName, const wxVariant& value) override;
    bool GetValue(wbRecordSet* recordSet, const wxString& columnName, wxVariant& value) override;
    bool SetRecord(wbRecordSet* recordSet, const wbRecord& record) override;
    bool GetRecord(wbRecordSet* recordSet, wbRecord& record) override;
    int GetColumnCount(wbRecordSet* recordSet) override;
    wxString GetColumnName(wbRecordSet* recordSet, int position) override;

private:
    // A null result means that the record set is not open, so a caller has to test it before
    // reading the position or the buffer.
    qmMemoryRecordSetData* Cursor(wbRecordSet* recordSet) const;
    // The table-name test, then the cursor; null when either fails.
    qmMemoryRecordSetData* CheckedCursor(wbRecordSet* recordSet, Table** table);
    StoredRecord* RecordAt(const wxString& table, int index);
    StoredRecord* NewStoredRecord();

    wbSchemas m_schemas;
    // The pointers keep a Table at one address while others are added, so a result of AddTable or
    // FindTable survives later additions but not the removal of its own table.
    std::vector<std::unique_ptr<Table>> m_tables;
    // Starts at 1, so the 0 that a StoredRecord begins with is not a number handed out from here.
    long m_nextSerial = 1;
    int m_modifiedCount = 0;
    wxString m_lastModifiedTable;
    int* m_closeCounter = nullptr;
    bool* m_deletedFlag = nullptr;
    // Starts open, so a test can use the tables without calling Open first.
    bool m_open = true;
};
