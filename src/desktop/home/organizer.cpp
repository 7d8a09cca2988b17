/*
 * Keeps the writer's favourite files in one wxFileHistory per category and shows them in a
 * sortable list. Loading fills the histories from the configuration, and RefreshList builds the
 * rows from them for the category in view. Each change goes to a history first, is then written to
 * the store by KeepFavourites, and reaches the screen by a rebuild of the list. Commands go the
 * other way: they put the path together again from the selected row and look it up in the
 * histories. Two static members are shared by the class: a queue of files waiting for the first
 * load, and the current organizer, which the sort callback needs.
 */
#include "desktop/home/organizer.h"

#include "desktop/desktopctrl.h"
#include "desktop/home/homewindow.h"
#include "foundation/files/appfunctions.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/shell.h"
#include "foundation/kindcast.h"
#include "foundation/text/dateformat.h"
#include "foundation/ui/helppopup.h"
#include "foundation/ui/listsearch.h"
#include "foundation/ui/writermessage.h"
#include "images/chosenpathfiledialog.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/documentkinds.h"
#include "toolhost/fileopening.h"
#include "toolhost/windowhelpers.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace
{
// The stored groups in the order they are read and written, with their categories.
struct OrganizerStoredGroup
{
    // Also the index into m_fileHistory, so each group is tied to its list by this number and not
    // by its place in the table.
    int category;
    const wxChar* group;
};
// The group names are the keys of the stored lists: renaming one would leave the favourites saved
// under the old name unread.
const OrganizerStoredGroup kOrganizerStoredGroups[] = {
    {qmDOCUMENT_KIND_OUTLINE, wxT("OrganizerStoryFiles")}, {qmDOCUMENT_KIND_SCRAPBOOK, wxT("OrganizerScrapbook")},
    {qmDOCUMENT_KIND_JOURNAL, wxT("OrganizerJournal")},    {qmDOCUMENT_KIND_NOTEBOOK, wxT("OrganizerNotebook")},
    {qmDOCUMENT_KIND_PINBOARD, wxT("OrganizerPinboard")}};

// The single filters by category; translated where they are used.
const char* const kOrganizerFilters[qmDocumentOrganizer::CATEGORY_COUNT] = {
    wxTRANSLATE("Scrapbooks (*.qms)|*.qms"), wxTRANSLATE("Stories (*.pvk;*.fdx)|*.pvk;*.fdx"),
    wxTRANSLATE("Notebooks (*.qmn)|*.qmn"), wxTRANSLATE("Journals (*.qmj)|*.qmj"),
    wxTRANSLATE("Pinboards(*.qmp)|*.qmp")};

// These must match the order in which CreateControls inserts the columns. The file and folder
// columns are more than display, since GetSelectedFile builds the path from them.
enum
{
    ORGANIZER_COLUMN_FILE = 0,
    ORGANIZER_COLUMN_MODIFIED = 1,
    ORGANIZER_COLUMN_FOLDER = 2
};

// A category's list icon: a page with a folded corner in the category's colour.
wxBitmap OrganizerCategoryIcon(int category)
{
    // In category order, like the filters above. The index is not checked, so the caller must pass
    // 0 to CATEGORY_COUNT - 1.
    static const unsigned char colours[qmDocumentOrganizer::CATEGORY_COUNT][3] = {
        {214, 150, 40}, {60, 110, 190}, {70, 150, 80}, {170, 70, 120}, {200, 80, 50}};
    const wxColour colour(colours[category][0], colours[category][1], colours[category][2]);
    wxBitmap bitmap(16, 16);
    {
        // The inner block ends the drawing context before the mask is made: a bitmap must not be
        // selected into a context while a wxMask is built from it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // The cut from (10, 0) to (14, 4) is the folded corner.
        const wxPoint page[] = {wxPoint(2, 0), wxPoint(10, 0), wxPoint(14, 4), wxPoint(14, 15), wxPoint(2, 15)};
        dc.SetPen(wxPen(colour.ChangeLightness(60)));
        dc.SetBrush(wxBrush(colour));
        dc.DrawPolygon(WXSIZEOF(page), page);
        // Three text lines, at y = 6, 9 and 12. Being white, they turn transparent with the
        // background once the mask is set, so the list's own colour shows through them.
        dc.SetPen(*wxWHITE_PEN);
        for (int y = 6; y <= 12; y += 3)
            dc.DrawLine(4, y, 12, y);
    }
    // White outside the page is transparent.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

wxString OrganizerModifiedText(const wxString& path)
{
    // A missing file keeps its row, with an empty date.
    if (!wxFileName::FileExists(path))
        return wxString();
    // The file can vanish between the test and the reading of its time; the toolkit's error
    // message for that is kept from the writer.
    wxLogNull quiet;
    // SortList compares this column as text, so the order of the dates rests on this format.
    return FormatDateAsYMD(wxFileName(path).GetModificationTime());
}

// The home window that is the window or one of its parents.
qmHomeWindow* OrganizerHomeWindowOf(wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (auto* home = qmDynamicCast<qmHomeWindow>(window))
            return home;
    return nullptr;
}

bool OrganizerIsShortcut(const wxString& path)
{
    // Lower case first, so that "A.LNK" counts as well. These two extensions are decided by name
    // alone, without touching the disk.
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == wxT("desktop") || extension == wxT("lnk"))
        return true;
    // Without DontFollowLink the test would look at the file the link points to and miss the link
    // itself.
    wxFileName link(path);
    link.DontFollowLink();
    return link.Exists(wxFILE_EXISTS_SYMLINK);
}

} // namespace

