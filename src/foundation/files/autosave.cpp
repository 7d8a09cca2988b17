/*
 * Names auto-saved copies, keeps lists of them in the configuration store, and decides by those
 * lists which files on disk may be overwritten or deleted as copies. The store holds three kinds
 * of list: records in a group the caller names, waiting copies per kind, and the copies noted as
 * made. AvoidWaitingAutosaveCopies picks a name, NoteAutosaveCopyMade lists it, and
 * RemoveAutosaveCopy later asks IsAutosaveCopyOfOurs before it deletes the file. Removing a copy
 * clears its entry in the made list alone, so records and waiting entries have to be removed by
 * calls of their own. The store's current path is shared state: the record functions move it,
 * while the waiting and made lists put it back or use absolute paths.
 */
#include "foundation/files/autosave.h"

#include "foundation/files/fileops.h"
#include "foundation/files/fsutil.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace
{
// The part of a record's value before the first "|" (the whole value when there is none).
void SplitRecord(const wxString& value, wxString& path, wxString& copy)
{
    // Only the first bar separates, so later ones stay in the second part: "a.txt|b|c" gives
    // "a.txt" and "b|c".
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
    // The folder keeps its trailing separator and the extension is looked for in the name alone,
    // so a dot in a folder's name plays no part.
    const size_t slash = path.find_last_of("/\\");
    const wxString folder = slash == wxString::npos ? wxString() : path.Left(slash + 1);
    wxString name = slash == wxString::npos ? path : path.Mid(slash + 1);
    const wxString ext = wxGetFileExtension(name);
    // Cuts the extension together with its dot: "notes.txt" keeps 9 - 3 - 1 = 5 characters,
    // "notes".
    if (!ext.empty())
        name.Truncate(name.length() - ext.length() - 1);
    return folder + name + "-autosave." + ext;
}

wxString MakeKindAutosaveFileName(const wxString& path, const wxString& ownExtension)
{
    if (path.empty())
        return wxString();
    const wxString ownEnding = wxT(".") + ownExtension;
    const size_t slash = path.find_last_of("/\\");
    // The length test below is strict so that a name consisting of the ending alone has no stem to
    // cut: "/a/.pvk" has 7 characters, not more than 3 + 4, and becomes "/a/.pvk.autosave.pvk".
    const size_t nameStart = slash == wxString::npos ? 0 : slash + 1;
    // Paths compare case-sensitively: "Tale.PVK" is another document than "Tale.pvk", with a copy of its own.
    if (path.length() > nameStart + ownEnding.length() && path.EndsWith(ownEnding))
        return path.Left(path.length() - ownEnding.length()) + wxT("-autosave") + ownEnding;
    return path + wxT(".autosave") + ownEnding;
}

// Searches only the group the store's path is set to, so callers set the path first. Should two
// records name the same file, the first one enumerated wins.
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
    // Entered only for a file without a record; an existing key is rewritten in place. The lowest
    // free number is taken, so gaps are filled: with AutoSave0 and AutoSave2 present the new key
    // is AutoSave1. A subgroup of that name counts as taken too.
    for (int n = 0; key.empty(); ++n)
    {
        const wxString candidate = wxString::Format("AutoSave%d", n);
        if (!config.HasGroup(candidate) && !config.HasEntry(candidate))
            key = candidate;
    }
    config.Write(key, path + "|" + (copyPath.empty() ? MakeAutosaveFileName(path) : copyPath));
    // Leaves the store at the parent of the group, which is where the caller was only if the group
    // is a single relative name. After an absolute group the earlier path is not restored.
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
    // The false keeps the group even when its last entry goes, because the store's path still
    // stands in it until the ".." below.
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
    // The lists are emptied here as well, so a caller without a store never goes on with entries
    // from an earlier load.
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
    // Nanoseconds count only within the same second. A file at 100 s + 900 ns is not newer than a
    // copy at 101 s + 0 ns, though 900 > 0. Equal times give false, so the copy is still offered.
    if (file.st_mtim.tv_sec != copy.st_mtim.tv_sec)
        return file.st_mtim.tv_sec > copy.st_mtim.tv_sec;
    return file.st_mtim.tv_nsec > copy.st_mtim.tv_nsec;
}

