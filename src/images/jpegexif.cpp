/*
 * Decodes, scales, turns and writes JPEG pictures with libjpeg, and handles the Exif entries for
 * orientation and embedded thumbnail. A decode runs from DecodeJpegScaled through DecodeInto,
 * where the library shrinks by powers of two, to a bilinear resample that reaches the final size.
 * Writing compresses the picture, embeds a thumbnail compressed separately in memory, and copies
 * an APP13 segment from a source file. Pixel buffers are packed RGB, three bytes a pixel, and come
 * from malloc. Library errors jump back to a setjmp in the function that owns the library's state,
 * which then cleans up.
 */
#include "images/jpegexif.h"

#include "images/replacefile.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace {

// Limits that keep a damaged or hostile header from asking for gigabytes. Real photographs stay far
// below them: the source limit is the pixel count of a 23,000 x 23,000 picture, and the decoded limit
// (after the library's scaling) that of 8,192 x 8,192.
const size_t kMaxSourcePixels = size_t(1) << 29;
const size_t kMaxDecodedPixels = size_t(1) << 26;
// The product is 402,653,184, which fits a long even where that has 32 bits.
const long kMaxLibraryMemory = 384L * 1024 * 1024;

// Exif directories: how many a chain may hold, and how many entries one may hold.
const int kMaxDirectories = 16;
const int kMaxDirectoryEntries = 60;

// An APP1 segment's payload can be at most 65,533 bytes; the thumbnail follows 56 bytes of header.
const size_t kMaxApp1Payload = 65533;
const size_t kExifHeaderSize = 56;
// One byte is held back for the padding that makes the payload even: 65,533 - 56 - 1 leaves 65,476
// bytes, and with the header that is 65,532.
const size_t kMaxThumbnailBytes = kMaxApp1Payload - kExifHeaderSize - 1;

// ---------------------------------------------------------------------------------------------------
// libjpeg glue. The library reports fatal errors through error_exit, which must not return: it jumps
// back to the return point set by the function that drives the library. Nothing is printed.

struct JpegErrorManager
{
    // Has to stay the first member: the library knows only this part, and the handlers cast its
    // address back to the whole struct.
    jpeg_error_mgr pub;
    jmp_buf returnPoint;
    // From this output line on, the data running out is tolerated: the decoder reads ahead while it
    // decodes the last row of blocks, so a file missing only its end marker still gives every line.
    long tolerateEofFromLine;
};

// The jump abandons the library call in progress. The library object is then fit only to be
// destroyed, which the functions holding the return point do.
void JpegErrorExit(j_common_ptr cinfo)
{
    JpegErrorManager* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    longjmp(err->returnPoint, 1);
}

void JpegOutputMessage(j_common_ptr) {}

// Warnings are ignored except the end of the data before the picture is complete: a truncated file is
// damaged, not a picture with a grey bottom, and stopping at once keeps a huge declared size from being
// decoded out of nothing.
void JpegEmitMessage(j_common_ptr cinfo, int level)
{
    const JpegErrorManager* err = reinterpret_cast<const JpegErrorManager*>(cinfo->err);
    // Warnings arrive with level -1, trace messages with 0 or more. This handler replaces the
    // library's own, so the other warnings are not counted either.
    if (level >= 0 || cinfo->err->msg_code != JWRN_JPEG_EOF)
        return;
    if (!cinfo->is_decompressor || err->tolerateEofFromLine < 0 ||
        long(reinterpret_cast<j_decompress_ptr>(cinfo)->output_scanline) < err->tolerateEofFromLine)
        JpegErrorExit(cinfo);
}

// Has to run before the library object is created, since creation itself can report an error.
// jpeg_std_error fills in every handler, so the replacements must come after it.
jpeg_error_mgr* SetUpErrors(JpegErrorManager& err)
{
    jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.pub.output_message = JpegOutputMessage;
    err.pub.emit_message = JpegEmitMessage;
    err.tolerateEofFromLine = -1;
    return &err.pub;
}

// Collects a compressor's output in a fixed area; running out of room is an error, never an overrun.
struct MemoryDestination
{
    // First member, so that cinfo->dest can be cast back to the whole struct.
    jpeg_destination_mgr pub;
    unsigned char* area;
    size_t areaSize;
    // Bytes already stored in area. It never exceeds areaSize, which keeps the unsigned
    // subtraction in MemAppend from wrapping.
    size_t count;
    // The library writes only here; MemAppend moves the bytes on to area after checking that they
    // fit.
    JOCTET work[4096];
};

void MemInitDestination(j_compress_ptr cinfo)
{
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->work;
    dest->pub.free_in_buffer = sizeof(dest->work);
    dest->count = 0;
}

void MemAppend(j_compress_ptr cinfo, size_t used)
{
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    // ERREXIT does not come back, because error_exit jumps, so the copy below runs only when there
    // is room.
    if (used > dest->areaSize - dest->count)
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    memcpy(dest->area + dest->count, dest->work, used);
    dest->count += used;
}

// The library calls this when work is full and expects all of it to be taken, whatever
// free_in_buffer says. A 10,000-byte stream passes here twice with 4,096 bytes, and
// MemTermDestination appends the remaining 1,808.
boolean MemEmptyOutputBuffer(j_compress_ptr cinfo)
{
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    MemAppend(cinfo, sizeof(dest->work));
    dest->pub.next_output_byte = dest->work;
    dest->pub.free_in_buffer = sizeof(dest->work);
    return TRUE;
}

