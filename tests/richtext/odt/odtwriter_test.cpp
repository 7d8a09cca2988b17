/*
 * Checks what the OpenDocument handler writes, from single helpers to whole style sheets. Small
 * pieces are written to a string and searched for expected fragments, while complete styles.xml
 * output is collected as bytes, parsed as XML and compared with golden files or a second run. The
 * automatic style registry, style tracking and the frame counter are shared by all handlers, so a
 * test that depends on one must first put it into a known state. Indents and paragraph spacing go
 * in as tenths of a millimetre and are expected as millimetres.
 */
#include "odttesthelpers.h"

#include "support/logcapture.h"

#include <wx/mstream.h>

#include <memory>
#include <regex>
#include <set>

namespace {
// The memory stream's buffer has no terminating zero, so the string is built from its start and
// the stream's length. A failed write does not stop the test: the caller still gets what was
// written.
std::string OdtWriterTestStyles(wxRichTextODTHandler& handler, wxRichTextStyleSheet* sheet,
                                const wxRichTextDocumentSettings& properties)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(handler.WriteStylesXml(out, sheet, properties, true));
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    return std::string(static_cast<const char*>(buffer->GetBufferStart()), out.GetLength());
}

// The input behind styles-small.xml: changing a value means writing the golden file again. The
// bare ampersand in the header must come out escaped for the result to stay well-formed.
wxRichTextDocumentSettings OdtWriterTestSmallProperties()
{
    wxRichTextDocumentSettings properties;
    properties.m_defaultStyle = wxS("Normal");
    properties.m_header = true;
    properties.m_headerText = wxS("Page $PAGENUM$ of $PAGECOUNT$ & more");
    properties.m_headerStyle = wxS("Heading 1");
    properties.m_footer = true;
    properties.m_footerText = wxS("$PAGENUM$");
    properties.m_footerStyle = wxS("Body Text");
    return properties;
}

// The set of registered automatic styles is global. Clearing it on entry protects a test from
// names left behind earlier, and clearing it on exit protects later tests, even when a fatal
// assertion returns early.
struct OdtWriterTestRegistryReset
{
    OdtWriterTestRegistryReset() { wxGetODTAutomaticStyleRegistry().Clear(); }
    ~OdtWriterTestRegistryReset() { wxGetODTAutomaticStyleRegistry().Clear(); }
};
} // namespace

TEST(OdtWriter, IdentityAndOptionDefaults)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxS("wxRichTextODTHandler")));
    auto* handler = dynamic_cast<wxRichTextODTHandler*>(made.get());
    ASSERT_NE(nullptr, handler);
    EXPECT_EQ(wxS("ODT"), handler->GetName());
    EXPECT_EQ(wxS("odt"), handler->GetExtension());
    EXPECT_EQ(6, handler->GetType());
    EXPECT_TRUE(handler->CanSave());
    EXPECT_FALSE(handler->CanLoad());
    wxRichTextBuffer buffer;
    wxMemoryInputStream empty("", 0);
    EXPECT_FALSE(handler->LoadFile(&buffer, empty));

    EXPECT_EQ(-1, handler->GetMaxPictureWidth());
    EXPECT_EQ(-1, handler->GetOrphans());
    EXPECT_EQ(80, handler->GetJpegQuality());
    EXPECT_EQ(800, handler->GetTwoStepScaleLimit());
    EXPECT_TRUE(handler->GetWriteAlternativePictures());
    EXPECT_EQ(0x1FFFFFF, handler->GetAttributeMask());
    EXPECT_EQ(96, handler->GetDotsPerInch());
    EXPECT_TRUE(handler->GetEmptyParagraphBeforePageBreak());
    EXPECT_TRUE(handler->GetPicturesFolder().empty());
    EXPECT_EQ(wxS("Times New Roman"), handler->GetBulletInfo().GetBulletFont());
    EXPECT_EQ(1, wxRichTextODTHandler::GetFrameCounter());

    const struct
    {
        // The extension is compared without regard to case and only after the last dot of the last
        // path component: Story.Odt below dir.v2 is accepted, while the dot in dir.odt/x belongs
        // to the directory. A bare odt has no dot and so no extension.
        const char* name;
        bool handled;
    } names[] = {{"x.odt", true}, {"x.ODT", true}, {"dir.v2/Story.Odt", true}, {"x.odt.bak", false},
                 {"x", false},    {"odt", false},  {"dir.odt/x", false}};
    for (const auto& c : names)
        EXPECT_EQ(c.handled, handler->CanHandle(c.name)) << c.name;
}

