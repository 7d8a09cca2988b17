// A scrolled grid of picture thumbnails: equal cells in rows that wrap at the client width, a selection
// list, tags, a keyboard focus item, and thumbnail events sent to the parent for clicks, keys and
// selection changes.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/event.h>
#include <wx/scrolwin.h>

#include <unordered_set>
#include <vector>

class WXDLLIMPEXP_FWD_CORE wxDC;
class wxThumbnailCtrl;

// Window styles.
#define wxTHUMB_MULTIPLE_SELECT 0x0010
#define wxTHUMB_TEXT_LABEL 0x0020
#define wxTHUMB_EXTENSION_LABEL 0x0080

// Drawing flags handed to the items.
#define wxTHUMB_ITEM_SELECTED 0x01
#define wxTHUMB_ITEM_TAGGED 0x02
#define wxTHUMB_CTRL_FOCUSED 0x04
#define wxTHUMB_ITEM_IS_FOCUS 0x08

// Modifier keys held during a click or key press.
#define wxTHUMB_SHIFT_DOWN 0x01
#define wxTHUMB_CTRL_DOWN 0x02
#define wxTHUMB_ALT_DOWN 0x04

// How the edge of a cell is drawn.
#define wxTHUMB_BORDER_3D 0
#define wxTHUMB_BORDER_LINE 1

enum
{
    wxTHUMB_SORT_NONE = 0,
    wxTHUMB_SORT_NAME_ASC = 1,
    wxTHUMB_SORT_NAME_DESC = 2,
    wxTHUMB_SORT_TIME_ASC = 3,
    wxTHUMB_SORT_TIME_DESC = 4,
    wxTHUMB_SORT_NUMBER_ASC = 5,
    wxTHUMB_SORT_NUMBER_DESC = 6,
    wxTHUMB_SORT_TYPE_ASC = 7,
    wxTHUMB_SORT_TYPE_DESC = 8
};

// One cell's content. The base class draws the cell's fill, edge, labels, tag mark and focus rectangle;
// derived items draw and load the picture.
class wxThumbnailItem : public wxObject
{
    wxDECLARE_CLASS(wxThumbnailItem);

public:
    explicit wxThumbnailItem(const wxString& filename = wxEmptyString) : m_filename(filename), m_state(0) {}

    const wxString& GetFilename() const { return m_filename; }
    void SetFilename(const wxString& filename) { m_filename = filename; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }

    virtual bool Draw(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& imageRect, int flags) { return false; }
    virtual bool DrawBackground(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& rect, const wxRect& imageRect,
                                int flags, int index);
    virtual bool Load(wxThumbnailCtrl* ctrl, bool forceLoad) { return false; }

protected:
    wxString m_filename;
    int m_state;
};

class wxThumbnailEvent : public wxNotifyEvent
{
public:
    wxThumbnailEvent(wxEventType commandType = wxEVT_NULL, int id = 0)
        : wxNotifyEvent(commandType, id), m_itemIndex(-1), m_flags(0)
    {
    }
    wxThumbnailEvent(const wxThumbnailEvent& event)
        : wxNotifyEvent(event), m_itemIndex(event.m_itemIndex), m_flags(event.m_flags)
    {
    }

    wxEvent* Clone() const override { return new wxThumbnailEvent(*this); }

    int GetIndex() const { return m_itemIndex; }
    void SetIndex(int index) { m_itemIndex = index; }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }

private:
    int m_itemIndex;
    int m_flags;

    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxThumbnailEvent);
};

wxDECLARE_EVENT(wxEVT_THUMBNAIL_ITEM_SELECTED, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_THUMBNAIL_ITEM_DESELECTED, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_THUMBNAIL_LEFT_CLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_THUMBNAIL_MIDDLE_CLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_THUMBNAIL_RIGHT_CLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_THUMBNAIL_LEFT_DCLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_THUMBNAIL_RETURN, wxThumbnailEvent);

