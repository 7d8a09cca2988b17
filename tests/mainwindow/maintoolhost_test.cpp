/*
 * Checks the host through which tools act on the main window: it brings pages of the tool book or
 * the home desktop forward, shows the bookshelf, sets the wake-up timer and opens the timer
 * dialog. Each test makes a real frame with the pages it builds for itself and gives it to the
 * host by reference, so the host must not be used once the frame is gone. Where the home desktop
 * or the timer dialog is involved, a hooks object answers for them and records the calls. Tests
 * that set the frame's window members by hand clear them before destroying the frame.
 */
#include "mainwindow/maintoolhost.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/toolbook.h"
#include "toolhost/toolhooks.h"
#include "mainwindow/writingaids.h"
#include "controls/countdowntimer.h"
#include "controls/externalcontrollerbook.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include <vector>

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
    // Captions are compared with regard to case, so "journal" does not find the page "Journal".
    EXPECT_FALSE(host.SelectToolPage("journal", false));
    wxWindow* scrapbook = book->GetPage(book->FindPageByCaption("Scrapbook"));
    auto* inside = new wxTextCtrl(scrapbook, wxID_ANY);
    // The text field is not a page itself; the host has to find the page that contains it. The
    // frame lies in no page, which is why it gives false below.
    EXPECT_TRUE(host.SelectToolPageOfWindow(inside));
    EXPECT_EQ(scrapbook, book->GetCurrentPage());
    EXPECT_FALSE(host.SelectToolPageOfWindow(frame));

    // Without a bookshelf nothing happens; with the window's own the pane shows and the page can stand
    // alone.
    wxWindow* ownBookshelf = frame->m_bookshelfWindow;
    // The frame's own window is only set aside here and put back afterwards, so the later checks
    // run on the real bookshelf.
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
    // The navigation is one half of the splitter, so hiding it leaves the splitter unsplit with
    // the page alone.
    EXPECT_FALSE(bookshelf->GetSplitterWindow()->IsSplit());

    host.SetWakeUpInterval(100);
    EXPECT_TRUE(frame->GetWakeUpTimer().IsRunning());
    EXPECT_EQ(100, frame->GetWakeUpTimer().GetInterval());
    // An interval of zero stops the timer instead of starting it with no delay.
    host.SetWakeUpInterval(0);
    EXPECT_FALSE(frame->GetWakeUpTimer().IsRunning());

    // Titles go by the frame's window members, not by page captions. The same field has no title
    // until m_scrapbookWindow names the page around it.
    EXPECT_EQ("", host.GetToolTitleForWindow(inside));
    frame->m_scrapbookWindow = scrapbook;
    EXPECT_EQ("The Scrapbook", host.GetToolTitleForWindow(inside));
    frame->m_scrapbookWindow = nullptr;
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

namespace
{
// The home window's desktop and the timer dialog, as their tools will answer them.
class ToolHostTestHooks : public qmToolWindowHooks, public qmWritingAidHooks
{
public:
    // The two kinds of hooks are handled differently: the writing aids' setter returns the earlier
    // hooks, which the destructor puts back, while the tool window hooks are simply set to null.
    ToolHostTestHooks()
    {
        qmSetToolWindowHooks(this);
        m_previousAids = qmSetWritingAidHooks(this);
    }
    ~ToolHostTestHooks() override
    {
        qmSetToolWindowHooks(nullptr);
        qmSetWritingAidHooks(m_previousAids);
    }
    wxExternalControllerBook* GetDesktopBook(wxWindow*) override { return desktop; }
    void ShowDesktopBoard(wxWindow* home) override { boards.push_back(home); }
    bool IsTimerDialogOpen() override { return timerDialogOpen; }
    // Hands out the member itself, so that RunTimerDialog can check by address that it is given
    // this very timer and not another.
    wxCountdownTimer* GetCountdownTimer() override { return &timer; }
    // Writes the arguments into one string instead of opening a dialog, which would wait for the
    // user. The parent window and the style are not recorded.
    void RunTimerDialog(wxCountdownTimer& shown, wxWindow*, int id, const wxString& title, const wxSize& size, long,
                        int status) override
    {
        EXPECT_EQ(&timer, &shown);
        dialogs.push_back(wxString::Format("%d %s %dx%d status %d", id, title, size.x, size.y, status));
    }

    wxExternalControllerBook* desktop = nullptr;
    std::vector<wxWindow*> boards;
    bool timerDialogOpen = false;
    wxCountdownTimer timer;
    std::vector<wxString> dialogs;

private:
    qmWritingAidHooks* m_previousAids = nullptr;
};

// The caller has to call Destroy on the frame and run idle processing, since nothing here owns it.
qmMainFrame* MakeToolHostTestFrame()
{
    return new qmMainFrame(false, false, nullptr, nullptr, qmID_MAIN_FRAME, "test", wxDefaultPosition,
                           wxSize(800, 600), wxDEFAULT_FRAME_STYLE);
}
} // namespace

