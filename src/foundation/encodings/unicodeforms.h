// Decoding text in the Unicode forms from bytes that other programs wrote. The toolkit's own converters
// let through what is no character: UTF-32 numbers beyond U+10FFFF, UTF-8 sequences for surrogate halves
// or beyond U+10FFFF, and two UTF-16 low surrogates in a row (which they join into a number beyond
// U+10FFFF). Such a character asserts wherever the toolkit later draws or encodes it, so every text from
// outside passes through here, where each becomes U+FFFD, the replacement character.
#pragma once

#include <wx/string.h>

#include <cstddef>

// Whether the code point names a character: at most U+10FFFF and no surrogate half.
inline bool qmIsUnicodeCharacter(wxUint32 code)
{
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// Replaces every code point of the text that names no character with U+FFFD; the number replaced.
size_t qmReplaceNonCharacters(wxString& text);

// UTF-16 and UTF-32 in either byte order (no byte-order mark expected: the caller has skipped it). A lone
// or misordered surrogate, a unit beyond U+10FFFF and a unit cut short at the end each become U+FFFD;
// *damaged (when given) tells whether any did.
wxString qmDecodeUtf16(const char* bytes, size_t size, bool bigEndian, bool* damaged = nullptr);
wxString qmDecodeUtf32(const char* bytes, size_t size, bool bigEndian, bool* damaged = nullptr);

// UTF-8 as the toolkit decodes it, then checked as above. False, text empty, when the bytes are not UTF-8
// at all (a byte sequence no UTF-8 encoder writes); a sequence for a surrogate half or for a number beyond
// U+10FFFF becomes U+FFFD.
bool qmDecodeUtf8(const char* bytes, size_t size, wxString& text, bool* damaged = nullptr);
