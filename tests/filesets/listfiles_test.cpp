// The two lists on disk: what they write, what they give back, and what they refuse to load.
#include "filesets/fileset.h"
#include "filesets/workspaces.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Gives a set by value, so a test can copy it to the heap for Append or compare it directly. The
// defaults (no destination, prompt on, no date) equal what LoadFile leaves when a key is absent,
// which the numbering test below relies on. Filters keep the order given, so the first becomes
// Filter1.
qmFileSet ListFilesSet(const wxString& name, std::initializer_list<const char*> filters,
                       const wxString& destination = wxEmptyString, bool prompt = true, bool addDate = false)
{
    qmFileSet set(name);
    for (const char* filter : filters)
        set.m_filters.Add(filter);
    set.m_destination = destination;
    set.m_overwritePrompt = prompt;
    set.m_addDate = addDate;
    return set;
}
}

TEST(FileSetListFile, WritesEveryKeyAndLoadsBackSortedIgnoringCase)
{
    qmTempDir dir;
    qmFileSets sets;
    // Both flags are the reverse of the helper's defaults, so a writer that ignored them would be
    // noticed in the text and after loading.
    sets.Append(new qmFileSet(ListFilesSet("b", {"/novels/b/*.qmn", "/novels/b.qms"}, "/backups/b.zip", false, true)));
    sets.Append(new qmFileSet(ListFilesSet("A", {"$HOME/x", "%USERPROFILE%\\y"})));
    sets.Append(new qmFileSet(ListFilesSet("c with blank", {})));
    const wxString path = dir.File("FileSets.cnf");
    ASSERT_TRUE(sets.SaveFile(path));

    const std::string text = qmReadFileBytes(path);
    // One search string for the whole group fixes the key order, the numbering from 1 and the
    // flags written as 0 or 1, with no foreign line in between.
    EXPECT_NE(std::string::npos, text.find("[b]\nFilter1=/novels/b/*.qmn\nFilter2=/novels/b.qms\nDestination=/backups/b.zip\n"
                            "OverwritePrompt=0\nAddDate=1\n"))
        << text;
    // Blanks in a group name are escaped with a backslash, and an empty filter list writes no
    // Filter key at all. The pattern ends without a newline because this group comes last in the
    // file.
    EXPECT_NE(std::string::npos, text.find("[c\\ with\\ blank]\nDestination=\nOverwritePrompt=1\nAddDate=0"))
        << text;
    EXPECT_NE('\xEF', text[0]); // no byte-order mark

    // HOME changes before the load: if loading expanded "$HOME/x", the set "A" would come back
    // with this path and the comparison below would fail.
    wxSetEnv("HOME", "/should/not/appear");
    qmFileSets loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    wxArrayString names;
    ASSERT_TRUE(loaded.GetNames(names));
    // The '\0' turns off wxJoin's escaping, which would otherwise put a backslash before the
    // blanks inside "c with blank".
    EXPECT_EQ("A b c with blank", wxJoin(names, ' ', '\0'));
    EXPECT_EQ(ListFilesSet("A", {"$HOME/x", "%USERPROFILE%\\y"}), *loaded.FindFileSet("A"));
    EXPECT_EQ(*sets.FindFileSet("b"), *loaded.FindFileSet("b"));
    EXPECT_TRUE(loaded.FindFileSet("c with blank")->m_filters.empty());
    EXPECT_EQ(nullptr, loaded.FindFileSet("a")); // exact names

    qmFileSets copy;
    copy = loaded;
    EXPECT_TRUE(copy == loaded);
    // Assignment has to copy the sets themselves. With shared pointers this filter would appear in
    // both lists and they would still compare equal.
    copy.Item(0)->m_filters.Add("/more");
    EXPECT_FALSE(copy == loaded);
}

// Reading asks for Filter1, Filter2 and so on until a number is absent: Filter3 is, so "/d" under
// Filter4 is dropped. AddDate=7 counts as true, and the absent OverwritePrompt stays true.
TEST(FileSetListFile, FilterNumberingStopsAtTheFirstGapAndMissingKeysKeepDefaults)
{
    qmTempDir dir;
    const wxString path = dir.Write("FileSets.cnf", "[Novel]\nFilter1=/a\nFilter2=/b\nFilter4=/d\nAddDate=7\n");
    qmFileSets sets;
    ASSERT_TRUE(sets.LoadFile(path));
    ASSERT_EQ(1u, sets.GetCount());
    EXPECT_EQ(ListFilesSet("Novel", {"/a", "/b"}, "", true, true), *sets.Item(0));
}

