// The outline tool's window in the main window and its window set.
//
// qmPlotweaveWindow is the page of the outline tool; the main window creates it (id 3501) inside a
// qmPlotweaveDockContainerWindow and then calls GetWindows().CreateNotebooks(window) once. The window set
// lays out three AUI notebooks in it (project, editors, sheets) whose pages are the outliner's panes, each
// known by a fixed pane name whatever its translated caption: "Outline", "Notes", "Summary", "Content",
// "Annotations", "Properties", "Report", "Plotweave" (every sheet page), "Characters", "Locations", "Story",
// "Search Tags".
//
// Contract:
// - Every other part reaches the outliner's windows through the window set: lookups answer false, -1 or
//   null and change nothing when the pane, page, sheet container, table pane or document is missing.
// - The outline view binds itself with SetView when a project opens and clears it when the view closes.
// - No notebook page is ever closed by the user: qmPlotweaveNotebook vetoes close requests, so the window
//   set never points at a destroyed pane. Table panes and sheet pages go only through the window set and
//   the view, which forget them first.
// - Panes whose classes come with the card editor subsystem are plain placeholder pages under the same
//   pane names until those classes exist (the notes, annotation, properties, tag search and report panes);
//   the accessors of their controls answer null meanwhile.
#pragma once

#include "controls/dockcontainer.h"
#include "foundation/ui/auinotebookenh.h"
#include "outline/cards/editwindows.h"

#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <vector>

class WXDLLIMPEXP_FWD_CORE wxComboBox;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_CORE wxSizer;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_CORE wxHtmlWindow;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class wxCustomisableToolBar;
class wxTableViewContainerWindow;
class wxToolBarCustomisationInfo;
class qmPlotweaveDocument;
class qmPlotweaveSheet;
class qmPlotweaveView;
class qmPlotweaveWindow;
class qmPlotweaveEditorWindow;
class qmPlotweaveEditorAndLabelWindow;
class qmPlotweaveTracksLabelWindow;
class qmPlotweaveTreeViewWindow;
class qmPlotweaveNavigatorWindow;
class qmPlotweaveEditWindows;

// Window ids of the outline tool.
enum
{
    qmID_PLOTWEAVE_EDITORS_NOTEBOOK = 4514,
    qmID_PLOTWEAVE_SHEETS_NOTEBOOK = 4517,
    qmID_PLOTWEAVE_OUTLINE_TREE = 4703,
    qmID_PLOTWEAVE_PROJECT_NOTEBOOK = 4704,
    qmID_PLOTWEAVE_LEVEL_CHOICE = 14006,
    qmID_PLOTWEAVE_TAG_FIRST = 15000,
    qmID_PLOTWEAVE_TAG_LAST = 15499,
    qmID_PLOTWEAVE_CLEAR_TAGS = 15500,
    qmID_PLOTWEAVE_EDIT_SCHEMA = 4690,
    qmID_PLOTWEAVE_DELETE_TABLE = 4693,
    qmID_PLOTWEAVE_MANAGE_TABLES = 4694,
    qmID_PLOTWEAVE_PREFERENCES = 4602,
    qmID_PLOTWEAVE_APPEARANCE = 15605,
    qmID_PLOTWEAVE_REPORT_PREFERENCES = 4655,
    qmID_PLOTWEAVE_IMPORT = 4612
};

// The AUI manager flags of the window set: the wxWidgets defaults plus live resizing.
constexpr unsigned int qmPLOTWEAVE_AUI_FLAGS = 457;

// One of the three notebooks. Page close requests are vetoed (see the contract above); tab drops follow
// the rules of OnAllowDragAndDrop.
class qmPlotweaveNotebook : public wxAuiNotebookEnh
{
public:
    qmPlotweaveNotebook() = default;
    qmPlotweaveNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                        const wxString& name);
    ~qmPlotweaveNotebook() override = default;

    // Whether a tab dragged out of source may land here: never the source's only page, and a sheet page
    // only in the sheets notebook.
    static bool AllowsDrop(const wxAuiNotebook* source, const wxWindow* page, const wxAuiNotebook* target);

