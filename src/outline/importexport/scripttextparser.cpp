/*
 * Turns the lines of a screenplay into a title, a description, acts and one card per scene,
 * judging paragraphs by indentation, capitals and scene number. ParseScriptText strips page lines,
 * measures the margins, reads the title page and hands the rest to ParseActs, which calls
 * ParseScene until an act or the show ends. ParseScene gathers its findings in a SceneState, which
 * StyleParagraph and ReadActors fill and MakeCard turns into a card. Lines are addressed by index,
 * so a reader that leaves the index alone passes the paragraph on to the next one.
 */
#include "outline/importexport/scripttextparser.h"

#include "foundation/text/stringlists.h"
#include "outline/importexport/importpresets.h"
#include "outline/importexport/richtextparagraphs.h"
#include "outline/model/defaultschemas.h"
#include "outline/structure/keywords.h"

#include <wx/intl.h>
#include <wx/textbuf.h>

#include <climits>
#include <cstdlib>

namespace
{
// Indentations at or beyond this never count for the margins.
constexpr int ScriptParserNoMargin = 1000;
// Transitions are short lines ending in ":".
constexpr size_t ScriptParserTransitionLength = 50;

bool ScriptParserIsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

wxArrayString ScriptParserDefaultLocationKeywords()
{
    if (const auto* installed = dynamic_cast<const qmPlotweaveKeywords*>(qmGetPlotweaveKeywordLists()))
        return installed->GetKeywords(qmKEYWORDS_LOCATIONS);
    qmPlotweaveKeywords defaults;
    defaults.SetDefaults();
    return defaults.GetKeywords(qmKEYWORDS_LOCATIONS);
}

// Headings such as "INT. HOUSE - DAY (FLASHBACK: 1990)" lose the bracketed note.
wxString ScriptParserCutBracketNote(const wxString& text)
{
    // The pattern needs a colon inside the brackets and the closing bracket at the very end, so
    // "INT. HOUSE - DAY (LATER)" stays whole.
    if (!text.Matches(wxS("*(*:*)")))
        return text;
    wxString cut = text.Left(text.rfind('('));
    cut.Trim(true);
    return cut;
}

// The set tells whether a name is known and the array keeps the order of first appearance. Names
// are compared exactly, so callers bring them into one spelling first; empty names are dropped
// here.
void ScriptParserAddUnique(wxArrayString& list, std::set<wxString>& seen, const wxString& name)
{
    if (name.empty() || !seen.insert(name).second)
        return;
    list.Add(name);
}
} // namespace

// What one scene collects while its paragraphs are read.
struct qmScriptTextParser::SceneState
{
    qmStyledParagraphs paragraphs;
    bool hasHeading = false;
    wxString summary;
    wxString fallbackTitle;
    int sceneNumber = -1;
    // The location and time fields count only when this is set; MakeCard ignores them otherwise.
    bool splitHeading = false;
    wxString location;
    wxString locationDetails;
    wxString time;
    wxArrayString players;
    std::set<wxString> playerSet;
    wxString actors;
    bool afterCue = false;
    bool afterDialogue = false;
};

// ---------------------------------------------------------------------------------------------------
// Free helpers

bool IsMostlyCapitals(const wxString& text)
{
    size_t capitals = 0;
    for (wxUniChar c : text)
        if (wxIsupper(c))
            capitals++;
    // More than half of all characters, blanks and dots included, must be capitals. "INT. HOUSE"
    // passes with 8 of 10, "BEN (O.S.)" fails with 5 of 10, and an empty text fails because 0 is
    // not more than 0.
    return capitals > text.length() / 2;
}

// A character's name in capitals followed by a bracketed extension: "BEN (O.S.)", "AL (V.O.)". The extension's
// dots, brackets and blank keep such a short cue from being mostly capitals as a whole, so the name before
// the bracket is judged alone.
bool ScriptParserIsNameWithExtension(const wxString& text)
{
    const size_t bracket = text.find('(');
    if (bracket == wxString::npos || bracket == 0 || !text.EndsWith(wxS(")")))
        return false;
    wxString name = text.Left(bracket);
    name.Trim(true).Trim(false);
    return !name.empty() && IsMostlyCapitals(name);
}

