/*
 * Checks a seven-segment number control, a countdown timer with its listeners, and the timer
 * display that joins the two. The number control is drawn into a bitmap and its pixels are read
 * back, so no window has to appear on screen. The timer runs on a clock that is a plain number,
 * and its notifications are sent by hand, which lets a test cover minutes without waiting. A
 * recorder writes the events it receives into a string, and the tests compare that text with the
 * expected sequence. The last test puts a display into the timer's listener list and follows its
 * digits through a countdown and a count-up.
 */
#include "controls/countdowntimer.h"
#include "controls/lednumber.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Lets a unique_ptr own the frame. A top-level window is closed down through Destroy(), which also
// takes its child controls along, and not through a plain delete.
struct LEDFrameCloser
{
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

// Counts repaints and draws into a memory bitmap.
class LEDUnderTest : public wxLEDNumberCtrl
{
public:
    using wxLEDNumberCtrl::wxLEDNumberCtrl;
    // Counts the requests for a repaint, not the paints themselves, so the number is exact without
    // an event loop.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override
    {
        ++refreshes;
        wxLEDNumberCtrl::Refresh(eraseBackground, rect);
    }
    wxImage Draw()
    {
        const wxSize area = GetClientSize();
        // The bitmap has the size of the client area, so a pixel position in the image equals a
        // position in the control.
        wxBitmap canvas(area, 24);
        {
            // The inner block ends the DC before the conversion below, because a bitmap has to be
            // released by its DC before its pixels are read. Antialiasing is turned off where the
            // DC has a graphics context, so that a segment's pixels carry its exact colour and can
            // be compared with 255 or 85.
            wxMemoryDC dc(canvas);
            if (wxGraphicsContext* gc = dc.GetGraphicsContext())
                gc->SetAntialiasMode(wxANTIALIAS_NONE);
            DrawDigits(dc, area);
        }
        return canvas.ConvertToImage();
    }
    int refreshes = 0;
};

// Owns a frame that is not shown; the controls made on it are its children, so the raw pointers
// from Make() stay valid until the control is destroyed or the test ends.
class LEDTest : public ::testing::Test
{
protected:
    void SetUp() override { frame.reset(new wxFrame(nullptr, wxID_ANY, "led", wxDefaultPosition, wxSize(500, 200))); }
    LEDUnderTest* Make(const wxSize& size, long style = wxLED_ALIGN_LEFT)
    {
        auto* led = new LEDUnderTest(frame.get(), wxID_ANY, wxPoint(0, 0), size, style);
        // The layout follows the client area, inside the control's border.
        led->SetClientSize(size);
        return led;
    }
    std::unique_ptr<wxFrame, LEDFrameCloser> frame;
};

} // namespace

// The pattern is a sum of bits, one for each lit segment: 1 top, 2 upper right, 4 lower right, 8
// bottom, 16 lower left, 32 upper left, 64 middle. So '1' is 2 + 4 = 6 and '4' is 2 + 4 + 32 + 64
// = 102. The '9' is 103, which has no bottom bar, while '6' at 125 does have its top bar.
// Characters without a pattern give 0.
TEST(LEDSegments, PatternsOfTheCharacters)
{
    const struct
    {
        char c;
        int pattern;
    } table[] = {{'0', 63}, {'1', 6},  {'2', 91},  {'3', 79}, {'4', 102}, {'5', 109}, {'6', 125},
                 {'7', 7},  {'8', 127}, {'9', 103}, {'-', 64}, {' ', 0},   {'.', 0},   {'A', 0}};
    for (const auto& t : table)
        EXPECT_EQ(t.pattern, wxLEDSegmentPattern(t.c)) << t.c;
    EXPECT_EQ(0, wxLEDSegmentPattern(wxUniChar(0x0663))); // a digit of another script lights nothing
}

