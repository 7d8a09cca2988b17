/*
 * Checks the report's low-level writers, which append to a string or stream, against exact or
 * partial expected output in HTML, plain text and OpenDocument. A helper builds a template whose
 * run has begun, and the tests call the writers on it in the order a report would. The report
 * keeps state between calls, such as the current style, list level and pending page break, so what
 * one call writes depends on those before it. Later tests cover the layout of plain text, font
 * mapping and the OpenDocument style parts.
 */
#include "outline/model/document.h"
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/sstream.h>
#include <wx/richtext/richtextstyles.h>

#include <functional>
#include <memory>

namespace
{
// A template with the default styles and a 14 pt bold style indented by 25 mm, its run begun.
std::unique_ptr<qmPlotweaveReport> MakeOutputTemplate()
{
    auto report = std::make_unique<qmPlotweaveReport>(wxS("Output"));
    report->CreateDefaultParagraphStyles();
    report->CreateDefaultElementStyles();
    auto* big = new wxRichTextParagraphStyleDefinition(wxS("Big"));
    wxRichTextAttr attr;
    attr.SetFontPointSize(14);
    attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    attr.SetLeftIndent(250, 0);
    big->SetStyle(attr);
    report->AddParagraphStyle(big);
    // Begun after the styles are in place and without a document; the test that needs one begins
    // the run again.
    report->BeginGeneration(nullptr, true);
    return report;
}

using OutputSteps = std::function<void(qmPlotweaveReport&, wxString&)>;
} // namespace

