/*
 * Keeps a picture as the bytes of an encoded image file plus a type number, and moves it between
 * decoded images, picture files, binary streams and hexadecimal text. Encoders write to a memory
 * stream and readers fill a size-capped byte string; both paths end in SetData, which takes
 * ownership of a new[] array. Load runs the other way and hands the held bytes to the decoder. The
 * free functions after the class find a file's real type by asking the registered image handlers,
 * and write files through a temporary one where that can be made, so that the target changes only
 * once the new bytes are complete.
 */
#include "images/imageblock.h"

#include "foundation/files/datastreams.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/safesave.h"
#include "foundation/files/streamcopy.h"

#include <wx/app.h>
#include <wx/datstrm.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <wx/palette.h>

#include <cstring>
#include <string>

namespace
{
// Allocates and fills a new array from bytes read elsewhere; null when empty.
unsigned char* NewArray(const std::string& bytes)
{
    if (bytes.empty())
        return nullptr;
    // Has to be new[]: SetData takes the array over, and the block later frees it with delete[].
    unsigned char* data = new unsigned char[bytes.size()];
    memcpy(data, bytes.data(), bytes.size());
    return data;
}

// The file's bytes, when it opens, is not beyond the cap and gives as many bytes as its length says.
bool ReadWholeFile(const wxString& filename, std::string& bytes)
{
    bytes.clear();
    wxFFile file;
    {
        // Only the opening is silenced. The inner block ends before Length and Read, so their
        // errors still reach the log.
        wxLogNull quiet;
        if (!file.Open(filename, wxS("rb")))
            return false;
    }
    const wxFileOffset length = file.Length();
    // A failed Length is negative and is refused before the casts. The cap is tested before
    // resize, so an oversized file costs no memory.
    if (length < 0 || static_cast<wxUint64>(length) > wxIMAGEBLOCK_MAX_BYTES)
        return false;
    bytes.resize(static_cast<size_t>(length));
    // A file of length 0 skips the read and succeeds with no bytes; NewArray then gives null, and
    // the caller ends up with an empty block.
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != bytes.size())
        return false;
    return true;
}

wxString FileNameOnly(const wxString& path)
{
    return wxFileName(path).GetFullName();
}
}

wxImageBlock::wxImageBlock(const wxImageBlock& block) : wxObject()
{
    // Copy deletes m_data, so the pointer must be null before it runs.
    Init();
    Copy(block);
}

wxImageBlock::~wxImageBlock()
{
    delete[] m_data;
}

// Overwrites the pointer without freeing it, so it fits a new block or one whose array has just
// been deleted, as in Clear.
void wxImageBlock::Init()
{
    m_data = nullptr;
    m_dataSize = 0;
    m_imageType = wxIMAGEBLOCK_TYPE_NONE;
}

void wxImageBlock::Clear()
{
    delete[] m_data;
    Init();
}

// Frees the array held so far, so data must not be the pointer GetData returns. A null pointer
// makes the size 0 whatever was passed, and the type number is left alone.
void wxImageBlock::SetData(unsigned char* data, size_t size)
{
    delete[] m_data;
    m_data = data;
    m_dataSize = data ? static_cast<wxUint32>(size) : 0;
}

void wxImageBlock::Copy(const wxImageBlock& block)
{
    if (&block == this)
        return;
    m_imageType = block.m_imageType;
    delete[] m_data;
    // Nulled before the allocation below: should new throw, the destructor must not free the old
    // array a second time.
    m_data = nullptr;
    m_dataSize = block.m_data ? block.m_dataSize : 0;
    if (m_dataSize > 0)
    {
        m_data = new unsigned char[m_dataSize];
        memcpy(m_data, block.m_data, m_dataSize);
    }
}

bool wxImageBlock::operator==(const wxImageBlock& block) const
{
    // Settles the empty cases first, since memcmp must not get a null pointer. Past this line both
    // arrays exist, and equal sizes are required before any byte is compared.
    if (!m_data || !block.m_data)
        return !m_data && !block.m_data;
    return m_dataSize == block.m_dataSize && memcmp(m_data, block.m_data, m_dataSize) == 0;
}

bool wxImageBlock::MakeImageBlockFromConstImage(const wxImage& image, wxBitmapType imageType, int quality)
{
    // wxImage is reference counted, so this handle is cheap. The quality option goes to it and not
    // to the caller's const image.
    wxImage shared(image);
    return MakeImageBlock(shared, imageType, quality);
}

