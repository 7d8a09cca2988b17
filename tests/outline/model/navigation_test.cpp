#include "commandfixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A level of three tracks (the middle one hidden) and four columns:
//        col 0   col 1   col 2   col 3
//  T0    A               C
//  T1            (H)
//  T2    B                       D
// Script sections "One" from column 0 and "Two" from column 2.
class NavigationLevel
{
public:
    NavigationLevel()
    {
        services.m_bools["Misc/ShowMasterTrack"] = false;
        document.GetVisualProperties().SetCardOrderPolicy(qmCARD_ORDER_TRACK);
        level = document.GetSheets().GetSheet(0)->GetFirstLevel();
        AddTestTracks(level, 3);
        level->GetColumns().SetCount(4);
        level->GetTrack(1)->SetShowInWindow(false);
        a = AddTestCard(level->GetTrack(0), 0, "A");
        c = AddTestCard(level->GetTrack(0), 2, "C");
        h = AddTestCard(level->GetTrack(1), 1, "H");
        b = AddTestCard(level->GetTrack(2), 0, "B");
        d = AddTestCard(level->GetTrack(2), 3, "D");
        one = new qmScriptSection("One", 0);
        two = new qmScriptSection("Two", 2);
        level->GetScriptSections().AddSection(one);
        level->GetScriptSections().AddSection(two);
        document.RecalcLevel(level);
        document.ReorderLevelCards(level);
    }

    wxString Name(const qmPlotweaveCard* card) const { return card ? card->GetSummary() : wxString("null"); }

    FakePlotweaveServices services;
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level;
    qmPlotweaveCard *a, *b, *c, *d, *h;
    qmScriptSection *one, *two;
};
} // namespace

