// A writer's day with the scrapbook and its collages: shapes copied and pasted, then saved with several
// shapes selected; new shapes that show their labels at once and take the size they were dragged to;
// arrows toggled on a chosen line; the selection cleared from the empty canvas and with Escape.
#include "inprocess/programsession.h"

#include "collage/collagecanvas.h"
#include "collage/collageclipboard.h"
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
#include "collage/shapedata.h"
#include "collage/shapehandler.h"
#include "mainwindow/mainframe.h"
#include "platform/launcher.h"
#include "projects/containers.h"
#include "projects/document.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/shortcutscrap.h"
#include "scrapbook/slideshow.h"
#include "scrapbook/textscrap.h"
#include "shapes/controlpoint.h"
#include "shapes/lineshape.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/servicehooks.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/radiobut.h>
#include <wx/toolbar.h>

#include <memory>
#include <vector>

namespace
{
// A collage scrap of a new scrapbook, shown with its canvas, as Scrapbook > Add Collage Scrap makes it.
struct ScrapbookDayCollage
{
    pmProject* project = nullptr;
    qmCollageDocument* collage = nullptr;
    qmCollageView* view = nullptr;
    qmCollageCanvas* canvas = nullptr;

    void Open(const wxString& name)
    {
        qmModule* module = qmModule::Get();
        ASSERT_NE(nullptr, module);
        ASSERT_TRUE(qmProgramCommand(3502));
        qmSettleWindows();
        project = module->CreateNewScrapbook(qmProgramHomeDir().File(name), wxEmptyString, wxEmptyString);
        ASSERT_NE(nullptr, project);
        ASSERT_TRUE(project->Save());
        pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
        qmSettleWindows();
        ASSERT_TRUE(qmProgramCommand(1229));
        collage = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), qmCollageDocument);
        ASSERT_NE(nullptr, collage);
        view = wxDynamicCast(collage->GetView(), qmCollageView);
        ASSERT_NE(nullptr, view);
        qmSettleWindows();
        canvas = view->GetCollagePanel()->GetCanvas();
        ASSERT_NE(nullptr, canvas);
    }

    void Close()
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        if (project)
            project->Save();
        manager->CloseAllProjects();
        qmProgramCommand(3501);
    }

    // The shapes a writer drew (no handles, no line labels), in diagram order.
    std::vector<wxShape*> Drawing() const
    {
        std::vector<wxShape*> shapes;
        for (wxNode* node = collage->GetDiagram()->GetShapeList()->GetFirst(); node; node = node->GetNext())
        {
            auto* shape = static_cast<wxShape*>(node->GetData());
            if (qmIsCollageDrawingShape(shape) && !shape->GetParent())
                shapes.push_back(shape);
        }
        return shapes;
    }

    size_t SelectedCount() const
    {
        size_t count = 0;
        for (wxShape* shape : Drawing())
            count += shape->IsSelected() ? 1 : 0;
        return count;
    }

    // The handles on the canvas, which belong to selected shapes.
    size_t HandleCount() const
    {
        size_t count = 0;
        for (wxNode* node = collage->GetDiagram()->GetShapeList()->GetFirst(); node; node = node->GetNext())
            count += wxDynamicCast(node->GetData(), wxControlPoint) ? 1 : 0;
        return count;
    }
};

// Mouse events on the canvas at points of its window, as the mouse gives them.
void ScrapbookDayMouse(wxWindow* canvas, wxEventType type, const wxPoint& point, bool leftDown, bool rightDown = false)
{
    wxMouseEvent event(type);
    event.SetEventObject(canvas);
    event.SetPosition(point);
    event.m_leftDown = leftDown;
    event.m_rightDown = rightDown;
    canvas->GetEventHandler()->ProcessEvent(event);
}

void ScrapbookDayClick(wxWindow* canvas, const wxPoint& point)
{
    ScrapbookDayMouse(canvas, wxEVT_LEFT_DOWN, point, true);
    ScrapbookDayMouse(canvas, wxEVT_LEFT_UP, point, false);
}

