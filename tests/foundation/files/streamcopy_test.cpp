#include <gtest/gtest.h>

#include "foundation/files/streamcopy.h"
#include "foundation/files/textfiles.h"
#include "support/logcapture.h"
#include "support/tempdir.h"
#include "support/unreadablefile.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/imagpnm.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

namespace {
std::string Contents(wxMemoryOutputStream& out)
{
    std::string bytes(out.GetLength(), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Hands out its bytes a few at a time, as pipes and network streams do.
class TricklingStream : public wxInputStream
{
public:
    explicit TricklingStream(const std::string& bytes) : m_bytes(bytes), m_pos(0) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        if (m_pos >= m_bytes.size())
        {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        const size_t n = std::min<size_t>({size, 7, m_bytes.size() - m_pos});
        memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }

private:
    std::string m_bytes;
    size_t m_pos;
};
} // namespace

TEST(StreamCopy, CopiesExactlyWhatWasRead)
{
    std::string data(200000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 31);

    {
        TricklingStream in(data);
        wxMemoryOutputStream out;
        EXPECT_TRUE(wxCopyStreamBytes(in, out, 150000));
        EXPECT_EQ(Contents(out), data.substr(0, 150000));
    }
    {
        // The input ends before the count: what was read is written, and the copy says it fell short.
        wxMemoryInputStream in(data.data(), 1000);
        wxMemoryOutputStream out;
        EXPECT_FALSE(CopyStreamBytes(in, out, 5000));
        EXPECT_EQ(Contents(out), data.substr(0, 1000));
    }
    {
        TricklingStream in(data);
        wxMemoryOutputStream out;
        EXPECT_TRUE(wxCopyStreamToEnd(in, out));
        EXPECT_EQ(Contents(out), data);
    }
    {
        // An unknown size copies everything there is.
        TricklingStream in(data);
        wxMemoryOutputStream out;
        EXPECT_TRUE(wxCopyStreamBytes(in, out, -1));
        EXPECT_EQ(Contents(out), data);
    }
    {
        wxMemoryInputStream in("", 0);
        wxMemoryOutputStream out;
        EXPECT_TRUE(wxCopyStreamToEnd(in, out));
        EXPECT_TRUE(wxCopyStreamBytes(in, out, 0));
        EXPECT_EQ(out.GetLength(), 0);
    }
}

// An input that breaks off with a read error after some bytes, as a damaged archive entry does.
class StreamCopyBreakingStream : public wxInputStream
{
protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        if (m_given)
        {
            m_lasterror = wxSTREAM_READ_ERROR;
            return 0;
        }
        m_given = true;
        memset(buffer, 'x', std::min<size_t>(size, 10));
        return std::min<size_t>(size, 10);
    }

private:
    bool m_given = false;
};

// Every reader of a stream from outside takes its bytes through wxReadStreamToEnd: a trickling input is
// read whole, the cap holds to the byte whatever the pieces, and a read that fails is told apart.
TEST(StreamCopy, ReadsToTheEndWithinTheCap)
{
    std::string data(200000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 29);

    std::string bytes;
    TricklingStream whole(data);
    EXPECT_EQ(wxReadStreamToEnd(whole, data.size(), bytes), qmStreamReadEnd::Whole);
    EXPECT_EQ(bytes, data);

    // What is there already counts against the cap.
    bytes = "head";
    TricklingStream after(data);
    EXPECT_EQ(wxReadStreamToEnd(after, data.size() + 4, bytes), qmStreamReadEnd::Whole);
    EXPECT_EQ(bytes, "head" + data);

    for (size_t cap : {size_t(0), size_t(6), data.size() - 1})
    {
        bytes.clear();
        wxMemoryInputStream in(data.data(), data.size());
        EXPECT_EQ(wxReadStreamToEnd(in, cap, bytes), qmStreamReadEnd::TooLarge) << cap;
        EXPECT_LE(bytes.size(), cap);
    }

    StreamCopyBreakingStream breaking;
    bytes.clear();
    EXPECT_EQ(wxReadStreamToEnd(breaking, 1000, bytes), qmStreamReadEnd::Failed);
}

// Line readers take their lines through qmReadStreamLines: every kind of line end, a last line without one,
// text in another encoding, and an input that fails or is too large, which gives no lines at all (a reader
// that read lines while the stream was not at its end looped for ever on an entry that failed its check).
TEST(StreamCopy, ReadsLinesOrSaysWhyNot)
{
    const struct
    {
        std::string bytes;
        std::vector<wxString> lines;
    } cases[] = {
        {"", {}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\ntwo\rthree", {"one", "two", "three"}},
        {"\n\nlast", {"", "", "last"}},
        {"\xEF\xBB\xBFR\xC3\xB8nning\n", {wxString::FromUTF8("R\xC3\xB8nning")}},
        {"R\xF8nning\n", {wxString::FromUTF8("R\xC3\xB8nning")}},
    };
    for (const auto& item : cases)
    {
        TricklingStream in(item.bytes);
        wxArrayString lines;
        EXPECT_EQ(qmReadStreamLines(in, 1000, lines), qmStreamReadEnd::Whole) << item.bytes;
        EXPECT_EQ(std::vector<wxString>(lines.begin(), lines.end()), item.lines) << item.bytes;
    }

    wxArrayString lines;
    lines.Add("left over");
    StreamCopyBreakingStream breaking;
    EXPECT_EQ(qmReadStreamLines(breaking, 1000, lines), qmStreamReadEnd::Failed);
    EXPECT_TRUE(lines.empty());
    const std::string many(100, '\n');
    wxMemoryInputStream large(many.data(), many.size());
    EXPECT_EQ(qmReadStreamLines(large, 99, lines), qmStreamReadEnd::TooLarge);
    EXPECT_TRUE(lines.empty());
}

TEST(StreamCopy, FilesAndStreams)
{
    qmTempDir dir;
    const std::string data(70000, 'z');
    wxMemoryInputStream in(data.data(), data.size());
    EXPECT_TRUE(WriteStreamToFile(in, dir.File("w.bin"), 65537));
    EXPECT_EQ(qmReadFileBytes(dir.File("w.bin")), data.substr(0, 65537));
    EXPECT_FALSE(wxWriteStreamToFile(in, dir.File("no/such/folder/w.bin"), 1));

    wxMemoryOutputStream out;
    EXPECT_TRUE(CopyFileToStream(out, dir.File("w.bin")));
    EXPECT_EQ(Contents(out).size(), 65537u);
    qmLogCapture quiet;
    EXPECT_FALSE(wxCopyFileToStream(out, dir.File("missing")));
}

TEST(StreamCopy, LoadImageFromLocation)
{
    qmTempDir dir;
    wxImage red(3, 2);
    red.SetRGB(wxRect(0, 0, 3, 2), 255, 0, 0);
    ASSERT_TRUE(red.SaveFile(dir.File("red.png"), wxBITMAP_TYPE_PNG));
    wxImage loaded;
    EXPECT_TRUE(wxLoadImageFromLocation(dir.File("red.png"), loaded, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(loaded.GetWidth(), 3);
    EXPECT_EQ(loaded.GetRed(1, 1), 255);
    qmLogCapture quiet;
    EXPECT_FALSE(wxLoadImageFromLocation(dir.File("missing.png"), loaded, wxBITMAP_TYPE_PNG));
}

// The bytes of a literal that holds zero bytes, without its terminating zero.
template <size_t N>
std::string StreamCopyTestBytes(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

// The toolkit's PNM decoder asserts on a header without a proper size instead of failing, and its decoders
// allocate a picture (a GIF frame) at the size the header claims: such pictures are refused before they
// see them, from memory, from files and from file-system locations.
TEST(StreamCopy, PicturesTheDecodersAssertOnAreRefused)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNM))
        wxImage::AddHandler(new wxPNMHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxImage::AddHandler(new wxGIFHandler);
    const struct
    {
        std::string bytes;
        bool loads;
    } cases[] = {
        {std::string("P6\n# two by one\n2 1\n255\n") + std::string("\xff\0\0\0\xff\0", 6), true},
        // Comments where writers put them, and line ends of either kind.
        {std::string("P6\r\n# made by hand\r\n2 1\r\n# largest\n255\n") + std::string("\xff\0\0\0\xff\0", 6), true},
        // The decoder reads the magic number's whole line and looks for comments only straight after it
        // and straight after the height; a lone carriage return it reads wrong. Each of these left it no
        // size (an assertion) or a largest value of zero (a division by zero).
        {"P6 2 1 255\n\xff\0\0\0\xff\0", false},
        {"P6\r# c\n2 1\n255\n\xff\0\0\0\xff\0", false},
        {"P6\n2 1\r#c\n255\n\xff\0\0\0\xff\0", false},
        {"P6\n2\n# c\n1 255\n\xff\0\0\0\xff\0", false},
        {"P6\n #c\n2 1 255\n\xff\0\0\0\xff\0", false},
        {"P6\n2 1\n\n#c\n255\n\xff\0\0\0\xff\0", false},
        {std::string("P6\r# 6\n# \aP5\n\n6\n7255 5\n\n\0$", 26), false},
        // The decoder ends a comment at a zero byte and takes a magic number straight after it.
        {StreamCopyTestBytes("#c\0P6\n2 1\n255\n\xff\0\0\0\xff\0"), false},
        {std::string("P6l\0<\x90\0P\xb4\0d", 12), false},
        {"P6\n0 0\n255\n", false},
        {"P3\n2\n", false},
        {"P1\n99999999 1\n0", false},
        {"P6\n65535 65535\n255\n", false},
        // The magic number joined to the width: the decoder read a largest value of zero and divided by it.
        {std::string("P67\n 2\n555\n\0\0\0$\0\x16H\0(l\0<", 22), false},
        {"P6\n2 1x\n255\n", false},
        // A comment holding zero bytes, and a number with a comment joined to it: the decoder reads both
        // otherwise than the format says.
        {std::string("P6\n#\0\0 6\n2 1\n255\n\xff\0\0\0\xff\0", 23), false},
        {"P6\n2 1#c\n255\n", false},
        // A form feed between the numbers, which the decoder does not take for white space.
        {"P6\n2\f1\n255\n", false},
        // A magic number behind a comment, which the decoder still reads, and then asserts on.
        {std::string("# \nP66\xcf\n \n6#5\0\0\0\n", 17), false},
        {std::string("#\r\0P2\n\0\x81\n", 9), false},
        // A GIF frame of 64247 by 65535 pixels, which the decoder would allocate whole.
        {StreamCopyTestBytes("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\xf7\xfa\xff\xff\0\x02\x02" "D\x01\0;"),
         false},
        {StreamCopyTestBytes("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02" "D\x01\0;"),
         true},
        // A graphic control extension whose length byte disagrees with its fixed size hides a frame of
        // 27745 by 25449 pixels from a walk that follows the length byte alone.
        {StreamCopyTestBytes("GIF89a\x01\0\x01\x04\x80\0\0\xff\xff\xff\0\0\0!\xf9\x04\0\0\0\0\x04,\0\0\0\0aliceblu\x01\0\xbb"),
         false},
        // The decoder takes any stream that starts with "GIF", whatever the version: the limit holds for
        // those too (a frame of 24832 by 26988 pixels behind a graphic control block), and a small one
        // still loads.
        {StreamCopyTestBytes("GIF\0\0\0\x01\0\x01\0\0\0\0!\xf9\x04\0\0\0\0\0,\0\0\0\0\0ali\0\x02\x02" "D\x01\0;"),
         false},
        {StreamCopyTestBytes("GIF\0\0\0\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02" "D\x01\0;"),
         true},
        // A frame of no width, which the decoder takes memory for and then gives up on.
        {StreamCopyTestBytes("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\0\0\x01\0\0\x02\x02" "D\x01\0;"),
         false},
        // A frame whose code size is zero: the decoder gives up on it too, keeping its palette and pixels;
        // one whose code size is beyond a pixel's eight bits makes the decoder read out of bounds.
        {StreamCopyTestBytes("GIF81a\x01\0\x01\0\x80\x02\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,\0\0\0\0\x01\0\x05\0A\0\0\0\0\x02\x02" "D\x01\0;"),
         false},
        {StreamCopyTestBytes("GIF81a\x01\0\x01\0\x80\x02\0\xff\xff\xff\0\0\0!\0\0\0!\xf9(\x04\x01\0\0\x01\0,\xc3\0\0\0\0\x01\0\x05\0;"),
         false},
        {StreamCopyTestBytes("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x09\x02D\x01\0;"),
         false},
        // A frame 63766 pixels wide and one high: within the pixel limit, but no bitmap can be that wide.
        {StreamCopyTestBytes("GIF89a\x01\0\x01\0\x80\0\0\xffpen\0\0!\xf9\x04\x01\0\0\0\0,\0\0%G\x16\xf9\x01\0\0\x02\x02" "D\x01\0;"),
         false},
        // A code size of one bit, below the two that even a two-colour picture has.
        {StreamCopyTestBytes("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,\0\0\0\0\x01\0\x01\x02\0\x01\x02\0" "D\0;"),
         false},
        // An IFF picture without bit planes: the decoder divided by their number.
        {std::string("FORM\0\0\0:ILBMBMHD\0\0\0\x14\0\x04\0\x02\x01\0` \0\r\xee\x18\0\0\n\x0b\0\x04\0\x02"
                     "CMAP\0\0\0\x06\0\0\0\xff\xff\xff" "BODY\0\0\0\x04\xa0\0P", 65),
         false},
        // An IFF picture of 59 bit planes: the decoder's colour table took 400 MB.
        {StreamCopyTestBytes("FORM\0\0\0:ILBMBMHD\0\0\0\x14!\x04\0\x02\xff\xffT\xa8;!*d\0\0\n\x0b\0\x04\xff\xff"
                             "BODY$GIF"),
         false},
        // An IFF picture whose transparent colour lies far beyond any colour table: the decoder wrote there.
        {StreamCopyTestBytes("FORM\x00\x00\x00:ILBMBMHD\x00\x00\x00\x14\x00\x04\x00\x02\x00\x00\x00\x00\x01\x00\x00\x00\xfc\x00\x0a\x0b\x00\x04\xff\xff" "BODY\x00\x00\xa0\x00P"),
         false},
        // An IFF picture of 24 planes without a colour table: the decoder read through a null one.
        {StreamCopyTestBytes("FORM\x00\x00\x00XILBMBMHD\x00\x00\x00\x14\x00\x10\x00\x01\x00\x00\x00\x00\x18\x00\x00\x00\x00\x00\x0a\x0b\x00\x10\x00\x01" "BODY\x00\x00\x00" "0\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"),
         false},
        // A BMP whose information header has no size: the decoder asserted, having made no picture.
        {std::string("BM\xae\0\0\0\0\0\0\0" "6\0\0\0\0\0\0\0\0\0\0\0\0\0\xae\x05\0\0\0\x01\0\x18\0\0", 32), false},
        // A frame whose first code after the clear code names a string not made yet: the decoder gives up
        // on the frame and keeps its memory.
        {StreamCopyTestBytes("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02t\x01\0;"),
         false},
        // A frame whose data breaks off: the decoder keeps the frame it took memory for.
        {StreamCopyTestBytes("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x05" "D\x01"),
         false},        // A frame of 19,794 by 2,618 pixels whose codes end after one pixel: 82 bytes that made the decoder
        // and the picture take some 200 MB.
        {StreamCopyTestBytes("GIF81a\x01\0\x01\0\xb9\x80\x02\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                             "\xff\xff\xff\xff\xff\0\x80\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,\0=FORM:\n\0"
                             "\x02\x02" "D\x01\0;"),
         false},
        // The decoder reads no sub-block after the one giving the frame's last pixel: it reads the rest as
        // blocks of the file. The end code alone in the next sub-block is harmless; a frame of no code size
        // there kept its memory.
        {StreamCopyTestBytes("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x01\0\x01\x05\0;"),
         true},
        {StreamCopyTestBytes("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x01\0"
                             "\x0b,\0\0\0\0\x01\0\x01\0\0\0\0;"),
         false},
        // Two by one, both pixels given, the end code after them: loads.
        {StreamCopyTestBytes("GIF89a\x02\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x02\0\x01\0\0\x02\x02\x04\x0a\0;"),
         true},
    };
    for (const auto& c : cases)
    {
        const wxBitmapType own = c.bytes[0] == 'G' ? wxBITMAP_TYPE_GIF : wxBITMAP_TYPE_PNM;
        for (wxBitmapType type : {wxBITMAP_TYPE_ANY, own})
        {
            wxMemoryInputStream in(c.bytes.data(), c.bytes.size());
            wxImage image;
            EXPECT_EQ(c.loads, wxLoadImageChecked(in, image, type)) << c.bytes;
            EXPECT_EQ(c.loads, image.IsOk()) << c.bytes;
        }
        qmTempDir dir;
        ASSERT_TRUE(qmWriteFileBytes(dir.File("picture"), c.bytes));
        wxImage fromFile, fromLocation;
        EXPECT_EQ(c.loads, wxLoadImageFileChecked(dir.File("picture"), fromFile)) << c.bytes;
        EXPECT_EQ(c.loads, wxLoadImageFromLocation(dir.File("picture"), fromLocation)) << c.bytes;
    }
}

// Decoders of formats without a magic number make the picture at the size the header gives before
// reading a pixel: a header beyond the limits is refused, a picture within them loads.
TEST(StreamCopy, HeadersClaimingMoreThanTheLimitsAreRefused)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TGA))
        wxImage::AddHandler(new wxTGAHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PCX))
        wxImage::AddHandler(new wxPCXHandler);
    const auto loads = [](const std::string& bytes, wxBitmapType type) {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxImage image;
        return wxLoadImageChecked(in, image, type) && image.IsOk();
    };
    // Two by one, 24 bits, uncompressed; then the same header claiming 32,272 by 54,527 pixels.
    const std::string tga = StreamCopyTestBytes("\0\0\x02\0\0\0\0\0\0\0\0\0\x02\0\x01\0\x18\0"
                                                "\xff\0\0\0\xff\0");
    EXPECT_TRUE(loads(tga, wxBITMAP_TYPE_TGA));
    std::string huge = tga;
    huge[12] = '\x10', huge[13] = '\x7e', huge[14] = '\xff', huge[15] = '\xd4';
    EXPECT_FALSE(loads(huge, wxBITMAP_TYPE_TGA));
    EXPECT_FALSE(loads(huge, wxBITMAP_TYPE_ANY));
    EXPECT_FALSE(loads(huge.substr(0, 17), wxBITMAP_TYPE_TGA)) << "a header cut short still gave the size";
    // Pixels that are not there (what the fuzzer found: 28 bytes taken for 1,280 by 6,144 pixels of 32
    // bits), no bits per pixel, and a picture cut short, packed or not.
    EXPECT_FALSE(loads(StreamCopyTestBytes("\0\0\x02\0\0\0\0\0\0\0\0\x07\0\x05\0\x18\x20\0\0\0\x30\x33"
                                           "\x90\x78\x32\xb4\x8c\x28"),
                       wxBITMAP_TYPE_TGA));
    std::string noBits = tga;
    noBits[16] = '\0';
    EXPECT_FALSE(loads(noBits, wxBITMAP_TYPE_TGA));
    EXPECT_FALSE(loads(tga.substr(0, tga.size() - 1), wxBITMAP_TYPE_TGA));
    std::string packed = tga.substr(0, 18) + StreamCopyTestBytes("\x81\xff\0\0");
    packed[2] = '\x0a';
    EXPECT_TRUE(loads(packed, wxBITMAP_TYPE_TGA));
    EXPECT_FALSE(loads(packed.substr(0, 18), wxBITMAP_TYPE_TGA));
    // What the fuzzer found: 26 bytes the TGA decoder took for a picture of that size.
    EXPECT_FALSE(loads(StreamCopyTestBytes("\n\0\x07PP6\n6\n#\x10\xa8\x10~\xff\xd4\x10\x10\x10\x10\nlF\x14$I"),
                       wxBITMAP_TYPE_ANY));
    // Pixels naming colours of a table the picture lacks, and two-byte pixels beside a table: read from a
    // file, the decoder read through a null table.
    const auto loadsFromFile = [](const std::string& bytes) {
        const wxString path = wxFileName::CreateTempFileName("qm-tga");
        {
            wxFFile file(path, "wb");
            file.Write(bytes.data(), bytes.size());
        }
        wxImage image;
        const bool loaded = wxLoadImageFileChecked(path, image, wxBITMAP_TYPE_ANY);
        wxRemoveFile(path);
        return loaded;
    };
    EXPECT_TRUE(loadsFromFile(tga));
    std::string mapped = tga;
    mapped[2] = '\x01';
    mapped[16] = '\x08';
    EXPECT_FALSE(loadsFromFile(mapped));
    std::string tableAndWidePixels = tga;
    tableAndWidePixels[1] = '\x01', tableAndWidePixels[5] = '\x02', tableAndWidePixels[7] = '\x18';
    tableAndWidePixels[16] = '\x10';
    EXPECT_FALSE(loadsFromFile(tableAndWidePixels + std::string(6, '\0')));
    // A PCX whose last column comes before its first.
    const std::string pcx = StreamCopyTestBytes("\x0a\x05\x01\x08\x10\0\0\0\x01\0\0\0") + std::string(116, '\0');
    EXPECT_FALSE(loads(pcx, wxBITMAP_TYPE_PCX));
}

