/*
 * Exercises the outline model in memory, from single cards and tracks up to levels, sheets and a
 * whole document, with cards and tracks built by the fixture helpers. Cards sit in tracks, tracks
 * in a level, levels in a sheet and sheets in the document, so most cases build a small tree,
 * change it and compare the order, rows or lookups that result. The id counters are class-wide
 * state, which is why the id cases store the old value first and put it back last. Lookup by
 * position or id is checked again after each change, because those answers must keep up with
 * edits.
 */
#include "modelfixtures.h"

#include <gtest/gtest.h>

// Ids, track order, rows, main sheet, selected track, sections and the column store.

TEST(OutlineIds, CardIdsCountFromTheCounterAndReadIdsRaiseIt)
{
    // The counter is shared by all cards in the process, so it is saved here and restored at the
    // end; otherwise the ids seen by later tests would depend on this one.
    const int saved = qmPlotweaveCard::GetCardIdCounter();
    qmPlotweaveCard::SetCardIdCounter(0);
    {
        // The counter is raised before it is used: from 0 the first card gets 1 and the second 2,
        // so id 0 is not handed out here.
        qmPlotweaveCard first, second;
        EXPECT_EQ(1, first.GetCardId());
        EXPECT_EQ(2, second.GetCardId());
        // A card read from a file is constructed with a new id, then its stored id raises the counter.
        qmPlotweaveCard::SetCardIdCounter(10);
        // Construction takes 11 from the counter at 10, and the stored id 41 then replaces it.
        // Raising for 41 leaves the counter one past that id, at 42, and the next card adds one
        // more, which gives 43. Without the raise, new cards would count on from 11 and could in
        // time repeat a stored id.
        qmPlotweaveCard read;
        read.SetCardId(41);
        qmPlotweaveCard::RaiseCardIdCounter(41);
        qmPlotweaveCard next;
        EXPECT_EQ(43, next.GetCardId());
        // A counter already above the stored id stays.
        qmPlotweaveCard::RaiseCardIdCounter(5);
        EXPECT_EQ(43, qmPlotweaveCard::GetCardIdCounter());
        // A copy keeps the source's id although it took one from the counter.
        qmPlotweaveCard copy(next);
        EXPECT_EQ(43, copy.GetCardId());
        EXPECT_EQ(44, qmPlotweaveCard::GetCardIdCounter());
    }
    qmPlotweaveCard::SetCardIdCounter(saved);
}

TEST(OutlineIds, TrackIdsStartAtZeroAndCopiesKeepThem)
{
    // Tracks have a counter of their own, likewise shared by the class and so saved and restored.
    const int saved = qmPlotweaveTrack::GetTrackIdCounter();
    qmPlotweaveTrack::SetTrackIdCounter(0);
    qmPlotweaveTrack a, b;
    // A fresh track reports 0 before it has been given an id, so 0 alone does not show that one
    // was assigned. Construction takes nothing from the counter: after building both a and b, the
    // first assignment still yields 0 and the second 1.
    EXPECT_EQ(0, a.GetTrackId());
    a.AssignNewId();
    b.AssignNewId();
    EXPECT_EQ(0, a.GetTrackId());
    EXPECT_EQ(1, b.GetTrackId());
    b.SetName("Love");
    b.SetColour(*wxBLUE);
    qmPlotweaveTrack copy(b);
    EXPECT_EQ(1, copy.GetTrackId());
    EXPECT_EQ("Love", copy.GetName());
    EXPECT_EQ(*wxBLUE, copy.GetColour());
    qmPlotweaveTrack::SetTrackIdCounter(saved);
}

TEST(OutlineCards, InitialFieldsAreTranslatedDefaults)
{
    qmPlotweaveCard card;
    // The expected texts go through the same translation macro as the defaults, so the comparison
    // holds in whichever language is active.
    EXPECT_EQ(_("Unknown"), card.GetLocation());
    EXPECT_EQ(_("Unknown"), card.GetTime());
    EXPECT_EQ(_("<No type>"), card.GetCardType());
    // Here -1 stands for "not counted yet", which keeps it apart from a card whose text really has
    // 0 words.
    EXPECT_EQ(-1, card.GetCachedWordCount());
    EXPECT_TRUE(card.GetShown());
    // The order matters: the plain getter must be asked first, because passing true creates the
    // list. A list that exists but is empty still counts as having no links.
    EXPECT_EQ(nullptr, card.GetLinks());
    EXPECT_NE(nullptr, card.GetLinks(true));
    EXPECT_FALSE(card.HasLinks());
}

