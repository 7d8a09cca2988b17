/*
 * Checks how the main window builds itself, which tool it regards as current, which titles it
 * gives, and in what order a menu command visits its receivers. A fixture swaps the tool pages for
 * plain panels, and the pages, document managers, module and event tables append their names to
 * one shared log, so a test can compare a whole route at once. One global name decides who accepts
 * a command; the other receivers log it and let it go on. A routing test selects a page, sets that
 * name if it wants an acceptor, calls Send and reads the log. Destroyed frames are really deleted
 * during idle processing, so it is run by hand after Destroy.
 */
#include "mainwindow/mainframe.h"

#include "controls/countdowntimer.h"
#include "controls/dockcontainer.h"
#include "controls/editorcontainer.h"
#include "controls/externalcontrollerbook.h"
#include "mainwindow/statusbar.h"
#include "mainwindow/toolbook.h"
#include "toolhost/toolhooks.h"
#include "projects/containers.h"
#include "projects/module.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/txtstrm.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Send uses this id unless a test passes another one, as the save test does because saving has
// routing rules of its own.
const int kMainFrameTestCommand = 9101;
using Log = std::vector<std::string>;

// wxView leaves OnDraw pure virtual, so the empty body is what lets a test create a view on the
// stack. The tests need only its address, to tell an outliner with a view from one without.
class MainFrameTestView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
};

// Answers for the tool windows the test builds: the outline view, the books' document managers, the
// home window's desktop book; counts the card-edit commits.
class MainFrameTestHooks : public qmToolWindowHooks
{
public:
    // The hooks are global, and the destructor sets them to null instead of putting earlier ones
    // back, so the lifetimes of two such objects must not overlap.
    MainFrameTestHooks() { qmSetToolWindowHooks(this); }
    ~MainFrameTestHooks() override { qmSetToolWindowHooks(nullptr); }
    // A window without an entry gives null, which stands for an outliner with no view. Using find
    // keeps a mere question from adding an entry to the map.
    wxView* GetOutlineView(wxWindow* window) override
    {
        auto found = outlineViews.find(window);
        return found == outlineViews.end() ? nullptr : found->second;
    }
    void CommitCardEdits(wxView*) override { ++commits; }
    wxDocManager* GetToolDocManager(wxWindow* window) override
    {
        auto found = bookManagers.find(window);
        return found == bookManagers.end() ? nullptr : found->second;
    }
    // The window asked about is ignored, because a test has at most one desktop book; null means
    // that the home page has none.
    wxExternalControllerBook* GetDesktopBook(wxWindow*) override { return desktopBook; }
    wxString GetToolDocumentTitle(wxWindow* window) override
    {
        auto found = documentTitles.find(window);
        return found == documentTitles.end() ? wxString() : found->second;
    }

    // The outliner is entered under its own window, the journal under its container. A window
    // without an entry gets an empty title.
    std::map<wxWindow*, wxString> documentTitles;

    // The views belong to the tests and live on their stacks. A test clears this map before it
    // ends, because its view goes before the fixture takes the frame down.
    std::map<wxWindow*, wxView*> outlineViews;
    std::map<wxWindow*, wxDocManager*> bookManagers;
    wxExternalControllerBook* desktopBook = nullptr;
    int commits = 0;
};

// A scrapbook view stand-in: the base tool stage asks it through the handler's document container.
class MainFrameTestScrapView : public pmView
{
public:
    explicit MainFrameTestScrapView(Log* log) : pmView("scrap view"), m_log(log) {}
    bool Activate() override { return true; }
    bool Deactivate(bool) override { return true; }
    bool CreateWindows(wxWindow*) override { return true; }
    bool DestroyWindows() override { return true; }
    bool FocusEditor() override { return true; }
    // Overriding ProcessEvent itself, instead of binding a handler, logs events of any type and
    // keeps them from the base class's own dispatch.
    bool ProcessEvent(wxEvent& event) override { return Record(*m_log, "scrap view", event); }
    static bool Record(Log& log, const std::string& name, wxEvent& event);
    Log* m_log;
};

// Stands for a module registered with the framework. Like the scrapbook view it logs whatever
// event reaches ProcessEvent, not menu commands alone.
class MainFrameTestModule : public pmModule
{
public:
    explicit MainFrameTestModule(Log* log) : m_log(log) {}
    bool OnInit() override { return true; }
    bool OnExit() override { return true; }
    bool ProcessEvent(wxEvent& event) override { return MainFrameTestScrapView::Record(*m_log, "module", event); }
    Log* m_log;
};

