/*
 * Checks the stored bytes and the in-memory behaviour of schemas, their columns and their facets.
 * The stream tests share one path: WriteSchemaObject turns an object into a string, the string is
 * compared, damaged or cut, and ReadSchemaObject feeds it to a second object. MakeFullSchema
 * supplies a filled schema to several tests, which rely on its column names, positions and values.
 * The later tests cover equality, copying, merging, ownership after removal, record defaults and
 * applying edited schemas by name. No state passes from one test to the next.
 */
#include "recorddb/record.h"
#include "recorddb/schema.h"
#include "foundation/files/datastreams.h"
#include "values/objectset.h"
#include "values/streambytes.h"
#include "values/typedstream.h"

#include <gtest/gtest.h>

namespace
{
// Builds a text as the streams hold it: a four-byte length, lowest byte first, then the bytes with
// no terminator. "n" becomes 01 00 00 00 6E, and an empty text is four zero bytes. Shifting by 8 *
// i makes the result independent of the machine's byte order.
std::string SchemaTestText(const std::string& text)
{
    std::string out(4, '\0');
    const uint32_t n = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return out + text;
}

// Returns whatever reached the stream even when Write fails, so a caller that needs to know must
// pass ok. Without it, a failed write shows up only as bytes that don't match or don't read back.
template <class T> std::string WriteSchemaObject(const T& object, bool* ok = nullptr)
{
    ByteWriter writer;
    const bool written = object.Write(writer.stream, writer.data);
    if (ok)
        *ok = written;
    return writer.Bytes();
}

// The target isn't reset before Read, so what it already holds matters: a column appends to its
// facets and choices, while a list of schemas drops its old entries.
template <class T> bool ReadSchemaObject(T& object, const std::string& bytes)
{
    ByteReader reader(bytes);
    return object.Read(reader.stream, reader.data);
}

// A schema with every kind of member set, to round-trip and to damage.
wbSchema MakeFullSchema()
{
    // Other tests depend on the column order built here: prop-name is 0, size 1, weight 2, price
    // 3, when 4 and pictures 5. A column inserted before weight would break the record test, which
    // expects weight at position 2.
    wbSchema schema("Props", "prop-name");
    // The dash is one character but three bytes in UTF-8, so a length counted in characters would
    // not survive the round trip.
    schema.SetDescription(wxString::FromUTF8("Things the <b>cast</b> carries \xE2\x80\x94 and more"));
    schema.GetFacets().SetFacet("record-term-singular", "Prop");
    // A long value beside the text facet makes the stream carry a facet whose type isn't string.
    schema.GetFacets().AddFacet(wxVariant(7L, "count"));
    schema.AddStringColumn("prop-name", "Name", "New prop")->SetProtected(true);
    wxArrayString choices;
    choices.push_back("small");
    choices.push_back("large");
    schema.AddChoiceColumn("size", "Size", "small", choices, wbCONSTRAINT_EDITABLE_CHOICE)->SetHelp("How big");
    // The numbers are default, minimum and maximum; the maximum lies just under the signed 32-bit
    // limit of 2147483647. The display name is left empty so that GetColumnDisplayName has to fall
    // back to the column name.
    wbColumnDefinition* weight = schema.GetColumns().AddIntegerRangeColumn("weight", "", -5, -100, 2000000000);
    weight->SetControlWidth(120);
    weight->SetVisible(false);
    schema.GetColumns().AddDoubleRangeColumn("price", "Price", 2.5, -1.25, 1e6);
    wbColumnDefinition* when = schema.GetColumns().AddColumn("when", "When", wxVariant(), wbCOLUMN_TYPE_DATETIME,
                                                             wbCONSTRAINT_DATE_RANGE);
    // The two limits lie 250 milliseconds apart, so a stream that dropped fractions of a second
    // would read both back as the same moment.
    when->SetDateRangeMin(wxDateTime(wxLongLong(1797228172000LL)));
    when->SetDateRangeMax(wxDateTime(wxLongLong(1797228172250LL)));
    wxVariant pictures;
    wxMakeObjectSetVariant(pictures);
    schema.GetColumns().AddColumn("pictures", "Pictures", pictures, wbCOLUMN_TYPE_MEDIASET, wbCONSTRAINT_NONE)
        ->SetControlHeight(180);
    schema.GetColumns().GetColumn(1)->GetFacets().SetFacet("hint", "pick one");
    return schema;
}
} // namespace

