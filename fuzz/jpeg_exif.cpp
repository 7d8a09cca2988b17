// Feeds bytes as a JPEG file to the Exif scan (orientation, embedded thumbnail) and the scaled decoder.
#include "fuzzsupport.h"
#include "images/jpegexif.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdio>
#include <cstdlib>

// The three readers share one FILE over the input, so it is rewound before the second and the
// third. A reader may refuse the bytes; only the size of a picture it did return is checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // Opened for reading only, so casting away const does not let the input be changed.
    FILE* fp = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!fp)
        return 0;
    int orientation = 0;
    ReadExifOrientationFromFile(fp, orientation);
    rewind(fp);
    wxImage image;
    if (LoadExifThumbnailFromFile(fp, wxSize(160, 160), image))
    {
        if (!image.IsOk() || image.GetWidth() > 160 || image.GetHeight() > 160)
            abort();
    }
    rewind(fp);
    wxSize decoded;
    unsigned char* rgb = DecodeJpegScaled(fp, wxSize(400, 300), decoded);
    // Null means nothing was decoded. Otherwise the pixels belong to the caller and are released
    // with free, not delete.
    if (rgb)
    {
        if (decoded.x < 1 || decoded.y < 1 || decoded.x > 400 || decoded.y > 300)
            abort();
        wxSize turned = decoded;
        RotateRgb(rgb, turned, 90);
        free(rgb);
    }
    fclose(fp);
    return 0;
}

namespace
{
std::string Jpeg(int w, int h, unsigned char red)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), red, 60, 200 - red / 2);
    qmGrowingMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_JPEG);
    return qmFuzzCollect(out);
}

// Overwrites bytes already in the string, which must reach at + width. The value 8 in four bytes
// is 08 00 00 00 when le is set and 00 00 00 08 when not.
void Put(std::string& s, size_t at, uint32_t v, int width, bool le)
{
    for (int i = 0; i < width; ++i)
        s[at + i] = char(le ? (v >> (8 * i)) & 0xFF : (v >> (8 * (width - 1 - i))) & 0xFF);
}

// "Exif\0\0", a TIFF header, IFD0 with an orientation, IFD1 naming the thumbnail, then the thumbnail.
// cyclic makes IFD1's next-directory offset point back at IFD0.
std::string ExifPayload(bool le, int orientation, const std::string& thumb, bool cyclic = false)
{
    // The header takes 8 bytes, IFD0 18 (count 2, one entry of 12, next offset 4) and IFD1 30 (2 +
    // 2 * 12 + 4), 56 in all. Offsets count from the start of this header, not from "Exif".
    std::string t(8 + 18 + 30, '\0');
    t[0] = t[1] = le ? 'I' : 'M';
    Put(t, 2, 42, 2, le);
    Put(t, 4, 8, 4, le);
    Put(t, 8, 1, 2, le);
    Put(t, 10, 274, 2, le);
    Put(t, 12, 3, 2, le);
    Put(t, 14, 1, 4, le);
    // A short fills only the first two bytes of the four-byte value field; the other two stay zero
    // from the fill.
    Put(t, 18, uint32_t(orientation), 2, le);
    Put(t, 22, 26, 4, le); // IFD1 follows
    Put(t, 26, 2, 2, le);
    Put(t, 28, 513, 2, le);
    Put(t, 30, 4, 2, le);
    Put(t, 32, 1, 4, le);
    // The thumbnail is appended right after the 56 bytes, so this offset must change whenever a
    // directory grows or shrinks.
    Put(t, 36, 56, 4, le);
    Put(t, 40, 514, 2, le);
    Put(t, 42, 4, 2, le);
    Put(t, 44, 1, 4, le);
    Put(t, 48, uint32_t(thumb.size()), 4, le);
    Put(t, 52, cyclic ? 8 : 0, 4, le);
    return std::string("Exif\0\0", 6) + t + thumb;
}

std::string WithSegment(const std::string& jpeg, unsigned char marker, const std::string& payload)
{
    // A segment's length counts its own two bytes but not the marker, and is big-endian whatever
    // the Exif byte order. Two bytes hold at most 65535, so a payload may have up to 65533.
    const size_t length = payload.size() + 2;
    std::string seg{char(0xFF), char(marker), char(length >> 8), char(length & 0xFF)};
    // The first two bytes are the start-of-image marker; the new segment goes directly behind it,
    // ahead of the segments the encoder wrote.
    return jpeg.substr(0, 2) + seg + payload + jpeg.substr(2);
}
} // namespace

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const std::string thumb = Jpeg(160, 120, 20);
    seeds.emplace_back("plain", Jpeg(64, 48, 200));
    seeds.emplace_back("exif-le", WithSegment(Jpeg(320, 240, 200), 0xE1, ExifPayload(true, 6, thumb)));
    seeds.emplace_back("exif-be", WithSegment(Jpeg(320, 240, 200), 0xE1, ExifPayload(false, 8, thumb)));
    std::string cyclic = WithSegment(Jpeg(64, 64, 100), 0xE1, ExifPayload(false, 3, Jpeg(16, 16, 9), true));
    // Absurd frame size on top of the cyclic directories.
    const size_t sof = cyclic.find("\xFF\xC0");
    if (sof != std::string::npos)
        Put(cyclic, sof + 5, 0xFFDCFFDC, 4, false);
    seeds.emplace_back("cyclic-absurd", cyclic);
    // The explicit 14 keeps the zero that ends the name; the segment then stops right after the
    // "8BIM" signature.
    seeds.emplace_back("app13", WithSegment(Jpeg(32, 32, 50), 0xED, std::string("Photoshop 3.0\0", 14) + "8BIM"));
}
