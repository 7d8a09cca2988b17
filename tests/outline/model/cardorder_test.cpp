/*
 * Pins down how a document orders, selects, measures and copies the cards of an outline. The
 * order, selection and bounds tests start from ColumnOfFour and set subcolumns, rows or columns on
 * its cards before asking the document for a result. The sheet copy tests fill a source through
 * BuildCopyFixture and hold two kinds of copy against it: a structure copy, which leaves the cards
 * out, and a full copy, which takes them along with old or new ids. Lists are compared by card
 * pointer, so two cards with equal text cannot hide a wrong order.
 */
#include "modelfixtures.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
// Collects the card pointers so that EXPECT_EQ can compare a whole list, order included, in one
// step. The cards themselves are not copied.
std::vector<qmPlotweaveCard*> CardOrderVector(const qmPlotweaveCardList& list)
{
    std::vector<qmPlotweaveCard*> cards;
    for (auto node = list.GetFirst(); node; node = node->GetNext())
        cards.push_back(node->GetData());
    return cards;
}

// A level of four tracks with one card in column 0 on each, listed in the column's card list.
struct ColumnOfFour
{
    ColumnOfFour()
    {
        level = document.GetSheets().GetSheet(0)->GetFirstLevel();
        AddTestTracks(level, 4);
        level->GetColumns().SetCount(1);
        for (int i = 0; i < 4; i++)
        {
            // The index in cards is also the track index, so cards[2] is the card on track 2
            // throughout the tests.
            cards.push_back(AddTestCard(level->GetTrack(i), 0));
            level->GetColumns().GetColumn(0)->GetCards().Append(cards.back());
        }
    }
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level;
    std::vector<qmPlotweaveCard*> cards;
};

// A small outline: two levels, two tracks, a few cards with notes and links, a focus card.
void BuildCopyFixture(qmPlotweaveSheet& sheet)
{
    sheet.SetDescription("fixture");
    sheet.GetDefaultAnnotations().Add("Goal");
    sheet.GetStructureDefinition().InsertLevel(new qmLevelDefinition(0, "Act", 0x101));
    sheet.GetStructureDefinition().InsertLevel(new qmLevelDefinition(1, "Scene", 0x101));
    qmPlotweaveLevel* top = sheet.GetFirstLevel();
    AddTestTracks(top, 2);
    top->GetColumns().SetCount(2);
    // The two ranges must cover the three columns of the scenes level below without a gap: column
    // 0 has 0 to 1, and column 1 has column 2 alone.
    top->GetColumns().SetColumnRange(0, qmColumnRange(0, 1));
    top->GetColumns().SetColumnRange(1, qmColumnRange(2, 2));
    top->GetColumns().SetColumnLabel(1, "Finale");
    top->GetScriptSections().AddSection(new qmScriptSection("Opening", 0));
    qmPlotweaveLevel* scenes = new qmPlotweaveLevel(&sheet, 1);
    sheet.AddLevel(scenes);
    AddTestTracks(scenes, 2);
    scenes->GetColumns().SetCount(3);
    for (int column = 0; column < 3; column++)
    {
        qmPlotweaveCard* card = AddTestCard(scenes->GetTrack(column % 2), column, wxString::Format("scene %d", column));
        card->GetNotes().AddTextNote("Goal", "survive");
        card->GetTags().Add("Draft");
        if (column == 1)
            scenes->SetFocusCard(card);
    }
    qmPlotweaveCard* linked = scenes->GetTrack(0)->FindCardInColumn(0);
    qmCardLink* link = new qmCardLink;
    link->SetKind(qmCARD_LINK_CARD);
    // The focus card has to be set by now, because the link takes its id. The link runs from the
    // card in column 0 to the one in column 1.
    link->SetCardId(scenes->GetFocusCard()->GetCardId());
    linked->GetLinks(true)->AddLink(link);
    // The card's flag and the level's selection list are set separately, because a full copy
    // treats them differently: it keeps the flag and leaves the list empty.
    linked->SetSelected(true);
    // A full copy must reset this to 0, which a source already at 0 could not show.
    linked->SetTreeItem(77);
    scenes->AddToSelection(linked);
    scenes->SetLastEditedRow(1);
    scenes->SetLayoutRows(2);
    // A structure copy keeps this 5 while a full copy has 0, so the value tells the two kinds
    // apart.
    scenes->SetReserved(5);
}
} // namespace

