// Feeds bytes as a downloaded update index and as a package description: the guarded settings reader,
// then the package names (each must be a plain file name of an accepted kind) and the description's
// fields.
#include "fuzzsupport.h"
#include "foundation/files/configfile.h"
#include "updates/distribution.h"

#include <wx/arrstr.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    std::unique_ptr<wxFileConfig> config = qmReadConfigStream(in, "distributions_v2.inf");
    if (!config)
        return 0;
    wxArrayString names;
    wxReadDistributionIndex(*config, "exe;tar.gz;dmg;deb;rpm", names);
    for (const wxString& name : names)
        if (!wxIsPlainPackageName(name))
            abort();
    wxDistribution distribution;
    distribution.Read(*config, "Info");
    distribution.GetDescription(0x017E);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("no-group", "[Other]\nD1=a.exe\n");
    seeds.emplace_back("empty-group", "[Distributions]\n");
    seeds.emplace_back("twice", "[Distributions]\nD1=a.exe\nD2=a.exe\nD3=gone.rpm\nD4=c.zip\n");
    seeds.emplace_back("key-order", "[distributions]\nD2=a.exe\nD10=b.deb\n");
    seeds.emplace_back("hostile", "[Distributions]\nD1=../x.exe\nD2=/tmp/x.exe\nD3=a/b.exe\nD4=a.exe\n");
    seeds.emplace_back("info-location", "[Info]\nName=A\nVersion=2.50\nPlatform=Linux\nUnicode=1\nBits=64\n"
                                        "Location=http://elsewhere/evil.exe\n");
    seeds.emplace_back("info-no-unicode", "[Info]\nName=Q\n");
    seeds.emplace_back("info-no-name", "[Info]\nVersion=2.5\n");
}
