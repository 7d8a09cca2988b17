/*
 * Feeds small pieces of markup to qmTextFormatter and compares the resulting text, XML and rich
 * text with literal expected values. Markup is first parsed into an XML document, and the output
 * calls work from that document, so formatted text and nodes depend on a successful parse.
 * ToRichText is called straight after construction, without a separate parse call, and its result
 * tells whether the markup could be used.
 */
#include "outline/reports/textformatter.h"

#include <gtest/gtest.h>

#include <string>

#include <wx/richtext/richtextbuffer.h>
#include <wx/xml/xml.h>

TEST(TextFormatterTest, FormattedTextPerKind)
{
    // Kind 3 wraps bold in a span of style T3; the underline row expects T5 instead.
    const wxString T3 = wxS("<text:span text:style-name=\"T3\">");
    const wxString normal = wxS("text:style-name=\"PW_20_Normal\"");
    const struct
    {
        wxString markup;
        // Kind 1 gives HTML, kind 2 plain text with the tags dropped, and kind 3 OpenDocument
        // markup, where a line break closes one paragraph and opens the next.
        int kind;
        int indent;
        wxString expected;
    } cases[] = {
        { wxS("<b>bold</b> text"), 1, 0, wxS("<b>bold</b> text") },
        { wxS("<b>bold</b> text"), 3, 0, T3 + wxS("bold</text:span> text") },
        { wxS("<b>bold</b> text"), 2, 0, wxS("bold text") },
        { wxS("a < b"), 1, 0, wxS("a &lt; b") },
        { wxS("x\r\ny"), 1, 0, wxS("x<br>y") },
        { wxS("x\ry"), 1, 0, wxS("x<br>y") },
        { wxS("one\n\ntwo"), 3, 0, wxS("one</text:p> <text:p ") + normal + wxS("/> <text:p ") + normal + wxS(">two") },
        { wxS("one\ntwo"), 3, 0, wxS("one</text:p> <text:p ") + normal + wxS(">two") },
        { wxS("a\tb"), 1, 0, wxS("a&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;b") },
        { wxS("a\tb"), 2, 0, wxS("a\tb") },
        { wxS("a\tb"), 3, 0, wxS("a<text:tab-stop/>b") },
        { wxS("<i>it</i><u>u</u>"), 1, 0, wxS("<i>it</i> <u>u</u>") },
        { wxS("<u>u</u>"), 3, 0, wxS("<text:span text:style-name=\"T5\">u</text:span>") },
        { wxS("<center>c</center><unknown>k</unknown>"), 1, 0, wxS("<center>c</center>k") },
        { wxString::FromUTF8("He said \xE2\x80\x9Chi\xE2\x80\x9D \xE2\x80\x98ok\xE2\x80\x99 \xE2\x80\x93 <b>x</b>"), 3, 0,
          wxS("He said \"hi\" 'ok' - ") + T3 + wxS("x</text:span>") },
        { wxS("a\nb"), 2, 2, wxS("  a\r\n  b") },
        { wxS("fish & chips"), 1, 0, wxS("fish &amp; chips") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.markup.utf8_str()) + " kind " + std::to_string(c.kind));
        qmTextFormatter formatter(c.markup);
        // A row that does not parse ends the whole test, while a wrong result below lets the
        // remaining rows run.
        ASSERT_TRUE(formatter.ParseText());
        EXPECT_EQ(formatter.GetFormattedText(c.kind, c.indent), c.expected);
    }
}

TEST(TextFormatterTest, BadOrDeepMarkupDoesNotParse)
{
    qmTextFormatter formatter;
    EXPECT_FALSE(formatter.Parse(wxS("<b>unclosed")));
    // After a failed parse there is nothing to format, so the result is empty rather than partial.
    EXPECT_TRUE(formatter.GetFormattedText(1).empty());
    wxString deep;
    for (int i = 0; i < 5000; ++i)
        deep += wxS("<b>");
    deep += wxS("x");
    for (int i = 0; i < 5000; ++i)
        deep += wxS("</b>");
    // The tags balance here, so it is the 5000 levels of nesting that make Parse refuse.
    EXPECT_FALSE(formatter.Parse(deep));
    // The same formatter parses again after two failures, so a failure does not stick.
    EXPECT_TRUE(formatter.Parse(wxS("<b><i>fine</i></b>")));
}

