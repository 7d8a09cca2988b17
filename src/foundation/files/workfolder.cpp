#include "foundation/files/workfolder.h"

#include "foundation/files/fileops.h"
#include "foundation/files/fsutil.h"
#include "foundation/files/paths.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/streamcopy.h"

#include <wx/dir.h>
#include <wx/wfstream.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/module.h>

#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

qmReportWorkFolder::qmReportWorkFolder(const wxString& prefix)
{
    const wxString parent = wxGetTemporaryFolder();
    if (parent.empty() || !wxDirExists(parent))
    {
        wxLogError(wxS("No temporary folder for the export's work files."));
        return;
    }
    m_path = qmMakePrivateFolder(parent, prefix + wxS("-"));
    if (m_path.empty())
        wxLogError(wxS("Could not make a work folder in %s."), parent);
}

namespace
{
// The process whose work folder this name is: a name of this program's ("quillmere-...", "plotweave-..."
// or the book print folder's "quill-...") ending in "-<process id>-" and the six characters mkdtemp
// chose; 0 for any other name.
long WorkFolderOwner(const wxString& name)
{
    if (!name.StartsWith(wxS("quillmere-")) && !name.StartsWith(wxS("plotweave-")) && !name.StartsWith(wxS("quill-")))
        return 0;
    if (name.length() < 9 || name[name.length() - 7] != '-')
        return 0;
    const wxString front = name.Left(name.length() - 7);
    const int dash = front.Find('-', true);
    const wxString digits = dash == wxNOT_FOUND ? wxString() : front.Mid(size_t(dash) + 1);
    long pid = 0;
    if (digits.empty() || !digits.IsNumber() || !digits.ToLong(&pid) || pid <= 0)
        return 0;
    return pid;
}

} // namespace

bool qmProcessHasEnded(long pid)
{
    if (pid <= 0)
        return false;
    // Only "no such process" says it is gone: a process of another user still runs.
    if (kill(pid_t(pid), 0) != 0)
        return errno == ESRCH;
    // A process killed while its parent has not yet collected it stays in the table as a zombie, which
    // answers signals but runs no more. Its state is the field after the name, which ends at the last ')'.
    wxFFileInputStream stat(wxString::Format(wxS("/proc/%ld/stat"), pid));
    if (!stat.IsOk())
        return false;
    char buffer[512];
    stat.Read(buffer, sizeof buffer - 1);
    const size_t length = stat.LastRead();
    const std::string text(buffer, length);
    const size_t close = text.rfind(')');
    if (close == std::string::npos || close + 2 >= text.size())
        return false;
    const char state = text[close + 2];
    return state == 'Z' || state == 'X';
}

