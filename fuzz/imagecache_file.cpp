// Feeds bytes to the thumbnail cache file reader; what it accepts must write the same bytes twice over.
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

wxImageCacheItem* Item(const wxString& name, int size, wxInt64 seconds, const std::string& bytes)
{
    wxImageCacheItem* item = new wxImageCacheItem;
    item->m_imageName = name;
    item->m_width = item->m_height = size;
    item->m_time = seconds < 0 ? wxDateTime() : wxDateTime(wxLongLong(seconds * 1000));
    const std::string form = U32(17) + U32(uint32_t(bytes.size())) + bytes;
    wxMemoryInputStream in(form.data(), form.size());
    item->m_block.ReadFromStream(in);
    return item;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxImageCache cache;
    wxMemoryInputStream in(data, size);
    if (!cache.ReadCacheFile(in))
    {
        if (cache.GetCount() != 0)
            abort(); // a damaged file must not leave a part that looks whole
        return 0;
    }
    wxMemoryOutputStream out;
    if (!cache.WriteCacheFile(out))
        abort();
    const std::string first = Collect(out);
    wxImageCache again;
    wxMemoryInputStream reread(first.data(), first.size());
    if (!again.ReadCacheFile(reread) || again.GetCount() != cache.GetCount())
        abort();
    wxMemoryOutputStream out2;
    again.WriteCacheFile(out2);
    if (Collect(out2) != first)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxImage picture(12, 9);
    picture.SetRGB(wxRect(0, 0, 6, 9), 200, 30, 30);
    wxImageCache cache;
    wxImageCacheItem* real = new wxImageCacheItem;
    real->SetImage(picture, "IMG_0001.JPG", wxSize(160, 120));
    real->m_time = wxDateTime(wxLongLong(1000000000000LL));
    cache.AddItem(real);
    cache.AddItem(Item(wxString::FromUTF8("caf\xC3\xA9.png"), 120, -1, "\x89PNG"));
    wxMemoryOutputStream out;
    cache.WriteCacheFile(out);
    seeds.emplace_back("two-items", Collect(out));
    seeds.emplace_back("no-items", U32(1) + U32(0));
}
