#include "foundation/files/checkedxml.h"

#include "foundation/encodings/encodingdetect.h"
#include "foundation/files/textfiles.h"
#include "support/tempdir.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::string CheckedXmlNested(int depth, const std::string& head = "<?xml version=\"1.0\"?>\n")
{
    std::string xml = head;
    for (int i = 0; i < depth; ++i)
        xml += "<a>";
    xml += "words";
    for (int i = 0; i < depth; ++i)
        xml += "</a>";
    return xml;
}

std::string CheckedXmlRichText(const std::string& paragraphAttributes, int boxes = 0)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
                      "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout>";
    for (int i = 0; i < boxes; ++i)
        xml += "<paragraphlayout>";
    xml += "<paragraph" + paragraphAttributes + "><text>harbour</text></paragraph>";
    for (int i = 0; i < boxes; ++i)
        xml += "</paragraphlayout>";
    return xml + "</paragraphlayout></richtext>";
}

std::string CheckedXmlUtf16LittleEndian(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (char c : ascii)
    {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}
} // namespace

// The count must be the parser's: markup it skips (comments, CDATA, processing instructions, quoted values,
// a document type with its own subset) may hold anything, and text before the first element cannot lower
// the count of what follows. Each case nests three elements deep, so a limit of two refuses it.
TEST(CheckedXml, NestingIsCountedAsTheParserSeesTags)
{
    const struct
    {
        const char* what;
        std::string xml;
        bool deeperThanTwo;
    } cases[] = {
        {"plain", "<r><a><b/></a></r>", false},
        {"three deep", "<r><a><b></b></a></r>", true},
        {"end tags in a comment", "<r><!-- </r></r></r> --><a><b></b></a></r>", true},
        {"end tags in CDATA", "<r><![CDATA[</r></r></r>]]><a><b></b></a></r>", true},
        {"a closing mark in a quoted value", "<r x=\"/>\" y='>'><a><b></b></a></r>", true},
        {"stray end tags first", "</x></x></x><r><a><b></b></a></r>", true},
        {"a processing instruction", "<?pi </r></r> ?><r><a><b></b></a></r>", true},
        {"a document type with markup in its literals",
         "<!DOCTYPE r [<!ENTITY e \"x>y<!--\"><!-- ' --><?p > ?>]><r><a><b></b></a></r>", true},
        {"UTF-16", CheckedXmlUtf16LittleEndian("<r><a><b></b></a></r>"), true},
        {"UTF-16 within", CheckedXmlUtf16LittleEndian("<r><a><b/></a></r>"), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.deeperThanTwo, wxXmlNestsTooDeeply(c.xml.data(), c.xml.size(), 2));
        if (c.xml[0] != '\xFF')
        {
            EXPECT_EQ(c.deeperThanTwo, wxXmlNestsTooDeeply(wxString::FromUTF8(c.xml.data(), c.xml.size()), 2));
        }
    }
    bool declares = false;
    const std::string typed = "<!DOCTYPE r><r/>";
    EXPECT_FALSE(wxXmlNestsTooDeeply(typed.data(), typed.size(), 2, &declares));
    EXPECT_TRUE(declares);
}

