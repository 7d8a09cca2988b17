// The program's main window: it holds every tool as a page of its tool book (or, in outliner-only mode,
// the outliner alone), the status bar and the AUI layout, and it routes every event so that each menu
// command, toolbar click and shortcut reaches the tool the writer is looking at, once.
//
// Contract:
// - The application makes exactly one primary window at start-up; only it becomes the project manager's
//   frame. Further windows (outliner-only, for further outlines) come from FindOrCreatePlotweaveFrame.
// - All main windows are listed in sm_mainFrames in creation order while they exist.
// - Every event enters through ProcessEvent: the outliner's outline view is made the current view of its
//   document manager, command events (not update-UI requests) let it commit the card editors' typing, and
//   the frame's router (qmFrameEventHandler) does the rest.
// - Once the window's destruction has begun, or once its document manager has been deleted (the
//   application deletes it at exit, possibly before the window goes), events reach the plain frame only:
//   no tool, view or document manager is asked, since any of them may be gone.
// - The tool windows come with their tools; until a tool is built its member stays null and every stage
//   skips it. What the window needs of tool windows goes through qmToolWindowHooks (toolhooks.h).
#pragma once

#include "toolhost/mainframeinterface.h"
#include "toolhost/toolwindows.h"
#include "mainwindow/framehandler.h"

#include <wx/aui/framemanager.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

class wxAcceleratorEntry;
class wxActivateEvent;
class wxAuiManagerEvent;
class wxAuiNotebookEvent;
class wxCloseEvent;
class wxCountdownEvent;
class wbViewEvent;
class wxBitmap;
class wxCustomisableToolBar;
class wxMenu;
class wxToolBarCustomisationInfo;
class wxUpdateUIEvent;
class wxRichTextCtrl;
class wxRichTextStyleSheet;
class wxHtmlHelpController;
class wxSwitcherItems;
class wxExternalControllerBook;
class wxAuiNotebook;
class qmFindReplaceDialog;
class qmGlobalSearchDialog;
class qmPlotweaveDocument;
class qmMainFrameToolHost;
class qmTopLevelToolBook;

// The tool numbers of GetCurrentToolId (7 is never given).
enum
{
    qmTOOL_PLOTWEAVE = 1,
    qmTOOL_SCRAPBOOK = 2,
    qmTOOL_NOTEBOOK = 3,
    qmTOOL_JOURNAL = 4,
    qmTOOL_COOKIES = 5,
    qmTOOL_WEB = 6,
    qmTOOL_BOOKSHELF = 8,
    qmTOOL_HOME = 9,
    qmTOOL_PINBOARD = 10,
    qmTOOL_NAME_GENERATOR = 11
};


// Commands and windows of the main toolbar.
enum
{
    qmID_TOGGLE_CARD_CONTENT_TOOLBAR = 4402,
    qmID_TOGGLE_MAIN_TOOLBAR = 4603,
    qmID_MAIN_TOOLBAR_SEARCH = 4833,
    qmID_SWITCH_WINDOW = 4834,
    qmID_CUSTOMISE_TOOLBARS_DIALOG = 10011
};

// Wakes idle processing every time it fires, so idle-time work runs without user input.
class qmWakeUpIdleTimer : public wxTimer
{
public:
    void Notify() override;
};

class qmAuiManager : public wxAuiManager
{
public:
    qmAuiManager(wxWindow* managedWindow = nullptr, unsigned int flags = wxAUI_MGR_DEFAULT)
        : wxAuiManager(managedWindow, flags)
    {
    }

private:
    // The pin button on a maximised pane restores the pane first.
    void OnPaneButton(wxAuiManagerEvent& event);

    wxDECLARE_CLASS(qmAuiManager);
    wxDECLARE_EVENT_TABLE();
};

