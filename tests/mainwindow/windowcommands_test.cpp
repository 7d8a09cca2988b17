/*
 * Sends menu command ids, UI update events, text-enter events and close requests to main windows
 * and the basic frame, then checks the settings, configuration entries, panes and dialogs that
 * result. A test that opens a window first sets up a qmMainWindowTestHost, whose settings, manager
 * and toolbar descriptions the window works with. Where a command reaches into the outliner, the
 * entry books or the bookshelf, a WindowCommandsTestHooks object answers with prepared data and
 * records the calls. Events are processed synchronously, so most results can be read on the next
 * line. Windows have to be gone before the host and hooks leave scope, which is why tests close
 * them explicitly at the end.
 */
#include "mainwindow/basicframe.h"
#include "mainwindow/mainframe.h"

#include "toolhost/settings.h"
#include "controls/externalcontrollerbook.h"
#include "controls/toolbarcustomisation.h"
#include "dialogs/switcheritems.h"
#include "mainwindow/mainwindowtesthost.h"
#include "mainwindow/toolbook.h"
#include "toolhost/toolhooks.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include <vector>

namespace
{
// The outliner's layout and sheets as the outline tool answers them, and the book containers' paging.
class WindowCommandsTestHooks : public qmToolWindowHooks
{
public:
    // Registers this object for as long as it lives. The destructor sets the hooks to null instead
    // of restoring earlier ones, so two instances must not overlap.
    WindowCommandsTestHooks() { qmSetToolWindowHooks(this); }
    ~WindowCommandsTestHooks() override { qmSetToolWindowHooks(nullptr); }

    wxAuiManager* GetOutlinerAuiManager(wxWindow*) override { return outlinerManager; }
    wxString GetOutlinerDefaultPerspective(wxWindow*) override { return defaultPerspective; }
    // An outliner notebook is returned for area 1 only and null for other areas, so the switcher
    // test gets outliner pages from a single notebook.
    wxAuiNotebook* GetOutlinerNotebook(wxWindow*, int area) override { return area == 1 ? editorsNotebook : nullptr; }
    void GetTrackLabelSplitters(qmMainFrame*, std::vector<qmTrackLabelSplitter>& splitters) override
    {
        // Appends, so entries the caller has already gathered stay in its list. Because the own
        // list is emptied afterwards, a test has to fill sheets again before each command that
        // should reach the splitter.
        splitters.insert(splitters.end(), sheets.begin(), sheets.end());
        sheets.clear();
    }
    void MoveInPlaceEditToEditPanes(qmMainFrame*) override { ++movedEdits; }
    // Keeps the controller's address only and adds no book to it, so tests can count the calls and
    // compare the pointer.
    void AddBookshelfBooks(wxHtmlHelpController& controller) override { bookshelves.push_back(&controller); }
    bool GoToAdjacentEntry(wxWindow* container, bool next) override
    {
        // Only the request is recorded, with true for the next entry and false for the previous
        // one; no entry is changed.
        paging.push_back({container, next});
        return true;
    }

