#include "controls/dropshadow.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

wxBitmap Solid(int w, int h, const wxColour& colour)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

const wxColour kTopLeft(200, 0, 0), kTopRight(0, 200, 0), kBottomRight(0, 0, 200), kBottomLeft(200, 200, 0);
const wxColour kTop(0, 200, 200), kRight(200, 0, 200), kBottom(100, 100, 100), kLeft(50, 150, 250);
const wxColour kWhite(255, 255, 255);

// Draws the renderer around `rect` on a white 300 x 250 canvas and hands back the pixels.
wxImage Render(wxDropShadowRenderer& renderer, const wxRect& rect, bool* result = nullptr)
{
    wxBitmap canvas(300, 250, 24);
    {
        wxMemoryDC dc(canvas);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const bool ok = renderer.Draw(rect, dc);
        if (result)
            *result = ok;
    }
    return canvas.ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// True when every pixel of the area is white.
bool Untouched(const wxImage& image, const wxRect& area)
{
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
        for (int x = area.x; x < area.GetRight() + 1; ++x)
            if (At(image, x, y) != kWhite)
                return false;
    return true;
}

void SetAll(wxDropShadowRenderer& r, int corner, int edge)
{
    r.SetCornerBitmaps(Solid(corner, corner, kTopLeft), Solid(corner, corner, kTopRight),
                       Solid(corner, corner, kBottomRight), Solid(corner, corner, kBottomLeft));
    r.SetEdgeBitmaps(Solid(7, edge, kTop), Solid(edge, 7, kRight), Solid(7, edge, kBottom), Solid(edge, 7, kLeft));
}

const wxRect kRect(40, 40, 100, 60); // right 140, bottom 100

} // namespace

