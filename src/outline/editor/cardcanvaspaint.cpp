// Painting of the card canvas: background, track bands, column lines, column headers and cards.
//
// Only what can reach into the visible rectangle is drawn, so that a level of thousands of cards paints
// as fast as a small one: the columns to visit are found by bisection over the column x values (without
// wrap) or over the wrapped rows' tops (with wrap), both of which never decrease from the first column
// to the last; no card of a column outside that range is looked at.
#include "outline/editor/cardcanvas.h"

#include "controls/colourswatch.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "projects/frameworkutils.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include "outline/editor/dragimage.h"

namespace
{
// The thickness of a track band.
const int CanvasPaintBandThickness = 6;
// Pixels between a column's x and its right edge beyond the cards: lines sit at right edge - 7.
const int CanvasPaintColumnGap = 14;
const int CanvasPaintCollapsedWidth = 30;

// Half of v rounded half up, also for negative v (a label wider than its box).
int CanvasPaintHalfUp(int v)
{
    const int twice = v + 1;
    return twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
}


// The width a column takes in the layout: the collapsed placeholder's, none when hidden, else its cards'.
int CanvasPaintLayoutWidth(const qmPlotweaveColumn* column, int cardWidth)
{
    if (column->GetCollapsedMarker() != -1)
        return CanvasPaintCollapsedWidth;
    if (!column->IsShown())
        return 0;
    return (cardWidth + CanvasPaintColumnGap) * column->GetSubcolumns();
}

// The label of the parent level's column that holds the child column, as its section bar shows it.
wxString CanvasPaintSectionLabel(const qmPlotweaveSheet* sheet, const qmPlotweaveLevel* parent, int parentColumn)
{
    const qmPlotweaveColumn* column = parent->GetColumns().GetColumn(parentColumn);
    if (!column)
        return wxString();
    const int number = sheet->GetSectionNumber(parent, parentColumn) + 1;
    return sheet->GetStructureDefinition().GetLevelLabel(parent->GetLevelNumber(), number, column, false);
}

void CanvasPaintClippedText(wxDC& dc, const wxString& text, const wxRect& clip, int x, int y)
{
    dc.SetClippingRegion(clip);
    dc.DrawText(text, x, y);
    dc.DestroyClippingRegion();
}
} // namespace

void qmPlotweaveEditorWindow::EnsureBuffer(const wxSize& size)
{
    // A new buffer holds nothing yet: everything is drawn again.
    if (qmGrowBackBuffer(m_backBuffer, size == wxDefaultSize ? GetClientSize() : size))
        m_allContentStale = true;
}

void qmPlotweaveEditorWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // GTK double-buffers the window itself, so the paint DC can take the copy and the feedback.
    wxPaintDC dc(this);
    PaintWindow(dc, GetUpdateRegion());
}

void qmPlotweaveEditorWindow::Refresh(bool eraseBackground, const wxRect* rect)
{
    if (rect)
        m_staleContent.Union(*rect);
    else
        m_allContentStale = true;
    wxScrolledWindow::Refresh(eraseBackground, rect);
    // A whole refresh follows a change of the level (columns or tracks inserted, deleted, moved, laid out
    // again), which the navigator strip draws in miniature and would otherwise keep drawing as it was.
    if (!rect)
        RefreshNavigator();
}

void qmPlotweaveEditorWindow::RenderStaleContent()
{
    const wxSize client = GetClientSize();
    wxRect box = m_allContentStale ? wxRect(client) : m_staleContent.GetBox().Intersect(wxRect(client));
    m_allContentStale = false;
    m_staleContent.Clear();
    if (box.IsEmpty())
        return;
    const wxPoint origin = GetScrollOrigin();
    // The stale part is drawn into a bitmap of its own, so that no clipping (which drawing code below
    // sets and destroys for itself) is needed to keep the rest of the buffer as it is.
    wxBitmap part(box.GetSize());
    {
        wxMemoryDC dc(part);
        dc.SetDeviceOrigin(-(origin.x + box.x), -(origin.y + box.y));
        DrawBackground(dc);
        if (m_outlineWindow && GetView() && GetDocument() && m_level && m_sheet)
        {
            const wxRect visible = GetVisibleRect();
            DrawGrid(dc, visible, wxRegion());
            // Only the cards that reach into the stale part.
            wxRect cards(box);
            cards.Offset(origin);
            DrawCards(dc, cards.Inflate(1), wxRegion());
        }
    }
    wxMemoryDC buffer(m_backBuffer);
    buffer.DrawBitmap(part, box.GetPosition());
}

