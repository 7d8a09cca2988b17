/*
 * Arranges an editor window and its bars inside a panel and paints what shows around them.
 * LayoutWindows places the bars, then gives the editor the whole remaining area or centres it as a
 * page, and records the outcome in m_editorRect and m_filled. PaintContainer relies on those two,
 * so a layout has to come before a paint that should show new settings. The plain setters only
 * store their values; a call to Update afterwards applies them.
 */
#include "controls/editorcontainer.h"

#include "controls/dropshadow.h"
#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "foundation/ui/displayscale.h"

#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>

wxIMPLEMENT_CLASS(wxEditorContainerWindow, wxPanel);

wxBEGIN_EVENT_TABLE(wxEditorContainerWindow, wxPanel)
    EVT_PAINT(wxEditorContainerWindow::OnPaint)
    EVT_SIZE(wxEditorContainerWindow::OnSize)
    EVT_ERASE_BACKGROUND(wxEditorContainerWindow::OnEraseBackground)
wxEND_EVENT_TABLE()

wxEditorContainerWindow::~wxEditorContainerWindow() = default;

// Has to run before Create, which stores the container flags that this resets. m_filled starts as
// true, so a paint before the first layout draws no page surround.
void wxEditorContainerWindow::Init()
{
    m_dropShadowRenderer = nullptr;
    m_backgroundColour = *wxWHITE;
    m_useBackgroundColour = true;
    m_editorWindow = nullptr;
    m_horizontalPageGap = 5;
    m_verticalPageGap = 5;
    m_maxPageWidth = 400;
    m_editorRect = wxRect(0, 0, 0, 0);
    m_neverCentre = false;
    m_useBestSize = false;
    m_filled = true;
    m_containerFlags = 0;
    m_borderStyle = 0;
    m_borderColour = wxGetThemedBorderColour();
    m_separatorColour = wxColour(172, 168, 153);
}

bool wxEditorContainerWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style, int containerFlags)
{
    // Stored before the window exists, because a size event during creation can already reach
    // LayoutWindows, which reads the flags.
    m_containerFlags = containerFlags;
    // A centred page moves when the width changes, and its frame and surround with it; repainting
    // only the newly exposed parts would leave traces of the old position.
    if (!(containerFlags & wxEDITOR_CONTAINER_NO_FULL_REPAINT))
        style |= wxFULL_REPAINT_ON_RESIZE;
    return wxPanel::Create(parent, id, pos, size, style, "panel");
}

void wxEditorContainerWindow::InitBorderStyle()
{
    // Assigns the whole style, so an outer border bit set earlier is lost; add that bit after this
    // call.
    m_borderStyle = wxGetDefaultThemedBorder() == wxBORDER_SIMPLE ? wxEDITOR_CONTAINER_BORDER_SIMPLE
                                                                  : wxEDITOR_CONTAINER_BORDER_THEME;
    m_borderColour = wxGetThemedBorderColour();
}

bool wxEditorContainerWindow::AddBar(wxWindow* bar, bool layoutNow)
{
    if (bar && !HasBar(bar))
        m_bars.Append(bar);
    if (bar)
    {
        // The layout keeps each bar's own height, and a bar made at the toolkit's default size is only a
        // few pixels high: its tools would be laid out out of sight and out of reach of the mouse.
        bar->InvalidateBestSize();
        // Only grows the bar: one 8 pixels high that needs 26 becomes 26, while one of 40 keeps
        // its height. The width is left to the layout.
        const wxSize size = bar->GetSize();
        const int needed = bar->GetBestSize().y;
        if (size.y < needed)
            bar->SetSize(size.x, needed);
    }
    if (layoutNow)
        LayoutWindows();
    return true;
}

bool wxEditorContainerWindow::RemoveBar(wxWindow* bar, bool destroy, bool layoutNow)
{
    // The list drops the bar before the window can be destroyed, so the layout below never meets a
    // dead pointer. Without destroy the window lives on under its parent.
    if (!bar || !m_bars.DeleteObject(bar))
        return false;
    if (destroy)
        bar->Destroy();
    if (layoutNow)
        LayoutWindows();
    return true;
}

