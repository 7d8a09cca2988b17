// Camera pictures straight through libjpeg: Exif thumbnails and orientation, decoding scaled down by the
// library's DCT scaling, and writing a picture upright with a fresh Exif thumbnail.
//
// Pixels travel between these functions as RGB buffers: width x height pixels, rows top to bottom,
// 3 bytes per pixel (red, green, blue), no padding. Buffers are allocated with malloc and freed with free,
// so a wxImage can take one over without copying.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdio>
#include <vector>

class WXDLLIMPEXP_FWD_CORE wxImage;
class WXDLLIMPEXP_FWD_CORE wxBitmap;
struct jpeg_compress_struct;

// Holds one RGB buffer (owned) with its size.
class gaImage
{
public:
    gaImage(unsigned char* buffer, int width, int height);
    ~gaImage();
    gaImage(const gaImage&) = delete;
    gaImage& operator=(const gaImage&) = delete;

    unsigned char* m_buffer;
    int m_width;
    int m_height;
};

// Exif numbers in the byte order of the data: littleEndian is true for "II", false for "MM".
// The file readers return 0 at the end of the file (test feof); ReadExifShort sign-extends from 16 bits.
int ReadExifShort(FILE* file, bool littleEndian);
wxUint32 ReadExifLong(FILE* file, bool littleEndian);
unsigned GetExifShort(const unsigned char* data, bool littleEndian);
wxUint32 GetExifLong(const unsigned char* data, bool littleEndian);
void PutExifShort(unsigned char* data, unsigned value, bool littleEndian);
void PutExifLong(unsigned char* data, wxUint32 value, bool littleEndian);

// Fills the image with the file's Exif thumbnail when it fills the box (boxes up to 200 x 200 only), else
// with the whole picture decoded to fit the box. The image is left untouched when the file cannot be
// opened, and empty when nothing could be decoded; true when the image holds a picture.
bool LoadExifThumbnail(const wxString& filename, const wxSize& maxSize, wxImage& image);
// The same for a file already open for reading (from its start).
bool LoadExifThumbnailFromFile(FILE* file, const wxSize& maxSize, wxImage& image);

// The Exif orientation (1 to 8 in sound files); 1 when the file has none. False when it cannot be opened.
bool ReadExifOrientation(const wxString& filename, int& orientation);
bool ReadExifOrientationFromFile(FILE* file, int& orientation);

// Decodes the JPEG starting at the file's position, scaled by the library (1/2, 1/4, 1/8) and then
// resampled to fit maxSize (never enlarged; a size with a component below 1 means no limit). Returns a new
// RGB buffer and its size, or null when the data is damaged, ends early or is implausibly large.
unsigned char* DecodeJpegScaled(FILE* file, const wxSize& maxSize, wxSize& size);

// Replaces the buffer by a bilinear resampling of it to newWidth x newHeight.
bool ResampleRgbBilinear(unsigned char*& buffer, int& width, int& height, int newWidth, int newHeight);

// Turns the buffer clockwise by 90, 180 or 270 degrees (angles are taken modulo 360); other angles leave
// it as it is. The size is swapped for quarter turns.
bool RotateRgb(unsigned char*& buffer, wxSize& size, int angle);

// Writes the source picture fitted into maxSize and turned upright after its Exif orientation, at 300 dpi
// and quality 70, with an Exif thumbnail. The target may be the source itself.
bool WriteOrientedJpeg(const wxString& source, const wxString& target, const wxSize& maxSize,
                       const wxSize& thumbnailSize, int thumbnailQuality);

// Writes the buffer as a JPEG with a JFIF density (when density > 0), an Exif thumbnail and the source
// file's first APP13 segment. The file is written beside the target and then moved over it, so a failure
// leaves the old target whole.
bool WriteJpegWithExifThumbnail(const wxString& target, const wxString& source, int density, int quality,
                                int width, int height, const unsigned char* buffer, int thumbnailWidth,
                                int thumbnailHeight, int thumbnailQuality);

// Writes an Exif APP1 segment holding a thumbnail of the buffer into a started compressor. False (and
// nothing written) when no thumbnail small enough for a segment could be made.
bool AddExifThumbnail(jpeg_compress_struct* cinfo, int thumbnailQuality, const wxSize& pictureSize,
                      const unsigned char* buffer, const wxSize& maxThumbnailSize);

// The APP1 payload that carries a JPEG thumbnail: "Exif\0\0", a little-endian TIFF header and one
// directory naming the thumbnail's offset and length, then the thumbnail, padded to an even length.
// False when it would not fit into one segment.
bool MakeExifThumbnailPayload(const unsigned char* jpeg, size_t length, std::vector<unsigned char>& payload);

// Decodes the file scaled to fit maxSize into the bitmap; leaves the bitmap unchanged on failure.
bool LoadJpegAsBitmap(const wxString& filename, const wxSize& maxSize, wxBitmap& bitmap);