void qmPlotweaveEditorWindow::PaintWindow(wxDC& dc, const wxRegion& update)
{
    EnsureBuffer(GetClientSize());
    if (!m_backBuffer.IsOk())
        return;
    RenderStaleContent();
    const wxRect box = update.IsEmpty() ? wxRect(GetClientSize()) : update.GetBox();
    {
        wxMemoryDC buffer(m_backBuffer);
        dc.Blit(box.x, box.y, box.width, box.height, &buffer, box.x, box.y);
    }
    DoPrepareDC(dc);
    DrawFeedback(dc);
    dc.SetDeviceOrigin(0, 0);
}

// ---------------------------------------------------------------------------------------------------
// Feedback of the mouse operation

namespace
{
// Pixels around a feedback shape that its repaint covers (pens are drawn on the shape's edges).
const int CanvasPaintFeedbackMargin = 2;
} // namespace

void qmPlotweaveEditorWindow::DrawFeedback(wxDC& dc)
{
    if (m_bandShown)
    {
        // The band: a black dotted frame without fill.
        const wxRect band = qmNormalisedRect(m_dragRect);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(band);
    }
    if (m_dividerShown)
    {
        // A 3-pixel bar: black edges about a white middle line show on light and dark backgrounds.
        const wxRect visible = GetVisibleRect();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRectangle(m_dividerX - 1, visible.y, 3, visible.height);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(m_dividerX, visible.y, 1, visible.height);
    }
    if (m_dragImageShown && m_dragImage)
        m_dragImage->DoDrawImage(dc, m_dragImageWindowPoint + GetScrollOrigin() - m_dragHotSpot);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

wxRect qmPlotweaveEditorWindow::GetBandWindowRect() const
{
    if (!m_bandShown)
        return wxRect();
    wxRect band = qmNormalisedRect(m_dragRect);
    band.Offset(-GetScrollOrigin());
    return band.Inflate(CanvasPaintFeedbackMargin);
}

wxRect qmPlotweaveEditorWindow::GetDividerWindowRect() const
{
    if (!m_dividerShown)
        return wxRect();
    return wxRect(m_dividerX - GetScrollOrigin().x - 1, 0, 3, GetClientSize().GetHeight())
        .Inflate(CanvasPaintFeedbackMargin, 0);
}

wxRect qmPlotweaveEditorWindow::GetDragImageWindowRect() const
{
    if (!m_dragImageShown)
        return wxRect();
    return wxRect(m_dragImageWindowPoint - m_dragHotSpot, m_dragRect.GetSize()).Inflate(CanvasPaintFeedbackMargin);
}

void qmPlotweaveEditorWindow::RefreshFeedback(const wxRect& before, const wxRect& after)
{
    // Only the feedback moved: the content in the back buffer is still right, so this refresh does not
    // make it stale.
    wxRect area = before.IsEmpty() ? after : (after.IsEmpty() ? before : before.Union(after));
    area.Intersect(wxRect(GetClientSize()));
    if (!area.IsEmpty())
        wxScrolledWindow::Refresh(false, &area);
}

void qmPlotweaveEditorWindow::SetBandShown(bool shown)
{
    const wxRect before = GetBandWindowRect();
    m_bandShown = shown;
    RefreshFeedback(before, GetBandWindowRect());
}

void qmPlotweaveEditorWindow::SetDividerBar(bool shown, int x)
{
    const wxRect before = GetDividerWindowRect();
    m_dividerShown = shown;
    if (shown)
        m_dividerX = x;
    RefreshFeedback(before, GetDividerWindowRect());
}

void qmPlotweaveEditorWindow::SetDragImagePosition(bool shown, const wxPoint& windowPoint)
{
    const wxRect before = GetDragImageWindowRect();
    m_dragImageShown = shown;
    if (shown)
        m_dragImageWindowPoint = windowPoint;
    RefreshFeedback(before, GetDragImageWindowRect());
}

void qmPlotweaveEditorWindow::DrawContent(wxDC& dc, const wxRegion& update)
{
    DrawBackground(dc);
    if (!m_outlineWindow || !GetView() || !GetDocument() || !m_level || !m_sheet)
        return;
    const wxRect visible = GetVisibleRect();
    DrawGrid(dc, visible, update);
    DrawCards(dc, visible, update);
}

void qmPlotweaveEditorWindow::DrawBackground(wxDC& dc)
{
    qmPlotweaveDocument* document = GetDocument();
    const qmPlotweaveVisualProperties& appearance = qmCanvasAppearance(document);
    const wxRect visible = GetVisibleRect();
    // Without a document nothing else would ever paint the area, so a default picture that is not
    // loaded gives way to the default colour.
    const bool picture = wxColourSwatchTypeFromString(appearance.m_backgroundStyle) == wxCOLOUR_SWATCH_BITMAP &&
                         (document || appearance.m_backgroundBitmap.IsOk());
    if (!picture)
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.DrawRectangle(wxRect(visible).Inflate(1));
        dc.SetBrush(wxNullBrush);
        dc.SetPen(wxNullPen);
        return;
    }
    const wxBitmap& tile = appearance.m_backgroundBitmap;
    if (!tile.IsOk() || tile.GetWidth() <= 0 || tile.GetHeight() <= 0)
        return;
    // Tiles only over the visible area, starting at the tile that tiling from (0, 0) would put there, so
    // the picture scrolls with the content.
    const int left = std::max(0, visible.x) / tile.GetWidth() * tile.GetWidth();
    const int top = std::max(0, visible.y) / tile.GetHeight() * tile.GetHeight();
    pmTileBitmap(wxRect(left, top, visible.GetRight() + 1 - left, visible.GetBottom() + 1 - top), dc, tile);
}

