// Exif orientation and thumbnails, scaled decoding and upright writing, on JPEG files made in the test.
#include "images/jpegexif.h"
#include "jpegtestutil.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

namespace {

const qmRgb kRed{230, 20, 20};
const qmRgb kBlue{20, 20, 230};

// Decodes a file for a box and hands back the size; the buffer is checked and freed.
wxSize DecodeFileSize(const wxString& path, const wxSize& box)
{
    FILE* fp = wxFopen(path, "rb");
    if (!fp)
        return wxSize(-1, -1);
    wxSize size(-1, -1);
    unsigned char* rgb = DecodeJpegScaled(fp, box, size);
    fclose(fp);
    if (!rgb)
        return wxSize(-1, -1);
    free(rgb);
    return size;
}

bool IsReddish(const wxImage& img, int x, int y)
{
    return img.GetRed(x, y) > 150 && img.GetBlue(x, y) < 100;
}
bool IsBluish(const wxImage& img, int x, int y)
{
    return img.GetBlue(x, y) > 150 && img.GetRed(x, y) < 100;
}

// A camera picture: a red 640 x 480 picture carrying a blue 160 x 120 Exif thumbnail and an orientation.
std::string CameraJpeg(bool littleEndian, int orientation = 1)
{
    const std::string thumb = qmMakeSolidJpeg(160, 120, kBlue);
    return qmInsertSegment(qmMakeSolidJpeg(640, 480, kRed), 0xE1,
                           qmMakeExifPayload(littleEndian, {{274, 3, 1, uint32_t(orientation)}}, thumb));
}

} // namespace

TEST(ExifOrientation, ReadInBothByteOrdersAndDefaultsToOne)
{
    qmTempDir dir;
    for (bool le : {true, false})
    {
        SCOPED_TRACE(le ? "II" : "MM");
        const wxString path = dir.Write(le ? "le.jpg" : "be.jpg", CameraJpeg(le, 6));
        int orientation = 0;
        EXPECT_TRUE(ReadExifOrientation(path, orientation));
        EXPECT_EQ(6, orientation); // a big-endian short is not read as 6 << 16
    }

    int orientation = 0;
    EXPECT_TRUE(ReadExifOrientation(dir.Write("plain.jpg", qmMakeSolidJpeg(8, 8, kRed)), orientation));
    EXPECT_EQ(1, orientation);
    orientation = 0;
    EXPECT_FALSE(ReadExifOrientation(dir.File("missing.jpg"), orientation));
    EXPECT_EQ(1, orientation);

    // A directory claiming more than 60 entries ends the search; the orientation stays 1.
    std::vector<qmExifEntry> many(61, qmExifEntry{1, 3, 1, 0});
    many.back() = {274, 3, 1, 8};
    const std::string crowded = qmInsertSegment(qmMakeSolidJpeg(8, 8, kRed), 0xE1, qmMakeExifPayload(true, many));
    EXPECT_TRUE(ReadExifOrientation(dir.Write("crowded.jpg", crowded), orientation));
    EXPECT_EQ(1, orientation);
}

TEST(ExifOrientation, DirectoryChainIsFollowedAndLastValueCounts)
{
    qmTempDir dir;
    // IFD0 says 3; a second directory (where a thumbnail is usually described) says 8.
    std::string payload = qmMakeExifPayload(true, {{274, 3, 1, 3}}, qmMakeSolidJpeg(8, 8, kBlue));
    // Put an orientation entry into IFD1 by replacing its thumbnail-length entry's tag.
    const size_t ifd1 = 6 + 8 + 2 + 12 + 4;
    payload[ifd1 + 2 + 12] = char(274 & 0xFF);
    payload[ifd1 + 2 + 12 + 1] = char(274 >> 8);
    payload[ifd1 + 2 + 12 + 2] = 3;
    payload[ifd1 + 2 + 12 + 8] = 8;
    payload[ifd1 + 2 + 12 + 9] = 0;
    int orientation = 0;
    ReadExifOrientation(dir.Write("chain.jpg", qmInsertSegment(qmMakeSolidJpeg(8, 8, kRed), 0xE1, payload)),
                        orientation);
    EXPECT_EQ(8, orientation);
}

