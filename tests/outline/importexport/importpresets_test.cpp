#include "outline/importexport/importpresets.h"
#include "outline/model/documentservices.h"

#include "foundation/files/configfile.h"
#include "support/logcapture.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <memory>
#include <vector>

namespace
{
// Points the user data folder at a private folder.
class PresetsDataFolder : public qmPlotweaveDocumentServices
{
public:
    // Installs itself as the current services and keeps the ones it replaced, so objects of this
    // class can be stacked. They must be destroyed in the reverse order of their making, or an
    // older pointer would be put back over a newer one.
    explicit PresetsDataFolder(const wxString& folder) : m_folder(folder)
    {
        m_previous = qmSetPlotweaveDocumentServices(this);
    }
    ~PresetsDataFolder() override { qmSetPlotweaveDocumentServices(m_previous); }
    wxString GetUserDataDir() const override { return m_folder; }

private:
    wxString m_folder;
    qmPlotweaveDocumentServices* m_previous;
};

// The folder is declared before the services because its path is an argument to them. Members are
// built in that order and destroyed in the opposite one, so the services are taken down while the
// folder still exists.
class ImportPresetsTest : public ::testing::Test
{
protected:
    qmTempDir m_dir;
    PresetsDataFolder m_services{m_dir.Path()};

    // Gives the names in list order, so that one comparison checks the count, the names and their
    // order together.
    static std::vector<wxString> Names(const qmPlotweaveImportPresets& presets)
    {
        std::vector<wxString> names;
        for (size_t i = 0; i < presets.GetCount(); i++)
            names.push_back(presets.GetPreset(i)->GetName());
        return names;
    }
    void InstallFixture(const char* name)
    {
        // The bytes are copied unchanged into the name the presets load from, so the test has to
        // call this before Load. The ASSERT leaves only this helper: an absent fixture is reported
        // here, but the calling test still runs on.
        const std::string bytes = qmReadFileBytes(qmTestDataDir() + "/importexport/" + name);
        ASSERT_FALSE(bytes.empty());
        m_dir.Write("ImportPresets.txt", bytes);
    }
};

const std::vector<wxString> BuiltInPresetNames = {"Custom", "One paragraph per card", "Script"};

// The order matters here, since the first test searches for each key only after the place where it
// found the one before.
const char* const PresetKeysInOrder[] = {
    "Description", "ImportMethod", "SummaryContentInterpretation", "TemplateFilename", "SummaryMatchText",
    "CardDelimiter", "BlankLineSeparatesParagraph", "PresetMatchText", "Sheet", "Level", "Rozudivid",
    "UsePresetAutomatically", "InitialiseWithTemplate", "CreateNewSheet", "Encoding", "ActorsUnderSceneHeadings",
    "UseCardDelimiter", "SceneHeadingIndentation", "UseSceneHeadingIndentation", "UseSceneHeadingMatch",
    "SceneHeadingMatchText", "LoadScriptNotes", "ScriptNotesFilename", "StripSceneHeadingNumbers",
    "ConvertCapitalsToTitleCase", "StripLocationTime", "AddCharactersFromCues"};
} // namespace

