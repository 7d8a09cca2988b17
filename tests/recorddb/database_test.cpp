/*
 * Tests the wbDatabase facade, the wbRecordSet cursor and the wbRecord and wbQuery values against
 * an in-memory back end. The database forwards calls to the back end given to SetInterface and
 * owns it from then on. A record set opens on a whole table, holds the current record in a buffer
 * and moves between position -1, before the first record, and the record count, past the last.
 * Edits change the buffer first and are lost if the cursor moves on before they are written.
 * Failures are reported through the database, which keeps the last error level.
 */
#include "recorddb/database.h"
#include "recorddb/support/memorydatabase.h"
#include "support/logcapture.h"
#include "values/streambytes.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

namespace
{
// A facade over the in-memory back end with a "People" table of three records and an empty "Props" table.
class RecordSetTest : public ::testing::Test
{
protected:
    // Builds the schemas before the tables, since each table names its schema. The back end
    // belongs to the database after SetInterface; the raw pointer is kept only to reach functions
    // that the facade does not offer.
    RecordSetTest()
    {
        m_backEnd = new qmMemoryDBInterface;
        m_database.SetInterface(m_backEnd);
        wbSchema* people = new wbSchema("People", "name");
        people->AddStringColumn("name", "Name");
        // "extra" is the column's default value; the conforming test relies on it to fill a role
        // that is absent from a record.
        people->AddStringColumn("role", "Role", "extra");
        m_backEnd->GetSchemas().AddSchema(people);
        wbSchema* props = new wbSchema("Props", "prop");
        props->AddStringColumn("prop", "Prop");
        m_backEnd->GetSchemas().AddSchema(props);
        m_backEnd->AddTable("People", "People");
        m_backEnd->AddTable("Props", "Props");
        // A second table on the People schema, so that looking up tables by schema has more than
        // one to return.
        m_backEnd->AddTable("Crew", "People");
        // The roles run lead, extra, lead, so a search that starts at the middle record has a
        // match on either side.
        m_backEnd->AddTextRecord("People", {{"name", "Ann"}, {"role", "lead"}});
        m_backEnd->AddTextRecord("People", {{"name", "Bo"}, {"role", "extra"}});
        m_backEnd->AddTextRecord("People", {{"name", "Cy"}, {"role", "lead"}});
    }

    // Reads from the record set's buffer, not from the table. A null value becomes "(null)" so
    // that it cannot be confused with an empty string.
    wxString Current(wbRecordSet& recordSet, const wxString& column = "name")
    {
        wxVariant value;
        recordSet.GetValue(column, value);
        return value.IsNull() ? wxString("(null)") : value.GetString();
    }

    wbDatabase m_database;
    qmMemoryDBInterface* m_backEnd = nullptr;
    qmLogCapture m_log;
};

// Builds the one kind of query that a record set accepts in Open.
wbQuery AllOf(const wxString& table)
{
    return wbQuery(table, wbQUERY_TYPE_ALL_IN_TABLE);
}
} // namespace

TEST(Database, WithoutBackEndEveryOperationAnswersEmpty)
{
    wbDatabase database;
    wxArrayString names;
    wbRecord record;
    wxVariant value, other;
    EXPECT_FALSE(database.IsAttached());
    EXPECT_FALSE(database.Open("x"));
    EXPECT_FALSE(database.IsOpen());
    EXPECT_FALSE(database.Commit());
    EXPECT_FALSE(database.TableExists("t"));
    EXPECT_EQ(database.GetSchema("s"), nullptr);
    EXPECT_EQ(database.GetTableSchema("t"), nullptr);
    EXPECT_FALSE(database.GetTableNames(names));
    EXPECT_FALSE(database.GetSchemaNames(names));
    // Here 0 means that nothing was appended, yet 0 is also the index of the first record appended
    // to an empty table. The result alone cannot tell failure from success.
    EXPECT_EQ(database.AppendRecord("t", record), 0);
    EXPECT_EQ(database.GetTableRecordCount("t"), 0);
    EXPECT_FALSE(database.GetFieldValue("t", 0, "c", value));
    EXPECT_FALSE(database.ReservedFieldOperation("t", 0, value, other));
    // A search answers -1 when it finds nothing, because 0 is a real record index.
    EXPECT_EQ(database.FindRecord("t", "c", value), -1);
    // With no back end the report is refused, and its level 2 is not kept either.
    EXPECT_FALSE(database.ReportError("m", 2));
    EXPECT_EQ(database.GetLastErrorLevel(), 0);
}