void MemTermDestination(j_compress_ptr cinfo)
{
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    // free_in_buffer is the unused tail of work, so the difference is what was written since the
    // last flush.
    MemAppend(cinfo, sizeof(dest->work) - dest->pub.free_in_buffer);
}

// ---------------------------------------------------------------------------------------------------
// Segment and directory scan shared by the readers.

enum class ScanAction
{
    // From a callback: go on to the next entry. From ScanApp1: go on to the next segment.
    Continue,
    // Ends the whole scan, whichever function returns it.
    Stop
};

struct ExifEntry
{
    int tag;
    int type;
    wxUint32 count;
    // The last four bytes of the entry as one number; for the thumbnail entry this is an offset
    // from tiffStart.
    wxUint32 value;
};

struct ExifSegment
{
    long tiffStart; // T: directory offsets count from here
    long end;       // first byte after the segment
};

bool ReadBytes(FILE* fp, unsigned char* data, size_t count)
{
    return fread(data, 1, count, fp) == count;
}

// Walks the directory chain of one APP1 segment positioned after its length bytes.
template <typename OnEntry>
ScanAction ScanApp1(FILE* fp, long segmentEnd, OnEntry& onEntry)
{
    unsigned char header[6];
    if (!ReadBytes(fp, header, 6))
        return ScanAction::Stop;
    // APP1 segments also carry other data, such as XMP. These are passed over, and an Exif segment
    // may still follow.
    if (memcmp(header, "Exif", 4) != 0)
        return ScanAction::Continue;
    ExifSegment seg;
    seg.tiffStart = ftell(fp);
    seg.end = segmentEnd;
    if (seg.tiffStart < 0)
        return ScanAction::Stop;

    unsigned char order[2];
    if (!ReadBytes(fp, order, 2))
        return ScanAction::Stop;
    bool little;
    if (order[0] == 'I' && order[1] == 'I')
        little = true;
    else if (order[0] == 'M' && order[1] == 'M')
        little = false;
    else
        return ScanAction::Stop;
    if (ReadExifShort(fp, little) != 42 || feof(fp))
        return ScanAction::Stop;

    // A chain may point back at itself; remember where it has been and stop after a few directories.
    wxUint32 visited[kMaxDirectories];
    // Each pass begins at a four-byte offset: first the one in the TIFF header, later the one
    // behind the last entry of the directory just read. Zero ends the chain.
    for (int dir = 0; dir < kMaxDirectories; ++dir)
    {
        const wxUint32 offset = ReadExifLong(fp, little);
        if (feof(fp) || ferror(fp) || offset == 0)
            return ScanAction::Continue;
        for (int i = 0; i < dir; ++i)
            if (visited[i] == offset)
                return ScanAction::Continue;
        visited[dir] = offset;

        // Computed in 64 bits, since the offset can be any 32-bit number. It is narrowed to long
        // for the seek only after the check against the segment's end.
        const long long dirPos = static_cast<long long>(seg.tiffStart) + offset;
        if (dirPos + 2 > seg.end)
            return ScanAction::Continue;
        if (fseek(fp, static_cast<long>(dirPos), SEEK_SET) != 0)
            return ScanAction::Continue;
        const int entries = ReadExifShort(fp, little);
        if (feof(fp) || entries < 1 || entries > kMaxDirectoryEntries)
            return ScanAction::Continue;
        // Each entry takes 12 bytes, so a directory of 10 needs 2 + 120 bytes inside the segment.
        if (dirPos + 2 + 12LL * entries > seg.end)
            return ScanAction::Continue;

        for (int i = 0; i < entries; ++i)
        {
            ExifEntry entry;
            entry.tag = ReadExifShort(fp, little);
            entry.type = ReadExifShort(fp, little);
            entry.count = ReadExifLong(fp, little);
            entry.value = ReadExifLong(fp, little);
            if (feof(fp) || ferror(fp))
                return ScanAction::Continue;
            // A single short sits in the first two bytes of the value field.
            if (entry.type == 3 && entry.count == 1)
                entry.value = little ? (entry.value & 0xFFFF) : (entry.value >> 16);
            // The callback may seek to data elsewhere, so the position of the next entry is noted
            // here and restored after the call.
            const long after = ftell(fp);
            if (onEntry(fp, entry, seg) == ScanAction::Stop)
                return ScanAction::Stop;
            if (fseek(fp, after, SEEK_SET) != 0)
                return ScanAction::Stop;
        }
        // The next directory's offset follows the last entry.
    }
    return ScanAction::Continue;
}

