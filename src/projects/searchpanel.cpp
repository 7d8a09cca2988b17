/*
 * Connects the search controls to the project manager, which runs the search and keeps its results
 * and position. Text from the field goes to the manager's Search, and the strip's buttons ask it
 * to move through the results. Choosing a row in the list hands that row's pmSearchData back to
 * the manager to be shown. The controls look up the manager at each use and do nothing when there
 * is none. The strip holds no search state of its own: its update handlers ask the manager whether
 * a button may be enabled.
 */
#include "projects/searchpanel.h"
#include "foundation/ui/focuscontainer.h"

#include "projects/document.h"
#include "projects/projectmanager.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/utils.h>

// The result class gets type information only, while the three controls can also be created by
// class name, which is why they have default constructors.
wxIMPLEMENT_CLASS(pmSearchData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(pmSearchTextCtrl, wxTextCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(pmSearchReportCtrl, wxListCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(pmSearchContainerWindow, wxWindow);

namespace
{
// The first and last ids must stay adjacent, because the strip's event table enables both buttons
// through one id range.
enum
{
    SearchPanelTextId = 610,
    SearchPanelListId = 615,
    SearchPanelGoId = 616,
    SearchPanelFirstId = 617,
    SearchPanelLastId = 618,
    SearchPanelPreviousId = 619,
    SearchPanelNextId = 620,
    SearchPanelSettingsId = 621
};

// Adapter for SortItems, which passes the item data of two rows, not their indexes, and the column
// as the extra value.
int wxCALLBACK SearchPanelCompareRows(wxIntPtr first, wxIntPtr second, wxIntPtr column)
{
    return pmCompareSearchRows(reinterpret_cast<const pmSearchData*>(first),
                               reinterpret_cast<const pmSearchData*>(second), static_cast<int>(column));
}
} // namespace

int pmCompareSearchRows(const pmSearchData* first, const pmSearchData* second, int column)
{
    // A missing row sorts before an existing one and two missing rows are equal: null against a
    // result gives -1, a result against null gives 1.
    if (!first || !second)
        return first ? 1 : (second ? -1 : 0);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && first->m_document && second->m_document)
        return manager->CompareDocuments(first->m_document, second->m_document, column);
    // Reached when there is no manager or either row lacks a document; the column plays no part
    // then.
    return first->m_title.CmpNoCase(second->m_title);
}

wxBEGIN_EVENT_TABLE(pmSearchTextCtrl, wxTextCtrl)
    EVT_TEXT_ENTER(SearchPanelTextId, pmSearchTextCtrl::OnEnter)
wxEND_EVENT_TABLE()

pmSearchTextCtrl::pmSearchTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style, wxDefaultValidator, wxT("text"))
{
}

// The event is not skipped, so it ends here and does not climb to the strip, whose table has an
// entry for the same id. One press of Enter thus starts one search.
void pmSearchTextCtrl::OnEnter(wxCommandEvent&)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->Search(GetValue());
}

wxBEGIN_EVENT_TABLE(pmSearchReportCtrl, wxListCtrl)
    EVT_LIST_ITEM_SELECTED(SearchPanelListId, pmSearchReportCtrl::OnItemSelected)
    EVT_LIST_COL_CLICK(SearchPanelListId, pmSearchReportCtrl::OnColumnClick)
wxEND_EVENT_TABLE()

pmSearchReportCtrl::pmSearchReportCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : wxListCtrl(parent, id, pos, size, style, wxDefaultValidator, wxT("listCtrl"))
{
    // The column positions are the numbers that a header click passes to SortByColumn, so
    // reordering them changes what the comparison is asked for.
    InsertColumn(0, _("Title"), wxLIST_FORMAT_LEFT, 100);
    InsertColumn(1, _("Created"), wxLIST_FORMAT_LEFT, 100);
    InsertColumn(2, _("Parent"), wxLIST_FORMAT_LEFT, 200);
    // SetImageList leaves ownership with the manager; AssignImageList would make the list delete
    // images that the manager still holds.
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        SetImageList(&manager->GetImageList(), wxIMAGE_LIST_SMALL);
}

// Lets go of the manager's image list, then clears the manager's pointer to this list. The pointer
// is cleared only if it still names this control, so another list registered meanwhile stays in
// place.
pmSearchReportCtrl::~pmSearchReportCtrl()
{
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetSearchReportCtrl() == this)
        manager->SetSearchReportCtrl(nullptr);
}