TEST(SchemaStream, EmptySchemaIsTwentyFiveBytes)
{
    // The 25 bytes are a leading word of 4, three empty texts of 4 each, the locked flag of 1, and
    // the facet and column counts of 4 each: 4 + 12 + 1 + 8. This puts the flag at offset 16,
    // where AnyNonZeroFlagByteReadsAsTrue patches it.
    wbSchema schema;
    const std::string bytes = WriteSchemaObject(schema);
    EXPECT_EQ(Hex(bytes), Hex(Bytes("01000000 00000000 00000000 00000000 00 00000000 00000000")));
    EXPECT_EQ(bytes.size(), 25u);

    wbSchema locked;
    locked.SetLocked(true);
    EXPECT_EQ(Hex(WriteSchemaObject(locked)), Hex(Bytes("01000000 00000000 00000000 00000000 01 00000000 00000000")));
}

TEST(SchemaStream, ColumnRecordIsByteExactBothWays)
{
    wbColumnDefinition column("n", "", wxVariant(wxString("x"), "n"), wbCOLUMN_TYPE_TEXT, wbCONSTRAINT_NONE);
    column.SetIntegerRangeMin(-1);
    column.SetIntegerRangeMax(2);
    column.SetDoubleRangeMax(1.0);
    column.GetChoices().push_back("a");
    column.SetControlHeight(180);
    // Integers are stored lowest byte first, so -1 is FFFFFFFF and 180 is B4000000. Reals are
    // ten-byte extended values with the highest byte first: ten zero bytes are 0.0, and 3FFF
    // followed by 8000000000000000 is 1.0, an exponent of zero after the bias with the leading
    // mantissa bit set. The two empty texts before the integer range are the unset date limits.
    const std::string expected = Bytes("01000000") + SchemaTestText("n") + SchemaTestText("") + SchemaTestText("") +
                                 Bytes("01000000") + SchemaTestText("string") + SchemaTestText("n") +
                                 SchemaTestText("x") + Bytes("00000000 00000000") + SchemaTestText("") +
                                 SchemaTestText("") + Bytes("FFFFFFFF 02000000") + std::string(10, '\0') +
                                 Bytes("3FFF8000000000000000 01000000") + SchemaTestText("a") +
                                 Bytes("01 00 FFFFFFFF B4000000");
    EXPECT_EQ(Hex(WriteSchemaObject(column)), Hex(expected));

    wbColumnDefinition read;
    // Reading starts from the hand-built bytes, not from the writer's output, so a mistake made
    // alike in Write and Read can't cancel itself out.
    ASSERT_TRUE(ReadSchemaObject(read, expected));
    EXPECT_TRUE(read.IsEqual(column));
    EXPECT_FALSE(read.GetDateRangeMin().IsValid());
    EXPECT_FALSE(read.GetDateRangeMax().IsValid());
}

TEST(SchemaStream, AnyNonZeroFlagByteReadsAsTrue)
{
    // A column ends in a tail of fixed size, two flag bytes and two four-byte sizes, so counting
    // from the end finds the flags whatever length the texts before them have.
    wbColumnDefinition column;
    std::string bytes = WriteSchemaObject(column);
    // visible and protected are the bytes before the last eight.
    bytes[bytes.size() - 10] = '\x02';
    bytes[bytes.size() - 9] = '\xFF';
    wbColumnDefinition read;
    ASSERT_TRUE(ReadSchemaObject(read, bytes));
    EXPECT_TRUE(read.IsVisible());
    EXPECT_TRUE(read.IsProtected());

    std::string schemaBytes = WriteSchemaObject(wbSchema());
    // 80 has only its top bit set, so a reader that tested the lowest bit or compared with 1 would
    // take the schema for unlocked.
    schemaBytes[16] = '\x80';
    wbSchema schema;
    ASSERT_TRUE(ReadSchemaObject(schema, schemaBytes));
    EXPECT_TRUE(schema.IsLocked());
}

