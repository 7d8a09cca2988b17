// Taking the values of records read from a file as the fields they fill need them.
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxVariant;

// The value of one record read from a file, as the field it fills needs it. A file may give any name any
// type and any number, and the variant's own getters are no check: GetBool asserts on a text, GetLong
// asserts on a text it cannot read and casts a stored decimal beyond the range of a long unchecked
// (undefined behaviour). Every reader of stored records takes values through this: only a value stored with
// the field's type and within its range is converted; anything else marks the data stream damaged, so that
// the reader's check at the end of its block reports the file damaged, and gives the fallback meanwhile.
class wxStoredRecordValue
{
public:
    wxStoredRecordValue(const wxVariant& record, wxDataInputStream& dataStream)
        : m_record(record), m_dataStream(dataStream) {}

    // A "long".
    long Long(long fallback = 0) const;
    // A "long" within the range of an int.
    int Int(int fallback = 0) const;
    // A "bool".
    bool Bool(bool fallback = false) const;
    // A "string".
    wxString String() const;

private:
    bool Is(const wxChar* type) const;

    const wxVariant& m_record;
    wxDataInputStream& m_dataStream;
};