// No layout runs here, so the editor keeps its old place until the caller starts one.
bool wxEditorContainerWindow::ClearBars(bool destroy)
{
    while (!m_bars.IsEmpty())
    {
        wxWindow* bar = m_bars.GetFirst()->GetData();
        m_bars.DeleteNode(m_bars.GetFirst());
        if (destroy)
            bar->Destroy();
    }
    return true;
}

bool wxEditorContainerWindow::HasBar(wxWindow* bar) const
{
    return m_bars.Find(bar) != nullptr;
}

int wxEditorContainerWindow::GetShownBarsHeight() const
{
    int height = 0;
    for (wxWindow* bar : m_bars)
        if (bar->IsShown() && !IsBarInsideEditor(bar))
            height += bar->GetSize().y;
    return height;
}

wxWindow* wxEditorContainerWindow::GetBar(int index) const
{
    if (index < 0 || index >= GetBarCount())
        return nullptr;
    return m_bars.Item(size_t(index))->GetData();
}

void wxEditorContainerWindow::ShowEditor(bool show)
{
    if (m_editorWindow)
        m_editorWindow->Show(show);
    LayoutWindows();
}

wxSize wxEditorContainerWindow::GetEditorBestSize()
{
    wxCHECK_MSG(m_editorWindow, wxDefaultSize, "the editor container has no editor");
    // Measure from the scroll origin, so that the answer does not depend on where the user is.
    auto* scrolled = qmDynamicCast<wxScrolledWindow>(m_editorWindow);
    wxPoint viewStart;
    if (scrolled)
    {
        // GetViewStart and Scroll both use scroll units, so the position can be handed back
        // unchanged after measuring.
        viewStart = scrolled->GetViewStart();
        if (viewStart != wxPoint(0, 0))
            scrolled->Scroll(0, 0);
    }
    m_editorWindow->InvalidateBestSize();
    const wxSize best = m_editorWindow->GetBestSize();
    if (scrolled && viewStart != wxPoint(0, 0))
        scrolled->Scroll(viewStart.x, viewStart.y);
    return best;
}

wxSize wxEditorContainerWindow::GetEditorMinSize()
{
    return GetEditorBestSize();
}

// A positive width forces the centred layout, even in a pane set never to centre; zero means no
// side area.
wxSize wxEditorContainerWindow::GetEditorMargins()
{
    return wxSize(0, 0);
}

// Called only for a centred editor, and before the editor window itself is moved.
void wxEditorContainerWindow::OnEditorPositioned(wxRect& WXUNUSED(sideArea)) {}

