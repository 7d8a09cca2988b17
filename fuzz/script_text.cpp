// Feeds bytes as a screenplay text file to the line reader and the screenplay parser. The first byte
// chooses the character set and the preset's options, the rest is the file. Whatever the text, the parse
// must end, and its results must hang together: every card in its own column, acts over existing cards
// in order, no character twice.
#include "fuzzsupport.h"
#include "outline/importexport/importpresets.h"
#include "outline/importexport/scripttextparser.h"
#include "outline/importexport/textlines.h"
#include "scriptsnippets.h"

#include <wx/log.h>
#include <wx/textbuf.h>
#include <wx/memtext.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace
{
// One byte of option bits is translated in both directions: the fuzz entry turns it into a preset
// before parsing, and the seed function turns each snippet's preset back into a byte, so that a
// seed runs under the settings its snippet set up. The two translations must therefore change
// together, and new bit values would give inputs already stored another meaning. After the parse,
// the entry takes over the cards and checks cards, acts and characters in turn.
enum ScriptFuzzOption
{
    ScriptFuzzActors = 0x01,
    ScriptFuzzHeadingIndentation = 0x02,
    ScriptFuzzHeadingMatch = 0x04,
    ScriptFuzzKeepCapitals = 0x08,
    ScriptFuzzKeepLocationTime = 0x10,
    ScriptFuzzNoCharacters = 0x20,
    ScriptFuzzOtherIndentation = 0x40,
    ScriptFuzzWindows1252 = 0x80
};

// The Keep and No bits work in reverse, so a zero byte leaves title-casing, location-time
// stripping and characters from cues switched on. For example, 0x42 turns heading indentation on
// with a depth of 2, while 0x02 alone gives depth 0.
void ScriptFuzzApplyOptions(unsigned options, qmPlotweaveImportPreset& preset)
{
    preset.SetActorsUnderSceneHeadings(options & ScriptFuzzActors);
    preset.SetUseSceneHeadingIndentation(options & ScriptFuzzHeadingIndentation);
    preset.SetSceneHeadingIndentation((options & ScriptFuzzOtherIndentation) ? 2 : 0);
    preset.SetUseSceneHeadingMatch(options & ScriptFuzzHeadingMatch);
    preset.SetSceneHeadingMatchText("* - *");
    preset.SetConvertCapitalsToTitleCase(!(options & ScriptFuzzKeepCapitals));
    preset.SetStripLocationTime(!(options & ScriptFuzzKeepLocationTime));
    preset.SetAddCharactersFromCues(!(options & ScriptFuzzNoCharacters));
}

// Reverses ScriptFuzzApplyOptions as far as the bits allow: an indentation other than 2 comes back
// as 0, and the match text is not carried. Indentation used at depth 2 with capitals kept gives
// 0x02 | 0x40 | 0x08 = 0x4A if the rest match a zero byte. The windows-1252 bit is never set,
// which suits the UTF-8 seeds.
unsigned ScriptFuzzOptionsOf(const qmPlotweaveImportPreset& preset)
{
    unsigned options = 0;
    if (preset.GetActorsUnderSceneHeadings())
        options |= ScriptFuzzActors;
    if (preset.GetUseSceneHeadingIndentation())
        options |= ScriptFuzzHeadingIndentation;
    if (preset.GetSceneHeadingIndentation() == 2)
        options |= ScriptFuzzOtherIndentation;
    if (preset.GetUseSceneHeadingMatch())
        options |= ScriptFuzzHeadingMatch;
    if (!preset.GetConvertCapitalsToTitleCase())
        options |= ScriptFuzzKeepCapitals;
    if (!preset.GetStripLocationTime())
        options |= ScriptFuzzKeepLocationTime;
    if (!preset.GetAddCharactersFromCues())
        options |= ScriptFuzzNoCharacters;
    return options;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    wxLogNull quiet;
    const unsigned options = data[0];
    wxMemoryInputStream in(data + 1, size - 1);
    wxMemoryText lines;
    if (!qmReadTextLines(in, (options & ScriptFuzzWindows1252) ? "windows-1252" : "UTF-8", lines))
        return 0;

    qmPlotweaveImportPreset preset("Script");
    ScriptFuzzApplyOptions(options, preset);
    qmScriptTextParser parser(lines, preset);
    parser.ParseScriptText();

    // The parser hands out raw pointers; these owners delete the cards on every normal return, so
    // nothing else may delete them.
    std::vector<std::unique_ptr<qmPlotweaveCard>> cards;
    for (qmPlotweaveCard* card : parser.GetCards())
        cards.emplace_back(card);
    for (size_t i = 0; i < cards.size(); i++)
        if (cards[i]->GetColumn() != int(i) || cards[i]->GetSummary().empty())
            abort();
    if (parser.GetActs().size() != parser.GetActNames().size())
        abort();
    // Acts are inclusive pairs of card indices that must follow on without gaps from card 0. With
    // six cards, (0,2) and (3,5) pass, but (0,2) and (4,5) abort because next is 3. Cards after
    // the last act are accepted.
    int next = 0;
    for (const auto& act : parser.GetActs())
    {
        if (act.first != next || act.second < act.first || act.second >= int(cards.size()))
            abort();
        next = act.second + 1;
    }
    // The set drops repeats, so a smaller size reveals a duplicate. Names differing only in case
    // count as different.
    std::set<wxString> characters(parser.GetCharacters().begin(), parser.GetCharacters().end());
    if (characters.size() != parser.GetCharacters().size())
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    int index = 0;
    for (const ScriptSnippet& snippet : ScriptSnippets())
    {
        qmPlotweaveImportPreset preset("Script");
        snippet.setUp(preset);
        std::string bytes(1, char(ScriptFuzzOptionsOf(preset)));
        for (const wxString& line : snippet.lines)
        {
            const wxScopedCharBuffer utf8 = line.utf8_str();
            bytes.append(utf8.data(), utf8.length());
            // Some snippets with the line ends of other systems.
            bytes += index % 3 == 1 ? "\r\n" : index % 3 == 2 ? "\r" : "\n";
        }
        // The index moves on only here, so one snippet keeps the same line ends throughout: the
        // first gets \n, the second \r\n, the third \r, then round again.
        seeds.emplace_back("snippet-" + std::to_string(index++), bytes);
    }
}
