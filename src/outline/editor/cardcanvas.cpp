/*
 * Works out the size, scroll position and background of the scrolling canvas that shows one level
 * of an outline. The document is reached through the outline window and its view on each call and
 * may be null, so methods test for it before use. Card and column positions are pixels in the
 * whole scrolled area, while scroll positions are counted in units. CalcVirtualSize feeds
 * UpdateScrollbars and also limits how far the scrolling methods go. Those methods read the units
 * that UpdateScrollbars has set, and a horizontal unit of 0 marks the wrapped layout or a canvas
 * with nothing to show.
 */
#include "outline/editor/cardcanvas.h"
#include "foundation/kindcast.h"

#include "foundation/ui/helppopup.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "toolhost/plotweavevisualproperties.h"
#include "outline/model/outlinemodel.h"
#include "outline/cards/editwindows.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include "outline/editor/dragimage.h"
#include <wx/menu.h>
#include <wx/settings.h>

namespace
{
// The background of a canvas without a document.
const wxColour kCardCanvasDefaultBackground(90, 144, 218);

wxColour CardCanvasBackground(qmPlotweaveDocument* document)
{
    if (document)
    {
        const wxColour colour = document->GetVisualProperties().m_backgroundColour;
        // A document may hold an unset colour; it then gets the same default as a canvas without a
        // document.
        if (colour.IsOk())
            return colour;
    }
    return kCardCanvasDefaultBackground;
}

wxString CardCanvasHelpText(const wxString& body)
{
    qmHelpPopupText help(_("Plotweave editor window"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(body);
    help.AddHelpLink(1012);
    return help.ToHtml();
}
} // namespace

// Takes the document's own appearance first, then the services' default, then a built-in one, so
// callers get a usable reference even with no document and no settings.
const qmPlotweaveVisualProperties& qmCanvasAppearance(qmPlotweaveDocument* document)
{
    if (document)
        return document->GetVisualProperties();
    if (const qmPlotweaveVisualProperties* defaults = qmGetPlotweaveServices().GetDefaultVisualProperties())
        return *defaults;
    // Static because a reference to it is returned; a plain local would be gone by the time the
    // caller used it.
    static const qmPlotweaveVisualProperties builtIn;
    return builtIn;
}

// Turns a rectangle with negative extents, as a drag up or to the left gives, into the same area
// with positive ones. For example x 100 with width -30 becomes x 70 with width 30.
wxRect qmNormalisedRect(const wxRect& rect)
{
    wxRect normalised = rect;
    if (normalised.width < 0)
    {
        normalised.x += normalised.width;
        normalised.width = -normalised.width;
    }
    if (normalised.height < 0)
    {
        normalised.y += normalised.height;
        normalised.height = -normalised.height;
    }
    return normalised;
}

// Returns true only when the bitmap was made anew, in which case its former contents are lost and
// must be drawn again. An empty size leaves the buffer alone and gives false.
bool qmGrowBackBuffer(wxBitmap& buffer, const wxSize& size)
{
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return false;
    if (buffer.IsOk() && buffer.GetWidth() >= size.GetWidth() && buffer.GetHeight() >= size.GetHeight())
        return false;
    // Each side keeps the larger of old and wanted, so the buffer never shrinks: 800 by 300 asked
    // for 500 by 600 becomes 800 by 600. Changing back and forth between two window shapes thus
    // stops creating bitmaps once both fit.
    const int width = std::max(size.GetWidth(), buffer.IsOk() ? buffer.GetWidth() : 0);
    const int height = std::max(size.GetHeight(), buffer.IsOk() ? buffer.GetHeight() : 0);
    buffer.Create(width, height);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// qmPlotweaveEditorWindow

wxBEGIN_EVENT_TABLE(qmPlotweaveEditorWindow, wxScrolledWindow)
    EVT_PAINT(qmPlotweaveEditorWindow::OnPaint)
    EVT_SIZE(qmPlotweaveEditorWindow::OnSize)
    EVT_CHAR(qmPlotweaveEditorWindow::OnKeyDown)
    EVT_IDLE(qmPlotweaveEditorWindow::OnIdle)
    EVT_TIMER(wxID_ANY, qmPlotweaveEditorWindow::OnWakeTimer)
    EVT_UPDATE_UI_RANGE(4630, 4631, qmPlotweaveEditorWindow::OnUpdateCommand)
    EVT_UPDATE_UI_RANGE(4633, 4634, qmPlotweaveEditorWindow::OnUpdateCommand)
    EVT_UPDATE_UI_RANGE(4636, 4641, qmPlotweaveEditorWindow::OnUpdateCommand)
    EVT_UPDATE_UI_RANGE(4646, 4649, qmPlotweaveEditorWindow::OnUpdateCommand)
    EVT_UPDATE_UI(4668, qmPlotweaveEditorWindow::OnUpdateCommand)
    EVT_UPDATE_UI(4671, qmPlotweaveEditorWindow::OnUpdateCommand)
    EVT_UPDATE_UI(5037, qmPlotweaveEditorWindow::OnUpdateCommand)
    EVT_MOUSE_EVENTS(qmPlotweaveEditorWindow::OnMouseEvent)
    EVT_MOUSE_CAPTURE_CHANGED(qmPlotweaveEditorWindow::OnCaptureChanged)
    EVT_MOUSE_CAPTURE_LOST(qmPlotweaveEditorWindow::OnCaptureLost)
    EVT_CONTEXT_MENU(qmPlotweaveEditorWindow::OnContextMenu)
wxEND_EVENT_TABLE()

qmPlotweaveEditorWindow::qmPlotweaveEditorWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent, wxWindowID id,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL | wxWANTS_CHARS),
      m_outlineWindow(outlineWindow), m_wakeTimer(this)
{
    // With this style the system does not erase the background before painting, which avoids
    // flicker but leaves the paint handler to cover the whole exposed area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_HAND));
    ApplyBackgroundColour();
    EnsureBuffer();
    SetHelpText(CardCanvasHelpText(_("Add cards to this window to create your story.")));
    BuildContextMenu();
}

qmPlotweaveEditorWindow::~qmPlotweaveEditorWindow()
{
    m_wakeTimer.Stop();
    // wxWidgets requires that a window no longer holds the mouse capture when it is destroyed.
    ReleaseMouseIfCaptured();
    // A drag may still be under way. The cards are not owned here, so their drawn flag is set
    // again before the window lets go of them.
    for (qmPlotweaveCard* card : m_draggedCards)
        card->SetDrawn(true);
    delete m_dragImage;
    delete m_contextMenu;
    delete m_linkMenu;
}

// Shows the sheet's first level; a null sheet leaves the canvas without a level.
void qmPlotweaveEditorWindow::SetSheet(qmPlotweaveSheet* sheet)
{
    m_sheet = sheet;
    SetLevel(sheet ? sheet->GetFirstLevel() : nullptr);
}

void qmPlotweaveEditorWindow::SetLevel(qmPlotweaveLevel* level)
{
    // Stored before the layout, because LayoutColumns is handed this window and anything it asks
    // must be answered for the new level. Without a document the level is kept but not laid out.
    m_level = level;
    if (qmPlotweaveDocument* document = GetDocument(); document && level)
        level->LayoutColumns(document, this, false);
}

qmPlotweaveView* qmPlotweaveEditorWindow::GetView() const
{
    return m_outlineWindow ? m_outlineWindow->GetView() : nullptr;
}

qmPlotweaveDocument* qmPlotweaveEditorWindow::GetDocument() const
{
    qmPlotweaveView* view = GetView();
    return view ? view->GetPlotweaveDocument() : nullptr;
}

qmPlotweaveTracksLabelWindow* qmPlotweaveEditorWindow::GetTracksLabelWindow() const
{
    // The canvas sits directly in the splitter that also holds the track labels; under another
    // parent the result is null, and callers must allow for that.
    auto* splitter = dynamic_cast<qmPlotweaveEditorAndLabelWindow*>(GetParent());
    return splitter ? splitter->GetLabelWindow() : nullptr;
}

qmPlotweaveContainerWindow* qmPlotweaveEditorWindow::GetContainerWindow() const
{
    // The container is the grandparent, one step above the splitter.
    return GetParent() ? qmDynamicCast<qmPlotweaveContainerWindow>(GetParent()->GetParent()) : nullptr;
}

wxColour qmPlotweaveEditorWindow::CalcBackgroundColour(qmPlotweaveDocument* document)
{
    return CardCanvasBackground(document);
}

void qmPlotweaveEditorWindow::ApplyBackgroundColour()
{
    // The window keeps the colour it is given, so this has to be called again after the document
    // or its background colour changes.
    SetBackgroundColour(CardCanvasBackground(GetDocument()));
}

// The size in pixels of the whole scrolled area, or 0 by 0 without a document or level.
// UpdateScrollbars turns it into scroll units.
wxSize qmPlotweaveEditorWindow::CalcVirtualSize() const
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level)
        return wxSize(0, 0);
    const int cardWidth = document->GetVisualProperties().GetCardWidth();
    const int cardHeight = document->GetVisualProperties().GetCardHeight();
    // The lowest bit of the layout mode selects the wrapped layout. It has no horizontal extent,
    // so the width is 0; the height stacks the rows with 4 pixels for each and 16 over. Three rows
    // of 200 pixels give 3 * 204 + 16 = 628.
    if (document->GetVisualProperties().GetLayoutMode() & 1)
        return wxSize(0, m_level->GetLayoutRows() * (m_level->CalcTracksHeight(document) + 4) + 16);
    const int last = m_level->GetColumns().GetCount() - 1;
    const qmPlotweaveColumn* column = m_level->GetColumns().GetColumn(last);
    // The right edge of the last column; a negative column width counts as 0. One more card width
    // and 20 pixels are added below, leaving free room after the last column.
    const int right = column ? column->GetX() + std::max(0, document->GetColumnWidth(m_level, last)) : 0;
    // The lowest row is the master track when that is shown, otherwise the last shown track. Half
    // a card height is added to its position to reach the bottom of its cards.
    const int centre = qmPlotweaveDocument::ShowMasterTrack()
                           ? document->CalcTrackY(m_level, 0, true)
                           : document->CalcTrackY(m_level, m_level->GetLastShownTrackRow(), false);
    return wxSize(right + cardWidth + 20, centre + cardHeight / 2 + 20);
}

