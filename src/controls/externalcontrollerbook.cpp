/*
 * Keeps page windows and their texts in two lists that share one index, plus a selected index that
 * is -1 when no page is chosen. Inserting and removing keep the lists in step and shift the
 * selected index so that it still names the same window. SetSelection and ChangeSelection both run
 * DoSetSelection, which hides the old page, shows the new one and stores its index. GetPageRect
 * supplies the page area on insertion, selection and resizing, and the paint handler fills only
 * what the pages leave uncovered.
 */
#include "controls/externalcontrollerbook.h"
#include "foundation/ui/focuscontainer.h"
#include "foundation/kindcast.h"

#include <wx/bookctrl.h>
#include <wx/cshelp.h>
#include <wx/dcclient.h>
#include <wx/notebook.h>

#include <memory>

wxIMPLEMENT_CLASS(wxExternalControllerBook, wxControl);

wxBEGIN_EVENT_TABLE(wxExternalControllerBook, wxControl)
    EVT_SIZE(wxExternalControllerBook::OnSize)
    EVT_PAINT(wxExternalControllerBook::OnPaint)
    EVT_ERASE_BACKGROUND(wxExternalControllerBook::OnEraseBackground)
    EVT_HELP(wxID_ANY, wxExternalControllerBook::OnHelp)
wxEND_EVENT_TABLE()

bool wxExternalControllerBook::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                      long style, const wxString& name)
{
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    // The book paints its own background.
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    qmFocusPassesToChildren(this);
    return true;
}

wxWindow* wxExternalControllerBook::GetCurrentPageWindow() const
{
    return m_selection >= 0 ? GetPage(size_t(m_selection)) : nullptr;
}

int wxExternalControllerBook::FindPageByText(const wxString& text) const
{
    for (size_t i = 0; i < m_pageTexts.size(); ++i)
        if (m_pageTexts[i] == text)
            return int(i);
    return -1;
}

int wxExternalControllerBook::FindPage(const wxWindow* page) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page)
            return int(i);
    return -1;
}

bool wxExternalControllerBook::SetPageText(size_t index, const wxString& text)
{
    if (index < m_pageTexts.size())
        m_pageTexts[index] = text;
    return true;
}

wxString wxExternalControllerBook::GetPageText(size_t index) const
{
    return index < m_pageTexts.size() ? m_pageTexts[index] : wxString();
}

void wxExternalControllerBook::SetPageSize(const wxSize& size)
{
    SetClientSize(CalcSizeFromPage(size));
}

int wxExternalControllerBook::HitTest(const wxPoint& WXUNUSED(point), long* flags) const
{
    if (flags)
        *flags = wxBK_HITTEST_NOWHERE;
    return -1;
}

wxRect wxExternalControllerBook::GetPageRect() const
{
    const wxSize client = GetClientSize();
    const int gap = m_topGap ? kTopGapHeight : 0;
    // The height stops at zero: a client area 1 pixel high with the 2 pixel gap would otherwise
    // give -1.
    return wxRect(0, gap, client.x, wxMax(client.y - gap, 0));
}

void wxExternalControllerBook::SetTopGap(bool gap)
{
    if (gap == m_topGap)
        return;
    m_topGap = gap;
    InvalidateBestSize();
    DoSize();
    Refresh();
}

int wxExternalControllerBook::GetNextPage(bool forward) const
{
    const int count = int(GetPageCount());
    if (count == 0)
        return -1;
    // Without a selection (-1), forward gives page 0 and backward the last page. With three pages,
    // forward from 2 gives 0 and backward from 0 gives 2.
    if (forward)
        return m_selection >= count - 1 ? 0 : m_selection + 1;
    return m_selection <= 0 ? count - 1 : m_selection - 1;
}

bool wxExternalControllerBook::AddPage(wxWindow* page, const wxString& text, bool select, int imageId)
{
    InvalidateBestSize();
    return InsertPage(GetPageCount(), page, text, select, imageId);
}

bool wxExternalControllerBook::InsertPage(size_t index, wxWindow* page, const wxString& text, bool select,
                                          int WXUNUSED(imageId))
{
    if ((!page && !AllowNullPage()) || index > GetPageCount())
        return false;
    m_pageTexts.Insert(text, index);
    m_pages.insert(m_pages.begin() + index, page);
    // Inserting before the selected page moves it along.
    if (m_selection >= int(index))
        ++m_selection;
    if (page)
        page->SetSize(GetPageRect(), wxSIZE_AUTO);
    // A page added without select stays hidden, even the first one, so a book with pages can still
    // have the selection -1.
    if (select)
        SetSelection(index);
    else if (page)
        page->Hide();
    InvalidateBestSize();
    return true;
}

wxBookCtrlEvent* wxExternalControllerBook::CreatePageChangingEvent() const
{
    return new wxNotebookEvent(wxEVT_NOTEBOOK_PAGE_CHANGING, GetId());
}

// Reuses the changing event under a new type, so the old and new selection set on it carry over.
void wxExternalControllerBook::MakeChangedEvent(wxBookCtrlEvent& event)
{
    event.SetEventType(wxEVT_NOTEBOOK_PAGE_CHANGED);
}

