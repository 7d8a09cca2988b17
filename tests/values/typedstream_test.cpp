/*
 * Pins down the bytes of typed variant records and how the readers treat odd or broken input.
 * Small helpers spell out the expected bytes, while ByteWriter and ByteReader pair a stream with
 * the data stream that the functions under test also take. The tests write values and compare hex,
 * or read bytes and check value, status and the damage mark. Handlers go into a registry that the
 * tests share, so a test that adds one removes it again. The last part runs the same bytes through
 * the variant reader and the plain record reader and demands equal results.
 */
#include "values/typedstream.h"
#include "foundation/files/datastreams.h"
#include "values/variantrecords.h"
#include "streambytes.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include <functional>

namespace
{
// Builds a counted string: four count bytes, lowest first, then the text without a terminator. The
// count is in bytes, not characters, so "abc" starts with 03 00 00 00 and an é in UTF-8 counts as
// 2.
std::string TypedStr(const std::string& text)
{
    std::string out(4, '\0');
    const uint32_t n = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return out + text;
}

std::string TypedHead(const std::string& type, const std::string& name)
{
    // The value bytes go straight after these two strings. Nothing in the head tells how long the
    // value is, so a reader has to know the type to find the next record.
    return TypedStr(type) + TypedStr(name);
}

wxVariant ListOf(std::initializer_list<wxVariant> items, const wxString& name)
{
    wxVariantList list;
    // Starting from an empty list makes the variant a list even when no items follow, which the
    // empty list case needs.
    wxVariant v(list, name);
    for (const wxVariant& item : items)
        v.Append(item);
    return v;
}

// Returns whatever reached the stream even when the write fails, so a caller can check that a
// refused value left no bytes behind.
std::string WriteRecord(const wxVariant& v, bool* ok = nullptr)
{
    ByteWriter writer;
    const bool written = wxWriteTypedVariant(v, writer.stream, writer.data);
    if (ok)
        *ok = written;
    return writer.Bytes();
}

// The end marker is an ordinary string record whose name and value are both *END*: counts 6, 5 and
// 5, 28 bytes in all.
const std::string kEndBytes = Bytes("06 00 00 00 'string' 05 00 00 00 '*END*' 05 00 00 00 '*END*'");
}

