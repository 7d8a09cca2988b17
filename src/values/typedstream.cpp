#include "values/typedstream.h"

#include "foundation/files/datastreams.h"
#include "foundation/text/compacttext.h"

#include <wx/datetime.h>
#include <wx/datstrm.h>
#include <wx/module.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/strconv.h>

#include <atomic>
#include <memory>
#include <unordered_map>

wxIMPLEMENT_ABSTRACT_CLASS(wxVariantHandler, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxStandardVariantHandler, wxVariantHandler);

namespace
{
const char kEndText[] = "*END*";

// Never destroyed: the module empties it at exit, which may come after static destructors have run.
std::vector<wxVariantHandler*>& Handlers()
{
    static std::vector<wxVariantHandler*>* handlers = new std::vector<wxVariantHandler*>;
    return *handlers;
}

// Advances with every change of the registry, so that the handler lookups each thread keeps are dropped.
std::atomic<unsigned long> g_typedStreamRegistryGeneration{1};

void TypedStreamRegistryChanged()
{
    g_typedStreamRegistryGeneration.fetch_add(1, std::memory_order_relaxed);
}

// The handler found for each type name, so that a record costs one hash lookup instead of asking every
// handler in turn whether it takes the type.
struct TypedStreamHandlerLookups
{
    unsigned long generation = 0;
    std::unordered_map<wxString, wxVariantHandler*, wxStringHash, wxStringEqual> byType;
};
thread_local TypedStreamHandlerLookups g_typedStreamLookups;

// Nesting depth of the record being read on this thread; lists read their elements recursively.
thread_local int g_readDepth = 0;

struct DepthGuard
{
    DepthGuard() { ++g_readDepth; }
    ~DepthGuard() { --g_readDepth; }
};

// The date-and-time text written for "datetime" values: the same in every locale, and one that the
// general date parser of older readers accepts as well.
const char kDateTimeFormat[] = "%Y-%m-%d %H:%M:%S";

bool ParseStoredDateTime(const wxString& text, wxDateTime& date)
{
    wxString::const_iterator end;
    if (date.ParseFormat(text, kDateTimeFormat, &end) && end == text.end())
        return true;
    if (date.ParseDateTime(text, &end))
        return true;
    // Older files hold the C library's "%c" text of the writer's locale.
    if (date.ParseFormat(text, wxS("%c"), &end))
        return true;
    date = wxDateTime();
    return false;
}

void SetStatus(wxNamedValueRead* status, wxNamedValueRead value)
{
    if (status)
        *status = value;
}
}

// ---------------------------------------------------------------------------------------------------
// Standard handler

bool wxStandardVariantHandler::CanHandle(const wxString& typeName) const
{
    // Wide literals: a narrow one would go through the locale's converter at every comparison.
    static const wxChar* const kTypes[] = {wxS("string"), wxS("null"),  wxS("list"), wxS("stringlist"),
                                           wxS("arrstring"), wxS("long"), wxS("double"), wxS("bool"),
                                           wxS("char"),   wxS("void*"), wxS("datetime")};
    for (const wxChar* t : kTypes)
        if (typeName == t)
            return true;
    return false;
}

wxVariant wxStandardVariantHandler::CreateVariant(const wxString& typeName) const
{
    if (typeName == wxS("string"))
        return wxVariant(wxString());
    if (typeName == wxS("list"))
        return wxVariant(wxVariantList());
    if (typeName == wxS("stringlist") || typeName == wxS("arrstring"))
        return wxVariant(wxArrayString());
    if (typeName == wxS("long"))
        return wxVariant(0L);
    if (typeName == wxS("double"))
        return wxVariant(0.0);
    if (typeName == wxS("bool"))
        return wxVariant(false);
    if (typeName == wxS("char"))
        return wxVariant(wxUniChar(' '));
    if (typeName == wxS("void*"))
        return wxVariant(static_cast<void*>(nullptr));
    if (typeName == wxS("datetime"))
        return wxVariant(wxDateTime());
    return wxVariant();
}

