// The scrapbook in front as the writer meets it: a click on a document's tab moves the tree's selection to
// that scrap, the tab menu closes the document whose tab was right-clicked, the New Scrap dialog shows every
// kind at once, and the status bar holds no news of the outliner while the scrapbook is in front.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "mainwindow/toolbook.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "projects/containers.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "projects/tabctrl.h"
#include "support/dialoganswerer.h"
#include "support/fakewebbrowser.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include <vector>

namespace
{
const int kScrapbookFrontAddTextScrap = 1223;
const int kScrapbookFrontAddWebLink = 1225;
const int kScrapbookFrontAddFolder = 1226;
const int kScrapbookFrontNewScrapDialog = 700;
const int kScrapbookFrontNewScrapKinds = 650;

// Keeps tabbed documents on for the scenario and puts the writer's choice back after it.
class ScrapbookFrontTabbedDocuments
{
public:
    ScrapbookFrontTabbedDocuments() : m_was(pmProjectManager::GetProjectManager()->GetMultiDocumentMode())
    {
        pmProjectManager::GetProjectManager()->SetMultiDocumentMode(true);
    }
    ~ScrapbookFrontTabbedDocuments() { pmProjectManager::GetProjectManager()->SetMultiDocumentMode(m_was); }

private:
    bool m_was;
};

// A scrap added on the scrapbook's top by the command (Add Web Link Scrap unless another is given): the
// new scrap, or null.
pmDocument* ScrapbookFrontAddLink(pmProject* project, int command = kScrapbookFrontAddWebLink)
{
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    if (!qmProgramCommand(command))
        return nullptr;
    qmSettleWindows();
    return project->GetRootNode()->GetChildren().GetLast()->GetData();
}

// The tab control of the documents' container that shows the scrap, or null.
pmDocumentTabCtrl* ScrapbookFrontTabsOf(pmDocument* scrap)
{
    pmContainerWindow* pane = scrap && scrap->GetView() ? scrap->GetView()->GetContainer() : nullptr;
    auto* multi = pane ? wxDynamicCast(pane->GetParent(), pmMultiDocumentContainerWindow) : nullptr;
    return multi && multi->GetNavigationBar() ? multi->GetNavigationBar()->GetTabCtrl() : nullptr;
}

// The middle of the scrap's tab (client coordinates of its tab control), or wxDefaultPosition.
wxPoint ScrapbookFrontTabPoint(pmDocument* scrap)
{
    pmContainerWindow* pane = scrap->GetView() ? scrap->GetView()->GetContainer() : nullptr;
    auto* multi = pane ? wxDynamicCast(pane->GetParent(), pmMultiDocumentContainerWindow) : nullptr;
    wxRect tab;
    if (!multi || !ScrapbookFrontTabsOf(scrap)->GetItemRect(multi->IndexOf(pane), tab) || tab.IsEmpty())
        return wxDefaultPosition;
    return wxPoint(tab.x + tab.width / 2, tab.y + tab.height / 2);
}

// A real right click on the scrap's tab; in the menu that stays once the button is up, Down and Return choose
// its first item. The labels of the menu shown.
wxArrayString ScrapbookFrontChooseFromTabMenu(pmDocument* scrap)
{
    pmDocumentTabCtrl* tabs = ScrapbookFrontTabsOf(scrap);
    const wxPoint at = ScrapbookFrontTabPoint(scrap);
    if (!tabs || at == wxDefaultPosition)
        return wxArrayString();
    return qmRightClickMenu(tabs, at, {WXK_DOWN, WXK_RETURN});
}
// A new scrapbook of that name with three text scraps, each open (on tabs when the tabs are on), the last
// in front; fewer in scraps when a step failed.
void ScrapbookFrontThreeTextScraps(const wxString& name, std::vector<pmDocument*>& scraps)
{
    pmProject* project = qmProgramNewScrapbook(name);
    ASSERT_NE(nullptr, project);
    for (int i = 0; i < 3; ++i)
    {
        pmDocument* scrap = ScrapbookFrontAddLink(project, kScrapbookFrontAddTextScrap);
        ASSERT_NE(nullptr, scrap);
        ASSERT_NE(nullptr, scrap->GetView());
        scraps.push_back(scrap);
    }
}
} // namespace