TEST(TypedStream, GoldenRecordsWriteAndReadBack)
{
    wxArrayString strings;
    strings.push_back("a");
    strings.push_back("");
    struct Case
    {
        const char* what;
        wxVariant value;
        // A long takes eight bytes, lowest first, so -2 is FE and seven FF. A double takes ten,
        // highest first, in 80-bit extended form: 1.0 has the exponent bias 16383, or 3F FF, then
        // a mantissa whose leading 1 is stored, giving 80. List and array counts take two bytes;
        // list items are full records with heads, array items bare counted strings.
        std::string bytes;
    } cases[] = {
        {"long -2", wxVariant(-2L, "n"), TypedHead("long", "n") + Bytes("FE FF FF FF FF FF FF FF")},
        {"long max", wxVariant(2147483647L, "n"), TypedHead("long", "n") + Bytes("FF FF FF 7F 00 00 00 00")},
        {"char A", wxVariant(wxUniChar('A'), "c"), TypedHead("char", "c") + Bytes("41")},
        {"char e-acute", wxVariant(wxUniChar(0xE9), "c"), TypedHead("char", "c") + Bytes("E9")},
        {"bool", wxVariant(true, "b"), TypedHead("bool", "b") + Bytes("01")},
        {"double", wxVariant(1.0, "d"), TypedHead("double", "d") + Bytes("3F FF 80 00 00 00 00 00 00 00")},
        {"string", wxVariant(wxString::FromUTF8("\xC3\xA9"), "s"), TypedHead("string", "s") + Bytes("02 00 00 00 C3 A9")},
        {"null", wxVariant(), TypedHead("null", "")},
        {"empty list", ListOf({}, "l"), TypedHead("list", "l") + Bytes("00 00")},
        {"list", ListOf({wxVariant(wxString("x"), "s"), wxVariant(3L, "n")}, "l"),
         TypedHead("list", "l") + Bytes("02 00") + TypedHead("string", "s") + TypedStr("x") + TypedHead("long", "n") +
             Bytes("03 00 00 00 00 00 00 00")},
        {"nested list", ListOf({ListOf({wxVariant(true, "b")}, "inner")}, "outer"),
         TypedHead("list", "outer") + Bytes("01 00") + TypedHead("list", "inner") + Bytes("01 00") + TypedHead("bool", "b") +
             Bytes("01")},
        {"arrstring", wxVariant(strings, "a"), TypedHead("arrstring", "a") + Bytes("02 00") + TypedStr("a") + TypedStr("")},
        {"invalid date", wxVariant(wxDateTime(), "t"), TypedHead("datetime", "t") + Bytes("00 00 00 00")},
        {"date", wxVariant(wxDateTime(14, wxDateTime::Dec, 2026, 6, 2, 52), "t"),
         TypedHead("datetime", "t") + TypedStr("2026-12-14 06:02:52")},
        {"end record", wxVariant(wxString("*END*"), "*END*"), kEndBytes},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool ok = false;
        EXPECT_EQ(Hex(c.bytes), Hex(WriteRecord(c.value, &ok)));
        EXPECT_TRUE(ok);

        ByteReader reader(c.bytes);
        wxVariant read;
        EXPECT_TRUE(wxReadTypedVariant(read, reader.stream, reader.data));
        EXPECT_EQ(c.value.GetType(), read.GetType());
        EXPECT_EQ(c.value.GetName(), read.GetName());
        if (!c.value.IsNull())
        {
            EXPECT_TRUE(read == c.value) << read.MakeString();
        }
        // Leftover bytes would be taken for the head of the next record, so a read must stop
        // exactly where the record does.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_FALSE(wxIsDataStreamDamaged(reader.data));
    }
}

TEST(TypedStream, ReadingOlderOrOddValues)
{
    wxVariant read;
    {
        // Only the low 32 bits of a stored long count.
        ByteReader reader(TypedHead("long", "n") + Bytes("05 00 00 00 01 00 00 00"));
        ASSERT_TRUE(wxReadTypedVariant(read, reader.stream, reader.data));
        // The eight bytes make 4294967301 as a whole; dropping the upper four leaves 5.
        EXPECT_EQ(5, read.GetLong());
    }
    {
        ByteReader reader(TypedHead("bool", "b") + Bytes("07"));
        ASSERT_TRUE(wxReadTypedVariant(read, reader.stream, reader.data));
        EXPECT_TRUE(read.GetBool());
    }
    {
        // A "char" byte is the character's low 8 bits, never a negative number.
        ByteReader reader(TypedHead("char", "c") + Bytes("E9"));
        ASSERT_TRUE(wxReadTypedVariant(read, reader.stream, reader.data));
        EXPECT_EQ(0xE9u, read.GetChar().GetValue());
    }
    {
        ByteReader reader(TypedHead("stringlist", "l") + Bytes("01 00") + TypedStr("only"));
        ASSERT_TRUE(wxReadTypedVariant(read, reader.stream, reader.data));
        // The type name changes on reading: this record comes back as arrstring and would be
        // written under that name.
        EXPECT_EQ("arrstring", read.GetType());
        EXPECT_EQ("only", read.GetArrayString()[0]);
    }
    {
        // "void*" has no stored value and leaves the variant's value alone.
        wxVariant target(wxString("kept"));
        // The long record right behind shows that no value byte was taken for the pointer: one
        // byte too many would shift its type count and spoil the second read.
        ByteReader reader(TypedHead("void*", "p") + TypedHead("long", "n") + Bytes("01 00 00 00 00 00 00 00"));
        ASSERT_TRUE(wxReadTypedVariant(target, reader.stream, reader.data));
        EXPECT_EQ("p", target.GetName());
        EXPECT_EQ("kept", target.GetString());
        ASSERT_TRUE(wxReadTypedVariant(target, reader.stream, reader.data));
        EXPECT_EQ(1, target.GetLong());
    }
    // Dates: the new fixed form, an older general form, and the C locale's "%c" text.
    const wxDateTime expected(14, wxDateTime::Dec, 2026, 6, 2, 52);
    // Day 14 cannot be a month, so the slashed text can be read in one way only, month first.
    for (const char* text : {"2026-12-14 06:02:52", "Mon Dec 14 06:02:52 2026", "12/14/2026 06:02:52"})
    {
        ByteReader reader(TypedHead("datetime", "t") + TypedStr(text));
        ASSERT_TRUE(wxReadTypedVariant(read, reader.stream, reader.data));
        ASSERT_TRUE(read.GetDateTime().IsValid()) << text;
        EXPECT_EQ(expected, read.GetDateTime()) << text;
    }
    ByteReader reader(TypedHead("datetime", "t") + TypedStr("not a date"));
    // Text that fits no date form does not fail the read. The variant gets an invalid date
    // instead, so callers have to test IsValid as well.
    ASSERT_TRUE(wxReadTypedVariant(read, reader.stream, reader.data));
    EXPECT_FALSE(read.GetDateTime().IsValid());
}

