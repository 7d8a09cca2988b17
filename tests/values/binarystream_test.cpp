/*
 * Pins the binary form of named values byte by byte and then feeds the reader damaged input. A
 * record is a name with its length, a type code and a value, and a record named END closes a
 * block. Writers and readers work on in-memory streams, and expected bytes are written as hex
 * pairs with quoted text. Reading reports one of three states, record, end or damaged, so a
 * shortened block can never pass for a complete one. Older files with one-byte text are covered as
 * well, through the reader's UTF-8 flag.
 */
#include "values/binarystream.h"
#include "foundation/files/datastreams.h"
#include "streambytes.h"

#include <gtest/gtest.h>
#include <wx/variant.h>

#include <cmath>
#include <limits>

namespace
{
// Pairs a value with its exact stored form, so the same entry checks writing and reading.
struct GoldenRecord
{
    const char* what;
    wxVariant value;
    std::string bytes;
};

// In "long -1", 01 00 00 00 is the name length, low byte first, then come 'n', type code 1 and the
// four-byte value. A bool also takes four bytes. Doubles are ten-byte extended reals, high byte
// first: 3F FF is the exponent of 1.0 and 80 its explicit leading one. For 0.1 the 53 mantissa
// bits end in D0 and zero bits fill the rest. A string length counts UTF-8 bytes, so the single
// e-acute has length 2.
std::vector<GoldenRecord> GoldenRecords()
{
    return {
        {"long -1", wxVariant(-1L, "n"), Bytes("01 00 00 00 'n' 01 00 00 00 FF FF FF FF")},
        {"long max", wxVariant(2147483647L, "n"), Bytes("01 00 00 00 'n' 01 00 00 00 FF FF FF 7F")},
        {"bool true", wxVariant(true, "b"), Bytes("01 00 00 00 'b' 04 00 00 00 01 00 00 00")},
        {"bool false", wxVariant(false, "b"), Bytes("01 00 00 00 'b' 04 00 00 00 00 00 00 00")},
        {"double 1", wxVariant(1.0, "d"), Bytes("01 00 00 00 'd' 02 00 00 00 3F FF 80 00 00 00 00 00 00 00")},
        {"double -2", wxVariant(-2.0, "d"), Bytes("01 00 00 00 'd' 02 00 00 00 C0 00 80 00 00 00 00 00 00 00")},
        {"double 0", wxVariant(0.0, "d"), Bytes("01 00 00 00 'd' 02 00 00 00 00 00 00 00 00 00 00 00 00 00")},
        {"double 0.1", wxVariant(0.1, "d"), Bytes("01 00 00 00 'd' 02 00 00 00 3F FB CC CC CC CC CC CC D0 00")},
        {"string e-acute", wxVariant(wxString::FromUTF8("\xC3\xA9"), "s"),
         Bytes("01 00 00 00 's' 03 00 00 00 02 00 00 00 C3 A9")},
        {"empty string, empty name", wxVariant(wxString(), wxString()), Bytes("00 00 00 00 03 00 00 00 00 00 00 00")},
        {"end record", wxVariant(wxString("END"), "END"), Bytes("03 00 00 00 'END' 03 00 00 00 03 00 00 00 'END'")},
    };
}

// Reads one record and returns its status instead of the reader's own result; the value stays in
// into, where the caller can inspect it.
wxNamedValueRead ReadOne(const std::string& bytes, wxVariant& into, bool utf8 = true)
{
    ByteReader reader(bytes);
    wxNamedValueRead status = wxNAMEDVALUE_RECORD;
    wxReadVariantBinary(into, reader.data, utf8, &status);
    return status;
}
}