TEST(ExifThumbnail, TakenOnlyWhenItFillsTheBox)
{
    qmTempDir dir;
    for (bool le : {true, false})
    {
        SCOPED_TRACE(le ? "II" : "MM");
        const wxString path = dir.Write("camera.jpg", CameraJpeg(le));
        wxImage image;

        // The 160 x 120 thumbnail fills a 160 x 160 box in width: it is used.
        ASSERT_TRUE(LoadExifThumbnail(path, wxSize(160, 160), image));
        EXPECT_EQ(wxSize(160, 120), image.GetSize());
        EXPECT_TRUE(IsBluish(image, 80, 60));

        // Smaller than a 200 x 200 box in both dimensions: the picture itself is decoded.
        ASSERT_TRUE(LoadExifThumbnail(path, wxSize(200, 200), image));
        EXPECT_EQ(wxSize(200, 150), image.GetSize());
        EXPECT_TRUE(IsReddish(image, 100, 75));

        // Boxes above 200 never look at the Exif data.
        ASSERT_TRUE(LoadExifThumbnail(path, wxSize(300, 300), image));
        EXPECT_EQ(wxSize(300, 225), image.GetSize());
        EXPECT_TRUE(IsReddish(image, 150, 100));
    }
}

TEST(ExifThumbnail, FailuresLeaveOrEmptyTheImage)
{
    qmTempDir dir;
    wxImage image(4, 4);
    EXPECT_FALSE(LoadExifThumbnail(dir.File("missing.jpg"), wxSize(100, 100), image));
    EXPECT_TRUE(image.IsOk()); // a file that cannot be opened leaves the image alone

    EXPECT_FALSE(LoadExifThumbnail(dir.Write("text.jpg", "not a picture at all"), wxSize(100, 100), image));
    EXPECT_FALSE(image.IsOk());

    // A broken thumbnail falls back to decoding the picture.
    const std::string broken = qmInsertSegment(qmMakeSolidJpeg(320, 240, kRed), 0xE1,
                                               qmMakeExifPayload(true, {}, std::string(200, 'x')));
    ASSERT_TRUE(LoadExifThumbnail(dir.Write("broken.jpg", broken), wxSize(160, 160), image));
    EXPECT_EQ(wxSize(160, 120), image.GetSize());
    EXPECT_TRUE(IsReddish(image, 10, 10));
}

