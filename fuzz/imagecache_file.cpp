// Feeds bytes to the thumbnail cache file reader; what it accepts must write the same bytes twice over.
#include "fuzzsupport.h"
#include "images/imagecache.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>

namespace
{
// The bytes go in through the block's stream form (type, count, bytes), so they need not be a
// picture that decodes. The item gets one size for both width and height.
wxImageCacheItem* Item(const wxString& name, int size, wxInt64 seconds, const std::string& bytes)
{
    wxImageCacheItem* item = new wxImageCacheItem;
    item->m_imageName = name;
    item->m_width = item->m_height = size;
    // wxDateTime takes milliseconds here, hence the factor of 1000; negative seconds give an item
    // with no valid time.
    item->m_time = seconds < 0 ? wxDateTime() : wxDateTime(wxLongLong(seconds * 1000));
    const std::string form = qmFuzzU32(17) + qmFuzzU32(uint32_t(bytes.size())) + bytes;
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
    // The input itself is not compared with what is written. The first output is the reference:
    // read into a second cache, it must give the same item count and then the same bytes.
    qmGrowingMemoryOutputStream out;
    if (!cache.WriteCacheFile(out))
        abort();
    const std::string first = qmFuzzCollect(out);
    wxImageCache again;
    wxMemoryInputStream reread(first.data(), first.size());
    if (!again.ReadCacheFile(reread) || again.GetCount() != cache.GetCount())
        abort();
    qmGrowingMemoryOutputStream out2;
    again.WriteCacheFile(out2);
    if (qmFuzzCollect(out2) != first)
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
    // A fixed time, 10^9 seconds after the epoch given in milliseconds, keeps the clock out of the
    // seed.
    real->m_time = wxDateTime(wxLongLong(1000000000000LL));
    cache.AddItem(real);
    // Covers a name outside ASCII, an item without a time and a block of only four bytes.
    cache.AddItem(Item(wxString::FromUTF8("caf\xC3\xA9.png"), 120, -1, "\x89PNG"));
    qmGrowingMemoryOutputStream out;
    cache.WriteCacheFile(out);
    seeds.emplace_back("two-items", qmFuzzCollect(out));
    seeds.emplace_back("no-items", qmFuzzU32(1) + qmFuzzU32(0));
}