TEST(BinaryStream, GoldenRecordsWriteAndReadBack)
{
    for (const GoldenRecord& golden : GoldenRecords())
    {
        SCOPED_TRACE(golden.what);
        ByteWriter writer;
        ASSERT_TRUE(wxWriteVariantBinary(golden.value, writer.data));
        EXPECT_EQ(Hex(golden.bytes), Hex(writer.Bytes()));

        ByteReader reader(golden.bytes);
        wxVariant read;
        // Starts with a value that no golden record may produce, so a reader that left the status
        // alone would be noticed.
        wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
        const bool more = wxReadVariantBinary(read, reader.data, true, &status);
        const bool isEnd = golden.value.GetName() == "END";
        // The end record returns false, yet the variant is still filled, which the comparisons
        // below check for it too.
        EXPECT_EQ(!isEnd, more);
        EXPECT_EQ(isEnd ? wxNAMEDVALUE_END : wxNAMEDVALUE_RECORD, status);
        EXPECT_EQ(golden.value.GetType(), read.GetType());
        EXPECT_EQ(golden.value.GetName(), read.GetName());
        EXPECT_TRUE(read == golden.value) << read.MakeString();
        // The record must be consumed to its last byte; otherwise the next one would start in the
        // wrong place.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_FALSE(wxIsDataStreamDamaged(reader.data));
    }
}

TEST(BinaryStream, TypedWritersAndEndRecordProduceTheSameBytes)
{
    ByteWriter writer;
    // The int and long writers share type code 1 and give identical bytes, so a reader cannot tell
    // them apart.
    EXPECT_TRUE(wxWriteIntBinary(-1, "n", writer.data));
    EXPECT_TRUE(wxWriteLongBinary(-1, "n", writer.data));
    EXPECT_TRUE(wxWriteBoolBinary(true, "b", writer.data));
    EXPECT_TRUE(wxWriteDoubleBinary(1.0, "d", writer.data));
    EXPECT_TRUE(wxWriteStringBinary("x", "s", writer.data));
    EXPECT_TRUE(wxWriteVariantBinaryEnd(writer.data));
    EXPECT_EQ(Hex(Bytes("01 00 00 00 'n' 01 00 00 00 FF FF FF FF"
                        "01 00 00 00 'n' 01 00 00 00 FF FF FF FF"
                        "01 00 00 00 'b' 04 00 00 00 01 00 00 00"
                        "01 00 00 00 'd' 02 00 00 00 3F FF 80 00 00 00 00 00 00 00"
                        "01 00 00 00 's' 03 00 00 00 01 00 00 00 'x'"
                        "03 00 00 00 'END' 03 00 00 00 03 00 00 00 'END'")),
              Hex(writer.Bytes()));
}

TEST(BinaryStream, RefusesWhatItCannotStoreWithoutWriting)
{
    // Longs are stored in 32 bits, so the two numbers lie one step outside the range on either
    // side. Dates, lists and a null variant have no type code.
    const wxVariant refused[] = {
        wxVariant(wxDateTime::Now(), "when"),
        wxVariant(wxVariantList(), "list"),
        wxVariant(2147483648L, "too big"),
        wxVariant(-2147483649L, "too small"),
        wxVariant(),
    };
    for (const wxVariant& value : refused)
    {
        ByteWriter writer;
        EXPECT_FALSE(wxWriteVariantBinary(value, writer.data)) << value.GetName();
        // The value has to be checked before the name goes out. A name without its value would
        // make the rest of the stream unreadable.
        EXPECT_TRUE(writer.Bytes().empty()) << value.GetName();
    }
    ByteWriter writer;
    // The typed writer must apply the same range check as the variant writer.
    EXPECT_FALSE(wxWriteLongBinary(1L << 40, "wide", writer.data));
    EXPECT_TRUE(writer.Bytes().empty());
}

