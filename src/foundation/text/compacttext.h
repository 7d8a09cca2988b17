// Text kept as UTF-8 rather than in the toolkit's four-byte wide characters: for the large texts a
// document holds many of (a card's content), whose wide form dominated the memory of a large outline.
#pragma once

#include <wx/string.h>

#include <memory>
#include <string>

// The UTF-8 form of one code; 0 for a code that names no character (beyond U+10FFFF, a surrogate half).
inline unsigned wxUtf8EncodeCharacter(wxUint32 c, unsigned char* out)
{
    if (c < 0x80)
    {
        out[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800)
    {
        out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    if (c < 0x10000)
    {
        out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 4;
}

// The character whose UTF-8 form starts at a non-ASCII lead byte (at[0] >= 0x80), of at most available
// bytes: its byte count, or 0 when the bytes are no character in its one shortest form (a stray or
// overlong sequence, a surrogate half, beyond U+10FFFF, cut short).
inline unsigned wxUtf8DecodeCharacter(const unsigned char* at, size_t available, wxUint32& code)
{
    const unsigned char lead = at[0];
    unsigned more;
    wxUint32 least;
    if (lead >= 0xC2 && lead <= 0xDF)
        more = 1, code = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        more = 2, code = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        more = 3, code = lead & 0x07, least = 0x10000;
    else
        return 0;
    if (available <= more)
        return 0;
    for (unsigned i = 1; i <= more; ++i)
    {
        if ((at[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (at[i] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return more + 1;
}

// Walks bytes that must be UTF-8 of characters, handing each character's code to visit: false at the first
// bytes that are no character (as wxUtf8DecodeCharacter) or the first code visit refuses.
template <typename Visit>
bool wxVisitUtf8Characters(const char* bytes, size_t size, Visit visit)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* const end = at + size;
    while (at < end)
    {
        wxUint32 code = *at;
        unsigned length = 1;
        if (code >= 0x80 && (length = wxUtf8DecodeCharacter(at, size_t(end - at), code)) == 0)
            return false;
        if (!visit(code))
            return false;
        at += length;
    }
    return true;
}

// The UTF-8 length of wide text; false when a code names no character.
bool wxUtf8Length(const wchar_t* wide, size_t count, size_t& length);
// The text as UTF-8, sized once; false (utf8 left empty) when a code names no character.
bool wxEncodeUtf8(const wxString& text, std::string& utf8);
// Whether the bytes are UTF-8 in its one shortest form of characters only (none beyond U+10FFFF, no
// surrogate half): such bytes decode to the same characters through any UTF-8 converter.
bool wxIsUtf8OfCharacters(const char* bytes, size_t size);

class qmCompactText
{
public:
    qmCompactText() = default;
    explicit qmCompactText(const wxString& text) { Set(text); }
    qmCompactText(const qmCompactText& other);
    qmCompactText(qmCompactText&& other) noexcept = default;
    qmCompactText& operator=(const qmCompactText& other);
    qmCompactText& operator=(qmCompactText&& other) noexcept = default;

    // Kept as UTF-8, or as it is when it holds a code that names no character (which UTF-8 cannot
    // hold and which must not be lost).
    void Set(const wxString& text);
    // Takes bytes that wxIsUtf8OfCharacters accepts.
    void SetUtf8(std::string&& utf8);
    wxString Get() const;
    bool empty() const { return m_utf8.empty() && !m_wideText; }
    void clear();
    // The UTF-8 bytes, or null when the text is kept wide.
    const std::string* GetUtf8() const { return m_wideText ? nullptr : &m_utf8; }
    // Whether the text starts with these ASCII characters.
    bool StartsWithAscii(const char* prefix) const;

private:
    std::string m_utf8;
    // Only a text UTF-8 cannot hold, which is never empty; apart, since almost no text needs it and a
    // document keeps many of these.
    std::unique_ptr<wxString> m_wideText;
};
