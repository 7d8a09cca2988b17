/*
 * Runs wbDataCommand objects through a wxCommandProcessor and checks both the stored table and the
 * events that the database sends. Submitting a command executes it, and Undo and Redo then reverse
 * and repeat it, each with its own events. Adding and deleting send a notice of kind 7 first and a
 * notice of the finished change after it, while value and record replacements send only the
 * latter. Commands refer to a record set, so the history must be dropped before that set is
 * destroyed.
 */
#include "recorddb/datacommand.h"
#include "recorddb/database.h"
#include "recorddb/support/memorydatabase.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

namespace
{
// Writes down every data event it receives as "kind:table:index:column".
class DataEventRecorder : public wxEvtHandler
{
public:
    // The tag is put in front of each entry, so that several recorders can share one log and still
    // be told apart. The log is not owned and must outlive the recorder.
    explicit DataEventRecorder(std::vector<std::string>* log, const char* tag = "")
        : m_log(log), m_tag(tag)
    {
        Bind(wbEVT_DATA, &DataEventRecorder::OnData, this);
    }

private:
    void OnData(wbDataEvent& event)
    {
        m_log->push_back(m_tag + std::to_string(event.GetKind()) + ":" + event.GetTableName().ToStdString() + ":" +
                         std::to_string(event.GetRecordIndex()) + ":" + event.GetColumnName().ToStdString());
    }

    std::vector<std::string>* m_log;
    std::string m_tag;
};

// Receives data events through a static event table.
class DataEventTableHandler : public wxEvtHandler
{
public:
    int m_received = 0;

private:
    void OnData(wbDataEvent& WXUNUSED(event)) { ++m_received; }

    wxDECLARE_EVENT_TABLE();
};

// Handlers may use either a static table or Bind, as the recorder does; this class covers the
// static route.
wxBEGIN_EVENT_TABLE(DataEventTableHandler, wxEvtHandler)
    EVT_WB_DATA(DataEventTableHandler::OnData)
wxEND_EVENT_TABLE()

class DataCommandTest : public ::testing::Test
{
protected:
    DataCommandTest() : m_recorder(&m_events)
    {
        m_backEnd = new qmMemoryDBInterface;
        m_database.SetInterface(m_backEnd);
        // The database needs to know the processor so that ForgetRecordSetCommands can clear the
        // history.
        m_database.SetCommandProcessor(&m_processor);
        wbSchema* schema = new wbSchema("Cast", "name");
        schema->AddStringColumn("name", "Name");
        schema->AddStringColumn("note", "Note");
        m_backEnd->GetSchemas().AddSchema(schema);
        m_backEnd->AddTable("Cast", "Cast");
        m_backEnd->AddTable("Empty", "Cast");
        m_backEnd->AddTextRecord("Cast", {{"name", "Ann"}, {"note", "a"}});
        m_backEnd->AddTextRecord("Cast", {{"name", "Bo"}, {"note", "b"}});
        // Registered after the set-up, so the event log starts out empty for each test.
        m_database.AddHandler(&m_recorder);
    }

    // Reads the database directly and bypasses any record set buffer, so it shows what a command
    // really stored. A failed read gives "(none)".
    wxString Stored(const wxString& table, int index, const wxString& column = "name")
    {
        wxVariant value;
        if (!m_database.GetFieldValue(table, index, column, value))
            return "(none)";
        return value.GetString();
    }

    wbDatabase m_database;
    qmMemoryDBInterface* m_backEnd = nullptr;
    // Declared after the database, so it is destroyed first, and its commands go while the
    // database they point to still exists.
    wxCommandProcessor m_processor;
    std::vector<std::string> m_events;
    DataEventRecorder m_recorder;
    qmLogCapture m_log;
};

// Supplies both columns of the Cast schema, so a record that is added and read back can be checked
// in full.
wbRecord NamedRecord(const char* name)
{
    wbRecord record;
    record.SetValue("name", name);
    record.SetValue("note", "new");
    return record;
}
} // namespace