TEST_F(LEDTest, LayoutFollowsTheHeight)
{
    const struct
    {
        int height;
        int margin;
        int length;
        // A column is one segment length plus the digit spacing of four margins: 10 + 4 * 2 = 18
        // at height 30, and 35 + 4 * 7 = 63 at height 100. The margin stays at 1 even for a height
        // of 2.
        int perCharacter;
    } table[] = {{30, 2, 10, 18}, {10, 1, 3, 7}, {2, 1, 1, 5}, {100, 7, 35, 63}};
    for (const auto& t : table)
    {
        LEDUnderTest* led = Make(wxSize(200, t.height));
        led->SetDigitText("012 34");
        EXPECT_EQ(t.margin, led->GetSegmentMargin()) << t.height;
        EXPECT_EQ(t.length, led->GetSegmentLength()) << t.height;
        EXPECT_EQ(t.margin, led->GetLineWidth()) << t.height;
        EXPECT_EQ(4 * t.margin, led->GetDigitSpacing()) << t.height;
        // The text has six characters, and the space takes a full column like a digit. At height
        // 30 that makes 6 * 18 = 108 pixels, so the text starts at 92 when aligned right and at 46
        // when centred. At height 100 it is 378 wide, and the starts become -178 and -89.
        const int width = 6 * t.perCharacter;
        EXPECT_EQ(0, led->GetStartPosition()) << t.height;
        led->SetDigitAlignment(wxLED_ALIGN_RIGHT);
        EXPECT_EQ(200 - width, led->GetStartPosition()) << t.height;
        led->SetDigitAlignment(wxLED_ALIGN_CENTER);
        EXPECT_EQ((200 - width) / 2, led->GetStartPosition()) << t.height;
        led->Destroy();
    }
    // Wider than the control: right and centre alignment start left of it.
    LEDUnderTest* narrow = Make(wxSize(50, 30), wxLED_ALIGN_CENTER);
    narrow->SetDigitText("000 00");
    // The start is (50 - 108) / 2 = -29: it is not held at 0, so both ends of the text are cut off
    // alike.
    EXPECT_EQ((50 - 108) / 2, narrow->GetStartPosition());
}

TEST_F(LEDTest, CreationStylesColoursAndRepaints)
{
    LEDUnderTest* plain = Make(wxSize(100, 30));
    EXPECT_EQ("control", plain->GetName());
    EXPECT_EQ(wxLED_ALIGN_LEFT, plain->GetDigitAlignment());
    EXPECT_FALSE(plain->IsDrawingFaded());
    EXPECT_EQ(wxColour(0, 0, 0), plain->GetBackgroundColour());
    EXPECT_EQ(wxColour(0, 255, 0), plain->GetForegroundColour());
    // A right-align style given at creation reads back as left alignment, whereas the centre style
    // is taken over. The layout test gets right alignment through SetDigitAlignment.
    EXPECT_EQ(wxLED_ALIGN_LEFT, Make(wxSize(100, 30), wxLED_ALIGN_RIGHT)->GetDigitAlignment());
    EXPECT_EQ(wxLED_ALIGN_CENTER, Make(wxSize(100, 30), wxLED_ALIGN_CENTER)->GetDigitAlignment());
    EXPECT_TRUE(Make(wxSize(100, 30), wxLED_DRAW_FADED)->IsDrawingFaded());

    // Cleared here so that repaints asked for during creation do not count. Of the calls that
    // follow, the first new text alone asks for one: the same text again, a text set with false as
    // second argument, and an unchanged alignment leave the count at 1.
    plain->refreshes = 0;
    plain->SetDigitText("12");
    plain->SetDigitText("12");
    EXPECT_EQ(1, plain->refreshes);
    plain->SetDigitText("13", false);
    EXPECT_EQ(1, plain->refreshes);
    EXPECT_EQ("13", plain->GetDigitText());
    plain->SetDigitAlignment(wxLED_ALIGN_LEFT);
    EXPECT_EQ(1, plain->refreshes);
}

