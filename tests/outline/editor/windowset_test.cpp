/*
 * Checks the outline window's set of notebooks: which pages they hold, how they dock, how panes
 * are looked up, moved and removed, and how the toolbar, tags menu, level control and theme attach
 * to them. Tests that need a whole window build a fresh one through the fixture and work on the
 * object behind Windows(), so page moves and added panes do not carry over from one test to the
 * next. Settings, toolbar hosts and the project manager are declared before the windows, because
 * they have to be in place while the windows are built and must outlive them.
 */
#include "editorfixtures.h"

#include "controls/customisabletoolbar.h"
#include "controls/toolbarcustomisation.h"
#include "controls/uitheme.h"
#include "controls/uithemeart.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/projectnotespane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/cardtags.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"
#include "projects/projectmanager.h"
#include "recorddb/tablecontroller.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>

namespace
{
// A frame holding an outline window whose notebooks are built, as the main window builds them.
struct WindowSetFixture
{
    // The window and its notebooks are made in two steps: constructing the window is not enough,
    // and CreateNotebooks has to run before a test asks for a page. The frame is shown last, when
    // there is already something to lay out.
    WindowSetFixture()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "window set", wxDefaultPosition, wxSize(1000, 700));
        window = new qmPlotweaveWindow(frame, 3501);
        window->GetWindows().CreateNotebooks(window);
        frame->Show();
    }
    // Destroy on a top-level window only queues it for deletion; the idle pass carries the
    // deletion out. Without that pass the old frame would still exist when the next fixture is
    // built, which matters where one test makes two fixtures in turn.
    ~WindowSetFixture()
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    qmPlotweaveWindows& Windows() { return window->GetWindows(); }
    // The pane names of a notebook's pages, comma-separated.
    wxString PaneNames(wxAuiNotebook* notebook)
    {
        wxString names;
        // The comma goes before each name but the first, so the result compares directly with a
        // literal such as "Outline,Notes". A page without a pane name would show up as an empty
        // entry between two commas, not vanish from the list.
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            names += (i ? "," : "") + Windows().GetWindowPaneName(notebook->GetPage(i));
        return names;
    }

    wxFrame* frame;
    qmPlotweaveWindow* window;
};

} // namespace

TEST(OutlineWindowSet, DefaultPagesAndAreas)
{
    WindowSetFixture fixture;
    qmPlotweaveWindows& windows = fixture.Windows();
    // The window keeps the default name wxWidgets gives a panel, as the outline tree below keeps
    // the tree control's, so code that looks windows up by name sees these general names.
    EXPECT_EQ(fixture.window->GetName(), "panel");
    EXPECT_EQ(fixture.window->GetId(), 3501);
    EXPECT_EQ(windows.GetAuiManager().GetFlags(), 457u);
    EXPECT_EQ(fixture.PaneNames(windows.GetNotebook(0)), "Outline,Notes,Story,Characters,Locations,Search Tags");
    EXPECT_EQ(fixture.PaneNames(windows.GetNotebook(1)), "Summary,Content,Annotations,Properties,Report");
    EXPECT_EQ(fixture.PaneNames(windows.GetNotebook(2)), "Plotweave");
    EXPECT_EQ(windows.GetNotebook(0)->GetSelection(), 0);
    // The tab text and the pane name are separate: this page is found as "Plotweave" but its tab
    // reads "Main Story". Lookups go by the pane name.
    EXPECT_EQ(windows.GetNotebook(2)->GetPageText(0), "Main Story");
    // Areas run from 0 to 2. An index on either side of that range gives null, not the nearest
    // notebook.
    EXPECT_EQ(windows.GetNotebook(3), nullptr);
    EXPECT_EQ(windows.GetNotebook(-1), nullptr);

    // One row for each area. The project and editors notebooks share the top dock at positions 0
    // and 1, and the sheets notebook takes the centre. The sizes are those asked for in the pane
    // info; the heights the layout really gives are measured in a later test.
    const struct
    {
        int area, id;
        const char* windowName;
        const char* paneName;
        int direction, position, bestWidth, bestHeight;
    } areas[] = {
        {0, 4704, "ProjectNotebook", "Project", wxAUI_DOCK_TOP, 0, 300, 400},
        {1, 4514, "EditorsNotebook", "Editors", wxAUI_DOCK_TOP, 1, 400, 300},
        {2, 4517, "PlotweaveNotebook", "Plotweave", wxAUI_DOCK_CENTRE, 0, 600, 400},
    };
    for (const auto& area : areas)
    {
        SCOPED_TRACE(area.paneName);
        qmPlotweaveNotebook* notebook = windows.GetNotebook(area.area);
        EXPECT_EQ(notebook->GetId(), area.id);
        EXPECT_EQ(notebook->GetName(), area.windowName);
        const wxAuiPaneInfo& pane = windows.GetAuiManager().GetPane(notebook);
        EXPECT_EQ(pane.name, area.paneName);
        EXPECT_EQ(pane.dock_direction, area.direction);
        EXPECT_EQ(pane.dock_pos, area.position);
        EXPECT_EQ(pane.best_size, wxSize(area.bestWidth, area.bestHeight));
        EXPECT_EQ(pane.min_size, wxSize(100, 100));
        EXPECT_FALSE(pane.HasCaption());
        EXPECT_FALSE(pane.HasBorder());
    }
    // The main sheet page is the main and current canvas's page.
    ASSERT_NE(windows.GetMainSheetContainer(), nullptr);
    EXPECT_EQ(windows.GetMainEditorWindow(), windows.GetMainSheetContainer()->GetEditorWindow());
    EXPECT_EQ(windows.GetCurrentEditorWindow(), windows.GetMainEditorWindow());
    EXPECT_EQ(windows.GetOutlineTree()->GetName(), "treeCtrl");
    EXPECT_EQ(windows.GetOutlineTree()->GetId(), 4703);
}

