// The project framework's one central object: it holds the open projects, the document templates,
// the views, the search results and the clipboard document, and it is the holder of the program's
// configuration store, through which every part of the program reads and writes its settings.
//
// Contract for callers:
// - There is one manager per run; every subsystem reaches it through GetProjectManager(). The most
//   recently constructed manager is the one returned; none once that manager is destroyed.
// - Settings are keyed "Group/Key". Without a store every Read answers false with the caller's value
//   unchanged (unless GetDefaultSetting supplies one) and every Write answers false.
// - An application adapts the framework by deriving from this class and overriding its virtual
//   operations. The slot list below is complete; operations whose subsystem has not been built yet
//   answer false or none.
#pragma once

#include "projects/htmlprinting.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/aui/framemanager.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/fdrepdlg.h>
#include <wx/filehistory.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/hashmap.h>
#include <wx/icon.h>
#include <wx/imaglist.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/treebase.h>
#include <wx/variant.h>

#include <functional>

class wxConfigBase;
class wxDC;
class wxFrame;
class wxHtmlEasyPrinting;
class wxOutputStream;
class wxTextOutputStream;
class wxTextCtrl;
class wxUITheme;
class wxAuiNotebook;
class wxWindow;

class pmContainerWindow;
class pmDocument;
class pmDocumentTemplate;
class pmModule;
class pmMultiDocumentContainerWindow;
class pmProject;
class pmRootDocument;
class pmSearchData;
class pmSearchReportCtrl;
class pmTreeCtrl;
class pmView;
class pmViewList;
class pmWorkspace;

WX_DECLARE_STRING_HASH_MAP(int, pmImageIndexTable);

// Visits the document and its subtree in tree order (a document, then its children's subtrees) until
// visit answers false; answers whether the walk ran to the end. Linear in the subtree's size.
bool pmVisitDocuments(pmDocument* start, const std::function<bool(pmDocument*)>& visit);

// Ids of GetTerm and GetColour.
enum
{
    pmTERM_PROJECTS = 5,
    pmTERM_PROJECT = 6,
    pmTERM_DOCUMENTS = 7,
    pmTERM_DOCUMENT = 8
};
enum
{
    pmCOLOUR_HEADER = 3,
    pmCOLOUR_BUTTON_FACE = 4
};

// The first start's window: 80 % of a work area higher than 600 pixels, centred in it (the area's
// own origin is not added), or the whole area when it is 600 pixels high or less.
wxRect pmDefaultMainWindowRect(const wxRect& workArea);

// A stored rectangle that lies on no connected display is moved onto display 0's work area.
wxRect pmBringRectOntoDisplay(const wxRect& rect);

class pmProjectManager : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(pmProjectManager);