TEST(TypedStream, WriterRefusesWithoutLeavingHalfRecords)
{
    // Reading keeps just the low 32 bits of a long, so 1L << 40 would come back as 0; the writer
    // turns it down instead. In the list the good item stands first, which shows that nothing is
    // sent out until the whole list is known to be writable. The shifts count on a 64-bit long.
    const wxVariant refused[] = {
        wxVariant(1L << 40, "wide"),
        ListOf({wxVariant(wxString("fine"), "s"), wxVariant(-(1L << 33), "wide")}, "list"),
        wxVariant(static_cast<wxObject*>(nullptr), "object"),
    };
    for (const wxVariant& value : refused)
    {
        bool ok = true;
        EXPECT_EQ("", Hex(WriteRecord(value, &ok))) << value.GetName();
        EXPECT_FALSE(ok) << value.GetName();
    }
}

TEST(TypedStream, RecordHelpersTellTheEndFromDamage)
{
    ByteWriter writer;
    EXPECT_TRUE(WriteVariantRecord(7L, "a", writer.stream, writer.data));
    EXPECT_TRUE(WriteVariantRecord("text", "b", writer.stream, writer.data));
    EXPECT_TRUE(WriteVariantRecord(2.5, "c", writer.stream, writer.data));
    EXPECT_TRUE(WriteVariantRecord(true, "d", writer.stream, writer.data));
    // The name alone does not end a block. A long named *END* and a string of that name with
    // another value are both near misses and have to be read back as ordinary records.
    EXPECT_TRUE(WriteVariantRecord(wxVariant(0L, "*END*"), writer.stream, writer.data));
    EXPECT_TRUE(WriteVariantRecord(wxString("other"), "*END*", writer.stream, writer.data));
    EXPECT_TRUE(WriteVariantEndRecord(writer.stream, writer.data));
    const std::string whole = writer.Bytes();
    EXPECT_EQ(Hex(kEndBytes), Hex(whole.substr(whole.size() - kEndBytes.size())));

    ByteReader reader(whole);
    wxVariant v;
    wxNamedValueRead status;
    const char* expectedNames[] = {"a", "b", "c", "d", "*END*", "*END*"};
    for (const char* name : expectedNames)
    {
        ASSERT_TRUE(ReadVariantRecord(v, reader.stream, reader.data, &status)) << name;
        EXPECT_EQ(name, v.GetName());
        EXPECT_EQ(wxNAMEDVALUE_RECORD, status);
    }
    // False covers both a proper end and damage, so the status is what tells them apart.
    EXPECT_FALSE(ReadVariantRecord(v, reader.stream, reader.data, &status));
    EXPECT_EQ(wxNAMEDVALUE_END, status);
    EXPECT_FALSE(wxIsDataStreamDamaged(reader.data));

    // Every shorter input stops with damage, never with the end record.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        ByteReader partial(whole.substr(0, cut));
        wxNamedVariantStream named(&partial.stream, &partial.data);
        while (named.Read(v))
        {
        }
        EXPECT_TRUE(named.IsDamaged()) << cut;
        EXPECT_FALSE(named.ReachedEnd()) << cut;
    }
}