bool qmPlotweaveEditorWindow::GetDrawnColumns(const wxRect& visible, int& first, int& last) const
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level || m_level->GetColumns().GetCount() == 0)
        return false;
    const qmPlotweaveColumns& columns = m_level->GetColumns();
    const int count = columns.GetCount();
    auto columnX = [&columns](int index) {
        const qmPlotweaveColumn* column = columns.GetColumn(index);
        return column ? column->GetX() : 0;
    };
    if (document->GetVisualProperties().GetLayoutMode() & qmLAYOUT_WRAP)
    {
        // Rows of the wrapped layout that lie outside the view are skipped before their columns are
        // touched: the rows' tops never decrease from the first column to the last.
        const int rowHeight = m_level->CalcTracksHeight(document) + 4;
        auto rowTop = [&columns](int index) {
            const qmPlotweaveColumn* column = columns.GetColumn(index);
            return column ? column->GetYOffset() : 0;
        };
        first = qmCanvasFirstPassing(count, [&](int i) { return rowTop(i) + rowHeight >= visible.GetTop(); });
        last = qmCanvasFirstPassing(count, [&](int i) { return rowTop(i) > visible.GetBottom(); }) - 1;
        return first <= last;
    }
    // The columns the lines and headers of the visible columns come from; a collapsed placeholder just
    // left of the view still reaches into it with its bar.
    first = std::min(FindVisibleColumn(visible.GetLeft()),
                     qmCanvasFirstPassing(count, [&](int i) { return columnX(i) > visible.GetLeft() - 31; }));
    last = std::max(FindVisibleColumn(visible.GetRight()),
                    qmCanvasFirstPassing(count, [&](int i) { return columnX(i) > visible.GetRight(); }) - 1);
    first = std::max(0, std::min(first, count - 1));
    last = std::max(0, std::min(last, count - 1));
    return first <= last;
}

