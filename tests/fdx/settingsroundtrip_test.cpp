// Every settings element read from a fixture, written, and read again: equal models, the fixture's element
// order, and the same bytes on a second write.
#include "fdxtestsupport.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
std::string SettingsRoundTripFixture(const char* name)
{
    return qmReadFileBytes(qmTestDataDir() + "/fdx/" + name);
}

class FDXSettingsRoundTrip : public ::testing::TestWithParam<const char*>
{
};

TEST_P(FDXSettingsRoundTrip, KeepsModelsOrderAndBytes)
{
    const std::string fixture = SettingsRoundTripFixture(GetParam());
    ASSERT_FALSE(fixture.empty());
    auto document = FDXTestParse(fixture);
    ASSERT_TRUE(document);
    FDXTestSettings first;
    first.ReadAll(document->GetRoot());
    ASSERT_FALSE(first.Order.empty());

    const std::string written = first.WriteAll();
    // The fixtures are written in the writer's own form, so the first write gives them back as they are.
    EXPECT_EQ(written, fixture);

    auto again = FDXTestParse(written);
    ASSERT_TRUE(again);
    FDXTestSettings second;
    second.ReadAll(again->GetRoot());
    EXPECT_TRUE(second == first);
    EXPECT_EQ(second.Order, first.Order);
    EXPECT_EQ(second.WriteAll(), written);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FDXSettingsRoundTrip,
                         ::testing::Values("settings-layout.xml", "settings-lists.xml", "settings-tools.xml",
                                           "settings-appstate.xml"));

TEST(FDXSettingsFixtures, ReadTheValuesTheyHold)
{
    auto layout = FDXTestParse(SettingsRoundTripFixture("settings-layout.xml"));
    auto lists = FDXTestParse(SettingsRoundTripFixture("settings-lists.xml"));
    auto tools = FDXTestParse(SettingsRoundTripFixture("settings-tools.xml"));
    ASSERT_TRUE(layout && lists && tools);
    FDXTestSettings s;
    s.ReadAll(layout->GetRoot());
    s.ReadAll(lists->GetRoot());
    s.ReadAll(tools->GetRoot());

    ASSERT_EQ(s.ElementSettings.GetCount(), 3u);
    EXPECT_EQ(s.ElementSettings.FindByType("Action"), &s.ElementSettings.Item(1));
    EXPECT_EQ(s.ElementSettings.Item(1).FontSpec.AdornmentStyle, -1);
    EXPECT_DOUBLE_EQ(s.ElementSettings.Item(1).ParagraphSpec.Spacing, 1.5);
    EXPECT_DOUBLE_EQ(s.ElementSettings.Item(1).ParagraphSpec.RightIndent, -1.25);
    EXPECT_EQ(s.ElementSettings.Item(2).FontSpec, FDXTextStyle());
    EXPECT_EQ(s.PageLayout.CastListElement, "Cast & Crew");

    EXPECT_EQ(s.SpellCheckIgnoreLists.IgnoredWords[1], "R&D");
    EXPECT_EQ(s.SpellCheckIgnoreLists.IgnoredWords[2], "  spaced  ");
    EXPECT_FALSE(s.ScriptNoteDefinitions.Active);
    EXPECT_EQ(s.ScriptNoteDefinitions.Definitions.Item(1).Name, "Dialogue <lines>");
    EXPECT_EQ(s.SmartType.SceneIntrosSeparator, "");
    EXPECT_EQ(s.SmartType.TimesOfDaySeparator, " / ");

    ASSERT_EQ(s.Revisions.Revisions.GetCount(), 2u);
    EXPECT_EQ(s.Revisions.Revisions.Item(1).Name, "Gold Rev.");
    EXPECT_EQ(s.Revisions.Revisions.Item(1).Color, "#A0A0A0A00000");
    ASSERT_EQ(s.Macros.Macros.GetCount(), 2u);
    ASSERT_EQ(s.Macros.Macros.Item(0).ActivateIn.size(), 2u);
    EXPECT_EQ(s.Macros.Macros.Item(0).ActivateIn[1], "Dialogue");
    EXPECT_EQ(s.Actors.Actors.Item(1).Name, "Second");
    EXPECT_EQ(s.Actors.Actors.Item(0).Name, "Narrator");
    EXPECT_EQ(s.Cast.Narrator.Actor, "Alex");
    ASSERT_EQ(s.Cast.Members.GetCount(), 2u);
    EXPECT_EQ(s.Cast.Members.Item(0).Actor, "");
    EXPECT_EQ(s.MoresAndContinueds.DialogueTop, "(cont'd)");
    EXPECT_FALSE(s.SceneNumberOptions.ShowNumbersOnLeft);
}

// The real sample: each settings element, read and written again, keeps the values of the attributes the
// model holds exactly as the file has them.
TEST(FDXSettingsSample, KeepsTheAttributeValuesOfTheRealFile)
{
    const std::string sample = SettingsRoundTripFixture("scripttool-sample-06.fdx");
    ASSERT_EQ(sample.size(), 43104u);
    auto document = FDXTestParse(sample);
    ASSERT_TRUE(document);
    FDXTestSettings settings;
    settings.ReadAll(document->GetRoot());
    const std::string written = settings.WriteAll();

    for (const char* expected : {"LeftIndent=\"2.56\"", "FirstIndent=\"-0.10\"", "RightLocation=\"7.38\"",
                                 "Location=\"7.75\"", "Spacing=\"1\"", "Color=\"#CCCC7F7F3232\"",
                                 "Color=\"#00000000FFFF\"", "FirstIndent=\"0.00\"", "DialogueTop=\"(cont'd)\""})
    {
        SCOPED_TRACE(expected);
        EXPECT_NE(sample.find(expected), std::string::npos);
        EXPECT_NE(written.find(expected), std::string::npos);
    }

    // Every attribute value the writer produced stands in the sample too, name and value alike, apart from
    // the values the sample leaves out (its runs' empty styles and the cast names it does not have).
    const std::regex attribute("([A-Za-z]+)=\"([^\"]*)\"");
    const std::string body = written.substr(written.find("?>"));
    for (auto it = std::sregex_iterator(body.begin(), body.end(), attribute); it != std::sregex_iterator();
         ++it)
    {
        const std::string pair = it->str();
        EXPECT_NE(sample.find(pair), std::string::npos) << pair;
    }

    auto again = FDXTestParse(written);
    ASSERT_TRUE(again);
    FDXTestSettings reread;
    reread.ReadAll(again->GetRoot());
    EXPECT_TRUE(reread.Cast.NarratorElements.empty());
    reread.Cast.NarratorElements = settings.Cast.NarratorElements;
    EXPECT_TRUE(reread == settings);
}
} // namespace
