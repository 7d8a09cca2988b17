// Rich-text XML held in strings: saving a buffer as XML text, appending lines as paragraphs of a style
// to an XML document, and reading the plain text of an XML document. The XML is the rich-text XML
// handler's format ("XML"), held in the string as decoded UTF-8.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextXMLHandler;

// Every reader of stored rich-text XML loads through this instead of the handler's LoadFile. The toolkit's
// loader converts colour values ("#RRGGBB") two characters at a time without looking at them first, and
// asserts on anything but capital hexadecimal digits (a letter beyond ASCII, a small letter): a document
// whose colour values are not of the form it writes ("#" and six such digits) is refused as damaged (false,
// the buffer untouched) before the handler sees it. Otherwise the handler's answer.
bool wxLoadRichTextXmlChecked(wxRichTextXMLHandler& handler, wxRichTextBuffer& buffer, wxInputStream& stream);

// Loads rich-text XML held in a string into the buffer (checked as above); false when it could not be read.
bool LoadBufferFromXMLString(wxRichTextBuffer& buffer, const wxString& xml);

// False when the handler could not save the buffer; the output is then left alone.
bool SaveBufferToXMLString(wxRichTextBuffer& buffer, wxString& xml);
inline bool SaveBufferToXMLString(wxRichTextBuffer* buffer, wxString& xml)
{
    return buffer && SaveBufferToXMLString(*buffer, xml);
}
inline bool wxRichTextBufferToXmlString(wxRichTextBuffer& buffer, wxString& xml)
{
    return SaveBufferToXMLString(buffer, xml);
}
inline bool wxRichTextBufferToXmlString(wxRichTextBuffer* buffer, wxString& xml)
{
    return SaveBufferToXMLString(buffer, xml);
}

// The document with one paragraph per line added, each naming the paragraph style; with a sheet, the
// sheet is applied to the whole document. The given text comes back unchanged when it cannot be loaded
// or the result cannot be saved. An empty text starts a new document.
wxString AppendParagraphsToXML(const wxString& xml, const wxArrayString& lines, const wxString& paragraphStyleName,
                               wxRichTextStyleSheet* styleSheet);
inline wxString AppendParagraphsToRichTextXml(const wxString& xml, const wxArrayString& lines,
                                              const wxString& paragraphStyleName, wxRichTextStyleSheet* styleSheet)
{
    return AppendParagraphsToXML(xml, lines, paragraphStyleName, styleSheet);
}

// A text that does not begin with "<?xml" comes back unchanged; an XML text gives its document's plain
// text, or "" when it cannot be loaded.
wxString GetPlainTextFromXML(const wxString& text);