TEST(OdtWriter, SmallHelpers)
{
    wxRichTextODTHandler handler;
    EXPECT_DOUBLE_EQ(2.54, handler.PixelsToCm(96));
    EXPECT_DOUBLE_EQ(0, handler.PixelsToCm(0));

    const struct
    {
        // When several bits are set the lowest one decides: 0x6 is 0x2 and 0x4 and gives A, 0x18
        // is 0x8 and 0x10 and gives I. A style without a numbering bit gives an empty format.
        int style;
        const char* format;
    } formats[] = {{0x1, "1"}, {0x2, "A"}, {0x4, "a"}, {0x8, "I"}, {0x10, "i"}, {0x6, "A"}, {0x18, "I"}, {0x20, ""},
                   {0, ""}};
    for (const auto& c : formats)
        EXPECT_EQ(wxString(c.format), wxGetODTNumberFormat(c.style)) << c.style;

    const wxString vt(wxUniChar(0x0B)), dc3(wxUniChar(0x13)), gs(wxUniChar(0x1D));
    EXPECT_EQ(wxS("a&lt;b &amp; c"), wxEscapeODTText(wxS("a<b & c")));
    EXPECT_EQ(wxS("&quot;x&gt;&amp;amp;'"), wxEscapeODTText(wxS("\"x>&amp;'")));
    // Control characters differ in treatment: 0x0B disappears, so a and b close up, while 0x13 and
    // 0x1D each become a space. With the last argument true, 0x1D passes through unchanged.
    EXPECT_EQ(wxS("ab c d"), wxEscapeODTText(wxS("a") + vt + wxS("b") + dc3 + wxS("c") + gs + wxS("d")));
    EXPECT_EQ(wxS("c") + gs + wxS("d"), wxEscapeODTText(wxS("c") + gs + wxS("d"), true));
    EXPECT_EQ(wxRichTextODTHandler::EscapeText(wxS("<")), wxEscapeODTText(wxS("<")));

    EXPECT_EQ(wxS("Heading_20_1"), wxMakeODTStyleName(wxS("Heading 1")));
    EXPECT_EQ(wxS("Body Text"), wxMakeODTDisplayName(wxS("Body Text")));
    EXPECT_EQ(wxS("Line two"), wxMakeODTDisplayName(wxS("Line") + gs + wxS("two")));
}

