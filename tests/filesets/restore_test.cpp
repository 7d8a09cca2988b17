// Restoring a backup writes its new files together and syncs them once: a restore that succeeds has
// every file whole under its name, and one that fails part way leaves whole files and no temporary ones.
#include "filesets/zipfilemaker.h"
#include "../foundation/files/rawarchives.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace
{
bool RestoreTestExtract(const wxString& archive, const wxString& folder)
{
    cnZipFileMaker maker;
    wxFFileInputStream in(archive);
    wxZipInputStream zip(in, wxConvUTF8);
    return maker.ExtractBackupArchive(zip, folder, false, nullptr);
}

int RestoreTestTemporaries(const wxString& folder)
{
    wxArrayString names;
    wxDir::GetAllFiles(folder, &names, wxT("*.tmp-*"), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    return int(names.size());
}
} // namespace

TEST(RestoreBackup, NewAndExistingFilesAreWholeAndNoTemporaryIsLeft)
{
    qmTempDir dir;
    std::vector<qmRawEntry> entries;
    for (int i = 0; i < 30; ++i)
        entries.push_back({"Novel/part" + std::to_string(i % 3) + "/chapter" + std::to_string(i) + ".txt",
                           std::string(1000 + i, char('a' + i % 26))});
    const wxString archive = dir.Write("backup.zip", qmBuildZip(entries));
    const wxString target = dir.File("restored");
    // One file is there already with other words: it is replaced.
    dir.Write("restored/Novel/part1/chapter1.txt", "older words");

    ASSERT_TRUE(RestoreTestExtract(archive, target));
    for (const qmRawEntry& entry : entries)
        EXPECT_EQ(entry.data, qmReadFileBytes(target + "/" + wxString::FromUTF8(entry.name))) << entry.name;
    EXPECT_EQ(0, RestoreTestTemporaries(target));
}

TEST(RestoreBackup, ADamagedEntryPartWayLeavesTheFilesBeforeItWholeAndNoTemporary)
{
    qmTempDir dir;
    std::string zip = qmBuildZip({{"a.txt", "alpha words"}, {"sub/b.txt", "bravo words"}, {"c.txt", "charlie charlie"}});
    zip[zip.find("charlie")] = 'X'; // the stored CRC no longer matches
    const wxString archive = dir.Write("damaged.zip", zip);
    const wxString target = dir.File("restored");
    qmLogCapture log;
    EXPECT_FALSE(RestoreTestExtract(archive, target));
    EXPECT_EQ("alpha words", qmReadFileBytes(target + "/a.txt"));
    EXPECT_EQ("bravo words", qmReadFileBytes(target + "/sub/b.txt"));
    EXPECT_FALSE(wxFileExists(target + "/c.txt"));
    EXPECT_EQ(0, RestoreTestTemporaries(target));
}
