/*
 * Turns texts and numbers into escaped, encoded or numbering forms, mostly by building a new
 * string and leaving the input alone. The hexadecimal writers share one digit table: percent
 * encoding and the 16-bit word writer use the same byte helper, and the identifier and
 * random-digit functions are built from such words. XML unescaping checks its result by escaping
 * it again. Two pieces of changing state stay here between calls: the Roman numeral table, built
 * on first use and dropped on request, and the identifier generator.
 */
#include "foundation/text/textescapes.h"

#include <wx/datetime.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>
#include <wctype.h>

namespace {
const char kHexDigits[] = "0123456789ABCDEF";

// Writes the high four bits first. The masks drop anything above the low eight bits, so 0x3AF
// comes out as "AF".
void AppendByteHex(wxString& out, unsigned byte)
{
    out += wxUniChar(kHexDigits[(byte >> 4) & 0xF]);
    out += wxUniChar(kHexDigits[byte & 0xF]);
}

typedef std::vector<std::pair<int, wxString>> RomanTable;
// Null until the first numeral is asked for, and again after wxRomanNumerals(-1).
std::unique_ptr<RomanTable> g_romanTable;

// The reference stays good only until the table is released, so fetch it anew in each call instead
// of keeping it.
const RomanTable& GetRomanTable()
{
    if (!g_romanTable)
    {
        // The values must descend, with the subtractive pairs as entries of their own, because the
        // conversion takes the first one that fits. With 500 before 900, the number 900 would come
        // out as "DCCCC".
        g_romanTable.reset(new RomanTable{
            {1000, wxT("M")}, {900, wxT("CM")}, {500, wxT("D")}, {400, wxT("CD")},
            {100, wxT("C")},  {90, wxT("XC")},  {50, wxT("L")},  {40, wxT("XL")},
            {10, wxT("X")},   {9, wxT("IX")},   {5, wxT("V")},   {4, wxT("IV")},
            {1, wxT("I")}});
    }
    return *g_romanTable;
}
} // namespace

void wxEscapeXmlText(wxString& text)
{
    // Must come first: the other two replacements add ampersands of their own, and "<" would end
    // as "&amp;lt;".
    text.Replace(wxT("&"), wxT("&amp;"));
    text.Replace(wxT("<"), wxT("&lt;"));
    text.Replace(wxT(">"), wxT("&gt;"));
}

wxString EscapedXmlText(const wxString& text)
{
    wxString copy = text;
    wxEscapeXmlText(copy);
    return copy;
}

bool UnescapeXmlText(const wxString& escaped, wxString& plain)
{
    wxString candidate = escaped;
    candidate.Replace(wxT("&lt;"), wxT("<"));
    candidate.Replace(wxT("&gt;"), wxT(">"));
    // Must come last: "&amp;lt;" stands for the literal text "&lt;", and resolving the ampersand
    // earlier would turn it into "<".
    candidate.Replace(wxT("&amp;"), wxT("&"));
    // Escaping is one-to-one: a candidate that escapes back to the text is the only one that does.
    if (EscapedXmlText(candidate) != escaped)
        return false;
    // Assigned only after the check. For example, "&quot;" passes through the replacements
    // unchanged, escapes to "&amp;quot;", differs from the input and is refused.
    plain = candidate;
    return true;
}

wxString wxEscapeURLReserved(const wxString& text)
{
    // Each pair is one pass over the whole text, so a later "%" pass would turn the "%2F" made
    // from "/" into "%252F". Characters not listed, spaces among them, stay as they are: "a b/c"
    // gives "a b%2Fc".
    static const wxChar* const kCodes[][2] = {
        {wxT("%"), wxT("%25")}, {wxT("#"), wxT("%23")}, {wxT(":"), wxT("%3A")},
        {wxT("&"), wxT("%26")}, {wxT("!"), wxT("%21")}, {wxT("$"), wxT("%24")},
        {wxT("'"), wxT("%27")}, {wxT("("), wxT("%28")}, {wxT(")"), wxT("%29")},
        {wxT("*"), wxT("%2A")}, {wxT("+"), wxT("%2B")}, {wxT(","), wxT("%2C")},
        {wxT("/"), wxT("%2F")}, {wxT(";"), wxT("%3B")}, {wxT("="), wxT("%3D")},
        {wxT("?"), wxT("%3F")}, {wxT("@"), wxT("%40")}, {wxT("["), wxT("%5B")},
        {wxT("]"), wxT("%5D")}, {wxT("\""), wxT("%22")}};
    wxString result = text;
    for (const auto& code : kCodes)
        result.Replace(code[0], code[1]);
    return result;
}

