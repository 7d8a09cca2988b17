// Feeds bytes as a distribution archive found in a folder (the version file taken out of the zip) or, by
// the first byte, as the ".inf" version file beside it: the archives are gathered into distributions as
// the installer's web source does, and the private folder of the copied version files must be gone after.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "updates/distribution.h"
#include "updates/installerwizard.h"
#include "../tests/foundation/files/rawarchives.h"

#include <wx/filename.h>

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const std::string folder = qmFuzzWorkFolder("version-files");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    const std::string archive = folder + "/Quillmere-2.5.zip";
    if (data[0] & 1)
    {
        // The version file beside an archive that holds none.
        qmFuzzWriteFile(archive, qmBuildZip({{"readme.txt", "no version here"}}));
        qmFuzzWriteFile(archive + ".inf", data + 1, size - 1);
    }
    else
        qmFuzzWriteFile(archive, data + 1, size - 1);

    wxDistributionArray distributions;
    qmGatherArchiveDistributions(wxString::FromUTF8(folder), distributions);
    for (size_t i = 0; i < distributions.GetCount(); ++i)
    {
        if (distributions[i].m_location != wxString::FromUTF8(archive))
            abort();
        distributions[i].GetDescription(0x0136);
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const std::string info = "[Info]\nName=Quillmere\nVersion=2.50\nPlatform=Linux\nUnicode=1\nBits=64\n";
    seeds.emplace_back("inside", std::string(1, '\0') + qmBuildZip({{"Quillmere/version.inf", info}, {"a.txt", "x"}}));
    seeds.emplace_back("inside-root", std::string(1, '\0') + qmBuildZip({{"version.inf", info}}));
    seeds.emplace_back("climbing", std::string(1, '\0') + qmBuildZip({{"../version.inf", info}}));
    seeds.emplace_back("beside", std::string(1, '\1') + info);
    seeds.emplace_back("beside-no-name", std::string(1, '\1') + "[Info]\nVersion=9\n");
}
