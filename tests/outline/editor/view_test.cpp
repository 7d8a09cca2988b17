#include "editorfixtures.h"

#include "outline/editor/cardcanvas.h"
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/commands.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "outline/structure/dbinterface.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/html/htmlwin.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <memory>

namespace
{
// A project of two sheets: "Plot" (2 acts over 4 scenes, 2 tracks) and "Subplot" (3 columns, 1 level).
qmPlotweaveDocument* MakeTwoSheetProject()
{
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    document->SetProjectName("Harbour");
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    plot->SetName("Plot");
    BuildEditorTestSheet(plot, {2, 4}, 2);
    auto* subplot = new qmPlotweaveSheet("Subplot");
    BuildEditorTestSheet(subplot, {3}, 1);
    document->GetSheets().AddSheet(subplot);
    document->RecalcAllLevels();
    return document;
}

// The texts of the children of an item, comma-separated.
wxString ChildTexts(wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    wxString texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie))
        texts += (texts.empty() ? "" : ",") + tree->GetItemText(child);
    return texts;
}
} // namespace

TEST(OutlineViewText, ExcerptsOfTheDesignExamples)
{
    const wxString hundred(wxString('x', 99) + ".");
    const struct
    {
        wxString text;
        int length;
        wxString expected;
    } cases[] = {
        {"\n\nAbc\tdef\nghi", 80, "Abc def"},
        {"abcdefghij klmnop", 10, "abcdefghij..."},
        {"abcdefghi. klmnop", 10, "abcdefghi."},
        {"abcd      efghijkl", 10, "abcd..."},
        {hundred, 100, hundred},
        {"", 10, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeTextExcerpt(c.text, c.length), c.expected) << c.text;
}

TEST(OutlineViewText, StatusTextUsesTheSingularForExactlyOneCard)
{
    const struct
    {
        int level, shown, hidden;
        const char* expected;
    } cases[] = {
        {1, 1, 0, "Level 2: 1 visible card, 0 hidden cards"},
        {0, 0, 1, "Level 1: 0 visible cards, 1 hidden card"},
        {2, 5, 7, "Level 3: 5 visible cards, 7 hidden cards"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qmPlotweaveView::FormatStatusText(c.level, c.shown, c.hidden), c.expected);
}

TEST(OutlineViewText, PlainReportsAreEscapedInsideTheirPage)
{
    EXPECT_EQ(qmPlotweaveView::WrapTextAsHtml("a <b> & c"),
              "<HTML><HEAD></HEAD><BODY><PRE>a &lt;b&gt; &amp; c</PRE></BODY></HTML>");
    const struct
    {
        long scope;
        int flags;
    } scopes[] = {{0, 48}, {1, 560}, {2, 1072}, {3, 48}, {-1, 48}};
    for (const auto& s : scopes)
        EXPECT_EQ(qmReportPaneFlagsForScope(s.scope), s.flags) << s.scope;
}

TEST(OutlineView, ATwoSheetProjectOpensSwitchesLosesASheetAndCloses)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveWindows& windows = main.Windows();
    qmPlotweaveNotebook* sheets = windows.GetSheetsNotebook();
    qmPlotweaveContainerWindow* mainContainer = windows.GetMainSheetContainer();

    qmPlotweaveDocument* document = MakeTwoSheetProject();
    qmPlotweaveView* view = main.Open(document);
    ASSERT_NE(view, nullptr);
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    qmPlotweaveSheet* subplot = document->GetSheets().GetSheet(1);

    // Open: the first sheet takes the main page, the second gets a page of its own.
    EXPECT_EQ(main.Outline()->GetView(), view);
    EXPECT_EQ(view->GetFrame(), main.frame);
    ASSERT_EQ(sheets->GetPageCount(), 2u);
    EXPECT_EQ(sheets->GetPageText(0), "Plot");
    EXPECT_EQ(sheets->GetPageText(1), "Subplot");
    EXPECT_EQ(plot->GetPageWindow(), mainContainer);
    ASSERT_NE(subplot->GetPageWindow(), nullptr);
    EXPECT_EQ(subplot->GetPageWindow()->GetEditorWindow()->GetSheet(), subplot);
    EXPECT_EQ(view->GetCurrentSheet(), plot);
    EXPECT_EQ(view->GetCurrentLevel(), plot->GetLastLevel());
    EXPECT_EQ(windows.GetCurrentEditorWindow(), windows.GetMainEditorWindow());
    EXPECT_EQ(main.StatusText(1), "Level 2: 4 visible cards, 0 hidden cards");
    EXPECT_EQ(view->GetEditedCard(), plot->GetLastLevel()->GetTrack(0)->GetCards()[0]);
    // The docked card editor panes show that card.
    wxRichTextCtrl* summary = windows.GetSummaryTextCtrl(windows.GetEditWindows());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GetValue(), "1.0");
    EXPECT_EQ(windows.GetPaneTextCtrl(2, windows.GetEditWindows()), windows.GetContentTextCtrl(windows.GetEditWindows()));
    qmPlotweaveTreeViewWindow* tree = windows.GetOutlineTree();
    ASSERT_TRUE(tree->GetRootItem().IsOk());
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Harbour");
    EXPECT_EQ(tree->GetSheetName(), "Plot");

    // Switching to a level of the other sheet selects its page first.
    qmPlotweaveLevel* subLevel = subplot->GetFirstLevel();
    EXPECT_TRUE(view->SetCurrentLevel(subLevel, false, true));
    EXPECT_EQ(sheets->GetSelection(), 1);
    EXPECT_EQ(view->GetCurrentSheet(), subplot);
    EXPECT_EQ(view->GetCurrentLevel(), subLevel);
    EXPECT_EQ(windows.GetCurrentEditorWindow(), subplot->GetPageWindow()->GetEditorWindow());
    EXPECT_EQ(windows.GetCurrentEditorWindow()->GetLevel(), subLevel);
    EXPECT_EQ(main.StatusText(1), "Level 1: 3 visible cards, 0 hidden cards");
    EXPECT_EQ(tree->GetSheetName(), "Subplot");

    // And back through the sheets notebook, as a click on the tab does.
    sheets->SetSelection(0);
    EXPECT_EQ(view->GetCurrentSheet(), plot);
    EXPECT_EQ(windows.GetCurrentEditorWindow(), windows.GetMainEditorWindow());
    EXPECT_EQ(tree->GetSheetName(), "Plot");

    // The second sheet goes: its page with it, and nothing points at it.
    EXPECT_TRUE(view->RemoveSheetWindow(document, subplot, true));
    EXPECT_EQ(sheets->GetPageCount(), 1u);
    EXPECT_EQ(document->GetSheets().GetCount(), 1);
    EXPECT_EQ(windows.GetMainSheetContainer(), mainContainer);
    EXPECT_EQ(windows.GetMainEditorWindow(), mainContainer->GetEditorWindow());
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(view->RemoveSheetWindow(document, nullptr, true));

    // Closing restores the main page's caption and unbinds the window.
    main.Close(document);
    EXPECT_EQ(main.Outline()->GetView(), nullptr);
    ASSERT_EQ(sheets->GetPageCount(), 1u);
    EXPECT_EQ(sheets->GetPage(0), mainContainer);
    EXPECT_EQ(sheets->GetPageText(0), "Main Story");
    EXPECT_EQ(mainContainer->GetEditorWindow()->GetSheet(), nullptr);
    EXPECT_EQ(main.StatusText(1), "");
    EXPECT_EQ(windows.GetCurrentEditorWindow(), windows.GetMainEditorWindow());
}