// Walks the segments before the picture data; onEntry sees every directory entry of every Exif segment.
template <typename OnEntry>
void ScanExif(FILE* fp, OnEntry onEntry)
{
    // Reads from the current file position, which must be at a marker, normally the start of the
    // file.
    for (;;)
    {
        const int lead = fgetc(fp);
        if (lead != 0xFF)
            return;
        const int marker = fgetc(fp);
        if (marker == EOF)
            return;
        // Start and end of image stand alone, without length bytes.
        if (marker == 0xD8 || marker == 0xD9)
            continue;
        if (marker == 0xDA) // start of scan: the picture data follows
            return;
        const long lengthPos = ftell(fp);
        const int hi = fgetc(fp);
        const int lo = fgetc(fp);
        if (lengthPos < 0 || hi == EOF || lo == EOF)
            return;
        const long length = (hi << 8) | lo;
        if (length < 2) // would never move on
            return;
        // The stored length counts its own two bytes and so is added to their position: lengthPos
        // 4 and length 16 put the next marker at 20.
        const long end = lengthPos + length;
        if (marker == 0xE1 && ScanApp1(fp, end, onEntry) == ScanAction::Stop)
            return;
        // ScanApp1 can leave the file anywhere, so the next segment is found by its absolute
        // position.
        if (fseek(fp, end, SEEK_SET) != 0)
            return;
    }
}

// ---------------------------------------------------------------------------------------------------
// Decoding. The state lives on the heap so that nothing the library touched is a local of the function
// that holds the return point.

struct DecodeState
{
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    // Set once creation has returned. Before that, cinfo holds nothing that could be destroyed.
    bool created = false;
    unsigned char* buffer = nullptr;
    unsigned char* row = nullptr;
};

// Turns one decoded line into RGB. The number of components is 1, 3 or 4, as DecodeInto chose it;
// in holds width * components bytes and out takes width * 3.
void ConvertRow(const unsigned char* in, unsigned char* out, unsigned width, int components, bool inverted)
{
    if (components == 3)
    {
        memcpy(out, in, size_t(width) * 3);
    }
    else if (components == 1)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = in[x];
        }
    }
    else // CMYK; Adobe writes it inverted
    {
        for (unsigned x = 0; x < width; ++x)
        {
            unsigned c = in[4 * x], m = in[4 * x + 1], y = in[4 * x + 2], k = in[4 * x + 3];
            if (!inverted)
            {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            // At this point 255 means no ink, so each colour is dimmed by the black value: c = 200
            // and k = 128 give 25,600 / 255 = 100.
            out[3 * x] = static_cast<unsigned char>(c * k / 255);
            out[3 * x + 1] = static_cast<unsigned char>(m * k / 255);
            out[3 * x + 2] = static_cast<unsigned char>(y * k / 255);
        }
    }
}

