/*
 * Drives a collage view as a user would, through palette tools, canvas clicks and drags, menu
 * commands, dialogs, file drops and the clipboards, and then checks the shapes in the diagram and
 * the name of the last command. The fixture builds module, document, view and windows in that
 * order, each resting on the one before, and takes them down with the links between them cut
 * first. Modal dialogs are answered by a qmDialogAnswerer that must exist, with its answers
 * queued, before the action that opens the dialog. The picture tests use the real system
 * clipboard, and one test runs a view without the module.
 */
#include "collage/bulkadd.h"
#include "collage/collagecanvas.h"
#include "collage/collageclipboard.h"
#include "collage/collagetarget.h"
#include "collage/collagecommands.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collagemodule.h"
#include "collage/collagepanel.h"
#include "collage/collageshapes.h"
#include "collage/collagesymbols.h"
#include "collage/collageview.h"
#include "collage/pastedialog.h"
#include "collage/propertiesdialog.h"
#include "collage/shapehandler.h"
#include "shapes/shapeutils.h"
#include "collagetestsupport.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/progdlg.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <memory>

// The view's clock for the point-size delay, set by the tests.
class qmCollageViewTestAccess
{
public:
    // Static because Now has no object to read it from. The value outlasts a test, so a test sets
    // it before relying on it.
    static wxLongLong s_now;
    static wxLongLong Now() { return s_now; }
    static void UseTestClock(qmCollageView& view) { view.m_clock = &Now; }
    static bool IsPointSizePending(const qmCollageView& view) { return view.m_pointSizePending; }
};
wxLongLong qmCollageViewTestAccess::s_now = 0;

namespace
{
// A collage view with its windows in a shown frame and the collage module running.
class CollageViewTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(true); }
    void TearDown() override { Stop(); }

    // The shape library is started here only when there is no module. Stop chooses the matching
    // way to end it by whether the module pointer is set.
    void Start(bool withModule)
    {
        if (withModule)
        {
            module = new qmCollageModule;
            ASSERT_TRUE(module->OnInit());
            pmModule::AddModule(module);
        }
        else
            InitializeShapeLibrary();
        document = std::make_unique<qmCollageDocument>(wxT("Board"));
        document->SetLoaded(true);
        view = std::make_unique<qmCollageView>();
        view->SetDocument(document.get());
        // Document and view now point at each other. Stop has to clear the document's pointer
        // before it frees the view.
        document->SetView(view.get());
        frame = new wxFrame(nullptr, wxID_ANY, wxT("collage"), wxPoint(0, 0), wxSize(700, 560));
        ASSERT_TRUE(view->CreateWindows(frame));
        frame->Show();
        ASSERT_TRUE(view->Activate());
        view->GetPanel()->SetSize(frame->GetClientSize());
        // Showing a frame takes effect only as events are handled, so the loop gives them up to 50
        // turns and stops as soon as the canvas is on screen. The layout after it then works with
        // real sizes.
        for (int i = 0; i < 50 && !Canvas()->IsShownOnScreen(); ++i)
            wxYield();
        view->GetCollagePanel()->LayoutChildren();
    }
    void Stop()
    {
        view->Deactivate(true);
        // The commands refer to the document and its shapes, so they are dropped while both still
        // exist.
        document->GetCommandProcessor().ClearCommands();
        view->DestroyWindows();
        frame->Destroy();
        // Destroy only schedules the frame's deletion; the yield lets the event loop carry it out
        // before the view and the document go.
        wxYield();
        document->SetView(nullptr);
        view.reset();
        document.reset();
        if (module)
        {
            pmModule::RemoveModule(module);
            module->OnExit();
            delete module;
            module = nullptr;
        }
        else
            CleanUpShapeLibrary();
    }

    qmCollageCanvas* Canvas() const { return view->GetCollagePanel()->GetCanvas(); }
    // Keeps the diagram's list order, which the tests use as the order of adding, and leaves out
    // whatever qmIsCollageDrawingShape refuses. Lines the collage draws count too, so a linked
    // addition yields more entries than labels.
    std::vector<wxShape*> Shapes() const
    {
        std::vector<wxShape*> shapes;
        for (wxNode* node = document->GetDiagram()->GetShapeList()->GetFirst(); node; node = node->GetNext())
            if (qmIsCollageDrawingShape(static_cast<wxShape*>(node->GetData())))
                shapes.push_back(static_cast<wxShape*>(node->GetData()));
        return shapes;
    }
    // The current command is the last one done and not undone, so after an undo this is the name
    // of the one before it, and empty when nothing is left.
    wxString LastName() const
    {
        const wxCommand* command = document->GetCommandProcessor().GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }
    wxShape* AddBox(double x, double y) { return CollageTestAdd<qmRectangleShape>(document.get(), x, y); }
    // Writes a one-coloured PNG into the temporary folder and returns its full path, ready to be
    // inserted or dropped.
    wxString Picture(const wxString& name, int width, int height)
    {
        wxImage image(width, height);
        image.SetRGB(wxRect(0, 0, width, height), 30, 120, 200);
        const wxString path = dir.File(name);
        image.SaveFile(path, wxBITMAP_TYPE_PNG);
        return path;
    }

    qmTempDir dir;
    qmCollageModule* module = nullptr;
    std::unique_ptr<qmCollageDocument> document;
    std::unique_ptr<qmCollageView> view;
    // A plain pointer because a wxWidgets frame deletes itself after Destroy; a smart pointer
    // would free it a second time.
    wxFrame* frame = nullptr;
};
} // namespace

