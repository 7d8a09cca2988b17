// The word-by-word check, the answers it acts on and the context it shows, over a tiny dictionary.
#include "spellingfixtures.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace
{
// Gives each test a fresh engine with a tiny dictionary and a scripted user interface. Tests queue
// answers on the interface, run a check on the engine, then compare the returned text with the
// words that were tested and asked about.
class CheckSpellingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qmLoadDictionary(engine, qmWriteTinyDictionary(folder));
        // The personal dictionary is pointed into the temporary folder so that words added by a
        // test do not end up in a real user's file.
        engine.GetPersonalDictionary().SetFileName(folder.File("personal.dic"));
        ASSERT_TRUE(engine.IsInitialized());
        ui = new qmScriptedSpellingUI;
        // From here on the engine deletes the interface. The fixture keeps the pointer just to
        // queue answers and read the record.
        engine.SetUserInterface(ui);
    }

    // Declared before the engine and so destroyed after it, which keeps the dictionary files in
    // place for the engine's whole life.
    qmTempDir folder;
    qmRecordingMySpell engine;
    qmScriptedSpellingUI* ui = nullptr; // owned by the engine
};

// Decodes the bytes as UTF-8 explicitly, because a plain conversion would depend on the current
// locale.
wxString U8(const char* text)
{
    return wxString::FromUTF8(text);
}
} // namespace

