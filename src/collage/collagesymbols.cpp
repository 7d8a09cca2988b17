/*
 * Draws the small built-in symbol pictures and keeps the list of symbols a palette can offer. A
 * built-in picture starts as a black outline on a 24 x 24 grid, is filled white row by row and
 * becomes a bitmap with a transparent surround. The database owns its symbols and each symbol owns
 * its shape, so clearing the database frees both. MakeSymbolBitmap draws a symbol's shape itself,
 * scaled into a bitmap that the caller must delete.
 */
#include "collage/collagesymbols.h"

#include "shapes/shape.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// ---- The built-in pictures: black outline, white inside, transparent surround ----

namespace
{
// A 24 x 24 grid of the picture: 0 transparent, 1 black, 2 white.
struct CollageSymbolGrid
{
    // Indexed row first, as pixels[y][x]; the initialiser makes every pixel start out transparent.
    unsigned char pixels[24][24] = {};

    void Black(int x, int y)
    {
        if (x >= 0 && x < 24 && y >= 0 && y < 24)
            pixels[y][x] = 1;
    }
    // The shapes are convex: every row is white between its outermost black pixels.
    void FillInside()
    {
        for (auto& row : pixels)
        {
            int first = -1;
            int last = -1;
            for (int x = 0; x < 24; ++x)
                if (row[x] == 1)
                {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            // A row without black leaves first at -1, so x starts at 0 and the test x > 0 ends the
            // loop at once. Black pixels between the outermost two are kept.
            for (int x = first + 1; x > 0 && x < last; ++x)
                if (row[x] == 0)
                    row[x] = 2;
        }
    }
    // The outline of a region given by a test: inside pixels with a neighbour outside.
    template <typename Inside> void Outline(Inside inside)
    {
        // The test is also asked about neighbours at -1 and 24, so it must give an answer for
        // coordinates off the grid.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)))
                    Black(x, y);
    }
};

void CollageSymbolRectangle(CollageSymbolGrid& grid, bool rounded)
{
    // Columns 2 to 21, rows 7 to 16; the rounded one cuts each corner to one pixel at columns 3 and 20.
    const int inset = rounded ? 2 : 0;
    // When rounded, the edges shrink to columns 4 to 19 and rows 9 to 14, and the single corner
    // pixels added below close the gaps diagonally.
    for (int x = 2 + inset; x <= 21 - inset; ++x)
    {
        grid.Black(x, 7);
        grid.Black(x, 16);
    }
    for (int y = 7 + inset; y <= 16 - inset; ++y)
    {
        grid.Black(2, y);
        grid.Black(21, y);
    }
    if (rounded)
        for (int y : {8, 15})
        {
            grid.Black(3, y);
            grid.Black(20, y);
        }
}

void CollageSymbolTriangle(CollageSymbolGrid& grid)
{
    // Apex at column 11, row 4; the base on row 18 from column 1 to 21.
    for (int y = 4; y <= 18; ++y)
    {
        // The half-width grows from 0 at the apex to 10 on the base. On row 11 it is 5, giving
        // black pixels at columns 6 and 16.
        const double spread = (y - 4) * 10.0 / 14.0;
        grid.Black(static_cast<int>(std::lround(11.0 - spread)), y);
        grid.Black(static_cast<int>(std::lround(11.0 + spread)), y);
    }
    for (int x = 1; x <= 21; ++x)
        grid.Black(x, 18);
}

wxBitmap CollageSymbolBitmapFromGrid(CollageSymbolGrid& grid)
{
    // Needs the finished outline, and changes the caller's grid.
    grid.FillInside();
    wxImage image(24, 24);
    image.SetMaskColour(255, 0, 255);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            switch (grid.pixels[y][x])
            {
            case 1: image.SetRGB(x, y, 0, 0, 0); break;
            case 2: image.SetRGB(x, y, 255, 255, 255); break;
            default: image.SetRGB(x, y, 255, 0, 255); break;
            }
    return wxBitmap(image);
}
} // namespace

// The name must not be null and is matched exactly, including case. An unknown name gives an
// invalid bitmap, which the caller can detect with IsOk.
wxBitmap qmCollageSymbolPicture(const char* name)
{
    CollageSymbolGrid grid;
    if (std::strcmp(name, "Rectangle") == 0)
        CollageSymbolRectangle(grid, false);
    else if (std::strcmp(name, "Rounded rectangle") == 0)
        CollageSymbolRectangle(grid, true);
    else if (std::strcmp(name, "Circle") == 0)
        // A disc 19 pixels across: columns and rows 3 to 21.
        grid.Outline([](int x, int y) { return std::hypot(x - 12.0, y - 12.0) <= 9.5; });
    else if (std::strcmp(name, "Ellipse") == 0)
        // 20 wide and 10 high: columns 2 to 21, rows 7 to 16.
        grid.Outline([](int x, int y) {
            // The centre lies between two pixels, which makes the width even: column 2 is 0.95
            // from it and inside, column 1 is 1.05 and outside.
            const double dx = (x - 11.5) / 10.0;
            const double dy = (y - 11.5) / 5.0;
            return dx * dx + dy * dy <= 1.0;
        });
    else if (std::strcmp(name, "Triangle") == 0)
        CollageSymbolTriangle(grid);
    else
        return wxBitmap();
    return CollageSymbolBitmapFromGrid(grid);
}

// ---- Symbols ----

qmCollageSymbol::qmCollageSymbol(const wxString& name, wxShape* shape, const wxBitmap& bitmap)
    : m_name(name), m_shape(shape), m_bitmap(bitmap)
{
}

qmCollageSymbol::~qmCollageSymbol()
{
    // The symbol owns the shape passed to its constructor, so nobody else may delete it; a null
    // shape does no harm here.
    delete m_shape;
}

qmCollageSymbolDatabase::~qmCollageSymbolDatabase()
{
    ClearSymbols();
}

void qmCollageSymbolDatabase::AddSymbol(qmCollageSymbol* symbol)
{
    // The database takes ownership and numbers the symbol. ClearSymbols does not reset the
    // counter, so an id is not handed out again after clearing.
    symbol->SetId(m_nextId++);
    m_symbols.push_back(symbol);
}

qmCollageSymbol* qmCollageSymbolDatabase::FindSymbol(int id) const
{
    const auto found = std::find_if(m_symbols.begin(), m_symbols.end(),
                                    [id](const qmCollageSymbol* symbol) { return symbol->GetId() == id; });
    return found != m_symbols.end() ? *found : nullptr;
}

qmCollageSymbol* qmCollageSymbolDatabase::FindSymbolByName(const wxString& name) const
{
    // Names are not checked for duplicates when added; the symbol added first is the one found.
    const auto found = std::find_if(m_symbols.begin(), m_symbols.end(),
                                    [&name](const qmCollageSymbol* symbol) { return symbol->GetName() == name; });
    return found != m_symbols.end() ? *found : nullptr;
}

void qmCollageSymbolDatabase::ClearSymbols()
{
    // Pointers obtained earlier from the Find methods are invalid after this.
    for (qmCollageSymbol* symbol : m_symbols)
        delete symbol;
    m_symbols.clear();
}

// Works on the symbol's own shape, not a copy, so the shape is left shown and moved. Returns null
// for a missing symbol or shape or an empty size.
wxBitmap* qmCollageSymbolDatabase::MakeSymbolBitmap(qmCollageSymbol* symbol, const wxSize& size)
{
    wxShape* shape = symbol ? symbol->GetShape() : nullptr;
    if (!shape || size.x < 1 || size.y < 1)
        return nullptr;
    shape->Recompute();
    auto* bitmap = new wxBitmap(size.x, size.y);
    double w = 0.0;
    double h = 0.0;
    shape->GetBoundingBoxSizeWithShadow(&w, &h);
    // Leaves 8 units of room around the longer side. A 100 x 50 shape at 24 pixels gets the scale
    // 24 / 108, and its centre goes to 108 / 2 - 1 = 53 units, so it spans 3 to 103 across.
    const double scale = size.x / (std::max(w, h) + 8.0);
    const double position = size.x / scale / 2.0 - 1.0;
    {
        // The inner block ends the DC's life, which releases the bitmap before the mask is made
        // from it.
        wxMemoryDC dc(*bitmap);
        dc.SetUserScale(scale, scale);
        dc.SetBackground(wxBrush(wxColour(255, 0, 255), wxBRUSHSTYLE_SOLID));
        dc.Clear();
        shape->Show(true);
        shape->Move(position, position, true);
        shape->Draw(dc);
    }
    bitmap->SetMask(new wxMask(*bitmap, wxColour(255, 0, 255)));
    return bitmap;
}
