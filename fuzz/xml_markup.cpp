// Feeds bytes to the small HTML and XML parser as a file's contents, with both container rules,
// writes every tree back out and parses that again, and walks every group and entry of the XML
// configuration store read from the same bytes.
#include "fuzzsupport.h"
#include "projects/htmlparser.h"
#include "projects/xmlconfig.h"

#include <wx/log.h>
#include <wx/mstream.h>

namespace
{
void ParseAndRewriteMarkup(pmSimpleHtmlParser& parser, const uint8_t* data, size_t size)
{
    parser.ParseBytes(reinterpret_cast<const char*>(data), size);
    qmGrowingMemoryOutputStream out;
    parser.Write(out);
    const std::string written = qmFuzzCollect(out);
    parser.ParseBytes(written.data(), written.size());
}
void WalkConfigGroup(pmXMLConfig& config, int depth)
{
    wxString name;
    long index = 0;
    for (bool more = config.GetFirstEntry(name, index); more; more = config.GetNextEntry(name, index))
    {
        wxString text;
        long number = 0;
        double real = 0;
        bool flag = false;
        config.Read(name, &text);
        config.Read(name, &number);
        config.Read(name, &real);
        config.Read(name, &flag);
        config.GetEntryType(name);
    }
    config.GetNumberOfEntries(true);
    config.GetNumberOfGroups(true);
    if (depth > 8)
        return;
    wxArrayString groups;
    index = 0;
    for (bool more = config.GetFirstGroup(name, index); more; more = config.GetNextGroup(name, index))
        groups.push_back(name);
    const wxString here = config.GetPath();
    for (const wxString& group : groups)
    {
        config.SetPath(here + "/" + group);
        WalkConfigGroup(config, depth + 1);
        config.SetPath(here.empty() ? "/" : here);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    pmSimpleHtmlParser base;
    ParseAndRewriteMarkup(base, data, size);
    pmXMLHelperParser helper;
    ParseAndRewriteMarkup(helper, data, size);

    wxMemoryInputStream stream(data, size);
    pmXMLConfig config(stream);
    WalkConfigGroup(config, 0);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    pmXMLHelperParser config;
    config.ParseString("<?xml version=\"1.0\" ?>\n<path name=\"General\"><value name=\"Width\" type=\"Integer\">100</value>"
                       "<path name=\"Sub\"><value name=\"Name\" type=\"string\">a&lt;b</value></path></path>");
    qmGrowingMemoryOutputStream out;
    config.Write(out);
    seeds.emplace_back("config", qmFuzzCollect(out));
    seeds.emplace_back("html", "<!DOCTYPE html><html><body class='x' checked 5><p>a<p>b<br/><!-- c -->&amp;</body></html>");
    seeds.emplace_back("utf16", std::string("\xFF\xFE<\0a\0>\0", 8));
    seeds.emplace_back("latin1", "<path name=\"Caf\xE9\">\r\n</path >\r\n");
}
