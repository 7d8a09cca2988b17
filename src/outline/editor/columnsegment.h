// Planning a column move on a copy of a sheet's column structure.
//
// Every column of a level spans a run of the next level's columns, so moving one column renumbers
// columns, ranges and card columns on every level below it. The move is made on a tree of segments
// copied from the sheet (the root's children are the first level's columns, each segment's children the
// next level's columns it spans); after the tree is rearranged, each level is read back in tree order
// and the differences become records of one command. The sheet itself changes only when that command
// is done.
//
// Contract: the root is a value that lives for one operation. Build it from the sheet, move, then
// AddMoveStates; a move that answers false has built nothing and the tree is simply discarded.
#pragma once

#include "outline/model/outlinemodel.h"

#include <wx/dynarray.h>

#include <vector>

class qmPlotweaveCommand;

// A card as the tree sees it: its track, its column (renumbered with the tree) and its place in the
// column its segment was made from.
class qmPlotweaveCardProxy : public wxObject
{
public:
    qmPlotweaveCardProxy() = default;
    qmPlotweaveCardProxy(qmPlotweaveCard* card, int track, int column, int offset)
        : m_card(card), m_track(track), m_column(column), m_offset(offset)
    {
    }
    qmPlotweaveCardProxy(const qmPlotweaveCardProxy& proxy) : wxObject() { Copy(proxy); }
    qmPlotweaveCardProxy& operator=(const qmPlotweaveCardProxy& proxy)
    {
        Copy(proxy);
        return *this;
    }
    void Copy(const qmPlotweaveCardProxy& proxy);

    qmPlotweaveCard* GetCard() const { return m_card; }
    int GetTrack() const { return m_track; }
    int GetColumn() const { return m_column; }
    void SetColumn(int column) { m_column = column; }
    int GetOffset() const { return m_offset; }

private:
    qmPlotweaveCard* m_card = nullptr;
    int m_track = 0;
    int m_column = 0;
    int m_offset = 0;
};

class qmPlotweaveSegment : public wxObject
{
public:
    qmPlotweaveSegment() = default;
    qmPlotweaveSegment(const qmPlotweaveSegment& segment);
    qmPlotweaveSegment& operator=(const qmPlotweaveSegment& segment);
    ~qmPlotweaveSegment() override;

    // Empties the tree, then adds the first level's columns.
    void Build(qmPlotweaveSheet* sheet);
    // One child per column low..high of the level, each with its cards and, recursively, the next level's
    // columns its range spans.
    void AddColumns(qmPlotweaveLevel* level, int low, int high);
    // Appends, in tree order, the segments made from columns of the level.
    void CollectLevel(std::vector<qmPlotweaveSegment*>& segments, int level);
    // Numbers each level's segments 0, 1, 2 ... in tree order and their cards' columns after them.
    void Renumber(int levelCount);
    // The first segment of the level with that index, and its parent; false when there is none.
    bool FindColumn(int level, int column, qmPlotweaveSegment*& parent, qmPlotweaveSegment*& segment);
    // Moves column source of the level to just before column target (possibly under another parent).
    bool MoveColumn(int levelCount, int level, int source, int target);
    // Moves the columns, in list order, to just before the target; a target past the last column appends
    // them after the last column, under its parent.
    bool MoveColumnsTo(int levelCount, int level, const std::vector<int>& sources, int target);
    bool MoveColumnsTo(int levelCount, int level, const wxArrayInt& sources, int target)
    {
        return MoveColumnsTo(levelCount, level, std::vector<int>(sources.begin(), sources.end()), target);
    }
    // One column per segment of the level in tree order, each spanning its children's indexes.
    bool BuildLevelColumns(qmPlotweaveColumns& columns, int level);
    // The records that turn the sheet into the tree's order: changed levels' columns, then the cards
    // whose column changes.
    void AddMoveStates(qmPlotweaveSheet* sheet, qmPlotweaveCommand* command);

    int GetDepth() const { return m_depth; }
    int GetIndex() const { return m_index; }
    const qmPlotweaveColumn& GetColumn() const { return m_column; }
    const std::vector<qmPlotweaveSegment*>& GetChildren() const { return m_children; }
    const std::vector<qmPlotweaveCardProxy*>& GetCards() const { return m_cards; }

private:
    void Clear();
    void Assign(const qmPlotweaveSegment& segment);

    std::vector<qmPlotweaveCardProxy*> m_cards;
    std::vector<qmPlotweaveSegment*> m_children;
    qmPlotweaveColumn m_column;
    int m_depth = -1;
    int m_index = 0;
};
