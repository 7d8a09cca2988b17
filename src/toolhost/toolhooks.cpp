#include "toolhost/toolhooks.h"

namespace
{
qmToolWindowHooks g_toolWindowDefaultHooks;
qmToolWindowHooks* g_toolWindowHooks = nullptr;
} // namespace

void qmSetToolWindowHooks(qmToolWindowHooks* hooks)
{
    g_toolWindowHooks = hooks;
}

qmToolWindowHooks& qmGetToolWindowHooks()
{
    return g_toolWindowHooks ? *g_toolWindowHooks : g_toolWindowDefaultHooks;
}
