// A page's rich text as the book window's editor stores it: the words, and a small picture when asked.
#pragma once
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

#include <string>

inline std::string qmBookTestRichXml(const wxString& words, bool picture)
{
    wxRichTextBuffer buffer;
    if (!words.empty())
        buffer.AddParagraph(words);
    if (picture)
    {
        wxImage image(6, 4);
        image.SetRGB(wxRect(0, 0, 6, 4), 200, 40, 40);
        buffer.AddImage(image);
    }
    wxRichTextXMLHandler handler;
    wxMemoryOutputStream output;
    handler.SaveFile(&buffer, output);
    std::string bytes(output.GetSize(), '\0');
    output.CopyTo(&bytes[0], bytes.size());
    return bytes;
}
