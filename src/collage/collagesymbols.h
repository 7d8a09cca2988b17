// Symbols: named prototype shapes with palette pictures. The collage module keeps one database for the
// whole program; the palette shows a tool per symbol, whose id is the symbol's id.
#pragma once

#include <wx/bitmap.h>
#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class wxShape;

// Ids from here up belong to symbols.
constexpr int qmCOLLAGE_FIRST_SYMBOL_ID = 20600;

class qmCollageSymbol : public wxObject
{
public:
    // Takes ownership of the shape.
    qmCollageSymbol(const wxString& name, wxShape* shape, const wxBitmap& bitmap);
    ~qmCollageSymbol() override;
    qmCollageSymbol(const qmCollageSymbol&) = delete;
    qmCollageSymbol& operator=(const qmCollageSymbol&) = delete;

    const wxString& GetName() const { return m_name; }
    wxShape* GetShape() const { return m_shape; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }

private:
    wxString m_name;
    wxShape* m_shape;
    wxBitmap m_bitmap;
    int m_id = 0;
};

class qmCollageSymbolDatabase : public wxObject
{
public:
    qmCollageSymbolDatabase() = default;
    ~qmCollageSymbolDatabase() override;
    qmCollageSymbolDatabase(const qmCollageSymbolDatabase&) = delete;
    qmCollageSymbolDatabase& operator=(const qmCollageSymbolDatabase&) = delete;

    // Gives the symbol the next id and keeps it.
    void AddSymbol(qmCollageSymbol* symbol);
    qmCollageSymbol* FindSymbol(int id) const;
    // Exact comparison: same length, same case.
    qmCollageSymbol* FindSymbolByName(const wxString& name) const;
    // Deletes every symbol; ids go on from where they were.
    void ClearSymbols();
    // A picture of the symbol's shape on a transparent ground; the caller owns it.
    wxBitmap* MakeSymbolBitmap(qmCollageSymbol* symbol, const wxSize& size);

    const std::vector<qmCollageSymbol*>& GetSymbols() const { return m_symbols; }

private:
    std::vector<qmCollageSymbol*> m_symbols;
    int m_nextId = qmCOLLAGE_FIRST_SYMBOL_ID;
};

// The five palette pictures of the built-in symbols, 24 x 24, by symbol name as registered (untranslated):
// "Rectangle", "Rounded rectangle", "Circle", "Ellipse", "Triangle". An empty bitmap for other names.
wxBitmap qmCollageSymbolPicture(const char* name);