TEST(OutlineNavigation, AdjacentCardsInEveryDirection)
{
    NavigationLevel n;
    struct Case
    {
        qmPlotweaveCard* NavigationLevel::*from;
        int direction;
        bool wrap;
        const char* expected;
    } cases[] = {
        {&NavigationLevel::d, 2, true, "A"},  // bottom of the last column wraps to row 0 of column 0
        {&NavigationLevel::d, 2, false, "null"},
        {&NavigationLevel::a, 2, false, "B"}, // the hidden track is passed over
        {&NavigationLevel::a, 1, true, "D"},
        {&NavigationLevel::a, 1, false, "null"},
        {&NavigationLevel::a, 3, false, "C"},
        {&NavigationLevel::c, 3, false, "B"}, // past the last column to row 1 (hidden), then row 2
        {&NavigationLevel::c, 4, false, "A"},
        {&NavigationLevel::a, 4, false, "null"},
        {&NavigationLevel::a, 4, true, "D"},
        {&NavigationLevel::a, 8, false, "B"},
        {&NavigationLevel::b, 8, false, "H"},
        {&NavigationLevel::h, 8, false, "C"},
        {&NavigationLevel::d, 8, true, "null"},
        {&NavigationLevel::c, 7, false, "H"},
        {&NavigationLevel::a, 7, true, "null"},
        {&NavigationLevel::a, 5, true, "null"},
        {&NavigationLevel::a, 0, true, "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, n.Name(n.document.FindAdjacentCard(n.level, n.*(c.from), c.direction, c.wrap)))
            << n.Name(n.*(c.from)) << " " << c.direction << " " << c.wrap;
    // Without a card: the first card row by row.
    EXPECT_EQ("A", n.Name(n.document.FindAdjacentCard(n.level, nullptr, 2, false)));
}

TEST(OutlineNavigation, SearchesThatComeBackOrNeverFindTheirStartEnd)
{
    FakePlotweaveServices services;
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 2);
    level->GetColumns().SetCount(3);
    qmPlotweaveCard* only = AddTestCard(level->GetTrack(0), 1, "only");
    // Coming back to the starting card's cell ends the search.
    for (int direction : {1, 2, 3, 4})
        EXPECT_EQ(nullptr, document.FindAdjacentCard(level, only, direction, true)) << direction;
    // A starting card on a hidden track is never found at its cell: one pass over all cells, then null.
    level->GetTrack(0)->SetShowInWindow(false);
    for (int direction : {1, 2, 3, 4})
        EXPECT_EQ(nullptr, document.FindAdjacentCard(level, only, direction, true)) << direction;
    EXPECT_EQ(nullptr, document.FindAdjacentCard(level, nullptr, 3, true));
}

TEST(OutlineNavigation, SequenceFirstLastAndSections)
{
    NavigationLevel n;
    EXPECT_EQ("C", n.Name(n.document.FindNextCardInSequence(n.level, n.h, false)));
    EXPECT_EQ("null", n.Name(n.document.FindNextCardInSequence(n.level, n.h, true)));
    EXPECT_EQ("D", n.Name(n.document.FindNextCardInSequence(n.level, n.c, true)));
    EXPECT_EQ("H", n.Name(n.document.FindPreviousCardInSequence(n.level, n.c, false)));
    EXPECT_EQ("null", n.Name(n.document.FindPreviousCardInSequence(n.level, n.c, true)));
    EXPECT_EQ("A", n.Name(n.document.FindPreviousCardInSequence(n.level, n.b, true)));
    EXPECT_EQ("A", n.Name(n.document.GetFirstCardOfLevel(n.level)));
    EXPECT_EQ("D", n.Name(n.document.GetLastCardOfLevel(n.level)));
    EXPECT_EQ(nullptr, n.document.FindNextCardInSequence(n.level, n.d, false));

    qmPlotweaveCardList cards;
    n.document.GetSectionCards(n.level, n.one, n.two, cards);
    wxString names;
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
        names += node->GetData()->GetSummary();
    EXPECT_EQ("ABH", names);
    cards.Clear();
    n.document.GetSectionCards(n.level, n.two, nullptr, cards);
    EXPECT_EQ(2u, cards.GetCount());
    cards.Clear();
    EXPECT_EQ(2, n.document.GetColumnCards(n.level, 0, cards));

    // Reading order follows the subcolumns.
    n.document.GetVisualProperties().SetCardOrderPolicy(qmCARD_ORDER_CUSTOM);
    n.a->SetSubcolumn(1);
    n.b->SetSubcolumn(0);
    EXPECT_EQ("B", n.Name(n.document.GetFirstCardOfLevel(n.level)));
    EXPECT_EQ("A", n.Name(n.document.FindAdjacentCard(n.level, n.b, 8, false)));

    qmPlotweaveLevel empty(nullptr, 0);
    empty.GetColumns().SetCount(2);
    EXPECT_EQ(nullptr, n.document.GetFirstCardOfLevel(&empty));
    EXPECT_EQ(nullptr, n.document.GetLastCardOfLevel(&empty));
}

TEST(OutlineNavigation, FreeCells)
{
    NavigationLevel n;
    for (int i = 0; i < 4; i++)
        n.level->GetColumns().GetColumn(i)->SetX(10 + 100 * i);
    int row = 0, column = 0;
    ASSERT_TRUE(n.document.FindFreeCell(n.level, 0, row, column, false, false, false));
    EXPECT_EQ(0, row);
    EXPECT_EQ(1, column);
    row = 0;
    column = 2;
    ASSERT_TRUE(n.document.FindFreeCell(n.level, 0, row, column, false, true, true));
    EXPECT_EQ(3, column);
    row = 0;
    ASSERT_TRUE(n.document.FindFreeCell(n.level, 250, row, column, true, true, false));
    EXPECT_EQ(3, column);

    // A track whose every column holds one of its cards: false with one row, the next track without.
    AddTestCard(n.level->GetTrack(0), 1, "E");
    AddTestCard(n.level->GetTrack(0), 3, "F");
    row = 0;
    EXPECT_FALSE(n.document.FindFreeCell(n.level, 0, row, column, false, true, false));
    row = 0;
    ASSERT_TRUE(n.document.FindFreeCell(n.level, 0, row, column, false, false, false));
    EXPECT_EQ(1, row);
    EXPECT_EQ(0, column);
}

TEST(OutlineNavigation, EditCardInCanvasGoesToTheSheetsCanvas)
{
    CommandFixture f({2}, 1);
    qmPlotweaveCard* card = AddTestCard(f.Level(0)->GetTrack(0), 0, "a");
    f.document->EditCardInCanvas(f.Level(0), card);
    EXPECT_EQ(card, f.canvas->m_edited);
}

TEST(OutlineNavigation, CardsRowByRowAreTheRightwardWalk)
{
    NavigationLevel n;
    qmPlotweaveTrack* first = n.level->GetTrack(0);
    // Two cards in one cell: the walk meets the first only.
    AddTestCard(first, 2, "C2");
    // A card listed out of column order hides behind the later column's card before it.
    qmPlotweaveCard* late = new qmPlotweaveCard;
    late->SetSummary("L");
    late->SetColumn(1);
    late->SetRow(0);
    first->GetCards().Append(late);
    // Cards beyond the last column or in a hidden column are not in any shown cell.
    AddTestCard(n.level->GetTrack(2), 7, "Beyond");
    n.level->GetColumns().SetCount(5);
    AddTestCard(n.level->GetTrack(2), 4, "E");
    n.level->GetColumns().GetColumn(3)->SetShown(false);

    auto names = [&](const qmPlotweaveCardList& cards) {
        wxString text;
        for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
            text += n.Name(node->GetData()) + " ";
        return text;
    };
    qmPlotweaveCardList walked;
    for (qmPlotweaveCard* card = n.document.FindAdjacentCard(n.level, nullptr, 3, false); card;
         card = n.document.FindAdjacentCard(n.level, card, 3, false))
        walked.Append(card);
    qmPlotweaveCardList listed;
    n.document.GetCardsRowByRow(n.level, listed);
    EXPECT_EQ("A C B E ", names(listed));
    EXPECT_EQ(names(walked), names(listed));

    // Among given cards: the same walk, keeping only those; the hidden and the covered ones stay out.
    std::vector<const qmPlotweaveCard*> among;
    for (qmPlotweaveTrack* track : n.level->GetTracks())
        for (qmPlotweaveCard* card : track->GetCards())
            if (n.Name(card) != "C")
                among.push_back(card);
    std::sort(among.begin(), among.end());
    std::vector<qmPlotweaveCard*> kept;
    n.document.GetCardsRowByRow(n.level, kept, among);
    wxString keptNames;
    for (qmPlotweaveCard* card : kept)
        keptNames += n.Name(card) + " ";
    EXPECT_EQ("A B E ", keptNames);

    listed.Clear();
    n.document.GetCardsRowByRow(nullptr, listed);
    EXPECT_TRUE(listed.IsEmpty());
}
