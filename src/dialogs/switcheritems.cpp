/*
 * Keeps the entries of a switcher list as separately allocated copies, finds them by name, id,
 * focus or position, and measures and paints them. What ties the steps together is the rectangle
 * in each entry: MeasureEntries sets its size, the layout its position, and DrawEntries and
 * HitTest then read it, so neither gives a useful result before both have been done. Painting also
 * reads the selection index, and may replace an entry's bitmap with a smaller one. Copying or
 * assigning a list duplicates its entries, so a change to one list never shows in another.
 */
#include "dialogs/switcheritems.h"

#include "controls/uitheme.h"
#include "foundation/ui/displayscale.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/window.h>

wxIMPLEMENT_CLASS(wxSwitcherItem, wxObject);
wxIMPLEMENT_CLASS(wxSwitcherItems, wxObject);

// Both the copy constructor and the assignment go through here, so a new field has to be added to
// this list by hand or copies lose it. The window is copied as a plain pointer: both entries then
// refer to the same window and neither owns it.
void wxSwitcherItem::Copy(const wxSwitcherItem& other)
{
    m_title = other.m_title;
    m_name = other.m_name;
    m_description = other.m_description;
    m_id = other.m_id;
    m_isGroup = other.m_isGroup;
    m_breakColumn = other.m_breakColumn;
    m_rect = other.m_rect;
    m_bitmap = other.m_bitmap;
    m_textColour = other.m_textColour;
    m_font = other.m_font;
    m_rowPos = other.m_rowPos;
    m_colPos = other.m_colPos;
    m_window = other.m_window;
}

// The layout fields count too: an entry that has been given a place differs from a copy taken
// before that.
bool wxSwitcherItem::operator==(const wxSwitcherItem& other) const
{
    return m_id == other.m_id && m_name == other.m_name && m_title == other.m_title &&
           m_description == other.m_description && m_isGroup == other.m_isGroup &&
           m_breakColumn == other.m_breakColumn && m_rect == other.m_rect && m_font == other.m_font &&
           m_textColour == other.m_textColour && m_rowPos == other.m_rowPos && m_colPos == other.m_colPos &&
           m_window == other.m_window;
}

// Without visual themes both selection colours stay unset, and DrawEntries falls back to the
// system highlight and window text colours.
wxSwitcherItems::wxSwitcherItems()
{
    if (wxUITheme::AreVisualThemesActive())
    {
        m_selectionColour = wxColour(193, 210, 238);
        m_selectionOutlineColour = wxColour(49, 106, 197);
    }
}

wxSwitcherItems::wxSwitcherItems(const wxSwitcherItems& other) : wxObject()
{
    *this = other;
}

wxSwitcherItems& wxSwitcherItems::operator=(const wxSwitcherItems& other)
{
    // CopyItems empties the list before reading the other one, so assigning a list to itself would
    // lose every entry without this test.
    if (this == &other)
        return *this;
    CopyItems(other);
    m_selection = other.m_selection;
    m_rowCount = other.m_rowCount;
    m_columnCount = other.m_columnCount;
    m_backgroundColour = other.m_backgroundColour;
    m_textColour = other.m_textColour;
    m_selectionColour = other.m_selectionColour;
    m_selectionOutlineColour = other.m_selectionOutlineColour;
    m_font = other.m_font;
    return *this;
}

// The old entries are destroyed here, so references obtained earlier from GetItem or AppendEntry
// no longer hold after an assignment.
void wxSwitcherItems::CopyItems(const wxSwitcherItems& other)
{
    m_items.clear();
    m_items.reserve(other.m_items.size());
    for (const auto& item : other.m_items)
        m_items.push_back(std::make_unique<wxSwitcherItem>(*item));
}

bool wxSwitcherItems::operator==(const wxSwitcherItems& other) const
{
    if (m_items.size() != other.m_items.size())
        return false;
    // Compares the entries themselves, not their pointers, and in order; the size test above keeps
    // the index valid in both lists.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (*m_items[i] != *other.m_items[i])
            return false;
    return m_selection == other.m_selection && m_rowCount == other.m_rowCount &&
           m_columnCount == other.m_columnCount && m_backgroundColour == other.m_backgroundColour &&
           m_textColour == other.m_textColour && m_selectionColour == other.m_selectionColour &&
           m_selectionOutlineColour == other.m_selectionOutlineColour && m_font == other.m_font;
}