void ScrapbookDayDrag(wxWindow* canvas, const wxPoint& from, const wxPoint& to, bool right = false)
{
    ScrapbookDayMouse(canvas, right ? wxEVT_RIGHT_DOWN : wxEVT_LEFT_DOWN, from, !right, right);
    for (int step = 1; step <= 4; ++step)
        ScrapbookDayMouse(canvas, wxEVT_MOTION, from + (to - from) * step / 4, !right, right);
    ScrapbookDayMouse(canvas, right ? wxEVT_RIGHT_UP : wxEVT_LEFT_UP, to, false);
}

void ScrapbookDayKey(wxWindow* window, int key)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.SetEventObject(window);
    event.m_keyCode = key;
    window->GetEventHandler()->ProcessEvent(event);
}

// A toolbar tool pressed as GTK presses it: a two-state tool changes its state first, then the tool's
// command goes out.
void ScrapbookDayPressTool(wxToolBar* toolBar, int id)
{
    toolBar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    if (wxToolBarToolBase* tool = toolBar->FindById(id); tool && tool->CanBeToggled())
        toolBar->ToggleTool(id, !tool->IsToggled());
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(toolBar);
    event.SetInt(toolBar->GetToolState(id));
    toolBar->GetEventHandler()->ProcessEvent(event);
}

// The collage of the crash: two boxes joined by a labelled line.
void ScrapbookDayDrawBoxesAndLine(ScrapbookDayCollage& c)
{
    c.view->SelectTool(qmCOLLAGE_FIRST_SYMBOL_ID);
    ScrapbookDayClick(c.canvas, wxPoint(100, 80));
    c.view->SelectTool(qmCOLLAGE_FIRST_SYMBOL_ID);
    ScrapbookDayClick(c.canvas, wxPoint(360, 220));
    ScrapbookDayDrag(c.canvas, wxPoint(100, 80), wxPoint(360, 220), true);
    ASSERT_EQ(3u, c.Drawing().size());
    auto* line = wxDynamicCast(c.Drawing()[2], wxLineShape);
    ASSERT_NE(nullptr, line);
    wxShape* labelled = line->CreateNewCopy(true, true);
    labelled->SetCanvas(nullptr);
    qmCollageShapeData data;
    data.ReadFromShape(line);
    data.label = wxT("leads to");
    data.ApplyToShape(labelled);
    ASSERT_TRUE(qmSubmitCollageCommand(
        c.collage, new qmCollageCommand(wxT("Edit properties"), c.collage,
                                        new qmCollageCommandState(qmCOLLAGE_STATE_EDIT_PROPERTIES, labelled, line))));
    ASSERT_EQ(wxT("leads to"), qmShapeLabel(line));
}
} // namespace

