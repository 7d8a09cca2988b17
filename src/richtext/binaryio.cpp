/*
 * Turns a rich-text buffer into a stream of named records and back, keeps such streams as bytes or
 * hexadecimal text, and moves picture bytes between image blocks. Writing goes parent first: an
 * object's header, attributes and content, each closed by a terminator, come before its children.
 * Reading recurses in the same order, so a change on one side needs its match on the other. The
 * storage class runs the reader and writer over memory streams and owns the byte array that
 * results. The version number is state shared across one load: the root header sets it before any
 * content is read.
 */
#include "richtext/binaryio.h"

#include "richtext/recordio.h"
#include "richtext/stylerecords.h"

#include "foundation/files/datastreams.h"
#include "foundation/text/bigstream.h"
#include "values/typedstream.h"

#include <wx/cmdproc.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <cstring>
#include <string>

wxIMPLEMENT_CLASS(wxRichTextBinaryIO, wxObject);
wxIMPLEMENT_CLASS(wxRichTextBinaryStorage, wxObject);

namespace {

// Only the parentless buffer carries the partial-paragraph flag, the version and the style sheet,
// so the writer tests for it before adding those records.
bool BinaryIOIsRootBuffer(wxRichTextObject* obj)
{
    return obj && !obj->GetParent() && dynamic_cast<wxRichTextBuffer*>(obj);
}

// The only tree the stream form allows: the buffer holds paragraphs, a paragraph holds text runs and
// pictures. Anything else is damage; refusing it also bounds the depth of the reader's recursion.
bool BinaryIOAllowedChild(wxRichTextObject* parent, wxRichTextObject* child)
{
    if (dynamic_cast<wxRichTextBuffer*>(parent))
        return dynamic_cast<wxRichTextParagraph*>(child) != nullptr;
    if (dynamic_cast<wxRichTextParagraph*>(parent))
        return dynamic_cast<wxRichTextPlainText*>(child) || dynamic_cast<wxRichTextImage*>(child);
    return false;
}

// Reads records up to the terminator, ignoring them; false when the input broke off.
bool BinaryIOSkipToTerminator(wxNamedVariantStream& recordStream)
{
    wxVariant record;
    // Read answers false both at a terminator and at broken input; ReachedEnd afterwards tells the
    // two apart. The other record loops here end the same way.
    while (recordStream.Read(record))
    {
    }
    return recordStream.ReachedEnd();
}

// Makes the picture's block from its cached bitmap when it has none yet (PNG when no type was set).
void BinaryIOEnsureImageBlock(wxRichTextImage* image)
{
    wxRichTextImageBlock& block = image->GetImageBlock();
    // With neither a block nor a cached bitmap the picture stays as it is, and WriteContent then
    // writes only the terminator for it. Otherwise saving changes the image object, because the
    // encoded block stays in it.
    if (block.IsOk() || !image->GetImageCache().IsOk())
        return;
    wxImage picture = image->GetImageCache().ConvertToImage();
    wxBitmapType type = block.GetImageType();
    if (type == wxBITMAP_TYPE_INVALID || type == wxBITMAP_TYPE_ANY)
        type = wxBITMAP_TYPE_PNG;
    block.MakeImageBlock(picture, type);
}

} // namespace

bool wxRichTextBinaryIO::SaveFile(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    if (!stream.IsOk() || !m_buffer)
        return false;
    wxNamedVariantStream recordStream(&stream, &dataStream);
    return WriteObject(stream, dataStream, recordStream, m_buffer);
}

bool wxRichTextBinaryIO::LoadFile(wxInputStream& stream, wxDataInputStream& dataStream)
{
    if (!stream.IsOk() || !m_buffer)
        return false;
    // The reset leaves the single empty paragraph that wxWidgets gives a fresh buffer. Clear then
    // removes it, so that the loaded paragraphs do not follow a blank one.
    m_buffer->ResetAndClearCommands();
    m_buffer->Clear();
    // A stream without a version record must read as version 0, even when this object has loaded a
    // newer stream before.
    m_version = 0;
    wxNamedVariantStream recordStream(&stream, &dataStream);
    return ReadObject(stream, dataStream, recordStream, nullptr);
}

