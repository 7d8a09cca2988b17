/*
 * Shows items as a scrolling grid of equal cells and keeps track of which are selected, tagged and
 * focused. Everything is addressed by position, so inserting, deleting and sorting also move the
 * marks. One set of geometry methods turns positions into rectangles and points into positions for
 * painting, hit testing and scrolling alike. Mouse and key input ends in DoSelection, which
 * updates the marks and then sends events, whereas the public selecting methods change marks
 * silently. While the freeze count is above zero, layout and painting wait for the last Thaw.
 */
#include "images/thumbnails/thumbnailctrl.h"

#include "foundation/files/fileops.h"
#include "foundation/ui/displayscale.h"

#include <wx/dc.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>
#include <numeric>

wxIMPLEMENT_CLASS(wxThumbnailItem, wxObject);
wxIMPLEMENT_CLASS(wxThumbnailCtrl, wxScrolledWindow);
wxIMPLEMENT_DYNAMIC_CLASS(wxThumbnailEvent, wxNotifyEvent);

// The first two report selection changes made by mouse or keyboard through DoSelection. Select,
// SelectRange and the other direct calls send neither.
wxDEFINE_EVENT(wxEVT_THUMBNAIL_ITEM_SELECTED, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_THUMBNAIL_ITEM_DESELECTED, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_THUMBNAIL_LEFT_CLICK, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_THUMBNAIL_MIDDLE_CLICK, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_THUMBNAIL_RIGHT_CLICK, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_THUMBNAIL_LEFT_DCLICK, wxThumbnailEvent);
wxDEFINE_EVENT(wxEVT_THUMBNAIL_RETURN, wxThumbnailEvent);

