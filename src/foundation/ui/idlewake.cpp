#include "foundation/ui/idlewake.h"

#include <wx/app.h>
#include <wx/time.h>
#include <wx/timer.h>

#include <algorithm>
#include <set>

namespace
{
// One timer for every waiter, set to the earliest request still to come.
class IdleWakeTimer : public wxTimer
{
public:
    void Request(long milliseconds)
    {
        // Half seconds: a writer's every key asks again, and those requests fall together.
        wxLongLong due = wxGetUTCTimeMillis() + std::max(0L, milliseconds);
        due = (due / kGrain + 1) * kGrain;
        const bool earliest = m_due.empty() || due < *m_due.begin();
        if (m_due.insert(due).second && earliest)
            Schedule();
    }

    void Notify() override
    {
        const wxLongLong now = wxGetUTCTimeMillis();
        while (!m_due.empty() && *m_due.begin() <= now)
            m_due.erase(m_due.begin());
        wxWakeUpIdle();
        Schedule();
    }

private:
    static constexpr long kGrain = 500;

    void Schedule()
    {
        if (m_due.empty())
        {
            Stop();
            return;
        }
        const wxLongLong wait = *m_due.begin() - wxGetUTCTimeMillis();
        StartOnce(wait > 0 ? int(wait.GetValue()) + 1 : 1);
    }

    std::set<wxLongLong> m_due;
};

// Never deleted: a timer destroyed after the toolkit has shut down would touch freed state, and a
// pending one simply never fires once the main loop has ended.
IdleWakeTimer* g_idleWakeTimer = nullptr;
} // namespace

void qmWakeIdleAfter(long milliseconds)
{
    if (!wxTheApp)
        return;
    if (!g_idleWakeTimer)
        g_idleWakeTimer = new IdleWakeTimer;
    g_idleWakeTimer->Request(milliseconds);
}
