/*
 * Draws a month calendar and turns clicks and keys into date changes. The window forwards paint,
 * size, mouse and key events to its drawing object, which holds the selected date, the colours and
 * the rectangles that can be hit. Painting lays out title, weekday band and day grid, and records
 * the arrow and day rectangles that a later click is tested against, so hit testing depends on a
 * preceding paint. A click or key computes a new date and passes it through ChooseDate to SetDate,
 * which stores it, requests a repaint and sends the event. Day colours go the other way: the
 * drawing object asks its window for them.
 */
#include "controls/veltranecalendar.h"

#include "controls/uitheme.h"
#include "foundation/kindcast.h"

#include <wx/dcbuffer.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

// Validity is tested first because the date parts of an invalid wxDateTime may not be read. Two
// invalid dates therefore count as different days.
bool CalendarSameDay(const wxDateTime& a, const wxDateTime& b)
{
    return a.IsValid() && b.IsValid() && a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() &&
           a.GetDay() == b.GetDay();
}

// Fills and outlines the rectangle in one colour.
void CalendarFillRect(wxDC& dc, const wxRect& rect, const wxColour& colour)
{
    // DrawRectangle outlines with the current pen, so brush and pen get the same colour. Both stay
    // selected in the device context, and callers set their own before drawing anything else.
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

} // namespace

wxDEFINE_EVENT(wxEVT_CALENDAR_DATE_CHANGED, wxVeltraneCalendarEvent);

// The event class can be created by name through wxWidgets' run-time class information. The macros
// for the other two classes register type information but no creator.
wxIMPLEMENT_DYNAMIC_CLASS(wxVeltraneCalendarEvent, wxNotifyEvent);
wxIMPLEMENT_CLASS(wxVeltraneCalendar, wxEvtHandler);
wxIMPLEMENT_CLASS(wxVeltraneCalendarCtrl, wxControl);

wxVeltraneCalendar::wxVeltraneCalendar(wxWindow* owner) : m_margin(2), m_owner(nullptr)
{
    Init();
    m_owner = owner;
}

// Calling this again puts back the default colours and font and moves the date to now, without
// sending an event or asking for a repaint. The owner is left alone.
void wxVeltraneCalendar::Init()
{
    m_font = *wxNORMAL_FONT;
    m_margin = 2;
    m_colours[wxVELTRANE_CALENDAR_BACKGROUND] = *wxWHITE;
    m_colours[wxVELTRANE_CALENDAR_DAY_FILL] = wxColour(200, 218, 242);
    m_colours[wxVELTRANE_CALENDAR_WEEKDAY_BAND] = wxColour(60, 120, 200);
    m_colours[wxVELTRANE_CALENDAR_TITLE_BAR] = wxColour(192, 0, 0);
    m_colours[wxVELTRANE_CALENDAR_DAY_TEXT] = *wxBLACK;
    m_colours[wxVELTRANE_CALENDAR_WEEKDAY_TEXT] = *wxWHITE;
    m_colours[wxVELTRANE_CALENDAR_TITLE_TEXT] = *wxWHITE;
    m_colours[wxVELTRANE_CALENDAR_GRID_LINES] = wxColour(192, 192, 192);
    m_colours[wxVELTRANE_CALENDAR_SELECTED_FILL] = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    m_colours[wxVELTRANE_CALENDAR_SELECTED_TEXT] = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    m_colours[wxVELTRANE_CALENDAR_GRID_BACKGROUND] = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    m_colours[wxVELTRANE_CALENDAR_ARROWS] = *wxWHITE;
    m_date = wxDateTime::Now();
    m_weekdayNames.Clear();
    // Sunday comes first, matching the grid, whose first column is the Sunday returned by
    // GetFirstGridDate.
    for (int day = wxDateTime::Sun; day <= wxDateTime::Sat; ++day)
        m_weekdayNames.Add(wxDateTime::GetWeekDayName(static_cast<wxDateTime::WeekDay>(day), wxDateTime::Name_Abbr));
}

