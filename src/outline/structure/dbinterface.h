// The outline's back end of the record database: the Characters, Locations and Story tables and the
// user's own tables of one outline document, reached by the table and form views, the data commands,
// the field validators, the searches, the reports and the schema editing.
//
// It holds no table data of its own: every answer is computed from the document at the moment of the
// call. A record is a qmObjectWithProperties whose properties are the columns; its index is its place in
// the table. Record sets accept only wbQUERY_TYPE_ALL_IN_TABLE queries and Find only wbQUERY_TYPE_BY_COL
// ones. A record set's cursor runs from -1 (nothing current) to the record count (past the last record);
// values set on it stay in its buffer until Update or CloseRecordSet. A bookmark is a "long" value holding
// the identity of a record object; it is only ever compared with the table's live records.
//
// The document makes one in its constructor through the factory that qmInstallPlotweaveDBInterface
// installs; its wbDatabase owns it from then on.
#pragma once

#include "recorddb/database.h"

class qmPlotweaveDocument;
class qmObjectsTable;
class qmObjectWithProperties;

// The cursor data a qmPlotweaveDBInterface hangs on a record set.
class qmSimpleDBRecordSetData : public wxObject
{
public:
    qmSimpleDBRecordSetData() = default;

    int m_position = -1;
    wbRecord m_buffer;
    wxArrayString m_columnNames;

    wxDECLARE_DYNAMIC_CLASS(qmSimpleDBRecordSetData);
};

class qmPlotweaveDBInterface : public wbDatabaseInterface
{
public:
    explicit qmPlotweaveDBInterface(qmPlotweaveDocument* document = nullptr);

    void Init();
    qmPlotweaveDocument* GetDocument() const { return m_document; }

    // Database.
    bool Open(wbDatabase* database, const wxString& name) override;
    bool Create(wbDatabase* database, const wxString& name) override;
    bool Close(wbDatabase* database) override;
    bool IsOpen(wbDatabase* database) override;

    // Tables.
    bool TableExists(const wxString& table) override;
    wbSchema* GetSchema(const wxString& schemaName) override;
    wbSchema* GetTableSchema(const wxString& table) override;
    bool GetTableNames(wxArrayString& names) override;
    bool GetSchemaNames(wxArrayString& names) override;
    // Refuses an empty name and every name that already is a table, built-in or custom.
    bool CreateTable(const wxString& table, wbSchema* schema) override;
    bool OpenTable(const wxString& table) override;
    bool CloseTable(const wxString& table) override;
    bool IsTableOpen(const wxString& table) override;
    bool ClearTable(const wxString& table) override;
    bool DeleteTable(const wxString& table) override;

    // Records by index.
    int AppendRecord(const wxString& table, const wbRecord& record) override;
    int AppendEmptyRecord(const wxString& table) override;
    int InsertRecord(const wxString& table, int position, const wbRecord& record) override;
    // Answers the index the new record got (a position past the end appends, a negative one inserts first).
    int InsertEmptyRecord(const wxString& table, int position) override;
    bool DeleteRecords(const wxString& table, int first, int count) override;
    int GetTableRecordCount(const wxString& table) override;
    bool SetRecordValues(const wxString& table, int index, const wbRecord& record) override;
    bool GetRecordValues(const wxString& table, int index, wbRecord& record) override;
    bool SetFieldValue(const wxString& table, int index, const wxString& columnName, const wxVariant& value) override;
    bool SetFieldValueAt(const wxString& table, int index, int columnPosition, const wxVariant& value) override;
    bool GetFieldValue(const wxString& table, int index, const wxString& columnName, wxVariant& value) override;
    bool GetFieldValueAt(const wxString& table, int index, int columnPosition, wxVariant& value) override;
    bool ReservedFieldOperation(const wxString& table, int index, wxVariant& first, wxVariant& second) override;
    int FindRecord(const wxString& table, const wxString& columnName, const wxVariant& value) override;
    // Marks the document modified and due for a refresh of the panes that show tables.
    bool SetTableModified(const wxString& table, bool modified) override;
    bool IsTableModified(const wxString& table) override;

    // Record sets.
    bool OpenRecordSet(wbRecordSet* recordSet) override;
    bool CloseRecordSet(wbRecordSet* recordSet) override;
    bool AddNew(wbRecordSet* recordSet) override;
    bool DeleteCurrent(wbRecordSet* recordSet) override;
    bool MoveNext(wbRecordSet* recordSet) override;
    bool MovePrevious(wbRecordSet* recordSet) override;
    bool MoveFirst(wbRecordSet* recordSet) override;
    bool MoveLast(wbRecordSet* recordSet) override;
    bool MoveTo(wbRecordSet* recordSet, int position) override;
    bool MoveToBookmark(wbRecordSet* recordSet, const wxVariant& bookmark) override;
    bool GetBookmark(wbRecordSet* recordSet, wxVariant& bookmark) override;
    // Directions: 0 from the first record on, 1 from the last backwards, 2 after the current record,
    // 3 before it.
    bool Find(wbRecordSet* recordSet, const wbQuery& query, int direction) override;
    bool IsEof(wbRecordSet* recordSet) override;
    bool IsBof(wbRecordSet* recordSet) override;
    bool IsRecordSetOpen(wbRecordSet* recordSet) override;
    int GetPosition(wbRecordSet* recordSet) override;
    int GetRecordSetSize(wbRecordSet* recordSet) override;
    int GetRecordCount(wbRecordSet* recordSet) override;
    bool ConformRecordToSchema(const wxString& table, int index, wbSchema* schema) override;
    bool CanUpdate(wbRecordSet* recordSet) override;
    bool Update(wbRecordSet* recordSet) override;
    bool LoadCurrentRecord(wbRecordSet* recordSet) override;
    bool SetValue(wbRecordSet* recordSet, const wxString& columnName, const wxVariant& value) override;
    bool GetValue(wbRecordSet* recordSet, const wxString& columnName, wxVariant& value) override;
    bool SetRecord(wbRecordSet* recordSet, const wbRecord& record) override;
    bool GetRecord(wbRecordSet* recordSet, wbRecord& record) override;
    int GetColumnCount(wbRecordSet* recordSet) override;
    wxString GetColumnName(wbRecordSet* recordSet, int position) override;

    // The document's table of that name, or null.
    virtual qmObjectsTable* GetTable(const wxString& table);
    // A new empty record for "Characters", "Locations" or an existing custom table; null for "Story" (which
    // has its one record; the refusal is logged) and for any other name.
    virtual qmObjectWithProperties* NewRecordObject(const wxString& table);

private:
    // The record set's cursor, or null when it has none of this back end's kind.
    static qmSimpleDBRecordSetData* GetCursor(wbRecordSet* recordSet);
    // The table name check, then the cursor; null when either fails.
    qmSimpleDBRecordSetData* GetCheckedCursor(wbRecordSet* recordSet);
    // The table's record at the index, or null.
    static qmObjectWithProperties* GetTableRecord(qmObjectsTable* table, int index);
    qmObjectWithProperties* GetRecordAt(const wxString& table, int index);

    qmPlotweaveDocument* m_document;

    wxDECLARE_CLASS(qmPlotweaveDBInterface);
};

// The factory the outline document calls in its constructor; installs it for every document made after.
wbDatabaseInterface* qmMakePlotweaveDBInterface(qmPlotweaveDocument* document);
void qmInstallPlotweaveDBInterface();
