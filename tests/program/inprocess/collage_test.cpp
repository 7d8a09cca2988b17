// A writer's collage scraps: the collage module runs in the program, and a collage drawn on the
// scrapbook page with the palette is there after the scrapbook is saved, closed and opened again.
#include "inprocess/programsession.h"

#include "collage/collagecanvas.h"
#include "collage/collageclipboard.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collagemodule.h"
#include "collage/collagepanel.h"
#include "collage/collageshapes.h"
#include "collage/collagesymbols.h"
#include "collage/collageview.h"
#include "collage/propertiesdialog.h"
#include "collage/shapehandler.h"
#include "mainwindow/mainframe.h"
#include "projects/module.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/scrapbookwindow.h"
#include "scrapbook/slideshow.h"
#include "support/dialoganswerer.h"
#include "toolhost/servicehooks.h"
#include "shapes/lineshape.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/menu.h>

#include <memory>
#include <string>

TEST_F(WriterFirstHour, TheCollageModuleRunsAndEveryCollageClassCanBeMadeByName)
{
    auto* module = wxDynamicCast(pmModule::FindModule(wxCLASSINFO(qmCollageModule)), qmCollageModule);
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->GetSymbolDatabase(), nullptr);
    EXPECT_EQ(module->GetSymbolDatabase()->GetSymbols().size(), 5u);
    for (const char* name :
         {"qmCollageDocument", "qmCollageView", "qmShapeEvtHandler", "qmRectangleShape", "qmRoundedRectangleShape",
          "qmEllipseShape", "qmCircleShape", "qmCircleShadowShape", "qmTriangleShape", "qmOctagonShape",
          "qmSemiCircleShape", "qmGroupShape", "qmTextBoxShape", "qmBitmapShape", "qmLineShape", "qmLabelShape"})
    {
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        EXPECT_NE(object, nullptr) << name;
    }
}

namespace
{
// A click on the canvas at a point of the diagram, as the mouse gives it.
void CollageScenarioClick(wxWindow* canvas, const wxPoint& point)
{
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
    {
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetPosition(point);
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        canvas->GetEventHandler()->ProcessEvent(event);
    }
}

void CollageScenarioRightDrag(wxWindow* canvas, const wxPoint& from, const wxPoint& to)
{
    wxMouseEvent down(wxEVT_RIGHT_DOWN);
    down.SetEventObject(canvas);
    down.SetPosition(from);
    down.m_rightDown = true;
    canvas->GetEventHandler()->ProcessEvent(down);
    for (int step = 1; step <= 4; ++step)
    {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetEventObject(canvas);
        move.SetPosition(from + (to - from) * step / 4);
        move.m_rightDown = true;
        canvas->GetEventHandler()->ProcessEvent(move);
    }
    wxMouseEvent up(wxEVT_RIGHT_UP);
    up.SetEventObject(canvas);
    up.SetPosition(to);
    canvas->GetEventHandler()->ProcessEvent(up);
}
} // namespace