TEST(SchemaStream, FullSchemaAndListRoundTrip)
{
    const wbSchema schema = MakeFullSchema();
    wbSchema read;
    ASSERT_TRUE(ReadSchemaObject(read, WriteSchemaObject(schema)));
    EXPECT_TRUE(read.IsEqual(schema));
    EXPECT_EQ(read.GetColumns().FindColumn("weight")->GetIntegerRangeMin(), -100);
    EXPECT_EQ(read.GetColumns().FindColumn("weight")->GetIntegerRangeMax(), 2000000000);
    EXPECT_FALSE(read.GetColumns().FindColumn("weight")->IsVisible());
    EXPECT_DOUBLE_EQ(read.GetColumns().FindColumn("price")->GetDoubleRangeMax(), 1e6);
    EXPECT_EQ(read.GetColumns().FindColumn("when")->GetDateRangeMax().GetValue(), wxLongLong(1797228172250LL));
    // The variant's type has to survive as well, or the column would come back with a default that
    // is no longer an object set.
    EXPECT_TRUE(wxIsObjectSetVariant(read.GetColumns().FindColumn("pictures")->GetStoredDefaultValue()));
    EXPECT_EQ(read.GetFacets().GetFacetString("record-term-singular"), "Prop");
    // IsEqual ignores facet names and the locked flag, so a second write compared byte for byte
    // catches losses that the equality check lets through.
    EXPECT_EQ(WriteSchemaObject(read), WriteSchemaObject(schema));

    wbSchemas list;
    // The list takes ownership of the schemas it is given, which is why they are made with new and
    // not deleted here.
    list.AddSchema(new wbSchema(schema));
    list.AddSchema(new wbSchema("Empty", ""));
    wbSchemas readList;
    // This entry has to vanish: reading a list replaces its content, unlike reading the facets and
    // choices of a column.
    readList.AddSchema(new wbSchema("Dropped", ""));
    ASSERT_TRUE(ReadSchemaObject(readList, WriteSchemaObject(list)));
    ASSERT_EQ(readList.GetCount(), 2u);
    EXPECT_TRUE(readList.GetSchema(0)->IsEqual(schema));
    EXPECT_EQ(readList.GetSchema(1)->GetName(), "Empty");
    EXPECT_EQ(readList.FindSchema("Dropped"), nullptr);
}

TEST(SchemaStream, DatesAreWrittenInUtcAndReadInEitherForm)
{
    wbColumnDefinition column;
    // Both values count milliseconds since 1970 in UTC. The first ends in 000 and is written
    // without a fraction; the second leaves 250 and gets .250 before the Z. Searching the raw
    // bytes works because a text follows its length unencoded.
    column.SetDateRangeMin(wxDateTime(wxLongLong(1797228172000LL)));
    column.SetDateRangeMax(wxDateTime(wxLongLong(1797228172250LL)));
    const std::string bytes = WriteSchemaObject(column);
    EXPECT_NE(bytes.find("2026-12-14T06:02:52Z"), std::string::npos);
    EXPECT_NE(bytes.find("2026-12-14T06:02:52.250Z"), std::string::npos);

    wxDateTime date;
    ASSERT_TRUE(wbParseColumnDate("2026-12-14T06:02:52Z", date));
    EXPECT_EQ(date.GetValue(), wxLongLong(1797228172000LL));

    // The platform's own "%c" text of a local time, as older files hold it.
    const wxDateTime local(14, wxDateTime::Dec, 2026, 9, 30, 15);
    // The "%c" text names no zone here, so the parser must take it as local time. It also has no
    // milliseconds, and exact equality can hold only because the date above has none either.
    wxDateTime parsed;
    ASSERT_TRUE(wbParseColumnDate(local.Format("%c"), parsed));
    EXPECT_EQ(parsed, local);

    // A failed parse must leave the output at its 5000 milliseconds, so a caller can parse
    // straight into a live value and look at the result alone. Month 13 shows that having the
    // right layout isn't enough.
    wxDateTime untouched(wxLongLong(5000));
    EXPECT_FALSE(wbParseColumnDate("", untouched));
    EXPECT_FALSE(wbParseColumnDate("not a date", untouched));
    EXPECT_FALSE(wbParseColumnDate("2026-13-14T06:02:52Z", untouched));
    EXPECT_EQ(untouched.GetValue(), wxLongLong(5000));
}

