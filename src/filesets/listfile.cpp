#include "filesets/listfile.h"

#include "foundation/files/configfile.h"
#include "foundation/files/safeoutput.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <algorithm>

std::unique_ptr<wxFileConfig> qmReadListFile(const wxString& path, wxString* message)
{
    if (!wxFileExists(path))
        return nullptr;
    std::unique_ptr<wxFileConfig> config = qmReadConfigFile(path, message);
    if (config)
        config->SetExpandEnvVars(false);
    return config;
}

bool qmWriteListFile(const wxString& path, const std::function<bool(wxConfigBase&)>& write)
{
    wxStringInputStream nothing(wxEmptyString);
    wxFileConfig config(nothing, wxConvUTF8);
    config.SetExpandEnvVars(false);
    if (!write(config))
        return false;
    qmSafeOutputFile out(path);
    if (!out.IsOk())
        return false;
    if (!config.Save(out.GetStream(), wxConvUTF8))
    {
        wxLogError(_("Could not write to %s."), path);
        return false;
    }
    return out.Commit();
}

std::vector<qmListGroup> qmListGroupNames(wxConfigBase& config)
{
    std::vector<qmListGroup> groups;
    config.SetPath(wxT("/"));
    wxString path;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(path, cookie); more; more = config.GetNextGroup(path, cookie))
    {
        groups.push_back({path, path});
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const qmListGroup& a, const qmListGroup& b) { return a.name.CmpNoCase(b.name) < 0; });
    return groups;
}

bool qmIsStorableListName(const wxString& name)
{
    return !name.empty() && name.Find(wxT('/')) == wxNOT_FOUND;
}
