// Undoable record edits and the notices that keep views current.
//
// A view that adds, deletes or changes a record builds a wbDataCommand and submits it to the facade's
// command processor. The command works through the view's record set and announces each change with
// wbDataEvent notices, which the facade hands synchronously to every registered handler.
//
// A command refers to the view's record set and to the facade without owning them. Before a view drops
// its record set it calls wbDatabase::ForgetRecordSetCommands, so that undo and redo never reach it.
#pragma once

#include "recorddb/record.h"

#include <wx/cmdproc.h>
#include <wx/event.h>

class wbDatabase;
class wbRecordSet;

// Kinds of data events.
enum
{
    wbDATA_RECORD_INSERTED = 3,
    wbDATA_RECORD_DELETED = 4,
    wbDATA_RECORD_CHANGED = 5,
    wbDATA_VALUE_CHANGED = 6,
    wbDATA_ABOUT_TO_CHANGE = 7
};

// Kinds of data commands.
enum
{
    wbDATA_COMMAND_ADD_RECORD = 1,
    wbDATA_COMMAND_DELETE_RECORD = 2,
    wbDATA_COMMAND_REPLACE_RECORD = 3,
    wbDATA_COMMAND_SET_VALUE = 4
};

class wbDataEvent : public wxNotifyEvent
{
public:
    wbDataEvent(wxEventType eventType = wxEVT_NULL, int id = 0) : wxNotifyEvent(eventType, id) {}
    // A notice of the kind from the database (also the event's object), with type wbEVT_DATA and id -1.
    wbDataEvent(int kind, wbDatabase* database, const wxString& tableName, int recordIndex,
                const wxString& columnName = wxEmptyString);
    wbDataEvent(const wbDataEvent& other) = default;

    wxEvent* Clone() const override { return new wbDataEvent(*this); }

    wbDatabase* GetDatabase() const { return m_database; }
    void SetDatabase(wbDatabase* database) { m_database = database; }
    const wxString& GetTableName() const { return m_tableName; }
    void SetTableName(const wxString& name) { m_tableName = name; }
    const wxString& GetColumnName() const { return m_columnName; }
    void SetColumnName(const wxString& name) { m_columnName = name; }
    int GetRecordIndex() const { return m_recordIndex; }
    void SetRecordIndex(int index) { m_recordIndex = index; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }

private:
    wbDatabase* m_database = nullptr;
    wxString m_tableName;
    wxString m_columnName;
    int m_recordIndex = -1;
    int m_kind = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wbDataEvent);
};

wxDECLARE_EVENT(wbEVT_DATA, wbDataEvent);

typedef void (wxEvtHandler::*wbDataEventFunction)(wbDataEvent&);
#define wbDataEventHandler(func) wxEVENT_HANDLER_CAST(wbDataEventFunction, func)
#define EVT_WB_DATA(func) wx__DECLARE_EVT0(wbEVT_DATA, wbDataEventHandler(func))

class wbDataCommand : public wxCommand
{
public:
    wbDataCommand() : wxCommand(false, wxEmptyString) { Init(); }
    wbDataCommand(const wxString& name, int kind, wbDatabase* database, wbRecordSet* recordSet, int recordIndex);
    // The record's values are copied into the saved record.
    wbDataCommand(const wxString& name, int kind, wbDatabase* database, wbRecordSet* recordSet, int recordIndex,
                  const wbRecord& record);
    wbDataCommand(const wxString& name, int kind, wbDatabase* database, wbRecordSet* recordSet, int recordIndex,
                  const wxString& columnName, const wxVariant& value);

    // Kind 0, no database, index -1, no record set.
    void Init();

    // False, with no inserted, deleted or changed notice, when the record set cannot reach the record
    // (moving to the index, inserting, deleting or writing fails).
    bool Do() override { return DoOrUndo(true); }
    bool Undo() override { return DoOrUndo(false); }
    virtual bool DoOrUndo(bool forwards);

    int GetKind() const { return m_kind; }
    wbDatabase* GetDatabase() const { return m_database; }
    wbRecordSet* GetRecordSet() const { return m_recordSet; }
    int GetRecordIndex() const { return m_recordIndex; }
    const wxString& GetColumnName() const { return m_columnName; }
    const wxVariant& GetValue() const { return m_value; }
    const wbRecord& GetSavedRecord() const { return m_savedRecord; }

private:
    bool ReinsertSavedRecord();
    bool AddRecord(bool forwards);
    bool DeleteRecord(bool forwards);
    bool ReplaceRecord();
    bool SwapValue();
    void Send(int kind, const wxString& columnName = wxEmptyString);
    wxString TableName() const;

    int m_kind = 0;
    wbDatabase* m_database = nullptr;
    wxString m_columnName;
    int m_recordIndex = -1;
    wxVariant m_value;
    wbRecordSet* m_recordSet = nullptr;
    wbRecord m_savedRecord;

    wxDECLARE_DYNAMIC_CLASS(wbDataCommand);
};