qmDocumentOrganizer* qmFindHomeOrganizer(wxWindow* window)
{
    // Null when the window does not lie inside a home window.
    qmHomeWindow* home = OrganizerHomeWindowOf(window);
    return home ? home->GetOrganizer() : nullptr;
}

// CompareItems is a static callback and finds its list through this pointer. Create sets it, so
// the organizer made last is the current one.
qmDocumentOrganizer* qmDocumentOrganizer::ms_currentOrganizer = nullptr;
// Class-wide, so that files can be queued before an organizer exists; LoadFavourites empties it.
wxArrayString qmDocumentOrganizer::ms_pendingFiles;

wxIMPLEMENT_DYNAMIC_CLASS(qmDocumentOrganizer, wxPanel);

// Open, More and the two menu commands act on a row and share one selection test. Add works
// without a row and has no such test.
wxBEGIN_EVENT_TABLE(qmDocumentOrganizer, wxPanel)
    EVT_MENU(ID_ORGANIZER_REMOVE, qmDocumentOrganizer::OnRemoveFavourite)
    EVT_UPDATE_UI(ID_ORGANIZER_REMOVE, qmDocumentOrganizer::OnUpdateNeedsSelection)
    EVT_MENU(ID_ORGANIZER_DESKTOP_SHORTCUT, qmDocumentOrganizer::OnCreateDesktopShortcut)
    EVT_UPDATE_UI(ID_ORGANIZER_DESKTOP_SHORTCUT, qmDocumentOrganizer::OnUpdateNeedsSelection)
    EVT_CONTEXT_MENU(qmDocumentOrganizer::OnContextMenu)
    EVT_LIST_COL_CLICK(ID_ORGANIZER_LIST, qmDocumentOrganizer::OnColumnClick)
    EVT_LIST_ITEM_ACTIVATED(ID_ORGANIZER_LIST, qmDocumentOrganizer::OnItemActivated)
    EVT_COMBOBOX(ID_ORGANIZER_CATEGORY, qmDocumentOrganizer::OnCategorySelected)
    EVT_BUTTON(ID_ORGANIZER_OPEN, qmDocumentOrganizer::OnOpen)
    EVT_UPDATE_UI(ID_ORGANIZER_OPEN, qmDocumentOrganizer::OnUpdateNeedsSelection)
    EVT_BUTTON(ID_ORGANIZER_ADD, qmDocumentOrganizer::OnAdd)
    EVT_BUTTON(ID_ORGANIZER_MORE, qmDocumentOrganizer::OnMore)
    EVT_UPDATE_UI(ID_ORGANIZER_MORE, qmDocumentOrganizer::OnUpdateNeedsSelection)
