// A limit on how long a test program may take to end once its tests are done. Something a test left
// running (a thread, a timer, a task for idle time, a child process) that keeps the process from ending
// would otherwise hold it until the test runner's timeout and fail without saying why; here it ends the
// process with a line naming what it was waiting for.
#pragma once

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace qmEndWatchDetail
{
inline const char* volatile g_waitingFor = "";

inline void OnAlarm(int)
{
    const char* what = g_waitingFor;
    const char head[] = "stopped after waiting too long for ";
    ssize_t ignored = write(STDERR_FILENO, head, sizeof head - 1);
    ignored = write(STDERR_FILENO, what, strlen(what));
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    _exit(3);
}
} // namespace qmEndWatchDetail

// From now on the process has the given seconds to end; what (a string literal) names what it does meanwhile.
inline void qmLimitTheEnd(unsigned seconds, const char* what)
{
    qmEndWatchDetail::g_waitingFor = what;
    signal(SIGALRM, &qmEndWatchDetail::OnAlarm);
    alarm(seconds);
}