class qmMainFrame : public wxDocParentFrame, public qmMainFrameInterface
{
    friend class qmFrameEventHandler;

public:
    qmMainFrame(bool primary, bool plotweaveOnly, wxDocManager* docManager, wxFrame* parent, wxWindowID id,
                const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    ~qmMainFrame() override;

    bool ProcessEvent(wxEvent& event) override;

    // The oldest window whose outliner shows no outline, else a new outliner-only window, shown.
    static qmMainFrame* FindOrCreatePlotweaveFrame(bool plotweaveOnly);
    static wxList sm_mainFrames;

    // The tool number of the selected page (see the enum); 1 in outliner-only mode.
    int GetCurrentToolId();
    // The frame's processing as a document parent frame: the outline document manager, then the frame's
    // own table.
    bool ProcessWithDocManager(wxEvent& event);

    // Product name, then " - [" + the shown document's title + "]" when there is one; set only on change.
    void UpdateTitle();
    // The selected page's window (the outliner's inner window for its dock container); the outliner window
    // without a tool book. The active one is the home page's shown desktop page instead of the home window.
    wxWindow* GetCurrentToolWindow();
    wxWindow* GetActiveToolWindow();
    // The open document's title in the tool window ("*" when modified); empty for other windows.
    wxString GetDocumentTitleForWindow(wxWindow* window);
    // "The Journal", "The Notebook", ... for a window inside a tool window; empty for a window of no tool.
    wxString GetToolTitleForWindow(wxWindow* window);
    // The status bar with the welcome text in field 0.
    void CreateMainStatusBar();

    // ---- Shortcuts, menus and toolbars (mainframe_menus.cpp, mainframe_toolbar.cpp) ----
    // Room the caller's array must have for BuildAcceleratorEntries.
    enum { qmMAX_MAIN_ACCELERATORS = 40 };
    // Fills the array with the window's shortcuts in order; returns their number (21).
    static int BuildAcceleratorEntries(wxAcceleratorEntry* entries);
    // The editor's Format menu, owned by the caller (the menu bar and the card content editor use it).
    static wxMenu* CreateFormatMenu();
    // Appends the main toolbar's tools to its description and sets its flags; true. Called while the
    // application registers the toolbar descriptions, before any main window exists.
    static bool DescribeMainToolBar(wxToolBarCustomisationInfo& info);
    // The same for a small display (at most 600 pixels high) or a larger one; DescribeMainToolBar asks
    // the primary display.
    static bool DescribeMainToolBarForDisplay(wxToolBarCustomisationInfo& info, bool smallDisplay);
    static bool AddMainToolBarItems(wxToolBarCustomisationInfo& info) { return DescribeMainToolBar(info); }
    // Builds the main toolbar and its pane from the "Main Toolbar" description on first use and rebuilds
    // it in place afterwards; nothing without the description.
    void BuildMainToolBar();
    // Shows the customisation dialog (the named description first; null parent: the dialog parent of
    // this window) and brings every changed toolbar of every window up to date.
    void CustomiseToolBars(const wxString& selectName, wxWindow* parent) override;
    void CustomiseToolbars(const wxString& selectName, wxWindow* parent) { CustomiseToolBars(selectName, parent); }

    // Find and replace (findreplace.cpp): the frame's one dialog, reused while find or replace stays the
    // same; the target (1 the outline, 2 the rich-text control) is always replaced.
    void ShowFindReplaceDialog(wxWindow* parent, bool replace, int targetKind, wxRichTextCtrl* control);
    // Detaches and destroys the frame's dialog, if any.
    void CloseFindReplaceDialog();

    // Global search (mainframe_search.cpp): the frame's one search window, made on first use with the
    // program's handlers and its stored geometry; with a text it searches at once. Closing saves changed
    // options and the geometry and destroys the window.
    bool ShowGlobalSearch(bool show, const wxString& text);
    bool CloseGlobalSearch();
    bool CloseGlobalSearchWindow() { return CloseGlobalSearch(); }
    // The outline document the outliner shows (the application's document finder, else the document of
    // the outliner's outline view), or null.
    qmPlotweaveDocument* GetPlotweaveDocument() override;
    // The interface's answers for the outliner's windows and the document manager.
    wxWindow* GetPlotweaveWindow() const override { return m_plotweaveWindow; }
    void SetPlotweaveWindows(wxWindow* plotweaveWindow, wxWindow* dockContainer) override
    {
        m_plotweaveDockContainer = dockContainer;
        m_plotweaveWindow = plotweaveWindow;
    }
    wxDocManager* GetDocumentManager() const override { return wxDocParentFrame::GetDocumentManager(); }

    // Writing aids (writingaids.cpp). The prompt runs in the primary frame; false only when cancelled.
    bool ShowWritingPrompt();
    bool OnWritingPrompt() { return ShowWritingPrompt(); }
    void ShowTimerDialog();
    // The timer dialog in card-timing mode, for the card editor's stopwatch.
    void ShowCardTimingDialog();
    // At start-up only when the writer asked for tips; the tip kinds chosen are stored back.
    void ShowStartupTips(bool atStartup);

    // ---- The window's own commands (mainframe_commands.cpp) ----
    // Asks which kind of project to make and makes it in its tool.
    void ShowNewFileDialog();
    void ShowNewProjectDialog() { ShowNewFileDialog(); }
    // Exit: this window, or with several windows every main window in order, stopping at the first that
    // refuses; then a basic frame at the top closes and the main loop ends.
    void Exit();

    // The outline file history (6108-6116) and the scrapbook history (5051-5059).
    void OnPlotweaveHistoryFile(wxCommandEvent& event);
    void OnScrapbookHistoryFile(wxCommandEvent& event);
    void OnOpenWorkspace(wxCommandEvent& event);
    void OnDesktopTool(wxCommandEvent& event);
    // The journal (4300-4350), notebook (4100-4150) and pinboard (13003-13011, every recent pinboard) ranges go
    // to their tool, once per event even when the tool sends it back.
    void OnJournalCommand(wxCommandEvent& event);
    void OnNotebookCommand(wxCommandEvent& event);
    void OnPinboardCommand(wxCommandEvent& event);

    // The scrapbook's slideshow: with true it is made (or raised) and runs until the writer closes it;
    // with false an open one is destroyed. Always true; nothing while the slideshow is absent.
    bool ShowSlideshow(bool show);
    // The editor of the auto-replace rules over the program's database, which is saved to
    // "autoreplace.db" in the user data folder however the dialog closed.
    void ShowAutoReplacePreferences(wxWindow* parent);
    // The modeless backup manager: shown (made once, restored and raised while open) or hidden and
    // destroyed. Nothing while the file sets are absent.
    void ShowBackupManager(bool show, wxWindow* parent);
    void ShowFileManagementDialog(wxWindow* parent, bool show, bool /*unused*/) { ShowBackupManager(show, parent); }

    // ---- Window commands and services (mainframe_window.cpp) ----
    // Full-screen mode on or off; the main toolbar, when it is on, is hidden while full screen. Entering
    // shows a short tip on how to leave.
    void SetFullScreenMode(bool on);
    // Adds the program's help books, then the writer's bookshelf, to the bookshelf's help controller.
    void LoadHelpBooks();
    void LoadBookshelfBooks() { LoadHelpBooks(); }
    // The bookshelf window's help controller, or null without a bookshelf.
    wxHtmlHelpController* GetHelpController() const { return m_bookshelfController; }
    wxHtmlHelpController* GetBookshelfHelpController() const { return GetHelpController(); }
    // The bookshelf shows its page alone, the navigation panel folded away (the desktop's bookshelf
    // window keeps that choice in its settings).
    void HideBookshelfNavigation();
    // The shown outline document's fonts, or a style sheet, applied by the outliner; nothing without one.
    void ApplyPlotweaveFonts() override;
    void SetPlotweaveStyleSheet(wxRichTextStyleSheet* styleSheet);
    // One switcher entry per notebook page (caption as title and name, index as id, tab picture, page
    // window); one per controller-book page (text and window, no picture).
    static void FillSwitcherItems(wxAuiNotebook* notebook, wxSwitcherItems& items);
    static void AddSwitcherItemsFromBook(wxExternalControllerBook* book, wxSwitcherItems& items);
    // The pane switcher's entries: the "Tools" group (tool pages, then the home window's desktop
    // pages), "Bookshelf", then the "Plotweave" group of the outliner's pane pages.
    void FillPaneSwitcherItems(wxSwitcherItems& items);
    // The entry the switcher opens on: the innermost whose window holds the keys (the tool in front when
    // the key holder has them); -1 when none.
    int FindSwitcherEntryOfKeys(const wxSwitcherItems& items);

    // ---- Services to the rest of the program (mainframe_services.cpp) ----
    // The outliner's current outline view, or null.
    wxView* GetPlotweaveView() const;
    // The journal's and the notebook's book windows inside their containers, or null.
    wxWindow* GetJournalWindow() const override;
    wxWindow* GetNotebookWindow() const override;
    wxWindow* GetJournalContainer() const override { return m_journalContainer; }
    wxWindow* GetNotebookContainer() const override { return m_notebookContainer; }
    // The home window adds the file to its favourites; false without a home window.
    bool AddToFavourites(const wxString& path) override;
    void UpdateReportTemplateChoice();
    // After the appearance preferences changed: the outliner and, unless outliner-only, the other tools.
    void ApplyEditorSettings() override;
    void ApplyToolAppearance() { ApplyEditorSettings(); }
    void RefreshToolAppearance() { ApplyEditorSettings(); }
    // "Aesthetics/JournalFont" and "Aesthetics/NotebookFont" become the book editors' fonts.
    void ApplyJournalFont() override;
    void ApplyNotebookFont() override;
    // The tool book shows or hides its tabs; false without a tool book.
    bool ShowToolTabs(bool useTabs) override;
    void ShowTaskBarIcon(bool show) override;
    // The tool tabs' pictures on or off (tabs mode only).
    void ShowToolTabIcons(bool show);
    // The workspace items of File > Workspaces made again from the workspace configurations.
    void UpdateWorkspacesMenu() override;
    void UpdateWorkspaceMenu() { UpdateWorkspacesMenu(); }
    // The shown global search window rebuilds its categories.
    void RefreshGlobalSearchCategories();
    void RefreshGlobalSearch() { RefreshGlobalSearchCategories(); }

    bool IsPrimary() const { return m_primaryFrame; }
    // Whether the main toolbar's window is there and shown.
    bool IsMainToolBarWindowShown() const;
    bool IsPlotweaveOnly() const { return m_plotweaveOnly; }
    qmTopLevelToolBook* GetToolBook() const { return m_toolBook.get(); }
    // Appends a tool caption and a copy of its tab picture.
    void AddToolCaption(const wxString& caption, const wxBitmap& bitmap);
    // Takes ownership; the tool-window creation sets it.
    void SetToolBook(qmTopLevelToolBook* book);
    qmFrameEventHandler& GetFrameEventHandler() { return m_frameEventHandler; }
    wxFileHistory& GetFileHistory() { return m_fileHistory; }
    qmAuiManager& GetAuiManager() { return m_auiManager; }
    const qmWakeUpIdleTimer& GetWakeUpTimer() const { return m_wakeUpTimer; }
    // The wake-up timer repeating every interval milliseconds; 0 stops it.
    void SetWakeUpInterval(int milliseconds);
    wxMenu* GetEditMenu() const { return m_editMenu; }
    wxMenu* GetWorkspacesMenu() const { return m_workspacesMenu; }

    // Gives the keys to the tool in front (the outliner's canvas for the outliner), or to the page in
    // front when that tool is not on screen, or to the window itself.
    void GiveKeysToToolInFront();

    // The window that gets the focus at the next idle handling.
    void SetRefocusWindow(wxWindow* window) override { m_focusToRestore = window; }
    wxWindow* GetRefocusWindow() const { return m_focusToRestore; }
    wxWindow* GetPinboardPage() const { return m_pinboardContainer; }
    void SetPinboardPage(wxWindow* container) { m_pinboardContainer = container; }
    wxWindow* GetPinboardWindow() const override;
    void SetScrapbookWindows(wxWindow* page, pmMultiDocumentContainerWindow* container) override;
    wxWindow* GetScrapbookWindow() const override { return m_scrapbookWindow; }
    pmMultiDocumentContainerWindow* GetScrapbookContainer() const override { return m_scrapbookContainer; }
    // The desktop window, when the desktop is part of the main window; null otherwise.
    wxWindow* GetDesktopWindow() const override { return m_desktopWindow; }
    void SetDesktopWindow(wxWindow* window) override { m_desktopWindow = window; }

    // The tool windows, set by the tools' creation (null while a tool is absent). Their classes come with
    // the tools; the members are plain windows until then.
    wxWindow* m_plotweaveWindow = nullptr;
    wxWindow* m_plotweaveDockContainer = nullptr;
    wxWindow* m_scrapbookWindow = nullptr;
    pmMultiDocumentContainerWindow* m_scrapbookContainer = nullptr;
    wxWindow* m_slideshowBrowser = nullptr;
    wxWindow* m_webBrowserWindow = nullptr;
    wxWindow* m_bookshelfWindow = nullptr;
    wxWindow* m_journalContainer = nullptr;
    wxWindow* m_notebookContainer = nullptr;
    wxWindow* m_cookiesWindow = nullptr;
    wxWindow* m_homeWindow = nullptr;
    wxWindow* m_pinboardContainer = nullptr;
    wxWindow* m_nameGeneratorWindow = nullptr;
    wxCustomisableToolBar* m_mainToolBar = nullptr;
    qmFindReplaceDialog* m_findReplaceDialog = nullptr;
    wxWindow* m_backupManagerDialog = nullptr;
    qmGlobalSearchDialog* m_globalSearchDialog = nullptr;
    wxArrayString m_toolCaptions;
    std::vector<std::unique_ptr<wxBitmap>> m_toolBitmaps;

protected:
    // The plain frame stage must not ask the outline document manager (wxDocParentFrame's TryBefore does
    // even under a qualified ProcessEvent call); only ProcessWithDocManager lets it.
    bool TryBefore(wxEvent& event) override;

private:
    // The page of a tool that is not built yet: the tool's id and a line that says so.
    static wxWindow* MakeAbsentToolPage(wxWindow* book, int windowId, const wxString& caption);
    // Part of the construction: the accelerator table, and the menu bar with the recent-file lists.
    void SetMainAcceleratorTable();
    void BuildMenuBar();
    void AttachFileHistoryMenu(wxMenu* recentMenu);
    // The main toolbar's description has been customised: rebuild it, or show or hide its pane.
    void ApplyMainToolBarChange(bool rebuild);
    void ShowMainToolBarPane(bool shown);
    // The controller book's pages keep a small gap below a shown main toolbar (page-selector mode only).
    void SetToolBookTopGap(bool gap);
    // The "Card Content" toolbar on and off (4402); 4603 and 4402 are checked by their description.
    void OnToggleCardContentToolBar(wxCommandEvent& event);
    void OnUpdateToolBarToggle(wxUpdateUIEvent& event);
    // Command and update-UI handlers of the event table (mainframe_commands.cpp).
    // New Project and the scrapbook history are the window's own: the document manager, asked before
    // the window's table, would make an outline without asking or read its own history.
    static bool IsOwnFileCommand(const wxEvent& event);
    // True when the document manager's current document is a project shown in another main window.
    bool IsAnotherWindowsDocumentCurrent();
    void BindOwnCommands();
    bool ForwardToolCommand(wxWindow* target, wxCommandEvent& event);
    void ShowToolPage(const char* caption);
    void OnNewProject(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnToolPage(wxCommandEvent& event);
    void OnFileOrganizer(wxCommandEvent& event);
    void OnGoToToday(wxCommandEvent& event);
    void OnGoToNotebookPage(wxCommandEvent& event);
    void OnPlotweavePane(wxCommandEvent& event);
    void OnWrap(wxCommandEvent& event);
    void OnSetupWizard(wxCommandEvent& event);
    void OnDescribeWindow(wxCommandEvent& event);
    void OnSendHelpEvent(wxCommandEvent& event);
    void OnTips(wxCommandEvent& event);
    void OnConsumeCommand(wxCommandEvent& event);
    void OnGuideToolCommand(wxCommandEvent& event);
    void OnHelpTopic(wxCommandEvent& event);
    void OnHomePage(wxCommandEvent& event);
    void OnGlobalSearch(wxCommandEvent& event);
    void OnGlobalSearchText(wxCommandEvent& event);
    void OnProjectProperties(wxCommandEvent& event);
    void OnStructureDefinitions(wxCommandEvent& event);
    void OnSlideshow(wxCommandEvent& event);
    void OnAutoReplacePreferences(wxCommandEvent& event);
    void OnBackupManager(wxCommandEvent& event);
    void OnMobilePreferences(wxCommandEvent& event);
    void OnCheckForUpdates(wxCommandEvent& event);
    // Commands of parts that are not installed stay greyed (servicehooks.h).
    void OnUpdateServiceCommand(wxUpdateUIEvent& event);
    void OnUpdateAlwaysEnabled(wxUpdateUIEvent& event);
    void OnUpdateFileOrganizer(wxUpdateUIEvent& event);
    void OnUpdateSlideshow(wxUpdateUIEvent& event);
    void OnUpdateWritingPrompt(wxUpdateUIEvent& event);
    void OnUpdateNeedsOutlineView(wxUpdateUIEvent& event);
    void OnUpdateWrap(wxUpdateUIEvent& event);
    void OnUpdateOutlinerWindows(wxUpdateUIEvent& event);
    void OnUpdateStatusBar(wxUpdateUIEvent& event);
    void OnUpdateFullScreen(wxUpdateUIEvent& event);
    // Disables the tool commands that no tool claimed; other ids go on.
    void OnUpdateUnclaimedToolCommand(wxUpdateUIEvent& event);
    // The commands of tools, dialogs and books that come later (tool pages, help, tips, preferences,
    // timer) are greyed while what they show is not installed, and come alive when it is.
    void OnUpdateToolPage(wxUpdateUIEvent& event);
    void OnUpdateNeedsHelpBooks(wxUpdateUIEvent& event);
    void OnUpdateTips(wxUpdateUIEvent& event);
    void OnUpdatePreferences(wxUpdateUIEvent& event);
    void OnUpdateTimer(wxUpdateUIEvent& event);
    // The tool's page window for a tool page command (3500-3510) of this window (the home page: of the
    // primary window), or null while the tool is absent.
    wxWindow* GetToolPageOfCommand(int commandId);
    // The main window whose page a tool page command shows: this one, or the primary window for the
    // tools a further window does not hold.
    qmMainFrame* GetToolPageFrame(int commandId);
    // The bookshelf's help controller holds at least one book.
    bool HasHelpBooks() const;
    void OnSize(wxSizeEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnAllowTabDrag(wxAuiNotebookEvent& event);
    void OnToolTabClose(wxAuiNotebookEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void OnRecordViewEvent(wbViewEvent& event);
    void OnCountdownFinished(wxCountdownEvent& event);

    // Window commands (mainframe_window.cpp).
    void OnToggleStatusBar(wxCommandEvent& event);
    void OnToggleMainToolBar(wxCommandEvent& event);
    void OnToggleFullScreen(wxCommandEvent& event);
    void OnSwitchWindow(wxCommandEvent& event);
    void OnHelpContents(wxCommandEvent& event);
    void OnToggleBookshelf(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnAppearancePreferences(wxCommandEvent& event);
    void OnReportPreferences(wxCommandEvent& event);
    void OnCustomiseToolBars(wxCommandEvent& event);
    void OnTimerDialog(wxCommandEvent& event);
    void OnWritingPrompt(wxCommandEvent& event);
    void OnAdjacentEntry(wxCommandEvent& event);
    void OnBrowseSamples(wxCommandEvent& event);
    void OnToggleMasterTrack(wxCommandEvent& event);
    void OnToggleOutlineView(wxCommandEvent& event);
    void OnToggleLabelWindow(wxCommandEvent& event);
    void OnToggleEditOrTrackWindow(wxCommandEvent& event);
    void OnRestoreDefaultLayout(wxCommandEvent& event);
    void OnUpdateMasterTrack(wxUpdateUIEvent& event);
    void OnUpdateNeedsOutlineDocument(wxUpdateUIEvent& event);
    // Shows or hides a pane of the outliner's own layout.
    void ShowOutlinerPane(const wxString& name, bool show);
    // The bookshelf pane is shown and displays its contents.
    void ShowBookshelfContents();
    bool IsBookshelfShown();

    // Closing (mainframe_close.cpp): records the layout, closes the tools' documents and, for the
    // primary window, the other windows and the projects, then destroys the window.
    void OnCloseWindow(wxCloseEvent& event);
    // Closes the outline document: asking to save when the close may be vetoed, else saving without
    // asking or, failing that, writing a recovery copy. False when the writer refused.
    bool CloseOutlineDocument(bool canVeto);
    void RecordWindowLayout();

    // Ctrl+Tab asks for the window switcher (4834): GTK takes no Ctrl+Tab shortcut in a menu label.
    void OnSwitchWindowKey(wxKeyEvent& event);

    void SetWindowIcon();
    // The welcome text and the status bar's context help.
    void ShowWelcomeInStatusBar();
    // The minimal tool book: an AUI notebook of the tool pages, or the outliner pane alone.
    void CreateToolWindows();
    // Full mode: the tool captions and pictures, the book of the mode "Misc/UseToolTabs" asks for, and
    // the tools' pages (each tool's own window, or an empty stand-in with its id while it is absent).
    void CreateToolBook(const wxAuiPaneInfo& bookPane);
    void FillToolCaptions();
    // With onlyWhenPresent an absent tool gets no page (null is returned).
    wxWindow* AddToolPage(int toolId, int windowId, const char* caption, bool select, bool onlyWhenPresent = false);
    // The frame keeps the tool's page as that tool's window.
    void RememberToolPage(int toolId, wxWindow* page);
    // The journal, notebook, quotations and names pages of the tools that answer, in the home window's
    // desktop book, each made a desktop page.
    void AddDesktopToolPages(wxExternalControllerBook* desktop);
    // The bookshelf of help books: a hidden side pane "Bookshelf" in every mode.
    void CreateBookshelf();
    void OnIdle(wxIdleEvent& event);
    // Selects the first unselected page that holds the focus, giving the focus back if that moved it.
    void SelectPageOfFocus();
    // While this window is active, the keys are with one of its shown windows: when the window that had
    // them was hidden or moved into a hidden container (a pane closed, the tool book rebuilt), the tool
    // in front takes them, so that the tool keys and typing go on working without a click.
    void KeepKeysOnShownWindow();
    // The tool window that should hold the keys: the active tool's, else the tool book's page in front; null
    // when neither is on screen.
    wxWindow* ToolTakingKeys();
    // Whether a shown, enabled window under the window takes keys.
    static bool HasShownKeyTaker(wxWindow* window);
    // Gives the status bar's tool field to the tool page in front when that page changed.
    void UpdateToolStatusField();
    // The outline view that the outliner window shows, or null.
    wxView* GetOutlineView() const;
    // Whether events may go past the plain frame (tools, views, the document manager): not during the
    // window's destruction, nor after the document manager it was given has gone. A gone manager is
    // forgotten here, so that the document frame base never asks it.
    bool IsRoutingEvents();

    wxFileHistory m_fileHistory{9, wxID_FILE1};
    qmWakeUpIdleTimer m_wakeUpTimer;
    qmAuiManager m_auiManager{nullptr, wxAUI_MGR_DEFAULT | wxAUI_MGR_LIVE_RESIZE};
    std::unique_ptr<qmTopLevelToolBook> m_toolBook;
    // The bookshelf window's help controller (the window is a child of the frame). The desktop's bookshelf
    // window owns its controller; the plain help window made without it uses the frame's own.
    wxHtmlHelpController* m_bookshelfController = nullptr;
    std::unique_ptr<wxHtmlHelpController> m_ownBookshelfController;
    // What the application asks of the tools, answered by the primary window (maintoolhost.h).
    std::unique_ptr<qmMainFrameToolHost> m_toolHost;
    qmFrameEventHandler m_frameEventHandler;
    bool m_plotweaveOnly = false;
    wxMenu* m_workspacesMenu = nullptr;
    bool m_primaryFrame = false;
    // A window first shown maximised was given its remembered size before the window manager's frame
    // was known, so the toolkit keeps that size as the inner one: the first un-maximising puts the
    // remembered outer size back.
    bool m_shownAtNormalSize = false;
    bool m_normalSizeToRestore = false;
    wxMenu* m_editMenu = nullptr;
    // Held weakly: the window that had the focus may close before the next idle handling comes.
    wxWeakRef<wxWindow> m_focusToRestore;
    // Takes the keys when the tool in front has nothing that can (a journal or notebook page whose book was
    // closed): the frame's tool keys and menus then still hear them. Made when first needed.
    wxWindow* m_keyHolder = nullptr;
    // The tool page whose text the status bar's tool field shows; only compared, never used.
    const wxWindow* m_statusFieldPage = nullptr;
    wxWindow* m_desktopWindow = nullptr;
    bool m_askDocManager = false;
    // Tracks the document manager given at construction: it notices the manager's deletion.
    wxWeakRef<wxDocManager> m_liveDocManager;
    bool m_hadDocManager = false;
    bool m_destroying = false;

    wxDECLARE_CLASS(qmMainFrame);
    wxDECLARE_EVENT_TABLE();
};

// The application's main-window maker (app/mainwindowmaker.h): a qmMainFrame with the given arguments.
wxFrame* qmMakeMainFrame(bool primary, bool plotweaveOnly, wxDocManager* docManager, wxFrame* parent, int id,
                         const wxString& title, const wxPoint& pos, const wxSize& size, long style);


// The help books of the bookshelf that exist, in their order: "quillmere.htb" of the program folder, the
// writing guide "novelcraft.htb" of the user data folder, then "cookies.htb", "WritingRecipes.htb" and
// "TechTips.htb" of the program folder, each in the language's folder when there is one.
wxArrayString qmFindHelpBooks(const wxString& programFolder, const wxString& userDataFolder,
                              const wxString& languageCode);

// The first main window that is active, or null.
qmMainFrame* FindActiveMainFrame();
