#include "platform/launcher.h"

#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <memory>

namespace {
qmDesktopLauncher& DefaultLauncher()
{
    static qmDesktopLauncher launcher;
    return launcher;
}

qmDesktopLauncher* g_launcher = nullptr;

// A started program whose end is passed on; it deletes itself then, as the toolkit expects of a process
// object that nobody waits for.
class LauncherWatchedProcess : public wxProcess
{
public:
    explicit LauncherWatchedProcess(const std::function<void(int)>& ended) : m_ended(ended) {}
    void OnTerminate(int WXUNUSED(pid), int status) override
    {
        if (m_ended)
            m_ended(status);
        delete this;
    }

private:
    std::function<void(int)> m_ended;
};
// Each argument reaches the program as it stands: no shell, no splitting at blanks. The pointers live as
// long as argv.
std::vector<const wchar_t*> LauncherArgumentList(const wxArrayString& argv)
{
    std::vector<const wchar_t*> args;
    args.reserve(argv.size() + 1);
    for (const wxString& a : argv)
        args.push_back(a.wc_str());
    args.push_back(nullptr);
    return args;
}
} // namespace

bool qmDesktopLauncher::OpenDocument(const wxString& path)
{
    if (path.empty())
        return false;
    // xdg-open would read a name that begins with "-" as an option of its own.
    if (path.StartsWith("-"))
        return wxLaunchDefaultApplication("./" + path);
    return wxLaunchDefaultApplication(path);
}

bool qmDesktopLauncher::OpenUrl(const wxString& url)
{
    if (url.empty() || url.StartsWith("-"))
        return false;
    return wxLaunchDefaultBrowser(url);
}

long qmDesktopLauncher::RunProgram(const wxArrayString& argv, const wxString& workingFolder)
{
    if (argv.empty() || argv[0].empty())
        return 0;
    const std::vector<const wchar_t*> args = LauncherArgumentList(argv);
    if (workingFolder.empty())
        return wxExecute(args.data(), wxEXEC_ASYNC);
    wxExecuteEnv env;
    env.cwd = workingFolder;
    wxGetEnvMap(&env.env);
    return wxExecute(args.data(), wxEXEC_ASYNC, nullptr, &env);
}

long qmDesktopLauncher::RunProgramThen(const wxArrayString& argv, const std::function<void(int status)>& ended)
{
    if (argv.empty() || argv[0].empty())
        return 0;
    const std::vector<const wchar_t*> args = LauncherArgumentList(argv);
    auto* process = new LauncherWatchedProcess(ended);
    const long pid = wxExecute(args.data(), wxEXEC_ASYNC, process);
    // A program that did not start reports no end: the process object is the caller's to delete then.
    if (pid == 0)
        delete process;
    return pid;
}

qmDesktopLauncher& qmGetDesktopLauncher()
{
    return g_launcher ? *g_launcher : DefaultLauncher();
}

qmDesktopLauncher* qmSetDesktopLauncher(qmDesktopLauncher* launcher)
{
    qmDesktopLauncher* previous = g_launcher;
    g_launcher = launcher;
    return previous;
}

qmRecordingDesktopLauncher::qmRecordingDesktopLauncher()
{
    m_previous = qmSetDesktopLauncher(this);
}

qmRecordingDesktopLauncher::~qmRecordingDesktopLauncher()
{
    qmSetDesktopLauncher(m_previous);
}

bool qmRecordingDesktopLauncher::OpenDocument(const wxString& path)
{
    m_requests.push_back({Kind::Document, wxArrayString(1, &path), wxString()});
    return m_succeeds;
}

bool qmRecordingDesktopLauncher::OpenUrl(const wxString& url)
{
    m_requests.push_back({Kind::Url, wxArrayString(1, &url), wxString()});
    return m_succeeds;
}

long qmRecordingDesktopLauncher::RunProgram(const wxArrayString& argv, const wxString& workingFolder)
{
    m_requests.push_back({Kind::Program, argv, workingFolder});
    return m_succeeds ? 4242 : 0;
}

long qmRecordingDesktopLauncher::RunProgramThen(const wxArrayString& argv,
                                                const std::function<void(int status)>& ended)
{
    m_requests.push_back({Kind::Program, argv, wxString()});
    if (!m_succeeds)
        return 0;
    if (ended)
        ended(m_endStatus);
    return 4242;
}