TEST(SchemaStream, TruncatedAndFlippedStreamsAreRefusedAndLeaveTheTargetAlone)
{
    const std::string bytes = WriteSchemaObject(MakeFullSchema());
    // Tries each proper prefix, from no bytes up to one byte short. Even the last cut, inside the
    // final column's height, must leave none of the five complete columns before it in the target,
    // so Read may change the target only after the whole schema has been read.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        wbSchema target("Kept", "key");
        target.GetFacets().SetFacet("f", "v");
        ASSERT_FALSE(ReadSchemaObject(target, bytes.substr(0, cut))) << "cut at " << cut;
        EXPECT_EQ(target.GetName(), "Kept");
        EXPECT_EQ(target.GetFacets().GetCount(), 1u);
        EXPECT_EQ(target.GetColumns().GetCount(), 0u);
    }
    // Every single flipped byte either reads to something that writes out again or is refused.
    for (size_t at = 0; at < bytes.size(); ++at)
    {
        std::string flipped = bytes;
        // XOR with A5 flips bits 0, 2, 5 and 7, so the byte always changes. A flag of 00 becomes
        // A5 and still reads as true, while a length byte of 04 becomes A1, or 161, and misplaces
        // what follows. Either outcome is accepted, provided a schema that was read can be written
        // again.
        flipped[at] = static_cast<char>(flipped[at] ^ 0xA5);
        wbSchema target;
        if (ReadSchemaObject(target, flipped))
        {
            bool written = false;
            WriteSchemaObject(target, &written);
            EXPECT_TRUE(written) << "flip at " << at;
        }
    }
}

TEST(SchemaStream, HugeCountsAreRefusedBeforeAnyAllocation)
{
    // These 17 bytes end just before the facet count. The third case claims 16 columns with 200
    // bytes left, 12.5 bytes apiece, although the two ten-byte reals of a column alone take 20.
    const std::string head = Bytes("01000000 00000000 00000000 00000000 00");
    struct Case
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"facet count", head + Bytes("FFFFFFFF")},
        {"column count", head + Bytes("00000000 FFFFFF7F")},
        {"column count over the bytes left", head + Bytes("00000000 10000000") + std::string(200, '\0')},
        {"text length", Bytes("01000000 FFFFFFFF")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wbSchema schema;
        // The reader is built here instead of inside ReadSchemaObject because it must outlive
        // Read: the refusal also has to leave its data stream marked as damaged.
        ByteReader reader(c.bytes);
        EXPECT_FALSE(schema.Read(reader.stream, reader.data));
        EXPECT_TRUE(wxIsDataStreamDamaged(reader.data));
    }
    wbSchemas list;
    EXPECT_FALSE(ReadSchemaObject(list, Bytes("FFFFFFFF")));
    wbColumnDefinition column;
    // A default column has no choices, so the count is the four bytes right before the ten-byte
    // tail, 14 from the end. The new bytes read as 0FFFFFFF, a claim of 268435455 choices.
    std::string choices = WriteSchemaObject(column);
    // The choice count sits before the two flags and the two sizes.
    choices.replace(choices.size() - 14, 4, Bytes("FFFFFF0F"));
    EXPECT_FALSE(ReadSchemaObject(column, choices));
}

