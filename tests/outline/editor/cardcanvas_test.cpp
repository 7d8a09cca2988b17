// The card canvas: what it paints (read back from frames rendered into a bitmap), opening cards, the
// keys, and the idle work driven by a clock the tests set.
#include "editorfixtures.h"

#include "outline/cards/editwindows.h"
#include "outline/cards/inplaceeditor.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/clipboard.h"
#include "outline/model/commands.h"
#include "outline/reports/report.h"
#include "outline/structure/dbinterface.h"
#include "toolhost/mergedundo.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stopwatch.h>

#include <functional>
#include <memory>

namespace
{
// None of these four colours is mistaken for black: their channel sums run from 280 to 510, while
// IsDark wants less than 120. They also differ from one another by far more than the 12 per
// channel that IsNear allows, so a pixel matches one of them at most.
const wxColour kCanvasTestBackground(20, 110, 190);
const wxColour kCanvasTestTrack0(210, 40, 40);
const wxColour kCanvasTestTrack1(40, 180, 60);
// Magenta has high red and blue with low green. The background fails on red and the white boxes
// fail on green, so a search for label pixels cannot pick up either.
const wxColour kCanvasTestLabel(255, 0, 255);

// The clock the canvas reads while a test runs.
wxLongLong g_canvasTestNow = 0;
// Installed as the canvas's clock by CanvasTestClockScope. Time stands still until a test assigns
// g_canvasTestNow, so a limit can be checked at the exact millisecond before and after it.
wxLongLong CanvasTestClock()
{
    return g_canvasTestNow;
}

// Puts the test clock in place for the life of the object. Declare it before the SendIdle calls
// that depend on it and let it die with the test, since the clock it sets belongs to the canvas
// code and not to one canvas.
class CanvasTestClockScope
{
public:
    explicit CanvasTestClockScope(wxLongLong now)
    {
        // The start value is stored before the function is installed, so the canvas cannot read
        // the time an earlier test left behind.
        g_canvasTestNow = now;
        qmSetCardCanvasClock(CanvasTestClock);
    }
    // Withdraws the test function, so that a later test does not find its canvas reading a frozen
    // g_canvasTestNow.
    ~CanvasTestClockScope() { qmSetCardCanvasClock(nullptr); }
};

// Two sheets: "Plot" with acts over scenes (2 over 4 by default) and two coloured tracks; "Subplot".
qmPlotweaveDocument* MakeCanvasTestProject(const std::vector<int>& columns = {2, 4})
{
    // The document is handed out as a raw pointer. The tests pass it to OpenCanvas and finish with
    // main.Close(document), which has to come while the main window still exists.
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    plot->SetName("Plot");
    // Each entry of columns is the column count of one level, so {2, 4} gives level 0 two acts and
    // level 1 four scenes. The last argument makes the two tracks that the colour loop below
    // indexes.
    BuildEditorTestSheet(plot, columns, 2);
    auto* subplot = new qmPlotweaveSheet("Subplot");
    BuildEditorTestSheet(subplot, {3}, 1);
    document->GetSheets().AddSheet(subplot);
    for (int l = 0; l < plot->GetLevelCount(); ++l)
    {
        plot->GetLevel(l)->GetTrack(0)->SetColour(kCanvasTestTrack0);
        plot->GetLevel(l)->GetTrack(1)->SetColour(kCanvasTestTrack1);
    }
    qmPlotweaveVisualProperties& appearance = document->GetVisualProperties();
    // The pixel positions in the tests follow from this size. Columns stand 114 apart (100 plus a
    // gap of 14), and the first track's cards run from y 60 to 120 with their centre line at 90. A
    // change here moves nearly every coordinate below.
    appearance.SetCardWidth(100);
    appearance.SetCardHeight(60);
    appearance.m_backgroundStyle = "Colour";
    appearance.m_backgroundColour = kCanvasTestBackground;
    appearance.m_columnLabelColour = kCanvasTestLabel;
    // Comes last so that the levels are worked out from the finished sheets and card sizes.
    document->RecalcAllLevels();
    return document;
}

// A frame of the canvas as its paint handler draws it, rendered into a bitmap of the client size.
struct CanvasFrame
{
    // Holds the client area only, so image pixel (0, 0) is the canvas position origin. With the
    // view scrolled to (37, 13), canvas point (41, 28) is image pixel (4, 15).
    wxImage image;
    wxPoint origin;

    // The pixel at a canvas (scrolled) position.
    wxColour At(int x, int y) const
    {
        // A position outside the rendered area gives wxNullColour, which is not IsOk. IsDark and
        // IsNear both answer false for it, so a wrong coordinate fails an EXPECT_TRUE instead of
        // reading outside the image.
        const int px = x - origin.x;
        const int py = y - origin.y;
        if (px < 0 || py < 0 || px >= image.GetWidth() || py >= image.GetHeight())
            return wxNullColour;
        return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
    }
};

// Calls DrawContent on a memory DC, so no paint event or visible window is needed. With a prefill
// colour the bitmap starts in that colour, and a pixel that still has it afterwards was not
// painted by the canvas.
CanvasFrame RenderCanvas(qmPlotweaveEditorWindow* canvas, const wxColour& prefill = wxNullColour)
{
    CanvasFrame frame;
    frame.origin = canvas->GetViewStartInPixels();
    wxBitmap bitmap(canvas->GetClientSize());
    {
        // The DC lives in its own block because the bitmap must be released from it before
        // ConvertToImage reads the pixels.
        wxMemoryDC dc(bitmap);
        if (prefill.IsOk())
        {
            dc.SetBackground(wxBrush(prefill));
            dc.Clear();
        }
        // Shifts the drawing by the scroll position, so that the canvas draws in its own scrolled
        // coordinates and the part in view lands at the bitmap's top left corner.
        dc.SetDeviceOrigin(-frame.origin.x, -frame.origin.y);
        canvas->DrawContent(dc, wxRegion());
    }
    frame.image = bitmap.ConvertToImage();
    return frame;
}

// Accepts near-black as well as pure black, for edges that are blended a little: (39, 39, 39) sums
// to 117 and passes, (40, 40, 40) sums to 120 and does not.
bool IsDark(const wxColour& colour)
{
    return colour.IsOk() && colour.Red() + colour.Green() + colour.Blue() < 120;
}

// Compares channel by channel, and a difference of 11 still counts as the same colour while 12
// does not. This absorbs small rounding in the rendering but keeps the test colours apart.
bool IsNear(const wxColour& colour, const wxColour& expected)
{
    return colour.IsOk() && std::abs(colour.Red() - expected.Red()) < 12 &&
           std::abs(colour.Green() - expected.Green()) < 12 && std::abs(colour.Blue() - expected.Blue()) < 12;
}

// Dark and light pixel counts down a column of pixels.
void CountDown(const CanvasFrame& frame, int x, int top, int bottom, int& dark, int& background)
{
    dark = 0;
    background = 0;
    // Both ends are included, so the range 52 to 84 used by the tests covers 33 pixels. A pixel
    // that is neither dark nor background adds to neither count; a solid line therefore shows as
    // dark == 33 and a dotted one as a share of both.
    for (int y = top; y <= bottom; ++y)
    {
        const wxColour pixel = frame.At(x, y);
        if (IsDark(pixel))
            ++dark;
        else if (IsNear(pixel, kCanvasTestBackground))
            ++background;
    }
}

// Opens the document in the main window and puts its main canvas into a known state. It returns
// nullptr when opening fails, which is why the tests assert on the result before using it.
qmPlotweaveEditorWindow* OpenCanvas(EditorTestMainWindow& main, qmPlotweaveDocument* document, const wxSize& client)
{
    if (!main.Open(document))
        return nullptr;
    qmPlotweaveEditorWindow* canvas = main.Windows().GetMainEditorWindow();
    // The order matters: the size comes first because a wrapped layout breaks its rows by the
    // client width, the scrollbars follow from the laid out columns, and the scroll to the origin
    // comes last so that tests start from view position (0, 0).
    canvas->SetClientSize(client);
    canvas->GetLevel()->LayoutColumns(document, canvas, false);
    canvas->UpdateScrollbars();
    canvas->Scroll(0, 0);
    return canvas;
}


// Runs one idle pass synchronously, without an event loop. Together with the test clock this lets
// a test decide exactly how many passes happen and at what time.
void SendIdle(wxWindow* window)
{
    wxIdleEvent idle;
    window->GetEventHandler()->ProcessEvent(idle);
}

// Delivers a character event straight to the window's handlers. The result is true when a handler
// called Skip, which means the canvas passed the key on instead of consuming it.
bool SendChar(wxWindow* window, int keyCode)
{
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = keyCode;
    key.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(key);
    return key.GetSkipped();
}
} // namespace

