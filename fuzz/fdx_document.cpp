// Feeds bytes to the Final Draft XML document reader as a file's contents. What it accepts is saved,
// loaded and saved again, and the two saves must agree byte for byte. Its content then goes through card
// text and back, as the outline import and export take it: a typed paragraph may come back with no layout
// attribute of its own that its file did not give it.
#include "fuzzsupport.h"
#include "fdx/document.h"
#include "fdx/conversion/richtextconversion.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace
{
std::string FuzzDocumentSave(FDXDocument& document)
{
    qmGrowingMemoryOutputStream out;
    if (!document.Save(out))
        abort();
    return qmFuzzCollect(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    FDXDocument document;
    if (!document.Load(in))
        return 0;
    const std::string saved = FuzzDocumentSave(document);
    wxMemoryInputStream again(saved.data(), saved.size());
    FDXDocument reread;
    if (!reread.Load(again) || FuzzDocumentSave(reread) != saved)
        abort();

    wxRichTextStyleSheet sheet;
    FDXStyleSheetFromElementSettings(document.ElementSettings, &sheet, document.PageMargins);
    FDXScriptNoteList notes;
    int counter = 1;
    wxRichTextBuffer buffer;
    for (size_t i = 0; i < document.Content.GetCount(); ++i)
    {
        const FDXParagraph& original = document.Content.Item(i);
        auto* paragraph = new wxRichTextParagraph(&buffer);
        buffer.AppendChild(paragraph);
        FDXToRichText(original, *paragraph, document.PageMargins, &sheet, &notes, &counter);
        FDXParagraph back;
        FDXFromRichText(*paragraph, back, document.PageMargins);
        if (!original.Type.empty() && (back.SpecAttributes & ~original.SpecAttributes) != 0)
            abort();
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    FDXDocument fresh;
    seeds.emplace_back("new-document", FuzzDocumentSave(fresh));

    // The hand-made fixtures and the real sample file.
    const wxString folder = wxFileName(__FILE__).GetPath() + "/../tests/data/fdx/";
    for (const char* name : {"foreign.fdx", "scripttool-sample-06.fdx"})
    {
        std::ifstream in((folder + name).utf8_string(), std::ios::binary);
        seeds.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }

    // A parenthetical that moves its left indent but keeps its element's hanging first line.
    seeds.emplace_back("parenthetical-left-indent",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft DocumentType=\"Script\" Version=\"1\">"
                       "<Content><Paragraph Type=\"Parenthetical\" LeftIndent=\"3.50\"><Text>(quietly)</Text>"
                       "</Paragraph><Paragraph Type=\"Action\" Alignment=\"Center\" SpaceBefore=\"12\"><Text>A</Text>"
                       "</Paragraph></Content><ElementSettings Type=\"Parenthetical\"><FontSpec Font=\"Courier Final "
                       "Draft\" Size=\"12\"/><ParagraphSpec Alignment=\"Left\" FirstIndent=\"-0.10\" LeftIndent=\"3.00\" "
                       "RightIndent=\"5.50\" SpaceBefore=\"0\" Spacing=\"1\" StartsNewPage=\"No\"/></ElementSettings>"
                       "<ElementSettings Type=\"Action\"><ParagraphSpec Alignment=\"Left\" FirstIndent=\"0.00\" "
                       "LeftIndent=\"1.25\" RightIndent=\"7.25\" SpaceBefore=\"12\"/></ElementSettings></FinalDraft>\n");

    std::string nested = "<FinalDraft><Content><Paragraph>";
    for (int i = 0; i < 80; ++i)
        nested += "<ScriptNote><Paragraph>";
    seeds.emplace_back("deeply-nested", nested);
}
