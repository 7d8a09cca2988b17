// Feeds bytes to the bullet symbol table reader; what it accepts must write and read back equal.
#include "fuzzsupport.h"
#include "richtext/bulletinfo.h"

#include <wx/mstream.h>

#include <cstdlib>

// Reads a bullet table from the input, writes it and reads it again; input the reader refuses ends
// the run quietly, while a failure after that aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    wxBulletInfo info;
    if (!info.Read(in))
        return 0;
    qmGrowingMemoryOutputStream out;
    if (!info.Write(out))
        abort();
    const std::string bytes = qmFuzzCollect(out);
    wxMemoryInputStream again(bytes.data(), bytes.size());
    wxBulletInfo reread;
    // The symbol names are compared on their own, in addition to the table's equality operator.
    if (!reread.Read(again) || !(reread == info) || reread.GetSymbolNames() != info.GetSymbolNames())
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxBulletInfo standard;
    qmGrowingMemoryOutputStream out;
    standard.Write(out);
    seeds.emplace_back("standard-symbols", qmFuzzCollect(out));

    wxBulletInfo none;
    // The first seed is a table just as constructed; this one is cleared before writing.
    none.Clear();
    qmGrowingMemoryOutputStream empty;
    none.Write(empty);
    seeds.emplace_back("no-symbols", qmFuzzCollect(empty));
}
