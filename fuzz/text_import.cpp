// Feeds bytes as a text file (and its script notes) to the text import into a fresh outline document.
// The first four bytes choose the preset: the method, the interpretation (any value, those the import
// does not know included), eight option flags and the character set; the rest is the text, and after a
// line "\f--notes--" the script notes. The screenplay parser alone has its own target (script_text); this
// one goes on into cards, sections, notes and the outline structure.
#include "fuzzsupport.h"
#include "outline/importexport/importpresets.h"
#include "outline/importexport/textimport.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace
{
const char kTextImportFuzzNotesMark[] = "\n\f--notes--\n";

void TextImportFuzzPreset(const uint8_t* head, qmPlotweaveImportPreset& preset)
{
    preset.SetImportMethod(head[0] % 3);
    preset.SetSummaryContentInterpretation(int(int8_t(head[1])) % 9);
    const uint8_t flags = head[2];
    preset.SetBlankLineSeparatesParagraph(flags & 0x01);
    preset.SetUseCardDelimiter(flags & 0x02);
    preset.SetCreateNewSheet(flags & 0x04);
    preset.SetLoadScriptNotes(flags & 0x08);
    preset.SetAddCharactersFromCues(flags & 0x10);
    preset.SetConvertCapitalsToTitleCase(flags & 0x20);
    preset.SetStripLocationTime(flags & 0x40);
    preset.SetActorsUnderSceneHeadings(flags & 0x80);
    preset.SetCardDelimiter((head[3] & 0x01) ? "---" : "");
    preset.SetSummaryMatchText((head[3] & 0x02) ? "SUMMARY" : "");
    preset.SetUseSceneHeadingMatch(head[3] & 0x04);
    preset.SetSceneHeadingMatchText("*SCENE*");
    preset.SetEncoding((head[3] & 0x08) ? "ISO-8859-1" : "");
    preset.SetRozudivid((head[3] & 0x10) ? "Story" : "");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Card text goes through the rich-text handler, whose fonts come from GTK.
    static const bool haveGtk = qmFuzzStartGtk();
    if (!haveGtk || size < 4)
        return 0;
    wxLogNull quiet;
    qmPlotweaveImportPreset preset("Fuzz");
    TextImportFuzzPreset(data, preset);
    const std::string rest(reinterpret_cast<const char*>(data) + 4, size - 4);
    const size_t mark = rest.find(kTextImportFuzzNotesMark);
    const std::string text = rest.substr(0, mark);
    const std::string notes = mark == std::string::npos ? std::string() : rest.substr(mark + sizeof(kTextImportFuzzNotesMark) - 1);

    qmPlotweaveDocument document;
    document.InitNewContents(wxDOC_NEW);
    wxMemoryInputStream in(text.data(), text.size());
    wxMemoryInputStream notesIn(notes.data(), notes.size());
    const bool intoExisting = preset.GetCreateNewSheet();
    wxString message;
    if (!ImportTextToOutline(in, "/fuzz/text.txt", mark == std::string::npos ? nullptr : &notesIn, intoExisting,
                             false, &document, preset, &message))
    {
        if (message.empty())
            abort();
        return 0;
    }
    // Every rozudivid holds its cards in column order, inside the level's columns.
    for (qmPlotweaveSheet* sheet : document.GetSheets().GetSheets())
        for (qmPlotweaveLevel* level : sheet->GetLevels())
            for (qmPlotweaveTrack* track : level->GetTracks())
            {
                int previous = -1;
                for (qmPlotweaveCard* card : track->GetCards())
                {
                    if (card->GetColumn() < previous || card->GetColumn() >= level->GetColumns().GetCount())
                        abort();
                    previous = card->GetColumn();
                }
            }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const wxString folder = wxFileName(__FILE__).GetPath() + "/../tests/data/import/";
    const auto read = [&folder](const char* name) {
        std::ifstream in((folder + name).utf8_string(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string script = read("harbour.txt");
    const std::string notes = read("harbour-notes.txt");
    const std::string prose = read("manuscript.txt");
    seeds.emplace_back("screenplay-notes", std::string("\x01\x00\x08\x00", 4) + script + kTextImportFuzzNotesMark + notes);
    seeds.emplace_back("screenplay-new-sheet", std::string("\x01\x00\x14\x00", 4) + script);
    seeds.emplace_back("prose-paragraphs", std::string("\x02\x00\x01\x00", 4) + prose);
    seeds.emplace_back("prose-alternate", std::string("\x02\x03\x01\x00", 4) + prose);
    seeds.emplace_back("prose-delimited", std::string("\x02\x01\x03\x01", 4) + "A\nB\n---\nC\n\nD\n---\n");
    seeds.emplace_back("prose-summary-lines", std::string("\x02\x04\x01\x02", 4) +
                                                  "intro\nSUMMARY one\nbody\n\nSUMMARY\nSUMMARY two\nmore\n");
    seeds.emplace_back("prose-unknown-interpretation", std::string("\x02\x07\x03\x01", 4) + prose);
}
