/*
 * Paints eight bitmaps around a rectangle, usually as a shadow. The setters fill one array indexed
 * by piece, and Draw reads it together with the corner inset. Draw places the corners first and
 * remembers where each went, because the tiled edges fill the gaps between those recorded corners.
 * Clipping to bands outside the rectangle keeps its inside untouched.
 */
#include "controls/dropshadow.h"

#include <wx/dc.h>

wxIMPLEMENT_CLASS(wxDropShadowRenderer, wxObject);

namespace {

// How far a corner may reach beyond the rectangle's right and bottom sides.
const int kCornerReach = 80;

// Draws the bitmap clipped to the band; an empty band shows nothing of it.
void DrawClipped(wxDC& dc, const wxBitmap& bitmap, const wxPoint& at, const wxRect& band)
{
    if (band.width <= 0 || band.height <= 0)
        return;
    // Set and removed around each drawing: wxDC intersects a new clipping region with the current
    // one, and the two bands of a corner do not overlap, so a leftover first band would leave
    // nothing of the second.
    dc.SetClippingRegion(band);
    dc.DrawBitmap(bitmap, at.x, at.y, true);
    dc.DestroyClippingRegion();
}

// Tiles the bitmap from the band's start, one tile further each time while the tile's position
// has not passed the band's far end.
void TileClipped(wxDC& dc, const wxBitmap& bitmap, const wxRect& band, bool horizontal)
{
    // A step of 0 would never advance the loops below, so such a bitmap is turned away along with
    // empty bands. A band from 104, 192 wide, with tiles of 50 gets them at 104, 154, 204 and 254;
    // the clipping cuts the last one at 296.
    const int step = horizontal ? bitmap.GetWidth() : bitmap.GetHeight();
    if (band.width <= 0 || band.height <= 0 || step <= 0)
        return;
    dc.SetClippingRegion(band);
    if (horizontal)
        for (int x = band.x; x <= band.x + band.width; x += step)
            dc.DrawBitmap(bitmap, x, band.y, true);
    else
        for (int y = band.y; y <= band.y + band.height; y += step)
            dc.DrawBitmap(bitmap, band.x, y, true);
    dc.DestroyClippingRegion();
}

} // namespace

wxDropShadowRenderer::wxDropShadowRenderer(int cornerInset) : m_cornerInset(cornerInset) {}

void wxDropShadowRenderer::Copy(const wxDropShadowRenderer& other)
{
    for (int i = 0; i < wxDROP_SHADOW_PIECE_COUNT; ++i)
        m_bitmaps[i] = other.m_bitmaps[i];
    m_cornerInset = other.m_cornerInset;
}

void wxDropShadowRenderer::ClearBitmaps()
{
    for (wxBitmap& bitmap : m_bitmaps)
        bitmap = wxNullBitmap;
}

void wxDropShadowRenderer::SetBitmap(wxDropShadowPiece piece, const wxBitmap& bitmap)
{
    wxCHECK_RET(piece >= 0 && piece < wxDROP_SHADOW_PIECE_COUNT, "no such drop shadow piece");
    m_bitmaps[piece] = bitmap;
}

const wxBitmap& wxDropShadowRenderer::GetBitmap(wxDropShadowPiece piece) const
{
    // A bad index yields the global null bitmap, so the returned reference is still valid.
    wxCHECK_MSG(piece >= 0 && piece < wxDROP_SHADOW_PIECE_COUNT, wxNullBitmap, "no such drop shadow piece");
    return m_bitmaps[piece];
}

void wxDropShadowRenderer::SetCornerBitmaps(const wxBitmap& topLeft, const wxBitmap& topRight,
                                            const wxBitmap& bottomRight, const wxBitmap& bottomLeft)
{
    m_bitmaps[wxDROP_SHADOW_TOP_LEFT] = topLeft;
    m_bitmaps[wxDROP_SHADOW_TOP_RIGHT] = topRight;
    m_bitmaps[wxDROP_SHADOW_BOTTOM_RIGHT] = bottomRight;
    m_bitmaps[wxDROP_SHADOW_BOTTOM_LEFT] = bottomLeft;
}

void wxDropShadowRenderer::SetEdgeBitmaps(const wxBitmap& top, const wxBitmap& right, const wxBitmap& bottom,
                                          const wxBitmap& left)
{
    m_bitmaps[wxDROP_SHADOW_TOP] = top;
    m_bitmaps[wxDROP_SHADOW_RIGHT] = right;
    m_bitmaps[wxDROP_SHADOW_BOTTOM] = bottom;
    m_bitmaps[wxDROP_SHADOW_LEFT] = left;
}