bool wxRichTextBinaryIO::WriteObject(wxOutputStream& stream, wxDataOutputStream& dataStream,
                                     wxNamedVariantStream& recordStream, wxRichTextObject* obj)
{
    // Here and below the write stands before "&& ok", so it runs even after an earlier failure
    // while the failure is still remembered.
    bool ok = recordStream.WriteString(GetObjectClassName(obj), wxS("richtext-object-class"));
    auto* composite = dynamic_cast<wxRichTextCompositeObject*>(obj);
    // The reader takes exactly this many objects after the content, so the count must equal the
    // number of children the loop below writes.
    if (composite)
        ok = recordStream.WriteLong(static_cast<long>(composite->GetChildCount()), wxS("richtext-child-count")) && ok;
    if (BinaryIOIsRootBuffer(obj))
    {
        auto* buffer = static_cast<wxRichTextBuffer*>(obj);
        ok = recordStream.WriteBool(buffer->GetPartialParagraph(), wxS("richtext-is-partial-paragraph")) && ok;
        ok = recordStream.WriteLong(1, wxS("binary-io-version")) && ok;
        if (m_saveStyleSheet && buffer->GetStyleSheet())
        {
            // The empty string is only a marker. The sheet's own records follow it directly, and
            // ReadHeader hands over to the sheet reader as soon as it meets the marker.
            ok = recordStream.WriteString(wxEmptyString, wxS("richtext-style-sheet")) && ok;
            ok = WriteStyleSheetRecords(buffer->GetStyleSheet(), stream, dataStream, true) && ok;
        }
    }
    // Closes the header. A buffer with one paragraph holding the run "Hi" gives: buffer header,
    // end, end, end; paragraph header, end, attributes, end, end; text header, end, attributes,
    // end, "Hi", end. The buffer's three ends in a row are its header, its empty attribute block
    // and its empty content.
    ok = recordStream.WriteEnd() && ok;
    // The root's attributes are not stored, but the terminator after them is, since ReadAttributes
    // runs for the root as well.
    if (obj->GetParent())
        ok = WriteAttributes(stream, dataStream, recordStream, obj) && ok;
    ok = recordStream.WriteEnd() && ok;
    ok = WriteContent(stream, dataStream, recordStream, obj) && ok;
    if (composite)
    {
        // Stops at the first child that fails; the result of the calls before it is already known
        // to be true here.
        for (wxRichTextObjectList::compatibility_iterator node = composite->GetChildren().GetFirst(); node && ok;
             node = node->GetNext())
            ok = WriteObject(stream, dataStream, recordStream, node->GetData());
    }
    return ok && stream.IsOk();
}

bool wxRichTextBinaryIO::WriteAttributes(wxOutputStream& stream, wxDataOutputStream& dataStream,
                                         wxNamedVariantStream& recordStream, wxRichTextObject* obj)
{
    return WriteAttributeRecords(obj->GetAttributes(), stream, dataStream, true);
}

bool wxRichTextBinaryIO::WriteContent(wxOutputStream& stream, wxDataOutputStream& dataStream,
                                      wxNamedVariantStream& recordStream, wxRichTextObject* obj)
{
    bool ok = true;
    if (auto* image = dynamic_cast<wxRichTextImage*>(obj))
    {
        // Must come before the block is examined, since a picture that has only a bitmap gets its
        // bytes here.
        BinaryIOEnsureImageBlock(image);
        const wxRichTextImageBlock& block = image->GetImageBlock();
        if (block.IsOk() && block.GetDataSize() > 0)
        {
            // The type and size have to precede the bytes: the reader needs the size to know how
            // much to take. A 1200-byte PNG becomes a type record, a size record of 1200, an empty
            // marker, 1200 raw bytes and the terminator written below.
            ok = recordStream.WriteLong(static_cast<long>(block.GetImageType()), wxS("image-type")) &&
                 recordStream.WriteLong(static_cast<long>(block.GetDataSize()), wxS("image-data-size")) &&
                 recordStream.WriteString(wxEmptyString, wxS("image-data")) &&
                 wxRichTextBinaryStorage::WriteBlock(stream, block.GetData(), block.GetDataSize());
        }
    }
    else if (auto* text = dynamic_cast<wxRichTextPlainText*>(obj))
        ok = recordStream.WriteString(text->GetText(), wxS("text"));
    // Written for objects without content too, because a reader at version 1 or later expects a
    // content terminator after each object.
    return recordStream.WriteEnd() && ok;
}

