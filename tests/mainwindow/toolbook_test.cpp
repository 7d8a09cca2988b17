/*
 * Checks how the main window keeps its tools in one book that can be a tabbed notebook or a page
 * selector, and what happens to the tool windows when it changes from one to the other. In page
 * selector mode the journal, notebook, cookies and names tools belong to a desktop book on the
 * home window, which the hooks here create, fill and destroy. Each test makes its host before the
 * frame, because the frame takes its settings while it is built, and closes the frame while the
 * host still lives. Pages are looked up by caption, since their positions differ between the
 * modes.
 */
#include "mainwindow/mainframe.h"

#include "toolhost/settings.h"
#include "controls/externalcontrollerbook.h"
#include "foundation/ui/windowlookup.h"
#include "mainwindow/mainwindowtesthost.h"
#include "mainwindow/toolbook.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <map>
#include <vector>

namespace
{
// The home window's desktop book and the book tools' desktop flags, as the tools will keep them.
class ToolBookTestHooks : public qmToolWindowHooks
{
public:
    // Registers a plain pointer to itself and takes it back in the destructor, so it must outlive
    // its use by the frame.
    ToolBookTestHooks() { qmSetToolWindowHooks(this); }
    ~ToolBookTestHooks() override { qmSetToolWindowHooks(nullptr); }

    wxExternalControllerBook* GetDesktopBook(wxWindow*) override { return desktop; }
    void CreateDesktopBook(wxWindow* home) override { desktop = new wxExternalControllerBook(home, wxID_ANY); }
    void DestroyDesktopBook(wxWindow*) override
    {
        ASSERT_TRUE(desktop);
        // Destroying a book deletes the pages still in it, so the tool windows must have been
        // moved out before. The count is checked here because it can no longer be seen afterwards.
        EXPECT_EQ(0u, desktop->GetPageCount());
        desktop->Destroy();
        // Null again, so GetDesktopBook reports that there is no desktop book.
        desktop = nullptr;
    }
    // Keeps the last word for each tool, so a later call overwrites an earlier one.
    void SetDesktopPage(wxWindow* tool, bool onDesktop) override { desktopFlags[tool] = onDesktop; }
    // The container serves as its own book window, so the journal window the frame reports must be
    // the container itself.
    wxWindow* GetBookWindow(wxWindow* container) override { return container; }
    void SetBookFont(wxWindow* container, const wxFont& font) override { fonts[container] = font; }

