// Card content: switching stored content between plain text and rich-text XML, preparing a laid-out
// buffer of a card's content for drawing, and the card's plain text through the report template.
#include "outline/model/document.h"

#include "foundation/encodings/encodingdetect.h"
#include "foundation/kindcast.h"
#include "richtext/xmltext.h"

#include <wx/dcscreen.h>
#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

namespace
{
bool ContentLoadXml(const wxString& xml, wxRichTextBuffer& buffer)
{
    // Silences wxWidgets log messages while this function runs; the caller learns of a failure
    // from the result alone.
    wxLogNull noLog;
    wxRichTextXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
    wxStringInputStream stream(xml);
    return wxLoadRichTextXmlChecked(handler, buffer, stream);
}

bool ContentSaveXml(wxRichTextBuffer& buffer, wxString& xml)
{
    wxLogNull noLog;
    wxRichTextXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
    wxString text;
    wxStringOutputStream stream(&text, wxConvUTF8);
    if (!handler.SaveFile(&buffer, stream))
        return false;
    // Assigned only after the save has worked, so a failure leaves the caller's string as it was.
    xml = text;
    return true;
}

// The marked plain text of one paragraph by its screenplay style.
wxString ContentDecorate(const wxString& style, const wxString& text)
{
    // A cue "ANNA" becomes "ANNA:". The two transitions differ only in the two leading spaces of
    // the outgoing one, and a paragraph of any other style keeps its text unchanged.
    if (style == "PW Cue")
        return text + ":";
    if (style == "PW Scene Heading")
        return "* " + text;
    if (style == "PW Action")
        return "> " + text;
    if (style == "PW Transition In")
        return "[" + text + "]";
    if (style == "PW Transition Out")
        return "  [" + text + "]";
    return text;
}

// Scales the pictures of the buffer that are wider than the target width straight down to it.
void ContentFitPictures(wxRichTextCompositeObject* object, int targetWidth)
{
    // Pictures sit inside paragraphs and other composite objects, so the walk calls itself for
    // each composite child.
    for (wxRichTextObjectList::compatibility_iterator node = object->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        wxRichTextObject* child = node->GetData();
        if (wxRichTextImage* picture = qmDynamicCast<wxRichTextImage>(child))
        {
            wxImage image;
            if (!picture->GetImageBlock().Load(image) || !image.IsOk() || image.GetWidth() <= targetWidth)
                continue;
            // An 800 by 400 picture and a target of 200 give a height of 100. A very flat one,
            // 2000 by 5, would come to 0 and is held at 1, since an image needs a positive height.
            const int height = wxMax(1, static_cast<int>(static_cast<double>(image.GetHeight()) * targetWidth /
                                                         image.GetWidth()));
            image.Rescale(targetWidth, height, wxIMAGE_QUALITY_HIGH);
            // The scaled picture is stored in its former format, or as PNG when the block does not
            // know its type.
            const wxBitmapType type = picture->GetImageBlock().GetImageType() == wxBITMAP_TYPE_INVALID
                                          ? wxBITMAP_TYPE_PNG
                                          : picture->GetImageBlock().GetImageType();
            picture->GetImageBlock().MakeImageBlock(image, type);
            // The picture keeps a bitmap made from the old data, which has to go or the old size
            // could still be drawn.
            picture->ResetImageCache();
        }
        else if (wxRichTextCompositeObject* composite = qmDynamicCast<wxRichTextCompositeObject>(child))
            ContentFitPictures(composite, targetWidth);
    }
}
} // namespace

bool qmPlotweaveDocument::ConvertContentToRichText()
{
    bool changed = false;
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    ForEachCard([&](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        // Cards that already hold XML are passed over, so running the conversion again does not
        // convert them twice.
        if (card->IsContentXml())
            return;
        const wxString content = card->GetContent();
        if (content.empty())
            return;
        wxString text = content;
        // ConvertContentToPlainText ends each paragraph with two line breaks; halving them here
        // keeps empty paragraphs from appearing between the real ones. The change is made on a
        // copy.
        text.Replace("\n\n", "\n");
        wxRichTextBuffer buffer;
        bool converted = false;
        // With highlighting on, the text is read as a screenplay. Otherwise only text with both
        // "<" and ">" is tried as markup, and other cards stay plain.
        if (m_useHighlighting)
            converted = services.ScreenplayToRichText(text, buffer);
        else if (text.Find('<') != wxNOT_FOUND && text.Find('>') != wxNOT_FOUND)
            converted = services.FormatToRichText(text, buffer);
        wxString xml;
        // The doubled line breaks go only with a conversion that worked, never silently on their own.
        if (converted && ContentSaveXml(buffer, xml))
        {
            card->SetContent(xml);
            changed = true;
        }
    });
    Modify(changed);
    return changed;
}

