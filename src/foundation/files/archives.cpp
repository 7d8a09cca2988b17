#include "foundation/files/archives.h"

#include "foundation/files/filebatch.h"
#include "foundation/files/fileops.h"
#include "foundation/files/fsutil.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/streamcopy.h"

#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/sstream.h>
#include <wx/tarstrm.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string Bytes(const wxString& path)
{
    return std::string(path.fn_str());
}

// The real path of an existing folder, without a trailing "/".
wxString RealFolder(const wxString& folder)
{
    char* real = realpath(Bytes(folder).c_str(), NULL);
    if (!real)
        return wxString();
    const wxString result = wxString(real, *wxConvFileName);
    free(real);
    return result;
}

bool IsBelow(const wxString& path, const wxString& root)
{
    return path == root || path.StartsWith(root == wxT("/") ? root : root + wxT("/"));
}

// Checks an entry name and gives the path below the folder it stands for; false when the name
// is absolute or climbs out of the folder. Backslashes count as separators too, since archives
// made on Windows may use them.
} // namespace

bool wxArchiveEntryRelativePath(const wxString& entryName, wxString& relative)
{
    relative.clear();
    if (entryName.empty())
        return false;
    const wxUniChar first = entryName[0];
    if (first == wxT('/') || first == wxT('\\'))
        return false;
    if (entryName.length() >= 2 && entryName[1] == wxT(':'))
        return false;
    wxString part;
    const wxString name = entryName + wxT("/");
    for (wxUniChar c : name)
    {
        if (c != wxT('/') && c != wxT('\\'))
        {
            part += c;
            continue;
        }
        if (part == wxT(".."))
            return false;
        if (!part.empty() && part != wxT("."))
        {
            if (!relative.empty())
                relative += wxT("/");
            relative += part;
        }
        part.clear();
    }
    return !relative.empty();
}

namespace {
void RefuseEntry(const wxString& entryName, const wxString& folder, const wxString& why)
{
    wxLogError(_("Sorry, the archive entry %s was not extracted: %s (target folder %s)."),
               entryName, why, folder);
}

// Copies to the end of the input, refusing to write more than the cap (a negative cap: none).
bool CopyArchiveEntryCapped(wxInputStream& in, wxOutputStream& out, wxFileOffset cap)
{
    if (cap < 0)
        return wxCopyStreamToEnd(in, out);
    std::vector<char> buffer(65536);
    wxFileOffset total = 0;
    while (!in.Eof())
    {
        in.Read(buffer.data(), buffer.size());
        const size_t got = in.LastRead();
        if (got == 0)
            break;
        total += wxFileOffset(got);
        if (total > cap)
            return false;
        out.Write(buffer.data(), got);
        if (out.LastWrite() != got)
            return false;
    }
    // Ending on anything but the end of the input (a damaged entry, a read error) is a failure.
    return in.GetLastError() == wxSTREAM_EOF || in.GetLastError() == wxSTREAM_NO_ERROR;
}
} // namespace