// May leave through the error manager's jump; everything it allocates is recorded in the state.
bool DecodeInto(DecodeState* s, FILE* file, const wxSize& maxSize, wxSize& size)
{
    // Creation clears the struct except for the error manager, and it sets up the memory manager,
    // so the memory limit can only be set after it.
    jpeg_create_decompress(&s->cinfo);
    s->created = true;
    s->cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
    jpeg_stdio_src(&s->cinfo, file);
    if (jpeg_read_header(&s->cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    // Tested on the header's figures alone, before any memory is taken for pixels. The product is
    // formed in size_t.
    if (size_t(s->cinfo.image_width) * s->cinfo.image_height > kMaxSourcePixels)
        return false;

    const bool limited = maxSize.x > 0 && maxSize.y > 0;
    unsigned denom = 1;
    if (limited)
    {
        // The library scales any size (rounding up), so odd sizes need not stop the halving.
        unsigned w = s->cinfo.image_width, h = s->cinfo.image_height;
        // A side is halved only while it is at least twice the box, so the last resampling never
        // has to enlarge. For a 200 x 200 box, 1000 x 750 becomes 500 x 375 and then 250 x 188
        // with denom 4; FitInto later makes that 200 x 150.
        while (denom < 8 && (w >= 2u * unsigned(maxSize.x) || h >= 2u * unsigned(maxSize.y)))
        {
            w = (w + 1) / 2;
            h = (h + 1) / 2;
            denom *= 2;
        }
    }
    s->cinfo.scale_num = 1;
    s->cinfo.scale_denom = denom;

    const J_COLOR_SPACE in = s->cinfo.jpeg_color_space;
    int components;
    if (in == JCS_GRAYSCALE)
    {
        s->cinfo.out_color_space = JCS_GRAYSCALE;
        components = 1;
    }
    else if (in == JCS_CMYK || in == JCS_YCCK)
    {
        // The library does not convert these two to RGB. They are taken as CMYK, and ConvertRow
        // does the rest.
        s->cinfo.out_color_space = JCS_CMYK;
        components = 4;
    }
    else
    {
        s->cinfo.out_color_space = JCS_RGB;
        components = 3;
    }

    // Works out the scaled size without starting to decode, so that the limit can be tested and
    // the buffers allocated first.
    jpeg_calc_output_dimensions(&s->cinfo);
    const unsigned w = s->cinfo.output_width, h = s->cinfo.output_height;
    if (w == 0 || h == 0 || size_t(w) * h > kMaxDecodedPixels ||
        s->cinfo.output_components != components)
        return false;

    s->buffer = static_cast<unsigned char*>(malloc(size_t(w) * h * 3));
    s->row = static_cast<unsigned char*>(malloc(size_t(w) * components));
    if (!s->buffer || !s->row)
        return false;

    jpeg_start_decompress(&s->cinfo);
    const long lastRowLines = long(s->cinfo.max_v_samp_factor) * s->cinfo.min_DCT_scaled_size;
    s->err.tolerateEofFromLine = long(h) > lastRowLines ? long(h) - lastRowLines : 0;
    const bool inverted = s->cinfo.saw_Adobe_marker;
    while (s->cinfo.output_scanline < h)
    {
        // Taken before the read, because reading advances output_scanline and the line belongs at
        // the old number.
        const unsigned y = s->cinfo.output_scanline;
        JSAMPROW rows[1] = {s->row};
        if (jpeg_read_scanlines(&s->cinfo, rows, 1) != 1)
            return false;
        ConvertRow(s->row, s->buffer + size_t(y) * w * 3, w, components, inverted);
    }
    jpeg_finish_decompress(&s->cinfo);

    size = wxSize(int(w), int(h));
    return true;
}

// Usable at any stage, since free accepts the null pointers of areas not yet allocated. With
// keepBuffer the caller must already have copied the buffer pointer, because the state itself is
// deleted.
void ReleaseDecode(DecodeState* s, bool keepBuffer)
{
    if (s->created)
        jpeg_destroy_decompress(&s->cinfo);
    free(s->row);
    if (!keepBuffer)
        free(s->buffer);
    delete s;
}

// Fits (w, h) into the box keeping the proportions, never enlarging.
wxSize FitInto(int w, int h, const wxSize& box)
{
    // A box without a positive width and height means no limit.
    if (box.x <= 0 || box.y <= 0)
        return wxSize(w, h);
    // Width is fitted first, then height if it is still too large: 400 x 300 into 200 x 100 gives
    // 200 x 150 and then 133 x 100.
    long long fw = w, fh = h;
    if (fw > box.x)
    {
        fw = box.x;
        fh = static_cast<long long>(box.x) * h / w;
    }
    if (fh > box.y)
    {
        fh = box.y;
        fw = static_cast<long long>(box.y) * w / h;
    }
    if (fw > w || fh > h)
    {
        fw = w;
        fh = h;
    }
    // The division can reach 0 for a very flat picture: 1000 x 2 into 100 x 100 gives height 0,
    // which is raised to 1.
    return wxSize(int(wxMax(fw, 1LL)), int(wxMax(fh, 1LL)));
}

// ---------------------------------------------------------------------------------------------------
// Compressing.

struct ThumbnailState
{
    jpeg_compress_struct cinfo;
    JpegErrorManager err;
    MemoryDestination dest;
    bool created = false;
};

// Compresses the thumbnail into state->dest; may leave through the jump.
void CompressThumbnail(ThumbnailState* s, const unsigned char* rgb, int w, int h, int quality)
{
    jpeg_create_compress(&s->cinfo);
    s->created = true;
    // The destination is set after creation, which clears the struct, and before
    // jpeg_start_compress, which calls init_destination.
    s->cinfo.dest = &s->dest.pub;
    s->dest.pub.init_destination = MemInitDestination;
    s->dest.pub.empty_output_buffer = MemEmptyOutputBuffer;
    s->dest.pub.term_destination = MemTermDestination;
    s->cinfo.image_width = JDIMENSION(w);
    s->cinfo.image_height = JDIMENSION(h);
    s->cinfo.input_components = 3;
    s->cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that has to be set first.
    jpeg_set_defaults(&s->cinfo);
    jpeg_set_quality(&s->cinfo, quality, TRUE);
    jpeg_start_compress(&s->cinfo, TRUE);
    while (s->cinfo.next_scanline < s->cinfo.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(s->cinfo.next_scanline) * w * 3);
        jpeg_write_scanlines(&s->cinfo, &row, 1);
    }
    jpeg_finish_compress(&s->cinfo);
}

// Compresses an RGB buffer into at most `limit` bytes; false when it does not fit or fails.
bool CompressToMemory(const unsigned char* rgb, int w, int h, int quality, std::vector<unsigned char>& out,
                      size_t limit)
{
    ThumbnailState* s = new (std::nothrow) ThumbnailState;
    if (!s)
        return false;
    // The whole limit is allocated up front because the destination area cannot grow. At the end
    // the vector is cut to the bytes written, or to nothing after a failure.
    out.assign(limit, 0);
    s->dest.area = out.data();
    s->dest.areaSize = limit;
    s->dest.count = 0;
    s->cinfo.err = SetUpErrors(s->err);
    // Volatile, because it changes after setjmp and is read again after a possible jump.
    volatile bool ok = false;
    if (setjmp(s->err.returnPoint) == 0)
    {
        CompressThumbnail(s, rgb, w, h, quality);
        ok = true;
    }
    if (s->created)
        jpeg_destroy_compress(&s->cinfo);
    out.resize(ok ? s->dest.count : 0);
    delete s;
    return ok;
}

struct WriteState
{
    jpeg_compress_struct cinfo;
    JpegErrorManager err;
    bool created = false;
};

// Copies the first APP13 segment with more than 8 payload bytes unchanged from source into the
// file being written. A source that is empty, missing or has no such segment adds nothing.
void CopyFirstApp13(jpeg_compress_struct* cinfo, const wxString& source)
{
    if (source.empty() || !wxFileName::FileExists(source))
        return;
    FILE* fp = wxFopen(source, wxT("rb"));
    if (!fp)
        return;
    std::vector<unsigned char> payload;
    for (;;)
    {
        if (fgetc(fp) != 0xFF)
            break;
        const int marker = fgetc(fp);
        if (marker == EOF)
            break;
        if (marker == 0xD8 || marker == 0xD9)
            continue;
        if (marker == 0xDA)
            break;
        const int hi = fgetc(fp), lo = fgetc(fp);
        if (hi == EOF || lo == EOF)
            break;
        const unsigned length = unsigned(hi << 8 | lo);
        if (length < 2)
            break;
        // The payload is read for every segment, wanted or not, which also moves the file on to
        // the next marker.
        payload.resize(length - 2);
        if (!payload.empty() && !ReadBytes(fp, payload.data(), payload.size()))
            break;
        if (marker == 0xED && length > 10)
        {
            jpeg_write_marker(cinfo, JPEG_APP0 + 13, payload.data(), unsigned(payload.size()));
            break;
        }
    }
    fclose(fp);
}

// Writes the whole file through the library; may leave through the jump.
void CompressFile(WriteState* s, FILE* out, const wxString& source, int density, int quality, int width,
                  int height, const unsigned char* buffer, const wxSize& thumbSize, int thumbQuality)
{
    jpeg_create_compress(&s->cinfo);
    s->created = true;
    jpeg_stdio_dest(&s->cinfo, out);
    s->cinfo.image_width = JDIMENSION(width);
    s->cinfo.image_height = JDIMENSION(height);
    s->cinfo.input_components = 3;
    s->cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&s->cinfo);
    if (density > 0)
    {
        s->cinfo.write_JFIF_header = TRUE;
        // Unit 1 is dots per inch. The density fields have 16 bits, hence the cap at 65,535.
        s->cinfo.density_unit = 1;
        s->cinfo.X_density = s->cinfo.Y_density = UINT16(wxMin(density, 65535));
    }
    jpeg_set_quality(&s->cinfo, quality, TRUE);
    jpeg_start_compress(&s->cinfo, TRUE);
    // Extra markers are allowed only between jpeg_start_compress and the first scanline. The
    // result is not tested, so a picture whose thumbnail cannot be made is written without one.
    AddExifThumbnail(&s->cinfo, thumbQuality, wxSize(width, height), buffer, thumbSize);
    CopyFirstApp13(&s->cinfo, source);
    while (s->cinfo.next_scanline < s->cinfo.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(buffer + size_t(s->cinfo.next_scanline) * width * 3);
        jpeg_write_scanlines(&s->cinfo, &row, 1);
    }
    jpeg_finish_compress(&s->cinfo);
}

