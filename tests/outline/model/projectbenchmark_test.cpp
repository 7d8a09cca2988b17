// Hand-run figures, not timed tests:
//   qm_outline_model_tests --gtest_also_run_disabled_tests --gtest_filter='*ProjectBenchmark*'
#include "modelfixtures.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <chrono>
#include <cstdio>

namespace
{
// The double-based duration keeps fractions of a millisecond, and the steady clock cannot jump
// when the system time is changed. The start point must come from the same clock.
double ProjectBenchmarkMilliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// 10 tracks of 1,000 cards, each with a summary, content, two tags and a note.
void ProjectBenchmarkFill(qmPlotweaveDocument& document)
{
    // Relies on the document already having a sheet with a first level; the result of GetSheet(0)
    // is used unchecked.
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 10);
    // The columns are set up before the cards, which are placed at columns 0 to 999 of each track.
    level->GetColumns().SetCount(1000);
    for (int t = 0; t < 10; t++)
        for (int c = 0; c < 1000; c++)
        {
            qmPlotweaveCard* card = AddTestCard(level->GetTrack(t), c, "A summary of the scene");
            card->SetContent("The content of the card, a few sentences long. He runs. She waits.");
            card->SetTags(wxSplit("Love|Night", '|'));
            card->GetNotes().AddTextNote("Notes", "A note");
        }
}
} // namespace

TEST(ProjectBenchmark, DISABLED_SheetRecordsOfTenThousandCards)
{
    qmPlotweaveDocument document;
    ProjectBenchmarkFill(document);
    auto start = std::chrono::steady_clock::now();
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    ASSERT_TRUE(document.WriteSheets(out, data));
    // The clock is read before the bytes are copied out, so the figure covers creating the streams
    // and writing the sheets, but not the copy.
    const double written = ProjectBenchmarkMilliseconds(start);
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&bytes[0], bytes.size());

    start = std::chrono::steady_clock::now();
    qmPlotweaveDocument read;
    // The input stream reads straight from the string's buffer, so bytes must stay alive and
    // unchanged until ReadSheets is done.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream inData(in, wxConvUTF8);
    ASSERT_TRUE(read.ReadSheets(1, -1, in, inData, true));
    const double readBack = ProjectBenchmarkMilliseconds(start);
    // 10 tracks times 1,000 cards. Without this check a read that stopped early could pass for a
    // fast one.
    EXPECT_EQ(read.GetSheets().GetSheet(0)->CountCards(), 10000);
    std::printf("sheet records of 10,000 cards (%zu bytes): written %.1f ms, read %.1f ms\n", bytes.size(), written,
                readBack);
}

TEST(ProjectBenchmark, DISABLED_SaveAutoSaveAndOpenTenThousandCards)
{
    qmTempDir folder;
    qmPlotweaveDocument document;
    document.InitNewContents(0);
    ProjectBenchmarkFill(document);
    // The name is set before timing starts, and the same path is used for saving and for opening
    // again below.
    document.SetFilename(folder.File("Big.pvk"), false);
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(document.SaveFileSafely(folder.File("Big.pvk"), true));
    const double saved = ProjectBenchmarkMilliseconds(start);
    start = std::chrono::steady_clock::now();
    ASSERT_TRUE(document.AutoSave(false));
    const double autoSaved = ProjectBenchmarkMilliseconds(start);
    start = std::chrono::steady_clock::now();
    // Constructing and preparing the second document falls inside the timed span, so the opening
    // figure includes more than reading the file.
    qmPlotweaveDocument opened;
    opened.InitNewContents(0);
    ASSERT_TRUE(opened.OnOpenDocument(folder.File("Big.pvk")));
    const double openTime = ProjectBenchmarkMilliseconds(start);
    EXPECT_EQ(opened.GetSheets().GetSheet(0)->CountCards(), 10000);
    std::printf("10,000-card project: saved %.1f ms, autosaved %.1f ms, opened %.1f ms\n", saved, autoSaved, openTime);
}