TEST(TypedStream, NamedVariantStreamHelper)
{
    ByteWriter writer;
    wxNamedVariantStream out(&writer.stream, &writer.data);
    // Skipping an empty string counts as success, though no byte is written.
    EXPECT_TRUE(out.WriteStringIfNotEmpty("", "skipped"));
    EXPECT_TRUE(writer.Bytes().empty());
    EXPECT_TRUE(out.WriteString("v", "s"));
    EXPECT_TRUE(out.WriteInt(3, "i"));
    EXPECT_TRUE(out.WriteLong(-4, "l"));
    EXPECT_TRUE(out.WriteDouble(0.5, "d"));
    EXPECT_TRUE(out.WriteBool(false, "b"));
    EXPECT_TRUE(out.WriteEnd());

    ByteReader reader(writer.Bytes());
    wxNamedVariantStream in(&reader.stream, &reader.data);
    std::vector<wxVariant> read;
    wxVariant v;
    while (in.Read(v))
        read.push_back(v);
    EXPECT_TRUE(in.ReachedEnd());
    // Five, not six: the end record stops the loop and is not handed out.
    ASSERT_EQ(5u, read.size());
    EXPECT_EQ("long", read[1].GetType());
    EXPECT_EQ(-4, read[2].GetLong());

    // With no streams attached, writes and reads return false, and the failed read is reported as
    // damage.
    wxNamedVariantStream empty;
    EXPECT_FALSE(empty.Write(wxVariant(1L)));
    EXPECT_FALSE(empty.WriteEnd());
    EXPECT_FALSE(empty.Read(v));
    EXPECT_TRUE(empty.IsDamaged());
}

TEST(TypedStream, DamagedInputIsReportedAndBounded)
{
    // Several counts promise far more than is there: FF FF FF 0F means 268435455 bytes when three
    // follow. An unknown type is damage even with a good end record behind it, as the reader
    // cannot tell where its value ends.
    struct Case
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown type", TypedHead("wxObject*", "x") + kEndBytes},
        {"string count beyond input", TypedHead("string", "s") + Bytes("FF FF FF 0F") + "abc"},
        {"type name count beyond input", Bytes("F0 FF FF FF") + "long"},
        {"list count beyond input", TypedHead("list", "l") + Bytes("FF FF") + TypedHead("null", "")},
        {"array count beyond input", TypedHead("arrstring", "a") + Bytes("FF FF") + TypedStr("x")},
        {"empty input", ""},
        {"no end record", TypedHead("long", "n") + Bytes("01 00 00 00 00 00 00 00")},
        {"short double", TypedHead("double", "d") + Bytes("3F FF 80")},
    };
    for (const Case& c : cases)
    {
        ByteReader reader(c.bytes);
        std::vector<wxVariant> records;
        EXPECT_EQ(wxNAMEDVALUE_DAMAGED, wxReadTypedVariantBlock(reader.stream, reader.data, records)) << c.what;
        EXPECT_TRUE(wxIsDataStreamDamaged(reader.data)) << c.what;
    }

    // Lists nested far deeper than any file needs are refused instead of exhausting the stack.
    std::string deep;
    // A level costs 14 bytes: 8 for the type, 4 for the name's count and 2 for the count of one
    // item. About 1.4 MB thus asks for 100000 nested reads, which the reader must break off.
    for (int i = 0; i < 100000; ++i)
        deep += TypedHead("list", "") + Bytes("01 00");
    ByteReader reader(deep);
    wxVariant v;
    EXPECT_FALSE(wxReadTypedVariant(v, reader.stream, reader.data));
    EXPECT_TRUE(wxIsDataStreamDamaged(reader.data));

    // A modest nesting still reads.
    wxVariant nested(wxString("leaf"), "leaf");
    // Each turn wraps the former value in a one-item list, so the leaf ends up 20 lists deep,
    // within the depth the reader accepts.
    for (int i = 0; i < 20; ++i)
        nested = ListOf({nested}, "level");
    const std::string bytes = WriteRecord(nested);
    ByteReader ok(bytes + kEndBytes);
    std::vector<wxVariant> records;
    EXPECT_EQ(wxNAMEDVALUE_END, wxReadTypedVariantBlock(ok.stream, ok.data, records));
    ASSERT_EQ(1u, records.size());
    EXPECT_TRUE(records[0] == nested);
}

