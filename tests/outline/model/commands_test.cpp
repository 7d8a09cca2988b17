/*
 * Drives the outline's undoable commands against a small in-memory document and checks the sheet,
 * the view hints and the services afterwards. A test either calls a document operation such as
 * MoveCard or builds a command by hand from state records and submits it; the document replays the
 * records, checks the sheet and sends hints to the recording view. Undo and redo then run the same
 * records again through the command processor. Many checks compare pointers and not just values,
 * because later records and the history refer to live cards, sections and sheets by address. Hints
 * pile up in the view, so tests that look at one step alone clear them first.
 */
#include "commandfixtures.h"

#include <gtest/gtest.h>

namespace
{
// Reduces the hints to their kinds, so that a test can compare the whole dispatched sequence, its
// order and length included, in one expectation.
std::vector<int> CommandsHintKinds(const std::vector<qmPlotweaveViewHint>& hints)
{
    std::vector<int> kinds;
    for (const qmPlotweaveViewHint& hint : hints)
        kinds.push_back(hint.GetKind());
    return kinds;
}

// Returns a raw pointer that the caller hands over with SubmitCommand; no test deletes a submitted
// command itself. States have to be added before that call, since submitting replays them at once.
qmPlotweaveCommand* CommandsNewCommand(CommandFixture& f, qmPlotweaveLevel* level, const wxString& name = "Edit")
{
    return new qmPlotweaveCommand(name, f.document, f.sheet, level);
}
} // namespace

// The loop runs over every number from 0 to 130, not just the listed ones, so a kind that wrongly
// turns into a full update fails as surely as one that stops being one.
TEST(OutlineCommands, HintKindsThatRebuildTheWholeTree)
{
    const std::vector<int> full = {0, 102, 104, 105, 111, 112, 113, 114, 115, 116, 121};
    for (int kind = 0; kind <= 130; kind++)
    {
        const bool expected = std::find(full.begin(), full.end(), kind) != full.end();
        EXPECT_EQ(expected, qmPlotweaveViewHint(kind).IsFullUpdate()) << kind;
    }
    qmPlotweaveCard card;
    qmPlotweaveViewHint a(100, &card), b(100, &card);
    // The flag takes no part in the comparison: the hints stay equal with flags that differ, but
    // not once one of them has a second card.
    b.SetFlag(7);
    EXPECT_TRUE(a.IsEqual(b));
    b.SetSecondCard(&card);
    EXPECT_FALSE(a.IsEqual(b));
    b.Clear();
    EXPECT_EQ(0, b.GetKind());
    EXPECT_EQ(nullptr, b.GetCard());
}

// AddHint merges with what is pending, whereas Add appends whatever it is given. The cases below
// use Add where they need a sequence that merging would not let through.
TEST(OutlineCommands, HintMergingAndDispatch)
{
    qmPlotweaveCard card;
    qmPlotweaveViewHintArray hints;
    // A full update followed by single-card hints leaves exactly one hint.
    hints.AddHint(qmPlotweaveViewHint(0));
    hints.AddHint(qmPlotweaveViewHint(100, &card));
    hints.AddHint(qmPlotweaveViewHint(101, &card));
    ASSERT_EQ(1u, hints.GetCount());
    EXPECT_EQ(0, hints[0].GetKind());

    // Single-card hints followed by a full update are replaced by it.
    hints.Clear();
    hints.AddHint(qmPlotweaveViewHint(100, &card));
    hints.AddHint(qmPlotweaveViewHint(103, nullptr, &card));
    EXPECT_EQ(2u, hints.GetCount());
    // Two card hints are pending here; the full update takes the place of both, so the count goes
    // from 2 to 1.
    hints.AddHint(qmPlotweaveViewHint(121));
    ASSERT_EQ(1u, hints.GetCount());
    EXPECT_EQ(121, hints[0].GetKind());
    // With two pending hints a single-card hint is added again.
    hints.Add(qmPlotweaveViewHint(100, &card));
    // The plain Add above has put a card hint behind the full update 121, so that update is no
    // longer the only pending hint and this one is appended, making 3.
    hints.AddHint(qmPlotweaveViewHint(101, &card));
    EXPECT_EQ(3u, hints.GetCount());

    qmPlotweaveViewHintArray copy(hints);
    // An index past the end is ignored and leaves all three hints in place.
    copy.RemoveAt(10);
    EXPECT_EQ(3u, copy.GetCount());
    // The count is cut to what is there: from index 1 only two of the three hints can go, so one
    // remains, not an error.
    copy.RemoveAt(1, 5);
    EXPECT_EQ(1u, copy.GetCount());
    // Inserts two copies of the hint at the front: 1 + 2 = 3, with 117 at indexes 0 and 1.
    copy.Insert(qmPlotweaveViewHint(117), 0, 2);
    EXPECT_EQ(3u, copy.GetCount());
    EXPECT_EQ(117, copy[1].GetKind());

    // Dispatch stops after the first hint the view handles in full.
    RecordingView view;
    qmPlotweaveViewHintArray sequence;
    sequence.Add(qmPlotweaveViewHint(100, &card));
    sequence.Add(qmPlotweaveViewHint(0));
    sequence.Add(qmPlotweaveViewHint(103, nullptr, &card));
    // The recording view answers true for a full update, which ends the dispatch at kind 0; the
    // hint of kind 103 behind it never reaches the view.
    sequence.Dispatch(&view);
    EXPECT_EQ((std::vector<int>{100, 0}), CommandsHintKinds(view.m_hints));
}

