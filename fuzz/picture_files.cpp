// Feeds bytes as a picture file that the writer picks or a document names, loaded by its name the ways the
// program's windows load one: wxImage::LoadFile and wxImage's constructor (the picture browser, the
// pinboard, the collage, the scrapbook's picture notes and their import), the count of pictures in the
// file, a bitmap (card icons, backgrounds, picture notes; needs GTK, left out without a display) and an
// embedded picture made from the file. Every one of these reaches the toolkit's decoders only through the
// checked decoders registered with wxImage. The first byte picks the type the loader is told, so that a
// file named for another kind is tried too.
#include "fuzzsupport.h"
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
const wxBitmapType kPictureFileTypes[] = {
    wxBITMAP_TYPE_ANY,  wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_GIF, wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_TIFF,
    wxBITMAP_TYPE_TGA,  wxBITMAP_TYPE_PCX, wxBITMAP_TYPE_PNM, wxBITMAP_TYPE_XPM, wxBITMAP_TYPE_ICO,
    wxBITMAP_TYPE_CUR,  wxBITMAP_TYPE_ANI, wxBITMAP_TYPE_IFF, wxBITMAP_TYPE_JPEG,
};
const char* const kPictureFileTypeNames[] = {"any", "png", "gif", "bmp", "tiff", "tga", "pcx",
                                             "pnm", "xpm", "ico", "cur", "ani", "iff", "jpeg"};
constexpr size_t kPictureFileTypeCount = sizeof(kPictureFileTypes) / sizeof(kPictureFileTypes[0]);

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
    const wxBitmapType claimed = kPictureFileTypes[data[0] % kPictureFileTypeCount];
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
    wxImage image(7, 5);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y)
            image.SetRGB(x, y, (unsigned char)(x * 36), (unsigned char)(y * 50), (unsigned char)((x + y) * 20));
    for (size_t i = 1; i < kPictureFileTypeCount; ++i)
    {
        wxImage saved = image;
        if (kPictureFileTypes[i] == wxBITMAP_TYPE_ICO || kPictureFileTypes[i] == wxBITMAP_TYPE_CUR)
            saved = image.Scale(16, 16);
        wxMemoryOutputStream out;
        if (!saved.SaveFile(out, kPictureFileTypes[i]))
            continue; // the kinds the toolkit reads but cannot write (GIF without a palette, ANI, IFF)
        // Told its own kind, and told nothing.
        seeds.emplace_back(kPictureFileTypeNames[i], std::string(1, char(i)) + qmFuzzCollect(out));
        seeds.emplace_back(std::string(kPictureFileTypeNames[i]) + "-any", std::string(1, '\0') + qmFuzzCollect(out));
    }
    // A GIF of one transparent pixel, made by hand: the writer wants a picture with a palette.
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,
                                 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00,
                                 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02,
                                 0x44, 0x01, 0x00, 0x3B};
    seeds.emplace_back("gif-by-hand", std::string(1, '\0') + std::string(reinterpret_cast<const char*>(gif), sizeof gif));
}
