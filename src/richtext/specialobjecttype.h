// The kind of an embedded object, read from the "object:" URL in its link attribute.
//
// The walks and content helpers of this library only need to know an object's kind (bookmarks are passed
// over, media and drawing objects count as pictures). The full records of embedded objects belong to the
// embedded-objects library, which builds on this one; until it provides IsSpecialObjectOfType, this reads
// just the "type" pair of the URL grammar (name='value' pairs separated by ";", with "\\" and "\'" escapes).
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class wbProperties;

// Reads the pairs of an "object:" URL: "type" into type, the others appended to (or replacing values in)
// properties. False, with nothing read, for a text that is no "object:" URL.
bool wxRichTextReadObjectURLPairs(const wxString& url, wxString& type, wbProperties& properties);
// "object:" and the properties as name='value' pairs (backslashes doubled, apostrophes escaped, ";" between),
// then the type when it is set and no property is named "type".
wxString wxRichTextMakeObjectURL(const wxString& type, const wbProperties& properties);

// The value of the "type" pair of an "object:" URL; empty for any other text.
wxString wxRichTextSpecialObjectTypeOfURL(const wxString& url);

// False for plain text runs and for objects whose URL flag is clear or whose URL is no "object:" URL; true
// for an empty type; else true when the URL's type is exactly type.
bool wxRichTextIsObjectOfSpecialType(const wxRichTextObject* obj, const wxString& type);
