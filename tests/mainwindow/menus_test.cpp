/*
 * Builds real main frames on a test settings host and checks their menu bar, shortcuts and main
 * toolbar. The host comes first, because a frame reads its store, settings and toolbar
 * descriptions while it is built, and the frame is torn down before the host goes. Menus are
 * written out as text and compared with fixture files. Shortcuts are pressed as keys and caught by
 * an event handler pushed onto the frame. Toolbar changes show either on the frame's own toolbar
 * or as text lines recorded by a hooks object, which receives the updates meant for the tool
 * windows.
 */
#include "mainwindow/globalsearchdialog.h"
#include "mainwindow/mainframe.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/customisabletoolbar.h"
#include "controls/toolbarcustomisation.h"
#include "controls/toolbarcustomisationdialog.h"
#include "toolhost/toolhooks.h"
#include "mainwindow/mainwindowtesthost.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/srchctrl.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Starts with no toolbar description, so a frame can be built with or without the main toolbar;
// the inherited constructor still takes the store text.
class MenusTestHost : public qmMainWindowTestHost
{
public:
    using qmMainWindowTestHost::qmMainWindowTestHost;

    // Registers the main toolbar's description as the application does at start-up.
    wxToolBarCustomisationInfo* DescribeMainToolBar()
    {
        // The pointer is handed to the manager and also returned. Tests go on changing the
        // description through it, for instance its label setting, and the next frame or rebuild
        // picks the change up.
        auto* info = new wxToolBarCustomisationInfo("Main Toolbar");
        qmMainFrame::DescribeMainToolBar(*info);
        toolbars.AddInfo(info);
        return info;
    }
};

// Needs a live host: the document manager found here is the host's docManager member, which
// registers itself as the application's current one when it is constructed.
qmMainFrame* MakeMenusTestFrame(bool plotweaveOnly)
{
    return new qmMainFrame(true, plotweaveOnly, wxDocManager::GetDocumentManager(), nullptr, qmID_MAIN_FRAME, "test", wxPoint(0, 0),
                           wxSize(900, 600), wxDEFAULT_FRAME_STYLE);
}

void DestroyMenusTestFrame(qmMainFrame* frame)
{
    // Destroy only queues a top-level window for deletion, and idle processing then deletes it.
    // Without the idle pass the frame could outlive the test's host and the settings it reads from
    // there.
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

wxString EscapedMenuText(const wxString& text)
{
    // A menu label holds its shortcut after a tab character. Writing the tab as a visible
    // backslash and t keeps it apart from ordinary spaces in the fixture files.
    wxString escaped = text;
    escaped.Replace("\t", "\\t");
    return escaped;
}

// One line per item: its kind, id, label and help; submenus indented below their item.
void DumpMenu(wxMenu* menu, const wxString& indent, wxString& out)
{
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        // Separators are handled first and skip the rest, as they have no label or help worth
        // comparing.
        if (item->IsSeparator())
        {
            out << indent << "---\n";
            continue;
        }
        // The submenu test comes first, so an item that opens a submenu is listed as "sub"
        // whatever else it is.
        const char* kind = item->IsSubMenu() ? "sub" : item->IsCheckable() ? "check" : "item";
        // Items made with wxID_ANY get a generated (negative) id.
        const wxString id = item->GetId() < 0 ? wxString("any") : wxString::Format("%d", item->GetId());
        // GetItemLabel keeps the ampersand and the shortcut, so a change to either shows up in the
        // dump. An item 3600 labelled "Desktop tool" without help gives "item 3600 Desktop tool |
        // ", with the space after the bar still there.
        out << indent << kind << " " << id << " " << EscapedMenuText(item->GetItemLabel()) << " | "
            << item->GetHelp() << "\n";
        // The recursion follows the parent's own line, so a submenu's items stand directly below
        // it, four spaces deeper for each level.
        if (item->IsSubMenu())
            DumpMenu(item->GetSubMenu(), indent + "    ", out);
    }
}

wxString DumpMenuBar(wxMenuBar* bar)
{
    // Menus appear in bar order under a heading that keeps the ampersand of the title. Moving a
    // menu therefore changes the dump as much as renaming it.
    wxString out;
    for (size_t index = 0; index < bar->GetMenuCount(); ++index)
    {
        out << "== " << bar->GetMenuLabel(index) << "\n";
        DumpMenu(bar->GetMenu(index), "    ", out);
    }
    return out;
}

struct MenuBarCase
{
    // File name below the test data's mainwindow folder; it also names the case in failure
    // messages.
    const char* fixture;
    bool plotweaveOnly;
    bool richText;
    // Text of the configuration store, in the format wxFileConfig reads; empty means that the
    // defaults apply.
    const char* store;
};