TEST_F(LEDTest, SegmentsAreLinesAtTheirPlaces)
{
    // Height 30: margin 2, length 10, 18 pixels a column. The middle of each segment, by bit.
    const struct
    {
        int bit;
        int x;
        // These points hold for column 0; later columns add 18 each. For the '9' in column 2 the
        // bottom bar would be at x = 2 * 18 + 7 = 43, y = 28, and since 103 lacks bit 8 that pixel
        // must be unlit.
        int y;
    } middles[] = {{1, 7, 2}, {2, 12, 9}, {4, 12, 22}, {8, 7, 28}, {16, 2, 22}, {32, 2, 9}, {64, 7, 16}};
    for (bool faded : {false, true})
    {
        LEDUnderTest* led = Make(wxSize(120, 30), faded ? wxLED_DRAW_FADED : wxLED_ALIGN_LEFT);
        led->SetDigitText("8 9-1");
        const wxImage image = led->Draw();
        const wxString text = led->GetDigitText();
        for (size_t column = 0; column < text.length(); ++column)
        {
            const int pattern = wxLEDSegmentPattern(text[column]);
            for (const auto& m : middles)
            {
                const int x = static_cast<int>(column) * 18 + m.x;
                const int green = image.GetGreen(x, m.y);
                // The lit colour is the default green of 255. With the faded style an unlit
                // segment is still drawn, at a third of it, 255 / 3 = 85; without the style it
                // stays background black. Neither colour has any red, so red is 0 everywhere.
                const int unlit = faded ? 85 : 0;
                EXPECT_EQ((pattern & m.bit) ? 255 : unlit, green) << "column " << column << " bit " << m.bit;
                EXPECT_EQ(0, image.GetRed(x, m.y));
            }
            // Between the segments the background shows.
            EXPECT_EQ(0, image.GetGreen(static_cast<int>(column) * 18 + 7, 9));
        }
        led->Destroy();
    }
}

// ---------------------------------------------------------------------------------------------------

namespace {

// A countdown timer on a clock the test sets, whose notifications the test sends.
class ClockedCountdownTimer : public wxCountdownTimer
{
public:
    // Calls the handler directly with an event built from a throwaway timer, so a notification
    // happens exactly when the test wants it and has been fully handled on return.
    void Notify()
    {
        wxTimer source;
        wxTimerEvent event(source);
        OnTimer(event);
    }
    // The clock reading in milliseconds. It stands still until a test assigns a new value, so
    // several calls in a row see the same moment.
    long now = 0;

protected:
    wxLongLong GetClockMilliseconds() const override { return now; }
};

// Writes down every countdown event it receives as "type remaining elapsed [up]".
class CountdownRecorder : public wxEvtHandler
{
public:
    // Several recorders can share one log, which then shows the order of delivery between them;
    // the name tells their entries apart. The log is not owned and must outlive the recorder.
    CountdownRecorder(std::string* log, const char* name = "") : m_log(log), m_name(name)
    {
        for (const auto& type :
             {wxEVT_COUNTDOWN_STARTED, wxEVT_COUNTDOWN_TICK, wxEVT_COUNTDOWN_FINISHED, wxEVT_COUNTDOWN_STOPPED})
            Bind(type, &CountdownRecorder::OnEvent, this);
    }
    // Runs after the entry has been written, so a callback that removes this very listener still
    // leaves its line in the log.
    std::function<void()> onEvent;

private:
    void OnEvent(wxCountdownEvent& event)
    {
        // The timer has to set the listener field anew for each delivery, otherwise a second
        // listener would see the first one here.
        EXPECT_EQ(this, event.m_listener);
        const wxEventType type = event.GetEventType();
        const char* what = type == wxEVT_COUNTDOWN_STARTED   ? "started"
                           : type == wxEVT_COUNTDOWN_TICK     ? "tick"
                           : type == wxEVT_COUNTDOWN_FINISHED ? "finished"
                                                              : "stopped";
        if (!m_log->empty())
            *m_log += "; ";
        *m_log += m_name + what + " " + std::to_string(event.m_remaining) + " " + std::to_string(event.m_elapsed) +
                  (event.m_countdown ? "" : " up");
        if (onEvent)
            onEvent();
    }
    std::string* m_log;
    std::string m_name;
};

} // namespace