wxBEGIN_EVENT_TABLE(wxThumbnailCtrl, wxScrolledWindow)
    EVT_PAINT(wxThumbnailCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(wxThumbnailCtrl::OnEraseBackground)
    EVT_LEFT_DOWN(wxThumbnailCtrl::OnLeftClick)
    EVT_RIGHT_DOWN(wxThumbnailCtrl::OnRightClick)
    EVT_MIDDLE_DOWN(wxThumbnailCtrl::OnMiddleClick)
    EVT_LEFT_DCLICK(wxThumbnailCtrl::OnLeftDClick)
    EVT_CHAR(wxThumbnailCtrl::OnChar)
    EVT_SIZE(wxThumbnailCtrl::OnSize)
    EVT_SET_FOCUS(wxThumbnailCtrl::OnSetFocus)
    EVT_KILL_FOCUS(wxThumbnailCtrl::OnKillFocus)
    EVT_MENU(wxID_SELECTALL, wxThumbnailCtrl::OnSelectAll)
    EVT_UPDATE_UI(wxID_SELECTALL, wxThumbnailCtrl::OnUpdateSelectAll)
wxEND_EVENT_TABLE()

wxThumbnailCtrl* wxThumbnailCtrl::sm_currentThumbnailCtrl = nullptr;

namespace {

// The tick of tagged cells: 11 x 9, blue on transparent.
const char* const kTagTick[] = {
    "11 9 2 1",
    ". c None",
    "b c #0000FF",
    "...........",
    "........bb.",
    ".......bbb.",
    "......bbb..",
    ".bb..bbb...",
    ".bbbbbb....",
    "..bbbb.....",
    "...bb......",
    "...........",
};

wxString ThumbnailNameWithoutFolder(const wxString& path)
{
    // When no slash is found, the string's npos becomes -1 in the int, which is what wxNOT_FOUND
    // is.
    const int sep = path.find_last_of(wxT("/\\"));
    return sep == wxNOT_FOUND ? path : path.Mid(sep + 1);
}

// Lets paths that differ only in the kind of slash compare equal. Upper and lower case still count
// as different.
wxString Slashed(const wxString& path)
{
    wxString result(path);
    result.Replace(wxT("\\"), wxT("/"));
    return result;
}

// A sort key, read once per item before sorting. Every kind of key is ordered totally: files whose time
// cannot be read come after every file whose time can, and names without a number after numbered ones.
struct SortKey
{
    // Names and types fill the text; times and numbers fill the number, which means something only
    // when the flag below is set.
    wxString text;
    long long number = 0;
    bool has = false;
};

SortKey MakeSortKey(const wxThumbnailItem* item, int mode)
{
    SortKey key;
    const wxString& filename = item->GetFilename();
    switch (mode)
    {
    case wxTHUMB_SORT_NAME_ASC:
    case wxTHUMB_SORT_NAME_DESC:
        key.text = ThumbnailNameWithoutFolder(filename).Lower();
        break;
    case wxTHUMB_SORT_TIME_ASC:
    case wxTHUMB_SORT_TIME_DESC:
    {
        // A file that has vanished or cannot be read must not raise a message for each item of a
        // sort; it simply gets a key without a time.
        wxLogNull noLog;
        wxDateTime modified;
        wxFileName fn(filename);
        if (fn.FileExists() && fn.GetTimes(nullptr, &modified, nullptr) && modified.IsValid())
        {
            key.has = true;
            // Milliseconds, so files changed within the same second can still be told apart where
            // the file system records that much.
            key.number = modified.GetValue().GetValue();
        }
        break;
    }
    case wxTHUMB_SORT_NUMBER_ASC:
    case wxTHUMB_SORT_NUMBER_DESC:
    {
        int number = 0;
        key.has = wxThumbnailCtrl::GetNumberFromFilename(filename, number);
        key.number = number;
        break;
    }
    case wxTHUMB_SORT_TYPE_ASC:
    case wxTHUMB_SORT_TYPE_DESC:
    {
        wxString ext;
        wxFileName::SplitPath(filename, nullptr, nullptr, &ext);
        key.text = ext.Lower();
        break;
    }
    // An unknown mode gives empty keys that all compare equal, so the stable sort leaves the items
    // in their present order.
    default:
        break;
    }
    return key;
}

int CompareKeys(const SortKey& a, const SortKey& b, int mode)
{
    switch (mode)
    {
    case wxTHUMB_SORT_NAME_ASC:
    case wxTHUMB_SORT_TYPE_ASC:
        return a.text.compare(b.text);
    case wxTHUMB_SORT_NAME_DESC:
    case wxTHUMB_SORT_TYPE_DESC:
        return b.text.compare(a.text);
    case wxTHUMB_SORT_TIME_ASC:
    case wxTHUMB_SORT_NUMBER_ASC:
    case wxTHUMB_SORT_TIME_DESC:
    case wxTHUMB_SORT_NUMBER_DESC:
    {
        const bool reverse = mode == wxTHUMB_SORT_TIME_DESC || mode == wxTHUMB_SORT_NUMBER_DESC;
        // Descending order is the ascending comparison with its sides swapped. For a = 3 and b = 7
        // it compares 7 with 3 and returns 1, putting b first. The swap covers missing numbers
        // too: such items come last when ascending and first when descending.
        const SortKey& x = reverse ? b : a;
        const SortKey& y = reverse ? a : b;
        if (!x.has)
            return y.has ? 1 : 0;
        if (!y.has)
            return -1;
        return x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
    }
    default:
        return 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// wxThumbnailItem

bool wxThumbnailItem::DrawBackground(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& rect, const wxRect& imageRect,
                                     int flags, int index)
{
    if (!ctrl)
        return false;
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    const int m = ctrl->GetThumbnailMargin();
    const bool selected = (flags & wxTHUMB_ITEM_SELECTED) != 0;
    const bool tagged = (flags & wxTHUMB_ITEM_TAGGED) != 0;

    const wxColour selectionColour = (flags & wxTHUMB_CTRL_FOCUSED) ? ctrl->GetFocusedSelectionColour()
                                                                     : ctrl->GetUnfocusedSelectionColour();
    const wxColour& fill = selected ? selectionColour : ctrl->GetThumbnailBackgroundColour();
    dc.SetBrush(wxBrush(fill));
    // DrawRectangle outlines with the pen, so the pen takes the fill colour to cover the cell up
    // to its edge.
    dc.SetPen(wxPen(fill, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(x, y, w, h);

    if (tagged)
    {
        dc.SetPen(wxPen(ctrl->GetTagColour(), 1, wxPENSTYLE_SOLID));
        // DrawLine leaves out its end point. The bottom line therefore runs to x + w, which fills
        // the corner pixel that the right line stops short of.
        dc.DrawLine(x + w - 1, y, x + w - 1, y + h - 1);
        dc.DrawLine(x, y + h - 1, x + w, y + h - 1);
        dc.DrawLine(x, y, x + w - 1, y);
        dc.DrawLine(x, y, x, y + h - 1);
    }
    else if (ctrl->GetThumbnailBorderStyle() == wxTHUMB_BORDER_LINE)
    {
        dc.SetPen(wxPen(ctrl->GetThumbnailBorderColour(), 1, wxPENSTYLE_SOLID));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(x, y, w, h);
    }
    else
    {
        // Raised when unselected, pressed in when selected.
        dc.SetPen(selected ? *wxWHITE_PEN : *wxBLACK_PEN);
        dc.DrawLine(x + w - 1, y, x + w - 1, y + h - 1);
        dc.DrawLine(x, y + h - 1, x + w, y + h - 1);
        dc.SetPen(selected ? *wxBLACK_PEN : *wxWHITE_PEN);
        dc.DrawLine(x, y, x + w - 1, y);
        dc.DrawLine(x, y, x, y + h - 1);
    }

    const wxString name = ThumbnailNameWithoutFolder(m_filename);
    if (!name.empty())
    {
        if (ctrl->HasFlag(wxTHUMB_TEXT_LABEL))
        {
            dc.SetFont(ctrl->GetFont());
            dc.SetTextForeground(selected ? ctrl->GetSelectedTextColour() : ctrl->GetTextColour());
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            wxCoord tw = 0, th = 0;
            dc.GetTextExtent(name, &tw, &th);
            // Text is clipped to the cell without its margins, so a long name cannot run into the
            // next cell.
            dc.SetClippingRegion(x + m, y + h - m - th, w - 2 * m, th + 2);
            // Centres the name but starts it at least 2 pixels in. With 80 pixels to fill, a name
            // 40 wide starts at 20; one 120 wide would start at -20, so it starts at 2 and is cut
            // off on the right.
            dc.DrawText(name, x + m + std::max((w - 2 * m - tw) / 2, 2), y + h - m - th);
            dc.DestroyClippingRegion();
        }

        wxString ext;
        wxFileName::SplitPath(name, nullptr, nullptr, &ext);
        if (!ext.empty() && ctrl->HasFlag(wxTHUMB_EXTENSION_LABEL))
        {
            ext.MakeUpper();
            dc.SetFont(ctrl->GetFont());
            dc.SetTextForeground(selected ? ctrl->GetSelectedTextColour() : ctrl->GetTextColour());
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            // The free strip above the image. With an 80 pixel image, text 15 high and a margin of
            // 3, the cell is 122 high and the strip is (122 - 80) / 2 - 6 = 15, just the text
            // height. Without room the extension is not drawn.
            const int clipHeight = (h - imageRect.height) / 2 - 2 * m;
            if (clipHeight > 0 && w - 2 * m > 0)
            {
                dc.SetClippingRegion(x + m, y + m, w - 2 * m, clipHeight);
                dc.DrawText(ext, x + m, y + m);
                dc.DestroyClippingRegion();
            }
        }
    }

    if (tagged && ctrl->GetTagBitmap().IsOk())
        dc.DrawBitmap(ctrl->GetTagBitmap(), x + w - m - ctrl->GetTagBitmap().GetWidth(), y + m, true);

    if (flags & wxTHUMB_ITEM_IS_FOCUS)
    {
        dc.SetPen(wxPen(ctrl->GetFocusRectColour(), 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // The frame lies one pixel outside the image area, so the picture drawn afterwards does
        // not cover it.
        dc.DrawRectangle(imageRect.x - 1, imageRect.y - 1, imageRect.width + 2, imageRect.height + 2);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Construction and settings

wxThumbnailCtrl::wxThumbnailCtrl()
{
    Init();
}

wxThumbnailCtrl::wxThumbnailCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// The control owns its items. The static sort pointer is reset as well, so that CompareItems
// cannot reach a destroyed control.
wxThumbnailCtrl::~wxThumbnailCtrl()
{
    for (wxThumbnailItem* item : m_items)
        delete item;
    m_items.clear();
    if (sm_currentThumbnailCtrl == this)
        sm_currentThumbnailCtrl = nullptr;
}

void wxThumbnailCtrl::Init()
{
    m_items.clear();
    m_selections.Clear();
    m_tags.Clear();
    m_selectionSet.clear();
    m_tagSet.clear();
    // No real cell size is known until ComputeThumbnailSize has measured the font in Create.
    m_thumbnailSize = wxSize(-1, -1);
    m_imageSize = wxSize(80, 80);
    m_spacing = 3;
    m_margin = 3;
    m_textHeight = 0;
    m_freezeCount = 0;
    m_firstSelection = -1;
    m_lastSelection = -1;
    m_focusItem = -1;
    m_tagBitmap = wxBitmap(kTagTick);
    m_sortMode = wxTHUMB_SORT_NAME_ASC;
    m_borderStyle = wxTHUMB_BORDER_3D;
    m_focusedSelectionColour = wxColour(140, 140, 140);
    m_unfocusedSelectionColour = wxColour(175, 175, 175);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
    // On a dark system theme the face colour would make cells merge with the control's background,
    // which Create sets to that same colour; a lighter grey is used instead.
    if (face.Red() < 50 && face.Green() < 50 && face.Blue() < 50)
        m_thumbnailBackgroundColour = wxColour(80, 80, 80);
    else
        m_thumbnailBackgroundColour = face;
    m_focusRectColour = wxColour(100, 80, 80);
    m_selectedTextColour = *wxWHITE;
    m_textColour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    m_borderColour = *wxWHITE;
    m_tagColour = wxColour(0, 0, 255);
}

bool wxThumbnailCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxScrolledWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, wxT("panel")))
        return false;
    if (!GetFont().IsOk())
        SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    // Measured after the window exists, because the result depends on its font, its style flags
    // and the scaling of its display.
    ComputeThumbnailSize();
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
    m_tagBitmap = wxBitmap(kTagTick);
    // Tells wxWidgets that the paint handler covers the whole area, so nothing is erased
    // beforehand and the buffered drawing does not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize(size);
    RecreateBuffer(size);
    return true;
}

// A cell is the image with its margins and a text line below, plus another line above when
// extensions are shown. For an 80 x 80 image, text 15 high and a scaled margin of 3, that is 86 x
// 104, or 86 x 122 with extensions. It has to run again whenever the image size changes.
void wxThumbnailCtrl::ComputeThumbnailSize()
{
    wxScreenDC dc;
    dc.SetFont(GetFont().IsOk() ? GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(wxT("X"), &tw, &th);
    m_textHeight = th;
    const int m = wxScaleForDPI(m_margin, this);
    m_thumbnailSize.x = m_imageSize.x + 2 * m;
    if (HasFlag(wxTHUMB_EXTENSION_LABEL))
        m_thumbnailSize.y = m_imageSize.y + 2 * m_textHeight + 4 * m;
    else
        m_thumbnailSize.y = m_imageSize.y + m_textHeight + 3 * m;
}

// Only the cells change size; bitmaps already loaded keep the size they were made for until their
// items are reloaded.
void wxThumbnailCtrl::SetThumbnailImageSize(const wxSize& size)
{
    m_imageSize = size;
    ComputeThumbnailSize();
    if (!m_items.empty() && m_freezeCount == 0)
        LayoutAndRefresh();
}

// ---------------------------------------------------------------------------------------------------
// Items

wxThumbnailItem* wxThumbnailCtrl::GetItem(int index) const
{
    // Any index may be passed, including the -1 that GetSelection returns for no selection; the
    // result is then null.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[index];
}

// Takes ownership of the item. Selections and tags stay valid because nothing before the end
// moves, but the anchor and the focus are dropped. The new item goes to the end whatever the last
// sort order was.
int wxThumbnailCtrl::Append(wxThumbnailItem* item, bool load)
{
    const int index = GetCount();
    m_items.push_back(item);
    m_firstSelection = m_lastSelection = m_focusItem = -1;
    if (load && item)
        item->Load(this, false);
    LayoutAndRefresh();
    return index;
}

int wxThumbnailCtrl::Insert(wxThumbnailItem* item, int pos, bool load)
{
    // A position outside the list is moved to the nearest end, so a negative one inserts at the
    // front.
    pos = std::max(0, std::min(pos, GetCount()));
    m_items.insert(m_items.begin() + pos, item);
    m_firstSelection = m_lastSelection = m_focusItem = -1;
    // Marks at or after the new item move up with their items: inserting at 2 turns the selection
    // 1, 3 into 1, 4.
    for (size_t i = 0; i < m_selections.size(); i++)
        if (m_selections[i] >= pos)
            m_selections[i]++;
    for (size_t i = 0; i < m_tags.size(); i++)
        if (m_tags[i] >= pos)
            m_tags[i]++;
    // The lists were changed in place, so the sets that mirror them have to be built again before
    // anything asks IsSelected or IsTagged.
    RebuildMarkSets();
    if (load && item)
        item->Load(this, false);
    LayoutAndRefresh();
    return pos;
}

void wxThumbnailCtrl::Delete(int index)
{
    if (m_firstSelection == index)
        m_firstSelection = -1;
    if (m_lastSelection == index)
        m_lastSelection = -1;
    if (m_focusItem == index)
        m_focusItem = -1;
    // The item's own marks go first, while its index still means this item; then later marks move
    // down. Deleting 2 turns the selection 1, 2, 5 into 1, 4.
    RemoveSelection(index);
    RemoveTag(index);
    if (index >= 0 && index < GetCount())
    {
        delete m_items[index];
        m_items.erase(m_items.begin() + index);
    }
    for (size_t i = 0; i < m_selections.size(); i++)
        if (m_selections[i] > index)
            m_selections[i]--;
    for (size_t i = 0; i < m_tags.size(); i++)
        if (m_tags[i] > index)
            m_tags[i]--;
    RebuildMarkSets();
    LayoutAndRefresh();
}

void wxThumbnailCtrl::Clear()
{
    m_firstSelection = m_lastSelection = m_focusItem = -1;
    for (wxThumbnailItem* item : m_items)
        delete item;
    m_items.clear();
    m_selections.Clear();
    m_tags.Clear();
    RebuildMarkSets();
    LayoutAndRefresh();
}

// Loads even when the item already has a picture. Nothing is repainted here; RefreshItem does
// that.
void wxThumbnailCtrl::ReloadItem(int index)
{
    if (wxThumbnailItem* item = GetItem(index))
        item->Load(this, true);
}

// Searches from the front and returns the first match, so the time taken grows with the number of
// items.
int wxThumbnailCtrl::FindItemForFilename(const wxString& path) const
{
    const wxString wanted = Slashed(path);
    for (size_t i = 0; i < m_items.size(); i++)
        if (m_items[i] && Slashed(m_items[i]->GetFilename()) == wanted)
            return (int)i;
    return -1;
}

// Calls nest: methods such as SelectRange freeze for themselves and may run inside a caller's
// freeze. Each call needs its own Thaw.
void wxThumbnailCtrl::Freeze()
{
    m_freezeCount++;
}

void wxThumbnailCtrl::Thaw()
{
    // A Thaw without a matching Freeze is ignored rather than driving the count below zero.
    if (m_freezeCount == 0)
        return;
    m_freezeCount--;
    if (m_freezeCount == 0)
        LayoutAndRefresh();
}

bool wxThumbnailCtrl::DrawItem(int index, wxDC& dc, const wxRect& imageRect, int flags)
{
    wxThumbnailItem* item = GetItem(index);
    return item ? item->Draw(dc, this, imageRect, flags) : false;
}

bool wxThumbnailCtrl::DrawItemBackground(int index, wxDC& dc, const wxRect& rect, const wxRect& imageRect, int flags)
{
    wxThumbnailItem* item = GetItem(index);
    return item ? item->DrawBackground(dc, this, rect, imageRect, flags, index) : false;
}

void wxThumbnailCtrl::LayoutAndRefresh()
{
    if (m_freezeCount > 0)
        return;
    SetupScrollbars();
    Refresh(true);
}

// An index outside the list has no rectangle, so nothing happens for it.
void wxThumbnailCtrl::RefreshItem(int index)
{
    if (m_freezeCount > 0)
        return;
    wxRect rect;
    if (GetItemRect(index, rect, true))
        RefreshRect(rect, true);
}

// ---------------------------------------------------------------------------------------------------
// Geometry and scrolling

int wxThumbnailCtrl::GetCellsPerRow() const
{
    // Each cell is counted with the gap before it: with a spacing of 3 and cells 86 wide, a window
    // 400 wide holds 400 / 89 = 4. A window narrower than one cell still gets one column, so
    // callers can divide by the result.
    const int s = wxScaleForDPI(m_spacing, this);
    const int step = s + m_thumbnailSize.x;
    const int perRow = step > 0 ? GetClientSize().x / step : 1;
    return std::max(1, perRow);
}

// Gives whole rows, including those partly in view. With rows 107 apart, 4 per row, a window 300
// high and a scroll of 250, the first index is 2 * 4 = 8 and the last (550 / 107 + 1) * 4 - 1 =
// 23, cut to the last item. On false neither output is touched.
bool wxThumbnailCtrl::GetVisibleRange(int& first, int& last) const
{
    const int stepY = wxScaleForDPI(m_spacing, this) + m_thumbnailSize.y;
    const int height = GetClientSize().y;
    if (IsEmpty() || stepY <= 0 || height <= 0)
        return false;
    int startX = 0, startY = 0, ppuX = 0, ppuY = 0;
    GetViewStart(&startX, &startY);
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    const long long top = (long long)startY * ppuY;
    const long long perRow = GetCellsPerRow();
    const long long firstIndex = top / stepY * perRow;
    const long long lastIndex = ((top + height) / stepY + 1) * perRow - 1;
    if (firstIndex >= GetCount())
        return false;
    first = (int)firstIndex;
    last = (int)std::min<long long>(lastIndex, GetCount() - 1);
    return true;
}

bool wxThumbnailCtrl::GetRowCol(int index, const wxSize& clientSize, int& row, int& col) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const int s = wxScaleForDPI(m_spacing, this);
    const int step = s + m_thumbnailSize.x;
    // Must give the same count as GetCellsPerRow: painting and hit testing use that one to get
    // from row and column to an index, and this one to get back.
    const int perRow = std::max(1, step > 0 ? clientSize.x / step : 1);
    row = index / perRow;
    col = index % perRow;
    return true;
}

bool wxThumbnailCtrl::GetItemRect(int index, wxRect& rect, bool transform) const
{
    int row = 0, col = 0;
    if (!GetRowCol(index, GetClientSize(), row, col))
        return false;
    const int s = wxScaleForDPI(m_spacing, this);
    // With 4 per row, item 9 is in row 2, column 1; cells of 86 x 104 and a spacing of 3 put it at
    // x = 3 + 89 = 92 and y = 3 + 2 * 107 = 217.
    rect = wxRect(s + col * (s + m_thumbnailSize.x), s + row * (s + m_thumbnailSize.y), m_thumbnailSize.x,
                  m_thumbnailSize.y);
    // Transformed rectangles are in window coordinates, for refreshing and mouse points; the
    // others are in the scrolled area, for a prepared device context.
    if (transform)
    {
        int startX = 0, startY = 0, ppuX = 0, ppuY = 0;
        GetViewStart(&startX, &startY);
        GetScrollPixelsPerUnit(&ppuX, &ppuY);
        rect.x -= startX * ppuX;
        rect.y -= startY * ppuY;
    }
    return true;
}

bool wxThumbnailCtrl::GetItemRectImage(int index, wxRect& rect, bool transform) const
{
    wxRect cell;
    if (!GetItemRect(index, cell, transform))
        return false;
    rect.width = m_imageSize.x;
    rect.height = m_imageSize.y;
    rect.x = cell.x + (cell.width - rect.width) / 2;
    rect.y = cell.y + (cell.height - rect.height) / 2;
    // Without an extension line above, the image moves up to clear the name below: in a cell 104
    // high an 80 pixel image starts at 12 - 7 = 5 and ends just above the text.
    if (!HasFlag(wxTHUMB_EXTENSION_LABEL))
        rect.y -= m_textHeight / 2;
    return true;
}

bool wxThumbnailCtrl::HitTest(const wxPoint& pt, int& index)
{
    const int s = wxScaleForDPI(m_spacing, this);
    const int stepX = s + m_thumbnailSize.x;
    const int stepY = s + m_thumbnailSize.y;
    if (stepX <= 0 || stepY <= 0 || pt.x < 0 || pt.y < 0)
        return false;
    int startX = 0, startY = 0, ppuX = 0, ppuY = 0;
    GetViewStart(&startX, &startY);
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    const int col = pt.x / stepX;
    const int row = (pt.y + startY * ppuY) / stepY;
    // A point in the strip right of the last column yields a column one too far, and so the first
    // item of the next row. The rectangle check below rejects that, as it does the gaps between
    // cells.
    const long long candidate = (long long)row * GetCellsPerRow() + col;
    if (candidate >= GetCount())
        return false;
    wxRect rect;
    if (!GetItemRect((int)candidate, rect, true) || !rect.Contains(pt))
        return false;
    index = (int)candidate;
    return true;
}

namespace {
// The height of the scrolled area: every row in use and the gap under the last.
int VirtualHeight(const wxThumbnailCtrl* ctrl, int lastRow)
{
    const int s = wxScaleForDPI(ctrl->GetSpacing(), ctrl);
    return (s + ctrl->GetThumbnailSize().y) * (lastRow + 1) + s;
}
const int kScrollUnit = 10;
} // namespace

void wxThumbnailCtrl::SetupScrollbars()
{
    if (m_freezeCount > 0)
        return;
    if (m_items.empty())
    {
        // All zeros remove the scroll bars; the scroll unit is then 0, which ScrollIntoView tests
        // for.
        SetScrollbars(0, 0, 0, 0, 0, 0);
        return;
    }
    int row = 0, col = 0;
    GetRowCol(GetCount() - 1, GetClientSize(), row, col);
    const int virtualHeight = VirtualHeight(this, row);
    // Rounded up, so that the bottom of the last row can always be reached.
    const int units = (virtualHeight + kScrollUnit - 1) / kScrollUnit;
    int startX = 0, startY = 0;
    GetViewStart(&startX, &startY);
    // Keeps the present scroll position unless the content has become too short for it. With 33
    // units of 10 pixels and a window 300 high, the last position is (330 - 300) / 10 = 3.
    const int maxPos = (std::max(units * kScrollUnit - GetClientSize().y, 0) + kScrollUnit - 1) / kScrollUnit;
    SetScrollbars(0, kScrollUnit, 0, units, 0, std::min(startY, maxPos));
}

// The key tells which edge to test first. That matters for a cell taller than the window, which
// can stick out at both ends: moving forward shows its bottom, moving back its top. Keys not
// listed do not scroll.
void wxThumbnailCtrl::ScrollIntoView(int index, int keyCode)
{
    bool bottomFirst;
    switch (keyCode)
    {
    case WXK_END:
    case WXK_RIGHT:
    case WXK_DOWN:
    case WXK_PAGEDOWN:
        bottomFirst = true;
        break;
    case WXK_HOME:
    case WXK_LEFT:
    case WXK_UP:
    case WXK_PAGEUP:
        bottomFirst = false;
        break;
    default:
        return;
    }

    wxRect rect;
    if (!GetItemRect(index, rect, false))
        return;
    int ppuX = 0, p = 0;
    GetScrollPixelsPerUnit(&ppuX, &p);
    // Without scroll bars there is nothing to scroll, and the divisions below would be by zero.
    if (p == 0)
        return;
    int startX = 0, startY = 0;
    GetViewStart(&startX, &startY);
    const int top = startY * p;
    const int clientHeight = GetClientSize().y;
    const int s = wxScaleForDPI(m_spacing, this);
    int row = 0, col = 0;
    GetRowCol(GetCount() - 1, GetClientSize(), row, col);
    const int units = (VirtualHeight(this, row) + p - 1) / p;

    const bool belowBottom = rect.y + rect.height > top + clientHeight;
    const bool aboveTop = rect.y < top;
    int position;
    // The bottom case rounds up so that the whole cell, not all but a few pixels of it, comes into view.
    const int bottomPosition = std::max(0, (rect.y + s + m_thumbnailSize.y - clientHeight + p - 1) / p);
    const int topPosition = rect.y / p;
    if (bottomFirst)
    {
        if (belowBottom)
            position = bottomPosition;
        else if (aboveTop)
            position = topPosition;
        else
            return;
    }
    else
    {
        if (aboveTop)
            position = topPosition;
        else if (belowBottom)
            position = bottomPosition;
        else
            return;
    }
    SetScrollbars(0, p, 0, units, 0, position);
}

// A forward key is passed, but a cell above the view is still found by the second test and brought
// to the top.
void wxThumbnailCtrl::EnsureVisible(int index)
{
    ScrollIntoView(index, WXK_DOWN);
}

// The bitmap only grows, so making the window smaller and larger again does not allocate each
// time. A window without area, as when minimised, returns false and keeps the old one.
bool wxThumbnailCtrl::RecreateBuffer(const wxSize& size)
{
    wxSize sz = size == wxDefaultSize ? GetClientSize() : size;
    if (sz.x <= 0 || sz.y <= 0)
        return false;
    if (!m_bufferBitmap.IsOk() || m_bufferBitmap.GetWidth() < sz.x || m_bufferBitmap.GetHeight() < sz.y)
        m_bufferBitmap = wxBitmap(sz.x, sz.y);
    return m_bufferBitmap.IsOk();
}

void wxThumbnailCtrl::PaintBackground(wxDC& dc)
{
    wxColour colour = GetBackgroundColour();
    if (!colour.IsOk())
        colour = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxSize clientSize = GetClientSize();
    // The device context is shifted by the scroll position, so the window's corner has to be
    // converted. Two extra pixels on each side leave no uncovered edge.
    const wxPoint origin = CalcUnscrolledPosition(wxPoint(-2, -2));
    dc.DrawRectangle(origin.x, origin.y, clientSize.x + 4, clientSize.y + 4);
}

void wxThumbnailCtrl::PaintItems(wxDC& dc, const wxRegion& updateRegion)
{
    if (m_items.empty() || updateRegion.IsEmpty())
        return;
    const int s = wxScaleForDPI(m_spacing, this);
    const int stepY = s + m_thumbnailSize.y;
    if (stepY <= 0)
        return;
    const bool focused = wxWindow::FindFocus() == this;
    int startX = 0, startY = 0, ppuX = 0, ppuY = 0;
    GetViewStart(&startX, &startY);
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    const int scrollY = startY * ppuY;

    // Only the rows that the update region's box spans are looked at.
    const wxRect box = updateRegion.GetBox();
    // Turns the box into distances from the top of the first row, which starts one gap down. A box
    // from y = 120, 50 high, with a scroll of 100 gives 217 and 266, both in row 2 when rows are
    // 107 apart.
    const int topY = box.y + scrollY - s;
    const int bottomY = box.y + box.height - 1 + scrollY - s;
    if (bottomY < 0)
        return;
    const int firstRow = std::max(0, topY) / stepY;
    const int lastRow = bottomY / stepY;
    const int perRow = GetCellsPerRow();
    const int count = GetCount();

    for (int row = firstRow; row <= lastRow; row++)
    {
        for (int col = 0; col < perRow; col++)
        {
            const long long index64 = (long long)row * perRow + col;
            // Positions only grow from here, so the first one past the end finishes the whole
            // painting, not just this row.
            if (index64 >= count)
                return;
            const int index = (int)index64;
            // The update region is in window coordinates, so the test needs the transformed
            // rectangle; the drawing below uses untransformed ones because the context is already
            // shifted.
            wxRect windowRect;
            GetItemRect(index, windowRect, true);
            if (updateRegion.Contains(windowRect) == wxOutRegion)
                continue;
            int flags = 0;
            if (IsSelected(index))
                flags |= wxTHUMB_ITEM_SELECTED;
            if (IsTagged(index))
                flags |= wxTHUMB_ITEM_TAGGED;
            if (focused)
            {
                flags |= wxTHUMB_CTRL_FOCUSED;
                if (index == m_focusItem)
                    flags |= wxTHUMB_ITEM_IS_FOCUS;
            }
            wxRect cell, image;
            GetItemRect(index, cell, false);
            GetItemRectImage(index, image, false);
            // The background comes first, since it fills the whole cell and would cover the
            // picture.
            DrawItemBackground(index, dc, cell, image, flags);
            DrawItem(index, dc, image, flags);
        }
    }
}

void wxThumbnailCtrl::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    RecreateBuffer(GetClientSize());
    // A paint event must be answered with a paint context even while frozen, or the system keeps
    // asking for a repaint. In that case nothing new is drawn and the buffer is shown as it
    // stands.
    wxBufferedPaintDC dc(this, m_bufferBitmap, wxBUFFER_CLIENT_AREA);
    PrepareDC(dc);
    if (m_freezeCount > 0)
        return;
    PaintBackground(dc);
    PaintItems(dc, GetUpdateRegion());
}

void wxThumbnailCtrl::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
}

void wxThumbnailCtrl::OnSize(wxSizeEvent& event)
{
    // The width decides how many cells fit in a row, so the number of rows and the scroll range
    // change with it.
    SetupScrollbars();
    RecreateBuffer(GetClientSize());
    event.Skip();
}

void wxThumbnailCtrl::OnSetFocus(wxFocusEvent& WXUNUSED(event))
{
    // The selection colour and the focus frame depend on whether the control has the keyboard
    // focus, so cells are repainted on gaining and on losing it.
    if (!m_items.empty())
        Refresh(false);
}

void wxThumbnailCtrl::OnKillFocus(wxFocusEvent& WXUNUSED(event))
{
    if (!m_items.empty())
        Refresh(false);
}

// ---------------------------------------------------------------------------------------------------
// Selection and tags

void wxThumbnailCtrl::AddSelection(int index)
{
    // The list keeps the order of selecting and the set answers membership quickly; both must hold
    // the same indices. Inserting into the set first keeps duplicates out of the list.
    if (m_selectionSet.insert(index).second)
        m_selections.Add(index);
}

void wxThumbnailCtrl::RemoveSelection(int index)
{
    // The set is asked first because removing a value that is not in a wxArrayInt raises an
    // assertion.
    if (m_selectionSet.erase(index))
        m_selections.Remove(index);
}

void wxThumbnailCtrl::AddTag(int index)
{
    if (m_tagSet.insert(index).second)
        m_tags.Add(index);
}

void wxThumbnailCtrl::RemoveTag(int index)
{
    if (m_tagSet.erase(index))
        m_tags.Remove(index);
}

// Needed after any change made directly to the lists, which are the side that counts.
void wxThumbnailCtrl::RebuildMarkSets()
{
    m_selectionSet.clear();
    m_selectionSet.insert(m_selections.begin(), m_selections.end());
    m_tagSet.clear();
    m_tagSet.insert(m_tags.begin(), m_tags.end());
}

// Leaves other selections alone. The index becomes anchor and focus even when it is being
// deselected, and the item that had the focus is repainted to lose its frame.
void wxThumbnailCtrl::Select(int index, bool select)
{
    const int oldFocus = m_focusItem;
    if (select)
        AddSelection(index);
    else
        RemoveSelection(index);
    m_firstSelection = m_lastSelection = m_focusItem = index;
    if (m_freezeCount == 0)
    {
        RefreshItem(index);
        if (oldFocus != -1 && oldFocus != index)
            RefreshItem(oldFocus);
    }
}

// The higher end is not included: 2 to 5 covers 2, 3 and 4, and so does 5 to 2. The focus goes to
// the end passed second.
void wxThumbnailCtrl::SelectRange(int from, int to, bool select)
{
    Freeze();
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    if (select)
    {
        for (int i = low; i < high; i++)
            AddSelection(i);
    }
    else if (low < high)
    {
        // One pass over the list rather than one search per index.
        wxArrayInt kept;
        for (int index : m_selections)
            if (index < low || index >= high)
                kept.Add(index);
        m_selections = kept;
        RebuildMarkSets();
    }
    if (low < high)
        m_firstSelection = m_lastSelection = m_focusItem = high - 1;
    m_focusItem = to;
    Thaw();
}

void wxThumbnailCtrl::SelectAll()
{
    Freeze();
    const int count = GetCount();
    for (int i = 0; i < count; i++)
        AddSelection(i);
    // With no items the focus becomes -1, the value for none.
    if (count > 0)
        m_firstSelection = m_lastSelection = count - 1;
    m_focusItem = count - 1;
    Thaw();
}

void wxThumbnailCtrl::SelectNone()
{
    Freeze();
    const int count = GetCount();
    if (count > 0)
    {
        wxArrayInt kept;
        for (int index : m_selections)
            if (index < 0 || index >= count)
                kept.Add(index);
        m_selections = kept;
        RebuildMarkSets();
        // The anchor and the focus go to the last item, so the next arrow key starts from there;
        // ClearSelections resets them instead.
        m_firstSelection = m_lastSelection = m_focusItem = count - 1;
    }
    Thaw();
}

void wxThumbnailCtrl::ClearSelections()
{
    m_selections.Clear();
    m_selectionSet.clear();
    m_firstSelection = m_lastSelection = m_focusItem = -1;
    if (!m_items.empty() && m_freezeCount == 0)
        Refresh(true);
}

int wxThumbnailCtrl::GetSelection() const
{
    // The item selected earliest, which need not be the one with the lowest index.
    return m_selections.empty() ? -1 : m_selections[0];
}

bool wxThumbnailCtrl::IsSelected(int index) const
{
    return m_selectionSet.count(index) != 0;
}

// Moves only the focus frame; selection and anchor stay. An index outside the list is ignored.
void wxThumbnailCtrl::SetFocusItem(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    const int oldFocus = m_focusItem;
    m_focusItem = index;
    if (m_freezeCount == 0)
    {
        if (oldFocus != -1)
            RefreshItem(oldFocus);
        RefreshItem(index);
    }
}

void wxThumbnailCtrl::Tag(int index, bool tag)
{
    if (tag)
        AddTag(index);
    else
        RemoveTag(index);
    RefreshItem(index);
}

bool wxThumbnailCtrl::IsTagged(int index) const
{
    return m_tagSet.count(index) != 0;
}

void wxThumbnailCtrl::ClearTags()
{
    m_tags.Clear();
    m_tagSet.clear();
    if (!m_items.empty() && m_freezeCount == 0)
        Refresh(true);
}

// Applies a click or key move to the marks and sends the events at the end, when the new state is
// complete. The modifiers count only in a control with multiple selection; otherwise each call
// selects a single item. Control toggles one item, and is tested before Shift, so it wins when
// both are held.
void wxThumbnailCtrl::DoSelection(int index, int flags)
{
    std::vector<int> changed;
    std::unordered_set<int> changedSet;
    auto noteChanged = [&](int i) {
        if (changedSet.insert(i).second)
            changed.push_back(i);
    };
    const bool multiple = HasFlag(wxTHUMB_MULTIPLE_SELECT);

    if (multiple && (flags & wxTHUMB_CTRL_DOWN))
    {
        Select(index, !IsSelected(index));
        noteChanged(index);
    }
    else if (multiple && (flags & wxTHUMB_SHIFT_DOWN))
    {
        // The range runs from the anchor to the item: with the anchor at 2 and a click on 5, the
        // loop adds 2, 3 and 4 and Select adds 5. Select moves the anchor to 5, so it is put back
        // to 2 afterwards and a further Shift click extends from the same place.
        const int anchor = m_firstSelection;
        const wxArrayInt previous = m_selections;
        m_selections.Clear();
        m_selectionSet.clear();
        bool walked = false;
        if (anchor != -1 && anchor < GetCount() && anchor != index)
        {
            walked = true;
            const int step = index >= anchor ? 1 : -1;
            for (int i = anchor; i != index; i += step)
            {
                AddSelection(i);
                noteChanged(i);
                RefreshItem(i);
            }
        }
        // Items that fell out of the selection are not reached by the loop above and need their
        // own repaint.
        for (int i : previous)
            if (!IsSelected(i))
                RefreshItem(i);
        Select(index, true);
        noteChanged(index);
        if (walked)
            m_firstSelection = anchor;
    }
    else
    {
        // The old selection is noted before it is cleared, so that those items get a deselected
        // event. An item that was selected and is clicked again is noted once and reported as
        // selected.
        for (int i : m_selections)
        {
            RefreshItem(i);
            noteChanged(i);
        }
        m_selections.Clear();
        m_selectionSet.clear();
        AddSelection(index);
        const int oldFocus = m_focusItem;
        m_firstSelection = m_lastSelection = m_focusItem = index;
        if (m_freezeCount == 0)
        {
            RefreshItem(index);
            if (oldFocus != -1 && oldFocus != index)
                RefreshItem(oldFocus);
        }
        noteChanged(index);
    }

    // The loop runs over a local list, so handlers may change the selection while events are being
    // sent.
    for (int i : changed)
        SendEvent(IsSelected(i) ? wxEVT_THUMBNAIL_ITEM_SELECTED : wxEVT_THUMBNAIL_ITEM_DESELECTED, i, 0);
}

// False only for an empty control; a key that cannot move any further still counts as handled.
bool wxThumbnailCtrl::Navigate(int keyCode, int flags)
{
    const int count = GetCount();
    if (count == 0)
        return false;
    const int s = wxScaleForDPI(m_spacing, this);
    const int perRow = GetCellsPerRow();
    const int stepY = s + m_thumbnailSize.y;
    const int perPage = std::max(1, stepY > 0 ? GetClientSize().y / stepY : 1);

    int current = m_focusItem != -1 ? m_focusItem : m_lastSelection;
    // Without a usable starting item, any key selects the first one.
    if (current == -1 || current >= count)
    {
        m_lastSelection = 0;
        DoSelection(0, flags);
        ScrollIntoView(m_lastSelection, keyCode);
        return true;
    }

    // Stays -1 when the move would leave the list, and the selection is then unchanged. With 10
    // items, 4 per row, Down from 7 would reach 11 and does nothing.
    int target = -1;
    switch (keyCode)
    {
    case WXK_RIGHT:
        if (current + 1 < count)
            target = current + 1;
        break;
    case WXK_LEFT:
        if (current - 1 >= 0)
            target = current - 1;
        break;
    case WXK_DOWN:
        if (current + perRow < count)
            target = current + perRow;
        break;
    case WXK_UP:
        if (current - perRow >= 0)
            target = current - perRow;
        break;
    case WXK_PAGEDOWN:
        // Page moves stop at the ends instead: with 2 rows of 4 per page, Page Down from 3 of 10
        // items aims at 11 and lands on 9. The wide type keeps the sum from overflowing.
        target = (int)std::min<long long>((long long)current + (long long)perPage * perRow, count - 1);
        break;
    case WXK_PAGEUP:
        target = (int)std::max<long long>((long long)current - (long long)perPage * perRow, 0);
        break;
    case WXK_HOME:
        target = 0;
        break;
    case WXK_END:
        target = count - 1;
        break;
    default:
        break;
    }
    if (target != -1)
    {
        DoSelection(target, flags);
        ScrollIntoView(target, keyCode);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Sorting

bool wxThumbnailCtrl::GetNumberFromFilename(const wxString& filename, int& number)
{
    wxString name(filename);
    wxRemoveFileExtension(name);
    size_t start = name.length();
    while (start > 0 && name[start - 1] >= wxT('0') && name[start - 1] <= wxT('9'))
        start--;
    if (start == name.length())
        return false;
    // Digits beyond the range of an int count as the largest number rather than overflowing.
    long long value = 0;
    for (size_t i = start; i < name.length(); i++)
    {
        value = value * 10 + (name[i].GetValue() - wxT('0'));
        if (value > INT_MAX)
        {
            value = INT_MAX;
            break;
        }
    }
    number = (int)value;
    return true;
}

// Being static, it learns the sort mode from the control that is sorting at the time, and falls
// back to ascending names when there is none.
int wxThumbnailCtrl::CompareItems(wxThumbnailItem** item1, wxThumbnailItem** item2)
{
    const int mode = sm_currentThumbnailCtrl ? sm_currentThumbnailCtrl->m_sortMode : wxTHUMB_SORT_NAME_ASC;
    return CompareKeys(MakeSortKey(*item1, mode), MakeSortKey(*item2, mode), mode);
}

void wxThumbnailCtrl::SortItems(int mode)
{
    m_sortMode = mode;
    const int count = GetCount();
    // Positions are about to change, so the marks travel with the items as bits in their state: 1
    // for selected, 2 for tagged. Whatever state an item held before is overwritten.
    for (int i = 0; i < count; i++)
        m_items[i]->SetState((IsSelected(i) ? 1 : 0) | (IsTagged(i) ? 2 : 0));
    m_selections.Clear();
    m_tags.Clear();
    RebuildMarkSets();
    m_firstSelection = m_lastSelection = m_focusItem = -1;

    // Each item's key is read once, so a file time or number is not fetched again per comparison and
    // the order stays consistent while the sort runs.
    sm_currentThumbnailCtrl = this;
    std::vector<SortKey> keys;
    keys.reserve(count);
    for (int i = 0; i < count; i++)
        keys.push_back(MakeSortKey(m_items[i], mode));
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted rather than items, so keys and items stay matched. Equal keys keep their
    // earlier order: sorting by name and then by type leaves names in order within each type.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return CompareKeys(keys[a], keys[b], mode) < 0; });
    std::vector<wxThumbnailItem*> sorted;
    sorted.reserve(count);
    for (int i : order)
        sorted.push_back(m_items[i]);
    m_items.swap(sorted);
    sm_currentThumbnailCtrl = nullptr;

    Freeze();
    for (int i = 0; i < count; i++)
    {
        // Marks are set again at the new positions. Select also moves anchor and focus, so they
        // end on the last selected item in the new order.
        const int state = m_items[i]->GetState();
        if (state & 1)
            Select(i, true);
        if (state & 2)
            AddTag(i);
    }
    Thaw();
}

// ---------------------------------------------------------------------------------------------------
// Input

int wxThumbnailCtrl::GetModifierFlags(const wxKeyboardState& state)
{
    int flags = 0;
    if (state.ControlDown())
        flags |= wxTHUMB_CTRL_DOWN;
    if (state.ShiftDown())
        flags |= wxTHUMB_SHIFT_DOWN;
    if (state.AltDown())
        flags |= wxTHUMB_ALT_DOWN;
    return flags;
}

// Handlers run before this returns, and the result tells whether one of them dealt with the event.
bool wxThumbnailCtrl::SendEvent(wxEventType type, int index, int flags)
{
    wxThumbnailEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetIndex(index);
    event.SetFlags(flags);
    return GetEventHandler()->ProcessEvent(event);
}

void wxThumbnailCtrl::OnLeftClick(wxMouseEvent& event)
{
    SetFocus();
    int index = -1;
    if (!HitTest(event.GetPosition(), index))
        return;
    const int flags = GetModifierFlags(event);
    // A cell partly out of view is scrolled in first. The index was found before that, so the
    // shift does not change which item is selected.
    EnsureVisible(index);
    DoSelection(index, flags);
    // Sent after the selection events, so a click handler already sees the new selection.
    SendEvent(wxEVT_THUMBNAIL_LEFT_CLICK, index, flags);
}

void wxThumbnailCtrl::OnRightClick(wxMouseEvent& event)
{
    SetFocus();
    int index = -1;
    if (!HitTest(event.GetPosition(), index))
    {
        event.Skip();
        return;
    }
    const int flags = GetModifierFlags(event);
    // A right click moves the focus but keeps the selection, so a menu can act on several selected
    // items.
    if (index != m_focusItem)
        SetFocusItem(index);
    // If no handler takes the event, the default handling goes on.
    if (!SendEvent(wxEVT_THUMBNAIL_RIGHT_CLICK, index, flags))
        event.Skip();
}

void wxThumbnailCtrl::OnMiddleClick(wxMouseEvent& event)
{
    int index = -1;
    if (HitTest(event.GetPosition(), index))
        SendEvent(wxEVT_THUMBNAIL_MIDDLE_CLICK, index, GetModifierFlags(event));
}

// The selection is not touched here.
void wxThumbnailCtrl::OnLeftDClick(wxMouseEvent& event)
{
    int index = -1;
    if (HitTest(event.GetPosition(), index))
        SendEvent(wxEVT_THUMBNAIL_LEFT_DCLICK, index, GetModifierFlags(event));
}

void wxThumbnailCtrl::OnChar(wxKeyEvent& event)
{
    const int flags = GetModifierFlags(event);
    switch (event.GetKeyCode())
    {
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_HOME:
    case WXK_END:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
        Navigate(event.GetKeyCode(), flags);
        break;
    case WXK_RETURN:
        // Return names no item; handlers ask the control for its selection.
        SendEvent(wxEVT_THUMBNAIL_RETURN, -1, flags);
        break;
    default:
        // Other keys are passed on, so that they can still reach default handling.
        event.Skip();
        break;
    }
}

void wxThumbnailCtrl::OnSelectAll(wxCommandEvent& WXUNUSED(event))
{
    SelectAll();
}

void wxThumbnailCtrl::OnUpdateSelectAll(wxUpdateUIEvent& event)
{
    // Disables the Select All command while there is nothing to select.
    event.Enable(GetCount() > 0);
}