bool qmPlotweaveDocument::ConvertContentToPlainText()
{
    if (!m_useHighlighting)
        return false;
    bool changed = false;
    ForEachCard([&](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        if (!card->IsContentXml())
            return;
        const wxString content = card->GetContent();
        wxRichTextBuffer buffer;
        // A card whose XML does not load keeps its content.
        if (!ContentLoadXml(content, buffer))
            return;
        wxString text;
        int index = 0;
        // The index advances in the loop header, so it stays the position of the child even when a
        // child that is no paragraph is skipped.
        for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
             node = node->GetNext(), index++)
        {
            wxRichTextParagraph* paragraph = qmDynamicCast<wxRichTextParagraph>(node->GetData());
            if (!paragraph)
                continue;
            text += ContentDecorate(paragraph->GetAttributes().GetParagraphStyleName(), buffer.GetParagraphText(index));
            // A heading "INT. HOUSE" followed by a cue "ANNA" gives "* INT. HOUSE\n\nANNA:\n\n";
            // the last paragraph gets its breaks too.
            text += "\n\n";
        }
        if (text != content)
        {
            card->SetContent(text);
            changed = true;
        }
    });
    Modify(changed);
    return changed;
}

void qmPlotweaveCard::PrepareContentBuffer(qmPlotweaveDocument* document, wxWindow* canvas)
{
    // Without a document the buffer is left as it is and may still be null after the call.
    if (!document)
        return;
    wxRichTextStyleSheet* displaySheet = document->GetDisplayStyleSheet();
    if (!m_contentBuffer)
        m_contentBuffer = new wxRichTextBuffer;
    m_contentBuffer->Clear();
    qmPlotweaveViewLink* view = canvas ? document->GetViewLink() : nullptr;
    // While this card is the current one, its editor's buffer is preferred to the stored content,
    // so the drawing can show edits not yet stored. Without a canvas the stored content is used.
    wxRichTextBuffer* live = view && view->GetCurrentCard() == this ? view->GetCardEditorBuffer() : nullptr;
    if (live)
        m_contentBuffer->Copy(*live);
    else if (!m_content.empty())
        ContentLoadXml(m_content.Get(), *m_contentBuffer);

    const qmPlotweaveVisualProperties& props = document->GetVisualProperties();
    // Set after the content is loaded and before the layout, because the label font decides how
    // the text is measured and wrapped.
    wxRichTextAttr basic;
    basic.SetTextColour(props.m_cardLabelColour);
    basic.SetFontFaceName(props.m_cardLabelFont.GetFaceName());
    basic.SetFontPointSize(props.m_cardLabelFont.GetPointSize());
    m_contentBuffer->SetBasicStyle(basic);
    if (displaySheet)
    {
        m_contentBuffer->SetStyleSheet(displaySheet);
        qmGetPlotweaveServices().ApplyStyleSheetToBuffer(*m_contentBuffer, *displaySheet);
    }
    const int targetWidth = props.GetCardWidth() - 8;
    // A card width of 200 allows pictures up to 192 wide; at a card width of 8 or less there is no
    // usable target and scaling is skipped. Only this drawing buffer is scaled, not the stored
    // content.
    if (targetWidth > 0)
        ContentFitPictures(m_contentBuffer, targetWidth);

    // Styles and pictures have changed sizes by now, so the layout must work out everything again.
    m_contentBuffer->Invalidate(wxRICHTEXT_ALL);
    // Text is measured against the screen, so the layout works without a canvas.
    wxScreenDC dc;
    wxRichTextDrawingContext context(m_contentBuffer);
    const wxRect rect(0, 0, props.GetCardWidth(), props.GetCardHeight());
    // Lines wrap at the card's width, while the height may grow past the card's.
    m_contentBuffer->Layout(dc, context, rect, rect, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
    m_contentBuffer->Invalidate(wxRICHTEXT_NONE);
    // Set last: from here on EnsureContentBuffer reuses the buffer until the flag is cleared.
    m_contentBufferValid = true;
}

void qmPlotweaveCard::EnsureContentBuffer(qmPlotweaveDocument* document, wxWindow* canvas)
{
    // Lays the content out on first need and afterwards only when the buffer has been marked
    // invalid.
    if (!m_contentBuffer || !m_contentBufferValid)
        PrepareContentBuffer(document, canvas);
}

wxString qmPlotweaveCard::GetReportText(qmPlotweaveDocument* document, qmPlotweaveLevel* level)
{
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    const wxString templateName = services.ReadSettingString("Misc/ReportStyle", wxEmptyString);
    // With no report style set the text is empty and the report service is not called.
    if (templateName.empty())
        return wxString();
    return services.GetCardReportText(templateName, document, level, this);
}