// Read afresh for each receiver, so a test may change it between two calls of Send. Empty means
// that nobody accepts, since no receiver has an empty name.
std::string g_mainFrameAccepting;

// Logs before it decides, so the accepting receiver is the last name in the log. With "scrap view"
// accepting, the scrapbook page logs and declines, the view logs and returns true, and the log
// ends at those two names.
bool MainFrameTestScrapView::Record(Log& log, const std::string& name, wxEvent& event)
{
    log.push_back(name);
    return name == g_mainFrameAccepting;
}

// A main window whose tool pages are recording stand-ins with the tools' window ids, in tabs mode.
struct MainFrameFixture
{
    // The order matters: the outline manager must exist before the frame that takes it, the tool
    // pages come after the frame, and the module is registered last. The members, among them the
    // project manager and the hooks, are already built when this body starts.
    explicit MainFrameFixture(bool plotweaveOnly = false)
    {
        // The name is a global that outlives the fixture, so an acceptor left by an earlier test
        // would cut the routes of this one short.
        g_mainFrameAccepting.clear();
        outlineManager = MakeManager("outline manager");
        frame = new qmMainFrame(true, plotweaveOnly, outlineManager, nullptr, qmID_MAIN_FRAME, "test",
                                wxPoint(0, 0), wxSize(800, 600), wxDEFAULT_FRAME_STYLE);
        // A control outside the tool book that can hold the keyboard focus without belonging to
        // any tool. When it has the focus it is asked before the tool in front.
        outsideField = new wxTextCtrl(frame, wxID_ANY);
        frame->GetAuiManager().AddPane(outsideField, wxAuiPaneInfo().Name("field").Bottom());
        BuildTools(plotweaveOnly);
        // Handlers added with Bind are tried before the class's static event table, so the name is
        // logged before the frame's own menu handlers could take the command.
        Listen(frame, "main table");
        Listen(&frame->GetFrameEventHandler(), "frame handler table");
        Listen(outsideField, "focus");
        module = new MainFrameTestModule(&log);
        pmModule::AddModule(module);
        frame->Show();
    }
    // The module leaves the global list before it is deleted. The frame goes next: Destroy only
    // schedules a top-level window for deletion, and ProcessIdle carries that out.
    ~MainFrameFixture()
    {
        pmModule::RemoveModule(module);
        delete module;
        frame->Destroy();
        wxTheApp->ProcessIdle();
        // The managers go after the frame, so they still exist during its teardown. A test that
        // deletes one earlier must take it out of this list first.
        for (wxDocManager* manager : managers)
            delete manager;
    }

