#include "frametestsupport.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>

namespace
{
const char* const kPrintingHead = "<HTML><HEAD>\n"
                                  "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\n"
                                  "<TITLE>Stories</TITLE></HEAD>\n"
                                  "<BODY>\n"
                                  "<FONT FACE=\"Arial, Lucida Sans, Helvetica\">\n";
const char* const kPrintingEnd = "</FONT></BODY></HTML>\n";

struct PrintingFixture
{
    PrintingFixture() : services(tree.project) {}
    ~PrintingFixture() { manager.DeleteTempPrintFiles(); }
    FrameTestTree tree;
    FrameTestManager manager;
    FrameTestServices services;
};
} // namespace

TEST(Printing, AProjectRootPrintsItsDocumentsInTreeOrderWithoutItself)
{
    PrintingFixture fixture;
    fixture.manager.m_selection = fixture.tree.project;
    EXPECT_TRUE(fixture.manager.PrintDocument());
    EXPECT_EQ(fixture.manager.m_printedPage,
              std::string(kPrintingHead) + "[Folder]<P>[Inner]<P>[Loose]<P>" + kPrintingEnd);
    EXPECT_EQ(fixture.manager.m_calls, (std::vector<std::string>{"print"}));
    // The flag holds for the job only; the file is the project's current HTML output.
    EXPECT_EQ(fixture.manager.m_flagWhilePrinting, 1);
    EXPECT_EQ(fixture.manager.GetHtmlRenderingFlags(), 0);
    ASSERT_EQ(fixture.manager.GetTemporaryFiles().size(), 1u);
    EXPECT_EQ(fixture.services.m_htmlOutputPath, fixture.manager.GetTemporaryFiles()[0]);
}

TEST(Printing, ADocumentPrintsItsSubtreeAndTheFilterKeepsListedIdsOnly)
{
    PrintingFixture fixture;
    fixture.manager.m_selection = fixture.tree.folder;
    EXPECT_TRUE(fixture.manager.PreviewDocument());
    EXPECT_EQ(fixture.manager.m_printedPage, std::string(kPrintingHead) + "[Folder]<P>[Inner]<P>" + kPrintingEnd);
    EXPECT_EQ(fixture.manager.m_calls, (std::vector<std::string>{"preview"}));

    wxArrayLong filter;
    filter.Add(fixture.tree.inner->GetFileId());
    filter.Add(fixture.tree.loose->GetFileId());
    EXPECT_TRUE(fixture.manager.PrintOrPreview(fixture.tree.project, true, true, 1, &filter));
    EXPECT_EQ(fixture.manager.m_printedPage, std::string(kPrintingHead) + "[Inner]<P>[Loose]<P>" + kPrintingEnd);
}

TEST(Printing, WithoutTheWholePageTheDocumentWritesItsOwnHead)
{
    PrintingFixture fixture;
    EXPECT_TRUE(fixture.manager.PrintOrPreview(fixture.tree.folder, true, false, 2, nullptr));
    std::string head = kPrintingHead;
    head.replace(head.find("Stories"), 7, "Folder");
    EXPECT_EQ(fixture.manager.m_printedPage, head + "[Folder]<P>" + kPrintingEnd);
    EXPECT_EQ(fixture.manager.m_flagWhilePrinting, 2);
}

TEST(Printing, TitlesAreEscapedInThePageHead)
{
    PrintingFixture fixture;
    fixture.services.m_title = "Tom & Jerry <draft>";
    EXPECT_TRUE(fixture.manager.PrintOrPreview(fixture.tree.inner, true, true, 1, nullptr));
    EXPECT_NE(fixture.manager.m_printedPage.find("<TITLE>Tom &amp; Jerry &lt;draft&gt;</TITLE>"), std::string::npos);
}

