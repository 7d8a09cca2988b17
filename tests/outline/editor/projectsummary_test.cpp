/*
 * Covers the HTML builder, the two static formatters that turn a document or a sheet into text,
 * and the dialog that presents the results. The formatter tests compare literal strings, so a
 * label, tag or blank line that changes in the output has to change here too. The last test goes
 * the long way round: it sends the properties command to an open view and reads the pages from
 * inside a scripted dialog answer.
 */
#include "editorfixtures.h"


#include "controls/pvhtmlwindow.h"
#include "foundation/text/htmlbuilder.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/projectsummarydialog.h"
#include "outline/editor/sheetcommands.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

TEST(HtmlBuilder, EachOperationAppendsExactlyItsTag)
{
    qmHtmlBuilder page;
    // Append takes markup as it is, while AppendEscaped turns &, < and > into entities and leaves
    // double quotes alone. The empty attribute string still leaves its space, hence "<body >"
    // below.
    page.BeginHtml()
        .BeginBody(wxEmptyString)
        .BeginHeading(3)
        .Append("<i>raw</i>")
        .EndHeading(3)
        .AddRule()
        .BeginBold()
        .AppendEscaped("Tom & \"Jerry\" <cat>")
        .EndBold()
        .AddLineBreak()
        .AddParagraph()
        .EndBody()
        .EndHtml();
    EXPECT_EQ(page.GetText(), "<html><body ><h3><i>raw</i></h3><hr><b>Tom &amp; \"Jerry\" &lt;cat&gt;</b><br><p>"
                              "</body></html>");
    qmHtmlBuilder body;
    EXPECT_EQ(body.BeginBody("bgcolor=\"#ffffff\"").GetText(), "<body bgcolor=\"#ffffff\">");
}

TEST(ProjectSummary, TheSummaryPageEscapesEveryValue)
{
    qmPlotweaveDocument document;
    document.InitNewContents(0);
    document.SetProjectName("Fish & <Chips>");
    document.SetProjectDescription("A \"tale\"");
    document.SetProjectCopyright("(c) Me");
    // Two levels of 2 and 4 columns with one track get one card a column, which gives the 2 + 4 =
    // 6 cards the page reports.
    BuildEditorTestSheet(document.GetSheets().GetSheet(0), {2, 4}, 1);
    EXPECT_EQ(qmPlotweaveProjectSummaryDialog::FormatSummaryPage(&document),
              "<html><body ><h3>Plotweave Project Properties</h3><hr>"
              "<b>Name:</b><br>Fish &amp; &lt;Chips&gt;<p>"
              "<b>File name:</b><br><p>"
              "<b>Content length:</b><br>0 words and 0 characters<p>"
              "<b>Total number of cards:</b><br>6<p>"
              "<b>Description:</b><br>A \"tale\"<p>"
              "<b>Copyright:</b><br>(c) Me<p>"
              "</body></html>");

    // Without a story record the labels stay and the values are empty.
    qmPlotweaveDocument bare;
    const wxString page = qmPlotweaveProjectSummaryDialog::FormatSummaryPage(&bare);
    EXPECT_NE(page.Find("<b>Name:</b><br><p>"), wxNOT_FOUND) << page;
    EXPECT_NE(page.Find("<b>Copyright:</b><br><p>"), wxNOT_FOUND) << page;
}

TEST(ProjectSummary, TheDebugReportListsEveryLevelsRangesAndAFailedCheck)
{
    qmPlotweaveSheet sheet("Plot");
    BuildEditorTestSheet(&sheet, {2, 4}, 1);
    // A range names the first and last column covered on the next level: 4 scenes shared by 2 acts
    // give (0, 1) and (2, 3). The last level has nothing below it, so its columns print (-1, -1).
    EXPECT_EQ(qmPlotweaveProjectSummaryDialog::FormatDebugInfo(&sheet),
              "Debug Info for Sheet Plot\n\n"
              "Level 0\n\nCol 0: (0, 1)\n\nCol 1: (2, 3)\n\n"
              "Level 1\n\nCol 0: (-1, -1)\n\nCol 1: (-1, -1)\n\nCol 2: (-1, -1)\n\nCol 3: (-1, -1)\n\n"
              "\n");

    // A level without columns gives its heading alone.
    qmPlotweaveSheet empty("Empty");
    BuildEditorTestSheet(&empty, {0}, 0);
    EXPECT_EQ(qmPlotweaveProjectSummaryDialog::FormatDebugInfo(&empty), "Debug Info for Sheet Empty\n\nLevel 0\n\n\n");

    // A range past the next level's columns fails the check: the line, then the check's own messages.
    sheet.GetLevel(0)->GetColumns().SetColumnRange(1, qmColumnRange(2, 9));
    wxString messages;
    // messages is filled here and then used as the tail of the expected report, so the test does
    // not depend on the wording of the check.
    ASSERT_FALSE(sheet.CheckIntegrity(messages));
    const wxString report = qmPlotweaveProjectSummaryDialog::FormatDebugInfo(&sheet);
    EXPECT_TRUE(report.EndsWith("Col 1: (2, 9)\n\nLevel 1\n\nCol 0: (-1, -1)\n\nCol 1: (-1, -1)\n\nCol 2: (-1, -1)\n\n"
                                "Col 3: (-1, -1)\n\n\n*** Integrity check failed\n\n" + messages))
        << report;
}

TEST(ProjectSummary, ThePropertiesCommandShowsBothPagesOfTheOpenProject)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    document->SetProjectName("Harbour");
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    plot->SetName("Plot");
    BuildEditorTestSheet(plot, {2, 4}, 1);
    qmPlotweaveView* view = main.Open(document);
    ASSERT_NE(view, nullptr);

    wxString title, debugText, summaryText;
    wxArrayString pages;
    qmDialogAnswerer answerer;
    // The dialog's controls are read in the callback, while it is still open; the strings captured
    // by reference carry the values past its end.
    answerer.Answer([&](wxDialog* dialog) {
        title = dialog->GetTitle();
        auto* summary = dynamic_cast<qmPlotweaveProjectSummaryDialog*>(dialog);
        // Some other dialog is cancelled, which leaves the strings empty and lets the expectations
        // below fail.
        if (!summary)
            return wxID_CANCEL;
        debugText = summary->GetDebugTextCtrl()->GetValue();
        summaryText = summary->GetHtmlWindow()->ToText();
        if (auto* book = wxDynamicCast(dialog->FindWindow("notebook"), wxNotebook))
            for (size_t i = 0; i < book->GetPageCount(); i++)
                pages.Add(book->GetPageText(i));
        return wxID_CANCEL;
    });
    wxCommandEvent command(wxEVT_MENU, qmID_PLOTWEAVE_PROJECT_PROPERTIES);
    view->ProcessEvent(command);

    EXPECT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(title, "Project Properties");
    EXPECT_EQ(wxJoin(pages, ','), "Summary,Debug");
    EXPECT_TRUE(debugText.StartsWith("Debug Info for Sheet Plot\n\nLevel 0\n\n")) << debugText;
    EXPECT_NE(summaryText.Find("Harbour"), wxNOT_FOUND) << summaryText;

    // A document without a view has nothing for the debug page.
    qmPlotweaveDocument alone;
    alone.InitNewContents(0);
    // Built but never shown: the debug text is already settled when the constructor returns.
    qmPlotweaveProjectSummaryDialog dialog(&alone, main.frame, wxID_ANY, "Project Summary");
    EXPECT_EQ(dialog.GetDebugTextCtrl()->GetValue(), "");
}
