/*
 * Exercises copying, cutting and pasting of cards through the document, by direct calls and by
 * menu events. Cards travel from a level to the card clipboard kept by the services, or come from
 * a pinboard clipboard, and return as new cards at a column and row that are given or taken from
 * the focus card or the mouse. Where there is no room, columns are inserted. The fixture takes the
 * column count in braces and then the number of tracks, and results are compared as text in the
 * form summary@row:column.
 */
#include "commandfixtures.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <gtest/gtest.h>

namespace
{
// Copies the cards of the level (selected in this order) to the card clipboard.
void CardEditingCopy(CommandFixture& f, qmPlotweaveLevel* level, const std::vector<qmPlotweaveCard*>& cards)
{
    f.Select(level, cards);
    f.document->CopyCards(level, nullptr);
}

// Sends the update event straight to the document, without a menu, and returns the state its
// handler leaves in the event.
bool CardEditingEnabled(qmPlotweaveDocument* document, int id)
{
    wxUpdateUIEvent event(id);
    document->ProcessEvent(event);
    return event.GetEnabled();
}

void CardEditingMenu(qmPlotweaveDocument* document, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    document->ProcessEvent(event);
}
} // namespace

TEST(OutlineCardEditing, ClipboardHoldsCopiesInTracksAtTheirRows)
{
    CommandFixture f({4}, 3);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* a = AddTestCard(level->GetTrack(2), 3, "a");
    qmPlotweaveCard* b = AddTestCard(level->GetTrack(2), 1, "b");
    qmPlotweaveCard* c = AddTestCard(level->GetTrack(0), 2, "c");
    qmPlotweaveClipboard& clipboard = f.services.m_clipboard;
    EXPECT_TRUE(clipboard.IsEmpty());
    EXPECT_FALSE(clipboard.GetCopyTime().IsValid());

    // The cards are selected as a, b, c but land in tracks by their row. The empty track 1 is
    // copied too, so that row 2 stays track 2.
    CardEditingCopy(f, level, {a, b, c});
    EXPECT_TRUE(clipboard.GetCopyTime().IsValid());
    ASSERT_EQ(3, clipboard.GetTrackCount());
    EXPECT_EQ("T2", clipboard.GetTrack(2)->GetName());
    EXPECT_EQ("c@0:2 b@2:1 a@2:3", DescribeLevelCards(&clipboard));
    // The copy is another object but keeps the id, so an id alone does not tell a clipboard card
    // from its source. New ids are given on pasting.
    EXPECT_EQ(a->GetCardId(), clipboard.GetTrack(2)->FindCardInColumn(3)->GetCardId());
    EXPECT_NE(a, clipboard.GetTrack(2)->FindCardInColumn(3));

    f.document->CopyCards(level, c);
    EXPECT_EQ("c@0:2", DescribeLevelCards(&clipboard));
    // The clipboard now has one track, yet its cards still report row 2, since they keep the row
    // they were copied from.
    clipboard.CopyTrack(level->GetTrack(2));
    EXPECT_EQ(1, clipboard.GetTrackCount());
    EXPECT_EQ("b@2:1 a@2:3", DescribeLevelCards(&clipboard));
    clipboard.Clear();
    EXPECT_TRUE(clipboard.IsEmpty());
}

TEST(OutlineCardEditing, CopyPutsTheReportTextOnTheSystemClipboard)
{
    class ReportServices : public CommandTestServices
    {
    public:
        wxString GetCardReportText(const wxString&, qmPlotweaveDocument*, qmPlotweaveLevel*,
                                   qmPlotweaveCard* card) const override
        {
            return card->GetSummary() + "\n";
        }
    };
    CommandFixture f({2}, 1);
    // Created after the fixture, so this object is the one the document uses; the copies arrive in
    // its clipboard and not in the fixture's.
    ReportServices services;
    services.m_strings["Misc/ReportStyle"] = "Plain";
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* a = AddTestCard(level->GetTrack(0), 0, "first words");
    f.Select(level, {a});
    f.document->CopyCards(level, nullptr);
    EXPECT_EQ(1, services.m_clipboard.CountCards());
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject text;
    const bool got = wxTheClipboard->GetData(text);
    wxTheClipboard->Close();
    if (got)
    {
        EXPECT_EQ("first words\n", text.GetText());
    }

    // An open system clipboard only skips that step.
    ASSERT_TRUE(wxTheClipboard->Open());
    f.document->CopyCards(level, nullptr);
    wxTheClipboard->Close();
    EXPECT_EQ(1, services.m_clipboard.CountCards());
}