bool wxImageBlock::MakeImageBlock(wxImage& image, wxBitmapType imageType, int quality)
{
    m_imageType = imageType;
    // A picture that failed to decode may still hold data the toolkit refuses to copy: it gets no option.
    if (static_cast<int>(imageType) == wxIMAGEBLOCK_TYPE_NONE || !image.IsOk())
        return false;
    // This option stays on the caller's image after the call.
    image.SetOption(wxS("quality"), quality);
    // GIF has a test of its own before encoding; an image it refuses ends the call before SaveFile
    // runs.
    if (imageType == wxBITMAP_TYPE_GIF && !qmGifWriterCanTake(image))
        return false;
    // Encoded in memory: no temporary file to leave behind or to collide with.
    wxMemoryOutputStream encoded;
    if (!image.SaveFile(encoded, imageType))
        return false;
    const size_t size = static_cast<size_t>(encoded.GetSize());
    // The same cap that ReadFromDataStream applies: a larger block could be written to a stream
    // but would be refused when read back.
    if (size == 0 || size > wxIMAGEBLOCK_MAX_BYTES)
        return false;
    unsigned char* data = new unsigned char[size];
    // The memory stream keeps its own buffer and frees it on return, so the block needs a separate
    // new[] copy.
    encoded.CopyTo(data, size);
    SetData(data, size);
    return m_data != nullptr;
}

bool wxImageBlock::MakeImageBlockFromImageFile(const wxString& filename, wxImage& image, wxBitmapType imageType,
                                               int quality)
{
    // The type goes to the loader and then to the encoder, so the block holds a fresh encoding and
    // not the file's own bytes. MakeImageBlockFromFile is the one that keeps those.
    if (!wxLoadImageFileChecked(filename, image, imageType))
        return false;
    m_imageType = imageType;
    return MakeImageBlock(image, imageType, quality);
}

bool wxImageBlock::MakeImageBlockFromFile(const wxString& filename, wxBitmapType imageType, wxImage& image,
                                          bool convertToJPEG)
{
    m_imageType = imageType;
    if (static_cast<int>(imageType) == wxIMAGEBLOCK_TYPE_NONE)
        return false;

    if (imageType != wxBITMAP_TYPE_JPEG && convertToJPEG)
    {
        // An image that is already valid is encoded as it stands and the file is not decoded, so
        // pass either the decoded picture of this same file or an empty image.
        if (!image.IsOk())
        {
            wxLogNull quiet;
            wxLoadImageFileChecked(filename, image, imageType);
        }
        if (image.IsOk())
        {
            // The quality option is set on this copy, so the caller's image does not gain it. A
            // quality the image already carries wins over the 80 set here.
            wxImage copy(image);
            if (!copy.HasOption(wxS("quality")))
                copy.SetOption(wxS("quality"), 80);
            wxMemoryOutputStream encoded;
            // Size 0 stands for a failed encoding. Both 0 and a size over the cap fall through to
            // keeping the file's own bytes.
            const size_t size = copy.SaveFile(encoded, wxBITMAP_TYPE_JPEG) ? static_cast<size_t>(encoded.GetSize()) : 0;
            if (size > 0 && size <= wxIMAGEBLOCK_MAX_BYTES)
            {
                unsigned char* data = new unsigned char[size];
                encoded.CopyTo(data, size);
                SetData(data, size);
                // Replaces the type stored at the top, now that the bytes really are JPEG: a PNG
                // converted here ends up with the JPEG type, not the one passed in.
                m_imageType = wxBITMAP_TYPE_JPEG;
                return true;
            }
            // The encoder failed: the file's own bytes are kept below, under the given type.
        }
    }

    std::string bytes;
    if (!ReadWholeFile(filename, bytes))
        return false;
    // The bytes are not checked against imageType, so a file of another format is kept as it is
    // and the mismatch shows only when it is decoded. An empty file gives a null array and so a
    // false result.
    SetData(NewArray(bytes), bytes.size());
    return m_data != nullptr;
}

bool wxImageBlock::IsBitmapType(int imageType)
{
    // ANY is 50, beyond MAX, and so needs its own test. Examples: -1 and 0 fail the lower bound,
    // while 50 passes through the second test alone.
    return (imageType > wxBITMAP_TYPE_INVALID && imageType < wxBITMAP_TYPE_MAX) || imageType == wxBITMAP_TYPE_ANY;
}

wxBitmapType wxImageBlock::GetLoadableType(int imageType)
{
    if (!IsBitmapType(imageType))
        return wxBITMAP_TYPE_ANY;
    return static_cast<wxBitmapType>(imageType);
}

