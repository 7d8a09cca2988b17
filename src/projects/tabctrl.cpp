#include "projects/tabctrl.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(pmTabCtrlEvent, wxNotifyEvent);
wxDEFINE_EVENT(pmEVT_TAB_SEL_CHANGING, pmTabCtrlEvent);
wxDEFINE_EVENT(pmEVT_TAB_SEL_CHANGED, pmTabCtrlEvent);

wxIMPLEMENT_DYNAMIC_CLASS(pmTabCtrl, wxControl);

wxBEGIN_EVENT_TABLE(pmTabCtrl, wxControl)
    EVT_PAINT(pmTabCtrl::OnPaint)
    EVT_SIZE(pmTabCtrl::OnSize)
    EVT_MOVE(pmTabCtrl::OnMove)
    EVT_LEFT_DOWN(pmTabCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

// ---------------------------------------------------------------------------------------------------
// wxTabSpinBtn

wxTabSpinBtn::wxTabSpinBtn(pmTabCtrl* owner)
    : wxSpinButton(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                   owner->IsVertical() ? wxSP_VERTICAL : wxSP_HORIZONTAL, "wxSpinButton"),
      m_owner(owner)
{
    // Spin events and scroll events share this type; both carry the position in the int.
    Bind(wxEVT_SCROLL_THUMBTRACK, &wxTabSpinBtn::OnThumbTrack, this);
}

void wxTabSpinBtn::OnThumbTrack(wxCommandEvent& event)
{
    m_owner->SelectWithEvents(event.GetInt());
}

// ---------------------------------------------------------------------------------------------------
// pmTabCtrl: construction and simple answers

void pmTabCtrl::Init()
{
    m_selection = -1;
    m_spinButton = nullptr;
    m_scrollOffset = 0;
    m_firstVisible = 0;
    m_visibleEnd = 0;
    m_lastFullyVisible = 0;
    m_thickness = 0;
    m_fixedLength = 0;
    m_padding = wxSize(0, 0);
    m_imageList = nullptr;
    m_ownsImageList = false;
}

pmTabCtrl::~pmTabCtrl()
{
    if (m_ownsImageList)
        delete m_imageList;
}

bool pmTabCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
{
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    m_padding = GetDefaultPadding();
    SetInitialSize(size);
    m_lastClientSize = GetClientSize();
    return true;
}

wxDirection pmTabCtrl::GetDirection() const
{
    const long style = GetWindowStyleFlag();
    if (style & pmTAB_BOTTOM)
        return wxBOTTOM;
    if (style & pmTAB_RIGHT)
        return wxRIGHT;
    if (style & pmTAB_LEFT)
        return wxLEFT;
    return wxTOP;
}

bool pmTabCtrl::IsVertical() const
{
    const long style = GetWindowStyleFlag();
    return (style & (pmTAB_LEFT | pmTAB_RIGHT)) != 0 && (style & pmTAB_BOTTOM) == 0;
}

int pmTabCtrl::GetTabLength(int index) const
{
    if (HasFixedSizeTabs())
        return m_fixedLength;
    return IsValidIndex(index) ? m_lengths[index] : 0;
}

bool pmTabCtrl::TabHasImage(int index) const
{
    return IsValidIndex(index) && m_imageList && m_images[index] >= 0 &&
           m_images[index] < m_imageList->GetImageCount();
}

wxSize pmTabCtrl::GetTabSize(int index) const
{
    int width = 0, height = 0;
    GetTextExtent(IsValidIndex(index) ? m_labels[index] : wxString("X"), &width, &height);
    if (TabHasImage(index))
    {
        int imageWidth = 0, imageHeight = 0;
        m_imageList->GetSize(m_images[index], imageWidth, imageHeight);
        width += imageWidth + 5;
        height = std::max(height, imageHeight);
    }
    return wxSize(width + 2 * m_padding.x, height + 2 * m_padding.y);
}

int pmTabCtrl::GetItemImage(int index) const
{
    return IsValidIndex(index) ? m_images[index] : -1;
}

wxString pmTabCtrl::GetItemText(int index) const
{
    return IsValidIndex(index) ? m_labels[index] : wxString();
}

int pmTabCtrl::GetNextSelection(bool forward) const
{
    const int count = GetItemCount();
    if (count == 0)
        return -1;
    if (forward)
        return m_selection + 1 >= count ? 0 : m_selection + 1;
    return m_selection <= 0 ? count - 1 : m_selection - 1;
}

wxSize pmTabCtrl::GetStripSize() const
{
    const int areaThickness = m_thickness + GetSelectionInflation().y;
    return IsVertical() ? wxSize(areaThickness, 0) : wxSize(0, areaThickness);
}

// ---------------------------------------------------------------------------------------------------
// Geometry

int pmTabCtrl::ClientExtent() const
{
    const wxSize client = GetClientSize();
    return IsVertical() ? client.y : client.x;
}

bool pmTabCtrl::IsSpinShown() const
{
    return m_spinButton && m_spinButton->IsShown();
}

int pmTabCtrl::SpinExtent() const
{
    if (!IsSpinShown())
        return 0;
    const wxSize size = m_spinButton->GetSize();
    return IsVertical() ? size.y : size.x;
}

wxRect pmTabCtrl::GetTabArea() const
{
    if (GetItemCount() == 0)
        return wxRect();
    const wxSize client = GetClientSize();
    const int thickness = m_thickness + GetSelectionInflation().y;
    switch (GetDirection())
    {
    case wxBOTTOM:
        return wxRect(0, client.y - thickness, client.x, thickness);
    case wxLEFT:
        return wxRect(0, 0, thickness, client.y);
    case wxRIGHT:
        return wxRect(client.x - thickness, 0, thickness, client.y);
    default:
        return wxRect(0, 0, client.x, thickness);
    }
}

wxRect pmTabCtrl::GetTabsRect() const
{
    wxRect tabs = GetTabArea();
    const wxSize inflation = GetSelectionInflation();
    tabs.x += inflation.x;
    if (IsVertical())
        tabs.y += inflation.y;
    else
    {
        tabs.height -= inflation.y;
        if (GetDirection() == wxTOP)
            tabs.y += inflation.y;
    }
    return tabs;
}

int pmTabCtrl::LengthBefore(int index) const
{
    int total = 0;
    for (int i = 0; i < index && i < GetItemCount(); ++i)
        total += GetTabLength(i);
    return total;
}

// The rectangle of a tab whose near edge lies at start pixels along the strip from the tabs rectangle.
wxRect pmTabCtrl::TabRectAt(int index, int start) const
{
    const wxRect tabs = GetTabsRect();
    const int length = GetTabLength(index);
    if (IsVertical())
        return wxRect(tabs.x, tabs.y + start, m_thickness, length);
    return wxRect(tabs.x + start, tabs.y, length, m_thickness);
}

bool pmTabCtrl::GetItemRect(int index, wxRect& rect) const
{
    rect = IsValidIndex(index) ? TabRectAt(index, LengthBefore(index) - m_scrollOffset) : wxRect();
    return true;
}

void pmTabCtrl::GrowForTab(const wxSize& size)
{
    const bool vertical = IsVertical();
    m_thickness = std::max(m_thickness, vertical ? size.x : size.y);
    if (HasFixedSizeTabs())
        m_fixedLength = std::max(m_fixedLength, vertical ? size.y : size.x);
}

// ---------------------------------------------------------------------------------------------------
// Scrolling

void pmTabCtrl::ComputeVisibleRange()
{
    const int count = GetItemCount();
    const int extent = ClientExtent();
    const int nearEdge = IsVertical() ? GetTabsRect().y : GetTabsRect().x;
    int farEdge = nearEdge;
    m_visibleEnd = m_firstVisible;
    for (int i = m_firstVisible; i < count; ++i)
    {
        if (farEdge + GetTabLength(i) > extent)
            break;
        farEdge += GetTabLength(i);
        m_visibleEnd = i + 1;
    }
    m_lastFullyVisible = m_visibleEnd > m_firstVisible ? m_visibleEnd - 1 : m_firstVisible;
    // The last counted tab may still lie partly under the spin button.
    if (IsSpinShown() && m_visibleEnd > m_firstVisible && farEdge > extent - SpinExtent() &&
        m_lastFullyVisible > m_firstVisible)
        --m_lastFullyVisible;
}

void pmTabCtrl::UpdateScrolling()
{
    const int count = GetItemCount();
    if (count == 0)
    {
        m_firstVisible = m_visibleEnd = m_lastFullyVisible = 0;
        m_scrollOffset = 0;
        if (m_spinButton)
            m_spinButton->Hide();
        return;
    }
    m_firstVisible = std::min(m_firstVisible, count - 1);
    ComputeVisibleRange();
    // Scroll back while there is room, so a strip that fits again starts at its first tab.
    while (m_firstVisible > 0 && m_lastFullyVisible == count - 1)
    {
        --m_firstVisible;
        m_scrollOffset -= GetTabLength(m_firstVisible);
        ComputeVisibleRange();
    }
    if (m_firstVisible == 0 && m_lastFullyVisible == count - 1)
    {
        m_scrollOffset = 0;
        if (m_spinButton)
            m_spinButton->Hide();
        return;
    }
    if (!m_spinButton)
    {
        m_spinButton = new wxTabSpinBtn(this);
        m_spinButton->SetRange(0, count - 1);
        m_spinButton->SetValue(std::max(m_selection, 0));
    }
    PlaceSpinButton();
    m_spinButton->Show();
    m_spinButton->SetRange(0, count - 1);
    ComputeVisibleRange();
}

void pmTabCtrl::PlaceSpinButton()
{
    if (!m_spinButton)
        return;
    const wxSize spin = m_spinButton->GetSize();
    const wxRect area = GetTabArea();
    switch (GetDirection())
    {
    case wxRIGHT:
        m_spinButton->Move(area.x, area.y + area.height - spin.y - 1);
        break;
    case wxBOTTOM:
        m_spinButton->Move(area.x + area.width - spin.x - 1, area.y);
        break;
    default:
        m_spinButton->Move(area.x + area.width - spin.x - 1, area.y + area.height - spin.y - 1);
        break;
    }
}

void pmTabCtrl::ScrollToFirst(int index)
{
    m_firstVisible = index;
    m_scrollOffset = LengthBefore(index);
    ComputeVisibleRange();
    RefreshTabArea();
}

void pmTabCtrl::ScrollToLast(int index)
{
    const int room = ClientExtent() - SpinExtent();
    int first = index;
    int total = GetTabLength(index);
    while (first > 0 && total + GetTabLength(first - 1) <= room)
    {
        --first;
        total += GetTabLength(first);
    }
    ScrollToFirst(first);
}

// ---------------------------------------------------------------------------------------------------
// Repainting and layout

void pmTabCtrl::RefreshTab(int index)
{
    wxRect rect;
    GetItemRect(index, rect);
    if (index == m_selection)
        rect.Inflate(GetSelectionInflation());
    RefreshRect(rect);
}

void pmTabCtrl::RefreshTabArea()
{
    // One pixel more for the base line that runs just past the area.
    RefreshRect(GetTabArea().Inflate(1));
}

void pmTabCtrl::LayoutTabs()
{
    if (GetItemCount() == 0)
    {
        UpdateScrolling();
        Refresh();
        return;
    }
    RefreshTabArea();
    UpdateScrolling();
    if (m_selection >= 0 && IsSpinShown())
    {
        if (m_selection < m_firstVisible)
            ScrollToFirst(m_selection);
        else if (m_selection > m_lastFullyVisible)
            ScrollToLast(m_selection);
    }
}

// ---------------------------------------------------------------------------------------------------
// Changing tabs

int pmTabCtrl::SetSelection(int index)
{
    if (!IsValidIndex(index))
        return -1;
    if (index == m_selection)
        return index;
    const int old = m_selection;
    m_selection = index;
    if (IsValidIndex(old))
    {
        wxRect rect;
        GetItemRect(old, rect);
        RefreshRect(rect.Inflate(GetSelectionInflation()));
    }
    if (IsSpinShown())
        m_spinButton->SetValue(index);
    if (index < m_firstVisible)
        ScrollToFirst(index);
    else if (index > m_lastFullyVisible)
        ScrollToLast(index);
    else
        RefreshTab(index);
    return old;
}

void pmTabCtrl::ClearSelection()
{
    if (!IsValidIndex(m_selection))
        return;
    const int old = m_selection;
    m_selection = -1;
    wxRect rect;
    GetItemRect(old, rect);
    RefreshRect(rect.Inflate(GetSelectionInflation()));
}

void pmTabCtrl::SelectWithEvents(int index)
{
    if (!IsValidIndex(index) || index == m_selection)
        return;
    pmTabCtrlEvent event(pmEVT_TAB_SEL_CHANGING, GetId(), index, m_selection);
    event.SetEventObject(this);
    if (!GetEventHandler()->ProcessEvent(event) || event.IsAllowed())
    {
        SetSelection(index);
        event.SetEventType(pmEVT_TAB_SEL_CHANGED);
        GetEventHandler()->ProcessEvent(event);
    }
}

bool pmTabCtrl::SetItemText(int index, const wxString& text)
{
    if (!IsValidIndex(index))
        return false;
    if (m_labels[index] == text)
        return true;
    m_labels[index] = text;
    if (HasFixedSizeTabs())
    {
        RefreshTab(index);
        return true;
    }
    const int oldThickness = m_thickness;
    const wxSize size = GetTabSize(index);
    m_lengths[index] = IsVertical() ? size.y : size.x;
    GrowForTab(size);
    UpdateScrolling();
    if (m_thickness != oldThickness)
        LayoutTabs();
    else
        RefreshTabArea();
    return true;
}

bool pmTabCtrl::SetItemImage(int index, int image)
{
    if (!IsValidIndex(index) || !m_imageList || image >= m_imageList->GetImageCount())
        return false;
    const int old = m_images[index];
    if (old == image)
        return true;
    m_images[index] = image;
    if (old == -1 || image == -1)
    {
        // Gaining or losing an image changes the tab's length; measure it again so the label fits.
        if (!HasFixedSizeTabs())
        {
            const wxSize size = GetTabSize(index);
            m_lengths[index] = IsVertical() ? size.y : size.x;
            GrowForTab(size);
            UpdateScrolling();
        }
        RefreshTabArea();
    }
    else
        RefreshTab(index);
    return true;
}

void pmTabCtrl::SetPadding(const wxSize& padding)
{
    if (padding == m_padding)
        return;
    m_padding = padding;
    LayoutTabs();
}

void pmTabCtrl::SetItemSize(const wxSize& size)
{
    if (!HasFixedSizeTabs())
        return;
    const bool vertical = IsVertical();
    m_fixedLength = vertical ? size.y : size.x;
    m_thickness = vertical ? size.x : size.y;
}

void pmTabCtrl::SetImageList(wxImageList* list)
{
    if (m_ownsImageList && m_imageList != list)
        delete m_imageList;
    m_imageList = list;
    m_ownsImageList = false;
}

void pmTabCtrl::AssignImageList(wxImageList* list)
{
    SetImageList(list);
    m_ownsImageList = true;
}

bool pmTabCtrl::DeleteAllItems()
{
    m_labels.clear();
    m_images.clear();
    m_lengths.clear();
    m_selection = -1;
    UpdateScrolling();
    LayoutTabs();
    return true;
}

bool pmTabCtrl::InsertItem(int index, const wxString& text, int image)
{
    const int count = GetItemCount();
    if (index < 0 || index > count)
        return false;
    m_labels.Insert(text, index);
    m_images.Insert(image, index);
    const wxSize size = GetTabSize(index);
    GrowForTab(size);
    m_lengths.Insert(IsVertical() ? size.y : size.x, index);
    // The selected tab keeps its selection when a tab goes in before it.
    if (m_selection >= index)
        ++m_selection;
    UpdateScrolling();
    if (count > 0)
        RefreshTabArea();
    else
    {
        LayoutTabs();
        SetSelection(index);
    }
    return true;
}

bool pmTabCtrl::DeleteItem(int index)
{
    if (!IsValidIndex(index))
        return false;
    m_labels.RemoveAt(index);
    m_lengths.RemoveAt(index);
    m_images.RemoveAt(index);
    UpdateScrolling();
    const int count = GetItemCount();
    if (count == 0)
        m_selection = -1;
    else if (index == m_selection)
    {
        // The tab that took the index, or the new last one; SetSelection must see a change.
        m_selection = -1;
        SetSelection(std::min(index, count - 1));
    }
    else if (index < m_selection)
        --m_selection;
    LayoutTabs();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Events

void pmTabCtrl::OnSize(wxSizeEvent& event)
{
    const wxSize client = GetClientSize();
    if (client != m_lastClientSize)
    {
        m_lastClientSize = client;
        PlaceSpinButton();
        LayoutTabs();
    }
    event.Skip();
}

void pmTabCtrl::OnMove(wxMoveEvent& event)
{
    PlaceSpinButton();
    event.Skip();
}

void pmTabCtrl::OnLeftDown(wxMouseEvent& event)
{
    SelectWithEvents(HitTest(event.GetPosition()));
    event.Skip();
}

int pmTabCtrl::HitTest(const wxPoint& point) const
{
    if (!wxRect(GetClientSize()).Contains(point) || GetItemCount() == 0)
        return -1;
    const wxRect area = GetTabArea();
    switch (GetDirection())
    {
    case wxTOP:
        if (point.y >= area.GetBottom() + 1)
            return -1;
        break;
    case wxBOTTOM:
        if (point.y < area.y)
            return -1;
        break;
    case wxLEFT:
        if (point.x >= area.GetRight() + 1)
            return -1;
        break;
    default:
        if (point.x < area.x)
            return -1;
        break;
    }
    const bool vertical = IsVertical();
    int start = vertical ? area.y : area.x;
    for (int i = m_firstVisible; i < m_visibleEnd; ++i)
    {
        const int length = GetTabLength(i);
        const wxRect rect = vertical ? wxRect(area.x, start, area.width, length)
                                     : wxRect(start, area.y, length, area.height);
        if (rect.Contains(point))
            return i;
        start += length;
    }
    return -1;
}

wxSize pmTabCtrl::DoGetBestSize() const
{
    if (GetItemCount() > 0)
    {
        const wxRect area = GetTabArea();
        return wxSize(area.width, area.y + area.height);
    }
    return wxSize(GetClientSize().x, GetTabSize(-1).y + 4);
}

// ---------------------------------------------------------------------------------------------------
// Painting

wxBitmap pmTabCtrl::MakeTabBitmap(int index) const
{
    if (!TabHasImage(index))
        return wxNullBitmap;
    int width = 0, height = 0;
    m_imageList->GetSize(m_images[index], width, height);
    wxBitmap bitmap(width, height);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    m_imageList->Draw(m_images[index], dc, 0, 0, wxIMAGELIST_DRAW_TRANSPARENT);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void pmTabCtrl::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    if (GetItemCount() == 0)
        return;
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const wxRect area = GetTabArea();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(area.x, area.y + area.height, GetClientSize().x, area.y + area.height);

    if (IsSpinShown())
    {
        wxRect clip = area;
        if (IsVertical())
            clip.height -= m_spinButton->GetSize().y;
        else
            clip.width -= m_spinButton->GetSize().x;
        dc.SetClippingRegion(clip);
    }

    const wxDirection direction = GetDirection();
    auto drawOne = [&](int index) {
        wxRect rect;
        GetItemRect(index, rect);
        DrawTab(dc, rect, direction, m_labels[index], MakeTabBitmap(index),
                index == m_selection ? pmTAB_DRAW_SELECTED : 0, -1);
    };
    // The selected tab is drawn last, so it lies over its neighbours.
    for (int i = m_firstVisible; i < m_visibleEnd; ++i)
        if (i != m_selection)
            drawOne(i);
    if (m_selection >= m_firstVisible && m_selection < m_visibleEnd)
        drawOne(m_selection);
}

void pmTabCtrl::DrawTab(wxDC& dc, const wxRect& rect, wxDirection direction, const wxString& label,
                        const wxBitmap& bitmap, int flags, int accelerator)
{
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 1, wxPENSTYLE_SOLID));
    wxColour fill;
    if (flags & pmTAB_DRAW_SELECTED)
        fill = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    else
    {
        fill = GetBackgroundColour();
        if (!fill.IsOk())
            fill = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    }
    dc.SetBrush(wxBrush(fill));
    if (direction == wxTOP || direction == wxBOTTOM)
        dc.DrawRoundedRectangle(rect, 3);
    wxRect labelRect = rect;
    labelRect.Deflate(1);
    DrawTabLabel(dc, label, bitmap, labelRect, flags, wxALIGN_CENTRE, accelerator);
}