TEST_F(ImportPresetsTest, FreshFolderGetsTheBuiltInPresetsWrittenInKeyOrder)
{
    qmPlotweaveImportPresets presets;
    // The folder is empty at this point, so Load both fills the list and writes the file, and
    // still reports success.
    EXPECT_TRUE(presets.Load());
    EXPECT_EQ(Names(presets), BuiltInPresetNames);
    EXPECT_EQ(presets.GetPreset(0)->GetImportMethod(), 2);
    EXPECT_EQ(presets.GetPreset(0)->GetSummaryContentInterpretation(), 0);
    EXPECT_EQ(presets.GetPreset(0)->GetDescription(), "A preset for users to customize.");
    EXPECT_EQ(presets.GetPreset(1)->GetDescription(), "Imports from a text file, one card per paragraph.");
    EXPECT_EQ(presets.GetPreset(2)->GetImportMethod(), 1);
    EXPECT_EQ(presets.GetPreset(2)->GetSummaryContentInterpretation(), 1);
    EXPECT_EQ(presets.GetPreset(2)->GetDescription(), "Imports a script formatted by a tool such as Final Draft.");

    ASSERT_TRUE(wxFileName::FileExists(m_dir.File("ImportPresets.txt")));
    const wxString text = wxString::FromUTF8(qmReadFileBytes(m_dir.File("ImportPresets.txt")));
    // Each group holds the 27 keys in their order, the groups in list order.
    size_t at = 0;
    for (const wxString& name : BuiltInPresetNames)
    {
        // The settings writer escapes the blanks of group names.
        wxString header = name;
        header.Replace(" ", "\\ ");
        at = text.find("[" + header + "]", at);
        ASSERT_NE(at, wxString::npos) << name << "\n" << text;
        for (const char* key : PresetKeysInOrder)
        {
            // The newline in front and the "=" behind make the match a whole key. Without the
            // newline, "SceneHeadingIndentation=" would also be found inside
            // "UseSceneHeadingIndentation=".
            const size_t next = text.find(wxString("\n") + key + "=", at);
            ASSERT_NE(next, wxString::npos) << name << " " << key;
            // Stepping one past the newline keeps the next search from finding the same line
            // again; it goes on to the newline that ends this key's line.
            at = next + 1;
        }
    }
    EXPECT_NE(text.find("ScriptNotesFilename=$PATH$/$ROOTFILENAME$_notes.txt"), wxString::npos);
    EXPECT_NE(text.find("StripLocationTime=1"), wxString::npos);
    EXPECT_NE(text.find("UseCardDelimiter=0"), wxString::npos);
}

TEST_F(ImportPresetsTest, GroupsLoadInNameOrderWithDefaultsForMissingOrBadKeys)
{
    InstallFixture("ImportPresets-reversed.txt");
    // The environment's PATH must not leak into "$PATH$".
    qmScopedEnv path("PATH", "/usr/bin:/bin");
    // wxFileConfig expands environment variables in the values it reads unless told not to, but
    // leaves unknown ones as they are. Giving this one a value makes such an expansion show up as
    // "leaked" in the template checked below.
    qmScopedEnv root("ROOTFILENAME", "leaked");
    qmPlotweaveImportPresets presets;
    ASSERT_TRUE(presets.Load());
    EXPECT_EQ(Names(presets), BuiltInPresetNames);

    const qmPlotweaveImportPreset* custom = presets.FindPreset("Custom");
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->GetImportMethod(), 1);
    EXPECT_EQ(custom->GetEncoding(), "UTF-8");
    EXPECT_TRUE(custom->GetStripLocationTime());
    EXPECT_TRUE(custom->GetBlankLineSeparatesParagraph());
    EXPECT_EQ(custom->GetLevel(), 1) << "a value that is not a number keeps the default";
    EXPECT_EQ(custom->GetSceneHeadingIndentation(), 0) << "a value beyond 32 bits keeps the default";
    EXPECT_EQ(custom->GetDescription(), "") << "subgroups are not read";
    EXPECT_FALSE(presets.GetPreset(1)->GetBlankLineSeparatesParagraph());

    const qmPlotweaveImportPreset* script = presets.FindPreset("Script");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->GetScriptNotesFilenameTemplate(), "$PATH$/$ROOTFILENAME$_notes.txt");
    // The same template with its variables filled in: the path is "/home/ann/scripts" and the root
    // name "Pilot", so "$PATH$/$ROOTFILENAME$_notes.txt" ends as
    // "/home/ann/scripts/Pilot_notes.txt". The getter above returns the template itself,
    // unexpanded.
    EXPECT_EQ(script->GetScriptNotesFilename("/home/ann/scripts/Pilot.txt"), "/home/ann/scripts/Pilot_notes.txt");

    // Saved and loaded again, the list comes back in list order with every option.
    ASSERT_TRUE(presets.Save());
    // A second list is used so that the values below can come only from the file, not from what
    // the first list still holds.
    qmPlotweaveImportPresets again;
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(Names(again), BuiltInPresetNames);
    EXPECT_EQ(again.FindPreset("Script")->GetScriptNotesFilenameTemplate(), "$PATH$/$ROOTFILENAME$_notes.txt");
    EXPECT_EQ(again.FindPreset("Script")->GetPresetMatchText(), "*/scripts/*.txt");
    EXPECT_TRUE(again.FindPreset("Script")->GetUsePresetAutomatically());
    EXPECT_FALSE(again.GetPreset(1)->GetBlankLineSeparatesParagraph());
    const wxString saved = wxString::FromUTF8(qmReadFileBytes(m_dir.File("ImportPresets.txt")));
    EXPECT_EQ(saved.find("never read"), wxString::npos) << "a save holds exactly the list";
}

