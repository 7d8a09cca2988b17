// Reading and re-encoding whole text files.
#pragma once

#include <wx/string.h>

class wxMBConv;

// Text that a writer may have saved in any Unicode form: a byte-order mark selects UTF-8, UTF-16 or UTF-32
// (either byte order) and is not part of the text; without one the bytes are UTF-8. False, text empty,
// when the bytes are not valid in the encoding so chosen.
bool wxDecodeMarkedTextBytes(const char* bytes, size_t size, wxString& text);

// The whole text with an LF after every line; empty when the file does not open.
wxString wxReadTextFile(const wxString& path, const wxMBConv& conv);

// Rewrites the file's lines, each ending in CR LF, in another encoding. The old content stays
// until the new file is complete. False when the file cannot be read or the text cannot be
// written in the new encoding.
bool wxConvertTextFileEncoding(const wxString& path, const wxMBConv& readConv,
                               const wxMBConv& writeConv);

// Loads an XML file and saves it again as UTF-8, keeping its DOCTYPE declaration.
bool wxResaveXmlFileAsUtf8(const wxString& path);