    // The fixture owns the manager through the list. Passing false skips wxDocManager's own
    // Initialize step. Several managers may share a name: the log then tells the role that was
    // asked, not which object.
    wxDocManager* MakeManager(const std::string& name)
    {
        auto* docManager = new wxDocManager(0, false);
        Listen(docManager, name);
        managers.push_back(docManager);
        return docManager;
    }
    // Bind without an id catches menu commands of any id. Skip is what makes a declining receiver
    // transparent: without it wxWidgets would count the command as handled and the route would end
    // here.
    void Listen(wxEvtHandler* handler, const std::string& name)
    {
        handler->Bind(wxEVT_MENU, [this, name](wxCommandEvent& event) {
            if (!MainFrameTestScrapView::Record(log, name, event))
                event.Skip();
        });
    }
    wxWindow* Page(wxAuiNotebook* notebook, int id, const std::string& name, const wxString& caption)
    {
        auto* page = new wxPanel(notebook, id);
        Listen(page, name);
        frame->GetToolBook()->AddPage(page, caption, false, nullptr);
        return page;
    }
    // A book container whose editor gets the tool stage.
    wxWindow* BookContainer(wxWindow* parent, int id, const std::string& editorName)
    {
        auto* container = new wxEditorContainerWindow(parent, id);
        auto* editor = new wxPanel(container, wxID_ANY);
        container->SetEditorWindow(editor);
        Listen(editor, editorName);
        // The manager is entered under the container, while the recorder sits on the editor inside
        // it. The log therefore shows "journal editor" and then "book manager", although the
        // selected page is the container.
        hooks.bookManagers[container] = MakeManager("book manager");
        return container;
    }
    void BuildTools(bool plotweaveOnly)
    {
        if (plotweaveOnly)
        {
            frame->m_plotweaveWindow = new wxPanel(frame, qmID_PLOTWEAVE_WINDOW);
            Listen(frame->m_plotweaveWindow, "outliner");
            return;
        }
        wxAuiNotebook* notebook = frame->GetToolBook()->GetNotebook();
        while (notebook->GetPageCount() > 0)
            notebook->DeletePage(0);
        frame->m_homeWindow = Page(notebook, qmID_HOME_WINDOW, "home", "Home");
        // The outliner sits in its dock container; the container hands the tool stage to it.
        auto* dock = new wxDockContainerWindow(notebook, wxID_ANY);
        // The tool book's page is the dock, not this panel. Tests select the dock container, but
        // enter views and titles in the hooks under the panel.
        frame->m_plotweaveWindow = new wxPanel(dock, qmID_PLOTWEAVE_WINDOW);
        dock->SetToolWindow(frame->m_plotweaveWindow);
        frame->m_plotweaveDockContainer = dock;
        Listen(frame->m_plotweaveWindow, "outliner");
        frame->GetToolBook()->AddPage(dock, "Plotweave", false, nullptr);
        frame->m_scrapbookWindow = Page(notebook, qmID_SCRAPBOOK_WINDOW, "scrapbook", "Scrapbook");
        frame->m_journalContainer = BookContainer(notebook, qmID_JOURNAL_WINDOW, "journal editor");
        frame->GetToolBook()->AddPage(frame->m_journalContainer, "Journal", false, nullptr);
        frame->m_notebookContainer = BookContainer(notebook, qmID_NOTEBOOK_WINDOW, "notebook editor");
        frame->GetToolBook()->AddPage(frame->m_notebookContainer, "Notebook", false, nullptr);
        frame->m_cookiesWindow = Page(notebook, qmID_COOKIES_WINDOW, "cookies", "Cookies");
        frame->m_nameGeneratorWindow = Page(notebook, qmID_NAME_GENERATOR_WINDOW, "names", "Names");
        frame->m_webBrowserWindow = Page(notebook, qmID_WEB_BROWSER_WINDOW, "web", "Web");
        frame->m_bookshelfWindow = Page(notebook, qmID_BOOKSHELF_WINDOW, "bookshelf", "Bookshelf");
        frame->m_pinboardContainer = Page(notebook, wxID_ANY, "pinboard", "Pinboard");
        // The pinboard has no separate editor: its page records for itself, and its manager is
        // looked up under that same page.
        hooks.bookManagers[frame->m_pinboardContainer] = MakeManager("book manager");

        // The scrapbook's document area with its current view, for the framework's tool stage.
        scrapArea = new pmMultiDocumentContainerWindow(false, frame->m_scrapbookWindow, wxID_ANY);
        // The view has to be added to a pane and made its current view, because the tool stage
        // asks the current view of the document area.
        auto* view = new MainFrameTestScrapView(&log);
        pmContainerWindow* pane = scrapArea->GetContainerForNewDocument(false);
        pane->AddView(view);
        pane->SetCurrentView(view);
        // Links the area to the frame's handler. This is the way a command gets from the scrapbook
        // page to the view.
        frame->GetFrameEventHandler().SetDocumentContainer(scrapArea);
    }
    // Takes the window that was added to the tool book itself, for instance the dock container and
    // not the outliner inside it.
    void Select(wxWindow* page) { frame->GetToolBook()->SetSelection(frame->GetToolBook()->FindPage(page)); }
    // Some platforms move the focus only while events are being processed, so this yields up to 20
    // times and then reports whether the focus arrived. A false result is no failure in itself:
    // callers either skip or adapt their expectation.
    bool Focus(wxWindow* window)
    {
        window->SetFocus();
        for (int i = 0; i < 20 && wxWindow::FindFocus() != window; ++i)
            wxYield();
        return wxWindow::FindFocus() == window;
    }
    // The receivers expected, behind the field outside the book when it holds the focus.
    Log Expected(Log receivers) const
    {
        // The focused control is asked first, so its name goes to the front: {"home"} becomes
        // {"focus", "home"}. Without a usable keyboard focus the list stays as given, and the same
        // table serves both situations.
        if (wxWindow::FindFocus() == outsideField)
            receivers.insert(receivers.begin(), "focus");
        return receivers;
    }
    // Returns whether some receiver accepted. The log is cleared first, so it describes this one
    // command only.
    bool Send(int id = kMainFrameTestCommand)
    {
        log.clear();
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        return frame->ProcessWindowEvent(event);
    }

    // Members are built before the constructor's body and destroyed after the destructor's body,
    // so the project manager, hooks and log exist for the whole life of the frame.
    pmProjectManager projectManager;
    MainFrameTestHooks hooks;
    Log log;
    std::vector<wxDocManager*> managers;
    wxDocManager* outlineManager = nullptr;
    qmMainFrame* frame = nullptr;
    wxTextCtrl* outsideField = nullptr;
    pmMultiDocumentContainerWindow* scrapArea = nullptr;
    MainFrameTestModule* module = nullptr;
};
} // namespace

