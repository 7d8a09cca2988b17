// Feeds bytes to the string-table list reader; what it accepts must write and read back equal.
#include "fuzzsupport.h"
#include "values/stringtable.h"

#include <wx/mstream.h>

#include <cstdlib>

// An accepted list is written to memory, read into a fresh object and compared with the first.
// Input the reader refuses is a normal end, whereas a failed write, a refused second read or a
// difference aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    wxStringTables tables;
    if (!tables.Read(in))
        return 0;
    qmGrowingMemoryOutputStream out;
    if (!tables.Write(out))
        abort();
    const std::string bytes = qmFuzzCollect(out);
    wxMemoryInputStream again(bytes.data(), bytes.size());
    wxStringTables reread;
    if (!reread.Read(again) || !reread.Equals(tables))
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxStringTables tables;
    wxStringTable captions("Captions");
    captions.SetValue("b", "second");
    captions.SetValue("A", "first");
    captions.SetValue(wxString::FromUTF8("caf\xC3\xA9"), "");
    tables.Add(captions);
    wxStringTable ordered("Ordered");
    // Sorting is switched off before the values go in, and z is set ahead of y, so the names
    // arrive out of alphabetical order.
    ordered.SetSortable(false);
    ordered.SetValue("z", "1");
    ordered.SetValue("y", "2");
    tables.Add(ordered);
    qmGrowingMemoryOutputStream out;
    tables.Write(out);
    seeds.emplace_back("two-tables", qmFuzzCollect(out));

    // A list without tables must also give a readable seed.
    wxStringTables none;
    qmGrowingMemoryOutputStream empty;
    none.Write(empty);
    seeds.emplace_back("no-tables", qmFuzzCollect(empty));
}