TEST(TypedStream, FlippedBytesNeverCrash)
{
    wxArrayString strings;
    strings.push_back("one");
    ByteWriter writer;
    wxWriteVariant(ListOf({wxVariant(wxString("x"), "s"), wxVariant(strings, "a"), wxVariant(wxUniChar('z'), "c"),
                           wxVariant(wxDateTime(1, wxDateTime::Jan, 2020), "t")},
                          "l"),
                   writer.stream, writer.data);
    wxWriteDoubleVariant(9.5, "d", writer.stream, writer.data);
    wxWriteVariantEnd(writer.stream, writer.data);
    const std::string whole = writer.Bytes();
    for (size_t i = 0; i < whole.size(); ++i)
    {
        std::string bytes = whole;
        bytes[i] = static_cast<char>(bytes[i] ^ 0xFF);
        ByteReader reader(bytes);
        std::vector<wxVariant> records;
        // A flip inside a value, such as the z going from 7A to 85, can leave a readable block,
        // while one in a type name breaks it, so both END and DAMAGED are fine. RECORD would mean
        // that the block reader stopped halfway.
        EXPECT_NE(wxNAMEDVALUE_RECORD, wxReadTypedVariantBlock(reader.stream, reader.data, records));
    }
}

TEST(TypedStream, PlainStreamHelpersUseUtf8)
{
    wxMemoryOutputStream out;
    wxWriteVariantToOutputStream(out, wxVariant(wxString::FromUTF8("\xC3\xA9"), "s"));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    EXPECT_EQ(Hex(TypedHead("string", "s") + Bytes("02 00 00 00 C3 A9")), Hex(bytes));

    // The stream reads from the string's own memory without copying, so bytes must stay alive and
    // unchanged while it is in use.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxVariant read;
    wxReadVariantFromInputStream(in, read);
    EXPECT_EQ(wxString::FromUTF8("\xC3\xA9"), read.GetString());
}

namespace
{
// A handler for one made-up type, to check the registry.
class TestHandler : public wxVariantHandler
{
public:
    TestHandler() : wxVariantHandler("test handler") {}
    bool ReadValue(const wxString&, wxVariant& variant, wxInputStream&, wxDataInputStream& data) override
    {
        wxUint64 v = 0;
        if (!wxReadDataStreamUInt(data, 1, v))
            return false;
        // The factor lets a test tell that this handler did the reading: byte 03 gives 300.
        variant = static_cast<long>(v) * 100;
        return true;
    }
    bool WriteValue(const wxVariant&, wxOutputStream&, wxDataOutputStream& data) override
    {
        data.Write8(1);
        return true;
    }
    bool CanHandle(const wxString& typeName) const override { return typeName == "hundreds"; }
    wxVariant CreateVariant(const wxString&) const override { return wxVariant(100L); }
};

// A handler that overrides the plain forms of CanHandle and CreateVariant instead of the const ones.
class PlainFormHandler : public wxVariantHandler
{
public:
    // Overriding one overload hides the others of that name, so the using lines keep the const
    // forms callable on this class.
    PlainFormHandler() : wxVariantHandler("plain handler") {}
    using wxVariantHandler::CanHandle;
    using wxVariantHandler::CreateVariant;
    bool ReadValue(const wxString&, wxVariant&, wxInputStream&, wxDataInputStream&) override { return true; }
    bool WriteValue(const wxVariant&, wxOutputStream&, wxDataOutputStream&) override { return true; }
    bool CanHandle(const wxString& typeName) override { return typeName == "plain"; }
    wxVariant CreateVariant(const wxString&) override { return wxVariant(wxString("fresh")); }
};
}