protected:
    // The editors notebook ending one pixel short of its parent's right edge is widened by that pixel.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags = wxSIZE_AUTO) override;

private:
    void OnAllowDragAndDrop(wxAuiNotebookEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);

    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveNotebook);
    wxDECLARE_EVENT_TABLE();
};

// A sheet's page: the card canvas with its track labels, and the navigator strip below when shown.
class qmPlotweaveContainerWindow : public wxWindow
{
public:
    qmPlotweaveContainerWindow() = default;
    qmPlotweaveContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~qmPlotweaveContainerWindow() override = default;

    qmPlotweaveEditorAndLabelWindow* GetEditorAndLabelWindow() const { return m_editorAndLabelWindow; }
    qmPlotweaveEditorWindow* GetEditorWindow() const;
    qmPlotweaveTracksLabelWindow* GetLabelWindow() const;
    wxWindow* GetNavigatorWindow() const { return m_navigatorWindow; }

    // Nothing when the navigator already shows as asked; else shows or hides it and lays out.
    void ShowNavigator(bool show);
    bool IsNavigatorShown() const;
    void LayoutChildren();

private:
    void OnSize(wxSizeEvent& event);

    qmPlotweaveEditorAndLabelWindow* m_editorAndLabelWindow = nullptr;
    wxWindow* m_navigatorWindow = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveContainerWindow);
    wxDECLARE_EVENT_TABLE();
};

// The "Outline" page: the outline toolbar (inserted by the window set) above the outline tree.
class qmProjectOutlineWindow : public wxPanel
{
public:
    qmProjectOutlineWindow() = default;
    // Creates the tree (id 4703) and records it in the window set.
    qmProjectOutlineWindow(qmPlotweaveWindow* owner, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style);

    qmPlotweaveTreeViewWindow* GetTree() const { return m_tree; }

private:
    qmPlotweaveTreeViewWindow* m_tree = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmProjectOutlineWindow);
};

// The container that lets the whole tool float; closes the main window's find dialog and global search
// before it docks or undocks.
class qmPlotweaveDockContainerWindow : public wxDockContainerWindow
{
public:
    qmPlotweaveDockContainerWindow(wxWindow* parent, wxWindowID id) : wxDockContainerWindow(parent, id) {}

    bool Dock() override;
    bool Undock(bool fullScreen = false) override;

private:
    void CloseMainWindowDialogs();
};

// The outline window set: the layout, the panes and every lookup over them.
class qmPlotweaveWindows : public wxObject
{
public:
    explicit qmPlotweaveWindows(qmPlotweaveWindow* owner);
    ~qmPlotweaveWindows() override;
    qmPlotweaveWindows(const qmPlotweaveWindows&) = delete;
    qmPlotweaveWindows& operator=(const qmPlotweaveWindows&) = delete;

    // ---- Layout
    void CreateNotebooks(qmPlotweaveWindow* window);
    bool CreatePane(const wxString& paneName, qmPlotweaveNotebook* notebook);
    static wxArrayString GetAllPaneNames();
    const wxString& GetDefaultPerspective() const { return m_defaultPerspective; }
    wxAuiManager& GetAuiManager() { return m_auiManager; }

    // ---- Pane lookups
    static wxString GetPaneNameForIndex(int paneNumber);
    static int GetPaneIndex(const wxString& paneName);
    wxString GetPaneName(wxWindow* window) const;
    wxString GetWindowPaneName(wxWindow* page) const;
    bool FindPane(const wxString& paneName, qmPlotweaveNotebook*& notebook, int& index) const;
    int FindPaneInNotebook(const wxString& paneName, wxAuiNotebook* notebook) const;
    bool SelectPage(const wxString& paneName);
    bool FindPage(wxWindow* window, qmPlotweaveNotebook*& notebook, int& index) const;
    wxWindow* GetSelectedEditorPane() const;
    bool ShowPane(int paneNumber);
    int GetNotebookCount() const { return 3; }
    qmPlotweaveNotebook* GetNotebook(int area) const;
    qmPlotweaveNotebook* GetProjectNotebook() const { return m_projectNotebook; }
    qmPlotweaveNotebook* GetEditorsNotebook() const { return m_editorsNotebook; }
    qmPlotweaveNotebook* GetSheetsNotebook() const { return m_sheetsNotebook; }