TEST(CountdownTimer, StatesAndEventSequences)
{
    // Actions: c = StartCountdown(arg), u = StartCountUp, n = notification, p = Pause, r = Resume, s = Stop.
    struct Step
    {
        // An absolute clock reading in milliseconds since the case began, not a delay after the
        // previous step.
        long at;
        char action;
        int arg;
        bool result;
        // The complete log of the step; an empty string demands that no event was sent, as for a
        // pause or resume.
        const char* events;
        int remaining;
        bool running;
        bool paused;
    };
    const struct
    {
        const char* what;
        // Elapsed time is cut to whole seconds and the remaining time is the duration minus that:
        // at 64999 ms of a 65-second countdown 64 s have passed and 1 remains, and at 65000 it
        // finishes. Paused time does not count: the count-up paused at 101000 and resumed at
        // 200000 has run 101000 + 1500 = 102500 ms at 201500, so it reports 102.
        std::vector<Step> steps;
    } cases[] = {
        {"countdown of 65 seconds",
         {{0, 'c', 65, true, "started 65 0", 65, true, false},
          {200, 'n', 0, true, "tick 65 0", 65, true, false},
          {999, 'n', 0, true, "tick 65 0", 65, true, false},
          {1000, 'n', 0, true, "tick 64 1", 64, true, false},
          {64999, 'n', 0, true, "tick 1 64", 1, true, false},
          {65000, 'n', 0, true, "finished 0 65", 0, false, false},
          {66000, 'p', 0, false, "", 0, false, false},
          {67000, 'r', 0, false, "", 0, false, false}}},
        {"countdown of 0 seconds",
         {{0, 'c', 0, true, "started 0 0", 0, true, false}, {200, 'n', 0, true, "finished 0 0", 0, false, false}}},
        {"count-up never finishes",
         {{0, 'u', 0, true, "started 0 0 up", 0, true, false},
          {3500, 'n', 0, true, "tick 0 3 up", 0, true, false},
          {100000, 'n', 0, true, "tick 0 100 up", 0, true, false},
          {101000, 'p', 0, true, "", 0, false, true},
          {200000, 'r', 0, true, "", 0, true, false},
          {201500, 'n', 0, true, "tick 0 102 up", 0, true, false},
          {202000, 's', 0, true, "stopped 0 103 up", 0, false, false}}},
        {"pause keeps the remaining time, resume continues the elapsed time",
         {{0, 'c', 10, true, "started 10 0", 10, true, false},
          {3000, 'p', 0, true, "", 7, false, true},
          {3100, 'p', 0, false, "", 7, false, true},
          {8000, 'n', 0, true, "tick 7 3", 7, false, true},
          {8000, 'r', 0, true, "", 7, true, false},
          {8000, 'r', 0, false, "", 7, true, false},
          {9000, 'n', 0, true, "tick 6 4", 6, true, false}}},
        {"pause with no time left goes idle",
         {{0, 'c', 2, true, "started 2 0", 2, true, false},
          {2500, 'p', 0, true, "", 0, false, false},
          {2600, 'r', 0, false, "", 0, false, false}}},
        {"stop while paused freezes the elapsed time",
         {{0, 'c', 10, true, "started 10 0", 10, true, false},
          {4000, 'p', 0, true, "", 6, false, true},
          {9000, 's', 0, true, "stopped 0 4", 0, false, false},
          {12000, 'r', 0, false, "", 0, false, false}}},
        {"stop when idle still tells", {{500, 's', 0, true, "stopped 0 0", 0, false, false}}},
        {"a start while running restarts",
         {{0, 'c', 10, true, "started 10 0", 10, true, false},
          {5000, 'c', 20, true, "started 20 0", 20, true, false},
          {6000, 'n', 0, true, "tick 19 1", 19, true, false}}},
        {"resume and pause of an idle timer refuse",
         {{0, 'r', 0, false, "", 0, false, false}, {0, 'p', 0, false, "", 0, false, false}}},
    };
    for (const auto& c : cases)
    {
        // A new timer for each case, so no state or clock reading carries over from the case
        // before.
        ClockedCountdownTimer timer;
        std::string log;
        CountdownRecorder listener(&log);
        timer.AddListener(&listener);
        for (const Step& step : c.steps)
        {
            // The clock is moved before the action and the log emptied, so the events and the
            // state below belong to this step alone. A notification has no result of its own and
            // keeps the true set here.
            timer.now = step.at;
            log.clear();
            bool result = true;
            switch (step.action)
            {
                case 'c': result = timer.StartCountdown(step.arg, 7, "task", "done"); break;
                case 'u': result = timer.StartCountUp(7, "task", "done"); break;
                case 'n': timer.Notify(); break;
                case 'p': result = timer.Pause(); break;
                case 'r': result = timer.Resume(); break;
                case 's': result = timer.Stop(); break;
            }
            const std::string where = std::string(c.what) + ", step at " + std::to_string(step.at) + " " + step.action;
            EXPECT_EQ(step.result, result) << where;
            EXPECT_EQ(step.events, log) << where;
            EXPECT_EQ(step.remaining, timer.GetRemainingSeconds()) << where;
            EXPECT_EQ(step.running, timer.IsRunning()) << where;
            EXPECT_EQ(step.paused, timer.IsPaused()) << where;
        }
        // The timer holds a plain pointer to the listener, and the listener, declared later, is
        // destroyed first; removing it leaves no dangling entry.
        timer.RemoveListener(&listener);
    }
}

