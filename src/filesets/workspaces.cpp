/*
 * Keeps a list of named workspaces, each a set of five file paths, and stores it in a
 * configuration file in the user data folder. Loading goes through LoadFile and ReadConfig, one
 * group per workspace; saving goes through SaveFile and WriteConfig. Copying, comparing, path
 * conversion and storage all loop over one table of member pointers, so that table decides which
 * paths take part. The list owns its entries, and a pointer it hands out is good only until that
 * entry is deleted or the list is reloaded or assigned.
 */
#include "filesets/workspaces.h"

#include "filesets/listfile.h"
#include "foundation/files/fsutil.h"
#include "toolhost/userfolders.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmFileConfiguration, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(qmFileConfigurations, wxObject);

namespace
{
// The members in their stored and converted order.
wxString qmFileConfiguration::* const kWorkspaceMembers[] = {
    &qmFileConfiguration::m_scrapbook, &qmFileConfiguration::m_journal, &qmFileConfiguration::m_notebook,
    &qmFileConfiguration::m_story, &qmFileConfiguration::m_pinboard};
// Parallel to kWorkspaceMembers: key i stores member i. The storage loops take their bound from
// the member table, so a new member needs its key at the same place here, or they would read past
// the end.
const char* const kWorkspaceMemberKeys[] = {"Scrapbook", "Journal", "Notebook", "Story", "Pinboard"};

bool WorkspaceIsAbsolute(const wxString& path)
{
    return wxNormalisePath(path).StartsWith(wxT("/"));
}
}

qmFileConfiguration::qmFileConfiguration(const wxString& name) : m_name(name) {}

qmFileConfiguration::qmFileConfiguration(const qmFileConfiguration& other) : wxObject()
{
    Copy(other);
}

