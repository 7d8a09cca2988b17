// Which card comes next: the nearest card in a grid direction, the next and previous card in reading order
// (column by column from the left, inside a column by subcolumn), the first and last card of a level, and
// the first free cell of a track.
#include "outline/model/document.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
enum
{
    NavigationUp = 1,
    NavigationDown = 2,
    NavigationRight = 3,
    NavigationLeft = 4,
    NavigationPrevious = 7,
    NavigationNext = 8
};

// One step of a grid walk; false when it leaves the grid and may not wrap.
bool NavigationStep(int direction, int rows, int columns, bool wrap, int& row, int& column)
{
    switch (direction)
    {
    case NavigationUp:
        if (--row < 0)
        {
            row = rows - 1;
            if (--column < 0)
            {
                if (!wrap)
                    return false;
                column = columns - 1;
            }
        }
        return true;
    case NavigationDown:
        if (++row >= rows)
        {
            row = 0;
            if (++column >= columns)
            {
                if (!wrap)
                    return false;
                column = 0;
            }
        }
        return true;
    case NavigationRight:
        if (++column >= columns)
        {
            column = 0;
            if (++row >= rows)
            {
                if (!wrap)
                    return false;
                row = 0;
            }
        }
        return true;
    case NavigationLeft:
        if (--column < 0)
        {
            column = columns - 1;
            if (--row < 0)
            {
                if (!wrap)
                    return false;
                row = rows - 1;
            }
        }
        return true;
    default:
        return false;
    }
}

const qmScriptSection* NavigationSectionOf(const qmPlotweaveLevel* level, int column)
{
    return level->GetScriptSections().FindSectionAtOrBefore(column);
}
} // namespace

void qmPlotweaveDocument::GetReadingOrderCards(const qmPlotweaveLevel* level, int column,
                                               qmPlotweaveCardList& cards) const
{
    if (!level)
        return;
    qmPlotweaveCardList listed;
    level->GetColumnCards(column, listed);
    std::vector<qmPlotweaveCard*> ordered;
    for (qmPlotweaveCardList::compatibility_iterator node = listed.GetFirst(); node; node = node->GetNext())
        ordered.push_back(node->GetData());
    // Subcolumns give the order the card order policy set; cards of one subcolumn keep the list's order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const qmPlotweaveCard* a, const qmPlotweaveCard* b) {
        return a->GetSubcolumn() < b->GetSubcolumn();
    });
    for (qmPlotweaveCard* card : ordered)
        cards.Append(card);
}

int qmPlotweaveDocument::GetColumnCards(qmPlotweaveLevel* level, int column, qmPlotweaveCardList& cards) const
{
    return level ? level->GetColumnCards(column, cards) : 0;
}

qmPlotweaveCard* qmPlotweaveDocument::FindAdjacentCard(qmPlotweaveLevel* level, qmPlotweaveCard* card, int direction,
                                                       bool wrap) const
{
    if (!level)
        return nullptr;
    const int rows = level->GetTrackCount();
    const int columns = level->GetColumns().GetCount();
    if (!card)
    {
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < columns; c++)
                if (qmPlotweaveCard* found = GetCardAt(level, r, c, false))
                    return found;
        return nullptr;
    }
    if (direction == NavigationPrevious || direction == NavigationNext)
        return FindInReadingOrder(level, card, direction == NavigationNext, false);
    if (direction < NavigationUp || direction > NavigationLeft || rows == 0 || columns == 0)
        return nullptr;
    const int startRow = card->GetRow();
    const int startColumn = card->GetColumn();
    int row = startRow;
    int column = startColumn;
    // One pass over every cell at most: a starting card that is not at its cell (a hidden track) never
    // brings the walk back to it.
    for (long steps = static_cast<long>(rows) * columns; steps > 0; steps--)
    {
        if (!NavigationStep(direction, rows, columns, wrap, row, column))
            return nullptr;
        if (row == startRow && column == startColumn)
            return nullptr;
        if (qmPlotweaveCard* found = GetCardAt(level, row, column, false))
            return found;
    }
    return nullptr;
}