void qmPlotweaveEditorWindow::DrawGrid(wxDC& dc, const wxRect& visible, const wxRegion& update)
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level)
        return;
    const qmPlotweaveVisualProperties& appearance = document->GetVisualProperties();
    const int cardWidth = appearance.GetCardWidth();
    const bool wrap = (appearance.GetLayoutMode() & qmLAYOUT_WRAP) != 0;
    const bool master = qmPlotweaveDocument::ShowMasterTrack();
    const int half = CanvasPaintBandThickness / 2;
    const int tracksHeight = m_level->CalcTracksHeight(document);
    const int rows = wrap ? std::max(1, m_level->GetLayoutRows()) : 1;
    const int left = visible.GetLeft();
    const wxSize client = GetClientSize();

    // 1. Track bands, row by row of the wrapped layout.
    auto drawBand = [&](int y, const wxColour& colour) {
        if (y + half < visible.GetTop() || y - half > visible.GetBottom())
            return;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(left, y - half, client.GetWidth(), CanvasPaintBandThickness);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(left, y - half, left + client.GetWidth(), y - half);
        dc.DrawLine(left, y + half, left + client.GetWidth(), y + half);
    };
    for (int row = 0; row < rows; ++row)
    {
        const int offset = row * (tracksHeight + 4);
        if (offset > visible.GetBottom() || offset + tracksHeight + 4 < visible.GetTop())
            continue;
        // A track's centre line never lies above an earlier track's, so the tracks that reach into the
        // visible rectangle are a run found by bisection: a repaint costs the same however many there are.
        const int trackCount = m_level->GetTrackCount();
        const int firstTrack = qmCanvasFirstPassing(trackCount, [&](int index) {
            return document->CalcTrackY(m_level, index, false) + offset + half >= visible.GetTop();
        });
        for (int index = firstTrack; index < trackCount; ++index)
        {
            const int y = document->CalcTrackY(m_level, index, false) + offset;
            if (y - half > visible.GetBottom())
                break;
            const qmPlotweaveTrack* track = m_level->GetTrack(index);
            if (track && track->IsShownInWindow())
                drawBand(y, track->GetColour());
        }
        if (master)
            drawBand(document->CalcTrackY(m_level, 0, true) + offset, *wxBLACK);
        if (wrap && row < rows - 1)
        {
            dc.SetPen(*wxBLACK_PEN);
            dc.DrawLine(0, offset + tracksHeight + 4, client.GetWidth(), offset + tracksHeight + 4);
        }
    }

    // 2. Column lines: dotted between columns, a 2-pixel solid line where a section of the level above
    // ends, and a dotted line through a collapsed section's placeholder.
    int first = 0;
    int last = -1;
    if (GetDrawnColumns(visible, first, last))
    {
        const qmPlotweaveColumns& columns = m_level->GetColumns();
        const qmPlotweaveLevel* parent = m_level->GetLevelNumber() > 0 && m_sheet
                                             ? m_sheet->GetLevel(m_level->GetLevelNumber() - 1)
                                             : nullptr;
        const wxPen dotted(*wxBLACK, 1, wxPENSTYLE_DOT);
        for (int index = first; index <= last; ++index)
        {
            const qmPlotweaveColumn* column = columns.GetColumn(index);
            if (!column)
                continue;
            const int top = wrap ? column->GetYOffset() : 0;
            const int bottom = wrap ? column->GetYOffset() + 4 + tracksHeight : visible.GetTop() + client.GetHeight();
            if (column->GetCollapsedMarker() != -1)
            {
                dc.SetPen(dotted);
                dc.DrawLine(column->GetX() + 23, top, column->GetX() + 23, bottom);
                continue;
            }
            if (!column->IsShown())
                continue;
            const int edge = column->GetX() + (cardWidth + CanvasPaintColumnGap) * column->GetSubcolumns();
            const bool sectionEnds =
                parent && index + 1 < columns.GetCount() && parent->GetColumns().FindColumnForChild(index + 1, true) >= 0;
            if (sectionEnds)
            {
                dc.SetPen(*wxBLACK_PEN);
                dc.DrawLine(edge - 7, top, edge - 7, bottom);
                dc.DrawLine(edge - 6, top, edge - 6, bottom);
            }
            else
            {
                dc.SetPen(dotted);
                dc.DrawLine(edge - 7, top, edge - 7, bottom);
            }
        }
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);

    // 3.
    DrawColumnHeaders(dc, visible, update);
}