    wxAuiManager* outlinerManager = nullptr;
    wxString defaultPerspective;
    wxAuiNotebook* editorsNotebook = nullptr;
    // Given out once, to the first window asked.
    std::vector<qmTrackLabelSplitter> sheets;
    int movedEdits = 0;
    std::vector<std::pair<wxWindow*, bool>> paging;
    std::vector<wxHtmlHelpController*> bookshelves;
};

qmMainFrame* MakeWindowCommandsFrame(bool primary = true)
{
    // The frame deletes itself through wxWidgets once it has been destroyed, so callers hold a
    // plain pointer and never delete it. Passing false for primary makes a further window, as the
    // basic frame's close test needs.
    return new qmMainFrame(primary, false, wxDocManager::GetDocumentManager(), nullptr, qmID_MAIN_FRAME, "test",
                           wxPoint(0, 0), wxSize(800, 600), wxDEFAULT_FRAME_STYLE);
}

void CloseWindowCommandsFrame(wxWindow* frame)
{
    // A frame that is already on its way out must not be destroyed again. Destroy only queues a
    // top-level window for deletion; ProcessIdle then empties that queue, so the frame is really
    // gone while the host and hooks still exist.
    if (!frame->IsBeingDeleted())
        frame->Destroy();
    wxTheApp->ProcessIdle();
}

void SendWindowCommand(qmMainFrame* frame, int id)
{
    // ProcessEvent runs the handler before it returns, unlike a queued event, so callers can check
    // the outcome straight away.
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    frame->ProcessEvent(command);
}

// The outliner's own layout: three panes in a window of their own.
struct WindowCommandsOutlinerLayout
{
    // Panes are shown by default when added, so each of the three starts visible. The names are
    // the keys by which the tests, and the commands under test, find the panes again.
    WindowCommandsOutlinerLayout()
    {
        window = new wxFrame(nullptr, wxID_ANY, "outliner");
        manager.SetManagedWindow(window);
        for (const char* name : {"Project", "Editors", "Plotweave"})
            manager.AddPane(new wxPanel(window), wxAuiPaneInfo().Name(name).Left());
        manager.Update();
    }
    ~WindowCommandsOutlinerLayout()
    {
        // The manager is detached while its window still exists; the window is queued for
        // destruction only after that.
        manager.UnInit();
        window->Destroy();
    }
    // Reads the pane's flag in the manager and not the panel's visibility on screen, so the
    // outliner window itself need not be shown.
    bool IsShown(const char* name) { return manager.GetPane(name).IsShown(); }

    wxFrame* window;
    wxAuiManager manager;
};
} // namespace

TEST(MainFrameWindowCommands, StatusBarToggleWritesTheStoreAndRecreatesTheBar)
{
    qmMainWindowTestHost host;
    qmMainFrame* frame = MakeWindowCommandsFrame();
    ASSERT_TRUE(frame->GetStatusBar());

    SendWindowCommand(frame, 1531);
    // The fallback given to ReadBool is the opposite of the expected value, here and after the
    // second toggle. An entry that was never written would therefore fail the check instead of
    // passing by default.
    EXPECT_FALSE(host.manager.GetConfig()->ReadBool("General/ShowStatusBar", true));
    EXPECT_EQ(nullptr, frame->GetStatusBar());

    SendWindowCommand(frame, 1531);
    EXPECT_TRUE(host.manager.GetConfig()->ReadBool("General/ShowStatusBar", false));
    ASSERT_TRUE(frame->GetStatusBar());
    // Switching off removes the bar altogether, so the second one is a new object that needs its
    // name and its help text in field 0 set again.
    EXPECT_EQ("statusBar", frame->GetStatusBar()->GetName());
    EXPECT_EQ("The status bar shows help on menus and tools.", frame->GetStatusBar()->GetStatusText(0));
    CloseWindowCommandsFrame(frame);
}

TEST(MainFrameWindowCommands, FullScreenRoundTripKeepsADisabledToolbarHidden)
{
    qmMainWindowTestHost host;
    auto* description = new wxToolBarCustomisationInfo("Main Toolbar");
    qmMainFrame::DescribeMainToolBar(*description);
    host.toolbars.AddInfo(description);

    for (const bool toolbarOn : {true, false})
    {
        // The frame takes the toolbar's initial visibility from this description, so it has to be
        // changed before the frame is made. The second pass starts with the toolbar switched off.
        description->SetShown(toolbarOn);
        qmMainFrame* frame = MakeWindowCommandsFrame();
        frame->Show();
        // This refers to the manager's own pane entry and is not a copy, so the later checks see
        // its current state without another lookup.
        const wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane("Main Toolbar");
        ASSERT_TRUE(pane.IsOk());
        EXPECT_EQ(toolbarOn, pane.IsShown());

        SendWindowCommand(frame, 13200);
        // The change to full screen may arrive through queued events. The loop stops as soon as
        // the frame reports it, and after 20 rounds at the latest, so a switch that never happens
        // fails the test instead of hanging it.
        for (int turn = 0; turn < 20 && !frame->IsFullScreen(); ++turn)
            wxTheApp->ProcessPendingEvents();
        EXPECT_TRUE(frame->IsFullScreen());
        EXPECT_FALSE(pane.IsShown()) << toolbarOn;

        frame->SetFullScreenMode(false);
        for (int turn = 0; turn < 20 && frame->IsFullScreen(); ++turn)
            wxTheApp->ProcessPendingEvents();
        EXPECT_FALSE(frame->IsFullScreen());
        // Leaving full screen has to bring back the earlier state, not simply show the toolbar.
        // With toolbarOn true the pane goes shown, hidden, shown; with false it stays hidden
        // throughout.
        EXPECT_EQ(toolbarOn, pane.IsShown());
        CloseWindowCommandsFrame(frame);
    }
}

