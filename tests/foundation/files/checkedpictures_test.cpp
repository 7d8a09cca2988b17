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
