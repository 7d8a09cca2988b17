#include "platform/heappages.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{
const char* const kTunables = "GLIBC_TUNABLES";
const char* const kLargePages = "glibc.malloc.hugetlb=1";
// The heap grows by this much beyond each request that does not fit. With the library's 128 KiB, opening a
// 100,000-card outline grew the heap in 178 steps, each a change of the address space (a break move and a
// large-page advice), and took 1.05 CPU s; in steps of 32 MiB it takes 13 steps and 0.72 s. Only the pages
// touched take memory.
const char* const kHeapStep = "glibc.malloc.top_pad=33554432";
// Set in the environment of the second start: the tunables as they were ("-" for none).
const char* const kStartedAgain = "QUILLMERE_HEAP_PAGES_WERE";

bool HeapPagesKernelGivesLargePages()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    // "always [madvise] never": the chosen mode is in brackets; madvise is what the library asks for.
    return setting && modes.find("[never]") == std::string::npos;
}
} // namespace

std::string qmLargeHeapPagesTunables(const char* current)
{
    std::string tunables = current ? current : "";
    if (!tunables.empty())
        tunables += ':';
    tunables += kLargePages;
    if (!current || !std::strstr(current, "glibc.malloc.top_pad"))
        tunables += std::string(":") + kHeapStep;
    return tunables;
}

void qmStartWithLargeHeapPages(char** argv)
{
    if (const char* before = std::getenv(kStartedAgain))
    {
        const std::string was(before);
        if (was == "-")
            unsetenv(kTunables);
        else
            setenv(kTunables, was.c_str(), 1);
        unsetenv(kStartedAgain);
        return;
    }
    const char* current = std::getenv(kTunables);
    if ((current && std::strstr(current, "glibc.malloc.hugetlb")) || !argv || !argv[0] ||
        !HeapPagesKernelGivesLargePages())
        return;
    const std::string was = current ? std::string(current) : std::string("-");
    const std::string tunables = qmLargeHeapPagesTunables(current);
    setenv(kStartedAgain, was.c_str(), 1);
    setenv(kTunables, tunables.c_str(), 1);
    // By the program's own path: started through /proc/self/exe, the process would be named "exe" in
    // every list of processes.
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    execv(length > 0 ? self : "/proc/self/exe", argv);
    // Not started again: go on as before.
    unsetenv(kStartedAgain);
    if (current)
        setenv(kTunables, was.c_str(), 1);
    else
        unsetenv(kTunables);
}