// The annotation tab can be reached in three ways: as a pane, through the docked edit windows, and
// through its text control. All of them must lead to the same object, or edits made by one route
// would be missed by another.
TEST(OutlineWindowSet, TheNotesPagesAreTheNotesPanes)
{
    WindowSetFixture fixture;
    qmPlotweaveWindows& windows = fixture.Windows();
    EXPECT_NE(wxDynamicCast(windows.GetNotesPane(), qmProjectNotesContainerWindow), nullptr);
    auto* tab = wxDynamicCast(windows.GetAnnotationPane(), qmCardEditorAnnotationTab);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(windows.GetDockedEditWindows()->GetAnnotationTab(), tab);
    EXPECT_EQ(windows.GetPaneName(tab), "Annotations");
    EXPECT_EQ(windows.GetAnnotationTextCtrl(windows.GetDockedEditWindows()), tab->GetTextCtrl());
}

TEST(OutlineWindowSet, ASavedPerspectiveReplacesTheDefaultWhichStaysAvailable)
{
    // Declared before both windows, so the settings stay in place for as long as either window may
    // read them.
    EditorTestSettings settings;
    wxString saved;
    wxString original;
    {
        WindowSetFixture first;
        original = first.Windows().GetDefaultPerspective();
        // Hiding changes the pane's stored state, and SavePerspective writes that state out, so no
        // layout update is needed between the two calls. The default perspective was read before
        // this, so it still describes a visible editors pane.
        first.Windows().GetAuiManager().GetPane("Editors").Hide();
        saved = first.Windows().GetAuiManager().SavePerspective();
    }
    EXPECT_FALSE(original.empty());
    settings.strings["Windows/Perspective"] = saved;
    // This window is built with the saved perspective already in the settings and so starts with
    // the editors hidden. Its default must still equal the first window's, which holds only if the
    // default is taken before the saved layout is applied.
    WindowSetFixture second;
    EXPECT_FALSE(second.Windows().GetAuiManager().GetPane("Editors").IsShown());
    EXPECT_EQ(second.Windows().GetDefaultPerspective(), original);
    second.Windows().GetAuiManager().LoadPerspective(second.Windows().GetDefaultPerspective());
    EXPECT_TRUE(second.Windows().GetAuiManager().GetPane("Editors").IsShown());
}

