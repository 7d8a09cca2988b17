// Putting data on the clipboard when another program may hold it open for a moment.
#pragma once

class wxClipboard;
class wxDataObject;

// Both expect the clipboard to be open already; the caller closes it afterwards. The data object
// is handed over exactly as with a single wxClipboard::AddData/SetData call. Failed attempts are
// retried (ten tries in all, 10 ms apart) with logging switched off; only the final failure is
// reported, once, as an error.
bool wxClipboardAddData(wxClipboard* clipboard, wxDataObject* data);
bool wxClipboardSetData(wxClipboard* clipboard, wxDataObject* data);

inline bool AddClipboardDataWithRetry(wxClipboard* clipboard, wxDataObject* data)
{
    return wxClipboardAddData(clipboard, data);
}
inline bool SetClipboardDataWithRetry(wxClipboard* clipboard, wxDataObject* data)
{
    return wxClipboardSetData(clipboard, data);
}

// How the retry loop waits between attempts; wxMilliSleep unless replaced (tests count the pauses
// instead of waiting). Returns the previous function.
typedef void (*wxClipboardRetryPauseFunction)(unsigned long milliseconds);
wxClipboardRetryPauseFunction wxSetClipboardRetryPause(wxClipboardRetryPauseFunction pause);