// A new buffer holding the picture resampled bilinearly; the input is left as it is.
unsigned char* ResampledCopy(const unsigned char* buffer, int width, int height, int newWidth, int newHeight)
{
    if (!buffer || width < 1 || height < 1 || newWidth < 1 || newHeight < 1 ||
        size_t(newWidth) * size_t(newHeight) > kMaxDecodedPixels)
        return nullptr;
    const int W = width, H = height;
    unsigned char* out = static_cast<unsigned char*>(malloc(size_t(newWidth) * newHeight * 3));
    if (!out)
        return nullptr;
    const double sx = double(W) / newWidth, sy = double(H) / newHeight;
    const unsigned char* in = buffer;
    for (int j = 0; j < newHeight; ++j)
    {
        const double y = (j + 0.5) * sy;
        int y0 = int(y);
        const double fy = y - y0;
        if (y0 > H - 1)
            y0 = H - 1;
        // The last row pairs with itself, so nothing below the picture is read: 2 rows stretched
        // to 4 give y = 1.75 for j = 3, and both y0 and y1 are 1.
        const int y1 = y0 >= H - 1 ? y0 : y0 + 1;
        for (int i = 0; i < newWidth; ++i)
        {
            const double x = (i + 0.5) * sx;
            int x0 = int(x);
            const double fx = x - x0;
            if (x0 > W - 1)
                x0 = W - 1;
            // At the right edge the last column pairs with itself, as the last row does.
            const int xl = x0, xr = x0 >= W - 1 ? x0 : x0 + 1;
            const unsigned char* tl = in + (size_t(y0) * W + xl) * 3;
            const unsigned char* tr = in + (size_t(y0) * W + xr) * 3;
            const unsigned char* bl = in + (size_t(y1) * W + xl) * 3;
            const unsigned char* br = in + (size_t(y1) * W + xr) * 3;
            unsigned char* o = out + (size_t(j) * newWidth + i) * 3;
            for (int c = 0; c < 3; ++c)
            {
                // The four weights add up to 1, so the value stays between the neighbours apart
                // from rounding, which the clamp catches. The cast then drops the fraction.
                const double v = (1 - fx) * (1 - fy) * tl[c] + fx * (1 - fy) * tr[c] + (1 - fx) * fy * bl[c] +
                                 fx * fy * br[c];
                o[c] = static_cast<unsigned char>(wxMin(wxMax(v, 0.0), 255.0));
            }
        }
    }
    return out;
}

bool ValidPictureSize(int width, int height)
{
    // The library refuses longer sides, so they are turned down before the target is opened.
    return width > 0 && height > 0 && width <= JPEG_MAX_DIMENSION && height <= JPEG_MAX_DIMENSION;
}

} // namespace

// -------------------------------------------------------------------------------------------------------

gaImage::gaImage(unsigned char* buffer, int width, int height)
    : m_buffer(buffer), m_width(width), m_height(height)
{
}

// The buffer is released with free, so one handed to the constructor must come from malloc and
// belongs to this object from then on.
gaImage::~gaImage()
{
    free(m_buffer);
}