TEST(OutlineView, RemovingTheFirstOfTwoSheetsMakesTheOtherPageTheMainOne)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveWindows& windows = main.Windows();
    qmPlotweaveDocument* document = MakeTwoSheetProject();
    qmPlotweaveView* view = main.Open(document);
    ASSERT_NE(view, nullptr);
    qmPlotweaveSheet* subplot = document->GetSheets().GetSheet(1);
    qmPlotweaveContainerWindow* subplotPage = subplot->GetPageWindow();

    EXPECT_TRUE(view->RemoveSheetWindow(document, document->GetSheets().GetSheet(0), true));
    EXPECT_EQ(windows.GetMainSheetContainer(), subplotPage);
    EXPECT_EQ(windows.GetMainEditorWindow(), subplotPage->GetEditorWindow());
    EXPECT_EQ(windows.GetSheetsNotebook()->GetPageCount(), 1u);

    // Closing leaves that page as the main one, captioned again, showing nothing.
    main.Close(document);
    EXPECT_EQ(windows.GetSheetsNotebook()->GetPage(0), subplotPage);
    EXPECT_EQ(windows.GetSheetsNotebook()->GetPageText(0), "Main Story");
    EXPECT_EQ(subplotPage->GetEditorWindow()->GetSheet(), nullptr);
}