TEST(OutlineTracks, AddCardKeepsColumnOrderAndInsertionOrderWithinAColumn)
{
    qmPlotweaveTrack track;
    // Added for columns 3, 1, 3, 2, the cards must be stored as b (1), d (2), a (3), c (3): a new
    // card goes behind those already in its column.
    qmPlotweaveCard* a = AddTestCard(&track, 3, "a");
    qmPlotweaveCard* b = AddTestCard(&track, 1, "b");
    qmPlotweaveCard* c = AddTestCard(&track, 3, "c");
    qmPlotweaveCard* d = AddTestCard(&track, 2, "d");
    std::vector<qmPlotweaveCard*> order;
    for (auto node = track.GetCards().GetFirst(); node; node = node->GetNext())
        order.push_back(node->GetData());
    EXPECT_EQ((std::vector<qmPlotweaveCard*>{b, d, a, c}), order);
    // Both a and c are in column 3; the search returns the earlier one in the list.
    EXPECT_EQ(a, track.FindCardInColumn(3));
    EXPECT_EQ(nullptr, track.FindCardInColumn(0));

    // Moving keeps the rule: the other track's cards interleave by column.
    qmPlotweaveTrack other;
    qmPlotweaveCard* e = AddTestCard(&other, 2, "e");
    // Card d arrives in column 2 after e, which was there first, so e stays in front. The source
    // track ends up empty, so no card is held by two tracks.
    track.MoveCardsTo(&other);
    EXPECT_EQ(0, track.GetCardCount());
    order.clear();
    for (auto node = other.GetCards().GetFirst(); node; node = node->GetNext())
        order.push_back(node->GetData());
    EXPECT_EQ((std::vector<qmPlotweaveCard*>{b, e, d, a, c}), order);
}

TEST(OutlineLevels, RenumberTracksSetsTrackAndCardRows)
{
    qmPlotweaveLevel level(nullptr, 0);
    AddTestTracks(&level, 3);
    qmPlotweaveCard* card = AddTestCard(level.GetTrack(2), 0);
    // RemoveTrack only detaches the track and leaves it alive, which is what lets the same pointer
    // be inserted again further down.
    qmPlotweaveTrack* first = level.GetTrack(0);
    level.RemoveTrack(first);
    level.InsertTrack(first, 2);
    // Rows are stored in the tracks and in their cards, so they must be renumbered after a
    // reorder. T0, T1, T2 becomes T1, T2, T0: the card on T2 moves from row 2 to 1 and T0 gets row
    // 2.
    level.RenumberTracks();
    EXPECT_EQ(1, card->GetRow());
    EXPECT_EQ(2, first->GetRow());
    EXPECT_EQ(level.GetTrack(1), card->GetTrack(&level));
    EXPECT_EQ(nullptr, level.GetTrack(3));
    EXPECT_EQ(nullptr, level.GetTrack(-1));
    wxArrayString names;
    level.GetTrackNames(names);
    EXPECT_EQ("T1", names[0]);
    EXPECT_EQ("T0", names[2]);
}

TEST(OutlineLevels, ShownTracksAndLastShownRow)
{
    qmPlotweaveLevel level(nullptr, 0);
    // An empty level answers 0, as does one with all its tracks hidden, so callers cannot take 0
    // as proof that the first row is visible.
    EXPECT_EQ(0, level.GetLastShownTrackRow());
    AddTestTracks(&level, 4);
    // With tracks 1 and 3 hidden, 0 and 2 remain: the count is 2 and the last shown row happens to
    // be 2 as well. Showing track 3 again separates the two, moving the last row to 3.
    level.GetTrack(3)->SetShowInWindow(false);
    level.GetTrack(1)->SetShowInWindow(false);
    EXPECT_EQ(2, level.CountShownTracks());
    EXPECT_EQ(2, level.GetLastShownTrackRow());
    level.GetTrack(3)->SetShowInWindow(true);
    EXPECT_EQ(3, level.GetLastShownTrackRow());
    for (int t = 0; t < 4; t++)
        level.GetTrack(t)->SetShowInWindow(false);
    EXPECT_EQ(0, level.GetLastShownTrackRow());
}

