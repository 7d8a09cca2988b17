// Autosave records in a configuration group.
#include "foundation/files/autosave.h"
#include "foundation/files/safesave.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/sstream.h>

#include <vector>

namespace
{
// Keeps a configuration in memory for one test, so records written by one test can't be seen by
// another.
struct MemoryConfig
{
    // Must stay declared before config: members are built in this order, and config reads this
    // stream in its constructor.
    wxStringInputStream empty{""};
    wxFileConfig config{empty};
};
} // namespace

TEST(AutosaveRecords, DefaultCopyName)
{
    // The marker goes between the name and its extension.
    EXPECT_EQ("/docs/notes-autosave.txt", MakeAutosaveFileName("/docs/notes.txt"));
    // A name without an extension still gets the dot, so the copy ends in one.
    EXPECT_EQ("/docs/notes-autosave.", MakeAutosaveFileName("/docs/notes"));
    // Neither the dot in the folder's name nor the one that starts a file name counts as the start
    // of an extension.
    EXPECT_EQ("/d.x/.rc-autosave.", MakeAutosaveFileName("/d.x/.rc"));
    EXPECT_EQ("notes-autosave.txt", MakeAutosaveFileName("notes.txt"));
}

// A tool's copy is always of its kind; the copies of two names that differ never share a name, and each is
// known for a copy.
TEST(AutosaveRecords, KindCopyNamesNeverMeet)
{
    // Names chosen to be easily confused: with and without the kind's extension, in another case,
    // with the extension doubled, under a folder with a dot, and with nothing but the extension.
    const char* const names[] = {"/d/Notes", "/d/Notes.pvk", "/d/Notes.PVK", "/d/Notes.v1", "/d/Notes.v1.pvk",
                                 "/d/Notes.pvk.pvk", "/d.x/Notes", "/d/.pvk", "Notes"};
    std::vector<wxString> copies;
    for (const char* name : names)
    {
        const wxString copy = MakeKindAutosaveFileName(name, "pvk");
        EXPECT_TRUE(copy.EndsWith(".pvk")) << copy;
        EXPECT_TRUE(IsAutosaveFileName(copy)) << copy;
        // The copy is compared with the earlier ones before it is added itself, so each pair is
        // compared once.
        for (const wxString& other : copies)
            EXPECT_NE(other, copy) << name;
        copies.push_back(copy);
    }
    // A name already of the kind gets "-autosave", any other ".autosave"; that difference keeps
    // the copies of Notes and Notes.pvk apart in one folder.
    EXPECT_EQ("/d/Notes-autosave.pvk", MakeKindAutosaveFileName("/d/Notes.pvk", "pvk"));
    EXPECT_EQ("/d/Notes.autosave.pvk", MakeKindAutosaveFileName("/d/Notes", "pvk"));
    EXPECT_EQ("", MakeKindAutosaveFileName("", "pvk"));
}