TEST_F(ImportPresetsTest, SaveKeepsExactlyTheListSoDeletedAndRenamedPresetsDoNotComeBack)
{
    qmPlotweaveImportPresets presets;
    ASSERT_TRUE(presets.Load());
    qmPlotweaveImportPreset* removed = presets.FindPreset("One paragraph per card");
    ASSERT_TRUE(presets.RemovePreset(removed));
    // RemovePreset takes the preset out of the list without destroying it, so the caller has to
    // delete it. A preset passed to AddPreset is not deleted by the test afterwards.
    delete removed;
    // The name is also the group's header in the file, so a rename must make the old group vanish
    // as well as add a new one.
    presets.FindPreset("Custom")->SetName("Zebra notes");
    qmPlotweaveImportPreset* extra = new qmPlotweaveImportPreset("Acts");
    extra->SetSheet("Acts sheet");
    extra->SetRozudivid("Main plot");
    extra->SetEncoding("windows-1252");
    // A negative number checks that the sign survives being written and read.
    extra->SetSceneHeadingIndentation(-3);
    extra->SetUseCardDelimiter(true);
    extra->SetCardDelimiter("***");
    presets.AddPreset(extra);
    ASSERT_TRUE(presets.Save());

    qmPlotweaveImportPresets again;
    // "Acts" was added last and "Zebra notes" stood first, so the order below comes from the file
    // and not from the list that was saved.
    ASSERT_TRUE(again.Load());
    // The file lists groups by name, ignoring case.
    EXPECT_EQ(Names(again), (std::vector<wxString>{"Acts", "Script", "Zebra notes"}));
    const qmPlotweaveImportPreset* acts = again.FindPreset("Acts");
    ASSERT_TRUE(acts);
    EXPECT_EQ(acts->GetSheet(), "Acts sheet");
    EXPECT_EQ(acts->GetRozudivid(), "Main plot");
    EXPECT_EQ(acts->GetEncoding(), "windows-1252");
    EXPECT_EQ(acts->GetSceneHeadingIndentation(), -3);
    EXPECT_TRUE(acts->GetUseCardDelimiter());
    EXPECT_EQ(acts->GetCardDelimiter(), "***");
    EXPECT_EQ(again.FindPreset("Custom"), nullptr);
    EXPECT_NE(wxString::FromUTF8(qmReadFileBytes(m_dir.File("ImportPresets.txt"))).find("Rozudivid=Main plot"),
              wxString::npos);
}

TEST_F(ImportPresetsTest, DamagedFileIsReportedAndLeftAlone)
{
    // The group "Script" appears twice, with two different import methods. Load refuses such a
    // file as a whole and does not choose one of the two.
    const std::string damaged = "[Script]\nImportMethod=1\n[Script]\nImportMethod=2\n";
    m_dir.Write("ImportPresets.txt", damaged);
    // The capture has to exist before Load, which reports the damage to the log.
    qmLogCapture log;
    qmPlotweaveImportPresets presets;
    EXPECT_FALSE(presets.Load());
    EXPECT_TRUE(log.Contains("Sorry")) << log.All();
    // Load returns false, yet the list is still usable because it holds the built-in presets. The
    // file keeps its bytes, so the user can still mend it by hand.
    EXPECT_EQ(Names(presets), BuiltInPresetNames);
    EXPECT_EQ(qmReadFileBytes(m_dir.File("ImportPresets.txt")), damaged);
}