TEST_F(WriterFirstHour, ClickingADocumentTabSelectsItsScrapInTheTree)
{
    qmFakeWebBrowser browser;
    ScrapbookFrontTabbedDocuments tabbed;
    pmProject* project = qmProgramNewScrapbook(wxT("Tabs.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* first = ScrapbookFrontAddLink(project);
    ASSERT_NE(nullptr, first);
    pmDocument* second = ScrapbookFrontAddLink(project);
    ASSERT_NE(nullptr, second);
    ASSERT_NE(nullptr, first->GetView());
    ASSERT_NE(nullptr, second->GetView());
    pmTreeCtrl* tree = pmProjectManager::GetProjectManager()->GetTreeCtrl();
    ASSERT_EQ(second, tree->GetItemDocument(tree->GetSelection()));

    pmContainerWindow* pane = first->GetView()->GetContainer();
    auto* multi = pane ? wxDynamicCast(pane->GetParent(), pmMultiDocumentContainerWindow) : nullptr;
    ASSERT_NE(nullptr, multi);
    auto* tabs = wxDynamicCast(multi->FindWindow(wxT("tabCtrl")), pmTabCtrl);
    ASSERT_NE(nullptr, tabs);
    const int index = multi->IndexOf(pane);
    ASSERT_GE(index, 0);
    wxRect tab;
    tabs->GetItemRect(index, tab);
    ASSERT_FALSE(tab.IsEmpty());
    qmClickWindow(tabs, wxPoint(tab.x + tab.width / 2, tab.y + tab.height / 2));

    ASSERT_TRUE(qmProgramSettleUntil([&] { return multi->GetCurrentContainer() == pane; }))
        << "the click did not bring the tab's document forward";
    EXPECT_EQ(first, tree->GetItemDocument(tree->GetSelection())) << "the tree kept the other scrap selected";
    qmProgramSaveAndCloseAll();
}

// Three text scraps on tabs, the last in front. "Close Document" from the menu of a tab behind the one in
// front closes that tab's scrap, and the others stay open; the same from the tab in front closes that one.
// Each time the tree then selects the scrap in front.
TEST_F(WriterFirstHour, TheTabMenuClosesTheDocumentWhoseTabWasRightClicked)
{
    ScrapbookFrontTabbedDocuments tabbed;
    std::vector<pmDocument*> scraps;
    ScrapbookFrontThreeTextScraps(wxT("TabMenu.qms"), scraps);
    ASSERT_EQ(3u, scraps.size());
    pmDocumentTabCtrl* tabs = ScrapbookFrontTabsOf(scraps[0]);
    ASSERT_NE(nullptr, tabs);
    ASSERT_EQ(3, tabs->GetItemCount());
    auto* multi = wxDynamicCast(scraps[0]->GetView()->GetContainer()->GetParent(), pmMultiDocumentContainerWindow);
    ASSERT_NE(nullptr, multi);
    pmTreeCtrl* tree = pmProjectManager::GetProjectManager()->GetTreeCtrl();

    const struct
    {
        const char* clicked;
        size_t scrap;                  // whose tab is right-clicked
        std::vector<size_t> stillOpen; // the scraps left open afterwards
    } rows[] = {{"a tab behind", 0, {1, 2}}, {"the tab in front", 2, {1}}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.clicked);
        const int before = tabs->GetItemCount();
        const wxArrayString labels = ScrapbookFrontChooseFromTabMenu(scraps[row.scrap]);
        ASSERT_EQ(1u, labels.size());
        EXPECT_EQ(wxT("Close Document"), labels[0]);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return scraps[row.scrap]->GetView() == nullptr; }))
            << "the right-clicked scrap is still open";
        for (size_t open : row.stillOpen)
            EXPECT_NE(nullptr, scraps[open]->GetView()) << "scrap " << open << " was closed instead";
        EXPECT_EQ(before - 1, tabs->GetItemCount());
        // The tree follows the document now in front, not the one closed.
        pmView* front = multi->GetCurrentContainer() ? multi->GetCurrentContainer()->GetCurrentView() : nullptr;
        ASSERT_NE(nullptr, front);
        EXPECT_EQ(front->GetDocument(), tree->GetItemDocument(tree->GetSelection()));
    }
    qmProgramSaveAndCloseAll();
}

