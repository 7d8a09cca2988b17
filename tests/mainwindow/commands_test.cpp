/*
 * Drives the main window by sending it menu and update events directly, and checks which commands
 * are enabled, where they are forwarded and what they change. The hooks answer for the tools and
 * the host supplies the settings, so both must exist before a frame and outlast it.
 * CommandsFixture bundles the three for tests that need tool pages in front. The later tests run
 * the new-file dialog, first alone with real clicks and keys, then through the window that acts on
 * its answer, and end with the layout of the navigation bar.
 */
#include "mainwindow/mainframe.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "mainwindow/newfiledialog.h"
#include "mainwindow/toolbook.h"
#include "toolhost/toolhooks.h"
#include "mainwindow/mainwindowtesthost.h"
#include "projects/frame.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cshelp.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sstream.h>
#include <wx/statbmp.h>
#include <wx/tglbtn.h>

#include <string>
#include <vector>

namespace
{
using CommandsTestHost = qmMainWindowTestHost;

// The home window's organizer and the journal's book window, as the tools will answer them.
class CommandsTestHooks : public qmToolWindowHooks
{
public:
    // Construction installs the object as the global hooks and destruction leaves none, so a test
    // should hold one at a time.
    CommandsTestHooks() { qmSetToolWindowHooks(this); }
    ~CommandsTestHooks() override { qmSetToolWindowHooks(nullptr); }
    bool IsOrganizerShown(wxWindow*) override { return organizerShown; }
    wxWindow* GetBookWindow(wxWindow*) override { return bookWindow; }

    bool organizerShown = false;
    // Null means that the journal has no book window to forward commands to; a test sets it when
    // it needs one.
    wxWindow* bookWindow = nullptr;
};

// By default this makes a primary window with all tools. The caller owns the frame and ends it
// with DestroyCommandsTestFrame.
qmMainFrame* MakeCommandsTestFrame(bool primary = true, bool plotweaveOnly = false)
{
    auto* frame = new qmMainFrame(primary, plotweaveOnly, wxDocManager::GetDocumentManager(), nullptr, qmID_MAIN_FRAME,
                                  "test", wxPoint(0, 0), wxSize(800, 600), wxDEFAULT_FRAME_STYLE);
    return frame;
}

// Tests may call this after a close has already begun deleting the frame, hence the check. Idle
// processing then carries out the deletion.
void DestroyCommandsTestFrame(qmMainFrame* frame)
{
    if (!frame->IsBeingDeleted())
        frame->Destroy();
    wxTheApp->ProcessIdle();
}

// A value counts only when its set flag is true: enabled goes with setEnabled and checked with
// setChecked.
struct UpdateState
{
    bool setEnabled;
    bool enabled;
    bool setChecked;
    bool checked;
};

// A new event for each call keeps the answers of one command from leaking into the next.
UpdateState UpdateThroughFrame(qmMainFrame* frame, int id)
{
    wxUpdateUIEvent update(id);
    update.SetEventObject(frame);
    frame->ProcessEvent(update);
    return {update.GetSetEnabled(), update.GetEnabled(), update.GetSetChecked(), update.GetChecked()};
}

// A window with the full tool book of stand-in pages: the scrapbook page claims its commands.
struct CommandsFixture
{
    CommandsFixture()
    {
        frame = MakeCommandsTestFrame();
        qmTopLevelToolBook* book = frame->GetToolBook();
        for (int index = 0; index < int(book->GetPageCount()); ++index)
        {
            // The pages are recognised by window id, not by position, and stored in the members
            // where the frame looks for its tools.
            wxWindow* page = book->GetPage(index);
            if (page->GetId() == qmID_SCRAPBOOK_WINDOW)
                frame->m_scrapbookWindow = page;
            if (page->GetId() == qmID_JOURNAL_WINDOW)
                frame->m_journalContainer = page;
        }
        // The handler sits on the page, not on the frame, so it can answer 703 only when the frame
        // passes the event on to that page. It is bound after the loop, which has to find the page
        // first.
        frame->m_scrapbookWindow->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, 703);
        frame->Show();
    }
    // The body runs before the members are destroyed, so the frame goes while the hooks and the
    // host are still there.
    ~CommandsFixture() { DestroyCommandsTestFrame(frame); }
    void Select(wxWindow* page) { frame->GetToolBook()->SetSelection(frame->GetToolBook()->FindPage(page)); }

