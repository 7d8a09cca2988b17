/*
 * Passes log records on to the target that was active at construction, unless their text matches a
 * pattern; the message hook sees each one first.
 */
#include "foundation/ui/filterlog.h"

wxFilterLog::wxFilterLog(const wxArrayString& patterns)
    : m_previous(wxLog::GetActiveTarget()), m_patterns(patterns)
{
}

void wxFilterLog::Flush()
{
    if (m_previous && m_previous != this)
        m_previous->Flush();
}

bool wxFilterLog::IsFiltered(const wxString& message) const
{
    for (const wxString& pattern : m_patterns)
    {
        if (message.Matches(pattern))
            return true;
    }
    return false;
}

void wxFilterLog::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info)
{
    OnMessage(message);
    if (IsFiltered(message))
        return;
    // Without a previous target the record ends here.
    if (m_previous && m_previous != this)
        m_previous->LogRecord(level, message, info);
}