TEST(TextFormatterTest, HelpersEscapeAndIndent)
{
    wxString out;
    // The existing &amp; is kept as it is, while the bare & before x is escaped; false leaves the
    // quote alone.
    qmTextFormatter::EscapeXml(wxS("a<b>&amp;&x\""), out, false);
    EXPECT_EQ(out, wxS("a&lt;b&gt;&amp;&amp;x\""));
    out.clear();
    qmTextFormatter::EscapeXml(wxS("\""), out, true);
    EXPECT_EQ(out, wxS("&quot;"));
    EXPECT_EQ(qmTextFormatter::IndentLines(wxS("a\nb"), 2), wxS("  a\n  b"));
    EXPECT_EQ(qmTextFormatter::IndentLines(wxS("a\nb"), 0), wxS("a\nb"));
    // The vertical tab is dropped, since XML 1.0 does not allow that character even in escaped
    // form.
    EXPECT_EQ(EscapeOdtText(wxS("<a & \"b\">\x0B"), true), wxS("&lt;a &amp; &quot;b&quot;&gt;"));
    EXPECT_EQ(qmReportOdtStyleName(wxS("PW Scene Heading")), wxS("PW_20_Scene_20_Heading"));

    qmTextFormatter formatter;
    ASSERT_TRUE(formatter.Parse(wxS("<p>x</p><b>y</b>")));
    wxString xml;
    qmTextFormatter::WriteNodeAsXml(formatter.GetDocument()->GetRoot(), xml);
    // The html root is not in the input; the parser supplies it, which lets markup hold several
    // top-level elements.
    EXPECT_EQ(xml, wxS("<html><p>x</p><b>y</b></html>"));
    EXPECT_TRUE(qmTextFormatter::HasChildElement(formatter.GetDocument()->GetRoot(), wxS("b")));
    EXPECT_EQ(qmTextFormatter::GetChildElementText(formatter.GetDocument()->GetRoot(), wxS("p")), wxS("x"));
    EXPECT_EQ(qmTextFormatter::FindChildElement(formatter.GetDocument()->GetRoot(), wxS("i")), nullptr);
}

TEST(TextFormatterTest, MarkupBecomesRichText)
{
    wxRichTextBuffer buffer;
    qmTextFormatter marked(wxS("<b>Bold</b> text"));
    ASSERT_TRUE(marked.ToRichText(buffer));
    EXPECT_EQ(buffer.GetText(), wxS("Bold text"));
    // A fresh attribute object for each position: GetStyle merges into what it is given.
    const auto styleAt = [&buffer](long position) {
        wxRichTextAttr attr;
        EXPECT_TRUE(buffer.GetStyle(position, attr));
        return attr;
    };
    EXPECT_EQ(styleAt(0).GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(styleAt(3).GetFontWeight(), wxFONTWEIGHT_BOLD);
    // Bold fills positions 0 to 3 and the space is 4, so 5 is the first letter of the unstyled
    // word.
    EXPECT_FALSE(styleAt(5).HasFontWeight());
    EXPECT_EQ(styleAt(5).GetParagraphStyleName(), wxS("PW Normal"));

    std::vector<qmFormattingStyle> runs;
    wxString text;
    qmTextFormatter::CollectFormattingRuns(marked.GetDocument()->GetRoot(), text, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].m_tag, wxS("b"));
    EXPECT_EQ(runs[0].m_first, 0);
    // The last position is inclusive: four bold letters give 0 to 3.
    EXPECT_EQ(runs[0].m_last, 3);

    qmTextFormatter plain(wxS("no markup here"));
    ASSERT_TRUE(plain.ToRichText(buffer));
    // The buffer still held the earlier text, so ToRichText replaces the content instead of
    // appending to it.
    EXPECT_EQ(buffer.GetText(), wxS("no markup here"));

    qmTextFormatter broken(wxS("<b>never closed >"));
    EXPECT_FALSE(broken.ToRichText(buffer));
    // A failed conversion also empties the buffer, so the previous text does not linger.
    EXPECT_TRUE(buffer.GetText().empty());
}