// A hostile file: an Exif directory whose next-directory offset points back at itself, a thumbnail
// offset far outside the segment, and a frame header claiming 65,500 x 65,500 pixels with almost no data.
TEST(ExifThumbnail, CyclicDirectoriesAndAbsurdDimensionsEndCleanly)
{
    qmTempDir dir;
    std::string payload = qmMakeExifPayload(false, {{274, 3, 1, 6}, {513, 4, 1, 0x7FFFFFF0}});
    // IFD0 starts at offset 8; its next-directory field follows two entries.
    const size_t next = 6 + 8 + 2 + 2 * 12;
    payload[next] = 0;
    payload[next + 1] = 0;
    payload[next + 2] = 0;
    payload[next + 3] = 8;
    const std::string jpeg =
        qmInsertSegment(qmPatchFrameSize(qmMakeSolidJpeg(64, 64, kRed), 65500, 65500), 0xE1, payload);
    const wxString path = dir.Write("hostile.jpg", jpeg);

    const auto start = std::chrono::steady_clock::now();
    int orientation = 0;
    EXPECT_TRUE(ReadExifOrientation(path, orientation));
    EXPECT_EQ(6, orientation);
    wxImage image;
    EXPECT_FALSE(LoadExifThumbnail(path, wxSize(160, 160), image));
    EXPECT_FALSE(image.IsOk());
    EXPECT_EQ(wxSize(-1, -1), DecodeFileSize(path, wxSize(200, 200)));
    wxBitmap bitmap;
    EXPECT_FALSE(LoadJpegAsBitmap(path, wxSize(200, 200), bitmap));
    EXPECT_FALSE(WriteOrientedJpeg(path, dir.File("out.jpg"), wxSize(500, 500), wxSize(160, 160), 80));
    EXPECT_FALSE(wxFileExists(dir.File("out.jpg")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    // Plausible dimensions whose data ends early are damaged too, not a half-grey picture.
    const std::string whole = qmMakeJpeg(300, 200, [](int x, int y) { return qmRgb{uint8_t(x), uint8_t(y), 7}; });
    EXPECT_EQ(wxSize(300, 200), DecodeFileSize(dir.Write("whole.jpg", whole), wxSize(400, 400)));
    EXPECT_EQ(wxSize(-1, -1), DecodeFileSize(dir.Write("cut.jpg", whole.substr(0, whole.size() / 2)),
                                             wxSize(400, 400)));
    // Only the end marker missing: every line is there, so the picture is whole.
    EXPECT_EQ(wxSize(300, 200), DecodeFileSize(dir.Write("noend.jpg", whole.substr(0, whole.size() - 2)),
                                               wxSize(400, 400)));
}

TEST(DecodeJpegScaled, FitsIntoTheBoxWithoutEnlarging)
{
    qmTempDir dir;
    const struct
    {
        int w, h;
        wxSize box, expected;
    } cases[] = {
        {4000, 3000, {200, 200}, {200, 150}}, // decoded at 1/8 (500 x 375), then resampled
        {600, 400, {200, 200}, {200, 133}},   // decoded at 1/2
        {201, 150, {200, 200}, {200, 149}},   // full size
        {1001, 751, {200, 200}, {200, 149}},  // odd sizes are scaled by the library too (251 x 188)
        {120, 90, {200, 200}, {120, 90}},     // never enlarged
        {300, 600, {200, 200}, {100, 200}},   // height limits
        {50, 40, {-1, -1}, {50, 40}},         // no box: full size
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%dx%d", c.w, c.h).ToStdString());
        const wxString path = dir.Write("p.jpg", qmMakeSolidJpeg(c.w, c.h, kRed));
        EXPECT_EQ(c.expected, DecodeFileSize(path, c.box));
    }
}

TEST(DecodeJpegScaled, GreyPicturesBecomeRgb)
{
    qmTempDir dir;
    const std::string grey = qmMakeJpeg(16, 8, [](int, int) { return qmRgb{90, 0, 0}; }, 95, true);
    FILE* fp = wxFopen(dir.Write("grey.jpg", grey), "rb");
    ASSERT_TRUE(fp);
    wxSize size;
    unsigned char* rgb = DecodeJpegScaled(fp, wxSize(100, 100), size);
    fclose(fp);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(wxSize(16, 8), size);
    for (int i : {0, 50, 16 * 8 - 1})
    {
        EXPECT_NEAR(90, rgb[3 * i], 2);
        EXPECT_EQ(rgb[3 * i], rgb[3 * i + 1]);
        EXPECT_EQ(rgb[3 * i], rgb[3 * i + 2]);
    }
    free(rgb);
}

// An odd-sized picture above the decoding limit is only decodable when the library scales it, which the
// old rule (halve while both sides are even) never let it do.
TEST(DecodeJpegScaled, LargeOddPictureIsScaledByTheLibrary)
{
    qmTempDir dir;
    const std::string big = qmMakeJpeg(8193, 8193, [](int, int) { return qmRgb{128, 0, 0}; }, 50, true);
    EXPECT_EQ(wxSize(200, 200), DecodeFileSize(dir.Write("big.jpg", big), wxSize(200, 200)));
    EXPECT_EQ(wxSize(-1, -1), DecodeFileSize(dir.File("big.jpg"), wxSize(-1, -1)));
}

TEST(RgbBuffers, RotateTurnsClockwiseAndIgnoresOtherAngles)
{
    // 3 x 2 picture whose pixel (x, y) has red = 10 * (y * 3 + x).
    auto make = [] {
        unsigned char* b = static_cast<unsigned char*>(malloc(3 * 2 * 3));
        for (int i = 0; i < 6; ++i)
        {
            b[3 * i] = static_cast<unsigned char>(10 * i);
            b[3 * i + 1] = b[3 * i + 2] = 0;
        }
        return b;
    };
    auto red = [](const unsigned char* b, const wxSize& s, int x, int y) { return b[(y * s.x + x) * 3] / 10; };

    const struct
    {
        int angle;
        wxSize size;
        int topLeft, topRight, bottomLeft;
    } cases[] = {
        {90, {2, 3}, 3, 0, 5},   // the input's top-left ends at the top right
        {450, {2, 3}, 3, 0, 5},  // angles are taken modulo 360
        {-270, {2, 3}, 3, 0, 5}, //
        {180, {3, 2}, 5, 3, 2},  //
        {270, {2, 3}, 2, 5, 0},  // anticlockwise
        {45, {3, 2}, 0, 2, 3},   // unchanged
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.angle);
        unsigned char* b = make();
        wxSize size(3, 2);
        RotateRgb(b, size, c.angle);
        ASSERT_EQ(c.size, size);
        EXPECT_EQ(c.topLeft, red(b, size, 0, 0));
        EXPECT_EQ(c.topRight, red(b, size, size.x - 1, 0));
        EXPECT_EQ(c.bottomLeft, red(b, size, 0, size.y - 1));
        free(b);
    }
}

TEST(RgbBuffers, ResampleInterpolatesAndClampsAtTheEdges)
{
    // Two pixels 0 and 200 stretched to four: sample points 0.25, 0.75, 1.25, 1.75; the right edge holds
    // the last pixel instead of leaning back on the one before it.
    unsigned char* b = static_cast<unsigned char*>(malloc(6));
    const unsigned char src[6] = {0, 0, 0, 200, 200, 200};
    memcpy(b, src, 6);
    int w = 2, h = 1;
    ASSERT_TRUE(ResampleRgbBilinear(b, w, h, 4, 2));
    EXPECT_EQ(4, w);
    EXPECT_EQ(2, h);
    const int expected[4] = {50, 150, 200, 200};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(expected[i], b[(row * 4 + i) * 3 + 1]) << i;

    // Halving samples at the centre of each output pixel: source columns 1 and 3.
    int w2 = 4, h2 = 2;
    ASSERT_TRUE(ResampleRgbBilinear(b, w2, h2, 2, 1));
    EXPECT_EQ(150, b[0]);
    EXPECT_EQ(200, b[3]);

    EXPECT_FALSE(ResampleRgbBilinear(b, w2, h2, 0, 5)); // nothing changed
    EXPECT_EQ(2, w2);
    free(b);
}

TEST(ExifPayload, LayoutAndEvenLength)
{
    std::vector<unsigned char> payload;
    const std::string thumb(3001, '\x5A');
    ASSERT_TRUE(MakeExifThumbnailPayload(reinterpret_cast<const unsigned char*>(thumb.data()), thumb.size(), payload));
    ASSERT_EQ(3058u, payload.size());
    EXPECT_EQ(0, payload.back());
    EXPECT_EQ(0, memcmp(payload.data(), "Exif\0\0II\x2A\0\x08\0\0\0\x03\0", 16));
    EXPECT_EQ(259u, GetExifShort(&payload[16], true));
    EXPECT_EQ(6u, GetExifLong(&payload[24], true) & 0xFFFF);
    EXPECT_EQ(513u, GetExifShort(&payload[28], true));
    EXPECT_EQ(50u, GetExifLong(&payload[36], true));
    EXPECT_EQ(514u, GetExifShort(&payload[40], true));
    EXPECT_EQ(3001u, GetExifLong(&payload[48], true));
    EXPECT_EQ(0u, GetExifLong(&payload[52], true));
    EXPECT_EQ(0x5A, payload[56]);

    ASSERT_TRUE(MakeExifThumbnailPayload(reinterpret_cast<const unsigned char*>(thumb.data()), 3000, payload));
    EXPECT_EQ(3056u, payload.size());
    // More than one segment can carry.
    const std::string huge(70000, 'x');
    EXPECT_FALSE(MakeExifThumbnailPayload(reinterpret_cast<const unsigned char*>(huge.data()), huge.size(), payload));
}

TEST(ExifNumbers, BothByteOrders)
{
    unsigned char b[4];
    PutExifLong(b, 0x01020304, false);
    EXPECT_EQ(0, memcmp(b, "\x01\x02\x03\x04", 4));
    EXPECT_EQ(0x01020304u, GetExifLong(b, false));
    PutExifLong(b, 0x01020304, true);
    EXPECT_EQ(0, memcmp(b, "\x04\x03\x02\x01", 4));
    EXPECT_EQ(0x0102u, GetExifShort(b + 2, true));
    PutExifShort(b, 0xFFFE, false);
    qmTempDir dir;
    FILE* fp = wxFopen(dir.Write("n.bin", std::string(reinterpret_cast<char*>(b), 2)), "rb");
    ASSERT_TRUE(fp);
    EXPECT_EQ(-2, ReadExifShort(fp, false)); // sign-extended
    ReadExifShort(fp, false);
    EXPECT_TRUE(feof(fp));
    fclose(fp);
}

namespace {
struct JpegFacts
{
    bool ok = false;
    int width = 0, height = 0, xDensity = 0, densityUnit = 0;
};

JpegFacts ReadFacts(const std::string& bytes)
{
    JpegFacts f;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK)
    {
        f.ok = true;
        f.width = cinfo.image_width;
        f.height = cinfo.image_height;
        f.xDensity = cinfo.X_density;
        f.densityUnit = cinfo.density_unit;
    }
    jpeg_destroy_decompress(&cinfo);
    return f;
}
} // namespace