qmFileConfiguration& qmFileConfiguration::operator=(const qmFileConfiguration& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void qmFileConfiguration::Copy(const qmFileConfiguration& other)
{
    m_name = other.m_name;
    for (auto member : kWorkspaceMembers)
        this->*member = other.*member;
    m_relative = other.m_relative;
}

bool qmFileConfiguration::operator==(const qmFileConfiguration& other) const
{
    if (m_name != other.m_name || m_relative != other.m_relative)
        return false;
    for (auto member : kWorkspaceMembers)
        if (this->*member != other.*member)
            return false;
    return true;
}

// Looks at the paths only: a workspace with a name but no paths counts as empty.
bool qmFileConfiguration::IsEmpty() const
{
    for (auto member : kWorkspaceMembers)
        if (!(this->*member).empty())
            return false;
    return true;
}

// Changes path only on success; an empty path or base folder gives false. With base "/home/w",
// "/home/w/books/a.txt" becomes "books/a.txt" and "/home/b.txt" becomes "../b.txt".
bool qmFileConfiguration::MakePathRelative(wxString& path, const wxString& baseFolder) const
{
    if (path.empty() || baseFolder.empty())
        return false;
    wxFileName name(wxNormalisePath(path), wxPATH_UNIX);
    if (!name.MakeRelativeTo(wxNormalisePath(baseFolder), wxPATH_UNIX))
        return false;
    path = name.GetFullPath(wxPATH_UNIX);
    return true;
}

// Skips empty members and stops at the first failure, leaving the members before it already
// converted. m_relative is not touched, so the caller has to keep it in step.
bool qmFileConfiguration::MakeRelative(const wxString& baseFolder)
{
    for (auto member : kWorkspaceMembers)
    {
        wxString& path = this->*member;
        if (!path.empty() && !MakePathRelative(path, baseFolder))
            return false;
    }
    return true;
}

// Takes the base folder first, the reverse of MakePathRelative. Only an empty base folder fails;
// an empty or already absolute path is left as it is and gives true.
bool qmFileConfiguration::MakePathAbsolute(const wxString& baseFolder, wxString& path) const
{
    if (baseFolder.empty())
        return false;
    if (!path.empty() && !WorkspaceIsAbsolute(path))
        path = ResolveWorkspacePath(path, baseFolder);
    return true;
}

bool qmFileConfiguration::MakeAbsolute(const wxString& baseFolder)
{
    for (auto member : kWorkspaceMembers)
    {
        wxString& path = this->*member;
        if (!path.empty() && !MakePathAbsolute(baseFolder, path))
            return false;
    }
    return true;
}

// ---- The list ----

qmFileConfigurations::qmFileConfigurations(const qmFileConfigurations& other) : wxObject()
{
    *this = other;
}

// Makes a deep copy, since each list owns its entries. The self-assignment test matters: without
// it, clear() would empty the source before it was copied.
qmFileConfigurations& qmFileConfigurations::operator=(const qmFileConfigurations& other)
{
    if (this == &other)
        return *this;
    m_configurations.clear();
    for (const auto& configuration : other.m_configurations)
        m_configurations.push_back(std::make_unique<qmFileConfiguration>(*configuration));
    return *this;
}

// Order counts: the same workspaces in a different order compare as unequal.
bool qmFileConfigurations::operator==(const qmFileConfigurations& other) const
{
    if (m_configurations.size() != other.m_configurations.size())
        return false;
    for (size_t i = 0; i < m_configurations.size(); ++i)
        if (*m_configurations[i] != *other.m_configurations[i])
            return false;
    return true;
}

wxString qmFileConfigurations::GetDefaultPath()
{
    return qmfs::Join(GetUserDataDir(), wxT("Configurations.cnf"));
}

bool qmFileConfigurations::Load()
{
    return LoadFile(GetDefaultPath());
}

bool qmFileConfigurations::Save()
{
    return SaveFile(GetDefaultPath());
}

bool qmFileConfigurations::LoadFile(const wxString& path, wxString* message)
{
    std::unique_ptr<wxFileConfig> config = qmReadListFile(path, message);
    if (!config)
        return false;
    // Cleared only once the file has been read, so a failed read keeps the present list.
    m_configurations.clear();
    return ReadConfig(*config);
}

bool qmFileConfigurations::SaveFile(const wxString& path)
{
    return qmWriteListFile(path, [this](wxConfigBase& config) { return WriteConfig(config); });
}

// Appends to the list without clearing it; LoadFile does that first. The name comes from
// group.name and the location from group.path, which need not be the same text.
bool qmFileConfigurations::ReadConfig(wxConfigBase& config)
{
    for (const qmListGroup& group : qmListGroupNames(config))
    {
        config.SetPath(wxT("/") + group.path);
        auto configuration = std::make_unique<qmFileConfiguration>(group.name);
        // Read leaves its target unchanged when the key is absent, so a missing path or flag keeps
        // the value the new object started with.
        for (size_t i = 0; i < WXSIZEOF(kWorkspaceMembers); ++i)
            config.Read(kWorkspaceMemberKeys[i], &(configuration.get()->*kWorkspaceMembers[i]));
        long flag = 0;
        if (config.Read(wxT("IsRelative"), &flag))
            configuration->m_relative = flag != 0;
        m_configurations.push_back(std::move(configuration));
        config.SetPath(wxT("/"));
    }
    return true;
}

bool qmFileConfigurations::WriteConfig(wxConfigBase& config) const
{
    qmListGroupPaths groups;
    for (const auto& configuration : m_configurations)
    {
        // One groups object serves the whole loop, so PathFor is asked for every name in turn by
        // the same instance.
        config.SetPath(groups.PathFor(configuration->m_name));
        for (size_t i = 0; i < WXSIZEOF(kWorkspaceMembers); ++i)
            config.Write(kWorkspaceMemberKeys[i], configuration.get()->*kWorkspaceMembers[i]);
        config.Write(wxT("IsRelative"), long(configuration->m_relative ? 1 : 0));
        config.SetPath(wxT("/"));
    }
    return true;
}

qmFileConfiguration* qmFileConfigurations::FindConfiguration(const wxString& name) const
{
    for (const auto& configuration : m_configurations)
        if (configuration->m_name == name)
            return configuration.get();
    return nullptr;
}

// Adds to the array without clearing it, so the result is also true when only earlier names are in
// it.
bool qmFileConfigurations::GetNames(wxArrayString& names) const
{
    for (const auto& configuration : m_configurations)
        names.Add(configuration->m_name);
    return !names.empty();
}

void qmFileConfigurations::AppendWorkspaceMenuItems(wxMenu* menu) const
{
    if (!menu)
        return;
    // Empties the menu first, so calling this again rebuilds it instead of doubling the items.
    while (menu->GetMenuItemCount() > 0)
        menu->Destroy(menu->FindItemByPosition(0));
    int id = FIRST_WORKSPACE_ID;
    for (const auto& configuration : m_configurations)
    {
        if (id > LAST_WORKSPACE_ID)
            break;
        // A "&" in a name is text, not a mnemonic: the main window opens the item's label as a name.
        wxString label = configuration->m_name;
        label.Replace(wxT("&"), wxT("&&"));
        // Identifiers run in list order: the third workspace gets FIRST_WORKSPACE_ID + 2. Entries
        // beyond LAST_WORKSPACE_ID get no item. The help text takes the name with its "&"
        // undoubled.
        menu->Append(id++, label,
                     wxString::Format(_("Opens workspace %s"), configuration->m_name), wxITEM_NORMAL);
    }
}

// Takes ownership: the object must come from new and must not be deleted by the caller. Null is
// ignored.
void qmFileConfigurations::Append(qmFileConfiguration* configuration)
{
    if (configuration)
        m_configurations.emplace_back(configuration);
}

bool qmFileConfigurations::RemoveConfiguration(qmFileConfiguration* configuration)
{
    for (auto it = m_configurations.begin(); it != m_configurations.end(); ++it)
        if (it->get() == configuration)
        {
            // Releasing before the erase keeps the object alive and hands its ownership to the
            // caller, who must now delete it.
            it->release();
            m_configurations.erase(it);
            return true;
        }
    return false;
}

// Unlike RemoveConfiguration, this destroys the object, so the caller's pointer is dangling after
// true. The match is by address, and false means the object is not in this list and was left
// alone.
bool qmFileConfigurations::Delete(qmFileConfiguration* configuration)
{
    for (auto it = m_configurations.begin(); it != m_configurations.end(); ++it)
        if (it->get() == configuration)
        {
            m_configurations.erase(it);
            return true;
        }
    return false;
}