TEST(SchemaStream, FacetsAndChoicesReadAreAppended)
{
    // Reading into a column that already has content keeps it and adds the stream's entries behind
    // it, here a then b. Code that wants an exact copy of the stored column must therefore start
    // from a fresh one.
    wbColumnDefinition source;
    source.GetFacets().SetFacet("b", "2");
    source.GetChoices().push_back("two");
    wbColumnDefinition target;
    target.GetFacets().SetFacet("a", "1");
    target.GetChoices().push_back("one");
    ASSERT_TRUE(ReadSchemaObject(target, WriteSchemaObject(source)));
    ASSERT_EQ(target.GetFacets().GetCount(), 2u);
    EXPECT_EQ(target.GetFacets().GetFacetAt(0)->GetName(), "a");
    EXPECT_EQ(target.GetFacets().GetFacetAt(1)->GetName(), "b");
    EXPECT_EQ(target.GetChoices().size(), 2u);
}

TEST(Facets, SetKeepsThePlaceAndAddAllowsASecondEntry)
{
    // SetFacet overwrites the first match in place, while AddFacet appends without looking for
    // one. The list goes from a=1, b=2 to a=3, b=2, then to a=3, b=2, a=4. Lookup finds the first
    // a, and RemoveFacet takes out just that one, which uncovers the 4. Removing an absent name
    // changes nothing.
    wbFacets facets;
    facets.SetFacet("a", "1");
    facets.SetFacet("b", "2");
    facets.SetFacet("a", "3");
    ASSERT_EQ(facets.GetCount(), 2u);
    EXPECT_EQ(facets.GetFacetAt(0)->GetName(), "a");
    EXPECT_EQ(facets.GetFacetString("a"), "3");

    facets.AddFacet(wxVariant(wxString("4"), "a"));
    EXPECT_EQ(facets.GetCount(), 3u);
    EXPECT_EQ(facets.GetFacetString("a"), "3");
    facets.RemoveFacet("a");
    EXPECT_EQ(facets.GetFacetString("a"), "4");
    facets.RemoveFacet("absent");
    EXPECT_EQ(facets.GetCount(), 2u);
    EXPECT_TRUE(facets.GetFacet("absent").IsNull());
    EXPECT_EQ(facets.FindFacet("absent"), nullptr);
    EXPECT_FALSE(facets.HasFacet("A"));
}

TEST(Facets, EqualityComparesValuesInOrderButNotNames)
{
    // Two lists are equal when their counts and values agree, so x=1 equals renamed=1. Code that
    // needs the names to match has to compare them itself.
    wbFacets a, b;
    a.SetFacet("x", "1");
    b.SetFacet("renamed", "1");
    EXPECT_TRUE(a.IsEqual(b));
    b.SetFacet("renamed", "2");
    EXPECT_FALSE(a.IsEqual(b));
    b.SetFacet("renamed", "1");
    b.SetFacet("more", "1");
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(Columns, DefaultValuesByType)
{
    struct Case
    {
        int type;
        const char* valueType; // empty: a null value
    } cases[] = {{wbCOLUMN_TYPE_TEXT, "string"},     {wbCOLUMN_TYPE_LONG, "long"},
                 {wbCOLUMN_TYPE_LONG_ALIKE, "long"}, {wbCOLUMN_TYPE_BOOL, "bool"},
                 {wbCOLUMN_TYPE_MEDIASET, "objectset"}, {wbCOLUMN_TYPE_OBJECTSET, "objectset"},
                 {wbCOLUMN_TYPE_IMAGE, ""},          {wbCOLUMN_TYPE_DOUBLE, ""},
                 {wbCOLUMN_TYPE_DATETIME, ""},       {wbCOLUMN_TYPE_NONE, ""}};
    // With a null stored default, GetDefaultValue makes up a value from the column type. Image,
    // double, date and untyped columns still yield null, so callers must be ready for it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        wbColumnDefinition column("c", "", wxVariant(), c.type, wbCONSTRAINT_NONE);
        const wxVariant value = column.GetDefaultValue();
        if (*c.valueType)
            EXPECT_EQ(value.GetType(), c.valueType);
        else
            EXPECT_TRUE(value.IsNull());
    }
    wbColumnDefinition text("c", "", "given", wbCONSTRAINT_NONE);
    EXPECT_EQ(text.GetDefaultValue().GetString(), "given");
    EXPECT_EQ(wbColumnDefinition("c", "", "", wbCONSTRAINT_NONE).GetDefaultValue().GetString(), "");
}

