#include "foundation/files/datastreams.h"

#include "foundation/text/compacttext.h"

#include <wx/convauto.h>
#include <wx/datstrm.h>
#include <wx/stream.h>
#include <wx/strconv.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace
{
// The data stream classes keep their byte stream and byte order to themselves; these pointers to
// members reach them without changing the classes.
struct DataInputAccess : wxDataInputStream
{
    static wxInputStream* wxDataInputStream::*Source() { return &DataInputAccess::m_input; }
    static bool wxDataStreamBase::*BigEndian() { return &DataInputAccess::m_be_order; }
};

// Bytes are fetched in pieces of this size, so a count that the input cannot honour costs at most
// one piece of memory beyond what really arrived.
constexpr size_t kReadPiece = 64 * 1024;
constexpr size_t kReadSmall = 256;

// The converter lets through sequences that name no character (code points beyond U+10FFFF, halves of
// surrogate pairs), which no writer can put back: text holding one is taken as not valid in the encoding.
bool DataStreamAllCharacters(const wchar_t* wide, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const auto c = static_cast<wxUint32>(wide[i]);
        if (sizeof(wchar_t) >= 4 && (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
            return false;
    }
    return true;
}

// Whether the converter decodes UTF-8, in which bytes below 0x80 are the characters of the same codes.
bool DataStreamDecodesUtf8(const wxMBConv* conv)
{
    // Asked at every record of a file: the converter nearly always is the strict one itself, which the
    // type's identity tells at once, where a cast walks the class tree.
    if (conv && typeid(*conv) == typeid(wxMBConvStrictUTF8))
        return true;
    return dynamic_cast<const wxMBConvStrictUTF8*>(conv) || dynamic_cast<const wxMBConvUTF8*>(conv);
}

wxString DataStreamDecodeWith(const wxMBConv& conv, const char* bytes, size_t size)
{
    const size_t wideCount = conv.ToWChar(nullptr, 0, bytes, size);
    // Text from older or foreign writers may not be valid in the expected encoding; keeping it as
    // ISO-8859-1 loses nothing, where the converter would give an empty string.
    if (wideCount == wxCONV_FAILED)
        return wxLatin1BytesToString(bytes, size, false);
    wxWCharBuffer wide(wideCount);
    if (conv.ToWChar(wide.data(), wideCount, bytes, size) == wxCONV_FAILED ||
        !DataStreamAllCharacters(wide.data(), wideCount))
        return wxLatin1BytesToString(bytes, size, false);
    return wxString(wide.data(), wideCount);
}

bool DataStreamIsAscii(const std::string& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
}

wxInputStream& wxGetDataStreamSource(wxDataInputStream& stream)
{
    return *(stream.*DataInputAccess::Source());
}

bool wxIsDataStreamBigEndian(const wxDataStreamBase& stream)
{
    return stream.*DataInputAccess::BigEndian();
}

void wxMarkDataStreamDamaged(wxDataInputStream& stream)
{
    wxGetDataStreamSource(stream).Reset(wxSTREAM_READ_ERROR);
}

bool wxIsDataStreamDamaged(wxDataInputStream& stream)
{
    return !wxGetDataStreamSource(stream).IsOk();
}

bool wxReadStreamBytesBounded(wxInputStream& source, size_t count, std::string& bytes)
{
    bytes.clear();
    if (!source.IsOk())
        return false;
    // Names, types and most texts are short: read on the stack and copied once, without asking the input
    // for its length and place (which takes no memory for a count it cannot honour anyway) and without
    // filling the text with zeros first. A project's every record has two or three of these.
    if (count <= kReadSmall)
    {
        char small[kReadSmall];
        source.Read(small, count);
        const size_t got = source.LastRead();
        bytes.assign(small, got);
        if (got < count)
        {
            source.Reset(wxSTREAM_READ_ERROR);
            return false;
        }
        return true;
    }
    // Where the input knows its length (files, memory), a count beyond what remains fails at once,
    // before any memory is taken for it.
    const wxFileOffset length = source.GetLength();
    const wxFileOffset at = source.TellI();
    if (length != wxInvalidOffset && at != wxInvalidOffset && at <= length &&
        static_cast<wxUint64>(length - at) < count)
    {
        source.Reset(wxSTREAM_READ_ERROR);
        return false;
    }
    while (bytes.size() < count)
    {
        const size_t piece = std::min(kReadPiece, count - bytes.size());
        const size_t start = bytes.size();
        bytes.resize(start + piece);
        source.Read(&bytes[start], piece);
        const size_t got = source.LastRead();
        if (got < piece)
        {
            bytes.resize(start + got);
            source.Reset(wxSTREAM_READ_ERROR);
            return false;
        }
    }
    return true;
}

bool wxReadDataStreamBytes(wxDataInputStream& stream, size_t count, std::string& bytes)
{
    return wxReadStreamBytesBounded(wxGetDataStreamSource(stream), count, bytes);
}

bool wxReadDataStreamUInt(wxDataInputStream& stream, unsigned byteCount, wxUint64& value)
{
    value = 0;
    unsigned char buf[8] = {0};
    if (byteCount == 0 || byteCount > 8)
        return false;
    wxInputStream& source = wxGetDataStreamSource(stream);
    if (!source.IsOk())
        return false;
    source.Read(buf, byteCount);
    if (source.LastRead() != byteCount)
    {
        wxMarkDataStreamDamaged(stream);
        return false;
    }
    const bool bigEndian = stream.*DataInputAccess::BigEndian();
    for (unsigned i = 0; i < byteCount; ++i)
    {
        const unsigned index = bigEndian ? i : byteCount - 1 - i;
        value = (value << 8) | buf[index];
    }
    return true;
}

wxString wxLatin1BytesToString(const char* bytes, size_t count, bool stopAtZero)
{
    wxString text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0 && stopAtZero)
            break;
        text += wxUniChar(static_cast<unsigned>(c));
    }
    return text;
}

