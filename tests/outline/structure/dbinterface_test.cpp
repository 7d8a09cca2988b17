/*
 * Checks the database back end that presents a Plotweave document's tables through the generic
 * wbDatabase and wbRecordSet calls. The fixture installs the factory for that back end, builds a
 * document with known records, and lets the tests change it through the database and look at the
 * document for the effect. Record sets add a cursor and a buffer of values on top: moving loads
 * the buffer, and edits stay there until they are written back. The factory has to be installed
 * before the document is made, because the document gets its database interface from it.
 */
#include "outline/model/document.h"
#include "outline/model/objectstables.h"
#include "outline/structure/dbinterface.h"

#include "support/logcapture.h"

#include <gtest/gtest.h>
#include <wx/stopwatch.h>

#include <memory>

namespace
{
const char* const DBCharacterKey = "character-name";
} // namespace

// The factory installed while a test makes its document.
struct DBInterfaceInstalled
{
    // The setter hands back the factory it replaces, which is kept so that the destructor can put
    // it back for later tests.
    DBInterfaceInstalled() { m_previous = qmSetPlotweaveDatabaseFactory(&qmMakePlotweaveDBInterface); }
    ~DBInterfaceInstalled() { qmSetPlotweaveDatabaseFactory(m_previous); }
    qmPlotweaveDatabaseFactory m_previous;
};

// A document with the three built-in tables, their schemas, five characters and one custom table.
class DBInterfaceTest : public ::testing::Test
{
protected:
    // Can be called again within a test: it replaces the document and points m_database and
    // m_backEnd at the new one. Record sets opened on the old document must not be used after
    // that.
    void SetUp() override
    {
        m_document.reset(new qmPlotweaveDocument);
        m_document->CreateDefaultSchemas();
        m_document->Modify(false);
        m_database = &m_document->GetDatabase();
        // Gives null if the document was made with another kind of interface, so a test should
        // check m_backEnd before relying on it.
        m_backEnd = wxDynamicCast(m_database->GetInterface(), qmPlotweaveDBInterface);
        for (const char* name : {"Ann", "Bob", "Cleo", "Dan", "Eve"})
        {
            wbRecord record;
            record.SetValue(DBCharacterKey, wxString(name));
            m_database->AppendRecord("Characters", record);
        }
        // Props borrows the Locations schema, so two tables share one schema and the lookup by
        // schema has more than one name to return.
        ASSERT_TRUE(m_database->CreateTable("Props", m_document->FindSchema("Locations")));
        // Filling the tables marks the document as modified; clearing the mark lets a test tell
        // its own changes from the setup.
        m_document->Modify(false);
    }

    // Returns "?" when the value cannot be read, so a bad index or a record without a name shows
    // up in the compared string.
    wxString CharacterAt(int index)
    {
        wxVariant value;
        return m_database->GetFieldValue("Characters", index, DBCharacterKey, value) ? value.GetString() : "?";
    }
    // Joins the names in table order, which lets one comparison check content, order and count
    // together.
    wxString Characters()
    {
        wxString names;
        for (int i = 0; i < m_database->GetTableRecordCount("Characters"); i++)
            names += (i ? "," : "") + CharacterAt(i);
        return names;
    }
    // The result of Open is not passed on; callers that expect a refusal look at IsOpen, the log
    // or the error level.
    std::unique_ptr<wbRecordSet> OpenSet(const wxString& table, int type = wbQUERY_TYPE_ALL_IN_TABLE)
    {
        std::unique_ptr<wbRecordSet> set(new wbRecordSet(m_database, wbQuery(table, type)));
        set->Open();
        return set;
    }
    // Reads the record set's buffer, not the table, so it can differ from CharacterAt while an
    // edit is pending.
    wxString BufferName(wbRecordSet& set)
    {
        wxVariant value;
        set.GetValue(DBCharacterKey, value);
        return value.IsNull() ? wxString("(null)") : value.GetString();
    }

