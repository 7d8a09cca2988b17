/*
 * Shows the journal one day at a time and keeps a floating calendar in step with it. Page moves
 * end in GoToDate, which turns a date into an entry key, leaves the current entry for that one and
 * then moves the calendar's selection. The calendar colours its days through HasEntryForDate,
 * answered from a set of keys that is filled on first use and corrected by SaveCurrentEntry. View
 * and calendar frame hold plain pointers to each other, so the one that goes first clears the
 * other's.
 */
#include "books/journalview.h"

#include "books/bookcontainer.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookkeys.h"
#include "books/booktoolwindows.h"
#include "foundation/kindcast.h"
#include "foundation/text/fontcolour.h"
#include "richtext/objects/richtexthelpers.h"
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/menu.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmJournalView, qmBookView);

wxBEGIN_EVENT_TABLE(qmJournalView, qmBookView)
    EVT_MENU(qmID_JOURNAL_CALENDAR, qmJournalView::OnToggleCalendar)
    EVT_UPDATE_UI(qmID_JOURNAL_CALENDAR, qmJournalView::OnUpdateCalendar)
    EVT_MENU(qmID_JOURNAL_TODAY, qmJournalView::OnToday)
    EVT_MENU(qmID_BOOK_SPELLING, qmJournalView::OnSpelling)
    EVT_UPDATE_UI(qmID_BOOK_SPELLING, qmJournalView::OnUpdateSpelling)
wxEND_EVENT_TABLE()

namespace
{
// The book window a new book view shows itself in: the tool window of the document's manager, else the
// main window's window of the tool.
qmBookWindow* JournalViewFindWindow(wxDocument* document, bool journal)
{
    if (document)
        if (qmBookToolWindow* window = qmBookToolWindow::FindForManager(document->GetDocumentManager()))
            return window;
    if (qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame()))
        return qmDynamicCast<qmBookWindow>(journal ? frame->GetJournalWindow() : frame->GetNotebookWindow());
    return nullptr;
}
} // namespace

// The set-up both views share when a book opens: the window enabled with its editor shown, the tool's font
// given to the container without touching the book, the view attached and activated.
void qmAttachBookViewToWindow(qmBookView* view, wxDocument* document, bool journal)
{
    qmBookWindow* window = JournalViewFindWindow(document, journal);
    if (!window)
        return;
    window->Enable();
    window->ShowPageEditor(true);
    // Get(false) answers the configuration already in place, or null, and creates none. Missing or
    // unusable font text leaves the container's font as it was.
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        wxString fontText;
        if (config->Read(journal ? wxT("Aesthetics/JournalFont") : wxT("Aesthetics/NotebookFont"), &fontText))
        {
            const wxFont font = StringToFont(fontText);
            if (font.IsOk())
                if (auto* container = qmDynamicCast<qmBookContainerWindow>(window->GetContainerWindow()))
                    container->SetEditorFont(font, false);
        }
    }
    window->SetView(view);
    view->SetBookWindow(window);
    view->Activate(true);
}

// Covers a view deleted while its calendar is open. ForgetView must come before Destroy: the frame
// is deleted later, from idle time, and its destructor would otherwise call a view that is gone.
qmJournalView::~qmJournalView()
{
    if (m_calendarFrame)
    {
        m_calendarFrame->ForgetView();
        m_calendarFrame->Destroy();
    }
}

// Answers true even when no window was found, since false would tell the document framework that
// the view could not be created.
bool qmJournalView::OnCreate(wxDocument* document, long /*flags*/)
{
    qmAttachBookViewToWindow(this, document, true);
    return true;
}

bool qmJournalView::OnClose(bool deleteWindow)
{
    CloseCalendar();
    return qmBookView::OnClose(deleteWindow);
}

wxString qmJournalView::FormatDateKey(const wxDateTime& date)
{
    return qmFormatJournalKey(date);
}

wxString qmJournalView::GetBookName() const
{
    return GetDocument() ? GetBookTitle() : wxString(wxT("Journal"));
}

