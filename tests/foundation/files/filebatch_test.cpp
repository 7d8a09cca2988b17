// Files written as one batch: nothing reaches a final name before the commit, everything does after it,
// and what fails or is abandoned leaves neither a temporary file nor a changed target.
#include "foundation/files/filebatch.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/stream.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool FileBatchWrite(qmFileBatch& batch, const wxString& target, const std::string& bytes)
{
    return batch.Add(target, [&](wxOutputStream& out) {
        // In small pieces, as the record writers write.
        for (char c : bytes)
            out.PutC(c);
        return out.IsOk();
    });
}

// The hidden temporary files a batch leaves in a folder.
int FileBatchTemporaries(const wxString& folder)
{
    wxArrayString names;
    wxDir::GetAllFiles(folder, &names, wxT(".*.tmp-*"), wxDIR_FILES | wxDIR_HIDDEN);
    return int(names.size());
}

mode_t FileBatchMode(const wxString& path)
{
    struct stat st;
    return stat(path.fn_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}
} // namespace

TEST(FileBatch, NothingIsInPlaceBeforeTheCommitAndEverythingAfterIt)
{
    qmTempDir dir;
    const wxString existing = dir.Write("kept.txt", "old words");
    chmod(existing.fn_str(), 0640);
    const wxString linked = dir.Write("real.txt", "old linked words");
    ASSERT_EQ(0, symlink("real.txt", dir.File("link.txt").fn_str()));
    wxMkdir(dir.File("sub"));
    const wxString fresh = dir.File("new.txt");
    const wxString nested = dir.File("sub/deep.txt");

    qmFileBatch batch;
    ASSERT_TRUE(FileBatchWrite(batch, fresh, "fresh words"));
    ASSERT_TRUE(FileBatchWrite(batch, nested, std::string(200000, 'x')));
    ASSERT_TRUE(FileBatchWrite(batch, existing, "new words"));
    ASSERT_TRUE(FileBatchWrite(batch, dir.File("link.txt"), "new linked words"));
    EXPECT_EQ(4u, batch.GetCount());
    // Before the commit: only temporary files, hidden beside their targets; the old files untouched.
    EXPECT_FALSE(wxFileExists(fresh));
    EXPECT_FALSE(wxFileExists(nested));
    EXPECT_EQ("old words", qmReadFileBytes(existing));
    EXPECT_EQ("old linked words", qmReadFileBytes(linked));
    EXPECT_EQ(3, FileBatchTemporaries(dir.Path()));
    EXPECT_EQ(1, FileBatchTemporaries(dir.File("sub")));

    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(0u, batch.GetCount());
    EXPECT_EQ("fresh words", qmReadFileBytes(fresh));
    EXPECT_EQ(std::string(200000, 'x'), qmReadFileBytes(nested));
    EXPECT_EQ("new words", qmReadFileBytes(existing));
    // The link stays a link; the file it names gets the words.
    EXPECT_EQ("new linked words", qmReadFileBytes(linked));
    struct stat st;
    ASSERT_EQ(0, lstat(dir.File("link.txt").fn_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // A replaced file keeps its permissions; a new one gets a new file's, not the private ones of a
    // temporary file.
    EXPECT_EQ(mode_t(0640), FileBatchMode(existing));
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(mode_t(0666 & ~mask), FileBatchMode(fresh));
    EXPECT_EQ(0, FileBatchTemporaries(dir.Path()) + FileBatchTemporaries(dir.File("sub")));
    // An empty batch has nothing to do.
    EXPECT_TRUE(batch.Commit());
}

TEST(FileBatch, AFailedOrAbandonedFileLeavesNothingBehind)
{
    qmTempDir dir;
    const wxString existing = dir.Write("kept.txt", "old words");
    {
        qmFileBatch batch;
        // The writer gives up half way: its temporary file goes at once.
        EXPECT_FALSE(batch.Add(existing, [](wxOutputStream& out) {
            out.Write("half", 4);
            return false;
        }));
        EXPECT_EQ(0u, batch.GetCount());
        EXPECT_EQ(0, FileBatchTemporaries(dir.Path()));
        // No temporary file can be made in a folder that does not exist.
        EXPECT_FALSE(FileBatchWrite(batch, dir.File("none/a.txt"), "words"));
        // Written but never committed: gone with the batch.
        EXPECT_TRUE(FileBatchWrite(batch, existing, "new words"));
        EXPECT_TRUE(FileBatchWrite(batch, dir.File("new.txt"), "fresh words"));
        EXPECT_EQ(2, FileBatchTemporaries(dir.Path()));
    }
    EXPECT_EQ(0, FileBatchTemporaries(dir.Path()));
    EXPECT_EQ("old words", qmReadFileBytes(existing));
    EXPECT_FALSE(wxFileExists(dir.File("new.txt")));

    // A folder that went away before the commit: the commit fails and says so, nothing half done.
    wxMkdir(dir.File("gone"));
    qmFileBatch batch;
    ASSERT_TRUE(FileBatchWrite(batch, dir.File("gone/a.txt"), "words"));
    ASSERT_TRUE(wxDir::Remove(dir.File("gone"), wxPATH_RMDIR_RECURSIVE));
    EXPECT_FALSE(batch.Commit());
    EXPECT_FALSE(wxFileExists(dir.File("gone/a.txt")));
}


// A killed batch leaves its temporary files; the next commit into that folder removes those of its own
// targets, never those of another batch still writing there, nor files that only look alike.
TEST(FileBatch, ACommitRemovesTheTemporariesAKilledBatchLeftButNotThoseOfARunningOne)
{
    qmTempDir dir;
    const wxString page = dir.File("page-001.qmd");
    const wxString killedLeft = dir.Write(".page-001.qmd.tmp-a1B2c3", "half a page");
    const wxString otherTarget = dir.Write(".page-002.qmd.tmp-a1B2c3", "another page's");
    const wxString lookAlike = dir.Write(".page-001.qmd.tmp-a1B2c!", "not of the pattern");
    for (const wxString& path : {killedLeft, otherTarget, lookAlike})
        ASSERT_TRUE(qmBackdateFile(path));

    // A batch still writing into the folder: while it runs, nothing there is taken for a stray.
    {
        qmFileBatch running;
        ASSERT_TRUE(FileBatchWrite(running, dir.File("page-003.qmd"), "being written"));
        qmFileBatch first;
        ASSERT_TRUE(FileBatchWrite(first, page, "the page"));
        ASSERT_TRUE(first.Commit());
        EXPECT_TRUE(wxFileExists(killedLeft));
        EXPECT_EQ(4, FileBatchTemporaries(dir.Path())) << "the three left before and the running batch's own";
        ASSERT_TRUE(running.Commit());
    }

    qmFileBatch second;
    ASSERT_TRUE(FileBatchWrite(second, page, "the page again"));
    ASSERT_TRUE(second.Commit());
    EXPECT_FALSE(wxFileExists(killedLeft));
    EXPECT_TRUE(wxFileExists(otherTarget)) << "not a target of this batch";
    EXPECT_TRUE(wxFileExists(lookAlike));
    EXPECT_EQ("the page again", qmReadFileBytes(page));
}