TEST(CardCanvasPainting, BandsLinesBoxesAndBarsWithoutWrap)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    qmPlotweaveLevel* scenes = plot->GetLevel(1);
    // Thirty wide letters cannot fit in the label box, so the checks further down can tell clipped
    // text from text that happens to be short.
    scenes->GetColumns().GetColumn(1)->SetLabel("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->GetLevel(), scenes);
    const CanvasFrame frame = RenderCanvas(canvas);
    const int x0 = scenes->GetColumns().GetColumn(0)->GetX();
    const int x1 = scenes->GetColumns().GetColumn(1)->GetX();
    // The offsets used below, such as 103 and 107 from a column's left edge, all fall in the
    // 14-pixel gap after a 100-pixel card, so this has to hold before any pixel is read.
    ASSERT_EQ(x1, x0 + 114);

    // The first track's band: 6 pixels of its colour about its centre line (60 + 30), black edges, seen
    // between the cards of two columns.
    const int between = x0 + 103;
    // Rows 87 and 93 are the band's edges and the rows between them carry the colour; row 96 is
    // already background. The second track's centre is one row distance of 70 further down, at
    // 160.
    EXPECT_TRUE(IsNear(frame.At(between, 90), kCanvasTestTrack0));
    EXPECT_TRUE(IsNear(frame.At(between, 89), kCanvasTestTrack0));
    EXPECT_TRUE(IsDark(frame.At(between, 87)));
    EXPECT_TRUE(IsDark(frame.At(between, 93)));
    EXPECT_TRUE(IsNear(frame.At(between, 96), kCanvasTestBackground));
    EXPECT_TRUE(IsNear(frame.At(between, 160), kCanvasTestTrack1));

    // A dotted line inside a section (between scenes 0 and 1), a 2-pixel solid line where the act ends
    // (between scenes 1 and 2); looked at between the headers and the first band.
    int dark = 0;
    int background = 0;
    // The line stands in the middle of the gap, at 107 from the column's left. Rows 52 to 84 lie
    // under the header boxes, which end at 50, and above the band's edge at 87, so nothing else
    // adds dark pixels.
    CountDown(frame, x0 + 114 - 7, 52, 84, dark, background);
    EXPECT_GT(dark, 5);
    EXPECT_GT(background, 5);
    // The boundary line covers two neighbouring pixel columns, and each must be dark over all 33
    // rows. A dotted line would leave background pixels and fall short.
    for (int x : {x1 + 114 - 7, x1 + 114 - 6})
    {
        CountDown(frame, x, 52, 84, dark, background);
        EXPECT_EQ(dark, 33) << x;
    }

    // The number box (white, black frame) and the long label clipped to its box.
    EXPECT_TRUE(IsDark(frame.At(x0, 40)));
    EXPECT_TRUE(IsNear(frame.At(x0 + 2, 32), *wxWHITE));
    bool labelInBox = false;
    // Searches an area inside the box instead of one fixed pixel, because where the strokes fall
    // depends on the font. The colour limits are loose to accept pixels blended at the edges of
    // the letters.
    for (int x = x1 + 42; x < x1 + 98 && !labelInBox; ++x)
        for (int y = 32; y < 48 && !labelInBox; ++y)
        {
            const wxColour pixel = frame.At(x, y);
            labelInBox = pixel.Red() > 150 && pixel.Green() < 110 && pixel.Blue() > 150;
        }
    EXPECT_TRUE(labelInBox);
    // These five columns lie between the label box, which ends at 100, and the act's boundary line
    // at 107. Text running out of its box would show here. ASSERT stops at the first bad pixel, so
    // one fault does not report up to 80 failures.
    for (int x = x1 + 101; x <= x1 + 105; ++x)
        for (int y = 32; y < 48; ++y)
            ASSERT_TRUE(IsNear(frame.At(x, y), kCanvasTestBackground)) << x << "," << y;

    // The act's bar over its first scene: black, as wide as the scene (the label fits), and not over
    // the second scene of the act.
    EXPECT_TRUE(IsDark(frame.At(x0 + 80, 8)));
    // The bar reaches at least to 95 and has ended by 103, so it keeps to the width of the card
    // and leaves the gap free.
    EXPECT_TRUE(IsDark(frame.At(x0 + 95, 15)));
    EXPECT_TRUE(IsNear(frame.At(x0 + 103, 15), kCanvasTestBackground));
    EXPECT_TRUE(IsNear(frame.At(x1 + 80, 8), kCanvasTestBackground));
    // The cards stand in their track rows.
    EXPECT_TRUE(IsDark(frame.At(x0, 61)));
    main.Close(document);
}

TEST(CardCanvasPainting, LongSectionLabelsWidenTheBarOverTheSameSectionOnly)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    // Act 1's title makes its label longer than one scene.
    plot->GetLevel(0)->GetColumns().GetColumn(0)->SetLabel("The very long night before the storm breaks");
    // The title has to be set before OpenCanvas and rendering. With the default label the bar
    // stops at the first scene, as the test before this one checks, so dark pixels over the second
    // scene can be put down to the longer text.
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    const int x1 = scenes->GetColumns().GetColumn(1)->GetX();
    const int x2 = scenes->GetColumns().GetColumn(2)->GetX();
    const CanvasFrame frame = RenderCanvas(canvas);
    // Over the second scene of act 1 (y 7 lies above the label text), but not over act 2's first scene
    // beyond its own bar's start.
    EXPECT_TRUE(IsDark(frame.At(x1 + 60, 7)));
    EXPECT_TRUE(IsNear(frame.At(x2 - 3, 7), kCanvasTestBackground) || IsDark(frame.At(x2 - 3, 7)));
    main.Close(document);
}

