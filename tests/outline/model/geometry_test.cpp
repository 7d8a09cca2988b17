/*
 * Checks the pixel arithmetic of the card grid and the tag search that hides parts of it. Most
 * cases build a GeometryGrid, add cards, run RecalcColumns or LayoutColumns and then ask for
 * positions, hits or shown flags; that order matters, because the answers are read from the
 * columns those calls fill. With cards 100 wide and 60 high, a plain column takes 114 and a track
 * row 70, starting at x 10 and y 60. The last case follows a refresh from a card through the view
 * to its canvas.
 */
#include "modelfixtures.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>

namespace
{
// A document whose first level has `tracks` tracks, with W = 100 and H = 60, and a window to lay out in.
struct GeometryGrid
{
    // The card size is fixed here, so the expected numbers do not depend on the document's
    // defaults. The client width of 300 is what the wrapped layout breaks its rows against.
    explicit GeometryGrid(int tracks, int height = 60)
    {
        document.GetVisualProperties().SetCardWidth(100);
        document.GetVisualProperties().SetCardHeight(height);
        level = document.GetSheets().GetSheet(0)->GetFirstLevel();
        AddTestTracks(level, tracks);
        frame = new wxFrame(nullptr, wxID_ANY, "grid");
        window = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
        window->SetClientSize(300, 200);
    }
    // Destroying the frame takes its child window along, so the window needs no cleanup of its
    // own.
    ~GeometryGrid() { frame->Destroy(); }

    qmPlotweaveDocument document;
    // Points into the document above and is valid only as long as that lives.
    qmPlotweaveLevel* level;
    wxFrame* frame;
    wxWindow* window;
};

// The list only points at the cards. They stay in their tracks and outlive the temporary lists
// built for each question.
qmPlotweaveCardList GeometryList(std::initializer_list<qmPlotweaveCard*> cards)
{
    qmPlotweaveCardList list;
    for (qmPlotweaveCard* card : cards)
        list.Append(card);
    return list;
}
} // namespace

TEST(OutlineGeometry, PlainAndWrappedColumnPositions)
{
    FakePlotweaveServices services;
    // With the master track shown, cards of different tracks in one column need places side by
    // side, so column 1 with its two cards becomes two subcolumns wide.
    services.m_bools["Misc/ShowMasterTrack"] = true;
    GeometryGrid grid(2);
    AddTestCard(grid.level->GetTrack(0), 0);
    AddTestCard(grid.level->GetTrack(0), 1);
    AddTestCard(grid.level->GetTrack(1), 1);
    AddTestCard(grid.level->GetTrack(1), 2);
    grid.level->LayoutColumns(&grid.document, grid.window, false);
    const qmPlotweaveColumns& columns = grid.level->GetColumns();
    ASSERT_EQ(3, columns.GetCount());
    // Column 0 starts at 10 and takes 114, so column 1 starts at 124. That one takes 2 x 114 =
    // 228, which puts column 2 at 352.
    EXPECT_EQ(10, columns.GetColumn(0)->GetX());
    EXPECT_EQ(124, columns.GetColumn(1)->GetX());
    EXPECT_EQ(352, columns.GetColumn(2)->GetX());
    EXPECT_EQ(228, grid.document.GetColumnWidth(grid.level, 1));
    // Only columns 0 to 2 exist, and a number past the end gives -1 as its width.
    EXPECT_EQ(-1, grid.document.GetColumnWidth(grid.level, 3));
    EXPECT_EQ(238, grid.document.GetSubcolumnX(grid.level, 1, 1));
    // The edges lie 7 to the left of where the cards start: 124 - 7 = 117, and 117 + 228 = 345 on
    // the right. The column rectangle below uses the same edges.
    EXPECT_EQ(117, grid.document.GetColumnEdgeX(grid.level, 1, false));
    EXPECT_EQ(345, grid.document.GetColumnEdgeX(grid.level, 1, true));
    EXPECT_EQ(1, grid.level->GetLayoutRows());
    EXPECT_EQ(wxRect(117, 0, 228, 100000), grid.level->GetColumnRect(1, &grid.document));

    // The two points lie on either side of the middle of column 0, whose edges are 3 and 117 and
    // whose middle is 60. Past the middle the answer is already the next column.
    EXPECT_EQ(0, grid.document.FindColumnAtX(grid.level, 30));
    EXPECT_EQ(1, grid.document.FindColumnAtX(grid.level, 70));

    // Without the master track column 1 shrinks back to 114. It still fits the first layout row,
    // since 124 + 114 + 7 = 245 is below 300.
    services.m_bools["Misc/ShowMasterTrack"] = false;
    grid.document.GetVisualProperties().SetLayoutMode(qmLAYOUT_WRAP);
    grid.level->LayoutColumns(&grid.document, grid.window, false);
    EXPECT_EQ(10, columns.GetColumn(0)->GetX());
    EXPECT_EQ(124, columns.GetColumn(1)->GetX());
    // 238 + 114 + 7 > 300: the third column starts layout row 1.
    EXPECT_EQ(10, columns.GetColumn(2)->GetX());
    EXPECT_EQ(1, columns.GetColumn(2)->GetLayoutRow());
    const int tracksHeight = grid.level->CalcTracksHeight(&grid.document);
    EXPECT_EQ(tracksHeight + 4, columns.GetColumn(2)->GetYOffset());
    EXPECT_EQ(2, grid.level->GetLayoutRows());
    // In the wrapped layout the rectangle covers just its own layout row. It starts at x 3, which
    // is 10 - 7, and is as high as the tracks instead of 100000.
    EXPECT_EQ(wxRect(3, tracksHeight + 4, 114, tracksHeight), grid.level->GetColumnRect(2, &grid.document));
}

