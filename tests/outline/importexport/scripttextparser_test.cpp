/*
 * Runs the shared snippets through the screenplay parser and compares title, acts, characters and
 * cards, then checks the parser's helpers one by one on small inputs. ParsedScript carries a
 * parse: it collects the lines, builds the parser from the preset as it then stands, sets the
 * location keywords, parses and takes over the cards. Card content comes back as XML, so it is
 * loaded into a rich-text buffer and compared as style and text pairs.
 */
#include "outline/importexport/scripttextparser.h"

#include "outline/importexport/importpresets.h"
#include "scriptsnippets.h"
#include "richtext/xmltext.h"

#include <gtest/gtest.h>
#include <wx/textbuf.h>
#include <wx/memtext.h>
#include <wx/richtext/richtextbuffer.h>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// The (style, text) of each paragraph of a card's content.
ScriptParagraphs ContentParagraphs(const wxString& xml)
{
    ScriptParagraphs paragraphs;
    if (xml.empty())
        return paragraphs;
    wxRichTextBuffer buffer;
    if (!LoadBufferFromXMLString(buffer, xml))
    {
        // Content that does not load becomes a paragraph of its own, so the comparison fails and
        // prints the XML instead of passing for an empty card.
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

// Holds the cards a parse made, which the parser leaves to its caller.
struct ParsedScript
{
    // Lines and preset are declared before the parser built from them, so they are destroyed after
    // it.
    wxMemoryText lines;
    qmPlotweaveImportPreset preset{"Script"};
    std::unique_ptr<qmScriptTextParser> parser;
    std::vector<std::unique_ptr<qmPlotweaveCard>> cards;

    void Parse(const std::vector<wxString>& text)
    {
        for (const wxString& line : text)
            lines.AddLine(line);
        // Built here and not with the struct, so that a test can change the preset first.
        parser.reset(new qmScriptTextParser(lines, preset));
        wxArrayString keywords;
        keywords.Add("int.");
        keywords.Add("ext.");
        parser->SetLocationKeywords(keywords);
        parser->ParseScriptText();
        // The unique pointers now own the cards, but the parser's own list still points to them; a
        // test that parses again has to empty that list first.
        for (qmPlotweaveCard* card : parser->GetCards())
            cards.emplace_back(card);
    }
};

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
        // Stops at the shorter list, so that a missing name is reported by the size check below
        // instead of being read past the end.
        for (size_t i = 0; i < parser.GetActs().size() && i < parser.GetActNames().size(); i++)
            acts.emplace_back(parser.GetActs()[i].first, parser.GetActs()[i].second, parser.GetActNames()[i]);
        EXPECT_EQ(parser.GetActs().size(), parser.GetActNames().size());
        EXPECT_EQ(acts, snippet.acts);

        // Ends the test on a mismatch, because the loop indexes both lists with the same i.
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
    // Indentation is the column where the text starts, number included: "12.  " is 5 and "   7  "
    // is 6. A number counts only if a blank and text follow, so "12." and "3.Text" stay text.
    // 2147483647 is the largest accepted; one more leaves the whole line as text with indentation
    // 0. Tabs are not indentation.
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
        // Start values that no case expects, so an output the function fails to set is noticed.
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
    // Blanks and signs count towards the length: "JOHN (V.O.)" has six capitals in eleven
    // characters and passes, "AB  " has two in four and does not.
    EXPECT_TRUE(IsMostlyCapitals("JOHN (V.O.)"));
    EXPECT_TRUE(IsMostlyCapitals("ABc"));
    EXPECT_FALSE(IsMostlyCapitals("AB  "));
    EXPECT_FALSE(IsMostlyCapitals(""));

    // The blanks before the number go with it. A number is kept if it is joined to a word or if
    // nothing but blanks stands before it.
    EXPECT_EQ(StripTrailingNumber("INT. HOUSE - DAY 12"), "INT. HOUSE - DAY");
    EXPECT_EQ(StripTrailingNumber("INT. HOUSE - DAY   12"), "INT. HOUSE - DAY");
    EXPECT_EQ(StripTrailingNumber(" 12"), " 12");
    EXPECT_EQ(StripTrailingNumber("12"), "12");
    EXPECT_EQ(StripTrailingNumber("ROOM12"), "ROOM12");

    EXPECT_TRUE(IsPageLine("   12  "));
    EXPECT_TRUE(IsPageLine("    "));
    EXPECT_FALSE(IsPageLine("12."));
    EXPECT_FALSE(IsPageLine("a"));

    // The search ignores case, but the keyword comes back as written in the place. Removing it
    // leaves a single blank between the words around it, and at the front it also takes the dash
    // that follows.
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
    // The last dash divides place from time, so "ROAD - LATE" stays together. A keyword in front
    // loses its dot, while one after the place keeps it. A heading can split without a keyword,
    // but not without a place before the dash.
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
    // Stays empty, since splitting works on the heading passed in and needs no script.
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
    parsed.Parse({SnippetLine(15, "Action"), SnippetHeading(1, "INT. X - DAY"), SnippetLine(1000, "FAR"), SnippetLine(20, "one"), SnippetLine(20, "two"),
                  SnippetLine(22, "three")});
    EXPECT_EQ(parsed.parser->GetTextMargin(), 10);
    EXPECT_EQ(parsed.parser->GetHeadingIndentation(), 10);

    wxMemoryText lines;
    for (const wxString& line : {SnippetLine(20, "one"), SnippetLine(20, "two"), SnippetLine(22, "three"), wxString(), SnippetLine(20, "four")})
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
    parsed.Parse({SnippetHeading(1, "INT. HOUSE - DAY"), "", SnippetLine(30, "ANN"), SnippetLine(20, "Hi.")});
    ASSERT_EQ(parsed.cards.size(), 1u);
    // parsed.cards already owns the first card, so its pointer leaves the parser's list and the
    // last loop takes over the new card alone.
    parsed.parser->GetCards().Clear();
    parsed.parser->ParseScriptText();
    // Counts of one, not two, show that characters and acts were reset and not added to.
    EXPECT_EQ(parsed.parser->GetCards().size(), 1u);
    EXPECT_EQ(parsed.parser->GetCharacters().size(), 1u);
    EXPECT_EQ(parsed.parser->GetActs().size(), 1u);
    for (qmPlotweaveCard* card : parsed.parser->GetCards())
        parsed.cards.emplace_back(card);
}
