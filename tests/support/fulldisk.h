// A disk that fills part-way, for writers' tests.
//
// qmRunWithFullDiskAfter runs a piece of work in a child process whose files cannot grow past a number of
// bytes: a write that would pass it fails (EFBIG) as one on a full disk fails (ENOSPC), part-way through a
// file, on every road, with no stand-in for the writer's own streams. It works everywhere, also without
// root. The work's answer comes back as the child's exit status; a crash of the work (an abort in a
// stream's destructor) comes back as the signal that ended it, and the test binary lives on to say so.
//
// qmSmallDisk mounts a small tmpfs for a test where the test may (root, a kernel that lets it): the real
// ENOSPC of a filesystem that is full. IsMounted() is false where it could not mount; the test skips then.
#pragma once

#include <wx/string.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

// How the work in the child ended: its exit status, or the signal that killed it.
struct qmFullDiskRun
{
    bool exited = false;
    int status = -1; // the exit status when exited, else the signal
    bool Crashed() const { return !exited; }
    std::string Describe() const
    {
        return exited ? "exited with " + std::to_string(status) : "killed by signal " + std::to_string(status);
    }
};

// Runs work in a child whose files stop growing after `bytes` (RLIM_INFINITY: where the disk itself is
// full); the child ends with work's answer (0..255).
// The child must show no window: it shares the parent's display connection.
inline qmFullDiskRun qmRunWithFullDiskAfter(rlim_t bytes, const std::function<int()>& work)
{
    qmFullDiskRun run;
    fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return run;
    if (child == 0)
    {
        // The write past the limit must fail, not end the process.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        const int answer = work();
        fflush(nullptr);
        _exit(answer);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return run;
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    return run;
}

// A tmpfs of `bytes` mounted on a new folder, unmounted and removed when the object goes.
class qmSmallDisk
{
public:
    explicit qmSmallDisk(size_t bytes)
    {
        char pattern[] = "/tmp/qm-small-disk-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        m_path = wxString::FromUTF8(pattern);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        m_mounted = ::mount("tmpfs", pattern, "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~qmSmallDisk()
    {
        if (m_path.empty())
            return;
        if (m_mounted)
            ::umount2(m_path.utf8_str(), MNT_DETACH);
        ::rmdir(m_path.utf8_str());
    }
    qmSmallDisk(const qmSmallDisk&) = delete;
    qmSmallDisk& operator=(const qmSmallDisk&) = delete;

    bool IsMounted() const { return m_mounted; }
    const wxString& Path() const { return m_path; }
    wxString File(const wxString& name) const { return m_path + wxS("/") + name; }

private:
    wxString m_path;
    bool m_mounted = false;
};