TEST(OutlineGeometry, HiddenAndCollapsedColumnsInThePlainLayout)
{
    GeometryGrid grid(1);
    grid.level->GetColumns().SetCount(3);
    grid.level->LayoutColumns(&grid.document, grid.window, false);
    grid.level->GetColumns().GetColumn(0)->SetShown(false);
    grid.level->GetColumns().GetColumn(1)->SetCollapsedMarker(0);
    // LayoutColumns recalculates, which applies the tag search; place by hand to see the widths alone.
    int x = 10;
    for (int i = 0; i < 3; i++)
    {
        grid.level->GetColumns().GetColumn(i)->SetX(x);
        // A hidden column takes no width, a collapsed one 30 and a normal one 114, so the three
        // columns start at 10, 10 and 40.
        x += i == 0 ? 0 : (i == 1 ? 30 : 114);
    }
    EXPECT_EQ(10, grid.level->GetColumns().GetColumn(1)->GetX());
    EXPECT_EQ(33, grid.document.GetColumnEdgeX(grid.level, 1, true));
    // Column 1 spans 3 to 33 with its middle at 18, so 10 falls before it and 20 after it. Hidden
    // column 0 shares the left edge and is the answer on that side. Past the right end, 147, the
    // answer falls back to 0.
    EXPECT_EQ(0, grid.document.FindColumnAtX(grid.level, 5));
    EXPECT_EQ(0, grid.document.FindColumnAtX(grid.level, 10));
    EXPECT_EQ(2, grid.document.FindColumnAtX(grid.level, 20));
    EXPECT_EQ(2, grid.document.FindColumnAtX(grid.level, 60));
    EXPECT_EQ(0, grid.document.FindColumnAtX(grid.level, 200));
}

TEST(OutlineGeometry, TrackRowsAndHeights)
{
    GeometryGrid grid(3);
    grid.level->GetTrack(1)->SetShowInWindow(false);
    // This is the middle of the row, not its top: 60 above the first row plus half a card height,
    // 30. A card in that row starts at 60.
    EXPECT_EQ(90, grid.document.CalcTrackY(grid.level, 0, false));
    // Hidden track 1 takes no row, so track 2 stands in the second one, a single step of 70
    // further down.
    EXPECT_EQ(60 + 10 + 30 + 60, grid.document.CalcTrackY(grid.level, 2, false));
    EXPECT_EQ(160, grid.level->GetTrack(2)->CalcY(&grid.document, grid.level));
    // The master row comes below the two shown tracks, 2 x 70, with another 20 of space before it.
    // The track number does not matter for its place among them.
    EXPECT_EQ(2 * 70 + 30 + 60 + 20, grid.document.CalcTrackY(grid.level, 0, true));
    EXPECT_EQ(70 + 30 + 60 + 30, grid.level->CalcTracksHeight(&grid.document));
    {
        // The inner block limits the services object's life, so the master track counts only for
        // this one check and is gone again for the next ones.
        FakePlotweaveServices services;
        services.m_bools["Misc/ShowMasterTrack"] = true;
        EXPECT_EQ(2 * 70 + 30 + 80 + 30, grid.level->CalcTracksHeight(&grid.document));
    }
    for (int t = 0; t < 3; t++)
        grid.level->GetTrack(t)->SetShowInWindow(false);
    // The height is the middle of the last row plus half a card. With no row shown the step count
    // is -1, which gives -70 + 30 + 60 + 30 = 50.
    EXPECT_EQ(50, grid.level->CalcTracksHeight(&grid.document));
    // An odd height shows that each half is rounded down: 61 / 2 is 30 both times, so the sum is
    // -71 + 30 + 60 + 30 = 49, where exact halves would give 50.
    GeometryGrid odd(0, 61);
    EXPECT_EQ(49, odd.level->CalcTracksHeight(&odd.document));
}

