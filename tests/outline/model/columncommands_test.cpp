/*
 * Exercises the column commands on outlines of one to three levels, where each column of an upper
 * level owns a range of columns in the level below. Some tests call the range calculations
 * directly and read the snapshots or records they produce; others submit a command, check the
 * ranges, cards and labels, and then undo it. A change on one level must carry through to its
 * neighbours, or the ranges no longer match the column counts, and Integrity() is asked about that
 * after most submitted changes.
 */
#include "commandfixtures.h"

#include <gtest/gtest.h>

namespace
{
// Writes ranges as "(low,high)" separated by spaces. A column without children shows up with its
// high one below its low, such as (2,1).
wxString ColumnCommandsText(const qmColumnRangeArray& ranges)
{
    wxString text;
    for (const qmColumnRange& range : ranges)
        text += wxString::Format("%s(%d,%d)", text.empty() ? "" : " ", range.GetLow(), range.GetHigh());
    return text;
}

// Lists the kinds of a command's records in the order they were added, so a test can pin both
// which records there are and their sequence.
std::vector<int> ColumnCommandsKinds(const qmPlotweaveCommand& command)
{
    std::vector<int> kinds;
    for (const qmPlotweaveCommandState* state : command.GetStates())
        kinds.push_back(state->GetKind());
    return kinds;
}
} // namespace

TEST(OutlineColumnCommands, ParentRangesAfterInsertAndDelete)
{
    CommandFixture f({2, 4, 8}, 1);
    qmPlotweaveRangeSnapshot snapshot;
    EXPECT_FALSE(f.document->CalcParentRangesAfterInsert(f.sheet, f.Level(0), 1, 1, snapshot));
    // The new columns go in after column at, and the parent column that holds at grows by count
    // while the later ones shift. With at 2 and count 1, (2,3) becomes (2,4) and (4,5) becomes
    // (5,6). The calculation fills the snapshot alone, so each case starts again from (0,1) (2,3)
    // (4,5) (6,7).
    struct Case
    {
        int at;
        int count;
        const char* expected;
    } inserts[] = {
        {-1, 1, "(0,2) (3,4) (5,6) (7,8)"}, // the first parent column always starts at 0
        {1, 2, "(0,3) (4,5) (6,7) (8,9)"},
        {2, 1, "(0,1) (2,4) (5,6) (7,8)"},
        {7, 1, "(0,1) (2,3) (4,5) (6,8)"},
    };
    for (const Case& c : inserts)
    {
        ASSERT_TRUE(f.document->CalcParentRangesAfterInsert(f.sheet, f.Level(2), c.at, c.count, snapshot));
        EXPECT_EQ(1, snapshot.GetLevelNumber());
        EXPECT_EQ(c.expected, ColumnCommandsText(snapshot.GetRanges())) << c.at;
    }

    int first = 0, count = 0;
    EXPECT_FALSE(f.document->CalcParentRangesAfterDelete(f.sheet, f.Level(0), 0, 1, snapshot, first, count));
    EXPECT_EQ(-1, first);
    // A parent column that loses all its children keeps its old low and gets a high one below it.
    // Deleting 2 to 5 turns (2,3) into (2,1) and (4,5) into (4,3), while (6,7) moves down by four
    // to (2,3). The last two fields give the first emptied parent column and how many there are,
    // or -1 and 0 for none.
    struct DeleteCase
    {
        int first;
        int count;
        const char* expected;
        int emptied;
        int emptiedCount;
    } deletes[] = {
        {2, 1, "(0,1) (2,2) (3,4) (5,6)", -1, 0},
        {2, 2, "(0,1) (2,1) (2,3) (4,5)", 1, 1},
        {2, 4, "(0,1) (2,1) (4,3) (2,3)", 1, 2},
        {0, 2, "(0,-1) (0,1) (2,3) (4,5)", 0, 1},
    };
    for (const DeleteCase& c : deletes)
    {
        ASSERT_TRUE(
            f.document->CalcParentRangesAfterDelete(f.sheet, f.Level(2), c.first, c.count, snapshot, first, count));
        EXPECT_EQ(c.expected, ColumnCommandsText(snapshot.GetRanges())) << c.first << "+" << c.count;
        EXPECT_EQ(c.emptied, first);
        EXPECT_EQ(c.emptiedCount, count);
    }
}

