/*
 * Compares a record's type name with the one its field needs before taking the value; a mismatch
 * marks the shared data stream damaged and yields the fallback, or empty text from String().
 */
#include "values/storedrecordvalue.h"

#include "foundation/files/datastreams.h"

#include <wx/variant.h>

#include <limits>

bool wxStoredRecordValue::Is(const wxChar* type) const
{
    if (m_record.GetType() == type)
        return true;
    wxMarkDataStreamDamaged(m_dataStream);
    return false;
}

long wxStoredRecordValue::Long(long fallback) const
{
    return Is(wxS("long")) ? m_record.GetLong() : fallback;
}

int wxStoredRecordValue::Int(int fallback) const
{
    if (!Is(wxS("long")))
        return fallback;
    const long value = m_record.GetLong();
    // Compared as a long, before the cast: where long has 64 bits, 3000000000 would not survive
    // it.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    {
        wxMarkDataStreamDamaged(m_dataStream);
        return fallback;
    }
    return static_cast<int>(value);
}

bool wxStoredRecordValue::Bool(bool fallback) const
{
    return Is(wxS("bool")) ? m_record.GetBool() : fallback;
}

wxString wxStoredRecordValue::String() const
{
    return Is(wxS("string")) ? m_record.GetString() : wxString();
}
