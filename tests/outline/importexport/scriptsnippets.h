// Short screenplay snippets with what the parser must make of them: the parser tests check them, and the
// script text fuzz target starts from their texts.
#pragma once

#include "outline/importexport/importpresets.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

using ScriptParagraphs = std::vector<std::pair<wxString, wxString>>;

// What one card must hold after the parse. Column and row are left out because they follow from
// the position: the parser test expects card i in column i of row 0.
struct ScriptCardExpected
{
    // The place from the heading, such as "House" for "INT. HOUSE - DAY". A heading without a dash
    // gives its whole text ("Montage"), a scene without a heading may take a line of capitals, and
    // a scene with no text at all is named by its position ("Scene 2").
    wxString summary;
    // The location keyword as spelled in the script after any case conversion. "INT. HOUSE" gives
    // "Int" without its dot, but "EXT./INT. CAR" gives "Ext." with it. Scenes whose heading cannot
    // be split hold the translated word for unknown.
    wxString location;
    // The place again, but empty where the heading could not be split, even though the summary
    // then still has text.
    wxString details;
    // The part after the dash, without a trailing scene number or bracketed note: "DAY  1" and
    // "DAY (FLASHBACK: 1990)" both give "Day".
    wxString time;
    // Compared in order. Speakers found in cues come before actors listed under the heading, so
    // "JOHN, MARY" with a later cue for MARY gives Mary, then John. Extensions such as (V.O.) are
    // not part of the name.
    std::vector<wxString> players;
    // Style name and text of each content paragraph, in order. Act names, act ends and page lines
    // do not appear here, while transitions do. A cue keeps its extension, so "JOHN (V.O.)" is
    // "John (v.o.)" here but "John" among the players.
    ScriptParagraphs paragraphs;
};

// One script with its complete expected result. The entries below are filled by position, so a new
// member has to go at the end or be added to every entry at the same place.
struct ScriptSnippet
{
    // Shown by the parser test when a check fails, so it should tell the entries apart.
    const char* name;
    // One element for each line, without line ends. A form feed may stand at the start of an
    // element, as page breaks do in printed scripts.
    std::vector<wxString> lines;
    // Called on the preset before the parser is built. It is called without a check, and an empty
    // function would throw, so entries that need no change use DefaultScriptPreset.
    std::function<void(qmPlotweaveImportPreset&)> setUp;
    // Empty when the script has no title page. Capitals are converted as in headings: "THE LONG
    // NIGHT" becomes "The Long Night".
    wxString title;
    // The paragraphs of the title page after the title, joined by line breaks and put in title
    // case like it.
    wxString description;
    // In script order. A script with neither a heading nor a transition gives none, as all of its
    // text then counts as title page.
    std::vector<ScriptCardExpected> cards;
    // First card, last card and name of each act, counted from 0 with both ends included: two
    // scenes without act lines give {0, 1, "Act 1"}. An act that was never named takes its number,
    // even if its end line says "END OF ACT ONE". Without cards there are no acts.
    std::vector<std::tuple<int, int, wxString>> acts;
    // The names gathered over the whole script, in the order of the players. The list stays empty
    // when the preset does not add characters from cues, even if a paragraph is styled as a cue.
    std::vector<wxString> characters;
    // The number at the first numbered heading, so a script starting with scene 4 gives 4. It is
    // -1 when no heading has a number.
    int firstSceneNumber;
};

