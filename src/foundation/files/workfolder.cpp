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

#include <stdlib.h>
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

wxString qmMakePrivateFolder(const wxString& parent, const wxString& prefix)
{
    std::string pattern = qmfs::Bytes(qmfs::Join(parent, prefix + wxS("XXXXXX")));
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
