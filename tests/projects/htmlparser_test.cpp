/*
 * Runs markup through the base parser and the XML helper parser and checks the tree, the written
 * text and the limits. Trees are mostly compared as a one-line dump and output is captured in
 * memory, so one table row can state input, result, tree and written form. The two parsers differ
 * in which tags count as containers, so a row names the parser it needs. The later tests cover
 * depth, long runs of siblings, changes to the tree, file decoding and the replacing of files.
 */
#include "projects/htmlparser.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

namespace
{
// A one-line picture of a tree: <name(attrs)> opening, </name> closing, !name directive,
// ?name declaration, T(text); a node's children follow it in braces.
wxString HtmlParserTestDump(const pmHtmlNode* node)
{
    wxString out;
    // Siblings are walked in a loop and children by recursion, so the dump of a node also shows
    // whatever follows it.
    for (; node; node = node->GetNextSibling())
    {
        if (!out.empty())
            out += " ";
        wxString attributes;
        for (int i = 0; i < node->GetAttributeCount(); ++i)
        {
            const pmHtmlNodeAttribute* attribute = node->GetAttribute(i);
            attributes += (i ? "," : "") + attribute->GetName();
            // An attribute without a value prints as its bare name, as checked does in the table
            // below.
            if (!attribute->GetValue().empty())
                attributes += "=" + attribute->GetValue();
        }
        if (!attributes.empty())
            attributes = "(" + attributes + ")";
        switch (node->GetKind())
        {
        case pmHtmlNodeKind::Text: out += "T(" + node->GetTextValue() + ")"; break;
        case pmHtmlNodeKind::TopLevel: out += "TOP"; break;
        case pmHtmlNodeKind::OpenTag: out += "<" + node->GetName() + attributes + ">"; break;
        case pmHtmlNodeKind::CloseTag: out += "</" + node->GetName() + ">"; break;
        case pmHtmlNodeKind::Directive: out += "!" + node->GetName() + attributes; break;
        case pmHtmlNodeKind::XmlDeclaration: out += "?" + node->GetName() + attributes; break;
        }
        if (node->GetFirstChild())
            out += "{" + HtmlParserTestDump(node->GetFirstChild()) + "}";
    }
    return out;
}

std::string HtmlParserTestWrite(pmSimpleHtmlParser& parser)
{
    wxMemoryOutputStream out;
    parser.Write(out);
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

struct HtmlParserCase
{
    const char* input;
    // True picks pmXMLHelperParser, false the base pmSimpleHtmlParser.
    bool helper;
    // What ParseString returns; false does not mean an empty tree, since what was read before the
    // fault is kept.
    bool parsed;
    const char* tree;    // children of the root
    const char* written;
};
} // namespace

TEST(PmSimpleHtmlParser, ParsesAndWritesBackTheCases)
{
    // Some rows fix behaviour that is easy to miss. An unclosed comment swallows the rest of the
    // text. Single quotes are ordinary characters, so they end up in the value and are escaped on
    // writing. A numeric entity is not decoded, so its ampersand is escaped and &#65; leaves as
    // &amp;#65;. A closing value tag with nothing open ends the parse with false and keeps the
    // path read before it. A closing tag with extra text inside leaves its > behind as text.
    const HtmlParserCase cases[] = {
        {"", false, true, "", ""},
        {"<!-- x -->a<!-- y -->", false, true, "T(a)", "a"},
        {"a<!-- x <b>c</b>", false, true, "T(a)", "a"},
        {"<?xml version=\"1.0\" ?>", true, true, "?xml(version=1.0,?)", "<?xml version=\"1.0\" ?>\n\n"},
        {"<?XML version=\"1.0\"?>", true, true, "?XML(version=1.0,?)", "<?XML version=\"1.0\" ?>\n\n"},
        {"<?php x ?>", true, true, "<(?php,x,?)>", "< ?php x ?>"},
        {"<!DOCTYPE html>", true, true, "!DOCTYPE(html)", "<!DOCTYPE html>\n"},
        {"<br/>", true, true, "<br(/)>", "<br />"},
        {"<input name='x' checked 5 \"q\" v=w>", true, true, "<input(name='x',checked,5,q,v=w)>",
         "<input name=\"&apos;x&apos;\" checked 5 q v=\"w\">"},
        {"&#65;", false, true, "T(&#65;)", "&amp;#65;"},
        {"&lt;b&gt; &amp;lt;", false, true, "T(<b> &lt;)", "&lt;b&gt; &amp;lt;"},
        {"<p>a<p>b", false, true, "<p> T(a) <p> T(b)", "<p>a\t<p>b"},
        {"<div>a</div>", false, true, "<div> T(a) </div>", "<div>a</div>\n"},
        {"<path name=\"a\"></path></value><path name=\"b\"></path>", true, false, "<path(name=a)> </path>",
         "<path name=\"a\"></path>\n"},
        {"<path name=\"a\"><value name=\"v\" type=\"string\">x</value><b>", true, true,
         "<path(name=a)>{<value(name=v,type=string)> T(x) </value> <b>}",
         "<path name=\"a\">\n\t<value name=\"v\" type=\"string\">x</value>\n\t<b>"},
        {"<value>x</value >", true, true, "<value> T(x) </value>", "<value>x</value>\n"},
        {"<value>x</value x>", true, true, "<value> T(x) </value> T(>)", "<value>x</value>\n&gt;"},
        {"hello <x> ", true, true, "T(hello ) <x> T()", "hello <x>"},
        {"<path name=\"G\">\r\n\t<path name=\"S\"></path>\r\n</path>", true, true,
         "<path(name=G)>{<path(name=S)> </path>} </path>",
         "<path name=\"G\">\n\t<path name=\"S\"></path>\n</path>\n"},
    };
    for (const HtmlParserCase& test : cases)
    {
        SCOPED_TRACE(test.input);
        pmSimpleHtmlParser base;
        pmXMLHelperParser helper;
        pmSimpleHtmlParser& parser = test.helper ? helper : base;
        EXPECT_EQ(test.parsed, parser.ParseString(test.input));
        ASSERT_NE(nullptr, parser.GetTopLevel());
        EXPECT_EQ("TOPLEVEL", parser.GetTopLevel()->GetName());
        EXPECT_EQ(wxString(test.tree), HtmlParserTestDump(parser.GetTopLevel()->GetFirstChild()));
        EXPECT_EQ(std::string(test.written), HtmlParserTestWrite(parser));
    }
}

TEST(PmSimpleHtmlParser, ContainerTests)
{
    pmSimpleHtmlParser base;
    pmXMLHelperParser helper;
    // These nodes live on the stack and belong to no tree. Names are matched without regard to
    // case, and a closing tag counts the same as an opening one.
    pmHtmlNode p("p", pmHtmlNodeKind::OpenTag), div("div", pmHtmlNodeKind::OpenTag);
    pmHtmlNode path("PATH", pmHtmlNodeKind::OpenTag), value("Value", pmHtmlNodeKind::CloseTag);
    EXPECT_FALSE(base.IsContainerTag(&p));
    EXPECT_TRUE(base.IsContainerTag(&div));
    EXPECT_FALSE(helper.IsContainerTag(&div));
    EXPECT_TRUE(helper.IsContainerTag(&path));
    EXPECT_TRUE(helper.IsContainerTag(&value));
}

TEST(PmSimpleHtmlParser, EntitiesInTheirOrder)
{
    // The ampersand has to be replaced first when escaping, or the one in &gt; would be escaped a
    // second time.
    EXPECT_EQ("&amp;&gt;&lt;&quot;&apos;", pmSimpleHtmlParser::EscapeEntities("&><\"'"));
    EXPECT_EQ("&><\"'", pmSimpleHtmlParser::UnescapeEntities("&amp;&gt;&lt;&quot;&apos;"));
    // Here the ampersand has to come last: decoded first, &amp;lt; would turn into &lt; and then
    // into a bare less-than sign.
    EXPECT_EQ("&lt;", pmSimpleHtmlParser::UnescapeEntities("&amp;lt;"));
}

TEST(PmSimpleHtmlParser, DeepNestingIsRefusedWithoutCrashing)
{
    pmSimpleHtmlParser base;
    // Far beyond the limit: the parser has to give up by its depth count before recursion uses up
    // the stack.
    wxString deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_FALSE(base.ParseString(deep));

    // Exactly pmHTML_MAX_DEPTH levels are still accepted, so the limit is inclusive.
    wxString allowed;
    for (int i = 0; i < pmHTML_MAX_DEPTH; ++i)
        allowed += "<a>";
    EXPECT_TRUE(base.ParseString(allowed));

    pmXMLHelperParser helper;
    wxString paths;
    for (int i = 0; i < 100000; ++i)
        paths += "<path name=\"x\">";
    EXPECT_FALSE(helper.ParseString(paths));
}

TEST(PmSimpleHtmlParser, LongRunsOfSiblingsAreFreedWithoutRecursion)
{
    pmSimpleHtmlParser parser;
    // These tags become siblings, not levels, so the depth limit does not apply; freeing them with
    // one nested call per sibling could overflow the stack.
    wxString flat;
    for (int i = 0; i < 200000; ++i)
        flat += "<p>";
    EXPECT_TRUE(parser.ParseString(flat));
    EXPECT_EQ(200000, parser.GetTopLevel()->GetChildCount());
    parser.Clear();
    EXPECT_EQ(nullptr, parser.GetTopLevel());
}

TEST(PmSimpleHtmlParser, EveryWriteStartsItsOwnIndentation)
{
    pmXMLHelperParser unbalanced;
    // The tags stay unclosed, so this write ends while still indented. The next parser is a
    // separate object and must start at the margin all the same, which catches an indentation
    // level kept outside the parser.
    unbalanced.ParseString("<path name=\"a\"><path name=\"b\"><value name=\"v\" type=\"string\">x");
    HtmlParserTestWrite(unbalanced);
    pmXMLHelperParser balanced;
    balanced.ParseString("<path name=\"G\"><value name=\"v\" type=\"string\">x</value></path>");
    EXPECT_EQ("<path name=\"G\">\n\t<value name=\"v\" type=\"string\">x</value>\n</path>\n",
              HtmlParserTestWrite(balanced));
}

TEST(PmSimpleHtmlParser, NodeOperations)
{
    pmXMLHelperParser parser;
    ASSERT_TRUE(parser.ParseString("<a x=\"1\"><b id=\"k\">t1</b><c>t2</c></a>"));
    pmHtmlNode* a = parser.GetTopLevel()->GetFirstChild();
    ASSERT_NE(nullptr, a);
    EXPECT_EQ("t1t2", parser.GetTopLevel()->GetText());
    // The attribute name matches without regard to case, and the value has to match too.
    EXPECT_TRUE(a->HasAttribute("X", "1"));
    EXPECT_FALSE(a->HasAttribute("x", "2"));
    pmHtmlNode* b = a->FindTag("B", "id", true);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ("b", b->GetName());
    EXPECT_EQ(nullptr, a->FindTag("zz", "", true));
    EXPECT_EQ(nullptr, a->FindTag("b", "style", false));
    wxString text;
    a->GetTextUntil(text, "A");
    EXPECT_EQ("t1t2", text);

    // Allocated with new because the tree takes it over; the test does not delete it.
    pmHtmlNode* inserted = new pmHtmlNode("TEXT", pmHtmlNodeKind::Text);
    inserted->SetText("new");
    parser.GetTopLevel()->GetChild(parser.GetTopLevel()->GetChildCount() - 1)->InsertAfter(inserted);
    parser.GetTopLevel()->AppendChild(new pmHtmlNode("end", pmHtmlNodeKind::CloseTag));
    EXPECT_EQ("T(new) </end>", HtmlParserTestDump(inserted));
    parser.GetTopLevel()->RemoveChild(inserted);
    EXPECT_EQ(nullptr, parser.GetTopLevel()->GetChild(100));
    // Lives on the stack and is no child of the tree, so RemoveChild must leave it alone; deleting
    // it would corrupt memory.
    pmHtmlNode stranger("x", pmHtmlNodeKind::OpenTag);
    parser.GetTopLevel()->RemoveChild(&stranger);
    EXPECT_EQ("</end>", HtmlParserTestDump(parser.GetTopLevel()->GetChild(parser.GetTopLevel()->GetChildCount() - 1)));
}

TEST(PmSimpleHtmlParser, LoadFileDecodesAndJoinsLines)
{
    qmTempDir dir;
    struct FileCase
    {
        const char* name;
        // The wide rows give their length, because a string built from the bare literal would stop
        // at the first zero byte.
        std::string bytes;
        const char* text;
    };
    // The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one has to be
    // tried first. The Latin-1 row has no mark, and its lone E9 is not valid UTF-8.
    const FileCase files[] = {
        {"crlf.txt", "a\r\nb\r\n", "T(a\nb)"},
        {"bom8.txt", "\xEF\xBB\xBF" "Caf\xC3\xA9\n", "T(Caf\xC3\xA9)"},
        {"utf16.txt", std::string("\xFF\xFE" "C\0a\0f\0\xE9\0", 10), "T(Caf\xC3\xA9)"},
        {"utf16be.txt", std::string("\xFE\xFF\0C\0a\0f\0\xE9", 10), "T(Caf\xC3\xA9)"},
        {"utf32.txt", std::string("\xFF\xFE\0\0" "C\0\0\0\xE9\0\0\0", 12), "T(C\xC3\xA9)"},
        {"latin1.txt", "Caf\xE9\r", "T(Caf\xC3\xA9)"},
    };
    for (const FileCase& file : files)
    {
        SCOPED_TRACE(file.name);
        pmSimpleHtmlParser parser;
        ASSERT_TRUE(parser.LoadFile(dir.Write(file.name, file.bytes)));
        EXPECT_EQ(wxString::FromUTF8(file.text), HtmlParserTestDump(parser.GetTopLevel()->GetFirstChild()));
    }
    pmSimpleHtmlParser parser;
    parser.ParseString("keep");
    // A failed load leaves the previous tree as it was.
    EXPECT_FALSE(parser.LoadFile(dir.File("missing.txt")));
    EXPECT_EQ("T(keep)", HtmlParserTestDump(parser.GetTopLevel()->GetFirstChild()));
}

TEST(PmSimpleHtmlParser, WriteFileReplacesOnlyWhenItCanWrite)
{
    qmTempDir dir;
    pmXMLHelperParser parser;
    parser.ParseString("<?xml version=\"1.0\" ?>\n<path name=\"G\"></path>");
    EXPECT_FALSE(parser.WriteFile(dir.File("no/such/folder/out.xml")));
    EXPECT_FALSE(wxFileExists(dir.File("no/such/folder/out.xml")));
    const wxString path = dir.Write("out.xml", "old");
    EXPECT_TRUE(parser.WriteFile(path));
    // A second parser reads the file back, so the check rests on the bytes on disk and not on the
    // tree already in memory.
    pmXMLHelperParser again;
    ASSERT_TRUE(again.LoadFile(path));
    EXPECT_EQ("?xml(version=1.0,?) <path(name=G)> </path>", HtmlParserTestDump(again.GetTopLevel()->GetFirstChild()));
}

// A wide form holding a number beyond Unicode keeps its letters; the number comes in as U+FFFD, as in
// every other reader of text from outside, and the text can be written back.
TEST(PmSimpleHtmlParser, WideTextBeyondUnicodeKeepsItsLettersAroundTheReplacementCharacter)
{
    pmSimpleHtmlParser parser;
    // After the mark come the letter a and 00 00 11 00, which is 0x110000 in little-endian order,
    // one past the last Unicode code point 0x10FFFF.
    const std::string bytes("\xFF\xFE\0\0" "a\0\0\0\0\0\x11\0", 12);
    parser.ParseBytes(bytes.data(), bytes.size());
    EXPECT_EQ(wxString(L"a\uFFFD"), parser.GetTopLevel()->GetFirstChild()->GetTextValue());
    EXPECT_FALSE(HtmlParserTestWrite(parser).empty());
}
