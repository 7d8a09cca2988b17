// Reading a text file's lines from a stream in a named character set, for the text imports.
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxTextBuffer;

// Replaces the buffer's lines by those of the stream's bytes decoded in the character set (a name the
// wxWidgets character-set converter knows; empty means a byte-order mark, else UTF-8). Lines end at
// "\n", "\r\n" or "\r", as a text file reads them, and each keeps its line-end type; a final line
// without an end is kept, an empty text gives no lines. False, with the buffer emptied and a
// "Sorry, ..." text in message when given, when the character set is unknown, the stream cannot be read
// or its bytes are not text in that character set.
bool qmReadTextLines(wxInputStream& stream, const wxString& encoding, wxTextBuffer& lines,
                     wxString* message = nullptr);