// An invalid date can be set and clears the selection. When the current date is itself invalid the
// same-day test is skipped, so whatever is passed is stored.
void wxVeltraneCalendar::SetDate(const wxDateTime& date, bool notify)
{
    if (m_date.IsValid() && CalendarSameDay(m_date, date))
        return;
    // Stored before the event goes out, so a handler that calls GetDate already sees the new day.
    m_date = date;
    if (m_owner)
    {
        // The area is empty until the window has passed on a size event; until then the whole
        // window is refreshed. The false argument skips erasing, since Draw fills the whole
        // rectangle itself.
        if (m_area.IsEmpty())
            m_owner->Refresh(false);
        else
            m_owner->RefreshRect(m_area, false);
    }
    // The drawing object is tried first and the owner only when that returns false, so one change
    // is not handled in both places. Going through GetEventHandler includes handlers pushed onto
    // the window.
    if (notify && !SendDateEvent(date, this) && m_owner)
        SendDateEvent(date, m_owner->GetEventHandler());
}

wxColour wxVeltraneCalendar::GetDayBackgroundColour(const wxDateTime& date)
{
    // The window's answer comes first so that a subclass of it can colour single days. Its version
    // must not call back into this method, or the two would recurse without end; the base version
    // reads GetColour instead.
    if (auto* ctrl = qmDynamicCast<wxVeltraneCalendarCtrl>(m_owner))
        return ctrl->GetDayBackgroundColour(date);
    return m_colours[CalendarSameDay(date, m_date) ? wxVELTRANE_CALENDAR_SELECTED_FILL : wxVELTRANE_CALENDAR_DAY_FILL];
}

wxColour wxVeltraneCalendar::GetDayTextColour(const wxDateTime& date)
{
    if (auto* ctrl = qmDynamicCast<wxVeltraneCalendarCtrl>(m_owner))
        return ctrl->GetDayTextColour(date);
    return m_colours[CalendarSameDay(date, m_date) ? wxVELTRANE_CALENDAR_SELECTED_TEXT : wxVELTRANE_CALENDAR_DAY_TEXT];
}

// A null handler gives false, the same answer as an event nobody processed. The event carries the
// owner's window id, which is what an EVT_CALENDAR_DATE_CHANGED entry is matched on; without an
// owner the id is 0.
bool wxVeltraneCalendar::SendDateEvent(const wxDateTime& date, wxEvtHandler* handler)
{
    if (!handler)
        return false;
    wxVeltraneCalendarEvent event(wxEVT_CALENDAR_DATE_CHANGED, m_owner ? m_owner->GetId() : 0);
    event.SetDate(date);
    return handler->ProcessEvent(event);
}

int wxVeltraneCalendar::WidestText(wxDC& dc, const wxArrayString& texts)
{
    int widest = 0;
    for (const wxString& text : texts)
        widest = std::max(widest, dc.GetTextExtent(text).x);
    return widest;
}

// Selects m_font into the device context as a side effect, which GetPartRect relies on. With a
// character height of 16 the arrow is 12 high (12.8 cut off) and 6 wide (6.5 cut off).
wxSize wxVeltraneCalendar::GetArrowSize(wxDC& dc)
{
    dc.SetFont(m_font);
    const int height = static_cast<int>(dc.GetCharHeight() * 0.8);
    const int width = static_cast<int>(height * 2 * 0.25 + 0.5);
    return wxSize(width, height);
}

