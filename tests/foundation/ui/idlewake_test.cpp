#include "foundation/ui/idlewake.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <vector>

namespace
{
// Runs a loop that only waits, noting when idle time comes, until the deadline ends it.
std::vector<long> IdleTimesWithin(const std::vector<long>& requests, int deadlineMs)
{
    for (int i = 0; i < 20; ++i)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
    std::vector<long> seen;
    wxStopWatch watch;
    auto onIdle = [&](wxIdleEvent& event) {
        seen.push_back(watch.Time());
        event.Skip();
    };
    for (long request : requests)
        qmWakeIdleAfter(request);
    wxTheApp->Bind(wxEVT_IDLE, onIdle);
    wxEventLoop loop;
    wxTimer deadline;
    deadline.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    deadline.StartOnce(deadlineMs);
    loop.Run();
    wxTheApp->Unbind(wxEVT_IDLE, onIdle);
    return seen;
}

bool AnyBetween(const std::vector<long>& times, long from, long to)
{
    for (long t : times)
        if (t >= from && t < to)
            return true;
    return false;
}
} // namespace

// Idle time follows events only: waiters for a pause ask for it, and get it without any input, the earlier
// and the later request alike.
TEST(IdleWake, IdleTimeComesAfterEachRequestedPauseWithNoInput)
{
    const std::vector<long> seen = IdleTimesWithin({1500, 400}, 4000);
    EXPECT_TRUE(AnyBetween(seen, 400, 1450)) << "the earlier request brought no idle time";
    EXPECT_TRUE(AnyBetween(seen, 1500, 3950)) << "the later request was lost behind the earlier one";
}
