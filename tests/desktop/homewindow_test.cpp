// The Home page under Xvfb: the organizer pane beside the launcher, its least and kept widths, hiding it
// at start, and the width kept across hiding (by command or close button) and showing again.
#include "desktop/desktopctrl.h"
#include "desktop/desktopwindow.h"
#include "desktop/home/homewindow.h"
#include "desktop/home/organizer.h"
#include "desktop/tool.h"
#include "desktop/desktoptesthost.h"
#include "desktop/toolsdb.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

namespace
{
// SetUp makes only the frame. Each test first changes m_host.settings as it needs and then calls
// MakeHome, because the width and visibility of the pane are taken up when the home window is
// built.
class HomeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("home"), wxDefaultPosition, wxSize(1000, 700));
    }
    void TearDown() override
    {
        m_frame->Destroy();
        // Destroy only marks a frame for deletion, which happens later in idle time. Settling here
        // comes before the fixture's members, among them the database and settings host the
        // windows use, are destroyed.
        qmSettleWindows();
    }
    qmHomeWindow* MakeHome()
    {
        auto* home = new qmHomeWindow(m_frame, 3500, wxDefaultPosition, wxSize(1000, 200), 0);
        // A frame stretches its only child over its client area when it gets a size event. Without
        // that the home window would keep the height of 200 asked for above.
        m_frame->SendSizeEvent();
        m_frame->Show();
        qmSettleWindows();
        return home;
    }
    // Returns the manager's own record and not a copy, so the reference shows later changes. For
    // an unknown name wxAuiManager gives a null pane whose IsOk is false.
    static wxAuiPaneInfo& Organizer(qmHomeWindow* home) { return home->GetAuiManager()->GetPane(wxT("Organizer")); }

    // The order of these members matters: the next two take their path from m_dir, and the two
    // references below point into m_install, so each must be declared after what it uses.
    qmTempDir m_dir;
    qmScopedEnv m_dataHome{wxT("XDG_DATA_HOME"), m_dir.Path()};
    qmDesktopTestInstall m_install{m_dir.Path()};
    qmFolderToolsDB& m_db = m_install.db;
    qmDesktopTestSettingsHost& m_host = m_install.host;
    wxFrame* m_frame = nullptr;
};
} // namespace