    // The declaration order matters: host and hooks are complete before the constructor's body
    // makes the frame.
    CommandsTestHost host;
    CommandsTestHooks hooks;
    qmMainFrame* frame = nullptr;
};

TEST(MainFrameCommands, UpdateRulesByToolInFront)
{
    CommandsFixture fixture;
    qmMainFrame* frame = fixture.frame;
    // These settings feed the check marks expected below. The edit window on and the track window
    // off, for instance, give 4629 the row {true, false, true, true}: ticked, but greyed.
    fixture.host.settings.m_showEditWindow = true;
    fixture.host.settings.m_showRozudividWindow = false;
    fixture.host.settings.m_showOutlineView = true;
    fixture.host.settings.m_showLabelWindow = false;
    frame->m_homeWindow = frame->GetToolBook()->GetPage(0);
    // Together with the home window set above, this makes 1540 enabled and checked in the table.
    fixture.hooks.organizerShown = true;

    // The page in front belongs to the row because the same id can get different answers: 703 is
    // enabled with the scrapbook in front and greyed with the journal.
    struct Row
    {
        wxWindow* front;
        int id;
        UpdateState expected;
    };
    const Row rows[] = {
        // The scrapbook claims its delete command; with the journal in front the frame greys it.
        {frame->m_scrapbookWindow, 703, {true, true, false, false}},
        {frame->m_journalContainer, 703, {true, false, false, false}},
        {frame->m_journalContainer, 5031, {true, false, false, false}},
        // Reaching the frame, the floating card editor stays greyed.
        {frame->m_scrapbookWindow, 4830, {true, false, false, false}},
        {frame->m_journalContainer, 5006, {true, true, false, false}},
        // No preferences dialog is installed: Preferences is greyed.
        {frame->m_journalContainer, 4602, {true, false, false, false}},
        {frame->m_journalContainer, 1540, {true, true, true, true}},
        {frame->m_journalContainer, 1532, {true, true, false, false}},
        {frame->m_journalContainer, 4614, {true, true, true, true}},
        {frame->m_journalContainer, 4628, {true, true, true, false}},
        // With the track window hidden the edit window cannot be hidden too.
        {frame->m_journalContainer, 4629, {true, false, true, true}},
        {frame->m_journalContainer, 4817, {true, true, true, false}},
        {frame->m_journalContainer, 1531, {true, true, true, true}},
        {frame->m_journalContainer, 13200, {true, true, true, false}},
        {frame->m_journalContainer, 4403, {true, false, true, false}},
        {frame->m_journalContainer, 4626, {true, false, false, false}},
        {frame->m_journalContainer, 1530, {true, false, false, false}},
        // No rule at all; New Project is not the document manager's to grey.
        {frame->m_journalContainer, 9999, {false, false, false, false}},
        {frame->m_journalContainer, 5002, {false, false, false, false}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        // The page must be selected before the event is sent, since the routing depends on it.
        fixture.Select(row.front);
        const UpdateState state = UpdateThroughFrame(frame, row.id);
        EXPECT_EQ(row.expected.setEnabled, state.setEnabled);
        // Without a handler's answer the enabled value says nothing, so it is compared only when
        // it was set; the check mark is treated the same way below.
        if (state.setEnabled)
            EXPECT_EQ(row.expected.enabled, state.enabled);
        EXPECT_EQ(row.expected.setChecked, state.setChecked);
        if (state.setChecked)
            EXPECT_EQ(row.expected.checked, state.checked);
    }

    // The organizer needs the home window.
    frame->m_homeWindow = nullptr;
    // The hook still reports the organizer as shown, yet without the home window the command is
    // neither enabled nor checked.
    const UpdateState organizer = UpdateThroughFrame(frame, 1540);
    EXPECT_FALSE(organizer.enabled);
    EXPECT_FALSE(organizer.checked);
}

TEST(MainFrameCommands, WritingPromptFollowsThePrimaryWindowsMode)
{
    CommandsTestHost host;
    // Only the primary is made in the plotweave-only mode. The second window has all tools and is
    // still expected to grey 1532, so the answer comes from the primary and not from the window
    // that was asked.
    qmMainFrame* primary = MakeCommandsTestFrame(true, true);
    qmMainFrame* second = MakeCommandsTestFrame(false, false);
    EXPECT_FALSE(UpdateThroughFrame(second, 1532).enabled);
    EXPECT_FALSE(UpdateThroughFrame(primary, 1532).enabled);
    DestroyCommandsTestFrame(second);
    DestroyCommandsTestFrame(primary);
}

TEST(MainFrameCommands, AMissingRecentOutlineIsRemovedAndReported)
{
    qmTempDir dir;
    const wxString first = dir.Write("first.pvk", "x");
    const wxString gone = dir.Write("gone.pvk", "x");
    const wxString third = dir.Write("third.pvk", "x");
    CommandsTestHost host;
    qmMainFrame* frame = MakeCommandsTestFrame();
    wxFileHistory& history = frame->GetFileHistory();
    // wxFileHistory puts the newest file on top, so adding third, gone and first gives the order
    // first, gone, third, with the missing file at index 1.
    history.AddFileToHistory(third);
    history.AddFileToHistory(gone);
    history.AddFileToHistory(first);
    // The file is deleted only after it was added, so the history still lists a path that no
    // longer exists.
    wxRemoveFile(gone);

    qmLogCapture log;
    // The menu id is the base plus the index in the history, so base + 1 picks the missing file.
    wxCommandEvent command(wxEVT_MENU, qmID_FILE_HISTORY_BASE + 1);
    frame->ProcessEvent(command);
    // Only the missing entry goes: third moves up from index 2 to index 1.
    ASSERT_EQ(2u, history.GetCount());
    EXPECT_EQ(first, history.GetHistoryFile(0));
    EXPECT_EQ(third, history.GetHistoryFile(1));
    ASSERT_EQ(1u, log.GetEntries().size());
    EXPECT_EQ(wxLOG_Error, log.GetEntries()[0].level);
    EXPECT_EQ("The file '" + gone +
                  "' doesn't exist and couldn't be opened.\nIt has been removed from the most recently used files "
                  "list.",
              log.GetEntries()[0].text);

    // Past the end: nothing.
    wxCommandEvent beyond(wxEVT_MENU, qmID_FILE_HISTORY_BASE + 8);
    // Index 8 has no entry when two are left, so the command must neither shorten the list nor log
    // a second message.
    frame->ProcessEvent(beyond);
    EXPECT_EQ(2u, history.GetCount());
    EXPECT_EQ(1u, log.GetEntries().size());
    DestroyCommandsTestFrame(frame);
}

// A recent-files or workspaces submenu with nothing in it would open onto nothing: it is greyed until filled.
TEST(MainFrameCommands, EmptySubmenusOfTheFileMenuAreGreyed)
{
    qmTempDir dir;
    const wxString outline = dir.Write("story.pvk", "x");
    CommandsTestHost host;
    qmMainFrame* frame = MakeCommandsTestFrame();
    wxMenu* fileMenu = frame->GetMenuBar()->GetMenu(0);
    // The label alone is not enough: an item counts only if it has a submenu. The result is null
    // when there is none.
    auto submenuItem = [fileMenu](const wxString& label) -> wxMenuItem* {
        for (wxMenuItem* item : fileMenu->GetMenuItems())
            if (item->GetSubMenu() && item->GetItemLabelText() == label)
                return item;
        return nullptr;
    };
    wxMenuItem* plotweave = submenuItem("Recent Plotweave");
    wxMenuItem* pinboards = submenuItem("Recent Pinboards");
    ASSERT_TRUE(plotweave && pinboards);
    // The history may start with entries, so it is emptied from the front, which always leaves the
    // next entry at index 0.
    while (frame->GetFileHistory().GetCount() > 0)
        frame->GetFileHistory().RemoveFileFromHistory(0);

    // UpdateUI sends the update events for the menu's items right away, where a running program
    // would do so when the menu opens or at idle time.
    fileMenu->UpdateUI(frame);
    EXPECT_FALSE(pinboards->IsEnabled());
    EXPECT_FALSE(plotweave->IsEnabled());

    // One file in the outline history must wake its own submenu and leave the pinboards' submenu
    // greyed.
    frame->GetFileHistory().AddFileToHistory(outline);
    fileMenu->UpdateUI(frame);
    EXPECT_TRUE(plotweave->IsEnabled());
    EXPECT_FALSE(pinboards->IsEnabled());
    DestroyCommandsTestFrame(frame);
}

// The journal's book window counts what reaches it and, the first time, sends the event back to the
// main window, as a tool that does not handle it itself would.
TEST(MainFrameCommands, ForwardedToolCommandsArriveOnceEvenWhenSentBack)
{
    CommandsFixture fixture;
    // The journal container is the parent and so deletes this window; the hook only borrows the
    // pointer.
    auto* book = new wxWindow(fixture.frame->m_journalContainer, wxID_ANY);
    fixture.hooks.bookWindow = book;
    int arrivals = 0;
    book->Bind(wxEVT_MENU,
               [&](wxCommandEvent& event) {
                   ++arrivals;
                   // While a command is being forwarded its id and event type are marked as
                   // routing. The mark is what stops the event sent back below from being
                   // forwarded here again, which would repeat without end.
                   EXPECT_TRUE(pmFrameEventHandler::IsRouting(event.GetId(), wxEVT_MENU));
                   fixture.frame->ProcessEvent(event);
               },
               4301);
    wxCommandEvent command(wxEVT_MENU, 4301);
    fixture.frame->ProcessEvent(command);
    EXPECT_EQ(1, arrivals);
    // The mark has to be gone after the call, or the next command with this id would not be
    // forwarded.
    EXPECT_FALSE(pmFrameEventHandler::IsRouting(4301, wxEVT_MENU));

    // Without the tool the range does nothing.
    fixture.frame->m_journalContainer = nullptr;
    // The hook still offers a book window, but without the journal's container the frame does not
    // forward to it, so the count stays at one.
    fixture.frame->ProcessEvent(command);
    EXPECT_EQ(1, arrivals);
}

TEST(MainFrameCommands, ExitClosesWindowsInOrderAndStopsAtTheFirstRefusal)
{
    CommandsTestHost host;
    // With this setting on, exit goes through all main windows and not just the one that got the
    // command.
    host.settings.m_useMultipleWindows = true;
    // Secondary windows: the primary's own close would first close the others (see the close tests).
    qmMainFrame* first = MakeCommandsTestFrame(false);
    qmMainFrame* second = MakeCommandsTestFrame(false);
    qmMainFrame* third = MakeCommandsTestFrame(false);
    int thirdAsked = 0;
    // The veto without Skip keeps the window's own close handler from running, so this window
    // stays open.
    second->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(); });
    // Skip passes the event on to the frame's own handler, so counting would not itself stop the
    // window from closing.
    third->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++thirdAsked;
        event.Skip();
    });
    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    // The command is sent to the second window, yet the first one closes: the order is that of
    // creation, not of the sender.
    second->ProcessEvent(exit);
    EXPECT_TRUE(wxPendingDelete.Member(first));
    EXPECT_FALSE(wxPendingDelete.Member(second));
    // The refusal of the second window ends the round before the third one is asked.
    EXPECT_EQ(0, thirdAsked);
    wxTheApp->ProcessIdle();
    // Idle processing has deleted the first window, and the list of main windows now holds the
    // other two.
    EXPECT_EQ(2u, qmMainFrame::sm_mainFrames.GetCount());
    second->Unbind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) {});
    DestroyCommandsTestFrame(third);
    // Destroy skips the close event, so the vetoing handler has no say here.
    second->Destroy();
    wxTheApp->ProcessIdle();

    // One window: only it is asked.
    host.settings.m_useMultipleWindows = false;
    first = MakeCommandsTestFrame(false);
    second = MakeCommandsTestFrame(false);
    wxCommandEvent quit(wxEVT_MENU, 4681);
    // With the setting off, 4681 sent to the first window closes that one and leaves the second
    // alone.
    first->ProcessEvent(quit);
    EXPECT_TRUE(wxPendingDelete.Member(first));
    EXPECT_FALSE(wxPendingDelete.Member(second));
    wxTheApp->ProcessIdle();
    DestroyCommandsTestFrame(second);
}