TEST(MainFrameWindowCommands, ControllerBookGapFollowsTheMainToolbar)
{
    qmMainWindowTestHost host;
    // With tabs off, the tool book shows its pages through a controller book, which is the object
    // whose gap is examined here.
    host.settings.m_useToolTabs = false;
    auto* description = new wxToolBarCustomisationInfo("Main Toolbar");
    qmMainFrame::DescribeMainToolBar(*description);
    host.toolbars.AddInfo(description);
    description->SetShown(true);

    qmMainFrame* frame = MakeWindowCommandsFrame();
    frame->Show();
    wxExternalControllerBook* book = frame->GetToolBook()->GetControllerBook();
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->GetTopGap()) << "made while the toolbar is shown";

    // The gap has to follow each change of the toolbar, not just its state when the book was made:
    // true at first, false after one toggle, true after the next.
    SendWindowCommand(frame, qmID_TOGGLE_MAIN_TOOLBAR);
    EXPECT_FALSE(book->GetTopGap());
    SendWindowCommand(frame, qmID_TOGGLE_MAIN_TOOLBAR);
    EXPECT_TRUE(book->GetTopGap());

    frame->SetFullScreenMode(true);
    EXPECT_FALSE(book->GetTopGap()) << "no toolbar above the pages while full screen";
    frame->SetFullScreenMode(false);
    EXPECT_TRUE(book->GetTopGap());

    // Back to tabs and to the page selector: the new controller book asks the toolbar again.
    SendWindowCommand(frame, qmID_TOGGLE_MAIN_TOOLBAR);
    frame->GetToolBook()->SetUseToolTabs(true);
    frame->GetToolBook()->SetUseToolTabs(false);
    // The book is fetched again because the switch to tabs and back replaces it, so the earlier
    // pointer must not be used here. The toolbar was hidden just before the switch, hence no gap
    // is expected.
    ASSERT_TRUE(frame->GetToolBook()->GetControllerBook());
    EXPECT_FALSE(frame->GetToolBook()->GetControllerBook()->GetTopGap());
    CloseWindowCommandsFrame(frame);
}

TEST(MainFrameWindowCommands, TheWritersBookshelfJoinsTheBookshelfOfEveryNewWindow)
{
    qmMainWindowTestHost host;
    WindowCommandsTestHooks hooks;
    qmMainFrame* frame = MakeWindowCommandsFrame();
    ASSERT_TRUE(frame->GetHelpController());
    ASSERT_EQ(1u, hooks.bookshelves.size()) << "the window loads its help books as it is made";
    EXPECT_EQ(frame->GetHelpController(), hooks.bookshelves[0]);
    // Without a bookshelf window there is nothing to add the books to.
    wxWindow* bookshelf = frame->m_bookshelfWindow;
    // The member is emptied by hand and LoadHelpBooks called a second time. The count staying at 1
    // shows that the hook was skipped.
    frame->m_bookshelfWindow = nullptr;
    frame->LoadHelpBooks();
    EXPECT_EQ(1u, hooks.bookshelves.size());
    // Put back so that the frame is destroyed with the window it was made with.
    frame->m_bookshelfWindow = bookshelf;
    CloseWindowCommandsFrame(frame);
}