bool wxRichTextBinaryIO::ReadHeader(wxNamedVariantStream& recordStream, wxRichTextObject* parent,
                                    wxRichTextObject*& obj, long& childCount)
{
    wxVariant record;
    // Records are matched by name, so their order is mostly free and unknown names are passed
    // over. The style sheet is the exception: its data follows its marker and must be consumed on
    // the spot.
    while (recordStream.Read(record))
    {
        const wxString& name = record.GetName();
        if (name == wxS("richtext-object-class"))
        {
            // The root is already there as the buffer, and an object gets its class once; a
            // further class record is ignored.
            if (!parent || obj)
                continue;
            obj = CreateObject(wxRichTextRecordString(record));
            // An unknown class name does not stop the loop. The object stays null, and ReadObject
            // fails once the header is finished.
            if (!obj)
                continue;
            if (!BinaryIOAllowedChild(parent, obj))
            {
                // The object has no parent yet, so nobody else would free it. Setting the pointer
                // to null keeps the caller from seeing a deleted object.
                delete obj;
                obj = nullptr;
                return false;
            }
            // The cast holds because BinaryIOAllowedChild accepts only a buffer or a paragraph as
            // parent. From here on the parent owns the object, so a later failure needs no delete.
            static_cast<wxRichTextCompositeObject*>(parent)->AppendChild(obj);
        }
        else if (name == wxS("richtext-child-count"))
            childCount = wxRichTextRecordLong(record);
        else if (name == wxS("binary-io-version"))
            m_version = static_cast<int>(wxRichTextRecordLong(record));
        else if (name == wxS("richtext-style-sheet"))
        {
            if (!ReadStyleSheetRecord(*recordStream.m_inputStream, *recordStream.m_dataInputStream))
                return false;
        }
        else if (name == wxS("richtext-is-partial-paragraph"))
        {
            // A record of this name with another type is ignored and leaves the buffer's flag
            // unchanged.
            if (record.GetType() == wxS("bool"))
                m_buffer->SetPartialParagraph(record.GetBool());
        }
    }
    return recordStream.ReachedEnd();
}

bool wxRichTextBinaryIO::ReadStyleSheetRecord(wxInputStream& stream, wxDataInputStream& dataStream)
{
    auto* sheet = new wxRichTextStyleSheet;
    // The sheet is read even when it is not wanted, because the remaining header records come
    // after its data.
    if (!ReadStyleSheetRecords(sheet, stream, dataStream, true, true, nullptr))
    {
        delete sheet;
        return false;
    }
    // First of three outcomes: the buffer takes the new sheet itself, so it must not be deleted
    // here.
    if (m_saveStyleSheet && !m_buffer->GetStyleSheet())
    {
        m_buffer->SetStyleSheet(sheet);
        return true;
    }
    // When the buffer already has a sheet, that object stays in place and only its contents are
    // replaced, so pointers to it remain valid. Without the flag the sheet that was read is just
    // dropped.
    if (m_saveStyleSheet)
        m_buffer->GetStyleSheet()->Copy(*sheet);
    delete sheet;
    return true;
}

bool wxRichTextBinaryIO::ReadObject(wxInputStream& stream, wxDataInputStream& dataStream,
                                    wxNamedVariantStream& recordStream, wxRichTextObject* parent)
{
    // For a child this starts as null and ReadHeader creates the object; a header without a usable
    // class therefore ends the load.
    wxRichTextObject* obj = parent ? nullptr : m_buffer;
    long childCount = 0;
    if (!ReadHeader(recordStream, parent, obj, childCount) || !obj)
        return false;
    if (!ReadAttributes(stream, dataStream, recordStream, obj) || !ReadContent(stream, dataStream, recordStream, obj))
        return false;
    if (!ReadChildren(stream, dataStream, recordStream, obj, childCount))
        return false;
    return ReadExtra(stream, dataStream, recordStream, obj);
}