TEST_F(DataCommandTest, AddingToAnEmptyTableDoesUndoesAndRedoes)
{
    wbRecordSet recordSet(&m_database, wbQuery("Empty", wbQUERY_TYPE_ALL_IN_TABLE));
    ASSERT_TRUE(recordSet.Open());
    const int count = recordSet.GetRecordCount();
    // The processor takes ownership of the command and runs it at once. The table is empty, so the
    // count passed as index is 0.
    ASSERT_TRUE(m_processor.Submit(new wbDataCommand("Add Dee", wbDATA_COMMAND_ADD_RECORD, &m_database, &recordSet,
                                                     count, NamedRecord("Dee"))));
    EXPECT_EQ(m_database.GetTableRecordCount("Empty"), 1);
    EXPECT_EQ(Stored("Empty", 0), "Dee");
    // Only the beginning is compared, since the processor may append a shortcut to the label.
    EXPECT_TRUE(m_processor.GetUndoMenuLabel().StartsWith("&Undo Add Dee"));

    ASSERT_TRUE(m_processor.Undo());
    EXPECT_EQ(m_database.GetTableRecordCount("Empty"), 0);
    ASSERT_TRUE(m_processor.Redo());
    EXPECT_EQ(m_database.GetTableRecordCount("Empty"), 1);
    EXPECT_EQ(Stored("Empty", 0, "note"), "new");
    // Three pairs, one each for do, undo and redo. In each pair the advance notice 7 comes first,
    // then 3 for the added record or 4 for the removed one.
    EXPECT_EQ(m_events, (std::vector<std::string>{"7:Empty:0:", "3:Empty:0:", "7:Empty:0:", "4:Empty:0:",
                                                  "7:Empty:0:", "3:Empty:0:"}));
}

TEST_F(DataCommandTest, AnAddAtTheEndFixesItsIndexOnTheFirstDo)
{
    wbRecordSet recordSet(&m_database, wbQuery("Cast", wbQUERY_TYPE_ALL_IN_TABLE));
    ASSERT_TRUE(recordSet.Open());
    // An index of -1 asks for the record to go at the end.
    ASSERT_TRUE(m_processor.Submit(
        new wbDataCommand("Add Cy", wbDATA_COMMAND_ADD_RECORD, &m_database, &recordSet, -1, NamedRecord("Cy"))));
    EXPECT_EQ(Stored("Cast", 2), "Cy");
    // The advance notice still carries -1, because the place is known only after the append. The
    // command then has to keep the real index, 2, or the undo could not tell which record to
    // remove.
    EXPECT_EQ(m_events, (std::vector<std::string>{"7:Cast:-1:", "3:Cast:2:"}));
    m_processor.Undo();
    EXPECT_EQ(m_database.GetTableRecordCount("Cast"), 2);
    EXPECT_EQ(m_events.back(), "4:Cast:2:");
}

TEST_F(DataCommandTest, UndoingADeletePutsTheRecordBackWithItsValues)
{
    wbRecordSet recordSet(&m_database, wbQuery("Cast", wbQUERY_TYPE_ALL_IN_TABLE));
    ASSERT_TRUE(recordSet.Open());
    // The command must save the whole record before deleting it, as this is the only source for
    // the undo. Bo moves from index 1 to 0 and back to 1 when Ann is put in again.
    ASSERT_TRUE(m_processor.Submit(
        new wbDataCommand("Delete Ann", wbDATA_COMMAND_DELETE_RECORD, &m_database, &recordSet, 0)));
    EXPECT_EQ(m_database.GetTableRecordCount("Cast"), 1);
    EXPECT_EQ(Stored("Cast", 0), "Bo");
    ASSERT_TRUE(m_processor.Undo());
    EXPECT_EQ(Stored("Cast", 0), "Ann");
    EXPECT_EQ(Stored("Cast", 0, "note"), "a");
    EXPECT_EQ(Stored("Cast", 1), "Bo");
    EXPECT_EQ(m_events, (std::vector<std::string>{"7:Cast:0:", "4:Cast:0:", "7:Cast:0:", "3:Cast:0:"}));
}

