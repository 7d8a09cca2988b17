// Hand-run figures, not timed tests:
//   qm_outline_reports_tests --gtest_also_run_disabled_tests --gtest_filter='*ReportBenchmark*'
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"

#include "reportfixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace
{
double ReportBenchmarkMilliseconds(std::chrono::steady_clock::time_point since)
{
    // The steady clock never goes backwards or follows changes to the wall clock, and the
    // double-based duration keeps fractions of a millisecond without a cast.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}
} // namespace

// About 2,000 script cards on the scene level of the fixture's first sheet, with the players and
// locations tables on, in each kind, a first and a second run.
TEST(ReportBenchmark, DISABLED_TwoThousandCards)
{
    ReportFixture fixture;
    qmPlotweaveLevel* acts = fixture.first->GetLevel(0);
    qmPlotweaveLevel* scenes = fixture.first->GetLevel(1);
    const int columns = 1000;
    for (int i = 0; i < 20; i++)
        fixture.document.AddCharacterByName(wxString::Format(wxS("Person%d Family%d"), i, i));
    // The range ends at columns - 1 = 999, the last index of the 1,000 scene columns set on the
    // next line; both must follow the same constant.
    acts->GetColumns().SetColumnRange(1, qmColumnRange(2, columns - 1));
    scenes->GetColumns().SetCount(columns);
    const wxString xml = ReportTestXml({ { wxS("PW Scene Heading"), wxS("INT. KITCHEN - NIGHT") },
                                         { wxS("PW Cue"), wxS("PERSON3") },
                                         { wxS("PW Dialogue"), wxS("A line of dialogue that goes on a little.") },
                                         { wxS("PW Cue"), wxS("MARY") },
                                         { wxS("PW Dialogue"), wxS("And an answer.") } });
    // Columns 3 to 999 are 997 columns, and two tracks in each give 1,994 cards, all with the same
    // script content.
    for (int c = 3; c < columns; c++)
        for (int t = 0; t < 2; t++)
            ReportTestCard(scenes, t, c, wxString::Format(wxS("Scene %d"), c))->SetContent(xml);
    // One fill after the loop covers all the new cards, and it has to come before the first
    // Generate.
    fixture.first->FillColumnCardLists();
    const struct
    {
        int kind;
        int flags;
    } runs[] = { { 1, 0x30 }, { 2, 0 }, { 3, 0 } };
    for (const auto& run : runs)
        for (int pass = 1; pass <= 2; pass++)
        {
            // One fixture serves all six runs, so the second pass of a kind meets whatever state
            // the first left. The clock is read again as an argument of printf, so the figure
            // includes SetCacheValid but not the printing.
            const auto start = std::chrono::steady_clock::now();
            const wxString text = fixture.Generate(run.kind, run.flags);
            fixture.document.SetCacheValid(true);
            std::printf("kind %d flags 0x%x run %d: %.0f ms, %zu characters\n", run.kind, run.flags, pass,
                        ReportBenchmarkMilliseconds(start), text.length());
        }
}