TEST_F(CollageViewTest, PanelToolsBoxesAndLayout)
{
    qmCollagePanel* panel = view->GetCollagePanel();
    ASSERT_NE(panel->GetPalette(), nullptr);
    EXPECT_EQ(panel->GetPalette()->GetToolsCount(), 8u);
    EXPECT_EQ(view->GetCurrentTool(), qmID_COLLAGE_POINTER_TOOL);
    // Symbol tools have consecutive ids, so first + 4 is the fifth symbol.
    EXPECT_EQ(panel->GetPalette()->GetToolShortHelp(qmCOLLAGE_FIRST_SYMBOL_ID + 4), wxT("Triangle"));
    EXPECT_EQ(Canvas()->GetName(), wxT("shapeCanvas"));
    // The palette takes 34 pixels below the tool bar. Without a module there is no palette and the
    // canvas follows the tool bar directly, as a later test checks.
    EXPECT_EQ(Canvas()->GetPosition().y, panel->GetToolBar()->GetSize().y + 34);

    wxComboBox* sizes = panel->GetPointSizeBox();
    // Checks the ends of two runs: indexes 0 to 8 fit the sizes 7 to 15 in ones, and 9 to 19 fit
    // 18 to 38 in twos (18 + 2 * 10 = 38).
    ASSERT_EQ(sizes->GetCount(), 20u);
    EXPECT_EQ(sizes->GetString(0), wxT("7"));
    EXPECT_EQ(sizes->GetString(8), wxT("15"));
    EXPECT_EQ(sizes->GetString(9), wxT("18"));
    EXPECT_EQ(sizes->GetString(19), wxT("38"));
    EXPECT_EQ(sizes->GetValue(), wxT("8"));
    wxComboBox* zooms = panel->GetZoomBox();
    // The zooms run downwards in fives, 195 - 5 * index, so index 19 is 100% and index 38 is 5%.
    ASSERT_EQ(zooms->GetCount(), 39u);
    EXPECT_EQ(zooms->GetString(0), wxT("195%"));
    EXPECT_EQ(zooms->GetString(38), wxT("5%"));
    EXPECT_EQ(zooms->GetSelection(), 19);
    EXPECT_EQ(zooms->GetString(19), wxT("100%"));

    // Tools are exclusive; clicking the current tool again leaves none on.
    qmCollagePalette* palette = panel->GetPalette();
    palette->ToggleTool(qmID_COLLAGE_TEXT_TOOL, true);
    // The handler is called directly, so no mouse click flips the button; the line before sets the
    // state that the handler is then told about.
    palette->OnLeftClick(qmID_COLLAGE_TEXT_TOOL, true);
    EXPECT_FALSE(palette->GetToolState(qmID_COLLAGE_POINTER_TOOL));
    EXPECT_EQ(view->GetCurrentTool(), qmID_COLLAGE_TEXT_TOOL);
    palette->ToggleTool(qmID_COLLAGE_TEXT_TOOL, false);
    palette->OnLeftClick(qmID_COLLAGE_TEXT_TOOL, false);
    EXPECT_EQ(view->GetCurrentTool(), -1);
    const size_t before = Shapes().size();
    Canvas()->OnLeftClick(50, 50);
    EXPECT_EQ(Shapes().size(), before) << "no tool: nothing happens";
}

TEST_F(CollageViewTest, ZoomScalesTheCanvasAndItsScrollBars)
{
    const struct
    {
        // The scale is 1.95 - 0.05 * index and the scroll range is 200 units of 10 pixels times
        // the scale: index 10 gives 1.45, hence 290 units and a virtual width of 2900.
        int index;
        double scale;
        int units;
    } cases[] = {{19, 1.0, 200}, {0, 1.95, 390}, {10, 1.45, 290}};
    for (const auto& c : cases)
    {
        view->Zoom(c.index);
        EXPECT_DOUBLE_EQ(Canvas()->GetScaleX(), c.scale) << c.index;
        EXPECT_DOUBLE_EQ(Canvas()->GetScaleY(), c.scale);
        EXPECT_EQ(Canvas()->GetVirtualSize().x, c.units * 10) << c.index;
    }
}

TEST_F(CollageViewTest, ATypedPointSizeIsAppliedOnceTheTypingRests)
{
    wxShape* box = AddBox(100, 100);
    box->Select(true);
    view->SelectShape(box, true);
    // The clock is replaced before anything is typed, so that the start of the wait is also taken
    // from the test's time.
    qmCollageViewTestAccess::UseTestClock(*view);
    qmCollageViewTestAccess::s_now = 10000;
    wxComboBox* sizes = view->GetCollagePanel()->GetPointSizeBox();
    // ChangeValue sends no event, so the view is told by hand on the next line. SetValue further
    // down does send one and so tests the connection as well.
    sizes->ChangeValue(wxT("1"));
    view->OnPointSizeTyped(wxT("1"));
    // A lone 1 leaves nothing waiting, so the shape does not shrink to one point on the way to 12.
    EXPECT_FALSE(qmCollageViewTestAccess::IsPointSizePending(*view));
    sizes->SetValue(wxT("12"));  // the box's text event reaches the view
    EXPECT_TRUE(qmCollageViewTestAccess::IsPointSizePending(*view));
    const wxString before = LastName();
    // The text came at 10000. After 400 the size must still wait, and after 501 it must be
    // applied.
    qmCollageViewTestAccess::s_now = 10400;
    view->ApplyPendingPointSize();
    EXPECT_EQ(LastName(), before);
    qmCollageViewTestAccess::s_now = 10501;
    view->ApplyPendingPointSize();
    EXPECT_EQ(LastName(), wxT("Point size"));
    EXPECT_EQ(box->GetFont(0)->GetPointSize(), 12);
    view->ApplyPendingPointSize();
    // The two commands are the Add and one Point size; the repeated call found nothing pending and
    // added none.
    EXPECT_EQ(document->GetCommandProcessor().GetCommands().GetCount(), 2u) << "applied once";
}

