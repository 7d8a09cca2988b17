#include "app/startuplog.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

FILE* qmOpenLogFile(const wxString& folder, long* ownStart)
{
    if (folder.empty())
        return nullptr;
    if (!wxDirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return nullptr;
    chmod(folder.fn_str(), 0700);
    const wxString path = folder + wxT("/") + wxT("quillmere.log");
    const int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    fchmod(fd, 0600);
    struct stat status;
    if (ownStart)
        *ownStart = fstat(fd, &status) == 0 ? static_cast<long>(status.st_size) : 0;
    FILE* file = fdopen(fd, "a");
    if (!file)
        close(fd);
    return file;
}

bool qmDropEarlierLogLines(FILE* file, long ownStart)
{
    if (!file || fflush(file) != 0)
        return false;
    const int fd = fileno(file);
    struct stat status;
    if (fstat(fd, &status) != 0)
        return false;
    // This start's own lines are few (the start has barely begun); they are read back and written again
    // at the beginning of the emptied file.
    std::string own;
    if (ownStart >= 0 && ownStart < status.st_size)
    {
        own.resize(static_cast<size_t>(status.st_size - ownStart));
        const ssize_t got = pread(fd, &own[0], own.size(), ownStart);
        if (got < 0)
            return false;
        own.resize(static_cast<size_t>(got));
    }
    if (ftruncate(fd, 0) != 0)
        return false;
    // The descriptor appends, so the lines land at the start of the now empty file.
    return own.empty() || write(fd, own.data(), own.size()) == static_cast<ssize_t>(own.size());
}

qmLog::qmLog(wxLog* wrapped, std::function<void()> onFirstMessage)
    : m_wrapped(wrapped), m_onFirstMessage(std::move(onFirstMessage))
{
}

void qmLog::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info)
{
    if (!m_logged)
    {
        m_logged = true;
        if (m_onFirstMessage)
            m_onFirstMessage();
    }
    if (m_wrapped)
    {
        m_wrapped->LogRecord(level, msg, info);
        m_wrapped->Flush();
    }
}

long qmMillisecondsSinceProcessStart()
{
    // Field 22 of /proc/self/stat is the start time in clock ticks after boot; the command name in
    // field 2 may hold spaces, so the fields are counted after its closing parenthesis.
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int index = 3; fields >> field; ++index)
    {
        if (index == 22)
        {
            startTicks = std::stoull(field);
            break;
        }
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (startTicks == 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return 0;
    const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    const long long startMs = static_cast<long long>(startTicks) * 1000 / ticksPerSecond;
    return static_cast<long>(nowMs - startMs);
}