TEST(MainMenuBar, EveryMenuRowInEachConfiguration)
{
    // The first row is the full window, and each later row differs from it in one thing: the
    // outliner-only flag, the rich text setting or a store entry. A difference between two
    // fixtures can so be put down to that one setting.
    const MenuBarCase cases[] = {
        {"menus-full.txt", false, true, ""},
        {"menus-outliner-only.txt", true, true, ""},
        {"menus-no-rich-text.txt", false, false, ""},
        {"menus-no-internal-browser.txt", false, true, "[Browser]\nUseInternalBrowser=0\n"},
    };
    for (const MenuBarCase& test : cases)
    {
        SCOPED_TRACE(test.fixture);
        // A new host for each row, so a store entry or setting from one configuration can't leak
        // into the next.
        MenusTestHost host(test.store);
        // Has to be set before the frame is made, because the menu bar is built along with it.
        host.settings.m_useRichText = test.richText;
        qmMainFrame* frame = MakeMenusTestFrame(test.plotweaveOnly);
        const wxString dump = DumpMenuBar(frame->GetMenuBar());
        const std::string expected = qmReadFileBytes(qmTestDataDir() + "/mainwindow/" + test.fixture);
        // Compared as UTF-8 bytes, so the fixture must match exactly, down to line ends and
        // trailing spaces.
        EXPECT_EQ(expected, std::string(dump.utf8_str()));
        DestroyMenusTestFrame(frame);
    }
}

TEST(MainMenuBar, EditMenuWorkspacesAndRecentListsAreKept)
{
    MenusTestHost host;
    qmMainFrame* frame = MakeMenusTestFrame(false);
    wxMenuBar* bar = frame->GetMenuBar();
    // Compares pointers: the frame must hand out the very menu that sits in the bar, not an equal
    // one, or items added through it would never be seen.
    EXPECT_EQ(bar->GetMenu(bar->FindMenu("&Edit")), frame->GetEditMenu());
    wxMenu* workspaces = nullptr;
    bar->FindItem(2600, &workspaces);
    // Stops the test here if the item is missing, since the next line dereferences it.
    ASSERT_NE(nullptr, bar->FindItem(2600));
    EXPECT_EQ(bar->FindItem(2600)->GetSubMenu(), frame->GetWorkspacesMenu());
    // The base id belongs to the first recent file and later files count up from it, so the first
    // entry of the list is command 6108.
    EXPECT_EQ(6108, frame->GetFileHistory().GetBaseId());
    // The frame's history must know exactly one menu. The check also guards the GetFirst call
    // below, which would return null for an empty list.
    ASSERT_EQ(1u, frame->GetFileHistory().GetMenus().GetCount());
    EXPECT_EQ(bar->FindItem(6100)->GetSubMenu(), frame->GetFileHistory().GetMenus().GetFirst()->GetData());
    ASSERT_EQ(1u, host.manager.GetFileHistory().GetMenus().GetCount());
    // The second recent list hangs under item 6101 but is kept by the project manager of the host,
    // not by the frame.
    EXPECT_EQ(bar->FindItem(6101)->GetSubMenu(), host.manager.GetFileHistory().GetMenus().GetFirst()->GetData());
    DestroyMenusTestFrame(frame);

    // Outliner-only windows have no workspaces and leave the scrapbook history alone.
    frame = MakeMenusTestFrame(true);
    EXPECT_EQ(nullptr, frame->GetWorkspacesMenu());
    // The one menu counted here is the entry from the first window. A count of two would mean that
    // the outliner-only window had added a menu of its own.
    EXPECT_EQ(1u, host.manager.GetFileHistory().GetMenus().GetCount());
    DestroyMenusTestFrame(frame);
}

TEST(MainMenuBar, RecentOutlinesComeFromTheFileHistoryGroup)
{
    qmTempDir dir;
    const wxString first = dir.Write("first.pvk", "x");
    const wxString second = dir.Write("second.pvk", "x");
    // wxFileHistory numbers its keys from file1, and file1 becomes entry 0, so first.pvk is
    // expected at the top of the list.
    const std::string store = "[FileHistory]\nfile1=" + std::string(first.utf8_str()) +
                              "\nfile2=" + std::string(second.utf8_str()) + "\n";
    // The host parses the text while it is constructed, so the group must be complete by now; the
    // frame loads it when it is built.
    MenusTestHost host(store.c_str());
    qmMainFrame* frame = MakeMenusTestFrame(false);
    ASSERT_EQ(2u, frame->GetFileHistory().GetCount());
    EXPECT_EQ(first, frame->GetFileHistory().GetHistoryFile(0));
    // Two files give two items, so the submenu holds nothing besides the recent files.
    EXPECT_EQ(2u, frame->GetMenuBar()->FindItem(6100)->GetSubMenu()->GetMenuItemCount());
    EXPECT_NE(nullptr, frame->GetMenuBar()->FindItem(6108));
    // Back at the store's root.
    EXPECT_EQ("", host.manager.GetConfig()->GetPath());
    DestroyMenusTestFrame(frame);
}