TEST_F(CollageViewTest, BackgroundClicksMakeWhatThePaletteToolSays)
{
    // A symbol: the defaults' size, named after the symbol, and the pointer again.
    view->SelectTool(qmCOLLAGE_FIRST_SYMBOL_ID);
    Canvas()->OnLeftClick(200, 150);
    ASSERT_EQ(Shapes().size(), 1u);
    wxShape* rectangle = Shapes()[0];
    double w = 0, h = 0;
    rectangle->GetBoundingBoxSize(&w, &h);
    EXPECT_DOUBLE_EQ(w, 150.0);
    EXPECT_DOUBLE_EQ(h, 70.0);
    EXPECT_DOUBLE_EQ(rectangle->GetX(), 200.0);
    EXPECT_EQ(LastName(), wxT("Rectangle"));
    EXPECT_EQ(view->GetCurrentTool(), qmID_COLLAGE_POINTER_TOOL);
    view->SelectTool(qmCOLLAGE_FIRST_SYMBOL_ID);
    Canvas()->OnLeftClick(400, 150);
    ASSERT_EQ(Shapes().size(), 2u);
    // Both shapes come from the same symbol, so each placed copy needs ids of its own.
    EXPECT_NE(Shapes()[0]->GetId(), Shapes()[1]->GetId());
    // The symbol's own shape stays off every canvas, which shows that the click placed a copy and
    // not the original.
    EXPECT_EQ(module->GetSymbolDatabase()->FindSymbol(qmCOLLAGE_FIRST_SYMBOL_ID)->GetShape()->GetCanvas(), nullptr);

    // The pointer clears the selection.
    rectangle->Select(true);
    // The shape's own flag and the view's selection are set by separate calls, and the click has
    // to clear both.
    view->SelectShape(rectangle, true);
    Canvas()->OnLeftClick(600, 400);
    EXPECT_FALSE(rectangle->IsSelected());
    EXPECT_TRUE(view->GetSelection().IsEmpty());

    // The text tool: cancelled, nothing and the tool stays; confirmed, a text box fitted to its words.
    view->SelectTool(qmID_COLLAGE_TEXT_TOOL);
    {
        qmDialogAnswerer answers;
        // Queued before the click, because the modal dialog is answered inside that call and it
        // returns only afterwards.
        answers.Answer(wxID_CANCEL);
        Canvas()->OnLeftClick(100, 300);
    }
    EXPECT_EQ(Shapes().size(), 2u);
    EXPECT_EQ(view->GetCurrentTool(), qmID_COLLAGE_TEXT_TOOL);
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            auto* properties = wxDynamicCast(dialog, qmCollageShapePropertiesDialog);
            EXPECT_EQ(properties->GetPage(qmCollageShapePropertiesDialog::kLinePage), nullptr);
            EXPECT_EQ(properties->GetShapeData().fitToText, 1);
            // The label goes straight into the dialog's data, past the controls, so no transfer
            // from the window is needed before OK.
            properties->GetShapeData().label = wxT("Note");
            return wxID_OK;
        });
        Canvas()->OnLeftClick(100, 300);
    }
    ASSERT_EQ(Shapes().size(), 3u);
    EXPECT_NE(wxDynamicCast(Shapes()[2], qmTextBoxShape), nullptr);
    EXPECT_EQ(qmShapeLabel(Shapes()[2]), wxT("Note"));
    EXPECT_EQ(LastName(), wxT("Text box"));
    EXPECT_EQ(view->GetCurrentTool(), qmID_COLLAGE_POINTER_TOOL);

    // Pictures are fitted into 300; a file the toolkit cannot read is reported.
    const struct
    {
        // The longer side is brought down to 300 and the other follows, cut to whole pixels: 200
        // by 900 is scaled by 300 / 900, and 66.67 becomes 66. A picture of 300 by 300 keeps its
        // size.
        int width, height, fittedWidth, fittedHeight;
    } pictures[] = {{600, 400, 300, 200}, {200, 900, 66, 300}, {300, 300, 300, 300}};
    for (const auto& picture : pictures)
    {
        const wxString path = Picture(wxString::Format(wxT("p%dx%d.png"), picture.width, picture.height),
                                      picture.width, picture.height);
        ASSERT_TRUE(Canvas()->InsertPictureFile(path, 300, 300));
        auto* shape = wxDynamicCast(Shapes().back(), qmBitmapShape);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetBitmap().GetSize(), wxSize(picture.fittedWidth, picture.fittedHeight));
        EXPECT_EQ(LastName(), wxT("Add Image"));
    }
    const size_t count = Shapes().size();
    // The name and the first bytes look like a PNG, so the failure comes only when the picture is
    // decoded. The queued OK closes the message about it.
    const wxString broken = dir.Write(wxT("broken.png"), "\x89PNG not really");
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    EXPECT_FALSE(Canvas()->InsertPictureFile(broken, 10, 10));
    EXPECT_EQ(Shapes().size(), count);
}

