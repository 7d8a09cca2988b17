// Rich-text XML held in a string: the form in which embedded objects carry rich text of their own.
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;

// Saves the buffer with the rich-text XML handler and decodes the bytes from UTF-8 into xml (empty when
// nothing was written); false, with xml unchanged, when saving fails.
bool SaveBufferToXMLString(wxRichTextBuffer* buffer, wxString& xml);
inline bool wxRichTextBufferToXmlString(wxRichTextBuffer* buffer, wxString& xml)
{
    return SaveBufferToXMLString(buffer, xml);
}
