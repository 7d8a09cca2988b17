// The Explorer page of the home window: a folder tree filtered to the program's documents, the folders
// the writer visited in an editable drop-down, and buttons that open the selected file in its tool,
// add it to the favourites or delete it from the disk.
//
// The tree's top level (the root folder and the writer's home folder) is filled only when the page is
// first shown, so building the home window never walks the disk.
#pragma once

#include <wx/arrstr.h>
#include <wx/dirctrl.h>
#include <wx/panel.h>

class qmDocumentOrganizer;
class wxComboBox;
class wxCommandEvent;
class wxConfigBase;
class wxTreeEvent;
class wxUpdateUIEvent;

// A folder tree whose top level is the root folder and the home folder, and whose top level can be
// held back while a page is built.
class qmDirCtrl : public wxGenericDirCtrl
{
public:
    qmDirCtrl() = default;
    qmDirCtrl(wxWindow* parent, wxWindowID id, const wxString& dir, const wxPoint& pos, const wxSize& size,
              long style, const wxString& filter, int defaultFilter, const wxString& name);

    // While held back, expanding the root does nothing (class-wide).
    static void HoldBackExpandRoot(bool holdBack) { sm_holdBack = holdBack; }
    static bool IsExpandRootHeldBack() { return sm_holdBack; }
    // Fills the top level now, unless held back.
    void DoExpandRoot() { ExpandRoot(); }

    void SetupSections() override;
    // Lays out the tree and the filter choice once the window can hold both.
    void DoResize() override;

protected:
    void ExpandRoot() override;

private:
    static bool sm_holdBack;
    wxDECLARE_DYNAMIC_CLASS(qmDirCtrl);
};

class qmDocumentExplorer : public wxPanel
{
public:
    enum
    {
        ID_EXPLORER_TREE = 8901,
        ID_EXPLORER_FOLDERS = 8902,
        ID_EXPLORER_OPEN = 8903,
        ID_EXPLORER_ADD = 8904,
        ID_EXPLORER_DELETE = 8905
    };

    qmDocumentExplorer() = default;
    qmDocumentExplorer(qmDocumentOrganizer* organizer, wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                       long style = wxTAB_TRAVERSAL);
    bool Create(qmDocumentOrganizer* organizer, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxTAB_TRAVERSAL);

    // The group "DocumentExplorerFolders": "Folder1", "Folder2", ... without gaps, and "CurrentFolder".
    bool LoadSettings(wxConfigBase& config);
    bool SaveSettings(wxConfigBase& config);

    // Shows the current folder in the tree, filling the tree's top level first when it is empty. The
    // home window calls it each time the page is selected.
    void ShowCurrentFolder();
    void ClearRecentFolders();
    void ClearFolders() { ClearRecentFolders(); }
    void ClearRecent() { ClearRecentFolders(); }
    // Appends the folder unless it is remembered already (exact comparison); the drop-down takes it
    // unless it shows it already in any letter case.
    void AddRecentFolder(const wxString& folder);

    static bool ShowToolTips();

    qmDirCtrl* GetDirCtrl() const { return m_dirCtrl; }
    wxComboBox* GetFolderChoice() const { return m_folderChoice; }
    qmDocumentOrganizer* GetOrganizer() const { return m_organizer; }
    const wxArrayString& GetRecentFolders() const { return m_recentFolders; }
    const wxString& GetCurrentFolder() const { return m_currentFolder; }
    void SetCurrentFolder(const wxString& folder) { m_currentFolder = folder; }

    // The selected file (empty for a folder or no selection) and the selection, file or folder.
    wxString GetSelectedFile() const;
    wxString GetSelectedPath() const;

    void OnUpdateFilterList(wxUpdateUIEvent& event);
    void OnTreeSelectionChanged(wxTreeEvent& event);
    void OnTreeItemActivated(wxTreeEvent& event);
    void OnFolderSelected(wxCommandEvent& event);
    // Shows the folder in the tree, reading the tree again when the folder was made after it was read.
    void ShowFolderInTree(const wxString& folder);
    void OnFolderEntered(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnUpdateNeedsFile(wxUpdateUIEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

private:
    void CreateControls();
    // Open and activate: true when there was a file to open.
    bool OpenSelectedFile();
    void ShowFolderIfThere(const wxString& folder);

    qmDirCtrl* m_dirCtrl = nullptr;
    wxComboBox* m_folderChoice = nullptr;
    qmDocumentOrganizer* m_organizer = nullptr;
    wxArrayString m_recentFolders;
    wxString m_currentFolder;

    wxDECLARE_DYNAMIC_CLASS(qmDocumentExplorer);
    wxDECLARE_EVENT_TABLE();
};