wxEND_EVENT_TABLE()

qmDocumentOrganizer::qmDocumentOrganizer()
{
    // Makes an empty object only; Create must follow before there is a window or a list.
    Init();
}

qmDocumentOrganizer::qmDocumentOrganizer(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

qmDocumentOrganizer::~qmDocumentOrganizer()
{
    // A later organizer may have taken the place already, and its pointer must stay.
    if (ms_currentOrganizer == this)
        ms_currentOrganizer = nullptr;
    // A popup menu has no window that owns it, so it is deleted here; it is still null if it was
    // not opened once.
    delete m_favouriteMenu;
}

void qmDocumentOrganizer::Init()
{
    // The null pointers matter: RefreshList, SetCategory and GetSelectionIndex test them and do
    // nothing, or answer -1, before the controls exist. m_loaded starts false so that
    // KeepFavourites cannot write before the stored lists were read.
    m_listCtrl = nullptr;
    m_categoryChoice = nullptr;
    m_category = CATEGORY_ALL;
    m_sortColumn = 0;
    m_favouriteMenu = nullptr;
    m_loaded = false;
}

bool qmDocumentOrganizer::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Set before the controls are made, so that the sort callback finds this organizer from the
    // first row on.
    SetCurrentOrganizer(this);
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    // The toolkit keeps a given size as the least one; the page may be narrower than it starts, down to
    // what its controls need, so that the home window's pane can be.
    SetMinSize(wxDefaultSize);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre();
    return true;
}