    // Declared before m_document so that it is destroyed after it: the document goes away while
    // its factory is still installed.
    DBInterfaceInstalled m_installed;
    std::unique_ptr<qmPlotweaveDocument> m_document;
    // Both raw pointers belong to the current document and are valid only as long as it lives.
    wbDatabase* m_database = nullptr;
    qmPlotweaveDBInterface* m_backEnd = nullptr;
};

TEST_F(DBInterfaceTest, TablesAndSchemas)
{
    // Fatal, because the lines below go through this pointer.
    ASSERT_NE(nullptr, m_backEnd);
    EXPECT_EQ(m_document.get(), m_backEnd->GetDocument());
    EXPECT_EQ(m_database, m_backEnd->GetDatabase());
    EXPECT_TRUE(m_database->IsOpen());

    wxArrayString names;
    EXPECT_TRUE(m_database->GetTableNames(names));
    // The built-in tables come first, followed by the custom one.
    EXPECT_EQ("Characters,Locations,Story,Props", wxJoin(names, ','));
    names.clear();
    m_database->GetTableNamesForSchema("Locations", names);
    EXPECT_EQ("Locations,Props", wxJoin(names, ','));
    // The leftover entry shows that GetSchemaNames clears the array before filling it.
    names.Add("stale");
    m_database->GetSchemaNames(names);
    EXPECT_EQ("Characters,Locations,Story", wxJoin(names, ','));

    EXPECT_EQ(m_document->FindSchema("Locations"), m_database->GetTableSchema("Props"));
    EXPECT_EQ(m_document->FindSchema("Story"), m_database->GetTableSchema("Story"));
    EXPECT_EQ(nullptr, m_database->GetTableSchema("Nothing"));
    EXPECT_TRUE(m_database->TableExists("Props"));
    // Table names are case-sensitive.
    EXPECT_FALSE(m_database->TableExists("props"));
    EXPECT_TRUE(m_database->OpenTable("Story"));
    EXPECT_FALSE(m_database->IsTableOpen("Nothing"));

    // A name that already is a table, built-in or custom, is refused; any other name may take a schema.
    wbSchema* characters = m_document->FindSchema("Characters");
    EXPECT_FALSE(m_database->CreateTable("Characters", characters));
    EXPECT_FALSE(m_database->CreateTable("Locations", characters));
    EXPECT_FALSE(m_database->CreateTable("Props", characters));
    EXPECT_FALSE(m_database->CreateTable("", characters));
    // The four refused calls, the one with an empty name included, must leave the document
    // unmodified.
    EXPECT_FALSE(m_document->IsModified());
    EXPECT_TRUE(m_database->CreateTable("Cast", characters));
    EXPECT_TRUE(m_document->IsModified());
    // A custom table refers to its schema by name.
    EXPECT_EQ("Characters", m_document->GetCustomTables().FindTable("Cast")->GetSchemaName());

    // A built-in table cannot be deleted, whereas Props below can be, even with a record in it.
    EXPECT_FALSE(m_database->DeleteTable("Story"));
    EXPECT_FALSE(m_database->DeleteTable("Nothing"));
    wbRecord prop;
    prop.SetValue("location-name", wxString("lamp"));
    // Append returns the index of the new record, which is 0 in a table that was empty.
    EXPECT_EQ(0, m_database->AppendRecord("Props", prop));
    EXPECT_TRUE(m_database->DeleteTable("Props"));
    EXPECT_FALSE(m_database->TableExists("Props"));

    EXPECT_TRUE(m_database->ClearTable("Cast"));
    EXPECT_FALSE(m_database->ClearTable("Nothing"));
    wxVariant first, second;
    EXPECT_FALSE(m_database->ReservedFieldOperation("Cast", 0, first, second));
}

