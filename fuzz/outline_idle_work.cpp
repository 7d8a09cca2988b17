// Feeds bytes to the opening of an outline project file and then to the work the open window does while
// idle and what the writer reaches next: the search text of every level (which reads every card's rich
// content as plain text), the statistics' word counts, the notes search and the check of card content
// nested too deeply. Fonts need GTK, which needs a display: without one nothing runs (./fuzz.sh gives
// the fuzzer a virtual display).
#include "outlinefuzzopen.h"
#include "outline/model/objectstables.h"

#include <wx/log.h>

#include <string>

namespace
{
// A rich content of one paragraph whose text sits `depth` boxes deep, each box a paragraph layout.
std::string OutlineIdleFuzzNestedContent(int depth)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
                      "xmlns=\"http://www.wxwidgets.org\">";
    for (int i = 0; i < depth; ++i)
        xml += "<paragraphlayout>";
    xml += "<paragraph><text>deep</text></paragraph>";
    for (int i = 0; i < depth; ++i)
        xml += "</paragraphlayout>";
    return xml + "</richtext>";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool haveGtk = qmFuzzStartGtk();
    if (!haveGtk)
        return 0;
    wxLogNull quiet;
    qmPlotweaveDocument document;
    if (!qmFuzzOpenOutline(data, size, document))
        return 0;
    document.RecalcAllLevels();

    const qmPlotweaveSheets& sheets = document.GetSheets();
    for (int s = 0; s < sheets.GetCount(); ++s)
    {
        const qmPlotweaveSheet* sheet = sheets.GetSheet(s);
        for (int l = 0; sheet && l < sheet->GetLevelCount(); ++l)
            if (const qmPlotweaveLevel* level = sheet->GetLevel(l))
                while (!level->GetSearchIndex().MakeTextInSteps(1000))
                {
                }
    }
    qmPlotweaveStatistics statistics;
    statistics.Compute(&document);
    for (int s = 0; s < sheets.GetCount(); ++s)
    {
        const qmPlotweaveSheet* sheet = sheets.GetSheet(s);
        for (int l = 0; sheet && l < sheet->GetLevelCount(); ++l)
        {
            const qmPlotweaveLevel* level = sheet->GetLevel(l);
            for (qmPlotweaveTrackList::compatibility_iterator t = level->GetTracks().GetFirst(); t; t = t->GetNext())
                for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c;
                     c = c->GetNext())
                {
                    qmPlotweaveCard* card = c->GetData();
                    card->IsContentTooDeep();
                    card->GetNotes().FindNoteContainingText(wxS("storm"), false, false);
                }
        }
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    // A project whose cards hold plain content, rich content, rich content nested just within the reader's
    // limit and a rich note.
    if (!qmFuzzStartGtk())
        return;
    qmPlotweaveDocument document;
    qmPlotweaveTrack* track = nullptr;
    qmFuzzSeedOutline(document, track);
    const std::string contents[] = {
        "Plain words in a storm",
        kFuzzSeedRichContent,
        OutlineIdleFuzzNestedContent(40),
    };
    for (int i = 0; i < 3; ++i)
        qmFuzzSeedCard(track, i, wxString::Format("Card %d", i), wxString::FromUTF8(contents[i].data(), contents[i].size()),
                       i == 1 ? wxString::FromUTF8(contents[1].data(), contents[1].size()) : wxString("a storm"));
    document.RecalcAllLevels();
    seeds.emplace_back("project", qmFuzzSaveOutline(document));
}