void pmTabCtrl::DrawTabLabel(wxDC& dc, const wxString& label, const wxBitmap& bitmap, const wxRect& rect,
                             int flags, int alignment, int accelerator)
{
    wxRect labelRect = rect;
    if (flags & pmTAB_DRAW_PRESSED)
    {
        accelerator = -1;
        if (!label.empty())
            labelRect.Offset(1, 1);
    }
    const wxColour foreground = dc.GetTextForeground();
    if (!label.empty() && (flags & pmTAB_DRAW_EMBOSSED))
    {
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
        wxRect raised = labelRect;
        raised.Offset(1, 1);
        dc.DrawLabel(label, wxNullBitmap, raised, alignment, accelerator);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    }
    if (flags & pmTAB_DRAW_FOCUS)
        labelRect.Deflate(2);
    dc.DrawLabel(label, bitmap, labelRect, alignment, accelerator);
    dc.SetTextForeground(foreground);
    if ((flags & pmTAB_DRAW_FOCUS) && !label.empty())
    {
        wxRect frame = labelRect;
        if (flags & pmTAB_DRAW_PRESSED)
            frame.Offset(-1, -1);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetLogicalFunction(wxAND_REVERSE);
        for (int x = frame.x; x <= frame.GetRight(); x += 2)
        {
            dc.DrawPoint(x, frame.y);
            dc.DrawPoint(x, frame.GetBottom());
        }
        for (int y = frame.y; y <= frame.GetBottom(); y += 2)
        {
            dc.DrawPoint(frame.x, y);
            dc.DrawPoint(frame.GetRight(), y);
        }
        dc.SetLogicalFunction(wxCOPY);
    }
}
