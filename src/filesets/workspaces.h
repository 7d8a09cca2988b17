// Workspaces: one file of each of five tools (scrapbook, journal, notebook, outline project, pinboard)
// that open together, and the program's list of them kept in "Configurations.cnf" in the user data
// folder. Member paths may be stored relative to a base folder (the external drive), so that a
// workspace kept on the drive still opens when the drive is mounted elsewhere.
#pragma once

#include "foundation/files/paths.h" // ResolveWorkspacePath

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxConfigBase;
class wxMenu;

class qmFileConfiguration : public wxObject
{
public:
    explicit qmFileConfiguration(const wxString& name = wxEmptyString);
    qmFileConfiguration(const qmFileConfiguration& other);
    qmFileConfiguration& operator=(const qmFileConfiguration& other);
    void Copy(const qmFileConfiguration& other);
    bool operator==(const qmFileConfiguration& other) const;
    bool operator!=(const qmFileConfiguration& other) const { return !(*this == other); }

    // True when all five member paths are empty.
    bool IsEmpty() const;
    // Replaces the path by its form relative to the base folder ("/" separators, case-sensitive);
    // false, with the path unchanged, when it cannot be made relative.
    bool MakePathRelative(wxString& path, const wxString& baseFolder) const;
    // The five members in order, empty ones skipped; stops at the first failure (earlier members stay
    // changed).
    bool MakeRelative(const wxString& baseFolder);
    // Puts a relative path below the base folder; false for an empty base.
    bool MakePathAbsolute(const wxString& baseFolder, wxString& path) const;
    bool MakeAbsolute(const wxString& baseFolder);

    wxString m_name;
    wxString m_scrapbook;
    wxString m_journal;
    wxString m_notebook;
    wxString m_story;
    wxString m_pinboard;
    bool m_relative = false;

private:
    wxDECLARE_DYNAMIC_CLASS(qmFileConfiguration);
};

class qmFileConfigurations : public wxObject
{
public:
    // The menu ids of the workspaces: the main window routes these to opening one, so a menu holds at
    // most 49 workspaces (the others stay reachable from the home window's workspaces page).
    enum
    {
        FIRST_WORKSPACE_ID = 2602,
        LAST_WORKSPACE_ID = 2650
    };

    qmFileConfigurations() = default;
    qmFileConfigurations(const qmFileConfigurations& other);
    qmFileConfigurations& operator=(const qmFileConfigurations& other);
    bool operator==(const qmFileConfigurations& other) const;
    bool operator!=(const qmFileConfigurations& other) const { return !(*this == other); }

    // "Configurations.cnf" in the user data folder.
    static wxString GetDefaultPath();
    bool Load();
    bool Save();
    // As the file sets' twins: false with the list unchanged for a missing or damaged file; saving
    // keeps the old file whole on failure.
    bool LoadFile(const wxString& path, wxString* message = nullptr);
    bool SaveFile(const wxString& path);
    bool ReadConfig(wxConfigBase& config);
    bool WriteConfig(wxConfigBase& config) const;

    qmFileConfiguration* FindConfiguration(const wxString& name) const;
    bool GetNames(wxArrayString& names) const;
    // Deletes every item of the menu, then appends one item per workspace (label its name) from
    // FIRST_WORKSPACE_ID up to LAST_WORKSPACE_ID.
    void AppendWorkspaceMenuItems(wxMenu* menu) const;

    size_t GetCount() const { return m_configurations.size(); }
    qmFileConfiguration* Item(size_t index) const { return m_configurations[index].get(); }
    qmFileConfiguration* GetConfiguration(size_t index) const { return Item(index); }
    // Takes ownership.
    void Append(qmFileConfiguration* configuration);
    bool Delete(qmFileConfiguration* configuration);
    // Takes the workspace out of the list and gives it to the caller; false when it is not listed.
    bool RemoveConfiguration(qmFileConfiguration* configuration);
    void Clear() { m_configurations.clear(); }

private:
    std::vector<std::unique_ptr<qmFileConfiguration>> m_configurations;
    wxDECLARE_DYNAMIC_CLASS(qmFileConfigurations);
};
