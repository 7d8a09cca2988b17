#include "foundation/files/datastreams.h"
#include "foundation/text/compacttext.h"

#include <gtest/gtest.h>
#include <wx/convauto.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include <cstring>

namespace
{
struct Reader
{
    explicit Reader(const std::string& bytes, const wxMBConv& conv = wxConvUTF8)
        : copy(bytes), stream(copy.data(), copy.size()), data(stream, conv)
    {
    }
    std::string copy;
    wxMemoryInputStream stream;
    wxDataInputStream data;
};
}

TEST(DataStreamString, ReadsUtf8AndLegacyStrings)
{
    struct Case
    {
        std::string bytes;
        bool utf8;
        wxString expected;
        wxFileOffset consumed;
    } cases[] = {
        {std::string("\x03\0\0\0" "A\0B", 7), false, "A", 7},
        {std::string("\x04\0\0\0" "A\0BC", 8), false, "A", 8},
        {std::string("\0\0\0\0" "rest", 8), false, "", 4},
        {std::string("\x02\0\0\0\xC3\xA9", 6), true, wxString::FromUTF8("\xC3\xA9"), 6},
        {std::string("\x02\0\0\0\xC3\xA9", 6), false, wxString(L"\u00C3\u00A9"), 6},
        // Not UTF-8: kept as ISO-8859-1 rather than lost.
        {std::string("\x02\0\0\0\xE9\x41", 6), true, wxString(L"\u00E9A"), 6},
    };
    for (const Case& c : cases)
    {
        Reader reader(c.bytes);
        EXPECT_EQ(c.expected, wxReadDataStreamString(reader.data, c.utf8));
        EXPECT_EQ(c.consumed, reader.stream.TellI());
        EXPECT_FALSE(wxIsDataStreamDamaged(reader.data));
    }
}

// Sequences the converter would decode to something that is no character (beyond U+10FFFF, a surrogate
// half) are not valid UTF-8: the text is kept as ISO-8859-1, so every character read can be written back.
TEST(DataStreamString, NonCharactersAreNotTakenAsUtf8)
{
    const struct
    {
        std::string utf8;
        wxString expected;
    } cases[] = {
        {"\xF4\x91\x90\x8B", wxString(L"\u00F4\u0091\u0090\u008B")},
        {"ab\xF7\xBF\xBF\xBF", wxString(L"ab\u00F7\u00BF\u00BF\u00BF")},
        {"\xED\xA0\x80", wxString(L"\u00ED\u00A0\u0080")},
        {"\xF4\x8F\xBF\xBF", wxString::FromUTF8("\xF4\x8F\xBF\xBF")},
    };
    for (const auto& c : cases)
    {
        Reader reader(std::string(1, char(c.utf8.size())) + std::string(3, '\0') + c.utf8);
        wxString text;
        ASSERT_TRUE(wxReadDataStreamStringChecked(reader.data, true, text));
        EXPECT_EQ(c.expected, text);
        EXPECT_FALSE(text.utf8_str().length() == 0) << "the text must convert back";
        // Text decoded outside a data stream follows the same rule.
        EXPECT_EQ(c.expected, wxStringFromUTF8Checked(c.utf8.data(), c.utf8.size()));
    }
}

TEST(DataStreamString, ShortOrHugeCountsAreDamage)
{
    for (const std::string& bytes : {std::string("\x05\0\0\0" "abc", 7), std::string("\xFF\xFF\xFF\xFF" "abc", 7),
                                     std::string("\x01\0", 2), std::string()})
    {
        Reader reader(bytes);
        wxString text("old");
        EXPECT_FALSE(wxReadDataStreamStringChecked(reader.data, true, text));
        EXPECT_EQ("", text);
        EXPECT_TRUE(wxIsDataStreamDamaged(reader.data));
    }
}

// Short texts are read through the stack and long ones a piece at a time: on both sides of the edge
// between them, a whole text reads exactly and a text one byte short is damage, never a shorter text.
TEST(DataStreamString, TextsOfEveryLengthReadWholeOrAsDamage)
{
    for (const size_t length : {size_t(1), size_t(255), size_t(256), size_t(257), size_t(70000)})
    {
        std::string text(length, 'a');
        text.back() = 'z';
        const std::string count{char(length & 0xFF), char((length >> 8) & 0xFF), char((length >> 16) & 0xFF), '\0'};
        Reader whole(count + text + "next");
        std::string bytes;
        ASSERT_TRUE(wxReadDataStreamStringBytes(whole.data, bytes)) << length;
        EXPECT_EQ(text, bytes);
        EXPECT_EQ(wxFileOffset(4 + length), whole.stream.TellI());

        Reader cut(count + text.substr(1));
        EXPECT_FALSE(wxReadDataStreamStringBytes(cut.data, bytes)) << length;
        EXPECT_TRUE(wxIsDataStreamDamaged(cut.data));
    }
}

