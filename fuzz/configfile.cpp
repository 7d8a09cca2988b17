// Feeds bytes as a settings-style file to the one guarded reader of such files. A file it accepts must
// survive being written out and read again with every group and value as it was.
#include "fuzzsupport.h"
#include "foundation/files/configfile.h"

#include <wx/fileconf.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

using ConfigFuzzEntries = std::map<wxString, wxString>;

// Flattens a configuration into a map from full path to value, so that two files can be compared
// with one map comparison. The fuzz entry point flattens the file it read, saves it, reads the
// saved bytes through the same reader and flattens that too. The walk moves the configuration's
// current path as it descends and does not put it back.
void CollectConfigFuzzEntries(wxFileConfig& config, const wxString& path, ConfigFuzzEntries& entries, int depth)
{
    if (depth > 64)
        abort();
    // The root is passed as an empty string so that joined keys come out as "/top" and not
    // "//top"; SetPath itself needs "/" for it.
    config.SetPath(path.empty() ? wxString("/") : path);
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie))
        entries[path + "/" + name] = config.Read(name, wxString());
    wxArrayString groups;
    // The group names are gathered before the descent, because the recursive call changes the
    // current path that GetNextGroup works on.
    for (bool more = config.GetFirstGroup(name, cookie); more; more = config.GetNextGroup(name, cookie))
        groups.push_back(name);
    for (const wxString& group : groups)
    {
        // The ending slash records the group itself, so an empty group counts in the comparison
        // and "/Table/" cannot collide with an entry "/Table".
        entries[path + "/" + group + "/"] = wxString();
        CollectConfigFuzzEntries(config, path + "/" + group, entries, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    wxString message;
    std::unique_ptr<wxFileConfig> config = qmReadConfigStream(in, "fuzz.ini", &message);
    if (!config)
    {
        // A refusal must come with a reason: no configuration and no message is a failure.
        if (message.empty())
            abort();
        return 0;
    }
    ConfigFuzzEntries entries;
    CollectConfigFuzzEntries(*config, wxString(), entries, 0);

    qmGrowingMemoryOutputStream out;
    if (!config->Save(out, wxConvUTF8))
        return 0;
    const std::string saved = qmFuzzCollect(out);
    wxMemoryInputStream again(saved.data(), saved.size());
    std::unique_ptr<wxFileConfig> reread = qmReadConfigStream(again, "saved.ini", &message);
    if (!reread)
    {
        fprintf(stderr, "a file that was read does not read back once saved: %s\n", (const char*)message.utf8_str());
        abort();
    }
    ConfigFuzzEntries rereadEntries;
    CollectConfigFuzzEntries(*reread, wxString(), rereadEntries, 0);
    if (rereadEntries != entries)
    {
        fprintf(stderr, "a saved settings file reads back different\n");
        abort();
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("groups", "top=1\n[Table]\nTableName=Captions\n[Strings]\nString0_Name=a b\n"
                                 "String0_Value=\"quoted \\\" value\"\n; comment\n[Deep/Er]\nx=\\ttab\n");
    seeds.emplace_back("utf8", "[Gruppe]\nSchl\xC3\xBCssel=Caf\xC3\xA9\n");
    seeds.emplace_back("repeated-group", "[a]\nk=1\n[b]\nj=2\n[a]\nm=3\n");
    seeds.emplace_back("empty-key", "[a]\n=v\n");
}
