/*
 * Puts data on the clipboard through one retry loop, to which both public functions pass their
 * single clipboard call as a lambda. The loop stops at the first success and otherwise waits
 * through a replaceable function that is shared by the whole program.
 */
#include "foundation/ui/clipboard.h"
#include "foundation/ui/writermessage.h"

#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

void DefaultPause(unsigned long milliseconds)
{
    wxMilliSleep(milliseconds);
}

wxClipboardRetryPauseFunction g_pause = DefaultPause;

const int kAttempts = 10;
const unsigned long kPauseMs = 10;

template <typename Operation>
bool TryWithRetries(Operation operation)
{
    // Another program holding the clipboard makes each failed try log; only the outcome matters.
    const bool wasLogging = wxLog::EnableLogging(false);
    for (int attempt = 1; attempt <= kAttempts; ++attempt)
    {
        if (operation())
        {
            wxLog::EnableLogging(wasLogging);
            return true;
        }
        // No wait after the last try: ten failures mean nine pauses, 90 ms in all.
        if (attempt < kAttempts)
            g_pause(kPauseMs);
    }
    // Both ways out restore the earlier logging state, which may itself have been off.
    wxLog::EnableLogging(wasLogging);
    // Copy and Cut would otherwise look done: a later Paste would bring something else.
    qmTellWriterError(_("Failed to put data on the clipboard"));
    return false;
}

} // namespace

wxClipboardRetryPauseFunction wxSetClipboardRetryPause(wxClipboardRetryPauseFunction pause)
{
    wxClipboardRetryPauseFunction previous = g_pause;
    // Null brings back the default, so g_pause can be called without a test.
    g_pause = pause ? pause : DefaultPause;
    return previous;
}

bool wxClipboardAddData(wxClipboard* clipboard, wxDataObject* data)
{
    // Without a clipboard there is no try and no message, just false.
    if (!clipboard)
        return false;
    return TryWithRetries([&] { return clipboard->AddData(data); });
}

bool wxClipboardSetData(wxClipboard* clipboard, wxDataObject* data)
{
    if (!clipboard)
        return false;
    return TryWithRetries([&] { return clipboard->SetData(data); });
}
