/*
 * Holds one maker for the whole program; null until set, the latest wins.
 */
#include "app/mainwindowmaker.h"

namespace
{
qmMainWindowMaker g_mainWindowMaker = nullptr;
} // namespace

void qmSetMainWindowMaker(qmMainWindowMaker maker)
{
    g_mainWindowMaker = maker;
}

qmMainWindowMaker qmGetMainWindowMaker()
{
    return g_mainWindowMaker;
}
