// Hand-run figures, not timed tests:
//   qm_outline_model_tests --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
#include "modelfixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace
{
double BenchmarkMilliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}
} // namespace

TEST(OutlineBenchmark, DISABLED_BuildCopyAndLookUpTenThousandCards)
{
    const int tracks = 10, columns = 1000;
    auto start = std::chrono::steady_clock::now();
    qmPlotweaveDocument document;
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    AddTestTracks(level, tracks);
    level->GetColumns().SetCount(columns);
    std::vector<int> ids;
    for (int t = 0; t < tracks; t++)
        for (int c = 0; c < columns; c++)
            ids.push_back(AddTestCard(level->GetTrack(t), c, "summary")->GetCardId());
    const double built = BenchmarkMilliseconds(start);

    start = std::chrono::steady_clock::now();
    qmPlotweaveSheet* copy = new qmPlotweaveSheet("Copy");
    copy->Copy(*sheet, true);
    document.GetSheets().AddSheet(copy);
    const double copied = BenchmarkMilliseconds(start);

    start = std::chrono::steady_clock::now();
    int found = 0;
    for (int id : ids)
        found += document.FindCardById(id) != nullptr;
    const double lookedUp = BenchmarkMilliseconds(start);
    EXPECT_EQ(tracks * columns, found);
    std::printf("10,000 cards: built %.1f ms, full copy %.1f ms, every card by id %.1f ms\n", built, copied,
                lookedUp);
}
