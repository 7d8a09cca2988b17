#include "platform/launcher.h"

#include <wx/utils.h>
#include <wx/log.h>

#include <memory>

namespace {
qmDesktopLauncher& DefaultLauncher()
{
    static qmDesktopLauncher launcher;
    return launcher;
}

qmDesktopLauncher* g_launcher = nullptr;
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
    // Each argument reaches the program as it stands: no shell, no splitting at blanks.
    std::vector<const wchar_t*> args;
    args.reserve(argv.size() + 1);
    for (const wxString& a : argv)
        args.push_back(a.wc_str());
    args.push_back(nullptr);
    if (workingFolder.empty())
        return wxExecute(args.data(), wxEXEC_ASYNC);
    wxExecuteEnv env;
    env.cwd = workingFolder;
    wxGetEnvMap(&env.env);
    return wxExecute(args.data(), wxEXEC_ASYNC, nullptr, &env);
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