TEST(ReportOutputTest, PrimitivesWriteTheTextOfEachKind)
{
    // Shared start of the indent table, cut off just before the width, which differs between the
    // two cases that use it.
    const wxString table = wxS("<table border=0 cellspacing=0 cellpadding=0><tr><td width=");
    // The first cases fix how line ends and tabs are written: in HTML an empty line gives a
    // paragraph tag, a single CR LF gives one line break and a tab gives eight non-breaking
    // spaces.
    const struct
    {
        const char* what;
        // The output kind: 1 gives HTML, 2 plain text and 3 OpenDocument.
        int kind;
        int flags;
        // Gets the string that is compared afterwards. Some steps clear it midway to drop opening
        // tags that are not the point of the case, while the report keeps its state.
        OutputSteps steps;
        wxString expected;
    } cases[] = {
        { "text", 1, 0, [](qmPlotweaveReport& r, wxString& o) { r.WriteText(o, 1, 0, wxS("a & b\n\nc")); },
          wxS("a &amp; b<P>c") },
        { "crlf", 1, 0, [](qmPlotweaveReport& r, wxString& o) { r.WriteText(o, 1, 0, wxS("x\r\ny\tz")); },
          wxS("x<BR>\ny&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;z") },
        { "capitals", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              // This style puts text in capitals. The expected entities stay in lower case, so
              // "&lt;" must not become "&LT;".
              r.BeginStyle(o, 1, 0, wxS("PW Scene Heading"), true);
              o.clear();
              r.WriteText(o, 1, 0, wxS("int. <house>"));
          },
          wxS("INT. &lt;HOUSE&gt;") },
        { "odt text", 3, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              // Starting the style writes nothing here; its name shows up when the line end closes
              // the paragraph and opens the next one.
              r.BeginStyle(o, 3, 0, wxS("PW Normal"));
              r.WriteText(o, 3, 0, wxS("x\ny"));
          },
          wxS("x</text:p><text:p text:style-name=\"PW_20_Normal\">y") },
        { "odt breaks", 3, 0,
          [](qmPlotweaveReport& r, wxString& o) { r.WriteText(o, 3, 0, wxS("a\r\n\r\nb\t\"c\"\x1D")); },
          wxS("a</text:p><text:p text:style-name=\"PW_20_Normal\"/><text:p text:style-name=\"PW_20_Normal\">b"
              "<text:tab-stop/>&quot;c&quot;<text:line-break/>") },
        { "plain text buffers", 2, 0, [](qmPlotweaveReport& r, wxString& o) { r.WriteText(o, 2, 0, wxS("later")); },
          wxS("") },
        { "big style", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              // The bar marks where the text would stand. The indent becomes an empty leading
              // cell, 40 wide, and the closing tags must mirror the opening ones, ending with the
              // table.
              r.BeginStyle(o, 1, 0, wxS("Big"), true);
              o += wxS("|");
              r.EndStyle(o, 1, 0, wxS("Big"), true);
          },
          table + wxS("40></td><td><font><b><font size=\"4\">|</font></b></font></td></tr></table>") },
        { "normal style", 1, 0, [](qmPlotweaveReport& r, wxString& o) { r.BeginStyle(o, 1, 0, wxS("PW Normal"), true); },
          wxS("<font face=\"Courier New\" size=\"3\">") },
        { "same size as normal", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              // The heading has the size of the normal style, so no font tag is written, just the
              // bold one.
              r.BeginStyle(o, 1, 0, wxS("PW Scene Heading"), true);
              r.EndStyle(o, 1, 0, wxS("PW Scene Heading"), true);
          },
          wxS("<b></b>") },
        { "right paragraph", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              // The alignment is not visible until the paragraph begins, so the style's own tags
              // are cleared and the paragraph tag alone is compared.
              r.BeginStyle(o, 1, 0, wxS("PW Right"), true);
              o.clear();
              r.BeginParagraph(o, 1, 0);
              r.EndParagraph(o, 1, 0);
          },
          wxS("<p align=right>\n</p>\n") },
        { "unknown style", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              // A name that is not in the template writes nothing and leaves the paragraph without
              // attributes.
              r.BeginStyle(o, 1, 0, wxS("Nothing"));
              r.BeginParagraph(o, 1, 0);
          },
          wxS("<p>\n") },
        { "odt paragraph", 3, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              // Spaces in a style name are written as "_20_", since the name must be a valid XML
              // name.
              r.BeginStyle(o, 3, 0, wxS("PW Scene Heading"));
              r.BeginParagraph(o, 3, 0);
              r.EndParagraph(o, 3, 0);
          },
          wxS("<text:p text:style-name=\"PW_20_Scene_20_Heading\"></text:p>") },
        { "page break before text", 1, 0, [](qmPlotweaveReport& r, wxString& o) { r.PageBreak(o, 1, 0); }, wxS("") },
        { "two page breaks", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              // Breaks in a row collapse into one, and the case above shows that a break ahead of
              // any text is dropped. Both keep empty pages out of the report.
              r.WriteText(o, 1, 0, wxS("t"));
              r.PageBreak(o, 1, 0);
              r.PageBreak(o, 1, 0);
          },
          wxS("t<div style=\"page-break-before:always\"/>\n") },
        { "page breaks off", 1, 0x800,
          [](qmPlotweaveReport& r, wxString& o) {
              // Flag 0x800 turns page breaks off, even after text.
              r.WriteText(o, 1, 0, wxS("t"));
              r.PageBreak(o, 1, 0x800);
          },
          wxS("t") },
        { "links", 1, 0x10,
          [](qmPlotweaveReport& r, wxString& o) {
              // Flag 0x10 turns links on. The last argument becomes the anchor's name and the one
              // before it the target, both escaped for use in an attribute; the case below shows
              // that nothing is written without the flag.
              r.BeginLink(o, 1, 0x10, wxS("a&b\"c.htm"), wxS("sheet<1>"));
              r.EndLink(o, 1, 0x10);
          },
          wxS("<a name=\"sheet&lt;1&gt;\"></a><a href=\"a&amp;b&quot;c.htm\"></a>") },
        { "links off", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              r.BeginLink(o, 1, 0, wxS("x.htm"), wxS("x"));
              r.EndLink(o, 1, 0);
          },
          wxS("") },
        { "heading html", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              r.BeginHeading(o, 1, 0, 2);
              r.EndHeading(o, 1, 0, 2);
          },
          wxS("<h2></h2>\n\n") },
        { "heading odt", 3, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              r.BeginHeading(o, 3, 0, 1);
              r.EndHeading(o, 3, 0, 1);
          },
          wxS("<text:h text:style-name=\"Heading_20_1\" text:level=\"1\"></text:h>") },
        { "heading text", 2, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              // Plain text has no heading markup, so just the line ends remain.
              r.BeginHeading(o, 2, 0, 1);
              r.EndHeading(o, 2, 0, 1);
          },
          wxS("\n\n") },
        { "emphasis odt", 3, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              // Centring writes nothing in OpenDocument, which is why it has no matching end here.
              r.BeginBold(o, 3, 0);
              r.BeginItalic(o, 3, 0);
              r.EndItalic(o, 3, 0);
              r.EndBold(o, 3, 0);
              r.BeginCentre(o, 3, 0);
          },
          wxS("<text:span text:style-name=\"T3\"><text:span text:style-name=\"T4\"></text:span></text:span>") },
        { "emphasis html", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              r.BeginBold(o, 1, 0);
              r.BeginItalic(o, 1, 0);
              r.BeginCentre(o, 1, 0);
              r.EndCentre(o, 1, 0);
              r.EndItalic(o, 1, 0);
              r.EndBold(o, 1, 0);
          },
          wxS("<b><i><center></center></i></b>") },
        { "document font", 1, 0x1,
          [](qmPlotweaveReport& r, wxString& o) {
              r.BeginDocumentFont(o, 1, 0x1);
              r.EndDocument(o, 1, 0x1);
          },
          wxS("<font face=\"Courier New\" size=\"-1\">\n</font>\n</body>\n</html>\n") },
        { "font tag", 1, 0, [](qmPlotweaveReport& r, wxString& o) { r.WriteFontTag(o, 1, 0, 0x2, 2, wxS("x")); },
          wxS("<font size=\"+2\">\n") },
        { "indented block", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              // Gives the same table as an indented style, but with a first cell 60 wide and a
              // font tag without attributes.
              r.BeginIndentedBlock(o, 1, 0);
              r.EndIndentedBlock(o, 1, 0);
          },
          table + wxS("60></td><td><font></font></td></tr></table>") },
        { "lists html", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) {
              r.BeginDefinitionList(o, 1, 0);
              r.BeginTerm(o, 1, 0);
              r.EndTerm(o, 1, 0);
              r.BeginDescription(o, 1, 0);
              r.EndDescription(o, 1, 0);
              r.EndDefinitionList(o, 1, 0);
              r.BeginBulletList(o, 1, 0);
              r.BeginBulletItem(o, 1, 0);
              r.EndBulletItem(o, 1, 0);
              r.EndBulletList(o, 1, 0);
              r.BeginNumberedList(o, 1, 0);
              r.BeginNumberedItem(o, 1, 0);
              r.EndNumberedItem(o, 1, 0);
              r.EndNumberedList(o, 1, 0);
              // Accounts for the last of the two line ends in the expected text; the first comes
              // from closing the numbered list.
              r.WriteNewLine(o, 1, 0);
          },
          wxS("<dl>\n<dt>\n</dt>\n<dd>\n</dd>\n</dl>\n<ul>\n<li></li></ul>\n<ol>\n<li></li></ol>\n\n") },
        { "numbered plain text", 2, 0x8,
          [](qmPlotweaveReport& r, wxString& o) {
              r.BeginNumberedList(o, 2, 0x8);
              for (const wxChar* item : { wxS("one"), wxS("two"), wxS("three") })
              {
                  // The item start writes six blanks and the next number. The text is buffered in
                  // this kind of output, so EndParagraph is what brings it out and ends the line.
                  r.BeginNumberedItem(o, 2, 0x8);
                  r.WriteText(o, 2, 0x8, item);
                  r.EndParagraph(o, 2, 0x8);
              }
              r.EndNumberedList(o, 2, 0x8);
          },
          wxS("      1. one\n      2. two\n      3. three\n") },
        { "markup html", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) { r.WriteMarkupText(o, 1, 0, wxS("<b>bold</b> text"), true); },
          wxS("<b>bold</b> text") },
        { "markup odt", 3, 0,
          [](qmPlotweaveReport& r, wxString& o) { r.WriteMarkupText(o, 3, 0, wxS("<b>bold</b> text"), true); },
          wxS("<text:span text:style-name=\"T3\">bold</text:span> text") },
        { "markup entity", 1, 0, [](qmPlotweaveReport& r, wxString& o) { r.WriteMarkupText(o, 1, 0, wxS("a < b"), true); },
          wxS("a &lt; b") },
        { "markup not allowed", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) { r.WriteMarkupText(o, 1, 0, wxS("<b>x</b>"), false); },
          wxS("&lt;b&gt;x&lt;/b&gt;") },
        { "broken markup", 1, 0,
          [](qmPlotweaveReport& r, wxString& o) { r.WriteMarkupText(o, 1, 0, wxS("<b>x"), true); },
          wxS("&lt;b&gt;x") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new template for each case, so that no style, list level or pending break carries over
        // from the one before.
        auto report = MakeOutputTemplate();
        wxString out;
        c.steps(*report, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(ReportOutputTest, PlainTextParagraphLayout)
{
    // Fixes the last argument to false; the one call that needs it true is written out below.
    const auto layout = [](const wxString& text, const wxRichTextAttr& attr, bool wrap, int perLine, double width,
                           int left, int right, bool blank) {
        wxString out;
        qmPlotweaveReport::LayoutPlainTextParagraph(out, text, attr, wrap, perLine, width, left, right, blank, false);
        return out;
    };
    const wxRichTextAttr none;
    wxRichTextAttr centred;
    centred.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    wxRichTextAttr right;
    right.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    wxRichTextAttr indented;
    // Lengths are in tenths of a millimetre, so 52 is 5.2 mm.
    indented.SetLeftIndent(52, 0);
    indented.SetParagraphSpacingAfter(40);

    // "the quick brown fox" takes 19 of the 20 characters; with " jumps" it would take 25, so the
    // line breaks there.
    EXPECT_EQ(layout(wxS("the quick brown fox jumps"), none, true, 20, 0.0, 0, 0, false),
              wxS("the quick brown fox\njumps\n"));
    // A word longer than the line is cut at the line width: 26 letters give 10, 10 and 6.
    EXPECT_EQ(layout(wxS("abcdefghijklmnopqrstuvwxyz"), none, true, 10, 0.0, 0, 0, false),
              wxS("abcdefghij\nklmnopqrst\nuvwxyz\n"));
    // The text is longer than the line, so there is no room to centre it and no blanks are added.
    EXPECT_EQ(layout(wxS("a long centred line"), centred, false, 5, 0.0, 0, 0, false), wxS("a long centred line\n"));
    // The 11 characters less 3 of text leave 8, half of which go in front.
    EXPECT_EQ(layout(wxS("mid"), centred, false, 11, 0.0, 0, 0, false), wxS("    mid\n"));
    // Here the whole remainder, 10 less 3, goes in front.
    EXPECT_EQ(layout(wxS("end"), right, false, 10, 0.0, 0, 0, false), wxS("       end\n"));
    // A 5.2 mm indent and a 2.6 mm left margin at 2.6 mm a character: 2 + 1 blanks, and a 20-character line
    // less both; space after the paragraph gives a blank line.
    EXPECT_EQ(layout(wxS("one two three four five"), indented, true, 20, 2.6, 26, 0, false),
              wxS("   one two three\n   four five\n\n"));
    // The blank line can also be asked for by argument, without space after the paragraph in its
    // attributes.
    EXPECT_EQ(layout(wxS("x"), none, true, 20, 0.0, 0, 0, true), wxS("x\n\n"));
    wxString omitted;
    // With the last argument true, the indent, the limit of 3 characters and the requested blank
    // line are ignored, and the text comes out as it is with one line end.
    qmPlotweaveReport::LayoutPlainTextParagraph(omitted, wxS("as is"), indented, true, 3, 2.6, 0, 0, true, true);
    EXPECT_EQ(omitted, wxS("as is\n"));
    // 260 tenths are 26 mm, which hold 10 characters of 2.6 mm. A character width of zero gives 0
    // instead of a division by zero.
    EXPECT_EQ(LengthToCharacters(2.6, 260), 10);
    EXPECT_EQ(LengthToCharacters(0.0, 260), 0);
}

TEST(ReportOutputTest, PlainTextUsesTheTemplatesOptionsAndSurvivesDeepLevels)
{
    auto report = MakeOutputTemplate();
    wxString out;
    // With no style begun there is no space after the paragraph, so a single line end follows.
    report->WriteText(out, 2, 0, wxS("no style"));
    report->EndParagraph(out, 2, 0);
    report->BeginStyle(out, 2, 0, wxS("PW Normal"));
    report->WriteText(out, 2, 0, wxS("words that wrap"));
    report->EndParagraph(out, 2, 0);
    // The default "PW Normal" has space after it; 80 characters of 2.6 mm hold the whole text.
    EXPECT_EQ(out, wxS("no style\nwords that wrap\n\n"));

    // The level is -1 outside lists, so 60 nested blocks bring it to 59.
    for (int i = 0; i < 60; ++i)
        report->BeginIndentedBlock(out, 2, 0);
    EXPECT_EQ(report->GetListLevel(), 59);
    out.clear();
    report->WriteListIndent(out, 2, 0);
    // Six blanks for each open level, 360 in total; the depth is not capped.
    EXPECT_EQ(out.length(), 60u * 6u);
    for (int i = 0; i < 60; ++i)
        report->EndIndentedBlock(out, 2, 0);
    // As many ends as begins must bring the level back to its starting value.
    EXPECT_EQ(report->GetListLevel(), -1);
}

TEST(ReportOutputTest, OpenDocumentPageBreakOpensAnAutomaticStyle)
{
    qmPlotweaveDocument document;
    wxRichTextStyleSheet* sheet = document.GetStyleSheet();
    ASSERT_NE(sheet, nullptr);
    // The automatic style is derived from "PW Normal" in the document's sheet, so the style is
    // added if the sheet lacks it.
    if (!sheet->FindParagraphStyle(wxS("PW Normal")))
        sheet->AddParagraphStyle(new wxRichTextParagraphStyleDefinition(wxS("PW Normal")));
    auto report = MakeOutputTemplate();
    // Replaces the run begun without a document, since the style is looked up in this document's
    // sheet below.
    report->BeginGeneration(&document, true);
    wxString out;
    // Some text goes first, so that the break does not stand at the very start of the report.
    report->WriteText(out, 3, 0, wxS("a"));
    report->PageBreak(out, 3, 0);
    // Whatever the break itself wrote is dropped; its effect is looked for in the next paragraph.
    out.clear();
    report->BeginParagraph(out, 3, 0);
    EXPECT_TRUE(out.StartsWith(wxS("<text:p text:style-name=\"PW_20_Normal_20__2b_"))) << out;
    const wxString automatic = out.AfterFirst('"').BeforeFirst('"');
    // Undoes the name encoding so the sheet can be searched: "PW_20_Normal_20__2b_" becomes "PW
    // Normal +".
    wxString decoded = automatic;
    decoded.Replace(wxS("_20_"), wxS(" "));
    decoded.Replace(wxS("_2b_"), wxS("+"));
    const wxRichTextParagraphStyleDefinition* def = sheet->FindParagraphStyle(decoded);
    ASSERT_NE(def, nullptr) << decoded;
    EXPECT_TRUE(def->GetStyle().HasPageBreak());
    out.clear();
    // The break is used up by one paragraph, so the next returns to the ordinary style.
    report->EndParagraph(out, 3, 0);
    report->BeginParagraph(out, 3, 0);
    EXPECT_EQ(out, wxS("</text:p><text:p text:style-name=\"PW_20_Normal\">"));
}

// A known face such as Arial is widened to a list with fallbacks, while "Serif" passes through
// unchanged. The size is not in points: 14 gives 3 and 10 gives -1.
TEST(ReportOutputTest, HtmlFontFace)
{
    wxString face;
    int size = 0;
    EXPECT_TRUE(GetHtmlFontFace(wxFont(wxFontInfo(14).FaceName(wxS("Arial"))), face, size));
    EXPECT_EQ(face, wxS("Arial, Lucida Sans, Helvetica"));
    EXPECT_EQ(size, 3);
    GetHtmlFontFace(wxFont(wxFontInfo(10).FaceName(wxS("Serif"))), face, size);
    EXPECT_EQ(face, wxS("Serif"));
    EXPECT_EQ(size, -1);
}

TEST(ReportOutputTest, OpenDocumentStylesPartFillsTheHeaderVariables)
{
    auto report = MakeOutputTemplate();
    // The cast result is used unchecked, so the default element styles must include "Use Header"
    // as a header or footer style.
    dynamic_cast<qmHeaderFooterElementStyle*>(report->FindElementStyle(wxS("Use Header")))
        ->SetText(wxS("$PROJECT$ by $AUTHOR$ - $DATE$"));
    // Uses EXPECT because the lambda returns a value, which rules out ASSERT. It writes to a new
    // stream on each call, so the two results stay apart.
    const auto stylesOf = [&report](qmPlotweaveDocument* document) {
        wxStringOutputStream out;
        EXPECT_TRUE(report->WriteOdtStyles(out, document));
        return out.GetString();
    };
    // Without a document there is nothing to fill in, so the variables stay as typed.
    const wxString withoutDocument = stylesOf(nullptr);
    EXPECT_TRUE(withoutDocument.Contains(wxS("$PROJECT$ by $AUTHOR$ - $DATE$")));

    qmPlotweaveDocument document;
    document.SetProjectName(wxS("Harbour Lights"));
    document.SetProjectAuthor(wxS("Ann Lee"));
    const wxString styles = stylesOf(&document);
    // The date is formatted here with the locale's own short form, so the check does not depend on
    // the machine's language settings.
    EXPECT_TRUE(styles.Contains(wxS("Harbour Lights by Ann Lee - ") + wxDateTime::Now().Format(wxS("%x"))));
    EXPECT_TRUE(styles.Contains(wxS("PW_20_Header")));
}

TEST(ReportOutputTest, StyleSheetAsOpenDocumentStyles)
{
    auto report = MakeOutputTemplate();
    // A name of the form "base + change" marks a style as automatic. By default such styles are
    // left out of the written styles.
    auto* automatic = new wxRichTextParagraphStyleDefinition(wxS("PW Normal + Bold"));
    automatic->SetBaseStyle(wxS("PW Normal"));
    report->AddParagraphStyle(automatic);
    wxStringOutputStream stream;
    ASSERT_TRUE(report->WriteStyleSheetAsOdt(stream));
    const wxString styles = stream.GetString();
    EXPECT_TRUE(styles.Contains(wxS("style:name=\"PW_20_Normal\""))) << styles;
    EXPECT_TRUE(styles.Contains(wxS("style:name=\"Big\""))) << styles;
    EXPECT_TRUE(styles.Contains(wxS("<text:list-style"))) << styles;
    EXPECT_FALSE(styles.Contains(wxS("PW_20_Normal_20__2b_"))) << styles;

    wxStringOutputStream all;
    // Passing false as the last argument brings the automatic styles in as well, with the plus
    // sign written as "_2b_".
    ASSERT_TRUE(report->WriteStyleSheetAsOdt(all, nullptr, false));
    EXPECT_TRUE(all.GetString().Contains(wxS("PW_20_Normal_20__2b__20_Bold"))) << all.GetString();
}