// Gives 0 when two bytes cannot be read; callers use feof to tell that from a stored 0. The value
// is sign-extended, so 0xFFFF comes back as -1, which ScanApp1 rejects as an entry count.
int ReadExifShort(FILE* file, bool littleEndian)
{
    unsigned char b[2];
    if (!ReadBytes(file, b, 2))
        return 0;
    return static_cast<wxInt16>(GetExifShort(b, littleEndian));
}

wxUint32 ReadExifLong(FILE* file, bool littleEndian)
{
    unsigned char b[4];
    if (!ReadBytes(file, b, 4))
        return 0;
    return GetExifLong(b, littleEndian);
}

// The bytes 2A 01 give 298 in little-endian order and 10,753 in big-endian order.
unsigned GetExifShort(const unsigned char* data, bool littleEndian)
{
    return littleEndian ? unsigned(data[0] | data[1] << 8) : unsigned(data[0] << 8 | data[1]);
}

wxUint32 GetExifLong(const unsigned char* data, bool littleEndian)
{
    // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    if (littleEndian)
        return wxUint32(data[0]) | wxUint32(data[1]) << 8 | wxUint32(data[2]) << 16 | wxUint32(data[3]) << 24;
    return wxUint32(data[0]) << 24 | wxUint32(data[1]) << 16 | wxUint32(data[2]) << 8 | wxUint32(data[3]);
}

void PutExifShort(unsigned char* data, unsigned value, bool littleEndian)
{
    if (littleEndian)
    {
        data[0] = static_cast<unsigned char>(value);
        data[1] = static_cast<unsigned char>(value >> 8);
    }
    else
    {
        data[0] = static_cast<unsigned char>(value >> 8);
        data[1] = static_cast<unsigned char>(value);
    }
}

void PutExifLong(unsigned char* data, wxUint32 value, bool littleEndian)
{
    if (littleEndian)
    {
        PutExifShort(data, value & 0xFFFF, true);
        PutExifShort(data + 2, value >> 16, true);
    }
    else
    {
        // The high half goes first here, and PutExifShort orders the bytes inside each half.
        PutExifShort(data, value >> 16, false);
        PutExifShort(data + 2, value & 0xFFFF, false);
    }
}

// True means only that there was a file to scan; without an entry the orientation stays 1. The
// stored number is passed on without a range check, so callers must cope with any value.
bool ReadExifOrientationFromFile(FILE* file, int& orientation)
{
    orientation = 1;
    if (!file)
        return false;
    ScanExif(file, [&orientation](FILE*, const ExifEntry& entry, const ExifSegment&) {
        if (entry.tag == 274)
            orientation = static_cast<int>(entry.value);
        // The scan goes on after a match, so when several directories hold the entry, the last one
        // read counts.
        return ScanAction::Continue;
    });
    return true;
}

bool ReadExifOrientation(const wxString& filename, int& orientation)
{
    orientation = 1;
    FILE* fp = wxFopen(filename, wxT("rb"));
    if (!fp)
        return false;
    ReadExifOrientationFromFile(fp, orientation);
    fclose(fp);
    return true;
}

// Decodes from the current file position, which lets the thumbnail loader start in the middle of a
// file. The caller frees the returned buffer; on failure the result is nullptr and size is left
// alone.
unsigned char* DecodeJpegScaled(FILE* file, const wxSize& maxSize, wxSize& size)
{
    if (!file)
        return nullptr;
    DecodeState* s = new (std::nothrow) DecodeState;
    if (!s)
        return nullptr;
    s->cinfo.err = SetUpErrors(s->err);
    // Control comes back here with a value other than 0 when the library fails inside DecodeInto.
    // The pointer s has not changed since setjmp, so it can still be used to clean up.
    if (setjmp(s->err.returnPoint) != 0)
    {
        ReleaseDecode(s, false);
        return nullptr;
    }
    wxSize decoded;
    if (!DecodeInto(s, file, maxSize, decoded))
    {
        ReleaseDecode(s, false);
        return nullptr;
    }
    unsigned char* buffer = s->buffer;
    ReleaseDecode(s, true);

    int w = decoded.x, h = decoded.y;
    const wxSize fitted = FitInto(w, h, maxSize);
    // On success the resampler frees the old buffer and updates buffer, w and h. On failure it
    // changes nothing, so the decoded picture is freed here.
    if (fitted != decoded && !ResampleRgbBilinear(buffer, w, h, fitted.x, fitted.y))
    {
        free(buffer);
        return nullptr;
    }
    size = wxSize(w, h);
    return buffer;
}

bool ResampleRgbBilinear(unsigned char*& buffer, int& width, int& height, int newWidth, int newHeight)
{
    unsigned char* out = ResampledCopy(buffer, width, height, newWidth, newHeight);
    if (!out)
        return false;
    // The old buffer goes only once the new one is complete, so a failed call leaves the caller's
    // picture and size intact.
    free(buffer);
    buffer = out;
    width = newWidth;
    height = newHeight;
    return true;
}