// ---------------------------------------------------------------------------------------------------
// The new-file dialog and the navigation bar

int ChooseInNewFileDialog(int radioId)
{
    qmNewFileDialog dialog(nullptr, wxID_ANY, "New Project", wxDefaultPosition, wxSize(400, 300),
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The function given here runs while the dialog is modal, and the call returns the dialog's
    // result. A radioId of 0 leaves the preselected button as it is.
    return qmRunModalWithRealEvents(dialog, [radioId](wxDialog& shown) {
        if (radioId)
            dynamic_cast<wxRadioButton*>(shown.FindWindow(radioId))->SetValue(true);
        qmClickButton(&shown, wxID_OK);
    });
}

TEST(NewFileDialog, AnswersTheChosenKind)
{
    // With nothing chosen, OK answers 8841, because the first button starts out selected.
    EXPECT_EQ(8841, ChooseInNewFileDialog(0));
    // The result of the dialog is the id of the selected radio button, so both share the range
    // from 8841 to 8845.
    for (int id = 8841; id <= 8845; ++id)
        EXPECT_EQ(id, ChooseInNewFileDialog(id));
}

TEST(NewFileDialog, CancelEscapeAndTheCloseBoxAnswerCancel)
{
    {
        // Each way out gets a dialog of its own, since a modal run ends with its first answer.
        qmNewFileDialog dialog(nullptr, wxID_ANY, "New Project");
        EXPECT_EQ(wxID_CANCEL, qmRunModalWithRealEvents(dialog, [](wxDialog& shown) {
                      qmClickButton(&shown, wxID_CANCEL);
                  }));
    }
    {
        qmNewFileDialog dialog(nullptr, wxID_ANY, "New Project");
        EXPECT_EQ(wxID_CANCEL, qmRunModalWithRealEvents(dialog, [](wxDialog&) { qmPressKey(WXK_ESCAPE); }));
    }
    {
        qmNewFileDialog dialog(nullptr, wxID_ANY, "New Project");
        EXPECT_EQ(wxID_CANCEL, qmRunModalWithRealEvents(dialog, [](wxDialog& shown) { shown.Close(); }));
    }
}

TEST(NewFileDialog, LayoutNamesAndPicture)
{
    wxSimpleHelpProvider provider;
    // Help texts go to the provider that is current when the dialog sets them, so this one is
    // installed before the dialog is built. The old one returns right after, as the local provider
    // must not stay global beyond this test.
    wxHelpProvider* previous = wxHelpProvider::Set(&provider);
    qmNewFileDialog dialog(nullptr, wxID_ANY, "New Project");
    wxHelpProvider::Set(previous);
    EXPECT_EQ("dialog", dialog.GetName());
    EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    auto* first = dynamic_cast<wxRadioButton*>(dialog.FindWindow(8841));
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->GetValue());
    // wxRB_GROUP on the first button starts the group in which choosing one button clears the
    // others.
    EXPECT_TRUE(first->HasFlag(wxRB_GROUP));
    EXPECT_EQ("radioButton", first->GetName());
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(8845))->GetValue());
    EXPECT_EQ("Click to create a project.", provider.GetHelp(dialog.FindWindow(wxID_OK)));
    // A name the dialog does not know gives an invalid bitmap.
    EXPECT_FALSE(dialog.GetBitmapResource("other.xpm").IsOk());
    wxStaticBitmap* picture = nullptr;
    // The picture is looked up by its type among the direct children.
    for (wxWindow* child : dialog.GetChildren())
        if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child))
            picture = bitmap;
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ("staticBitmap", picture->GetName());
    EXPECT_EQ(wxSize(300, 174), picture->GetSize());
    // wxWidgets can create an object by name only if its class is registered in the runtime class
    // information.
    EXPECT_NE(nullptr, wxCreateDynamicObject("qmNewFileDialog"));
}

