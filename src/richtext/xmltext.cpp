#include "richtext/xmltext.h"

#include "foundation/files/checkedxml.h"
#include "foundation/files/datastreams.h"
#include "richtext/htmlwriter.h"

#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/stream.h>

void qmInstallRichTextFileHandlers()
{
    if (!wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML))
        wxRichTextBuffer::AddHandler(wxNewCheckedRichTextXmlHandler());
    if (!wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_HTML))
        wxRichTextBuffer::AddHandler(new qmRichTextHtmlHandler(wxS("HTML"), wxS("html"), wxRICHTEXT_TYPE_HTML));
}

bool LoadBufferFromXMLString(wxRichTextBuffer& buffer, const wxString& xml)
{
    return wxLoadRichTextXmlTextChecked(buffer, xml);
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
