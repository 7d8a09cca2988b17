// Feeds bytes as the program's settings file to the settings object's loader, which reads every row of
// its key table (numbers, texts, paths, colours, fonts, name lists), the printing keys and the stored
// paragraph styles. Fonts and the system colours need GTK, which needs a display: without one nothing
// runs (run the fuzzer under a virtual display; ./fuzz.sh gives it one). The user folders the defaults
// point at lie in a private folder.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "toolhost/settings.h"
#include "foundation/files/configfile.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>


#include <memory>

namespace
{
bool SettingsFuzzStart()
{
    if (!qmFuzzStartGtk())
        return false;
    const std::string home = qmFuzzWorkFolder("settings-home");
    wxSetEnv("HOME", home);
    wxSetEnv("XDG_DATA_HOME", home + "/data");
    wxSetEnv("XDG_CONFIG_HOME", home + "/config");
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = SettingsFuzzStart();
    if (!started)
        return 0;
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    std::unique_ptr<wxFileConfig> config = qmReadConfigStream(in, "settings.cnf");
    if (!config)
        return 0;
    config->SetExpandEnvVars(false);
    qmSettings settings;
    settings.Init();
    settings.Load(*config);
    // What was loaded is saved as the program does at its end.
    settings.Save(*config);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    if (!SettingsFuzzStart())
        return;
    // Every row with its default, as the program saves it, and the same with values of every kind changed.
    wxMemoryInputStream none("", 0);
    wxFileConfig store(none);
    store.SetExpandEnvVars(false);
    qmSettings settings;
    settings.Init();
    settings.Load(store);
    settings.Save(store);
    qmGrowingMemoryOutputStream out;
    store.Save(out, wxConvUTF8);
    const std::string saved = qmFuzzCollect(out);
    seeds.emplace_back("every-row", saved);
    std::string changed = saved;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"=0\n", "=-2147483648\n"},
                                   {"=1\n", "=99999999999\n"},
                                   {",74,90,90,0,", ",2097152,74,90,0,"}})
        for (size_t at = changed.find(from); at != std::string::npos; at = changed.find(from, at + to.size()))
            changed.replace(at, from.size(), to);
    seeds.emplace_back("every-row-extreme", changed);
    seeds.emplace_back("fonts", "[Fonts]\nCardLabelFont=2097152,74,90,90,0,Sans\nJournalFont=12,74,93,92,1,Serif\n"
                                "[Colours]\nBackgroundColour=FFZZ00\n");
}