wxSwitcherItem& wxSwitcherItems::AppendEntry(const wxString& title, const wxString& name, int id,
                                             const wxBitmap& bitmap)
{
    wxSwitcherItem item;
    item.SetTitle(title).SetName(name).SetBitmap(bitmap);
    item.SetId(id);
    return AppendEntry(item);
}

// Each entry has its own allocation, so the returned reference stays valid while the vector grows,
// until Clear or an assignment to the list.
wxSwitcherItem& wxSwitcherItems::AppendEntry(const wxSwitcherItem& item)
{
    m_items.push_back(std::make_unique<wxSwitcherItem>(item));
    return *m_items.back();
}

wxSwitcherItem& wxSwitcherItems::AppendGroup(const wxString& title, const wxString& name, int id,
                                             const wxBitmap& bitmap)
{
    wxSwitcherItem& item = AppendEntry(title, name, id, bitmap);
    item.SetIsGroup(true);
    return item;
}

// Only the entries go; the selection index, row and column counts, colours and font stay as they
// were.
void wxSwitcherItems::Clear()
{
    m_items.clear();
}

int wxSwitcherItems::FindByName(const wxString& name) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->GetName() == name)
            return static_cast<int>(i);
    return -1;
}

// Entries added without an id all have 0, so a search for 0 finds the first of them.
int wxSwitcherItems::FindById(int id) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->GetId() == id)
            return static_cast<int>(i);
    return -1;
}

int wxSwitcherItems::FindFocusedEntry() const
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        wxWindow* window = m_items[i]->GetWindow();
        // IsDescendant asks whether the focused window lies inside the entry's window, so focus in
        // a text field selects the pane around it. If the windows of two entries are nested, the
        // earlier entry wins. Entries without a window, such as plain headers, are passed over.
        if (window && (window == focus || window->IsDescendant(focus)))
            return static_cast<int>(i);
    }
    return -1;
}

// Group headers can be hit as well. An entry that was never measured has an empty rectangle, which
// contains no point.
int wxSwitcherItems::HitTest(const wxPoint& point) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->GetRect().Contains(point))
            return static_cast<int>(i);
    return -1;
}

int wxSwitcherItems::SetSelection(const wxString& name)
{
    const int index = FindByName(name);
    if (index != -1)
        m_selection = index;
    return index;
}