// The ids and sizes are written as plain numbers, so that a changed constant fails here instead of
// changing both sides of the comparison.
TEST(MainFrame, IsBuiltWithItsIdsHistoryTimerAndStatusBar)
{
    MainFrameFixture fixture;
    qmMainFrame* frame = fixture.frame;
    EXPECT_EQ(frame->GetId(), 4501);
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetFileHistory().GetBaseId(), 6108);
    EXPECT_EQ(frame->GetFileHistory().GetMaxFiles(), 9u);
    EXPECT_EQ(frame->GetAuiManager().GetFlags(), 457u);
    EXPECT_TRUE(frame->GetWakeUpTimer().IsRunning());
    EXPECT_EQ(frame->GetWakeUpTimer().GetInterval(), 2000);
    EXPECT_FALSE(frame->GetWakeUpTimer().IsOneShot());
    EXPECT_EQ(fixture.projectManager.GetFrame(), frame);
    ASSERT_TRUE(frame->GetStatusBar());
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 3);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Welcome to Quillmere!");
    EXPECT_EQ(frame->GetTitle(), "Quillmere");
    EXPECT_EQ(frame->GetClassInfo()->GetClassName(), wxString("qmMainFrame"));
    // The class has run-time type information but no creator function, so it cannot be made by its
    // name through wxWidgets' dynamic creation.
    EXPECT_FALSE(frame->GetClassInfo()->IsDynamic());
    // The list is static and shared by all tests. A count of one also depends on earlier tests
    // having had their frames really deleted.
    ASSERT_EQ(qmMainFrame::sm_mainFrames.GetCount(), 1u);
}

