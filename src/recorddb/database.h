// The record database: the facade `wbDatabase` that every user of tables talks to, the abstract back end
// `wbDatabaseInterface` that holds the tables, and `wbRecordSet`, a cursor over the records of a query.
//
// Failures are results (false, -1, null, an empty text), never exceptions. Errors about a caller's request
// go through wbDatabaseInterface::ReportError, which logs them and keeps the level in the facade.
// Record and query objects handed to a back end are copied; the caller keeps ownership.
#pragma once

#include "recorddb/record.h"
#include "recorddb/schema.h"

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/variant.h>

#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_BASE wxEvtHandler;
class WXDLLIMPEXP_FWD_BASE wxCommandProcessor;
class wbDatabase;
class wbDataEvent;
class wbRecordSet;

// Caps on the value count of a stored record.
constexpr unsigned wbRECORD_MAX_VALUES = 100000;

// The abstract back end. The virtual operations keep this order; "base" ones have an implementation here.
class wbDatabaseInterface : public wxObject
{
public:
    explicit wbDatabaseInterface(wbDatabase* database = nullptr) : m_database(database) {}
    ~wbDatabaseInterface() override = default;

    // Database.
    virtual bool Open(wbDatabase* database, const wxString& name) = 0;
    virtual bool Create(wbDatabase* database, const wxString& name) = 0;
    virtual bool Close(wbDatabase* database) = 0;
    virtual bool IsOpen(wbDatabase* database) = 0;
    virtual bool Commit() { return false; }

    // Tables.
    virtual bool TableExists(const wxString& table) = 0;
    virtual wbSchema* GetSchema(const wxString& schemaName) = 0;
    virtual wbSchema* GetTableSchema(const wxString& table) = 0;
    virtual bool GetTableNames(wxArrayString& names) = 0;
    // Appends, in table order, each table whose schema has the name.
    virtual bool GetTableNamesForSchema(const wxString& schemaName, wxArrayString& names);
    bool GetTablesWithSchema(const wxString& schemaName, wxArrayString& names)
    {
        return GetTableNamesForSchema(schemaName, names);
    }
    bool HasTable(const wxString& table) { return TableExists(table); }
    // Empties the array, then lists the name of each table's schema once.
    virtual bool GetSchemaNames(wxArrayString& names);
    virtual bool CreateTable(const wxString& table, wbSchema* schema) = 0;
    virtual bool OpenTable(const wxString& table) = 0;
    virtual bool CloseTable(const wxString& table) = 0;
    virtual bool IsTableOpen(const wxString& table) = 0;
    virtual bool ClearTable(const wxString& table) = 0;
    virtual bool DeleteTable(const wxString& table) = 0;

    // Records by index.
    virtual int AppendRecord(const wxString& table, const wbRecord& record) = 0;
    virtual int AppendEmptyRecord(const wxString& table) = 0;
    virtual int InsertRecord(const wxString& table, int position, const wbRecord& record) = 0;
    virtual int InsertEmptyRecord(const wxString& table, int position) = 0;
    virtual bool DeleteRecords(const wxString& table, int first, int count) = 0;
    virtual int GetTableRecordCount(const wxString& table) = 0;
    virtual bool SetRecordValues(const wxString& table, int index, const wbRecord& record) = 0;
    virtual bool GetRecordValues(const wxString& table, int index, wbRecord& record) = 0;
    virtual bool SetFieldValue(const wxString& table, int index, const wxString& columnName,
                               const wxVariant& value) = 0;
    virtual bool SetFieldValueAt(const wxString& table, int index, int columnPosition, const wxVariant& value) = 0;
    virtual bool GetFieldValue(const wxString& table, int index, const wxString& columnName, wxVariant& value) = 0;
    virtual bool GetFieldValueAt(const wxString& table, int index, int columnPosition, wxVariant& value) = 0;
    virtual bool ReservedFieldOperation(const wxString& table, int index, wxVariant& first, wxVariant& second) = 0;
    virtual int FindRecord(const wxString& table, const wxString& columnName, const wxVariant& value) = 0;
    virtual bool SetTableModified(const wxString& table, bool modified) = 0;
    virtual bool IsTableModified(const wxString& table) = 0;

