/*
 * Drives qmTimerDialog against a countdown timer whose clock moves only when a test moves it, so
 * that hours or seconds pass without waiting. Each fixture test opens the dialog on the fixture's
 * timer, clicks its buttons, and compares the status page, the enabled controls and the state of
 * the timer. Control flows both ways: clicks change the timer, and a notification from the timer
 * changes the page of the dialog. The dialog keeps using the timer it was given, so it has to be
 * gone before the fixture is destroyed.
 */
#include "books/aids/timerdialog.h"
#include "controls/countdowntimer.h"
#include "aidtestsupport.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>

namespace
{
// The application's timer with a clock the test moves, and its notification called by hand.
class TimerDialogTestTimer : public wxCountdownTimer
{
public:
    // Moving the clock tells nobody. A countdown that has run past its end is noticed only when
    // Notify follows.
    void Advance(long milliseconds) { m_now += milliseconds; }
    void Notify()
    {
        // The local wxTimer is never started; it exists because a wxTimerEvent is built from a
        // timer. Calling OnTimer directly needs no event loop.
        wxTimer timer;
        wxTimerEvent event(timer);
        OnTimer(event);
    }

protected:
    wxLongLong GetClockMilliseconds() const override { return m_now; }

private:
    wxLongLong m_now = 1000000;
};

class TimerDialogTest : public ::testing::Test
{
protected:
    // Stored before any dialog exists, so the minutes field has a known value to start from.
    void SetUp() override { m_settings.Config().Write("General/TimerMinutes", 15L); }
    // The dialog as the main window opens it, its controls filled as showing it would.
    qmTimerDialog* Open(int status)
    {
        // The dialog is created on the heap without a parent, so the calling test must delete or
        // destroy it.
        auto* dialog = new qmTimerDialog(&m_timer, nullptr);
        // wxWidgets does this transfer when a dialog is initialised for showing. Most tests here
        // never show it, so it is done by hand.
        dialog->TransferDataToWindow();
        dialog->ShowStatusMessage(status);
        // Update handlers normally run in idle time, which does not come here. The recurse flag
        // carries the update to the child controls, whose enabled state the tests read.
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return dialog;
    }
    // The id must belong to a control of the dialog, as the result of the search is used without a
    // check.
    bool Enabled(wxWindow* dialog, int id) { return dialog->FindWindow(id)->IsEnabled(); }
    void Click(wxWindow* dialog, int id)
    {
        // A failed assertion leaves only this helper, and the calling test carries on. The update
        // after the click refreshes the enabled states before the next check.
        ASSERT_TRUE(qmClickButton(dialog, id));
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    }

    qmAidTestSettings m_settings;
    TimerDialogTestTimer m_timer;
};
} // namespace

// None of the three timers is started: the page follows from the status number and the name and
// message set here.
TEST(TimerDialogStatus, PagesWithAndWithoutTaskAndMessage)
{
    wxCountdownTimer plain;
    wxCountdownTimer tasked;
    tasked.m_name = "Write on the subject, rain";
    wxCountdownTimer messaged;
    messaged.m_name = "Write";
    messaged.m_message = "<b>Congratulations!</b>";
    // A message replaces the whole page for status 2, even though that timer also has a name.
    // Statuses 2 and 4 speak of the task in the past, 5 and 7 in the present, while 0 and 3 give
    // the general text with or without a task.
    const struct
    {
        int status;
        const wxCountdownTimer* timer;
        const char* page;
    } cases[] = {
        {2, &plain, "Time's up!"},
        {2, &tasked, "<P>The task was: Write on the subject, rain"},
        {2, &messaged, "<b>Congratulations!</b>"},
        {4, &plain, "The timer has been stopped."},
        {4, &tasked, "The timer has been stopped.<P>The task was: Write on the subject, rain"},
        {5, &tasked, "The timer has been resumed.<P>The task is: Write on the subject, rain"},
        {6, &plain, "The timer has been started."},
        {7, &tasked, "The timer is running.<P>The task is: Write on the subject, rain"},
        {8, &plain, "Click Start to start timing this card, then press the stopwatch icon again to insert the new "
                    "duration."},
        {0, &tasked, "The timer can be used for purposes such as timed writing exercises."},
        {3, &plain, "The timer can be used for purposes such as timed writing exercises."},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.page, qmTimerDialog::FormatStatusMessage(entry.status, *entry.timer)) << entry.status;
    // Only the two ends of the paused page are pinned; the wording between them may change freely.
    EXPECT_TRUE(qmTimerDialog::FormatStatusMessage(1, tasked).StartsWith("The timer has been paused."));
    EXPECT_TRUE(qmTimerDialog::FormatStatusMessage(1, tasked).EndsWith("<P>The task is: Write on the subject, rain"));
}

