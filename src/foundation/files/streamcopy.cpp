#include "foundation/files/streamcopy.h"
#include "foundation/files/safeoutput.h"

#include <wx/filesys.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
const size_t kCopyBlock = 64 * 1024;

bool WriteAllBytes(wxOutputStream& out, const char* data, size_t size)
{
    out.Write(data, size);
    return out.LastWrite() == size && out.IsOk();
}
} // namespace

bool wxCopyStreamBytes(wxInputStream& in, wxOutputStream& out, wxFileOffset count)
{
    if (count < 0)
        return wxCopyStreamToEnd(in, out);
    std::vector<char> buffer(kCopyBlock);
    while (count > 0)
    {
        const size_t want = static_cast<size_t>(std::min<wxFileOffset>(count, kCopyBlock));
        in.Read(buffer.data(), want);
        const size_t got = in.LastRead();
        if (got > 0 && !WriteAllBytes(out, buffer.data(), got))
            return false;
        count -= static_cast<wxFileOffset>(got);
        if (got < want && (in.Eof() || !in.IsOk() || got == 0))
            break;
    }
    return count == 0;
}

bool wxCopyStreamToEnd(wxInputStream& in, wxOutputStream& out)
{
    std::vector<char> buffer(kCopyBlock);
    while (!in.Eof())
    {
        in.Read(buffer.data(), buffer.size());
        const size_t got = in.LastRead();
        if (got > 0 && !WriteAllBytes(out, buffer.data(), got))
            return false;
        if (got == 0)
            break;
    }
    // Ending on anything but the end of the input (a damaged entry, a read error) is a failure.
    return in.GetLastError() == wxSTREAM_EOF || in.GetLastError() == wxSTREAM_NO_ERROR;
}

bool wxWriteStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset count)
{
    // The old file stays whole until every byte of the new one is written.
    qmSafeOutputFile out(path);
    return out.IsOk() && wxCopyStreamBytes(in, out.GetStream(), count) && out.Commit();
}

bool wxCopyFileToStream(wxOutputStream& out, const wxString& path)
{
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    return wxCopyStreamToEnd(in, out);
}

bool wxLoadImageFromLocation(const wxString& location, wxImage& image, wxBitmapType type)
{
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(location, wxFS_READ));
    if (!file || !file->GetStream())
        return false;
    return image.LoadFile(*file->GetStream(), type, -1);
}

bool wxWriteFileAsByteArray(const wxString& inputPath, const wxString& outputPath, bool constant,
                            bool appendZero)
{
    wxFFile in(inputPath, wxT("rb"));
    wxFFile out(outputPath, wxT("wb"));
    if (!in.IsOpened() || !out.IsOpened())
        return false;

    wxString name = inputPath.AfterLast('/');
    if (!inputPath.Contains(wxT("/")))
        name = inputPath.AfterLast('\\');
    for (wxString::iterator it = name.begin(); it != name.end(); ++it)
    {
        const wxUniChar c = *it;
        const bool alnum = (c >= wxT('a') && c <= wxT('z')) || (c >= wxT('A') && c <= wxT('Z')) ||
                           (c >= wxT('0') && c <= wxT('9'));
        if (!alnum)
            *it = wxT('_');
    }

    std::string text = "static ";
    if (constant)
        text += "const ";
    text += "unsigned char ";
    text += name.ToStdString();
    text += "[] = {\n";

    bool ok = out.Write(text.data(), text.size()) == text.size();
    size_t entries = 0;
    char entry[8];
    auto writeEntry = [&](unsigned value) {
        if (entries > 0 && entries % 12 == 0)
            ok = ok && out.Write("\n", 1) == 1;
        snprintf(entry, sizeof(entry), "0x%.2x, ", value);
        ok = ok && out.Write(entry, 6) == 6;
        ++entries;
    };
    std::vector<unsigned char> buffer(kCopyBlock);
    size_t got;
    while ((got = in.Read(buffer.data(), buffer.size())) > 0)
    {
        for (size_t i = 0; i < got; ++i)
            writeEntry(buffer[i]);
    }
    if (in.Error())
        ok = false;
    if (appendZero)
        writeEntry(0);
    ok = ok && out.Write("\n};\n", 4) == 4;
    if (!out.Close())
        ok = false;
    if (!ok)
        wxLogError(_("Could not write to %s."), outputPath);
    return ok;
}