wxString wxPercentEncodeText(const wxString& text)
{
    wxString result;
    // Room for three characters per input character, enough for pure ASCII. Longer UTF-8 sequences
    // need more (up to 12), and the string then grows by itself.
    result.reserve(text.length() * 3);
    for (wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        if ((code >= wxT('0') && code <= wxT('9')) || (code >= wxT('a') && code <= wxT('z')) ||
            (code >= wxT('A') && code <= wxT('Z')))
        {
            result += c;
            continue;
        }
        unsigned char bytes[4];
        int count;
        if (code < 0x80)
        {
            // ASCII punctuation, spaces and control characters are their own single byte: a space
            // gives "%20".
            bytes[0] = static_cast<unsigned char>(code);
            count = 1;
        }
        else if (code < 0x800)
        {
            // Five bits go in the first byte and six in the second: U+00E9 gives C3 A9, written
            // "%C3%A9".
            bytes[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
            bytes[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            count = 2;
        }
        else if (code < 0x10000)
        {
            // Split into 4, 6 and 6 bits: U+20AC gives E2 82 AC.
            bytes[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
            bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            bytes[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            count = 3;
        }
        else
        {
            // Split into 3, 6, 6 and 6 bits: U+1F600 gives F0 9F 98 80.
            bytes[0] = static_cast<unsigned char>(0xF0 | ((code >> 18) & 0x07));
            bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
            bytes[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            bytes[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            count = 4;
        }
        for (int i = 0; i < count; ++i)
        {
            result += wxT('%');
            AppendByteHex(result, bytes[i]);
        }
    }
    return result;
}

// The buffer must have room for two characters; exactly two are written, from the low eight bits
// of the value.
void wxByteToHexChars(int value, char* buffer)
{
    buffer[0] = kHexDigits[(value >> 4) & 0xF];
    buffer[1] = kHexDigits[value & 0xF];
}

// Splits the value into a high and a low byte: 4660 gives 18 and 52, written "1234". Bits above
// the sixteenth are dropped, so 0x12345 gives "2345".
wxString wxWordToHex(int value)
{
    wxString result;
    AppendByteHex(result, static_cast<unsigned>(value / 256) & 0xFF);
    AppendByteHex(result, static_cast<unsigned>(value % 256) & 0xFF);
    return result;
}

int wxHexToNumber(const wxString& text)
{
    // Lower-case letters work because they lie 32 above the upper-case ones, which vanishes modulo
    // 16: 'a' is 97 - 55 = 42, and 42 % 16 = 10. The second modulo keeps negative differences
    // within 0 to 15 too, so a character that is no hexadecimal digit still yields some value and
    // no error.
    auto digit = [](wxUniChar c) {
        const int code = static_cast<int>(c.GetValue());
        const int value = code >= 'A' ? code - 55 : code - 48;
        return ((value % 16) + 16) % 16;
    };
    auto pair = [&](const wxString& two) { return digit(two[0]) * 16 + digit(two[1]); };
    switch (text.length())
    {
    case 1:
        return pair(wxT("0") + text);
    case 2:
        return pair(text);
    case 3:
    {
        // An odd length is padded on the left to keep the digits' weights: "1F4" becomes "01F4", 1
        // * 256 + 244 = 500.
        const wxString padded = wxT("0") + text;
        return pair(padded.substr(0, 2)) * 256 + pair(padded.substr(2, 2));
    }
    case 4:
        return pair(text.substr(0, 2)) * 256 + pair(text.substr(2, 2));
    default:
        // The same answer as for "0", so a caller that must tell them apart has to check the
        // length itself.
        return 0;
    }
}

wxString wxNewGUIDText()
{
    // A generator seeded from the system's entropy source, so that every run (and every call)
    // gives new identifiers.
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<int> word(0, 0xFFFF);
    wxString result;
    // Eight 16-bit words make the 32 digits. In the fourth the mask frees the top digit and sets
    // it to 4, so 0xC123 becomes 0x4123; in the fifth the top two bits become 10, so the same word
    // becomes 0x8123 and the leading digit is one of 8, 9, a or b.
    result << wxWordToHex(word(generator)) << wxWordToHex(word(generator)) << wxT("-")
           << wxWordToHex(word(generator)) << wxT("-")
           << wxWordToHex((word(generator) & 0x0FFF) | 0x4000) << wxT("-")
           << wxWordToHex((word(generator) & 0x3FFF) | 0x8000) << wxT("-")
           << wxWordToHex(word(generator)) << wxWordToHex(word(generator))
           << wxWordToHex(word(generator));
    return result.Lower();
}

// The digits follow the sequence of rand(), so the same srand seed gives the same text. A count of
// zero or less gives an empty text.
wxString wxRandomHexText(int count)
{
    wxString result;
    for (int i = 0; i < count; ++i)
        result += wxWordToHex(rand() & 0xFFFF);
    return result;
}

wxString wxLetterForIndex(int index)
{
    if (index < 1 || index > 26)
        return wxString();
    return wxString(wxUniChar('a' + index - 1));
}

wxString wxRomanNumerals(int number)
{
    // Tested before the table is fetched, since fetching would build it again.
    if (number == -1)
    {
        g_romanTable.reset();
        return wxString();
    }
    const RomanTable& table = GetRomanTable();
    wxString result;
    size_t entry = 0;
    // Takes the largest value that still fits and stays on that entry, so digits can repeat: 1994
    // gives M, CM, XC, IV, and 3 gives III. There is no upper limit; 4000 becomes "MMMM".
    while (number > 0 && entry < table.size())
    {
        if (number >= table[entry].first)
        {
            result += table[entry].second;
            number -= table[entry].first;
        }
        else
            ++entry;
    }
    // Zero and negative numbers never enter the loop and arrive here with nothing written.
    if (result.empty())
        result = wxT("0");
    return result;
}

wxString wxFriendlyOSDescription(const wxString& description)
{
    static const wxChar* const kNames[][2] = {
        {wxT("Windows NT 5.0"), wxT("Windows 2000")},
        {wxT("Windows NT 5.1"), wxT("Windows XP (32-bit)")},
        {wxT("Windows NT 5.2"), wxT("Windows XP (64-bit)")},
        {wxT("Windows NT 6.0"), wxT("Windows Vista")},
        {wxT("Windows NT 6.1"), wxT("Windows 7")},
        {wxT("Windows NT 6.2"), wxT("Windows 8")},
        {wxT("Windows NT 6.3"), wxT("Windows 8.1")},
        {wxT("Windows NT 10.0"), wxT("Windows 10")}};
    wxString result = description;
    // A version that is not in the table keeps its original wording.
    for (const auto& name : kNames)
        result.Replace(name[0], name[1]);
    // Everything from the match onwards goes, including text after the closing bracket: "Windows
    // NT 10.0 (build 10240), 64-bit edition" ends as "Windows 10". The "(32-bit)" and "(64-bit)"
    // of the names above do not match and survive.
    const int build = result.Find(wxT(" (build"));
    if (build != wxNOT_FOUND)
        result.Truncate(static_cast<size_t>(build));
    return result;
}

wxString wxDateTimeToText(const wxDateTime& dateTime)
{
    // The largest unit comes first and fields are zero-padded, so texts with four-digit years sort
    // in time order.
    return dateTime.Format(wxT("%Y-%m-%d %H:%M:%S"));
}
