// The Favourites page of the home window: the writer's project files in five categories (scrapbooks,
// outline projects, notebooks, journals, pinboards), each a recent-files history of at most 9 files,
// most recent first, shown in one three-column list filtered by a category choice.
//
// Contract: categories are the document kinds of toolhost/documentkinds.h (0 to 4); 5 shows all of
// them; a file of kind 6 is refused with an information box. Paths compare exactly (case-sensitive).
// Once loaded, every change of the favourites is written to the program's settings file at once (as
// the tools' recent-file lists are), so an abnormal end loses none; files queued with AddPendingFile
// before a page exists are added at the next LoadFavourites.
#pragma once

#include <wx/dnd.h>
#include <wx/filehistory.h>
#include <wx/panel.h>

#include <vector>

class wxComboBox;
class wxConfigBase;
class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxUpdateUIEvent;

class qmDocumentOrganizer : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(qmDocumentOrganizer);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_ORGANIZER_CATEGORY = 8001,
        ID_ORGANIZER_LIST = 8002,
        ID_ORGANIZER_OPEN = 8003,
        ID_ORGANIZER_ADD = 8006,
        ID_ORGANIZER_MORE = 8007,
        ID_ORGANIZER_REMOVE = 8050,
        ID_ORGANIZER_DESKTOP_SHORTCUT = 8051
    };
    // Categories 0 to 4 are the document kinds; this one shows them all.
    enum
    {
        CATEGORY_COUNT = 5,
        CATEGORY_ALL = 5
    };

    qmDocumentOrganizer();
    qmDocumentOrganizer(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxSize(400, 300), long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    ~qmDocumentOrganizer() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // ---- Stored form: one group per category, "file1" to "file9" each ----
    bool LoadFavourites(wxConfigBase& config);
    bool SaveFavourites(wxConfigBase& config);
    bool LoadFavourites(wxConfigBase* config) { return config && LoadFavourites(*config); }
    bool SaveFavourites(wxConfigBase* config) { return config && SaveFavourites(*config); }
    bool LoadCategory(int category, const wxString& groupName, wxConfigBase& config);
    bool SaveCategory(int category, const wxString& groupName, wxConfigBase& config);

    // ---- The favourites ----
    // Adds the file to the history of its kind (moved to the top when it is there already); a file of
    // no category gets the "not a Quillmere file" box and nothing changes.
    void AddFavourite(const wxString& path, bool refresh = true);
    // AddFavourite, only while "General/AlwaysAddFileToFavourites" is on (default off): what the tools
    // offer when they open or save a document.
    void AddFavouriteIfWanted(const wxString& path, bool refresh = true);
    // Removes the first entry exactly equal to the path from the history of its kind; refreshes.
    void RemoveFavourite(const wxString& path);
    // Empties the five histories and refreshes; true.
    bool ClearFavourites();
    void RefreshList();

    void SetCategory(int category);
    int GetCategory() const { return m_category; }
    // The full path of the selected row (folder, "/", name), or empty.
    wxString GetSelectedFile();
    long GetSelectionIndex();

    // The open dialog's wildcard: 0 to 4 one category alone; 5 every category together, then each
    // alone, then every file.
    static wxString GetFileFilter(int index);
    wxString GetCurrentFileFilter() const { return GetFileFilter(m_category); }

    // The history of a category (0 to 4; other values give the first).
    wxFileHistory& GetFileHistory(int category);
    int GetSortColumn() const { return m_sortColumn; }
    void SetSortColumn(int column) { m_sortColumn = column; }
    wxListCtrl* GetListCtrl() const { return m_listCtrl; }
    wxComboBox* GetCategoryChoice() const { return m_categoryChoice; }

    // Queues the path (once) for the next LoadFavourites of whichever organizer loads first.
    static void AddPendingFile(const wxString& path);
    static const wxArrayString& GetPendingFiles() { return ms_pendingFiles; }
    static int GetFileKind(const wxString& path);
    static void SetCurrentOrganizer(qmDocumentOrganizer* organizer) { ms_currentOrganizer = organizer; }
    static qmDocumentOrganizer* GetCurrentOrganizer() { return ms_currentOrganizer; }
    static bool ShowToolTips();

    // The list's sort comparison: the case-insensitive order of the two rows' texts in the current
    // organizer's sort column, rows found by their item data.
    static int wxCALLBACK CompareItems(wxIntPtr item1, wxIntPtr item2, wxIntPtr sortData);
    // The first row with that item data, -1 when none.
    long FindItemByData(wxIntPtr data);

    // Other names the program uses for the same operations.
    static void QueueFavourite(const wxString& path) { AddPendingFile(path); }
    // True when the file is one of the program's documents (and so is among the favourites now).
    bool AddFile(const wxString& path, bool refresh = true)
    {
        AddFavourite(path, refresh);
        const int kind = GetFileKind(path);
        return kind >= 0 && kind < CATEGORY_COUNT;
    }
    bool ClearAll() { return ClearFavourites(); }
    void ClearRecentFiles() { ClearFavourites(); }
    void ForgetRecentFile(const wxString& path) { RemoveFavourite(path); }

    // ---- Event handlers ----
    void OnRemoveFavourite(wxCommandEvent& event);
    void OnCreateDesktopShortcut(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnCategorySelected(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnMore(wxCommandEvent& event);

private:
    void Init();
    void SortList();
    void OpenSelectedFile();
    void PopupFavouriteMenu();
    // Writes the five histories to the program's settings file now; nothing before the first load,
    // which would overwrite the stored favourites with the few added so far.
    void KeepFavourites();
    // A row's text in the sort column, by its item data; from the texts taken before the sort began.
    wxString GetSortText(wxIntPtr data);

    wxListCtrl* m_listCtrl;
    wxComboBox* m_categoryChoice;
    int m_category;
    wxFileHistory m_fileHistory[CATEGORY_COUNT];
    int m_sortColumn;
    wxMenu* m_favouriteMenu;
    bool m_loaded;
    // Each row's sort text by its item data while the list sorts: the control moves its rows about
    // during the sort, so the rows are not looked up then.
    std::vector<wxString> m_sortTexts;

    static qmDocumentOrganizer* ms_currentOrganizer;
    static wxArrayString ms_pendingFiles;
};

// Files dropped on the organizer's page or list: the first one is added to the favourites.
class qmOrganizerDropTarget : public wxFileDropTarget
{
public:
    explicit qmOrganizerDropTarget(qmDocumentOrganizer* organizer) : m_organizer(organizer) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    qmDocumentOrganizer* m_organizer;
};

// Queues a file for the favourites of the next home window that loads them (once per path).
inline void QueueFavourite(const wxString& path)
{
    qmDocumentOrganizer::AddPendingFile(path);
}

// The organizer of the home window that is the window or holds it, or null.
qmDocumentOrganizer* qmFindHomeOrganizer(wxWindow* window);
