// The one check that HTML from documents, files and other outside text passes before the toolkit's HTML
// windows, HTML list boxes or HTML printing see it.
#pragma once

#include <wx/string.h>

// The HTML with every character reference that names no Unicode character (beyond U+10FFFF, a surrogate
// half, or a number too large to read: "&#x110000;", "&#99999999999;") turned into one to the replacement
// character U+FFFD ("&#65533"), and every character of the text itself that is no Unicode character replaced by it too.
// The toolkit's HTML windows assert on such a character as they measure its word, and the converters drop
// it. Everything else stays byte for byte.
wxString qmCheckedHtml(const wxString& html);

// Text the toolkit has already read out of HTML (its character references turned into characters, as in
// a help book's contents and index names): every character that is no Unicode character replaced by U+FFFD,
// as qmCheckedHtml would have had it read. The toolkit's lists and trees assert on such a character.
wxString qmCheckedHtmlText(const wxString& text);

// Puts the check in front of every HTML window (SetPage, LoadPage and AppendToPage alike, through the
// toolkit's global HTML processors) and of HTML printing (the printouts' file reading). Safe to call more
// than once; the program, the tests and the fuzz targets call it at start.
void qmInstallHtmlChecks();
bool qmHtmlChecksInstalled();
