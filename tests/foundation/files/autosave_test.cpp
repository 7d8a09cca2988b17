// Autosave records in a configuration group.
#include "foundation/files/autosave.h"
#include "foundation/files/safesave.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/sstream.h>

namespace
{
struct MemoryConfig
{
    wxStringInputStream empty{""};
    wxFileConfig config{empty};
};
} // namespace

TEST(AutosaveRecords, DefaultCopyName)
{
    EXPECT_EQ("/docs/notes-autosave.txt", MakeAutosaveFileName("/docs/notes.txt"));
    EXPECT_EQ("/docs/notes-autosave.", MakeAutosaveFileName("/docs/notes"));
    EXPECT_EQ("/d.x/.rc-autosave.", MakeAutosaveFileName("/d.x/.rc"));
    EXPECT_EQ("notes-autosave.txt", MakeAutosaveFileName("notes.txt"));
}

TEST(AutosaveRecords, AddFindRemoveAndLoad)
{
    MemoryConfig m;
    wxFileConfig& config = m.config;
    EXPECT_TRUE(AddAutosaveRecord("Recovery", config, "/a.qm", ""));
    EXPECT_TRUE(AddAutosaveRecord("Recovery", config, "/b.qm", "/tmp/b-copy.qm"));
    EXPECT_EQ("", config.GetPath());
    EXPECT_EQ("/a.qm|/a-autosave.qm", config.Read("Recovery/AutoSave0", ""));
    EXPECT_EQ("/b.qm|/tmp/b-copy.qm", config.Read("Recovery/AutoSave1", ""));

    // The same file again rewrites its own key.
    EXPECT_TRUE(AddAutosaveRecord("Recovery", &config, "/a.qm", "/other.qm"));
    EXPECT_EQ("/a.qm|/other.qm", config.Read("Recovery/AutoSave0", ""));
    EXPECT_FALSE(config.HasEntry("Recovery/AutoSave2"));

    config.SetPath("Recovery");
    EXPECT_EQ("AutoSave1", FindAutosaveKey(config, "/b.qm"));
    EXPECT_EQ("", FindAutosaveKey(config, "/B.qm"));
    config.SetPath("..");

    // A freed number is used again; a subgroup of that name blocks it.
    EXPECT_TRUE(RemoveAutosaveRecord("Recovery", config, "/a.qm"));
    EXPECT_TRUE(RemoveAutosaveRecord("Recovery", config, "/never.qm"));
    EXPECT_FALSE(config.HasEntry("Recovery/AutoSave0"));
    config.Write("Recovery/AutoSave2/x", 1);
    EXPECT_TRUE(AddAutosaveRecord("Recovery", config, "/c.qm", ""));
    EXPECT_TRUE(AddAutosaveRecord("Recovery", config, "/d.qm", ""));
    EXPECT_EQ("/c.qm|/c-autosave.qm", config.Read("Recovery/AutoSave0", ""));
    EXPECT_EQ("/d.qm|/d-autosave.qm", config.Read("Recovery/AutoSave3", ""));

    config.Write("Recovery/Other", "no bar here");
    wxArrayString files, copies;
    files.push_back("stale");
    EXPECT_TRUE(LoadAutosaveRecords("Recovery", config, files, copies));
    EXPECT_EQ("", config.GetPath());
    ASSERT_EQ(4u, files.size());
    ASSERT_EQ(files.size(), copies.size());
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
TEST(AutosaveCopies, RetiringACopyTakesItsLeftTemporariesAlong)
{
    qmTempDir dir;
    const wxString copy = dir.File("Ideas-autosave.qms");
    ASSERT_TRUE(qmWriteFileBytes(copy, "copy"));
    const wxString killed = dir.File(".Ideas-autosave.qms.tmp-a1B2c3");
    const wxString otherFiles = dir.File(".Ideas.qms.tmp-d4E5f6");
    for (const wxString& left : {killed, otherFiles})
    {
        ASSERT_TRUE(qmWriteFileBytes(left, "half"));
        ASSERT_TRUE(qmBackdateFile(left));
    }
    const wxString running = wxMakeSaveTemporaryFile(copy);
    ASSERT_FALSE(running.empty());

    EXPECT_TRUE(RemoveAutosaveCopy(copy));
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_FALSE(wxFileExists(killed));
    EXPECT_TRUE(wxFileExists(running));
    EXPECT_TRUE(wxFileExists(otherFiles));
    wxDiscardSaveTemporaryFile(running);

    EXPECT_TRUE(RemoveAutosaveCopy(copy));
    EXPECT_TRUE(RemoveAutosaveCopy(wxEmptyString));
}
