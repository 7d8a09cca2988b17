/*
 * Holds the main window's tools as pages of a book that is either a notebook with tabs or a
 * page-selector book, and changes one into the other while the program runs. The page calls of
 * qmTopLevelToolBook go to whichever of m_notebook and m_controllerBook is set. SetUseToolTabs
 * builds the other book, moves the pages over, swaps the two pointers and has InstallBook place
 * the new book in the frame. With neither book set, the page count is 0 and lookups give -1 or
 * null.
 */
#include "mainwindow/toolbook.h"

#include "toolhost/accessors.h"
#include "controls/externalcontrollerbook.h"
#include "controls/uitheme.h"
#include "foundation/ui/windowlookup.h"
#include "mainwindow/mainframe.h"
#include "toolhost/toolhooks.h"
#include "projects/projectmanager.h"

#include <wx/aui/auibook.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmAuiNotebook, pvDropTargetNotebook);
wxIMPLEMENT_CLASS(qmTopLevelToolBook, wxObject);

namespace
{
// Both ends belong to the range, so the notebook accepts ten ids.
const int kToolBookFirstDraggableId = 3500;
const int kToolBookLastDraggableId = 3509;
const int kToolBookBesideHomeWidth = 500;

// Moves every page of one book into another, first page first, keeping each caption.
template <typename Source, typename Target>
void ToolBookMovePages(Source* source, Target* target)
{
    // Page 0 is taken each time, because removing it moves the others down; counting up would skip
    // every second page. A null source moves nothing.
    while (source && source->GetPageCount() > 0)
    {
        wxWindow* page = source->GetPage(0);
        const wxString caption = source->GetPageText(0);
        // RemovePage lets go of the page without destroying it, which must happen before the page
        // gets its new parent. The caption is read first, as the book forgets it here.
        source->RemovePage(0);
        page->Reparent(target);
        target->AddPage(page, caption, false);
    }
}

// The journal, notebook, quotations and name generator live in the home window's desktop in
// page-selector mode.
bool ToolBookIsDesktopTool(qmMainFrame* frame, wxWindow* page)
{
    // A tool the frame does not have is a null member, which a null page would equal; the result
    // is false for that.
    if (page == frame->m_journalContainer || page == frame->m_notebookContainer ||
        page == frame->m_cookiesWindow || page == frame->m_nameGeneratorWindow)
        return page != nullptr;
    const int id = page->GetId();
    return id == qmID_JOURNAL_WINDOW || id == qmID_NOTEBOOK_WINDOW || id == qmID_COOKIES_WINDOW ||
           id == qmID_NAME_GENERATOR_WINDOW;
}
} // namespace

bool qmAuiNotebook::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    GetAcceptedIds().Clear();
    for (int pageId = kToolBookFirstDraggableId; pageId <= kToolBookLastDraggableId; ++pageId)
        GetAcceptedIds().Add(pageId);
    if (!pvDropTargetNotebook::Create(parent, id, pos, size, style))
        return false;
    pmApplyThemeTabArt(this);
    return true;
}

// Splits the window's tab off to the left only when it shares the sole tab row with Home. One row
// makes two panes, so the split happens; with two rows there are three, and only the width is set.
// The result is false when the window is not a page here or no page bears the translated caption
// "Home".
bool qmAuiNotebook::ShowBesideHome(wxWindow* window)
{
    wxAuiTabCtrl* tabs = nullptr;
    int tabIndex = 0;
    if (!window || GetPageIndex(window) == wxNOT_FOUND || !FindTab(window, &tabs, &tabIndex))
        return false;
    const int home = wxFindAuiNotebookPageByText(this, _("Home"));
    wxAuiTabCtrl* homeTabs = nullptr;
    if (home < 0 || !FindTab(GetPage(size_t(home)), &homeTabs, &tabIndex))
        return false;
    // The notebook's own layout holds a placeholder pane and one pane per tab row.
    if (tabs == homeTabs && m_mgr.GetAllPanes().GetCount() <= 2)
        Split(size_t(GetPageIndex(window)), wxLEFT);
    // Looked up again because a split puts the window into a new tab row, and it is that row's
    // pane which gets the width.
    if (FindTab(window, &tabs, &tabIndex))
        if (wxWindow* tabFrame = GetTabFrameFromTabCtrl(tabs))
        {
            wxAuiPaneInfo& pane = m_mgr.GetPane(tabFrame);
            if (pane.IsOk())
                pane.best_size.x = kToolBookBesideHomeWidth;
            m_mgr.Update();
        }
    SetSelection(size_t(GetPageIndex(window)));
    return true;
}

