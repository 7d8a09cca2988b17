/*
 * Turns the text of a Linux mount table into entries and answers questions about them: which mount
 * holds a path, whether it is storage or removable, and what its disk label is. Text passes from
 * reading through line parsing to field decoding; the queries then work on the entries a caller
 * hands in, so they see the table as it was when read. A label is found by comparing the device
 * with the targets of the links in the label folder. Two file-wide strings redirect the table and
 * that folder, empty meaning the system's own.
 */
#include "platform/mounts.h"
#include "platform/programpath.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/ffile.h>

#include <sstream>
#include <unistd.h>

namespace {
// Fields of the mount table write blanks, tabs, line feeds and backslashes as "\ooo".
wxString DecodeMountField(const std::string& field)
{
    std::string bytes;
    bytes.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i)
    {
        if (field[i] == '\\' && i + 3 < field.size())
        {
            const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            // The first digit stops at 3 so that the value fits one byte (\377 is 255); \040 gives
            // 0*64 + 4*8 + 0 = 32, a blank. Anything else is copied as it stands.
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7')
            {
                const char value = static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
                if (value != '\0')
                {
                    bytes.push_back(value);
                    i += 3;
                    continue;
                }
            }
        }
        bytes.push_back(field[i]);
    }
    // Converted as a whole, since one UTF-8 character may span several escapes; bytes that are not
    // valid UTF-8 give an empty string and are read as Latin-1 instead.
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return text;
}

// Labels in /dev/disk/by-label escape unusual bytes as "\xHH".
wxString DecodeLabelName(const wxString& name)
{
    std::string bytes;
    const wxScopedCharBuffer utf8 = name.utf8_str();
    const std::string raw(utf8.data(), utf8.length());
    for (size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x'
            && isxdigit(static_cast<unsigned char>(raw[i + 2]))
            && isxdigit(static_cast<unsigned char>(raw[i + 3])))
        {
            const char value = static_cast<char>(std::stoi(raw.substr(i + 2, 2), nullptr, 16));
            if (value != '\0')
            {
                bytes.push_back(value);
                i += 3;
                continue;
            }
        }
        bytes.push_back(raw[i]);
    }
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // A name whose decoded bytes are not valid UTF-8 comes back with its escapes.
    return text.empty() ? name : text;
}

wxString g_mountTableFile;
wxString g_labelFolder;

// Where a label link points, with relative targets ("../../sdb1") taken from the link's folder.
// A link to a device that is not there still names it.
wxString LinkTarget(const wxString& link)
{
    // An unchanged path means that resolving failed or there was no link to follow, so the link is
    // then read directly, which works without its target existing.
    const wxString resolved = qmResolveLinks(link);
    if (resolved != link)
        return resolved;
    char buffer[4096];
    const ssize_t n = readlink(link.fn_str(), buffer, sizeof buffer - 1);
    if (n <= 0)
        return wxString();
    buffer[n] = '\0';
    wxFileName target(wxString(buffer, wxConvFile));
    if (!target.IsAbsolute())
        target.MakeAbsolute(wxFileName(link).GetPath());
    target.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return target.GetFullPath();
}

bool IsUnder(const wxString& path, const wxString& folder)
{
    if (folder == "/")
        return path.StartsWith("/");
    if (!path.StartsWith(folder))
        return false;
    // The match must end at a folder boundary: /media/a holds /media/a/x but not /media/ab.
    return path.length() == folder.length() || path[folder.length()] == '/';
}
} // namespace

std::vector<qmMountEntry> qmParseMountTable(const std::string& text)
{
    std::vector<qmMountEntry> mounts;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        // Blanks separate the fields, so escapes are decoded only after the split; a line with
        // fewer than three fields is skipped, and fields after the third are ignored.
        if (!(fields >> device >> mountPoint >> type))
            continue;
        if (device.empty() || device[0] == '#')
            continue;
        mounts.push_back({DecodeMountField(device), DecodeMountField(mountPoint), DecodeMountField(type)});
    }
    return mounts;
}

std::vector<qmMountEntry> qmReadMountTable(const wxString& path)
{
    // The kernel's table reports a size of 0, so it is read in pieces until its end.
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return {};
    std::string text;
    char buffer[4096];
    const size_t cap = 16 * 1024 * 1024;
    for (;;)
    {
        const size_t n = file.Read(buffer, sizeof buffer);
        if (n == 0)
            break;
        text.append(buffer, n);
        // Checked after the append, so the text can pass the cap by at most one buffer; what was
        // read so far is still parsed.
        if (text.size() > cap)
            break;
    }
    return qmParseMountTable(text);
}

std::vector<qmMountEntry> qmReadMountTable()
{
    return qmReadMountTable(g_mountTableFile.empty() ? wxString("/proc/self/mounts") : g_mountTableFile);
}

void qmSetMountTableFile(const wxString& path)
{
    g_mountTableFile = path;
}

void qmSetDiskLabelFolder(const wxString& folder)
{
    g_labelFolder = folder;
}

wxString qmGetDiskLabelFolder()
{
    return g_labelFolder.empty() ? wxString("/dev/disk/by-label") : g_labelFolder;
}

bool qmIsStorageMount(const qmMountEntry& entry)
{
    static const char* const networkTypes[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p"};
    for (const char* t : networkTypes)
        if (entry.type == t)
            return true;
    return entry.device.StartsWith("/dev/") && !entry.device.StartsWith("/dev/loop");
}

bool qmIsRemovableMountPoint(const wxString& mountPoint)
{
    return mountPoint.StartsWith("/media/") || mountPoint.StartsWith("/run/media/");
}

wxString qmFindMountPoint(const wxString& path, const std::vector<qmMountEntry>& mounts)
{
    if (!path.StartsWith("/"))
        return wxString();
    wxString best;
    // With / and /media/anna/CARD mounted, a path inside the card matches both, and length 16
    // beats 1.
    for (const qmMountEntry& m : mounts)
        if (IsUnder(path, m.mountPoint) && m.mountPoint.length() > best.length())
            best = m.mountPoint;
    return best;
}

wxString qmGetMountLabel(const qmMountEntry& entry, const wxString& labelFolder)
{
    const wxString byLabelFolder = labelFolder.empty() ? qmGetDiskLabelFolder() : labelFolder;
    if (!entry.device.StartsWith("/"))
        return wxString();
    wxDir dir;
    if (!wxDir::Exists(byLabelFolder) || !dir.Open(byLabelFolder))
        return wxString();
    // Both sides are compared with links followed, as the table may itself name the device through
    // a link.
    const wxString device = qmResolveLinks(entry.device);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
    {
        if (LinkTarget(byLabelFolder + "/" + name) == device)
            return DecodeLabelName(name);
    }
    return wxString();
}