TEST(CardCanvasPainting, WrappedRowsHaveTheirOwnBandsLinesAndSeparators)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    // Set before OpenCanvas, which does the column layout and so has to know the mode already.
    document->GetVisualProperties().SetLayoutMode(qmLAYOUT_WRAP);
    // Two scenes (114 pixels each) fit in a row of 260 pixels.
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(260, 600));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    // Two columns take 228 pixels and three would take 342, so a width of 260 breaks the four
    // scenes into two rows of two.
    ASSERT_EQ(scenes->GetLayoutRows(), 2);
    const int rowHeight = scenes->CalcTracksHeight(document) + 4;
    // Index 2 is the first scene of the second row. Its Y offset is one whole row height, and
    // adding that height to the y values of the unwrapped test gives the same features in the
    // second row.
    const qmPlotweaveColumn* third = scenes->GetColumns().GetColumn(2);
    ASSERT_EQ(third->GetYOffset(), rowHeight);
    const CanvasFrame frame = RenderCanvas(canvas);

    const int between = third->GetX() + 103;
    EXPECT_TRUE(IsNear(frame.At(between, rowHeight + 90), kCanvasTestTrack0));
    EXPECT_TRUE(IsDark(frame.At(between, rowHeight + 87)));
    // The separator between the rows, across the client width.
    EXPECT_TRUE(IsDark(frame.At(5, rowHeight)));
    // Points near both sides are read, because the columns reach only to about 228 pixels past the
    // first and a separator drawn just under them would miss the right one.
    EXPECT_TRUE(IsDark(frame.At(250, rowHeight)));
    // Scene 3 (second row) ends the act's run of scenes only at its right: dotted; scene 2's end is the
    // act boundary, drawn solid in the first row from the row top down.
    int dark = 0;
    int background = 0;
    CountDown(frame, third->GetX() + 114 - 7, rowHeight + 52, rowHeight + 84, dark, background);
    EXPECT_GT(dark, 5);
    EXPECT_GT(background, 5);
    // The right end of the first row, where the next column does not follow on the same line. The
    // divider must still be drawn there, 7 pixels before the edge, although act 2 continues one
    // row further down.
    const int secondEdge = scenes->GetColumns().GetColumn(1)->GetX() + 114;
    CountDown(frame, secondEdge - 7, 52, 84, dark, background);
    EXPECT_EQ(dark, 33);
    // Wrapped: no horizontal scrolling.
    int unitX = -1;
    int unitY = -1;
    canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 0);
    main.Close(document);
}

TEST(CardCanvasPainting, CollapsedSectionsShowAPlaceholderBar)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    // Collapsed before the recalculation and before the canvas opens, so the placeholder marker
    // and the hidden column are already worked out when the layout runs.
    plot->GetLevel(0)->GetColumns().GetColumn(0)->SetExpanded(false);
    document->RecalcAllLevels();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    const qmPlotweaveColumns& columns = canvas->GetLevel()->GetColumns();
    // A value other than -1 marks the column that stands for the collapsed section. The act's
    // other scene is not shown at all, so one placeholder replaces both columns.
    ASSERT_NE(columns.GetColumn(0)->GetCollapsedMarker(), -1);
    ASSERT_FALSE(columns.GetColumn(1)->IsShown());
    const int x0 = columns.GetColumn(0)->GetX();
    // The placeholder is 30 wide; the hidden second scene takes no room.
    EXPECT_EQ(columns.GetColumn(2)->GetX(), x0 + 30);
    // Column 2 covers x0 + 30 to x0 + 144 with its right end included, and column 3 starts at x0 +
    // 145. A position left of everything skips the placeholder and gives 2, and one far beyond the
    // last column still gives 3, so these lookups give a real column at both extremes.
    const struct
    {
        int x;
        int column;
    } finds[] = {{0, 2}, {x0 + 30, 2}, {x0 + 31, 2}, {x0 + 144, 2}, {x0 + 145, 3}, {x0 + 144 + 1001, 3}};
    for (const auto& find : finds)
        EXPECT_EQ(canvas->FindVisibleColumn(find.x), find.column) << find.x;

    // The bar runs from x0 - 2 to x0 + 17, which leaves x0 + 20 as background. The check at y 300
    // lies well below the last track's cards, showing that the height follows the window and not
    // the tracks.
    const CanvasFrame frame = RenderCanvas(canvas);
    // The bar (x - 2, 5, 20, visible height - 10), drawn over the bands.
    EXPECT_TRUE(IsDark(frame.At(x0, 40)));
    EXPECT_TRUE(IsDark(frame.At(x0 + 2, 300)));
    EXPECT_TRUE(IsNear(frame.At(x0 + 20, 40), kCanvasTestBackground));
    main.Close(document);
}

TEST(CardCanvasPainting, BackgroundPicturesTileFromTheOriginAndAnInvalidPictureDrawsNothing)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    // A 16 x 16 tile whose every pixel tells its own position.
    wxImage tile(16, 16);
    // Red encodes the column and green the row in steps of 8, so a single rendered pixel tells
    // which tile pixel was drawn there. The largest value is 100 + 15 * 8 = 220, which fits in a
    // byte.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tile.SetRGB(x, y, 100 + x * 8, 100 + y * 8, 7);
    qmPlotweaveVisualProperties& appearance = document->GetVisualProperties();
    appearance.m_backgroundStyle = "Bitmap";
    appearance.m_backgroundBitmap = wxBitmap(tile);
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(300, 200));
    ASSERT_NE(canvas, nullptr);
    // An origin on no tile edge, within the scroll range of the small outline in any window around it.
    canvas->Scroll(37, 13);
    // The expected colours are worked out from canvas positions, so the scroll must really have
    // arrived at (37, 13); a scroll cut short would make the points below test something else.
    const wxPoint origin = canvas->GetViewStartInPixels();
    ASSERT_EQ(origin, wxPoint(37, 13));
    CanvasFrame frame = RenderCanvas(canvas);
    // Points between the section bars (y 5 to 24) and the boxes (from y 30) show the picture alone.
    for (const wxPoint& at : {wxPoint(38, 27), wxPoint(41, 28), wxPoint(300, 26)})
    {
        // For canvas point (41, 28) the tile pixel is (9, 12), giving red 172 and green 196.
        // Tiling from the corner of the view instead would use column 4 and give red 132, so the
        // test tells the two apart.
        const wxColour pixel = frame.At(at.x, at.y);
        EXPECT_EQ(pixel.Red(), 100 + (at.x % 16) * 8) << at.x << "," << at.y;
        EXPECT_EQ(pixel.Green(), 100 + (at.y % 16) * 8) << at.x << "," << at.y;
    }

    // The style stays "Bitmap" while the picture becomes invalid, so the canvas has a picture mode
    // with nothing to draw.
    appearance.m_backgroundBitmap = wxNullBitmap;
    // Back to the origin, because with the view at (37, 13) the point (3, 3) would lie outside the
    // frame and read as no colour.
    canvas->Scroll(0, 0);
    frame = RenderCanvas(canvas, wxColour(1, 2, 3));
    EXPECT_EQ(frame.At(3, 3), wxColour(1, 2, 3));
    main.Close(document);
}

TEST(CardCanvasPainting, ACanvasWithoutADocumentPaintsTheDefaultBackgroundOnly)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveEditorWindow* canvas = main.Windows().GetMainEditorWindow();
    ASSERT_NE(canvas, nullptr);
    canvas->SetClientSize(200, 100);
    canvas->UpdateScrollbars();
    // The prefill differs from the default background, so finding the background colour proves
    // that the canvas painted it and did not merely leave the bitmap alone.
    const CanvasFrame frame = RenderCanvas(canvas, wxColour(1, 2, 3));
    EXPECT_EQ(frame.At(100, 50).GetAsString(), canvas->GetBackgroundColour().GetAsString());
    int unitX = -1;
    int unitY = -1;
    canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    // A scroll unit of zero in a direction means no scrolling there; without a document that holds
    // for both.
    EXPECT_EQ(unitX, 0);
    EXPECT_EQ(unitY, 0);
    // The back buffer grows and never shrinks.
    const wxSize grown = canvas->GetBackBuffer().GetSize() + wxSize(50, 40);
    canvas->EnsureBuffer(grown);
    canvas->EnsureBuffer(wxSize(100, 100));
    canvas->EnsureBuffer(wxSize(0, 9000));
    EXPECT_EQ(canvas->GetBackBuffer().GetSize(), grown);
}

