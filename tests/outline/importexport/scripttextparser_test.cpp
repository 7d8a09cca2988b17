#include "outline/importexport/scripttextparser.h"

#include "outline/importexport/importpresets.h"
#include "richtext/xmltext.h"

#include <gtest/gtest.h>
#include <wx/memtext.h>
#include <wx/richtext/richtextbuffer.h>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// A line of the script: so many blanks, then the text.
wxString At(int blanks, const char* text)
{
    return wxString(' ', blanks) + wxString::FromUTF8(text);
}

// A numbered heading whose text lines up with the action margin of 10 blanks.
wxString Heading(int number, const char* text)
{
    const wxString digits = wxString::Format("%d", number);
    return wxString(' ', 10 - 3 - int(digits.length())) + digits + ".  " + text;
}

using ScriptParagraphs = std::vector<std::pair<wxString, wxString>>;

// The (style, text) of each paragraph of a card's content.
ScriptParagraphs ContentParagraphs(const wxString& xml)
{
    ScriptParagraphs paragraphs;
    if (xml.empty())
        return paragraphs;
    wxRichTextBuffer buffer;
    if (!LoadBufferFromXMLString(buffer, xml))
    {
        paragraphs.emplace_back("unreadable", xml);
        return paragraphs;
    }
    for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        if (paragraph)
            paragraphs.emplace_back(paragraph->GetAttributes().GetParagraphStyleName(),
                                    paragraph->GetTextForRange(paragraph->GetRange()));
    }
    return paragraphs;
}

struct ScriptCardExpected
{
    wxString summary;
    wxString location;
    wxString details;
    wxString time;
    std::vector<wxString> players;
    ScriptParagraphs paragraphs;
};

struct ScriptSnippet
{
    const char* name;
    std::vector<wxString> lines;
    std::function<void(qmPlotweaveImportPreset&)> setUp;
    wxString title;
    wxString description;
    std::vector<ScriptCardExpected> cards;
    std::vector<std::tuple<int, int, wxString>> acts;
    std::vector<wxString> characters;
    int firstSceneNumber;
};

// Holds the cards a parse made, which the parser leaves to its caller.
struct ParsedScript
{
    wxMemoryText lines;
    qmPlotweaveImportPreset preset{"Script"};
    std::unique_ptr<qmScriptTextParser> parser;
    std::vector<std::unique_ptr<qmPlotweaveCard>> cards;

    void Parse(const std::vector<wxString>& text)
    {
        for (const wxString& line : text)
            lines.AddLine(line);
        parser.reset(new qmScriptTextParser(lines, preset));
        wxArrayString keywords;
        keywords.Add("int.");
        keywords.Add("ext.");
        parser->SetLocationKeywords(keywords);
        parser->ParseScriptText();
        for (qmPlotweaveCard* card : parser->GetCards())
            cards.emplace_back(card);
    }
};

const std::function<void(qmPlotweaveImportPreset&)> DefaultScriptPreset = [](qmPlotweaveImportPreset&) {};

