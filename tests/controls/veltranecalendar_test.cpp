/*
 * Checks a month calendar control from outside, through the events it receives, the rectangles it
 * reports and the pixels it draws. The control is the window that holds the date, and a separate
 * drawing object lays out the title, weekday row and day grid, paints them and answers hit tests.
 * The fixture puts a control with two overrides in a frame and records each date change that
 * reaches the frame. Painting has to come before hit tests and day rectangles, because both are
 * read from the last drawing. Setting a date from code stays silent unless an event is asked for,
 * while a press or a key that changes the date sends one.
 */
#include "controls/veltranecalendar.h"

#include "controls/uitheme.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Deleter for the frame's smart pointer. A top-level wxWidgets window has to go through Destroy()
// instead of a plain delete, because events for it may still be pending.
struct CalendarFrameCloser
{
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

// The time of day is left at midnight, so comparing two results with == compares the days alone.
// The cast is there because wxDateTime takes the day as its own narrow unsigned type.
wxDateTime CalendarDay(int day, wxDateTime::Month month, int year)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year);
}

// Adds nothing but a distinct type, which the creation test looks for with dynamic_cast to prove
// that the control used the overridden factory below.
class MarkedCalendar : public wxVeltraneCalendar
{
public:
    using wxVeltraneCalendar::wxVeltraneCalendar;
};

// Marks the 10th of every month, as the journal marks days with entries, and makes its own drawing object.
class MarkingCalendarCtrl : public wxVeltraneCalendarCtrl
{
public:
    using wxVeltraneCalendarCtrl::wxVeltraneCalendarCtrl;
    wxVeltraneCalendar* CreateCalendar() override { return new MarkedCalendar(this); }
    // Only the marked days get their own colour; the others go to the base class, which is how the
    // ordinary day fill still appears in the pixel test.
    wxColour GetDayBackgroundColour(const wxDateTime& date) override
    {
        return date.GetDay() == 10 ? wxColour(255, 128, 0) : wxVeltraneCalendarCtrl::GetDayBackgroundColour(date);
    }
};

class CalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame is never shown and no event loop runs, so whatever the control needs to hear
        // has to be sent to it by hand.
        frame.reset(new wxFrame(nullptr, wxID_ANY, "calendar", wxDefaultPosition, wxSize(600, 500)));
        // Construction and Create are separate steps. A virtual call made inside the base
        // constructor would not reach the CreateCalendar override, while by the time of Create the
        // object is complete.
        ctrl = new MarkingCalendarCtrl;
        ctrl->Create(frame.get(), 31, wxPoint(0, 0), wxSize(320, 260));
        ctrl->SetSize(0, 0, 320, 260);
        // ProcessEvent runs the size handler at once, so the drawing object's area matches the
        // client size before the test body starts.
        wxSizeEvent sized(ctrl->GetSize(), ctrl->GetId());
        sized.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(sized);
        // Bound on the frame, not on the control, so an entry here also proves that the event
        // travelled up to the parent. The "window " prefix sets these entries apart from those a
        // test adds with its own handler.
        frame->Bind(wxEVT_CALENDAR_DATE_CHANGED, [this](wxVeltraneCalendarEvent& event) {
            EXPECT_EQ(31, event.GetId());
            seen.push_back("window " + event.GetDate().FormatISODate().ToStdString());
        });
    }
    wxVeltraneCalendar* Calendar() { return ctrl->GetCalendar(); }
    wxRect ClientRect() { return wxRect(wxPoint(0, 0), ctrl->GetClientSize()); }
    wxRect Part(int part)
    {
        // A memory DC can be used only with a bitmap selected. The 10 by 10 size does not limit
        // the result, as the parts are laid out in ClientRect().
        wxMemoryDC dc;
        wxBitmap canvas(10, 10);
        dc.SelectObject(canvas);
        return Calendar()->GetPartRect(dc, ClientRect(), part);
    }
    // Paints as the window does, so that hit testing follows what was drawn.
    wxImage Paint()
    {
        wxBitmap canvas(ctrl->GetClientSize(), 24);
        {
            // The inner scope ends the DC before the conversion below; the bitmap should be
            // released from the DC before its pixels are read.
            wxMemoryDC dc(canvas);
            // Lines land on whole pixels only without smoothing.
            if (wxGraphicsContext* gc = dc.GetGraphicsContext())
                gc->SetAntialiasMode(wxANTIALIAS_NONE);
            Calendar()->Draw(dc, ctrl, ClientRect());
        }
        return canvas.ConvertToImage();
    }
    static wxColour Pixel(const wxImage& image, const wxPoint& at)
    {
        return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
    }
    void Press(const wxPoint& at, wxEventType type = wxEVT_LEFT_DOWN)
    {
        // Sent straight to the control's handler, so no real pointer or focus is involved. The
        // position is in client coordinates, the same ones that the drawing object's rectangles
        // use.
        wxMouseEvent press(type);
        press.SetPosition(at);
        press.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(press);
    }
    void Key(int code)
    {
        wxKeyEvent key(wxEVT_CHAR);
        // The key code goes in through the public member, since wxKeyEvent has no setter for it.
        key.m_keyCode = code;
        key.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(key);
    }
    static wxPoint Centre(const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }

    // Owns the whole window tree. The control is a child of the frame and goes with it, which is
    // why ctrl is a plain pointer that must not be deleted.
    std::unique_ptr<wxFrame, CalendarFrameCloser> frame;
    MarkingCalendarCtrl* ctrl = nullptr;
    // Date changes in the order they arrived, one string for each handler that ran.
    std::vector<std::string> seen;
};

} // namespace