// The main window acts on the dialog's answer: a notebook only where the window has one.
class NewFileTestHooks : public CommandsTestHooks
{
public:
    // Recording the container shows both that a book was asked for and where it would go; true
    // reports success without making anything.
    bool NewBook(wxWindow* container, wxWindow*) override
    {
        books.push_back(container);
        return true;
    }
    std::vector<wxWindow*> books;
};

TEST(NewFileDialog, TheMainWindowMakesTheChosenKind)
{
    CommandsTestHost host;
    NewFileTestHooks hooks;
    qmMainFrame* frame = MakeCommandsTestFrame();
    qmDialogAnswerer answerer;
    // The answers are used up in this order, one for each dialog shown: notebook, journal, cancel.
    answerer.Answer(qmNewFileDialog::ID_NOTEBOOK).Answer(qmNewFileDialog::ID_JOURNAL).Answer(wxID_CANCEL);
    frame->ShowNewFileDialog();
    // The notebook was chosen, but this window has no notebook container, so no book is requested.
    EXPECT_TRUE(hooks.books.empty());
    // The container is set before the second dialog, so that the journal choice has somewhere to
    // put its book.
    frame->m_journalContainer = frame->GetToolBook()->GetPage(3);
    wxCommandEvent newProject(wxEVT_MENU, wxID_NEW);
    frame->ProcessEvent(newProject);
    ASSERT_EQ(1u, hooks.books.size());
    EXPECT_EQ(frame->m_journalContainer, hooks.books[0]);
    frame->ShowNewFileDialog();
    // The third dialog is cancelled, so the count stays at one.
    EXPECT_EQ(1u, hooks.books.size());
    ASSERT_EQ(3u, answerer.GetShownCount());
    EXPECT_EQ("New Project", answerer.GetShown()[0].title);
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
    DestroyCommandsTestFrame(frame);
}