// ---------------------------------------------------------------------------------------------------
// Opening cards, the current card and navigation

TEST(CardCanvasEditing, OpeningCardsInThePanesLeavesTheDocumentUnmodified)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveView* view = canvas->GetView();
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    qmPlotweaveCard* second = scenes->GetColumns().GetColumn(1)->GetCards()[0];
    // Clears whatever the setup marked, so that a modified flag seen later can come from opening
    // or closing the card alone.
    document->Modify(false);
    EXPECT_TRUE(canvas->EditCard(second, false));
    EXPECT_EQ(view->GetEditedCard(), second);
    // With the in-place setting left alone the card opens in the edit windows. The view and the
    // edit windows each keep their own note of the card, and closing has to clear both.
    EXPECT_EQ(main.Windows().GetEditWindows()->GetCard(), second);
    EXPECT_FALSE(document->IsModified());

    canvas->CloseCardEditors();
    EXPECT_EQ(view->GetEditedCard(), nullptr);
    EXPECT_EQ(main.Windows().GetEditWindows()->GetCard(), nullptr);
    EXPECT_FALSE(document->IsModified());
    main.Close(document);
}

TEST(CardCanvasEditing, TheInPlaceEditorLiesOverTheCardAndWritesItsSummary)
{
    EditorTestSettings settings;
    settings.bools["Misc/EditInPlace"] = true;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    // The narrow window puts the third scene, 228 pixels to the right of the first, out of view.
    // Making it visible must scroll, which gives the non-zero origin that the position check below
    // needs.
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(200, 300));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveView* view = canvas->GetView();
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    qmPlotweaveCard* third = scenes->GetColumns().GetColumn(2)->GetCards()[0];
    third->SetSummary("Storm");
    canvas->EnsureCardVisible(third, false);
    const wxPoint origin = canvas->GetViewStartInPixels();
    ASSERT_GT(origin.x, 0);
    // Comes after the summary was set, so the check after EditCard sees the effect of opening the
    // editor and not of this setup.
    document->Modify(false);

    EXPECT_TRUE(canvas->EditCard(third, true));
    qmCardEditorCtrl* editor = canvas->GetInPlaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetId(), 4533);
    const wxRect card = third->GetRect(document, scenes, false);
    // The card's rectangle is in canvas coordinates but a child window is placed in client
    // coordinates, hence the subtraction. The editor leaves one pixel free at the left, right and
    // bottom and seven at the top: 100 - 2 = 98 wide and 60 - 8 = 52 high.
    EXPECT_EQ(editor->GetRect(), wxRect(card.x + 1 - origin.x, card.y + 7 - origin.y, 98, 52));
    EXPECT_EQ(editor->GetValue(), "Storm");
    // Five is the length of "Storm", so the caret stands at the end and typing continues the text.
    EXPECT_EQ(editor->GetInsertionPoint(), 5);
    EXPECT_EQ(view->GetEditedCard(), third);
    // The view counts the card as edited, yet the edit windows stay empty: the two ways of editing
    // are not open on the card together.
    EXPECT_EQ(main.Windows().GetEditWindows()->GetCard(), nullptr);
    EXPECT_FALSE(document->IsModified());

    editor->AppendText(" at sea");
    // The summary follows the control at once, with no closing step or idle pass in between.
    EXPECT_EQ(third->GetSummary(), "Storm at sea");

    canvas->ShowInPlaceEditor(false);
    // The canvas gives up the editor while the control is still there to be asked, hidden. Code
    // that wants to know whether a card is being edited in place must ask the canvas and not test
    // an old pointer.
    EXPECT_FALSE(canvas->HasInPlaceEditor());
    EXPECT_FALSE(editor->IsShown());
    EXPECT_EQ(view->GetEditedCard(), nullptr);
    // A closed editor never takes the focus back.
    canvas->SetFocus();
    EXPECT_NE(wxWindow::FindFocus(), editor);
    // Opening another replaces it.
    EXPECT_TRUE(canvas->EditCard(scenes->GetColumns().GetColumn(3)->GetCards()[0], false));
    EXPECT_NE(canvas->GetInPlaceEditor(), nullptr);
    main.Close(document);
}

TEST(CardCanvasEditing, NavigationMovesTheCurrentCardAndOpensIt)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveView* view = canvas->GetView();
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    auto cardOf = [scenes](int column) { return scenes->GetColumns().GetColumn(column)->GetCards()[0]; };

    // The steps run in sequence, each starting from the card the one before reached: 5 goes to the
    // first card, 6 to the last, 3 one forward and 4 one back. The second 3 crosses from act 1
    // into act 2, so the order does not stop at a section's end.
    const struct
    {
        int direction;
        int expected;
    } steps[] = {{5, 0}, {3, 1}, {3, 2}, {6, 3}, {4, 2}, {5, 0}};
    for (const auto& step : steps)
    {
        EXPECT_TRUE(canvas->NavigateCards(step.direction)) << step.direction;
        EXPECT_EQ(scenes->GetFocusCard(), cardOf(step.expected)) << step.direction;
        EXPECT_EQ(view->GetEditedCard(), cardOf(step.expected)) << step.direction;
    }
    // Nothing before the first card; unknown directions do nothing.
    EXPECT_FALSE(canvas->NavigateCards(4));
    EXPECT_FALSE(canvas->NavigateCards(9));
    EXPECT_EQ(scenes->GetFocusCard(), cardOf(0));
    // Right in the grid.
    EXPECT_TRUE(canvas->MoveCurrentCard(3));
    EXPECT_EQ(scenes->GetFocusCard(), cardOf(1));

    // A new current card starts its blink afresh.
    document->SetFocusBlink(true);
    canvas->SetCurrentCard(cardOf(2), false, true, false);
    EXPECT_FALSE(document->GetFocusBlink());
    document->SetFocusBlink(true);
    // Setting the same card again leaves the blink phase alone, so repeated calls do not disturb
    // it. Passing true as the second argument, as below, resets the phase even though the card is
    // unchanged.
    canvas->SetCurrentCard(cardOf(2), false, true, false);
    EXPECT_TRUE(document->GetFocusBlink());
    canvas->SetCurrentCard(cardOf(2), true, true, false);
    EXPECT_FALSE(document->GetFocusBlink());
    main.Close(document);
}

