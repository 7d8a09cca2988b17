// Feeds bytes to the stored-record reader; a record it accepts must write out and read back to the same
// bytes.
#include "fuzzsupport.h"
#include "recorddb/database.h"

#include <wx/mstream.h>

#include <cstdlib>

namespace
{
std::string RecordFuzzWrite(const wbRecord& record)
{
    qmGrowingMemoryOutputStream out;
    if (!wbWriteRecordValues(record, out))
        return std::string();
    return qmFuzzCollect(out);
}

bool RecordFuzzRead(wbRecord& record, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return wbReadRecordValues(record, in);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wbRecord first;
    if (!RecordFuzzRead(first, std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    const std::string written = RecordFuzzWrite(first);
    if (written.empty())
        return 0; // a value whose type has no writer
    wbRecord second;
    if (!RecordFuzzRead(second, written) || RecordFuzzWrite(second) != written)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wbRecord record;
    record.SetValue("character-name", wxString::FromUTF8("Zo\xC3\xAB"));
    record.SetValue("age", 41L);
    record.SetValue("cast", true);
    record.SetValue("height", 1.75);
    seeds.emplace_back("record", RecordFuzzWrite(record));
    seeds.emplace_back("empty-record", RecordFuzzWrite(wbRecord()));
}
