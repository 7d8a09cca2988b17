// Reading back the card text the imports write: the paragraphs of rich-text XML.
#pragma once

#include "richtext/xmltext.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/string.h>

#include <utility>
#include <vector>

using ImportTestParagraphs = std::vector<std::pair<wxString, wxString>>;

// The (paragraph style, text) of each paragraph; none for an empty text or one that does not load.
inline ImportTestParagraphs ImportTestReadParagraphs(const wxString& xml)
{
    ImportTestParagraphs paragraphs;
    wxRichTextBuffer buffer;
    if (xml.empty() || !LoadBufferFromXMLString(buffer, xml))
        return paragraphs;
    for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
         node = node->GetNext())
        if (auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph))
            paragraphs.emplace_back(paragraph->GetAttributes().GetParagraphStyleName(),
                                    paragraph->GetTextForRange(paragraph->GetRange()));
    return paragraphs;
}

// Their texts only.
inline std::vector<wxString> ImportTestReadTexts(const wxString& xml)
{
    std::vector<wxString> texts;
    for (const auto& paragraph : ImportTestReadParagraphs(xml))
        texts.push_back(paragraph.second);
    return texts;
}
