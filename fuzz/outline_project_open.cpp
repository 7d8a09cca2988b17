// Feeds bytes to the whole opening of an outline project file, past the reader: what opening does with a
// document once it is read (unused automatic styles purged, every level laid out again), the conversion of
// every card to plain text that the preferences can ask for, and the import of everything read into
// another project, as "Import Cards" does. Fonts need GTK, which needs a display: without one nothing runs
// (run the fuzzer under a virtual display; ./fuzz.sh gives it one).
#include "outlinefuzzopen.h"
#include "outline/model/componentselection.h"

#include <wx/docview.h>
#include <wx/log.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool haveGtk = qmFuzzStartGtk();
    if (!haveGtk)
        return 0;
    wxLogNull quiet;
    qmPlotweaveDocument document;
    if (!qmFuzzOpenOutline(data, size, document))
        return 0;
    document.PurgeUnusedAutomaticStyles();
    document.RecalcAllLevels();

    qmPlotweaveDocument target;
    target.InitNewContents(0);
    qmPlotweaveComponentSelection selection;
    selection.AddAllComponents(&document);
    target.ImportCards(&document, selection, size % 2 == 0);
    target.RecalcAllLevels();

    document.ConvertContentToPlainText();
    document.RecalcAllLevels();
    qmFuzzSaveOutline(document);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    // A project with what opening and importing work on: two levels, tracks, cards with rich and plain
    // content, tags, notes and a style the content no longer uses.
    if (!qmFuzzStartGtk())
        return;
    qmPlotweaveDocument document;
    qmPlotweaveTrack* track = nullptr;
    qmFuzzSeedOutline(document, track);
    document.AddCharacterByName("Ann Lee");
    document.SetProjectNote("Notes", "A storm");
    const char* const contents[] = {
        "Plain words",
        kFuzzSeedRichContent,
    };
    for (int i = 0; i < 2; ++i)
        qmFuzzSeedCard(track, i, i ? "Meet" : "Part", contents[i], "note")->SetTags(wxSplit("Love|Night", '|'));
    qmCardTag* tag = new qmCardTag;
    tag->SetName("Love");
    tag->SetStyle(2);
    tag->SetColour(*wxRED);
    document.GetCardTags().AddTag(tag);
    document.RecalcAllLevels();
    seeds.emplace_back("project", qmFuzzSaveOutline(document));
}