// Tools menu and workspace items come from their owners.
class MenusTestHooks : public qmToolWindowHooks
{
public:
    // Installs itself for its own lifetime. The destructor sets no hooks at all instead of putting
    // earlier ones back, so two of these must not overlap, and a test declares it before making
    // the frame.
    MenusTestHooks() { qmSetToolWindowHooks(this); }
    ~MenusTestHooks() override { qmSetToolWindowHooks(nullptr); }
    void AppendToolsMenu(qmMainFrame*, wxMenu* menu) override { menu->Append(3600, "Desktop tool"); }
    void AppendWorkspaceMenuItems(qmMainFrame*, wxMenu* menu) override { menu->Append(2602, "Workspace one"); }
    void UpdateToolBars(qmMainFrame* frame, int windows, const wxString& name, bool rebuild) override
    {
        // One line per call: frame name, toolbar name, window group, then "rebuild" or "show". The
        // word "show" stands for any change of visibility, so hiding a toolbar is recorded as
        // "show" too.
        calls.push_back(std::string(
            wxString::Format("%s %s %d %s", frame->GetName(), name, windows, rebuild ? "rebuild" : "show").utf8_str()));
    }
    std::vector<std::string> calls;
};

TEST(MainMenuBar, ToolsAndWorkspacesAreFilledByTheirOwners)
{
    MenusTestHost host;
    // Must be in place before the frame is made, because the menus are filled during construction.
    MenusTestHooks hooks;
    qmMainFrame* frame = MakeMenusTestFrame(false);
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* tools = bar->GetMenu(bar->FindMenu("&Tools"));
    // Exactly one item, so the frame puts nothing of its own into the Tools menu beside what the
    // hook appended.
    ASSERT_EQ(1u, tools->GetMenuItemCount());
    EXPECT_EQ(3600, tools->FindItemByPosition(0)->GetId());
    EXPECT_EQ(2602, frame->GetWorkspacesMenu()->FindItemByPosition(0)->GetId());
    DestroyMenusTestFrame(frame);
}

// ---------------------------------------------------------------------------------------------------
// Shortcuts

TEST(MainAccelerators, TheTableInOrder)
{
    wxAcceleratorEntry entries[qmMainFrame::qmMAX_MAIN_ACCELERATORS];
    // The array has room for the maximum, and the return value says how many entries were filled;
    // those beyond it are not to be read.
    ASSERT_EQ(21, qmMainFrame::BuildAcceleratorEntries(entries));
    // Each row holds modifier flags, key code and command id. Rows are compared by position,
    // because a command can have several shortcuts: 3500 has four.
    const int expected[21][3] = {
        {1, 314, 4660}, {1, 316, 4661}, {1, 315, 4662}, {1, 317, 4663}, {1, 313, 4664}, {1, 312, 4665},
        {1, 322, 4666}, {1, 127, 4667}, {1, 110, 4650}, {6, 313, 3500}, {6, 104, 3500}, {5, 49, 3500},
        {1, 49, 3500},  {1, 50, 3501},  {1, 51, 3502},  {1, 52, 3503},  {1, 53, 3504},  {1, 54, 3510},
        {4, 322, 5033}, {2, 322, 5032}, {4, 127, 5031}};
    for (int index = 0; index < 21; ++index)
    {
        // Counts from one, so a failure names the row as a reader would count it in the table
        // above.
        SCOPED_TRACE(index + 1);
        EXPECT_EQ(expected[index][0], entries[index].GetFlags());
        EXPECT_EQ(expected[index][1], entries[index].GetKeyCode());
        EXPECT_EQ(expected[index][2], entries[index].GetCommand());
    }
}

// Records the commands that reach the frame, before the routing sees them.
class MenusTestCommandRecorder : public wxEvtHandler
{
public:
    // Returning true ends the handling of a menu command, so the frame never carries it out and no
    // dialog or window opens while the shortcuts are tried. Other events go on through the base
    // class to the frame, which still needs them to paint, size and move the focus.
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU)
        {
            commands.push_back(event.GetId());
            return true;
        }
        return wxEvtHandler::ProcessEvent(event);
    }
    std::vector<int> commands;
};

// A shown window with a focused text field on a notebook page, as a tool page would hold one.
struct MenusKeyFixture
{
    explicit MenusKeyFixture(bool plotweaveOnly)
    {
        // The host member already exists when this body runs, so the frame finds its settings.
        frame = MakeMenusTestFrame(plotweaveOnly);
        // The second page gives the notebook somewhere to go, so that Ctrl+Tab would have an
        // effect there if the notebook took it.
        auto* book = new wxAuiNotebook(frame, wxID_ANY);
        field = new wxTextCtrl(book, wxID_ANY);
        book->AddPage(field, "one");
        book->AddPage(new wxPanel(book), "two");
        frame->GetAuiManager().AddPane(book, wxAuiPaneInfo().Name("keys").CenterPane());
        // AUI lays nothing out until Update is called; before that the new pane has no proper
        // place or size to click on.
        frame->GetAuiManager().Update();
        frame->Show();
        frame->Raise();
        // The window has to be on screen before it is clicked, and the focus change has to be
        // through before keys are sent; hence a settling pass after each of the two steps.
        qmSettleWindows();
        qmClickWindow(field);
        field->SetFocus();
        qmSettleWindows();
        // Pushed last, in front of the frame's own handling, so the recorder sees a command first.
        frame->PushEventHandler(&recorder);
    }
    ~MenusKeyFixture()
    {
        // The recorder is a member and must come off before the frame is deleted, because a window
        // may not be destroyed with a foreign handler still on its stack. Popping without an
        // argument leaves the handler undeleted.
        frame->PopEventHandler();
        DestroyMenusTestFrame(frame);
    }
    // Gives the first menu command the key produced, or -1 if none arrived. Clearing first keeps
    // the result of an earlier key out of this one.
    int Press(int keyCode, int modifiers)
    {
        recorder.commands.clear();
        qmPressKey(keyCode, modifiers);
        return recorder.commands.empty() ? -1 : recorder.commands.front();
    }

