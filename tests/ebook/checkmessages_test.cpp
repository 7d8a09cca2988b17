/*
 * Checks the path from raw validator output to explained messages. One output line is parsed into
 * an ebEpubError, ebEpubErrors collects the accepted ones with their source and book file, and an
 * ordered hint table then finds an explanation by pattern and kind. The parsers are driven by
 * tables of sample lines with the expected fields, and collecting is also run on a captured output
 * file from the test data directory. Prefixes on message texts and the sizes in KindleGen's output
 * are checked separately.
 */
#include "ebook/check/epuberrors.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/tokenzr.h>

namespace {

wxArrayString CheckOutputLines(const wxString& text)
{
    // Empty lines are kept, trailing ones included, so an index into the array is also the line's
    // position in the text. The KindleGen parser looks at the line after a given index, and
    // dropping blanks would give it the wrong neighbour.
    return wxStringTokenize(text, wxT("\n"), wxTOKEN_RET_EMPTY_ALL);
}

TEST(EpubCheckMessage, FieldsStartAtTheirDefaultsAndInitRestoresOnlyNumbers)
{
    ebEpubError message;
    EXPECT_EQ(message.GetSeverity(), ebEPUB_ERROR);
    EXPECT_EQ(message.GetSource(), ebEPUB_SOURCE_EPUBCHECK);
    EXPECT_EQ(message.GetLine(), 0);
    EXPECT_EQ(message.GetSpareNumber(1), 0);
    // The first spare number starts at 0 while the other four start at -1, so a loop over all five
    // with one expected value would fail.
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(message.GetSpareNumber(n), -1) << n;

    message.SetMessage("text");
    message.SetFile("OEBPS/a.xhtml");
    message.SetSpareText(3, "spare");
    message.GetSpareList().Add("one");
    message.SetLine(12);
    message.SetSeverity(ebEPUB_TIP);
    message.SetSource(7);
    message.SetSpareNumber(4, 9);
    // The copy must carry the spare text, the spare list and the spare numbers. Init is then
    // called on the copy: the numeric fields return to their defaults but the strings stay, so
    // code that reuses a message through Init still has the old text and file in it.
    ebEpubError copy(message);
    EXPECT_EQ(copy.GetSpareText(3), "spare");
    ASSERT_EQ(copy.GetSpareList().size(), 1u);
    EXPECT_EQ(copy.GetSpareNumber(4), 9);
    copy.Init();
    EXPECT_EQ(copy.GetMessage(), "text");
    EXPECT_EQ(copy.GetFile(), "OEBPS/a.xhtml");
    EXPECT_EQ(copy.GetLine(), 0);
    EXPECT_EQ(copy.GetSeverity(), ebEPUB_ERROR);
    EXPECT_EQ(copy.GetSource(), ebEPUB_SOURCE_EPUBCHECK);
    EXPECT_EQ(copy.GetSpareNumber(4), -1);
}

TEST(EpubCheckParser, LinesBecomeMessagesWithFileLineAndSeverity)
{
    const struct
    {
        const char* line;
        bool accepted;
        int severity;
        const char* file;
        int lineNumber;
        // The first two rows expect the same result, as the code in parentheses after the kind
        // word is left out of the text. The book path up to ".epub/" is cut, and of (12,34) only
        // 12 becomes the line number. A message without a position gets -1, which differs from the
        // 0 of a fresh message. When the path stops at the book itself, the file can still come
        // from the wording, as with "could not parse OEBPS/toc.ncx:".
        const char* text;
    } cases[] = {
        {"ERROR: /books/My Book.epub/OEBPS/ch1.xhtml(12,34): element foo not allowed here", true, 1, "OEBPS/ch1.xhtml",
         12, "ERROR (EpubCheck): OEBPS/ch1.xhtml(12,34): element foo not allowed here"},
        {"ERROR(RSC-005): /books/My Book.epub/OEBPS/ch1.xhtml(12,34): element foo not allowed here", true, 1,
         "OEBPS/ch1.xhtml", 12, "ERROR (EpubCheck): OEBPS/ch1.xhtml(12,34): element foo not allowed here"},
        {"WARNING: /x/b.epub/OEBPS/a.xhtml: some text", true, 2, "OEBPS/a.xhtml", -1,
         "WARNING (EpubCheck): OEBPS/a.xhtml: some text"},
        {"ERROR: /x/b.epub: could not parse OEBPS/toc.ncx: some reason", true, 1, "OEBPS/toc.ncx", -1,
         "ERROR (EpubCheck): OEBPS/toc.ncx: could not parse OEBPS/toc.ncx: some reason"},
        {"ERROR: /x/b.epub: mimetype entry missing", true, 1, "", -1, "ERROR (EpubCheck): mimetype entry missing"},
        // Both kind words followed by a colon: an error.
        {"WARNING: checker ERROR: /x/b.epub/a.xhtml: text", true, 1, "a.xhtml", -1, "ERROR (EpubCheck): a.xhtml: text"},
        {"ERROR: could not start the checker", false, 0, "", 0, ""},
        {"ERROR: /x/b.epub no colon after the book", false, 0, "", 0, ""},
        {"Validating using EPUB version 2.0.1 rules.", false, 0, "", 0, ""},
        {"FATAL(RSC-016): b.epub/OEBPS/toc.ncx(6,1): Fatal Error while parsing file", false, 0, "", 0, ""},
        // A position without a line: -1 as the checker wrote it.
        {"ERROR(RSC-001): b.epub(-1,-1): File \"OEBPS/ch2.xhtml\" could not be found.", true, 1, "", -1,
         "ERROR (EpubCheck): (-1,-1): File \"OEBPS/ch2.xhtml\" could not be found."},
    };
    for (const auto& c : cases)
    {
        ebEpubError message;
        wxArrayString lines;
        lines.Add(c.line);
        // The line is passed both by itself and as entry 0 of a one-line array. A wrong verdict
        // ends the whole test, so later rows are not run.
        ASSERT_EQ(ebEpubErrors::ParseEpubCheckLine(message, c.line, 0, lines), c.accepted) << c.line;
        // For a rejected line only the verdict is checked; the remaining columns of its row are
        // fillers.
        if (!c.accepted)
            continue;
        EXPECT_EQ(message.GetSeverity(), c.severity) << c.line;
        EXPECT_EQ(message.GetFile(), c.file) << c.line;
        EXPECT_EQ(message.GetLine(), c.lineNumber) << c.line;
        EXPECT_EQ(message.GetMessage(), c.text) << c.line;
        EXPECT_TRUE(message.GetDetail().empty());
    }
}

TEST(EpubCheckParser, KindleGenLinesTakeTheFileFromTheNextLine)
{
    const struct
    {
        const char* output;
        size_t index;
        bool accepted;
        int severity;
        // In the first row the path on the next line is joined to the text, with the leading
        // "C:\book\" dropped and backslashes turned into slashes. If the next line is missing or
        // holds no path, the message is still accepted with its text as it was. The row with index
        // 1 starts on the path line itself, which must be refused, or one warning would be counted
        // twice.
        const char* text;
    } cases[] = {
        {"Warning(prcgen):W14010: media file not found file :\nC:\\book\\OPS\\images\\a.jpg", 0, true, 2,
         "WARNING (Kindlegen): W14010: media file not found file : OPS/images/a.jpg"},
        {"Warning(prcgen):W14010: media file not found file :", 0, true, 2,
         "WARNING (Kindlegen): W14010: media file not found file :"},
        {"Warning(prcgen):W14010: media file not found file :\nno path here", 0, true, 2,
         "WARNING (Kindlegen): W14010: media file not found file :"},
        {"Error(prcgen):E23006: Language not recognized in metadata.", 0, true, 1,
         "ERROR (Kindlegen): E23006: Language not recognized in metadata."},
        {"Warning(prcgen):W14010: media file not found file :\nC:\\book\\OPS\\images\\a.jpg", 1, false, 0, ""},
        {"Info(prcgen):I1036: Mobi file built successfully", 0, false, 0, ""},
    };
    for (const auto& c : cases)
    {
        const wxArrayString lines = CheckOutputLines(c.output);
        ebEpubError message;
        ASSERT_EQ(ebEpubErrors::ParseKindleGenLine(message, lines[c.index], c.index, lines), c.accepted) << c.output;
        if (!c.accepted)
            continue;
        EXPECT_EQ(message.GetSeverity(), c.severity);
        EXPECT_EQ(message.GetMessage(), c.text);
        EXPECT_EQ(message.GetLine(), 0);
        // The path ends up only in the message text; the file field stays empty and the line stays
        // at 0.
        EXPECT_TRUE(message.GetFile().empty());
    }
}

TEST(EpubCheckParser, AddingOutputCountsAcceptedLinesAndSetsTheSource)
{
    ebEpubErrors errors;
    // Even output without lines sets the book file, while the count returned is 0.
    EXPECT_EQ(errors.AddEpubCheckOutput(wxArrayString(), "first.epub", true), 0u);
    EXPECT_EQ(errors.GetBookFile(), "first.epub");

    // A captured run of the checker on a damaged book: eight of its lines are messages.
    const wxString captured = qmReadFileBytes(qmTestDataDir() + "/ebook/epubcheck-run.txt");
    const wxArrayString run = CheckOutputLines(captured);
    // Stops here when the capture is empty or too short, since the Item calls below need the
    // entries to exist.
    ASSERT_GT(run.size(), 10u);
    EXPECT_EQ(errors.AddEpubCheckOutput(run, "checksample.epub", true), 8u);
    EXPECT_EQ(errors.GetCount(), 8u);
    EXPECT_EQ(errors.Item(0).GetFile(), "OEBPS/content.opf");
    EXPECT_EQ(errors.Item(0).GetLine(), 7);
    EXPECT_EQ(errors.Item(7).GetSeverity(), ebEPUB_WARNING);
    for (size_t i = 0; i < errors.GetCount(); ++i)
        EXPECT_EQ(errors.Item(i).GetSource(), ebEPUB_SOURCE_EPUBCHECK);

    const wxArrayString kindle = CheckOutputLines("Error(prcgen):E1: Cover not specified\nnothing");
    // The last argument decides whether held messages are dropped first. With false the single
    // KindleGen message joins the eight held, giving nine; the later call with true leaves just
    // one.
    EXPECT_EQ(errors.AddKindleGenOutput(kindle, "book.mobi", false), 1u);
    EXPECT_EQ(errors.GetCount(), 9u);
    EXPECT_EQ(errors.Item(8).GetSource(), ebEPUB_SOURCE_KINDLEGEN);
    EXPECT_EQ(errors.GetBookFile(), "book.mobi");

    ebEpubErrors copy;
    copy.AddError(errors.Item(0), 3);
    EXPECT_EQ(copy.GetCount(), 3u);
    copy = errors;  // the three held before are deleted first
    EXPECT_EQ(copy.GetCount(), 9u);
    copy.AppendErrors(errors);
    EXPECT_EQ(copy.GetCount(), 18u);
    // Clearing errors here must not disturb copy, whose entries are read by the sort check below,
    // so copied entries may not depend on the list they came from.
    EXPECT_EQ(errors.AddKindleGenOutput(kindle, "book.mobi", true), 1u);
    EXPECT_EQ(errors.GetCount(), 1u);

    // The order is by message text, ignoring case. Equal neighbours have to be allowed, because
    // copy holds the same nine messages twice.
    copy.SortErrors();
    for (size_t i = 1; i < copy.GetCount(); ++i)
        EXPECT_LE(copy.Item(i - 1).GetMessage().CmpNoCase(copy.Item(i).GetMessage()), 0);
}

TEST(EpubCheckHints, BuiltInTableHasItsRowsKindsAndExplanations)
{
    ebEpubHints hints;
    // This row must be gone after InitHints, which replaces the table instead of adding to it: the
    // count is 99, not 100. A "*" row left at the front would match ahead of the real hints.
    hints.AddHint("*", "stale", 1);
    hints.InitHints();
    ASSERT_EQ(hints.GetCount(), 99u);
    for (size_t row = 1; row <= 99; ++row)
    {
        // Rows are counted from 1 here and the arrays from 0, so row 73 is index 72. Rows 73 to 92
        // and row 97 are kind 2, which makes 21; the other 78 are kind 1.
        const int expected = (row >= 73 && row <= 92) || row == 97 ? 2 : 1;
        EXPECT_EQ(hints.GetKinds()[row - 1], expected) << row;
        EXPECT_FALSE(hints.GetExplanations()[row - 1].empty()) << row;
    }
    // Rows 70 and 71 are identical. Removing one would shift the rows after it and break the fixed
    // indexes used in these tests.
    EXPECT_EQ(hints.GetPatterns()[70], hints.GetPatterns()[69]);
    EXPECT_EQ(hints.GetExplanations()[70], hints.GetExplanations()[69]);
    // The catch-all has to stay last, because the search returns the first row that matches.
    EXPECT_EQ(hints.GetPatterns()[98], "*");
    EXPECT_EQ(hints.GetExplanations()[68],
              "EpubCheck got confused. There may be a duplicate identifier. See also KB0174.");
    EXPECT_EQ(hints.GetExplanations()[23],
              "The link was badly formed, or refers to a file that doesn't exist within the compiled book. Check if "
              "you have images with similar names that differ only by capitalisation. If so, make the names more "
              "unique. Or, you can clear the Name field in the properties for each image.");
    EXPECT_EQ(hints.GetExplanations()[81], "The cover is too small. A size of 600x800 is typical. Check the size of "
                                           "your cover design background object; you may have several cover designs "
                                           "in your project.");
}

TEST(EpubCheckHints, FindHintTakesTheFirstMatchingRowOfTheKind)
{
    ebEpubErrors errors;
    errors.InitHints();
    const ebEpubHints& hints = errors.GetHints();
    // The two texts differ only in the element name, yet must reach rows 7 and 8. Swapping those
    // rows, or widening row 7 to cover other elements, fails here.
    const wxString anchor = "ERROR (EpubCheck): a.xhtml(3,4): element \"a\" from namespace \"x\" not allowed in this context";
    const wxString other = "ERROR (EpubCheck): a.xhtml(3,4): element \"li\" from namespace \"x\" not allowed in this context";
    EXPECT_EQ(hints.FindHint(anchor, wxString(), 1), hints.GetExplanations()[6]);
    EXPECT_EQ(hints.FindHint(other, wxString(), 1), hints.GetExplanations()[7]);

    // A KindleGen text: found with kind 2 and with kind 0; with kind 1 only the last row takes it.
    const wxString cover = "WARNING (Kindlegen): W1: Cover not specified";
    EXPECT_EQ(hints.FindHint(wxString(), cover, 2), hints.GetExplanations()[80]);
    EXPECT_EQ(hints.FindHint(wxString(), cover, 0), hints.GetExplanations()[80]);
    EXPECT_EQ(hints.FindHint(wxString(), cover, 1), hints.GetExplanations()[98]);
    // The catch-all row is kind 1, so an unknown text searched with kind 2 finds nothing. Two
    // empty texts give no hint either, even with kind 0, which otherwise accepts rows of both
    // kinds.
    EXPECT_TRUE(hints.FindHint(wxString(), "something new", 2).empty());
    EXPECT_TRUE(hints.FindHint(wxString(), wxString(), 0).empty());

    // The message form: the detail is matched before the shown text.
    ebEpubError message;
    message.SetMessage(cover);
    message.SetDetail("ERROR (EpubCheck): x: Hyperlink not resolved");
    // The message text alone would lead to row 81 with kind 2, as above; getting row 73 shows that
    // the detail wins.
    EXPECT_EQ(errors.FindHint(message, 2), hints.GetExplanations()[72]);
}

TEST(EpubCheckMessage, KindPrefixNamesSeverityAndSource)
{
    // Without an application object the name is empty, and the expected text becomes "CUSTOM ():
    // old".
    const wxString appName = wxTheApp ? wxTheApp->GetAppName() : wxString();
    const struct
    {
        int severity, source;
        const char* sourceName;
        const char* custom;
        wxString text;
        wxString detail;
    } cases[] = {
        {1, 1, "", "", "ERROR (EpubCheck): old", "ERROR (EpubCheck): plain"},
        {2, 2, "", "", "WARNING (Kindlegen): old", "WARNING (Kindlegen): plain"},
        {3, 1, "Mine", "", "TIP (Mine): old", "TIP (Mine): plain"},
        {4, 7, "", "", "CUSTOM (" + appName + "): old", "CUSTOM (" + appName + "): plain"},
        {4, 2, "", "NOTE", "NOTE (Kindlegen): old", "NOTE (Kindlegen): plain"},
    };
    for (const auto& c : cases)
    {
        ebEpubError message;
        message.SetSeverity(c.severity);
        message.SetSource(c.source);
        message.SetMessage("old");
        message.SetDetail("plain");
        // Severity and source must be set before this call, which builds the prefix from them and
        // puts it on both message and detail.
        message.AddKindPrefix(c.sourceName, c.custom);
        EXPECT_EQ(message.GetMessage(), c.text);
        EXPECT_EQ(message.GetDetail(), c.detail);
    }
    ebEpubError noDetail;
    noDetail.SetMessage("old");
    noDetail.AddKindPrefix();
    // An empty detail stays empty and does not turn into a bare prefix.
    EXPECT_TRUE(noDetail.GetDetail().empty());
}

TEST(EpubCheckMessage, MobiSizesComeFromTheirLines)
{
    ebMobiSizeReport report;
    // Filled in beforehand to show that a size with no line in the output keeps its earlier value.
    report.kf8Size = "kept";
    ebParseMobiSizes(report, CheckOutputLines("Info(prcgen):I1045: Computing UNICODE ranges used in the book\n"
                                              "Info(pagemap):I8000: No Page map found in the book\n"
                                              "Approximate Standard Mobi Deliverable file size : 0000370KB\n"
                                              "Approximate Standard Mobi Deliverable file size : 0000371KB"));
    // The later of two matching lines wins, and leading zeros are removed: 0000371KB becomes
    // 371KB.
    EXPECT_EQ(report.standardSize, "371KB");
    EXPECT_EQ(report.kf8Size, "kept");
    // The size line is also recognised behind an "Info(prcgen)" prefix.
    EXPECT_TRUE(ebParseMobiSizes(report, CheckOutputLines("Info(prcgen):I1041: Approximate KF8 Deliverable file size : 0001024KB")));
    EXPECT_EQ(report.kf8Size, "1024KB");
}

} // namespace