    // ---- Card editor panes (the pane set comes with the card editor subsystem; null until then)
    qmPlotweaveEditWindows* GetEditWindows() const;
    qmPlotweaveEditWindows* GetDockedEditWindows() const { return &m_dockedEditWindows; }
    wxWindow* GetPaneTextCtrl(int paneNumber, qmPlotweaveEditWindows* paneSet) const;
    wxRichTextCtrl* GetSummaryTextCtrl(qmPlotweaveEditWindows* paneSet) const;
    wxRichTextCtrl* GetContentTextCtrl(qmPlotweaveEditWindows* paneSet) const;
    wxRichTextCtrl* GetAnnotationTextCtrl(qmPlotweaveEditWindows* paneSet) const;
    wxRichTextCtrl* GetSummaryCtrl(qmPlotweaveEditWindows* paneSet) const { return GetSummaryTextCtrl(paneSet); }
    wxRichTextCtrl* GetContentCtrl(qmPlotweaveEditWindows* paneSet) const { return GetContentTextCtrl(paneSet); }
    wxRichTextCtrl* GetAnnotationCtrl(qmPlotweaveEditWindows* paneSet) const { return GetAnnotationTextCtrl(paneSet); }
    wxWindow* ShowCardInPane(class qmPlotweaveCard* card, int paneNumber);
    wxWindow* GetSummaryPane() const { return m_summaryPane; }
    wxWindow* GetContentPane() const { return m_contentPane; }
    wxWindow* GetAnnotationPane() const { return m_annotationPane; }
    wxWindow* GetPropertiesPane() const { return m_propertiesPane; }
    // The floating card editor while it is open, else null. The set holds it weakly: once the frame object
    // is gone the set answers null, however the frame went, so no card click reaches a destroyed pane.
    wxFrame* GetFloatingEditor() const { return m_floatingEditor.get(); }
    // Registers the frame (null: none) and tells a floating card editor which set holds it.
    void SetFloatingEditor(wxFrame* frame);
    void SetStyleSheet(wxRichTextStyleSheet* styleSheet);
    void ApplyTextStyles();
    void SetFonts() { ApplyTextStyles(); }
    void ApplyEditorSettings();

    // ---- Sheets and canvases
    qmPlotweaveEditorWindow* GetSheetEditorWindow(qmPlotweaveSheet* sheet) const;
    qmPlotweaveTracksLabelWindow* GetSheetLabelWindow(qmPlotweaveSheet* sheet) const;
    qmPlotweaveDocument* GetDocument() const;
    qmPlotweaveContainerWindow* GetMainSheetContainer() const { return m_mainSheetContainer; }
    void SetMainSheetContainer(qmPlotweaveContainerWindow* container) { m_mainSheetContainer = container; }
    qmPlotweaveEditorWindow* GetCurrentEditorWindow() const { return m_currentEditorWindow; }
    void SetCurrentEditorWindow(qmPlotweaveEditorWindow* canvas) { m_currentEditorWindow = canvas; }
    qmPlotweaveEditorWindow* GetMainEditorWindow() const { return m_mainEditorWindow; }
    void SetMainEditorWindow(qmPlotweaveEditorWindow* canvas) { m_mainEditorWindow = canvas; }

