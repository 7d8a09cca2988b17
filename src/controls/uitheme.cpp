/*
 * Looks up colours by id in two parallel arrays, the ids in one and each colour at the same index
 * in the other, and falls back on system colours where the theme has none or is switched off.
 * Lookups and changes start from the index found among the ids, so both arrays must grow and be
 * copied together. The free functions after the class use no theme colours; they search notebooks
 * and lists or cache the operating system's version.
 */
#include "controls/uitheme.h"

#include <wx/aui/auibook.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <wx/arrimpl.cpp>
WX_DEFINE_OBJARRAY(wxUIThemeColourArray);

namespace {
// The highest id that names a system colour.
const int kLastSystemColour = 32;
} // namespace

wxUITheme::wxUITheme(const wxUITheme& other)
{
    Init();
    *this = other;
}

wxUITheme::~wxUITheme() = default;

void wxUITheme::Init()
{
    m_ids.Clear();
    m_colours.Clear();
    m_enabled = true;
}

wxUITheme& wxUITheme::operator=(const wxUITheme& other)
{
    if (this != &other)
    {
        m_ids = other.m_ids;
        m_colours = other.m_colours;
        m_enabled = other.m_enabled;
    }
    return *this;
}

wxColour wxUITheme::GetColour(int id) const
{
    if (m_enabled)
    {
        const int index = m_ids.Index(id);
        if (index != wxNOT_FOUND)
            return m_colours[index];
    }
    // Id 32 still reaches the system, while 33 or -1 yields an invalid colour rather than an
    // out-of-range cast.
    if (id >= 0 && id <= kLastSystemColour)
        return wxSystemSettings::GetColour(static_cast<wxSystemColour>(id));
    return wxColour();
}

void wxUITheme::SetColour(int id, const wxColour& colour)
{
    const int index = m_ids.Index(id);
    if (index != wxNOT_FOUND)
    {
        m_colours[index] = colour;
        return;
    }
    m_ids.Add(id);
    m_colours.Add(colour);
}

bool wxUITheme::AreVisualThemesActive()
{
    return true;
}

bool wxUITheme::ApplyBackgroundColour(wxWindow* window) const
{
    if (!window || !m_enabled)
        return false;
    // Searches the ids directly, since GetColour would fall back on the system colour and hide
    // that the theme defines none.
    const int index = m_ids.Index(wxSYS_COLOUR_BTNFACE);
    if (index == wxNOT_FOUND)
        return false;
    window->SetBackgroundColour(m_colours[index]);
    return true;
}

wxBorder wxGetDefaultThemedBorder()
{
    return wxUITheme::AreVisualThemesActive() ? wxBORDER_THEME : wxBORDER_SUNKEN;
}

int wxFindAuiNotebookPageIndex(wxAuiNotebook* notebook, wxWindow* window)
{
    if (!notebook)
        return -1;
    const size_t count = notebook->GetPageCount();
    for (size_t i = 0; i < count; ++i)
        if (notebook->GetPage(i) == window)
            return int(i);
    return -1;
}

void wxSelectListItem(wxListCtrl* list, long index, bool clearOthers)
{
    if (!list)
        return;
    if (clearOthers)
    {
        // Each search resumes after the item just cleared. The wanted item may lose its selection
        // here too, so it is selected last.
        long item = -1;
        while ((item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1)
            list->SetItemState(item, 0, wxLIST_STATE_SELECTED);
    }
    list->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

long wxGetFirstSelectedListItem(wxListCtrl* list)
{
    return list ? list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
}

int wxFindListColumnAt(wxListCtrl* list, int columnCount, int x)
{
    if (!list)
        return 0;
    int right = 0;
    for (int column = 0; column < columnCount; ++column)
    {
        // With widths 50 and 80, x = 50 gives column 0, x = 51 gives column 1, and x = 131 falls
        // through to 0.
        right += list->GetColumnWidth(column);
        if (right >= x)
            return column;
    }
    return 0;
}

wxOperatingSystemId wxGetOsVersionCached(int* major, int* minor)
{
    static bool asked = false;
    static wxOperatingSystemId id = wxOS_UNKNOWN;
    static int cachedMajor = -1, cachedMinor = -1;
    if (!asked)
    {
        id = wxGetOsVersion(&cachedMajor, &cachedMinor);
        asked = true;
    }
    if (major)
        *major = cachedMajor;
    if (minor)
        *minor = cachedMinor;
    return id;
}