TEST(OutlineCardEditing, MenuPasteKeepsRowsThatFitAndMovesUpThoseThatDoNot)
{
    CommandFixture f({4}, 4);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* a = AddTestCard(level->GetTrack(1), 0, "a");
    qmPlotweaveCard* b = AddTestCard(level->GetTrack(2), 1, "b");
    CardEditingCopy(f, level, {a, b});
    // The leftmost copied card goes to the focus card's column. With b at column 1, the copy of a
    // lands in column 1 instead of 0 and the copy of b in 2 instead of 1, both in their old rows.
    level->SetFocusCard(b);

    // Rows fit and the cells are free: pasted at the focus card's column with the copied rows.
    CardEditingMenu(f.document, wxID_PASTE);
    EXPECT_EQ(4, level->GetColumns().GetCount());
    EXPECT_EQ("Paste Cards", f.Processor()->GetCurrentCommand()->GetName());
    EXPECT_EQ("a@1:0 a@1:1 b@2:1 b@2:2", DescribeLevelCards(level));
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ("a@1:0 b@2:1", DescribeLevelCards(level));

    // At column 0 the cells are taken: as many columns as the cards span are inserted there.
    level->SetFocusCard(a);
    // Cells 1:0 and 2:1 are occupied by the originals. The cards span columns 0 and 1, so two
    // columns are inserted: 4 becomes 6, and the originals move to columns 2 and 3.
    CardEditingMenu(f.document, wxID_PASTE);
    EXPECT_EQ(6, level->GetColumns().GetCount());
    EXPECT_EQ("a@1:0 a@1:2 b@2:1 b@2:3", DescribeLevelCards(level));
    EXPECT_EQ("", f.Integrity());
    ASSERT_TRUE(f.Processor()->Undo());
    EXPECT_EQ(4, level->GetColumns().GetCount());

    // With the last two tracks hidden, row 2 lies beyond the shown rows: the top card lands on row 0.
    level->GetTrack(2)->SetShowInWindow(false);
    level->GetTrack(3)->SetShowInWindow(false);
    // The copied rows 1 and 2 become 0 and 1, which are both shown. From column 3 the cards need
    // columns 3 and 4, but the level ends at 3, so two columns are added and the count goes from 4
    // to 6.
    f.document->PasteCards(level, 3, -1);
    EXPECT_EQ("a@0:3 a@1:0 b@1:4 b@2:1", DescribeLevelCards(level));
    EXPECT_EQ(6, level->GetColumns().GetCount());
}

TEST(OutlineCardEditing, PasteFromOneTrackGoesToTheGivenRowWithNewIds)
{
    CommandFixture f({4}, 3);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* a = AddTestCard(level->GetTrack(0), 0, "a");
    qmPlotweaveCard* b = AddTestCard(level->GetTrack(0), 1, "b");
    CardEditingCopy(f, level, {a, b});
    // Both cards come from row 0, so the given row 2 applies to both, and they stay one column
    // apart: cells 2:2 and 2:3 are free and no column is added.
    f.document->PasteCards(level, 2, 2);
    EXPECT_EQ("a@0:0 b@0:1 a@2:2 b@2:3", DescribeLevelCards(level));
    EXPECT_EQ(4, level->GetColumns().GetCount());
    const int firstId = level->GetTrack(2)->FindCardInColumn(2)->GetCardId();
    EXPECT_NE(a->GetCardId(), firstId);
    // A second paste gives fresh ids again.
    f.document->PasteCards(level, 2, 1);
    EXPECT_NE(firstId, level->GetTrack(1)->FindCardInColumn(2)->GetCardId());
    EXPECT_EQ(level->GetTrack(1)->FindCardInColumn(2),
              f.document->FindCardById(level->GetTrack(1)->FindCardInColumn(2)->GetCardId()));
}

TEST(OutlineCardEditing, TallListsArePastedInOneRow)
{
    CommandFixture f({2}, 3);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCardList cards;
    for (int row : {0, 1, 2})
    {
        qmPlotweaveCard* card = new qmPlotweaveCard;
        card->SetSummary(wxString::Format("r%d", row));
        card->SetRow(row);
        card->SetColumn(0);
        cards.Append(card);
    }
    level->GetTrack(2)->SetShowInWindow(false);
    // Three rows do not fit two shown tracks in any offset: one row, one card per column.
    EXPECT_TRUE(f.document->PasteCardListAt(level, cards, 0, 1, false, false));
    EXPECT_EQ("r0@1:0 r1@1:1 r2@1:2", DescribeLevelCards(level));
    EXPECT_EQ(5, level->GetColumns().GetCount());
    // The paste put copies into the level, so the cards made here still belong to the test, and
    // the list does not delete what its nodes point to.
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
        delete node->GetData();
}