TEST_F(CheckSpellingTest, SplitsTextIntoTheWordsItTests)
{
    struct Case
    {
        const char* text;
        std::vector<wxString> tested;
    };
    // Digits and punctuation split words, so "abc123def" gives two. An apostrophe counts just
    // between letters: "don't" stays whole, "'tis" and "dogs'" lose theirs, and a run of
    // apostrophes alone gives no word.
    const Case cases[] = {
        {"", {}},
        {" \t\r\n.,?!@#$%^&*()-=_+[]{}\\|;:\"<>/~0123456789", {}},
        // The typographic quotes, guillemets, dashes and the ellipsis end words too.
        {"\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x9E\xE2\x80\x9A\xC2\xBB\xE2\x80\x93\xE2\x80\xB9\xE2\x80\xBA\xC2\xAB"
         "\xE2\x80\x92\xE2\x80\x94\xE2\x80\x95\xE2\x81\x93\xE2\x80\xA6",
         {}},
        {"well-known", {"well", "known"}},
        {"abc123def", {"abc", "def"}},
        {"\xE2\x80\x98word\xE2\x80\x99", {"word"}},
        {"\xE2\x80\x9Chello\xE2\x80\x9D\xE2\x80\x94world\xE2\x80\xA6", {"hello", "world"}},
        {"'tis dogs' don't '''", {"tis", "dogs", "don't"}},
        {"caf\xC3\xA9 \xCE\xB1\xCE\xB2", {U8("caf\xC3\xA9"), U8("\xCE\xB1\xCE\xB2")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // One engine serves all the cases, so the record of the last one has to go first.
        engine.tested.clear();
        const wxString text = U8(c.text);
        EXPECT_EQ(engine.CheckSpelling(text), text);
        EXPECT_EQ(engine.tested, c.tested);
    }
    // The interface's record is not cleared between cases, so this covers the whole table. Words
    // the dictionary knows, such as "don't" and "well", were tested but never asked about.
    EXPECT_EQ(ui->AskedWords(), (std::vector<wxString>{"tis", "dogs", U8("\xCE\xB1\xCE\xB2")}));
}

TEST_F(CheckSpellingTest, ReplacementsShiftTheWordsAfterThem)
{
    // Answers are used in the order they are queued, one for each word asked about.
    ui->Then(SpellActionReplace, "replace").Then(SpellActionReplace, "abc");
    EXPECT_EQ(engine.CheckSpelling("xyz cat qqq mat"), "replace cat abc mat");
    ASSERT_EQ(ui->asked.size(), 2u);
    // The second word was shown in the text as it stood after the first replacement.
    EXPECT_EQ(ui->asked[1].context, "replace cat qqq mat ");
    // The word starts at 8 in the original text. The first replacement is 7 characters against 3,
    // so it moves by 4 to 12.
    EXPECT_EQ(ui->asked[1].offset, 12);
    EXPECT_EQ(ui->asked[1].length, 3);
}

TEST_F(CheckSpellingTest, ReplaceAllAndIgnoreAllLastAcrossChecksAndKeepCase)
{
    // The first answer is remembered as a replacement for "teh", and the second puts "zorb" on the
    // ignore list.
    ui->Then(SpellActionReplaceAll, "the").Then(SpellActionIgnoreAll);
    EXPECT_EQ(engine.CheckSpelling("teh zorb"), "the zorb");
    ASSERT_EQ(engine.GetIgnoreAlwaysList().size(), 1u);
    EXPECT_EQ(engine.GetIgnoreAlwaysList()[0], "zorb");

    ui->asked.clear();
    // No answers are queued for this check. Both lower-case "teh" are replaced from memory, while
    // "Teh" and "Zorb" are asked about and stay as they are.
    EXPECT_EQ(engine.CheckSpelling("teh Teh zorb Zorb teh"), "the Teh zorb Zorb the");
    // Neither list answers for another letter case, and a remembered replacement shows no context.
    EXPECT_EQ(ui->AskedWords(), (std::vector<wxString>{"Teh", "Zorb"}));
    EXPECT_EQ(ui->asked[0].offset, 4);
}

TEST_F(CheckSpellingTest, CloseStopsAndLeavesTheRestUnchanged)
{
    // Closing ends the check at "bbb", but the replacement already made for "aaa" is kept in the
    // result.
    ui->Then(SpellActionReplace, "first").Then(SpellActionClose);
    EXPECT_EQ(engine.CheckSpelling("aaa bbb ccc ddd eee"), "first bbb ccc ddd eee");
    EXPECT_EQ(ui->AskedWords(), (std::vector<wxString>{"aaa", "bbb"}));
}

TEST_F(CheckSpellingTest, UnknownAnswersIgnoreTheWord)
{
    // Each answer carries a replacement text to show that it is not used. 42 is a number outside
    // the known actions and is handled like Ignore.
    ui->Then(SpellActionNone, "x").Then(SpellActionIgnore, "x").Then(42, "x");
    EXPECT_EQ(engine.CheckSpelling("aaa bbb ccc"), "aaa bbb ccc");
    EXPECT_EQ(ui->asked.size(), 3u);
    // Ignoring a word once must not put it on the list of words that are always ignored.
    EXPECT_EQ(engine.GetIgnoreAlwaysList().size(), 0u);
}

TEST_F(CheckSpellingTest, WordsOfThePersonalDictionaryPass)
{
    engine.AddWordToDictionary("Zorb");
    // The personal dictionary is case sensitive: adding "Zorb" does not cover "zorb".
    EXPECT_EQ(engine.CheckSpelling("Zorb zorb"), "Zorb zorb");
    EXPECT_EQ(ui->AskedWords(), std::vector<wxString>{"zorb"});
}

TEST(CheckSpellingWithoutDictionary, ReturnsTheTextAndAsksNobody)
{
    MySpellInterface engine;
    auto* ui = new qmScriptedSpellingUI;
    engine.SetUserInterface(ui);
    EXPECT_FALSE(engine.IsInitialized());
    // Without a dictionary every word would look wrong, so the text comes back untouched and no
    // question is asked.
    EXPECT_EQ(engine.CheckSpelling("teh cat"), "teh cat");
    EXPECT_TRUE(ui->asked.empty());
    EXPECT_FALSE(engine.IsWordInDictionary("cat"));
    EXPECT_TRUE(engine.GetSuggestions("cat").empty());
}

TEST(SpellCheckEngine, SetUserInterfaceDeletesTheOldOneAndLinksTheNewOne)
{
    // Counts destructor calls in a variable that outlives the interface, so deletions can be
    // checked without touching a deleted object.
    struct CountedUI : qmScriptedSpellingUI
    {
        explicit CountedUI(int& deleted) : m_deleted(deleted) {}
        ~CountedUI() override { ++m_deleted; }
        int& m_deleted;
    };
    int deleted = 0;
    {
        MySpellInterface engine;
        auto* first = new CountedUI(deleted);
        engine.SetUserInterface(first);
        EXPECT_EQ(first->GetSpellCheckEngine(), &engine);
        engine.SetUserInterface(first); // the same one again is kept, not deleted
        EXPECT_EQ(deleted, 0);
        auto* second = new CountedUI(deleted);
        engine.SetUserInterface(second);
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(engine.GetUserInterface(), second);
        // Setting null still deletes the interface that was in place.
        engine.SetUserInterface(nullptr);
        EXPECT_EQ(deleted, 2);
        // This one is left for the engine's destructor, which brings the count to 3 when the block
        // ends.
        engine.SetUserInterface(new CountedUI(deleted));
    }
    EXPECT_EQ(deleted, 3);

    auto* given = new qmScriptedSpellingUI;
    // An interface passed to the constructor is linked back to the engine just as one set later
    // is.
    MySpellInterface withUI(given);
    EXPECT_EQ(withUI.GetUserInterface(), given);
    EXPECT_EQ(given->GetSpellCheckEngine(), &withUI);
}

// The context window: short texts whole, long ones cut about 50 characters either side of the word
// at spaces, never losing a character of the word and never reaching past the text.
TEST(SpellCheckContext, KeepsAWindowAroundTheWord)
{
    // Words of four letters and a space: "abcd abcd ..." of the given length.
    auto spacedText = [](int length) {
        wxString text;
        while (static_cast<int>(text.length()) < length)
            text += (text.length() % 5 == 4) ? wxUniChar(' ') : wxUniChar('a' + text.length() % 5);
        // Spaces fall at 4, 9, 14 and so on, which makes every cut position below easy to work
        // out.
        return text;
    };
    const wxString long400 = spacedText(400);
    // The word at 120 has its front cut at 120 - 50 = 70, and the next space is at 74. The context
    // therefore starts at 75 and the word sits at 45 within it.
    const int firstSpaceFrom70 = static_cast<int>(long400.find(' ', 70));
    // The end cut is at 120 + 4 + 50 = 174, and the last space before it is at 169, so the context
    // stops at 168.
    const int lastSpaceBefore174 = static_cast<int>(long400.rfind(' ', 173));

    // 20 + 1 + 28 makes 49 characters, and the two-character line break in the next text makes 50.
    // That is the length from which line breaks are turned into spaces.
    const wxString text49 = wxString('x', 20) + "\n" + wxString('y', 28);
    const wxString text50 = wxString('x', 20) + "\r\n" + wxString('y', 28);
    // Long enough to be treated as a long text, but the word at 30 has fewer than 50 characters on
    // either side, so nothing is cut.
    const wxString text52 = spacedText(52);
    // The word at 100 has its front cut at 50 and moved on past the space at 54. The text ends at
    // 118, well before 154, so the end is not cut.
    const wxString tail118 = spacedText(118);
    // From the front cut at 10 the first space is at 68, beyond the word at 60. Moving the front
    // there would lose the word, so it stays at 10 and the word sits at 50.
    const wxString noSpaceBefore = wxString('-', 60) + "wrod" + spacedText(60);
    // The end cut is at 4 + 4 + 50 = 58, but the last space before it is at 3, in front of the
    // word. The context therefore keeps its first 58 characters.
    const wxString noSpaceAfter = "aaa wrod" + wxString('-', 70);

    struct Case
    {
        const char* name;
        wxString text;
        int offset, length;
        wxString context;
        int storedOffset;
    };
    const Case cases[] = {
        {"49 characters whole, line break kept", text49, 3, 4, text49, 3},
        {"50 characters: line breaks become spaces", text50, 3, 4,
         wxString('x', 20) + "  " + wxString('y', 28), 3},
        {"word at 120 of 400", long400, 120, 4,
         long400.Mid(firstSpaceFrom70 + 1, lastSpaceBefore174 - firstSpaceFrom70 - 1),
         120 - firstSpaceFrom70 - 1},
        {"30 of 52: no end cut", text52, 30, 4, text52, 30},
        // Mended: the window ends with the text after a front cut, keeping its last word.
        {"front cut near the end", tail118, 100, 4, tail118.Mid(tail118.find(' ', 50) + 1),
         100 - static_cast<int>(tail118.find(' ', 50)) - 1},
        // Mended: the first space lies after the word, so the front stays where it was cut.
        {"no space before the word", noSpaceBefore, 60, 4, noSpaceBefore.Mid(10, noSpaceBefore.rfind(' ', 113) - 10), 50},
        // Mended: the last space lies before the word, so the end stays where it was cut.
        {"no space after the word", noSpaceAfter, 4, 4, noSpaceAfter.Mid(0, 58), 4},
    };
    MySpellInterface engine;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString word = c.text.Mid(c.offset, c.length);
        engine.SetContext(c.text, c.offset, c.length);
        wxString context;
        // Values that no result can have, so an output left unwritten would show.
        int offset = -1, length = -1;
        engine.GetContext(context, offset, length);
        EXPECT_EQ(context, c.context);
        EXPECT_EQ(offset, c.storedOffset);
        EXPECT_EQ(length, c.length);
        // Whatever was cut, the stored offset and length must still pick out the same word.
        EXPECT_EQ(context.Mid(offset, length), word);
    }
}

TEST(SpellCheckOptions, StoreReplacesOnlyWhatChangedAndSaveWritesEveryKind)
{
    // Notes the name of each option applied and then lets the base class do its work, so both the
    // calls and their effect can be checked.
    struct Recording : MySpellInterface
    {
        int ApplyOption(wxSpellCheckOption& option) override
        {
            applied.push_back(option.GetName());
            return MySpellInterface::ApplyOption(option);
        }
        std::vector<wxString> applied;
    } engine;

    wxSpellCheckOption unnamed("", "Caption", "value");
    // Options are stored by name, so one without a name is refused.
    EXPECT_FALSE(engine.StoreOption(unnamed));
    wxSpellCheckOption file("dict-file", "Dictionary File", "/a.dic", wxSpellCheckOption::OptionFile);
    EXPECT_TRUE(engine.StoreOption(file));
    // True means that the stored value changed. Storing an equal value again reports false.
    EXPECT_FALSE(engine.StoreOption(file));
    file.SetText("Another caption");
    EXPECT_FALSE(engine.StoreOption(file)); // same text: the stored copy stays
    // The caption alone does not count as a change, so the stored option still has the first one.
    EXPECT_EQ(engine.GetOptions().at("dict-file").GetText(), "Dictionary File");
    file.SetValue("/b.dic", wxSpellCheckOption::OptionFile);
    EXPECT_TRUE(engine.StoreOption(file));

    wxSpellCheckOption count;
    count.SetName("count");
    count.SetValue(7L);
    EXPECT_TRUE(engine.StoreOption(count));
    // The string form is filled for text kinds only. For a number it is empty, so the saving code
    // has to read the value by its kind.
    EXPECT_EQ(count.GetValueAsString(), "");
    wxSpellCheckOption ratio;
    ratio.SetName("ratio");
    ratio.SetValue(0.5);
    engine.StoreOption(ratio);
    wxSpellCheckOption flag;
    flag.SetName("flag");
    flag.SetValue(true);
    engine.StoreOption(flag);

    engine.ApplyOptions();
    // The options are applied in order of name, not in the order they were stored.
    EXPECT_EQ(engine.applied, (std::vector<wxString>{"count", "dict-file", "flag", "ratio"}));

    wxFileConfig* config = new wxFileConfig("qm", "", "", "", 0);
    // SaveOptions writes to the global configuration, so one made for the test takes its place.
    // The former one is kept to be put back.
    wxConfigBase* previous = wxConfigBase::Set(config);
    engine.SaveOptions();
    EXPECT_EQ(config->Read("/wxSpellChecker-MySpell/dict-file", ""), "/b.dic");
    EXPECT_EQ(config->ReadLong("/wxSpellChecker-MySpell/count", 0), 7);
    EXPECT_DOUBLE_EQ(config->ReadDouble("/wxSpellChecker-MySpell/ratio", 0.0), 0.5);
    EXPECT_TRUE(config->ReadBool("/wxSpellChecker-MySpell/flag", false));
    // Set returns the configuration it replaces, so this restores the former one and deletes the
    // test's own.
    delete wxConfigBase::Set(previous);
}

TEST(SpellCheckOptions, KindsAndAllowedValues)
{
    wxSpellCheckOption option;
    EXPECT_EQ(option.GetOptionType(), wxSpellCheckOption::OptionUndefined);
    // An option without a kind takes that of its first allowed value, and from then on values of
    // another kind are dropped.
    option.AddPossibleValue(3L);
    EXPECT_EQ(option.GetOptionType(), wxSpellCheckOption::OptionInteger);
    option.AddPossibleValue("text"); // another kind: ignored
    option.AddPossibleValue(4L);
    ASSERT_EQ(option.GetPossibleValues().size(), 2u);
    EXPECT_EQ(option.GetPossibleValues()[1].GetLong(), 4);

    wxSpellCheckOption other("name", "Caption", "value", wxSpellCheckOption::OptionOtherText);
    EXPECT_EQ(other.GetOptionType(), wxSpellCheckOption::OptionOtherText);
    EXPECT_EQ(other.GetValueAsString(), "value");
    other.AddPossibleValue("more");
    other.AddPossibleValue(true);
    // A string fits the other-text kind and is kept, while the boolean is ignored.
    EXPECT_EQ(other.GetPossibleValues().size(), 1u);
}

TEST(SpellCheckOptions, LoadOptionsFallsBackToEnUsInTheWorkingFolder)
{
    qmTempDir folder;
    const wxString stored = folder.Write("mine.dic", "1\nword\n");
    wxFileConfig* config = new wxFileConfig("qm", "", "", "", 0);
    config->Write("/wxSpellChecker-MySpell/dict-file", stored);
    // One stored path names a file that exists and the other does not, so the fallback can be seen
    // to work on each path separately.
    config->Write("/wxSpellChecker-MySpell/affix-file", folder.File("missing.aff"));
    wxConfigBase* previous = wxConfigBase::Set(config);
    MySpellInterface engine;
    EXPECT_EQ(engine.LoadOptions(), 1);
    // The engine has already copied the values into its own options, so the configuration can go
    // before they are checked.
    delete wxConfigBase::Set(previous);

    const auto& options = engine.GetOptions();
    EXPECT_EQ(options.at("dict-file").GetValueAsString(), stored);
    EXPECT_EQ(options.at("dict-file").GetOptionType(), wxSpellCheckOption::OptionFile);
    // The missing affix file is replaced by the default name in the working folder, while the
    // dictionary path that exists is kept.
    EXPECT_EQ(options.at("affix-file").GetValueAsString(), wxGetCwd() + "/en_US.aff");
    EXPECT_EQ(options.at("affix-file").GetText(), "Affix File");
}

// About 100,000 words with 5,000 personal words; every asked word is answered Ignore. Prints the time
// taken, for the record; checks only that nothing changed.
TEST_F(CheckSpellingTest, LargeTextWithALargePersonalDictionary)
{
    // Writes n in base 26 as four letters after a q, lowest digit first: 0 gives "qaaaa", 1 gives
    // "qbaaa" and 26 gives "qabaa". Numbers below 26 to the fourth power, 456976, all give
    // different words, so the ranges used below do not overlap.
    auto letters = [](int n) {
        wxString word = "q";
        for (int i = 0; i < 4; ++i, n /= 26)
            word += wxUniChar('a' + n % 26);
        return word;
    };
    for (int i = 0; i < 5000; ++i)
        engine.AddWordToDictionary(letters(i));
    wxString text;
    int words = 0;
    // Each round adds six words: four common ones, one from the personal dictionary and one in
    // neither. The loop stops after 16667 rounds with 100002 words.
    for (int i = 0; words < 100000; ++i)
    {
        text << "the cat sat on " << letters(i % 5000) << ", " << letters(5000 + i % 2000) << "x ";
        words += 6;
    }
    text.Trim();
    engine.tested.clear();
    // A steady clock is used because changes to the system time cannot distort the measurement.
    const auto started = std::chrono::steady_clock::now();
    const wxString checked = engine.CheckSpelling(text);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(checked, text);
    // One unknown word per round is asked about. The 2000 different ones come round again and
    // again, and are asked each time, as Ignore is not remembered.
    EXPECT_EQ(ui->asked.size(), static_cast<size_t>(words / 6));
    std::printf("[ figures  ] checked %d words (%zu asked, 5000 personal words) in %.3f s\n", words,
                ui->asked.size(), seconds);
}