TEST_F(CalendarTest, CreationDefaultsAndLayout)
{
    EXPECT_EQ("control", ctrl->GetName());
    EXPECT_EQ(wxGetDefaultThemedBorder(), ctrl->GetBorder());
    ASSERT_TRUE(wxDynamicCast(Calendar(), wxVeltraneCalendar));
    // Passes only if the control got its drawing object from CreateCalendar and not by making the
    // base type directly.
    EXPECT_TRUE(dynamic_cast<MarkedCalendar*>(Calendar()));
    EXPECT_EQ(ctrl, Calendar()->GetOwner());
    EXPECT_EQ(2, Calendar()->GetMargin());
    EXPECT_EQ(7u, Calendar()->GetWeekdayNames().size());
    EXPECT_EQ(wxDateTime::GetWeekDayName(wxDateTime::Sun, wxDateTime::Name_Abbr), Calendar()->GetWeekdayNames()[0]);
    EXPECT_EQ(*wxWHITE, Calendar()->GetBackgroundColour());
    EXPECT_EQ(wxColour(200, 218, 242), Calendar()->GetColour(wxVELTRANE_CALENDAR_DAY_FILL));
    EXPECT_EQ(wxColour(192, 192, 192), Calendar()->GetColour(wxVELTRANE_CALENDAR_GRID_LINES));
    EXPECT_TRUE(CalendarDay(1, wxDateTime::Jan, 2000).IsEarlierThan(ctrl->GetDate()));
    EXPECT_EQ(ClientRect(), Calendar()->GetArea());

    const wxRect title = Part(wxVELTRANE_CALENDAR_TITLE);
    const wxRect header = Part(wxVELTRANE_CALENDAR_WEEKDAYS);
    const wxRect grid = Part(wxVELTRANE_CALENDAR_DAYS);
    EXPECT_EQ(wxPoint(2, 2), title.GetPosition());
    // GetBottom() is y + height - 1. A title at y 2 with height h ends at h + 1, so the weekday
    // row starts at h + 3, one pixel sooner than a full margin would put it.
    EXPECT_EQ(title.GetBottom() + 2, header.y); // one pixel of overlap with the margin of 2
    EXPECT_EQ(header.GetBottom() + 2, grid.y);
    EXPECT_EQ(title.width, header.width);
    EXPECT_EQ(title.width, grid.width);
    // A part number that names none of the three areas gives an empty rectangle.
    EXPECT_EQ(wxRect(), Part(3));

    // The best size is the smallest layout, to which a smaller control still lays out.
    const wxSize best = Calendar()->GetBestSize();
    // The control is made smaller than any usable month, so the parts fall back to their smallest
    // layout and reach past the window, as the last check of this test shows.
    ctrl->SetSize(0, 0, 20, 20);
    const wxRect smallTitle = Part(wxVELTRANE_CALENDAR_TITLE);
    // The 4 is the margin of 2 on both sides; the 8 added to the heights below is four such
    // margins.
    EXPECT_EQ(best.x, smallTitle.width + 4);
    EXPECT_EQ(best.y, Part(wxVELTRANE_CALENDAR_DAYS).height + smallTitle.height +
                          Part(wxVELTRANE_CALENDAR_WEEKDAYS).height + 8);
    EXPECT_GT(smallTitle.width, 20);
}

