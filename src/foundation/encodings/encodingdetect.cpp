/*
 * Finds out how text is encoded, either from the first bytes of a file or by converting all of it.
 * The declaration probes read a short head, decode it in several ways and search each reading for
 * a marker, so that a declaration is found in 8-bit and in UTF-16 files alike. The other probes
 * look for a byte-order mark and then try whole-file conversions in a fixed order. The remaining
 * functions offer charset names and tidy lists and strings already in memory.
 */
#include "foundation/encodings/encodingdetect.h"

#include "foundation/files/checkedxml.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/strconv.h>

#include <string>
#include <vector>

namespace {
// Up to max bytes from the start of the file; false when it cannot be opened.
bool ReadHead(const wxString& path, size_t max, std::string& bytes)
{
    bytes.clear();
    // Silences wxWidgets' log for the rest of the function, so that a missing file gives false and
    // no message.
    wxLogNull noLog;
    wxFFile file(path, wxT("rb"));
    if (!file.IsOpened())
        return false;
    bytes.resize(max);
    const size_t got = file.Read(&bytes[0], max);
    // Shrinks the buffer to what was really read. An empty file therefore succeeds with no bytes,
    // and callers have to check the size before relying on a byte.
    bytes.resize(got);
    return true;
}

wxString WidenBytes(const std::string& bytes)
{
    wxString text;
    text.reserve(bytes.size());
    for (char b : bytes)
    {
        if (b == 0)
            break;
        // Each byte becomes the character of the same number, so E9 gives U+00E9. The cast to
        // unsigned char comes first because a negative char would otherwise widen to a huge code.
        text += wxUniChar(static_cast<wxUint32>(static_cast<unsigned char>(b)));
    }
    return text;
}

// The four readings of the head of a file, in the order they are tried; each reads the bytes
// as a NUL-terminated string, and an empty reading is left out.
std::vector<wxString> DecodeHead(const std::string& bytes)
{
    wxLogNull noLog;
    std::vector<wxString> texts;
    // Without a NUL, find gives npos and substr takes all the bytes.
    const std::string terminated = bytes.substr(0, bytes.find('\0'));

    texts.push_back(WidenBytes(bytes));
    texts.push_back(wxString(terminated.c_str(), wxCSConv(wxT("ISO8859-1"))));
    // A head that ends in the middle of a multi-byte character can fail to convert; that reading
    // is then empty and dropped, while the byte-for-byte one remains.
    texts.push_back(wxString(terminated.c_str(), wxCSConv(wxT("UTF-8"))));

    // Counts 16-bit units up to the first that is zero in both bytes. The bound 2 * units + 1
    // ignores an odd last byte: 7 bytes without a zero unit give 3 units, so 6 bytes are
    // converted.
    size_t units = 0;
    while (2 * units + 1 < bytes.size() && (bytes[2 * units] != 0 || bytes[2 * units + 1] != 0))
        ++units;
    if (units > 0)
        texts.push_back(wxString(bytes.data(), wxMBConvUTF16LE(), 2 * units));

    std::vector<wxString> nonEmpty;
    for (const wxString& text : texts)
    {
        if (!text.empty())
            nonEmpty.push_back(text);
    }
    return nonEmpty;
}

// True when the whole file converts with the named conversion; a file that holds bytes but
// converts to no text does not load.
bool LoadsAs(const wxString& path, const wxChar* name)
{
    wxLogNull noLog;
    wxFFile file(path, wxT("rb"));
    if (!file.IsOpened())
        return false;
    std::string bytes;
    char chunk[65536];
    size_t got;
    while ((got = file.Read(chunk, sizeof(chunk))) > 0)
        bytes.append(chunk, got);
    // Read returns 0 at the end of the file and on failure alike, so the error state decides
    // whether the bytes are complete.
    if (file.Error())
        return false;
    // An empty file counts as loading in any conversion, which is why wxDetectTextFileEncoding
    // answers "UTF-8" for it.
    if (bytes.empty())
        return true;
    wxCSConv conv(name);
    if (!conv.IsOk())
        return false;
    // With no target buffer the converter only works out the length, which is enough to learn
    // whether the bytes are valid.
    const size_t len = conv.ToWChar(NULL, 0, bytes.data(), bytes.size());
    return len != wxCONV_FAILED && len > 0;
}

bool IsOneOf(wxUniChar c, const wxChar* set)
{
    for (const wxChar* p = set; *p; ++p)
    {
        if (c == *p)
            return true;
    }
    return false;
}
} // namespace

