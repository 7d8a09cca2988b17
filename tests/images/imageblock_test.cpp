/*
 * Exercises a block of encoded picture bytes tagged with a type number through its stream and hex
 * forms, its copying, its making from files or pictures and its decoding, along with free helpers
 * for file types and raw buffers. Test data is either chosen bytes put straight into a block or a
 * small generated picture encoded in memory, and output is gathered into strings for byte
 * comparison. Encoding and decoding rely on wxWidgets' global list of image handlers, so the PNG
 * and JPEG handlers must be registered before a picture is encoded or decoded.
 */
#include "images/imageblock.h"

#include "foundation/files/datastreams.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/image.h>
#include <wx/mstream.h>

namespace
{
// CopyTo fills the string from the start of the stream's buffer. An empty stream skips it and
// gives an empty string.
std::string Collect(wxMemoryOutputStream& out)
{
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Red follows the column and green the row, so each pixel has its own colour. The largest values,
// 7 * 30 = 210 and 5 * 40 = 200, still fit an unsigned char.
wxImage TestImage()
{
    wxImage image(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 30), static_cast<unsigned char>(y * 40), 128);
    return image;
}

std::string EncodedBytes(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    return Collect(out);
}

wxImageBlock BlockOf(const std::string& bytes, int type)
{
    wxImageBlock block;
    // Each block gets a fresh array from new[] that nothing here frees, because SetData hands it
    // over to the block. Passing bytes.data() directly would give the block memory that belongs to
    // the string.
    unsigned char* data = new unsigned char[bytes.size()];
    memcpy(data, bytes.data(), bytes.size());
    block.SetData(data, bytes.size());
    block.SetImageType(type);
    return block;
}
}