TEST_F(CollageViewTest, TheBandSelectsShapesWhoseCentresItHoldsInEitherDirection)
{
    wxShape* inside = AddBox(100, 100);
    wxShape* crossing = AddBox(260, 100);  // its outline reaches into the band, its centre does not
    wxShape* edge = AddBox(200, 200);      // the centre on the band's corner counts
    const struct
    {
        // The same square from 50 to 200, given from different corners, so the selection must sort
        // the coordinates before comparing. The shape centred on (200, 200) also shows that the
        // limits themselves count as inside.
        double x1, y1, x2, y2;
    } bands[] = {{50, 50, 200, 200}, {200, 200, 50, 50}, {200, 50, 50, 200}};
    for (const auto& band : bands)
    {
        view->SelectAll(false);
        Canvas()->SelectInBand(band.x1, band.y1, band.x2, band.y2);
        EXPECT_TRUE(inside->IsSelected());
        EXPECT_TRUE(edge->IsSelected());
        EXPECT_FALSE(crossing->IsSelected());
        EXPECT_EQ(view->GetSelection().GetCount(), 2u);
    }
    // Through the mouse: a drag on the background shows the band while it lasts.
    view->SelectAll(false);
    const auto send = [this](wxEventType type, int x, int y, bool held) {
        wxMouseEvent event(type);
        event.SetEventObject(Canvas());
        event.SetPosition(wxPoint(x, y));
        // A motion event counts as a drag only while it reports a button held, so the state has to
        // be set by hand for each event.
        event.m_leftDown = held;
        Canvas()->GetEventHandler()->ProcessEvent(event);
    };
    // The press must miss every shape to start a band: the nearest box is centred on (100, 100)
    // and 100 by 50 in size, so it begins at x 50 and y 75.
    send(wxEVT_LEFT_DOWN, 40, 40, true);
    send(wxEVT_MOTION, 45, 45, true);
    // The band now runs from (40, 40) to (210, 240), which holds the centres (100, 100) and (200,
    // 200) but not (260, 100).
    send(wxEVT_MOTION, 210, 240, true);
    EXPECT_TRUE(Canvas()->HasDragFeedback());
    send(wxEVT_LEFT_UP, 210, 240, false);
    EXPECT_FALSE(Canvas()->HasDragFeedback());
    EXPECT_TRUE(inside->IsSelected());
    EXPECT_TRUE(edge->IsSelected());
    EXPECT_FALSE(crossing->IsSelected());
}

TEST_F(CollageViewTest, ThePropertiesDialogShowsThePagesThatApply)
{
    wxShape* box = AddBox(100, 100);
    wxShape* other = AddBox(300, 100);
    qmLineShape* line = CollageTestConnect(document.get(), box, other);
    // Joins the page titles in tab order, so one comparison checks which pages there are and their
    // order. Without a notebook the loop does not run and the result is empty.
    const auto pages = [](wxDialog* dialog) {
        wxNotebook* notebook = wxDynamicCast(dialog->FindWindow(qmCollageShapePropertiesDialog::ID_NOTEBOOK), wxNotebook);
        wxArrayString titles;
        for (size_t i = 0; notebook && i < notebook->GetPageCount(); ++i)
            titles.Add(notebook->GetPageText(i));
        return wxJoin(titles, '|');
    };
    const struct
    {
        wxShape* shape;
        const char* pages;
        int lastTopic;
    } cases[] = {{line, "Content|Line appearance", 1065}, {box, "Content|Shape appearance", 1064}};
    for (const auto& c : cases)
    {
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* dialog) {
            EXPECT_EQ(dialog->GetTitle(), wxT("Shape Properties"));
            EXPECT_EQ(pages(dialog), wxString(c.pages));
            auto* properties = static_cast<qmCollageShapePropertiesDialog*>(dialog);
            // The help topic follows the page being shown, so the second page is selected before
            // asking for it.
            properties->GetNotebook()->SetSelection(1);
            EXPECT_EQ(properties->GetHelpTopic(), c.lastTopic);
            return wxID_CANCEL;
        });
        const wxString before = LastName();
        // The cast is unchecked and relies on the handler the shape was given when it was made for
        // the collage; a bare shape would not do here.
        auto* handler = static_cast<qmShapeEvtHandler*>(c.shape->GetEventHandler());
        EXPECT_FALSE(handler->EditProperties());
        EXPECT_EQ(LastName(), before) << "cancelled: no command";
    }
    // OK applies the controls' values through one "Edit properties" command.
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            // Fills the controls from the shape's data first. Otherwise the transfer back would
            // also store the unfilled state of the controls this test does not touch.
            dialog->TransferDataToWindow();
            EXPECT_EQ(wxDynamicCast(dialog->FindWindow(qmCollageShapePropertiesDialog::ID_WIDTH), wxSpinCtrl)->GetMax(),
                      1000);
            wxDynamicCast(dialog->FindWindow(qmCollageShapePropertiesDialog::ID_LABEL), wxTextCtrl)->SetValue(wxT("Plot"));
            wxDynamicCast(dialog->FindWindow(qmCollageShapePropertiesDialog::ID_WIDTH), wxSpinCtrl)->SetValue(222);
            // Returning wxID_OK here presses no button, so the values are carried from the
            // controls into the data by hand.
            dialog->TransferDataFromWindow();
            return wxID_OK;
        });
        EXPECT_TRUE(static_cast<qmShapeEvtHandler*>(box->GetEventHandler())->EditProperties());
    }
    EXPECT_EQ(LastName(), wxT("Edit properties"));
    EXPECT_EQ(qmShapeLabel(box), wxT("Plot"));
    double w = 0, h = 0;
    box->GetBoundingBoxSize(&w, &h);
    EXPECT_DOUBLE_EQ(w, 222.0);

    // The defaults: no content page; OK keeps the defaults' label out and marks the collage.
    document->Modify(false);
    {
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* dialog) {
            EXPECT_EQ(dialog->GetTitle(), wxT("Default Collage Properties"));
            EXPECT_EQ(pages(dialog), wxT("Shape appearance|Line appearance"));
            auto* properties = static_cast<qmCollageShapePropertiesDialog*>(dialog);
            // The same 150 that a symbol placed by a click gets as its width, since both come from
            // the document's default shape data.
            EXPECT_EQ(properties->GetShapeData().width, 150);
            properties->GetShapeData().width = 90;
            return wxID_OK;
        });
        EXPECT_TRUE(view->ShowDefaultProperties());
    }
    EXPECT_EQ(document->GetDefaultShapeData().width, 90);
    // The defaults belong to the document, so changing them marks it as modified although no shape
    // changed.
    EXPECT_TRUE(document->IsModified());
}

