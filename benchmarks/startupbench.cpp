// Start-up of the built program with no file, to its main window: the program is started with
// QUILLMERE_QUIT_WHEN_READY (it prints "ready" once the main window is up and its events run, then
// closes itself) in a fresh home of its own, a few times. Printed: the best wall time to "ready", the
// best wall time of the whole run (start and quit), the CPU time and the peak memory of the main
// process. The first run of a fresh home is printed apart: it writes the home's first settings.
//
// Usage: qm_startup_bench PROGRAM STAGE_FOLDER [RUNS]   (./bench startup gives the first two)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
struct StartupRun
{
    bool ok = false;
    double ready = 0;
    double wall = 0;
    double cpu = 0;
    double peakMiB = 0;
};

StartupRun StartupBenchRun(const std::string& program, const std::string& stage, const std::string& home)
{
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e)
    {
        const std::string entry(*e);
        const size_t equals = entry.find('=');
        if (equals != std::string::npos)
            env[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    env["QUILLMEREDIR"] = stage;
    env["HOME"] = home;
    env["XDG_CONFIG_HOME"] = home + "/config";
    env["XDG_STATE_HOME"] = home + "/state";
    env["XDG_CACHE_HOME"] = home + "/cache";
    env["XDG_DATA_HOME"] = home + "/data";
    env["XDG_RUNTIME_DIR"] = home;
    env["QUILLMERE_QUIT_WHEN_READY"] = "1";
    env["QUILLMERE_SKIP_SETUP_WIZARD"] = "1";
    std::vector<std::string> strings;
    for (const auto& kv : env)
        strings.push_back(kv.first + "=" + kv.second);
    std::vector<char*> envp;
    for (std::string& s : strings)
        envp.push_back(&s[0]);
    envp.push_back(nullptr);
    std::string programCopy = program;
    char* argv[] = {&programCopy[0], nullptr};

    int output[2];
    if (pipe(output) != 0)
        return StartupRun();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = home + "/output.txt";
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    StartupRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0)
    {
        close(output[0]);
        return run;
    }
    // The output is read to its end, so the program never waits on a full pipe.
    std::string printed;
    char buffer[4096];
    for (;;)
    {
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        printed.append(buffer, size_t(got));
        if (run.ready == 0 && printed.find("ready\n") != std::string::npos)
            run.ready = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(output[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.ready > 0;
    return run;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s PROGRAM STAGE_FOLDER [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    char pattern[] = "/tmp/qm-startup-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const std::string home = pattern;
    const StartupRun first = StartupBenchRun(argv[1], argv[2], home);
    if (!first.ok)
    {
        std::printf("start-up FAILED (see %s/output.txt)\n", home.c_str());
        return 1;
    }
    StartupRun best;
    best.ready = best.wall = best.cpu = best.peakMiB = 1e9;
    for (int i = 0; i < runs; ++i)
    {
        const StartupRun run = StartupBenchRun(argv[1], argv[2], home);
        if (!run.ok)
        {
            std::printf("start-up FAILED (see %s/output.txt)\n", home.c_str());
            return 1;
        }
        best.ready = std::min(best.ready, run.ready);
        best.wall = std::min(best.wall, run.wall);
        best.cpu = std::min(best.cpu, run.cpu);
        best.peakMiB = std::min(best.peakMiB, run.peakMiB);
    }
    std::printf("first run of a fresh home: to the main window %.3f s, start and quit %.3f s, cpu %.3f s, peak %.0f MiB\n",
                first.ready, first.wall, first.cpu, first.peakMiB);
    std::printf("best of %d runs:           to the main window %.3f s, start and quit %.3f s, cpu %.3f s, peak %.0f MiB\n",
                runs, best.ready, best.wall, best.cpu, best.peakMiB);
    std::system(("rm -rf '" + home + "'").c_str());
    return 0;
}
