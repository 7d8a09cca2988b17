// The Workspaces page of the home window: the workspaces (named sets of one file per tool that open
// together), the five file names of the one being edited, their relative or absolute form, adding,
// renaming and deleting workspaces, loading one now, the workspace that opens at start-up, and the two
// settings that go with workspaces (close the projects first, the external drive).
//
// The page edits the program's list of workspaces directly; the list reaches its file when the
// program saves it.
#pragma once

#include <wx/scrolwin.h>

class qmFileConfiguration;
class qmFileConfigurations;
class wxCheckBox;
class wxComboBox;
class wxCommandEvent;
class wxTextCtrl;
class wxUpdateUIEvent;

class qmWorkspacesPanel : public wxScrolledWindow
{
public:
    enum
    {
        ID_WORKSPACE_CHOICE = 24026,
        ID_WORKSPACE_LOAD_NOW = 24027,
        ID_WORKSPACE_ADD = 24028,
        ID_WORKSPACE_DELETE = 24029,
        ID_WORKSPACE_RENAME = 24030,
        ID_WORKSPACE_SCRAPBOOK = 24031,
        ID_WORKSPACE_BROWSE_SCRAPBOOK = 24032,
        ID_WORKSPACE_NOTEBOOK = 24033,
        ID_WORKSPACE_BROWSE_NOTEBOOK = 24034,
        ID_WORKSPACE_JOURNAL = 24035,
        ID_WORKSPACE_BROWSE_JOURNAL = 24036,
        ID_WORKSPACE_STORY = 24037,
        ID_WORKSPACE_BROWSE_STORY = 24038,
        ID_WORKSPACE_PINBOARD = 24039,
        ID_WORKSPACE_BROWSE_PINBOARD = 24040,
        ID_WORKSPACE_RELATIVE = 24041,
        ID_WORKSPACE_EXTERNAL_DRIVE = 24042,
        ID_WORKSPACE_DEFAULT = 24043,
        ID_WORKSPACE_CHANGE_DRIVE = 24044,
        ID_WORKSPACE_CLOSE_PROJECTS = 24045
    };

    qmWorkspacesPanel() = default;
    qmWorkspacesPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxVSCROLL | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxVSCROLL | wxTAB_TRAVERSAL);

    // Refills both choices; with a workspace, edits it.
    void RefreshWorkspaces(qmFileConfiguration* workspace);
    // Makes the workspace (or none) the edited one, keeping the edits of the previous one; with
    // selectInChoice the workspace choice shows it.
    void SetConfiguration(qmFileConfiguration* workspace, bool selectInChoice);

    static bool ShowToolTips();
    // The list the pages edit: the program's workspaces, unless another list is set (null: the
    // program's again). A page takes the list when it is built.
    static void SetWorkspaceList(qmFileConfigurations* list);
    static qmFileConfigurations* GetWorkspaceList();

    qmFileConfiguration* GetConfiguration() const { return m_workspace; }
    wxComboBox* GetWorkspaceChoice() const { return m_workspaceChoice; }
    wxComboBox* GetDefaultWorkspaceChoice() const { return m_defaultChoice; }
    wxCheckBox* GetRelativeCheckBox() const { return m_relativeCtrl; }

    void OnWorkspaceSelected(wxCommandEvent& event);
    void OnLoadNow(wxCommandEvent& event);
    void OnAddWorkspace(wxCommandEvent& event);
    void OnDeleteWorkspace(wxCommandEvent& event);
    void OnRenameWorkspace(wxCommandEvent& event);
    void OnFileNameChanged(wxCommandEvent& event);
    void OnBrowseScrapbook(wxCommandEvent& event);
    void OnBrowseNotebook(wxCommandEvent& event);
    void OnBrowseJournal(wxCommandEvent& event);
    void OnBrowseStory(wxCommandEvent& event);
    void OnBrowsePinboard(wxCommandEvent& event);
    void OnRelativeClicked(wxCommandEvent& event);
    void OnCloseProjectsClicked(wxCommandEvent& event);
    void OnChangeDrive(wxCommandEvent& event);
    void OnUpdateChangeDrive(wxUpdateUIEvent& event);
    void OnDefaultWorkspaceSelected(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnUpdateNeedsWorkspace(wxUpdateUIEvent& event);
    void OnUpdateAddWorkspace(wxUpdateUIEvent& event);

protected:
    // As wide as the controls, so the page's pane opens wide enough for them; the height scrolls.
    wxSize DoGetBestSize() const override;

private:
    void CreateControls();
    // Binds the five fields and the relative box to the workspace, or unbinds and empties them.
    void BindWorkspace(qmFileConfiguration* workspace);
    // The name the writer typed, or empty when cancelled; a taken or empty name is refused with a
    // message under the caption.
    bool AskWorkspaceName(const wxString& message, const wxString& caption, const wxString& initial,
                          wxString& name);
    void Browse(wxTextCtrl* field, const wxString& title, const wxString& wildcard);
    // Asks how to rewrite the file names when the relative box changed; false when the box goes back.
    bool ConvertFileNames(bool relative);
    void WriteDefaultWorkspace(const wxString& name);
    void UpdateWorkspaceMenus();

    qmFileConfigurations* m_list = nullptr;
    wxComboBox* m_workspaceChoice = nullptr;
    wxTextCtrl* m_scrapbookCtrl = nullptr;
    wxTextCtrl* m_notebookCtrl = nullptr;
    wxTextCtrl* m_journalCtrl = nullptr;
    wxTextCtrl* m_storyCtrl = nullptr;
    wxTextCtrl* m_pinboardCtrl = nullptr;
    wxCheckBox* m_relativeCtrl = nullptr;
    wxTextCtrl* m_externalDriveCtrl = nullptr;
    wxComboBox* m_defaultChoice = nullptr;
    wxCheckBox* m_closeProjectsCtrl = nullptr;
    qmFileConfiguration* m_workspace = nullptr;
    bool m_updating = false;
    // Bound values of the two controls that outlive the edited workspace, where the program has no
    // settings object (a page on its own) and for the drive, which the page only shows.
    bool m_closeProjects = false;
    wxString m_externalDrive;

    static bool sm_settingConfiguration;
    static qmFileConfigurations* sm_list;

    wxDECLARE_DYNAMIC_CLASS(qmWorkspacesPanel);
    wxDECLARE_EVENT_TABLE();
};