TEST(BinaryStream, ExtendedRealConversion)
{
    // Every finite double survives the round trip exactly, subnormals and extremes included.
    const double values[] = {1.0, -2.0, 0.1, 3.141592653589793, 1e300, -1e-300, 4.9e-324,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), 123456789.0};
    // The extended format has 15 exponent and 64 mantissa bits against 11 and 53 in a double, so
    // the comparison can demand exact equality. Even the smallest subnormal, 4.9e-324, fits as a
    // normal number there.
    for (double v : values)
    {
        unsigned char bytes[10];
        wxDoubleToExtendedBytes(v, bytes);
        EXPECT_EQ(v, wxExtendedBytesToDouble(bytes)) << v;
    }

    unsigned char bytes[10];
    // Negative zero is written as ten zero bytes, so its sign is lost.
    wxDoubleToExtendedBytes(-0.0, bytes);
    EXPECT_EQ(Hex(std::string(10, '\0')), Hex(std::string(reinterpret_cast<char*>(bytes), 10)));
    // An infinity keeps its sign and has all exponent bits set with an empty mantissa.
    wxDoubleToExtendedBytes(-HUGE_VAL, bytes);
    EXPECT_EQ("FF FF 00 00 00 00 00 00 00 00", Hex(std::string(reinterpret_cast<char*>(bytes), 10)));
    // A NaN has no form of its own here and comes back as an infinity.
    wxDoubleToExtendedBytes(std::nan(""), bytes);
    EXPECT_TRUE(std::isinf(wxExtendedBytesToDouble(bytes)));

    // Values beyond a double's range become an infinity or zero rather than garbage.
    const std::string huge = Bytes("7F FE 80 00 00 00 00 00 00 00");
    EXPECT_TRUE(std::isinf(wxExtendedBytesToDouble(reinterpret_cast<const unsigned char*>(huge.data()))));
    // The exponent 00 01 stands for about 2 to the power -16382, far below the smallest double, so
    // the result is zero.
    const std::string tiny = Bytes("00 01 80 00 00 00 00 00 00 00");
    EXPECT_EQ(0.0, wxExtendedBytesToDouble(reinterpret_cast<const unsigned char*>(tiny.data())));
}

TEST(BinaryStream, EndIsRecognisedByNameAlone)
{
    wxVariant read;
    EXPECT_EQ(wxNAMEDVALUE_END, ReadOne(Bytes("03 00 00 00 'END' 01 00 00 00 07 00 00 00"), read));
    // The value next to the name END is still delivered, here a long instead of the usual string.
    EXPECT_EQ(7, read.GetLong());
    EXPECT_EQ("END", read.GetName());
    // Names are compared exactly.
    EXPECT_EQ(wxNAMEDVALUE_RECORD, ReadOne(Bytes("03 00 00 00 'end' 01 00 00 00 07 00 00 00"), read));
}

TEST(BinaryStream, LegacyAndMalformedStrings)
{
    wxVariant read;
    // Older files: one ISO-8859-1 character per byte, ending at the first zero, all bytes consumed.
    const std::string legacy = Bytes("01 00 00 00 's' 03 00 00 00 04 00 00 00 41 00 42 43") +
                               Bytes("03 00 00 00 'END' 03 00 00 00 00 00 00 00");
    ByteReader reader(legacy);
    EXPECT_TRUE(wxReadVariantBinary(read, reader.data, false));
    EXPECT_EQ("A", read.GetString());
    wxNamedValueRead status;
    // This second read succeeds just because the first one consumed all four bytes, including the
    // two after the zero. Had it stopped at the zero, the name length would be read from 42 43.
    EXPECT_FALSE(wxReadVariantBinary(read, reader.data, false, &status));
    EXPECT_EQ(wxNAMEDVALUE_END, status);

    const std::string utf8 = Bytes("01 00 00 00 's' 03 00 00 00 02 00 00 00 C3 A9");
    EXPECT_EQ(wxNAMEDVALUE_RECORD, ReadOne(utf8, read, false));
    // With the flag off, C3 A9 is two characters; with it on, the same bytes are one.
    EXPECT_EQ(wxString(L"\u00C3\u00A9"), read.GetString());

    // Bytes that are not UTF-8 are kept as ISO-8859-1 rather than dropped.
    EXPECT_EQ(wxNAMEDVALUE_RECORD, ReadOne(Bytes("01 00 00 00 's' 03 00 00 00 03 00 00 00 'a' E9 'b'"), read));
    // E9 opens a longer UTF-8 sequence that 'b' cannot continue, so the whole string is read one
    // byte per character.
    EXPECT_EQ(wxString(L"a\u00E9b"), read.GetString());
}

