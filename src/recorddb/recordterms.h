// The words a table's forms use for one of its records.
#pragma once

#include <wx/string.h>

class wbSchema;

// Upper-cases each alphabetic character that starts the text or follows a blank: "record" gives "Record",
// "story card" gives "Story Card".
wxString wbCapitaliseWords(const wxString& text);

// The schema's "record-term-singular" facet when it holds a text, else the translation of "record".
wxString wbGetRecordTerm(const wbSchema& schema);