bool RotateRgb(unsigned char*& buffer, wxSize& size, int angle)
{
    // Brings any angle into 0 to 359, negative ones too: -90 becomes 270 and 450 becomes 90. A
    // result of 0 returns false with the picture unchanged.
    const int a = ((angle % 360) + 360) % 360;
    if (a != 90 && a != 180 && a != 270)
        return false;
    const int W = size.x, H = size.y;
    if (!buffer || W < 1 || H < 1)
        return false;
    unsigned char* out = static_cast<unsigned char*>(malloc(size_t(W) * H * 3));
    if (!out)
        return false;
    const int outW = a == 180 ? W : H;
    const int outH = a == 180 ? H : W;
    // Walks the output and looks up the source pixel for each position. The turn is clockwise: a 3
    // x 2 picture turned by 90 becomes 2 x 3, and its pixel (0, 0) comes from (0, 1), the old
    // bottom left corner.
    for (int y = 0; y < outH; ++y)
    {
        for (int x = 0; x < outW; ++x)
        {
            int sx, sy;
            if (a == 90)
            {
                sx = y;
                sy = H - 1 - x;
            }
            else if (a == 180)
            {
                sx = W - 1 - x;
                sy = H - 1 - y;
            }
            else
            {
                sx = W - 1 - y;
                sy = x;
            }
            memcpy(out + (size_t(y) * outW + x) * 3, buffer + (size_t(sy) * W + sx) * 3, 3);
        }
    }
    free(buffer);
    buffer = out;
    size = wxSize(outW, outH);
    return true;
}

bool LoadExifThumbnailFromFile(FILE* fp, const wxSize& maxSize, wxImage& image)
{
    if (!fp)
        return false;
    if (image.IsOk())
        image.Destroy();

    // Only boxes up to 200 x 200 try the embedded thumbnail; larger or unlimited ones go straight
    // to the full picture.
    if (maxSize.x > 0 && maxSize.y > 0 && maxSize.x <= 200 && maxSize.y <= 200)
    {
        ScanExif(fp, [&](FILE* f, const ExifEntry& entry, const ExifSegment& seg) {
            if (entry.tag != 513)
                return ScanAction::Continue;
            const long long pos = static_cast<long long>(seg.tiffStart) + entry.value;
            if (pos >= seg.end || fseek(f, static_cast<long>(pos), SEEK_SET) != 0)
                return ScanAction::Continue;
            wxSize size;
            unsigned char* rgb = DecodeJpegScaled(f, maxSize, size);
            // As FitInto never enlarges, a thumbnail that reaches the box on neither side is too
            // small. For a 100 x 100 box, 160 x 120 becomes 100 x 75 and is taken; for 200 x 200
            // it stays as it is and is dropped. The image takes over the buffer it is given.
            if (rgb && (size.x == maxSize.x || size.y == maxSize.y))
                image.Create(size.x, size.y, rgb, false);
            else
                free(rgb);
            // The first thumbnail entry whose data could be reached ends the scan, whether it was
            // used or not.
            return ScanAction::Stop;
        });
    }

    // The scan has moved the file position, so the full picture is decoded from the beginning
    // again.
    if (!image.IsOk() && fseek(fp, 0, SEEK_SET) == 0)
    {
        wxSize size;
        unsigned char* rgb = DecodeJpegScaled(fp, maxSize, size);
        if (rgb)
            image.Create(size.x, size.y, rgb, false);
    }
    return image.IsOk();
}

bool LoadExifThumbnail(const wxString& filename, const wxSize& maxSize, wxImage& image)
{
    FILE* fp = wxFopen(filename, wxT("rb"));
    if (!fp)
        return false;
    const bool ok = LoadExifThumbnailFromFile(fp, maxSize, image);
    fclose(fp);
    return ok;
}

bool MakeExifThumbnailPayload(const unsigned char* jpeg, size_t length, std::vector<unsigned char>& payload)
{
    if (!jpeg || length == 0 || length > kMaxThumbnailBytes)
        return false;
    // An odd total gets one zero byte at the end: 5,001 bytes of thumbnail make 56 + 5,001 + 1 =
    // 5,058.
    const size_t total = kExifHeaderSize + length + ((kExifHeaderSize + length) % 2);
    payload.assign(total, 0);
    unsigned char* p = payload.data();
    memcpy(p, "Exif\0\0", 6);
    p[6] = 'I';
    p[7] = 'I';
    PutExifShort(p + 8, 42, true);
    // Offsets count from the byte-order mark at p + 6, so 8 points to p + 14, where the number of
    // entries is written.
    PutExifLong(p + 10, 8, true);
    PutExifShort(p + 14, 3, true);
    // Entry 513 holds the thumbnail's offset, 56 - 6 = 50, and entry 514 its length without the
    // padding byte.
    const struct
    {
        unsigned tag, type;
        wxUint32 value;
    } entries[3] = {{259, 3, 6}, {513, 4, wxUint32(kExifHeaderSize - 6)}, {514, 4, wxUint32(length)}};
    for (int i = 0; i < 3; ++i)
    {
        // The entries start at 16, 28 and 40 and end at 52, where a zero offset closes the
        // directory chain.
        unsigned char* e = p + 16 + 12 * i;
        PutExifShort(e, entries[i].tag, true);
        PutExifShort(e + 2, entries[i].type, true);
        PutExifLong(e + 4, 1, true);
        // A short written as a little-endian long still has its value in the first two bytes,
        // where readers expect it.
        PutExifLong(e + 8, entries[i].value, true);
    }
    PutExifLong(p + 52, 0, true);
    memcpy(p + kExifHeaderSize, jpeg, length);
    return true;
}

