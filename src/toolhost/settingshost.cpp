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

qmSettingsHost* qmSetSettingsHost(qmSettingsHost* host)
{
    qmSettingsHost* previous = InstalledSettingsHost();
    InstalledSettingsHost() = host;
    return previous;
}

void qmSettingsHost::SetAutoSaveRecord(bool clear, const wxString& copy, const wxString& path, const wxString& kind)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    config->Write(wxT("Files/AutoSaveFile") + kind, clear ? wxString() : copy);
    config->Write(wxT("Files/AutoSaveFor") + kind, clear ? wxString() : path);
    config->Flush();
}
