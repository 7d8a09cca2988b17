/*
 * Tests for the column structure of a sheet, in which a column of one level spans an inclusive
 * range of columns of the level below. The tests build sheets by hand, damage or reshape them, and
 * use CheckIntegrity to see that ranges start at 0, follow each other without gaps and end at the
 * last column below, while the bottom level stays at (-1, -1). Repairing, syncing and applying a
 * definition must lead back to that state. Section numbers, expansion and card shifting, which
 * rest on the columns, come last.
 */
#include "modelfixtures.h"

#include <gtest/gtest.h>

namespace
{
// A sheet whose levels have the given column counts and whose definition has as many levels.
void IntegritySheet(qmPlotweaveSheet& sheet, const std::vector<int>& columns)
{
    while (sheet.GetLevelCount() < static_cast<int>(columns.size()))
        sheet.AddLevel(new qmPlotweaveLevel(&sheet, sheet.GetLevelCount()));
    for (size_t i = 0; i < columns.size(); i++)
    {
        sheet.GetStructureDefinition().InsertLevel(new qmLevelDefinition(static_cast<int>(i), "L", 0x101));
        sheet.GetLevel(static_cast<int>(i))->GetColumns().SetCount(columns[i]);
    }
}

// Sets the ranges of a level, pair i for column i, with both ends inclusive. The columns must
// exist already; columns beyond the list are left as they are, which for new ones is (-1, -1).
void IntegrityRanges(qmPlotweaveLevel* level, const std::vector<std::pair<int, int>>& ranges)
{
    for (size_t i = 0; i < ranges.size(); i++)
        level->GetColumns().SetColumnRange(static_cast<int>(i), qmColumnRange(ranges[i].first, ranges[i].second));
}

wxString IntegrityMessages(const qmPlotweaveSheet& sheet)
{
    wxString messages;
    sheet.CheckIntegrity(messages);
    return messages;
}
} // namespace

TEST(OutlineIntegrity, CheckReportsEveryViolationInOrder)
{
    struct Case
    {
        std::vector<std::pair<int, int>> top;
        const char* expected;
    };
    // In these cases two columns lie above five, numbered 0 to 4. A range must begin right after
    // the previous one ends, so after (0, 1) a start of 3 is a gap, as 2 is expected. After (-1,
    // -1) the expected start is -1 + 1 = 0, so (0, 4) in the second column draws no complaint. For
    // (3, 2) the size is 2 - 3 + 1 = 0, which adds a size message to the other two.
    const Case cases[] = {
        {{{0, 1}, {2, 4}}, ""},
        {{{0, 1}, {3, 4}}, "The range at level 0, column 1, is not contiguous: (3, 4)\n"},
        {{{0, 1}, {2, 3}}, "The range at level 0, last column 1, does not encompass the final column of the next level: (2, 3)\n"},
        {{{0, 1}, {-1, -1}},
         "The range at level 0, column 1, was invalid: (-1, -1)\n"
         "The range at level 0, column 1, is not contiguous: (-1, -1)\n"
         "The range at level 0, last column 1, does not encompass the final column of the next level: (-1, -1)\n"},
        {{{-1, -1}, {0, 4}},
         "The range at level 0, column 0, was invalid: (-1, -1)\n"
         "The range at level 0, column 0, is not contiguous: (-1, -1)\n"},
        {{{0, 1}, {3, 2}},
         "The size of range at level 0, column 1, is less than 1: (3, 2)\n"
         "The range at level 0, column 1, is not contiguous: (3, 2)\n"
         "The range at level 0, last column 1, does not encompass the final column of the next level: (3, 2)\n"},
        {{{0, 1}, {2, 6}},
         "The range at level 0, column 1, exceeds the number of columns at the next level: (2, 6)\n"
         "The range at level 0, last column 1, does not encompass the final column of the next level: (2, 6)\n"},
    };
    for (const Case& c : cases)
    {
        qmPlotweaveSheet sheet("S");
        IntegritySheet(sheet, {2, 5});
        IntegrityRanges(sheet.GetLevel(0), c.top);
        // The text put in first must survive, because CheckIntegrity appends to the string and
        // does not clear it.
        wxString messages = "before\n";
        EXPECT_EQ(c.expected[0] == 0, sheet.CheckIntegrity(messages));
        EXPECT_EQ(wxString("before\n") + c.expected, messages);
    }

    qmPlotweaveSheet sheet("S");
    // Three columns over two: the third range, (2, 2), points past column 1, the last one below.
    // The stray (0, 0) on the bottom level and a third level definition without a level add the
    // remaining violations.
    IntegritySheet(sheet, {3, 2});
    IntegrityRanges(sheet.GetLevel(0), {{0, 0}, {1, 1}, {2, 2}});
    sheet.GetLevel(1)->GetColumns().SetColumnRange(0, qmColumnRange(0, 0));
    sheet.GetStructureDefinition().InsertLevel(new qmLevelDefinition);
    EXPECT_EQ("The number of levels did not match the structure definition.\n"
              "The range at level 0, column 2, exceeds the number of columns at the next level: (2, 2)\n"
              "The range at level 0, last column 2, does not encompass the final column of the next level: (2, 2)\n"
              "The number of columns at level 1 should be the same or greater than at level 0.\n"
              "The range at level 1, column 0, should be (-1, -1), not (0, 0)\n",
              IntegrityMessages(sheet));
}

