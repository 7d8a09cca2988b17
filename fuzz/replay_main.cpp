// Replays a fuzz corpus without libFuzzer: every file named on the command line, or found in a folder
// named there, is fed once to the target's entry point. A crash, a hang or a runaway allocation fails the
// CTest entry, and the file being replayed is printed first so the failure names it.
//
//   fuzz_<name>_replay PATH...               replay files and folders
//   fuzz_<name>_replay --write-seeds DIR     make the seed corpus again from the writers
#include "fuzzsupport.h"

#include <sys/resource.h>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_REPLAY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QM_REPLAY_ASAN 1
#endif

namespace fs = std::filesystem;

namespace {
// Well above what any seed needs, well below what a length field read as gospel asks for. Under
// AddressSanitizer the shadow memory needs the address space, and the sanitizer has its own limits.
constexpr rlim_t kAddressSpaceLimit = rlim_t(2) << 30;
// The replay is not timed by libFuzzer, so a hang is cut off here.
constexpr unsigned kSecondsPerInput = 60;
// What the process may take to end once every input is replayed: something a reader left running (a
// thread, a timer, a task for idle time) that keeps it from ending fails the run here, with a word,
// rather than at the test runner's timeout.
constexpr unsigned kSecondsToEnd = 30;

// What the alarm cuts short, for its message (set before each alarm, read in the signal handler).
const char* volatile g_replayWaitingFor = "";

void ReplayAlarm(int)
{
    const char* what = g_replayWaitingFor;
    const char head[] = "replay: stopped after waiting too long for ";
    ssize_t ignored = write(STDERR_FILENO, head, sizeof head - 1);
    ignored = write(STDERR_FILENO, what, strlen(what));
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    _exit(3);
}

bool ReadAll(const fs::path& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool RunOne(const fs::path& path)
{
    std::vector<uint8_t> bytes;
    if (!ReadAll(path, bytes))
    {
        fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    printf("%s\n", path.c_str());
    fflush(stdout);
    g_replayWaitingFor = "the input above to be read";
    alarm(kSecondsPerInput);
    // A copy of exactly the input's size, so that AddressSanitizer sees any read past its end.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() ? bytes.size() : 1]);
    if (!bytes.empty())
        memcpy(exact.get(), bytes.data(), bytes.size());
    LLVMFuzzerTestOneInput(exact.get(), bytes.size());
    alarm(0);
    return true;
}

bool WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

bool IsGeneratedSeed(const std::string& name)
{
    return name.rfind("seed-", 0) == 0 || name.rfind("trunc-", 0) == 0 || name.rfind("flip-", 0) == 0;
}

// Writes each valid input, two truncations and two copies with a few flipped bytes. The flips come from a
// fixed generator seeded by the name, so the same writers always give the same corpus. Files not made here
// (kept crash inputs) are left alone.
int WriteSeeds(const fs::path& dir)
{
    qmFuzzSeeds seeds;
    qmFuzzMakeSeeds(seeds);
    if (seeds.empty())
    {
        fprintf(stderr, "this target makes no seeds\n");
        return 1;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
    {
        fprintf(stderr, "cannot make %s\n", dir.c_str());
        return 1;
    }
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && IsGeneratedSeed(e.path().filename().string()))
            fs::remove(e.path(), ec);
    int written = 0;
    auto put = [&](const std::string& name, const std::string& bytes) {
        if (!WriteFile(dir / name, bytes))
        {
            fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
            return false;
        }
        ++written;
        return true;
    };
    for (const auto& [name, bytes] : seeds)
    {
        if (!put("seed-" + name, bytes))
            return 1;
        if (bytes.size() < 2)
            continue;
        if (!put("trunc-" + name + "-half", bytes.substr(0, bytes.size() / 2)) ||
            !put("trunc-" + name + "-last", bytes.substr(0, bytes.size() - 1)))
            return 1;
        uint32_t state = 2166136261u;
        for (unsigned char c : name)
            state = (state ^ c) * 16777619u;
        for (int copy = 1; copy <= 2; ++copy)
        {
            std::string flipped = bytes;
            for (int i = 0; i < 3; ++i)
            {
                state = state * 1664525u + 1013904223u;
                flipped[(state >> 8) % flipped.size()] ^= char(1u << ((state >> 4) % 8));
            }
            if (!put("flip-" + name + "-" + std::to_string(copy), flipped))
                return 1;
        }
    }
    printf("wrote %d seed files to %s\n", written, dir.c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    signal(SIGALRM, ReplayAlarm);
    LLVMFuzzerInitialize(&argc, &argv);
    if (argc == 3 && strcmp(argv[1], "--write-seeds") == 0)
        return WriteSeeds(argv[2]);

#ifndef QM_REPLAY_ASAN
    rlimit limit{kAddressSpaceLimit, kAddressSpaceLimit};
    setrlimit(RLIMIT_AS, &limit);
#endif

    int count = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i)
    {
        fs::path p(argv[i]);
        std::error_code ec;
        if (fs::is_directory(p, ec))
        {
            // Sorted, so that a failure reproduces in the same order.
            std::vector<fs::path> files;
            for (const auto& e : fs::recursive_directory_iterator(p, ec))
                if (e.is_regular_file())
                    files.push_back(e.path());
            std::sort(files.begin(), files.end());
            for (const auto& f : files)
                ok = RunOne(f) && ok, ++count;
        }
        else if (fs::is_regular_file(p, ec))
            ok = RunOne(p) && ok, ++count;
        else
        {
            // A corpus that went missing must not pass as an empty one.
            fprintf(stderr, "no such file or folder: %s\n", argv[i]);
            ok = false;
        }
    }
    // The empty input is always worth one run.
    static const uint8_t none = 0;
    LLVMFuzzerTestOneInput(&none, 0);
    printf("replayed %d inputs\n", count);
    fflush(stdout);
    g_replayWaitingFor = "the process to end after its last input (something the reader started still runs)";
    alarm(kSecondsToEnd);
    return ok ? 0 : 1;
}
