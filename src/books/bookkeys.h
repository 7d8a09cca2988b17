// The names of journal and notebook entries and the headings made from them.
//
// A journal entry is named after its day ("2010-05-03", local time); its heading is the long date
// "Monday 3 May, 2010", the day of the month without a leading zero. A notebook page n is named n in
// decimal, padded with zeros to three digits ("007", "042", "1234"), and headed "Page 7".
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// "%Y-%m-%d" of the date in local time.
wxString qmFormatJournalKey(const wxDateTime& date);
// The day of a journal key; false (date unchanged) when the name is no "%Y-%m-%d" date.
bool qmParseJournalKey(const wxString& name, wxDateTime& date);
// "Monday 3 May, 2010": weekday, day without a leading zero, month name, comma, year. The day number is
// written here, as the strftime flags that drop the zero differ between systems.
wxString qmFormatLongJournalDate(const wxDateTime& date);
// The long date of a key; the name itself when it is no date.
wxString qmJournalHeadingForKey(const wxString& name);

// Page n padded to three digits.
wxString qmFormatNotebookKey(int page);
// The page number of a key: a plain decimal reading, 0 when the name is not a number.
int qmParseNotebookKey(const wxString& name);
// "Page 12" (translated word) for the key "012".
wxString qmNotebookHeadingForKey(const wxString& name);