// Three text scraps on tabs and a folder scrap, whose page has no tab, in front. A click on the tab shown
// last before the folder brings its scrap back, as a click on any other tab does. "Close Document" from a
// tab's menu closes that tab's scrap, never the folder's page, and no empty pane is left: with the last tab
// closed the folder's page is shown again.
TEST_F(WriterFirstHour, ATabClickWithAFoldersPageInFrontShowsItsDocument)
{
    ScrapbookFrontTabbedDocuments tabbed;
    std::vector<pmDocument*> scraps;
    ScrapbookFrontThreeTextScraps(wxT("TabsAndFolder.qms"), scraps);
    ASSERT_EQ(3u, scraps.size());
    pmProject* project = scraps[0]->GetProject();
    pmDocument* folder = ScrapbookFrontAddLink(project, kScrapbookFrontAddFolder);
    ASSERT_NE(nullptr, folder);
    ASSERT_NE(nullptr, folder->GetView());
    pmDocumentTabCtrl* tabs = ScrapbookFrontTabsOf(scraps[0]);
    ASSERT_NE(nullptr, tabs);
    auto* multi = wxDynamicCast(scraps[0]->GetView()->GetContainer()->GetParent(), pmMultiDocumentContainerWindow);
    ASSERT_NE(nullptr, multi);
    ASSERT_EQ(multi->GetSingleContainer(), multi->GetCurrentContainer()) << "the folder's page is not in front";
    EXPECT_EQ(3, tabs->GetItemCount()) << "the folder got a tab";
    EXPECT_EQ(-1, tabs->GetSelection()) << "a tab is marked while the folder's page is in front";
    pmTreeCtrl* tree = pmProjectManager::GetProjectManager()->GetTreeCtrl();
    const auto frontDocument = [&]() -> pmDocument* {
        pmView* view = multi->GetCurrentContainer() ? multi->GetCurrentContainer()->GetCurrentView() : nullptr;
        return view ? view->GetDocument() : nullptr;
    };
    const auto showFolder = [&] {
        tree->SelectItem(folder->GetTreeItem());
        return qmProgramSettleUntil([&] { return frontDocument() == folder; });
    };

    // A click on each tab, the last shown one first, with the folder's page in front each time.
    for (size_t i : {size_t(2), size_t(0)})
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(showFolder());
        qmClickWindow(tabs, ScrapbookFrontTabPoint(scraps[i]));
        EXPECT_TRUE(qmProgramSettleUntil([&] { return frontDocument() == scraps[i]; }))
            << "the tab click left the folder's page in front";
        EXPECT_EQ(scraps[i], tree->GetItemDocument(tree->GetSelection()));
    }

    // The tab menu's Close Document with the folder's page in front closes the tab's scrap, until none is
    // left; the pane always shows a page.
    for (size_t i : {size_t(2), size_t(1), size_t(0)})
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(showFolder());
        const wxArrayString labels = ScrapbookFrontChooseFromTabMenu(scraps[i]);
        ASSERT_EQ(1u, labels.size());
        EXPECT_TRUE(qmProgramSettleUntil([&] { return scraps[i]->GetView() == nullptr; }))
            << "the right-clicked scrap is still open";
        EXPECT_NE(nullptr, folder->GetView()) << "the folder's page was closed instead";
        ASSERT_NE(nullptr, frontDocument()) << "an empty pane was left";
        EXPECT_TRUE(multi->GetCurrentContainer()->IsShown());
    }
    EXPECT_EQ(folder, frontDocument());
    qmProgramSaveAndCloseAll();
}