TEST_F(DBInterfaceTest, RecordsByIndex)
{
    EXPECT_EQ("Ann,Bob,Cleo,Dan,Eve", Characters());
    // An unknown table counts as -1, which keeps it apart from an empty one.
    EXPECT_EQ(-1, m_database->GetTableRecordCount("Nothing"));
    EXPECT_EQ(1, m_database->GetTableRecordCount("Story"));

    // The Story table keeps its one record.
    qmLogCapture log;
    EXPECT_EQ(-1, m_database->AppendEmptyRecord("Story"));
    EXPECT_TRUE(log.Contains("Cannot create new records of type Story."));
    EXPECT_EQ(1, m_database->GetTableRecordCount("Story"));
    EXPECT_EQ(-1, m_database->AppendEmptyRecord("Nothing"));

    wbRecord zed;
    zed.SetValue(DBCharacterKey, wxString("Zed"));
    // Insert returns the index really used and pulls a wrong one into range. With six records
    // after this call, 99 becomes 6, the end, and -4 then becomes 0, which moves Ann to index 1.
    EXPECT_EQ(1, m_database->InsertRecord("Characters", 1, zed));
    EXPECT_EQ(6, m_database->InsertRecord("Characters", 99, zed));
    EXPECT_EQ(0, m_database->InsertRecord("Characters", -4, zed));
    EXPECT_EQ("Zed,Ann,Zed,Bob,Cleo,Dan,Eve,Zed", Characters());
    EXPECT_EQ(1, m_database->FindRecord("Characters", DBCharacterKey, wxVariant("Ann")));
    EXPECT_EQ(-1, m_database->FindRecord("Characters", DBCharacterKey, wxVariant("Nobody")));
    EXPECT_EQ(-1, m_database->FindRecord("Nothing", DBCharacterKey, wxVariant("Ann")));

    // Field values by name and position: nothing is added by them, and missing ones fail.
    EXPECT_TRUE(m_database->SetFieldValue("Characters", 1, DBCharacterKey, wxVariant("Anna")));
    // Setting a single field does not create it, unlike SetRecordValues further down.
    EXPECT_FALSE(m_database->SetFieldValue("Characters", 1, "no-such-column", wxVariant("x")));
    EXPECT_FALSE(m_database->SetFieldValue("Characters", 42, DBCharacterKey, wxVariant("x")));
    EXPECT_TRUE(m_database->SetFieldValueAt("Characters", 2, 0, wxVariant("Zoe")));
    EXPECT_FALSE(m_database->SetFieldValueAt("Characters", 2, 7, wxVariant("x")));
    wxVariant value;
    EXPECT_TRUE(m_database->GetFieldValueAt("Characters", 1, 0, value));
    EXPECT_EQ("Anna", value.GetString());
    // The variant also carries the name of the field it was read from.
    EXPECT_EQ(DBCharacterKey, value.GetName());
    EXPECT_FALSE(m_database->GetFieldValue("Characters", 1, "no-such-column", value));

    // Whole records: values set by name (added when absent), read back into a record.
    wbRecord extra;
    extra.SetValue("character-notes", wxString("tall"));
    EXPECT_TRUE(m_database->SetRecordValues("Characters", 1, extra));
    wbRecord read;
    EXPECT_TRUE(m_database->GetRecordValues("Characters", 1, read));
    EXPECT_EQ("Anna", read.GetValue(DBCharacterKey).GetString());
    EXPECT_EQ("tall", read.GetValue("character-notes").GetString());
    EXPECT_FALSE(m_database->GetRecordValues("Characters", -1, read));

    EXPECT_TRUE(m_database->SetTableModified("Characters", true));
    EXPECT_TRUE(m_document->IsModified());
    // The modified mark belongs to the document, so the table itself reports false even right
    // after being marked.
    EXPECT_FALSE(m_database->IsTableModified("Characters"));
}

// A count that runs past the end is cut: from 1 with count 10, the four records after Ann go. A
// start outside the table removes nothing, so -1 with count 3 does not take the first two. All of
// these still return true; only an unknown table fails.
TEST_F(DBInterfaceTest, DeleteRecordsIsClamped)
{
    struct Case
    {
        int first, count;
        const char* left;
    };
    const Case cases[] = {
        {1, 10, "Ann"}, {0, 2, "Cleo,Dan,Eve"}, {4, 1, "Ann,Bob,Cleo,Dan"}, {5, 1, "Ann,Bob,Cleo,Dan,Eve"},
        {-1, 3, "Ann,Bob,Cleo,Dan,Eve"}, {2, 0, "Ann,Bob,Cleo,Dan,Eve"}, {0, 5, ""},
    };
    for (const Case& c : cases)
    {
        // Rebuilds the five characters, since the previous row deleted some of them.
        SetUp();
        EXPECT_TRUE(m_database->DeleteRecords("Characters", c.first, c.count));
        EXPECT_EQ(c.left, Characters()) << c.first << "/" << c.count;
    }
    EXPECT_FALSE(m_database->DeleteRecords("Nothing", 0, 1));
}