// The standard template "Default" as the current one for the lifetime of the object.
class ViewTestReportTemplate
{
public:
    ViewTestReportTemplate() : m_template(qmPlotweaveReport::CreateStandardTemplate())
    {
        m_previousName = qmGetReportServices().GetCurrentReportTemplateName();
        qmGetReportServices().SetCurrentReportTemplateName(m_template->GetName());
    }
    ~ViewTestReportTemplate()
    {
        qmPlotweaveReport::RemoveTemplate(m_template);
        delete m_template;
        qmGetReportServices().SetCurrentReportTemplateName(m_previousName);
    }
    ViewTestReportTemplate(const ViewTestReportTemplate&) = delete;
    ViewTestReportTemplate& operator=(const ViewTestReportTemplate&) = delete;

private:
    qmPlotweaveReport* m_template;
    wxString m_previousName;
};

TEST(OutlineView, TheReportPaneShowsTheProjectItsScopeAndWaitsForARunUnderWay)
{
    EditorTestSettings settings;
    ViewTestReportTemplate reportTemplate;
    EditorTestMainWindow main;
    // A project made in memory, as a new one is: nobody has chosen what its reports cover.
    qmPlotweaveDocument* document = MakeTwoSheetProject();
    qmPlotweaveView* view = main.Open(document);
    ASSERT_NE(view, nullptr);
    wxHtmlWindow* report = main.Windows().GetReportWindow();
    ASSERT_NE(report, nullptr);
    qmPlotweaveCard* card = view->GetEditedCard();
    ASSERT_NE(card, nullptr);
    card->SetSummary("The lighthouse <keeper> & the storm");
    qmPlotweaveSheet* subplot = document->GetSheets().GetSheet(1);
    subplot->GetFirstLevel()->GetTrack(0)->GetCards()[0]->SetSummary("Smugglers' cove");

    // HTML, whole project: both sheets' cards.
    document->SetPendingRefresh(true);
    view->UpdateReportPane();
    wxString shown = report->ToText();
    EXPECT_NE(shown.Find("The lighthouse <keeper> & the storm"), wxNOT_FOUND) << shown;
    EXPECT_NE(shown.Find("Smugglers' cove"), wxNOT_FOUND) << shown;
    EXPECT_FALSE(document->IsRefreshPending());
    EXPECT_TRUE(document->IsCacheValid());

    // Plain text of the current sheet: the card text shown as text, not taken as markup.
    settings.bools["Misc/ReportPlainText"] = true;
    settings.longs["Misc/ReportScope"] = 1;
    view->UpdateReportPane();
    shown = report->ToText();
    EXPECT_NE(shown.Find("The lighthouse <keeper> & the storm"), wxNOT_FOUND) << shown;
    EXPECT_EQ(shown.Find("Smugglers' cove"), wxNOT_FOUND) << shown;

    // While another report run is under way the pane keeps its page and asks for a later refresh.
    card->SetSummary("Changed while printing");
    {
        qmReportBusyHolder busy;
        view->UpdateReportPane();
    }
    EXPECT_EQ(report->ToText(), shown);
    EXPECT_TRUE(document->IsRefreshPending());
    view->UpdateReportPane();
    EXPECT_NE(report->ToText().Find("Changed while printing"), wxNOT_FOUND);
    main.Close(document);
}

