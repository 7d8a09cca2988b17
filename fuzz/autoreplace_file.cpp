// Feeds bytes to the auto-replace file reader; what it reads must write and read back the same.
#include "fuzzsupport.h"
#include "richtext/objects/autoreplace.h"

#include <wx/mstream.h>

#include <cstdlib>

namespace {

// Turns a database into bytes, the form in which databases are compared here. A run reads the
// input, writes it, reads those bytes into a second database and writes again; the two outputs
// must match. A failed write aborts, while seeds are being made as well.
std::string AutoReplaceFuzzBytes(const wxRichTextAutoReplaceDatabase& db)
{
    qmGrowingMemoryOutputStream out;
    if (!db.Write(out))
        abort();
    return qmFuzzCollect(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    wxRichTextAutoReplaceDatabase db;
    // The result is ignored on purpose of the check: whatever state a refused read leaves behind
    // must still write and read back, whereas the second read below has to succeed.
    db.Read(in);
    const std::string bytes = AutoReplaceFuzzBytes(db);
    wxMemoryInputStream again(bytes.data(), bytes.size());
    wxRichTextAutoReplaceDatabase reread;
    if (!reread.Read(again) || AutoReplaceFuzzBytes(reread) != bytes)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxRichTextAutoReplaceDatabase defaults;
    defaults.AddDefaults();
    seeds.emplace_back("defaults", AutoReplaceFuzzBytes(defaults));

    // Switches off auto-replace as a whole and one item by itself, and uses non-ASCII text, U+00BB
    // and U+2026.
    wxRichTextAutoReplaceDatabase custom;
    custom.GetProperties().SetSingleQuoteStartString(wxString());
    custom.GetProperties().SetDoubleQuoteStartString(wxString::FromUTF8("\xC2\xBB"));
    custom.GetProperties().SetAutoReplaceEnabled(false);
    wxRichTextAutoReplaceItem off(wxS("teh"), wxS("the"));
    off.SetEnabled(false);
    custom.AddItem(off);
    custom.AddItem(wxRichTextAutoReplaceItem(wxS("..."), wxString::FromUTF8("\xE2\x80\xA6")));
    seeds.emplace_back("custom", AutoReplaceFuzzBytes(custom));
}