// For the rectangle (100, 50, 200, 100), an inset of 4 and corners of 12 x 12, the top-left corner
// goes to (92, 42) and ends 4 pixels inside, at (104, 54). The top edge then runs from 104 to 296,
// where the top-right corner starts.
bool wxDropShadowRenderer::Draw(const wxRect& rect, wxDC& dc)
{
    const int x = rect.x, y = rect.y;
    const int r = x + rect.width, b = y + rect.height;
    const int m = m_cornerInset;

    // Where each corner went; a corner not drawn counts as an empty rectangle at the origin.
    wxRect placed[4];
    const auto corner = [&](wxDropShadowPiece piece, const wxPoint& at, const wxRect& first, const wxRect& second) {
        const wxBitmap& bitmap = m_bitmaps[piece];
        if (!bitmap.IsOk())
            return;
        // A corner shows in two bands, the strip above or below the rectangle and the strip beside
        // it. The part over the rectangle lies in neither and stays unpainted.
        DrawClipped(dc, bitmap, at, first);
        DrawClipped(dc, bitmap, at, second);
        // The corner pieces have the values 0 to 3, which is what lets them index this array.
        placed[piece] = wxRect(at, bitmap.GetSize());
    };
    const auto size = [&](wxDropShadowPiece piece) { return m_bitmaps[piece].IsOk() ? m_bitmaps[piece].GetSize() : wxSize(); };

    const wxRect above(0, 0, r + kCornerReach, y);
    const wxRect below(0, b, r + kCornerReach, kCornerReach);
    const wxRect leftSide(0, y, x, rect.height);
    const wxRect rightSide(r, y, kCornerReach, rect.height);

    corner(wxDROP_SHADOW_TOP_LEFT, wxPoint(x + m - size(wxDROP_SHADOW_TOP_LEFT).x, y + m - size(wxDROP_SHADOW_TOP_LEFT).y),
           above, leftSide);
    corner(wxDROP_SHADOW_TOP_RIGHT, wxPoint(r - m, y + m - size(wxDROP_SHADOW_TOP_RIGHT).y), above, rightSide);
    corner(wxDROP_SHADOW_BOTTOM_RIGHT, wxPoint(r - m, b - m), below, rightSide);
    corner(wxDROP_SHADOW_BOTTOM_LEFT, wxPoint(x + m - size(wxDROP_SHADOW_BOTTOM_LEFT).x, b - m), below, leftSide);

    const wxRect& tl = placed[wxDROP_SHADOW_TOP_LEFT];
    const wxRect& tr = placed[wxDROP_SHADOW_TOP_RIGHT];
    const wxRect& br = placed[wxDROP_SHADOW_BOTTOM_RIGHT];
    const wxRect& bl = placed[wxDROP_SHADOW_BOTTOM_LEFT];

    // An edge lies flush against its side, between two corners. Without a top-right corner tr.x is
    // 0, so for a start of 0 or more the width is not positive and no top edge is tiled.
    if (const wxBitmap& top = m_bitmaps[wxDROP_SHADOW_TOP]; top.IsOk())
    {
        const int start = tl.x + tl.width;
        TileClipped(dc, top, wxRect(start, y - top.GetHeight(), tr.x - start, top.GetHeight()), true);
    }
    if (const wxBitmap& right = m_bitmaps[wxDROP_SHADOW_RIGHT]; right.IsOk())
    {
        const int start = tr.y + tr.height;
        TileClipped(dc, right, wxRect(r, start, right.GetWidth(), br.y - start), false);
    }
    if (const wxBitmap& bottom = m_bitmaps[wxDROP_SHADOW_BOTTOM]; bottom.IsOk())
    {
        const int start = bl.x + bl.width;
        TileClipped(dc, bottom, wxRect(start, b, br.x - start, bottom.GetHeight()), true);
    }
    if (const wxBitmap& left = m_bitmaps[wxDROP_SHADOW_LEFT]; left.IsOk())
    {
        const int start = tl.y + tl.height;
        TileClipped(dc, left, wxRect(x - left.GetWidth(), start, left.GetWidth(), bl.y - start), false);
    }
    return true;
}
