/*
 * Checks that the main window's runners are installed for the card panes and removed again, and
 * that requests for the timer dialog reach the writing aid hooks. The hooks are replaced by a
 * class that records each request instead of opening a dialog. In the dialog tests the test host
 * comes first, then the hooks, then the frame, which is destroyed while both still exist.
 */
#include "mainwindow/mainwindowrunners.h"
#include "mainwindow/statusbar.h"

#include "controls/countdowntimer.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowtesthost.h"
#include "mainwindow/toolbook.h"
#include "mainwindow/writingaids.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/maintab.h"
#include "outline/structure/scriptkeywordsdialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <vector>

namespace
{
class RunnersTestAidHooks : public qmWritingAidHooks
{
public:
    // Swaps itself in and remembers the hooks it replaced, which the destructor puts back. Nested
    // objects must therefore go in reverse order of creation.
    RunnersTestAidHooks() { m_previous = qmSetWritingAidHooks(this); }
    ~RunnersTestAidHooks() override { qmSetWritingAidHooks(m_previous); }
    wxCountdownTimer* GetCountdownTimer() override { return &timer; }
    void RunTimerDialog(wxCountdownTimer&, wxWindow*, int id, const wxString& title, const wxSize&, long,
                        int status) override
    {
        // Records the status instead of showing a dialog, so the test isn't blocked; the checks on
        // id and title apply to every request.
        shown.push_back(status);
        EXPECT_EQ(23500, id);
        EXPECT_EQ("Quillmere Timer", title);
    }

    wxCountdownTimer timer;
    std::vector<int> shown;

private:
    qmWritingAidHooks* m_previous = nullptr;
};
} // namespace

TEST(MainWindowRunners, InstalledForTheCardPanesAndRemovedAgain)
{
    qmInstallMainWindowRunners(true);
    // The setter returns the function it replaces, so passing null both reads the installed runner
    // and clears it.
    EXPECT_EQ(&qmRunCardTimerDialog, qmSetCardTimerDialogRunner(nullptr));
    EXPECT_EQ(&qmRunScriptKeywordsDialog, qmSetScriptKeywordsDialogRunner(nullptr));
    EXPECT_NE(nullptr, qmSetScriptKeywordsChangedHandler(nullptr));

    // The checks above emptied the slots, so the runners are installed afresh; otherwise the nulls
    // below would prove nothing about removal.
    qmInstallMainWindowRunners(true);
    qmInstallMainWindowRunners(false);
    EXPECT_EQ(nullptr, qmSetCardTimerDialogRunner(nullptr));
    EXPECT_EQ(nullptr, qmSetScriptKeywordsDialogRunner(nullptr));
    EXPECT_EQ(nullptr, qmSetScriptKeywordsChangedHandler(nullptr));
}

TEST(MainWindowRunners, TheStopwatchOpensTheTimerOfTheOwnersWindow)
{
    qmMainWindowTestHost host;
    RunnersTestAidHooks aids;
    // Without a main window nothing opens.
    qmRunCardTimerDialog(nullptr, false);
    EXPECT_TRUE(aids.shown.empty());

    auto* frame = new qmMainFrame(true, false, wxDocManager::GetDocumentManager(), nullptr, qmID_MAIN_FRAME, "test",
                                  wxPoint(0, 0), wxSize(600, 400), wxDEFAULT_FRAME_STYLE);
    // The owner is a page inside the frame, not the frame itself, and true asks for card timing.
    // The next call has no owner, yet must open the dialog too now that a main window exists.
    qmRunCardTimerDialog(frame->GetToolBook()->GetPage(1), true);
    qmRunCardTimerDialog(nullptr, false);
    ASSERT_EQ(2u, aids.shown.size());
    EXPECT_EQ(qmTIMER_STATUS_CARD_TIMING, aids.shown[0]);
    EXPECT_EQ(qmTIMER_STATUS_NONE, aids.shown[1]);
    // The deletion waits for idle processing, which is run here so that the frame is gone before
    // the hooks and the host are.
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

TEST(MainWindowRunners, ClickingTheStatusBarTimerOpensTheTimerDialog)
{
    qmMainWindowTestHost host;
    RunnersTestAidHooks aids;
    auto* frame = new qmMainFrame(true, false, wxDocManager::GetDocumentManager(), nullptr, qmID_MAIN_FRAME, "test",
                                  wxPoint(0, 0), wxSize(600, 400), wxDEFAULT_FRAME_STYLE);
    auto* bar = dynamic_cast<cnStatusBar*>(frame->GetStatusBar());
    // Both the cast and the timer display are checked, since the click below goes straight to the
    // display.
    ASSERT_TRUE(bar && bar->GetTimerDisplay());
    // The event is handed directly to the display's handler, so no real pointer or focus is
    // involved; the event object is set by hand because no window sent it.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(bar->GetTimerDisplay());
    bar->GetTimerDisplay()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(1u, aids.shown.size());
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
