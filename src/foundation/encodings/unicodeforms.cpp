/*
 * Turns raw bytes into text in which each unit that is no character has become U+FFFD. The UTF-16
 * and UTF-32 decoders assemble units themselves and mark damage as they go; the UTF-8 one lets
 * wxWidgets decode and then sweeps the result. Each decoder clears the damage flag, if given,
 * before it starts.
 */
#include "foundation/encodings/unicodeforms.h"

namespace
{
const wxUniChar kUnicodeFormsReplacement(0xFFFD);

wxUint32 UnicodeFormsUnit(const char* bytes, size_t width, bool bigEndian)
{
    wxUint32 value = 0;
    // Takes the most significant byte first in either order: little-endian 41 00 is read as 00,
    // then 41, giving 0x41. The caller must make sure that width bytes are there.
    for (size_t i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[bigEndian ? i : width - 1 - i]);
    return value;
}

void UnicodeFormsNoteDamage(wxString& text, bool* damaged)
{
    text += kUnicodeFormsReplacement;
    if (damaged)
        *damaged = true;
}
} // namespace

size_t qmReplaceNonCharacters(wxString& text)
{
    size_t replaced = 0;
    for (wxString::iterator at = text.begin(); at != text.end(); ++at)
        if (!qmIsUnicodeCharacter((*at).GetValue()))
        {
            *at = kUnicodeFormsReplacement;
            ++replaced;
        }
    return replaced;
}

wxString qmDecodeUtf16(const char* bytes, size_t size, bool bigEndian, bool* damaged)
{
    if (damaged)
        *damaged = false;
    wxString text;
    text.reserve(size / 2);
    size_t at = 0;
    while (at + 2 <= size)
    {
        const wxUint32 unit = UnicodeFormsUnit(bytes + at, 2, bigEndian);
        at += 2;
        if (unit < 0xD800 || unit > 0xDFFF)
        {
            text += wxUniChar(unit);
            continue;
        }
        // Only a high half followed by a low half makes a character; any other half stands alone.
        if (unit <= 0xDBFF && at + 2 <= size)
        {
            // Only a look ahead: the position moves on once this proves to be a low half.
            // Otherwise the unit is read again by itself, so D83D 0041 gives U+FFFD and then "A".
            const wxUint32 low = UnicodeFormsUnit(bytes + at, 2, bigEndian);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                at += 2;
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                text += wxUniChar(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        UnicodeFormsNoteDamage(text, damaged);
    }
    // An odd last byte is left over: 5 bytes make two units and one U+FFFD.
    if (at != size)
        UnicodeFormsNoteDamage(text, damaged);
    return text;
}

wxString qmDecodeUtf32(const char* bytes, size_t size, bool bigEndian, bool* damaged)
{
    if (damaged)
        *damaged = false;
    wxString text;
    text.reserve(size / 4);
    size_t at = 0;
    for (; at + 4 <= size; at += 4)
    {
        const wxUint32 code = UnicodeFormsUnit(bytes + at, 4, bigEndian);
        if (qmIsUnicodeCharacter(code))
            text += wxUniChar(code);
        else
            UnicodeFormsNoteDamage(text, damaged);
    }
    if (at != size)
        UnicodeFormsNoteDamage(text, damaged);
    return text;
}

bool qmDecodeUtf8(const char* bytes, size_t size, wxString& text, bool* damaged)
{
    if (damaged)
        *damaged = false;
    text = wxString::FromUTF8(bytes, size);
    // FromUTF8 reports failure by an empty string, so the size tells bad bytes from empty input,
    // which succeeds. The damage flag stays false on failure; callers must check the result as
    // well.
    if (text.empty() && size != 0)
        return false;
    const size_t replaced = qmReplaceNonCharacters(text);
    if (damaged && replaced != 0)
        *damaged = true;
    return true;
}