TEST(TypedStream, HandlerRegistry)
{
    ASSERT_NE(nullptr, wxFindVariantHandlerByName("Standard wxVariant handler"));
    EXPECT_TRUE(wxIsVariantTypeHandled("arrstring"));
    // Holds just because no earlier test left its handler behind; one for this type that was still
    // registered would break it.
    EXPECT_FALSE(wxIsVariantTypeHandled("hundreds"));
    EXPECT_FALSE(wxIsVariantTypeHandled("Long"));

    EXPECT_EQ("arrstring", wxCreateVariantOfType("stringlist").GetType());
    EXPECT_EQ(wxUniChar(' '), wxCreateVariantForType("char").GetChar());
    EXPECT_FALSE(wxCreateVariantOfType("datetime").GetDateTime().IsValid());
    EXPECT_TRUE(wxCreateVariantOfType("no such type").IsNull());
    EXPECT_EQ("list", wxCreateVariantOfType("list").GetType());

    wxInsertVariantHandler(new TestHandler);
    EXPECT_EQ(100, wxCreateVariantOfType("hundreds").GetLong());
    ByteReader reader(TypedHead("hundreds", "h") + Bytes("03"));
    wxVariant v;
    EXPECT_TRUE(wxReadTypedVariant(v, reader.stream, reader.data));
    EXPECT_EQ(300, v.GetLong());
    EXPECT_EQ("h", v.GetName());
    EXPECT_TRUE(wxRemoveVariantHandler("test handler"));
    EXPECT_FALSE(wxRemoveVariantHandler("test handler"));
    EXPECT_FALSE(wxIsVariantTypeHandled("hundreds"));

    wxAddVariantHandler(new PlainFormHandler);
    EXPECT_TRUE(wxIsVariantTypeHandled("plain"));
    EXPECT_EQ("fresh", wxCreateVariantOfType("plain").GetString());
    EXPECT_TRUE(wxRemoveVariantHandler("plain handler"));
    EXPECT_FALSE(wxIsVariantTypeHandled("plain"));
}

namespace
{
// Writes one record through a value helper into bytes.
template <typename Write>
std::string WriteWithHelper(Write write, bool* ok = nullptr)
{
    ByteWriter writer;
    const bool written = write(writer.stream, writer.data);
    if (ok)
        *ok = written;
    return writer.Bytes();
}

// Takes over the type "long", writing every value as the one byte 01.
class LongTakeoverHandler : public TestHandler
{
public:
    // Replaces the name set by the base constructor; without this, removal by "long takeover"
    // would find nothing.
    LongTakeoverHandler() { SetName("long takeover"); }
    // Reading and writing stay those of the base, so a long record shrinks from eight value bytes
    // to one while this handler is registered.
    bool CanHandle(const wxString& typeName) const override { return typeName == "long"; }
};
} // namespace

