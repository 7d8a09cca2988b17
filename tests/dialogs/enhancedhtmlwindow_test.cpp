/*
 * Feeds link clicks, pages and font rows to a wxEnhancedHtmlWindow in a frame that stays unshown,
 * then checks what the window holds afterwards. Launched web links are read back from a recording
 * launcher and load errors from a log capture, so both are set up before the first click. Each
 * test destroys its frame as the last step, which takes the child window with it.
 */
#include "dialogs/enhancedhtmlwindow.h"

#include "platform/launcher.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/settings.h>

TEST(EnhancedHtmlWindow, RoutesWebLinksToTheBrowserAndKeepsThePage)
{
    qmTempDir dir;
    const wxString first = dir.Write("first.html", "<html><body>First</body></html>");
    const wxString second = dir.Write("second.html", "<html><body>Second</body></html>");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Html");
    auto* window = new wxEnhancedHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    EXPECT_EQ(window->GetName(), "htmlWindow");
    ASSERT_TRUE(window->LoadPage(first));

    qmRecordingDesktopLauncher launcher;
    qmLogCapture capture; // the window reports that it cannot load "HTTP://x/" itself
    for (const char* href : {"externalhttp://example.org:81/a?b=c", "https://example.org/", "", "HTTP://x/"})
        window->OnLinkClicked(wxHtmlLinkInfo(href));
    EXPECT_TRUE(capture.Contains("HTTP://x/"));
    EXPECT_TRUE(window->GetOpenedPage().EndsWith("first.html"));
    ASSERT_EQ(launcher.GetRequests().size(), 2u);
    EXPECT_EQ(launcher.GetRequests()[0].args[0], "http://example.org:81/a?b=c");
    EXPECT_EQ(launcher.GetRequests()[1].args[0], "https://example.org/");

    window->OnLinkClicked(wxHtmlLinkInfo(second));
    EXPECT_TRUE(window->GetOpenedPage().EndsWith("second.html"));
    EXPECT_EQ(window->GetInternalRepresentation()->GetIndent(wxHTML_INDENT_TOP), 10);
    frame->Destroy();
}

TEST(EnhancedHtmlWindow, FontRowsAndBlankPage)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Html");
    auto* window = new wxEnhancedHtmlWindow(frame);
    const wxString page = "<html><body><font size=7>Large</font></body></html>";
    // The same page is laid out at a fixed width of 300, so a difference in height can come only
    // from the font row.
    auto heightAtRow = [&](int row) {
        window->SetFontSizes(row);
        window->SetPage(page);
        wxHtmlContainerCell* cell = window->GetInternalRepresentation();
        cell->Layout(300);
        return cell->GetHeight();
    };
    EXPECT_LT(heightAtRow(0), heightAtRow(2));
    EXPECT_LT(heightAtRow(2), heightAtRow(4));

    window->ShowBlankPage();
    EXPECT_EQ(window->GetBackgroundColour().GetRGB(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE).GetRGB());
    frame->Destroy();
}
