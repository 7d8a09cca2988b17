/*
 * Checks tables of name and value strings, the collections that hold them, a panel that edits
 * them, and a keyword table that replaces words in a text. Tables are built in memory, sent
 * through an INI file, delimited text or a binary stream, and compared with what comes back. The
 * binary form is a table count followed by typed, named records, with an end record closing a
 * table; several tests damage or imitate parts of it to pin down how reading reacts. The panel
 * test needs a real window, since it works through a text control.
 */
#include "values/stringtable.h"
#include "values/typedstream.h"
#include "streambytes.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace
{
// Entries keep the order of the list, which the index checks rely on. A name given twice would
// leave one entry with the later value, as SetValue replaces.
wxStringTable MakeTable(const wxString& name, std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    wxStringTable table(name);
    for (const auto& p : pairs)
        table.SetValue(p.first, p.second);
    return table;
}
}

TEST(StringTable, LookupAndEditing)
{
    wxStringTable table = MakeTable("t", {{"hello", "bonjour"}, {"empty", ""}});
    EXPECT_EQ("bonjour", table.Lookup("hello"));
    // An unknown name comes back as itself even with false. The flag matters for entries that
    // exist with an empty value: true gives the name, false the empty value.
    EXPECT_EQ("absent", table.Lookup("absent", false));
    EXPECT_EQ("empty", table.Lookup("empty", true));
    EXPECT_EQ("", table.GetTranslation("empty", false));
    EXPECT_EQ("", table.Lookup(""));
    EXPECT_EQ("empty", table.GetValue(1, true));
    // Names are compared with case.
    EXPECT_EQ(-1, table.Find("Hello"));

    // Setting a known name replaces its value at the same index, so the count stays at 2.
    table.SetValue("hello", "salut");
    EXPECT_EQ(2u, table.GetCount());
    EXPECT_EQ("salut", table.GetValue(0));
    table.SetNameAt(0, "hi");
    EXPECT_EQ(0, table.Find("hi"));
    EXPECT_EQ(-1, table.Find("hello"));
    // Removing index 0 moves the later entries down, so "empty" goes from 1 to 0.
    table.Remove("hi");
    EXPECT_EQ(0, table.Find("empty"));
    // An index past the end is ignored.
    table.RemoveAt(7);
    EXPECT_EQ(1u, table.GetCount());

    wxStringTable other = MakeTable("o", {{"empty", "full"}, {"new", "n"}});
    // Without overwriting, only unknown names are added. "empty" exists, so it keeps its empty
    // value although the other table has "full".
    table.Merge(other, false);
    EXPECT_EQ("", table.GetValue(0));
    EXPECT_EQ("n", table.Lookup("new"));
    table.Merge(other, true);
    EXPECT_EQ("full", table.Lookup("empty"));

    wxStringTable sorted = MakeTable("s", {{"B", "1"}, {"a", "2"}, {"C", "3"}});
    // The order is by character code, capitals before small letters, hence B, C, a. Values move
    // with their names: "a" still has "2".
    sorted.Sort();
    EXPECT_EQ("B", sorted.GetName(0));
    EXPECT_EQ("C", sorted.GetName(1));
    EXPECT_EQ("a", sorted.GetName(2));
    EXPECT_EQ("2", sorted.GetValue(2));
    EXPECT_TRUE(sorted.Equals(wxStringTable(sorted)));
    EXPECT_FALSE(sorted.Equals(table));
}

