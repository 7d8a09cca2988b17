#include "foundation/files/autosave.h"

#include "foundation/files/fileops.h"
#include "foundation/files/fsutil.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <sys/stat.h>

namespace
{
// The part of a record's value before the first "|" (the whole value when there is none).
void SplitRecord(const wxString& value, wxString& path, wxString& copy)
{
    const int bar = value.Find('|');
    if (bar == wxNOT_FOUND)
    {
        path = value;
        copy.clear();
    }
    else
    {
        path = value.Left(size_t(bar));
        copy = value.Mid(size_t(bar) + 1);
    }
}
} // namespace

wxString MakeAutosaveFileName(const wxString& path)
{
    const size_t slash = path.find_last_of("/\\");
    const wxString folder = slash == wxString::npos ? wxString() : path.Left(slash + 1);
    wxString name = slash == wxString::npos ? path : path.Mid(slash + 1);
    const wxString ext = wxGetFileExtension(name);
    if (!ext.empty())
        name.Truncate(name.length() - ext.length() - 1);
    return folder + name + "-autosave." + ext;
}

wxString FindAutosaveKey(wxConfigBase& config, const wxString& path)
{
    wxString key;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(key, cookie); more; more = config.GetNextEntry(key, cookie))
    {
        wxString file, copy;
        SplitRecord(config.Read(key, wxString()), file, copy);
        if (file == path)
            return key;
    }
    return wxString();
}

wxString FindAutosaveKey(wxConfigBase* config, const wxString& path)
{
    return config ? FindAutosaveKey(*config, path) : wxString();
}

bool AddAutosaveRecord(const wxString& group, wxConfigBase& config, const wxString& path, const wxString& copyPath)
{
    config.SetPath(group);
    wxString key = FindAutosaveKey(config, path);
    for (int n = 0; key.empty(); ++n)
    {
        const wxString candidate = wxString::Format("AutoSave%d", n);
        if (!config.HasGroup(candidate) && !config.HasEntry(candidate))
            key = candidate;
    }
    config.Write(key, path + "|" + (copyPath.empty() ? MakeAutosaveFileName(path) : copyPath));
    config.SetPath("..");
    return true;
}

bool AddAutosaveRecord(const wxString& group, wxConfigBase* config, const wxString& path, const wxString& copyPath)
{
    return config ? AddAutosaveRecord(group, *config, path, copyPath) : true;
}

bool RemoveAutosaveRecord(const wxString& group, wxConfigBase& config, const wxString& path)
{
    config.SetPath(group);
    const wxString key = FindAutosaveKey(config, path);
    if (!key.empty() && (config.HasGroup(key) || config.HasEntry(key)))
        config.DeleteEntry(key, false);
    config.SetPath("..");
    return true;
}

bool RemoveAutosaveRecord(const wxString& group, wxConfigBase* config, const wxString& path)
{
    return config ? RemoveAutosaveRecord(group, *config, path) : true;
}

bool LoadAutosaveRecords(const wxString& group, wxConfigBase& config, wxArrayString& paths, wxArrayString& copies)
{
    config.SetPath(group);
    paths.clear();
    copies.clear();
    wxString key;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(key, cookie); more; more = config.GetNextEntry(key, cookie))
    {
        wxString file, copy;
        SplitRecord(config.Read(key, wxString()), file, copy);
        paths.push_back(file);
        copies.push_back(copy);
    }
    config.SetPath("..");
    return !paths.empty();
}

bool LoadAutosaveRecords(const wxString& group, wxConfigBase* config, wxArrayString& paths, wxArrayString& copies)
{
    if (!config)
    {
        paths.clear();
        copies.clear();
        return false;
    }
    return LoadAutosaveRecords(group, *config, paths, copies);
}

bool IsAutosaveCopyOutdated(const wxString& copyPath, const wxString& path)
{
    struct stat copy;
    struct stat file;
    if (path.empty() || stat(copyPath.fn_str(), &copy) != 0 || stat(path.fn_str(), &file) != 0)
        return false;
    if (file.st_mtim.tv_sec != copy.st_mtim.tv_sec)
        return file.st_mtim.tv_sec > copy.st_mtim.tv_sec;
    return file.st_mtim.tv_nsec > copy.st_mtim.tv_nsec;
}

bool RemoveAutosaveCopy(const wxString& copyPath)
{
    if (copyPath.empty())
        return true;
    qmfs::RemoveStaleSaveTemporaries(copyPath);
    if (!wxFileExists(copyPath))
        return true;
    wxLogNull quiet;
    return wxRemoveFile(copyPath);
}
