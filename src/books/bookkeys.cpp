/*
 * Turns days and page numbers into entry names and back, and makes headings by parsing a name
 * first and then formatting what came out. Nothing here keeps state.
 */
#include "books/bookkeys.h"

#include <wx/intl.h>

wxString qmFormatJournalKey(const wxDateTime& date)
{
    return date.Format(wxT("%Y-%m-%d"), wxDateTime::Local);
}

bool qmParseJournalKey(const wxString& name, wxDateTime& date)
{
    // Parsing goes into a local, so the caller's date changes only on success.
    wxDateTime parsed;
    wxString::const_iterator end;
    // Only a whole key counts: a date followed by other text is no entry of the journal.
    if (!parsed.ParseFormat(name, wxT("%Y-%m-%d"), wxDateTime(1, wxDateTime::Jan, 2000), &end) || end != name.end())
        return false;
    date = parsed;
    return true;
}

wxString qmFormatLongJournalDate(const wxDateTime& date)
{
    if (!date.IsValid())
        return wxString();
    return date.Format(wxT("%A "), wxDateTime::Local) +
           wxString::Format(wxT("%d"), int(date.GetDay(wxDateTime::Local))) +
           date.Format(wxT(" %B, %Y"), wxDateTime::Local);
}

wxString qmJournalHeadingForKey(const wxString& name)
{
    wxDateTime date;
    return qmParseJournalKey(name, date) ? qmFormatLongJournalDate(date) : name;
}

wxString qmFormatNotebookKey(int page)
{
    return wxString::Format(wxT("%03d"), page);
}

int qmParseNotebookKey(const wxString& name)
{
    long value = 0;
    wxString digits = name;
    digits.Trim(false).Trim(true);
    // Stray letters, a negative number or an overflow give 0, and the upper bound keeps the cast
    // to int exact. " 012 " is trimmed first and reads as 12.
    if (!digits.ToLong(&value, 10) || value < 0 || value > 1000000000L)
        return 0;
    return int(value);
}

wxString qmNotebookHeadingForKey(const wxString& name)
{
    return wxString::Format(wxT("%s %d"), _("Page"), qmParseNotebookKey(name));
}
