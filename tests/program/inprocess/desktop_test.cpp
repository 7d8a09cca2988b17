// The desktop's part of the running program: the Tools menu opens the tool pages and runs the desktop's
// tools, which "Desktop.db" keeps from one start to the next.
#include "inprocess/programsession.h"

#include "desktop/desktopctrl.h"
#include "desktop/desktopinstall.h"
#include "desktop/home/homewindow.h"
#include "desktop/tool.h"
#include "desktop/toolsdb.h"
#include "mainwindow/mainframe.h"
#include "platform/launcher.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/menu.h>

TEST_F(WriterFirstHour, TheToolsMenuListsTheToolPagesAndOpensThem)
{
    wxMenuBar* menus = qmProgramMainFrame().GetMenuBar();
    ASSERT_NE(nullptr, menus);
    const int at = menus->FindMenu(_("&Tools"));
    ASSERT_NE(wxNOT_FOUND, at);
    wxMenu* tools = menus->GetMenu(at);
    ASSERT_GE(tools->GetMenuItemCount(), 7u);
    const int pageIds[] = {3500, 3501, 3502, 3503, 3504, 3510, 3507};
    const char* labels[] = {"Home", "Plotweave", "Scrapbook", "Journal", "Notebook", "Pinboard", "Web"};
    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(labels[i]);
        wxMenuItem* item = tools->FindItemByPosition(i);
        EXPECT_EQ(pageIds[i], item->GetId());
        EXPECT_EQ(labels[i], item->GetItemLabelText());
    }
    EXPECT_EQ(wxNOT_FOUND, tools->FindItem(_("No tools are installed")));

    // The journal's entry brings its page forward, as the tool bar's button does.
    qmProgramMainFrame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ASSERT_TRUE(tools->FindItem(3503)->IsEnabled());
    EXPECT_TRUE(qmProgramCommand(3503));
    EXPECT_TRUE(qmProgramCommand(3501));
}

TEST_F(WriterFirstHour, TheDesktopToolsAreSavedListedRunAndKeptForTheNextStart)
{
    qmToolsDB* db = qmDesktopToolsDB();
    ASSERT_NE(nullptr, db);
    // The first start made the default tools and saved them.
    EXPECT_TRUE(wxFileExists(db->GetFilename()));
    ASSERT_NE(nullptr, db->FindToolByTitle(wxT("Backup")));
    wxMenuBar* menus = qmProgramMainFrame().GetMenuBar();
    wxMenu* tools = menus->GetMenu(menus->FindMenu(_("&Tools")));
    wxMenuItem* backup = tools->FindItem(db->FindToolByTitle(wxT("Backup"))->m_commandId);
    ASSERT_NE(nullptr, backup);
    EXPECT_EQ(wxT("Backup"), backup->GetItemLabelText());
    // The page tools stand in the fixed entries only.
    EXPECT_EQ(nullptr, tools->FindItem(db->FindToolByTitle(wxT("Journal"))->m_commandId));

    // The writer adds a shortcut to a document of theirs and runs it: the desktop's opener gets the
    // file, never a shell command.
    const wxString document = qmProgramHomeDir().Write(wxT("Research/river notes.txt"), "the river rises");
    auto* shortcut = new qmTool;
    shortcut->m_title = wxT("River notes");
    shortcut->m_location = document;
    shortcut->AssignNewId();
    const int id = shortcut->m_commandId;
    db->AddTool(shortcut);
    db->GetBoard().SetModified(true);
    ASSERT_TRUE(db->SaveIfModified());
    {
        qmRecordingDesktopLauncher launcher;
        EXPECT_TRUE(qmProgramCommand(id));
        ASSERT_EQ(1u, launcher.GetRequests().size());
        EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Document, launcher.GetRequests()[0].kind);
        EXPECT_EQ(document, launcher.GetRequests()[0].args[0]);
    }

    // What the next start reads.
    qmToolsDB next;
    ASSERT_TRUE(next.LoadFile(db->GetFilename()));
    ASSERT_NE(nullptr, next.FindToolByTitle(wxT("River notes")));
    EXPECT_EQ(document, next.FindToolByTitle(wxT("River notes"))->m_location);
    EXPECT_EQ(db->GetToolCount(), next.GetToolCount());
    EXPECT_NE(nullptr, next.FindClockShape());

    db->DeleteTool(db->FindToolByTitle(wxT("River notes")));
    db->GetBoard().SetModified(true);
    EXPECT_TRUE(db->SaveIfModified());
}

