// File sets: named groups of file filters that the writer backs up or copies in one step, and the
// program's list of them kept in "FileSets.cnf" in the user data folder.
//
// A filter is a file, a folder, or a path whose last part holds the wildcards "*" or "?". Expanding a
// set gives files and folders alike; folders are entries of their own that a backup skips and a copy
// creates.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxConfigBase;

class qmFileSet : public wxObject
{
public:
    explicit qmFileSet(const wxString& name = wxEmptyString);
    qmFileSet(const qmFileSet& other);
    qmFileSet& operator=(const qmFileSet& other);

    void Copy(const qmFileSet& other);
    bool operator==(const qmFileSet& other) const;
    bool operator!=(const qmFileSet& other) const { return !(*this == other); }

    // Empties the list, then adds what each filter stands for in order. With recursion a folder's
    // whole tree is taken in. A symbolic link to a folder met in a folder's listing is left out (a
    // filter naming a link is followed), so a folder is never taken in under a link's name alone; such
    // links go to leftOutLinks when given, so the caller can name them. Always true.
    bool GetFiles(wxArrayString& paths, bool recurse, wxArrayString* leftOutLinks = nullptr) const;
    // The folders that a filter with wildcards looks into and that hold subfolders, none of which is
    // among the paths the set gave (GetFiles): a backup of the set holds none of their subfolders, and
    // the writer is told so. True when there is any.
    bool GetFoldersNotEntered(const wxArrayString& paths, wxArrayString& folders) const;
    // Adds the paths one filter stands for that the list does not hold yet. Always true.
    bool AddMatchingFiles(const wxString& filter, wxArrayString& paths, bool recurse) const;

    // The deepest folder that every path lies in ("/" when they share none; empty for no paths).
    static wxString GetCommonRoot(wxString& root, const wxArrayString& paths);
    // The text of a backup's index entry, which records the root for a later extraction.
    static wxString MakeArchiveIndexText(const wxString& root);

    wxString m_name;
    wxArrayString m_filters;
    wxString m_destination;
    bool m_overwritePrompt = true;
    bool m_addDate = false;

private:
    wxDECLARE_DYNAMIC_CLASS(qmFileSet);
};

class qmFileSets : public wxObject
{
public:
    qmFileSets() = default;
    qmFileSets(const qmFileSets& other);
    qmFileSets& operator=(const qmFileSets& other);
    bool operator==(const qmFileSets& other) const;
    bool operator!=(const qmFileSets& other) const { return !(*this == other); }

    // "FileSets.cnf" in the user data folder.
    static wxString GetDefaultPath();
    bool Load();
    bool Save();
    // False, with the list unchanged, when the file is missing or damaged (*message then holds a
    // "Sorry, ..." text; nothing of a damaged file is used).
    bool LoadFile(const wxString& path, wxString* message = nullptr);
    // Writes the whole list beside the old file and puts it in place; false, with the old file whole,
    // when that failed.
    bool SaveFile(const wxString& path);
    bool ReadConfig(wxConfigBase& config);
    bool WriteConfig(wxConfigBase& config) const;

    qmFileSet* FindFileSet(const wxString& name) const;
    bool GetNames(wxArrayString& names) const;

    size_t GetCount() const { return m_sets.size(); }
    qmFileSet* Item(size_t index) const { return m_sets[index].get(); }
    // Takes ownership.
    void Append(qmFileSet* set);
    // Deletes the set; false when it is not in the list.
    bool Delete(qmFileSet* set);
    void Clear() { m_sets.clear(); }

private:
    std::vector<std::unique_ptr<qmFileSet>> m_sets;
    wxDECLARE_DYNAMIC_CLASS(qmFileSets);
};