TEST(MainFrameWindowCommands, HelpBooksInTheirOrderAndLanguage)
{
    qmTempDir program;
    qmTempDir userData;
    // Creates missing parent folders, then a file of one byte. The temporary wxFFile closes at the
    // end of its statement, so the file is complete before the search runs; the search results are
    // compared by path only.
    const auto touch = [](const wxString& path) {
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile(path, "w").Write("x");
    };
    touch(program.Path() + "/TechTips.htb");
    touch(program.Path() + "/cookies.htb");
    touch(program.Path() + "/de_DE/cookies.htb");
    touch(program.Path() + "/quillmere.htb");
    // The writing guide counts only in the user data folder.
    touch(program.Path() + "/novelcraft.htb");

    // cookies.htb exists both in the program folder and in de_DE. The one in the language folder
    // wins and the other is not listed as well, which leaves three books: the manual quillmere.htb
    // first, then cookies, then TechTips.
    const wxArrayString withoutGuide = qmFindHelpBooks(program.Path(), userData.Path(), "de_DE");
    ASSERT_EQ(3u, withoutGuide.GetCount());
    EXPECT_EQ(program.Path() + "/quillmere.htb", withoutGuide[0]);
    EXPECT_EQ(program.Path() + "/de_DE/cookies.htb", withoutGuide[1]);
    EXPECT_EQ(program.Path() + "/TechTips.htb", withoutGuide[2]);

    touch(userData.Path() + "/novelcraft.htb");
    touch(program.Path() + "/en_GB/WritingRecipes.htb");
    // Here en_GB has a recipes book but no cookies, so cookies falls back to the program folder
    // while the recipes come from the language folder. The guide takes second place, now that it
    // is in the user data folder, and the total rises from three to five.
    const wxArrayString all = qmFindHelpBooks(program.Path(), userData.Path(), "en_GB");
    ASSERT_EQ(5u, all.GetCount());
    EXPECT_EQ(userData.Path() + "/novelcraft.htb", all[1]);
    EXPECT_EQ(program.Path() + "/cookies.htb", all[2]);
    EXPECT_EQ(program.Path() + "/en_GB/WritingRecipes.htb", all[3]);
}

TEST(MainFrameWindowCommands, PaneSwitcherListsToolsBookshelfAndOutlinerPages)
{
    qmMainWindowTestHost host;
    WindowCommandsTestHooks hooks;
    qmMainFrame* frame = MakeWindowCommandsFrame();
    auto* editors = new wxAuiNotebook(frame, wxID_ANY);
    editors->AddPage(new wxPanel(editors), "Summary");
    editors->AddPage(new wxPanel(editors), "Content");
    hooks.editorsNotebook = editors;
    // One notebook serves both as the outliner window and as the source of its pages.
    frame->m_plotweaveWindow = editors;

    wxSwitcherItems items;
    frame->FillPaneSwitcherItems(items);
    const size_t tools = frame->GetToolBook()->GetPageCount();
    // The five extra items are two group headings, the bookshelf and the two outliner pages. With
    // 3 tools there would be 8 items: the heading at 0, tools at 1 to 3, bookshelf at 4, outliner
    // heading at 5, Summary at 6 and Content at 7.
    ASSERT_EQ(int(tools + 5), items.GetItemCount());
    EXPECT_TRUE(items.GetItem(0).GetIsGroup());
    EXPECT_EQ("tools", items.GetItem(0).GetName());
    EXPECT_EQ(frame->GetToolBook()->GetPage(0), items.GetItem(1).GetWindow());
    const wxSwitcherItem& bookshelf = items.GetItem(int(tools) + 1);
    EXPECT_EQ("bookshelf", bookshelf.GetName());
    EXPECT_EQ(frame->m_bookshelfWindow, bookshelf.GetWindow());
    const wxSwitcherItem& outliner = items.GetItem(int(tools) + 2);
    EXPECT_TRUE(outliner.GetIsGroup());
    EXPECT_EQ("plotweave", outliner.GetName());
    EXPECT_TRUE(outliner.GetBreakColumn());
    EXPECT_EQ("Content", items.GetItem(int(tools) + 4).GetTitle());
    // A page item's id is its index in the notebook, so the second page, Content, has id 1.
    EXPECT_EQ(1, items.GetItem(int(tools) + 4).GetId());
    EXPECT_EQ(editors->GetPage(1), items.GetItem(int(tools) + 4).GetWindow());

    frame->m_plotweaveWindow = nullptr;
    CloseWindowCommandsFrame(frame);
}