bool wxReadDataStreamStringBytes(wxDataInputStream& stream, std::string& bytes)
{
    bytes.clear();
    wxUint64 count = 0;
    if (!wxReadDataStreamUInt(stream, 4, count))
        return false;
    if (count == 0)
        return true;
    if (count > wxDATASTREAM_MAX_STRING_BYTES)
    {
        wxMarkDataStreamDamaged(stream);
        return false;
    }
    return wxReadDataStreamBytes(stream, static_cast<size_t>(count), bytes);
}

bool wxDataStreamDecodesUtf8(wxDataInputStream& stream)
{
    const wxMBConv* conv = stream.GetConv();
    return !conv || DataStreamDecodesUtf8(conv);
}

bool wxReadDataStreamStringChecked(wxDataInputStream& stream, bool utf8, wxString& text, std::string& scratch)
{
    text.clear();
    if (!wxReadDataStreamStringBytes(stream, scratch))
        return false;
    if (scratch.empty())
        return true;

    if (!utf8)
    {
        text = wxLatin1BytesToString(scratch.data(), scratch.size(), true);
        return true;
    }

    const wxMBConv* conv = stream.GetConv();
    if (!conv)
        conv = &wxConvUTF8;
    // Record names and most texts are ASCII: widened byte by byte, which is what decoding them gives,
    // without the converter's two passes (one to count, one to convert) and without a wide copy between
    // the bytes and the text. The text is sized once, then filled a piece at a time through the stack.
    if (DataStreamDecodesUtf8(conv) && DataStreamIsAscii(scratch))
    {
        text.reserve(scratch.size());
        wchar_t piece[512];
        for (size_t at = 0; at < scratch.size(); at += WXSIZEOF(piece))
        {
            const size_t count = std::min(WXSIZEOF(piece), scratch.size() - at);
            for (size_t i = 0; i < count; ++i)
                piece[i] = static_cast<wchar_t>(scratch[at + i]);
            text.append(piece, count);
        }
        return true;
    }
    wxString decoded = wxDecodeTextBytes(*conv, scratch.data(), scratch.size());
    text.swap(decoded);
    return true;
}

