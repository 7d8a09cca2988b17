#include "filesets/listfile.h"

#include "foundation/files/configfile.h"
#include "foundation/files/safeoutput.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <algorithm>

namespace
{
// Written at the root of every list this program saves: its group names are escaped. Files of older
// writers lack it; their names are taken as they stand.
const wxChar* const kListFileEscapedNamesKey = wxT("EscapedNames");

// An older writer put a name with "/" into nested groups. The group that holds the object's keys (or
// an empty group with nothing below) is the object; its way down from the root gives its name back.
void ListFileCollectNestedGroups(wxConfigBase& config, const wxString& path, std::vector<qmListGroup>& groups)
{
    config.SetPath(wxT("/") + path);
    std::vector<wxString> below;
    wxString group;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie))
        below.push_back(path + wxT("/") + group);
    if (config.GetNumberOfEntries(false) > 0 || below.empty())
        groups.push_back({path, path});
    for (const wxString& deeper : below)
        ListFileCollectNestedGroups(config, deeper, groups);
}
} // namespace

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
    config.Write(kListFileEscapedNamesKey, 1L);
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
    const bool escaped = config.ReadLong(kListFileEscapedNamesKey, 0) != 0;
    std::vector<wxString> paths;
    wxString path;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(path, cookie); more; more = config.GetNextGroup(path, cookie))
        paths.push_back(path);
    for (const wxString& top : paths)
    {
        if (escaped)
            groups.push_back({top, qmUnescapeConfigName(top)});
        else
            ListFileCollectNestedGroups(config, top, groups);
    }
    config.SetPath(wxT("/"));
    std::stable_sort(groups.begin(), groups.end(),
                     [](const qmListGroup& a, const qmListGroup& b) { return a.name.CmpNoCase(b.name) < 0; });
    return groups;
}

bool qmIsStorableListName(const wxString& name)
{
    return !name.empty() && name.Find(wxT('/')) == wxNOT_FOUND;
}

wxString qmListGroupPaths::PathFor(const wxString& name)
{
    const auto used = [this](const wxString& group) {
        return std::find(m_used.begin(), m_used.end(), group.Lower()) != m_used.end();
    };
    wxString group = qmEscapeConfigName(name);
    if (used(group))
        group = qmEscapeConfigName(name, true);
    m_used.push_back(group.Lower());
    return wxT("/") + group;
}