TEST_F(ImportPresetsTest, StreamLoadRefusesDamageAndReadsWholeFiles)
{
    qmPlotweaveImportPresets presets;
    // Seven bytes: the header, the key line that has no name before its "=", and both newlines.
    wxMemoryInputStream damaged("[a]\n=1\n", 7);
    wxString message;
    EXPECT_FALSE(presets.Load(damaged, &message));
    EXPECT_TRUE(message.StartsWith("Sorry")) << message;
    // Unlike the load from the user's folder, a refused stream leaves the list empty and puts no
    // built-in presets in it.
    EXPECT_EQ(presets.GetCount(), 0u);

    const char text[] = "[b]\nSheet=Second\n[A]\nSheet=First\n";
    // The size of the array counts the terminating zero, which is no part of the text and has to
    // be left out.
    wxMemoryInputStream whole(text, sizeof(text) - 1);
    ASSERT_TRUE(presets.Load(whole));
    EXPECT_EQ(Names(presets), (std::vector<wxString>{"A", "b"}));
    // Each group's values travel with its name: "A" comes second in the text but first in the
    // list, and still has its own sheet.
    EXPECT_EQ(presets.GetPreset(0)->GetSheet(), "First");
    // The list holds two presets, so index 2 is one past the end and gives null.
    EXPECT_EQ(presets.GetPreset(2), nullptr);
}

TEST_F(ImportPresetsTest, SaveIntoAMissingFolderFailsAndSaysSo)
{
    // Stacked on top of the fixture's services, this one decides the folder until the test ends,
    // when its destructor puts the fixture's back. The folder is never created, so the write has
    // nowhere to go.
    PresetsDataFolder missing(m_dir.File("no/such/folder"));
    qmLogCapture log;
    qmPlotweaveImportPresets presets;
    // Fills the list without Load, so the failure below and its log entry can come only from Save.
    presets.CreateDefaults();
    EXPECT_FALSE(presets.Save());
    EXPECT_FALSE(log.GetEntries().empty());
}

TEST(ImportPresetsLookup, FindPresetIsExactAndFindPresetForFileTakesTheFirstAutomaticMatch)
{
    qmPlotweaveImportPresets presets;
    presets.CreateDefaults();
    EXPECT_EQ(presets.FindPreset("Script"), presets.GetPreset(2));
    EXPECT_EQ(presets.FindPreset("script"), nullptr);
    EXPECT_EQ(presets.FindPreset("Scrip"), nullptr);

    // Adds a preset at the end of the list and returns its pointer. The lookups below compare
    // pointers, so they show which preset was chosen and not merely one like it.
    auto add = [&presets](const char* name, const char* pattern, bool automatic) {
        qmPlotweaveImportPreset* preset = new qmPlotweaveImportPreset(name);
        preset->SetPresetMatchText(pattern);
        preset->SetUsePresetAutomatically(automatic);
        presets.AddPreset(preset);
        return preset;
    };
    const qmPlotweaveImportPreset* manual = add("manual", "*.txt", false);
    const qmPlotweaveImportPreset* capitals = add("capitals", "*.TXT", true);
    const qmPlotweaveImportPreset* first = add("first", "*/drafts/*.txt", true);
    const qmPlotweaveImportPreset* second = add("second", "*.txt", true);
    const qmPlotweaveImportPreset* empty = add("empty", "", true);
    (void)manual;

    // Three of the added patterns fit this path. "manual" is passed over because it is not
    // automatic, and "first" wins over "second" because it was added earlier.
    EXPECT_EQ(presets.FindPresetForFile("/home/ann/drafts/a.txt"), first);
    EXPECT_EQ(presets.FindPresetForFile("/home/ann/a.txt"), second);
    // Matching respects letter case: "*.TXT" fits this path and "*.txt" does not.
    EXPECT_EQ(presets.FindPresetForFile("/home/ann/A.TXT"), capitals);
    EXPECT_EQ(presets.FindPresetForFile("/home/ann/a.txt.bak"), nullptr) << "the pattern covers the whole path";
    // An empty pattern fits only an empty path. It does not act as a wildcard, as the null result
    // for the ".bak" file shows.
    EXPECT_EQ(presets.FindPresetForFile(""), empty);
    EXPECT_EQ(presets.FindPresetForFile("a.fdx"), nullptr);
}

