/*
 * Loads picture files as blocks of encoded bytes, moves those blocks through streams and files,
 * and maps file extensions to numeric types and types to names. The block methods lean on
 * wxImageBlock and the shared buffer helpers, adding mainly their own rules for success. For
 * base64, the extension selects the type, the block loads the bytes and the encoder copies its
 * text into a new array. The tables and switches share the same type numbers, so a number must be
 * changed in all of them together.
 */
#include "projects/imagehelpers.h"

#include "foundation/files/datastreams.h"
#include "foundation/files/safeoutput.h"

#include <wx/base64.h>
#include <wx/datstrm.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/wfstream.h>

#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(pmImageBlock, wxImageBlock);

namespace
{
struct ImageHelpersExtensionType
{
    // Lower case and without the dot, because the lookup lowers only the file name's side: "A.JPG"
    // becomes "jpg" and gives 17.
    const char* extension;
    int type;
};

int ImageHelpersTypeFromTable(const wxString& filename, const ImageHelpersExtensionType* table, size_t count)
{
    const wxString extension = wxFileName(filename).GetExt().Lower();
    for (size_t i = 0; i < count; ++i)
    {
        if (extension == table[i].extension)
            return table[i].type;
    }
    return -1;
}
} // namespace

bool pmImageBlock::MakeImageBlock(const wxString& filename, int imageType, wxImage& image, bool convertToJPEG)
{
    return MakeImageBlockFromFile(filename, imageType, image, convertToJPEG);
}

bool pmImageBlock::ReadFromDataStream(wxInputStream& stream, wxDataInputStream& dataStream)
{
    // The base must read first, as the fallback inspects what that read left behind. A last read
    // of 4 bytes means the size field arrived whole; a stream ending two bytes into it leaves 2
    // and stays false.
    if (wxImageBlock::ReadFromDataStream(stream, dataStream))
        return true;
    // The shared reader answers false for a size of 0 as well; here that is a whole, empty block.
    return !wxIsDataStreamDamaged(dataStream) && stream.LastRead() == 4 && GetDataSize() == 0;
}

bool pmImageBlock::WriteToDataStream(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    wxImageBlock::WriteToDataStream(stream, dataStream);
    return stream.IsOk();
}

unsigned char* pmImageBlock::ReadBlock(wxInputStream& stream, size_t size)
{
    return wxReadStreamToBuffer(stream, size);
}

unsigned char* pmImageBlock::ReadBlock(const wxString& filename, size_t size)
{
    return wxReadFileToBuffer(filename, size);
}

bool pmImageBlock::WriteBlock(wxOutputStream& stream, const unsigned char* block, size_t size)
{
    return wxWriteBufferToStream(stream, block, size);
}

bool pmImageBlock::WriteBlock(const wxString& filename, const unsigned char* block, size_t size)
{
    qmSafeOutputFile out(filename);
    // The chain stops at the first failure, so Commit is reached only after the file opened and
    // the whole block was written.
    return out.IsOk() && wxWriteBufferToStream(out.GetStream(), block, size) && out.Commit();
}

int pmGetBitmapTypeFromFilename(const wxString& filename)
{
    static const ImageHelpersExtensionType table[] = {
        {"jpg", 17}, {"jpeg", 17}, {"gif", 13}, {"bmp", 1}, {"png", 15}, {"xpm", 9},
        {"pcx", 21}, {"tif", 11},  {"tiff", 11}, {"ico", 3}, {"xbm", 7},
    };
    return ImageHelpersTypeFromTable(filename, table, WXSIZEOF(table));
}

int pmGetImageNoteTypeFromFilename(const wxString& filename)
{
    static const ImageHelpersExtensionType table[] = {
        {"jpg", 17}, {"jpeg", 17}, {"gif", 13}, {"tif", 11}, {"tiff", 11},
        {"bmp", 1},  {"png", 15},  {"pnm", 19}, {"pcx", 21}, {"ico", 3}, {"xpm", 9},
    };
    return ImageHelpersTypeFromTable(filename, table, WXSIZEOF(table));
}

wxString pmGetImageMimeType(int imageType)
{
    switch (imageType)
    {
        case 1: return "image/bmp";
        case 9: return "image/xpm";
        case 11: return "image/tiff";
        case 13: return "image/gif";
        case 15: return "image/png";
        case 17: return "image/jpeg";
        case 21: return "image/pcx";
        // Types 3, 7 and 19 end up here although the tables yield them.
        default: return "image/unknown";
    }
}

wxString pmGetImageExtension(int imageType)
{
    switch (imageType)
    {
        case 1: return "bmp";
        case 9: return "xpm";
        case 11: return "tif";
        case 13: return "gif";
        case 15: return "png";
        case 17: return "jpg";
        case 21: return "pcx";
        default: return wxEmptyString;
    }
}

char* pmBase64Encode(const unsigned char* bytes, size_t count)
{
    // A count of 0 bypasses the encoder, so bytes is not read and the result is just the
    // terminator.
    const wxString encoded = count ? wxBase64Encode(bytes, count) : wxString();
    const wxScopedCharBuffer ascii = encoded.ToAscii();
    // Three bytes encode to four characters and need an array of five.
    char* text = new char[ascii.length() + 1];
    memcpy(text, ascii.data(), ascii.length());
    text[ascii.length()] = '\0';
    return text;
}

char* pmEncodeImageFileAsBase64(const wxString& filename)
{
    pmImageBlock block;
    wxImage image;
    if (!block.MakeImageBlock(filename, pmGetBitmapTypeFromFilename(filename), image, false))
        return nullptr;
    return pmBase64Encode(block.GetData(), block.GetDataSize());
}