TEST_F(CollageViewTest, LeavingKeepsTheMarkOfAnUnsavedCollage)
{
    // No file to write: the save writes nothing and the drawing stays marked for a later save.
    AddBox(100, 100);
    EXPECT_TRUE(document->IsModified());
    view->Deactivate(false);
    // Were the mark cleared here, nothing would later show that the drawing still needs saving.
    EXPECT_TRUE(document->IsModified());
    view->Activate();
    EXPECT_TRUE(document->IsModified());
}

// Leaving the collage and coming back keeps the place in its undo history: what was undone before stays
// undone, Undo offers what is before it and Redo what was undone.
TEST_F(CollageViewTest, ComingBackKeepsThePlaceInTheUndoHistory)
{
    wxCommandProcessor& processor = document->GetCommandProcessor();

    wxShape* box = AddBox(100, 100);
    // The copy carries the wanted position and the box stays the shape to be changed: the move's
    // state takes both, the new look first. The copy is taken off the canvas because it is never
    // shown itself.
    wxShape* moved = box->CreateNewCopy(true, true);
    moved->SetCanvas(nullptr);
    moved->SetX(200);
    qmSubmitCollageCommand(document.get(), new qmCollageCommand(wxT("Move"), document.get(),
                                                                new qmCollageCommandState(qmCOLLAGE_STATE_MOVE,
                                                                                          moved, box)));
    ASSERT_TRUE(processor.Undo());
    ASSERT_DOUBLE_EQ(box->GetX(), 100.0);
    view->Deactivate(true);
    ASSERT_TRUE(view->Activate());
    // The same pointer is read after leaving and coming back, so the view must keep the shape
    // objects and not build new ones; the commands in the history refer to them too.
    EXPECT_DOUBLE_EQ(box->GetX(), 100.0);
    EXPECT_EQ(LastName(), wxT("Add"));
    ASSERT_TRUE(processor.CanRedo());
    // The menu label carries its shortcut after a tab, which is cut off before comparing.
    EXPECT_EQ(processor.GetRedoMenuLabel().BeforeFirst(wxT('\t')), wxT("&Redo Move"));

    // Everything undone: nothing to undo on coming back.
    ASSERT_TRUE(processor.Undo());
    ASSERT_TRUE(Shapes().empty());
    view->Deactivate(true);
    ASSERT_TRUE(view->Activate());
    // With everything undone there is no current command although the list still holds both. This
    // place must survive as well, so that Redo starts with the Add and not after it.
    EXPECT_FALSE(processor.CanUndo());
    EXPECT_TRUE(processor.CanRedo());
    EXPECT_TRUE(Shapes().empty());
    ASSERT_TRUE(processor.Redo());
    EXPECT_EQ(Shapes().size(), 1u);
}

TEST(CollageViewWithoutModule, ThePanelHasNoPaletteAndTheCanvasFollowsTheToolBar)
{
    InitializeShapeLibrary();
    {
        // The inner block makes the view and the document go before the shape library is cleaned
        // up, as both may still hold shapes.
        qmCollageDocument document(wxT("Board"));
        document.SetLoaded(true);
        qmCollageView view;
        view.SetDocument(&document);
        document.SetView(&view);
        auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("collage"), wxPoint(0, 0), wxSize(500, 400));
        ASSERT_TRUE(view.CreateWindows(frame));
        view.GetPanel()->SetSize(frame->GetClientSize());
        view.GetCollagePanel()->LayoutChildren();
        EXPECT_EQ(view.GetCollagePanel()->GetPalette(), nullptr);
        EXPECT_EQ(view.GetCollagePanel()->GetCanvas()->GetPosition().y,
                  view.GetCollagePanel()->GetToolBar()->GetSize().y);
        // The windows go first, while the view still has its document; the document's pointer is
        // cleared last, before the view itself is destroyed.
        view.DestroyWindows();
        frame->Destroy();
        wxYield();
        document.SetView(nullptr);
    }
    CleanUpShapeLibrary();
}

