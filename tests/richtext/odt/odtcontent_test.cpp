/*
 * Checks the content part of an ODT document as written from a rich-text buffer. Small helpers
 * build the buffer one paragraph and run at a time, and OdtContentTestContentXml saves it and
 * joins head, body and footer into one string, which the tests compare with a stored file, check
 * for well-formed XML or search for a fragment. Ranges must be updated after a buffer has been
 * filled and before it is saved. The registry of automatic styles and the picture counter outlive
 * a handler, so tests that depend on them reset them first.
 */
#include "odttesthelpers.h"

#include "richtext/objects/imageinfo.h"

#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/richtext/richtextbuffer.h>

#include <chrono>
#include <unistd.h>

namespace {
wxRichTextParagraph* OdtContentTestParagraph(wxRichTextBuffer& buffer, const wxString& styleName,
                                             const wxRichTextAttr& extra = wxRichTextAttr())
{
    // Built in three layers: the named style merged with its base styles, the style name, then the
    // direct formatting, which overrides the style. Without a sheet or a matching style the first
    // layer is empty, but the name is still set.
    wxRichTextAttr attr;
    if (wxRichTextStyleSheet* sheet = buffer.GetStyleSheet())
        if (wxRichTextParagraphStyleDefinition* def = sheet->FindParagraphStyle(styleName))
            attr = def->GetStyleMergedWithBase(sheet);
    // Must come after the lookup, whose assignment replaces the whole attribute object.
    attr.SetParagraphStyleName(styleName);
    attr.Apply(extra);
    auto* para = new wxRichTextParagraph(&buffer, &attr);
    buffer.AppendChild(para);
    return para;
}

wxRichTextPlainText* OdtContentTestRun(wxRichTextParagraph* para, const wxString& text, const wxString& url = wxEmptyString)
{
    wxRichTextAttr attr;
    // Left unset for plain text, because setting even an empty URL would switch on the URL flag.
    if (!url.empty())
        attr.SetURL(url);
    auto* run = new wxRichTextPlainText(text, para, &attr);
    para->AppendChild(run);
    return run;
}

// The level counts from 0. A continuation is a further paragraph of the item before it and repeats
// that item's level and number.
wxRichTextAttr OdtContentTestListItem(const wxString& list, int level, int number, bool continuation = false)
{
    wxRichTextAttr attr;
    attr.SetListStyleName(list);
    attr.SetOutlineLevel(level);
    attr.SetBulletNumber(number);
    attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC |
                        (continuation ? wxTEXT_ATTR_BULLET_STYLE_CONTINUATION : 0));
    return attr;
}

// The buffer of the golden content: a heading, escaped text with a tab and a line break, two list levels,
// a link, a bookmark over three runs, a page break and a skipped "HTML" paragraph.
void OdtContentTestFillBuffer(wxRichTextBuffer& buffer)
{
    wxRichTextAttr heading;
    heading.SetOutlineLevel(0);
    OdtContentTestRun(OdtContentTestParagraph(buffer, wxS("Heading 1"), heading), wxS("Chapter One"));
    OdtContentTestRun(OdtContentTestParagraph(buffer, wxS("Normal")),
                      wxS("a<b & c\tnext") + wxString(wxUniChar(0x1D)) + wxS("line"));
    // The list starts at 3 instead of 1, goes down one level and returns with 4, so both the
    // starting number and the continued numbering can be seen in the output.
    OdtContentTestRun(OdtContentTestParagraph(buffer, wxS("Normal"), OdtContentTestListItem(wxS("Numbered List"), 0, 3)),
                      wxS("three"));
    OdtContentTestRun(OdtContentTestParagraph(buffer, wxS("Normal"), OdtContentTestListItem(wxS("Numbered List"), 1, 1)),
                      wxS("nested"));
    OdtContentTestRun(OdtContentTestParagraph(buffer, wxS("Normal"),
                                              OdtContentTestListItem(wxS("Numbered List"), 1, 1, true)),
                      wxS("still nested"));
    OdtContentTestRun(OdtContentTestParagraph(buffer, wxS("Normal"), OdtContentTestListItem(wxS("Numbered List"), 0, 4)),
                      wxS("four"));
    wxRichTextParagraph* linked = OdtContentTestParagraph(buffer, wxS("Body Text"));
    OdtContentTestRun(linked, wxS("See "));
    // The ampersand and angle brackets in this URL have to be escaped in the XML. The URL of the
    // other link, two runs below, is a whole HTML anchor with an entity of its own.
    OdtContentTestRun(linked, wxS("this"), wxS("https://example.org/?a=1&b=<2>"));
    OdtContentTestRun(linked, wxS(" or "));
    OdtContentTestRun(linked, wxS("that"), wxS("<a href=\"https://example.org/x?y=1&amp;z=2\">x</a>"));
    wxRichTextParagraph* marked = OdtContentTestParagraph(buffer, wxS("Normal"));
    OdtContentTestRun(marked, wxS("one "), wxS("bookmark:Scene One"));
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    // Apply merges the bold weight into the run. SetAttributes would replace everything and drop
    // the bookmark URL, which must run on through the change of format.
    OdtContentTestRun(marked, wxS("two "), wxS("bookmark:Scene One"))->GetAttributes().Apply(bold);
    OdtContentTestRun(marked, wxS("three"), wxS("bookmark:Scene One"));
    OdtContentTestRun(marked, wxS(" again "));
    // Differs from the earlier bookmark name just by an underscore for the space, and plain text
    // stands between the two.
    OdtContentTestRun(marked, wxS("later"), wxS("bookmark:Scene_One"));
    wxRichTextAttr pageBreak;
    pageBreak.SetPageBreak(true);
    OdtContentTestRun(OdtContentTestParagraph(buffer, wxS("Normal"), pageBreak), wxS("After the break"));
    OdtContentTestRun(OdtContentTestParagraph(buffer, wxS("HTML")), wxS("<b>skipped</b>"));
    buffer.UpdateRanges();
}

