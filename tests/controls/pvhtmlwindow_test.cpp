/*
 * Tests an HTML window that sends web links to the desktop browser and loads other links itself. A
 * recording launcher takes the place of the browser, so the tests read the requested addresses
 * from it and nothing is opened. Further tests cover quiet scrolling to an anchor, the table of
 * font sizes behind the size levels, and the blank page in the system's button colour. Apart from
 * the pure link and table checks they work on a real window in a frame that is never shown.
 */
#include "controls/pvhtmlwindow.h"

#include "platform/launcher.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmldefs.h>
#include <wx/settings.h>

#include <memory>

namespace {

struct HtmlFrame
{
    HtmlFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Html");
        window = new pvHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    }
    // The frame is the window's parent and destroys it too, so the window must not be deleted
    // separately.
    ~HtmlFrame() { frame->Destroy(); }
    wxFrame* frame;
    pvHtmlWindow* window;
};

// Lays the page out at a fixed width of 300, so heights measured for the same page differ by the
// font sizes and not by the window's width. The page is set anew each time because the fonts are
// chosen while it is parsed.
int HeightOf(wxHtmlWindow* window, const wxString& page)
{
    window->SetPage(page);
    wxHtmlContainerCell* cell = window->GetInternalRepresentation();
    cell->Layout(300);
    return cell->GetHeight();
}

} // namespace

TEST(HtmlLinkRoute, WebLinksGoToTheBrowserAndOthersStayInTheWindow)
{
    struct Row
    {
        const char* href;
        wxHtmlLinkRoute route;
        // Null means that the launcher must not have been asked at all.
        const char* opened; // what the browser gets
    };
    // The rows pair each scheme with its "external" form, whose prefix is cut off before the
    // address is passed on. The comparison minds the case, so "HTTP:" and "Externalhttp:" stay in
    // the window.
    const Row rows[] = {
        {"http://example.org/page", wxHtmlLinkRoute::Browser, "http://example.org/page"},
        {"externalhttp://example.org:8080/a?b=c&d=e", wxHtmlLinkRoute::Browser, "http://example.org:8080/a?b=c&d=e"},
        {"https://example.org/secure?q=1", wxHtmlLinkRoute::Browser, "https://example.org/secure?q=1"},
        {"externalhttps://example.org/download", wxHtmlLinkRoute::Browser, "https://example.org/download"},
        {"HTTP://example.org", wxHtmlLinkRoute::Window, nullptr},
        {"Externalhttp://example.org", wxHtmlLinkRoute::Window, nullptr},
        {"ftp://example.org", wxHtmlLinkRoute::Window, nullptr},
        {"chapter2.html", wxHtmlLinkRoute::Window, nullptr},
        {"#notes", wxHtmlLinkRoute::Window, nullptr},
        {"", wxHtmlLinkRoute::Nothing, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.href);
        // A new recorder for each row keeps the counts apart.
        qmRecordingDesktopLauncher launcher;
        EXPECT_EQ(wxRouteHtmlLink(row.href), row.route);
        if (row.opened)
        {
            ASSERT_EQ(launcher.GetRequests().size(), 1u);
            EXPECT_EQ(launcher.GetRequests()[0].kind, qmRecordingDesktopLauncher::Kind::Url);
            EXPECT_EQ(launcher.GetRequests()[0].args[0], row.opened);
        }
        else
            EXPECT_TRUE(launcher.GetRequests().empty());
    }
}

TEST(PvHtmlWindow, WebLinkLeavesThePageAndFileLinkLoadsInTheWindow)
{
    qmTempDir dir;
    const wxString first = dir.Write("first.html", "<html><body>First <a name=top></a></body></html>");
    const wxString second = dir.Write("second.html", "<html><body>Second</body></html>");
    HtmlFrame f;
    EXPECT_EQ(f.window->GetName(), "htmlWindow");
    ASSERT_TRUE(f.window->LoadPage(first));

    qmRecordingDesktopLauncher launcher;
    f.window->OnLinkClicked(wxHtmlLinkInfo("externalhttp://example.org/x"));
    // The web link went to the launcher, so the window must still hold the page it had before.
    EXPECT_TRUE(f.window->GetOpenedPage().EndsWith("first.html"));
    ASSERT_EQ(launcher.GetRequests().size(), 1u);
    EXPECT_EQ(launcher.GetRequests()[0].args[0], "http://example.org/x");

    f.window->OnLinkClicked(wxHtmlLinkInfo(second));
    EXPECT_TRUE(f.window->GetOpenedPage().EndsWith("second.html"));
    // Still the one request from the web link: the file was loaded without the launcher.
    EXPECT_EQ(launcher.GetRequests().size(), 1u);
    // Page borders of 10 pixels.
    EXPECT_EQ(f.window->GetInternalRepresentation()->GetIndent(wxHTML_INDENT_LEFT), 10);
}

