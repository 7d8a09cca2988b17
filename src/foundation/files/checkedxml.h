// The one road by which XML text from outside (files, stored documents, the clipboard) reaches the
// toolkit's XML reader. The toolkit builds a tree of any depth and frees and writes it recursively, so a
// text nested a few hundred thousand levels deep exhausts the stack while it is freed, even when the parse
// itself fails. Every reader here counts the nesting on the text first, the way an XML parser sees tags,
// and refuses a text nested deeper than the limit before the toolkit sees a byte of it. Rich-text XML also
// has its colour values checked (see wxLoadRichTextXmlChecked).
//
// Each function answers false for a text it refuses or cannot parse, and logs nothing: the caller says
// what was damaged.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_XML wxXmlDocument;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextXMLHandler;

// Deeper than any document this suite writes (rich text with boxes in tables in boxes stays within a few
// dozen levels; a project's folders are bounded by its own reader), yet shallow enough that the toolkit's
// recursive walks of the tree, and of the rich-text objects made from it, stay far from the stack's end.
constexpr int qmXML_MAX_DEPTH = 512;

// No XML text from outside is larger than this (the largest card or project file is a few megabytes).
constexpr size_t qmXML_MAX_BYTES = 256u * 1024u * 1024u;

// True when the markup nests elements more than maxDepth levels deep. Comments, CDATA sections,
// processing instructions, declarations and quoted attribute values are skipped as a parser skips them;
// text in UTF-16 (marked by its byte-order mark or by its first character) is read in 16-bit units. Up to
// the first fault of a text that is not well-formed the count is the parser's, and the parser stops there.
// Entity references are not expanded by the toolkit's reader, so a document type's entities nest nothing.
// With `declares`, it is told whether the scan met a declaration ("<!DOCTYPE" and the like; a reader
// whose files never hold one may refuse them).
bool wxXmlNestsTooDeeply(const char* data, size_t size, int maxDepth = qmXML_MAX_DEPTH, bool* declares = nullptr);
bool wxXmlNestsTooDeeply(const wxString& text, int maxDepth = qmXML_MAX_DEPTH);

// Parses the bytes into the document after the nesting check. `flags` are the toolkit's wxXMLDOC_* flags.
bool wxLoadXmlChecked(wxXmlDocument& document, const char* data, size_t size, int flags = 0,
                      int maxDepth = qmXML_MAX_DEPTH);
inline bool wxLoadXmlChecked(wxXmlDocument& document, const std::string& bytes, int flags = 0,
                             int maxDepth = qmXML_MAX_DEPTH)
{
    return wxLoadXmlChecked(document, bytes.data(), bytes.size(), flags, maxDepth);
}
// The text as UTF-8 (false for a text holding code points that name no character).
bool wxLoadXmlTextChecked(wxXmlDocument& document, const wxString& text, int flags = 0,
                          int maxDepth = qmXML_MAX_DEPTH);
// The rest of the stream (false when it cannot be read to its end or holds more than qmXML_MAX_BYTES).
bool wxLoadXmlStreamChecked(wxXmlDocument& document, wxInputStream& stream, int flags = 0,
                            int maxDepth = qmXML_MAX_DEPTH);
// The whole file (false when it cannot be read or holds more than qmXML_MAX_BYTES).
bool wxLoadXmlFileChecked(wxXmlDocument& document, const wxString& path, int flags = 0,
                          int maxDepth = qmXML_MAX_DEPTH);

// Every reader of stored rich-text XML loads through this instead of the handler's LoadFile. Besides the
// nesting, the toolkit's loader converts colour values ("#RRGGBB") two characters at a time without
// looking at them first, and asserts on anything but capital hexadecimal digits (a letter beyond ASCII, a
// small letter): a document whose colour values are not of the form it writes ("#" and six such digits)
// is refused as damaged (false, the buffer untouched) before the handler sees it. Otherwise the handler's
// answer.
bool wxLoadRichTextXmlChecked(wxRichTextXMLHandler& handler, wxRichTextBuffer& buffer, wxInputStream& stream);
// True when the rich-text XML bytes pass the checks above.
bool wxRichTextXmlIsSound(const char* data, size_t size);
// The same for rich-text XML held as bytes, or as a string (its UTF-8).
bool wxLoadRichTextXmlBytesChecked(wxRichTextXMLHandler& handler, wxRichTextBuffer& buffer, const char* data,
                                   size_t size);
bool wxLoadRichTextXmlTextChecked(wxRichTextBuffer& buffer, const wxString& xml);

// A rich-text XML handler (the one of type wxRICHTEXT_TYPE_XML that the program registers with
// wxRichTextBuffer) that checks what it loads as above, so that loading by type cannot pass the check by.
wxRichTextXMLHandler* wxNewCheckedRichTextXmlHandler();
