// Small JPEG files made in the tests themselves: pictures from a pixel function, hand-made Exif segments
// in either byte order, and segments spliced in after the start-of-image marker.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct qmRgb
{
    unsigned char r, g, b;
};

// Compresses a picture (3 components, or 1 for grey where only r is used).
std::string qmMakeJpeg(int width, int height, const std::function<qmRgb(int x, int y)>& pixel, int quality = 90,
                       bool grey = false);
std::string qmMakeSolidJpeg(int width, int height, qmRgb colour);

// One directory entry; value holds a short in its low 16 bits when type is 3 and count 1.
struct qmExifEntry
{
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    uint32_t value;
};

// An APP1 payload: "Exif\0\0", a TIFF header in the byte order, IFD0 with the entries, and, when a
// thumbnail is given, IFD1 with its offset (513) and length (514) followed by the thumbnail bytes.
std::string qmMakeExifPayload(bool littleEndian, const std::vector<qmExifEntry>& ifd0,
                              const std::string& thumbnail = std::string());

// Inserts a segment (marker, payload) right after the start-of-image marker.
std::string qmInsertSegment(const std::string& jpeg, unsigned char marker, const std::string& payload);

// Patches the size in the frame header (SOF0/SOF2).
std::string qmPatchFrameSize(const std::string& jpeg, unsigned width, unsigned height);