// The crash of a paste followed by Save: Ctrl+A, Ctrl+C, a click on the empty canvas, Ctrl+V with
// "Collage shape(s)" chosen, Ctrl+A again and Save. The pasted shapes are on the canvas and chosen,
// Save writes the collage and its picture without touching the selection, and one Undo takes the
// paste away.
TEST_F(WriterFirstHour, ACollagePastedIntoAndSavedWithEverythingSelectedKeepsItsShapes)
{
    ScrapbookDayCollage c;
    ASSERT_NO_FATAL_FAILURE(c.Open(wxT("Pasted.qms")));
    ASSERT_NO_FATAL_FAILURE(ScrapbookDayDrawBoxesAndLine(c));

    ASSERT_TRUE(qmProgramCommand(wxID_SELECTALL));
    EXPECT_EQ(3u, c.SelectedCount());
    ASSERT_TRUE(qmProgramCommand(wxID_COPY));
    EXPECT_EQ(3, qmCollageModule::Get()->GetClipboard()->GetCount());

    // The empty canvas takes the selection away, handles and all.
    ScrapbookDayClick(c.canvas, wxPoint(600, 40));
    EXPECT_EQ(0u, c.SelectedCount());
    EXPECT_EQ(0u, c.HandleCount());
    EXPECT_TRUE(c.view->GetSelection().IsEmpty());

    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            auto* paste = dynamic_cast<qmCollagePasteDialog*>(dialog);
            if (!paste)
                return int(wxID_CANCEL);
            auto* shapes = wxDynamicCast(paste->FindWindow(qmCollagePasteDialog::ID_SHAPES), wxRadioButton);
            if (!shapes)
                return int(wxID_CANCEL);
            shapes->SetValue(true);
            paste->TransferDataFromWindow();
            return int(wxID_OK);
        });
        ASSERT_TRUE(qmProgramCommand(wxID_PASTE));
        ASSERT_EQ(1u, answers.GetShownCount()) << "the system clipboard holds the copy's picture too";
        EXPECT_EQ("Collage Paste Dialog", answers.GetShown()[0].title);
    }
    ASSERT_EQ(6u, c.Drawing().size());
    EXPECT_EQ(wxT("Paste"), c.collage->GetCommandProcessor().GetCurrentCommand()->GetName());
    for (size_t i = 3; i < 6; ++i)
    {
        wxShape* pasted = c.Drawing()[i];
        EXPECT_TRUE(pasted->IsShown());
        EXPECT_EQ(c.canvas, pasted->GetCanvas()) << "a pasted shape is drawn on the collage's canvas";
        EXPECT_TRUE(pasted->IsSelected());
        EXPECT_NE(c.Drawing()[i - 3]->GetId(), pasted->GetId());
    }
    auto* pastedLine = wxDynamicCast(c.Drawing()[5], wxLineShape);
    ASSERT_NE(nullptr, pastedLine);
    EXPECT_EQ(c.Drawing()[3], pastedLine->GetFrom());
    EXPECT_EQ(c.Drawing()[4], pastedLine->GetTo());
    EXPECT_EQ(wxT("leads to"), qmShapeLabel(pastedLine));

    // Everything chosen, the canvas scrolled, then Save.
    ScrapbookDayClick(c.canvas, wxPoint(600, 40));
    ASSERT_TRUE(qmProgramCommand(wxID_SELECTALL));
    EXPECT_EQ(6u, c.SelectedCount());
    c.canvas->Scroll(10, 10);
    qmSettleWindows();
    const size_t handles = c.HandleCount();
    EXPECT_GT(handles, 0u);
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    EXPECT_FALSE(c.collage->IsModified());
    EXPECT_TRUE(wxFileExists(c.collage->GetImageFilePath()));
    wxImage picture(c.collage->GetImageFilePath());
    ASSERT_TRUE(picture.IsOk());
    EXPECT_GE(picture.GetWidth(), 260) << "the picture spans both boxes";
    EXPECT_EQ(6u, c.SelectedCount()) << "saving leaves the selection as it was";
    EXPECT_EQ(handles, c.HandleCount());
    // The picture shows the drawing only: the same with and without a selection.
    ScrapbookDayKey(c.canvas, WXK_ESCAPE);
    EXPECT_EQ(0u, c.SelectedCount());
    EXPECT_EQ(0u, c.HandleCount());
    EXPECT_TRUE(c.view->GetSelection().IsEmpty());
    c.collage->Modify(true);
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    wxImage plain(c.collage->GetImageFilePath());
    ASSERT_TRUE(plain.IsOk());
    EXPECT_EQ(picture.GetSize(), plain.GetSize());

    // The saved collage holds the pasted shapes; one Undo takes them all away.
    {
        qmCollageDocument reread(wxT("reread"));
        reread.SetFilename(c.collage->GetFilename());
        reread.SetProject(c.project);
        ASSERT_TRUE(reread.Load());
        EXPECT_EQ(6, reread.GetDiagram()->GetCount());
    }
    ASSERT_TRUE(qmProgramCommand(wxID_UNDO));
    EXPECT_EQ(3u, c.Drawing().size());
    ASSERT_TRUE(qmProgramCommand(wxID_REDO));
    EXPECT_EQ(6u, c.Drawing().size());
    c.Close();
}

