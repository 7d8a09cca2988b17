// Inserting and deleting columns, and the builders that carry a column insertion or deletion through a
// sheet's whole column structure: each column but those of the last level spans a run of next-level columns,
// so the ranges above and the columns below must follow, or the integrity check after the command fails.
// Every builder only appends records to a command; doing the command makes the change, undoing reverts the
// records in reverse order, each step with its exact inverse.
#include "outline/model/commands.h"

#include "outline/model/document.h"

namespace
{
// Gives the level's position in the sheet, or -1 for a null argument or a level the sheet does not
// hold; the range calculations take a negative result as nothing to do. The cast is needed because
// the list searches for a non-const pointer.
int ColumnCommandsLevelIndex(const qmPlotweaveSheet* sheet, const qmPlotweaveLevel* level)
{
    if (!sheet || !level)
        return -1;
    const int index = sheet->GetLevels().IndexOf(const_cast<qmPlotweaveLevel*>(level));
    return index == wxNOT_FOUND ? -1 : index;
}

qmColumnRangeArray ColumnCommandsRanges(const qmPlotweaveLevel* level)
{
    qmPlotweaveRangeSnapshot snapshot;
    snapshot.Capture(level->GetColumns());
    return snapshot.GetRanges();
}

// Appends a range record that gives the level of the sheet these ranges.
void ColumnCommandsAddRangeRecord(qmPlotweaveCommand* command, qmPlotweaveSheet* sheet, int levelNumber,
                                  const qmColumnRangeArray& ranges)
{
    // Passing false keeps AddState from stamping the command's own sheet and level number, because
    // the record may concern the level above or below; both are set here instead.
    qmPlotweaveCommandState* state = new qmPlotweaveCommandState(qmRECORD_COLUMN_RANGES);
    command->AddState(state, false);
    state->SetSheet(sheet);
    state->SetLevelNumber(levelNumber);
    state->GetRangeSnapshot().SetLevelNumber(levelNumber);
    state->GetRangeSnapshot().GetRanges() = ranges;
}

qmPlotweaveCommandState* ColumnCommandsAddRecord(qmPlotweaveCommand* command, qmPlotweaveCommandState* state,
                                                 qmPlotweaveSheet* sheet, int levelNumber)
{
    command->AddState(state, false);
    state->SetSheet(sheet);
    state->SetLevelNumber(levelNumber);
    return state;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Columns of one level

bool qmPlotweaveDocument::InsertColumns(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int after, int count,
                                        bool refresh)
{
    if (!level || count <= 0)
        return true;
    qmPlotweaveColumns& columns = level->GetColumns();
    // From here `after` lies between -1 and the last column: -1 puts the new columns first, and
    // anything past the end appends. ShiftCardColumns gets the same clamped value.
    if (after < -1)
        after = -1;
    if (after >= columns.GetCount())
        after = columns.GetCount() - 1;
    for (int i = 0; i < count; i++)
        columns.InsertColumn(after + 1)->SetSubcolumns(1);
    ShiftCardColumns(level, after, count, false);
    level->ApplyTagSearch(this);
    if (refresh)
        if (qmPlotweaveViewLink* view = GetViewLink())
            if (wxWindow* canvas = view->GetSheetCanvas(sheet ? sheet : level->GetSheet()))
                canvas->Refresh();
    return true;
}

bool qmPlotweaveDocument::DeleteColumns(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int first, int count,
                                        bool refresh)
{
    if (!level || count <= 0 || first < 0)
        return true;
    qmPlotweaveColumns& columns = level->GetColumns();
    // Later columns slide left after each removal, so the index stays at `first`; the second test
    // stops the loop when the run reaches past the last column.
    for (int i = 0; i < count && first < columns.GetCount(); i++)
        columns.RemoveColumn(first);
    ShiftCardColumns(level, first - 1, count, true);
    level->ApplyTagSearch(this);
    if (refresh)
        if (qmPlotweaveViewLink* view = GetViewLink())
            if (wxWindow* canvas = view->GetSheetCanvas(sheet ? sheet : level->GetSheet()))
                canvas->Refresh();
    return true;
}

// Records a shifted copy of each section at or after fromColumn and leaves the live sections
// alone. With fromColumn 3 and shift 2, a section at column 4 gets a record for column 6 and one
// at column 2 gets none. A section at column 0 stays put even when fromColumn is 0.
void qmPlotweaveDocument::AddSectionShiftRecords(qmPlotweaveLevel* level, qmPlotweaveCommand* command, int fromColumn,
                                                 int shift)
{
    if (!level || !command)
        return;
    const int levelNumber = ColumnCommandsLevelIndex(command->GetSheet(), level);
    for (qmScriptSectionList::compatibility_iterator node = level->GetScriptSections().GetSections().GetFirst(); node;
         node = node->GetNext())
    {
        qmScriptSection* section = node->GetData();
        if (section->GetColumn() == 0 || section->GetColumn() < fromColumn)
            continue;
        qmScriptSection* moved = new qmScriptSection(*section);
        moved->SetColumn(section->GetColumn() + shift);
        ColumnCommandsAddRecord(command, new qmPlotweaveCommandState(qmRECORD_SECTION_MOVED, moved, section),
                                command->GetSheet(), levelNumber);
    }
}

// ---------------------------------------------------------------------------------------------------
// Range calculations

bool qmPlotweaveDocument::CalcParentRangesAfterInsert(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int at,
                                                      int count, qmPlotweaveRangeSnapshot& snapshot)
{
    const int index = ColumnCommandsLevelIndex(sheet, level);
    if (index <= 0)
        return false;
    snapshot.SetLevelNumber(index - 1);
    snapshot.Capture(sheet->GetLevel(index - 1)->GetColumns());
    // The new child columns join the parent column that holds column `at`; the first parent column always
    // starts at 0.
    qmColumnRangeArray& ranges = snapshot.GetRanges();
    for (size_t i = 0; i < ranges.size(); i++)
    {
        // Ranges left of `at` stay, the one holding it grows at its high end, and those to the
        // right move as a whole. Parents (0,2) and (3,5) with `at` 2 and count 2 become (0,4) and
        // (5,7); with `at` -1 the result is the same, because the first range grows in place.
        qmColumnRange& range = ranges[i];
        const int low = range.GetLow();
        const int high = range.GetHigh();
        if (i > 0 && low > at)
            range.SetLow(low + count);
        if (high >= at)
            range.SetHigh(high + count);
    }
    return true;
}

bool qmPlotweaveDocument::CalcParentRangesAfterDelete(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int first,
                                                      int count, qmPlotweaveRangeSnapshot& snapshot, int& firstEmptied,
                                                      int& emptiedCount)
{
    firstEmptied = -1;
    emptiedCount = 0;
    const int index = ColumnCommandsLevelIndex(sheet, level);
    if (index <= 0)
        return false;
    snapshot.SetLevelNumber(index - 1);
    snapshot.Capture(sheet->GetLevel(index - 1)->GetColumns());
    qmColumnRangeArray& ranges = snapshot.GetRanges();
    // Takes the deleted columns away one at a time from the right, so each c still has its old
    // number when its turn comes. Parents (0,0), (1,2), (3,4) with columns 1 and 2 deleted pass
    // through (0,0), (1,1), (2,3) to (0,0), (1,0), (1,2); the middle one has its high below its
    // low, which marks it as emptied.
    for (int c = first + count - 1; c >= first; c--)
        for (qmColumnRange& range : ranges)
        {
            // An emptied range is left as it is, or a further column to its left would go on
            // changing it.
            if (range.GetHigh() < range.GetLow())
                continue;
            const int low = range.GetLow();
            const int high = range.GetHigh();
            if (c < low)
                range.SetLow(low - 1);
            if (high >= c)
                range.SetHigh(high - 1);
        }
    // Finds the first run of neighbouring emptied ranges; in the example above that is index 1
    // with a count of 1.
    for (size_t i = 0; i < ranges.size(); i++)
    {
        if (ranges[i].GetHigh() >= ranges[i].GetLow())
        {
            if (firstEmptied != -1)
                break;
            continue;
        }
        if (firstEmptied == -1)
            firstEmptied = static_cast<int>(i);
        emptiedCount++;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Insertion

bool qmPlotweaveDocument::AddChildColumnsForInsert(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int after,
                                                   int count, qmPlotweaveCommand* command)
{
    // Gives each new column one new child and repeats this level by level down to the last. The
    // arrays are built from the ranges before the insertion, so the records must be gathered
    // before the command is done.
    const int index = ColumnCommandsLevelIndex(sheet, level);
    if (index < 0 || !command || count <= 0)
        return false;
    qmColumnRangeArray ranges = ColumnCommandsRanges(level);
    for (const qmColumnRange& range : ranges)
        if (range.IsUnset())
            return false;
    qmPlotweaveLevel* next = sheet->GetLevel(index + 1);
    if (!next)
        return false;
    if (after < -1)
        after = -1;
    if (after >= static_cast<int>(ranges.size()))
        after = static_cast<int>(ranges.size()) - 1;
    // b is the first new child column. With ranges (0,1) and (2,4), `after` 0 and count 2, b is 2
    // and the array becomes (0,1), (2,2), (3,3), (4,6); the next level then gets two columns
    // inserted after its column 1.
    const int b = after < 0 ? 0 : ranges[after].GetHigh() + 1;
    ranges.insert(ranges.begin() + (after + 1), count, qmColumnRange());
    for (int k = 0; k < count; k++)
        ranges[after + 1 + k].Set(b + k, b + k);
    for (size_t i = after + 1 + count; i < ranges.size(); i++)
        ranges[i].Set(ranges[i].GetLow() + count, ranges[i].GetHigh() + count);
    // Applied before the child columns exist, it restores the old ranges on Undo after they are gone again.
    ColumnCommandsAddRangeRecord(command, sheet, index, ranges);
    ColumnCommandsAddRecord(command, new qmPlotweaveCommandState(qmRECORD_COLUMNS_INSERTED, b - 1, count), sheet,
                            index + 1);
    // The result is ignored, since false is also how the recursion ends at the last level.
    AddChildColumnsForInsert(sheet, next, b - 1, count, command);
    return true;
}

qmPlotweaveCommandState* qmPlotweaveDocument::AddColumnInsertionRecords(qmPlotweaveCommand* command,
                                                                        qmPlotweaveLevel* level, int after, int count)
{
    qmPlotweaveSheet* sheet = command->GetSheet();
    // The insertion record comes first: the range record that follows holds an entry for each old
    // and new column, so the new columns have to exist by then.
    qmPlotweaveCommandState* state = ColumnCommandsAddRecord(
        command, new qmPlotweaveCommandState(qmRECORD_COLUMNS_INSERTED, after, count), sheet,
        ColumnCommandsLevelIndex(sheet, level));
    AddChildColumnsForInsert(sheet, level, after, count, command);
    // The ranges of the level above travel in the insertion record's own snapshot, not in a
    // separate record; for the first level the snapshot is left alone.
    CalcParentRangesAfterInsert(sheet, level, after, count, state->GetRangeSnapshot());
    return state;
}

// Works out the ranges for one column that takes over existing children instead of getting new
// ones: those from firstChildColumn on leave its left neighbour. Old ranges (0,3) and (4,6) with
// index 1 and firstChildColumn 2 become (0,1), (2,3), (4,6).
bool qmPlotweaveDocument::AddInsertedColumnRangeRecords(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int index,
                                                        int firstChildColumn, qmPlotweaveCommand* command)
{
    const int levelIndex = ColumnCommandsLevelIndex(sheet, level);
    if (levelIndex < 0 || !command)
        return true;
    const qmColumnRangeArray old = ColumnCommandsRanges(level);
    const int count = static_cast<int>(old.size());
    if (index < 0)
        index = 0;
    if (index > count)
        index = count;
    qmColumnRangeArray ranges = old;
    ranges.insert(ranges.begin() + index, qmColumnRange());
    if (index > 0)
        ranges[index - 1].SetHigh(firstChildColumn - 1);
    // The new range ends just before the right neighbour. For a column inserted last, the end
    // comes from the old array, because the left neighbour's range has already been cut short:
    // (4,6) split at 5 gives (4,4) and (5,6). With no neighbour at all the range is the single
    // child.
    int high = firstChildColumn;
    if (index + 1 < static_cast<int>(ranges.size()))
        high = ranges[index + 1].GetLow() - 1;
    else if (index > 0)
        high = old[index - 1].GetHigh();
    ranges[index].Set(firstChildColumn, high);
    ColumnCommandsAddRangeRecord(command, sheet, levelIndex, ranges);
    if (levelIndex > 0)
    {
        qmPlotweaveRangeSnapshot parent;
        // `index - 1` puts the new column under the parent of its left neighbour; for index 0 it
        // is -1, and the first parent grows.
        CalcParentRangesAfterInsert(sheet, level, index - 1, 1, parent);
        ColumnCommandsAddRangeRecord(command, sheet, parent.GetLevelNumber(), parent.GetRanges());
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Deletion

bool qmPlotweaveDocument::AddKeepChildrenRangeRecords(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int column,
                                                      qmPlotweaveCommand* command)
{
    const int levelIndex = ColumnCommandsLevelIndex(sheet, level);
    if (levelIndex < 0 || !command)
        return true;
    qmColumnRangeArray ranges = ColumnCommandsRanges(level);
    const int count = static_cast<int>(ranges.size());
    if (column < 0 || column >= count)
        return true;
    // The children pass to the left neighbour, or for column 0 to the right one. With column 1
    // leaving, (0,1), (2,3), (4,5) become (0,3), (2,3), (4,5); its own entry stays, so the record
    // has one range for each column that exists before the deletion.
    if (column > 0)
        ranges[column - 1].SetHigh(ranges[column].GetHigh());
    else if (count > 1)
        ranges[1].SetLow(ranges[0].GetLow());
    ColumnCommandsAddRangeRecord(command, sheet, levelIndex, ranges);
    if (levelIndex > 0)
    {
        qmPlotweaveRangeSnapshot parent;
        int firstEmptied = -1, emptiedCount = 0;
        CalcParentRangesAfterDelete(sheet, level, column, 1, parent, firstEmptied, emptiedCount);
        ColumnCommandsAddRangeRecord(command, sheet, parent.GetLevelNumber(), parent.GetRanges());
    }
    return true;
}

bool qmPlotweaveDocument::AddMergeRangesRecord(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int first, int count,
                                               qmPlotweaveCommand* command)
{
    const int levelIndex = ColumnCommandsLevelIndex(sheet, level);
    if (levelIndex < 0 || !command || first < 0 || count <= 0)
        return false;
    qmColumnRangeArray ranges = ColumnCommandsRanges(level);
    const int n = static_cast<int>(ranges.size());
    const int end = first + count;
    if (end > n)
        return false;
    for (int c = first; c < end; c++)
        if (ranges[c].IsUnset())
            return false;
    // The children of the deleted columns pass to a neighbouring column.
    if (end < n)
    {
        // With ranges (0,1), (2,3), (4,5), (6,7) and columns 1 and 2 deleted, `end` is 3 and
        // column 0 becomes (0,5), reaching up to column 3. When the whole level is deleted there
        // is no neighbour and the ranges stay as they are.
        if (first > 0)
            ranges[first - 1].SetHigh(ranges[end].GetLow() - 1);
        else
            ranges[end].SetLow(0);
    }
    else if (first > 0)
        ranges[first - 1].SetHigh(ranges[n - 1].GetHigh());
    ColumnCommandsAddRangeRecord(command, sheet, levelIndex, ranges);
    return true;
}

bool qmPlotweaveDocument::AddDeleteColumnsRecords(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                                                  qmPlotweaveCommand* command, int first, int count, bool removeCards)
{
    if (!command || !level)
        return true;
    // Comes first, while the columns still have their old numbers. Only the starting level needs
    // it: a column emptied from below has no children left to pass on.
    AddMergeRangesRecord(sheet, level, first, count, command);
    if (first < 0)
        return true;
    // A deletion that empties columns above deletes them too, level by level upward.
    while (count >= 1 && level)
    {
        const int levelIndex = ColumnCommandsLevelIndex(sheet, level);
        if (removeCards)
        {
            qmPlotweaveCardList removed;
            for (int c = first; c < first + count; c++)
            {
                qmPlotweaveCardList cards;
                level->GetColumnCards(c, cards);
                for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
                {
                    ColumnCommandsAddRecord(
                        command, new qmPlotweaveCommandState(qmRECORD_CARD_REMOVED, nullptr, node->GetData()), sheet,
                        levelIndex);
                    removed.Append(node->GetData());
                }
            }
            if (!removed.IsEmpty())
                AttachCardStatesToCommand(removed, wxArrayString(), command);
        }
        // Labels are cleared while c still names the right column. Undo runs backwards, so the
        // columns are back before their labels and cards return.
        for (int c = first; c < first + count; c++)
            if (!level->GetColumns().GetColumnLabel(c).empty())
                ColumnCommandsAddRecord(command, new qmPlotweaveCommandState(qmRECORD_COLUMN_LABEL, wxString(), c),
                                        sheet, levelIndex);
        qmPlotweaveCommandState* deletion = ColumnCommandsAddRecord(
            command, new qmPlotweaveCommandState(qmRECORD_COLUMNS_DELETED, first, count), sheet, levelIndex);
        if (levelIndex <= 0)
            break;
        int firstEmptied = -1, emptiedCount = 0;
        // Fills the deletion record's snapshot with the new ranges of the level above and finds
        // which of its columns lost their last child. With parents (0,0) and (1,2), deleting child
        // column 0 empties parent 0, so the next pass deletes column 0 one level up; a count of 0
        // ends the loop.
        CalcParentRangesAfterDelete(sheet, level, first, count, deletion->GetRangeSnapshot(), firstEmptied,
                                    emptiedCount);
        level = sheet->GetLevel(levelIndex - 1);
        first = firstEmptied;
        count = emptiedCount;
    }
    return true;
}

bool qmPlotweaveDocument::SubmitDeleteColumns(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                                              qmPlotweaveCommand* command, int first, int count)
{
    if (!command)
        return true;
    AddDeleteColumnsRecords(sheet, level, command, first, count, true);
    // The processor takes over the command here, so the caller must not use the pointer
    // afterwards.
    SubmitCommand(command);
    return true;
}