    // ---- Other panes
    qmPlotweaveTreeViewWindow* GetOutlineTree() const { return m_outlineTree; }
    void SetOutlineTree(qmPlotweaveTreeViewWindow* tree) { m_outlineTree = tree; }
    qmProjectOutlineWindow* GetOutlinePane() const { return m_outlinePane; }
    wxWindow* GetNotesPane() const { return m_notesPane; }
    wxWindow* GetReportPane() const { return m_reportPane; }
    wxHtmlWindow* GetReportWindow() const { return m_reportWindow; }
    wxWindow* GetReportTemplateChoice() const { return m_reportTemplateChoice; }
    wxWindow* GetTagSearchPane() const { return m_tagSearchPane; }
    wxDockContainerWindow* GetDockContainer() const { return m_dockContainer; }
    void SetDockContainer(wxDockContainerWindow* container) { m_dockContainer = container; }
    qmPlotweaveWindow* GetOwner() const { return m_owner; }

    // ---- Toolbar and level control
    wxCustomisableToolBar* GetToolBar() const { return m_toolBar; }
    wxComboBox* GetLevelChoice() const { return m_levelChoice; }
    void CreateToolbar();
    void RebuildToolBar() { CreateToolbar(); }
    void UpdateToolbarVisibility();
    void ShowToolBar() { UpdateToolbarVisibility(); }
    void UpdateLevelChoice(qmPlotweaveSheet* sheet);
    // The level combo as wide as its longest level name needs (at least its first width).
    void FitLevelChoiceWidth();
    void ClearLevelChoice();
    void SetLevelChoiceSelection(int index);
    wxMenu* BuildTagMenu(qmPlotweaveDocument* document);
    void FillReportTemplateChoice();

    // ---- Table panes
    wxMenu* CreateSchemaMenu() const;
    wxTableViewContainerWindow* AddTablePane(const wxString& tableName);
    // The pane showing the table, built-in or added by the writer; null when none does.
    wxTableViewContainerWindow* FindTablePane(const wxString& tableName) const;
    // Only among the panes the writer added (the ones that can be removed).
    wxTableViewContainerWindow* FindAddedTablePane(const wxString& tableName) const;
    bool IsStandardTablePane(const wxTableViewContainerWindow* pane) const;
    bool RemoveTablePane(wxTableViewContainerWindow* pane);
    bool RemoveTablePaneByName(const wxString& tableName);
    void RemoveAllTablePanes();
    void CollectTablePanes(std::vector<wxTableViewContainerWindow*>& panes, const wxString& schemaName,
                           bool addedOnly) const;
    void SelectTablePane(const wxString& tableName, int recordIndex);
    void ShowTablePage(const wxString& tableName, int recordIndex) { SelectTablePane(tableName, recordIndex); }
    wxBitmap GetSchemaIcon(const wxString& tableName) const;
    // The tab picture of the table's pane, built-in or added, from its schema.
    void UpdateTablePaneIcon(const wxString& tableName);
    // The same for every table pane whose table belongs to the schema (every pane for an empty name).
    void UpdateSchemaIcons(const wxString& schemaName);
    // The built-in tables' tabs back to their own pictures, once no project is bound to them.
    void ResetStandardTablePaneIcons();
    void CommitTableViews();
    wxTableViewContainerWindow* GetStandardTablePane(int index) const;
    const std::vector<wxTableViewContainerWindow*>& GetAddedTablePanes() const { return m_addedTablePanes; }

private:
    qmPlotweaveNotebook* CreateNotebook(qmPlotweaveWindow* window, int id, const wxString& name,
                                        const wxString& paneName, int direction, int position,
                                        const wxSize& bestSize);
    void AddPanePage(qmPlotweaveNotebook* notebook, wxWindow* page, const wxString& caption,
                     const wxString& paneName);
    wxTableViewContainerWindow* CreateTableView(wxWindow* parent, const wxString& tableName, int controllerFlags) const;
    void CreateStandardTablePane(int index, const wxString& tableName, qmPlotweaveNotebook* notebook);
    wxToolBarCustomisationInfo* FindToolbarDescription() const;