// The collage scrap as the writer uses it: the add-collage command on a new scrapbook, two shapes placed
// with the palette's symbols and a line drawn between them with the right button; leaving the scrap
// saves it, and the reopened scrapbook holds the same drawing.
TEST_F(WriterFirstHour, ACollageDrawnWithThePaletteIsThereAfterReopening)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(qmProgramCommand(3502));
    qmSettleWindows();
    const wxString path = qmProgramHomeDir().File(wxT("Drawn.qms"));
    pmProject* project = module->CreateNewScrapbook(path, wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    pmTreeCtrl* tree = manager->GetTreeCtrl();
    ASSERT_NE(nullptr, tree);
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();

    ASSERT_TRUE(qmProgramCommand(1229));
    ASSERT_EQ(1u, project->GetRootNode()->GetChildren().GetCount());
    auto* collage = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), qmCollageDocument);
    ASSERT_NE(nullptr, collage);
    EXPECT_TRUE(wxFileExists(collage->GetFullPath())) << "a new collage has its file at once";
    auto* view = wxDynamicCast(collage->GetView(), qmCollageView);
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, view->GetCollagePanel());
    qmSettleWindows();
    qmCollageCanvas* canvas = view->GetCollagePanel()->GetCanvas();
    ASSERT_NE(nullptr, canvas);
    ASSERT_EQ(canvas, collage->GetDiagram()->GetCanvas());

    // The rectangle symbol, then a click; the circle symbol, then another click.
    view->SelectTool(qmCOLLAGE_FIRST_SYMBOL_ID);
    CollageScenarioClick(canvas, wxPoint(100, 80));
    EXPECT_EQ(view->GetCurrentTool(), qmID_COLLAGE_POINTER_TOOL);
    view->SelectTool(qmCOLLAGE_FIRST_SYMBOL_ID + 2);
    CollageScenarioClick(canvas, wxPoint(320, 200));
    ASSERT_EQ(collage->GetDiagram()->GetCount(), 2);
    CollageScenarioRightDrag(canvas, wxPoint(100, 80), wxPoint(320, 200));
    ASSERT_EQ(collage->GetDiagram()->GetCount(), 3);
    EXPECT_EQ(collage->GetCommandProcessor().GetCurrentCommand()->GetName(), wxT("Line"));
    EXPECT_TRUE(collage->IsModified());

    // A picture copied elsewhere is pasted through the main window's Paste, fitted into 300.
    qmCollageModule::Get()->GetClipboard()->DeleteAllShapes();
    {
        wxImage picture(1200, 600);
        picture.SetRGB(wxRect(0, 0, 1200, 600), 40, 160, 90);
        ASSERT_TRUE(wxTheClipboard->Open());
        ASSERT_TRUE(wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(picture))));
        wxTheClipboard->Close();
    }
    ASSERT_TRUE(qmProgramCommand(wxID_PASTE));
    ASSERT_EQ(collage->GetDiagram()->GetCount(), 4);
    EXPECT_EQ(collage->GetCommandProcessor().GetCurrentCommand()->GetName(), wxT("Paste Image"));
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }

    // Leaving the collage for the scrapbook's top saves it.
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    EXPECT_FALSE(collage->IsModified());
    EXPECT_TRUE(wxFileExists(collage->GetImageFilePath())) << "every save leaves the collage's picture";

    // The slideshow of the scrapbook's top shows that picture.
    ASSERT_TRUE(qmGetMainWindowServiceHooks().HasSlideshow());
    {
        wxWindow* slideshow = qmGetMainWindowServiceHooks().CreateSlideshow(
            wxTheApp->GetTopWindow(), wxT("Slide Show"), wxPoint(10, 10), wxSize(500, 400), wxDEFAULT_FRAME_STYLE);
        auto* browser = wxDynamicCast(slideshow, qmPictureBrowser);
        ASSERT_NE(nullptr, browser);
        wxArrayString pictures;
        EXPECT_TRUE(browser->CollectFiles(pictures));
        ASSERT_EQ(1u, pictures.GetCount());
        EXPECT_EQ(pictures[0], collage->GetImageFilePath());
        browser->Destroy();
    }
    ASSERT_TRUE(project->Save());
    ASSERT_TRUE(manager->CloseAllProjects());

    pmProject* reopened = manager->OpenProject(path, true);
    ASSERT_NE(nullptr, reopened);
    ASSERT_EQ(1u, reopened->GetRootNode()->GetChildren().GetCount());
    auto* again = wxDynamicCast(reopened->GetRootNode()->GetChildren().GetFirst()->GetData(), qmCollageDocument);
    ASSERT_NE(nullptr, again);
    ASSERT_TRUE(again->IsLoaded() || again->Load());
    ASSERT_EQ(again->GetDiagram()->GetCount(), 4);
    wxList& shapes = *again->GetDiagram()->GetShapeList();
    auto* first = static_cast<wxShape*>(shapes.Item(0)->GetData());
    auto* second = static_cast<wxShape*>(shapes.Item(1)->GetData());
    EXPECT_EQ(first->GetClassInfo(), wxCLASSINFO(qmRectangleShape));
    EXPECT_EQ(second->GetClassInfo(), wxCLASSINFO(qmCircleShape));
    auto* line = wxDynamicCast(static_cast<wxShape*>(shapes.Item(2)->GetData()), wxLineShape);
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(line->GetFrom(), first);
    EXPECT_EQ(line->GetTo(), second);
    auto* pasted = wxDynamicCast(static_cast<wxShape*>(shapes.Item(3)->GetData()), qmBitmapShape);
    ASSERT_NE(nullptr, pasted);
    double width = 0, height = 0;
    pasted->GetBoundingBoxSize(&width, &height);
    EXPECT_DOUBLE_EQ(width, 300.0);
    EXPECT_DOUBLE_EQ(height, 150.0);
    EXPECT_DOUBLE_EQ(pasted->GetX(), 200.0);
    EXPECT_DOUBLE_EQ(pasted->GetY(), 125.0);
    ASSERT_TRUE(manager->CloseAllProjects());
    qmProgramCommand(3501);
}

