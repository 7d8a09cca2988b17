// What the main window needs of the tools' own windows, whose classes come with the tools (outliner,
// journal and notebook, pinboard, home). Until a tool is built the defaults answer "none" and the main
// window skips that tool's steps.
//
// Contract: each tool adds its hooks (qmAddToolWindowHooks, not owned) and removes them before destroying
// them; the rule of hooklist.h holds. A tool answers what it overrides for its own windows and calls the
// base class's method for any other window, which hands the call to the next tool's hooks; a construction
// step or notification (menus, tool windows, toolbars, appearance) is handed on after the tool's own part,
// so that every tool takes it. Every answer may be null.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class wxAuiManager;
class wxAuiNotebook;
class wxConfigBase;
class wxDateTime;
class wxFont;
class wxDocManager;
class wxHtmlHelpController;
class wxHtmlHelpWindow;
class wxRichTextStyleSheet;
class wxSplitterWindow;
class wxExternalControllerBook;
class wxMenu;
class wxView;
class wxWindow;
class qmMainFrame;
class qmPinboardDocument;

// One sheet page of the outliner: the splitter with the track label window on the left and the card
// canvas on the right (the label window is only the splitter's first window while it is split).
struct qmTrackLabelSplitter
{
    wxSplitterWindow* splitter = nullptr;
    wxWindow* labelWindow = nullptr;
    wxWindow* canvas = nullptr;
};

class qmToolWindowHooks
{
public:
    virtual ~qmToolWindowHooks() = default;

    // The outline view that the outliner window's card canvas shows, or null.
    virtual wxView* GetOutlineView(wxWindow* plotweaveWindow);
    // Lets the outline view commit the card editors' pending edits (without clearing them).
    virtual void CommitCardEdits(wxView* outlineView);
    // The document manager of a journal or notebook container, or of the pinboard container.
    virtual wxDocManager* GetToolDocManager(wxWindow* toolWindow);
    // The home window's desktop book, or null.
    virtual wxExternalControllerBook* GetDesktopBook(wxWindow* homeWindow);
    // The home window's desktop goes back to its board (no desktop page shown).
    virtual void ShowDesktopBoard(wxWindow* homeWindow);
    // Called at idle time with the local clock in seconds: the desktop writes its changes (a note in edit
    // included) to its file once the auto-save interval has passed since it last did.
    virtual void SaveDesktopIfDue(long now);
    // The home window shows its desktop book's page of the index over the desktop, Home in front; false
    // without a desktop book.
    virtual bool ShowDesktopPage(wxWindow* homeWindow, int index);
    // The open document's title for the title bar (file name without folder, "*" when modified) of the
    // outliner window, a book container or the pinboard container; empty without one.
    virtual wxString GetToolDocumentTitle(wxWindow* toolWindow);
    // The outliner window's current inner window (card canvas or tree), or null.
    virtual wxWindow* GetPlotweaveInnerWindow(wxWindow* plotweaveWindow);
    // The pinboard window inside the pinboard container, or null.
    virtual wxWindow* GetPinboardWindow(wxWindow* pinboardContainer);
    // The document of the view that the pinboard window shows, or null.
    virtual qmPinboardDocument* GetPinboardDocument(wxWindow* pinboardWindow);

    // Construction steps of the main window that belong to the tools. The menus' own parts: the
    // desktop tools of the Tools menu, and the workspace items (ids from 2602) of File > Workspaces.
    virtual void AppendToolsMenu(qmMainFrame* frame, wxMenu* toolsMenu);
    virtual void AppendWorkspaceMenuItems(qmMainFrame* frame, wxMenu* workspacesMenu);
    virtual void CreateToolWindows(qmMainFrame* frame);
    // The outliner's page for the tool book (or the whole window in outliner-only mode), made as a child
    // of parent; it sets the frame's m_plotweaveWindow and m_plotweaveDockContainer. Null: no outliner.
    virtual wxWindow* CreatePlotweaveWindow(qmMainFrame* frame, wxWindow* parent);
    // Docked card-editor panes, card editing and the report page of the outliner.
    virtual void AttachOutlinerPanes(qmMainFrame* frame);
    virtual void FillReportTemplateChoice(qmMainFrame* frame);

