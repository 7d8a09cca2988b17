/*
 * Rearranges a sheet's columns on a tree of copied segments and reports the outcome as command
 * states, leaving the sheet's own levels and cards untouched. Build and AddColumns fill the tree
 * from the sheet, and the move methods then relink child pointers without copying nodes. Lookups
 * go by m_index, so both moves call Renumber first; afterwards the indexes are stale until
 * AddMoveStates numbers the tree again and compares it with the live sheet. A segment owns its
 * children and proxies, while the cards behind the proxies are only pointed to.
 */
#include "outline/editor/columnsegment.h"

#include "outline/model/commands.h"

#include <algorithm>

void qmPlotweaveCardProxy::Copy(const qmPlotweaveCardProxy& proxy)
{
    m_card = proxy.m_card;
    m_track = proxy.m_track;
    m_column = proxy.m_column;
    m_offset = proxy.m_offset;
}

qmPlotweaveSegment::qmPlotweaveSegment(const qmPlotweaveSegment& segment) : wxObject()
{
    Assign(segment);
}

qmPlotweaveSegment& qmPlotweaveSegment::operator=(const qmPlotweaveSegment& segment)
{
    // Assign clears this tree before it reads the other, so self-assignment would delete the very
    // nodes to be copied.
    if (this != &segment)
        Assign(segment);
    return *this;
}

qmPlotweaveSegment::~qmPlotweaveSegment()
{
    Clear();
}

void qmPlotweaveSegment::Clear()
{
    // Deleting a child runs its own destructor, which takes the whole subtree with it. Depth,
    // column and index keep their values.
    for (qmPlotweaveCardProxy* proxy : m_cards)
        delete proxy;
    for (qmPlotweaveSegment* child : m_children)
        delete child;
    m_cards.clear();
    m_children.clear();
}

void qmPlotweaveSegment::Assign(const qmPlotweaveSegment& segment)
{
    Clear();
    m_depth = segment.m_depth;
    m_column = segment.m_column;
    m_index = segment.m_index;
    for (const qmPlotweaveCardProxy* proxy : segment.m_cards)
        m_cards.push_back(new qmPlotweaveCardProxy(*proxy));
    for (const qmPlotweaveSegment* child : segment.m_children)
        m_children.push_back(new qmPlotweaveSegment(*child));
}

void qmPlotweaveSegment::Build(qmPlotweaveSheet* sheet)
{
    Clear();
    qmPlotweaveLevel* first = sheet ? sheet->GetFirstLevel() : nullptr;
    if (first)
        AddColumns(first, 0, first->GetColumns().GetCount() - 1);
}

void qmPlotweaveSegment::AddColumns(qmPlotweaveLevel* level, int low, int high)
{
    const int levelIndex = level->GetLevelNumber();
    // A segment's depth is the number of the level its children come from, so a root over level 0
    // has depth 0 and its children, made below, depth 1.
    m_depth = levelIndex;
    qmPlotweaveSheet* sheet = level->GetSheet();
    qmPlotweaveLevel* next = sheet ? sheet->GetLevel(levelIndex + 1) : nullptr;
    const qmPlotweaveColumns& columns = level->GetColumns();
    for (int i = low; i <= high; i++)
    {
        const qmPlotweaveColumn* column = columns.GetColumn(i);
        if (!column)
            continue;
        auto* child = new qmPlotweaveSegment;
        child->m_depth = levelIndex + 1;
        child->m_column = *column;
        m_children.push_back(child);
        qmPlotweaveCardList cards;
        level->GetColumnCards(i, cards);
        for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
        {
            // The offset keeps a card's distance from its column: a card at column 5 listed under
            // column 4 has offset 1, and lands on 3 if that column becomes number 2.
            qmPlotweaveCard* card = node->GetData();
            child->m_cards.push_back(
                new qmPlotweaveCardProxy(card, card->GetRow(), card->GetColumn(), card->GetColumn() - i));
        }
        const qmColumnRange& range = column->GetRange();
        if (!range.IsUnset() && next)
            child->AddColumns(next, range.GetLow(), range.GetHigh());
    }
}