TEST(Columns, ConstructorsSetTypeAndConstraint)
{
    wbColumnDefinition plain;
    EXPECT_EQ(plain.GetType(), 0);
    EXPECT_TRUE(plain.IsVisible());
    EXPECT_FALSE(plain.IsProtected());
    EXPECT_EQ(plain.GetControlWidth(), -1);
    EXPECT_EQ(plain.GetControlHeight(), -1);
    EXPECT_TRUE(plain.GetStoredDefaultValue().IsNull());

    // The argument types pick the constructor. The text form takes its constraint from the caller,
    // while the integer and double forms set the matching range constraint themselves.
    wbColumnDefinition text("t", "T", "d", wbCONSTRAINT_MULTILINE);
    EXPECT_EQ(text.GetType(), wbCOLUMN_TYPE_TEXT);
    EXPECT_EQ(text.GetConstraint(), wbCONSTRAINT_MULTILINE);
    wbColumnDefinition integer("i", "I", 3L, 1, 9);
    EXPECT_EQ(integer.GetType(), wbCOLUMN_TYPE_LONG);
    EXPECT_EQ(integer.GetConstraint(), wbCONSTRAINT_INTEGER_RANGE);
    EXPECT_EQ(integer.GetDefaultValue().GetLong(), 3);
    wbColumnDefinition real("r", "R", 0.5, 0.0, 1.0);
    EXPECT_EQ(real.GetType(), wbCOLUMN_TYPE_DOUBLE);
    EXPECT_EQ(real.GetConstraint(), wbCONSTRAINT_DOUBLE_RANGE);
}

TEST(Columns, CopyAndEqualityCoverEveryMember)
{
    const wbSchema schema = MakeFullSchema();
    for (size_t i = 0; i < schema.GetColumns().GetCount(); ++i)
    {
        const wbColumnDefinition& original = *schema.GetColumns().GetColumn(i);
        wbColumnDefinition copy(original);
        EXPECT_TRUE(copy.IsEqual(original));
    }
    const wbColumnDefinition& base = *schema.GetColumns().FindColumn("size");
    // Each entry changes one member to something the size column doesn't hold; the choice differs
    // only in letter case. A member added to the class needs an entry here, or leaving it out of
    // IsEqual would go unnoticed.
    std::vector<std::pair<const char*, std::function<void(wbColumnDefinition&)>>> changes = {
        {"name", [](wbColumnDefinition& c) { c.SetName("other"); }},
        {"display name", [](wbColumnDefinition& c) { c.SetDisplayName("other"); }},
        {"help", [](wbColumnDefinition& c) { c.SetHelp("other"); }},
        {"type", [](wbColumnDefinition& c) { c.SetType(4); }},
        {"default", [](wbColumnDefinition& c) { c.SetDefaultValue(wxVariant(wxString("large"))); }},
        {"constraint", [](wbColumnDefinition& c) { c.SetConstraint(1); }},
        {"facet", [](wbColumnDefinition& c) { c.GetFacets().SetFacet("hint", "other"); }},
        {"date", [](wbColumnDefinition& c) { c.SetDateRangeMin(wxDateTime(wxLongLong(0))); }},
        {"integer range", [](wbColumnDefinition& c) { c.SetIntegerRangeMax(1); }},
        {"real range", [](wbColumnDefinition& c) { c.SetDoubleRangeMin(0.5); }},
        {"choices", [](wbColumnDefinition& c) { c.GetChoices()[0] = "Small"; }},
        {"visible", [](wbColumnDefinition& c) { c.SetVisible(false); }},
        {"protected", [](wbColumnDefinition& c) { c.SetProtected(true); }},
        {"width", [](wbColumnDefinition& c) { c.SetControlWidth(10); }},
        {"height", [](wbColumnDefinition& c) { c.SetControlHeight(10); }},
    };
    for (auto& change : changes)
    {
        SCOPED_TRACE(change.first);
        // A new copy for each change keeps base intact. If copies shared their facets or choices,
        // the change would reach base too, the two would stay equal and the check would fail.
        wbColumnDefinition changed(base);
        change.second(changed);
        EXPECT_FALSE(changed.IsEqual(base));
    }
}

