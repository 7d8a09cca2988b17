// Date and time templates: texts in which placeholders such as "$year$" or "$month-name$" stand for parts
// of a date and time ("$year$-$month-number-zero-padded$-$day-zero-padded$"). A template can be filled
// from a date and time, split into its date and time parts, and turned into an OpenDocument number
// style so that a date field keeps its format in an exported document.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxDateTime;

// Appends the 21 placeholders.
void GetDateTimePlaceholders(wxArrayString& placeholders);
// Appends the eight standard templates, and a fixed example of each at the same position of examples.
void GetStandardDateTimeFormats(wxArrayString& formats, wxArrayString& examples);

// A year, month, day or weekday placeholder occurs in the template.
bool HasDateField(const wxString& format);
// An hour, minute or second placeholder occurs in the template ("$am-pm$" alone is not a time field).
bool HasTimeField(const wxString& format);

// Cuts the template where the later of its date part and time part begins; the text between them stays
// with the part before. A template without one kind gives all of it to the other. The separator is set
// empty.
void SplitDateTimeFormat(const wxString& format, wxString& datePart, wxString& timePart, wxString& separator);
// The placeholders and the texts between them, in order; an unclosed placeholder is kept as it stands.
bool TokeniseDateTimeFormat(const wxString& format, wxArrayString& tokens);

// The template filled from the date and time in the local time zone, with weekday and month names of the
// current locale. With "$am-pm$" in the template the hour is on the 12-hour clock (0 and 12 show as 12).
wxString ExpandDateTimeFormat(const wxDateTime& dateTime, const wxString& format);

// An OpenDocument number style element of the given kind ("date-style", "time-style") named styleName,
// with one element per placeholder and the texts between them as escaped text elements.
wxString MakeODTNumberStyle(const wxString& format, const wxString& elementKind, const wxString& styleName);
