// Feeds bytes as the resource archive that holds the name generator's three name lists: the reading ends,
// a list comes only from an entry read whole, and a damaged list is named.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "books/aids/namegenerator.h"
#include "../tests/foundation/files/rawarchives.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string archive = qmFuzzWorkFolder("name-lists") + "/quillmere.bin";
    qmFuzzWriteFile(archive, data, size);
    qmNameGeneratorData names;
    const bool whole = names.Load(wxString::FromUTF8(archive));
    if (whole != names.m_damagedList.empty())
        abort();
    for (const wxArrayString* list : {&names.m_maleNames, &names.m_femaleNames, &names.m_surnames})
        for (const wxString& name : *list)
            if (name.empty())
                abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("lists", qmBuildZip({{"Resources/malenames.txt", "ADAM\nBEN\r\n\n"},
                                            {"Resources/femalenames.txt", "\xEF\xBB\xBF" "cora\nR\xC3\x98NNING\n"},
                                            {"Resources/surnames.txt", "o'brien\rQUILL"}}));
    seeds.emplace_back("surnames-only", qmBuildZip({{"Resources/surnames.txt", "Mere\n"}}));
    seeds.emplace_back("other-entries", qmBuildZip({{"resources/surnames.txt", "wrong case\n"}, {"x", "y"}}));
}