TEST_F(DBInterfaceTest, RecordSetCursor)
{
    // Has to exist before the first Open, as it catches the messages logged from here on.
    qmLogCapture log;
    std::unique_ptr<wbRecordSet> byColumn = OpenSet("Characters", wbQUERY_TYPE_BY_COL);
    EXPECT_FALSE(byColumn->IsOpen());
    // An unsupported query type gives level 3, a missing table name level 2.
    EXPECT_EQ(3, m_database->GetLastErrorLevel());
    EXPECT_TRUE(log.Contains("Only wbQUERY_TYPE_ALL_IN_TABLE is supported."));
    std::unique_ptr<wbRecordSet> unnamed = OpenSet("");
    EXPECT_TRUE(log.Contains("Table name must be specified."));
    EXPECT_EQ(2, m_database->GetLastErrorLevel());
    std::unique_ptr<wbRecordSet> unknown = OpenSet("Nothing");
    EXPECT_TRUE(log.Contains("Table name is invalid."));

    // An empty table: position -1, no columns, before the first record and not past the last.
    std::unique_ptr<wbRecordSet> empty = OpenSet("Props");
    EXPECT_TRUE(empty->IsOpen());
    EXPECT_EQ(-1, empty->GetPosition());
    EXPECT_EQ(0, empty->GetColumnCount());
    EXPECT_TRUE(empty->IsBof());
    EXPECT_FALSE(empty->IsEof());

    std::unique_ptr<wbRecordSet> set = OpenSet("Characters");
    EXPECT_EQ(0, set->GetPosition());
    EXPECT_EQ(5, set->GetRecordCount());
    EXPECT_EQ("Ann", BufferName(*set));
    // The column count comes from the schema, although the setup gave these records only a name.
    EXPECT_EQ(static_cast<int>(m_document->FindSchema("Characters")->GetColumns().GetCount()), set->GetColumnCount());
    EXPECT_EQ(DBCharacterKey, set->GetColumnName(0));
    EXPECT_EQ("", set->GetColumnName(999));

    // Past the last record the buffer keeps the last values, and no further step is taken.
    EXPECT_TRUE(set->MoveLast());
    EXPECT_TRUE(set->MoveNext());
    EXPECT_EQ(5, set->GetPosition());
    EXPECT_TRUE(set->IsEof());
    EXPECT_EQ("Eve", BufferName(*set));
    EXPECT_FALSE(set->MoveNext());

    // Before the first record the buffer is empty, and the position goes no lower.
    EXPECT_TRUE(set->MoveFirst());
    EXPECT_TRUE(set->MovePrevious());
    EXPECT_EQ(-1, set->GetPosition());
    EXPECT_TRUE(set->IsBof());
    wxVariant value;
    EXPECT_FALSE(set->GetValue(DBCharacterKey, value));
    EXPECT_FALSE(set->MovePrevious());
    EXPECT_EQ(-1, set->GetPosition());
    // Valid positions run from -1, before the first record, to the record count, here 5, so -2 and
    // 6 are the nearest refused values.
    EXPECT_FALSE(set->MoveTo(-2));
    EXPECT_FALSE(set->MoveTo(6));
    EXPECT_TRUE(set->MoveTo(5));
    EXPECT_TRUE(set->IsEof());
    EXPECT_TRUE(set->MoveTo(2));
    EXPECT_EQ("Cleo", BufferName(*set));
}

