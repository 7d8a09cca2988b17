// The typed named-value stream: records of a type name, a name and a value encoded by the handler
// registered for the type, closed by the "*END*" record.
#pragma once

#include "values/binarystream.h"

#include <wx/module.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <string>
#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;

// Nested "list" records deeper than this are taken as damage.
constexpr int wxTYPED_VARIANT_MAX_DEPTH = 64;

// Encodes and decodes the values of one or more variant type names.
class wxVariantHandler : public wxObject
{
public:
    wxVariantHandler(const wxString& name = wxEmptyString) : m_name(name) {}

    // Reads the value of a record whose type name and name were already read, into the variant (which
    // already carries the record's name).
    virtual bool ReadValue(const wxString& typeName, wxVariant& variant, wxInputStream& stream,
                           wxDataInputStream& dataStream) = 0;
    virtual bool WriteValue(const wxVariant& variant, wxOutputStream& stream,
                            wxDataOutputStream& dataStream) = 0;
    // CanHandle and CreateVariant may be overridden in either form, with or without const: the registry
    // calls the plain form, which by default asks the const one.
    virtual bool CanHandle(const wxString& typeName)
    {
        return static_cast<const wxVariantHandler*>(this)->CanHandle(typeName);
    }
    virtual bool CanHandle(const wxString& WXUNUSED(typeName)) const { return false; }
    // An empty value of the type, with an empty name.
    virtual wxVariant CreateVariant(const wxString& typeName)
    {
        return static_cast<const wxVariantHandler*>(this)->CreateVariant(typeName);
    }
    virtual wxVariant CreateVariant(const wxString& WXUNUSED(typeName)) const { return wxVariant(); }

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }

private:
    wxString m_name;

    wxDECLARE_ABSTRACT_CLASS(wxVariantHandler);
};

// The handler of the wxWidgets variant types.
class wxStandardVariantHandler : public wxVariantHandler
{
public:
    wxStandardVariantHandler() : wxVariantHandler(wxS("Standard wxVariant handler")) {}
    using wxVariantHandler::CanHandle;
    using wxVariantHandler::CreateVariant;

    bool ReadValue(const wxString& typeName, wxVariant& variant, wxInputStream& stream,
                   wxDataInputStream& dataStream) override;
    bool WriteValue(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    bool CanHandle(const wxString& typeName) const override;
    wxVariant CreateVariant(const wxString& typeName) const override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxStandardVariantHandler);
};

// Records.
bool wxWriteTypedVariant(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& dataStream);
inline bool wxWriteVariant(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    return wxWriteTypedVariant(variant, stream, dataStream);
}
inline bool wxWriteVariantToStream(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    return wxWriteTypedVariant(variant, stream, dataStream);
}

// Reads one record: the handler's result. When the input broke off or held garbage the stream reports
// wxIsDataStreamDamaged.
bool wxReadTypedVariant(wxVariant& variant, wxInputStream& stream, wxDataInputStream& dataStream);
inline bool wxReadVariant(wxVariant& variant, wxInputStream& stream, wxDataInputStream& dataStream)
{
    return wxReadTypedVariant(variant, stream, dataStream);
}

bool wxWriteVariantEnd(wxOutputStream& stream, wxDataOutputStream& dataStream);

// True when the variant is the end record: type "string", name and value "*END*".
bool wxIsVariantEndRecord(const wxVariant& variant);

// Reads one record; false at the end record and when reading fails. status, when given, tells which.
bool wxReadVariantCheckEnd(wxVariant& variant, wxInputStream& stream, wxDataInputStream& dataStream,
                           wxNamedValueRead* status = nullptr);

// One record as readers of many plain records take it: the values the standard handler reads as text
// ("string") or as a number ("long") come as such, without a variant around them; any other value comes as
// the variant wxReadTypedVariant gives. The name is kept as its bytes, which for the ASCII names readers
// look for compare as the decoded name would.
struct wxTypedRecord
{
    enum Kind
    {
        wxTYPED_RECORD_TEXT,
        wxTYPED_RECORD_NUMBER,
        wxTYPED_RECORD_VARIANT,
        // A text record of a name utf8Names asks for, whose bytes are UTF-8 of characters only: kept as
        // those bytes (utf8), for a reader that keeps its text as UTF-8 without decoding it.
        wxTYPED_RECORD_UTF8
    };
    Kind kind = wxTYPED_RECORD_VARIANT;
    // The names, ended by a null, or null for none.
    const char* const* utf8Names = nullptr;
    std::string utf8;
    std::string name;
    wxString text;
    long number = 0;
    wxVariant variant;
};

// Reads one record as wxReadVariantCheckEnd does (the same checks, the same end record and status), into
// record. False at the end record and when reading fails.
bool wxReadTypedRecord(wxTypedRecord& record, wxInputStream& stream, wxDataInputStream& dataStream,
                       wxNamedValueRead* status = nullptr);

// Reads records up to and including the end record into records (the end record is not kept). The entry
// point for readers of whole blocks and for checks of untrusted input; shows nothing.
wxNamedValueRead wxReadTypedVariantBlock(wxInputStream& stream, wxDataInputStream& dataStream,
                                         std::vector<wxVariant>& records);

// One record on a plain byte stream, through a temporary data stream with the automatic conversion.
wxOutputStream& wxWriteVariantToOutputStream(wxOutputStream& stream, const wxVariant& variant);
wxInputStream& wxReadVariantFromInputStream(wxInputStream& stream, wxVariant& variant);

bool wxWriteStringVariant(const wxString& value, const wxString& name, wxOutputStream& stream,
                          wxDataOutputStream& dataStream);
