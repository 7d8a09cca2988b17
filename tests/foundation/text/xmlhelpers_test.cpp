/*
 * Checks the helpers that find child elements in an XML tree and collect their text. One test
 * parses a small document with mixed content; the other builds nodes by hand, to get a text node
 * and an element with the same name.
 */
#include <gtest/gtest.h>

#include "foundation/text/xmlhelpers.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace {
wxXmlDocument Parse(const char* xml)
{
    wxXmlDocument doc;
    wxStringInputStream in(wxString::FromUTF8(xml));
    // A failed load marks the test as failed but does not stop it, so the document is returned
    // either way.
    EXPECT_TRUE(doc.Load(in));
    return doc;
}
} // namespace

TEST(XmlHelpers, TextsAndChildren)
{
    wxXmlDocument doc = Parse("<r>a<e>b<!-- no --></e><![CDATA[c]]><name>one\\ntwo\\x\\</name>"
                              "<name>x</name><name></name><name>y</name></r>");
    wxXmlNode* root = doc.GetRoot();
    // The text comes from the root itself, from inside the nested element and from the CDATA
    // section; the comment is left out.
    EXPECT_EQ(wxGetXmlNodeText(root).Left(3), "abc");
    EXPECT_EQ(wxGetXmlNodeText(NULL), "");
    EXPECT_TRUE(wxHasXmlChildElement(root, "e"));
    EXPECT_FALSE(wxHasXmlChildElement(root, "missing"));
    EXPECT_EQ(wxGetXmlChildText(root, "missing"), "");
    EXPECT_EQ(wxGetXmlChildText(root, "e"), "b");
    // Backslash and n become a line break, while an unknown escape and a lone backslash at the end
    // stay as typed.
    EXPECT_EQ(wxGetXmlChildTextUnescaped(root, "name"), "one\ntwo\\x\\");

    const wxArrayString texts = wxGetXmlChildTexts(root, "name");
    // There are four name elements, but the empty one adds no entry.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "x");
    EXPECT_EQ(texts[2], "y");
}

TEST(XmlHelpers, ElementLookupSkipsOtherNodeTypes)
{
    // The root owns the nodes added to it and deletes them, so the test must not.
    wxXmlNode root(wxXML_ELEMENT_NODE, "root");
    wxXmlNode* text = new wxXmlNode(wxXML_TEXT_NODE, "item", "words");
    wxXmlNode* element = new wxXmlNode(wxXML_ELEMENT_NODE, "item");
    root.AddChild(text);
    root.AddChild(element);
    EXPECT_EQ(wxFindXmlChildElement(&root, "item"), element);
    // The lookups by node take the first match of whatever type, here the text node added first.
    EXPECT_EQ(wxFindXmlChildNode("item", &root), text);
    EXPECT_EQ(wxFindXmlChild("item", &root), text);
    EXPECT_EQ(wxFindXmlChildElement(&root, "ITEM"), nullptr);
}