// Five lower columns, 0 to 4, lie under ranges that reach to 7. The range (3, 5) is cut back to
// (3, 4); (6, 7) lies wholly outside, so its column is deleted and the card in it moves from
// column 2 to column 1, the last one left.
TEST(OutlineIntegrity, RepairDeletesSurplusColumnsAndKeepsTheirCards)
{
    qmPlotweaveDocument document;
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    IntegritySheet(*sheet, {3, 5});
    AddTestTracks(sheet->GetLevel(0), 1);
    AddTestTracks(sheet->GetLevel(1), 1);
    IntegrityRanges(sheet->GetLevel(0), {{0, 2}, {3, 5}, {6, 7}});
    qmPlotweaveCard* inThird = AddTestCard(sheet->GetLevel(0)->GetTrack(0), 2, "third act");
    qmPlotweaveCard* inFirst = AddTestCard(sheet->GetLevel(0)->GetTrack(0), 0, "first act");
    sheet->GetLevel(1)->GetColumns().SetColumnRange(4, qmColumnRange(0, 0));

    EXPECT_EQ(4, sheet->RepairStructure(&document));
    EXPECT_EQ(2, sheet->GetLevel(0)->GetColumns().GetCount());
    EXPECT_EQ(qmColumnRange(3, 4), sheet->GetLevel(0)->GetColumns().GetColumnRange(1));
    EXPECT_TRUE(sheet->GetLevel(1)->GetColumns().GetColumnRange(4).IsUnset());
    EXPECT_EQ(1, inThird->GetColumn());
    EXPECT_EQ(0, inFirst->GetColumn());
    // The repair converges: recalculating does not bring the deleted column back.
    sheet->RecalcLevels(&document);
    wxString messages;
    EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;
    EXPECT_EQ(0, sheet->RepairStructure(&document));
}

// Four levels against a definition cut to two. The remaining levels must be the same objects as
// before, which shows that the surplus was taken from the end. The second level then becomes the
// bottom one, so its range (0, 0), valid while a level lay below, has to be unset.
TEST(OutlineIntegrity, RepairRemovesSurplusLevelsFromTheEnd)
{
    qmPlotweaveDocument document;
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    IntegritySheet(*sheet, {1, 1, 1, 1});
    sheet->GetStructureDefinition().DeleteLevelByNumber(3);
    sheet->GetStructureDefinition().DeleteLevelByNumber(2);
    qmPlotweaveLevel* first = sheet->GetLevel(0);
    qmPlotweaveLevel* second = sheet->GetLevel(1);
    IntegrityRanges(first, {{0, 0}});
    IntegrityRanges(second, {{0, 0}});
    EXPECT_GT(sheet->RepairStructure(&document), 0);
    ASSERT_EQ(2, sheet->GetLevelCount());
    EXPECT_EQ(first, sheet->GetLevel(0));
    EXPECT_EQ(second, sheet->GetLevel(1));
    EXPECT_TRUE(second->GetColumns().GetColumnRange(0).IsUnset());
    wxString messages;
    EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;
}