void qmPlotweaveDocument::GetCardsRowByRow(const qmPlotweaveLevel* level, qmPlotweaveCardList& cards) const
{
    std::vector<qmPlotweaveCard*> listed;
    GetCardsRowByRow(level, listed);
    for (qmPlotweaveCard* card : listed)
        cards.Append(card);
}

namespace
{
// The level's cards in search order, those for which keep(index in the level's search index) holds.
template <typename Keep>
void NavigationCardsRowByRow(const qmPlotweaveLevel* level, std::vector<qmPlotweaveCard*>& cards, size_t expected,
                             Keep keep)
{
    if (!level)
        return;
    const qmPlotweaveColumns& columns = level->GetColumns();
    // The level's cards from its index's array: a walk from list link to list link would wait on memory
    // at every card of a large outline.
    const qmCardSearchIndex& index = level->GetSearchIndex();
    const std::vector<qmPlotweaveCard*>& all = index.GetCards();
    const std::vector<int>& allColumns = index.GetColumns();
    // Sized once: grown a doubling at a time, the list of a large outline is copied and its fresh memory
    // touched over and over.
    cards.reserve(cards.size() + std::min(expected, all.size()));
    // The tracks lie scattered in memory: their flags are read first, in a loop of reads that do not
    // wait for each other, instead of one at a time between the cards.
    const std::vector<qmPlotweaveTrack*>& tracks = index.GetTracks();
    std::vector<char> tracksShown(tracks.size());
    for (size_t track = 0; track < tracks.size(); ++track)
        tracksShown[track] = tracks[track]->GetShowInWindow() ? 1 : 0;
    for (size_t track = 0; track < tracks.size(); ++track)
    {
        if (!tracksShown[track])
            continue;
        // A cell holds the track's first card of its column that no card of a later column comes before (the
        // track's column lookup stops there), so only cards passing every earlier card's column are found.
        bool passedAny = false;
        int passedColumn = 0;
        for (size_t c = index.GetTrackStart(track); c < index.GetTrackStart(track + 1); ++c)
        {
            const int column = allColumns[c];
            if (passedAny && column <= passedColumn)
                continue;
            passedAny = true;
            passedColumn = column;
            const qmPlotweaveColumn* cell = column < columns.GetCount() ? columns.GetColumn(column) : nullptr;
            if (cell && cell->IsShown() && keep(all[c]))
                cards.push_back(all[c]);
        }
    }
}
} // namespace

void qmPlotweaveDocument::GetCardsRowByRow(const qmPlotweaveLevel* level, std::vector<qmPlotweaveCard*>& cards) const
{
    NavigationCardsRowByRow(level, cards, std::numeric_limits<size_t>::max(),
                            [](const qmPlotweaveCard*) { return true; });
}

void qmPlotweaveDocument::GetCardsRowByRow(const qmPlotweaveLevel* level, std::vector<qmPlotweaveCard*>& cards,
                                           const std::vector<const qmPlotweaveCard*>& among) const
{
    NavigationCardsRowByRow(level, cards, among.size(), [&among](const qmPlotweaveCard* card) {
        return std::binary_search(among.begin(), among.end(), card);
    });
}

qmPlotweaveCard* qmPlotweaveDocument::FindInReadingOrder(const qmPlotweaveLevel* level, const qmPlotweaveCard* card,
                                                         bool forward, bool sameSection) const
{
    const int columns = level->GetColumns().GetCount();
    const int start = card->GetColumn();
    const qmScriptSection* section = sameSection ? NavigationSectionOf(level, start) : nullptr;
    for (int column = start; column >= 0 && column < columns; column += forward ? 1 : -1)
    {
        if (sameSection && NavigationSectionOf(level, column) != section)
            continue;
        qmPlotweaveCardList cards;
        GetReadingOrderCards(level, column, cards);
        if (cards.IsEmpty())
            continue;
        if (column != start)
            return forward ? cards.GetFirst()->GetData() : cards.GetLast()->GetData();
        qmPlotweaveCardList::compatibility_iterator node = cards.Find(const_cast<qmPlotweaveCard*>(card));
        if (!node)
            continue;
        node = forward ? node->GetNext() : node->GetPrevious();
        if (node)
            return node->GetData();
    }
    return nullptr;
}

