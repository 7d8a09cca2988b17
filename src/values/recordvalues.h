// Values of records read from template files and settings, converted to the type a reader wants. A value
// that does not convert gives false, 0 or an empty text, never the conversion assertion of wxVariant's own
// getters, since the records come from files we do not trust.
#pragma once

#include <wx/string.h>
#include <wx/variant.h>

inline wxString qmRecordAsString(const wxVariant& record)
{
    wxString value;
    return !record.IsNull() && record.Convert(&value) ? value : wxString();
}

inline long qmRecordAsLong(const wxVariant& record)
{
    long value = 0;
    return !record.IsNull() && record.Convert(&value) ? value : 0;
}

inline bool qmRecordAsBool(const wxVariant& record)
{
    bool value = false;
    return !record.IsNull() && record.Convert(&value) && value;
}
