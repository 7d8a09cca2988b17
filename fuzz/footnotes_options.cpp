// Feeds bytes to the notes options reader; options it reads whole must write and read back the same.
#include "fuzzsupport.h"
#include "richtext/objects/footnotekind.h"

#include <cstdlib>

// Reads options, writes them and reads them again, comparing the two option objects and not their
// bytes. Input the reader refuses ends the run early without a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    wxRichTextFootnotesInfo options;
    if (!options.Read(in))
        return 0;
    qmGrowingMemoryOutputStream out;
    if (!options.Write(out))
        abort();
    const std::string bytes = qmFuzzCollect(out);
    wxMemoryInputStream again(bytes.data(), bytes.size());
    wxRichTextFootnotesInfo reread;
    // The document id has its own comparison, so a change to it is caught whatever IsSameAs
    // covers.
    if (!reread.Read(again) || !reread.IsSameAs(options) || reread.m_endnotesDocId != options.m_endnotesDocId)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxRichTextFootnotesInfo defaults;
    qmGrowingMemoryOutputStream out;
    defaults.Write(out);
    seeds.emplace_back("defaults", qmFuzzCollect(out));

    // Sets text, a flag, a number and two rule fields, with a dash of three UTF-8 bytes in the
    // title, giving the fuzzer a second starting point beside the defaults.
    wxRichTextFootnotesInfo changed;
    changed.m_title = wxString::FromUTF8("Notes \xE2\x80\x94 end");
    changed.m_asideMarkup = true;
    changed.m_endnotesDocId = 42;
    changed.m_rule.m_colour = wxS("#336699");
    changed.m_rule.m_style = 6;
    qmGrowingMemoryOutputStream changedOut;
    changed.Write(changedOut);
    seeds.emplace_back("changed", qmFuzzCollect(changedOut));
}