TEST(OutlineView, TheCurrentLevelWithoutForceChangesNothing)
{
    EditorTestSettings settings;
    EditorTestToolbarHost toolbars;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeTwoSheetProject();
    qmPlotweaveView* view = main.Open(document);
    ASSERT_NE(view, nullptr);
    qmPlotweaveTreeViewWindow* tree = main.Windows().GetOutlineTree();
    main.frame->SetStatusText("untouched", 1);
    tree->SetItemText(tree->GetRootItem(), "untouched");

    EXPECT_TRUE(view->SetCurrentLevel(view->GetCurrentLevel(), false, true));
    EXPECT_EQ(main.StatusText(1), "untouched");
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "untouched");

    EXPECT_TRUE(view->SetCurrentLevel(view->GetCurrentLevel(), true, true));
    EXPECT_EQ(main.StatusText(1), "Level 2: 4 visible cards, 0 hidden cards");
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Harbour");
    // The level control lists the shown sheet's levels with the current one selected.
    wxComboBox* choice = main.Windows().GetLevelChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(0), "Act");
    EXPECT_EQ(choice->GetSelection(), 1);
}

TEST(OutlineView, AProjectWithoutANameShowsItsFileNameAtTheTopOfTheTree)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeTwoSheetProject();
    qmPlotweaveView* view = main.Open(document);
    ASSERT_NE(view, nullptr);
    // As New Project leaves it: no name of its own, the file name the program gave it.
    document->SetProjectName(wxString());
    document->SetFilename("/stories/unnamed.pvk", false);
    view->RebuildOutlineTree();
    qmPlotweaveTreeViewWindow* tree = main.Windows().GetOutlineTree();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "unnamed");
    // Saved under a name: the tree follows the file.
    document->SetFilename("/stories/Night Ferry.pvk", true);
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Night Ferry");
    // A name of its own wins.
    document->SetProjectName("Harbour");
    view->RebuildOutlineTree();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Harbour");
}