// The photo is its own target: it must be read whole before anything replaces it.
TEST(WriteOrientedJpeg, TurnsTheSourceUprightInPlace)
{
    qmTempDir dir;
    // 80 x 40: left half red, right half blue; stored sideways (orientation 6) in big-endian Exif, with an
    // APP13 segment that the rewrite must carry over.
    std::string jpeg = qmMakeJpeg(80, 40, [](int x, int) { return x < 40 ? kRed : kBlue; });
    const std::string app13 = "Photoshop 3.0\0" + std::string("8BIM-caption-data");
    jpeg = qmInsertSegment(jpeg, 0xED, app13);
    jpeg = qmInsertSegment(jpeg, 0xE1, qmMakeExifPayload(false, {{274, 3, 1, 6}}));
    const wxString path = dir.Write("photo.jpg", jpeg);

    ASSERT_TRUE(WriteOrientedJpeg(path, path, wxSize(1000, 1000), wxSize(16, 16), 80));

    const std::string written = qmReadFileBytes(path);
    const JpegFacts facts = ReadFacts(written);
    ASSERT_TRUE(facts.ok);
    EXPECT_EQ(40, facts.width);
    EXPECT_EQ(80, facts.height);
    EXPECT_EQ(1, facts.densityUnit);
    EXPECT_EQ(300, facts.xDensity);
    EXPECT_NE(std::string::npos, written.find("8BIM-caption-data"));

    int orientation = 0;
    ReadExifOrientation(path, orientation);
    EXPECT_EQ(1, orientation); // no orientation is written: it is upright as stored

    wxImage upright;
    ASSERT_TRUE(upright.LoadFile(path, wxBITMAP_TYPE_JPEG));
    EXPECT_TRUE(IsReddish(upright, 20, 10)); // the left side turned to the top
    EXPECT_TRUE(IsBluish(upright, 20, 70));

    // The new Exif thumbnail (16 x 8 after turning: 8 x 16) fills the box in height.
    wxImage thumb;
    ASSERT_TRUE(LoadExifThumbnail(path, wxSize(16, 16), thumb));
    EXPECT_EQ(wxSize(8, 16), thumb.GetSize());

    // Fitting into a smaller box while turning.
    ASSERT_TRUE(WriteOrientedJpeg(path, dir.File("small.jpg"), wxSize(20, 20), wxSize(8, 8), 80));
    const JpegFacts small = ReadFacts(qmReadFileBytes(dir.File("small.jpg")));
    EXPECT_EQ(10, small.width);
    EXPECT_EQ(20, small.height);
}

