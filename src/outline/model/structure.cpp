// Column structure and integrity: the ranges by which each column above the last level spans a run of
// next-level columns, the check of the eight invariants, the repair, and the operations that follow a
// sheet's structure definition.
#include "outline/model/document.h"
#include "outline/model/projectrecords.h"

#include <algorithm>

namespace
{
void StructureAppend(wxString& messages, const wxString& message)
{
    messages += message;
    messages += "\n";
}

void StructureUnsetRanges(qmPlotweaveLevel* level)
{
    if (!level)
        return;
    for (int i = 0; i < level->GetColumns().GetCount(); i++)
        level->GetColumns().GetColumn(i)->GetRange().Unset();
}

// Before a column and everything right of it goes, its cards move into the last column that stays, so
// the next recalculation does not make the deleted columns again.
void StructureMoveCardsLeftOf(qmPlotweaveLevel* level, int firstDeleted)
{
    if (firstDeleted <= 0)
        return;
    for (qmPlotweaveTrackList::compatibility_iterator t = level->GetTracks().GetFirst(); t; t = t->GetNext())
        for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c; c = c->GetNext())
            if (c->GetData()->GetColumn() >= firstDeleted)
                c->GetData()->SetColumn(firstDeleted - 1);
}

// Gives a level that has no columns as many as its cards and the level above need (at least one), and
// lets the level above span them: one column each, its last one reaching to the end. A level above
// without columns gets its single one here too.
void StructureGiveColumns(qmPlotweaveLevel* level, qmPlotweaveLevel* above)
{
    int needed = 1;
    for (qmPlotweaveTrackList::compatibility_iterator t = level->GetTracks().GetFirst(); t; t = t->GetNext())
        for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c; c = c->GetNext())
            needed = std::max(needed, c->GetData()->GetColumn() + 1);
    if (above)
    {
        if (above->GetColumns().GetCount() == 0)
            above->GetColumns().SetCount(1);
        needed = std::max(needed, above->GetColumns().GetCount());
    }
    level->GetColumns().SetCount(needed);
    StructureUnsetRanges(level);
    if (!above)
        return;
    const int aboveCount = above->GetColumns().GetCount();
    for (int j = 0; j < aboveCount; j++)
        above->GetColumns().SetColumnRange(j, qmColumnRange(j, j == aboveCount - 1 ? needed - 1 : j));
}
} // namespace

bool qmPlotweaveSheet::CheckIntegrity(wxString& messages) const
{
    bool result = true;
    const int levelCount = GetLevelCount();
    if (levelCount != m_structureDefinition.GetLevelCount())
    {
        StructureAppend(messages, _("The number of levels did not match the structure definition."));
        result = false;
    }
    for (int L = 0; L < levelCount; L++)
    {
        const qmPlotweaveLevel* level = GetLevel(L);
        const qmPlotweaveColumns& columns = level->GetColumns();
        if (L > 0 && GetLevel(L - 1)->GetColumns().GetCount() > columns.GetCount())
        {
            StructureAppend(messages, wxString::Format(_("The number of columns at level %d should be the same or greater than at level %d."), L, L - 1));
            result = false;
        }
        const bool last = L == levelCount - 1;
        const int nextCount = last ? 0 : GetLevel(L + 1)->GetColumns().GetCount();
        int previousHigh = -1;
        for (int c = 0; c < columns.GetCount(); c++)
        {
            const qmColumnRange range = columns.GetColumnRange(c);
            const int low = range.GetLow(), high = range.GetHigh();
            if (last)
            {
                if (!range.IsUnset())
                {
                    StructureAppend(messages, wxString::Format(_("The range at level %d, column %d, should be (-1, -1), not (%d, %d)"), L, c, low, high));
                    result = false;
                }
                continue;
            }
            if (low < 0 || high < 0)
            {
                StructureAppend(messages, wxString::Format(_("The range at level %d, column %d, was invalid: (%d, %d)"), L, c, low, high));
                result = false;
            }
            if (high - low + 1 <= 0)
            {
                StructureAppend(messages, wxString::Format(_("The size of range at level %d, column %d, is less than 1: (%d, %d)"), L, c, low, high));
                result = false;
            }
            if (low != previousHigh + 1)
            {
                StructureAppend(messages, wxString::Format(_("The range at level %d, column %d, is not contiguous: (%d, %d)"), L, c, low, high));
                result = false;
            }
            if (high > nextCount - 1)
            {
                StructureAppend(messages, wxString::Format(_("The range at level %d, column %d, exceeds the number of columns at the next level: (%d, %d)"), L, c, low, high));
                result = false;
            }
            if (c == columns.GetCount() - 1 && high != nextCount - 1)
            {
                StructureAppend(messages, wxString::Format(_("The range at level %d, last column %d, does not encompass the final column of the next level: (%d, %d)"), L, c, low, high));
                result = false;
            }
            previousHigh = high;
        }
    }
    return result;
}

