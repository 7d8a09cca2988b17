#pragma once

#include <string>

// Opening a large outline is mostly the kernel handing the heap its memory a page at a time: each first
// touch of a 4 KiB page costs a fault, and on a virtual machine a dear one. The C library puts its heap in
// large pages (2 MiB, one fault each) only when told so in the environment it starts with, so the
// program starts itself once more with that setting, before anything else runs (argv as main got it).
// Nothing happens when the setting is there already (a user's own choice of it, "glibc.malloc.hugetlb=0"
// included, stands), when the kernel gives no large pages, or when starting again fails. In the started
// process the environment is put back as it was, so that what the program runs does not inherit it.
void qmStartWithLargeHeapPages(char** argv);

// The tunables the second start gets: those there were (null for none), then large pages and the step by
// which the heap grows, unless a step was chosen there.
std::string qmLargeHeapPagesTunables(const char* current);