TEST_F(CollageViewTest, CopyPasteAndDuplicateGoThroughTheCollageClipboard)
{
    wxShape* box = AddBox(100, 100);
    const auto command = [this](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        return view->ProcessEvent(event);
    };
    // An update event counts as disabled until a handler enables it, so an id the view does not
    // handle also reads as false.
    const auto enabled = [this](int id) {
        wxUpdateUIEvent update(id);
        view->ProcessEvent(update);
        return update.GetEnabled();
    };
    EXPECT_FALSE(enabled(wxID_COPY));
    box->Select(true);
    view->SelectShape(box, true);
    EXPECT_TRUE(enabled(wxID_COPY));
    ASSERT_TRUE(command(wxID_DUPLICATE));
    ASSERT_EQ(Shapes().size(), 2u);
    // The duplicate is set off by 20, from 100 to 120, and takes over the selection, so the next
    // command acts on it and not on the original.
    EXPECT_DOUBLE_EQ(Shapes()[1]->GetX(), 120.0);
    EXPECT_TRUE(Shapes()[1]->IsSelected());
    EXPECT_FALSE(box->IsSelected());
    EXPECT_TRUE(enabled(wxID_PASTE));
    ASSERT_TRUE(command(wxID_PASTE));
    ASSERT_EQ(Shapes().size(), 3u);
    // Over the original (and then over the duplicate) the copy would hide: it steps clear of both.
    EXPECT_DOUBLE_EQ(Shapes()[2]->GetX(), 140.0) << "a paste never hides behind the shapes it copies";
    // Cut removes the shape just pasted, which is the selected one, and leaves the original and
    // its duplicate.
    ASSERT_TRUE(command(wxID_CUT));
    EXPECT_EQ(Shapes().size(), 2u);
    EXPECT_EQ(LastName(), wxT("Cut"));
    EXPECT_TRUE(module->GetClipboard()->HasShapes());
    // Where nothing covers the place the shapes were copied from, a paste puts them back there.
    ASSERT_TRUE(command(wxID_SELECTALL));
    ASSERT_TRUE(command(wxID_CUT));
    EXPECT_TRUE(Shapes().empty());
    ASSERT_TRUE(command(wxID_PASTE));
    ASSERT_EQ(Shapes().size(), 2u);
    // Each shape returns to its own place, so the distance of 20 between the two survives the cut
    // and paste.
    EXPECT_DOUBLE_EQ(Shapes()[0]->GetX(), 100.0);
    EXPECT_DOUBLE_EQ(Shapes()[1]->GetX(), 120.0);
}

TEST_F(CollageViewTest, ADroppedPictureIsInsertedWhereItWasDropped)
{
    auto* target = dynamic_cast<qmCollageTarget*>(view->GetCollagePanel()->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString files;
    files.Add(dir.Write(wxT("words.txt"), "no picture"));
    // A drop without a picture is still accepted, but it must leave neither a shape nor a modified
    // mark behind.
    EXPECT_TRUE(target->OnDropFiles(150, 200, files));
    EXPECT_TRUE(Shapes().empty());
    EXPECT_FALSE(document->IsModified());
    // The picture goes in front of the text file, so two dropped files still make a single shape.
    files.Insert(Picture(wxT("drop.png"), 40, 30), 0);
    EXPECT_TRUE(target->OnDropFiles(150, 200, files));
    ASSERT_EQ(Shapes().size(), 1u);
    EXPECT_NE(wxDynamicCast(Shapes()[0], qmBitmapShape), nullptr);
    EXPECT_EQ(LastName(), wxT("Add Image"));
    // An empty list must be handled before any first file is looked up.
    EXPECT_TRUE(target->OnDropFiles(10, 10, wxArrayString()));
}

TEST_F(CollageViewTest, BulkAddFillsColumnsFromTheVisibleTopLeft)
{
    ASSERT_TRUE(view->BulkAdd(qmCollageBulkAddLabels(wxT("One\nTwo\nThree")), wxT("Text"), wxT("No linking")));
    std::vector<wxShape*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    double w = 0, h = 0;
    shapes[0]->GetBoundingBoxSizeWithShadow(&w, &h);
    EXPECT_DOUBLE_EQ(shapes[0]->GetX(), 100.0);
    EXPECT_DOUBLE_EQ(shapes[0]->GetY(), 100.0);
    EXPECT_DOUBLE_EQ(shapes[1]->GetX(), 100.0);
    // A row step is the height with its shadow plus 10, cut to a whole number: a height of 70.5
    // would give 80 and put the second shape at 180.
    EXPECT_DOUBLE_EQ(shapes[1]->GetY(), 100.0 + static_cast<int>(h + 10));
    EXPECT_NE(wxDynamicCast(shapes[0], qmTextBoxShape), nullptr);
    // A single undo takes back all three shapes, because the whole addition is one command; the
    // counts below depend on it.
    document->GetCommandProcessor().Undo();

    // The first item alone in its column; the others start the next one.
    ASSERT_TRUE(view->BulkAdd(qmCollageBulkAddLabels(wxT("A\nB\nC")), wxT("Rectangle"),
                              wxT("Link first item to all the others")));
    shapes = Shapes();
    // Three boxes and the two lines from the first to each of the others.
    ASSERT_EQ(shapes.size(), 5u);
    shapes[0]->GetBoundingBoxSizeWithShadow(&w, &h);
    EXPECT_DOUBLE_EQ(shapes[1]->GetX(), 100.0 + static_cast<int>(w + 10));
    EXPECT_DOUBLE_EQ(shapes[1]->GetY(), 100.0);
    // Index 3 and not 2 is the third box: each line follows the box it leads to, so the order is
    // A, B, line, C, line.
    EXPECT_DOUBLE_EQ(shapes[3]->GetY(), 100.0 + static_cast<int>(h + 10));
    document->GetCommandProcessor().Undo();

    // Past the bottom of the canvas window a new column starts at the top.
    wxString many;
    for (int i = 0; i < 12; ++i)
        many << wxString::Format(wxT("Item %d\n"), i);
    // The text ends with a line break, and the count of 12 below shows that it makes no empty
    // thirteenth item.
    ASSERT_TRUE(view->BulkAdd(qmCollageBulkAddLabels(many), wxT("Rectangle"), wxT("No linking")));
    shapes = Shapes();
    ASSERT_EQ(shapes.size(), 12u);
    const double bottom = Canvas()->GetSize().y - 1;
    size_t column = 0;
    // Counts the shapes still at x 100; the one it stops at opens the second column.
    while (column < shapes.size() && shapes[column]->GetX() == 100.0)
        ++column;
    // Twelve rows of about 80 pixels need some 960, far more than the frame's height of 560, so
    // the first column cannot hold them all.
    ASSERT_LT(column, shapes.size());
    EXPECT_DOUBLE_EQ(shapes[column]->GetY(), 100.0);
    // The last shape of the first column must be one whose next row, about 80 further down, would
    // pass the bottom. This rules out a column that breaks too early.
    EXPECT_GT(shapes[column - 1]->GetY() + 80, bottom);
}

TEST_F(CollageViewTest, TheBulkAddCommandAsksForTheLabels)
{
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_CANCEL);
        wxCommandEvent event(wxEVT_MENU, qmID_COLLAGE_BULK_ADD);
        // The command counts as handled even when its dialog is cancelled.
        ASSERT_TRUE(view->ProcessEvent(event));
    }
    EXPECT_TRUE(Shapes().empty());
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            auto* bulk = static_cast<qmCollageBulkAddDialog*>(dialog);
            EXPECT_EQ(dialog->GetTitle(), wxT("Bulk Add"));
            EXPECT_EQ(bulk->GetShapeChoice(), wxT("Text"));
            EXPECT_EQ(bulk->GetLinkingChoice(), wxT("No linking"));
            // The blank line between the labels must be dropped: three lines of text, two shapes.
            bulk->SetLabelsText(wxT("Plot\n\nTheme"));
            return wxID_OK;
        });
        wxCommandEvent event(wxEVT_MENU, qmID_COLLAGE_BULK_ADD);
        view->ProcessEvent(event);
    }
    ASSERT_EQ(Shapes().size(), 2u);
    EXPECT_EQ(qmShapeLabel(Shapes()[1]), wxT("Theme"));
    EXPECT_EQ(LastName(), wxT("Add items"));
}