TEST(Columns, MergeKeepsPresentColumnsAndAppendsNewOnes)
{
    // Columns are matched by name alone: the present name column keeps its text type although the
    // other list has a long one. The new age column is added as a copy, so each list holds an
    // object of its own.
    wbColumnDefinitions mine;
    mine.AddStringColumn("name", "Name");
    wbColumnDefinitions theirs;
    theirs.AddColumn("name", "Other", wxVariant(1L), wbCOLUMN_TYPE_LONG, wbCONSTRAINT_NONE);
    theirs.AddStringColumn("age", "Age");
    mine.MergeColumns(theirs);
    ASSERT_EQ(mine.GetCount(), 2u);
    EXPECT_EQ(mine.GetColumn(0)->GetType(), wbCOLUMN_TYPE_TEXT);
    EXPECT_EQ(mine.GetColumn(0)->GetDisplayName(), "Name");
    EXPECT_EQ(mine.GetColumn(1)->GetName(), "age");
    EXPECT_NE(mine.GetColumn(1), theirs.GetColumn(1));

    // RemoveColumn detaches the column without deleting it, and ownership passes to the caller.
    // The second call looks for a pointer that is still valid but no longer in the list, so the
    // delete has to come last.
    wbColumnDefinition* removed = mine.GetColumn(0);
    EXPECT_TRUE(mine.RemoveColumn(removed));
    EXPECT_FALSE(mine.RemoveColumn(removed));
    EXPECT_EQ(mine.FindColumn("name"), nullptr);
    delete removed;
}

TEST(Schemas, CopyAndEqualityLeaveTheLockedFlagOut)
{
    // The flag belongs to the object, not to its content: a copy of a locked schema starts
    // unlocked, Copy leaves the target's flag as it was, and IsEqual ignores the difference.
    wbSchema schema = MakeFullSchema();
    schema.SetLocked(true);
    const wbSchema copy(schema);
    EXPECT_FALSE(copy.IsLocked());
    EXPECT_TRUE(copy.IsEqual(schema));
    wbSchema target;
    target.SetLocked(true);
    target.Copy(wbSchema("x", "y"));
    EXPECT_TRUE(target.IsLocked());

    wbSchema reordered(schema);
    // Moving column 0 to position 2 gives size, weight, prop-name. The same columns in another
    // order make a different schema.
    wbColumnDefinition* first = reordered.GetColumns().GetColumn(0);
    reordered.GetColumns().MoveColumn(first, 2);
    EXPECT_FALSE(reordered.IsEqual(schema));
    wbSchema described(schema);
    described.SetDescription("other");
    EXPECT_FALSE(described.IsEqual(schema));
    wbSchema keyed(schema);
    keyed.SetKeyColumn("size");
    EXPECT_FALSE(keyed.IsEqual(schema));
}

