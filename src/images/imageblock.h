// A picture kept as the bytes of its encoded image file, with the bitmap type that decodes them, and its
// stream form inside the program's files: int32 type, uint32 byte count, the bytes.
#pragma once

#include <wx/object.h>
#include <wx/string.h>
#include <wx/gdicmn.h>

class WXDLLIMPEXP_FWD_CORE wxImage;
class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;

// The largest picture a stream form may hold. A larger count is taken as damage rather than as a
// request to allocate; smaller counts are still read in pieces as the bytes arrive.
constexpr wxUint32 wxIMAGEBLOCK_MAX_BYTES = 512u * 1024u * 1024u;

// The stored type numbers (the same as wxBitmapType's for these formats); -1 means none.
enum
{
    wxIMAGEBLOCK_TYPE_NONE = -1,
    wxIMAGEBLOCK_TYPE_ANY = 50
};

class wxImageBlock : public wxObject
{
public:
    wxImageBlock() { Init(); }
    wxImageBlock(const wxImageBlock& block);
    ~wxImageBlock() override;

    void Init();
    void Clear();
    void Copy(const wxImageBlock& block);
    wxImageBlock& operator=(const wxImageBlock& block)
    {
        Copy(block);
        return *this;
    }
    // Equal bytes (or both empty); the type is not compared.
    bool operator==(const wxImageBlock& block) const;
    bool operator!=(const wxImageBlock& block) const { return !(*this == block); }

    // Making a block: each stores the type and answers whether the block holds bytes afterwards.
    virtual bool MakeImageBlockFromConstImage(const wxImage& image, wxBitmapType imageType, int quality = 80);
    // Encodes the image in the type (quality for JPEG) in memory and keeps the encoded bytes.
    virtual bool MakeImageBlock(wxImage& image, wxBitmapType imageType, int quality = 80);
    // Decodes the file into image, then keeps it encoded in the type.
    virtual bool MakeImageBlockFromImageFile(const wxString& filename, wxImage& image, wxBitmapType imageType,
                                             int quality = 80);
    // Keeps the file's own bytes; a file that is not JPEG is re-encoded as JPEG first when convertToJPEG.
    virtual bool MakeImageBlockFromFile(const wxString& filename, wxBitmapType imageType, wxImage& image,
                                        bool convertToJPEG = false);
    bool LoadImageFile(const wxString& filename, wxImage& image, wxBitmapType imageType, int quality = 80)
    {
        return MakeImageBlockFromImageFile(filename, image, imageType, quality);
    }
    // The same with a stored type number, such as DetermineImageType gives (-1 for none).
    bool MakeImageBlockFromConstImage(const wxImage& image, int imageType, int quality = 80)
    {
        return MakeImageBlockFromConstImage(image, static_cast<wxBitmapType>(imageType), quality);
    }
    bool MakeImageBlock(wxImage& image, int imageType, int quality = 80)
    {
        return MakeImageBlock(image, static_cast<wxBitmapType>(imageType), quality);
    }
    bool MakeImageBlockFromImageFile(const wxString& filename, wxImage& image, int imageType, int quality = 80)
    {
        return MakeImageBlockFromImageFile(filename, image, static_cast<wxBitmapType>(imageType), quality);
    }
    bool MakeImageBlockFromFile(const wxString& filename, int imageType, wxImage& image, bool convertToJPEG = false)
    {
        return MakeImageBlockFromFile(filename, static_cast<wxBitmapType>(imageType), image, convertToJPEG);
    }

    // Decodes the bytes; false without bytes or when decoding fails.
    bool Load(wxImage& image) const;
    // Writes the bytes as a picture file, asking to try again when it cannot be written.
    bool Write(const wxString& filename) const;
    // Writes the bytes as a picture file without asking; false when it cannot be written.
    bool WriteDirect(const wxString& filename) const;

    // The stream form. Writing answers false for an empty block (after writing its type and 0).
    bool WriteToDataStream(wxOutputStream& stream, wxDataOutputStream& dataStream) const;
    bool WriteToStream(wxOutputStream& stream) const;
    // Reading answers whether the block holds bytes afterwards. A count beyond the input or the cap, or
    // input that ends early, leaves the block empty and the stream in an error state.
    bool ReadFromDataStream(wxInputStream& stream, wxDataInputStream& dataStream);
    bool ReadFromStream(wxInputStream& stream);

    // Two upper-case hexadecimal digits per byte, no separators.
    bool WriteHex(wxOutputStream& stream) const;
    // Reads length characters (length / 2 bytes) of the hex form; false when the input ends early or holds
    // a character that is not a hexadecimal digit.
    bool ReadHex(wxInputStream& stream, int length, wxBitmapType imageType);
    bool ReadHex(wxInputStream& stream, int length, int imageType)
    {
        return ReadHex(stream, length, static_cast<wxBitmapType>(imageType));
    }

    // The extension of the image handler registered for the block's type; empty when there is none.
    wxString GetExtension() const;

    unsigned char* GetData() const { return m_data; }
    size_t GetDataSize() const { return m_dataSize; }
    int GetImageType() const { return m_imageType; }
    void SetImageType(int imageType) { m_imageType = imageType; }
    bool Ok() const { return m_data != nullptr; }
    bool IsOk() const { return Ok(); }
    // Takes bytes over (allocated with new[]).
    void SetData(unsigned char* data, size_t size);

    static int DetermineImageType(const wxString& filename);
    static wxString GetExtensionForType(int imageType);
    // The type to hand to wxWidgets for a stored type: stored -1 and 0 mean "find out", and so does any
    // number that is none of the toolkit's picture types (a damaged or foreign file), which is never cast.
    static wxBitmapType GetLoadableType(int imageType);
    // True for the toolkit's own picture types (wxBITMAP_TYPE_BMP ... wxBITMAP_TYPE_ANY).
    static bool IsBitmapType(int imageType);

protected:
    unsigned char* m_data;
    wxUint32 m_dataSize;
    int m_imageType;
};

inline int GetImageTypeFromFilename(const wxString& filename)
{
    return wxImageBlock::DetermineImageType(filename);
}
// As GetExtensionForType, but "" for ICO and for every type it does not know.
wxString GetExtensionForImageType(int imageType);

// The type of a handler that can really read the file (expected type 50 = any), 0 when none; tells the
// user through the log when the file is of another type than expected, or unreadable.
int wxDetectImageFileType(const wxString& filename, int imageType = wxIMAGEBLOCK_TYPE_ANY);
int wxDetectStreamImageType(wxInputStream& stream, int imageType);

// New arrays (delete[]) of exactly count bytes from the start of a file or a stream; null when the file
// cannot be opened or holds fewer bytes.
unsigned char* wxReadFileToBuffer(const wxString& filename, size_t count);
unsigned char* wxReadStreamToBuffer(wxInputStream& stream, size_t count);
bool wxWriteBufferToStream(wxOutputStream& stream, const unsigned char* buffer, size_t count);
// Writes a file through a temporary file beside it, asking to try again while it cannot be written.
bool wxWriteBufferToFileWithRetry(const wxString& filename, const unsigned char* buffer, size_t count);

// Saves the picture in the type at path through a temporary file beside it, so that a failed save leaves
// the earlier file whole; false when encoding or writing failed.
bool wxSaveImageFileSafely(const wxImage& image, const wxString& path, wxBitmapType type);