TEST(OutlineWindowSet, PaneLookupsAndTheirFallBacks)
{
    WindowSetFixture fixture;
    qmPlotweaveWindows& windows = fixture.Windows();
    const struct
    {
        const char* name;
        int index;
    } indexes[] = {{"Summary", 1}, {"Content", 2}, {"Annotations", 3}, {"Properties", 0}, {"Report", 0}, {"", 0}};
    for (const auto& entry : indexes)
        EXPECT_EQ(qmPlotweaveWindows::GetPaneIndex(entry.name), entry.index) << entry.name;
    const struct
    {
        int index;
        const char* name;
    } names[] = {{1, "Summary"}, {2, "Content"}, {3, "Annotations"}, {0, "Summary"}, {4, "Summary"}, {-1, "Summary"}};
    for (const auto& entry : names)
        EXPECT_EQ(qmPlotweaveWindows::GetPaneNameForIndex(entry.index), entry.name) << entry.index;

    EXPECT_EQ(windows.GetPaneName(windows.GetContentPane()), "Content");
    EXPECT_EQ(windows.GetPaneName(windows.GetPropertiesPane()), "Properties");
    // The two name lookups fail differently. GetPaneName answers "Summary" for a stranger or null,
    // while GetWindowPaneName answers with an empty string, so only the second can tell that a
    // window is not a pane.
    EXPECT_EQ(windows.GetPaneName(fixture.frame), "Summary");
    EXPECT_EQ(windows.GetPaneName(nullptr), "Summary");
    EXPECT_EQ(windows.GetWindowPaneName(fixture.frame), "");

    // A page dragged into another notebook is found there; the search goes project, editors, sheets.
    qmPlotweaveNotebook* editors = windows.GetEditorsNotebook();
    qmPlotweaveNotebook* project = windows.GetProjectNotebook();
    wxWindow* report = windows.GetReportPane();
    // RemovePage takes the page out of the notebook without deleting its window, which is why the
    // same pointer can be added to the project notebook next.
    editors->RemovePage(wxFindAuiNotebookPageIndex(editors, report));
    project->AddPage(report, "Report");
    qmPlotweaveNotebook* found = nullptr;
    int index = -1;
    ASSERT_TRUE(windows.FindPane("Report", found, index));
    EXPECT_EQ(found, project);
    // The page was appended, so it has the last index: the six default project pages take 0 to 5
    // and the report gets 6.
    EXPECT_EQ(index, int(project->GetPageCount()) - 1);
    EXPECT_TRUE(windows.SelectPage("Report"));
    EXPECT_EQ(project->GetSelection(), index);
    EXPECT_FALSE(windows.SelectPage("Nothing"));
    // The pane still exists but now lives in the other notebook. A search limited to one notebook
    // gives -1 here, while FindPane above looks through them all.
    EXPECT_EQ(windows.FindPaneInNotebook("Report", editors), -1);
    EXPECT_FALSE(windows.CreatePane("Nothing", editors));
    EXPECT_FALSE(windows.FindPage(fixture.frame, found, index));

    // The editor pane selected in its notebook, first of Summary, Content, Annotations, Properties.
    editors->SetSelection(wxFindAuiNotebookPageIndex(editors, windows.GetAnnotationPane()));
    EXPECT_EQ(windows.GetSelectedEditorPane(), windows.GetAnnotationPane());
    // Without a document nothing is shown for a search hit.
    EXPECT_FALSE(windows.ShowPane(2));
    EXPECT_EQ(windows.GetPaneTextCtrl(4, nullptr), nullptr);
}