bool RemoveAutosaveCopy(const wxString& copyPath)
{
    // The false keeps wxWidgets from creating a store when there is none; the null passed on then
    // makes every file count as a copy.
    return RemoveAutosaveCopy(wxConfigBase::Get(false), copyPath);
}

bool RemoveAutosaveCopy(wxConfigBase* config, const wxString& copyPath)
{
    if (copyPath.empty())
        return true;
    // Must come before the made entry is forgotten, since that entry may be the only proof that
    // the file is a copy. A copy that is already gone passes, so its temporaries and its entry are
    // still cleared.
    if (!IsAutosaveCopyOfOurs(config, copyPath))
    {
        wxLogMessage(wxT("Kept %s: the program did not write it as an auto-saved copy."), copyPath);
        return false;
    }
    qmfs::RemoveStaleSaveTemporaries(copyPath);
    ForgetAutosaveCopyMade(config, copyPath);
    if (!wxFileExists(copyPath))
        return true;
    // Silences the toolkit's own message; a failed removal shows only in the result.
    wxLogNull quiet;
    return wxRemoveFile(copyPath);
}

bool IsAutosaveFileName(const wxString& path)
{
    const wxString name = wxFileName(path).GetName();
    if (name.EndsWith(wxT("-autosave")) || name.EndsWith(wxT(".autosave")))
        return true;
    // Both marks are 10 characters long, which the offset below relies on. In "notes-autosave-2"
    // the mark is at 5, so the number starts at 15 and is "2"; "notes-autosave-old" is turned down
    // because of its letters.
    size_t at = name.rfind(wxT("-autosave-"));
    if (at == wxString::npos)
        at = name.rfind(wxT(".autosave-"));
    if (at == wxString::npos)
        return false;
    const wxString number = name.Mid(at + 10);
    return !number.empty() && number.find_first_not_of(wxT("0123456789")) == wxString::npos;
}

namespace
{
wxString WaitingGroup(const wxString& kind)
{
    return wxT("/AutoSaveWaiting/") + kind;
}

// The entries of the kind's group as (key, copy, path), in key order; the store's path is kept.
struct WaitingEntry
{
    wxString key;
    wxString copy;
    wxString path;
};

// Returns a list of its own, so callers can delete entries while looping over it without
// disturbing an enumeration of the store.
std::vector<WaitingEntry> ReadWaitingEntries(wxConfigBase& config, const wxString& kind)
{
    std::vector<WaitingEntry> entries;
    const wxString group = WaitingGroup(kind);
    if (!config.HasGroup(group))
        return entries;
    const wxString before = config.GetPath();
    config.SetPath(group);
    wxString key;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(key, cookie); more; more = config.GetNextEntry(key, cookie))
    {
        WaitingEntry entry;
        entry.key = key;
        // The order is the reverse of an AutoSave record: the copy comes first here, then the file
        // it belongs to.
        SplitRecord(config.Read(key, wxString()), entry.copy, entry.path);
        if (!entry.copy.empty())
            entries.push_back(entry);
    }
    config.SetPath(before);
    // "Copy2" before "Copy10": the order they were added in.
    std::sort(entries.begin(), entries.end(), [](const WaitingEntry& a, const WaitingEntry& b) {
        // Skips the four letters of "Copy" to compare numbers; a key with no number after them
        // counts as 0.
        long na = 0, nb = 0;
        a.key.Mid(4).ToLong(&na);
        b.key.Mid(4).ToLong(&nb);
        return na < nb;
    });
    return entries;
}
} // namespace