// The collage's command row holds twenty tools and the point-size and zoom boxes; in a main window of
// 1,000 pixels, with the scrapbook tree beside the scrap, every one of them is in the row: the theme's
// padding once pushed the zoom box off its end.
TEST_F(WriterFirstHour, TheCollageZoomBoxStaysOnTheToolbarOfANarrowWindow)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Narrow.qms"));
    ASSERT_NE(nullptr, project);
    qmMainFrame& frame = qmProgramMainFrame();
    if (frame.IsMaximized())
        frame.Maximize(false);
    frame.SetSize(wxSize(1000, 700));
    qmSettleWindows();
    qmPressKey('C', wxMOD_CONTROL | wxMOD_ALT);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return project->GetRootNode()->GetChildren().GetCount() == 1; }));
    auto* collage = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), qmCollageDocument);
    ASSERT_NE(nullptr, collage);
    auto* view = wxDynamicCast(collage->GetView(), qmCollageView);
    ASSERT_NE(nullptr, view);
    qmCollagePanel* panel = view->GetCollagePanel();
    ASSERT_NE(nullptr, panel);
    qmSettleWindows();
    ASSERT_LE(frame.GetSize().x, 1000);
    wxToolBar* toolBar = panel->GetToolBar();
    wxComboBox* zoom = panel->GetZoomBox();
    ASSERT_NE(nullptr, toolBar);
    ASSERT_NE(nullptr, zoom);
    EXPECT_LT(panel->GetClientSize().x, 850) << "the scrap has less than the window's width";
    EXPECT_LE(toolBar->GetBestSize().x, toolBar->GetClientSize().x) << "the whole row fits";
    const wxRect zoomPlace = zoom->GetScreenRect();
    const wxRect rowPlace = toolBar->GetScreenRect();
    EXPECT_TRUE(rowPlace.Contains(zoomPlace)) << "zoom box at " << zoomPlace.x << "," << zoomPlace.y
                                              << " " << zoomPlace.width << "x" << zoomPlace.height;

    qmProgramSaveAndCloseAll();
}

// The view's clock for the delay of a typed point size, moved on by the scenario instead of waiting.
class qmCollageViewTestAccess
{
public:
    static wxLongLong s_now;
    static wxLongLong Now() { return s_now; }
    static void UseTestClock(qmCollageView& view) { view.m_clock = &Now; }
};
wxLongLong qmCollageViewTestAccess::s_now = 0;

