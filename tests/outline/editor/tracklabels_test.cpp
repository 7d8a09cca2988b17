// The track label window, the column label editor and the drag image: drawn into bitmaps and driven
// through their events.
#include "canvastestaccess.h"
#include "editorfixtures.h"

#include "outline/editor/dragimage.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

namespace
{
const wxColour kLabelsTestBackground(20, 110, 190);
const wxColour kLabelsTestCard(250, 240, 130);

// "Plot" with acts over scenes (2 over 4) and two tracks; cards 100 x 60 on a plain background.
qmPlotweaveDocument* MakeLabelsTestProject()
{
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    plot->SetName("Plot");
    BuildEditorTestSheet(plot, {2, 4}, 2);
    qmPlotweaveVisualProperties& appearance = document->GetVisualProperties();
    appearance.SetCardWidth(100);
    appearance.SetCardHeight(60);
    appearance.m_backgroundStyle = "Colour";
    appearance.m_backgroundColour = kLabelsTestBackground;
    appearance.m_cardBackgroundStyle = "Colour";
    appearance.m_cardBackgroundColour = kLabelsTestCard;
    document->RecalcAllLevels();
    return document;
}

qmPlotweaveEditorWindow* OpenLabelsTestCanvas(EditorTestMainWindow& main, qmPlotweaveDocument* document)
{
    if (!main.Open(document))
        return nullptr;
    qmPlotweaveEditorWindow* canvas = main.Windows().GetMainEditorWindow();
    canvas->SetClientSize(wxSize(900, 400));
    canvas->GetLevel()->LayoutColumns(document, canvas, false);
    canvas->UpdateScrollbars();
    canvas->Scroll(0, 0);
    return canvas;
}

wxImage DrawDragImageOnBackground(const qmPlotweaveDragImage& image, const wxPoint& position, const wxSize& size)
{
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kLabelsTestBackground));
        dc.Clear();
        EXPECT_TRUE(image.DoDrawImage(dc, position));
    }
    return bitmap.ConvertToImage();
}

bool LabelsTestNear(const wxImage& image, int x, int y, const wxColour& expected)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    return std::abs(image.GetRed(x, y) - expected.Red()) < 12 && std::abs(image.GetGreen(x, y) - expected.Green()) < 12 &&
           std::abs(image.GetBlue(x, y) - expected.Blue()) < 12;
}
} // namespace

TEST(PlotweaveDragImage, DrawsTheDraggedCardsMovedWithThePositionAndKeepsTheirDrawnFlags)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeLabelsTestProject();
    qmPlotweaveEditorWindow* canvas = OpenLabelsTestCanvas(main, document);
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    qmPlotweaveCard* first = AddEditorTestCard(document, scenes, 1, 0, "first");
    qmPlotweaveCard* second = AddEditorTestCard(document, scenes, 1, 2, "second");
    const wxRect firstRect = first->GetRect(document, scenes, false);
    const wxRect secondRect = second->GetRect(document, scenes, false);
    const wxRect dragRect = firstRect.Union(secondRect);
    // While dragged the cards draw nothing on the canvas; the image draws them all the same.
    first->SetDrawn(false);
    second->SetDrawn(false);
    qmCardCanvasTestAccess::SetDragState(canvas, {first, second}, dragRect, false);

    qmPlotweaveDragImage image(canvas);
    EXPECT_EQ(image.GetImageRect(wxPoint(7, 9)), wxRect(7, 9, dragRect.width, dragRect.height));

    const wxPoint moved = dragRect.GetPosition() + wxPoint(30, 70);
    const wxImage picture = DrawDragImageOnBackground(image, moved, wxSize(1000, 500));
    for (const wxRect& rect : {firstRect, secondRect})
    {
        const wxPoint inside = rect.GetPosition() + wxPoint(30, 70) + wxPoint(rect.width / 2, rect.height - 6);
        EXPECT_TRUE(LabelsTestNear(picture, inside.x, inside.y, kLabelsTestCard)) << inside.x << "," << inside.y;
        // Where the card lies on the canvas the image leaves the background.
        EXPECT_TRUE(LabelsTestNear(picture, rect.x + 10, rect.y + 10, kLabelsTestBackground));
    }
    EXPECT_FALSE(first->IsDrawn());
    EXPECT_FALSE(second->IsDrawn());

    // A card whose drawn flag is off draws nothing of its own.
    wxBitmap plain(wxSize(1000, 500));
    {
        wxMemoryDC dc(plain);
        dc.SetBackground(wxBrush(kLabelsTestBackground));
        dc.Clear();
        first->Draw(dc, document, scenes, false, false, wxPoint(), false);
    }
    EXPECT_TRUE(LabelsTestNear(plain.ConvertToImage(), firstRect.x + 50, firstRect.y + 50, kLabelsTestBackground));
    main.Close(document);
}

TEST(PlotweaveDragImage, DrawsNothingWithoutADocumentOrDraggedCards)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveEditorWindow* canvas = main.Windows().GetMainEditorWindow();
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveDragImage image(canvas);
    EXPECT_EQ(image.GetImageRect(wxPoint(3, 4)), wxRect(3, 4, 0, 0));
    const wxImage picture = DrawDragImageOnBackground(image, wxPoint(0, 0), wxSize(200, 200));
    EXPECT_TRUE(LabelsTestNear(picture, 100, 100, kLabelsTestBackground));
}