void qmDocumentOrganizer::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 2);

    m_listCtrl = new wxListCtrl(this, ID_ORGANIZER_LIST, wxDefaultPosition, wxSize(100, 100), wxLC_REPORT,
                                wxDefaultValidator, wxT("listCtrl"));
    qmSetControlHelp(m_listCtrl, _("A list of favourite project files."));
    inner->Add(m_listCtrl, 1, wxEXPAND | wxALL, 5);

    wxArrayString entries;
    // "All" comes first and the categories follow in their numeric order, so an entry's place is
    // the category plus one. SetCategory and OnCategorySelected both rely on that.
    entries.Add(_("All"));
    entries.Add(_("Scrapbooks"));
    entries.Add(_("Stories"));
    entries.Add(_("Notebooks"));
    entries.Add(_("Journals"));
    entries.Add(_("Pinboards"));
    m_categoryChoice = new wxComboBox(this, ID_ORGANIZER_CATEGORY, _("All"), wxDefaultPosition, wxDefaultSize,
                                      entries, wxCB_READONLY, wxDefaultValidator, wxT("comboBox"));
    qmSetControlHelp(m_categoryChoice, _("Choose a file category to show."));
    inner->Add(m_categoryChoice, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(row, 0, wxEXPAND | wxALL, 5);
    // wxTRANSLATE only marks a text for the translators; the loop below translates it at run time.
    const struct
    {
        int id;
        const char* label;
        const char* help;
    } buttons[] = {{ID_ORGANIZER_OPEN, wxTRANSLATE("Open"), wxTRANSLATE("Opens the selected file.")},
                   {ID_ORGANIZER_ADD, wxTRANSLATE("Add"), wxTRANSLATE("Browses for a file to add to your Favourites.")},
                   {ID_ORGANIZER_MORE, wxTRANSLATE("More"), wxTRANSLATE("Removes the selected file from your Favourites.")}};
    for (const auto& spec : buttons)
    {
        auto* button = new wxButton(this, spec.id, wxGetTranslation(spec.label), wxDefaultPosition, wxDefaultSize,
                                    wxBU_EXACTFIT, wxDefaultValidator, wxT("button"));
        qmSetControlHelp(button, wxGetTranslation(spec.help));
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        // Open stands alone on the left, Add and More together on the right.
        if (spec.id == ID_ORGANIZER_OPEN)
            row->AddStretchSpacer();
    }

    // Added in category order, so that a category's number is also its image index in RefreshList.
    auto* images = new wxImageList(16, 16, true, CATEGORY_COUNT);
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        images->Add(OrganizerCategoryIcon(category));
    // Assigning, unlike setting, hands the image list over to the control, which deletes it.
    m_listCtrl->AssignImageList(images, wxIMAGE_LIST_SMALL);

    m_listCtrl->InsertColumn(ORGANIZER_COLUMN_FILE, _("File"), wxLIST_FORMAT_LEFT, 120);
    m_listCtrl->InsertColumn(ORGANIZER_COLUMN_MODIFIED, _("Modified"), wxLIST_FORMAT_LEFT, 100);
    m_listCtrl->InsertColumn(ORGANIZER_COLUMN_FOLDER, _("Folder"), wxLIST_FORMAT_LEFT, 200);

    // Only moves the drop-down to its entry; the rows appear with the first RefreshList.
    SetCategory(m_category);

    qmHelpPopupText help(_("Favourites"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("Organize your favourite project files here."));
    help.AddHelpLink(1128);
    SetHelpText(help.ToHtml());

    // The list covers most of the page and takes drops itself, so it needs a target of its own.
    // Each window owns and deletes its target, so one object cannot serve both.
    m_listCtrl->SetDropTarget(new qmOrganizerDropTarget(this));
    SetDropTarget(new qmOrganizerDropTarget(this));
}

// ---------------------------------------------------------------------------------------------------
// Stored form

// The groups lie at the top level whatever path the caller left the store at, so the path is absolute.
bool qmDocumentOrganizer::LoadCategory(int category, const wxString& groupName, wxConfigBase& config)
{
    config.SetPath(wxT("/") + groupName + wxT("/"));
    LoadFileHistory(GetFileHistory(category), config);
    // Leaves the store at the top level, not at the path where the caller had it.
    config.SetPath(wxT("/"));
    return true;
}

bool qmDocumentOrganizer::SaveCategory(int category, const wxString& groupName, wxConfigBase& config)
{
    config.SetPath(wxT("/") + groupName + wxT("/"));
    GetFileHistory(category).Save(config);
    config.SetPath(wxT("/"));
    return true;
}

bool qmDocumentOrganizer::LoadFavourites(wxConfigBase& config)
{
    for (const OrganizerStoredGroup& stored : kOrganizerStoredGroups)
        LoadCategory(stored.category, stored.group, config);
    // Taken before adding: a refused file's message must not find the queue still full.
    const wxArrayString pending = ms_pendingFiles;
    ms_pendingFiles.Clear();
    // No refresh for each file; the single one after the loop shows the stored and the waiting
    // files together.
    for (const wxString& path : pending)
        AddFavourite(path, false);
    RefreshList();
    // Set only after the stored lists are in memory. During the first load AddFavourite's own
    // saving therefore does nothing, which is why files from the queue are saved once below.
    m_loaded = true;
    if (!pending.empty())
        KeepFavourites();
    return true;
}

bool qmDocumentOrganizer::SaveFavourites(wxConfigBase& config)
{
    // Writes all the groups, changed or not, and leaves the flushing to the caller.
    for (const OrganizerStoredGroup& stored : kOrganizerStoredGroups)
        SaveCategory(stored.category, stored.group, config);
    return true;
}

void qmDocumentOrganizer::KeepFavourites()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxConfigBase* store = manager ? manager->GetConfig() : nullptr;
    // Before loading, the histories are empty, and saving them would wipe the favourites in the
    // store.
    if (!m_loaded || !store)
        return;
    SaveFavourites(*store);
    // Flushed at once, so that a change is not lost if the program ends badly later.
    store->Flush();
}

// ---------------------------------------------------------------------------------------------------
// The favourites

wxFileHistory& qmDocumentOrganizer::GetFileHistory(int category)
{
    // An index out of range falls back to the first category, so the caller receives a usable list
    // in any case.
    if (category < 0 || category >= CATEGORY_COUNT)
        category = 0;
    return m_fileHistory[category];
}

