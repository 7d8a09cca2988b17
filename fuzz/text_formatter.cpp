// Feeds bytes, as the UTF-8 text of a card, to the tag-language formatter: parsed, then written in every
// report kind and into a rich-text buffer.
#include "fuzzsupport.h"
#include "foundation/files/datastreams.h"
#include "outline/reports/textformatter.h"

#include <wx/richtext/richtextbuffer.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Card text reaches the formatter through the program's checked decoding, never as code points
    // that name no character.
    const wxString text = wxStringFromUTF8Checked(reinterpret_cast<const char*>(data), size);
    qmTextFormatter formatter(text, wxS("PW Dialogue"));
    if (formatter.ParseText())
        for (int kind = 1; kind <= 3; ++kind)
            formatter.GetFormattedText(kind, 4);
    wxRichTextBuffer buffer;
    formatter.ToRichText(buffer);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("bold", "<b>Bold</b> text");
    seeds.emplace_back("mixed", "A <i>quiet</i> <u>word</u>\r\n\r\n<center>THE END</center>\tnow & then");
    seeds.emplace_back("breaks", "one<br>two<p>three</p><tab/>\"quoted\" a < b > c");
    seeds.emplace_back("typographic", "\xE2\x80\x9Chi\xE2\x80\x9D \xE2\x80\x98ok\xE2\x80\x99 \xE2\x80\x93 <b><i>x</i></b>");
    seeds.emplace_back("plain", "No markup at all\nJust lines\n");
}
