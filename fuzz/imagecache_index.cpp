// Feeds bytes to the thumbnail cache's index reader and checks that whatever it accepted writes and reads
// back the same.
#include "fuzzsupport.h"
#include "images/imagecache.h"

#include <wx/mstream.h>

#include <cstdlib>

namespace
{
std::string Collect(wxMemoryOutputStream& out)
{
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

std::string U32(uint32_t v)
{
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}

std::string Str(const std::string& s)
{
    return U32(uint32_t(s.size())) + s;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxImageCache cache;
    wxMemoryInputStream in(data, size);
    if (!cache.ReadIndex(in))
        return 0;
    wxMemoryOutputStream out;
    if (!cache.WriteIndex(out))
        abort();
    const std::string written = Collect(out);
    wxImageCache again;
    wxMemoryInputStream reread(written.data(), written.size());
    if (!again.ReadIndex(reread) || again.GetIndexFolders() != cache.GetIndexFolders() ||
        again.GetIndexFiles() != cache.GetIndexFiles())
        abort();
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
    wxMemoryOutputStream out;
    cache.WriteIndex(out);
    seeds.emplace_back("three-folders", Collect(out));
    seeds.emplace_back("empty", U32(0));
    seeds.emplace_back("skipped-entries", U32(4) + Str("/a") + Str("images-a-1.cache") + Str("") +
                                              Str("images-x-1.cache") + Str("/b") + Str("../../etc/passwd") +
                                              Str("/a") + Str("images-a-2.cache"));
}
