#include "foundation/files/configfile.h"

#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

namespace {

// What wxFileConfig said about the text while it parsed it; the first complaint explains the damage.
thread_local wxString* gConfigParseComplaint = nullptr;

void NoteConfigParseComplaint(const wxString& text)
{
    if (gConfigParseComplaint && gConfigParseComplaint->empty())
        *gConfigParseComplaint = text.empty() ? wxString(_("the file's structure is inconsistent")) : text;
}

void ConfigParseAssertHandler(const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& msg)
{
    NoteConfigParseComplaint(msg.empty() ? cond : msg);
}

// Takes every message sent while a file is parsed: errors and warnings count as damage, the rest is
// dropped so that reading a file never shows a log window.
class ConfigParseLogWatch : public wxLog
{
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            NoteConfigParseComplaint(msg);
    }
};

// Installs the watchers for one parse and puts the previous ones back afterwards.
class ConfigParseGuard
{
public:
    explicit ConfigParseGuard(wxString& complaint)
        : m_previousComplaint(gConfigParseComplaint),
          m_previousAssertHandler(wxSetAssertHandler(ConfigParseAssertHandler)),
          m_previousLog(wxLog::SetActiveTarget(&m_watch)),
          m_wasLogging(wxLog::EnableLogging(true))
    {
        gConfigParseComplaint = &complaint;
    }
    ~ConfigParseGuard()
    {
        wxLog::EnableLogging(m_wasLogging);
        wxLog::SetActiveTarget(m_previousLog);
        wxSetAssertHandler(m_previousAssertHandler);
        gConfigParseComplaint = m_previousComplaint;
    }
    ConfigParseGuard(const ConfigParseGuard&) = delete;
    ConfigParseGuard& operator=(const ConfigParseGuard&) = delete;

private:
    ConfigParseLogWatch m_watch;
    wxString* m_previousComplaint;
    wxAssertHandler_t m_previousAssertHandler;
    wxLog* m_previousLog;
    bool m_wasLogging;
};

void SetConfigReadMessage(wxString* message, const wxString& text)
{
    if (message)
        *message = text;
}

} // namespace

std::unique_ptr<wxFileConfig> qmReadConfigStream(wxInputStream& in, const wxString& name, wxString* message,
                                                 const wxMBConv* conv)
{
    SetConfigReadMessage(message, wxString());
    wxString complaint;
    std::unique_ptr<wxFileConfig> config;
    {
        ConfigParseGuard guard(complaint);
        wxConvAuto automatic;
        config.reset(new wxFileConfig(in, conv ? *conv : static_cast<const wxMBConv&>(automatic)));
        if (in.GetLastError() != wxSTREAM_NO_ERROR && in.GetLastError() != wxSTREAM_EOF)
            NoteConfigParseComplaint(_("the file could not be read to its end"));
    }
    if (!complaint.empty())
    {
        SetConfigReadMessage(message, wxString::Format(_("Sorry, the file %s is damaged and was not read: %s"),
                                                       name, complaint));
        return nullptr;
    }
    return config;
}

std::unique_ptr<wxFileConfig> qmReadConfigFile(const wxString& path, wxString* message)
{
    std::unique_ptr<wxFileInputStream> in;
    {
        wxLogNull quiet;
        if (wxFileExists(path))
            in.reset(new wxFileInputStream(path));
    }
    if (!in || !in->IsOk())
    {
        SetConfigReadMessage(message, wxString::Format(_("Sorry, could not open the file %s."), path));
        return nullptr;
    }
    return qmReadConfigStream(*in, path, message);
}