TEST(CardCanvasKeys, EnterOpensDeleteCutsWithoutTheClipboardEscapeIsPassedOn)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveView* view = canvas->GetView();
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    qmPlotweaveCard* first = scenes->GetColumns().GetColumn(0)->GetCards()[0];
    qmPlotweaveCard* second = scenes->GetColumns().GetColumn(1)->GetCards()[0];

    // Enter opens the current card only while no card is open.
    canvas->CloseCardEditors();
    canvas->SetCurrentCard(first, false, false, false);
    SendChar(canvas, WXK_RETURN);
    EXPECT_EQ(view->GetEditedCard(), first);
    // Makes another card current while the first is still open. The second Enter must leave the
    // first card in the editor instead of switching to the current one.
    canvas->SetCurrentCard(second, false, false, false);
    SendChar(canvas, WXK_RETURN);
    EXPECT_EQ(view->GetEditedCard(), first);

    EXPECT_TRUE(SendChar(canvas, WXK_ESCAPE));
    EXPECT_TRUE(SendChar(canvas, 'a'));

    // Delete: the selected cards go with the undoable "Cut Cards"; the card clipboard is untouched.
    qmPlotweaveClipboard& clipboard = qmGetPlotweaveServices().GetCardClipboard();
    // Emptied first, so that IsEmpty after the deletion shows that the cut cards were not put
    // there.
    clipboard.Clear();
    const int before = scenes->CountCards();
    document->SetCardSelected(scenes, second, true);
    SendChar(canvas, WXK_DELETE);
    EXPECT_EQ(scenes->CountCards(), before - 1);
    EXPECT_TRUE(clipboard.IsEmpty());
    wxCommandProcessor* processor = document->GetCommandProcessor();
    ASSERT_NE(processor, nullptr);
    // The menu label may carry a keyboard shortcut after a tab, so only the part before it is
    // compared.
    EXPECT_EQ(processor->GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Cut Cards");
    processor->Undo();
    EXPECT_EQ(scenes->CountCards(), before);
    // Nothing selected: Delete does nothing.
    SendChar(canvas, WXK_DELETE);
    EXPECT_EQ(scenes->CountCards(), before);
    main.Close(document);
}

// ---------------------------------------------------------------------------------------------------
// Idle work

TEST(CardCanvasIdle, TheCurrentCardBlinksEvery600MillisecondsWhenTheSettingAsks)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    // Brings the pages that hold the canvas to the front. The assertion after it keeps a hidden
    // canvas from being taken for a fault in the blinking.
    SelectEditorTestPagesAbove(canvas);
    ASSERT_TRUE(canvas->IsShownOnScreen());
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    canvas->SetCurrentCard(scenes->GetColumns().GetColumn(0)->GetCards()[0], false, false, false);
    CanvasTestClockScope clock(1000000);

    // This first pass at the scope's start time settles the blink state. The phase is read after
    // it, and the times in the table count from this moment.
    SendIdle(canvas);
    const bool phase = document->GetFocusBlink();
    const struct
    {
        long after;
        bool turned;
    } passes[] = {{599, false}, {600, true}, {1199, true}, {1200, false}};
    // Each pass checks one side of a turn: at 599 nothing has changed, at 600 the phase turns, at
    // 1199 it still holds and at 1200 it turns back.
    for (const auto& pass : passes)
    {
        g_canvasTestNow = 1000000 + pass.after;
        SendIdle(canvas);
        EXPECT_EQ(document->GetFocusBlink(), pass.turned ? !phase : phase) << pass.after;
    }
    // Another display method never blinks.
    settings.longs["Misc/FocusDisplayMethod"] = 1;
    // The setting is changed while the canvas is open and takes effect on the next pass. The three
    // times are 600 apart, so with blinking still on a turn would show in them.
    const bool still = document->GetFocusBlink();
    for (long after : {1800L, 2400L, 3000L})
    {
        g_canvasTestNow = 1000000 + after;
        SendIdle(canvas);
        EXPECT_EQ(document->GetFocusBlink(), still);
    }
    main.Close(document);
}

TEST(CardCanvasIdle, BlinkingStopsSteadyTenSecondsAfterTheWritersLastInputAndStartsAgainOnInput)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    SelectEditorTestPagesAbove(canvas);
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    canvas->SetCurrentCard(scenes->GetColumns().GetColumn(0)->GetCards()[0], false, false, false);
    CanvasTestClockScope clock(2000000);
    SendIdle(canvas);

    // Blinking goes on until ten seconds have passed, then the card is left highlighted and still.
    auto blinksWithin = [&](long from, long to) {
        // Moves the clock to the start of the span, notes the phase after one pass, then runs a
        // pass every 300 milliseconds. That is half a blink period, so a turned phase cannot come
        // and go unseen between two passes.
        g_canvasTestNow = 2000000 + from;
        SendIdle(canvas);
        const bool before = document->GetFocusBlink();
        bool turned = false;
        for (long after = from + 300; after <= to; after += 300)
        {
            g_canvasTestNow = 2000000 + after;
            SendIdle(canvas);
            turned = turned || document->GetFocusBlink() != before;
        }
        return turned;
    };
    EXPECT_TRUE(blinksWithin(0, 9900));
    g_canvasTestNow = 2000000 + 10000;
    // At exactly ten seconds the phase is put to false rather than frozen where it was, so the
    // card does not stay in the other half of its blink.
    SendIdle(canvas);
    EXPECT_FALSE(document->GetFocusBlink());
    EXPECT_FALSE(blinksWithin(10000, 30000));

    // A key on the canvas, or another current card, counts as the writer at work.
    SendChar(canvas, WXK_F13);
    // The key arrives with the clock at 29800, the last step of the loop before. Blinking is
    // therefore allowed until 39800, which covers this span and has run out when the next one
    // starts at 41000.
    EXPECT_TRUE(blinksWithin(30000, 31500));
    EXPECT_FALSE(blinksWithin(41000, 50000));
    // The clock stands at 50000 here, so the new current card opens another ten seconds.
    canvas->SetCurrentCard(scenes->GetColumns().GetColumn(1)->GetCards()[0], false, false, false);
    EXPECT_TRUE(blinksWithin(50000, 51500));
    main.Close(document);
}

TEST(CardCanvasIdle, TheEditedCardIsRedrawnOnceTheUpdateIntervalHasPassed)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveView* view = canvas->GetView();
    qmPlotweaveCard* card = canvas->GetLevel()->GetColumns().GetColumn(1)->GetCards()[0];
    canvas->EditCard(card, false);
    ASSERT_EQ(view->GetCurrentEditorWindow(), canvas);
    // Setting -1 makes the canvas take the interval from the settings at its next need. It is a
    // static value shared by all canvases, so an earlier test could have left its own.
    qmPlotweaveEditorWindow::SetCardUpdateInterval(-1);
    CanvasTestClockScope clock(5000000);

    view->SetCardDisplayStale(true, wxLongLong(5000000));
    // With no interval in the settings 100 milliseconds apply: the card is still stale after 99
    // and redrawn at 100, which also clears the time of the last text change.
    g_canvasTestNow = 5000099;
    SendIdle(canvas);
    EXPECT_TRUE(view->IsCardDisplayStale());
    g_canvasTestNow = 5000100;
    SendIdle(canvas);
    EXPECT_FALSE(view->IsCardDisplayStale());
    EXPECT_EQ(view->GetLastCardTextChange(), 0);

    // The interval is read once and kept until set again.
    settings.longs["Card update interval"] = 500;
    view->SetCardDisplayStale(true, wxLongLong(5000000));
    // The setting already says 500, yet the card is redrawn after 100, because the value read
    // earlier is still in use. After the reset to -1 below, the same time is too early and the
    // redraw waits for 5000500.
    g_canvasTestNow = 5000100;
    SendIdle(canvas);
    EXPECT_FALSE(view->IsCardDisplayStale());
    qmPlotweaveEditorWindow::SetCardUpdateInterval(-1);
    view->SetCardDisplayStale(true, wxLongLong(5000000));
    SendIdle(canvas);
    EXPECT_TRUE(view->IsCardDisplayStale());
    g_canvasTestNow = 5000500;
    SendIdle(canvas);
    EXPECT_FALSE(view->IsCardDisplayStale());
    // Drops the 500 read here, which would otherwise outlive the test and slow the redraw in later
    // ones.
    qmPlotweaveEditorWindow::SetCardUpdateInterval(-1);
    main.Close(document);
}

