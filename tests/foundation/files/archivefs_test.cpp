#include <gtest/gtest.h>

#include "foundation/files/archivefs.h"
#include "foundation/files/rawarchives.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <wx/filename.h>
#include <wx/filesys.h>

#include <memory>

namespace
{
std::unique_ptr<wxFSFile> ArchiveFSTestOpen(const wxString& archive, const wxString& entry)
{
    qmProgramArchiveHandler();
    wxFileSystem fs;
    return std::unique_ptr<wxFSFile>(
        fs.OpenFile(wxFileSystem::FileNameToURL(wxFileName(archive)) + wxS("#zip:") + entry));
}
} // namespace

// A help book whose entries are damaged: its project does not inflate, and its index's header promises
// 134 MB where 164 bytes follow (the toolkit's handler hands that size on, and a reader that sizes its
// buffer from it took 2.2 GB). Through the program's archive handler neither opens; a whole entry opens
// with exactly its bytes. The whole-archive check names the first damaged entry; a whole book passes it.
TEST(ArchiveFileSystem, EntriesAreReadWithinTheLimitsAndDamageIsNamed)
{
    qmLogCapture quiet;
    const wxString damaged = qmTestDataDir() + wxS("/helpbooks/help-book-damaged-entries.htb");
    EXPECT_EQ(nullptr, ArchiveFSTestOpen(damaged, wxS("index.hhk"))) << "an entry of a false size opened";
    EXPECT_EQ(nullptr, ArchiveFSTestOpen(damaged, wxS("book.hhp"))) << "an entry that does not inflate opened";
    wxString problem;
    EXPECT_FALSE(qmCheckZipArchiveWhole(damaged, &problem));
    EXPECT_NE(wxNOT_FOUND, problem.Find(wxS("book.hhp"))) << problem;

    qmTempDir dir;
    const wxString whole = dir.Write("whole.htb", qmBuildZip({{"book.hhp", "[OPTIONS]\r\nTitle=Guide\r\n"},
                                                              {"page.html", "<html>one</html>"}}));
    EXPECT_TRUE(qmCheckZipArchiveWhole(whole, &problem)) << problem;
    std::unique_ptr<wxFSFile> page = ArchiveFSTestOpen(whole, wxS("page.html"));
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(16u, page->GetStream()->GetSize());
    EXPECT_FALSE(qmCheckZipArchiveWhole(dir.Write("not.htb", "plain words"), &problem));
    EXPECT_FALSE(problem.empty());
    qmProgramArchiveHandler().Cleanup();
}