    // Declared before the other members, so it is built first and destroyed last; the destructor
    // body takes the frame down while the host is still there.
    MenusTestHost host;
    qmMainFrame* frame = nullptr;
    wxTextCtrl* field = nullptr;
    MenusTestCommandRecorder recorder;
};

int ModifiersOfAcceleratorFlags(int flags)
{
    // Maps flag by flag, so nothing depends on the two sets of constants having equal values. An
    // entry with Ctrl and Shift becomes wxMOD_CONTROL | wxMOD_SHIFT, and other flags are dropped.
    return ((flags & wxACCEL_ALT) ? wxMOD_ALT : 0) | ((flags & wxACCEL_CTRL) ? wxMOD_CONTROL : 0) |
           ((flags & wxACCEL_SHIFT) ? wxMOD_SHIFT : 0);
}

TEST(MainAccelerators, EveryShortcutFiresFromTheKeyboardInBothModes)
{
    for (bool plotweaveOnly : {false, true})
    {
        SCOPED_TRACE(plotweaveOnly ? "outliner only" : "full");
        // A fresh window for each mode, gone again at the end of the pass.
        MenusKeyFixture keys(plotweaveOnly);
        wxAcceleratorEntry entries[qmMainFrame::qmMAX_MAIN_ACCELERATORS];
        const int count = qmMainFrame::BuildAcceleratorEntries(entries);
        for (int index = 0; index < count; ++index)
        {
            SCOPED_TRACE(index + 1);
            // The expected id comes from the same table that the frame uses, so this checks the
            // way from key to command while a text field has the focus. The contents of the table
            // are pinned by the test before.
            EXPECT_EQ(entries[index].GetCommand(),
                      keys.Press(entries[index].GetKeyCode(), ModifiersOfAcceleratorFlags(entries[index].GetFlags())));
        }
    }
}

TEST(MainAccelerators, ControlTabReachesTheWindowSwitcherThroughANotebook)
{
    MenusKeyFixture keys(false);
    // Command 4834 has no row in the accelerator table, so this covers a separate route. The
    // notebook has two pages and could switch between them on this key, yet the command must reach
    // the frame.
    EXPECT_EQ(4834, keys.Press(WXK_TAB, wxMOD_CONTROL));
}

// ---------------------------------------------------------------------------------------------------
// The main toolbar

struct MainToolBarExpectation
{
    int id;
    const char* name;
    const char* label;
    // Whether the tool starts out enabled. A tool that is false in both columns, such as Delete,
    // is still part of the description and can be switched on.
    bool onLargeDisplay;
    bool onSmallDisplay;
};

TEST(MainToolBarDescription, ItemsAndDefaultsOnLargeAndSmallDisplays)
{
    // In the order of the description, with separators left out.
    const MainToolBarExpectation tools[] = {
        {5002, "New project", "New", true, true},     {5000, "Open project", "Open", true, true},
        {5003, "Save project", "Save", true, true},   {4650, "New card", "Card", true, false},
        {5007, "Undo", "Undo", true, true},           {5008, "Redo", "Redo", true, true},
        {5032, "Copy", "Copy", true, false},          {5031, "Cut", "Cut", true, false},
        {5033, "Paste", "Paste", true, false},        {5010, "Print", "Print", true, false},
        {5013, "Print Preview", "Preview", true, false}, {703, "Delete", "Delete", false, false},
        {701, "Previous", "Previous", false, false},  {702, "Next", "Next", false, false},
        {1230, "Scraps", "Scraps", false, false},     {1530, "Slideshow", "Slideshow", false, false},
        {3500, "Home", "Home", true, true},           {1532, "Prompt", "Prompt", true, false},
        {4602, "Options", "Options", true, true},     {1536, "Bookshelf", "Bookshelf", true, true},
        {4659, "Describe", "Describe", true, true},   {4833, "Search", "", true, true}};
    for (bool small : {false, true})
    {
        SCOPED_TRACE(small ? "600 pixels high" : "601 pixels high");
        wxToolBarCustomisationInfo info("Main Toolbar");
        // The display size is passed in as a flag, so both sets of defaults can be checked on one
        // screen.
        EXPECT_TRUE(qmMainFrame::DescribeMainToolBarForDisplay(info, small));
        ASSERT_EQ(31, info.GetItemCount());
        int separators = 0;
        // Advances on tools only, while position counts separators as well.
        size_t tool = 0;
        for (int position = 0; position < info.GetItemCount(); ++position)
        {
            wxToolBarCustomisationInfoItem* item = info.GetItem(position);
            if (item->IsSeparator())
            {
                ++separators;
                continue;
            }
            // Keeps an unexpected extra tool from reading past the end of the table.
            ASSERT_LT(tool, std::size(tools));
            const MainToolBarExpectation& expected = tools[tool++];
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(expected.id, item->GetId());
            EXPECT_EQ(expected.name, item->GetName());
            EXPECT_EQ(expected.label, item->GetLabel());
            EXPECT_EQ(small ? expected.onSmallDisplay : expected.onLargeDisplay, item->GetEnabled());
        }
        // The 9 separators and the 22 rows of the table make up the 31 items, so no expected tool
        // can have gone unvisited.
        EXPECT_EQ(9, separators);
        EXPECT_EQ(wxTOOLBAR_CUSTOMISATION_CONTROL, info.GetItem(30)->GetType());
        EXPECT_EQ("Searches in all Quillmere data", info.GetItem(30)->GetLongHelp());
        EXPECT_EQ("Undo", info.FindItemById(5007)->GetShortHelp());
        EXPECT_EQ("Repeats the last undone command", info.FindItemById(5008)->GetLongHelp());
        EXPECT_TRUE(info.GetLabelsAllowed());
        // The small display drops the labels as well as some of the tools.
        EXPECT_EQ(!small, info.GetUsingLabels());
    }
    // The live description follows the primary display (the test display is 1024 pixels high).
    wxToolBarCustomisationInfo live("Main Toolbar");
    EXPECT_TRUE(qmMainFrame::DescribeMainToolBar(live));
    EXPECT_TRUE(live.GetUsingLabels());
    // Card 4650 is enabled by default on the large display only, so it shows which set of defaults
    // was chosen.
    EXPECT_TRUE(live.FindItemById(4650)->GetEnabled());
}

