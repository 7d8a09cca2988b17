/*
 * Feeds small XML fragments to the script tool settings models and checks which values they take,
 * which they skip, and what they write back. A fragment is wrapped in a FinalDraft root, its first
 * element is handed to the model's reader, and the model's fields are then compared. Where writing
 * matters, the model fills a fresh element and the resulting text is searched for exact markup, so
 * attribute order and indentation count too. The tests share no state, since each builds its own
 * model.
 */
#include "fdx/scripttools.h"
#include "fdxtestsupport.h"

#include <gtest/gtest.h>

namespace
{
// Reads the first element below the root of the markup with the reader.
template <class Reader>
void ScriptToolsTestRead(const std::string& markup, Reader read)
{
    // The wrapper makes the fragment the first element below the root, which is where
    // FDXTestFirstElement looks. A failed ASSERT_TRUE returns from this helper alone: the calling
    // test goes on with a model that was never read, so its own expectations may fail as well.
    auto document = FDXTestParse("<FinalDraft>" + markup + "</FinalDraft>");
    ASSERT_TRUE(document);
    read(FDXTestFirstElement(*document));
}

TEST(FDXScriptTools, DefaultsAreWrittenAsTheFormatsOwnTexts)
{
    FDXTestSettings defaults;
    // Nothing is read here, so Order, which ReadAll fills in the round-trip tests, is set by hand
    // to have these elements written with their default values.
    defaults.Order = {"MoresAndContinueds", "Revisions", "SceneNumberOptions", "SmartType",
                      "WindowState",        "TextState", "SplitState",         "Cast"};
    const std::string xml = defaults.WriteAll();
    for (const char* expected :
         {"<DialogueBreaks AutomaticCharacterContinueds=\"Yes\" BottomOfPage=\"Yes\" DialogueBottom=\"(MORE)\" "
          "DialogueTop=\"(CONT'D)\" TopOfNext=\"Yes\"/>",
          "<SceneBreaks ContinuedNumber=\"No\" SceneBottom=\"(CONTINUED)\" SceneBottomOfPage=\"No\" "
          "SceneTop=\"CONTINUED:\" SceneTopOfNext=\"No\"/>",
          "<Revisions ActiveSet=\"1\" Location=\"7.75\" RevisionMode=\"No\" ShowAllMarks=\"No\" ShowAllSets=\"No\"/>",
          "<SceneNumberOptions LeftLocation=\"0.75\" RightLocation=\"7.38\" ShowNumbersOnLeft=\"Yes\" "
          "ShowNumbersOnRight=\"Yes\">",
          "<SceneIntros Separator=\". \"/>", "<TimesOfDay Separator=\" - \"/>",
          "<WindowState Left=\"0\" Top=\"0\" Width=\"1020\" Height=\"600\" Mode=\"Normal\"/>",
          "<TextState Scaling=\"100\" Selection=\"0,0\" ShowInvisibles=\"No\"/>",
          // No panel is written unless one was read.
          "<SplitState ActivePanel=\"1\" SplitMode=\"None\" SplitterPosition=\"500\"/>",
          "<Cast>\n  <Narrator/>\n </Cast>"})
    {
        // The whole output is printed on a failure, because a single changed space or attribute
        // order is enough to miss the match.
        EXPECT_NE(xml.find(expected), std::string::npos) << expected << "\n" << xml;
    }
    EXPECT_EQ(defaults.AppStateInfo.ScriptFontSpec.Font, "Verdana");
    EXPECT_EQ(defaults.AppStateInfo.CardFontSpec.Size, 9);
}

TEST(FDXScriptTools, CastWritesNarratorWithoutElementsAndOnlyNamesThatAreSet)
{
    // An Element without a Type still takes a place in the list as an empty string, so two
    // elements give two entries. The child named Other is no Member and is skipped, which leaves
    // one. On writing, the narrator's elements are dropped and DOG gets no Actor attribute,
    // because none was set.
    FDXCast cast;
    ScriptToolsTestRead("<Cast>\n <Narrator Actor=\"Alex\">\n  <Element Type=\"Action\"/>\n  <Element/>\n </Narrator>\n"
                        " <Member Character=\"DOG\"/>\n <Other Character=\"CAT\"/>\n</Cast>",
                        [&cast](const wxXmlNode* e) { cast.Read(e); });
    EXPECT_EQ(cast.Narrator.Actor, "Alex");
    ASSERT_EQ(cast.NarratorElements.size(), 2u);
    EXPECT_EQ(cast.NarratorElements[0], "Action");
    EXPECT_EQ(cast.NarratorElements[1], "");
    ASSERT_EQ(cast.Members.GetCount(), 1u);
    const std::string xml = FDXTestWriteOne("Cast", [&cast](wxXmlNode* e) { cast.Write(e); });
    EXPECT_NE(xml.find("<Cast>\n  <Narrator Actor=\"Alex\"/>\n  <Member Character=\"DOG\"/>\n </Cast>"), std::string::npos)
        << xml;
}

TEST(FDXScriptTools, SmartTypeSeparatorsEmptyWhenTheirAttributeIsMissing)
{
    // SceneIntros is present without a Separator, so its separator becomes empty. TimesOfDay is
    // absent altogether, so the default " - " stays. The line breaks around BOB's element add no
    // entries to Characters.
    FDXSmartType smart;
    ScriptToolsTestRead("<SmartType><SceneIntros><A>INT</A></SceneIntros><Unknown><X>no</X></Unknown>"
                        "<Characters>\n <Character>BOB</Character>\n</Characters></SmartType>",
                        [&smart](const wxXmlNode* e) { smart.Read(e); });
    EXPECT_EQ(smart.SceneIntrosSeparator, "");
    EXPECT_EQ(smart.TimesOfDaySeparator, " - ");
    ASSERT_EQ(smart.SceneIntros.size(), 1u);
    ASSERT_EQ(smart.Characters.size(), 1u);
    EXPECT_EQ(smart.Characters[0], "BOB");
}

TEST(FDXScriptTools, ScriptNoteDefinitionsTakeEveryElementChild)
{
    // Both child names count as definitions, while the loose text between them does not. Active
    // has no attribute here and keeps its default of true.
    FDXScriptNoteDefinitions definitions;
    ScriptToolsTestRead("<ScriptNoteDefinitions>\n <Definition ID=\"1\" Name=\"A\"/>\n text\n"
                        " <ScriptNoteDefinition ID=\"2\"/>\n</ScriptNoteDefinitions>",
                        [&definitions](const wxXmlNode* e) { definitions.Read(e); });
    ASSERT_EQ(definitions.Definitions.GetCount(), 2u);
    EXPECT_EQ(definitions.Definitions.Item(0).Name, "A");
    EXPECT_EQ(definitions.Definitions.Item(1).ID, "2");
    EXPECT_TRUE(definitions.Active);
}

TEST(FDXScriptTools, MacroAliasAddsOnlyNamedElementTypes)
{
    // Of the four ActivateIn children, the one without an Element attribute and the one with an
    // empty value are dropped, leaving Action and Dialogue in file order. NotAMacro is skipped,
    // but a Macro with only a name is kept with its defaults.
    FDXMacros macros;
    ScriptToolsTestRead("<Macros><Macro Name=\"M\"><Alias Text=\"t\"><ActivateIn Element=\"Action\"/><ActivateIn/>"
                        "<ActivateIn Element=\"\"/><ActivateIn Element=\"Dialogue\"/></Alias></Macro>"
                        "<Macro Name=\"Bare\"/><NotAMacro/></Macros>",
                        [&macros](const wxXmlNode* e) { macros.Read(e); });
    ASSERT_EQ(macros.Macros.GetCount(), 2u);
    const FDXMacro& first = macros.Macros.Item(0);
    ASSERT_EQ(first.ActivateIn.size(), 2u);
    EXPECT_EQ(first.ActivateIn[0], "Action");
    EXPECT_EQ(first.ActivateIn[1], "Dialogue");
    EXPECT_EQ(first.AliasText, "t");
    EXPECT_TRUE(macros.Macros.Item(1).SmartReplace);
}

TEST(FDXScriptTools, SplitStatePanelsFollowWhatWasRead)
{
    // The size is set before reading because the ScenePanel in the markup has no FontSpec: 11 must
    // survive the read and appear in the written FontSpec.
    FDXAppStateInfo state;
    state.SceneFontSpec.Size = 11;
    ScriptToolsTestRead("<SplitState><ScenePanel ActionVisible=\"No\" TitleVisible=\"No\" SummaryVisible=\"No\"/></SplitState>",
                        [&state](const wxXmlNode* e) { state.ReadSplitState(e); });
    EXPECT_TRUE(state.HasScenePanel);
    EXPECT_FALSE(state.HasScriptPanel);
    EXPECT_FALSE(state.ActionVisible || state.TitleVisible || state.SummaryVisible);
    EXPECT_EQ(state.SceneFontSpec.Size, 11);
    const std::string xml = FDXTestWriteOne("SplitState", [&state](wxXmlNode* e) { state.WriteSplitState(e); });
    EXPECT_NE(xml.find("<ScenePanel ActionVisible=\"No\" TitleVisible=\"No\" SummaryVisible=\"No\">\n"
                       "   <FontSpec AdornmentStyle=\"0\" Background=\"#FFFFFFFFFFFF\" Color=\"#000000000000\" "
                       "Font=\"Verdana\" Size=\"11\"/>"),
              std::string::npos)
        << xml;
    // Only the panel that was read may be written, so the other two must be absent even as names.
    EXPECT_EQ(xml.find("ScriptPanel"), std::string::npos);
    EXPECT_EQ(xml.find("CardPanel"), std::string::npos);
}
} // namespace
