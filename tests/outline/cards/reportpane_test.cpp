/*
 * Checks the calculations behind the report and navigator panes, mostly by comparing tables of
 * input with expected results. Link splitting, navigator geometry and the tip's text and position
 * are called directly, without a window on screen. Only the last test builds a report window,
 * inside a frame that it destroys at the end. That test also swaps the shared link handler and
 * must put it back.
 */
#include "outline/cards/navigator.h"
#include "outline/reports/reportwindow.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

// The first colon ends the kind, and what follows is split again into a value and up to two more
// pieces. Only the empty target is invalid. An empty piece in the middle counts, so
// "column:Plot::2" has an empty third piece and "2" as the fourth, while trailing empty ones are
// dropped, so "column:Plot:1::" has no fourth.
TEST(ReportLinkPieces, TargetsSplitAtColonsByTheLinkRule)
{
    const struct
    {
        const wxChar* target;
        bool valid;
        const wxChar* kind;
        const wxChar* value;
        // Checked through hasThird and hasFourth, which tell an empty piece from an absent one:
        // both give an empty string.
        int extra; // pieces after the value
        const wxChar* third;
        const wxChar* fourth;
        // Everything after the first colon, unsplit and with trailing colons. It keeps
        // "//host:8080/x" whole, although the port's colon splits the value from the third piece.
        const wxChar* rest;
    } cases[] = {
        { wxS(""), false, wxS(""), wxS(""), 0, wxS(""), wxS(""), wxS("") },
        { wxS("card:12"), true, wxS("card"), wxS("12"), 0, wxS(""), wxS(""), wxS("12") },
        { wxS("card"), true, wxS("card"), wxS(""), 0, wxS(""), wxS(""), wxS("") },
        { wxS("card:"), true, wxS("card"), wxS(""), 0, wxS(""), wxS(""), wxS("") },
        { wxS("column:Act|One:1:3"), true, wxS("column"), wxS("Act|One"), 2, wxS("1"), wxS("3"), wxS("Act|One:1:3") },
        { wxS("column:Plot:1"), true, wxS("column"), wxS("Plot"), 1, wxS("1"), wxS(""), wxS("Plot:1") },
        { wxS("column:Plot:1::"), true, wxS("column"), wxS("Plot"), 1, wxS("1"), wxS(""), wxS("Plot:1::") },
        { wxS("column:Plot::2"), true, wxS("column"), wxS("Plot"), 2, wxS(""), wxS("2"), wxS("Plot::2") },
        { wxS("http://host:8080/x"), true, wxS("http"), wxS("//host"), 1, wxS("8080/x"), wxS(""),
          wxS("//host:8080/x") },
    };
    for (const auto& c : cases)
    {
        const qmReportLinkPieces pieces = qmSplitReportLink(c.target);
        EXPECT_EQ(pieces.valid, c.valid) << c.target;
        EXPECT_EQ(pieces.kind, c.kind) << c.target;
        EXPECT_EQ(pieces.value, c.value) << c.target;
        EXPECT_EQ(pieces.hasThird, c.extra >= 1) << c.target;
        EXPECT_EQ(pieces.hasFourth, c.extra >= 2) << c.target;
        EXPECT_EQ(pieces.third, c.third) << c.target;
        EXPECT_EQ(pieces.fourth, c.fourth) << c.target;
        EXPECT_EQ(pieces.rest, c.rest) << c.target;
    }
}

// Going from 12 to 13 tracks drops the row gap and line thickness from 2 to 1. The column widths
// agree with gaps of 4 around each column: ten columns in 500 have (500 - 11 * 4) / 10 = 45 whole
// pixels each. The last two rows reach the limits of 100 and 2.
TEST(NavigatorGeometry, LayoutFollowsTheTrackAndColumnCounts)
{
    const struct
    {
        int tracks, columns, width;
        int rowHeight, rowGap, thickness, height, columnWidth;
    } cases[] = {
        { 12, 10, 500, 3, 2, 2, 80, 45 },
        { 13, 10, 500, 4, 1, 1, 81, 45 },
        { 1, 10, 500, 61, 2, 2, 80, 45 },
        { 1, 2, 1000, 61, 2, 2, 80, 100 }, // at most 100
        { 1, 400, 300, 61, 2, 2, 80, 2 },  // at least 2
    };
    for (const auto& c : cases)
    {
        qmNavigatorGeometry g;
        ASSERT_TRUE(g.Update(c.tracks, c.columns, c.width));
        EXPECT_EQ(g.rowHeight, c.rowHeight) << c.tracks;
        EXPECT_EQ(g.rowGap, c.rowGap) << c.tracks;
        EXPECT_EQ(g.lineThickness, c.thickness) << c.tracks;
        EXPECT_EQ(g.desiredHeight, c.height) << c.tracks;
        EXPECT_EQ(g.columnWidth, c.columnWidth) << c.columns;
        EXPECT_EQ(g.columnGap, 4);
    }
    // A level without tracks or columns keeps the geometry instead of dividing by zero.
    qmNavigatorGeometry g;
    // A valid update comes first so that there are real values for the two refused ones to leave
    // untouched.
    ASSERT_TRUE(g.Update(2, 5, 400));
    const qmNavigatorGeometry before = g;
    EXPECT_FALSE(g.Update(0, 5, 400));
    EXPECT_FALSE(g.Update(2, 0, 400));
    EXPECT_EQ(g.columnWidth, before.columnWidth);
    EXPECT_EQ(g.rowHeight, before.rowHeight);
}