// New shapes as the writer makes them: a text box shows the label typed into its properties at once,
// a symbol dragged out takes the dragged size, and "Toggle arrow" puts an arrowhead on the chosen line
// and takes it off again.
TEST_F(WriterFirstHour, NewCollageShapesShowTheirLabelsTakeTheDraggedSizeAndToggleArrows)
{
    ScrapbookDayCollage c;
    ASSERT_NO_FATAL_FAILURE(c.Open(wxT("Shapes.qms")));
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            auto* properties = dynamic_cast<qmCollageShapePropertiesDialog*>(dialog);
            if (!properties)
                return int(wxID_CANCEL);
            properties->GetShapeData().label = wxT("Chapter one");
            return int(wxID_OK);
        });
        c.view->SelectTool(qmID_COLLAGE_TEXT_TOOL);
        ScrapbookDayClick(c.canvas, wxPoint(120, 90));
        ASSERT_EQ(1u, answers.GetShownCount());
    }
    ASSERT_EQ(1u, c.Drawing().size());
    wxShape* text = c.Drawing()[0];
    ASSERT_NE(nullptr, wxDynamicCast(text, qmTextBoxShape));
    auto* region = static_cast<wxShapeRegion*>(text->GetRegions().GetFirst()->GetData());
    ASSERT_EQ(1u, region->GetFormattedText().GetCount()) << "the label is laid out and drawn at once";
    EXPECT_EQ(wxT("Chapter one"),
              static_cast<wxShapeTextLine*>(region->GetFormattedText().GetFirst()->GetData())->GetText());

    // A rectangle dragged out from (300, 150) to (420, 210): 120 by 60, centred in the band.
    c.view->SelectTool(qmCOLLAGE_FIRST_SYMBOL_ID);
    ScrapbookDayDrag(c.canvas, wxPoint(300, 150), wxPoint(420, 210));
    ASSERT_EQ(2u, c.Drawing().size());
    wxShape* box = c.Drawing()[1];
    double width = 0.0;
    double height = 0.0;
    box->GetBoundingBoxSize(&width, &height);
    EXPECT_NEAR(120.0, width, 1.0);
    EXPECT_NEAR(60.0, height, 1.0);
    EXPECT_NEAR(360.0, box->GetX(), 1.0);
    EXPECT_NEAR(180.0, box->GetY(), 1.0);
    EXPECT_EQ(qmID_COLLAGE_POINTER_TOOL, c.view->GetCurrentTool());
    // With the pointer the same drag chooses shapes instead of making one.
    ScrapbookDayDrag(c.canvas, wxPoint(280, 130), wxPoint(440, 230));
    EXPECT_EQ(2u, c.Drawing().size());
    EXPECT_TRUE(box->IsSelected());

    // A line between them, chosen by Select All, then "Toggle arrow" twice.
    ScrapbookDayDrag(c.canvas, wxPoint(120, 90), wxPoint(360, 180), true);
    ASSERT_EQ(3u, c.Drawing().size());
    auto* line = wxDynamicCast(c.Drawing()[2], wxLineShape);
    ASSERT_NE(nullptr, line);
    ASSERT_TRUE(line->GetArrows().IsEmpty());
    ASSERT_TRUE(qmProgramCommand(wxID_SELECTALL));
    wxToolBar* tools = c.view->GetCollagePanel()->GetToolBar();
    ScrapbookDayPressTool(tools, qmID_COLLAGE_TOGGLE_ARROW);
    EXPECT_EQ(1u, line->GetArrows().GetCount());
    EXPECT_EQ(wxT("Arrow on"), c.collage->GetCommandProcessor().GetCurrentCommand()->GetName());
    ScrapbookDayPressTool(tools, qmID_COLLAGE_TOGGLE_ARROW);
    EXPECT_TRUE(line->GetArrows().IsEmpty());
    EXPECT_EQ(wxT("Arrow off"), c.collage->GetCommandProcessor().GetCurrentCommand()->GetName());
    c.Close();
}

namespace
{
// A new scrapbook with the scrapbook window in front.
pmProject* ScrapbookDayNewScrapbook(const wxString& name)
{
    return qmProgramNewScrapbook(name);
}

// A small picture file, as a camera or a drawing program leaves one.
wxString ScrapbookDayPicture(const wxString& name, unsigned char red)
{
    const wxString path = qmProgramHomeDir().File(name);
    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 40, 30), red, 120, 60);
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

void ScrapbookDayWriteText(const wxString& path, const char* text)
{
    wxFFile file(path, "wb");
    file.Write(wxString::FromUTF8(text));
}

void ScrapbookDayCloseAll()
{
    qmProgramSaveAndCloseAll();
}
} // namespace

