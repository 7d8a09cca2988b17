#include "mainwindow/maintoolhost.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/toolbook.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

TEST(MainFrameToolHost, SelectsPagesShowsTheBookshelfAndRunsTheWakeUpTimer)
{
    auto* frame = new qmMainFrame(false, false, nullptr, nullptr, qmID_MAIN_FRAME, "test", wxDefaultPosition,
                                  wxSize(800, 600), wxDEFAULT_FRAME_STYLE);
    qmMainFrameToolHost host(*frame);
    qmTopLevelToolBook* book = frame->GetToolBook();
    ASSERT_TRUE(book);
    EXPECT_FALSE(host.IsOutlinerOnly());

    EXPECT_TRUE(host.SelectToolPage("Journal", true));
    EXPECT_EQ(book->FindPageByCaption("Journal"), book->GetSelection());
    EXPECT_FALSE(host.SelectToolPage("Nowhere", true));
    EXPECT_FALSE(host.SelectToolPage("journal", false));
    wxWindow* scrapbook = book->GetPage(book->FindPageByCaption("Scrapbook"));
    auto* inside = new wxTextCtrl(scrapbook, wxID_ANY);
    EXPECT_TRUE(host.SelectToolPageOfWindow(inside));
    EXPECT_EQ(scrapbook, book->GetCurrentPage());
    EXPECT_FALSE(host.SelectToolPageOfWindow(frame));

    // Without a bookshelf nothing happens; with the window's own the pane shows and the page can stand
    // alone.
    wxWindow* ownBookshelf = frame->m_bookshelfWindow;
    frame->m_bookshelfWindow = nullptr;
    EXPECT_EQ(nullptr, host.GetBookshelfHelpController());
    host.HideBookshelfNavigation();
    frame->m_bookshelfWindow = ownBookshelf;
    auto* bookshelf = wxDynamicCast(ownBookshelf, wxHtmlHelpWindow);
    ASSERT_TRUE(bookshelf);
    EXPECT_EQ(qmID_BOOKSHELF_WINDOW, bookshelf->GetId());
    ASSERT_TRUE(frame->GetHelpController());
    EXPECT_EQ(frame->GetHelpController(), host.GetBookshelfHelpController());
    EXPECT_FALSE(frame->GetAuiManager().GetPane("Bookshelf").IsShown());
    host.ShowBookshelfPane();
    EXPECT_TRUE(frame->GetAuiManager().GetPane("Bookshelf").IsShown());
    ASSERT_TRUE(bookshelf->GetSplitterWindow());
    EXPECT_TRUE(bookshelf->GetSplitterWindow()->IsSplit());
    host.HideBookshelfNavigation();
    EXPECT_FALSE(bookshelf->GetSplitterWindow()->IsSplit());

    host.SetWakeUpInterval(100);
    EXPECT_TRUE(frame->GetWakeUpTimer().IsRunning());
    EXPECT_EQ(100, frame->GetWakeUpTimer().GetInterval());
    host.SetWakeUpInterval(0);
    EXPECT_FALSE(frame->GetWakeUpTimer().IsRunning());

    EXPECT_EQ("", host.GetToolTitleForWindow(inside));
    frame->m_scrapbookWindow = scrapbook;
    EXPECT_EQ("The Scrapbook", host.GetToolTitleForWindow(inside));
    frame->m_scrapbookWindow = nullptr;
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
