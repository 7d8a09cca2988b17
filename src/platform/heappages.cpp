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
    const std::string tunables = current && *current ? std::string(current) + ":" + kLargePages : std::string(kLargePages);
    setenv(kStartedAgain, was.c_str(), 1);
    setenv(kTunables, tunables.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not started again: go on as before.
    unsetenv(kStartedAgain);
    if (current)
        setenv(kTunables, was.c_str(), 1);
    else
        unsetenv(kTunables);
}