TEST(Database, ForwardsToTheBackEndAndClosesItOnDestruction)
{
    qmLogCapture log;
    auto database = std::make_unique<wbDatabase>();
    auto* backEnd = new qmMemoryDBInterface;
    database->SetInterface(backEnd);
    // SetInterface also gives the back end a pointer back to its database.
    EXPECT_EQ(backEnd->GetDatabase(), database.get());
    backEnd->GetSchemas().AddSchema(new wbSchema("S", "k"));
    EXPECT_TRUE(database->CreateTable("T", backEnd->GetSchema("S")));
    EXPECT_TRUE(database->TableExists("T"));
    EXPECT_EQ(database->GetTableSchema("T")->GetName(), "S");

    wbRecord record;
    record.SetValue("k", "one");
    EXPECT_EQ(database->AppendRecord("T", record), 0);
    // Inserting at 0 pushes the appended record to index 1, so the calls below that use index 1
    // act on the record appended first.
    EXPECT_EQ(database->InsertRecord("T", 0, record), 0);
    EXPECT_EQ(database->GetTableRecordCount("T"), 2);
    EXPECT_TRUE(database->SetFieldValue("T", 1, "k", wxVariant(wxString("two"))));
    EXPECT_EQ(database->FindRecord("T", "k", wxVariant(wxString("two"))), 1);
    wxVariant value;
    EXPECT_TRUE(database->GetFieldValue("T", 1, "k", value));
    EXPECT_EQ(value.GetString(), "two");
    // Ten records are asked for but only one exists from index 1 on. The count is cut to what is
    // there, and record 0 stays.
    EXPECT_TRUE(database->DeleteRecords("T", 1, 10));
    EXPECT_EQ(database->GetTableRecordCount("T"), 1);

    // Commit is forwarded only while the back end is open; the base answers false.
    EXPECT_FALSE(database->Commit());

    EXPECT_TRUE(database->ReportError("Something broke", 3));
    EXPECT_EQ(database->GetLastErrorLevel(), 3);
    // A negative level logs the message but leaves the last level at 3.
    EXPECT_TRUE(database->ReportError("Keeps the level", -1));
    EXPECT_EQ(database->GetLastErrorLevel(), 3);
    EXPECT_TRUE(log.Contains("Something broke"));

    // A back end that is not open is deleted without being closed; an open one is closed first.
    int closes = 0;
    bool deleted = false;
    // The back end writes to these two locals when it is closed and deleted, so it has to be gone
    // before they are.
    backEnd->WatchLifetime(&closes, &deleted);
    backEnd->SetOpen(false);
    // This deletes the back end, so the raw pointer must not be used afterwards.
    database->DeleteInterface();
    EXPECT_FALSE(database->IsAttached());
    EXPECT_TRUE(deleted);
    EXPECT_EQ(closes, 0);

    auto* open = new qmMemoryDBInterface;
    // The flag is still true from the first back end and must be cleared, or the last check would
    // pass without a second deletion.
    deleted = false;
    open->WatchLifetime(&closes, &deleted);
    database->SetInterface(open);
    // The database is destroyed here and not at the end of the scope, where the two watched locals
    // would go before it. The new back end counts as open without any SetOpen call, so one close
    // is expected.
    database.reset();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(deleted);
}

