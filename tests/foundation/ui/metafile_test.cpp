// Placeable metafile headers, enhanced-metafile sizes, drawing through libwmf and SVG conversion
// with an external converter.
#include "foundation/ui/metafile.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <sys/stat.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// Writes the low byte first, since metafiles are little-endian: 0x0300 becomes the bytes 00 03.
// The builders below write their binary fields through this function, so the byte order is settled
// here, whatever machine runs the tests.
void PutWord(std::string& bytes, uint16_t word)
{
    bytes += static_cast<char>(word & 0xFF);
    bytes += static_cast<char>(word >> 8);
}

// The low word goes first to keep the same order over four bytes: 0x10000 becomes 00 00 01 00.
void PutLong(std::string& bytes, uint32_t value)
{
    PutWord(bytes, value & 0xFFFF);
    PutWord(bytes, value >> 16);
}

// A small Windows metafile: logical window 1440 x 720 with a red rectangle over its middle half,
// drawn without an outline.
std::string PlainMetafile()
{
    // Each inner vector holds a function number and then its parameters in reverse order of the
    // drawing call, which is why y stands before x. Created objects take slots in order, so the
    // brush is 0 and the pen is 1; moving the create records would make the SelectObject records
    // pick the wrong object. The rectangle spans x 360 to 1080 and y 180 to 540, from one quarter
    // to three quarters of the window each way, and the pixel checks of the drawing test depend on
    // that.
    std::vector<std::vector<uint16_t>> records = {
        {0x020B, 0, 0},                     // SetWindowOrg y, x
        {0x020C, 720, 1440},                // SetWindowExt y, x
        {0x02FC, 0, 0x00FF, 0x0000, 0},     // CreateBrushIndirect solid red
        {0x012D, 0},                        // SelectObject brush
        {0x02FA, 5, 0, 0, 0, 0},            // CreatePenIndirect null pen
        {0x012D, 1},                        // SelectObject pen
        {0x041B, 540, 1080, 180, 360},      // Rectangle bottom, right, top, left
        {0x0000},                           // EOF
    };
    std::string body;
    uint32_t maxRecord = 0;
    for (const auto& r : records)
    {
        // Record sizes count 16-bit words and include the two words of the size field itself. The
        // rectangle has 5 words in the table and is therefore stored with size 7.
        const uint32_t size = static_cast<uint32_t>(r.size()) + 2;
        maxRecord = std::max(maxRecord, size);
        PutLong(body, size);
        for (uint16_t w : r)
            PutWord(body, w);
    }
    std::string header;
    PutWord(header, 1);      // in memory
    PutWord(header, 9);      // header words
    PutWord(header, 0x0300); // version
    // The length of the whole metafile in words, with the 18 bytes of this header included. The
    // records come to 43 words, or 86 bytes, so the field holds (18 + 86) / 2 = 52.
    PutLong(header, static_cast<uint32_t>((18 + body.size()) / 2));
    // Must agree with the number of create records above, one brush and one pen.
    PutWord(header, 2);      // objects
    // The largest record is the pen with 6 + 2 = 8 words. This field starts at byte 12 of the
    // header, which the damaged-file case below relies on when it overwrites it.
    PutLong(header, maxRecord);
    PutWord(header, 0);
    return header + body;
}

// Builds the 22 bytes that stand in front of a plain metafile to make it placeable: key, box,
// units per inch and checksum. Callers append PlainMetafile() or other bytes to the result.
// Negative coordinates keep their two's complement bits through the cast, so -100 is written as
// 0xFF9C.
std::string PlaceableHeader(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t inch)
{
    const uint16_t words[10] = {0xCDD7, 0x9AC6, 0, static_cast<uint16_t>(left), static_cast<uint16_t>(top),
                                static_cast<uint16_t>(right), static_cast<uint16_t>(bottom), inch, 0, 0};
    std::string bytes;
    uint16_t checksum = 0;
    for (uint16_t w : words)
    {
        PutWord(bytes, w);
        // The checksum is the XOR of the ten words before it, so it can only be written once the
        // loop has gone through them.
        checksum ^= w;
    }
    PutWord(bytes, checksum);
    return bytes;
}