// The thumbnail is compressed with its own library object and error manager, so a failure there
// comes back as false and leaves cinfo usable for the picture.
bool AddExifThumbnail(jpeg_compress_struct* cinfo, int thumbnailQuality, const wxSize& pictureSize,
                      const unsigned char* buffer, const wxSize& maxThumbnailSize)
{
    const int W = pictureSize.x, H = pictureSize.y;
    if (!cinfo || !buffer || W < 1 || H < 1 || maxThumbnailSize.x < 1 || maxThumbnailSize.y < 1)
        return false;
    const wxSize fitted = FitInto(W, H, maxThumbnailSize);
    const int tw = fitted.x, th = fitted.y;

    // Resampled also when the size stays, as the thumbnail always has been.
    unsigned char* copy = ResampledCopy(buffer, W, H, tw, th);
    if (!copy)
        return false;

    // A thumbnail too big for one segment is tried again at lower qualities before it is left out.
    std::vector<unsigned char> jpeg, payload;
    bool made = false;
    // Quality 80 is followed by 40, 20 and 10, and 75 by 37, 18 and 9; once it is 10 or less the
    // loop ends.
    for (int q = wxMin(wxMax(thumbnailQuality, 1), 100); q >= 1 && !made; q = q > 10 ? q / 2 : 0)
        made = CompressToMemory(copy, tw, th, q, jpeg, kMaxThumbnailBytes) &&
               MakeExifThumbnailPayload(jpeg.data(), jpeg.size(), payload);
    free(copy);
    if (!made)
        return false;
    jpeg_write_marker(cinfo, JPEG_APP0 + 1, payload.data(), unsigned(payload.size()));
    return true;
}

bool WriteJpegWithExifThumbnail(const wxString& target, const wxString& source, int density, int quality,
                                int width, int height, const unsigned char* buffer, int thumbnailWidth,
                                int thumbnailHeight, int thumbnailQuality)
{
    if (!buffer || !ValidPictureSize(width, height))
        return false;
    // The functions of this file report nothing; a target that cannot be written is a false result.
    wxLogNull noLog;
    qmReplacingFile out;
    if (!out.Open(target))
        return false;
    WriteState* s = new (std::nothrow) WriteState;
    if (!s)
        return false;
    s->cinfo.err = SetUpErrors(s->err);
    volatile bool ok = false;
    if (setjmp(s->err.returnPoint) == 0)
    {
        CompressFile(s, out.GetFile(), source, density, wxMin(wxMax(quality, 1), 100), width, height, buffer,
                     wxSize(thumbnailWidth, thumbnailHeight), thumbnailQuality);
        ok = true;
    }
    if (s->created)
        jpeg_destroy_compress(&s->cinfo);
    delete s;
    // Commit is reached only when compression ran to its end, so a partly written file is not
    // committed.
    return ok && out.Commit();
}

namespace {
// The picture of a JPEG file fitted into maxSize, or nullptr when the file cannot be opened or decoded.
// The caller frees the buffer.
unsigned char* DecodeJpegFileScaled(const wxString& path, const wxSize& maxSize, wxSize& size)
{
    FILE* fp = wxFopen(path, wxT("rb"));
    if (!fp)
        return nullptr;
    unsigned char* rgb = DecodeJpegScaled(fp, maxSize, size);
    fclose(fp);
    return rgb;
}
} // namespace

bool WriteOrientedJpeg(const wxString& source, const wxString& target, const wxSize& maxSize,
                       const wxSize& thumbnailSize, int thumbnailQuality)
{
    int orientation = 1;
    // The result can be ignored: a source that cannot be opened leaves 1 here, and the decoding
    // below reports the failure.
    ReadExifOrientation(source, orientation);
    wxSize size;
    // The box applies to the picture as stored, before it is turned: 3000 x 2000 fitted into 600 x
    // 600 gives 600 x 400, and a quarter turn makes that 400 x 600.
    unsigned char* rgb = DecodeJpegFileScaled(source, maxSize, size);
    if (!rgb)
        return false;
    // The new file gets no orientation entry, so the turn has to be made in the pixels. Values
    // other than these three leave the layout as stored.
    if (orientation == 3)
        RotateRgb(rgb, size, 180);
    else if (orientation == 6)
        RotateRgb(rgb, size, 90);
    else if (orientation == 8)
        RotateRgb(rgb, size, 270);
    // The source is read completely (picture above, APP13 while writing) before the target is replaced,
    // so the source may be the target.
    const bool ok = WriteJpegWithExifThumbnail(target, source, 300, 70, size.x, size.y, rgb, thumbnailSize.x,
                                               thumbnailSize.y, thumbnailQuality);
    free(rgb);
    return ok;
}

bool LoadJpegAsBitmap(const wxString& filename, const wxSize& maxSize, wxBitmap& bitmap)
{
    wxSize size;
    unsigned char* rgb = DecodeJpegFileScaled(filename, maxSize, size);
    if (!rgb)
        return false;
    // The image takes over the buffer and frees it, so there is no free on any path below.
    wxImage image(size.x, size.y, rgb, false);
    wxBitmap result(image);
    if (!result.IsOk())
        return false;
    // Assigned only now, so a failed load leaves the caller's bitmap as it was.
    bitmap = result;
    return true;
}