TEST(MainFrame, TheStatusBarSettingCanLeaveItOut)
{
    // The fixture makes its frame in its constructor, which leaves no moment to set a
    // configuration first, so this test builds manager and frame itself.
    pmProjectManager manager;
    wxStringInputStream settings("[General]\nShowStatusBar=0\n");
    // The setting must be in place before the frame is constructed, because the status bar is
    // looked for straight after that.
    manager.SetConfig(new wxFileConfig(settings));
    auto* frame = new qmMainFrame(true, true, nullptr, nullptr, qmID_MAIN_FRAME, "test", wxDefaultPosition,
                                  wxDefaultSize, wxDEFAULT_FRAME_STYLE);
    EXPECT_FALSE(frame->GetStatusBar());
    EXPECT_FALSE(frame->GetToolBook());
    // With no tool book there is no selected page to go by; the outliner is the current tool.
    EXPECT_EQ(frame->GetCurrentToolId(), qmTOOL_PLOTWEAVE);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

TEST(MainFrame, FurtherWindowsReuseAnIdleOutlinerAndOnlyThePrimaryIsTheManagersFrame)
{
    MainFrameFixture fixture;
    // The hooks hold no view for the fixture's outliner, so it counts as idle and its frame is
    // returned instead of a new one.
    EXPECT_EQ(qmMainFrame::FindOrCreatePlotweaveFrame(true), fixture.frame);

    MainFrameTestView busy;
    // With a view the outliner is in use, and the next call has to make a second frame.
    fixture.hooks.outlineViews[fixture.frame->m_plotweaveWindow] = &busy;
    qmMainFrame* second = qmMainFrame::FindOrCreatePlotweaveFrame(true);
    ASSERT_NE(second, fixture.frame);
    EXPECT_FALSE(second->IsPrimary());
    EXPECT_TRUE(second->IsPlotweaveOnly());
    EXPECT_EQ(second->GetId(), 4501);
    EXPECT_TRUE(second->IsShown());
    // The second frame must not take over as the project manager's frame, since it is not the
    // primary one.
    EXPECT_EQ(fixture.projectManager.GetFrame(), fixture.frame);
    ASSERT_EQ(qmMainFrame::sm_mainFrames.GetCount(), 2u);
    EXPECT_EQ(qmMainFrame::sm_mainFrames.GetLast()->GetData(), second);
    // The newer window's outliner is free: it is the one reused next.
    EXPECT_EQ(qmMainFrame::FindOrCreatePlotweaveFrame(true), second);
    second->Destroy();
    wxTheApp->ProcessIdle();
    // The frame leaves the static list when it is really deleted, hence the idle processing before
    // the count.
    EXPECT_EQ(qmMainFrame::sm_mainFrames.GetCount(), 1u);
    // The view is declared after the fixture and so is destroyed first; the entry must not outlast
    // it.
    fixture.hooks.outlineViews.clear();
}

TEST(MainFrame, CurrentToolFollowsTheSelectedPageAndTheHomeDesktop)
{
    MainFrameFixture fixture;
    qmMainFrame* frame = fixture.frame;
    // Each page is paired with the number of its tool. The outliner is entered by its dock
    // container, because that is the page in the book.
    const std::pair<wxWindow*, int> cases[] = {
        {frame->m_plotweaveDockContainer, 1}, {frame->m_scrapbookWindow, 2},  {frame->m_notebookContainer, 3},
        {frame->m_journalContainer, 4},       {frame->m_cookiesWindow, 5},    {frame->m_webBrowserWindow, 6},
        {frame->m_bookshelfWindow, 8},        {frame->m_homeWindow, 9},       {frame->m_pinboardContainer, 10},
        {frame->m_nameGeneratorWindow, 11},
    };
    for (const auto& c : cases)
    {
        fixture.Select(c.first);
        EXPECT_EQ(frame->GetCurrentToolId(), c.second) << c.first->GetId();
    }

    // The home page showing its desktop book with the journal on top counts as the journal.
    auto* desktop = new wxExternalControllerBook(frame->m_homeWindow, wxID_ANY);
    // The desktop has no pages yet, so the home page still counts as itself, tool 9. Once the
    // journal is the selected desktop page the answer is 4, and hiding the desktop brings back 9
    // although the journal is still in it.
    fixture.hooks.desktopBook = desktop;
    fixture.Select(frame->m_homeWindow);
    EXPECT_EQ(frame->GetCurrentToolId(), 9);
    // RemovePage takes the page out without destroying the window, unlike DeletePage, so the
    // container can be given to the desktop as its new parent.
    frame->GetToolBook()->GetNotebook()->RemovePage(frame->GetToolBook()->FindPage(frame->m_journalContainer));
    frame->m_journalContainer->Reparent(desktop);
    desktop->AddPage(frame->m_journalContainer, "Journal", true);
    EXPECT_EQ(frame->GetCurrentToolId(), 4);
    desktop->Hide();
    EXPECT_EQ(frame->GetCurrentToolId(), 9);
}

// ---------------------------------------------------------------------------------------------------
// Routing: one table over the current tool and the receiver that accepts

TEST(MainFrameRouting, EachToolAsksItsReceiversInOrder)
{
    struct RouteCase
    {
        const char* name;
        // A pointer to member lets the table exist before the fixture; the real window is looked
        // up for each case with fixture.frame->*c.page.
        wxWindow* qmMainFrame::*page;
        const char* accepting;
        Log expected;
    };
    // With nobody accepting, a case shows the tool's whole route; with an acceptor, the same route
    // cut off after that name. The scrapbook's route differs from the others: it goes through the
    // view, the module and the frame handler's table, and leaves out the outline manager.
    const RouteCase cases[] = {
        {"outliner, nobody", &qmMainFrame::m_plotweaveDockContainer, "",
         {"outliner", "outline manager", "main table"}},
        {"outliner, its window", &qmMainFrame::m_plotweaveDockContainer, "outliner", {"outliner"}},
        {"scrapbook, nobody", &qmMainFrame::m_scrapbookWindow, "",
         {"scrapbook", "scrap view", "module", "frame handler table", "main table"}},
        {"scrapbook, its view", &qmMainFrame::m_scrapbookWindow, "scrap view", {"scrapbook", "scrap view"}},
        {"notebook, nobody", &qmMainFrame::m_notebookContainer, "",
         {"notebook editor", "book manager", "outline manager", "main table"}},
        {"notebook, its manager", &qmMainFrame::m_notebookContainer, "book manager",
         {"notebook editor", "book manager"}},
        {"journal, nobody", &qmMainFrame::m_journalContainer, "",
         {"journal editor", "book manager", "outline manager", "main table"}},
        {"pinboard, nobody", &qmMainFrame::m_pinboardContainer, "",
         {"pinboard", "book manager", "outline manager", "main table"}},
        {"pinboard, outline manager", &qmMainFrame::m_pinboardContainer, "outline manager",
         {"pinboard", "book manager", "outline manager"}},
        {"web, nobody", &qmMainFrame::m_webBrowserWindow, "", {"web", "outline manager", "main table"}},
        {"home, its page", &qmMainFrame::m_homeWindow, "home", {"home"}},
    };
    MainFrameFixture fixture;
    // The result is ignored on purpose, as Expected looks for itself whether the field holds the
    // focus.
    fixture.Focus(fixture.outsideField);
    for (const RouteCase& c : cases)
    {
        fixture.Select(fixture.frame->*c.page);
        g_mainFrameAccepting = c.accepting;
        const bool handled = fixture.Send();
        EXPECT_EQ(fixture.log, fixture.Expected(c.expected)) << c.name;
        // The named acceptors all lie on the routes of their cases, so a command counts as handled
        // exactly when a name is set.
        EXPECT_EQ(handled, !g_mainFrameAccepting.empty()) << c.name;
        // The list of events under way must be empty again after each command, whether it was
        // accepted halfway or declined by everyone.
        EXPECT_TRUE(pmFrameEventHandler::GetRoutingEvents().empty()) << c.name;
    }
}

// The repeated names are the expected route, not leftovers of an earlier send. The module is asked
// between two rounds of outline manager and main table, and the frame handler's own table does not
// appear.
TEST(MainFrameRouting, TheOutlinerOnlyWindowAsksTheOutlinerThenTheOutlineManagerTwice)
{
    MainFrameFixture fixture(true);
    EXPECT_FALSE(fixture.Send());
    EXPECT_EQ(fixture.log,
              fixture.Expected({"outliner", "outline manager", "main table", "module", "outline manager", "main table"}));
}

TEST(MainFrameRouting, ACommandDeclinedByTheFocusedControlBubblesUpAndIsRoutedOnce)
{
    MainFrameFixture fixture;
    fixture.Select(fixture.frame->m_webBrowserWindow);
    // The field is a child of the web page, so a command it declines passes that page on its way
    // up to the frame. The page is asked again as the current tool, which is why "web" appears
    // twice.
    auto* field = new wxTextCtrl(fixture.frame->m_webBrowserWindow, wxID_ANY);
    fixture.Listen(field, "field in page");
    if (!fixture.Focus(field))
        GTEST_SKIP() << "no keyboard focus on this display";
    EXPECT_FALSE(fixture.Send());
    // The bubble passes the page on its way up and stops at the main window; the stages then run once.
    EXPECT_EQ(fixture.log, (Log{"field in page", "web", "web", "outline manager", "main table"}));
    EXPECT_TRUE(pmFrameEventHandler::GetRoutingEvents().empty());
}

TEST(MainFrameRouting, SaveSkipsTheOutlineManagerForTheScrapbookAndReachesTheNotebookFirst)
{
    MainFrameFixture fixture;
    fixture.Select(fixture.frame->m_scrapbookWindow);
    fixture.Send(wxID_SAVE);
    // Only the missing name matters here; the rest of the scrapbook's route is covered by the
    // table above.
    EXPECT_EQ(std::count(fixture.log.begin(), fixture.log.end(), "outline manager"), 0);

    fixture.Select(fixture.frame->m_notebookContainer);
    fixture.Send(wxID_SAVE);
    const auto book = std::find(fixture.log.begin(), fixture.log.end(), "book manager");
    const auto outline = std::find(fixture.log.begin(), fixture.log.end(), "outline manager");
    // The notebook's manager must be in the log for the comparison to mean anything. The iterators
    // point into the same log, so the smaller one was asked earlier.
    ASSERT_NE(book, fixture.log.end());
    EXPECT_LT(book, outline);
}

TEST(MainFrameRouting, IdleAndChildFocusEventsSkipTheFocusAndToolStages)
{
    MainFrameFixture fixture;
    // The scrapbook is selected because its view and the module log every event type, while the
    // panels' recorders are bound to menu commands only. An empty log therefore shows that neither
    // the view nor the module saw the two events.
    fixture.Select(fixture.frame->m_scrapbookWindow);
    int idles = 0;
    // Skip leaves the frame's own idle handling in place after the count.
    fixture.frame->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
        ++idles;
        event.Skip();
    });
    fixture.log.clear();
    wxIdleEvent idle;
    fixture.frame->ProcessWindowEvent(idle);
    wxChildFocusEvent childFocus(fixture.outsideField);
    fixture.frame->ProcessWindowEvent(childFocus);
    EXPECT_EQ(idles, 1);
    EXPECT_TRUE(fixture.log.empty());
}