// An invalid date or a missing document changes nothing. A null from LeaveForEntry leaves both the
// page and m_currentDate as they are. The date is stored before GoToEntry, so code called from
// there already finds the new day.
bool qmJournalView::GoToDate(const wxDateTime& date)
{
    qmBookDocument* document = GetBookDocument();
    if (!document || !date.IsValid())
        return false;
    qmBookEntry* entry = LeaveForEntry(FormatDateKey(date));
    if (entry)
    {
        m_currentDate = date;
        GoToEntry(entry);
    }
    // The calendar shows the day the page shows, also when a cancelled save kept the writer there.
    if (m_calendarFrame && m_currentDate.IsValid())
    {
        m_calendarFrame->GetCalendar()->SetDate(m_currentDate);
        m_calendarFrame->GetCalendar()->Refresh();
    }
    return entry != nullptr;
}

// Counts from the current entry's name, not from m_currentDate; a name that is no date key gives
// false. A wxDateSpan day is a calendar day, not 24 hours, so clock changes do not matter:
// "2010-03-01" leads to "2010-02-28".
bool qmJournalView::GoToPreviousPage()
{
    wxDateTime date;
    if (!m_currentEntry || !qmParseJournalKey(m_currentEntry->GetName(), date))
        return false;
    return GoToDate(date - wxDateSpan::Days(1));
}

bool qmJournalView::GoToNextPage()
{
    wxDateTime date;
    if (!m_currentEntry || !qmParseJournalKey(m_currentEntry->GetName(), date))
        return false;
    return GoToDate(date + wxDateSpan::Days(1));
}

void qmJournalView::ShowInitialPage()
{
    GoToDate(wxDateTime::Now());
}

bool qmJournalView::GoToEntryNamed(const wxString& name)
{
    wxDateTime date;
    return qmParseJournalKey(name, date) && GoToDate(date);
}

wxString qmJournalView::GetContentsHtml()
{
    return MakeContentsHtml(_("Journal Contents"), true);
}

wxString qmJournalView::GetEntryTitle(const wxString& name) const
{
    return qmJournalHeadingForKey(name);
}

wxString qmJournalView::GetPageCaption() const
{
    if (!m_currentEntry)
        return wxString();
    return GetBookName() + wxT(", ") + qmJournalHeadingForKey(m_currentEntry->GetName());
}

// The text after a tab is the keyboard shortcut. The calendar item must be a check item because
// OnUpdateCalendar sets its tick.
wxMenu* qmJournalView::CreateMenu()
{
    auto* menu = new wxMenu;
    menu->Append(wxID_NEW, _("New Journal..."));
    menu->Append(wxID_OPEN, _("Open Journal..."));
    menu->Append(qmID_JOURNAL_SHOW_IN_BROWSER, _("Show Journal in Browser"));
    menu->AppendSeparator();
    menu->Append(qmID_JOURNAL_TODAY, _("Go to Today's Journal &Entry\tCtrl+Alt+H"),
                 _("Goes to the journal entry for today"));
    menu->Append(qmID_BOOK_PREVIOUS_PAGE, _("Previous Page\tCtrl+PgUp"), _("Goes to the previous journal entry"));
    menu->Append(qmID_BOOK_NEXT_PAGE, _("Next Page\tCtrl+PgDn"), _("Goes to the next journal entry"));
    menu->AppendSeparator();
    menu->Append(qmID_BOOK_INDEX, _("Index"), _("Shows an index of journal entries"));
    menu->AppendCheckItem(qmID_JOURNAL_CALENDAR, _("Calendar"), _("Shows the calendar view"));
    menu->Append(qmID_BOOK_WORD_COUNT, _("Word Count"), _("Shows a word count for this page and the whole journal"));
    return menu;
}

// ---- Days with writing ----

bool qmJournalView::EntryHasWriting(const qmBookEntry& entry)
{
    // "page-exists" settles the matter alone: a value other than "yes" means no writing, even
    // beside a filled "page-value". Without it, "Bought milk" counts, while an empty value or XML
    // text does not.
    if (const pvProperty* exists = entry.FindProperty(wxT("page-exists")))
        return exists->GetValueString() == wxT("yes");
    if (const pvProperty* value = entry.FindProperty(wxT("page-value")))
    {
        const wxString text = value->GetValueString();
        return !text.empty() && !IsXmlText(text);
    }
    return false;
}

void qmJournalView::BuildDaySet()
{
    // Set before the early return, so a failed listing of names stays an empty set and is not
    // tried again for each painted day.
    m_daySetBuilt = true;
    m_daysWithWriting.clear();
    qmBookDocument* document = GetBookDocument();
    wxArrayString names;
    if (!document || !document->GetEntryNames(names))
        return;
    for (const wxString& name : names)
    {
        qmBookEntry entry(name);
        ++m_daySetReads;
        if (entry.Load(document) && EntryHasWriting(entry))
            m_daysWithWriting.insert(name);
    }
}