TEST_F(DataCommandTest, ValueAndRecordChangesSwapBackAndForth)
{
    wbRecordSet recordSet(&m_database, wbQuery("Cast", wbQUERY_TYPE_ALL_IN_TABLE));
    ASSERT_TRUE(recordSet.Open());
    // The old value has to be kept when the new one is stored. The note goes from "b" to
    // "changed", back to "b" and to "changed" again.
    ASSERT_TRUE(m_processor.Submit(new wbDataCommand("Edit Note", wbDATA_COMMAND_SET_VALUE, &m_database, &recordSet,
                                                     1, "note", wxVariant(wxString("changed"), "note"))));
    EXPECT_EQ(Stored("Cast", 1, "note"), "changed");
    m_processor.Undo();
    EXPECT_EQ(Stored("Cast", 1, "note"), "b");
    m_processor.Redo();
    EXPECT_EQ(Stored("Cast", 1, "note"), "changed");
    // Setting a value sends kind 6 each time, in both directions, with no advance notice.
    EXPECT_EQ(m_events, (std::vector<std::string>{"6:Cast:1:note", "6:Cast:1:note", "6:Cast:1:note"}));

    m_events.clear();
    wbRecord replacement;
    replacement.SetValue("name", "Ann");
    replacement.SetValue("note", "replaced");
    // Replacing swaps the complete record in the same way, with kind 5 and no column name in the
    // events.
    ASSERT_TRUE(m_processor.Submit(new wbDataCommand("Replace", wbDATA_COMMAND_REPLACE_RECORD, &m_database,
                                                     &recordSet, 0, replacement)));
    EXPECT_EQ(Stored("Cast", 0, "note"), "replaced");
    m_processor.Undo();
    EXPECT_EQ(Stored("Cast", 0, "note"), "a");
    m_processor.Redo();
    EXPECT_EQ(Stored("Cast", 0, "note"), "replaced");
    EXPECT_EQ(m_events, (std::vector<std::string>{"5:Cast:0:", "5:Cast:0:", "5:Cast:0:"}));
}

TEST_F(DataCommandTest, ACommandThatCannotReachItsRecordFailsWithoutAChangeNotice)
{
    wbRecordSet recordSet(&m_database, wbQuery("Cast", wbQUERY_TYPE_ALL_IN_TABLE));
    ASSERT_TRUE(recordSet.Open());
    // The table has two records, so neither index 7 nor index 5 exists. Submit then returns false
    // and the processor discards the command without adding it to the history.
    EXPECT_FALSE(m_processor.Submit(new wbDataCommand("Edit", wbDATA_COMMAND_SET_VALUE, &m_database, &recordSet, 7,
                                                      "note", wxVariant(wxString("x")))));
    EXPECT_FALSE(m_processor.Submit(
        new wbDataCommand("Delete", wbDATA_COMMAND_DELETE_RECORD, &m_database, &recordSet, 5)));
    EXPECT_FALSE(m_processor.CanUndo());
    // The delete sends its advance notice before it discovers that the record is absent, so
    // handlers must not take kind 7 as proof that a change will follow.
    EXPECT_EQ(m_events, (std::vector<std::string>{"7:Cast:5:"}));

    // A record set that was closed no longer reaches the table.
    wbDataCommand command("Edit", wbDATA_COMMAND_SET_VALUE, &m_database, &recordSet, 0, "note", wxVariant(wxString("y")));
    recordSet.Close();
    EXPECT_FALSE(command.Do());
    EXPECT_EQ(Stored("Cast", 0, "note"), "a");
    // A command built without arguments has nothing to act on and fails.
    EXPECT_FALSE(wbDataCommand().Do());
}

