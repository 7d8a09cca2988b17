// Feeds text to the readers of rich-text XML held in strings, the namespace flattening and the
// hexadecimal decoders. Whatever loads must take appended paragraphs and give them back as plain text.
#include "fuzzsupport.h"
#include "richtext/textutilities.h"
#include "richtext/worditerator.h"
#include "richtext/xmltext.h"

#include <wx/richtext/richtextbuffer.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    wxRichTextDecodeHexString(text);
    wxRichTextDecodeHexString16(text);
    GetFirstToken(text);

    wxString flattened = text;
    FlattenXmlNamespaces(flattened);

    const wxString plain = GetPlainTextFromXML(text);
    if (!text.StartsWith(wxS("<?xml")) && plain != text)
        abort();
    wxArrayString lines;
    lines.Add(wxS("appended line"));
    const wxString appended = AppendParagraphsToXML(text, lines, wxS("Body"), nullptr);
    if (appended != text && !GetPlainTextFromXML(appended).EndsWith(wxS("appended line")))
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxArrayString lines;
    lines.Add(wxS("First paragraph"));
    lines.Add(wxString::FromUTF8("Caf\xC3\xA9 & <tags>"));
    seeds.emplace_back("two-paragraphs", std::string(AppendParagraphsToXML(wxString(), lines, wxS("Normal"), nullptr).utf8_str()));
    seeds.emplace_back("namespaces", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:doc xmlns:w=\"urn:w\" xmlns=\"urn:d\">"
                                     "<w:p>text</w:p></w:doc>");
    seeds.emplace_back("hex", "48690048006");
    seeds.emplace_back("css", "  body{ color: red }");
}