bool wxStandardVariantHandler::WriteValue(const wxVariant& variant, wxOutputStream& stream,
                                          wxDataOutputStream& dataStream)
{
    const wxString type = variant.GetType();
    if (type == wxS("string"))
        wxWriteDataStreamString(dataStream, variant.GetString());
    else if (type == wxS("null") || type == wxS("void*"))
        return true;
    else if (type == wxS("list"))
    {
        const size_t count = variant.GetCount();
        if (count > 0xFFFF)
            return false;
        dataStream.Write16(static_cast<wxUint16>(count));
        // An element that cannot be written would leave the count wrong, so the whole list fails.
        for (wxVariantList::compatibility_iterator node = variant.GetList().GetFirst(); node; node = node->GetNext())
            if (!wxWriteTypedVariant(*node->GetData(), stream, dataStream))
                return false;
    }
    else if (type == wxS("arrstring"))
    {
        const wxArrayString strings = variant.GetArrayString();
        if (strings.size() > 0xFFFF)
            return false;
        dataStream.Write16(static_cast<wxUint16>(strings.size()));
        for (const wxString& s : strings)
            wxWriteDataStreamString(dataStream, s);
    }
    else if (type == wxS("long"))
    {
        const long value = variant.GetLong();
        // Readers keep 32 bits; a wider value would come back as another number.
        if (!wxFitsStoredLong(value))
            return false;
        dataStream.Write64(static_cast<wxUint64>(static_cast<wxInt64>(value)));
    }
    else if (type == wxS("double"))
        wxWriteExtendedReal(dataStream, variant.GetDouble());
    else if (type == wxS("bool"))
        dataStream.Write8(variant.GetBool() ? 1 : 0);
    else if (type == wxS("char"))
        dataStream.Write8(static_cast<wxUint8>(variant.GetChar().GetValue() & 0xFF));
    else if (type == wxS("datetime"))
    {
        const wxDateTime date = variant.GetDateTime();
        wxWriteDataStreamString(dataStream, date.IsValid() ? date.Format(kDateTimeFormat) : wxString());
    }
    else
        return false;
    return true;
}

