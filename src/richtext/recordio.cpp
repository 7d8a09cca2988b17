/*
 * Writes and reads single named values, with a flag picking one of two forms on both sides. A
 * failed write clears m_ok and no later success sets it again, so one IsOk call after the last
 * record covers the whole run. Readers get a status per record instead, and can test a stored
 * count against the bytes left.
 */
#include "richtext/recordio.h"

#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/stream.h>

void wxRichTextRecordWriter::Write(const wxVariant& value)
{
    const bool written = m_typed ? wxWriteTypedVariant(value, m_stream, m_dataStream)
                                 : wxWriteVariantBinary(value, m_dataStream);
    if (!written)
        m_ok = false;
}

void wxRichTextRecordWriter::WriteTerminator()
{
    const bool written = m_typed ? wxWriteVariantEnd(m_stream, m_dataStream) : wxWriteVariantBinaryEnd(m_dataStream);
    if (!written)
        m_ok = false;
}

void wxRichTextRecordWriter::WriteRawInt32(int value)
{
    m_dataStream.Write32(static_cast<wxUint32>(value));
    if (!m_dataStream.IsOk())
        m_ok = false;
}

bool wxRichTextRecordWriter::IsOk() const
{
    return m_ok && m_dataStream.IsOk() && m_stream.IsOk();
}

wxNamedValueRead wxRichTextReadRecord(wxVariant& value, wxInputStream& stream, wxDataInputStream& dataStream,
                                      bool utf8, bool typed)
{
    // Starts as damaged, so a reader that leaves the status unset is not taken for success.
    wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
    if (typed)
        wxReadVariantCheckEnd(value, stream, dataStream, &status);
    else
        wxReadVariantBinary(value, dataStream, utf8, &status);
    return status;
}

bool wxRichTextCountIsPlausible(long count, long cap, long minBytesEach, wxInputStream& stream)
{
    if (count < 0 || count > cap)
        return false;
    const wxFileOffset length = stream.GetLength();
    const wxFileOffset position = stream.TellI();
    if (length == wxInvalidOffset || position == wxInvalidOffset || position > length)
        return true;
    // The product is formed in long long, as long may have 32 bits. With 30 bytes left, 10 items
    // of 4 bytes need 40 and are refused.
    return static_cast<long long>(count) * minBytesEach <= static_cast<long long>(length - position);
}