void qmPlotweaveEditorWindow::DrawColumnHeaders(wxDC& dc, const wxRect& visible, const wxRegion& update)
{
    qmPlotweaveDocument* document = GetDocument();
    int first = 0;
    int last = -1;
    if (!document || !m_level || !m_sheet || !GetDrawnColumns(visible, first, last))
        return;
    const qmPlotweaveVisualProperties& appearance = document->GetVisualProperties();
    const int cardWidth = appearance.GetCardWidth();
    const bool wrap = (appearance.GetLayoutMode() & qmLAYOUT_WRAP) != 0;
    const int tracksHeight = m_level->CalcTracksHeight(document);
    const wxColour labelColour =
        appearance.m_columnLabelColour.IsOk() ? appearance.m_columnLabelColour : wxColour(*wxBLACK);
    const qmPlotweaveColumns& columns = m_level->GetColumns();
    const qmPlotweaveLevel* parent =
        m_level->GetLevelNumber() > 0 ? m_sheet->GetLevel(m_level->GetLevelNumber() - 1) : nullptr;

    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetTextForeground(labelColour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (appearance.m_columnLabelFont.IsOk())
        dc.SetFont(appearance.m_columnLabelFont);
    else
        dc.SetFont(*wxNORMAL_FONT);

    auto visibleRect = [&](const wxRect& rect) { return IsRectVisible(update, rect, visible); };

    // The section bar over a parent column's children: as wide as the first child, widened over the
    // following children of the same parent until the label fits or they end.
    auto drawSectionBar = [&](int index, int parentIndex) {
        const qmPlotweaveColumn* column = columns.GetColumn(index);
        const qmPlotweaveColumn* parentColumn = parent->GetColumns().GetColumn(parentIndex);
        if (!column || !parentColumn)
            return;
        const int top = wrap ? column->GetYOffset() : 0;
        const wxString label = CanvasPaintSectionLabel(m_sheet, parent, parentIndex);
        const wxSize text = dc.GetTextExtent(label);
        int length = (cardWidth + CanvasPaintColumnGap) * column->GetSubcolumns() - CanvasPaintColumnGap;
        const int lastChild = std::min(parentColumn->GetRange().GetHigh(), columns.GetCount() - 1);
        for (int next = index + 1; next <= lastChild && length < text.GetWidth() + 8; ++next)
            if (const qmPlotweaveColumn* following = columns.GetColumn(next))
                length += CanvasPaintLayoutWidth(following, cardWidth);
        const wxRect bar(column->GetX(), top + 5, length, 20);
        if (!visibleRect(bar))
            return;
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRoundedRectangle(bar, 6);
        const bool fits = length >= text.GetWidth() + 8;
        dc.SetTextForeground(*wxWHITE);
        CanvasPaintClippedText(dc, label, wxRect(bar.x, bar.y, fits ? length : length - 4, 20), bar.x + 4,
                               bar.y + CanvasPaintHalfUp(20 - text.GetHeight()));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetTextForeground(labelColour);
    };

    // A section whose first child lies left of the view keeps its bar in sight over the children shown.
    if (parent && !wrap)
    {
        const int parentIndex = parent->GetColumns().FindColumnForChild(first, false);
        const int firstChild = parentIndex >= 0 ? parent->GetColumns().GetColumn(parentIndex)->GetRange().GetLow() : -1;
        if (firstChild >= 0 && firstChild < first && columns.GetColumn(firstChild) &&
            columns.GetColumn(firstChild)->IsShown())
            drawSectionBar(firstChild, parentIndex);
    }

    for (int index = first; index <= last; ++index)
    {
        const qmPlotweaveColumn* column = columns.GetColumn(index);
        if (!column)
            continue;
        const int x = column->GetX();
        if (x > visible.GetRight())
        {
            if (!wrap)
                break;
            continue;
        }
        const int top = wrap ? column->GetYOffset() : 0;
        if (column->GetCollapsedMarker() != -1)
        {
            const int height = wrap ? tracksHeight : visible.GetHeight() - 10;
            const wxRect bar(x - 2, top + 5, 20, height);
            if (!visibleRect(bar))
                continue;
            dc.SetBrush(*wxBLACK_BRUSH);
            dc.DrawRoundedRectangle(bar, 6);
            dc.SetBrush(*wxWHITE_BRUSH);
            const int parentIndex = parent ? parent->GetColumns().FindColumnForChild(index, false) : -1;
            if (parentIndex >= 0)
            {
                const wxString label = CanvasPaintSectionLabel(m_sheet, parent, parentIndex);
                const int textHeight = dc.GetTextExtent(label).GetHeight();
                // Rotated by 270 degrees the text reads downwards, its top towards the bar's right edge.
                dc.SetTextForeground(*wxWHITE);
                dc.SetClippingRegion(bar);
                dc.DrawRotatedText(label, bar.x + (20 - textHeight) / 2 + textHeight, top + 9, 270);
                dc.DestroyClippingRegion();
                dc.SetTextForeground(labelColour);
            }
            continue;
        }
        if (!column->IsShown())
            continue;

        // Number box.
        const wxRect numberBox(x, top + 30, 36, 20);
        if (visibleRect(numberBox))
        {
            dc.DrawRectangle(numberBox);
            const wxString number = wxString::Format(wxT("%d"), m_sheet->GetSectionNumber(m_level, index) + 1);
            const wxSize text = dc.GetTextExtent(number);
            const int across = CanvasPaintHalfUp(numberBox.width - text.GetWidth());
            dc.DrawText(number, x + (across <= 1 ? 2 : across),
                        numberBox.y + CanvasPaintHalfUp(numberBox.height - text.GetHeight()));
        }
        // Label box.
        const wxRect labelBox(x + 40, top + 30, cardWidth - 40, 20);
        if (!column->GetLabel().empty() && labelBox.width > 0 && visibleRect(labelBox))
        {
            dc.DrawRectangle(labelBox);
            const wxSize text = dc.GetTextExtent(column->GetLabel());
            const int across = std::max(2, CanvasPaintHalfUp(labelBox.width - text.GetWidth()));
            const int down = std::max(2, CanvasPaintHalfUp(labelBox.height - text.GetHeight()));
            CanvasPaintClippedText(dc, column->GetLabel(), labelBox, labelBox.x + across, labelBox.y + down);
        }
        // Section bar over the first child of a parent column.
        if (parent)
        {
            const int parentIndex = parent->GetColumns().FindColumnForChild(index, true);
            if (parentIndex >= 0)
                drawSectionBar(index, parentIndex);
        }
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void qmPlotweaveEditorWindow::DrawCards(wxDC& dc, const wxRect& visible, const wxRegion& update)
{
    qmPlotweaveDocument* document = GetDocument();
    int first = 0;
    int last = -1;
    if (!document || !m_level || !GetDrawnColumns(visible, first, last))
        return;
    const bool master = qmPlotweaveDocument::ShowMasterTrack();
    const qmPlotweaveColumns& columns = m_level->GetColumns();
    auto drawCard = [&](qmPlotweaveCard* card) {
        const qmPlotweaveTrack* track = card->GetTrack(m_level);
        if (!track || !track->IsShownInWindow())
            return;
        if (IsRectVisible(update, card->GetRect(document, m_level, false), visible))
            card->Draw(dc, document, m_level, false, false, wxPoint(), false);
        if (master && IsRectVisible(update, card->GetRect(document, m_level, true), visible))
            card->Draw(dc, document, m_level, true, false, wxPoint(), false);
    };
    if (DrawCardsOfVisibleTracks(visible, first, last, drawCard))
        return;
    for (int index = first; index <= last; ++index)
    {
        const qmPlotweaveColumn* column = columns.GetColumn(index);
        if (!column || !column->IsShown())
            continue;
        for (qmPlotweaveCard* card : column->GetCards())
            drawCard(card);
    }
}

bool qmPlotweaveEditorWindow::DrawCardsOfVisibleTracks(const wxRect& visible, int firstColumn, int lastColumn,
                                                       const std::function<void(qmPlotweaveCard*)>& drawCard)
{
    // Without the master row and without wrapping, a card shows only on its own track's row, so the cards
    // of the visible tracks can stand for those of the visible columns. They are taken when they are
    // fewer: then a repaint costs the same whether the outline has ten tracks or thousands.
    qmPlotweaveDocument* document = GetDocument();
    if (qmPlotweaveDocument::ShowMasterTrack() || (document->GetVisualProperties().GetLayoutMode() & qmLAYOUT_WRAP))
        return false;
    const int H = document->GetVisualProperties().GetCardHeight();
    const int trackCount = m_level->GetTrackCount();
    // A card's rectangle reaches half a card above and below its track's centre line (a pixel more for
    // its frame).
    const int firstTrack = qmCanvasFirstPassing(trackCount, [&](int index) {
        return document->CalcTrackY(m_level, index, false) + H / 2 + 1 >= visible.GetTop();
    });
    const int endTrack = qmCanvasFirstPassing(trackCount, [&](int index) {
        return document->CalcTrackY(m_level, index, false) - H / 2 - 1 > visible.GetBottom();
    });
    const qmPlotweaveColumns& columns = m_level->GetColumns();
    size_t byTracks = 0;
    for (int index = firstTrack; index < endTrack; ++index)
        byTracks += m_level->GetTrack(index)->GetCards().GetCount();
    size_t byColumns = 0;
    for (int index = firstColumn; index <= lastColumn && byColumns <= byTracks; ++index)
        if (const qmPlotweaveColumn* column = columns.GetColumn(index))
            byColumns += column->GetCards().GetCount();
    if (byTracks >= byColumns)
        return false;
    for (int index = firstTrack; index < endTrack; ++index)
        for (qmPlotweaveCard* card : m_level->GetTrack(index)->GetCards())
        {
            const int column = card->GetColumn();
            const qmPlotweaveColumn* shown = column >= firstColumn && column <= lastColumn ? columns.GetColumn(column) : nullptr;
            if (shown && shown->IsShown())
                drawCard(card);
        }
    return true;
}

void qmPlotweaveEditorWindow::RefreshCard(qmPlotweaveCard* card)
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level || !card)
        return;
    const wxPoint origin = GetScrollOrigin();
    auto refresh = [&](bool master) {
        // One pixel more on each side: the card's frame is drawn on its edges.
        wxRect rect = card->GetRect(document, m_level, master).Inflate(1);
        rect.Offset(-origin);
        RefreshRect(rect, false);
    };
    refresh(false);
    if (qmPlotweaveDocument::ShowMasterTrack())
        refresh(true);
}

void qmPlotweaveEditorWindow::OnSize(wxSizeEvent& event)
{
    m_allContentStale = true;
    EnsureBuffer(GetClientSize());
    qmPlotweaveDocument* document = GetDocument();
    if (document && m_level && (document->GetVisualProperties().GetLayoutMode() & qmLAYOUT_WRAP))
    {
        m_level->LayoutColumns(document, this, true);
        Refresh(false);
    }
    event.Skip();
}

void qmPlotweaveEditorWindow::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    m_allContentStale = true;
    wxScrolledWindow::ScrollWindow(dx, dy, rect);
    // Pixels copied by the scroll would carry the feedback along with the content.
    if (m_bandShown || m_dividerShown || m_dragImageShown)
        wxScrolledWindow::Refresh(false);
    // The labels follow the rows at once, not at the next paint of the label window.
    if (dy != 0)
    {
        if (qmPlotweaveTracksLabelWindow* labels = GetTracksLabelWindow())
        {
            labels->Refresh();
            labels->Update();
        }
    }
}
