// Keeps the file-system changes of a fuzzed reader inside one folder.
//
// An archive extractor fed hostile names must never write outside its target folder. Looking afterwards
// only sees what landed near that folder, and the fuzzer may run as root, so the guard stops the writes
// themselves: while it is armed, every call that creates, changes or removes a file or folder is checked
// (path made absolute, symbolic links of its existing part resolved) and a path outside the folder ends
// the run with an abort, which the fuzzer records as a crash. Reading is not restricted.
//
// The guard replaces the C library's functions for the whole program (open, fopen, mkdir, rename, unlink
// and the like), so link pathguard.cpp only into targets that need it.
#pragma once
#include <string>

// Arms the guard for the folder, which must exist; false when it cannot be resolved.
bool qmFuzzGuardArm(const std::string& folder);
void qmFuzzGuardDisarm();
// Whether a path, if written, would land inside the armed folder (for the target's own checks).
bool qmFuzzGuardAllows(const char* path);
