// Listing, naming and choosing the installed dictionaries, over temporary folders, and the adapter's
// dictionary switching.
#include "foundation/files/paths.h"
#include "spelling/dictionarymanager.h"
#include "spellingfixtures.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/mstream.h>

namespace
{
// A plain copy of what a dictionary reports. The manager hands out pointers, and comparing those
// would compare addresses, so the tests compare these values instead.
struct ListedDictionary
{
    wxString name, stem, path;
    bool operator==(const ListedDictionary& o) const { return name == o.name && stem == o.stem && path == o.path; }
};

// Googletest prints failed comparisons through this operator. It must stay in the same namespace
// as the struct so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const ListedDictionary& d)
{
    return out << d.name << "|" << d.stem << "|" << d.path;
}

// Keeps the manager's own order, so a test that compares the result with a literal list checks the
// search order as well as the contents.
std::vector<ListedDictionary> Listed(const pvDictionaryManager& manager)
{
    std::vector<ListedDictionary> listed;
    for (const pvDictionary* d : manager.GetDictionaries())
        listed.push_back({d->GetName(), d->GetFileStem(), d->GetDictionaryPath()});
    return listed;
}

// Parses the bytes as a names file without touching the disk. The stream reads straight from the
// string's buffer, which outlives it here. A failed read is recorded without ending the test, and
// the table is returned as it stands.
pvDictionaryNameTable ReadNames(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    pvDictionaryNameTable table;
    EXPECT_TRUE(pvDictionaryManager::ReadDictionaryNames(in, table));
    return table;
}
} // namespace

TEST(DictionaryManager, FirstFolderWinsForAStem)
{
    qmTempDir first, second;
    const wxString firstPath = qmWriteTinyDictionary(first, "en_GB");
    qmWriteTinyDictionary(second, "en_GB");
    // A stem that starts with a dot, to show that files hidden by Unix convention are listed too.
    qmWriteTinyDictionary(second, ".hidden");
    pvDictionaryManager manager;
    // With no engine and an empty chosen name, this call only builds the list. The second folder's
    // en_GB is then dropped because the first folder already supplied that stem.
    EXPECT_TRUE(manager.LoadDictionaries(first.Path() + ";" + second.Path(), "/", nullptr, ""));
    EXPECT_EQ(Listed(manager), (std::vector<ListedDictionary>{
                                   {"en_GB", "en_GB", firstPath},
                                   {".hidden", ".hidden", second.File(".hidden.dic")}}));
    // The empty name passed above leaves the manager's default choice alone, even though no listed
    // dictionary has that display name.
    EXPECT_EQ(manager.GetChosenDictionary(), "English (United Kingdom)");
}

TEST(DictionaryManager, DisplayNamesFromDictionariesTxt)
{
    struct Case
    {
        const char* names;
        const char* expected;
    };
    // The name is the text before the first comma and the stem is the text up to the next comma or
    // line end. A space after the comma belongs to the stem, so " en_GB" matches nothing and the
    // stem serves as the name. A later line for the same stem replaces an earlier one, and an
    // empty name also falls back to the stem.
    const Case cases[] = {
        {nullptr, "en_GB"},
        {"English (United Kingdom),en_GB\n", "English (United Kingdom)"},
        {"English (United Kingdom),en_GB,extra field\r\n", "English (United Kingdom)"},
        {"English (United Kingdom), en_GB\n", "en_GB"},
        {"First,en_GB\nSecond,en_GB", "Second"},
        {",en_GB\n", "en_GB"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.names ? c.names : "(no file)");
        qmTempDir folder;
        qmWriteTinyDictionary(folder, "en_GB");
        // A null entry writes no file at all, which is a different case from a names file without
        // a matching line.
        if (c.names)
            folder.Write("dictionaries.txt", c.names);
        pvDictionaryManager manager;
        manager.LoadDictionaries(folder.Path(), "/", nullptr, "");
        // Has to be fatal, since the next line indexes the first element.
        ASSERT_EQ(manager.GetDictionaries().size(), 1u);
        EXPECT_EQ(manager.GetDictionaries()[0]->GetName(), c.expected);
    }
}

TEST(DictionaryManager, NamesOfOneFolderServeTheFoldersAfterIt)
{
    qmTempDir first, second;
    first.Write("dictionaries.txt", "British,en_GB\nAmerican,en_US\n");
    qmWriteTinyDictionary(second, "en_US");
    // This file opens with a UTF-8 byte order mark. If the mark were not dropped, it would become
    // part of the first name and the comparison with "US English" would fail.
    second.Write("dictionaries.txt", "\xEF\xBB\xBFUS English,en_US\n");
    qmWriteTinyDictionary(second, "en_GB");
    pvDictionaryManager manager;
    manager.LoadDictionaries(first.Path() + ";" + second.Path(), "/", nullptr, "");
    ASSERT_EQ(manager.GetDictionaries().size(), 2u);
    // The name table carries over from folder to folder. en_GB lies in the second folder but is
    // named by the first folder's file, while for en_US the second folder's line replaces
    // "American".
    EXPECT_EQ(manager.FindDictionaryByFileStem("en_GB")->GetName(), "British");
    EXPECT_EQ(manager.FindDictionaryByFileStem("en_US")->GetName(), "US English");
}