// A text file named like a picture is refused at the import with its name, and the pictures around it
// come in. A picture damaged after its import (and after it was shown) does not stop the HTML export:
// the other scraps are written, and the message names the one left out and why.
TEST_F(WriterFirstHour, APictureThatCannotBeReadIsRefusedAtImportAndLeftOutOfTheExportByName)
{
    pmProject* project = ScrapbookDayNewScrapbook(wxT("Refused.qms"));
    ASSERT_NE(nullptr, project);
    qmModule* module = qmModule::Get();
    const wxString fake = qmProgramHomeDir().File(wxT("fake.png"));
    ScrapbookDayWriteText(fake, "only words, no picture\n");
    wxArrayString chosen;
    chosen.Add(ScrapbookDayPicture(wxT("quay.png"), 30));
    chosen.Add(fake);
    chosen.Add(ScrapbookDayPicture(wxT("beacon.png"), 200));
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        EXPECT_EQ(2, module->ImportImageFiles(chosen, project));
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find(wxT("fake.png"))) << answers.GetShown()[0].message;
    }
    ASSERT_EQ(2u, project->GetRootNode()->GetChildren().GetCount());
    EXPECT_EQ(nullptr, module->FindChildByTitle(wxT("fake"), project->GetRootNode()));

    // The beacon's picture is damaged afterwards, once it was shown on the page (its picture in memory).
    pmDocument* beacon = module->FindChildByTitle(wxT("beacon"), project->GetRootNode());
    ASSERT_NE(nullptr, beacon);
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(beacon->GetTreeItem());
    qmSettleWindows();
    ScrapbookDayWriteText(beacon->GetFullPath(), "damaged");
    const wxString page = qmProgramHomeDir().File(wxT("Refused.htm"));
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        EXPECT_TRUE(module->ExportScrapsToHtml(project, page, wxArrayInt()));
        ASSERT_EQ(1u, answers.GetShownCount());
        const wxString message = answers.GetShown()[0].message;
        EXPECT_NE(wxNOT_FOUND, message.Find(wxT("beacon: the picture beacon.png could not be read."))) << message;
        EXPECT_EQ(wxNOT_FOUND, message.Find(wxT("quay"))) << message;
    }
    wxString html;
    ASSERT_TRUE(wxFFile(page).ReadAll(&html, wxConvUTF8));
    EXPECT_NE(wxNOT_FOUND, html.Find(wxT("quay")));
    EXPECT_NE(wxNOT_FOUND, html.Find(wxT("data:image/png;base64,")));
    EXPECT_EQ(wxNOT_FOUND, html.Find(wxT("beacon"))) << "the broken scrap leaves no half of itself";
    ScrapbookDayCloseAll();
}