TEST(OutlineCommands, HintsThatWouldDeleteOneTreeItemTwiceBecomeOneFullUpdate)
{
    // Kinds 100 and 101 delete the tree item their flag names; a second deletion would free it again.
    qmPlotweaveCard card;
    // Each row gives two hints with their flags and the kinds the view should receive. Only two
    // deleting hints with the same nonzero flag collapse into a single hint of kind 0; flag 0
    // names no item, so two such hints pass unchanged.
    const struct
    {
        const char* what;
        int firstKind;
        long firstFlag;
        int secondKind;
        long secondFlag;
        std::vector<int> dispatched;
    } cases[] = {
        {"moved twice", 100, 7, 100, 7, {0}},
        {"moved, then removed", 100, 7, 101, 7, {0}},
        {"two items", 100, 7, 101, 8, {100, 101}},
        {"no items", 100, 0, 100, 0, {100, 100}},
        {"inserted hints delete nothing", 103, 7, 103, 7, {103, 103}},
    };
    for (const auto& c : cases)
    {
        qmPlotweaveViewHintArray hints;
        qmPlotweaveViewHint first(c.firstKind, &card), second(c.secondKind, &card);
        first.SetFlag(c.firstFlag);
        second.SetFlag(c.secondFlag);
        // Add and not AddHint, so that both hints are certain to be in the array and the duplicate
        // is left for Dispatch to find.
        hints.Add(first);
        hints.Add(second);
        RecordingView view;
        hints.Dispatch(&view);
        EXPECT_EQ(c.dispatched, CommandsHintKinds(view.m_hints)) << c.what;
    }
}

// Both records are built before either is replayed, so both would send a hint that names the same
// tree item. Dispatch has to turn the pair into one rebuild, on submitting as well as on undo.
TEST(OutlineCommands, TwoRecordsMovingOneCardRebuildTheTreeOnce)
{
    CommandFixture f({3}, 1);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* card = AddTestCard(level->GetTrack(0), 0, "a");
    f.document->RecalcLevel(level);
    // The item must be nonzero: with 0 the hints would name no item and both would be dispatched
    // as they are.
    card->SetTreeItem(42);
    qmPlotweaveCommand* command = CommandsNewCommand(f, level, "Move Card");
    // The record keeps a copy that carries the new values, while the third argument of the state
    // names the live card that takes them on.
    qmPlotweaveCard* moved = new qmPlotweaveCard(*card);
    moved->SetColumn(1);
    command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_CHANGED, moved, card));
    qmPlotweaveCard* relabelled = new qmPlotweaveCard(*card);
    relabelled->SetColumn(1);
    relabelled->SetSummary("b");
    command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_CHANGED, relabelled, card));
    f.document->SubmitCommand(command);
    EXPECT_EQ((std::vector<int>{0}), CommandsHintKinds(f.view->m_hints));

    f.view->m_hints.clear();
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ((std::vector<int>{0}), CommandsHintKinds(f.view->m_hints));
}

TEST(OutlineCommands, RestoredColumnsNameNoStaleTreeItems)
{
    // The view builds its tree again after the columns change, so the ids the copy was taken with are
    // gone; the other hints of the command look their parent items up in these columns.
    CommandFixture f({3}, 1);
    qmPlotweaveLevel* level = f.Level(0);
    auto setItems = [&](long item) {
        for (int i = 0; i < level->GetColumns().GetObjectCount(); i++)
            level->GetColumns().GetColumn(i)->SetTreeItem(item);
    };
    auto items = [&]() {
        std::vector<long> ids;
        for (int i = 0; i < level->GetColumns().GetObjectCount(); i++)
            ids.push_back(level->GetColumns().GetColumn(i)->GetTreeItem());
        return ids;
    };
    // Gives every column an item before the copy is taken, so the copy could carry 5 into the
    // level. The zeros expected after the submit show that it does not.
    setItems(5);
    qmPlotweaveColumns columns(level->GetColumns());
    columns.SetCount(4);
    qmPlotweaveCommand* command = CommandsNewCommand(f, level);
    qmPlotweaveCommandState* state = new qmPlotweaveCommandState(qmRECORD_LEVEL_COLUMNS);
    state->GetSavedColumns().Copy(columns);
    command->AddState(state);
    f.document->SubmitCommand(command);
    ASSERT_EQ(4, level->GetColumns().GetCount());
    EXPECT_EQ(std::vector<long>(4, 0), items());

    setItems(9); // as the rebuilt tree would
    ASSERT_TRUE(f.Processor()->Undo());
    ASSERT_EQ(3, level->GetColumns().GetCount());
    // The replaced columns were saved with their old items as well, so undo has to clear the ids
    // just as the first replay does.
    EXPECT_EQ(std::vector<long>(level->GetColumns().GetObjectCount(), 0), items());
}

// A snapshot holds a level number and one range for each column object. Its ranges can be edited
// before they are restored, which is how the integrity tests further down build broken sheets.
TEST(OutlineCommands, RangeSnapshotCapturesAndRestores)
{
    qmPlotweaveColumns columns;
    columns.SetCount(2);
    columns.SetColumnRange(0, qmColumnRange(0, 1));
    columns.SetColumnRange(1, qmColumnRange(2, 4));
    qmPlotweaveRangeSnapshot snapshot(3, columns);
    EXPECT_EQ(3, snapshot.GetLevelNumber());
    ASSERT_EQ(2u, snapshot.GetRanges().size());
    EXPECT_EQ(qmColumnRange(2, 4), snapshot.GetRanges()[1]);
    EXPECT_FALSE(qmPlotweaveRangeSnapshot(0, qmPlotweaveColumns()).GetRanges().size());

    // GetRanges hands out the snapshot's own vector, so this adds a third range to it.
    snapshot.GetRanges().push_back(qmColumnRange(5, 5));
    qmPlotweaveColumns target;
    // The target starts without column objects; Restore makes as many as there are ranges, here 3,
    // so index 2 reads back (5,5).
    snapshot.Restore(target);
    EXPECT_EQ(3, target.GetObjectCount());
    EXPECT_EQ(qmColumnRange(5, 5), target.GetColumnRange(2));
    qmPlotweaveRangeSnapshot other;
    other.Assign(snapshot);
    EXPECT_EQ(3, other.GetLevelNumber());
    EXPECT_EQ(3u, other.GetRanges().size());
}

