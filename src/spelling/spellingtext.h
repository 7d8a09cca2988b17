// Decoding the small text files of the spelling tools (the personal dictionary, "dictionaries.txt"),
// which other programs and other systems may have written.
#pragma once

#include <wx/string.h>

#include <string>

class wxInputStream;

// The text of the bytes: the encoding of a byte-order mark (UTF-8, UTF-16 or UTF-32, either byte
// order, the mark itself dropped), else UTF-8, else (invalid UTF-8) Latin-1. Units and sequences that
// are not characters, and a unit cut short at the end, become U+FFFD; damaged reports whether that
// happened.
wxString qmDecodeSpellingText(const std::string& bytes, bool* damaged = nullptr);

// Reads the rest of the stream, refusing more than maxBytes; false on a read error or when the
// input is larger.
bool qmReadSpellingBytes(wxInputStream& in, size_t maxBytes, std::string& bytes);