// The value helpers write what a variant of the value would write, byte for byte, and refuse what it
// would refuse; a handler that took the type over still gets the record.
TEST(TypedStream, ValueHelpersWriteAsTheirVariants)
{
    using Helper = std::function<bool(wxOutputStream&, wxDataOutputStream&)>;
    // The int case is compared with a long variant, since ints are stored as longs: 65536 gives 00
    // 00 01 00 and four zero bytes.
    const struct
    {
        const char* what;
        Helper helper;
        wxVariant variant;
    } cases[] = {
        {"string", [](wxOutputStream& s, wxDataOutputStream& d) { return wxWriteStringVariant(wxString::FromUTF8("Zo\xc3\xab"), "t", s, d); },
         wxVariant(wxString::FromUTF8("Zo\xc3\xab"), "t")},
        {"empty string", [](wxOutputStream& s, wxDataOutputStream& d) { return wxWriteStringVariant(wxString(), "", s, d); },
         wxVariant(wxString(), "")},
        {"long", [](wxOutputStream& s, wxDataOutputStream& d) { return wxWriteLongVariant(-7, "n", s, d); },
         wxVariant(-7L, "n")},
        {"int", [](wxOutputStream& s, wxDataOutputStream& d) { return wxWriteIntVariant(65536, "i", s, d); },
         wxVariant(65536L, "i")},
        {"double", [](wxOutputStream& s, wxDataOutputStream& d) { return wxWriteDoubleVariant(2.5, "d", s, d); },
         wxVariant(2.5, "d")},
        {"bool", [](wxOutputStream& s, wxDataOutputStream& d) { return wxWriteBoolVariant(true, "b", s, d); },
         wxVariant(true, "b")},
    };
    for (const auto& c : cases)
    {
        bool ok = false;
        EXPECT_EQ(Hex(WriteRecord(c.variant)), Hex(WriteWithHelper(c.helper, &ok))) << c.what;
        EXPECT_TRUE(ok) << c.what;
    }

    bool ok = true;
    const Helper wide = [](wxOutputStream& s, wxDataOutputStream& d) { return wxWriteLongVariant(1L << 40, "w", s, d); };
    EXPECT_EQ("", Hex(WriteWithHelper(wide, &ok)));
    EXPECT_FALSE(ok);

    // Once inserted, this handler wins over the standard one, which also handles long.
    wxInsertVariantHandler(new LongTakeoverHandler);
    const Helper small = [](wxOutputStream& s, wxDataOutputStream& d) { return wxWriteLongVariant(5, "n", s, d); };
    EXPECT_EQ(Hex(TypedHead("long", "n") + Bytes("01")), Hex(WriteWithHelper(small)));
    EXPECT_TRUE(wxRemoveVariantHandler("long takeover"));
    // Running the same lambda again shows that the helper does not hold on to a removed handler.
    EXPECT_EQ(Hex(WriteRecord(wxVariant(5L, "n"))), Hex(WriteWithHelper(small)));
}

namespace
{
// The record a plain-record read gave, as the variant the variant reader gives for the same bytes.
wxVariant TypedRecordAsVariant(const wxTypedRecord& record)
{
    const wxString name = wxString::FromUTF8(record.name.data(), record.name.size());
    switch (record.kind)
    {
    case wxTypedRecord::wxTYPED_RECORD_TEXT:
        return wxVariant(record.text, name);
    case wxTypedRecord::wxTYPED_RECORD_NUMBER:
        return wxVariant(record.number, name);
    // Other kinds carry a complete variant that has its name already, so the name decoded above is
    // not applied.
    default:
        return record.variant;
    }
}

// Reads bytes with both readers, record by record, and expects the same records, outcome and position.
void ExpectPlainRecordsReadAsVariants(const std::string& bytes, const std::string& what)
{
    SCOPED_TRACE(what);
    ByteReader variants(bytes);
    ByteReader plain(bytes);
    // One object serves each read, while v below is new each turn, so a text or name left from an
    // earlier record would show up as a difference.
    wxTypedRecord record;
    for (int i = 0;; ++i)
    {
        SCOPED_TRACE(i);
        wxVariant v;
        wxNamedValueRead variantStatus = wxNAMEDVALUE_RECORD;
        wxNamedValueRead plainStatus = wxNAMEDVALUE_RECORD;
        const bool variantRead = ReadVariantRecord(v, variants.stream, variants.data, &variantStatus);
        const bool plainRead = wxReadTypedRecord(record, plain.stream, plain.data, &plainStatus);
        // Fatal, because once one reader stops and the other goes on, later comparisons mean
        // nothing. It leaves just this function; the calling test goes on.
        ASSERT_EQ(variantRead, plainRead);
        ASSERT_EQ(variantStatus, plainStatus);
        // Checked before the exit below, so both readers must also stop at the same byte after
        // damage or the end record.
        EXPECT_EQ(variants.stream.TellI(), plain.stream.TellI());
        EXPECT_EQ(wxIsDataStreamDamaged(variants.data), wxIsDataStreamDamaged(plain.data));
        if (!variantRead)
            return;
        const wxVariant fromPlain = TypedRecordAsVariant(record);
        EXPECT_EQ(v.GetName(), fromPlain.GetName());
        // The type is compared as well as the text because a long 1 and a string 1 print alike.
        EXPECT_EQ(v.GetType(), fromPlain.GetType());
        EXPECT_EQ(v.MakeString(), fromPlain.MakeString());
    }
}
} // namespace

