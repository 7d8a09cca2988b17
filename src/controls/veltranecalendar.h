// A month calendar: a red title bar with the month, the year and two arrows that step the month, a band
// of weekday names and a grid of six weeks in which the selected day is highlighted.
//
// The window (wxVeltraneCalendarCtrl) is thin: drawing, layout, hit testing and navigation live in the
// drawing object (wxVeltraneCalendar), which the window makes through CreateCalendar and feeds its paint,
// size, mouse and key events. Subclasses colour days by overriding the window's GetDayBackgroundColour and
// GetDayTextColour.
//
// Caller's contract: every change of the date by the user (mouse or keyboard) sends exactly one
// wxEVT_CALENDAR_DATE_CHANGED, first to the drawing object and, when that does not handle it, to the
// window, from which it travels up like a command event. SetDate from code sends nothing unless asked.
#pragma once

#include <wx/control.h>
#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/font.h>

#include <vector>

class WXDLLIMPEXP_FWD_CORE wxDC;

// The parts of the calendar's layout.
enum
{
    wxVELTRANE_CALENDAR_TITLE = 0,
    wxVELTRANE_CALENDAR_WEEKDAYS = 5,
    wxVELTRANE_CALENDAR_DAYS = 6
};

// What a point hits.
enum
{
    wxVELTRANE_CALENDAR_HIT_NOWHERE = 0,
    wxVELTRANE_CALENDAR_HIT_DAY = 1,
    wxVELTRANE_CALENDAR_HIT_PREVIOUS_MONTH = 2,
    wxVELTRANE_CALENDAR_HIT_NEXT_MONTH = 4
};

// The calendar's colours, in their stored order.
enum wxVeltraneCalendarColour
{
    wxVELTRANE_CALENDAR_BACKGROUND,
    wxVELTRANE_CALENDAR_DAY_FILL,
    wxVELTRANE_CALENDAR_WEEKDAY_BAND,
    wxVELTRANE_CALENDAR_TITLE_BAR,
    wxVELTRANE_CALENDAR_DAY_TEXT,
    wxVELTRANE_CALENDAR_WEEKDAY_TEXT,
    wxVELTRANE_CALENDAR_TITLE_TEXT,
    wxVELTRANE_CALENDAR_GRID_LINES,
    wxVELTRANE_CALENDAR_SELECTED_FILL,
    wxVELTRANE_CALENDAR_SELECTED_TEXT,
    wxVELTRANE_CALENDAR_GRID_BACKGROUND,
    wxVELTRANE_CALENDAR_ARROWS,
    wxVELTRANE_CALENDAR_COLOUR_COUNT
};

class wxVeltraneCalendarEvent : public wxNotifyEvent
{
public:
    wxVeltraneCalendarEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
    wxEvent* Clone() const override { return new wxVeltraneCalendarEvent(*this); }

    // The newly selected date; invalid in a default event.
    const wxDateTime& GetDate() const { return m_date; }
    void SetDate(const wxDateTime& date) { m_date = date; }

private:
    wxDateTime m_date;

    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxVeltraneCalendarEvent);
};

wxDECLARE_EVENT(wxEVT_CALENDAR_DATE_CHANGED, wxVeltraneCalendarEvent);

typedef void (wxEvtHandler::*wxVeltraneCalendarEventFunction)(wxVeltraneCalendarEvent&);
#define wxVeltraneCalendarEventHandler(func) wxEVENT_HANDLER_CAST(wxVeltraneCalendarEventFunction, func)
#define EVT_CALENDAR_DATE_CHANGED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_CALENDAR_DATE_CHANGED, id, wxVeltraneCalendarEventHandler(fn))

// The drawing object: layout, drawing, hit testing and navigation for its owner window.
class wxVeltraneCalendar : public wxEvtHandler
{
public:
    explicit wxVeltraneCalendar(wxWindow* owner = nullptr);

    // The font, the margin, the colours, today's date and the locale's weekday names.
    void Init();

    // The same day (year, month, day) as the current date changes nothing, whatever the time of day. With
    // notify the change is told as a wxEVT_CALENDAR_DATE_CHANGED.
    virtual void SetDate(const wxDateTime& date, bool notify);
    virtual void SetDate(const wxDateTime& date) { SetDate(date, false); }
    const wxDateTime& GetDate() const { return m_date; }

    // The owner's answer when it is a wxVeltraneCalendarCtrl; otherwise the selected or ordinary colours.
    virtual wxColour GetDayBackgroundColour(const wxDateTime& date);
    virtual wxColour GetDayTextColour(const wxDateTime& date);