TEST(OutlineCardEditing, PasteWithoutAColumnUsesTheCanvasMouse)
{
    CommandFixture f({2}, 2);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* a = AddTestCard(level->GetTrack(0), 0, "a");
    CardEditingCopy(f, level, {a});
    level->LayoutColumns(f.document, f.canvas, false);

    // Nowhere near a cell: the message, and nothing pasted.
    f.canvas->m_hasMouse = true;
    f.canvas->m_mouse = wxPoint(-500, -500);
    EXPECT_FALSE(f.document->PasteCards(level, -1, -1));
    ASSERT_EQ(1u, f.services.m_messages.size());
    EXPECT_EQ("Sorry, could not find a suitable position for pasting.", f.services.m_messages[0]);
    EXPECT_EQ(f.services.GetMessageTitle(), f.services.m_captions[0]);
    EXPECT_EQ(1, level->CountCards());

    // Over column 1 (scrolled by the visible rectangle's origin), track 1.
    const wxRect column = level->GetColumnRect(1, f.document);
    const int y = f.document->CalcTrackY(level, 1, false);
    f.canvas->m_visible = wxRect(10, 0, 600, 400);
    // The mouse is given relative to the visible part, whose origin is at x = 10, so 10 is taken
    // off: a point 20 pixels into the column in level coordinates is column.x + 10 on the canvas.
    f.canvas->m_mouse = wxPoint(column.x + 20 - 10, y);
    EXPECT_TRUE(f.document->PasteCards(level, -1, -1));
    EXPECT_EQ("a@0:0 a@1:1", DescribeLevelCards(level));
}

TEST(OutlineCardEditing, PasteTakesWhicheverClipboardWasCopiedToLast)
{
    CommandFixture f({3}, 2);
    qmPlotweaveLevel* level = f.Level(0);
    f.sheet->SetDefaultAnnotations(wxArrayString(1, "Notes"));
    qmPlotweaveCard* a = AddTestCard(level->GetTrack(1), 0, "card");
    FakePinboardClipboard pinboard;
    f.services.m_pinboard = &pinboard;
    EXPECT_FALSE(f.document->CanPaste());
    EXPECT_FALSE(CardEditingEnabled(f.document, wxID_COPY));

    // The card clipboard was never used and the pinboard has notes: the notes become cards.
    pinboard.m_texts = {"first note", "", "second note"};
    // The cards run parallel to the texts: the first note carries a card whose title is taken
    // over, and null means that the note has no card. The empty text in the middle makes no card
    // and uses no column.
    qmPlotweaveCard carried;
    carried.SetTitle("Carried");
    pinboard.m_cards = {&carried, nullptr, nullptr};
    pinboard.m_time = wxDateTime::Now();
    EXPECT_TRUE(CardEditingEnabled(f.document, wxID_PASTE));
    f.document->PasteCards(level, 1, 0);
    EXPECT_EQ("first note@0:1 second note@0:2 card@1:0", DescribeLevelCards(level));
    const qmPlotweaveCard* first = level->GetTrack(0)->FindCardInColumn(1);
    EXPECT_EQ("Carried", first->GetTitle());
    EXPECT_TRUE(level->GetTrack(0)->FindCardInColumn(2)->GetNotes().HasNote("Notes"));

    // Copying cards afterwards makes the card clipboard the source again.
    pinboard.m_time = wxDateTime::Now() - wxTimeSpan::Minutes(1);
    // The pinboard's time now lies a minute back, so this copy is clearly the later one, without
    // relying on the resolution of the clock.
    CardEditingCopy(f, level, {a});
    f.document->PasteCards(level, 2, 1);
    EXPECT_EQ("card", level->GetTrack(1)->FindCardInColumn(2)->GetSummary());
}

// Edit > Paste gives no column: the notes are made from column -1 and go to the focus card's column. Onto
// the occupied cell exactly one column per note is inserted, none left empty.
TEST(OutlineCardEditing, MenuPasteOfNotesOntoTheFocusCardInsertsOneColumnPerNote)
{
    const struct
    {
        std::vector<wxString> notes;
        int columns;
        const char* cards;
    } cases[] = {
        {{"gulls"}, 4, "gulls@0:1 card@0:2 last@1:3"},
        {{"gulls", "tide"}, 5, "gulls@0:1 tide@0:2 card@0:3 last@1:4"},
        // A shape that is not a note makes no card and takes no column.
        {{"gulls", "", "tide"}, 5, "gulls@0:1 tide@0:2 card@0:3 last@1:4"},
    };
    for (const auto& test : cases)
    {
        CommandFixture f({3}, 2);
        qmPlotweaveLevel* level = f.Level(0);
        qmPlotweaveCard* focus = AddTestCard(level->GetTrack(0), 1, "card");
        // A card right of the insertion point in another track shows that whole columns move: one
        // note shifts it from column 2 to 3, two notes to 4.
        AddTestCard(level->GetTrack(1), 2, "last");
        level->SetFocusCard(focus);
        FakePinboardClipboard pinboard;
        pinboard.m_texts = test.notes;
        pinboard.m_cards.assign(test.notes.size(), nullptr);
        pinboard.m_time = wxDateTime::Now();
        f.services.m_pinboard = &pinboard;

        CardEditingMenu(f.document, wxID_PASTE);
        EXPECT_EQ(test.columns, level->GetColumns().GetCount()) << test.cards;
        EXPECT_EQ(test.cards, DescribeLevelCards(level));
        EXPECT_EQ("", f.Integrity());
        // The pinboard is declared after the fixture and destroyed before it, so the pointer is
        // cleared while both still exist.
        f.services.m_pinboard = nullptr;
    }
}

