#include "richtext/xmltext.h"

#include "foundation/files/datastreams.h"

#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <vector>

namespace
{
bool RichTextXmlNamesColour(const wxString& attributeName)
{
    const wxString lower = attributeName.Lower();
    return lower.Contains(wxS("color")) || lower.Contains(wxS("colour"));
}

// What the toolkit's loader converts without asserting: nothing at all, or "#" and six hexadecimal digits
// in capitals (its converter takes no small letters, and for the colours of boxes it reads the digits after
// the first character whatever that is), which is the form it writes.
bool RichTextXmlColourIsPlain(const wxString& value)
{
    if (value.empty())
        return true;
    if (value.length() != 7 || value[0] != '#')
        return false;
    for (size_t i = 1; i < value.length(); ++i)
    {
        const wxUniChar c = value[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

bool RichTextXmlColoursArePlain(const wxXmlNode* root)
{
    // Walked with a list of its own: a deeply nested document must not exhaust the stack.
    std::vector<const wxXmlNode*> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty())
    {
        const wxXmlNode* node = pending.back();
        pending.pop_back();
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // Properties name their type: a colour property keeps its colour in "value".
        const bool colourProperty = node->GetName() == wxS("property") &&
                                    node->GetAttribute(wxS("type")).Lower().Contains(wxS("colour"));
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            if ((RichTextXmlNamesColour(a->GetName()) || (colourProperty && a->GetName() == wxS("value"))) &&
                !RichTextXmlColourIsPlain(a->GetValue()))
                return false;
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            pending.push_back(child);
    }
    return true;
}
} // namespace

bool wxLoadRichTextXmlChecked(wxRichTextXMLHandler& handler, wxRichTextBuffer& buffer, wxInputStream& stream)
{
    // Read once, parsed twice: once here for the check, once by the handler.
    wxMemoryOutputStream copy;
    stream.Read(copy);
    const size_t size = size_t(copy.GetSize());
    std::vector<char> bytes(size);
    if (size > 0)
        copy.CopyTo(bytes.data(), size);
    {
        wxMemoryInputStream first(bytes.data(), size);
        wxXmlDocument document;
        if (!document.Load(first) || !RichTextXmlColoursArePlain(document.GetRoot()))
            return false;
    }
    wxMemoryInputStream second(bytes.data(), size);
    return handler.LoadFile(&buffer, second);
}

bool LoadBufferFromXMLString(wxRichTextBuffer& buffer, const wxString& xml)
{
    // Text decoded without checks may hold code points that name no character; turning it back into
    // bytes would assert, and no document holds them: damaged.
    if (!wxTextHoldsOnlyCharacters(xml))
        return false;
    const wxScopedCharBuffer utf8 = xml.utf8_str();
    wxMemoryInputStream stream(utf8.data(), utf8.length());
    wxRichTextXMLHandler handler;
    return wxLoadRichTextXmlChecked(handler, buffer, stream);
}

bool SaveBufferToXMLString(wxRichTextBuffer& buffer, wxString& xml)
{
    wxMemoryOutputStream memory;
    {
        wxBufferedOutputStream stream(memory);
        wxRichTextXMLHandler handler;
        if (!handler.SaveFile(&buffer, stream))
            return false;
        stream.Sync();
    }
    const size_t size = memory.GetSize();
    if (size == 0)
    {
        xml.clear();
        return true;
    }
    wxCharBuffer bytes(size);
    memory.CopyTo(bytes.data(), size);
    xml = wxStringFromUTF8Checked(bytes.data(), size);
    return true;
}

wxString AppendParagraphsToXML(const wxString& xml, const wxArrayString& lines, const wxString& paragraphStyleName,
                               wxRichTextStyleSheet* styleSheet)
{
    wxRichTextBuffer buffer;
    if (!xml.empty() && !LoadBufferFromXMLString(buffer, xml))
        return xml;

    wxRichTextAttr attr;
    attr.SetParagraphStyleName(paragraphStyleName);
    for (const wxString& line : lines)
        buffer.AddParagraph(line, &attr);
    if (styleSheet)
        buffer.ApplyStyleSheet(styleSheet);

    wxString result;
    if (!SaveBufferToXMLString(buffer, result))
        return xml;
    return result;
}

wxString GetPlainTextFromXML(const wxString& text)
{
    if (!text.StartsWith(wxS("<?xml")))
        return text;
    wxRichTextBuffer buffer;
    if (!LoadBufferFromXMLString(buffer, text))
        return wxString();
    return buffer.GetTextForRange(buffer.GetOwnRange());
}