TEST_F(WriterFirstHour, TheHomePageShowsTheDesktopWhereADroppedFileBecomesAShortcut)
{
    EXPECT_TRUE(qmProgramCommand(3500));
    auto* home = wxDynamicCast(qmProgramMainFrame().m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmDesktopCtrl* desktop = home->GetDesktopCtrl();
    ASSERT_NE(nullptr, desktop);
    qmToolsDB* db = desktop->GetToolsDB();
    ASSERT_EQ(qmDesktopToolsDB(), db);
    ASSERT_NE(nullptr, desktop->GetStartButton());

    const wxString document = qmProgramHomeDir().Write(wxT("Drafts/opening scene.txt"), "It was raining.");
    wxArrayString files;
    files.Add(document);
    EXPECT_TRUE(desktop->OnDropFiles(120, 120, files));
    qmTool* shortcut = db->FindToolByTitle(wxT("opening scene.txt"));
    ASSERT_NE(nullptr, shortcut);
    // The new shortcut is in the Tools menu at once.
    wxMenuBar* menus = qmProgramMainFrame().GetMenuBar();
    wxMenu* tools = menus->GetMenu(menus->FindMenu(_("&Tools")));
    EXPECT_NE(nullptr, tools->FindItem(shortcut->m_commandId));
    {
        qmRecordingDesktopLauncher launcher;
        EXPECT_TRUE(qmProgramCommand(shortcut->m_commandId));
        ASSERT_EQ(1u, launcher.GetRequests().size());
        EXPECT_EQ(document, launcher.GetRequests()[0].args[0]);
    }
    // Kept for the next start.
    ASSERT_TRUE(db->SaveIfModified());
    qmToolsDB next;
    ASSERT_TRUE(next.LoadFile(db->GetFilename()));
    EXPECT_NE(nullptr, next.FindToolByTitle(wxT("opening scene.txt")));

    // Undo takes it away again, from the desktop and the menu.
    wxPinboardUndo(&db->GetBoard());
    EXPECT_EQ(nullptr, db->FindToolByTitle(wxT("opening scene.txt")));
    EXPECT_TRUE(db->SaveIfModified());
}

TEST_F(WriterFirstHour, HomeShowsTheOrganizerBesideTheLauncherAndHidesItOnCommand)
{
    EXPECT_TRUE(qmProgramCommand(3500));
    qmMainFrame& frame = qmProgramMainFrame();
    auto* home = wxDynamicCast(frame.m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    EXPECT_EQ(home->GetDesktopWindow(), frame.GetDesktopWindow());
    qmSettleWindows();
    ASSERT_TRUE(home->IsOrganizerShown());
    wxWindow* organizer = home->GetNotebook();
    wxWindow* launcher = home->GetDesktopWindow();
    EXPECT_TRUE(launcher->IsShownOnScreen());
    EXPECT_LT(organizer->GetScreenRect().GetRight(), launcher->GetScreenRect().GetLeft());
    const int width = organizer->GetSize().x;

    // "File Organizer" hides the pane, its check mark follows, and showing it again keeps the width.
    EXPECT_TRUE(qmProgramCommand(1540));
    qmSettleWindows();
    EXPECT_FALSE(home->IsOrganizerShown());
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxMenuItem* item = frame.GetMenuBar()->FindItem(1540);
    ASSERT_NE(nullptr, item);
    EXPECT_FALSE(item->IsChecked());
    EXPECT_TRUE(qmProgramCommand(1540));
    qmSettleWindows();
    EXPECT_TRUE(home->IsOrganizerShown());
    EXPECT_EQ(width, organizer->GetSize().x);
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(item->IsChecked());
}