// Clears the process-wide style registry at both ends of a test, also when an assertion leaves it
// early, so the output does not depend on which tests ran before.
struct OdtContentTestRegistryReset
{
    OdtContentTestRegistryReset() { wxGetODTAutomaticStyleRegistry().Clear(); }
    ~OdtContentTestRegistryReset() { wxGetODTAutomaticStyleRegistry().Clear(); }
};

// Body, footer and head as an export joins them.
std::string OdtContentTestContentXml(wxRichTextODTHandler& handler, wxRichTextBuffer& buffer)
{
    wxMemoryOutputStream body;
    // The body is saved before the header is written, although it follows it in the result.
    // Automatic styles stand ahead of the body in ODF content, and the registry holds those of
    // this buffer only after the save.
    EXPECT_TRUE(handler.DoSaveFile(&buffer, body));
    wxString text;
    {
        wxStringOutputStream out(&text, wxConvUTF8);
        wxTextOutputStream stream(out, wxEOL_UNIX, wxConvUTF8);
        handler.WriteContentXmlHeader(stream, buffer.GetStyleSheet(), wxS("UTF-8"));
        stream.Flush();
    }
    // Gives the bytes held by the memory stream. They have no terminating zero, so the length is
    // passed along when they are appended.
    const wxStreamBuffer* bytes = body.GetOutputStreamBuffer();
    std::string result(text.utf8_str());
    result.append(static_cast<const char*>(bytes->GetBufferStart()), body.GetLength());
    result += std::string(qmOdtWriteToString([&](wxTextOutputStream& out) { handler.WriteContentXmlFooter(out); })
                              .utf8_str());
    return result;
}
} // namespace

TEST(OdtContent, GoldenContentXml)
{
    OdtContentTestRegistryReset reset;
    wxRichTextStyleSheet sheet;
    qmOdtFillSmallSheet(sheet);
    wxRichTextBuffer buffer;
    // Has to be set before the buffer is filled, because each paragraph looks up its style in the
    // sheet at that moment.
    buffer.SetStyleSheet(&sheet);
    OdtContentTestFillBuffer(buffer);
    wxRichTextODTHandler handler;
    handler.SetFlags(wxRICHTEXT_HANDLER_ODT_HEADINGS);
    const std::string content = OdtContentTestContentXml(handler, buffer);
    // The sheet is a local object the buffer merely points to, so it is detached before the two go
    // out of scope.
    buffer.SetStyleSheet(nullptr);
    EXPECT_TRUE(qmOdtIsWellFormed(content));
    qmOdtExpectGolden(content, wxS("content-small.xml"));
}

TEST(OdtContent, EmptyBufferGivesACompleteDocument)
{
    OdtContentTestRegistryReset reset;
    wxRichTextBuffer buffer;
    wxRichTextODTHandler handler;
    const std::string content = OdtContentTestContentXml(handler, buffer);
    EXPECT_TRUE(qmOdtIsWellFormed(content));
    // With no paragraphs the closing tag of the text follows the fixed declarations directly.
    EXPECT_NE(std::string::npos, content.find("  </text:sequence-decls>\n\n</office:text>"));
}

