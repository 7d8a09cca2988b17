// The main window's commands that reach program parts outside the tools: the slideshow, the
// auto-replace rules, the backup manager, the mobile preferences and the update check.
#include "mainwindow/mainframe.h"

#include "mainwindow/mainwindowtesthost.h"
#include "toolhost/servicehooks.h"
#include "richtext/objects/autoreplace.h"
#include "richtext/objects/autoreplacedialog.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>

#include <vector>

namespace
{
// The backup manager, mobile preferences, update check and slideshow as their parts will answer.
class ServiceCommandsTestHooks : public qmMainWindowServiceHooks
{
public:
    // Being registered is what makes the parts present, so a test chooses by the lifetime of this
    // object when they appear and go.
    ServiceCommandsTestHooks() { qmSetMainWindowServiceHooks(this); }
    ~ServiceCommandsTestHooks() override { qmSetMainWindowServiceHooks(nullptr); }

    bool HasBackupManager() override { return true; }
    wxWindow* CreateBackupManager(wxWindow* parent, int id, const wxString& title, const wxSize& size,
                                  long style) override
    {
        // Counted to tell a newly made manager from one that was only brought forward.
        ++backupManagersMade;
        return new wxDialog(parent, id, title, wxDefaultPosition, size, style);
    }
    bool HasMobilePreferences() override { return true; }
    void ShowMobilePreferences(wxWindow*, int id, const wxString& title, const wxSize& size, long) override
    {
        // One line for each call, with the values chosen by the main window: id, title and size.
        mobile.push_back(wxString::Format("%d %s %dx%d", id, title, size.x, size.y));
    }
    bool HasUpdateCheck() override { return true; }
    bool CheckForUpdate(wxWindow*) override { return updateFound; }
    bool DownloadUpdate(wxWindow*, wxString& installerPath) override
    {
        ++downloads;
        // The path is handed over even when empty; the return value tells whether the download
        // arrived. Leaving installer empty therefore plays a failed download.
        installerPath = installer;
        return !installer.empty();
    }
    bool HasSlideshow() override { return true; }
    wxWindow* CreateSlideshow(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                              long style) override
    {
        // Keeps the geometry and style that the main window worked out from its settings, for the
        // test to compare.
        slideshowGeometry = wxRect(pos, size);
        slideshowStyle = style;
        return new wxFrame(parent, wxID_ANY, title, pos, size, style);
    }
    // Returns at once instead of running a loop, so ShowSlideshow gets to its clearing up within
    // the same call. The pointer is kept for comparison only.
    void RunSlideshow(wxWindow* browser) override { ranSlideshow = browser; }

    int backupManagersMade = 0;
    std::vector<wxString> mobile;
    bool updateFound = false;
    wxString installer;
    int downloads = 0;
    wxRect slideshowGeometry;
    long slideshowStyle = 0;
    wxWindow* ranSlideshow = nullptr;
};

qmMainFrame* MakeServiceCommandsFrame()
{
    // Takes the document manager current at this moment, so the tests make their host before the
    // frame.
    auto* frame = new qmMainFrame(true, false, wxDocManager::GetDocumentManager(), nullptr, qmID_MAIN_FRAME, "test",
                                  wxPoint(0, 0), wxSize(800, 600), wxDEFAULT_FRAME_STYLE);
    frame->Show();
    return frame;
}

void DestroyServiceCommandsFrame(qmMainFrame* frame)
{
    // A frame already on its way out is not destroyed a second time. The idle pass then deletes
    // what is pending, before the host goes.
    if (!frame->IsBeingDeleted())
        frame->Destroy();
    wxTheApp->ProcessIdle();
}

// Asks as the toolkit does, with an update event sent to the frame. If no handler sets the enabled
// state, the command counts as enabled, which is how a menu item with no handler for it behaves.
bool ServiceCommandEnabled(qmMainFrame* frame, int id)
{
    wxUpdateUIEvent update(id);
    update.SetEventObject(frame);
    frame->ProcessEvent(update);
    return !update.GetSetEnabled() || update.GetEnabled();
}

// Goes straight to the frame and past the menu, so a greyed command arrives as well. The event is
// handled before this returns, and a test can check the outcome on its next line.
void SendServiceCommand(qmMainFrame* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    frame->ProcessEvent(command);
}
} // namespace