// GetTrack answers from an index by position: after every kind of change it must name the track the
// list holds at that position.
TEST(OutlineLevels, TracksByPositionFollowEveryChange)
{
    qmPlotweaveLevel level(nullptr, 0);
    // Walks the track list beside the index and then asks for one position past the end, which
    // must be null; that last check catches an index that kept entries after the list shrank.
    auto expectSameAsList = [&level](const char* step) {
        int position = 0;
        for (qmPlotweaveTrack* track : level.GetTracks())
            EXPECT_EQ(track, level.GetTrack(position++)) << step;
        EXPECT_EQ(nullptr, level.GetTrack(position)) << step;
    };
    AddTestTracks(&level, 3);
    expectSameAsList("added");
    level.InsertTrack(new qmPlotweaveTrack, 0);
    expectSameAsList("inserted first");
    level.AddTrack(new qmPlotweaveTrack);
    expectSameAsList("appended after an insertion");
    qmPlotweaveTrack* middle = level.GetTrack(2);
    ASSERT_TRUE(level.RemoveTrack(middle));
    expectSameAsList("removed");
    level.InsertTrack(middle, 1);
    expectSameAsList("put back elsewhere");
    ASSERT_TRUE(level.DeleteTrack(level.GetTrack(0)));
    expectSameAsList("deleted");
    // The copy is compared with its own list, so an index that still pointed at the source level's
    // tracks would fail here.
    qmPlotweaveLevel copy(level);
    int position = 0;
    for (qmPlotweaveTrack* track : copy.GetTracks())
        EXPECT_EQ(track, copy.GetTrack(position++));
    // With no tracks left the loop in the helper does not run, and only its final check counts:
    // position 0 must answer null.
    level.ClearTracks();
    expectSameAsList("cleared");
    level.CopyTracks(copy);
    expectSameAsList("copied");
}

TEST(OutlineDocument, NewDocumentHasAMainSheetWithOneEmptyLevel)
{
    qmPlotweaveDocument document;
    ASSERT_EQ(1, document.GetSheets().GetCount());
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    EXPECT_EQ(_("Main Sheet"), sheet->GetName());
    ASSERT_EQ(1, sheet->GetLevelCount());
    EXPECT_EQ(0, sheet->GetFirstLevel()->GetColumns().GetCount());
    EXPECT_EQ(0, sheet->GetFirstLevel()->GetTrackCount());
    EXPECT_EQ(sheet, sheet->GetFirstLevel()->GetSheet());
    EXPECT_EQ(1, document.GetTagSearchMode());
    EXPECT_EQ(127, document.GetTagSearchOptions());
    EXPECT_NE(nullptr, document.GetOwnStyleSheet());
    EXPECT_EQ(nullptr, document.GetCurrentSheet());
    EXPECT_EQ(nullptr, document.GetCurrentLevel());
    EXPECT_FALSE(document.HasSelectedCards());

    // A second call keeps the sheet but empties the first level's columns.
    sheet->GetFirstLevel()->GetColumns().SetCount(4);
    // Dropping the count to 0 does not free the four column objects, so they remain as spares
    // behind the visible count.
    document.EnsureMainSheet();
    EXPECT_EQ(1, document.GetSheets().GetCount());
    EXPECT_EQ(0, sheet->GetFirstLevel()->GetColumns().GetCount());
    EXPECT_EQ(4, sheet->GetFirstLevel()->GetColumns().GetObjectCount());

    // Duplicates are recognised by exact case: "Kitchen" and "kitchen" are both kept, and the
    // second "Kitchen" is dropped, leaving 2.
    document.AddUsedLocationDetail("Kitchen");
    document.AddUsedLocationDetail("kitchen");
    document.AddUsedLocationDetail("Kitchen");
    EXPECT_EQ(2u, document.GetUsedLocationDetails().GetCount());
}