typedef void (wxEvtHandler::*wxThumbnailEventFunction)(wxThumbnailEvent&);
#define wxThumbnailEventHandler(func) wxEVENT_HANDLER_CAST(wxThumbnailEventFunction, func)
#define wx__DECLARE_THUMBNAILEVT(evt, id, fn) wx__DECLARE_EVT1(wxEVT_THUMBNAIL_##evt, id, wxThumbnailEventHandler(fn))

#define EVT_THUMBNAIL_ITEM_SELECTED(id, fn) wx__DECLARE_THUMBNAILEVT(ITEM_SELECTED, id, fn)
#define EVT_THUMBNAIL_ITEM_DESELECTED(id, fn) wx__DECLARE_THUMBNAILEVT(ITEM_DESELECTED, id, fn)
#define EVT_THUMBNAIL_LEFT_CLICK(id, fn) wx__DECLARE_THUMBNAILEVT(LEFT_CLICK, id, fn)
#define EVT_THUMBNAIL_MIDDLE_CLICK(id, fn) wx__DECLARE_THUMBNAILEVT(MIDDLE_CLICK, id, fn)
#define EVT_THUMBNAIL_RIGHT_CLICK(id, fn) wx__DECLARE_THUMBNAILEVT(RIGHT_CLICK, id, fn)
#define EVT_THUMBNAIL_LEFT_DCLICK(id, fn) wx__DECLARE_THUMBNAILEVT(LEFT_DCLICK, id, fn)
#define EVT_THUMBNAIL_RETURN(id, fn) wx__DECLARE_THUMBNAILEVT(RETURN, id, fn)

