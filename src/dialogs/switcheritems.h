// The entries of the window switcher: what each entry shows and stands for, and the list of them
// with its selection, colours and the measuring and painting shared by every switcher list.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxDC;
class wxWindow;

// One entry: a window (not owned) that the owner activates when the entry is confirmed, or a
// group header that only labels the entries below it. Row, column and rectangle belong to the
// layout (wxMultiColumnListCtrl::ArrangeColumns) and are overwritten by it.
class wxSwitcherItem : public wxObject
{
public:
    wxSwitcherItem() = default;
    wxSwitcherItem(const wxSwitcherItem& other) : wxObject() { Copy(other); }
    wxSwitcherItem& operator=(const wxSwitcherItem& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    // Every field but the bitmap.
    bool operator==(const wxSwitcherItem& other) const;
    bool operator!=(const wxSwitcherItem& other) const { return !(*this == other); }

    void Copy(const wxSwitcherItem& other);

    wxSwitcherItem& SetTitle(const wxString& title)
    {
        m_title = title;
        return *this;
    }
    const wxString& GetTitle() const { return m_title; }
    wxSwitcherItem& SetName(const wxString& name)
    {
        m_name = name;
        return *this;
    }
    const wxString& GetName() const { return m_name; }
    void SetDescription(const wxString& description) { m_description = description; }
    const wxString& GetDescription() const { return m_description; }
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    void SetIsGroup(bool isGroup) { m_isGroup = isGroup; }
    bool GetIsGroup() const { return m_isGroup; }
    void SetBreakColumn(bool breakColumn) { m_breakColumn = breakColumn; }
    bool GetBreakColumn() const { return m_breakColumn; }
    void SetRect(const wxRect& rect) { m_rect = rect; }
    const wxRect& GetRect() const { return m_rect; }
    wxSwitcherItem& SetBitmap(const wxBitmap& bitmap)
    {
        m_bitmap = bitmap;
        return *this;
    }
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    void SetTextColour(const wxColour& colour) { m_textColour = colour; }
    const wxColour& GetTextColour() const { return m_textColour; }
    void SetFont(const wxFont& font) { m_font = font; }
    const wxFont& GetFont() const { return m_font; }
    void SetRowPos(int row) { m_rowPos = row; }
    int GetRowPos() const { return m_rowPos; }
    void SetColPos(int column) { m_colPos = column; }
    int GetColPos() const { return m_colPos; }
    void SetWindow(wxWindow* window) { m_window = window; }
    wxWindow* GetWindow() const { return m_window; }

private:
    wxString m_title;
    wxString m_name;
    wxString m_description;
    int m_id = 0;
    bool m_isGroup = false;
    bool m_breakColumn = false;
    wxRect m_rect;
    wxBitmap m_bitmap;
    wxColour m_textColour;
    wxFont m_font;
    int m_rowPos = 0;
    int m_colPos = 0;
    wxWindow* m_window = nullptr;

    wxDECLARE_CLASS(wxSwitcherItem);
};

// The entries in display order (each a copy owned by the list), the highlighted one and the look
// of the list. The owner sets the row limit, colours and font before handing the list to a
// switcher dialog, which works on its own copy.
class wxSwitcherItems : public wxObject
{
public:
    wxSwitcherItems();
    wxSwitcherItems(const wxSwitcherItems& other);
    wxSwitcherItems& operator=(const wxSwitcherItems& other);
    bool operator==(const wxSwitcherItems& other) const;
    bool operator!=(const wxSwitcherItems& other) const { return !(*this == other); }

    // Each stores a copy and returns the stored entry.
    wxSwitcherItem& AppendEntry(const wxString& title, const wxString& name, int id = 0,
                                const wxBitmap& bitmap = wxNullBitmap);
    wxSwitcherItem& AppendEntry(const wxSwitcherItem& item);
    wxSwitcherItem& AppendGroup(const wxString& title, const wxString& name, int id = 0,
                                const wxBitmap& bitmap = wxNullBitmap);
    wxSwitcherItem& AddItem(const wxString& title, const wxString& name, int id = 0,
                            const wxBitmap& bitmap = wxNullBitmap)
    {
        return AppendEntry(title, name, id, bitmap);
    }
    wxSwitcherItem& AddItem(const wxSwitcherItem& item) { return AppendEntry(item); }

    void Clear();
    // The index must lie within the list.
    wxSwitcherItem& GetItem(int index) { return *m_items[index]; }
    const wxSwitcherItem& GetItem(int index) const { return *m_items[index]; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }

    // Index of the first entry with exactly that name (or id), or -1.
    int FindByName(const wxString& name) const;
    int FindById(int id) const;
    // Index of the first entry whose window holds the keyboard focus or contains the window that
    // does, or -1.
    int FindFocusedEntry() const;
    // Index of the first entry whose rectangle contains the point, or -1.
    int HitTest(const wxPoint& point) const;

    void SetSelection(int index) { m_selection = index; }
    // Selects the named entry and answers its index; -1, with the selection kept, when none.
    int SetSelection(const wxString& name);
    int GetSelection() const { return m_selection; }

    void SetRowCount(int rows) { m_rowCount = rows; }
    int GetRowCount() const { return m_rowCount; }
    void SetColumnCount(int columns) { m_columnCount = columns; }
    int GetColumnCount() const { return m_columnCount; }

    // Unset colours and font let the painting take the system's.
    void SetBackgroundColour(const wxColour& colour) { m_backgroundColour = colour; }
    const wxColour& GetBackgroundColour() const { return m_backgroundColour; }
    void SetTextColour(const wxColour& colour) { m_textColour = colour; }
    const wxColour& GetTextColour() const { return m_textColour; }
    void SetSelectionFillColour(const wxColour& colour) { m_selectionColour = colour; }
    const wxColour& GetSelectionFillColour() const { return m_selectionColour; }
    void SetSelectionBorderColour(const wxColour& colour) { m_selectionOutlineColour = colour; }
    const wxColour& GetSelectionBorderColour() const { return m_selectionOutlineColour; }
    void SetItemFont(const wxFont& font) { m_font = font; }
    const wxFont& GetItemFont() const { return m_font; }

    // The one size every entry is drawn at, wide enough for the widest title (within limits);
    // each entry's rectangle takes that size.
    wxSize MeasureEntries(wxDC& dc, wxWindow* window);
    // Paints the whole list into the window's client area. An entry whose bitmap is wider than
    // the icon area keeps the scaled-down bitmap.
    void DrawEntries(wxDC& dc, wxWindow* window);

private:
    void CopyItems(const wxSwitcherItems& other);

    std::vector<std::unique_ptr<wxSwitcherItem>> m_items;
    int m_selection = -1;
    int m_rowCount = 10;
    int m_columnCount = 0;
    wxColour m_backgroundColour;
    wxColour m_textColour;
    wxColour m_selectionColour;
    wxColour m_selectionOutlineColour;
    wxFont m_font;

    wxDECLARE_CLASS(wxSwitcherItems);
};
