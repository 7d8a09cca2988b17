// Rich-text XML held in strings: saving a buffer as XML text, appending lines as paragraphs of a style
// to an XML document, and reading the plain text of an XML document. The XML is the rich-text XML
// handler's format ("XML"), held in the string as decoded UTF-8.
#pragma once

// Every reader of stored rich-text XML loads through wxLoadRichTextXmlChecked (nesting and colours checked).
#include "foundation/files/checkedxml.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextXMLHandler;

// Registers the program's rich-text file handlers with wxRichTextBuffer, each once: the checked XML
// handler and the HTML writer. Whatever loads rich-text XML by type takes the checked handler: a control's
// or a buffer's LoadFile (wxRICHTEXT_TYPE_ANY included), and the toolkit's clipboard and drop data object,
// which reads the XML another program offers.
void qmInstallRichTextFileHandlers();

// Loads rich-text XML held in a string into the buffer (checked); false when it could not be read.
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