// A size typed digit by digit into the point-size box with a text box selected: the first digit alone is
// no size, and the box's update used to write the text box's own size over it between the keys, so the
// second digit landed beside that size and "16" became something else.
TEST_F(WriterFirstHour, APointSizeTypedIntoTheCollageBoxIsAppliedAsTyped)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Sizes.qms"));
    ASSERT_NE(nullptr, project);
    qmPressKey('C', wxMOD_CONTROL | wxMOD_ALT);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return project->GetRootNode()->GetChildren().GetCount() == 1; }));
    auto* collage = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), qmCollageDocument);
    ASSERT_NE(nullptr, collage);
    auto* view = wxDynamicCast(collage->GetView(), qmCollageView);
    ASSERT_NE(nullptr, view);
    qmSettleWindows();
    qmCollageCanvas* canvas = view->GetCollagePanel()->GetCanvas();
    wxComboBox* sizes = view->GetCollagePanel()->GetPointSizeBox();
    ASSERT_NE(nullptr, canvas);
    ASSERT_NE(nullptr, sizes);
    qmCollageViewTestAccess::UseTestClock(*view);
    qmCollageViewTestAccess::s_now = 100000;

    // A text box placed with the Text tool, its words given in Shape Properties, then clicked to select it.
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            auto* properties = wxDynamicCast(dialog, qmCollageShapePropertiesDialog);
            if (!properties)
                return int(wxID_CANCEL);
            properties->GetShapeData().label = wxT("Hero");
            return int(wxID_OK);
        });
        view->SelectTool(qmID_COLLAGE_TEXT_TOOL);
        CollageScenarioClick(canvas, wxPoint(150, 120));
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    ASSERT_EQ(collage->GetDiagram()->GetCount(), 1);
    auto* text = static_cast<wxShape*>(collage->GetDiagram()->GetShapeList()->GetFirst()->GetData());
    ASSERT_TRUE(wxDynamicCast(text, qmTextBoxShape));
    ASSERT_EQ(view->GetCurrentTool(), qmID_COLLAGE_POINTER_TOOL);
    CollageScenarioClick(canvas, wxPoint(150, 120));
    ASSERT_TRUE(text->IsSelected());
    ASSERT_NE(nullptr, text->GetFont(0));
    const int before = text->GetFont(0)->GetPointSize();
    ASSERT_NE(16, before);
    qmSettleWindows();
    ASSERT_EQ(sizes->GetValue(), wxString::Format(wxT("%d"), before)) << "the box shows the text box's size";

    // Into the box with a click, its text chosen, then one key at a time with the program's idle time
    // between them, and Return.
    qmClickWindow(sizes, wxPoint(10, sizes->GetClientSize().y / 2));
    ASSERT_TRUE(wxWindow::FindFocus() == sizes) << "the click did not put the keys into the box";
    qmPressKey('A', wxMOD_CONTROL);
    const size_t commands = collage->GetCommandProcessor().GetCommands().GetCount();
    for (const wxString key : {wxT("1"), wxT("6")})
    {
        qmTypeText(key);
        qmSettleWindows();
    }
    EXPECT_EQ(sizes->GetValue(), wxT("16"));
    qmPressKey(WXK_RETURN);
    qmCollageViewTestAccess::s_now += 600;
    ASSERT_TRUE(qmProgramSettleUntil(
        [&] { return collage->GetCommandProcessor().GetCommands().GetCount() > commands; }));
    EXPECT_EQ(text->GetFont(0)->GetPointSize(), 16);
    EXPECT_EQ(collage->GetCommandProcessor().GetCommands().GetCount(), commands + 1) << "one command";
    EXPECT_EQ(collage->GetCommandProcessor().GetCurrentCommand()->GetName(), wxT("Point size"));
    qmSettleWindows();
    EXPECT_EQ(sizes->GetValue(), wxT("16"));

    qmProgramSaveAndCloseAll();
}