// Inserts a level between two others and later removes the lowest one. The new middle level takes
// over the ranges of the level above, (0, 0) and (1, 2), and gets two columns for them; the upper
// level then spans the middle one column by column, with (0, 0) and (1, 1).
TEST(OutlineIntegrity, AddingAndRemovingLevels)
{
    qmPlotweaveDocument document;
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    IntegritySheet(*sheet, {2, 3});
    IntegrityRanges(sheet->GetLevel(0), {{0, 0}, {1, 2}});
    qmStructureDefinition three;
    for (int i = 0; i < 3; i++)
        three.InsertLevel(new qmLevelDefinition(i, "L", 0x101));
    EXPECT_TRUE(sheet->ApplyStructureDefinition(1, three, &document));
    ASSERT_EQ(3, sheet->GetLevelCount());
    const qmPlotweaveColumns& middle = sheet->GetLevel(1)->GetColumns();
    EXPECT_EQ(2, middle.GetCount());
    EXPECT_EQ(qmColumnRange(0, 0), middle.GetColumnRange(0));
    EXPECT_EQ(qmColumnRange(1, 2), middle.GetColumnRange(1));
    EXPECT_EQ(qmColumnRange(0, 0), sheet->GetLevel(0)->GetColumns().GetColumnRange(0));
    EXPECT_EQ(qmColumnRange(1, 1), sheet->GetLevel(0)->GetColumns().GetColumnRange(1));
    EXPECT_EQ(1, sheet->GetLevel(1)->GetLevelNumber());
    EXPECT_EQ(3, sheet->GetStructureDefinition().GetLevelCount());
    wxString messages;
    EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;

    qmStructureDefinition two;
    for (int i = 0; i < 2; i++)
        two.InsertLevel(new qmLevelDefinition(i, "L", 0x101));
    // The definition now has fewer levels than the sheet, so the level at index 2 goes and the
    // middle one becomes the bottom, which must not keep its ranges.
    EXPECT_TRUE(sheet->ApplyStructureDefinition(2, two, &document));
    ASSERT_EQ(2, sheet->GetLevelCount());
    EXPECT_TRUE(sheet->GetLevel(1)->GetColumns().GetColumnRange(0).IsUnset());
    EXPECT_TRUE(sheet->GetLevel(1)->GetColumns().GetColumnRange(1).IsUnset());
}

// Starts from a sheet without cards: the sync creates the lacking levels, with one column and as
// many tracks as the first level has. Passing true to SyncFirstSheet also adds a first card, which
// lands on the lowest level and not on the one above it.
TEST(OutlineIntegrity, SyncLevelsWithTheDefinition)
{
    qmPlotweaveDocument document;
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    AddTestTracks(sheet->GetFirstLevel(), 2);
    for (int i = 0; i < 3; i++)
        sheet->GetStructureDefinition().InsertLevel(new qmLevelDefinition(i, "L", 0x101));
    EXPECT_TRUE(document.SyncFirstSheet(true));
    ASSERT_EQ(3, sheet->GetLevelCount());
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(1, sheet->GetLevel(i)->GetColumns().GetCount());
        EXPECT_EQ(2, sheet->GetLevel(i)->GetTrackCount());
    }
    EXPECT_EQ(qmColumnRange(0, 0), sheet->GetLevel(1)->GetColumns().GetColumnRange(0));
    EXPECT_EQ(1, sheet->GetLevel(2)->CountCards());
    EXPECT_EQ(0, sheet->GetLevel(1)->CountCards());
    sheet->RecalcLevels(&document);
    wxString messages;
    EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;
}