TEST(OutlineWindowSet, TabDropsKeepSheetPagesAndNeverEmptyANotebook)
{
    WindowSetFixture fixture;
    qmPlotweaveWindows& windows = fixture.Windows();
    qmPlotweaveNotebook* project = windows.GetProjectNotebook();
    qmPlotweaveNotebook* editors = windows.GetEditorsNotebook();
    qmPlotweaveNotebook* sheets = windows.GetSheetsNotebook();
    wxWindow* sheetPage = windows.GetMainSheetContainer();
    // A second sheet page, so the sheets notebook has a page to spare.
    auto* secondSheet = new qmPlotweaveContainerWindow(sheets, wxID_ANY, wxDefaultPosition, wxSize(500, 100), 0);
    sheets->AddPage(secondSheet, "Second");

    const struct
    {
        const char* what;
        wxAuiNotebook* source;
        wxWindow* page;
        wxAuiNotebook* target;
        bool allowed;
    } drops[] = {
        {"pane into the editors", project, windows.GetNotesPane(), editors, true},
        {"pane into the project", editors, windows.GetReportPane(), project, true},
        {"pane into the sheets", editors, windows.GetReportPane(), sheets, true},
        {"sheet into the project", sheets, sheetPage, project, false},
        {"sheet into the editors", sheets, secondSheet, editors, false},
        {"sheet within the sheets", sheets, secondSheet, sheets, true},
    };
    for (const auto& drop : drops)
        EXPECT_EQ(qmPlotweaveNotebook::AllowsDrop(drop.source, drop.page, drop.target), drop.allowed) << drop.what;

    // The last page of a notebook stays, through the notebook's own event handling too.
    sheets->RemovePage(sheets->GetPageIndex(secondSheet));
    secondSheet->Destroy();
    // A notify event starts out allowed, so the false result below means that the handler vetoed
    // it. Even a drop back into the same notebook is refused when the page is its only one.
    wxAuiNotebookEvent allow(wxEVT_AUINOTEBOOK_ALLOW_DND, sheets->GetId());
    allow.SetEventObject(sheets);
    allow.SetSelection(0);
    allow.SetDragSource(sheets);
    sheets->GetEventHandler()->ProcessEvent(allow);
    EXPECT_FALSE(allow.IsAllowed());
    wxAuiNotebookEvent fromProject(wxEVT_AUINOTEBOOK_ALLOW_DND, editors->GetId());
    // The event object is the notebook the tab comes from, while the event is handled by the
    // notebook it would land in. Page 1 of the project notebook is Notes, an ordinary pane with
    // other pages beside it, so the drop goes through.
    fromProject.SetEventObject(project);
    fromProject.SetSelection(1);
    editors->GetEventHandler()->ProcessEvent(fromProject);
    EXPECT_TRUE(fromProject.IsAllowed());
}

TEST(OutlineWindowSet, PagesCannotBeClosedFromTheirTabs)
{
    WindowSetFixture fixture;
    qmPlotweaveNotebook* editors = fixture.Windows().GetEditorsNotebook();
    const size_t pages = editors->GetPageCount();
    // wxAuiNotebook sends this event before it closes a tab and keeps the page if the handler
    // vetoes it. Sending it directly tests the veto without a simulated click on the tab.
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, editors->GetId());
    close.SetEventObject(editors);
    close.SetSelection(0);
    editors->GetEventHandler()->ProcessEvent(close);
    EXPECT_FALSE(close.IsAllowed());
    EXPECT_EQ(editors->GetPageCount(), pages);
}

TEST(OutlineWindowSet, OnlyTheEditorsNotebookIsWidenedByTheMissingPixel)
{
    WindowSetFixture fixture;
    const int parentWidth = fixture.window->GetClientSize().GetWidth();
    for (int area = 0; area < 3; ++area)
    {
        qmPlotweaveNotebook* notebook = fixture.Windows().GetNotebook(area);
        // At x = 10 this width ends one pixel short of the parent's right edge: with a parent 1000
        // wide, 10 + 989 = 999. Only the editors notebook, area 1, stretches to 990 to close the
        // gap.
        notebook->SetSize(10, 0, parentWidth - 11, 200);
        EXPECT_EQ(notebook->GetSize().GetWidth(), area == 1 ? parentWidth - 10 : parentWidth - 11) << area;
        // Here the gap is ten pixels (10 + 980 = 990 of 1000), which is a real layout choice, so
        // even the editors notebook must keep the width it was given.
        notebook->SetSize(10, 0, parentWidth - 20, 200);
        EXPECT_EQ(notebook->GetSize().GetWidth(), parentWidth - 20) << area;
    }
}

