// Measurements, not tests: how long the screenplay parser takes over generated scripts of 10,000,
// 20,000 and 40,000 lines (numbered scenes of action, cues, parentheticals and dialogue, acts with their
// ends), and over one 10,000-line scene, so that a time growing faster than the lines shows. Run by hand:
//   scripts/with-display build/tests/outline/importexport/qm_outline_importexport_tests
//     --gtest_also_run_disabled_tests --gtest_filter='*ScriptParserBenchmark*'
#include "outline/importexport/fdximport.h"
#include "outline/importexport/importpresets.h"
#include "outline/model/document.h"
#include "outline/importexport/scripttextparser.h"
#include "outline/importexport/textimport.h"

#include <gtest/gtest.h>
#include <wx/textbuf.h>
#include <wx/memtext.h>
#include <wx/docview.h>
#include <wx/mstream.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <string>

namespace
{
// Appends whole blocks until at least count lines exist, so the result can run past count by up to
// ten lines. With scenes set, 40 scenes take 362 lines (nine each, plus two for the act end), and
// a count of 10,000 gives 10,008 lines. Without it only the first block gets a heading and
// everything after it belongs to that scene.
void BenchmarkScriptLines(wxMemoryText& lines, size_t count, bool scenes)
{
    const wxString margin(' ', 10);
    int scene = 0;
    while (lines.GetLineCount() < count)
    {
        if (scenes || scene == 0)
        {
            ++scene;
            // The act end comes before the heading of scene 40, 80 and so on, so the first act
            // holds 39 scenes.
            if (scene % 40 == 0)
            {
                lines.AddLine(wxString(' ', 30) + "END OF ACT");
                lines.AddLine("");
            }
            // The number is padded to six columns, so the heading text starts in column 9 for any
            // number of up to six digits.
            lines.AddLine(wxString::Format("%6d.  INT. ROOM - DAY", scene));
            lines.AddLine("");
        }
        lines.AddLine(margin + "Someone walks in and looks around the room for a while.");
        lines.AddLine(margin + "Then sits down.");
        lines.AddLine("");
        // Gives at most 50 different speakers however long the script is; in the one-scene form
        // scene stays 1 and SPEAKER1 says everything.
        lines.AddLine(wxString(' ', 30) + wxString::Format("SPEAKER%d", scene % 50));
        lines.AddLine(wxString(' ', 25) + "(slowly)");
        lines.AddLine(wxString(' ', 20) + "A line of dialogue, and another.");
        lines.AddLine("");
    }
}

// Times one parse and prints it with the card and act counts, which show whether the script was
// split as intended.
void BenchmarkScriptParse(size_t count, bool scenes)
{
    wxMemoryText lines;
    BenchmarkScriptLines(lines, count, scenes);
    qmPlotweaveImportPreset preset("Script");
    qmScriptTextParser parser(lines, preset);
    // The watch runs from its construction, so it is made after the script, the preset and the
    // parser; their cost stays out of the figure.
    wxStopWatch watch;
    parser.ParseScriptText();
    const long ms = watch.Time();
    printf("%zu lines%s: %ld ms, %zu cards, %zu acts\n", count, scenes ? "" : " in one scene", ms,
           parser.GetCards().size(), parser.GetActs().size());
    // The parser does not free the cards it made, so they are deleted here once they have been
    // counted.
    for (qmPlotweaveCard* card : parser.GetCards())
        delete card;
}
} // namespace

// The disabled prefix keeps this out of normal runs. Time that grows with the lines should about
// double from step to step in the first three calls and triple between the last two.
TEST(ScriptParserBenchmark, DISABLED_GeneratedScripts)
{
    BenchmarkScriptParse(10000, true);
    BenchmarkScriptParse(20000, true);
    BenchmarkScriptParse(40000, true);
    BenchmarkScriptParse(10000, false);
    BenchmarkScriptParse(30000, false);
}