int qmPlotweaveEditorWindow::GetScrollUnit()
{
    // Kept at 1 or more, since UpdateScrollbars divides by it.
    return int(std::max(1L, qmGetPlotweaveServices().ReadSettingLong(wxT("Pixels per scroll increment"), 1)));
}

// Has to run again whenever the size from CalcVirtualSize changes, because the scroll range is not
// derived from it anywhere else here.
void qmPlotweaveEditorWindow::UpdateScrollbars()
{
    EnableScrolling(true, true);
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level || !m_sheet)
    {
        // All zeros take the scrollbars away and set both units to 0, which the scrolling methods
        // take as nothing to scroll.
        SetScrollbars(0, 0, 0, 0);
        return;
    }
    const int unit = GetScrollUnit();
    const bool wrap = document->GetVisualProperties().GetLayoutMode() & 1;
    const wxSize size = CalcVirtualSize();
    // Read before the call below and passed back to it, so that the view keeps its place when only
    // the range changes.
    const wxPoint start = GetViewStart();
    // Unit counts rounded half up.
    SetScrollbars(wrap ? 0 : unit, unit, (size.GetWidth() + unit / 2) / unit, (size.GetHeight() + unit / 2) / unit,
                  start.x, start.y, true);
}

wxPoint qmPlotweaveEditorWindow::GetScrollOrigin() const
{
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint start = GetViewStart();
    // A unit of 0 or less counts as 1.
    return wxPoint(start.x * std::max(1, unitX), start.y * std::max(1, unitY));
}

