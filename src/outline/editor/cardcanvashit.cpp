// What lies under a point of the card canvas: column headers and dividers, track lines and cards.
#include "outline/editor/cardcanvas.h"

#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <cstdlib>

namespace
{
// "Inside" includes the rectangle's right and bottom edges, unlike wxRect::Contains.
bool CanvasHitInside(const wxPoint& point, int x, int y, int width, int height)
{
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
}
} // namespace

// Either axis alone is enough. In whole pixels > 2 and >= 3 are the same limit, so a move of (2,
// 2) stays below it and (3, 0) passes it.
bool qmPlotweaveEditorWindow::IsBeyondDragThreshold(const wxPoint& press, const wxPoint& point)
{
    return std::abs(point.x - press.x) > 2 || std::abs(point.y - press.y) >= 3;
}

// Walks the columns in order and returns the code of the first zone that holds the point, with its
// index in column; 0 means no zone.
int qmPlotweaveEditorWindow::HitTestRegion(const wxPoint& point, int& column) const
{
    column = -1;
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level)
        return 0;
    const int cardWidth = document->GetVisualProperties().GetCardWidth();
    const bool wrap = (document->GetVisualProperties().GetLayoutMode() & qmLAYOUT_WRAP) != 0;
    const int tracksHeight = m_level->CalcTracksHeight(document);
    // The level above, needed only to tell 8 from 9 below; level 0 has none.
    const qmPlotweaveLevel* parent =
        m_level->GetLevelNumber() > 0 && m_sheet ? m_sheet->GetLevel(m_level->GetLevelNumber() - 1) : nullptr;
    const qmPlotweaveColumns& columns = m_level->GetColumns();
    for (int index = 0; index < columns.GetCount(); ++index)
    {
        const qmPlotweaveColumn* current = columns.GetColumn(index);
        if (!current)
            continue;
        const int x = current->GetX();
        // With wrapping each column sits in a row of its own height offset; without it top is 0
        // and the band takes in every y.
        const int top = wrap ? current->GetYOffset() : 0;
        const bool inBand = !wrap || (top < point.y && point.y < top + tracksHeight);
        // Tested before IsShown, so a column that is not shown can still be hit by its marker.
        // With x = 100 the marker takes 94 to 122.
        if (current->GetCollapsedMarker() != -1 && x - 7 < point.x && point.x < x + 23)
        {
            column = index;
            if (inBand)
                return 10;
            // Outside the band the search goes on, but column keeps this index, so a result of 0
            // can still come with a column other than -1.
            continue;
        }
        if (!current->IsShown())
            continue;
        // The divider is the 13 pixels left of the column: 87 to 99 for x = 100.
        if (inBand && x - 14 < point.x && point.x < x)
        {
            column = index;
            const bool sectionStart =
                index > 0 && parent && parent->GetColumns().FindColumnForChild(index, true) >= 0;
            return sectionStart ? 8 : 9;
        }
        // The three header areas do not overlap and leave gaps between them. With x = 100, top = 0
        // and a card width of 200, (120, 10) gives 5, (120, 40) gives 3, (150, 40) gives 4 and
        // (120, 27) gives nothing.
        int code = 0;
        if (CanvasHitInside(point, x, top + 30, 36, 20))
            code = 3;
        else if (CanvasHitInside(point, x, top, cardWidth, 25))
            code = 5;
        else if (CanvasHitInside(point, x + 40, top + 30, cardWidth - 40, 20))
            code = 4;
        if (code != 0)
        {
            column = index;
            return code;
        }
    }
    return 0;
}

// Only the height of the point counts; its x is never looked at.
int qmPlotweaveEditorWindow::HitTestTrackLine(const wxPoint& point, int& track) const
{
    track = -1;
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level)
        return 0;
    const bool wrap = (document->GetVisualProperties().GetLayoutMode() & qmLAYOUT_WRAP) != 0;
    const int rows = wrap ? std::max(1, m_level->GetLayoutRows()) : 1;
    const int rowHeight = m_level->CalcTracksHeight(document) + 4;
    for (int row = 0; row < rows; ++row)
    {
        for (int index = 0; index < m_level->GetTrackCount(); ++index)
        {
            const qmPlotweaveTrack* candidate = m_level->GetTrack(index);
            if (!candidate || !candidate->IsShownInWindow())
                continue;
            const int centre = document->CalcTrackY(m_level, index, false) + row * rowHeight;
            // A line centred on 300 is hit from 281 to 319. Where two such bands overlap, the
            // first one found wins, not the nearer one.
            if (std::abs(point.y - centre) < 20)
            {
                track = index;
                return 6;
            }
        }
    }
    return 0;
}

// The first card hit wins, in track order. zone may be null, and it is written only on a hit, so a
// caller must not read it after a null result.
qmPlotweaveCard* qmPlotweaveEditorWindow::GetCardAtPoint(const wxPoint& point, bool& inMasterRow, int* zone) const
{
    inMasterRow = false;
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level)
        return nullptr;
    for (const qmPlotweaveTrack* track : m_level->GetTracks())
    {
        if (!track->IsShownInWindow())
            continue;
        for (qmPlotweaveCard* card : track->GetCards())
        {
            // The ordinary place is tried first, so a point that hits the card in both ways
            // reports inMasterRow as false.
            for (bool master : {false, true})
            {
                const int hit = card->HitTest(point, document, m_level, master);
                if (hit == qmCARD_HIT_NONE)
                    continue;
                inMasterRow = master;
                if (zone)
                    *zone = hit;
                return card;
            }
        }
    }
    return nullptr;
}
