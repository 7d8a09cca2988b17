// Feeds bytes as a Final Draft XML file to the import into a fresh outline document. The screenplay reader
// alone has its own target (fdx_document); this one goes on into cards, notes and table records, which must
// come out one card per column in order.
#include "fuzzsupport.h"
#include "outline/importexport/fdximport.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Card text and style sheets carry fonts, which come from GTK and so need a display.
    static const bool haveGtk = qmFuzzStartGtk();
    if (!haveGtk)
        return 0;
    wxLogNull quiet;
    qmPlotweaveDocument document;
    document.InitNewContents(wxDOC_NEW);
    wxMemoryInputStream in(data, size);
    if (!ImportFDXToOutline(in, "fuzz.fdx", &document))
        return 0;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    int column = 0;
    for (qmPlotweaveCard* card : level->GetTrack(0)->GetCards())
        if (card->GetColumn() != column++)
            abort();
    if (document.GetScreenplayDocument().Content.GetCount() != 0)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const wxString folder = wxFileName(__FILE__).GetPath() + "/../tests/data/";
    for (const char* name : {"import/scenes.fdx", "fdx/foreign.fdx", "fdx/new-document.fdx"})
    {
        std::ifstream in((folder + name).utf8_string(), std::ios::binary);
        seeds.emplace_back(wxFileName(name).GetName().utf8_string(),
                           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
}
