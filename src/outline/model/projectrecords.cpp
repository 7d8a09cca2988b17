/*
 * Reads the records of a project file, binary or typed, and turns their values into numbers,
 * flags, strings and lists. The reader fills either a plain wxVariant, which the free functions
 * convert, or a qmProjectRecord, whose kind says which one field holds the value; its methods
 * branch on that kind. Binary records arrive as variants, so those methods hand them on to the
 * same free functions. Taking a value can empty the record, so anything else needed from it must
 * be read first. The writer's part here joins lists and closes a block.
 */
#include "outline/model/projectrecords.h"

#include "foundation/files/appfunctions.h"
#include "foundation/files/datastreams.h"
#include "foundation/text/stringlists.h"

#include <wx/datstrm.h>
#include <wx/strconv.h>

namespace
{
// The smallest end record: binary "END" with a long value (name 4 + 3, code 4, value 4), and typed
// "*END*" (type name 4 + 6, name 4 + 5, value 4 + 5).
const long ProjectRecordsBinaryEndBytes = 15;
const long ProjectRecordsTypedEndBytes = 28;
} // namespace

qmProjectRecordReader::qmProjectRecordReader(wxInputStream& stream, wxDataInputStream& dataStream, bool binary,
                                             bool codePage)
    : m_stream(stream), m_dataStream(dataStream), m_binary(binary), m_codePage(codePage)
{
    // Files of the older tags came from Windows with their texts in its 8-bit code page.
    if (!codePage)
    {
        // Static, so the converter is built once and shared by later readers.
        static wxCSConv windows1252("windows-1252");
        m_codePageData.reset(new wxDataInputStream(stream, windows1252));
        // Both data streams read from the same underlying stream, so they must agree on byte order
        // or the numbers would come out swapped.
        m_codePageData->BigEndianOrdered(wxIsDataStreamBigEndian(dataStream));
    }
}

qmProjectRecordReader::~qmProjectRecordReader() = default;

bool qmProjectRecordReader::ReadRecord(wxVariant& record, wxNamedValueRead& status)
{
    if (m_binary)
        return wxReadVariantBinary(record, GetBinaryDataStream(), true, &status);
    return ReadVariantRecord(record, m_stream, m_dataStream, &status);
}

bool qmProjectRecordReader::ReadRecord(qmProjectRecord& record, wxNamedValueRead& status)
{
    wxTypedRecord& fields = record.GetRecord();
    if (!m_binary)
        return wxReadTypedRecord(fields, m_stream, m_dataStream, &status);
    // The binary form has no typed fields, so the variant is wrapped and marked as such. The
    // fields are filled even when the read fails, so the result has to be checked before the
    // record is used.
    wxVariant variant;
    const bool read = ReadRecord(variant, status);
    fields.kind = wxTypedRecord::wxTYPED_RECORD_VARIANT;
    fields.text.clear();
    fields.name = std::string(variant.GetName().utf8_str());
    fields.variant = variant;
    return read;
}

// Tests a count read from the file before it is relied on: each block needs at least its end
// record. With 149 bytes left, a binary count of 10 is refused, as it needs 150. A stream that
// can't tell its length or position passes, since nothing can be compared.
bool qmProjectRecordReader::CountFits(long count) const
{
    if (count < 0)
        return false;
    const wxFileOffset length = m_stream.GetLength();
    const wxFileOffset position = m_stream.TellI();
    if (length == wxInvalidOffset || position == wxInvalidOffset || position > length)
        return true;
    const long blockBytes = m_binary ? ProjectRecordsBinaryEndBytes : ProjectRecordsTypedEndBytes;
    // Widened before multiplying, because long has 32 bits on Windows and a large count would
    // overflow.
    return static_cast<long long>(count) * blockBytes <= static_cast<long long>(length - position);
}

bool qmProjectRecordLong(const wxVariant& record, long& value)
{
    if (record.IsNull())
        return false;
    if (record.GetType() == wxS("long"))
    {
        value = record.GetLong();
        return true;
    }
    // Other types go through their text, which must be a number as a whole: "12" gives 12, "3.5"
    // fails.
    return record.MakeString().ToLong(&value);
}

wxString qmProjectRecordString(const wxVariant& record)
{
    return record.IsNull() ? wxString() : record.MakeString();
}

bool qmProjectRecordBool(const wxVariant& record)
{
    // Null is not "bool" and ends up false below. Text counts by its number: "2" is true, but
    // "true" is false.
    if (record.GetType() == wxS("bool"))
        return record.GetBool();
    long value = 0;
    return qmProjectRecordLong(record, value) && value != 0;
}