    // The tools' parts of the main window's commands; each does nothing (answers false) while its tool
    // is absent.
    // The book window (journal or notebook) inside its container, which takes the forwarded commands.
    virtual wxWindow* GetBookWindow(wxWindow* bookContainer);
    // The journal shows the entry of the date; the notebook view shows the page (1-based).
    virtual bool GoToJournalDate(wxWindow* journalContainer, const wxDateTime& date);
    virtual bool HasNotebookView(wxWindow* notebookContainer);
    virtual bool GoToNotebookPage(wxWindow* notebookContainer, int page);
    // A new journal or notebook book, a new scrapbook, a new pinboard document.
    virtual bool NewBook(wxWindow* bookContainer, wxWindow* dialogParent);
    virtual bool NewScrapbook();
    virtual bool NewPinboardDocument(wxWindow* pinboardWindow);
    // The home window: opening a document with its file dialog, and its file organizer pane.
    virtual bool OpenHomeDocument(wxWindow* homeWindow);
    virtual bool IsOrganizerShown(wxWindow* homeWindow);
    virtual void ToggleOrganizer(wxWindow* homeWindow);
    // The desktop tool with the id, and the workspace configuration of the name.
    virtual bool RunDesktopTool(qmMainFrame* frame, int toolId);
    virtual bool OpenWorkspace(qmMainFrame* frame, const wxString& name);
    // The outliner selects the page of the name ("Summary", "Content", ...) in its notebooks and, with
    // focus, gives the docked pane's text control the focus.
    virtual bool SelectPlotweavePage(qmMainFrame* frame, const wxString& pageName, bool focus);

    // Closing the main window. A tool closes its current document (pinboard, journal, notebook container):
    // without force it may ask to save and answers false when the writer refuses; with force (the desktop
    // ends the session) it saves without asking, writes what it cannot save to a recovery file, and
    // answers true.
    virtual bool CloseToolDocuments(wxWindow* toolWindow, bool force);
    virtual int GetOrganizerWidth(wxWindow* homeWindow);
    // The outliner's pane layout: its AUI perspective and the captions of its three pane notebooks' pages
    // in tab order. False without an outliner window set.
    virtual bool GetOutlinerLayout(qmMainFrame* frame, wxString& perspective, wxArrayString& projectArea,
                                   wxArrayString& editorsArea, wxArrayString& plotweaveArea);

    // ---- The window commands' parts of the tools ----
    // The outliner window's own AUI manager (panes "Project", "Editors", "Plotweave") and its default
    // layout; null and empty without an outliner window.
    virtual wxAuiManager* GetOutlinerAuiManager(wxWindow* plotweaveWindow);
    virtual wxString GetOutlinerDefaultPerspective(wxWindow* plotweaveWindow);
    // The outliner's pane notebooks in pane order (0 project, 1 editors, 2 sheets), or null.
    virtual wxAuiNotebook* GetOutlinerNotebook(wxWindow* plotweaveWindow, int area);
    // The sheet pages of the document the frame's outliner shows; none without a document.
    virtual void GetTrackLabelSplitters(qmMainFrame* frame, std::vector<qmTrackLabelSplitter>& splitters);
    // Closes the card canvas's in-place editor; a card that was edited there opens in the edit panes.
    virtual void MoveInPlaceEditToEditPanes(qmMainFrame* frame);
    // The master track was switched: the shown document's current level is recalculated, the canvas's
    // scrollbars updated, the canvas and the track labels repainted. Nothing without a document.
    virtual void ApplyMasterTrack(qmMainFrame* frame);
    // The shown outline document's fonts, or a new style sheet, reach the outliner's window set.
    virtual void ApplyPlotweaveFonts(qmMainFrame* frame);
    virtual void SetPlotweaveStyleSheet(qmMainFrame* frame, wxRichTextStyleSheet* styleSheet);
    // The journal's or notebook's book view goes to the previous or next entry; false without a view.
    virtual bool GoToAdjacentEntry(wxWindow* bookContainer, bool next);
    // The home window's file filter of every kind the program opens; empty without a home window.
    virtual wxString GetHomeFileFilter(wxWindow* homeWindow);
    // The books of the writer's bookshelf database, added to the bookshelf's help controller.
    virtual void AddBookshelfBooks(wxHtmlHelpController& controller);
    // The bookshelf pane's window, made as a child of parent with the id, window style and help style; it
    // owns its help controller (GetController()), which lives as long as it. Null: the main window makes
    // a plain help window of its own.
    virtual wxHtmlHelpWindow* CreateBookshelfWindow(wxWindow* parent, int id, long style, int helpStyle);
    // The bookshelf window shows or hides its navigation panel and keeps the choice in its settings;
    // false when the window is not the tool's.
    virtual bool ShowBookshelfNavigationPanel(wxWindow* bookshelfWindow, bool show);