// Stacks the three parts from the top, each taking the larger of the room in the bounds and a
// minimum measured from the texts. With margin 2, text height 16 and bounds at 0, the title starts
// at 2 and is 20 high, the weekday band starts at 23 and the grid at 44. Bounds that are too small
// are exceeded, not shrunk into.
wxRect wxVeltraneCalendar::GetPartRect(wxDC& dc, const wxRect& bounds, int part)
{
    if (part != wxVELTRANE_CALENDAR_TITLE && part != wxVELTRANE_CALENDAR_WEEKDAYS && part != wxVELTRANE_CALENDAR_DAYS)
        return wxRect();
    // Must come before the measurements below: it selects the font they are taken in.
    const wxSize arrow = GetArrowSize(dc);
    const int ch = dc.GetCharHeight();
    const int m = m_margin;

    wxArrayString months;
    for (int month = wxDateTime::Jan; month <= wxDateTime::Dec; ++month)
        months.Add(wxDateTime::GetMonthName(static_cast<wxDateTime::Month>(month), wxDateTime::Name_Full));
    const wxSize xxxx = dc.GetTextExtent(wxS("XXXX"));
    const int monthSpan = WidestText(dc, months) + 2 * arrow.x + 6;
    const int halfWidth = std::max(monthSpan, xxxx.x);
    const int widestWeekday = WidestText(dc, m_weekdayNames);

    wxRect title(bounds.x + m, bounds.y + m, 0, std::max(ch, xxxx.y) + 2 * m);
    title.width = std::max(bounds.width - 2 * m, 2 * m + 2 * halfWidth + 5);
    wxRect header(bounds.x + m, title.y + title.height + m - 1, 0, ch + 2 * m);
    header.width = std::max(bounds.width - 2 * m, 7 * widestWeekday + 2 * m + 62);
    wxRect grid(bounds.x + m, header.y + header.height + m - 1, 0, 0);
    grid.height = std::max(bounds.y + bounds.height - header.y - header.height - m, 6 * widestWeekday + 53);

    // All three parts get the wider of the two widths, so that a seventh of the weekday band is as
    // wide as a seventh of the grid and the names stand over their columns.
    const int width = std::max(title.width, header.width);
    wxRect result = part == wxVELTRANE_CALENDAR_TITLE ? title : part == wxVELTRANE_CALENDAR_WEEKDAYS ? header : grid;
    result.width = width;
    return result;
}

wxSize wxVeltraneCalendar::GetBestSize()
{
    wxScreenDC dc;
    // With empty bounds every maximum in GetPartRect falls back to its minimum, so the parts come
    // out at their smallest usable size.
    const wxRect bounds;
    const wxRect title = GetPartRect(dc, bounds, wxVELTRANE_CALENDAR_TITLE);
    const wxRect header = GetPartRect(dc, bounds, wxVELTRANE_CALENDAR_WEEKDAYS);
    const wxRect grid = GetPartRect(dc, bounds, wxVELTRANE_CALENDAR_DAYS);
    return wxSize(title.width + 2 * m_margin, grid.height + title.height + header.height + 4 * m_margin);
}

void wxVeltraneCalendar::Draw(wxDC& dc, wxWindow* window, const wxRect& rect)
{
    // The background covers the whole rectangle and so has to be painted before the parts.
    DrawBackground(dc, window, rect);
    const wxRect title = GetPartRect(dc, rect, wxVELTRANE_CALENDAR_TITLE);
    const wxRect header = GetPartRect(dc, rect, wxVELTRANE_CALENDAR_WEEKDAYS);
    const wxRect grid = GetPartRect(dc, rect, wxVELTRANE_CALENDAR_DAYS);
    DrawTitle(dc, window, title);
    DrawWeekdays(dc, window, header);
    DrawDays(dc, window, grid);
}

void wxVeltraneCalendar::DrawBackground(wxDC& dc, wxWindow* WXUNUSED(window), const wxRect& rect)
{
    CalendarFillRect(dc, rect, m_colours[wxVELTRANE_CALENDAR_BACKGROUND]);
}

