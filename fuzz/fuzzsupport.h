// Shared by the fuzz targets: what each target provides besides its entry point, and small helpers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Named valid inputs, made by the writers. `fuzz_<name>_replay --write-seeds DIR` stores them with a few
// truncated and byte-flipped variants, so the seed corpus can be made again whenever a format changes.
using qmFuzzSeeds = std::vector<std::pair<std::string, std::string>>;

// Every target defines this next to LLVMFuzzerTestOneInput.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds);

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