// A sheet that already holds cards (a template's, an imported one) keeps its columns and ranges through the
// sync: the sync only adds the levels its definition names and the sheet lacks. Cutting the levels to one
// column left the act above spanning one column while the recalculation brought back all the scenes.
TEST(OutlineIntegrity, SyncKeepsTheColumnsOfAFilledSheet)
{
    qmPlotweaveDocument document;
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    IntegritySheet(*sheet, {2, 5});
    AddTestTracks(sheet->GetLevel(0), 1);
    AddTestTracks(sheet->GetLevel(1), 2);
    IntegrityRanges(sheet->GetLevel(0), {{0, 1}, {2, 4}});
    AddTestCard(sheet->GetLevel(0)->GetTrack(0), 0, "act one");
    AddTestCard(sheet->GetLevel(0)->GetTrack(0), 1, "act two");
    for (int column = 0; column < 5; column++)
        AddTestCard(sheet->GetLevel(1)->GetTrack(1), column, wxString::Format("scene %d", column));
    sheet->RecalcLevels(&document);

    EXPECT_TRUE(document.SyncFirstSheet(true));
    sheet->RecalcLevels(&document);
    wxString messages;
    EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;
    ASSERT_EQ(2, sheet->GetLevelCount());
    EXPECT_EQ(2, sheet->GetLevel(0)->GetColumns().GetCount());
    EXPECT_EQ(qmColumnRange(0, 1), sheet->GetLevel(0)->GetColumns().GetColumnRange(0));
    EXPECT_EQ(qmColumnRange(2, 4), sheet->GetLevel(0)->GetColumns().GetColumnRange(1));
    EXPECT_EQ(5, sheet->GetLevel(1)->GetColumns().GetCount());
    EXPECT_EQ(2, sheet->GetLevel(0)->CountCards());
    // The scenes' first track had no card: the first card goes there, in the first column.
    EXPECT_EQ(6, sheet->GetLevel(1)->CountCards());
    EXPECT_EQ(5, sheet->GetLevel(1)->GetTrack(1)->GetCardCount());

    // A level the definition names below the filled one gets as many columns as the level above, which
    // then spans them one each.
    sheet->GetStructureDefinition().InsertLevel(new qmLevelDefinition(2, "L", 0x101));
    EXPECT_TRUE(document.SyncFirstSheet(false));
    sheet->RecalcLevels(&document);
    messages.clear();
    EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;
    ASSERT_EQ(3, sheet->GetLevelCount());
    EXPECT_EQ(5, sheet->GetLevel(2)->GetColumns().GetCount());
    EXPECT_EQ(qmColumnRange(4, 4), sheet->GetLevel(1)->GetColumns().GetColumnRange(4));
    EXPECT_EQ(qmColumnRange(2, 4), sheet->GetLevel(0)->GetColumns().GetColumnRange(1));
    // The new level takes its track count from the top level, which has one track, and not from
    // the scenes level directly above it, which has two.
    EXPECT_EQ(sheet->GetLevel(0)->GetTrackCount(), sheet->GetLevel(2)->GetTrackCount());
    EXPECT_EQ(0, sheet->GetLevel(2)->CountCards());
}

