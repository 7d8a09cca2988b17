#include "richtext/htmlwriter.h"
#include "foundation/kindcast.h"

#include "richtext/textutilities.h"

#include <wx/richtext/richtextbuffer.h>

namespace
{
wxString HtmlWriterEscaped(const wxString& text)
{
    return EscapeHtmlText(text);
}

void HtmlWriterEscapeAttributes(wxRichTextAttr& attr)
{
    if (attr.HasURL() && !attr.GetURL().empty())
        attr.SetURL(HtmlWriterEscaped(attr.GetURL()));
    if (attr.HasFontFaceName() && !attr.GetFontFaceName().empty())
        attr.SetFontFaceName(HtmlWriterEscaped(attr.GetFontFaceName()));
}
} // namespace

void qmEscapeRichTextForHtml(wxRichTextCompositeObject& container)
{
    HtmlWriterEscapeAttributes(container.GetAttributes());
    if (auto* paragraph = qmDynamicCast<wxRichTextParagraph>(&container))
    {
        // Paragraphs carry a default style the writer also reads for fonts.
        wxRichTextAttr style = paragraph->GetAttributes();
        HtmlWriterEscapeAttributes(style);
        paragraph->SetAttributes(style);
    }
    for (wxRichTextObjectList::compatibility_iterator node = container.GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        wxRichTextObject* child = node->GetData();
        if (auto* text = qmDynamicCast<wxRichTextPlainText>(child))
        {
            HtmlWriterEscapeAttributes(text->GetAttributes());
            wxString words = text->GetText();
            // The writer puts capitals runs in capitals as it writes them, entities and all ("&AMP;"): they
            // go into capitals here, before the escaping, and the run tells the writer it is done.
            auto* paragraph = qmDynamicCast<wxRichTextParagraph>(&container);
            const wxRichTextAttr combined =
                paragraph ? paragraph->GetCombinedAttributes(text->GetAttributes()) : text->GetAttributes();
            if (combined.HasTextEffects() && (combined.GetTextEffects() & wxTEXT_ATTR_EFFECT_CAPITALS))
            {
                words.MakeUpper();
                wxRichTextAttr& own = text->GetAttributes();
                own.SetTextEffectFlags(own.GetTextEffectFlags() | wxTEXT_ATTR_EFFECT_CAPITALS);
                own.SetTextEffects(own.GetTextEffects() & ~wxTEXT_ATTR_EFFECT_CAPITALS);
            }
            text->SetText(HtmlWriterEscaped(words));
        }
        else if (auto* composite = qmDynamicCast<wxRichTextCompositeObject>(child))
            qmEscapeRichTextForHtml(*composite);
        else
            HtmlWriterEscapeAttributes(child->GetAttributes());
    }
}

bool qmRichTextHtmlHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream)
{
    if (!buffer)
        return false;
    // The caller's document is left as it is: its text is what the writer sees on screen.
    wxRichTextBuffer escaped;
    escaped.Copy(*buffer);
    qmEscapeRichTextForHtml(escaped);
    const bool saved = wxRichTextHTMLHandler::DoSaveFile(&escaped, stream);
    escaped.SetStyleSheet(nullptr);
    return saved;
}