TEST(DropShadowRenderer, EmptyRendererDrawsNothing)
{
    wxDropShadowRenderer renderer;
    EXPECT_FALSE(renderer.IsReady());
    bool result = false;
    const wxImage image = Render(renderer, kRect, &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(Untouched(image, wxRect(0, 0, 300, 250)));
}

TEST(DropShadowRenderer, InsetZeroPutsEveryPieceOutsideTheRectangle)
{
    wxDropShadowRenderer renderer(0);
    SetAll(renderer, 10, 6);
    EXPECT_TRUE(renderer.IsReady());
    const wxImage image = Render(renderer, kRect);

    EXPECT_TRUE(Untouched(image, kRect));
    // Corners touch the rectangle's corners from outside.
    EXPECT_EQ(At(image, 30, 30), kTopLeft);
    EXPECT_EQ(At(image, 39, 39), kTopLeft);
    EXPECT_EQ(At(image, 140, 39), kTopRight);
    EXPECT_EQ(At(image, 149, 30), kTopRight);
    EXPECT_EQ(At(image, 140, 100), kBottomRight);
    EXPECT_EQ(At(image, 149, 109), kBottomRight);
    EXPECT_EQ(At(image, 39, 100), kBottomLeft);
    // Edges run between the corners, one picture thick.
    EXPECT_EQ(At(image, 90, 34), kTop);
    EXPECT_EQ(At(image, 90, 33), kWhite);
    EXPECT_EQ(At(image, 145, 70), kRight);
    EXPECT_EQ(At(image, 146, 70), kWhite);
    EXPECT_EQ(At(image, 90, 105), kBottom);
    EXPECT_EQ(At(image, 90, 106), kWhite);
    EXPECT_EQ(At(image, 34, 70), kLeft);
    EXPECT_EQ(At(image, 33, 70), kWhite);

    // A copy draws the same.
    wxDropShadowRenderer copy;
    copy.Copy(renderer);
    EXPECT_EQ(copy.GetCornerInset(), 0);
    const wxImage again = Render(copy, kRect);
    EXPECT_EQ(memcmp(again.GetData(), image.GetData(), 300 * 250 * 3), 0);

    renderer.ClearBitmaps();
    EXPECT_FALSE(renderer.IsReady());
    EXPECT_TRUE(Untouched(Render(renderer, kRect), wxRect(0, 0, 300, 250)));

    // Clear also forgets the inset.
    copy.SetCornerInset(35);
    copy.Clear();
    EXPECT_FALSE(copy.IsReady());
    EXPECT_EQ(copy.GetCornerInset(), 0);
}

TEST(DropShadowRenderer, InsetCornerPartsInsideStayHidden)
{
    wxDropShadowRenderer renderer(4);
    SetAll(renderer, 10, 6);
    const wxImage image = Render(renderer, kRect);
    EXPECT_TRUE(Untouched(image, kRect));
    // The top-left corner starts at (34, 34); its last 4 pixels fall inside and are clipped.
    EXPECT_EQ(At(image, 33, 33), kWhite);
    EXPECT_EQ(At(image, 34, 34), kTopLeft);
    EXPECT_EQ(At(image, 43, 39), kTopLeft);
    EXPECT_EQ(At(image, 39, 43), kTopLeft);
    // The bottom-right corner begins at (136, 96).
    EXPECT_EQ(At(image, 140, 100), kBottomRight);
    EXPECT_EQ(At(image, 136, 100), kBottomRight);
    EXPECT_EQ(At(image, 145, 105), kBottomRight);
    EXPECT_EQ(At(image, 146, 106), kWhite);
}

TEST(DropShadowRenderer, ClassicDropShadowStaysRightAndBelow)
{
    // The top-right piece is as tall as the inset and the bottom-left one as wide, so they start
    // level with the rectangle's top and left sides.
    wxDropShadowRenderer renderer(8);
    renderer.SetBitmap(wxDROP_SHADOW_TOP_RIGHT, Solid(12, 8, kTopRight));
    renderer.SetBitmap(wxDROP_SHADOW_BOTTOM_RIGHT, Solid(12, 12, kBottomRight));
    renderer.SetBitmap(wxDROP_SHADOW_BOTTOM_LEFT, Solid(8, 12, kBottomLeft));
    renderer.SetBitmap(wxDROP_SHADOW_RIGHT, Solid(5, 7, kRight));
    renderer.SetBitmap(wxDROP_SHADOW_BOTTOM, Solid(7, 5, kBottom));
    const wxImage image = Render(renderer, kRect);

    EXPECT_TRUE(Untouched(image, wxRect(0, 0, 300, 40)));  // above
    EXPECT_TRUE(Untouched(image, wxRect(0, 0, 40, 250)));  // left
    EXPECT_TRUE(Untouched(image, kRect));
    EXPECT_EQ(At(image, 140, 40), kTopRight);
    EXPECT_EQ(At(image, 143, 47), kTopRight);
    EXPECT_EQ(At(image, 141, 60), kRight);
    EXPECT_EQ(At(image, 140, 100), kBottomRight);
    EXPECT_EQ(At(image, 143, 103), kBottomRight);
    EXPECT_EQ(At(image, 90, 101), kBottom);
    EXPECT_EQ(At(image, 40, 100), kBottomLeft);
    EXPECT_EQ(At(image, 47, 103), kBottomLeft);
    EXPECT_EQ(At(image, 144, 60), kRight);
    EXPECT_EQ(At(image, 145, 60), kWhite);
}

TEST(DropShadowRenderer, ShortSidesAndLargeCornersAreClipped)
{
    wxDropShadowRenderer renderer(0);
    // Edge tiles longer than the sides still show the part that fits.
    renderer.SetCornerBitmaps(Solid(10, 10, kTopLeft), Solid(10, 10, kTopRight), Solid(120, 120, kBottomRight),
                              Solid(10, 10, kBottomLeft));
    renderer.SetEdgeBitmaps(Solid(300, 6, kTop), Solid(6, 300, kRight), wxNullBitmap, wxNullBitmap);
    const wxImage image = Render(renderer, kRect);
    EXPECT_EQ(At(image, 50, 36), kTop);
    EXPECT_EQ(At(image, 139, 36), kTop);
    EXPECT_EQ(At(image, 140, 36), kTopRight);
    EXPECT_EQ(At(image, 142, 60), kRight);
    EXPECT_EQ(At(image, 142, 99), kRight);
    // A corner reaches no more than 80 pixels beyond the right and bottom sides.
    EXPECT_EQ(At(image, 219, 179), kBottomRight);
    EXPECT_EQ(At(image, 220, 150), kWhite);
    EXPECT_EQ(At(image, 200, 180), kWhite);
}