TEST(OutlineCardEditing, CutRemovesLinksToTheCutCardsAndUndoRestoresThem)
{
    CommandFixture f({3}, 2);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* target = AddTestCard(level->GetTrack(0), 0, "target");
    qmPlotweaveCard* linking = AddTestCard(level->GetTrack(1), 1, "linking");
    qmPlotweaveCard* other = AddTestCard(level->GetTrack(1), 2, "other");
    // The link to target is added first, so undo is also checked for putting it back at its old
    // index and not at the end.
    for (qmPlotweaveCard* card : {target, other})
    {
        qmCardLink* link = new qmCardLink;
        link->SetKind(qmCARD_LINK_CARD);
        link->SetCardId(card->GetCardId());
        link->SetSheetName("Plot");
        linking->GetLinks(true)->AddLink(link);
    }
    f.document->RecalcLevel(level);
    f.Select(level, {target});
    EXPECT_TRUE(CardEditingEnabled(f.document, wxID_CUT));
    EXPECT_TRUE(CardEditingEnabled(f.document, wxID_CLEAR));

    CardEditingMenu(f.document, wxID_CUT);
    EXPECT_EQ("Cut Cards", f.Processor()->GetCurrentCommand()->GetName());
    EXPECT_EQ("linking@1:1 other@1:2", DescribeLevelCards(level));
    ASSERT_EQ(1, linking->GetLinks()->GetCount());
    EXPECT_EQ(other->GetCardId(), linking->GetLinks()->GetLink(0)->GetCardId());
    EXPECT_EQ(1, f.services.m_clipboard.CountCards());
    EXPECT_EQ(1, f.canvas->m_labelCommits);
    EXPECT_FALSE(CardEditingEnabled(f.document, wxID_CUT));

    ASSERT_TRUE(f.Processor()->Undo());
    // The very same object returns, so pointers to the card are good again after undo, and it has
    // to be kept alive while it is cut.
    EXPECT_EQ(target, level->GetTrack(0)->FindCardInColumn(0));
    ASSERT_EQ(2, linking->GetLinks()->GetCount());
    EXPECT_EQ(target->GetCardId(), linking->GetLinks()->GetLink(0)->GetCardId());

    // Clear cuts without copying.
    f.services.m_clipboard.Clear();
    f.Select(level, {other});
    CardEditingMenu(f.document, wxID_CLEAR);
    EXPECT_EQ("target@0:0 linking@1:1", DescribeLevelCards(level));
    EXPECT_TRUE(f.services.m_clipboard.IsEmpty());
}

TEST(OutlineCardEditing, MenuCommandsNeedAViewWithACurrentLevel)
{
    CommandTestServices services;
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 1);
    qmPlotweaveCard* card = AddTestCard(level->GetTrack(0), 0, "a");
    // A selected card and a clipboard with a track leave the absence of a view as the reason for
    // the commands to be refused.
    document.SetCardSelected(level, card, true);
    services.m_clipboard.AddTrack(new qmPlotweaveTrack);
    EXPECT_FALSE(CardEditingEnabled(&document, wxID_COPY));
    EXPECT_FALSE(CardEditingEnabled(&document, wxID_PASTE));
    CardEditingMenu(&document, wxID_CUT);
    EXPECT_EQ(1, level->CountCards());
    // Without a level there is nothing to cut; the test passes if the call simply returns.
    document.CutCards(nullptr);
}

TEST(OutlineCardEditing, PlaceCardPutsACardWithoutACommand)
{
    CommandFixture f({2}, 2);
    qmPlotweaveLevel* level = f.Level(0);
    qmPlotweaveCard* card = new qmPlotweaveCard;
    // With two columns and two tracks the valid indexes are 0 and 1. A refused card is left to the
    // caller, so the same pointer can be tried again, and on success the level holds that pointer
    // and no copy.
    EXPECT_FALSE(f.document->PlaceCard(level, card, 2, 0, false));
    EXPECT_FALSE(f.document->PlaceCard(level, card, 0, 2, false));
    EXPECT_TRUE(f.document->PlaceCard(level, card, 1, 1, true));
    EXPECT_EQ(card, level->GetTrack(1)->FindCardInColumn(1));
    EXPECT_FALSE(f.Processor()->CanUndo());
}