TEST(OutlineColumnCommands, InsertingAColumnCarriesItThroughTheLowerLevels)
{
    // The new top column gets one new child, which gets one new child in turn. After top column 0
    // the new column is 1 and owns middle column 2, which owns lowest column 4, hence (2,2) and
    // (4,4).
    struct Case
    {
        int after;
        const char* top;
        const char* middle;
    } cases[] = {
        {2, "(0,1) (2,3) (4,5) (6,6)", "(0,1) (2,3) (4,5) (6,7) (8,9) (10,11) (12,12)"},
        {0, "(0,1) (2,2) (3,4) (5,6)", "(0,1) (2,3) (4,4) (5,6) (7,8) (9,10) (11,12)"},
        {-1, "(0,0) (1,2) (3,4) (5,6)", "(0,0) (1,2) (3,4) (5,6) (7,8) (9,10) (11,12)"},
    };
    for (const Case& c : cases)
    {
        CommandFixture f({3, 6, 12}, 1);
        // Column 5 lies behind the new lowest column when that is 4 or 0, so in those cases undo
        // has to bring the card back as well.
        qmPlotweaveCard* card = AddTestCard(f.Level(2)->GetTrack(0), 5, "deep");
        qmPlotweaveCommand* command = new qmPlotweaveCommand("Insert Column", f.document, f.sheet, f.Level(0));
        f.document->AddColumnInsertionRecords(command, f.Level(0), c.after, 1);
        EXPECT_EQ((std::vector<int>{104, 121, 104, 121, 104}), ColumnCommandsKinds(*command));
        f.document->SubmitCommand(command);
        EXPECT_EQ(c.top, f.Ranges(0)) << c.after;
        EXPECT_EQ(c.middle, f.Ranges(1)) << c.after;
        EXPECT_EQ(13, f.Level(2)->GetColumns().GetCount());
        EXPECT_EQ("", f.Integrity()) << c.after;
        EXPECT_TRUE(f.services.m_reports.empty());

        ASSERT_TRUE(f.Processor()->Undo());
        EXPECT_EQ("(0,1) (2,3) (4,5)", f.Ranges(0));
        EXPECT_EQ("(0,1) (2,3) (4,5) (6,7) (8,9) (10,11)", f.Ranges(1));
        EXPECT_EQ(12, f.Level(2)->GetColumns().GetCount());
        EXPECT_EQ(5, card->GetColumn());
        // Comparing pointers shows that undo leaves the same card in place, not a new one with
        // equal content.
        EXPECT_EQ(card, f.Level(2)->GetTrack(0)->FindCardInColumn(5));
    }
}

TEST(OutlineColumnCommands, DeletingAnOnlyChildDeletesItsParentToo)
{
    CommandFixture f({2, 3}, 1);
    ASSERT_EQ("(0,0) (1,2)", f.Ranges(0));
    qmPlotweaveCard* parentCard = AddTestCard(f.Level(0)->GetTrack(0), 0, "parent");
    qmPlotweaveCard* childCard = AddTestCard(f.Level(1)->GetTrack(0), 0, "child");
    AddTestCard(f.Level(1)->GetTrack(0), 2, "later");
    f.Level(0)->GetColumns().SetColumnLabel(0, "Act One");
    // The cards were added after the fixture's own recalculation, so both levels are recalculated
    // before the command reads them.
    f.document->RecalcLevel(f.Level(0));
    f.document->RecalcLevel(f.Level(1));

    qmPlotweaveCommand* command = new qmPlotweaveCommand("Delete Column", f.document, f.sheet, f.Level(1));
    // Child column 0 is all that parent column 0 owns, since the range is (0,0). Removing it would
    // leave the parent empty, so the parent column goes too, with its card and label.
    f.document->SubmitDeleteColumns(f.sheet, f.Level(1), command, 0, 1);
    // No merge record on the last level; its card, then the parent's card, label and column.
    EXPECT_EQ((std::vector<int>{101, 105, 101, 113, 105}), ColumnCommandsKinds(*command));
    EXPECT_EQ("", f.Integrity());
    EXPECT_EQ(1, f.Level(0)->GetColumns().GetCount());
    EXPECT_EQ("(0,1)", f.Ranges(0));
    EXPECT_EQ("", DescribeLevelCards(f.Level(0)));
    EXPECT_EQ("later@0:1", DescribeLevelCards(f.Level(1)));
    // The former column 1, which had no label, is now column 0; "Act One" must not pass to it.
    EXPECT_EQ("", f.Level(0)->GetColumns().GetColumnLabel(0));

    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("(0,0) (1,2)", f.Ranges(0));
    EXPECT_EQ(3, f.Level(1)->GetColumns().GetCount());
    EXPECT_EQ("Act One", f.Level(0)->GetColumns().GetColumnLabel(0));
    EXPECT_EQ(parentCard, f.Level(0)->GetTrack(0)->FindCardInColumn(0));
    EXPECT_EQ(childCard, f.Level(1)->GetTrack(0)->FindCardInColumn(0));
    EXPECT_EQ("child@0:0 later@0:2", DescribeLevelCards(f.Level(1)));
    EXPECT_EQ("", f.Integrity());
    ASSERT_TRUE(f.Processor()->Redo());
    EXPECT_EQ("later@0:1", DescribeLevelCards(f.Level(1)));
}

