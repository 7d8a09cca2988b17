// Hand-run figures, not timed tests:
//   qm_outline_model_tests --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
#include "commandfixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace
{
// The steady clock never runs backwards, so a difference between two readings is fit for timing.
// The result keeps its fractions of a millisecond.
double CommandsBenchmarkMilliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}
} // namespace

// GoogleTest skips tests whose names begin with DISABLED_ unless told otherwise, so an ordinary
// run does not pay for building 10,000 cards.
TEST(OutlineCommandsBenchmark, DISABLED_CutPasteAndUndoFiveHundredOfTenThousandCards)
{
    const int tracks = 10, columns = 1000;
    CommandFixture f({columns}, tracks);
    qmPlotweaveLevel* level = f.Level(0);
    std::vector<qmPlotweaveCard*> cut;
    for (int t = 0; t < tracks; t++)
        for (int c = 0; c < columns; c++)
        {
            qmPlotweaveCard* card = AddTestCard(level->GetTrack(t), c, "summary");
            // Every twentieth column is cut on every track: 1000 / 20 = 50 columns times 10 tracks
            // gives the 500 cards.
            if (c % 20 == 0)
                cut.push_back(card);
            // Every tenth card links to its left neighbour, so the link clean-up has work.
            if (c % 10 == 1)
            {
                qmCardLink* link = new qmCardLink;
                link->SetKind(qmCARD_LINK_CARD);
                // Relies on cards created one after another getting consecutive ids. Columns 1,
                // 21, 41 and so on then link to cut cards, while 11, 31 and so on link to cards
                // that stay.
                link->SetCardId(card->GetCardId() - 1);
                card->GetLinks(true)->AddLink(link);
            }
        }
    f.document->RecalcLevel(level);
    f.Select(level, cut);

    auto start = std::chrono::steady_clock::now();
    f.document->CutCardsToClipboard(level);
    const double cutTime = CommandsBenchmarkMilliseconds(start);
    EXPECT_EQ(10000 - 500, level->CountCards());

    start = std::chrono::steady_clock::now();
    ASSERT_TRUE(f.Processor()->Undo());
    const double undoCut = CommandsBenchmarkMilliseconds(start);
    EXPECT_EQ(10000, level->CountCards());

    start = std::chrono::steady_clock::now();
    // Undoing the cut leaves the clipboard filled, so this adds 500 copies to the full 10,000.
    f.document->PasteCards(level, 0, 0);
    const double pasteTime = CommandsBenchmarkMilliseconds(start);
    EXPECT_EQ(10500, level->CountCards());

    start = std::chrono::steady_clock::now();
    ASSERT_TRUE(f.Processor()->Undo());
    const double undoPaste = CommandsBenchmarkMilliseconds(start);
    EXPECT_EQ(10000, level->CountCards());
    std::printf("10,000 cards: cut 500 %.1f ms, undo cut %.1f ms, paste 500 %.1f ms, undo paste %.1f ms\n", cutTime,
                undoCut, pasteTime, undoPaste);
}