TEST(MainFrameRouting, TheOutlineViewIsActivatedForEveryEventAndCommitsBeforeCommandsOnly)
{
    MainFrameFixture fixture;
    MainFrameTestView view;
    fixture.hooks.outlineViews[fixture.frame->m_plotweaveWindow] = &view;
    wxUpdateUIEvent update(wxID_SAVE);
    fixture.frame->ProcessWindowEvent(update);
    // The counter is never reset: zero here and one after Send show that the update event
    // committed nothing and the command committed once.
    EXPECT_EQ(fixture.hooks.commits, 0);
    fixture.Send();
    EXPECT_EQ(fixture.hooks.commits, 1);
    fixture.hooks.outlineViews.clear();
}

// The application deletes the outline document manager at exit, possibly before the main window goes.
TEST(MainFrameRouting, EventsAfterTheManagerWentReachOnlyThePlainFrame)
{
    MainFrameFixture fixture;
    MainFrameTestView view;
    fixture.hooks.outlineViews[fixture.frame->m_plotweaveWindow] = &view;
    // Taken out of the list first, otherwise the fixture's destructor would delete the manager a
    // second time.
    fixture.managers.erase(std::find(fixture.managers.begin(), fixture.managers.end(), fixture.outlineManager));
    delete fixture.outlineManager;
    fixture.outlineManager = nullptr;
    fixture.Select(fixture.frame->m_plotweaveDockContainer);
    EXPECT_FALSE(fixture.Send());
    // The outliner's page is selected and its window still exists, yet it is not asked. The plain
    // log, without Expected, means that the focused control is left out too.
    EXPECT_EQ(fixture.log, (Log{"main table"}));
    EXPECT_EQ(fixture.hooks.commits, 0) << "no view of a gone manager is asked";
    fixture.hooks.outlineViews.clear();
}