bool wxStandardVariantHandler::ReadValue(const wxString& typeName, wxVariant& variant, wxInputStream& stream,
                                         wxDataInputStream& dataStream)
{
    const wxString name = variant.GetName();
    if (typeName == wxS("string"))
    {
        wxString text;
        if (!wxReadDataStreamStringChecked(dataStream, true, text))
            return false;
        variant = text;
    }
    else if (typeName == wxS("null"))
        variant.MakeNull();
    else if (typeName == wxS("void*"))
    {
        // No value is stored.
    }
    else if (typeName == wxS("list"))
    {
        variant.NullList();
        wxUint64 count = 0;
        if (!wxReadDataStreamUInt(dataStream, 2, count))
            return false;
        for (wxUint64 i = 0; i < count; ++i)
        {
            wxVariant element;
            wxReadTypedVariant(element, stream, dataStream);
            variant.Append(element);
            // An element that failed with the stream still in step is kept; a broken stream ends the list.
            if (wxIsDataStreamDamaged(dataStream))
                return false;
        }
    }
    else if (typeName == wxS("stringlist") || typeName == wxS("arrstring"))
    {
        wxUint64 count = 0;
        if (!wxReadDataStreamUInt(dataStream, 2, count))
            return false;
        wxArrayString strings;
        for (wxUint64 i = 0; i < count; ++i)
        {
            wxString text;
            if (!wxReadDataStreamStringChecked(dataStream, true, text))
                return false;
            strings.push_back(text);
        }
        variant = strings;
    }
    else if (typeName == wxS("long"))
    {
        wxUint64 raw = 0;
        if (!wxReadDataStreamUInt(dataStream, 8, raw))
            return false;
        variant = static_cast<long>(static_cast<wxInt32>(static_cast<wxUint32>(raw & 0xFFFFFFFFu)));
    }
    else if (typeName == wxS("double"))
    {
        double value = 0;
        if (!wxReadExtendedReal(dataStream, value))
            return false;
        variant = value;
    }
    else if (typeName == wxS("bool"))
    {
        wxUint64 raw = 0;
        if (!wxReadDataStreamUInt(dataStream, 1, raw))
            return false;
        variant = raw != 0;
    }
    else if (typeName == wxS("char"))
    {
        wxUint64 raw = 0;
        if (!wxReadDataStreamUInt(dataStream, 1, raw))
            return false;
        // The byte is the character's low 8 bits: 0x80-0xFF are U+0080-U+00FF, never negative.
        variant = wxUniChar(static_cast<unsigned>(raw));
    }
    else if (typeName == wxS("datetime"))
    {
        wxString text;
        if (!wxReadDataStreamStringChecked(dataStream, true, text))
            return false;
        wxDateTime date;
        if (!text.empty())
            ParseStoredDateTime(text, date);
        variant = date;
    }
    else
        return false;
    variant.SetName(name);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Records

namespace
{
thread_local int g_writeDepth = 0;

bool WriteRecord(const wxVariant& variant, const wxString& type, wxVariantHandler& handler,
                 wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    wxWriteDataStreamString(dataStream, type);
    wxWriteDataStreamString(dataStream, variant.GetName());
    const bool written = handler.WriteValue(variant, stream, dataStream);
    return written && dataStream.IsOk() && stream.IsOk();
}

// Whether the standard handler writes records of the type and can fail only before the first byte, which
// the checks here make sure of: such a record needs no composing aside. Lists can fail at any element,
// and other handlers are not known to fail early.
bool TypedStreamWritesDirectly(const wxVariant& variant, const wxString& type, const wxVariantHandler& handler)
{
    if (!handler.IsKindOf(wxCLASSINFO(wxStandardVariantHandler)) || type == wxS("list"))
        return false;
    if (type == wxS("long"))
        return wxFitsStoredLong(variant.GetLong());
    if (type == wxS("arrstring"))
        return variant.GetArrayString().size() <= 0xFFFF;
    return true;
}

// The standard handler, when it is the one the registry picks for the type.
bool TypedStreamStandardHandlesType(const wxString& type)
{
    wxVariantHandler* handler = wxFindVariantHandler(type);
    return handler && wxIsKindOf(handler, wxStandardVariantHandler);
}

// The type and the name of a record, whose value the caller writes next.
void TypedStreamWriteHead(const wxString& type, const wxString& name, wxDataOutputStream& dataStream)
{
    wxWriteDataStreamString(dataStream, type);
    wxWriteDataStreamString(dataStream, name);
}

bool TypedStreamWriteOk(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    return dataStream.IsOk() && stream.IsOk();
}
}

bool wxWriteTypedVariant(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    const wxString type = variant.GetType();
    wxVariantHandler* handler = wxFindVariantHandler(type);
    if (!handler)
        return false;
    struct WriteDepth
    {
        WriteDepth() { ++g_writeDepth; }
        ~WriteDepth() { --g_writeDepth; }
    } depth;
    if (g_writeDepth > 1 || TypedStreamWritesDirectly(variant, type, *handler))
        return WriteRecord(variant, type, *handler, stream, dataStream);

    // A record is composed aside and copied out only when all of it could be encoded, so that a value
    // that fails (a long beyond 32 bits, a list element nobody can write) leaves no half record that
    // would throw every later reader out of step.
    wxMemoryOutputStream composed;
    wxDataOutputStream composedData(composed, dataStream.GetConv() ? *dataStream.GetConv() : wxConvUTF8);
    composedData.BigEndianOrdered(wxIsDataStreamBigEndian(dataStream));
    if (!WriteRecord(variant, type, *handler, composed, composedData))
        return false;
    const wxStreamBuffer* buffer = composed.GetOutputStreamBuffer();
    const size_t size = static_cast<size_t>(composed.GetSize());
    if (size > 0)
        stream.Write(buffer->GetBufferStart(), size);
    return stream.IsOk() && (size == 0 || stream.LastWrite() == size);
}

bool wxReadTypedVariant(wxVariant& variant, wxInputStream& stream, wxDataInputStream& dataStream)
{
    DepthGuard depth;
    if (g_readDepth > wxTYPED_VARIANT_MAX_DEPTH)
    {
        wxMarkDataStreamDamaged(dataStream);
        return false;
    }
    wxString typeName, name;
    if (!wxReadDataStreamStringChecked(dataStream, true, typeName) ||
        !wxReadDataStreamStringChecked(dataStream, true, name))
        return false;
    variant.SetName(name);
    wxVariantHandler* handler = wxFindVariantHandler(typeName);
    if (!handler)
    {
        // The value's length is unknown, so nothing after it can be read in step.
        wxMarkDataStreamDamaged(dataStream);
        return false;
    }
    return handler->ReadValue(typeName, variant, stream, dataStream);
}

bool wxIsVariantEndRecord(const wxVariant& variant)
{
    return variant.GetName() == kEndText && variant.GetType() == wxS("string") &&
           variant.GetString() == kEndText;
}

bool wxWriteVariantEnd(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    static const wxVariant endRecord{wxString(kEndText), wxString(kEndText)};
    return wxWriteTypedVariant(endRecord, stream, dataStream);
}

bool wxReadVariantCheckEnd(wxVariant& variant, wxInputStream& stream, wxDataInputStream& dataStream,
                           wxNamedValueRead* status)
{
    const bool read = wxReadTypedVariant(variant, stream, dataStream);
    if (wxIsDataStreamDamaged(dataStream))
    {
        SetStatus(status, wxNAMEDVALUE_DAMAGED);
        return false;
    }
    if (!read)
    {
        // The stream is in step, but the block was not read to its end.
        SetStatus(status, wxNAMEDVALUE_DAMAGED);
        return false;
    }
    if (wxIsVariantEndRecord(variant))
    {
        SetStatus(status, wxNAMEDVALUE_END);
        return false;
    }
    SetStatus(status, wxNAMEDVALUE_RECORD);
    return true;
}

namespace
{
// Whether the registry gives the types "string" and "long" to the standard handler, asked once for each
// state of the registry.
struct TypedStreamPlainTypes
{
    unsigned long generation = 0;
    bool text = false;
    bool number = false;
};
thread_local TypedStreamPlainTypes g_typedStreamPlainTypes;

const TypedStreamPlainTypes& TypedStreamPlainTypesNow()
{
    TypedStreamPlainTypes& plain = g_typedStreamPlainTypes;
    const unsigned long generation = g_typedStreamRegistryGeneration.load(std::memory_order_relaxed);
    if (plain.generation != generation)
    {
        plain.text = TypedStreamStandardHandlesType(wxS("string"));
        plain.number = TypedStreamStandardHandlesType(wxS("long"));
        plain.generation = generation;
    }
    return plain;
}

// The bytes of the type names and of text values pass through here, so that a record takes no memory but
// its text's own; a piece far larger than usual is given back rather than kept for the thread's life.
thread_local std::string g_typedStreamScratch;
constexpr size_t kTypedStreamScratchKept = 1024 * 1024;

struct TypedStreamScratchTrim
{
    ~TypedStreamScratchTrim()
    {
        if (g_typedStreamScratch.capacity() > kTypedStreamScratchKept)
            std::string().swap(g_typedStreamScratch);
    }
};

// The record's outcome as wxReadVariantCheckEnd gives it.
bool TypedStreamRecordStatus(bool read, bool end, wxDataInputStream& dataStream, wxNamedValueRead* status)
{
    if (wxIsDataStreamDamaged(dataStream) || !read)
    {
        SetStatus(status, wxNAMEDVALUE_DAMAGED);
        return false;
    }
    if (end)
    {
        SetStatus(status, wxNAMEDVALUE_END);
        return false;
    }
    SetStatus(status, wxNAMEDVALUE_RECORD);
    return true;
}

bool TypedStreamAsksUtf8(const wxTypedRecord& record)
{
    if (record.utf8Names)
        for (const char* const* name = record.utf8Names; *name; ++name)
            if (record.name[0] == (*name)[0] && record.name == *name)
                return true;
    return false;
}
}

bool wxReadTypedRecord(wxTypedRecord& record, wxInputStream& stream, wxDataInputStream& dataStream,
                       wxNamedValueRead* status)
{
    record.kind = wxTypedRecord::wxTYPED_RECORD_VARIANT;
    record.text.clear();
    record.number = 0;
    // Only a stream that decodes UTF-8 has names and type names whose ASCII bytes are their characters.
    if (!wxDataStreamDecodesUtf8(dataStream))
    {
        wxVariant variant;
        const bool read = wxReadVariantCheckEnd(variant, stream, dataStream, status);
        record.name = std::string(variant.GetName().utf8_str());
        record.variant = variant;
        return read;
    }

    DepthGuard depth;
    if (g_readDepth > wxTYPED_VARIANT_MAX_DEPTH)
    {
        wxMarkDataStreamDamaged(dataStream);
        return TypedStreamRecordStatus(false, false, dataStream, status);
    }
    TypedStreamScratchTrim trim;
    std::string& typeBytes = g_typedStreamScratch;
    if (!wxReadDataStreamStringBytes(dataStream, typeBytes) || !wxReadDataStreamStringBytes(dataStream, record.name))
        return TypedStreamRecordStatus(false, false, dataStream, status);

    const TypedStreamPlainTypes& plain = TypedStreamPlainTypesNow();
    if (plain.text && typeBytes == "string" && TypedStreamAsksUtf8(record))
    {
        if (!wxReadDataStreamStringBytes(dataStream, record.utf8))
            return TypedStreamRecordStatus(false, false, dataStream, status);
        if (wxIsUtf8OfCharacters(record.utf8.data(), record.utf8.size()))
        {
            record.kind = wxTypedRecord::wxTYPED_RECORD_UTF8;
            return TypedStreamRecordStatus(true, false, dataStream, status);
        }
        // Bytes the converter would not take as UTF-8 are decoded as every text record is.
        record.kind = wxTypedRecord::wxTYPED_RECORD_TEXT;
        const wxMBConv& conv = dataStream.GetConv() ? *dataStream.GetConv() : static_cast<const wxMBConv&>(wxConvUTF8);
        record.text = wxDecodeTextBytes(conv, record.utf8.data(), record.utf8.size());
        return TypedStreamRecordStatus(true, false, dataStream, status);
    }
    if (plain.text && typeBytes == "string")
    {
        record.kind = wxTypedRecord::wxTYPED_RECORD_TEXT;
        const bool read = wxReadDataStreamStringChecked(dataStream, true, record.text, typeBytes);
        const bool end = record.name == kEndText && record.text == wxS("*END*");
        return TypedStreamRecordStatus(read, end, dataStream, status);
    }
    if (plain.number && typeBytes == "long")
    {
        record.kind = wxTypedRecord::wxTYPED_RECORD_NUMBER;
        wxUint64 raw = 0;
        const bool read = wxReadDataStreamUInt(dataStream, 8, raw);
        record.number = static_cast<long>(static_cast<wxInt32>(static_cast<wxUint32>(raw & 0xFFFFFFFFu)));
        return TypedStreamRecordStatus(read, false, dataStream, status);
    }

    // Any other type goes to its handler as wxReadTypedVariant would hand it, with the texts decoded as
    // that reader decodes them.
    const wxMBConv& conv = dataStream.GetConv() ? *dataStream.GetConv() : static_cast<const wxMBConv&>(wxConvUTF8);
    const auto decode = [&conv](const std::string& bytes) {
        return bytes.empty() ? wxString() : wxDecodeTextBytes(conv, bytes.data(), bytes.size());
    };
    const wxString typeName = decode(typeBytes);
    wxVariant variant;
    variant.SetName(decode(record.name));
    wxVariantHandler* handler = wxFindVariantHandler(typeName);
    if (!handler)
    {
        wxMarkDataStreamDamaged(dataStream);
        return TypedStreamRecordStatus(false, false, dataStream, status);
    }
    const bool read = handler->ReadValue(typeName, variant, stream, dataStream);
    record.variant = variant;
    return TypedStreamRecordStatus(read, wxIsVariantEndRecord(variant), dataStream, status);
}

wxNamedValueRead wxReadTypedVariantBlock(wxInputStream& stream, wxDataInputStream& dataStream,
                                         std::vector<wxVariant>& records)
{
    records.clear();
    wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
    for (;;)
    {
        wxVariant record;
        if (!wxReadVariantCheckEnd(record, stream, dataStream, &status))
            break;
        records.push_back(record);
    }
    return status;
}

wxOutputStream& wxWriteVariantToOutputStream(wxOutputStream& stream, const wxVariant& variant)
{
    wxDataOutputStream data(stream, wxConvAuto());
    wxWriteTypedVariant(variant, stream, data);
    return stream;
}

wxInputStream& wxReadVariantFromInputStream(wxInputStream& stream, wxVariant& variant)
{
    wxDataInputStream data(stream, wxConvAuto());
    wxReadTypedVariant(variant, stream, data);
    return stream;
}

// The plain values are written as the standard handler writes them, without a variant in between; a
// handler that took over the type gets a variant as before.
bool wxWriteStringVariant(const wxString& value, const wxString& name, wxOutputStream& stream,
                          wxDataOutputStream& dataStream)
{
    static const wxString type(wxS("string"));
    if (!TypedStreamStandardHandlesType(type))
        return wxWriteTypedVariant(wxVariant(value, name), stream, dataStream);
    TypedStreamWriteHead(type, name, dataStream);
    wxWriteDataStreamString(dataStream, value);
    return TypedStreamWriteOk(stream, dataStream);
}

bool wxWriteStringVariantUtf8(const std::string& utf8, const wxString& name, wxOutputStream& stream,
                              wxDataOutputStream& dataStream)
{
    static const wxString type(wxS("string"));
    if (!TypedStreamStandardHandlesType(type))
        return wxWriteTypedVariant(wxVariant(wxString::FromUTF8Unchecked(utf8.data(), utf8.size()), name), stream,
                                   dataStream);
    TypedStreamWriteHead(type, name, dataStream);
    wxWriteDataStreamUtf8(dataStream, utf8);
    return TypedStreamWriteOk(stream, dataStream);
}

bool wxWriteLongVariant(long value, const wxString& name, wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    static const wxString type(wxS("long"));
    if (!TypedStreamStandardHandlesType(type))
        return wxWriteTypedVariant(wxVariant(value, name), stream, dataStream);
    // Readers keep 32 bits; a wider value would come back as another number.
    if (!wxFitsStoredLong(value))
        return false;
    TypedStreamWriteHead(type, name, dataStream);
    dataStream.Write64(static_cast<wxUint64>(static_cast<wxInt64>(value)));
    return TypedStreamWriteOk(stream, dataStream);
}

bool wxWriteIntVariant(int value, const wxString& name, wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    return wxWriteLongVariant(static_cast<long>(value), name, stream, dataStream);
}

bool wxWriteDoubleVariant(double value, const wxString& name, wxOutputStream& stream,
                          wxDataOutputStream& dataStream)
{
    static const wxString type(wxS("double"));
    if (!TypedStreamStandardHandlesType(type))
        return wxWriteTypedVariant(wxVariant(value, name), stream, dataStream);
    TypedStreamWriteHead(type, name, dataStream);
    wxWriteExtendedReal(dataStream, value);
    return TypedStreamWriteOk(stream, dataStream);
}

bool wxWriteBoolVariant(bool value, const wxString& name, wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    static const wxString type(wxS("bool"));
    if (!TypedStreamStandardHandlesType(type))
        return wxWriteTypedVariant(wxVariant(value, name), stream, dataStream);
    TypedStreamWriteHead(type, name, dataStream);
    dataStream.Write8(value ? 1 : 0);
    return TypedStreamWriteOk(stream, dataStream);
}

// ---------------------------------------------------------------------------------------------------
// wxNamedVariantStream

bool wxNamedVariantStream::Write(const wxVariant& variant)
{
    if (!m_outputStream || !m_dataOutputStream)
        return false;
    return wxWriteVariant(variant, *m_outputStream, *m_dataOutputStream);
}

bool wxNamedVariantStream::WriteString(const wxString& value, const wxString& name)
{
    return m_outputStream && m_dataOutputStream &&
           wxWriteStringVariant(value, name, *m_outputStream, *m_dataOutputStream);
}

bool wxNamedVariantStream::WriteDouble(double value, const wxString& name)
{
    return m_outputStream && m_dataOutputStream &&
           wxWriteDoubleVariant(value, name, *m_outputStream, *m_dataOutputStream);
}

bool wxNamedVariantStream::WriteLong(long value, const wxString& name)
{
    return m_outputStream && m_dataOutputStream &&
           wxWriteLongVariant(value, name, *m_outputStream, *m_dataOutputStream);
}

bool wxNamedVariantStream::WriteInt(int value, const wxString& name)
{
    return WriteLong(static_cast<long>(value), name);
}

bool wxNamedVariantStream::WriteBool(bool value, const wxString& name)
{
    return m_outputStream && m_dataOutputStream &&
           wxWriteBoolVariant(value, name, *m_outputStream, *m_dataOutputStream);
}

bool wxNamedVariantStream::WriteStringIfNotEmpty(const wxString& value, const wxString& name)
{
    if (value.empty())
        return true;
    return WriteString(value, name);
}

bool wxNamedVariantStream::WriteEnd()
{
    if (!m_outputStream || !m_dataOutputStream)
        return false;
    return wxWriteVariantEnd(*m_outputStream, *m_dataOutputStream);
}

bool wxNamedVariantStream::Read(wxVariant& variant)
{
    if (!m_inputStream || !m_dataInputStream)
    {
        m_lastRead = wxNAMEDVALUE_DAMAGED;
        return false;
    }
    return wxReadVariantCheckEnd(variant, *m_inputStream, *m_dataInputStream, &m_lastRead);
}

// ---------------------------------------------------------------------------------------------------
// Registry

void wxAddVariantHandler(wxVariantHandler* handler)
{
    if (handler)
        Handlers().push_back(handler);
    TypedStreamRegistryChanged();
}

void wxInsertVariantHandler(wxVariantHandler* handler)
{
    if (handler)
        Handlers().insert(Handlers().begin(), handler);
    TypedStreamRegistryChanged();
}

bool wxRemoveVariantHandler(const wxString& name)
{
    auto& handlers = Handlers();
    for (auto it = handlers.begin(); it != handlers.end(); ++it)
    {
        if ((*it)->GetName() == name)
        {
            delete *it;
            handlers.erase(it);
            TypedStreamRegistryChanged();
            return true;
        }
    }
    return false;
}

wxVariantHandler* wxFindVariantHandlerByName(const wxString& name)
{
    for (wxVariantHandler* handler : Handlers())
        if (handler->GetName() == name)
            return handler;
    return nullptr;
}

wxVariantHandler* wxFindVariantHandler(const wxString& typeName)
{
    TypedStreamHandlerLookups& lookups = g_typedStreamLookups;
    const unsigned long generation = g_typedStreamRegistryGeneration.load(std::memory_order_relaxed);
    if (lookups.generation != generation)
    {
        lookups.byType.clear();
        lookups.generation = generation;
    }
    const auto known = lookups.byType.find(typeName);
    if (known != lookups.byType.end())
        return known->second;
    for (wxVariantHandler* handler : Handlers())
        if (handler->CanHandle(typeName))
        {
            // Only names some handler takes are kept, so the garbage of a damaged file cannot fill the table.
            lookups.byType.emplace(typeName, handler);
            return handler;
        }
    return nullptr;
}

bool wxIsVariantTypeHandled(const wxString& typeName)
{
    return wxFindVariantHandler(typeName) != nullptr;
}

wxVariant wxCreateVariantOfType(const wxString& typeName)
{
    wxVariantHandler* handler = wxFindVariantHandler(typeName);
    return handler ? handler->CreateVariant(typeName) : wxVariant();
}

void wxCleanUpVariantHandlers()
{
    auto& handlers = Handlers();
    for (wxVariantHandler* handler : handlers)
        delete handler;
    handlers.clear();
    TypedStreamRegistryChanged();
}

bool wxVariantHandlersModule::OnInit()
{
    wxAddVariantHandler(new wxStandardVariantHandler);
    return true;
}

void wxVariantHandlersModule::OnExit()
{
    wxCleanUpVariantHandlers();
}

wxIMPLEMENT_DYNAMIC_CLASS(wxVariantHandlersModule, wxModule);

// The picture and object-set handlers register themselves from modules in their own files. A program
// that reads typed records may never name those files, and the linker would then leave the modules out
// of a static library; these references keep them in wherever the stream is used.
extern int wxPictureVariantLinkAnchor;
extern int wxObjectSetVariantLinkAnchor;
int* const wxTypedStreamLinkAnchors[] = {&wxPictureVariantLinkAnchor, &wxObjectSetVariantLinkAnchor};