namespace
{
// The name of the program file that the process ("self" or an id) runs, as the kernel names it; empty when
// it cannot be read.
std::string ProcessProgramName(const std::string& process)
{
    char buffer[4096];
    const ssize_t length = readlink(("/proc/" + process + "/exe").c_str(), buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::string();
    std::string path(buffer, size_t(length));
    // A program file replaced while it runs (an update) is named with this mark after it.
    const std::string replaced = " (deleted)";
    if (path.size() > replaced.size() && path.compare(path.size() - replaced.size(), replaced.size(), replaced) == 0)
        path.erase(path.size() - replaced.size());
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

bool qmProcessRunsThisProgram(long pid)
{
    if (pid <= 0 || qmProcessHasEnded(pid))
        return false;
    struct stat process;
    if (stat(("/proc/" + std::to_string(pid)).c_str(), &process) != 0)
        return true;
    if (process.st_uid != getuid())
        return false;
    const std::string own = ProcessProgramName("self");
    const std::string theirs = ProcessProgramName(std::to_string(pid));
    return own.empty() || theirs.empty() || own == theirs;
}

wxString qmOwnWorkFolderPattern(const wxString& prefix)
{
    return prefix + wxString::Format(wxS("%ld-*"), long(getpid()));
}

int qmRemoveLeftWorkFolders(const wxString& parent)
{
    std::vector<qmfs::Entry> entries;
    if (parent.empty() || !qmfs::ListFolder(parent, entries))
        return 0;
    int removed = 0;
    const long self = long(getpid());
    for (const qmfs::Entry& entry : entries)
    {
        const long owner = entry.folder ? WorkFolderOwner(entry.name) : 0;
        if (owner == 0 || owner == self || !qmProcessHasEnded(owner))
            continue;
        // Only the folders this user made: another user's are not ours to judge (nor to remove).
        const wxString path = qmfs::Join(parent, entry.name);
        struct stat st;
        if (lstat(qmfs::Bytes(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
            continue;
        if (qmRemoveFolderTree(path))
            ++removed;
    }
    return removed;
}

namespace
{
// The first work folder a process makes in a folder clears that folder of the work folders of processes
// that are gone (a kill or a crash leaves them); once a process, as the others it makes are its own.
void WorkFolderSweepOnce(const wxString& parent)
{
    static std::vector<wxString> swept;
    for (const wxString& done : swept)
        if (done == parent)
            return;
    swept.push_back(parent);
    qmRemoveLeftWorkFolders(parent);
}
} // namespace

wxString qmMakePrivateFolder(const wxString& parent, const wxString& prefix)
{
    WorkFolderSweepOnce(parent);
    // The name carries the process id, so a process finds its own folders and a later one knows which
    // are left by a process that is gone.
    std::string pattern =
        qmfs::Bytes(qmfs::Join(parent, prefix + wxString::Format(wxS("%ld-"), long(getpid())) + wxS("XXXXXX")));
    // mkdtemp makes the folder with mode 0700 under a name nobody could have taken before.
    if (pattern.empty() || !mkdtemp(&pattern[0]))
        return wxString();
    return wxString(pattern.c_str(), *wxConvFileName);
}

qmReportWorkFolder::~qmReportWorkFolder()
{
    if (!m_path.empty())
        qmRemoveFolderTree(m_path);
}

wxString qmReportWorkFolder::File(const wxString& name) const
{
    return wxJoinPath(m_path, name);
}

bool qmJoinWorkFiles(const qmReportWorkFolder& work, const wxString& target, const wxArrayString& parts)
{
    bool ok = true;
    {
        wxFileOutputStream joined(work.File(target));
        for (const wxString& part : parts)
        {
            wxFileInputStream input(work.File(part));
            ok = ok && input.IsOk() && joined.IsOk();
            if (ok)
                joined.Write(input);
            ok = ok && joined.IsOk();
        }
        ok = ok && joined.Close();
    }
    for (const wxString& part : parts)
        wxRemoveFile(work.File(part));
    return ok;
}

wxString qmReportWorkFolder::Release()
{
    wxString path = m_path;
    m_path.clear();
    return path;
}

wxString qmReportWorkFolder::Keep()
{
    // The name loses this process's id: a later start removes the folders of processes that have ended,
    // and one kept for the writer (a downloaded package) must outlive this run.
    const wxString name = wxFileName(m_path).GetFullName();
    const long owner = WorkFolderOwner(name);
    wxString kept = m_path;
    if (owner != 0)
    {
        const wxString front = name.Left(name.length() - 7);
        const wxString prefix = front.Left(front.length() - wxString::Format(wxS("%ld"), owner).length());
        const wxString renamed = wxFileName(wxFileName(m_path).GetPath(), prefix + wxS("kept") + name.Right(7)).GetFullPath();
        if (!wxFileName::Exists(renamed) && wxRenameFile(m_path, renamed, false))
            kept = renamed;
    }
    m_path.clear();
    return kept;
}

bool qmRemoveFolderTree(const wxString& path)
{
    if (path.empty() || !wxDirExists(path))
        return true;
    // Everything goes, hidden entries too (wxDeleteFolderTree leaves those, which here would keep a work
    // folder and what an archive unpacked into it for ever). Symbolic links are removed as links; their
    // targets are never followed. Walked with a list of its own, so a deep tree cannot exhaust the stack:
    // a folder is listed when first met and removed when met again after everything inside it.
    std::vector<std::pair<wxString, bool>> pending{{path, false}};
    while (!pending.empty())
    {
        auto& [folder, listed] = pending.back();
        if (listed)
        {
            rmdir(qmfs::Bytes(folder).c_str());
            pending.pop_back();
            continue;
        }
        listed = true;
        const wxString current = folder;
        std::vector<qmfs::Entry> entries;
        if (!qmfs::ListFolder(current, entries))
            continue;
        for (const qmfs::Entry& e : entries)
        {
            const wxString inside = qmfs::Join(current, e.name);
            if (e.folder)
                pending.emplace_back(inside, false);
            else
                unlink(qmfs::Bytes(inside).c_str());
        }
    }
    return !qmfs::Exists(path);
}

bool qmCanReplaceFile(const wxString& path)
{
    if (path.empty() || wxDirExists(path))
        return false;
    const wxString folder = wxFileName(path).GetPath().empty() ? wxString(wxS(".")) : wxFileName(path).GetPath();
    return wxDirExists(folder) && wxFileName::IsDirWritable(folder);
}

bool qmReplaceFileFromCopy(const wxString& source, const wxString& target)
{
    qmSafeOutputFile output(target);
    return output.IsOk() && wxCopyFileToStream(output.GetStream(), source) && output.Commit();
}

namespace
{
wxString& WorkFolderHeldBrowserPath()
{
    static wxString path;
    return path;
}

// Removes the last browser folder when the program ends.
class WorkFolderBrowserModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override { qmHoldBrowserWorkFolder(wxString()); }

private:
    wxDECLARE_DYNAMIC_CLASS(WorkFolderBrowserModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(WorkFolderBrowserModule, wxModule);
} // namespace

void qmHoldBrowserWorkFolder(const wxString& path)
{
    wxString& held = WorkFolderHeldBrowserPath();
    if (!held.empty() && held != path)
        qmRemoveFolderTree(held);
    held = path;
}

wxString qmGetHeldBrowserWorkFolder()
{
    return WorkFolderHeldBrowserPath();
}