TEST(AutosaveRecords, AddFindRemoveAndLoad)
{
    MemoryConfig m;
    wxFileConfig& config = m.config;
    EXPECT_TRUE(AddAutosaveRecord("Recovery", config, "/a.qm", ""));
    EXPECT_TRUE(AddAutosaveRecord("Recovery", config, "/b.qm", "/tmp/b-copy.qm"));
    // Adding a record leaves the current path where it was; the relative reads below depend on
    // that.
    EXPECT_EQ("", config.GetPath());
    // A record is the file, a bar and its copy, under AutoSave and a number counted from 0.
    EXPECT_EQ("/a.qm|/a-autosave.qm", config.Read("Recovery/AutoSave0", ""));
    EXPECT_EQ("/b.qm|/tmp/b-copy.qm", config.Read("Recovery/AutoSave1", ""));

    // The same file again rewrites its own key.
    EXPECT_TRUE(AddAutosaveRecord("Recovery", &config, "/a.qm", "/other.qm"));
    EXPECT_EQ("/a.qm|/other.qm", config.Read("Recovery/AutoSave0", ""));
    EXPECT_FALSE(config.HasEntry("Recovery/AutoSave2"));

    // FindAutosaveKey looks in the current group, so the test enters it first and gets back a bare
    // key.
    config.SetPath("Recovery");
    EXPECT_EQ("AutoSave1", FindAutosaveKey(config, "/b.qm"));
    // File names are compared with regard to case.
    EXPECT_EQ("", FindAutosaveKey(config, "/B.qm"));
    // Back to the root, or the calls below would look for a Recovery group inside Recovery.
    config.SetPath("..");

    // A freed number is used again; a subgroup of that name blocks it.
    EXPECT_TRUE(RemoveAutosaveRecord("Recovery", config, "/a.qm"));
    // Removing a file that has no record counts as success.
    EXPECT_TRUE(RemoveAutosaveRecord("Recovery", config, "/never.qm"));
    EXPECT_FALSE(config.HasEntry("Recovery/AutoSave0"));
    // This makes AutoSave2 a group. With 0 freed and 1 still held by /b.qm, /c.qm takes 0 and
    // /d.qm has to skip to 3.
    config.Write("Recovery/AutoSave2/x", 1);
    EXPECT_TRUE(AddAutosaveRecord("Recovery", config, "/c.qm", ""));
    EXPECT_TRUE(AddAutosaveRecord("Recovery", config, "/d.qm", ""));
    EXPECT_EQ("/c.qm|/c-autosave.qm", config.Read("Recovery/AutoSave0", ""));
    EXPECT_EQ("/d.qm|/d-autosave.qm", config.Read("Recovery/AutoSave3", ""));

    config.Write("Recovery/Other", "no bar here");
    wxArrayString files, copies;
    // Loading has to clear what the arrays held; this entry would make the count below five.
    files.push_back("stale");
    EXPECT_TRUE(LoadAutosaveRecords("Recovery", config, files, copies));
    EXPECT_EQ("", config.GetPath());
    // Records 0, 1 and 3, and Other: a key of any name is loaded, and a value without a bar is
    // taken whole as the file, with no copy.
    ASSERT_EQ(4u, files.size());
    ASSERT_EQ(files.size(), copies.size());
    // Entries are told apart by file, so the test doesn't depend on the order in which the group
    // lists its keys.
    for (size_t i = 0; i < files.size(); ++i)
    {
        if (files[i] == "/b.qm")
            EXPECT_EQ("/tmp/b-copy.qm", copies[i]);
        else if (files[i] == "no bar here")
            EXPECT_EQ("", copies[i]);
        else
            EXPECT_EQ(MakeAutosaveFileName(files[i]), copies[i]) << files[i];
    }
}

TEST(AutosaveRecords, EmptyOrMissingGroupLoadsNothing)
{
    MemoryConfig m;
    wxArrayString files, copies;
    files.push_back("stale");
    copies.push_back("stale");
    EXPECT_FALSE(LoadAutosaveRecords("Nowhere", m.config, files, copies));
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(copies.empty());
    m.config.Write("Only/Sub/AutoSave0", "/x|/y"); // subgroups are not read
    EXPECT_FALSE(LoadAutosaveRecords("Only", &m.config, files, copies));
}

