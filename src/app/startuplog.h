// The start's log: the per-user log file and the chain that closes the splash screen at the first
// message and passes every message on.
#pragma once

#include <wx/log.h>

#include <cstdio>
#include <functional>

// Opens "quillmere.log" in the folder for writing, emptied: the folder is made private (0700), the
// file is created 0600 and a symbolic link in its place is refused, so a planted link cannot make
// the program truncate another file. Null when it cannot be opened.
FILE* qmOpenLogFile(const wxString& folder);

// Made the active log target for the length of the start, wrapping the previous one. The first
// message calls onFirstMessage (which closes the splash screen) and is remembered.
class qmLog : public wxLog
{
public:
    qmLog(wxLog* wrapped, std::function<void()> onFirstMessage);

    bool HasLogged() const { return m_logged; }
    wxLog* GetWrapped() const { return m_wrapped; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxLog* m_wrapped;
    std::function<void()> m_onFirstMessage;
    bool m_logged = false;
};

// Milliseconds since this process was started by the system (0 when it cannot be told).
long qmMillisecondsSinceProcessStart();