namespace
{
// Presses Cancel on the bulk add's progress dialog as soon as it handles anything.
class CollageCancelProgress : public wxEventFilter
{
public:
    // The filter sees the events of the whole program while it is registered, so the destructor
    // must take it off again or later events would reach a dead object.
    CollageCancelProgress() { wxEvtHandler::AddFilter(this); }
    ~CollageCancelProgress() override { wxEvtHandler::RemoveFilter(this); }
    // Runs before an event reaches its handler, which lets the test act while BulkAdd is still
    // busy in its own loop. Event_Skip lets every event go on as usual.
    int FilterEvent(wxEvent&) override
    {
        if (!m_cancelled)
            for (wxWindow* window : wxTopLevelWindows)
                // Once the addition is under way: a press while the dialog is being made is forgotten.
                if (auto* progress = wxDynamicCast(window, wxGenericProgressDialog); progress && Started(progress))
                {
                    // Set before the click, because the click sends events that come back into
                    // this filter; otherwise it would press Cancel again and again.
                    m_cancelled = true;
                    qmClickButton(progress, wxID_CANCEL);
                    break;
                }
        return Event_Skip;
    }
    // A gauge above zero shows that at least one step has been reported; without a gauge the
    // answer is no.
    static bool Started(wxWindow* progress)
    {
        for (wxWindow* child : progress->GetChildren())
            if (auto* gauge = wxDynamicCast(child, wxGauge))
                return gauge->GetValue() > 0;
        return false;
    }
    bool m_cancelled = false;
};

bool CollagePutPicture(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 40);
    if (!wxTheClipboard->Open())
        return false;
    // The clipboard takes over the data object, so it is not deleted here.
    const bool placed = wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
    wxTheClipboard->Close();
    return placed;
}

// Leaves the clipboard as it is when it cannot be opened.
void CollageClearSystemClipboard()
{
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
}
} // namespace

TEST_F(CollageViewTest, ACancelledBulkAddSubmitsNothing)
{
    wxString many;
    // Sixty labels are enough to bring up the progress dialog, without which the filter would have
    // nothing to cancel.
    for (int i = 0; i < 60; ++i)
        many << wxString::Format(wxT("Item %d\n"), i);
    CollageCancelProgress cancel;
    EXPECT_FALSE(view->BulkAdd(qmCollageBulkAddLabels(many), wxT("Rectangle"), wxT("Link first item to all the others")));
    EXPECT_TRUE(cancel.m_cancelled) << "more than a few dozen labels show the progress dialog";
    EXPECT_TRUE(Shapes().empty());
    // Reads the diagram's own list, without the filter in Shapes, so a leftover of any kind would
    // show.
    EXPECT_EQ(document->GetDiagram()->GetShapeList()->GetCount(), 0u);
    EXPECT_FALSE(document->GetCommandProcessor().CanUndo());
    EXPECT_FALSE(document->IsModified());
}

