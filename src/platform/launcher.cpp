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
    return wxLaunchDefaultApplication(path);
}

bool qmDesktopLauncher::OpenUrl(const wxString& url)
{
    if (url.empty())
        return false;
    return wxLaunchDefaultBrowser(url);
}

long qmDesktopLauncher::RunProgram(const wxArrayString& argv)
{
    if (argv.empty() || argv[0].empty())
        return 0;
    std::vector<const wchar_t*> args;
    args.reserve(argv.size() + 1);
    for (const wxString& a : argv)
        args.push_back(a.wc_str());
    args.push_back(nullptr);
    return wxExecute(const_cast<wchar_t**>(args.data()), wxEXEC_ASYNC);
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
    m_requests.push_back({Kind::Document, wxArrayString(1, &path)});
    return m_succeeds;
}

bool qmRecordingDesktopLauncher::OpenUrl(const wxString& url)
{
    m_requests.push_back({Kind::Url, wxArrayString(1, &url)});
    return m_succeeds;
}

long qmRecordingDesktopLauncher::RunProgram(const wxArrayString& argv)
{
    m_requests.push_back({Kind::Program, argv});
    return m_succeeds ? 4242 : 0;
}
