// The user-interface colour theme: colours keyed by integer ids, switched on or off as a whole,
// plus the default border of the library's controls and a few list and notebook utilities.
#pragma once

#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/platinfo.h>
#include <wx/settings.h> // the system colour ids the theme's ids start with

class wxAuiDockArt;
class wxAuiNotebook;
class wxAuiTabArt;
class wxListCtrl;
class wxWindow;

// Ids 0 to 32 are the wxSystemColour values; ids above belong to the theme alone.
#define wxUI_THEME_COLOUR_AUI_BASE 36

// Owned colours: adding, inserting, removing and clearing delete and copy them as values.
WX_DECLARE_OBJARRAY(wxColour, wxUIThemeColourArray);

class wxUITheme
{
public:
    wxUITheme() { Init(); }
    wxUITheme(const wxUITheme& other);
    virtual ~wxUITheme();

    // No colours, enabled.
    void Init();
    wxUITheme& operator=(const wxUITheme& other);

    // The theme's colour for the id while the theme is enabled; otherwise the system colour for
    // ids up to 32 and an invalid colour above.
    wxColour GetColour(int id) const;
    // Replaces the id's colour, or adds the id.
    void SetColour(int id, const wxColour& colour);

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    const wxArrayInt& GetColourIds() const { return m_ids; }

    // Whether the platform draws with an active visual theme; always so with GTK, whose widgets
    // are drawn by its theme engine. Independent of the theme's colours.
    static bool AreVisualThemesActive();
    static bool CanUseTheme() { return AreVisualThemesActive(); }

    // Gives the window the theme's panel colour (wxSYS_COLOUR_BTNFACE) when the theme is enabled
    // and defines it; false, leaving the window alone, otherwise.
    bool ApplyBackgroundColour(wxWindow* window) const;

    // New art owned by the caller: themed in the AUI base colour (wxUI_THEME_COLOUR_AUI_BASE)
    // while the theme is enabled, else the standard art.
    wxAuiTabArt* CreateAuiTabArt() const;
    virtual wxAuiDockArt* CreateAuiDockArt() const;
    // A derived theme may override either form; this one falls back on the const one.
    virtual wxAuiDockArt* CreateAuiDockArt() { return static_cast<const wxUITheme*>(this)->CreateAuiDockArt(); }

private:
    wxArrayInt m_ids;
    wxUIThemeColourArray m_colours;
    bool m_enabled;
};

// The default border of the library's controls: wxBORDER_THEME while visual themes are active,
// else wxBORDER_SUNKEN.
wxBorder wxGetDefaultThemedBorder();
inline wxBorder wxGetDefaultBorderStyle() { return wxGetDefaultThemedBorder(); }
inline wxBorder GetThemedBorderStyle() { return wxGetDefaultThemedBorder(); }

// The index of the page holding the window, -1 when none does.
int wxFindAuiNotebookPageIndex(wxAuiNotebook* notebook, wxWindow* window);
inline int FindNotebookPageIndex(wxAuiNotebook* notebook, wxWindow* window)
{
    return wxFindAuiNotebookPageIndex(notebook, window);
}

// Selects the item; with clearOthers every other selected item loses its selection first.
void wxSelectListItem(wxListCtrl* list, long index, bool clearOthers);
// The first selected item, -1 when none is.
long wxGetFirstSelectedListItem(wxListCtrl* list);
// The first of columnCount columns whose right edge (summing widths from the left) is at or
// beyond x; 0 when x lies beyond them all.
int wxFindListColumnAt(wxListCtrl* list, int columnCount, int x);
// The operating system's id, asked once and kept; its version through the optional pointers.
wxOperatingSystemId wxGetOsVersionCached(int* major = nullptr, int* minor = nullptr);
