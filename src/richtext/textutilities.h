// Small text functions of the rich-text extensions: HTML escaping for the output of embedded objects, the
// hexadecimal text in which embedded objects keep rich text and other values, the spelling check's next
// word, XML namespace prefixes, the first token of a CSS-like text, skipping a named-value block, and the
// character sets that define words.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextRange;
class WXDLLIMPEXP_FWD_XML wxXmlNode;

// The process-wide character sets, built on first use and never changed: the word separators (white space,
// marks, digits, quotation marks, dashes, the no-break space, the ellipsis and the line-break character
// U+001D), the apostrophes trimmed from words, and the characters that may stand in addresses.
const wxString& wxRichTextWordSeparators();
const wxString& wxRichTextApostrophes();
const wxString& wxRichTextAddressChars();

// "&", ">", "<" and '"' escaped in that order; apostrophes stay.
wxString EscapeHtmlText(const wxString& text);

// One character per pair of digits (an unpaired last digit is ignored).
wxString wxRichTextDecodeHexString(const wxString& hex);
// One UTF-16 code unit per group of four digits (a short last group is ignored).
wxString wxRichTextDecodeHexString16(const wxString& hex);
inline wxString wxRichTextDecodeHexString4(const wxString& hex) { return wxRichTextDecodeHexString16(hex); }

// The next word of the object's text at or after position, up to lastPosition: separators are passed
// over, apostrophes trimmed when the word ended at a separator, and a possessive "'s" cut off. The range
// is set to the word's first and last positions, and position to one past the last. Empty when only
// separators were left.
wxString FindNextWord(wxRichTextObject* obj, long& position, wxRichTextRange& range, long lastPosition);
inline wxString GetNextRichTextWord(wxRichTextObject* obj, long& position, wxRichTextRange& range,
                                    long lastPosition)
{
    return FindNextWord(obj, position, range, lastPosition);
}

// For each prefix in turn, a node name beginning with the prefix and ":" loses everything up to its first
// ":"; then the same for every child node.
bool StripXmlNamespacePrefixes(wxXmlNode* node, const wxArrayString& prefixes);

// The first token of the text, ending before the first "{" or space; empty when the text holds neither.
wxString GetFirstToken(const wxString& text);

// Reads and drops the records of a named-value block (typed form, else binary) up to its end record or
// the first record that cannot be read.
bool SkipNamedValueBlock(wxInputStream& stream, wxDataInputStream& dataStream, bool typed);