TEST(MainFrameWindowCommands, EditAndTrackWindowsMoveInPlaceEditingAndRestoreTheLayout)
{
    qmMainWindowTestHost host;
    WindowCommandsTestHooks hooks;
    WindowCommandsOutlinerLayout layout;
    hooks.outlinerManager = &layout.manager;
    qmMainFrame* frame = MakeWindowCommandsFrame();
    frame->m_plotweaveWindow = layout.window;
    qmSettings& settings = host.settings;

    // Showing the edit window takes card editing off the canvas; hiding it leaves that alone.
    settings.m_showEditWindow = false;
    settings.m_editInPlace = true;
    SendWindowCommand(frame, 4629);
    EXPECT_TRUE(settings.m_showEditWindow);
    EXPECT_FALSE(settings.m_editInPlace);
    EXPECT_EQ(1, hooks.movedEdits);
    EXPECT_TRUE(layout.IsShown("Editors"));
    // Set to true again because the first command cleared it; otherwise the check after hiding
    // could not tell whether the setting was left alone.
    settings.m_editInPlace = true;
    SendWindowCommand(frame, 4629);
    EXPECT_FALSE(layout.IsShown("Editors"));
    EXPECT_TRUE(settings.m_editInPlace);
    EXPECT_EQ(1, hooks.movedEdits);
    SendWindowCommand(frame, 4629);
    // Edits move only when the window is shown: the counter reads 1, 1 and 2 after show, hide and
    // show. The edit window is left visible for the next step.
    EXPECT_EQ(2, hooks.movedEdits);

    // Hiding the track window (the canvas) ends in-place editing too.
    settings.m_editInPlace = true;
    SendWindowCommand(frame, 4817);
    EXPECT_FALSE(settings.m_showRozudividWindow);
    EXPECT_FALSE(layout.IsShown("Plotweave"));
    EXPECT_FALSE(settings.m_editInPlace);
    EXPECT_EQ(3, hooks.movedEdits);

    // With the track window hidden the edit window cannot be hidden too.
    wxUpdateUIEvent update(4629);
    frame->ProcessEvent(update);
    EXPECT_FALSE(update.GetEnabled());

    SendWindowCommand(frame, 4614);
    EXPECT_FALSE(settings.m_showOutlineView);
    EXPECT_FALSE(layout.IsShown("Project"));

    // Restoring the default layout takes the three settings from it, whatever they said before.
    layout.manager.GetPane("Editors").Hide();
    layout.manager.GetPane("Plotweave").Show();
    layout.manager.GetPane("Project").Show();
    // The default layout is made by arranging the panes, saving them as a perspective string and
    // handing that to the hook.
    hooks.defaultPerspective = layout.manager.SavePerspective();
    // Each pane is now set opposite to the saved layout, and the three settings also differ from
    // it after the commands above. Restoring therefore has to change every one of them: edit
    // window to false, track window and outline to true.
    layout.manager.GetPane("Editors").Show();
    layout.manager.GetPane("Plotweave").Hide();
    layout.manager.GetPane("Project").Hide();
    layout.manager.Update();
    SendWindowCommand(frame, 4682);
    EXPECT_FALSE(settings.m_showEditWindow);
    EXPECT_TRUE(settings.m_showRozudividWindow);
    EXPECT_TRUE(settings.m_showOutlineView);
    EXPECT_FALSE(layout.IsShown("Editors"));

    // The outliner window belongs to the layout object, whose destructor destroys it, so the frame
    // lets go of it before closing.
    frame->m_plotweaveWindow = nullptr;
    CloseWindowCommandsFrame(frame);
}