// Checks the whole layout at a kept width of 400, which is wide enough to be used as it is for
// both the docked and the floating size.
TEST_F(HomeWindowTest, OrganizerPaneStandsLeftOfTheLauncher)
{
    m_host.settings.m_organizerWidth = 400;
    qmHomeWindow* home = MakeHome();
    wxAuiManager* manager = home->GetAuiManager();
    EXPECT_EQ(qmHomeWindow::kAuiFlags, int(manager->GetFlags()));
    EXPECT_EQ(qmHomeWindow::kAuiFlags, int(home->GetNotebook()->GetAuiManager().GetFlags()));

    wxAuiPaneInfo& organizer = Organizer(home);
    ASSERT_TRUE(organizer.IsOk());
    EXPECT_EQ(home->GetNotebook(), organizer.window);
    EXPECT_EQ(_("Organizer"), organizer.caption);
    EXPECT_EQ(wxAUI_DOCK_LEFT, organizer.dock_direction);
    EXPECT_TRUE(organizer.IsLeftDockable() && organizer.IsRightDockable() && organizer.IsTopDockable() &&
                organizer.IsBottomDockable());
    EXPECT_TRUE(organizer.HasCaption());
    EXPECT_TRUE(organizer.HasBorder());
    EXPECT_EQ(wxSize(400, 600), organizer.floating_size);
    EXPECT_EQ(400, organizer.best_size.x);

    wxAuiPaneInfo& launcher = manager->GetPane(wxT("Launcher"));
    ASSERT_TRUE(launcher.IsOk());
    EXPECT_EQ(static_cast<wxWindow*>(home->GetDesktopWindow()), launcher.window);
    EXPECT_EQ(wxAUI_DOCK_CENTER, launcher.dock_direction);
    EXPECT_FALSE(launcher.HasCaption());
    EXPECT_FALSE(launcher.HasBorder());
    EXPECT_EQ(100, launcher.min_size.x);
    ASSERT_NE(nullptr, home->GetDesktopCtrl());
    EXPECT_EQ(&m_db, home->GetDesktopCtrl()->GetToolsDB());

    // The three pages, favourites in front; the launcher lies to the right of the organizer.
    qmHomeWindowNotebook* notebook = home->GetNotebook();
    // Stops the test if a page is missing, since the loop and the checks below fetch pages by
    // index.
    ASSERT_EQ(3u, notebook->GetPageCount());
    const char* names[] = {"Favourites", "Explorer", "Workspaces"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(wxString(names[i]), notebook->GetPageText(i));
    EXPECT_EQ(home->GetOrganizer(), notebook->GetPage(0));
    EXPECT_EQ(home->GetExplorer(), notebook->GetPage(1));
    EXPECT_EQ(home->GetWorkspaces(), notebook->GetPage(2));
    EXPECT_EQ(0, notebook->GetSelection());
    EXPECT_TRUE(home->IsOrganizerShown());
    // The launcher may start further right than the notebook's edge because wxAUI puts a sash and
    // borders between panes.
    EXPECT_GE(home->GetDesktopWindow()->GetPosition().x, notebook->GetPosition().x + notebook->GetSize().x);
}

TEST_F(HomeWindowTest, AKeptWidthBelowThePagesLeastWidthOpensAtTheLeast)
{
    m_host.settings.m_organizerWidth = 1;
    qmHomeWindow* home = MakeHome();
    wxAuiPaneInfo& organizer = Organizer(home);
    int widest = 0;
    for (wxWindow* page : {static_cast<wxWindow*>(home->GetOrganizer()), home->GetExplorer(), home->GetWorkspaces()})
        widest = wxMax(widest, page->GetBestSize().x);
    // The least width is the widest page's best width plus 4. With pages of, say, 250, 300 and 280
    // it would be 304, and the kept width of 1 is raised to that.
    EXPECT_EQ(widest + 4, organizer.min_size.x);
    EXPECT_EQ(widest + 4, organizer.best_size.x);
}

TEST_F(HomeWindowTest, HiddenAtStartTheLauncherFillsThePage)
{
    m_host.settings.m_showOrganizer = false;
    qmHomeWindow* home = MakeHome();
    EXPECT_FALSE(Organizer(home).IsShown());
    EXPECT_FALSE(home->IsOrganizerShown());
    // The launcher takes the full client width, so the hidden pane leaves no empty strip behind.
    EXPECT_EQ(home->GetClientSize().x, home->GetDesktopWindow()->GetSize().x);
}

TEST_F(HomeWindowTest, TheWidthIsKeptAcrossHidingAndShowing)
{
    m_host.settings.m_organizerWidth = 310;
    qmHomeWindow* home = MakeHome();
    const int shownWidth = home->GetNotebook()->GetSize().x;
    // This holds only while the pages' least width is not above 310; otherwise the pane would open
    // at the least width, as the test for a too small width shows.
    EXPECT_EQ(310, shownWidth);
    EXPECT_EQ(shownWidth, home->GetOrganizerWidth());
    // Only the hiding itself can bring the width back.
    m_host.settings.m_organizerWidth = 0;

    home->ToggleOrganizer();
    qmSettleWindows();
    EXPECT_FALSE(home->IsOrganizerShown());
    // The setting was set to 0 while the pane was shown, so the 310 found here was written by the
    // hiding.
    EXPECT_EQ(shownWidth, m_host.settings.m_organizerWidth);
    // While the pane is hidden the home window still answers with the kept width.
    EXPECT_EQ(shownWidth, home->GetOrganizerWidth());

    home->ToggleOrganizer();
    qmSettleWindows();
    EXPECT_TRUE(home->IsOrganizerShown());
    EXPECT_EQ(shownWidth, home->GetNotebook()->GetSize().x);

    // The pane's close button keeps the width too.
    m_host.settings.m_organizerWidth = 0;
    // A real close button sends this event first, and the manager hides the pane afterwards. Sent
    // by hand it runs only the handlers, so just the kept width is checked and not whether the
    // pane is gone.
    wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
    close.SetManager(home->GetAuiManager());
    close.SetPane(&Organizer(home));
    home->GetAuiManager()->ProcessEvent(close);
    EXPECT_EQ(shownWidth, m_host.settings.m_organizerWidth);
}

// The Favourites page in its place: a cancelled Open adds nothing, the page's shortcut command puts a
// favourite on the launcher, and the stored lists pass through the home window.
TEST_F(HomeWindowTest, TheFavouritesPagePutsShortcutsOnTheLauncherAndKeepsItsLists)
{
    qmHomeWindow* home = MakeHome();
    qmDocumentOrganizer* organizer = home->GetOrganizer();
    ASSERT_NE(nullptr, organizer);
    EXPECT_EQ(organizer, qmFindHomeOrganizer(home));
    // The organizer is found from a control inside the home window as well as from the home window
    // itself.
    EXPECT_EQ(organizer, qmFindHomeOrganizer(home->GetDesktopCtrl()));
    const wxString journal = m_dir.Write(wxT("Diary.qmj"), "x");
    {
        // Cancelling the Open dialog adds nothing.
        qmDialogAnswerer answers;
        answers.Answer(wxID_CANCEL);
        EXPECT_FALSE(home->OpenDocument());
        EXPECT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ(0, organizer->GetListCtrl()->GetItemCount());
    }
    organizer->AddFavourite(journal, true);
    EXPECT_EQ(organizer->GetCurrentFileFilter(), home->GetFileFilter());

    // The shortcut command works on the selected favourite, so the only row is selected first.
    organizer->GetListCtrl()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxCommandEvent shortcut(wxEVT_MENU, qmDocumentOrganizer::ID_ORGANIZER_DESKTOP_SHORTCUT);
    organizer->GetEventHandler()->ProcessEvent(shortcut);
    // The tool is titled with the file's name, extension included, while its location is the full
    // path.
    qmTool* tool = m_db.FindToolByTitle(wxT("Diary.qmj"));
    ASSERT_NE(nullptr, tool);
    EXPECT_EQ(journal, tool->m_location);

    const wxString storePath = m_dir.File(wxT("home.cnf"));
    {
        wxFileConfig store(wxEmptyString, wxEmptyString, storePath, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        EXPECT_TRUE(home->SaveState(store));
        // The list is emptied between saving and loading, so the one favourite counted at the end
        // must have come from the store. Both steps use the same open store, so nothing has to be
        // written to disk in between.
        organizer->ClearFavourites();
        EXPECT_TRUE(home->LoadState(store));
    }
    EXPECT_EQ(1, organizer->GetListCtrl()->GetItemCount());
}
