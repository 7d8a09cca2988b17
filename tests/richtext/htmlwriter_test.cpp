// The HTML writer escapes the document's text and the attribute values it copies, keeping its own markup.
#include "richtext/htmlwriter.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

namespace
{
wxString HtmlWriterTestSave(wxRichTextBuffer& buffer)
{
    qmRichTextHtmlHandler writer;
    // Without header and footer the checks see only the markup written for the buffer's own
    // content.
    writer.SetFlags(wxRICHTEXT_HANDLER_NO_HEADER_FOOTER);
    wxString html;
    wxStringOutputStream out(&html, wxConvUTF8);
    EXPECT_TRUE(writer.SaveFile(&buffer, out));
    return html;
}

TEST(RichTextHtmlWriter, TextAndAttributeValuesAreEscapedAndTheDocumentIsUnchanged)
{
    struct Case
    {
        const char* text;
        const char* expected;
        const char* absent;
    };
    // The third row holds text that already looks like an entity. Its ampersand is escaped again,
    // so the reader sees what was typed; the last row shows that text without special characters
    // gains no entity.
    const Case cases[] = {
        {"a<b & c", "a&lt;b &amp; c", "a<b"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;", "<script>"},
        {"&amp; stays as typed", "&amp;amp; stays as typed", "\n&amp; stays"},
        {"say \"hi\"", "say &quot;hi&quot;", "\"hi\""},
        {"plain words", "plain words", "&amp;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxRichTextBuffer buffer;
        buffer.AddParagraph(wxString::FromUTF8(c.text));
        const wxString html = HtmlWriterTestSave(buffer);
        EXPECT_TRUE(html.Contains(wxString::FromUTF8(c.expected))) << html;
        EXPECT_FALSE(html.Contains(wxString::FromUTF8(c.absent))) << html;
        // Escaping belongs to the output alone, so the buffer must still hold the raw characters
        // after saving.
        EXPECT_EQ(buffer.GetText(), wxString::FromUTF8(c.text));
    }
}

TEST(RichTextHtmlWriter, IntendedMarkupStaysAndLinkTargetsAndFontNamesAreEscaped)
{
    wxRichTextBuffer buffer;
    // Range ends are inclusive: 0 to 4 covers "x > y" and 5 to 8 covers "here", so the two styles
    // meet without overlapping.
    buffer.AddParagraph("x > yhere");
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    bold.SetFontFaceName("Odd\"Face<");
    buffer.SetStyle(wxRichTextRange(0, 4), bold);
    wxRichTextAttr link;
    link.SetURL("http://example.invalid/?a=1&b=\"2\"");
    buffer.SetStyle(wxRichTextRange(5, 8), link);
    const wxString html = HtmlWriterTestSave(buffer);
    EXPECT_TRUE(html.Contains("<b>")) << html;
    EXPECT_TRUE(html.Contains("x &gt; y")) << html;
    EXPECT_TRUE(html.Contains("href=\"http://example.invalid/?a=1&amp;b=&quot;2&quot;\"")) << html;
    EXPECT_TRUE(html.Contains("Odd&quot;Face&lt;")) << html;
    // A raw quote here would end the attribute value early.
    EXPECT_FALSE(html.Contains("Odd\"Face")) << html;
}

// A capitals run is written in capitals with its entities as they are: "&" in a scene heading styled as
// capitals once came out as "&AMP;", whether the capitals were the run's own or its paragraph's.
TEST(RichTextHtmlWriter, CapitalsRunsKeepTheirEntities)
{
    for (bool onParagraph : {false, true})
    {
        SCOPED_TRACE(onParagraph ? "paragraph capitals" : "run capitals");
        wxRichTextBuffer buffer;
        buffer.AddParagraph("ext. harbour & docks <dawn>");
        wxRichTextAttr capitals;
        // The flags say which effects the attribute specifies and the effects give their values,
        // so both must be set for capitals to count.
        capitals.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
        capitals.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
        if (onParagraph)
        {
            // The run itself gets no capitals on this path, so the writer has to combine paragraph
            // and run attributes to find them. Applying to a copy keeps the paragraph's other
            // attributes.
            auto* paragraph = buffer.GetParagraphAtLine(0);
            ASSERT_TRUE(paragraph);
            wxRichTextAttr attr = paragraph->GetAttributes();
            attr.Apply(capitals);
            paragraph->SetAttributes(attr);
        }
        else
            buffer.SetStyle(wxRichTextRange(0, 27), capitals);
        const wxString html = HtmlWriterTestSave(buffer);
        EXPECT_TRUE(html.Contains("EXT. HARBOUR &amp; DOCKS &lt;DAWN&gt;")) << html;
        EXPECT_FALSE(html.Contains("&AMP;")) << html;
        // Capitals are a display effect; the stored text stays in lower case.
        EXPECT_EQ(buffer.GetText(), "ext. harbour & docks <dawn>");
    }
}
} // namespace