TEST(MainFrameWindowCommands, LabelWindowSplitsAndUnsplitsEverySheetWithTheStoredSash)
{
    qmMainWindowTestHost host;
    WindowCommandsTestHooks hooks;
    qmMainFrame* frame = MakeWindowCommandsFrame();
    frame->Show();
    auto* splitter = new wxSplitterWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 300));
    auto* labels = new wxPanel(splitter);
    auto* canvas = new wxPanel(splitter);
    // The splitter starts at 150 while the setting says 90. Hiding the labels must store the real
    // position, so the setting is expected to become 150.
    splitter->SplitVertically(labels, canvas, 150);
    host.settings.m_showLabelWindow = true;
    host.settings.m_trackLabelSashSize = 90;

    hooks.sheets = {{splitter, labels, canvas}};
    SendWindowCommand(frame, 4628);
    EXPECT_FALSE(host.settings.m_showLabelWindow);
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_EQ(150, host.settings.m_trackLabelSashSize);
    // Once the label panel is removed, wxSplitterWindow keeps the remaining window as its first
    // one, so the canvas moves from second place to first.
    EXPECT_EQ(canvas, splitter->GetWindow1());

    // Changed from 150 so that the sash position after splitting can only come from the setting
    // and not from what the splitter had before.
    host.settings.m_trackLabelSashSize = 120;
    hooks.sheets = {{splitter, labels, canvas}};
    SendWindowCommand(frame, 4628);
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(labels, splitter->GetWindow1());
    EXPECT_EQ(120, splitter->GetSashPosition());
    CloseWindowCommandsFrame(frame);
}

TEST(MainFrameWindowCommands, EntryPagingOnlyWithTheBookPageItselfInFront)
{
    qmMainWindowTestHost host;
    WindowCommandsTestHooks hooks;
    qmMainFrame* frame = MakeWindowCommandsFrame();
    qmTopLevelToolBook* book = frame->GetToolBook();
    // The frame's container members are pointed at pages of its own tool book, so that selecting a
    // page puts that container in front.
    frame->m_homeWindow = book->GetPage(book->FindPageByCaption("Home"));
    frame->m_journalContainer = book->GetPage(book->FindPageByCaption("Journal"));
    frame->m_notebookContainer = book->GetPage(book->FindPageByCaption("Notebook"));

    book->SetSelection(book->FindPageByCaption("Journal"));
    SendWindowCommand(frame, 1528);
    book->SetSelection(book->FindPageByCaption("Notebook"));
    SendWindowCommand(frame, 1527);
    // Inside the home window the current tool window is the home window: nothing pages.
    book->SetSelection(book->FindPageByCaption("Home"));
    SendWindowCommand(frame, 1528);

    // Three commands were sent but only two are recorded. 1528 asks for the next entry and 1527
    // for the previous one, each with the container of the page selected at that moment.
    ASSERT_EQ(2u, hooks.paging.size());
    EXPECT_EQ(frame->m_journalContainer, hooks.paging[0].first);
    EXPECT_TRUE(hooks.paging[0].second);
    EXPECT_EQ(frame->m_notebookContainer, hooks.paging[1].first);
    EXPECT_FALSE(hooks.paging[1].second);
    CloseWindowCommandsFrame(frame);
}