// Pictures made to harm the decoders are refused at the import by name, and the program goes on: a GIF
// frame wider than any bitmap (a crash), a frame whose code size is beyond eight bits (reads over the
// stack), one with a code size of zero or cut short (memory kept), and a PNM header whose magic number
// runs into its width or an IFF picture without bit planes (divisions by zero), a TGA of 28 bytes claiming
// eight million pixels (minutes to store again).
TEST_F(WriterFirstHour, PicturesMadeToHarmTheDecodersAreRefusedAtImportByName)
{
    pmProject* project = ScrapbookDayNewScrapbook(wxT("Hostile.qms"));
    ASSERT_NE(nullptr, project);
    const struct
    {
        const char* name;
        std::string bytes;
    } hostile[] = {
        {"wide.gif", std::string("GIF89a\x01\0\x01\0\x80\0\0\xffpen\0\0!\xf9\x04\x01\0\0\0\0,\0\0%G\x16\xf9\x01\0\0\x02\x02"
                                 "D\x01\0;", 43)},
        {"codesize.gif", std::string("GIF81a\x01\0\x01\0\x80\x02\0\xff\xff\xff\0\0\0!\0\0\0!\xf9(\x04\x01\0\0\x01\0,\xc3\0\0\0\0\x01"
                                     "\0\x05\0;", 43)},
        {"zero.gif", std::string("GIF81a\x01\0\x01\0\x80\x02\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,\0\0\0\0\x01\0\x05\0A\0\0\0"
                                 "\0\x02\x02" "D\x01\0;", 47)},
        {"cut.gif", std::string("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x05" "D\x01", 33)},
        {"joined.ppm", std::string("P67\n 2\n555\n\0\0\0$\0\x16H\0(l\0<", 23)},
        {"planeless.iff", std::string("FORM\0\0\0:ILBMBMHD\0\0\0\x14\0\x04\0\x02\x01\0` \0\r\xee\x18\0\0\n\x0b\0\x04\0\x02"
                                      "CMAP\0\0\0\x06\0\0\0\xff\xff\xff" "BODY\0\0\0\x04\xa0\0P", 65)},
        {"hollow.tga", std::string("\0\0\x02\0\0\0\0\0\0\0\0\x07\0\x05\0\x18\x20\0\0\0\x30\x33\x90\x78\x32\xb4\x8c\x28", 28)},
    };
    wxArrayString chosen;
    chosen.Add(ScrapbookDayPicture(wxT("harbour.png"), 40));
    for (const auto& picture : hostile)
    {
        const wxString path = qmProgramHomeDir().File(picture.name);
        ASSERT_TRUE(qmWriteFileBytes(path, picture.bytes));
        chosen.Add(path);
    }
    qmModule* module = qmModule::Get();
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        EXPECT_EQ(1, module->ImportImageFiles(chosen, project));
        ASSERT_EQ(1u, answers.GetShownCount());
        for (const auto& picture : hostile)
            EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find(picture.name)) << answers.GetShown()[0].message;
    }
    ASSERT_EQ(1u, project->GetRootNode()->GetChildren().GetCount());
    EXPECT_NE(nullptr, module->FindChildByTitle(wxT("harbour"), project->GetRootNode()));
    ScrapbookDayCloseAll();
}

namespace
{
// Previews without a preview window: the page handed to the printer is what the test reads.
class ScrapbookDayPrinter : public wxHtmlEasyPrinting
{
public:
    int m_previews = 0;

protected:
    bool DoPreview(wxHtmlPrintout* printout1, wxHtmlPrintout* printout2) override
    {
        delete printout1;
        delete printout2;
        ++m_previews;
        return true;
    }
};

wxString ScrapbookDayReadZipEntry(const wxString& zip, const wxString& name, wxArrayString* names = nullptr)
{
    wxFFileInputStream file(zip);
    wxZipInputStream archive(file);
    wxString found;
    for (std::unique_ptr<wxZipEntry> entry(archive.GetNextEntry()); entry; entry.reset(archive.GetNextEntry()))
    {
        if (names)
            names->Add(entry->GetName());
        if (entry->GetName() != name)
            continue;
        wxStringOutputStream text(&found, wxConvUTF8);
        archive.Read(text);
    }
    return found;
}
} // namespace