TEST_F(CollageViewTest, APictureOnTheSystemClipboardIsPastedFittedAndInView)
{
    struct Case
    {
        int width, height;
        // The centre is half the shown size plus 50, in whole pixels: 1200 by 600 is shown as 300
        // by 150 and lands on (200, 125). For 400 by 900 the width is 133, half of it is cut to
        // 66, and x is 116.
        double shapeWidth, shapeHeight, x, y;
    };
    // Placed by the size shown, not the clipboard picture's own size.
    for (const Case& c : {Case{1200, 600, 300, 150, 200, 125}, Case{200, 100, 200, 100, 150, 100},
                          Case{400, 900, 133, 300, 116, 200}})
    {
        SCOPED_TRACE(wxString::Format(wxT("%dx%d"), c.width, c.height).ToStdString());
        ASSERT_TRUE(CollagePutPicture(c.width, c.height));
        EXPECT_EQ(view->GetPasteValue(), qmCOLLAGE_PASTE_IMAGE);
        qmDialogAnswerer answers; // no dialog when only the picture is on offer
        wxCommandEvent paste(wxEVT_MENU, wxID_PASTE);
        ASSERT_TRUE(view->ProcessEvent(paste));
        // No answer was queued, and the count confirms that no dialog was opened.
        EXPECT_EQ(answers.GetShownCount(), 0u);
        ASSERT_EQ(Shapes().size(), 1u);
        auto* picture = wxDynamicCast(Shapes()[0], qmBitmapShape);
        ASSERT_NE(picture, nullptr);
        double w = 0, h = 0;
        picture->GetBoundingBoxSize(&w, &h);
        EXPECT_DOUBLE_EQ(w, c.shapeWidth);
        EXPECT_DOUBLE_EQ(h, c.shapeHeight);
        EXPECT_DOUBLE_EQ(picture->GetX(), c.x);
        EXPECT_DOUBLE_EQ(picture->GetY(), c.y);
        EXPECT_EQ(LastName(), wxT("Paste Image"));
        wxImage stored;
        // Only the shown bitmap is scaled down. The stored bytes keep every pixel, so the picture
        // can be made larger later without blurring.
        ASSERT_TRUE(picture->GetImageBlock().Load(stored));
        EXPECT_EQ(stored.GetSize(), wxSize(c.width, c.height)) << "the picture is kept at its own size";
        EXPECT_EQ(view->GetPasteValue(), qmCOLLAGE_PASTE_IMAGE) << "the clipboard keeps its picture";
        // Undoing the paste empties the collage again, so each case can expect exactly one shape.
        document->GetCommandProcessor().Undo();
        EXPECT_TRUE(Shapes().empty());
    }
    // The system clipboard outlives the test, so the picture is removed from it.
    CollageClearSystemClipboard();
    EXPECT_EQ(view->GetPasteValue(), 0);
}

TEST_F(CollageViewTest, ThePasteDialogChoosesWhenBothClipboardsHoldSomething)
{
    wxShape* box = AddBox(100, 100);
    box->Select(true);
    view->SelectShape(box, true);
    ASSERT_TRUE(view->CopySelection());
    ASSERT_TRUE(CollagePutPicture(80, 60));
    // The value has one flag for each clipboard. Both are set because placing a picture on the
    // system clipboard leaves the copied shapes in the collage's own.
    ASSERT_EQ(view->GetPasteValue(), qmCOLLAGE_PASTE_IMAGE | qmCOLLAGE_PASTE_SHAPES);
    const auto paste = [this] {
        wxCommandEvent event(wxEVT_MENU, wxID_PASTE);
        view->ProcessEvent(event);
    };
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            auto* choice = dynamic_cast<qmCollagePasteDialog*>(dialog);
            EXPECT_NE(choice, nullptr);
            EXPECT_EQ(dialog->GetTitle(), wxT("Collage Paste Dialog"));
            // The dialog opens with the picture chosen, the shapes not, and no clearing
            // afterwards.
            EXPECT_TRUE(choice && choice->pasteImage && !choice->pasteShapes && !choice->clearAfterPaste);
            EXPECT_NE(dialog->FindWindow(qmCollagePasteDialog::ID_CLEAR), nullptr);
            return wxID_CANCEL;
        });
        paste();
        EXPECT_EQ(answers.GetShownCount(), 1u);
    }
    EXPECT_EQ(Shapes().size(), 1u) << "Cancel pastes nothing";
    EXPECT_EQ(view->GetPasteValue(), qmCOLLAGE_PASTE_IMAGE | qmCOLLAGE_PASTE_SHAPES);
    {
        qmDialogAnswerer answers;
        // OK without a change takes the choice the dialog opened with.
        answers.Answer([](wxDialog* dialog) { return wxID_OK; });
        paste();
    }
    ASSERT_EQ(Shapes().size(), 2u);
    EXPECT_NE(wxDynamicCast(Shapes()[1], qmBitmapShape), nullptr) << "the picture is the first choice";
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            auto* choice = static_cast<qmCollagePasteDialog*>(dialog);
            choice->pasteImage = false;
            choice->pasteShapes = true;
            // Clearing applies to both clipboards, although only the shapes are pasted this time.
            choice->clearAfterPaste = true;
            return wxID_OK;
        });
        paste();
    }
    ASSERT_EQ(Shapes().size(), 3u);
    EXPECT_NE(wxDynamicCast(Shapes()[2], qmRectangleShape), nullptr);
    EXPECT_EQ(LastName(), wxT("Paste"));
    EXPECT_EQ(view->GetPasteValue(), 0) << "both clipboards are emptied when asked";
    EXPECT_FALSE(module->GetClipboard()->HasShapes());
    // With nothing left on offer the Paste command must be disabled as well, not merely do
    // nothing.
    wxUpdateUIEvent update(wxID_PASTE);
    view->ProcessEvent(update);
    EXPECT_FALSE(update.GetEnabled());
}