// Builds an enhanced metafile of just two records, the header and the end, with nothing to draw.
// The frame is in hundredths of a millimetre, so 2540 is one inch. Bounds and device sizes are the
// same for any arguments, so a measured size that follows the arguments must come from the frame.
std::string EnhancedMetafile(int32_t frameRight, int32_t frameBottom)
{
    std::string bytes;
    PutLong(bytes, 1);  // header record
    PutLong(bytes, 88); // its size
    for (int32_t v : {0, 0, 95, 95})
        PutLong(bytes, static_cast<uint32_t>(v)); // bounds
    for (int32_t v : {0, 0, frameRight, frameBottom})
        PutLong(bytes, static_cast<uint32_t>(v)); // frame
    PutLong(bytes, 0x464D4520);
    PutLong(bytes, 0x10000);
    // Total length and record count have to match what is written: an 88-byte header record and a
    // 20-byte end record. Adding a record means changing both.
    PutLong(bytes, 88 + 20);
    PutLong(bytes, 2);
    // Two 16-bit fields, 1 and 0, which together fill four bytes and keep the header at its 88
    // bytes.
    for (int i = 0; i < 2; ++i)
        PutWord(bytes, i == 0 ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        PutLong(bytes, 0);
    for (int32_t v : {1024, 768, 320, 240})
        PutLong(bytes, static_cast<uint32_t>(v));
    // The end record is five 32-bit values, 20 bytes, and repeats its own size as the last one.
    PutLong(bytes, 14); // EOF record
    PutLong(bytes, 20);
    PutLong(bytes, 0);
    PutLong(bytes, 16);
    PutLong(bytes, 20);
    return bytes;
}

wxArrayString FilesIn(const wxString& folder)
{
    wxArrayString files;
    // GetAllFiles also goes down into subfolders, so a stray copy is counted wherever it lies
    // below the folder. The check before it makes a missing folder give an empty list.
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files);
    return files;
}

} // namespace

