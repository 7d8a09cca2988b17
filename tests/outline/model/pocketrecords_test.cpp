/*
 * Runs a command made of two pocket-card records against a real document and checks the pocket
 * after Do, Undo and a second Do. The records find their pocket by its name, "Scraps", so the last
 * step renames the pocket and expects Undo to fail without changing a card. The pocket's state is
 * compared as one string that holds card order and column numbers together.
 */
#include "outline/model/commands.h"
#include "outline/model/document.h"

#include <gtest/gtest.h>

namespace
{
qmPlotweaveCard* PocketRecordsCard(const wxString& summary)
{
    auto* card = new qmPlotweaveCard;
    card->SetSummary(summary);
    return card;
}

// Joins the cards as summary@column, for example "a@0,b@1,c@2", so a single comparison catches a
// wrong order as well as stale column numbers.
wxString PocketRecordsText(qmPlotweaveTrack* pocket)
{
    wxString text;
    for (qmPlotweaveCard* card : pocket->GetCards())
        text += wxString::Format("%s%s@%d", text.empty() ? "" : ",", card->GetSummary(), card->GetColumn());
    return text;
}
} // namespace

TEST(PocketRecords, CardsJoinAndLeaveThePocketInPlaceAndBack)
{
    qmPlotweaveDocument document;
    auto* pocket = new qmPlotweaveTrack;
    pocket->SetName("Scraps");
    document.GetPockets().AddTrack(pocket);
    for (const char* summary : {"a", "b", "c"})
        pocket->AddCard(PocketRecordsCard(summary));
    qmPlotweaveCard* b = pocket->GetCards()[1];

    qmPlotweaveCommand command("Pocket", &document, nullptr, nullptr);
    command.AddState(new qmPlotweaveCommandState(qmRECORD_POCKET_CARD_REMOVED, b, "Scraps", 1), false);
    // Position 0 counts after the first record has run: taking b out leaves a@0,c@1, then d goes
    // in front and gives d@0,a@1,c@2.
    command.AddState(new qmPlotweaveCommandState(qmRECORD_POCKET_CARD_ADDED, PocketRecordsCard("d"), "Scraps", 0),
                     false);
    ASSERT_TRUE(command.Do());
    EXPECT_EQ(PocketRecordsText(pocket), "d@0,a@1,c@2");
    EXPECT_TRUE(document.IsModified());
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(PocketRecordsText(pocket), "a@0,b@1,c@2");
    // Undo must put back the same card object, not a copy, because the pointer is compared.
    EXPECT_EQ(pocket->GetCards()[1], b);
    ASSERT_TRUE(command.Do());
    EXPECT_EQ(PocketRecordsText(pocket), "d@0,a@1,c@2");

    // A pocket renamed or deleted meanwhile stops the replay instead of touching another pocket.
    pocket->SetName("Renamed");
    EXPECT_FALSE(command.Undo());
    EXPECT_EQ(PocketRecordsText(pocket), "d@0,a@1,c@2");
}
