// The Home page of the main window: the writer's organizer (favourites, explorer, workspaces) in a
// dockable, closable pane on the left and the desktop launcher filling the rest, under one dock manager.
//
// Contract:
// - The window lives as long as the main window; the launcher and the three pages are made by the
//   constructor and stay (the accessors never answer null after it).
// - The organizer pane's width is kept in "Windows/OrganizerWidth" whenever the pane is hidden (by
//   ToggleOrganizer or its close button); showing it again restores that width. The main window stores
//   the visibility and, while shown, the width when it closes.
// - LoadState and SaveState pass the configuration on to the pages that keep lists of their own.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/window.h>

class qmDesktopCtrl;
class qmDocumentOrganizer;
class qmRichTextDesktopWindow;
class wxAuiManager;
class wxAuiManagerEvent;
class wxConfigBase;

// The organizer pane's notebook. Focus moving inside a page never switches pages, and there is no
// context menu over the tabs.
class qmHomeWindowNotebook : public wxAuiNotebook
{
public:
    qmHomeWindowNotebook(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = 0);

    void OnChildFocusNotebook(wxChildFocusEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

private:
    wxDECLARE_CLASS(qmHomeWindowNotebook);
    wxDECLARE_EVENT_TABLE();
};

class qmHomeWindow : public wxWindow
{
public:
    // The dock manager's flags, the window's and its notebook's: floating allowed, transparent hint,
    // hint fade, no venetian-blinds fade, live resize.
    static constexpr int kAuiFlags = 0x1C9;
    // The page indices of the organizer's notebook.
    enum
    {
        PAGE_FAVOURITES = 0,
        PAGE_EXPLORER = 1,
        PAGE_WORKSPACES = 2
    };

    qmHomeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    ~qmHomeWindow() override;

    // The favourites' list, then the explorer's settings, from or to the configuration; true.
    bool LoadState(wxConfigBase& config);
    bool SaveState(wxConfigBase& config);
    bool LoadLists(wxConfigBase& config) { return LoadState(config); }

    // True when the organizer's notebook exists and is shown.
    bool IsOrganizerShown() const;
    bool IsFileOrganizerShown() const { return IsOrganizerShown(); }
    // Hides the organizer pane (keeping its width) or shows it again at the kept width.
    void ToggleOrganizer();
    void ToggleFileOrganizer() { ToggleOrganizer(); }
    // The organizer pane's window width now (its kept width while hidden).
    int GetOrganizerWidth() const;

    // "Open": a file chosen in the documents folder becomes a favourite and opens in its tool. False when
    // cancelled.
    bool OpenDocument();
    // The file filter of the organizer's current category, or of every kind the program opens.
    wxString GetFileFilter() const;

    wxAuiManager* GetAuiManager() const { return m_auiManager; }
    qmDesktopCtrl* GetDesktopCtrl() const { return m_desktopCtrl; }
    qmRichTextDesktopWindow* GetDesktopWindow() const { return m_desktopWindow; }
    qmHomeWindowNotebook* GetNotebook() const { return m_notebook; }
    qmDocumentOrganizer* GetOrganizer() const { return m_organizer; }
    wxWindow* GetExplorer() const { return m_explorer; }
    wxWindow* GetWorkspaces() const { return m_workspaces; }

    // The main window's commands (sent to this page without passing up) go to the desktop window first.
    bool ProcessEvent(wxEvent& event) override;

    void OnOpen(wxCommandEvent& event);
    void OnUpdateOpen(wxUpdateUIEvent& event);
    void OnNotebookPageChanged(wxAuiNotebookEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);

private:
    // Makes the organizer's three pages in the notebook, the favourites selected.
    void CreateOrganizerPages();
    void CreateLauncher();
    void AddPanes();
    void ApplyOutlineColours();
    void StoreOrganizerWidth(int width);
    // The pages' widest best width plus 4: the pane's least width.
    int GetOrganizerMinWidth() const;

    wxAuiManager* m_auiManager = nullptr;
    qmDesktopCtrl* m_desktopCtrl = nullptr;
    qmRichTextDesktopWindow* m_desktopWindow = nullptr;
    qmHomeWindowNotebook* m_notebook = nullptr;
    qmDocumentOrganizer* m_organizer = nullptr;
    wxWindow* m_explorer = nullptr;
    wxWindow* m_workspaces = nullptr;

    wxDECLARE_CLASS(qmHomeWindow);
    wxDECLARE_EVENT_TABLE();
};