// XPM text is read string by string here; the strings must hold the lines and characters the values
// line announces, which the toolkit's decoder reads without looking for their ends.
TEST(StreamCopy, XpmPicturesHoldWhatTheyAnnounce)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_XPM))
        wxImage::AddHandler(new wxXPMHandler);
    const auto load = [](const std::string& rows, wxImage& image) {
        const std::string text = "/* XPM */\nstatic const char *two[] = {\n/* columns rows colours */\n"
                                 "\"2 2 2 1\",\n\"a c #FF0000\",\n\"b c #0000FF\",\n" + rows + "};\n";
        wxMemoryInputStream in(text.data(), text.size());
        return wxLoadImageChecked(in, image, wxBITMAP_TYPE_ANY);
    };
    wxImage image;
    ASSERT_TRUE(load("\"ab\",\n/* a comment between rows */\"ba\"\n", image));
    EXPECT_EQ(wxSize(2, 2), image.GetSize());
    EXPECT_EQ(255, image.GetRed(0, 0));
    EXPECT_EQ(255, image.GetBlue(1, 0));
    EXPECT_EQ(255, image.GetBlue(0, 1));
    EXPECT_FALSE(load("\"ab\",\n\"b\"\n", image)) << "a row too short";
    EXPECT_FALSE(load("\"ab\"\n", image)) << "a row missing";
    EXPECT_FALSE(load("\"ab\",\n\"ba\n", image)) << "a string left open";
    // Fewer strings than the colours announced, and no rows.
    const std::string colourLines = "/* XPM */\nstatic const char *two[] = {\n\"2 2 2 1\",\n\"a c #FF0000\"};\n";
    wxMemoryInputStream fewColours(colourLines.data(), colourLines.size());
    EXPECT_FALSE(wxLoadImageChecked(fewColours, image, wxBITMAP_TYPE_ANY));
    // One key given twice: the decoder fills a palette of the announced count from fewer colours.
    const std::string twice = "/* XPM */\nstatic const char *two[] = {\n\"2 2 3 1\",\n\"a c #FF0000\",\n"
                              "\"b c #0000FF\",\n\"a c #00FF00\",\n\"ab\",\n\"ba\"};\n";
    wxMemoryInputStream repeated(twice.data(), twice.size());
    EXPECT_FALSE(wxLoadImageChecked(repeated, image, wxBITMAP_TYPE_ANY));
}