bool wxImageBlock::Load(wxImage& image) const
{
    if (!m_data)
        return false;
    // The stream reads straight from the block's array without copying it, so the array must stay
    // in place until decoding ends.
    wxMemoryInputStream stream(m_data, m_dataSize);
    return wxLoadImageChecked(stream, image, GetLoadableType(m_imageType));
}

bool wxImageBlock::Write(const wxString& filename) const
{
    // An empty block passes null and 0, which produces an empty file and not a failure.
    return wxWriteBufferToFileWithRetry(filename, m_data, m_data ? m_dataSize : 0);
}

bool wxImageBlock::WriteDirect(const wxString& filename) const
{
    wxFFile file;
    // Opening with "wb" empties an existing file at once. Write, by contrast, prepares the new
    // bytes in a temporary file first.
    if (!file.Open(filename, wxS("wb")))
        return false;
    bool ok = true;
    if (m_data && m_dataSize > 0)
        ok = file.Write(m_data, m_dataSize) == m_dataSize;
    // Close stands first so that it runs even after a failed write. It can fail itself, since
    // buffered bytes may reach the disk only then.
    return file.Close() && ok;
}

bool wxImageBlock::WriteToDataStream(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    // Type and count are written even for an empty block, so a reader finds the next field in the
    // right place. Type -1 goes out as 0xFFFFFFFF and is cast back to -1 on reading.
    dataStream.Write32(static_cast<wxUint32>(static_cast<wxInt32>(m_imageType)));
    const wxUint32 size = m_data ? m_dataSize : 0;
    dataStream.Write32(size);
    if (size == 0)
        return false;
    // The numbers go through dataStream and the picture bytes straight to stream, so both
    // arguments must belong to the same stream.
    stream.Write(m_data, size);
    return stream.IsOk() && stream.LastWrite() == size;
}

bool wxImageBlock::WriteToStream(wxOutputStream& stream) const
{
    // The converter concerns text alone, and none is written. The numbers use the data stream's
    // default little-endian order, which the cache file reader in imagecache.cpp relies on.
    wxDataOutputStream data(stream, wxConvAuto());
    return WriteToDataStream(stream, data);
}

bool wxImageBlock::ReadFromDataStream(wxInputStream& stream, wxDataInputStream& dataStream)
{
    // Emptied before anything is read, so the old bytes are gone on every failing path below.
    Clear();
    wxUint64 type = 0, count = 0;
    if (!wxReadDataStreamUInt(dataStream, 4, type) || !wxReadDataStreamUInt(dataStream, 4, count))
        return false;
    // Kept even when the count is 0: an empty block still gets its stored type back, although the
    // result is false.
    m_imageType = static_cast<wxInt32>(static_cast<wxUint32>(type));
    if (count == 0)
        return false;
    if (count > wxIMAGEBLOCK_MAX_BYTES)
    {
        // The picture bytes are still unread here. The error state stops a caller from taking them
        // for the fields that follow the block.
        wxMarkDataStreamDamaged(dataStream);
        return false;
    }
    std::string bytes;
    if (!wxReadStreamBytesBounded(stream, static_cast<size_t>(count), bytes))
    {
        // A block never claims bytes it does not hold.
        wxMarkDataStreamDamaged(dataStream);
        return false;
    }
    SetData(NewArray(bytes), bytes.size());
    return m_data != nullptr;
}

bool wxImageBlock::ReadFromStream(wxInputStream& stream)
{
    wxDataInputStream data(stream, wxConvAuto());
    return ReadFromDataStream(stream, data);
}

bool wxImageBlock::WriteHex(wxOutputStream& stream) const
{
    static const char digits[] = "0123456789ABCDEF";
    if (!m_data)
        return true;
    std::string hex;
    hex.reserve(static_cast<size_t>(m_dataSize) * 2);
    for (wxUint32 i = 0; i < m_dataSize; ++i)
    {
        // High half first: the byte 0x4F gives '4' and then 'F'.
        hex += digits[m_data[i] >> 4];
        hex += digits[m_data[i] & 15];
    }
    stream.Write(hex.data(), hex.size());
    return true;
}

