// Pictures kept as their encoded file bytes for the project framework (embedding a picture in an
// exported page, for instance), and the small tables that map file names to bitmap types and bitmap
// types to MIME types and extensions.
//
// pmImageBlock shares the program's stored picture block (images/imageblock.h): the same stream form
// (int32 type, int32 size, the bytes; little-endian), the same limits and the same refusal of damaged
// input. A size beyond the input or the cap, or input that ends early, reads as false and leaves the
// block empty; an empty block (size 0) reads back as true.
#pragma once

#include "images/imageblock.h"

class pmImageBlock : public wxImageBlock
{
public:
    pmImageBlock() = default;
    pmImageBlock(const pmImageBlock& block) : wxImageBlock(block) {}
    pmImageBlock& operator=(const pmImageBlock& block)
    {
        Copy(block);
        return *this;
    }

    using wxImageBlock::MakeImageBlock;
    // Keeps the file's own bytes under the type; a file of another type than JPEG is re-encoded as JPEG
    // first when convertToJPEG (the type becomes JPEG). Type -1 and an unreadable file give false.
    virtual bool MakeImageBlock(const wxString& filename, int imageType, wxImage& image, bool convertToJPEG);
    bool ReadFromDataStream(wxInputStream& stream, wxDataInputStream& dataStream);
    // Writes type, size and bytes; answers the output stream's state (true for an empty block too).
    bool WriteToDataStream(wxOutputStream& stream, wxDataOutputStream& dataStream) const;

    // New arrays (delete[]) of exactly size bytes; null when the file cannot be opened or is shorter.
    static unsigned char* ReadBlock(wxInputStream& stream, size_t size);
    static unsigned char* ReadBlock(const wxString& filename, size_t size);
    static bool WriteBlock(wxOutputStream& stream, const unsigned char* block, size_t size);
    // Written through a temporary file beside the target; false when it could not be written.
    static bool WriteBlock(const wxString& filename, const unsigned char* block, size_t size);

private:
    wxDECLARE_DYNAMIC_CLASS(pmImageBlock);
};

// The bitmap type of a file name's extension (any case): jpg/jpeg, gif, bmp, png, xpm, pcx, tif/tiff,
// ico, xbm; -1 for anything else.
int pmGetBitmapTypeFromFilename(const wxString& filename);
// The types image notes take: as above with pnm and without xbm.
int pmGetImageNoteTypeFromFilename(const wxString& filename);
// "image/jpeg" and the like; "image/unknown" for a type without one.
wxString pmGetImageMimeType(int imageType);
// "jpg" and the like; empty for a type without one.
wxString pmGetImageExtension(int imageType);
// Base64 (standard alphabet, "=" padding, no line breaks) as a new zero-terminated array (delete[]).
char* pmBase64Encode(const unsigned char* bytes, size_t count);
// The base64 text of a picture file as a new array, or null for an unknown extension or a file that
// cannot be read.
char* pmEncodeImageFileAsBase64(const wxString& filename);