TEST(StringTable, IniFileRoundTripAndMissingEntries)
{
    qmTempDir dir;
    const wxString path = dir.File("table.ini");
    wxStringTable table = MakeTable("Captions", {{"one", "eins"}, {"two", " zwei "}, {"three", "drei=3"}});
    ASSERT_TRUE(table.SaveToIniFile(path));
    const std::string text = qmReadFileBytes(path);
    EXPECT_NE(std::string::npos, text.find("[Table]"));
    EXPECT_NE(std::string::npos, text.find("TableName=Captions"));
    EXPECT_NE(std::string::npos, text.find("String0_Name=one"));

    // Loading updates the table instead of replacing it. An entry the file lacks stays at its
    // index but loses its value, so the one old and three loaded entries make 4.
    wxStringTable read = MakeTable("", {{"kept", "old"}});
    ASSERT_TRUE(read.LoadFromIniFile(path));
    EXPECT_EQ("Captions", read.GetTableName());
    ASSERT_EQ(4u, read.GetCount());
    EXPECT_EQ("kept", read.GetName(0));
    EXPECT_EQ("", read.GetValue(0));
    // Blanks at the ends of a value and an equals sign inside it must survive the file.
    EXPECT_EQ(" zwei ", read.Lookup("two"));
    EXPECT_EQ("drei=3", read.Lookup("three"));
    EXPECT_FALSE(read.LoadFromIniFile(dir.File("missing.ini")));

    // A group repeated further down (as a hand edit leaves it) is damage: refused without an assertion,
    // and the table keeps what it held.
    const wxString repeated = dir.Write("repeated.ini", "[Strings]\nString0_Name=a\n[Table]\nTableName=T\n"
                                                        "[Strings]\nString0_Value=x\n");
    const wxString before = read.GetTableName();
    EXPECT_FALSE(read.LoadFromIniFile(repeated));
    // The file names its table "T" before the repeated group, so an unchanged name shows that
    // nothing was taken over from a file that is refused.
    EXPECT_EQ(before, read.GetTableName());
    EXPECT_EQ("drei=3", read.Lookup("three"));
}

TEST(StringTable, TextExportAndImport)
{
    qmTempDir dir;
    wxStringTable table = MakeTable("t", {{"name", "value"}});
    // The accented letter is two bytes in UTF-8 (C3 A9) but the single byte E9 in the exported
    // file, which shows that the encoding argument is applied.
    table.SetValue(wxString::FromUTF8("caf\xC3\xA9"), "x");
    const wxString path = dir.File("table.txt");
    ASSERT_TRUE(table.ExportText(path, " = ", "ISO-8859-1"));
    EXPECT_EQ("name = value\ncaf\xE9 = x\n", qmReadFileBytes(path));

    wxStringTable read;
    ASSERT_TRUE(read.ImportText(path, " = ", "ISO-8859-1"));
    // The text holds only the pairs, not the table name.
    EXPECT_TRUE(read.Equals(table));

    // With a line break as separator, names and values take turns on whole lines and are trimmed.
    // The fifth line has no partner and is dropped, leaving 2 entries.
    const wxString pairs = dir.Write("pairs.txt", "first\n 1 \nsecond\n2\nodd\n");
    wxStringTable paired;
    ASSERT_TRUE(paired.ImportText(pairs, "\n", ""));
    EXPECT_EQ(2u, paired.GetCount());
    EXPECT_EQ("1", paired.Lookup("first"));

    // A line is split at its first separator only, so "a:1:2" gives "a" and "1:2". Lines without
    // one are skipped.
    const wxString mixed = dir.Write("mixed.txt", "a:1:2\nno separator\n b :c\n");
    wxStringTable split;
    ASSERT_TRUE(split.ImportText(mixed, ":", ""));
    EXPECT_EQ("1:2", split.Lookup("a"));
    EXPECT_EQ("c", split.Lookup("b"));
    EXPECT_EQ(2u, split.GetCount());
    EXPECT_FALSE(split.ImportText(dir.File("missing.txt"), ":", ""));
}