namespace {

wxFont SwitcherItemsNormalFont(const wxFont& itemsFont)
{
    return itemsFont.IsOk() ? itemsFont : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

// A font of the items' font's size, family, style, underline and face with bold weight, so that
// headers match the entries whatever weight the items' font has.
wxFont SwitcherItemsBoldFont(const wxFont& itemsFont)
{
    if (!itemsFont.IsOk())
        return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
    return wxFont(itemsFont.GetPointSize(), itemsFont.GetFamily(), itemsFont.GetStyle(), wxFONTWEIGHT_BOLD,
                  itemsFont.GetUnderlined(), itemsFont.GetFaceName());
}

wxColour SwitcherItemsColourOr(const wxColour& colour, wxSystemColour fallback)
{
    return colour.IsOk() ? colour : wxSystemSettings::GetColour(fallback);
}

} // namespace

// Starts from a minimum size, grows it to the largest title and caps it, then adds the outer
// margins, so the result can exceed the limits by those margins. With a scale factor of 1, a title
// 200 wide needs 200 + 16 + 8 = 224 and gives 232; one 400 wide is capped at 300 and gives 308.
wxSize wxSwitcherItems::MeasureEntries(wxDC& dc, wxWindow* window)
{
    wxSize size = wxScaleSizeForDPI(wxSize(150, 16), window);
    const int xMargin = wxScaleForDPI(4, window);
    const int yMargin = wxScaleForDPI(2, window);
    const int widthLimit = wxScaleForDPI(300, window);
    const int heightLimit = wxScaleForDPI(40, window);
    const int iconWidth = wxScaleForDPI(16, window);

    const wxFont normalFont = SwitcherItemsNormalFont(m_font);
    // Headers are measured in the bold GUI font whatever the items' font, as they always were.
    const wxFont groupFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
    for (const auto& item : m_items)
    {
        if (item->GetFont().IsOk())
            dc.SetFont(item->GetFont());
        else
            dc.SetFont(item->GetIsGroup() ? groupFont : normalFont);
        wxCoord textWidth = 0, textHeight = 0;
        dc.GetTextExtent(item->GetTitle(), &textWidth, &textHeight);
        const int width = textWidth + iconWidth + 2 * xMargin;
        if (width > size.x)
            size.x = wxMin(width, widthLimit);
        if (textHeight > size.y)
            size.y = wxMin(textHeight, heightLimit);
    }
    size.x += 2 * xMargin;
    size.y += 2 * yMargin;

    // Only the size changes; the position is left for the layout to set.
    for (auto& item : m_items)
        item->SetRect(wxRect(item->GetRect().GetPosition(), size));
    return size;
}

void wxSwitcherItems::DrawEntries(wxDC& dc, wxWindow* window)
{
    const wxColour backgroundColour = SwitcherItemsColourOr(m_backgroundColour, wxSYS_COLOUR_3DFACE);
    const wxColour textColour = SwitcherItemsColourOr(m_textColour, wxSYS_COLOUR_WINDOWTEXT);
    const wxColour selectionColour = SwitcherItemsColourOr(m_selectionColour, wxSYS_COLOUR_HIGHLIGHT);
    const wxColour outlineColour = SwitcherItemsColourOr(m_selectionOutlineColour, wxSYS_COLOUR_WINDOWTEXT);
    const wxFont normalFont = SwitcherItemsNormalFont(m_font);
    const wxFont boldFont = SwitcherItemsBoldFont(m_font);

    // A dark scheme's background is hard to tell from the desktop without an edge.
    dc.SetPen(wxIsDarkColourScheme() ? *wxWHITE_PEN : *wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(backgroundColour));
    dc.DrawRectangle(wxRect(window->GetClientSize()));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    const int margin = wxScaleForDPI(4, window);
    const wxSize iconArea = wxScaleSizeForDPI(wxSize(16, 16), window);
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        wxSwitcherItem& item = *m_items[i];
        const wxRect rect = item.GetRect();
        // A selection of -1 matches no index, so nothing is highlighted.
        if (static_cast<int>(i) == m_selection)
        {
            dc.SetPen(wxPen(outlineColour));
            dc.SetBrush(wxBrush(selectionColour));
            dc.DrawRectangle(rect);
        }

        // Keeps icon and title off the outline and cuts titles longer than the width limit. The
        // clipper ends with each pass of the loop, which restores the full area before the next
        // entry's highlight is drawn.
        wxDCClipper clip(dc, rect.Deflate(1, 1));
        dc.SetTextForeground(item.GetTextColour().IsOk() ? item.GetTextColour() : textColour);
        if (item.GetFont().IsOk())
            dc.SetFont(item.GetFont());
        else
            dc.SetFont(item.GetIsGroup() ? boldFont : normalFont);

        int x = rect.x + margin;
        if (!item.GetIsGroup())
        {
            // The scaled bitmap is stored back in the entry and is then no wider than the icon
            // area, so later paints skip the conversion.
            if (item.GetBitmap().IsOk() && item.GetBitmap().GetWidth() > iconArea.x)
            {
                wxImage image = item.GetBitmap().ConvertToImage();
                image.Rescale(iconArea.x, iconArea.y, wxIMAGE_QUALITY_HIGH);
                item.SetBitmap(wxBitmap(image));
            }
            const wxBitmap& bitmap = item.GetBitmap();
            if (bitmap.IsOk())
                dc.DrawBitmap(bitmap, x, rect.y + (rect.height - bitmap.GetHeight()) / 2, true);
            // Advances even without a bitmap, so that the titles of all entries line up; headers
            // skip this and start at the left margin. With a scale factor of 1 that is 24 against
            // 4 from the edge.
            x += iconArea.x + margin;
        }
        wxCoord textWidth = 0, textHeight = 0;
        dc.GetTextExtent(item.GetTitle(), &textWidth, &textHeight);
        dc.DrawText(item.GetTitle(), x, rect.y + (rect.height - textHeight) / 2);
    }
}