TEST(NavigationBar, NineButtonsInARowAndAFixedClientWidth)
{
    // The frame lives on the stack and deletes the bar, its child, when the test ends.
    wxFrame frame(nullptr, wxID_ANY, "bar");
    auto* bar = new qmNavigationBar(&frame);
    const char* captions[] = {"Home", "Plotweave", "Scrapbook", "Journal", "Notebook",
                              "Pinboard", "Names", "Cookies", "Web"};
    ASSERT_EQ(9u, bar->GetChildren().GetCount());
    // Buttons start at x = 2 with gaps of 4. If the first were 80 wide, the second would have to
    // stand at 2 + 80 + 4 = 86.
    int x = 2;
    int index = 0;
    // Children are listed in the order of their creation, so this also checks that the buttons
    // were made from left to right.
    for (wxWindow* child : bar->GetChildren())
    {
        auto* button = dynamic_cast<wxToggleButton*>(child);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(captions[index++], button->GetLabel());
        EXPECT_EQ(wxPoint(x, 4), button->GetPosition());
        EXPECT_EQ("check", button->GetName());
        x += button->GetSize().x + 4;
    }
    // The client width is a fixed 100, not the sum of the button widths.
    EXPECT_EQ(100, bar->GetClientSize().x);
    // The height follows the last button: with its top at 4, a button 30 high would give a client
    // height of 34, with no margin below.
    EXPECT_EQ(bar->GetChildren().GetLast()->GetData()->GetSize().y + 4, bar->GetClientSize().y);
    EXPECT_EQ("panel", bar->GetName());
}
} // namespace