// The card must stay the same object through move, undo and redo, because the selection, the tree
// item and other records refer to it by address. Only its place changes, from row 0, column 1 to
// row 2, column 2 and back.
TEST(OutlineCommands, MovingACardKeepsItsIdentityThroughUndoAndRedo)
{
    CommandFixture f({2, 4}, 3);
    qmPlotweaveLevel* level = f.Level(1);
    qmPlotweaveCard* card = AddTestCard(level->GetTrack(0), 1, "a");
    AddTestCard(level->GetTrack(2), 3, "b");
    f.document->RecalcLevel(level);
    // An arbitrary nonzero item: it has to survive on the card and also reach the view in the
    // hint's flag.
    card->SetTreeItem(42);
    f.Select(level, {card});
    f.view->m_card = card;

    f.document->MoveCard(level, level, card, 2, 2, false, false);
    EXPECT_EQ("a@2:2 b@2:3", DescribeLevelCards(level));
    EXPECT_EQ(card, level->GetTrack(2)->FindCardInColumn(2));
    EXPECT_TRUE(card->IsSelected());
    EXPECT_EQ(42, card->GetTreeItem());
    EXPECT_EQ(card, f.canvas->m_trackChoiceCard);
    EXPECT_EQ("", f.Integrity());
    ASSERT_EQ(1u, f.view->m_hints.size());
    EXPECT_EQ(100, f.view->m_hints[0].GetKind());
    // The hint carries the live card as its second card and the tree item as its flag, so the view
    // can find the entry that has to move.
    EXPECT_EQ(card, f.view->m_hints[0].GetSecondCard());
    EXPECT_EQ(42, f.view->m_hints[0].GetFlag());
    EXPECT_EQ((std::vector<wxString>{"Move Card"}), f.services.m_notes);
    EXPECT_EQ("Move Card", f.Processor()->GetCurrentCommand()->GetName());

    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("a@0:1 b@2:3", DescribeLevelCards(level));
    EXPECT_EQ(card, level->GetTrack(0)->FindCardInColumn(1));
    EXPECT_TRUE(card->IsSelected());
    EXPECT_EQ(42, card->GetTreeItem());
    // Columns keep their own card lists beside the tracks. Undo has to put the card back into the
    // list of column 1 and take it out of column 2, or the two views of the level would disagree.
    EXPECT_EQ(card, level->GetColumns().GetColumn(1)->GetCards().GetFirst()->GetData());
    EXPECT_TRUE(level->GetColumns().GetColumn(2)->GetCards().IsEmpty());

    ASSERT_TRUE(f.Processor()->Redo());
    EXPECT_EQ(card, level->GetTrack(2)->FindCardInColumn(2));
    EXPECT_TRUE(f.document->IsModified());
}

// The top level has columns 0 and 1, so target column 2 does not exist yet. A new column needs a
// child range of its own, so each level below grows by one as well: 2, 4 and 8 columns become 3, 5
// and 9.
TEST(OutlineCommands, MovingToOnePastTheLastColumnAddsColumnsDownTheLevels)
{
    CommandFixture f({2, 4, 8}, 2);
    qmPlotweaveLevel* top = f.Level(0);
    qmPlotweaveCard* card = AddTestCard(top->GetTrack(0), 0, "a");
    f.document->RecalcLevel(top);

    f.document->MoveCard(top, top, card, 0, 2, true, false);
    EXPECT_EQ(3, top->GetColumns().GetCount());
    EXPECT_EQ(5, f.Level(1)->GetColumns().GetCount());
    EXPECT_EQ(9, f.Level(2)->GetColumns().GetCount());
    // The new column's range is the single new child column, and so on down.
    EXPECT_EQ("(0,1) (2,3) (4,4)", f.Ranges(0));
    EXPECT_EQ("(0,1) (2,3) (4,5) (6,7) (8,8)", f.Ranges(1));
    EXPECT_EQ("", f.Integrity());
    EXPECT_EQ(2, card->GetColumn());

    // One undo takes back the added columns on all three levels together with the move, since they
    // belong to a single command.
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("(0,1) (2,3)", f.Ranges(0));
    EXPECT_EQ(4, f.Level(1)->GetColumns().GetCount());
    EXPECT_EQ(8, f.Level(2)->GetColumns().GetCount());
    EXPECT_EQ(0, card->GetColumn());
    EXPECT_EQ("", f.Integrity());
}

// Across levels the card on the target is a new object, unlike in a move within one level. It
// keeps the id because links name their cards by id and not by address.
TEST(OutlineCommands, MovingACardToAnotherLevelReplacesItByACopyWithTheSameId)
{
    CommandFixture f({2, 4}, 2);
    qmPlotweaveCard* card = AddTestCard(f.Level(0)->GetTrack(1), 1, "a");
    const int id = card->GetCardId();
    f.document->MoveCard(f.Level(0), f.Level(1), card, 0, 3, false, false);
    EXPECT_EQ("", DescribeLevelCards(f.Level(0)));
    EXPECT_EQ("a@0:3", DescribeLevelCards(f.Level(1)));
    EXPECT_EQ(id, f.Level(1)->GetTrack(0)->FindCardInColumn(3)->GetCardId());
    ASSERT_TRUE(f.Processor()->Undo());
    // Undo brings back the original object and not another copy, so pointers held since before the
    // move stay good.
    EXPECT_EQ(card, f.Level(0)->GetTrack(1)->FindCardInColumn(1));
    EXPECT_EQ("", DescribeLevelCards(f.Level(1)));
}

// The block keeps its shape: a is the card it is dragged by, and b stays one row and one column
// away from it, so a at 1:1 puts b at 2:2.
TEST(OutlineCommands, MovingABlockOfCards)
{
    CommandFixture f({3}, 3);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* a = AddTestCard(level->GetTrack(0), 0, "a");
    qmPlotweaveCard* b = AddTestCard(level->GetTrack(1), 1, "b");
    f.document->RecalcLevel(level);
    qmPlotweaveCardList cards;
    cards.Append(a);
    cards.Append(b);
    f.document->MoveCards(level, a, cards, 1, 1, 0, false, 0);
    EXPECT_EQ("a@1:1 b@2:2", DescribeLevelCards(level));
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("a@0:0 b@1:1", DescribeLevelCards(level));
    // Dropped with two new columns at column 1: the block's first column lands there.
    f.document->MoveCards(level, a, cards, 0, 1, 0, true, 2);
    EXPECT_EQ(5, level->GetColumns().GetCount());
    EXPECT_EQ("a@0:1 b@1:2", DescribeLevelCards(level));
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ(3, level->GetColumns().GetCount());
    EXPECT_EQ("a@0:0 b@1:1", DescribeLevelCards(level));
}

