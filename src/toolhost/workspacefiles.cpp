/*
 * Holds the one start-up opener for the whole program; setting another replaces it, null clears
 * it.
 */
#include "toolhost/workspacefiles.h"

namespace
{
qmStartupWorkspaceOpener g_qmStartupWorkspaceOpener = nullptr;
}

void qmSetStartupWorkspaceOpener(qmStartupWorkspaceOpener opener)
{
    g_qmStartupWorkspaceOpener = opener;
}

qmStartupWorkspaceOpener qmGetStartupWorkspaceOpener()
{
    return g_qmStartupWorkspaceOpener;
}
