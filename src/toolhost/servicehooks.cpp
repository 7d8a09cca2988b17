#include "toolhost/servicehooks.h"

namespace
{
qmMainWindowServiceHooks g_mainWindowDefaultServiceHooks;
qmMainWindowServiceHooks* g_mainWindowServiceHooks = nullptr;
} // namespace

void qmSetMainWindowServiceHooks(qmMainWindowServiceHooks* hooks)
{
    g_mainWindowServiceHooks = hooks;
}

qmMainWindowServiceHooks& qmGetMainWindowServiceHooks()
{
    return g_mainWindowServiceHooks ? *g_mainWindowServiceHooks : g_mainWindowDefaultServiceHooks;
}