// A scrapbook of a text scrap, pictures and a collage, as it leaves the program: the preview of every
// ticked scrap holds every one of them, whichever scrap was selected; the help book names the collage's
// picture by its name and carries it; the slideshow started on one picture steps through them all.
TEST_F(WriterFirstHour, EveryPictureOfAScrapbookGoesIntoItsPreviewHelpBookAndSlideshow)
{
    ScrapbookDayCollage c;
    ASSERT_NO_FATAL_FAILURE(c.Open(wxT("Album.qms")));
    ASSERT_NO_FATAL_FAILURE(ScrapbookDayDrawBoxesAndLine(c));
    qmModule* module = qmModule::Get();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project = c.project;
    wxArrayString pictures;
    pictures.Add(ScrapbookDayPicture(wxT("dunes.png"), 220));
    pictures.Add(ScrapbookDayPicture(wxT("pier.png"), 90));
    ASSERT_EQ(2, module->ImportImageFiles(pictures, project));
    manager->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(1223));
    pmDocument* text = project->GetRootNode()->GetChildren().GetLast()->GetData();
    ASSERT_TRUE(text->IsKindOf(wxCLASSINFO(qmRichTextScrap)));
    text->SetTitle(wxT("Notes"), true);
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    ASSERT_TRUE(wxFileExists(c.collage->GetImageFilePath()));

    // Print Preview with the text scrap selected and everything ticked.
    manager->GetTreeCtrl()->SelectItem(text->GetTreeItem());
    qmSettleWindows();
    ScrapbookDayPrinter printer;
    wxHtmlEasyPrinting* previous = manager->GetPrinter();
    manager->SetPrinter(&printer);
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            dialog->TransferDataFromWindow();
            return int(wxID_OK);
        });
        ASSERT_TRUE(qmProgramCommand(wxID_PREVIEW));
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    manager->SetPrinter(previous);
    EXPECT_EQ(1, printer.m_previews);
    ASSERT_FALSE(manager->GetTemporaryFiles().IsEmpty());
    wxString page;
    ASSERT_TRUE(wxFFile(manager->GetTemporaryFiles().Last()).ReadAll(&page, wxConvUTF8));
    for (const wxString& title : {wxString(wxT("Notes")), c.collage->GetTitle(), wxString(wxT("dunes")), wxString(wxT("pier"))})
        EXPECT_NE(wxNOT_FOUND, page.Find(wxT("<H3>") + title)) << title << "\n" << page;
    // The printed page lies in a temporary folder: its pictures are named by their whole address.
    EXPECT_NE(wxNOT_FOUND, page.Find(wxT("file:")));
    EXPECT_EQ(wxNOT_FOUND, page.Find(wxT("src=\"dunes.png\"")));
    manager->DeleteTempPrintFiles();

    // The help book: the collage's page names its picture alone, and the book carries that picture.
    const wxString book = qmProgramHomeDir().File(wxT("Album.htb"));
    ASSERT_TRUE(module->ExportScrapsToHelp(project, book, wxArrayInt(), 0));
    wxArrayString entries;
    ScrapbookDayReadZipEntry(book, wxString(), &entries);
    const wxString pictureName = wxFileName(c.collage->GetImageFilePath()).GetFullName();
    EXPECT_NE(wxNOT_FOUND, entries.Index(pictureName));
    bool named = false;
    for (const wxString& entry : entries)
    {
        const wxString html = ScrapbookDayReadZipEntry(book, entry);
        if (html.Find(wxT("collage")) == wxNOT_FOUND || !entry.EndsWith(wxT(".htm")))
            continue;
        EXPECT_EQ(wxNOT_FOUND, html.Find(wxT("file:"))) << entry << "\n" << html;
        named = named || html.Find(wxT("src=\"") + pictureName + wxT("\"")) != wxNOT_FOUND;
    }
    EXPECT_TRUE(named) << "a page shows the collage's picture by its name";

    // The slideshow shows the selected scrap's pictures: the second picture alone, or all three from the
    // scrapbook's top.
    pmDocument* pier = module->FindChildByTitle(wxT("pier"), project->GetRootNode());
    ASSERT_NE(nullptr, pier);
    for (pmDocument* selected : std::vector<pmDocument*>{pier, project->GetRootNode()})
    {
        manager->GetTreeCtrl()->SelectItem(selected->GetTreeItem());
        qmSettleWindows();
        auto* browser = wxDynamicCast(qmGetMainWindowServiceHooks().CreateSlideshow(
                                          wxTheApp->GetTopWindow(), wxT("Slide Show"), wxPoint(10, 10),
                                          wxSize(500, 400), wxDEFAULT_FRAME_STYLE),
                                      qmPictureBrowser);
        ASSERT_NE(nullptr, browser);
        browser->StartBrowsing();
        if (selected == pier)
        {
            EXPECT_EQ(1, browser->GetPictureCount());
            EXPECT_EQ(pier->GetFullPath(), browser->GetCurrentFile());
        }
        else
            EXPECT_EQ(3, browser->GetPictureCount());
        browser->Hide();
        browser->Destroy();
    }
    c.Close();
}

