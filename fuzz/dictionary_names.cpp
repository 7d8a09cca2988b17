// Feeds bytes to the reader of "dictionaries.txt". Every name and stem it takes stops at a comma and
// at a line end.
#include "fuzzsupport.h"
#include "spelling/dictionarymanager.h"

#include <wx/mstream.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    pvDictionaryNameTable table;
    if (!pvDictionaryManager::ReadDictionaryNames(in, table))
        return 0;
    for (const auto& entry : table)
    {
        if (entry.first.find_first_of(",\r\n") != wxString::npos || entry.second.find_first_of(",\r\n") != wxString::npos)
            abort();
    }
    return 0;
}

// Seeds: the file the program ships, and files with spaces around the comma, a third field, a
// byte-order mark, CR line ends and lines without a comma.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("shipped", "English (United Kingdom),en_GB\nEnglish (United States),en_US\n");
    seeds.emplace_back("spaced", "Deutsch (Deutschland), de_DE\r\nFran\xC3\xA7" "ais,fr_FR,extra\r\n");
    seeds.emplace_back("marked", "\xEF\xBB\xBFNorsk,nb_NO\rno comma\r\r,\n");
    seeds.emplace_back("utf16", std::string("\xFF\xFEN\0,\0s\0\n\0", 10));
}