long qmAuiNotebook::GetToolBookStyle()
{
    return wxBORDER_NONE | wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_EXTERNAL_MOVE |
           wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_MIDDLE_CLICK_CLOSE;
}

// The result is false when there is no book to take the page.
bool qmTopLevelToolBook::AddPage(wxWindow* page, const wxString& caption, bool select, const wxBitmap* bitmap)
{
    if (m_notebook)
        return m_notebook->AddPage(page, caption, select, bitmap ? *bitmap : wxNullBitmap);
    // Page-selector mode shows no pictures.
    return m_controllerBook && m_controllerBook->AddPage(page, caption, select);
}

bool qmTopLevelToolBook::DeletePage(int index)
{
    // Without a book the page count is 0 and every index fails here, so m_controllerBook is not
    // null below when m_notebook is. The other calls that take an index rely on the same test.
    if (index < 0 || size_t(index) >= GetPageCount())
        return false;
    return m_notebook ? m_notebook->DeletePage(size_t(index)) : m_controllerBook->DeletePage(size_t(index));
}

// Unlike with DeletePage, the page's window lives on and the caller has to place or destroy it.
bool qmTopLevelToolBook::RemovePage(int index)
{
    if (index < 0 || size_t(index) >= GetPageCount())
        return false;
    return m_notebook ? m_notebook->RemovePage(size_t(index)) : m_controllerBook->RemovePage(size_t(index));
}

int qmTopLevelToolBook::GetSelection() const
{
    if (m_notebook)
        return m_notebook->GetSelection();
    return m_controllerBook ? m_controllerBook->GetSelection() : -1;
}

bool qmTopLevelToolBook::SetSelection(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= GetPageCount())
        return false;
    // Read before the switch, to be compared with the page in front afterwards. It is null when
    // nothing was selected, and then the keys are left alone.
    wxWindow* left = GetCurrentPage();
    if (m_notebook)
        m_notebook->SetSelection(index);
    else
        m_controllerBook->SetSelection(index);
    // The keys go with the switch to the page in front. Left on the page the switch hid, they would reach
    // nothing, and the main window, which brings forward the page that holds the keys when idle, would
    // take the writer back there: a page given the keys while the window was not active (a tool chosen
    // before the desktop gave the window the focus) still names the keys as its own after it is hidden.
    // A page that stays on screen (a split of the tabs) keeps them.
    wxWindow* shown = GetCurrentPage();
    wxWindow* focus = wxWindow::FindFocus();
    // Keys held outside the page just left, in another pane for instance, stay where they are, as
    // they do when the same page is selected again.
    if (left && shown != left && shown && shown->IsShownOnScreen() && focus && wxIsAncestorOf(left, focus) &&
        !focus->IsShownOnScreen())
        if (qmMainFrame* frame = OwningFrame())
            frame->GiveKeysToToolInFront();
    return true;
}

size_t qmTopLevelToolBook::GetPageCount() const
{
    if (m_notebook)
        return m_notebook->GetPageCount();
    return m_controllerBook ? m_controllerBook->GetPageCount() : 0;
}

wxWindow* qmTopLevelToolBook::GetPage(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= GetPageCount())
        return nullptr;
    return m_notebook ? m_notebook->GetPage(index) : m_controllerBook->GetPage(index);
}

// With no selection the index is -1, which GetPage answers with null.
wxWindow* qmTopLevelToolBook::GetCurrentPage() const
{
    return GetPage(GetSelection());
}

int qmTopLevelToolBook::FindPage(wxWindow* page) const
{
    if (m_notebook)
        return m_notebook->GetPageIndex(page);
    return m_controllerBook ? m_controllerBook->FindPage(page) : -1;
}

int qmTopLevelToolBook::FindPageByCaption(const wxString& caption) const
{
    if (m_notebook)
        return wxFindAuiNotebookPageByText(m_notebook, caption);
    return m_controllerBook ? m_controllerBook->FindPageByText(caption) : -1;
}

wxWindow* qmTopLevelToolBook::GetBookWindow() const
{
    if (m_notebook)
        return m_notebook;
    return m_controllerBook;
}

qmMainFrame* qmTopLevelToolBook::OwningFrame() const
{
    return m_frame ? m_frame : GetMainFrame();
}

