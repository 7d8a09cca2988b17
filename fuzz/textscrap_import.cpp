// Feeds bytes to a text scrap's Import as the file the writer picked: the editor loads it by type through
// the program's registered rich-text handlers, which choose by the file's extension (rich-text XML for
// ".xml", plain text for ".txt"). What loads gives its text; a refused file leaves the text it had.
#include "fuzzsupport.h"
#include "richtext/xmltext.h"
#include "workfolder.h"

#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>

#include <cstdio>
#include <cstdlib>

namespace
{
void TextScrapImportFuzzLoad(const std::string& path, const uint8_t* data, size_t size)
{
    if (!qmFuzzWriteFile(path, data, size))
        abort();
    wxRichTextBuffer buffer;
    buffer.AddParagraph(wxS("kept"));
    const wxString before = buffer.GetText();
    if (buffer.LoadFile(wxString::FromUTF8(path.c_str()), wxRICHTEXT_TYPE_ANY))
        buffer.GetText();
    else if (path.size() > 4 && path.compare(path.size() - 4, 4, ".xml") == 0 &&
             !wxRichTextXmlIsSound(reinterpret_cast<const char*>(data), size) && buffer.GetText() != before)
    {
        fprintf(stderr, "a refused file changed the text\n");
        abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = [] {
        qmInstallRichTextFileHandlers();
        return true;
    }();
    (void)installed;
    wxLogNull quiet;
    const std::string folder = qmFuzzWorkFolder("textscrap_import");
    TextScrapImportFuzzLoad(folder + "/import.xml", data, size);
    TextScrapImportFuzzLoad(folder + "/import.txt", data, size);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxArrayString lines;
    lines.Add(wxS("First paragraph"));
    lines.Add(wxString::FromUTF8("Caf\xC3\xA9 & <tags>"));
    seeds.emplace_back("two-paragraphs",
                       std::string(AppendParagraphsToXML(wxString(), lines, wxS("Normal"), nullptr).utf8_str()));
    seeds.emplace_back("plain", "Plain words\nin two lines\n");
}