TEST(OutlineView, TheTreeFlattensScenesAndFollowsInsertAndRemoveHints)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeTwoSheetProject();
    qmPlotweaveView* view = main.Open(document);
    ASSERT_NE(view, nullptr);
    qmPlotweaveTreeViewWindow* tree = main.Windows().GetOutlineTree();
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    const wxTreeItemId root = tree->GetRootItem();

    // Flattened: the scenes' cards hang under the acts, after the act's own card (card labels are numbers).
    EXPECT_EQ(ChildTexts(tree, root), "Act 1,Act 2");
    qmPlotweaveColumn* act1 = plot->GetFirstLevel()->GetColumns().GetColumn(0);
    const wxTreeItemId act1Item = qmTreeItemFromLong(act1->GetTreeItem());
    EXPECT_EQ(ChildTexts(tree, act1Item), "1: 0.0,1: 1.0,2: 1.1");

    // Not flattened: every column has its own item.
    settings.bools["Misc/OutlineFlattenScenes"] = false;
    view->RebuildOutlineTree();
    const wxTreeItemId act1Column = qmTreeItemFromLong(act1->GetTreeItem());
    EXPECT_EQ(ChildTexts(tree, act1Column), "1: 0.0,Scene 1,Scene 2");
    settings.bools.erase("Misc/OutlineFlattenScenes");
    view->RebuildOutlineTree();

    // A card inserted into the second scene comes right after its predecessor across columns.
    qmPlotweaveLevel* scenes = plot->GetLastLevel();
    qmPlotweaveCard* added = new qmPlotweaveCard;
    added->SetColumn(1);
    added->SetRow(1);
    added->SetSummary("new\nline");
    scenes->GetTrack(1)->AddCard(added);
    document->RecalcLevel(scenes);
    qmPlotweaveViewHint insert(103, added, nullptr, plot, scenes);
    EXPECT_FALSE(view->UpdateOutlineTreeForHint(insert));
    ASSERT_NE(added->GetTreeItem(), 0);
    EXPECT_EQ(ChildTexts(tree, qmTreeItemFromLong(act1->GetTreeItem())),
              "1: 0.0,1: 1.0,2: 1.1,2: new");

    // Removed again through its hint; a kind the tree does not know rebuilds it.
    qmPlotweaveViewHint removal(101, added, nullptr, plot, scenes);
    removal.SetFlag(added->GetTreeItem());
    EXPECT_FALSE(view->UpdateOutlineTreeForHint(removal));
    EXPECT_EQ(added->GetTreeItem(), 0);
    EXPECT_EQ(ChildTexts(tree, qmTreeItemFromLong(act1->GetTreeItem())), "1: 0.0,1: 1.0,2: 1.1");
    EXPECT_FALSE(view->UpdateOutlineTreeForHint(qmPlotweaveViewHint(110)));
    EXPECT_TRUE(view->UpdateOutlineTreeForHint(qmPlotweaveViewHint(111)));
    ASSERT_NE(added->GetTreeItem(), 0);
}

// A benchmark (run by hand with --gtest_also_run_disabled_tests): rebuilding the tree of about 5,000 cards.
TEST(OutlineViewBenchmark, DISABLED_RebuildTreeOfFiveThousandCards)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    BuildEditorTestSheet(document->GetSheets().GetSheet(0), {100, 2500}, 2);
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    for (int column = 0; column < 2500; ++column)
    {
        auto* card = new qmPlotweaveCard;
        card->SetColumn(column);
        card->SetRow(1);
        card->SetSummary(wxString::Format("A second card in column %d", column));
        sheet->GetLastLevel()->GetTrack(1)->AddCard(card);
    }
    document->RecalcAllLevels();
    qmPlotweaveView* view = main.Open(document);
    ASSERT_NE(view, nullptr);
    wxStopWatch watch;
    view->RebuildOutlineTree();
    const long elapsed = watch.Time();
    printf("Rebuilding the outline tree of %d cards: %ld ms\n", sheet->CountCards(), elapsed);
    EXPECT_EQ(main.Windows().GetOutlineTree()->GetCount(), 1u + 100u + 100u + 5000u);
}

// Writes the two-sheet project to the file named by QM_OUTLINE_FIXTURE (run by hand, to open it in the
// program and look at the outline tool).
TEST(OutlineViewFixture, DISABLED_WriteTheTwoSheetProject)
{
    wxString path;
    ASSERT_TRUE(wxGetEnv("QM_OUTLINE_FIXTURE", &path));
    qmInstallPlotweaveDBInterface();
    std::unique_ptr<qmPlotweaveDocument> document(MakeTwoSheetProject());
    EXPECT_TRUE(document->SaveFileSafely(path, false));
}

