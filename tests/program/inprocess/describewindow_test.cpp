// Help > Describe Window: the pointer turns into the help pointer, the next click on a window shows that
// window's help instead of doing what the click does, and the program obeys its keys and menus all along.
#include "inprocess/programsession.h"

#include "desktop/desktopctrl.h"
#include "desktop/home/homewindow.h"
#include "dialogs/contexthelpmode.h"
#include "dialogs/htmlhelptips.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/toolbook.h"
#include "support/realevents.h"

#include <gtest/gtest.h>

namespace
{
const int kDescribeWindowHome = 3500;

bool DescribeWindowHtmlTipUp()
{
    wxWindow* tip = wxGetCurrentHelpTip();
    return tip && tip->IsShown();
}

// Help > Describe Window, from the keyboard as a writer picks it.
void DescribeWindowStart()
{
    qmPressKey('H', wxMOD_ALT);
    qmSettleWindows();
    qmPressKey('D');
    qmProgramSettleUntil([] { return qmIsInContextHelp(); });
}
} // namespace

TEST_F(WriterFirstHour, DescribeWindowShowsTheClickedWindowsHelpAndTheProgramObeysAfterwards)
{
    EXPECT_TRUE(qmProgramCommand(kDescribeWindowHome));
    qmMainFrame& frame = qmProgramMainFrame();
    auto* home = wxDynamicCast(frame.m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmDesktopCtrl* desktop = home->GetDesktopCtrl();
    ASSERT_NE(nullptr, desktop);
    ASSERT_TRUE(desktop->GetHelpText().Contains(wxT("<html")));
    qmProgramBringToFront(&frame);
    qmSettleWindows();
    const wxPoint empty(desktop->GetClientSize().x - 30, desktop->GetClientSize().y - 30);

    // The command, then a held click on the desktop: the desktop's help comes up.
    DescribeWindowStart();
    ASSERT_TRUE(qmIsInContextHelp()) << "Describe Window did not start the help pointer";
    EXPECT_TRUE(wxGetCurrentHelpTip() == nullptr);
    qmClickWindow(desktop, empty);
    EXPECT_TRUE(qmProgramSettleUntil(DescribeWindowHtmlTipUp)) << "no help tip for the clicked desktop";
    EXPECT_FALSE(qmIsInContextHelp());
    EXPECT_EQ(home, frame.GetToolBook()->GetCurrentPage());

    // The program takes keys afterwards: Escape closes the tip, Ctrl+2 shows the outline.
    qmPressKey(WXK_ESCAPE);
    EXPECT_TRUE(qmProgramSettleUntil([] { return !DescribeWindowHtmlTipUp(); }));
    qmPressKey('2', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return frame.GetToolBook()->GetCurrentPage() != home; }))
        << "Ctrl+2 did nothing after the help tip";

    // Escape ends the mode: a click afterwards is an ordinary click and shows no help.
    EXPECT_TRUE(qmProgramCommand(kDescribeWindowHome));
    qmSettleWindows();
    DescribeWindowStart();
    ASSERT_TRUE(qmIsInContextHelp());
    qmPressKey(WXK_ESCAPE);
    EXPECT_TRUE(qmProgramSettleUntil([] { return !qmIsInContextHelp(); }));
    qmClickWindow(desktop, empty);
    qmSettleWindows();
    EXPECT_FALSE(DescribeWindowHtmlTipUp()) << "a click after Escape still showed help";
    qmPressKey('2', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return frame.GetToolBook()->GetCurrentPage() != home; }));
}
