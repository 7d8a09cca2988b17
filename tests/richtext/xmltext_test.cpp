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

// The toolkit's loader converts colour values two characters at a time and asserts on anything but capital
// hexadecimal digits: stored documents with other values are refused as damaged before it sees them,
// whether a character is written out or as a character reference, in text, box and property colours alike.
TEST(RichTextXmlText, ColourValuesTheLoaderCannotConvertAreRefused)
{
    const auto document = [](const wxString& paragraphAttributes, const wxString& extra = wxString()) {
        return wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
                   "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout><paragraph") +
               paragraphAttributes + wxS("><text>Caf\u00e9 words</text></paragraph>") + extra +
               wxS("</paragraphlayout></richtext>");
    };
    const struct
    {
        const char* what;
        wxString xml;
        bool loads;
    } cases[] = {
        {"plain colours", document(wxS(" textcolor=\"#FF0000\" bgcolor=\"#00FF7F\"")), true},
        {"no colour", document(wxString()), true},
        {"small letters", document(wxS(" bgcolor=\"#00ff7f\"")), false},
        {"letters beyond F", document(wxS(" textcolor=\"#GG0000\"")), false},
        {"a colour name", document(wxS(" textcolor=\"red\"")), false},
        {"a letter beyond ASCII", document(wxS(" textcolor=\"#\u00e9\u00e9\u00e9\"")), false},
        {"a character reference", document(wxS(" textcolor=\"#&#xE9;00000\"")), false},
        {"too few digits", document(wxS(" bgcolor=\"#12\"")), false},
        {"a box colour", document(wxS(" border-left-color=\"\u20ac12345\"")), false},
        {"a colour property",
         document(wxString(), wxS("<properties><property name=\"shade\" type=\"wxColour\" value=\"#\u00fc\u00fc\u00fc\"/>"
                                  "</properties>")),
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxRichTextBuffer buffer;
        EXPECT_EQ(LoadBufferFromXMLString(buffer, c.xml), c.loads);
        if (c.loads)
            EXPECT_EQ(buffer.GetText(), wxS("Caf\u00e9 words"));
    }
}