namespace
{
// A collage added with Ctrl+Alt+C to a new scrapbook, shown on its page.
struct CollageScenarioScrap
{
    pmProject* project = nullptr;
    qmCollageDocument* collage = nullptr;
    qmCollageView* view = nullptr;
    qmCollageCanvas* canvas = nullptr;
};

CollageScenarioScrap CollageScenarioNewScrap(const wxString& scrapbookName)
{
    CollageScenarioScrap scrap;
    scrap.project = qmProgramNewScrapbook(scrapbookName);
    if (!scrap.project)
        return scrap;
    qmPressKey('C', wxMOD_CONTROL | wxMOD_ALT);
    pmDocument* root = scrap.project->GetRootNode();
    if (!qmProgramSettleUntil([&] { return root->GetChildren().GetCount() == 1; }))
        return scrap;
    scrap.collage = wxDynamicCast(root->GetChildren().GetFirst()->GetData(), qmCollageDocument);
    scrap.view = scrap.collage ? wxDynamicCast(scrap.collage->GetView(), qmCollageView) : nullptr;
    qmSettleWindows();
    scrap.canvas = scrap.view && scrap.view->GetCollagePanel() ? scrap.view->GetCollagePanel()->GetCanvas() : nullptr;
    return scrap;
}

// Where a point of the drawing is in the canvas window.
wxPoint CollageScenarioAt(qmCollageCanvas* canvas, double x, double y)
{
    return qmCollageCanvasToWindow(canvas, x, y);
}

// A real click on the item of a document in the scrapbook tree, and the program's events until the
// collage is shown (or no longer shown).
bool CollageScenarioClickInTree(pmDocument* document, qmCollageDocument* collage, bool collageShown)
{
    pmTreeCtrl* tree = pmProjectManager::GetProjectManager()->GetTreeCtrl();
    wxRect rect;
    if (!tree || !document->GetTreeItem().IsOk() || !tree->GetBoundingRect(document->GetTreeItem(), rect, true))
        return false;
    qmClickWindow(tree, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    return qmProgramSettleUntil(
        [&] { return (collage->GetDiagram()->GetCanvas() != nullptr) == collageShown; });
}

// Leaving the collage for the scrapbook's top and coming back to it, with clicks in the tree.
bool CollageScenarioLeaveAndComeBack(const CollageScenarioScrap& scrap)
{
    return CollageScenarioClickInTree(scrap.project->GetRootNode(), scrap.collage, false) &&
           CollageScenarioClickInTree(scrap.collage, scrap.collage, true);
}

// The text of an item of the main window's Edit menu, as the writer reads it.
std::string CollageScenarioEditItem(int id)
{
    wxMenuBar* bar = qmProgramMainFrame().GetMenuBar();
    const int edit = bar ? bar->FindMenu(wxT("Edit")) : wxNOT_FOUND;
    if (edit == wxNOT_FOUND)
        return std::string();
    qmProgramMainFrame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return bar->GetMenu(static_cast<size_t>(edit))->GetLabelText(id).ToStdString();
}

wxShapeRegion* CollageScenarioMiddleRegion(wxLineShape* line)
{
    return static_cast<wxShapeRegion*>(line->GetRegions().GetFirst()->GetData());
}
} // namespace

// A writer bends a line of a collage by its middle handle and then drags the line's label aside, each
// with the mouse: each is marked at once and named in Edit, Ctrl+Z takes it back and Ctrl+Y brings it
// again, and the scrapbook opened again holds the bent line and the moved label.
TEST_F(WriterFirstHour, ALinesBendAndItsMovedLabelAreUndoableAndKept)
{
    CollageScenarioScrap scrap = CollageScenarioNewScrap(wxT("Bends.qms"));
    ASSERT_NE(nullptr, scrap.canvas);
    qmCollageDocument* collage = scrap.collage;
    qmCollageCanvas* canvas = scrap.canvas;

    // Two boxes, a line between them with a point in its middle, labelled "Chase".
    scrap.view->SelectTool(qmCOLLAGE_FIRST_SYMBOL_ID);
    CollageScenarioClick(canvas, wxPoint(100, 100));
    scrap.view->SelectTool(qmCOLLAGE_FIRST_SYMBOL_ID);
    CollageScenarioClick(canvas, wxPoint(400, 100));
    CollageScenarioRightDrag(canvas, wxPoint(100, 100), wxPoint(400, 100));
    ASSERT_EQ(collage->GetDiagram()->GetCount(), 3);
    auto* line = wxDynamicCast(static_cast<wxShape*>(collage->GetDiagram()->GetShapeList()->Item(2)->GetData()),
                               wxLineShape);
    ASSERT_NE(nullptr, line);
    qmClickWindow(canvas, CollageScenarioAt(canvas, 200, 100));
    ASSERT_TRUE(line->IsSelected());
    scrap.view->OnNewLineOrLinePoint();
    ASSERT_EQ(line->GetLineControlPoints()->GetCount(), 3u);
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            auto* properties = wxDynamicCast(dialog, qmCollageShapePropertiesDialog);
            if (!properties)
                return int(wxID_CANCEL);
            properties->GetShapeData().label = wxT("Chase");
            return int(wxID_OK);
        });
        ASSERT_TRUE(static_cast<qmShapeEvtHandler*>(line->GetEventHandler())->EditProperties());
    }
    ASSERT_TRUE(CollageScenarioLeaveAndComeBack(scrap));
    ASSERT_FALSE(collage->IsModified());

    // The line clicked, its middle handle dragged 80 down.
    qmClickWindow(canvas, CollageScenarioAt(canvas, 200, 100));
    ASSERT_TRUE(line->IsSelected());
    const wxRealPoint bend = *line->GetLineControlPoints()->Item(1)->GetData();
    ASSERT_DOUBLE_EQ(bend.x, 250.0);
    ASSERT_DOUBLE_EQ(bend.y, 100.0);
    qmDragInWindow(canvas, CollageScenarioAt(canvas, 250, 100), CollageScenarioAt(canvas, 250, 180));
    const auto bendY = [line] { return line->GetLineControlPoints()->Item(1)->GetData()->y; };
    ASSERT_TRUE(qmProgramSettleUntil([&] { return bendY() == 180.0; })) << "the line was not bent";
    EXPECT_TRUE(collage->IsModified()) << "the bend did not mark the collage";
    EXPECT_EQ(CollageScenarioEditItem(wxID_UNDO), "Undo Move line point");
    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return bendY() == 100.0; })) << "Ctrl+Z left the bend";
    qmPressKey('Y', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return bendY() == 180.0; })) << "Ctrl+Y did not bend it again";

    // The label, shown while the line is selected, dragged up and to the right.
    ASSERT_TRUE(line->IsSelected());
    wxLabelShape* label = line->GetLabelShape(0);
    ASSERT_NE(nullptr, label);
    ASSERT_TRUE(label->IsShown());
    const wxRealPoint labelAt(label->GetX(), label->GetY());
    collage->Modify(false);
    qmDragInWindow(canvas, CollageScenarioAt(canvas, labelAt.x, labelAt.y),
                   CollageScenarioAt(canvas, labelAt.x + 60, labelAt.y - 40));
    double offsetX = 0;
    double offsetY = 0;
    const auto labelOffset = [&] {
        CollageScenarioMiddleRegion(line)->GetPosition(&offsetX, &offsetY);
        return wxRealPoint(offsetX, offsetY);
    };
    // The drag takes the label from where the pointer is when it starts, a step into the move.
    ASSERT_TRUE(qmProgramSettleUntil([&] { return labelOffset().x > 30.0; })) << "the label did not move";
    EXPECT_LT(labelOffset().y, -20.0);
    EXPECT_TRUE(collage->IsModified()) << "the label's move did not mark the collage";
    EXPECT_EQ(CollageScenarioEditItem(wxID_UNDO), "Undo Move label");
    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return labelOffset().x == 0.0 && labelOffset().y == 0.0; }))
        << "Ctrl+Z left the label where it was dropped";
    EXPECT_EQ(bendY(), 180.0) << "Ctrl+Z took back more than the label's move";
    qmPressKey('Y', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return labelOffset().x > 30.0; }));
    const wxRealPoint movedLabel = labelOffset();

    // Leaving the collage saves it; the scrapbook read again has the bend and the label where they were left.
    ASSERT_TRUE(CollageScenarioClickInTree(scrap.project->GetRootNode(), collage, false));
    EXPECT_FALSE(collage->IsModified());
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(scrap.project->Save());
    ASSERT_TRUE(manager->CloseAllProjects());
    pmProject* reopened = manager->OpenProject(qmProgramHomeDir().File(wxT("Bends.qms")), true);
    ASSERT_NE(nullptr, reopened);
    auto* again = wxDynamicCast(reopened->GetRootNode()->GetChildren().GetFirst()->GetData(), qmCollageDocument);
    ASSERT_NE(nullptr, again);
    ASSERT_TRUE(again->IsLoaded() || again->Load());
    ASSERT_EQ(again->GetDiagram()->GetCount(), 3);
    auto* kept = wxDynamicCast(static_cast<wxShape*>(again->GetDiagram()->GetShapeList()->Item(2)->GetData()),
                               wxLineShape);
    ASSERT_NE(nullptr, kept);
    ASSERT_EQ(kept->GetLineControlPoints()->GetCount(), 3u);
    EXPECT_DOUBLE_EQ(kept->GetLineControlPoints()->Item(1)->GetData()->y, 180.0);
    CollageScenarioMiddleRegion(kept)->GetPosition(&offsetX, &offsetY);
    EXPECT_DOUBLE_EQ(offsetX, movedLabel.x);
    EXPECT_DOUBLE_EQ(offsetY, movedLabel.y);
    qmProgramSaveAndCloseAll();
}