TEST(Printing, OnlyPrintableSelectionsEnableTheCommands)
{
    PrintingFixture fixture;
    struct
    {
        FrameTestDocument* selection;
        bool expected;
    } cases[] = {
        {nullptr, false},
        {fixture.tree.root, false},
        {fixture.tree.project, true},
        {fixture.tree.folder, true},
        {fixture.tree.inner, true},
    };
    for (const auto& c : cases)
    {
        fixture.manager.m_selection = c.selection;
        EXPECT_EQ(fixture.manager.CanPrintDocument(), c.expected) << (c.selection ? c.selection->GetTitle() : "none");
    }
    FrameTestDocument emptyProject("Empty", FrameTestKind::ProjectRoot);
    fixture.manager.m_selection = &emptyProject;
    EXPECT_FALSE(fixture.manager.CanPrintDocument());
    EXPECT_FALSE(fixture.manager.PrintDocument());
    EXPECT_TRUE(fixture.manager.m_calls.empty());
}

TEST(Printing, FailuresAreReportedAndTheFlagIsClearedEveryTime)
{
    PrintingFixture fixture;
    fixture.manager.m_selection = fixture.tree.folder;
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK).Answer(wxID_OK).Answer(wxID_OK);

    fixture.manager.m_printOutcome = pmPrintOutcome::Failed;
    EXPECT_FALSE(fixture.manager.PrintDocument());
    EXPECT_FALSE(fixture.manager.PreviewDocument());
    // A print the writer cancelled in the print dialog did not print, and is no failure to report.
    fixture.manager.m_printOutcome = pmPrintOutcome::Cancelled;
    EXPECT_FALSE(fixture.manager.PrintDocument());
    EXPECT_EQ(fixture.manager.GetHtmlRenderingFlags(), 0);
    fixture.manager.m_printOutcome = pmPrintOutcome::Done;
    fixture.tree.inner->m_failWriting = true;
    EXPECT_FALSE(fixture.manager.PrintDocument());

    ASSERT_EQ(answerer.GetShownCount(), 3u);
    EXPECT_EQ(answerer.GetShown()[0].message, "Sorry, printing failed.");
    EXPECT_EQ(answerer.GetShown()[0].title, "Printing Problem");
    EXPECT_EQ(answerer.GetShown()[1].message, "Sorry, preview failed.");
    EXPECT_EQ(answerer.GetShown()[2].message, "Sorry, could not print or preview this document.");
    EXPECT_EQ(fixture.manager.GetHtmlRenderingFlags(), 0);
}

TEST(Printing, PreviewFirstRemovesTheEarlierPrintFiles)
{
    PrintingFixture fixture;
    fixture.manager.m_selection = fixture.tree.inner;
    EXPECT_TRUE(fixture.manager.PrintDocument());
    ASSERT_EQ(fixture.manager.GetTemporaryFiles().size(), 1u);
    const wxString first = fixture.manager.GetTemporaryFiles()[0];
    EXPECT_TRUE(wxFileExists(first));
    // The print file is made fresh and private in the temporary folder, named after the application.
    EXPECT_TRUE(wxFileName(first).GetFullName().StartsWith("Quillmere"));
    EXPECT_TRUE(fixture.manager.PreviewDocument());
    EXPECT_FALSE(wxFileExists(first));
    ASSERT_EQ(fixture.manager.GetTemporaryFiles().size(), 1u);
    EXPECT_NE(fixture.manager.GetTemporaryFiles()[0], first);
}

TEST(Printing, PageSetupWithoutAPrinterSaysSo)
{
    PrintingFixture fixture;
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    EXPECT_FALSE(fixture.manager.PageSetup());
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message, "No print controller found, unable to continue.");
    EXPECT_EQ(answerer.GetShown()[0].title, "Page Setup");
}

TEST(Printing, APageOfAThousandDocumentsIsWrittenWhole)
{
    PrintingFixture fixture;
    for (int i = 0; i < 1000; ++i)
        fixture.tree.Add(wxString::Format("Scrap %d", i), FrameTestKind::Note, i % 10 ? fixture.tree.folder : fixture.tree.project);
    wxStopWatch watch;
    EXPECT_TRUE(fixture.manager.PrintOrPreview(fixture.tree.project, false, true, 1, nullptr));
    std::printf("Print page of 1,000 documents written in %ld ms (%zu bytes)\n", watch.Time(),
                fixture.manager.m_printedPage.size());
    EXPECT_NE(fixture.manager.m_printedPage.find("[Scrap 999]<P>"), std::string::npos);
}