TEST_F(RecordSetTest, WalkingATableReadsEveryRecordInOrder)
{
    wbRecordSet recordSet(&m_database, AllOf("People"));
    ASSERT_TRUE(recordSet.Open());
    EXPECT_TRUE(recordSet.IsOpen());
    EXPECT_EQ(recordSet.GetColumnCount(), 2);
    EXPECT_EQ(recordSet.GetColumnName(1), "role");
    // A column index past the last one gives an empty name, not an error.
    EXPECT_EQ(recordSet.GetColumnName(2), "");
    ASSERT_TRUE(recordSet.MoveFirst());
    wxArrayString seen;
    while (!recordSet.IsEof())
    {
        seen.push_back(Current(recordSet));
        // Moving on from the last record, position 2, succeeds and lands on 3, which is the end.
        // The assertion therefore holds in every round, and it also stops the loop should a move
        // ever fail.
        ASSERT_TRUE(recordSet.MoveNext());
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], "Cy");
    // On the last record MoveNext already went past it; a further call is refused.
    EXPECT_FALSE(recordSet.MoveNext());
    EXPECT_EQ(recordSet.GetPosition(), 3);
    EXPECT_TRUE(recordSet.Close());
}

TEST_F(RecordSetTest, AnEmptyTableOpensBeforeItsFirstRecord)
{
    wbRecordSet recordSet(&m_database, AllOf("Props"));
    ASSERT_TRUE(recordSet.Open());
    // With no record to load, opening leaves the cursor at -1. That is before the first record but
    // not at the end, so IsEof alone does not reveal an empty table until MoveFirst is called.
    EXPECT_EQ(recordSet.GetPosition(), -1);
    EXPECT_TRUE(recordSet.IsBof());
    EXPECT_FALSE(recordSet.IsEof());
    // The Props schema has a column, yet the count is 0: with no current record there are no
    // columns to count.
    EXPECT_EQ(recordSet.GetColumnCount(), 0);
    // MoveFirst goes to position 0, which equals the record count of 0 and is therefore the end.
    ASSERT_TRUE(recordSet.MoveFirst());
    EXPECT_TRUE(recordSet.IsEof());
    EXPECT_EQ(recordSet.GetRecordCount(), 0);
}

TEST_F(RecordSetTest, MoveToStaysEmptiesAtTheEndAndRefusesBeyond)
{
    wbRecordSet recordSet(&m_database, AllOf("People"));
    ASSERT_TRUE(recordSet.Open());
    // Moving to the current position does not reload: an unsaved change stays in the buffer.
    ASSERT_TRUE(recordSet.SetValueText("name", "Changed"));
    EXPECT_TRUE(recordSet.MoveTo(0));
    EXPECT_EQ(Current(recordSet), "Changed");
    // Position 3 equals the record count. It is a valid place to move to, but it holds no record,
    // so the buffer is emptied and the name reads as null.
    EXPECT_TRUE(recordSet.MoveTo(3));
    EXPECT_TRUE(recordSet.IsEof());
    EXPECT_EQ(Current(recordSet), "(null)");
    // The allowed range is -1 to 3 for three records. A refused move leaves the cursor where it
    // was.
    EXPECT_FALSE(recordSet.MoveTo(4));
    EXPECT_FALSE(recordSet.MoveTo(-2));
    EXPECT_EQ(recordSet.GetPosition(), 3);
    EXPECT_TRUE(recordSet.MoveTo(-1));
    EXPECT_TRUE(recordSet.IsBof());
    EXPECT_TRUE(recordSet.MoveLast());
    EXPECT_EQ(Current(recordSet), "Cy");
    EXPECT_TRUE(recordSet.MovePrevious());
    EXPECT_EQ(Current(recordSet), "Bo");
    // The unsaved change was lost when the cursor left the record.
    EXPECT_TRUE(recordSet.MoveFirst());
    EXPECT_EQ(Current(recordSet), "Ann");
}