void pmSearchReportCtrl::SelectRow(long index)
{
    // Each search continues after the row just cleared, so the loop ends once no selected row is
    // left below it.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
    // An index outside the list, such as -1, leaves no row selected.
    if (index >= 0 && index < GetItemCount())
        SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Sorting moves the rows together with their item data, so a row index kept from before the sort
// may name another result afterwards.
void pmSearchReportCtrl::SortByColumn(int column)
{
    wxBusyCursor busy;
    SortItems(SearchPanelCompareRows, column);
}

// The row's item data leads to the result, so this works in whatever order the rows are sorted. A
// row without data is ignored.
void pmSearchReportCtrl::OnItemSelected(wxListEvent& event)
{
    auto* result = reinterpret_cast<pmSearchData*>(GetItemData(event.GetIndex()));
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (result && manager)
        manager->ShowSearchResult(result);
}

void pmSearchReportCtrl::OnColumnClick(wxListEvent& event) { SortByColumn(event.GetColumn()); }

wxBEGIN_EVENT_TABLE(pmSearchContainerWindow, wxWindow)
    EVT_SIZE(pmSearchContainerWindow::OnSize)
    EVT_TEXT_ENTER(SearchPanelTextId, pmSearchContainerWindow::OnSearch)
    EVT_BUTTON(SearchPanelGoId, pmSearchContainerWindow::OnSearch)
    EVT_BUTTON(SearchPanelFirstId, pmSearchContainerWindow::OnFirst)
    EVT_BUTTON(SearchPanelLastId, pmSearchContainerWindow::OnLast)
    EVT_BUTTON(SearchPanelPreviousId, pmSearchContainerWindow::OnPrevious)
    EVT_BUTTON(SearchPanelNextId, pmSearchContainerWindow::OnNext)
    EVT_BUTTON(SearchPanelSettingsId, pmSearchContainerWindow::OnSettings)
    EVT_UPDATE_UI_RANGE(SearchPanelFirstId, SearchPanelLastId, pmSearchContainerWindow::OnUpdateHasResults)
    EVT_UPDATE_UI(SearchPanelPreviousId, pmSearchContainerWindow::OnUpdatePrevious)
    EVT_UPDATE_UI(SearchPanelNextId, pmSearchContainerWindow::OnUpdateNext)
wxEND_EVENT_TABLE()

pmSearchContainerWindow::pmSearchContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, wxT("panel"))
{
    qmFocusPassesToChildren(this);
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString appName = manager ? manager->GetAppName() : wxString();
    // The strip is the parent of the field and the buttons, so wxWidgets destroys them with it and
    // the member pointers own nothing.
    m_text = new pmSearchTextCtrl(this, SearchPanelTextId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER);
    m_text->SetToolTip(_("Type your search text and press <return> or Go"));
    auto makeButton = [this](int buttonId, const wxString& label, const wxString& tip) {
        auto* button = new wxButton(this, buttonId, label);
        button->SetToolTip(tip);
        return button;
    };
    m_goButton = makeButton(SearchPanelGoId, _("Go"), _("Start the search"));
    m_firstButton = makeButton(SearchPanelFirstId, wxT("|<"),
                               wxString::Format(_("Go to the first document that %s found"), appName));
    m_lastButton = makeButton(SearchPanelLastId, wxT(">|"),
                              wxString::Format(_("Go to the last document that %s found"), appName));
    m_previousButton = makeButton(SearchPanelPreviousId, wxT("<<"),
                                  wxString::Format(_("Go to the previous document that %s found"), appName));
    m_nextButton = makeButton(SearchPanelNextId, wxT(">>"),
                              wxString::Format(_("Go to the next document that %s found"), appName));
    m_settingsButton = makeButton(SearchPanelSettingsId, wxT("..."), _("Edit the search settings"));
    LayoutControls();
}

// Places the buttons from the right edge leftwards, each 30 wide with a gap of 2, and gives the
// field the rest. With a client width of 400, settings starts at 362, last at 330, next at 298,
// previous at 266, first at 234 and Go at 202; the field runs from 4 to 200.
void pmSearchContainerWindow::LayoutControls()
{
    // A strip made by the default constructor has no controls to place.
    if (!m_text)
        return;
    const wxSize client = GetClientSize();
    const int width = client.GetWidth();
    // Leaves a margin of 4 above and below the controls.
    const int height = client.GetHeight() - 8;
    m_settingsButton->SetSize(width - 38, 4, 30, height);
    m_lastButton->SetSize(width - 70, 4, 30, height);
    m_nextButton->SetSize(width - 102, 4, 30, height);
    m_previousButton->SetSize(width - 134, 4, 30, height);
    m_firstButton->SetSize(width - 166, 4, 30, height);
    m_goButton->SetSize(width - 198, 4, 30, height);
    m_text->SetSize(4, 4, width - 204, height);
}

void pmSearchContainerWindow::OnSize(wxSizeEvent&) { LayoutControls(); }

// Serves the Go button, which carries no text itself, so the text is read from the field.
void pmSearchContainerWindow::OnSearch(wxCommandEvent&)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->Search(m_text->GetValue());
}

void pmSearchContainerWindow::OnFirst(wxCommandEvent&)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->FirstSearchResult();
}

void pmSearchContainerWindow::OnLast(wxCommandEvent&)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->LastSearchResult();
}

void pmSearchContainerWindow::OnPrevious(wxCommandEvent&)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->PreviousSearchResult();
}

void pmSearchContainerWindow::OnNext(wxCommandEvent&)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->NextSearchResult();
}

// A host that offers search settings handles the id before the strip; the framework only consumes it.
void pmSearchContainerWindow::OnSettings(wxCommandEvent&) {}

// Enables both the first and the last button. wxWidgets sends these update events repeatedly in
// idle time, so the buttons follow the manager's results without being told of a change.
void pmSearchContainerWindow::OnUpdateHasResults(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    event.Enable(manager && manager->HasSearchResults());
}

// Asked apart from the first and last buttons, since the answer depends on the current position
// and not just on there being results.
void pmSearchContainerWindow::OnUpdatePrevious(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    event.Enable(manager && manager->HasPreviousSearchResult());
}

void pmSearchContainerWindow::OnUpdateNext(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    event.Enable(manager && manager->HasNextSearchResult());
}