public:
    pmProjectManager();
    ~pmProjectManager() override;

    static pmProjectManager* GetProjectManager();

    // Configuration store. With owns set the manager deletes the store when it is destroyed.
    void SetConfig(wxConfigBase* config, bool owns = true);
    wxConfigBase* GetConfig() const { return m_config; }

    bool ReadBool(const wxString& key, bool* value);
    bool ReadString(const wxString& key, wxString* value);
    bool ReadLong(const wxString& key, long* value);
    bool ReadInt(const wxString& key, int* value);
    bool ReadBool(const wxString& key, bool& value) { return ReadBool(key, &value); }
    bool ReadString(const wxString& key, wxString& value) { return ReadString(key, &value); }
    bool ReadLong(const wxString& key, long& value) { return ReadLong(key, &value); }
    bool ReadInt(const wxString& key, int& value) { return ReadInt(key, &value); }

    bool GetBoolSetting(const wxString& key, bool defaultValue);
    wxString GetStringSetting(const wxString& key, const wxString& defaultValue);
    long GetLongSetting(const wxString& key, long defaultValue);
    int GetIntSetting(const wxString& key, int defaultValue);
    wxVariant GetDefaultSettingOr(const wxString& key, const wxVariant& defaultValue);

    bool WriteBool(const wxString& key, bool value);
    bool WriteString(const wxString& key, const wxString& value);
    bool WriteLong(const wxString& key, long value);
    bool WriteInt(const wxString& key, int value);

    // The same load and save with the attached store; false without one.
    bool LoadSettings();
    bool SaveSettings();

    // Options the application sets at start-up.
    void SetHeaderColour(const wxColour& colour) { m_headerColour = colour; }
    const wxColour& GetHeaderColour() const { return m_headerColour; }
    void SetPerProjectDataFolder(bool on) { m_perProjectDataFolder = on; }
    bool GetPerProjectDataFolder() const { return m_perProjectDataFolder; }
    void SetNewProjectFileKind(int kind) { m_newProjectFileKind = kind; }
    int GetNewProjectFileKind() const { return m_newProjectFileKind; }
    void SetHeaderStyle(int style) { m_headerStyle = style; }
    int GetHeaderStyle() const { return m_headerStyle; }
    void SetHeaderDragUndocks(bool on) { m_headerDragUndocks = on; }
    bool GetHeaderDragUndocks() const { return m_headerDragUndocks; }
    void SetUpdateFrameTitles(bool on) { m_updateFrameTitles = on; }
    bool GetUpdateFrameTitles() const { return m_updateFrameTitles; }
    void SetMultiDocumentMode(bool on);
    bool GetMultiDocumentMode() const { return m_multiDocumentMode; }
    bool IsNotebookMode() const { return m_notebookDocuments; }
    wxAuiManager& GetAuiManager() { return m_auiManager; }

    void SetResourcePrefix(const wxString& prefix) { m_resourcePrefix = prefix; }
    const wxString& GetResourcePrefix() const { return m_resourcePrefix; }
    void SetAppName(const wxString& name) { m_appName = name; }
    void SetProjectExtension(const wxString& extension) { m_projectExtension = extension; }
    void SetWebAddress(const wxString& address) { m_webAddress = address; }
    void SetAppIcon(const wxIcon& icon) { m_appIcon = icon; }
    void SetTheme(wxUITheme* theme) { m_theme = theme; }
    wxUITheme* GetTheme() const { return m_theme; }
    void SetPrinter(wxHtmlEasyPrinting* printer) { m_printer = printer; }
    wxHtmlEasyPrinting* GetPrinter() const { return m_printer; }
    void SetFrame(wxFrame* frame) { m_frame = frame; }
    void SetTreeCtrl(pmTreeCtrl* tree) { m_treeCtrl = tree; }
    pmTreeCtrl* GetTreeCtrl() const { return m_treeCtrl; }
    void SetSearchReportCtrl(pmSearchReportCtrl* list) { m_searchListCtrl = list; }
    pmSearchReportCtrl* GetSearchReportCtrl() const { return m_searchListCtrl; }
    void SetWorkspace(pmWorkspace* workspace) { m_workspace = workspace; }
    pmWorkspace* GetWorkspace() const { return m_workspace; }
    void SetOutputWindow(wxTextCtrl* window) { m_outputWindow = window; }
    wxTextCtrl* GetOutputWindow() const { return m_outputWindow; }
    pmRootDocument* GetRootDocument() const { return m_rootDocument; }

    int GetThumbnailWidth() const { return m_thumbnailWidth; }
    int GetThumbnailHeight() const { return m_thumbnailHeight; }
    void SetThumbnailSize(int width, int height)
    {
        m_thumbnailWidth = width;
        m_thumbnailHeight = height;
    }

    // HTML rendering flags, set for the duration of printing or an export.
    void SetHtmlRenderingFlags(int flags) { m_htmlRenderingFlags = flags; }
    int GetHtmlRenderingFlags() const { return m_htmlRenderingFlags; }
    void SetMovingDocuments(bool moving) { m_movingDocuments = moving; }
    bool IsMovingDocuments() const { return m_movingDocuments; }

    wxImageList& GetImageList() { return m_imageList; }
    wxFileHistory& GetFileHistory() { return m_fileHistory; }
    // Adds a file to the history and keeps the history in the store's group named by
    // SetKeptFileHistoryGroup (when one is named), written at once: after an abnormal end the list still
    // names what the writer had open.
    void AddToFileHistory(const wxString& path);
    void SetKeptFileHistoryGroup(const wxString& group) { m_keptFileHistoryGroup = group; }
    void KeepFileHistory();
    wxFindReplaceData& GetFindReplaceData() { return m_findReplaceData; }
    const wxArrayString& GetRememberedProjects() const { return m_rememberedProjects; }
    // The open-project list as a module's settings load restores it (ReopenProjects opens it).
    void SetRememberedProjects(const wxArrayString& paths) { m_rememberedProjects = paths; }
    const wxList& GetProjects() const { return m_projects; }
    const wxList& GetViews() const { return m_views; }
    const wxList& GetTemplates() const { return m_templates; }
    pmDocument* GetClipboardDocument() const { return m_clipboardDocument; }
    pmProject* GetClipboardProject() const { return m_clipboardProject; }
    int GetNewProjectCounter() const { return m_newProjectCounter; }

    // The main window rectangle and state as loaded, kept up to date by the window when it closes.
    wxRect GetMainWindowRect() const { return wxRect(m_mainWindowX, m_mainWindowY, m_mainWindowWidth, m_mainWindowHeight); }
    void SetMainWindowRect(const wxRect& rect);
    int GetMainWindowStatus() const { return m_mainWindowStatus; }
    void SetMainWindowStatus(int status) { m_mainWindowStatus = status; }
    void SetDefaultWindowRect(const wxRect& rect);
    int GetWorkspaceSplitterSize() const { return m_workspaceSplitterSize; }
    void SetWorkspaceSplitterSize(int size) { m_workspaceSplitterSize = size; }
    int GetTopLevelSplitterSize() const { return m_topLevelSplitterSize; }
    void SetTopLevelSplitterSize(int size) { m_topLevelSplitterSize = size; }

    // Files written while rendering documents for printing; DeleteTemporaryFiles removes them.
    void AddTemporaryFile(const wxString& path) { m_temporaryFiles.Add(path); }
    void DeleteTemporaryFiles();
    void ForgetTemporaryFiles() { m_temporaryFiles.Clear(); }
    void DeleteTempPrintFiles() { DeleteTemporaryFiles(); }

    // The window laid out over a frame's client area: the second slot when set, else the first.
    void SetClientWindows(wxWindow* first, wxWindow* second)
    {
        m_clientWindow1 = first;
        m_clientWindow2 = second;
    }
    wxWindow* GetClientWindow() const { return m_clientWindow2 ? m_clientWindow2 : m_clientWindow1; }
    const wxArrayString& GetTemporaryFiles() const { return m_temporaryFiles; }

    // The working folder of the tools (empty until set) and the files an export wrote.
    const wxString& GetWorkingFolder() const { return m_workingFolder; }
    void SetWorkingFolder(const wxString& folder) { m_workingFolder = folder; }
    void AddExportedFile(const wxString& path) { m_exportedFiles.Add(path); }
    void ClearExportedFiles() { m_exportedFiles.Clear(); }
    const wxArrayString& GetExportedFiles() const { return m_exportedFiles; }

    // "project%d" with the new-project counter, which then goes up by one.
    wxString GetNewProjectName();

    // Empties the file history of projects.
    bool ClearFileHistory();
    // The first frame met going up from the focused window, else GetFrame().
    wxFrame* GetActiveFrame();
    // The document container window of the active frame, and its current pane; none when missing.
    pmMultiDocumentContainerWindow* GetActiveContainerWindow();
    pmContainerWindow* GetActivePane();
    // Every view of a project document or of the root document.
    static pmViewList& GetAllViews();
    // Rebuilds a document's tree items (its whole branch) under the parent's item.
    bool RefreshTreeBranch(pmDocument* document, pmDocument* parent);
    // Walks the whole tree in order and forgets every document's tree item (the items are gone).
    void ForgetTreeItems(pmDocument* document);
    // Whether a ShowDocument call is running (nested calls do nothing).
    static bool IsShowingDocument();
    // A view whose pane is being destroyed: it leaves the view list (or stops being the root view).
    void ForgetView(pmView* view);

    // ---- Virtual operations, in slot order ----
    virtual pmMultiDocumentContainerWindow* GetContainerWindow(wxWindow* frame);
    virtual pmDocument* GetSelectedDocument(int mode = 2);
    // The project of the selected document; when nothing is selected, or the selection belongs to no
    // project (the top item above the projects), the only open project when exactly one is open.
    virtual pmProject* GetCurrentProject();
    // Called by the project tree when the current project changes; empty here.
    virtual void OnCurrentProjectChanged(pmProject* project) { (void)project; }
    virtual wxString GetAppName() const;
    virtual wxString GetAppFolder() const;
    virtual wxString GetWebAddress() const;
    virtual wxIcon GetAppIcon() const;
    virtual wxString GetProjectExtension() const;
    virtual bool Initialise(const wxString& appFolder);
    virtual bool ShutDown();
    virtual bool SaveSettings(wxConfigBase* config);
    virtual bool LoadSettings(wxConfigBase* config);
    virtual bool RebuildTree();
    virtual wxFrame* GetFrame();
    virtual wxFrame* CreateFrame(wxWindowID id, const wxString& title, const wxIcon& icon, long style);
    virtual bool SetUpFrame(wxFrame* frame, long styleFlags);
    virtual bool CreateMenuBar(wxFrame* frame, bool undocked);
    virtual bool CreateToolBar(wxFrame* frame, bool undocked);
    virtual wxTextCtrl* CreateOutputWindow(wxWindow* parent);
    virtual pmDocument* CreateDocument(const wxString& title, pmDocumentTemplate* docTemplate, pmDocument* parent,
                                       pmMultiDocumentContainerWindow* container, long extra);
    virtual pmDocument* CreateDocumentOfClass(const wxString& title, wxClassInfo* docClass, pmDocument* parent,
                                              pmMultiDocumentContainerWindow* container, long extra);
    virtual bool DeleteDocumentWithQuestion(pmMultiDocumentContainerWindow* container);
    virtual bool DeleteDocument(pmDocument* document);
    virtual bool AddView(pmView* view);
    virtual bool RemoveView(pmView* view);
    virtual bool AddTemplate(pmDocumentTemplate* docTemplate);
    virtual pmDocumentTemplate* FindTemplateForClass(wxClassInfo* docClass);
    virtual pmDocumentTemplate* FindTemplateByTypeName(const wxString& typeName);
    pmDocumentTemplate* FindTemplateByType(const wxString& typeName) { return FindTemplateByTypeName(typeName); }
    virtual pmDocumentTemplate* FindTemplateByExtension(const wxString& extension);
    // The kind a framework folder (one that also holds a text, as the recovered files' folder and the
    // folders of the older project forms are) is made as: the text folder when a tool registers one, else
    // the first folder kind the writer can make (the scrapbook's folder scrap), so that such a folder is
    // never lost for want of its kind. Null when the tool has no folder kind at all.
    pmDocumentTemplate* FindTextFolderTemplate();
    virtual pmDocumentTemplate* FindTemplateByDescription(const wxString& description);
    virtual bool DeleteTemplates();
    virtual bool IsProjectOpen(const wxString& path);
    virtual bool AddProject(pmProject* project);
    virtual bool RemoveProject(pmProject* project);
    virtual bool HasProject(pmProject* project);
    virtual bool RememberOpenProjects();
    virtual bool ReopenProjects();
    virtual bool OpenMostRecentProject();
    virtual bool ExpandTree(pmTreeCtrl* tree, pmDocument* document, int depth);
    virtual bool AddDocumentToTree(pmDocument* document, const wxTreeItemId& parent);
    virtual bool AddDocumentItems(pmTreeCtrl* tree, pmDocument* document, const wxTreeItemId& parent);
    virtual bool UpdateTreeItem(long argument);
    virtual bool OnUpdateTreeItem(pmTreeCtrl* tree, long argument);
    virtual wxTreeItemId AddTreeItem(pmTreeCtrl* tree, pmDocument* document, const wxTreeItemId& parent);
    virtual bool DeleteAllProjectDocuments();
    virtual bool CloseAllViews();
    virtual bool UpdateAllTitles();
    virtual bool RefreshDocumentImage(pmDocument* document);
    virtual bool RefreshAllViews();
    virtual bool ShowHelp(const wxString& topic, wxWindow* window);
    bool ShowHelpTopic(const wxString& topic, wxWindow* window) { return ShowHelp(topic, window); }
    virtual bool HandleLink(const wxString& link);
    virtual bool ExitModule(pmModule* module);
    virtual bool ShowDocumentInFrame(pmDocument* document, bool selectInTree, pmDocument* toSelect);
    virtual bool ShowDocument(pmDocument* document, pmMultiDocumentContainerWindow* container, bool selectInTree,
                              pmDocument* toSelect);
    virtual bool CloseView(pmDocument* document, pmMultiDocumentContainerWindow* container, bool keepView,
                           bool destroyFrame, int replacing);
    virtual bool ActivateDocument(pmDocument* document, bool selectInTree, pmDocument* toSelect);
    virtual bool DockDocument(pmDocument* document);
    virtual bool UndockDocument(pmDocument* document, const wxRect* rect);
    virtual bool CanUndock(pmView* view);
    virtual void OnFrameHook();
    virtual bool ApplyShowDocToolBar();
    // Filters list per-project document numbers (pmDocument::GetFileId); null prints every document.
    virtual bool PrintOrPreview(pmDocument* document, bool print, bool wholePage, int printingFlag,
                                const wxArrayLong* filter);
    virtual bool WriteDocumentHtmlForPrinting(pmDocument* document, wxTextOutputStream& stream, bool recurse,
                                              const wxArrayLong* filter);
    virtual bool CutDocument(pmDocument* document);
    virtual bool DeleteDocumentNow(pmDocument* document);
    virtual bool CopyDocument(pmDocument* document);
    virtual bool RenameDocument(pmDocument* document);
    virtual bool PasteDocument(pmDocument* parent, pmDocument* sibling);
    virtual bool CanPaste(pmDocument* parent, pmDocument* sibling);
    virtual bool CanCut(pmDocument* document);
    virtual bool CanDelete(pmDocument* document);
    virtual bool CanCopy(pmDocument* document);
    virtual bool CanRename(pmDocument* document);
    virtual bool ClearClipboard();
    virtual bool CanSortFolder();
    virtual bool SortFolder();
    virtual bool ForgetClipboardOf(pmProject* project);
    virtual bool SetClipboardDocument(pmDocument* document);
    virtual bool CanImportIntoDocument();
    virtual bool ImportIntoDocument(wxWindow* window);
    virtual bool CanExploreProject();
    virtual bool ExploreProjectFolder();
    virtual bool CanShowProjectProperties();
    virtual bool ShowProjectProperties(wxWindow* parent);
    virtual bool CanExportProject();
    virtual bool ExportProject();
    virtual wxString GetArtFileName(const wxString& artId);
    virtual bool NumberDocuments();
    virtual pmDocument* FindDocumentByNumber(int number);
    // Choice codes: 1 try again, 2 cancel the operation, 3 continue as if saved, 4 nothing chosen.
    virtual int AskDocumentSavingProblem(pmDocument* document, const wxString& fileName);
    virtual int AskProjectSavingProblem(pmProject* project, const wxString& fileName);
    int AskSaveFailure(pmDocument* document, const wxString& fileName)
    {
        return AskDocumentSavingProblem(document, fileName);
    }
    virtual pmProject* OpenProjectWithDialog(bool closeOthers);
    // A file chosen in the Open dialog that the program opens elsewhere (another tool's document): the
    // override opens it there and answers true, and the dialog's road stops without a word of its own.
    virtual bool OpenChosenFileElsewhere(const wxString& /*path*/) { return false; }
    virtual pmProject* OpenProject(const wxString& path, bool closeOthers);
    // Opens the recent project that a history command (the file history's base id onwards) names;
    // false, nothing done, when the id names no entry of the history.
    bool OpenHistoryProject(int commandId, bool closeOthers);
    virtual bool SaveAllProjects(bool noQuestions);
    virtual bool SaveAllProjectsNow();
    virtual bool SaveProjectAs();
    virtual pmProject* NewProject(const wxString& path, bool closeOthers);
    virtual pmProject* NewProjectWithDialog();
    virtual bool CloseCurrentProject();
    virtual bool CloseAllProjects();
    virtual bool PrintDocument();
    virtual bool CanPrintDocument();
    virtual bool PreviewDocument();
    virtual bool PageSetup();
    virtual bool EditTitleOf(pmMultiDocumentContainerWindow* container);
    virtual bool EditTitle(pmContainerWindow* pane);
    virtual bool PasteBeforeSelection();
    virtual bool PasteAfterSelection();
    virtual bool PasteIntoSelection();
    virtual bool ReservedTreeCommand1();
    virtual bool ReservedTreeCommand2();
    virtual bool CutSelection();
    virtual bool CopySelection();
    virtual bool DeleteSelection();
    virtual bool RenameSelection();
    virtual bool CanPasteBeforeSelection();
    virtual bool CanPasteAfterSelection();
    virtual bool CanPasteIntoSelection();
    virtual bool CanReservedTreeCommand1();
    virtual bool CanReservedTreeCommand2();
    virtual bool CanCutSelection();
    virtual bool CanCopySelection();
    virtual bool CanDeleteSelection();
    virtual bool CanRenameSelection();
    virtual bool Search(const wxString& query);
    virtual bool FirstSearchResult();
    virtual bool LastSearchResult();
    virtual bool NextSearchResult();
    virtual bool PreviousSearchResult();
    virtual bool ShowSearchResult(pmSearchData* result);
    virtual bool CanSearch();
    virtual bool HasSearchResults();
    virtual bool HasSearchResults(int kind);
    virtual bool HasNextSearchResult();
    virtual bool HasPreviousSearchResult();
    virtual bool IsSearching();
    virtual wxList& GetSearchResults();
    virtual wxList::compatibility_iterator GetCurrentSearchResult();
    virtual void SetCurrentSearchResult(wxList::compatibility_iterator node);
    virtual bool RemoveSearchResultsFor(pmDocument* document);
    virtual bool ClearSearchResults();
    virtual bool AddSearchResult(pmSearchData* result);
    virtual pmDocument* NewDocument(pmDocumentTemplate* docTemplate, pmMultiDocumentContainerWindow* container,
                                    long extra, bool askTitle);
    virtual pmDocument* NewDocumentOfClass(wxClassInfo* docClass, pmMultiDocumentContainerWindow* container,
                                           long extra, bool askTitle);
    virtual pmDocument* NewDocumentWithDialog(wxWindow* parent, pmMultiDocumentContainerWindow* container);
    virtual bool CanCreateDocument();
    virtual pmDocument* GetParentForNewDocument();
    virtual bool GoToPreviousDocument(pmMultiDocumentContainerWindow* container);
    virtual bool GoToNextDocument(pmMultiDocumentContainerWindow* container);
    virtual bool CanCreateFromClipboard();
    // For update handlers, which must not ask the clipboard itself: whether a document could be made
    // from the clipboard, judged from the clipboard state last heard (text or a picture on it).
    virtual bool ClipboardMayCreateDocument();
    virtual pmDocument* CreateFromClipboard(pmMultiDocumentContainerWindow* container);
    // Tells the writer that the clipboard holds nothing a document can be made of.
    void ShowNothingToPaste();
    virtual bool AddImage(const wxString& name, const wxBitmap& bitmap);
    virtual int GetImageIndex(const wxString& name);
    virtual int MessageBox(const wxString& message, const wxString& caption = wxEmptyString,
                           long style = wxOK | wxCENTRE, wxWindow* parent = nullptr, int x = wxDefaultCoord,
                           int y = wxDefaultCoord);
    // Starts a program from an argument list (program first), without waiting and without a shell.
    virtual bool Execute(const wxArrayString& argv);
    virtual wxFrame* CreateUndockedFrame(const wxRect* rect);
    virtual pmProject* CreateProjectObject();
    virtual pmRootDocument* CreateRootDocument();
    virtual bool GetDefaultSetting(const wxString& key, wxVariant& value);
    virtual wxString GetFrameTitle(pmDocument* document);
    virtual void OnSearchFinished();
    virtual wxFont GetDefaultFont();
    virtual wxColour GetColour(int kind);
    virtual wxString GetTerm(int kind, bool capitalise = false);
    virtual void OnDocumentHook();
    virtual pmDocument* GetNextDocument(pmDocument* document, pmDocument* limit);
    virtual pmDocument* GetNextSibling(pmDocument* document);
    virtual pmDocument* GetFirstChild(pmDocument* document);
    virtual pmDocument* GetPreviousDocument(pmDocument* document);
    virtual pmDocument* GetPreviousSibling(pmDocument* document);
    virtual pmDocument* GetLastDescendant(pmDocument* document);
    virtual int CompareDocuments(pmDocument* first, pmDocument* second, int column);
    virtual bool TileBitmap(const wxRect& rect, wxDC& dc, const wxBitmap& bitmap);
    virtual bool ShellOpen(const wxString& path);
    bool OpenUrl(const wxString& path) { return ShellOpen(path); }
    virtual bool ApplyTheme();

