// The record layer shared by the rich-text stores: one named value in either the binary form
// (closed by "END") or the typed form (closed by "*END*"), chosen by a flag, so that the style-sheet
// and attribute blocks are written and read by one code path in both forms.
#pragma once

#include "values/binarystream.h"

#include <wx/string.h>
#include <wx/variant.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;

// Writes records of one form and remembers whether every write succeeded, so a writer can list its
// records plainly and report the stream state once at the end.
class wxRichTextRecordWriter
{
public:
    wxRichTextRecordWriter(wxOutputStream& stream, wxDataOutputStream& dataStream, bool typed)
        : m_stream(stream), m_dataStream(dataStream), m_typed(typed) {}

    void Write(const wxVariant& value);
    void WriteString(const wxString& name, const wxString& value) { Write(wxVariant(value, name)); }
    void WriteLong(const wxString& name, long value) { Write(wxVariant(value, name)); }
    void WriteBool(const wxString& name, bool value) { Write(wxVariant(value, name)); }
    void WriteTerminator();
    // A raw signed 32-bit value on the data stream (tab stops).
    void WriteRawInt32(int value);
    // Notes a failure of nested writing done by someone else.
    void Fail() { m_ok = false; }

    // True when every record went out and the streams report no error.
    bool IsOk() const;
    wxOutputStream& GetStream() { return m_stream; }
    wxDataOutputStream& GetDataStream() { return m_dataStream; }
    bool IsTyped() const { return m_typed; }

private:
    wxOutputStream& m_stream;
    wxDataOutputStream& m_dataStream;
    bool m_typed;
    bool m_ok = true;
};

// Reads one record of the chosen form: RECORD with the record in value, END at the terminator, DAMAGED
// when the input broke off, held garbage or an unknown type.
wxNamedValueRead wxRichTextReadRecord(wxVariant& value, wxInputStream& stream, wxDataInputStream& dataStream,
                                      bool utf8, bool typed);

// The value of a record read from outside, by the type it should have: a record of another type gives
// an empty text or 0 instead of the conversion assertion of wxVariant's own getters.
inline wxString wxRichTextRecordString(const wxVariant& record)
{
    return record.GetType() == wxS("string") ? record.GetString() : wxString();
}
inline long wxRichTextRecordLong(const wxVariant& record)
{
    return record.GetType() == wxS("long") ? record.GetLong() : 0;
}

// True when count items, each at least minBytesEach long, can still be in the input and count is
// within [0, cap]. The remaining length is checked only where the stream knows it; elsewhere the
// readers stop at the end of input, as they never allocate by a count.
bool wxRichTextCountIsPlausible(long count, long cap, long minBytesEach, wxInputStream& stream);
