#include "spelling/spellingtext.h"

#include "foundation/files/streamcopy.h"

#include <wx/convauto.h>
#include <wx/stream.h>

namespace
{
const wxUniChar SpellingTextReplacementChar(0xFFFD);

bool IsSpellingTextCodePoint(uint32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// A unit that is no character, or one cut short, stands as U+FFFD in the text.
void AppendSpellingTextDamage(wxString& text, bool& damaged)
{
    text += SpellingTextReplacementChar;
    damaged = true;
}

uint32_t ReadSpellingTextUnit(const std::string& bytes, size_t at, size_t width, bool bigEndian)
{
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i)
    {
        const uint32_t byte = static_cast<unsigned char>(bytes[at + (bigEndian ? i : width - 1 - i)]);
        value = (value << 8) | byte;
    }
    return value;
}

wxString DecodeSpellingTextUtf32(const std::string& bytes, size_t from, bool bigEndian, bool& damaged)
{
    wxString text;
    size_t at = from;
    for (; at + 4 <= bytes.size(); at += 4)
    {
        const uint32_t c = ReadSpellingTextUnit(bytes, at, 4, bigEndian);
        if (IsSpellingTextCodePoint(c))
            text += wxUniChar(c);
        else
            AppendSpellingTextDamage(text, damaged);
    }
    if (at != bytes.size())
        AppendSpellingTextDamage(text, damaged);
    return text;
}

wxString DecodeSpellingTextUtf16(const std::string& bytes, size_t from, bool bigEndian, bool& damaged)
{
    wxString text;
    size_t at = from;
    while (at + 2 <= bytes.size())
    {
        const uint32_t unit = ReadSpellingTextUnit(bytes, at, 2, bigEndian);
        at += 2;
        if (unit < 0xD800 || unit > 0xDFFF)
        {
            text += wxUniChar(unit);
            continue;
        }
        if (unit <= 0xDBFF && at + 2 <= bytes.size())
        {
            const uint32_t low = ReadSpellingTextUnit(bytes, at, 2, bigEndian);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                at += 2;
                text += wxUniChar(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        AppendSpellingTextDamage(text, damaged);
    }
    if (at != bytes.size())
        AppendSpellingTextDamage(text, damaged);
    return text;
}
} // namespace

wxString qmDecodeSpellingText(const std::string& bytes, bool* damaged)
{
    bool broken = false;
    wxString text;
    size_t markLength = 0;
    const wxBOM mark = wxConvAuto::DetectBOM(bytes.data(), bytes.size());
    if (mark != wxBOM_None && mark != wxBOM_Unknown)
        wxConvAuto::GetBOMChars(mark, &markLength);
    switch (mark)
    {
    case wxBOM_UTF32BE:
    case wxBOM_UTF32LE:
        text = DecodeSpellingTextUtf32(bytes, markLength, mark == wxBOM_UTF32BE, broken);
        break;
    case wxBOM_UTF16BE:
    case wxBOM_UTF16LE:
        text = DecodeSpellingTextUtf16(bytes, markLength, mark == wxBOM_UTF16BE, broken);
        break;
    default:
    {
        const char* start = bytes.data() + markLength;
        const size_t length = bytes.size() - markLength;
        text = wxString::FromUTF8(start, length);
        if (text.empty() && length != 0)
            text = wxString(start, wxConvISO8859_1, length);
        break;
    }
    }
    if (damaged)
        *damaged = broken;
    return text;
}

bool qmReadSpellingBytes(wxInputStream& in, size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    return wxReadStreamToEnd(in, maxBytes, bytes) == qmStreamReadEnd::Whole;
}