TEST(OutlineCanvas, VirtualSizeFollowsTheLastColumnTheLastTrackAndTheMasterRow)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeTwoSheetProject();
    document->GetVisualProperties().SetCardWidth(100);
    document->GetVisualProperties().SetCardHeight(60);
    ASSERT_NE(main.Open(document), nullptr);
    qmPlotweaveEditorWindow* canvas = main.Windows().GetMainEditorWindow();
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    ASSERT_EQ(scenes, document->GetSheets().GetSheet(0)->GetLastLevel());
    const int lastX = scenes->GetColumns().GetColumn(3)->GetX();

    // Two tracks: the second's centre is 1 x (60 + 10) + 30 + 60 = 160; the master row's 2 x 70 + 30 + 80.
    const struct
    {
        bool master;
        int height;
    } rows[] = {{false, 160 + 30 + 20}, {true, 250 + 30 + 20}};
    for (const auto& row : rows)
    {
        settings.bools["Misc/ShowMasterTrack"] = row.master;
        EXPECT_EQ(canvas->CalcVirtualSize(), wxSize(lastX + 114 + 100 + 20, row.height)) << row.master;
    }
    // The wrap layout scrolls only vertically.
    document->GetVisualProperties().SetLayoutMode(1);
    const int rowsHeight = scenes->GetLayoutRows() * (scenes->CalcTracksHeight(document) + 4) + 16;
    EXPECT_EQ(canvas->CalcVirtualSize(), wxSize(0, rowsHeight));
    canvas->UpdateScrollbars();
    int unitX = -1;
    int unitY = -1;
    canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 0);
    EXPECT_EQ(unitY, 1);
    // A canvas without a level has no drawn area.
    main.Close(document);
    EXPECT_EQ(canvas->CalcVirtualSize(), wxSize(0, 0));
}

TEST(OutlineCanvas, VisibleColumnsAndScrollingCardsIntoView)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeTwoSheetProject();
    document->GetVisualProperties().SetCardWidth(100);
    document->GetVisualProperties().SetCardHeight(60);
    ASSERT_NE(main.Open(document), nullptr);
    qmPlotweaveEditorWindow* canvas = main.Windows().GetMainEditorWindow();
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    const qmPlotweaveColumns& columns = scenes->GetColumns();
    const int x1 = columns.GetColumn(1)->GetX();
    const int x3 = columns.GetColumn(3)->GetX();
    // A column also counts from x when the next one starts at or right of x (so x1 still finds column 0).
    const struct
    {
        int x;
        int column;
    } finds[] = {{0, 0}, {x1 - 1, 0}, {x1, 0}, {x1 + 1, 1}, {x3, 2}, {x3 + 1, 3}, {x3 + 1000, 3}, {x3 + 5000, 3}};
    for (const auto& find : finds)
        EXPECT_EQ(canvas->FindVisibleColumn(find.x), find.column) << find.x;

    // A card right of a narrow view: its left edge lands 14 pixels inside, as far as the area allows.
    canvas->SetSize(150, 120);
    canvas->UpdateScrollbars();
    canvas->Scroll(0, 0);
    qmPlotweaveCard* last = columns.GetColumn(3)->GetCards()[0];
    canvas->EnsureCardVisible(last, false);
    const wxRect card = last->GetRect(document, scenes, false);
    const wxSize area = canvas->CalcVirtualSize();
    const wxSize client = canvas->GetClientSize();
    EXPECT_EQ(canvas->GetViewStart().x, std::min(area.GetWidth() - client.GetWidth(), card.x - 14));
    // Already visible: nothing moves.
    const wxPoint start = canvas->GetViewStart();
    canvas->EnsureCardVisible(last, false);
    EXPECT_EQ(canvas->GetViewStart(), start);
    canvas->ScrollToEdge(true);
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(0, 0));
    canvas->ScrollToColumn(1);
    EXPECT_EQ(canvas->GetViewStart().x, std::min(area.GetWidth() - client.GetWidth(), x1 - 14));

    const wxRect visible(100, 100, 200, 100);
    wxRegion update(0, 0, 50, 50);
    EXPECT_TRUE(qmPlotweaveEditorWindow::IsRectVisible(update, wxRect(120, 120, 10, 10), visible));
    EXPECT_TRUE(qmPlotweaveEditorWindow::IsRectVisible(wxRegion(), wxRect(250, 150, 10, 10), visible));
    EXPECT_FALSE(qmPlotweaveEditorWindow::IsRectVisible(update, wxRect(400, 400, 10, 10), visible));
}