bool wxReadDataStreamStringChecked(wxDataInputStream& stream, bool utf8, wxString& text)
{
    std::string bytes;
    return wxReadDataStreamStringChecked(stream, utf8, text, bytes);
}

wxString wxDecodeTextBytes(const wxMBConv& conv, const char* bytes, size_t size)
{
    // wxConvAuto learns a byte-order mark from the first bytes it meets and then skips that many bytes
    // of everything it decodes after, even text shorter than the mark. Each text gets a fresh one (its
    // copy starts unlearnt), so a string decodes on its own bytes whatever an earlier one held.
    if (const auto* learning = dynamic_cast<const wxConvAuto*>(&conv))
    {
        // A text that is a byte-order mark and nothing else holds no character (the converter refuses
        // it, which would keep the mark's bytes as if they were letters).
        const wxBOM mark = wxConvAuto::DetectBOM(bytes, size);
        size_t markLength = 0;
        if (mark != wxBOM_Unknown && mark != wxBOM_None && wxConvAuto::GetBOMChars(mark, &markLength) &&
            markLength == size)
            return wxString();
        const wxConvAuto fresh(*learning);
        return DataStreamDecodeWith(fresh, bytes, size);
    }
    return DataStreamDecodeWith(conv, bytes, size);
}

wxString wxStringFromUTF8Checked(const char* bytes, size_t size)
{
    return wxDecodeTextBytes(wxConvUTF8, bytes, size);
}

bool wxTextHoldsOnlyCharacters(const wxString& text)
{
    for (const wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

namespace
{
void DataStreamWriteUtf8(wxDataOutputStream& stream, const wchar_t* wide, size_t count)
{
    unsigned char piece[4096];
    size_t used = 0;
    for (size_t i = 0; i < count; ++i)
    {
        if (used + 4 > sizeof piece)
        {
            stream.Write8(piece, used);
            used = 0;
        }
        used += wxUtf8EncodeCharacter(static_cast<wxUint32>(wide[i]), piece + used);
    }
    if (used)
        stream.Write8(piece, used);
}
} // namespace

void wxWriteDataStreamString(wxDataOutputStream& stream, const wxString& text)
{
    const wchar_t* wide = text.wc_str();
    const size_t count = text.length();
    const wxMBConv* conv = stream.GetConv();
    if (!conv)
        conv = &wxConvUTF8;
    size_t length = 0;
    // A code that names no character (beyond U+10FFFF, a surrogate half) is left to the converter, as
    // the toolkit leaves it.
    if (DataStreamDecodesUtf8(conv) && wxUtf8Length(wide, count, length))
    {
        stream.Write32(static_cast<wxUint32>(length));
        DataStreamWriteUtf8(stream, wide, count);
        return;
    }
    length = count ? conv->FromWChar(nullptr, 0, wide, count) : 0;
    if (length == wxCONV_FAILED || length == 0)
    {
        stream.Write32(0);
        return;
    }
    // Room for a closing zero, which some converters write whatever the length asked for.
    std::unique_ptr<char[]> bytes(new char[length + 1]);
    if (conv->FromWChar(bytes.get(), length + 1, wide, count) == wxCONV_FAILED)
    {
        stream.Write32(0);
        return;
    }
    stream.Write32(static_cast<wxUint32>(length));
    stream.Write8(reinterpret_cast<const wxUint8*>(bytes.get()), length);
}

void wxWriteDataStreamUtf8(wxDataOutputStream& stream, const std::string& utf8)
{
    const wxMBConv* conv = stream.GetConv();
    if (conv && !DataStreamDecodesUtf8(conv))
    {
        wxWriteDataStreamString(stream, wxString::FromUTF8Unchecked(utf8.data(), utf8.size()));
        return;
    }
    stream.Write32(static_cast<wxUint32>(utf8.size()));
    if (!utf8.empty())
        stream.Write8(reinterpret_cast<const wxUint8*>(utf8.data()), utf8.size());
}

wxString wxReadDataStreamString(wxDataInputStream& stream, bool utf8)
{
    wxString text;
    wxReadDataStreamStringChecked(stream, utf8, text);
    return text;
}