TEST(OutlineCardOrder, CustomOrderKeepsSubcolumnsAndAppendsCollisions)
{
    ColumnOfFour column;
    // Card 1 has 0 and comes first. Cards 0 and 2 both have 2, so the earlier one in the input
    // keeps its place and the other is appended, followed by card 3, whose -1 means not yet
    // placed.
    const int subcolumns[] = {2, 0, 2, -1};
    for (int i = 0; i < 4; i++)
        column.cards[i]->SetSubcolumn(subcolumns[i]);
    qmPlotweaveCardList input, ordered;
    column.level->GetColumnCards(0, input);
    column.document.OrderColumnCards(input, ordered);
    const auto& c = column.cards;
    EXPECT_EQ((std::vector<qmPlotweaveCard*>{c[1], c[0], c[2], c[3]}), CardOrderVector(ordered));
    // Ordering also writes the numbers back without gaps: card 0 had 2 and ends at 1.
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(i, CardOrderVector(ordered)[i]->GetSubcolumn());
}

TEST(OutlineCardOrder, TrackOrderAndOtherPolicies)
{
    ColumnOfFour column;
    // The track policy ignores these numbers and overwrites them: 3, 1, -1, 0 become 0, 1, 2, 3 in
    // track order.
    const int subcolumns[] = {3, 1, -1, 0};
    for (int i = 0; i < 4; i++)
        column.cards[i]->SetSubcolumn(subcolumns[i]);
    qmPlotweaveCardList input, ordered;
    column.level->GetColumnCards(0, input);
    column.document.GetVisualProperties().SetCardOrderPolicy(qmCARD_ORDER_TRACK);
    column.document.OrderColumnCards(input, ordered);
    EXPECT_EQ(column.cards, CardOrderVector(ordered));
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(i, column.cards[i]->GetSubcolumn());

    // Any other policy only places the cards not yet placed, numbered from 0.
    for (int i = 0; i < 4; i++)
        column.cards[i]->SetSubcolumn(subcolumns[i]);
    column.document.GetVisualProperties().SetCardOrderPolicy(7);
    qmPlotweaveCardList onlyUnplaced;
    // Card 2 has the -1, so it is the whole result. It gets 0 although card 3 already holds 0,
    // because the numbering does not take the placed cards into account.
    column.document.OrderColumnCards(input, onlyUnplaced);
    EXPECT_EQ((std::vector<qmPlotweaveCard*>{column.cards[2]}), CardOrderVector(onlyUnplaced));
    EXPECT_EQ(0, column.cards[2]->GetSubcolumn());
}

TEST(OutlineCardOrder, SubcolumnCountsFollowTheMasterTrackSetting)
{
    FakePlotweaveServices services;
    for (bool master : {false, true})
    {
        services.m_bools["Misc/ShowMasterTrack"] = master;
        // A new document for each setting keeps the subcolumns of the first round out of the
        // second.
        ColumnOfFour column;
        column.level->GetColumns().SetCount(2);
        column.document.ReorderLevelCards(column.level);
        // With the master track shown, the four cards share column 0 and need four subcolumns;
        // without it one is enough, since each card has its own track. Column 1 has no cards and
        // still counts one.
        EXPECT_EQ(master ? 4 : 1, column.level->GetColumns().GetSubcolumnCount(0));
        EXPECT_EQ(1, column.level->GetColumns().GetSubcolumnCount(1));
    }
}

TEST(OutlineSelection, SelectingTwiceListsACardOnceAndDragsTakeTheSelection)
{
    ColumnOfFour column;
    qmPlotweaveDocument& document = column.document;
    qmPlotweaveLevel* level = column.level;
    const auto& c = column.cards;
    document.SetCardSelected(level, c[0], true);
    document.SetCardSelected(level, c[2], true);
    document.SetCardSelected(level, c[0], true);
    EXPECT_EQ((std::vector<qmPlotweaveCard*>{c[0], c[2]}), CardOrderVector(level->GetSelectedCards()));
    EXPECT_TRUE(c[0]->IsSelected());

    qmPlotweaveCardList drag;
    // The given card is put first and the rest of the selection follows, so c[2] comes before c[0]
    // and is not listed twice.
    document.GetSelectionWithCard(level, c[2], drag);
    EXPECT_EQ((std::vector<qmPlotweaveCard*>{c[2], c[0]}), CardOrderVector(drag));
    qmPlotweaveCardList single;
    // c[3] is not selected, so dragging it takes that card alone.
    document.GetCardsToDrag(level, c[3], single);
    EXPECT_EQ((std::vector<qmPlotweaveCard*>{c[3]}), CardOrderVector(single));
    qmPlotweaveCardList all;
    document.GetSelectionWithCard(level, nullptr, all);
    EXPECT_EQ(2u, all.GetCount());

    document.SetCardSelected(level, c[0], false);
    EXPECT_FALSE(c[0]->IsSelected());
    EXPECT_EQ((std::vector<qmPlotweaveCard*>{c[2]}), CardOrderVector(level->GetSelectedCards()));
}