TEST(CountdownTimer, TimesAndTexts)
{
    ClockedCountdownTimer timer;
    EXPECT_EQ(0, timer.GetElapsedSeconds());
    EXPECT_EQ(0, timer.GetRemainingSeconds());
    EXPECT_TRUE(timer.m_countdown);
    EXPECT_FALSE(timer.m_paused);
    EXPECT_TRUE(timer.m_name.empty());

    // 754 seconds are 12 * 60 + 34, hence the 12 minutes and 34 seconds below. The width of 3 pads
    // the minutes with zeros, while the seconds have two digits.
    timer.StartCountdown(754, -1, "Chapter 3", "Time is up");
    EXPECT_EQ(-1, timer.GetId());
    EXPECT_EQ("Chapter 3", timer.m_name);
    EXPECT_EQ("Time is up", timer.GetMessage());
    int minutes = 0, seconds = 0;
    EXPECT_TRUE(timer.GetDuration(minutes, seconds));
    EXPECT_EQ(12, minutes);
    EXPECT_EQ(34, seconds);
    wxString minutesText, secondsText;
    EXPECT_TRUE(timer.GetRemainingTimeStrings(minutesText, secondsText, 3));
    EXPECT_EQ("012", minutesText);
    EXPECT_EQ("34", secondsText);
    timer.now = 4250;
    EXPECT_EQ(4250, timer.GetElapsedMilliseconds());
    EXPECT_EQ(4, timer.GetElapsedSeconds());
    // In milliseconds the rest is exact, 749750, yet in seconds it is 754 - 4 = 750, because the
    // elapsed 4250 ms count as 4 whole seconds.
    EXPECT_EQ(754000 - 4250, timer.GetRemainingMilliseconds());
    EXPECT_EQ(750, timer.GetRemainingSeconds());
    timer.GetRemainingTimeStrings(minutesText, secondsText, 1);
    EXPECT_EQ("12", minutesText);
    EXPECT_EQ("30", secondsText);
    timer.Pause();
    // Pausing keeps whole seconds: the 749750 ms left become 750000.
    EXPECT_EQ(750000, timer.GetRemainingMilliseconds());
    timer.Stop();
    EXPECT_EQ(0, timer.GetRemainingMilliseconds());
}