TEST(FileSetListFile, MissingOrDamagedFilesLeaveTheListAlone)
{
    qmTempDir dir;
    qmFileSets sets;
    // This set is the witness: a load that cleared the list before it knew the file was good would
    // lose it.
    sets.Append(new qmFileSet("kept"));
    wxString message;
    EXPECT_FALSE(sets.LoadFile(dir.File("none.cnf"), &message));
    // An absent file fails without a message while a damaged one supplies a text, so a caller can
    // tell the two apart although both return false.
    EXPECT_TRUE(message.empty());
    // A group given twice is one of the forms the configuration reader would assert on.
    const wxString damaged = dir.Write("FileSets.cnf", "[x]\nFilter1=/a\n[y]\nDestination=\n[x]\nFilter2=/b\n");
    EXPECT_FALSE(sets.LoadFile(damaged, &message));
    EXPECT_TRUE(message.StartsWith("Sorry")) << message;
    ASSERT_EQ(1u, sets.GetCount());
    EXPECT_EQ("kept", sets.Item(0)->m_name);
}

TEST(FileSetListFile, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    qmTempDir dir;
    const wxString path = dir.Write("FileSets.cnf", "[old]\nDestination=\n");
    qmFileSets sets;
    sets.Append(new qmFileSet("new"));
    EXPECT_FALSE(sets.SaveFile(dir.File("missing-folder/FileSets.cnf")));
    // Without write permission on the folder no file can be created or renamed in it, while the
    // old file itself stays writable. The expected failure therefore shows that SaveFile does not
    // simply overwrite in place.
    ASSERT_EQ(0, chmod(dir.Path().fn_str(), 0500));
    const bool saved = sets.SaveFile(path);
    // The permission returns straight after the save, since files in the folder could not be
    // deleted without it.
    chmod(dir.Path().fn_str(), 0700);
    if (geteuid() != 0) // root writes anywhere
        EXPECT_FALSE(saved);
    // Running as root the save may succeed and replace the text, so the old contents are expected
    // only after a failure.
    if (!saved)
        EXPECT_EQ("[old]\nDestination=\n", qmReadFileBytes(path));
}

TEST(WorkspaceListFile, RoundTripsInCaseInsensitiveOrder)
{
    qmTempDir dir;
    qmFileConfigurations list;
    for (const char* name : {"Zeta", "alpha", "Beta"})
        list.Append(new qmFileConfiguration(name));
    // The pointers lead to the list's own objects: edits through them are what SaveFile writes,
    // and they serve again as the expected values after loading.
    qmFileConfiguration* zeta = list.FindConfiguration("Zeta");
    zeta->m_pinboard = "/boards/ideas.qmp";
    qmFileConfiguration* beta = list.FindConfiguration("Beta");
    beta->m_scrapbook = "Novels/a.qms";
    beta->m_story = "Novels/a.pvk";
    beta->m_journal = "j.qmj";
    beta->m_notebook = "n.qmn";
    beta->m_relative = true;
    const wxString path = dir.File("Configurations.cnf");
    ASSERT_TRUE(list.SaveFile(path));
    // Empty members are still written, as keys without a value.
    EXPECT_NE(std::string::npos,
              qmReadFileBytes(path).find("[Zeta]\nScrapbook=\nJournal=\nNotebook=\nStory=\nPinboard=/boards/ideas.qmp\n"
                                         "IsRelative=0\n"));

    qmFileConfigurations loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    wxArrayString names;
    loaded.GetNames(names);
    // Plain byte order would put "alpha" last, after "Zeta".
    EXPECT_EQ("alpha Beta Zeta", wxJoin(names, ' ', '\0'));
    EXPECT_EQ(*zeta, *loaded.FindConfiguration("Zeta"));
    EXPECT_EQ(*beta, *loaded.FindConfiguration("Beta"));
    EXPECT_TRUE(loaded.FindConfiguration("alpha")->IsEmpty());
    EXPECT_FALSE(loaded.FindConfiguration("Zeta")->IsEmpty());
    qmFileConfigurations copy(loaded);
    EXPECT_TRUE(copy == loaded);
}

