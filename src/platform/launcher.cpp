#include "platform/launcher.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/intl.h>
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

// xdg-open answers only after the call has returned: 2 when the file is not there, 3 when the desktop has
// no program for it, 4 when that program failed to start; 127 and 255 come back when xdg-open itself is
// missing. Any other status is the opened program's own, which is none of our business.
constexpr int kLauncherOpenerMissing = 127;

bool LauncherOpenerFoundNothing(int status)
{
    return status == 2 || status == 3 || status == 4 || status == 127 || status == 255;
}

std::function<void(const wxString&)>& LauncherOpenFailureReporter()
{
    static std::function<void(const wxString&)> reporter;
    return reporter;
}

// On Windows the shell itself would have said that nothing opens the file; here nobody would, so the
// program is told and shows it to the writer.
void LauncherReportOpenFailure(const wxString& shownName, bool isAddress, int status)
{
    wxString message;
    if (status == 2 && !isAddress)
        message = wxString::Format(_("Sorry, could not open \"%s\": it does not exist."), shownName);
    else if (isAddress)
        message = wxString::Format(_("Sorry, no web browser on this computer opens \"%s\".\n\n"
                                     "Install one, or choose one in the desktop's settings."),
                                   shownName);
    else
        message = wxString::Format(_("Sorry, no program on this computer opens \"%s\".\n\n"
                                     "Install one, or choose one for this kind of file in the desktop's settings."),
                                   shownName);
    wxLogMessage("%s (opener status %d)", message, status);
    if (LauncherOpenFailureReporter())
        LauncherOpenFailureReporter()(message);
}
// Whether the program named first in a command line is there to be started: a path names an executable
// file; a bare name is looked for along PATH, as exec looks for it. The fork that starts a program succeeds
// whether or not the program exists, so a missing one would otherwise look started.
bool LauncherProgramFound(const wxString& program)
{
    if (program.Find(wxFILE_SEP_PATH) != wxNOT_FOUND)
        return wxFileName::IsFileExecutable(program) && !wxDirExists(program);
    wxString path;
    if (!wxGetEnv(wxS("PATH"), &path))
        return false;
    for (const wxString& folder : wxSplit(path, wxPATH_SEP[0], wxT('\0')))
    {
        const wxString candidate = wxFileName(folder.empty() ? wxString(wxS(".")) : folder, program).GetFullPath();
        if (wxFileName::IsFileExecutable(candidate) && !wxDirExists(candidate))
            return true;
    }
    return false;
}

// A program that is not there is said on screen, as the system's own start of it would have said it.
bool LauncherCheckProgram(const wxArrayString& argv)
{
    if (LauncherProgramFound(argv[0]))
        return true;
    const wxString message =
        wxString::Format(_("Sorry, could not start \"%s\": no such program was found on this computer."), argv[0]);
    wxLogMessage("%s", message);
    if (LauncherOpenFailureReporter())
        LauncherOpenFailureReporter()(message);
    return false;
}
} // namespace

bool qmDesktopLauncher::OpenDocument(const wxString& path)
{
    if (path.empty())
        return false;
    // xdg-open would read a name that begins with "-" as an option of its own.
    return OpenThroughDesktop(path.StartsWith("-") ? "./" + path : path, path, false);
}

bool qmDesktopLauncher::OpenUrl(const wxString& url)
{
    if (url.empty() || url.StartsWith("-"))
        return false;
    return OpenThroughDesktop(url, url, true);
}

bool qmDesktopLauncher::OpenThroughDesktop(const wxString& target, const wxString& shownName, bool isAddress)
{
    wxArrayString argv;
    argv.Add("xdg-open");
    argv.Add(target);
    const long pid = RunProgramThen(argv, [shownName, isAddress](int status) {
        if (LauncherOpenerFoundNothing(status))
            LauncherReportOpenFailure(shownName, isAddress, status);
    });
    if (pid == 0)
    {
        LauncherReportOpenFailure(shownName, isAddress, kLauncherOpenerMissing);
        return false;
    }
    return true;
}

long qmDesktopLauncher::RunProgram(const wxArrayString& argv, const wxString& workingFolder)
{
    if (argv.empty() || argv[0].empty() || !LauncherCheckProgram(argv))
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
    if (argv.empty() || argv[0].empty() || !LauncherCheckProgram(argv))
        return 0;
    const std::vector<const wchar_t*> args = LauncherArgumentList(argv);
    auto* process = new LauncherWatchedProcess(ended);
    const long pid = wxExecute(args.data(), wxEXEC_ASYNC, process);
    // A program that did not start reports no end: the process object is the caller's to delete then.
    if (pid == 0)
        delete process;
    return pid;
}

void qmSetDesktopOpenFailureReporter(const std::function<void(const wxString& message)>& reporter)
{
    LauncherOpenFailureReporter() = reporter;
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