TEST(OutlineColumnCommands, DeletingFromColumnZeroGivesTheChildrenToTheFirstRemainingColumn)
{
    CommandFixture f({3, 6}, 1);
    qmPlotweaveCommand* command = new qmPlotweaveCommand("Delete Column", f.document, f.sheet, f.Level(0));
    // Deleting an upper column does not delete its children. The remaining column takes over 0 to
    // 1, so (2,3) becomes (0,3) and the lower level keeps its six columns.
    f.document->SubmitDeleteColumns(f.sheet, f.Level(0), command, 0, 1);
    EXPECT_EQ("(0,3) (4,5)", f.Ranges(0));
    EXPECT_EQ(6, f.Level(1)->GetColumns().GetCount());
    EXPECT_EQ("", f.Integrity());
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("(0,1) (2,3) (4,5)", f.Ranges(0));

    // Deleting the last columns: the column before them takes the last high.
    qmPlotweaveCommand* last = new qmPlotweaveCommand("Delete Columns", f.document, f.sheet, f.Level(0));
    f.document->SubmitDeleteColumns(f.sheet, f.Level(0), last, 1, 2);
    EXPECT_EQ("(0,5)", f.Ranges(0));
    EXPECT_EQ("", f.Integrity());
}

TEST(OutlineColumnCommands, ColumnsWithoutChildrenGetNoMergeRecord)
{
    CommandFixture f({2, 4}, 1);
    // This command is just filled with records and never submitted, so it can be a local object.
    qmPlotweaveCommand command("Delete Column", f.document, f.sheet, f.Level(1));
    EXPECT_FALSE(f.document->AddMergeRangesRecord(f.sheet, f.Level(1), 1, 1, &command));
    EXPECT_TRUE(command.GetStates().empty());
    EXPECT_TRUE(f.document->AddMergeRangesRecord(f.sheet, f.Level(0), 0, 1, &command));
    EXPECT_EQ((std::vector<int>{121}), ColumnCommandsKinds(command));
}

TEST(OutlineColumnCommands, DeletingColumnsCleansLinksOnceAcrossLevels)
{
    CommandFixture f({2, 3}, 1);
    qmPlotweaveCard* parentCard = AddTestCard(f.Level(0)->GetTrack(0), 0, "parent");
    qmPlotweaveCard* childCard = AddTestCard(f.Level(1)->GetTrack(0), 0, "child");
    qmPlotweaveCard* linking = AddTestCard(f.Level(1)->GetTrack(0), 2, "linking");
    for (qmPlotweaveCard* target : {childCard, parentCard})
    {
        qmCardLink* link = new qmCardLink;
        link->SetKind(qmCARD_LINK_CARD);
        link->SetCardId(target->GetCardId());
        linking->GetLinks(true)->AddLink(link);
    }
    f.document->RecalcLevel(f.Level(0));
    f.document->RecalcLevel(f.Level(1));
    qmPlotweaveCommand* command = new qmPlotweaveCommand("Delete Column", f.document, f.sheet, f.Level(1));
    f.document->SubmitDeleteColumns(f.sheet, f.Level(1), command, 0, 1);
    // Two linked cards go, one on each level, yet there is a single record of kind 118, and undo
    // brings back both links.
    EXPECT_EQ((std::vector<int>{101, 118, 105, 101, 105}), ColumnCommandsKinds(*command));
    EXPECT_FALSE(linking->HasLinks());
    EXPECT_EQ(1, linking->GetColumn());
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ(2, linking->GetLinks()->GetCount());
    EXPECT_EQ(2, linking->GetColumn());
}

