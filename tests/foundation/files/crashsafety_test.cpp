// A save killed at any moment leaves the target whole: either its old or its new content.
// A forked child saves large texts in a loop (text saves and binary replacements with a backup, in
// turn) and reports each finished save through a pipe; the parent kills it with SIGKILL at moments
// chosen from that progress plus a random short busy count, then checks what is on disk.
#include "foundation/files/safesave.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/wfstream.h>

#include <poll.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The content of a version: a header naming it and a body whose length depends on it, so that a cut
// or a mix of two versions never reads as a whole one.
std::string VersionContent(long version)
{
    std::string text = "version " + std::to_string(version) + "\n";
    const size_t lines = 2000 + size_t(version % 7) * 1500;
    const std::string line = "line of version " + std::to_string(version) + " with some padding text\n";
    text.reserve(text.size() + lines * line.size());
    for (size_t i = 0; i < lines; ++i)
        text += line;
    return text;
}

// The version a file's bytes hold whole, or -1.
long WholeVersion(const std::string& bytes)
{
    if (bytes.compare(0, 8, "version ") != 0)
        return -1;
    const size_t end = bytes.find('\n');
    if (end == std::string::npos)
        return -1;
    const long version = std::stol(bytes.substr(8, end - 8));
    return bytes == VersionContent(version) ? version : -1;
}

[[noreturn]] void SaveForever(const wxString& target, long firstVersion, int progressFd)
{
    for (long v = firstVersion;; ++v)
    {
        const std::string content = VersionContent(v);
        bool ok;
        if (v % 2 == 0)
        {
            ok = wxSaveTextFileSafely(target, wxString::FromUTF8(content.data(), content.size()), "", 0, false);
        }
        else
        {
            const wxString temp = target + ".tmp";
            {
                wxFileOutputStream out(temp);
                ok = out.IsOk() && out.WriteAll(content.data(), content.size()) && out.Close();
            }
            ok = ok && wxReplaceFileSafely(temp, target, target + ".bak", true, nullptr);
        }
        const char report = ok ? '+' : 'F';
        if (write(progressFd, &report, 1) != 1 || !ok)
            _exit(1);
    }
}

// Waits (bounded) for one progress byte; 0 when the child ended or stalled.
char ReadProgress(int fd)
{
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 30000) != 1)
        return 0;
    char c = 0;
    return read(fd, &c, 1) == 1 ? c : 0;
}
} // namespace

TEST(SaveCrashSafety, TargetIsWholeAfterEveryKill)
{
    qmTempDir dir;
    const wxString target = dir.File("novel.txt");
    ASSERT_TRUE(qmWriteFileBytes(target, VersionContent(0)));
    long previous = 0;
    std::mt19937 random(20261214);
    const int kills = 200;
    for (int round = 1; round <= kills; ++round)
    {
        int fds[2];
        ASSERT_EQ(0, pipe(fds));
        const long base = long(round) * 1000000;
        fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(fds[0]);
            SaveForever(target, base, fds[1]);
        }
        close(fds[1]);
        // Most rounds let a few saves finish first; some kill the very first save.
        const int waitFor = int(random() % 4);
        int finished = 0;
        for (; finished < waitFor; ++finished)
        {
            const char c = ReadProgress(fds[0]);
            ASSERT_EQ('+', c) << "child failed or stalled in round " << round;
        }
        volatile unsigned long spin = 0;
        const unsigned long count = random() % 3000000;
        for (unsigned long i = 0; i < count; ++i)
            spin = spin + i;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        // Saves reported after our last read also count as finished.
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 0) == 1)
        {
            char c;
            if (read(fds[0], &c, 1) != 1)
                break;
            ASSERT_EQ('+', c);
            ++finished;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself in round " << round;

        const long now = WholeVersion(qmReadFileBytes(target));
        ASSERT_NE(-1, now) << "target not whole after kill " << round;
        // The previous content, a finished save, or the one whose rename came just before the kill.
        const bool known = now == previous || (now >= base && now <= base + finished);
        ASSERT_TRUE(known) << "unexpected version " << now << " after kill " << round;
        const std::string backup = qmReadFileBytes(target + ".bak");
        if (!backup.empty())
        {
            ASSERT_NE(-1, WholeVersion(backup)) << "backup not whole after kill " << round;
        }
        previous = now;
    }
}