// Covers edits that are already in the card when the command is submitted. The caller copies the
// card before editing and passes that copy as the state to return to; the last argument says that
// the first replay must not apply the change again.
TEST(OutlineCommands, AlreadyAppliedContentsChangeIsUndoneAndRedone)
{
    CommandFixture f({2}, 1);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* card = AddTestCard(level->GetTrack(0), 0, "before");
    // Has to be taken before the edit below, as it is the only record of the old summary. The
    // command takes it over, so the test does not delete it.
    qmPlotweaveCard* previous = new qmPlotweaveCard(*card);
    card->SetSummary("after");
    card->GetLinks(true);
    f.view->m_card = card;

    f.document->SubmitCardChange(level, card, previous, "Edit Links", true);
    EXPECT_EQ("after", card->GetSummary());
    // The first submit commits no pending editor text, for the change is already in the card. Undo
    // and redo each commit once, which gives the 2 expected at the end.
    EXPECT_EQ(0, f.view->m_cardCommits);
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("before", card->GetSummary());
    EXPECT_EQ(card, level->GetTrack(0)->FindCardInColumn(0));
    EXPECT_EQ(card, f.view->m_tagsCard);
    EXPECT_EQ(card, f.view->m_panesCard);
    // Same subcolumn: no relayout, only the card's own hint (the outline tree relabels it) and a repaint.
    EXPECT_EQ((std::vector<int>{qmRECORD_CARD_CONTENTS}), CommandsHintKinds(f.view->m_hints));
    ASSERT_TRUE(f.Processor()->Redo());
    EXPECT_EQ("after", card->GetSummary());
    EXPECT_EQ(2, f.view->m_cardCommits);
}

// A card keeps plain text made from its content to answer searches. Whatever replaces the content
// has to drop that text too, or the filter would go on finding the old words.
TEST(OutlineCommands, TheTextFilterFollowsEditsThroughUndoAndRedo)
{
    CommandFixture f({2}, 1);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* card = AddTestCard(level->GetTrack(0), 0, "The ferry");
    card->SetContent("<?xml version=\"1.0\"?><richtext><paragraphlayout><paragraph><text>Anna waited"
                     "</text></paragraph></paragraphlayout></richtext>");
    // Asked first, so that what the card keeps for searches is made from the old words.
    EXPECT_TRUE(card->ContainsText("ANNA", qmCARD_TEXT_CONTENT));
    EXPECT_FALSE(card->ContainsText("lighthouse", qmCARD_TEXT_SUMMARY | qmCARD_TEXT_CONTENT));

    qmPlotweaveCard* previous = new qmPlotweaveCard(*card);
    card->SetSummary("The Lighthouse");
    // Content need not be markup: plain text comes back from GetPlainContent unchanged, while for
    // the XML above only the paragraph's text is searched.
    card->SetContent("Nobody waited");
    f.document->SubmitCardChange(level, card, previous, "Edit Card", true);
    EXPECT_TRUE(card->ContainsText("lighthouse", qmCARD_TEXT_SUMMARY));
    EXPECT_FALSE(card->ContainsText("anna", qmCARD_TEXT_CONTENT));
    EXPECT_EQ("Nobody waited", card->GetPlainContent());

    ASSERT_TRUE(f.Processor()->Undo());
    // The two flags are combined, so this says that the word is gone from the summary and from the
    // content alike.
    EXPECT_FALSE(card->ContainsText("lighthouse", qmCARD_TEXT_SUMMARY | qmCARD_TEXT_CONTENT));
    EXPECT_TRUE(card->ContainsText("anna", qmCARD_TEXT_CONTENT));
    EXPECT_EQ("Anna waited", card->GetPlainContent());
    ASSERT_TRUE(f.Processor()->Redo());
    EXPECT_TRUE(card->ContainsText("lighthouse", qmCARD_TEXT_SUMMARY));
    EXPECT_FALSE(card->ContainsText("anna", qmCARD_TEXT_CONTENT));

    // Reading tags through the mutable accessor changes no words: the filter's answers stay the same.
    card->GetTags().Add("harbour");
    // Each flag limits the search to its own part of the card: the tag is found under the tags
    // flag and not under the other two.
    EXPECT_TRUE(card->ContainsText("harbour", qmCARD_TEXT_TAGS));
    EXPECT_FALSE(card->ContainsText("harbour", qmCARD_TEXT_SUMMARY | qmCARD_TEXT_CONTENT));
}

// A pasted card is a copy of the source, which lives on the stack here and could not be handed to
// the level. Undo moves that copy into the record instead of deleting it, and redo puts the very
// same object back.
TEST(OutlineCommands, UndoingAPasteKeepsThePastedObjectsForRedo)
{
    CommandFixture f({3}, 2);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard source;
    source.SetSummary("p");
    // The source is selected so that the check below can tell that the paste clears the mark on
    // its copy.
    source.SetSelected(true);
    qmPlotweaveCardList cards;
    cards.Append(&source);
    f.document->PasteCardList(level, cards, 1, 1, 1, 0);
    EXPECT_EQ("Paste Card", f.Processor()->GetCurrentCommand()->GetName());
    qmPlotweaveCard* pasted = level->GetTrack(1)->FindCardInColumn(1);
    ASSERT_NE(nullptr, pasted);
    EXPECT_FALSE(pasted->IsSelected());
    EXPECT_EQ(level, f.view->m_level);
    EXPECT_EQ(pasted, f.canvas->m_visibleCard);

    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("", DescribeLevelCards(level));
    // After an undo the processor's current command is no longer the paste, so the test takes the
    // last entry of the command list, where it waits for redo.
    const qmPlotweaveCommand* command = static_cast<const qmPlotweaveCommand*>(f.Processor()->GetCommands().GetLast()->GetData());
    ASSERT_EQ(2u, command->GetStates().size());
    // While the paste is undone the record holds the card, and the pointer equals the one that was
    // on the level.
    EXPECT_EQ(pasted, command->GetStates()[0]->GetSavedCard());
    EXPECT_EQ(qmRECORD_NOTE, command->GetStates()[1]->GetKind());
    EXPECT_EQ("Paste Card", command->GetStates()[1]->GetTextA());
    ASSERT_TRUE(f.Processor()->Redo());
    EXPECT_EQ(pasted, level->GetTrack(1)->FindCardInColumn(1));

    // The list now names the source twice. Two cards are enough for the plural command name, even
    // if both come from one object.
    cards.Append(&source);
    f.document->PasteCardList(level, cards, 0, 0, 0, 0);
    EXPECT_EQ("Paste Cards", f.Processor()->GetCurrentCommand()->GetName());
}