TEST(DictionaryManager, SearchPathEntriesAbsoluteEmptyAndRelative)
{
    qmTempDir absolute, base;
    const wxString a = qmWriteTinyDictionary(absolute, "aa");
    const wxString b = qmWriteTinyDictionary(base, "bb");
    const wxString c = qmWriteTinyDictionary(base, "cc", "relative");
    const wxString d = qmWriteTinyDictionary(base, "dd", "stored/windows");
    pvDictionaryManager manager;
    // An empty entry means the base folder, relative entries are resolved against it, and
    // backslashes count as separators, so stored\windows finds stored/windows. The missing folder
    // adds nothing. The closing semicolon makes one more empty entry, whose bb is already listed
    // and so does not appear twice.
    manager.LoadDictionaries(absolute.Path() + ";;relative;stored\\windows;missing;", base.Path(), nullptr, "");
    EXPECT_EQ(Listed(manager), (std::vector<ListedDictionary>{{"aa", "aa", a},
                                                              {"bb", "bb", b},
                                                              {"cc", "cc", c},
                                                              {"dd", "dd", d}}));
}

TEST(DictionaryManager, ChoosingByStemOrNameLoadsTheEngine)
{
    qmTempDir folder;
    const wxString path = qmWriteTinyDictionary(folder, "en_GB");
    folder.Write("dictionaries.txt", "English (United Kingdom),en_GB\n");
    pvDictionaryManager manager;
    qmRecordingMySpell engine;
    manager.LoadDictionaries(folder.Path(), "/", &engine, "");
    // An empty chosen name loads nothing, even though an engine was passed.
    EXPECT_FALSE(engine.IsInitialized());

    for (const wxString name : {"en_GB", "English (United Kingdom)"})
    {
        SCOPED_TRACE(name);
        // A new engine for each pass, so the load made for the stem cannot make the display name's
        // checks pass.
        MySpellInterface fresh;
        EXPECT_TRUE(manager.ChooseDictionary(&fresh, name));
        // The choice is kept in the form it was given, so a stem is not turned into its display
        // name.
        EXPECT_EQ(manager.GetChosenDictionary(), name);
        EXPECT_TRUE(fresh.IsInitialized());
        EXPECT_EQ(fresh.GetDictionaryPath(), path);
        EXPECT_EQ(fresh.GetAffixPath(), folder.File("en_GB.aff"));
        EXPECT_TRUE(fresh.IsWordInDictionary("colour"));
    }

    // Both paths are set before the one load.
    EXPECT_TRUE(manager.ChooseDictionary(&engine, "en_GB"));
    // This is the engine's first load: the earlier LoadDictionaries call made none. Setting the
    // dictionary and affix paths with a load after each would give 2.
    EXPECT_EQ(engine.loads, 1);
    // "<None>" changes nothing; an empty name fails.
    EXPECT_TRUE(manager.ChooseDictionary(&engine, "<None>"));
    EXPECT_EQ(manager.GetChosenDictionary(), "en_GB");
    EXPECT_TRUE(engine.IsInitialized());
    EXPECT_FALSE(manager.ChooseDictionary(&engine, ""));
    EXPECT_EQ(manager.GetChosenDictionary(), "en_GB");
    // An unknown name becomes the chosen one but loads nothing.
    EXPECT_FALSE(manager.ChooseDictionary(&engine, "fr_FR"));
    EXPECT_EQ(manager.GetChosenDictionary(), "fr_FR");
    // The count still stands at 1 after "<None>", the empty name and the unknown name, so none of
    // the three reached the engine's load.
    EXPECT_EQ(engine.loads, 1);
}