TEST(OutlineWindowSet, TagsMenuHasASeparatorOnlyAfterTags)
{
    WindowSetFixture fixture;
    auto document = std::make_unique<qmPlotweaveDocument>();
    // Without tags there is just the clear command, with no separator above it.
    wxMenu* menu = fixture.window->CreateTagsMenu(document.get());
    ASSERT_EQ(menu->GetMenuItemCount(), 1u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 15500);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Clear Tags");

    for (const char* name : {"Draft", "Check"})
    {
        auto* tag = new qmCardTag;
        tag->SetName(name);
        document->GetCardTags().AddTag(tag);
    }
    menu = fixture.window->CreateTagsMenu(document.get());
    EXPECT_EQ(fixture.window->GetTagsMenu(), menu);
    // Two tags, a separator and the clear command make four. Tag items take ids from 15000 in list
    // order, so "Draft" is 15000 and "Check" 15001, while the clear command keeps 15500 however
    // many tags there are.
    ASSERT_EQ(menu->GetMenuItemCount(), 4u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 15000);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Draft");
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), 15001);
    EXPECT_TRUE(menu->FindItemByPosition(2)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(3)->GetId(), 15500);
}

TEST(OutlineWindowSet, ToolbarDescriptionAndTheLevelControl)
{
    // A description of its own, not registered with any manager, so the items can be checked
    // before a real toolbar is built from them.
    wxToolBarCustomisationInfo description("Plotweave");
    DescribePlotweaveToolbar(description);
    const struct
    {
        int id;
        const char* name;
        const char* label;
        int kind;
        bool shown;
    } items[] = {
        {5002, "New project", "New", wxITEM_NORMAL, false},
        {5013, "Print Preview", "Preview", wxITEM_NORMAL, false},
        {4650, "New card", "New Card", wxITEM_NORMAL, true},
        {4403, "Wrap cards", "Wrap", wxITEM_CHECK, true},
        {4658, "Master Rozudivid", "Master", wxITEM_CHECK, true},
        {13200, "Full screen", "Show full screen", wxITEM_CHECK, true},
        {4602, "Preferences", "Preferences", wxITEM_NORMAL, true},
    };
    for (const auto& item : items)
    {
        const wxToolBarCustomisationInfoItem* found = description.FindItemById(item.id);
        ASSERT_NE(found, nullptr) << item.id;
        EXPECT_EQ(found->GetName(), item.name);
        EXPECT_EQ(found->GetLabel(), item.label);
        EXPECT_EQ(found->GetKind(), item.kind) << item.id;
        // The shown column is the item's enabled state in the description, which decides whether
        // it gets a button. The built toolbar below confirms it: 5002 is off and cannot be found,
        // 4650 is on and can.
        EXPECT_EQ(found->IsEnabled(), item.shown) << item.id;
    }
    EXPECT_EQ(description.FindItemById(4667)->GetLongHelp(), "Deletes the focused card");
    EXPECT_EQ(description.FindItemById(13200)->GetShortHelp(), "Full screen");
    const wxToolBarCustomisationInfoItem* level = description.FindItemById(14006);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetType(), wxTOOLBAR_CUSTOMISATION_CONTROL);
    EXPECT_EQ(description.GetItem(description.GetItemCount() - 1), level);

    // Built from the registered description: the level control on the outline pane's toolbar.
    EditorTestToolbarHost host;
    WindowSetFixture fixture;
    wxCustomisableToolBar* toolbar = fixture.Windows().GetToolBar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->GetCustomisationName(), "Plotweave");
    EXPECT_EQ(toolbar->GetParent(), fixture.Windows().GetOutlinePane());
    wxComboBox* choice = fixture.Windows().GetLevelChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetId(), 14006);
    EXPECT_EQ(choice->GetName(), "comboBox");
    EXPECT_TRUE(choice->HasFlag(wxCB_READONLY));
    EXPECT_EQ(choice->GetSize().GetWidth(), 100);
    EXPECT_EQ(choice->GetCount(), 0u);
    EXPECT_EQ(toolbar->FindControl(14006), choice);
    EXPECT_EQ(toolbar->FindById(5002), nullptr);
    EXPECT_NE(toolbar->FindById(4650), nullptr);

    // Rebuilt in place, hidden when the description is not shown.
    host.manager.FindInfo("Plotweave")->SetShown(false);
    fixture.Windows().CreateToolbar();
    // The toolbar object survives a rebuild, so pointers to it stay good. The level control is
    // asked for again instead of being compared with the earlier pointer, so do not rely on that
    // pointer after a rebuild.
    EXPECT_EQ(fixture.Windows().GetToolBar(), toolbar);
    EXPECT_NE(fixture.Windows().GetLevelChoice(), nullptr);
    EXPECT_FALSE(toolbar->IsShown());
    host.manager.FindInfo("Plotweave")->SetShown(true);
    // Changing the description does not touch the toolbar by itself; this call applies the new
    // state, and without another rebuild.
    fixture.Windows().UpdateToolbarVisibility();
    EXPECT_TRUE(toolbar->IsShown());
}