void AddWaitingAutosaveCopy(wxConfigBase* config, const wxString& kind, const wxString& copyPath, const wxString& path)
{
    if (!config || copyPath.empty() || IsWaitingAutosaveCopy(config, kind, copyPath))
        return;
    // One above the highest number in use, never a gap: after Copy0 and Copy3 comes Copy4. Sorting
    // by number therefore keeps giving the order of adding.
    long next = 0;
    for (const WaitingEntry& entry : ReadWaitingEntries(*config, kind))
    {
        long number = 0;
        entry.key.Mid(4).ToLong(&number);
        next = std::max(next, number + 1);
    }
    config->Write(WaitingGroup(kind) + wxString::Format(wxT("/Copy%ld"), next), copyPath + wxT("|") + path);
    // For the next start after an abnormal end: to the file now.
    config->Flush();
}

void RemoveWaitingAutosaveCopy(wxConfigBase* config, const wxString& kind, const wxString& copyPath)
{
    if (!config)
        return;
    bool removed = false;
    for (const WaitingEntry& entry : ReadWaitingEntries(*config, kind))
        if (entry.copy == copyPath)
        {
            // The true drops the kind's group along with its last entry, so kinds with nothing
            // waiting leave no empty group behind.
            config->DeleteEntry(WaitingGroup(kind) + wxT("/") + entry.key, true);
            removed = true;
        }
    if (removed)
        config->Flush();
}

void LoadWaitingAutosaveCopies(wxConfigBase* config, const wxString& kind, wxArrayString& copies, wxArrayString& paths)
{
    copies.clear();
    paths.clear();
    if (!config)
        return;
    for (const WaitingEntry& entry : ReadWaitingEntries(*config, kind))
    {
        copies.push_back(entry.copy);
        paths.push_back(entry.path);
    }
}

bool IsWaitingAutosaveCopy(wxConfigBase* config, const wxString& kind, const wxString& copyPath)
{
    if (!config || copyPath.empty())
        return false;
    for (const WaitingEntry& entry : ReadWaitingEntries(*config, kind))
        if (entry.copy == copyPath)
            return true;
    return false;
}

namespace
{
const wxChar* const kMadeCopiesGroup = wxT("/AutoSaveMade");

// The entries of the made copies' group as (key, path); the store's path is kept.
std::vector<std::pair<wxString, wxString>> ReadMadeCopies(wxConfigBase& config)
{
    std::vector<std::pair<wxString, wxString>> entries;
    if (!config.HasGroup(kMadeCopiesGroup))
        return entries;
    const wxString before = config.GetPath();
    config.SetPath(kMadeCopiesGroup);
    wxString key;
    long cookie = 0;
    // The whole value is the path here and is not split, so a "|" in it does no harm.
    for (bool more = config.GetFirstEntry(key, cookie); more; more = config.GetNextEntry(key, cookie))
        entries.emplace_back(key, config.Read(key, wxString()));
    config.SetPath(before);
    return entries;
}

// Whether a tool's record names the copy: "AutoSaveFile<kind>" in "/Files" (not the entries beside it that
// name the writer's file), or a waiting copy of any kind.
bool IsRecordedAutosaveCopy(wxConfigBase& config, const wxString& copyPath)
{
    const wxString before = config.GetPath();
    bool named = false;
    if (config.HasGroup(wxT("/Files")))
    {
        config.SetPath(wxT("/Files"));
        wxString key;
        long cookie = 0;
        // The two longer prefixes must be excluded because they begin with "AutoSaveFile"
        // themselves. A kind whose name starts with "For" or "Kept" would be passed over for the
        // same reason.
        for (bool more = config.GetFirstEntry(key, cookie); more && !named; more = config.GetNextEntry(key, cookie))
            named = key.StartsWith(wxT("AutoSaveFile")) && !key.StartsWith(wxT("AutoSaveFileFor")) &&
                    !key.StartsWith(wxT("AutoSaveFileKept")) && config.Read(key, wxString()) == copyPath;
    }
    // The kinds are collected first and asked about only once the path is restored, since each
    // question moves the store's path for a while.
    wxArrayString kinds;
    if (!named && config.HasGroup(wxT("/AutoSaveWaiting")))
    {
        config.SetPath(wxT("/AutoSaveWaiting"));
        wxString group;
        long cookie = 0;
        for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie))
            kinds.Add(group);
    }
    config.SetPath(before);
    for (size_t i = 0; i < kinds.size() && !named; ++i)
        named = IsWaitingAutosaveCopy(&config, kinds[i], copyPath);
    return named;
}
} // namespace