// Both kinds of book use the same pane name, and wxAUI wants names to be unique, so the old book
// must be detached before this is called.
void qmTopLevelToolBook::InstallBook(qmMainFrame* frame, wxWindow* book)
{
    frame->GetAuiManager().AddPane(book, wxAuiPaneInfo()
                                             .Name(wxT("Quillmere"))
                                             .CenterPane()
                                             .CaptionVisible(false)
                                             .PaneBorder(false)
                                             .MinSize(300, 100));
    book->Show();
    // SetSelection works on the book the member pointers name, not on the argument, so the caller
    // must have swapped them already. An empty book is left without a selection.
    SetSelection(0);
    frame->GetAuiManager().Update();
    frame->Layout();
}

// Does nothing unless exactly the other kind of book is in use, so asking twice for the same mode
// is harmless, and the very first book is not made here. In both directions the new book stays
// hidden until InstallBook shows it, and the old one is destroyed last, once it has no pages that
// could go with it.
void qmTopLevelToolBook::SetUseToolTabs(bool useTabs)
{
    qmMainFrame* frame = OwningFrame();
    if (!frame)
        return;
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    wxAuiManager& manager = frame->GetAuiManager();
    if (useTabs)
    {
        if (!m_controllerBook || m_notebook)
            return;
        auto* notebook = new qmAuiNotebook(frame, wxID_ANY, wxDefaultPosition, wxSize(800, 600),
                                           qmAuiNotebook::GetToolBookStyle());
        notebook->Hide();
        wxExternalControllerBook* old = m_controllerBook;
        old->Hide();
        manager.DetachPane(old);
        // The desktop lets its pages go back to their own toolbars before they become tabs.
        if (frame->m_homeWindow)
            hooks.ShowDesktopBoard(frame->m_homeWindow);
        // The book's own pages come first and the desktop's tools follow them, which gives the
        // order of the tabs.
        ToolBookMovePages(old, notebook);
        if (frame->m_homeWindow)
            ToolBookMovePages(hooks.GetDesktopBook(frame->m_homeWindow), notebook);
        for (wxWindow* tool : {frame->m_journalContainer, frame->m_notebookContainer, frame->m_nameGeneratorWindow})
            if (tool)
                hooks.SetDesktopPage(tool, false);
        // Only now that its pages have moved can the desktop's book go; as its children they would
        // be destroyed with it.
        if (frame->m_homeWindow)
            hooks.DestroyDesktopBook(frame->m_homeWindow);
        // Swapped before InstallBook, whose selection goes through these pointers.
        m_notebook = notebook;
        m_controllerBook = nullptr;
        InstallBook(frame, notebook);
        old->Destroy();
        return;
    }

    if (!m_notebook || m_controllerBook)
        return;
    auto* book = new wxExternalControllerBook(frame, wxID_ANY, wxDefaultPosition, wxSize(800, 600), wxBORDER_NONE,
                                              wxEmptyString);
    book->SetTopGap(frame->IsMainToolBarWindowShown());
    // Stays null without a home window, and every page then goes into the main book.
    wxExternalControllerBook* desktop = nullptr;
    if (frame->m_homeWindow)
    {
        // The desktop's book must exist before the pages are dealt out below, since some of them
        // go straight into it.
        hooks.CreateDesktopBook(frame->m_homeWindow);
        desktop = hooks.GetDesktopBook(frame->m_homeWindow);
    }
    book->Hide();
    wxAuiNotebook* old = m_notebook;
    old->Hide();
    manager.DetachPane(old);
    // ToolBookMovePages has one target for all pages, while here each page gets its own: the
    // journal goes to the desktop, a page that is no desktop tool to the main book. Within each
    // book the pages keep their order.
    while (old->GetPageCount() > 0)
    {
        wxWindow* page = old->GetPage(0);
        const wxString caption = old->GetPageText(0);
        old->RemovePage(0);
        // Without a home window's desktop those tools stay pages of the book, never lost.
        wxExternalControllerBook* target = desktop && ToolBookIsDesktopTool(frame, page) ? desktop : book;
        page->Reparent(target);
        target->AddPage(page, caption, false);
    }
    // The tools are told of their place on the desktop after the move, as they were told of
    // leaving it in the other direction. This also happens without a home window, when they are
    // pages of the main book.
    for (wxWindow* tool : {frame->m_journalContainer, frame->m_notebookContainer, frame->m_nameGeneratorWindow})
        if (tool)
            hooks.SetDesktopPage(tool, true);
    m_controllerBook = book;
    m_notebook = nullptr;
    InstallBook(frame, book);
    old->Destroy();
}
