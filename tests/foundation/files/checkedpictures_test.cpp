// Every road by which a picture reaches the toolkit's decoders goes through the checks of the checked
// loader: the decoders registered with wxImage are the checked ones, so wxImage::LoadFile, wxImage's
// constructors, the count of pictures in a file and bitmaps made from files refuse what the checked
// loader refuses, and load what it loads.
#include <gtest/gtest.h>

#include "foundation/files/streamcopy.h"
#include "support/tempdir.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/wfstream.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Hands out its bytes and cannot go back, as a pipe does.
class CheckedPicturesPipe : public wxInputStream
{
public:
    explicit CheckedPicturesPipe(const std::string& bytes) : m_bytes(bytes) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t n = std::min(size, m_bytes.size() - m_at);
        if (n == 0)
            m_lasterror = wxSTREAM_EOF;
        memcpy(buffer, m_bytes.data() + m_at, n);
        m_at += n;
        return n;
    }

private:
    std::string m_bytes;
    size_t m_at = 0;
};

std::string CheckedPicturesEncoded(int width, int height, wxBitmapType type = wxBITMAP_TYPE_PNG)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 10);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}
} // namespace

TEST(CheckedPictures, EveryDecoderRegisteredIsBehindTheChecks)
{
    EXPECT_TRUE(qmImageHandlersAreChecked());
    // Registering the toolkit's decoders again (as older code and libraries do) adds none beside them.
    {
        wxLogNull quiet; // the toolkit notes each second decoder it leaves out
        wxInitAllImageHandlers();
    }
    EXPECT_TRUE(qmImageHandlersAreChecked());
    // A decoder registered afterwards is put behind them by the next call.
    wxImageHandler* png = wxImage::FindHandler(wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(png);
    const wxString name = png->GetName();
    ASSERT_TRUE(wxImage::RemoveHandler(name));
    wxImage::AddHandler(new wxPNGHandler);
    EXPECT_FALSE(qmImageHandlersAreChecked());
    qmCheckImageHandlers();
    EXPECT_TRUE(qmImageHandlersAreChecked());
    EXPECT_EQ(wxImage::FindHandler(wxBITMAP_TYPE_PNG)->GetName(), name);
    EXPECT_EQ(wxImage::FindHandler(wxT("png"), wxBITMAP_TYPE_ANY)->GetType(), wxBITMAP_TYPE_PNG);
}

// The 43-byte GIF whose one frame claims 670 million pixels took 2.6 GiB and 17 s through the toolkit's
// own loading; a PNM header without a size made its decoder assert. Each road refuses them (and a PNG
// whose chunk runs past its end), and takes a sound picture.
TEST(CheckedPictures, EveryRoadRefusesWhatTheChecksRefuse)
{
    qmTempDir dir;
    const std::string hugeGif = qmReadFileBytes(qmTestDataDir() + wxT("/pictures/gif-frame-of-670-million-pixels.gif"));
    ASSERT_EQ(hugeGif.size(), 43u);
    // 321 bytes claiming 9,000 x 9,000 pixels behind a stray byte after the start marker, which the
    // decoder passes over; 891 bytes of IFF whose pixels claim more than the file holds (the decoder read
    // megabytes past its buffer).
    const std::string strayJpeg =
        qmReadFileBytes(qmTestDataDir() + wxT("/pictures/jpeg-stray-byte-after-start-marker-9000x9000.jpg"));
    ASSERT_EQ(strayJpeg.size(), 321u);
    const std::string longBodyIff = qmReadFileBytes(qmTestDataDir() + wxT("/pictures/iff-body-longer-than-file.iff"));
    ASSERT_EQ(longBodyIff.size(), 891u);
    // A sound IFF of 4 x 2 pixels in one unpacked bit plane, its chunks within the file.
    const std::string soundIff =
        std::string("FORM\0\0\0\x3aILBMBMHD\0\0\0\x14\0\x04\0\x02\0\0\0\0\x01\0\0\0\0\0\x0a\x0b\0\x04\0\x02"
                    "CMAP\0\0\0\x06\0\0\0\xff\xff\xff" "BODY\0\0\0\x04\xa0\0\x50\0", 66);
    // A sound PNG whose header claims 9,000 x 9,000 pixels: the decoder makes the picture and a row buffer
    // of four bytes a pixel before it reads one.
    std::string hugePng = CheckedPicturesEncoded(6, 4);
    hugePng.replace(16, 8, std::string("\0\0\x23\x28\0\0\x23\x28", 8));
    // An icon holding a PNG whose second chunk claims two gigabytes: the icon decoder hands it to the PNG
    // decoder unchecked.
    const std::string png = CheckedPicturesEncoded(16, 16);
    const auto icon = [](const std::string& picture) {
        const auto le = [](unsigned value, int bytes) {
            std::string out;
            for (int i = 0; i < bytes; ++i)
                out += char((value >> (8 * i)) & 0xFF);
            return out;
        };
        return le(0, 2) + le(1, 2) + le(1, 2) + std::string("\x10\x10\0\0", 4) + le(1, 2) + le(32, 2) +
               le(unsigned(picture.size()), 4) + le(22, 4) + picture;
    };
    const struct
    {
        const char* name;
        std::string bytes;
        wxBitmapType type;
        bool loads;
    } cases[] = {
        {"huge.gif", hugeGif, wxBITMAP_TYPE_GIF, false},
        {"sizeless.pnm", "P6\n0 0\n255\n", wxBITMAP_TYPE_PNM, false},
        {"sound.png", CheckedPicturesEncoded(6, 4), wxBITMAP_TYPE_PNG, true},
        {"huge.png", hugePng, wxBITMAP_TYPE_PNG, false},
        {"stray-byte.jpg", strayJpeg, wxBITMAP_TYPE_JPEG, false},
        {"long-body.iff", longBodyIff, wxBITMAP_TYPE_IFF, false},
        {"sound.iff", soundIff, wxBITMAP_TYPE_IFF, true},
        {"sound-png.ico", icon(png), wxBITMAP_TYPE_ICO, true},
        {"long-chunk-png.ico", icon(png.substr(0, 33) + std::string("\x7a\x7a\x7a\x7azzzz") + std::string(60, 'z')),
         wxBITMAP_TYPE_ICO, false},
        // A chunk after the header claiming two gigabytes in a file of a hundred bytes: the decoder read on
        // past the end for seconds.
        {"long-chunk.png",
         CheckedPicturesEncoded(6, 4).substr(0, 33) + std::string("\x7a\x7a\x7a\x7azzzz") + std::string(60, 'z'),
         wxBITMAP_TYPE_PNG, false},
        // A PCX header claiming 24,409 x 1,531 pixels in a file of a few hundred bytes, which the decoder
        // made whole before reading a pixel; the same kind of file with its pixels loads.
        {"sound.pcx", CheckedPicturesEncoded(6, 4, wxBITMAP_TYPE_PCX), wxBITMAP_TYPE_PCX, true},
        {"empty.pcx",
         std::string("\x0a\x05\x01\x08\0\0\x47\x4c\x58\x5f\x41\x52", 12) + std::string(53, '\0') + "\x01\x5a\x5f" +
             std::string(60, '\0') + std::string(300, 'G'),
         wxBITMAP_TYPE_PCX, false},
        // A PCX 100 pixels wide whose lines hold 8 bytes: the decoder read each row's pixels far past its line.
        {"short-lines.pcx",
         std::string("\x0a\x05\x01\x08\0\0\0\0\x63\0\x01\0", 12) + std::string(53, '\0') + std::string("\x01\x08\0", 3) +
             std::string(60, '\0') + std::string(200, '\x01'),
         wxBITMAP_TYPE_PCX, false},
    };
    wxLogNull quiet;
    for (const auto& c : cases)
    {
        const wxString path = dir.Write(c.name, c.bytes);
        for (wxBitmapType type : {wxBITMAP_TYPE_ANY, c.type})
        {
            wxImage loaded;
            EXPECT_EQ(c.loads, loaded.LoadFile(path, type) && loaded.IsOk()) << c.name;
            EXPECT_EQ(c.loads, wxImage(path, type).IsOk()) << c.name;
            wxFileInputStream file(path);
            EXPECT_EQ(c.loads, wxImage(file, type).IsOk()) << c.name;
            EXPECT_EQ(c.loads ? 1 : 0, wxImage::GetImageCount(path, type)) << c.name;
            wxBitmap bitmap;
            EXPECT_EQ(c.loads, qmLoadBitmapFileChecked(path, bitmap, type) && bitmap.IsOk()) << c.name;
        }
        // A stream that cannot go back is read whole and checked as well.
        CheckedPicturesPipe pipe(c.bytes);
        EXPECT_EQ(c.loads, wxImage(pipe, c.type).IsOk()) << c.name;
    }
    // A sound picture saved through a checked decoder reads back the same.
    wxImage sound(dir.File("sound.png"));
    ASSERT_TRUE(sound.IsOk());
    EXPECT_EQ(sound.GetSize(), wxSize(6, 4));
    EXPECT_EQ(sound.GetRed(5, 3), 200);
}

// Sizes read from a file are brought within the limits of a decoded picture before a picture is made
// at them, keeping their shape; sizes within them are left as they are.
TEST(CheckedPictures, SizesReadFromFilesAreBoundedKeepingTheirShape)
{
    const struct
    {
        double width, height;
        wxSize bounded;
    } within[] = {
        {398, 298, wxSize(398, 298)},
        {32767, 2048, wxSize(32767, 2048)},
        {8192, 8192, wxSize(8192, 8192)},
        {40000, 10, wxSize(32767, 8)},
        {1e300, 1, wxSize(32767, 1)},
        {0, 0, wxSize(1, 1)},
        {-5, 20, wxSize(1, 20)},
        {std::numeric_limits<double>::quiet_NaN(), 20, wxSize(1, 20)},
    };
    for (const auto& c : within)
        EXPECT_EQ(qmBoundPictureSize(c.width, c.height), c.bounded) << c.width << " x " << c.height;
    EXPECT_TRUE(qmPictureSizeIsSane(32767, 2048));
    EXPECT_FALSE(qmPictureSizeIsSane(32768, 1));
    EXPECT_FALSE(qmPictureSizeIsSane(8193, 8192));
    EXPECT_FALSE(qmPictureSizeIsSane(0, 5));

    // A 400 x 300 picture in a note 131,274 wide (38.8 GB asked), and a 4 x 3 one in a note 9,728 wide:
    // as large as the limits allow, in the same shape.
    for (const double width : {131272.0, 9726.0})
    {
        const wxSize bounded = qmBoundPictureSize(width, width * 3 / 4);
        EXPECT_TRUE(qmPictureSizeIsSane(bounded.x, bounded.y)) << width;
        EXPECT_GT(double(bounded.x) * bounded.y, 0.99 * (1 << 26)) << width;
        EXPECT_NEAR(double(bounded.y) / bounded.x, 0.75, 0.001) << width;
    }
}

// The GIF writer copies a palette into a table of 256 colours on the stack and asserts on a pixel whose
// colour is not in it: a decoded picture (an IFF of many planes) can have either. Every save through the
// registered writers refuses such a picture instead of overrunning the table or asserting.
TEST(CheckedPictures, TheGifWriterIsHandedOnlyWhatItCanTake)
{
    const auto paletted = [](int colours, bool coversPixels) {
        wxImage image(4, 2);
        std::vector<unsigned char> r(colours), g(colours), b(colours);
        for (int i = 0; i < colours; ++i)
            r[i] = static_cast<unsigned char>(i % 256), g[i] = static_cast<unsigned char>(i / 256), b[i] = 7;
        image.SetRGB(wxRect(0, 0, 4, 2), 1, 0, coversPixels ? 7 : 8);
        image.SetPalette(wxPalette(colours, r.data(), g.data(), b.data()));
        return image;
    };
    const struct
    {
        const char* what;
        wxImage image;
        bool taken;
    } cases[] = {
        {"a palette of two colours holding every pixel's", paletted(2, true), true},
        {"a picture without a palette", wxImage(4, 2), true},
        {"a palette of 300 colours", paletted(300, true), false},
        {"a pixel whose colour the palette lacks", paletted(2, false), false},
        {"a picture that is not ok", wxImage(), false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.taken, qmGifWriterCanTake(c.image)) << c.what;
        // wxImage::SaveFile itself asserts on a picture that is not ok before any writer is asked.
        if (c.taken || !c.image.IsOk())
            continue;
        wxMemoryOutputStream out;
        wxImage image = c.image;
        EXPECT_FALSE(image.SaveFile(out, wxBITMAP_TYPE_GIF)) << c.what;
    }
}

// A photograph, or a picture the program drew, has no palette: a GIF save of it gets one made, with the
// transparent pixels kept as a mask colour of their own, and reads back as the same picture.
TEST(CheckedPictures, AGifIsMadeOfAPictureWithoutAPalette)
{
    const auto photograph = [](bool transparentCorner) {
        wxImage image(64, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                image.SetRGB(x, y, static_cast<unsigned char>(x * 4), static_cast<unsigned char>(y * 5), 90);
        if (transparentCorner)
        {
            image.InitAlpha();
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    image.SetAlpha(x, y, x < 8 && y < 8 ? 0 : 255);
        }
        return image;
    };
    for (bool transparentCorner : {false, true})
    {
        SCOPED_TRACE(transparentCorner ? "with a transparent corner" : "opaque");
        const wxImage picture = photograph(transparentCorner);
        wxImage indexed;
        ASSERT_TRUE(qmMakeGifReady(picture, indexed));
        EXPECT_TRUE(qmGifWriterCanTake(indexed));
        EXPECT_LE(indexed.GetPalette().GetColoursCount(), 256);

        wxMemoryOutputStream out;
        wxImage saved = picture;
        ASSERT_TRUE(saved.SaveFile(out, wxBITMAP_TYPE_GIF));
        wxMemoryInputStream in(out);
        wxImage read;
        ASSERT_TRUE(read.LoadFile(in, wxBITMAP_TYPE_GIF));
        ASSERT_EQ(picture.GetSize(), read.GetSize());
        EXPECT_EQ(transparentCorner, read.HasMask());
        if (transparentCorner)
        {
            EXPECT_TRUE(read.IsTransparent(3, 3));
            EXPECT_FALSE(read.IsTransparent(40, 30));
        }
        // Near the colours it had: 256 colours for a smooth picture.
        EXPECT_NEAR(picture.GetRed(40, 30), read.GetRed(40, 30), 24);
        EXPECT_NEAR(picture.GetGreen(40, 30), read.GetGreen(40, 30), 24);
    }
    wxImage untouched;
    EXPECT_FALSE(qmMakeGifReady(wxImage(), untouched));
    EXPECT_FALSE(untouched.IsOk());
}

namespace
{
std::string CheckedPicturesLe(unsigned long long value, size_t bytes)
{
    std::string out;
    for (size_t i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string CheckedPicturesBe(unsigned long long value, size_t bytes)
{
    std::string out = CheckedPicturesLe(value, bytes);
    return std::string(out.rbegin(), out.rend());
}

// A bitmap's information header (40 bytes), its colour table of two colours (red and blue) when it has
// one, and its pixels.
std::string CheckedPicturesDib(long width, long height, unsigned bits, unsigned compression,
                               const std::string& pixels, unsigned colours = 2)
{
    std::string dib = CheckedPicturesLe(40, 4) + CheckedPicturesLe(static_cast<unsigned long>(width), 4) +
                      CheckedPicturesLe(static_cast<unsigned long>(height), 4) + CheckedPicturesLe(1, 2) +
                      CheckedPicturesLe(bits, 2) + CheckedPicturesLe(compression, 4) +
                      CheckedPicturesLe(pixels.size(), 4) + std::string(8, '\0') +
                      CheckedPicturesLe(bits <= 8 ? colours : 0, 4) + std::string(4, '\0');
    if (bits <= 8)
        for (unsigned i = 0; i < colours; ++i)
            dib += i % 2 ? std::string("\xff\0\0\0", 4) : std::string("\0\0\xff\0", 4);
    return dib + pixels;
}

// A BMP file of a two-colour table and the pixels given.
std::string CheckedPicturesBmpOf(long width, long height, unsigned bits, unsigned compression, const std::string& pixels)
{
    const std::string dib = CheckedPicturesDib(width, height, bits, compression, pixels);
    const size_t pixelsAt = 14 + dib.size() - pixels.size();
    return "BM" + CheckedPicturesLe(14 + dib.size(), 4) + std::string(4, '\0') + CheckedPicturesLe(pixelsAt, 4) + dib;
}

// An icon (kind 1) or cursor (kind 2) directory of pictures at the offsets given (into the bytes after the
// directory), of one picture when none are given.
std::string CheckedPicturesIcon(unsigned kind, const std::string& pictures, const std::vector<size_t>& offsets = {0})
{
    std::string icon = CheckedPicturesLe(0, 2) + CheckedPicturesLe(kind, 2) + CheckedPicturesLe(offsets.size(), 2);
    for (size_t offset : offsets)
        icon += std::string("\x10\x10\0\0", 4) + CheckedPicturesLe(1, 2) + CheckedPicturesLe(32, 2) +
                CheckedPicturesLe(pictures.size() - offset, 4) + CheckedPicturesLe(6 + 16 * offsets.size() + offset, 4);
    return icon + pictures;
}

// Pictures of 64 by 64 8-bit pixels, each of its own header, that all share one colour table and one set
// of pixels: each header is made as long as it takes to end where the last one does.
std::string CheckedPicturesSharingPixels(size_t count, std::vector<size_t>& offsets)
{
    const std::string shared = CheckedPicturesDib(64, 128, 8, 0, std::string(64 * 64 + 64 * 8, '\x01')).substr(40);
    std::string pictures;
    for (size_t i = 0; i < count; ++i)
    {
        offsets.push_back(pictures.size());
        const std::string header = CheckedPicturesDib(64, 128, 8, 0, "").substr(0, 40);
        pictures += CheckedPicturesLe(40 * (count - i), 4) + header.substr(4);
    }
    return pictures + shared;
}

// An IFF picture 16 pixels wide of one bit plane and a two-colour table, or of the planes given and no table.
std::string CheckedPicturesIff(unsigned rows, unsigned compression, unsigned transparent, const std::string& body,
                               unsigned planesWithoutTable = 0)
{
    const auto chunk = [](const char* name, const std::string& data) {
        return std::string(name) + CheckedPicturesBe(data.size(), 4) + data + (data.size() % 2 ? std::string(1, '\0') : "");
    };
    const std::string header = CheckedPicturesBe(16, 2) + CheckedPicturesBe(rows, 2) + std::string(4, '\0') +
                               static_cast<char>(planesWithoutTable ? planesWithoutTable : 1) + '\0' +
                               static_cast<char>(compression) + '\0' +
                               CheckedPicturesBe(transparent, 2) + "\x0a\x0b" + CheckedPicturesBe(16, 2) +
                               CheckedPicturesBe(rows, 2);
    const std::string chunks = chunk("BMHD", header) +
                               (planesWithoutTable ? "" : chunk("CMAP", std::string("\0\0\0\xff\xff\xff", 6))) +
                               chunk("BODY", body);
    return "FORM" + CheckedPicturesBe(4 + chunks.size(), 4) + "ILBM" + chunks;
}

// A TIFF of one page of grey pixels, one byte each, in either byte order; of a large one, the first 64.
std::string CheckedPicturesTiff(bool bigEndian, unsigned long width, unsigned long height, unsigned sizeType = 4)
{
    const auto n = [bigEndian](unsigned long long value, size_t bytes) {
        return bigEndian ? CheckedPicturesBe(value, bytes) : CheckedPicturesLe(value, bytes);
    };
    const auto entry = [&n](unsigned tag, unsigned type, unsigned long value) {
        return n(tag, 2) + n(type, 2) + n(1, 4) + (type == 3 ? n(value, 2) + n(0, 2) : n(value, 4));
    };
    const unsigned long pixels = std::min<unsigned long>(width * height, 64);
    const unsigned long pixelsAt = 8 + 2 + 9 * 12 + 4;
    std::string tiff = (bigEndian ? std::string("MM") : std::string("II")) + n(42, 2) + n(8, 4) + n(9, 2);
    tiff += entry(256, sizeType, width) + entry(257, sizeType, height) + entry(258, 3, 8) + entry(259, 3, 1) + entry(262, 3, 1) +
            entry(273, 4, pixelsAt) + entry(277, 3, 1) + entry(278, 4, std::min<unsigned long>(height, 2)) + entry(279, 4, pixels);
    return tiff + n(0, 4) + std::string(pixels, '\x80');
}

// A JPEG the toolkit writes, with the size in its frame header made what is given, and bytes that are no
// marker before that header (which the decoder looks past).
std::string CheckedPicturesJpegClaiming(unsigned width, unsigned height, const std::string& beforeFrame = "")
{
    std::string jpeg = CheckedPicturesEncoded(8, 8, wxBITMAP_TYPE_JPEG);
    const size_t frame = jpeg.find("\xff\xc0");
    if (frame == std::string::npos)
        return jpeg;
    if (width != 0)
        jpeg.replace(frame + 5, 4, CheckedPicturesBe(height, 2) + CheckedPicturesBe(width, 2));
    return jpeg.insert(frame, beforeFrame);
}
} // namespace

// What each decoder takes on trust from a picture, the checks make sure of before it decodes: colours
// that its table holds, runs of pixels that stay in their row or picture, a colour table that starts
// where the decoder keeps it, and sizes within the limits (icons, JPEG and TIFF are made whole at the
// size their headers give). Each of the refused pictures made a decoder read or write past its memory,
// crash or assert; a sound picture of each kind still loads.
TEST(CheckedPictures, WhatTheDecodersTakeOnTrustIsChecked)
{
    const std::string redBlue("\0\x01\0\0\x01\0\0\0", 8); // two rows of two 8-bit pixels, padded
    const std::string tgaMapped = std::string("\0\x01\x01\0\0\x02\0\x18\0\0\0\0\x02\0\x01\0\x08\0", 18) +
                                  std::string("\xff\0\0\0\xff\0", 6) + std::string("\0\x01", 2);
    std::string tgaTableLater = tgaMapped;
    tgaTableLater[3] = '\xc8'; // the table's first colour is colour 200
    const std::string icon24 = CheckedPicturesDib(2, 4, 24, 0, std::string(16, '\x40') + std::string(8, '\0'));
    const std::string icon8 = CheckedPicturesDib(64, 128, 8, 0, std::string(64 * 64 + 64 * 8, '\x01'));
    std::vector<size_t> sharingOffsets;
    const std::string sharing = CheckedPicturesSharingPixels(40, sharingOffsets);
    const struct
    {
        const char* what;
        std::string bytes;
        wxBitmapType type;
        bool loads;
    } cases[] = {
        {"a BMP of 8-bit pixels", CheckedPicturesBmpOf(2, 2, 8, 0, redBlue), wxBITMAP_TYPE_BMP, true},
        {"a BMP pixel naming colour 255 of two",
         CheckedPicturesBmpOf(2, 2, 8, 0, std::string("\xff\x01\0\0\x01\0\0\0", 8)), wxBITMAP_TYPE_BMP, false},
        {"a BMP 4-bit pixel naming colour 15 of two", CheckedPicturesBmpOf(2, 1, 4, 0, std::string("\x0f\0\0\0", 4)),
         wxBITMAP_TYPE_BMP, false},
        {"a packed BMP of 8-bit pixels",
         CheckedPicturesBmpOf(2, 2, 8, 1, std::string("\x02\x01\0\0\0\x02\x01\0\0\x01", 10)), wxBITMAP_TYPE_BMP, true},
        // Pixels given one by one, 255 of them in a row of two: the decoder wrote past the picture.
        {"a packed BMP row of 255 pixels", CheckedPicturesBmpOf(2, 2, 8, 1, std::string("\0\xff", 2) + std::string(256, '\x01') + std::string("\0\x01", 2)),
         wxBITMAP_TYPE_BMP, false},
        {"a packed 4-bit BMP row of 255 pixels", CheckedPicturesBmpOf(2, 2, 4, 2, std::string("\0\xff", 2) + std::string(128, '\x11') + std::string("\0\x01", 2)),
         wxBITMAP_TYPE_BMP, false},
        // Line ends and moves may go past the last row; a run there the decoder wrote before the picture.
        {"a packed BMP run after a move past the last row",
         CheckedPicturesBmpOf(2, 2, 8, 1, std::string("\0\x02\0\x50\x02\x01\0\x01", 8)), wxBITMAP_TYPE_BMP, false},
        {"a packed BMP run after line ends past the last row",
         CheckedPicturesBmpOf(2, 2, 8, 1, std::string(8, '\0') + std::string("\x02\x01\0\x01", 4)), wxBITMAP_TYPE_BMP, false},
        {"a packed BMP run naming colour 200", CheckedPicturesBmpOf(2, 1, 8, 1, std::string("\x02\xc8\0\x01", 4)),
         wxBITMAP_TYPE_BMP, false},
        {"an icon", CheckedPicturesIcon(1, icon24), wxBITMAP_TYPE_ICO, true},
        {"a cursor", CheckedPicturesIcon(2, icon24), wxBITMAP_TYPE_CUR, true},
        {"an icon holding a PNG", CheckedPicturesIcon(1, CheckedPicturesEncoded(3, 2)), wxBITMAP_TYPE_ICO, true},
        // Icons of no size, of a negative one, and beyond the limits: the decoder asserted.
        {"an icon of no size", CheckedPicturesIcon(1, CheckedPicturesDib(0, 0, 24, 0, std::string(24, '\0'))),
         wxBITMAP_TYPE_ICO, false},
        {"a cursor of a negative size", CheckedPicturesIcon(2, CheckedPicturesDib(-5, -8, 24, 0, std::string(24, '\0'))),
         wxBITMAP_TYPE_CUR, false},
        {"an icon of 30,000 by 30,000 pixels",
         CheckedPicturesIcon(1, CheckedPicturesDib(30000, 60000, 24, 0, std::string(64, '\0'))), wxBITMAP_TYPE_ICO, false},
        {"an icon pixel naming colour 255 of two",
         CheckedPicturesIcon(1, CheckedPicturesDib(2, 4, 8, 0, std::string("\xff\xff\0\0\0\0\0\0", 8) + std::string(8, '\0'))),
         wxBITMAP_TYPE_ICO, false},
        // Checking every picture of a directory over again made the check itself run for hours.
        {"an icon naming one picture forty times", CheckedPicturesIcon(1, icon8, std::vector<size_t>(40, 0)),
         wxBITMAP_TYPE_ICO, true},
        {"an icon of forty pictures sharing their pixels", CheckedPicturesIcon(1, sharing, sharingOffsets),
         wxBITMAP_TYPE_ICO, false},
        {"a TGA naming colours of its table", tgaMapped, wxBITMAP_TYPE_TGA, true},
        {"a TGA whose table starts at colour 200", tgaTableLater, wxBITMAP_TYPE_TGA, false},
        {"an IFF picture", CheckedPicturesIff(1, 0, 0, std::string("\xaa\x55", 2)), wxBITMAP_TYPE_IFF, true},
        {"a packed IFF picture", CheckedPicturesIff(2, 1, 0, std::string("\xff\xaa\x01\x12\x34", 5)), wxBITMAP_TYPE_IFF, true},
        {"an IFF run past the picture", CheckedPicturesIff(1, 1, 0, std::string("\x81\xff\x81\xff", 4)),
         wxBITMAP_TYPE_IFF, false},
        {"IFF bytes given past the picture", CheckedPicturesIff(1, 1, 0, "\x7f" + std::string(128, '\xaa')),
         wxBITMAP_TYPE_IFF, false},
        {"an IFF transparent colour 200 of two", CheckedPicturesIff(1, 0, 200, std::string("\xaa\x55", 2)),
         wxBITMAP_TYPE_IFF, false},
        // Without a table the decoder keeps a colour for each value of the planes.
        {"an IFF of four planes without a table", CheckedPicturesIff(1, 0, 15, std::string(8, '\xff'), 4),
         wxBITMAP_TYPE_IFF, true},
        {"an IFF transparent colour 58 of four planes without a table",
         CheckedPicturesIff(1, 0, 58, std::string(8, '\xff'), 4), wxBITMAP_TYPE_IFF, false},
        {"a JPEG", CheckedPicturesJpegClaiming(0, 0), wxBITMAP_TYPE_JPEG, true},
        {"a JPEG claiming 9,000 by 9,000 pixels", CheckedPicturesJpegClaiming(9000, 9000), wxBITMAP_TYPE_JPEG, false},
        {"a JPEG with bytes before its frame", CheckedPicturesJpegClaiming(0, 0, "\xbd\xbd\xbd"), wxBITMAP_TYPE_JPEG, true},
        {"a JPEG claiming 9,000 by 9,000 pixels behind bytes that are no marker",
         CheckedPicturesJpegClaiming(9000, 9000, "\xbd\xbd\xbd"), wxBITMAP_TYPE_JPEG, false},
        {"a TIFF", CheckedPicturesTiff(false, 4, 2), wxBITMAP_TYPE_TIFF, true},
        {"a TIFF in the other byte order", CheckedPicturesTiff(true, 4, 2), wxBITMAP_TYPE_TIFF, true},
        {"a TIFF claiming 9,000 by 9,000 pixels", CheckedPicturesTiff(false, 9000, 9000), wxBITMAP_TYPE_TIFF, false},
        {"a TIFF in the other order claiming 9,000 by 9,000", CheckedPicturesTiff(true, 9000, 9000), wxBITMAP_TYPE_TIFF,
         false},
        // The decoder takes the size as any whole number, signed too.
        {"a TIFF whose size is signed", CheckedPicturesTiff(false, 4, 2, 9), wxBITMAP_TYPE_TIFF, true},
        {"a TIFF claiming 9,000 by 9,000 pixels, signed", CheckedPicturesTiff(false, 9000, 9000, 9), wxBITMAP_TYPE_TIFF,
         false},
    };
    wxLogNull quiet;
    qmTempDir dir;
    for (const auto& c : cases)
    {
        for (wxBitmapType type : {wxBITMAP_TYPE_ANY, c.type})
        {
            wxMemoryInputStream in(c.bytes.data(), c.bytes.size());
            wxImage image;
            EXPECT_EQ(c.loads, wxLoadImageChecked(in, image, type) && image.IsOk()) << c.what;
        }
        const wxString path = dir.Write("picture", c.bytes);
        EXPECT_EQ(c.loads, wxImage(path, c.type).IsOk()) << c.what;
    }
}