wxArchiveEntryResult wxExtractArchiveEntryBelow(wxInputStream& entryStream, const wxString& entryName,
                                                const wxString& folder, const wxString& realRoot,
                                                wxFileOffset maxBytes, qmFileBatch* batch)
{
    wxString relative;
    if (!wxArchiveEntryRelativePath(entryName, relative))
    {
        RefuseEntry(entryName, folder, _("its name leads outside the folder"));
        return wxARCHIVE_ENTRY_REFUSED;
    }
    const wxString target = qmfs::Join(folder, relative);
    const wxString targetFolder = qmfs::FolderOf(target);
    if (!wxMakeFolderPath(targetFolder))
    {
        wxLogError(_("Could not create folder %s"), targetFolder);
        return wxARCHIVE_ENTRY_FAILED;
    }
    // A link already inside the folder could still point outside it.
    const wxString realFolder = RealFolder(targetFolder);
    if (realFolder.empty() || !IsBelow(realFolder, realRoot))
    {
        RefuseEntry(entryName, folder, _("its folder leads outside the folder"));
        return wxARCHIVE_ENTRY_REFUSED;
    }
    struct stat st;
    const bool exists = lstat(Bytes(target).c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
    {
        RefuseEntry(entryName, folder, _("something other than a file is in its place"));
        return wxARCHIVE_ENTRY_REFUSED;
    }
    if (batch && !exists)
    {
        // A new file waits under its temporary name until the batch puts every file in place at once.
        const bool ok = batch->Add(target, [&](wxOutputStream& out) {
            return CopyArchiveEntryCapped(entryStream, out, maxBytes);
        });
        if (!ok)
            wxLogError(_("Sorry, the archive entry %s could not be extracted to %s."), entryName, target);
        return ok ? wxARCHIVE_ENTRY_WRITTEN : wxARCHIVE_ENTRY_FAILED;
    }
    // A damaged entry must not leave a cut-short file in place of one that was already there.
    qmSafeOutputFile out(target);
    if (!out.IsOk())
    {
        wxLogError(_("Could not write to %s."), target);
        return wxARCHIVE_ENTRY_FAILED;
    }
    const bool ok = CopyArchiveEntryCapped(entryStream, out.GetStream(), maxBytes) && out.Commit();
    if (!ok)
        wxLogError(_("Sorry, the archive entry %s could not be extracted to %s."), entryName, target);
    return ok ? wxARCHIVE_ENTRY_WRITTEN : wxARCHIVE_ENTRY_FAILED;
}

namespace {
bool ReportProgress(wxProgressDialog* progress, int index, const wxString& entryName)
{
    if (!progress)
        return true;
    return progress->Update(index, wxString::Format(_("Writing %s"), entryName));
}

} // namespace

bool wxPrepareExtractionFolder(const wxString& folder, wxString& realRoot)
{
    if (!wxMakeFolderPath(folder))
    {
        wxLogError(_("Could not create folder %s"), folder);
        return false;
    }
    realRoot = RealFolder(folder);
    return !realRoot.empty();
}

bool wxIsZipLinkEntry(const wxZipEntry& entry)
{
    if (!entry.IsMadeByUnix())
        return false;
    const wxUint32 mode = entry.GetExternalAttributes() >> 16;
    return (mode & S_IFMT) == S_IFLNK;
}

qmZipAddResult wxAddFileToZip(wxZipOutputStream& zip, wxZipEntry* entry, const wxString& path, wxString* reason)
{
    std::unique_ptr<wxZipEntry> owned(entry);
    const auto fail = [reason](qmZipAddResult result, int error) {
        if (reason)
            *reason = wxSysErrorMsgStr(error);
        return result;
    };
    // Opened before the entry is begun: a file that cannot be read must leave no empty entry behind,
    // which an extraction would write back over the original. A pipe or a device is not waited on.
    struct stat info;
    if (::stat(path.fn_str(), &info) != 0)
        return fail(qmZipAddResult::Unreadable, errno);
    if (!S_ISREG(info.st_mode))
    {
        if (reason)
            *reason = _("it is not an ordinary file");
        return qmZipAddResult::Unreadable;
    }
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(qmZipAddResult::Unreadable, errno);
    wxFileInputStream in(fd); // closes fd
    if (!zip.PutNextEntry(owned.release()))
        return fail(qmZipAddResult::Failed, EIO);
    if (!wxCopyStreamToEnd(in, zip))
    {
        const int error = errno;
        return fail(qmZipAddResult::Failed, error != 0 ? error : EIO);
    }
    return qmZipAddResult::Added;
}

bool wxCreateZipArchive(const wxString& zipPath, const wxArrayString& files,
                        const wxArrayString& entryNames)
{
    qmSafeOutputFile file(zipPath);
    if (!file.IsOk())
        return false;
    // The zip stream sits on a stream that never fails under it: one left in an entry by a failed write
    // (a full disk) crashed in its destructor. After a failed write nothing more is added or committed.
    bool ok = true;
    {
        wxZipOutputStream zip(file.GetArchiveStream(), -1, wxConvUTF8);
        for (size_t i = 0; ok && !file.WriteFailed() && i < files.size(); ++i)
        {
            const wxString& path = files[i];
            const wxString name = i < entryNames.size() ? entryNames[i] : path.AfterLast('/');
            wxString reason;
            if (wxAddFileToZip(zip, new wxZipEntry(name, wxDateTime::Now()), path, &reason) != qmZipAddResult::Added &&
                !file.WriteFailed())
            {
                // What is zipped here is one piece of work (a help book, a report): without a file it is not
                // made at all, and the old zip file stays.
                wxLogError(_("Could not add %s to archive: %s"), path, reason);
                ok = false;
            }
        }
        ok = zip.Close() && ok;
    }
    if (file.WriteFailed())
    {
        wxLogError(_("Could not write to %s: %s"), zipPath, file.GetWriteProblem());
        return false;
    }
    return ok && file.Commit();
}

bool wxExtractZipArchive(const wxString& zipPath, const wxString& folder, wxProgressDialog* progress)
{
    wxFFileInputStream in(zipPath);
    if (!in.IsOk())
    {
        wxLogError(_("Sorry, could not open the archive %s."), zipPath);
        return false;
    }
    wxString realRoot;
    if (!wxPrepareExtractionFolder(folder, realRoot))
        return false;
    wxZipInputStream zip(in, wxConvUTF8);
    bool ok = true;
    int index = 0;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()), ++index)
    {
        if (entry->IsDir())
            continue;
        const wxString name = entry->GetInternalName();
        if (!ReportProgress(progress, index, name))
            return false;
        if (wxIsZipLinkEntry(*entry))
        {
            RefuseEntry(name, folder, _("it is a link"));
            ok = false;
            continue;
        }
        if (!zip.OpenEntry(*entry))
        {
            wxLogError(_("Sorry, the archive entry %s could not be read."), name);
            return false;
        }
        // A file that cannot be written stops the extraction; a refused entry does not.
        const wxArchiveEntryResult result = wxExtractArchiveEntryBelow(zip, name, folder, realRoot);
        if (result == wxARCHIVE_ENTRY_FAILED)
            return false;
        if (result == wxARCHIVE_ENTRY_REFUSED)
            ok = false;
    }
    if (zip.GetLastError() == wxSTREAM_READ_ERROR)
    {
        wxLogError(_("Sorry, the archive %s is damaged."), zipPath);
        return false;
    }
    return ok;
}