TEST(StringTables, StreamFormRoundTripAndDamage)
{
    wxStringTables tables;
    wxStringTable unsorted = MakeTable("kept order", {{"B", "1"}, {"a", "2"}, {"C", "3"}});
    // A table that is not sortable must be written in its own order; the second table, with the
    // same entries, gets sorted.
    unsorted.SetSortable(false);
    tables.Add(unsorted);
    tables.Add(MakeTable("sorted", {{"B", "1"}, {"a", "2"}, {"C", "3"}}));
    tables.SetModified();

    wxMemoryOutputStream out;
    ASSERT_TRUE(tables.Write(out));
    // A successful Write clears the modified flag.
    EXPECT_FALSE(tables.IsModified());
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    // Numbers are 32 bits with the low byte first. After the count of 2, a record is its type
    // name, its own name and the value, with strings preceded by their length: 0A stands before
    // the ten characters of "kept order". A bool takes one byte.
    const std::string start = Bytes("02 00 00 00 06 00 00 00 'string' 05 00 00 00 '_name' 0A 00 00 00 'kept order'"
                                    "04 00 00 00 'bool' 09 00 00 00 '_sortable' 00");
    EXPECT_EQ(Hex(start), Hex(bytes.substr(0, start.size())));

    wxStringTables read;
    {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        ASSERT_TRUE(read.Read(in));
    }
    ASSERT_EQ(2u, read.GetCount());
    EXPECT_EQ("kept order", read.GetTable(0)->GetTableName());
    EXPECT_FALSE(read.GetTable(0)->IsSortable());
    EXPECT_EQ("B", read.GetTable(0)->GetName(0));
    EXPECT_EQ("a", read.GetTable(0)->GetName(1));
    EXPECT_EQ("C", read.GetTable(1)->GetName(1));
    EXPECT_EQ("a", read.GetTable(1)->GetName(2));
    EXPECT_EQ(1, read.FindTableIndex("sorted"));
    EXPECT_EQ(nullptr, read.FindTable("none"));
    EXPECT_EQ(2u, read.GetTableNames().size());

    // Every shorter input is damage.
    for (size_t cut = 0; cut < bytes.size(); cut += 3)
    {
        // Lengths go up in steps of three, from 0, where even the table count is missing.
        wxMemoryInputStream in(bytes.data(), cut);
        wxStringTables partial;
        EXPECT_FALSE(partial.Read(in)) << cut;
    }
    // A wild table count with nothing behind it ends with the input.
    const std::string wild = Bytes("FF FF FF FF");
    // The count reads as 4294967295, so Read has to stop at the first record it cannot get rather
    // than trust the number.
    wxMemoryInputStream in(wild.data(), wild.size());
    EXPECT_FALSE(read.Read(in));

    qmTempDir dir;
    ASSERT_TRUE(tables.WriteFile(dir.File("tables.dat")));
    wxStringTables fromFile;
    ASSERT_TRUE(fromFile.ReadFile(dir.File("tables.dat")));
    EXPECT_EQ(2u, fromFile.GetCount());
    wxStringTables copy(fromFile);
    EXPECT_TRUE(copy.Equals(fromFile));
    // Index 9 is past the two tables and still gives true, so the result does not tell whether a
    // table was removed.
    EXPECT_TRUE(copy.RemoveAt(9));
    EXPECT_TRUE(copy.RemoveAt(0));
    EXPECT_FALSE(copy.Equals(fromFile));
}

TEST(StringTables, RecordNamedNameIsTheTableName)
{
    wxMemoryOutputStream out;
    {
        wxDataOutputStream data(out);
        // The stream is built by hand because the table name comes after an entry here, whereas
        // Write puts it first. Reading must recognise it by its record name, not its position, and
        // not count it as an entry.
        data.Write32(1);
        wxWriteStringVariant("entry value", "entry", out, data);
        wxWriteStringVariant("Real name", "_name", out, data);
        wxWriteVariantEnd(out, data);
    }
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxStringTables tables;
    ASSERT_TRUE(tables.Read(in));
    EXPECT_EQ("Real name", tables.GetTable(0)->GetTableName());
    EXPECT_EQ(1u, tables.GetTable(0)->GetCount());
}

