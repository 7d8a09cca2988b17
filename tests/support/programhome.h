// The built program started as a child process, with its program folder and every per-user folder
// inside a temporary folder of its own, so that a run never sees the person's real settings.
#pragma once
#include "support/tempdir.h"

#include <wx/string.h>

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

struct qmProgramRun
{
    // The exit status; -1 when the program did not start or did not end normally.
    int status = -1;
    // The signal that ended the program, 0 when it ended normally.
    int signal = 0;
    std::string out;
    std::string err;
};

class qmProgramHome
{
public:
    // The program and the staged program folder whose resource archive the home's program folder gets.
    qmProgramHome(const wxString& programPath, const wxString& stageDir);

    const wxString& Program() const { return m_program; }
    wxString Config() const { return m_dir.File("config/quillmere/settings.cnf"); }
    wxString Log() const { return m_dir.File("state/quillmere/quillmere.log"); }
    const qmTempDir& Dir() const { return m_dir; }
    // Further variables of every later start (a test-only answer, for example); an empty value removes one.
    void SetEnv(const std::string& name, const std::string& value) { m_extraEnv[name] = value; }
    // The files in the home that take the standard output and error of the later starts ("stdout.txt" and
    // "stderr.txt" unless set): two programs running at once write files of their own.
    void SetOutputFiles(const wxString& out, const wxString& err)
    {
        m_outName = out;
        m_errName = err;
    }
    wxString ErrorOutput() const { return m_dir.File(m_errName); }

    qmProgramRun Run(const std::vector<std::string>& args, bool quitWhenReady = false) const
    {
        return Finish(Start(args, quitWhenReady));
    }
    // The program started, not waited for; -1 when it could not start.
    pid_t Start(const std::vector<std::string>& args, bool quitWhenReady = false) const;
    // Waits for the program's end.
    qmProgramRun Finish(pid_t pid) const;
    // Whether the program has ended, waiting at most the given time for it; fills the run when it has.
    bool WaitFor(pid_t pid, int milliseconds, qmProgramRun& run) const;
    // Runs the program to its end; a start that fails, or a run still going after the given time (then
    // killed), fails the calling test.
    qmProgramRun RunToTheEnd(const std::vector<std::string>& args, int milliseconds, bool quitWhenReady = false) const;

    static int Status(int waitStatus);

private:
    qmProgramRun Collect(int waitStatus) const;

    qmTempDir m_dir;
    wxString m_programPath;
    wxString m_program;
    std::map<std::string, std::string> m_extraEnv;
    wxString m_outName = "stdout.txt";
    wxString m_errName = "stderr.txt";
};

// Polls the condition every few milliseconds, at most the given time; whether it came true.
bool qmPollFor(int milliseconds, const std::function<bool()>& condition);