TEST(ImageBlock, StreamFormBothWays)
{
    // The stored form is the type and the byte count, four bytes each with the lowest first, then
    // the bytes: 0F 00 00 00 03 00 00 00 AA BB CC is type 15 with 3 bytes, 8 + 3 = 11 in all. The
    // explicit lengths are needed because a string built from a plain literal would end at its
    // first zero byte.
    struct Case
    {
        const char* what;
        std::string content;
        int type;
        std::string stored;
        // Expected result of both writing and reading. An empty block has a complete eight-byte
        // form, yet both calls return false for it.
        bool hasData;
    } cases[] = {
        {"empty", "", -1, std::string("\xFF\xFF\xFF\xFF\0\0\0\0", 8), false},
        {"png bytes", "\xAA\xBB\xCC", 15, std::string("\x0F\0\0\0\x03\0\0\0\xAA\xBB\xCC", 11), true},
        {"jpeg bytes", "x", 17, std::string("\x11\0\0\0\x01\0\0\0x", 9), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxImageBlock block = c.content.empty() ? wxImageBlock() : BlockOf(c.content, c.type);
        wxMemoryOutputStream out;
        wxDataOutputStream data(out);
        EXPECT_EQ(c.hasData, block.WriteToDataStream(out, data));
        EXPECT_EQ(c.stored, Collect(out));

        wxMemoryInputStream in(c.stored.data(), c.stored.size());
        // Reading starts from a filled block, so the empty case also proves that old bytes and the
        // old type are replaced.
        wxImageBlock read = BlockOf("old", 1);
        EXPECT_EQ(c.hasData, read.ReadFromStream(in));
        EXPECT_EQ(c.type, read.GetImageType());
        EXPECT_EQ(c.content.size(), read.GetDataSize());
        EXPECT_TRUE(read == block);
        // Exactly the block's own form is consumed, so whatever follows it in a larger stream can
        // still be read.
        EXPECT_EQ(in.TellI(), static_cast<wxFileOffset>(c.stored.size()));
    }
}

TEST(ImageBlock, DamagedStreamFormNeverClaimsBytes)
{
    const std::string cases[] = {
        std::string("\x0F\0\0\0\x05\0\0\0\xAA\xBB", 10),          // fewer bytes than counted
        std::string("\x0F\0\0\0\xFF\xFF\xFF\xFF\xAA", 9),          // a count beyond the input and the cap
        std::string("\x0F\0\0\0\0\0\0\x10\xAA", 9),                 // 256 MiB announced, one byte present
        std::string("\x0F\0\0", 3),                                  // the header broken off
    };
    for (const std::string& bytes : cases)
    {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxDataInputStream data(in);
        wxImageBlock block = BlockOf("old", 1);
        EXPECT_FALSE(block.ReadFromDataStream(in, data));
        EXPECT_FALSE(block.Ok());
        EXPECT_EQ(0u, block.GetDataSize());
        // The return value alone cannot tell damage from a well-formed empty block, which gives
        // false too; the mark on the data stream records the damage.
        EXPECT_TRUE(wxIsDataStreamDamaged(data));
    }
}

TEST(ImageBlock, CopyEqualityAndHex)
{
    wxImageBlock a = BlockOf("\x01\xAB\xFF", 15);
    wxImageBlock b(a);
    EXPECT_TRUE(a == b);
    EXPECT_NE(a.GetData(), b.GetData());
    b.SetImageType(17);
    EXPECT_TRUE(a == b);  // the type is not compared
    wxImageBlock c = BlockOf("\x01\xAB\xFE", 15);
    EXPECT_FALSE(a == c);  // same size, other bytes
    EXPECT_FALSE(a == wxImageBlock());
    EXPECT_TRUE(wxImageBlock() == wxImageBlock());
    // Assigning or copying a block onto itself must keep its bytes; freeing the old buffer before
    // copying from it would lose them.
    a = a;
    EXPECT_EQ(3u, a.GetDataSize());
    a.Copy(a);
    EXPECT_TRUE(a == b);

    wxMemoryOutputStream out;
    EXPECT_TRUE(a.WriteHex(out));
    EXPECT_EQ("01ABFF", Collect(out));
    // Two digits make one byte, so the seven digits asked for give 7 / 2 = 3 bytes and the last
    // digit is dropped.
    const std::string hex = "01ABFF7";
    wxMemoryInputStream in(hex.data(), hex.size());
    wxImageBlock fromHex;
    EXPECT_TRUE(fromHex.ReadHex(in, 7, wxBITMAP_TYPE_GIF));
    EXPECT_EQ(3u, fromHex.GetDataSize());
    EXPECT_TRUE(fromHex == a);
    EXPECT_EQ(13, fromHex.GetImageType());
    // Only four of the six digits asked for are present. The read fails and also clears the three
    // bytes held from before.
    wxMemoryInputStream shortIn(hex.data(), 4);
    EXPECT_FALSE(fromHex.ReadHex(shortIn, 6, wxBITMAP_TYPE_GIF));
    EXPECT_FALSE(fromHex.Ok());
    // A damaged digit (or a zero byte) is refused, not handed to wxWidgets' assertion-checked conversion.
    for (const std::string& bad : {std::string("01AG"), std::string("0\0AB", 4), std::string("ab01")})
    {
        wxMemoryInputStream badIn(bad.data(), bad.size());
        // The 4 is the number of digits to read. Lowercase digits are accepted although WriteHex
        // produces uppercase ones.
        EXPECT_EQ(bad == "ab01", fromHex.ReadHex(badIn, 4, wxBITMAP_TYPE_GIF)) << bad;
    }
}

TEST(ImageBlock, TypesAndExtensions)
{
    // The numbers are wxBitmapType values, with -1 for an extension that is not known. Lookup
    // ignores case, and both functions have to agree.
    struct Case
    {
        const char* name;
        int type;
    } names[] = {{"a.JPEG", 17}, {"b.jpg", 17}, {"c.tiff", 11}, {"d.TIF", 11}, {"e.webp", -1}, {"noext", -1},
                 {"f.gif", 13}, {"g.bmp", 1}, {"h.png", 15}, {"i.xpm", 9}, {"j.pcx", 21}, {"k.ico", 3}};
    for (const Case& c : names)
    {
        EXPECT_EQ(c.type, wxImageBlock::DetermineImageType(c.name)) << c.name;
        EXPECT_EQ(c.type, GetImageTypeFromFilename(c.name)) << c.name;
    }
    // The two lookups differ where no extension is known: 99 gives png from the block's function
    // and an empty string from the free one. They also differ for type 3, where only the block's
    // function answers ico.
    struct Ext
    {
        int type;
        const char* forType;
        const char* forImageType;
    } exts[] = {{-1, "png", ""}, {3, "ico", ""}, {50, "png", ""}, {99, "png", ""}, {15, "png", "png"},
                {17, "jpg", "jpg"}, {11, "tif", "tif"}, {1, "bmp", "bmp"}, {21, "pcx", "pcx"}};
    for (const Ext& e : exts)
    {
        EXPECT_EQ(e.forType, wxImageBlock::GetExtensionForType(e.type)) << e.type;
        EXPECT_EQ(e.forImageType, GetExtensionForImageType(e.type)) << e.type;
    }
    EXPECT_EQ("png", BlockOf("x", 15).GetExtension());
    EXPECT_EQ("", wxImageBlock().GetExtension());
}

TEST(ImageBlock, MakingAndDecoding)
{
    qmTempDir dir;
    const wxImage image = TestImage();
    const std::string png = EncodedBytes(image, wxBITMAP_TYPE_PNG);
    const std::string jpeg = EncodedBytes(image, wxBITMAP_TYPE_JPEG);
    const wxString pngPath = dir.Write("picture.png", png);
    const wxString jpegPath = dir.Write("photo.jpg", jpeg);

    wxImageBlock block;
    wxImage scratch;
    // A file already in JPEG is taken over byte for byte even with conversion asked for, so its
    // quality does not drop through a second encoding.
    ASSERT_TRUE(block.MakeImageBlockFromFile(jpegPath, wxBITMAP_TYPE_JPEG, scratch, true));
    EXPECT_EQ(17, block.GetImageType());
    EXPECT_EQ(jpeg, std::string(reinterpret_cast<char*>(block.GetData()), block.GetDataSize()));

    ASSERT_TRUE(block.MakeImageBlockFromFile(pngPath, wxBITMAP_TYPE_PNG, scratch, false));
    EXPECT_EQ(15, block.GetImageType());
    EXPECT_EQ(png, std::string(reinterpret_cast<char*>(block.GetData()), block.GetDataSize()));

    // With conversion on, the same PNG file ends up as JPEG. JPEG is lossy, so only the width is
    // checked after decoding.
    wxImage none;
    ASSERT_TRUE(block.MakeImageBlockFromFile(pngPath, wxBITMAP_TYPE_PNG, none, true));
    EXPECT_EQ(17, block.GetImageType());
    wxImage decoded;
    ASSERT_TRUE(block.Load(decoded));
    EXPECT_EQ(8, decoded.GetWidth());

    EXPECT_FALSE(block.MakeImageBlockFromFile(dir.File("missing.png"), wxBITMAP_TYPE_PNG, none, false));

    // The stored type number from a file's name serves directly as the type to make a block in; -1
    // (no known extension) makes nothing.
    ASSERT_TRUE(block.MakeImageBlockFromFile(pngPath, wxImageBlock::DetermineImageType(pngPath), scratch, false));
    EXPECT_EQ(png, std::string(reinterpret_cast<char*>(block.GetData()), block.GetDataSize()));
    EXPECT_FALSE(block.MakeImageBlockFromFile(dir.File("notes.txt"), GetImageTypeFromFilename("notes.txt"), none));

    wxImage source = image;
    ASSERT_TRUE(block.MakeImageBlock(source, wxBITMAP_TYPE_PNG, 80));
    EXPECT_EQ(15, block.GetImageType());
    ASSERT_TRUE(block.Load(decoded));
    EXPECT_EQ(image.GetData()[7], decoded.GetData()[7]);
    EXPECT_FALSE(wxImageBlock().Load(decoded));

    wxImage loaded;
    ASSERT_TRUE(block.LoadImageFile(pngPath, loaded, wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(loaded.IsOk());

    // A stored type of -1 or 0 decodes by looking at the bytes.
    for (int type : {-1, 0})
    {
        wxImageBlock unknown = BlockOf(png, type);
        EXPECT_TRUE(unknown.Load(decoded)) << type;
    }
}

TEST(ImageBlock, WritingFiles)
{
    qmTempDir dir;
    wxImageBlock block = BlockOf("\x89PNG", 15);
    const wxString path = dir.File("out.png");
    ASSERT_TRUE(block.Write(path));
    EXPECT_EQ("\x89PNG", qmReadFileBytes(path));
    // WriteDirect reports failure at once, while Write asks the user whether to retry, which is
    // why only the later call needs a prepared answer.
    ASSERT_TRUE(block.WriteDirect(dir.File("direct.png")));
    EXPECT_EQ("\x89PNG", qmReadFileBytes(dir.File("direct.png")));
    EXPECT_FALSE(block.WriteDirect(dir.File("no/such/folder/x.png")));

    // A folder that cannot be written: the user is asked to try again and gives up.
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_NO);
    EXPECT_FALSE(block.Write(dir.File("no/such/folder/x.png")));
}

TEST(ImageBlock, DetectingTypes)
{
    qmTempDir dir;
    const std::string png = EncodedBytes(TestImage(), wxBITMAP_TYPE_PNG);
    const wxString misnamed = dir.Write("a.gif", png);
    {
        qmLogCapture log;
        EXPECT_EQ(15, wxDetectImageFileType(misnamed, 50));
        EXPECT_TRUE(log.Contains("For your information only: a.gif was actually of type PNG."));
    }
    {
        qmLogCapture log;
        EXPECT_EQ(15, wxDetectImageFileType(dir.Write("b.jpg", png), 17));
        EXPECT_TRUE(log.Contains("was actually of type PNG"));
    }
    {
        qmLogCapture log;
        EXPECT_EQ(15, wxDetectImageFileType(dir.Write("c.png", png), 50));
        EXPECT_FALSE(log.Contains("For your information"));
    }
    for (const char* name : {"d.webp", "noextension", "e.txt"})
    {
        qmLogCapture log;
        EXPECT_EQ(0, wxDetectImageFileType(dir.Write(name, png), 50)) << name;
        EXPECT_TRUE(log.Contains("Unfortunately the image")) << name;
    }
    qmLogCapture log;
    EXPECT_EQ(0, wxDetectImageFileType(dir.Write("f.png", "just text"), 50));
    EXPECT_TRUE(log.Contains("It may be corrupt, or of an unrecognised type."));
}

TEST(ImageBlock, BufferHelpers)
{
    qmTempDir dir;
    const wxString path = dir.Write("bytes.bin", "abcdef");
    // The buffer is an array the caller must release with delete[]. Asking for less than the file
    // holds gives its first bytes, while asking for more gives null, not a partial buffer.
    unsigned char* buffer = wxReadFileToBuffer(path, 4);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(0, memcmp(buffer, "abcd", 4));
    delete[] buffer;
    EXPECT_EQ(nullptr, wxReadFileToBuffer(path, 7));  // fewer bytes than asked
    EXPECT_EQ(nullptr, wxReadFileToBuffer(dir.File("missing"), 1));

    wxMemoryOutputStream out;
    EXPECT_TRUE(wxWriteBufferToStream(out, reinterpret_cast<const unsigned char*>("xyz"), 3));
    EXPECT_EQ("xyz", Collect(out));
}

// The picture type comes from the file: a number that is none of the toolkit's picture types is "find
// out" (the picture loads by its content), and its stored number is kept for writing back.
TEST(ImageBlock, StoredTypesOutsideTheToolkitsLoadByContent)
{
    EXPECT_EQ(wxImageBlock::GetLoadableType(wxBITMAP_TYPE_PNG), wxBITMAP_TYPE_PNG);
    EXPECT_EQ(wxImageBlock::GetLoadableType(wxBITMAP_TYPE_ANY), wxBITMAP_TYPE_ANY);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const std::string png = EncodedBytes(TestImage(), wxBITMAP_TYPE_PNG);
    for (int stored : {-1, 0, 245, int(wxBITMAP_TYPE_MAX), 49, 51, -7, 0x7FFFFFFF})
    {
        SCOPED_TRACE(stored);
        EXPECT_EQ(wxImageBlock::GetLoadableType(stored), wxBITMAP_TYPE_ANY);
        const wxImageBlock block = BlockOf(png, stored);
        wxImage image;
        EXPECT_TRUE(block.Load(image));
        EXPECT_EQ(image.GetWidth(), 8);
        EXPECT_EQ(block.GetImageType(), stored);
        EXPECT_EQ(block.GetExtension(), wxString());
    }
}