// Works inwards from the edge: bars, separator, then the editor in what is left. Throughout, top
// is the first free row and remaining the number of free rows.
void wxEditorContainerWindow::LayoutWindows()
{
    const wxSize client = GetClientSize();
    const int width = client.x;
    int top = GetClientAreaOrigin().y;
    int remaining = client.y;
    const bool barsAtBottom = (m_containerFlags & wxEDITOR_CONTAINER_BARS_AT_BOTTOM) != 0;

    bool containerBarShown = false;
    for (wxWindow* bar : m_bars)
    {
        if (!bar->IsShown() || IsBarInsideEditor(bar))
            continue;
        const int height = bar->GetSize().y;
        containerBarShown = true;
        if (barsAtBottom)
        {
            // With 300 rows and bars of 30 and 20, the first bar goes to row 270 and the second to
            // 250.
            remaining -= height;
            bar->SetSize(0, top + remaining, width, height, wxSIZE_AUTO);
        }
        else
        {
            bar->SetSize(0, top, width, height, wxSIZE_AUTO);
            top += height;
            remaining -= height;
        }
    }

    const bool outer = (m_borderStyle & wxEDITOR_CONTAINER_BORDER_OUTER) != 0;
    const int edge = outer ? 2 : 0;
    // The outer border takes a pixel on each side, so a pane 402 wide with that border still fits
    // a maximum page width of 400.
    const bool fits = m_neverCentre || width - edge <= m_maxPageWidth;

    if (containerBarShown && ((m_containerFlags & wxEDITOR_CONTAINER_SEPARATOR)
                              || ((m_containerFlags & wxEDITOR_CONTAINER_SEPARATOR_WHEN_CENTRED) && !fits)))
    {
        if (!barsAtBottom)
            top += 1;
        // The line costs one row either way, but the editor starts lower only when the bars are
        // above it.
        remaining -= 1;
    }

    if (!m_editorWindow)
    {
        m_filled = false;
        return;
    }

    const wxSize margins = GetEditorMargins();
    wxRect rect;
    if (margins.x <= 0 && fits)
    {
        rect = wxRect(0, top, width, wxMax(1, remaining));
        if (outer)
            rect = wxRect(1, top + 1, width - 2, wxMax(1, remaining) - 2);
        m_filled = true;
    }
    else
    {
        const int sideWidth = wxMax(0, margins.x);
        const int divisions = margins.x > 0 ? 3 : 2;
        const int roomWidth = width - m_horizontalPageGap * divisions - sideWidth - edge;
        const int roomHeight = wxMax(1, remaining - 2 * m_verticalPageGap - edge);
        int pageWidth, pageHeight;
        if (m_useBestSize)
        {
            // The best size is cut to the available room; the maximum page width plays no part in
            // this branch.
            const wxSize best = GetEditorBestSize();
            pageWidth = wxMin(best.x, roomWidth);
            pageHeight = wxMin(best.y, roomHeight);
        }
        else
        {
            pageWidth = wxMin(roomWidth, m_maxPageWidth);
            pageHeight = roomHeight;
        }
        // A pane too narrow for its side area would give a negative width.
        pageWidth = wxMax(1, pageWidth);
        pageHeight = wxMax(1, pageHeight);
        // The free width is split into equal gaps. At width 800 with a page of 400, no outer
        // border and no side area, gap and x are both 200. A side area of 100 makes three gaps of
        // (800 - 400 - 100) / 3 = 100: the area starts at 100 and the page at 100 * 2 + 100 = 300.
        const int gap = (width - pageWidth - sideWidth - edge) / divisions;
        const int x = gap * (divisions - 1) + sideWidth;
        const int y = top + (remaining - pageHeight) / 2;
        rect = wxRect(x, y, pageWidth, pageHeight);
        wxRect sideArea(gap, y, margins.x, margins.y);
        OnEditorPositioned(sideArea);
        m_filled = false;
    }

    m_editorRect = rect;
    if (m_editorWindow->GetRect() != rect)
        m_editorWindow->SetSize(rect.x, rect.y, rect.width, rect.height, wxSIZE_AUTO);
    PlaceBarsInsideEditor();
}

bool wxEditorContainerWindow::IsBarInsideEditor(const wxWindow* bar) const
{
    return m_editorWindow && bar->GetParent() == m_editorWindow;
}

// Needs an editor window, which LayoutWindows has checked before calling. The bars cover the top
// of the editor's client area; the editor is not made smaller for them.
void wxEditorContainerWindow::PlaceBarsInsideEditor()
{
    // Only once the editor has its new size: its client width from before would leave a bar cut off
    // or sticking out after every resize.
    const int width = m_editorWindow->GetClientSize().x;
    int top = m_editorWindow->GetClientAreaOrigin().y;
    for (wxWindow* bar : m_bars)
    {
        if (!bar->IsShown() || !IsBarInsideEditor(bar))
            continue;
        const int height = bar->GetSize().y;
        bar->SetSize(0, top, width, height, wxSIZE_AUTO);
        top += height;
    }
}

void wxEditorContainerWindow::SetFocus()
{
    if (!IsShown())
        return;
    // A disabled editor cannot take the focus, so the panel's own handling steps in.
    if (m_editorWindow && m_editorWindow->IsEnabled())
        m_editorWindow->SetFocus();
    else
        wxPanel::SetFocus();
}

// Unlike wxWindow::Update, which paints pending areas at once, this lays out and only marks the
// window for a later paint.
void wxEditorContainerWindow::Update()
{
    LayoutWindows();
    Refresh(true);
}

void wxEditorContainerWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // A paint handler has to create its wxPaintDC even when little is drawn; on Windows the area
    // would otherwise stay invalid and paint events would keep coming.
    wxPaintDC dc(this);
    PaintContainer(dc);
}

void wxEditorContainerWindow::PaintContainer(wxDC& dc)
{
    const wxSize client = GetClientSize();
    const wxPoint origin = GetClientAreaOrigin();

    // A filling editor covers this area, so surround, shadow and page frame are left out.
    if (!m_filled)
    {
        if (m_useBackgroundColour)
        {
            dc.SetPen(wxPen(m_backgroundColour, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(wxBrush(m_backgroundColour, wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(origin, client);
        }
        else if (m_backgroundBitmap.IsOk())
        {
            const int tileWidth = m_backgroundBitmap.GetWidth(), tileHeight = m_backgroundBitmap.GetHeight();
            if (tileWidth > 0 && tileHeight > 0)
                for (int y = origin.y; y < origin.y + client.y; y += tileHeight)
                    for (int x = origin.x; x < origin.x + client.x; x += tileWidth)
                        dc.DrawBitmap(m_backgroundBitmap, x, y, true);
        }

        // Comes after the surround, which would otherwise paint over the shadow or frame.
        if (m_dropShadowRenderer && m_dropShadowRenderer->IsReady())
            m_dropShadowRenderer->Draw(m_editorRect, dc);
        else if (m_borderStyle & (wxEDITOR_CONTAINER_BORDER_SIMPLE | wxEDITOR_CONTAINER_BORDER_THEME))
        {
            const wxColour colour = m_borderColour.IsOk() ? m_borderColour
                                                          : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
            dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            wxRect frame = m_editorRect;
            // The frame lies one pixel outside the editor, whose window would hide it otherwise:
            // (200, 35, 400, 590) becomes (199, 34, 402, 592).
            frame.Inflate(1, 1);
            dc.DrawRectangle(frame);
        }
    }

    wxWindow* lastBar = nullptr;
    for (wxWindow* bar : m_bars)
        if (bar->IsShown())
            lastBar = bar;

    const bool barsAtBottom = (m_containerFlags & wxEDITOR_CONTAINER_BARS_AT_BOTTOM) != 0;
    if (lastBar && ((m_containerFlags & wxEDITOR_CONTAINER_SEPARATOR)
                    || ((m_containerFlags & wxEDITOR_CONTAINER_SEPARATOR_WHEN_CENTRED) && !m_filled)))
    {
        const wxRect barRect = lastBar->GetRect();
        // Below a bar at row 0 with height 30 the line is on row 30; above a bottom bar at row 270
        // it is on row 269.
        const int y = barsAtBottom ? barRect.y - 1 : barRect.y + barRect.height;
        dc.SetPen(wxPen(m_separatorColour, 1, wxPENSTYLE_SOLID));
        dc.SetLogicalFunction(wxCOPY);
        dc.DrawLine(origin.x, y, origin.x + client.x, y);
    }

    if (m_borderStyle & wxEDITOR_CONTAINER_BORDER_OUTER)
    {
        wxRect frame(0, 0, client.x, client.y);
        if (lastBar)
        {
            const wxRect barRect = lastBar->GetRect();
            if (barsAtBottom)
                frame.height = barRect.y;
            else
            {
                // The bar stays outside the frame: when it ends at row 30 of 300, the frame starts
                // there and is 270 high.
                frame.y = barRect.y + barRect.height;
                frame.height = client.y - frame.y;
            }
        }
        dc.SetPen(wxPen(m_separatorColour, 1, wxPENSTYLE_SOLID));
        dc.SetLogicalFunction(wxCOPY);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(frame);
    }
}

void wxEditorContainerWindow::OnSize(wxSizeEvent& WXUNUSED(event))
{
    LayoutWindows();
}

// Handling the event without skipping it stops the default erase, which would flicker before
// PaintContainer draws.
void wxEditorContainerWindow::OnEraseBackground(wxEraseEvent& WXUNUSED(event)) {}
