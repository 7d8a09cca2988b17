// Feeds bytes as a picture file that the writer picks or a document names, loaded by its name the ways the
// program's windows load one: wxImage::LoadFile and wxImage's constructor (the picture browser, the
// pinboard, the collage, the scrapbook's picture notes and their import), the count of pictures in the
// file, a bitmap (card icons, backgrounds, picture notes; needs GTK, left out without a display) and an
// embedded picture made from the file. Every one of these reaches the toolkit's decoders only through the
// checked decoders registered with wxImage. The first byte picks the type the loader is told, so that a
// file named for another kind is tried too.
#include "fuzzsupport.h"
#include "picturetypes.h"
#include "workfolder.h"
#include "foundation/files/streamcopy.h"
#include "images/imageblock.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The largest picture the checks let through: anything bigger came past them.
void PictureFileCheckSize(const wxImage& image)
{
    if (image.IsOk() && !qmPictureSizeIsSane(image.GetWidth(), image.GetHeight()))
    {
        fprintf(stderr, "a picture of %d x %d pixels was decoded\n", image.GetWidth(), image.GetHeight());
        abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // A decoder registered without the checks would let every picture past them.
    if (!qmImageHandlersAreChecked())
    {
        fprintf(stderr, "a picture decoder is registered without the checks\n");
        abort();
    }
    wxLogNull quiet;
    static const bool haveGtk = qmFuzzStartGtk();
    const wxBitmapType claimed = kFuzzPictureTypes[data[0] % kFuzzPictureTypeCount];
    static const std::string path = qmFuzzWorkFolder("picture-files") + "/picture";
    if (!qmFuzzWriteFile(path, data + 1, size - 1))
        return 0;

    {
        wxImage image;
        image.LoadFile(path, claimed);
        PictureFileCheckSize(image);
    }
    {
        const wxImage image(path, claimed, 0);
        PictureFileCheckSize(image);
    }
    wxImage::GetImageCount(path, claimed);
    if (haveGtk)
    {
        wxBitmap bitmap;
        if (qmLoadBitmapFileChecked(path, bitmap, claimed))
            PictureFileCheckSize(bitmap.ConvertToImage());
    }
    {
        // A picture made into an embedded one, as a pasted or imported picture is: decoded and stored as JPEG.
        wxImageBlock block;
        wxImage image;
        block.MakeImageBlockFromFile(path, claimed == wxBITMAP_TYPE_ANY ? wxBITMAP_TYPE_PNG : claimed, image, true);
        PictureFileCheckSize(image);
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const wxImage image = qmFuzzSamplePicture();
    for (size_t i = 1; i < kFuzzPictureTypeCount; ++i)
    {
        wxImage saved = image;
        if (kFuzzPictureTypes[i] == wxBITMAP_TYPE_ICO || kFuzzPictureTypes[i] == wxBITMAP_TYPE_CUR)
            saved = image.Scale(16, 16);
        qmGrowingMemoryOutputStream out;
        if (!saved.SaveFile(out, kFuzzPictureTypes[i]))
            continue; // the kinds the toolkit reads but cannot write (GIF without a palette, ANI, IFF)
        // Told its own kind, and told nothing.
        seeds.emplace_back(kFuzzPictureTypeNames[i], std::string(1, char(i)) + qmFuzzCollect(out));
        seeds.emplace_back(std::string(kFuzzPictureTypeNames[i]) + "-any", std::string(1, '\0') + qmFuzzCollect(out));
    }
    seeds.emplace_back("gif-by-hand", std::string(1, '\0') + std::string(reinterpret_cast<const char*>(kFuzzOnePixelGif),
                                                                         sizeof kFuzzOnePixelGif));
}