TEST_F(RecordSetTest, FindInEveryDirection)
{
    wbRecordSet recordSet(&m_database, AllOf("People"));
    ASSERT_TRUE(recordSet.Open());
    // Matches records 0 and 2, but not record 1, where most of the cases start.
    const wbQuery lead("People", "role", wxVariant(wxString("lead")));
    ASSERT_TRUE(recordSet.MoveTo(1));
    // From record 1, directions 0 and 3 reach record 0, and 1 and 2 reach record 2. Directions 2
    // and 3 leave out the current record: from record 2, direction 2 finds nothing although that
    // record is itself a lead. Direction 4 is unknown and fails. Whenever nothing is found, the
    // position is unchanged.
    struct Case
    {
        int direction;
        int from;
        bool found;
        int position;
    } cases[] = {{0, 1, true, 0}, {1, 1, true, 2}, {2, 1, true, 2}, {3, 1, true, 0},
                 {2, 2, false, 2}, {3, 0, false, 0}, {4, 1, false, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " from " << c.from);
        // A successful search moves the cursor, so each case has to set its own starting point.
        ASSERT_TRUE(recordSet.MoveTo(c.from));
        EXPECT_EQ(recordSet.Find(lead, c.direction), c.found);
        EXPECT_EQ(recordSet.GetPosition(), c.position);
    }
    EXPECT_TRUE(recordSet.FindFirst(wbQuery("People", "name", wxVariant(wxString("Cy")))));
    // A match is also loaded into the buffer, so its other columns can be read at once.
    EXPECT_EQ(Current(recordSet, "role"), "lead");
    // Text comparison respects case, so "cy" does not match "Cy".
    EXPECT_FALSE(recordSet.FindFirst(wbQuery("People", "name", wxVariant(wxString("cy")))));

    wbRecordSet empty(&m_database, AllOf("Props"));
    ASSERT_TRUE(empty.Open());
    EXPECT_FALSE(empty.FindFirst(wbQuery("Props", "prop", wxVariant(wxString("x")))));
}