namespace
{
// A line of the script: so many blanks, then the text.
wxString SnippetLine(int blanks, const char* text)
{
    // The count converts to an unsigned size, so it must not be negative. The text is decoded as
    // UTF-8.
    return wxString(' ', blanks) + wxString::FromUTF8(text);
}

// A numbered heading whose text lines up with the action margin of 10 blanks.
wxString SnippetHeading(int number, const char* text)
{
    // The blanks in front shrink as the number grows: for 1 there are 10 - 3 - 1 = 6 blanks, one
    // digit and three characters of dot and blanks, which makes 10. For 12 there are 5 blanks.
    // Seven digits leave no blanks at all, so longer numbers do not fit.
    const wxString digits = wxString::Format("%d", number);
    return wxString(' ', 10 - 3 - int(digits.length())) + digits + ".  " + text;
}

// Leaves the preset as constructed, which shows the parser's results under the default settings.
const std::function<void(qmPlotweaveImportPreset&)> DefaultScriptPreset = [](qmPlotweaveImportPreset&) {};

// Builds the list anew on each call. The columns matter as much as the words: in these scripts 10
// is action, 20 dialogue, 25 a parenthetical, 30 a cue, title or act line, and 50 a transition at
// the right. An entry that moves a line to another column may therefore change its style. Blank
// lines count too, since a cue followed by one is no longer a cue.
std::vector<ScriptSnippet> ScriptSnippets()
{
    // Translated when the function is called, so the expectation follows the language in use at
    // that time. It stands for both location and time in cards whose heading could not be split.
    // Names such as "Scene 2" and "Act 1" are plain English in the entries.
    const wxString unknown = _("Unknown");
    return {
        {"numbered scenes with cue, parenthetical, dialogue and right transition",
         {SnippetHeading(1, "INT. HOUSE - DAY"), "", SnippetLine(10, "John enters the kitchen."), "", SnippetLine(30, "JOHN (V.O.)"),
          SnippetLine(25, "(quietly)"), SnippetLine(20, "Hello there."), "", SnippetLine(50, "CUT TO:"), "", SnippetHeading(2, "EXT. GARDEN - NIGHT"), "",
          SnippetLine(10, "Rain falls.")},
         DefaultScriptPreset,
         "",
         "",
         {{"House",
           "Int",
           "House",
           "Day",
           {"John"},
           {{"PW Scene Heading", "House"},
            {"PW Action", "John enters the kitchen."},
            {"PW Cue", "John (v.o.)"},
            {"PW Parenthetical", "(quietly)"},
            {"PW Dialogue", "Hello there."},
            {"PW Transition Out", "Cut To:"}}},
          {"Garden", "Ext", "Garden", "Night", {}, {{"PW Scene Heading", "Garden"}, {"PW Action", "Rain falls."}}}},
         {{0, 1, "Act 1"}},
         {"John"},
         1},

        {"title page, act names and act ends",
         {SnippetLine(30, "THE LONG NIGHT"), "", SnippetLine(30, "by Ann Writer"), "", SnippetLine(30, "ACT ONE"), "", SnippetLine(10, "FADE IN:"), "",
          SnippetHeading(1, "INT. HOUSE - DAY"), "", SnippetLine(10, "Quiet."), "", SnippetLine(10, "FADE OUT:"), "", SnippetLine(30, "END OF ACT ONE"),
          "", SnippetLine(30, "ACT TWO"), "", SnippetLine(10, "FADE IN:"), "", SnippetHeading(2, "EXT. GARDEN - NIGHT"), "", SnippetLine(10, "Rain.")},
         DefaultScriptPreset,
         "The Long Night",
         "By Ann Writer",
         {{"House",
           "Int",
           "House",
           "Day",
           {},
           {{"PW Transition In", "Fade In:"},
            {"PW Scene Heading", "House"},
            {"PW Action", "Quiet."},
            {"PW Transition In", "Fade Out:"}}},
          {"Garden",
           "Ext",
           "Garden",
           "Night",
           {},
           {{"PW Transition In", "Fade In:"}, {"PW Scene Heading", "Garden"}, {"PW Action", "Rain."}}}},
         {{0, 0, "Act One"}, {1, 1, "Act Two"}},
         {},
         1},

        {"a transition before a heading opens the next scene",
         {SnippetHeading(1, "INT. HOUSE - DAY"), "", SnippetLine(10, "Quiet."), "", SnippetLine(10, "DISSOLVE TO:"), "",
          SnippetHeading(2, "EXT. GARDEN - NIGHT"), "", SnippetLine(10, "Rain.")},
         DefaultScriptPreset,
         "",
         "",
         {{"House", "Int", "House", "Day", {}, {{"PW Scene Heading", "House"}, {"PW Action", "Quiet."}}},
          {"Garden",
           "Ext",
           "Garden",
           "Night",
           {},
           {{"PW Transition In", "Dissolve To:"}, {"PW Scene Heading", "Garden"}, {"PW Action", "Rain."}}}},
         {{0, 1, "Act 1"}},
         {},
         1},

        {"an unnumbered heading at the margin is styled but starts no scene",
         {SnippetHeading(4, "INT. HOUSE - DAY"), "", SnippetLine(10, "Quiet."), "", SnippetLine(10, "INT. HOUSE - LATER"), "",
          SnippetLine(10, "Still quiet.")},
         DefaultScriptPreset,
         "",
         "",
         {{"House",
           "Int",
           "House",
           "Day",
           {},
           {{"PW Scene Heading", "House"},
            {"PW Action", "Quiet."},
            {"PW Scene Heading", "House"},
            {"PW Action", "Still quiet."}}}},
         {{0, 0, "Act 1"}},
         {},
         4},

        {"an act name right before its end, and END OF SHOW read as a last act's name",
         {SnippetHeading(1, "INT. HOUSE - DAY"), "", SnippetLine(10, "Quiet."), "", SnippetLine(30, "END OF ACT ONE"), "", SnippetLine(30, "ACT TWO"), "",
          SnippetLine(30, "END OF ACT TWO"), "", SnippetLine(30, "END OF SHOW")},
         DefaultScriptPreset,
         "",
         "",
         {{"House", "Int", "House", "Day", {}, {{"PW Scene Heading", "House"}, {"PW Action", "Quiet."}}},
          {"Scene 2", unknown, "", unknown, {}, {}},
          {"Scene 3", unknown, "", unknown, {}, {}}},
         {{0, 0, "Act 1"}, {1, 1, "Act Two"}, {2, 2, "End Of Show"}},
         {},
         1},

        {"END OF SHOW stops the parse",
         {SnippetHeading(1, "INT. HOUSE - DAY"), "", SnippetLine(10, "Quiet."), "", SnippetLine(30, "END OF SHOW"), "",
          SnippetHeading(2, "EXT. GARDEN - NIGHT"), "", SnippetLine(10, "Rain.")},
         DefaultScriptPreset,
         "",
         "",
         {{"House", "Int", "House", "Day", {}, {{"PW Scene Heading", "House"}, {"PW Action", "Quiet."}}}},
         {{0, 0, "Act 1"}},
         {},
         1},

        {"a short name with an extension is a cue, its name a player",
         {SnippetHeading(1, "INT. HOUSE - DAY"), "", SnippetLine(30, "ANN"), SnippetLine(20, "Where did she sink?"), "",
          SnippetLine(30, "BEN (O.S.)"), SnippetLine(20, "Off the north reef.")},
         DefaultScriptPreset,
         "",
         "",
         {{"House",
           "Int",
           "House",
           "Day",
           {"Ann", "Ben"},
           {{"PW Scene Heading", "House"},
            {"PW Cue", "Ann"},
            {"PW Dialogue", "Where did she sink?"},
            {"PW Cue", "Ben (o.s.)"},
            {"PW Dialogue", "Off the north reef."}}}},
         {{0, 0, "Act 1"}},
         {"Ann", "Ben"},
         1},

        {"a cue followed by a blank line is no cue",
         {SnippetHeading(1, "INT. HOUSE - DAY"), "", SnippetLine(30, "JOHN (V.O.)"), "", SnippetLine(20, "Hello.")},
         DefaultScriptPreset,
         "",
         "",
         {{"House",
           "Int",
           "House",
           "Day",
           {},
           {{"PW Scene Heading", "House"}, {"PW Normal", "John (v.o.)"}, {"PW Normal", "Hello."}}}},
         {{0, 0, "Act 1"}},
         {},
         1},

        {"page lines vanish and join the text around them; a page number with a dot stays",
         {SnippetHeading(1, "INT. HOUSE - DAY"), "", SnippetLine(10, "The rain"), SnippetLine(21, "7"), SnippetLine(5, ""), "\f(MORE)",
          SnippetLine(10, "keeps falling."), "", SnippetLine(10, "12.")},
         DefaultScriptPreset,
         "",
         "",
         {{"House",
           "Int",
           "House",
           "Day",
           {},
           {{"PW Scene Heading", "House"}, {"PW Action", "The rain keeps falling."}, {"PW Action", "12."}}}},
         {{0, 0, "Act 1"}},
         {},
         1},

        {"a trailing scene number and a bracketed note leave the heading",
         {SnippetHeading(1, "INT. HOUSE - DAY  1"), "", SnippetLine(10, "Quiet."), "", SnippetHeading(2, "EXT. GARDEN - DAY (FLASHBACK: 1990)"),
          "", SnippetLine(10, "Birds.")},
         DefaultScriptPreset,
         "",
         "",
         {{"House", "Int", "House", "Day", {}, {{"PW Scene Heading", "House"}, {"PW Action", "Quiet."}}},
          {"Garden", "Ext", "Garden", "Day", {}, {{"PW Scene Heading", "Garden"}, {"PW Action", "Birds."}}}},
         {{0, 1, "Act 1"}},
         {},
         1},

        {"a scene number too long for 32 bits is text",
         {SnippetHeading(1, "INT. HOUSE - DAY"), "", SnippetLine(10, "99999999999.  Big number")},
         DefaultScriptPreset,
         "",
         "",
         {{"House",
           "Int",
           "House",
           "Day",
           {},
           {{"PW Scene Heading", "House"}, {"PW Action", "99999999999.  Big number"}}}},
         {{0, 0, "Act 1"}},
         {},
         1},

        {"actors under a heading become players",
         {SnippetHeading(1, "INT. HOUSE - DAY"), SnippetLine(10, "JOHN, MARY"), "", SnippetLine(10, "They sit."), "", SnippetLine(30, "MARY"),
          SnippetLine(20, "Hi.")},
         [](qmPlotweaveImportPreset& preset) { preset.SetActorsUnderSceneHeadings(true); },
         "",
         "",
         {{"House",
           "Int",
           "House",
           "Day",
           {"Mary", "John"},
           {{"PW Scene Heading", "House"}, {"PW Action", "They sit."}, {"PW Cue", "Mary"}, {"PW Dialogue", "Hi."}}}},
         {{0, 0, "Act 1"}},
         {"Mary", "John"},
         1},

        {"headings by pattern: PLACE - INT/TIME",
         {SnippetLine(10, "KITCHEN - INT/NIGHT"), "", SnippetLine(10, "Pots boil."), "", SnippetLine(10, "GARDEN - EXT/DAY"), "", SnippetLine(10, "Birds.")},
         [](qmPlotweaveImportPreset& preset) {
             // With matching on, headings need no number. They stand in column 10 here, the same
             // as the action, so the pattern alone tells them apart, and the first scene number
             // stays -1.
             preset.SetUseSceneHeadingMatch(true);
             // Asks for text on both sides of a dash between blanks. "KITCHEN - INT/NIGHT" fits,
             // while "Pots boil." has no dash and stays action.
             preset.SetSceneHeadingMatchText("* - *");
         },
         "",
         "",
         {{"Kitchen", "Int", "Kitchen", "Night", {}, {{"PW Scene Heading", "Kitchen"}, {"PW Action", "Pots boil."}}},
          {"Garden", "Ext", "Garden", "Day", {}, {{"PW Scene Heading", "Garden"}, {"PW Action", "Birds."}}}},
         {{0, 1, "Act 1"}},
         {},
         -1},

        // The paragraph before the first heading is read as part of the script.
        {"headings by indentation beyond the margin, capitals kept, location and time kept",
         {SnippetLine(10, "Quiet night."), "", SnippetLine(12, "INT. HOUSE - DAY"), "", SnippetLine(10, "Quiet."), "", SnippetLine(30, "ANN"),
          SnippetLine(20, "Yes.")},
         [](qmPlotweaveImportPreset& preset) {
             // Finds the heading by its column instead of a number, which again leaves the first
             // scene number at -1.
             preset.SetUseSceneHeadingIndentation(true);
             // Counted from the action margin, not from the left edge: 10 + 2 puts the heading in
             // column 12. The line in column 30 is still read as a cue.
             preset.SetSceneHeadingIndentation(2);
             // Keeps the script's capitals everywhere, in the card's fields ("HOUSE", "INT",
             // "DAY") as well as in the cue "ANN".
             preset.SetConvertCapitalsToTitleCase(false);
             // Affects the heading paragraph only, which keeps "INT. HOUSE - DAY" in full. The
             // card's location, place and time are still split out of it.
             preset.SetStripLocationTime(false);
             // ANN keeps the cue style, but is neither a player of the card nor a character of the
             // script.
             preset.SetAddCharactersFromCues(false);
         },
         "",
         "",
         {{"HOUSE",
           "INT",
           "HOUSE",
           "DAY",
           {},
           {{"PW Action", "Quiet night."},
            {"PW Scene Heading", "INT. HOUSE - DAY"},
            {"PW Action", "Quiet."},
            {"PW Cue", "ANN"},
            {"PW Dialogue", "Yes."}}}},
         {{0, 0, "Act 1"}},
         {},
         -1},

        {"a heading without a dash keeps its text as the summary",
         {SnippetHeading(3, "MONTAGE"), "", SnippetLine(10, "Clips.")},
         DefaultScriptPreset,
         "",
         "",
         {{"Montage", unknown, "", unknown, {}, {{"PW Scene Heading", "Montage"}, {"PW Action", "Clips."}}}},
         {{0, 0, "Act 1"}},
         {},
         3},

        {"scenes without a heading take a line of capitals or their number",
         {SnippetLine(10, "FADE IN:"), "", SnippetLine(10, "A DARK ROOM."), "", SnippetLine(10, "Nothing moves.")},
         DefaultScriptPreset,
         "",
         "",
         {{"A Dark Room.",
           unknown,
           "",
           unknown,
           {},
           {{"PW Transition In", "Fade In:"}, {"PW Scene Heading", "A Dark Room."}, {"PW Action", "Nothing moves."}}}},
         {{0, 0, "Act 1"}},
         {},
         -1},

        {"no heading and no transition: title page only",
         {SnippetLine(30, "A TITLE"), "", SnippetLine(10, "Some words here."), "", SnippetLine(10, "More words.")},
         DefaultScriptPreset,
         "A Title",
         "Some Words Here.\nMore Words.",
         {},
         {},
         {},
         -1},

        {"byte-order mark, form feeds and trailing blanks",
         {wxString(wxUniChar(0xFEFF)) + SnippetHeading(1, "INT. HOUSE - DAY "), "\f", "\fPage 2", SnippetLine(30, "ANN  "),
          SnippetLine(20, "Fine. "), "", SnippetLine(30, "BOB"), SnippetLine(20, "Good.")},
         DefaultScriptPreset,
         "",
         "",
         {{"House",
           "Int",
           "House",
           "Day",
           {"Ann", "Bob"},
           {{"PW Scene Heading", "House"}, {"PW Cue", "Ann"}, {"PW Dialogue", "Fine."}, {"PW Cue", "Bob"},
            {"PW Dialogue", "Good."}}}},
         {{0, 0, "Act 1"}},
         {"Ann", "Bob"},
         1},

        {"a location keyword without a dot and blank after it",
         {SnippetHeading(1, "EXT./INT. CAR - DAY"), "", SnippetHeading(2, "INT.GARDEN - NIGHT")},
         DefaultScriptPreset,
         "",
         "",
         {{"Car", "Ext.", "Car", "Day", {}, {{"PW Scene Heading", "Car"}}},
          {"garden", "Int.", "garden", "Night", {}, {{"PW Scene Heading", "garden"}}}},
         {{0, 1, "Act 1"}},
         {},
         1},
    };
}
} // namespace
