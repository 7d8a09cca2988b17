#include "foundation/files/streamcopy.h"
#include "foundation/files/datastreams.h"
#include "foundation/files/safeoutput.h"

#include <wx/bitmap.h>
#include <wx/filesys.h>
#include <wx/intl.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>
#include <wx/stream.h>
#include <wx/convauto.h>
#include <wx/wfstream.h>
#include <wx/xpmdecod.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
const size_t kCopyBlock = 64 * 1024;

bool WriteAllBytes(wxOutputStream& out, const char* data, size_t size)
{
    out.Write(data, size);
    return out.LastWrite() == size && out.IsOk();
}
} // namespace

bool wxCopyStreamBytes(wxInputStream& in, wxOutputStream& out, wxFileOffset count)
{
    if (count < 0)
        return wxCopyStreamToEnd(in, out);
    std::vector<char> buffer(kCopyBlock);
    while (count > 0)
    {
        const size_t want = static_cast<size_t>(std::min<wxFileOffset>(count, kCopyBlock));
        in.Read(buffer.data(), want);
        const size_t got = in.LastRead();
        if (got > 0 && !WriteAllBytes(out, buffer.data(), got))
            return false;
        count -= static_cast<wxFileOffset>(got);
        if (got < want && (in.Eof() || !in.IsOk() || got == 0))
            break;
    }
    return count == 0;
}

bool wxCopyStreamToEnd(wxInputStream& in, wxOutputStream& out)
{
    std::vector<char> buffer(kCopyBlock);
    while (!in.Eof())
    {
        in.Read(buffer.data(), buffer.size());
        const size_t got = in.LastRead();
        if (got > 0 && !WriteAllBytes(out, buffer.data(), got))
            return false;
        if (got == 0)
            break;
    }
    // Ending on anything but the end of the input (a damaged entry, a read error) is a failure.
    return in.GetLastError() == wxSTREAM_EOF || in.GetLastError() == wxSTREAM_NO_ERROR;
}

qmStreamReadEnd wxReadStreamToEnd(wxInputStream& in, size_t maxBytes, std::string& bytes)
{
    std::vector<char> buffer(kCopyBlock);
    while (true)
    {
        in.Read(buffer.data(), buffer.size());
        const size_t got = in.LastRead();
        if (got == 0)
            break;
        if (bytes.size() > maxBytes || got > maxBytes - bytes.size())
            return qmStreamReadEnd::TooLarge;
        bytes.append(buffer.data(), got);
    }
    return in.GetLastError() == wxSTREAM_READ_ERROR ? qmStreamReadEnd::Failed : qmStreamReadEnd::Whole;
}

