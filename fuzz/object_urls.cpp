// Feeds text to the readers of embedded objects: the "object:" URL, the link target and the hexadecimal
// "Content" form. What the URL and link readers accept must write and read back to the same result; the
// content reader must only never fail on anything.
#include "fuzzsupport.h"
#include "richtext/objects/bufferobjectinfo.h"
#include "richtext/objects/linkinfo.h"
#include "richtext/objects/specialobject.h"

#include <cstdlib>

namespace {

wxString FuzzObjectPairs(const wxRichTextSpecialObject& obj)
{
    wxString pairs;
    for (size_t i = 0; i < obj.GetProperties().GetCount(); ++i)
    {
        const wbProperty* property = obj.GetProperties().GetNthProperty(static_cast<int>(i));
        pairs << property->GetName() << wxS("\x01") << property->GetValueString() << wxS("\x02");
    }
    return pairs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);

    wxRichTextSpecialObject obj;
    if (obj.ParseURL(text))
    {
        const wxString url = obj.MakeURL();
        wxRichTextSpecialObject again;
        if (!again.ParseURL(url) || FuzzObjectPairs(again) != FuzzObjectPairs(obj) || again.MakeURL() != url)
            abort();
    }

    wxRichTextLinkInfo link;
    link.Parse(text);
    const wxString target = link.MakeTarget();
    if (wxRichTextLinkInfo(target).MakeTarget() != target)
        abort();

    for (int version = 0; version <= 1; ++version)
    {
        wxRichTextBufferObjectInfo info;
        info.SetContentVersion(version);
        info.SetContentFromXml(text);
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxRichTextSpecialObject note;
    note.SetType(wxS("footnote"));
    note.SetPropertyString(wxS("Citation"), wxS("1"));
    note.SetPropertyString(wxS("Path"), wxS("C:\\it's"));
    wxRichTextBufferObjectInfo content;
    wxRichTextBuffer buffer;
    buffer.AddParagraph(wxS("The note's text."));
    content.SetContentCopy(&buffer);
    content.WriteContentProperties(note);
    seeds.emplace_back("footnote", std::string(note.MakeURL().utf8_str()));
    seeds.emplace_back("loose-grammar", "object: a = 'x';b=c;d='unterminated \\");
    seeds.emplace_back("link-target", "chapter2.html;bookmark:scene4;epubtype:noteref;linkstyle:A;charstyle:B");
    seeds.emplace_back("content-only", std::string(content.GetContentXml().utf8_str()));
}
