// Reading strings and raw values from data streams whose bytes come from files we do not trust.
#pragma once

#include <wx/string.h>
#include <wx/defs.h>
#include <string>

class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataStreamBase;
class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxMBConv;

// The longest string a reader accepts (bytes). Longer counts are taken as damage, not as a request
// to allocate; shorter ones are still read in pieces, so memory only grows as bytes actually arrive.
constexpr size_t wxDATASTREAM_MAX_STRING_BYTES = 256u * 1024u * 1024u;

// Reads a string as a 32-bit byte count and that many bytes. With utf8 set the bytes are decoded with
// the data stream's own converter (bytes that are not valid in it, or that decode to anything but
// characters, such as code points beyond U+10FFFF, are taken as ISO-8859-1 rather than lost, so that what
// was read can always be written back); with utf8 clear each byte is one ISO-8859-1 character and the text ends at the first zero byte,
// although all bytes are consumed. A damaged or truncated string gives an empty text and leaves the
// stream in an error state (see wxIsDataStreamDamaged).
wxString wxReadDataStreamString(wxDataInputStream& stream, bool utf8);

// The same read with an explicit result: false when the input broke off or the count is beyond the cap.
bool wxReadDataStreamStringChecked(wxDataInputStream& stream, bool utf8, wxString& text);

// The same read for readers of many strings: the bytes pass through scratch, whose memory the caller keeps
// from one string to the next, and text gets the decoded characters in one allocation of its own size.
bool wxReadDataStreamStringChecked(wxDataInputStream& stream, bool utf8, wxString& text, std::string& scratch);

// Writes a string as wxDataOutputStream::WriteString does (a 32-bit byte count, then the text in the data
// stream's converter; an empty string where the converter cannot encode the text), byte for byte, but
// without its side effect: the toolkit keeps each string's encoded copy inside the string until the
// string dies, so a saved outline carried a second copy of all its text for as long as it was open.
// Text for UTF-8 is encoded through a buffer on the stack; other converters get one of the call's own.
void wxWriteDataStreamString(wxDataOutputStream& stream, const wxString& text);
// The same for a text held as UTF-8 (valid UTF-8 of characters only, as qmCompactText keeps it): the bytes
// go out as they are where the stream writes UTF-8.
void wxWriteDataStreamUtf8(wxDataOutputStream& stream, const std::string& utf8);

// Reads a string's byte count and that many bytes, undecoded, with the same checks (cap, input left).
bool wxReadDataStreamStringBytes(wxDataInputStream& stream, std::string& bytes);

// Whether the data stream decodes its strings as UTF-8 (in which ASCII bytes are the characters of the
// same codes, so such bytes can be compared without decoding them).
bool wxDataStreamDecodesUtf8(wxDataInputStream& stream);

// Decodes bytes with a converter as the string readers above do: bytes not valid in it, or that decode to
// anything but characters (code points beyond U+10FFFF, surrogate halves), are taken as ISO-8859-1, so
// the text can always be written back as UTF-8. wxString::FromUTF8 lets such code points through, and
// writing them later asserts and loses the text. A wxConvAuto is not taught by the call: each text finds
// its own byte-order mark, whatever the converter decoded before, and a text that is only a mark is empty.
wxString wxDecodeTextBytes(const wxMBConv& conv, const char* bytes, size_t size);
wxString wxStringFromUTF8Checked(const char* bytes, size_t size);

// Whether every code point of the text names a character (none beyond U+10FFFF, no surrogate half), so
// that it can be written as UTF-8. A text that fails came from a raw wxString::FromUTF8 of damaged bytes;
// converting it asserts, so readers that turn text back into bytes refuse it as damaged instead.
bool wxTextHoldsOnlyCharacters(const wxString& text);

// The byte stream beneath a data stream.
wxInputStream& wxGetDataStreamSource(wxDataInputStream& stream);

// Reads exactly count bytes from a byte stream in pieces, so memory grows only as bytes arrive. False,
// with the stream put into a read-error state, when fewer bytes arrive.
bool wxReadStreamBytesBounded(wxInputStream& stream, size_t count, std::string& bytes);

// Reads exactly count bytes (in pieces, never allocating ahead of the input). False, with the stream
// marked damaged, when fewer bytes arrive.
bool wxReadDataStreamBytes(wxDataInputStream& stream, size_t count, std::string& bytes);

// Reads an unsigned integer of 1, 2, 4 or 8 bytes in the stream's byte order. False, with value 0 and
// the stream marked damaged, when the input ends first.
bool wxReadDataStreamUInt(wxDataInputStream& stream, unsigned byteCount, wxUint64& value);

// Puts the stream beneath into a read-error state, so that every later check of the stream sees that
// its content was found damaged (a count beyond the cap, nesting too deep, an unknown record type).
void wxMarkDataStreamDamaged(wxDataInputStream& stream);

// The byte order a data stream was set to (the stored formats leave it little-endian).
bool wxIsDataStreamBigEndian(const wxDataStreamBase& stream);

// True when a read has failed or found the input damaged.
bool wxIsDataStreamDamaged(wxDataInputStream& stream);

// Decodes bytes as ISO-8859-1, one character per byte; stops at the first zero byte when asked.
wxString wxLatin1BytesToString(const char* bytes, size_t count, bool stopAtZero);
