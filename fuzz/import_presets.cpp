// Feeds bytes as an import presets file. A file that loads must save, and what it saves must load to the
// same presets and save to the same bytes.
#include "fuzzsupport.h"
#include "outline/importexport/importpresets.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace
{
std::string PresetsFuzzSave(const qmPlotweaveImportPresets& presets)
{
    qmGrowingMemoryOutputStream out;
    if (!presets.Save(out))
        abort();
    return qmFuzzCollect(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    qmPlotweaveImportPresets presets;
    wxString message;
    if (!presets.Load(in, &message))
    {
        if (message.empty())
            abort();
        return 0;
    }
    const std::string saved = PresetsFuzzSave(presets);
    wxMemoryInputStream again(saved.data(), saved.size());
    qmPlotweaveImportPresets reread;
    if (!reread.Load(again) || PresetsFuzzSave(reread) != saved)
    {
        fprintf(stderr, "saved presets do not read back the same\n");
        abort();
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmPlotweaveImportPresets builtIn;
    builtIn.CreateDefaults();
    seeds.emplace_back("built-in", PresetsFuzzSave(builtIn));

    const wxString fixture = wxFileName(__FILE__).GetPath() + "/../tests/data/importexport/ImportPresets-reversed.txt";
    std::ifstream in(fixture.utf8_string(), std::ios::binary);
    seeds.emplace_back("reversed", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}
