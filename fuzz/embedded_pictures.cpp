// Feeds bytes as a picture that a document embeds or links, claiming any format wxWidgets knows (PNG, GIF,
// BMP, TIFF, TGA, PCX, PNM, XPM, ICO, CUR, ANI, IFF, JPEG; the program decodes the kinds it registers, and
// refuses the rest), through the program's own loading
// functions: an embedded block made into a board's bitmap (the bitmap needs GTK, started through
// wxWidgets' own libraries; without a display that part is left out), a picture property loaded from a
// file of any type, and a picture loaded from a file-system location. The first byte picks the type the
// block claims, so that a picture stored under the wrong type is tried too.
#include "fuzzsupport.h"
#include "picturetypes.h"
#include "workfolder.h"
#include "foundation/files/streamcopy.h"
#include "images/imageblock.h"
#include "images/styledpicture.h"
#include "values/objectset.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>


#include <cstdio>
#include <cstring>

namespace
{
std::string PictureFuzzEncode(const wxImage& image, wxBitmapType type)
{
    qmGrowingMemoryOutputStream out;
    if (!image.SaveFile(out, type))
        return std::string();
    return qmFuzzCollect(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    wxLogNull quiet;
    static const bool haveGtk = qmFuzzStartGtk();
    const wxBitmapType claimed = kFuzzPictureTypes[data[0] % kFuzzPictureTypeCount];
    const uint8_t* picture = data + 1;
    const size_t pictureSize = size - 1;

    if (haveGtk)
    {
        wxImageBlock block;
        auto* bytes = new unsigned char[pictureSize];
        memcpy(bytes, picture, pictureSize);
        block.SetData(bytes, pictureSize);
        block.SetImageType(claimed);
        wxString style = wxPICTURE_STYLE_BITMAP;
        wxBitmap bitmap;
        wxLoadStyledPictureFromBlock(style, block, bitmap, true);
    }

    static const std::string path = qmFuzzWorkFolder("pictures") + "/picture";
    if (!qmFuzzWriteFile(path, picture, pictureSize))
        return 0;
    {
        wxVariant set;
        wxObjectSetVariant objects(&set);
        objects.MakeObjectSetIfNull();
        objects.AddObject(new wxVariant(wxVariantList(), "object"));
        objects.SetObjectPropertyImage(0, "Picture", path, claimed);
    }
    {
        wxImage image;
        wxLoadImageFromLocation(path, image, claimed);
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const wxImage image = qmFuzzSamplePicture();
    for (size_t i = 1; i < kFuzzPictureTypeCount; ++i)
    {
        const wxBitmapType type = kFuzzPictureTypes[i];
        wxImage saved = image;
        if (type == wxBITMAP_TYPE_ICO || type == wxBITMAP_TYPE_CUR)
            saved = image.Scale(16, 16);
        if (type == wxBITMAP_TYPE_GIF)
            saved.ConvertAlphaToMask();
        const std::string bytes = PictureFuzzEncode(saved, type);
        if (bytes.empty())
        {
            if (type != wxBITMAP_TYPE_ANI && type != wxBITMAP_TYPE_IFF && type != wxBITMAP_TYPE_GIF)
                fprintf(stderr, "no %s seed: the picture could not be encoded\n", kFuzzPictureTypeNames[i]);
            continue;
        }
        seeds.emplace_back(kFuzzPictureTypeNames[i], std::string(1, char(i)) + bytes);
    }

    // The formats wxWidgets reads but cannot write here, made by hand: a GIF of one transparent pixel (the
    // writer wants a picture with a palette), an animated cursor holding one 16x16 icon, and an IFF ILBM
    // picture of 4x2 pixels in one uncompressed bit plane.
    seeds.emplace_back("gif", std::string(1, '\2') + std::string(reinterpret_cast<const char*>(kFuzzOnePixelGif),
                                                                 sizeof kFuzzOnePixelGif));
    const auto u32le = qmFuzzU32;
    const auto u32be = [](uint32_t v) {
        return std::string{char((v >> 24) & 0xFF), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
    };
    const std::string icon = PictureFuzzEncode(image.Scale(16, 16), wxBITMAP_TYPE_ICO);
    if (!icon.empty())
    {
        std::string header = u32le(36) + u32le(1) + u32le(1) + u32le(16) + u32le(16) + u32le(32) + u32le(1) +
                             u32le(10) + u32le(1);
        std::string frame = "icon" + u32le(uint32_t(icon.size())) + icon;
        if (icon.size() % 2)
            frame += '\0';
        std::string body = "ACON" + std::string("anih") + u32le(36) + header + "LIST" +
                           u32le(uint32_t(4 + frame.size())) + "fram" + frame;
        size_t ani = 0;
        while (kFuzzPictureTypes[ani] != wxBITMAP_TYPE_ANI)
            ++ani;
        seeds.emplace_back("ani", std::string(1, char(ani)) + "RIFF" + u32le(uint32_t(body.size())) + body);
    }
    {
        const std::string bmhd = std::string("BMHD") + u32be(20) + std::string{0, 4, 0, 2} + std::string(4, '\0') +
                                 std::string{1, 0, 0, 0} + std::string(2, '\0') + std::string{10, 11} +
                                 std::string{0, 4, 0, 2};
        const std::string cmap = std::string("CMAP") + u32be(6) + std::string{0, 0, 0, char(255), char(255), char(255)};
        const std::string body = std::string("BODY") + u32be(4) + std::string{char(0xA0), 0, char(0x50), 0};
        const std::string form = "ILBM" + bmhd + cmap + body;
        size_t iff = 0;
        while (kFuzzPictureTypes[iff] != wxBITMAP_TYPE_IFF)
            ++iff;
        seeds.emplace_back("iff", std::string(1, char(iff)) + "FORM" + u32be(uint32_t(form.size())) + form);
    }
}