void qmPlotweaveSegment::CollectLevel(std::vector<qmPlotweaveSegment*>& segments, int level)
{
    if (m_depth == level)
    {
        segments.insert(segments.end(), m_children.begin(), m_children.end());
        return;
    }
    if (m_depth > level)
        return;
    for (qmPlotweaveSegment* child : m_children)
        child->CollectLevel(segments, level);
}

void qmPlotweaveSegment::Renumber(int levelCount)
{
    m_index = 0;
    for (int level = 0; level < levelCount; level++)
    {
        // A fresh list per level, since CollectLevel appends to what it is given.
        std::vector<qmPlotweaveSegment*> segments;
        CollectLevel(segments, level);
        for (size_t i = 0; i < segments.size(); i++)
        {
            segments[i]->m_index = static_cast<int>(i);
            for (qmPlotweaveCardProxy* proxy : segments[i]->m_cards)
                proxy->SetColumn(static_cast<int>(i) + proxy->GetOffset());
        }
    }
}

// Compares the indexes given by the last Renumber, not the current place in the tree. Both out
// parameters stay untouched when the answer is false.
bool qmPlotweaveSegment::FindColumn(int level, int column, qmPlotweaveSegment*& parent, qmPlotweaveSegment*& segment)
{
    if (m_depth > level)
        return false;
    for (qmPlotweaveSegment* child : m_children)
    {
        if (m_depth == level)
        {
            if (child->m_index == column)
            {
                parent = this;
                segment = child;
                return true;
            }
        }
        else if (child->FindColumn(level, column, parent, segment))
            return true;
    }
    return false;
}

namespace
{
// Takes the segment out of its parent's children; false when the parent does not hold it.
bool ColumnSegmentDetach(std::vector<qmPlotweaveSegment*>& children, qmPlotweaveSegment* segment)
{
    auto found = std::find(children.begin(), children.end(), segment);
    if (found == children.end())
        return false;
    // Only the pointer leaves the list; the segment lives on, and the caller must insert it
    // elsewhere.
    children.erase(found);
    return true;
}
} // namespace

// With columns A B C D, source 0 and target 2, A is taken out and put before C, giving B A C D.
// Moving behind the last column needs MoveColumnsTo, since the target must exist here.
bool qmPlotweaveSegment::MoveColumn(int levelCount, int level, int source, int target)
{
    if (source == target)
        return false;
    Renumber(levelCount);
    qmPlotweaveSegment* sourceParent = nullptr;
    qmPlotweaveSegment* sourceSegment = nullptr;
    qmPlotweaveSegment* targetParent = nullptr;
    qmPlotweaveSegment* targetSegment = nullptr;
    if (!FindColumn(level, source, sourceParent, sourceSegment) || !FindColumn(level, target, targetParent, targetSegment))
        return false;
    // FindColumn found both in their parents' child lists, so the detach and the insert both succeed.
    if (!ColumnSegmentDetach(sourceParent->m_children, sourceSegment))
        return false;
    auto& children = targetParent->m_children;
    // The target is searched for after the detach, because the erase shifts positions when both
    // share a parent.
    children.insert(std::find(children.begin(), children.end(), targetSegment), sourceSegment);
    return true;
}