// Two cards share column 0 on different tracks, in subcolumns 0 and 1. Promoting the second swaps
// the numbers, so the first changes as well although the record names only the second.
TEST(OutlineCommands, PromotionSwapsSubcolumnsAndBack)
{
    CommandFixture f({1}, 2);
    qmPlotweaveLevel* level = f.Level(0);
    f.document->GetVisualProperties().SetCardOrderPolicy(qmCARD_ORDER_CUSTOM);
    qmPlotweaveCard* first = AddTestCard(level->GetTrack(0), 0, "first");
    qmPlotweaveCard* second = AddTestCard(level->GetTrack(1), 0, "second");
    first->SetSubcolumn(0);
    second->SetSubcolumn(1);
    f.document->RecalcLevel(level);
    f.Select(level, {second});

    qmPlotweaveCommand* command = CommandsNewCommand(f, level, "Promote");
    // There is no saved card: the record names just the live one, and the swap is worked out from
    // the subcolumns during the replay.
    command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_PROMOTED, nullptr, second));
    f.document->SubmitCommand(command);
    EXPECT_EQ(1, first->GetSubcolumn());
    EXPECT_EQ(0, second->GetSubcolumn());
    // The other card keeps its own selection state.
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    EXPECT_EQ((std::vector<int>{0}), CommandsHintKinds(f.view->m_hints));
    f.view->m_hints.clear();
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ(0, first->GetSubcolumn());
    EXPECT_EQ(1, second->GetSubcolumn());
    EXPECT_EQ((std::vector<int>{0}), CommandsHintKinds(f.view->m_hints));
}

// The same pair of numbers is read in two ways: an insertion of (1, 2) puts two columns after
// column 1, while a deletion of (1, 2) removes columns 1 and 2 themselves.
TEST(OutlineCommands, ColumnRecordsInsertAndDeleteWithTheirCards)
{
    CommandFixture f({5}, 2);
    qmPlotweaveLevel* level = f.Level(0);
    for (int c = 0; c < 5; c++)
        AddTestCard(level->GetTrack(c % 2), c, wxString::Format("c%d", c));
    f.document->RecalcLevel(level);

    // Inserting without a snapshot leaves every range as it was.
    qmPlotweaveCommand* insert = CommandsNewCommand(f, level);
    insert->AddState(new qmPlotweaveCommandState(qmRECORD_COLUMNS_INSERTED, 1, 2));
    // c1 stays in column 1 and later cards move by two: c2 from 2 to 4, c3 from 3 to 5, c4 from 4
    // to 6. The new columns are 2 and 3.
    f.document->SubmitCommand(insert);
    EXPECT_EQ(7, level->GetColumns().GetCount());
    EXPECT_EQ("c0@0:0 c2@0:4 c4@0:6 c1@1:1 c3@1:5", DescribeLevelCards(level));
    EXPECT_EQ("(-1,-1) (-1,-1) (-1,-1) (-1,-1) (-1,-1) (-1,-1) (-1,-1)", f.Ranges(0));
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("c0@0:0 c2@0:2 c4@0:4 c1@1:1 c3@1:3", DescribeLevelCards(level));

    // Deleting two columns deletes their cards and moves later cards left by two.
    f.view->m_hints.clear();
    qmPlotweaveCommand* remove = CommandsNewCommand(f, level);
    remove->AddState(new qmPlotweaveCommandState(qmRECORD_COLUMNS_DELETED, 1, 2));
    // c1 and c2 go with their columns; c3 moves from 3 to 1 and c4 from 4 to 2. The tracks do not
    // change.
    f.document->SubmitCommand(remove);
    EXPECT_EQ(3, level->GetColumns().GetCount());
    EXPECT_EQ("c0@0:0 c4@0:2 c3@1:1", DescribeLevelCards(level));
    EXPECT_EQ((std::vector<int>{105}), CommandsHintKinds(f.view->m_hints));
}

// A record whose row has no track makes the replay fail, and SubmitCommand passes that on as
// false. The level has to come out as it was.
TEST(OutlineCommands, RecordsOnAMissingTrackStopTheReplay)
{
    CommandFixture f({2}, 1);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* card = AddTestCard(level->GetTrack(0), 0, "a");
    for (int kind : {qmRECORD_CARD_CHANGED, qmRECORD_CARD_PASTED, qmRECORD_CARD_INSERTED})
    {
        qmPlotweaveCard* copy = new qmPlotweaveCard(*card);
        copy->SetRow(5);
        qmPlotweaveCommand* command = CommandsNewCommand(f, level);
        // Only a change names a live card. A pasted or inserted card is not on the level yet, so
        // those records have just the copy.
        command->AddState(new qmPlotweaveCommandState(kind, copy, kind == qmRECORD_CARD_CHANGED ? card : nullptr));
        EXPECT_FALSE(f.document->SubmitCommand(command)) << kind;
    }
    // A removal has no saved copy, so its track comes from the live card's own row. The row is set
    // wrong for the submit and put back before the level is described.
    card->SetRow(3);
    qmPlotweaveCommand* command = CommandsNewCommand(f, level);
    command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_REMOVED, nullptr, card));
    EXPECT_FALSE(f.document->SubmitCommand(command));
    card->SetRow(0);
    EXPECT_EQ("a@0:0", DescribeLevelCards(level));
}

