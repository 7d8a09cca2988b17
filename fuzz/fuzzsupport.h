// Shared by the fuzz targets: what each target provides besides its entry point, and small helpers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../tests/support/memoryoutputstream.h"

#include <wx/mstream.h>

#include <dlfcn.h>

// Named valid inputs, made by the writers. `fuzz_<name>_replay --write-seeds DIR` stores them with a few
// truncated and byte-flipped variants, so the seed corpus can be made again whenever a format changes.
using qmFuzzSeeds = std::vector<std::pair<std::string, std::string>>;

// Every target defines this next to LLVMFuzzerTestOneInput.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds);

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The bytes a writer put into a memory stream. Targets write into qmGrowingMemoryOutputStream, never into
// wxMemoryOutputStream, whose exact-size growth makes a large read-back copy quadratic under the sanitizers.
inline std::string qmFuzzCollect(const qmGrowingMemoryOutputStream& out)
{
    return out.GetBytes();
}

// A 32-bit number in the little-endian order of the data streams.
inline std::string qmFuzzU32(uint32_t v)
{
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}

// Zip writers stamp each entry with the time it was written, so seeds made from our own zip writer would
// differ byte for byte every time they are made. This sets every entry's time (local and central headers)
// to one fixed moment, 1 January 2020 at noon, walking the central directory; archives it cannot walk are
// left alone.
inline void qmFuzzFixZipTimes(std::string& zip)
{
    const auto u16 = [&zip](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(zip[at]) | (static_cast<unsigned char>(zip[at + 1]) << 8));
    };
    const auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    const auto put16 = [&zip](size_t at, unsigned v) {
        zip[at] = char(v & 0xFF);
        zip[at + 1] = char((v >> 8) & 0xFF);
    };
    const unsigned dosTime = 12u << 11;                        // 12:00:00
    const unsigned dosDate = ((2020u - 1980u) << 9) | (1u << 5) | 1u; // 2020-01-01
    if (zip.size() < 22)
        return;
    size_t end = zip.size() - 22;
    while (u32(end) != 0x06054b50u)
    {
        if (end == 0 || zip.size() - end > 22 + 65535)
            return;
        --end;
    }
    const unsigned count = u16(end + 10);
    size_t at = u32(end + 16);
    for (unsigned i = 0; i < count; ++i)
    {
        if (at + 46 > zip.size() || u32(at) != 0x02014b50u)
            return;
        put16(at + 12, dosTime);
        put16(at + 14, dosDate);
        const size_t local = u32(at + 42);
        if (local + 30 <= zip.size() && u32(local) == 0x04034b50u)
        {
            put16(local + 10, dosTime);
            put16(local + 12, dosDate);
        }
        at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
    }
}

// Starts GTK for targets whose readers need it (fonts, bitmaps, the project manager): true when a display
// was there. GTK is already loaded with wxWidgets' own libraries, so it is started through them rather than
// linked again. ./fuzz.sh gives every target that calls this a virtual display of its own.
inline bool qmFuzzStartGtk()
{
    using GtkInitCheck = int (*)(int*, char***);
    const auto init = reinterpret_cast<GtkInitCheck>(dlsym(RTLD_DEFAULT, "gtk_init_check"));
    return init && init(nullptr, nullptr) != 0;
}
