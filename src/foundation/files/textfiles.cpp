#include "foundation/files/textfiles.h"

#include "foundation/encodings/encodingdetect.h"
#include "foundation/files/checkedxml.h"
#include "foundation/files/safeoutput.h"

#include <wx/convauto.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/textfile.h>
#include <wx/xml/xml.h>

#include <string>
#include <vector>

namespace {
bool WriteBytes(qmSafeOutputFile& file, const char* data, size_t size)
{
    file.GetStream().Write(data, size);
    return file.GetStream().LastWrite() == size;
}
} // namespace

bool wxDecodeMarkedTextBytes(const char* bytes, size_t size, wxString& text)
{
    text.clear();
    if (size == 0)
        return true;
    wxConvAuto conv(wxFONTENCODING_UTF8);
    const size_t wideCount = conv.ToWChar(nullptr, 0, bytes, size);
    if (wideCount == wxCONV_FAILED)
        return false;
    wxWCharBuffer wide(wideCount);
    if (conv.ToWChar(wide.data(), wideCount, bytes, size) == wxCONV_FAILED)
        return false;
    // The count covers a terminating zero only when the input had one.
    size_t length = wideCount;
    while (length > 0 && wide.data()[length - 1] == 0)
        --length;
    text.assign(wide.data(), length);
    return true;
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