wxArrayString qmProjectRecordList(const wxVariant& record)
{
    return StringToArray(qmProjectRecordString(record), "|");
}

wxString qmProjectRecord::GetName() const
{
    if (m_record.kind == wxTypedRecord::wxTYPED_RECORD_VARIANT)
        return m_record.variant.GetName();
    return m_record.name.empty() ? wxString() : wxStringFromUTF8Checked(m_record.name.data(), m_record.name.size());
}

namespace
{
wxString ProjectRecordUtf8Text(const wxTypedRecord& record)
{
    // The conversion doesn't validate, so the bytes must already be valid UTF-8.
    return wxString::FromUTF8Unchecked(record.utf8.data(), record.utf8.size());
}
} // namespace

// Moves the bytes out without converting them. For another kind it returns false and leaves both
// sides untouched, so the caller can fall back to TakeString.
bool qmProjectRecord::TakeUtf8(std::string& into)
{
    if (m_record.kind != wxTypedRecord::wxTYPED_RECORD_UTF8)
        return false;
    into.clear();
    into.swap(m_record.utf8);
    return true;
}

bool qmProjectRecord::GetLong(long& value) const
{
    switch (m_record.kind)
    {
    case wxTypedRecord::wxTYPED_RECORD_UTF8:
        return ProjectRecordUtf8Text(m_record).ToLong(&value);
    case wxTypedRecord::wxTYPED_RECORD_NUMBER:
        value = m_record.number;
        return true;
    case wxTypedRecord::wxTYPED_RECORD_TEXT:
        return m_record.text.ToLong(&value);
    default:
        return qmProjectRecordLong(m_record.variant, value);
    }
}

bool qmProjectRecord::GetBool() const
{
    if (m_record.kind == wxTypedRecord::wxTYPED_RECORD_VARIANT)
        return qmProjectRecordBool(m_record.variant);
    long value = 0;
    return GetLong(value) && value != 0;
}

// Only wide text is moved out, leaving the record's text empty; the other kinds are converted and
// stay readable.
void qmProjectRecord::TakeString(wxString& into)
{
    switch (m_record.kind)
    {
    case wxTypedRecord::wxTYPED_RECORD_TEXT:
        into.clear();
        into.swap(m_record.text);
        return;
    case wxTypedRecord::wxTYPED_RECORD_UTF8:
        into = ProjectRecordUtf8Text(m_record);
        return;
    case wxTypedRecord::wxTYPED_RECORD_NUMBER:
        into = wxVariant(m_record.number).MakeString();
        return;
    default:
        into = qmProjectRecordString(m_record.variant);
        return;
    }
}

wxString qmProjectRecord::TakeString()
{
    wxString text;
    TakeString(text);
    return text;
}

namespace
{
// A wide literal: a narrow one is converted through the locale's converter at every use, and a project
// reads and writes four lists for every card, mostly empty.
const wxChar* const kProjectRecordListSeparator = wxS("|");
} // namespace

wxArrayString qmProjectRecord::TakeList()
{
    const wxString text = TakeString();
    if (text.empty())
        return wxArrayString();
    return StringToArray(text, kProjectRecordListSeparator);
}

// Copies the value under the record's name. After TakeString has moved wide text out, this would
// give an empty string.
wxVariant qmProjectRecord::GetVariant() const
{
    switch (m_record.kind)
    {
    case wxTypedRecord::wxTYPED_RECORD_TEXT:
        return wxVariant(m_record.text, GetName());
    case wxTypedRecord::wxTYPED_RECORD_UTF8:
        return wxVariant(ProjectRecordUtf8Text(m_record), GetName());
    case wxTypedRecord::wxTYPED_RECORD_NUMBER:
        return wxVariant(m_record.number, GetName());
    default:
        return m_record.variant;
    }
}

qmProjectRecordWriter& qmProjectRecordWriter::WriteList(const char* name, const wxArrayString& names)
{
    // An empty list is written as an empty string, which TakeList turns back into an empty array.
    return Write(name, names.empty() ? wxString() : JoinStrings(names, kProjectRecordListSeparator));
}

qmProjectRecordWriter& qmProjectRecordWriter::End()
{
    // Once m_ok is false, no end record is written and the flag stays false, so a chain of calls
    // can be checked once at its end.
    if (m_ok && !WriteVariantEndRecord(m_stream, m_dataStream))
        m_ok = false;
    return *this;
}