void qmPlotweaveEditorWindow::RefreshCardArea(const wxRect& rect, bool erase)
{
    // The model's card refresh has already taken the scroll origin off.
    RefreshRect(rect, erase);
}

void qmPlotweaveEditorWindow::EnsureCardVisible(qmPlotweaveCard* card)
{
    EnsureCardVisible(card, false);
}

namespace
{
// Pixels to scroll units, rounded half up.
int CardCanvasUnits(int pixels, int unit)
{
    return unit > 0 ? (pixels + unit / 2) / unit : 0;
}
} // namespace

// Scrolls only along an axis on which the card sticks out of the visible area, and does nothing if
// it is wholly in view. The master row flag chooses which of the card's rectangles is meant.
void qmPlotweaveEditorWindow::EnsureCardVisible(qmPlotweaveCard* card, bool inMasterRow)
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level || !card)
        return;
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxRect rect = card->GetRect(document, m_level, inMasterRow);
    const wxRect visible = GetVisibleRect();
    const wxSize virtualSize = CalcVirtualSize();
    const wxSize client = GetClientSize();
    const wxPoint start = GetViewStart();
    int newX = start.x;
    int newY = start.y;
    // The card's left edge is brought to 14 pixels from the window's left, within the scroll
    // range. With x 500, a virtual width of 2000, a client width of 800 and a unit of 10,
    // min(1200, 486) is 486, which rounds to unit 49. The outer max keeps the target at 0 when the
    // content is narrower than the window.
    if (unitX > 0 && (rect.GetLeft() < visible.GetLeft() || rect.GetRight() > visible.GetRight()))
        newX = CardCanvasUnits(std::max(0, std::min(virtualSize.GetWidth() - client.GetWidth(), rect.x - 14)), unitX);
    if (unitY > 0 && (rect.GetTop() < visible.GetTop() || rect.GetBottom() > visible.GetBottom()))
        newY =
            CardCanvasUnits(std::max(0, std::min(virtualSize.GetHeight() - client.GetHeight(), rect.y - 10)), unitY);
    if (newX == start.x && newY == start.y)
        return;
    Scroll(newX, newY);
    // The labels stand beside the tracks, so only a vertical move makes them out of date.
    if (newY != start.y)
    {
        if (qmPlotweaveTracksLabelWindow* labels = GetTracksLabelWindow())
            labels->Refresh();
    }
}