TEST(CardCanvasIdle, ScriptAnalysisAndReportRefreshWaitTheirSecondsOnTheFirstSheetOnly)
{
    EditorTestSettings settings;
    settings.bools["Misc/AutoGenerateReport"] = true;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveView* view = canvas->GetView();
    canvas->EditCard(canvas->GetLevel()->GetColumns().GetColumn(0)->GetCards()[0], false);
    // The report page is brought to the front and checked to be on screen, so the report part
    // below runs with a visible report.
    ASSERT_TRUE(main.Windows().SelectPage("Report"));
    ASSERT_TRUE(main.Windows().GetReportWindow()->IsShownOnScreen());
    qmPlotweaveEditorWindow* other = main.Windows().GetSheetEditorWindow(document->GetSheets().GetSheet(1));
    ASSERT_NE(other, nullptr);
    CanvasTestClockScope clock(0);

    // Script: more than one whole second after the last content edit.
    view->SetScriptDirty(true);
    // The edit time is in seconds while the clock runs in milliseconds. 1001999 falls in second
    // 1001, one second after the edit and too soon; 1002000 is second 1002, two seconds after it,
    // and due.
    view->SetLastContentEditTime(1000);
    g_canvasTestNow = 1001999;
    SendIdle(canvas);
    EXPECT_TRUE(view->IsScriptDirty());
    g_canvasTestNow = 1002000;
    // The time is already due, so the flag staying set shows that the second sheet's canvas leaves
    // the work alone. The same moment is then enough for the first sheet's canvas.
    SendIdle(other);
    EXPECT_TRUE(view->IsScriptDirty());
    SendIdle(canvas);
    EXPECT_FALSE(view->IsScriptDirty());

    // Report: more than two whole seconds after the request, never while another run is under way.
    document->SetPendingRefresh(true);
    // The request stamps its own time, so the limits are counted from the stored value. At 2
    // seconds and 999 milliseconds the whole seconds are still 2, which is not more than two; at 3
    // the refresh is due.
    const long requested = document->GetRefreshRequestTime();
    g_canvasTestNow = wxLongLong(requested + 2) * 1000 + 999;
    SendIdle(canvas);
    EXPECT_TRUE(document->IsRefreshPending());
    g_canvasTestNow = wxLongLong(requested + 3) * 1000;
    SendIdle(other);
    EXPECT_TRUE(document->IsRefreshPending());
    {
        // While this holder lives a report counts as running. The request is kept, not dropped, so
        // it can still be served by a pass after the block ends.
        qmReportBusyHolder busy;
        SendIdle(canvas);
        EXPECT_TRUE(document->IsRefreshPending());
    }
    // Off in the settings: nothing.
    settings.bools["Misc/AutoGenerateReport"] = false;
    SendIdle(canvas);
    EXPECT_TRUE(document->IsRefreshPending());
    // The clock has not moved since the refresh became due, so turning the setting back on is all
    // that was missing, and the waiting request is served on the next pass.
    settings.bools["Misc/AutoGenerateReport"] = true;
    SendIdle(canvas);
    EXPECT_FALSE(document->IsRefreshPending());
    main.Close(document);
}

TEST(CardCanvasIdle, AutosaveCommitsThePanesAndCountsFromTheLastAutosave)
{
    EditorTestSettings settings;
    settings.bools["Misc/AutoSave"] = true;
    settings.longs["Misc/AutoSaveDuration"] = 1;
    // Declared before the main window and so destroyed after it, which keeps the folder in place
    // until the window is gone.
    qmTempDir folder;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveView* view = canvas->GetView();
    // The autosave name is asked for only after the document has its file name in the temporary
    // folder.
    document->SetFilename(folder.File("harbour.pvk"));
    const wxString autoSaved = document->GetAutoSaveFileName();
    qmPlotweaveCard* card = canvas->GetLevel()->GetColumns().GetColumn(0)->GetCards()[0];
    canvas->EditCard(card, false);
    // Typed into the content pane, not yet in the card.
    wxRichTextCtrl* content = main.Windows().GetContentTextCtrl(main.Windows().GetEditWindows());
    ASSERT_NE(content, nullptr);
    // The text goes into the control alone and the view is told that the content changed. Nothing
    // here copies it to the card, so finding it there later proves that the autosave fetched it.
    content->WriteText("Lighthouse beam");
    view->SetContentChanged(true);
    document->Modify(true);
    qmPlotweaveEditorWindow* other = main.Windows().GetSheetEditorWindow(document->GetSheets().GetSheet(1));
    ASSERT_NE(other, nullptr);

    const long since = document->GetAutoSaveTime();
    // The duration of 1 works as 60 seconds, and the time since the last autosave must be more
    // than that: 60 is too early and 61 is due. The second sheet's canvas still writes nothing at
    // 61.
    CanvasTestClockScope clock(wxLongLong(since + 60) * 1000);
    SendIdle(canvas);
    EXPECT_FALSE(wxFileExists(autoSaved));
    g_canvasTestNow = wxLongLong(since + 61) * 1000;
    SendIdle(other);
    EXPECT_FALSE(wxFileExists(autoSaved));
    SendIdle(canvas);
    ASSERT_TRUE(wxFileExists(autoSaved));
    // The card and the file are both checked, because the pane has to be committed before the
    // document is written; the other way round the file would lack the text.
    EXPECT_NE(card->GetContent().Find("Lighthouse beam"), wxNOT_FOUND);
    EXPECT_NE(qmReadFileBytes(autoSaved).find("Lighthouse beam"), std::string::npos);
    // An autosave does not count as the writer's own save, so the document must still ask to be
    // saved.
    EXPECT_TRUE(document->IsModified());

    // The next one is due a whole interval after this one, not at every idle pass.
    wxRemoveFile(autoSaved);
    // The autosave moved this time on, so the next interval is measured from it. The file was
    // removed first, so its existence alone tells whether another autosave ran.
    const long saved = document->GetAutoSaveTime();
    g_canvasTestNow = wxLongLong(saved + 60) * 1000;
    SendIdle(canvas);
    EXPECT_FALSE(wxFileExists(autoSaved));
    g_canvasTestNow = wxLongLong(saved + 61) * 1000;
    SendIdle(canvas);
    EXPECT_TRUE(wxFileExists(autoSaved));
    main.Close(document);
}

TEST(CardCanvasIdle, TheLastCommandIsStampedAtIdleTime)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    document->SetCardSelected(scenes, scenes->GetColumns().GetColumn(0)->GetCards()[0], true);
    // Needs a selected card to give the processor a command. That command carries no time stamp
    // until the idle pass, so code that looks for stamps has to let one pass go by first.
    document->CutCards(scenes);
    wxCommandProcessor* processor = document->GetCommandProcessor();
    EXPECT_FALSE(HasTimeStampedCommand(processor, true));
    SendIdle(canvas);
    EXPECT_TRUE(HasTimeStampedCommand(processor, true));
    main.Close(document);
}

// ---------------------------------------------------------------------------------------------------
// Benchmark: full repaints of a level of 50 tracks by 100 columns (5,000 cards).