TEST(ImportPresetsNotes, ScriptNotesFilenameReplacesItsVariablesInOrder)
{
    struct Case
    {
        const char* pattern;
        const char* file;
        const char* expected;
    };
    // A file without a folder gives an empty path, so "draft" becomes "/draft_notes.txt".
    // Backslashes also separate folders and are kept, while the slash from the template stays a
    // slash. Only the last extension is dropped, so "b.v2.txt" has the root name "b.v2", and a
    // doubled slash before the name leaves no trace. Variable names respect case, which leaves
    // "$path$" untouched.
    const Case cases[] = {
        {"$PATH$/$ROOTFILENAME$_notes.txt", "/Scripts/Pilot.txt", "/Scripts/Pilot_notes.txt"},
        {"$PATH$/$ROOTFILENAME$_notes.txt", "draft", "/draft_notes.txt"},
        {"$PATH$/$ROOTFILENAME$_notes.txt", "C:\\Scripts\\Pilot.txt", "C:\\Scripts/Pilot_notes.txt"},
        {"$PATH$/$ROOTFILENAME$_notes.txt", "/a//b.v2.txt", "/a/b.v2_notes.txt"},
        {"$FILENAME$.notes", "/s/Pilot.txt", "/s/Pilot.txt.notes"},
        {"$path$/x", "/s/Pilot.txt", "$path$/x"},
        {"", "/s/Pilot.txt", ""},
    };
    for (const Case& c : cases)
    {
        qmPlotweaveImportPreset preset("p");
        preset.SetScriptNotesFilename(c.pattern);
        EXPECT_EQ(preset.GetScriptNotesFilename(c.file), c.expected) << c.pattern << " " << c.file;
    }
}

TEST(ImportPresetsCopy, CopyTakesEveryOptionAndTheName)
{
    qmPlotweaveImportPreset source("Source");
    source.SetDescription("d");
    source.SetImportMethod(2);
    source.SetSceneHeadingMatchText("Scene*(*)");
    source.SetAddCharactersFromCues(false);
    source.SetLevel(3);
    qmPlotweaveImportPreset copy("Other");
    copy.Copy(source);

    // An empty stream makes configurations that start with no entries and belong to no file, so
    // the text they save holds just what Write put in.
    wxMemoryInputStream none("", 0);
    wxFileConfig first(none), second(none);
    source.Write(first);
    copy.Write(second);
    // Turns a configuration into the text it would have on disk. The string needs its full size
    // first, because CopyTo fills existing memory and does not make the string grow.
    auto saved = [](wxFileConfig& config) {
        wxMemoryOutputStream out;
        config.Save(out);
        std::string bytes(out.GetSize(), '\0');
        out.CopyTo(&bytes[0], bytes.size());
        return bytes;
    };
    // Comparing the written text covers whatever Write puts out, so an option need not have its
    // own check here.
    EXPECT_EQ(saved(first), saved(second));
    EXPECT_EQ(copy.GetName(), "Source");
    EXPECT_EQ(copy.GetSceneHeadingMatchText(), "Scene*(*)");
    EXPECT_FALSE(copy.GetAddCharactersFromCues());
    EXPECT_EQ(copy.GetLevel(), 3);
}
