/*
 * Turns raw bytes into text when the character set may be unknown or wrongly named. pmLoadTextFile
 * reads a whole file and hands its bytes to pmDecodeText, which tries a byte-order mark, then the
 * requested set, then the fallback list, and stops at the first success. Each attempt goes through
 * FrameworkDecodeWith, whose empty result means failure, so input that is rightly empty has to be
 * recognised before or beside that test.
 */
#include "projects/frameworkfiles.h"

#include "foundation/encodings/unicodeforms.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/strconv.h>
#include <wx/tokenzr.h>

#include <string>

namespace
{
// The fallback list as stored, split at the colons with empty pieces skipped.
const wxChar* const kFrameworkFallbackEncodings =
    wxT(":iso-8859-1:iso-8859-2:iso-8859-3:iso-8859-4:iso-8859-5:iso-8859-6:iso-8859-7:iso-8859-8:iso-8859-9:"
        "iso-8859-10:iso-8859-11:iso-8859-12:iso-8859-13:iso-8859-14:iso-8859-15::utf-8:koi8-r:windows-1250:"
        "windows-1251:windows-1252:windows-1253::windows-1254:windows-1255:windows-1256:windows-1257:");
// Not a character set name: FrameworkDecodeWith recognises it and asks wxLocale for the system's
// encoding.
const wxChar* const kFrameworkLocalEncoding = wxT("<local>");

// Text files larger than this are refused rather than read into memory.
constexpr wxFileOffset kFrameworkTextFileCap = 512 * 1024 * 1024;

// A named set may be a wide Unicode form the toolkit decodes itself, letting through numbers that name
// no character.
wxString FrameworkOnlyCharacters(wxString text)
{
    qmReplaceNonCharacters(text);
    return text;
}

// The bytes decoded whole with the named character set; empty when the set is unknown or the bytes
// are not valid in it.
wxString FrameworkDecodeWith(const char* bytes, size_t count, const wxString& encoding)
{
    // An attempt that fails is part of the normal search, so its conversion messages are muted.
    wxLogNull quiet;
    if (encoding == kFrameworkLocalEncoding)
    {
        wxCSConv local(wxLocale::GetSystemEncodingName());
        return local.IsOk() ? FrameworkOnlyCharacters(wxString(bytes, local, count)) : wxString();
    }
    if (encoding.IsSameAs(wxT("utf-8"), false))
    {
        wxString text;
        qmDecodeUtf8(bytes, count, text);
        return text;
    }
    if (encoding == wxT("utf-16le") || encoding == wxT("utf-16be"))
        return qmDecodeUtf16(bytes, count, encoding == wxT("utf-16be"));
    wxCSConv conv(encoding);
    if (!conv.IsOk())
        return wxString();
    return FrameworkOnlyCharacters(wxString(bytes, conv, count));
}

// A byte-order mark names the encoding; its length is returned in markLength (0 without one).
wxString FrameworkEncodingOfMark(const unsigned char* bytes, size_t count, size_t& markLength)
{
    markLength = 0;
    // The count is tested before the bytes are indexed, so input shorter than a mark is simply
    // unmarked. EF BB BF 41 gives markLength 3 and leaves one byte to decode.
    if (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    {
        markLength = 3;
        return wxT("utf-8");
    }
    if (count >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    {
        markLength = 2;
        return wxT("utf-16le");
    }
    if (count >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
    {
        markLength = 2;
        return wxT("utf-16be");
    }
    return wxString();
}
}

wxArrayString pmGetFallbackEncodings()
{
    wxArrayString names = wxStringTokenize(kFrameworkFallbackEncodings, wxT(":"), wxTOKEN_STRTOK);
    names.Add(kFrameworkLocalEncoding);
    return names;
}

bool pmDecodeText(const char* bytes, size_t count, const wxString& encoding, wxString& text,
                  const wxString& fileName, bool quiet)
{
    if (count == 0)
        return true;

    size_t markLength = 0;
    const wxString marked = FrameworkEncodingOfMark(reinterpret_cast<const unsigned char*>(bytes), count, markLength);
    if (!marked.empty())
    {
        const wxString decoded = FrameworkDecodeWith(bytes + markLength, count - markLength, marked);
        // Input that holds nothing but a mark decodes to an empty text and still succeeds. Any
        // other empty result means the marked encoding failed, and the search goes on with all the
        // bytes, mark included.
        if (!decoded.empty() || count == markLength)
        {
            text = decoded;
            return true;
        }
    }

    const bool systemDefault = encoding.empty() || encoding == wxT("<System>");
    const wxString requested = systemDefault ? wxString(wxT("utf-8")) : encoding;
    wxString decoded = FrameworkDecodeWith(bytes, count, requested);
    if (!decoded.empty())
    {
        text = decoded;
        return true;
    }

    for (const wxString& fallback : pmGetFallbackEncodings())
    {
        decoded = FrameworkDecodeWith(bytes, count, fallback);
        // Assigned before the test, so text is left empty when no fallback works.
        text = decoded;
        if (decoded.empty())
            continue;
        if (!quiet)
        {
            const wxString used =
                fallback == kFrameworkLocalEncoding ? wxString(_("the current character set")) : fallback;
            wxLogError(_("%s could not be loaded using the specified encoding, %s.\n%s was used instead."), fileName,
                       requested, used);
        }
        return true;
    }
    wxLogError(_("%s could not be loaded using the specified encoding, %s."), fileName, requested);
    return false;
}

bool pmLoadTextFile(const wxString& path, wxString& text, const wxString& encoding, bool quiet)
{
    std::string bytes;
    {
        // Muted only inside this block, which also closes the file; messages from pmDecodeText
        // below still reach the log.
        wxLogNull quietOpen;
        wxFFile file(path, "rb");
        if (!file.IsOpened())
            return false;
        const wxFileOffset length = file.Length();
        // A negative length means the size could not be found. A file of exactly 536,870,912 bytes
        // still passes.
        if (length < 0 || length > kFrameworkTextFileCap)
            return false;
        bytes.resize(static_cast<size_t>(length));
        // An empty file skips the read and reaches pmDecodeText with a count of 0. A short read
        // fails rather than passing on a text padded with zero bytes.
        if (length > 0 && file.Read(&bytes[0], bytes.size()) != bytes.size())
            return false;
    }
    return pmDecodeText(bytes.data(), bytes.size(), encoding, text, path, quiet);
}
