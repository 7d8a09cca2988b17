/*
 * Supplies the character sets and small conversions that the rich-text code shares, from HTML
 * escaping and hexadecimal decoding to finding the next word. FindNextWord reads an object one
 * position at a time and consults the separator and apostrophe sets. The remaining functions work
 * on their arguments alone and keep no state between calls. The sets are static strings handed out
 * by reference.
 */
#include "richtext/textutilities.h"

#include "richtext/objects/richtexthelpers.h"
#include "values/binarystream.h"
#include "values/typedstream.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/xml/xml.h>

namespace {

// Hyphens and digits are separators, so "well-known" is two words. The apostrophes are absent,
// which keeps "don't" together until FindNextWord decides about its ends.
wxString BuildWordSeparatorSet()
{
    wxString set = wxS(" \t\r\n.,?!@#$%^&*()-=_+[]{}\\|;:\"<>/~0123456789");
    static const wxUint32 kExtraSeparators[] = {0x201C, 0x201D, 0x201E, 0x201A, 0x00BB, 0x2013, 0x2039, 0x203A,
                                                0x00AB, 0x2012, 0x2014, 0x2015, 0x2053, 0x00A0, 0x2026, 0x001D};
    for (wxUint32 code : kExtraSeparators)
        set += wxUniChar(code);
    return set;
}

// The character at one position of the object's text; empty where there is none (a picture, the end).
wxString TextUtilitiesCharAt(wxRichTextObject* obj, long position)
{
    return obj->GetTextForRange(wxRichTextRange(position, position));
}

// An empty string counts as a separator, so the search for a word's start passes over positions
// without text.
bool TextUtilitiesIsSeparator(const wxString& ch)
{
    return ch.empty() || wxRichTextWordSeparators().Find(ch[0]) != wxNOT_FOUND;
}

bool TextUtilitiesIsApostrophe(const wxString& ch)
{
    return !ch.empty() && wxRichTextApostrophes().Find(ch[0]) != wxNOT_FOUND;
}

// Accepts both letter cases: "A" gives 65 - 55 = 10, and "a" gives 97 - 55 = 42, which the mask
// reduces to 10. Other characters are not rejected; they give some value from 0 to 15.
int TextUtilitiesHexDigit(wxUniChar ch)
{
    const int code = static_cast<int>(ch.GetValue());
    return (code <= '@' ? code - 48 : code - 55) & 0xF;
}

} // namespace

const wxString& wxRichTextWordSeparators()
{
    static const wxString set = BuildWordSeparatorSet();
    return set;
}

const wxString& wxRichTextApostrophes()
{
    static const wxString set = wxString(wxS("'")) + wxUniChar(0x2018) + wxUniChar(0x2019);
    return set;
}

const wxString& wxRichTextAddressChars()
{
    static const wxString set = wxS("@:/?&~+=_-%$#;");
    return set;
}

wxString EscapeHtmlText(const wxString& text)
{
    wxString escaped = text;
    // The ampersand must go first, or the ones added by later replacements would be escaped again
    // and "<" would end as "&amp;lt;".
    escaped.Replace(wxS("&"), wxS("&amp;"));
    escaped.Replace(wxS(">"), wxS("&gt;"));
    escaped.Replace(wxS("<"), wxS("&lt;"));
    escaped.Replace(wxS("\""), wxS("&quot;"));
    return escaped;
}

wxString wxRichTextDecodeHexString(const wxString& hex)
{
    wxString text;
    // "4A" gives 4 * 16 + 10 = 74, the letter "J". Adding to i instead of subtracting from the
    // length keeps an empty string from wrapping around.
    for (size_t i = 0; i + 1 < hex.length(); i += 2)
        text += wxUniChar(TextUtilitiesHexDigit(hex[i]) * 16 + TextUtilitiesHexDigit(hex[i + 1]));
    return text;
}

