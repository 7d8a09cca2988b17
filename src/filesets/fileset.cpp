#include "filesets/fileset.h"

#include "filesets/listfile.h"
#include "foundation/files/fsutil.h"
#include "toolhost/userfolders.h"

#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <sys/stat.h>
#include <unordered_set>
#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(qmFileSet, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(qmFileSets, wxObject);

namespace
{
// One expansion's state: the paths already in the list (so that a duplicate costs one look-up) and the
// links to folders met in a listing, which are left out. Since no listing follows such a link, a walk
// cannot come back to a folder it is in, and a folder that two filters reach (one through a link)
// comes in under both names rather than under the first alone.
struct FileSetExpansion
{
    wxArrayString& paths;
    wxArrayString* leftOutLinks;
    std::unordered_set<std::wstring> known;

    explicit FileSetExpansion(wxArrayString& list, wxArrayString* links = nullptr) : paths(list), leftOutLinks(links)
    {
        for (const wxString& path : list)
            known.insert(path.ToStdWstring());
    }

    void Add(const wxString& path)
    {
        if (known.insert(path.ToStdWstring()).second)
            paths.Add(path);
    }
};

wxString FileSetNormalise(const wxString& path)
{
    wxString normal = path;
    normal.Replace(wxT("\\"), wxT("/"));
    return normal;
}

void FileSetExpand(const wxString& rawFilter, FileSetExpansion& state, bool recurse);

bool FileSetIsLinkToFolder(const wxString& path)
{
    struct stat link;
    struct stat target;
    return lstat(path.fn_str(), &link) == 0 && S_ISLNK(link.st_mode) && stat(path.fn_str(), &target) == 0 &&
           S_ISDIR(target.st_mode);
}

// Whether a name matches a filter's last component as the sets have always been written: "*.*" is
// "every file and folder", as the filter dialog's own examples and stored sets mean it, and "name.*"
// takes "name" without an extension too. Without that reading, "/home/me/Documents/*.*" left out every
// subfolder and every file without a dot ("README") and still reported a whole backup.
bool FileSetNameMatches(const wxString& pattern, const wxString& name)
{
    if (wxMatchWild(pattern, name, true))
        return true;
    return pattern.length() > 2 && pattern.EndsWith(wxT(".*")) &&
           wxMatchWild(pattern.Left(pattern.length() - 2), name, true);
}

void FileSetExpandWildcards(const wxString& filter, FileSetExpansion& state, bool recurse)
{
    const int slash = filter.Find(wxT('/'), true);
    const wxString folder = slash == wxNOT_FOUND ? wxString(wxT(".")) : filter.Left(slash == 0 ? 1 : slash);
    const wxString pattern = slash == wxNOT_FOUND ? filter : filter.Mid(slash + 1);
    if (!wxDirExists(folder))
        return;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    std::vector<wxString> matches;
    std::unordered_set<std::wstring> seen;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS); more; more = dir.GetNext(&name))
    {
        if (!FileSetNameMatches(pattern, name))
            continue;
        const wxString path = qmfs::Join(folder, name);
        if (seen.insert(path.ToStdWstring()).second)
            matches.push_back(path);
    }
    for (const wxString& path : matches)
    {
        // A link to a folder found in a listing is left out: followed, it would put the folder's files
        // in a second time under the link's name (a restore would make them a copy), or walk for ever
        // through a link back up the tree. The folder comes in under its own name where a filter reaches it.
        if (FileSetIsLinkToFolder(path))
        {
            if (state.leftOutLinks && state.leftOutLinks->Index(path) == wxNOT_FOUND)
                state.leftOutLinks->Add(path);
            continue;
        }
        if (wxDirExists(path))
            FileSetExpand(path, state, recurse);
        else
            state.Add(path);
    }
}

void FileSetExpand(const wxString& rawFilter, FileSetExpansion& state, bool recurse)
{
    const wxString filter = FileSetNormalise(rawFilter);
    if (filter.empty())
        return;
    const wxString last = filter.AfterLast(wxT('/'));
    if (last.find_first_of(wxT("*?")) != wxString::npos)
    {
        FileSetExpandWildcards(filter, state, recurse);
        return;
    }
    if (wxDirExists(filter))
    {
        wxString folder = filter;
        while (folder.length() > 1 && folder.EndsWith(wxT("/")))
            folder.RemoveLast();
        state.Add(folder);
        if (recurse)
            FileSetExpandWildcards(qmfs::Join(folder, wxT("*")), state, recurse);
        return;
    }
    if (wxFileExists(filter))
        state.Add(filter);
}