TEST_F(TimerDialogTest, StartingACountdownAndClosingKeepsTheMinutesAndTheTimerRunning)
{
    qmTimerDialog* dialog = Open(3);
    EXPECT_EQ(dialog, qmTimerDialog::GetTimerDialog());
    // The field shows the 15 that SetUp stored.
    auto* minutes = wxDynamicCast(dialog->FindWindow(qmTimerDialog::ID_MINUTES), wxSpinCtrl);
    EXPECT_EQ(15, minutes->GetValue());
    EXPECT_TRUE(Enabled(dialog, qmTimerDialog::ID_START));
    EXPECT_FALSE(Enabled(dialog, qmTimerDialog::ID_STOP));
    EXPECT_FALSE(Enabled(dialog, qmTimerDialog::ID_PAUSE));
    EXPECT_TRUE(Enabled(dialog, qmTimerDialog::ID_MINUTES));

    // Start has to take the length from the control: 25 minutes times 60 gives the 1500 seconds
    // expected below.
    minutes->SetValue(25);
    Click(dialog, qmTimerDialog::ID_START);
    EXPECT_TRUE(m_timer.IsRunning());
    EXPECT_TRUE(m_timer.IsCountdown());
    EXPECT_EQ(1500, m_timer.GetDuration());
    EXPECT_EQ("The timer has been started.", dialog->GetStatusMessage());
    EXPECT_FALSE(Enabled(dialog, qmTimerDialog::ID_START));
    EXPECT_TRUE(Enabled(dialog, qmTimerDialog::ID_STOP));
    EXPECT_FALSE(Enabled(dialog, qmTimerDialog::ID_COUNT_UP));
    EXPECT_FALSE(Enabled(dialog, qmTimerDialog::ID_MINUTES));

    Click(dialog, wxID_CANCEL);
    EXPECT_EQ(wxID_CANCEL, dialog->GetReturnCode());
    // The default of 0 makes a missing entry fail the check, and 25 shows that the stored 15 was
    // replaced.
    EXPECT_EQ(25, m_settings.Config().ReadLong("General/TimerMinutes", 0));
    delete dialog;
    EXPECT_EQ(nullptr, qmTimerDialog::GetTimerDialog());
    // The dialog and its display are no listeners any more; the countdown goes on without them.
    EXPECT_TRUE(m_timer.GetListeners().empty());
    EXPECT_TRUE(m_timer.IsRunning());
    // The countdown outlived the dialog, so it is stopped before the fixture destroys the timer.
    m_timer.Stop();
}

TEST_F(TimerDialogTest, PauseResumeStopAndTheButtonsLabel)
{
    m_timer.StartCountdown(600, -1, "Write on the subject, rain", wxString());
    // 61 of the 600 seconds have passed before the dialog opens on a timer that is already
    // running.
    m_timer.Advance(61000);
    qmTimerDialog* dialog = Open(7);
    EXPECT_EQ("The timer is running.<P>The task is: Write on the subject, rain", dialog->GetStatusMessage());
    EXPECT_FALSE(Enabled(dialog, qmTimerDialog::ID_START));
    EXPECT_FALSE(Enabled(dialog, qmTimerDialog::ID_COUNT_DOWN));
    EXPECT_TRUE(Enabled(dialog, qmTimerDialog::ID_PAUSE));
    // One button both pauses and resumes. The pointer is kept so that its label can be read after
    // each click.
    auto* pause = wxDynamicCast(dialog->FindWindow(qmTimerDialog::ID_PAUSE), wxButton);

    Click(dialog, qmTimerDialog::ID_PAUSE);
    EXPECT_TRUE(m_timer.IsPaused());
    EXPECT_TRUE(dialog->GetStatusMessage().StartsWith("The timer has been paused."));
    EXPECT_EQ("&Resume", pause->GetLabel());
    EXPECT_TRUE(Enabled(dialog, qmTimerDialog::ID_START));
    // Half a minute on the clock must not shorten a paused countdown.
    const int remaining = m_timer.GetRemainingSeconds();
    m_timer.Advance(30000);
    EXPECT_EQ(remaining, m_timer.GetRemainingSeconds());

    Click(dialog, qmTimerDialog::ID_PAUSE);
    EXPECT_FALSE(m_timer.IsPaused());
    EXPECT_EQ("The timer has been resumed.<P>The task is: Write on the subject, rain", dialog->GetStatusMessage());
    EXPECT_EQ("&Pause", pause->GetLabel());

    // Stopping keeps the task name, since the page still quotes it, and frees the choice of mode
    // again.
    Click(dialog, qmTimerDialog::ID_STOP);
    EXPECT_FALSE(m_timer.IsRunning());
    EXPECT_EQ("The timer has been stopped.<P>The task was: Write on the subject, rain", dialog->GetStatusMessage());
    EXPECT_TRUE(Enabled(dialog, qmTimerDialog::ID_COUNT_UP));
    delete dialog;
}