TEST(OutlineGeometry, CardHitZones)
{
    GeometryGrid grid(1);
    qmPlotweaveCard* card = AddTestCard(grid.level->GetTrack(0), 0);
    grid.level->LayoutColumns(&grid.document, grid.window, false);
    const wxPoint p = card->GetPosition(&grid.document, grid.level, false);
    EXPECT_EQ(wxPoint(10, 60), p);
    EXPECT_EQ(wxRect(10, 60, 100, 60), card->GetRect(&grid.document, grid.level, false));
    // The right and bottom edges belong to the card: an offset of 100, 60 still hits, and 101 to
    // the right misses. The last argument asks about the card's place in the master row, so the
    // same point misses there.
    EXPECT_EQ(qmCARD_HIT_TOP, card->HitTest(p, &grid.document, grid.level, false));
    EXPECT_EQ(qmCARD_HIT_BODY, card->HitTest(p + wxPoint(100, 60), &grid.document, grid.level, false));
    EXPECT_EQ(qmCARD_HIT_NONE, card->HitTest(p + wxPoint(101, 30), &grid.document, grid.level, false));
    EXPECT_EQ(qmCARD_HIT_NONE, card->HitTest(p, &grid.document, grid.level, true));
    // Passing true creates the link list when the card has none. An empty list does not open a
    // link zone yet; the first link does.
    card->GetLinks(true);
    EXPECT_EQ(qmCARD_HIT_BODY, card->HitTest(p + wxPoint(100, 60), &grid.document, grid.level, false));
    card->GetLinks()->AddLink(new qmCardLink);
    EXPECT_EQ(qmCARD_HIT_LINK, card->HitTest(p + wxPoint(100, 60), &grid.document, grid.level, false));
    // The link zone is the lower right corner and starts at 88, 49 from the card's origin, which
    // is 12 from the right and 11 from the bottom. One pixel further left is body again.
    EXPECT_EQ(qmCARD_HIT_LINK, card->HitTest(p + wxPoint(88, 49), &grid.document, grid.level, false));
    EXPECT_EQ(qmCARD_HIT_BODY, card->HitTest(p + wxPoint(87, 49), &grid.document, grid.level, false));
    grid.level->GetColumns().GetColumn(0)->SetShown(false);
    EXPECT_EQ(qmCARD_HIT_NONE, card->HitTest(p + wxPoint(5, 5), &grid.document, grid.level, false));
    EXPECT_FALSE(card->IsShown(grid.level));
}

TEST(OutlineGeometry, GridHits)
{
    GeometryGrid grid(2);
    grid.level->GetColumns().SetCount(2);
    grid.level->LayoutColumns(&grid.document, grid.window, false);
    // Values that no hit can produce, so the checks for 0 prove that the call wrote both of them.
    int row = -5, column = -5;
    EXPECT_EQ(qmGRID_HIT_NOTHING, grid.document.HitTest(grid.level, wxPoint(0, 50), row, column, true, 0));
    EXPECT_EQ(0, row);
    EXPECT_EQ(0, column);
    // Column 0 ends at 117 and row 0 at 120, so 130, 150 lies in the second column and the second
    // row.
    EXPECT_EQ(qmGRID_HIT_COLUMN, grid.document.HitTest(grid.level, wxPoint(130, 150), row, column, true, 0));
    EXPECT_EQ(1, row);
    EXPECT_EQ(1, column);
    // Row bottoms are 120 and 190.
    EXPECT_EQ(qmGRID_HIT_COLUMN | qmGRID_HIT_BELOW, grid.document.HitTest(grid.level, wxPoint(20, 400), row, column, false, 0));
    EXPECT_EQ(2, row);
    // Past the last row or column the index becomes the count, 2 here, one more than the last
    // valid index. A caller has to check the flags before using it to fetch a track or column.
    EXPECT_EQ(qmGRID_HIT_RIGHT | qmGRID_HIT_BELOW, grid.document.HitTest(grid.level, wxPoint(900, 400), row, column, false, 0));
    EXPECT_EQ(2, column);
    EXPECT_EQ(qmGRID_HIT_NOTHING, grid.document.HitTest(grid.level, wxPoint(20, 400), row, column, true, 0));
    // The margin pulls the right edges in.
    EXPECT_EQ(qmGRID_HIT_COLUMN, grid.document.HitTest(grid.level, wxPoint(110, 50), row, column, false, 0));
    EXPECT_EQ(0, column);
    // A margin of 10 moves the right edge of column 0 from 117 to 107, so x 110 now belongs to
    // column 1.
    EXPECT_EQ(qmGRID_HIT_COLUMN, grid.document.HitTest(grid.level, wxPoint(110, 50), row, column, false, 10));
    EXPECT_EQ(1, column);

    grid.document.GetVisualProperties().SetLayoutMode(qmLAYOUT_WRAP);
    grid.level->LayoutColumns(&grid.document, grid.window, false);
    EXPECT_EQ(qmGRID_HIT_COLUMN, grid.document.HitTest(grid.level, wxPoint(130, 150), row, column, false, 0));
    EXPECT_EQ(1, column);
    EXPECT_EQ(1, row);
    // In the wrapped layout a miss leaves row at what the caller passed in, unlike the plain
    // layout above. The point at x 290 is past column 1, which ends at 231.
    row = column = 7;
    EXPECT_EQ(qmGRID_HIT_NOTHING, grid.document.HitTest(grid.level, wxPoint(290, 50), row, column, false, 0));
    EXPECT_EQ(7, row);
}