TEST_F(DBInterfaceTest, BufferedValuesReachTheTableOnlyThroughUpdate)
{
    std::unique_ptr<wbRecordSet> set = OpenSet("Characters");
    EXPECT_TRUE(set->SetValue(DBCharacterKey, wxVariant("Annie")));
    // Moving reloads the buffer and drops the pending edit, so Annie never reaches the table.
    EXPECT_TRUE(set->MoveNext());
    EXPECT_EQ("Ann", CharacterAt(0));
    EXPECT_EQ("Bob", BufferName(*set));

    EXPECT_TRUE(set->SetValue(DBCharacterKey, wxVariant("Bobby")));
    EXPECT_EQ("Bob", CharacterAt(1));
    // Close writes a pending edit to the table, in contrast to a move.
    EXPECT_TRUE(set->Close());
    EXPECT_EQ("Bobby", CharacterAt(1));
    EXPECT_FALSE(set->IsOpen());

    set = OpenSet("Characters");
    EXPECT_TRUE(set->MoveTo(3));
    wbRecord record;
    record.SetValue(DBCharacterKey, wxString("Daniel"));
    // SetRecord writes straight to the table; no Update is needed.
    EXPECT_TRUE(set->SetRecord(record));
    EXPECT_EQ("Daniel", CharacterAt(3));
    wbRecord read;
    EXPECT_TRUE(set->GetRecord(read));
    EXPECT_EQ("Daniel", read.GetValue(DBCharacterKey).GetString());
    EXPECT_TRUE(set->SetValue(DBCharacterKey, wxVariant("Dan")));
    EXPECT_TRUE(set->Update());
    EXPECT_EQ("Dan", CharacterAt(3));
    EXPECT_TRUE(set->CanUpdate());
}

TEST_F(DBInterfaceTest, AddDeleteBookmarksAndFind)
{
    std::unique_ptr<wbRecordSet> set = OpenSet("Characters");
    EXPECT_TRUE(set->MoveTo(1));
    EXPECT_TRUE(set->AddNew());
    // The new record goes in right after the current one, at 1 + 1 = 2, and already counts before
    // Update fills in its name.
    EXPECT_EQ(2, set->GetPosition());
    EXPECT_EQ(6, set->GetRecordCount());
    EXPECT_TRUE(set->SetValue(DBCharacterKey, wxVariant("Bea")));
    EXPECT_TRUE(set->Update());
    EXPECT_EQ("Ann,Bob,Bea,Cleo,Dan,Eve", Characters());

    wxVariant bookmark;
    EXPECT_TRUE(set->GetBookmark(bookmark));
    // The bookmark is a long that identifies the record and not its position, which is 2 at this
    // point.
    EXPECT_EQ("long", bookmark.GetType());
    EXPECT_TRUE(set->MoveTo(5));
    EXPECT_TRUE(set->MoveToBookmark(bookmark));
    EXPECT_EQ(2, set->GetPosition());
    EXPECT_EQ("Bea", BufferName(*set));

    // A record inserted in front moves the bookmarked record, and the bookmark follows it.
    wbRecord first;
    first.SetValue(DBCharacterKey, wxString("Abe"));
    m_database->InsertRecord("Characters", 0, first);
    EXPECT_TRUE(set->MoveToBookmark(bookmark));
    EXPECT_EQ(3, set->GetPosition());

    // Deleting the current record: the next one becomes current; deleting the last steps back.
    EXPECT_TRUE(set->Delete());
    EXPECT_EQ("Cleo", BufferName(*set));
    // The bookmarked record is gone, and the bookmark does not fall back to whatever took its
    // place.
    EXPECT_FALSE(set->MoveToBookmark(bookmark));
    EXPECT_TRUE(set->MoveLast());
    EXPECT_TRUE(set->Delete());
    // Eve was at 5, the last of six, so the cursor steps back to Dan at 4.
    EXPECT_EQ(4, set->GetPosition());
    EXPECT_EQ("Dan", BufferName(*set));
    EXPECT_TRUE(set->MoveTo(-1));
    EXPECT_FALSE(set->GetBookmark(bookmark));
    // With no current record the old bookmark value is overwritten with 0.
    EXPECT_EQ(0L, bookmark.GetLong());

    // Find: from the start, from the end, after and before the current record.
    set->MoveTo(0);
    const wbQuery cleo("Characters", DBCharacterKey, wxVariant("Cleo"));
    struct Case
    {
        int from, direction;
        bool found;
        int position;
    };
    // The table is now Abe, Ann, Bob, Cleo, Dan, with Cleo at 3. Direction 2 starts after the
    // current record, so from 3 it misses Cleo, and direction 3 looks only before it, so from 2 it
    // misses her too. Direction 7 is unknown and fails. A failed search leaves the position where
    // it was.
    const Case cases[] = {{0, 0, true, 3}, {4, 1, true, 3}, {1, 2, true, 3}, {3, 2, false, 3},
                          {4, 3, true, 3}, {2, 3, false, 2}, {0, 7, false, 0}};
    for (const Case& c : cases)
    {
        set->MoveTo(c.from);
        EXPECT_EQ(c.found, set->Find(cleo, c.direction)) << c.from << "/" << c.direction;
        EXPECT_EQ(c.position, set->GetPosition()) << c.from << "/" << c.direction;
    }
    qmLogCapture log;
    EXPECT_FALSE(set->Find(wbQuery("Characters", wbQUERY_TYPE_ALL_IN_TABLE), 0));
    EXPECT_TRUE(log.Contains("Only wbQUERY_TYPE_BY_COL supported for Find."));
    EXPECT_EQ(3, m_database->GetLastErrorLevel());
}