    // Record sets.
    virtual bool OpenRecordSet(wbRecordSet* recordSet) = 0;
    virtual bool CloseRecordSet(wbRecordSet* recordSet) = 0;
    virtual bool AddNew(wbRecordSet* recordSet) = 0;
    virtual bool DeleteCurrent(wbRecordSet* recordSet) = 0;
    virtual bool MoveNext(wbRecordSet* recordSet) = 0;
    virtual bool MovePrevious(wbRecordSet* recordSet) = 0;
    virtual bool MoveFirst(wbRecordSet* recordSet) = 0;
    virtual bool MoveLast(wbRecordSet* recordSet) = 0;
    virtual bool MoveTo(wbRecordSet* recordSet, int position) = 0;
    virtual bool MoveToBookmark(wbRecordSet* recordSet, const wxVariant& bookmark) = 0;
    virtual bool GetBookmark(wbRecordSet* recordSet, wxVariant& bookmark) = 0;
    virtual bool Find(wbRecordSet* recordSet, const wbQuery& query, int direction) = 0;
    virtual bool IsEof(wbRecordSet* recordSet) = 0;
    virtual bool IsBof(wbRecordSet* recordSet) = 0;
    virtual bool IsRecordSetOpen(wbRecordSet* recordSet) = 0;
    virtual int GetPosition(wbRecordSet* recordSet) = 0;
    virtual int GetRecordSetSize(wbRecordSet* recordSet) = 0;
    virtual int GetRecordCount(wbRecordSet* recordSet) = 0;
    virtual bool ConformRecordToSchema(const wxString& table, int index, wbSchema* schema) = 0;
    // Conforms every record of the table to the table's schema.
    virtual bool ConformTableToSchema(const wxString& table);
    virtual bool CanUpdate(wbRecordSet* recordSet) = 0;
    virtual bool Update(wbRecordSet* recordSet) = 0;
    virtual bool LoadCurrentRecord(wbRecordSet* recordSet) = 0;
    virtual bool SetValue(wbRecordSet* recordSet, const wxString& columnName, const wxVariant& value) = 0;
    virtual bool GetValue(wbRecordSet* recordSet, const wxString& columnName, wxVariant& value) = 0;
    virtual bool SetRecord(wbRecordSet* recordSet, const wbRecord& record) = 0;
    virtual bool GetRecord(wbRecordSet* recordSet, wbRecord& record) = 0;
    // A uint32 count of values, then one typed named-value record per value.
    virtual bool WriteRecord(wbRecordSet* recordSet, const wbRecord& record, wxOutputStream& stream);
    // Reads what WriteRecord wrote into the record (values of the same name replaced). False, with the
    // record unchanged, when the input is damaged or declares more values than it holds.
    virtual bool ReadRecord(wbRecordSet* recordSet, wbRecord& record, wxInputStream& stream);
    virtual int GetColumnCount(wbRecordSet* recordSet) = 0;
    virtual wxString GetColumnName(wbRecordSet* recordSet, int position) = 0;
    virtual bool WriteVariant(const wxVariant& value, wxOutputStream& stream, wxDataOutputStream& dataStream);
    virtual bool ReadVariant(wxVariant& value, wxInputStream& stream, wxDataInputStream& dataStream);
    // Keeps the level as the database's last error level (unless it is -1) and logs the message as an error.
    virtual bool ReportError(const wxString& message, int level);

    wbDatabase* GetDatabase() const { return m_database; }
    void SetDatabase(wbDatabase* database) { m_database = database; }

protected:
    // The test every record-set operation runs on its table name first: an empty name and a name that is no
    // table are reported at level 2.
    bool CheckTableName(const wxString& table);

private:
    wbDatabase* m_database;