bool wxImageBlock::ReadHex(wxInputStream& stream, int length, wxBitmapType imageType)
{
    Clear();
    m_imageType = imageType;
    if (length <= 0)
        return true;
    // Integer division ignores an odd last character: length 7 reads 6 characters, makes 3 bytes
    // and leaves the seventh in the stream.
    const size_t count = static_cast<size_t>(length) / 2;
    if (count > wxIMAGEBLOCK_MAX_BYTES)
        return false;
    std::string hex;
    if (!wxReadStreamBytesBounded(stream, count * 2, hex))
        return false;
    // Decoded here rather than with wxHexToDec, which asserts on a character that is not a digit: a
    // damaged file must give a false result, not an assertion box.
    auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        // Lower case is accepted too, although WriteHex writes capitals: 'b' and 'B' both give 11.
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    // Length 1 gives count 0 and no array; the block then stays empty and the result is still
    // true.
    unsigned char* data = count ? new unsigned char[count] : nullptr;
    for (size_t i = 0; i < count; ++i)
    {
        const int high = digit(hex[2 * i]);
        const int low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0)
        {
            // The block does not own the array yet, so it is freed here. The block itself stays
            // empty from the Clear above.
            delete[] data;
            return false;
        }
        // The reverse of WriteHex: '4' and 'F' give 4 * 16 + 15 = 79, which is 0x4F.
        data[i] = static_cast<unsigned char>(high * 16 + low);
    }
    SetData(data, count);
    return true;
}

wxString wxImageBlock::GetExtension() const
{
    // Keeps -1, 0 and numbers outside the toolkit's range from being cast to wxBitmapType.
    if (!IsBitmapType(m_imageType))
        return wxString();
    wxImageHandler* handler = wxImage::FindHandler(static_cast<wxBitmapType>(m_imageType));
    return handler ? handler->GetExtension() : wxString();
}

// Goes by the extension alone and never opens the file; wxDetectImageFileType checks the content.
// Case does not matter, and an unknown extension gives -1, not 0.
int wxImageBlock::DetermineImageType(const wxString& filename)
{
    const wxString ext = wxFileName(filename).GetExt().Lower();
    if (ext == wxS("jpg") || ext == wxS("jpeg"))
        return wxBITMAP_TYPE_JPEG;
    if (ext == wxS("gif"))
        return wxBITMAP_TYPE_GIF;
    if (ext == wxS("bmp"))
        return wxBITMAP_TYPE_BMP;
    if (ext == wxS("png"))
        return wxBITMAP_TYPE_PNG;
    if (ext == wxS("xpm"))
        return wxBITMAP_TYPE_XPM;
    if (ext == wxS("pcx"))
        return wxBITMAP_TYPE_PCX;
    if (ext == wxS("tif") || ext == wxS("tiff"))
        return wxBITMAP_TYPE_TIFF;
    if (ext == wxS("ico"))
        return wxBITMAP_TYPE_ICO;
    return wxIMAGEBLOCK_TYPE_NONE;
}

wxString wxImageBlock::GetExtensionForType(int imageType)
{
    switch (imageType)
    {
    case wxBITMAP_TYPE_BMP: return wxS("bmp");
    case wxBITMAP_TYPE_ICO: return wxS("ico");
    case wxBITMAP_TYPE_XPM: return wxS("xpm");
    case wxBITMAP_TYPE_TIFF: return wxS("tif");
    case wxBITMAP_TYPE_GIF: return wxS("gif");
    case wxBITMAP_TYPE_JPEG: return wxS("jpg");
    case wxBITMAP_TYPE_PCX: return wxS("pcx");
    // PNG has no case of its own and lands here along with -1, 0 and every unlisted number, so the
    // result is never empty.
    default: return wxS("png");
    }
}

wxString GetExtensionForImageType(int imageType)
{
    switch (imageType)
    {
    case wxBITMAP_TYPE_BMP:
    case wxBITMAP_TYPE_XPM:
    case wxBITMAP_TYPE_TIFF:
    case wxBITMAP_TYPE_GIF:
    case wxBITMAP_TYPE_PNG:
    case wxBITMAP_TYPE_JPEG:
    case wxBITMAP_TYPE_PCX:
        return wxImageBlock::GetExtensionForType(imageType);
    // PNG is listed above because GetExtensionForType gives "png" for unknown numbers too and
    // could not tell the two apart.
    default:
        return wxString();
    }
}

int wxDetectStreamImageType(wxInputStream& stream, int imageType)
{
    // Probing reads the first bytes and seeks back. A stream that cannot seek is left untouched,
    // and the given type comes back unchecked.
    if (!stream.IsSeekable())
        return imageType;
    auto anyHandler = [&stream]() -> int {
        // Handlers are asked in the order of registration and the first that accepts the data
        // wins.
        for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext())
        {
            wxImageHandler* handler = static_cast<wxImageHandler*>(node->GetData());
            if (handler->CanRead(stream))
                return handler->GetType();
        }
        return 0;
    };
    wxLogNull quiet;
    if (imageType == wxIMAGEBLOCK_TYPE_ANY)
        return anyHandler();
    if (!wxImageBlock::IsBitmapType(imageType))
        return 0;
    wxImageHandler* handler = wxImage::FindHandler(static_cast<wxBitmapType>(imageType));
    if (!handler)
        return 0;
    // The expected type is tried before the general search, so it wins even when a handler
    // registered earlier would accept the same bytes.
    if (handler->CanRead(stream))
        return imageType;
    return anyHandler();
}