TEST(OutlineSelection, BoundsAndRowMoves)
{
    ColumnOfFour column;
    qmPlotweaveDocument& document = column.document;
    int minColumn, maxColumn, minRow, maxRow;
    qmPlotweaveCardList empty;
    // For an empty list the minimum lies above the maximum, which no list with cards can give.
    document.GetCardListBounds(empty, minColumn, maxColumn, minRow, maxRow);
    EXPECT_EQ(100000, minColumn);
    EXPECT_EQ(0, maxColumn);
    EXPECT_EQ(100000, minRow);
    EXPECT_EQ(0, maxRow);

    // Cards far beyond the empty-list answer still give their true bounds.
    column.cards[1]->SetColumn(250000);
    column.cards[2]->SetColumn(120000);
    column.cards[1]->SetRow(2000);
    column.cards[2]->SetRow(1500);
    qmPlotweaveCardList far;
    far.Append(column.cards[1]);
    far.Append(column.cards[2]);
    document.GetCardListBounds(far, minColumn, maxColumn, minRow, maxRow);
    EXPECT_EQ(120000, minColumn);
    EXPECT_EQ(250000, maxColumn);
    EXPECT_EQ(1500, minRow);
    EXPECT_EQ(2000, maxRow);
    // Cards made left of column 0 (a paste given no column) keep their maximum too: one card spans one column.
    column.cards[1]->SetColumn(-1);
    column.cards[1]->SetRow(0);
    qmPlotweaveCardList leftOfZero;
    leftOfZero.Append(column.cards[1]);
    // A maximum that started from 0 would answer 0 here, and the card would seem to span columns
    // -1 and 0.
    document.GetCardListBounds(leftOfZero, minColumn, maxColumn, minRow, maxRow);
    EXPECT_EQ(-1, minColumn);
    EXPECT_EQ(-1, maxColumn);
    // The list far still points at this card, so its values are put back before the row checks
    // below use them.
    column.cards[1]->SetColumn(250000);
    column.cards[1]->SetRow(2000);

    int smallest = 0;
    // The lowest row is 1500, so a move by -1500 ends exactly at row 0 and is allowed, while -1501
    // would reach row -1. The other card goes from 2000 to 500, within the limit of 600. The last
    // argument receives the lowest row before the move.
    EXPECT_TRUE(document.CanMoveCardRowsBy(far, -1500, 600, smallest));
    EXPECT_EQ(1500, smallest);
    EXPECT_FALSE(document.CanMoveCardRowsBy(far, -1501, 600, smallest));

    qmPlotweaveCardList pair;
    pair.Append(column.cards[0]);
    pair.Append(column.cards[3]);
    // The limit is the last allowed row, itself included. The cards are in rows 0 and 3, so a move
    // by 0 fits, 1 would put the lower card in row 4, and -1 would put the upper one in row -1.
    EXPECT_TRUE(document.CanMoveCardRowsBy(pair, 0, 3, smallest));
    EXPECT_EQ(0, smallest);
    EXPECT_FALSE(document.CanMoveCardRowsBy(pair, 1, 3, smallest));
    EXPECT_FALSE(document.CanMoveCardRowsBy(pair, -1, 3, smallest));
    // Without cards nothing can cross an edge, so even 5 against a limit of 3 is allowed, and
    // smallest becomes 1000 instead of a row.
    EXPECT_TRUE(document.CanMoveCardRowsBy(empty, 5, 3, smallest));
    EXPECT_EQ(1000, smallest);
}