// The level combo shows its names whole ("Chapter" was cut to "Chapte"): it grows to its best width for
// long names and keeps its first width for short ones.
TEST(OutlineWindowSet, TheLevelControlIsWideEnoughForItsLevelNames)
{
    EditorTestToolbarHost host;
    WindowSetFixture fixture;
    wxComboBox* choice = fixture.Windows().GetLevelChoice();
    ASSERT_NE(choice, nullptr);
    qmPlotweaveSheet sheet;
    // One short name needs less than the starting width, so the control stays at 100 instead of
    // shrinking to fit.
    sheet.GetStructureDefinition().AddLevel(new qmLevelDefinition(0, "A", 0));
    fixture.Windows().UpdateLevelChoice(&sheet);
    EXPECT_EQ(choice->GetSize().GetWidth(), 100);

    sheet.GetStructureDefinition().AddLevel(new qmLevelDefinition(1, "Chapter of the Second Volume", 0));
    fixture.Windows().UpdateLevelChoice(&sheet);
    // Each update refills the list from the sheet's levels. Adding to what the first call left
    // would give three entries here, not two.
    ASSERT_EQ(choice->GetCount(), 2u);
    const int textWidth = choice->GetTextExtent("Chapter of the Second Volume").x;
    // The width must exceed that of the bare text because the drop-down button and the margins
    // need room as well. That is what the best size accounts for.
    EXPECT_GT(choice->GetSize().GetWidth(), textWidth);
    EXPECT_GE(choice->GetSize().GetWidth(), choice->GetBestSize().GetWidth());
}

// The docked card editor panes open at the height they are meant to have (within half the window), not a
// third of the window that cut off the Properties page's buttons.
TEST(OutlineWindowSet, DockedPanesOpenAtTheirBestHeightWithinHalfTheWindow)
{
    WindowSetFixture fixture;
    qmSettleWindows();
    const int height = fixture.window->GetClientSize().GetHeight();
    // The two bounds below only fit together from this height up: at 600 they allow 300 to 310,
    // but at 560 the upper one would be 290, below the lower one. A smaller window stops the test
    // here instead of giving a misleading failure.
    ASSERT_GE(height, 600);
    // Only the two top-docked notebooks are measured. The sheets notebook is the centre pane and
    // takes whatever height is left.
    for (int area = 0; area < 2; ++area)
    {
        SCOPED_TRACE(area);
        const int paneHeight = fixture.Windows().GetNotebook(area)->GetSize().GetHeight();
        EXPECT_GE(paneHeight, 300);
        EXPECT_LE(paneHeight, height / 2 + 10);
    }
}