TEST(StringTables, EntryLookingLikeTheEndRecordDoesNotEndTheTable)
{
    // An entry "*END*" = "*END*" must not be taken for the end of its table: the entries after it and
    // the next table would be lost.
    wxStringTables tables;
    wxStringTable first = MakeTable("first", {{"a", "1"}, {"*END*", "*END*"}, {"z", "2"}});
    // Keeps the look-alike entry in the middle, so that entries stand on both sides of it.
    first.SetSortable(false);
    tables.Add(first);
    tables.Add(MakeTable("second", {{"*END*", "other"}, {"b", "3"}}));

    wxMemoryOutputStream out;
    ASSERT_TRUE(tables.Write(out));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&bytes[0], bytes.size());

    wxStringTables read;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(read.Read(in));
    // Stopping early at the look-alike would leave bytes unread.
    EXPECT_TRUE(in.Eof() || in.TellI() == static_cast<wxFileOffset>(bytes.size()));
    ASSERT_EQ(2u, read.GetCount());
    const wxStringTable* table = read.GetTable(0);
    ASSERT_EQ(3u, table->GetCount());
    EXPECT_EQ("*END*", table->GetName(1));
    EXPECT_EQ("*END*", table->GetValue(1));
    EXPECT_EQ("2", table->Lookup("z"));
    EXPECT_TRUE(read.Equals(tables));
    EXPECT_EQ("other", read.GetTable(1)->Lookup("*END*"));
}

TEST(StringTablePanel, EditsTheTableInPlace)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "tables");
    wxStringTable table = MakeTable("t", {{"first", "1"}, {"second", "2"}});
    // The panel works on the table through this pointer, not on a copy, so edits show up in the
    // local table.
    wxStringTablePanel* panel = new wxStringTablePanel(&table, frame);
    EXPECT_EQ("panel", panel->GetName());
    // The value fields share the name "text", and the search returns the first, which belongs to
    // the first entry.
    wxTextCtrl* text = wxDynamicCast(panel->FindWindow("text"), wxTextCtrl);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ("1", text->GetValue());
    // ChangeValue sends no text event, so the new value can reach the table only through the
    // transfer below.
    text->ChangeValue("one");
    ASSERT_TRUE(panel->TransferDataFromWindow());
    EXPECT_EQ("one", table.Lookup("first"));

    table.SetValue("third", "3");
    // Rebuild makes controls for the entries the table has now. A count of exactly 3 also shows
    // that the two old fields are gone; otherwise there would be 5.
    panel->Rebuild();
    int texts = 0;
    for (wxWindow* child : panel->GetChildren())
        texts += child->GetName() == "text";
    EXPECT_EQ(3, texts);
    frame->Destroy();
}

TEST(KeywordTable, ReplaceAndSort)
{
    // Entries are given the addresses of these strings, which are declared before the table and
    // therefore outlive it.
    const wxString hero = "Ada", place = "the mill", none;
    wxKeywordTable table;
    table.Add("HERO", &hero);
    table.Add(wxKeywordEntry("PLACE", &place));
    // An empty keyword must have no effect on the text.
    table.Add("", &none);
    table.Append("mill", &hero);  // works on what the entries before it left
    // A second entry for a keyword is kept, but the first one decides replacement and lookup.
    table.Add("HERO", &place);

    wxString text = "HERO went to PLACE.";
    EXPECT_TRUE(table.ReplaceKeywords(text));
    // Entries are applied in turn: HERO becomes "Ada", PLACE becomes "the mill", and then "mill"
    // matches inside that new text, giving "the Ada".
    EXPECT_EQ("Ada went to the Ada.", text);
    EXPECT_EQ("Ada", table.Lookup("HERO"));
    EXPECT_EQ("", table.Lookup("nothing"));

    // The sorted list keeps the empty and the repeated keyword, hence 5 items, and puts capitals
    // before small letters.
    const wxArrayString sorted = table.GetSortedKeywords();
    ASSERT_EQ(5u, sorted.size());
    EXPECT_EQ("", sorted[0]);
    EXPECT_EQ("HERO", sorted[1]);
    EXPECT_EQ("HERO", sorted[2]);
    EXPECT_EQ("PLACE", sorted[3]);
    EXPECT_EQ("mill", sorted[4]);
}