// Retiring a copy takes the temporary files its killed saves left beside it, and only those: a save that
// runs keeps its own, another file's stay, and a copy already gone is no failure.
// Copies that could not be opened wait per kind; a tool's next copy of the same file goes beside them.
TEST(AutosaveCopies, WaitingCopiesAreListedAndNeverWrittenOver)
{
    MemoryConfig m;
    wxFileConfig& config = m.config;
    EXPECT_EQ("/d/Scraps-autosave.qms", AvoidWaitingAutosaveCopies(&config, "Scrapbook", "/d/Scraps-autosave.qms"));
    AddWaitingAutosaveCopy(&config, "Scrapbook", "/d/Scraps-autosave.qms", "/d/Scraps.qms");
    // Adding the same copy twice keeps one entry, which is why three additions give two copies
    // below.
    AddWaitingAutosaveCopy(&config, "Scrapbook", "/d/Scraps-autosave.qms", "/d/Scraps.qms");
    // The first name tried after the plain one ends in -2, then -3 once that waits too.
    EXPECT_EQ("/d/Scraps-autosave-2.qms", AvoidWaitingAutosaveCopies(&config, "Scrapbook", "/d/Scraps-autosave.qms"));
    // Another kind's copy of the same name is that kind's affair.
    EXPECT_EQ("/d/Scraps-autosave.qms", AvoidWaitingAutosaveCopies(&config, "Pinboard", "/d/Scraps-autosave.qms"));
    AddWaitingAutosaveCopy(&config, "Scrapbook", "/d/Scraps-autosave-2.qms", "/d/Scraps.qms");
    EXPECT_EQ("/d/Scraps-autosave-3.qms", AvoidWaitingAutosaveCopies(&config, "Scrapbook", "/d/Scraps-autosave.qms"));

    wxArrayString copies, paths;
    LoadWaitingAutosaveCopies(&config, "Scrapbook", copies, paths);
    ASSERT_EQ(2u, copies.size());
    EXPECT_EQ("/d/Scraps-autosave.qms", copies[0]);
    EXPECT_EQ("/d/Scraps-autosave-2.qms", copies[1]);
    EXPECT_EQ("/d/Scraps.qms", paths[1]);
    EXPECT_EQ("", config.GetPath());

    RemoveWaitingAutosaveCopy(&config, "Scrapbook", "/d/Scraps-autosave.qms");
    EXPECT_FALSE(IsWaitingAutosaveCopy(&config, "Scrapbook", "/d/Scraps-autosave.qms"));
    // The plain name is free again and is preferred, although -2 still waits.
    EXPECT_EQ("/d/Scraps-autosave.qms", AvoidWaitingAutosaveCopies(&config, "Scrapbook", "/d/Scraps-autosave.qms"));
    // Added after a removal, a copy still comes last.
    AddWaitingAutosaveCopy(&config, "Scrapbook", "/d/Other-autosave.qms", "/d/Other.qms");
    // The arrays are filled anew: -2 and Other, not added to the two entries from the load before.
    LoadWaitingAutosaveCopies(&config, "Scrapbook", copies, paths);
    ASSERT_EQ(2u, copies.size());
    EXPECT_EQ("/d/Other-autosave.qms", copies[1]);

    // Without a store nothing waits.
    EXPECT_EQ("/d/Scraps-autosave.qms", AvoidWaitingAutosaveCopies(nullptr, "Scrapbook", "/d/Scraps-autosave.qms"));

    // A number of any length may follow the marker, but not other text, and a file merely called
    // autosave is no copy.
    for (const char* name : {"/d/Scraps-autosave.qms", "/d/Scraps-autosave-2.qms", "/d/Scraps-autosave-12.qmp"})
        EXPECT_TRUE(IsAutosaveFileName(name)) << name;
    for (const char* name : {"/d/Scraps.qms", "/d/Scraps-autosave-x.qms", "/d/autosave.qms"})
        EXPECT_FALSE(IsAutosaveFileName(name)) << name;
}

TEST(AutosaveCopies, RetiringACopyTakesItsLeftTemporariesAlong)
{
    qmTempDir dir;
    const wxString copy = dir.File("Ideas-autosave.qms");
    ASSERT_TRUE(qmWriteFileBytes(copy, "copy"));
    // A save's temporary file is named after its target: a dot, the target's name, then .tmp- and
    // a random ending.
    const wxString killed = dir.File(".Ideas-autosave.qms.tmp-a1B2c3");
    const wxString otherFiles = dir.File(".Ideas.qms.tmp-d4E5f6");
    // Both files are made old, so only the name inside otherFiles can keep it from being removed
    // with killed.
    for (const wxString& left : {killed, otherFiles})
    {
        ASSERT_TRUE(qmWriteFileBytes(left, "half"));
        ASSERT_TRUE(qmBackdateFile(left));
    }
    // Made just now for the same copy, this stands for a save still under way.
    const wxString running = wxMakeSaveTemporaryFile(copy);
    ASSERT_FALSE(running.empty());

    EXPECT_TRUE(RemoveAutosaveCopy(copy));
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_FALSE(wxFileExists(killed));
    EXPECT_TRUE(wxFileExists(running));
    EXPECT_TRUE(wxFileExists(otherFiles));
    // The removal left this file alone, so the test gives it up itself.
    wxDiscardSaveTemporaryFile(running);

    EXPECT_TRUE(RemoveAutosaveCopy(copy));
    EXPECT_TRUE(RemoveAutosaveCopy(wxEmptyString));
}
