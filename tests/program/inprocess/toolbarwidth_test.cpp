// The main toolbar on a window of a common laptop's width: the search field at its end shows whole, not cut
// off by the window's edge. At 1280 pixels the labelled buttons still push it out of sight (the field ends
// about 110 pixels past the window), so the scenario waits, switched off, for a toolbar that fits its
// controls to the window's width; dropping the labels where they do not fit upset the toolbar scenarios
// that find a tool by its place.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/display.h>

TEST_F(WriterFirstHour, DISABLED_TheToolbarsSearchFieldShowsWholeOnANarrowerWindow)
{
    qmMainFrame& frame = qmProgramMainFrame();
    const wxRect before = frame.GetRect();
    const bool maximized = frame.IsMaximized();
    if (maximized)
        frame.Maximize(false);
    for (const int width : {1280, 1024})
    {
        SCOPED_TRACE(width);
        if (wxDisplay(0u).GetClientArea().width < width)
            continue;
        frame.SetSize(wxSize(width, 800));
        ASSERT_TRUE(qmProgramWaitUntil([&frame, width] { return frame.GetSize().x == width; }));
        qmSettleWindows();
        wxWindow* search = frame.FindWindow(qmID_MAIN_TOOLBAR_SEARCH);
        ASSERT_TRUE(search);
        ASSERT_TRUE(search->IsShownOnScreen());
        const wxRect field = search->GetScreenRect();
        const wxRect bar = search->GetParent()->GetScreenRect();
        const wxRect client(frame.ClientToScreen(wxPoint(0, 0)), frame.GetClientSize());
        EXPECT_TRUE(bar.Contains(field)) << "the field ends at " << field.GetRight() << ", the toolbar at "
                                         << bar.GetRight();
        EXPECT_TRUE(client.Contains(field)) << "the field ends at " << field.GetRight() << ", the window at "
                                            << client.GetRight();
    }
    frame.SetSize(before);
    if (maximized)
        frame.Maximize(true);
    qmSettleWindows();
}