namespace
{
// Returns the mean time of a frame in milliseconds. The callback runs inside the timed loop, so
// scrolling done by it counts, and the origin is read again for each frame because the callback
// may have moved it. The bitmap is made once, before the watch starts.
double CanvasBenchmarkFrames(qmPlotweaveEditorWindow* canvas, int frames, const std::function<void(int)>& before)
{
    wxBitmap bitmap(canvas->GetClientSize());
    wxStopWatch watch;
    for (int i = 0; i < frames; ++i)
    {
        before(i);
        wxMemoryDC dc(bitmap);
        const wxPoint origin = canvas->GetViewStartInPixels();
        dc.SetDeviceOrigin(-origin.x, -origin.y);
        canvas->DrawContent(dc, wxRegion());
    }
    // The stopwatch gives whole milliseconds, so with 20 frames the mean moves in steps of 0.05.
    // The number of frames must not be zero.
    return double(watch.Time()) / frames;
}
} // namespace

// The DISABLED_ prefix keeps this out of normal runs; it has to be asked for with GoogleTest's
// option for disabled tests. It prints its times and sets no limit on them.
TEST(CardCanvasBenchmark, DISABLED_RepaintFiveThousandCards)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeFiveThousandCardTestDocument();
    qmPlotweaveLevel* level = document->GetSheets().GetSheet(0)->GetFirstLevel();
    ASSERT_EQ(level->CountCards(), 5000);
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(1200, 800));
    ASSERT_NE(canvas, nullptr);
    for (bool wrap : {false, true})
    {
        document->GetVisualProperties().SetLayoutMode(wrap ? qmLAYOUT_WRAP : 0);
        // Changing the mode does not lay out the open canvas by itself here, so the columns and
        // then the scrollbars are brought up to date before the size is read.
        level->LayoutColumns(document, canvas, false);
        canvas->UpdateScrollbars();
        const wxSize area = canvas->CalcVirtualSize();
        canvas->Scroll(0, 0);
        const double start = CanvasBenchmarkFrames(canvas, 20, [](int) {});
        // Asks for the whole size of the area, which is further than the view can go, so the
        // scroll ends at the last position. Wrapped rows extend downwards only, so x stays 0.
        canvas->Scroll(wrap ? 0 : area.GetWidth(), area.GetHeight());
        const double end = CanvasBenchmarkFrames(canvas, 20, [](int) {});
        canvas->Scroll(0, 0);
        // Moves 40 scroll units before each frame, sideways when unwrapped and down when wrapped,
        // so 20 frames cover different cards instead of repainting one view.
        const double step = CanvasBenchmarkFrames(canvas, 20, [canvas, wrap](int i) {
            const wxPoint start = canvas->GetViewStart();
            canvas->Scroll(wrap ? 0 : start.x + 40, wrap ? start.y + 40 : start.y);
            (void)i;
        });
        std::printf("%s: full repaint at the start %.2f ms, at the far end %.2f ms, scroll step %.2f ms\n",
                    wrap ? "wrapped" : "unwrapped", start, end, step);
    }
    main.Close(document);
}

// Writes a small story project for looking at the canvas in the program (QM_CANVAS_FIXTURE names the file).
TEST(CardCanvasFixture, DISABLED_WriteAStoryProject)
{
    wxString path;
    ASSERT_TRUE(wxGetEnv("QM_CANVAS_FIXTURE", &path));
    // This test opens no main window, so it installs the interface itself before it makes and
    // saves a document.
    qmInstallPlotweaveDBInterface();
    // Owned here, since there is no main window whose Close would take care of it.
    auto document = std::make_unique<qmPlotweaveDocument>();
    document->InitNewContents(0);
    document->SetProjectName("The Lighthouse Keeper");
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    sheet->SetName("Plot");
    BuildEditorTestSheet(sheet, {2, 6}, 4);
    const char* const tracks[] = {"Anna", "The storm", "Harbour town", "Letters"};
    const wxColour colours[] = {wxColour(220, 80, 60), wxColour(70, 110, 200), wxColour(60, 170, 90),
                                wxColour(200, 170, 40)};
    const char* const acts[] = {"Arrival", "The long night"};
    const char* const scenes[] = {"Ferry", "The keeper's house", "First lamp", "Storm warning", "Wreck", "Dawn"};
    // Indexed by track and then by scene, so the four rows follow the order of the track names and
    // the six entries the order of the scene names.
    const char* const summaries[4][6] = {
        {"Anna arrives on the last ferry.", "She finds the house cold and the lamp dark.", "",
         "Anna climbs the tower.", "She lights the lamp by hand.", "Anna sleeps at last."},
        {"", "Clouds build over the headland.", "The barometer falls.", "", "The storm breaks.", ""},
        {"The harbour master warns her.", "", "Gossip at the inn.", "Boats are hauled up.", "", "The town counts its boats."},
        {"", "A letter under the door.", "", "The second letter.", "", "The last letter, unopened."}};
    // Acts and scenes get the same track names and colours, so a track looks alike on both levels.
    for (int l = 0; l < 2; ++l)
    {
        qmPlotweaveLevel* level = sheet->GetLevel(l);
        for (int t = 0; t < 4; ++t)
        {
            level->GetTrack(t)->SetName(tracks[t]);
            level->GetTrack(t)->SetColour(colours[t]);
        }
    }
    for (int c = 0; c < 2; ++c)
        sheet->GetLevel(0)->GetColumns().GetColumn(c)->SetLabel(acts[c]);
    qmPlotweaveLevel* level = sheet->GetLevel(1);
    for (int c = 0; c < 6; ++c)
    {
        level->GetColumns().GetColumn(c)->SetLabel(scenes[c]);
    }
    for (int c = 0; c < 6; ++c)
    {
        // The first track's cards come from BuildEditorTestSheet and are only given a text here,
        // with a guard for a column that has none. The other tracks get their cards in the loop
        // below.
        if (level->GetTrack(0)->FindCardInColumn(c))
            level->GetTrack(0)->FindCardInColumn(c)->SetSummary(summaries[0][c]);
        for (int t = 1; t < 4; ++t)
        {
            // An entry without text makes no card, which leaves gaps in these tracks where their
            // bands can be seen.
            if (!*summaries[t][c])
                continue;
            auto* card = new qmPlotweaveCard;
            card->SetColumn(c);
            card->SetRow(t);
            card->SetSummary(summaries[t][c]);
            level->GetTrack(t)->AddCard(card);
        }
    }
    // Cards and labels were added directly to the level, so everything is recalculated once before
    // the file is written.
    document->RecalcAllLevels();
    EXPECT_TRUE(document->SaveFileSafely(path, false));
}

// ---------------------------------------------------------------------------------------------------
// Hit testing