void qmDocumentOrganizer::AddFavourite(const wxString& path, bool refresh)
{
    const int kind = GetFileKind(path);
    if (kind < 0 || kind >= CATEGORY_COUNT)
    {
        qmMessageBox(_("Sorry, this is not a Quillmere file.") + wxT("\n") + path, _("Quillmere"),
                     wxOK | wxICON_INFORMATION, GetTopLevelParentWindow(this));
        return;
    }
    // The history moves a path it already holds to the front instead of adding it twice, and drops
    // the oldest entry when it is full.
    m_fileHistory[kind].AddFileToHistory(path);
    KeepFavourites();
    if (refresh)
        RefreshList();
}

void qmDocumentOrganizer::AddFavouriteIfWanted(const wxString& path, bool refresh)
{
    // Off unless the writer switched the setting on, and also when there is no project manager to
    // ask.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetBoolSetting(wxT("General/AlwaysAddFileToFavourites"), false))
        AddFavourite(path, refresh);
}

void qmDocumentOrganizer::RemoveFavourite(const wxString& path)
{
    // Every list is searched: a favourite whose file has gone may no longer tell its kind by its
    // name or content, and it must still be removable.
    for (wxFileHistory& history : m_fileHistory)
    {
        for (size_t i = 0; i < history.GetCount(); ++i)
        {
            // The comparison is exact, letter case included. The search ends with the first match,
            // so the loop does not run on over a list that has just become shorter.
            if (history.GetHistoryFile(i) == path)
            {
                history.RemoveFileFromHistory(i);
                KeepFavourites();
                RefreshList();
                return;
            }
        }
    }
    // The path was in no list; the rows are rebuilt all the same, so that they agree with the
    // histories.
    RefreshList();
}

bool qmDocumentOrganizer::ClearFavourites()
{
    // Empties every category, not just the one in view, and the empty lists are stored straight
    // away.
    for (wxFileHistory& history : m_fileHistory)
        ClearFileHistory(history);
    KeepFavourites();
    RefreshList();
    return true;
}

void qmDocumentOrganizer::AddPendingFile(const wxString& path)
{
    // Exact comparison, so a file asked for twice waits once. A file queued after loading stays in
    // the queue until the next LoadFavourites.
    if (ms_pendingFiles.Index(path, true) == wxNOT_FOUND)
        ms_pendingFiles.Add(path);
}

int qmDocumentOrganizer::GetFileKind(const wxString& path)
{
    return qmDocumentKindOfFile(path);
}

bool qmDocumentOrganizer::ShowToolTips()
{
    // Outside the application (a page hosted elsewhere, a test) the settings object decides, as it
    // does for the controls' own tool tips.
    const qmApplicationServices* services = qmFindApplicationServices();
    return services ? services->UseToolTips() : GetToolTipsSetting();
}

wxString qmDocumentOrganizer::GetFileFilter(int index)
{
    // Any other index, negative or past the end, gives the combined filter below.
    if (index >= 0 && index < CATEGORY_COUNT)
        return wxGetTranslation(kOrganizerFilters[index]);
    // A filter is a chain of description and pattern pairs joined by "|". The combined pair stands
    // first, so a file dialog starts with it; then come the five single ones and "All Files",
    // seven choices in all.
    wxString filter = _("All Quillmere Files (*.pvk;*.fdx;*.qms;*.qmn;*.qmj;*.qmp)|*.pvk;*.fdx;*.qms;*.qmn;*.qmj;*.qmp");
    for (const char* single : kOrganizerFilters)
        filter << wxT("|") << wxGetTranslation(single);
    filter << wxT("|") << _("All Files (*.*)|*.*");
    return filter;
}

// ---------------------------------------------------------------------------------------------------
// The list