qmStreamReadEnd qmReadStreamLines(wxInputStream& in, size_t maxBytes, wxArrayString& lines)
{
    lines.clear();
    std::string bytes;
    const qmStreamReadEnd end = wxReadStreamToEnd(in, maxBytes, bytes);
    if (end != qmStreamReadEnd::Whole)
        return end;
    const wxString text = wxDecodeTextBytes(wxConvAuto(), bytes.data(), bytes.size());
    size_t start = 0;
    for (size_t at = 0; at < text.length(); ++at)
    {
        const wxUniChar c = text[at];
        if (c != '\n' && c != '\r')
            continue;
        lines.Add(text.Mid(start, at - start));
        if (c == '\r' && at + 1 < text.length() && text[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    if (start < text.length())
        lines.Add(text.Mid(start));
    return qmStreamReadEnd::Whole;
}

bool wxWriteStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset count)
{
    // The old file stays whole until every byte of the new one is written.
    qmSafeOutputFile out(path);
    return out.IsOk() && wxCopyStreamBytes(in, out.GetStream(), count) && out.Commit();
}

bool wxCopyFileToStream(wxOutputStream& out, const wxString& path)
{
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    return wxCopyStreamToEnd(in, out);
}

namespace
{
// The toolkit's PNM decoder reads less than the format allows and divides by zero or asserts on the
// rest, so a header passes only in the form it reads right: the magic number alone on its line, comment
// lines only where the decoder looks for them (straight after the magic number's line and straight after
// the height), and a carriage return only as part of a line end. Writers of the format put their headers
// in this form.

// One blank: a space, a tab or a line end ("\r\n" counts as one). Returns its length, or 0.
size_t StreamCopyPnmBlank(const unsigned char* bytes, size_t size, size_t at)
{
    if (at >= size)
        return 0;
    if (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\n')
        return 1;
    return bytes[at] == '\r' && at + 1 < size && bytes[at + 1] == '\n' ? 2 : 0;
}

// Comment lines, each starting right where the last one ended: text up to a line end; a zero byte or a
// lone carriage return in them is read differently by the decoder.
bool StreamCopyPnmComments(const unsigned char* bytes, size_t size, size_t& at)
{
    while (at < size && bytes[at] == '#')
    {
        while (at < size && bytes[at] != '\n' && bytes[at] != '\r' && bytes[at] != 0)
            ++at;
        const size_t blank = StreamCopyPnmBlank(bytes, size, at);
        if (blank == 0 || bytes[at] == ' ' || bytes[at] == '\t')
            return false;
        at += blank;
    }
    return true;
}

// A header number after blanks, ended by one blank, which it takes: false without digits, for zero, or
// beyond the largest picture side the check lets through.
bool StreamCopyPnmNumber(const unsigned char* bytes, size_t size, size_t& at, unsigned long& value)
{
    while (size_t blank = StreamCopyPnmBlank(bytes, size, at))
        at += blank;
    value = 0;
    const size_t first = at;
    while (at < size && bytes[at] >= '0' && bytes[at] <= '9' && value <= 65535)
        value = value * 10 + (bytes[at++] - '0');
    const size_t blank = StreamCopyPnmBlank(bytes, size, at);
    at += blank;
    return at > first && blank > 0 && value > 0 && value <= 65535;
}

// The most pixels a picture may have: the decoders allocate the whole picture (and GIF each frame) at the
// size its header claims, before reading a single pixel.
const unsigned long long kStreamCopyMaxPixels = 1ull << 26;
// The longest side a picture may have: the drawing library makes no surface beyond it.
const int kStreamCopyMaxSide = 32767;

// Where the header checks note the size of a picture they refuse for its size alone, so that a caller
// can tell the writer it is too large rather than unreadable; null while nobody asks.
thread_local wxSize* t_streamCopyRefusedSize = nullptr;

// The first size refused while a caller asks.
void StreamCopyNoteRefusedSize(unsigned long long width, unsigned long long height)
{
    if (!t_streamCopyRefusedSize || t_streamCopyRefusedSize->x > 0 || width == 0 || height == 0)
        return;
    *t_streamCopyRefusedSize = wxSize(static_cast<int>(std::min<unsigned long long>(width, INT_MAX)),
                                      static_cast<int>(std::min<unsigned long long>(height, INT_MAX)));
}

// Whether a picture of width by height pixels is within the pixel limit; a larger one is noted.
bool StreamCopyPixelsAreSane(unsigned long long width, unsigned long long height)
{
    if (width * height <= kStreamCopyMaxPixels)
        return true;
    StreamCopyNoteRefusedSize(width, height);
    return false;
}

bool StreamCopyIsPnm(const unsigned char* bytes, size_t size)
{
    return size >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6';
}

// The toolkit's PNM decoder also takes a magic number behind comments and white space, which no writer of
// the format puts there, and then asserts on what follows: such a stream is no picture.
bool StreamCopyIsPnmBehindComments(const unsigned char* bytes, size_t size)
{
    size_t at = 0;
    while (at < size)
    {
        if (bytes[at] == '#')
        {
            // The decoder ends a comment at a zero byte too.
            ++at;
            while (at < size && bytes[at] != '\n' && bytes[at] != '\r' && bytes[at] != 0)
                ++at;
            if (at < size && bytes[at] == 0)
                ++at;
        }
        // It passes over zero bytes between them as well ("#\r\0P2" reached it as a picture it then
        // asserted on).
        else if (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\n' || bytes[at] == '\r' || bytes[at] == 0)
            ++at;
        else
            break;
    }
    return at > 0 && StreamCopyIsPnm(bytes + at, size - at);
}

// What the toolkit's GIF decoder takes for a GIF: the three letters alone, whatever the version after them
// says, so the pixel limit looks at every stream that starts with them.
bool StreamCopyIsGif(const unsigned char* bytes, size_t size)
{
    return size >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F';
}

// A PNM header (P1 to P6) whose width, height or largest value is missing or zero asserts in the decoder;
// a size beyond the pixel limit would be allocated whole.
bool StreamCopyPnmHeaderIsSane(const unsigned char* bytes, size_t size)
{
    // The decoder reads the magic number's whole line as the magic number: "P6 2 1 255" leaves it no
    // size, and "P67 2 255" a largest value of zero, which it then divides by.
    size_t at = 2;
    const size_t lineEnd = StreamCopyPnmBlank(bytes, size, at);
    if (lineEnd == 0 || bytes[at] == ' ' || bytes[at] == '\t')
        return false;
    at += lineEnd;
    unsigned long width = 0;
    unsigned long height = 0;
    if (!StreamCopyPnmComments(bytes, size, at) || !StreamCopyPnmNumber(bytes, size, at, width) ||
        !StreamCopyPnmNumber(bytes, size, at, height))
        return false;
    if (bytes[1] != '1' && bytes[1] != '4')
    {
        unsigned long largest = 0;
        if (!StreamCopyPnmComments(bytes, size, at) || !StreamCopyPnmNumber(bytes, size, at, largest))
            return false;
    }
    return StreamCopyPixelsAreSane(width, height);
}

bool StreamCopyIsPng(const unsigned char* bytes, size_t size)
{
    return size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
}

bool StreamCopyIsBmp(const unsigned char* bytes, size_t size)
{
    return size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

bool StreamCopySizeIsSane(unsigned long long width, unsigned long long height, bool limitPixels);

// Whole numbers stored lowest byte first.
unsigned StreamCopyLe16(const unsigned char* at)
{
    return static_cast<unsigned>(at[0] | (at[1] << 8));
}

unsigned long StreamCopyLe32(const unsigned char* at)
{
    return static_cast<unsigned long>(at[0]) | (static_cast<unsigned long>(at[1]) << 8) |
           (static_cast<unsigned long>(at[2]) << 16) | (static_cast<unsigned long>(at[3]) << 24);
}

// Whole numbers stored highest byte first.
unsigned StreamCopyBe16(const unsigned char* at)
{
    return static_cast<unsigned>((at[0] << 8) | at[1]);
}

unsigned long StreamCopyBe32(const unsigned char* at)
{
    return (static_cast<unsigned long>(at[0]) << 24) | (static_cast<unsigned long>(at[1]) << 16) |
           (static_cast<unsigned long>(at[2]) << 8) | static_cast<unsigned long>(at[3]);
}

// A device-independent bitmap's information header read: its sizes, bits per pixel, compression and the
// colours of its table, and where the table ends. False for a header the decoders do not know.
struct StreamCopyDib
{
    long long width = 0, height = 0;
    unsigned planes = 0, bits = 0;
    unsigned long compression = 0;
    unsigned long long colours = 0;
    size_t tableEnd = 0;
};

bool StreamCopyReadDib(const unsigned char* dib, size_t size, StreamCopyDib& read)
{
    const auto u16 = [dib](size_t at) { return StreamCopyLe16(dib + at); };
    const auto u32 = [dib](size_t at) { return StreamCopyLe32(dib + at); };
    if (size < 12)
        return false;
    const unsigned long headerSize = u32(0);
    unsigned long used = 0;
    size_t entry = 4;
    if (headerSize == 12)
    {
        read.width = u16(4), read.height = u16(6), read.planes = u16(8), read.bits = u16(10);
        entry = 3;
    }
    else if (headerSize >= 40 && size >= 40)
    {
        read.width = static_cast<int32_t>(u32(4)), read.height = static_cast<int32_t>(u32(8));
        read.planes = u16(12), read.bits = u16(14), read.compression = u32(16), used = u32(32);
    }
    else
        return false;
    read.colours = used != 0 ? used : read.bits <= 8 ? 1ull << read.bits : 0;
    read.tableEnd = headerSize + (headerSize == 40 && read.compression == 3 ? 12 : 0) + read.colours * entry;
    return read.bits == 1 || read.bits == 4 || read.bits == 8 || read.bits == 16 || read.bits == 24 || read.bits == 32;
}

// A BMP's information header must give a size within the limits, one plane and a known number of bits
// per pixel: the decoder asserted on a header of no size, having made no picture.
bool StreamCopyBmpHeaderIsSane(const unsigned char* bytes, size_t size)
{
    StreamCopyDib dib;
    if (size < 14 || !StreamCopyReadDib(bytes + 14, size - 14, dib))
        return false;
    const long long height = dib.height < 0 ? -dib.height : dib.height;
    return dib.width > 0 && StreamCopySizeIsSane(dib.width, height, true) && dib.planes == 1;
}

// The pixels of a device-independent bitmap (a BMP's after its file header, an icon's) whose pixels name
// colours: each must name one of the colours its table holds (colours), as the decoder looks each up in
// the table without asking. In a packed picture (compression 1 for 8 bits, 2 for 4) a run of pixels given
// one by one must end within its row, and every run must lie in a row of the picture (line ends and moves
// can go past the last one): the decoder wrote past the picture for both. Pixels the stream lacks are the
// decoder's to refuse. dib: the information header; pixels: where the pixels start, from dib.
// checksLeft: the pixels the whole file may yet have looked at, taken from as they are. Pictures of their
// own bytes never run out of it (at most eight pixels a byte); pictures sharing their bytes (an icon
// directory naming one picture thousands of times over) made the check itself run for hours, and are
// refused when it runs out.
bool StreamCopyDibPixelsAreSane(const unsigned char* dib, size_t size, size_t pixels, unsigned long long width,
                                unsigned long long height, unsigned bits, unsigned long compression,
                                unsigned long long colours, unsigned long long& checksLeft)
{
    if (bits > 8)
        return true;
    const auto take = [&checksLeft](unsigned long long checks) {
        if (checks > checksLeft)
            return false;
        checksLeft -= checks;
        return true;
    };
    const auto named = [bits, colours](unsigned byte, unsigned long long count) {
        // The count of pixels a byte holds (one, or the first of two 4-bit ones).
        if (bits == 8)
            return byte < colours;
        if (bits == 4)
            return (byte >> 4) < colours && (count < 2 || (byte & 15) < colours);
        return true;
    };
    if (compression == 0)
    {
        // With a colour for every value a pixel can hold, no pixel can name one the table lacks.
        if (colours >> bits != 0)
            return true;
        const unsigned long long rowBytes = (width * bits + 31) / 32 * 4;
        for (unsigned long long y = 0; y < height; ++y)
            for (unsigned long long x = 0; x < width; ++x)
            {
                const unsigned long long at = pixels + y * rowBytes + x * bits / 8;
                if (at >= size)
                    return true;
                if (!take(1))
                    return false;
                const unsigned shift = 8 - bits - static_cast<unsigned>(x * bits % 8);
                if (((dib[at] >> shift) & ((1u << bits) - 1)) >= colours)
                    return false;
            }
        return true;
    }
    if ((compression != 1 || bits != 8) && (compression != 2 || bits != 4))
        return true;
    unsigned long long x = 0, y = 0;
    for (size_t at = pixels; at + 1 < size;)
    {
        const unsigned count = dib[at], value = dib[at + 1];
        at += 2;
        if (!take(1))
            return false;
        if (count > 0)
        {
            // A repeated pixel past the row's end the decoder leaves out; past the last row it wrote it.
            if (y >= height || !named(value, count))
                return false;
            x += count;
        }
        else if (value == 0)
            x = 0, ++y;
        else if (value == 1)
            break;
        else if (value == 2)
        {
            if (at + 1 >= size)
                break;
            x += dib[at], y += dib[at + 1];
            at += 2;
        }
        else
        {
            if (x + value > width || y >= height)
                return false;
            const size_t given = bits == 8 ? value : (value + 1) / 2;
            if (!take(given))
                return false;
            for (size_t i = 0; i < given && at + i < size; ++i)
                if (!named(dib[at + i], bits == 8 || 2 * i + 1 < value ? 2 : 1))
                    return false;
            at += given + (given & 1);
            x += value;
        }
    }
    return true;
}

// A PNG's chunks, from its signature on, must each end within the size bytes that follow (see
// StreamCopyPngChunksFit, which reads them from the stream).
bool StreamCopyPngChunksFitIn(const unsigned char* bytes, size_t size)
{
    for (size_t at = 8; at + 8 <= size;)
    {
        const unsigned long length = StreamCopyBe32(bytes + at);
        if (length > 0x7FFFFFFF || length + 12 > size - at)
            return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0)
            break;
        at += 12 + length;
    }
    return true;
}

// What the toolkit's icon and cursor decoders take: a directory of pictures, each a PNG or a bitmap
// without its file header whose height counts its mask too. The decoder makes no picture of a bitmap of
// no size (or a negative one) and then asserts writing into it; one beyond the limits it would make
// whole; and its pixels go through the bitmap decoder's colour lookup. Every picture of the directory is
// checked, as any one of them may be asked for. Pictures the stream lacks are the decoder's to refuse.
bool StreamCopyIconIsSane(const unsigned char* bytes, size_t size)
{
    const auto u16 = [bytes](size_t at) { return StreamCopyLe16(bytes + at); };
    const auto u32 = [bytes](size_t at) { return StreamCopyLe32(bytes + at); };
    if (size < 6)
        return true;
    // A picture named by more than one entry is checked once.
    std::unordered_set<unsigned long> checked;
    unsigned long long checksLeft = 8ull * size;
    for (size_t entry = 6, n = 0; n < u16(4) && entry + 16 <= size; ++n, entry += 16)
    {
        const unsigned long at = u32(entry + 12);
        if (at >= size || !checked.insert(at).second)
            continue;
        const unsigned char* picture = bytes + at;
        const size_t left = size - at;
        if (left >= 24 && StreamCopyIsPng(picture, left))
        {
            // The icon decoder hands the PNG to the toolkit's PNG decoder as it stands, unchecked.
            if (!StreamCopySizeIsSane(StreamCopyBe32(picture + 16), StreamCopyBe32(picture + 20), true) ||
                !StreamCopyPngChunksFitIn(picture, left))
                return false;
            continue;
        }
        StreamCopyDib dib;
        if (!StreamCopyReadDib(picture, left, dib) || dib.width <= 0 || dib.height < 2 ||
            !StreamCopySizeIsSane(dib.width, dib.height / 2, true) ||
            !StreamCopyDibPixelsAreSane(picture, left, dib.tableEnd, dib.width, dib.height / 2, dib.bits,
                                        dib.compression, dib.colours, checksLeft))
            return false;
    }
    return true;
}

// A BMP's pixels, at the offset its file header gives (see StreamCopyDibPixelsAreSane).
bool StreamCopyBmpPixelsAreSane(const unsigned char* bytes, size_t size)
{
    StreamCopyDib dib;
    if (size < 14 || !StreamCopyReadDib(bytes + 14, size - 14, dib))
        return false;
    const unsigned long offset = StreamCopyLe32(bytes + 10);
    if (offset < 14)
        return false;
    unsigned long long checksLeft = 8ull * size;
    return StreamCopyDibPixelsAreSane(bytes + 14, size - 14, offset - 14, dib.width,
                                      dib.height < 0 ? -dib.height : dib.height, dib.bits, dib.compression, dib.colours,
                                      checksLeft);
}

// What the toolkit's IFF decoder takes: an "FORM" container.
bool StreamCopyIsIff(const unsigned char* bytes, size_t size)
{
    return size >= 4 && bytes[0] == 'F' && bytes[1] == 'O' && bytes[2] == 'R' && bytes[3] == 'M';
}

// Packed (ByteRun1) pixels: a count byte n below 128 takes the n + 1 bytes after it, one above 128
// repeats the next byte 257 - n times, 128 is nothing. The unpacked bytes must fit the picture.
bool StreamCopyIffBodyFits(const unsigned char* body, size_t size, unsigned long long pictureBytes)
{
    unsigned long long made = 0;
    for (size_t at = 0; at < size && made < pictureBytes;)
    {
        const unsigned count = body[at++];
        if (count < 128)
        {
            made += count + 1;
            at += count + 1;
        }
        else if (count > 128)
        {
            made += 257 - count;
            ++at;
        }
    }
    return made <= pictureBytes;
}

// An IFF picture's header chunk ("BMHD", before the pixels) must give a size within the pixel limit and
// at least one bit plane: with none the decoder divides by zero.
bool StreamCopyIffHeaderIsSane(const unsigned char* bytes, size_t size)
{
    bool haveHeader = false;
    bool haveColours = false;
    unsigned planes = 0;
    unsigned long colours = 0;
    unsigned transparent = 0;
    bool packed = false;
    unsigned long long planeBytes = 0; // every row of every plane, the mask plane too
    size_t at = 12;
    while (at + 8 <= size)
    {
        const unsigned long length = StreamCopyBe32(bytes + at + 4);
        // Every chunk, its pad byte included, must end within the stream: the decoder takes a chunk at the
        // length it claims, and read megabytes past its buffer for pixels that claimed more than the file
        // held.
        if (length + (length & 1) > size - at - 8)
            return false;
        if (std::memcmp(bytes + at, "BMHD", 4) == 0)
        {
            if (length < 20)
                return false;
            const unsigned char* header = bytes + at + 8;
            const unsigned long long width = StreamCopyBe16(header);
            const unsigned long long height = StreamCopyBe16(header + 2);
            planes = header[8];
            transparent = StreamCopyBe16(header + 12);
            packed = header[10] == 1;
            planeBytes = (width + 15) / 16 * 2 * height * (planes + (header[9] == 1 ? 1 : 0));
            // Pictures have one to eight bit planes (a palette), 24 or 32: with 25 to 31 or more than 32
            // the decoder's colour table grows with the number of planes (400 MB from 48 bytes). The
            // transparent colour is an index into a table of at most 256 colours, which the decoder
            // writes at whatever the header says.
            if (width == 0 || height == 0 || !StreamCopyPixelsAreSane(width, height) || planes == 0 ||
                (planes > 24 && planes != 32) || transparent > 255)
                return false;
            haveHeader = true;
        }
        else if (std::memcmp(bytes + at, "CMAP", 4) == 0)
        {
            haveColours = length > 0;
            colours = length / 3;
        }
        else if (std::memcmp(bytes + at, "BODY", 4) == 0)
        {
            // Packed rows are unpacked into a buffer of the picture's size without looking at its end:
            // a run past the last row had the decoder write beyond it.
            if (haveHeader && packed && !StreamCopyIffBodyFits(bytes + at + 8, length, planeBytes))
                return false;
            break;
        }
        at += 8 + length + (length & 1);
    }
    // A picture of 24 planes without a colour table had the decoder read through a null one. The
    // transparent colour must be one of the table's, whatever the masking: the decoder writes it there.
    // Without a colour table of its own, a picture of up to eight planes has one of a colour per value.
    if (transparent >= (haveColours ? colours : planes <= 8 ? 1ul << planes : 256))
        return false;
    return haveHeader && (planes != 24 || haveColours);
}

// Formats without a magic number of their own (TGA, PCX) go to their decoders on the decoders' own say
// (XPM text is read here, StreamCopyDecodeXpm); each decoder makes the whole picture at the size its
// header gives before reading a pixel (a 27-byte stream taken for a TGA of 32,272 by 54,527 pixels took
// 800 MB). The size a header gives must be within the limits, and a stream shorter than its format's
// header is no picture: the decoder reads the size from what there is and makes the picture before it
// finds the rest missing.
bool StreamCopySizeIsSane(unsigned long long width, unsigned long long height, bool limitPixels)
{
    if (width == 0 || height == 0)
        return false;
    if (width > kStreamCopyMaxSide || height > kStreamCopyMaxSide)
    {
        StreamCopyNoteRefusedSize(width, height);
        return false;
    }
    return !limitPixels || StreamCopyPixelsAreSane(width, height);
}

// size: the bytes of the header read; total: the stream's length from the picture's start (0 unknown).
bool StreamCopyFitsDecoder(wxBitmapType type, const unsigned char* bytes, size_t size, unsigned long long total)
{
    const auto le16 = [bytes](size_t at) { return StreamCopyLe16(bytes + at); };
    switch (type)
    {
    case wxBITMAP_TYPE_TGA:
    {
        if (size < 18 || !StreamCopySizeIsSane(le16(12), le16(14), true))
            return false;
        // The decoder reads through a colour table it does not have: pixels that name colours (types 1
        // and 9) need a table, and a table goes with one-byte pixels only (a null read otherwise).
        const unsigned hasTable = bytes[1];
        const unsigned kind = bytes[2];
        const unsigned bits = bytes[16];
        if (hasTable > 1 || ((kind == 1 || kind == 9) && (hasTable == 0 || le16(5) == 0)))
            return false;
        if (hasTable != 0 && bits != 8)
            return false;
        // The decoder keeps a table of as many colours as the header counts and stores each one at its
        // index from the first one the header names: a table starting anywhere but at colour 0 had it
        // write past its table.
        if (hasTable != 0 && le16(3) != 0)
            return false;
        // The pixels must be there: with no bits per pixel, or with fewer bytes than the pixels take, the
        // decoder still made and filled the whole picture (28 bytes gave eight million pixels, which
        // took minutes to store again). A packed picture takes at least one packet per 128 pixels.
        if (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32)
            return false;
        const unsigned long long pixelBytes = (bits + 7) / 8;
        const unsigned long long pixels = static_cast<unsigned long long>(le16(12)) * le16(14);
        const unsigned long long tableBytes = hasTable ? le16(5) * ((bytes[7] + 7ull) / 8) : 0;
        const unsigned long long pixelData = kind >= 9 ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
        return total == 0 || total >= 18 + bytes[0] + tableBytes + pixelData;
    }
    case wxBITMAP_TYPE_PCX:
    {
        if (size < 128 || le16(8) < le16(4) || le16(10) < le16(6) ||
            !StreamCopySizeIsSane(le16(8) - le16(4) + 1ull, le16(10) - le16(6) + 1ull, true))
            return false;
        // The decoder takes each pixel of a row from a line of the bytes per line the header gives: a line
        // shorter than the picture is wide had it read far past the line.
        if (le16(66) < le16(8) - le16(4) + 1ull)
            return false;
        // The pixels must be there: the decoder makes the whole picture first (a 564-byte file claimed 37
        // million pixels). Packed, a run of at most 63 bytes takes two, after the 128-byte header.
        const unsigned long long pixelBytes = static_cast<unsigned long long>(bytes[65]) * le16(66) *
                                              (le16(10) - le16(6) + 1ull);
        return total == 0 || total >= 128 + (pixelBytes + 62) / 63 * 2;
    }
    case wxBITMAP_TYPE_PNG:
        // The decoder makes the whole picture, and a row buffer of four bytes a pixel besides, at the size
        // the header gives before it reads a pixel: the size must be within the limits (a few hundred bytes
        // claiming 32,767 by 32,767 pixels would take seven gigabytes).
        return size >= 24 && StreamCopySizeIsSane(StreamCopyBe32(bytes + 16), StreamCopyBe32(bytes + 20), true);
    case wxBITMAP_TYPE_ANI:
        // Animated cursors are no pictures of a writer's (the program registers no decoder for them), and
        // the decoder asserts on a sequence that names a frame the file lacks.
        return false;
    default:
        return true;
    }
}

// Follows a frame's compressed codes (code size at codeSizeAt, data sub-blocks up to end) without making
// pixels: the decoder takes the frame's memory first and keeps it when the codes go wrong, so a frame is
// sane only when every code names a known string (or the one being made), the first after a clear is a
// pixel, and the codes give all the frame's pixels. A frame that ends early would still be made whole: a
// few bytes claiming the pixel limit took hundreds of megabytes to show nothing.
// The decoder reads no further sub-block once it has every pixel: it reads what follows as blocks of
// the file. resume is where it goes on, the end of the sub-block that gave the last pixel.
bool StreamCopyGifFrameDataIsSane(const unsigned char* bytes, size_t codeSizeAt, size_t end,
                                  unsigned long long pixels, size_t& resume)
{
    const unsigned minimum = bytes[codeSizeAt];
    const unsigned clear = 1u << minimum;
    const unsigned endCode = clear + 1;
    unsigned width = minimum + 1;
    unsigned next = clear + 2;
    bool havePrevious = false;
    unsigned previousLength = 0;
    std::vector<unsigned> lengths(4096, 1);
    unsigned long long made = 0;
    // The bit reader over the sub-blocks: each starts with its length byte.
    size_t at = codeSizeAt + 1;
    size_t blockLeft = 0;
    unsigned long long bits = 0;
    unsigned haveBits = 0;
    for (;;)
    {
        while (haveBits < width)
        {
            if (blockLeft == 0)
            {
                if (at >= end || bytes[at] == 0)
                    return false; // the data ran out before the last pixel
                blockLeft = bytes[at++];
            }
            bits |= static_cast<unsigned long long>(bytes[at++]) << haveBits;
            haveBits += 8;
            --blockLeft;
        }
        const unsigned code = static_cast<unsigned>(bits & ((1u << width) - 1));
        bits >>= width;
        haveBits -= width;
        if (code == clear)
        {
            width = minimum + 1;
            next = clear + 2;
            havePrevious = false;
            continue;
        }
        if (code == endCode)
            return false; // before the last pixel
        unsigned length;
        if (!havePrevious)
        {
            if (code >= clear)
                return false;
            length = 1;
        }
        else
        {
            if (code < next)
                length = code < clear ? 1 : lengths[code];
            else if (code == next && next < 4096)
                length = previousLength + 1;
            else
                return false;
            if (next < 4096)
            {
                lengths[next] = previousLength + 1;
                ++next;
                if (next == (1u << width) && width < 12)
                    ++width;
            }
        }
        made += length;
        if (made >= pixels)
        {
            resume = at + blockLeft;
            return true;
        }
        previousLength = length;
        havePrevious = true;
    }
}

// Walks a GIF's blocks: the screen and every frame must stay within the pixel limit, and every frame must
// have pixels, a code size and all its data. A file that breaks off between blocks is left to the
// decoder. A damaged file can be read two ways where a graphic control extension's length byte disagrees
// with its fixed size, and the decoder may take either: every block start that either reading reaches is
// checked, each position once, so the walk stays linear in the file.
bool StreamCopyGifIsSane(const unsigned char* bytes, size_t size)
{
    const auto u16 = [bytes](size_t at) { return StreamCopyLe16(bytes + at); };
    const auto afterSubBlocks = [bytes, size](size_t at) {
        while (at < size && bytes[at] != 0)
            at += 1 + bytes[at];
        return at + 1;
    };
    // Shorter than its header: the decoder fails on it by itself.
    if (size < 13)
        return true;
    if (!StreamCopyPixelsAreSane(u16(6), u16(8)))
        return false;
    size_t first = 13;
    if (bytes[10] & 0x80)
        first += 3u * (2u << (bytes[10] & 7));
    std::vector<bool> seen(size, false);
    std::vector<size_t> pending{first};
    const auto reach = [&seen, &pending, size](size_t at) {
        if (at < size && !seen[at])
        {
            seen[at] = true;
            pending.push_back(at);
        }
    };
    if (first < size)
        seen[first] = true;
    while (!pending.empty())
    {
        const size_t at = pending.back();
        pending.pop_back();
        if (at >= size)
            continue;
        if (bytes[at] == 0x21 && at + 1 < size)
        {
            reach(afterSubBlocks(at + 2));
            if (bytes[at + 1] == 0xF9)
                reach(at + 8); // label, length byte, four bytes of data, terminator
        }
        else if (bytes[at] == 0x2C)
        {
            // The decoder takes a frame's memory before it reads the frame, and keeps it when the file
            // breaks off inside the frame: a cut frame is refused.
            if (at + 10 > size)
                return false;
            // A frame without pixels: the decoder gives up on it after taking memory it never returns.
            const unsigned long long pixels = static_cast<unsigned long long>(u16(at + 5)) * u16(at + 7);
            if (pixels == 0 || !StreamCopyPixelsAreSane(u16(at + 5), u16(at + 7)))
                return false;
            const unsigned flags = bytes[at + 9];
            size_t next = at + 10;
            if (flags & 0x80)
                next += 3u * (2u << (flags & 7));
            // A frame's code size is two to eight bits. Below, the decoder gives up on the frame after
            // taking its palette and pixels, never given back; beyond twelve bits its reads run wild (a
            // read of four gigabytes over the stack).
            if (next >= size || bytes[next] < 2 || bytes[next] > 8)
                return false;
            const size_t end = afterSubBlocks(next + 1); // past the code size
            size_t resume = end;
            if (end > size || !StreamCopyGifFrameDataIsSane(bytes, next, end, pixels, resume))
                return false;
            reach(resume);
            reach(end);
        }
        else
            reach(at + 1); // the decoder looks past bytes that start no block, so the walk does too
    }
    return true;
}

// How much of a picture the header check looks at: PNM headers with their comments fit easily. A GIF's
// frames are found anywhere in it, so a GIF is read whole.
const size_t kStreamCopyHeaderBytes = 4096;
const size_t kStreamCopyMaxPictureBytes = size_t(256) << 20;

// The rest of a picture's stream, appended to bytes: false when it holds more than a picture may. A read
// that fails before the end leaves what came, which the decoders then refuse.
bool StreamCopyReadAll(wxInputStream& stream, std::string& bytes)
{
    return wxReadStreamToEnd(stream, kStreamCopyMaxPictureBytes, bytes) != qmStreamReadEnd::TooLarge;
}

// Reads the rest of the picture after the got bytes of it already read into header, and checks it whole.
bool StreamCopyWholeIsSane(wxInputStream& stream, const unsigned char* header, size_t got,
                           bool (*check)(const unsigned char* bytes, size_t size))
{
    std::string whole(reinterpret_cast<const char*>(header), got);
    return StreamCopyReadAll(stream, whole) && check(reinterpret_cast<const unsigned char*>(whole.data()), whole.size());
}
} // namespace

namespace
{
// XPM text is taken apart here and its strings handed to the toolkit's XPM decoder: the decoder's own
// reading of the text copies overlapping strings. The strings must hold all the lines and characters the
// values line announces, as the decoder reads them without looking for their ends, and every colour its
// own key.
bool StreamCopyDecodeXpm(wxInputStream& stream, wxImage& image)
{
    std::string text;
    if (!StreamCopyReadAll(stream, text))
        return false;
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();)
    {
        if (text[at] == '/' && at + 1 < text.size() && text[at + 1] == '*')
        {
            const char* end = static_cast<const char*>(memmem(text.data() + at + 2, text.size() - at - 2, "*/", 2));
            if (!end)
                break;
            at = end - text.data() + 2;
        }
        else if (text[at] == '"')
        {
            const void* close = memchr(text.data() + at + 1, '"', text.size() - at - 1);
            if (!close)
                return false;
            const size_t end = static_cast<const char*>(close) - text.data();
            lines.emplace_back(text.data() + at + 1, end - at - 1);
            if (lines.back().find('\0') != std::string::npos)
                return false;
            at = end + 1;
        }
        else
            ++at;
    }
    if (lines.empty())
        return false;
    unsigned long long width = 0, height = 0, colours = 0, perPixel = 0;
    {
        const char* values = lines[0].c_str();
        char* end = nullptr;
        unsigned long long* fields[] = {&width, &height, &colours, &perPixel};
        for (unsigned long long* field : fields)
        {
            while (*values == ' ' || *values == '\t')
                ++values;
            if (*values < '0' || *values > '9')
                return false;
            *field = std::strtoull(values, &end, 10);
            values = end;
        }
    }
    if (!StreamCopySizeIsSane(width, height, true) || colours == 0 || perPixel == 0 || perPixel > 8 ||
        colours >= lines.size() || height > lines.size() - 1 - colours)
        return false;
    // The decoder keeps the colours by key and then fills a palette of the announced count from them: a
    // key given twice leaves it fewer colours than the count (it asserts, and a palette entry stays unset).
    std::unordered_set<std::string> keys;
    for (size_t line = 1; line <= colours; ++line)
        if (lines[line].size() < perPixel || !keys.insert(lines[line].substr(0, perPixel)).second)
            return false;
    for (size_t row = 0; row < height; ++row)
        if (lines[1 + colours + row].size() < width * perPixel)
            return false;
    std::vector<const char*> data;
    for (const std::string& line : lines)
        data.push_back(line.c_str());
    data.push_back(nullptr);
    wxXPMDecoder decoder;
    image = decoder.ReadData(data.data());
    return image.IsOk();
}

// The picture decoders registered with wxImage are the toolkit's own behind the checks below
// (StreamCopyCheckedHandler): the checks here call the toolkit's decoder inside, so a picture is checked once.
wxImageHandler* StreamCopyToolkitDecoder(wxImageHandler* handler);

// The decoders are called here rather than through wxImage::LoadFile, which trusts a decoder's success:
// a PNM decoder that answered true for a picture it never made had the toolkit read through a null
// picture. As the toolkit does, each decoder that recognises the stream is tried in turn; a decoder named
// by the caller (by its kind, or the one decoder given) must recognise it too.
bool StreamCopyDecode(wxInputStream& stream, wxFileOffset start, wxImage& image, wxBitmapType type,
                      wxImageHandler* only, int index, const unsigned char* header, size_t headerSize)
{
    const wxFileOffset length = stream.GetLength();
    const unsigned long long total = length != wxInvalidOffset && length > start ? length - start : 0;
    const auto tryHandler = [&stream, start, &image, index, header, headerSize, total](wxImageHandler* handler) {
        wxImage decoded;
        stream.Reset();
        if (!StreamCopyFitsDecoder(handler->GetType(), header, headerSize, total))
            return false;
        if (stream.SeekI(start) == wxInvalidOffset)
            return false;
        if (handler->GetType() == wxBITMAP_TYPE_ICO || handler->GetType() == wxBITMAP_TYPE_CUR)
        {
            // Every picture of the directory is checked, wherever in the stream it lies.
            if (!StreamCopyWholeIsSane(stream, header, 0, StreamCopyIconIsSane))
                return false;
            stream.Reset();
            if (stream.SeekI(start) == wxInvalidOffset)
                return false;
        }
        const bool read = handler->GetType() == wxBITMAP_TYPE_XPM ? StreamCopyDecodeXpm(stream, decoded)
                                                                  : handler->LoadFile(&decoded, stream, false, index);
        if (!read || !decoded.IsOk())
            return false;
        image = decoded;
        return true;
    };
    if (only || type != wxBITMAP_TYPE_ANY)
    {
        // A picture that claims a kind must be of that kind: the XPM decoder handed other bytes copied
        // overlapping strings.
        wxImageHandler* handler = StreamCopyToolkitDecoder(only ? only : wxImage::FindHandler(type));
        if (!handler || stream.SeekI(start) == wxInvalidOffset || !handler->CanRead(stream))
            return false;
        return tryHandler(handler);
    }
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext())
    {
        auto* handler = StreamCopyToolkitDecoder(static_cast<wxImageHandler*>(node->GetData()));
        if (stream.SeekI(start) == wxInvalidOffset)
            return false;
        if (handler->CanRead(stream) && tryHandler(handler))
            return true;
        stream.Reset();
    }
    return false;
}

// A PNG's chunks must each end within the file: the decoder reads a chunk's whole claimed length, and
// with a few hundred bytes claiming two gigabytes it read on past the end for seconds. The chunk heads are
// read in turn up to the last chunk; a stream of unknown length is left to the decoder.
bool StreamCopyPngChunksFit(wxInputStream& stream, wxFileOffset start)
{
    const wxFileOffset end = stream.GetLength();
    if (end == wxInvalidOffset)
        return true;
    wxFileOffset at = start + 8; // past the signature
    while (at + 8 <= end)
    {
        unsigned char head[8];
        if (stream.SeekI(at) == wxInvalidOffset)
            return false;
        stream.Read(head, sizeof head);
        if (stream.LastRead() != sizeof head)
            return false;
        const wxFileOffset length = StreamCopyBe32(head);
        if (length > 0x7FFFFFFF || at + 12 + length > end)
            return false;
        if (std::memcmp(head + 4, "IEND", 4) == 0)
            break;
        at += 12 + length;
    }
    return true;
}

// The bytes of the stream from start on, as far as it tells (the most an offset can reach where it does not).
unsigned long long StreamCopyBytesFrom(wxInputStream& stream, wxFileOffset start)
{
    const wxFileOffset length = stream.GetLength();
    if (length == wxInvalidOffset)
        return static_cast<unsigned long long>(std::numeric_limits<wxFileOffset>::max() - start);
    return length > start ? static_cast<unsigned long long>(length - start) : 0;
}

// Reads count bytes at offset (from start, as read from the file): false where the stream has fewer. An
// offset past the end is not sought at all.
bool StreamCopyReadAt(wxInputStream& stream, wxFileOffset start, unsigned long long offset, unsigned char* into,
                      size_t count)
{
    const unsigned long long available = StreamCopyBytesFrom(stream, start);
    if (offset > available || count > available - offset ||
        stream.SeekI(start + static_cast<wxFileOffset>(offset)) == wxInvalidOffset)
        return false;
    stream.Read(into, count);
    return stream.LastRead() == count;
}

// What the toolkit's JPEG decoder takes for a JPEG: the start marker alone. What follows it need not be
// another marker (the decoder passes over stray bytes up to the next one), so the size check looks at every
// stream the decoder would read: a stray byte after the start marker let 9,000 by 9,000 pixels through.
bool StreamCopyIsJpeg(const unsigned char* bytes, size_t size)
{
    return size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// The JPEG decoder makes the whole picture at the size its frame header gives before it reads the pixels,
// and fills what the stream lacks (286 bytes claiming 9,000 by 9,000 pixels took 320 MB): the size must be
// within the limits. The markers are found as the decoder finds them, past any bytes between segments that
// are no marker, up to the first frame header; a stream without one before the scan is the decoder's to
// refuse. The stream is read a piece at a time from the header already read (header, got), and the
// segments between are sought past: the frame header comes early, the pixels are not wanted.
bool StreamCopyJpegSizeIsSane(wxInputStream& stream, wxFileOffset start, const unsigned char* header, size_t got)
{
    unsigned char piece[kStreamCopyHeaderBytes];
    std::memcpy(piece, header, got);
    unsigned long long pieceAt = 0;
    size_t pieceSize = got;
    // The byte at, or -1 past the end.
    const auto byteAt = [&](unsigned long long at) {
        if (at < pieceAt || at - pieceAt >= pieceSize)
        {
            if (pieceSize < sizeof piece && at >= pieceAt)
                return -1; // the last piece ended the stream
            if (at >= StreamCopyBytesFrom(stream, start) ||
                stream.SeekI(start + static_cast<wxFileOffset>(at)) == wxInvalidOffset)
                return -1;
            stream.Read(piece, sizeof piece);
            pieceAt = at;
            pieceSize = stream.LastRead();
            if (pieceSize == 0)
                return -1;
        }
        return static_cast<int>(piece[at - pieceAt]);
    };
    const auto be16At = [&byteAt](unsigned long long at) {
        const int high = byteAt(at), low = byteAt(at + 1);
        return high < 0 || low < 0 ? -1 : (high << 8) | low;
    };
    for (unsigned long long at = 2;;)
    {
        int byte;
        while ((byte = byteAt(at)) >= 0 && byte != 0xFF)
            ++at;
        while ((byte = byteAt(at)) == 0xFF)
            ++at;
        if (byte < 0)
            return true;
        const unsigned kind = static_cast<unsigned>(byte);
        ++at;
        if (kind == 0 || kind == 0x01 || (kind >= 0xD0 && kind <= 0xD7))
            continue; // no marker, or one without a segment
        const int length = be16At(at);
        if (kind == 0xD9 || kind == 0xDA || length < 0)
            return true;
        if (kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC)
        {
            const int height = be16At(at + 3), width = be16At(at + 5);
            return height < 0 || width < 0 || StreamCopySizeIsSane(width, height, true);
        }
        at += static_cast<unsigned>(length);
    }
}

bool StreamCopyIsTiff(const unsigned char* bytes, size_t size)
{
    return size >= 4 && ((bytes[0] == 'I' && bytes[1] == 'I' && (bytes[2] == 42 || bytes[2] == 43) && bytes[3] == 0) ||
                         (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && (bytes[3] == 42 || bytes[3] == 43)));
}

// The TIFF decoder makes each page whole at the size its directory gives before it reads a pixel (360
// bytes claiming 9,000 by 9,000 pixels took 640 MB): every page's size must be within the limits, as any
// page may be asked for. The directories are followed from the header, each one once; one the stream lacks
// is the decoder's to refuse.
bool StreamCopyTiffSizesAreSane(wxInputStream& stream, wxFileOffset start, const unsigned char* header)
{
    const bool little = header[0] == 'I';
    const bool big = header[little ? 2 : 3] == 43; // offsets and counts of eight bytes
    const auto number = [little](const unsigned char* at, size_t bytes) {
        unsigned long long value = 0;
        for (size_t i = 0; i < bytes; ++i)
            value |= static_cast<unsigned long long>(at[i]) << (8 * (little ? i : bytes - 1 - i));
        return value;
    };
    const size_t offsetBytes = big ? 8 : 4;
    const size_t entryBytes = big ? 20 : 12;
    unsigned char first[16];
    if (!StreamCopyReadAt(stream, start, 0, first, big ? 16 : 8))
        return true;
    unsigned long long directory = number(first + (big ? 8 : 4), offsetBytes);
    std::unordered_set<unsigned long long> seen;
    while (directory != 0 && seen.insert(directory).second)
    {
        unsigned char countBytes[8];
        if (!StreamCopyReadAt(stream, start, directory, countBytes, big ? 8 : 2))
            return true;
        // A directory the stream lacks is not made room for.
        const unsigned long long count = number(countBytes, big ? 8 : 2);
        if (count > 65535 || count > (StreamCopyBytesFrom(stream, start) - directory) / entryBytes)
            return true;
        std::vector<unsigned char> entries(count * entryBytes + offsetBytes);
        if (!StreamCopyReadAt(stream, start, directory + (big ? 8 : 2), entries.data(), entries.size()))
            return true;
        // The decoder takes a size of any whole-number type; a size given twice counts at its larger.
        unsigned long long width = 0, height = 0;
        bool haveWidth = false, haveHeight = false;
        for (unsigned long long i = 0; i < count; ++i)
        {
            const unsigned char* entry = entries.data() + i * entryBytes;
            const unsigned tag = static_cast<unsigned>(number(entry, 2));
            const unsigned type = static_cast<unsigned>(number(entry + 2, 2));
            if (tag != 256 && tag != 257)
                continue;
            const size_t valueBytes = type == 1 || type == 6   ? 1
                                      : type == 3 || type == 8 ? 2
                                      : type == 4 || type == 9 ? 4
                                      : type == 16 || type == 17 ? 8
                                                                 : 0;
            if (valueBytes == 0)
                continue;
            // Kept in the entry itself, or where it points when it does not fit there.
            unsigned char far[8];
            const unsigned char* at = entry + (big ? 12 : 8);
            if (valueBytes > offsetBytes)
            {
                if (!StreamCopyReadAt(stream, start, number(at, offsetBytes), far, valueBytes))
                    continue;
                at = far;
            }
            // A signed size below zero the decoder refuses; read as a large one, it is refused here too.
            const unsigned long long value = number(at, valueBytes);
            (tag == 256 ? width : height) = std::max(tag == 256 ? width : height, value);
            (tag == 256 ? haveWidth : haveHeight) = true;
        }
        if (haveWidth && haveHeight && !StreamCopySizeIsSane(width, height, true))
            return false;
        directory = number(entries.data() + count * entryBytes, offsetBytes);
    }
    return true;
}

// Reads the picture's header at start (a GIF whole) into header and checks it for decoding as type
// (every kind for wxBITMAP_TYPE_ANY). The stream is left at start.
bool StreamCopyHeaderIsSane(wxInputStream& stream, wxFileOffset start, wxBitmapType type, unsigned char* header,
                            size_t& got)
{
    stream.Read(header, kStreamCopyHeaderBytes);
    got = stream.LastRead();
    bool sane = true;
    if ((type == wxBITMAP_TYPE_ANY || type == wxBITMAP_TYPE_PNM) && StreamCopyIsPnm(header, got))
        sane = StreamCopyPnmHeaderIsSane(header, got);
    else if ((type == wxBITMAP_TYPE_ANY || type == wxBITMAP_TYPE_PNM) && StreamCopyIsPnmBehindComments(header, got))
        sane = false;
    else if ((type == wxBITMAP_TYPE_ANY || type == wxBITMAP_TYPE_BMP) && StreamCopyIsBmp(header, got))
        sane = StreamCopyBmpHeaderIsSane(header, got) &&
               StreamCopyWholeIsSane(stream, header, got, StreamCopyBmpPixelsAreSane);
    else if ((type == wxBITMAP_TYPE_ANY || type == wxBITMAP_TYPE_IFF) && StreamCopyIsIff(header, got))
        sane = StreamCopyWholeIsSane(stream, header, got, StreamCopyIffHeaderIsSane); // its packed pixels too
    else if ((type == wxBITMAP_TYPE_ANY || type == wxBITMAP_TYPE_PNG) && StreamCopyIsPng(header, got))
        sane = StreamCopyPngChunksFit(stream, start);
    else if ((type == wxBITMAP_TYPE_ANY || type == wxBITMAP_TYPE_JPEG) && StreamCopyIsJpeg(header, got))
        sane = StreamCopyJpegSizeIsSane(stream, start, header, got);
    else if ((type == wxBITMAP_TYPE_ANY || type == wxBITMAP_TYPE_TIFF) && StreamCopyIsTiff(header, got))
        sane = StreamCopyTiffSizesAreSane(stream, start, header);
    else if ((type == wxBITMAP_TYPE_ANY || type == wxBITMAP_TYPE_GIF) && StreamCopyIsGif(header, got))
        sane = StreamCopyWholeIsSane(stream, header, got, StreamCopyGifIsSane);
    stream.Reset();
    return stream.SeekI(start) != wxInvalidOffset && sane;
}

// Asks the header checks, while it lives, to note the size of a picture refused for its size.
class StreamCopyRefusedSizeNote
{
public:
    explicit StreamCopyRefusedSizeNote(wxSize* size) : m_previous(t_streamCopyRefusedSize)
    {
        t_streamCopyRefusedSize = size;
    }
    ~StreamCopyRefusedSizeNote() { t_streamCopyRefusedSize = m_previous; }
    StreamCopyRefusedSizeNote(const StreamCopyRefusedSizeNote&) = delete;
    StreamCopyRefusedSizeNote& operator=(const StreamCopyRefusedSizeNote&) = delete;

private:
    wxSize* m_previous;
};

// The one road of every picture decoding: wxLoadImageChecked, and every wxImage::LoadFile through the
// checked decoders. only: the toolkit decoder to use, or null for the registered ones of type. A picture
// refused for its size alone leaves that size in *refusedSize when given (else it stays 0 x 0).
bool StreamCopyLoadChecked(wxInputStream& stream, wxImage& image, wxBitmapType type, wxImageHandler* only, int index,
                           wxSize* refusedSize = nullptr)
{
    const wxFileOffset start = stream.TellI();
    if (start == wxInvalidOffset || !stream.IsSeekable())
    {
        // The decoders and the check both need to go back: a stream that cannot is read whole first.
        std::string bytes;
        if (!StreamCopyReadAll(stream, bytes))
            return false;
        wxMemoryInputStream memory(bytes.data(), bytes.size());
        return StreamCopyLoadChecked(memory, image, type, only, index, refusedSize);
    }
    unsigned char header[kStreamCopyHeaderBytes];
    size_t got = 0;
    {
        // Only the header checks, which know the picture's kind: a decoder tried on another kind's bytes
        // reads a size out of them that the picture does not have.
        StreamCopyRefusedSizeNote note(refusedSize);
        if (!StreamCopyHeaderIsSane(stream, start, type, header, got))
            return false;
    }
    wxImage loaded;
    if (!StreamCopyDecode(stream, start, loaded, type, only, index, header, got))
        return false;
    // No bitmap can be made of a picture with a side beyond what the drawing library takes (a GIF frame
    // 63,766 pixels wide came back as a null bitmap that the toolkit then wrote into).
    if (loaded.GetWidth() > kStreamCopyMaxSide || loaded.GetHeight() > kStreamCopyMaxSide)
    {
        if (refusedSize)
            *refusedSize = loaded.GetSize();
        return false;
    }
    image = loaded;
    return true;
}

// A toolkit decoder behind the checks: wxImage::LoadFile (and the wxImage constructors from a file or a
// stream, and the toolkit's own picture loading) reaches a decoder only through its handler in the list,
// so with each one wrapped no picture is decoded unchecked. Everything but decoding is the decoder's own.
class StreamCopyCheckedHandler : public wxImageHandler
{
public:
    explicit StreamCopyCheckedHandler(wxImageHandler* decoder) : m_decoder(decoder)
    {
        SetName(decoder->GetName());
        SetExtension(decoder->GetExtension());
        SetAltExtensions(decoder->GetAltExtensions());
        SetType(decoder->GetType());
        SetMimeType(decoder->GetMimeType());
    }
    ~StreamCopyCheckedHandler() override { delete m_decoder; }

    wxImageHandler* GetDecoder() const { return m_decoder; }

    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
    {
        if (StreamCopyLoadChecked(stream, *image, GetType(), m_decoder, index))
            return true;
        if (verbose)
            wxLogWarning(_("The picture is damaged or too large to show."));
        return false;
    }
    // The writers assert on a picture that is not ok, and the GIF writer overruns its colour table with a
    // palette of more than 256 colours, which a decoded picture may have.
    // The GIF writer wants a palette, which a photograph or a drawing made in the program has not: such a
    // picture is reduced to one first, or every GIF save of it would fail.
    bool SaveFile(wxImage* image, wxOutputStream& stream, bool verbose) override
    {
        if (!image || !image->IsOk())
            return false;
        if (GetType() == wxBITMAP_TYPE_GIF && !image->HasPalette())
        {
            wxImage indexed;
            return qmMakeGifReady(*image, indexed) && qmGifWriterCanTake(indexed) &&
                   m_decoder->SaveFile(&indexed, stream, verbose);
        }
        if (GetType() == wxBITMAP_TYPE_GIF && !qmGifWriterCanTake(*image))
            return false;
        return m_decoder->SaveFile(image, stream, verbose);
    }

protected:
    bool DoCanRead(wxInputStream& stream) override { return m_decoder->CanRead(stream); }
    // The GIF decoder counts frames by decoding them all: the picture is checked first.
    int DoGetImageCount(wxInputStream& stream) override
    {
        const wxFileOffset start = stream.TellI();
        if (start == wxInvalidOffset || !stream.IsSeekable())
            return 0;
        unsigned char header[kStreamCopyHeaderBytes];
        size_t got = 0;
        const wxFileOffset length = stream.GetLength();
        const unsigned long long total = length != wxInvalidOffset && length > start ? length - start : 0;
        if (!StreamCopyHeaderIsSane(stream, start, GetType(), header, got) ||
            !StreamCopyFitsDecoder(GetType(), header, got, total))
            return 0;
        // An icon directory counts pictures that no decoding would take: none is counted.
        if (GetType() == wxBITMAP_TYPE_ICO || GetType() == wxBITMAP_TYPE_CUR)
        {
            const bool sane = StreamCopyWholeIsSane(stream, header, 0, StreamCopyIconIsSane);
            stream.Reset();
            if (!sane || stream.SeekI(start) == wxInvalidOffset)
                return 0;
        }
        return m_decoder->GetImageCount(stream);
    }

private:
    wxImageHandler* m_decoder;
};

wxImageHandler* StreamCopyToolkitDecoder(wxImageHandler* handler)
{
    auto* checked = dynamic_cast<StreamCopyCheckedHandler*>(handler);
    return checked ? checked->GetDecoder() : handler;
}
} // namespace

bool qmMakeGifReady(const wxImage& picture, wxImage& indexed)
{
    if (!picture.IsOk())
        return false;
    wxImage source = picture.Copy();
    if (source.HasAlpha())
        source.ConvertAlphaToMask();
    const bool masked = source.HasMask();
    const size_t pixels = static_cast<size_t>(source.GetWidth()) * static_cast<size_t>(source.GetHeight());
    std::vector<bool> transparent;
    if (masked)
    {
        const unsigned char mr = source.GetMaskRed(), mg = source.GetMaskGreen(), mb = source.GetMaskBlue();
        transparent.resize(pixels);
        const unsigned char* rgb = source.GetData();
        for (size_t i = 0; i < pixels; ++i, rgb += 3)
            transparent[i] = rgb[0] == mr && rgb[1] == mg && rgb[2] == mb;
        source.SetMask(false);
    }
    // One entry of the 256 is kept for the mask colour.
    const int colours = masked ? 255 : 256;
    wxImage reduced;
    wxPalette* made = nullptr;
    if (!wxQuantize::Quantize(source, reduced, &made, colours, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE) ||
        !made || !reduced.IsOk())
    {
        delete made;
        return false;
    }
    std::unique_ptr<wxPalette> palette(made);
    const auto key = [](unsigned char r, unsigned char g, unsigned char b) {
        return (static_cast<unsigned long>(r) << 16) | (static_cast<unsigned long>(g) << 8) | b;
    };
    std::vector<unsigned char> reds, greens, blues;
    std::unordered_set<unsigned long> used;
    // The table made always has 256 entries; the pixels use only the first ones asked for.
    for (int i = 0; i < palette->GetColoursCount() && i < colours; ++i)
    {
        unsigned char r = 0, g = 0, b = 0;
        if (!palette->GetRGB(i, &r, &g, &b))
            continue;
        reds.push_back(r);
        greens.push_back(g);
        blues.push_back(b);
        used.insert(key(r, g, b));
    }
    if (masked)
    {
        // The mask colour is one no visible pixel has: at most 255 of the 16.7 million are taken.
        unsigned long mask = key(source.GetMaskRed(), source.GetMaskGreen(), source.GetMaskBlue());
        while (used.count(mask))
            mask = (mask + 1) & 0xFFFFFF;
        const unsigned char mr = (mask >> 16) & 0xFF, mg = (mask >> 8) & 0xFF, mb = mask & 0xFF;
        reds.push_back(mr);
        greens.push_back(mg);
        blues.push_back(mb);
        unsigned char* rgb = reduced.GetData();
        for (size_t i = 0; i < pixels; ++i, rgb += 3)
            if (transparent[i])
                rgb[0] = mr, rgb[1] = mg, rgb[2] = mb;
        reduced.SetMaskColour(mr, mg, mb);
    }
    if (reds.empty())
        return false;
    reduced.SetPalette(wxPalette(static_cast<int>(reds.size()), reds.data(), greens.data(), blues.data()));
    indexed = reduced;
    return true;
}

bool qmGifWriterCanTake(const wxImage& picture)
{
    if (!picture.IsOk())
        return false;
    if (!picture.HasPalette())
        return true;
    const wxPalette& table = picture.GetPalette();
    if (table.GetColoursCount() > 256)
        return false;
    // The writer turns transparency into a mask colour of its choice first, so the check does too. Each
    // pixel's colour (and the mask colour) must be one of the palette's exactly: the palette's own lookup
    // answers the nearest entry, which a damaged picture's pixels would pass.
    wxImage image = picture.Copy();
    if (image.HasAlpha())
        image.ConvertAlphaToMask();
    const auto key = [](unsigned char r, unsigned char g, unsigned char b) {
        return (static_cast<unsigned long>(r) << 16) | (static_cast<unsigned long>(g) << 8) | b;
    };
    const wxPalette& palette = image.GetPalette();
    std::unordered_set<unsigned long> colours;
    for (int i = 0; i < palette.GetColoursCount(); ++i)
    {
        unsigned char r = 0, g = 0, b = 0;
        if (palette.GetRGB(i, &r, &g, &b))
            colours.insert(key(r, g, b));
    }
    if (image.HasMask() && !colours.count(key(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue())))
        return false;
    const unsigned char* rgb = image.GetData();
    const size_t pixels = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
    for (size_t i = 0; i < pixels; ++i, rgb += 3)
        if (!colours.count(key(rgb[0], rgb[1], rgb[2])))
            return false;
    return true;
}

bool wxLoadImageChecked(wxInputStream& stream, wxImage& image, wxBitmapType type)
{
    return StreamCopyLoadChecked(stream, image, type, nullptr, -1);
}

void qmCheckImageHandlers()
{
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext())
    {
        auto* handler = static_cast<wxImageHandler*>(node->GetData());
        if (!dynamic_cast<StreamCopyCheckedHandler*>(handler))
            node->SetData(new StreamCopyCheckedHandler(handler));
    }
}

void qmRegisterProgramImageHandlers()
{
    const auto add = [](wxImageHandler* handler) {
        if (wxImage::FindHandler(handler->GetType()))
            delete handler;
        else
            wxImage::AddHandler(handler);
    };
    add(new wxPNGHandler);
    add(new wxJPEGHandler);
    add(new wxGIFHandler);
    add(new wxTIFFHandler);
    add(new wxPCXHandler);
    add(new wxXPMHandler);
    add(new wxICOHandler);
    qmCheckImageHandlers();
}

void qmInitAllImageHandlersChecked()
{
    wxInitAllImageHandlers();
    qmCheckImageHandlers();
}

bool qmImageHandlersAreChecked()
{
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext())
        if (!dynamic_cast<StreamCopyCheckedHandler*>(static_cast<wxImageHandler*>(node->GetData())))
            return false;
    return true;
}

bool wxLoadImageFileChecked(const wxString& path, wxImage& image, wxBitmapType type)
{
    wxLogNull quiet;
    wxFFileInputStream stream(path);
    return stream.IsOk() && wxLoadImageChecked(stream, image, type);
}

qmPictureCheck qmLoadImageFileJudged(const wxString& path, wxImage& image, wxSize* size, wxBitmapType type)
{
    wxLogNull quiet;
    wxSize refused;
    if (size)
        *size = wxSize();
    wxFFileInputStream stream(path);
    if (stream.IsOk() && StreamCopyLoadChecked(stream, image, type, nullptr, -1, &refused))
    {
        if (size)
            *size = image.GetSize();
        return qmPictureCheck::Read;
    }
    if (refused.x <= 0 || refused.y <= 0)
        return qmPictureCheck::Unreadable;
    if (size)
        *size = refused;
    return qmPictureCheck::TooLarge;
}

unsigned long long qmMaxPicturePixels()
{
    return kStreamCopyMaxPixels;
}

int qmMaxPictureSide()
{
    return kStreamCopyMaxSide;
}

bool qmPictureSizeIsSane(double width, double height)
{
    return width >= 1 && height >= 1 && width <= kStreamCopyMaxSide && height <= kStreamCopyMaxSide &&
           width * height <= static_cast<double>(kStreamCopyMaxPixels);
}

wxSize qmBoundPictureSize(double width, double height)
{
    // Not-a-number fails every comparison: such a side counts as 1, as does anything below it.
    width = width >= 1 ? std::min(width, 1e12) : 1;
    height = height >= 1 ? std::min(height, 1e12) : 1;
    double scale = std::min({1.0, kStreamCopyMaxSide / width, kStreamCopyMaxSide / height});
    scale = std::min(scale, std::sqrt(static_cast<double>(kStreamCopyMaxPixels) / (width * height)));
    return wxSize(std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale)));
}

