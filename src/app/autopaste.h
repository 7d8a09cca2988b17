// Double-copy auto-paste: copying twice in quick succession (within "General/DoubleCopyInterval"
// milliseconds, more than 100 ms apart) pastes the clipboard into the current scrapbook as a new scrap,
// when "General/UseAutoPaste" is on (off by default, so nothing copied in other programs, passwords
// included, lands in a scrapbook unless the writer asks for it).
//
// Contract: the application attaches one viewer to the main window at start-up and destroys it at
// the end. Each clipboard change is weighed on its own; the settings are read at every change.
#pragma once

#include "controls/clipboardviewer.h"

#include <wx/datetime.h>
#include <wx/stopwatch.h>

class qmClipboardViewer : public wxClipboardViewer
{
public:
    // Whether something was pasted.
    bool PasteOnDoubleCopy();
    void OnClipboardChange() override { PasteOnDoubleCopy(); }

protected:
    // The time since the previous change, and starting that count again.
    virtual long ElapsedSinceLastChange() { return m_stopWatch.Time(); }
    virtual void RestartStopWatch() { m_stopWatch.Start(); }
    // The time that names a group folder.
    virtual wxDateTime Now() const { return wxDateTime::Now(); }

    // One program-wide flag: the next change may complete a double copy.
    static bool sm_armed;

private:
    // The paste of a double copy, into the "Auto-paste <date and time>" folder when grouping is on.
    bool PasteIntoScrapbook();

    wxStopWatch m_stopWatch;
};