// Style names are XML names without colons (a reader refuses a document whose style is named
// "Normal_20_+_20_Bold"): every other character is written as its code, and two different names never
// come out as one.
TEST(OdtWriter, StyleNamesAreValidNamesAndStayApart)
{
    // A code is the character's hexadecimal value between two underscores, so a plus sign is _2b_.
    // A digit or hyphen is coded only where it would start the name. An underscore becomes _5f_
    // only when it and what follows could be read as a code: the _1_ in Act_1_Scene looks like
    // one, My_Style does not.
    const struct
    {
        const char* name;
        const char* encoded;
    } cases[] = {
        {"Heading 1", "Heading_20_1"},
        {"Body", "Body"},
        {"Normal + 14pt + Bold", "Normal_20__2b__20_14pt_20__2b__20_Bold"},
        {"A & B", "A_20__26__20_B"},
        {"Quote \"<x>\"", "Quote_20__22__3c_x_3e__22_"},
        {"Note (2)", "Note_20__28_2_29_"},
        {"1st Draft", "_31_st_20_Draft"},
        {"-dash", "_2d_dash"},
        {"a:b", "a_3a_b"},
        {"Caf\xc3\xa9 v1.2-x", "Caf\xc3\xa9_20_v1.2-x"},
        {"My_Style", "My_Style"},
        {"Act_1_Scene", "Act_5f_1_Scene"},
        {"_", "_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString::FromUTF8(c.encoded), wxMakeODTStyleName(wxString::FromUTF8(c.name))) << c.name;

    // Names made to look like one another's codes.
    const wxString confusable[] = {wxS("A+B"),  wxS("A_2b_B"), wxS("A_2b+B"), wxS("A+2b_B"), wxS("_2b+"),
                                   wxS("+2b_"), wxS("A B"),    wxS("A_20_B"), wxS("A__20_B"), wxS("A_ B"),
                                   wxS("A _B"), wxS("A_5f_B"), wxS("A__B"),   wxS("+"),      wxS("_2b_")};
    std::set<wxString> seen;
    const std::regex valid("^[A-Za-z_][A-Za-z0-9._-]*$");
    for (const wxString& name : confusable)
    {
        const wxString encoded = wxMakeODTStyleName(name);
        EXPECT_TRUE(std::regex_match(encoded.ToStdString(), valid)) << name << " -> " << encoded;
        // insert gives false in second when the encoding was already there. A+B becomes A_2b_B, so
        // the name that is literally A_2b_B has to come out as something else.
        EXPECT_TRUE(seen.insert(encoded).second) << name << " shares " << encoded;
    }
}

TEST(OdtWriter, AutomaticStyleRegistryAndRemoval)
{
    OdtWriterTestRegistryReset reset;
    // A plus sign between spaces is enough to make a name automatic, while Current 3 counts only
    // once it is registered. Registering it twice leaves one entry.
    EXPECT_TRUE(wxIsODTAutomaticStyle(wxS("Normal + Bold")));
    EXPECT_FALSE(wxIsODTAutomaticStyle(wxS("Current 3")));
    wxRegisterODTAutomaticStyle(wxS("Current 3"));
    wxRegisterODTAutomaticStyle(wxS("Current 3"));
    EXPECT_TRUE(wxIsODTAutomaticStyle(wxS("Current 3")));
    EXPECT_EQ(1u, RegisteredAutomaticStyleNames().size());

    wxRichTextStyleSheet sheet;
    qmAddParagraphStyle(sheet, wxS("Current 3"), wxS("Normal"), wxRichTextAttr());
    qmAddParagraphStyle(sheet, wxS("Keep"), wxEmptyString, wxRichTextAttr());
    sheet.AddCharacterStyle(new wxRichTextCharacterStyleDefinition(wxS("Char + 1")));
    // A style that only a chained sheet holds is found and removed there.
    auto* chained = new wxRichTextStyleSheet;
    sheet.InsertSheet(chained);
    chained->AddListStyle(new wxRichTextListStyleDefinition(wxS("List + 2")));
    wxRegisterODTAutomaticStyle(wxS("Char + 1"));
    wxRegisterODTAutomaticStyle(wxS("List + 2"));
    wxRegisterODTAutomaticStyle(wxS("Missing + 9"));

    // Three styles go: Current 3 and Char + 1 from the sheet and List + 2 from the chained one.
    // Missing + 9 is registered but defined nowhere, so it is not counted, yet it leaves the
    // registry with the others.
    EXPECT_EQ(3, RemoveAutomaticStyles(&sheet));
    EXPECT_TRUE(RegisteredAutomaticStyleNames().empty());
    EXPECT_EQ(1u, sheet.GetParagraphStyleCount());
    EXPECT_EQ(0u, sheet.GetCharacterStyleCount());
    EXPECT_EQ(0u, chained->GetListStyleCount());
    // Unlinked before it is deleted, so that the outer sheet holds no pointer to freed memory when
    // it is destroyed at the end of the test.
    sheet.SetNextSheet(nullptr);
    delete chained;
}

TEST(OdtWriter, ConstructingRestartsFrameNumbering)
{
    wxRichTextODTHandler::SetFrameCounter(7);
    wxRichTextODTHandler second;
    EXPECT_EQ(1, wxRichTextODTHandler::GetFrameCounter());
    const wxString frame = qmOdtWriteToString([&](wxTextOutputStream& out) {
        second.WriteFrame(out, wxS("fr1"), wxS("Graphic0"), wxS("Pictures/a.png"), 1, 1, 0, 0, 0, -1);
    });
    // The frame takes the counter's current value and then advances it, so the first frame is
    // number 1.
    EXPECT_NE(wxNOT_FOUND, frame.Find(wxS("draw:name=\"drawFrame1\"")));
    EXPECT_EQ(2, wxRichTextODTHandler::GetFrameCounter());
}

TEST(OdtWriter, ParagraphAndTextPropertyCases)
{
    wxRichTextODTHandler handler;
    wxRichTextStyleSheet sheet;
    // Writes one style with the handler's settings as they are at the time of the call, so a
    // changed mask or size adjustment carries over to later calls until it is set back.
    auto paragraph = [&](const wxRichTextAttr& attr, const wxString& name = wxS("P")) {
        wxRichTextParagraphStyleDefinition def(name);
        def.SetStyle(attr);
        return qmOdtWriteToString([&](wxTextOutputStream& out) { handler.WriteParagraphStyle(out, &def, &sheet, false); });
    };
    wxRichTextAttr indented;
    // wx puts the first line at the left indent and the following lines at left indent plus
    // sub-indent, whereas OpenDocument gives the margin of the following lines and the first
    // line's offset from it. 100 and -50 thus mean a margin of 50 tenths, 5.0mm, and an offset of
    // another 50 tenths.
    indented.SetLeftIndent(100, -50);
    EXPECT_NE(wxNOT_FOUND, paragraph(indented).Find(wxS(" fo:margin-left=\"5.0mm\" fo:text-indent=\"5.0mm\"")));
    wxRichTextAttr flat;
    flat.SetLeftIndent(100, 0);
    EXPECT_NE(wxNOT_FOUND, paragraph(flat).Find(wxS(" fo:margin-left=\"10.0mm\" fo:text-indent=\"0mm\"")));
    // The same indents in a list: the paragraph style names the list and must write no margin of
    // its own.
    wxRichTextAttr listed(indented);
    listed.SetListStyleName(wxS("Bullet List"));
    const wxString inList = paragraph(listed);
    EXPECT_NE(wxNOT_FOUND, inList.Find(wxS("style:list-style-name=\"Bullet_20_List\"")));
    EXPECT_EQ(wxNOT_FOUND, inList.Find(wxS("fo:margin-left")));

    wxRichTextAttr spaced;
    spaced.SetLineSpacing(15);
    EXPECT_NE(wxNOT_FOUND, paragraph(spaced).Find(wxS(" fo:line-height=\"150%\"")));
    handler.SetAttributeMask(0x1FFFFFF & ~0x2000);
    EXPECT_EQ(wxNOT_FOUND, paragraph(spaced).Find(wxS("line-height")));
    handler.SetAttributeMask(0x1FFFFFF);

    wxRichTextAttr sized;
    sized.SetFontSize(12);
    // Both results fit an adjustment in tenths of a point cut to whole points: 15 adds one to 12
    // and -15 takes one off, giving 13 and 11 rather than 13.5 and 10.5.
    handler.SetFontSizeAdjustment(15);
    EXPECT_NE(wxNOT_FOUND, paragraph(sized).Find(wxS(" fo:font-size=\"13pt\"")));
    handler.SetFontSizeAdjustment(-15);
    EXPECT_NE(wxNOT_FOUND, paragraph(sized).Find(wxS(" fo:font-size=\"11pt\"")));
    handler.SetFontSizeAdjustment(0);

    // Names with a space get a display name; hyphenation follows the no-hyphenation patterns.
    const wxString body = paragraph(wxRichTextAttr(), wxS("Body Text"));
    EXPECT_NE(wxNOT_FOUND, body.Find(wxS("style:name=\"Body_20_Text\" style:display-name=\"Body Text\"")));
    EXPECT_NE(wxNOT_FOUND, body.Find(wxS("fo:hyphenate=\"true\"")));
    EXPECT_EQ(wxNOT_FOUND, paragraph(wxRichTextAttr(), wxS("Body")).Find(wxS("display-name")));
    // Patterns are separated by a bar, the spaces around it are ignored, and * and ? are
    // wildcards. Body ?ext covers Body Text, while plain Body matches neither pattern and keeps
    // its hyphenation.
    handler.SetNoHyphenationStyles(wxS("Head* | Body ?ext"));
    EXPECT_EQ(wxNOT_FOUND, paragraph(wxRichTextAttr(), wxS("Body Text")).Find(wxS("fo:hyphenate")));
    EXPECT_NE(wxNOT_FOUND, paragraph(wxRichTextAttr(), wxS("Body")).Find(wxS("fo:hyphenate")));
}

TEST(OdtWriter, ListLevelCases)
{
    wxRichTextODTHandler handler;
    wxRichTextStyleSheet sheet;
    wxRichTextListStyleDefinition list(wxS("L"));
    // Levels count from 0 here and from 1 in the output. Only three are set, but the writer goes
    // on to level 10.
    list.SetAttributes(0, 127, 0, wxTEXT_ATTR_BULLET_STYLE_SYMBOL, wxS("\tx"));
    list.SetAttributes(1, 1000, 995, wxTEXT_ATTR_BULLET_STYLE_NONE);
    list.SetAttributes(2, 0, 0, wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES);
    list.GetLevelAttributes(0)->SetBulletFont(wxS("Sym & Co"));
    const wxString text = qmOdtWriteToString([&](wxTextOutputStream& out) { handler.WriteListStyle(out, &list, &sheet); });
    // A symbol below a space becomes the standard bullet; neither symbol nor standard bit writes "*".
    EXPECT_NE(wxNOT_FOUND, text.Find(wxS("text:level=\"1\" text:style-name=\"Bullet_20_Symbols\" style:num-prefix=\" \" "
                                         "style:num-suffix=\" \" text:bullet-char=\"") +
                                     wxString(wxUniChar(0x2022)) + wxS("\">")));
    EXPECT_NE(wxNOT_FOUND, text.Find(wxS("style:font-name=\"Sym &amp; Co\"")));
    EXPECT_NE(wxNOT_FOUND, text.Find(wxS("text:space-before=\"13mm\"/>")));
    EXPECT_NE(wxNOT_FOUND, text.Find(wxS("text:level=\"2\" text:style-name=\"Bullet_20_Symbols\" style:num-prefix=\" \" "
                                         "style:num-suffix=\" \" text:bullet-char=\"*\">")));
    // Lengths from 99.5 mm are written without an exponent.
    EXPECT_NE(wxNOT_FOUND, text.Find(wxS("text:space-before=\"100.0mm\" text:min-label-width=\"99.5mm\"/>")));
    EXPECT_NE(wxNOT_FOUND, text.Find(wxS("<text:list-level-style-number text:level=\"3\" "
                                         "text:style-name=\"Numbering_20_Symbols\" style:num-prefix=\" (\" "
                                         "style:num-suffix=\") \" style:num-format=\"1\">")));
    // Short lengths are rounded to two significant digits, 12.7mm to 13mm above; by the same
    // format 100 would turn into 1e+02, which is not a valid length.
    EXPECT_EQ(wxNOT_FOUND, text.Find(wxS("e+")));
    EXPECT_NE(wxNOT_FOUND, text.Find(wxS("text:level=\"10\"")));
}

TEST(OdtWriter, StylesXmlGoldenFiles)
{
    OdtWriterTestRegistryReset reset;
    wxRichTextODTHandler handler;
    const std::string empty = OdtWriterTestStyles(handler, nullptr, wxRichTextDocumentSettings());
    EXPECT_TRUE(qmOdtIsWellFormed(empty));
    qmOdtExpectGolden(empty, wxS("styles-empty.xml"));

    wxRichTextStyleSheet sheet;
    qmOdtFillSmallSheet(sheet);
    // An automatic style is left out of styles.xml.
    qmAddParagraphStyle(sheet, wxS("Normal + Bold"), wxS("Normal"), wxRichTextAttr());
    const std::string small = OdtWriterTestStyles(handler, &sheet, OdtWriterTestSmallProperties());
    EXPECT_TRUE(qmOdtIsWellFormed(small));
    qmOdtExpectGolden(small, wxS("styles-small.xml"));
    // Reports append the part to their own text.
    const wxString appended = qmOdtWriteToString([&](wxTextOutputStream& out) {
        // The overload for a text stream has to yield the same bytes as the binary one, and a
        // third run of the same handler must not differ from the second.
        EXPECT_TRUE(handler.WriteStylesXml(out, &sheet, OdtWriterTestSmallProperties(), true));
    });
    EXPECT_EQ(small, std::string(appended.utf8_str()));
}

TEST(OdtWriter, StylesXmlIgnoresTheDecimalCommaOfTheLocale)
{
    OdtWriterTestRegistryReset reset;
    wxRichTextODTHandler handler;
    wxRichTextStyleSheet sheet;
    qmOdtFillSmallSheet(sheet);
    // The reference is written before the locale changes. A number formatted with the comma locale
    // would read 2,0mm and break the comparison below.
    const std::string small = OdtWriterTestStyles(handler, &sheet, OdtWriterTestSmallProperties());
    qmOdtCommaLocale comma;
    if (!comma.IsActive())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(small, OdtWriterTestStyles(handler, &sheet, OdtWriterTestSmallProperties()));
}

TEST(OdtWriter, StylesXmlPageAndLineNumbering)
{
    wxRichTextODTHandler handler;
    wxRichTextDocumentSettings landscape;
    // Page sizes are in tenths of a millimetre, 2970 giving 29.70cm, but margins are in whole
    // millimetres. Only the left margin is set, so the other three show the default of 2mm. Being
    // wider than high makes the page landscape; equal sides, tested below, count as portrait.
    landscape.m_pageWidth = 2970;
    landscape.m_pageHeight = 2100;
    landscape.m_customMargins = true;
    landscape.m_leftMargin = 25;
    landscape.m_mirroredPages = true;
    wxRichTextLineNumberingSettings numbering;
    numbering.m_enabled = true;
    numbering.m_characterStyle = wxS("Line Numbers");
    numbering.m_numberingStyle = wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER;
    numbering.m_position = 2;
    numbering.m_spacing = wxS("0,6cm");
    numbering.m_separator = wxS("--");
    numbering.m_stylesToExclude = wxS("Normal");
    handler.SetLineNumbering(numbering);
    wxRichTextStyleSheet sheet;
    qmOdtFillSmallSheet(sheet);
    const std::string bytes = OdtWriterTestStyles(handler, &sheet, landscape);
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    EXPECT_TRUE(qmOdtIsWellFormed(bytes));
    EXPECT_NE(wxNOT_FOUND, text.Find(wxS("<style:page-layout style:name=\"pm1\" style:page-usage=\"mirrored\">")));
    EXPECT_NE(wxNOT_FOUND, text.Find(wxS("fo:page-width=\"29.70cm\" fo:page-height=\"21.00cm\" style:num-format=\"1\" "
                                         "style:print-orientation=\"landscape\" fo:margin-top=\"2mm\" "
                                         "fo:margin-bottom=\"2mm\" fo:margin-left=\"25mm\" fo:margin-right=\"2mm\" "
                                         "style:footnote-max-height=\"0cm\">")));
    EXPECT_NE(wxNOT_FOUND, text.Find(wxS("<text:linenumbering-configuration text:style-name=\"Line_20_Numbers\" "
                                         "style:num-format=\"i\" text:offset=\"0.6cm\" text:number-position=\"inside\" "
                                         "text:increment=\"5\" text:count-in-boxes=\"false\" "
                                         "text:restart-on-page=\"false\"> <text:linenumbering-separator "
                                         "text:increment=\"3\">--</text:linenumbering-separator>"
                                         "</text:linenumbering-configuration>")));
    EXPECT_NE(wxNOT_FOUND, text.Find(wxS("style:name=\"Normal\" style:family=\"paragraph\">\n<style:paragraph-properties "
                                         "fo:margin-bottom=\"2.0mm\" fo:line-height=\"100%\" text:number-lines=\"false\">")));

    wxRichTextDocumentSettings square;
    square.m_pageWidth = square.m_pageHeight = 2000;
    const std::string squareBytes = OdtWriterTestStyles(handler, nullptr, square);
    EXPECT_NE(std::string::npos, squareBytes.find("style:print-orientation=\"portrait\""));
}

TEST(OdtWriter, StyleTrackingKeepsUsedStylesAndTheirBases)
{
    OdtWriterTestRegistryReset reset;
    wxRichTextODTHandler handler;
    wxRichTextStyleSheet sheet;
    qmOdtFillSmallSheet(sheet);
    qmAddParagraphStyle(sheet, wxS("Unused"), wxEmptyString, wxRichTextAttr());
    wxSetODTStyleTracking(0x2);
    // The result is not needed: while tracking is on, encoding a name is what marks the style as
    // used.
    wxMakeODTStyleName(wxS("Heading 1"));
    const std::string bytes = OdtWriterTestStyles(handler, &sheet, wxRichTextDocumentSettings());
    wxEndODTStyleTracking();
    EXPECT_NE(std::string::npos, bytes.find("style:name=\"Heading_20_1\""));
    // The test never names Normal itself; it is kept through Heading 1, which is based on it. Body
    // Text, also based on Normal, is not kept by that.
    EXPECT_NE(std::string::npos, bytes.find("<style:style style:name=\"Normal\""));
    EXPECT_EQ(std::string::npos, bytes.find("style:name=\"Unused\""));
    EXPECT_EQ(std::string::npos, bytes.find("style:name=\"Body_20_Text\""));
    // With tracking over, even a style nobody named counts as used, so the next run writes it
    // again.
    EXPECT_TRUE(wxIsODTStyleUsed(wxS("Unused")));

    const std::string all = OdtWriterTestStyles(handler, &sheet, wxRichTextDocumentSettings());
    EXPECT_NE(std::string::npos, all.find("style:name=\"Unused\""));
}

TEST(OdtWriter, StylesFileFailureIsReported)
{
    qmTempDir dir;
    wxRichTextODTHandler handler;
    wxRichTextStyleSheet sheet;
    qmOdtFillSmallSheet(sheet);
    const wxString path = dir.File(wxS("styles.xml"));
    ASSERT_TRUE(handler.WriteStylesXml(path, &sheet, wxRichTextDocumentSettings(), true));
    EXPECT_TRUE(qmOdtIsWellFormed(qmReadFileBytes(path)));

    qmLogCapture log;
    // No step creates the directory, so the file cannot be opened and the failure has to show in
    // the return value.
    EXPECT_FALSE(handler.WriteStylesXml(dir.File(wxS("missing/styles.xml")), &sheet, wxRichTextDocumentSettings(), true));
}
