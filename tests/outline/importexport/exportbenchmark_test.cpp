// Measurements, not tests: building the export selection tree and writing Final Draft XML for projects of
// 1,000, 2,000 and 4,000 cards (one sheet, acts over scenes, every scene card with a heading and action),
// so that a time growing faster than the cards shows. Run by hand:
//   scripts/with-display build/tests/outline/importexport/qm_outline_importexport_tests
//     --gtest_also_run_disabled_tests --gtest_filter='*ExportBenchmark*'
#include "outline/importexport/componentselectionpanel.h"
#include "outline/importexport/fdxexport.h"

#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"
#include "richtext/xmltext.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/stopwatch.h>

#include <cstdio>

namespace
{
// Fills the document with one scene card per column and 20 scenes to an act; the acts have columns
// but no cards. The count should be a multiple of 20, as the division drops the rest: 1,010 cards
// would give 50 acts and leave the last ten scene columns under none.
void ExportBenchmarkProject(qmPlotweaveDocument& document, int cards)
{
    document.GetSheets().DeleteAll();
    document.CreateDefaultSchemas();
    document.GetComponentSelection().SetAllSelected(true);
    auto* sheet = new qmPlotweaveSheet(wxS("Main"));
    sheet->AddLevel(new qmPlotweaveLevel(sheet, 1));
    sheet->GetStructureDefinition().AddLevel(new qmLevelDefinition(0, wxS("Act"), 1));
    sheet->GetStructureDefinition().AddLevel(new qmLevelDefinition(1, wxS("Scene"), 1));
    for (int l = 0; l < 2; l++)
    {
        auto* track = new qmPlotweaveTrack;
        track->SetName(wxS("Plot"));
        track->SetShowInReport(true);
        sheet->GetLevel(l)->AddTrack(track);
        sheet->GetLevel(l)->RenumberTracks();
    }
    const int acts = cards / 20;
    sheet->GetLevel(0)->GetColumns().SetCount(acts);
    // For 1,000 cards there are 50 acts: act 0 spans columns 0 to 19 and act 49 spans 980 to 999.
    for (int a = 0; a < acts; a++)
        sheet->GetLevel(0)->GetColumns().SetColumnRange(a, qmColumnRange(a * 20, a * 20 + 19));
    sheet->GetLevel(1)->GetColumns().SetCount(cards);
    wxString xml = AppendParagraphsToXML(wxString(), wxArrayString(1, wxS("INT. ROOM - DAY")), wxS("PW Scene Heading"),
                                         nullptr);
    // Takes the heading's XML and adds the action to it, so both paragraphs end up in one content,
    // built once and given to every card.
    xml = AppendParagraphsToXML(xml, wxArrayString(1, wxS("Someone walks in and looks around.")), wxS("PW Action"),
                                nullptr);
    for (int c = 0; c < cards; c++)
    {
        auto* card = new qmPlotweaveCard;
        card->SetColumn(c);
        card->SetRow(0);
        card->SetSummary(wxString::Format(wxS("Scene %d"), c));
        card->SetContent(xml);
        sheet->GetLevel(1)->GetTrack(0)->AddCard(card);
    }
    document.GetSheets().AddSheet(sheet);
    sheet->FillColumnCardLists();
}
} // namespace

// The DISABLED_ prefix makes GoogleTest skip this in a normal run.
TEST(ExportBenchmark, DISABLED_SelectionTreeAndFinalDraftExport)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("benchmark"));
    auto* panel = new qmExportComponentSelectionPanel(frame, wxID_ANY);
    frame->Show();
    // Each count doubles the one before, so a time that grows in step with the cards roughly
    // doubles from line to line.
    for (int cards : { 1000, 2000, 4000, 8000 })
    {
        qmPlotweaveDocument document;
        ExportBenchmarkProject(document, cards);
        qmPlotweaveComponentSelection all;
        all.AddAllComponents(&document);
        panel->SetSelection(all);
        wxStopWatch tree;
        panel->BuildTree(&document);
        // A stopwatch runs from its construction, so the time is read at once, before the export
        // can add to it.
        const long treeMs = tree.Time();
        wxMemoryOutputStream out;
        wxStopWatch write;
        // Writing to memory keeps the disk's speed out of the measurement.
        EXPECT_TRUE(ExportOutlineToFDX(out, &document, true));
        printf("%d cards: tree %ld ms (%u items), export %ld ms (%lu bytes)\n", cards, treeMs,
               unsigned(panel->GetTree()->GetCount()), write.Time(), static_cast<unsigned long>(out.GetSize()));
    }
    frame->Destroy();
}