int qmPlotweaveSheet::RepairStructure(qmPlotweaveDocument* document)
{
    int repairs = 0;
    const int wanted = m_structureDefinition.GetLevelCount();
    if (GetLevelCount() != wanted)
    {
        if (GetLevelCount() == 0)
            SyncLevelsWithStructure(false);
        else if (GetLevelCount() > wanted)
        {
            // Surplus levels go from the end; a definition without levels never takes the sheet's last.
            if (wanted > 0)
                ApplyStructureDefinition(wanted, m_structureDefinition, document);
        }
        else
            ApplyStructureDefinition(GetLevelCount() - 1, m_structureDefinition, document);
        repairs++;
    }
    for (int L = 0; L < GetLevelCount(); L++)
    {
        qmPlotweaveLevel* level = GetLevel(L);
        qmPlotweaveColumns& columns = level->GetColumns();
        const bool last = L == GetLevelCount() - 1;
        const int nextLast = last ? -1 : GetLevel(L + 1)->GetColumns().GetCount() - 1;
        int previousHigh = -1;
        bool movedCards = false;
        for (int c = 0; c < columns.GetCount();)
        {
            qmColumnRange& range = columns.GetColumn(c)->GetRange();
            if (last)
            {
                if (!range.IsUnset())
                {
                    range.Unset();
                    repairs++;
                }
                c++;
                continue;
            }
            const int expected = previousHigh + 1;
            if (range.GetLow() < 0 || range.GetHigh() < 0)
            {
                range.Set(expected, expected);
                repairs++;
            }
            if (range.GetSize() <= 0)
            {
                range.SetLow(expected);
                if (range.GetHigh() < range.GetLow())
                    range.SetHigh(range.GetLow());
                repairs++;
            }
            if (range.GetLow() != expected)
            {
                range.SetLow(expected);
                if (range.GetHigh() < range.GetLow())
                    range.SetHigh(range.GetLow());
                repairs++;
            }
            if (range.GetLow() > nextLast)
            {
                if (!movedCards)
                {
                    StructureMoveCardsLeftOf(level, c);
                    movedCards = true;
                }
                previousHigh = range.GetHigh();
                columns.RemoveColumn(c);
                repairs++;
                continue;
            }
            if (range.GetHigh() > nextLast)
            {
                range.SetHigh(nextLast);
                repairs++;
            }
            if (c == columns.GetCount() - 1 && range.GetHigh() != nextLast)
            {
                range.SetHigh(nextLast);
                repairs++;
            }
            previousHigh = range.GetHigh();
            c++;
        }
    }
    return repairs;
}

void qmPlotweaveSheet::MakeConsistentAfterPartialRead(qmPlotweaveDocument* document)
{
    // A file is written sheet by sheet, each from its top level down: a cut leaves the definition or the
    // lower levels missing, a level's cards or column records half read. The definition and the levels are
    // first brought to one count, adding at the bottom where the cut took them.
    while (m_structureDefinition.GetLevelCount() < GetLevelCount())
    {
        auto* level = new qmLevelDefinition;
        level->SetLevelNumber(m_structureDefinition.GetLevelCount());
        m_structureDefinition.AddLevel(level);
    }
    if (GetLevelCount() < m_structureDefinition.GetLevelCount())
        ApplyStructureDefinition(GetLevelCount(), m_structureDefinition, document);
    // A level whose tracks never came has no row to take a card: it gets the first level's, as a new one does
    // (the first level, cut before its first track, one track of its own).
    if (GetLevelCount() > 0 && GetLevel(0)->GetTrackCount() == 0)
    {
        auto* track = new qmPlotweaveTrack;
        track->AssignNewId();
        track->SetName(_("Main"));
        GetLevel(0)->AddTrack(track);
        GetLevel(0)->RenumberTracks();
    }
    for (int L = 1; L < GetLevelCount(); L++)
        if (GetLevel(L)->GetTrackCount() == 0)
            GetLevel(L)->CopyTracks(*GetLevel(0));
    RecalcLevels(document);
    // A level keeps the columns its upper level spans, empty where their cards never came, so that the
    // cards above stay in the columns they were read in.
    for (int L = 0; L + 1 < GetLevelCount(); L++)
    {
        const qmPlotweaveColumns& columns = GetLevel(L)->GetColumns();
        int spanned = 0;
        for (int c = 0; c < columns.GetCount(); c++)
            spanned = std::max(spanned, columns.GetColumnRange(c).GetHigh() + 1);
        qmPlotweaveColumns& next = GetLevel(L + 1)->GetColumns();
        const int had = next.GetCount();
        if (spanned <= had || spanned > qmPROJECT_MAX_COLUMN)
            continue;
        next.SetCount(spanned);
        if (L + 2 == GetLevelCount())
            continue;
        // Above another level, each added column spans one more column of it.
        int high = -1;
        for (int c = 0; c < had; c++)
            high = std::max(high, next.GetColumnRange(c).GetHigh());
        for (int c = had; c < spanned; c++)
            next.SetColumnRange(c, qmColumnRange(high + 1 + c - had, high + 1 + c - had));
    }
    RepairStructure(document);
    RecalcLevels(document);
}