// The folders of a path, without the empty part before a leading "/".
wxArrayString FileSetFolderParts(const wxString& folder)
{
    return wxSplit(folder, wxT('/'), wxT('\0'));
}
}

qmFileSet::qmFileSet(const wxString& name) : m_name(name) {}

qmFileSet::qmFileSet(const qmFileSet& other) : wxObject()
{
    Copy(other);
}

qmFileSet& qmFileSet::operator=(const qmFileSet& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void qmFileSet::Copy(const qmFileSet& other)
{
    m_name = other.m_name;
    m_filters = other.m_filters;
    m_destination = other.m_destination;
    m_overwritePrompt = other.m_overwritePrompt;
    m_addDate = other.m_addDate;
}

bool qmFileSet::operator==(const qmFileSet& other) const
{
    return m_name == other.m_name && m_destination == other.m_destination &&
           m_overwritePrompt == other.m_overwritePrompt && m_addDate == other.m_addDate &&
           m_filters == other.m_filters;
}

bool qmFileSet::GetFiles(wxArrayString& paths, bool recurse, wxArrayString* leftOutLinks) const
{
    paths.clear();
    if (leftOutLinks)
        leftOutLinks->clear();
    FileSetExpansion state(paths, leftOutLinks);
    for (const wxString& filter : m_filters)
        FileSetExpand(filter, state, recurse);
    return true;
}

bool qmFileSet::GetFoldersNotEntered(const wxArrayString& paths, wxArrayString& folders) const
{
    folders.clear();
    std::unordered_set<std::wstring> taken;
    for (const wxString& path : paths)
        taken.insert(FileSetNormalise(path).ToStdWstring());
    for (const wxString& raw : m_filters)
    {
        const wxString filter = FileSetNormalise(raw);
        // Only a filter with wildcards looks into a folder without taking its whole tree.
        if (filter.AfterLast(wxT('/')).find_first_of(wxT("*?")) == wxString::npos)
            continue;
        const int slash = filter.Find(wxT('/'), true);
        const wxString folder = slash == wxNOT_FOUND ? wxString(wxT(".")) : filter.Left(slash == 0 ? 1 : slash);
        wxDir dir;
        if (!wxDirExists(folder) || folders.Index(folder) != wxNOT_FOUND)
            continue;
        {
            wxLogNull unreadableFolderIsLeftOutQuietly;
            if (!dir.Open(folder))
                continue;
        }
        bool hasSubfolder = false;
        bool entered = false;
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more && !entered; more = dir.GetNext(&name))
        {
            const wxString path = qmfs::Join(folder, name);
            if (FileSetIsLinkToFolder(path))
                continue;
            hasSubfolder = true;
            entered = taken.count(path.ToStdWstring()) != 0;
        }
        if (hasSubfolder && !entered)
            folders.Add(folder);
    }
    return !folders.empty();
}

bool qmFileSet::AddMatchingFiles(const wxString& filter, wxArrayString& paths, bool recurse) const
{
    FileSetExpansion state(paths);
    FileSetExpand(filter, state, recurse);
    return true;
}

wxString qmFileSet::GetCommonRoot(wxString& root, const wxArrayString& paths)
{
    root.clear();
    if (paths.empty())
        return root;
    wxArrayString common;
    for (size_t i = 0; i < paths.size(); ++i)
    {
        const wxString path = FileSetNormalise(paths[i]);
        // A file's own name is not one of its folders.
        const wxString folder = wxDirExists(path) ? path : path.BeforeLast(wxT('/'));
        wxArrayString parts;
        for (const wxString& part : FileSetFolderParts(folder))
            if (!part.empty())
                parts.Add(part);
        if (i == 0)
        {
            common = parts;
            continue;
        }
        size_t shared = 0;
        while (shared < common.size() && shared < parts.size() && common[shared] == parts[shared])
            ++shared;
        common.resize(shared);
        if (common.empty())
            break;
    }
    root = wxT("/") + wxJoin(common, wxT('/'), wxT('\0'));
    return root;
}