class wxThumbnailCtrl : public wxScrolledWindow
{
    wxDECLARE_CLASS(wxThumbnailCtrl);

public:
    wxThumbnailCtrl();
    wxThumbnailCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTHUMB_TEXT_LABEL);
    ~wxThumbnailCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTHUMB_TEXT_LABEL);
    void Init();

    // Settings.
    void ComputeThumbnailSize();
    void SetThumbnailImageSize(const wxSize& size);
    const wxSize& GetThumbnailImageSize() const { return m_imageSize; }
    const wxSize& GetThumbnailSize() const { return m_thumbnailSize; }
    int GetTextHeight() const { return m_textHeight; }
    void SetSpacing(int spacing) { m_spacing = spacing; }
    int GetSpacing() const { return m_spacing; }
    int GetThumbnailMargin() const { return m_margin; }
    void SetThumbnailBorderStyle(int style) { m_borderStyle = style; }
    int GetThumbnailBorderStyle() const { return m_borderStyle; }
    const wxColour& GetFocusedSelectionColour() const { return m_focusedSelectionColour; }
    const wxColour& GetUnfocusedSelectionColour() const { return m_unfocusedSelectionColour; }
    const wxColour& GetThumbnailBackgroundColour() const { return m_thumbnailBackgroundColour; }
    const wxColour& GetFocusRectColour() const { return m_focusRectColour; }
    const wxColour& GetSelectedTextColour() const { return m_selectedTextColour; }
    const wxColour& GetTextColour() const { return m_textColour; }
    const wxColour& GetThumbnailBorderColour() const { return m_borderColour; }
    const wxColour& GetTagColour() const { return m_tagColour; }
    const wxBitmap& GetTagBitmap() const { return m_tagBitmap; }
    int GetSortMode() const { return m_sortMode; }

    // Items. The control owns every item it holds.
    virtual int Append(wxThumbnailItem* item, bool load = false);
    virtual int Insert(wxThumbnailItem* item, int pos = 0, bool load = false);
    virtual void Clear();
    virtual void Delete(int index);
    virtual int GetCount() const { return (int)m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    wxThumbnailItem* GetItem(int index) const;
    void ReloadItem(int index);
    // Paths are compared with backslashes taken as slashes, exactly and with case.
    int FindItemForFilename(const wxString& path) const;

    // A count of batches in progress: layout and painting wait for the last Thaw. These replace the
    // window's own freezing, which would also stop the toolkit from drawing the window.
    void Freeze();
    void Thaw();
    bool IsFrozen() const { return m_freezeCount > 0; }

    virtual bool DrawItem(int index, wxDC& dc, const wxRect& imageRect, int flags);
    virtual bool DrawItemBackground(int index, wxDC& dc, const wxRect& rect, const wxRect& imageRect, int flags);

    // Geometry and scrolling.
    bool GetRowCol(int index, const wxSize& clientSize, int& row, int& col) const;
    bool GetItemRect(int index, wxRect& rect, bool transform = true) const;
    bool GetItemRectImage(int index, wxRect& rect, bool transform = true) const;
    using wxScrolledWindow::HitTest;
    bool HitTest(const wxPoint& pt, int& index);
    int GetCellsPerRow() const;
    // The items of the rows that show in the window, whole or in part; false when there are none.
    bool GetVisibleRange(int& first, int& last) const;
    void SetupScrollbars();
    void EnsureVisible(int index);
    void ScrollIntoView(int index, int keyCode);
    bool RecreateBuffer(const wxSize& size = wxDefaultSize);
    void PaintBackground(wxDC& dc);
    // The body of the paint handler: draws the cells that meet the region (window coordinates) into a
    // DC prepared for the scroll position. Only the rows that the region's box spans are visited.
    void PaintItems(wxDC& dc, const wxRegion& updateRegion);

    // Selection and tags.
    void Select(int index, bool select = true);
    void SelectRange(int from, int to, bool select = true);
    void SelectAll();
    void SelectNone();
    void ClearSelections();
    int GetSelection() const;
    const wxArrayInt& GetSelections() const { return m_selections; }
    bool IsSelected(int index) const;
    void SetFocusItem(int index);
    int GetFocusItem() const { return m_focusItem; }
    int GetFirstSelection() const { return m_firstSelection; }
    int GetLastSelection() const { return m_lastSelection; }
    void Tag(int index, bool tag = true);
    bool IsTagged(int index) const;
    const wxArrayInt& GetTags() const { return m_tags; }
    void ClearTags();
    void DoSelection(int index, int flags);
    virtual bool Navigate(int keyCode, int flags);
    void SortItems(int mode);
    static int CompareItems(wxThumbnailItem** item1, wxThumbnailItem** item2);
    static bool GetNumberFromFilename(const wxString& filename, int& number);
    static wxThumbnailCtrl* GetSortingCtrl() { return sm_currentThumbnailCtrl; }

    // Event handlers.
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftClick(wxMouseEvent& event);
    void OnRightClick(wxMouseEvent& event);
    void OnMiddleClick(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnUpdateSelectAll(wxUpdateUIEvent& event);

    static int GetModifierFlags(const wxKeyboardState& state);

protected:
    // Repaints one cell at once unless frozen.
    void RefreshItem(int index);
    // Lays out and repaints everything unless frozen.
    void LayoutAndRefresh();
    bool SendEvent(wxEventType type, int index, int flags);

    void AddSelection(int index);
    void RemoveSelection(int index);
    void AddTag(int index);
    void RemoveTag(int index);
    void RebuildMarkSets();

    std::vector<wxThumbnailItem*> m_items;
    wxArrayInt m_selections;
    wxArrayInt m_tags;
    wxSize m_thumbnailSize;
    wxSize m_imageSize;
    int m_spacing;
    int m_margin;
    int m_textHeight;
    int m_freezeCount;
    int m_firstSelection;
    int m_lastSelection;
    int m_focusItem;
    wxBitmap m_tagBitmap;
    int m_sortMode;
    int m_borderStyle;
    wxColour m_focusedSelectionColour;
    wxColour m_unfocusedSelectionColour;
    wxColour m_thumbnailBackgroundColour;
    wxColour m_focusRectColour;
    wxColour m_selectedTextColour;
    wxColour m_textColour;
    wxColour m_borderColour;
    wxColour m_tagColour;
    wxBitmap m_bufferBitmap;

    // Membership of the two lists, so that batch selections stay linear in the number of items.
    std::unordered_set<int> m_selectionSet;
    std::unordered_set<int> m_tagSet;

    static wxThumbnailCtrl* sm_currentThumbnailCtrl;

    wxDECLARE_EVENT_TABLE();
};
