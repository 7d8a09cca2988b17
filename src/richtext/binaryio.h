// The binary rich-text stream: a buffer written as a pre-order stream of typed named-value records (the
// content of the "wxRichTextBinary" clipboard format), its byte storage with a hexadecimal text form, and
// the hexadecimal string encodings that embedded objects use to keep texts inside their links.
//
// Contract for callers:
// - LoadFile and LoadBuffer answer false for a stream that broke off or holds an object the stream form
//   does not allow (anything but buffer -> paragraphs -> text runs and pictures); objects read before the
//   damage stay in the buffer. Object ranges are not recomputed: call UpdateRanges or lay the buffer out.
// - A stored style sheet is taken over only with the save-style-sheet flag. When the buffer had no sheet,
//   the new one is set on it and whoever owns the buffer must delete it (wxRichTextBuffer does not).
#pragma once

#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextImageBlock;
class wxNamedVariantStream;

// The largest picture and the most children of one object that a stream may hold; larger counts are
// taken as damage rather than as requests to allocate.
constexpr long wxRICHTEXT_BINARY_MAX_IMAGE_BYTES = 512L * 1024L * 1024L;
constexpr long wxRICHTEXT_BINARY_MAX_CHILDREN = 100000000L;

class wxRichTextBinaryIO : public wxObject
{
public:
    wxRichTextBinaryIO(wxRichTextBuffer* buffer = nullptr, bool saveStyleSheet = false)
        : m_buffer(buffer), m_saveStyleSheet(saveStyleSheet) {}

    // Empties the buffer (and its command history) and reads the stream into it.
    virtual bool LoadFile(wxInputStream& stream, wxDataInputStream& dataStream);
    virtual bool SaveFile(wxOutputStream& stream, wxDataOutputStream& dataStream);

    virtual bool WriteObject(wxOutputStream& stream, wxDataOutputStream& dataStream,
                             wxNamedVariantStream& recordStream, wxRichTextObject* obj);
    virtual bool WriteAttributes(wxOutputStream& stream, wxDataOutputStream& dataStream,
                                 wxNamedVariantStream& recordStream, wxRichTextObject* obj);
    virtual bool WriteContent(wxOutputStream& stream, wxDataOutputStream& dataStream,
                              wxNamedVariantStream& recordStream, wxRichTextObject* obj);
    // Reads one object and its children; parent null means the buffer itself.
    virtual bool ReadObject(wxInputStream& stream, wxDataInputStream& dataStream, wxNamedVariantStream& recordStream,
                            wxRichTextObject* parent);
    virtual bool ReadAttributes(wxInputStream& stream, wxDataInputStream& dataStream,
                                wxNamedVariantStream& recordStream, wxRichTextObject* obj);
    virtual bool ReadContent(wxInputStream& stream, wxDataInputStream& dataStream,
                             wxNamedVariantStream& recordStream, wxRichTextObject* obj);
    // Called after an object and its children are read.
    virtual bool ReadExtra(wxInputStream& stream, wxDataInputStream& dataStream, wxNamedVariantStream& recordStream,
                           wxRichTextObject* obj);
    // "image", "paragraph", "text", "buffer" or "unknown".
    virtual wxString GetObjectClassName(wxRichTextObject* obj);
    // A new parentless object for "image", "paragraph" or "text"; null for any other name.
    virtual wxRichTextObject* CreateObject(const wxString& className);

    wxRichTextBuffer* GetBuffer() const { return m_buffer; }
    bool GetSaveStyleSheet() const { return m_saveStyleSheet; }
    int GetVersion() const { return m_version; }

private:
    bool ReadHeader(wxNamedVariantStream& recordStream, wxRichTextObject* parent, wxRichTextObject*& obj,
                    long& childCount);
    bool ReadStyleSheetRecord(wxInputStream& stream, wxDataInputStream& dataStream);
    bool ReadImageContent(wxDataInputStream& dataStream, wxNamedVariantStream& recordStream,
                          wxRichTextImageBlock& block);
    bool ReadChildren(wxInputStream& stream, wxDataInputStream& dataStream, wxNamedVariantStream& recordStream,
                      wxRichTextObject* obj, long childCount);

    wxRichTextBuffer* m_buffer;
    bool m_saveStyleSheet;
    int m_version = 0;

    wxDECLARE_CLASS(wxRichTextBinaryIO);
};

// A buffer, or one attribute set, kept as the bytes of the stream.
class wxRichTextBinaryStorage : public wxObject
{
public:
    wxRichTextBinaryStorage() = default;
    wxRichTextBinaryStorage(const wxRichTextBinaryStorage& other) : wxObject() { Copy(other); }
    wxRichTextBinaryStorage& operator=(const wxRichTextBinaryStorage& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~wxRichTextBinaryStorage() override { Clear(); }

    void Clear();
    void Copy(const wxRichTextBinaryStorage& other);

    bool SaveBuffer(wxRichTextBuffer* buffer, bool saveStyleSheet);
    bool LoadBuffer(wxRichTextBuffer* buffer, bool saveStyleSheet);
    bool SetFromAttributes(const wxRichTextAttr& attr);
    bool GetAttributes(wxRichTextAttr& attr) const;

    // A 32-bit size, then the bytes. False for an empty storage (which still writes the size 0).
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const;
    bool Write(wxOutputStream& stream) const;
    // False when the size is beyond the input or the cap, or the bytes fall short; the storage is then empty.
    bool Read(wxInputStream& stream, wxDataInputStream& dataStream);
    bool Read(wxInputStream& stream);

    // Two upper-case hexadecimal digits per byte.
    wxString ToHex() const;
    // Two characters per byte, either case; a last odd character is ignored. False (storage empty) when
    // a character is not a hexadecimal digit.
    bool FromHex(const wxString& text);

    // Reads size bytes into a new array (delete[]); null when the input falls short.
    static unsigned char* ReadBlock(wxInputStream& stream, size_t size);
    static bool WriteBlock(wxOutputStream& stream, const unsigned char* block, size_t size);

    const unsigned char* GetData() const { return m_data; }
    size_t GetDataSize() const { return m_size; }
    bool IsEmpty() const { return !m_data || m_size == 0; }

private:
    void TakeBytes(const void* bytes, size_t size);

    unsigned char* m_data = nullptr;
    size_t m_size = 0;

    wxDECLARE_CLASS(wxRichTextBinaryStorage);
};

// An attribute set as the hexadecimal text of its typed attribute block; empty for no flags.
wxString AttributesToHex(const wxRichTextAttr& attr);
wxRichTextAttr AttributesFromHex(const wxString& text);

// Two upper-case digits per character. A character of code 256 or more has no byte of its own and is
// written as "3F", the question mark, so that every character still takes exactly two digits.
wxString StringToHex(const wxString& text);
// Four upper-case digits per character, high byte first (UTF-16 code units: a character above U+FFFF
// takes two).
wxString WideStringToHex(const wxString& text);
inline wxString wxRichTextEncodeHexString(const wxString& text) { return StringToHex(text); }
inline wxString wxRichTextEncodeHexString4(const wxString& text) { return WideStringToHex(text); }

// Image block helpers.
void InitImageBlock(wxRichTextImageBlock& block);
bool CopyImageBlock(const wxRichTextImageBlock& source, wxRichTextImageBlock& target);
// Moves the bytes with release; without it the target gets its own copy, so two blocks never share one
// byte array.
bool TransferImageBlock(wxRichTextImageBlock& source, wxRichTextImageBlock& target, bool release);
bool ImageBlocksEqual(const wxRichTextImageBlock& a, const wxRichTextImageBlock& b);
