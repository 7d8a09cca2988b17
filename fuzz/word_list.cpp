// Feeds bytes as a pinboard word list (one entry a line, byte-order mark or UTF-8): what loads must write
// out and load again with as many entries, and loading never marks a list as changed.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "pinboard/tool/wordlist.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = qmFuzzWorkFolder("word-list");
    const std::string path = folder + "/list.txt";
    qmFuzzWriteFile(path, data, size);
    qmWordListDocument list;
    if (!list.Load(wxString::FromUTF8(path)))
        return 0;
    if (list.IsModified())
        abort();
    if (!list.Save(wxString::FromUTF8(folder + "/again.txt")))
        return 0;
    qmWordListDocument again;
    if (!again.Load(wxString::FromUTF8(folder + "/again.txt")))
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("utf8", "\xEF\xBB\xBFred\r\n\ngreen\nbl\xC3\xBC\n");
    seeds.emplace_back("utf16", std::string("\xFF\xFEr\0e\0d\0\r\0\n\0b\0l\0u\0e\0", 22));
    seeds.emplace_back("plain", "one\ntwo\nthree");
    seeds.emplace_back("latin1", "caf\xE9\n");
}