TEST(PvHtmlWindow, ScrollToAnchorQuietlyLogsNothingAndRestoresLogging)
{
    HtmlFrame f;
    wxString page = "<html><body>";
    // Eighty paragraphs make the page much taller than the 200 pixel window, so reaching the
    // anchor at the end requires real scrolling.
    for (int i = 0; i < 80; ++i)
        page += "<p>A paragraph of the document.</p>";
    page += "<a name=\"end\"></a><p>End</p></body></html>";
    f.window->SetPage(page);

    // Both starting states are tried, because the call has to put back the state it found and not
    // simply switch logging on.
    for (bool loggingOn : {true, false})
    {
        qmLogCapture capture;
        wxLog::EnableLogging(loggingOn);
        EXPECT_FALSE(f.window->ScrollToAnchorQuietly("missing"));
        EXPECT_TRUE(f.window->ScrollToAnchorQuietly("end"));
        EXPECT_EQ(wxLog::IsEnabled(), loggingOn);
        // The logging switch outlives this test, so the round that turned it off must not leave it
        // that way.
        wxLog::EnableLogging(true);
        EXPECT_TRUE(capture.GetEntries().empty()) << capture.All();
    }
    int x = 0, y = 0;
    f.window->GetViewStart(&x, &y);
    // A start position above 0 shows that the successful call moved the view.
    EXPECT_GT(y, 0);
}

TEST(PvHtmlWindow, FontSizeRowsFollowTheTableAndRowTwoIsTheUsualOne)
{
    // wxHTML's own sizes outside Windows.
    const int usual[7] = {7, 8, 10, 12, 16, 22, 30};
    // Checked for null first, as the comparison below reads seven values through this pointer.
    ASSERT_NE(wxGetHtmlFontSizeRow(2), nullptr);
    EXPECT_TRUE(std::equal(usual, usual + 7, wxGetHtmlFontSizeRow(2)));
    EXPECT_EQ(wxGetHtmlFontSizeRow(0)[0], 5);
    EXPECT_EQ(wxGetHtmlFontSizeRow(4)[6], 38);
    EXPECT_EQ(wxGetHtmlFontSizeRow(3)[5], 20);
    // The rows run from 0 to 4, so -1 and 5 are the nearest indices outside the table.
    EXPECT_EQ(wxGetHtmlFontSizeRow(-1), nullptr);
    EXPECT_EQ(wxGetHtmlFontSizeRow(5), nullptr);

    HtmlFrame f;
    // The largest HTML font size uses the last column of the row, where level 0 and level 4 lie
    // far apart.
    const wxString page = "<html><body><font size=7>Large</font></body></html>";
    f.window->SetFontSizeLevel(0);
    const int smallest = HeightOf(f.window, page);
    f.window->SetFontSizeLevel(4);
    const int largest = HeightOf(f.window, page);
    EXPECT_LT(smallest, largest);
    // The level stays at 4, so the same page must come out at the same height as before.
    f.window->SetFontSizeLevel(7); // out of range: nothing changes
    EXPECT_EQ(HeightOf(f.window, page), largest);
}

TEST(PvHtmlWindow, BlankPageHasTheButtonFaceColourInUpperCaseDigits)
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // Each channel becomes two upper case hexadecimal digits with a leading zero where needed: 240
    // gives F0 and 5 gives 05.
    const wxString expected = wxString::Format("<HTML><HEAD></HEAD><BODY BGCOLOR=\"#%02X%02X%02X\"></BODY></HTML>",
                                               face.Red(), face.Green(), face.Blue());
    EXPECT_EQ(wxGetBlankHtmlPage(), expected);

    HtmlFrame f;
    f.window->ShowBlankPage();
    // GetRGB packs red, green and blue without alpha, so a difference in alpha alone does not
    // count.
    EXPECT_EQ(f.window->GetBackgroundColour().GetRGB(), face.GetRGB());
}