bool qmPlotweaveSegment::MoveColumnsTo(int levelCount, int level, const std::vector<int>& sources, int target)
{
    // Numbered once for the whole list: relinking leaves m_index alone, so each source means its
    // column's number before the move. Sources 0 and 1 with target 3 turn A B C D into C A B D.
    Renumber(levelCount);
    qmPlotweaveSegment* targetParent = nullptr;
    qmPlotweaveSegment* targetSegment = nullptr;
    bool append = false;
    if (!FindColumn(level, target, targetParent, targetSegment))
    {
        // A target equal to the column count has no segment, so the last column stands in for it;
        // a greater target fails.
        if (!FindColumn(level, target - 1, targetParent, targetSegment))
            return false;
        append = true;
    }
    for (int source : sources)
    {
        // A false answer here can follow earlier sources that have already moved, so the tree is
        // then only partly rearranged.
        if (source == target)
            return false;
        qmPlotweaveSegment* sourceParent = nullptr;
        qmPlotweaveSegment* sourceSegment = nullptr;
        if (!FindColumn(level, source, sourceParent, sourceSegment))
            return false;
        if (sourceSegment == targetSegment)
            continue;
        if (!ColumnSegmentDetach(sourceParent->m_children, sourceSegment))
            return false;
        auto& children = targetParent->m_children;
        if (append)
            children.push_back(sourceSegment);
        else
            children.insert(std::find(children.begin(), children.end(), targetSegment), sourceSegment);
    }
    return true;
}

// Needs a current Renumber, as the ranges come from the children's indexes: children numbered 2, 3
// and 4 give the range 2..4. A segment whose children have all moved away gets -1..-1.
bool qmPlotweaveSegment::BuildLevelColumns(qmPlotweaveColumns& columns, int level)
{
    std::vector<qmPlotweaveSegment*> segments;
    CollectLevel(segments, level);
    columns.SetCount(static_cast<int>(segments.size()));
    for (size_t i = 0; i < segments.size(); i++)
    {
        qmPlotweaveColumn column(segments[i]->m_column);
        const std::vector<qmPlotweaveSegment*>& children = segments[i]->m_children;
        if (children.empty())
            column.SetRange(-1, -1);
        else
            column.SetRange(children.front()->m_index, children.back()->m_index);
        columns.SetColumn(static_cast<int>(i), column);
    }
    return true;
}

namespace
{
bool ColumnSegmentColumnsUnchanged(const qmPlotweaveColumns& before, const qmPlotweaveColumns& after)
{
    if (before.GetCount() != after.GetCount())
        return false;
    for (int i = 0; i < before.GetCount(); i++)
        if (before.GetColumnRange(i) != after.GetColumnRange(i) || before.GetColumnLabel(i) != after.GetColumnLabel(i))
            return false;
    return true;
}

void ColumnSegmentAddState(qmPlotweaveCommand* command, qmPlotweaveCommandState* state, qmPlotweaveSheet* sheet,
                           int level)
{
    command->AddState(state, false);
    state->SetSheet(sheet);
    state->SetLevelNumber(level);
}
} // namespace

void qmPlotweaveSegment::AddMoveStates(qmPlotweaveSheet* sheet, qmPlotweaveCommand* command)
{
    if (!sheet || !command)
        return;
    const int levelCount = sheet->GetLevelCount();
    Renumber(levelCount);
    for (int levelIndex = 0; levelIndex < levelCount; levelIndex++)
    {
        qmPlotweaveLevel* level = sheet->GetLevel(levelIndex);
        qmPlotweaveColumns columns;
        BuildLevelColumns(columns, levelIndex);
        if (!ColumnSegmentColumnsUnchanged(level->GetColumns(), columns))
        {
            auto* state = new qmPlotweaveCommandState(qmRECORD_LEVEL_COLUMNS);
            state->GetSavedColumns().Copy(columns);
            ColumnSegmentAddState(command, state, sheet, levelIndex);
        }
        std::vector<qmPlotweaveSegment*> segments;
        CollectLevel(segments, levelIndex);
        for (const qmPlotweaveSegment* segment : segments)
            for (const qmPlotweaveCardProxy* proxy : segment->m_cards)
            {
                qmPlotweaveCard* card = proxy->GetCard();
                // The live card still has its old column, so equality means this card needs no
                // record.
                if (!card || proxy->GetColumn() == card->GetColumn())
                    continue;
                // The new column goes on a copy; the state receives that copy together with the
                // live card.
                auto* copy = new qmPlotweaveCard(*card);
                copy->SetColumn(proxy->GetColumn());
                ColumnSegmentAddState(command, new qmPlotweaveCommandState(qmRECORD_CARD_CHANGED, copy, card), sheet,
                                      levelIndex);
            }
    }
}
