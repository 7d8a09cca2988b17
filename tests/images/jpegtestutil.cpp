/*
 * Builds JPEG files and Exif data in memory, damaged on purpose where a test needs it. libjpeg
 * compresses the picture, the Exif payload is laid out byte by byte in either byte order, and the
 * payload is then spliced into the finished JPEG as a segment.
 */
#include "jpegtestutil.h"

#include <cstdio>
#include <cstdlib>

extern "C" {
#include <jpeglib.h>
}

std::string qmMakeJpeg(int width, int height, const std::function<qmRgb(int x, int y)>& pixel, int quality,
                       bool grey)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // With a null buffer libjpeg allocates the output itself and enlarges it as needed; out and
    // outSize are final only after jpeg_finish_compress, and the buffer is ours to free.
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(size_t(width) * (grey ? 1 : 3));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const qmRgb c = pixel(x, y);
            if (grey)
                row[x] = c.r;
            else
            {
                row[3 * x] = c.r;
                row[3 * x + 1] = c.g;
                row[3 * x + 2] = c.b;
            }
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string result(reinterpret_cast<char*>(out), outSize);
    free(out);
    return result;
}

std::string qmMakeSolidJpeg(int width, int height, qmRgb colour)
{
    return qmMakeJpeg(width, height, [colour](int, int) { return colour; });
}

namespace {
void Put16(std::string& s, size_t at, uint32_t v, bool le)
{
    if (le)
    {
        s[at] = char(v & 0xFF);
        s[at + 1] = char((v >> 8) & 0xFF);
    }
    else
    {
        s[at] = char((v >> 8) & 0xFF);
        s[at + 1] = char(v & 0xFF);
    }
}

void Put32(std::string& s, size_t at, uint32_t v, bool le)
{
    if (le)
    {
        Put16(s, at, v & 0xFFFF, true);
        Put16(s, at + 2, v >> 16, true);
    }
    else
    {
        Put16(s, at, v >> 16, false);
        Put16(s, at + 2, v & 0xFFFF, false);
    }
}

// Writes one directory at the end of tiff (offsets relative to its start) and returns where its
// next-directory field lies.
size_t AppendIfd(std::string& tiff, const std::vector<qmExifEntry>& entries, bool le)
{
    const size_t start = tiff.size();
    // Two entries take 2 + 24 + 4 = 30 bytes. The zero fill leaves the next-directory offset at 0,
    // which ends the chain unless the caller patches it.
    tiff.resize(start + 2 + 12 * entries.size() + 4, '\0');
    Put16(tiff, start, uint32_t(entries.size()), le);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const size_t e = start + 2 + 12 * i;
        const qmExifEntry& en = entries[i];
        Put16(tiff, e, en.tag, le);
        Put16(tiff, e + 2, en.type, le);
        Put32(tiff, e + 4, en.count, le);
        // A single short fills the first two bytes of the four-byte value field. For 6 in
        // big-endian that gives 00 06 00 00; Put32 would give 00 00 00 06, whose first short reads
        // as 0.
        if (en.type == 3 && en.count == 1)
        {
            Put16(tiff, e + 8, en.value, le);
            Put16(tiff, e + 10, 0, le);
        }
        else
            Put32(tiff, e + 8, en.value, le);
    }
    return start + 2 + 12 * entries.size();
}
} // namespace

std::string qmMakeExifPayload(bool le, const std::vector<qmExifEntry>& ifd0, const std::string& thumbnail)
{
    std::string tiff(8, '\0');
    tiff[0] = tiff[1] = le ? 'I' : 'M';
    Put16(tiff, 2, 42, le);
    Put32(tiff, 4, 8, le);
    const size_t next0 = AppendIfd(tiff, ifd0, le);
    if (!thumbnail.empty())
    {
        Put32(tiff, next0, uint32_t(tiff.size()), le);
        const size_t ifd1 = tiff.size();
        // Offsets count from the TIFF header. With an empty ifd0 the second directory starts at 14
        // and the thumbnail at 14 + 30 = 44.
        const uint32_t thumbOffset = uint32_t(ifd1 + 2 + 2 * 12 + 4);
        AppendIfd(tiff, {{513, 4, 1, thumbOffset}, {514, 4, 1, uint32_t(thumbnail.size())}}, le);
        tiff += thumbnail;
    }
    return std::string("Exif\0\0", 6) + tiff;
}

std::string qmInsertSegment(const std::string& jpeg, unsigned char marker, const std::string& payload)
{
    // The length field counts its own two bytes and is big-endian whatever the payload's byte
    // order, so a payload can have at most 65533 bytes.
    const size_t length = payload.size() + 2;
    std::string seg;
    seg += char(0xFF);
    seg += char(marker);
    seg += char(length >> 8);
    seg += char(length & 0xFF);
    seg += payload;
    // Goes directly after the two-byte start marker, so the segment inserted last comes first in
    // the file.
    return jpeg.substr(0, 2) + seg + jpeg.substr(2);
}

std::string qmPatchFrameSize(const std::string& jpeg, unsigned width, unsigned height)
{
    std::string s = jpeg;
    for (size_t i = 2; i + 9 < s.size(); ++i)
    {
        const unsigned char m = static_cast<unsigned char>(s[i + 1]);
        // After the marker come two length bytes and one precision byte, so the height lies at i +
        // 5 and the width at i + 7; 65500 is stored as FF DC.
        if (static_cast<unsigned char>(s[i]) == 0xFF && (m == 0xC0 || m == 0xC2))
        {
            s[i + 5] = char(height >> 8);
            s[i + 6] = char(height & 0xFF);
            s[i + 7] = char(width >> 8);
            s[i + 8] = char(width & 0xFF);
            break;
        }
    }
    return s;
}
