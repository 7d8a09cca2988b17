// Reading and re-encoding whole text files.
#pragma once

#include <wx/string.h>

class wxMBConv;

// Text that a writer may have saved in any Unicode form: a byte-order mark selects UTF-8, UTF-16 or UTF-32
// (either byte order) and is not part of the text; without one the bytes are UTF-8. What decodes to no
// character (a lone or misordered UTF-16 surrogate, a number beyond U+10FFFF) becomes U+FFFD. False, text
// empty, when the bytes are not UTF-8 where UTF-8 was chosen, or no whole number of UTF-16 or UTF-32 units.
bool wxDecodeMarkedTextBytes(const char* bytes, size_t size, wxString& text);

// What became of reading a text file that a writer chose to bring in.
enum class qmChosenTextRead
{
    Read,       // the text is there
    Missing,    // no file of that name (or a folder)
    Unreadable, // the file is there but could not be opened or read to its end
    TooLarge,   // more bytes than the reader was allowed
    NotText     // a zero byte where no marked Unicode form explains it: a program's file, not text
};

// The text of a file a writer chose: a byte-order mark selects the Unicode form it names; unmarked bytes
// that are valid UTF-8 are UTF-8, any others Windows-1252 (Latin-1 with the typographic quotes and
// dashes of 0x80-0x9F), every byte one character, as texts from older systems are. CR LF and lone CR
// become LF. On failure the text is empty and, for an unreadable file, *reason (when given) holds the
// system's words for why.
qmChosenTextRead qmReadChosenTextFile(const wxString& path, wxString& text, size_t maxBytes,
                                      wxString* reason = nullptr);

// The whole text with an LF after every line; empty when the file does not open.
wxString wxReadTextFile(const wxString& path, const wxMBConv& conv);

// Rewrites the file's lines, each ending in CR LF, in another encoding. The old content stays
// until the new file is complete. False when the file cannot be read or the text cannot be
// written in the new encoding.
bool wxConvertTextFileEncoding(const wxString& path, const wxMBConv& readConv,
                               const wxMBConv& writeConv);

// Loads an XML file and saves it again as UTF-8, keeping its DOCTYPE declaration.
bool wxResaveXmlFileAsUtf8(const wxString& path);
