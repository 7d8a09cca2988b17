// Hand-run figures, not timed tests:
//   qm_outline_model_tests --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
#include "modelfixtures.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdio>

namespace
{
// The steady clock is not moved by changes of the system time, and the double keeps fractions of a
// millisecond.
double BenchmarkMilliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}
} // namespace

TEST(OutlineBenchmark, DISABLED_BuildCopyAndLookUpTenThousandCards)
{
    const int tracks = 10, columns = 1000;
    // The clock starts before the document exists, so its construction, the tracks, the columns
    // and the 10 * 1000 cards all count as building.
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
    // A found card adds 1 and a null adds 0. The check after the timing makes sure that failed
    // lookups are not reported as speed.
    for (int id : ids)
        found += document.FindCardById(id) != nullptr;
    const double lookedUp = BenchmarkMilliseconds(start);
    EXPECT_EQ(tracks * columns, found);
    std::printf("10,000 cards: built %.1f ms, full copy %.1f ms, every card by id %.1f ms\n", built, copied,
                lookedUp);
}

TEST(OutlineBenchmark, DISABLED_LayOutTagSearchAndHitTestTenThousandCards)
{
    FakePlotweaveServices services;
    services.m_bools["Misc/ShowMasterTrack"] = true;
    const int tracks = 10, columns = 1000;
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, tracks);
    for (const char* name : {"Love", "War"})
    {
        qmCardTag* tag = new qmCardTag;
        tag->SetName(name);
        document.GetCardTags().AddTag(tag);
    }
    std::vector<qmPlotweaveCard*> cards;
    for (int t = 0; t < tracks; t++)
        for (int c = 0; c < columns; c++)
        {
            qmPlotweaveCard* card = AddTestCard(level->GetTrack(t), c, "a summary of some length for the search");
            // Every third cell along a track gets "Love", shifted by one from track to track: 334
            // cards in tracks 0, 3, 6 and 9 and 333 in the other six, 3,334 in all. The rest get
            // "War".
            card->GetTags().Add((t + c) % 3 == 0 ? "Love" : "War");
            cards.push_back(card);
        }
    wxArrayString active;
    active.Add("Love");
    document.SetActiveTags(active);
    document.SetTagSearchMode(qmTAG_SEARCH_MATCH_ANY);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    wxWindow* window = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(800, 600));

    // The first layout fills the columns' card lists that the tag search reads.
    level->LayoutColumns(&document, window, false);
    // With one active tag, matching any and matching all pick the same cards. Changing the mode
    // makes the next layout search again, while the one after it finds nothing changed and can
    // keep the matches.
    document.SetTagSearchMode(qmTAG_SEARCH_MATCH_ALL);
    auto start = std::chrono::steady_clock::now();
    level->LayoutColumns(&document, window, false);
    const double searchedLayout = BenchmarkMilliseconds(start);
    start = std::chrono::steady_clock::now();
    level->LayoutColumns(&document, window, false);
    const double keptLayout = BenchmarkMilliseconds(start);
    document.GetVisualProperties().SetLayoutMode(qmLAYOUT_WRAP);
    start = std::chrono::steady_clock::now();
    level->LayoutColumns(&document, window, false);
    const double wrappedLayout = BenchmarkMilliseconds(start);

    start = std::chrono::steady_clock::now();
    int hits = 0;
    for (qmPlotweaveCard* card : cards)
    {
        // Wrapping is still on, so positions come from the last layout. Working out the rectangle
        // is part of the timing, and cards hidden by the search need not be hit, so some hits are
        // enough for the check.
        const wxRect rect = card->GetRect(&document, level, false);
        const wxPoint centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
        hits += card->HitTest(centre, &document, level, false) != qmCARD_HIT_NONE;
    }
    const double cardHits = BenchmarkMilliseconds(start);
    start = std::chrono::steady_clock::now();
    int row = 0, column = 0;
    // Steps of 114 pixels run from x = 10 to 10 + 999 * 114 = 113,896 at one height; the cells
    // found are not checked.
    for (int i = 0; i < 1000; i++)
        document.HitTest(level, wxPoint(10 + i * 114, 100), row, column, false, 0);
    const double gridHits = BenchmarkMilliseconds(start);
    EXPECT_GT(hits, 0);
    std::printf("10,000 cards: layout with a new tag search %.1f ms, with kept matches %.1f ms, wrapped %.1f ms, "
                "hit-testing every card %.1f ms, 1,000 grid hit tests %.1f ms\n",
                searchedLayout, keptLayout, wrappedLayout, cardHits, gridHits);
    // The window is a child of the frame and goes with it, so it is not deleted separately.
    frame->Destroy();
}
