// Feeds bytes to the Final Draft XML document reader as a file's contents. What it accepts is saved,
// loaded and saved again, and the two saves must agree byte for byte.
#include "fuzzsupport.h"
#include "fdx/document.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace
{
std::string FuzzDocumentSave(FDXDocument& document)
{
    wxMemoryOutputStream out;
    if (!document.Save(out))
        abort();
    return qmFuzzCollect(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    FDXDocument document;
    if (!document.Load(in))
        return 0;
    const std::string saved = FuzzDocumentSave(document);
    wxMemoryInputStream again(saved.data(), saved.size());
    FDXDocument reread;
    if (!reread.Load(again) || FuzzDocumentSave(reread) != saved)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    FDXDocument fresh;
    seeds.emplace_back("new-document", FuzzDocumentSave(fresh));

    // The hand-made fixtures and the real sample file.
    const wxString folder = wxFileName(__FILE__).GetPath() + "/../tests/data/fdx/";
    for (const char* name : {"foreign.fdx", "scripttool-sample-06.fdx"})
    {
        std::ifstream in((folder + name).utf8_string(), std::ios::binary);
        seeds.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }

    std::string nested = "<FinalDraft><Content><Paragraph>";
    for (int i = 0; i < 80; ++i)
        nested += "<ScriptNote><Paragraph>";
    seeds.emplace_back("deeply-nested", nested);
}
