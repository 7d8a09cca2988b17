/*
 * Tests validity before formatting, because wxDateTime cannot format an invalid date.
 */
#include "foundation/text/dateformat.h"

wxString FormatDateAsYMD(const wxDateTime& date)
{
    if (!date.IsValid())
        return wxString();
    return date.Format(wxS("%Y-%m-%d"), wxDateTime::Local);
}