TEST(MainFrameToolHost, DesktopPagesBringHomeForwardAndHomeShowsItsBoard)
{
    ToolHostTestHooks hooks;
    qmMainFrame* frame = MakeToolHostTestFrame();
    qmMainFrameToolHost host(*frame);
    qmTopLevelToolBook* book = frame->GetToolBook();
    wxWindow* home = book->GetPage(book->FindPageByCaption("Home"));

    // Without a home window there is no desktop to look in.
    EXPECT_FALSE(host.SelectDesktopPage("Names"));
    // The frame made the Home page but its home window member is still unset. From here on the
    // host can ask the hooks for that window's desktop.
    frame->m_homeWindow = home;
    hooks.desktop = new wxExternalControllerBook(home, wxID_ANY);
    wxWindow* quotations = new wxPanel(hooks.desktop);
    // "Names" becomes page 0 and is selected, "Cookies" is page 1, so a selection of 1 later can
    // only come from the host.
    hooks.desktop->AddPage(new wxPanel(hooks.desktop), "Names", true);
    hooks.desktop->AddPage(quotations, "Cookies");
    // Puts another page in front, so that the desktop calls have to bring the home page back.
    host.SelectToolPage("Scrapbook", false);

    EXPECT_TRUE(host.SelectDesktopPage("Cookies"));
    EXPECT_EQ(home, book->GetCurrentPage());
    EXPECT_EQ(1, hooks.desktop->GetSelection());
    EXPECT_FALSE(host.SelectDesktopPage("Web"));
    // Goes back to the first page, otherwise the next call would find its page already selected
    // and prove nothing.
    hooks.desktop->SetSelection(0);
    auto* inside = new wxTextCtrl(quotations, wxID_ANY);
    EXPECT_TRUE(host.SelectDesktopPageOfWindow(inside));
    EXPECT_EQ(1, hooks.desktop->GetSelection());
    EXPECT_FALSE(host.SelectDesktopPageOfWindow(frame));

    // Bringing the home page forward for one of its desktop pages must not show the board, which
    // would cover the page just asked for. Only choosing "Home" itself does.
    EXPECT_TRUE(hooks.boards.empty());
    EXPECT_TRUE(host.SelectToolPage("Home", false));
    ASSERT_EQ(1u, hooks.boards.size()) << "the home page returns its desktop to the board";
    EXPECT_EQ(home, hooks.boards[0]);
    frame->m_homeWindow = nullptr;
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

TEST(MainFrameToolHost, AFinishedCountdownShowsTheTimerDialogInItsFinishedState)
{
    ToolHostTestHooks hooks;
    qmMainFrame* frame = MakeToolHostTestFrame();
    qmMainFrameToolHost host(*frame);
    EXPECT_FALSE(host.IsTimerDialogOpen());
    hooks.timerDialogOpen = true;
    EXPECT_TRUE(host.IsTimerDialogOpen());
    host.ShowTimerFinished(frame);
    ASSERT_EQ(1u, hooks.dialogs.size());
    // The recorded text holds id, title, size and status in that order; the status 2 at its end is
    // the finished state.
    EXPECT_EQ("23500 Quillmere Timer 400x300 status 2", hooks.dialogs[0]);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

TEST(MainFrameToolHost, WithoutAHomeWindowTheStartShowsTheOutliner)
{
    qmMainFrame* frame = MakeToolHostTestFrame();
    qmMainFrameToolHost host(*frame);
    qmTopLevelToolBook* book = frame->GetToolBook();
    ASSERT_EQ(book->FindPageByCaption("Home"), book->GetSelection()) << "the window is made on its home page";
    // The frame's home window member is null at this point, so the Home page in front has no tool
    // behind it and the outliner is shown instead.
    host.ShowStartPage();
    EXPECT_EQ(book->FindPageByCaption("Plotweave"), book->GetSelection());

    // A page the writer (or an opened document) chose is kept.
    book->SetSelection(book->FindPageByCaption("Scrapbook"));
    host.ShowStartPage();
    EXPECT_EQ(book->FindPageByCaption("Scrapbook"), book->GetSelection());

    // With the home tool the home page stays in front.
    book->SetSelection(book->FindPageByCaption("Home"));
    // The page is the same as before; only the member has changed, and that alone decides whether
    // the home page stays.
    frame->m_homeWindow = book->GetCurrentPage();
    host.ShowStartPage();
    EXPECT_EQ(book->FindPageByCaption("Home"), book->GetSelection());
    frame->m_homeWindow = nullptr;
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