void NoteAutosaveCopyMade(wxConfigBase* config, const wxString& copyPath)
{
    if (!config || copyPath.empty())
        return;
    long next = 0;
    // One pass both looks for the copy, which is listed only once, and finds the next number.
    for (const auto& entry : ReadMadeCopies(*config))
    {
        if (entry.second == copyPath)
            return;
        long number = 0;
        entry.first.Mid(4).ToLong(&number);
        next = std::max(next, number + 1);
    }
    config->Write(wxString(kMadeCopiesGroup) + wxString::Format(wxT("/Copy%ld"), next), copyPath);
    // A run killed while the copy is written must know at the next start that the copy is the program's.
    config->Flush();
}

void ForgetAutosaveCopyMade(wxConfigBase* config, const wxString& copyPath)
{
    if (!config || copyPath.empty())
        return;
    bool removed = false;
    for (const auto& entry : ReadMadeCopies(*config))
        if (entry.second == copyPath)
        {
            config->DeleteEntry(wxString(kMadeCopiesGroup) + wxT("/") + entry.first, true);
            removed = true;
        }
    if (removed)
        config->Flush();
}

bool IsAutosaveCopyOfOurs(wxConfigBase* config, const wxString& copyPath)
{
    // Exists is true for folders too, so a folder of that name is no free place unless a list
    // names it.
    if (copyPath.empty() || !config || !wxFileName::Exists(copyPath))
        return true;
    for (const auto& entry : ReadMadeCopies(*config))
        if (entry.second == copyPath)
            return true;
    return IsRecordedAutosaveCopy(*config, copyPath);
}

wxString AvoidWaitingAutosaveCopies(wxConfigBase* config, const wxString& kind, const wxString& copyPath)
{
    // Both tests are needed: a waiting copy counts as the program's own, so the second test alone
    // would let it be overwritten. Without a store both pass and the wanted path comes back
    // unchanged.
    const auto free = [config, &kind](const wxString& candidate) {
        return !IsWaitingAutosaveCopy(config, kind, candidate) && IsAutosaveCopyOfOurs(config, candidate);
    };
    if (copyPath.empty() || free(copyPath))
        return copyPath;
    wxFileName name(copyPath);
    // Each number is added to this first name, so the tries do not pile up as "-2-3". If
    // "notes-autosave.txt" waits and "notes-autosave-2.txt" is a writer's document, the result is
    // "notes-autosave-3.txt".
    const wxString base = name.GetName();
    for (int n = 2;; ++n)
    {
        name.SetName(base + wxString::Format(wxT("-%d"), n));
        if (free(name.GetFullPath()))
            return name.GetFullPath();
    }
}

wxString WaitingAutosaveCopyQuestion(const wxString& copyPath, const wxString& path)
{
    // The copy fills the first %s and the file the second; a translation has to keep that order.
    return wxString::Format(_("Quillmere has kept an auto-saved file from an earlier session: it could not be "
                              "opened when it was offered before.\n\nThe auto-saved file is\n\n%s\n\nand the file "
                              "it may replace is:\n\n%s\n\nDo you wish to try again to open the auto-save file in "
                              "place of the actual one?\nIt won't replace the actual project file until you "
                              "explicitly save it again. If you answer No, the auto-saved file is deleted."),
                            copyPath, path);
}
