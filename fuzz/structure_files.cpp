// Feeds bytes to the readers of the outline's standard-definition files. The first byte chooses: odd,
// "StandardLevelDefinitions.levels" (a count and the definitions' records); even, "Keywords.txt" through
// the guarded settings-file reader and the keyword lists' reading rules.
#include "fuzzsupport.h"
#include "foundation/files/configfile.h"
#include "outline/structure/keywords.h"
#include "outline/structure/structuretemplates.h"

#include <wx/datstrm.h>
#include <wx/fileconf.h>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    wxMemoryInputStream in(data + 1, size - 1);
    if (data[0] & 1)
    {
        wxDataInputStream dataStream(in);
        qmStructureTemplates templates;
        templates.Read(in, dataStream);
    }
    else
    {
        std::unique_ptr<wxFileConfig> config = qmReadConfigStream(in, "Keywords.txt");
        if (config)
        {
            qmPlotweaveKeywords keywords;
            keywords.ReadConfig(*config);
        }
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmStructureTemplates templates;
    templates.CreateStandardDefinitions();
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream dataStream(out);
    templates.Write(out, dataStream);
    seeds.emplace_back("standard-definitions", std::string(1, char(1)) + qmFuzzCollect(out));

    qmPlotweaveKeywords keywords;
    keywords.SetDefaults();
    wxMemoryInputStream empty("", 0);
    wxFileConfig config(empty);
    keywords.WriteConfig(config);
    config.Write("Times", "Day|Night");
    qmGrowingMemoryOutputStream text;
    config.Save(text);
    seeds.emplace_back("keywords", std::string(1, char(0)) + qmFuzzCollect(text));
}