// Kinds without a replay step count as success and not as failure, so such records cannot stop the
// ones around them. Kinds 112, 114 and 116 are full updates as hints, yet as records they do
// nothing.
TEST(OutlineCommands, RecordsThatNoOperationBuildsChangeNothing)
{
    CommandFixture f({2}, 1);
    qmPlotweaveCommand* command = CommandsNewCommand(f, f.Level(0));
    for (int kind : {106, 107, 108, 109, 112, 114, 116, 127, 99, 129})
        command->AddState(new qmPlotweaveCommandState(kind));
    EXPECT_TRUE(f.document->SubmitCommand(command));
    EXPECT_TRUE(f.Processor()->Undo());
    EXPECT_FALSE(f.document->IsModified());
}

// The work around a replay does not depend on there being records: status, refresh and tree
// handling are updated even for an empty command.
TEST(OutlineCommands, AnEmptyCommandStillUpdatesTheStatusAndAsksForARefresh)
{
    CommandFixture f({2}, 1);
    // Cleared first, so that the pending refresh found below can only come from the submit.
    f.document->SetPendingRefresh(false);
    EXPECT_TRUE(f.document->SubmitCommand(CommandsNewCommand(f, f.Level(0))));
    EXPECT_EQ(1, f.view->m_statusUpdates);
    EXPECT_TRUE(f.document->IsRefreshPending());
    // Selection handling in the tree is switched off before the replay and on again after it. The
    // two calls have to stay paired, or the tree would no longer react to the user.
    EXPECT_EQ((std::vector<bool>{false, true}), f.view->m_treeHandling);
}

// The focus card can be selected only once it has a tree item: the first submit finds item 0 and
// leaves the tree alone, the second finds 9 and selects the card.
TEST(OutlineCommands, FocusCardIsSelectedInTheTreeAfterAReplay)
{
    CommandFixture f({2}, 1);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* card = AddTestCard(level->GetTrack(0), 0, "a");
    level->SetFocusCard(card);
    f.document->SubmitCommand(CommandsNewCommand(f, level));
    EXPECT_EQ(nullptr, f.view->m_treeSelected);
    card->SetTreeItem(9);
    f.document->SubmitCommand(CommandsNewCommand(f, level));
    EXPECT_EQ(card, f.view->m_treeSelected);
}

// After a replay the document checks the sheet and shows a report if it is broken. The answer
// decides what follows: cancel keeps the command and the broken sheet, OK repairs the sheet and
// drops the history.
TEST(OutlineCommands, FailedCheckReportsTheSheetAndOffersTheRepair)
{
    CommandFixture f({2, 4}, 1);
    qmPlotweaveCommand* command = CommandsNewCommand(f, f.Level(0), "Break");
    qmPlotweaveCommandState* state = new qmPlotweaveCommandState(qmRECORD_COLUMN_RANGES);
    command->AddState(state);
    state->GetRangeSnapshot().SetLevelNumber(0);
    // The level below has columns 0 to 3. These ranges cover 0, 1 and 3 but leave out column 2,
    // which is what the check finds.
    state->GetRangeSnapshot().GetRanges() = {qmColumnRange(0, 1), qmColumnRange(3, 3)};
    f.document->SubmitCommand(command);

    ASSERT_EQ(1u, f.services.m_reports.size());
    wxString messages;
    // The sheet is still broken after the cancelled dialog, so asking again gives the same
    // messages that open the report.
    f.sheet->CheckIntegrity(messages);
    EXPECT_EQ(messages + "\nThe last command was \"Break\".\n\nDebug Info for Sheet Plot\n\nLevel 0\n\nCol 0: (0, 1)\n\n"
                         "Col 1: (3, 3)\n\nLevel 1\n\nCol 0: (-1, -1)\n\nCol 1: (-1, -1)\n\nCol 2: (-1, -1)\n\n"
                         "Col 3: (-1, -1)\n\n\n",
              f.services.m_reports[0]);
    EXPECT_EQ("Internal Integrity Problem", f.services.m_captions[0]);
    EXPECT_EQ(wxSize(400, 300), f.services.m_dialogSize);
    // Ignored: the command stays done and stored.
    EXPECT_TRUE(f.Processor()->CanUndo());

    // Fixed: the sheet is repaired, the tree rebuilt and the history cleared, for it no longer fits.
    f.services.m_integrityAnswer = wxID_OK;
    qmPlotweaveCommand* again = CommandsNewCommand(f, f.Level(0), "Break");
    qmPlotweaveCommandState* other = new qmPlotweaveCommandState(qmRECORD_COLUMN_RANGES);
    again->AddState(other);
    other->GetRangeSnapshot().SetLevelNumber(0);
    // Another gap, since the sheet already has the first one: 0, 2 and 3 are covered and column 1
    // is not.
    other->GetRangeSnapshot().GetRanges() = {qmColumnRange(0, 0), qmColumnRange(2, 3)};
    f.document->SubmitCommand(again);
    EXPECT_EQ(2u, f.services.m_reports.size());
    EXPECT_EQ("", f.Integrity());
    EXPECT_EQ(1, f.view->m_treeRebuilds);
    // The stored records describe the sheet as it was before the repair, so undoing them could
    // break it again; the earlier command goes too.
    EXPECT_FALSE(f.Processor()->CanUndo());
    EXPECT_TRUE(f.services.m_messages.empty());
}

TEST(OutlineCommands, RepairThatDoesNotHelpIsReported)
{
    CommandFixture f({2, 4}, 1);
    f.services.m_integrityAnswer = wxID_OK;
    // A definition without levels: the repair never takes the sheet's last level, so the count stays wrong.
    f.sheet->GetStructureDefinition().Copy(qmStructureDefinition("", ""));
    // A command without records is enough, because the check looks at the whole sheet after each
    // submit and not just at what the command changed.
    f.document->SubmitCommand(CommandsNewCommand(f, f.Level(0), "Anything"));
    ASSERT_EQ(1u, f.services.m_reports.size());
    ASSERT_FALSE(f.Integrity().empty());
    ASSERT_EQ(1u, f.services.m_messages.size());
    EXPECT_EQ("Unfortunately integrity was not fixed. Please contact Veltrane support.\n\n" + f.Integrity(),
              f.services.m_messages[0]);
    // The dialog's title and the message box's caption go into the same list, so the last entry
    // belongs to the message box, which is shown second.
    EXPECT_EQ("Integrity Problem", f.services.m_captions.back());
}

