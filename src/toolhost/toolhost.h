// What the application asks of the main window and the tools inside it: selecting tool pages,
// opening and closing the journal's, notebook's and pinboard's documents, and the wake-up timer.
//
// The main window installs its host (qmQuillmereApp::SetToolHost) when it is created and removes it
// when it goes. Until then, and for every tool not built into the program, the built-in answers
// hold: nothing is there, every operation answers false and does nothing, so the application's
// services report an absent tool as the design asks.
#pragma once

#include <wx/string.h>

class wxConfigBase;
class wxHtmlHelpController;
class wxMenu;
class wxWindow;

class qmToolHost
{
public:
    virtual ~qmToolHost() = default;

    // Whether the main window shows the outliner alone.
    virtual bool IsOutlinerOnly() const { return false; }

    // Tool book: selects the page with the (translated) caption, or the page holding the window, and
    // with focus gives the selected page's window the keyboard focus; the home page also returns its
    // desktop to the board. False when there is no such page.
    virtual bool SelectToolPage(const wxString& /*caption*/, bool /*focus*/) { return false; }
    virtual bool SelectToolPageOfWindow(wxWindow* /*window*/) { return false; }
    // The home window's desktop pages: brings "Home" forward and selects the page. False without one.
    virtual bool SelectDesktopPage(const wxString& /*caption*/) { return false; }
    virtual bool SelectDesktopPageOfWindow(wxWindow* /*window*/) { return false; }

    // The journal, notebook and pinboard (document kinds of toolhost/documentkinds.h). Opening reports its
    // own failure to the writer and answers false; an absent tool answers false.
    virtual bool HasTool(int /*kind*/) const { return false; }
    // Whether the tool has a document of the kind open (the journal and notebook answer); a host that
    // cannot tell answers true, so that nothing is opened in the place of what it may have open.
    virtual bool HasToolDocument(int /*kind*/) const { return true; }
    virtual bool OpenToolDocument(int /*kind*/, const wxString& /*path*/) { return false; }
    virtual bool CloseToolDocument(int /*kind*/) { return false; }
    // Opens the document, making it first when its file is missing (the tool's default document).
    virtual bool CreateToolDocument(int kind, const wxString& path) { return OpenToolDocument(kind, path); }

    // Opens an auto-saved copy in the tool as its document (never saved, modified, with the document's
    // file name). Only the pinboard does this through the host.
    virtual bool RecoverToolDocument(int /*kind*/, const wxString& /*copy*/, const wxString& /*path*/)
    {
        return false;
    }
    // The scrapbook module makes a new scrapbook file there (its title from the file name).
    virtual bool CreateScrapbookFile(const wxString& /*path*/) { return false; }
    // At start-up: the scrapbook tool offers the auto-saved copy a run that did not end properly left;
    // true when the writer took it.
    virtual bool RecoverScrapbookAutoSave() { return false; }

    // The main window's wake-up timer: repeating every interval milliseconds; 0 stops it.
    virtual void SetWakeUpInterval(int /*milliseconds*/) {}

    // The writing timer's dialog: whether it is open, and showing it in its finished state.
    virtual bool IsTimerDialogOpen() const { return false; }
    virtual void ShowTimerFinished(wxWindow* /*parent*/) {}
    // The scrapbook module's timed auto-save check, run at idle time.
    virtual void CheckScrapbookAutoSave() {}

    // Re-applying appearance to every main window after the preferences changed.
    virtual void ApplyEditorSettings() {}
    virtual void ApplyJournalFont() {}
    virtual void ApplyNotebookFont() {}
    // Emptying the journal's, notebook's and pinboard's recent-file histories and the home window's
    // list of recent items; the home window's five recent-files lists; its favourites.
    virtual void ClearToolHistories() {}
    virtual void ClearHomeRecentFiles() {}
    virtual void ClearFavourites() {}
    // ---- Help and the windows that "tool:" commands open ----
    // The bookshelf pane's help controller, or null when the main window has no bookshelf.
    virtual wxHtmlHelpController* GetBookshelfHelpController() { return nullptr; }
    // Shows the "Bookshelf" docking pane and updates the layout.
    virtual void ShowBookshelfPane() {}
    // Lets the bookshelf show the page alone, its navigation side hidden.
    virtual void HideBookshelfNavigation() {}
    // "The Journal", "The Notebook", ... for a window inside a tool; empty for a window of no tool.
    virtual wxString GetToolTitleForWindow(wxWindow* /*window*/) { return wxString(); }
    // The start-up tips now (all of them unless only the enabled ones are asked for).
    virtual void ShowStartupTips(bool /*onlyEnabled*/) {}
    virtual void ShowBackupManager(wxWindow* /*parent*/) {}
    virtual bool ShowWritingPrompt() { return false; }
    // The main window's "New Project" dialog.
    virtual void ShowNewProjectDialog() {}
    // The scrapbook module's new-scrapbook dialog.
    virtual void ShowNewScrapbookDialog() {}
    // The home window's open-document dialog; nothing without a home window.
    virtual void ShowOpenDocumentDialog() {}
    // Switches the main window's full-screen mode over.
    virtual void ToggleFullScreen() {}
    // At the end of the start, after the documents opened: the main window shows a useful first page.
    virtual void ShowStartPage() {}
    // The keys go to the control of the tool in front where the writer types (the outline's card canvas,
    // a book's page, the board), unless a control of that tool on screen holds them already: after the
    // questions and notices a start may show, nothing else would put them anywhere.
    virtual void FocusToolInFront() {}

    // The scrapbook module: makes the current scrapbook's top-level folder of that exact title the
    // selection (found, or made when there is none); nothing without an open scrapbook.
    virtual void SelectOrCreateScrapbookFolder(const wxString& /*title*/) {}
    // The desktop tools database: appends the writer's desktop tools (ids from 3000) to a menu.
    virtual void AppendDesktopTools(wxMenu& /*menu*/) {}

    // Queues a file for the home window's favourites.
    virtual void AddPendingFavourite(const wxString& /*path*/) {}
    // The home window's organizer forgets the file in its recent-files lists.
    virtual void ForgetRecentFile(const wxString& /*path*/) {}
    // The home window loads its favourites and lists from the store, taking the queued favourites.
    virtual void LoadHomeLists(wxConfigBase& /*store*/) {}
};