    wxExternalControllerBook* desktop = nullptr;
    std::map<wxWindow*, bool> desktopFlags;
    std::map<wxWindow*, wxFont> fonts;
};

qmMainFrame* MakeToolBookTestFrame()
{
    // Left hidden; the tests that need real positions or the keyboard focus show it themselves.
    return new qmMainFrame(true, false, wxDocManager::GetDocumentManager(), nullptr, qmID_MAIN_FRAME, "test",
                           wxPoint(0, 0), wxSize(800, 600), wxDEFAULT_FRAME_STYLE);
}

void CloseToolBookTestFrame(qmMainFrame* frame)
{
    // Destroy only schedules the deletion, and the idle pass carries it out before the test's host
    // and hooks go.
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

// The adapter holds one kind of book at a time, so a null notebook means that the captions are in
// the controller book.
wxArrayString ToolBookCaptions(const qmTopLevelToolBook& book)
{
    wxArrayString captions;
    for (size_t index = 0; index < book.GetPageCount(); ++index)
        captions.Add(book.GetNotebook() ? book.GetNotebook()->GetPageText(index)
                                        : book.GetControllerBook()->GetPageText(index));
    return captions;
}

// One string compares names and order together, and a failure prints the whole row.
wxString ToolBookJoin(const wxArrayString& texts)
{
    return wxJoin(texts, ',');
}

wxWindow* ToolBookPage(qmMainFrame* frame, const char* caption)
{
    qmTopLevelToolBook* book = frame->GetToolBook();
    return book->GetPage(book->FindPageByCaption(caption));
}
} // namespace

// Starts in tabs mode and checks the page order, the ids that may be dragged, the list of tools
// and the adapter without a book.
TEST(MainFrameToolBook, TabsModeHasEveryToolPageAndDragsOnlyToolIds)
{
    qmMainWindowTestHost host;
    qmMainFrame* frame = MakeToolBookTestFrame();
    qmTopLevelToolBook* book = frame->GetToolBook();
    ASSERT_TRUE(book && book->GetNotebook());
    EXPECT_EQ("Home,Plotweave,Scrapbook,Journal,Notebook,Pinboard,Cookies,Names,Web", ToolBookJoin(ToolBookCaptions(*book)));
    EXPECT_EQ(0, book->GetSelection());
    EXPECT_EQ(book->GetNotebook(), book->GetBookWindow());
    EXPECT_EQ(wxID_ANY != ToolBookPage(frame, "Pinboard")->GetId(), true);
    EXPECT_EQ(qmID_WEB_BROWSER_WINDOW, ToolBookPage(frame, "Web")->GetId());
    // The pane has the same name in both modes, as the test that switches them checks for the
    // controller book.
    EXPECT_EQ("Quillmere", frame->GetAuiManager().GetPane(book->GetNotebook()).name);

    auto* notebook = wxDynamicCast(book->GetNotebook(), qmAuiNotebook);
    ASSERT_TRUE(notebook);
    // Runs one id past each end of the accepted range, so 3499 and 3510 must be refused and the
    // ten ids from 3500 to 3509 accepted.
    for (int id = 3499; id <= 3510; ++id)
        EXPECT_EQ(id >= 3500 && id <= 3509, notebook->GetAcceptedIds().Index(id) != wxNOT_FOUND) << id;

    // This list is not the row of tabs: it has its own order and also names Support and Bookshelf,
    // which are not among the tabs. Captions and pictures go together by index, so their counts
    // must agree.
    EXPECT_EQ("Home,Plotweave,Scrapbook,Journal,Notebook,Cookies,Web,Names,Support,Bookshelf,Pinboard",
              ToolBookJoin(frame->m_toolCaptions));
    ASSERT_EQ(frame->m_toolCaptions.GetCount(), frame->m_toolBitmaps.size());
    EXPECT_EQ(wxSize(24, 24), frame->m_toolBitmaps[0]->GetSize());

    // Tab pictures on and off; "Support" has no page and is skipped.
    frame->ShowToolTabIcons(true);
    EXPECT_TRUE(notebook->GetPageBitmap(0).IsOk());
    frame->ShowToolTabIcons(false);
    EXPECT_FALSE(notebook->GetPageBitmap(0).IsOk());

    // The adapter's page operations, and none without a book.
    const size_t pages = book->GetPageCount();
    // Positions run from 0 to pages - 1, so both this one and -1 lie just outside and must be
    // refused without touching a page.
    EXPECT_FALSE(book->RemovePage(int(pages)));
    EXPECT_FALSE(book->DeletePage(-1));
    // With neither kind of book the adapter still answers, with false, -1 or null.
    qmTopLevelToolBook empty(nullptr, nullptr);
    EXPECT_FALSE(empty.AddPage(frame, "x", false, nullptr));
    EXPECT_EQ(-1, empty.GetSelection());
    EXPECT_EQ(nullptr, empty.GetCurrentPage());
    EXPECT_EQ(nullptr, empty.GetBookWindow());
    EXPECT_EQ(-1, empty.FindPageByCaption("Home"));
    CloseToolBookTestFrame(frame);
}

TEST(MainFrameToolBook, PageSelectorModeLeavesTheDesktopToolsOutAndTheWebWithTheSetting)
{
    qmMainWindowTestHost host("[Browser]\nUseInternalBrowser=0\n");
    // Set before the frame is made, because the book is built in the mode it finds then.
    host.settings.m_useToolTabs = false;
    qmMainFrame* frame = MakeToolBookTestFrame();
    qmTopLevelToolBook* book = frame->GetToolBook();
    ASSERT_TRUE(book && book->GetControllerBook());
    EXPECT_EQ(nullptr, book->GetNotebook());
    // Journal, Notebook, Cookies and Names are left out by the mode, and Web by the browser
    // setting above.
    EXPECT_EQ("Home,Plotweave,Scrapbook,Pinboard", ToolBookJoin(ToolBookCaptions(*book)));
    // No tab pictures without tabs.
    frame->ShowToolTabIcons(true);
    CloseToolBookTestFrame(frame);
}

// Goes to the page selector and back with the same windows. Nine pages become five in the main
// book and four on the desktop, and all nine must return.
TEST(MainFrameToolBook, SwitchingModesMovesTheToolWindowsAndSelectsHomeEachTime)
{
    qmMainWindowTestHost host;
    ToolBookTestHooks hooks;
    qmMainFrame* frame = MakeToolBookTestFrame();
    qmTopLevelToolBook* book = frame->GetToolBook();
    // The frame picks the windows to move by these members, so they are pointed at its pages
    // before the switch.
    frame->m_homeWindow = ToolBookPage(frame, "Home");
    frame->m_journalContainer = ToolBookPage(frame, "Journal");
    frame->m_notebookContainer = ToolBookPage(frame, "Notebook");
    frame->m_cookiesWindow = ToolBookPage(frame, "Cookies");
    frame->m_nameGeneratorWindow = ToolBookPage(frame, "Names");
    // The window pointers are kept to show at the end that the pages were moved and not made anew.
    std::vector<wxWindow*> windows;
    for (size_t index = 0; index < book->GetPageCount(); ++index)
        windows.push_back(book->GetPage(int(index)));
    // Any page but the first, so that the selection of 0 after the switch is a real change.
    book->SetSelection(3);

    book->SetUseToolTabs(false);
    ASSERT_TRUE(book->GetControllerBook());
    EXPECT_EQ(nullptr, book->GetNotebook());
    EXPECT_EQ("Home,Plotweave,Scrapbook,Pinboard,Web", ToolBookJoin(ToolBookCaptions(*book)));
    EXPECT_EQ(0, book->GetSelection());
    ASSERT_TRUE(hooks.desktop);
    // In the order journal, notebook, cookies, names; the first and the last are checked.
    ASSERT_EQ(4u, hooks.desktop->GetPageCount());
    EXPECT_EQ(frame->m_journalContainer, hooks.desktop->GetPage(0));
    EXPECT_EQ(frame->m_nameGeneratorWindow, hooks.desktop->GetPage(3));
    // A page must be a child of the book that holds it, so the switch has to give it a new parent
    // as well as a new place.
    EXPECT_EQ(hooks.desktop, frame->m_journalContainer->GetParent());
    EXPECT_TRUE(hooks.desktopFlags[frame->m_journalContainer]);
    EXPECT_TRUE(hooks.desktopFlags[frame->m_notebookContainer]);
    EXPECT_TRUE(hooks.desktopFlags[frame->m_nameGeneratorWindow]);
    EXPECT_EQ("Quillmere", frame->GetAuiManager().GetPane(book->GetControllerBook()).name);

    // The mode in force: nothing happens.
    wxExternalControllerBook* controller = book->GetControllerBook();
    book->SetUseToolTabs(false);
    // The same pointer shows that the book was not built again.
    EXPECT_EQ(controller, book->GetControllerBook());

    book->SetSelection(2);
    book->SetUseToolTabs(true);
    ASSERT_TRUE(book->GetNotebook());
    EXPECT_EQ(nullptr, book->GetControllerBook());
    // The desktop book is gone, and the hook has checked that it was empty by then.
    EXPECT_EQ(nullptr, hooks.desktop);
    // The five pages that stayed come first and the four from the desktop are added behind them,
    // so the order differs from that of a new frame.
    EXPECT_EQ("Home,Plotweave,Scrapbook,Pinboard,Web,Journal,Notebook,Cookies,Names",
              ToolBookJoin(ToolBookCaptions(*book)));
    EXPECT_EQ(0, book->GetSelection());
    // The flag was seen true above, so false here comes from a call and not from an entry the map
    // has just made.
    EXPECT_FALSE(hooks.desktopFlags[frame->m_journalContainer]);
    for (wxWindow* window : windows)
        EXPECT_NE(-1, book->FindPage(window));
    EXPECT_EQ(book->GetNotebook(), frame->m_journalContainer->GetParent());
    CloseToolBookTestFrame(frame);
}

// First without any book tool, where each call must do nothing, then with two containers set.
TEST(MainFrameServices, AccessorsAnswerNoneWithoutToolsAndFontsReachTheBooks)
{
    qmMainWindowTestHost host("[Aesthetics]\nJournalFont=10,74,90,90,0,Serif\n");
    ToolBookTestHooks hooks;
    qmMainFrame* frame = MakeToolBookTestFrame();
    EXPECT_EQ(nullptr, frame->GetPlotweaveView());
    EXPECT_EQ(nullptr, frame->GetJournalWindow());
    EXPECT_EQ(nullptr, frame->GetNotebookWindow());
    EXPECT_FALSE(frame->AddToFavourites("/tmp/a.pvk"));
    EXPECT_TRUE(frame->GetHelpController());
    frame->ApplyEditorSettings();
    frame->ApplyJournalFont();
    frame->ApplyNotebookFont();
    frame->UpdateWorkspacesMenu();
    frame->RefreshGlobalSearchCategories();
    // The journal font is stored, but with no container there is no window to give it to.
    EXPECT_TRUE(hooks.fonts.empty());

    frame->m_journalContainer = ToolBookPage(frame, "Journal");
    frame->m_notebookContainer = ToolBookPage(frame, "Notebook");
    EXPECT_EQ(frame->m_journalContainer, frame->GetJournalWindow());
    frame->ApplyJournalFont();
    // No notebook font stored: the notebook keeps its own.
    frame->ApplyNotebookFont();
    // Counted before the map is indexed, since looking up an absent window would add an entry. The
    // single entry is the journal's.
    ASSERT_EQ(1u, hooks.fonts.size());
    EXPECT_TRUE(hooks.fonts[frame->m_journalContainer].IsOk());
    EXPECT_EQ(10, hooks.fonts[frame->m_journalContainer].GetPointSize());
    CloseToolBookTestFrame(frame);
}

TEST(MainFrameToolBook, ShowBesideHomeSplitsOnceAndSelectsThePage)
{
    qmMainWindowTestHost host;
    qmMainFrame* frame = MakeToolBookTestFrame();
    // Screen positions are compared below, so the frame has to be shown and laid out.
    frame->Show();
    auto* notebook = wxDynamicCast(frame->GetToolBook()->GetNotebook(), qmAuiNotebook);
    ASSERT_TRUE(notebook);
    wxWindow* home = ToolBookPage(frame, "Home");
    wxWindow* scrapbook = ToolBookPage(frame, "Scrapbook");
    wxWindow* outliner = ToolBookPage(frame, "Plotweave");
    // Gives the tab row a page stands in, or null if it is not in the notebook. Pages in the same
    // row share one control, so comparing pointers tells whether a split took place.
    const auto tabRowOf = [notebook](wxWindow* page) {
        wxAuiTabCtrl* tabs = nullptr;
        int index = 0;
        return notebook->FindTab(page, &tabs, &index) ? tabs : nullptr;
    };
    // Both start in one row; otherwise the difference after the call would prove nothing.
    ASSERT_EQ(tabRowOf(home), tabRowOf(scrapbook));

    EXPECT_TRUE(notebook->ShowBesideHome(scrapbook));
    EXPECT_NE(tabRowOf(home), tabRowOf(scrapbook)) << "split off beside the home page";
    EXPECT_EQ(notebook->GetPageIndex(scrapbook), notebook->GetSelection());
    EXPECT_LT(scrapbook->GetScreenPosition().x, home->GetScreenPosition().x) << "on the left";

    // Once split, a further page joins the row it is in instead of splitting again.
    wxAuiTabCtrl* outlinerRow = tabRowOf(outliner);
    EXPECT_TRUE(notebook->ShowBesideHome(outliner));
    EXPECT_EQ(outlinerRow, tabRowOf(outliner));
    EXPECT_EQ(notebook->GetPageIndex(outliner), notebook->GetSelection());

    // A window that is not a page is refused. The panel is a child of the frame and goes with it.
    EXPECT_FALSE(notebook->ShowBesideHome(new wxPanel(frame)));
    EXPECT_FALSE(notebook->ShowBesideHome(nullptr));
    // Without a home page there is nothing to stand beside.
    notebook->SetPageText(size_t(notebook->GetPageIndex(home)), "Start");
    EXPECT_FALSE(notebook->ShowBesideHome(scrapbook));
    CloseToolBookTestFrame(frame);
}

// A page given the keys while the main window is not active (a tool chosen before the desktop gave the
// window the focus) still names them as its own once a switch has hidden it. The switch takes them to the
// page it brings forward, so that idle time, which follows the keys to their page, does not take the
// writer back to the hidden page; in both book modes.
TEST(MainFrameToolBook, ASwitchTakesTheKeysFromThePageItHides)
{
    for (const bool tabs : {false, true})
    {
        SCOPED_TRACE(tabs ? "tabs" : "page selector");
        // Each mode gets its own host and frame, so nothing is carried over from the first pass to
        // the second.
        qmMainWindowTestHost host;
        host.settings.m_useToolTabs = tabs;
        qmMainFrame* frame = MakeToolBookTestFrame();
        frame->Show();
        qmTopLevelToolBook* book = frame->GetToolBook();
        wxWindow* pinboard = ToolBookPage(frame, "Pinboard");
        wxWindow* outliner = ToolBookPage(frame, "Plotweave");
        ASSERT_TRUE(pinboard && outliner);
        auto* field = new wxTextCtrl(pinboard, wxID_ANY);
        // Pinboard has to be the page in front before its field can take the focus.
        book->SetSelection(book->FindPage(pinboard));
        field->SetFocus();
        // Some displays give no window the focus, and the test would then prove nothing. The frame
        // is closed first, because GTEST_SKIP leaves the test at once.
        if (wxWindow::FindFocus() != field)
        {
            CloseToolBookTestFrame(frame);
            GTEST_SKIP() << "no keyboard focus on this display";
        }

        book->SetSelection(book->FindPage(outliner));
        EXPECT_FALSE(wxIsAncestorOf(pinboard, wxWindow::FindFocus())) << "the keys stayed on the hidden page";
        // Sent by hand, so the frame's idle handling runs at exactly this point. Had the focus
        // stayed in the pinboard field, it would bring that page back in front of the outliner.
        wxIdleEvent idle;
        frame->ProcessWindowEvent(idle);
        EXPECT_EQ(outliner, book->GetCurrentPage());
        CloseToolBookTestFrame(frame);
    }
}