TEST(MainFrameServiceCommands, GreyedWhileTheirPartIsAbsent)
{
    qmMainWindowTestHost host;
    qmMainFrame* frame = MakeServiceCommandsFrame();
    // 1259 and 2601 the backup manager, 14004 mobile preferences, 14005 the update check.
    const int ids[] = {1259, 2601, 14004, 14005};
    for (int id : ids)
        EXPECT_FALSE(ServiceCommandEnabled(frame, id)) << id;
    // A click that still arrives (a shortcut) does nothing.
    for (int id : ids)
        SendServiceCommand(frame, id);
    EXPECT_EQ(nullptr, frame->m_backupManagerDialog);

    {
        // The same frame is asked again while the hooks live, so the state must be worked out at
        // each update and not once when the frame is made.
        ServiceCommandsTestHooks hooks;
        for (int id : ids)
            EXPECT_TRUE(ServiceCommandEnabled(frame, id)) << id;
    }
    DestroyServiceCommandsFrame(frame);
}

// Opens the manager by two commands and by a direct call, and closes it both through the frame and
// behind its back. The count of managers made tells the cases apart.
TEST(MainFrameServiceCommands, BackupManagerIsMadeOnceAndForgottenWhenItGoes)
{
    qmMainWindowTestHost host;
    ServiceCommandsTestHooks hooks;
    qmMainFrame* frame = MakeServiceCommandsFrame();

    SendServiceCommand(frame, 1259);
    auto* dialog = wxDynamicCast(frame->m_backupManagerDialog, wxDialog);
    ASSERT_TRUE(dialog);
    // The id and title come from the main window, since the hook passes on what it is given.
    EXPECT_EQ(24000, dialog->GetId());
    EXPECT_EQ("Backup Manager", dialog->GetTitle());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
    SendServiceCommand(frame, 2601);
    EXPECT_EQ(1, hooks.backupManagersMade) << "an open manager is only raised";
    EXPECT_EQ(dialog, frame->m_backupManagerDialog);

    // The frame lets go of the pointer at once; the idle pass after it carries out any deletion
    // still pending before the next manager is opened.
    frame->ShowBackupManager(false, nullptr);
    EXPECT_EQ(nullptr, frame->m_backupManagerDialog);
    wxTheApp->ProcessIdle();

    // The writer closes the manager itself: the frame does not keep a dead window.
    frame->ShowFileManagementDialog(frame, true, false);
    ASSERT_TRUE(frame->m_backupManagerDialog);
    // Deleted without telling the frame, so the member has to become null through the window's own
    // destruction. Otherwise the next opening would raise a freed window.
    delete frame->m_backupManagerDialog;
    EXPECT_EQ(nullptr, frame->m_backupManagerDialog);
    // One manager for the two commands, which shared it, and one more after the first had gone.
    EXPECT_EQ(2, hooks.backupManagersMade);
    DestroyServiceCommandsFrame(frame);
}

TEST(MainFrameServiceCommands, MobilePreferencesAndTheUpdateCheck)
{
    qmMainWindowTestHost host;
    ServiceCommandsTestHooks hooks;
    qmMainFrame* frame = MakeServiceCommandsFrame();
    SendServiceCommand(frame, 14004);
    ASSERT_EQ(1u, hooks.mobile.size());
    EXPECT_EQ("20300 Mobile Preferences 400x300", hooks.mobile[0]);

    int closeRequests = 0;
    // Counts the requests and vetoes them, so the frame outlives the update and the test can go
    // on. CanVeto is false for a forced close. The handler holds a reference to the counter, and
    // the frame is destroyed before the counter goes out of scope.
    frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closeRequests;
        EXPECT_TRUE(event.CanVeto());
        event.Veto();
    });
    // The update check closes the program through its top window, so that has to be this frame. It
    // is reset before the frame is destroyed.
    wxTheApp->SetTopWindow(frame);
    // No update, or a download that did not arrive: the program goes on.
    SendServiceCommand(frame, 14005);
    // Without an update found, the download is not even tried.
    EXPECT_EQ(0, hooks.downloads);
    hooks.updateFound = true;
    SendServiceCommand(frame, 14005);
    // Now the download is tried, but the empty path makes it fail and no close request follows.
    EXPECT_EQ(1, hooks.downloads);
    EXPECT_EQ(0, closeRequests);
    // Downloaded and confirmed: the top window is asked (never forced) to close.
    hooks.installer = "/downloads/quillmere-setup";
    SendServiceCommand(frame, 14005);
    EXPECT_EQ(1, closeRequests);
    wxTheApp->SetTopWindow(nullptr);
    DestroyServiceCommandsFrame(frame);
}