// FindColumnForChild returns the column whose range holds the child: 3 falls into (2, 4), the
// range of column 1. With true as second argument the child must also open the range, which 2 does
// and 3 does not. No match gives -1.
TEST(OutlineIntegrity, ParentsSectionsAndExpansion)
{
    qmPlotweaveColumns columns;
    columns.SetCount(3);
    columns.SetColumnRange(0, qmColumnRange(0, 1));
    columns.SetColumnRange(1, qmColumnRange(2, 4));
    EXPECT_EQ(1, columns.FindColumnForChild(3));
    EXPECT_EQ(-1, columns.FindColumnForChild(3, true));
    EXPECT_EQ(1, columns.FindColumnForChild(2, true));
    EXPECT_EQ(-1, columns.FindColumnForChild(9));

    qmPlotweaveSheet sheet("S");
    IntegritySheet(sheet, {2, 5});
    IntegrityRanges(sheet.GetLevel(0), {{0, 1}, {2, 4}});
    qmLevelDefinition* scenes = sheet.GetStructureDefinition().GetLevel(1);
    scenes->SetLevelNumber(1);
    scenes->SetNumberingFormat(0x201);
    scenes->SetRestartLevel(0);
    // Section numbers count from 0 within the parent. Column 3 lies under (2, 4), so it gets 3 - 2
    // = 1, and column 4 gets 4 - 2 = 2.
    EXPECT_EQ(0, sheet.GetSectionNumber(1, 0));
    EXPECT_EQ(1, sheet.GetSectionNumber(1, 3));
    EXPECT_EQ(2, sheet.GetSectionNumber(sheet.GetLevel(1), 4));
    scenes->SetNumberingFormat(0x1201);
    scenes->SetStartNumber(10);
    // The start number is turned into a count from 0 as well, hence 10 - 1 = 9 for column 0 and 10
    // for column 1. It takes effect under the first parent; column 3, under the second, still
    // gives 1.
    EXPECT_EQ(9, sheet.GetSectionNumber(1, 0));
    EXPECT_EQ(10, sheet.GetSectionNumber(1, 1));
    EXPECT_EQ(1, sheet.GetSectionNumber(1, 3));
    // Never restarting numbers straight through; no numbering bit gives the index; the top level counts.
    scenes->SetNumberingFormat(0x101);
    EXPECT_EQ(3, sheet.GetSectionNumber(1, 3));
    scenes->SetNumberingFormat(0x1);
    EXPECT_EQ(3, sheet.GetSectionNumber(1, 3));
    EXPECT_EQ(7, sheet.GetSectionNumber(5, 7));
    // A column without a parent in an inconsistent sheet answers its index.
    scenes->SetNumberingFormat(0x201);
    sheet.GetLevel(0)->GetColumns().SetColumnRange(1, qmColumnRange(-1, -1));
    EXPECT_EQ(3, sheet.GetSectionNumber(1, 3));
    // Restores the range, because the expansion checks below need column 3 to have a parent.
    sheet.GetLevel(0)->GetColumns().SetColumnRange(1, qmColumnRange(2, 4));

    sheet.GetLevel(0)->GetColumns().GetColumn(1)->SetExpanded(false);
    // Collapsing column 3 leaves its parent as it is, whereas expanding it further down opens the
    // parent as well.
    sheet.SetColumnExpanded(1, 3, false);
    EXPECT_FALSE(sheet.GetLevel(1)->GetColumns().GetColumn(3)->IsExpanded());
    EXPECT_FALSE(sheet.GetLevel(0)->GetColumns().GetColumn(1)->IsExpanded());
    sheet.SetColumnExpanded(sheet.GetLevel(1), 3, true);
    EXPECT_TRUE(sheet.GetLevel(1)->GetColumns().GetColumn(3)->IsExpanded());
    EXPECT_TRUE(sheet.GetLevel(0)->GetColumns().GetColumn(1)->IsExpanded());
}

// Card i stands in column i. The first shift deletes the cards in the two columns after column 1,
// that is cards 2 and 3, and moves the later ones left by two: 4 to 2 and 5 to 3. Focus, context
// card and selection are set up to refer to deleted cards, and must let go of them; card 4 stays
// selected.
TEST(OutlineIntegrity, ShiftCardColumnsDropsReferencesToDeletedCards)
{
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 2);
    std::vector<qmPlotweaveCard*> cards;
    for (int column = 0; column < 6; column++)
        cards.push_back(AddTestCard(level->GetTrack(column % 2), column));
    level->RecalcColumns(&document);
    document.SetCardSelected(level, cards[2], true);
    document.SetCardSelected(level, cards[4], true);
    level->SetFocusCard(cards[3]);
    document.SetContextCard(cards[2]);

    document.ShiftCardColumns(level, 1, 2, true);
    EXPECT_EQ(4, level->CountCards());
    EXPECT_EQ(2, cards[4]->GetColumn());
    EXPECT_EQ(3, cards[5]->GetColumn());
    EXPECT_EQ(1, cards[1]->GetColumn());
    EXPECT_EQ(nullptr, level->GetFocusCard());
    EXPECT_EQ(nullptr, document.GetContextCard());
    EXPECT_EQ(1u, level->GetSelectedCards().GetCount());
    // Here cards[2] serves as a plain address to search for; the card itself is gone and must not
    // be dereferenced.
    for (int i = 0; i < level->GetColumns().GetObjectCount(); i++)
        EXPECT_TRUE(!level->GetColumns().GetColumn(i)->GetCards().Find(cards[2])) << i;

    // With false the shift opens a gap instead: cards after column 0 move right by three, so card
    // 1 goes from 1 to 4 and card 4 from 2 to 5.
    document.ShiftCardColumns(level, 0, 3, false);
    EXPECT_EQ(0, cards[0]->GetColumn());
    EXPECT_EQ(4, cards[1]->GetColumn());
    EXPECT_EQ(5, cards[4]->GetColumn());
}