std::vector<ScriptSnippet> ScriptSnippets()
{
    const wxString unknown = _("Unknown");
    return {
        {"numbered scenes with cue, parenthetical, dialogue and right transition",
         {Heading(1, "INT. HOUSE - DAY"), "", At(10, "John enters the kitchen."), "", At(30, "JOHN (V.O.)"),
          At(25, "(quietly)"), At(20, "Hello there."), "", At(50, "CUT TO:"), "", Heading(2, "EXT. GARDEN - NIGHT"), "",
          At(10, "Rain falls.")},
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
         {At(30, "THE LONG NIGHT"), "", At(30, "by Ann Writer"), "", At(30, "ACT ONE"), "", At(10, "FADE IN:"), "",
          Heading(1, "INT. HOUSE - DAY"), "", At(10, "Quiet."), "", At(10, "FADE OUT:"), "", At(30, "END OF ACT ONE"),
          "", At(30, "ACT TWO"), "", At(10, "FADE IN:"), "", Heading(2, "EXT. GARDEN - NIGHT"), "", At(10, "Rain.")},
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
         {Heading(1, "INT. HOUSE - DAY"), "", At(10, "Quiet."), "", At(10, "DISSOLVE TO:"), "",
          Heading(2, "EXT. GARDEN - NIGHT"), "", At(10, "Rain.")},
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
         {Heading(4, "INT. HOUSE - DAY"), "", At(10, "Quiet."), "", At(10, "INT. HOUSE - LATER"), "",
          At(10, "Still quiet.")},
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
         {Heading(1, "INT. HOUSE - DAY"), "", At(10, "Quiet."), "", At(30, "END OF ACT ONE"), "", At(30, "ACT TWO"), "",
          At(30, "END OF ACT TWO"), "", At(30, "END OF SHOW")},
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
         {Heading(1, "INT. HOUSE - DAY"), "", At(10, "Quiet."), "", At(30, "END OF SHOW"), "",
          Heading(2, "EXT. GARDEN - NIGHT"), "", At(10, "Rain.")},
         DefaultScriptPreset,
         "",
         "",
         {{"House", "Int", "House", "Day", {}, {{"PW Scene Heading", "House"}, {"PW Action", "Quiet."}}}},
         {{0, 0, "Act 1"}},
         {},
         1},

        {"a cue followed by a blank line is no cue",
         {Heading(1, "INT. HOUSE - DAY"), "", At(30, "JOHN (V.O.)"), "", At(20, "Hello.")},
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
         {Heading(1, "INT. HOUSE - DAY"), "", At(10, "The rain"), At(21, "7"), At(5, ""), "\f(MORE)",
          At(10, "keeps falling."), "", At(10, "12.")},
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
         {Heading(1, "INT. HOUSE - DAY  1"), "", At(10, "Quiet."), "", Heading(2, "EXT. GARDEN - DAY (FLASHBACK: 1990)"),
          "", At(10, "Birds.")},
         DefaultScriptPreset,
         "",
         "",
         {{"House", "Int", "House", "Day", {}, {{"PW Scene Heading", "House"}, {"PW Action", "Quiet."}}},
          {"Garden", "Ext", "Garden", "Day", {}, {{"PW Scene Heading", "Garden"}, {"PW Action", "Birds."}}}},
         {{0, 1, "Act 1"}},
         {},
         1},

        {"a scene number too long for 32 bits is text",
         {Heading(1, "INT. HOUSE - DAY"), "", At(10, "99999999999.  Big number")},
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
         {Heading(1, "INT. HOUSE - DAY"), At(10, "JOHN, MARY"), "", At(10, "They sit."), "", At(30, "MARY"),
          At(20, "Hi.")},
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
         {At(10, "KITCHEN - INT/NIGHT"), "", At(10, "Pots boil."), "", At(10, "GARDEN - EXT/DAY"), "", At(10, "Birds.")},
         [](qmPlotweaveImportPreset& preset) {
             preset.SetUseSceneHeadingMatch(true);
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
         {At(10, "Quiet night."), "", At(12, "INT. HOUSE - DAY"), "", At(10, "Quiet."), "", At(30, "ANN"),
          At(20, "Yes.")},
         [](qmPlotweaveImportPreset& preset) {
             preset.SetUseSceneHeadingIndentation(true);
             preset.SetSceneHeadingIndentation(2);
             preset.SetConvertCapitalsToTitleCase(false);
             preset.SetStripLocationTime(false);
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
         {Heading(3, "MONTAGE"), "", At(10, "Clips.")},
         DefaultScriptPreset,
         "",
         "",
         {{"Montage", unknown, "", unknown, {}, {{"PW Scene Heading", "Montage"}, {"PW Action", "Clips."}}}},
         {{0, 0, "Act 1"}},
         {},
         3},

        {"scenes without a heading take a line of capitals or their number",
         {At(10, "FADE IN:"), "", At(10, "A DARK ROOM."), "", At(10, "Nothing moves.")},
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
         {At(30, "A TITLE"), "", At(10, "Some words here."), "", At(10, "More words.")},
         DefaultScriptPreset,
         "A Title",
         "Some Words Here.\nMore Words.",
         {},
         {},
         {},
         -1},

        {"byte-order mark, form feeds and trailing blanks",
         {wxString(wxUniChar(0xFEFF)) + Heading(1, "INT. HOUSE - DAY "), "\f", "\fPage 2", At(30, "ANN  "),
          At(20, "Fine. "), "", At(30, "BOB"), At(20, "Good.")},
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
         {Heading(1, "EXT./INT. CAR - DAY"), "", Heading(2, "INT.GARDEN - NIGHT")},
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

TEST(ScriptTextParser, SnippetsGiveTheirParagraphsCardsActsAndCharacters)
{
    for (const ScriptSnippet& snippet : ScriptSnippets())
    {
        SCOPED_TRACE(snippet.name);
        ParsedScript parsed;
        snippet.setUp(parsed.preset);
        parsed.Parse(snippet.lines);
        const qmScriptTextParser& parser = *parsed.parser;

        EXPECT_EQ(parser.GetTitle(), snippet.title);
        EXPECT_EQ(parser.GetDescription(), snippet.description);
        EXPECT_EQ(parser.GetFirstSceneNumber(), snippet.firstSceneNumber);
        std::vector<wxString> characters(parser.GetCharacters().begin(), parser.GetCharacters().end());
        EXPECT_EQ(characters, snippet.characters);

        std::vector<std::tuple<int, int, wxString>> acts;
        for (size_t i = 0; i < parser.GetActs().size() && i < parser.GetActNames().size(); i++)
            acts.emplace_back(parser.GetActs()[i].first, parser.GetActs()[i].second, parser.GetActNames()[i]);
        EXPECT_EQ(parser.GetActs().size(), parser.GetActNames().size());
        EXPECT_EQ(acts, snippet.acts);

        ASSERT_EQ(parsed.cards.size(), snippet.cards.size());
        for (size_t i = 0; i < parsed.cards.size(); i++)
        {
            SCOPED_TRACE(i);
            const qmPlotweaveCard& card = *parsed.cards[i];
            const ScriptCardExpected& expected = snippet.cards[i];
            EXPECT_EQ(card.GetSummary(), expected.summary);
            EXPECT_EQ(card.GetColumn(), int(i));
            EXPECT_EQ(card.GetRow(), 0);
            EXPECT_EQ(card.GetLocation(), expected.location);
            EXPECT_EQ(card.GetLocationDetails(), expected.details);
            EXPECT_EQ(card.GetTime(), expected.time);
            std::vector<wxString> players(card.GetPlayers().begin(), card.GetPlayers().end());
            EXPECT_EQ(players, expected.players);
            EXPECT_EQ(ContentParagraphs(card.GetContent()), expected.paragraphs);
        }
    }
}

TEST(ScriptTextParser, ParseLineSeparatesIndentationSceneNumberAndText)
{
    struct Case
    {
        const char* line;
        int indentation;
        const char* rest;
        int sceneNumber;
    };
    const Case cases[] = {
        {"12.  INT. HOUSE - DAY", 5, "INT. HOUSE - DAY", 12},
        {"   7  EXT. ROAD", 6, "EXT. ROAD", 7},
        {"    12.", 4, "12.", -1},
        {"3.Text", 0, "3.Text", -1},
        {"\t  text", 0, "\t  text", -1},
        {"  2147483647. X", 14, "X", 2147483647},
        {"2147483648. X", 0, "2147483648. X", -1},
        {"0. . .  x", 8, "x", 0},
        {"", 0, "", -1},
    };
    for (const Case& c : cases)
    {
        int indentation = -1, sceneNumber = -2;
        wxString rest;
        qmScriptTextParser::ParseLine(c.line, indentation, rest, sceneNumber);
        EXPECT_EQ(indentation, c.indentation) << c.line;
        EXPECT_EQ(rest, c.rest) << c.line;
        EXPECT_EQ(sceneNumber, c.sceneNumber) << c.line;
    }
}

TEST(ScriptTextParser, TextHelpers)
{
    EXPECT_TRUE(IsMostlyCapitals("JOHN (V.O.)"));
    EXPECT_TRUE(IsMostlyCapitals("ABc"));
    EXPECT_FALSE(IsMostlyCapitals("AB  "));
    EXPECT_FALSE(IsMostlyCapitals(""));

    EXPECT_EQ(StripTrailingNumber("INT. HOUSE - DAY 12"), "INT. HOUSE - DAY");
    EXPECT_EQ(StripTrailingNumber("INT. HOUSE - DAY   12"), "INT. HOUSE - DAY");
    EXPECT_EQ(StripTrailingNumber(" 12"), " 12");
    EXPECT_EQ(StripTrailingNumber("12"), "12");
    EXPECT_EQ(StripTrailingNumber("ROOM12"), "ROOM12");

    EXPECT_TRUE(IsPageLine("   12  "));
    EXPECT_TRUE(IsPageLine("    "));
    EXPECT_FALSE(IsPageLine("12."));
    EXPECT_FALSE(IsPageLine("a"));

    wxString place = "House Int. Kitchen", keyword;
    EXPECT_TRUE(ExtractLocationKeyword(place, "int.", keyword));
    EXPECT_EQ(keyword, "Int.");
    EXPECT_EQ(place, "House Kitchen");
    place = "Ext.- Road";
    EXPECT_TRUE(ExtractLocationKeyword(place, "ext.", keyword));
    EXPECT_EQ(place, "Road");
    EXPECT_FALSE(ExtractLocationKeyword(place, "Unknown", keyword));
}

TEST(ScriptTextParser, SplitSceneHeadingForms)
{
    struct Case
    {
        const char* heading;
        bool titleCase;
        bool split;
        const char* place;
        const char* keyword;
        const char* time;
    };
    const Case cases[] = {
        {"INT. HOUSE - DAY", true, true, "House", "Int", "Day"},
        {"KITCHEN - INT/NIGHT", true, true, "Kitchen", "Int", "Night"},
        {"INT. HOUSE - DAY", false, true, "HOUSE", "INT", "DAY"},
        {"EXT. ROAD - LATE - NIGHT", true, true, "Road - Late", "Ext", "Night"},
        {"HOUSE INT. - DAY", true, true, "House", "Int.", "Day"},
        {"PARK - DAY", true, true, "Park", "", "Day"},
        {"MONTAGE", true, false, "", "", ""},
        {"-DAY", true, false, "", "", ""},
    };
    wxMemoryText lines;
    for (const Case& c : cases)
    {
        qmPlotweaveImportPreset preset("p");
        preset.SetConvertCapitalsToTitleCase(c.titleCase);
        qmScriptTextParser parser(lines, preset);
        wxArrayString keywords;
        keywords.Add("int.");
        keywords.Add("ext.");
        parser.SetLocationKeywords(keywords);
        wxString place, keyword, time;
        EXPECT_EQ(parser.SplitSceneHeading(c.heading, place, keyword, time), c.split) << c.heading;
        if (!c.split)
            continue;
        EXPECT_EQ(place, c.place) << c.heading;
        EXPECT_EQ(keyword, c.keyword) << c.heading;
        EXPECT_EQ(time, c.time) << c.heading;
    }
}

TEST(ScriptTextParser, MarginsAndParagraphs)
{
    ParsedScript parsed;
    parsed.Parse({At(15, "Action"), Heading(1, "INT. X - DAY"), At(1000, "FAR"), At(20, "one"), At(20, "two"),
                  At(22, "three")});
    EXPECT_EQ(parsed.parser->GetTextMargin(), 10);
    EXPECT_EQ(parsed.parser->GetHeadingIndentation(), 10);

    wxMemoryText lines;
    for (const wxString& line : {At(20, "one"), At(20, "two"), At(22, "three"), wxString(), At(20, "four")})
        lines.AddLine(line);
    qmPlotweaveImportPreset preset("p");
    qmScriptTextParser parser(lines, preset);
    qmScriptParagraph paragraph;
    ASSERT_TRUE(parser.ReadParagraph(0, paragraph));
    EXPECT_EQ(paragraph.text, "one two");
    EXPECT_EQ(paragraph.lastLine, 1u);
    EXPECT_EQ(paragraph.indentation, 20);
    ASSERT_TRUE(parser.ReadParagraph(2, paragraph));
    EXPECT_EQ(paragraph.text, "three");
    ASSERT_TRUE(parser.ReadParagraph(3, paragraph));
    EXPECT_EQ(paragraph.text, "four");
    EXPECT_FALSE(parser.ReadParagraph(5, paragraph));
}

TEST(ScriptTextParser, ANewParseStartsFromEmptyResults)
{
    ParsedScript parsed;
    parsed.Parse({Heading(1, "INT. HOUSE - DAY"), "", At(30, "ANN"), At(20, "Hi.")});
    ASSERT_EQ(parsed.cards.size(), 1u);
    parsed.parser->GetCards().Clear();
    parsed.parser->ParseScriptText();
    EXPECT_EQ(parsed.parser->GetCards().size(), 1u);
    EXPECT_EQ(parsed.parser->GetCharacters().size(), 1u);
    EXPECT_EQ(parsed.parser->GetActs().size(), 1u);
    for (qmPlotweaveCard* card : parsed.parser->GetCards())
        parsed.cards.emplace_back(card);
}