void qmDocumentOrganizer::RefreshList()
{
    if (!m_listCtrl)
        return;
    // The list is rebuilt from nothing, so the selection is lost. Callers must read the selected
    // path before they refresh.
    m_listCtrl->DeleteAllItems();
    long row = 0;
    for (int category = 0; category < CATEGORY_COUNT; ++category)
    {
        if (m_category != category && m_category != CATEGORY_ALL)
            continue;
        const wxFileHistory& history = m_fileHistory[category];
        for (size_t i = 0; i < history.GetCount(); ++i)
        {
            const wxString path = history.GetHistoryFile(i);
            // The category goes in as the image index and picks the icon.
            const long item = m_listCtrl->InsertItem(row, wxFileNameFromPath(path), category);
            // The running number stays with the row when sorting moves it. The numbers are 0 to
            // count - 1 without gaps, which lets SortList use them as indices.
            m_listCtrl->SetItemData(item, row);
            m_listCtrl->SetItem(item, ORGANIZER_COLUMN_MODIFIED, OrganizerModifiedText(path));
            m_listCtrl->SetItem(item, ORGANIZER_COLUMN_FOLDER, wxPathOnly(path));
            ++row;
        }
    }
    SortList();
}

void qmDocumentOrganizer::SortList()
{
    // The texts of the sort column are read once, before any row moves, and filed under each row's
    // number. If rows numbered 0, 2, 1 show "a", "c", "b", m_sortTexts becomes "a", "b", "c", and
    // the callback finds a text by index instead of searching the list for each comparison.
    const long count = m_listCtrl->GetItemCount();
    m_sortTexts.assign(size_t(count), wxString());
    for (long item = 0; item < count; ++item)
    {
        const wxIntPtr data = m_listCtrl->GetItemData(item);
        if (data >= 0 && data < count)
            m_sortTexts[size_t(data)] = GetListItemText(m_listCtrl, item, m_sortColumn);
    }
    m_listCtrl->SortItems(CompareItems, 0);
    // Emptied because the texts are out of date as soon as the rows or the sort column change;
    // GetSortText then reads the list itself.
    m_sortTexts.clear();
}

wxString qmDocumentOrganizer::GetSortText(wxIntPtr data)
{
    if (data >= 0 && size_t(data) < m_sortTexts.size())
        return m_sortTexts[size_t(data)];
    // The slow way, a search through the rows, for calls made outside SortList. A number that no
    // row carries gives an empty text.
    const long item = FindItemByData(data);
    return item < 0 ? wxString() : GetListItemText(m_listCtrl, item, m_sortColumn);
}

int wxCALLBACK qmDocumentOrganizer::CompareItems(wxIntPtr item1, wxIntPtr item2, wxIntPtr WXUNUSED(sortData))
{
    qmDocumentOrganizer* organizer = GetCurrentOrganizer();
    // Without a list to ask, all rows count as equal.
    if (!organizer || !organizer->m_listCtrl)
        return 0;
    // Ascending and without regard to letter case; a second click on the same heading sorts the
    // same way again.
    return organizer->GetSortText(item1).CmpNoCase(organizer->GetSortText(item2));
}

long qmDocumentOrganizer::FindItemByData(wxIntPtr data)
{
    if (!m_listCtrl)
        return -1;
    for (long item = 0; item < m_listCtrl->GetItemCount(); ++item)
        if (wxIntPtr(m_listCtrl->GetItemData(item)) == data)
            return item;
    return -1;
}

void qmDocumentOrganizer::SetCategory(int category)
{
    // Stores the category but does not rebuild the rows; a caller that wants them changed must
    // call RefreshList. Category 1, the stories, selects entry 2, and CATEGORY_ALL selects entry
    // 0. A number out of range is stored without moving the drop-down.
    m_category = category;
    if (m_categoryChoice && category >= 0 && category <= CATEGORY_ALL)
        m_categoryChoice->SetSelection(category == CATEGORY_ALL ? 0 : category + 1);
}

long qmDocumentOrganizer::GetSelectionIndex()
{
    // The update handlers ask this again and again while the program is idle, so a logged message
    // would keep coming back.
    wxLogNull quiet;
    return m_listCtrl ? GetFirstSelectedListItem(m_listCtrl) : -1;
}