// Picks the shown column to begin with for a canvas position x. With shown columns at 0, 200 and
// 400, x 250 gives index 1, while x 200 gives index 0, because a column starting exactly at x is
// not yet passed. Without columns the result is 0, which is then no valid index.
int qmPlotweaveEditorWindow::FindVisibleColumn(int x) const
{
    if (!m_level || m_level->GetColumns().GetCount() == 0)
        return 0;
    const qmPlotweaveColumns& columns = m_level->GetColumns();
    const int count = columns.GetCount();
    // The first column whose left edge is at or right of x. Column x values never decrease (hidden
    // columns take no room), so a bisection finds it.
    int low = 0;
    int high = count;
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        const qmPlotweaveColumn* column = columns.GetColumn(middle);
        if (column && column->GetX() >= x)
            high = middle;
        else
            low = middle + 1;
    }
    // A shown column before it qualifies through its next shown column, which is at or right of x; so
    // the answer is the last shown column before it, or else the first shown column from it on.
    int before = -1;
    for (int index = low - 1; index >= 0 && before < 0; --index)
        if (const qmPlotweaveColumn* column = columns.GetColumn(index); column && column->IsShown())
            before = index;
    int after = -1;
    for (int index = low; index < count && after < 0; ++index)
        if (const qmPlotweaveColumn* column = columns.GetColumn(index); column && column->IsShown())
            after = index;
    if (before >= 0 && after >= 0)
        return before;
    // No shown column follows, so the last shown one is taken if it starts at most 1000 pixels
    // left of x; beyond that the last index is returned, even if that column is hidden.
    if (before >= 0)
        return columns.GetColumn(before)->GetX() + 1000 >= x ? before : count - 1;
    return after >= 0 ? after : count - 1;
}

bool qmPlotweaveEditorWindow::IsRectVisible(const wxRegion& update, const wxRect& rect, const wxRect& visible)
{
    wxRect window(rect);
    // The update region is in window coordinates and the rectangle in canvas ones, so the scroll
    // origin is taken off first: with the view at x 300, a card at 350 is tested at 50. The second
    // test compares two canvas rectangles and needs no shift.
    window.Offset(-visible.GetPosition());
    return update.Contains(window) != wxOutRegion || rect.Intersects(visible);
}

void qmPlotweaveEditorWindow::ScrollToColumn(int column)
{
    const qmPlotweaveColumn* target = m_level ? m_level->GetColumns().GetColumn(column) : nullptr;
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint start = GetViewStart();
    // With no such column, or no horizontal scrolling, the position stays as it is.
    if (!target || unitX <= 0)
    {
        Scroll(start.x, start.y);
        return;
    }
    const int farthest = std::max(0, CalcVirtualSize().GetWidth() - GetClientSize().GetWidth());
    // Uses the same 14 pixel margin and limits as EnsureCardVisible, but scrolls even if the
    // column is already in view.
    Scroll(CardCanvasUnits(std::max(0, std::min(farthest, target->GetX() - 14)), unitX), start.y);
}

// Goes to the far left or far right and in either case back to the top. In the wrapped layout,
// where the horizontal unit is 0, both directions lead to the top left.
void qmPlotweaveEditorWindow::ScrollToEdge(bool toStart)
{
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitX <= 0)
    {
        Scroll(0, 0);
        return;
    }
    const int farthest = std::max(0, CalcVirtualSize().GetWidth() - GetClientSize().GetWidth());
    Scroll(toStart ? 0 : CardCanvasUnits(farthest, unitX), 0);
}

// The part of the canvas now in view, in the same coordinates as the card rectangles, so the two
// can be compared directly.
wxRect qmPlotweaveEditorWindow::GetVisibleRect() const
{
    return wxRect(GetScrollOrigin(), GetClientSize());
}
