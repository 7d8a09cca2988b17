// Unpacks bytes as a tar archive into a private folder and checks that nothing landed outside it.
#include "archiveextract.h"
#include "fuzzsupport.h"
#include "foundation/files/archives.h"
#include "../tests/foundation/files/rawarchives.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qmFuzzExtractChecked(data, size, "in.tar", [](const wxString& archive, const wxString& folder) {
        return wxExtractTarArchive(archive, folder);
    });
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.push_back({"plain", qmBuildTar({{"dir", "", false, true}, {"dir/a.txt", "alpha"}, {"b.txt", std::string(700, 'b')}})});
    seeds.push_back({"climbing", qmBuildTar({{"../x.txt", "up"}, {"ok/../../../y.txt", "up"}})});
    seeds.push_back({"absolute", qmBuildTar({{"/tmp/qm-fuzz-absolute.txt", "abs"}})});
    seeds.push_back({"link", qmBuildTar({{"link", "..", true}, {"link/through.txt", "via"}})});
}
