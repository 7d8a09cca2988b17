// Feeds bytes to the tag-type list reader; what it accepts must write and read back equal.
#include "controls/tagtypes.h"
#include "fuzzsupport.h"

#include <wx/mstream.h>

#include <cstdlib>

namespace {

// Tags read from the input are written, read into a second manager and compared by position, so a
// changed order counts as a difference just like a changed name, description or colour. The writer
// helper serves both the check and the seeds, and aborts if writing fails.
bool TagTypesFuzzSame(const wxTagManager& a, const wxTagManager& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (size_t i = 0; i < a.GetCount(); ++i)
    {
        const wxTagType* x = a.GetTagType(i);
        const wxTagType* y = b.GetTagType(i);
        // Validity is compared first, so the RGB values are only consulted when both colours are
        // valid.
        if (x->GetName() != y->GetName() || x->GetDescription() != y->GetDescription() ||
            x->GetColour().IsOk() != y->GetColour().IsOk() ||
            (x->GetColour().IsOk() && x->GetColour().GetRGB() != y->GetColour().GetRGB()))
            return false;
    }
    return true;
}

std::string TagTypesFuzzWrite(const wxTagManager& manager)
{
    qmGrowingMemoryOutputStream out;
    if (!manager.Write(out))
        abort();
    return qmFuzzCollect(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    wxTagManager tags;
    if (!tags.Read(in))
        return 0;
    const std::string bytes = TagTypesFuzzWrite(tags);
    wxMemoryInputStream again(bytes.data(), bytes.size());
    wxTagManager reread;
    if (!reread.Read(again) || !TagTypesFuzzSame(tags, reread))
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxTagManager tags;
    tags.AddTagType(wxTagType("Urgent", "Needs work today", wxColour(255, 0, 0)));
    tags.AddTagType(wxTagType(wxString::FromUTF8("caf\xC3\xA9"), "no colour"));
    // Three different channels make an exchange visible: GetRGB gives 0xEFAB12 here, but 0x12ABEF
    // with red and blue swapped.
    tags.AddTagType(wxTagType("idea", "", wxColour(0x12, 0xAB, 0xEF)));
    seeds.emplace_back("three-tags", TagTypesFuzzWrite(tags));

    wxTagManager none;
    seeds.emplace_back("no-tags", TagTypesFuzzWrite(none));
}