TEST(MainFrameServiceCommands, SlideshowRunsWithTheStoredGeometryAndIsDestroyedAfter)
{
    // Only the left edge and the width are stored; the 10 and 400 expected below are what the main
    // window uses for values not set.
    qmMainWindowTestHost host("[Windows]\nSlideshowX=30\nSlideshowWidth=640\n");
    qmMainFrame* frame = MakeServiceCommandsFrame();
    {
        // Without the slideshow part nothing is made, and the command stays greyed.
        SendServiceCommand(frame, 1530);
        EXPECT_EQ(nullptr, frame->m_slideshowBrowser);
    }
    ServiceCommandsTestHooks hooks;
    // The hook returns immediately, so the slideshow has already begun and ended when this line is
    // done.
    EXPECT_TRUE(frame->ShowSlideshow(true));
    ASSERT_TRUE(hooks.ranSlideshow);
    EXPECT_EQ(wxRect(30, 10, 640, 400), hooks.slideshowGeometry);
    EXPECT_TRUE(hooks.slideshowStyle & wxFRAME_FLOAT_ON_PARENT);
    EXPECT_EQ(nullptr, frame->m_slideshowBrowser) << "forgotten when its loop ends";
    // Only scheduled, not yet deleted, so the pointer can still be compared here. The idle pass in
    // DestroyServiceCommandsFrame deletes it.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(hooks.ranSlideshow));
    // Hiding with no slideshow open counts as success.
    EXPECT_TRUE(frame->ShowSlideshow(false));
    DestroyServiceCommandsFrame(frame);
}

TEST(MainFrameServiceCommands, AutoReplaceRulesAreSavedHoweverTheEditorCloses)
{
    qmTempDir folder;
    qmMainWindowTestHost host;
    // The rules are saved beside the settings file, so a temporary folder keeps the test away from
    // real settings.
    host.settingsFile = folder.File("quillmere.ini");
    wxRichTextAutoReplaceDatabase* previous = wxRichTextAutoReplaceDatabase::GetGlobalDatabase();
    ASSERT_EQ(nullptr, previous) << "no other test may keep the program's database";
    // Nothing here hands this database to the frame; the command has to reach it as the global
    // one, which is why none may be registered before.
    wxRichTextAutoReplaceDatabase database;
    database.AddItem(wxRichTextAutoReplaceItem("teh", "the"));
    qmMainFrame* frame = MakeServiceCommandsFrame();

    qmDialogAnswerer answers;
    // The editor is modal, so the answer must be in place before the command is sent. Closing with
    // Cancel is the case where saving could be expected to be left out.
    answers.Answer([](wxDialog* dialog) {
        EXPECT_EQ(10000, dialog->GetId());
        EXPECT_EQ("Auto-Replace Preferences", dialog->GetTitle());
        EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
        return wxID_CANCEL;
    });
    SendServiceCommand(frame, 14019);
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    const wxString saved = folder.File("autoreplace.db");
    ASSERT_TRUE(wxFileName::FileExists(saved));
    wxRichTextAutoReplaceDatabase reread;
    // Read into a second database, so the rule checked below comes from the file and not from
    // memory.
    ASSERT_TRUE(reread.LoadFile(saved));
    ASSERT_EQ(1u, reread.GetCount());
    EXPECT_EQ("the", reread.GetItem(0)->GetReplacement());
    DestroyServiceCommandsFrame(frame);
}