TEST(MainFrameWindowCommands, AboutSamplesAndBookshelfToggle)
{
    qmMainWindowTestHost host;
    qmTempDir userData;
    // The samples dialog is expected to start in the Samples folder beside this settings file, so
    // both are placed in the same temporary folder.
    host.settingsFile = userData.Path() + "/settings.cnf";
    host.settings.m_messageTitle = "Quillmere 3";
    host.settings.m_helpWindowWidth = 345;
    wxFileName::Mkdir(userData.Path() + "/Samples");
    qmMainFrame* frame = MakeWindowCommandsFrame();
    frame->Show();

    wxString filter, folder, message;
    qmDialogAnswerer answerer;
    // Answers are used in order: the about box gets OK, and the second dialog is inspected and
    // then cancelled, so no sample is opened. If it were not a file dialog, the strings would stay
    // empty and the checks below would fail.
    answerer.Answer(wxID_OK).Answer([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
        {
            filter = files->GetWildcard();
            folder = files->GetDirectory();
            message = files->GetMessage();
        }
        return wxID_CANCEL;
    });
    SendWindowCommand(frame, wxID_ABOUT);
    SendWindowCommand(frame, 15602);
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ("About Quillmere 3", answerer.GetShown()[0].title);
    EXPECT_EQ("Stories (*.pvk)|*.pvk", filter);
    EXPECT_EQ(userData.Path() + "/Samples", folder);
    EXPECT_EQ("Open Sample", message);

    // The bookshelf opens at the stored width and stores its width when it closes.
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane("Bookshelf");
    ASSERT_TRUE(pane.IsOk());
    EXPECT_FALSE(pane.IsShown());
    SendWindowCommand(frame, 1536);
    EXPECT_TRUE(pane.IsShown());
    EXPECT_EQ(345, pane.best_size.x);
    // Cleared after the bookshelf has opened at 345, so that the value found after closing must
    // have been written by the close.
    host.settings.m_helpWindowWidth = 0;
    SendWindowCommand(frame, 1536);
    EXPECT_FALSE(pane.IsShown());
    EXPECT_EQ(frame->m_bookshelfWindow->GetSize().x, host.settings.m_helpWindowWidth);
    CloseWindowCommandsFrame(frame);
}

TEST(BasicFrame, HelpMenuHasTheGuideOnlyWhenItsBookExists)
{
    qmTempDir program;
    // The order matters: the guide's file stays in the folder once written, so the pass without it
    // has to come first.
    for (const bool withGuide : {false, true})
    {
        if (withGuide)
            wxFFile(program.Path() + "/novelcraft.htb", "w").Write("x");
        wxMenuBar* bar = qmBasicFrame::CreateMenuBar(program.Path(), "en_GB");
        ASSERT_EQ(2u, bar->GetMenuCount());
        wxMenu* help = bar->GetMenu(1);
        // Having the guide as first item moves the others down by one. Without it the separators
        // are at 0 and 1 and About at 5 of 6 items; with it they are at 1 and 2, and About at 6 of
        // 7.
        const size_t guide = withGuide ? 1 : 0;
        ASSERT_EQ(6 + guide, help->GetMenuItemCount());
        EXPECT_EQ(withGuide, help->FindItem(4812) != nullptr);
        EXPECT_TRUE(help->FindItemByPosition(guide)->IsSeparator());
        EXPECT_TRUE(help->FindItemByPosition(guide + 1)->IsSeparator());
        EXPECT_EQ(wxID_HELP, help->FindItemByPosition(guide + 2)->GetId());
        EXPECT_EQ(wxID_ABOUT, help->FindItemByPosition(guide + 5)->GetId());
        EXPECT_EQ(4u, bar->GetMenu(0)->GetMenuItemCount());
        // The bar was never attached to a frame, so the test owns it and deletes it together with
        // its menus.
        delete bar;
    }
}

// While bound to a frame, this runs ahead of the frame's own close handler and does not call Skip,
// so that handler is not reached and the window stays.
void VetoBasicFrameTestClose(wxCloseEvent& event)
{
    event.Veto();
}