qmPlotweaveCard* qmPlotweaveDocument::FindNextCardInSequence(qmPlotweaveLevel* level, qmPlotweaveCard* card,
                                                             bool sameSection) const
{
    if (!level)
        return nullptr;
    if (!card)
        return GetFirstCardOfLevel(level);
    return FindInReadingOrder(level, card, true, sameSection);
}

qmPlotweaveCard* qmPlotweaveDocument::FindPreviousCardInSequence(qmPlotweaveLevel* level, qmPlotweaveCard* card,
                                                                 bool sameSection) const
{
    if (!level)
        return nullptr;
    if (!card)
        return GetLastCardOfLevel(level);
    return FindInReadingOrder(level, card, false, sameSection);
}

qmPlotweaveCard* qmPlotweaveDocument::GetFirstCardOfLevel(qmPlotweaveLevel* level) const
{
    if (!level)
        return nullptr;
    for (int column = 0; column < level->GetColumns().GetCount(); column++)
    {
        qmPlotweaveCardList cards;
        GetReadingOrderCards(level, column, cards);
        if (!cards.IsEmpty())
            return cards.GetFirst()->GetData();
    }
    return nullptr;
}

qmPlotweaveCard* qmPlotweaveDocument::GetLastCardOfLevel(qmPlotweaveLevel* level) const
{
    if (!level)
        return nullptr;
    for (int column = level->GetColumns().GetCount() - 1; column >= 0; column--)
    {
        qmPlotweaveCardList cards;
        GetReadingOrderCards(level, column, cards);
        if (!cards.IsEmpty())
            return cards.GetLast()->GetData();
    }
    return nullptr;
}

void qmPlotweaveDocument::GetSectionCards(qmPlotweaveLevel* level, qmScriptSection* section,
                                          qmScriptSection* following, qmPlotweaveCardList& cards) const
{
    if (!level || !section)
        return;
    const int end = following ? following->GetColumn() : level->GetColumns().GetCount();
    for (int column = wxMax(0, section->GetColumn()); column < end && column < level->GetColumns().GetCount();
         column++)
        GetReadingOrderCards(level, column, cards);
}

bool qmPlotweaveDocument::FindFreeCell(qmPlotweaveLevel* level, int minimumX, int& row, int& column, bool xLimit,
                                       bool oneRow, bool fromColumn) const
{
    if (!level)
        return false;
    qmPlotweaveColumns& columns = level->GetColumns();
    int trackRow = 0;
    for (qmPlotweaveTrackList::compatibility_iterator t = level->GetTracks().GetFirst(); t;
         t = t->GetNext(), trackRow++)
    {
        if (oneRow && trackRow != row)
            continue;
        for (int i = 0; i < columns.GetCount(); i++)
            columns.GetColumn(i)->SetReserved(false);
        for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c; c = c->GetNext())
            if (qmPlotweaveColumn* held = columns.GetColumn(c->GetData()->GetColumn()))
                if (c->GetData()->GetColumn() < columns.GetCount())
                    held->SetReserved(true);
        for (int i = 0; i < columns.GetCount(); i++)
        {
            const qmPlotweaveColumn* candidate = columns.GetColumn(i);
            if (candidate->GetReserved() || (fromColumn && i < column) || (xLimit && candidate->GetX() < minimumX))
                continue;
            row = trackRow;
            column = i;
            return true;
        }
    }
    return false;
}

void qmPlotweaveDocument::EditCardInCanvas(qmPlotweaveLevel* level, qmPlotweaveCard* card)
{
    qmPlotweaveViewLink* view = GetViewLink();
    if (!view || !level || !card)
        return;
    if (qmPlotweaveCanvasLink* canvas = qmGetCanvasLink(view->GetSheetCanvas(level->GetSheet())))
        canvas->EditCard(card);
}
