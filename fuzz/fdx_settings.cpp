// Feeds bytes to the Final Draft XML settings readers: the bounded parser, then every settings element
// below the root to its reader. What was read is written, read and written again, and the two writes must
// agree byte for byte.
#include "fuzzsupport.h"
#include "../tests/fdx/fdxtestsupport.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    wxXmlDocument document;
    if (!FDXParseXmlBytes(reinterpret_cast<const char*>(data), size, document))
        return 0;
    FDXTestSettings first;
    first.ReadAll(document.GetRoot());
    const std::string written = first.WriteAll();
    auto again = FDXTestParse(written);
    if (!again)
        abort();
    FDXTestSettings second;
    second.ReadAll(again->GetRoot());
    if (second.WriteAll() != written)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    FDXTestSettings defaults;
    defaults.Order = {"PageLayout",         "ElementSettings", "SpellCheckIgnoreLists", "ScriptNoteDefinitions",
                      "SmartType",          "MoresAndContinueds", "Revisions",          "Macros",
                      "Actors",             "Cast",            "SceneNumberOptions",    "TextState",
                      "WindowState",        "SplitState"};
    defaults.ElementSettings.Add(FDXElementSettings("Action"));
    defaults.AppStateInfo.HasScriptPanel = defaults.AppStateInfo.HasScenePanel = defaults.AppStateInfo.HasCardPanel = true;
    seeds.emplace_back("defaults", defaults.WriteAll());

    // The hand-made round-trip fixtures and the real sample file.
    const wxString folder = wxFileName(__FILE__).GetPath() + "/../tests/data/fdx/";
    for (const char* name : {"settings-layout.xml", "settings-lists.xml", "settings-tools.xml",
                             "settings-appstate.xml", "scripttool-sample-06.fdx"})
    {
        std::ifstream in((folder + name).utf8_string(), std::ios::binary);
        seeds.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
}
