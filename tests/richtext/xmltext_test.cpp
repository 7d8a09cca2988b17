#include "richtext/xmltext.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

namespace {

TEST(RichTextXmlText, AppendParagraphsToAnEmptyDocument)
{
    wxArrayString lines;
    lines.Add("First line");
    lines.Add("Second & last");
    const wxString xml = AppendParagraphsToXML(wxString(), lines, "Body", nullptr);
    ASSERT_TRUE(xml.StartsWith("<?xml"));
    EXPECT_EQ(GetPlainTextFromXML(xml), "First line\nSecond & last");
    // Exactly the two new paragraphs, each naming the style.
    wxString rest = xml;
    EXPECT_EQ(rest.Replace("<paragraph parstyle=\"Body\">", ""), 2u) << xml;
    EXPECT_FALSE(rest.Contains("<paragraph>") || rest.Contains("<paragraph ")) << xml;

    // Appending again keeps what was there.
    wxArrayString more;
    more.Add("Third");
    const wxString longer = AppendParagraphsToRichTextXml(xml, more, "Body", nullptr);
    EXPECT_EQ(GetPlainTextFromXML(longer), "First line\nSecond & last\nThird");
}

TEST(RichTextXmlText, StyleSheetIsApplied)
{
    wxRichTextStyleSheet sheet;
    auto* body = new wxRichTextParagraphStyleDefinition("Body");
    wxRichTextAttr attr;
    attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    body->SetStyle(attr);
    sheet.AddParagraphStyle(body);

    wxArrayString lines;
    lines.Add("Centred");
    const wxString xml = AppendParagraphsToXML(wxString(), lines, "Body", &sheet);
    EXPECT_TRUE(xml.Contains("alignment=\"2\"")) << xml;
}

TEST(RichTextXmlText, FailuresLeaveTheTextAlone)
{
    wxArrayString lines;
    lines.Add("x");
    const wxString broken = "<?xml version=\"1.0\"?><richtext><paragraphlayout";
    EXPECT_EQ(AppendParagraphsToXML(broken, lines, "Body", nullptr), broken);
    EXPECT_EQ(GetPlainTextFromXML(broken), "");
    EXPECT_EQ(GetPlainTextFromXML("just text <?xml"), "just text <?xml");
}

TEST(RichTextXmlText, BufferToStringDecodesUTF8)
{
    wxRichTextBuffer buffer;
    buffer.AddParagraph(wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x94 \xE6\x97\xA5"));
    wxString xml;
    ASSERT_TRUE(SaveBufferToXMLString(buffer, xml));
    EXPECT_TRUE(xml.StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml;
    EXPECT_EQ(GetPlainTextFromXML(xml), wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x94 \xE6\x97\xA5"));
    wxString viaAlias;
    EXPECT_TRUE(wxRichTextBufferToXmlString(buffer, viaAlias));
    EXPECT_EQ(viaAlias, xml);
}

} // namespace
