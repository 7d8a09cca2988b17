// The scrapbook in front as the writer meets it: a click on a document's tab moves the tree's selection to
// that scrap, the New Scrap dialog shows every kind at once, and the status bar holds no news of the
// outliner while the scrapbook is in front.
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
#include <wx/listbox.h>
#include <wx/statusbr.h>

namespace
{
const int kScrapbookFrontAddWebLink = 1225;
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

// Add Web Link Scrap on the scrapbook's top: the new scrap, or null.
pmDocument* ScrapbookFrontAddLink(pmProject* project)
{
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    if (!qmProgramCommand(kScrapbookFrontAddWebLink))
        return nullptr;
    qmSettleWindows();
    return project->GetRootNode()->GetChildren().GetLast()->GetData();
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