bool qmPlotweaveSheet::ApplyStructureDefinition(int at, const qmStructureDefinition& definition,
                                                qmPlotweaveDocument* document)
{
    const int d = definition.GetLevelCount();
    const int n = GetLevelCount();
    // The ranges below are derived from the levels' column counts. A new sheet's level has no column
    // yet, which would give its new parent the range (0, -1): every level gets its columns first.
    RecalcLevels(document);
    if (d > n)
    {
        const int k = d - n;
        qmPlotweaveLevel* above = at > 0 ? GetLevel(at - 1) : nullptr;
        qmPlotweaveLevel* below = at < n ? GetLevel(at) : nullptr;
        const qmPlotweaveLevel* model = GetLevel(0);
        std::vector<qmPlotweaveLevel*> added;
        for (int i = 0; i < k; i++)
        {
            qmPlotweaveLevel* level = model ? new qmPlotweaveLevel(*model) : new qmPlotweaveLevel(this, 0);
            level->SetSheet(this);
            level->SetFocusCard(nullptr);
            const int position = below ? m_levels.IndexOf(below) : -1;
            InsertLevel(level, position);
            added.push_back(level);
        }
        RenumberLevels();
        const int m = above ? above->GetColumns().GetCount() : 1;
        for (size_t i = 0; i < added.size(); i++)
        {
            qmPlotweaveLevel* level = added[i];
            const bool lastNew = i + 1 == added.size();
            level->GetColumns().SetCount(m);
            level->RecalcColumns(document);
            if (lastNew && !below)
                continue;
            for (int j = 0; j < m; j++)
            {
                qmColumnRange range(j, j);
                if (lastNew)
                    range = above ? above->GetColumns().GetColumnRange(j)
                                  : qmColumnRange(j, below->GetColumns().GetCount() - 1);
                level->GetColumns().SetColumnRange(j, range);
            }
        }
        if (above)
        {
            for (int j = 0; j < m; j++)
                above->GetColumns().SetColumnRange(j, qmColumnRange(j, j));
            above->RecalcColumns(document);
        }
        StructureUnsetRanges(GetLastLevel());
    }
    else
    {
        const int r = n - d;
        if (at > n - r)
            at = n - r;
        if (at < 0)
            at = 0;
        qmPlotweaveLevel* above = at > 0 ? GetLevel(at - 1) : nullptr;
        qmPlotweaveLevel* below = at + r < n ? GetLevel(at + r) : nullptr;
        for (int i = 0; i < r; i++)
            DeleteLevel(GetLevel(at));
        RenumberLevels();
        if (above && below)
        {
            const int count = above->GetColumns().GetCount();
            for (int j = 0; j < count; j++)
                above->GetColumns().SetColumnRange(
                    j, qmColumnRange(j, j == count - 1 ? below->GetColumns().GetCount() - 1 : j));
        }
        if (!below)
            StructureUnsetRanges(GetLastLevel());
    }
    if (&definition != &m_structureDefinition)
        m_structureDefinition.Copy(definition);
    RecalcLevels(document);
    FixSelectedTrack();
    return true;
}

bool qmPlotweaveSheet::SyncLevelsWithStructure(bool addFirstCard)
{
    const int count = m_structureDefinition.GetLevelCount();
    for (int i = 0; i < count; i++)
    {
        qmPlotweaveLevel* level = GetLevel(i);
        bool created = false;
        if (!level)
        {
            level = new qmPlotweaveLevel(this, i);
            AddLevel(level);
            created = true;
        }
        if (i > 0 && (created || level->GetTrackCount() == 0))
            level->CopyTracks(*GetLevel(0));
        // Only a level without columns gets them here: a level that has columns may carry cards in all of
        // them (a template's sheet, an imported one), and cutting it would leave the level above spanning
        // fewer columns than the next recalculation brings back.
        if (level->GetColumns().GetCount() == 0)
            StructureGiveColumns(level, i > 0 ? GetLevel(i - 1) : nullptr);
        if (addFirstCard && i == count - 1)
        {
            qmPlotweaveTrack* track = level->GetTrack(0);
            if (track && track->GetCardCount() == 0)
            {
                qmPlotweaveCard* card = new qmPlotweaveCard;
                card->SetColumn(0);
                card->SetRow(0);
                track->AddCard(card);
            }
        }
    }
    return true;
}