TEST(OutlineSheets, FixSelectedTrack)
{
    struct Case
    {
        int selected;
        std::vector<bool> shownInReport;
        int expected;
    };
    // A selection is kept if its track exists and is shown in the report; otherwise it moves to
    // the first track that is shown. So 5 of 3 tracks becomes 0, or 1 when track 0 is hidden, and
    // 2 becomes 0 when track 2 is hidden. If none is shown, the old value 1 stays.
    const Case cases[] = {
        {5, {true, true, true}, 0},
        {5, {false, true, true}, 1},
        {2, {true, true, false}, 0},
        {1, {true, true, true}, 1},
        {1, {false, false, false}, 1},
    };
    for (const Case& c : cases)
    {
        qmPlotweaveSheet sheet("S");
        AddTestTracks(sheet.GetFirstLevel(), static_cast<int>(c.shownInReport.size()));
        for (size_t i = 0; i < c.shownInReport.size(); i++)
            sheet.GetFirstLevel()->GetTrack(static_cast<int>(i))->SetShowInReport(c.shownInReport[i]);
        sheet.SetSelectedTrack(c.selected);
        sheet.FixSelectedTrack();
        EXPECT_EQ(c.expected, sheet.GetSelectedTrack()) << "selected " << c.selected;
    }
}

TEST(OutlineLevels, FindSectionForCard)
{
    qmPlotweaveLevel level(nullptr, 0);
    // The later section is added first, so the results below show that lookup goes by column and
    // not by order of insertion.
    level.GetScriptSections().AddSection(new qmScriptSection("Two", 4));
    level.GetScriptSections().AddSection(new qmScriptSection("One", 0));
    qmPlotweaveCard card;
    // A section runs from its own column up to the next one: column 3 still belongs to "One",
    // column 4 starts "Two", and 9 stays in "Two" because nothing follows.
    const std::pair<int, const char*> cases[] = {{0, "One"}, {3, "One"}, {4, "Two"}, {9, "Two"}};
    for (const auto& c : cases)
    {
        card.SetColumn(c.first);
        ASSERT_NE(nullptr, level.FindSectionForCard(&card));
        EXPECT_EQ(c.second, level.FindSectionForCard(&card)->GetName()) << c.first;
    }
    // The position counts from 1 in column order, so "Two" at column 4 gives 2.
    int position = 0;
    EXPECT_EQ("Two", level.GetScriptSections().FindSectionAtOrBefore(7, &position)->GetName());
    EXPECT_EQ(2, position);
    EXPECT_EQ(nullptr, level.GetScriptSections().FindSectionAtOrBefore(-1));
    // This lookup needs a section that starts exactly at the column; column 3 lies inside "One"
    // but does not start it.
    EXPECT_EQ(nullptr, level.GetScriptSections().FindSectionAtColumn(3));

    qmPlotweaveLevel later(nullptr, 0);
    // A card in front of the first section belongs to none, so callers must be ready for null.
    later.GetScriptSections().AddSection(new qmScriptSection("Late", 2));
    card.SetColumn(1);
    EXPECT_EQ(nullptr, later.FindSectionForCard(&card));
}