TEST(DictionaryManager, AChosenDictionaryThatHasGoneBecomesNone)
{
    qmTempDir folder;
    const wxString path = qmWriteTinyDictionary(folder, "en_GB");
    pvDictionaryManager manager;
    MySpellInterface engine;
    // A chosen name passed here is applied as soon as the list is built, with no separate
    // ChooseDictionary call.
    manager.LoadDictionaries(folder.Path(), "/", &engine, "en_GB");
    EXPECT_TRUE(engine.IsInitialized());
    EXPECT_EQ(manager.GetChosenDictionary(), "en_GB");

    ASSERT_TRUE(wxRemoveFile(path));
    // Still listed from the last load, but the file is gone.
    EXPECT_FALSE(manager.ChooseDictionary(&engine, "en_GB"));

    // A second engine, because the first one was initialized before the file was removed and would
    // hide a load that failed to happen.
    MySpellInterface restarted;
    // Loading again rebuilds the list from the disk, so the stale entry goes. The name passed in
    // then matches nothing and the choice falls back to "<None>", unlike an unknown name given to
    // ChooseDictionary, which is kept.
    manager.LoadDictionaries(folder.Path(), "/", &restarted, manager.GetChosenDictionary());
    EXPECT_TRUE(manager.GetDictionaries().empty());
    EXPECT_FALSE(restarted.IsInitialized());
    EXPECT_EQ(manager.GetChosenDictionary(), "<None>");
}

TEST(DictionaryManager, ReadsNameLinesWithoutTrimming)
{
    // The input mixes all three line endings: CR LF, a lone CR and a lone LF. "B , y ,z" gives the
    // name "B " and the stem " y " with their spaces, and the third field is dropped.
    const pvDictionaryNameTable table =
        ReadNames("A,x\r\nB , y ,z\rno comma\n\nC,x\n");
    EXPECT_EQ(table.at("x"), "C");
    EXPECT_EQ(table.at(" y "), "B ");
    // A line without a comma is all name, filed under the empty stem. The blank line after it does
    // not replace that entry.
    EXPECT_EQ(table.at(""), "no comma");
    // Three entries: "x", whose second line won, " y " and the empty stem.
    EXPECT_EQ(table.size(), 3u);
}

TEST(DictionaryManager, ClearAndAdd)
{
    pvDictionaryManager manager;
    manager.AddDictionary(new pvDictionary("Name", "stem", "/folder/stem.1.dic"));
    // Only the last extension is exchanged, so stem.1.dic gives stem.1.aff and the inner ".1"
    // survives.
    EXPECT_EQ(manager.FindDictionaryByName("Name")->GetAffixPath(), "/folder/stem.1.aff");
    EXPECT_EQ(manager.FindDictionaryByFileStem("stem")->GetName(), "Name");
    // Lookup by name does not fall back to stems. A miss returns null, so callers have to check
    // before using the result.
    EXPECT_EQ(manager.FindDictionaryByName("stem"), nullptr);
    manager.FreeDictionaries();
    EXPECT_TRUE(manager.GetDictionaries().empty());
    // The user's folder comes first, and since the first folder wins for a stem, a user's own
    // dictionary takes precedence over the system's.
    EXPECT_EQ(pvDictionaryManager::MakeDefaultSearchPath("/home/u/Dictionaries"),
              "/home/u/Dictionaries;/usr/share/hunspell");
}

TEST(MySpellAdapter, ApplyingOptions)
{
    qmTempDir folder;
    const wxString path = qmWriteTinyDictionary(folder);
    qmRecordingMySpell engine;
    qmLoadDictionary(engine, path);
    EXPECT_EQ(engine.loads, 1);

    wxSpellCheckOption same("dict-file", "", path);
    // The result 1 means the option was recognized, not that anything was loaded: the path is
    // unchanged, so the count stays at 1.
    EXPECT_EQ(engine.ApplyOption(same), 1);
    EXPECT_EQ(engine.loads, 1);
    wxSpellCheckOption other("language", "", "en");
    // An option the adapter does not handle returns 0.
    EXPECT_EQ(engine.ApplyOption(other), 0);

    // Without deferral a new path loads at once.
    const wxString second = qmWriteTinyDictionary(folder, "second");
    wxSpellCheckOption changed("dict-file", "", second);
    EXPECT_EQ(engine.ApplyOption(changed), 1);
    EXPECT_EQ(engine.loads, 2);
    EXPECT_FALSE(engine.InOptionChanges());
    engine.BeginOptionChanges();
    EXPECT_TRUE(engine.InOptionChanges());
    engine.EndOptionChanges();
    // Ending a batch of changes loads once, even though no option was set inside it.
    EXPECT_EQ(engine.loads, 3);
    engine.EndOptionChanges();
    // An end without a matching begin does nothing, so the count stays at 3.
    EXPECT_EQ(engine.loads, 3);
}