TEST(Schemas, DisplayNamesAndRecordDefaults)
{
    const wbSchema schema = MakeFullSchema();
    EXPECT_EQ(schema.GetColumnDisplayName("size"), "Size");
    EXPECT_EQ(schema.GetColumnDisplayName("weight"), "weight");
    EXPECT_EQ(schema.GetColumnDisplayName("absent"), "absent");

    // InitRecord first drops the old values and change marks, then adds one value per column in
    // schema order. The date column has no default but still gets an entry holding null, so the
    // counts match.
    wbRecord record;
    record.SetValue("stale", "x");
    record.SetChanged("stale");
    schema.InitRecord(record);
    EXPECT_FALSE(record.HasValue("stale"));
    EXPECT_TRUE(record.GetChangedColumns().empty());
    ASSERT_EQ(record.GetCount(), schema.GetColumns().GetCount());
    EXPECT_EQ(record.GetValue("prop-name").GetString(), "New prop");
    EXPECT_EQ(record.GetValueAt(2)->GetName(), "weight");
    EXPECT_EQ(record.GetValue("weight").GetLong(), -5);
    EXPECT_TRUE(record.GetValue("when").IsNull());

    wxArrayString some;
    some.push_back("size");
    // The name list limits which columns are filled in. The record is cleared first, so the values
    // of the previous call don't linger and one remains.
    schema.InitRecord(record, &some);
    ASSERT_EQ(record.GetCount(), 1u);
    EXPECT_EQ(record.GetValue("size").GetString(), "small");
}

TEST(Schemas, ListLookupRemovalAndNames)
{
    // Schema names are told apart by letter case. GetSchemaNames appends to the array it is given,
    // so one name plus two schemas makes three, and it returns false once the list is empty.
    wbSchemas list;
    list.AddSchema(new wbSchema("A", ""));
    list.AddSchema(new wbSchema("a", ""));
    EXPECT_EQ(list.FindSchema("a"), list.GetSchema(1));
    wxArrayString names;
    names.push_back("kept");
    EXPECT_TRUE(list.GetSchemaNames(names));
    EXPECT_EQ(names.size(), 3u);
    // RemoveSchema hands the object back to the caller, who deletes it; DeleteSchema does both.
    // After the first removal "a" has moved to index 0.
    wbSchema* removed = list.GetSchema(0);
    EXPECT_TRUE(list.RemoveSchema(removed));
    delete removed;
    EXPECT_TRUE(list.DeleteSchema(list.GetSchema(0)));
    wxArrayString none;
    EXPECT_FALSE(list.GetSchemaNames(none));
}

TEST(SchemaEdits, ChangedSchemasAreAppliedByName)
{
    wbSchemas target;
    target.AddSchema(new wbSchema("Props", "old"));
    target.GetSchema(0)->SetLocked(true);
    target.GetSchema(0)->GetFacets().SetFacet("gone", "x");
    target.AddSchema(new wbSchema("Other", "k"));
    wbSchemas edited;
    edited.AddSchema(new wbSchema("Props", "new"));
    edited.GetSchema(0)->AddStringColumn("new", "New");
    edited.GetSchema(0)->GetFacets().SetFacet("kept", "y");

    // A listed name copies key, columns and facets from the edited schema over the target's, so
    // the facet "gone" disappears instead of being merged. The target stays locked, a name found
    // in neither list is skipped, and the unlisted schema is untouched.
    wbSchemaEdits edits;
    edits.GetChangedSchemas().push_back("Props");
    edits.GetChangedSchemas().push_back("Missing");
    edits.ApplyChangedSchemas(target, edited);
    EXPECT_EQ(target.GetSchema(0)->GetKeyColumn(), "new");
    EXPECT_EQ(target.GetSchema(0)->GetColumns().GetCount(), 1u);
    EXPECT_FALSE(target.GetSchema(0)->GetFacets().HasFacet("gone"));
    EXPECT_TRUE(target.GetSchema(0)->GetFacets().HasFacet("kept"));
    EXPECT_TRUE(target.GetSchema(0)->IsLocked());
    EXPECT_EQ(target.GetSchema(1)->GetKeyColumn(), "k");

    wbSchemaEdits copy(edits);
    EXPECT_TRUE(copy.IsEqual(edits));
    copy.GetAddedTables().push_back("T");
    EXPECT_FALSE(copy.IsEqual(edits));
    copy.Clear();
    EXPECT_TRUE(copy.IsEqual(wbSchemaEdits()));
}