// Values such as the name are exchanged between record and sheet, so that undo finds the old one
// in the record. A whole sheet changes hands instead: it belongs to the document while it is
// listed and to the record while it is not.
TEST(OutlineCommands, SheetRecordsSwapAndHandOwnership)
{
    CommandFixture f({2}, 1);
    // Name, default annotations, structure definition.
    qmPlotweaveCommand* command = CommandsNewCommand(f, f.Level(0));
    command->AddState(new qmPlotweaveCommandState(qmRECORD_SHEET_NAME, wxString("Renamed"), 0));
    qmPlotweaveCommandState* annotations = new qmPlotweaveCommandState(qmRECORD_DEFAULT_ANNOTATIONS);
    annotations->SetSavedAnnotations(wxArrayString(1, "Notes"));
    command->AddState(annotations);
    qmStructureDefinition* definition = new qmStructureDefinition("Other", "");
    definition->Copy(f.sheet->GetStructureDefinition());
    // Copy has overwritten the name given to the constructor, so it has to be set again.
    definition->SetName("Other");
    command->AddState(new qmPlotweaveCommandState(qmRECORD_STRUCTURE_DEFINITION, definition));
    f.document->SubmitCommand(command);
    EXPECT_EQ("Renamed", f.sheet->GetName());
    EXPECT_EQ(f.sheet, f.view->m_pageTextSheet);
    EXPECT_EQ(wxArrayString(1, "Notes"), f.sheet->GetDefaultAnnotations());
    EXPECT_EQ("Other", f.sheet->GetStructureDefinition().GetName());
    EXPECT_EQ(1, f.view->m_levelChoiceUpdates);
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("Plot", f.sheet->GetName());
    EXPECT_TRUE(f.sheet->GetDefaultAnnotations().IsEmpty());
    EXPECT_EQ("", f.sheet->GetStructureDefinition().GetName());

    // Adding and deleting a sheet hand it between the record and the document.
    qmPlotweaveSheet* added = new qmPlotweaveSheet("Added");
    qmPlotweaveCommand* add = new qmPlotweaveCommand("Add Sheet", f.document, nullptr, nullptr);
    // The cast gives the null a type, so that the constructor for two sheets is chosen.
    add->AddState(new qmPlotweaveCommandState(qmRECORD_SHEET_ADDED, added, static_cast<qmPlotweaveSheet*>(nullptr)));
    f.document->SubmitCommand(add);
    EXPECT_EQ(added, f.document->GetSheets().GetSheet(1));
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ(1, f.document->GetSheets().GetCount());
    // Puts the sheet back in the document, as the deletion below needs it there. Its undo must
    // then return the same object, not a copy.
    ASSERT_TRUE(f.Processor()->Redo());
    qmPlotweaveCommand* remove = new qmPlotweaveCommand("Delete Sheet", f.document, nullptr, nullptr);
    remove->AddState(
        new qmPlotweaveCommandState(qmRECORD_SHEET_DELETED, static_cast<qmPlotweaveSheet*>(nullptr), added));
    f.document->SubmitCommand(remove);
    EXPECT_EQ(1, f.document->GetSheets().GetCount());
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ(added, f.document->GetSheets().GetSheet(1));
}

// The sheet object stays and only its contents are exchanged with the replacement's. The original
// levels and cards wait in the record, alive, because earlier commands in the history still point
// at them.
TEST(OutlineCommands, WholeSheetSwapKeepsTheCardObjectsAlive)
{
    CommandFixture f({2}, 1);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* card = AddTestCard(level->GetTrack(0), 0, "original");
    f.document->RecalcLevel(level);
    // An earlier command that points at the live card.
    f.document->MoveCard(level, level, card, 0, 1, false, false);

    qmPlotweaveSheet* replacement = new qmPlotweaveSheet;
    // Copied after the move, so the replacement has its own card at column 1; changing that card's
    // summary below does not touch the original.
    replacement->Copy(*f.sheet, true);
    replacement->SetName("Replaced");
    replacement->GetFirstLevel()->GetTrack(0)->GetCards().GetFirst()->GetData()->SetSummary("new");
    qmPlotweaveCommand* command = new qmPlotweaveCommand("Replace", f.document, f.sheet, level);
    command->AddState(new qmPlotweaveCommandState(qmRECORD_SHEET_CONTENTS, replacement, f.sheet));
    f.document->SubmitCommand(command);
    EXPECT_EQ("Replaced", f.sheet->GetName());
    EXPECT_EQ("new@0:1", DescribeLevelCards(f.sheet->GetFirstLevel()));
    // The levels that came in must point back at the live sheet and no longer at the replacement
    // they were copied into.
    EXPECT_EQ(f.sheet, f.sheet->GetFirstLevel()->GetSheet());
    EXPECT_EQ(1, f.view->m_treeRebuilds);

    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("Plot", f.sheet->GetName());
    EXPECT_EQ(level, f.sheet->GetFirstLevel());
    EXPECT_EQ(card, level->GetTrack(0)->FindCardInColumn(1));
    // The earlier command still reaches the very same card.
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ(card, level->GetTrack(0)->FindCardInColumn(0));
}