TEST(OutlineCopies, StructureCopyHasNoCards)
{
    qmPlotweaveSheet source("Story");
    BuildCopyFixture(source);
    qmPlotweaveSheet copy(source);
    ASSERT_EQ(2, copy.GetLevelCount());
    EXPECT_EQ("Story", copy.GetName());
    EXPECT_EQ("fixture", copy.GetDescription());
    EXPECT_TRUE(copy.GetStructureDefinition().IsEqual(source.GetStructureDefinition()));
    EXPECT_EQ(source.GetDefaultAnnotations(), copy.GetDefaultAnnotations());
    for (int i = 0; i < 2; i++)
    {
        const qmPlotweaveLevel* a = source.GetLevel(i);
        const qmPlotweaveLevel* b = copy.GetLevel(i);
        // IsEqual holds although the second source level has three cards and its copy none. It
        // does not cover the cards, so their count needs a check of its own.
        EXPECT_TRUE(b->IsEqual(*a));
        EXPECT_EQ(0, b->CountCards());
        EXPECT_EQ(a->GetColumns().GetCount(), b->GetColumns().GetCount());
        EXPECT_EQ(nullptr, b->GetFocusCard());
        EXPECT_TRUE(b->GetSelectedCards().IsEmpty());
        // A structure copy's levels still name the source sheet.
        EXPECT_EQ(&source, b->GetSheet());
    }
    EXPECT_EQ("Finale", copy.GetFirstLevel()->GetColumns().GetColumnLabel(1));
    EXPECT_EQ(qmColumnRange(2, 2), copy.GetFirstLevel()->GetColumns().GetColumnRange(1));
    EXPECT_EQ(1, copy.GetFirstLevel()->GetScriptSections().GetCount());
    EXPECT_EQ(5, copy.GetLevel(1)->GetReserved());

    qmPlotweaveSheets sheets;
    sheets.AddSheet(new qmPlotweaveSheet(source));
    qmPlotweaveSheets sheetsCopy(sheets);
    EXPECT_EQ(1, sheetsCopy.GetCount());
    EXPECT_NE(sheets.GetSheet(0), sheetsCopy.GetSheet(0));
}

TEST(OutlineCopies, FullCopyWithAndWithoutNewIds)
{
    qmPlotweaveSheet source("Story");
    BuildCopyFixture(source);
    const qmPlotweaveLevel* scenes = source.GetLevel(1);
    for (bool newIds : {false, true})
    {
        // The target starts with a level of its own. A count of 2 afterwards, not 3, shows that
        // Copy replaces the levels instead of adding to them.
        qmPlotweaveSheet copy("x");
        copy.Copy(source, newIds);
        ASSERT_EQ(2, copy.GetLevelCount());
        const qmPlotweaveLevel* copied = copy.GetLevel(1);
        EXPECT_EQ(&copy, copied->GetSheet());
        EXPECT_EQ(1, copied->GetLevelNumber());
        EXPECT_EQ(0, copied->GetReserved());
        EXPECT_EQ(2, copied->GetLayoutRows());
        EXPECT_EQ(1, copied->GetLastEditedRow());
        EXPECT_TRUE(copied->GetSelectedCards().IsEmpty());
        EXPECT_EQ(scenes->CountCards(), copied->CountCards());
        qmPlotweaveCardList a, b;
        scenes->GetAllCards(a);
        copied->GetAllCards(b);
        // Both lists are walked side by side and the loop ends with the shorter one, so the count
        // comparison above is what catches a missing card.
        for (auto x = a.GetFirst(), y = b.GetFirst(); x && y; x = x->GetNext(), y = y->GetNext())
        {
            const qmPlotweaveCard* from = x->GetData();
            const qmPlotweaveCard* to = y->GetData();
            EXPECT_NE(from, to);
            EXPECT_EQ(from->GetSummary(), to->GetSummary());
            EXPECT_EQ(from->GetColumn(), to->GetColumn());
            EXPECT_EQ(from->IsSelected(), to->IsSelected());
            EXPECT_EQ(0, to->GetTreeItem());
            EXPECT_TRUE(to->GetNotes().IsEqual(from->GetNotes()));
            EXPECT_EQ(from->HasLinks(), to->HasLinks());
            if (newIds)
                EXPECT_NE(from->GetCardId(), to->GetCardId());
            else
                EXPECT_EQ(from->GetCardId(), to->GetCardId());
        }
        // With new ids the focus is dropped. With the old ids it must be the copy's own card of
        // the same id, not a pointer into the source, which the ContainsCard check proves.
        if (newIds)
            EXPECT_EQ(nullptr, copied->GetFocusCard());
        else
        {
            ASSERT_NE(nullptr, copied->GetFocusCard());
            EXPECT_EQ(scenes->GetFocusCard()->GetCardId(), copied->GetFocusCard()->GetCardId());
            EXPECT_TRUE(copied->ContainsCard(copied->GetFocusCard()));
        }
    }
}

