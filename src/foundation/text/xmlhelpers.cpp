/*
 * Finds children and collects text in a wxXmlNode tree, without changing it or taking ownership of
 * nodes. The finders look at direct children only, while the text readers go through all levels
 * below a node. The readers build on each other: the unescaped text comes from the child text,
 * which comes from the node text. A missing node travels down that chain as null and comes out as
 * an empty text.
 */
#include "foundation/text/xmlhelpers.h"

#include <wx/xml/xml.h>

#include <vector>

namespace {
// Resolves backslash pairs from left to right. An unknown pair is kept whole and consumed
// together, so two backslashes followed by "n" stay as they are instead of ending in a line break.
// A lone backslash at the end is kept.
wxString Unescape(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    const size_t len = text.length();
    for (size_t i = 0; i < len; ++i)
    {
        const wxUniChar c = text[i];
        if (c != wxT('\\') || i + 1 >= len)
        {
            result += c;
            continue;
        }
        const wxUniChar next = text[i + 1];
        if (next == wxT('n'))
            result += wxT('\n');
        else if (next == wxT('r'))
            result += wxT('\r');
        else if (next == wxT('t'))
            result += wxT('\t');
        else
        {
            result += c;
            result += next;
        }
        ++i;
    }
    return result;
}
} // namespace

// The node returned still belongs to the tree, so the caller must not delete it.
wxXmlNode* wxFindXmlChildElement(const wxXmlNode* node, const wxString& name)
{
    if (!node)
        return NULL;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    }
    return NULL;
}

wxXmlNode* wxFindXmlChildNode(const wxString& name, const wxXmlNode* node)
{
    if (!node)
        return NULL;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetName() == name)
            return child;
    }
    return NULL;
}

bool wxHasXmlChildElement(const wxXmlNode* node, const wxString& name)
{
    return wxFindXmlChildElement(node, name) != NULL;
}

wxString wxGetXmlNodeText(const wxXmlNode* node)
{
    wxString text;
    if (!node)
        return text;
    // Walked with an explicit stack so that a deeply nested document cannot exhaust the
    // call stack.
    std::vector<const wxXmlNode*> stack;
    // May push null for a childless node; the loop pops such entries, so no test is needed here or
    // when descending.
    stack.push_back(node->GetChildren());
    while (!stack.empty())
    {
        const wxXmlNode* current = stack.back();
        if (!current)
        {
            stack.pop_back();
            continue;
        }
        // Moves on to the sibling before any push, so that the walk resumes there once the
        // children are done: <p>a<b>c</b>d</p> reads as "acd".
        stack.back() = current->GetNext();
        switch (current->GetType())
        {
        case wxXML_TEXT_NODE:
        case wxXML_CDATA_SECTION_NODE:
            text += current->GetContent();
            break;
        case wxXML_ELEMENT_NODE:
            stack.push_back(current->GetChildren());
            break;
        // Comments and processing instructions add nothing.
        default:
            break;
        }
    }
    return text;
}

wxString wxGetXmlChildText(const wxXmlNode* node, const wxString& name)
{
    if (name.empty())
        return wxGetXmlNodeText(node);
    return wxGetXmlNodeText(wxFindXmlChildElement(node, name));
}

wxString wxGetXmlChildTextUnescaped(const wxXmlNode* node, const wxString& name)
{
    return Unescape(wxGetXmlChildText(node, name));
}

wxArrayString wxGetXmlChildTexts(const wxXmlNode* node, const wxString& name)
{
    wxArrayString texts;
    if (!node)
        return texts;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        // Only the name is compared, not the node type, unlike in wxFindXmlChildElement.
        if (child->GetName() != name)
            continue;
        // The empty name selects the child's own text instead of a further child's.
        const wxString text = wxGetXmlChildTextUnescaped(child, wxEmptyString);
        if (!text.empty())
            texts.Add(text);
    }
    return texts;
}