protected:
    // Hands a written print file to the HTML printer: prints it, or previews it when print is false. A
    // print the writer cancelled in the print dialog is told apart from a failure.
    virtual pmPrintOutcome SendHtmlFileToPrinter(const wxString& path, bool print);

    // The term with its first letter in upper case when asked.
    static wxString CapitaliseTerm(const wxString& term, bool capitalise);

    // Applies the work area of display 0 when neither a stored nor a default rectangle is known.
    void LoadMainWindowRect(wxConfigBase* config);

    pmRootDocument* m_rootDocument = nullptr;
    int m_newProjectCounter = 1;
    wxList m_projects;
    wxBitmap m_spareBitmap1, m_spareBitmap2;
    wxString m_resourcePrefix;
    int m_thumbnailWidth = 128;
    int m_thumbnailHeight = 128;
    pmView* m_rootView = nullptr;
    wxImageList m_imageList;
    wxList m_searchResults;
    wxList::compatibility_iterator m_currentSearchResult;
    pmDocument* m_clipboardDocument = nullptr;
    pmProject* m_clipboardProject = nullptr;
    wxList m_views;
    wxList m_templates;
    wxString m_appName;
    wxString m_projectExtension;
    wxIcon m_appIcon;
    wxString m_webAddress;
    wxString m_appFolder;
    pmImageIndexTable m_imageIndexTable;
    int m_clientInt1 = 0, m_clientInt2 = 0;
    wxWindow* m_clientWindow1 = nullptr;
    wxWindow* m_clientWindow2 = nullptr;
    int m_clientInt3 = 0;
    pmTreeCtrl* m_treeCtrl = nullptr;
    pmSearchReportCtrl* m_searchListCtrl = nullptr;
    pmWorkspace* m_workspace = nullptr;
    wxTextCtrl* m_outputWindow = nullptr;
    wxArrayString m_temporaryFiles;
    wxHtmlEasyPrinting* m_printer = nullptr;
    wxFileHistory m_fileHistory;
    wxString m_keptFileHistoryGroup;
    wxArrayString m_rememberedProjects;
    bool m_perProjectDataFolder = false;
    bool m_multiDocumentMode = true;
    int m_mainWindowX = -1, m_mainWindowY = -1, m_mainWindowWidth = -1, m_mainWindowHeight = -1;
    int m_defaultWindowX = -1, m_defaultWindowY = -1, m_defaultWindowWidth = -1, m_defaultWindowHeight = -1;
    int m_mainWindowStatus = 0;
    int m_workspaceSplitterSize = 200;
    int m_topLevelSplitterSize = 300;
    wxConfigBase* m_config = nullptr;
    bool m_ownsConfig = true;
    wxFindReplaceData m_findReplaceData;
    wxColour m_headerColour;
    bool m_notebookDocuments = false;
    int m_newProjectFileKind = 1;
    bool m_movingDocuments = false;
    wxAuiManager m_auiManager;
    wxUITheme* m_theme = nullptr;
    wxFrame* m_frame = nullptr;
    int m_headerStyle = 27;
    bool m_headerDragUndocks = true;
    bool m_updateFrameTitles = true;
    int m_htmlRenderingFlags = 0;
    wxString m_workingFolder;
    wxArrayString m_exportedFiles;
    // While AddDocumentItems adds a document's children in order: the child added just before, so that
    // AddTreeItem need not search the sibling list for it (a wide folder would rebuild in square time).
    pmDocument* m_previousItemHint = nullptr;

    wxDECLARE_NO_COPY_CLASS(pmProjectManager);
};

// Gives the notebook the tab art of the running manager's theme while that theme is on; otherwise the
// notebook keeps the toolkit's art.
void pmApplyThemeTabArt(wxAuiNotebook* notebook);
