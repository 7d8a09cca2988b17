/*
 * Carries out, reverses and repeats a single record edit, and builds the events that announce it.
 * Do and Undo both enter DoOrUndo, which picks the handler by the command's kind. Adding and
 * deleting are mirror images that share ReinsertSavedRecord, while replacing a record and setting
 * a value exchange the stored and the remembered content, so the same code serves both directions.
 * Each handler first moves the record set to the remembered index, and a failed step ends it
 * before the closing notice is sent.
 */
#include "recorddb/datacommand.h"

#include "recorddb/database.h"

wxDEFINE_EVENT(wbEVT_DATA, wbDataEvent);
wxIMPLEMENT_DYNAMIC_CLASS(wbDataEvent, wxNotifyEvent);
wxIMPLEMENT_DYNAMIC_CLASS(wbDataCommand, wxCommand);

wbDataEvent::wbDataEvent(int kind, wbDatabase* database, const wxString& tableName, int recordIndex,
                         const wxString& columnName)
    : wxNotifyEvent(wbEVT_DATA, -1), m_database(database), m_tableName(tableName), m_columnName(columnName),
      m_recordIndex(recordIndex), m_kind(kind)
{
    SetEventObject(database);
}

wbDataCommand::wbDataCommand(const wxString& name, int kind, wbDatabase* database, wbRecordSet* recordSet,
                             int recordIndex)
    : wxCommand(true, name), m_kind(kind), m_database(database), m_recordIndex(recordIndex), m_recordSet(recordSet)
{
}

wbDataCommand::wbDataCommand(const wxString& name, int kind, wbDatabase* database, wbRecordSet* recordSet,
                             int recordIndex, const wbRecord& record)
    : wbDataCommand(name, kind, database, recordSet, recordIndex)
{
    m_savedRecord.Copy(record);
}

wbDataCommand::wbDataCommand(const wxString& name, int kind, wbDatabase* database, wbRecordSet* recordSet,
                             int recordIndex, const wxString& columnName, const wxVariant& value)
    : wbDataCommand(name, kind, database, recordSet, recordIndex)
{
    m_columnName = columnName;
    m_value = value;
}

void wbDataCommand::Init()
{
    m_kind = 0;
    m_database = nullptr;
    m_recordIndex = -1;
    m_recordSet = nullptr;
}

wxString wbDataCommand::TableName() const
{
    return m_recordSet ? m_recordSet->GetTableName() : wxString();
}

void wbDataCommand::Send(int kind, const wxString& columnName)
{
    // Without a database the edit is still made, only unannounced.
    if (m_database)
        m_database->SendDataEvent(kind, TableName(), m_recordIndex, columnName);
}

bool wbDataCommand::DoOrUndo(bool forwards)
{
    // A default-constructed command has no record set, so it fails here and the handlers below can
    // use the pointer unchecked.
    if (!m_recordSet)
        return false;
    switch (m_kind)
    {
    case wbDATA_COMMAND_ADD_RECORD:
        return AddRecord(forwards);
    case wbDATA_COMMAND_DELETE_RECORD:
        return DeleteRecord(forwards);
    case wbDATA_COMMAND_REPLACE_RECORD:
        return ReplaceRecord();
    case wbDATA_COMMAND_SET_VALUE:
        return SwapValue();
    default:
        return false;
    }
}

// Puts the saved record back at the remembered index, for doing an add and for undoing a delete.
// With 5 records and index -1, the index becomes 5, the set moves to record 4 and the new record
// follows it. Later calls reuse 5.
bool wbDataCommand::ReinsertSavedRecord()
{
    // The index of an add at the end is fixed the first time it is known.
    if (m_recordIndex == -1)
        m_recordIndex = m_recordSet->GetRecordCount();
    // A new record goes in after the current one, so stand just before the index.
    return m_recordSet->MoveTo(m_recordIndex - 1) && m_recordSet->AddNew() && m_recordSet->SetRecord(m_savedRecord);
}

bool wbDataCommand::AddRecord(bool forwards)
{
    // On the first run of an add at the end this notice still carries index -1; the inserted
    // notice carries the real one.
    Send(wbDATA_ABOUT_TO_CHANGE);
    if (forwards)
    {
        if (!ReinsertSavedRecord())
            return false;
        Send(wbDATA_RECORD_INSERTED);
        return true;
    }
    // Undo relies on the index that the forward run fixed.
    if (!m_recordSet->MoveTo(m_recordIndex) || !m_recordSet->Delete())
        return false;
    Send(wbDATA_RECORD_DELETED);
    return true;
}

bool wbDataCommand::DeleteRecord(bool forwards)
{
    Send(wbDATA_ABOUT_TO_CHANGE);
    if (!forwards)
    {
        if (!ReinsertSavedRecord())
            return false;
        Send(wbDATA_RECORD_INSERTED);
        return true;
    }
    if (!m_recordSet->MoveTo(m_recordIndex))
        return false;
    // The values must be read before Delete removes them. They are taken only while the saved
    // record is empty, so a redo keeps the first copy.
    if (m_savedRecord.GetCount() == 0)
        m_recordSet->GetRecord(m_savedRecord);
    if (!m_recordSet->Delete())
        return false;
    Send(wbDATA_RECORD_DELETED);
    return true;
}

bool wbDataCommand::ReplaceRecord()
{
    // Replacing swaps the stored and the saved values, so doing it again undoes it.
    wbRecord stored;
    if (!m_recordSet->MoveTo(m_recordIndex) || !m_recordSet->GetRecord(stored) ||
        !m_recordSet->SetRecord(m_savedRecord))
        return false;
    m_recordSet->Update();
    // Reached only after the write succeeded, so a failed replacement keeps the values needed to
    // try again.
    m_savedRecord.Copy(stored);
    Send(wbDATA_RECORD_CHANGED);
    return true;
}

bool wbDataCommand::SwapValue()
{
    // Holds the old value until the new one is written; after the exchange, the next run in either
    // direction writes the old one back.
    wxVariant stored;
    if (!m_recordSet->MoveTo(m_recordIndex) || !m_recordSet->GetValue(m_columnName, stored) ||
        !m_recordSet->SetValue(m_columnName, m_value) || !m_recordSet->Update())
        return false;
    m_value = stored;
    Send(wbDATA_VALUE_CHANGED, m_columnName);
    return true;
}
