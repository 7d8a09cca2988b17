/*
 * Answers the program's questions about folders, language and crash records through whichever
 * settings host is installed. Callers get the host from qmGetSettingsHost; the methods here are
 * the built-in answers, used when nothing is installed or when an installed class does not
 * override them. Both recording methods write to the global wxConfigBase and do nothing without
 * one.
 */
#include "toolhost/settingshost.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/config.h>
#include <wx/intl.h>

namespace
{
qmSettingsHost*& InstalledSettingsHost()
{
    static qmSettingsHost* installed = nullptr;
    return installed;
}
} // namespace

wxString qmSettingsHost::GetAppDir() const
{
    return wxGetCwd();
}

wxString qmSettingsHost::MakeAbsoluteAppPath(const wxString& name) const
{
    wxFileName path(name);
    if (!path.IsAbsolute())
        path.MakeAbsolute(GetAppDir());
    return path.GetFullPath();
}

int qmSettingsHost::GetLanguageId() const
{
    return wxLANGUAGE_ENGLISH_UK;
}

qmSettingsHost& qmGetSettingsHost()
{
    static qmSettingsHost builtIn;
    qmSettingsHost* installed = InstalledSettingsHost();
    return installed ? *installed : builtIn;
}

// Null comes back if the built-in host was in use, so passing the result in again later restores
// the former state either way.
qmSettingsHost* qmSetSettingsHost(qmSettingsHost* host)
{
    qmSettingsHost* previous = InstalledSettingsHost();
    InstalledSettingsHost() = host;
    return previous;
}

void qmSettingsHost::SetAutoSaveRecord(bool clear, const wxString& copy, const wxString& path, const wxString& kind)
{
    // The false argument stops wxWidgets from creating a configuration store on demand.
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    config->Write(wxT("Files/AutoSaveFile") + kind, clear ? wxString() : copy);
    config->Write(wxT("Files/AutoSaveFor") + kind, clear ? wxString() : path);
    config->Flush();
}

void qmSettingsHost::KeepOpenDocuments(const wxString& kind, const wxArrayString& paths)
{
    if (wxConfigBase* config = wxConfigBase::Get(false))
        qmWriteOpenDocumentsRecord(*config, kind, paths);
}

namespace
{
wxString OpenDocumentsRecordGroup(const wxString& kind)
{
    return wxT("/Files/Open") + kind;
}
} // namespace

void qmWriteOpenDocumentsRecord(wxConfigBase& store, const wxString& kind, const wxArrayString& paths)
{
    const wxString group = OpenDocumentsRecordGroup(kind);
    // Clearing the group first removes leftovers: going from three files to one would otherwise
    // leave /1 and /2 behind.
    store.DeleteGroup(group);
    store.Write(group + wxT("/FileCount"), static_cast<long>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i)
        store.Write(wxString::Format(wxT("%s/%zu"), group, i), paths[i]);
    // For the next start after a crash: to the file now.
    store.Flush();
}

bool qmReadOpenDocumentsRecord(wxConfigBase& store, const wxString& kind, wxArrayString& paths)
{
    const wxString group = OpenDocumentsRecordGroup(kind);
    long count = 0;
    if (!store.Read(group + wxT("/FileCount"), &count))
        return false;
    // Reads at most 100 entries, whatever the stored count says, and skips missing or empty ones;
    // the paths found are appended to what the array already holds.
    for (long i = 0; i < count && i < 100; ++i)
    {
        wxString path;
        if (store.Read(wxString::Format(wxT("%s/%ld"), group, i), &path) && !path.empty())
            paths.Add(path);
    }
    return true;
}