    wxDECLARE_ABSTRACT_CLASS(wbDatabaseInterface);
};

// Writes and reads the stored form of a record's values (the base of operations 61 and 62). The value
// records go through the back end's value operations when one is given, else the typed named-value stream.
bool wbWriteRecordValues(const wbRecord& record, wxOutputStream& stream, wbDatabaseInterface* backEnd = nullptr);
bool wbReadRecordValues(wbRecord& record, wxInputStream& stream, wbDatabaseInterface* backEnd = nullptr);

// The facade. Owns its back end; refers to its command processor and event handlers.
class wbDatabase : public wxObject
{
public:
    wbDatabase() = default;
    // Closes the back end when it is open, then deletes it.
    ~wbDatabase() override;

    // Takes ownership and points the back end at this facade.
    void SetInterface(wbDatabaseInterface* backEnd);
    wbDatabaseInterface* GetInterface() const { return m_interface; }
    bool IsAttached() const { return m_interface != nullptr; }
    // Closes the back end when it is open, deletes it and forgets it.
    void DeleteInterface();

    void SetCommandProcessor(wxCommandProcessor* processor) { m_commandProcessor = processor; }
    wxCommandProcessor* GetCommandProcessor() const { return m_commandProcessor; }

    int GetLastErrorLevel() const { return m_lastErrorLevel; }
    void SetLastErrorLevel(int level) { m_lastErrorLevel = level; }

    // Operations 1-33 of the back end, forwarded; without a back end false, 0 or null (FindRecord -1).
    virtual bool Open(const wxString& name);
    virtual bool Create(const wxString& name);
    virtual bool Close();
    virtual bool IsOpen();
    // Forwarded only while the back end is open.
    virtual bool Commit();
    virtual bool TableExists(const wxString& table);
    virtual wbSchema* GetSchema(const wxString& schemaName);
    virtual wbSchema* GetTableSchema(const wxString& table);
    virtual bool GetTableNames(wxArrayString& names);
    virtual bool GetTableNamesForSchema(const wxString& schemaName, wxArrayString& names);
    virtual bool GetSchemaNames(wxArrayString& names);
    virtual bool CreateTable(const wxString& table, wbSchema* schema);
    virtual bool OpenTable(const wxString& table);
    virtual bool CloseTable(const wxString& table);
    virtual bool IsTableOpen(const wxString& table);
    virtual bool ClearTable(const wxString& table);
    virtual bool DeleteTable(const wxString& table);
    virtual int AppendRecord(const wxString& table, const wbRecord& record);
    virtual int AppendEmptyRecord(const wxString& table);
    virtual int InsertRecord(const wxString& table, int position, const wbRecord& record);
    virtual int InsertEmptyRecord(const wxString& table, int position);
    virtual bool DeleteRecords(const wxString& table, int first, int count);
    virtual int GetTableRecordCount(const wxString& table);
    virtual bool SetRecordValues(const wxString& table, int index, const wbRecord& record);
    virtual bool GetRecordValues(const wxString& table, int index, wbRecord& record);
    virtual bool SetFieldValue(const wxString& table, int index, const wxString& columnName, const wxVariant& value);
    virtual bool SetFieldValueAt(const wxString& table, int index, int columnPosition, const wxVariant& value);
    virtual bool GetFieldValue(const wxString& table, int index, const wxString& columnName, wxVariant& value);
    virtual bool GetFieldValueAt(const wxString& table, int index, int columnPosition, wxVariant& value);
    virtual bool ReservedFieldOperation(const wxString& table, int index, wxVariant& first, wxVariant& second);
    virtual int FindRecord(const wxString& table, const wxString& columnName, const wxVariant& value);
    virtual bool SetTableModified(const wxString& table, bool modified);
    virtual bool IsTableModified(const wxString& table);

