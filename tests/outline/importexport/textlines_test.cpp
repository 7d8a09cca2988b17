/*
 * Checks how raw bytes become text lines: where lines end, which character set decodes them, and
 * when reading is refused. A helper runs qmReadTextLines on a buffer that already holds a line and
 * copies the outcome into a plain struct, so tests can compare lines, line-end types and message
 * without the buffer.
 */
#include "outline/importexport/textlines.h"

#include <gtest/gtest.h>
#include <wx/textbuf.h>
#include <wx/memtext.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

namespace
{
struct TextLinesRead
{
    bool ok = false;
    std::vector<wxString> lines;
    std::vector<wxTextFileType> types;
    wxString message;
};

TextLinesRead ReadTextLinesFrom(const std::string& bytes, const wxString& encoding)
{
    TextLinesRead result;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxMemoryText buffer;
    // This line must be gone after the read. The refusal tests expect no lines at all, which
    // proves that a failed read empties the buffer too.
    buffer.AddLine("left over from before");
    result.ok = qmReadTextLines(in, encoding, buffer, &result.message);
    for (size_t i = 0; i < buffer.GetLineCount(); i++)
    {
        result.lines.push_back(buffer[i]);
        result.types.push_back(buffer.GetLineType(i));
    }
    return result;
}
} // namespace

TEST(TextLines, LinesEndAsInATextFile)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<wxString> lines;
        std::vector<wxTextFileType> types;
    };
    // Each line keeps the type of its own end, and text after the last end has type None.
    // "a\n\nb\n" gives three lines, because the final end opens no fourth. In "\r\r\n" the first
    // CR has no LF after it and counts as a Mac end; the second pairs with the LF as a Dos end.
    const Case cases[] = {
        {"mixed ends", "a\nb\r\nc\rd", {"a", "b", "c", "d"},
         {wxTextFileType_Unix, wxTextFileType_Dos, wxTextFileType_Mac, wxTextFileType_None}},
        {"final end", "a\n\nb\n", {"a", "", "b"}, {wxTextFileType_Unix, wxTextFileType_Unix, wxTextFileType_Unix}},
        {"CR then CRLF", "\r\r\n", {"", ""}, {wxTextFileType_Mac, wxTextFileType_Dos}},
        {"LF CR is two ends", "x\n\ry", {"x", "", "y"}, {wxTextFileType_Unix, wxTextFileType_Mac, wxTextFileType_None}},
        {"empty", "", {}, {}},
        {"zero byte kept", std::string("a\0b", 3), {wxString("a") + wxUniChar(0) + "b"}, {wxTextFileType_None}},
    };
    for (const Case& c : cases)
    {
        const TextLinesRead read = ReadTextLinesFrom(c.bytes, "UTF-8");
        EXPECT_TRUE(read.ok) << c.name;
        EXPECT_EQ(read.lines, c.lines) << c.name;
        EXPECT_EQ(read.types, c.types) << c.name;
    }
}

TEST(TextLines, TheNamedCharacterSetDecodesTheBytes)
{
    // Byte E9 is the letter é in windows-1252, so the expected line is written as its UTF-8 form.
    TextLinesRead read = ReadTextLinesFrom("caf\xe9\r\n", "windows-1252");
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.lines, std::vector<wxString>{wxString::FromUTF8("caf\xc3\xa9")});

    // A named UTF-8 keeps the byte-order mark for the parser to remove; no name takes it as the mark.
    read = ReadTextLinesFrom("\xef\xbb\xbfx", "UTF-8");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.lines, std::vector<wxString>{wxString(wxUniChar(0xFEFF)) + "x"});
    read = ReadTextLinesFrom("\xef\xbb\xbfx\ny", "");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.lines, (std::vector<wxString>{"x", "y"}));
}

TEST(TextLines, UnknownCharacterSetsAndUndecodableBytesAreRefused)
{
    // In UTF-8 the byte E9 opens a three-byte sequence, and the line feed after it cannot continue
    // one, so the text is refused.
    TextLinesRead read = ReadTextLinesFrom("caf\xe9\n", "UTF-8");
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.lines.empty());
    EXPECT_TRUE(read.message.StartsWith("Sorry")) << read.message;

    read = ReadTextLinesFrom("abc", "no-such-charset-x");
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.lines.empty());
    // The message names the unknown character set, so the user can see which setting to change.
    EXPECT_TRUE(read.message.Contains("no-such-charset-x")) << read.message;
}