TEST(PlaceableMetafile, HeaderGivesBoxAndUnitsAndAPrivatePlainCopy)
{
    qmTempDir dir;
    const std::string plain = PlainMetafile();
    const wxString file = dir.Write("logo.wmf", PlaceableHeader(0, 0, 1000, 500, 1440) + plain);

    wxRect box;
    int inch = 0;
    wxString copy;
    ASSERT_TRUE(ReadPlaceableMetafileHeader(file, box, inch, copy));
    // The right and bottom edges count as part of the box, so 0 to 1000 is 1001 units wide.
    EXPECT_EQ(wxRect(0, 0, 1001, 501), box);
    EXPECT_EQ(1440, inch);
    // The copy is the input without its 22 header bytes, in other words exactly the plain
    // metafile.
    EXPECT_EQ(plain, qmReadFileBytes(copy));
    EXPECT_TRUE(copy.EndsWith("logo.wmf.mf"));
    // Not beside the user's file, and not open to other users.
    EXPECT_EQ(1u, FilesIn(dir.Path()).size());
    // Looks at the folder holding the copy, not at the copy itself: mode 0700 gives access to its
    // owner alone.
    struct stat info;
    ASSERT_EQ(0, stat(wxFileName(copy).GetPath().fn_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 0777);
    // The copy lies outside the test's own folder, so the caller has to remove it.
    wxRemoveFile(copy);

    // Negative coordinates are signed.
    dir.Write("neg.wmf", PlaceableHeader(-100, -50, 99, 49, 0) + plain);
    ASSERT_TRUE(ReadPlaceableMetafileHeader(dir.File("neg.wmf"), box, inch, copy));
    // With both edges counted, -100 to 99 is 200 units and -50 to 49 is 100. Read as unsigned,
    // -100 would have come out as 65436.
    EXPECT_EQ(wxRect(-100, -50, 200, 100), box);
    // Zero units per inch is handed on as it stands and does not make the header invalid.
    EXPECT_EQ(0, inch);
    wxRemoveFile(copy);
}

TEST(PlaceableMetafile, FilesWithoutTheKeyAreRefused)
{
    qmTempDir dir;
    wxRect box;
    int inch = 0;
    wxString copy;
    // One file with no key at all, one cut off after 10 of its 22 header bytes, and one with
    // nothing to read.
    const struct { const char* name; std::string bytes; } cases[] = {
        {"plain.wmf", PlainMetafile()},
        {"short.wmf", PlaceableHeader(0, 0, 10, 10, 1440).substr(0, 10)},
        {"empty.wmf", std::string()},
    };
    for (const auto& k : cases)
    {
        EXPECT_FALSE(ReadPlaceableMetafileHeader(dir.Write(k.name, k.bytes), box, inch, copy)) << k.name;
        EXPECT_TRUE(copy.empty());
    }
    EXPECT_FALSE(ReadPlaceableMetafileHeader(dir.File("missing.wmf"), box, inch, copy));
    // Only the three files written above are there: a refused file leaves no copy beside it, and
    // asking for a missing one does not create it.
    EXPECT_EQ(3u, FilesIn(dir.Path()).size());
}

TEST(EnhancedMetafile, SizeAt96DotsPerInchFromTheFrame)
{
    qmTempDir dir;
    wxEnhMetaFile inch(dir.Write("inch.emf", EnhancedMetafile(2540, 2540)));
    ASSERT_TRUE(inch.IsOk());
    EXPECT_EQ(wxSize(96, 96), wxGetEnhMetaFileSize96(inch));
    EXPECT_EQ(wxSize(96, 96), inch.GetSize());
    // Without a device context there is nothing to draw on, and Play reports that by its result.
    EXPECT_FALSE(inch.Play(nullptr));

    wxEnhMetaFile odd(dir.Write("odd.emf", EnhancedMetafile(1000, 26)));
    // Fractions are cut off, not rounded: 1000 * 96 / 2540 is 37.8 and gives 37, while 26 * 96 /
    // 2540 is 0.98 and gives 0.
    EXPECT_EQ(wxSize(37, 0), wxGetEnhMetaFileSize96(odd));

    // A Windows metafile under the .emf name: the content decides, not the extension. An object
    // that is not valid has the default size.
    wxEnhMetaFile notOne(dir.Write("no.emf", PlainMetafile()));
    EXPECT_FALSE(notOne.IsOk());
    EXPECT_EQ(wxDefaultSize, wxGetEnhMetaFileSize96(notOne));
    EXPECT_EQ(wxDefaultSize, wxGetEnhMetaFileSize96(wxEnhMetaFile()));

    // 26 and 27 lie on either side of one whole pixel, 0.98 and 1.02. Negative lengths keep their
    // sign.
    const struct { int x, y, px, py; } cases[] = {{2540, 5080, 96, 192}, {26, 27, 0, 1}, {-2540, 0, -96, 0}};
    for (const auto& k : cases)
    {
        // The conversion changes its arguments in place, so it works on copies of the table's
        // values.
        int x = k.x, y = k.y;
        wxHimetricToPixels96(x, y);
        EXPECT_EQ(k.px, x);
        EXPECT_EQ(k.py, y);
    }
}

TEST(RenderMetafile, PlaceableMetafileIsDrawnAtSeventyTwoPixelsPerInch)
{
    qmTempDir dir;
    const wxString file = dir.Write("box.wmf", PlaceableHeader(0, 0, 1440, 720, 1440) + PlainMetafile());

    // 1440 units at 1440 per inch are one inch, or 72 pixels, and 720 units are 36. The percentage
    // scales both sides, so 25 gives 18 x 9.
    const struct { int percent; wxSize size; } cases[] = {{100, wxSize(72, 36)}, {50, wxSize(36, 18)}, {25, wxSize(18, 9)}};
    for (const auto& k : cases)
    {
        wxBitmap bitmap;
        ASSERT_TRUE(RenderMetafileToBitmap(file, bitmap, k.percent)) << k.percent;
        EXPECT_EQ(k.size, bitmap.GetSize()) << k.percent;
        const wxImage image = bitmap.ConvertToImage();
        const int cx = k.size.x / 2, cy = k.size.y / 2;
        EXPECT_EQ(wxColour(255, 0, 0), wxColour(image.GetRed(cx, cy), image.GetGreen(cx, cy), image.GetBlue(cx, cy)));
        // Pixel (1, 1) lies in the margin at each scale; at 25 percent the rectangle starts only
        // at 4.5 across and 2.25 down. The background is expected to be white.
        EXPECT_EQ(wxColour(255, 255, 255), wxColour(image.GetRed(1, 1), image.GetGreen(1, 1), image.GetBlue(1, 1)));
        // The metafile's window fills the picture, so the margin around the rectangle stays.
        const int lx = k.size.x / 4;
        // The left edge lies at a quarter of the width, 18 of 72 pixels at full size. Testing two
        // pixels to each side of it leaves room for rounding and a blended edge.
        EXPECT_EQ(wxColour(255, 255, 255), wxColour(image.GetRed(lx - 2, cy), image.GetGreen(lx - 2, cy), image.GetBlue(lx - 2, cy)));
        EXPECT_EQ(wxColour(255, 0, 0), wxColour(image.GetRed(lx + 2, cy), image.GetGreen(lx + 2, cy), image.GetBlue(lx + 2, cy)));
        const int rx = k.size.x - 2, ry = k.size.y - 2;
        EXPECT_EQ(wxColour(255, 255, 255), wxColour(image.GetRed(rx, ry), image.GetGreen(rx, ry), image.GetBlue(rx, ry)));
    }
}

TEST(RenderMetafile, WhatCannotBeDrawnGivesFalseAndEnhancedMetafilesAClearWarning)
{
    qmTempDir dir;
    wxBitmap bitmap;
    {
        qmLogCapture log;
        EXPECT_FALSE(RenderMetafileToBitmap(dir.File("missing.wmf"), bitmap, 100));
        EXPECT_FALSE(RenderMetafileToBitmap(dir.Write("plain.wmf", PlainMetafile()), bitmap, 100));
        // A missing file and a metafile without the placeable header are refused silently; the
        // caller learns of them from the result alone.
        EXPECT_TRUE(log.GetEntries().empty()) << log.All();
        // Logging must still be switched on after the call, or later messages of the program would
        // be lost.
        EXPECT_TRUE(wxLog::IsEnabled());
    }
    {
        qmLogCapture log;
        EXPECT_FALSE(RenderMetafileToBitmap(dir.Write("pic.emf", EnhancedMetafile(2540, 2540)), bitmap, 100));
        EXPECT_TRUE(log.Contains("enhanced metafiles (EMF) cannot be drawn")) << log.All();
    }
    {
        // A header claiming a record larger than the file would have libwmf allocate gigabytes first.
        qmLogCapture log;
        std::string huge = PlainMetafile();
        // Overwrites the low three bytes of the largest-record field, which held 8. It now claims
        // 0x707070, or 7368816 words, in a metafile that is 104 bytes long.
        huge[12] = huge[13] = huge[14] = '\x70';
        EXPECT_FALSE(RenderMetafileToBitmap(dir.Write("huge.wmf", PlaceableHeader(0, 0, 100, 100, 1440) + huge), bitmap,
                                            100));
        EXPECT_TRUE(log.Contains("damaged")) << log.All();
    }
    {
        qmLogCapture log;
        // The placeable header in front is valid, so this case gets past the header check and
        // fails on the metafile behind it.
        const std::string garbage(200, '\x7f');
        EXPECT_FALSE(RenderMetafileToBitmap(dir.Write("junk.wmf", PlaceableHeader(0, 0, 100, 100, 1440) + garbage),
                                            bitmap, 100));
        EXPECT_TRUE(log.Contains("could not be shown")) << log.All();
    }
    EXPECT_FALSE(GetClipboardMetafileAsBitmap(bitmap, 100));
}

namespace {

// A converter of our own: records its arguments, prints messages with blank lines, and writes the
// SVG file given as its last argument unless told not to.
wxString FakeConverter(const qmTempDir& dir, bool writeSvg)
{
    // The two kinds get different names, so both can stand in one folder. The arguments go to
    // args.txt beside the script, one per line. The error line is printed last, which lets the
    // tests see that it is moved to the front. The empty loop over the arguments leaves the last
    // one in $last.
    const wxString script = dir.Write(writeSvg ? "fake-converter" : "lazy-converter",
                                      std::string("#!/bin/sh\n"
                                                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n"
                                                  "echo 'out one'\necho\necho\necho 'out two'\n"
                                                  "echo 'err one' >&2\n") +
                                          (writeSvg ? "for last in \"$@\"; do :; done\necho '<svg/>' > \"$last\"\n" : ""));
    // The script is started as a program, so its owner needs the execute permission.
    chmod(script.fn_str(), 0700);
    return script;
}

} // namespace

TEST(ConvertMetafile, ConverterGetsTheFilesAsSeparateArgumentsAndItsMessagesComeBack)
{
    qmTempDir dir;
    const wxString converter = FakeConverter(dir, true);
    // Quotes and spaces in the name must reach the converter untouched.
    const wxString metafile = dir.Write("it's \"my\" logo.wmf", PlaceableHeader(0, 0, 1440, 720, 1440) + PlainMetafile());

    wxString svg, output;
    // The converter may be a quoted path followed by options of its own; metafile and SVG path are
    // added after them.
    ASSERT_TRUE(ConvertMetafileToSvg(metafile, svg, "\"" + converter + "\" --flag", output)) << output;
    EXPECT_TRUE(svg.EndsWith("/_tmp_it's \"my\" logo.svg")) << svg;
    EXPECT_FALSE(svg.StartsWith(dir.Path()));
    EXPECT_EQ("<svg/>\n", qmReadFileBytes(svg));
    EXPECT_EQ(std::string("--flag\n") + metafile.utf8_string() + "\n" + svg.utf8_string() + "\n",
              qmReadFileBytes(dir.File("args.txt")));
    // Error lines come before normal output although the script prints them last, and its two
    // blank lines are dropped.
    EXPECT_EQ("err one\nout one\nout two\n", output);
    wxRemoveFile(svg);
}

TEST(ConvertMetafile, FailuresLeaveNoSvgPathAndSayWhy)
{
    qmTempDir dir;
    const wxString metafile = dir.Write("logo.wmf", PlaceableHeader(0, 0, 1440, 720, 1440) + PlainMetafile());
    // Starts with a stale path so that the checks below show it being cleared.
    wxString svg = "stale", output;

    // With no converter set the call fails without running anything, hence no messages.
    EXPECT_FALSE(ConvertMetafileToSvg(metafile, svg, wxString(), output));
    EXPECT_TRUE(svg.empty());
    EXPECT_TRUE(output.empty());

    // This converter runs and prints its messages but writes no file. Success depends on the SVG
    // being there, not on the program having run.
    EXPECT_FALSE(ConvertMetafileToSvg(metafile, svg, FakeConverter(dir, false), output));
    EXPECT_TRUE(svg.empty());
    EXPECT_EQ("err one\nout one\nout two\n", output);

    // Emptied so that the message checked below has to stand at the very start.
    output.clear();
    EXPECT_FALSE(ConvertMetafileToSvg(metafile, svg, dir.File("no-such-converter"), output));
    EXPECT_TRUE(svg.empty());
    EXPECT_TRUE(output.StartsWith("There was a problem executing " + dir.File("no-such-converter") + " ")) << output;
    EXPECT_TRUE(output.EndsWith(". Please check your WMF2SVG and Java settings.")) << output;
}

TEST(ConvertMetafile, LibwmfConverterTurnsWindowsMetafilesIntoSvgButNotEnhancedOnes)
{
    const wxString converter = wxGetDefaultMetafileConverter();
    // Stops the test here if the converter is not installed, since the rest runs the real program.
    ASSERT_EQ("wmf2svg", converter) << "libwmf-bin is one of the packages the project installs";
    qmTempDir dir;
    const wxString metafile = dir.Write("logo.wmf", PlaceableHeader(0, 0, 1440, 720, 1440) + PlainMetafile());
    wxString svg, output;
    ASSERT_TRUE(ConvertMetafileToSvg(metafile, svg, converter, output)) << output;
    const std::string content = qmReadFileBytes(svg);
    EXPECT_NE(std::string::npos, content.find("<svg")) << content;
    wxRemoveFile(svg);

    const wxString emf = dir.Write("pic.emf", EnhancedMetafile(2540, 2540));
    // svg still holds the path of the successful conversion above, so the next check also shows
    // that a failure clears it.
    EXPECT_FALSE(ConvertMetafileToSvg(emf, svg, converter, output));
    EXPECT_TRUE(svg.empty());
    EXPECT_TRUE(output.Contains("enhanced metafile (EMF)")) << output;
}

TEST(RunCommand, ErrorLinesFirstThenOutputAndNotStartedIsFalse)
{
    qmTempDir dir;
    const wxString converter = FakeConverter(dir, false);
    wxString output = "before\n";
    wxArrayString lines;
    EXPECT_TRUE(RunCommandAndCaptureOutput("\"" + converter + "\" a", "note", output, &lines));
    // Output is appended to what the string already held. Blank lines stay here, unlike in
    // ConvertMetafileToSvg, and the note is left out because the program did start.
    EXPECT_EQ("before\nerr one\nout one\n\n\nout two\n", output);
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("err one", lines[0]);
    EXPECT_EQ("out two", lines[4]);

    output.clear();
    EXPECT_FALSE(RunCommandAndCaptureOutput(dir.File("absent"), "It is not installed.", output));
    // The note is added, with a line break, only when the program cannot be started; an empty note
    // adds nothing at all.
    EXPECT_EQ("It is not installed.\n", output);
    output.clear();
    EXPECT_FALSE(RunCommandAndCaptureOutput(dir.File("absent"), wxString(), output));
    EXPECT_TRUE(output.empty());
    // Much more output than a pipe holds arrives whole, without the program blocking on a full pipe.
    output.clear();
    lines.clear();
    EXPECT_TRUE(RunCommandAndCaptureOutput("sh -c 'seq 1 100000; seq 1 50000 >&2'", wxString(), output, &lines));
    // 50000 error lines and then 100000 output lines. Index 49999 is therefore the last error
    // line, and the last element is the end of the normal output.
    ASSERT_EQ(150000u, lines.size());
    EXPECT_EQ("50000", lines[49999]);
    EXPECT_EQ("100000", lines.Last());
    // The exit code does not matter once the program ran.
    EXPECT_TRUE(RunCommandAndCaptureOutput("false", wxString(), output));
}