// Three text scraps on tabs, the last in front. A plain click on a tab only brings its scrap forward. A
// press on the tab row, a drag of the mouse and the release take a document out of the main window into
// a frame of its own where it was dropped: pressed on a tab behind, that tab's document (the press
// selects it first); pressed on the empty row beside the tabs, the document in front. Closing that frame
// puts the document back among the tabs.
TEST_F(WriterFirstHour, DraggingOnTheTabRowTakesADocumentIntoAFrameOfItsOwn)
{
    ScrapbookFrontTabbedDocuments tabbed;
    std::vector<pmDocument*> scraps;
    ScrapbookFrontThreeTextScraps(wxT("TabDrag.qms"), scraps);
    ASSERT_EQ(3u, scraps.size());
    pmDocumentTabCtrl* tabs = ScrapbookFrontTabsOf(scraps[0]);
    ASSERT_NE(nullptr, tabs);
    auto* multi = wxDynamicCast(scraps[0]->GetView()->GetContainer()->GetParent(), pmMultiDocumentContainerWindow);
    ASSERT_NE(nullptr, multi);
    const auto front = [multi]() -> pmDocument* {
        pmView* view = multi->GetCurrentContainer() ? multi->GetCurrentContainer()->GetCurrentView() : nullptr;
        return view ? view->GetDocument() : nullptr;
    };
    ASSERT_EQ(scraps[2], front());
    const size_t windowsBefore = wxTopLevelWindows.GetCount();

    // A plain click on the first tab: that scrap comes forward, nothing leaves the main window.
    qmClickWindow(tabs, ScrapbookFrontTabPoint(scraps[0]));
    ASSERT_TRUE(qmProgramSettleUntil([&] { return front() == scraps[0]; })) << "the click did not change the tab";
    for (pmDocument* scrap : scraps)
        EXPECT_TRUE(scrap->GetView() && scrap->GetView()->IsInMainFrame()) << scrap->GetTitle() << " left";
    EXPECT_EQ(3, tabs->GetItemCount());
    EXPECT_EQ(windowsBefore, wxTopLevelWindows.GetCount()) << "a click opened a window";

    const struct
    {
        const char* pressed;
        int tab; // the scrap whose tab is pressed, or -1: the empty row to the right of the tabs
    } rows[] = {{"on the tab of a scrap behind", 1}, {"beside the tabs", -1}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.pressed);
        pmDocument* leaving = row.tab >= 0 ? scraps[row.tab] : front();
        ASSERT_NE(nullptr, leaving);
        wxPoint press = ScrapbookFrontTabPoint(leaving);
        ASSERT_NE(wxDefaultPosition, press);
        if (row.tab < 0)
        {
            wxRect last;
            ASSERT_TRUE(tabs->GetItemRect(tabs->GetItemCount() - 1, last));
            press.x = last.GetRight() + 60;
            ASSERT_LT(press.x, tabs->GetClientSize().x);
            ASSERT_EQ(-1, tabs->HitTest(press));
        }
        else
            ASSERT_NE(leaving, front());
        const int tabsBefore = tabs->GetItemCount();
        // Down and to the right: the dropped place keeps its title bar on the screen.
        const wxPoint offset(40, 30);
        const wxRect dropped(multi->ClientToScreen(wxPoint(0, 0)) + offset, multi->GetSize());
        qmDragInWindow(tabs, press, press + offset);

        ASSERT_TRUE(qmProgramSettleUntil([&] { return leaving->GetView() && !leaving->GetView()->IsInMainFrame(); }))
            << "the document stayed in the main window";
        wxFrame* own = leaving->GetView()->GetFrame();
        ASSERT_NE(nullptr, own);
        EXPECT_NE(pmProjectManager::GetProjectManager()->GetFrame(), own);
        EXPECT_TRUE(own->IsShown());
        EXPECT_EQ(own, wxGetTopLevelParent(leaving->GetView()->GetContainer())) << "the frame does not show it";
        EXPECT_EQ(dropped.GetPosition(), own->GetPosition()) << "not put where it was dropped";
        EXPECT_EQ(tabsBefore - 1, tabs->GetItemCount());
        for (pmDocument* scrap : scraps)
            if (scrap != leaving)
                EXPECT_TRUE(scrap->GetView() && scrap->GetView()->IsInMainFrame()) << scrap->GetTitle() << " left";

        // The frame lies over the tab row now: its close box puts the document back among the tabs.
        own->Close();
        ASSERT_TRUE(qmProgramSettleUntil([&] { return leaving->GetView() && leaving->GetView()->IsInMainFrame(); }))
            << "closing the frame did not bring the document back";
        EXPECT_EQ(tabsBefore, tabs->GetItemCount());
    }
    qmProgramSaveAndCloseAll();
}