TEST(WriteOrientedJpeg, FailuresLeaveTheTargetAlone)
{
    qmTempDir dir;
    const wxString target = dir.Write("target.jpg", "old content");
    EXPECT_FALSE(WriteOrientedJpeg(dir.File("missing.jpg"), target, wxSize(100, 100), wxSize(16, 16), 80));
    EXPECT_FALSE(WriteOrientedJpeg(dir.Write("junk.jpg", "junk"), target, wxSize(100, 100), wxSize(16, 16), 80));
    EXPECT_EQ("old content", qmReadFileBytes(target));

    const wxString source = dir.Write("ok.jpg", qmMakeSolidJpeg(10, 10, kRed));
    EXPECT_FALSE(WriteOrientedJpeg(source, dir.File("no/such/folder/x.jpg"), wxSize(100, 100), wxSize(16, 16), 80));

    // Nothing but the files above is left behind (no temporary files).
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files);
    EXPECT_EQ(3u, files.size());
}

TEST(LoadJpegAsBitmap, DecodesScaledOrLeavesTheBitmap)
{
    qmTempDir dir;
    wxBitmap bitmap;
    ASSERT_TRUE(LoadJpegAsBitmap(dir.Write("a.jpg", qmMakeSolidJpeg(400, 100, kBlue)), wxSize(100, 100), bitmap));
    EXPECT_EQ(wxSize(100, 25), bitmap.GetSize());
    EXPECT_FALSE(LoadJpegAsBitmap(dir.File("missing.jpg"), wxSize(100, 100), bitmap));
    EXPECT_EQ(wxSize(100, 25), bitmap.GetSize());
}
