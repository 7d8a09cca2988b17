// Short date texts shared by lists and generated files.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// The date as "%Y-%m-%d" in local time ("2024-03-05"); empty for an invalid date.
wxString FormatDateAsYMD(const wxDateTime& date);