TEST(OutlineColumnCommands, RangeRecordsForSectionColumns)
{
    CommandFixture f({2, 4, 8}, 1);
    qmPlotweaveCommand command("Split", f.document, f.sheet, f.Level(1));
    // A new column at index 2 of the middle level whose children start at column 4.
    EXPECT_TRUE(f.document->AddInsertedColumnRangeRecords(f.sheet, f.Level(1), 2, 4, &command));
    ASSERT_EQ(2u, command.GetStates().size());
    EXPECT_EQ(1, command.GetStates()[0]->GetRangeSnapshot().GetLevelNumber());
    // The new column starts empty as (4,3), so the columns after it keep their ranges until
    // children are added.
    EXPECT_EQ("(0,1) (2,3) (4,3) (4,5) (6,7)", ColumnCommandsText(command.GetStates()[0]->GetRangeSnapshot().GetRanges()));
    EXPECT_EQ(0, command.GetStates()[1]->GetRangeSnapshot().GetLevelNumber());
    // On the level above, the new column 2 comes right after column 1 and so joins the first
    // parent column, which grows from (0,1) to (0,2).
    EXPECT_EQ("(0,2) (3,4)", ColumnCommandsText(command.GetStates()[1]->GetRangeSnapshot().GetRanges()));

    qmPlotweaveCommand keep("Keep", f.document, f.sheet, f.Level(1));
    EXPECT_TRUE(f.document->AddKeepChildrenRangeRecords(f.sheet, f.Level(1), 1, &keep));
    ASSERT_EQ(2u, keep.GetStates().size());
    // Column 0 takes over the children of column 1, but column 1 is still listed, because these
    // records come before its removal. The level above already counts it as gone: (0,1) becomes
    // (0,0).
    EXPECT_EQ("(0,3) (2,3) (4,5) (6,7)", ColumnCommandsText(keep.GetStates()[0]->GetRangeSnapshot().GetRanges()));
    EXPECT_EQ("(0,0) (1,2)", ColumnCommandsText(keep.GetStates()[1]->GetRangeSnapshot().GetRanges()));
}

TEST(OutlineColumnCommands, InsertAndDeleteColumnsOfOneLevel)
{
    CommandFixture f({3}, 1);
    qmPlotweaveLevel* level = f.Level(0);
    level->GetColumns().SetColumnLabel(1, "B");
    AddTestCard(level->GetTrack(0), 2, "c");
    // Two columns go in after column 0 and become 1 and 2, so label "B" moves from 1 to 3 and the
    // card from 2 to 4. Deleting 3 and 4 below then takes out both.
    f.document->InsertColumns(f.sheet, level, 0, 2, true);
    EXPECT_EQ(5, level->GetColumns().GetCount());
    EXPECT_EQ("", level->GetColumns().GetColumnLabel(1));
    EXPECT_EQ(1, level->GetColumns().GetSubcolumnCount(2));
    EXPECT_EQ("B", level->GetColumns().GetColumnLabel(3));
    EXPECT_EQ("c@0:4", DescribeLevelCards(level));
    f.document->DeleteColumns(f.sheet, level, 3, 2, true);
    EXPECT_EQ(3, level->GetColumns().GetCount());
    EXPECT_EQ("", DescribeLevelCards(level));

    qmScriptSection* at0 = new qmScriptSection("Start", 0);
    qmScriptSection* at2 = new qmScriptSection("Later", 2);
    level->GetScriptSections().AddSection(at0);
    level->GetScriptSections().AddSection(at2);
    qmPlotweaveCommand* command = new qmPlotweaveCommand("Shift", f.document, f.sheet, level);
    // The section at 2 lies beyond column 1 and moves by 3 to 5; the one at 0 stays and gets no
    // record. The sections move when the command is submitted.
    f.document->AddSectionShiftRecords(level, command, 1, 3);
    ASSERT_EQ(1u, command->GetStates().size());
    f.document->SubmitCommand(command);
    EXPECT_EQ(0, at0->GetColumn());
    EXPECT_EQ(5, at2->GetColumn());
}