    // The tool window re-applies the editor appearance settings (outliner, book containers, scrapbook,
    // name generator); a book container takes the font for its editor and shows its entry again.
    virtual void ApplyEditorSettings(wxWindow* toolWindow);
    virtual void SetBookFont(wxWindow* bookContainer, const wxFont& font);
    // The tool book's modes: the home window makes its desktop book (hidden) or destroys it, now empty;
    // a book container (journal, notebook) or the name generator becomes a page of that desktop (its
    // own toolbar hidden) or a tab of its own again (its toolbar customisation applied and shown).
    virtual void CreateDesktopBook(wxWindow* homeWindow);
    virtual void DestroyDesktopBook(wxWindow* homeWindow);
    virtual void SetDesktopPage(wxWindow* toolWindow, bool onDesktop);
    // A tool's page window for the tool book, made as a child of the book window with the tool's id
    // (3500 home, 3502 scrapbook, 3503 journal, 3504 notebook, 3505 quotations, 3506 name generator,
    // 3507 web; 3510 asks for the pinboard, whose page has no id of its own); it sets the frame's member.
    // Null while the tool is absent.
    virtual wxWindow* CreateToolPage(qmMainFrame* frame, int toolId, wxWindow* book);
    // The script keyword lists changed: the outliner's card panes fill their keyword choices again.
    virtual void RefreshScriptKeywords(qmMainFrame* frame);
    // The outline view's project properties dialog, modal over the parent.
    virtual void ShowProjectProperties(wxView* outlineView, wxWindow* parent);
    // The home window adds the file to its favourites.
    virtual bool AddToFavourites(wxWindow* homeWindow, const wxString& path);
    // The home window's organizer: the clearing of the recent-file lists (the remembered folders), the
    // clearing of the favourites, a file queued for the favourites at the organizer's next load (no
    // home window needed), and a file forgotten in the favourites of its kind.
    virtual void ClearHomeRecentFiles(wxWindow* homeWindow);
    virtual void ClearFavourites(wxWindow* homeWindow);
    virtual void AddPendingFavourite(const wxString& path);
    virtual void ForgetRecentFile(wxWindow* homeWindow, const wxString& path);
    // The home window's own lists (the favourites, the explorer's folders) from or to the configuration
    // store: loaded at start-up, saved when the main window closes.
    virtual void LoadHomeState(wxWindow* homeWindow, wxConfigBase& config);
    virtual void SaveHomeState(wxWindow* homeWindow, wxConfigBase& config);

    // A customised toolbar description reaches the frame's windows of one kind (qmToolBarWindows): with
    // rebuild they rebuild that toolbar from the description, else they show or hide it by the
    // description's shown flag. Windows of the kind that the frame lacks are skipped.
    virtual void UpdateToolBars(qmMainFrame* frame, int windows, const wxString& descriptionName, bool rebuild);

    // ---- What the outliner's preferences apply to the running outliner ----
    // The card editor's main tabs (docked, and the floating editor's) show or hide their rows again from
    // the live settings, each row only when asked: the screenplay controls ("Windows/ShowScreenplayControls")
    // and the rozudivid and tag selector ("Windows/ShowCardTypeSelector"). A tab reads them only when it
    // is built, so open editors need this.
    virtual void ApplyCardEditorSettings(qmMainFrame* frame, bool screenplayControls, bool trackSelector);
    // Regenerates the report pane of every main window (the report window's text size re-applied with
    // setFontSize, the cached report dropped with invalidateCache).
    virtual void RefreshReportWindows(bool setFontSize, bool invalidateCache);
    // The frame's card canvases and the track label windows beside them take their background colour
    // again (from the shown document's look, else the defaults) and are repainted.
    virtual void ApplyOutlineBackground(qmMainFrame* frame);
    // The outline view rebuilds its style sheet from the report template and hands it to the card panes.
    virtual void ApplyOutlineStyleSheet(wxView* outlineView);

protected:
    // The hooks added after these ones, which the base class's methods hand a call on to; null after the
    // last (the defaults answer).
    qmToolWindowHooks* NextHooks() const;
};

// The windows that use a toolbar description other than the main toolbar's.
enum qmToolBarWindows
{
    // The outliner's docked card editor panes and the floating card editor's panes.
    qmTOOLBAR_WINDOWS_CARD_EDITORS = 1,
    qmTOOLBAR_WINDOWS_PROJECT_NOTES,
    // The outliner's docked annotation pane and the floating card editor's annotation pane.
    qmTOOLBAR_WINDOWS_ANNOTATIONS,
    // The notebook and journal containers (tabs mode).
    qmTOOLBAR_WINDOWS_BOOK_CONTAINERS,
    // The home window's desktop editor (page-selector mode).
    qmTOOLBAR_WINDOWS_DESKTOP_EDITOR,
    qmTOOLBAR_WINDOWS_PINBOARD,
    qmTOOLBAR_WINDOWS_PINBOARD_NOTE_EDITOR,
    qmTOOLBAR_WINDOWS_SCRAPBOOK,
    qmTOOLBAR_WINDOWS_PLOTWEAVE,
    // Every open text scrap view of the project manager.
    qmTOOLBAR_WINDOWS_TEXT_SCRAPS
};

// Adds hooks (adding them twice keeps one entry); removing them leaves the others.
void qmAddToolWindowHooks(qmToolWindowHooks* hooks);
void qmRemoveToolWindowHooks(qmToolWindowHooks* hooks);
// Makes the hooks the only ones (null: none), for a test that stands in for every tool.
void qmSetToolWindowHooks(qmToolWindowHooks* hooks);
// The hooks added first, which hand on what they do not answer; defaults that answer none without any.
qmToolWindowHooks& qmGetToolWindowHooks();