// Tracks are matched by id and not by position. Track 12 moves from index 2 to 0 and brings its
// card along, whose row has to follow from 2 to 0; the cards of tracks 10 and 11 leave the level.
TEST(OutlineCommands, TrackSetSwapKeepsCardsOfSurvivingTracks)
{
    CommandFixture f({2}, 3);
    qmPlotweaveLevel* level = f.Level(0);
    for (int i = 0; i < 3; i++)
        level->GetTrack(i)->SetTrackId(10 + i);
    qmPlotweaveCard* kept = AddTestCard(level->GetTrack(2), 0, "kept");
    qmPlotweaveCard* dropped = AddTestCard(level->GetTrack(1), 1, "dropped");
    f.document->RecalcLevel(level);
    // Selects a card that is about to go, so the test can see that the selection does not keep a
    // pointer to it.
    f.Select(level, {dropped});

    // The new track set: track 12 first, then a new track 20; track 10 and 11 go.
    qmPlotweaveSheet* tracks = new qmPlotweaveSheet(*f.sheet);
    qmPlotweaveLevel* saved = tracks->GetFirstLevel();
    // Only the track set of this copied sheet matters, so the copied tracks are thrown out and the
    // wanted ones added in their new order.
    saved->ClearTracks();
    qmPlotweaveTrack* first = new qmPlotweaveTrack;
    first->SetTrackId(12);
    first->SetName("Twelve");
    saved->AddTrack(first);
    qmPlotweaveTrack* second = new qmPlotweaveTrack;
    second->SetTrackId(20);
    saved->AddTrack(second);
    qmPlotweaveCommand* command = new qmPlotweaveCommand("Tracks", f.document, f.sheet, level);
    command->AddState(new qmPlotweaveCommandState(qmRECORD_TRACKS_REPLACED, tracks, f.sheet));
    f.document->SubmitCommand(command);

    ASSERT_EQ(2, level->GetTrackCount());
    EXPECT_EQ("Twelve", level->GetTrack(0)->GetName());
    EXPECT_EQ(kept, level->GetTrack(0)->FindCardInColumn(0));
    EXPECT_EQ(0, kept->GetRow());
    EXPECT_FALSE(level->ContainsCard(dropped));
    EXPECT_TRUE(level->GetSelectedCards().IsEmpty());
    EXPECT_GE(f.canvas->m_closedEditors, 1);

    ASSERT_TRUE(f.Processor()->Undo());
    ASSERT_EQ(3, level->GetTrackCount());
    // The same card objects return, each to its old track: the kept one from index 0 to 2, and the
    // dropped one from the record to track 1. The replaced name goes back as well.
    EXPECT_EQ(kept, level->GetTrack(2)->FindCardInColumn(0));
    EXPECT_EQ(dropped, level->GetTrack(1)->FindCardInColumn(1));
    EXPECT_EQ("T2", level->GetTrack(2)->GetName());
}

// Four kinds of record in one command, undone together. The section is changed in place like a
// card, while the columns and the notes are exchanged as whole sets.
TEST(OutlineCommands, LabelSectionNotesAndColumnSetRecords)
{
    CommandFixture f({3}, 1);
    qmPlotweaveLevel* level = f.Level(0);
    level->GetColumns().SetColumnLabel(1, "Old");
    qmScriptSection* section = new qmScriptSection("Act", 1);
    level->GetScriptSections().AddSection(section);
    f.document->SetProjectNote("Plan", "before");
    qmNotes* notes = new qmNotes;
    notes->AddNote(new qmNote("Plan", "after"));
    qmPlotweaveColumns columns(level->GetColumns());
    columns.SetCount(4);

    qmPlotweaveCommand* command = CommandsNewCommand(f, level);
    qmPlotweaveCommandState* columnsState = new qmPlotweaveCommandState(qmRECORD_LEVEL_COLUMNS);
    columnsState->GetSavedColumns().Copy(columns);
    // Has to come before the label record: the saved columns still carry the label "Old" and would
    // overwrite "New" if they were replayed after it.
    command->AddState(columnsState);
    command->AddState(new qmPlotweaveCommandState(qmRECORD_COLUMN_LABEL, wxString("New"), 1));
    qmScriptSection* moved = new qmScriptSection(*section);
    moved->SetColumn(2);
    command->AddState(new qmPlotweaveCommandState(qmRECORD_SECTION_MOVED, moved, section));
    qmPlotweaveCommandState* notesState = new qmPlotweaveCommandState(qmRECORD_PROJECT_NOTES);
    notesState->SetSavedNotes(notes);
    command->AddState(notesState);
    f.document->SubmitCommand(command);
    EXPECT_EQ("New", level->GetColumns().GetColumnLabel(1));
    EXPECT_EQ(2, section->GetColumn());
    EXPECT_EQ("after", f.document->GetProjectNotes().GetNote(0)->GetText());
    // Text still being typed into the notes pane is committed once before the notes are exchanged,
    // and the pane is filled again once afterwards.
    EXPECT_EQ(1, f.view->m_notesCommits);
    EXPECT_EQ(1, f.view->m_notesPaneUpdates);
    EXPECT_EQ(4, level->GetColumns().GetCount());

    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("Old", level->GetColumns().GetColumnLabel(1));
    EXPECT_EQ(1, section->GetColumn());
    EXPECT_EQ("before", f.document->GetProjectNotes().GetNote(0)->GetText());
    EXPECT_EQ(3, level->GetColumns().GetCount());
}

// These commands live on the stack and are never submitted, so the card itself does not move; only
// the records are looked at.
TEST(OutlineCommands, TransferAndMovedCards)
{
    CommandFixture f({3}, 2);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* card = AddTestCard(level->GetTrack(0), 0, "a");
    qmPlotweaveCommand first("First", f.document, f.sheet, level);
    qmPlotweaveCard* moved = new qmPlotweaveCard(*card);
    moved->SetColumn(2);
    first.AddState(new qmPlotweaveCommandState(qmRECORD_CARD_CHANGED, moved, card));
    first.AddState(new qmPlotweaveCommandState(qmRECORD_CARD_CHANGED, new qmPlotweaveCard(*card), card));
    qmPlotweaveCardList cards;
    // Two records name the card but the list holds it once. The first moves it from column 0 to 2,
    // the second keeps it in column 0.
    EXPECT_TRUE(first.CollectMovedCards(cards));
    EXPECT_EQ(1u, cards.GetCount());
    qmPlotweaveCommand second("Second", f.document, f.sheet, level);
    // The records move over in order and leave the first command empty, so that no record has two
    // owners. The second argument marks them as already applied, and each one's command pointer
    // must follow to the new owner.
    first.TransferStates(&second, true);
    EXPECT_TRUE(first.GetStates().empty());
    ASSERT_EQ(2u, second.GetStates().size());
    EXPECT_TRUE(second.GetStates()[0]->GetAlreadyApplied());
    EXPECT_EQ(&second, second.GetStates()[0]->GetCommand());
}