TEST(MainToolBar, NothingWithoutTheDescription)
{
    // DescribeMainToolBar is not called on this host, so the frame finds no description to build
    // from.
    MenusTestHost host;
    qmMainFrame* frame = MakeMenusTestFrame(false);
    EXPECT_EQ(nullptr, frame->m_mainToolBar);
    DestroyMenusTestFrame(frame);
}

TEST(MainToolBar, BuiltFromTheDescriptionWithItsSearchFieldAndPane)
{
    MenusTestHost host;
    wxToolBarCustomisationInfo* info = host.DescribeMainToolBar();
    // Changed before the frame exists, so the first build already sees it; the missing wxTB_TEXT
    // flag below follows from it.
    info->SetUsingLabels(false);
    qmMainFrame* frame = MakeMenusTestFrame(false);
    frame->Show();
    wxCustomisableToolBar* toolBar = frame->m_mainToolBar;
    ASSERT_NE(nullptr, toolBar);
    EXPECT_EQ("Main Toolbar", toolBar->GetCustomisationName());
    EXPECT_EQ(wxSize(24, 24), toolBar->GetToolBitmapSize());
    EXPECT_FALSE(toolBar->HasFlag(wxTB_TEXT));
    EXPECT_TRUE(toolBar->HasFlag(wxTB_FLAT));
    EXPECT_NE(nullptr, toolBar->FindById(wxID_NEW));
    // Delete is in the description but disabled by default, and a disabled tool is left out of the
    // toolbar altogether.
    EXPECT_EQ(nullptr, toolBar->FindById(703));
    auto* search = dynamic_cast<wxSearchCtrl*>(toolBar->FindWindow(qmID_MAIN_TOOLBAR_SEARCH));
    ASSERT_NE(nullptr, search);
    EXPECT_EQ("searchCtrl", search->GetName());
    EXPECT_TRUE(search->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_EQ(120, search->GetSize().x);

    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane("Main Toolbar");
    // GetPane returns an invalid pane for an unknown name instead of failing, so this has to be
    // asked before the other properties mean anything.
    ASSERT_TRUE(pane.IsOk());
    EXPECT_TRUE(pane.IsToolbar());
    EXPECT_EQ(wxAUI_DOCK_TOP, pane.dock_direction);
    EXPECT_EQ(10, pane.dock_layer);
    EXPECT_TRUE(pane.IsTopDockable());
    EXPECT_FALSE(pane.IsBottomDockable() || pane.IsLeftDockable() || pane.IsRightDockable());
    EXPECT_TRUE(pane.HasCloseButton());
    EXPECT_FALSE(pane.HasGripper() || pane.HasCaption() || pane.HasBorder() || pane.IsResizable());
    EXPECT_TRUE(pane.IsShown());
    // The pane takes its size from the finished toolbar, search field included.
    EXPECT_EQ(toolBar->GetBestSize(), pane.best_size);
    DestroyMenusTestFrame(frame);
}

// The writer types in the toolbar's search box and presses Enter: the search window opens with the
// text and its results.
TEST(MainToolBar, EnterInTheSearchBoxSearches)
{
    MenusTestHost host;
    // Without labels the whole toolbar fits in the window, the search box too.
    host.DescribeMainToolBar()->SetUsingLabels(false);
    qmMainFrame* frame = MakeMenusTestFrame(false);
    // Wider than the 900 pixels the helper gives. The click below goes to a place on the screen,
    // so the box must lie inside the frame, which the check after it makes sure of.
    frame->SetSize(1200, 600);
    frame->Show();
    frame->Raise();
    qmSettleWindows();
    auto* search = dynamic_cast<wxSearchCtrl*>(frame->m_mainToolBar->FindWindow(qmID_MAIN_TOOLBAR_SEARCH));
    ASSERT_NE(nullptr, search);
    ASSERT_TRUE(frame->GetScreenRect().Contains(search->GetScreenRect()));
    qmClickWindow(search);
    search->SetFocus();
    qmSettleWindows();
    qmTypeText("Victor");
    // Separates the two halves: if the typing failed, the test stops here and not at the missing
    // search window.
    ASSERT_EQ("Victor", search->GetValue());
    qmPressKey(WXK_RETURN);
    ASSERT_NE(nullptr, frame->m_globalSearchDialog);
    EXPECT_TRUE(frame->m_globalSearchDialog->IsShown());
    auto* field =
        dynamic_cast<wxSearchCtrl*>(frame->m_globalSearchDialog->FindWindow(wxGlobalSearchDialog::ID_SEARCH_TEXT));
    ASSERT_NE(nullptr, field);
    EXPECT_EQ("Victor", field->GetValue());
    // The search window is closed before its frame is destroyed.
    frame->CloseGlobalSearch();
    DestroyMenusTestFrame(frame);
}

TEST(MainToolBar, RebuiltInPlaceWithLabelsAndWithoutThenWithTheSearchField)
{
    MenusTestHost host;
    wxToolBarCustomisationInfo* info = host.DescribeMainToolBar();
    info->SetUsingLabels(false);
    qmMainFrame* frame = MakeMenusTestFrame(false);
    frame->Show();
    wxCustomisableToolBar* toolBar = frame->m_mainToolBar;
    ASSERT_NE(nullptr, toolBar);
    // A copy, not a reference, because the rebuild below changes the pane's best size.
    const wxSize withoutLabels = frame->GetAuiManager().GetPane("Main Toolbar").best_size;

    info->SetUsingLabels(true);
    frame->BuildMainToolBar();
    // A rebuild refills the existing toolbar, so the toolBar pointer stays good for the rest of
    // the test.
    EXPECT_EQ(toolBar, frame->m_mainToolBar);
    EXPECT_TRUE(toolBar->HasFlag(wxTB_TEXT));
    const wxSize withLabels = frame->GetAuiManager().GetPane("Main Toolbar").best_size;
    EXPECT_GT(withLabels.y, withoutLabels.y);

    info->FindItemById(qmID_MAIN_TOOLBAR_SEARCH)->SetEnabled(false);
    frame->BuildMainToolBar();
    EXPECT_EQ(nullptr, toolBar->FindWindow(qmID_MAIN_TOOLBAR_SEARCH));
    info->FindItemById(qmID_MAIN_TOOLBAR_SEARCH)->SetEnabled(true);
    frame->BuildMainToolBar();
    ASSERT_NE(nullptr, dynamic_cast<wxSearchCtrl*>(toolBar->FindWindow(qmID_MAIN_TOOLBAR_SEARCH)));
    // A rebuild that left the earlier search field behind would show up as a second child.
    EXPECT_EQ(1, toolBar->GetChildren().GetCount());

    // A hidden toolbar keeps its pane, which is merely not shown.
    info->SetShown(false);
    frame->BuildMainToolBar();
    EXPECT_FALSE(frame->GetAuiManager().GetPane("Main Toolbar").IsShown());
    DestroyMenusTestFrame(frame);
}

// Asks the frame for the state of a command as the menu would. Each result is true only if a
// handler set that state and set it to true, so a command that nobody answers comes back as false
// for both.
void MenusTestUpdateUI(qmMainFrame* frame, int id, bool& enabled, bool& checked)
{
    wxUpdateUIEvent update(id);
    update.SetEventObject(frame);
    frame->ProcessWindowEvent(update);
    enabled = update.GetSetEnabled() && update.GetEnabled();
    checked = update.GetSetChecked() && update.GetChecked();
}

TEST(MainToolBar, ToolbarTogglesFollowTheirDescriptions)
{
    MenusTestHost host;
    MenusTestHooks hooks;
    host.DescribeMainToolBar();
    auto* cardContent = new wxToolBarCustomisationInfo("Card Content");
    host.toolbars.AddInfo(cardContent);
    qmMainFrame* frame = MakeMenusTestFrame(false);
    // Recorded calls begin with the frame's name, so it is set before the toggle runs.
    frame->SetName("first");

    bool enabled = false, checked = false;
    MenusTestUpdateUI(frame, qmID_TOGGLE_MAIN_TOOLBAR, enabled, checked);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(checked);
    MenusTestUpdateUI(frame, qmID_TOGGLE_CARD_CONTENT_TOOLBAR, enabled, checked);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(checked);

    wxCommandEvent toggle(wxEVT_MENU, qmID_TOGGLE_CARD_CONTENT_TOOLBAR);
    frame->ProcessWindowEvent(toggle);
    EXPECT_FALSE(cardContent->GetShown());
    // One toggle gives one call, and it is a "show": flipping visibility doesn't rebuild the
    // toolbar.
    ASSERT_EQ(1u, hooks.calls.size());
    EXPECT_EQ(std::string(wxString::Format("first Card Content %d show", qmTOOLBAR_WINDOWS_CARD_EDITORS).utf8_str()),
              hooks.calls[0]);
    MenusTestUpdateUI(frame, qmID_TOGGLE_CARD_CONTENT_TOOLBAR, enabled, checked);
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    DestroyMenusTestFrame(frame);

    // Without descriptions the toggles stay enabled and unchecked, and toggling does nothing.
    host.toolbars.ClearInfos();
    hooks.calls.clear();
    frame = MakeMenusTestFrame(false);
    MenusTestUpdateUI(frame, qmID_TOGGLE_CARD_CONTENT_TOOLBAR, enabled, checked);
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    // The same event is sent again, now with no description to flip, and nothing must reach the
    // hooks.
    frame->ProcessWindowEvent(toggle);
    EXPECT_TRUE(hooks.calls.empty());
    DestroyMenusTestFrame(frame);
}

// ---------------------------------------------------------------------------------------------------
// Customise Toolbars

// Changes the named description in the dialog as a writer would: selects it, then flips its shown flag
// and, when asked, its first tool.
std::function<int(wxDialog*)> ChangeInCustomisationDialog(const wxString& name, bool shown, bool firstTool)
{
    // Captures by value, since the function runs later, when the dialog is up and the arguments of
    // this call are gone.
    return [name, shown, firstTool](wxDialog* dialog) {
        auto* customisation = dynamic_cast<wxToolBarCustomisationDialog*>(dialog);
        if (!customisation)
            return wxID_ABORT;
        EXPECT_EQ(qmID_CUSTOMISE_TOOLBARS_DIALOG, dialog->GetId());
        EXPECT_EQ("Customise Toolbars", dialog->GetTitle());
        const int position = customisation->GetManager()->FindInfoIndex(name);
        // Selected first, because the checkbox and the tool list act on the selected toolbar.
        customisation->SelectToolBar(position);
        wxToolBarCustomisationInfo* info = customisation->GetManager()->GetInfo(position);
        // Here shown means "flip the flag", not the state wanted afterwards, so a second run with
        // the same arguments undoes the first.
        if (shown)
        {
            auto* check = dynamic_cast<wxCheckBox*>(dialog->FindWindow(wxToolBarCustomisationDialog::ID_SHOW_TOOLBAR));
            // SetValue sends no event, so the click is built by hand and given to the checkbox;
            // otherwise the dialog would never learn of the change.
            check->SetValue(!check->GetValue());
            wxCommandEvent click(wxEVT_CHECKBOX, check->GetId());
            click.SetEventObject(check);
            click.SetInt(check->GetValue());
            check->GetEventHandler()->ProcessEvent(click);
        }
        if (firstTool)
        {
            wxCommandEvent toggled(wxEVT_CHECKLISTBOX, wxToolBarCustomisationDialog::ID_TOOL_LIST);
            toggled.SetInt(0);
            // The description is changed first and the dialog told afterwards. For the main
            // toolbar item 0 is New project, which the last test looks for.
            info->GetItem(0)->SetEnabled(!info->GetItem(0)->GetEnabled());
            customisation->OnToolToggled(toggled);
        }
        return wxID_OK;
    };
}

struct CustomiseToolBarsFixture
{
    CustomiseToolBarsFixture()
    {
        host.DescribeMainToolBar();
        for (const char* name : {"Plotweave", "Card Content", "Notes Text Editor", "Notes Image Editor",
                                 "Desktop Text Editor", "Text Scrap", "Scrapbook", "Pinboard Text Editor", "Pinboard"})
        {
            auto* info = new wxToolBarCustomisationInfo(name);
            // One tool is enough: it gives the dialog an item 0 to flip.
            info->AddToolItem(9000, "Tool", "Tool", wxMultiSizeBitmap());
            host.toolbars.AddInfo(info);
        }
        // Two windows with different names, so the recorded lines tell which of them an update
        // reached.
        first = MakeMenusTestFrame(false);
        first->SetName("first");
        second = MakeMenusTestFrame(false);
        second->SetName("second");
    }
    ~CustomiseToolBarsFixture()
    {
        DestroyMenusTestFrame(second);
        DestroyMenusTestFrame(first);
    }
    std::vector<std::string> Customise(const wxString& name, bool shown, bool firstTool)
    {
        // Drops whatever was recorded before, so the result covers this one dialog.
        hooks.calls.clear();
        qmDialogAnswerer answerer;
        // The answer has to be waiting before the dialog opens, because the call below does not
        // return until it has been closed.
        answerer.Answer(ChangeInCustomisationDialog(name, shown, firstTool));
        first->CustomiseToolBars(name, first);
        EXPECT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ(0, answerer.GetUnexpectedCount());
        return hooks.calls;
    }

    MenusTestHost host;
    MenusTestHooks hooks;
    qmMainFrame* first = nullptr;
    qmMainFrame* second = nullptr;
};

TEST(CustomiseToolBars, EachDescriptionReachesItsWindowsInTheRightFrames)
{
    CustomiseToolBarsFixture fixture;
    // Builds an expected line in the format that MenusTestHooks records.
    const auto call = [](const char* frame, const char* name, int windows, const char* what) {
        return std::string(wxString::Format("%s %s %d %s", frame, name, windows, what).utf8_str());
    };
    using Calls = std::vector<std::string>;
    // With both flags flipped, the first window gets its rebuild and its show before the second
    // window gets either.
    EXPECT_EQ((Calls{call("first", "Card Content", qmTOOLBAR_WINDOWS_CARD_EDITORS, "rebuild"),
                     call("first", "Card Content", qmTOOLBAR_WINDOWS_CARD_EDITORS, "show"),
                     call("second", "Card Content", qmTOOLBAR_WINDOWS_CARD_EDITORS, "rebuild"),
                     call("second", "Card Content", qmTOOLBAR_WINDOWS_CARD_EDITORS, "show")}),
              fixture.Customise("Card Content", true, true));
    // One description can serve two groups: the project notes are updated in the window that
    // opened the dialog, the annotations in both windows.
    EXPECT_EQ((Calls{call("first", "Notes Text Editor", qmTOOLBAR_WINDOWS_PROJECT_NOTES, "show"),
                     call("first", "Notes Text Editor", qmTOOLBAR_WINDOWS_ANNOTATIONS, "show"),
                     call("second", "Notes Text Editor", qmTOOLBAR_WINDOWS_ANNOTATIONS, "show")}),
              fixture.Customise("Notes Text Editor", true, false));
    EXPECT_EQ((Calls{call("first", "Notes Image Editor", qmTOOLBAR_WINDOWS_PROJECT_NOTES, "rebuild"),
                     call("first", "Notes Image Editor", qmTOOLBAR_WINDOWS_ANNOTATIONS, "rebuild"),
                     call("second", "Notes Image Editor", qmTOOLBAR_WINDOWS_ANNOTATIONS, "rebuild")}),
              fixture.Customise("Notes Image Editor", false, true));
    // The setting is read when the dialog is done, not when the frame was built: without tabs the
    // desktop editor is updated, with tabs the book containers.
    fixture.host.settings.m_useToolTabs = false;
    EXPECT_EQ((Calls{call("first", "Desktop Text Editor", qmTOOLBAR_WINDOWS_DESKTOP_EDITOR, "show")}),
              fixture.Customise("Desktop Text Editor", true, false));
    fixture.host.settings.m_useToolTabs = true;
    EXPECT_EQ((Calls{call("first", "Desktop Text Editor", qmTOOLBAR_WINDOWS_BOOK_CONTAINERS, "show")}),
              fixture.Customise("Desktop Text Editor", true, false));
    const std::pair<const char*, int> thisFrameOnly[] = {{"Pinboard", qmTOOLBAR_WINDOWS_PINBOARD},
                                                         {"Pinboard Text Editor", qmTOOLBAR_WINDOWS_PINBOARD_NOTE_EDITOR},
                                                         {"Scrapbook", qmTOOLBAR_WINDOWS_SCRAPBOOK},
                                                         {"Plotweave", qmTOOLBAR_WINDOWS_PLOTWEAVE},
                                                         {"Text Scrap", qmTOOLBAR_WINDOWS_TEXT_SCRAPS}};
    for (const auto& row : thisFrameOnly)
        EXPECT_EQ((Calls{call("first", row.first, row.second, "rebuild")}), fixture.Customise(row.first, false, true));
    // Nothing changed, nothing updated.
    EXPECT_TRUE(fixture.Customise("Plotweave", false, false).empty());
}

TEST(CustomiseToolBars, TheMainToolbarIsRebuiltOrOnlyShownOrHidden)
{
    CustomiseToolBarsFixture fixture;
    wxCustomisableToolBar* toolBar = fixture.first->m_mainToolBar;
    ASSERT_NE(nullptr, toolBar);
    ASSERT_NE(nullptr, toolBar->FindById(wxID_NEW));
    // The frame rebuilds its main toolbar itself, so the hooks hear nothing even though the
    // toolbar changed.
    EXPECT_TRUE(fixture.Customise("Main Toolbar", false, true).empty());
    EXPECT_EQ(nullptr, toolBar->FindById(wxID_NEW));
    EXPECT_EQ(toolBar, fixture.first->m_mainToolBar);
    // The other window's toolbar is its own business.
    EXPECT_NE(nullptr, fixture.second->m_mainToolBar->FindById(wxID_NEW));

    fixture.Customise("Main Toolbar", true, false);
    EXPECT_FALSE(fixture.first->GetAuiManager().GetPane("Main Toolbar").IsShown());
    // Still missing from the step before: hiding the toolbar doesn't bring the tool back.
    EXPECT_EQ(nullptr, toolBar->FindById(wxID_NEW));
}
} // namespace