// A text nested 200,000 deep made the toolkit's reader exhaust the stack freeing its tree; every loader
// refuses it before the toolkit sees it, and one at the limit still loads whole.
TEST(CheckedXml, TextsNestedBeyondTheLimitAreRefusedBeforeParsing)
{
    const std::string atLimit = CheckedXmlNested(qmXML_MAX_DEPTH);
    const std::string beyond = CheckedXmlNested(qmXML_MAX_DEPTH + 1);
    const std::string deep = CheckedXmlNested(200000);
    {
        wxXmlDocument document;
        ASSERT_TRUE(wxLoadXmlChecked(document, atLimit));
        int depth = 0;
        for (const wxXmlNode* node = document.GetRoot(); node && node->GetType() == wxXML_ELEMENT_NODE;
             node = node->GetChildren())
            ++depth;
        EXPECT_EQ(qmXML_MAX_DEPTH, depth);
    }
    for (const std::string* refused : {&beyond, &deep})
    {
        wxXmlDocument document;
        EXPECT_FALSE(wxLoadXmlChecked(document, *refused));
        EXPECT_FALSE(wxLoadXmlTextChecked(document, wxString::FromUTF8(refused->data(), refused->size())));
        wxMemoryInputStream in(refused->data(), refused->size());
        EXPECT_FALSE(wxLoadXmlStreamChecked(document, in));
        EXPECT_FALSE(document.IsOk());
    }
    // A reader with its own limit.
    wxXmlDocument document;
    EXPECT_FALSE(wxLoadXmlChecked(document, CheckedXmlNested(65), 0, 64));
    EXPECT_TRUE(wxLoadXmlChecked(document, CheckedXmlNested(64), 0, 64));

    // Re-saving an XML file as UTF-8 leaves a refused file as it was.
    qmTempDir folder;
    const wxString path = folder.Write("deep.xml", deep);
    EXPECT_FALSE(wxResaveXmlFileAsUtf8(path));
    EXPECT_EQ(deep, qmReadFileBytes(path));
    const wxString shallow = folder.Write("shallow.xml", atLimit);
    EXPECT_TRUE(wxResaveXmlFileAsUtf8(shallow));
}

// Rich-text XML reaches the toolkit's loader by three roads: the checked loader, the plain text of a card or
// note, and loading by type through the handler the program registers (a text scrap's Import). Each
// refuses a text nested too deeply or naming a colour the toolkit's converter asserts on, and leaves the
// buffer as it was; a sound text loads on each.
TEST(CheckedXml, RichTextIsCheckedOnEveryRoad)
{
    const struct
    {
        const char* what;
        std::string xml;
        bool sound;
    } cases[] = {
        {"sound", CheckedXmlRichText(" textcolor=\"#1A2B3C\""), true},
        {"boxes within the limit", CheckedXmlRichText("", 40), true},
        {"boxes beyond the limit", CheckedXmlRichText("", qmXML_MAX_DEPTH), false},
        {"a colour beyond ASCII", CheckedXmlRichText(" textcolor=\"#\xE4\xB8\x80" "000\""), false},
    };
    std::unique_ptr<wxRichTextXMLHandler> registered(wxNewCheckedRichTextXmlHandler());
    ASSERT_EQ(wxRICHTEXT_TYPE_XML, registered->GetType());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.sound, wxRichTextXmlIsSound(c.xml.data(), c.xml.size()));
        const wxString text = wxString::FromUTF8(c.xml.data(), c.xml.size());
        EXPECT_EQ(c.sound ? wxString("harbour") : wxString(), RichTextXmlToPlainText(text).Strip(wxString::both));
        {
            wxRichTextBuffer buffer;
            buffer.AddParagraph("kept");
            wxRichTextXMLHandler plain;
            wxMemoryInputStream in(c.xml.data(), c.xml.size());
            EXPECT_EQ(c.sound, wxLoadRichTextXmlChecked(plain, buffer, in));
            EXPECT_EQ(c.sound ? wxString("harbour") : wxString("kept"), buffer.GetText().Strip(wxString::both));
        }
        {
            wxRichTextBuffer buffer;
            buffer.AddParagraph("kept");
            wxMemoryInputStream in(c.xml.data(), c.xml.size());
            EXPECT_EQ(c.sound, registered->LoadFile(&buffer, in));
            EXPECT_EQ(c.sound ? wxString("harbour") : wxString("kept"), buffer.GetText().Strip(wxString::both));
        }
    }
}

namespace
{
// A picture of random pixels (PNG squeezes it little), as the bytes a pasted picture is kept in.
wxRichTextImageBlock CheckedXmlPicture(int width, int height, unsigned seed)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(width, height);
    unsigned char* pixels = image.GetData();
    for (int i = 0; i < width * height * 3; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        pixels[i] = static_cast<unsigned char>(seed >> 16);
    }
    wxRichTextImageBlock block;
    block.MakeImageBlock(image, wxBITMAP_TYPE_PNG);
    return block;
}