    virtual void SetBackgroundColour(const wxColour& colour) { m_colours[wxVELTRANE_CALENDAR_BACKGROUND] = colour; }
    virtual wxColour GetBackgroundColour() const { return m_colours[wxVELTRANE_CALENDAR_BACKGROUND]; }
    const wxColour& GetColour(wxVeltraneCalendarColour which) const { return m_colours[which]; }
    void SetColour(wxVeltraneCalendarColour which, const wxColour& colour) { m_colours[which] = colour; }
    wxFont GetFont() const { return m_font; }
    int GetMargin() const { return m_margin; }
    const wxArrayString& GetWeekdayNames() const { return m_weekdayNames; }

    void SetArea(const wxRect& area) { m_area = area; }
    const wxRect& GetArea() const { return m_area; }
    wxWindow* GetOwner() const { return m_owner; }

    // Drawing into the rectangle of the window; each also records what can be hit afterwards.
    virtual void Draw(wxDC& dc, wxWindow* window, const wxRect& rect);
    virtual void DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect);
    virtual void DrawTitle(wxDC& dc, wxWindow* window, const wxRect& rect);
    virtual void DrawWeekdays(wxDC& dc, wxWindow* window, const wxRect& rect);
    virtual void DrawDays(wxDC& dc, wxWindow* window, const wxRect& rect);

    // A left press steps the month or picks a day; the keys move the date. Neither is passed on.
    virtual void OnMouse(wxMouseEvent& event, wxWindow* window);
    virtual void OnChar(wxKeyEvent& event, wxWindow* window);
    // Whether the handler processed the event.
    virtual bool SendDateEvent(const wxDateTime& date, wxEvtHandler* handler);

    // The rectangle of a part (title, weekday header, day grid) within the bounds; empty for other parts.
    virtual wxRect GetPartRect(wxDC& dc, const wxRect& bounds, int part);
    virtual wxSize GetBestSize();
    // The arrows' width and height for the font selected into the device context.
    wxSize GetArrowSize(wxDC& dc);

    // wxVELTRANE_CALENDAR_HIT_*; day receives the day number for a day, else -1. Only what the last paint
    // drew can be hit.
    int HitTest(const wxPoint& point, int* day = nullptr) const;
    // The cell of the day number (1 to 31) as last drawn; empty when it was not drawn.
    wxRect GetDayRect(int day) const;
    const wxRect& GetPreviousArrowRect() const { return m_previousArrow; }
    const wxRect& GetNextArrowRect() const { return m_nextArrow; }

    // The Sunday on or before the 1st of the date's month, at midnight.
    wxDateTime GetFirstGridDate() const;
    bool IsInDisplayedMonth(const wxDateTime& date) const;

private:
    // The widest text of the list in the device context's font.
    static int WidestText(wxDC& dc, const wxArrayString& texts);
    // Sets the date the user chose and tells about it.
    void ChooseDate(const wxDateTime& date);

    wxDateTime m_date;
    wxRect m_area;
    wxFont m_font;
    wxColour m_colours[wxVELTRANE_CALENDAR_COLOUR_COUNT];
    int m_margin;
    wxArrayString m_weekdayNames;
    wxWindow* m_owner;
    wxRect m_previousArrow;
    wxRect m_nextArrow;
    wxRect m_dayRects[31];

    wxDECLARE_CLASS(wxVeltraneCalendar);
    wxDECLARE_NO_COPY_CLASS(wxVeltraneCalendar);
};

class wxVeltraneCalendarCtrl : public wxControl
{
public:
    wxVeltraneCalendarCtrl() = default;
    wxVeltraneCalendarCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = 0,
                           const wxValidator& validator = wxDefaultValidator)
    {
        Create(parent, id, pos, size, style, validator);
    }
    ~wxVeltraneCalendarCtrl() override;

    // A style without border bits gets the theme's default border.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator);

    // A new drawing object owned by this window; subclasses may return a subclass. Create asks for it, so a
    // subclass that overrides it is made with the default constructor and then Create (the full
    // constructor runs before the subclass exists).
    virtual wxVeltraneCalendar* CreateCalendar();
    void SetCalendar(wxVeltraneCalendar* calendar, bool deleteOld = true);
    // Forgets the drawing object without deleting it.
    void DetachCalendar() { m_calendar = nullptr; }
    wxVeltraneCalendar* GetCalendar() const { return m_calendar; }

    virtual void SetDate(const wxDateTime& date, bool notify);
    virtual void SetDate(const wxDateTime& date) { SetDate(date, false); }
    // Invalid without a drawing object.
    wxDateTime GetDate() const;

    // The selected colours for the selected day, the ordinary ones for any other.
    virtual wxColour GetDayBackgroundColour(const wxDateTime& date);
    virtual wxColour GetDayTextColour(const wxDateTime& date);

protected:
    wxSize DoGetBestSize() const override;

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);

private:
    wxVeltraneCalendar* m_calendar = nullptr;

    wxDECLARE_CLASS(wxVeltraneCalendarCtrl);
    wxDECLARE_NO_COPY_CLASS(wxVeltraneCalendarCtrl);
    wxDECLARE_EVENT_TABLE();
};