// Before the set exists there is nothing to correct, as BuildDaySet will read the saved files
// itself. Afterwards, adding a key twice or erasing an absent one changes nothing.
void qmJournalView::NoteEntryWriting(const qmBookEntry& entry)
{
    if (!m_daySetBuilt)
        return;
    if (EntryHasWriting(entry))
        m_daysWithWriting.insert(entry.GetName());
    else
        m_daysWithWriting.erase(entry.GetName());
}

bool qmJournalView::HasEntryForDate(const wxDateTime& date)
{
    if (!GetBookDocument() || !date.IsValid())
        return false;
    // Built at the first question, so entry files are not read for the marks until a mark is
    // wanted. With 300 entries the first day asked costs 300 loads, later days only a lookup.
    if (!m_daySetBuilt)
        BuildDaySet();
    return m_daysWithWriting.count(FormatDateKey(date)) > 0;
}

bool qmJournalView::SaveCurrentEntry()
{
    qmBookEntry* entry = m_currentEntry;
    const bool saved = qmBookView::SaveCurrentEntry();
    // What the file now holds is what the entry holds unless the writer cancelled.
    if (entry && saved && !entry->IsModified())
        NoteEntryWriting(*entry);
    // The repaint asks for the marks again and so shows a day just added or removed.
    if (entry && m_calendarFrame)
        m_calendarFrame->GetCalendar()->Refresh();
    return saved;
}

// ---- The calendar ----

int qmPlaceJournalCalendar(const wxRect& journalWindow, int frameWidth, const wxRect& displayArea)
{
    int x = journalWindow.x - frameWidth;
    if (x >= 0)
        return x;
    // With the window at x 100 and 600 wide and a frame of 200, the left place would be -100. A
    // display area 1920 wide from 0 leaves 1920 - 600 - 100 - 1 = 1219 on the right, so the answer
    // is 700; one 800 wide leaves 99, and the answer is 0.
    if (displayArea.x + displayArea.width - journalWindow.width - journalWindow.x - 1 < frameWidth)
        return 0;
    return journalWindow.x + journalWindow.width;
}

void qmJournalView::ShowCalendar()
{
    if (m_calendarFrame)
    {
        m_calendarFrame->Show();
        m_calendarFrame->Raise();
        m_calendarFrame->GetCalendar()->SetFocus();
    }
    else
    {
        m_calendarFrame = new qmJournalCalendarFrame(qmMainFrameWindow(GetMainFrame()), _("Calendar"), this);
        if (m_currentDate.IsValid())
            m_calendarFrame->GetCalendar()->SetDate(m_currentDate);
        // A window never shown has no width of its own yet under GTK (its frame and title widen it once
        // shown): the first showing is placed again once its width is known, or it would cover the page.
        m_calendarFirstShowing = true;
        // Asked through the frame, which forgets the view when the view goes before the frame is deleted.
        qmJournalCalendarFrame* frame = m_calendarFrame;
        // Skip lets the frame's normal size handling go on. The binding belongs to the frame, so
        // the captured pointer cannot outlive it.
        frame->Bind(wxEVT_SIZE, [frame](wxSizeEvent& event) {
            event.Skip();
            if (qmJournalView* view = event.GetEventObject() == frame ? frame->GetView() : nullptr)
                view->OnCalendarSized();
        });
    }
    PlaceCalendar();
    m_calendarFrame->Show();
}

void qmJournalView::OnCalendarSized()
{
    // An unchanged width keeps the flag waiting. The first different one places the frame once
    // more, so later resizing does not move it. Placed for a width of 20 beside a window at x 300
    // it stands at 280; grown to 200, it moves to 100.
    if (!m_calendarFirstShowing || !m_calendarFrame || m_calendarFrame->GetSize().x == m_calendarPlacedWidth)
        return;
    m_calendarFirstShowing = false;
    PlaceCalendar();
}

void qmJournalView::PlaceCalendar()
{
    wxWindow* window = m_bookWindow;
    if (!window || !m_calendarFrame)
        return;
    const wxRect screen = window->GetScreenRect();
    // A window on no known display is measured against display 0. The width used below is kept for
    // OnCalendarSized to compare.
    int displayIndex = wxDisplay::GetFromWindow(window);
    if (displayIndex == wxNOT_FOUND)
        displayIndex = 0;
    const wxRect area = wxDisplay(unsigned(displayIndex)).GetClientArea();
    m_calendarPlacedWidth = m_calendarFrame->GetSize().x;
    const int x = qmPlaceJournalCalendar(screen, m_calendarPlacedWidth, area);
    m_calendarFrame->Move(x, screen.y);
}

