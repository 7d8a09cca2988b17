// Reading a text file's lines from a stream in a named character set, for the text imports.
#pragma once

#include <wx/string.h>

#include <cstddef>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxTextBuffer;

// The kind of document the bytes (the start of a file) belong to when it is one that a text reader could
// only take as markup codes or binary data: a Rich Text Format document, a word-processor package or file,
// a PDF or an HTML page, named for the writer ("a Rich Text Format (.rtf) document"); empty for anything
// else.
wxString qmDescribeNonTextDocument(const char* bytes, size_t size);
// The message that refuses such a document, naming its kind.
wxString qmNonTextDocumentMessage(const wxString& kind);
// The kind of the stream's document as above, read from its first bytes, which are put back so that the
// stream reads from its start again.
wxString qmPeekNonTextDocument(wxInputStream& stream);

// Replaces the buffer's lines by those of the stream's bytes decoded in the character set (a name the
// wxWidgets character-set converter knows; empty means a byte-order mark, else UTF-8). Lines end at
// "\n", "\r\n" or "\r", as a text file reads them, and each keeps its line-end type; a final line
// without an end is kept, an empty text gives no lines. False, with the buffer emptied and a
// "Sorry, ..." text in message when given, when the character set is unknown, the stream cannot be read
// or its bytes are not text in that character set.
bool qmReadTextLines(wxInputStream& stream, const wxString& encoding, wxTextBuffer& lines,
                     wxString* message = nullptr);