wxString qmDocumentOrganizer::GetSelectedFile()
{
    // The row holds no path, so it is joined from two columns: "/docs" and "a.pvk" give
    // "/docs/a.pvk", and a folder that already ends in a slash gets no second one. The result must
    // equal the stored entry letter for letter, since RemoveFavourite and OpenSelectedFile look it
    // up by exact comparison.
    const long item = GetSelectionIndex();
    if (item < 0)
        return wxString();
    const wxString name = GetListItemText(m_listCtrl, item, ORGANIZER_COLUMN_FILE);
    wxString folder = GetListItemText(m_listCtrl, item, ORGANIZER_COLUMN_FOLDER);
    if (!folder.EndsWith(wxT("/")))
        folder += wxT("/");
    return folder + name;
}

// ---------------------------------------------------------------------------------------------------
// Commands

void qmDocumentOrganizer::OpenSelectedFile()
{
    wxString path = GetSelectedFile();
    if (path.empty())
        return;
    // A favourite whose file has gone since takes the road of every recent list: the writer is told and
    // the entry leaves the list.
    for (wxFileHistory& history : m_fileHistory)
    {
        for (size_t i = 0; i < history.GetCount(); ++i)
        {
            if (history.GetHistoryFile(i) != path)
                continue;
            // The callback takes the entry out of the very history being walked, so on an empty
            // answer the function returns at once instead of looping on. Otherwise opening goes on
            // with the path that came back.
            path = qmTakeRecentFile(
                history, i,
                [this, &history](size_t gone) {
                    history.RemoveFileFromHistory(gone);
                    KeepFavourites();
                    RefreshList();
                },
                _("It has been removed from your Favourites."));
            if (path.empty())
                return;
            break;
        }
    }
    // Also catches a path that matched no entry in the histories and so was not checked above.
    if (!wxFileExists(path))
    {
        qmTellWriterError(wxString::Format(_("The file '%s' doesn't exist and couldn't be opened."), path));
        return;
    }
    if (qmApplicationServices* services = qmFindApplicationServices())
        services->OpenOwnDocument(path);
}

void qmDocumentOrganizer::PopupFavouriteMenu()
{
    // Built on first use and kept for the next time; the destructor deletes it. The update
    // handlers grey both commands when no row is selected.
    if (!m_favouriteMenu)
    {
        m_favouriteMenu = new wxMenu;
        m_favouriteMenu->Append(ID_ORGANIZER_REMOVE, _("&Remove Favourite"), wxEmptyString);
        m_favouriteMenu->Append(ID_ORGANIZER_DESKTOP_SHORTCUT, _("&Create Desktop Shortcut"), wxEmptyString);
    }
    PopupMenu(m_favouriteMenu);
}

void qmDocumentOrganizer::OnRemoveFavourite(wxCommandEvent& WXUNUSED(event))
{
    const wxString path = GetSelectedFile();
    if (path.empty())
        return;
    if (!wxFileExists(path))
    {
        // Nothing left on disk to ask about.
        RemoveFavourite(path);
        return;
    }
    // Yes deletes the file and the favourite, No removes the favourite only, and Cancel leaves
    // both. The path was read beforehand, because removing the favourite rebuilds the list and
    // drops the selection.
    const int answer = qmMessageBox(
        wxString::Format(_("Delete %s from disk as well as from Favourites?"), wxFileNameFromPath(path)),
        _("Delete File"), wxYES_NO | wxCANCEL | wxICON_QUESTION, GetTopLevelParentWindow(this));
    if (answer == wxCANCEL)
        return;
    if (answer == wxYES)
    {
        // The favourite goes whether or not the file could be deleted.
        wxLogNull quiet;
        wxRemoveFile(path);
    }
    RemoveFavourite(path);
}

void qmDocumentOrganizer::OnCreateDesktopShortcut(wxCommandEvent& WXUNUSED(event))
{
    // The shortcut goes to the launcher of the same home window; a page hosted elsewhere has none,
    // and the command does nothing.
    qmHomeWindow* home = OrganizerHomeWindowOf(this);
    qmDesktopCtrl* desktop = home ? home->GetDesktopCtrl() : nullptr;
    if (!desktop)
        return;
    const wxString path = GetSelectedFile();
    if (!path.empty())
        desktop->AddShortcut(path);
}

void qmDocumentOrganizer::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    event.Enable(GetSelectionIndex() >= 0);
}