TEST(OutlineCopies, CardCopyKeepsTheSourceIdAndDropsCaches)
{
    qmPlotweaveCard source;
    source.SetSummary("summary");
    source.SetContent("content");
    source.SetCachedContentHtml("<p>cached</p>");
    source.SetCachedWordCount(12);
    source.GetPlayers().Add("Ann");
    source.GetNotes().AddTextNote("Idea", "x");
    qmPlotweaveCard copy(source);
    EXPECT_EQ(source.GetCardId(), copy.GetCardId());
    EXPECT_EQ("content", copy.GetContent());
    // The cached HTML is dropped, but the cached word count of 12 goes along with the copy.
    EXPECT_EQ("", copy.GetCachedContentHtml());
    EXPECT_EQ(12, copy.GetCachedWordCount());
    EXPECT_EQ(source.GetPlayers(), copy.GetPlayers());
    EXPECT_EQ(1, copy.GetNotes().GetNote(0)->GetId());

    // A copy from a card without links deletes the target's links.
    qmPlotweaveCard target;
    target.GetLinks(true)->AddLink(new qmCardLink);
    target.Copy(source);
    EXPECT_EQ(nullptr, target.GetLinks());

    // The fields few cards hold go with a copy both ways: set where the source has them, emptied where
    // it has none.
    qmPlotweaveCard rich;
    rich.SetTitle("Title");
    rich.SetReservedTexts(wxSplit("r1|r2", '|'));
    rich.SetAutoParagraphStyles(wxArrayString(1, "Body+1"));
    rich.SetAutoCharacterStyles(wxArrayString(1, "Strong"));
    qmPlotweaveCard plain;
    plain.Copy(rich);
    EXPECT_EQ("Title", plain.GetTitle());
    EXPECT_EQ(wxSplit("r1|r2", '|'), plain.GetReservedTexts());
    EXPECT_EQ(wxArrayString(1, "Body+1"), plain.GetAutoParagraphStyles());
    EXPECT_EQ(wxArrayString(1, "Strong"), plain.GetAutoCharacterStyles());
    // The source card has none of these four fields set. A copy that skipped empty fields would
    // leave "Title" and the old styles behind.
    rich.Copy(source);
    EXPECT_EQ("", rich.GetTitle());
    EXPECT_TRUE(rich.GetReservedTexts().IsEmpty());
    EXPECT_TRUE(rich.GetAutoParagraphStyles().IsEmpty());
    EXPECT_TRUE(rich.GetAutoCharacterStyles().IsEmpty());
    EXPECT_EQ("", source.GetTitle());

    // Tags, players, annotations and the place fields likewise, and a copy holds values of its own.
    qmPlotweaveCard tagged;
    tagged.SetTags(wxArrayString(1, "Draft"));
    tagged.SetLocation("Kitchen");
    tagged.SetCardType("Scene");
    // Nothing is set on this card, so it supplies the default location and type to compare with.
    qmPlotweaveCard bare;
    tagged.Copy(source);
    EXPECT_TRUE(tagged.GetTags().IsEmpty());
    EXPECT_EQ(source.GetPlayers(), tagged.GetPlayers());
    EXPECT_EQ(1, std::as_const(tagged).GetNotes().GetCount());
    EXPECT_EQ(bare.GetLocation(), tagged.GetLocation());
    EXPECT_EQ(bare.GetCardType(), tagged.GetCardType());
    tagged.Copy(bare);
    EXPECT_TRUE(tagged.GetPlayers().IsEmpty());
    EXPECT_EQ(0, std::as_const(tagged).GetNotes().GetCount());
    qmPlotweaveCard place;
    place.SetLocation("Attic");
    bare.Copy(place);
    // Changing the original after the copy shows that the two do not share the value.
    place.SetLocation("Cellar");
    EXPECT_EQ("Attic", bare.GetLocation());
}
