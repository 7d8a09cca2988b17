// Feeds bytes, long enough to nest deeply (see xml_nesting.args), to every reader of XML text from
// outside that builds the toolkit's tree: the checked reader itself, rich-text XML to plain text and into
// a buffer, the namespace flattening, a project in XML form and the re-saving of an XML file as UTF-8.
// Whatever the checked reader lets through must nest no deeper than its limit, counted on the tree.
#include "fuzzsupport.h"
#include "foundation/encodings/encodingdetect.h"
#include "foundation/files/checkedxml.h"
#include "foundation/files/textfiles.h"
#include "projects/project.h"
#include "richtext/worditerator.h"
#include "richtext/xmltext.h"
#include "workfolder.h"

#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
int XmlNestingFuzzTreeDepth(const wxXmlNode* root)
{
    int deepest = 0;
    std::vector<std::pair<const wxXmlNode*, int>> pending;
    if (root)
        pending.emplace_back(root, 1);
    while (!pending.empty())
    {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        deepest = std::max(deepest, depth);
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            pending.emplace_back(child, depth + 1);
    }
    return deepest;
}

std::string XmlNestingFuzzNested(int depth, const std::string& name)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    for (int i = 0; i < depth; ++i)
        xml += "<" + name + ">";
    for (int i = 0; i < depth; ++i)
        xml += "</" + name + ">";
    return xml;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::string whole(bytes, size);
    {
        wxXmlDocument document;
        if (wxLoadXmlChecked(document, bytes, size) && XmlNestingFuzzTreeDepth(document.GetRoot()) > qmXML_MAX_DEPTH)
        {
            fprintf(stderr, "the checked reader let a tree deeper than its limit through\n");
            abort();
        }
    }
    const wxString text = wxString::FromUTF8(bytes, size);
    RichTextXmlToPlainText(text);
    {
        wxRichTextBuffer buffer;
        wxRichTextXMLHandler handler;
        wxMemoryInputStream in(data, size);
        wxLoadRichTextXmlChecked(handler, buffer, in);
    }
    {
        wxString flattened = text;
        FlattenXmlNamespaces(flattened);
    }
    {
        pmProject project;
        project.ReadXmlBytes(whole);
    }
    const std::string path = qmFuzzWorkFolder("xml_nesting") + "/in.xml";
    if (!qmFuzzWriteFile(path, whole))
        abort();
    wxResaveXmlFileAsUtf8(wxString::FromUTF8(path.c_str()));
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    // Nesting just within the limit, rich text and a project, each small enough to grow.
    seeds.emplace_back("nested-at-limit", XmlNestingFuzzNested(qmXML_MAX_DEPTH, "a"));
    seeds.emplace_back("richtext", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
                                   "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout><paragraph><text>words</text>"
                                   "</paragraph></paragraphlayout></richtext>");
    seeds.emplace_back("project", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<veltrane-project><header/><documents>"
                                  "<document><string name=\"type\">folder</string><string name=\"title\">Top</string>"
                                  "</document></documents></veltrane-project>");
}