TEST(CountdownTimer, ListenersInOrderAndChangingDuringABroadcast)
{
    ClockedCountdownTimer timer;
    std::string log;
    CountdownRecorder display(&log, "display:"), application(&log, "app:"), dialog(&log, "dialog:");
    // Adding a listener twice keeps one entry, and InsertListener puts a new one in front. The
    // list therefore ends up as display, application, dialog.
    timer.AddListener(&application);
    timer.AddListener(&application);
    timer.InsertListener(&display);
    timer.InsertListener(&application); // already listed: keeps its place
    timer.AddListener(&dialog);
    ASSERT_EQ(3u, timer.GetListeners().size());
    // Stop() sends its event even when the timer is idle, which makes it a simple way to start a
    // broadcast.
    timer.Stop();
    EXPECT_EQ("display:stopped 0 0; app:stopped 0 0; dialog:stopped 0 0", log);

    // The display leaves while it handles the event, and takes the dialog with it: the application
    // still hears, the dialog (removed before its turn) does not.
    display.onEvent = [&]() {
        EXPECT_TRUE(timer.RemoveListener(&display));
        EXPECT_TRUE(timer.RemoveListener(&dialog));
    };
    log.clear();
    timer.Stop();
    EXPECT_EQ("display:stopped 0 0; app:stopped 0 0", log);
    EXPECT_FALSE(timer.RemoveListener(&display));
    ASSERT_EQ(1u, timer.GetListeners().size());

    // An event sent directly carries the listener field for each delivery.
    wxCountdownEvent event(3, wxEVT_COUNTDOWN_TICK, 9, 1, false);
    EXPECT_EQ(nullptr, event.m_listener);
    log.clear();
    timer.SendEvent(event);
    EXPECT_EQ("app:tick 9 1 up", log);
    // After the broadcast the field still names the last listener served, and a clone copies it
    // along with the times.
    EXPECT_EQ(&application, event.m_listener);
    std::unique_ptr<wxEvent> copy(event.Clone());
    EXPECT_EQ(&application, static_cast<wxCountdownEvent*>(copy.get())->m_listener);
    EXPECT_EQ(9, static_cast<wxCountdownEvent*>(copy.get())->m_remaining);

    // The default event carries -1 as remaining time, which keeps it apart from a finished
    // countdown with 0.
    const wxCountdownEvent blank;
    EXPECT_EQ(-1, blank.GetEventType());
    EXPECT_EQ(-1, blank.m_remaining);
    EXPECT_TRUE(blank.m_countdown);
    timer.RemoveListener(&application);
}

TEST_F(LEDTest, TimerDisplayFollowsTheCountdown)
{
    const struct
    {
        // The width is a minimum for the minutes, not a limit: 6000 seconds are 100 minutes and
        // show as "100 00" even with a width of 2.
        int seconds;
        int width;
        const char* text;
    } formats[] = {{754, 3, "012 34"}, {65, 2, "01 05"}, {6000, 2, "100 00"}, {0, 3, "000 00"}, {59, 1, "0 59"}};
    for (const auto& f : formats)
        EXPECT_EQ(f.text, wxTimerCtrl::FormatTime(f.seconds, f.width)) << f.seconds;

    auto* display = new wxTimerCtrl(frame.get(), 99, wxPoint(0, 0), wxSize(120, 30));
    EXPECT_EQ("000 00", display->GetDigitText());

    ClockedCountdownTimer timer;
    timer.InsertListener(display);
    timer.StartCountdown(125, 1, "", "");
    EXPECT_EQ("002 05", display->GetDigitText());
    timer.now = 10000;
    timer.Notify();
    EXPECT_EQ("001 55", display->GetDigitText());
    timer.StartCountUp(1, "", "");
    // The count-up began with the clock at 10000, so 65 seconds have passed and the display reads
    // "001 05". When counting up it shows the elapsed time, since the remaining time is 0.
    timer.now = 75000;
    timer.Notify();
    EXPECT_EQ("001 05", display->GetDigitText());
    timer.RemoveListener(display);

    int clicked = 0;
    // A left press on the display comes out as a button event with the display's own id. Command
    // events travel up to the parent, which is why the frame can receive it.
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        EXPECT_EQ(99, event.GetId());
        ++clicked;
    });
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(display);
    display->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(1, clicked);
}
