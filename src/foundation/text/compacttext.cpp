/*
 * Converts wide text to UTF-8 and keeps it in whichever of two forms loses nothing. Set tries
 * UTF-8 first and turns to a separate wide string when a code names no character. Get and
 * StartsWithAscii look at m_wideText first, since its presence decides the form. Code that fills
 * one form must therefore empty the other.
 */
#include "foundation/text/compacttext.h"

#include <cstring>

bool wxUtf8Length(const wchar_t* wide, size_t count, size_t& length)
{
    length = 0;
    unsigned char scratch[4];
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned size = wxUtf8EncodeCharacter(static_cast<wxUint32>(wide[i]), scratch);
        if (size == 0)
            return false;
        length += size;
    }
    return true;
}

bool wxEncodeUtf8(const wxString& text, std::string& utf8)
{
    utf8.clear();
    const wchar_t* wide = text.wc_str();
    const size_t count = text.length();
    size_t length = 0;
    if (!wxUtf8Length(wide, count, length))
        return false;
    // The first pass has measured and checked every code, so the second writes without testing:
    // "a" and U+20AC take 1 + 3 = 4 bytes.
    utf8.resize(length);
    auto* out = reinterpret_cast<unsigned char*>(&utf8[0]);
    for (size_t i = 0; i < count; ++i)
        out += wxUtf8EncodeCharacter(static_cast<wxUint32>(wide[i]), out);
    return true;
}

bool wxIsUtf8OfCharacters(const char* bytes, size_t size)
{
    return wxVisitUtf8Characters(bytes, size, [](wxUint32) { return true; });
}

qmCompactText::qmCompactText(const qmCompactText& other)
    : m_utf8(other.m_utf8), m_wideText(other.m_wideText ? new wxString(*other.m_wideText) : nullptr)
{
}

qmCompactText& qmCompactText::operator=(const qmCompactText& other)
{
    if (&other != this)
    {
        m_utf8 = other.m_utf8;
        // Cloned, since each object owns its wide string alone.
        m_wideText.reset(other.m_wideText ? new wxString(*other.m_wideText) : nullptr);
    }
    return *this;
}

void qmCompactText::SetUtf8(std::string&& utf8)
{
    m_utf8.swap(utf8);
    // Bytes read in pieces may have room to spare, which a text kept for the document's life should not.
    if (m_utf8.capacity() > m_utf8.size() + 4096)
        m_utf8.shrink_to_fit();
    m_wideText.reset();
}

void qmCompactText::Set(const wxString& text)
{
    std::string utf8;
    if (wxEncodeUtf8(text, utf8))
    {
        // Reached only when the whole text could be encoded, so no half-converted bytes get in.
        m_utf8.swap(utf8);
        m_wideText.reset();
    }
    else
    {
        // Swapping with a temporary gives the old block back, where clear() may keep its capacity.
        std::string().swap(m_utf8);
        m_wideText.reset(new wxString(text));
    }
}

wxString qmCompactText::Get() const
{
    if (m_wideText)
        return *m_wideText;
    return m_utf8.empty() ? wxString() : wxString::FromUTF8Unchecked(m_utf8.data(), m_utf8.size());
}

void qmCompactText::clear()
{
    std::string().swap(m_utf8);
    m_wideText.reset();
}

bool qmCompactText::StartsWithAscii(const char* prefix) const
{
    if (m_wideText)
        return m_wideText->StartsWith(prefix);
    const size_t length = std::strlen(prefix);
    return m_utf8.size() >= length && m_utf8.compare(0, length, prefix) == 0;
}
