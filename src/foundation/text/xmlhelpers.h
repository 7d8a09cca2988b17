// Small readers over a wxXmlNode tree. Names are compared exactly.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxXmlNode;

// The first element child with the name; none when there is none.
wxXmlNode* wxFindXmlChildElement(const wxXmlNode* node, const wxString& name);
// The first child of any type with the name.
wxXmlNode* wxFindXmlChildNode(const wxString& name, const wxXmlNode* node);
inline wxXmlNode* wxFindXmlChild(const wxString& name, const wxXmlNode* node)
{
    return wxFindXmlChildNode(name, node);
}
bool wxHasXmlChildElement(const wxXmlNode* node, const wxString& name);
// All text and CDATA below the node, in document order; empty for none.
wxString wxGetXmlNodeText(const wxXmlNode* node);
// The text of the named element child; with an empty name the node's own text.
wxString wxGetXmlChildText(const wxXmlNode* node, const wxString& name);
// As wxGetXmlChildText with "\n", "\r" and "\t" resolved.
wxString wxGetXmlChildTextUnescaped(const wxXmlNode* node, const wxString& name);
// The unescaped texts of every child with the name, empty ones left out.
wxArrayString wxGetXmlChildTexts(const wxXmlNode* node, const wxString& name);
