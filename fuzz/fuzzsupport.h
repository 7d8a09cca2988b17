// Shared by the fuzz targets: what each target provides besides its entry point, and small helpers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <wx/mstream.h>

// Named valid inputs, made by the writers. `fuzz_<name>_replay --write-seeds DIR` stores them with a few
// truncated and byte-flipped variants, so the seed corpus can be made again whenever a format changes.
using qmFuzzSeeds = std::vector<std::pair<std::string, std::string>>;

// Every target defines this next to LLVMFuzzerTestOneInput.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds);

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The bytes a writer put into a memory stream.
inline std::string qmFuzzCollect(wxMemoryOutputStream& out)
{
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// A 32-bit number in the little-endian order of the data streams.
inline std::string qmFuzzU32(uint32_t v)
{
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}
