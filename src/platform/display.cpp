/*
 * Measures the first display afresh on each call unless an override is set.
 */
#include "platform/display.h"

#include <wx/dcscreen.h>
#include <wx/display.h>

#include <cmath>

namespace {
int g_dpiOverride = 0;
}

int qmGetScreenDPI()
{
    if (g_dpiOverride > 0)
        return g_dpiOverride;
    double ppi = 0;
    {
        wxScreenDC dc;
        ppi = dc.GetPPI().y;
    }
    double deviceScale = 1.0;
    if (wxDisplay::GetCount() > 0)
        deviceScale = wxDisplay(0u).GetScaleFactor();
    // A measured 192 at device scale 2 gives 96.
    if (deviceScale > 0)
        ppi /= deviceScale;
    const int dpi = static_cast<int>(std::lround(ppi));
    return dpi > 0 ? dpi : 96;
}

void qmSetScreenDPIOverride(int dpi)
{
    // Negative values clear the override too, as 0 does.
    g_dpiOverride = dpi > 0 ? dpi : 0;
}

bool qmAreVisualThemesActive()
{
    return true;
}