// A string record of text held as valid UTF-8 (qmCompactText), written as wxWriteStringVariant writes it.
bool wxWriteStringVariantUtf8(const std::string& utf8, const wxString& name, wxOutputStream& stream,
                              wxDataOutputStream& dataStream);
bool wxWriteLongVariant(long value, const wxString& name, wxOutputStream& stream, wxDataOutputStream& dataStream);
bool wxWriteIntVariant(int value, const wxString& name, wxOutputStream& stream, wxDataOutputStream& dataStream);
bool wxWriteDoubleVariant(double value, const wxString& name, wxOutputStream& stream,
                          wxDataOutputStream& dataStream);
bool wxWriteBoolVariant(bool value, const wxString& name, wxOutputStream& stream, wxDataOutputStream& dataStream);

// The record helpers by which the file formats write records and read a block up to its end record.
inline bool WriteVariantRecord(const wxVariant& value, wxOutputStream& stream, wxDataOutputStream& data)
{
    return wxWriteTypedVariant(value, stream, data);
}
inline bool WriteVariantRecord(const wxString& value, const wxString& name, wxOutputStream& stream,
                               wxDataOutputStream& data)
{
    return wxWriteStringVariant(value, name, stream, data);
}
// Literal texts would otherwise take the bool overload.
inline bool WriteVariantRecord(const char* value, const wxString& name, wxOutputStream& stream,
                               wxDataOutputStream& data)
{
    return wxWriteStringVariant(wxString(value), name, stream, data);
}
inline bool WriteVariantRecord(const wchar_t* value, const wxString& name, wxOutputStream& stream,
                               wxDataOutputStream& data)
{
    return wxWriteStringVariant(wxString(value), name, stream, data);
}
inline bool WriteVariantRecord(long value, const wxString& name, wxOutputStream& stream, wxDataOutputStream& data)
{
    return wxWriteLongVariant(value, name, stream, data);
}
inline bool WriteVariantRecord(int value, const wxString& name, wxOutputStream& stream, wxDataOutputStream& data)
{
    return wxWriteIntVariant(value, name, stream, data);
}
inline bool WriteVariantRecord(double value, const wxString& name, wxOutputStream& stream, wxDataOutputStream& data)
{
    return wxWriteDoubleVariant(value, name, stream, data);
}
inline bool WriteVariantRecord(bool value, const wxString& name, wxOutputStream& stream, wxDataOutputStream& data)
{
    return wxWriteBoolVariant(value, name, stream, data);
}
inline bool WriteVariantEndRecord(wxOutputStream& stream, wxDataOutputStream& data)
{
    return wxWriteVariantEnd(stream, data);
}
inline bool ReadVariantRecord(wxVariant& value, wxInputStream& stream, wxDataInputStream& data,
                              wxNamedValueRead* status = nullptr)
{
    return wxReadVariantCheckEnd(value, stream, data, status);
}

// Holds the streams of the code reading or writing one block.
class wxNamedVariantStream
{
public:
    wxNamedVariantStream() = default;
    wxNamedVariantStream(wxOutputStream* stream, wxDataOutputStream* dataStream)
        : m_outputStream(stream), m_dataOutputStream(dataStream) {}
    wxNamedVariantStream(wxInputStream* stream, wxDataInputStream* dataStream)
        : m_inputStream(stream), m_dataInputStream(dataStream) {}

    bool Write(const wxVariant& variant);
    bool WriteString(const wxString& value, const wxString& name);
    bool WriteDouble(double value, const wxString& name);
    bool WriteLong(long value, const wxString& name);
    bool WriteInt(int value, const wxString& name);
    bool WriteBool(bool value, const wxString& name);
    bool WriteStringIfNotEmpty(const wxString& value, const wxString& name);
    bool WriteEnd();

    // Reads one record; false when a stream is missing, when reading fails, or at the end record.
    bool Read(wxVariant& variant);
    // What the last Read found: after a false, whether the end record was reached or the input is damaged.
    wxNamedValueRead GetLastRead() const { return m_lastRead; }
    bool ReachedEnd() const { return m_lastRead == wxNAMEDVALUE_END; }
    bool IsDamaged() const { return m_lastRead == wxNAMEDVALUE_DAMAGED; }

    wxOutputStream* m_outputStream = nullptr;
    wxDataOutputStream* m_dataOutputStream = nullptr;
    wxInputStream* m_inputStream = nullptr;
    wxDataInputStream* m_dataInputStream = nullptr;

private:
    wxNamedValueRead m_lastRead = wxNAMEDVALUE_RECORD;
};

// The registry of handlers, which owns them.
void wxAddVariantHandler(wxVariantHandler* handler);
void wxInsertVariantHandler(wxVariantHandler* handler);
bool wxRemoveVariantHandler(const wxString& name);
wxVariantHandler* wxFindVariantHandlerByName(const wxString& name);
wxVariantHandler* wxFindVariantHandler(const wxString& typeName);
bool wxIsVariantTypeHandled(const wxString& typeName);
// An empty value of the type from the handler that accepts it; a null variant when none does.
wxVariant wxCreateVariantOfType(const wxString& typeName);
inline wxVariant wxCreateVariantForType(const wxString& typeName)
{
    return wxCreateVariantOfType(typeName);
}
void wxCleanUpVariantHandlers();

// Installs the standard handler at start-up and deletes every handler at exit; the modules of other
// value types depend on it so that their handlers come after the standard one.
class wxVariantHandlersModule : public wxModule
{
public:
    bool OnInit() override;
    void OnExit() override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxVariantHandlersModule);
};
