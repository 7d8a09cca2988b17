#include "foundation/files/textfiles.h"

#include "foundation/encodings/encodingdetect.h"
#include "foundation/encodings/unicodeforms.h"
#include "foundation/files/checkedxml.h"
#include "foundation/files/safeoutput.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/textfile.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
bool WriteBytes(qmSafeOutputFile& file, const char* data, size_t size)
{
    file.GetStream().Write(data, size);
    return file.GetStream().LastWrite() == size;
}
// Windows-1252: Latin-1 except for 0x80-0x9F, where it has the typographic quotes, dashes, the euro
// sign and a few letters; the five bytes it leaves unassigned keep their Latin-1 meaning.
wxString TextFilesFromWindows1252(const std::string& bytes)
{
    static const wchar_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    wxString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
    {
        const unsigned char code = static_cast<unsigned char>(byte);
        text += wxUniChar(code >= 0x80 && code < 0xA0 ? kHigh[code - 0x80] : code);
    }
    return text;
}
} // namespace

bool wxDecodeMarkedTextBytes(const char* bytes, size_t size, wxString& text)
{
    text.clear();
    if (size == 0)
        return true;
    const auto startsWith = [bytes, size](const char* mark, size_t length) {
        return size >= length && std::equal(mark, mark + length, bytes);
    };
    // The four-byte marks first: the UTF-32 little-endian mark begins with the UTF-16 one. Bytes that are
    // no whole number of units are not text of that form at all.
    if (startsWith("\xFF\xFE\0\0", 4) || startsWith("\0\0\xFE\xFF", 4))
    {
        if ((size - 4) % 4 != 0)
            return false;
        text = qmDecodeUtf32(bytes + 4, size - 4, bytes[0] == '\0');
    }
    else if (startsWith("\xFF\xFE", 2) || startsWith("\xFE\xFF", 2))
    {
        if ((size - 2) % 2 != 0)
            return false;
        text = qmDecodeUtf16(bytes + 2, size - 2, bytes[0] == '\xFE');
    }
    else
    {
        const size_t mark = startsWith("\xEF\xBB\xBF", 3) ? 3 : 0;
        if (!qmDecodeUtf8(bytes + mark, size - mark, text))
            return false;
    }
    // A terminating zero written after the text is no part of it.
    size_t length = text.length();
    while (length > 0 && text[length - 1] == wxUniChar(0))
        --length;
    text.Truncate(length);
    return true;
}

qmChosenTextRead qmReadChosenTextFile(const wxString& path, wxString& text, size_t maxBytes, wxString* reason)
{
    text.clear();
    if (!wxFileName::FileExists(path))
        return qmChosenTextRead::Missing;
    std::string bytes;
    {
        wxLogNull quiet;
        wxFFile file;
        if (!file.Open(path, "rb"))
        {
            if (reason)
                *reason = wxSysErrorMsgStr(wxSysErrorCode());
            return qmChosenTextRead::Unreadable;
        }
        const wxFileOffset length = file.Length();
        if (length >= 0 && static_cast<unsigned long long>(length) > maxBytes)
            return qmChosenTextRead::TooLarge;
        // Read to the end rather than trusting the length: a file that grows or shrinks meanwhile is
        // still read whole, and never past the cap.
        char chunk[65536];
        for (;;)
        {
            const size_t got = file.Read(chunk, sizeof chunk);
            if (file.Error())
            {
                if (reason)
                    *reason = wxSysErrorMsgStr(wxSysErrorCode());
                return qmChosenTextRead::Unreadable;
            }
            if (got > maxBytes - std::min(maxBytes, bytes.size()))
                return qmChosenTextRead::TooLarge;
            bytes.append(chunk, got);
            if (got < sizeof chunk)
                break;
        }
    }
    const bool marked = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 || bytes.compare(0, 2, "\xFF\xFE") == 0 ||
                        bytes.compare(0, 2, "\xFE\xFF") == 0 ||
                        bytes.compare(0, 4, std::string("\0\0\xFE\xFF", 4)) == 0;
    if (marked)
    {
        if (!wxDecodeMarkedTextBytes(bytes.data(), bytes.size(), text))
            return qmChosenTextRead::NotText;
    }
    else
    {
        if (bytes.find('\0') != std::string::npos)
            return qmChosenTextRead::NotText;
        if (!qmDecodeUtf8(bytes.data(), bytes.size(), text))
            text = TextFilesFromWindows1252(bytes);
    }
    if (text.find(wxUniChar(0)) != wxString::npos)
    {
        text.clear();
        return qmChosenTextRead::NotText;
    }
    text.Replace(wxT("\r\n"), wxT("\n"));
    text.Replace(wxT("\r"), wxT("\n"));
    return qmChosenTextRead::Read;
}

wxString wxReadTextFile(const wxString& path, const wxMBConv& conv)
{
    wxTextFile file;
    if (!file.Open(path, conv))
        return wxString();
    wxString text;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
    {
        text += file[i];
        text += wxT('\n');
    }
    return text;
}

bool wxConvertTextFileEncoding(const wxString& path, const wxMBConv& readConv,
                               const wxMBConv& writeConv)
{
    wxTextFile file;
    if (!file.Open(path, readConv))
        return false;
    wxString text;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
    {
        text += file[i];
        text += wxT("\r\n");
    }
    size_t length = 0;
    const wxCharBuffer bytes = writeConv.cWC2MB(text.wc_str(), text.length(), &length);
    if (!text.empty() && (!bytes.data() || length == 0 || length == wxCONV_FAILED))
    {
        wxLogError(_("There was a problem converting to the new encoding while writing to %s."), path);
        return false;
    }
    qmSafeOutputFile out(path);
    if (!out.IsOk())
        return false;
    if (length > 0 && !WriteBytes(out, bytes.data(), length))
    {
        wxLogError(_("Could not write to %s."), path);
        return false;
    }
    return out.Commit();
}

namespace
{
// An output stream into a string that grows as strings do.
class TextFilesStringOutput : public wxOutputStream
{
public:
    std::string bytes;

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        bytes.append(static_cast<const char*>(buffer), size);
        return size;
    }
};
} // namespace

bool wxResaveXmlFileAsUtf8(const wxString& path)
{
    const wxString declaration = wxGetDoctypeDeclaration(path);
    wxXmlDocument doc;
    if (!wxLoadXmlFileChecked(doc, path))
        return false;
    doc.SetFileEncoding(wxT("UTF-8"));
    // The toolkit writes a line per element, indented by its depth, in many small writes: a memory stream
    // grows by exactly each write, copying all it holds again every time.
    TextFilesStringOutput saved;
    if (!doc.Save(saved, 1))
        return false;
    std::string& bytes = saved.bytes;

    if (!declaration.empty() && bytes.find("<!DOCTYPE") == std::string::npos)
    {
        // The declaration goes in as the second line, after the XML declaration.
        const size_t firstEnd = bytes.find('\n');
        if (firstEnd != std::string::npos && firstEnd + 1 < bytes.size() &&
            bytes.substr(0, firstEnd).find("?xml") != std::string::npos)
        {
            bytes.insert(firstEnd + 1, std::string(declaration.mb_str(wxConvUTF8)) + "\r\n");
        }
    }

    qmSafeOutputFile out(path);
    if (!out.IsOk())
        return false;
    if (!WriteBytes(out, bytes.data(), bytes.size()))
    {
        wxLogError(_("Could not write to %s."), path);
        return false;
    }
    return out.Commit();
}