TEST_F(DBInterfaceTest, ConformRecordToSchema)
{
    wbRecord stray;
    stray.SetValue("not-a-column", wxString("x"));
    // SetRecordValues adds names it does not find, which is how a value outside the schema gets
    // into the record.
    EXPECT_TRUE(m_database->SetRecordValues("Characters", 0, stray));
    wbSchema* schema = m_document->FindSchema("Characters");
    EXPECT_TRUE(m_backEnd->ConformRecordToSchema("Characters", 0, schema));
    const pvProperties& properties = m_document->GetCharactersTable().GetRecord(0)->GetProperties();
    EXPECT_EQ(nullptr, properties.FindProperty("not-a-column"));
    // Equal counts, together with the loop below finding each remaining name in the schema, show
    // that the stray value went and the missing columns came.
    ASSERT_EQ(schema->GetColumns().GetCount(), properties.GetCount());
    // The existing property stays first; the missing columns follow in schema order.
    EXPECT_EQ(DBCharacterKey, properties.GetProperty(0)->GetName());
    EXPECT_EQ("Ann", properties.GetProperty(0)->GetValueString());
    for (size_t i = 1; i < properties.GetCount(); i++)
        EXPECT_TRUE(schema->GetColumns().FindColumn(properties.GetProperty(i)->GetName()));
    // Five characters have indexes 0 to 4, so 5 is the first one out of range.
    EXPECT_FALSE(m_backEnd->ConformRecordToSchema("Characters", 5, schema));
    EXPECT_FALSE(m_backEnd->ConformRecordToSchema("Nothing", 0, schema));

    EXPECT_TRUE(m_database->GetInterface()->ConformTableToSchema("Characters"));
    const size_t columns = schema->GetColumns().GetCount();
    // Record 4 was not conformed on its own above, so its full set of columns comes from the call
    // for the whole table.
    EXPECT_EQ(columns, m_document->GetCharactersTable().GetRecord(4)->GetProperties().GetCount());
}

// GoogleTest skips tests with the DISABLED_ prefix unless asked to run them, which keeps this
// timing out of normal runs.
TEST_F(DBInterfaceTest, DISABLED_BenchmarkDeleteRecords)
{
    for (int i = 0; i < 10000; i++)
        m_database->AppendEmptyRecord("Characters");
    wxStopWatch watch;
    // The table holds 5 + 10000 records, so only 9005 remain from index 1000 on; the count is cut
    // to that and 1000 are left.
    m_database->DeleteRecords("Characters", 1000, 10000);
    // Read before the check below so that only the deletion is timed.
    const wxLongLong deleteTime = watch.TimeInMicro();
    EXPECT_EQ(1000, m_database->GetTableRecordCount("Characters"));
    printf("deleting 9,005 of 10,005 records: %s microseconds\n", (const char*)deleteTime.ToString().utf8_str());
}
