#include <gtest/gtest.h>

#include "foundation/encodings/unicodeforms.h"
#include "foundation/files/textfiles.h"

#include <string>

namespace
{
std::string UnicodeFormsTestUtf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}
} // namespace

// Text from outside in any Unicode form: what names no character (a number beyond U+10FFFF, a surrogate
// half alone, out of order or encoded in UTF-8) comes in as U+FFFD, one per unit or sequence, and the
// characters around it stay; a surrogate pair in order is the one character it encodes.
TEST(UnicodeForms, WhatNamesNoCharacterBecomesTheReplacementCharacter)
{
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    const struct
    {
        const char* name;
        std::string bytes;
        std::string text; // UTF-8
    } cases[] = {
        {"utf32le beyond Unicode", std::string("\xFF\xFE\0\0a\0\0\0\0\0\x11\0z\0\0\0", 16), "a" + r + "z"},
        {"utf32be beyond 32 bits", std::string("\0\0\xFE\xFF\0\0\0a\xFF\xFF\xFF\xFF", 12), "a" + r},
        {"utf32le surrogate half", std::string("\xFF\xFE\0\0\0\xD8\0\0", 8), r},
        {"utf32le largest character", std::string("\xFF\xFE\0\0\xFF\xFF\x10\0", 8), "\xF4\x8F\xBF\xBF"},
        {"utf16le two low halves", std::string("\xFF\xFE" "a\0\x00\xDC\x7D\xDE" "z\0", 10), "a" + r + r + "z"},
        {"utf16be two low halves", std::string("\xFE\xFF\0a\xDC\x00\xDE\x7D", 8), "a" + r + r},
        {"utf16le low then high", std::string("\xFF\xFE\x00\xDC\x00\xD8" "b\0", 8), r + r + "b"},
        {"utf16le high at the end", std::string("\xFF\xFE" "a\0\x3D\xD8", 6), "a" + r},
        {"utf16le high then letter", std::string("\xFF\xFE\x3D\xD8" "b\0", 6), r + "b"},
        {"utf16le pair in order", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"utf8 surrogate half", "a\xED\xA0\x80z", "a" + r + "z"},
        {"utf8 beyond Unicode", "\xEF\xBB\xBF" "a\xF4\x90\x80\x80", "a" + r},
        {"utf8 plain", "caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& c : cases)
    {
        wxString text;
        ASSERT_TRUE(wxDecodeMarkedTextBytes(c.bytes.data(), c.bytes.size(), text)) << c.name;
        EXPECT_EQ(c.text, UnicodeFormsTestUtf8(text)) << c.name;
    }
}

// The decoders tell whether they replaced anything, so a reader can say the file was damaged.
TEST(UnicodeForms, DecodersTellWhetherTheyReplaced)
{
    bool damaged = false;
    EXPECT_EQ(wxString(L"ab"), qmDecodeUtf16("a\0b\0", 4, false, &damaged));
    EXPECT_FALSE(damaged);
    EXPECT_EQ(wxString(L"a\uFFFD"), qmDecodeUtf16("a\0b", 3, false, &damaged)); // a unit cut short
    EXPECT_TRUE(damaged);
    qmDecodeUtf32("\0\x11\0\0", 4, true, &damaged);
    EXPECT_TRUE(damaged);
    wxString text;
    EXPECT_FALSE(qmDecodeUtf8("\xC3", 1, text, &damaged)); // not UTF-8 at all
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(qmDecodeUtf8("\xED\xBF\xBF", 3, text, &damaged));
    EXPECT_TRUE(damaged);
    EXPECT_EQ(wxString(L"\uFFFD"), text);

    wxString mixed = wxString::FromUTF8("ok");
    mixed += wxUniChar(0x110000);
    mixed += wxUniChar(0xDFFF);
    EXPECT_EQ(2u, qmReplaceNonCharacters(mixed));
    EXPECT_EQ(wxString(L"ok\uFFFD\uFFFD"), mixed);
}