wxString wxDetectFileEncoding(const wxString& path)
{
    std::string bytes;
    if (!ReadHead(path, 1000, bytes))
        return wxString();
    // The first marker found ends the search, even if its value is empty. Within one reading
    // "encoding=" goes before "charset="; a later reading is used only when the earlier ones hold
    // neither.
    for (const wxString& text : DecodeHead(bytes))
    {
        const wxString patterns[] = {wxT("encoding="), wxT("charset=")};
        for (const wxString& pattern : patterns)
        {
            const size_t found = text.find(pattern);
            if (found == wxString::npos)
                continue;
            size_t pos = found + pattern.length();
            // Skips an opening quote and blanks, so that encoding="UTF-8" yields UTF-8 without
            // quotes; the next loop stops at the closing quote.
            while (pos < text.length() && IsOneOf(text[pos], wxT("\"' ")))
                ++pos;
            const size_t start = pos;
            while (pos < text.length() && !IsOneOf(text[pos], wxT("\"' ;\n\r")))
                ++pos;
            return text.substr(start, pos - start);
        }
    }
    return wxString();
}

wxString wxGetDoctypeDeclaration(const wxString& path)
{
    std::string bytes;
    if (!ReadHead(path, 1000, bytes))
        return wxString();
    for (const wxString& text : DecodeHead(bytes))
    {
        const size_t found = text.find(wxT("<!DOCTYPE"));
        if (found == wxString::npos)
            continue;
        wxString declaration = text.substr(found);
        const size_t close = declaration.find(wxT('>'));
        // Truncating removes the '>' as well, and the return puts it back. A declaration that runs
        // beyond the head read here is closed the same way.
        if (close != wxString::npos)
            declaration.Truncate(close);
        return declaration + wxT(">");
    }
    return wxString();
}

