// Update handlers learn what the clipboard offers from the desktop's answers, which arrive as events. A
// test that has just put something on the clipboard asks again and lets the answer in, as the program's
// own idle time would, before it looks at what Paste and its kin offer.
#pragma once

#include "platform/clipboardstate.h"

#include <wx/app.h>

inline bool qmTestSettleClipboardState()
{
    qmRefreshClipboardState();
    for (int round = 0; round < 500 && !qmIsClipboardStateCurrent(); ++round)
    {
        if (wxTheApp)
        {
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
        }
    }
    return qmIsClipboardStateCurrent();
}