// A box moved with the mouse and the move undone with Ctrl+Z: leaving the collage and coming back, the
// move stays undone, Edit offers to redo it, and Ctrl+Y and Ctrl+Z then move the box once each.
TEST_F(WriterFirstHour, AMoveUndoneBeforeLeavingTheCollageStaysUndoneOnComingBack)
{
    CollageScenarioScrap scrap = CollageScenarioNewScrap(wxT("Undone.qms"));
    ASSERT_NE(nullptr, scrap.canvas);
    qmCollageDocument* collage = scrap.collage;
    qmCollageCanvas* canvas = scrap.canvas;
    scrap.view->SelectTool(qmCOLLAGE_FIRST_SYMBOL_ID);
    CollageScenarioClick(canvas, wxPoint(150, 150));
    ASSERT_EQ(collage->GetDiagram()->GetCount(), 1);
    auto* box = static_cast<wxShape*>(collage->GetDiagram()->GetShapeList()->GetFirst()->GetData());

    qmDragInWindow(canvas, CollageScenarioAt(canvas, 150, 150), CollageScenarioAt(canvas, 300, 250));
    ASSERT_TRUE(qmProgramSettleUntil([&] { return box->GetX() > 200.0; })) << "the box was not moved";
    const double movedX = box->GetX();
    qmPressKey('Z', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return box->GetX() == 150.0; })) << "Ctrl+Z did not undo the move";

    ASSERT_TRUE(CollageScenarioLeaveAndComeBack(scrap));
    EXPECT_DOUBLE_EQ(box->GetX(), 150.0);
    EXPECT_EQ(CollageScenarioEditItem(wxID_REDO), "Redo Move");
    EXPECT_NE(CollageScenarioEditItem(wxID_UNDO), "Undo Move");
    qmClickWindow(canvas, CollageScenarioAt(canvas, 500, 400));
    qmPressKey('Y', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return box->GetX() == movedX; })) << "Ctrl+Y did not redo the move";
    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return box->GetX() == 150.0; })) << "Ctrl+Z did not undo it again";
    EXPECT_EQ(collage->GetDiagram()->GetCount(), 1);
    qmProgramSaveAndCloseAll();
}