// The reader of plain records (texts and numbers without a variant) gives what the variant reader gives
// for every input, whole, cut short or garbled, and whichever handler the registry gives a type.
TEST(TypedStream, PlainRecordReaderReadsAsTheVariantReader)
{
    // The letters repeat every 26, so a misplaced piece breaks the sequence: offset 1024 has to
    // hold k, as 1024 is 39 times 26 plus 10.
    std::string longText;
    for (int i = 0; i < 1500; ++i)
        longText += static_cast<char>('a' + i % 26);
    wxArrayString strings;
    strings.push_back("x");
    strings.push_back("caf\xc3\xa9");
    // FF FE is not valid UTF-8, and F4 90 80 80 stands for 110000 hex, one past the last Unicode
    // code point; no fixed result is asked for, just the same one from both readers. The two early
    // records named *END* must not stop them, and the record behind the end marker must stay
    // unread.
    const std::string records =
        WriteRecord(wxVariant(wxString("Pub"), "location")) + WriteRecord(wxVariant(wxString(), "empty")) +
        WriteRecord(wxVariant(wxString::FromAscii(longText.c_str()), "dialogue")) +
        TypedHead("string", "utf8") + TypedStr("caf\xc3\xa9 \xe2\x80\x93 \xf0\x9f\x8c\x8a") +
        TypedHead("string", "not utf8") + TypedStr("ab\xff\xfe") +
        TypedHead("string", "beyond unicode") + TypedStr("\xf4\x90\x80\x80") +
        TypedHead("string", "caf\xc3\xa9") + TypedStr("named beyond ASCII") +
        WriteRecord(wxVariant(-2L, "column")) + WriteRecord(wxVariant(2.5, "scale")) +
        WriteRecord(wxVariant(true, "shown")) + WriteRecord(wxVariant(strings, "names")) +
        WriteRecord(ListOf({wxVariant(1L, "a"), wxVariant(wxString("b"), "b")}, "list")) +
        TypedHead("null", "nothing") + WriteRecord(wxVariant(wxString("other"), "*END*")) +
        WriteRecord(wxVariant(0L, "*END*")) + kEndBytes + WriteRecord(wxVariant(wxString("after"), "after"));

    ExpectPlainRecordsReadAsVariants(records, "whole");
    for (size_t cut = 0; cut < records.size(); cut += 3)
        ExpectPlainRecordsReadAsVariants(records.substr(0, cut), "cut at " + std::to_string(cut));
    ExpectPlainRecordsReadAsVariants(TypedHead("string", "huge") + Bytes("FF FF FF FF") + "abc", "count beyond the cap");
    ExpectPlainRecordsReadAsVariants(TypedHead("string", "long") + Bytes("00 10 00 00") + "abc",
                                     "count beyond the input");
    ExpectPlainRecordsReadAsVariants(TypedHead("hundreds", "h") + Bytes("03") + kEndBytes, "unknown type");
    ExpectPlainRecordsReadAsVariants(Bytes("FF FF FF 7F") + "string", "type name beyond the input");

    // A handler that took a plain type over reads its records, in both readers.
    wxInsertVariantHandler(new LongTakeoverHandler);
    // The plain reader may not take a standard long here: that would need eight bytes and run into
    // the end record, where the handler takes one and gives 300.
    ExpectPlainRecordsReadAsVariants(TypedHead("long", "n") + Bytes("03") + kEndBytes, "long taken over");
    EXPECT_TRUE(wxRemoveVariantHandler("long takeover"));
    ExpectPlainRecordsReadAsVariants(records, "registry restored");
}
