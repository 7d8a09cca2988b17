/*
 * Starts the program with an environment that points its folders into a temporary one, and gathers
 * its exit status and output. Start spawns the child with its output going to files; Finish or
 * WaitFor then reaps it, and Collect reads those files back. A child can be reaped only once, so a
 * pid for which WaitFor returned true must not go to Finish.
 */
#include "support/programhome.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

qmProgramHome::qmProgramHome(const wxString& programPath, const wxString& stageDir) : m_programPath(programPath)
{
    m_program = m_dir.File("program");
    // wxPATH_MKDIR_FULL also creates the program folder above en_GB.
    wxFileName::Mkdir(m_program + "/en_GB", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxCopyFile(stageDir + "/en_GB/quillmere.bin", m_program + "/en_GB/quillmere.bin");
}

pid_t qmProgramHome::Start(const std::vector<std::string>& args, bool quitWhenReady) const
{
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e)
    {
        const std::string entry(*e);
        // Splits at the first "=", as a value may hold more: "A=b=c" gives "A" and "b=c".
        const size_t equals = entry.find('=');
        if (equals != std::string::npos)
            env[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    env["QUILLMEREDIR"] = m_program.ToStdString();
    env["HOME"] = m_dir.Path().ToStdString();
    env["XDG_CONFIG_HOME"] = m_dir.File("config").ToStdString();
    env["XDG_STATE_HOME"] = m_dir.File("state").ToStdString();
    env["XDG_CACHE_HOME"] = m_dir.File("cache").ToStdString();
    env["XDG_DATA_HOME"] = m_dir.File("data").ToStdString();
    env["XDG_RUNTIME_DIR"] = m_dir.Path().ToStdString();
    if (quitWhenReady)
        env["QUILLMERE_QUIT_WHEN_READY"] = "1";
    // A first start would wait for the writer in the setup wizard.
    env["QUILLMERE_SKIP_SETUP_WIZARD"] = "1";
    // Applied last, so that a test can override or remove even the variables set above.
    for (const auto& extra : m_extraEnv)
    {
        if (extra.second.empty())
            env.erase(extra.first);
        else
            env[extra.first] = extra.second;
    }
    std::vector<std::string> envStrings;
    for (const auto& kv : env)
        envStrings.push_back(kv.first + "=" + kv.second);
    // Pointers are taken only once envStrings is complete, because its growth would move the
    // strings. The null pointer ends the array, as posix_spawn expects.
    std::vector<char*> envp;
    for (std::string& s : envStrings)
        envp.push_back(&s[0]);
    envp.push_back(nullptr);

    std::vector<std::string> argStrings{m_programPath.ToStdString()};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argStrings)
        argv.push_back(&s[0]);
    argv.push_back(nullptr);

    const std::string outPath = m_dir.File(m_outName).ToStdString();
    const std::string errPath = m_dir.File(m_errName).ToStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC drops the output of an earlier run, so a run's files must be read before the next
    // start with the same names.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number rather than setting errno; 0 means the child was
    // started.
    return spawned == 0 ? pid : -1;
}

qmProgramRun qmProgramHome::Collect(int waitStatus) const
{
    qmProgramRun run;
    run.status = Status(waitStatus);
    run.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
    run.out = qmReadFileBytes(m_dir.File(m_outName));
    run.err = qmReadFileBytes(m_dir.File(m_errName));
    return run;
}

qmProgramRun qmProgramHome::RunToTheEnd(const std::vector<std::string>& args, int milliseconds,
                                        bool quitWhenReady) const
{
    const pid_t pid = Start(args, quitWhenReady);
    EXPECT_GT(pid, 0) << "the program did not start";
    qmProgramRun run;
    // After a failed start the run keeps its defaults, with status -1.
    if (pid > 0 && !WaitFor(pid, milliseconds, run))
    {
        ADD_FAILURE() << "the program did not end";
        kill(pid, SIGKILL);
        // Reaps the killed child and still returns what it had written until then.
        run = Finish(pid);
    }
    return run;
}

qmProgramRun qmProgramHome::Finish(pid_t pid) const
{
    int status = 0;
    // The check on pid matters: waitpid with -1, which a failed Start returns, would wait for any
    // child.
    if (pid > 0 && waitpid(pid, &status, 0) == pid)
        return Collect(status);
    qmProgramRun run;
    run.out = qmReadFileBytes(m_dir.File(m_outName));
    run.err = qmReadFileBytes(m_dir.File(m_errName));
    return run;
}

bool qmProgramHome::WaitFor(pid_t pid, int milliseconds, qmProgramRun& run) const
{
    int status = 0;
    // WNOHANG returns 0 while the child still runs, so the poll goes on; the call that returns the
    // pid also reaps the child and fills status.
    const bool ended = qmPollFor(milliseconds, [&] { return pid > 0 && waitpid(pid, &status, WNOHANG) == pid; });
    if (ended)
        run = Collect(status);
    return ended;
}

int qmProgramHome::Status(int waitStatus)
{
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

// Looks before it checks the time, so even 0 milliseconds gives one look. Time is counted in
// steps, not by a clock: a limit of 50 means looks at 0, 20, 40 and 60 ms, plus whatever the
// condition itself takes.
bool qmPollFor(int milliseconds, const std::function<bool()>& condition)
{
    const int step = 20;
    for (int waited = 0;; waited += step)
    {
        if (condition())
            return true;
        if (waited >= milliseconds)
            return false;
        // Waits on nothing: only the time between two looks at the condition passes.
        poll(nullptr, 0, step);
    }
}