// A shortcut to a program starts it only when the writer says yes where Launch was pressed: a No starts
// nothing and says nothing more; a Yes starts the program itself.
TEST_F(WriterFirstHour, LaunchingAShortcutToAProgramAsksFirst)
{
    pmProject* project = ScrapbookDayNewScrapbook(wxT("Links.qms"));
    ASSERT_NE(nullptr, project);
    const wxString program = qmProgramHomeDir().File(wxT("tool.sh"));
    ScrapbookDayWriteText(program, "#!/bin/sh\n");
    ASSERT_TRUE(wxFileName(program).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE));
    ASSERT_TRUE(qmProgramCommand(1227));
    auto* shortcut = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), qmShortcutDocument);
    ASSERT_NE(nullptr, shortcut);
    // The location as the writer types it into the shown scrap.
    auto* location = wxDynamicCast(wxWindow::FindWindowById(qmID_SHORTCUT_LOCATION, &qmProgramMainFrame()), wxTextCtrl);
    ASSERT_NE(nullptr, location);
    location->SetValue(program);
    qmSettleWindows();
    wxWindow* launch = wxWindow::FindWindowById(qmID_SHORTCUT_LAUNCH, &qmProgramMainFrame());
    ASSERT_NE(nullptr, launch);
    qmRecordingDesktopLauncher started;
    for (const int answer : {int(wxID_NO), int(wxID_YES)})
    {
        qmDialogAnswerer answers;
        answers.Answer(answer);
        wxCommandEvent press(wxEVT_BUTTON, qmID_SHORTCUT_LAUNCH);
        press.SetEventObject(launch);
        launch->GetEventHandler()->ProcessEvent(press);
        ASSERT_EQ(1u, answers.GetShownCount()) << "only the question";
        EXPECT_TRUE(answers.GetShown()[0].message.StartsWith(program + wxT(" is a program.")))
            << answers.GetShown()[0].message;
        EXPECT_EQ(answer == wxID_YES ? 1u : 0u, started.GetRequests().size());
    }
    ASSERT_EQ(1u, started.GetRequests().size());
    EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Program, started.GetRequests()[0].kind);
    EXPECT_EQ(program, started.GetRequests()[0].args[0]);
    ScrapbookDayCloseAll();
}

// British English keeps the menu's own wording, also when its locale is not installed and the program
// runs in the system's.
TEST_F(WriterFirstHour, TheScrapbookMenuSaysAddWebLinkScrap)
{
    wxMenuItem* item = qmProgramMainFrame().GetMenuBar()->FindItem(1225);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(wxT("Add Web Link Scrap"), item->GetItemLabelText());
}

// Favourites imported into the scrapbook's top: the refreshed branch stays under the scrapbook tree's
// top item instead of being added as a second root, open, with the scrap the writer had chosen still
// chosen and shown (rebuilding the branch had moved the choice to the tree's top and closed the branch).
TEST_F(WriterFirstHour, FavouritesImportedIntoAScrapbooksTopStayInItsTree)
{
    pmProject* project = ScrapbookDayNewScrapbook(wxT("Marks.qms"));
    ASSERT_NE(nullptr, project);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString folder = qmProgramHomeDir().File(wxT("favourites"));
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    ScrapbookDayWriteText(folder + wxT("/Harbour charts.url"), "[InternetShortcut]\nURL=http://example.org/charts\n");
    pmTreeCtrl* tree = manager->GetTreeCtrl();
    const wxTreeItemId top = tree->GetRootItem();
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(1223));
    pmDocument* chosen = project->GetRootNode()->GetChildren().GetLast()->GetData();
    ASSERT_EQ(chosen, manager->GetSelectedDocument());
    {
        qmDialogAnswerer answers;
        // "at the top level", then the folder.
        answers.Answer(wxID_NO).Answer(qmAnswerFolderChooser(folder));
        EXPECT_TRUE(qmModule::Get()->ImportFavourites(&qmProgramMainFrame()));
    }
    EXPECT_EQ(top, tree->GetRootItem());
    const wxTreeItemId item = project->GetRootNode()->GetTreeItem();
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(top, tree->GetItemParent(item));
    ASSERT_EQ(2u, project->GetRootNode()->GetChildren().GetCount());
    EXPECT_EQ(item, tree->GetItemParent(project->GetRootNode()->GetChildren().GetLast()->GetData()->GetTreeItem()));
    EXPECT_TRUE(tree->IsExpanded(item));
    EXPECT_EQ(chosen, manager->GetSelectedDocument());
    ASSERT_TRUE(chosen->GetView());
    EXPECT_TRUE(chosen->GetView()->GetContainer() && chosen->GetView()->GetContainer()->IsShown());
    ScrapbookDayCloseAll();
}
