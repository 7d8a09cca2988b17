// The journal: one entry per calendar day, named by its date ("2010-05-03"), shown one at a time in the
// journal window, with a floating calendar that marks the days holding writing.
//
// Contract:
// - GoToDate saves a modified current entry, finds or creates the day's entry (its file is written only
//   once text was typed and saved) and shows it; previous and next move by one day without limits.
// - The calendar marks a day when its entry holds writing (HasEntryForDate). The days with writing are
//   read once from the entry files and kept up to date as the view saves entries, so a repaint reads no
//   file.
#pragma once
#include "books/bookview.h"

#include <wx/datetime.h>
#include <wx/minifram.h>

#include "controls/veltranecalendar.h"

#include <set>

class qmJournalCalendarFrame;

// Command ids of the journal menu.
enum
{
    qmID_JOURNAL_SHOW_IN_BROWSER = 4202,
    qmID_JOURNAL_TODAY = 1526,
    qmID_JOURNAL_CALENDAR = 1541,
    qmID_BOOK_EXPORT = 4613,
    qmID_BOOK_SPELLING = 4815,
    qmID_BOOK_PROPERTIES = 1255
};

class qmJournalView : public qmBookView
{
public:
    qmJournalView() = default;
    ~qmJournalView() override;

    bool GoToPreviousPage() override;
    bool GoToNextPage() override;
    wxMenu* CreateMenu() override;
    wxString GetPageCaption() const override;
    wxString GetToolName() const override { return wxT("Journal"); }
    void ShowInitialPage() override;
    bool GoToEntryNamed(const wxString& name) override;
    wxString GetEntryTitle(const wxString& name) const override;
    wxString GetContentsHtml() override;
    bool SaveCurrentEntry() override;

    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow = true) override;

    // Shows the day's entry; true.
    virtual bool GoToDate(const wxDateTime& date);
    bool ShowDate(const wxDateTime& date) { return GoToDate(date); }
    // Whether the day's entry holds writing.
    bool HasEntryForDate(const wxDateTime& date);
    // The rule for one entry: "page-exists" decides; without it a non-empty plain "page-value" counts.
    static bool EntryHasWriting(const qmBookEntry& entry);

    void ShowCalendar();
    void CloseCalendar();
    // Puts the calendar beside the book window, to its left where there is room.
    void PlaceCalendar();
    // The calendar's size changed: its first showing is placed again once its width is known.
    void OnCalendarSized();
    // The frame tells the view it is going.
    void ForgetCalendar() { m_calendarFrame = nullptr; }
    qmJournalCalendarFrame* GetCalendarFrame() const { return m_calendarFrame; }
    const wxDateTime& GetCurrentDate() const { return m_currentDate; }

    static wxString FormatDateKey(const wxDateTime& date);
    // The book's file name without folder and extension, "Journal" without a document.
    wxString GetBookName() const;
    // How many entry files the day set has read since the book opened (for checks and benchmarks).
    size_t GetDaySetReads() const { return m_daySetReads; }

    void OnToggleCalendar(wxCommandEvent& event);
    void OnUpdateCalendar(wxUpdateUIEvent& event);
    void OnToday(wxCommandEvent& event);
    void OnSpelling(wxCommandEvent& event);
    void OnUpdateSpelling(wxUpdateUIEvent& event);

private:
    void BuildDaySet();
    void NoteEntryWriting(const qmBookEntry& entry);

    wxDateTime m_currentDate;
    qmJournalCalendarFrame* m_calendarFrame = nullptr;
    int m_calendarPlacedWidth = -1;
    bool m_calendarFirstShowing = false;
    std::set<wxString> m_daysWithWriting;
    bool m_daySetBuilt = false;
    size_t m_daySetReads = 0;

    wxDECLARE_DYNAMIC_CLASS(qmJournalView);
    wxDECLARE_EVENT_TABLE();
};

class qmJournalCalendarCtrl : public wxVeltraneCalendarCtrl
{
public:
    qmJournalCalendarCtrl() = default;
    wxColour GetDayBackgroundColour(const wxDateTime& date) override;
    wxColour GetDayTextColour(const wxDateTime& date) override;
    void SetJournalView(qmJournalView* view) { m_view = view; }

private:
    qmJournalView* m_view = nullptr;
};

class qmJournalCalendarFrame : public wxMiniFrame
{
public:
    qmJournalCalendarFrame(wxWindow* parent, const wxString& title, qmJournalView* view = nullptr);
    ~qmJournalCalendarFrame() override;

    qmJournalCalendarCtrl* GetCalendar() const { return m_calendar; }
    void ForgetView() { m_view = nullptr; }
    qmJournalView* GetView() const { return m_view; }

private:
    void OnDateChanged(wxVeltraneCalendarEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    qmJournalCalendarCtrl* m_calendar = nullptr;
    qmJournalView* m_view = nullptr;
    wxDECLARE_EVENT_TABLE();
};

// Where the calendar frame goes beside the journal window (screen rectangle): left of it, else right of it
// when that fits inside the display area, else at x = 0. Answers x; the top is the window's.
int qmPlaceJournalCalendar(const wxRect& journalWindow, int frameWidth, const wxRect& displayArea);