int qmPlotweaveSheet::GetSectionNumber(const qmPlotweaveLevel* level, int column) const
{
    return GetSectionNumber(level ? level->GetLevelNumber() : GetLevelCount(), column);
}

int qmPlotweaveSheet::GetSectionNumber(int L, int n) const
{
    if (L < 0 || L >= m_structureDefinition.GetLevelCount())
        return n;
    const qmLevelDefinition* definition = m_structureDefinition.GetLevel(L);
    const int format = definition->GetNumberingFormat();
    const int S = definition->GetStartNumber();
    const int R = definition->GetRestartLevel();
    const bool fromStart = (format & qmLEVEL_FORMAT_START_NUMBER) != 0;
    if (!(format & (qmLEVEL_FORMAT_RESTART_EVERY_SECTION | qmLEVEL_FORMAT_NEVER_RESTART |
                    qmLEVEL_FORMAT_RESTART_AT_LEVEL | qmLEVEL_FORMAT_START_NUMBER)))
        return n;
    if (L == 0 || (format & qmLEVEL_FORMAT_NEVER_RESTART) || R < 0 || R >= L)
        return fromStart ? S + n - 1 : n;
    const int D = definition->GetLevelNumber();
    if (D <= R || D > GetLevelCount())
        return n;
    // Up to the ancestor at level R, then down again along the first children.
    int ancestor = n;
    for (int level = D - 1; level >= R; level--)
    {
        ancestor = GetLevel(level)->GetColumns().FindColumnForChild(ancestor, false);
        if (ancestor < 0)
            return n;
    }
    int first = ancestor;
    for (int level = R; level <= D - 1; level++)
    {
        first = GetLevel(level)->GetColumns().GetColumnRange(first).GetLow();
        if (first < 0)
            return n;
    }
    if (first == 0 && fromStart)
        return S + n - 1;
    return n - first;
}

void qmPlotweaveSheet::SetColumnExpanded(qmPlotweaveLevel* level, int column, bool expanded)
{
    if (!level)
        return;
    qmPlotweaveColumn* col = level->GetColumns().GetColumn(column);
    if (!col)
        return;
    col->SetExpanded(expanded);
    if (!expanded)
        return;
    int child = column;
    for (int L = level->GetLevelNumber() - 1; L >= 0; L--)
    {
        qmPlotweaveLevel* parentLevel = GetLevel(L);
        if (!parentLevel)
            return;
        child = parentLevel->GetColumns().FindColumnForChild(child, false);
        if (child < 0)
            return;
        parentLevel->GetColumns().GetColumn(child)->SetExpanded(true);
    }
}

void qmPlotweaveSheet::SetColumnExpanded(int level, int column, bool expanded)
{
    SetColumnExpanded(GetLevel(level), column, expanded);
}

bool qmPlotweaveDocument::SyncFirstSheet(bool addFirstCard)
{
    qmPlotweaveSheet* sheet = m_sheets.GetSheet(0);
    return sheet ? sheet->SyncLevelsWithStructure(addFirstCard) : true;
}

void qmPlotweaveDocument::ShiftCardColumns(qmPlotweaveLevel* level, int after, int count, bool deleting)
{
    if (!level)
        return;
    qmPlotweaveViewLink* view = GetViewLink();
    for (qmPlotweaveTrackList::compatibility_iterator t = level->GetTracks().GetFirst(); t; t = t->GetNext())
    {
        qmPlotweaveCardList& cards = t->GetData()->GetCards();
        for (qmPlotweaveCardList::compatibility_iterator c = cards.GetFirst(); c;)
        {
            qmPlotweaveCardList::compatibility_iterator next = c->GetNext();
            qmPlotweaveCard* card = c->GetData();
            if (card->GetColumn() > after)
            {
                if (!deleting)
                    card->SetColumn(card->GetColumn() + count);
                else if (card->GetColumn() > after + count)
                    card->SetColumn(card->GetColumn() - count);
                else
                {
                    // Nothing may keep pointing at a card that goes away.
                    level->ForgetCard(card);
                    if (m_contextCard == card)
                        m_contextCard = nullptr;
                    if (view)
                        view->ForgetCard(card);
                    cards.Erase(c);
                    delete card;
                }
            }
            c = next;
        }
    }
    qmOutlineModelChanged();
}