bool wxRichTextBinaryIO::ReadChildren(wxInputStream& stream, wxDataInputStream& dataStream,
                                      wxNamedVariantStream& recordStream, wxRichTextObject* obj, long childCount)
{
    // A count on an object that cannot hold children is ignored, as is a zero or negative count.
    if (childCount <= 0 || !dynamic_cast<wxRichTextCompositeObject*>(obj))
        return true;
    // Each child is at least one record long, so a count beyond the input fails at its end; the cap
    // and the check against the bytes left only make that failure come sooner.
    if (!wxRichTextCountIsPlausible(childCount, wxRICHTEXT_BINARY_MAX_CHILDREN, 8, stream))
        return false;
    for (long i = 0; i < childCount; ++i)
    {
        // Recursion goes buffer, paragraph, run or picture, and no deeper, since the header of a
        // misplaced child is refused before its children are reached.
        if (!ReadObject(stream, dataStream, recordStream, obj))
            return false;
    }
    return true;
}

bool wxRichTextBinaryIO::ReadAttributes(wxInputStream& stream, wxDataInputStream& dataStream,
                                        wxNamedVariantStream& recordStream, wxRichTextObject* obj)
{
    // Starts from the object's present attributes, so whatever the records do not mention keeps
    // its value. For the root the block is empty and the buffer keeps its own. The object changes
    // only after the whole block was read.
    wxRichTextAttr attr(obj->GetAttributes());
    if (!ReadAttributeRecords(attr, stream, dataStream, true, true, nullptr))
        return false;
    obj->SetAttributes(attr);
    return true;
}

bool wxRichTextBinaryIO::ReadImageContent(wxDataInputStream& dataStream, wxNamedVariantStream& recordStream,
                                          wxRichTextImageBlock& block)
{
    long size = 0;
    wxVariant record;
    while (recordStream.Read(record))
    {
        const wxString& name = record.GetName();
        if (name == wxS("image-type"))
        {
            // A number outside wxWidgets' bitmap types reads as "any type".
            const long type = wxRichTextRecordLong(record);
            block.SetImageType(type >= 0 && type <= wxBITMAP_TYPE_ANY ? static_cast<wxBitmapType>(type)
                                                                      : wxBITMAP_TYPE_ANY);
        }
        else if (name == wxS("image-data-size"))
            size = wxRichTextRecordLong(record);
        else if (name == wxS("image-data") && size > 0)
        {
            if (size > wxRICHTEXT_BINARY_MAX_IMAGE_BYTES)
                return false;
            std::string bytes;
            if (!wxReadDataStreamBytes(dataStream, static_cast<size_t>(size), bytes))
                return false;
            // The block keeps this pointer and later frees it with delete[], so it needs an array
            // of its own; the string's memory goes away at the end of this scope.
            auto* data = new unsigned char[bytes.size()];
            memcpy(data, bytes.data(), bytes.size());
            // Clear forgets the type, which the stream gives before the bytes.
            const wxBitmapType type = block.GetImageType();
            block.Clear();
            block.SetImageType(type);
            block.SetData(data);
            block.SetDataSize(bytes.size());
        }
    }
    return recordStream.ReachedEnd();
}

bool wxRichTextBinaryIO::ReadContent(wxInputStream& stream, wxDataInputStream& dataStream,
                                     wxNamedVariantStream& recordStream, wxRichTextObject* obj)
{
    if (auto* image = dynamic_cast<wxRichTextImage*>(obj))
        return ReadImageContent(dataStream, recordStream, image->GetImageBlock());
    if (auto* text = dynamic_cast<wxRichTextPlainText*>(obj))
    {
        wxVariant record;
        while (recordStream.Read(record))
        {
            if (record.GetName() == wxS("text"))
                text->SetText(wxRichTextRecordString(record));
        }
        return recordStream.ReachedEnd();
    }
    // Streams before version 1 have no content terminator for other objects.
    if (m_version < 1)
        return true;
    return BinaryIOSkipToTerminator(recordStream);
}

// A hook that reads nothing here. An override that returns false ends the whole load through
// ReadObject.
bool wxRichTextBinaryIO::ReadExtra(wxInputStream& stream, wxDataInputStream& dataStream,
                                   wxNamedVariantStream& recordStream, wxRichTextObject* obj)
{
    return true;
}