TEST(OdtContent, EachDocumentStartsItsOwnBookmarksAndPictures)
{
    OdtContentTestRegistryReset reset;
    qmTempDir dir;
    wxRichTextBuffer buffer;
    wxRichTextParagraph* para = OdtContentTestParagraph(buffer, wxS("Normal"));
    OdtContentTestRun(para, wxS("mark"), wxS("bookmark:b1"));
    wxImage image(20, 10);
    wxRichTextImageBlock block;
    block.MakeImageBlock(image, wxBITMAP_TYPE_PNG);
    para->AppendChild(new wxRichTextImage(block, para));
    buffer.UpdateRanges();

    wxRichTextODTHandler handler;
    handler.SetPicturesFolder(dir.Path());
    // The counter is static and may have been advanced by other tests. The file names below count
    // from this value.
    wxRichTextODTHandler::SetPictureCounter(0);
    // The same handler saves twice. Bookmark b1 must be started again in the second body, so names
    // used before are forgotten, while the pictures go on counting: Image0.png, then Image1.png.
    // The list of picture files holds those of the last save alone.
    for (int document = 0; document < 2; ++document)
    {
        wxMemoryOutputStream out;
        ASSERT_TRUE(handler.DoSaveFile(&buffer, out));
        const wxStreamBuffer* bytes = out.GetOutputStreamBuffer();
        const std::string body(static_cast<const char*>(bytes->GetBufferStart()), out.GetLength());
        EXPECT_NE(std::string::npos, body.find("<text:bookmark-start text:name=\"b1\"/>")) << document;
        ASSERT_EQ(1u, handler.GetPictureFiles().size());
        EXPECT_TRUE(handler.GetPictureFiles()[0].EndsWith(wxString::Format(wxS("Image%d.png"), document)));
    }
}

TEST(OdtContent, CancelledProgressWritesNothing)
{
    struct Cancel : wxRichTextODTProgress
    {
        // Returning false asks the writer to stop, here at the first report.
        bool Update(const wxString&) override { return false; }
    } cancel;
    wxRichTextBuffer buffer;
    OdtContentTestRun(OdtContentTestParagraph(buffer, wxS("Normal")), wxS("text"));
    buffer.UpdateRanges();
    wxRichTextODTHandler handler;
    handler.SetProgress(&cancel);
    wxMemoryOutputStream out;
    EXPECT_FALSE(handler.DoSaveFile(&buffer, out));
    EXPECT_EQ(0, out.GetLength());
}

// Writing the content of a long book stays linear in its size.
TEST(OdtContent, LongDocumentBenchmark)
{
    OdtContentTestRegistryReset reset;
    wxRichTextStyleSheet sheet;
    qmOdtFillSmallSheet(sheet);
    wxRichTextBuffer buffer;
    buffer.SetStyleSheet(&sheet);
    // The remainders mix many formats so that styles both repeat and differ. Paragraph 15 gets
    // font size 11 and indent 30. For 33 the list item replaces the direct formatting set before
    // it, so its font size is gone.
    for (int i = 0; i < 5000; ++i)
    {
        wxRichTextAttr direct;
        if (i % 3 == 0)
            direct.SetFontSize(10 + i % 7);
        if (i % 5 == 0)
            direct.SetLeftIndent(10 * (i % 4));
        if (i % 11 == 0)
            direct = OdtContentTestListItem(wxS("Bullet List"), i % 3, 1);
        wxRichTextParagraph* para = OdtContentTestParagraph(buffer, i % 4 ? wxS("Normal") : wxS("Body Text"), direct);
        OdtContentTestRun(para, wxString::Format(wxS("Paragraph %d with some words "), i));
        wxRichTextPlainText* run = OdtContentTestRun(para, wxS("and a bold part"));
        wxRichTextAttr bold;
        bold.SetFontWeight(i % 2 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        bold.SetTextColour(wxColour(i % 8 * 30, 0, 0));
        run->SetAttributes(bold);
    }
    buffer.UpdateRanges();
    wxRichTextODTHandler handler;
    // Building the buffer is left out of the measured time, which covers saving and joining the
    // content and is printed for reading.
    const auto start = std::chrono::steady_clock::now();
    const std::string content = OdtContentTestContentXml(handler, buffer);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    buffer.SetStyleSheet(nullptr);
    EXPECT_TRUE(qmOdtIsWellFormed(content));
    std::printf("content.xml for 5,000 paragraphs: %lld ms, %zu bytes\n", static_cast<long long>(ms), content.size());
}

TEST(OdtContent, BodyThatCannotBeWrittenIsReported)
{
    // This device exists on Linux and a few other systems: it opens normally, but every write
    // fails as if the disk were full. Elsewhere the test is skipped.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    wxRichTextBuffer buffer;
    OdtContentTestRun(OdtContentTestParagraph(buffer, wxS("Normal")), wxS("text"));
    buffer.UpdateRanges();
    wxRichTextODTHandler handler;
    wxFileOutputStream full(wxS("/dev/full"));
    // Keeps wxWidgets from logging the expected write error.
    wxLogNull quiet;
    EXPECT_FALSE(handler.DoSaveFile(&buffer, full));
}
