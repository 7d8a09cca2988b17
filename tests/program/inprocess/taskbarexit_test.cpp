// "Exit Quillmere" of the task-bar icon's menu ends the program as File > Exit does: unsaved work is asked
// about first, and a Cancel keeps the main window, its document and the program.
//
// The virtual display has no notification area, so the icon is never put on screen; the menu's command is
// sent to the icon's own handler, as the toolkit sends it when the writer picks the item.
#include "inprocess/programsession.h"

#include "app/taskbaricon.h"
#include "mainwindow/mainframe.h"
#include "outline/model/document.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>

TEST_F(WriterFirstHour, TaskBarExitAsksAboutUnsavedWorkAndCancelKeepsEverything)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmProgramNewCards(1);
    document->Modify(true);

    qmTaskBarIcon icon;
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_CANCEL);
        wxCommandEvent exit(wxEVT_MENU, qmTaskBarIcon::ID_EXIT);
        exit.SetEventObject(&icon);
        icon.ProcessEvent(exit);
        qmProgramSettleUntil([] { return false; }, 10);
        // A close by force asks nothing and takes the window away with the writer's work.
        ASSERT_GE(answers.GetShownCount(), 1u) << "Exit asked nothing about the unsaved outline";
    }
    qmMainFrame& main = qmProgramMainFrame();
    EXPECT_FALSE(main.IsBeingDeleted());
    EXPECT_TRUE(main.IsShown());
    EXPECT_EQ(document, qmProgramOutline());
    EXPECT_TRUE(document->IsModified());
    document->Modify(false);
}