bool wxHasUtf8Bom(const wxString& path)
{
    std::string bytes;
    return ReadHead(path, 4, bytes) && bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

wxString wxDetectTextFileEncoding(const wxString& path)
{
    std::string bytes;
    if (ReadHead(path, 4, bytes))
    {
        // A byte-order mark settles the answer before any trial conversion; both UTF-16 byte
        // orders get the same name.
        if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            return wxT("UTF-8");
        if (bytes.size() >= 2 && (bytes.compare(0, 2, "\xFE\xFF") == 0 || bytes.compare(0, 2, "\xFF\xFE") == 0))
            return wxT("UTF-16");
    }
    // Order matters: UTF-8 rejects malformed sequences, whereas a single-byte set such as
    // ISO8859-2 also accepts the bytes of UTF-8 text and would claim those files if tried first.
    const wxChar* const names[] = {wxT("UTF-8"), wxT("ISO8859-2"), wxT("UTF-16")};
    for (const wxChar* name : names)
    {
        if (LoadsAs(path, name))
            return name;
    }
    return wxString();
}

bool wxIsUtf8TextFile(const wxString& path)
{
    if (wxHasUtf8Bom(path))
        return true;
    // Plain ASCII is valid UTF-8, so such a file answers true even without a mark.
    return LoadsAs(path, wxT("UTF-8"));
}

wxString GetHtmlFileCharset(const wxString& path)
{
    std::string bytes;
    if (!ReadHead(path, 400, bytes))
        return wxString();
    const wxString text = WidenBytes(bytes);
    const size_t found = text.find(wxT("charset="));
    if (found == wxString::npos)
        return wxString();
    // 8 is the length of "charset=". If that text starts at 0 and utf-8 and a quote follow, the
    // value runs from 8 to 13, which is 5 characters.
    size_t pos = found + 8;
    const size_t start = pos;
    while (pos < text.length() && !IsOneOf(text[pos], wxT("\" ;")))
        ++pos;
    return text.substr(start, pos - start);
}

bool GetEncodingChoices(wxArrayString& choices)
{
    static const wxChar* const kNames[] = {
        wxT("utf-8"), wxT("iso-8859-1"), wxT("iso-8859-2"), wxT("iso-8859-3"), wxT("iso-8859-4"),
        wxT("iso-8859-5"), wxT("iso-8859-6"), wxT("iso-8859-7"), wxT("iso-8859-8"),
        wxT("iso-8859-9"), wxT("iso-8859-10"), wxT("iso-8859-11"), wxT("iso-8859-13"),
        wxT("iso-8859-14"), wxT("iso-8859-15"), wxT("windows-437"), wxT("windows-850"),
        wxT("windows-852"), wxT("windows-855"), wxT("windows-856"), wxT("windows-874"),
        wxT("windows-932"), wxT("windows-936"), wxT("windows-949"), wxT("windows-950"),
        wxT("windows-1250"), wxT("windows-1251"), wxT("windows-1252"), wxT("windows-1253"),
        wxT("windows-1254"), wxT("windows-1255"), wxT("windows-1256"), wxT("windows-1257"),
        wxT("windows-1258"), wxT("us-ascii"), wxT("koi8-r"), wxT("koi8-r-u")};
    // A name is offered only when a converter of that name exists and can write text, so that
    // a file saved in the chosen encoding really is in it.
    wxLogNull noLog;
    for (const wxChar* name : kNames)
    {
        wxCSConv conv(name);
        if (!conv.IsOk())
            continue;
        // A trial conversion of 9 letters without a target buffer: nothing is stored, only success
        // or failure counts.
        if (conv.FromWChar(NULL, 0, L"Quillmere", 9) == wxCONV_FAILED)
            continue;
        choices.Add(name);
    }
    return true;
}

bool SortAndRemoveDuplicates(wxArrayString& list)
{
    const size_t before = list.size();
    // Sorting puts equal strings side by side, so comparing each with its left neighbour finds all
    // repeats: b, a, b becomes a, b, b and then a, b, with the result true. Strings that differ
    // only in case both stay.
    list.Sort();
    wxArrayString kept;
    kept.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (i == 0 || list[i] != list[i - 1])
            kept.Add(list[i]);
    }
    list.swap(kept);
    return list.size() < before;
}

bool IsXmlString(const wxString& text)
{
    // The test is on the very first characters, so leading blanks make the answer false.
    return text.StartsWith(wxT("<?xml"));
}

wxString RichTextXmlToPlainText(const wxString& text)
{
    if (!IsXmlString(text))
        return text;
    wxLogNull noLog;
    wxRichTextBuffer buffer;
    if (!wxLoadRichTextXmlTextChecked(buffer, text))
        return wxString();
    return buffer.GetText();
}

wxString wxRedecodeAsUtf8(const wxString& line)
{
    std::string bytes;
    bytes.reserve(line.length());
    for (wxUniChar c : line)
    {
        // Such a character cannot stand for one byte, so the line was not decoded byte by byte and
        // stays as it is.
        if (c.GetValue() > 255)
            return line;
        bytes += static_cast<char>(c.GetValue());
    }
    if (bytes.empty())
        return line;
    const wxString decoded = wxString::FromUTF8(bytes.data(), bytes.size());
    // An empty result means the bytes are not valid UTF-8. U+00C3 U+00A9 becomes bytes C3 A9 and
    // so U+00E9, but U+00E9 alone is the incomplete byte E9, and the line comes back unchanged.
    return decoded.empty() ? line : decoded;
}