bool wxExtractTarArchive(const wxString& tarPath, const wxString& folder, wxProgressDialog* progress)
{
    wxFFileInputStream in(tarPath);
    if (!in.IsOk())
    {
        wxLogError(_("Sorry, could not open the archive %s."), tarPath);
        return false;
    }
    wxString realRoot;
    if (!wxPrepareExtractionFolder(folder, realRoot))
        return false;
    wxTarInputStream tar(in);
    bool ok = true;
    int index = 0;
    for (std::unique_ptr<wxTarEntry> entry(tar.GetNextEntry()); entry; entry.reset(tar.GetNextEntry()), ++index)
    {
        const wxString name = entry->GetInternalName();
        const int type = entry->GetTypeFlag();
        const bool isLink = type == wxTAR_LNKTYPE || type == wxTAR_SYMTYPE;
        // Folders and other non-file entries are skipped without a progress step, as in a zip.
        if (!isLink && type != wxTAR_REGTYPE && type != 0)
            continue;
        if (!ReportProgress(progress, index, name))
            return false;
        if (isLink)
        {
            RefuseEntry(name, folder, _("it is a link"));
            ok = false;
            continue;
        }
        if (!tar.OpenEntry(*entry))
        {
            wxLogError(_("Sorry, the archive entry %s could not be read."), name);
            return false;
        }
        // A file that cannot be written stops the extraction; a refused entry does not.
        const wxArchiveEntryResult result = wxExtractArchiveEntryBelow(tar, name, folder, realRoot);
        if (result == wxARCHIVE_ENTRY_FAILED)
            return false;
        if (result == wxARCHIVE_ENTRY_REFUSED)
            ok = false;
    }
    if (tar.GetLastError() == wxSTREAM_READ_ERROR)
    {
        wxLogError(_("Sorry, the archive %s is damaged."), tarPath);
        return false;
    }
    return ok;
}

wxZipEntry* wxFindZipEntry(wxZipInputStream& zip, const wxString& name)
{
    for (wxZipEntry* entry = zip.GetNextEntry(); entry; entry = zip.GetNextEntry())
    {
        if (entry->GetInternalName() == name)
            return entry;
        delete entry;
    }
    return NULL;
}

bool wxExtractZipEntry(wxZipInputStream& zip, const wxString& path, wxZipEntry* entry)
{
    return wxExtractZipEntryCapped(zip, path, entry, -1);
}

bool wxExtractZipEntryCapped(wxZipInputStream& zip, const wxString& path, wxZipEntry* entry, wxFileOffset maxBytes)
{
    if (!entry || !zip.OpenEntry(*entry))
        return false;
    qmSafeOutputFile out(path);
    return out.IsOk() && CopyArchiveEntryCapped(zip, out.GetStream(), maxBytes) && out.Commit();
}

bool wxReadZipEntryText(wxZipInputStream& zip, wxString* text, wxZipEntry* entry)
{
    if (!entry || !zip.OpenEntry(*entry))
        return false;
    wxString own;
    wxString* target = text ? text : &own;
    wxStringOutputStream out(target, wxConvUTF8);
    return wxCopyStreamToEnd(zip, out);
}

int wxGetZipEntryCount(const wxString& zipPath)
{
    wxLogNull quiet;
    wxFFileInputStream in(zipPath);
    if (!in.IsOk())
        return 0;
    wxZipInputStream zip(in, wxConvUTF8);
    if (!zip.IsOk())
        return 0;
    const int count = zip.GetTotalEntries();
    return count < 0 ? 0 : count;
}

bool wxDecompressFile(const wxString& source, const wxString& destination)
{
    wxFFileInputStream in(source);
    if (!in.IsOk())
    {
        wxLogError(_("Sorry, could not open %s."), source);
        return false;
    }
    wxZlibInputStream unpack(in, wxZLIB_AUTO);
    qmSafeOutputFile file(destination);
    if (!file.IsOk())
        return false;
    if (!wxCopyStreamToEnd(unpack, file.GetStream()))
    {
        wxLogError(_("Sorry, %s is damaged and could not be decompressed."), source);
        return false;
    }
    return file.Commit();
}