TEST_F(RecordSetTest, RequestErrorsAreReportedWithTheirLevels)
{
    struct Case
    {
        const char* what;
        wbQuery query;
        // Chooses where the query goes: true passes it to Find on a set that is already open,
        // false passes it to Open.
        bool find;
        const char* message;
        int level;
    } cases[] = {
        {"no table name", AllOf(""), false, "Table name must be specified.", 2},
        {"unknown table", AllOf("Nobody"), false, "Table name is invalid.", 2},
        {"query by column", wbQuery("People", "name", wxVariant(wxString("Ann"))), false,
         "Only wbQUERY_TYPE_ALL_IN_TABLE is supported.", 3},
        {"find of all", AllOf("People"), true, "Only wbQUERY_TYPE_BY_COL supported for Find.", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The log and the level are reset for each case, so that an earlier error cannot satisfy a
        // later check.
        m_log.Clear();
        m_database.SetLastErrorLevel(0);
        wbRecordSet recordSet(&m_database, c.find ? AllOf("People") : c.query);
        if (c.find)
        {
            ASSERT_TRUE(recordSet.Open());
            EXPECT_FALSE(recordSet.Find(c.query, 0));
        }
        else
            EXPECT_FALSE(recordSet.Open());
        EXPECT_TRUE(m_log.Contains(c.message)) << m_log.All();
        EXPECT_EQ(m_database.GetLastErrorLevel(), c.level);
    }
}

TEST_F(RecordSetTest, WithoutDatabaseOrAfterCloseEveryOperationFails)
{
    wbRecordSet closed(&m_database, AllOf("People"));
    ASSERT_TRUE(closed.Open());
    // Closing also detaches the set from its database. That is why Open fails below until
    // SetDatabase is called again, and why a closed set and one that never had a database can
    // share the same checks.
    ASSERT_TRUE(closed.Close());
    wbRecordSet detached;
    for (wbRecordSet* recordSet : {&closed, &detached})
    {
        wxVariant value;
        wbRecord record;
        EXPECT_FALSE(recordSet->Open());
        EXPECT_FALSE(recordSet->Close());
        EXPECT_FALSE(recordSet->MoveFirst());
        EXPECT_FALSE(recordSet->MoveTo(0));
        EXPECT_FALSE(recordSet->AddNew());
        // IsEof answers false on a closed set, so a loop that tests nothing else would not end. It
        // must check the result of its moves as well.
        EXPECT_FALSE(recordSet->IsEof());
        EXPECT_FALSE(recordSet->IsOpen());
        EXPECT_FALSE(recordSet->GetValue("name", value));
        EXPECT_FALSE(recordSet->GetRecord(record));
        EXPECT_EQ(recordSet->GetPosition(), -1);
        EXPECT_EQ(recordSet->GetRecordCount(), 0);
        // The count is -1 without a database, as opposed to 0 for an open table that has no
        // records.
        EXPECT_EQ(recordSet->GetColumnCount(), -1);
        EXPECT_EQ(recordSet->GetColumnName(0), "");
    }
    closed.SetDatabase(&m_database);
    EXPECT_TRUE(closed.Open());
    EXPECT_EQ(Current(closed), "Ann");
}

TEST_F(RecordSetTest, ChangesReachTheTableOnlyThroughUpdateOrClose)
{
    wbRecordSet recordSet(&m_database, AllOf("People"));
    ASSERT_TRUE(recordSet.Open());
    ASSERT_TRUE(recordSet.SetValueText("role", "villain"));
    // Moving on throws the edit away without writing it, so the table still has "lead" in record
    // 0.
    ASSERT_TRUE(recordSet.MoveNext());
    wxVariant stored;
    m_database.GetFieldValue("People", 0, "role", stored);
    EXPECT_EQ(stored.GetString(), "lead");

    ASSERT_TRUE(recordSet.SetValueText("role", "villain"));
    // Close writes the pending edit of the current record, in contrast to a move.
    ASSERT_TRUE(recordSet.Close());
    m_database.GetFieldValue("People", 1, "role", stored);
    EXPECT_EQ(stored.GetString(), "villain");
}

TEST_F(RecordSetTest, AddNewDeleteAndBookmarks)
{
    wbRecordSet recordSet(&m_database, AllOf("People"));
    ASSERT_TRUE(recordSet.Open());
    wxVariant bookmark;
    // The bookmark is taken on Cy, at position 2, before another record is inserted ahead of it.
    ASSERT_TRUE(recordSet.MoveTo(2));
    ASSERT_TRUE(recordSet.GetBookmark(bookmark));
    EXPECT_EQ(bookmark.GetType(), "long");

    ASSERT_TRUE(recordSet.MoveTo(0));
    ASSERT_TRUE(recordSet.AddNew());
    // The new record goes in directly after the current one, so from position 0 it lands on 1 and
    // becomes current.
    EXPECT_EQ(recordSet.GetPosition(), 1);
    wbRecord values;
    values.SetValue("name", "New");
    // SetRecord fills the new record that AddNew made; the table grows by one, from three to four.
    ASSERT_TRUE(recordSet.SetRecord(values));
    EXPECT_EQ(m_database.GetTableRecordCount("People"), 4);

    // A bookmark follows its record, not its position: the insertion pushed Cy from 2 to 3, and
    // the bookmark still finds it.
    ASSERT_TRUE(recordSet.MoveToBookmark(bookmark));
    EXPECT_EQ(recordSet.GetPosition(), 3);
    EXPECT_EQ(Current(recordSet), "Cy");

    ASSERT_TRUE(recordSet.Delete());
    // After a deletion the cursor steps back to the record before, here from 3 to 2.
    EXPECT_EQ(recordSet.GetPosition(), 2);
    EXPECT_EQ(Current(recordSet), "Bo");
    // The record behind the bookmark is gone, so the move is refused and does not land on a
    // neighbour.
    EXPECT_FALSE(recordSet.MoveToBookmark(bookmark));

    // Three records are left, so position 3 is the end. There is no record to mark, and the old
    // bookmark value is overwritten with 0.
    ASSERT_TRUE(recordSet.MoveTo(3));
    EXPECT_FALSE(recordSet.GetBookmark(bookmark));
    EXPECT_EQ(bookmark.GetLong(), 0);
}

TEST_F(RecordSetTest, TablesAndSchemaNames)
{
    wxArrayString names;
    // This entry must disappear, which shows that the list is cleared and not appended to.
    names.push_back("stale");
    ASSERT_TRUE(m_database.GetSchemaNames(names));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "People");
    EXPECT_EQ(names[1], "Props");

    wxArrayString tables;
    ASSERT_TRUE(m_database.GetTableNamesForSchema("People", tables));
    ASSERT_EQ(tables.size(), 2u);
    // Tables come in the order they were added, and Props is left out because it uses another
    // schema.
    EXPECT_EQ(tables[1], "Crew");
}

