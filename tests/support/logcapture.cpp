/*
 * Makes itself the active wxLog target while it lives and stores each record it gets; the
 * destructor puts the earlier target and enabled state back.
 */
#include "logcapture.h"

qmLogCapture::qmLogCapture()
{
    m_wasEnabled = wxLog::EnableLogging(true);
    m_previous = wxLog::SetActiveTarget(this);
}

// Nested captures must end in reverse order, since each restores what it found.
qmLogCapture::~qmLogCapture()
{
    wxLog::SetActiveTarget(m_previous);
    wxLog::EnableLogging(m_wasEnabled);
}

bool qmLogCapture::Contains(const wxString& text) const
{
    for (const auto& e : m_entries)
        if (e.text.Contains(text))
            return true;
    return false;
}

wxString qmLogCapture::All() const
{
    wxString all;
    for (const auto& e : m_entries)
        all << e.text << "\n";
    return all;
}

void qmLogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    m_entries.push_back({level, msg});
}
