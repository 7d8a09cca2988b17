// Finding out how a file or a string is encoded or marked up before reading it. The probes
// report nothing: a file that cannot be read answers an empty text or false.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The encoding an XML or HTML file declares ("encoding=" or "charset=") in its first 1000
// bytes, or an empty text.
wxString wxDetectFileEncoding(const wxString& path);
// The file's "<!DOCTYPE ...>" declaration from its first 1000 bytes, or an empty text.
wxString wxGetDoctypeDeclaration(const wxString& path);
// True when the file starts with the bytes EF BB BF.
bool wxHasUtf8Bom(const wxString& path);
// "UTF-8", "UTF-16", "ISO8859-2" or an empty text: the first conversion the whole file loads in.
wxString wxDetectTextFileEncoding(const wxString& path);
// True when the file has a UTF-8 byte-order mark or loads as UTF-8 text.
bool wxIsUtf8TextFile(const wxString& path);
// The value after "charset=" in the first 400 bytes, or an empty text.
wxString GetHtmlFileCharset(const wxString& path);

// Appends the charset names offered in encoding choosers (those the converters can write).
bool GetEncodingChoices(wxArrayString& choices);
// Sorts ascending and removes repeats; true when anything was removed.
bool SortAndRemoveDuplicates(wxArrayString& list);

// True when the text begins with "<?xml".
bool IsXmlString(const wxString& text);
// The plain text of a rich-text XML string (one line per paragraph); other texts unchanged,
// broken XML gives an empty text.
wxString RichTextXmlToPlainText(const wxString& text);

// A line whose characters are all below 256 re-read as UTF-8 bytes (text that was decoded byte
// by byte); unchanged when that fails or when a character is above 255.
wxString wxRedecodeAsUtf8(const wxString& line);
