#include "toolhost/findoutlinehooks.h"

namespace
{
qmFindOutlineHooks g_findOutlineDefaultHooks;
qmFindOutlineHooks* g_findOutlineHooks = nullptr;
} // namespace

qmFindOutlineHooks* qmSetFindOutlineHooks(qmFindOutlineHooks* hooks)
{
    qmFindOutlineHooks* previous = g_findOutlineHooks;
    g_findOutlineHooks = hooks;
    return previous;
}

qmFindOutlineHooks& qmGetFindOutlineHooks()
{
    return g_findOutlineHooks ? *g_findOutlineHooks : g_findOutlineDefaultHooks;
}