TEST(MySpellAdapter, WordsAndSuggestionsInTheDictionarysOwnEncoding)
{
    qmTempDir folder;
    // The affix file declares Latin-1, where the single byte E9 is é. Having é on the TRY line
    // lets Hunspell try it as a replacement letter.
    folder.Write("latin.aff", "SET ISO8859-1\nTRY aeiouc\xE9\n");
    // The leading 3 is the word count that opens a Hunspell dictionary, not a word.
    const wxString path = folder.Write("latin.dic", "3\ncaf\xE9\ncolour\nna\xEFve\n");
    MySpellInterface engine;
    qmLoadDictionary(engine, path);
    ASSERT_TRUE(engine.IsInitialized());

    const wxString cafe = wxString::FromUTF8("caf\xC3\xA9");
    // The word enters as Unicode and has to be converted to the dictionary's one-byte form to
    // match.
    EXPECT_TRUE(engine.IsWordInDictionary(cafe));
    // An empty word counts as correct.
    EXPECT_TRUE(engine.IsWordInDictionary(""));
    const wxArrayString suggestions = engine.GetSuggestions("cafe");
    EXPECT_NE(suggestions.Index(cafe), wxNOT_FOUND);

    // Latin-1 cannot hold Greek: not in the dictionary, no suggestions, unless the user added it.
    const wxString greek = wxString::FromUTF8("\xCE\xB1\xCE\xB2");
    EXPECT_FALSE(engine.IsWordInDictionary(greek));
    EXPECT_TRUE(engine.GetSuggestions(greek).empty());
    engine.AddWordToDictionary(greek);
    EXPECT_TRUE(engine.IsWordInDictionary(greek));
    // The same word with a capital alpha: added words match by exact case.
    EXPECT_FALSE(engine.IsWordInDictionary(wxString::FromUTF8("\xCE\x91\xCE\xB2")));
    // The added word makes the engine save when it is destroyed, so it needs a file name inside
    // the temporary folder. The folder is declared first and therefore outlives the engine.
    engine.GetPersonalDictionary().SetFileName(folder.File("personal.dic"));
}

TEST(MySpellAdapter, SuggestionsComeInTheLibrarysOrder)
{
    qmTempDir folder;
    MySpellInterface engine;
    qmLoadDictionary(engine, qmWriteTinyDictionary(folder));
    const wxArrayString suggestions = engine.GetSuggestions("teh");
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions[0], "the");
    engine.AddWordToDictionary("tehran");
    engine.GetPersonalDictionary().SetFileName(folder.File("personal.dic"));
    // Added words are accepted as correct but not offered as suggestions, even for a word one
    // letter short of them.
    EXPECT_EQ(engine.GetSuggestions("tehra").Index("tehran"), wxNOT_FOUND);
}

// The shipped names file and Debian's dictionaries: the default chosen name loads en_GB.
TEST(SystemDictionaries, DefaultChoiceLoadsBritishEnglish)
{
    if (!wxFileExists("/usr/share/hunspell/en_GB.dic"))
        GTEST_SKIP() << "hunspell-en-gb is not installed";
    // The shipped folder goes first in the search path, so its dictionaries.txt can name the
    // system's dictionaries in the folders after it.
    const wxString shipped = wxMakeAbsolutePath(qmTestDataDir() + "/../../resources/Dictionaries", wxGetCwd());
    ASSERT_TRUE(wxFileExists(shipped + "/dictionaries.txt"));
    qmTempDir userFolder;
    pvDictionaryManager manager;
    MySpellInterface engine;
    // The choice passed in is the manager's default, read before anything is loaded. It is a
    // display name, so it finds en_GB only through the shipped names file.
    manager.LoadDictionaries(shipped + ";" + pvDictionaryManager::MakeDefaultSearchPath(userFolder.Path()), "/",
                             &engine, manager.GetChosenDictionary());
    EXPECT_EQ(manager.GetChosenDictionary(), "English (United Kingdom)");
    ASSERT_TRUE(engine.IsInitialized());
    EXPECT_EQ(engine.GetDictionaryPath(), "/usr/share/hunspell/en_GB.dic");
    EXPECT_TRUE(engine.IsWordInDictionary("colour"));
    EXPECT_NE(manager.FindDictionaryByName("English (United States)"), nullptr);

    // A suggestion with a non-ASCII letter, for a word with and without one.
    const wxString fiance = wxString::FromUTF8("fianc\xC3\xA9");
    const wxArrayString suggestions = engine.GetSuggestions("fiancx");
    EXPECT_NE(suggestions.Index(fiance), wxNOT_FOUND) << wxJoin(suggestions, ',');
    EXPECT_TRUE(engine.IsWordInDictionary(fiance));
    // Here the misspelled word itself holds a non-ASCII letter, so the conversion is tried in both
    // directions.
    const wxArrayString naive = engine.GetSuggestions(wxString::FromUTF8("na\xC3\xAFv"));
    EXPECT_NE(naive.Index(wxString::FromUTF8("na\xC3\xAFve")), wxNOT_FOUND) << wxJoin(naive, ',');
}