TEST(OutlineGeometry, CellsAndMoves)
{
    GeometryGrid grid(3);
    qmPlotweaveCard* a = AddTestCard(grid.level->GetTrack(0), 0);
    qmPlotweaveCard* b = AddTestCard(grid.level->GetTrack(1), 1);
    qmPlotweaveCard* c = AddTestCard(grid.level->GetTrack(2), 1);
    grid.level->LayoutColumns(&grid.document, grid.window, false);
    EXPECT_EQ(a, grid.document.GetCardAt(grid.level, 0, 0, false));
    EXPECT_EQ(nullptr, grid.document.GetCardAt(grid.level, 0, 1, false));
    // With the last argument true the lookup is not tied to track 0, so it finds b, which lies in
    // track 1 of that column.
    EXPECT_EQ(b, grid.document.GetCardAt(grid.level, 0, 1, true));
    EXPECT_EQ(nullptr, grid.document.GetCardAt(grid.level, 0, 5, true));
    EXPECT_EQ(grid.level->GetTrack(2), grid.document.GetLevelTrack(grid.level, 2));

    // The offsets are columns first, then tracks. One column on is a free cell in track 0, one
    // column and one track on is the cell of b, and the targets 2 and -1 lie outside the two
    // existing columns.
    EXPECT_TRUE(grid.document.CanMoveCardsBy(grid.level, GeometryList({a}), 1, 0));
    EXPECT_FALSE(grid.document.CanMoveCardsBy(grid.level, GeometryList({a}), 1, 1));
    EXPECT_FALSE(grid.document.CanMoveCardsBy(grid.level, GeometryList({a}), 2, 0));
    EXPECT_FALSE(grid.document.CanMoveCardsBy(grid.level, GeometryList({a}), -1, 0));
    // A cell held by a card that moves along is free.
    EXPECT_TRUE(grid.document.CanMoveCardsBy(grid.level, GeometryList({b, c}), 0, -1));
    // Here c would need a fourth track, so the whole move is refused although b alone would stay
    // inside the grid.
    EXPECT_FALSE(grid.document.CanMoveCardsBy(grid.level, GeometryList({b, c}), 0, 1));
    // A hidden track's card does not block.
    grid.level->GetTrack(1)->SetShowInWindow(false);
    // The track offset counts hidden tracks too. The target is track 1, where b is ignored;
    // counting only shown tracks would lead to track 2, where c would block.
    EXPECT_TRUE(grid.document.CanMoveCardsBy(grid.level, GeometryList({a}), 1, 1));

    // Many cards at once ask one index of the level.
    GeometryGrid big(2);
    std::vector<qmPlotweaveCard*> row0;
    for (int column = 0; column < 20; column++)
        row0.push_back(AddTestCard(big.level->GetTrack(0), column));
    // The only card in the way stands under the last column. The first 19 cards can move down
    // freely, and adding the twentieth makes the move fail.
    AddTestCard(big.level->GetTrack(1), 19);
    big.level->RecalcColumns(&big.document);
    qmPlotweaveCardList many;
    for (int i = 0; i < 19; i++)
        many.Append(row0[i]);
    EXPECT_TRUE(big.document.CanMoveCardsBy(big.level, many, 0, 1));
    many.Append(row0[19]);
    EXPECT_FALSE(big.document.CanMoveCardsBy(big.level, many, 0, 1));
    // A move by nothing is allowed, because each card's target cell is held by a card that moves
    // along, namely itself.
    EXPECT_TRUE(big.document.CanMoveCardsBy(big.level, many, 0, 0));
}

