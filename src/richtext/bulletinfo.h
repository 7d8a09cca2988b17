// The table of standard bullet symbols ("standard/circle" ...) with the font to draw them in, which output
// formats use to turn a list level's bullet name into a character.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;

// The most symbols a stored table may hold; a larger "symbol-count" is taken as damage.
constexpr long wxBULLETINFO_MAX_SYMBOLS = 100000;

class wxBulletInfo : public wxObject
{
public:
    // Starts with the standard symbols.
    wxBulletInfo() { InitStandardSymbols(); }
    wxBulletInfo(const wxBulletInfo& other) : wxObject() { Copy(other); }
    wxBulletInfo& operator=(const wxBulletInfo& other)
    {
        Copy(other);
        return *this;
    }

    // Appends the five standard symbols (without emptying first) and sets the bullet font.
    void InitStandardSymbols();
    void Add(const wxString& name, const wxString& value);
    // Empties the symbols; the bullet font stays.
    void Clear();
    void Copy(const wxBulletInfo& other);

    // The value of the first symbol with exactly that name; empty when there is none.
    wxString GetSymbol(const wxString& name) const;
    wxString GetBulletSymbol(const wxString& name) const { return GetSymbol(name); }

    // Equal fonts and symbol values position by position; tables of different lengths are unequal.
    bool operator==(const wxBulletInfo& other) const;
    bool operator!=(const wxBulletInfo& other) const { return !(*this == other); }

    // The typed records: "symbol-count", "bullet-font", "*END*", then a name/value group per symbol.
    bool Write(wxOutputStream& stream) const;
    // False when the stream broke off or held fewer symbol groups than it counted; the groups read stay.
    bool Read(wxInputStream& stream);

    const wxString& GetBulletFont() const { return m_bulletFont; }
    void SetBulletFont(const wxString& font) { m_bulletFont = font; }
    const wxArrayString& GetSymbolNames() const { return m_symbolNames; }
    const wxArrayString& GetSymbolValues() const { return m_symbolValues; }
    size_t GetCount() const { return m_symbolNames.size(); }

private:
    wxString m_bulletFont;
    wxArrayString m_symbolNames;
    wxArrayString m_symbolValues;

    wxDECLARE_DYNAMIC_CLASS(wxBulletInfo);
};
