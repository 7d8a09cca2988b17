// What the tools ask of a main window: the outliner's window in it, the outline document it shows, its
// menus, title, find and replace and global search, and full-screen mode.
//
// The main window's class lives in a library above the tools and implements this interface; the tools
// hold a main window as the qmMainFrame* of the accessors (accessors.h) and reach it through
// qmMainFrameAccess. The main window also installs the makers of its Format menu and of further
// outline windows, which are no member of any one window.
#pragma once

#include <wx/string.h>

#include <vector>

class qmMainFrame;
class qmPlotweaveDocument;
class wxDocManager;
class wxMenu;
class wxRichTextCtrl;
class wxWindow;

class pmMultiDocumentContainerWindow;

class qmMainFrameInterface
{
public:
    virtual ~qmMainFrameInterface() = default;

    // The outliner's window in the main window and the dock container holding it; the outliner sets
    // both when it makes its window. Null without an outliner.
    virtual wxWindow* GetPlotweaveWindow() const = 0;
    virtual void SetPlotweaveWindows(wxWindow* plotweaveWindow, wxWindow* dockContainer) = 0;
    // The outline document the outliner shows, or null.
    virtual qmPlotweaveDocument* GetPlotweaveDocument() = 0;
    virtual wxDocManager* GetDocumentManager() const = 0;
    virtual wxMenu* GetEditMenu() const = 0;
    // Whether this is the program's first main window (the others show further outlines).
    virtual bool IsPrimary() const = 0;
    virtual void UpdateTitle() = 0;
    virtual void ShowFindReplaceDialog(wxWindow* parent, bool replace, int targetKind, wxRichTextCtrl* control) = 0;
    virtual void CloseFindReplaceDialog() = 0;
    virtual bool CloseGlobalSearch() = 0;
    virtual void RefreshGlobalSearchCategories() = 0;
    virtual void SetFullScreenMode(bool on) = 0;

    // What the preferences apply to every main window. The appearance settings reach the outliner and,
    // unless the window shows the outliner only, the other tools' editor windows.
    virtual void ApplyEditorSettings() = 0;
    // "Aesthetics/JournalFont" and "Aesthetics/NotebookFont" become the book editors' fonts.
    virtual void ApplyJournalFont() = 0;
    virtual void ApplyNotebookFont() = 0;
    // The shown outline document's fonts reach the outliner's windows.
    virtual void ApplyPlotweaveFonts() = 0;
    // The toolbar customisation dialog, with the named toolbar preselected (none for empty), over the
    // parent (null: the main window's dialog parent).
    virtual void CustomiseToolBars(const wxString& selectName, wxWindow* parent) = 0;
    // The tool book shows or hides its tabs; false when the window has no tool book.
    virtual bool ShowToolTabs(bool useTabs) = 0;
    // The program's icon in the desktop's notification area shows or goes at once, as the setting
    // "General/ShowTaskBarIcon" now says.
    virtual void ShowTaskBarIcon(bool /*show*/) {}
    // The pinboard tool's window in this main window, or null.
    virtual wxWindow* GetPinboardWindow() const = 0;
    // The home window adds the file to its favourites; false without a home window.
    virtual bool AddToFavourites(const wxString& /*path*/) { return false; }
    // The scrapbook tool's page and its document container, which the window's command routing uses.
    virtual void SetScrapbookWindows(wxWindow* /*page*/, pmMultiDocumentContainerWindow* /*container*/) {}
    virtual wxWindow* GetScrapbookWindow() const { return nullptr; }
    virtual pmMultiDocumentContainerWindow* GetScrapbookContainer() const { return nullptr; }
    // The journal's and the notebook's book windows inside their containers, or null.
    virtual wxWindow* GetJournalWindow() const { return nullptr; }
    virtual wxWindow* GetNotebookWindow() const { return nullptr; }
    // The journal's and the notebook's containers (their tool pages), or null.
    virtual wxWindow* GetJournalContainer() const { return nullptr; }
    virtual wxWindow* GetNotebookContainer() const { return nullptr; }
    // The window that gets the keyboard focus back at the main window's next idle time (a page that
    // opened a document in another tool keeps the writer's place).
    virtual void SetRefocusWindow(wxWindow* /*window*/) {}
    // Refills the File > Workspaces menu after the workspaces changed.
    virtual void UpdateWorkspacesMenu() {}
    // The home page's desktop window (the launcher beside the organizer), set by the home tool; null
    // without one.
    virtual wxWindow* GetDesktopWindow() const { return nullptr; }
    virtual void SetDesktopWindow(wxWindow* /*window*/) {}
};

// The interface of a registered main window; null for null, for a window that is not registered and for a
// registered frame that does not implement the interface (test fixtures register plain frames). Callers
// check the result, or use the two shortcuts below.
qmMainFrameInterface* qmMainFrameAccess(qmMainFrame* mainFrame);
// The outliner's window and the outline document of a main window; null whenever qmMainFrameAccess is.
wxWindow* qmMainFramePlotweaveWindow(qmMainFrame* mainFrame);
qmPlotweaveDocument* qmMainFramePlotweaveDocument(qmMainFrame* mainFrame);
// Every registered main window, in the order they were made.
std::vector<qmMainFrame*> qmGetMainFrames();

// The main window's Format menu, made anew (null before a main window installed its maker).
using qmFormatMenuMaker = wxMenu* (*)();
void qmSetFormatMenuMaker(qmFormatMenuMaker maker);
wxMenu* qmMakeFormatMenu();
// A main window for another outline: an existing one that shows none, else a new one (null before a
// main window installed its maker).
using qmPlotweaveFrameMaker = qmMainFrame* (*)(bool plotweaveOnly);
void qmSetPlotweaveFrameMaker(qmPlotweaveFrameMaker maker);
qmMainFrame* qmFindOrCreatePlotweaveFrame(bool plotweaveOnly);