TEST(BasicFrame, StaysOpenWhenAMainWindowRefusesToClose)
{
    qmMainWindowTestHost host;
    host.settings.m_useMultipleWindows = true;
    // The order of creation matters, since the windows are asked to close in turn. The refusing
    // one sits in the middle, with one window before it and one after.
    qmMainFrame* first = MakeWindowCommandsFrame(false);
    qmMainFrame* refusing = MakeWindowCommandsFrame(false);
    qmMainFrame* last = MakeWindowCommandsFrame(false);
    refusing->Bind(wxEVT_CLOSE_WINDOW, &VetoBasicFrameTestClose);
    auto* basic = new qmBasicFrame(nullptr, wxID_ANY, "basic");
    EXPECT_EQ("frame", basic->GetName());
    basic->Show();

    // Not vetoed, but the frame stays: the windows before the refusing one are closed.
    EXPECT_TRUE(basic->Close(false));
    // The first window is already going, the second refuses, and the third is left alone because
    // closing stops at the refusal.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(first));
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(refusing));
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(last));
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(basic));
    EXPECT_TRUE(basic->IsShown());

    refusing->Unbind(wxEVT_CLOSE_WINDOW, &VetoBasicFrameTestClose);
    // Deletes the first window for good, so the second attempt meets only the two that are left.
    // With the veto unbound, both close and the basic frame follows.
    wxTheApp->ProcessIdle();
    basic->Close(false);
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(refusing));
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(last));
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(basic));
    wxTheApp->ProcessIdle();
}

TEST(MainFrameWindowCommands, TheSearchFieldOpensTheGlobalSearchOnlyWithText)
{
    qmMainWindowTestHost host;
    qmMainFrame* frame = MakeWindowCommandsFrame();
    wxCommandEvent enter(wxEVT_TEXT_ENTER, qmID_MAIN_TOOLBAR_SEARCH);
    enter.SetEventObject(frame);
    frame->ProcessEvent(enter);
    EXPECT_EQ(nullptr, frame->m_globalSearchDialog);

    // The same event is sent again with text in it, so the text is the only difference from the
    // attempt that opened nothing.
    enter.SetString("moon");
    frame->ProcessEvent(enter);
    ASSERT_TRUE(frame->m_globalSearchDialog);
    EXPECT_TRUE(frame->CloseGlobalSearch());

    // The menu command, unlike the search field, opens the search without any text.
    SendWindowCommand(frame, 4832);
    EXPECT_TRUE(frame->m_globalSearchDialog);
    frame->CloseGlobalSearch();
    CloseWindowCommandsFrame(frame);
}

namespace
{
// The runner is a plain function without an object to keep state in, so calls are collected here.
// The list outlives a test and has to be cleared before use.
std::vector<wxString> g_windowCommandsPreferencesCalls;

void RecordWindowCommandsPreferences(qmSettings&, const wxString& page, const wxString& subPage, wxObject*, wxWindow*)
{
    // The bar keeps page and sub-page apart: "Plotweave|Report" names both, and "|" alone means
    // that both were empty.
    g_windowCommandsPreferencesCalls.push_back(page + "|" + subPage);
}
} // namespace

TEST(MainFrameWindowCommands, PreferencesCommandsOpenTheirPages)
{
    qmMainWindowTestHost host;
    g_windowCommandsPreferencesCalls.clear();
    // The former runner is kept and put back at the end, so that later tests do not go on calling
    // this recorder.
    qmPreferencesDialogRunner previous = qmSetPreferencesDialogRunner(&RecordWindowCommandsPreferences);
    qmMainFrame* frame = MakeWindowCommandsFrame();

    // The report's preferences are the Report tab of the Plotweave page, as the report pane opens them.
    SendWindowCommand(frame, 4655);
    SendWindowCommand(frame, 4602);
    ASSERT_EQ(2u, g_windowCommandsPreferencesCalls.size());
    EXPECT_EQ("Plotweave|Report", g_windowCommandsPreferencesCalls[0]);
    EXPECT_EQ("|", g_windowCommandsPreferencesCalls[1]);

    qmSetPreferencesDialogRunner(previous);
    CloseWindowCommandsFrame(frame);
}