TEST_F(TimerDialogTest, ACountdownThatRunsOutShowsItsMessageOrTask)
{
    m_timer.StartCountdown(60, -1, "Write on the subject, rain", "You have finished.");
    qmTimerDialog* dialog = Open(7);
    // At 30 of 60 seconds a notification leaves the page as it was. The next 31 bring the total to
    // 61, and the notification after them ends the countdown.
    m_timer.Advance(30000);
    m_timer.Notify();
    EXPECT_EQ("The timer is running.<P>The task is: Write on the subject, rain", dialog->GetStatusMessage());
    m_timer.Advance(31000);
    m_timer.Notify();
    EXPECT_FALSE(m_timer.IsRunning());
    EXPECT_EQ("You have finished.", dialog->GetStatusMessage());

    // The same open dialog follows a second countdown that was started without it. With an empty
    // message the page falls back to the task.
    m_timer.StartCountdown(1, -1, "Write on the subject, snow", wxString());
    m_timer.Advance(1500);
    m_timer.Notify();
    EXPECT_EQ("<P>The task was: Write on the subject, snow", dialog->GetStatusMessage());
    delete dialog;
}

TEST_F(TimerDialogTest, CountingUpAndTimingACard)
{
    // The timer has already stopped when the dialog opens, yet its last mode still selects Count
    // up, which has no use for the minutes field.
    m_timer.StartCountUp(-1, wxString(), wxString());
    m_timer.Advance(125000);
    m_timer.Stop();
    qmTimerDialog* dialog = Open(8);
    EXPECT_TRUE(wxDynamicCast(dialog->FindWindow(qmTimerDialog::ID_COUNT_UP), wxRadioButton)->GetValue());
    EXPECT_FALSE(Enabled(dialog, qmTimerDialog::ID_MINUTES));
    // In this mode Start also ends the dialog, with its own id as the return code, so that the
    // caller can tell it from a plain close.
    dialog->SetCardTimingMode(true);
    Click(dialog, qmTimerDialog::ID_START);
    EXPECT_TRUE(m_timer.IsRunning());
    EXPECT_FALSE(m_timer.IsCountdown());
    EXPECT_EQ(qmTimerDialog::ID_START, dialog->GetReturnCode());
    delete dialog;
    m_timer.Stop();
}

TEST_F(TimerDialogTest, ShownModallyItClosesWithClose)
{
    qmDialogAnswerer answers;
    // The answer must be in place before ShowModal, which does not return until something closes
    // the dialog.
    answers.Answer([](wxDialog* dialog) {
        qmClickButton(dialog, wxID_CANCEL);
        return wxID_CANCEL;
    });
    qmTimerDialog dialog(&m_timer, nullptr);
    dialog.ShowStatusMessage(3);
    EXPECT_EQ(wxID_CANCEL, dialog.ShowModal());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

// Count up shows the longer label over the digits: the box makes room for it instead of cutting it at both
// ends, and Count down's label fits again after it.
TEST_F(TimerDialogTest, TheDisplaysLabelIsWholeInBothModes)
{
    qmTimerDialog* dialog = Open(0);
    // The dialog is really shown here, because the check is about the sizes its layout gives.
    dialog->Show();
    qmSettleWindows();
    // Both modes have a label that begins with "Time ", so this prefix finds the box whichever
    // mode is on. The result is null if there is none.
    auto labelBox = [dialog]() -> wxStaticBox* {
        for (wxWindow* child : dialog->GetChildren())
            if (auto* box = wxDynamicCast(child, wxStaticBox))
                if (box->GetLabel().StartsWith("Time "))
                    return box;
        return nullptr;
    };
    // Count up comes first so that the box has to fit the longer label and then the other one
    // after it.
    for (int id : {qmTimerDialog::ID_COUNT_UP, qmTimerDialog::ID_COUNT_DOWN})
    {
        SCOPED_TRACE(id);
        // A real click is needed, as setting a radio button's value from code sends no event.
        qmClickWindow(dialog->FindWindow(id));
        qmSettleWindows();
        wxStaticBox* box = labelBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->GetLabel().StartsWith("Time elapsed"), id == qmTimerDialog::ID_COUNT_UP);
        // The box must be at least 16 pixels wider than its text: a label of 100 pixels needs a
        // box of 116.
        EXPECT_GE(box->GetSize().x, box->GetTextExtent(box->GetLabel()).x + 16) << box->GetLabel();
    }
    // Destroy puts off deleting a top-level window until idle time. Settling afterwards lets that
    // happen while the fixture's timer still exists.
    dialog->Destroy();
    qmSettleWindows();
}