TEST_F(CalendarTest, GridStartsOnTheSundayAndHoldsOnlyTheMonthsDays)
{
    // Rows count from 1 and columns from 0, with Sunday in column 0. For 31 March 2024, the 1st is
    // in column 5, so the 31st is cell 5 + 30 = 35 counted from 0: 35 / 7 gives the sixth row and
    // the remainder 0 gives column 0.
    const struct
    {
        wxDateTime date;
        int day;
        int row;
        int column;
    } cells[] = {
        {CalendarDay(12, wxDateTime::Sep, 2024), 1, 1, 0},  // the 1st is a Sunday
        {CalendarDay(12, wxDateTime::Sep, 2024), 30, 5, 1},
        {CalendarDay(12, wxDateTime::Mar, 2024), 1, 1, 5},  // a Friday: all six rows
        {CalendarDay(12, wxDateTime::Mar, 2024), 31, 6, 0},
        {CalendarDay(12, wxDateTime::Mar, 2024), 2, 1, 6},
        {CalendarDay(12, wxDateTime::Feb, 2015), 1, 1, 0},  // 28 days from a Sunday: exactly four rows
        {CalendarDay(12, wxDateTime::Feb, 2015), 28, 4, 6},
    };
    const wxRect grid = Part(wxVELTRANE_CALENDAR_DAYS);
    const int cellWidth = grid.width / 7;
    // The height is always shared among six rows, even for a month that fills four, so cells keep
    // their size from month to month.
    const int cellHeight = grid.height / 6;
    for (const auto& c : cells)
    {
        ctrl->SetDate(c.date);
        Paint();
        const int x = grid.x + c.column * cellWidth;
        // Integer division leaves a remainder, which the last column takes up, less one pixel at
        // the right edge. In a grid 318 wide the cells are 45, the last one starts at 270 and is
        // 318 - 270 - 1 = 47 wide.
        const int width = c.column == 6 ? grid.x + grid.width - x - 1 : cellWidth;
        EXPECT_EQ(wxRect(x, grid.y + (c.row - 1) * cellHeight, width, cellHeight), Calendar()->GetDayRect(c.day))
            << c.date.FormatISODate() << " day " << c.day;
    }
    // The 1st of March 2024 is a Friday, so the grid begins five days earlier, on the 25th of a
    // 29-day February. The lambda sets the date before the value is read.
    EXPECT_EQ(CalendarDay(25, wxDateTime::Feb, 2024), [&] {
        ctrl->SetDate(CalendarDay(12, wxDateTime::Mar, 2024));
        return Calendar()->GetFirstGridDate();
    }());
    ctrl->SetDate(CalendarDay(12, wxDateTime::Feb, 2015));
    Paint();
    // The loop painted March, which has these days, so rectangles from an earlier month must not
    // survive a later drawing.
    EXPECT_TRUE(Calendar()->GetDayRect(29).IsEmpty());
    EXPECT_TRUE(Calendar()->GetDayRect(31).IsEmpty());
    EXPECT_TRUE(seen.empty());
}

TEST_F(CalendarTest, CellsAreColouredByTheWindowsHooks)
{
    ctrl->SetDate(CalendarDay(15, wxDateTime::Mar, 2024));
    const wxImage image = Paint();
    // Two pixels in from the corner is clear of the grid line that runs along the cell's top edge.
    const auto inside = [&](int day) { return Calendar()->GetDayRect(day).GetTopLeft() + wxPoint(2, 2); };
    EXPECT_EQ(Calendar()->GetColour(wxVELTRANE_CALENDAR_SELECTED_FILL), Pixel(image, inside(15)));
    EXPECT_EQ(wxColour(200, 218, 242), Pixel(image, inside(14)));
    // The 10th gets its colour from the override in MarkingCalendarCtrl, which shows that the
    // drawing asks the window for each day's fill.
    EXPECT_EQ(wxColour(255, 128, 0), Pixel(image, inside(10)));
    // Grid lines between cells; the cells of other months keep the grid background.
    EXPECT_EQ(wxColour(192, 192, 192), Pixel(image, Calendar()->GetDayRect(14).GetTopLeft() + wxPoint(3, 0)));
    const wxRect grid = Part(wxVELTRANE_CALENDAR_DAYS);
    EXPECT_EQ(Calendar()->GetColour(wxVELTRANE_CALENDAR_GRID_BACKGROUND), Pixel(image, grid.GetTopLeft() + wxPoint(3, 3)));
    // The point is subtracted, so its negative y moves down: the sample lies 2 pixels left of the
    // title's top right corner and 2 below it.
    EXPECT_EQ(wxColour(192, 0, 0), Pixel(image, Part(wxVELTRANE_CALENDAR_TITLE).GetTopRight() - wxPoint(2, -2)));
    EXPECT_EQ(wxColour(60, 120, 200), Pixel(image, Part(wxVELTRANE_CALENDAR_WEEKDAYS).GetTopLeft() + wxPoint(1, 1)));
    EXPECT_EQ(*wxWHITE, Pixel(image, Centre(Calendar()->GetPreviousArrowRect()) + wxPoint(1, 0)));

    EXPECT_EQ(Calendar()->GetColour(wxVELTRANE_CALENDAR_SELECTED_TEXT),
              ctrl->GetDayTextColour(CalendarDay(15, wxDateTime::Mar, 2024)));
}