wxString qmFileSet::MakeArchiveIndexText(const wxString& root)
{
    wxString escaped = root;
    escaped.Replace(wxT("\\"), wxT("\\\\"));
    return wxT("[Index]\nRootPath=") + escaped;
}

// ---- The list ----

qmFileSets::qmFileSets(const qmFileSets& other) : wxObject()
{
    *this = other;
}

qmFileSets& qmFileSets::operator=(const qmFileSets& other)
{
    if (this == &other)
        return *this;
    m_sets.clear();
    for (const auto& set : other.m_sets)
        m_sets.push_back(std::make_unique<qmFileSet>(*set));
    return *this;
}

bool qmFileSets::operator==(const qmFileSets& other) const
{
    if (m_sets.size() != other.m_sets.size())
        return false;
    for (size_t i = 0; i < m_sets.size(); ++i)
        if (*m_sets[i] != *other.m_sets[i])
            return false;
    return true;
}

wxString qmFileSets::GetDefaultPath()
{
    return qmfs::Join(GetUserDataDir(), wxT("FileSets.cnf"));
}

bool qmFileSets::Load()
{
    return LoadFile(GetDefaultPath());
}

bool qmFileSets::Save()
{
    return SaveFile(GetDefaultPath());
}

bool qmFileSets::LoadFile(const wxString& path, wxString* message)
{
    std::unique_ptr<wxFileConfig> config = qmReadListFile(path, message);
    if (!config)
        return false;
    m_sets.clear();
    return ReadConfig(*config);
}

bool qmFileSets::SaveFile(const wxString& path)
{
    return qmWriteListFile(path, [this](wxConfigBase& config) { return WriteConfig(config); });
}

bool qmFileSets::ReadConfig(wxConfigBase& config)
{
    for (const qmListGroup& group : qmListGroupNames(config))
    {
        config.SetPath(wxT("/") + group.path);
        auto set = std::make_unique<qmFileSet>(group.name);
        for (int number = 1;; ++number)
        {
            wxString filter;
            if (!config.Read(wxString::Format(wxT("Filter%d"), number), &filter))
                break;
            set->m_filters.Add(filter);
        }
        config.Read(wxT("Destination"), &set->m_destination);
        long flag = 0;
        if (config.Read(wxT("OverwritePrompt"), &flag))
            set->m_overwritePrompt = flag != 0;
        if (config.Read(wxT("AddDate"), &flag))
            set->m_addDate = flag != 0;
        m_sets.push_back(std::move(set));
        config.SetPath(wxT("/"));
    }
    return true;
}

bool qmFileSets::WriteConfig(wxConfigBase& config) const
{
    qmListGroupPaths groups;
    for (const auto& set : m_sets)
    {
        config.SetPath(groups.PathFor(set->m_name));
        for (size_t i = 0; i < set->m_filters.size(); ++i)
            config.Write(wxString::Format(wxT("Filter%d"), int(i + 1)), set->m_filters[i]);
        config.Write(wxT("Destination"), set->m_destination);
        config.Write(wxT("OverwritePrompt"), long(set->m_overwritePrompt ? 1 : 0));
        config.Write(wxT("AddDate"), long(set->m_addDate ? 1 : 0));
        config.SetPath(wxT("/"));
    }
    return true;
}

qmFileSet* qmFileSets::FindFileSet(const wxString& name) const
{
    for (const auto& set : m_sets)
        if (set->m_name == name)
            return set.get();
    return nullptr;
}

bool qmFileSets::GetNames(wxArrayString& names) const
{
    for (const auto& set : m_sets)
        names.Add(set->m_name);
    return !names.empty();
}

void qmFileSets::Append(qmFileSet* set)
{
    if (set)
        m_sets.emplace_back(set);
}

bool qmFileSets::Delete(qmFileSet* set)
{
    for (auto it = m_sets.begin(); it != m_sets.end(); ++it)
        if (it->get() == set)
        {
            m_sets.erase(it);
            return true;
        }
    return false;
}