TEST(OutlineColumns, CountAndSpareObjects)
{
    qmPlotweaveColumns columns;
    columns.SetCount(3);
    columns.SetColumnLabel(2, "Third");
    columns.SetColumnRange(2, qmColumnRange(4, 6));
    // Shrinking hides columns without losing them: the count falls to 1 while 3 objects stay, and
    // growing back to 3 brings the old label and range of column 2 into view again.
    columns.SetCount(1);
    EXPECT_EQ(1, columns.GetCount());
    EXPECT_EQ(3, columns.GetObjectCount());
    columns.SetCount(3);
    EXPECT_EQ("Third", columns.GetColumnLabel(2));
    EXPECT_EQ(qmColumnRange(4, 6), columns.GetColumnRange(2));

    // Making sure column 5 exists creates objects 0 to 5, six in all, but leaves the count at 3.
    // Setting subcolumns on column 8 likewise extends the store, to nine objects.
    columns.EnsureColumn(5);
    EXPECT_EQ(3, columns.GetCount());
    EXPECT_EQ(6, columns.GetObjectCount());
    columns.SetSubcolumnCount(8, 2);
    EXPECT_EQ(9, columns.GetObjectCount());
    EXPECT_EQ(2, columns.GetSubcolumnCount(8));

    // Bad indexes answer null, an empty label, an unset range and no subcolumns.
    for (int bad : {-1, 9, 1000})
    {
        // Indexes are limited by the number of objects and not by the count: column 8 was answered
        // above with a count of 3, while 9 is the first index past the nine objects.
        EXPECT_EQ(nullptr, columns.GetColumn(bad));
        EXPECT_EQ("", columns.GetColumnLabel(bad));
        EXPECT_TRUE(columns.GetColumnRange(bad).IsUnset());
        EXPECT_EQ(0, columns.GetSubcolumnCount(bad));
    }

    qmPlotweaveColumns copy(columns);
    EXPECT_EQ(3, copy.GetCount());
    EXPECT_EQ(9, copy.GetObjectCount());
    EXPECT_EQ("Third", copy.GetColumnLabel(2));

    qmPlotweaveColumn column;
    EXPECT_TRUE(column.GetRange().IsUnset());
    // An unset range still has size 1, so a column without a range takes up one place when sizes
    // are added.
    EXPECT_EQ(1, column.GetRange().GetSize());
    column.SetCollapsedMarker(2);
    column.SetShown(false);
    column.ResetLayout();
    EXPECT_EQ(-1, column.GetCollapsedMarker());
    EXPECT_TRUE(column.IsShown());
}

TEST(OutlineSheets, DocumentFindsCardsByIdAndByObject)
{
    qmPlotweaveDocument document;
    qmPlotweaveSheet* main = document.GetSheets().GetSheet(0);
    AddTestTracks(main->GetFirstLevel(), 1);
    qmPlotweaveCard* a = AddTestCard(main->GetFirstLevel()->GetTrack(0), 0);
    qmPlotweaveSheet* second = new qmPlotweaveSheet("Second");
    document.GetSheets().AddSheet(second);
    AddTestTracks(second->GetFirstLevel(), 1);
    qmPlotweaveCard* b = AddTestCard(second->GetFirstLevel()->GetTrack(0), 0);

    EXPECT_EQ(a, document.FindCardById(a->GetCardId()));
    EXPECT_EQ(b, document.FindCardById(b->GetCardId()));
    // Both finders search through all sheets for the card object itself, so the answer must be the
    // second sheet and its level and not the main one.
    EXPECT_EQ(second, document.GetSheets().FindSheetOfCard(b));
    EXPECT_EQ(second->GetFirstLevel(), document.GetSheets().FindLevelOfCard(b));
    EXPECT_EQ(second, document.GetSheets().FindSheetByName("Second"));
    EXPECT_EQ(nullptr, document.GetSheets().FindSheetByName("second"));

    // The index follows changes: a deleted card is no longer found, a changed id is.
    const int bId = b->GetCardId();
    // The id was read beforehand because b must not be touched after this call.
    second->GetFirstLevel()->DeleteCard(b);
    EXPECT_EQ(nullptr, document.FindCardById(bId));
    // Taking over the freed id shows that the index also notices ids changed on existing cards; b
    // had to be gone first, or two cards would share one id.
    a->SetCardId(bId);
    EXPECT_EQ(a, document.FindCardById(bId));
    qmPlotweaveCard* c = AddTestCard(main->GetFirstLevel()->GetTrack(0), 1);
    EXPECT_EQ(c, document.FindCardById(c->GetCardId()));
    document.GetSheets().RemoveSheet(second, true);
    EXPECT_EQ(nullptr, document.GetSheets().FindSheetByName("Second"));
}