TEST_F(DataCommandTest, HandlersAreKeptOnceInOrderAndCalledSynchronously)
{
    std::vector<std::string> log;
    DataEventRecorder first(&log, "first "), second(&log, "second ");
    wbDatabase database;
    database.AddHandler(&first);
    database.AddHandler(&second);
    // Adding a handler again has no effect: it is neither called twice nor moved behind the
    // second.
    database.AddHandler(&first);
    // The fixture's recorder was never added to this local database, so removing it must do
    // nothing.
    database.RemoveHandler(&m_recorder);
    EXPECT_TRUE(database.SendDataEvent(wbDATA_VALUE_CHANGED, "T", 4, "c"));
    // The log is complete as soon as SendDataEvent returns, so the handlers were called directly
    // and in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"first 6:T:4:c", "second 6:T:4:c"}));
    database.RemoveHandler(&first);
    database.SendDataEvent(wbDATA_RECORD_DELETED, "T", 1);
    EXPECT_EQ(log.back(), "second 4:T:1:");
    // Two entries from the first event and one from the second; the removed handler added nothing.
    EXPECT_EQ(log.size(), 3u);

    DataEventTableHandler tableHandler;
    database.AddHandler(&tableHandler);
    database.SendDataEvent(wbDATA_ABOUT_TO_CHANGE, "T", -1);
    EXPECT_EQ(tableHandler.m_received, 1);
}

TEST_F(DataCommandTest, EventsCarryTheirDatabaseAndCopyWhole)
{
    wbDataEvent event(wbDATA_VALUE_CHANGED, &m_database, "Cast", 3, "note");
    EXPECT_EQ(event.GetEventType(), wbEVT_DATA);
    EXPECT_EQ(event.GetId(), -1);
    EXPECT_EQ(event.GetEventObject(), &m_database);
    // Clone returns a new object that the caller owns. wxWidgets clones events when it queues
    // them, so the copy must have the full derived type and all its fields; the cast below checks
    // the type.
    std::unique_ptr<wxEvent> clone(event.Clone());
    auto* copy = dynamic_cast<wbDataEvent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDatabase(), &m_database);
    EXPECT_EQ(copy->GetColumnName(), "note");
    EXPECT_EQ(copy->GetRecordIndex(), 3);
    wbDataEvent plain;
    EXPECT_EQ(plain.GetKind(), 0);
    EXPECT_EQ(plain.GetRecordIndex(), -1);
}

TEST_F(DataCommandTest, TheHistoryIsDroppedBeforeARecordSetGoes)
{
    // Held by pointer so that it can be destroyed while the processor and its history are still
    // alive.
    auto recordSet = std::make_unique<wbRecordSet>(&m_database, wbQuery("Cast", wbQUERY_TYPE_ALL_IN_TABLE));
    ASSERT_TRUE(recordSet->Open());
    ASSERT_TRUE(m_processor.Submit(new wbDataCommand("Edit", wbDATA_COMMAND_SET_VALUE, &m_database, recordSet.get(),
                                                     0, "note", wxVariant(wxString("y")))));
    wbRecordSet other(&m_database, wbQuery("Cast", wbQUERY_TYPE_ALL_IN_TABLE));
    // No command refers to this set, so the call returns false and the history stays as it is.
    EXPECT_FALSE(m_database.ForgetRecordSetCommands(&other));
    EXPECT_TRUE(m_processor.CanUndo());
    // Must come before the reset, because the submitted command still points to the record set and
    // an undo afterwards would use a destroyed object.
    EXPECT_TRUE(m_database.ForgetRecordSetCommands(recordSet.get()));
    recordSet.reset();
    EXPECT_FALSE(m_processor.CanUndo());
    EXPECT_FALSE(m_processor.Undo());
}