TEST(BinaryStream, UnknownCodeIsDamageAndLeavesTheVariant)
{
    for (const char* code : {"05 00 00 00", "00 00 00 00"})
    {
        // The variant starts with a recognisable name and value. By the time the bad code is seen
        // the new name 'x' has been read, so the reader may not store it before the record is
        // known to be good.
        wxVariant read(wxString("kept"), "before");
        ByteReader reader(Bytes("01 00 00 00 'x'") + Bytes(code) + Bytes("01 02 03 04"));
        wxNamedValueRead status;
        EXPECT_FALSE(wxReadVariantBinary(read, reader.data, true, &status));
        EXPECT_EQ(wxNAMEDVALUE_DAMAGED, status);
        EXPECT_EQ("before", read.GetName());
        EXPECT_EQ("kept", read.GetString());
        // Four bytes of length, one of name and four of code make 9; the four bytes after them
        // stay unread.
        EXPECT_EQ(9, reader.stream.TellI());  // only the name and the code were consumed
        EXPECT_TRUE(wxIsDataStreamDamaged(reader.data));
    }
}

TEST(BinaryStream, TruncatedOrOversizedInputIsDamageNotAShorterBlock)
{
    ByteWriter writer;
    wxWriteStringBinary("hello", "greeting", writer.data);
    wxWriteDoubleBinary(2.5, "d", writer.data);
    wxWriteBoolBinary(true, "b", writer.data);
    wxWriteLongBinary(42, "n", writer.data);
    wxWriteVariantBinaryEnd(writer.data);
    const std::string whole = writer.Bytes();

    std::vector<wxVariant> records;
    {
        ByteReader reader(whole);
        ASSERT_EQ(wxNAMEDVALUE_END, wxReadVariantBinaryBlock(reader.data, true, records));
        // The end record closes the block but is not among the results, so five written records
        // give four.
        ASSERT_EQ(4u, records.size());
        EXPECT_EQ(2.5, records[1].GetDouble());
    }
    // Tries every shorter length, including the empty input and cuts exactly between two records.
    // Those cuts leave whole records, but without the end record the block still counts as
    // damaged.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        ByteReader reader(whole.substr(0, cut));
        EXPECT_EQ(wxNAMEDVALUE_DAMAGED, wxReadVariantBinaryBlock(reader.data, true, records)) << cut;
    }

    // A count far beyond the input is refused without trying to hold it.
    for (const char* count : {"FF FF FF FF", "00 00 00 40", "10 00 00 00"})
    {
        // The last count is a modest 16, which is still more than the three bytes that follow, so
        // a mere upper limit on sizes would not be enough.
        wxVariant read;
        EXPECT_EQ(wxNAMEDVALUE_DAMAGED, ReadOne(Bytes(count) + "abc", read)) << count;
        // The same counts again, this time as the length of the string value rather than of the
        // name.
        EXPECT_EQ(wxNAMEDVALUE_DAMAGED, ReadOne(Bytes("01 00 00 00 's' 03 00 00 00") + Bytes(count) + "abc", read));
    }
}

TEST(BinaryStream, FlippedBytesNeverCrashOrReadPastTheEnd)
{
    ByteWriter writer;
    wxWriteStringBinary(wxString::FromUTF8("caf\xC3\xA9"), "s", writer.data);
    wxWriteDoubleBinary(-7.25, "d", writer.data);
    wxWriteVariantBinaryEnd(writer.data);
    const std::string whole = writer.Bytes();
    for (size_t i = 0; i < whole.size(); ++i)
    {
        // Flips the lowest bit, the highest bit and then all bits of the byte, so lengths, codes
        // and values change by small and large amounts.
        for (unsigned char flip : {0x01, 0x80, 0xFF})
        {
            std::string bytes = whole;
            bytes[i] = static_cast<char>(bytes[i] ^ flip);
            ByteReader reader(bytes);
            std::vector<wxVariant> records;
            const wxNamedValueRead status = wxReadVariantBinaryBlock(reader.data, true, records);
            // A flip inside a value can still leave a readable block, so both end and damaged are
            // accepted. The block reader may not stop in the middle and report a mere record.
            EXPECT_NE(wxNAMEDVALUE_RECORD, status);
            EXPECT_LE(reader.stream.TellI(), static_cast<wxFileOffset>(bytes.size()));
        }
    }
}
