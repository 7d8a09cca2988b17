// The start's log: the per-user log file and the chain that closes the splash screen at the first
// message and passes every message on.
#pragma once

#include <wx/log.h>

#include <cstdio>
#include <functional>

// Opens "quillmere.log" in the folder for appending: the folder is made private (0700), the file is
// created 0600 and a symbolic link in its place is refused, so a planted link cannot make the program
// write to another file. Nothing is emptied yet, since an instance that is running may own the log: a
// start that only hands its file over (or prints its version) adds its lines after the running
// instance's. ownStart, when given, receives where this start's own lines begin. Null when it cannot be
// opened.
FILE* qmOpenLogFile(const wxString& folder, long* ownStart = nullptr);
// For the start that turns out to be the running instance: drops what earlier runs left before ownStart,
// keeping the lines this start has written since. False when the file could not be rewritten.
bool qmDropEarlierLogLines(FILE* file, long ownStart);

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
