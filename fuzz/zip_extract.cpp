// Unpacks bytes as a zip archive into a private folder and checks that nothing landed outside it.
#include "archiveextract.h"
#include "fuzzsupport.h"
#include "foundation/files/archives.h"
#include "../tests/foundation/files/rawarchives.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qmFuzzExtractChecked(data, size, "in.zip", [](const wxString& archive, const wxString& folder) {
        return wxExtractZipArchive(archive, folder);
    });
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.push_back({"plain", qmBuildZip({{"a.txt", "alpha"}, {"sub/", "", false, true}, {"sub/b.txt", "beta"}})});
    seeds.push_back({"utf8-name", qmBuildZip({{"Kapitel/\xC3\x9C" "bersicht.txt", "text"}})});
    seeds.push_back({"climbing", qmBuildZip({{"../x.txt", "up"}, {"ok/../../../y.txt", "up"}, {"..\\z.txt", "up"}})});
    seeds.push_back({"absolute", qmBuildZip({{"/tmp/qm-fuzz-absolute.txt", "abs"}, {"C:\\x.txt", "drive"}})});
    seeds.push_back({"link", qmBuildZip({{"link", "..", true}, {"link/through.txt", "via"}})});
    seeds.push_back({"empty", qmBuildZip({})});
}