// Names the configuration would take for a way into subgroups or upwards come back as typed, and a
// file of an older writer (no escapes, a "/" name nested) is read as it stands.
TEST(WorkspaceListFile, OddNamesComeBackAsTypedAndOldFilesReadAsTheyStand)
{
    qmTempDir dir;
    const wxString path = dir.File("Configurations.cnf");
    // Names that differ only in letter case, beyond ASCII too, each keep a group of their own.
    const wxString names[] = {wxString::FromUTF8("Salt Road / \xC3\x86r\xC3\xB8"),
                              wxString::FromUTF8("salt road / \xC3\xA6r\xC3\xB8"), wxString::FromUTF8("SALT ROAD / \xC3\x86R\xC3\x98"),
                              "..", ".", "100%2F", "a/b/", "/lead", " spaced ", "[x]=y;#", "Novel", "novel", "NOVEL"};
    qmFileConfigurations list;
    for (const wxString& name : names)
    {
        list.Append(new qmFileConfiguration(name));
        // Each scrapbook path is made from its own name, so two groups that were mixed up or
        // merged show as a wrong value.
        list.FindConfiguration(name)->m_scrapbook = "/s/" + name + ".qms";
    }
    ASSERT_TRUE(list.SaveFile(path));
    qmFileConfigurations loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    // Thirteen names must give thirteen groups; if "Novel" and "NOVEL" shared one, the count would
    // drop.
    EXPECT_EQ(WXSIZEOF(names), loaded.GetCount()) << qmReadFileBytes(path);
    for (const wxString& name : names)
    {
        const qmFileConfiguration* workspace = loaded.FindConfiguration(name);
        ASSERT_NE(nullptr, workspace) << name;
        EXPECT_EQ("/s/" + name + ".qms", workspace->m_scrapbook);
    }

    // An older writer's file: names with "%" as they stand, a "/" name in nested groups.
    {
        wxStringInputStream nothing(wxEmptyString);
        wxFileConfig older(nothing, wxConvUTF8);
        for (const char* name : {"100%2F", "Salt Road / North", "Plain"})
        {
            // wxFileConfig splits a path at every "/", so "Salt Road / North" becomes a group
            // "Salt Road " holding a subgroup " North", which the loader has to join again.
            older.SetPath(wxString("/") + name);
            older.Write("Scrapbook", wxString(name).Left(1));
        }
        // Replaces the file saved above. The enclosing block closes the stream before LoadFile
        // reads the same path.
        wxFileOutputStream out(path);
        ASSERT_TRUE(older.Save(out, wxConvUTF8));
    }
    qmFileConfigurations old;
    ASSERT_TRUE(old.LoadFile(path));
    wxArrayString oldNames;
    old.GetNames(oldNames);
    // "100%2F" must not turn into "100/" here, although the same name also has to survive the
    // present writer's round trip.
    EXPECT_EQ("100%2F|Plain|Salt Road / North", wxJoin(oldNames, '|', '\0'));
    EXPECT_EQ("S", old.FindConfiguration("Salt Road / North")->m_scrapbook);
}

TEST(FileSetListFile, SetsNamedWithDotsKeepTheirGroups)
{
    qmTempDir dir;
    const wxString path = dir.File("FileSets.cnf");
    qmFileSets sets;
    // As a wxFileConfig path ".." means one level up, so written raw it would not name a group.
    // "50% off" tests a percent sign that no hex digits follow.
    sets.Append(new qmFileSet(ListFilesSet("..", {"/up/*"})));
    sets.Append(new qmFileSet(ListFilesSet("50% off", {"/off/*"})));
    ASSERT_TRUE(sets.SaveFile(path));
    qmFileSets loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    ASSERT_NE(nullptr, loaded.FindFileSet(".."));
    EXPECT_EQ(*sets.FindFileSet(".."), *loaded.FindFileSet(".."));
    EXPECT_EQ(*sets.FindFileSet("50% off"), *loaded.FindFileSet("50% off"));
}