TEST(StreamCopy, ByteArrays)
{
    qmTempDir dir;
    const wxString in13 = dir.Write("my-data.bin", std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\xfe\xff", 13));
    ASSERT_TRUE(wxWriteFileAsByteArray(in13, dir.File("out.h"), true, false));
    EXPECT_EQ(qmReadFileBytes(dir.File("out.h")),
              "static const unsigned char my_data_bin[] = {\n"
              "0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0xfe, \n"
              "0xff, \n};\n");

    const wxString empty = dir.Write("empty", "");
    ASSERT_TRUE(wxWriteFileAsByteArray(empty, dir.File("e.h"), false, false));
    EXPECT_EQ(qmReadFileBytes(dir.File("e.h")), "static unsigned char empty[] = {\n\n};\n");
    ASSERT_TRUE(wxWriteFileAsByteArray(empty, dir.File("z.h"), false, true));
    EXPECT_EQ(qmReadFileBytes(dir.File("z.h")), "static unsigned char empty[] = {\n0x00, \n};\n");

    qmLogCapture quiet;
    EXPECT_FALSE(wxWriteFileAsByteArray(dir.File("missing"), dir.File("m.h"), false, false));
    EXPECT_FALSE(wxWriteFileAsByteArray(in13, dir.File("no/such/m.h"), false, false));
}

TEST(TextFiles, ReadAndConvert)
{
    qmTempDir dir;
    const wxString path = dir.Write("t.txt", "caf\xE9\r\nna\xEFve");
    wxCSConv latin1("ISO-8859-1");
    EXPECT_EQ(wxReadTextFile(path, latin1), wxString::FromUTF8("café\nnaïve\n"));
    EXPECT_EQ(wxReadTextFile(dir.File("missing"), latin1), "");

    ASSERT_TRUE(wxConvertTextFileEncoding(path, latin1, wxConvUTF8));
    EXPECT_EQ(qmReadFileBytes(path), "caf\xC3\xA9\r\nna\xC3\xAFve\r\n");

    // Text the new encoding cannot hold leaves the file as it was.
    const wxString cyr = dir.Write("c.txt", "\xD0\x96\n");
    qmLogCapture log;
    EXPECT_FALSE(wxConvertTextFileEncoding(cyr, wxConvUTF8, latin1));
    EXPECT_EQ(qmReadFileBytes(cyr), "\xD0\x96\n");
    EXPECT_FALSE(wxConvertTextFileEncoding(dir.File("missing"), wxConvUTF8, latin1));
}

// A text a writer brings in: whatever Unicode form or older encoding it was saved in, its words come in
// as written; what cannot be text is refused with the reason the writer is to be told.
TEST(TextFiles, ChosenTextIsDecodedOrRefusedWithItsReason)
{
    qmTempDir dir;
    const struct
    {
        const char* name;
        std::string bytes;
        qmChosenTextRead result;
        const char* text; // UTF-8
        size_t maxBytes = 100;
    } cases[] = {
        {"utf8.txt", "caf\xC3\xA9\r\nna\xC3\xAFve\rend", qmChosenTextRead::Read, "caf\xC3\xA9\nna\xC3\xAFve\nend"},
        {"windows.txt", "caf\xE9 \x93quoted\x94 \x81", qmChosenTextRead::Read,
         "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xC2\x81"},
        {"bom8.txt", "\xEF\xBB\xBFr\xC3\xA9sum\xC3\xA9", qmChosenTextRead::Read, "r\xC3\xA9sum\xC3\xA9"},
        {"bom16.txt", std::string("\xFF\xFEh\0\xE9\0", 6), qmChosenTextRead::Read, "h\xC3\xA9"},
        {"empty.txt", "", qmChosenTextRead::Read, ""},
        {"program.bin", std::string("ab\0cd", 5), qmChosenTextRead::NotText, ""},
        {"badbom16.txt", std::string("\xFF\xFEh", 3), qmChosenTextRead::NotText, ""},
        {"five.txt", "12345", qmChosenTextRead::TooLarge, "", 4},
    };
    for (const auto& c : cases)
    {
        const wxString path = dir.Write(c.name, c.bytes);
        wxString text = "left over";
        EXPECT_EQ(c.result, qmReadChosenTextFile(path, text, c.maxBytes)) << c.name;
        EXPECT_EQ(wxString::FromUTF8(c.text), text) << c.name;
    }

    wxString text;
    EXPECT_EQ(qmChosenTextRead::Missing, qmReadChosenTextFile(dir.File("gone.txt"), text, 100));
    EXPECT_EQ(qmChosenTextRead::Missing, qmReadChosenTextFile(dir.Path(), text, 100));

    const wxString locked = dir.Write("locked.txt", "secret");
    qmScopedUnreadableFile unreadable(locked);
    ASSERT_TRUE(unreadable.IsUnreadable());
    wxString reason;
    qmLogCapture log;
    EXPECT_EQ(qmChosenTextRead::Unreadable, qmReadChosenTextFile(locked, text, 100, &reason));
    EXPECT_TRUE(text.empty());
    EXPECT_NE(wxNOT_FOUND, reason.Lower().Find("permission")) << reason;
}

TEST(TextFiles, ResaveXmlKeepsTheDoctype)
{
    qmTempDir dir;
    const wxString path = dir.Write("d.xml",
                                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                    "<!DOCTYPE note SYSTEM \"note.dtd\">\n"
                                    "<note><to>Andr\xE9</to></note>\n");
    ASSERT_TRUE(wxResaveXmlFileAsUtf8(path));
    const std::string saved = qmReadFileBytes(path);
    EXPECT_NE(saved.find("<!DOCTYPE note SYSTEM \"note.dtd\">"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("<!DOCTYPE"), saved.rfind("<!DOCTYPE")) << saved;
    EXPECT_NE(saved.find("Andr\xC3\xA9"), std::string::npos) << saved;
    EXPECT_NE(saved.find("UTF-8"), std::string::npos) << saved;

    qmLogCapture quiet;
    const wxString broken = dir.Write("b.xml", "<?xml version=\"1.0\"?><open>");
    EXPECT_FALSE(wxResaveXmlFileAsUtf8(broken));
    EXPECT_EQ(qmReadFileBytes(broken), "<?xml version=\"1.0\"?><open>");
}

TEST(StreamCopy, ShortInputLeavesTheOldFileWhole)
{
    // Asking for more bytes than the input holds fails, and the file that was there keeps its content.
    qmTempDir dir;
    const wxString target = dir.Write("keep.bin", "old content");
    const std::string data(100, 'n');
    wxMemoryInputStream in(data.data(), data.size());
    qmLogCapture quiet;
    EXPECT_FALSE(wxWriteStreamToFile(in, target, 1000));
    EXPECT_EQ(qmReadFileBytes(target), "old content");
    wxArrayString left;
    wxDir::GetAllFiles(dir.Path(), &left, "*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left.size(), 1u) << "no temporary file stays behind";
}