TEST_F(CalendarTest, HitsAndClicks)
{
    ctrl->SetDate(CalendarDay(31, wxDateTime::Jan, 2024));
    int day = 0;
    // A failed hit writes -1 to the day, so a caller cannot mistake an old value for a result.
    EXPECT_EQ(wxVELTRANE_CALENDAR_HIT_NOWHERE, Calendar()->HitTest(wxPoint(50, 100), &day)); // nothing drawn yet
    EXPECT_EQ(-1, day);
    Paint();
    const wxRect previous = Calendar()->GetPreviousArrowRect();
    const wxRect next = Calendar()->GetNextArrowRect();
    ASSERT_FALSE(previous.IsEmpty());
    EXPECT_EQ(previous.x + previous.width + 3, next.x);
    EXPECT_EQ(wxVELTRANE_CALENDAR_HIT_PREVIOUS_MONTH, Calendar()->HitTest(Centre(previous)));
    EXPECT_EQ(wxVELTRANE_CALENDAR_HIT_NEXT_MONTH, Calendar()->HitTest(Centre(next)));
    EXPECT_EQ(wxVELTRANE_CALENDAR_HIT_DAY, Calendar()->HitTest(Centre(Calendar()->GetDayRect(17)), &day));
    EXPECT_EQ(17, day);
    // The 1st of January 2024 is a Monday: the Sunday cell before it belongs to no day.
    const wxRect grid = Part(wxVELTRANE_CALENDAR_DAYS);
    EXPECT_EQ(wxVELTRANE_CALENDAR_HIT_NOWHERE, Calendar()->HitTest(grid.GetTopLeft() + wxPoint(3, 3), &day));

    // The selected day again: nothing. Another day: one event, to the drawing object first.
    std::vector<std::string> order;
    bool calendarKeeps = false;
    // The drawing object's handler runs first. Skip(true) passes the event on to the window, and
    // Skip(false) ends it here. The flag is captured by reference, so changing it later alters the
    // handler already bound.
    Calendar()->Bind(wxEVT_CALENDAR_DATE_CHANGED, [&](wxVeltraneCalendarEvent& event) {
        seen.push_back("calendar " + event.GetDate().FormatISODate().ToStdString());
        event.Skip(!calendarKeeps);
    });
    Press(Centre(Calendar()->GetDayRect(31)));
    EXPECT_TRUE(seen.empty());
    Press(Centre(Calendar()->GetDayRect(17)));
    EXPECT_EQ((std::vector<std::string>{"calendar 2024-01-17", "window 2024-01-17"}), seen);
    ctrl->SetDate(CalendarDay(31, wxDateTime::Jan, 2024));

    // Month steps keep the day where the month has it.
    seen.clear();
    Press(Centre(next));
    // January's 31st is cut to the 29th, the last day of February 2024. Stepping back then gives
    // 29 January, as the original day is not remembered.
    EXPECT_EQ(CalendarDay(29, wxDateTime::Feb, 2024), ctrl->GetDate());
    Paint();
    Press(Centre(previous));
    EXPECT_EQ(CalendarDay(29, wxDateTime::Jan, 2024), ctrl->GetDate());
    // Two month steps, each recorded by both handlers.
    EXPECT_EQ(4u, seen.size());

    // Other mouse events, and the second press of a double click, do nothing.
    seen.clear();
    // Each event lands on the next-month arrow, where a left press would change the date, so
    // silence here is due to the event type and not the place.
    for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
        Press(Centre(next), type);
    EXPECT_TRUE(seen.empty());

    calendarKeeps = true;
    Paint();
    Press(Centre(Calendar()->GetDayRect(3)));
    EXPECT_EQ((std::vector<std::string>{"calendar 2024-01-03"}), seen);
}