TEST_F(WriterFirstHour, TheNewScrapDialogShowsEveryKindWithoutScrolling)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Kinds.qms"));
    ASSERT_NE(nullptr, project);
    unsigned kinds = 0;
    int inSight = 0;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        qmSettleWindows();
        if (auto* list = wxDynamicCast(shown.FindWindow(kScrapbookFrontNewScrapKinds), wxListBox))
        {
            kinds = list->GetCount();
            inSight = list->GetCountPerPage();
        }
        shown.EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(qmProgramCommand(kScrapbookFrontNewScrapDialog));
    ASSERT_GT(kinds, 4u) << "the scrapbook offers fewer kinds than the list shows anyway";
    EXPECT_GE(inSight, static_cast<int>(kinds)) << "only " << inSight << " of " << kinds << " kinds in sight";
    qmProgramSaveAndCloseAll();
}

TEST_F(WriterFirstHour, TheStatusBarShowsTheOutlinersCardCountsOnlyWithTheOutlinerInFront)
{
    ASSERT_NE(nullptr, qmProgramShowOutline());
    wxStatusBar* bar = qmProgramMainFrame().GetStatusBar();
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(qmProgramSettleUntil([bar] { return bar->GetStatusText(1).StartsWith(wxT("Level ")); }))
        << "the outliner in front, the status bar says \"" << bar->GetStatusText(1) << "\"";
    const wxString counts = bar->GetStatusText(1);

    // Alt+3 and Alt+2, the writer's keys for the scrapbook's page and the outliner's.
    qmPressKey('3', wxMOD_ALT);
    ASSERT_TRUE(qmProgramSettleUntil([] {
        return qmProgramMainFrame().GetToolBook()->GetCurrentPage() == qmProgramMainFrame().GetScrapbookWindow();
    }));
    EXPECT_TRUE(qmProgramSettleUntil([bar] { return bar->GetStatusText(1).empty(); }))
        << "the scrapbook in front, the status bar says \"" << bar->GetStatusText(1) << "\"";
    // Nor does the outline's own refresh (after a change made from another tool) bring them back.
    qmProgramOutline()->GetViewLink()->UpdateStatusText();
    EXPECT_TRUE(bar->GetStatusText(1).empty()) << "the outline wrote \"" << bar->GetStatusText(1) << "\"";

    qmPressKey('2', wxMOD_ALT);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return bar->GetStatusText(1) == counts; }))
        << "the outliner back in front, the status bar says \"" << bar->GetStatusText(1) << "\"";
}