// "INT. HOUSE 12" becomes "INT. HOUSE", while "ROOM12" and "12" stay as they are: a blank must
// stand before the digits and something before that blank.
wxString StripTrailingNumber(const wxString& text)
{
    size_t digitsStart = text.length();
    while (digitsStart > 0 && ScriptParserIsDigit(text[digitsStart - 1]))
        digitsStart--;
    if (digitsStart == text.length() || digitsStart < 2 || text[digitsStart - 1] != ' ')
        return text;
    wxString stripped = text.Left(digitsStart);
    stripped.Trim(true);
    return stripped;
}

// An empty text has no character to fail on and passes, so RemovePageLines tests for empty lines
// itself; those separate paragraphs and must stay.
bool IsPageLine(const wxString& line)
{
    wxString trimmed = line;
    trimmed.Trim(true).Trim(false);
    for (wxUniChar c : trimmed)
        if (!ScriptParserIsDigit(c))
            return false;
    return true;
}

// The search runs on a lower-case copy of the place, so the keyword has to be in lower case. With
// "int", "Int - House" loses "Int " and then the dash, which leaves "House". On false both strings
// are unchanged.
bool ExtractLocationKeyword(wxString& place, const wxString& keyword, wxString& locationKeyword)
{
    if (keyword.empty())
        return false;
    const size_t at = place.Lower().find(keyword);
    if (at == wxString::npos)
        return false;
    locationKeyword = place.Mid(at, keyword.length());
    size_t removed = keyword.length();
    // The character after the keyword goes with it when it separates it from the place; a letter or
    // digit there belongs to the place ("INT.HOUSE" keeps "House").
    if (at + removed < place.length() && !wxIsalnum(place[at + removed]))
        removed++;
    place.erase(at, removed);
    place.Trim(true).Trim(false);
    if (place.StartsWith(wxS("-")))
    {
        place.erase(0, 1);
        place.Trim(false);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The parser

qmScriptTextParser::qmScriptTextParser(wxTextBuffer& lines, const qmPlotweaveImportPreset& preset)
    : m_lines(lines),
      m_preset(preset),
      m_locationKeywords(ScriptParserDefaultLocationKeywords()),
      m_textMargin(0),
      m_headingIndentation(0),
      m_tolerance(4),
      m_firstSceneNumber(-1)
{
}

void qmScriptTextParser::ResetResults()
{
    m_title.clear();
    m_description.clear();
    m_cards.Clear();
    m_acts.clear();
    m_actNames.clear();
    m_characters.clear();
    m_characterSet.clear();
    m_firstSceneNumber = -1;
    m_cancelled = false;
}

// The order matters: page lines must go before any line index is taken, and the title page is
// found by heading tests that need the margins. A text without a heading or margin transition
// yields no cards and still returns true; only a cancelled run returns false.
bool qmScriptTextParser::ParseScriptText()
{
    ResetResults();
    RemovePageLines();
    MeasureMargins();
    const size_t scriptStart = ParseTitlePage();
    if (scriptStart < m_lines.GetLineCount())
        ParseActs(scriptStart);
    return !m_cancelled;
}

void qmScriptTextParser::RemovePageLines()
{
    if (m_lines.GetLineCount() > 0 && m_lines[0].StartsWith(wxString(wxUniChar(0xFEFF))))
        m_lines[0].erase(0, 1);

    // Rebuilt in one pass: removing lines one by one would move the rest every time.
    std::vector<std::pair<wxString, wxTextFileType>> kept;
    kept.reserve(m_lines.GetLineCount());
    for (size_t i = 0; i < m_lines.GetLineCount(); i++)
    {
        const wxString& line = m_lines[i];
        if (!line.empty() && (line[0] == '\f' || IsPageLine(line)))
            continue;
        kept.emplace_back(line, m_lines.GetLineType(i));
    }
    if (kept.size() == m_lines.GetLineCount())
        return;
    m_lines.Clear();
    for (const auto& line : kept)
        m_lines.AddLine(line.first, line.second);
}

// "    12. INT. HOUSE" has 4 blanks and a number part of 4 characters, giving indentation 8, scene
// number 12 and "INT. HOUSE". The indentation is that of the text, so numbered and unnumbered
// lines can be compared. Without a number sceneNumber is -1.
void qmScriptTextParser::ParseLine(const wxString& line, int& indentation, wxString& rest, int& sceneNumber)
{
    size_t at = 0;
    while (at < line.length() && line[at] == ' ')
        at++;
    // Lines are far shorter than INT_MAX in practice; a longer run of blanks stays at the cap, which
    // counts for no margin anyway.
    indentation = int(std::min<size_t>(at, INT_MAX));
    rest = line.Mid(at);
    sceneNumber = -1;

    size_t digits = 0;
    while (digits < rest.length() && ScriptParserIsDigit(rest[digits]))
        digits++;
    if (digits == 0)
        return;
    // A single blank is not enough: "12 MEN WAIT" is a text that starts with a number.
    const wxString after = rest.Mid(digits, 2);
    if (after != wxS(". ") && after != wxS("  "))
        return;
    // A run of digits too long for a scene number is text.
    long long number = 0;
    for (size_t i = 0; i < digits; i++)
    {
        number = number * 10 + (rest[i].GetValue() - '0');
        if (number > INT_MAX)
            return;
    }
    sceneNumber = int(number);
    size_t cut = digits;
    while (cut < rest.length() && (rest[cut] == '.' || rest[cut] == ' '))
        cut++;
    indentation = int(std::min<long long>((long long)indentation + (long long)cut, INT_MAX));
    rest.erase(0, cut);
}

// The text margin is the smallest indentation above 0 and the heading indentation the smallest
// among numbered lines. With action at 15, cues at 35 and headings whose "12. " starts at 11, both
// come out as 15.
void qmScriptTextParser::MeasureMargins()
{
    int textMargin = ScriptParserNoMargin;
    int headingIndentation = ScriptParserNoMargin;
    for (size_t i = 0; i < m_lines.GetLineCount(); i++)
    {
        int indentation = 0, sceneNumber = -1;
        wxString rest;
        ParseLine(m_lines[i], indentation, rest, sceneNumber);
        if (indentation <= 0)
            continue;
        if (indentation < textMargin)
            textMargin = indentation;
        if (sceneNumber >= 0 && indentation < headingIndentation)
            headingIndentation = indentation;
    }
    m_textMargin = textMargin == ScriptParserNoMargin ? 0 : textMargin;
    m_headingIndentation = headingIndentation == ScriptParserNoMargin ? m_textMargin : headingIndentation;
}

// Skips leading empty lines, then joins lines of equal indentation until an empty line, another
// indentation, or a numbered or capitals line, which is still taken in. lastLine is the last line
// consumed, so callers go on at lastLine + 1. False means that no text is left from startLine on.
bool qmScriptTextParser::ReadParagraph(size_t startLine, qmScriptParagraph& paragraph) const
{
    paragraph = qmScriptParagraph();
    paragraph.lastLine = startLine;
    const size_t count = m_lines.GetLineCount();
    bool started = false;
    for (size_t i = startLine; i < count; i++)
    {
        const wxString& line = m_lines[i];
        if (line.empty() || line[0] == '\f')
        {
            if (paragraph.text.empty())
            {
                paragraph.lastLine = i;
                continue;
            }
            break;
        }
        int indentation = 0, sceneNumber = -1;
        wxString rest;
        ParseLine(line, indentation, rest, sceneNumber);
        // Blanks at the end of a line are invisible in the file; they must not decide whether a line
        // is in capitals or a transition.
        rest.Trim(true);
        if (rest.empty() && paragraph.text.empty())
        {
            // A scene number standing alone, before any text: nothing to read yet.
            paragraph.lastLine = i;
            continue;
        }
        if (started && !rest.empty() && indentation != paragraph.indentation)
            break;
        if (!rest.empty())
        {
            if (!paragraph.text.empty())
                paragraph.text += ' ';
            paragraph.text += rest;
        }
        started = true;
        paragraph.indentation = indentation;
        paragraph.lastLine = i;
        if (sceneNumber >= 0)
            paragraph.sceneNumber = sceneNumber;
        // Headings and cues stand on a line of their own, or end a paragraph.
        if (sceneNumber >= 0 || IsMostlyCapitals(rest) || ScriptParserIsNameWithExtension(rest))
            break;
    }
    return !paragraph.text.empty();
}

// The tolerance is inclusive: with headings at 15 and the constructor's 4, indentations 11 to 19
// pass.
bool qmScriptTextParser::IsNearHeadingIndentation(int indentation) const
{
    return std::llabs((long long)indentation - (long long)m_headingIndentation) <= m_tolerance;
}

// One of three signs is enough: the preset's exact distance from the text margin, the preset's
// wildcard pattern, or a scene number on a capitals line near the heading indentation. Capitals
// without a number may get the heading style in StyleParagraph, but do not by themselves start a
// new card. StyleParagraph repeats the two preset tests, so a change belongs in both places.
bool qmScriptTextParser::IsSceneHeading(const qmScriptParagraph& paragraph) const
{
    if (m_preset.m_useSceneHeadingIndentation &&
        (long long)paragraph.indentation - m_textMargin == m_preset.m_sceneHeadingIndentation)
        return true;
    if (m_preset.m_useSceneHeadingMatch && !paragraph.text.empty() && !m_preset.m_sceneHeadingMatchText.empty() &&
        paragraph.text.Matches(m_preset.m_sceneHeadingMatchText))
        return true;
    return paragraph.sceneNumber >= 0 && IsMostlyCapitals(paragraph.text) &&
           IsNearHeadingIndentation(paragraph.indentation);
}

// The length limit keeps longer sentences that end in a colon from passing; 49 characters is the
// longest accepted.
bool qmScriptTextParser::IsMarginTransition(const qmScriptParagraph& paragraph) const
{
    return paragraph.indentation == m_textMargin && paragraph.text.EndsWith(wxS(":")) &&
           paragraph.text.length() < ScriptParserTransitionLength;
}

bool qmScriptTextParser::IsRightTransition(const qmScriptParagraph& paragraph) const
{
    return paragraph.indentation > m_textMargin + 5 && paragraph.text.EndsWith(wxS(":")) &&
           paragraph.text.length() < ScriptParserTransitionLength;
}

// Lines past the end count as blank, so capitals on the last line are no cue and ReadActors stops
// there.
bool qmScriptTextParser::IsBlankLine(size_t line) const
{
    if (line >= m_lines.GetLineCount())
        return true;
    const wxString& text = m_lines[line];
    size_t at = 0;
    while (at < text.length() && wxIsspace(text[at]) && text[at] != '\f')
        at++;
    return at == text.length() || text[at] == '\f';
}

wxString qmScriptTextParser::TitleCase(const wxString& text) const
{
    return m_preset.m_convertCapitalsToTitleCase ? CapitaliseWords(text) : text;
}

// Splits at the last dash, so "BAR - BACK ROOM - NIGHT" keeps "BAR - BACK ROOM" as the place.
// Returns false, with the outputs untouched, when there is no dash or only a leading one.
bool qmScriptTextParser::SplitSceneHeading(const wxString& text, wxString& place, wxString& locationKeyword,
                                           wxString& time) const
{
    const size_t dash = text.rfind('-');
    if (dash == wxString::npos || dash == 0)
        return false;
    place = text.Left(dash);
    place.Trim(true).Trim(false);
    place = TitleCase(place);
    wxString rest = text.Mid(dash + 1);
    rest.Trim(false);

    const size_t slash = rest.find('/');
    wxString first = slash == wxString::npos ? rest : rest.Left(slash);
    wxString second = slash == wxString::npos ? wxString() : rest.Mid(slash + 1);
    first.Trim(true).Trim(false);
    second.Trim(true).Trim(false);
    first = TitleCase(first);
    second = TitleCase(second);

    locationKeyword.clear();
    if (!second.empty())
    {
        // PLACE - INT/DAY
        locationKeyword = first;
        time = second;
        return true;
    }
    time = first;
    // "INT. HOUSE - DAY" arrives here with the place "INT. HOUSE". The dot at 3 is followed by a
    // blank, so, title case aside, the keyword is "INT" and the place "HOUSE", and the keyword
    // list is not consulted.
    const size_t dot = place.find('.');
    if (dot != wxString::npos && dot + 1 < place.length() && place[dot + 1] == ' ')
    {
        locationKeyword = place.Left(dot);
        place = place.Mid(dot + 1);
        place.Trim(true).Trim(false);
        return true;
    }
    // A later keyword found wins over an earlier one.
    for (const wxString& keyword : m_locationKeywords)
        ExtractLocationKeyword(place, keyword, locationKeyword);
    return true;
}

// Collects paragraphs up to the first scene heading or margin transition. If neither turns up, the
// line count is returned, so the acts are skipped and all text goes into title and description.
size_t qmScriptTextParser::ParseTitlePage()
{
    std::vector<qmScriptParagraph> collected;
    const size_t count = m_lines.GetLineCount();
    size_t line = 0;
    bool stopped = false;
    while (line < count)
    {
        qmScriptParagraph paragraph;
        if (!ReadParagraph(line, paragraph))
            break;
        if (IsSceneHeading(paragraph) || IsMarginTransition(paragraph))
        {
            stopped = true;
            break;
        }
        collected.push_back(paragraph);
        line = paragraph.lastLine + 1;
    }

    size_t scriptStart = count;
    if (stopped)
    {
        // The paragraph before the first heading (an act's name, often) belongs to the script; of a
        // longer one only its last line is read again.
        scriptStart = 0;
        if (!collected.empty())
        {
            scriptStart = collected.back().lastLine;
            collected.pop_back();
        }
    }
    if (!collected.empty())
    {
        m_title = TitleCase(collected[0].text);
        // Title-cased paragraph by paragraph: a line end does not start a word for the title case.
        wxArrayString rest;
        for (size_t i = 1; i < collected.size(); i++)
            rest.Add(TitleCase(collected[i].text));
        m_description = wxJoin(rest, '\n', '\0');
    }
    return scriptStart;
}

// An act opens with an optional name and runs until ParseScene reports something other than
// NextScene. The number counts named acts too, so an unnamed third act is "Act 3".
void qmScriptTextParser::ParseActs(size_t line)
{
    const size_t count = m_lines.GetLineCount();
    int actNumber = 1;
    while (line < count)
    {
        qmScriptParagraph opening;
        // Only blank lines left: no further act.
        if (!ReadParagraph(line, opening))
            break;
        wxString actName = wxString::Format(_("Act %d"), actNumber);
        // The act's name is read before the end tests, so even "END OF SHOW" can name an act.
        if (opening.indentation > m_textMargin && !IsSceneHeading(opening))
        {
            actName = TitleCase(opening.text);
            line = opening.lastLine + 1;
        }

        const int firstCard = int(m_cards.size());
        SceneEnd end = SceneEnd::NextScene;
        // The loop ends because NextScene is returned only after a heading was read, so each such
        // call has moved line forward.
        while (end == SceneEnd::NextScene && !m_cancelled)
            end = ParseScene(line);
        if (int(m_cards.size()) > firstCard)
        {
            m_acts.emplace_back(firstCard, int(m_cards.size()) - 1);
            m_actNames.Add(actName);
        }
        actNumber++;
        if (end == SceneEnd::ShowEnd || end == SceneEnd::LinesEnd || m_cancelled)
            break;
    }
}

// line is both start and result: it stays on a paragraph that opens the next scene and moves past
// an act's end mark. Paragraphs before the first heading belong to this scene, and a card is made
// however the scene ends.
qmScriptTextParser::SceneEnd qmScriptTextParser::ParseScene(size_t& line)
{
    SceneState scene;
    SceneEnd end = SceneEnd::LinesEnd;
    while (true)
    {
        qmScriptParagraph paragraph;
        if (!ReadParagraph(line, paragraph))
        {
            line = m_lines.GetLineCount();
            end = SceneEnd::LinesEnd;
            break;
        }
        const bool capitals = IsMostlyCapitals(paragraph.text);
        if (capitals && paragraph.indentation > m_textMargin)
        {
            // The exact test comes first because this text also starts with "END OF" and would end
            // just the act.
            if (paragraph.text == wxS("END OF SHOW"))
            {
                end = SceneEnd::ShowEnd;
                break;
            }
            if (paragraph.text.StartsWith(wxS("END OF")))
            {
                line = paragraph.lastLine + 1;
                end = SceneEnd::ActEnd;
                break;
            }
        }
        const bool heading = IsSceneHeading(paragraph);
        if (scene.hasHeading && heading)
        {
            end = SceneEnd::NextScene;
            break;
        }
        const bool marginTransition = IsMarginTransition(paragraph);
        if (scene.hasHeading && marginTransition)
        {
            // "FADE IN:" right before a heading opens the next scene.
            qmScriptParagraph ahead;
            if (ReadParagraph(paragraph.lastLine + 1, ahead) && IsSceneHeading(ahead))
            {
                end = SceneEnd::NextScene;
                break;
            }
        }

        const wxString text = StripTrailingNumber(paragraph.text);
        const bool textCapitals = IsMostlyCapitals(text);
        if (scene.fallbackTitle.empty() && paragraph.indentation == m_textMargin && paragraph.sceneNumber < 0 &&
            textCapitals && IsNearHeadingIndentation(paragraph.indentation) && !marginTransition)
            scene.fallbackTitle = TitleCase(text);

        if (!scene.hasHeading && heading)
        {
            scene.hasHeading = true;
            // The note goes first: a dash inside it, as in "(FLASHBACK: 1990-95)", would be the
            // last one and SplitSceneHeading would cut there.
            scene.summary = ScriptParserCutBracketNote(text);
            wxString place, keyword, time;
            if (SplitSceneHeading(scene.summary, place, keyword, time))
            {
                scene.summary = place;
                scene.splitHeading = true;
                scene.location = keyword;
                scene.locationDetails = place;
                scene.time = time;
            }
            if (IsMostlyCapitals(scene.summary))
                scene.summary = TitleCase(scene.summary);
            scene.sceneNumber = paragraph.sceneNumber >= 0 ? paragraph.sceneNumber : int(m_cards.size()) + 1;
        }

        const wxString style = StyleParagraph(paragraph, text, scene);
        line = paragraph.lastLine + 1;
        if (m_preset.m_actorsUnderSceneHeadings && style == wxS("PW Scene Heading"))
            ReadActors(line, scene);
    }
    MakeCard(scene);
    return end;
}

// The first test that fits decides, so the order carries meaning: transitions come before headings
// because "FADE IN:" is in capitals and may stand at the heading indentation. ParseScene uses the
// returned style to decide whether actors may follow.
wxString qmScriptTextParser::StyleParagraph(const qmScriptParagraph& paragraph, const wxString& text,
                                            SceneState& scene)
{
    const bool capitals = IsMostlyCapitals(text);
    wxString content = text;
    wxString style;
    bool cue = false, parenthetical = false, dialogue = false;
    if (IsMarginTransition(paragraph))
        style = wxS("PW Transition In");
    else if (IsRightTransition(paragraph))
        style = wxS("PW Transition Out");
    else if ((m_preset.m_useSceneHeadingIndentation &&
              (long long)paragraph.indentation - m_textMargin == m_preset.m_sceneHeadingIndentation) ||
             (m_preset.m_useSceneHeadingMatch && !paragraph.text.empty() &&
              !m_preset.m_sceneHeadingMatchText.empty() && paragraph.text.Matches(m_preset.m_sceneHeadingMatchText)) ||
             (capitals && IsNearHeadingIndentation(paragraph.indentation)))
    {
        style = wxS("PW Scene Heading");
        content = ScriptParserCutBracketNote(content);
        wxString place, keyword, time;
        if (m_preset.m_stripLocationTime && SplitSceneHeading(content, place, keyword, time))
            content = place;
        // Cards are made at the end of a scene, so an empty list means that the first scene is
        // still being read.
        if (m_cards.empty() && paragraph.sceneNumber >= 0)
            m_firstSceneNumber = paragraph.sceneNumber;
    }
    else if ((capitals || ScriptParserIsNameWithExtension(text)) &&
             (long long)paragraph.indentation > (long long)m_headingIndentation + 4 &&
             !IsBlankLine(paragraph.lastLine + 1))
    {
        // A cue stands more than 4 columns past the heading indentation, so from 20 on when that
        // is 15, and has text on the very next line.
        style = wxS("PW Cue");
        cue = true;
        if (m_preset.m_addCharactersFromCues)
        {
            // "BEN (O.S.)" is cut at the bracket, so it counts as the same player as "BEN".
            wxString name = CapitaliseWords(text);
            const size_t bracket = name.find('(');
            if (bracket != wxString::npos)
                name.erase(bracket);
            name.Trim(true);
            ScriptParserAddUnique(scene.players, scene.playerSet, name);
        }
    }
    else if (text.StartsWith(wxS("(")) && text.EndsWith(wxS(")")) && paragraph.indentation > 0)
    {
        style = wxS("PW Parenthetical");
        parenthetical = true;
    }
    else if (!capitals && paragraph.indentation == m_textMargin)
        style = wxS("PW Action");
    else if ((scene.afterCue || scene.afterDialogue) && paragraph.indentation > m_textMargin)
    {
        style = wxS("PW Dialogue");
        dialogue = true;
    }
    else
        style = wxS("PW Normal");
    // A parenthetical counts like a cue, so the speech below it is still dialogue; a style other
    // than cue, parenthetical or dialogue clears both flags.
    scene.afterCue = cue || parenthetical;
    scene.afterDialogue = dialogue;

    if (IsMostlyCapitals(content) || (cue && ScriptParserIsNameWithExtension(content)))
        content = TitleCase(content);

    scene.paragraphs.emplace_back(style, content);
    return style;
}

// Takes capitals paragraphs directly under the heading and stops at a blank line or at other text,
// which stays for ParseScene. The lines are joined with blanks and MakeCard splits at commas, so
// "BEN, AL," above "ANNA" gives three players.
void qmScriptTextParser::ReadActors(size_t& line, SceneState& scene) const
{
    wxString actors;
    while (!IsBlankLine(line))
    {
        qmScriptParagraph paragraph;
        if (!ReadParagraph(line, paragraph) || !IsMostlyCapitals(paragraph.text))
            break;
        if (!actors.empty())
            actors += ' ';
        actors += paragraph.text;
        line = paragraph.lastLine + 1;
    }
    if (actors.empty())
        return;
    if (IsMostlyCapitals(actors))
        actors = TitleCase(actors);
    if (!scene.actors.empty())
        scene.actors += wxS(", ");
    scene.actors += actors;
}

void qmScriptTextParser::AddCharacter(const wxString& name)
{
    ScriptParserAddUnique(m_characters, m_characterSet, name);
}

// Players named in cues come first, then the actors listed under headings; playerSet drops names
// that occur in both. The summary falls back from the heading to the first capitals line at the
// text margin, then to "Scene 5" and the like.
void qmScriptTextParser::MakeCard(SceneState& scene)
{
    for (const wxString& actor : wxSplit(scene.actors, ',', '\0'))
    {
        wxString name = actor;
        name.Trim(true).Trim(false);
        ScriptParserAddUnique(scene.players, scene.playerSet, CapitaliseWords(name));
    }

    wxString summary = scene.summary;
    if (summary.empty())
        summary = scene.fallbackTitle;
    const int sceneNumber = scene.sceneNumber >= 0 ? scene.sceneNumber : int(m_cards.size()) + 1;
    if (summary.empty())
        summary = wxString::Format(_("Scene %d"), sceneNumber);

    qmPlotweaveCard* card = new qmPlotweaveCard;
    card->SetSummary(summary);
    // Taken before the card is appended, so columns run from 0 and match the indexes in m_acts.
    card->SetColumn(int(m_cards.size()));
    card->SetRow(0);
    if (scene.splitHeading)
    {
        card->SetLocation(scene.location);
        card->SetLocationDetails(scene.locationDetails);
        card->SetTime(scene.time);
    }
    card->SetPlayers(scene.players);
    if (m_preset.m_addCharactersFromCues)
        for (const wxString& player : scene.players)
            AddCharacter(player);
    wxString xml;
    // A failed save leaves the card without this content but does not stop the import.
    if (qmSaveStyledParagraphsAsXml(scene.paragraphs, xml))
        card->SetContent(xml);
    m_cards.Append(card);
    // When a callback is set, it is asked after every 100th card; false sets the flag that ends
    // ParseActs, and the cards made so far stay in m_cards.
    if (m_progress && m_cards.GetCount() % 100 == 0 && !m_progress(int(m_cards.GetCount())))
        m_cancelled = true;
}
