// The search text made a slice at a time in idle time: a search while it is half made, and one after a
// card changed during the slices, answer as a search over text made at once.
#include "modelfixtures.h"

#include "foundation/text/stringlists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>

namespace
{
// The summaries of the cards the index lists for a word, sorted.
std::vector<wxString> SearchStepsListed(const qmPlotweaveLevel* level, const char* word)
{
    std::vector<const qmPlotweaveCard*> cards;
    wxLowerSearchNeedle needle;
    level->GetSearchIndex().ListCardsThatMayHold(needle.FormOf(wxString::FromUTF8(word)), cards);
    std::vector<wxString> summaries;
    for (const qmPlotweaveCard* card : cards)
        summaries.push_back(card->GetSummary());
    std::sort(summaries.begin(), summaries.end());
    return summaries;
}
} // namespace

TEST(OutlineSearchSteps, ASearchAtAnyPointOfTheStepsFindsWhatAWholeMakingFinds)
{
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 3);
    for (int t = 0; t < 3; ++t)
        for (int c = 0; c < 10; ++c)
            AddTestCard(level->GetTrack(t), c, wxString::Format("card %d %s", t * 10 + c, c == 7 ? "lantern" : "harbour"));
    const std::vector<wxString> lanterns{"card 17 lantern", "card 27 lantern", "card 7 lantern"};

    // Half made, then a search: it makes the rest itself.
    EXPECT_FALSE(level->GetSearchIndex().MakeTextInSteps(12));
    EXPECT_EQ(lanterns, SearchStepsListed(level, "Lantern"));
    EXPECT_TRUE(level->GetSearchIndex().MakeTextInSteps(12)) << "a search leaves the text made";

    // Made in steps again (the cards changed), with a card changing between two steps, before and after
    // the slice that made it.
    AddTestCard(level->GetTrack(0), 10, "card 30 harbour");
    EXPECT_FALSE(level->GetSearchIndex().MakeTextInSteps(12));
    level->GetTrack(0)->GetCards().Item(7)->GetData()->SetSummary("card 7 harbour");
    level->GetTrack(2)->GetCards().Item(0)->GetData()->SetSummary("card 20 lantern");
    EXPECT_FALSE(level->GetSearchIndex().MakeTextInSteps(12));
    EXPECT_TRUE(level->GetSearchIndex().MakeTextInSteps(12));
    EXPECT_EQ((std::vector<wxString>{"card 17 lantern", "card 20 lantern", "card 27 lantern"}),
              SearchStepsListed(level, "lantern"));
    EXPECT_EQ(28u, SearchStepsListed(level, "harbour").size());
}

TEST(OutlineSearchSteps, MakingTheTextInStepsIsNoChangeOfTheCardsText)
{
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 2);
    for (int c = 0; c < 5; ++c)
        AddTestCard(level->GetTrack(c % 2), c, wxString::Format("card %d", c));
    level->GetSearchIndex();
    // Were it a change, the first search would make the whole text again.
    const unsigned long generation = qmGetOutlineTextGeneration();
    while (!level->GetSearchIndex().MakeTextInSteps(2))
    {
    }
    EXPECT_EQ(generation, qmGetOutlineTextGeneration());
    EXPECT_EQ(5u, SearchStepsListed(level, "card").size());
}

TEST(OutlineSearchSteps, ColumnsTakenDuringTheStepsFollowAColumnSetBetweenThem)
{
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 2);
    for (int c = 0; c < 6; ++c)
        AddTestCard(level->GetTrack(c % 2), c, wxString::Format("card %d", c));
    // Asked for again each time: that brings the index up to the level's cards.
    const auto index = [level]() -> const qmCardSearchIndex& { return level->GetSearchIndex(); };
    const auto cardColumns = [&index] {
        std::vector<int> columns;
        for (const qmPlotweaveCard* card : index().GetCards())
            columns.push_back(card->GetColumn());
        return columns;
    };
    while (!index().MakeTextInSteps(2))
    {
    }
    EXPECT_EQ(cardColumns(), index().GetColumns());

    // Made again (a card came), with a column set between two steps, in a slice already made.
    AddTestCard(level->GetTrack(0), 6, "card 6");
    EXPECT_FALSE(index().MakeTextInSteps(2));
    index().GetCards()[0]->SetColumn(9);
    while (!index().MakeTextInSteps(2))
    {
    }
    EXPECT_EQ(cardColumns(), index().GetColumns());
    EXPECT_EQ(9, index().GetColumns()[0]);
}

TEST(OutlineSearchSteps, ContentReadInPlaceOrLoweredFindsTheSameCards)
{
    // Content whose lower form is its own bytes is read where the card keeps it, other content from a
    // lowered copy; a card going from one kind to the other is found as before.
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 1);
    const char* contents[] = {"The HARBOUR lamp", "L'\xc3\x89" "COLE du port", "caf\xc3\xa9 by the harbour",
                              "<?xml version=\"1.0\"?>"};
    for (int c = 0; c < 4; ++c)
    {
        AddTestCard(level->GetTrack(0), c, wxString::Format("card %d", c));
        level->GetTrack(0)->GetCards().Item(c)->GetData()->SetContent(wxString::FromUTF8(contents[c]));
    }
    EXPECT_EQ((std::vector<wxString>{"card 0", "card 2"}), SearchStepsListed(level, "Harbour"));
    EXPECT_EQ((std::vector<wxString>{"card 1"}), SearchStepsListed(level, "\xc3\xa9" "cole"));
    EXPECT_EQ((std::vector<wxString>{"card 2"}), SearchStepsListed(level, "CAF\xc3\x89"));
    EXPECT_EQ((std::vector<wxString>{"card 0"}), SearchStepsListed(level, "harbour LAMP"));

    qmPlotweaveCard* first = level->GetTrack(0)->GetCards().Item(0)->GetData();
    first->SetContent(wxString::FromUTF8("\xc3\x89" "COLE of the lamp"));
    EXPECT_EQ((std::vector<wxString>{"card 0", "card 1"}), SearchStepsListed(level, "\xc3\xa9" "cole"));
    EXPECT_EQ((std::vector<wxString>{"card 2"}), SearchStepsListed(level, "harbour"));
    first->SetContent("A new HARBOUR");
    EXPECT_EQ((std::vector<wxString>{"card 0", "card 2"}), SearchStepsListed(level, "harbour"));
    EXPECT_TRUE(SearchStepsListed(level, "\xc3\xa9" "cole of").empty());
    std::setlocale(LC_CTYPE, locale.c_str());
}