int wxDetectImageFileType(const wxString& filename, int imageType)
{
    if (filename.empty())
        return 0;
    int expected = imageType;
    if (expected == wxIMAGEBLOCK_TYPE_ANY)
    {
        expected = wxImageBlock::DetermineImageType(filename);
        if (expected == wxIMAGEBLOCK_TYPE_NONE)
            expected = 0;
    }
    if (expected != 0)
    {
        // The inner block below closes the stream and ends the silence before the warning is
        // logged; under wxLogNull the user would never see it.
        int detected = 0;
        {
            wxLogNull quiet;
            wxFileInputStream stream(filename);
            if (stream.IsOk())
                detected = wxDetectStreamImageType(stream, expected);
        }
        if (detected != 0)
        {
            wxImageHandler* handler = wxImage::FindHandler(static_cast<wxBitmapType>(detected));
            // Example: a file named a.png that holds JPEG data is expected as PNG, refused by that
            // handler and accepted by the JPEG one. The user is told, and the JPEG type is
            // returned.
            if (expected != wxIMAGEBLOCK_TYPE_ANY && expected != detected && handler)
                wxLogWarning(_("For your information only: %s was actually of type %s."), FileNameOnly(filename),
                             handler->GetExtension().Upper());
            return detected;
        }
    }
    wxLogError(_("Unfortunately the image %s could not be read.\nIt may be corrupt, or of an unrecognised type."),
               FileNameOnly(filename));
    return 0;
}

unsigned char* wxReadFileToBuffer(const wxString& filename, size_t count)
{
    wxLogNull quiet;
    wxFileInputStream stream(filename);
    if (!stream.IsOk())
        return nullptr;
    return wxReadStreamToBuffer(stream, count);
}

unsigned char* wxReadStreamToBuffer(wxInputStream& stream, size_t count)
{
    std::string bytes;
    // Asking for 0 bytes also gives null, so null does not always mean a read error.
    if (count == 0 || count > wxIMAGEBLOCK_MAX_BYTES || !wxReadStreamBytesBounded(stream, count, bytes))
        return nullptr;
    return NewArray(bytes);
}

bool wxWriteBufferToStream(wxOutputStream& stream, const unsigned char* buffer, size_t count)
{
    // With nothing to write the result is just the stream's present state, so an earlier error on
    // the stream still gives false.
    if (count > 0 && buffer)
        stream.Write(buffer, count);
    return stream.IsOk();
}

bool wxWriteBufferToFileWithRetry(const wxString& filename, const unsigned char* buffer, size_t count)
{
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const wxString temp = wxMakeSaveTemporaryFile(filename);
    if (!temp.empty())
    {
        wxFFile file;
        bool written = false;
        {
            wxLogNull quiet;
            if (file.Open(temp, wxS("wb")))
            {
                // Nothing to write counts as written, so an empty file replaces the target.
                written = count == 0 || !buffer || file.Write(buffer, count) == count;
                // Flush and Close stand before the && so that they run even after a failed write,
                // and a failure in either one keeps the temporary file from replacing the target.
                written = file.Flush() && written;
                written = file.Close() && written;
            }
        }
        if (written)
            return wxReplaceFileSafely(temp, filename, wxEmptyString, false, parent);
        // Reached when the temporary file could not be written in full. It is dropped, and the
        // code goes on to write in place.
        wxDiscardSaveTemporaryFile(temp);
    }
    // Nothing can be written beside the file: write it in place, asking to try again while it will not open.
    wxFileOutputStream* stream = nullptr;
    if (!wxOpenFileOutputStreamWithRetry(stream, filename, parent) || !stream)
        return false;
    const bool ok = wxWriteBufferToStream(*stream, buffer, count);
    // Closed and deleted whatever the write gave. The result needs both, because the last bytes
    // may fail only on closing.
    const bool closed = stream->Close();
    delete stream;
    return ok && closed;
}

bool wxSaveImageFileSafely(const wxImage& image, const wxString& path, wxBitmapType type)
{
    qmSafeOutputFile out(path);
    // Commit comes last in the chain: when opening or encoding fails, it is not called.
    return out.IsOk() && image.SaveFile(out.GetStream(), type) && out.Commit();
}