TEST(OutlineGeometry, RecalculationGrowsColumnsForShownTracks)
{
    FakePlotweaveServices services;
    GeometryGrid grid(4);
    AddTestCard(grid.level->GetTrack(0), 2);
    AddTestCard(grid.level->GetTrack(1), 2);
    AddTestCard(grid.level->GetTrack(2), 2);
    AddTestCard(grid.level->GetTrack(3), 6);
    // The card in column 6 lies in a hidden track, so it must not stretch the level to seven
    // columns. The cards in column 2 need three.
    grid.level->GetTrack(3)->SetShowInWindow(false);
    grid.level->RecalcColumns(&grid.document);
    EXPECT_EQ(3, grid.level->GetColumns().GetCount());
    EXPECT_EQ(1, grid.level->GetColumns().GetSubcolumnCount(2));
    EXPECT_EQ(3u, grid.level->GetColumns().GetColumn(2)->GetCards().GetCount());
    // Without the master track the three cards of column 2 lie in separate rows and share one
    // subcolumn. With it they need three, which makes 3 x 114 = 342. The empty column 0 still
    // counts as one.
    services.m_bools["Misc/ShowMasterTrack"] = true;
    grid.level->RecalcColumns(&grid.document);
    EXPECT_EQ(3, grid.level->GetColumns().GetSubcolumnCount(2));
    EXPECT_EQ(1, grid.level->GetColumns().GetSubcolumnCount(0));
    EXPECT_EQ(342, grid.document.GetColumnWidth(grid.level, 2));
}

TEST(OutlineTagSearch, ModesHideColumnsAndCards)
{
    GeometryGrid grid(2);
    for (const char* name : {"Love", "War"})
    {
        qmCardTag* tag = new qmCardTag;
        tag->SetName(name);
        grid.document.GetCardTags().AddTag(tag);
    }
    qmPlotweaveCard* love = AddTestCard(grid.level->GetTrack(0), 0, "kiss");
    love->GetTags().Add("Love");
    qmPlotweaveCard* war = AddTestCard(grid.level->GetTrack(1), 0, "battle");
    war->GetTags().Add("War");
    qmPlotweaveCard* plain = AddTestCard(grid.level->GetTrack(0), 1, "breakfast");
    wxArrayString active;
    active.Add("Love");
    active.Add("War");
    grid.document.SetActiveTags(active);
    const qmPlotweaveColumns& columns = grid.level->GetColumns();

    // One card has to carry all active tags. Column 0 holds Love on one card and War on another,
    // and the two do not add up to a match.
    grid.document.SetTagSearchMode(qmTAG_SEARCH_MATCH_ALL);
    grid.level->RecalcColumns(&grid.document);
    grid.level->RecalcColumns(&grid.document);
    EXPECT_FALSE(columns.GetColumn(0)->IsShown());
    // Now this card carries both tags, and its column shows. In tag modes the column is shown as a
    // whole, so the other card appears too although it still lacks War.
    war->GetTags().Add("Love");
    grid.level->RecalcColumns(&grid.document);
    EXPECT_TRUE(columns.GetColumn(0)->IsShown());
    EXPECT_TRUE(love->GetShown());
    EXPECT_TRUE(war->GetShown());
    EXPECT_FALSE(columns.GetColumn(1)->IsShown());

    grid.document.SetTagSearchMode(qmTAG_SEARCH_MATCH_NONE);
    grid.level->RecalcColumns(&grid.document);
    EXPECT_FALSE(columns.GetColumn(0)->IsShown());
    EXPECT_TRUE(columns.GetColumn(1)->IsShown());
    EXPECT_TRUE(plain->GetShown());

    // Text search decides card by card: column 0 shows because of the battle card, but the card
    // beside it, which does not match, is hidden.
    grid.document.SetTagSearchMode(qmTAG_SEARCH_TEXT);
    grid.document.SetTagSearchText("battle");
    grid.level->RecalcColumns(&grid.document);
    EXPECT_TRUE(columns.GetColumn(0)->IsShown());
    EXPECT_FALSE(love->GetShown());
    EXPECT_FALSE(love->IsShown(grid.level));
    EXPECT_FALSE(columns.GetColumn(1)->IsShown());

    // A virtual tag matches by its own search text and options.
    qmCardTag* virtualTag = new qmCardTag;
    virtualTag->SetName("Meals");
    virtualTag->SetStyle(qmCARD_TAG_VIRTUAL);
    virtualTag->SetSearchText("BREAKFAST");
    // Only the summary is searched, and letter case is ignored because the options do not ask for
    // it, so BREAKFAST finds "breakfast".
    virtualTag->SetSearchOptions(qmCARD_TEXT_SUMMARY);
    grid.document.GetCardTags().AddTag(virtualTag);
    grid.document.SetActiveTags(wxArrayString(1, "Meals"));
    grid.document.SetTagSearchMode(qmTAG_SEARCH_MATCH_ANY);
    grid.level->RecalcColumns(&grid.document);
    EXPECT_FALSE(columns.GetColumn(0)->IsShown());
    EXPECT_TRUE(columns.GetColumn(1)->IsShown());

    // This mode has to undo what the earlier ones hid, on the columns and also on the single
    // cards.
    grid.document.SetTagSearchMode(qmTAG_SEARCH_ALL);
    grid.level->RecalcColumns(&grid.document);
    EXPECT_TRUE(columns.GetColumn(0)->IsShown());
    EXPECT_TRUE(love->GetShown());
}

