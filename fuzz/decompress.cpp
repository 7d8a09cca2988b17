// Feeds bytes as a zlib or gzip file to the decompressor, which must report damage instead of writing a
// partial result over its destination.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "foundation/files/archives.h"

#include <wx/mstream.h>
#include <wx/zstream.h>

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string work = qmFuzzWorkFolder("decompress");
    const std::string in = work + "/in.gz";
    const std::string out = work + "/out";
    if (!qmFuzzWriteFile(in, data, size) || !qmFuzzWriteFile(out, "previous"))
        abort();
    if (!wxDecompressFile(in, out) && qmFuzzReadFile(out) != "previous")
    {
        fprintf(stderr, "a failed decompression changed its destination\n");
        abort();
    }
    return 0;
}

// Seeds: a text compressed in the zlib and the gzip form, and an empty one.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const std::string text = "Chapter one\nIt was a dark and stormy night; the rain fell in torrents.\n";
    const std::pair<const char*, int> forms[] = {{"zlib", wxZLIB_ZLIB}, {"gzip", wxZLIB_GZIP}};
    for (const auto& [name, flags] : forms)
        for (const std::string& body : {text, std::string()})
        {
            qmGrowingMemoryOutputStream buffer;
            {
                wxZlibOutputStream z(buffer, -1, flags);
                z.Write(body.data(), body.size());
                z.Close();
            }
            seeds.emplace_back(std::string(name) + (body.empty() ? "-empty" : "-text"), qmFuzzCollect(buffer));
        }
}
