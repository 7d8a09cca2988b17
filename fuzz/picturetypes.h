// The picture kinds wxWidgets decodes here, for the targets whose first input byte picks the kind a
// picture claims (so that a picture stored or named as another kind is tried too), with a name each for
// the seeds.
#pragma once
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstddef>

const wxBitmapType kFuzzPictureTypes[] = {
    wxBITMAP_TYPE_ANY,  wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_GIF, wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_TIFF,
    wxBITMAP_TYPE_TGA,  wxBITMAP_TYPE_PCX, wxBITMAP_TYPE_PNM, wxBITMAP_TYPE_XPM, wxBITMAP_TYPE_ICO,
    wxBITMAP_TYPE_CUR,  wxBITMAP_TYPE_ANI, wxBITMAP_TYPE_IFF, wxBITMAP_TYPE_JPEG,
};
const char* const kFuzzPictureTypeNames[] = {"any", "png", "gif", "bmp", "tiff", "tga", "pcx",
                                             "pnm", "xpm", "ico", "cur", "ani", "iff", "jpeg"};
constexpr size_t kFuzzPictureTypeCount = sizeof(kFuzzPictureTypes) / sizeof(kFuzzPictureTypes[0]);

// A small picture of distinct colours for the seeds, which every writer here can store.
inline wxImage qmFuzzSamplePicture()
{
    wxImage image(7, 5);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y)
            image.SetRGB(x, y, (unsigned char)(x * 36), (unsigned char)(y * 50), (unsigned char)((x + y) * 20));
    return image;
}

// A GIF of one transparent pixel, made by hand: the toolkit's GIF writer wants a picture with a palette.
const unsigned char kFuzzOnePixelGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                          0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                          0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                          0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
