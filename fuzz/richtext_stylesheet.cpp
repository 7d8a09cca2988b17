// Feeds bytes to the style-sheet block reader that every tool's file uses (binary form); a block it accepts
// must write, and writing what was read must be stable across a second read.
#include "fuzzsupport.h"
#include "richtext/defaultstylesheet.h"
#include "richtext/stylerecords.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>

#include <cstdlib>

namespace {

bool StyleSheetFuzzRead(wxRichTextStyleSheet& sheet, const void* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    wxDataInputStream dataIn(in);
    return ReadStyleSheet(&sheet, in, dataIn);
}

std::string StyleSheetFuzzWrite(wxRichTextStyleSheet& sheet)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream dataOut(out);
    if (!WriteStyleSheet(&sheet, out, dataOut))
        abort();
    return qmFuzzCollect(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxRichTextStyleSheet first;
    if (!StyleSheetFuzzRead(first, data, size))
        return 0;
    const std::string written = StyleSheetFuzzWrite(first);
    wxRichTextStyleSheet second;
    if (!StyleSheetFuzzRead(second, written.data(), written.size()) || StyleSheetFuzzWrite(second) != written)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxRichTextStyleSheet empty;
    seeds.emplace_back("empty-sheet", StyleSheetFuzzWrite(empty));

    wxRichTextStyleSheet sheet;
    CreateDefaultStyleSheet(&sheet, 12);
    auto* emphasis = new wxRichTextCharacterStyleDefinition("Emphasis");
    wxRichTextAttr attr;
    attr.SetFontStyle(wxFONTSTYLE_ITALIC);
    attr.SetTextColour(*wxRED);
    attr.SetURL("bookmark:here");
    emphasis->SetStyle(attr);
    sheet.AddCharacterStyle(emphasis);
    seeds.emplace_back("default-sheet", StyleSheetFuzzWrite(sheet));
}