// ---------------------------------------------------------------------------------------------------
// Titles and the focus-following page selection

namespace
{
// Lets a test choose the selected document directly, without building a project and its explorer;
// null means that nothing is selected.
class MainFrameTestManager : public pmProjectManager
{
public:
    pmDocument* GetSelectedDocument(int) override { return selection; }
    pmDocument* selection = nullptr;
};

class MainFrameTestScrap : public pmDocument
{
public:
    explicit MainFrameTestScrap(const wxString& title) : pmDocument(title) {}
    bool WriteHtmlBody(wxTextOutputStream&, int) override { return true; }
};
} // namespace

TEST(MainFrameTitle, NamesTheDocumentOfTheToolInFront)
{
    MainFrameFixture fixture;
    // The scrap titles can reach the frame only through this manager's selection, as nothing else
    // links the two scraps to the window.
    MainFrameTestManager manager;
    qmMainFrame* frame = fixture.frame;
    // The asterisk for a modified outline is already part of the text the hook returns. For a
    // scrap the frame adds it from the document's modified flag, so "Ideas" becomes "Quillmere -
    // [Ideas*]".
    fixture.hooks.documentTitles[frame->m_plotweaveWindow] = "Story.pvk*";
    fixture.hooks.documentTitles[frame->m_journalContainer] = "Diary.qmj";
    MainFrameTestScrap top("Scraps"), scrap("Ideas");
    // Makes "Scraps" the root of a tree. A selected root is treated like no document, so its name
    // must not show up in the title.
    top.AddChild(&scrap);
    struct
    {
        const char* name;
        wxWindow* page;
        pmDocument* selection;
        bool modified;
        const char* title;
    } cases[] = {
        {"modified outline", frame->m_plotweaveDockContainer, nullptr, false, "Quillmere - [Story.pvk*]"},
        {"saved journal", frame->m_journalContainer, nullptr, false, "Quillmere - [Diary.qmj]"},
        {"notebook without a document", frame->m_notebookContainer, nullptr, false, "Quillmere"},
        {"scrap selected", frame->m_scrapbookWindow, &scrap, false, "Quillmere - [Ideas]"},
        {"modified scrap", frame->m_scrapbookWindow, &scrap, true, "Quillmere - [Ideas*]"},
        {"tree root selected", frame->m_scrapbookWindow, &top, false, "Quillmere"},
        {"web page", frame->m_webBrowserWindow, nullptr, false, "Quillmere"},
    };
    for (const auto& c : cases)
    {
        manager.selection = c.selection;
        // Set in every round, so the mark of the modified scrap does not carry over into the next
        // case.
        scrap.Modify(c.modified);
        fixture.Select(c.page);
        frame->UpdateTitle();
        EXPECT_EQ(frame->GetTitle(), c.title) << c.name;
    }
    // Both scraps live on the stack, so the link is undone before either is destroyed.
    top.RemoveChild(&scrap);
}