wxString wxRichTextDecodeHexString16(const wxString& hex)
{
    wxString text;
    for (size_t i = 0; i + 3 < hex.length(); i += 4)
    {
        const wxChar digits[4] = {hex[i], hex[i + 1], hex[i + 2], hex[i + 3]};
        text += wxRichTextHexQuadToChar(digits);
    }
    return text;
}

wxString FindNextWord(wxRichTextObject* obj, long& position, wxRichTextRange& range, long lastPosition)
{
    if (!obj)
        return wxString();
    long start = position;
    while (start <= lastPosition && TextUtilitiesIsSeparator(TextUtilitiesCharAt(obj, start)))
        ++start;
    long end = start;
    wxString word;
    bool endedAtSeparator = false;
    long j = start;
    for (; j <= lastPosition; ++j)
    {
        const wxString ch = TextUtilitiesCharAt(obj, j);
        if (ch.empty())
        {
            end = j;
            break;
        }
        if (TextUtilitiesIsSeparator(ch))
        {
            end = j - 1;
            endedAtSeparator = true;
            break;
        }
        word += ch;
    }
    // This also covers the case of nothing but separators: j then starts past lastPosition, the
    // word is empty, and position ends at lastPosition + 1.
    if (j > lastPosition)
        end = lastPosition;

    // For "'tis'" at 5 to 9 before a space, start moves to 6 and end to 8. A word stopped by
    // lastPosition or by a position without text keeps its apostrophes.
    if (endedAtSeparator)
    {
        while (!word.empty() && TextUtilitiesIsApostrophe(word.Left(1)) && start < lastPosition)
        {
            word.Remove(0, 1);
            ++start;
        }
        while (start < end && !word.empty() && TextUtilitiesIsApostrophe(TextUtilitiesCharAt(obj, end)))
        {
            word.RemoveLast();
            --end;
        }
    }

    // The possessive follows the word's last apostrophe, of whichever kind the editor typed.
    const int apostrophe = static_cast<int>(word.find_last_of(wxRichTextApostrophes()));
    // A word without an apostrophe gives -1 and fails the first test, as does a bare "'s".
    // "John's" at 10 to 15 becomes "John" with its end at 13.
    if (apostrophe > 0 && word.Mid(apostrophe + 1).Lower() == wxS("s"))
    {
        word.Truncate(apostrophe);
        end -= 2;
    }
    range = wxRichTextRange(start, end);
    position = end + 1;
    return word;
}

bool StripXmlNamespacePrefixes(wxXmlNode* node, const wxArrayString& prefixes)
{
    if (!node)
        return true;
    // The colon is part of the match, so the prefix "o" leaves "office:body" alone. Attribute
    // names are not touched.
    for (const wxString& prefix : prefixes)
        if (node->GetName().StartsWith(prefix + wxS(":")))
            node->SetName(node->GetName().AfterFirst(wxS(':')));
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        StripXmlNamespacePrefixes(child, prefixes);
    return true;
}

wxString GetFirstToken(const wxString& text)
{
    wxString token = text;
    token.Replace(wxS("\n"), wxS(" "));
    token.Replace(wxS("\t"), wxS(" "));
    token.Replace(wxS("\r"), wxS(" "));
    token.Trim(false);
    const size_t brace = token.find(wxS('{'));
    const size_t space = token.find(wxS(' '));
    // npos is the largest size_t, so the minimum picks whichever mark exists. Line breaks and tabs
    // became spaces above, so "\n.a\t{" gives ".a".
    const size_t cut = std::min(brace, space);
    if (cut == wxString::npos)
        return wxString();
    token.Truncate(cut);
    token.Trim(true);
    return token;
}

bool SkipNamedValueBlock(wxInputStream& stream, wxDataInputStream& dataStream, bool typed)
{
    // Scratch value, overwritten by each read; the loops have empty bodies because reading itself
    // moves the stream on. The result does not tell whether the end record was reached.
    wxVariant record;
    if (typed)
        while (wxReadVariantCheckEnd(record, stream, dataStream))
        {
        }
    else
        while (wxReadVariantBinary(record, dataStream, true))
        {
        }
    return true;
}
