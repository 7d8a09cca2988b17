/*
 * Checks how collage shapes are copied, pasted and drawn as pictures. The clipboard tests select
 * shapes in a document, copy them from its diagram and paste them back through the command
 * processor, so that undo can be counted. The drawing tests render a diagram, or the clipboard
 * itself, to a bitmap and compare its size and pixels with the shapes' truncated bounds. The last
 * tests save whole documents and look at the JPEG beside them and at the HTML that refers to it.
 */
#include "collage/collageclipboard.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageview.h"
#include "collagetestsupport.h"
#include "projects/projectmanager.h"
#include "projects/notetestsupport.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <memory>
#include <vector>

namespace
{
class CollageClipboardTest : public CollageHeadlessTest
{
protected:
    void TearDown() override
    {
        // The copied shapes are deleted before the base class takes down its own state. The
        // clipboard member itself lives on until the fixture is destroyed, after TearDown.
        clipboard.DeleteAllShapes();
        CollageHeadlessTest::TearDown();
    }

    qmCollageClipboard clipboard;
};
} // namespace

TEST_F(CollageClipboardTest, CopiesTakeTheSelectedShapesAndOnlyTheLinesBetweenThem)
{
    auto* a = CollageTestAdd<qmRectangleShape>(document.get(), 50, 50, wxT("A"));
    auto* b = CollageTestAdd<qmRectangleShape>(document.get(), 300, 50, wxT("B"));
    qmLineShape* line = CollageTestConnect(document.get(), a, b);
    // A line is copied when it is selected together with both its shapes: {a, b} gives two shapes
    // and no line, {line} alone gives nothing. Copy still returns true when nothing ends up on the
    // clipboard.
    const struct
    {
        std::vector<wxShape*> selected;
        int shapes, lines;
    } cases[] = {{{a, b, line}, 2, 1}, {{a, b}, 2, 0}, {{line}, 0, 0}, {{}, 0, 0}};
    for (const auto& c : cases)
    {
        // Clears the selection of the case before. Copy must likewise replace the clipboard's old
        // contents, or the second case would still count the first one's line.
        view->SelectAll(false);
        for (wxShape* shape : c.selected)
        {
            // The shape's own flag and the view's record of the selection are set separately.
            shape->Select(true);
            view->SelectShape(shape, true);
        }
        ASSERT_TRUE(clipboard.Copy(document->GetDiagram()));
        int shapes = 0, lines = 0;
        for (wxNode* node = clipboard.GetShapeList()->GetFirst(); node; node = node->GetNext())
            (wxDynamicCast(static_cast<wxShape*>(node->GetData()), wxLineShape) ? lines : shapes)++;
        EXPECT_EQ(shapes, c.shapes);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(CollageClipboardTest, PastesAreOneUndoStepWithNewIdsAndDuplicatesMoveBentLinesToo)
{
    auto* a = CollageTestAdd<qmRectangleShape>(document.get(), 50, 50, wxT("A"));
    auto* b = CollageTestAdd<qmRectangleShape>(document.get(), 300, 50, wxT("B"));
    qmLineShape* line = CollageTestConnect(document.get(), a, b);
    // The new point goes between the two ends, so it is item 1. Moving it to y 200 takes it well
    // off the straight line at y 50.
    line->InsertLinePoint();
    wxRealPoint* bend = line->GetLineControlPoints()->Item(1)->GetData();
    bend->y = 200;
    // Kept by value, since bend points into the line itself.
    const wxRealPoint bendAt = *bend;
    Select({a, b, line});
    ASSERT_TRUE(clipboard.Copy(document->GetDiagram()));
    // Building the collage may already have left commands, so the paste is measured as a
    // difference from this count.
    const size_t commands = document->GetCommandProcessor().GetCommands().GetCount();
    ASSERT_TRUE(clipboard.Paste(document->GetDiagram(), 20, 20));
    ASSERT_EQ(Shapes().size(), 6u);
    EXPECT_EQ(document->GetCommandProcessor().GetCommands().GetCount(), commands + 1);
    EXPECT_EQ(document->GetCommandProcessor().GetCurrentCommand()->GetName(), wxT("Paste"));
    // The copies follow the three originals in the same order: a, b, then the line.
    auto* a2 = Shapes()[3];
    auto* b2 = Shapes()[4];
    auto* line2 = wxDynamicCast(Shapes()[5], wxLineShape);
    ASSERT_NE(line2, nullptr);
    EXPECT_DOUBLE_EQ(a2->GetX(), 70.0);
    EXPECT_DOUBLE_EQ(a2->GetY(), 70.0);
    EXPECT_NE(a2->GetId(), a->GetId());
    EXPECT_EQ(qmShapeLabel(a2), wxT("A"));
    EXPECT_EQ(line2->GetFrom(), a2);
    EXPECT_EQ(line2->GetTo(), b2);
    EXPECT_EQ(a2->GetLines().GetCount(), 1u) << "joined once";
    EXPECT_TRUE(a2->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    // Control points hold positions of their own, so the paste has to shift them along with the
    // shapes: the bend at y 200 lands at 220.
    wxRealPoint* bend2 = line2->GetLineControlPoints()->Item(1)->GetData();
    EXPECT_DOUBLE_EQ(bend2->x, bendAt.x + 20);
    EXPECT_DOUBLE_EQ(bend2->y, bendAt.y + 20);

    // A second paste of the same clipboard must make new ids again, not reuse those of the first.
    // The two undos then take the count from 9 to 6 to 3 and leave a's own line attached.
    ASSERT_TRUE(clipboard.Paste(document->GetDiagram(), 0, 0));
    ASSERT_EQ(Shapes().size(), 9u);
    EXPECT_NE(Shapes()[6]->GetId(), a2->GetId());
    document->GetCommandProcessor().Undo();
    document->GetCommandProcessor().Undo();
    EXPECT_EQ(Shapes().size(), 3u);
    EXPECT_EQ(a->GetLines().GetCount(), 1u);
}

// A shape's position is its centre, so the left edge is 60.7 - 50 = 10.7, cut to 10, and the top
// is 45.2 - 25 = 20.2, cut to 20. An empty diagram gives no picture.
TEST_F(CollageClipboardTest, RectanglesAndPicturesFollowTheIntegerRules)
{
    auto* shape = new qmRectangleShape;
    shape->SetSize(100, 50);
    shape->SetX(60.7);
    shape->SetY(45.2);
    qmAttachShapeHandler(shape);
    clipboard.AddShape(shape);
    EXPECT_EQ(qmCollageShapeRect(shape), wxRect(10, 20, 100, 50));
    wxRect bounds;
    clipboard.GetBoundingRect(bounds);
    EXPECT_EQ(bounds, wxRect(10, 20, 100, 50));
    wxBitmap bitmap;
    ASSERT_TRUE(RenderDiagramToBitmap(&clipboard, bitmap, 1.0));
    EXPECT_EQ(bitmap.GetSize(), wxSize(102, 52)) << "two pixels for outlines rounded right and down";
    wxDiagram empty;
    EXPECT_FALSE(RenderDiagramToBitmap(&empty, bitmap, 1.0));
}

// Shapes placed at half and fractional units (a click on a zoomed canvas) round their outlines to the
// nearest pixel, past the truncated bounds: every side of every outline is still in the picture.
TEST_F(CollageClipboardTest, PicturesShowEveryOutlineWholeWhereverTheShapesLie)
{
    const struct
    {
        double x, y;
    } places[] = {{60.7, 45.2}, {260.2, 45.7}, {100.5, 200.5}, {330.5, 120.5}};
    for (const auto& place : places)
        CollageTestAdd<qmRectangleShape>(document.get(), place.x, place.y)->SetSize(100, 50);
    wxBitmap bitmap;
    ASSERT_TRUE(RenderDiagramToBitmap(document->GetDiagram(), bitmap, 1.0));
    const wxImage picture = bitmap.ConvertToImage();
    wxRect bounds;
    qmCollageUniteShapeRects(document->GetDiagram(), bounds);
    // Takes diagram coordinates and shifts them by the bounds' corner into the picture. A point
    // outside the picture counts as not dark, so an outline that was cut off fails the check
    // instead of reading past the image.
    const auto dark = [&](int x, int y) {
        x -= bounds.x;
        y -= bounds.y;
        return x >= 0 && y >= 0 && x < picture.GetWidth() && y < picture.GetHeight() && picture.GetRed(x, y) < 128;
    };
    for (const auto& place : places)
    {
        // Where the outline is drawn: its corners rounded to the nearest pixel.
        const int left = static_cast<int>(place.x - 50 + 0.5), top = static_cast<int>(place.y - 25 + 0.5);
        // A side of 100 units covers 100 pixels, hence the 99. For the shape at x 330.5, left is
        // 281 and right 380; with the bounds starting at 10 that is column 370, just past bounds
        // 370 wide, where only the extra pixels hold it.
        const int right = left + 99, bottom = top + 49;
        const int middleX = left + 50, middleY = top + 25;
        EXPECT_TRUE(dark(left, middleY)) << place.x << "," << place.y << " left side";
        EXPECT_TRUE(dark(right, middleY)) << place.x << "," << place.y << " right side";
        EXPECT_TRUE(dark(middleX, top)) << place.x << "," << place.y << " top side";
        EXPECT_TRUE(dark(middleX, bottom)) << place.x << "," << place.y << " bottom side";
    }
}

TEST_F(CollageClipboardTest, PicturesLeaveOutHandlesAndSelection)
{
    auto* a = CollageTestAdd<qmRectangleShape>(document.get(), 100, 100);
    a->SetSize(100, 50);
    Select({a});
    wxBitmap bitmap;
    ASSERT_TRUE(RenderDiagramToBitmap(document->GetDiagram(), bitmap, 1.0));
    EXPECT_EQ(bitmap.GetSize(), wxSize(102, 52)) << "no handles widen the picture";
    EXPECT_TRUE(a->IsSelected()) << "the selection is as it was";
    // Shapes from a file can lie far apart: a picture that large is refused, not allocated.
    auto* far = CollageTestAdd<qmRectangleShape>(document.get(), 200000, 100);
    (void)far;
    // The answer must be ready before the drawing, which shows one message and returns false: the
    // second shape, at x 200000, would make the picture about that many pixels wide.
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    EXPECT_FALSE(RenderDiagramToBitmap(document->GetDiagram(), bitmap, 1.0));
    ASSERT_EQ(answers.GetShownCount(), 1u);
    EXPECT_EQ(answers.GetShown()[0].title, wxT("Clipboard copy problem"));
}

// ---- The collage as a picture ----

namespace
{
struct CollageExportFixture : CollageDocumentFixture
{
    // A saved collage whose one shape spans width x height units.
    std::unique_ptr<qmCollageDocument> SavedCollage(int width, int height)
    {
        auto document = std::make_unique<qmCollageDocument>(wxT("Board"));
        document->SetProject(NoteTestProjectServices::Project());
        document->InitNew();
        // Centred at half its size, the shape has its top left corner at 0, 0.
        auto* shape = CollageTestAdd<qmRectangleShape>(document.get(), width / 2.0, height / 2.0);
        shape->SetSize(width, height);
        // The size was set straight on the shape and not through a command, so the document is
        // marked modified by hand before the save.
        document->Modify(true);
        document->Save();
        return document;
    }
    wxString Html(qmCollageDocument& document)
    {
        wxStringOutputStream out;
        wxTextOutputStream text(out);
        document.WriteHtmlBody(text, 1);
        return out.GetString();
    }
};
} // namespace

// The JPEG has the collage's size plus the two outline pixels, while the HTML shows it at no more
// than 500 a side: 1000 by 400 is halved to 500 by 200, 600 by 600 becomes 500 by 500, and 400 by
// 300 gets no width or height at all.
TEST_F(CollageExportFixture, EverySaveLeavesAPictureAndTheHtmlShowsIt)
{
    auto document = SavedCollage(1000, 400);
    EXPECT_EQ(document->GetFilename(), wxT("collage0001.clg"));
    EXPECT_EQ(document->GetImageFilePath(), dir.File(wxT("collage0001-image.jpg")));
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(document->GetImageFilePath(), wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(picture.GetSize(), wxSize(1002, 402));

    const wxString html = Html(*document);
    EXPECT_NE(html.Find(wxT("<center>\r\n<img src=\"file:")), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find(wxT("collage0001-image.jpg\" width=500 height=200>\r\n</center><P>\r\n")), wxNOT_FOUND)
        << html;
    // With this flag the picture's data stands in the HTML itself in place of a file address. The
    // flags return to 0 before the size cases below.
    manager->SetHtmlRenderingFlags(2);
    const wxString embedded = Html(*document);
    EXPECT_NE(embedded.Find(wxT("<img src=\"data:image/jpeg;base64,/9j/")), wxNOT_FOUND);

    const struct
    {
        int width, height;
        const char* size;
    } sizes[] = {{600, 600, "\" width=500 height=500>"}, {400, 300, "\">"}};
    manager->SetHtmlRenderingFlags(0);
    for (const auto& size : sizes)
    {
        auto other = SavedCollage(size.width, size.height);
        EXPECT_NE(Html(*other).Find(wxString(size.size) + wxT("\r\n</center>")), wxNOT_FOUND) << size.width;
    }
}

// An export of a collage changed since its last save shows it as it stands: the picture drawn at the save
// showed the old shapes, stretched to the size of the new ones.
TEST_F(CollageExportFixture, AnExportAfterUnsavedEditsShowsTheCollageAsItStands)
{
    auto document = SavedCollage(400, 200);
    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(document->GetImageFilePath(), wxBITMAP_TYPE_JPEG));
    // Centred at 700 and 200 wide, the new shape reaches x 800, twice the width of the collage
    // that was saved.
    auto* added = CollageTestAdd<qmRectangleShape>(document.get(), 700, 100);
    added->SetSize(200, 200);
    document->Modify(true);
    // Called for its effect, not its text: writing the HTML must draw the picture again at the
    // same path, with no save in between.
    Html(*document);
    wxImage exported;
    ASSERT_TRUE(exported.LoadFile(document->GetImageFilePath(), wxBITMAP_TYPE_JPEG));
    EXPECT_GT(exported.GetWidth(), saved.GetWidth()) << "the picture still shows the collage of the last save";
}
