// Draws a frame of eight pictures (usually a drop shadow) around a rectangle: four corners and
// four edges tiled along the sides, each clipped so that nothing is painted over the rectangle.
#pragma once

#include <wx/bitmap.h>
#include <wx/object.h>

class wxDC;
class wxRect;

// The eight pieces, in the order the renderer keeps them.
enum wxDropShadowPiece
{
    wxDROP_SHADOW_TOP_LEFT = 0,
    wxDROP_SHADOW_TOP_RIGHT,
    wxDROP_SHADOW_BOTTOM_RIGHT,
    wxDROP_SHADOW_BOTTOM_LEFT,
    wxDROP_SHADOW_TOP,
    wxDROP_SHADOW_RIGHT,
    wxDROP_SHADOW_BOTTOM,
    wxDROP_SHADOW_LEFT,
    wxDROP_SHADOW_PIECE_COUNT
};

class wxDropShadowRenderer : public wxObject
{
    wxDECLARE_CLASS(wxDropShadowRenderer);

public:
    // cornerInset: how many pixels each corner picture reaches into the rectangle's corner (that
    // part stays hidden by the clipping).
    explicit wxDropShadowRenderer(int cornerInset = 0);

    void Copy(const wxDropShadowRenderer& other);
    void ClearBitmaps();
    // Empties all eight pictures and sets the corner inset back to 0.
    void Clear()
    {
        ClearBitmaps();
        m_cornerInset = 0;
    }

    // A piece whose bitmap is not valid is skipped when drawing.
    void SetBitmap(wxDropShadowPiece piece, const wxBitmap& bitmap);
    const wxBitmap& GetBitmap(wxDropShadowPiece piece) const;
    void SetCornerBitmaps(const wxBitmap& topLeft, const wxBitmap& topRight, const wxBitmap& bottomRight,
                          const wxBitmap& bottomLeft);
    void SetEdgeBitmaps(const wxBitmap& top, const wxBitmap& right, const wxBitmap& bottom, const wxBitmap& left);

    void SetCornerInset(int inset) { m_cornerInset = inset; }
    int GetCornerInset() const { return m_cornerInset; }

    // Owners draw with a renderer only when its top-left corner is valid.
    bool IsReady() const { return m_bitmaps[wxDROP_SHADOW_TOP_LEFT].IsOk(); }

    // Draws the pieces around the rectangle; always true. Corners reach at most 80 pixels to the
    // right of and below the rectangle, edges one picture's thickness from its sides.
    bool Draw(const wxRect& rect, wxDC& dc);

private:
    wxBitmap m_bitmaps[wxDROP_SHADOW_PIECE_COUNT];
    int m_cornerInset;
};