    // Forwards to the back end; false without one.
    bool ReportError(const wxString& message, int level);

    // Data events: handlers are kept once each, in registration order, and called synchronously.
    void AddHandler(wxEvtHandler* handler);
    void AddListener(wxEvtHandler* handler) { AddHandler(handler); }
    void RemoveHandler(wxEvtHandler* handler);
    bool NotifyHandlers(wbDataEvent& event);
    bool SendDataEvent(int kind, const wxString& table, int index, const wxString& columnName = wxEmptyString);

    // Drops the undo history of the command processor when a data command in it uses the record set, so
    // that no undo or redo can reach the record set once its view is cleared or destroyed. Views call it
    // before they let a record set go. True when the history was cleared.
    bool ForgetRecordSetCommands(wbRecordSet* recordSet);

private:
    wbDatabaseInterface* m_interface = nullptr;
    wxCommandProcessor* m_commandProcessor = nullptr;
    std::vector<wxEvtHandler*> m_handlers;
    int m_lastErrorLevel = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wbDatabase);
};

// A cursor over the records a query selects. Each operation passes the record set to the back end of its
// database; without a database every operation fails quietly. Close detaches the database, so a record set
// serves one walk unless SetDatabase is called again.
class wbRecordSet : public wxObject
{
public:
    wbRecordSet() = default;
    wbRecordSet(wbDatabase* database, const wbQuery& query) : m_database(database), m_query(query) {}
    ~wbRecordSet() override;

    void SetDatabase(wbDatabase* database) { m_database = database; }
    wbDatabase* GetDatabase() const { return m_database; }
    const wbQuery& GetQuery() const { return m_query; }
    void SetQuery(const wbQuery& query) { m_query = query; }
    const wxString& GetTableName() const { return m_query.GetTableName(); }
    // Takes the other's database and query and drops its own back-end data.
    void Assign(const wbRecordSet& other);

    bool Open();
    // Lets the back end write back and drop its data, then forgets the database. False without one.
    bool Close();
    bool AddNew();
    bool Delete();
    bool MoveNext();
    bool MovePrevious();
    bool MoveFirst();
    bool MoveLast();
    // Positions run from -1 (before the first record) to the record count; lower ones are refused here.
    bool MoveTo(int position);
    bool MoveToBookmark(const wxVariant& bookmark);
    bool GetBookmark(wxVariant& bookmark);
    bool Find(const wbQuery& query, int direction);
    bool FindFirst(const wbQuery& query) { return Find(query, 0); }
    bool IsEof();
    bool IsBof();
    bool IsOpen();
    int GetPosition();
    int GetRecordSetSize();
    int GetRecordCount();
    bool CanUpdate();
    bool Update();
    bool LoadCurrentRecord();
    bool SetValue(const wxString& columnName, const wxVariant& value);
    bool SetValueText(const wxString& columnName, const wxString& text);
    bool SetValueLong(const wxString& columnName, long value);
    bool SetValueDouble(const wxString& columnName, double value);
    bool SetValueDateTime(const wxString& columnName, const wxDateTime& value);
    bool GetValue(const wxString& columnName, wxVariant& value);
    bool SetRecord(const wbRecord& record);
    bool GetRecord(wbRecord& record);
    bool WriteRecord(const wbRecord& record, wxOutputStream& stream);
    bool ReadRecord(wbRecord& record, wxInputStream& stream);
    int GetColumnCount();
    wxString GetColumnName(int position);

    // The back end's data for this record set (owned; null while closed). For back ends.
    wxObject* GetData() const { return m_data; }
    // Deletes the old data and keeps the new.
    void SetData(wxObject* data);

private:
    wbDatabaseInterface* BackEnd() const;

    wbDatabase* m_database = nullptr;
    wbQuery m_query;
    wxObject* m_data = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wbRecordSet);
};