// The member is cleared first, so the view has no calendar from here on and can open a new one,
// although the old frame is deleted later.
void qmJournalView::CloseCalendar()
{
    if (!m_calendarFrame)
        return;
    qmJournalCalendarFrame* frame = m_calendarFrame;
    m_calendarFrame = nullptr;
    frame->ForgetView();
    frame->Destroy();
}

void qmJournalView::OnToggleCalendar(wxCommandEvent&)
{
    if (m_calendarFrame)
        CloseCalendar();
    else
        ShowCalendar();
}

void qmJournalView::OnUpdateCalendar(wxUpdateUIEvent& event)
{
    event.Enable(true);
    // The tick needs a visible frame, while OnToggleCalendar goes by whether a frame exists, so a
    // hidden one is closed by the command.
    event.Check(m_calendarFrame && m_calendarFrame->IsShown());
}

void qmJournalView::OnToday(wxCommandEvent&)
{
    GoToDate(wxDateTime::Now());
}

void qmJournalView::OnSpelling(wxCommandEvent&)
{
    CheckSpelling(m_bookWindow ? m_bookWindow->GetRichTextEditor() : nullptr);
}

void qmJournalView::OnUpdateSpelling(wxUpdateUIEvent& event)
{
    event.Enable(GetDocument() != nullptr);
}

// ---- Calendar control and frame ----

wxColour qmJournalCalendarCtrl::GetDayBackgroundColour(const wxDateTime& date)
{
    // The selected day is settled first and keeps the base colour, so the mark for writing does
    // not hide the selection.
    const wxDateTime selected = GetDate();
    if (selected.IsValid() && date.IsSameDate(selected))
        return wxVeltraneCalendarCtrl::GetDayBackgroundColour(date);
    if (m_view && m_view->HasEntryForDate(date))
        return wxColour(230, 122, 122);
    return wxVeltraneCalendarCtrl::GetDayBackgroundColour(date);
}

wxColour qmJournalCalendarCtrl::GetDayTextColour(const wxDateTime& date)
{
    return wxVeltraneCalendarCtrl::GetDayTextColour(date);
}

wxBEGIN_EVENT_TABLE(qmJournalCalendarFrame, wxMiniFrame)
    EVT_CALENDAR_DATE_CHANGED(wxID_ANY, qmJournalCalendarFrame::OnDateChanged)
    EVT_CLOSE(qmJournalCalendarFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

qmJournalCalendarFrame::qmJournalCalendarFrame(wxWindow* parent, const wxString& title, qmJournalView* view)
    : wxMiniFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | (parent ? wxFRAME_FLOAT_ON_PARENT : 0), wxT("frame")),
      m_view(view)
{
    m_calendar = new qmJournalCalendarCtrl;
    m_calendar->SetJournalView(view);
    m_calendar->Create(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    // The cells outside the month show the calendar's own background: the toolkit's dark-shadow colour
    // is black here, a band that reads as an unpainted hole under the month.
    if (wxVeltraneCalendar* drawing = m_calendar->GetCalendar())
        drawing->SetColour(wxVELTRANE_CALENDAR_GRID_BACKGROUND, drawing->GetBackgroundColour());
    m_calendar->SetSize(m_calendar->GetBestSize());
    SetClientSize(m_calendar->GetSize());
}

qmJournalCalendarFrame::~qmJournalCalendarFrame()
{
    if (m_view && m_view->GetCalendarFrame() == this)
        m_view->ForgetCalendar();
}

// A picked day takes the same path as the menu commands, so a refused move sets the selection back
// to the shown page's day.
void qmJournalCalendarFrame::OnDateChanged(wxVeltraneCalendarEvent& event)
{
    if (m_view)
        m_view->GoToDate(event.GetDate());
}

// Handling the event replaces the default closing, so Destroy is called here. m_view is cleared
// because the destructor runs later and must not go back to the view.
void qmJournalCalendarFrame::OnCloseWindow(wxCloseEvent&)
{
    if (m_view && m_view->GetCalendarFrame() == this)
        m_view->ForgetCalendar();
    m_view = nullptr;
    Destroy();
}