TEST_F(CalendarTest, KeysMoveTheDate)
{
    const wxDateTime today = wxDateTime::Today();
    // Each row is a starting date, a key and the date expected after it. Up goes back a week: 5
    // March 2024 less 7 days is 27 February, because that February has 29 days. A row whose two
    // dates are equal stands for a key that is ignored.
    const struct
    {
        wxDateTime from;
        int key;
        wxDateTime to;
    } keys[] = {
        {CalendarDay(31, wxDateTime::Jan, 2024), WXK_PAGEDOWN, CalendarDay(29, wxDateTime::Feb, 2024)},
        {CalendarDay(31, wxDateTime::Jan, 2023), WXK_PAGEDOWN, CalendarDay(28, wxDateTime::Feb, 2023)},
        {CalendarDay(31, wxDateTime::Mar, 2024), WXK_PAGEUP, CalendarDay(29, wxDateTime::Feb, 2024)},
        {CalendarDay(1, wxDateTime::Mar, 2024), WXK_LEFT, CalendarDay(29, wxDateTime::Feb, 2024)},
        {CalendarDay(31, wxDateTime::Dec, 2024), WXK_RIGHT, CalendarDay(1, wxDateTime::Jan, 2025)},
        {CalendarDay(5, wxDateTime::Mar, 2024), WXK_UP, CalendarDay(27, wxDateTime::Feb, 2024)},
        {CalendarDay(5, wxDateTime::Mar, 2024), WXK_DOWN, CalendarDay(12, wxDateTime::Mar, 2024)},
        {CalendarDay(5, wxDateTime::Mar, 2000), WXK_HOME, today},
        {CalendarDay(5, wxDateTime::Mar, 2024), 'a', CalendarDay(5, wxDateTime::Mar, 2024)},
        {CalendarDay(5, wxDateTime::Mar, 2024), WXK_END, CalendarDay(5, wxDateTime::Mar, 2024)},
    };
    for (const auto& k : keys)
    {
        ctrl->SetDate(k.from);
        seen.clear();
        Key(k.key);
        const wxDateTime now = ctrl->GetDate();
        // Compared as ISO dates, so a time of day carried by either value plays no part.
        EXPECT_EQ(k.to.FormatISODate(), now.FormatISODate()) << k.from.FormatISODate() << " key " << k.key;
        const size_t events = k.to.IsSameDate(k.from) ? 0 : 1;
        // An assertion and not an expectation, because seen[0] is read next.
        ASSERT_EQ(events, seen.size()) << k.from.FormatISODate() << " key " << k.key;
        if (events)
        {
            EXPECT_EQ("window " + k.to.FormatISODate().ToStdString(), seen[0]);
        }
    }

    // After Left from the 1st the grid shows the previous month.
    ctrl->SetDate(CalendarDay(1, wxDateTime::Mar, 2024));
    Key(WXK_LEFT);
    Paint();
    // A grid with a 29th but no 30th can only be February of a leap year, so the view really left
    // March.
    EXPECT_FALSE(Calendar()->GetDayRect(29).IsEmpty());
    EXPECT_TRUE(Calendar()->GetDayRect(30).IsEmpty());
}

TEST_F(CalendarTest, SettingTheDateFromCode)
{
    const wxDateTime morning(15, wxDateTime::Jun, 2024, 9, 30);
    ctrl->SetDate(morning);
    // Equality of wxDateTime includes the time, so the control keeps 9:30 and does not round it to
    // the day.
    EXPECT_EQ(morning, ctrl->GetDate());
    EXPECT_TRUE(seen.empty());
    ctrl->SetDate(wxDateTime(15, wxDateTime::Jun, 2024, 18, 0));
    EXPECT_EQ(morning, ctrl->GetDate()); // the same day at another time changes nothing
    // The second argument asks for the event that a call from code otherwise leaves out.
    ctrl->SetDate(CalendarDay(16, wxDateTime::Jun, 2024), true);
    EXPECT_EQ((std::vector<std::string>{"window 2024-06-16"}), seen);

    // Constructed without Create, so there is no window behind it; asking for the date must still
    // work and gives an invalid one.
    wxVeltraneCalendarCtrl bare;
    EXPECT_FALSE(bare.GetDate().IsValid());
    EXPECT_FALSE(wxVeltraneCalendarEvent().GetDate().IsValid());

    // A drawing object that the owner detaches is not deleted with the window.
    wxVeltraneCalendar* detached = Calendar();
    // The pointer is saved first because detaching clears the control's own. The object then lives
    // on until it is handed back below.
    ctrl->DetachCalendar();
    EXPECT_EQ(nullptr, ctrl->GetCalendar());
    ctrl->SetCalendar(detached, true);
    EXPECT_EQ(detached, ctrl->GetCalendar());
}
