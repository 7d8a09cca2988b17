/*
 * Checks how the four keyword lists travel between memory and their file, and how the installed
 * lists serve transition matching. The file tests point XDG_DATA_HOME at a temporary folder, so
 * GetFilePath leads there and no real keywords are touched. They write or read raw bytes beside
 * the class, so Load and Save are each checked against the file itself and not just against each
 * other.
 */
#include "outline/structure/keywords.h"

#include "support/logcapture.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <memory>

namespace
{
struct KeywordsDataFolder
{
    qmTempDir folder;
    // Has to follow folder, whose path it uses. Members are destroyed in reverse order, so this
    // one goes before the folder does.
    qmScopedEnv env{"XDG_DATA_HOME", folder.Path()};

    wxString WriteFile(const std::string& text) const
    {
        const wxString path = qmPlotweaveKeywords::GetFilePath();
        // The temporary folder starts without the subfolders of the path, so all missing parents
        // are made.
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        qmWriteFileBytes(path, text);
        return path;
    }
};

std::unique_ptr<wxFileConfig> KeywordsConfig(const std::string& text)
{
    // The config is parsed completely in its constructor, so the stream may end with this
    // function.
    wxMemoryInputStream in(text.data(), text.size());
    return std::unique_ptr<wxFileConfig>(new wxFileConfig(in));
}

// The brackets make empty keywords visible: a, an empty one and b give "[a][][b]", while an empty
// list gives "".
wxString KeywordsJoined(const wxArrayString& list)
{
    wxString joined;
    for (const wxString& item : list)
        joined += "[" + item + "]";
    return joined;
}
} // namespace

TEST(PlotweaveKeywords, FirstStartWritesSortedDefaults)
{
    KeywordsDataFolder folder;
    qmPlotweaveKeywords keywords;
    // No file exists yet, and that counts as success: Load fills in the defaults and writes them
    // out.
    EXPECT_TRUE(keywords.Load());
    const wxString path = qmPlotweaveKeywords::GetFilePath();
    ASSERT_TRUE(wxFileName::FileExists(path));

    std::unique_ptr<wxFileConfig> config = KeywordsConfig(qmReadFileBytes(path));
    const char* names[] = {"Transitions In", "Transitions Out", "Locations", "Times"};
    const char* values[] = {"Fade in:", "Cut|Cut to:|Dissolve to:|Fade out:", "Unknown|ext.|int.",
                            "Afternoon|Day|Evening|Morning|Night|Unknown"};
    // The entries in the file count from 1, the categories in memory from 0.
    for (int n = 1; n <= 4; n++)
    {
        EXPECT_EQ(names[n - 1], config->Read(wxString::Format("Name_%d", n), ""));
        EXPECT_EQ(values[n - 1], config->Read(wxString::Format("Values_%d", n), ""));
        EXPECT_EQ(names[n - 1], keywords.GetCategoryName(n - 1));
    }
    EXPECT_EQ("[Unknown][ext.][int.]", KeywordsJoined(keywords.GetKeywords(qmKEYWORDS_LOCATIONS)));
}

TEST(PlotweaveKeywords, ReadConfigPrecedenceAndSplitting)
{
    // The four lists stand in category order. A Values entry counts only together with its Name
    // entry, and an entry under the category's own name, such as Times, beats the numbered pair.
    struct Case
    {
        const char* name;
        const char* file;
        const char* lists[4];
    };
    const Case cases[] = {
        {"only N=3", "Name_3=Locations\nValues_3=INT.|EXT.\n", {"", "", "[INT.][EXT.]", ""}},
        {"values without name", "Values_2=Cut\n", {"", "", "", ""}},
        {"category entry wins", "Times=Day|Night\nName_4=Times\nValues_4=Dawn\n", {"", "", "", "[Day][Night]"}},
        {"empty inside kept, trailing dropped", "Name_1=x\nValues_1=a||b|\n", {"[a][][b]", "", "", ""}},
        {"empty value gives empty list", "Name_2=x\nValues_2=\n", {"", "", "", ""}},
    };
    for (const Case& c : cases)
    {
        KeywordsDataFolder folder;
        folder.WriteFile(c.file);
        qmPlotweaveKeywords keywords;
        // A marker in the first list: it must survive a file without a first category and be
        // replaced by one that has it. The other lists start empty, so they also show that an
        // existing file brings in no defaults.
        keywords.GetKeywords(qmKEYWORDS_TRANSITIONS_IN).Add("kept?");
        EXPECT_TRUE(keywords.Load()) << c.name;
        for (int i = 0; i < 4; i++)
        {
            wxString expected = c.lists[i];
            // A category the file does not name keeps what it held.
            if (i == 0 && std::string(c.file).find("_1") == std::string::npos)
                expected = "[kept?]";
            EXPECT_EQ(expected, KeywordsJoined(keywords.GetKeywords(i))) << c.name << " list " << i;
        }
    }
}

