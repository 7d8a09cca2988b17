#include "richtext/xmltext.h"
#include "richtext/worditerator.h"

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

// Text decoded from damaged bytes without checks can hold code points that name no character (the bytes
// F4 9C 90 93 decode to U+13C413); turning such text back into bytes asserts. The XML readers refuse it
// as damaged and leave it alone, while the characters at the edges of the valid ranges still load.
TEST(RichTextXmlText, CodePointsThatNameNoCharacterAreRefused)
{
    const wxString head = wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
                              "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout><paragraph><text>a");
    const wxString tail = wxS("b</text></paragraph></paragraphlayout></richtext>");
    const struct
    {
        wxUint32 code;
        bool loads;
    } cases[] = {
        {0x13C413, false}, {0x110000, false}, {0xD800, false}, {0xDFFF, false},
        {0x10FFFF, true},  {0xD7FF, true},    {0xE000, true},  {0xFFFD, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        wxString character;
        character.append(1, static_cast<wchar_t>(c.code));
        ASSERT_EQ(character.length(), 1u);
        const wxString xml = head + character + tail;

        wxRichTextBuffer buffer;
        buffer.AddParagraph(wxS("kept"));
        EXPECT_EQ(LoadBufferFromXMLString(buffer, xml), c.loads);
        EXPECT_EQ(GetPlainTextFromXML(xml), c.loads ? wxS("a") + character + wxS("b") : wxString());
        wxArrayString lines;
        lines.Add(wxS("more"));
        const wxString appended = AppendParagraphsToXML(xml, lines, wxS("Body"), nullptr);
        if (c.loads)
            EXPECT_EQ(GetPlainTextFromXML(appended), wxS("a") + character + wxS("b\nmore"));
        else
        {
            EXPECT_EQ(buffer.GetText(), wxS("kept"));
            EXPECT_EQ(appended, xml);
        }
        wxString flattened = xml;
        EXPECT_EQ(FlattenXmlNamespaces(flattened), c.loads);
        if (!c.loads)
            EXPECT_EQ(flattened, xml);
    }
}
