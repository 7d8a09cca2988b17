// Feeds bytes to the image block's two stored forms: the stream form (type, count, bytes) and the hex form
// (two hexadecimal digits per byte). Whatever a reader accepted must write and read back the same.
#include "fuzzsupport.h"
#include "images/imageblock.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <string>

namespace {
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        wxMemoryInputStream in(data, size);
        wxImageBlock block;
        if (block.ReadFromStream(in))
        {
            qmGrowingMemoryOutputStream out;
            if (!block.WriteToStream(out))
                abort();
            const std::string written = qmFuzzCollect(out);
            wxMemoryInputStream again(written.data(), written.size());
            wxImageBlock reread;
            if (!reread.ReadFromStream(again) || !(reread == block) || reread.GetImageType() != block.GetImageType())
                abort();
        }
        else if (block.Ok())
            abort();  // a refused stream form leaves the block empty
    }
    {
        wxMemoryInputStream in(data, size);
        wxImageBlock block;
        if (block.ReadHex(in, int(size), wxBITMAP_TYPE_PNG) && block.Ok())
        {
            qmGrowingMemoryOutputStream out;
            if (!block.WriteHex(out))
                abort();
            const std::string hex = qmFuzzCollect(out);
            wxMemoryInputStream again(hex.data(), hex.size());
            wxImageBlock reread;
            if (!reread.ReadHex(again, int(hex.size()), wxBITMAP_TYPE_PNG) || !(reread == block))
                abort();
        }
    }
    return 0;
}

// Seeds: blocks made from pictures by the block's own encoder, in the stream form and the hex form, and
// the empty block.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxImage image(6, 4);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 4; ++y)
            image.SetRGB(x, y, (unsigned char)(x * 40), (unsigned char)(y * 60), 128);
    const std::pair<const char*, wxBitmapType> kinds[] = {{"png", wxBITMAP_TYPE_PNG}, {"jpeg", wxBITMAP_TYPE_JPEG}};
    for (const auto& [name, type] : kinds)
    {
        wxImageBlock block;
        if (!block.MakeImageBlock(image, type))
            continue;
        qmGrowingMemoryOutputStream stream;
        block.WriteToStream(stream);
        seeds.emplace_back(std::string("stream-") + name, qmFuzzCollect(stream));
        qmGrowingMemoryOutputStream hex;
        block.WriteHex(hex);
        seeds.emplace_back(std::string("hex-") + name, qmFuzzCollect(hex));
    }
    wxImageBlock empty;
    qmGrowingMemoryOutputStream stream;
    empty.WriteToStream(stream);
    seeds.emplace_back("stream-empty", qmFuzzCollect(stream));
}