TEST(PlotweaveKeywords, SavingDropsCategoryEntriesAndKeepsOthers)
{
    KeywordsDataFolder folder;
    const wxString path = folder.WriteFile("Times=Day|Night\nOther=kept\n");
    qmPlotweaveKeywords keywords;
    ASSERT_TRUE(keywords.Load());
    keywords.GetKeywords(qmKEYWORDS_TIMES).Add("Dusk");
    ASSERT_TRUE(keywords.Save());

    std::unique_ptr<wxFileConfig> config = KeywordsConfig(qmReadFileBytes(path));
    // The Times entry wins when read, so if it stayed in the file, the next load would return Day
    // and Night and lose the added Dusk.
    EXPECT_FALSE(config->HasEntry("Times"));
    EXPECT_EQ("kept", config->Read("Other", ""));
    EXPECT_EQ("Day|Night|Dusk", config->Read("Values_4", ""));

    // The edit survives the next start.
    qmPlotweaveKeywords next;
    ASSERT_TRUE(next.Load());
    EXPECT_EQ("[Day][Night][Dusk]", KeywordsJoined(next.GetKeywords(qmKEYWORDS_TIMES)));
}

TEST(PlotweaveKeywords, SortingAndDefaults)
{
    qmPlotweaveKeywords keywords;
    keywords.GetKeywords(qmKEYWORDS_LOCATIONS).Add("int.");
    keywords.GetKeywords(qmKEYWORDS_LOCATIONS).Add("Unknown");
    keywords.GetKeywords(qmKEYWORDS_LOCATIONS).Add("ext.");
    // Works list by list: the filled locations are only sorted, while the empty lists receive
    // their defaults.
    keywords.SetDefaults();
    // A list that held anything gets no defaults; upper case sorts first.
    EXPECT_EQ("[Unknown][ext.][int.]", KeywordsJoined(keywords.GetKeywords(qmKEYWORDS_LOCATIONS)));
    EXPECT_EQ("[Fade in:]", KeywordsJoined(keywords.GetKeywords(qmKEYWORDS_TRANSITIONS_IN)));

    // A first keyword that is empty leaves no trace when joined.
    wxArrayString& in = keywords.GetKeywords(qmKEYWORDS_TRANSITIONS_IN);
    in.Insert("", 0);
    std::unique_ptr<wxFileConfig> config = KeywordsConfig("");
    keywords.WriteConfig(*config);
    // The fallback "?" would show a missing entry. The value has no leading "|", so the empty
    // first keyword is lost on writing.
    EXPECT_EQ("Fade in:", config->Read("Values_1", "?"));

    qmPlotweaveKeywords copy;
    copy.Copy(keywords);
    EXPECT_EQ(KeywordsJoined(keywords.GetKeywords(qmKEYWORDS_TIMES)), KeywordsJoined(copy.GetKeywords(qmKEYWORDS_TIMES)));
    // An index just past the last category gives an empty name.
    EXPECT_EQ("", copy.GetCategoryName(4));
}

// Story tables recognise transitions through the installed lists: the writer's own entries must count,
// and a removed installation must leave the defaults of the model, not a dangling list.
TEST(PlotweaveKeywords, InstalledListsServeTheStoryTablesTransitions)
{
    qmPlotweaveKeywords keywords;
    keywords.GetKeywords(qmKEYWORDS_TRANSITIONS_IN).Add(wxT("IRIS IN:"));
    keywords.GetKeywords(qmKEYWORDS_TRANSITIONS_OUT).Add(wxT("SMASH CUT TO:"));
    // The setter hands back the lists installed before. They are put back below while keywords
    // still exists, as the installed pointer would otherwise outlive this local object. The checks
    // between are EXPECTs, so a failure does not skip that step.
    qmPlotweaveKeywordLists* previous = qmSetPlotweaveKeywordLists(&keywords);
    // Matching ignores case: the list holds the entry in capitals.
    EXPECT_TRUE(MatchTransitionIn(wxT("iris in:"), false));
    EXPECT_TRUE(MatchTransitionOut(wxT("SMASH CUT TO:"), false));
    EXPECT_FALSE(MatchTransitionIn(wxT("SMASH CUT TO:"), false));
    qmSetPlotweaveKeywordLists(previous);
    EXPECT_FALSE(MatchTransitionIn(wxT("IRIS IN:"), false));
}

// A keywords file the reader rejects is named at the load, and the writer's next save of the keywords
// keeps it beside the new file instead of writing over it.
TEST(PlotweaveKeywords, ADamagedFileIsKeptAsideBeforeTheKeywordsAreSaved)
{
    KeywordsDataFolder folder;
    // The group header lacks its closing bracket, which is enough for the file to be rejected.
    const std::string damaged = "[Times\nValues_4=Day|Night\n";
    const wxString path = folder.WriteFile(damaged);
    qmPlotweaveKeywords keywords;
    {
        qmLogCapture log;
        // Load reports success even for a damaged file, so the log is where the trouble shows.
        EXPECT_TRUE(keywords.Load());
        EXPECT_TRUE(log.Contains("is damaged")) << "named at the load";
        EXPECT_TRUE(log.Contains("is not written over"));
    }
    EXPECT_EQ(damaged, qmReadFileBytes(path)) << "the load leaves the file alone";
    keywords.GetKeywords(qmKEYWORDS_TIMES).Add("Dusk");
    ASSERT_TRUE(keywords.Save());
    EXPECT_EQ(damaged, qmReadFileBytes(path + ".damaged"));
    qmPlotweaveKeywords next;
    ASSERT_TRUE(next.Load());
    // Neither Day nor Night was taken from the damaged file, and no defaults were filled in; the
    // saved list holds just the new entry.
    EXPECT_EQ("[Dusk]", KeywordsJoined(next.GetKeywords(qmKEYWORDS_TIMES)));
    ASSERT_TRUE(next.Save());
    EXPECT_FALSE(wxFileExists(path + ".damaged2")) << "a file that read is saved over as ever";
}