TEST_F(RecordSetTest, ConformingRecordsToTheirSchema)
{
    wbRecord odd;
    // This record lacks the role column and has one that the schema does not know. Conforming must
    // repair both.
    odd.SetValue("name", "Dee");
    odd.SetValue("shoe-size", 9L);
    m_database.AppendRecord("People", odd);
    wbSchema* schema = m_backEnd->GetSchema("People");
    // The column is added after the records, so none of the four has a value for it yet.
    schema->AddStringColumn("home", "Home", "unknown");

    // The indexes run from 0 to 3, so 4 is just past the last record and is refused.
    EXPECT_FALSE(m_backEnd->ConformRecordToSchema("People", 4, schema));
    EXPECT_FALSE(m_backEnd->ConformRecordToSchema("Nobody", 0, schema));
    ASSERT_TRUE(m_backEnd->ConformTableToSchema("People"));
    for (int index = 0; index < 4; ++index)
    {
        wbRecord record;
        ASSERT_TRUE(m_database.GetRecordValues("People", index, record));
        // Three values remain: name, role and home. Absent ones are filled from the schema's
        // defaults and unknown ones are removed.
        EXPECT_EQ(record.GetCount(), 3u);
        EXPECT_EQ(record.GetValue("home").GetString(), "unknown");
        EXPECT_FALSE(record.HasValue("shoe-size"));
    }
    wbRecord dee;
    m_database.GetRecordValues("People", 3, dee);
    EXPECT_EQ(dee.GetValue("role").GetString(), "extra");
    EXPECT_FALSE(m_backEnd->ConformTableToSchema("Nobody"));
}

TEST_F(RecordSetTest, RecordsWriteAndReadBack)
{
    wbRecordSet recordSet(&m_database, AllOf("People"));
    ASSERT_TRUE(recordSet.Open());
    wbRecord record;
    // A name with a letter outside ASCII shows whether text survives the trip through bytes.
    record.SetValue("name", wxString::FromUTF8("Zo\xC3\xAB"));
    record.SetValue("age", 41L);
    record.SetValue("cast", true);
    wxMemoryOutputStream out;
    ASSERT_TRUE(recordSet.WriteRecord(record, out));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    // The stream starts with the number of values, 3, as four bytes with the lowest first.
    EXPECT_EQ(Hex(bytes.substr(0, 4)), "03 00 00 00");

    wbRecord read;
    // Reading merges into the record. The age is overwritten in its place, "kept" stays, and name
    // and cast are added: two plus three minus the shared one makes four.
    read.SetValue("age", 1L);
    read.SetValue("kept", "yes");
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(recordSet.ReadRecord(read, in));
    EXPECT_EQ(read.GetCount(), 4u);
    EXPECT_EQ(read.GetValueAt(0)->GetName(), "age");
    EXPECT_EQ(read.GetValue("age").GetLong(), 41);
    EXPECT_EQ(read.GetValue("name").GetString(), wxString::FromUTF8("Zo\xC3\xAB"));

    // Tries every possible truncation, from an empty stream to one byte short. Each must fail and
    // leave the record with its single value, so nothing may be stored until the whole record has
    // been read.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        wbRecord partial;
        partial.SetValue("kept", "yes");
        wxMemoryInputStream shorter(bytes.data(), cut);
        EXPECT_FALSE(recordSet.ReadRecord(partial, shorter)) << "cut at " << cut;
        EXPECT_EQ(partial.GetCount(), 1u);
    }
    // Replaces the count by an enormous one while the data for just three values follows. The read
    // has to fail and not trust the count.
    const std::string huge = Bytes("FFFFFFFF") + bytes.substr(4);
    wxMemoryInputStream hugeIn(huge.data(), huge.size());
    EXPECT_FALSE(recordSet.ReadRecord(read, hugeIn));
}