void wxVeltraneCalendar::DrawTitle(wxDC& dc, wxWindow* WXUNUSED(window), const wxRect& rect)
{
    CalendarFillRect(dc, rect, m_colours[wxVELTRANE_CALENDAR_TITLE_BAR]);
    dc.SetTextForeground(m_colours[wxVELTRANE_CALENDAR_TITLE_TEXT]);
    // Without a valid date there is no month or year to name, so the bar stays plain.
    if (!m_date.IsValid())
        return;
    dc.SetFont(m_font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize arrow = GetArrowSize(dc);
    const int arrowY = rect.y + (rect.height - arrow.y) / 2;
    // HitTest reads these two rectangles. With an arrow 6 wide they start 1 and 10 pixels from the
    // bar's left edge, leaving 3 pixels between them.
    m_previousArrow = wxRect(rect.x + 1, arrowY, arrow.x, arrow.y);
    m_nextArrow = wxRect(rect.x + arrow.x + 4, arrowY, arrow.x, arrow.y);

    dc.SetBrush(wxBrush(m_colours[wxVELTRANE_CALENDAR_ARROWS], wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(m_colours[wxVELTRANE_CALENDAR_ARROWS], 1, wxPENSTYLE_SOLID));
    const wxRect& p = m_previousArrow;
    const wxPoint left[] = {{p.x, p.y + p.height / 2}, {p.x + p.width, p.y}, {p.x + p.width, p.y + p.height}};
    dc.DrawPolygon(3, left, 0, 0, wxODDEVEN_RULE);
    const wxRect& n = m_nextArrow;
    const wxPoint right[] = {{n.x + n.width, n.y + n.height / 2}, {n.x, n.y}, {n.x, n.y + n.height}};
    dc.DrawPolygon(3, right, 0, 0, wxODDEVEN_RULE);

    const wxString month = wxDateTime::GetMonthName(m_date.GetMonth(), wxDateTime::Name_Full);
    const wxSize monthSize = dc.GetTextExtent(month);
    const int arrowsWidth = 2 * arrow.x + 7;
    const int textY = rect.y + std::max(0, (rect.height - monthSize.y) / 2);
    // The lower limit of 0 keeps a long month name from starting over the arrows.
    dc.DrawText(month, rect.x + arrowsWidth + std::max(0, (rect.width / 2 + arrowsWidth - monthSize.x) / 2), textY);
    const wxString year = wxString::Format(wxS("%d"), m_date.GetYear());
    const int yearWidth = dc.GetTextExtent(year).x;
    // The year is centred in the right half: in a bar 200 wide, a year 28 wide starts at 100 + 36
    // = 136.
    dc.DrawText(year, rect.x + rect.width / 2 + std::max(0, (rect.width / 2 - yearWidth) / 2), textY);
}

void wxVeltraneCalendar::DrawWeekdays(wxDC& dc, wxWindow* WXUNUSED(window), const wxRect& rect)
{
    CalendarFillRect(dc, rect, m_colours[wxVELTRANE_CALENDAR_WEEKDAY_BAND]);
    dc.SetFont(m_font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(m_colours[wxVELTRANE_CALENDAR_WEEKDAY_TEXT]);
    const int columnWidth = rect.width / 7;
    for (size_t i = 0; i < m_weekdayNames.size() && i < 7; ++i)
    {
        const wxSize text = dc.GetTextExtent(m_weekdayNames[i]);
        const int x = rect.x + static_cast<int>(i) * columnWidth + std::max(0, (columnWidth - text.x) / 2);
        const int y = rect.y + std::max(0, (rect.height - text.y) / 2);
        dc.DrawText(m_weekdayNames[i], x, y);
    }
}

// Lays out six rows of seven cells but draws just the days of the displayed month. Six rows are
// needed when, for example, a month of 31 days starts on a Saturday: the 30th and 31st fall into
// the sixth.
void wxVeltraneCalendar::DrawDays(wxDC& dc, wxWindow* WXUNUSED(window), const wxRect& rect)
{
    const int cellWidth = rect.width / 7;
    const int cellHeight = rect.height / 6;
    CalendarFillRect(dc, wxRect(rect.x, rect.y, rect.width, rect.height - 1),
                     m_colours[wxVELTRANE_CALENDAR_GRID_BACKGROUND]);
    // Cleared before the date is checked, so that cells of an earlier month cannot be hit: after a
    // step from a 31-day month to one of 30, the entry for the 31st stays empty.
    for (wxRect& day : m_dayRects)
        day = wxRect();
    if (!m_date.IsValid())
        return;
    dc.SetFont(m_font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int charHeight = dc.GetCharHeight();
    const wxPen gridPen(m_colours[wxVELTRANE_CALENDAR_GRID_LINES], 1, wxPENSTYLE_SOLID);

    wxDateTime cell = GetFirstGridDate();
    for (int row = 1; row <= 6; ++row)
    {
        // The date advances in the loop header, so the continue for days outside the month still
        // moves on to the next cell.
        for (int column = 0; column < 7; ++column, cell += wxDateSpan::Day())
        {
            if (!IsInDisplayedMonth(cell))
                continue;
            const int x = rect.x + column * cellWidth;
            // The last column takes the pixels lost in dividing by 7, less one for its right-hand
            // line. At width 200 a cell is 28 wide and the last one 200 - 168 - 1 = 31.
            const int width = column == 6 ? rect.x + rect.width - x - 1 : cellWidth;
            const int y = rect.y + (row - 1) * cellHeight;
            const int height = cellHeight;
            m_dayRects[cell.GetDay() - 1] = wxRect(x, y, width, height);

            const wxColour fill = GetDayBackgroundColour(cell);
            dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
            dc.SetPen(wxPen(fill, 1, wxPENSTYLE_SOLID));
            // Starts one pixel in to leave room for the grid lines: a cell 28 wide is filled from
            // pixel 1 to 27, with lines at 0 and 28.
            dc.DrawRectangle(x + 1, y + 1, width - 1, height - 1);

            dc.SetPen(gridPen);
            // The top and left lines are drawn only where no cell of this month lies above or to
            // the left; elsewhere that neighbour's bottom or right line already serves.
            if (row == 1 || !IsInDisplayedMonth(cell - wxDateSpan::Week()))
                dc.DrawLine(x, y, x + width, y);
            if (column == 0 || !IsInDisplayedMonth(cell - wxDateSpan::Day()))
                dc.DrawLine(x, y, x, y + height);
            // DrawLine leaves out its end point, so the extra pixel closes the bottom right
            // corner.
            dc.DrawLine(x + width, y, x + width, y + height + 1);
            dc.DrawLine(x, y + height, x + width, y + height);

            const wxString number = wxString::Format(wxS("%u"), static_cast<unsigned>(cell.GetDay()));
            dc.SetTextForeground(GetDayTextColour(cell));
            dc.DrawText(number, x + (width - dc.GetTextExtent(number).x) / 2, y + (cellHeight - charHeight) / 2);
        }
    }
}

// Needs a valid date, which DrawDays checks first. Sunday counts as 0, so a month whose 1st is a
// Wednesday goes back 3 days, and one starting on a Sunday goes back none.
wxDateTime wxVeltraneCalendar::GetFirstGridDate() const
{
    wxDateTime first(1, m_date.GetMonth(), m_date.GetYear());
    return first - wxDateSpan::Days(first.GetWeekDay() - wxDateTime::Sun);
}

bool wxVeltraneCalendar::IsInDisplayedMonth(const wxDateTime& date) const
{
    // Within six weeks of a month no other year's month of the same number occurs.
    return date.GetMonth() == m_date.GetMonth();
}

// Cells that were not drawn hold empty rectangles, which contain no point, so the loop needs no
// check of the month's length.
int wxVeltraneCalendar::HitTest(const wxPoint& point, int* day) const
{
    if (day)
        *day = -1;
    if (m_previousArrow.Contains(point))
        return wxVELTRANE_CALENDAR_HIT_PREVIOUS_MONTH;
    if (m_nextArrow.Contains(point))
        return wxVELTRANE_CALENDAR_HIT_NEXT_MONTH;
    for (int i = 0; i < 31; ++i)
    {
        if (m_dayRects[i].Contains(point))
        {
            if (day)
                *day = i + 1;
            return wxVELTRANE_CALENDAR_HIT_DAY;
        }
    }
    return wxVELTRANE_CALENDAR_HIT_NOWHERE;
}

wxRect wxVeltraneCalendar::GetDayRect(int day) const
{
    return day >= 1 && day <= 31 ? m_dayRects[day - 1] : wxRect();
}

// Mouse and keyboard both end here, so they share SetDate's rule: choosing the day that is already
// selected sends no event.
void wxVeltraneCalendar::ChooseDate(const wxDateTime& date)
{
    SetDate(date, true);
}

void wxVeltraneCalendar::OnMouse(wxMouseEvent& event, wxWindow* WXUNUSED(window))
{
    if (!event.LeftDown())
        return;
    // Taking the focus on any left press, even one that hits nothing, lets the keys reach OnChar
    // afterwards.
    if (m_owner)
        m_owner->SetFocus();
    if (!m_date.IsValid())
        return;
    int day = -1;
    wxDateTime date = m_date;
    switch (HitTest(event.GetPosition(), &day))
    {
        // Stepping by a month keeps the day where it exists and otherwise takes the month's last:
        // 31 March goes back to 28 or 29 February, and forward again to that same number in March.
        case wxVELTRANE_CALENDAR_HIT_PREVIOUS_MONTH: date -= wxDateSpan::Month(); break;
        case wxVELTRANE_CALENDAR_HIT_NEXT_MONTH: date += wxDateSpan::Month(); break;
        case wxVELTRANE_CALENDAR_HIT_DAY: date.SetDay(static_cast<wxDateTime::wxDateTime_t>(day)); break;
        default: return;
    }
    ChooseDate(date);
}

void wxVeltraneCalendar::OnChar(wxKeyEvent& event, wxWindow* WXUNUSED(window))
{
    // The keys that move the date, without Control or Alt; every other key goes on to the menus' shortcuts.
    const int key = event.ControlDown() || event.AltDown() ? WXK_NONE : event.GetKeyCode();
    // Handled before the validity check below, so Home also works when no valid date is set.
    if (key == WXK_HOME)
    {
        ChooseDate(wxDateTime::Now());
        return;
    }
    wxDateTime date = m_date;
    // An invalid date cannot be moved, so the key is treated as unknown and skipped on to other
    // handlers.
    switch (m_date.IsValid() ? key : WXK_NONE)
    {
        case WXK_LEFT: date -= wxDateSpan::Day(); break;
        case WXK_RIGHT: date += wxDateSpan::Day(); break;
        case WXK_UP: date -= wxDateSpan::Week(); break;
        case WXK_DOWN: date += wxDateSpan::Week(); break;
        case WXK_PAGEUP: date -= wxDateSpan::Month(); break;
        case WXK_PAGEDOWN: date += wxDateSpan::Month(); break;
        default: event.Skip(); return;
    }
    ChooseDate(date);
}

// ---------------------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(wxVeltraneCalendarCtrl, wxControl)
    EVT_PAINT(wxVeltraneCalendarCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(wxVeltraneCalendarCtrl::OnEraseBackground)
    EVT_SIZE(wxVeltraneCalendarCtrl::OnSize)
    EVT_MOUSE_EVENTS(wxVeltraneCalendarCtrl::OnMouseEvent)
    EVT_CHAR(wxVeltraneCalendarCtrl::OnChar)
wxEND_EVENT_TABLE()

wxVeltraneCalendarCtrl::~wxVeltraneCalendarCtrl()
{
    // The window owns its drawing object. After DetachCalendar the pointer is null and nothing is
    // deleted.
    delete m_calendar;
}

bool wxVeltraneCalendarCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                    long style, const wxValidator& validator)
{
    if ((style & wxBORDER_MASK) == 0)
        style |= wxGetDefaultThemedBorder();
    if (!wxControl::Create(parent, id, pos, size, style, validator, wxS("control")))
        return false;
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize(size);
    SetCalendar(CreateCalendar(), true);
    return true;
}

wxVeltraneCalendar* wxVeltraneCalendarCtrl::CreateCalendar()
{
    return new wxVeltraneCalendar(this);
}

// Takes ownership of the new object; with deleteOld false the previous one is left to the caller.
// Passing the current object again does not delete it, and null is accepted. The object's owner is
// not changed, so one built with a null owner neither refreshes this window nor asks it for day
// colours.
void wxVeltraneCalendarCtrl::SetCalendar(wxVeltraneCalendar* calendar, bool deleteOld)
{
    if (m_calendar && m_calendar != calendar && deleteOld)
        delete m_calendar;
    m_calendar = calendar;
    // The best size was measured without this drawing object.
    InvalidateBestSize();
}

void wxVeltraneCalendarCtrl::SetDate(const wxDateTime& date, bool notify)
{
    if (m_calendar)
        m_calendar->SetDate(date, notify);
}

wxDateTime wxVeltraneCalendarCtrl::GetDate() const
{
    return m_calendar ? m_calendar->GetDate() : wxDateTime();
}

wxColour wxVeltraneCalendarCtrl::GetDayBackgroundColour(const wxDateTime& date)
{
    // Reads the stored colours directly rather than the drawing object's method of the same name,
    // which would call straight back here.
    if (!m_calendar)
        return wxColour();
    return m_calendar->GetColour(CalendarSameDay(date, GetDate()) ? wxVELTRANE_CALENDAR_SELECTED_FILL
                                                                  : wxVELTRANE_CALENDAR_DAY_FILL);
}

wxColour wxVeltraneCalendarCtrl::GetDayTextColour(const wxDateTime& date)
{
    if (!m_calendar)
        return wxColour();
    return m_calendar->GetColour(CalendarSameDay(date, GetDate()) ? wxVELTRANE_CALENDAR_SELECTED_TEXT
                                                                  : wxVELTRANE_CALENDAR_DAY_TEXT);
}

wxSize wxVeltraneCalendarCtrl::DoGetBestSize() const
{
    return m_calendar ? m_calendar->GetBestSize() : GetSize();
}

void wxVeltraneCalendarCtrl::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // Created even without a drawing object, because a paint handler must construct a paint device
    // context to mark the region as painted.
    wxAutoBufferedPaintDC dc(this);
    if (m_calendar)
    {
        const wxSize client = GetClientSize();
        m_calendar->Draw(dc, this, wxRect(0, 0, client.x, client.y));
    }
}

// Left empty to suppress the default erasing, which would flicker before the buffered paint.
void wxVeltraneCalendarCtrl::OnEraseBackground(wxEraseEvent& WXUNUSED(event)) {}

void wxVeltraneCalendarCtrl::OnSize(wxSizeEvent& event)
{
    // Size events that arrive before Create has set the drawing object are not recorded here.
    if (m_calendar)
    {
        const wxSize client = GetClientSize();
        m_calendar->SetArea(wxRect(0, 0, client.x, client.y));
    }
    event.Skip();
}

void wxVeltraneCalendarCtrl::OnMouseEvent(wxMouseEvent& event)
{
    if (m_calendar)
        m_calendar->OnMouse(event, this);
}

void wxVeltraneCalendarCtrl::OnChar(wxKeyEvent& event)
{
    if (m_calendar)
        m_calendar->OnChar(event, this);
}
