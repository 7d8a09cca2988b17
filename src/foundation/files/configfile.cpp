/*
 * Turns settings-style bytes into a wxFileConfig, or refuses them whole at the first sign of
 * damage. A path is opened and passed on as a stream; the stream is read to its end, decoded, and
 * parsed as UTF-8 while a guard diverts log messages and assertions into one string. That string
 * decides the outcome: still empty after the parse means success, any text in it means a null
 * result. A separate pair of functions escapes user-chosen names for use as group or key names and
 * turns them back.
 */
#include "foundation/files/configfile.h"

#include "foundation/files/datastreams.h"
#include "foundation/files/streamcopy.h"
#include "foundation/files/textfiles.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <string>

namespace {

// What wxFileConfig said about the text while it parsed it; the first complaint explains the damage.
thread_local wxString* gConfigParseComplaint = nullptr;

void NoteConfigParseComplaint(const wxString& text)
{
    // The pointer is null outside a guarded parse, so a late call does nothing. An empty complaint
    // would read as success, hence the substitute text.
    if (gConfigParseComplaint && gConfigParseComplaint->empty())
        *gConfigParseComplaint = text.empty() ? wxString(_("the file's structure is inconsistent")) : text;
}

// Returning from here lets the parse run on past the failed assertion; the noted complaint is what
// later discards the result.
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
        // wxLog numbers its levels from the most severe upwards, so this takes fatal errors,
        // errors and warnings.
        if (level <= wxLOG_Warning)
            NoteConfigParseComplaint(msg);
    }
};

// Installs the watchers for one parse and puts the previous ones back afterwards.
class ConfigParseGuard
{
public:
    // Each setter returns the value it replaces, which is kept for the destructor. Logging is
    // switched on because messages dropped under a caller's wxLogNull would let damage pass
    // unnoticed.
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
        // Must happen before m_watch is destroyed, or the active log target would point to a dead
        // object.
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

// The stream's bytes to its end; false when it broke off or holds more than any settings file would.
bool ReadConfigStreamBytes(wxInputStream& in, std::string& bytes)
{
    const size_t kConfigMaxBytes = 64u << 20;
    // Any other way for the reading to end counts as failure, so a truncated file is never parsed
    // as if complete.
    return wxReadStreamToEnd(in, kConfigMaxBytes, bytes) == qmStreamReadEnd::Whole;
}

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
        // The guard lives only in this block, inside the lifetime of the complaint it points to;
        // the usual log and assertion handling is back before the result is judged.
        ConfigParseGuard guard(complaint);
        // The parser reads its stream in pieces that end at a zero byte, which every character of
        // UTF-16 or UTF-32 text holds: the text is decoded whole here and handed on as UTF-8.
        std::string bytes;
        wxString text;
        if (!ReadConfigStreamBytes(in, bytes))
            NoteConfigParseComplaint(_("the file could not be read to its end"));
        else if (conv)
            text = wxDecodeTextBytes(*conv, bytes.data(), bytes.size());
        else if (!wxDecodeMarkedTextBytes(bytes.data(), bytes.size(), text))
            text = wxDecodeTextBytes(wxConvISO8859_1, bytes.data(), bytes.size()); // files of older writers
        // A failed read has already left a complaint, so the parser is not run on the empty text.
        if (complaint.empty())
        {
            // The memory stream reads from this buffer without copying it, so the buffer has to
            // outlive the parse in the constructor below.
            const wxScopedCharBuffer utf8 = text.utf8_str();
            wxMemoryInputStream decoded(utf8.data(), utf8.length());
            config.reset(new wxFileConfig(decoded, wxConvUTF8));
        }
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
        // Silences the toolkit's own message about a failed open; the caller gets the text in
        // *message instead.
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

static bool ConfigNameIsHexDigit(wxUniChar c)
{
    return (c >= wxT('0') && c <= wxT('9')) || (c >= wxT('A') && c <= wxT('F')) || (c >= wxT('a') && c <= wxT('f'));
}

wxString qmEscapeConfigName(const wxString& name, bool letters)
{
    // Dots are escaped only when the name has nothing else: ".." becomes "%2E%2E", while "a.b"
    // stays as it is.
    const bool onlyDots = !name.empty() && name.find_first_not_of(wxT('.')) == wxString::npos;
    wxString stored;
    stored.reserve(name.length());
    for (wxUniChar c : name)
    {
        const wxUniChar::value_type code = c.GetValue();
        const bool letter = letters && ((c >= wxT('a') && c <= wxT('z')) || (c >= wxT('A') && c <= wxT('Z')));
        // Examples: "a/b" gives "a%2Fb", U+00E9 gives "%E9" and U+20AC gives "%u0020AC". As "%"
        // itself is escaped, each one in the result starts an escape.
        if (c == wxT('%') || c == wxT('/') || c == wxT('\n') || c == wxT('\r') || (onlyDots && c == wxT('.')) || letter ||
            code > 0x7E)
            stored += code > 0xFF ? wxString::Format(wxT("%%u%06X"), unsigned(code))
                                  : wxString::Format(wxT("%%%02X"), unsigned(code));
        else
            stored += c;
    }
    return stored;
}

wxString qmUnescapeConfigName(const wxString& stored)
{
    if (stored.find(wxT('%')) == wxString::npos)
        return stored;
    // The digits are checked one by one because ToULong alone would also accept a sign or leading
    // space, as in "%+1". An escape cut off by the end of the text is refused.
    const auto hexAt = [&stored](size_t at, size_t digits, unsigned long& code) {
        if (at + digits > stored.length())
            return false;
        for (size_t i = at; i < at + digits; ++i)
            if (!ConfigNameIsHexDigit(stored[i]))
                return false;
        return stored.Mid(at, digits).ToULong(&code, 16);
    };
    wxString name;
    name.reserve(stored.length());
    for (size_t i = 0; i < stored.length(); ++i)
    {
        unsigned long code = 0;
        // "u" is no hex digit, so the two forms cannot be confused. A malformed or too large
        // escape such as "%u110000" matches neither branch and is kept as plain text.
        if (stored[i] == wxT('%') && i + 1 < stored.length() && stored[i + 1] == wxT('u') && hexAt(i + 2, 6, code) && code <= 0x10FFFF)
        {
            name += wxUniChar(code);
            // The escape is eight characters long; the loop's own step covers the eighth. Decoded
            // characters are not looked at again, so "%252F" gives "%2F" and not "/".
            i += 7;
        }
        else if (stored[i] == wxT('%') && hexAt(i + 1, 2, code))
        {
            name += wxUniChar(code);
            i += 2;
        }
        else
            name += stored[i];
    }
    return name;
}