// A plain tag is carried by name, whole and with its letter case: Act is not Action, nor act.
TEST(OutlineTagSearch, PlainTagMatchesOnlyCardsCarryingItsExactName)
{
    GeometryGrid grid(1);
    qmCardTag* act = new qmCardTag;
    act->SetName("Act");
    grid.document.GetCardTags().AddTag(act);
    // Each card gets a column of its own, so a column's shown flag reflects exactly one card's
    // tag.
    qmPlotweaveCard* action = AddTestCard(grid.level->GetTrack(0), 0, "chase");
    action->GetTags().Add("Action");
    qmPlotweaveCard* lower = AddTestCard(grid.level->GetTrack(0), 1, "curtain");
    lower->GetTags().Add("act");
    qmPlotweaveCard* exact = AddTestCard(grid.level->GetTrack(0), 2, "opening");
    exact->GetTags().Add("Act");
    grid.document.SetActiveTags(wxArrayString(1, "Act"));
    grid.document.SetTagSearchMode(qmTAG_SEARCH_MATCH_ANY);
    // The first pass makes the columns; the search reads the cards the columns hold.
    grid.level->RecalcColumns(&grid.document);
    grid.level->RecalcColumns(&grid.document);
    EXPECT_FALSE(action->GetShown());
    EXPECT_FALSE(lower->GetShown());
    EXPECT_TRUE(exact->GetShown());
    EXPECT_FALSE(grid.level->GetColumns().GetColumn(0)->IsShown());
    EXPECT_TRUE(grid.level->GetColumns().GetColumn(2)->IsShown());
}

TEST(OutlineTagSearch, CollapsedParentsHideTheirChildren)
{
    qmPlotweaveDocument document;
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    qmPlotweaveLevel* top = sheet->GetFirstLevel();
    qmPlotweaveLevel* scenes = new qmPlotweaveLevel(sheet, 1);
    sheet->AddLevel(scenes);
    top->GetColumns().SetCount(2);
    // The ranges tie each parent column to its children: column 0 to scenes 0 and 1, column 1 to
    // scenes 2 and 3. Collapsing parent column 1 therefore hides scenes 2 and 3.
    top->GetColumns().SetColumnRange(0, qmColumnRange(0, 1));
    top->GetColumns().SetColumnRange(1, qmColumnRange(2, 3));
    top->GetColumns().GetColumn(1)->SetExpanded(false);
    scenes->GetColumns().SetCount(4);
    scenes->RecalcColumns(&document);
    EXPECT_TRUE(scenes->GetColumns().GetColumn(1)->IsShown());
    EXPECT_FALSE(scenes->GetColumns().GetColumn(2)->IsShown());
    // Only the first column of the hidden run carries the collapsed marker. The ones after it keep
    // -1, so the run is marked once.
    EXPECT_EQ(0, scenes->GetColumns().GetColumn(2)->GetCollapsedMarker());
    EXPECT_EQ(-1, scenes->GetColumns().GetColumn(3)->GetCollapsedMarker());
}