TEST(OutlineWindowSet, AddedTablePanesAreFoundCollectedAndRemoved)
{
    WindowSetFixture fixture;
    qmPlotweaveWindows& windows = fixture.Windows();
    qmPlotweaveNotebook* project = windows.GetProjectNotebook();
    const size_t pages = project->GetPageCount();
    wxTableViewContainerWindow* props = windows.AddTablePane("Props");
    wxTableViewContainerWindow* weather = windows.AddTablePane("Weather");
    ASSERT_NE(props, nullptr);
    // New panes go to the end of the project notebook. With six default pages, Props gets index 6
    // and Weather 7, so the old page count serves as the index of Props in the checks that follow.
    EXPECT_EQ(project->GetPageCount(), pages + 2);
    EXPECT_EQ(project->GetPageText(pages), "Props");
    EXPECT_EQ(windows.FindTablePane("Weather"), weather);
    // A built-in table's pane is found too (schema edits rebuild it), but only among the added panes
    // for removal, and it can never be removed.
    EXPECT_EQ(windows.FindTablePane("Characters"), windows.GetStandardTablePane(0));
    EXPECT_EQ(windows.FindAddedTablePane("Characters"), nullptr);
    EXPECT_FALSE(windows.RemoveTablePane(windows.GetStandardTablePane(1)));
    EXPECT_FALSE(windows.RemoveTablePaneByName("Story"));
    EXPECT_TRUE(project->GetPageBitmap(pages).IsOk());

    std::vector<wxTableViewContainerWindow*> panes;
    windows.CollectTablePanes(panes, wxString(), false);
    // The three built-in tables come first, then the added ones in the order they were added,
    // which puts Weather at index 4. With the last argument true only the two added panes are
    // collected.
    ASSERT_EQ(panes.size(), 5u);
    EXPECT_EQ(panes[0]->GetTableName(), "Characters");
    EXPECT_EQ(panes[4], weather);
    panes.clear();
    windows.CollectTablePanes(panes, wxString(), true);
    EXPECT_EQ(panes.size(), 2u);

    windows.SelectTablePane("Props", -1);
    EXPECT_EQ(project->GetSelection(), int(pages));
    windows.SelectTablePane("Story", -1);
    EXPECT_EQ(windows.GetWindowPaneName(project->GetPage(project->GetSelection())), "Story");

    EXPECT_TRUE(windows.RemoveTablePaneByName("Props"));
    // Removing by name reports whether something was removed, so a repeated call is harmless and
    // returns false, as does a null pane.
    EXPECT_FALSE(windows.RemoveTablePaneByName("Props"));
    EXPECT_FALSE(windows.RemoveTablePane(nullptr));
    EXPECT_EQ(project->GetPageCount(), pages + 1);
    // Only Weather is still there to be removed, and the page count returns to what it was at the
    // start.
    windows.RemoveAllTablePanes();
    EXPECT_TRUE(windows.GetAddedTablePanes().empty());
    EXPECT_EQ(project->GetPageCount(), pages);
    // The three standard panes stay.
    EXPECT_NE(windows.GetStandardTablePane(2), nullptr);
    EXPECT_EQ(windows.GetStandardTablePane(3), nullptr);
}

TEST(OutlineWindowSet, SchemaIconFallsBackToTheBuiltInPicture)
{
    WindowSetFixture fixture;
    // An unknown table name still yields a usable 16 by 16 bitmap, so a caller can put it on a tab
    // without checking it first.
    const wxBitmap icon = fixture.Windows().GetSchemaIcon("No such table");
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetSize(), wxSize(16, 16));
}

// With the writer's colour theme on, the outliner's notebooks draw their tabs in it, as the program's
// other notebooks do.
TEST(OutlineWindowSet, TheOutlinersNotebooksWearTheTheme)
{
    // Constructing a manager makes it the one GetProjectManager returns, and the assertion makes
    // sure of it, since a theme set on any other manager would prove nothing here.
    pmProjectManager manager;
    ASSERT_EQ(&manager, pmProjectManager::GetProjectManager());
    wxUITheme theme;
    theme.SetEnabled(true);
    manager.SetTheme(&theme);
    wxFrame frame(nullptr, wxID_ANY, wxT("Theme"));
    // Created after the theme is set, because the art provider is checked straight after
    // construction with no later step to switch it.
    auto* notebook = new qmPlotweaveNotebook(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxT("Themed"));
    EXPECT_NE(nullptr, dynamic_cast<wxUIThemeAuiTabArt*>(notebook->GetArtProvider()));
    // The theme is a local declared after the manager and so is destroyed before it. Clearing the
    // pointer keeps the manager from holding a theme that no longer exists.
    manager.SetTheme(nullptr);
}