bool qmBitmapFromImage(const wxImage& image, wxBitmap& bitmap)
{
    if (!image.IsOk())
        return false;
    wxBitmap made(image);
    if (!made.IsOk())
        return false;
    bitmap = made;
    return true;
}

bool qmLoadBitmapFileChecked(const wxString& path, wxBitmap& bitmap, wxBitmapType type)
{
    wxImage image;
    return wxLoadImageFileChecked(path, image, type) && qmBitmapFromImage(image, bitmap);
}

bool wxLoadImageFromLocation(const wxString& location, wxImage& image, wxBitmapType type)
{
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(location, wxFS_READ));
    if (!file || !file->GetStream())
        return false;
    return wxLoadImageChecked(*file->GetStream(), image, type);
}

bool wxWriteFileAsByteArray(const wxString& inputPath, const wxString& outputPath, bool constant,
                            bool appendZero)
{
    wxFFile in(inputPath, wxT("rb"));
    wxFFile out(outputPath, wxT("wb"));
    if (!in.IsOpened() || !out.IsOpened())
        return false;

    wxString name = inputPath.AfterLast('/');
    if (!inputPath.Contains(wxT("/")))
        name = inputPath.AfterLast('\\');
    for (wxString::iterator it = name.begin(); it != name.end(); ++it)
    {
        const wxUniChar c = *it;
        const bool alnum = (c >= wxT('a') && c <= wxT('z')) || (c >= wxT('A') && c <= wxT('Z')) ||
                           (c >= wxT('0') && c <= wxT('9'));
        if (!alnum)
            *it = wxT('_');
    }

    std::string text = "static ";
    if (constant)
        text += "const ";
    text += "unsigned char ";
    text += name.ToStdString();
    text += "[] = {\n";

    bool ok = out.Write(text.data(), text.size()) == text.size();
    size_t entries = 0;
    char entry[8];
    auto writeEntry = [&](unsigned value) {
        if (entries > 0 && entries % 12 == 0)
            ok = ok && out.Write("\n", 1) == 1;
        snprintf(entry, sizeof(entry), "0x%.2x, ", value);
        ok = ok && out.Write(entry, 6) == 6;
        ++entries;
    };
    std::vector<unsigned char> buffer(kCopyBlock);
    size_t got;
    while ((got = in.Read(buffer.data(), buffer.size())) > 0)
    {
        for (size_t i = 0; i < got; ++i)
            writeEntry(buffer[i]);
    }
    if (in.Error())
        ok = false;
    if (appendZero)
        writeEntry(0);
    ok = ok && out.Write("\n};\n", 4) == 4;
    if (!out.Close())
        ok = false;
    if (!ok)
        wxLogError(_("Could not write to %s."), outputPath);
    return ok;
}