// These names are part of the stream form, so renaming one makes older streams unreadable.
// CreateObject has no case for "buffer", as the root is never created, nor for "unknown", so a
// child written under that name makes loading fail.
wxString wxRichTextBinaryIO::GetObjectClassName(wxRichTextObject* obj)
{
    if (dynamic_cast<wxRichTextImage*>(obj))
        return wxS("image");
    if (dynamic_cast<wxRichTextParagraph*>(obj))
        return wxS("paragraph");
    if (dynamic_cast<wxRichTextPlainText*>(obj))
        return wxS("text");
    if (dynamic_cast<wxRichTextBuffer*>(obj))
        return wxS("buffer");
    return wxS("unknown");
}

// The caller owns the new object until it is appended to a parent.
wxRichTextObject* wxRichTextBinaryIO::CreateObject(const wxString& className)
{
    if (className == wxS("image"))
        return new wxRichTextImage;
    if (className == wxS("paragraph"))
        return new wxRichTextParagraph;
    if (className == wxS("text"))
        return new wxRichTextPlainText;
    return nullptr;
}

// wxRichTextBinaryStorage

void wxRichTextBinaryStorage::Clear()
{
    // Pointer and size are reset together, so clearing twice does no harm and IsEmpty holds
    // afterwards.
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}

void wxRichTextBinaryStorage::TakeBytes(const void* bytes, size_t size)
{
    // The old array is freed before the copy, so the bytes must not lie inside it; the assignment
    // operator keeps to this by testing for self-assignment. A size of 0 simply leaves the storage
    // empty.
    Clear();
    if (size == 0)
        return;
    m_data = new unsigned char[size];
    memcpy(m_data, bytes, size);
    m_size = size;
}

void wxRichTextBinaryStorage::Copy(const wxRichTextBinaryStorage& other)
{
    TakeBytes(other.m_data, other.m_data ? other.m_size : 0);
}

bool wxRichTextBinaryStorage::SaveBuffer(wxRichTextBuffer* buffer, bool saveStyleSheet)
{
    Clear();
    if (!buffer)
        return false;
    wxMemoryOutputStream memory;
    bool ok = false;
    {
        wxBigBufferedOutputStream buffered(memory);
        wxDataOutputStream dataStream(buffered);
        wxNamedVariantStream recordStream(&buffered, &dataStream);
        wxRichTextBinaryIO io(buffer, saveStyleSheet);
        ok = io.WriteObject(buffered, dataStream, recordStream, buffer);
        // Bytes still held in the buffered stream must reach the memory stream before its size and
        // contents are read below. An error in this last flush shows up in IsOk.
        buffered.Sync();
        ok = ok && buffered.IsOk();
    }
    if (!ok || memory.GetSize() == 0)
        return false;
    // The pointer belongs to the memory stream and dies with it, so the bytes are copied before
    // returning.
    TakeBytes(memory.GetOutputStreamBuffer()->GetBufferStart(), static_cast<size_t>(memory.GetSize()));
    return true;
}

bool wxRichTextBinaryStorage::LoadBuffer(wxRichTextBuffer* buffer, bool saveStyleSheet)
{
    // Tested before the reader is started, so an empty storage leaves the buffer's contents alone.
    if (IsEmpty() || !buffer)
        return false;
    wxMemoryInputStream memory(m_data, m_size);
    wxDataInputStream dataStream(memory);
    wxRichTextBinaryIO io(buffer, saveStyleSheet);
    return io.LoadFile(memory, dataStream);
}

bool wxRichTextBinaryStorage::SetFromAttributes(const wxRichTextAttr& attr)
{
    Clear();
    wxMemoryOutputStream memory;
    wxDataOutputStream dataStream(memory);
    // WriteAttributeRecords leaves the closing terminator to its caller, as in WriteObject.
    // GetAttributes reads the block with the same reader as ReadAttributes, so the terminator has
    // to be here too.
    if (!WriteAttributeRecords(attr, memory, dataStream, true) || !wxWriteVariantEnd(memory, dataStream) ||
        memory.GetSize() == 0)
        return false;
    TakeBytes(memory.GetOutputStreamBuffer()->GetBufferStart(), static_cast<size_t>(memory.GetSize()));
    return true;
}