TEST(OutlineTagSearch, ContainsTextOptions)
{
    qmPlotweaveCard card;
    card.SetSummary("The Letter");
    card.SetContent(TestRichTextXml({{"PW Normal", "hidden treasure"}}));
    card.SetLocation("Harbour");
    card.GetNotes().AddTextNote("Clue", "footprints");
    card.GetPlayers().Add("Ann");
    card.GetTags().Add("Mystery");
    // The low bits choose the fields: 0x01 summary, 0x02 content, 0x04 location, 0x08 notes, 0x10
    // players, 0x20 tags. 0x40 makes letter case count and 0x80 asks for whole words, so "Let"
    // with 0xC1 does not find "Letter". The words font and paragraph must fail, because the XML
    // around the content is not part of its text. Unknown is found under 0x04 though the test does
    // not set it, so it comes from a default.
    const struct
    {
        const char* text;
        int options;
        bool expected;
    } cases[] = {
        {"Letter", 0x41, true},   {"letter", 0x41, false},  {"letter", 0x01, true},  {"Let", 0xC1, false},
        {"treasure", 0x02, true}, {"font", 0x02, false},    {"paragraph", 0x02, false}, {"Harbour", 0x04, true},
        {"Unknown", 0x04, true},  {"footprints", 0x08, true}, {"Clue", 0x08, true},   {"Ann", 0x10, true},
        {"Mystery", 0x60, true},  {"mystery", 0x60, false}, {"Mystery", 0x1F, false}, {"Ann", 127, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, card.ContainsText(c.text, c.options)) << c.text << " " << c.options;
    // The plain text follows content edits.
    card.SetContent("plain words");
    EXPECT_TRUE(card.ContainsText("words", 0x02));
    EXPECT_FALSE(card.ContainsText("treasure", 0x02));
}

// The text filter reads the level's search index: each field a card is searched in must be found there,
// and what changed since the index's last run (a tag added through the mutable list, a card moved to
// another column, a card copied over with the other's shown flag) must be seen by the next run.
TEST(OutlineTagSearch, TheTextFilterFindsEveryFieldAndFollowsChangesSinceItsLastRun)
{
    GeometryGrid grid(1);
    const int options = 0x3F; // every field, any case, part of words
    grid.document.SetTagSearchMode(qmTAG_SEARCH_TEXT);
    grid.document.SetTagSearchOptions(options);
    // Each entry fills one field and gives a text that only this field can satisfy, mostly in
    // another letter case or as part of a word. The content entry holds an ampersand, which XML
    // stores escaped, so a search in the raw content would miss it.
    const struct
    {
        const char* field;
        std::function<void(qmPlotweaveCard*)> set;
        const char* search;
    } cases[] = {
        {"summary", [](qmPlotweaveCard* c) { c->SetSummary("The Lighthouse"); }, "LIGHThouse"},
        {"content", [](qmPlotweaveCard* c) { c->SetContent(TestRichTextXml({{"PW Normal", "salt & rope"}})); }, "salt & rope"},
        {"location", [](qmPlotweaveCard* c) { c->SetLocation("Harbour"); }, "harb"},
        {"time", [](qmPlotweaveCard* c) { c->SetTime("Dawn"); }, "dawn"},
        {"details", [](qmPlotweaveCard* c) { c->SetLocationDetails("North pier"); }, "pier"},
        {"player", [](qmPlotweaveCard* c) { c->SetPlayers(wxArrayString(1, "Keeper")); }, "keep"},
        {"tag", [](qmPlotweaveCard* c) { c->SetTags(wxArrayString(1, "Storm")); }, "storm"},
        {"note title", [](qmPlotweaveCard* c) { c->GetNotes().AddTextNote("Clue", "x"); }, "clue"},
        {"note text", [](qmPlotweaveCard* c) { c->GetNotes().AddTextNote("x", "footprints"); }, "footprint"},
        {"not ASCII", [](qmPlotweaveCard* c) { c->SetSummary(wxString::FromUTF8("\xC3\x89t\xC3\xA9 \xC3\xA0 Paris")); }, "t\xC3\xA9 \xC3\xA0 PAR"},
    };
    std::vector<qmPlotweaveCard*> cards;
    // Card i stands alone in column i. For search i exactly one card and one column may show,
    // which is why the checks below compare i with j.
    for (size_t i = 0; i < WXSIZEOF(cases); i++)
    {
        cards.push_back(AddTestCard(grid.level->GetTrack(0), int(i), "card"));
        cases[i].set(cards.back());
    }
    grid.level->RecalcColumns(&grid.document);
    const qmPlotweaveColumns& columns = grid.level->GetColumns();
    for (size_t i = 0; i < WXSIZEOF(cases); i++)
    {
        grid.document.SetTagSearchText(wxString::FromUTF8(cases[i].search));
        // Applying the search alone is enough here, because the recalculation above has already
        // put the cards into their columns.
        grid.document.ApplyTagSearch(grid.level);
        for (size_t j = 0; j < cards.size(); j++)
        {
            EXPECT_EQ(i == j, cards[j]->GetShown()) << cases[i].field << ": card " << j;
            EXPECT_EQ(i == j, columns.GetColumn(int(j))->IsShown()) << cases[i].field << ": column " << j;
        }
    }

    // A tag added through the list itself after the last run.
    grid.document.SetTagSearchText("flare");
    grid.document.ApplyTagSearch(grid.level);
    EXPECT_FALSE(cards[2]->GetShown());
    // No setter of the card runs for this change, so the search has to notice it by looking at the
    // tags again.
    cards[2]->GetTags().Add("Flare");
    grid.document.ApplyTagSearch(grid.level);
    EXPECT_TRUE(cards[2]->GetShown());
    EXPECT_TRUE(columns.GetColumn(2)->IsShown());

    // The card moved into the column of a card that does not match: that column shows.
    ASSERT_FALSE(columns.GetColumn(3)->IsShown());
    // The columns are not recalculated before the next search, so that run has to pick up the
    // card's new column by itself.
    cards[2]->SetColumn(3);
    grid.document.ApplyTagSearch(grid.level);
    EXPECT_TRUE(columns.GetColumn(3)->IsShown());

    // A hidden card copied over with a copy made while it showed is hidden again.
    qmPlotweaveCard shownCopy(*cards[3]);
    shownCopy.SetShown(true);
    ASSERT_FALSE(cards[3]->GetShown());
    *cards[3] = shownCopy;
    ASSERT_TRUE(cards[3]->GetShown());
    grid.document.ApplyTagSearch(grid.level);
    EXPECT_FALSE(cards[3]->GetShown());
}

TEST(OutlineGeometry, RefreshesGoToTheSheetsCanvas)
{
    FakePlotweaveServices services;
    // wxDocument deletes itself when its last view goes, so this one lives on the heap.
    qmPlotweaveDocument* document = new qmPlotweaveDocument;
    document->GetVisualProperties().SetCardHeight(60);
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    AddTestTracks(level, 3);
    level->GetTrack(0)->SetShowInWindow(false);
    qmPlotweaveCard* card = AddTestCard(level->GetTrack(2), 1);
    // Set by hand because the card's x in the master row depends on its subcolumn.
    card->SetSubcolumn(0);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "refresh");
    FakeCanvas* canvas = new FakeCanvas;
    canvas->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    // A scrolled canvas. The origin is subtracted from the document position, so the expected
    // rectangles are shifted by 5 and 7.
    canvas->m_origin = wxPoint(5, 7);
    FakeView* view = new FakeView;
    view->m_canvas = canvas;
    view->m_pageSheet = sheet;
    view->SetDocument(document);

    level->LayoutColumns(document, canvas, true);
    EXPECT_EQ(1, canvas->m_scrollbarUpdates);
    // Without a level the card's own level has to be found. The master track is off, so there is
    // one rectangle to repaint.
    card->Refresh(document, nullptr, true);
    ASSERT_EQ(1u, canvas->m_refreshed.size());
    // Column 1 at x 124; track 2 is the second shown track: 1 x 70 + 60.
    EXPECT_EQ(wxRect(124 - 5, 130 - 7, 100, 60), canvas->m_refreshed[0]);
    EXPECT_TRUE(canvas->m_erased);

    // The card now appears twice, in its track and in the master row. That second rectangle starts
    // at 2 x 70 + 80 = 220, below the two shown tracks.
    services.m_bools["Misc/ShowMasterTrack"] = true;
    canvas->m_refreshed.clear();
    card->Refresh(document, level, false);
    ASSERT_EQ(2u, canvas->m_refreshed.size());
    EXPECT_EQ(wxRect(124 - 5, 2 * 70 + 80 - 7, 100, 60), canvas->m_refreshed[1]);

    // Reordering a level lets the sheet's canvas update its scrollbars.
    document->ReorderLevelCards(level);
    EXPECT_EQ(2, canvas->m_scrollbarUpdates);

    // The document goes away together with its last view, so deleting it here as well would free
    // it twice.
    delete view;
    frame->Destroy();
}