// Final Draft import of generated screenplays of 2,500, 5,000 and 10,000 scenes (heading, action, cue and
// dialogue each).
TEST(ScriptParserBenchmark, DISABLED_FinalDraftImport)
{
    for (int scenes : {2500, 5000, 10000})
    {
        wxString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft DocumentType=\"Script\" "
                       "Version=\"1\">\n<Content>\n";
        for (int scene = 1; scene <= scenes; scene++)
            xml += wxString::Format("<Paragraph Type=\"Scene Heading\"><Text>INT. ROOM %d - DAY</Text></Paragraph>\n"
                                    "<Paragraph Type=\"Action\"><Text>Someone walks in.</Text></Paragraph>\n"
                                    "<Paragraph Type=\"Character\"><Text>ANN</Text></Paragraph>\n"
                                    "<Paragraph Type=\"Dialogue\"><Text>A line.</Text></Paragraph>\n",
                                    scene);
        xml += "</Content>\n</FinalDraft>\n";
        // The memory stream reads these bytes in place without copying them, so both the buffer
        // and xml have to live until the import is done.
        const wxScopedCharBuffer bytes = xml.utf8_str();
        qmPlotweaveDocument document;
        document.InitNewContents(wxDOC_NEW);
        wxMemoryInputStream in(bytes.data(), bytes.length());
        wxStopWatch watch;
        ASSERT_TRUE(ImportFDXToOutline(in, "bench.fdx", &document));
        printf("Final Draft import of %d scenes: %ld ms\n", scenes, watch.Time());
    }
}

// Text import into a fresh project: screenplays of 2,500, 5,000 and 10,000 scenes with a script notes
// block for every scene, and prose of 10,000, 20,000 and 40,000 paragraphs, one card each and all in one
// card, so that a time growing faster than the input shows.
TEST(ScriptParserBenchmark, DISABLED_TextImport)
{
    // Script and notes are generated with matching scene numbers and headings, one notes block for
    // each scene. Both streams read the strings in place, so the strings are declared outside the
    // import and outlive it.
    for (int scenes : {2500, 5000, 10000})
    {
        std::string script;
        std::string notes;
        for (int scene = 1; scene <= scenes; scene++)
        {
            script += wxString::Format("%6d.  INT. ROOM %d - DAY\n\n", scene, scene).utf8_string();
            script += "          Someone walks in.\n\n                              ANN\n"
                      "                    A line.\n\n";
            notes += wxString::Format("Scene %d: INT. ROOM %d - DAY\n1 - A note.\n2 - Another.\n\n", scene, scene)
                         .utf8_string();
        }
        // Each size gets a new document, since cards left from a smaller run would add to the time
        // of the next.
        qmPlotweaveDocument document;
        document.InitNewContents(wxDOC_NEW);
        qmPlotweaveImportPreset preset("Script");
        preset.SetLoadScriptNotes(true);
        wxMemoryInputStream in(script.data(), script.size());
        wxMemoryInputStream notesIn(notes.data(), notes.size());
        wxStopWatch watch;
        ASSERT_TRUE(ImportTextToOutline(in, "bench.txt", &notesIn, false, false, &document, preset));
        printf("screenplay text import of %d scenes with notes: %ld ms\n", scenes, watch.Time());
    }
    for (int paragraphs : {10000, 20000, 40000})
    {
        // Each paragraph is two lines and a blank one, so 10,000 paragraphs are 30,000 lines. The
        // same text serves both card modes, which makes their times comparable.
        std::string text;
        for (int i = 0; i < paragraphs; i++)
            text += "A paragraph of prose that goes on for a while,\nover two lines.\n\n";
        for (bool oneCard : {false, true})
        {
            qmPlotweaveDocument document;
            document.InitNewContents(wxDOC_NEW);
            qmPlotweaveImportPreset preset("Prose");
            preset.SetImportMethod(qmIMPORT_METHOD_FREE_FORM);
            // The two modes store the text differently: as the summaries of many cards, or as the
            // content of a single card.
            preset.SetSummaryContentInterpretation(oneCard ? qmIMPORT_CONTENT_ONLY : qmIMPORT_SUMMARY_ONLY);
            preset.SetBlankLineSeparatesParagraph(true);
            // The delimiter is switched on for the one-card run alone; the other run goes by blank
            // lines.
            preset.SetUseCardDelimiter(oneCard);
            preset.SetCardDelimiter("");
            wxMemoryInputStream in(text.data(), text.size());
            wxStopWatch watch;
            ASSERT_TRUE(ImportTextToOutline(in, "bench.txt", nullptr, false, false, &document, preset));
            printf("free-form import of %d paragraphs%s: %ld ms\n", paragraphs, oneCard ? " into one card" : "",
                   watch.Time());
        }
    }
}