// Returns the previous selection even after a veto, so a caller must read GetSelection to learn
// whether the page changed. An index out of range gives -1, the same answer as having had no
// selection.
int wxExternalControllerBook::DoSetSelection(size_t index, bool sendEvents)
{
    if (index >= GetPageCount())
        return -1;
    const int old = m_selection;
    if (int(index) == old)
        return old;

    std::unique_ptr<wxBookCtrlEvent> event(CreatePageChangingEvent());
    bool allowed = true;
    if (sendEvents)
    {
        event->SetSelection(int(index));
        event->SetOldSelection(old);
        event->SetEventObject(this);
        // A veto counts only when ProcessEvent also reports the event as handled; an unhandled
        // event permits the change.
        allowed = !GetEventHandler()->ProcessEvent(*event) || event->IsAllowed();
    }
    if (allowed)
    {
        if (old != -1 && m_pages[old])
            m_pages[old]->Hide();
        if (wxWindow* page = m_pages[index])
        {
            page->SetSize(GetPageRect(), wxSIZE_AUTO);
            page->Show();
        }
        // Stored before the changed event goes out, so its handlers already get the new page from
        // GetSelection; during the changing event they still get the old one.
        UpdateSelectedPage(index);
        if (sendEvents)
        {
            MakeChangedEvent(*event);
            GetEventHandler()->ProcessEvent(*event);
        }
    }
    return old;
}

wxWindow* wxExternalControllerBook::DoRemovePage(size_t index)
{
    if (index >= GetPageCount())
        return nullptr;
    wxWindow* page = m_pages[index];
    m_pages.erase(m_pages.begin() + index);
    m_pageTexts.RemoveAt(index);
    InvalidateBestSize();
    if (m_selection == int(index))
    {
        // Clearing the selection makes SetSelection(0) a real change. After removing page 0 of
        // three, a leftover 0 would count as already selected and the new first page would stay
        // hidden. A veto here leaves the book without a selection.
        m_selection = -1;
        if (!m_pages.empty())
            SetSelection(0);
    }
    else if (m_selection > int(index))
    {
        // The same page stays selected; only its index moved.
        --m_selection;
    }
    return page;
}

bool wxExternalControllerBook::RemovePage(size_t index)
{
    return DoRemovePage(index) != nullptr;
}

bool wxExternalControllerBook::DeletePage(size_t index)
{
    if (index >= GetPageCount())
        return AllowNullPage();
    // The page leaves the lists, and a replacement is selected if needed, before Destroy, so
    // selection handlers run while the window still exists.
    wxWindow* page = DoRemovePage(index);
    if (!page)
        return AllowNullPage();
    page->Destroy();
    return true;
}

bool wxExternalControllerBook::DeleteAllPages()
{
    InvalidateBestSize();
    for (wxWindow* page : m_pages)
        if (page)
            page->Destroy();
    m_pages.clear();
    m_pageTexts.Clear();
    m_selection = -1;
    return true;
}

wxSize wxExternalControllerBook::DoGetBestSize() const
{
    // Takes the largest width and the largest height over all pages, hidden ones included, so
    // changing pages does not alter the result. Pages of 100x50 and 80x90 give 100x90, or 100x92
    // with the top gap. The value is cached, so whatever changes the pages or the gap must call
    // InvalidateBestSize.
    wxSize best(0, 0);
    for (const wxWindow* page : m_pages)
        if (page)
            best.IncTo(page->GetBestSize());
    best = CalcSizeFromPage(best);
    CacheBestSize(best);
    return best;
}

void wxExternalControllerBook::DoSize()
{
    if (GetSizer())
        Layout();
    const wxRect area = GetPageRect();
    for (wxWindow* page : m_pages)
        if (page)
            page->SetSize(area, wxSIZE_AUTO);
}

void wxExternalControllerBook::OnSize(wxSizeEvent& event)
{
    DoSize();
    event.Skip();
}

void wxExternalControllerBook::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // The paint DC must be created even when nothing is drawn; under Windows the area otherwise
    // stays invalid and paint requests keep coming.
    wxPaintDC dc(this);
    if (m_pages.empty())
    {
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        return;
    }
    // The strip of the top gap, which no page covers.
    if (m_topGap)
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.DrawRectangle(0, 0, GetClientSize().x, kTopGapHeight);
    }
}

// Handling the event without Skip suppresses the default erase, which would flicker before OnPaint
// draws.
void wxExternalControllerBook::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
}

void wxExternalControllerBook::OnHelp(wxHelpEvent& event)
{
    // Walk up to the book or to the book's direct child the request came through.
    wxWindow* source = qmDynamicCast<wxWindow>(event.GetEventObject());
    while (source && source != this && source->GetParent() != this)
        source = source->GetParent();
    if (source && FindPage(source) == -1)
    {
        // A request for the book itself goes to the page it shows (a help button would name
        // the page under the pointer, and the book has none there).
        wxWindow* target = nullptr;
        if (event.GetOrigin() == wxHelpEvent::Origin_HelpButton)
        {
            const int hit = HitTest(ScreenToClient(event.GetPosition()));
            target = hit >= 0 ? GetPage(size_t(hit)) : nullptr;
        }
        else
            target = GetCurrentPageWindow();
        if (target)
        {
            // Naming the page as the source prevents a loop: if the page leaves the event
            // unhandled and it climbs back to the book, FindPage recognises the source and the
            // event is passed on.
            event.SetEventObject(target);
            if (target->GetEventHandler()->ProcessEvent(event))
                return;
        }
    }
    event.Skip();
}
