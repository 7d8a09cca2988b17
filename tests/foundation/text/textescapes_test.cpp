/*
 * Checks conversions between plain text and its encoded forms: XML escapes, percent encoding,
 * hexadecimal, GUIDs, letters, Roman numerals, system names and dates. Where a conversion has an
 * inverse, both directions are covered, and input the inverse cannot accept has a fixed outcome:
 * XML unescaping returns false, hex parsing returns 0. Several functions come in pairs with nearly
 * the same job, and the tests record where the two differ.
 */
#include <gtest/gtest.h>

#include "foundation/text/textescapes.h"

#include <wx/datetime.h>
#include <wx/regex.h>

#include <set>

TEST(TextEscapes, XmlEscapes)
{
    wxString text = "a<b & c>d";
    wxEscapeXmlText(text);
    EXPECT_EQ(text, "a&lt;b &amp; c&gt;d");
    // Escaping is not idempotent: an ampersand that already begins an entity is escaped again.
    // Quotes stay as they are.
    EXPECT_EQ(EscapedXmlText("&amp; \"q\""), "&amp;amp; \"q\"");
    wxString app = "<x>";
    EscapeXmlText(app);
    EXPECT_EQ(app, "&lt;x&gt;");
}

// Only a text that escaping made is turned back, and into the one text that escapes to it.
TEST(TextEscapes, XmlEscapesUndoneOnlyWhereEscapingMadeThem)
{
    // Escaping never produces a bare "&" or "<", nor &quot; or a numeric entity, so texts holding
    // them are refused. One level is undone at a time: "&amp;amp;" becomes "&amp;".
    const struct
    {
        const char* escaped;
        bool undone;
        const char* plain;
    } cases[] = {
        {"Route notes &amp; co", true, "Route notes & co"},
        {"&lt;b&gt; &amp;amp; &amp;lt;", true, "<b> &amp; &lt;"},
        {"Plain words", true, "Plain words"},
        {"Route notes & co", false, ""},
        {"a <b>", false, ""},
        {"&quot;q&quot;", false, ""},
        {"&#38;", false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.escaped);
        // The marker text shows that a refusal leaves the output parameter unwritten.
        wxString plain = "untouched";
        EXPECT_EQ(c.undone, UnescapeXmlText(wxString::FromUTF8(c.escaped), plain));
        EXPECT_EQ(c.undone ? wxString::FromUTF8(c.plain) : wxString("untouched"), plain);
    }
}

TEST(TextEscapes, UrlEncodings)
{
    EXPECT_EQ(wxEscapeURLReserved("50%"), "50%25");
    // The space passes through here, whereas wxPercentEncodeText turns it into %20 and encodes
    // even a hyphen.
    EXPECT_EQ(wxEscapeURLReserved("a b#c:d/e?f=g&h\""), "a b%23c%3Ad%2Fe%3Ff%3Dg%26h%22");

    EXPECT_EQ(wxPercentEncodeText(" "), "%20");
    EXPECT_EQ(wxPercentEncodeText("Ab9"), "Ab9");
    // Non-ASCII characters are encoded as their UTF-8 bytes.
    EXPECT_EQ(wxPercentEncodeText(wxString(wxUniChar(8217))), "%E2%80%99");
    EXPECT_EQ(wxPercentEncodeText(wxString::FromUTF8("é-x")), "%C3%A9%2Dx");
    // A character outside the 16-bit range must come out as one four-byte UTF-8 sequence, not as
    // two encoded surrogates.
    EXPECT_EQ(wxPercentEncodeText(wxString::FromUTF8("\xF0\x9F\x98\x80")), "%F0%9F%98%80");
}

TEST(TextEscapes, HexDigits)
{
    // Two digits fill the buffer and no terminator is written, so it cannot be used as a C string.
    char buf[2];
    wxByteToHexChars(0xA7, buf);
    EXPECT_EQ(buf[0], 'A');
    EXPECT_EQ(buf[1], '7');
    EXPECT_EQ(wxWordToHex(2748), "0ABC");
    EXPECT_EQ(wxWordToHex(65535), "FFFF");
    // Input longer than four digits gives 0, the same as empty input, so a caller cannot tell
    // either from a real zero.
    const struct
    {
        const char* text;
        int value;
    } cases[] = {{"ABC", 2748}, {"F", 15}, {"12345", 0}, {"", 0}, {"ff", 255}, {"1234", 0x1234}, {"0abc", 2748}};
    for (const auto& c : cases)
        EXPECT_EQ(wxHexToNumber(c.text), c.value) << c.text;
}

TEST(TextEscapes, GuidsAreVersionFourAndDiffer)
{
    // The third group must start with the version digit 4 and the fourth with 8, 9, a or b, the
    // variant bits of a random GUID.
    wxRegEx shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$", wxRE_EXTENDED);
    ASSERT_TRUE(shape.IsValid());
    std::set<wxString> seen;
    for (int i = 0; i < 200; ++i)
    {
        const wxString guid = wxNewGUIDText();
        EXPECT_TRUE(shape.Matches(guid)) << guid;
        seen.insert(guid);
    }
    // The set drops duplicates, so a size of 200 means that no GUID came up twice.
    EXPECT_EQ(seen.size(), 200u);
    // The argument counts groups of four digits, not characters: 3 gives 12.
    EXPECT_EQ(wxRandomHexText(3).length(), 12u);
}

TEST(TextEscapes, LettersAndRomanNumerals)
{
    EXPECT_EQ(wxLetterForIndex(1), "a");
    EXPECT_EQ(wxLetterForIndex(26), "z");
    // Indexes start at 1, and those outside 1 to 26 give an empty text instead of wrapping round.
    EXPECT_EQ(wxLetterForIndex(27), "");
    EXPECT_EQ(wxLetterForIndex(0), "");
    EXPECT_EQ(NumberToLetter(3), "c");

    const struct
    {
        int number;
        const char* roman;
    } cases[] = {{1994, "MCMXCIV"}, {0, "0"}, {-5, "0"}, {4, "IV"}, {3999, "MMMCMXCIX"}, {4000, "MMMM"}};
    for (const auto& c : cases)
        EXPECT_EQ(wxRomanNumerals(c.number), c.roman) << c.number;
    // Here a negative number gives an empty text, while wxRomanNumerals gives "0" for -5.
    EXPECT_EQ(NumberToRoman(-1), "");
    EXPECT_EQ(wxNumberToRomanNumerals(9), "IX");
}

TEST(TextEscapes, FriendlyOSDescriptionAndDates)
{
    EXPECT_EQ(wxFriendlyOSDescription("Windows NT 6.1 (build 7601, Service Pack 1)"), "Windows 7");
    EXPECT_EQ(wxFriendlyOSDescription("Windows NT 10.0 (build 19045)"), "Windows 10");
    // A description that is not recognised comes back unchanged.
    EXPECT_EQ(wxFriendlyOSDescription("Linux 6.1.0 x86_64"), "Linux 6.1.0 x86_64");
    const wxDateTime when(5, wxDateTime::Mar, 2024, 7, 8, 9);
    EXPECT_EQ(wxDateTimeToText(when), "2024-03-05 07:08:09");
}