TEST(Records, ValuesKeepTheirPlacesAndChangesAreTracked)
{
    wbRecord record;
    record.SetValue("a", "1");
    record.SetValue("b", 2);
    record.SetValue("c", 2.5);
    record.SetValue("d", wxDateTime(wxLongLong(0)));
    // Setting a name that exists replaces the value in place, so the count stays 4 and the index
    // stays 0.
    record.SetStringValue("a", "one");
    ASSERT_EQ(record.GetCount(), 4u);
    EXPECT_EQ(record.FindValueIndex("a"), 0);
    EXPECT_EQ(record.GetValue("a").GetString(), "one");
    // The value was given as an int, but the variant holds it as a long.
    EXPECT_EQ(record.GetValue("b").GetType(), "long");
    EXPECT_EQ(record.GetValue("d").GetType(), "datetime");
    EXPECT_TRUE(record.GetValue("absent").IsNull());
    // Column names are matched with their case.
    EXPECT_EQ(record.FindValueIndex("A"), -1);

    // Both calls mark the same set of columns and a repeated mark counts once, so a, a and b give
    // two changed columns.
    record.SetChanged("a");
    record.MarkChanged("a");
    record.SetChanged("b");
    EXPECT_EQ(record.GetChangedColumns().size(), 2u);
    record.SetChanged("a", false);
    EXPECT_FALSE(record.IsChanged("a"));
    EXPECT_TRUE(record.IsChanged("b"));

    wbRecord copy;
    // The target's own mark shows what Copy does with marks: values and facets are taken over, but
    // "z" remains and the source's mark on "b" does not arrive.
    copy.SetChanged("z");
    record.GetFacets().SetFacet("f", "v");
    copy.Copy(record);
    EXPECT_EQ(copy.GetCount(), 4u);
    EXPECT_EQ(copy.GetFacets().GetFacetString("f"), "v");
    EXPECT_TRUE(copy.IsChanged("z"));
    EXPECT_FALSE(copy.IsChanged("b"));

    // Unlike Copy, Clear covers the values, the facets and the change marks together.
    record.Clear();
    EXPECT_EQ(record.GetCount(), 0u);
    EXPECT_EQ(record.GetFacets().GetCount(), 0u);
    EXPECT_TRUE(record.GetChangedColumns().empty());
}

TEST(Queries, ConstructorsClearAndCopy)
{
    EXPECT_EQ(wbQuery().GetType(), wbQUERY_TYPE_NONE);
    // The constructor picks the type from its arguments: a table alone, a table with an explicit
    // type, or a table with a column and a value.
    EXPECT_EQ(wbQuery("T").GetType(), wbQUERY_TYPE_TABLE);
    EXPECT_EQ(wbQuery("T", wbQUERY_TYPE_ALL_IN_TABLE).GetType(), wbQUERY_TYPE_ALL_IN_TABLE);
    wbQuery byColumn("T", "c", wxVariant(3L));
    EXPECT_EQ(byColumn.GetType(), wbQUERY_TYPE_BY_COL);
    wxArrayString columns;
    columns.push_back("x");
    // Columns and text are set in addition, so that the copy is checked for every field and not
    // only those from the constructor.
    byColumn.SetColumns(columns);
    byColumn.SetText("more");
    wbQuery copy;
    copy.Copy(byColumn);
    EXPECT_EQ(copy.GetTableName(), "T");
    EXPECT_EQ(copy.GetColumnName(), "c");
    EXPECT_EQ(copy.GetValue().GetLong(), 3);
    EXPECT_EQ(copy.GetColumns().size(), 1u);
    EXPECT_EQ(copy.GetText(), "more");
    copy.Clear();
    EXPECT_EQ(copy.GetType(), 0);
    EXPECT_TRUE(copy.GetTableName().empty());
    EXPECT_TRUE(copy.GetValue().IsNull());
    EXPECT_TRUE(copy.GetColumns().empty());
}