TEST(CardCanvasHits, HeadersDividersAndCollapsedBars)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    // A reference to the live columns, so GetX gives new values after the layout below, while x0,
    // x1 and x2 keep the positions from before the collapse.
    const qmPlotweaveColumns& columns = canvas->GetLevel()->GetColumns();
    const int x0 = columns.GetColumn(0)->GetX();
    const int x1 = columns.GetColumn(1)->GetX();
    const int x2 = columns.GetColumn(2)->GetX();
    // Scenes 0 and 1 belong to act 1, scenes 2 and 3 to act 2.
    const struct
    {
        wxPoint at;
        int code;
        int column;
    } hits[] = {
        {{x1 - 5, 200}, 9, 1},       // between two scenes of one act
        {{x2 - 5, 200}, 8, 2},       // where act 2 begins
        {{x0 - 5, 200}, 9, 0},       // left of the first column: never a section divider
        {{x1 - 14, 200}, 0, -1},     // the divider zone is open at its left end
        {{x0, 30}, 3, 0},            // number box, edges included
        {{x0 + 36, 50}, 3, 0},
        {{x0 + 37, 40}, 0, -1},      // between the boxes
        {{x0 + 40, 30}, 4, 0},       // label box
        {{x0 + 100, 50}, 4, 0},
        {{x0 + 50, 25}, 5, 0},       // the section-bar strip
        {{x0 + 50, 27}, 0, -1},
    };
    for (const auto& hit : hits)
    {
        // The 99 put in beforehand is no possible answer, so a miss must really write -1 and not
        // just leave the variable alone.
        int column = 99;
        EXPECT_EQ(canvas->HitTestRegion(hit.at, column), hit.code) << hit.at.x << "," << hit.at.y;
        EXPECT_EQ(column, hit.column) << hit.at.x << "," << hit.at.y;
    }

    // Act 1 collapsed: its placeholder stands at column 0, 30 pixels wide; its second scene takes no room.
    document->GetSheets().GetSheet(0)->GetLevel(0)->GetColumns().GetColumn(0)->SetExpanded(false);
    // The canvas is already open, so the collapse needs a new layout before positions can be
    // tested. The third column then moves to x0 + 30.
    canvas->GetLevel()->LayoutColumns(document, canvas, false);
    const int third = columns.GetColumn(2)->GetX();
    const struct
    {
        wxPoint at;
        int code;
        int column;
    } collapsed[] = {{{x0 - 6, 100}, 10, 0}, {{x0 + 22, 100}, 10, 0}, {{x0 + 23, 100}, 8, 2}, {{third + 10, 40}, 3, 2}};
    // The placeholder answers from x0 - 6 to x0 + 22. One pixel further, 7 before the third
    // column, the ordinary divider takes over with the code for a section boundary, so the two
    // zones meet without a gap.
    for (const auto& hit : collapsed)
    {
        int column = 99;
        EXPECT_EQ(canvas->HitTestRegion(hit.at, column), hit.code) << hit.at.x << "," << hit.at.y;
        EXPECT_EQ(column, hit.column) << hit.at.x << "," << hit.at.y;
    }
    main.Close(document);
}

TEST(CardCanvasHits, TrackLinesCardZonesTheMasterRowAndTheDragThreshold)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveLevel* scenes = canvas->GetLevel();

    // Track centre lines at 90 and 160 (cards 60 high, rows 70 apart).
    const struct
    {
        int y;
        int code;
        int track;
    } lines[] = {{90 + 19, 6, 0}, {90 + 20, 0, -1}, {160 - 19, 6, 1}, {160 + 20, 0, -1}};
    // A line can be hit up to 19 pixels above or below its centre, and 20 is a miss. With centres
    // 70 apart the zones of neighbouring tracks cannot overlap.
    for (const auto& line : lines)
    {
        int track = 99;
        EXPECT_EQ(canvas->HitTestTrackLine(wxPoint(5, line.y), track), line.code) << line.y;
        EXPECT_EQ(track, line.track) << line.y;
    }

    qmPlotweaveCard* card = scenes->GetColumns().GetColumn(1)->GetCards()[0];
    auto* link = new qmCardLink;
    // The link is added before the zones are asked for; the card takes over the pointer as far as
    // this test goes, which never deletes it.
    card->GetLinks(true)->AddLink(link);
    const wxRect rect = card->GetRect(document, scenes, false);
    const struct
    {
        wxPoint at;
        qmPlotweaveCard* card;
        int zone;
    } points[] = {{{rect.x + 50, rect.y + 5}, card, 2},
                  {{rect.x + 50, rect.y + 6}, card, 1},
                  {{rect.x + 95, rect.y + 55}, card, 7},
                  {{rect.x + 100, rect.y + 60}, card, 7},
                  {{rect.x + 101, rect.y + 30}, nullptr, 0}};
    // The top zone is six pixels high, from y + 0 to y + 5. The card's right and bottom edges
    // count as inside, so (100, 60) still hits a card of 100 by 60 and 101 across misses.
    for (const auto& point : points)
    {
        // Starts as true, so the check below also shows that the call writes false for ordinary
        // cards and for a miss.
        bool master = true;
        int zone = 0;
        EXPECT_EQ(canvas->GetCardAtPoint(point.at, master, &zone), point.card) << point.at.x << "," << point.at.y;
        EXPECT_EQ(zone, point.zone) << point.at.x << "," << point.at.y;
        EXPECT_FALSE(master);
    }
    // The master row answers only while it is shown.
    const wxPoint inMaster(rect.x + 50, document->CalcTrackY(scenes, 0, true));
    bool master = false;
    EXPECT_EQ(canvas->GetCardAtPoint(inMaster, master), nullptr);
    settings.bools["Misc/ShowMasterTrack"] = true;
    // Showing the master row moves the tracks, so the layout is done again and the y position is
    // worked out anew instead of reusing inMaster.
    scenes->LayoutColumns(document, canvas, false);
    EXPECT_EQ(canvas->GetCardAtPoint(wxPoint(rect.x + 50, document->CalcTrackY(scenes, 0, true)), master), card);
    EXPECT_TRUE(master);

    // Two pixels across and two down is still a click.
    const struct
    {
        wxPoint to;
        bool drag;
    } moves[] = {{{2, 2}, false}, {{-2, -2}, false}, {{3, 0}, true}, {{-3, 0}, true}, {{0, 3}, true}, {{0, -3}, true}};
    // The two axes are judged separately and more than 2 on either is a drag. (2, 2) is a longer
    // way than 2 in a straight line but still a click, while (3, 0) is a drag.
    for (const auto& move : moves)
        EXPECT_EQ(qmPlotweaveEditorWindow::IsBeyondDragThreshold(wxPoint(100, 100), wxPoint(100, 100) + move.to),
                  move.drag)
            << move.to.x << "," << move.to.y;
    main.Close(document);
}

TEST(CardCanvasEditing, DeselectingKeepsOnlyTheGivenCardAndCommandsNeedADocument)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveEditorWindow* bare = main.Windows().GetMainEditorWindow();
    ASSERT_NE(bare, nullptr);
    wxUpdateUIEvent withoutDocument(4630);
    // Enabled first, so a disabled result must come from the canvas's handler and not from the
    // event's starting state.
    withoutDocument.Enable(true);
    bare->GetEventHandler()->ProcessEvent(withoutDocument);
    EXPECT_FALSE(withoutDocument.GetEnabled());

    qmPlotweaveDocument* document = MakeCanvasTestProject();
    qmPlotweaveEditorWindow* canvas = OpenCanvas(main, document, wxSize(900, 400));
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    qmPlotweaveCard* kept = scenes->GetColumns().GetColumn(1)->GetCards()[0];
    for (int c = 0; c < 4; ++c)
        document->SetCardSelected(scenes, scenes->GetColumns().GetColumn(c)->GetCards()[0], true);
    canvas->DeselectAllExcept(kept);
    ASSERT_EQ(scenes->GetSelectedCards().GetCount(), 1u);
    EXPECT_EQ(scenes->GetSelectedCards()[0], kept);
    // The selection is kept in the level's list and as a flag on each card, so both are checked to
    // have been brought in line.
    EXPECT_FALSE(scenes->GetColumns().GetColumn(0)->GetCards()[0]->IsSelected());
    // With no card to keep, the same call clears the whole selection, including the card spared
    // before.
    canvas->DeselectAllExcept(nullptr);
    EXPECT_TRUE(scenes->GetSelectedCards().IsEmpty());
    main.Close(document);
}