TEST(NavigatorGeometry, PositionsAndColumnHitAreas)
{
    qmNavigatorGeometry g;
    ASSERT_TRUE(g.Update(1, 10, 500)); // gap 4, width 45, row gap 2, row height 61
    // One column step is 45 + 4 = 49, so column 2 starts at 4 + 98 = 102.
    EXPECT_EQ(g.CardRect(2, 0), wxRect(4 + 2 * 49, 2 + 15, 45, 61));
    // The row starts at 2 + 15 = 17 and half of its height of 61 is 30, so the line runs through
    // the middle at 47.
    EXPECT_EQ(g.TrackLineY(0), 2 + 30 + 15);
    // That is 50, inside the gap between the first card, which covers 4 to 48, and the second,
    // which starts at 53.
    EXPECT_EQ(g.SeparatorX(0), 4 + 2 + 44);
    EXPECT_EQ(g.ColumnCentreX(1), 4 + 49 + 22);
    // Hit areas overlap by the gap: x = 51 lies in columns 0 and 1.
    EXPECT_TRUE(g.ColumnHitContains(0, 51));
    EXPECT_TRUE(g.ColumnHitContains(1, 51));
    // The second card starts at 53 and its hit area reaches back only by the gap of 4, so 45
    // belongs to the first column alone.
    EXPECT_FALSE(g.ColumnHitContains(1, 45));
}

TEST(NavigatorPopup, TextIsEscapedWithAParagraphPerLineAndPlacedBesideTheCard)
{
    // The line break stays in the text with a paragraph tag put before it, and the characters
    // special to HTML are escaped.
    EXPECT_EQ(qmNavigatorToolTip::MakeHtml(4, wxS("Tom & Jerry <run>\nthen rest")),
              wxS("<html><body><font size=-1><b>4.</b> Tom &amp; Jerry &lt;run&gt;<P>\nthen rest</font></body></html>"));
    // One step right of the card; near the display's right edge, to its left.
    EXPECT_EQ(qmPlotweaveNavigatorWindow::TipRect(wxPoint(100, 500), 40, 49, 80, 1280),
              wxRect(100 + 40 + 49, 500, 150, 80));
    // On the right the tip would end at 1100 + 40 + 49 + 150 = 1339, past the display's 1280. It
    // goes one step back instead, with its right edge at 1091.
    EXPECT_EQ(qmPlotweaveNavigatorWindow::TipRect(wxPoint(1100, 500), 40, 49, 80, 1280),
              wxRect(1100 + 40 - 49 - 150, 500, 150, 80));
}

TEST(ReportWindow, BlankPageFontSizeAndMissingAnchors)
{
    EXPECT_EQ(qmPlotweaveReportWindow::GetBlankPageHtml(wxColour(0x12, 0xab, 0xEF)),
              wxS("<HTML><HEAD></HEAD><BODY BGCOLOR=\"#12ABEF\"></BODY></HTML>"));
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("report"));
    auto* window = new qmPlotweaveReportWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    EXPECT_EQ(window->GetName(), wxS("htmlWindow"));
    window->SetPage(wxS("<html><body><a name=\"card7\">seven</a></body></html>"));
    EXPECT_TRUE(window->ScrollToAnchor(wxS("card7")));
    EXPECT_FALSE(window->ScrollToAnchor(wxS("card8")));
    // Without the outline's link handler a click does nothing at all.
    qmReportLinkHandler previous = qmSetReportLinkHandler(nullptr);
    // A plain wxHtmlWindow would load the target here; the page text checked next must still be
    // the old one.
    window->OnLinkClicked(wxHtmlLinkInfo(wxS("elsewhere.htm")));
    EXPECT_NE(window->ToText().Find(wxS("seven")), wxNOT_FOUND);
    qmSetReportLinkHandler(previous);
    frame->Destroy();
}