TEST(MainFrameTitle, ToolTitlesComeFromTheToolHoldingTheWindow)
{
    MainFrameFixture fixture;
    qmMainFrame* frame = fixture.frame;
    // The nested panels show that the search goes up through the parents to the tool's window. The
    // pinboard and a field outside the tools give an empty title.
    auto* inJournal = new wxPanel(frame->m_journalContainer, wxID_ANY);
    auto* inOutliner = new wxPanel(frame->m_plotweaveWindow, wxID_ANY);
    const std::pair<wxWindow*, wxString> cases[] = {
        {inJournal, "The Journal"},           {frame->m_notebookContainer, "The Notebook"},
        {frame->m_scrapbookWindow, "The Scrapbook"}, {inOutliner, "Plotweave"},
        {frame->m_cookiesWindow, "The Writing Cookies"}, {frame->m_bookshelfWindow, "The Bookshelf"},
        {frame->m_homeWindow, "The Quill Menu"},     {frame->m_webBrowserWindow, "The Web Browser"},
        {frame->m_pinboardContainer, ""},             {fixture.outsideField, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame->GetToolTitleForWindow(c.first), c.second) << c.second;
}

TEST(MainFrameTitle, IdleTimeSelectsThePageThatHoldsTheFocus)
{
    MainFrameFixture fixture;
    qmMainFrame* frame = fixture.frame;
    // Starts on another page, so that finding the web page in front later can only come from the
    // idle handling.
    fixture.Select(frame->m_homeWindow);
    auto* field = new wxTextCtrl(frame->m_webBrowserWindow, wxID_ANY);
    frame->SetRefocusWindow(field);
    wxIdleEvent idle;
    frame->ProcessWindowEvent(idle);
    // The request is used up by one idle event whether or not the display grants the focus, so
    // this is checked before the test may skip.
    EXPECT_EQ(frame->GetRefocusWindow(), nullptr);
    if (wxWindow::FindFocus() != field)
        GTEST_SKIP() << "no keyboard focus on this display";
    EXPECT_EQ(frame->GetCurrentToolId(), qmTOOL_WEB);
    EXPECT_EQ(wxWindow::FindFocus(), field);
}

// The explorer names the window to get the focus back at the next idle handling; a window that closes
// before then (a dialog's field, a note's editor) is forgotten, not given the focus after it has gone.
TEST(MainFrameTitle, AFocusWindowThatClosesBeforeIdleIsForgotten)
{
    MainFrameFixture fixture;
    qmMainFrame* frame = fixture.frame;
    fixture.Select(frame->m_homeWindow);
    auto* field = new wxTextCtrl(frame->m_webBrowserWindow, wxID_ANY);
    frame->SetRefocusWindow(field);
    // Deletes the field while the request is still waiting. The frame has to drop its pointer at
    // once, as the next check runs before any idle event.
    delete field;
    EXPECT_EQ(frame->GetRefocusWindow(), nullptr);
    wxIdleEvent idle;
    frame->ProcessWindowEvent(idle);
    EXPECT_EQ(frame->GetCurrentToolId(), qmTOOL_HOME) << "no page came forward for the closed window";
}

TEST(MainFrameStatusBar, ThreeFieldsWithTheTimerDigitsInsetInTheLast)
{
    MainFrameFixture fixture;
    auto* bar = wxDynamicCast(fixture.frame->GetStatusBar(), wxStatusBar);
    ASSERT_TRUE(bar);
    auto* statusBar = dynamic_cast<cnStatusBar*>(bar);
    ASSERT_TRUE(statusBar);
    EXPECT_EQ(bar->GetName(), "statusBar");
    EXPECT_TRUE(bar->HasFlag(wxSTB_SIZEGRIP));
    ASSERT_EQ(bar->GetFieldsCount(), 3);
    // wxWidgets reads a negative width as a share of the space left over, so the first field
    // stretches while the other two keep 300 and 120 pixels.
    EXPECT_EQ(bar->GetStatusWidth(0), -1);
    EXPECT_EQ(bar->GetStatusWidth(1), 300);
    EXPECT_EQ(bar->GetStatusWidth(2), 120);
    ASSERT_TRUE(statusBar->GetTimerDisplay());
    EXPECT_EQ(statusBar->GetTimerDisplay()->GetDigitText(), "000 00");

    bar->SetSize(600, 30);
    // The size event is sent by hand, so the display is laid out at once without waiting for the
    // event loop.
    wxSizeEvent size(bar->GetSize(), bar->GetId());
    bar->GetEventHandler()->ProcessEvent(size);
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(2, field));
    // The display keeps two pixels free on each side: a field of 100 by 20 at (480, 3) would put
    // it at (482, 5) with a size of 96 by 16.
    EXPECT_EQ(statusBar->GetTimerDisplay()->GetRect(), wxRect(field.x + 2, field.y + 2, field.width - 4, field.height - 4));

    // Without a display the bar only passes size events on.
    auto* plain = new cnStatusBar(fixture.frame, false);
    EXPECT_FALSE(plain->GetTimerDisplay());
    plain->GetEventHandler()->ProcessEvent(size);
    plain->Destroy();
}