TEST(DataStreamString, HonoursTheStreamByteOrder)
{
    Reader reader(std::string("\0\0\0\x02" "ok", 6));
    reader.data.BigEndianOrdered(true);
    EXPECT_EQ("ok", wxReadDataStreamString(reader.data, true));
    wxUint64 value = 0;
    Reader numbers(std::string("\x01\x02", 2));
    EXPECT_TRUE(wxReadDataStreamUInt(numbers.data, 2, value));
    EXPECT_EQ(0x0201u, value);
}

// The stream's one wxConvAuto must not carry a byte-order mark from one text to the next: a short text
// after a text that was only a mark was read as if it began with that mark, past its own end. A text that
// is only a mark holds no character.
TEST(DataStreamString, EachTextFindsItsOwnByteOrderMark)
{
    const std::string marks[] = {
        std::string("\xFF\xFE\0\0", 4), std::string("\0\0\xFE\xFF", 4), std::string("\xFF\xFE", 2),
        std::string("\xFE\xFF", 2),      std::string("\xEF\xBB\xBF", 3),  std::string("caf\xC3\xA9", 5),
    };
    const std::string laters[] = {
        std::string("\0\0n", 3), std::string("abc"), std::string("\xC3\xA9"), std::string("\xFF"),
        std::string("\xFF\xFE\0", 3), std::string("\xEF\xBB\xBF" "ok", 5),
    };
    const auto counted = [](const std::string& bytes) {
        return std::string{char(bytes.size()), '\0', '\0', '\0'} + bytes;
    };
    for (const std::string& mark : marks)
        for (const std::string& later : laters)
        {
            Reader alone(counted(later), wxConvAuto());
            const wxString expected = wxReadDataStreamString(alone.data, true);
            Reader both(counted(mark) + counted(later), wxConvAuto());
            wxReadDataStreamString(both.data, true);
            EXPECT_EQ(expected, wxReadDataStreamString(both.data, true)) << mark.size() << " then " << later.size();
            EXPECT_FALSE(wxIsDataStreamDamaged(both.data));
        }
    Reader example(counted(std::string("\xFF\xFE\0\0", 4)) + counted("abc"), wxConvAuto());
    EXPECT_EQ("", wxReadDataStreamString(example.data, true));
    EXPECT_EQ("abc", wxReadDataStreamString(example.data, true));
}

// Saving writes every text as the toolkit's WriteString would, byte for byte, through the converters the
// formats use; texts longer than the encoding buffer, with characters of every UTF-8 length across its
// edge, and texts the converter cannot encode (written empty, as before) included.
TEST(DataStreamString, WritesWhatTheToolkitWrites)
{
    wxString edge(wxT('a'), 4093);
    edge += wxString::FromUTF8("\xF0\x9F\x93\x9D\xC3\xA9\xE2\x80\x99") + wxString(wxT('b'), 5000);
    const wxString texts[] = {
        wxString(),
        wxString("Rozudivid"),
        wxString::FromUTF8("caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE6\x9B\xB8 \xF0\x9F\x93\x9D"),
        edge,
    };
    wxMBConvStrictUTF8 strict;
    wxCSConv latin1(wxFONTENCODING_ISO8859_1);
    const wxMBConv* convs[] = {&wxConvUTF8, &strict, &latin1};
    for (const wxMBConv* conv : convs)
        for (const wxString& text : texts)
            for (bool bigEndian : {false, true})
            {
                wxMemoryOutputStream expectedBytes, writtenBytes;
                wxDataOutputStream expected(expectedBytes, *conv), written(writtenBytes, *conv);
                expected.BigEndianOrdered(bigEndian);
                written.BigEndianOrdered(bigEndian);
                expected.WriteString(wxString(text));
                wxWriteDataStreamString(written, text);
                const wxStreamBuffer* a = expectedBytes.GetOutputStreamBuffer();
                const wxStreamBuffer* b = writtenBytes.GetOutputStreamBuffer();
                ASSERT_EQ(a->GetIntPosition(), b->GetIntPosition()) << text.length() << " characters";
                EXPECT_EQ(0, std::memcmp(a->GetBufferStart(), b->GetBufferStart(), a->GetIntPosition()))
                    << text.length() << " characters";
                // Text held as UTF-8 goes out as the same bytes.
                std::string utf8;
                ASSERT_TRUE(wxEncodeUtf8(text, utf8));
                wxMemoryOutputStream fromUtf8Bytes;
                wxDataOutputStream fromUtf8(fromUtf8Bytes, *conv);
                fromUtf8.BigEndianOrdered(bigEndian);
                wxWriteDataStreamUtf8(fromUtf8, utf8);
                const wxStreamBuffer* c = fromUtf8Bytes.GetOutputStreamBuffer();
                ASSERT_EQ(a->GetIntPosition(), c->GetIntPosition()) << text.length() << " characters";
                EXPECT_EQ(0, std::memcmp(a->GetBufferStart(), c->GetBufferStart(), a->GetIntPosition()));
            }
}