void qmDocumentOrganizer::OnContextMenu(wxContextMenuEvent& event)
{
    // The list selects a row only on a left press: the row under a right press must become the selected
    // one before the menu is built, or its commands would act on another row or be greyed.
    // The list's rows lie in its tallest child window (the column headings are another), whose points its
    // hit test takes.
    wxWindow* rows = nullptr;
    for (wxWindow* child : m_listCtrl ? m_listCtrl->GetChildren() : wxWindowList())
        if (!rows || child->GetSize().y > rows->GetSize().y)
            rows = child;
    // In screen coordinates, or wxDefaultPosition when the menu was asked for from the keyboard.
    // In that case the present selection stays as it is.
    const wxPoint at = event.GetPosition();
    if (rows && at != wxDefaultPosition && rows->GetScreenRect().Contains(at))
    {
        int flags = 0;
        // The hit test counts from the corner of the rows' window, not of the whole control;
        // otherwise the height of the headings would shift the answer to another row.
        const long row = m_listCtrl->HitTest(rows->ScreenToClient(at), flags);
        if (row >= 0 && (flags & wxLIST_HITTEST_ONITEM))
        {
            // The other rows are deselected because the commands act on the first selected row,
            // which might lie above the one clicked. Each search goes on from the row just
            // handled, so clearing it does not lose the place.
            for (long other = GetFirstSelectedListItem(m_listCtrl); other >= 0;
                 other = m_listCtrl->GetNextItem(other, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
                if (other != row)
                    m_listCtrl->SetItemState(other, 0, wxLIST_STATE_SELECTED);
            m_listCtrl->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        }
    }
    PopupFavouriteMenu();
}

void qmDocumentOrganizer::OnMore(wxCommandEvent& WXUNUSED(event))
{
    PopupFavouriteMenu();
}

void qmDocumentOrganizer::OnColumnClick(wxListEvent& event)
{
    // Kept in the member, so later rebuilds of the list sort by the same column.
    m_sortColumn = event.GetColumn();
    SortList();
}

void qmDocumentOrganizer::OnItemActivated(wxListEvent& WXUNUSED(event))
{
    OpenSelectedFile();
}

void qmDocumentOrganizer::OnOpen(wxCommandEvent& WXUNUSED(event))
{
    OpenSelectedFile();
}

void qmDocumentOrganizer::OnCategorySelected(wxCommandEvent& WXUNUSED(event))
{
    // The reverse of SetCategory: entry 2 gives category 1. Entry 0, and -1 for no choice, both
    // mean all categories.
    const int choice = m_categoryChoice->GetSelection();
    m_category = choice <= 0 ? int(CATEGORY_ALL) : choice - 1;
    RefreshList();
}

void qmDocumentOrganizer::OnAdd(wxCommandEvent& WXUNUSED(event))
{
    wxChosenPathFileDialog dialog(GetTopLevelParentWindow(this), _("Add File"), qmChooserStartFolder(), wxEmptyString,
                                  GetCurrentFileFilter(), wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                                  wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetChosenPath();
    // The dialog's filter does not decide the category: AddFavourite files the path under its own
    // kind. A story added while the notebooks are in view is kept but does not appear until its
    // category or "All" is chosen.
    if (!path.empty())
        AddFavourite(path, true);
}

// ---------------------------------------------------------------------------------------------------
// Dropped files

bool qmOrganizerDropTarget::OnDropFiles(wxCoord WXUNUSED(x), wxCoord WXUNUSED(y), const wxArrayString& files)
{
    // The answer is true even when there is nothing to add, so the drop counts as taken.
    if (files.empty() || !m_organizer)
        return true;
    // Only the first of several dropped files is used.
    wxString path = files[0];
    if (OrganizerIsShortcut(path))
    {
        // The favourite should be the document, not the link to it. If the shortcut cannot be
        // resolved, its own path goes on, and AddFavourite decides by its kind whether to take it
        // or to show the message.
        const wxString target = ResolveShortcutFile(path);
        if (!target.empty())
            path = target;
    }
    m_organizer->AddFavourite(path, true);
    return true;
}