bool wxRichTextBinaryStorage::GetAttributes(wxRichTextAttr& attr) const
{
    if (IsEmpty())
        return false;
    wxMemoryInputStream memory(m_data, m_size);
    wxDataInputStream dataStream(memory);
    return ReadAttributeRecords(attr, memory, dataStream, true, true, nullptr);
}

bool wxRichTextBinaryStorage::Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    // Three stored bytes take seven in the stream: four for the size and three for the data. An
    // empty storage takes four.
    dataStream.Write32(static_cast<wxUint32>(IsEmpty() ? 0 : m_size));
    if (IsEmpty())
        return false;
    return WriteBlock(stream, m_data, m_size) && dataStream.IsOk();
}

bool wxRichTextBinaryStorage::Write(wxOutputStream& stream) const
{
    wxDataOutputStream dataStream(stream);
    return Write(stream, dataStream);
}

bool wxRichTextBinaryStorage::Read(wxInputStream& stream, wxDataInputStream& dataStream)
{
    Clear();
    wxUint64 size = 0;
    if (!wxReadDataStreamUInt(dataStream, 4, size))
        return false;
    // The size is checked before any bytes are requested, and the data stream is marked as damaged
    // so that the failure does not depend on this return value alone.
    if (size > static_cast<wxUint64>(wxRICHTEXT_BINARY_MAX_IMAGE_BYTES))
    {
        wxMarkDataStreamDamaged(dataStream);
        return false;
    }
    std::string bytes;
    if (!wxReadDataStreamBytes(dataStream, static_cast<size_t>(size), bytes))
        return false;
    TakeBytes(bytes.data(), bytes.size());
    // A stored size of 0 ends here with false, matching what Write answers for an empty storage.
    return !IsEmpty();
}

bool wxRichTextBinaryStorage::Read(wxInputStream& stream)
{
    wxDataInputStream dataStream(stream);
    return Read(stream, dataStream);
}

wxString wxRichTextBinaryStorage::ToHex() const
{
    static const char digits[] = "0123456789ABCDEF";
    wxString text;
    if (IsEmpty())
        return text;
    text.reserve(m_size * 2);
    for (size_t i = 0; i < m_size; ++i)
    {
        // High half first: the byte 0xAF gives "A" and then "F".
        text += wxUniChar(digits[m_data[i] >> 4]);
        text += wxUniChar(digits[m_data[i] & 0x0F]);
    }
    return text;
}

namespace {
// Gives 0 to 15, or -1 for any other character: "C" is 67 - 65 + 10 = 12.
int BinaryStorageHexDigit(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    if (code >= '0' && code <= '9')
        return static_cast<int>(code - '0');
    if (code >= 'A' && code <= 'F')
        return static_cast<int>(code - 'A' + 10);
    if (code >= 'a' && code <= 'f')
        return static_cast<int>(code - 'a' + 10);
    return -1;
}
} // namespace

bool wxRichTextBinaryStorage::FromHex(const wxString& text)
{
    Clear();
    const size_t count = text.length() / 2;
    // Empty text, or a single character, counts as valid and leaves the storage empty.
    if (count == 0)
        return true;
    std::string bytes(count, '\0');
    wxString::const_iterator it = text.begin();
    for (size_t i = 0; i < count; ++i)
    {
        const int high = BinaryStorageHexDigit(*it++);
        const int low = BinaryStorageHexDigit(*it++);
        // The bytes gathered so far are only in the local string, so a bad digit leaves the
        // storage as cleared above. For "4a" the digits 4 and 10 make 0x4A.
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<char>((high << 4) | low);
    }
    TakeBytes(bytes.data(), bytes.size());
    return true;
}

unsigned char* wxRichTextBinaryStorage::ReadBlock(wxInputStream& stream, size_t size)
{
    std::string bytes;
    if (!wxReadStreamBytesBounded(stream, size, bytes))
        return nullptr;
    // At least one byte is allocated, so a size of 0 also returns an array to delete and null is
    // left to mean failure.
    auto* block = new unsigned char[size ? size : 1];
    if (size)
        memcpy(block, bytes.data(), size);
    return block;
}

bool wxRichTextBinaryStorage::WriteBlock(wxOutputStream& stream, const unsigned char* block, size_t size)
{
    // The pointer is not touched for a size of 0, so it may be null then.
    if (size == 0)
        return stream.IsOk();
    stream.Write(block, size);
    // LastWrite catches a stream that took only part of the block.
    return stream.IsOk() && stream.LastWrite() == size;
}

