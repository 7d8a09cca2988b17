// Feeds bytes to the thumbnail cache's index reader and checks that whatever it accepted writes and reads
// back the same.
#include "fuzzsupport.h"
#include "images/imagecache.h"

#include <wx/mstream.h>

#include <cstdlib>

namespace
{
// A string as its byte count in four little-endian bytes, then the bytes with no terminator: "/a"
// becomes 02 00 00 00 2F 61, and an empty string is four zero bytes.
std::string Str(const std::string& s)
{
    return qmFuzzU32(uint32_t(s.size())) + s;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxImageCache cache;
    wxMemoryInputStream in(data, size);
    if (!cache.ReadIndex(in))
        return 0;
    qmGrowingMemoryOutputStream out;
    if (!cache.WriteIndex(out))
        abort();
    const std::string written = qmFuzzCollect(out);
    wxImageCache again;
    wxMemoryInputStream reread(written.data(), written.size());
    if (!again.ReadIndex(reread) || again.GetIndexFolders() != cache.GetIndexFolders() ||
        again.GetIndexFiles() != cache.GetIndexFiles())
        abort();
    // File names come straight from the input, so each one the reader kept must have the form of a
    // cache file name. The lists were just found equal, so this covers the reread cache too.
    for (const wxString& name : cache.GetIndexFiles())
        if (!wxImageCache::IsCacheFileName(name))
            abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxImageCache cache;
    cache.RegisterFolder("/home/ann/Pictures/Trip");
    cache.RegisterFolder(wxString::FromUTF8("/media/usb/\xC3\x89t\xC3\xA9"));
    cache.RegisterFolder("/");
    qmGrowingMemoryOutputStream out;
    cache.WriteIndex(out);
    seeds.emplace_back("three-folders", qmFuzzCollect(out));
    seeds.emplace_back("empty", qmFuzzU32(0));
    // A count of 4, then pairs of folder and file name: a plain pair, an empty folder, a file name
    // that climbs out of its folder, and "/a" a second time with another file.
    seeds.emplace_back("skipped-entries", qmFuzzU32(4) + Str("/a") + Str("images-a-1.cache") + Str("") +
                                              Str("images-x-1.cache") + Str("/b") + Str("../../etc/passwd") +
                                              Str("/a") + Str("images-a-2.cache"));
}