    qmPlotweaveContainerWindow* m_mainSheetContainer = nullptr;
    qmPlotweaveEditorWindow* m_currentEditorWindow = nullptr;
    qmPlotweaveEditorWindow* m_mainEditorWindow = nullptr;
    wxHtmlWindow* m_reportWindow = nullptr;
    wxWindow* m_reportPane = nullptr;
    wxWindow* m_reportTemplateChoice = nullptr;
    qmPlotweaveWindow* m_owner;
    wxWindow* m_notesPane = nullptr;
    qmPlotweaveEditorAndLabelWindow* m_mainEditorAndLabelWindow = nullptr;
    qmPlotweaveTreeViewWindow* m_outlineTree = nullptr;
    qmProjectOutlineWindow* m_outlinePane = nullptr;
    wxDockContainerWindow* m_dockContainer = nullptr;
    qmPlotweaveNotebook* m_projectNotebook = nullptr;
    qmPlotweaveNotebook* m_editorsNotebook = nullptr;
    qmPlotweaveNotebook* m_sheetsNotebook = nullptr;
    wxWeakRef<wxFrame> m_floatingEditor;
    wxAuiManager m_auiManager{nullptr, qmPLOTWEAVE_AUI_FLAGS};
    wxString m_defaultPerspective;
    wxTableViewContainerWindow* m_standardTablePanes[3] = {nullptr, nullptr, nullptr};
    // The docked card editor panes; the annotation and properties tabs are placeholders until their
    // classes exist.
    mutable qmPlotweaveEditWindows m_dockedEditWindows{qmPlotweaveEditWindows::PlacementDocked};
    wxWindow* m_summaryPane = nullptr;
    wxWindow* m_contentPane = nullptr;
    wxWindow* m_annotationPane = nullptr;
    wxWindow* m_propertiesPane = nullptr;
    wxWindow* m_tagSearchPane = nullptr;
    wxCustomisableToolBar* m_toolBar = nullptr;
    wxComboBox* m_levelChoice = nullptr;
    std::vector<wxTableViewContainerWindow*> m_addedTablePanes;
};

// The outline tool's page.
class qmPlotweaveWindow : public wxWindow
{
public:
    qmPlotweaveWindow() : m_windows(this) {}
    qmPlotweaveWindow(wxWindow* parent, wxWindowID id);
    ~qmPlotweaveWindow() override;

    qmPlotweaveWindows& GetWindows() { return m_windows; }
    const qmPlotweaveWindows& GetWindows() const { return m_windows; }
    qmPlotweaveView* GetView() const { return m_view; }
    void SetView(qmPlotweaveView* view) { m_view = view; }

    // Selects the page holding the sheet's container; false when it has none or no notebook holds it.
    bool SelectSheetPage(qmPlotweaveSheet* sheet);
    bool ShowSheetPage(qmPlotweaveSheet* sheet) { return SelectSheetPage(sheet); }
    // A new tags menu for the document (the window keeps it; the caller pops it up).
    wxMenu* CreateTagsMenu(qmPlotweaveDocument* document);
    wxMenu* GetTagsMenu() const { return m_tagsMenu; }

    void OnNotebookPageChanged(wxAuiNotebookEvent& event);

private:
    // The rest of a page change for a new page; true when the event was fully handled.
    bool HandleSheetPageChange(wxAuiNotebook* notebook, int oldSelection, wxWindow* newPage);
    void RefreshReportIfPending(wxWindow* newPage);
    void OnPreferences(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnUpdateAlwaysEnabled(wxUpdateUIEvent& event);

    qmPlotweaveWindows m_windows;
    qmPlotweaveView* m_view = nullptr;
    wxMenu* m_tagsMenu = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qmPlotweaveWindow);
    wxDECLARE_EVENT_TABLE();
};

// Fills the toolbar description "Plotweave" with the outline toolbar's items.
void DescribePlotweaveToolbar(wxToolBarCustomisationInfo& description);