wxString AttributesToHex(const wxRichTextAttr& attr)
{
    if (attr.GetFlags() == 0)
        return wxString();
    wxRichTextBinaryStorage storage;
    if (!storage.SetFromAttributes(attr))
        return wxString();
    return storage.ToHex();
}

wxRichTextAttr AttributesFromHex(const wxString& text)
{
    wxRichTextAttr attr;
    if (text.empty())
        return attr;
    wxRichTextBinaryStorage storage;
    // Text that is not valid hexadecimal gives default attributes; the caller gets no other sign
    // of it.
    if (storage.FromHex(text))
        storage.GetAttributes(attr);
    return attr;
}

wxString StringToHex(const wxString& text)
{
    static const char digits[] = "0123456789ABCDEF";
    wxString hex;
    hex.reserve(text.length() * 2);
    for (wxUniChar c : text)
    {
        // The replacement also keeps the table index in range: the euro sign, 0x20AC, shifted
        // right by four would be 522, far past the 16 digits.
        const wxUint32 code = c.GetValue() < 256 ? c.GetValue() : '?';
        hex += wxUniChar(digits[code >> 4]);
        hex += wxUniChar(digits[code & 0x0F]);
    }
    return hex;
}

wxString WideStringToHex(const wxString& text)
{
    wxString hex;
    const wxMBConvUTF16BE utf16;
    const wxCharBuffer units = text.mb_str(utf16);
    // The length is in bytes, two for each unit. It comes from the buffer and not from a search
    // for a zero byte, because an ASCII letter has a zero high byte: "A" becomes "0041".
    const size_t count = units.length() / 2;
    hex.reserve(count * 4);
    // The cast to unsigned char matters: a negative char would be widened with its sign, and 0xD8
    // would print as FFFFFFD8 instead of two digits.
    for (size_t i = 0; i < count; ++i)
        hex += wxString::Format(wxS("%02X%02X"), static_cast<unsigned char>(units[2 * i]),
                                static_cast<unsigned char>(units[2 * i + 1]));
    return hex;
}

void InitImageBlock(wxRichTextImageBlock& block)
{
    // Init forgets the data pointer without freeing it, unlike Clear. It therefore suits a new
    // block or one whose array has been handed on.
    block.Init();
    block.SetImageType(wxBITMAP_TYPE_ANY);
}

bool CopyImageBlock(const wxRichTextImageBlock& source, wxRichTextImageBlock& target)
{
    if (!source.GetData() || source.GetDataSize() == 0)
        return false;
    // Source and target must be different blocks: size and type are read from the source after the
    // target is cleared. TransferImageBlock rules out the same block before calling this.
    auto* data = new unsigned char[source.GetDataSize()];
    memcpy(data, source.GetData(), source.GetDataSize());
    target.Clear();
    target.SetData(data);
    target.SetDataSize(source.GetDataSize());
    target.SetImageType(source.GetImageType());
    return true;
}

bool TransferImageBlock(wxRichTextImageBlock& source, wxRichTextImageBlock& target, bool release)
{
    if (!source.GetData())
        return false;
    // Clearing the target would free the very bytes about to be moved, so moving a block onto
    // itself does nothing and succeeds.
    if (&source == &target)
        return true;
    if (!release)
        return CopyImageBlock(source, target);
    target.Clear();
    target.SetData(source.GetData());
    target.SetDataSize(source.GetDataSize());
    target.SetImageType(source.GetImageType());
    // The target now owns the array. The source must forget it without freeing it, or both blocks
    // would delete the same bytes.
    InitImageBlock(source);
    return true;
}

bool ImageBlocksEqual(const wxRichTextImageBlock& a, const wxRichTextImageBlock& b)
{
    // Equal sizes are settled first, so the comparison below reads the same number of bytes from
    // both. Blocks of different type are unequal even with identical bytes.
    if (a.GetDataSize() != b.GetDataSize() || a.GetImageType() != b.GetImageType())
        return false;
    if (!a.GetData() || !b.GetData())
        return true;
    return a.GetDataSize() == 0 || memcmp(a.GetData(), b.GetData(), a.GetDataSize()) == 0;
}
