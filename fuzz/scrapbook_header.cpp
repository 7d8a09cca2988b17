// Feeds text to the scrapbook's header values as the project file reader hands them over: the bytes,
// decoded as the reader decodes strings, become the "style_sheet" hex text (decoded into a style sheet),
// the "user_name" and the "copyright_string" of a scrapbook.
#include "fuzzsupport.h"
#include "projects/project.h"
#include "richtext/defaultstylesheet.h"
#include "scrapbook/scrapbookmodule.h"

#include <wx/log.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/variant.h>

#include <cstdlib>

namespace
{
class ScrapbookHeaderFuzzProject : public pmProject
{
public:
    ScrapbookHeaderFuzzProject() : pmProject(false) {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    qmModule module;
    ScrapbookHeaderFuzzProject project;
    module.InitProject(&project);
    qmModuleClientData* client = module.GetProjectClientData(&project);
    if (!client || !client->GetStyleSheet())
        abort();
    const size_t stylesBefore = client->GetStyleSheet()->GetParagraphStyleCount();
    for (const wxChar* name : {wxT("style_sheet"), wxT("user_name"), wxT("copyright_string")})
    {
        wxVariant value(text, name);
        if (!module.ReadProjectAttribute(&project, value))
            abort();
    }
    // A value that does not decode whole leaves the default sheet as it was.
    wxRichTextStyleSheet probe;
    if (!qmDecodeStyleSheetHex(text, probe) && client->GetStyleSheet()->GetParagraphStyleCount() != stylesBefore)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxRichTextStyleSheet sheet;
    CreateDefaultStyleSheet(&sheet, 12);
    wxString hex;
    if (qmEncodeStyleSheetHex(sheet, hex))
        seeds.emplace_back("default-sheet", std::string(hex.utf8_str()));
    wxRichTextStyleSheet empty;
    if (qmEncodeStyleSheetHex(empty, hex))
        seeds.emplace_back("empty-sheet", std::string(hex.utf8_str()));
    seeds.emplace_back("name", "Ann Example");
}
