/*
 * Checks how font styles, element settings, their list and the page layout turn into XML
 * attributes and back. Most tests write one object below a "FinalDraft" root with FDXTestWriteOne
 * and compare the text, or parse a short snippet and read it into an object that may already hold
 * values. Together they fix two rules: writing leaves out what equals a base or is empty in
 * certain fields, and reading leaves a member alone when its source is absent. Changing either
 * rule affects the other, since omitted attributes must be filled in again on reading.
 */
#include "fdx/elementsettings.h"
#include "fdxtestsupport.h"

#include <gtest/gtest.h>

namespace
{
// The attributes of the first element below the root, as written.
std::string ElementSettingsTestLine(const std::string& xml)
{
    // Searches for a line indented by one space, which passes over the root because that starts at
    // the margin. For "\n <FontSpec/>\n" start is 0 and end is 13, so 11 characters from index 2
    // give "<FontSpec/>". An element with children would yield just its opening line.
    const size_t start = xml.find("\n <");
    const size_t end = xml.find('\n', start + 1);
    return xml.substr(start + 2, end - start - 2);
}

// A null base means that there is nothing to compare with, so the set attributes are written in
// full. With a base, only differences appear.
TEST(FDXTextStyle, WritesOnlyWhatDiffersFromTheBase)
{
    // An empty Style is not written even without a base, so the full line has no Style attribute.
    // Nor is it written against a styled base, so the output cannot say that a style was removed.
    const FDXTextStyle fresh;
    FDXTextStyle emptyFont;
    // An empty font name alone makes the style count as default, and then nothing is written, with
    // or without a base, although Size and the colours still hold values.
    emptyFont.Font.clear();
    FDXTextStyle bigger;
    bigger.Size = 14;
    FDXTextStyle styled;
    styled.Style = "Bold+Italic";
    // RevisionID is set to show that it does not turn up among the written differences.
    styled.RevisionID = 3;

    struct
    {
        const FDXTextStyle* spec;
        const FDXTextStyle* base;
        const char* expected;
    } cases[] = {
        {&fresh, nullptr,
         "<FontSpec AdornmentStyle=\"0\" Background=\"#FFFFFFFFFFFF\" Color=\"#000000000000\" "
         "Font=\"Courier Final Draft\" Size=\"12\"/>"},
        {&emptyFont, nullptr, "<FontSpec/>"},
        {&emptyFont, &fresh, "<FontSpec/>"},
        {&bigger, &fresh, "<FontSpec Size=\"14\"/>"},
        {&fresh, &fresh, "<FontSpec/>"},
        {&styled, &fresh, "<FontSpec Style=\"Bold+Italic\"/>"},
        {&fresh, &styled, "<FontSpec/>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_TRUE(emptyFont.IsDefault());
        EXPECT_FALSE(fresh.IsDefault());
        const std::string xml = FDXTestWriteOne("FontSpec", [&c](wxXmlNode* e) { c.spec->WriteAttributes(e, c.base); });
        EXPECT_EQ(ElementSettingsTestLine(xml), c.expected);
    }
}

// The exact spelling "Style" wins over "style" wherever it stands in the element; other spellings
// serve only when it is missing. The "font" case shows that this leniency does not extend to other
// attributes, so the default font stays.
TEST(FDXTextStyle, ReadsTheStyleWordsWhateverTheirAttributeCase)
{
    struct
    {
        const char* attributes;
        const char* style;
        const char* font;
    } cases[] = {
        {"Style=\"Bold\"", "Bold", "Courier Final Draft"},
        {"style=\"Italic\"", "Italic", "Courier Final Draft"},
        {"style=\"Italic\" Style=\"Bold\"", "Bold", "Courier Final Draft"},
        {"Style=\"Bold\" style=\"Italic\"", "Bold", "Courier Final Draft"},
        {"STYLE=\"AllCaps\"", "AllCaps", "Courier Final Draft"},
        // Only the style words are read in either case.
        {"font=\"Arial\"", "", "Courier Final Draft"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // The parsed document owns its nodes and must stay alive while the style reads from the
        // root.
        auto document = FDXTestParse(std::string("<Text ") + c.attributes + "/>");
        ASSERT_TRUE(document);
        FDXTextStyle spec;
        spec.ReadAttributes(document->GetRoot());
        EXPECT_EQ(spec.Style, c.style);
        EXPECT_EQ(spec.Font, c.font);
        // Whatever spelling was read, the lower-case form must not come back out.
        const std::string xml = FDXTestWriteOne("Text", [&spec](wxXmlNode* e) { spec.WriteAttributes(e); });
        EXPECT_EQ(xml.find("style="), std::string::npos);
    }
}

TEST(FDXElementSettings, WritesTypeThenFontParagraphAndBehaviour)
{
    FDXElementSettings settings("Parenthetical");
    // The values show the number formats: indents get two decimals, so -0.1 becomes "-0.10" and
    // 3.0 becomes "3.00", while Spacing keeps the short form "1.5".
    settings.ParagraphSpec.FirstIndent = -0.1;
    settings.ParagraphSpec.LeftIndent = 3.0;
    settings.ParagraphSpec.RightIndent = 5.5;
    settings.ParagraphSpec.Spacing = 1.5;
    // Added just so that the last check has something to miss: the paragraph settings are written
    // without it.
    settings.ParagraphSpec.AddTabStop(FDXTabStop(6.5, "Right"));
    settings.ReturnKey = "Dialogue";
    const std::string xml = FDXTestWriteOne("ElementSettings", [&settings](wxXmlNode* e) { settings.Write(e); });
    EXPECT_NE(xml.find(" <ElementSettings Type=\"Parenthetical\">\n"
                       "  <FontSpec AdornmentStyle=\"0\" Background=\"#FFFFFFFFFFFF\" Color=\"#000000000000\" "
                       "Font=\"Courier Final Draft\" Size=\"12\"/>\n"
                       "  <ParagraphSpec Alignment=\"Left\" FirstIndent=\"-0.10\" Leading=\"Regular\" LeftIndent=\"3.00\" "
                       "RightIndent=\"5.50\" SpaceBefore=\"0\" Spacing=\"1.5\" StartsNewPage=\"No\"/>\n"
                       "  <Behavior PaginateAs=\"\" ReturnKey=\"Dialogue\" Shortcut=\"\"/>\n"
                       " </ElementSettings>\n"),
              std::string::npos)
        << xml;
    // Tab stops are not part of the stored settings.
    EXPECT_EQ(xml.find("Tab"), std::string::npos);
}

// PaginateAs counts only on the Behavior child, so the "Wrong" on the element itself is ignored.
// The first Behavior has no ReturnKey, and the second one is not consulted to fill the gap.
TEST(FDXElementSettings, ReadsFromTheFirstChildOfEachNameOnly)
{
    auto document = FDXTestParse(
        "<ElementSettings Type=\"Action\" PaginateAs=\"Wrong\">\n"
        " <Behavior PaginateAs=\"Action\"/>\n <Behavior PaginateAs=\"Second\" ReturnKey=\"Second\"/>\n"
        " <ParagraphSpec SpaceBefore=\"11\"/><ParagraphSpec SpaceBefore=\"99\"/>\n"
        "</ElementSettings>");
    ASSERT_TRUE(document);
    FDXElementSettings settings;
    // Set beforehand to tell "left alone" from "reset to empty": an attribute missing from the
    // file must keep the member's value.
    settings.ReturnKey = "kept";
    settings.Read(document->GetRoot());
    EXPECT_EQ(settings.Type, "Action");
    EXPECT_EQ(settings.PaginateAs, "Action");
    EXPECT_EQ(settings.ReturnKey, "kept");
    EXPECT_EQ(settings.ParagraphSpec.SpaceBefore, 11);
    // With no FontSpec child the font settings stay as they were constructed.
    EXPECT_EQ(settings.FontSpec, FDXTextStyle());
}

// Duplicate types are allowed in the list, and lookup returns the one added first. The comparison
// is case-sensitive, so "ACTION" matches neither "Action" nor "action" and gives a null pointer.
TEST(FDXElementSettingsList, FindsTheFirstExactTypeAndCopiesDeeply)
{
    FDXElementSettingsList list;
    FDXElementSettings first("Action");
    first.Shortcut = "1";
    FDXElementSettings second("Action");
    second.Shortcut = "2";
    list.Add(first);
    list.Add(second);
    list.Add(FDXElementSettings("action"));
    ASSERT_NE(list.FindByType("Action"), nullptr);
    EXPECT_EQ(list.FindByType("Action")->Shortcut, "1");
    EXPECT_EQ(list.FindByType("ACTION"), nullptr);
    EXPECT_EQ(list.FindByType(""), nullptr);

    FDXElementSettingsList copy;
    // An entry that must disappear, since Assign replaces the list instead of appending; appending
    // would give 4 entries, not 3.
    copy.Add(FDXElementSettings("Old"));
    copy.Assign(list);
    ASSERT_EQ(copy.GetCount(), 3u);
    // A tab stop added to the copy must not reach the source, which shows that nested lists are
    // duplicated too.
    copy.Item(0).ParagraphSpec.AddTabStop(FDXTabStop(1.0));
    EXPECT_EQ(list.Item(0).ParagraphSpec.TabStops.GetCount(), 0u);
    EXPECT_EQ(copy.FindByType("Old"), nullptr);
}

TEST(FDXPageLayout, WritesAttributesAlphabeticallyAndTheCastListWhenNamed)
{
    FDXPageLayout layout;
    const std::string xml = FDXTestWriteOne("PageLayout", [&layout](wxXmlNode* e) { layout.Write(e); });
    EXPECT_NE(xml.find("<PageLayout BackgroundColor=\"#FFFFFFFFFFFF\" BottomMargin=\"72\" "
                       "BreakDialogueAndActionAtSentences=\"Yes\" DocumentLeading=\"Normal\" FooterMargin=\"36\" "
                       "ForegroundColor=\"#000000000000\" HeaderMargin=\"36\" InvisiblesColor=\"#808080808080\" "
                       "TopMargin=\"72\" UsesSmartQuotes=\"Yes\">\n"
                       "  <AutoCastList AddParentheses=\"Yes\" AutomaticallyGenerate=\"No\" CastListElement=\"Cast List\"/>"),
              std::string::npos)
        << xml;

    // The cast list's element name decides whether AutoCastList is written at all. Without it
    // AddParentheses="No" is lost too, as the reread below shows.
    layout.CastListElement.clear();
    layout.AddParentheses = false;
    const std::string bare = FDXTestWriteOne("PageLayout", [&layout](wxXmlNode* e) { layout.Write(e); });
    EXPECT_EQ(bare.find("AutoCastList"), std::string::npos);

    auto document = FDXTestParse(bare);
    ASSERT_TRUE(document);
    FDXPageLayout reread;
    // Because the element is missing, Read keeps "Earlier", and AddParentheses stays at its
    // default of true instead of the false that was set before writing.
    reread.CastListElement = "Earlier";
    // PageLayout sits below the "FinalDraft" root, so the first child is read here, not the root
    // itself.
    reread.Read(FDXTestFirstElement(*document));
    EXPECT_EQ(reread.CastListElement, "Earlier");
    EXPECT_TRUE(reread.AddParentheses);
}
} // namespace
