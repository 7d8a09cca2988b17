/*
 * Holds the one embedded browser the tools share, null until something is installed; replacing it
 * does not delete the old one.
 */
#include "toolhost/embeddedbrowser.h"

namespace
{
qmEmbeddedWebBrowser* g_qmInstalledEmbeddedBrowser = nullptr;
}

qmEmbeddedWebBrowser* qmSetEmbeddedWebBrowser(qmEmbeddedWebBrowser* browser)
{
    qmEmbeddedWebBrowser* previous = g_qmInstalledEmbeddedBrowser;
    g_qmInstalledEmbeddedBrowser = browser;
    return previous;
}

qmEmbeddedWebBrowser* qmGetEmbeddedWebBrowser()
{
    return g_qmInstalledEmbeddedBrowser;
}
