// A log target in front of another one that drops messages matching wildcard patterns.
#pragma once
#include <wx/arrstr.h>
#include <wx/log.h>

// Remembers the target active when it is made and passes every message that matches none of the
// patterns on to it. It does not make itself active, and neither deletes nor restores the previous
// target: the creator keeps that alive and puts it back before deleting the filter.
class wxFilterLog : public wxLog
{
public:
    explicit wxFilterLog(const wxArrayString& patterns);

    void Flush() override;

    // True when the whole message matches one of the patterns ("*" and "?", case-sensitive).
    bool IsFiltered(const wxString& message) const;
    // Called with every message before filtering; for subclasses.
    virtual void OnMessage(const wxString& message) {}

    wxLog* GetPreviousTarget() const { return m_previous; }
    const wxArrayString& GetPatterns() const { return m_patterns; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous; // not owned
    const wxArrayString m_patterns;
};