std::string CheckedXmlBlockBytes(const wxRichTextImageBlock& block)
{
    return std::string(reinterpret_cast<const char*>(block.GetData()), block.GetDataSize());
}

// The pictures of the buffer, depth first, as their bytes.
void CheckedXmlPictures(wxRichTextCompositeObject& box, std::vector<std::string>& found)
{
    for (wxRichTextObjectList::compatibility_iterator node = box.GetChildren().GetFirst(); node; node = node->GetNext())
    {
        if (auto* picture = wxDynamicCast(node->GetData(), wxRichTextImage))
            found.push_back(CheckedXmlBlockBytes(picture->GetImageBlock()));
        else if (auto* inner = wxDynamicCast(node->GetData(), wxRichTextCompositeObject))
            CheckedXmlPictures(*inner, found);
    }
}
} // namespace

// Pictures are read apart from the rest of the XML (the toolkit's reader took seconds over one photograph):
// every picture comes back byte for byte, in its place, on both loading roads, one inside a text box too;
// the words around them and a writer's typed "<data>" stay as they were.
TEST(CheckedXml, PicturesComeBackWholeInTheirPlaces)
{
    const wxRichTextImageBlock photograph = CheckedXmlPicture(400, 300, 7);
    const wxRichTextImageBlock small = CheckedXmlPicture(6, 4, 11);
    ASSERT_TRUE(photograph.IsOk() && small.IsOk());
    std::string xml;
    {
        wxRichTextBuffer buffer;
        buffer.AddParagraph("harbour <data>414243</data>");
        auto* pictured = new wxRichTextParagraph(&buffer);
        pictured->AppendChild(new wxRichTextImage(photograph, pictured));
        buffer.AppendChild(pictured);
        buffer.AddParagraph("between");
        auto* holder = new wxRichTextParagraph(&buffer);
        auto* box = new wxRichTextBox(holder);
        auto* boxed = new wxRichTextParagraph(box);
        boxed->AppendChild(new wxRichTextPlainText("boxed", boxed));
        boxed->AppendChild(new wxRichTextImage(small, boxed));
        box->AppendChild(boxed);
        holder->AppendChild(box);
        buffer.AppendChild(holder);
        buffer.AddParagraph("after");
        buffer.UpdateRanges();
        wxRichTextXMLHandler handler;
        wxMemoryOutputStream out;
        ASSERT_TRUE(handler.SaveFile(&buffer, out));
        xml.resize(out.GetSize());
        out.CopyTo(&xml[0], xml.size());
    }
    const std::vector<std::string> expected = {CheckedXmlBlockBytes(photograph), CheckedXmlBlockBytes(small)};
    std::unique_ptr<wxRichTextXMLHandler> registered(wxNewCheckedRichTextXmlHandler());
    for (int road = 0; road < 2; ++road)
    {
        SCOPED_TRACE(road == 0 ? "checked loader" : "registered handler");
        wxRichTextBuffer buffer;
        wxMemoryInputStream in(xml.data(), xml.size());
        if (road == 0)
        {
            wxRichTextXMLHandler plain;
            ASSERT_TRUE(wxLoadRichTextXmlChecked(plain, buffer, in));
        }
        else
            ASSERT_TRUE(registered->LoadFile(&buffer, in));
        std::vector<std::string> found;
        CheckedXmlPictures(buffer, found);
        ASSERT_EQ(expected.size(), found.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_TRUE(expected[i] == found[i]) << "picture " << i << " came back changed";
        const wxString text = buffer.GetText();
        for (const char* words : {"harbour <data>414243</data>", "between", "boxed", "after"})
            EXPECT_NE(wxNOT_FOUND, text.Find(words)) << words;
    }
    EXPECT_TRUE(wxRichTextXmlIsSound(xml.data(), xml.size()));
}
