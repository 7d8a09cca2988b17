// A string array written as a list, for table-style expectations.
#pragma once
#include <wx/arrstr.h>

#include <initializer_list>

inline wxArrayString Strings(std::initializer_list<const char*> items)
{
    wxArrayString array;
    for (const char* item : items)
        array.Add(wxString::FromUTF8(item));
    return array;
}
