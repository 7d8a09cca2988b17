#pragma once
#include <wx/log.h>

#include <vector>

// Collects the log messages sent while it lives, for tests that check what was reported.
class qmLogCapture : public wxLog
{
public:
    struct Entry
    {
        wxLogLevel level;
        wxString text;
    };

    qmLogCapture();
    ~qmLogCapture() override;

    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // True when some message contains the text.
    bool Contains(const wxString& text) const;
    wxString All() const;
    void Clear() { m_entries.clear(); }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous;
    bool m_wasEnabled;
    std::vector<Entry> m_entries;
};
