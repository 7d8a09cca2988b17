// Feeds bytes as the source picture of the upright writer, which reads the source three times (its Exif
// orientation, the picture scaled, and its APP13 segment to copy) and writes a new file. The Exif scan and
// the decoder alone are fuzzed from memory by jpeg_exif; this target covers what the writer reads and
// checks that whatever it wrote is a sound picture the readers take back.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "images/jpegexif.h"

#include <wx/image.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
const std::string& WorkFolder()
{
    static const std::string folder = qmFuzzWorkFolder("jpeg-upright");
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string in = WorkFolder() + "/in.jpg";
    const std::string out = WorkFolder() + "/out.jpg";
    if (!qmFuzzWriteFile(in, data, size))
        abort();
    unlink(out.c_str());
    if (!WriteOrientedJpeg(in, out, wxSize(48, 48), wxSize(16, 16), 60))
        return 0;

    // The copy is upright and carries its own thumbnail, so it reads back with no orientation and
    // decodes within the box it was written for.
    int orientation = 0;
    wxImage check;
    if (!ReadExifOrientation(out, orientation) || orientation != 1 ||
        !LoadExifThumbnail(out, wxSize(48, 48), check) || check.GetWidth() > 48 || check.GetHeight() > 48)
    {
        fprintf(stderr, "the upright copy does not read back (orientation %d)\n", orientation);
        abort();
    }
    return 0;
}

// Seeds: pictures made by the writer, with Exif directories added in either byte order, an APP13
// segment for the copy, and a directory chain that loops.
namespace {
std::string Short(unsigned v, bool le)
{
    std::string s(2, '\0');
    PutExifShort(reinterpret_cast<unsigned char*>(&s[0]), v, le);
    return s;
}

std::string Long(wxUint32 v, bool le)
{
    std::string s(4, '\0');
    PutExifLong(reinterpret_cast<unsigned char*>(&s[0]), v, le);
    return s;
}

// "Exif\0\0", the TIFF header and one directory of (tag, type, count, value) entries; nextOffset 0 ends
// the chain. A short's value sits in the first two bytes of the value field.
std::string ExifPayload(bool le, const std::vector<std::vector<wxUint32>>& entries, wxUint32 nextOffset = 0)
{
    std::string p("Exif\0\0", 6);
    p += le ? "II" : "MM";
    p += Short(42, le) + Long(8, le) + Short(unsigned(entries.size()), le);
    for (const auto& e : entries)
    {
        p += Short(e[0], le) + Short(e[1], le) + Long(e[2], le);
        p += e[1] == 3 && e[2] == 1 ? Short(e[3], le) + std::string(2, '\0') : Long(e[3], le);
    }
    return p + Long(nextOffset, le);
}

std::string Segment(unsigned char marker, const std::string& payload)
{
    std::string s;
    s += char(0xFF);
    s += char(marker);
    s += char((payload.size() + 2) >> 8);
    s += char((payload.size() + 2) & 0xFF);
    return s + payload;
}

std::string AfterStart(const std::string& jpeg, const std::string& segment)
{
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

std::string WritePicture(int width, int height, const std::string& source)
{
    std::vector<unsigned char> rgb(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            unsigned char* p = &rgb[(size_t(y) * width + x) * 3];
            p[0] = (unsigned char)(x * 255 / width);
            p[1] = (unsigned char)(y * 255 / height);
            p[2] = (unsigned char)((x + y) * 4);
        }
    const std::string target = WorkFolder() + "/seed.jpg";
    if (!WriteJpegWithExifThumbnail(target, source, 72, 80, width, height, rgb.data(), 32, 32, 70))
        return std::string();
    std::string bytes = qmFuzzReadFile(target);
    unlink(target.c_str());
    return bytes;
}
} // namespace

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const std::string plain = WritePicture(48, 36, std::string());
    if (plain.empty())
        return;
    seeds.emplace_back("with-thumbnail", plain);
    // Orientation 6 as a short, big-endian, ahead of the writer's own Exif segment.
    seeds.emplace_back("rotated-mm", AfterStart(plain, Segment(0xE1, ExifPayload(false, {{274, 3, 1, 6}}))));
    seeds.emplace_back("rotated-ii-two-entries",
                       AfterStart(plain, Segment(0xE1, ExifPayload(true, {{274, 3, 1, 8}, {513, 4, 1, 4000}}))));
    // The next-directory offset points back at the first directory.
    seeds.emplace_back("looping-chain", AfterStart(plain, Segment(0xE1, ExifPayload(true, {{274, 3, 1, 3}}, 8))));
    std::string app13("Photoshop 3.0\0" "8BIM\x04\x04\0\0\0\0\0\x08" "caption!", 34);
    const std::string withApp13 = AfterStart(plain, Segment(0xED, app13));
    seeds.emplace_back("app13", withApp13);
    // A second picture whose source carried the APP13 segment, so the copy is in it.
    const std::string source = WorkFolder() + "/source.jpg";
    if (qmFuzzWriteFile(source, withApp13))
    {
        const std::string copied = WritePicture(20, 30, source);
        if (!copied.empty())
            seeds.emplace_back("app13-copied", copied);
        unlink(source.c_str());
    }
}
