// Starting again with large heap pages: only where nobody chose otherwise, and the second start puts the
// environment back, so that what the program runs does not inherit the setting.
#include "platform/heappages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
std::string HeapPagesEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}
} // namespace

TEST(HeapPages, TheSecondStartPutsTheEnvironmentBackAndAChoiceStands)
{
    const std::string saved = HeapPagesEnv("GLIBC_TUNABLES");
    char name[] = "qm_platform_tests";
    char* argv[] = {name, nullptr};

    // The second start: the tunables as they were before the first, none or some.
    setenv("QUILLMERE_HEAP_PAGES_WERE", "-", 1);
    setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
    qmStartWithLargeHeapPages(argv);
    EXPECT_EQ("(unset)", HeapPagesEnv("GLIBC_TUNABLES"));
    EXPECT_EQ("(unset)", HeapPagesEnv("QUILLMERE_HEAP_PAGES_WERE"));

    setenv("QUILLMERE_HEAP_PAGES_WERE", "glibc.malloc.arena_max=2", 1);
    setenv("GLIBC_TUNABLES", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", 1);
    qmStartWithLargeHeapPages(argv);
    EXPECT_EQ("glibc.malloc.arena_max=2", HeapPagesEnv("GLIBC_TUNABLES"));
    EXPECT_EQ("(unset)", HeapPagesEnv("QUILLMERE_HEAP_PAGES_WERE"));

    // A choice of the setting already made stands: no second start (this process goes on), nothing set.
    setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=0", 1);
    qmStartWithLargeHeapPages(argv);
    EXPECT_EQ("glibc.malloc.hugetlb=0", HeapPagesEnv("GLIBC_TUNABLES"));
    EXPECT_EQ("(unset)", HeapPagesEnv("QUILLMERE_HEAP_PAGES_WERE"));

    if (saved == "(unset)")
        unsetenv("GLIBC_TUNABLES");
    else
        setenv("GLIBC_TUNABLES", saved.c_str(), 1);
}

TEST(HeapPages, TheSecondStartKeepsTheTunablesThereWereAndAChosenHeapStep)
{
    struct Case
    {
        const char* current;
        const char* expected;
    } cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=33554432"},
        {"", "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=33554432"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1:glibc.malloc.top_pad=33554432"},
        {"glibc.malloc.top_pad=0", "glibc.malloc.top_pad=0:glibc.malloc.hugetlb=1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, qmLargeHeapPagesTunables(c.current)) << (c.current ? c.current : "(none)");
}
